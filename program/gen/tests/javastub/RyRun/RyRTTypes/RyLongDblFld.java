// The stub run time of generated Java: the forms the generated code names, and nothing that runs.
package RyRun.RyRTTypes;

public class RyLongDblFld extends RyField
{
    public RyLongDblFld(long value) { }
    public RyLongDblFld(double value) { }
    public RyLongDblFld(String value) { }
    public RyLongDblFld(long value, int special) { }
    public RyLongDblFld(double value, int special) { }
    public RyLongDblFld(String value, int special) { }
    public RyLongDblFld(String value, int special, int length) { }
    public RyLongDblFld(byte usage, int length, char as400, String column, String correlation, RyApplication app) { }
    public RyLongDblFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, String correlation, RyApplication app) { }
    public RyLongDblFld(byte usage, int length, char as400, String column, boolean varchar, boolean varying, boolean dbcs,
        String correlation, RyApplication app, boolean graphic) { }
    public RyLongDblFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, boolean varchar, boolean varying, boolean dbcs, String correlation,
        RyApplication app, boolean graphic) { }
    public RyLongDblFld(byte usage, int length, int decimals, char as400, String column, String correlation,
        RyApplication app) { }
    public RyLongDblFld(byte usage, int length, int decimals, char as400, String column, int flags, String empty,
        String nullValue, String low, String high, int valued, String correlation, RyApplication app) { }
}
