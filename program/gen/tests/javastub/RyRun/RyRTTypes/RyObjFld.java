// The stub run time of generated Java: the forms the generated code names, and nothing that runs.
package RyRun.RyRTTypes;

public class RyObjFld extends RyField
{
    public RyObjFld(long value) { }
    public RyObjFld(double value) { }
    public RyObjFld(String value) { }
    public RyObjFld(long value, int special) { }
    public RyObjFld(double value, int special) { }
    public RyObjFld(String value, int special) { }
    public RyObjFld(String value, int special, int length) { }
    public RyObjFld(byte usage, int length, char as400, String column, String correlation, RyApplication app) { }
    public RyObjFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, String correlation, RyApplication app) { }
    public RyObjFld(byte usage, int length, char as400, String column, boolean varchar, boolean varying, boolean dbcs,
        String correlation, RyApplication app, boolean graphic) { }
    public RyObjFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, boolean varchar, boolean varying, boolean dbcs, String correlation,
        RyApplication app, boolean graphic) { }
    public RyObjFld(byte usage, int length, int decimals, char as400, String column, String correlation,
        RyApplication app) { }
    public RyObjFld(byte usage, int length, int decimals, char as400, String column, int flags, String empty,
        String nullValue, String low, String high, int valued, String correlation, RyApplication app) { }
}
