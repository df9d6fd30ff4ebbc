// The WPF helpers a panel or page function imports.
namespace RyWPF.RyUiUtil
{
    public static class RyUiUtilities
    {
    }
}

namespace RyWPF.RyWPFCtrl
{
    public class RyWPFControl
    {
    }
}

namespace RyWPF.RyUiUtil
{
    // The busy cursor of an event handler.
    public static class RyCursorAPI
    {
        public static void SetBusyState()
        {
        }
    }
}
