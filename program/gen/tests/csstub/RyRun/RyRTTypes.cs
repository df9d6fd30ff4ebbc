// The variable groups, the variables and the field classes the generated code declares and
// reaches, in the forms the generated declarations and literals name.
using System;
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
        REGFIELD,
        INSERT,
        REMOVE,
        CLEAR,
        SETMODIFIED,
        REFRESH,
        SETUNMODIFIED,
        AFTERIMAGE,
        BEFOREIMAGE,
        GRIDENDON,
        GRIDENDOFF,
        LOCATE,
    }

    [Serializable]
    public class RyVariableGroupX
    {
        public const int VT_LOCAL = 0;
        public const int VT_INPUT = 1;
        public const int VT_OUTPUT = 2;

        private readonly RyFunction function;

        public RyVariableGroupX(RyFunction fnc)
        {
            function = fnc;
        }

        public RyVariableGroupX(int type, RyFunction fnc)
        {
            function = fnc;
        }

        public RyVariableGroupX(RyApplication ryapp, int type)
        {
        }

        protected RyVariableGroupX(System.Runtime.Serialization.SerializationInfo info,
            System.Runtime.Serialization.StreamingContext context)
        {
        }

        public RyFunction Function
        {
            get { return function; }
        }

        // The application the group's fields belong to.
        public RyApplication M_RyApp
        {
            get { return null; }
        }

        public void addVariable(string name, RyVariableX variable)
        {
        }

        public void addVariableArray(string name, RyVariableX[] variables)
        {
        }

        // A variable of the group by its name constant.
        public RyVariableX getVariable(string name)
        {
            return null;
        }

        public RyVariableX[] getVariableArray(string name)
        {
            return null;
        }
    }

    // The application a generated function runs in: its log and resource texts.
    public class RyApplication
    {
        public bool LogStackTrace
        {
            get { return false; }
        }

        public string getResourceString2(string key)
        {
            return key;
        }

        // The modes of a message statement; an enquiry answers the button pressed.
        public const int LOG = 0;
        public const int DIALOG = 1;
        public const int STATUS = 2;
        public const int ENQUIRY = 3;

        public int logx(string text, object[] args, int mode)
        {
            return 0;
        }

        public int logx(string text, int mode)
        {
            return 0;
        }

        public void logx(int level, string text, object[] args)
        {
        }

        public void logx(int level, string text)
        {
        }
    }

    public class RyVariableX
    {
        public RyVariableX()
        {
        }

        public RyVariableX(RyVariableGroupX group, string name)
        {
        }

        public void addField(string name, RyField field)
        {
        }

        public void addFieldArray(string name, RyField[] fields)
        {
        }

        public void addStructureField(string name, RyStructuredFldX field)
        {
        }

        public void addStructureFieldArray(string name, RyStructuredFldX[] fields)
        {
        }

        // A field of the variable by its name constant.
        public RyField getField(string name)
        {
            return null;
        }
        // The accessors of the fields by their name constants: a structure, an array of
        // structures, and each field class alone or as an array.
        public RyStructuredFldX getStructuredFld(string name) { return null; }
        public RyStructuredFldX[] getStructuredFldArray(string name) { return null; }
        public RyBlobFld getAsRyBlobFldField(string name) { return null; }
        public RyBlobFld[] getAsRyBlobFldFieldArray(string name) { return null; }
        public RyLLongFld getAsRyLLongFldField(string name) { return null; }
        public RyLLongFld[] getAsRyLLongFldFieldArray(string name) { return null; }
        public RyDateFld getAsRyDateFldField(string name) { return null; }
        public RyDateFld[] getAsRyDateFldFieldArray(string name) { return null; }
        public RyByteFld getAsRyByteFldField(string name) { return null; }
        public RyByteFld[] getAsRyByteFldFieldArray(string name) { return null; }
        public RyCharFld getAsRyCharFldField(string name) { return null; }
        public RyCharFld[] getAsRyCharFldFieldArray(string name) { return null; }
        public RyDblFld getAsRyDblFldField(string name) { return null; }
        public RyDblFld[] getAsRyDblFldFieldArray(string name) { return null; }
        public RyLongDblFld getAsRyLongDblFldField(string name) { return null; }
        public RyLongDblFld[] getAsRyLongDblFldFieldArray(string name) { return null; }
        public RyFixedDecFld getAsRyFixedDecFldField(string name) { return null; }
        public RyFixedDecFld[] getAsRyFixedDecFldFieldArray(string name) { return null; }
        public RyIntFld getAsRyIntFldField(string name) { return null; }
        public RyIntFld[] getAsRyIntFldFieldArray(string name) { return null; }
        public RyLongFld getAsRyLongFldField(string name) { return null; }
        public RyLongFld[] getAsRyLongFldFieldArray(string name) { return null; }
        public RyTimeStampFld getAsRyTimeStampFldField(string name) { return null; }
        public RyTimeStampFld[] getAsRyTimeStampFldFieldArray(string name) { return null; }
        public RySglFld getAsRySglFldField(string name) { return null; }
        public RySglFld[] getAsRySglFldFieldArray(string name) { return null; }
        public RyTimeFld getAsRyTimeFldField(string name) { return null; }
        public RyTimeFld[] getAsRyTimeFldFieldArray(string name) { return null; }
        public RyObjFld getAsRyObjFldField(string name) { return null; }
        public RyObjFld[] getAsRyObjFldFieldArray(string name) { return null; }
    }

    // A structured field: its included fields, declared as a variable's are.
    public class RyStructuredFldX : RyVariableX
    {
    }

    public abstract class RyField
    {
        // The usages of a declared field.
        public const sbyte UNDEFINED = 0;
        public const sbyte INPUT = 1;
        public const sbyte OUTPUT = 2;
        public const sbyte LOCAL = 3;
        public const sbyte PANEL = 4;
        public const sbyte REPORT = 5;
        public const sbyte VIEW_KEY = 6;
        public const sbyte VIEW_COL = 7;
        public const sbyte VIEW_DERIVED = 8;
        public const sbyte ENVIRONMENT = 9;
        public const sbyte CALLS = 10;
        public const sbyte SYSTEM = 11;
        public const sbyte DUAL = 12;

        // The special values of a field or a literal.
        public const int NORMAL = 0;
        public const int NULL = 1;
        public const int EMPTY = 2;
        public const int LOVAL = 4;
        public const int HIVAL = 8;

        protected RyField()
        {
        }

        protected RyField(string value)
        {
        }

        public void assign(RyField value)
        {
        }

        // The operators: arithmetic gives a field, a comparison a truth value.
        public RyField add(RyField value) { return this; }
        public RyField subtract(RyField value) { return this; }
        public RyField multiply(RyField value) { return this; }
        public RyField divide(RyField value) { return this; }
        public RyField divide(RyField value, int length, int decimals) { return this; }
        public RyField modulus(RyField value) { return this; }
        public RyField modulus(RyField value, int length, int decimals) { return this; }
        public bool isEqual(RyField value) { return false; }
        public bool isNotEqual(RyField value) { return false; }
        public bool isLessThan(RyField value) { return false; }
        public bool isLessThanOrEqual(RyField value) { return false; }
        public bool isGreaterThan(RyField value) { return false; }
        public bool isGreaterThanOrEqual(RyField value) { return false; }
        public bool isEmpty() { return false; }
        public bool startsWith(RyField value) { return false; }
        public bool contains(RyField value) { return false; }
        public void round(RyField value) { }
        public RyIntFld toRyIntFld() { return new RyIntFld(); }
        public void castFrom(RyField value) { }
        public void setEmpty() { }
        public void fromString(string value) { }
        // A message's composite format text filled into the field.
        public void formatMessage(string text) { }
        public void formatMessage(string text, object[] args) { }
        public void substring(RyField from, RyField length, RyField start) { }
        public int Value { get { return 0; } }
        public int DesignLength { get { return 0; } }
        public int DesignDecimals { get { return 0; } }
        public RyCharFld ImplName { get { return new RyCharFld(); } }
        public RyCharFld CorrelatedName { get { return new RyCharFld(); } }
    }

    public class RyBlobFld : RyField
    {
        public RyBlobFld() { }
        public RyBlobFld(string value) : base(value) { }
        public RyBlobFld(long value) { }
        public RyBlobFld(double value) { }
        public RyBlobFld(string value, int special) { }
        public RyBlobFld(string value, int special, int length) { }
        public RyBlobFld(sbyte usage, int length, char as400, string column, string correlation, RyApplication app,
            string wrapper) { }
        public RyBlobFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, string correlation, RyApplication app, string wrapper) { }
        public RyBlobFld(sbyte usage, int length, char as400, string column, bool varchar, bool varying, bool dbcs,
            string correlation, RyApplication app, bool graphic, string wrapper) { }
        public RyBlobFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, bool varchar, bool varying, bool dbcs, string correlation,
            RyApplication app, bool graphic, string wrapper) { }
        public RyBlobFld(sbyte usage, int length, int decimals, char as400, string column, string correlation,
            RyApplication app, string wrapper) { }
        public RyBlobFld(sbyte usage, int length, int decimals, char as400, string column, int flags, string empty,
            string nullValue, string low, string high, int valued, string correlation, RyApplication app,
            string wrapper) { }
    }

    public class RyLLongFld : RyField
    {
        public RyLLongFld() { }
        public RyLLongFld(string value) : base(value) { }
        public RyLLongFld(long value) { }
        public RyLLongFld(double value) { }
        public RyLLongFld(string value, int special) { }
        public RyLLongFld(string value, int special, int length) { }
        public RyLLongFld(sbyte usage, int length, char as400, string column, string correlation, RyApplication app,
            string wrapper) { }
        public RyLLongFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, string correlation, RyApplication app, string wrapper) { }
        public RyLLongFld(sbyte usage, int length, char as400, string column, bool varchar, bool varying, bool dbcs,
            string correlation, RyApplication app, bool graphic, string wrapper) { }
        public RyLLongFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, bool varchar, bool varying, bool dbcs, string correlation,
            RyApplication app, bool graphic, string wrapper) { }
        public RyLLongFld(sbyte usage, int length, int decimals, char as400, string column, string correlation,
            RyApplication app, string wrapper) { }
        public RyLLongFld(sbyte usage, int length, int decimals, char as400, string column, int flags, string empty,
            string nullValue, string low, string high, int valued, string correlation, RyApplication app,
            string wrapper) { }
    }

    public class RyDateFld : RyField
    {
        public RyDateFld() { }
        public RyDateFld(string value) : base(value) { }
        public RyDateFld(long value) { }
        public RyDateFld(double value) { }
        public RyDateFld(string value, int special) { }
        public RyDateFld(string value, int special, int length) { }
        public RyDateFld(sbyte usage, int length, char as400, string column, string correlation, RyApplication app,
            string wrapper) { }
        public RyDateFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, string correlation, RyApplication app, string wrapper) { }
        public RyDateFld(sbyte usage, int length, char as400, string column, bool varchar, bool varying, bool dbcs,
            string correlation, RyApplication app, bool graphic, string wrapper) { }
        public RyDateFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, bool varchar, bool varying, bool dbcs, string correlation,
            RyApplication app, bool graphic, string wrapper) { }
        public RyDateFld(sbyte usage, int length, int decimals, char as400, string column, string correlation,
            RyApplication app, string wrapper) { }
        public RyDateFld(sbyte usage, int length, int decimals, char as400, string column, int flags, string empty,
            string nullValue, string low, string high, int valued, string correlation, RyApplication app,
            string wrapper) { }
    }

    public class RyByteFld : RyField
    {
        public RyByteFld() { }
        public RyByteFld(string value) : base(value) { }
        public RyByteFld(long value) { }
        public RyByteFld(double value) { }
        public RyByteFld(string value, int special) { }
        public RyByteFld(string value, int special, int length) { }
        public RyByteFld(sbyte usage, int length, char as400, string column, string correlation, RyApplication app,
            string wrapper) { }
        public RyByteFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, string correlation, RyApplication app, string wrapper) { }
        public RyByteFld(sbyte usage, int length, char as400, string column, bool varchar, bool varying, bool dbcs,
            string correlation, RyApplication app, bool graphic, string wrapper) { }
        public RyByteFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, bool varchar, bool varying, bool dbcs, string correlation,
            RyApplication app, bool graphic, string wrapper) { }
        public RyByteFld(sbyte usage, int length, int decimals, char as400, string column, string correlation,
            RyApplication app, string wrapper) { }
        public RyByteFld(sbyte usage, int length, int decimals, char as400, string column, int flags, string empty,
            string nullValue, string low, string high, int valued, string correlation, RyApplication app,
            string wrapper) { }
    }

    public class RyCharFld : RyField
    {
        // A character field's value is its text (a where string of a Select Where).
        public new string Value { get { return ""; } }
        public RyCharFld() { }
        public RyCharFld(string value) : base(value) { }
        public RyCharFld(long value) { }
        public RyCharFld(double value) { }
        public RyCharFld(string value, int special) { }
        public RyCharFld(string value, int special, int length) { }
        public RyCharFld(sbyte usage, int length, char as400, string column, string correlation, RyApplication app,
            string wrapper) { }
        public RyCharFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, string correlation, RyApplication app, string wrapper) { }
        public RyCharFld(sbyte usage, int length, char as400, string column, bool varchar, bool varying, bool dbcs,
            string correlation, RyApplication app, bool graphic, string wrapper) { }
        public RyCharFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, bool varchar, bool varying, bool dbcs, string correlation,
            RyApplication app, bool graphic, string wrapper) { }
        public RyCharFld(sbyte usage, int length, int decimals, char as400, string column, string correlation,
            RyApplication app, string wrapper) { }
        public RyCharFld(sbyte usage, int length, int decimals, char as400, string column, int flags, string empty,
            string nullValue, string low, string high, int valued, string correlation, RyApplication app,
            string wrapper) { }
    }

    public class RyDblFld : RyField
    {
        public RyDblFld() { }
        public RyDblFld(string value) : base(value) { }
        public RyDblFld(long value) { }
        public RyDblFld(double value) { }
        public RyDblFld(string value, int special) { }
        public RyDblFld(string value, int special, int length) { }
        public RyDblFld(sbyte usage, int length, char as400, string column, string correlation, RyApplication app,
            string wrapper) { }
        public RyDblFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, string correlation, RyApplication app, string wrapper) { }
        public RyDblFld(sbyte usage, int length, char as400, string column, bool varchar, bool varying, bool dbcs,
            string correlation, RyApplication app, bool graphic, string wrapper) { }
        public RyDblFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, bool varchar, bool varying, bool dbcs, string correlation,
            RyApplication app, bool graphic, string wrapper) { }
        public RyDblFld(sbyte usage, int length, int decimals, char as400, string column, string correlation,
            RyApplication app, string wrapper) { }
        public RyDblFld(sbyte usage, int length, int decimals, char as400, string column, int flags, string empty,
            string nullValue, string low, string high, int valued, string correlation, RyApplication app,
            string wrapper) { }
    }

    public class RyLongDblFld : RyField
    {
        public RyLongDblFld() { }
        public RyLongDblFld(string value) : base(value) { }
        public RyLongDblFld(long value) { }
        public RyLongDblFld(double value) { }
        public RyLongDblFld(string value, int special) { }
        public RyLongDblFld(string value, int special, int length) { }
        public RyLongDblFld(sbyte usage, int length, char as400, string column, string correlation, RyApplication app,
            string wrapper) { }
        public RyLongDblFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, string correlation, RyApplication app, string wrapper) { }
        public RyLongDblFld(sbyte usage, int length, char as400, string column, bool varchar, bool varying, bool dbcs,
            string correlation, RyApplication app, bool graphic, string wrapper) { }
        public RyLongDblFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, bool varchar, bool varying, bool dbcs, string correlation,
            RyApplication app, bool graphic, string wrapper) { }
        public RyLongDblFld(sbyte usage, int length, int decimals, char as400, string column, string correlation,
            RyApplication app, string wrapper) { }
        public RyLongDblFld(sbyte usage, int length, int decimals, char as400, string column, int flags, string empty,
            string nullValue, string low, string high, int valued, string correlation, RyApplication app,
            string wrapper) { }
    }

    public class RyFixedDecFld : RyField
    {
        public RyFixedDecFld() { }
        public RyFixedDecFld(string value) : base(value) { }
        public RyFixedDecFld(long value) { }
        public RyFixedDecFld(double value) { }
        public RyFixedDecFld(string value, int special) { }
        public RyFixedDecFld(string value, int special, int length) { }
        public RyFixedDecFld(sbyte usage, int length, char as400, string column, string correlation, RyApplication app,
            string wrapper) { }
        public RyFixedDecFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, string correlation, RyApplication app, string wrapper) { }
        public RyFixedDecFld(sbyte usage, int length, char as400, string column, bool varchar, bool varying, bool dbcs,
            string correlation, RyApplication app, bool graphic, string wrapper) { }
        public RyFixedDecFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, bool varchar, bool varying, bool dbcs, string correlation,
            RyApplication app, bool graphic, string wrapper) { }
        public RyFixedDecFld(sbyte usage, int length, int decimals, char as400, string column, string correlation,
            RyApplication app, string wrapper) { }
        public RyFixedDecFld(sbyte usage, int length, int decimals, char as400, string column, int flags, string empty,
            string nullValue, string low, string high, int valued, string correlation, RyApplication app,
            string wrapper) { }
    }

    public class RyIntFld : RyField
    {
        public RyIntFld() { }
        public RyIntFld(string value) : base(value) { }
        public RyIntFld(long value) { }
        public RyIntFld(double value) { }
        public RyIntFld(string value, int special) { }
        public RyIntFld(string value, int special, int length) { }
        public RyIntFld(sbyte usage, int length, char as400, string column, string correlation, RyApplication app,
            string wrapper) { }
        public RyIntFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, string correlation, RyApplication app, string wrapper) { }
        public RyIntFld(sbyte usage, int length, char as400, string column, bool varchar, bool varying, bool dbcs,
            string correlation, RyApplication app, bool graphic, string wrapper) { }
        public RyIntFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, bool varchar, bool varying, bool dbcs, string correlation,
            RyApplication app, bool graphic, string wrapper) { }
        public RyIntFld(sbyte usage, int length, int decimals, char as400, string column, string correlation,
            RyApplication app, string wrapper) { }
        public RyIntFld(sbyte usage, int length, int decimals, char as400, string column, int flags, string empty,
            string nullValue, string low, string high, int valued, string correlation, RyApplication app,
            string wrapper) { }
    }

    public class RyLongFld : RyField
    {
        public RyLongFld() { }
        public RyLongFld(string value) : base(value) { }
        public RyLongFld(long value) { }
        public RyLongFld(double value) { }
        public RyLongFld(string value, int special) { }
        public RyLongFld(string value, int special, int length) { }
        public RyLongFld(sbyte usage, int length, char as400, string column, string correlation, RyApplication app,
            string wrapper) { }
        public RyLongFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, string correlation, RyApplication app, string wrapper) { }
        public RyLongFld(sbyte usage, int length, char as400, string column, bool varchar, bool varying, bool dbcs,
            string correlation, RyApplication app, bool graphic, string wrapper) { }
        public RyLongFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, bool varchar, bool varying, bool dbcs, string correlation,
            RyApplication app, bool graphic, string wrapper) { }
        public RyLongFld(sbyte usage, int length, int decimals, char as400, string column, string correlation,
            RyApplication app, string wrapper) { }
        public RyLongFld(sbyte usage, int length, int decimals, char as400, string column, int flags, string empty,
            string nullValue, string low, string high, int valued, string correlation, RyApplication app,
            string wrapper) { }
    }

    public class RyTimeStampFld : RyField
    {
        public RyTimeStampFld() { }
        public RyTimeStampFld(string value) : base(value) { }
        public RyTimeStampFld(long value) { }
        public RyTimeStampFld(double value) { }
        public RyTimeStampFld(string value, int special) { }
        public RyTimeStampFld(string value, int special, int length) { }
        public RyTimeStampFld(sbyte usage, int length, char as400, string column, string correlation, RyApplication app,
            string wrapper) { }
        public RyTimeStampFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, string correlation, RyApplication app, string wrapper) { }
        public RyTimeStampFld(sbyte usage, int length, char as400, string column, bool varchar, bool varying, bool dbcs,
            string correlation, RyApplication app, bool graphic, string wrapper) { }
        public RyTimeStampFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, bool varchar, bool varying, bool dbcs, string correlation,
            RyApplication app, bool graphic, string wrapper) { }
        public RyTimeStampFld(sbyte usage, int length, int decimals, char as400, string column, string correlation,
            RyApplication app, string wrapper) { }
        public RyTimeStampFld(sbyte usage, int length, int decimals, char as400, string column, int flags, string empty,
            string nullValue, string low, string high, int valued, string correlation, RyApplication app,
            string wrapper) { }
    }

    public class RySglFld : RyField
    {
        public RySglFld() { }
        public RySglFld(string value) : base(value) { }
        public RySglFld(long value) { }
        public RySglFld(double value) { }
        public RySglFld(string value, int special) { }
        public RySglFld(string value, int special, int length) { }
        public RySglFld(sbyte usage, int length, char as400, string column, string correlation, RyApplication app,
            string wrapper) { }
        public RySglFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, string correlation, RyApplication app, string wrapper) { }
        public RySglFld(sbyte usage, int length, char as400, string column, bool varchar, bool varying, bool dbcs,
            string correlation, RyApplication app, bool graphic, string wrapper) { }
        public RySglFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, bool varchar, bool varying, bool dbcs, string correlation,
            RyApplication app, bool graphic, string wrapper) { }
        public RySglFld(sbyte usage, int length, int decimals, char as400, string column, string correlation,
            RyApplication app, string wrapper) { }
        public RySglFld(sbyte usage, int length, int decimals, char as400, string column, int flags, string empty,
            string nullValue, string low, string high, int valued, string correlation, RyApplication app,
            string wrapper) { }
    }

    public class RyTimeFld : RyField
    {
        public RyTimeFld() { }
        public RyTimeFld(string value) : base(value) { }
        public RyTimeFld(long value) { }
        public RyTimeFld(double value) { }
        public RyTimeFld(string value, int special) { }
        public RyTimeFld(string value, int special, int length) { }
        public RyTimeFld(sbyte usage, int length, char as400, string column, string correlation, RyApplication app,
            string wrapper) { }
        public RyTimeFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, string correlation, RyApplication app, string wrapper) { }
        public RyTimeFld(sbyte usage, int length, char as400, string column, bool varchar, bool varying, bool dbcs,
            string correlation, RyApplication app, bool graphic, string wrapper) { }
        public RyTimeFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, bool varchar, bool varying, bool dbcs, string correlation,
            RyApplication app, bool graphic, string wrapper) { }
        public RyTimeFld(sbyte usage, int length, int decimals, char as400, string column, string correlation,
            RyApplication app, string wrapper) { }
        public RyTimeFld(sbyte usage, int length, int decimals, char as400, string column, int flags, string empty,
            string nullValue, string low, string high, int valued, string correlation, RyApplication app,
            string wrapper) { }
    }

    public class RyObjFld : RyField
    {
        public RyObjFld() { }
        public RyObjFld(string value) : base(value) { }
        public RyObjFld(long value) { }
        public RyObjFld(double value) { }
        public RyObjFld(string value, int special) { }
        public RyObjFld(string value, int special, int length) { }
        public RyObjFld(sbyte usage, int length, char as400, string column, string correlation, RyApplication app,
            string wrapper) { }
        public RyObjFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, string correlation, RyApplication app, string wrapper) { }
        public RyObjFld(sbyte usage, int length, char as400, string column, bool varchar, bool varying, bool dbcs,
            string correlation, RyApplication app, bool graphic, string wrapper) { }
        public RyObjFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, bool varchar, bool varying, bool dbcs, string correlation,
            RyApplication app, bool graphic, string wrapper) { }
        public RyObjFld(sbyte usage, int length, int decimals, char as400, string column, string correlation,
            RyApplication app, string wrapper) { }
        public RyObjFld(sbyte usage, int length, int decimals, char as400, string column, int flags, string empty,
            string nullValue, string low, string high, int valued, string correlation, RyApplication app,
            string wrapper) { }
    }
}
