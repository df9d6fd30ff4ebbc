// The stub run time of generated Java: the forms the generated code names, and nothing that runs.
package RyRun.RyRTTypes;

import RyRun.RyFunction.RyFunction;

// The variable group the generated group classes extend: its variables by name constant.
public class RyVariableGroupX extends RyVariableGroup
{
    protected RyApplication m_ryapp;

    public RyVariableGroupX(int type, RyFunction fnc)
    {
        super(type, fnc);
    }

    public RyVariableGroupX(RyApplication ryapp, int type)
    {
        super(type, null);
        m_ryapp = ryapp;
    }

    public void addVariable(String name, RyVariableX variable)
    {
    }

    public void addVariableArray(String name, RyVariableX[] variables)
    {
    }

    public RyVariableX getVariable(String name)
    {
        return null;
    }

    public RyVariableX[] getVariableArray(String name)
    {
        return null;
    }
}
