// Reporting of internal consistency failures (a null argument, an impossible state).
#pragma once

// Reports a failure at a source name and line, with the condition that did not hold.
// Called only by the macros below.
void RyAssertFailed(const char* pszSource, int iLine, const char* pszCondition);

// Where failures go: the default handler writes them to the log. Tests install their own.
using RyAssertHandler = void (*)(const char* pszSource, int iLine, const char* pszCondition);
RyAssertHandler RySetAssertHandler(RyAssertHandler pfn);

// RY_ASSERT(cond, action): when cond does not hold, reports it with the line of the assertion
// and the source name of the file, then runs the action (`return 0`, `continue`); without an
// action the code goes on after the report. A file that asserts names its source in a constant
// kSource ("Src\\Object\\Object"), which the macros find by name.
// RY_ASSERT_AT(cond, line, action) reports a fixed number in place of the source line: the
// number the consistency report gives for that place, which stays when the code moves.
#define RY_ASSERT(cond, ...) RY_ASSERT_REPORT_(cond, #cond, __LINE__, __VA_ARGS__)
#define RY_ASSERT_AT(cond, line, ...) RY_ASSERT_REPORT_(cond, #cond, line, __VA_ARGS__)
#define RY_ASSERT_REPORT_(cond, text, line, ...)                                                                       \
    if (cond) {                                                                                                        \
    } else {                                                                                                           \
        RyAssertFailed(kSource, (line), text);                                                                         \
        __VA_ARGS__;                                                                                                   \
    }                                                                                                                  \
    do {                                                                                                               \
    } while (0)
