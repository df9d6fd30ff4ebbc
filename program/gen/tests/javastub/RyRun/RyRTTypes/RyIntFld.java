// The stub run time of generated Java: the forms the generated code names, and nothing that runs.
package RyRun.RyRTTypes;

public class RyIntFld extends RyField
{
    public int getValue() { return 0; }
    public RyIntFld(long value) { }
    public RyIntFld(double value) { }
    public RyIntFld(String value) { }
    public RyIntFld(long value, int special) { }
    public RyIntFld(double value, int special) { }
    public RyIntFld(String value, int special) { }
    public RyIntFld(String value, int special, int length) { }
    public RyIntFld(byte usage, int length, char as400, String column, String correlation, RyApplication app) { }
    public RyIntFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, String correlation, RyApplication app) { }
    public RyIntFld(byte usage, int length, char as400, String column, boolean varchar, boolean varying, boolean dbcs,
        String correlation, RyApplication app, boolean graphic) { }
    public RyIntFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, boolean varchar, boolean varying, boolean dbcs, String correlation,
        RyApplication app, boolean graphic) { }
    public RyIntFld(byte usage, int length, int decimals, char as400, String column, String correlation,
        RyApplication app) { }
    public RyIntFld(byte usage, int length, int decimals, char as400, String column, int flags, String empty,
        String nullValue, String low, String high, int valued, String correlation, RyApplication app) { }
}
