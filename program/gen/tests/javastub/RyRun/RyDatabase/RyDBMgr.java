// The stub run time of generated Java: the forms the generated code names, and nothing that runs.
package RyRun.RyDatabase;

import RyRun.RyFunction.RyFunction;
import RyRun.RyRTTypes.RyVariableGroupX;

// The database manager: commit control and stored procedures.
public class RyDBMgr
{
    public void startCommitControlx(RyFunction fnc) { }
    public void callStoredProcedurex(RyFunction fnc, RyVariableGroupX in, RyVariableGroupX out, String name) { }
    public void callStoredProcedurex(RyFunction fnc, RyVariableGroupX in, RyVariableGroupX out, String name,
        String connection) { }
}
