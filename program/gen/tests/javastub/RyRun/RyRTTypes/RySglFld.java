// The stub run time of generated Java: the forms the generated code names, and nothing that runs.
package RyRun.RyRTTypes;

public class RySglFld extends RyField
{
    public RySglFld(long value) { }
    public RySglFld(double value) { }
    public RySglFld(String value) { }
    public RySglFld(long value, int special) { }
    public RySglFld(double value, int special) { }
    public RySglFld(String value, int special) { }
    public RySglFld(String value, int special, int length) { }
    public RySglFld(byte usage, int length, char as400, String column, String correlation, RyApplication app) { }
    public RySglFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, String correlation, RyApplication app) { }
    public RySglFld(byte usage, int length, char as400, String column, boolean varchar, boolean varying, boolean dbcs,
        String correlation, RyApplication app, boolean graphic) { }
    public RySglFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, boolean varchar, boolean varying, boolean dbcs, String correlation,
        RyApplication app, boolean graphic) { }
    public RySglFld(byte usage, int length, int decimals, char as400, String column, String correlation,
        RyApplication app) { }
    public RySglFld(byte usage, int length, int decimals, char as400, String column, int flags, String empty,
        String nullValue, String low, String high, int valued, String correlation, RyApplication app) { }
}
