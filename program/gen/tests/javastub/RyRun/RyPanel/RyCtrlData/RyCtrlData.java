// The stub run time of generated Java: the forms the generated code names, and nothing that runs.
package RyRun.RyPanel.RyCtrlData;

// The data of a panel's controls.
public class RyCtrlData
{
    public static void setMenuitem_response(boolean fResponse) { }
}
