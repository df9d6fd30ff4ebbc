// The namespaces every generated function imports whose members later statements reach: each
// holds its one class, so that the using lines resolve.
namespace RyRun.RyEnvironment
{
    public class RyEnvironmentInfo
    {
    }
}

namespace RyRun.RyUtils
{
    public static class RyUtil
    {
    }

    // The levels of the application log.
    public static class RyLog
    {
        public const int INFO = 0;
        public const int ERROR = 1;
    }
}

namespace RyRun.RyUI
{
    // The base of generated panel classes.
    public class RyPanelBase
    {
    }
}
