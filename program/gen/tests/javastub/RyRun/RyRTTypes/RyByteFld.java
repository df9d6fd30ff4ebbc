// The stub run time of generated Java: the forms the generated code names, and nothing that runs.
package RyRun.RyRTTypes;

public class RyByteFld extends RyField
{
    public RyByteFld(long value) { }
    public RyByteFld(double value) { }
    public RyByteFld(String value) { }
    public RyByteFld(long value, int special) { }
    public RyByteFld(double value, int special) { }
    public RyByteFld(String value, int special) { }
    public RyByteFld(String value, int special, int length) { }
    public RyByteFld(byte usage, int length, char as400, String column, String correlation, RyApplication app) { }
    public RyByteFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, String correlation, RyApplication app) { }
    public RyByteFld(byte usage, int length, char as400, String column, boolean varchar, boolean varying, boolean dbcs,
        String correlation, RyApplication app, boolean graphic) { }
    public RyByteFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, boolean varchar, boolean varying, boolean dbcs, String correlation,
        RyApplication app, boolean graphic) { }
    public RyByteFld(byte usage, int length, int decimals, char as400, String column, String correlation,
        RyApplication app) { }
    public RyByteFld(byte usage, int length, int decimals, char as400, String column, int flags, String empty,
        String nullValue, String low, String high, int valued, String correlation, RyApplication app) { }
}
