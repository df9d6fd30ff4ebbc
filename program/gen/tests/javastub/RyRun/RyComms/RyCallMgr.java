// The stub run time of generated Java: the forms the generated code names, and nothing that runs.
package RyRun.RyComms;

import RyRun.RyFunction.RyFunction;
import RyRun.RyRTTypes.RyVariableGroupX;

// The call manager: the runnable of a called function.
public class RyCallMgr
{
    public RyRunnable getRyRunnable(RyFunction fnc, RyVariableGroupX in, RyVariableGroupX out, String className,
        String type, String language, String location)
    {
        return null;
    }
}
