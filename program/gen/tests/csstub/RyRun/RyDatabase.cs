// The database manager of functions with a view: commit control and stored procedures.
using RyRun.RyMain;
using RyRun.RyRTTypes;

namespace RyRun.RyDatabase
{
    public static class DBMgr
    {
        public static void startCommitControlx(RyFunction fnc)
        {
        }

        public static void callStoredProcedurex(RyFunction fnc, RyVariableGroupX input, RyVariableGroupX output,
                                                string className)
        {
        }

        public static void callStoredProcedurex(RyFunction fnc, RyVariableGroupX input, RyVariableGroupX output,
                                                string className, string connection)
        {
        }
    }
}
