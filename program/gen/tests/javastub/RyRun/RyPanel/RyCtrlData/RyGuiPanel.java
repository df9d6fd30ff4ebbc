// The stub run time of generated Java: the forms the generated code names, and nothing that runs.
package RyRun.RyPanel.RyCtrlData;

// The window of a panel.
public class RyGuiPanel
{
    public void setBusyCursor() { }
    public void setNotBusyCursor() { }
}
