// Shared-buffer formatting, progress and log sinks.
#include "platform/ryutil/rylog.h"

#include <cstdio>

namespace {
constexpr int kBufLen = 4096;
char g_szStringf[kBufLen];

void DefaultLogSink(const char* pszText) { std::fprintf(stderr, "%s\n", pszText); }
void DefaultProgressSink(const char*) {}

RyTextSink g_pfnProgress = DefaultProgressSink;
RyTextSink g_pfnLog = DefaultLogSink;
} // namespace

int NLvsprintf(char* pszBuffer, const char* pszFormat, va_list args)
{
    int n = std::vsnprintf(pszBuffer, kBufLen, pszFormat, args);
    return n < 0 ? 0 : (n >= kBufLen ? kBufLen - 1 : n);
}

char* Stringf(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    NLvsprintf(g_szStringf, pszFormat, args);
    va_end(args);
    return g_szStringf;
}

namespace {
// Formats into a buffer of its own and hands the text to the sink.
void SendTo(RyTextSink pfnSink, const char* pszFormat, va_list args)
{
    char szBuf[kBufLen];
    NLvsprintf(szBuf, pszFormat, args);
    pfnSink(szBuf);
}
} // namespace

void Progressf(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    SendTo(g_pfnProgress, pszFormat, args);
    va_end(args);
}

void Logf(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    SendTo(g_pfnLog, pszFormat, args);
    va_end(args);
}

void Tracef(const char* pszFormat, ...)
{
    if (g_pfnLog == DefaultLogSink) return;
    va_list args;
    va_start(args, pszFormat);
    SendTo(g_pfnLog, pszFormat, args);
    va_end(args);
}

RyTextSink RySetProgressSink(RyTextSink pfn)
{
    RyTextSink pfnOld = g_pfnProgress;
    g_pfnProgress = pfn ? pfn : DefaultProgressSink;
    return pfnOld;
}

RyTextSink RySetLogSink(RyTextSink pfn)
{
    RyTextSink pfnOld = g_pfnLog;
    g_pfnLog = pfn ? pfn : DefaultLogSink;
    return pfnOld;
}

namespace {
RyTextSink g_pfnStep = nullptr;
} // namespace

void RyTraceStep(const char* pszStep)
{
    if (g_pfnStep) g_pfnStep(pszStep);
}

RyTextSink RySetStepSink(RyTextSink pfn)
{
    RyTextSink pfnOld = g_pfnStep;
    g_pfnStep = pfn;
    return pfnOld;
}
