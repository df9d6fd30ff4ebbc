// Shared-buffer formatting, progress and log sinks.
#include "platform/ryutil/rylog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {
// Formats text with printf-style or numbered parameters and delivers it to a caller's buffer, a
// shared buffer or a replaceable sink. The formatting functions meet in NLvsprintf, which sends
// formats with placeholders such as "%1!s!" to FormatPositional and others to vsnprintf. Results
// are cut to 4095 characters and a terminator, and a buffer handed in must have room for all 4096
// bytes, as no size is passed. The sinks and the shared buffer are globals of the whole process.
constexpr int kBufLen = 4096;
// The result of Stringf lives here until the next Stringf call overwrites it.
char g_szStringf[kBufLen];

// The text goes in as an argument, not as the format, so percent signs in it are printed as they
// stand.
void DefaultLogSink(const char* pszText) { std::fprintf(stderr, "%s\n", pszText); }
void DefaultProgressSink(const char*) {}

RyTextSink g_pfnProgress = DefaultProgressSink;
RyTextSink g_pfnLog = DefaultLogSink;
} // namespace

namespace {
// The largest number that the two digits read by ReadPlaceholder can give. Argument arrays have
// one slot more, since slot 0 is unused.
constexpr int kMaxArgs = 99;

// One entry for each type that va_arg has to be told when the argument is fetched.
enum ArgType { kArgInt, kArgUnsigned, kArgInt64, kArgUnsigned64, kArgDouble, kArgText, kArgPointer };

struct Placeholder {
    size_t nStart = 0;   // the percent sign
    size_t nEnd = 0;     // past the placeholder
    int iArg = 0;        // 1-based
    std::string strConv; // printf conversion without the percent sign
};

// eType tells which of the other members holds the value.
struct Arg {
    ArgType eType = kArgInt;
    long long ll = 0;
    unsigned long long ull = 0;
    double d = 0;
    const void* p = nullptr;
};

// Reads "%n!conv!" at s[i]; a percent sign and digits without the marks are a printf width.
bool ReadPlaceholder(const std::string& s, size_t i, Placeholder& ph)
{
    // At most two digits are read. In "%1!s!" at 0 the marks are found at 2 and 4, which gives
    // argument 1, conversion "s" and an end of 5.
    size_t j = i + 1;
    int iArg = 0;
    while (j < s.size() && j < i + 3 && s[j] >= '0' && s[j] <= '9') iArg = iArg * 10 + (s[j++] - '0');
    if (iArg < 1) return false;
    if (j >= s.size() || s[j] != '!') return false;
    size_t k = s.find('!', j + 1);
    if (k == std::string::npos || k == j + 1) return false;
    // Flags, width, precision and size, then the conversion letter.
    if (!std::strchr("diouxXeEfgGcsp", s[k - 1])) return false;
    // A "*" is refused here, because it would make printf take a further argument that nobody
    // fetched.
    for (size_t m = j + 1; m + 1 < k; ++m)
        if (!std::strchr("-+ #0123456789.lhI", s[m])) return false;
    ph.nStart = i;
    ph.iArg = iArg;
    ph.strConv = s.substr(j + 1, k - j - 1);
    ph.nEnd = k + 1;
    return true;
}

ArgType TypeOf(const std::string& strConv)
{
    char c = strConv.empty() ? 's' : strConv.back();
    // A single "l" does not count as 64 bits: "ld" is fetched as an int.
    bool f64 = strConv.find("ll") != std::string::npos || strConv.find("I64") != std::string::npos;
    switch (c) {
    case 'u':
    case 'o':
    case 'x':
    case 'X': return f64 ? kArgUnsigned64 : kArgUnsigned;
    case 'e':
    case 'E':
    case 'f':
    case 'g':
    case 'G': return kArgDouble;
    case 's': return kArgText;
    case 'p': return kArgPointer;
    default: return f64 ? kArgInt64 : kArgInt;
    }
}

// The conversion as this platform's printf reads it: "I64" becomes "ll", and a "l" (32
// bits on the source platform) is dropped.
std::string PlatformConv(const std::string& strConv, ArgType eType)
{
    std::string str;
    for (size_t i = 0; i < strConv.size(); ++i) {
        if (strConv.compare(i, 3, "I64") == 0) {
            i += 2;
            continue;
        }
        if (strConv[i] == 'l' || strConv[i] == 'h') continue;
        str += strConv[i];
    }
    // The size goes just before the conversion letter: "08I64x" is first reduced to "08x" and then
    // becomes "%08llx".
    if (eType == kArgInt64 || eType == kArgUnsigned64) str.insert(str.size() - 1, "ll");
    return "%" + str;
}

// A quick look that does not check the closing mark; ReadPlaceholder decides later. The tests run
// from left to right and stop at the terminator, so nothing behind it is read.
bool HasPlaceholder(const char* psz)
{
    for (const char* p = psz; *p; ++p) {
        if (*p != '%') continue;
        if (p[1] == '%')
            ++p;
        else if (p[1] >= '1' && p[1] <= '9' && (p[2] == '!' || (p[2] >= '0' && p[2] <= '9' && p[3] == '!')))
            return true;
    }
    return false;
}

// Works in three passes, as the arguments can only be fetched in their own order: collect the
// placeholders and their types, fetch the arguments by number, then build the text.
int FormatPositional(char* pszBuffer, const char* pszFormat, va_list args)
{
    const std::string s(pszFormat);
    std::vector<Placeholder> placeholders;
    Arg aArgs[kMaxArgs + 1];
    int iMax = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        Placeholder ph;
        // Steps over both percent signs, so that "%%1!s!" is not taken for a placeholder.
        if (s[i] == '%' && i + 1 < s.size() && s[i + 1] == '%')
            ++i;
        else if (s[i] == '%' && ReadPlaceholder(s, i, ph)) {
            // A number used twice is fetched once, with the type of its last use, so its uses must
            // agree in type.
            aArgs[ph.iArg].eType = TypeOf(ph.strConv);
            iMax = std::max(iMax, ph.iArg);
            placeholders.push_back(ph);
            // The loop's own increment then lands just past the placeholder.
            i = ph.nEnd - 1;
        }
    }
    // For "%2!s! %1!d!" the int is fetched first and then the text, as the caller passed them. A
    // number that the format leaves out is fetched as an int.
    for (int i = 1; i <= iMax; ++i) {
        Arg& arg = aArgs[i];
        switch (arg.eType) {
        case kArgInt: arg.ll = va_arg(args, int); break;
        case kArgUnsigned: arg.ull = va_arg(args, unsigned); break;
        case kArgInt64: arg.ll = va_arg(args, long long); break;
        case kArgUnsigned64: arg.ull = va_arg(args, unsigned long long); break;
        case kArgDouble: arg.d = va_arg(args, double); break;
        case kArgText:
        case kArgPointer: arg.p = va_arg(args, const void*); break;
        }
    }
    std::string strOut;
    size_t nNext = 0;
    char szPiece[kBufLen];
    for (size_t i = 0; i < s.size() && strOut.size() < static_cast<size_t>(kBufLen);) {
        // The placeholders were collected in text order, so comparing with the next one is enough.
        if (nNext < placeholders.size() && placeholders[nNext].nStart == i) {
            const Placeholder& ph = placeholders[nNext++];
            const Arg& arg = aArgs[ph.iArg];
            std::string strConv = PlatformConv(ph.strConv, arg.eType);
            switch (arg.eType) {
            // The cast matches the conversion, from which PlatformConv has dropped any "l".
            case kArgInt: std::snprintf(szPiece, sizeof szPiece, strConv.c_str(), static_cast<int>(arg.ll)); break;
            case kArgUnsigned:
                std::snprintf(szPiece, sizeof szPiece, strConv.c_str(), static_cast<unsigned>(arg.ull));
                break;
            case kArgInt64: std::snprintf(szPiece, sizeof szPiece, strConv.c_str(), arg.ll); break;
            case kArgUnsigned64: std::snprintf(szPiece, sizeof szPiece, strConv.c_str(), arg.ull); break;
            case kArgDouble: std::snprintf(szPiece, sizeof szPiece, strConv.c_str(), arg.d); break;
            case kArgText:
                std::snprintf(szPiece, sizeof szPiece, strConv.c_str(),
                              arg.p ? static_cast<const char*>(arg.p) : "(null)");
                break;
            case kArgPointer: std::snprintf(szPiece, sizeof szPiece, strConv.c_str(), arg.p); break;
            }
            strOut += szPiece;
            i = ph.nEnd;
        } else if (s[i] == '%' && i + 1 < s.size() && s[i + 1] == '%') {
            strOut += '%';
            i += 2;
        } else {
            // Other text is copied as it is. That includes a plain "%d", which takes no argument
            // once the format has placeholders.
            strOut += s[i++];
        }
    }
    // The last piece can run past the limit that ended the loop, so the length is cut here, with
    // room for the terminator.
    int n = static_cast<int>(std::min(strOut.size(), static_cast<size_t>(kBufLen - 1)));
    std::memcpy(pszBuffer, strOut.data(), static_cast<size_t>(n));
    pszBuffer[n] = '\0';
    return n;
}
} // namespace

int NLvsprintf(char* pszBuffer, const char* pszFormat, va_list args)
{
    // A null format gives an empty text.
    if (!pszFormat) pszFormat = "";
    if (HasPlaceholder(pszFormat)) return FormatPositional(pszBuffer, pszFormat, args);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    int n = std::vsnprintf(pszBuffer, kBufLen, pszFormat, args);
#pragma GCC diagnostic pop
    // vsnprintf answers the length the whole text would need: for 5000 the result is 4095, what
    // the buffer holds. An error counts as 0.
    return n < 0 ? 0 : (n >= kBufLen ? kBufLen - 1 : n);
}

int NLsprintf(char* pszBuffer, const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    int n = NLvsprintf(pszBuffer, pszFormat, args);
    va_end(args);
    return n;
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
    // With a separate buffer, a text from Stringf can be passed as an argument without being
    // overwritten. The sink gets a pointer that is valid just for the call, so it must copy what
    // it keeps.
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
    // Trace texts need an installed log sink; with the default one they are dropped before
    // formatting instead of going to stderr.
    if (g_pfnLog == DefaultLogSink) return;
    va_list args;
    va_start(args, pszFormat);
    SendTo(g_pfnLog, pszFormat, args);
    va_end(args);
}

RyTextSink RySetProgressSink(RyTextSink pfn)
{
    RyTextSink pfnOld = g_pfnProgress;
    // Null brings the default back, so the pointer is not null when Progressf calls it. The
    // returned sink can be passed in again to restore it.
    g_pfnProgress = pfn ? pfn : DefaultProgressSink;
    return pfnOld;
}

RyTextSink RySetLogSink(RyTextSink pfn)
{
    RyTextSink pfnOld = g_pfnLog;
    // Going back to the default with null also silences Tracef.
    g_pfnLog = pfn ? pfn : DefaultLogSink;
    return pfnOld;
}

namespace {
// Null means that steps are not reported; there is no default sink here.
RyTextSink g_pfnStep = nullptr;
} // namespace

void RyTraceStep(const char* pszStep)
{
    // The step text reaches the sink as it is, without formatting, so percent signs need no
    // doubling.
    if (g_pfnStep) g_pfnStep(pszStep);
}

RyTextSink RySetStepSink(RyTextSink pfn)
{
    // May be null, which is a valid value to pass back when restoring.
    RyTextSink pfnOld = g_pfnStep;
    g_pfnStep = pfn;
    return pfnOld;
}
