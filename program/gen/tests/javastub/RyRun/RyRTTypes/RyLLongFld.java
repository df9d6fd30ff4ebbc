// The stub run time of generated Java: the forms the generated code names, and nothing that runs.
package RyRun.RyRTTypes;

public class RyLLongFld extends RyField
{
    public RyLLongFld(long value) { }
    public RyLLongFld(double value) { }
    public RyLLongFld(String value) { }
    public RyLLongFld(long value, int special) { }
    public RyLLongFld(double value, int special) { }
    public RyLLongFld(String value, int special) { }
    public RyLLongFld(String value, int special, int length) { }
    public RyLLongFld(byte usage, int length, char as400, String column, String correlation, RyApplication app) { }
    public RyLLongFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, String correlation, RyApplication app) { }
    public RyLLongFld(byte usage, int length, char as400, String column, boolean varchar, boolean varying, boolean dbcs,
        String correlation, RyApplication app, boolean graphic) { }
    public RyLLongFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, boolean varchar, boolean varying, boolean dbcs, String correlation,
        RyApplication app, boolean graphic) { }
    public RyLLongFld(byte usage, int length, int decimals, char as400, String column, String correlation,
        RyApplication app) { }
    public RyLLongFld(byte usage, int length, int decimals, char as400, String column, int flags, String empty,
        String nullValue, String low, String high, int valued, String correlation, RyApplication app) { }
}
