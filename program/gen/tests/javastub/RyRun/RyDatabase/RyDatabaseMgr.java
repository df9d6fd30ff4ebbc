// The run time of generated Java: the constants of the database manager's calls.
package RyRun.RyDatabase;

public final class RyDatabaseMgr
{
    // No row limit.
    public static final int m_minusone = -1;

    // The view status codes.
    public static final int VIO_OK = 0;
    public static final int VIO_NOTFOUND = 1;
    public static final int VIO_ERROR = 2;
    public static final int VIO_DUPKEY = 3;

    private RyDatabaseMgr() { }
}
