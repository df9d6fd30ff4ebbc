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
