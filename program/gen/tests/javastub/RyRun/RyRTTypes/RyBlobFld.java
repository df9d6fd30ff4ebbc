// The run time of generated Java: a field class as the generated declarations and literals make it.
package RyRun.RyRTTypes;

import java.math.BigDecimal;

public class RyBlobFld extends RyField
{
    public RyBlobFld() { super(Kinds.BYTES); }
    public RyBlobFld(long value) { super(Kinds.BYTES); literal(BigDecimal.valueOf(value), NORMAL); }
    public RyBlobFld(double value) { super(Kinds.BYTES); literal(BigDecimal.valueOf(value), NORMAL); }
    public RyBlobFld(String value) { super(Kinds.BYTES); literal(value, NORMAL, 0); }
    public RyBlobFld(long value, int special) { super(Kinds.BYTES); literal(BigDecimal.valueOf(value), special); }
    public RyBlobFld(double value, int special) { super(Kinds.BYTES); literal(BigDecimal.valueOf(value), special); }
    public RyBlobFld(String value, int special) { super(Kinds.BYTES); literalOrLength(value, special); }
    public RyBlobFld(String value, int special, int length) { super(Kinds.BYTES); literal(value, special, length); }
    public RyBlobFld(byte usage, int length, char as400, String column, String correlation, RyApplication app)
    {
        super(Kinds.BYTES);
        declare(usage, length, 0, column);
    }
    public RyBlobFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, String correlation, RyApplication app)
    {
        super(Kinds.BYTES);
        declare(usage, length, 0, column);
        specials(flags, empty, nullValue, low, high);
    }
    public RyBlobFld(byte usage, int length, char as400, String column, boolean varchar, boolean varying, boolean dbcs,
        String correlation, RyApplication app, boolean graphic)
    {
        super(Kinds.BYTES);
        declare(usage, length, 0, column);
    }
    public RyBlobFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, boolean varchar, boolean varying, boolean dbcs, String correlation,
        RyApplication app, boolean graphic)
    {
        super(Kinds.BYTES);
        declare(usage, length, 0, column);
        specials(flags, empty, nullValue, low, high);
    }
    public RyBlobFld(byte usage, int length, int decimals, char as400, String column, String correlation,
        RyApplication app)
    {
        super(Kinds.BYTES);
        declare(usage, length, decimals, column);
    }
    public RyBlobFld(byte usage, int length, int decimals, char as400, String column, int flags, String empty,
        String nullValue, String low, String high, int valued, String correlation, RyApplication app)
    {
        super(Kinds.BYTES);
        declare(usage, length, decimals, column);
        specials(flags, empty, nullValue, low, high);
    }
}
