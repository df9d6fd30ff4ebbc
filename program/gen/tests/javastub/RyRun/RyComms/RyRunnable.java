// The run time of generated Java: a called function ready to run.
package RyRun.RyComms;

public interface RyRunnable
{
    void RyRun();
    void RyPostRun();
}
