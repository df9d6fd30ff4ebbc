// The stub run time of generated Java: the forms the generated code names, and nothing that runs.
package RyRun.RyRTTypes;

public class RyBlobFld extends RyField
{
    public RyBlobFld(long value) { }
    public RyBlobFld(double value) { }
    public RyBlobFld(String value) { }
    public RyBlobFld(long value, int special) { }
    public RyBlobFld(double value, int special) { }
    public RyBlobFld(String value, int special) { }
    public RyBlobFld(String value, int special, int length) { }
    public RyBlobFld(byte usage, int length, char as400, String column, String correlation, RyApplication app) { }
    public RyBlobFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, String correlation, RyApplication app) { }
    public RyBlobFld(byte usage, int length, char as400, String column, boolean varchar, boolean varying, boolean dbcs,
        String correlation, RyApplication app, boolean graphic) { }
    public RyBlobFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, boolean varchar, boolean varying, boolean dbcs, String correlation,
        RyApplication app, boolean graphic) { }
    public RyBlobFld(byte usage, int length, int decimals, char as400, String column, String correlation,
        RyApplication app) { }
    public RyBlobFld(byte usage, int length, int decimals, char as400, String column, int flags, String empty,
        String nullValue, String low, String high, int valued, String correlation, RyApplication app) { }
}
