// The call manager through which a generated function runs another: the called function's
// class is found among the assemblies of the run and runs on the caller's parameter groups.
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using RyRun.RyMain;
using RyRun.RyRTTypes;

namespace RyRun.RyComms
{
    public class RyCallMgr
    {
        private static readonly Dictionary<string, Type> types = new Dictionary<string, Type>();
        private static bool loaded;

        // A class of the run by its qualified name: first among the loaded assemblies, then
        // among the libraries beside the launcher and in the current folder.
        public static Type FindType(string name)
        {
            Type t;
            if (types.TryGetValue(name, out t)) return t;
            t = Search(name);
            if (t == null && !loaded) {
                loaded = true;
                foreach (string folder in new[] { AppDomain.CurrentDomain.BaseDirectory, Directory.GetCurrentDirectory() })
                    foreach (string file in Directory.GetFiles(folder, "*.dll"))
                        try {
                            Assembly.LoadFrom(file);
                        } catch (BadImageFormatException) {
                        }
                t = Search(name);
            }
            if (t != null) types[name] = t;
            return t;
        }

        // The class by its name; a panel function's class stands inside its panel class
        // ("<package>.<impl>_RyPnl+<impl>_RyFnc").
        private static Type Search(string name)
        {
            int dot = name.LastIndexOf('.');
            string simple = name.Substring(dot + 1);
            string nested = simple.EndsWith("_RyFnc", StringComparison.Ordinal)
                ? name.Substring(0, dot + 1) + simple.Substring(0, simple.Length - 6) + "_RyPnl+" + simple : null;
            foreach (Assembly a in AppDomain.CurrentDomain.GetAssemblies()) {
                Type t = a.GetType(name, false) ?? (nested == null ? null : a.GetType(nested, false));
                if (t != null) return t;
            }
            return null;
        }

        private sealed class FunctionRun : RyRunnable
        {
            private readonly RyFunction function;

            public FunctionRun(RyFunction function)
            {
                this.function = function;
            }

            public override void RyRun()
            {
                function.RyRun();
            }
        }

        // The called function by its class name, type, language and location; one that is not
        // a C# function of the run, or that has a window, is a run-time error.
        public RyRunnable getRyRunnable(RyFunction caller, RyVariableGroupX input, RyVariableGroupX output,
                                         string className, string type, string language, string location)
        {
            Type t = FindType(className);
            if (t == null || !typeof(RyFunction).IsAssignableFrom(t))
                throw RyRunTimeError.Raise("the function '" + className + "' (" + language + ") is not in the run");
            RyFunction called = (RyFunction)Activator.CreateInstance(t, new object[] { this });
            if (called.HasPanel) {
                RyApplication.Current.NoWindow(className);
                throw RyRunTimeError.Raise("the function '" + className + "' has a window: no window run time here");
            }
            called.BindParameters(input, output);
            return new FunctionRun(called);
        }

        // The log has the failure from the error itself.
        public void setFailedFunctinCall(RyRunnable runnable)
        {
        }
    }
}
