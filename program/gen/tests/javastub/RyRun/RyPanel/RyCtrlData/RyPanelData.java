// The stub run time of generated Java: the forms the generated code names, and nothing that runs.
package RyRun.RyPanel.RyCtrlData;

// The data of a panel: its window control, its events, focus and button groups.
public class RyPanelData
{
    public RyGuiCtrl getGuiCtrl() { return null; }
    public void registerLogicalEvent(int id, String name) { }
    public void registerKeyboardEvent(String key, int id) { }
    public void registerEvent(int event, int logicalEvent, String name) { }
    public void enableKeyBoardState(String key, int enabled) { }
    public void finishButtonGroup() { }
    public void startFocusProcess() { }
    public int whoHasFocus() { return 0; }
}
