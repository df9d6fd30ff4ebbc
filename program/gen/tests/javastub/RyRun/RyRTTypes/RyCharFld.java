// The run time of generated Java: a field class as the generated declarations and literals make it.
package RyRun.RyRTTypes;

import java.math.BigDecimal;

public class RyCharFld extends RyField
{
    public RyCharFld() { super(Kinds.TEXT); }
    public RyCharFld(long value) { super(Kinds.TEXT); literal(BigDecimal.valueOf(value), NORMAL); }
    public RyCharFld(double value) { super(Kinds.TEXT); literal(BigDecimal.valueOf(value), NORMAL); }
    public RyCharFld(String value) { super(Kinds.TEXT); literal(value, NORMAL, 0); }
    public RyCharFld(long value, int special) { super(Kinds.TEXT); literal(BigDecimal.valueOf(value), special); }
    public RyCharFld(double value, int special) { super(Kinds.TEXT); literal(BigDecimal.valueOf(value), special); }
    public RyCharFld(String value, int special) { super(Kinds.TEXT); literalOrLength(value, special); }
    public RyCharFld(String value, int special, int length) { super(Kinds.TEXT); literal(value, special, length); }
    public RyCharFld(byte usage, int length, char as400, String column, String correlation, RyApplication app)
    {
        super(Kinds.TEXT);
        declare(usage, length, 0, column);
    }
    public RyCharFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, String correlation, RyApplication app)
    {
        super(Kinds.TEXT);
        declare(usage, length, 0, column);
        specials(flags, empty, nullValue, low, high);
    }
    public RyCharFld(byte usage, int length, char as400, String column, boolean varchar, boolean varying, boolean dbcs,
        String correlation, RyApplication app, boolean graphic)
    {
        super(Kinds.TEXT);
        declare(usage, length, 0, column);
    }
    public RyCharFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, boolean varchar, boolean varying, boolean dbcs, String correlation,
        RyApplication app, boolean graphic)
    {
        super(Kinds.TEXT);
        declare(usage, length, 0, column);
        specials(flags, empty, nullValue, low, high);
    }
    public RyCharFld(byte usage, int length, int decimals, char as400, String column, String correlation,
        RyApplication app)
    {
        super(Kinds.TEXT);
        declare(usage, length, decimals, column);
    }
    public RyCharFld(byte usage, int length, int decimals, char as400, String column, int flags, String empty,
        String nullValue, String low, String high, int valued, String correlation, RyApplication app)
    {
        super(Kinds.TEXT);
        declare(usage, length, decimals, column);
        specials(flags, empty, nullValue, low, high);
    }
    public String getValue() { return toString(); }
}
