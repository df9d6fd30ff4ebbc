// The run time of generated Java: a field class as the generated declarations and literals make it.
package RyRun.RyRTTypes;

import java.math.BigDecimal;

public class RyTimeStampFld extends RyField
{
    public RyTimeStampFld() { super(Kinds.TIMESTAMP); }
    public RyTimeStampFld(long value) { super(Kinds.TIMESTAMP); literal(BigDecimal.valueOf(value), NORMAL); }
    public RyTimeStampFld(double value) { super(Kinds.TIMESTAMP); literal(BigDecimal.valueOf(value), NORMAL); }
    public RyTimeStampFld(String value) { super(Kinds.TIMESTAMP); literal(value, NORMAL, 0); }
    public RyTimeStampFld(long value, int special) { super(Kinds.TIMESTAMP); literal(BigDecimal.valueOf(value), special); }
    public RyTimeStampFld(double value, int special) { super(Kinds.TIMESTAMP); literal(BigDecimal.valueOf(value), special); }
    public RyTimeStampFld(String value, int special) { super(Kinds.TIMESTAMP); literalOrLength(value, special); }
    public RyTimeStampFld(String value, int special, int length) { super(Kinds.TIMESTAMP); literal(value, special, length); }
    public RyTimeStampFld(byte usage, int length, char as400, String column, String correlation, RyApplication app)
    {
        super(Kinds.TIMESTAMP);
        declare(usage, length, 0, column);
    }
    public RyTimeStampFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, String correlation, RyApplication app)
    {
        super(Kinds.TIMESTAMP);
        declare(usage, length, 0, column);
        specials(flags, empty, nullValue, low, high);
    }
    public RyTimeStampFld(byte usage, int length, char as400, String column, boolean varchar, boolean varying, boolean dbcs,
        String correlation, RyApplication app, boolean graphic)
    {
        super(Kinds.TIMESTAMP);
        declare(usage, length, 0, column);
    }
    public RyTimeStampFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, boolean varchar, boolean varying, boolean dbcs, String correlation,
        RyApplication app, boolean graphic)
    {
        super(Kinds.TIMESTAMP);
        declare(usage, length, 0, column);
        specials(flags, empty, nullValue, low, high);
    }
    public RyTimeStampFld(byte usage, int length, int decimals, char as400, String column, String correlation,
        RyApplication app)
    {
        super(Kinds.TIMESTAMP);
        declare(usage, length, decimals, column);
    }
    public RyTimeStampFld(byte usage, int length, int decimals, char as400, String column, int flags, String empty,
        String nullValue, String low, String high, int valued, String correlation, RyApplication app)
    {
        super(Kinds.TIMESTAMP);
        declare(usage, length, decimals, column);
        specials(flags, empty, nullValue, low, high);
    }
}
