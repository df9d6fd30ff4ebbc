// The run time of generated Java: the panel of a generated function, which says once that there
// is no window run time here; its calls answer failure.
package RyRun.RyPanel.RyCtrlData;

import RyRun.RyFunction.RyFunction;
import RyRun.RyRTTypes.RyApplication;

public class RyPanel
{
    public RyPanel() { RyApplication.current().noWindow("panels"); }
    public RyPanel(RyFunction fnc, String name, int id, String text) { RyApplication.current().noWindow(name); }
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
