// The run time of generated Java: a field class as the generated declarations and literals make it.
package RyRun.RyRTTypes;

import java.math.BigDecimal;

public class RyObjFld extends RyField
{
    public RyObjFld() { super(Kinds.OBJECT); }
    public RyObjFld(long value) { super(Kinds.OBJECT); literal(BigDecimal.valueOf(value), NORMAL); }
    public RyObjFld(double value) { super(Kinds.OBJECT); literal(BigDecimal.valueOf(value), NORMAL); }
    public RyObjFld(String value) { super(Kinds.OBJECT); literal(value, NORMAL, 0); }
    public RyObjFld(long value, int special) { super(Kinds.OBJECT); literal(BigDecimal.valueOf(value), special); }
    public RyObjFld(double value, int special) { super(Kinds.OBJECT); literal(BigDecimal.valueOf(value), special); }
    public RyObjFld(String value, int special) { super(Kinds.OBJECT); literalOrLength(value, special); }
    public RyObjFld(String value, int special, int length) { super(Kinds.OBJECT); literal(value, special, length); }
    public RyObjFld(byte usage, int length, char as400, String column, String correlation, RyApplication app)
    {
        super(Kinds.OBJECT);
        declare(usage, length, 0, column);
    }
    public RyObjFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, String correlation, RyApplication app)
    {
        super(Kinds.OBJECT);
        declare(usage, length, 0, column);
        specials(flags, empty, nullValue, low, high);
    }
    public RyObjFld(byte usage, int length, char as400, String column, boolean varchar, boolean varying, boolean dbcs,
        String correlation, RyApplication app, boolean graphic)
    {
        super(Kinds.OBJECT);
        declare(usage, length, 0, column);
    }
    public RyObjFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, boolean varchar, boolean varying, boolean dbcs, String correlation,
        RyApplication app, boolean graphic)
    {
        super(Kinds.OBJECT);
        declare(usage, length, 0, column);
        specials(flags, empty, nullValue, low, high);
    }
    public RyObjFld(byte usage, int length, int decimals, char as400, String column, String correlation,
        RyApplication app)
    {
        super(Kinds.OBJECT);
        declare(usage, length, decimals, column);
    }
    public RyObjFld(byte usage, int length, int decimals, char as400, String column, int flags, String empty,
        String nullValue, String low, String high, int valued, String correlation, RyApplication app)
    {
        super(Kinds.OBJECT);
        declare(usage, length, decimals, column);
        specials(flags, empty, nullValue, low, high);
    }
}
