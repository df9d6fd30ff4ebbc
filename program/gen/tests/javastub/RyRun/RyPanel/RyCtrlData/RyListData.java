// The stub run time of generated Java: the forms the generated code names, and nothing that runs.
package RyRun.RyPanel.RyCtrlData;

// A list box, whose selected entries a loop walks.
public class RyListData extends RyCtrlData
{
    public boolean getFirstSelected() { return false; }
    public boolean getNextSelected() { return false; }
}
