// The stub run time of generated Java: the forms the generated code names, and nothing that runs.
package RyRun.RyRTTypes;

public class RyTimeStampFld extends RyField
{
    public RyTimeStampFld(long value) { }
    public RyTimeStampFld(double value) { }
    public RyTimeStampFld(String value) { }
    public RyTimeStampFld(long value, int special) { }
    public RyTimeStampFld(double value, int special) { }
    public RyTimeStampFld(String value, int special) { }
    public RyTimeStampFld(String value, int special, int length) { }
    public RyTimeStampFld(byte usage, int length, char as400, String column, String correlation, RyApplication app) { }
    public RyTimeStampFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, String correlation, RyApplication app) { }
    public RyTimeStampFld(byte usage, int length, char as400, String column, boolean varchar, boolean varying, boolean dbcs,
        String correlation, RyApplication app, boolean graphic) { }
    public RyTimeStampFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, boolean varchar, boolean varying, boolean dbcs, String correlation,
        RyApplication app, boolean graphic) { }
    public RyTimeStampFld(byte usage, int length, int decimals, char as400, String column, String correlation,
        RyApplication app) { }
    public RyTimeStampFld(byte usage, int length, int decimals, char as400, String column, int flags, String empty,
        String nullValue, String low, String high, int valued, String correlation, RyApplication app) { }
}
