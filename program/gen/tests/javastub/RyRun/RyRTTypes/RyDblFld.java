// The run time of generated Java: a field class as the generated declarations and literals make it.
package RyRun.RyRTTypes;

import java.math.BigDecimal;

public class RyDblFld extends RyField
{
    public RyDblFld() { super(Kinds.FLOATING); }
    public RyDblFld(long value) { super(Kinds.FLOATING); literal(BigDecimal.valueOf(value), NORMAL); }
    public RyDblFld(double value) { super(Kinds.FLOATING); literal(BigDecimal.valueOf(value), NORMAL); }
    public RyDblFld(String value) { super(Kinds.FLOATING); literal(value, NORMAL, 0); }
    public RyDblFld(long value, int special) { super(Kinds.FLOATING); literal(BigDecimal.valueOf(value), special); }
    public RyDblFld(double value, int special) { super(Kinds.FLOATING); literal(BigDecimal.valueOf(value), special); }
    public RyDblFld(String value, int special) { super(Kinds.FLOATING); literalOrLength(value, special); }
    public RyDblFld(String value, int special, int length) { super(Kinds.FLOATING); literal(value, special, length); }
    public RyDblFld(byte usage, int length, char as400, String column, String correlation, RyApplication app)
    {
        super(Kinds.FLOATING);
        declare(usage, length, 0, column);
    }
    public RyDblFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, String correlation, RyApplication app)
    {
        super(Kinds.FLOATING);
        declare(usage, length, 0, column);
        specials(flags, empty, nullValue, low, high);
    }
    public RyDblFld(byte usage, int length, char as400, String column, boolean varchar, boolean varying, boolean dbcs,
        String correlation, RyApplication app, boolean graphic)
    {
        super(Kinds.FLOATING);
        declare(usage, length, 0, column);
    }
    public RyDblFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, boolean varchar, boolean varying, boolean dbcs, String correlation,
        RyApplication app, boolean graphic)
    {
        super(Kinds.FLOATING);
        declare(usage, length, 0, column);
        specials(flags, empty, nullValue, low, high);
    }
    public RyDblFld(byte usage, int length, int decimals, char as400, String column, String correlation,
        RyApplication app)
    {
        super(Kinds.FLOATING);
        declare(usage, length, decimals, column);
    }
    public RyDblFld(byte usage, int length, int decimals, char as400, String column, int flags, String empty,
        String nullValue, String low, String high, int valued, String correlation, RyApplication app)
    {
        super(Kinds.FLOATING);
        declare(usage, length, decimals, column);
        specials(flags, empty, nullValue, low, high);
    }
}
