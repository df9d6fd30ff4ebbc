// Formatted text in a shared buffer, progress text and the trace log.
#pragma once

#include <cstdarg>

// Formats into a shared buffer that the next call overwrites.
char* Stringf(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));
// Formats into the caller's buffer of at least 4096 bytes; answers the length written.
// A format with a positional placeholder ("%1!s!": argument 1 with the printf conversion
// between the exclamation marks) takes every argument by its number, 1 to 99, in any
// order and as often as named; "%%" is a percent sign and any other percent sign stands as
// it is. The arguments are read by the conversions that name
// them (d i c: int, u o x X: unsigned, ll or I64 before them: 64 bits, e f g: double,
// s: text, p: pointer); a number no placeholder names is read as an int.
int NLvsprintf(char* pszBuffer, const char* pszFormat, va_list args);
int NLsprintf(char* pszBuffer, const char* pszFormat, ...);

// A progress text for the status bar; "" clears it.
void Progressf(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));
// A line of the trace log.
void Logf(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));
// A line of the trace log at the trace level: it reaches a log sink that is set, never
// standard error.
void Tracef(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));

// Where progress texts and log lines go. The window base routes progress to the
// status bar; the log goes to standard error unless a sink is set (its trace level then goes
// nowhere).
using RyTextSink = void (*)(const char* pszText);
RyTextSink RySetProgressSink(RyTextSink pfn);
RyTextSink RySetLogSink(RyTextSink pfn);

// The step trace: a least form that stands for a subsystem not built yet names itself
// here, so that the order of start-up and shutdown can be watched. Without a sink nothing
// is traced.
void RyTraceStep(const char* pszStep);
RyTextSink RySetStepSink(RyTextSink pfn);
