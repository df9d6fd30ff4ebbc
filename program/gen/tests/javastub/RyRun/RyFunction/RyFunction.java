// The run time of generated Java: the function class a generated function extends, with its
// variable groups, its return and the parameter groups of the functions it calls.
package RyRun.RyFunction;

import RyRun.RyComms.RyCallMgr;
import RyRun.RyComms.RyRunnable;
import RyRun.RyDatabase.RyDBMgr;
import RyRun.RyPanel.RyCtrlData.RyPanel;
import RyRun.RyRTTypes.RyApplication;
import RyRun.RyRTTypes.RyRunTimeError;
import RyRun.RyRTTypes.RyVariableGroup;
import RyRun.RyRTTypes.RyVariableGroupX;
import java.util.HashMap;
import java.util.Map;
import java.util.Vector;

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

    private final RyCallMgr callMgr;
    private final RyDBMgr dbMgr = new RyDBMgr();
    private final Map<String, RyVariableGroupX> groups = new HashMap<>();
    private String functionName;
    private String connection;
    private Vector<String> keySequence;
    private boolean returned;

    protected RyFunction(RyCallMgr rycallmgr)
    {
        callMgr = rycallmgr == null ? new RyCallMgr() : rycallmgr;
    }

    public abstract RyVariableGroup getInVariable();
    public abstract RyVariableGroup getOutVariable();
    public abstract RyVariableGroup getDatVariable();
    public abstract void RyRun();
    public void RyPostRun() { }

    // A called function works on the caller's copies of its parameter groups.
    public void bindParameters(RyVariableGroup in, RyVariableGroup out)
    {
        m_in = in;
        m_out = out;
    }

    public void setLocalVariable(RyVariableGroup group) { m_locVariable = group; }
    public void setFunctionName(String name) { functionName = name; }
    public String getFunctionName() { return functionName; }
    public void setDBConnectionName(String name, boolean fShared) { connection = name; }
    public String getDBConnectionName() { return connection; }

    public void setPanel(RyPanel panel)
    {
        RyApplication.current().noWindow(functionName);
    }

    public RyPanel getPanel() { return null; }
    public boolean hasReturned() { return returned || RyApplication.current().isTerminated(); }
    public void setReturn() { returned = true; }

    public void setTerminate()
    {
        returned = true;
        RyApplication.current().setTerminated(true);
    }

    public void exitPanel() { returned = true; }
    public RyCallMgr getCallMgr() { return callMgr; }
    public RyDBMgr getDBMgr() { return dbMgr; }

    // The group of a parameter class by its qualified name: one copy per function, made on
    // first use, which the calls of that function fill and read.
    public RyVariableGroupX getRyVariableGroupX(String name)
    {
        RyVariableGroupX group = groups.get(name);
        if (group != null) return group;
        try {
            Class<?> type = Class.forName(name);
            group = (RyVariableGroupX)type.getConstructor(RyFunction.class).newInstance(this);
        } catch (ReflectiveOperationException | ClassCastException e) {
            throw RyRunTimeError.raise("the parameter class '" + name + "' is not in the run");
        }
        groups.put(name, group);
        return group;
    }

    // A called function with a panel gives back its parameter groups before each call.
    public void removeParmVarFromFunction(String name) { groups.remove(name); }
    public void setKeySequencex(Vector<String> keySequence) { this.keySequence = keySequence; }
    public Vector<String> getKeySequencex() { return keySequence; }
    public RyApplication getApp() { return RyApplication.current(); }
    public String getLocalisationProperty(String key) { return RyApplication.current().text(key); }
}
