// The call manager through which a generated function runs another.
using RyRun.RyMain;
using RyRun.RyRTTypes;

namespace RyRun.RyComms
{
    public class RyCallMgr
    {
        // The called function by its class name, type, language and location.
        public RyRunnable getRyRunnable(RyFunction caller, RyVariableGroupX input, RyVariableGroupX output,
                                         string className, string type, string language, string location)
        {
            return null;
        }

        public void setFailedFunctinCall(RyRunnable runnable)
        {
        }
    }
}
