// The variable groups, the variables and the field classes the generated code declares and
// reaches: numbers of a design length and decimals in decimal arithmetic, texts of a length,
// dates, times and timestamps, the special values; a value that does not fit is a run-time
// error, never wrapped.
using System;
using System.Collections.Generic;
using System.Globalization;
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

    // A run-time error: its message is in the run's log before it is thrown.
    public class RyRunTimeError : Exception
    {
        public RyRunTimeError(string message) : base(message)
        {
        }

        public static RyRunTimeError Raise(string message)
        {
            RyApplication.Current.LogError("E-RT: " + message);
            return new RyRunTimeError(message);
        }
    }

    [Serializable]
    public class RyVariableGroupX
    {
        public const int VT_LOCAL = 0;
        public const int VT_INPUT = 1;
        public const int VT_OUTPUT = 2;

        [NonSerialized] private readonly RyFunction function;
        private readonly int type;
        private readonly List<string> names = new List<string>();
        private readonly Dictionary<string, RyVariableX> variables = new Dictionary<string, RyVariableX>();
        private readonly Dictionary<string, RyVariableX[]> arrays = new Dictionary<string, RyVariableX[]>();

        public RyVariableGroupX(RyFunction fnc) : this(VT_LOCAL, fnc)
        {
        }

        public RyVariableGroupX(int type, RyFunction fnc)
        {
            function = fnc;
            this.type = type;
        }

        public RyVariableGroupX(RyApplication ryapp, int type)
        {
            this.type = type;
        }

        protected RyVariableGroupX(System.Runtime.Serialization.SerializationInfo info,
            System.Runtime.Serialization.StreamingContext context)
        {
        }

        public RyFunction Function
        {
            get { return function; }
        }

        public int GroupType
        {
            get { return type; }
        }

        // The application the group's fields belong to.
        public RyApplication M_RyApp
        {
            get { return RyApplication.Current; }
        }

        // The names of the variables in the order the group added them.
        public IList<string> VariableNames
        {
            get { return names; }
        }

        public void addVariable(string name, RyVariableX variable)
        {
            names.Add(name);
            variable.Name = name;
            variables[name] = variable;
        }

        public void addVariableArray(string name, RyVariableX[] variables)
        {
            names.Add(name);
            foreach (RyVariableX v in variables) v.Name = name;
            arrays[name] = variables;
        }

        public bool hasVariable(string name)
        {
            return variables.ContainsKey(name);
        }

        // A variable of the group by its name constant.
        public RyVariableX getVariable(string name)
        {
            RyVariableX v;
            if (name != null && variables.TryGetValue(name, out v)) return v;
            throw RyRunTimeError.Raise("the group has no variable '" + name + "'");
        }

        public RyVariableX[] getVariableArray(string name)
        {
            RyVariableX[] v;
            if (name != null && arrays.TryGetValue(name, out v)) return v;
            throw RyRunTimeError.Raise("the group has no variable array '" + name + "'");
        }

        // An occurrence of a multiple variable, counted from 0 as the generated index is.
        public RyVariableX getVariableArray(string name, int index)
        {
            RyVariableX[] v = getVariableArray(name);
            if (index < 0 || index >= v.Length)
                throw RyRunTimeError.Raise("occurrence " + (index + 1) + " of '" + name + "' is outside 1 to " + v.Length);
            return v[index];
        }
    }

    public class RyVariableX
    {
        private readonly List<string> names = new List<string>();
        private readonly Dictionary<string, object> members = new Dictionary<string, object>();

        public RyVariableX()
        {
        }

        public RyVariableX(RyVariableGroupX group, string name)
        {
            Name = name;
        }

        public string Name { get; set; }

        // The names of the fields, structures and arrays in the order the variable added them.
        public IList<string> MemberNames
        {
            get { return names; }
        }

        public object Member(string name)
        {
            object o;
            if (name != null && members.TryGetValue(name, out o)) return o;
            throw RyRunTimeError.Raise("the variable '" + Name + "' has no field '" + name + "'");
        }

        private void Add(string name, object member)
        {
            if (!members.ContainsKey(name)) names.Add(name);
            members[name] = member;
        }

        public void addField(string name, RyField field)
        {
            field.Name = name;
            Add(name, field);
        }

        public void addFieldArray(string name, RyField[] fields)
        {
            foreach (RyField f in fields) f.Name = name;
            Add(name, fields);
        }

        public void addStructureField(string name, RyStructuredFldX field)
        {
            field.Name = name;
            Add(name, field);
        }

        public void addStructureFieldArray(string name, RyStructuredFldX[] fields)
        {
            foreach (RyStructuredFldX f in fields) f.Name = name;
            Add(name, fields);
        }

        private T As<T>(string name) where T : class
        {
            T t = Member(name) as T;
            if (t == null) throw RyRunTimeError.Raise("the member '" + name + "' of '" + Name + "' is no " + typeof(T).Name);
            return t;
        }

        // A field of the variable by its name constant.
        public RyField getField(string name) { return As<RyField>(name); }
        // The accessors of the fields by their name constants: a structure, an array of
        // structures, and each field class alone or as an array.
        public RyStructuredFldX getStructuredFld(string name) { return As<RyStructuredFldX>(name); }
        public RyStructuredFldX[] getStructuredFldArray(string name) { return As<RyStructuredFldX[]>(name); }
        public RyBlobFld getAsRyBlobFldField(string name) { return As<RyBlobFld>(name); }
        public RyBlobFld[] getAsRyBlobFldFieldArray(string name) { return As<RyBlobFld[]>(name); }
        public RyLLongFld getAsRyLLongFldField(string name) { return As<RyLLongFld>(name); }
        public RyLLongFld[] getAsRyLLongFldFieldArray(string name) { return As<RyLLongFld[]>(name); }
        public RyDateFld getAsRyDateFldField(string name) { return As<RyDateFld>(name); }
        public RyDateFld[] getAsRyDateFldFieldArray(string name) { return As<RyDateFld[]>(name); }
        public RyByteFld getAsRyByteFldField(string name) { return As<RyByteFld>(name); }
        public RyByteFld[] getAsRyByteFldFieldArray(string name) { return As<RyByteFld[]>(name); }
        public RyCharFld getAsRyCharFldField(string name) { return As<RyCharFld>(name); }
        public RyCharFld[] getAsRyCharFldFieldArray(string name) { return As<RyCharFld[]>(name); }
        public RyDblFld getAsRyDblFldField(string name) { return As<RyDblFld>(name); }
        public RyDblFld[] getAsRyDblFldFieldArray(string name) { return As<RyDblFld[]>(name); }
        public RyLongDblFld getAsRyLongDblFldField(string name) { return As<RyLongDblFld>(name); }
        public RyLongDblFld[] getAsRyLongDblFldFieldArray(string name) { return As<RyLongDblFld[]>(name); }
        public RyFixedDecFld getAsRyFixedDecFldField(string name) { return As<RyFixedDecFld>(name); }
        public RyFixedDecFld[] getAsRyFixedDecFldFieldArray(string name) { return As<RyFixedDecFld[]>(name); }
        public RyIntFld getAsRyIntFldField(string name) { return As<RyIntFld>(name); }
        public RyIntFld[] getAsRyIntFldFieldArray(string name) { return As<RyIntFld[]>(name); }
        public RyLongFld getAsRyLongFldField(string name) { return As<RyLongFld>(name); }
        public RyLongFld[] getAsRyLongFldFieldArray(string name) { return As<RyLongFld[]>(name); }
        public RyTimeStampFld getAsRyTimeStampFldField(string name) { return As<RyTimeStampFld>(name); }
        public RyTimeStampFld[] getAsRyTimeStampFldFieldArray(string name) { return As<RyTimeStampFld[]>(name); }
        public RySglFld getAsRySglFldField(string name) { return As<RySglFld>(name); }
        public RySglFld[] getAsRySglFldFieldArray(string name) { return As<RySglFld[]>(name); }
        public RyTimeFld getAsRyTimeFldField(string name) { return As<RyTimeFld>(name); }
        public RyTimeFld[] getAsRyTimeFldFieldArray(string name) { return As<RyTimeFld[]>(name); }
        public RyObjFld getAsRyObjFldField(string name) { return As<RyObjFld>(name); }
        public RyObjFld[] getAsRyObjFldFieldArray(string name) { return As<RyObjFld[]>(name); }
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

        protected enum Kinds
        {
            Number,
            Floating,
            Text,
            Date,
            Time,
            TimeStamp,
            Bytes,
            Object,
        }

        private static readonly CultureInfo Invariant = CultureInfo.InvariantCulture;
        private readonly Kinds kind;
        private decimal num;
        private string text = "";
        // 0 for a literal or an intermediate result, which has no design size.
        private int length;
        private int decimals;
        // The special value a literal stands for.
        private int special;
        // The declared texts of the special values by flag, and the usage and column.
        private Dictionary<int, string> specials;
        private sbyte usage;
        private string column = "";

        protected RyField(Kinds kind)
        {
            this.kind = kind;
        }

        public string Name { get; set; }

        public sbyte Usage
        {
            get { return usage; }
        }

        public bool IsNumber
        {
            get { return kind == Kinds.Number || kind == Kinds.Floating; }
        }

        private bool IsTextual
        {
            get { return kind == Kinds.Text || kind == Kinds.Bytes || kind == Kinds.Object; }
        }

        protected void Literal(string value, int special, int length)
        {
            this.special = special;
            this.length = IsNumber ? 0 : length;
            if (IsNumber) {
                decimal d;
                string s = (value ?? "").Trim();
                if (s.Length == 0) d = 0;
                else if (!ParseNumber(s, out d)) throw RyRunTimeError.Raise("the literal '" + value + "' is no number");
                num = d;
            } else {
                Store(value ?? "");
            }
        }

        // The literal of a text class carries its field's length, that of any other class its
        // special value.
        protected void LiteralOrLength(string value, int n)
        {
            if (IsTextual) Literal(value, NORMAL, n);
            else Literal(value, n, 0);
        }

        protected void Literal(decimal value, int special)
        {
            this.special = special;
            if (IsNumber) num = value;
            else Store(value.ToString(Invariant));
        }

        protected void Declare(sbyte usage, int length, int decimals, string column)
        {
            this.usage = usage;
            this.length = length < 0 ? 0 : length;
            this.decimals = IsNumber && decimals > 0 ? decimals : 0;
            this.column = column ?? "";
            Clear();
        }

        protected void Specials(int flags, string empty, string nullValue, string low, string high)
        {
            specials = new Dictionary<int, string>();
            if ((flags & EMPTY) != 0) specials[EMPTY] = empty ?? "";
            if ((flags & NULL) != 0) specials[NULL] = nullValue ?? "";
            if ((flags & LOVAL) != 0) specials[LOVAL] = low ?? "";
            if ((flags & HIVAL) != 0) specials[HIVAL] = high ?? "";
            Clear();
        }

        // The value a declared field starts with and setEmpty gives: its empty value.
        private void Clear()
        {
            string s;
            if (specials != null && specials.TryGetValue(EMPTY, out s) && s.Length > 0) {
                SetText(s);
                return;
            }
            num = 0;
            Store("");
        }

        private void Store(string s)
        {
            if (kind == Kinds.Text && length > 0) s = s.Length > length ? s.Substring(0, length) : s.PadRight(length);
            text = s;
        }

        // ---- Values ----

        private static bool ParseNumber(string s, out decimal d)
        {
            return decimal.TryParse(s.Trim(), NumberStyles.AllowLeadingSign | NumberStyles.AllowDecimalPoint, Invariant,
                out d);
        }

        private static readonly string[] DateForms = { "yyyy-MM-dd", "yyyyMMdd", "yyyy/MM/dd", "dd.MM.yyyy" };
        private static readonly string[] TimeForms = { "HH:mm:ss", "HH.mm.ss", "HHmmss", "HH:mm" };
        private static readonly string[] StampForms = {
            "yyyy-MM-dd-HH.mm.ss.ffffff", "yyyy-MM-dd-HH.mm.ss", "yyyy-MM-dd HH:mm:ss.ffffff", "yyyy-MM-dd HH:mm:ss",
            "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd"
        };

        // The canonical text of a date, time or timestamp, or null when the text is none.
        private string Moment(string s)
        {
            s = s.Trim();
            if (s.Length == 0) return "";
            DateTime t;
            if (s.Equals("*NOW", StringComparison.OrdinalIgnoreCase)) t = DateTime.Now;
            else if (!DateTime.TryParseExact(s, kind == Kinds.Date ? DateForms : kind == Kinds.Time ? TimeForms : StampForms,
                         Invariant, DateTimeStyles.None, out t))
                return null;
            return t.ToString(kind == Kinds.Date ? "yyyy-MM-dd" : kind == Kinds.Time ? "HH:mm:ss" : "yyyy-MM-dd-HH.mm.ss.ffffff",
                Invariant);
        }

        // Why the text is no value of the field, or null when it is one.
        public string Refusal(string s)
        {
            if (IsNumber) {
                decimal d;
                if (!ParseNumber(s, out d)) return "'" + s + "' is no number";
                if (length > 0 && (Truncate(d, decimals) != d || !Fits(d))) return "'" + s + "' does not fit " + Describe();
                return null;
            }
            if (kind == Kinds.Date || kind == Kinds.Time || kind == Kinds.TimeStamp)
                return Moment(s) == null ? "'" + s + "' is no " + kind.ToString().ToLowerInvariant() : null;
            if (kind == Kinds.Text && length > 0 && s.TrimEnd(' ').Length > length)
                return "'" + s + "' is longer than " + Describe();
            return null;
        }

        private string Describe()
        {
            return "the field '" + Name + "' (" + length + (IsNumber ? "," + decimals : "") + ")";
        }

        private static decimal Pow10(int n)
        {
            decimal d = 1;
            for (int i = 0; i < n; i++) d *= 10;
            return d;
        }

        private static decimal Truncate(decimal v, int places)
        {
            decimal f = Pow10(places);
            return decimal.Truncate(v * f) / f;
        }

        private bool Fits(decimal v)
        {
            return length - decimals >= 29 || Math.Abs(decimal.Truncate(v)) < Pow10(length - decimals);
        }

        // A number into the field: cut (or rounded half away from zero) to its decimals; a
        // value too large for its length is a run-time error.
        private void SetNumber(decimal v, bool fRound)
        {
            if (!IsNumber) {
                Store(Format(v, -1));
                return;
            }
            try {
                if (length > 0) v = fRound ? Math.Round(v, decimals, MidpointRounding.AwayFromZero) : Truncate(v, decimals);
            } catch (OverflowException) {
                throw RyRunTimeError.Raise("numeric overflow in " + Describe());
            }
            if (length > 0 && !Fits(v)) throw RyRunTimeError.Raise("numeric overflow: " + Format(v, -1) + " does not fit " + Describe());
            num = v;
        }

        private void SetText(string s)
        {
            if (IsNumber) {
                decimal d;
                if (!ParseNumber(s, out d)) throw RyRunTimeError.Raise("'" + s + "' is no number for " + Describe());
                SetNumber(d, false);
            } else if (kind == Kinds.Date || kind == Kinds.Time || kind == Kinds.TimeStamp) {
                string m = Moment(s);
                if (m == null) throw RyRunTimeError.Raise("'" + s + "' is no " + kind.ToString().ToLowerInvariant() + " for " + Describe());
                text = m;
            } else {
                Store(s);
            }
        }

        private static string Format(decimal v, int places)
        {
            if (places < 0) {
                string s = v.ToString(Invariant);
                return s.Contains(".") ? s.TrimEnd('0').TrimEnd('.') : s;
            }
            return v.ToString("F" + places, Invariant);
        }

        // The value as a number; a text that holds none is a run-time error.
        private decimal Number()
        {
            if (IsNumber) return num;
            decimal d;
            if (!ParseNumber(text, out d)) throw RyRunTimeError.Raise("'" + text.TrimEnd(' ') + "' is no number");
            return d;
        }

        // The text form: numbers in plain decimals (a declared field with its decimals), texts
        // of a length without their padding.
        public override string ToString()
        {
            if (IsNumber) return Format(num, length > 0 ? decimals : -1);
            if (kind == Kinds.Text && length > 0) return text.TrimEnd(' ');
            return text;
        }

        // The text a join or a substring takes: a field of a length without its padding, a
        // literal as written.
        private string JoinText()
        {
            return ToString();
        }

        private static RyField Temp(decimal v)
        {
            RyFixedDecFld f = new RyFixedDecFld();
            f.num = v;
            return f;
        }

        private static RyField Need(RyField value)
        {
            if (value == null) throw RyRunTimeError.Raise("an operand has no value");
            return value;
        }

        private void CopyFrom(RyField value, bool fRound)
        {
            Need(value);
            if (value.special != NORMAL) {
                string s;
                if (specials != null && specials.TryGetValue(value.special, out s)) {
                    SetText(s);
                    return;
                }
                if (value.special == EMPTY || value.special == NULL) {
                    Clear();
                    return;
                }
            }
            if (IsNumber) SetNumber(value.Number(), fRound);
            else SetText(value.ToString());
        }

        public void assign(RyField value)
        {
            CopyFrom(value, false);
        }

        // The assignment that rounds half away from zero.
        public void round(RyField value)
        {
            CopyFrom(value, true);
        }

        // A conversion between kinds: a text that holds no value of the field leaves it empty.
        public void castFrom(RyField value)
        {
            Need(value);
            if (!Parses(value.ToString())) Clear();
            else CopyFrom(value, false);
        }

        private bool Parses(string s)
        {
            decimal d;
            if (IsNumber) return ParseNumber(s, out d);
            if (kind == Kinds.Date || kind == Kinds.Time || kind == Kinds.TimeStamp) return Moment(s) != null;
            return true;
        }

        // ---- Operators: arithmetic gives an intermediate result, a comparison a truth value ----

        private delegate decimal Op(decimal a, decimal b);

        private RyField Arith(RyField value, string name, Op op)
        {
            Need(value);
            if (!IsNumber && !(value.IsNumber && Refusal(ToString()) == null))
                throw RyRunTimeError.Raise("'" + name + "' needs numbers, not '" + ToString() + "'");
            try {
                return Temp(op(Number(), value.Number()));
            } catch (OverflowException) {
                throw RyRunTimeError.Raise("numeric overflow in '" + name + "'");
            }
        }

        private RyField Quotient(RyField value, string name, Op op, int length, int decimals)
        {
            Need(value);
            if (value.Number() == 0) throw RyRunTimeError.Raise("division by zero");
            RyField q = Arith(value, name, op);
            if (length <= 0) return q;
            decimal d = Truncate(q.num, decimals);
            if (length - decimals < 29 && Math.Abs(decimal.Truncate(d)) >= Pow10(length - decimals))
                throw RyRunTimeError.Raise("numeric overflow: the quotient " + Format(d, -1) + " does not fit (" + length + "," + decimals + ")");
            return Temp(d);
        }

        private bool IsMoment { get { return kind == Kinds.Date || kind == Kinds.Time || kind == Kinds.TimeStamp; } }

        // A date counts in days, a time in seconds of the day (round the clock), a timestamp
        // in microseconds: the serial of its text (a literal's as written), which must hold a value.
        private const string StampForm = "yyyy-MM-dd-HH.mm.ss.ffffff";
        private const long MicrosPerDay = 86400L * 1000000L;

        private long Serial()
        {
            string m = Moment(text);
            if (string.IsNullOrEmpty(m)) throw RyRunTimeError.Raise("the " + kind.ToString().ToLowerInvariant() + " has no value to count with");
            if (kind == Kinds.Date) return DateTime.ParseExact(m, "yyyy-MM-dd", Invariant).Ticks / TimeSpan.TicksPerDay;
            if (kind == Kinds.Time) return (long)TimeSpan.ParseExact(m, "hh\\:mm\\:ss", Invariant).TotalSeconds;
            return DateTime.ParseExact(m, StampForm, Invariant).Ticks / 10;
        }

        // A number added moves a date by days and a time or a timestamp by seconds (a fraction
        // is cut); a date or timestamp outside 0001-01-01 to 9999-12-31 is a run-time error.
        private RyField Moved(decimal n)
        {
            RyField r = kind == Kinds.Date ? (RyField)new RyDateFld() : kind == Kinds.Time ? (RyField)new RyTimeFld() : new RyTimeStampFld();
            decimal to = Serial() + decimal.Truncate(kind == Kinds.TimeStamp ? n * 1000000m : n);
            if (kind == Kinds.Time) {
                decimal s = to % 86400m;
                if (s < 0) s += 86400m;
                r.text = new DateTime(0).AddSeconds((double)s).ToString("HH:mm:ss", Invariant);
                return r;
            }
            decimal end = (DateTime.MaxValue.Ticks / TimeSpan.TicksPerDay + 1) * (kind == Kinds.Date ? 1m : (decimal)MicrosPerDay);
            if (to < 0 || to >= end)
                throw RyRunTimeError.Raise("the " + kind.ToString().ToLowerInvariant() + " is outside 0001-01-01 to 9999-12-31");
            r.text = kind == Kinds.Date ? new DateTime((long)to * TimeSpan.TicksPerDay).ToString("yyyy-MM-dd", Invariant)
                                        : new DateTime((long)to * 10).ToString(StampForm, Invariant);
            return r;
        }

        // Numbers add; a date, time or timestamp moves by a number; a text joins the other's
        // text to its own.
        public RyField add(RyField value)
        {
            Need(value);
            if (IsNumber && value.IsNumber) return Arith(value, "+", (a, b) => a + b);
            if (IsMoment && value.IsNumber) return Moved(value.Number());
            return new RyCharFld(JoinText() + value.JoinText());
        }

        // Numbers subtract; a date, time or timestamp moves back by a number, and two of a kind
        // differ by their days or seconds.
        public RyField subtract(RyField value)
        {
            Need(value);
            if (IsMoment && value.IsNumber) return Moved(-value.Number());
            if (IsMoment && value.kind == kind) {
                decimal d = Serial() - value.Serial();
                return Temp(kind == Kinds.TimeStamp ? d / 1000000m : d);
            }
            return Arith(value, "-", (a, b) => a - b);
        }
        public RyField multiply(RyField value) { return Arith(value, "*", (a, b) => a * b); }
        public RyField divide(RyField value) { return Quotient(value, "/", (a, b) => a / b, 0, 0); }
        public RyField divide(RyField value, int length, int decimals) { return Quotient(value, "/", (a, b) => a / b, length, decimals); }
        public RyField modulus(RyField value) { return Quotient(value, "%", (a, b) => a % b, 0, 0); }
        public RyField modulus(RyField value, int length, int decimals) { return Quotient(value, "%", (a, b) => a % b, length, decimals); }

        private int Compare(RyField value)
        {
            Need(value);
            decimal a, b;
            if (IsNumber && value.IsNumber) return decimal.Compare(num, value.num);
            if ((IsNumber || value.IsNumber) && ParseNumber(ToString(), out a) && ParseNumber(value.ToString(), out b))
                return decimal.Compare(a, b);
            return string.CompareOrdinal(ToString().TrimEnd(' '), value.ToString().TrimEnd(' '));
        }

        private bool Equal(RyField value)
        {
            Need(value);
            if (value.special == EMPTY && (specials == null || !specials.ContainsKey(EMPTY))) return isEmpty();
            string s;
            if (value.special != NORMAL && specials != null && specials.TryGetValue(value.special, out s)) {
                RyField declared = (RyField)MemberwiseClone();
                declared.special = NORMAL;
                declared.SetText(s);
                return Compare(declared) == 0;
            }
            return Compare(value) == 0;
        }

        public bool isEqual(RyField value) { return Equal(value); }
        public bool isNotEqual(RyField value) { return !Equal(value); }
        public bool isLessThan(RyField value) { return Compare(value) < 0; }
        public bool isLessThanOrEqual(RyField value) { return Compare(value) <= 0; }
        public bool isGreaterThan(RyField value) { return Compare(value) > 0; }
        public bool isGreaterThanOrEqual(RyField value) { return Compare(value) >= 0; }

        // Empty: the declared empty value, else zero, blanks or no date.
        public bool isEmpty()
        {
            string s;
            if (specials != null && specials.TryGetValue(EMPTY, out s) && s.Length > 0) {
                RyField declared = (RyField)MemberwiseClone();
                declared.SetText(s);
                return Compare(declared) == 0;
            }
            return IsNumber ? num == 0 : ToString().Trim().Length == 0;
        }

        public bool startsWith(RyField value) { return ToString().StartsWith(Need(value).ToString().TrimEnd(' '), StringComparison.Ordinal); }
        public bool contains(RyField value) { return ToString().IndexOf(Need(value).ToString().TrimEnd(' '), StringComparison.Ordinal) >= 0; }

        public RyIntFld toRyIntFld()
        {
            return new RyIntFld(Value);
        }

        public void setEmpty() { Clear(); }
        public void fromString(string value) { SetText(value ?? ""); }

        // A message's composite format text filled into the field.
        public void formatMessage(string text) { formatMessage(text, new object[0]); }
        public void formatMessage(string text, object[] args)
        {
            try {
                SetText(string.Format(Invariant, text ?? "", args ?? new object[0]));
            } catch (FormatException e) {
                throw RyRunTimeError.Raise("the message text '" + text + "' cannot be filled: " + e.Message);
            }
        }

        // The part of From of the length from the start, counted from 1, into the field.
        public void substring(RyField from, RyField length, RyField start)
        {
            string s = Need(from).kind == Kinds.Text ? from.text : from.ToString();
            decimal n = Need(length).Number(), i = Need(start).Number();
            if (i < 1 || n < 0 || decimal.Truncate(i) != i || decimal.Truncate(n) != n || i - 1 + n > s.Length)
                throw RyRunTimeError.Raise("the substring of " + n + " from " + i + " is outside the text of " + s.Length);
            SetText(s.Substring((int)i - 1, (int)n));
        }

        public int Value
        {
            get
            {
                decimal d = decimal.Truncate(Number());
                if (d > int.MaxValue || d < int.MinValue) throw RyRunTimeError.Raise("numeric overflow: " + d + " is no index");
                return (int)d;
            }
        }

        public int DesignLength { get { return length; } }
        public int DesignDecimals { get { return decimals; } }
        public RyCharFld ImplName { get { return new RyCharFld(Name ?? ""); } }
        public RyCharFld CorrelatedName { get { return new RyCharFld(column); } }

        // The column the field stands for in its view, and its value as a bound parameter: a
        // number, or the text form (no date is an empty text).
        public string ColumnName { get { return column; } }
        public object BoundValue()
        {
            if (IsNumber) return num;
            return ToString();
        }
    }

    public class RyBlobFld : RyField
    {
        public RyBlobFld() : base(Kinds.Bytes) { }
        public RyBlobFld(string value) : base(Kinds.Bytes) { Literal(value, NORMAL, 0); }
        public RyBlobFld(long value) : base(Kinds.Bytes) { Literal(value, NORMAL); }
        public RyBlobFld(double value) : base(Kinds.Bytes) { Literal((decimal)value, NORMAL); }
        public RyBlobFld(long value, int special) : base(Kinds.Bytes) { Literal(value, special); }
        public RyBlobFld(double value, int special) : base(Kinds.Bytes) { Literal((decimal)value, special); }
        public RyBlobFld(string value, int special) : base(Kinds.Bytes) { LiteralOrLength(value, special); }
        public RyBlobFld(string value, int special, int length) : base(Kinds.Bytes) { Literal(value, special, length); }
        public RyBlobFld(sbyte usage, int length, char as400, string column, string correlation, RyApplication app,
            string wrapper) : base(Kinds.Bytes) { Declare(usage, length, 0, column); }
        public RyBlobFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, string correlation, RyApplication app, string wrapper)
            : base(Kinds.Bytes) { Declare(usage, length, 0, column); Specials(flags, empty, nullValue, low, high); }
        public RyBlobFld(sbyte usage, int length, char as400, string column, bool varchar, bool varying, bool dbcs,
            string correlation, RyApplication app, bool graphic, string wrapper)
            : base(Kinds.Bytes) { Declare(usage, length, 0, column); }
        public RyBlobFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, bool varchar, bool varying, bool dbcs, string correlation,
            RyApplication app, bool graphic, string wrapper)
            : base(Kinds.Bytes) { Declare(usage, length, 0, column); Specials(flags, empty, nullValue, low, high); }
        public RyBlobFld(sbyte usage, int length, int decimals, char as400, string column, string correlation,
            RyApplication app, string wrapper) : base(Kinds.Bytes) { Declare(usage, length, decimals, column); }
        public RyBlobFld(sbyte usage, int length, int decimals, char as400, string column, int flags, string empty,
            string nullValue, string low, string high, int valued, string correlation, RyApplication app,
            string wrapper)
            : base(Kinds.Bytes) { Declare(usage, length, decimals, column); Specials(flags, empty, nullValue, low, high); }

    }

    public class RyLLongFld : RyField
    {
        public RyLLongFld() : base(Kinds.Number) { }
        public RyLLongFld(string value) : base(Kinds.Number) { Literal(value, NORMAL, 0); }
        public RyLLongFld(long value) : base(Kinds.Number) { Literal(value, NORMAL); }
        public RyLLongFld(double value) : base(Kinds.Number) { Literal((decimal)value, NORMAL); }
        public RyLLongFld(long value, int special) : base(Kinds.Number) { Literal(value, special); }
        public RyLLongFld(double value, int special) : base(Kinds.Number) { Literal((decimal)value, special); }
        public RyLLongFld(string value, int special) : base(Kinds.Number) { LiteralOrLength(value, special); }
        public RyLLongFld(string value, int special, int length) : base(Kinds.Number) { Literal(value, special, length); }
        public RyLLongFld(sbyte usage, int length, char as400, string column, string correlation, RyApplication app,
            string wrapper) : base(Kinds.Number) { Declare(usage, length, 0, column); }
        public RyLLongFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, string correlation, RyApplication app, string wrapper)
            : base(Kinds.Number) { Declare(usage, length, 0, column); Specials(flags, empty, nullValue, low, high); }
        public RyLLongFld(sbyte usage, int length, char as400, string column, bool varchar, bool varying, bool dbcs,
            string correlation, RyApplication app, bool graphic, string wrapper)
            : base(Kinds.Number) { Declare(usage, length, 0, column); }
        public RyLLongFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, bool varchar, bool varying, bool dbcs, string correlation,
            RyApplication app, bool graphic, string wrapper)
            : base(Kinds.Number) { Declare(usage, length, 0, column); Specials(flags, empty, nullValue, low, high); }
        public RyLLongFld(sbyte usage, int length, int decimals, char as400, string column, string correlation,
            RyApplication app, string wrapper) : base(Kinds.Number) { Declare(usage, length, decimals, column); }
        public RyLLongFld(sbyte usage, int length, int decimals, char as400, string column, int flags, string empty,
            string nullValue, string low, string high, int valued, string correlation, RyApplication app,
            string wrapper)
            : base(Kinds.Number) { Declare(usage, length, decimals, column); Specials(flags, empty, nullValue, low, high); }

    }

    public class RyDateFld : RyField
    {
        public RyDateFld() : base(Kinds.Date) { }
        public RyDateFld(string value) : base(Kinds.Date) { Literal(value, NORMAL, 0); }
        public RyDateFld(long value) : base(Kinds.Date) { Literal(value, NORMAL); }
        public RyDateFld(double value) : base(Kinds.Date) { Literal((decimal)value, NORMAL); }
        public RyDateFld(long value, int special) : base(Kinds.Date) { Literal(value, special); }
        public RyDateFld(double value, int special) : base(Kinds.Date) { Literal((decimal)value, special); }
        public RyDateFld(string value, int special) : base(Kinds.Date) { LiteralOrLength(value, special); }
        public RyDateFld(string value, int special, int length) : base(Kinds.Date) { Literal(value, special, length); }
        public RyDateFld(sbyte usage, int length, char as400, string column, string correlation, RyApplication app,
            string wrapper) : base(Kinds.Date) { Declare(usage, length, 0, column); }
        public RyDateFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, string correlation, RyApplication app, string wrapper)
            : base(Kinds.Date) { Declare(usage, length, 0, column); Specials(flags, empty, nullValue, low, high); }
        public RyDateFld(sbyte usage, int length, char as400, string column, bool varchar, bool varying, bool dbcs,
            string correlation, RyApplication app, bool graphic, string wrapper)
            : base(Kinds.Date) { Declare(usage, length, 0, column); }
        public RyDateFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, bool varchar, bool varying, bool dbcs, string correlation,
            RyApplication app, bool graphic, string wrapper)
            : base(Kinds.Date) { Declare(usage, length, 0, column); Specials(flags, empty, nullValue, low, high); }
        public RyDateFld(sbyte usage, int length, int decimals, char as400, string column, string correlation,
            RyApplication app, string wrapper) : base(Kinds.Date) { Declare(usage, length, decimals, column); }
        public RyDateFld(sbyte usage, int length, int decimals, char as400, string column, int flags, string empty,
            string nullValue, string low, string high, int valued, string correlation, RyApplication app,
            string wrapper)
            : base(Kinds.Date) { Declare(usage, length, decimals, column); Specials(flags, empty, nullValue, low, high); }

    }

    public class RyByteFld : RyField
    {
        public RyByteFld() : base(Kinds.Number) { }
        public RyByteFld(string value) : base(Kinds.Number) { Literal(value, NORMAL, 0); }
        public RyByteFld(long value) : base(Kinds.Number) { Literal(value, NORMAL); }
        public RyByteFld(double value) : base(Kinds.Number) { Literal((decimal)value, NORMAL); }
        public RyByteFld(long value, int special) : base(Kinds.Number) { Literal(value, special); }
        public RyByteFld(double value, int special) : base(Kinds.Number) { Literal((decimal)value, special); }
        public RyByteFld(string value, int special) : base(Kinds.Number) { LiteralOrLength(value, special); }
        public RyByteFld(string value, int special, int length) : base(Kinds.Number) { Literal(value, special, length); }
        public RyByteFld(sbyte usage, int length, char as400, string column, string correlation, RyApplication app,
            string wrapper) : base(Kinds.Number) { Declare(usage, length, 0, column); }
        public RyByteFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, string correlation, RyApplication app, string wrapper)
            : base(Kinds.Number) { Declare(usage, length, 0, column); Specials(flags, empty, nullValue, low, high); }
        public RyByteFld(sbyte usage, int length, char as400, string column, bool varchar, bool varying, bool dbcs,
            string correlation, RyApplication app, bool graphic, string wrapper)
            : base(Kinds.Number) { Declare(usage, length, 0, column); }
        public RyByteFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, bool varchar, bool varying, bool dbcs, string correlation,
            RyApplication app, bool graphic, string wrapper)
            : base(Kinds.Number) { Declare(usage, length, 0, column); Specials(flags, empty, nullValue, low, high); }
        public RyByteFld(sbyte usage, int length, int decimals, char as400, string column, string correlation,
            RyApplication app, string wrapper) : base(Kinds.Number) { Declare(usage, length, decimals, column); }
        public RyByteFld(sbyte usage, int length, int decimals, char as400, string column, int flags, string empty,
            string nullValue, string low, string high, int valued, string correlation, RyApplication app,
            string wrapper)
            : base(Kinds.Number) { Declare(usage, length, decimals, column); Specials(flags, empty, nullValue, low, high); }

    }

    public class RyCharFld : RyField
    {
        public RyCharFld() : base(Kinds.Text) { }
        public RyCharFld(string value) : base(Kinds.Text) { Literal(value, NORMAL, 0); }
        public RyCharFld(long value) : base(Kinds.Text) { Literal(value, NORMAL); }
        public RyCharFld(double value) : base(Kinds.Text) { Literal((decimal)value, NORMAL); }
        public RyCharFld(long value, int special) : base(Kinds.Text) { Literal(value, special); }
        public RyCharFld(double value, int special) : base(Kinds.Text) { Literal((decimal)value, special); }
        public RyCharFld(string value, int special) : base(Kinds.Text) { LiteralOrLength(value, special); }
        public RyCharFld(string value, int special, int length) : base(Kinds.Text) { Literal(value, special, length); }
        public RyCharFld(sbyte usage, int length, char as400, string column, string correlation, RyApplication app,
            string wrapper) : base(Kinds.Text) { Declare(usage, length, 0, column); }
        public RyCharFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, string correlation, RyApplication app, string wrapper)
            : base(Kinds.Text) { Declare(usage, length, 0, column); Specials(flags, empty, nullValue, low, high); }
        public RyCharFld(sbyte usage, int length, char as400, string column, bool varchar, bool varying, bool dbcs,
            string correlation, RyApplication app, bool graphic, string wrapper)
            : base(Kinds.Text) { Declare(usage, length, 0, column); }
        public RyCharFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, bool varchar, bool varying, bool dbcs, string correlation,
            RyApplication app, bool graphic, string wrapper)
            : base(Kinds.Text) { Declare(usage, length, 0, column); Specials(flags, empty, nullValue, low, high); }
        public RyCharFld(sbyte usage, int length, int decimals, char as400, string column, string correlation,
            RyApplication app, string wrapper) : base(Kinds.Text) { Declare(usage, length, decimals, column); }
        public RyCharFld(sbyte usage, int length, int decimals, char as400, string column, int flags, string empty,
            string nullValue, string low, string high, int valued, string correlation, RyApplication app,
            string wrapper)
            : base(Kinds.Text) { Declare(usage, length, decimals, column); Specials(flags, empty, nullValue, low, high); }

    }

    public class RyDblFld : RyField
    {
        public RyDblFld() : base(Kinds.Floating) { }
        public RyDblFld(string value) : base(Kinds.Floating) { Literal(value, NORMAL, 0); }
        public RyDblFld(long value) : base(Kinds.Floating) { Literal(value, NORMAL); }
        public RyDblFld(double value) : base(Kinds.Floating) { Literal((decimal)value, NORMAL); }
        public RyDblFld(long value, int special) : base(Kinds.Floating) { Literal(value, special); }
        public RyDblFld(double value, int special) : base(Kinds.Floating) { Literal((decimal)value, special); }
        public RyDblFld(string value, int special) : base(Kinds.Floating) { LiteralOrLength(value, special); }
        public RyDblFld(string value, int special, int length) : base(Kinds.Floating) { Literal(value, special, length); }
        public RyDblFld(sbyte usage, int length, char as400, string column, string correlation, RyApplication app,
            string wrapper) : base(Kinds.Floating) { Declare(usage, length, 0, column); }
        public RyDblFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, string correlation, RyApplication app, string wrapper)
            : base(Kinds.Floating) { Declare(usage, length, 0, column); Specials(flags, empty, nullValue, low, high); }
        public RyDblFld(sbyte usage, int length, char as400, string column, bool varchar, bool varying, bool dbcs,
            string correlation, RyApplication app, bool graphic, string wrapper)
            : base(Kinds.Floating) { Declare(usage, length, 0, column); }
        public RyDblFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, bool varchar, bool varying, bool dbcs, string correlation,
            RyApplication app, bool graphic, string wrapper)
            : base(Kinds.Floating) { Declare(usage, length, 0, column); Specials(flags, empty, nullValue, low, high); }
        public RyDblFld(sbyte usage, int length, int decimals, char as400, string column, string correlation,
            RyApplication app, string wrapper) : base(Kinds.Floating) { Declare(usage, length, decimals, column); }
        public RyDblFld(sbyte usage, int length, int decimals, char as400, string column, int flags, string empty,
            string nullValue, string low, string high, int valued, string correlation, RyApplication app,
            string wrapper)
            : base(Kinds.Floating) { Declare(usage, length, decimals, column); Specials(flags, empty, nullValue, low, high); }

    }

    public class RyLongDblFld : RyField
    {
        public RyLongDblFld() : base(Kinds.Floating) { }
        public RyLongDblFld(string value) : base(Kinds.Floating) { Literal(value, NORMAL, 0); }
        public RyLongDblFld(long value) : base(Kinds.Floating) { Literal(value, NORMAL); }
        public RyLongDblFld(double value) : base(Kinds.Floating) { Literal((decimal)value, NORMAL); }
        public RyLongDblFld(long value, int special) : base(Kinds.Floating) { Literal(value, special); }
        public RyLongDblFld(double value, int special) : base(Kinds.Floating) { Literal((decimal)value, special); }
        public RyLongDblFld(string value, int special) : base(Kinds.Floating) { LiteralOrLength(value, special); }
        public RyLongDblFld(string value, int special, int length) : base(Kinds.Floating) { Literal(value, special, length); }
        public RyLongDblFld(sbyte usage, int length, char as400, string column, string correlation, RyApplication app,
            string wrapper) : base(Kinds.Floating) { Declare(usage, length, 0, column); }
        public RyLongDblFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, string correlation, RyApplication app, string wrapper)
            : base(Kinds.Floating) { Declare(usage, length, 0, column); Specials(flags, empty, nullValue, low, high); }
        public RyLongDblFld(sbyte usage, int length, char as400, string column, bool varchar, bool varying, bool dbcs,
            string correlation, RyApplication app, bool graphic, string wrapper)
            : base(Kinds.Floating) { Declare(usage, length, 0, column); }
        public RyLongDblFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, bool varchar, bool varying, bool dbcs, string correlation,
            RyApplication app, bool graphic, string wrapper)
            : base(Kinds.Floating) { Declare(usage, length, 0, column); Specials(flags, empty, nullValue, low, high); }
        public RyLongDblFld(sbyte usage, int length, int decimals, char as400, string column, string correlation,
            RyApplication app, string wrapper) : base(Kinds.Floating) { Declare(usage, length, decimals, column); }
        public RyLongDblFld(sbyte usage, int length, int decimals, char as400, string column, int flags, string empty,
            string nullValue, string low, string high, int valued, string correlation, RyApplication app,
            string wrapper)
            : base(Kinds.Floating) { Declare(usage, length, decimals, column); Specials(flags, empty, nullValue, low, high); }

    }

    public class RyFixedDecFld : RyField
    {
        public RyFixedDecFld() : base(Kinds.Number) { }
        public RyFixedDecFld(string value) : base(Kinds.Number) { Literal(value, NORMAL, 0); }
        public RyFixedDecFld(long value) : base(Kinds.Number) { Literal(value, NORMAL); }
        public RyFixedDecFld(double value) : base(Kinds.Number) { Literal((decimal)value, NORMAL); }
        public RyFixedDecFld(long value, int special) : base(Kinds.Number) { Literal(value, special); }
        public RyFixedDecFld(double value, int special) : base(Kinds.Number) { Literal((decimal)value, special); }
        public RyFixedDecFld(string value, int special) : base(Kinds.Number) { LiteralOrLength(value, special); }
        public RyFixedDecFld(string value, int special, int length) : base(Kinds.Number) { Literal(value, special, length); }
        public RyFixedDecFld(sbyte usage, int length, char as400, string column, string correlation, RyApplication app,
            string wrapper) : base(Kinds.Number) { Declare(usage, length, 0, column); }
        public RyFixedDecFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, string correlation, RyApplication app, string wrapper)
            : base(Kinds.Number) { Declare(usage, length, 0, column); Specials(flags, empty, nullValue, low, high); }
        public RyFixedDecFld(sbyte usage, int length, char as400, string column, bool varchar, bool varying, bool dbcs,
            string correlation, RyApplication app, bool graphic, string wrapper)
            : base(Kinds.Number) { Declare(usage, length, 0, column); }
        public RyFixedDecFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, bool varchar, bool varying, bool dbcs, string correlation,
            RyApplication app, bool graphic, string wrapper)
            : base(Kinds.Number) { Declare(usage, length, 0, column); Specials(flags, empty, nullValue, low, high); }
        public RyFixedDecFld(sbyte usage, int length, int decimals, char as400, string column, string correlation,
            RyApplication app, string wrapper) : base(Kinds.Number) { Declare(usage, length, decimals, column); }
        public RyFixedDecFld(sbyte usage, int length, int decimals, char as400, string column, int flags, string empty,
            string nullValue, string low, string high, int valued, string correlation, RyApplication app,
            string wrapper)
            : base(Kinds.Number) { Declare(usage, length, decimals, column); Specials(flags, empty, nullValue, low, high); }

    }

    public class RyIntFld : RyField
    {
        public RyIntFld() : base(Kinds.Number) { }
        public RyIntFld(string value) : base(Kinds.Number) { Literal(value, NORMAL, 0); }
        public RyIntFld(long value) : base(Kinds.Number) { Literal(value, NORMAL); }
        public RyIntFld(double value) : base(Kinds.Number) { Literal((decimal)value, NORMAL); }
        public RyIntFld(long value, int special) : base(Kinds.Number) { Literal(value, special); }
        public RyIntFld(double value, int special) : base(Kinds.Number) { Literal((decimal)value, special); }
        public RyIntFld(string value, int special) : base(Kinds.Number) { LiteralOrLength(value, special); }
        public RyIntFld(string value, int special, int length) : base(Kinds.Number) { Literal(value, special, length); }
        public RyIntFld(sbyte usage, int length, char as400, string column, string correlation, RyApplication app,
            string wrapper) : base(Kinds.Number) { Declare(usage, length, 0, column); }
        public RyIntFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, string correlation, RyApplication app, string wrapper)
            : base(Kinds.Number) { Declare(usage, length, 0, column); Specials(flags, empty, nullValue, low, high); }
        public RyIntFld(sbyte usage, int length, char as400, string column, bool varchar, bool varying, bool dbcs,
            string correlation, RyApplication app, bool graphic, string wrapper)
            : base(Kinds.Number) { Declare(usage, length, 0, column); }
        public RyIntFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, bool varchar, bool varying, bool dbcs, string correlation,
            RyApplication app, bool graphic, string wrapper)
            : base(Kinds.Number) { Declare(usage, length, 0, column); Specials(flags, empty, nullValue, low, high); }
        public RyIntFld(sbyte usage, int length, int decimals, char as400, string column, string correlation,
            RyApplication app, string wrapper) : base(Kinds.Number) { Declare(usage, length, decimals, column); }
        public RyIntFld(sbyte usage, int length, int decimals, char as400, string column, int flags, string empty,
            string nullValue, string low, string high, int valued, string correlation, RyApplication app,
            string wrapper)
            : base(Kinds.Number) { Declare(usage, length, decimals, column); Specials(flags, empty, nullValue, low, high); }

    }

    public class RyLongFld : RyField
    {
        public RyLongFld() : base(Kinds.Number) { }
        public RyLongFld(string value) : base(Kinds.Number) { Literal(value, NORMAL, 0); }
        public RyLongFld(long value) : base(Kinds.Number) { Literal(value, NORMAL); }
        public RyLongFld(double value) : base(Kinds.Number) { Literal((decimal)value, NORMAL); }
        public RyLongFld(long value, int special) : base(Kinds.Number) { Literal(value, special); }
        public RyLongFld(double value, int special) : base(Kinds.Number) { Literal((decimal)value, special); }
        public RyLongFld(string value, int special) : base(Kinds.Number) { LiteralOrLength(value, special); }
        public RyLongFld(string value, int special, int length) : base(Kinds.Number) { Literal(value, special, length); }
        public RyLongFld(sbyte usage, int length, char as400, string column, string correlation, RyApplication app,
            string wrapper) : base(Kinds.Number) { Declare(usage, length, 0, column); }
        public RyLongFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, string correlation, RyApplication app, string wrapper)
            : base(Kinds.Number) { Declare(usage, length, 0, column); Specials(flags, empty, nullValue, low, high); }
        public RyLongFld(sbyte usage, int length, char as400, string column, bool varchar, bool varying, bool dbcs,
            string correlation, RyApplication app, bool graphic, string wrapper)
            : base(Kinds.Number) { Declare(usage, length, 0, column); }
        public RyLongFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, bool varchar, bool varying, bool dbcs, string correlation,
            RyApplication app, bool graphic, string wrapper)
            : base(Kinds.Number) { Declare(usage, length, 0, column); Specials(flags, empty, nullValue, low, high); }
        public RyLongFld(sbyte usage, int length, int decimals, char as400, string column, string correlation,
            RyApplication app, string wrapper) : base(Kinds.Number) { Declare(usage, length, decimals, column); }
        public RyLongFld(sbyte usage, int length, int decimals, char as400, string column, int flags, string empty,
            string nullValue, string low, string high, int valued, string correlation, RyApplication app,
            string wrapper)
            : base(Kinds.Number) { Declare(usage, length, decimals, column); Specials(flags, empty, nullValue, low, high); }

    }

    public class RyTimeStampFld : RyField
    {
        public RyTimeStampFld() : base(Kinds.TimeStamp) { }
        public RyTimeStampFld(string value) : base(Kinds.TimeStamp) { Literal(value, NORMAL, 0); }
        public RyTimeStampFld(long value) : base(Kinds.TimeStamp) { Literal(value, NORMAL); }
        public RyTimeStampFld(double value) : base(Kinds.TimeStamp) { Literal((decimal)value, NORMAL); }
        public RyTimeStampFld(long value, int special) : base(Kinds.TimeStamp) { Literal(value, special); }
        public RyTimeStampFld(double value, int special) : base(Kinds.TimeStamp) { Literal((decimal)value, special); }
        public RyTimeStampFld(string value, int special) : base(Kinds.TimeStamp) { LiteralOrLength(value, special); }
        public RyTimeStampFld(string value, int special, int length) : base(Kinds.TimeStamp) { Literal(value, special, length); }
        public RyTimeStampFld(sbyte usage, int length, char as400, string column, string correlation, RyApplication app,
            string wrapper) : base(Kinds.TimeStamp) { Declare(usage, length, 0, column); }
        public RyTimeStampFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, string correlation, RyApplication app, string wrapper)
            : base(Kinds.TimeStamp) { Declare(usage, length, 0, column); Specials(flags, empty, nullValue, low, high); }
        public RyTimeStampFld(sbyte usage, int length, char as400, string column, bool varchar, bool varying, bool dbcs,
            string correlation, RyApplication app, bool graphic, string wrapper)
            : base(Kinds.TimeStamp) { Declare(usage, length, 0, column); }
        public RyTimeStampFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, bool varchar, bool varying, bool dbcs, string correlation,
            RyApplication app, bool graphic, string wrapper)
            : base(Kinds.TimeStamp) { Declare(usage, length, 0, column); Specials(flags, empty, nullValue, low, high); }
        public RyTimeStampFld(sbyte usage, int length, int decimals, char as400, string column, string correlation,
            RyApplication app, string wrapper) : base(Kinds.TimeStamp) { Declare(usage, length, decimals, column); }
        public RyTimeStampFld(sbyte usage, int length, int decimals, char as400, string column, int flags, string empty,
            string nullValue, string low, string high, int valued, string correlation, RyApplication app,
            string wrapper)
            : base(Kinds.TimeStamp) { Declare(usage, length, decimals, column); Specials(flags, empty, nullValue, low, high); }

    }

    public class RySglFld : RyField
    {
        public RySglFld() : base(Kinds.Floating) { }
        public RySglFld(string value) : base(Kinds.Floating) { Literal(value, NORMAL, 0); }
        public RySglFld(long value) : base(Kinds.Floating) { Literal(value, NORMAL); }
        public RySglFld(double value) : base(Kinds.Floating) { Literal((decimal)value, NORMAL); }
        public RySglFld(long value, int special) : base(Kinds.Floating) { Literal(value, special); }
        public RySglFld(double value, int special) : base(Kinds.Floating) { Literal((decimal)value, special); }
        public RySglFld(string value, int special) : base(Kinds.Floating) { LiteralOrLength(value, special); }
        public RySglFld(string value, int special, int length) : base(Kinds.Floating) { Literal(value, special, length); }
        public RySglFld(sbyte usage, int length, char as400, string column, string correlation, RyApplication app,
            string wrapper) : base(Kinds.Floating) { Declare(usage, length, 0, column); }
        public RySglFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, string correlation, RyApplication app, string wrapper)
            : base(Kinds.Floating) { Declare(usage, length, 0, column); Specials(flags, empty, nullValue, low, high); }
        public RySglFld(sbyte usage, int length, char as400, string column, bool varchar, bool varying, bool dbcs,
            string correlation, RyApplication app, bool graphic, string wrapper)
            : base(Kinds.Floating) { Declare(usage, length, 0, column); }
        public RySglFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, bool varchar, bool varying, bool dbcs, string correlation,
            RyApplication app, bool graphic, string wrapper)
            : base(Kinds.Floating) { Declare(usage, length, 0, column); Specials(flags, empty, nullValue, low, high); }
        public RySglFld(sbyte usage, int length, int decimals, char as400, string column, string correlation,
            RyApplication app, string wrapper) : base(Kinds.Floating) { Declare(usage, length, decimals, column); }
        public RySglFld(sbyte usage, int length, int decimals, char as400, string column, int flags, string empty,
            string nullValue, string low, string high, int valued, string correlation, RyApplication app,
            string wrapper)
            : base(Kinds.Floating) { Declare(usage, length, decimals, column); Specials(flags, empty, nullValue, low, high); }

    }

    public class RyTimeFld : RyField
    {
        public RyTimeFld() : base(Kinds.Time) { }
        public RyTimeFld(string value) : base(Kinds.Time) { Literal(value, NORMAL, 0); }
        public RyTimeFld(long value) : base(Kinds.Time) { Literal(value, NORMAL); }
        public RyTimeFld(double value) : base(Kinds.Time) { Literal((decimal)value, NORMAL); }
        public RyTimeFld(long value, int special) : base(Kinds.Time) { Literal(value, special); }
        public RyTimeFld(double value, int special) : base(Kinds.Time) { Literal((decimal)value, special); }
        public RyTimeFld(string value, int special) : base(Kinds.Time) { LiteralOrLength(value, special); }
        public RyTimeFld(string value, int special, int length) : base(Kinds.Time) { Literal(value, special, length); }
        public RyTimeFld(sbyte usage, int length, char as400, string column, string correlation, RyApplication app,
            string wrapper) : base(Kinds.Time) { Declare(usage, length, 0, column); }
        public RyTimeFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, string correlation, RyApplication app, string wrapper)
            : base(Kinds.Time) { Declare(usage, length, 0, column); Specials(flags, empty, nullValue, low, high); }
        public RyTimeFld(sbyte usage, int length, char as400, string column, bool varchar, bool varying, bool dbcs,
            string correlation, RyApplication app, bool graphic, string wrapper)
            : base(Kinds.Time) { Declare(usage, length, 0, column); }
        public RyTimeFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, bool varchar, bool varying, bool dbcs, string correlation,
            RyApplication app, bool graphic, string wrapper)
            : base(Kinds.Time) { Declare(usage, length, 0, column); Specials(flags, empty, nullValue, low, high); }
        public RyTimeFld(sbyte usage, int length, int decimals, char as400, string column, string correlation,
            RyApplication app, string wrapper) : base(Kinds.Time) { Declare(usage, length, decimals, column); }
        public RyTimeFld(sbyte usage, int length, int decimals, char as400, string column, int flags, string empty,
            string nullValue, string low, string high, int valued, string correlation, RyApplication app,
            string wrapper)
            : base(Kinds.Time) { Declare(usage, length, decimals, column); Specials(flags, empty, nullValue, low, high); }

    }

    public class RyObjFld : RyField
    {
        public RyObjFld() : base(Kinds.Object) { }
        public RyObjFld(string value) : base(Kinds.Object) { Literal(value, NORMAL, 0); }
        public RyObjFld(long value) : base(Kinds.Object) { Literal(value, NORMAL); }
        public RyObjFld(double value) : base(Kinds.Object) { Literal((decimal)value, NORMAL); }
        public RyObjFld(long value, int special) : base(Kinds.Object) { Literal(value, special); }
        public RyObjFld(double value, int special) : base(Kinds.Object) { Literal((decimal)value, special); }
        public RyObjFld(string value, int special) : base(Kinds.Object) { LiteralOrLength(value, special); }
        public RyObjFld(string value, int special, int length) : base(Kinds.Object) { Literal(value, special, length); }
        public RyObjFld(sbyte usage, int length, char as400, string column, string correlation, RyApplication app,
            string wrapper) : base(Kinds.Object) { Declare(usage, length, 0, column); }
        public RyObjFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, string correlation, RyApplication app, string wrapper)
            : base(Kinds.Object) { Declare(usage, length, 0, column); Specials(flags, empty, nullValue, low, high); }
        public RyObjFld(sbyte usage, int length, char as400, string column, bool varchar, bool varying, bool dbcs,
            string correlation, RyApplication app, bool graphic, string wrapper)
            : base(Kinds.Object) { Declare(usage, length, 0, column); }
        public RyObjFld(sbyte usage, int length, char as400, string column, int flags, string empty, string nullValue,
            string low, string high, int valued, bool varchar, bool varying, bool dbcs, string correlation,
            RyApplication app, bool graphic, string wrapper)
            : base(Kinds.Object) { Declare(usage, length, 0, column); Specials(flags, empty, nullValue, low, high); }
        public RyObjFld(sbyte usage, int length, int decimals, char as400, string column, string correlation,
            RyApplication app, string wrapper) : base(Kinds.Object) { Declare(usage, length, decimals, column); }
        public RyObjFld(sbyte usage, int length, int decimals, char as400, string column, int flags, string empty,
            string nullValue, string low, string high, int valued, string correlation, RyApplication app,
            string wrapper)
            : base(Kinds.Object) { Declare(usage, length, decimals, column); Specials(flags, empty, nullValue, low, high); }

    }

}
