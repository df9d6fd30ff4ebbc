// The run time of generated Java: an ODBC connection string ("DSN=<name>;UID=<user>",
// "FILEDSN=<file>", "Driver=SQLite3;Database=<file>") made the JDBC URL of the same database,
// so that a Java run reaches the data source a C# run and the database build name. A data
// source is looked up as unixODBC looks it up: the user's file (ODBCINI, else ~/.odbc.ini),
// then the system's (ODBCSYSINI's odbc.ini, else /etc/odbc.ini); a driver name in the
// drivers' file (ODBCSYSINI's odbcinst.ini, else /etc/odbcinst.ini).
package RyRun.RyDatabase;

import RyRun.RyRTTypes.RyRunTimeError;
import java.io.File;
import java.io.IOException;
import java.nio.charset.Charset;
import java.nio.file.Files;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;

public final class RyOdbcSource
{
    private static final Charset TEXT = Charset.forName("windows-1252");

    private RyOdbcSource() { }

    // The keys and values of the connection string, keys without case.
    static Map<String, String> parse(String connection)
    {
        Map<String, String> keys = new TreeMap<>(String.CASE_INSENSITIVE_ORDER);
        for (String part : connection.split(";")) {
            int i = part.indexOf('=');
            if (i > 0) keys.put(part.substring(0, i).trim(), part.substring(i + 1).trim());
        }
        return keys;
    }

    // The section of an INI file, keys without case; null when the file or the section is not
    // there.
    static Map<String, String> section(File file, String name)
    {
        if (file == null || !file.isFile()) return null;
        List<String> lines;
        try {
            lines = Files.readAllLines(file.toPath(), TEXT);
        } catch (IOException e) {
            return null;
        }
        Map<String, String> keys = null;
        for (String raw : lines) {
            String line = raw.trim();
            if (line.isEmpty() || line.startsWith(";") || line.startsWith("#")) continue;
            if (line.startsWith("[") && line.endsWith("]")) {
                if (keys != null) return keys;
                if (line.substring(1, line.length() - 1).trim().equalsIgnoreCase(name))
                    keys = new TreeMap<>(String.CASE_INSENSITIVE_ORDER);
                continue;
            }
            int i = line.indexOf('=');
            if (keys != null && i > 0) keys.put(line.substring(0, i).trim(), line.substring(i + 1).trim());
        }
        return keys;
    }

    private static File systemFile(String name)
    {
        String dir = System.getenv("ODBCSYSINI");
        return new File(dir == null || dir.isEmpty() ? "/etc" : dir, name);
    }

    private static Map<String, String> dataSource(String name)
    {
        String user = System.getenv("ODBCINI");
        File userFile = user != null && !user.isEmpty() ? new File(user) : new File(System.getProperty("user.home"), ".odbc.ini");
        Map<String, String> keys = section(userFile, name);
        if (keys == null) keys = section(systemFile("odbc.ini"), name);
        if (keys == null) throw RyRunTimeError.raise("the ODBC data source '" + name + "' is not defined");
        return keys;
    }

    private static String first(Map<String, String> keys, String fallback, String... names)
    {
        for (String name : names) {
            String s = keys.get(name);
            if (s != null && !s.isEmpty()) return s;
        }
        return fallback;
    }

    // The JDBC URL of the connection string; one that is a JDBC URL already stands as it is.
    public static String jdbcUrl(String connection)
    {
        if (connection.regionMatches(true, 0, "jdbc:", 0, 5)) return connection;
        Map<String, String> given = parse(connection);
        Map<String, String> keys = new TreeMap<>(String.CASE_INSENSITIVE_ORDER);
        String name = given.get("DSN");
        String file = given.get("FILEDSN");
        if (file != null) {
            Map<String, String> found = section(new File(file), "ODBC");
            if (found == null) throw RyRunTimeError.raise("the ODBC data source file '" + file + "' cannot be read");
            keys.putAll(found);
            name = file;
        } else if (name != null) {
            keys.putAll(dataSource(name));
        } else {
            name = connection;
        }
        // The connection string's own keys win over the data source's.
        keys.putAll(given);
        String driver = keys.getOrDefault("Driver", "");
        String kind = driver;
        Map<String, String> installed = section(systemFile(System.getenv().getOrDefault("ODBCINSTINI", "odbcinst.ini")), driver);
        if (installed != null) kind += " " + installed.getOrDefault("Driver", "");
        kind = kind.toLowerCase();
        String database = first(keys, "", "Database");
        if (kind.contains("sqlite")) {
            if (database.isEmpty()) throw RyRunTimeError.raise("the ODBC data source '" + name + "' names no database");
            return "jdbc:sqlite:" + database;
        }
        if (kind.contains("psql") || kind.contains("postgres")) {
            StringBuilder url = new StringBuilder("jdbc:postgresql://");
            url.append(first(keys, "localhost", "Servername", "Server", "Host")).append(':')
               .append(first(keys, "5432", "Port")).append('/').append(database);
            String user = first(keys, "", "UID", "Username", "UserName", "User");
            String password = first(keys, "", "PWD", "Password");
            char glue = '?';
            if (!user.isEmpty()) {
                url.append(glue).append("user=").append(encode(user));
                glue = '&';
            }
            if (!password.isEmpty()) url.append(glue).append("password=").append(encode(password));
            return url.toString();
        }
        throw RyRunTimeError.raise("the ODBC data source '" + name + "' has the driver '" + driver +
                                   "', for which the Java run time knows no JDBC driver");
    }

    private static String encode(String s)
    {
        return java.net.URLEncoder.encode(s, java.nio.charset.StandardCharsets.UTF_8);
    }
}
