// The stub run time of generated Java: the forms the generated code names, and nothing that runs.
package RyRun.RyFunction;

import RyRun.RyComms.RyCallMgr;
import RyRun.RyComms.RyRunnable;
import RyRun.RyDatabase.RyDBMgr;
import RyRun.RyPanel.RyCtrlData.RyPanel;
import RyRun.RyRTTypes.RyApplication;
import RyRun.RyRTTypes.RyVariableGroup;
import RyRun.RyRTTypes.RyVariableGroupX;
import java.util.Vector;

// The function class a generated function extends.
public abstract class RyFunction implements RyRunnable
{
    // The variable groups an embedded SQL statement reads its row into.
    public static final int RyVG_Undefine = 0;
    public static final int RyVG_Input = 1;
    public static final int RyVG_Output = 2;
    public static final int RyVG_Local = 3;
    public static final int RyVG_Calls = 4;

    protected RyVariableGroup m_in;
    protected RyVariableGroup m_out;
    protected RyVariableGroup m_locVariable;
    protected boolean m_isInternal;

    protected RyFunction(RyCallMgr rycallmgr) { }

    public abstract RyVariableGroup getInVariable();
    public abstract RyVariableGroup getOutVariable();
    public abstract RyVariableGroup getDatVariable();
    public abstract void RyRun();
    public void RyPostRun() { }

    public void setLocalVariable(RyVariableGroup group) { m_locVariable = group; }
    public void setFunctionName(String name) { }
    public void setDBConnectionName(String name, boolean fShared) { }
    public void setPanel(RyPanel panel) { }
    public RyPanel getPanel() { return null; }
    public boolean hasReturned() { return false; }
    public RyCallMgr getCallMgr() { return null; }
    public RyDBMgr getDBMgr() { return null; }
    public RyVariableGroupX getRyVariableGroupX(String name) { return null; }
    public void removeParmVarFromFunction(String name) { }
    public void setKeySequencex(Vector<String> keySequence) { }
    public RyApplication getApp() { return null; }
    public String getLocalisationProperty(String key) { return key; }
}
