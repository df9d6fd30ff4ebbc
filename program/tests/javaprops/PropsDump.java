// The check of generated property files: loads each file named with java.util.Properties, as
// the Java client's run time reads it, and prints its keys and values in key order, one
// "key=value" line each, a line end in a value as "\n" and a backslash doubled, in UTF-8.
import java.io.FileInputStream;
import java.io.InputStream;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.util.Properties;
import java.util.TreeSet;

public class PropsDump
{
    public static void main(String[] args) throws Exception
    {
        PrintStream out = new PrintStream(System.out, true, StandardCharsets.UTF_8);
        for (String file : args) {
            Properties props = new Properties();
            try (InputStream in = new FileInputStream(file)) {
                props.load(in);
            }
            for (String key : new TreeSet<String>(props.stringPropertyNames()))
                out.print(key + "=" + props.getProperty(key).replace("\\", "\\\\").replace("\n", "\\n") + "\n");
        }
    }
}
