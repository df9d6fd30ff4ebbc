// The run time of generated Java: the calls of the application interface a generated function
// makes.
package RyRun.RyFunction;

import RyRun.RyRTTypes.RyApplication;
import RyRun.RyRTTypes.RyField;

public final class RyAppAPI
{
    private RyAppAPI() { }

    // Notifying a parent window: there is none without a window run time.
    public static void Notify(RyField field)
    {
        RyApplication.current().noWindow("notify parent");
    }
}
