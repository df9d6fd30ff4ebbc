// Leaks of outside libraries that are no fault of ours, suppressed in sanitizer builds however
// the program is started: fontconfig keeps its caches for the life of the process.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
