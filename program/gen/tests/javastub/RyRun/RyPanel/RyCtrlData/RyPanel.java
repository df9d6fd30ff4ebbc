// The stub run time of generated Java: the forms the generated code names, and nothing that runs.
package RyRun.RyPanel.RyCtrlData;

// A panel of a generated function.
public class RyPanel
{
    public RyPanelData getPanelData() { return null; }
    public void setUniqueName(String name) { }
    public void start() { }
    public void init() { }
    public void startPanel() { }
    public void postProcess() { }
}
