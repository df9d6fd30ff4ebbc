// Programs started beside the running one: a command-line text split into its arguments as
// Windows splits them, and outside tools started by name from the search path and watched by
// their process ids.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The arguments of a command-line text by the Windows rules: blanks and tabs separate
// arguments outside double quotes; 2n backslashes before a double quote give n backslashes
// and the quote opens or closes a quoted part; 2n+1 give n backslashes and a literal quote;
// inside a quoted part two double quotes give one; other backslashes are literal.
std::vector<std::string> RySplitCommandLine(const char* pszText);

// Starts the program, found on the search path, with no argument but its name and without
// waiting; its process id, or 0 when it cannot be started.
int32_t RyStartProgram(const char* pszProgram);
// Whether the process that RyStartProgram started is still running; one that ended is
// reaped.
int RyIsProgramRunning(int32_t pid);
// Runs the program, found on the search path, with the arguments each passed as one
// argument (no shell), standard input closed, as a child that ends with the program
// (platform/ryutil/rychild.h), and waits for it without a time limit; 1 with its exit code
// (128 and the signal for one killed), 0 when it cannot be started.
int fRyRunProgram(const char* pszProgram, const std::vector<std::string>& args, int& iExitCode);
