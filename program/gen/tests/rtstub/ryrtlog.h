// The run time's own services to its sources (not to generated code): the message log of the
// running program, the runtime settings and the run-time error that ends the program.
#ifndef RYRTLOG_H
#define RYRTLOG_H

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// The error that ends a generated program: logged where it is raised, caught by the program's
// main or by ryexe32, which end with a non-zero code.
class RyRunError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A line of the message log: the kind letter ("I", "W", "E"), then the text.
void RyLogLine(char cKind, const std::string& strText);
// Logs "E-RT: <text>" and throws RyRunError.
[[noreturn]] void RyRtError(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));
// Logs once per program that a window class was asked for, and answers nothing.
void RyNoWindow(const char* pszWhat);
// A key of the runtime settings file "RYSYRT.INI" of the working folder (section, key, the
// default when the file or the key is missing).
std::string RyRuntimeSetting(const char* pszSection, const char* pszKey, const char* pszDefault);
// The keys and values of a section of the runtime settings file, in the file's order.
std::vector<std::pair<std::string, std::string>> RyRuntimeSection(const char* pszSection);
// printf into a text.
std::string RyFormat(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));

#endif
