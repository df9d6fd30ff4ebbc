// The run time of generated Java: a field class as the generated declarations and literals make it.
package RyRun.RyRTTypes;

import java.math.BigDecimal;

public class RyTimeFld extends RyField
{
    public RyTimeFld() { super(Kinds.TIME); }
    public RyTimeFld(long value) { super(Kinds.TIME); literal(BigDecimal.valueOf(value), NORMAL); }
    public RyTimeFld(double value) { super(Kinds.TIME); literal(BigDecimal.valueOf(value), NORMAL); }
    public RyTimeFld(String value) { super(Kinds.TIME); literal(value, NORMAL, 0); }
    public RyTimeFld(long value, int special) { super(Kinds.TIME); literal(BigDecimal.valueOf(value), special); }
    public RyTimeFld(double value, int special) { super(Kinds.TIME); literal(BigDecimal.valueOf(value), special); }
    public RyTimeFld(String value, int special) { super(Kinds.TIME); literalOrLength(value, special); }
    public RyTimeFld(String value, int special, int length) { super(Kinds.TIME); literal(value, special, length); }
    public RyTimeFld(byte usage, int length, char as400, String column, String correlation, RyApplication app)
    {
        super(Kinds.TIME);
        declare(usage, length, 0, column);
    }
    public RyTimeFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, String correlation, RyApplication app)
    {
        super(Kinds.TIME);
        declare(usage, length, 0, column);
        specials(flags, empty, nullValue, low, high);
    }
    public RyTimeFld(byte usage, int length, char as400, String column, boolean varchar, boolean varying, boolean dbcs,
        String correlation, RyApplication app, boolean graphic)
    {
        super(Kinds.TIME);
        declare(usage, length, 0, column);
    }
    public RyTimeFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, boolean varchar, boolean varying, boolean dbcs, String correlation,
        RyApplication app, boolean graphic)
    {
        super(Kinds.TIME);
        declare(usage, length, 0, column);
        specials(flags, empty, nullValue, low, high);
    }
    public RyTimeFld(byte usage, int length, int decimals, char as400, String column, String correlation,
        RyApplication app)
    {
        super(Kinds.TIME);
        declare(usage, length, decimals, column);
    }
    public RyTimeFld(byte usage, int length, int decimals, char as400, String column, int flags, String empty,
        String nullValue, String low, String high, int valued, String correlation, RyApplication app)
    {
        super(Kinds.TIME);
        declare(usage, length, decimals, column);
        specials(flags, empty, nullValue, low, high);
    }
}
