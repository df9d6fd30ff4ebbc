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

// The elements, commands and command bindings a generated panel class registers: typed, so
// that a call of another shape does not compile.
namespace System.Windows
{
    public class UIElement : System.Windows.Input.IInputElement
    {
        private readonly System.Windows.Input.CommandBindingCollection bindings =
            new System.Windows.Input.CommandBindingCollection();

        public System.Windows.Input.CommandBindingCollection CommandBindings
        {
            get { return bindings; }
        }
    }
}

namespace System.Windows.Controls
{
    public class Page : System.Windows.UIElement
    {
    }
}

namespace System.Windows.Input
{
    public interface IInputElement
    {
    }

    public class RoutedCommand
    {
        public RoutedCommand(string name, Type ownerType)
        {
        }

        public void Execute(object parameter, IInputElement target)
        {
        }
    }

    public class ExecutedRoutedEventArgs : System.Windows.RoutedEventArgs
    {
        public bool Handled { get; set; }
    }

    public class CanExecuteRoutedEventArgs : System.Windows.RoutedEventArgs
    {
        public bool CanExecute { get; set; }
        public bool Handled { get; set; }
    }

    public delegate void ExecutedRoutedEventHandler(object sender, ExecutedRoutedEventArgs e);
    public delegate void CanExecuteRoutedEventHandler(object sender, CanExecuteRoutedEventArgs e);

    public class CommandBinding
    {
        public CommandBinding(RoutedCommand command, ExecutedRoutedEventHandler executed, CanExecuteRoutedEventHandler canExecute)
        {
        }
    }

    public class CommandBindingCollection
    {
        public void Add(CommandBinding binding)
        {
        }
    }
}
