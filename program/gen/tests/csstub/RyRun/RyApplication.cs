// The application a generated function runs in: the run's message log, the message texts by
// key and the runtime settings of the launcher's configuration file.
using System;
using System.Collections.Generic;
using System.Configuration;
using System.IO;
using System.Text;

namespace RyRun.RyRTTypes
{
    public class RyApplication
    {
        private static RyApplication current;
        private readonly string logPath;
        private Dictionary<string, string> texts;
        private bool toldNoWindow;

        // The modes of a message statement; an enquiry answers the button pressed.
        public const int LOG = 0;
        public const int DIALOG = 1;
        public const int STATUS = 2;
        public const int ENQUIRY = 3;

        private RyApplication()
        {
            logPath = Setting("MessageLog", "RYMSG.LOG");
        }

        // The one application of the process.
        public static RyApplication Current
        {
            get
            {
                if (current == null) current = new RyApplication();
                return current;
            }
        }

        // A key of the appSettings of the launcher's configuration file; a missing file or key
        // gives the default.
        public static string Setting(string key, string fallback)
        {
            try {
                string s = ConfigurationManager.AppSettings[key];
                return string.IsNullOrEmpty(s) ? fallback : s;
            } catch (ConfigurationErrorsException) {
                return fallback;
            }
        }

        // The run-time errors and error messages written so far.
        public int ErrorCount { get; private set; }

        // Set by a terminate: every function of the run returns.
        public bool Terminated { get; set; }

        public bool LogStackTrace
        {
            get { return false; }
        }

        private static Encoding LogEncoding()
        {
            try {
                return Encoding.GetEncoding(1252);
            } catch (Exception) {
                return Encoding.GetEncoding(28591);
            }
        }

        // One record a line, written whole: a kind letter, a blank and the text.
        public void Log(char kind, string text)
        {
            string line = kind + " " + (text ?? "").Replace("\r", " ").Replace("\n", " ") + "\n";
            try {
                File.AppendAllText(logPath, line, LogEncoding());
            } catch (IOException e) {
                Console.Error.WriteLine("The message log " + logPath + " cannot be written: " + e.Message);
                Console.Error.Write(line);
            }
        }

        public void LogError(string text)
        {
            ErrorCount++;
            Log('E', text);
        }

        // What has no run time here (panels, dialogs, controls) says so once and fails.
        public void NoWindow(string what)
        {
            if (toldNoWindow) return;
            toldNoWindow = true;
            Log('W', "W-RT: no window run time here (" + what + ")");
        }

        // The run time's own texts by key.
        public string getResourceString2(string key)
        {
            if (key == "MSG_ErorInInvocationofFunction") return "E-RT: the call of {0}.{1} failed: {2}";
            return key;
        }

        // A message text of the generated string resource files ("*.restext") beside the
        // launcher or in the current folder, by its key; an unknown key stands for itself.
        public string Text(string key)
        {
            if (texts == null) {
                texts = new Dictionary<string, string>();
                foreach (string folder in new[] { AppDomain.CurrentDomain.BaseDirectory, Directory.GetCurrentDirectory() })
                    foreach (string file in Directory.GetFiles(folder, "*.restext"))
                        foreach (string line in File.ReadAllLines(file, LogEncoding())) {
                            int i = line.IndexOf('=');
                            if (line.StartsWith("#") || i <= 0) continue;
                            texts[line.Substring(0, i)] = line.Substring(i + 1);
                        }
            }
            string s;
            return texts.TryGetValue(key, out s) ? s : key;
        }

        private static string Fill(string text, object[] args)
        {
            try {
                return string.Format(System.Globalization.CultureInfo.InvariantCulture, text ?? "", args ?? new object[0]);
            } catch (FormatException) {
                return text;
            }
        }

        public int logx(string text, object[] args, int mode)
        {
            if (mode == DIALOG || mode == ENQUIRY) NoWindow("message dialogs");
            Log('I', Fill(text, args));
            return 0;
        }

        public int logx(string text, int mode)
        {
            return logx(text, null, mode);
        }

        public void logx(int level, string text, object[] args)
        {
            if (level == RyRun.RyUtils.RyLog.ERROR) LogError(Fill(text, args));
            else Log('I', Fill(text, args));
        }

        public void logx(int level, string text)
        {
            logx(level, text, null);
        }
    }
}
