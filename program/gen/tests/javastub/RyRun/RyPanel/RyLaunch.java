// The run time of generated Java: the launcher of a generated function, started as
// "java -classpath ... RyRun.RyPanel.RyLaunch <package>.<class> Path=<folder> <inputs>". A
// function without a window takes its input values as "<variable><<field>>=<value>", runs,
// and writes each field of its output and dual parameters as one such line on standard output
// and in the run's log.
package RyRun.RyPanel;

import RyRun.RyComms.RyCallMgr;
import RyRun.RyComms.RyParmCopy;
import RyRun.RyFunction.RyFunction;
import RyRun.RyRTTypes.RyApplication;
import RyRun.RyRTTypes.RyField;
import RyRun.RyRTTypes.RyRunTimeError;
import RyRun.RyRTTypes.RyVariableGroup;
import RyRun.RyRTTypes.RyVariableX;
import java.io.File;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

public class RyLaunch
{
    // The exit codes: done, arguments refused, a run-time error, a function with a window.
    public static final int DONE = 0;
    public static final int REFUSED = 2;
    public static final int FAILED = 3;
    public static final int WINDOWED = 4;

    private static final PrintStream OUT = new PrintStream(System.out, true, StandardCharsets.UTF_8);

    public static void main(String[] args)
    {
        System.exit(run(args));
    }

    private static int refuse(String text)
    {
        RyApplication.current().log('E', "E-RT: " + text);
        System.err.println(text);
        return REFUSED;
    }

    // "<variable><<field>>=<value>" into the input group; the reason when it is refused.
    private static String input(RyVariableGroup group, String arg)
    {
        int lt = arg.indexOf('<'), gt = arg.indexOf('>'), eq = arg.indexOf('=');
        if (lt <= 0 || gt < lt || eq != gt + 1) return "the argument '" + arg + "' is no <variable><<field>>=<value>";
        String name = arg.substring(0, lt), field = arg.substring(lt + 1, gt);
        return RyParmCopy.put(group, name, field, arg.substring(eq + 1), name + "<" + field + ">");
    }

    private static void show(RyVariableGroup group, boolean dualOnly)
    {
        for (String name : group.getVariableNames()) {
            if (!group.hasVariable(name)) continue;
            RyVariableX v = group.getVariable(name);
            for (String member : v.getMemberNames()) {
                Object o = v.member(member);
                if (!(o instanceof RyField) || (dualOnly && ((RyField)o).getUsage() != RyField.DUAL)) continue;
                String line = name + "<" + member + ">=" + RyParmCopy.text((RyField)o);
                OUT.println(line);
                RyApplication.current().log('I', line);
            }
        }
    }

    public static int run(String[] args)
    {
        String function = null;
        File folder = new File(".");
        List<String> inputs = new ArrayList<>();
        for (String arg : args) {
            if (arg.startsWith("Path=")) folder = new File(arg.substring(5));
            else if (function == null) function = arg;
            else inputs.add(arg);
        }
        RyApplication.start(folder);
        if (function == null) return refuse("no <package>.<class> given");
        String className = function + "_RyFnc";
        if (RyCallMgr.findFunction(className) == null) return refuse("no function '" + function + "' in the run");
        if (RyCallMgr.hasPanel(className)) {
            RyApplication.current().noWindow(function);
            System.err.println("no window run time here");
            return WINDOWED;
        }
        try {
            RyFunction f = new RyCallMgr().newFunction(className);
            for (String arg : inputs) {
                String why = input(f.getInVariable(), arg);
                if (why != null) return refuse(why);
            }
            f.RyRun();
            show(f.getOutVariable(), false);
            show(f.getInVariable(), true);
        } catch (RyRunTimeError e) {
            System.err.println(e.getMessage());
            return FAILED;
        } catch (RuntimeException e) {
            RyApplication.current().logError("E-RT: " + e);
            System.err.println(e);
            return FAILED;
        }
        return RyApplication.current().getErrorCount() > 0 ? FAILED : DONE;
    }
}
