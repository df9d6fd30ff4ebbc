// The run time of generated Java: a field of a design length and decimals in decimal
// arithmetic, a text of a length, a date, time or timestamp, with its special values; a
// value that does not fit is a run-time error, never wrapped.
package RyRun.RyRTTypes;

import java.math.BigDecimal;
import java.math.BigInteger;
import java.math.MathContext;
import java.math.RoundingMode;
import java.time.LocalDate;
import java.time.LocalDateTime;
import java.time.LocalTime;
import java.time.format.DateTimeFormatter;
import java.time.format.DateTimeParseException;
import java.time.temporal.TemporalAccessor;
import java.util.HashMap;
import java.util.Map;

public abstract class RyField implements Cloneable
{
    // The usages of a declared field.
    public static final byte UNDEFINED = 0;
    public static final byte INPUT = 1;
    public static final byte OUTPUT = 2;
    public static final byte LOCAL = 3;
    public static final byte PANEL = 4;
    public static final byte REPORT = 5;
    public static final byte VIEW_KEY = 6;
    public static final byte VIEW_COL = 7;
    public static final byte VIEW_DERIVED = 8;
    public static final byte ENVIRONMENT = 9;
    public static final byte CALLS = 10;
    public static final byte SYSTEM = 11;
    public static final byte DUAL = 12;

    // The special values of a field or a literal.
    public static final int NORMAL = 0;
    public static final int NULL = 1;
    public static final int EMPTY = 2;
    public static final int LOVAL = 4;
    public static final int HIVAL = 8;

    protected enum Kinds { NUMBER, FLOATING, TEXT, DATE, TIME, TIMESTAMP, BYTES, OBJECT }

    // Quotients without a design size keep as many digits as the C# run time's decimals.
    private static final MathContext QUOTIENT = new MathContext(28, RoundingMode.HALF_EVEN);
    private final Kinds kind;
    private BigDecimal num = BigDecimal.ZERO;
    private String text = "";
    // 0 for a literal or an intermediate result, which has no design size.
    private int length;
    private int decimals;
    // The special value a literal stands for.
    private int special;
    // The declared texts of the special values by flag, and the usage and column.
    private Map<Integer, String> specials;
    private byte usage;
    private String column = "";
    private String name;

    protected RyField(Kinds kind)
    {
        this.kind = kind;
    }

    public String getName() { return name; }
    void setName(String name) { this.name = name; }
    public byte getUsage() { return usage; }

    public boolean isNumber()
    {
        return kind == Kinds.NUMBER || kind == Kinds.FLOATING;
    }

    private boolean isMoment()
    {
        return kind == Kinds.DATE || kind == Kinds.TIME || kind == Kinds.TIMESTAMP;
    }

    protected void literal(String value, int special, int length)
    {
        this.special = special;
        this.length = isNumber() ? 0 : length;
        if (isNumber()) {
            String s = value == null ? "" : value.trim();
            BigDecimal d = s.isEmpty() ? BigDecimal.ZERO : parseNumber(s);
            if (d == null) throw RyRunTimeError.raise("the literal '" + value + "' is no number");
            num = d;
        } else {
            store(value == null ? "" : value);
        }
    }

    // The literal of a text class carries its field's length, that of any other class its
    // special value.
    protected void literalOrLength(String value, int n)
    {
        if (kind == Kinds.TEXT || kind == Kinds.BYTES || kind == Kinds.OBJECT) literal(value, NORMAL, n);
        else literal(value, n, 0);
    }

    protected void literal(BigDecimal value, int special)
    {
        this.special = special;
        if (isNumber()) num = value;
        else store(value.toPlainString());
    }

    protected void declare(byte usage, int length, int decimals, String column)
    {
        this.usage = usage;
        this.length = Math.max(length, 0);
        this.decimals = isNumber() && decimals > 0 ? decimals : 0;
        this.column = column == null ? "" : column;
        clear();
    }

    protected void specials(int flags, String empty, String nullValue, String low, String high)
    {
        specials = new HashMap<>();
        if ((flags & EMPTY) != 0) specials.put(EMPTY, empty == null ? "" : empty);
        if ((flags & NULL) != 0) specials.put(NULL, nullValue == null ? "" : nullValue);
        if ((flags & LOVAL) != 0) specials.put(LOVAL, low == null ? "" : low);
        if ((flags & HIVAL) != 0) specials.put(HIVAL, high == null ? "" : high);
        clear();
    }

    // The value a declared field starts with and setEmpty gives: its empty value.
    private void clear()
    {
        String s = specials == null ? null : specials.get(EMPTY);
        if (s != null && !s.isEmpty()) {
            setText(s);
            return;
        }
        num = BigDecimal.ZERO;
        store("");
    }

    private void store(String s)
    {
        if (kind == Kinds.TEXT && length > 0) {
            if (s.length() > length) s = s.substring(0, length);
            else s = s + " ".repeat(length - s.length());
        }
        text = s;
    }

    // ---- Values ----

    private static BigDecimal parseNumber(String s)
    {
        s = s.trim();
        if (!s.matches("[+-]?(\\d+\\.?\\d*|\\.\\d+)")) return null;
        return new BigDecimal(s.startsWith("+") ? s.substring(1) : s);
    }

    private static final String[] DATE_FORMS = {"uuuu-MM-dd", "uuuuMMdd", "uuuu/MM/dd", "dd.MM.uuuu"};
    private static final String[] TIME_FORMS = {"HH:mm:ss", "HH.mm.ss", "HHmmss", "HH:mm"};
    private static final String[] STAMP_FORMS = {"uuuu-MM-dd-HH.mm.ss.SSSSSS", "uuuu-MM-dd-HH.mm.ss",
        "uuuu-MM-dd HH:mm:ss.SSSSSS", "uuuu-MM-dd HH:mm:ss", "uuuu-MM-dd'T'HH:mm:ss"};

    // The canonical text of a date, time or timestamp, or null when the text is none.
    private String moment(String s)
    {
        s = s.trim();
        if (s.isEmpty()) return "";
        boolean now = s.equalsIgnoreCase("*NOW");
        LocalDateTime t = now ? LocalDateTime.now() : null;
        String[] forms = kind == Kinds.DATE ? DATE_FORMS : kind == Kinds.TIME ? TIME_FORMS : STAMP_FORMS;
        for (int i = 0; t == null && i < forms.length; i++) {
            try {
                DateTimeFormatter f = DateTimeFormatter.ofPattern(forms[i]).withResolverStyle(java.time.format.ResolverStyle.STRICT);
                TemporalAccessor a = f.parse(s);
                if (kind == Kinds.DATE) t = LocalDate.from(a).atStartOfDay();
                else if (kind == Kinds.TIME) t = LocalTime.from(a).atDate(LocalDate.of(2000, 1, 1));
                else t = LocalDateTime.from(a);
            } catch (java.time.DateTimeException e) {
                t = null;
            }
        }
        if (t == null && kind == Kinds.TIMESTAMP) {
            try {
                t = LocalDate.parse(s).atStartOfDay();
            } catch (DateTimeParseException e) {
                t = null;
            }
        }
        if (t == null) return null;
        String form = kind == Kinds.DATE ? "uuuu-MM-dd" : kind == Kinds.TIME ? "HH:mm:ss" : "uuuu-MM-dd-HH.mm.ss.SSSSSS";
        return DateTimeFormatter.ofPattern(form).format(t);
    }

    // Why the text is no value of the field, or null when it is one.
    public String refusal(String s)
    {
        if (isNumber()) {
            BigDecimal d = parseNumber(s);
            if (d == null) return "'" + s + "' is no number";
            if (length > 0 && (truncate(d, decimals).compareTo(d) != 0 || !fits(d))) return "'" + s + "' does not fit " + describe();
            return null;
        }
        if (isMoment()) return moment(s) == null ? "'" + s + "' is no " + kind.name().toLowerCase() : null;
        if (kind == Kinds.TEXT && length > 0 && s.replaceAll(" +$", "").length() > length)
            return "'" + s + "' is longer than " + describe();
        return null;
    }

    private String describe()
    {
        return "the field '" + name + "' (" + length + (isNumber() ? "," + decimals : "") + ")";
    }

    private static BigDecimal truncate(BigDecimal v, int places)
    {
        return v.setScale(places, RoundingMode.DOWN);
    }

    private boolean fits(BigDecimal v)
    {
        return v.setScale(0, RoundingMode.DOWN).abs().compareTo(BigDecimal.TEN.pow(length - decimals)) < 0;
    }

    // A number into the field: cut (or rounded half away from zero) to its decimals; a value
    // too large for its length is a run-time error.
    private void setNumber(BigDecimal v, boolean round)
    {
        if (!isNumber()) {
            store(format(v, -1));
            return;
        }
        if (length > 0) v = v.setScale(decimals, round ? RoundingMode.HALF_UP : RoundingMode.DOWN);
        if (length > 0 && !fits(v)) throw RyRunTimeError.raise("numeric overflow: " + format(v, -1) + " does not fit " + describe());
        num = v;
    }

    private void setText(String s)
    {
        if (isNumber()) {
            BigDecimal d = parseNumber(s);
            if (d == null) throw RyRunTimeError.raise("'" + s + "' is no number for " + describe());
            setNumber(d, false);
        } else if (isMoment()) {
            String m = moment(s);
            if (m == null) throw RyRunTimeError.raise("'" + s + "' is no " + kind.name().toLowerCase() + " for " + describe());
            text = m;
        } else {
            store(s);
        }
    }

    private static String format(BigDecimal v, int places)
    {
        if (places < 0) {
            String s = v.stripTrailingZeros().toPlainString();
            return s.equals("0.0") ? "0" : s;
        }
        return v.setScale(places, RoundingMode.DOWN).toPlainString();
    }

    // The value as a number; a text that holds none is a run-time error.
    private BigDecimal number()
    {
        if (isNumber()) return num;
        BigDecimal d = parseNumber(text);
        if (d == null) throw RyRunTimeError.raise("'" + text.replaceAll(" +$", "") + "' is no number");
        return d;
    }

    // The text form: numbers in plain decimals (a declared field with its decimals), texts of
    // a length without their padding.
    @Override
    public String toString()
    {
        if (isNumber()) return format(num, length > 0 ? decimals : -1);
        if (kind == Kinds.TEXT && length > 0) return text.replaceAll(" +$", "");
        return text;
    }

    private static RyField temp(BigDecimal v)
    {
        RyField f = new RyFixedDecFld();
        f.num = v;
        return f;
    }

    private static RyField need(RyField value)
    {
        if (value == null) throw RyRunTimeError.raise("an operand has no value");
        return value;
    }

    private void copyFrom(RyField value, boolean round)
    {
        need(value);
        if (value.special != NORMAL) {
            String s = specials == null ? null : specials.get(value.special);
            if (s != null) {
                setText(s);
                return;
            }
            if (value.special == EMPTY || value.special == NULL) {
                clear();
                return;
            }
        }
        if (isNumber()) setNumber(value.number(), round);
        else setText(value.toString());
    }

    public void assign(RyField value) { copyFrom(value, false); }
    public void set(RyField value) { copyFrom(value, false); }

    // The assignment that rounds half away from zero.
    public void round(RyField value) { copyFrom(value, true); }

    // A conversion between kinds: a text that holds no value of the field leaves it empty.
    public void castFrom(RyField value)
    {
        need(value);
        String s = value.toString();
        if ((isNumber() && parseNumber(s) == null) || (isMoment() && moment(s) == null)) clear();
        else copyFrom(value, false);
    }

    // ---- Operators: arithmetic gives an intermediate result, a comparison a truth value ----

    private interface Op
    {
        BigDecimal apply(BigDecimal a, BigDecimal b);
    }

    private RyField arith(RyField value, String op, Op f)
    {
        need(value);
        if (!isNumber() && parseNumber(toString()) == null)
            throw RyRunTimeError.raise("'" + op + "' needs numbers, not '" + toString() + "'");
        return temp(f.apply(number(), value.number()));
    }

    private RyField quotient(RyField value, String op, Op f, int length, int decimals)
    {
        if (need(value).number().signum() == 0) throw RyRunTimeError.raise("division by zero");
        RyField q = arith(value, op, f);
        if (length <= 0) return q;
        BigDecimal d = truncate(q.num, decimals);
        if (d.setScale(0, RoundingMode.DOWN).abs().compareTo(BigDecimal.TEN.pow(Math.max(length - decimals, 0))) >= 0)
            throw RyRunTimeError.raise("numeric overflow: the quotient " + format(d, -1) + " does not fit (" + length + "," + decimals + ")");
        return temp(d);
    }

    // A date counts in days, a time in seconds of the day (round the clock), a timestamp in
    // microseconds: the serial of its text (a literal's as written), which must hold a value.
    private static final DateTimeFormatter STAMP = DateTimeFormatter.ofPattern("uuuu-MM-dd-HH.mm.ss.SSSSSS");
    private static final long MICROS_PER_DAY = 86400L * 1000000L;

    private long serial()
    {
        String m = moment(text);
        if (m == null || m.isEmpty()) throw RyRunTimeError.raise("the " + kind.name().toLowerCase() + " has no value to count with");
        if (kind == Kinds.DATE) return LocalDate.parse(m).toEpochDay();
        if (kind == Kinds.TIME) return LocalTime.parse(m).toSecondOfDay();
        LocalDateTime t = LocalDateTime.parse(m, STAMP);
        return t.toLocalDate().toEpochDay() * MICROS_PER_DAY + t.toLocalTime().toNanoOfDay() / 1000;
    }

    // A number added moves a date by days and a time or a timestamp by seconds (a fraction is
    // cut); a date or timestamp outside 0001-01-01 to 9999-12-31 is a run-time error.
    private RyField moved(BigDecimal n)
    {
        BigDecimal units = kind == Kinds.TIMESTAMP ? n.movePointRight(6) : n;
        BigInteger step = units.setScale(0, RoundingMode.DOWN).toBigInteger();
        BigInteger to = BigInteger.valueOf(serial()).add(step);
        RyField r = kind == Kinds.DATE ? new RyDateFld() : kind == Kinds.TIME ? new RyTimeFld() : new RyTimeStampFld();
        if (kind == Kinds.TIME) {
            r.text = LocalTime.ofSecondOfDay(to.mod(BigInteger.valueOf(86400)).longValue()).format(DateTimeFormatter.ofPattern("HH:mm:ss"));
            return r;
        }
        BigInteger perDay = BigInteger.valueOf(kind == Kinds.DATE ? 1 : MICROS_PER_DAY);
        BigInteger first = BigInteger.valueOf(LocalDate.of(1, 1, 1).toEpochDay()).multiply(perDay);
        BigInteger end = BigInteger.valueOf(LocalDate.of(9999, 12, 31).toEpochDay() + 1).multiply(perDay);
        if (to.compareTo(first) < 0 || to.compareTo(end) >= 0)
            throw RyRunTimeError.raise("the " + kind.name().toLowerCase() + " is outside 0001-01-01 to 9999-12-31");
        if (kind == Kinds.DATE) {
            r.text = LocalDate.ofEpochDay(to.longValue()).toString();
        } else {
            long micros = to.longValue();
            long day = Math.floorDiv(micros, MICROS_PER_DAY);
            r.text = LocalDate.ofEpochDay(day).atTime(LocalTime.ofNanoOfDay(Math.floorMod(micros, MICROS_PER_DAY) * 1000)).format(STAMP);
        }
        return r;
    }

    // Numbers add; a date, time or timestamp moves by a number; a text joins the other's text
    // to its own.
    public RyField add(RyField value)
    {
        need(value);
        if (isNumber() && value.isNumber()) return arith(value, "+", BigDecimal::add);
        if (isMoment() && value.isNumber()) return moved(value.number());
        return new RyCharFld(toString() + value.toString());
    }

    // Numbers subtract; a date, time or timestamp moves back by a number, and two of a kind
    // differ by their days or seconds.
    public RyField subtract(RyField value)
    {
        need(value);
        if (isMoment() && value.isNumber()) return moved(value.number().negate());
        if (isMoment() && value.kind == kind) {
            BigDecimal d = BigDecimal.valueOf(serial() - value.serial());
            return temp(kind == Kinds.TIMESTAMP ? d.movePointLeft(6) : d);
        }
        return arith(value, "-", BigDecimal::subtract);
    }
    public RyField multiply(RyField value) { return arith(value, "*", BigDecimal::multiply); }
    public RyField divide(RyField value) { return quotient(value, "/", (a, b) -> a.divide(b, QUOTIENT), 0, 0); }
    public RyField divide(RyField value, int length, int decimals) { return quotient(value, "/", (a, b) -> a.divide(b, QUOTIENT), length, decimals); }
    public RyField modulus(RyField value) { return quotient(value, "%", BigDecimal::remainder, 0, 0); }
    public RyField modulus(RyField value, int length, int decimals) { return quotient(value, "%", BigDecimal::remainder, length, decimals); }

    private int compare(RyField value)
    {
        need(value);
        if (isNumber() && value.isNumber()) return num.compareTo(value.num);
        if (isNumber() || value.isNumber()) {
            BigDecimal a = parseNumber(toString()), b = parseNumber(value.toString());
            if (a != null && b != null) return a.compareTo(b);
        }
        return toString().replaceAll(" +$", "").compareTo(value.toString().replaceAll(" +$", ""));
    }

    private RyField declared(String s)
    {
        try {
            RyField f = (RyField)clone();
            f.special = NORMAL;
            f.setText(s);
            return f;
        } catch (CloneNotSupportedException e) {
            throw new IllegalStateException(e);
        }
    }

    private boolean equal(RyField value)
    {
        need(value);
        if (value.special == EMPTY && (specials == null || !specials.containsKey(EMPTY))) return isEmpty();
        String s = value.special == NORMAL || specials == null ? null : specials.get(value.special);
        if (s != null) return compare(declared(s)) == 0;
        return compare(value) == 0;
    }

    public boolean isEqual(RyField value) { return equal(value); }
    public boolean isNotEqual(RyField value) { return !equal(value); }
    public boolean isLessThan(RyField value) { return compare(value) < 0; }
    public boolean isLessThanOrEqual(RyField value) { return compare(value) <= 0; }
    public boolean isGreaterThan(RyField value) { return compare(value) > 0; }
    public boolean isGreaterThanOrEqual(RyField value) { return compare(value) >= 0; }

    // Empty: the declared empty value, else zero, blanks or no date.
    public boolean isEmpty()
    {
        String s = specials == null ? null : specials.get(EMPTY);
        if (s != null && !s.isEmpty()) return compare(declared(s)) == 0;
        return isNumber() ? num.signum() == 0 : toString().trim().isEmpty();
    }

    public boolean startsWith(RyField value) { return toString().startsWith(need(value).toString().replaceAll(" +$", "")); }
    public boolean contains(RyField value) { return toString().contains(need(value).toString().replaceAll(" +$", "")); }

    public RyIntFld toRyIntFld() { return new RyIntFld(intValue()); }

    // The value as an index or count.
    public int intValue()
    {
        BigInteger i = number().toBigInteger();
        if (i.bitLength() > 31) throw RyRunTimeError.raise("numeric overflow: " + i + " is no index");
        return i.intValue();
    }

    public int getDesignLength() { return length; }
    public int getDesignDecimals() { return decimals; }
    public RyCharFld getColumnName() { return new RyCharFld(column); }
    public RyCharFld getCorrelatedName() { return new RyCharFld(column); }

    // The column the field stands for in its view, and its value as a bound parameter: a
    // number, or the text form (no date is an empty text).
    public String columnName() { return column; }
    public Object boundValue() { return isNumber() ? num : toString(); }
    public void setEmpty() { clear(); }
    public void fromString(String value) { setText(value == null ? "" : value); }

    // A message's pattern filled into the field.
    public void formatMessage(String pattern) { formatMessage(pattern, new Object[0]); }
    public void formatMessage(String pattern, Object[] parameters)
    {
        try {
            setText(RyApplication.fill(pattern, parameters));
        } catch (IllegalArgumentException e) {
            throw RyRunTimeError.raise("the message text '" + pattern + "' cannot be filled: " + e.getMessage());
        }
    }

    // The part of From of the length from the start, counted from 1, into the field.
    public void substring(RyField from, RyField length, RyField start)
    {
        String s = need(from).kind == Kinds.TEXT ? from.text : from.toString();
        BigDecimal n = need(length).number(), i = need(start).number();
        if (i.compareTo(BigDecimal.ONE) < 0 || n.signum() < 0 || i.stripTrailingZeros().scale() > 0
            || n.stripTrailingZeros().scale() > 0 || i.add(n).subtract(BigDecimal.ONE).compareTo(BigDecimal.valueOf(s.length())) > 0)
            throw RyRunTimeError.raise("the substring of " + n + " from " + i + " is outside the text of " + s.length());
        setText(s.substring(i.intValue() - 1, i.intValue() - 1 + n.intValue()));
    }
}
