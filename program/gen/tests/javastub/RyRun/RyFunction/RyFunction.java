// The stub run time of generated Java: the forms the generated code names, and nothing that runs.
package RyRun.RyFunction;

import RyRun.RyComms.RyCallMgr;
import RyRun.RyComms.RyRunnable;
import RyRun.RyDatabase.RyDBMgr;
import RyRun.RyPanel.RyCtrlData.RyPanel;
import RyRun.RyRTTypes.RyVariableGroup;
import RyRun.RyRTTypes.RyVariableGroupX;

// The function class a generated function extends.
public abstract class RyFunction implements RyRunnable
{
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
    public boolean hasReturned() { return false; }
    public RyCallMgr getCallMgr() { return null; }
    public RyDBMgr getDBMgr() { return null; }
    public RyVariableGroupX getRyVariableGroupX(String name) { return null; }
}
