// The run time of generated functions: the message log and the runtime settings, the texts
// and indexes, and the field classes with their arithmetic, comparisons and conversions.
#include "program/gen/tests/rtstub/rywafx.h"

#include "program/gen/tests/rtstub/rydbgbld.h"
#include "program/gen/tests/rtstub/ryrtlog.h"

#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>

// ---- The message log and the runtime settings ----

namespace {
// Strips blanks, tabs and line ends from both ends. A text of nothing else must return early:
// find_first_not_of gives npos for it, and substr from there would throw.
std::string Trim(const std::string& str)
{
    const size_t iFrom = str.find_first_not_of(" \t\r\n");
    if (iFrom == std::string::npos) return "";
    return str.substr(iFrom, str.find_last_not_of(" \t\r\n") - iFrom + 1);
}

std::string VFormat(const char* pszFormat, va_list args)
{
    // A va_list can be walked just once, and the text is formatted twice: the copy serves the
    // measuring pass, args the writing pass.
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, pszFormat, copy);
    va_end(copy);
    if (n <= 0) return "";
    // One character more than the measured length, because vsnprintf also writes a terminating
    // null; the resize below drops it again.
    std::string str(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(str.data(), str.size(), pszFormat, args);
    str.resize(static_cast<size_t>(n));
    return str;
}

// Strips blanks alone, not tabs or line ends as Trim does: it removes the padding of a field, not
// white space in general.
std::string TrimRight(const std::string& str)
{
    const size_t i = str.find_last_not_of(' ');
    return i == std::string::npos ? std::string() : str.substr(0, i + 1);
}
} // namespace

std::string RyFormat(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    std::string str = VFormat(pszFormat, args);
    va_end(args);
    return str;
}

// Reads the settings file from the current directory anew on each call and gives the section's
// keys in file order, duplicates included. A file that can't be opened gives an empty list.
std::vector<std::pair<std::string, std::string>> RyRuntimeSection(const char* pszSection)
{
    std::vector<std::pair<std::string, std::string>> keys;
    std::ifstream file("RYSYRT.INI");
    std::string strLine, strSection;
    while (std::getline(file, strLine)) {
        strLine = Trim(strLine);
        if (strLine.empty() || strLine[0] == ';') continue;
        if (strLine[0] == '[') {
            // For "[Runtime]" the bracket is found at 8, so 7 characters from position 1 are
            // taken. Without a closing bracket the count is huge and the rest of the line becomes
            // the name.
            strSection = Trim(strLine.substr(1, strLine.find(']') - 1));
            continue;
        }
        const size_t iEq = strLine.find('=');
        if (iEq == std::string::npos || strcasecmp(strSection.c_str(), pszSection) != 0) continue;
        keys.push_back({Trim(strLine.substr(0, iEq)), Trim(strLine.substr(iEq + 1))});
    }
    return keys;
}

// Section and key match without regard to case, and the first of several equal keys wins. The
// default must not be null, since a std::string is made from it.
std::string RyRuntimeSetting(const char* pszSection, const char* pszKey, const char* pszDefault)
{
    for (const auto& [strKey, strValue] : RyRuntimeSection(pszSection))
        if (strcasecmp(strKey.c_str(), pszKey) == 0) return strValue;
    return pszDefault;
}

// The library name an external function's source defines; a library of an internal function
// alone, which Run starts, has none of its own.
extern LPCSTR RYDLL_NAME;
// Weak, so that a library whose source defines its own name replaces this empty one at link time
// instead of clashing with it.
__attribute__((weak)) LPCSTR RYDLL_NAME = "";

// Appends one line and closes the file again, so that the line is written out even if the run ends
// right after it. If the log can't be opened, the line is dropped silently.
void RyLogLine(char cKind, const std::string& strText)
{
    // Read once, at the first line logged; a later change of the setting has no effect on a
    // running program.
    static const std::string s_strLog = RyRuntimeSetting("Runtime", "Message Log", "RYMSG.LOG");
    if (FILE* pFile = std::fopen(s_strLog.c_str(), "a")) {
        std::fprintf(pFile, "%c %s\n", cKind, strText.c_str());
        std::fclose(pFile);
    }
}

// Logs first, then throws, so the message is in the log whoever catches the exception. It never
// returns: callers use it as a guard and go on below it as if the bad case were excluded.
void RyRtError(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    const std::string str = "E-RT: " + VFormat(pszFormat, args);
    va_end(args);
    RyLogLine('E', str);
    throw RyRunError(str);
}

// The flag is shared by all callers: the first window feature used is logged, and later ones, even
// of another kind, stay silent.
void RyNoWindow(const char* pszWhat)
{
    static bool s_fTold = false;
    if (s_fTold) return;
    s_fTold = true;
    RyLogLine('W', std::string("W-RT: no window run time here (") + pszWhat + ")");
}

// ---- Texts and indexes ----

RyString::RyString() {}
// A null pointer becomes the empty text, since a std::string can't be made from null.
RyString::RyString(const char* psz) : m_str(psz ? psz : "") {}
RyString& RyString::operator=(const char* psz)
{
    m_str = psz ? psz : "";
    return *this;
}
// The pointer belongs to this string and holds until the string is changed or destroyed.
RyString::operator const char*() const { return m_str.c_str(); }

// The index from 0 of an occurrence or an element, checked against the occurrences.
int RyMIx(int iOccurrences, int iIndex, const RyString& strName)
{
    // The index counts from 0 but the message from 1: index 5 of 5 occurrences is reported as
    // occurrence 6, outside 1 to 5.
    if (iIndex < 0 || iIndex >= iOccurrences)
        RyRtError("occurrence %d of '%s' is outside 1 to %d", iIndex + 1, static_cast<const char*>(strName),
                  iOccurrences);
    return iIndex;
}
int RyIx(int iOccurrences, int iIndex)
{
    if (iIndex < 0 || iIndex >= iOccurrences) RyRtError("array index %d is outside 1 to %d", iIndex + 1, iOccurrences);
    return iIndex;
}
// The conversion to int cuts decimals off, so an index of 2.9 is checked and used as 2.
int RyIx(int iOccurrences, const RyNumVal& index) { return RyIx(iOccurrences, static_cast<int>(index)); }

// ---- Fields ----

RyFld::RyFld() {}
// Takes over the special value flag but not the text buffer that GetText fills, which each field
// builds for itself.
RyFld::RyFld(const RyFld& fld) : m_iSpecial(fld.m_iSpecial) {}
RyFld::~RyFld() {}
RyFld& RyFld::operator=(const RyFld& fld)
{
    m_iSpecial = fld.m_iSpecial;
    return *this;
}
void RyFld::SetEmpty() { m_iSpecial = RYVAL_NONE; }
BOOL RyFld::IfEmpty() const { return !*this; }
// Converts between kinds of field by way of the source's text, so a number arrives with the
// decimals of its own field. FALSE means that the text didn't fit the kind; a value of the right
// kind that is too large or too long raises a run-time error instead.
BOOL RyFld::CastFrom(const RyFld& fld)
{
    const std::string str = fld.strValue();
    if (fSetValue(str)) return TRUE;
    // A number from a text that holds none, a date from a text that is no date: empty.
    SetEmpty();
    return FALSE;
}
void RyFld::SetFromSafeArray(const void*, int) { RyNoWindow("component safe arrays"); }
// The text is kept in the field so that the pointer outlives the call. The next text taken from
// the same field overwrites it.
const char* RyFld::GetText() const
{
    m_strText = strValue();
    return m_strText.c_str();
}
const char* RyFld::strGetText() const { return GetText(); }
const char* RyFld::strGetText(int iDecimals) const
{
    // The number of decimals counts for numeric fields alone, where a negative one is taken as 0;
    // other kinds give their plain text.
    if (const auto* pNum = dynamic_cast<const RyNumFldBase*>(this)) {
        m_strText = RyFormat("%.*Lf", iDecimals < 0 ? 0 : iDecimals, pNum->ldGet());
        return m_strText.c_str();
    }
    return GetText();
}
// Stricter than CastFrom: a formatted text that the field can't take is a run-time error, not an
// empty field.
void RyFld::Formatf(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    const std::string str = VFormat(pszFormat ? pszFormat : "", args);
    va_end(args);
    if (!fSetValue(str)) RyRtError("the text '%s' is no value of the field", str.c_str());
}
const char* RyFld::strGetMaskedText(const char*) const { return GetText(); }
HRESULT RyFld::RyAttachControl(RyControl*, RyFunctionData*)
{
    RyNoWindow("ActiveX controls");
    // The code is E_FAIL, so a caller that tests the result sees that no control was attached.
    return static_cast<HRESULT>(0x80004005L);
}
// The base holds no value: it reads as empty and refuses any text. The field kinds below replace
// this pair, on which CastFrom, GetText and Formatf rest.
std::string RyFld::strValue() const { return ""; }
bool RyFld::fSetValue(const std::string&) { return false; }
bool RyFld::fSetInput(const std::string& str) { return fSetValue(str); }

// Empty means 0 for a number and nothing but blanks for a text, so the text "0" is not empty.
// Other kinds are judged by their text, which is "" for a date that isn't set.
BOOL operator!(const RyFld& a)
{
    if (const auto* pNum = dynamic_cast<const RyNumFldBase*>(&a)) return pNum->ldGet() == 0;
    if (const auto* pText = dynamic_cast<const RyCharFld*>(&a)) return TrimRight(pText->strGet()).empty();
    return TrimRight(a.strValue()).empty();
}
namespace {
bool Truth(const RyFld& a) { return !(!a); }
} // namespace
// Unlike the built-in operators, these overloads don't short-circuit: both operands are evaluated
// before the call, even when the first decides the result.
BOOL operator&&(const RyFld& a, BOOL b) { return Truth(a) && b; }
BOOL operator&&(BOOL a, const RyFld& b) { return a && Truth(b); }
BOOL operator&&(const RyFld& a, const RyFld& b) { return Truth(a) && Truth(b); }
BOOL operator||(const RyFld& a, BOOL b) { return Truth(a) || b; }
BOOL operator||(BOOL a, const RyFld& b) { return a || Truth(b); }
BOOL operator||(const RyFld& a, const RyFld& b) { return Truth(a) || Truth(b); }

// ---- Numbers ----

RyNumVal::RyNumVal(const RyNumFldBase& fld) : m_v(fld.ldGet()) {}
RyNumVal::operator int() const
{
    // Written as a negated "less than" so that a number that is not a number, for which every
    // comparison fails, is refused as well. The cast would be undefined beyond the range of int.
    if (!(std::fabs(m_v) < 2147483648.0L)) RyRtError("the number %Lg is no whole number of an index", m_v);
    return static_cast<int>(m_v);
}
RyNumVal operator+(const RyNumVal& a, const RyNumVal& b) { return RyNumVal::Of(a.ldGet() + b.ldGet()); }
RyNumVal operator-(const RyNumVal& a, const RyNumVal& b) { return RyNumVal::Of(a.ldGet() - b.ldGet()); }
RyNumVal operator*(const RyNumVal& a, const RyNumVal& b) { return RyNumVal::Of(a.ldGet() * b.ldGet()); }
RyNumVal operator/(const RyNumVal& a, const RyNumVal& b)
{
    // Floating-point division by zero would go on with an infinity, so the error is raised here,
    // where its cause is still known.
    if (b.ldGet() == 0) RyRtError("division by zero");
    return RyNumVal::Of(a.ldGet() / b.ldGet());
}
RyNumVal operator%(const RyNumVal& a, const RyNumVal& b)
{
    if (b.ldGet() == 0) RyRtError("remainder of a division by zero");
    // fmod keeps decimals and takes the sign of the dividend: 7.5 % 2 is 1.5 and -7 % 3 is -1.
    return RyNumVal::Of(std::fmod(a.ldGet(), b.ldGet()));
}
RyNumVal operator-(const RyNumVal& a) { return RyNumVal::Of(-a.ldGet()); }
// The six comparisons are exact; the tolerance that Store applies plays no part in them.
BOOL operator==(const RyNumVal& a, const RyNumVal& b) { return a.ldGet() == b.ldGet(); }
BOOL operator!=(const RyNumVal& a, const RyNumVal& b) { return a.ldGet() != b.ldGet(); }
BOOL operator<(const RyNumVal& a, const RyNumVal& b) { return a.ldGet() < b.ldGet(); }
BOOL operator<=(const RyNumVal& a, const RyNumVal& b) { return a.ldGet() <= b.ldGet(); }
BOOL operator>(const RyNumVal& a, const RyNumVal& b) { return a.ldGet() > b.ldGet(); }
BOOL operator>=(const RyNumVal& a, const RyNumVal& b) { return a.ldGet() >= b.ldGet(); }

// Decimals of 0 or more make a fixed-point field that Store cuts or rounds; a negative number
// marks a floating field that keeps its value as it is.
RyNumFldBase::RyNumFldBase(int iDecimals, long double ldMax, bool fWhole)
    : m_iDecimals(iDecimals), m_ldMax(ldMax), m_fWhole(fWhole)
{
}
// Copies the value alone, through Store, so the target keeps its own decimals and range: 12.75 put
// into a field without decimals becomes 12.
RyNumFldBase& RyNumFldBase::operator=(const RyNumFldBase& fld)
{
    if (this != &fld) Store(fld.m_v, false);
    return *this;
}
RyNumFldBase& RyNumFldBase::operator=(const RyNumVal& val)
{
    Store(val.ldGet(), false);
    return *this;
}
// The rounding assignment: 12.75 put into a field without decimals becomes 13, where "=" gives 12.
RyNumFldBase& RyNumFldBase::operator<<=(const RyNumVal& val)
{
    Store(val.ldGet(), true);
    return *this;
}
namespace {
// 10 to the power of a field's decimals.
long double Scale(int iDecimals)
{
    // The powers are worked out once, on first use. The argument must not be negative, as it
    // serves as the table's index.
    static const auto s_powers = [] {
        std::array<long double, 40> a{};
        a[0] = 1;
        for (size_t i = 1; i < a.size(); ++i) a[i] = a[i - 1] * 10;
        return a;
    }();
    return iDecimals < static_cast<int>(s_powers.size()) ? s_powers[static_cast<size_t>(iDecimals)]
                                                         : std::pow(10.0L, iDecimals);
}
// Whether a scaled value stands for x, off by no more than the error of the arithmetic that
// made it (a few units in the last place of a double's 16 digits); a tolerance relative to
// the value that grew past that would round a large value where "=" truncates it.
bool fWithinError(long double s, long double x)
{
    // For x above 1 the tolerance grows with x, and below that it stays at 1e-14, so that it
    // doesn't shrink to nothing near zero.
    return std::fabs(s - x) <= 1e-14L * (std::fabs(x) > 1 ? std::fabs(x) : 1);
}
} // namespace

// The path of assignments and parsed texts into a number: scale to whole units of the last
// decimal, round or truncate, scale back, check the range, store. The old value stays until the
// checks have passed, and storing clears the special value flag.
void RyNumFldBase::Store(long double v, bool fRound)
{
    if (std::isnan(v) || std::isinf(v)) RyRtError("the number is not finite");
    if (m_iDecimals >= 0) {
        const long double ldScale = Scale(m_iDecimals);
        long double s = v * ldScale;
        if (fRound) {
            // A product like 128.7499999... that stands for 128.75 rounds as the half it is.
            const long double a = std::fabs(s), h = std::floor(a) + 0.5L;
            // With two decimals, 1.285 may scale to 128.49999...; h is then 128.5, near enough, so
            // the result is 129 units, or 1.29. The work is done on the absolute value and
            // copysign restores the sign, so halves move away from zero.
            s = fWithinError(a, h) ? std::copysign(h + 0.5L, s) : std::round(s);
        } else {
            // A product like 0.29999... that stands for 0.3 keeps its last digit.
            const long double r = std::round(s);
            // With two decimals, 0.29 may scale to 28.99999..., which counts as 29 and is kept.
            // 0.299 scales to 29.9, too far from 30, and is cut to 29 units, or 0.29.
            s = fWithinError(s, r) ? r : std::trunc(s);
        }
        v = s / ldScale;
        // Not a no-op: a negative zero compares equal to 0 and is replaced by a plain one.
        // Otherwise -0.001 cut to two decimals would show as "-0.00".
        if (v == 0) v = 0;
    }
    // Checked after rounding, which can itself push a value over the limit: 99.996 rounded to two
    // decimals is 100.00 and no longer fits a field of at most 99.99.
    if (std::fabs(v) > m_ldMax)
        RyRtError("numeric overflow: %.*Lf does not fit a field of at most %.*Lf", m_iDecimals > 0 ? m_iDecimals : 0, v,
                  m_iDecimals > 0 ? m_iDecimals : 0, m_ldMax);
    m_v = v;
    m_iSpecial = RYVAL_NONE;
}
void RyNumFldBase::Declare(const RyDigits& digits)
{
    // A field without a length (a component's number) keeps its kind's range and decimals.
    const int iDecimals = digits.m_iDecimals > 0 ? digits.m_iDecimals : 0;
    if (digits.m_iLength <= 0 || iDecimals > digits.m_iLength) return;
    if (!m_fWhole) m_iDecimals = iDecimals;
    // Length 5 with 2 decimals gives 1000 - 0.01 = 999.99; a whole-number field of length 3 gives
    // 1000 - 1 = 999.
    const long double ldMax = Scale(digits.m_iLength - iDecimals) - (m_fWhole ? 1 : 1 / Scale(iDecimals));
    // A declaration can narrow the range of the C++ type but not widen it: an int of 12 digits
    // still ends at the largest int.
    if (ldMax < m_ldMax) m_ldMax = ldMax;
}
// Sets the initial value directly, without Store, because Store would clear the flag and refuse
// special values outside the declared range. The low or high value is taken only if iSet asks for
// it and iFlags allows it; with both, high wins.
void RyNumFldBase::SetSpecials(int iFlags, long double ldEmpty, long double ldLow, long double ldHigh, int iSet)
{
    m_ldEmpty = ldEmpty;
    m_v = ldEmpty;
    if ((iSet & RYVAL_LOW) && (iFlags & RYVAL_LOW)) m_v = ldLow;
    if ((iSet & RYVAL_HIGH) && (iFlags & RYVAL_HIGH)) m_v = ldHigh;
    m_iSpecial = iSet;
}
// Goes back to the empty value given to SetSpecials, which need not be 0.
void RyNumFldBase::SetEmpty()
{
    m_v = m_ldEmpty;
    m_iSpecial = RYVAL_NONE;
}
std::string RyNumFldBase::strValue() const
{
    // A fixed-point field shows all its decimals, as in "12.50"; a floating one shows up to 15
    // significant digits without trailing zeros.
    if (m_iDecimals >= 0) return RyFormat("%.*Lf", m_iDecimals, m_v);
    return RyFormat("%.15Lg", m_v);
}
// A blank text empties the field and counts as success. Surplus decimals are truncated, and a
// number out of range raises the error of Store rather than returning false.
bool RyNumFldBase::fSetValue(const std::string& str)
{
    const std::string strValue = Trim(str);
    if (strValue.empty()) {
        SetEmpty();
        return true;
    }
    char* pszEnd = nullptr;
    const long double v = std::strtold(strValue.c_str(), &pszEnd);
    // The number must use up the whole text: "12abc" stops at the "a" and is refused.
    if (!pszEnd || *pszEnd) return false;
    Store(v, false);
    return true;
}
// Refuses surplus decimals that fSetValue would cut off. Trailing zeros don't count: with two
// decimals "1.250" passes, as its last other digit is 2 places after the point, while "1.255" has
// 3 and fails.
bool RyNumFldBase::fSetInput(const std::string& str)
{
    if (m_iDecimals >= 0) {
        const std::string strValue = Trim(str);
        const size_t iPoint = strValue.find('.');
        if (iPoint != std::string::npos) {
            const size_t iLast = strValue.find_last_not_of('0');
            if (iLast > iPoint && static_cast<int>(iLast - iPoint) > m_iDecimals) return false;
        }
    }
    return fSetValue(str);
}

// Whole-number types start with 0 decimals and floating ones with -1, so Store leaves the latter
// unrounded. The largest value of the type is the limit until Declare narrows it.
template <class T>
RyNumFld<T>::RyNumFld()
    : RyNumFldBase(std::numeric_limits<T>::is_integer ? 0 : -1, static_cast<long double>(std::numeric_limits<T>::max()),
                   std::numeric_limits<T>::is_integer)
{
}
// The unnamed value after the empty one is accepted but not used. The delegated constructor runs
// first, so that range and decimals are set before the special values.
template <class T> RyNumFld<T>::RyNumFld(int iFlags, T empty, T, T low, T high, int iSet) : RyNumFld()
{
    SetSpecials(iFlags, empty, low, high, iSet);
}
template <class T> RyNumFld<T>::RyNumFld(const RyDigits& digits) : RyNumFld() { Declare(digits); }
template <class T>
RyNumFld<T>::RyNumFld(const RyDigits& digits, int iFlags, T empty, T, T low, T high, int iSet) : RyNumFld()
{
    Declare(digits);
    SetSpecials(iFlags, empty, low, high, iSet);
}
// Sets the members directly: going through Store would reset the special value flag to RYVAL_NONE.
template <class T> RyNumFld<T>::RyNumFld(T value, int iSpecial) : RyNumFld()
{
    m_v = value;
    m_iSpecial = iSpecial;
}
// Unlike assignment, this takes over the declaration too: decimals, limit, empty value and flag.
// m_fWhole is left out because the type T fixes it.
template <class T> void RyNumFld<T>::Construct(const RyNumFld& fld)
{
    m_v = fld.m_v;
    m_ldEmpty = fld.m_ldEmpty;
    m_iSpecial = fld.m_iSpecial;
    m_iDecimals = fld.m_iDecimals;
    m_ldMax = fld.m_ldMax;
}
// The member templates are defined in this source alone, so a field of another number type needs
// its own line here to link.
template class RyNumFld<int>;
template class RyNumFld<long>;
template class RyNumFld<long long>;
template class RyNumFld<double>;
template class RyNumFld<long double>;

namespace {
// The digits before and after the point of a picture or value text.
void PictureDigits(const char* psz, int& iWhole, int& iDecimals)
{
    // Digits are counted whatever they are, and signs are skipped: "-123.45" gives 3 and 2.
    iWhole = iDecimals = 0;
    bool fPoint = false;
    for (const char* p = psz ? psz : ""; *p; ++p) {
        if (*p == '.') {
            fPoint = true;
        } else if (*p >= '0' && *p <= '9') {
            (fPoint ? iDecimals : iWhole)++;
        }
    }
}
// A missing or empty text counts as 0.
long double TextNumber(const char* psz) { return psz && *psz ? std::strtold(psz, nullptr) : 0; }
} // namespace

RyFixedDecFld::RyFixedDecFld() : RyNumFldBase(0, 999999999999999999.0L, true) {}
RyFixedDecFld::RyFixedDecFld(const char* pszPicture, int iFlags, const char* pszEmpty, const char*, const char* pszLow,
                             const char* pszHigh, int iSet)
    : RyFixedDecFld()
{
    int iWhole = 0;
    PictureDigits(pszPicture, iWhole, m_iDecimals);
    // Derived from the digit counts, not the digits: "999.99" has 3 and 2, so the limit is 1000 -
    // 0.01 = 999.99.
    m_ldMax = std::pow(10.0L, iWhole) - std::pow(10.0L, -m_iDecimals);
    m_fWhole = m_iDecimals == 0;
    // A single flag, or none, together with no special texts marks a constant; a combination of
    // flags, or any special text, marks a declared field and goes on to SetSpecials.
    if (iFlags == RYVAL_NONE || iFlags == RYVAL_NULL || iFlags == RYVAL_LOW || iFlags == RYVAL_HIGH) {
        // A value: the picture is the value itself, with its special value flag.
        if (!pszEmpty && !pszLow && !pszHigh) {
            m_v = TextNumber(pszPicture);
            m_iSpecial = iFlags;
            return;
        }
    }
    SetSpecials(iFlags, TextNumber(pszEmpty), TextNumber(pszLow), TextNumber(pszHigh), iSet);
}
RyFixedDecFld::RyFixedDecFld(int iLength, int iDecimals) : RyFixedDecFld()
{
    m_iDecimals = iDecimals;
    // The length counts all digits: 7 with 2 decimals gives 100000 - 0.01 = 99999.99.
    m_ldMax = std::pow(10.0L, iLength - iDecimals) - std::pow(10.0L, -iDecimals);
    m_fWhole = iDecimals == 0;
}
// Here m_fWhole has to be copied as well, since it depends on the decimals of the single field and
// not on its type.
void RyFixedDecFld::Construct(const RyFixedDecFld& fld)
{
    m_v = fld.m_v;
    m_ldEmpty = fld.m_ldEmpty;
    m_iSpecial = fld.m_iSpecial;
    m_iDecimals = fld.m_iDecimals;
    m_ldMax = fld.m_ldMax;
    m_fWhole = fld.m_fWhole;
}

// ---- Texts ----

// A field of a length takes part without its trailing blanks (its padding), a quoted text
// (a value without a length) as written.
RyTextVal::RyTextVal(const RyCharFld& fld) : m_str(fld.iGetLength() > 0 ? TrimRight(fld.strGet()) : fld.strGet()) {}
// Padding is already gone from fields with a length, so a field of 10 holding "ab" joined with
// "cd" gives "abcd".
RyTextVal operator&(const RyTextVal& a, const RyTextVal& b) { return RyTextVal(a.str() + b.str()); }
RyTextVal operator+(const RyTextVal& a, const RyTextVal& b) { return a & b; }
namespace {
// Trailing blanks are dropped on both sides, so "ab" equals "ab   ". The order is that of the
// bytes, not of a language, so upper case sorts before lower case in ASCII.
int CompareText(const RyTextVal& a, const RyTextVal& b)
{
    const std::string strA = TrimRight(a.str()), strB = TrimRight(b.str());
    return std::strcmp(strA.c_str(), strB.c_str());
}
} // namespace
BOOL operator==(const RyTextVal& a, const RyTextVal& b) { return CompareText(a, b) == 0; }
BOOL operator!=(const RyTextVal& a, const RyTextVal& b) { return CompareText(a, b) != 0; }
BOOL operator<(const RyTextVal& a, const RyTextVal& b) { return CompareText(a, b) < 0; }
BOOL operator<=(const RyTextVal& a, const RyTextVal& b) { return CompareText(a, b) <= 0; }
BOOL operator>(const RyTextVal& a, const RyTextVal& b) { return CompareText(a, b) > 0; }
BOOL operator>=(const RyTextVal& a, const RyTextVal& b) { return CompareText(a, b) >= 0; }

RyCharFld::RyCharFld() {}
// A length of 0 or less is stored as 0, which means no limit and no padding. A low or high value
// counts only when iSet and iFlags both name it and its text isn't null; high wins over low.
RyCharFld::RyCharFld(int iLength, int, int, int iFlags, const char* pszEmpty, const char*, const char* pszLow,
                     const char* pszHigh, int iSet)
    : m_iLength(iLength > 0 ? iLength : 0), m_strEmpty(pszEmpty ? pszEmpty : "")
{
    m_str = m_strEmpty;
    if ((iSet & RYVAL_LOW) && (iFlags & RYVAL_LOW) && pszLow) m_str = pszLow;
    if ((iSet & RYVAL_HIGH) && (iFlags & RYVAL_HIGH) && pszHigh) m_str = pszHigh;
    m_iSpecial = iSet;
}
RyCharFld::RyCharFld(const char* pszValue, int iSpecial) : m_str(pszValue ? pszValue : "") { m_iSpecial = iSpecial; }
// An element of an array takes its length, its special values and its value from the
// initialiser.
void RyCharFld::Construct(const RyCharFld& fld)
{
    m_iLength = fld.m_iLength;
    m_str = fld.m_str;
    m_strEmpty = fld.m_strEmpty;
    m_iSpecial = fld.m_iSpecial;
}
// Brings over the text alone. The target keeps its length and its empty value, and the text is
// checked against that length.
RyCharFld& RyCharFld::operator=(const RyCharFld& fld)
{
    if (this != &fld) *this = RyTextVal(fld.m_str);
    return *this;
}
RyCharFld& RyCharFld::operator=(const RyTextVal& val)
{
    std::string str = val.str();
    if (m_iLength > 0 && static_cast<int>(str.size()) > m_iLength) {
        // Only blanks may be cut off: for a length of 3, "abc  " is stored as "abc", while "abcd"
        // is an error that leaves the old text in place.
        if (str.find_first_not_of(' ', static_cast<size_t>(m_iLength)) != std::string::npos)
            RyRtError("the text '%s' is longer than its field of %d characters", str.c_str(), m_iLength);
        str.resize(static_cast<size_t>(m_iLength));
    }
    m_str = std::move(str);
    m_iSpecial = RYVAL_NONE;
    return *this;
}
RyCharFld& RyCharFld::operator=(const RyBoxAnswer& answer)
{
    // The answer is stored as the digits of its number, so it can be compared as a text.
    return *this = RyTextVal(std::to_string(static_cast<int>(answer)));
}
void RyCharFld::SetEmpty()
{
    m_str = m_strEmpty;
    m_iSpecial = RYVAL_NONE;
}
// Padding is added on reading and isn't part of what the constructors store: "ab" in a field of 5
// reads as "ab" and three blanks.
std::string RyCharFld::strValue() const
{
    std::string str = m_str;
    if (m_iLength > 0 && static_cast<int>(str.size()) < m_iLength) str.resize(static_cast<size_t>(m_iLength), ' ');
    return str;
}
// Any text is of the right kind, so this doesn't return false; one that is too long raises the
// error of the assignment.
bool RyCharFld::fSetValue(const std::string& str)
{
    *this = RyTextVal(str);
    return true;
}

// ---- Dates, times and timestamps ----

namespace {
// Days from 0001-01-01 of a civil date, and back.
long long DaysOf(int iYear, int m, int d)
{
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the end of its year.
    const long long y = iYear - (m <= 2);
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the number of days in 400 years. The two constants move the origin, first to
    // 1970-01-01, then to 0001-01-01. For 0001-01-01 itself, doe is 306, and 306 - 719468 + 719162
    // is 0.
    return era * 146097 + doe - 719468 + 719162;
}
// The exact inverse of DaysOf; a change to the origin or the March-based year in one must be made
// in the other.
void CivilOf(long long z, int& y, int& m, int& d)
{
    z += 719468 - 719162;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    // The leap days passed so far are taken out before dividing by 365; otherwise the last days of
    // long stretches would fall into the next year.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}
// Month lengths and leap years are checked by a round trip: 2023-02-29 becomes a day number that
// reads back as 2023-03-01, differs, and is refused.
bool ValidDate(int y, int m, int d)
{
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
    int yy = 0, mm = 0, dd = 0;
    CivilOf(DaysOf(y, m, d), yy, mm, dd);
    return yy == y && mm == m && dd == d;
}
const long long kLastDay = DaysOf(9999, 12, 31);
const long long kMicrosPerDay = 86400LL * 1000000LL;

// "YYYY-MM-DD"; "HH.MM.SS" or "HH:MM:SS"; "YYYY-MM-DD-HH.MM.SS[.UUUUUU]" (a blank or "T"
// also between the date and the time).
bool ParseDate(const std::string& str, long long& ll)
{
    int y = 0, m = 0, d = 0, n = 0;
    // %n gives the number of characters read, which the return below compares with the size, so
    // that text after the date is refused. The widths are upper limits: "2026-1-5" is read too.
    if (std::sscanf(str.c_str(), "%4d-%2d-%2d%n", &y, &m, &d, &n) != 3 || !ValidDate(y, m, d)) return false;
    ll = DaysOf(y, m, d);
    return static_cast<size_t>(n) == str.size();
}
bool ParseTime(const char* psz, long long& ll, size_t& iUsed)
{
    int h = 0, mi = 0, s = 0, n = 0;
    char c1 = 0, c2 = 0;
    if (std::sscanf(psz, "%2d%c%2d%c%2d%n", &h, &c1, &mi, &c2, &s, &n) != 5) return false;
    // Both separators must be the same, so "12.30:00" fails. The tests for negative parts are
    // needed because %2d also reads a sign.
    if ((c1 != '.' && c1 != ':') || c2 != c1 || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0) return false;
    ll = h * 3600LL + mi * 60LL + s;
    // Text after the seconds is left to the caller: a time field refuses it, a timestamp reads its
    // fraction from there.
    iUsed = static_cast<size_t>(n);
    return true;
}
} // namespace

template <class Self> RyDateTimeFldOf<Self>::RyDateTimeFldOf() {}
template <class Self> RyDateTimeFldOf<Self>::RyDateTimeFldOf(const char* pszValue, int iSpecial)
{
    // A null or empty text leaves the field unset without an error. The flag is set after this,
    // since fSetValue clears it.
    if (pszValue && *pszValue && !fSetValue(pszValue)) RyRtError("'%s' is no value of its kind", pszValue);
    m_iSpecial = iSpecial;
}
template <class Self>
RyDateTimeFldOf<Self>::RyDateTimeFldOf(int iFlags, const Self& empty, const Self&, const Self& low, const Self& high,
                                       int iSet)
{
    *this = empty;
    if ((iSet & RYVAL_LOW) && (iFlags & RYVAL_LOW)) *this = low;
    if ((iSet & RYVAL_HIGH) && (iFlags & RYVAL_HIGH)) *this = high;
    // Must come last: the assignments above reset the flag.
    m_iSpecial = iSet;
}
// Assignment carries the value but not the special value flag; Construct is the one that keeps it.
template <class Self> RyDateTimeFldOf<Self>& RyDateTimeFldOf<Self>::operator=(const RyDateTimeFldOf& fld)
{
    m_ll = fld.m_ll;
    m_fSet = fld.m_fSet;
    m_iSpecial = RYVAL_NONE;
    return *this;
}
// Just 0 is accepted, and it empties the field.
template <class Self> RyDateTimeFldOf<Self>& RyDateTimeFldOf<Self>::operator=(int i)
{
    if (i != 0) RyRtError("a date, time or timestamp is set from the number %d", i);
    SetEmpty();
    return *this;
}
template <class Self> void RyDateTimeFldOf<Self>::Construct(const Self& fld)
{
    *this = fld;
    m_iSpecial = fld.iGetSpecial();
}
// The serial counts seconds from midnight for a time, days from 0001-01-01 for a date, and
// microseconds from then for a timestamp. Times wrap round the day, so 86460 becomes 60 and -60
// becomes 86340; the other two raise an error outside their range.
template <class Self> void RyDateTimeFldOf<Self>::SetSerial(long long ll)
{
    if constexpr (std::is_same_v<Self, RyTimeFld>) {
        ll %= 86400;
        if (ll < 0) ll += 86400;
    } else if constexpr (std::is_same_v<Self, RyDateFld>) {
        if (ll < 0 || ll > kLastDay) RyRtError("the date is outside 0001-01-01 to 9999-12-31");
    } else {
        if (ll < 0 || ll >= (kLastDay + 1) * kMicrosPerDay)
            RyRtError("the timestamp is outside 0001-01-01 to 9999-12-31");
    }
    m_ll = ll;
    m_fSet = true;
    m_iSpecial = RYVAL_NONE;
}
// m_fSet is needed beside the number, because serial 0 is a real value: midnight, or 0001-01-01.
template <class Self> void RyDateTimeFldOf<Self>::SetEmpty()
{
    m_ll = 0;
    m_fSet = false;
    m_iSpecial = RYVAL_NONE;
}
template <class Self> std::string RyDateTimeFldOf<Self>::strValue() const
{
    if (!m_fSet) return "";
    int y = 0, m = 0, d = 0;
    if constexpr (std::is_same_v<Self, RyDateFld>) {
        CivilOf(m_ll, y, m, d);
        return RyFormat("%04d-%02d-%02d", y, m, d);
    } else if constexpr (std::is_same_v<Self, RyTimeFld>) {
        // 3661 seconds give "01.01.01". The divisions rely on a serial that isn't negative, which
        // SetSerial ensures.
        return RyFormat("%02lld.%02lld.%02lld", m_ll / 3600, m_ll / 60 % 60, m_ll % 60);
    } else {
        CivilOf(m_ll / kMicrosPerDay, y, m, d);
        // Evaluated from left to right: first the microseconds within the day, then whole seconds.
        const long long s = m_ll % kMicrosPerDay / 1000000, us = m_ll % 1000000;
        return RyFormat("%04d-%02d-%02d-%02lld.%02lld.%02lld.%06lld", y, m, d, s / 3600, s / 60 % 60, s % 60, us);
    }
}
template <class Self> bool RyDateTimeFldOf<Self>::fSetValue(const std::string& strText)
{
    const std::string str = Trim(strText);
    if (str.empty()) {
        SetEmpty();
        return true;
    }
    long long ll = 0;
    size_t iUsed = 0;
    if constexpr (std::is_same_v<Self, RyDateFld>) {
        if (!ParseDate(str, ll)) return false;
    } else if constexpr (std::is_same_v<Self, RyTimeFld>) {
        if (!ParseTime(str.c_str(), ll, iUsed) || iUsed != str.size()) return false;
    } else {
        long long llDay = 0, llTime = 0;
        // The date part must fill exactly ten characters here, as the separator is looked for at
        // position 10. A date alone stands for midnight.
        if (str.size() < 10 || !ParseDate(str.substr(0, 10), llDay)) return false;
        ll = llDay * kMicrosPerDay;
        if (str.size() > 10) {
            if (str[10] != '-' && str[10] != ' ' && str[10] != 'T') return false;
            if (!ParseTime(str.c_str() + 11, llTime, iUsed)) return false;
            ll += llTime * 1000000;
            size_t i = 11 + iUsed;
            if (i < str.size()) {
                if (str[i] != '.' || i + 1 >= str.size()) return false;
                long long us = 0;
                int iDigits = 0;
                for (++i; i < str.size(); ++i, ++iDigits) {
                    // A seventh digit of the fraction is refused rather than cut off.
                    if (str[i] < '0' || str[i] > '9' || iDigits >= 6) return false;
                    us = us * 10 + (str[i] - '0');
                }
                // Fills the fraction up to microseconds: ".5" gives us = 5 with one digit, and
                // five more steps make it 500000.
                for (; iDigits < 6; ++iDigits) us *= 10;
                ll += us;
            }
        }
    }
    SetSerial(ll);
    return true;
}
template class RyDateTimeFldOf<RyDateFld>;
template class RyDateTimeFldOf<RyTimeFld>;
template class RyDateTimeFldOf<RyTimeStampFld>;

// ---- Binary and variant fields ----

RyBlobFld::RyBlobFld() {}
RyBlobFld::RyBlobFld(const char*, const char*) {}
RyBlobFld& RyBlobFld::operator=(const RyBlobFld& fld)
{
    m_strBytes = fld.m_strBytes;
    m_iSpecial = RYVAL_NONE;
    return *this;
}
std::string RyBlobFld::strValue() const { return m_strBytes; }
// Any bytes are accepted and kept untrimmed, unlike the text of a number or a date.
bool RyBlobFld::fSetValue(const std::string& str)
{
    m_strBytes = str;
    return true;
}
// The variant field is defined with the COM wrapper part (ryrtcomfld.cpp).

// ---- Instructions ----

BOOL fRySubString(RyCharFld& to, const RyTextVal& from, const RyNumVal& length, const RyNumVal& start)
{
    const long double ldStart = start.ldGet(), ldLength = length.ldGet();
    const std::string& str = from.str();
    // Start counts from 1. For "ABCDE", start 2 and length 3 need 1 + 3 = 4 of 5 characters and
    // give "BCD"; start 4 with length 3 needs 6 and returns FALSE with the target unchanged. A
    // source field counts without its padding.
    if (ldStart < 1 || ldLength < 0 || ldStart - 1 + ldLength > static_cast<long double>(str.size()) + 0.5L)
        return FALSE;
    to = RyTextVal(str.substr(static_cast<size_t>(ldStart) - 1, static_cast<size_t>(ldLength)));
    return TRUE;
}
BOOL fRyStringST(const RyTextVal& text, const RyTextVal& start)
{
    const std::string strStart = TrimRight(start.str());
    // An empty or blank start matches any text. A text shorter than the start compares unequal.
    return text.str().compare(0, strStart.size(), strStart) == 0;
}
BOOL fRyStringCT(const RyTextVal& text, const RyTextVal& part)
{
    // Leading blanks of the part count in the search, trailing ones don't; an empty part is found
    // in any text.
    return text.str().find(TrimRight(part.str())) != std::string::npos;
}

// ---- Debugging hooks ----

// The statements a function runs are not traced here: there is no debugger to tell.
void RyDebugFunc(long, long, long, long) {}
// The body is empty, but the function has to exist: the macros in rydbgbld.h expand to calls of
// it.
void RyDebugRegister(long, long, const char*) {}
void RyDebugRestoreFunc() {}
