// The stub run time of generated Java: the forms the generated code names, and nothing that runs.
package RyRun.RyRTTypes;

public class RyLongFld extends RyField
{
    public RyLongFld(long value) { }
    public RyLongFld(double value) { }
    public RyLongFld(String value) { }
    public RyLongFld(long value, int special) { }
    public RyLongFld(double value, int special) { }
    public RyLongFld(String value, int special) { }
    public RyLongFld(String value, int special, int length) { }
    public RyLongFld(byte usage, int length, char as400, String column, String correlation, RyApplication app) { }
    public RyLongFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, String correlation, RyApplication app) { }
    public RyLongFld(byte usage, int length, char as400, String column, boolean varchar, boolean varying, boolean dbcs,
        String correlation, RyApplication app, boolean graphic) { }
    public RyLongFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, boolean varchar, boolean varying, boolean dbcs, String correlation,
        RyApplication app, boolean graphic) { }
    public RyLongFld(byte usage, int length, int decimals, char as400, String column, String correlation,
        RyApplication app) { }
    public RyLongFld(byte usage, int length, int decimals, char as400, String column, int flags, String empty,
        String nullValue, String low, String high, int valued, String correlation, RyApplication app) { }
}
