// The run time of generated Java: a field class as the generated declarations and literals make it.
package RyRun.RyRTTypes;

import java.math.BigDecimal;

public class RyFixedDecFld extends RyField
{
    public RyFixedDecFld() { super(Kinds.NUMBER); }
    public RyFixedDecFld(long value) { super(Kinds.NUMBER); literal(BigDecimal.valueOf(value), NORMAL); }
    public RyFixedDecFld(double value) { super(Kinds.NUMBER); literal(BigDecimal.valueOf(value), NORMAL); }
    public RyFixedDecFld(String value) { super(Kinds.NUMBER); literal(value, NORMAL, 0); }
    public RyFixedDecFld(long value, int special) { super(Kinds.NUMBER); literal(BigDecimal.valueOf(value), special); }
    public RyFixedDecFld(double value, int special) { super(Kinds.NUMBER); literal(BigDecimal.valueOf(value), special); }
    public RyFixedDecFld(String value, int special) { super(Kinds.NUMBER); literalOrLength(value, special); }
    public RyFixedDecFld(String value, int special, int length) { super(Kinds.NUMBER); literal(value, special, length); }
    public RyFixedDecFld(byte usage, int length, char as400, String column, String correlation, RyApplication app)
    {
        super(Kinds.NUMBER);
        declare(usage, length, 0, column);
    }
    public RyFixedDecFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, String correlation, RyApplication app)
    {
        super(Kinds.NUMBER);
        declare(usage, length, 0, column);
        specials(flags, empty, nullValue, low, high);
    }
    public RyFixedDecFld(byte usage, int length, char as400, String column, boolean varchar, boolean varying, boolean dbcs,
        String correlation, RyApplication app, boolean graphic)
    {
        super(Kinds.NUMBER);
        declare(usage, length, 0, column);
    }
    public RyFixedDecFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, boolean varchar, boolean varying, boolean dbcs, String correlation,
        RyApplication app, boolean graphic)
    {
        super(Kinds.NUMBER);
        declare(usage, length, 0, column);
        specials(flags, empty, nullValue, low, high);
    }
    public RyFixedDecFld(byte usage, int length, int decimals, char as400, String column, String correlation,
        RyApplication app)
    {
        super(Kinds.NUMBER);
        declare(usage, length, decimals, column);
    }
    public RyFixedDecFld(byte usage, int length, int decimals, char as400, String column, int flags, String empty,
        String nullValue, String low, String high, int valued, String correlation, RyApplication app)
    {
        super(Kinds.NUMBER);
        declare(usage, length, decimals, column);
        specials(flags, empty, nullValue, low, high);
    }
}
