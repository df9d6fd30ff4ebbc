// The variable groups and the field classes the generated code declares and reaches.
using RyRun.RyMain;

namespace RyRun.RyRTTypes
{
    // The access modes of panel statements.
    public enum Accessmode
    {
        READ,
        WRITE,
        IFFOCUS,
        SETFOCUS,
        IFEDITABLE,
    }

    public class RyVariableGroupX
    {
        private readonly RyFunction function;

        public RyVariableGroupX(RyFunction fnc)
        {
            function = fnc;
        }

        public RyFunction Function
        {
            get { return function; }
        }

        // A variable of the group by its name constant.
        public RyVariableX getVariable(string name)
        {
            return null;
        }
    }

    public class RyVariableX
    {
        // A field of the variable by its name constant.
        public RyField getField(string name)
        {
            return null;
        }
    }

    public abstract class RyField
    {
        protected RyField()
        {
        }

        protected RyField(string value)
        {
        }

        public void assign(RyField value)
        {
        }
    }

    public class RyBlobFld : RyField
    {
        public RyBlobFld() { }
        public RyBlobFld(string value) : base(value) { }
    }

    public class RyLLongFld : RyField
    {
        public RyLLongFld() { }
        public RyLLongFld(string value) : base(value) { }
    }

    public class RyDateFld : RyField
    {
        public RyDateFld() { }
        public RyDateFld(string value) : base(value) { }
    }

    public class RyByteFld : RyField
    {
        public RyByteFld() { }
        public RyByteFld(string value) : base(value) { }
    }

    public class RyCharFld : RyField
    {
        public RyCharFld() { }
        public RyCharFld(string value) : base(value) { }
    }

    public class RyDblFld : RyField
    {
        public RyDblFld() { }
        public RyDblFld(string value) : base(value) { }
    }

    public class RyLongDblFld : RyField
    {
        public RyLongDblFld() { }
        public RyLongDblFld(string value) : base(value) { }
    }

    public class RyFixedDecFld : RyField
    {
        public RyFixedDecFld() { }
        public RyFixedDecFld(string value) : base(value) { }
    }

    public class RyIntFld : RyField
    {
        public RyIntFld() { }
        public RyIntFld(string value) : base(value) { }
    }

    public class RyLongFld : RyField
    {
        public RyLongFld() { }
        public RyLongFld(string value) : base(value) { }
    }

    public class RyTimeStampFld : RyField
    {
        public RyTimeStampFld() { }
        public RyTimeStampFld(string value) : base(value) { }
    }

    public class RySglFld : RyField
    {
        public RySglFld() { }
        public RySglFld(string value) : base(value) { }
    }

    public class RyTimeFld : RyField
    {
        public RyTimeFld() { }
        public RyTimeFld(string value) : base(value) { }
    }

    public class RyObjFld : RyField
    {
        public RyObjFld() { }
        public RyObjFld(string value) : base(value) { }
    }
}
