// Reporting of internal consistency failures (a null argument, an impossible state).
#pragma once

// Reports a failure at a source name and line; the caller then returns its failure value.
void RyAssertFailed(const char* pszSource, int iLine);

// Where failures go: the default handler writes them to the log. Tests install their own.
using RyAssertHandler = void (*)(const char* pszSource, int iLine);
RyAssertHandler RySetAssertHandler(RyAssertHandler pfn);
