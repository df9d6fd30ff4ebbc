// The run time of generated Java: a field class as the generated declarations and literals make it.
package RyRun.RyRTTypes;

import java.math.BigDecimal;

public class RyIntFld extends RyField
{
    public RyIntFld() { super(Kinds.NUMBER); }
    public RyIntFld(long value) { super(Kinds.NUMBER); literal(BigDecimal.valueOf(value), NORMAL); }
    public RyIntFld(double value) { super(Kinds.NUMBER); literal(BigDecimal.valueOf(value), NORMAL); }
    public RyIntFld(String value) { super(Kinds.NUMBER); literal(value, NORMAL, 0); }
    public RyIntFld(long value, int special) { super(Kinds.NUMBER); literal(BigDecimal.valueOf(value), special); }
    public RyIntFld(double value, int special) { super(Kinds.NUMBER); literal(BigDecimal.valueOf(value), special); }
    public RyIntFld(String value, int special) { super(Kinds.NUMBER); literalOrLength(value, special); }
    public RyIntFld(String value, int special, int length) { super(Kinds.NUMBER); literal(value, special, length); }
    public RyIntFld(byte usage, int length, char as400, String column, String correlation, RyApplication app)
    {
        super(Kinds.NUMBER);
        declare(usage, length, 0, column);
    }
    public RyIntFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, String correlation, RyApplication app)
    {
        super(Kinds.NUMBER);
        declare(usage, length, 0, column);
        specials(flags, empty, nullValue, low, high);
    }
    public RyIntFld(byte usage, int length, char as400, String column, boolean varchar, boolean varying, boolean dbcs,
        String correlation, RyApplication app, boolean graphic)
    {
        super(Kinds.NUMBER);
        declare(usage, length, 0, column);
    }
    public RyIntFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, boolean varchar, boolean varying, boolean dbcs, String correlation,
        RyApplication app, boolean graphic)
    {
        super(Kinds.NUMBER);
        declare(usage, length, 0, column);
        specials(flags, empty, nullValue, low, high);
    }
    public RyIntFld(byte usage, int length, int decimals, char as400, String column, String correlation,
        RyApplication app)
    {
        super(Kinds.NUMBER);
        declare(usage, length, decimals, column);
    }
    public RyIntFld(byte usage, int length, int decimals, char as400, String column, int flags, String empty,
        String nullValue, String low, String high, int valued, String correlation, RyApplication app)
    {
        super(Kinds.NUMBER);
        declare(usage, length, decimals, column);
        specials(flags, empty, nullValue, low, high);
    }
    public int getValue() { return intValue(); }
}
