// Leaks of outside libraries that are no fault of ours, suppressed in sanitizer builds however
// the program is started: fontconfig keeps its caches for the life of the process, and the
// ODBC driver manager and drivers keep what their connections allocated.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libodbc.so\nleak:libodbcinst.so\nleak:libsqlite3odbc\nleak:psqlodbc\n";
}
#endif
