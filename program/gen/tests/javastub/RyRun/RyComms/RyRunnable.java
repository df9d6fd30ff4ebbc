// The stub run time of generated Java: the forms the generated code names, and nothing that runs.
package RyRun.RyComms;

// A called function ready to run.
public interface RyRunnable
{
    void RyRun();
    void RyPostRun();
}
