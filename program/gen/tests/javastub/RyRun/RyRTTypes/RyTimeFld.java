// The stub run time of generated Java: the forms the generated code names, and nothing that runs.
package RyRun.RyRTTypes;

public class RyTimeFld extends RyField
{
    public RyTimeFld(long value) { }
    public RyTimeFld(double value) { }
    public RyTimeFld(String value) { }
    public RyTimeFld(long value, int special) { }
    public RyTimeFld(double value, int special) { }
    public RyTimeFld(String value, int special) { }
    public RyTimeFld(String value, int special, int length) { }
    public RyTimeFld(byte usage, int length, char as400, String column, String correlation, RyApplication app) { }
    public RyTimeFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, String correlation, RyApplication app) { }
    public RyTimeFld(byte usage, int length, char as400, String column, boolean varchar, boolean varying, boolean dbcs,
        String correlation, RyApplication app, boolean graphic) { }
    public RyTimeFld(byte usage, int length, char as400, String column, int flags, String empty, String nullValue,
        String low, String high, int valued, boolean varchar, boolean varying, boolean dbcs, String correlation,
        RyApplication app, boolean graphic) { }
    public RyTimeFld(byte usage, int length, int decimals, char as400, String column, String correlation,
        RyApplication app) { }
    public RyTimeFld(byte usage, int length, int decimals, char as400, String column, int flags, String empty,
        String nullValue, String low, String high, int valued, String correlation, RyApplication app) { }
}
