// Object name validation, qualified names, and the adjustment of a text into a name.
#include "repository/utils/jnvalidate.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "repository/utils/jnappstate.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "resources/ids/objects.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {
// Decides whether a text can be an object name, reports why not, and bends free text into a name.
// FirstFailure holds the rules for a single name and returns a message number; ValidObjectName
// adds the reporting, and CheckName splits a qualified name at its dots and sends each part
// through ValidObjectName. The forbidden characters come from the metadata's character set, so the
// outcome depends on the metadata in use at the time of the call.
const char kSource[] = "Src\\Utils\\Validate";

constexpr int kMaxNameLen = 32;

// An optional "-", then decimal digits, where a leading 0 is the only digit.
bool IsNumericName(const char* psz)
{
    if (*psz == '-') ++psz;
    if (*psz < '0' || *psz > '9') return false;
    // "0" passes and "07" does not. A lone "-" has already failed, since no digit follows it.
    if (*psz == '0') return psz[1] == '\0';
    for (; *psz; ++psz)
        if (*psz < '0' || *psz > '9') return false;
    return true;
}

// The first failing check's message, 0 when the name passes; the offending character.
int FirstFailure(const char* pszName, int fNumeric, char& cBad)
{
    // This must stay first: the trailing-blank check reads pszName[n - 1], which needs at least
    // one character.
    if (!*pszName) return kMsgNameBlank;
    if (fNumeric) return IsNumericName(pszName) ? 0 : kMsgNameNotNumeric;
    size_t n = std::strlen(pszName);
    if (pszName[0] == ' ') return kMsgNameLeadingBlank;
    if (pszName[n - 1] == ' ') return kMsgNameTrailingBlank;
    JnMetaData* pMeta = Meta();
    const char* pszCharSet = pMeta ? pMeta->CharSet() : nullptr;
    for (size_t i = 0; i < n; ++i) {
        cBad = pszName[i];
        // Index 32 is the 33rd character, so 32 characters still pass. A bad character earlier in
        // an overlong name is reported before its length.
        if (i == kMaxNameLen) return kMsgNameTooLong;
        // A control character (TAB, CR, LF, every byte below 32) is no character of a name.
        if (static_cast<unsigned char>(pszName[i]) < 0x20) return kMsgNameInvalidChar;
        unsigned char cUpper = RyCharUpper(static_cast<unsigned char>(pszName[i]));
        // The set lists forbidden characters and is searched in upper case. Without a set every
        // character is refused. The loop stops before the terminator, which strchr would find in
        // any set.
        if (!pszCharSet || std::strchr(pszCharSet, static_cast<char>(cUpper))) return kMsgNameInvalidChar;
        if (pszName[i] == ' ' && pszName[i + 1] == ' ') return kMsgNameMultipleBlanks;
        if (pszName[i] == '.') return kMsgNameSeparator;
    }
    return 0;
}
} // namespace

int fHasControlChar(const char* pszText)
{
    for (const char* p = pszText ? pszText : ""; *p; ++p)
        if (static_cast<unsigned char>(*p) < 0x20) return 1;
    return 0;
}

std::string VisibleName(const char* pszName)
{
    std::string str;
    for (const char* p = pszName ? pszName : ""; *p; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c >= 0x20) {
            str += *p;
            continue;
        }
        switch (c) {
        case '\t': str += "\\t"; break;
        case '\r': str += "\\r"; break;
        case '\n': str += "\\n"; break;
        default: {
            // Five bytes hold the backslash, "x", two hex digits and the terminator; byte 1
            // becomes "\x01".
            char sz[5];
            std::snprintf(sz, sizeof sz, "\\x%02X", c);
            str += sz;
        }
        }
    }
    return str;
}

int ValidObjectName(const char* pszName, int* piMsgId, int fNumeric, int fQuiet)
{
    int iDummy = 0;
    // The reference lets the code below set the message without testing whether the caller wants
    // it.
    int& iMsg = piMsgId ? *piMsgId : iDummy;
    iMsg = 0;
    RY_ASSERT(pszName, return 0);
    char cBad = 0;
    iMsg = FirstFailure(pszName, fNumeric, cBad);
    if (iMsg == 0) return 1;
    if (fQuiet) return 0;
    // A reported failure returns whatever ErrorLog returns, so callers depend on that being 0.
    if (iMsg == kMsgNameBlank) return pkRepoCallbacks()->ErrorLog(iMsg);
    if (iMsg == kMsgNameInvalidChar) {
        JnMetaData* pMeta = Meta();
        const char* pszCharSet = pMeta && pMeta->CharSet() ? pMeta->CharSet() : "";
        return pkRepoCallbacks()->ErrorLog(iMsg, VisibleName(pszName).c_str(), cBad, pszCharSet);
    }
    return pkRepoCallbacks()->ErrorLog(iMsg, VisibleName(pszName).c_str());
}

int CheckName(const char* pszName, JnObjType* pType, int* piMsgId)
{
    constexpr const char* kSource = "Src\\Utils\\Checknam";
    int iDummy = 0;
    int& iMsg = piMsgId ? *piMsgId : iDummy;
    iMsg = 0;
    RY_ASSERT(pszName && pType, return 0);
    // Names of triple types and of attributes pass without any check.
    if (pType->fIsTriple() || pType == pk_TYPE_Attribute) return 1;
    std::vector<std::string> parts;
    size_t nDots = 0;
    std::string strPart;
    for (const char* p = pszName;; ++p) {
        if (*p == '.' || !*p) {
            // Empty parts are dropped, so ".A" counts as the single part "A" without a qualifier.
            if (!strPart.empty()) parts.push_back(strPart);
            strPart.clear();
            if (!*p) break;
            ++nDots;
        } else {
            strPart += *p;
        }
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        // In "A.B.5" there are two dots, so for a numeric type only the part at index 2, "5",
        // follows the numeric rule.
        int fNumeric = pType->IsNumeric() && i == nDots;
        if (!ValidObjectName(parts[i].c_str(), &iMsg, fNumeric, 0)) return 0;
    }
    // "A.B.C" has two qualifiers and is refused for a type of scope depth 1.
    if (!parts.empty() && static_cast<int>(parts.size()) - 1 > pType->ScopeDepth()) {
        iMsg = kMsgNameTooManyQualifiers;
        return pkRepoCallbacks()->ErrorLog(iMsg, pszName, pType->pszGetSimpleName());
    }
    return 1;
}

// The result can point past the start of the buffer, because leading blanks are skipped and not
// moved. Callers must go on with the returned pointer and free only their own.
char* AdjustToJnName(char* pszText)
{
    constexpr const char* kSource = "Src\\Utils\\Rputils";
    RY_ASSERT(pszText, return nullptr);
    // Cutting comes before trimming, so a blank left at the end by the cut is removed too; leading
    // blanks use up part of the 32 bytes.
    if (std::strlen(pszText) > kMaxNameLen) pszText[kMaxNameLen] = '\0';
    while (*pszText == ' ') ++pszText;
    size_t n = std::strlen(pszText);
    while (n > 0 && static_cast<unsigned char>(pszText[n - 1]) <= ' ') pszText[--n] = '\0';
    JnMetaData* pMeta = Meta();
    const char* pszCharSet = pMeta ? pMeta->CharSet() : nullptr;
    size_t iOut = 0;
    for (size_t i = 0; i < n; ++i) {
        char c = pszText[i];
        // The write position never passes the read position, so the text can be compacted in
        // place.
        if (c == ' ' && iOut > 0 && pszText[iOut - 1] == ' ') continue;
        unsigned char cUpper = RyCharUpper(static_cast<unsigned char>(c));
        if (static_cast<unsigned char>(c) < 0x20 || (pszCharSet && std::strchr(pszCharSet, static_cast<char>(cUpper))))
            c = '-';
        pszText[iOut++] = c;
    }
    pszText[iOut] = '\0';
    return pszText;
}
