// The stub run time of generated Java: the forms the generated code names, and nothing that runs.
package RyRun.RyPanel;

// The launcher of a panel function in a browser page.
public class RyLaunch
{
}
