// The database manager of functions with a view: view access through ADO.NET's ODBC provider
// on the data source the runtime settings name ("ConnectionString.<connection>", else
// "ConnectionString"), the SQL texts run with their key fields bound to the markers, the
// view status set to the VIO codes; commit control and rollback; embedded SQL with its values
// bound. Stored procedures do not run here and are run-time errors.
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
            // to every driver, and the database converts the text to the column's type. A value
            // that is no field (a direct statement's) is bound as it is.
            if (keyFields != null)
                foreach (object o in keyFields) {
                    RyField f = o as RyField;
                    object v = f != null ? f.BoundValue() : o ?? DBNull.Value;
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

        // A column's value into the field: a moment in the field's own form.
        private static void Take(RyField f, object v)
        {
            if (v is DateTime) {
                DateTime t = (DateTime)v;
                f.fromString(t.ToString(f is RyTimeFld ? "HH:mm:ss" : f is RyTimeStampFld ? "yyyy-MM-dd-HH.mm.ss.ffffff"
                                                                                            : "yyyy-MM-dd",
                                        System.Globalization.CultureInfo.InvariantCulture));
            } else if (v is TimeSpan) {
                f.fromString(new DateTime(((TimeSpan)v).Ticks).ToString("HH:mm:ss", System.Globalization.CultureInfo.InvariantCulture));
            } else if (v == null || v is DBNull) f.setEmpty();
            else if (v is IFormattable) f.fromString(((IFormattable)v).ToString(null, System.Globalization.CultureInfo.InvariantCulture));
            else f.fromString(Convert.ToString(v));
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
                Take(f, r.GetValue(i));
            }
        }

        // The fields of a variable in their order, those of its structures in theirs.
        private static void Fields(RyVariableX variable, List<RyField> fields)
        {
            foreach (string name in variable.MemberNames) {
                object o = variable.Member(name);
                if (o is RyField) fields.Add((RyField)o);
                else if (o is RyStructuredFldX) Fields((RyStructuredFldX)o, fields);
            }
        }

        // The row of the cursor into the variable's fields by position: embedded SQL names no
        // columns the fields know.
        private static void ReadInOrder(OdbcDataReader r, RyVariableX variable)
        {
            List<RyField> fields = new List<RyField>();
            Fields(variable, fields);
            for (int i = 0; i < r.FieldCount && i < fields.Count; i++) Take(fields[i], r.GetValue(i));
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

        // Where a keyword of the statement's own stands, outside its literals and quoted names,
        // at a word's start: -1 for none.
        private static int Keyword(string text, string word, int from)
        {
            char quote = '\0';
            for (int i = 0; i < text.Length; i++) {
                char c = text[i];
                if (quote != '\0') {
                    if (c == quote) quote = '\0';
                    continue;
                }
                if (c == '\'' || c == '"') {
                    quote = c;
                    continue;
                }
                if (i < from || (i > 0 && (char.IsLetterOrDigit(text[i - 1]) || text[i - 1] == '_'))) continue;
                if (string.Compare(text, i, word, 0, word.Length, StringComparison.OrdinalIgnoreCase) != 0) continue;
                int end = i + word.Length;
                if (end == text.Length || !(char.IsLetterOrDigit(text[end]) || text[end] == '_')) return i;
            }
            return -1;
        }

        // The where text is SQL by the statement's design: it is the statement's condition,
        // put before the statement's grouping, locking and order, and joined by AND to a
        // condition the statement has of its own (the view's selection); an order of its own
        // stands for the statement's.
        internal static string WithWhere(string statement, string where)
        {
            where = (where ?? "").Trim();
            statement = statement.Trim();
            if (where.Length == 0) return statement;
            int at = statement.Length;
            foreach (string clause in new string[] { "GROUP BY", "HAVING", "FOR UPDATE", "ORDER BY" }) {
                int i = Keyword(statement, clause, 0);
                if (i >= 0 && i < at) at = i;
            }
            string head = statement.Substring(0, at).TrimEnd();
            string tail = statement.Substring(at);
            int own = Keyword(where, "ORDER BY", 0);
            string ownOrder = own >= 0 ? " " + where.Substring(own) : "";
            string condition = own >= 0 ? where.Substring(0, own).TrimEnd() : where;
            int order = Keyword(tail, "ORDER BY", 0);
            if (own >= 0 && order >= 0) tail = tail.Substring(0, order).TrimEnd();
            if (Keyword(condition, "WHERE", 0) == 0 && Keyword(head, "WHERE", 0) >= 0)
                condition = "AND (" + condition.Substring(5).Trim() + ")";
            return (head + " " + condition + (tail.Length > 0 ? " " + tail : "") + ownOrder).Trim();
        }

        public static void selectWherex(ArrayList sqlString, string whereString, ArrayList keyFields,
                                        ArrayList orderBy, int options, RyFunction fnc, int rowLimit)
        {
            ArrayList text = new ArrayList();
            text.Add(WithWhere(Text(sqlString), whereString));
            Open(text, keyFields, fnc, rowLimit, null, false);
        }

        public static void selectWherex(ArrayList sqlString, string whereString, ArrayList keyFields,
                                        ArrayList orderBy, int options, RyFunction fnc, RyField rowLimit)
        {
            selectWherex(sqlString, whereString, keyFields, orderBy, options, fnc, Limit(rowLimit));
        }

        public static void deleteWherex(ArrayList sqlString, string whereString, ArrayList keyFields, RyFunction fnc)
        {
            ArrayList text = new ArrayList();
            text.Add(WithWhere(Text(sqlString), whereString));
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

        // A direct statement's numbered markers ("{0}", its own braces doubled) made "?" with
        // their values bound: a marker that is a whole literal ('{0}') is the parameter itself,
        // one inside a literal ('A{0}%') joins the literal's parts to it with "||".
        internal static string BindMarkers(string text, object[] values, ArrayList bound)
        {
            System.Text.StringBuilder b = new System.Text.StringBuilder();
            bool quoted = false;
            for (int i = 0; i < text.Length; i++) {
                char c = text[i];
                if ((c == '{' || c == '}') && i + 1 < text.Length && text[i + 1] == c) {
                    b.Append(c);
                    i++;
                    continue;
                }
                if (c == '\'') quoted = !quoted;
                if (c != '{') {
                    b.Append(c);
                    continue;
                }
                int end = text.IndexOf('}', i);
                int n;
                if (end < 0 || !int.TryParse(text.Substring(i + 1, end - i - 1), System.Globalization.NumberStyles.None,
                                             System.Globalization.CultureInfo.InvariantCulture, out n) ||
                    values == null || n >= values.Length)
                    throw RyRunTimeError.Raise("the embedded SQL text's marker at " + (i + 1) + " has no value: " + text);
                bound.Add(values[n] == null ? "" : Convert.ToString(values[n], System.Globalization.CultureInfo.InvariantCulture));
                i = end;
                if (!quoted) {
                    b.Append('?');
                } else if (b.Length > 0 && b[b.Length - 1] == '\'' && i + 1 < text.Length && text[i + 1] == '\'') {
                    b.Length--;
                    b.Append('?');
                    i++;
                    quoted = false;
                } else {
                    b.Append("' || ? || '");
                }
            }
            return b.ToString();
        }

        // The group a row is read into, by the generated constant; a called function's output
        // group by its class name.
        private static RyVariableGroupX Group(RyFunction fnc, int group, string[] names)
        {
            switch (group) {
            case RyFunction.RyVG_Input: return fnc.InVariable;
            case RyFunction.RyVG_Output: return fnc.OutVariable;
            case RyFunction.RyVG_Local: return fnc.DatVariable;
            case RyFunction.RyVG_Calls: return fnc.getRyVariableGroupX(names.Length > 1 ? names[1] : "");
            default: return null;
            }
        }

        // Embedded SQL: the statement runs with its values bound. A result opens the cursor
        // that Fetch Next reads, its first row read into the result variable's fields in their
        // order; a statement without a result answers not found when it touched no row.
        private static void Exec(string text, ArrayList fields, int group, string[] names, RyFunction fnc, int rowLimit)
        {
            Session s = Of(fnc);
            CloseCursor(s);
            RyVariableGroupX into = names != null && names.Length > 0 && names[0].Length > 0 ? Group(fnc, group, names) : null;
            RyVariableX variable = into == null ? null : into.getVariable(names[0]);
            try {
                s.CursorCommand = Command(s, text, fields);
                s.Cursor = s.CursorCommand.ExecuteReader();
                if (s.Cursor.FieldCount == 0) {
                    int n = s.Cursor.RecordsAffected;
                    CloseCursor(s);
                    s.Status = n == 0 ? RyDatabaseMgr.VIO_NOTFOUND : RyDatabaseMgr.VIO_OK;
                    return;
                }
                s.Limit = rowLimit;
                s.Fetched = 0;
                if (!s.Cursor.Read()) {
                    CloseCursor(s);
                    s.Status = RyDatabaseMgr.VIO_NOTFOUND;
                    return;
                }
                s.Fetched++;
                if (variable != null) ReadInOrder(s.Cursor, variable);
                s.Status = RyDatabaseMgr.VIO_OK;
            } catch (OdbcException e) {
                CloseCursor(s);
                s.Status = Failed(e, text);
            }
        }

        // Prepared: the fields bound to the text's "?" markers.
        public static void execSQLx(ArrayList sqlString, ArrayList sqlFields, int group, string[] names,
                                    RyFunction fnc, int rowLimit)
        {
            Exec(Text(sqlString), sqlFields, group, names, fnc, rowLimit);
        }

        public static void execSQLx(ArrayList sqlString, ArrayList sqlFields, int group, string[] names,
                                    RyFunction fnc, RyField rowLimit)
        {
            Exec(Text(sqlString), sqlFields, group, names, fnc, Limit(rowLimit));
        }

        // Direct: the values of the numbered markers, bound too.
        public static void execSQLx(ArrayList sqlString, object[] msgParms, int group, string[] names,
                                    RyFunction fnc, int rowLimit)
        {
            ArrayList bound = new ArrayList();
            string text = BindMarkers(Text(sqlString), msgParms, bound);
            Exec(text, bound, group, names, fnc, rowLimit);
        }

        public static void execSQLx(ArrayList sqlString, object[] msgParms, int group, string[] names,
                                    RyFunction fnc, RyField rowLimit)
        {
            execSQLx(sqlString, msgParms, group, names, fnc, Limit(rowLimit));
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
