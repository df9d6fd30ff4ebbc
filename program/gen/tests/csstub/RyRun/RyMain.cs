// The run time's function base as the generated function class uses it: the constructor on
// the call manager, the variable groups it overrides, the entry method, the status
// properties of the environment variable, the return and the parameter groups of calls.
using System;
using System.Collections.Generic;
using RyRun.RyComms;
using RyRun.RyRTTypes;

namespace RyRun.RyMain
{
    // What the call manager hands back for a called function.
    public interface IRyRunnable
    {
        void RyRun();
    }

    // A called function's run as the call block holds it: run, then post-processed.
    public class RyRunnable : IRyRunnable
    {
        public virtual void RyRun()
        {
        }

        public virtual void RyPostRun()
        {
        }
    }

    // The calls of the application interface a generated function makes.
    public static class RyAppAPI
    {
        // Notifying a parent window: there is none without a window run time.
        public static void Notify(RyField field)
        {
            RyApplication.Current.NoWindow("notify parent");
        }
    }

    public static class RyHelpAPI
    {
        public static void OpenHelp()
        {
            RyApplication.Current.NoWindow("help");
        }
    }

    public abstract class RyFunction : IRyRunnable
    {
        private readonly RyCallMgr callMgr;
        private readonly Dictionary<string, RyVariableGroupX> groups = new Dictionary<string, RyVariableGroupX>();
        private bool returned;

        protected RyFunction(RyCallMgr rycallmgr)
        {
            callMgr = rycallmgr ?? new RyCallMgr();
            CloseQueryOnExit = true;
        }

        // The groups the generated properties make on first use.
        protected RyVariableGroupX m_in;
        protected RyVariableGroupX m_out;
        protected RyVariableGroupX m_locVariable;
        protected IRyRunnable ryrun;

        public RyVariableGroupX LocalVariable { get; set; }
        public bool HasPanel { get; set; }
        public string FunctionName { get; set; }
        public bool CloseQueryOnExit { get; set; }
        public bool m_isInternal;

        public abstract RyVariableGroupX InVariable { get; }
        public abstract RyVariableGroupX OutVariable { get; }
        public abstract RyVariableGroupX DatVariable { get; }

        public abstract void RyRun();

        public virtual RyCharFld ReturnedStatus { get; set; }
        public virtual RyCharFld ReturningStatus { get; set; }
        public virtual RyCharFld CallStatus { get; set; }

        // A called function works on the caller's copies of its parameter groups.
        internal void BindParameters(RyVariableGroupX input, RyVariableGroupX output)
        {
            m_in = input;
            m_out = output;
        }

        public string DBConnectionName { get; private set; }

        public void setDBConnectionName(string name, bool reconnect)
        {
            DBConnectionName = name;
        }

        public bool hasReturned()
        {
            return returned || RyApplication.Current.Terminated;
        }

        public virtual void setReturn()
        {
            returned = true;
        }

        public void setTerminate()
        {
            returned = true;
            RyApplication.Current.Terminated = true;
        }

        public void exitPanel()
        {
            returned = true;
        }

        // A called function with a panel gives back its parameter groups before each call.
        public void removeParmVarFromFunction(string className)
        {
            groups.Remove(className);
        }

        // The variable groups an embedded SQL statement reads its row into.
        public const int RyVG_Undefine = 0;
        public const int RyVG_Input = 1;
        public const int RyVG_Output = 2;
        public const int RyVG_Local = 3;
        public const int RyVG_Calls = 4;

        // The key columns of the function's view, set by the generated setVioKeys.
        public System.Collections.ArrayList KeySequencex { get; set; }

        // A resource text of the function's panel or application by its key.
        public string getLocalisationProperty(string key)
        {
            return RyApplication.Current.Text(key);
        }

        // The application the function runs in, with its log.
        public RyApplication M_RyApp
        {
            get { return RyApplication.Current; }
        }

        public RyCallMgr getCallMgr()
        {
            return callMgr;
        }

        // The group of a parameter class by its qualified name: one copy per function, made
        // on first use, which the calls of that function fill and read.
        public RyVariableGroupX getRyVariableGroupX(string className)
        {
            RyVariableGroupX group;
            if (groups.TryGetValue(className, out group)) return group;
            Type type = RyCallMgr.FindType(className);
            if (type == null || !typeof(RyVariableGroupX).IsAssignableFrom(type))
                throw RyRunTimeError.Raise("the parameter class '" + className + "' is not in the run");
            group = (RyVariableGroupX)Activator.CreateInstance(type, new object[] { this });
            groups[className] = group;
            return group;
        }
    }
}
