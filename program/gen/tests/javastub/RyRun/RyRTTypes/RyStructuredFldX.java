// The stub run time of generated Java: the forms the generated code names, and nothing that runs.
package RyRun.RyRTTypes;

// A structured field: its included fields, declared as a variable's are.
public class RyStructuredFldX extends RyVariableX
{
}
