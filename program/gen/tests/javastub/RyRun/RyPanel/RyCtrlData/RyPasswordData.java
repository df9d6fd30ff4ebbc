// The stub run time of generated Java: the forms the generated code names, and nothing that runs.
package RyRun.RyPanel.RyCtrlData;

// A control of a panel.
public class RyPasswordData extends RyCtrlData
{
}
