// The stub run time of generated Java: the forms the generated code names, and nothing that runs.
package RyRun.RyRTTypes;

// The application a generated function runs in.
public class RyApplication
{
    public static final int LOG = 0;
    public static final int DIALOG = 1;
    public static final int STATUS = 2;
    public static final int ENQUIRY = 3;

    public int logx(String text, int kind) { return 0; }
    public int logx(String text, Object[] parameters, int kind) { return 0; }
}
