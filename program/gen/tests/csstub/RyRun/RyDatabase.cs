// The database manager of functions with a view: view access, embedded SQL, commit control
// and stored procedures.
using System.Collections;
using RyRun.RyMain;
using RyRun.RyRTTypes;

namespace RyRun.RyDatabase
{
    public static class RyDatabaseMgr
    {
        // No row limit.
        public const int MinusOne = -1;
    }

    // The view access statements: the SQL texts as a list of strings, the fields that give
    // key values or take column values, and a row limit as a number or a numeric field.
    public static class DBMgr
    {
        public static void commitx(RyFunction fnc)
        {
        }

        public static void rollbackx(RyFunction fnc)
        {
        }

        public static void positionx(ArrayList sqlString, ArrayList keyFields, RyVariableX view, int keys,
                                     RyFunction fnc, int rowLimit)
        {
        }

        public static void positionx(ArrayList sqlString, ArrayList keyFields, RyVariableX view, int keys,
                                     RyFunction fnc, RyField rowLimit)
        {
        }

        public static void fetchx(ArrayList sqlString, ArrayList keyFields, RyVariableX view, int keys,
                                  RyFunction fnc, int rowLimit)
        {
        }

        public static void fetchx(ArrayList sqlString, ArrayList keyFields, RyVariableX view, int keys,
                                  RyFunction fnc, RyField rowLimit)
        {
        }

        public static void fetchNextx(RyVariableX view, RyFunction fnc)
        {
        }

        public static void fetchNextx(RyVariableX view, RyFunction fnc, ArrayList keyFields)
        {
        }

        public static void insertx(ArrayList sqlString, ArrayList keyFields, RyFunction fnc)
        {
        }

        public static void updatex(ArrayList sqlString, ArrayList keyFields, RyFunction fnc)
        {
        }

        public static void deletex(ArrayList sqlString, ArrayList keyFields, RyFunction fnc)
        {
        }

        public static void closeViewIOx(RyFunction fnc)
        {
        }

        public static void selectWherex(ArrayList sqlString, string whereString, ArrayList keyFields,
                                        ArrayList orderBy, int options, RyFunction fnc, int rowLimit)
        {
        }

        public static void selectWherex(ArrayList sqlString, string whereString, ArrayList keyFields,
                                        ArrayList orderBy, int options, RyFunction fnc, RyField rowLimit)
        {
        }

        public static void deleteWherex(ArrayList sqlString, string whereString, ArrayList keyFields, RyFunction fnc)
        {
        }

        public static void setViewIOStatusx(RyCharFld status, RyFunction fnc)
        {
        }

        // Embedded SQL: prepared with its bound fields, or direct with the values formatted
        // into the text; the group, variable and output group names of the result row.
        public static void execSQLx(ArrayList sqlString, ArrayList sqlFields, int group, string[] names,
                                    RyFunction fnc, int rowLimit)
        {
        }

        public static void execSQLx(ArrayList sqlString, ArrayList sqlFields, int group, string[] names,
                                    RyFunction fnc, RyField rowLimit)
        {
        }

        public static void execSQLx(ArrayList sqlString, object[] msgParms, int group, string[] names,
                                    RyFunction fnc, int rowLimit)
        {
        }

        public static void execSQLx(ArrayList sqlString, object[] msgParms, int group, string[] names,
                                    RyFunction fnc, RyField rowLimit)
        {
        }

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
