// The stub run time of generated Java: the forms the generated code names, and nothing that runs.
package RyRun.RyPanel.RyCtrlData;

// A panel's window control.
public class RyGuiCtrl
{
    public RyGuiPanel getPanel() { return null; }
}
