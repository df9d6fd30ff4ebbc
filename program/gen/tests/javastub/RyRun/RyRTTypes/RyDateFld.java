// The stub run time of generated Java: the forms the generated code names, and nothing that runs.
package RyRun.RyRTTypes;

public class RyDateFld extends RyField
{
    public RyDateFld(long value) { }
    public RyDateFld(double value) { }
    public RyDateFld(String value) { }
    public RyDateFld(long value, int special) { }
    public RyDateFld(double value, int special) { }
    public RyDateFld(String value, int special) { }
    public RyDateFld(String value, int special, int length) { }
    public RyDateFld(byte usage, int length, char as400, String column, String correlation, RyApplication app) { }
    public RyDateFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, String correlation, RyApplication app) { }
    public RyDateFld(byte usage, int length, char as400, String column, boolean varchar, boolean varying, boolean dbcs,
        String correlation, RyApplication app, boolean graphic) { }
    public RyDateFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, boolean varchar, boolean varying, boolean dbcs, String correlation,
        RyApplication app, boolean graphic) { }
    public RyDateFld(byte usage, int length, int decimals, char as400, String column, String correlation,
        RyApplication app) { }
    public RyDateFld(byte usage, int length, int decimals, char as400, String column, int flags, String empty,
        String nullValue, String low, String high, int valued, String correlation, RyApplication app) { }
}
