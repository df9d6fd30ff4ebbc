// The stub run time of generated Java: the forms the generated code names, and nothing that runs.
package RyRun.RyRTTypes;

public class RyCharFld extends RyField
{
    public String getValue() { return ""; }
    public RyCharFld(long value) { }
    public RyCharFld(double value) { }
    public RyCharFld(String value) { }
    public RyCharFld(long value, int special) { }
    public RyCharFld(double value, int special) { }
    public RyCharFld(String value, int special) { }
    public RyCharFld(String value, int special, int length) { }
    public RyCharFld(byte usage, int length, char as400, String column, String correlation, RyApplication app) { }
    public RyCharFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, String correlation, RyApplication app) { }
    public RyCharFld(byte usage, int length, char as400, String column, boolean varchar, boolean varying, boolean dbcs,
        String correlation, RyApplication app, boolean graphic) { }
    public RyCharFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, boolean varchar, boolean varying, boolean dbcs, String correlation,
        RyApplication app, boolean graphic) { }
    public RyCharFld(byte usage, int length, int decimals, char as400, String column, String correlation,
        RyApplication app) { }
    public RyCharFld(byte usage, int length, int decimals, char as400, String column, int flags, String empty,
        String nullValue, String low, String high, int valued, String correlation, RyApplication app) { }
}
