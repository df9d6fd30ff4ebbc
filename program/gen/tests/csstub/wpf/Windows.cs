// A stand-in of the WPF namespaces a panel or page function imports, with the event argument
// classes of its handlers; nothing here runs.
using System;

namespace System.Windows
{
    public class RoutedEventArgs : EventArgs
    {
    }

    public class DragEventArgs : RoutedEventArgs
    {
    }
}

namespace System.Windows.Controls
{
    public class SelectionChangedEventArgs : System.Windows.RoutedEventArgs
    {
    }

    public class SelectedCellsChangedEventArgs : EventArgs
    {
    }
}

namespace System.Windows.Input
{
    public class MouseEventArgs : System.Windows.RoutedEventArgs
    {
    }

    public class MouseButtonEventArgs : MouseEventArgs
    {
    }
}

namespace System.Windows.Data
{
    public class BindingStandIn
    {
    }
}

namespace System.Windows.Documents
{
    public class FlowDocumentStandIn
    {
    }
}

namespace System.Windows.Media
{
    public class BrushStandIn
    {
    }
}

namespace System.Windows.Media.Imaging
{
    public class BitmapImageStandIn
    {
    }
}

namespace System.Windows.Navigation
{
    public class NavigationStandIn
    {
    }
}

namespace System.Windows.Shapes
{
    public class ShapeStandIn
    {
    }
}
