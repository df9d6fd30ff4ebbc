// The stub run time of generated Java: the forms the generated code names, and nothing that runs.
package RyRun.RyRTTypes;

public class RyDblFld extends RyField
{
    public RyDblFld(long value) { }
    public RyDblFld(double value) { }
    public RyDblFld(String value) { }
    public RyDblFld(long value, int special) { }
    public RyDblFld(double value, int special) { }
    public RyDblFld(String value, int special) { }
    public RyDblFld(String value, int special, int length) { }
    public RyDblFld(byte usage, int length, char as400, String column, String correlation, RyApplication app) { }
    public RyDblFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, String correlation, RyApplication app) { }
    public RyDblFld(byte usage, int length, char as400, String column, boolean varchar, boolean varying, boolean dbcs,
        String correlation, RyApplication app, boolean graphic) { }
    public RyDblFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, boolean varchar, boolean varying, boolean dbcs, String correlation,
        RyApplication app, boolean graphic) { }
    public RyDblFld(byte usage, int length, int decimals, char as400, String column, String correlation,
        RyApplication app) { }
    public RyDblFld(byte usage, int length, int decimals, char as400, String column, int flags, String empty,
        String nullValue, String low, String high, int valued, String correlation, RyApplication app) { }
}
