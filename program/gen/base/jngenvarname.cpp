// Generated variable names.
#include "program/gen/base/jngenvarname.h"

#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/rygenfmt.h"
#include "repository/genobj/jnbuildopt.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
// The limit covers the name alone; the number is appended after the cut.
constexpr int kMaxNameLen = 20;
} // namespace

int fIsAllDigits(const char* psz)
{
    // Null gives 0, but an empty text passes the loop untouched and gives 1.
    if (!psz) return 0;
    for (; *psz; ++psz)
        if (*psz < '0' || *psz > '9') return 0;
    return 1;
}

int fIsIdentifierChar(char ch, int iPos)
{
    // Plain char may be signed, so the byte is compared unsigned; otherwise one from 0x80 up could
    // appear negative and miss the test below.
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c >= 0x80) return 0;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_') return 1;
    return iPos > 0 && c >= '0' && c <= '9';
}

const char* pszMakeIdentifier(RyString& str)
{
    std::string& s = str.str();
    if (s.empty() || fIsAllDigits(s.c_str())) {
        s.insert(0, 1, 'N');
        return str.c_str();
    }
    std::string strOut;
    strOut.reserve(s.size() * 2);
    for (size_t i = 0; i < s.size(); ++i) {
        const char ch = s[i];
        if (fIsIdentifierChar(ch, static_cast<int>(i))) {
            strOut += ch;
            continue;
        }
        // A byte from 0x80 is its two digits, so that no two texts meet in one identifier.
        char sz[8];
        // Hexadecimal may begin with a digit, which cannot start an identifier, hence the "x" in
        // front at position 0. The cast through unsigned char keeps 0xE9 at "e9" instead of a
        // sign-extended "ffffffe9".
        std::snprintf(sz, sizeof sz, i == 0 ? "x%x" : "%x", static_cast<unsigned>(static_cast<unsigned char>(ch)));
        strOut += sz;
    }
    s = strOut;
    return str.c_str();
}

JnGenVarName::JnGenVarName(RyVariable* pVar, int iNum) : m_pVar(pVar) { Make(pVar ? pVar->pszName() : "", iNum); }

JnGenVarName::JnGenVarName(const char* pszName, int iNum) { Make(pszName ? pszName : "", iNum); }

void JnGenVarName::Make(const char* pszName, int iNum)
{
    RyString str = pszName;
    if (iNum < 0) {
        if (std::atoi(pszGetBuildOption("Options", "JavaFieldImplementationNames", "1").c_str()) < 1)
            pszConvertBadChars(str);
        else
            pszMakeIdentifier(str);
        // The qualified call replaces the inherited text and leaves m_pVar as the constructor set
        // it.
        RyString::operator=(str);
        return;
    }
    // Here the number alone tells the names apart: number 7 gives "Variable_7".
    if (std::atoi(pszGetBuildOption("DBCS", "FieldImplNames", "0").c_str()) != 0)
        str = "Variable_";
    else
        pszConvertBadChars(str);
    std::string strName = str.c_str();
    // The cut comes before the number so that the number survives whole: a 25-character name with
    // number 12 keeps 20 characters and ends up with 22.
    if (strName.size() > static_cast<size_t>(kMaxNameLen)) strName.resize(kMaxNameLen);
    strName += std::to_string(iNum);
    RyString::operator=(strName.c_str());
}
