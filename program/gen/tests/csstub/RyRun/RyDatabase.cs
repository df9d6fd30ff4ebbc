// The database manager of functions with a view: view access through ADO.NET's ODBC provider
// on the data source the runtime settings name ("ConnectionString.<connection>", else
// "ConnectionString"), the SQL texts run with their key fields bound to the markers, the
// view status set to the VIO codes; commit control and rollback. Embedded SQL and stored
// procedures do not run here and are run-time errors.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Data;
using System.Data.Odbc;
using RyRun.RyMain;
using RyRun.RyRTTypes;

namespace RyRun.RyDatabase
{
    public static class RyDatabaseMgr
    {
        // No row limit.
        public const int MinusOne = -1;

        // The view status codes.
        public const int VIO_OK = 0;
        public const int VIO_NOTFOUND = 1;
        public const int VIO_ERROR = 2;
        public const int VIO_DUPKEY = 3;
    }

    // The view access statements: the SQL texts as a list of strings, the fields that give
    // key values or take column values, and a row limit as a number or a numeric field.
    public static class DBMgr
    {
        // The connection, transaction, open cursor and last status of a function.
        private sealed class Session
        {
            public OdbcConnection Connection;
            public OdbcTransaction Transaction;
            public bool CommitControl;
            public OdbcDataReader Cursor;
            public OdbcCommand CursorCommand;
            public int Limit;
            public int Fetched;
            public int Status = RyDatabaseMgr.VIO_NOTFOUND;
        }

        private static readonly Dictionary<RyFunction, Session> sessions = new Dictionary<RyFunction, Session>();

        private static Session Of(RyFunction fnc)
        {
            Session s;
            if (!sessions.TryGetValue(fnc, out s)) {
                s = new Session();
                sessions[fnc] = s;
            }
            if (s.Connection == null) {
                string name = fnc.DBConnectionName ?? "";
                string text = RyApplication.Setting("ConnectionString." + name, RyApplication.Setting("ConnectionString", ""));
                if (text.Length == 0) throw RyRunTimeError.Raise("no data source is set for the connection '" + name + "'");
                try {
                    s.Connection = new OdbcConnection(text);
                    s.Connection.Open();
                } catch (Exception e) {
                    s.Connection = null;
                    throw RyRunTimeError.Raise("the data source of the connection '" + name + "' cannot be opened: " + e.Message);
                }
                if (s.CommitControl) s.Transaction = s.Connection.BeginTransaction();
            }
            return s;
        }

        private static string Text(ArrayList sqlString)
        {
            List<string> lines = new List<string>();
            foreach (object o in sqlString) lines.Add(Convert.ToString(o).Trim());
            return string.Join(" ", lines.ToArray());
        }

        private static OdbcCommand Command(Session s, string text, ArrayList keyFields)
        {
            OdbcCommand c = s.Connection.CreateCommand();
            c.CommandText = text;
            c.Transaction = s.Transaction;
            // A number is bound as its plain decimal text: the ODBC provider cannot bind a decimal
            // to every driver, and the database converts the text to the column's type.
            if (keyFields != null)
                foreach (object o in keyFields) {
                    RyField f = o as RyField;
                    object v = f == null ? (object)DBNull.Value : f.BoundValue();
                    if (v is decimal) v = ((decimal)v).ToString(System.Globalization.CultureInfo.InvariantCulture);
                    c.Parameters.AddWithValue("?", v);
                }
            return c;
        }

        private static void CloseCursor(Session s)
        {
            if (s.Cursor != null) s.Cursor.Close();
            if (s.CursorCommand != null) s.CursorCommand.Dispose();
            s.Cursor = null;
            s.CursorCommand = null;
        }

        // A failed statement answers its status; the error is in the log.
        private static int Failed(OdbcException e, string text)
        {
            string m = e.Errors.Count > 0 && e.Message.Length == 0 ? e.Errors[0].Message : e.Message;
            bool duplicate = m.IndexOf("UNIQUE", StringComparison.OrdinalIgnoreCase) >= 0 ||
                             m.IndexOf("duplicate", StringComparison.OrdinalIgnoreCase) >= 0 ||
                             (e.Errors.Count > 0 && e.Errors[0].SQLState == "23000") ||
                             (e.Errors.Count > 0 && e.Errors[0].SQLState == "23505");
            if (duplicate) {
                RyApplication.Current.Log('W', "W-RT: duplicate key: " + text);
                return RyDatabaseMgr.VIO_DUPKEY;
            }
            RyApplication.Current.LogError("E-RT: the statement failed: " + m + " (" + text + ")");
            return RyDatabaseMgr.VIO_ERROR;
        }

        // The row of the cursor into the view's fields of the same columns.
        private static void Read(OdbcDataReader r, RyVariableX view)
        {
            Dictionary<string, int> columns = new Dictionary<string, int>(StringComparer.OrdinalIgnoreCase);
            for (int i = 0; i < r.FieldCount; i++) columns[r.GetName(i)] = i;
            foreach (string name in view.MemberNames) {
                RyField f = view.Member(name) as RyField;
                int i;
                if (f == null || !columns.TryGetValue(f.ColumnName, out i)) continue;
                object v = r.GetValue(i);
                if (v == null || v is DBNull) f.setEmpty();
                else if (v is IFormattable) f.fromString(((IFormattable)v).ToString(null, System.Globalization.CultureInfo.InvariantCulture));
                else f.fromString(Convert.ToString(v));
            }
        }

        private static bool Next(Session s, RyVariableX view)
        {
            if (s.Cursor == null || (s.Limit > 0 && s.Fetched >= s.Limit) || !s.Cursor.Read()) {
                CloseCursor(s);
                return false;
            }
            s.Fetched++;
            if (view != null) Read(s.Cursor, view);
            return true;
        }

        private static void Open(ArrayList sqlString, ArrayList keyFields, RyFunction fnc, int rowLimit, RyVariableX view,
                                 bool fFetch)
        {
            Session s = Of(fnc);
            CloseCursor(s);
            string text = Text(sqlString);
            try {
                s.CursorCommand = Command(s, text, keyFields);
                s.Cursor = s.CursorCommand.ExecuteReader();
                s.Limit = rowLimit;
                s.Fetched = 0;
                if (fFetch) s.Status = Next(s, view) ? RyDatabaseMgr.VIO_OK : RyDatabaseMgr.VIO_NOTFOUND;
                else s.Status = s.Cursor.HasRows ? RyDatabaseMgr.VIO_OK : RyDatabaseMgr.VIO_NOTFOUND;
            } catch (OdbcException e) {
                CloseCursor(s);
                s.Status = Failed(e, text);
            }
        }

        private static int Limit(RyField rowLimit)
        {
            return rowLimit == null ? -1 : rowLimit.Value;
        }

        private static void Execute(ArrayList sqlString, ArrayList keyFields, RyFunction fnc, bool fRowsNeeded)
        {
            Session s = Of(fnc);
            string text = Text(sqlString);
            try {
                using (OdbcCommand c = Command(s, text, keyFields)) {
                    int n = c.ExecuteNonQuery();
                    s.Status = fRowsNeeded && n == 0 ? RyDatabaseMgr.VIO_NOTFOUND : RyDatabaseMgr.VIO_OK;
                }
            } catch (OdbcException e) {
                s.Status = Failed(e, text);
            }
        }

        public static void commitx(RyFunction fnc)
        {
            Session s = Of(fnc);
            if (s.Transaction == null) return;
            s.Transaction.Commit();
            s.Transaction = s.Connection.BeginTransaction();
        }

        public static void rollbackx(RyFunction fnc)
        {
            Session s = Of(fnc);
            if (s.Transaction == null) return;
            CloseCursor(s);
            s.Transaction.Rollback();
            s.Transaction = s.Connection.BeginTransaction();
        }

        // Under commit control the statements wait for a commit; without it each stands alone.
        public static void startCommitControlx(RyFunction fnc)
        {
            Session s;
            if (!sessions.TryGetValue(fnc, out s)) {
                s = new Session();
                sessions[fnc] = s;
            }
            s.CommitControl = true;
        }

        public static void positionx(ArrayList sqlString, ArrayList keyFields, RyVariableX view, int keys,
                                     RyFunction fnc, int rowLimit)
        {
            Open(sqlString, keyFields, fnc, rowLimit, view, false);
        }

        public static void positionx(ArrayList sqlString, ArrayList keyFields, RyVariableX view, int keys,
                                     RyFunction fnc, RyField rowLimit)
        {
            Open(sqlString, keyFields, fnc, Limit(rowLimit), view, false);
        }

        public static void fetchx(ArrayList sqlString, ArrayList keyFields, RyVariableX view, int keys,
                                  RyFunction fnc, int rowLimit)
        {
            Open(sqlString, keyFields, fnc, rowLimit, view, true);
        }

        public static void fetchx(ArrayList sqlString, ArrayList keyFields, RyVariableX view, int keys,
                                  RyFunction fnc, RyField rowLimit)
        {
            Open(sqlString, keyFields, fnc, Limit(rowLimit), view, true);
        }

        public static void fetchNextx(RyVariableX view, RyFunction fnc)
        {
            Session s = Of(fnc);
            s.Status = Next(s, view) ? RyDatabaseMgr.VIO_OK : RyDatabaseMgr.VIO_NOTFOUND;
        }

        public static void fetchNextx(RyVariableX view, RyFunction fnc, ArrayList keyFields)
        {
            fetchNextx(view, fnc);
        }

        public static void insertx(ArrayList sqlString, ArrayList keyFields, RyFunction fnc)
        {
            Execute(sqlString, keyFields, fnc, false);
        }

        public static void updatex(ArrayList sqlString, ArrayList keyFields, RyFunction fnc)
        {
            Execute(sqlString, keyFields, fnc, true);
        }

        public static void deletex(ArrayList sqlString, ArrayList keyFields, RyFunction fnc)
        {
            Execute(sqlString, keyFields, fnc, true);
        }

        public static void closeViewIOx(RyFunction fnc)
        {
            Session s;
            if (sessions.TryGetValue(fnc, out s)) CloseCursor(s);
        }

        // The where text is SQL by the statement's design: it follows the statement's text.
        public static void selectWherex(ArrayList sqlString, string whereString, ArrayList keyFields,
                                        ArrayList orderBy, int options, RyFunction fnc, int rowLimit)
        {
            ArrayList text = new ArrayList(sqlString);
            text.Add(whereString ?? "");
            Open(text, keyFields, fnc, rowLimit, null, false);
        }

        public static void selectWherex(ArrayList sqlString, string whereString, ArrayList keyFields,
                                        ArrayList orderBy, int options, RyFunction fnc, RyField rowLimit)
        {
            selectWherex(sqlString, whereString, keyFields, orderBy, options, fnc, Limit(rowLimit));
        }

        public static void deleteWherex(ArrayList sqlString, string whereString, ArrayList keyFields, RyFunction fnc)
        {
            ArrayList text = new ArrayList(sqlString);
            text.Add(whereString ?? "");
            Execute(text, keyFields, fnc, true);
        }

        public static void setViewIOStatusx(RyCharFld status, RyFunction fnc)
        {
            if (status != null) status.fromString(Of(fnc).Status.ToString(System.Globalization.CultureInfo.InvariantCulture));
        }

        private static RyRunTimeError NotHere(string what)
        {
            return RyRunTimeError.Raise(what + " does not run here");
        }

        // Embedded SQL: prepared with its bound fields, or direct with the values formatted
        // into the text; the group, variable and output group names of the result row.
        public static void execSQLx(ArrayList sqlString, ArrayList sqlFields, int group, string[] names,
                                    RyFunction fnc, int rowLimit)
        {
            throw NotHere("embedded SQL");
        }

        public static void execSQLx(ArrayList sqlString, ArrayList sqlFields, int group, string[] names,
                                    RyFunction fnc, RyField rowLimit)
        {
            throw NotHere("embedded SQL");
        }

        public static void execSQLx(ArrayList sqlString, object[] msgParms, int group, string[] names,
                                    RyFunction fnc, int rowLimit)
        {
            throw NotHere("embedded SQL");
        }

        public static void execSQLx(ArrayList sqlString, object[] msgParms, int group, string[] names,
                                    RyFunction fnc, RyField rowLimit)
        {
            throw NotHere("embedded SQL");
        }

        public static void callStoredProcedurex(RyFunction fnc, RyVariableGroupX input, RyVariableGroupX output,
                                                string className)
        {
            throw NotHere("a stored procedure");
        }

        public static void callStoredProcedurex(RyFunction fnc, RyVariableGroupX input, RyVariableGroupX output,
                                                string className, string connection)
        {
            throw NotHere("a stored procedure");
        }
    }
}
