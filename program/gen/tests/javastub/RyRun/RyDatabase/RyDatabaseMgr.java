// The stub run time of generated Java: the forms the generated code names, and nothing that runs.
package RyRun.RyDatabase;

// The constants of the database manager's calls.
public final class RyDatabaseMgr
{
    public static final int m_minusone = -1;

    private RyDatabaseMgr() { }
}
