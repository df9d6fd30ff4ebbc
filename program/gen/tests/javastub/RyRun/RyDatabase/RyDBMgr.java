// The stub run time of generated Java: the forms the generated code names, and nothing that runs.
package RyRun.RyDatabase;

import RyRun.RyFunction.RyFunction;
import RyRun.RyRTTypes.RyCharFld;
import RyRun.RyRTTypes.RyField;
import RyRun.RyRTTypes.RyVariableGroupX;
import RyRun.RyRTTypes.RyVariableX;
import java.util.Vector;

// The database manager: commit control, stored procedures, the view accesses and embedded SQL.
public class RyDBMgr
{
    public void commitx(RyFunction fnc) { }
    public void rollbackx(RyFunction fnc) { }
    public void positionx(String sql, Vector<RyField> keys, RyVariableX view, int keyCount, RyFunction fnc) { }
    public void positionx(String sql, Vector<RyField> keys, RyVariableX view, int keyCount, RyFunction fnc,
        RyField limit) { }
    public void fetchx(String sql, Vector<RyField> keys, RyVariableX view, int keyCount, RyFunction fnc) { }
    public void fetchx(String sql, Vector<RyField> keys, RyVariableX view, int keyCount, RyFunction fnc,
        RyField limit) { }
    public void fetchNextx(RyVariableX view, RyFunction fnc) { }
    public void fetchNextx(RyVariableX view, RyFunction fnc, Vector<RyField> keys) { }
    public void insertx(String sql, Vector<RyField> keys, RyFunction fnc) { }
    public void updatex(String sql, Vector<RyField> keys, RyFunction fnc) { }
    public void deletex(String sql, Vector<RyField> keys, RyFunction fnc) { }
    public void closeViewIOx(RyFunction fnc) { }
    public void selectWherex(String sql, String where, Vector<RyField> keys, Object order, int flags,
        RyFunction fnc) { }
    public void selectWherex(String sql, String where, Vector<RyField> keys, Object order, int flags,
        RyFunction fnc, RyField limit) { }
    public void deleteWherex(String sql, String where, Vector<RyField> keys, RyFunction fnc) { }
    public void setViewIOStatusx(RyCharFld status, RyFunction fnc) { }
    // The parameters: the bound fields of a prepared statement, or the values of a direct one.
    public void execSQLx(String sql, Vector<?> fields, int group, String[] names, RyFunction fnc, int limit) { }
    public void execSQLx(String sql, Vector<?> fields, int group, String[] names, RyFunction fnc, RyField limit) { }
    public void execSQLx(String sql, Object[] values, int group, String[] names, RyFunction fnc, int limit) { }
    public void execSQLx(String sql, Object[] values, int group, String[] names, RyFunction fnc, RyField limit) { }
    public void startCommitControlx(RyFunction fnc) { }
    public void callStoredProcedurex(RyFunction fnc, RyVariableGroupX in, RyVariableGroupX out, String name) { }
    public void callStoredProcedurex(RyFunction fnc, RyVariableGroupX in, RyVariableGroupX out, String name,
        String connection) { }
}
