// The stub run time of generated Java: the forms the generated code names, and nothing that runs.
package RyRun.RyPanel.RyCtrlData;

// A grid: the access of its rows, and the rows a loop walks.
public class RyGridData extends RyCtrlData
{
    public void startAccess(byte accessMode) { }
    public byte getFieldAccessMode(byte accessMode) { return accessMode; }
    public void endAccess(byte accessMode) { }
    public boolean getFirstRecord() { return false; }
    public boolean getNextRecord() { return false; }
    public boolean getFirstModified() { return false; }
    public boolean getNextModified() { return false; }
    public boolean getFirstSelected() { return false; }
    public boolean getNextSelected() { return false; }
}
