// The run time of generated Java: the database manager of a function with a view. View access
// runs through JDBC on the data source the runtime settings name ("ConnectionString.<connection>",
// else "ConnectionString", a JDBC URL whose driver is on the class path), the SQL texts with
// their key fields bound to the markers, the view status set to the VIO codes; commit control
// and rollback. Embedded SQL and stored procedures do not run here and are run-time errors.
package RyRun.RyDatabase;

import RyRun.RyFunction.RyFunction;
import RyRun.RyRTTypes.RyApplication;
import RyRun.RyRTTypes.RyCharFld;
import RyRun.RyRTTypes.RyField;
import RyRun.RyRTTypes.RyRunTimeError;
import RyRun.RyRTTypes.RyVariableGroupX;
import RyRun.RyRTTypes.RyVariableX;
import java.math.BigDecimal;
import java.sql.Connection;
import java.sql.DriverManager;
import java.sql.PreparedStatement;
import java.sql.ResultSet;
import java.sql.ResultSetMetaData;
import java.sql.SQLException;
import java.util.HashMap;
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
        try {
            connection = DriverManager.getConnection(url);
            connection.setAutoCommit(!commitControl);
        } catch (SQLException e) {
            connection = null;
            throw RyRunTimeError.raise("the data source of the connection '" + name + "' cannot be opened: " + e.getMessage());
        }
        return connection;
    }

    private PreparedStatement statement(RyFunction fnc, String sql, Vector<RyField> keys) throws SQLException
    {
        PreparedStatement p = connection(fnc).prepareStatement(sql.trim());
        if (keys != null)
            for (int i = 0; i < keys.size(); i++) p.setObject(i + 1, keys.get(i) == null ? null : keys.get(i).boundValue());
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
            Object v = r.getObject(i);
            if (v == null) f.setEmpty();
            else if (v instanceof BigDecimal) f.fromString(((BigDecimal)v).toPlainString());
            else f.fromString(v.toString());
        }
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

    // The where text is SQL by the statement's design: it follows the statement's text.
    public void selectWherex(String sql, String where, Vector<RyField> keys, Object order, int flags,
        RyFunction fnc) { open(sql + " " + where, keys, fnc, -1, null, false); }
    public void selectWherex(String sql, String where, Vector<RyField> keys, Object order, int flags,
        RyFunction fnc, RyField limit) { open(sql + " " + where, keys, fnc, limitOf(limit), null, false); }
    public void deleteWherex(String sql, String where, Vector<RyField> keys, RyFunction fnc) { execute(sql + " " + where, keys, fnc, true); }

    public void setViewIOStatusx(RyCharFld status, RyFunction fnc)
    {
        if (status != null) status.fromString(Integer.toString(this.status));
    }

    private static RyRunTimeError notHere(String what)
    {
        return RyRunTimeError.raise(what + " does not run here");
    }

    // The parameters: the bound fields of a prepared statement, or the values of a direct one.
    public void execSQLx(String sql, Vector<?> fields, int group, String[] names, RyFunction fnc, int limit) { throw notHere("embedded SQL"); }
    public void execSQLx(String sql, Vector<?> fields, int group, String[] names, RyFunction fnc, RyField limit) { throw notHere("embedded SQL"); }
    public void execSQLx(String sql, Object[] values, int group, String[] names, RyFunction fnc, int limit) { throw notHere("embedded SQL"); }
    public void execSQLx(String sql, Object[] values, int group, String[] names, RyFunction fnc, RyField limit) { throw notHere("embedded SQL"); }
    public void callStoredProcedurex(RyFunction fnc, RyVariableGroupX in, RyVariableGroupX out, String name) { throw notHere("a stored procedure"); }
    public void callStoredProcedurex(RyFunction fnc, RyVariableGroupX in, RyVariableGroupX out, String name,
        String connection) { throw notHere("a stored procedure"); }
}
