// The run time of generated Java: the application a generated function runs in, with the
// run's message log, the message texts by key and the runtime settings of the client
// properties file.
package RyRun.RyRTTypes;

import java.io.File;
import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStreamReader;
import java.io.Reader;
import java.nio.charset.Charset;
import java.nio.file.Files;
import java.nio.file.StandardOpenOption;
import java.text.MessageFormat;
import java.util.HashMap;
import java.util.Map;
import java.util.Properties;

public class RyApplication
{
    public static final int LOG = 0;
    public static final int DIALOG = 1;
    public static final int STATUS = 2;
    public static final int ENQUIRY = 3;

    private static final Charset TEXT = Charset.forName("windows-1252");
    private static RyApplication current;
    private final Properties settings = new Properties();
    private final File folder;
    private final String logPath;
    private Map<String, String> texts;
    private boolean toldNoWindow;
    private int errors;
    private boolean terminated;

    // The settings folder holds "ryclient.properties"; a missing file leaves the defaults.
    private RyApplication(File folder)
    {
        this.folder = folder;
        File file = new File(folder, "ryclient.properties");
        if (file.isFile()) {
            try (Reader in = new InputStreamReader(new FileInputStream(file), TEXT)) {
                settings.load(in);
            } catch (IOException e) {
                System.err.println("The settings " + file + " cannot be read: " + e.getMessage());
            }
        }
        logPath = setting("MessageLog", "RYMSG.LOG");
    }

    // The application of the run, its settings from the folder the launcher names.
    public static synchronized RyApplication start(File folder)
    {
        current = new RyApplication(folder);
        return current;
    }

    public static synchronized RyApplication current()
    {
        if (current == null) current = new RyApplication(new File("."));
        return current;
    }

    public String setting(String key, String fallback)
    {
        String s = settings.getProperty(key);
        return s == null || s.isEmpty() ? fallback : s;
    }

    // The run-time errors and error messages written so far.
    public int getErrorCount() { return errors; }
    public boolean isTerminated() { return terminated; }
    public void setTerminated(boolean f) { terminated = f; }

    // One record a line, written whole: a kind letter, a blank and the text.
    public synchronized void log(char kind, String text)
    {
        String line = kind + " " + (text == null ? "" : text).replace('\r', ' ').replace('\n', ' ') + "\n";
        try {
            Files.write(new File(logPath).toPath(), line.getBytes(TEXT), StandardOpenOption.CREATE, StandardOpenOption.APPEND);
        } catch (IOException e) {
            System.err.println("The message log " + logPath + " cannot be written: " + e.getMessage());
            System.err.print(line);
        }
    }

    public void logError(String text)
    {
        errors++;
        log('E', text);
    }

    // What has no run time here (panels, dialogs, controls) says so once and fails.
    public void noWindow(String what)
    {
        if (toldNoWindow) return;
        toldNoWindow = true;
        log('W', "W-RT: no window run time here (" + what + ")");
    }

    // A message text of the generated message resource files ("*.resource", in the properties
    // form) in the settings folder or the current folder, by its key; an unknown key stands
    // for itself.
    public synchronized String text(String key)
    {
        if (texts == null) {
            texts = new HashMap<>();
            for (File dir : new File[] {folder, new File(".")}) {
                File[] files = dir.listFiles((d, n) -> n.endsWith(".resource"));
                if (files == null) continue;
                for (File file : files) {
                    Properties p = new Properties();
                    try (Reader in = new InputStreamReader(new FileInputStream(file), TEXT)) {
                        p.load(in);
                        for (String name : p.stringPropertyNames()) texts.put(name, p.getProperty(name));
                    } catch (IOException e) {
                        log('W', "W-RT: the message file " + file + " cannot be read: " + e.getMessage());
                    }
                }
            }
        }
        String s = texts.get(key);
        return s == null ? key : s;
    }

    // A message pattern (java.text.MessageFormat, as the generator writes it) with its
    // parameters.
    public static String fill(String text, Object[] args)
    {
        return MessageFormat.format(text == null ? "" : text, args == null ? new Object[0] : args);
    }

    private static String fillOrText(String text, Object[] args)
    {
        try {
            return fill(text, args);
        } catch (IllegalArgumentException e) {
            return text;
        }
    }

    public int logx(String text, Object[] parameters, int kind)
    {
        if (kind == DIALOG || kind == ENQUIRY) noWindow("message dialogs");
        log('I', fillOrText(text, parameters));
        return 0;
    }

    public int logx(String text, int kind)
    {
        return logx(text, null, kind);
    }
}
