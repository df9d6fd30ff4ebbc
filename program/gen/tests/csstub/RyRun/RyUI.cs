// The panel side of the run time as the generated code-behind class names it: the panel and
// page bases with the registrations, states and focus process of init and the handlers, and
// the control data classes of the controls, each with the calls its generated code makes.
using System;
using System.Collections.Generic;
using System.Windows.Input;
using RyRun.RyMain;
using RyRun.RyRTTypes;

namespace RyRun.RyUI
{
    public abstract class RyUIContainer : System.Windows.UIElement
    {
        private readonly Dictionary<int, RoutedCommand> commands = new Dictionary<int, RoutedCommand>();

        // A panel or page says once that there is no window run time; its calls answer failure.
        protected RyUIContainer()
        {
            RyApplication.Current.NoWindow("panels");
        }

        protected RyUIContainer(RyFunction function)
        {
            RyApplication.Current.NoWindow(function == null ? "panels" : function.FunctionName);
        }

        public Dictionary<int, RoutedCommand> RyCommands
        {
            get { return commands; }
        }

        public int CurrentAction { get; set; }

        public RyApplication M_RyApp
        {
            get { return RyApplication.Current; }
        }

        // A resource text of the panel's message texts by its key.
        public string getLocalisationProperty(string key)
        {
            return key;
        }

        // The grid a grid column outside any grid names.
        public RyGridData NULL
        {
            get { return null; }
        }

        public virtual void eventsHandler()
        {
        }

        public void setState(string style)
        {
        }

        public void RegisterLogicalEvent(int id, string name)
        {
        }

        public void RegisterKeyboardEvent(string key, int id)
        {
        }

        protected void RegisterDelegates()
        {
        }

        public void ReserveMenu(RyMenuBarData menu)
        {
        }

        public void ReserveToolbar(RyToolBarData toolbar)
        {
        }

        public void TrrigerParentEvent(ExecutedRoutedEventArgs e)
        {
        }

        public bool IsEventDisabled(int id)
        {
            return false;
        }

        public void SetEventState(string key, bool enabled)
        {
        }

        public void StartFocusProcess()
        {
        }

        public void EndFocusProcess()
        {
        }

        public void startPanel()
        {
        }

        public void postProcess()
        {
        }

        public void ryClose()
        {
        }

        // The text of a string resource of the panel's XAML.
        public string getResource(string key)
        {
            return key;
        }

        public void AddMenuID(int id, RyControlData item)
        {
        }

        // The sites by their element names.
        public Dictionary<string, RyControlData> RyUICtrlsControlName
        {
            get { return sites; }
        }

        private readonly Dictionary<string, RyControlData> sites = new Dictionary<string, RyControlData>();
    }

    public class RyPanel : RyUIContainer
    {
        public RyPanel()
        {
        }

        public RyPanel(RyFunction function) : base(function)
        {
        }

        public event System.ComponentModel.CancelEventHandler Closing;
        public event EventHandler Activated;
        public event EventHandler Deactivated;

        protected void RaiseWindowEvents()
        {
            if (Closing != null) Closing(this, new System.ComponentModel.CancelEventArgs());
            if (Activated != null) Activated(this, EventArgs.Empty);
            if (Deactivated != null) Deactivated(this, EventArgs.Empty);
        }
    }

    public class RyPage : RyUIContainer
    {
        public RyPage()
        {
        }

        public RyPage(RyFunction function) : base(function)
        {
        }
    }

    // The panel the scroll viewers of the application belong to.
    public static class RyScrollViewerX
    {
        public static RyUIContainer RyUIMain { get; set; }
    }

    // A control: its style per state and its data exchange with a field.
    public class RyControlData
    {
        public void setState(string style)
        {
        }

        // The mapped values of a list, combo or check control.
        public void addValuePair(string text, object value)
        {
        }

        public void finishValues()
        {
        }

        public bool exchangeData(Accessmode mode, RyField field)
        {
            return false;
        }
    }

    // The control types of grid columns.
    public enum RyGridControlType
    {
        RyEditData,
        RyPasswordData,
        RyEditImageData,
        RyDatePicker,
        RyComboData,
        RyCheckboxData
    }

    public class RyGridFieldData
    {
        public RyGridFieldData(RyGridData grid, string column, int index, RyGridControlType type)
        {
        }
    }

    public class RyGridColumn
    {
        public void addValuePair(string text, object value)
        {
        }

        public void finishValues()
        {
        }

        public bool exchangeData(Accessmode mode, RyField field)
        {
            return false;
        }

        public void setCellState(string style)
        {
        }

        public void setHeaderState(string style)
        {
        }
    }

    public class RyGridData : RyControlData
    {
        public void registerRyGridColumn(string column, RyGridFieldData data)
        {
        }

        public void setDataSource(object source)
        {
        }

        public void setDataSource()
        {
        }

        public void startAccess(Accessmode mode)
        {
        }

        public void endAccess(Accessmode mode)
        {
        }

        public bool IsVariableAccess(Accessmode mode)
        {
            return false;
        }

        public bool exchangeData(Accessmode mode, RyVariableX variable)
        {
            return false;
        }

        public Accessmode getFieldAccessMode(Accessmode mode)
        {
            return mode;
        }

        public RyGridColumn getRyGridColumn(string column)
        {
            return null;
        }

        public bool getFirstRecord()
        {
            return false;
        }

        public bool getNextRecord()
        {
            return false;
        }

        public bool getFirstModified()
        {
            return false;
        }

        public bool getNextModified()
        {
            return false;
        }

        public bool getFirstSelected()
        {
            return false;
        }

        public bool getNextSelected()
        {
            return false;
        }

        public bool getFirstPage()
        {
            return false;
        }

        public bool getNextPage()
        {
            return false;
        }
    }

    public class RyListData : RyControlData
    {
        public bool getFirstSelected()
        {
            return false;
        }

        public bool getNextSelected()
        {
            return false;
        }
    }

    public class RyStaticTextData : RyControlData
    {
    }

    public class RyStaticGroupData : RyControlData
    {
    }

    public class RyStaticFrameData : RyControlData
    {
    }

    public class RyStaticImageData : RyControlData
    {
    }

    public class RyStaticHLineData : RyControlData
    {
    }

    public class RyStaticVLineData : RyControlData
    {
    }

    public class RyLabelTextData : RyControlData
    {
    }

    public class RyLabelGroupData : RyControlData
    {
    }

    public class RyLabelFrameData : RyControlData
    {
    }

    public class RyLabelImageData : RyControlData
    {
    }

    public class RyLabelHLineData : RyControlData
    {
    }

    public class RyLabelVLineData : RyControlData
    {
    }

    public class RyTabsData : RyControlData
    {
    }

    public class RyPushbuttonData : RyControlData
    {
    }

    public class RyPasswordData : RyControlData
    {
    }

    public class RyEditImageData : RyControlData
    {
    }

    public class RyEditData : RyControlData
    {
    }

    public class RyMenuitemData : RyControlData
    {
    }

    public class RyToolbarbuttonData : RyControlData
    {
    }

    public class RyCheckboxData : RyControlData
    {
    }

    public class RyRadiobuttonData : RyControlData
    {
    }

    public class RyComboData : RyControlData
    {
    }

    public class RyMultilineEditData : RyControlData
    {
    }

    public class RyEditSpinData : RyControlData
    {
    }

    public class RyDatePicker : RyControlData
    {
    }

    public class RySeparatorData : RyControlData
    {
    }

    public class RyColumnHeadingData : RyControlData
    {
    }

    public class RyWindowsFormsHostData : RyControlData
    {
    }

    public class RySiteData : RyControlData
    {
    }

    public class RyMenuBarData : RyControlData
    {
    }

    public class RyToolBarData : RyControlData
    {
    }
}
