// The stub run time of generated Java: the forms the generated code names, and nothing that runs.
package RyRun.RyRTTypes;

public class RyFixedDecFld extends RyField
{
    public RyFixedDecFld(long value) { }
    public RyFixedDecFld(double value) { }
    public RyFixedDecFld(String value) { }
    public RyFixedDecFld(long value, int special) { }
    public RyFixedDecFld(double value, int special) { }
    public RyFixedDecFld(String value, int special) { }
    public RyFixedDecFld(String value, int special, int length) { }
    public RyFixedDecFld(byte usage, int length, char as400, String column, String correlation, RyApplication app) { }
    public RyFixedDecFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, String correlation, RyApplication app) { }
    public RyFixedDecFld(byte usage, int length, char as400, String column, boolean varchar, boolean varying, boolean dbcs,
        String correlation, RyApplication app, boolean graphic) { }
    public RyFixedDecFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, boolean varchar, boolean varying, boolean dbcs, String correlation,
        RyApplication app, boolean graphic) { }
    public RyFixedDecFld(byte usage, int length, int decimals, char as400, String column, String correlation,
        RyApplication app) { }
    public RyFixedDecFld(byte usage, int length, int decimals, char as400, String column, int flags, String empty,
        String nullValue, String low, String high, int valued, String correlation, RyApplication app) { }
}
