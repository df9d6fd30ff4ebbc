// The stub run time of generated Java: the forms the generated code names, and nothing that runs.
package RyRun.RyPanel.RyCtrlData;

import RyRun.RyFunction.RyFunction;

// A panel of a generated function.
public class RyPanel
{
    public RyPanel() { }
    public RyPanel(RyFunction fnc, String name, int id, String text) { }
    public RyPanelData getPanelData() { return null; }
    public RyFunction getFunction() { return null; }
    public int getCurrentAction() { return 0; }
    public void setUniqueName(String name) { }
    public void start() { }
    public void init() { }
    public void startPanel() { }
    public void postProcess() { }
    public void load() { }
    public void show() { }
    public void layoutWindow() { }
    public void setState(int resourceId) { }
    public void clearReferences() { }
    public RyCtrlData bindControl(int id, int resourceId) { return null; }
    public String getProperty(String key) { return key; }
}
