// The run time of generated Java: the variable group the generated group classes extend.
package RyRun.RyRTTypes;

import RyRun.RyFunction.RyFunction;

public class RyVariableGroupX extends RyVariableGroup
{
    protected RyApplication m_ryapp = RyApplication.current();

    public RyVariableGroupX(int type, RyFunction fnc)
    {
        super(type, fnc);
    }

    public RyVariableGroupX(RyApplication ryapp, int type)
    {
        super(type, null);
    }
}
