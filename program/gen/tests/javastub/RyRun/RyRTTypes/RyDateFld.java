// The run time of generated Java: a field class as the generated declarations and literals make it.
package RyRun.RyRTTypes;

import java.math.BigDecimal;

public class RyDateFld extends RyField
{
    public RyDateFld() { super(Kinds.DATE); }
    public RyDateFld(long value) { super(Kinds.DATE); literal(BigDecimal.valueOf(value), NORMAL); }
    public RyDateFld(double value) { super(Kinds.DATE); literal(BigDecimal.valueOf(value), NORMAL); }
    public RyDateFld(String value) { super(Kinds.DATE); literal(value, NORMAL, 0); }
    public RyDateFld(long value, int special) { super(Kinds.DATE); literal(BigDecimal.valueOf(value), special); }
    public RyDateFld(double value, int special) { super(Kinds.DATE); literal(BigDecimal.valueOf(value), special); }
    public RyDateFld(String value, int special) { super(Kinds.DATE); literalOrLength(value, special); }
    public RyDateFld(String value, int special, int length) { super(Kinds.DATE); literal(value, special, length); }
    public RyDateFld(byte usage, int length, char as400, String column, String correlation, RyApplication app)
    {
        super(Kinds.DATE);
        declare(usage, length, 0, column);
    }
    public RyDateFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, String correlation, RyApplication app)
    {
        super(Kinds.DATE);
        declare(usage, length, 0, column);
        specials(flags, empty, nullValue, low, high);
    }
    public RyDateFld(byte usage, int length, char as400, String column, boolean varchar, boolean varying, boolean dbcs,
        String correlation, RyApplication app, boolean graphic)
    {
        super(Kinds.DATE);
        declare(usage, length, 0, column);
    }
    public RyDateFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, boolean varchar, boolean varying, boolean dbcs, String correlation,
        RyApplication app, boolean graphic)
    {
        super(Kinds.DATE);
        declare(usage, length, 0, column);
        specials(flags, empty, nullValue, low, high);
    }
    public RyDateFld(byte usage, int length, int decimals, char as400, String column, String correlation,
        RyApplication app)
    {
        super(Kinds.DATE);
        declare(usage, length, decimals, column);
    }
    public RyDateFld(byte usage, int length, int decimals, char as400, String column, int flags, String empty,
        String nullValue, String low, String high, int valued, String correlation, RyApplication app)
    {
        super(Kinds.DATE);
        declare(usage, length, decimals, column);
        specials(flags, empty, nullValue, low, high);
    }
}
