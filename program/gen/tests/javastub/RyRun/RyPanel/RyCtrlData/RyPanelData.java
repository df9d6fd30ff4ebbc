// The stub run time of generated Java: the forms the generated code names, and nothing that runs.
package RyRun.RyPanel.RyCtrlData;

// The data of a panel: its window control.
public class RyPanelData
{
    public RyGuiCtrl getGuiCtrl() { return null; }
}
