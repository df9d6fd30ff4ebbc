// The stub run time of generated Java: the forms the generated code names, and nothing that runs.
package RyRun.RyRTTypes;

import RyRun.RyFunction.RyFunction;

// A variable group of a function: its type constants.
public class RyVariableGroup
{
    public static final int VT_LOCAL = 0;
    public static final int VT_INPUT = 1;
    public static final int VT_OUTPUT = 2;

    protected RyVariableGroup(int type, RyFunction fnc)
    {
    }
}
