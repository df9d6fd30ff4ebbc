// The run time of generated Java: the call manager, which finds a called function's class on
// the class path and runs it on the caller's parameter groups.
package RyRun.RyComms;

import RyRun.RyFunction.RyFunction;
import RyRun.RyRTTypes.RyApplication;
import RyRun.RyRTTypes.RyRunTimeError;
import RyRun.RyRTTypes.RyVariableGroupX;

public class RyCallMgr
{
    // A function class of the run by its qualified name, or null.
    public static Class<? extends RyFunction> findFunction(String className)
    {
        try {
            return Class.forName(className).asSubclass(RyFunction.class);
        } catch (ClassNotFoundException | ClassCastException e) {
            return null;
        }
    }

    // Whether the function of the class has a panel class, inside it or beside it.
    public static boolean hasPanel(String className)
    {
        Class<? extends RyFunction> type = findFunction(className);
        if (type != null)
            for (Class<?> c : type.getDeclaredClasses())
                if (c.getSimpleName().endsWith("_RyPnl")) return true;
        try {
            Class.forName(className.replaceAll("_RyFnc$", "_RyPnl"));
            return true;
        } catch (ClassNotFoundException e) {
            return false;
        }
    }

    public RyFunction newFunction(String className)
    {
        Class<? extends RyFunction> type = findFunction(className);
        if (type == null) return null;
        try {
            return type.getConstructor(RyCallMgr.class).newInstance(this);
        } catch (ReflectiveOperationException e) {
            Throwable t = e.getCause() == null ? e : e.getCause();
            if (t instanceof RyRunTimeError) throw (RyRunTimeError)t;
            throw RyRunTimeError.raise("the function '" + className + "' cannot be made: " + t);
        }
    }

    // The called function by its class name, type, language and location; one that is not a
    // Java function of the run, or that has a window, is a run-time error.
    public RyRunnable getRyRunnable(RyFunction fnc, RyVariableGroupX in, RyVariableGroupX out, String className,
        String type, String language, String location)
    {
        RyFunction called = newFunction(className);
        if (called == null)
            throw RyRunTimeError.raise("the function '" + className + "' (" + language + ") is not in the run");
        if (hasPanel(className)) {
            RyApplication.current().noWindow(className);
            throw RyRunTimeError.raise("the function '" + className + "' has a window: no window run time here");
        }
        called.bindParameters(in, out);
        return called;
    }
}
