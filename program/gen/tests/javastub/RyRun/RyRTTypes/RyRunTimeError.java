// The run time of generated Java: a run-time error, whose message is in the run's log before
// it is thrown.
package RyRun.RyRTTypes;

public class RyRunTimeError extends RuntimeException
{
    private static final long serialVersionUID = 1L;

    public RyRunTimeError(String message)
    {
        super(message);
    }

    public static RyRunTimeError raise(String message)
    {
        RyApplication.current().logError("E-RT: " + message);
        return new RyRunTimeError(message);
    }
}
