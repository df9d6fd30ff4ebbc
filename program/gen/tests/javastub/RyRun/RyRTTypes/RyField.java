// The stub run time of generated Java: the forms the generated code names, and nothing that runs.
package RyRun.RyRTTypes;

// A field of the run time: the usages of a declaration, the special values, the operators.
public abstract class RyField
{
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

    public static final int NORMAL = 0;
    public static final int NULL = 1;
    public static final int EMPTY = 2;
    public static final int LOVAL = 4;
    public static final int HIVAL = 8;

    public void assign(RyField value) { }
    public void round(RyField value) { }
    public RyField add(RyField value) { return this; }
    public RyField subtract(RyField value) { return this; }
    public RyField multiply(RyField value) { return this; }
    public RyField divide(RyField value) { return this; }
    public RyField divide(RyField value, int length, int decimals) { return this; }
    public RyField modulus(RyField value) { return this; }
    public RyField modulus(RyField value, int length, int decimals) { return this; }
    public boolean isEqual(RyField value) { return false; }
    public boolean isNotEqual(RyField value) { return false; }
    public boolean isLessThan(RyField value) { return false; }
    public boolean isLessThanOrEqual(RyField value) { return false; }
    public boolean isGreaterThan(RyField value) { return false; }
    public boolean isGreaterThanOrEqual(RyField value) { return false; }
    public RyIntFld toRyIntFld() { return new RyIntFld(0); }
    public int getDesignLength() { return 0; }
    public int getDesignDecimals() { return 0; }
    public RyCharFld getColumnName() { return new RyCharFld(""); }
    public RyCharFld getCorrelatedName() { return new RyCharFld(""); }
    public void setEmpty() { }
    public void set(RyField value) { }
    public void fromString(String value) { }
    public void castFrom(RyField value) { }
    public void substring(RyField from, RyField length, RyField start) { }
    public void formatMessage(String pattern) { }
    public void formatMessage(String pattern, Object[] parameters) { }
}
