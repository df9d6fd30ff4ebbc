// Generated variable names.
#include "program/gen/base/jngenvarname.h"

#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/rygenfmt.h"
#include "repository/genobj/jnbuildopt.h"

#include <cstdlib>
#include <string>

namespace {
constexpr int kMaxNameLen = 20;
} // namespace

const char* pszMakeIdentifier(RyString& str) { return pszConvertBadChars(str); }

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
        RyString::operator=(str);
        return;
    }
    if (std::atoi(pszGetBuildOption("DBCS", "FieldImplNames", "0").c_str()) != 0)
        str = "Variable_";
    else
        pszConvertBadChars(str);
    std::string strName = str.c_str();
    if (strName.size() > static_cast<size_t>(kMaxNameLen)) strName.resize(kMaxNameLen);
    strName += std::to_string(iNum);
    RyString::operator=(strName.c_str());
}
