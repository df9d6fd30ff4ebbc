// The stub run time of generated Java: the forms the generated code names, and nothing that runs.
package RyRun.RyRTTypes;

// The application a generated function runs in.
public class RyApplication
{
}
