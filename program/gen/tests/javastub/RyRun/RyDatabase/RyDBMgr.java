// The run time of generated Java: the database manager of a function with a view. View access
// runs through JDBC on the data source the runtime settings name ("ConnectionString.<connection>",
// else "ConnectionString": a JDBC URL whose driver is on the class path, or an ODBC connection
// string of the same database), the SQL texts with their key fields bound to the markers, the
// view status set to the VIO codes; commit control and rollback; embedded SQL with its values
// bound. Stored procedures do not run here and are run-time errors.
package RyRun.RyDatabase;

import RyRun.RyFunction.RyFunction;
import RyRun.RyRTTypes.RyApplication;
import RyRun.RyRTTypes.RyCharFld;
import RyRun.RyRTTypes.RyField;
import RyRun.RyRTTypes.RyRunTimeError;
import RyRun.RyRTTypes.RyStructuredFldX;
import RyRun.RyRTTypes.RyVariableGroup;
import RyRun.RyRTTypes.RyVariableGroupX;
import RyRun.RyRTTypes.RyVariableX;
import java.math.BigDecimal;
import java.sql.Connection;
import java.sql.DriverManager;
import java.sql.PreparedStatement;
import java.sql.ResultSet;
import java.sql.ResultSetMetaData;
import java.sql.SQLException;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.Vector;

public class RyDBMgr
{
    private Connection connection;
    private boolean commitControl;
    private PreparedStatement cursorStatement;
    private ResultSet cursor;
    private int limit;
    private int fetched;
    private int status = RyDatabaseMgr.VIO_NOTFOUND;

    private Connection connection(RyFunction fnc)
    {
        if (connection != null) return connection;
        String name = fnc.getDBConnectionName() == null ? "" : fnc.getDBConnectionName();
        RyApplication app = RyApplication.current();
        String url = app.setting("ConnectionString." + name, app.setting("ConnectionString", ""));
        if (url.isEmpty()) throw RyRunTimeError.raise("no data source is set for the connection '" + name + "'");
        url = RyOdbcSource.jdbcUrl(url);
        try {
            connection = DriverManager.getConnection(url);
            connection.setAutoCommit(!commitControl);
        } catch (SQLException e) {
            connection = null;
            throw RyRunTimeError.raise("the data source of the connection '" + name + "' cannot be opened: " + e.getMessage());
        }
        return connection;
    }

    // A value that is no field (a direct statement's) is bound as it is.
    private PreparedStatement statement(RyFunction fnc, String sql, Vector<?> keys) throws SQLException
    {
        PreparedStatement p = connection(fnc).prepareStatement(sql.trim());
        if (keys != null)
            for (int i = 0; i < keys.size(); i++) {
                Object o = keys.get(i);
                p.setObject(i + 1, o instanceof RyField ? ((RyField)o).boundValue() : o);
            }
        return p;
    }

    private void closeCursor()
    {
        try {
            if (cursor != null) cursor.close();
            if (cursorStatement != null) cursorStatement.close();
        } catch (SQLException e) {
            RyApplication.current().log('W', "W-RT: the cursor cannot be closed: " + e.getMessage());
        }
        cursor = null;
        cursorStatement = null;
    }

    // A failed statement answers its status; the error is in the log.
    private static int failed(SQLException e, String sql)
    {
        String state = e.getSQLState() == null ? "" : e.getSQLState();
        String m = String.valueOf(e.getMessage());
        if (state.startsWith("23") || m.toUpperCase().contains("UNIQUE") || m.toLowerCase().contains("duplicate")) {
            RyApplication.current().log('W', "W-RT: duplicate key: " + sql.trim());
            return RyDatabaseMgr.VIO_DUPKEY;
        }
        RyApplication.current().logError("E-RT: the statement failed: " + m + " (" + sql.trim() + ")");
        return RyDatabaseMgr.VIO_ERROR;
    }

    // The row of the cursor into the view's fields of the same columns.
    private static void read(ResultSet r, RyVariableX view) throws SQLException
    {
        ResultSetMetaData meta = r.getMetaData();
        Map<String, Integer> columns = new HashMap<>();
        for (int i = 1; i <= meta.getColumnCount(); i++) columns.put(meta.getColumnLabel(i).toUpperCase(), i);
        for (String name : view.getMemberNames()) {
            Object o = view.member(name);
            if (!(o instanceof RyField)) continue;
            RyField f = (RyField)o;
            Integer i = columns.get(f.columnName().toUpperCase());
            if (i == null) continue;
            take(f, r.getObject(i));
        }
    }

    private static void take(RyField f, Object v)
    {
        if (v == null) f.setEmpty();
        else if (v instanceof BigDecimal) f.fromString(((BigDecimal)v).toPlainString());
        else f.fromString(v.toString());
    }

    // The fields of a variable in their order, those of its structures in theirs.
    private static void fields(RyVariableX variable, List<RyField> fields)
    {
        for (String name : variable.getMemberNames()) {
            Object o = variable.member(name);
            if (o instanceof RyField) fields.add((RyField)o);
            else if (o instanceof RyStructuredFldX) fields((RyStructuredFldX)o, fields);
        }
    }

    // The row of the cursor into the variable's fields by position: embedded SQL names no
    // columns the fields know.
    private static void readInOrder(ResultSet r, RyVariableX variable) throws SQLException
    {
        List<RyField> list = new ArrayList<>();
        fields(variable, list);
        int n = r.getMetaData().getColumnCount();
        for (int i = 0; i < n && i < list.size(); i++) take(list.get(i), r.getObject(i + 1));
    }

    private boolean next(RyVariableX view)
    {
        try {
            if (cursor == null || (limit > 0 && fetched >= limit) || !cursor.next()) {
                closeCursor();
                return false;
            }
            fetched++;
            if (view != null) read(cursor, view);
            return true;
        } catch (SQLException e) {
            closeCursor();
            failed(e, "fetch");
            return false;
        }
    }

    private void open(String sql, Vector<RyField> keys, RyFunction fnc, int rowLimit, RyVariableX view, boolean fetch)
    {
        closeCursor();
        try {
            cursorStatement = statement(fnc, sql, keys);
            cursor = cursorStatement.executeQuery();
            limit = rowLimit;
            fetched = 0;
            status = fetch ? (next(view) ? RyDatabaseMgr.VIO_OK : RyDatabaseMgr.VIO_NOTFOUND) : RyDatabaseMgr.VIO_OK;
        } catch (SQLException e) {
            closeCursor();
            status = failed(e, sql);
        }
    }

    private void execute(String sql, Vector<RyField> keys, RyFunction fnc, boolean rowsNeeded)
    {
        try (PreparedStatement p = statement(fnc, sql, keys)) {
            int n = p.executeUpdate();
            status = rowsNeeded && n == 0 ? RyDatabaseMgr.VIO_NOTFOUND : RyDatabaseMgr.VIO_OK;
        } catch (SQLException e) {
            status = failed(e, sql);
        }
    }

    private static int limitOf(RyField limit)
    {
        return limit == null ? -1 : limit.intValue();
    }

    public void commitx(RyFunction fnc)
    {
        try {
            if (commitControl) connection(fnc).commit();
        } catch (SQLException e) {
            status = failed(e, "commit");
        }
    }

    public void rollbackx(RyFunction fnc)
    {
        try {
            closeCursor();
            if (commitControl) connection(fnc).rollback();
        } catch (SQLException e) {
            status = failed(e, "rollback");
        }
    }

    // Under commit control the statements wait for a commit; without it each stands alone.
    public void startCommitControlx(RyFunction fnc)
    {
        commitControl = true;
        try {
            if (connection != null) connection.setAutoCommit(false);
        } catch (SQLException e) {
            status = failed(e, "commit control");
        }
    }

    public void positionx(String sql, Vector<RyField> keys, RyVariableX view, int keyCount, RyFunction fnc) { open(sql, keys, fnc, -1, view, false); }
    public void positionx(String sql, Vector<RyField> keys, RyVariableX view, int keyCount, RyFunction fnc,
        RyField limit) { open(sql, keys, fnc, limitOf(limit), view, false); }
    public void fetchx(String sql, Vector<RyField> keys, RyVariableX view, int keyCount, RyFunction fnc) { open(sql, keys, fnc, -1, view, true); }
    public void fetchx(String sql, Vector<RyField> keys, RyVariableX view, int keyCount, RyFunction fnc,
        RyField limit) { open(sql, keys, fnc, limitOf(limit), view, true); }
    public void fetchNextx(RyVariableX view, RyFunction fnc) { status = next(view) ? RyDatabaseMgr.VIO_OK : RyDatabaseMgr.VIO_NOTFOUND; }
    public void fetchNextx(RyVariableX view, RyFunction fnc, Vector<RyField> keys) { fetchNextx(view, fnc); }
    public void insertx(String sql, Vector<RyField> keys, RyFunction fnc) { execute(sql, keys, fnc, false); }
    public void updatex(String sql, Vector<RyField> keys, RyFunction fnc) { execute(sql, keys, fnc, true); }
    public void deletex(String sql, Vector<RyField> keys, RyFunction fnc) { execute(sql, keys, fnc, true); }
    public void closeViewIOx(RyFunction fnc) { closeCursor(); }

    // Where a keyword of the statement's own stands, outside its literals and quoted names, at
    // a word's start: -1 for none.
    private static int keyword(String text, String word)
    {
        char quote = 0;
        for (int i = 0; i < text.length(); i++) {
            char c = text.charAt(i);
            if (quote != 0) {
                if (c == quote) quote = 0;
                continue;
            }
            if (c == '\'' || c == '"') {
                quote = c;
                continue;
            }
            if (i > 0 && (Character.isLetterOrDigit(text.charAt(i - 1)) || text.charAt(i - 1) == '_')) continue;
            if (!text.regionMatches(true, i, word, 0, word.length())) continue;
            int end = i + word.length();
            if (end == text.length() || !(Character.isLetterOrDigit(text.charAt(end)) || text.charAt(end) == '_')) return i;
        }
        return -1;
    }

    // The where text is SQL by the statement's design: it is the statement's condition, put
    // before the statement's grouping, locking and order, and joined by AND to a condition the
    // statement has of its own (the view's selection); an order of its own stands for the
    // statement's.
    static String withWhere(String statement, String where)
    {
        where = where == null ? "" : where.trim();
        statement = statement.trim();
        if (where.isEmpty()) return statement;
        int at = statement.length();
        for (String clause : new String[] {"GROUP BY", "HAVING", "FOR UPDATE", "ORDER BY"}) {
            int i = keyword(statement, clause);
            if (i >= 0 && i < at) at = i;
        }
        String head = statement.substring(0, at).trim();
        String tail = statement.substring(at);
        int own = keyword(where, "ORDER BY");
        String ownOrder = own >= 0 ? " " + where.substring(own) : "";
        String condition = own >= 0 ? where.substring(0, own).trim() : where;
        int order = keyword(tail, "ORDER BY");
        if (own >= 0 && order >= 0) tail = tail.substring(0, order).trim();
        if (keyword(condition, "WHERE") == 0 && keyword(head, "WHERE") >= 0)
            condition = "AND (" + condition.substring(5).trim() + ")";
        return (head + " " + condition + (tail.isEmpty() ? "" : " " + tail) + ownOrder).trim();
    }

    public void selectWherex(String sql, String where, Vector<RyField> keys, Object order, int flags,
        RyFunction fnc) { open(withWhere(sql, where), keys, fnc, -1, null, false); }
    public void selectWherex(String sql, String where, Vector<RyField> keys, Object order, int flags,
        RyFunction fnc, RyField limit) { open(withWhere(sql, where), keys, fnc, limitOf(limit), null, false); }
    public void deleteWherex(String sql, String where, Vector<RyField> keys, RyFunction fnc) { execute(withWhere(sql, where), keys, fnc, true); }

    public void setViewIOStatusx(RyCharFld status, RyFunction fnc)
    {
        if (status != null) status.fromString(Integer.toString(this.status));
    }

    private static RyRunTimeError notHere(String what)
    {
        return RyRunTimeError.raise(what + " does not run here");
    }

    // A direct statement's pattern (java.text.MessageFormat: its apostrophes doubled, its
    // braces quoted) with its numbered markers made "?" and their values bound: a marker that
    // is a whole literal ('{0}') is the parameter itself, one inside a literal ('A{0}%') joins
    // the literal's parts to it with "||".
    static String bindMarkers(String pattern, Object[] values, Vector<Object> bound)
    {
        StringBuilder b = new StringBuilder();
        boolean quoted = false;
        for (int i = 0; i < pattern.length(); i++) {
            char c = pattern.charAt(i);
            if (c == '\'' && i + 1 < pattern.length() && pattern.charAt(i + 1) == '\'') {
                // The text's own apostrophe, which opens or closes its literal.
                b.append('\'');
                quoted = !quoted;
                i++;
                continue;
            }
            if (c == '\'') {
                // The pattern's quoting: what it holds stands as it is.
                int end = pattern.indexOf('\'', i + 1);
                if (end < 0) end = pattern.length();
                b.append(pattern, i + 1, end);
                i = end;
                continue;
            }
            if (c != '{') {
                b.append(c);
                continue;
            }
            int end = pattern.indexOf('}', i);
            int n = -1;
            try {
                if (end > i + 1) n = Integer.parseUnsignedInt(pattern.substring(i + 1, end));
            } catch (NumberFormatException e) {
                n = -1;
            }
            if (n < 0 || values == null || n >= values.length)
                throw RyRunTimeError.raise("the embedded SQL text's marker at " + (i + 1) + " has no value: " + pattern);
            bound.add(values[n] == null ? "" : values[n].toString());
            i = end;
            if (!quoted) {
                b.append('?');
            } else if (b.length() > 0 && b.charAt(b.length() - 1) == '\'' && pattern.startsWith("''", i + 1)) {
                b.setLength(b.length() - 1);
                b.append('?');
                i += 2;
                quoted = false;
            } else {
                b.append("' || ? || '");
            }
        }
        return b.toString();
    }

    // The group a row is read into, by the generated constant; a called function's output group
    // by its class name.
    private static RyVariableGroup group(RyFunction fnc, int group, String[] names)
    {
        switch (group) {
        case RyFunction.RyVG_Input: return fnc.getInVariable();
        case RyFunction.RyVG_Output: return fnc.getOutVariable();
        case RyFunction.RyVG_Local: return fnc.getDatVariable();
        case RyFunction.RyVG_Calls: return fnc.getRyVariableGroupX(names.length > 1 ? names[1] : "");
        default: return null;
        }
    }

    // Embedded SQL: the statement runs with its values bound. A result opens the cursor that
    // Fetch Next reads, its first row read into the result variable's fields in their order; a
    // statement without a result answers not found when it touched no row.
    private void exec(String sql, Vector<?> values, int groupId, String[] names, RyFunction fnc, int rowLimit)
    {
        closeCursor();
        RyVariableGroup into = names != null && names.length > 0 && !names[0].isEmpty() ? group(fnc, groupId, names) : null;
        RyVariableX variable = into == null ? null : into.getVariable(names[0]);
        try {
            cursorStatement = statement(fnc, sql, values);
            if (!cursorStatement.execute()) {
                int n = cursorStatement.getUpdateCount();
                closeCursor();
                status = n == 0 ? RyDatabaseMgr.VIO_NOTFOUND : RyDatabaseMgr.VIO_OK;
                return;
            }
            cursor = cursorStatement.getResultSet();
            limit = rowLimit;
            fetched = 0;
            if (!cursor.next()) {
                closeCursor();
                status = RyDatabaseMgr.VIO_NOTFOUND;
                return;
            }
            fetched++;
            if (variable != null) readInOrder(cursor, variable);
            status = RyDatabaseMgr.VIO_OK;
        } catch (SQLException e) {
            closeCursor();
            status = failed(e, sql);
        }
    }

    private void direct(String pattern, Object[] values, int group, String[] names, RyFunction fnc, int limit)
    {
        Vector<Object> bound = new Vector<>();
        String sql = bindMarkers(pattern, values, bound);
        exec(sql, bound, group, names, fnc, limit);
    }

    // Prepared: the fields bound to the text's "?" markers; direct: the values of the numbered
    // markers, bound too.
    public void execSQLx(String sql, Vector<?> fields, int group, String[] names, RyFunction fnc, int limit) { exec(sql, fields, group, names, fnc, limit); }
    public void execSQLx(String sql, Vector<?> fields, int group, String[] names, RyFunction fnc, RyField limit) { exec(sql, fields, group, names, fnc, limitOf(limit)); }
    public void execSQLx(String sql, Object[] values, int group, String[] names, RyFunction fnc, int limit) { direct(sql, values, group, names, fnc, limit); }
    public void execSQLx(String sql, Object[] values, int group, String[] names, RyFunction fnc, RyField limit) { direct(sql, values, group, names, fnc, limitOf(limit)); }
    public void callStoredProcedurex(RyFunction fnc, RyVariableGroupX in, RyVariableGroupX out, String name) { throw notHere("a stored procedure"); }
    public void callStoredProcedurex(RyFunction fnc, RyVariableGroupX in, RyVariableGroupX out, String name,
        String connection) { throw notHere("a stored procedure"); }
}
