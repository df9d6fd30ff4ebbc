// The named constants of a generated RPG program.
#include "program/gen/rpggen/jnrpgconst.h"

#include "program/gen/rpggen/jnrpggenbase.h"
#include "program/gen/rpggen/jnrpgname.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/rpggen.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {
// Keeps one named constant of the generated program, with text and length held to the generator's
// limit. The match methods apply the same cutting and defaults as the constructor, so a repeated
// request compares equal to the object it would have created; Lengthen can then widen that object
// for a longer use.
constexpr char kSource[] = "Src\\Gen\\Genobj\\Conobj";

RyString Cut(const char* pszText, int iLimit)
{
    const std::string str = pszText ? pszText : "";
    return RyString(str.substr(0, std::min(str.size(), static_cast<size_t>(iLimit))).c_str());
}
} // namespace

JnRPGConstObj::JnRPGConstObj(JnRPGGeneratorBase* pGenerator, const char* pszText, int iLength, int eType,
                             const char* pszText2, const char* pszLibrary)
    : m_eType(eType)
{
    RY_ASSERT(pGenerator, return);
    m_iLimit = pGenerator->iConstantLimit();
    RY_ASSERT(pszText || iLength != 0);
    m_strText = Cut(pszText, m_iLimit);
    // An explicit length wins over the text's own. With a limit of 80, a text of 100 characters
    // and length 0 give 80; a null text with length 10 gives 10.
    m_iLength = std::min(iLength != 0 ? iLength : static_cast<int>(std::strlen(pszText ? pszText : "")), m_iLimit);
    m_strText2 = pszText2 ? pszText2 : "";
    m_strLibrary = pszLibrary && *pszLibrary ? pszLibrary : RyResText(kTxtRpgLibraryList);
    char sz[256] = "";
    m_strName = pszMakeRPGName(sz, 7, pGenerator->iNextCallNo(), 0);
}

int JnRPGConstObj::fMatches(const char* pszText, int eType) const
{
    // The length is not compared, and texts that differ only beyond the limit count as equal.
    return eType == m_eType && std::strcmp(Cut(pszText, m_iLimit).c_str(), m_strText.c_str()) == 0;
}

int JnRPGConstObj::fMatchesHostObject(const char* pszText2, const char* pszLibrary) const
{
    const char* pszLib = pszLibrary && *pszLibrary ? pszLibrary : RyResText(kTxtRpgLibraryList);
    return std::strcmp(pszText2 ? pszText2 : "", m_strText2.c_str()) == 0 &&
           std::strcmp(pszLib, m_strLibrary.c_str()) == 0;
}

// Example: with limit 80 and length 10, asking for 7 leaves 10 and asking for 100 gives 80.
void JnRPGConstObj::Lengthen(int iLength) { m_iLength = std::max(m_iLength, std::min(iLength, m_iLimit)); }

char* JnRPGConstObj::pszGetName(char* pszBuf) const
{
    std::strcpy(pszBuf, m_strName.c_str());
    return pszBuf;
}

char* JnRPGConstObj::pszGetText(char* pszBuf) const
{
    std::strcpy(pszBuf, m_strText.c_str());
    return pszBuf;
}
