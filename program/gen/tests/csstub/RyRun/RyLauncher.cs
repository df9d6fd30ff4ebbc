// The launcher's run of one function without a window: its input values from the command
// line, the run, and each field of its output and dual parameters as one line on standard
// output and in the run's log.
using System;
using System.Collections.Generic;
using RyRun.RyComms;
using RyRun.RyRTTypes;

namespace RyRun.RyMain
{
    public static class RyLauncher
    {
        // The exit codes: done, arguments refused, a run-time error, a function with a window.
        public const int Done = 0;
        public const int Refused = 2;
        public const int Failed = 3;
        public const int Windowed = 4;

        private static int Refuse(string text)
        {
            RyApplication.Current.Log('E', "E-RT: " + text);
            Console.Error.WriteLine(text);
            return Refused;
        }

        // "<variable><<field>>=<value>" into the input group; the reason when it is refused.
        private static string Input(RyVariableGroupX group, string arg)
        {
            int lt = arg.IndexOf('<'), gt = arg.IndexOf('>'), eq = arg.IndexOf('=');
            if (lt <= 0 || gt < lt || eq != gt + 1) return "the argument '" + arg + "' is no <variable><<field>>=<value>";
            string name = arg.Substring(0, lt), field = arg.Substring(lt + 1, gt - lt - 1), value = arg.Substring(eq + 1);
            if (!group.hasVariable(name)) return "the function has no input variable '" + name + "'";
            RyVariableX v = group.getVariable(name);
            RyField f = v.MemberNames.Contains(field) ? v.Member(field) as RyField : null;
            if (f == null) return "the input variable '" + name + "' has no field '" + field + "'";
            string why = f.Refusal(value);
            if (why != null) return "the value of " + name + "<" + field + ">: " + why;
            f.fromString(value);
            return null;
        }

        private static void Show(string variable, RyVariableX v, bool dualOnly)
        {
            foreach (string name in v.MemberNames) {
                RyField f = v.Member(name) as RyField;
                if (f == null || (dualOnly && f.Usage != RyField.DUAL)) continue;
                string line = variable + "<" + name + ">=" + f.ToString().TrimEnd(' ');
                Console.Out.WriteLine(line);
                RyApplication.Current.Log('I', line);
            }
        }

        private static void Show(RyVariableGroupX group, bool dualOnly)
        {
            foreach (string name in group.VariableNames)
                if (group.hasVariable(name)) Show(name, group.getVariable(name), dualOnly);
        }

        // args: "/function:<package>.<implementation name>" and the input values.
        // A function with a panel goes to the window host, whose answer is the run's.
        public static int Run(string[] args, Func<string, int> windowHost)
        {
            string function = null;
            List<string> inputs = new List<string>();
            foreach (string arg in args) {
                if (arg.StartsWith("/function:", StringComparison.OrdinalIgnoreCase)) function = arg.Substring(10);
                else inputs.Add(arg);
            }
            if (string.IsNullOrEmpty(function)) return Refuse("no /function:<package>.<implementation name> given");
            Type type = RyCallMgr.FindType(function + "_RyFnc");
            if (type == null || !typeof(RyFunction).IsAssignableFrom(type)) return Refuse("no function '" + function + "' in the run");
            RyFunction f;
            try {
                f = (RyFunction)Activator.CreateInstance(type, new object[] { new RyCallMgr() });
                if (f.HasPanel) return windowHost(function);
                foreach (string arg in inputs) {
                    string why = Input(f.InVariable, arg);
                    if (why != null) return Refuse(why);
                }
                f.RyRun();
                Show(f.OutVariable, false);
                Show(f.InVariable, true);
            } catch (System.Reflection.TargetInvocationException e) {
                return Fail(e.InnerException ?? e);
            } catch (Exception e) {
                return Fail(e);
            }
            return RyApplication.Current.ErrorCount > 0 ? Failed : Done;
        }

        private static int Fail(Exception e)
        {
            if (!(e is RyRunTimeError)) RyApplication.Current.LogError("E-RT: " + e.Message);
            Console.Error.WriteLine(e.Message);
            return Failed;
        }
    }
}
