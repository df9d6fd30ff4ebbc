// Identifiers, GUID texts and COM type names of the COM connector.
#include "program/gen/cppgen/comgen/rycomconnrules.h"

#include "repository/cmpmgr/rycmobject.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/genobj/jngenfld.h"

#include <uuid/uuid.h>

#include <cctype>
#include <cstdint>
#include <cstdio>

bool fIsIdentChar(char c)
{
    // Plain range tests do not depend on the locale as isalnum does, and a negative char falls
    // outside each range.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

RyString sMakeIdentifier(const RyString& str)
{
    // The length stays the same, but different names can meet: A-B and A_B both give A_B.
    std::string strOut = str.str();
    for (char& c : strOut)
        if (!fIsIdentChar(c)) c = '_';
    return RyString(strOut);
}

RyString sGetCMIdentifier(RyCMObjectBase* pObj)
{
    // A null wrapper gives an empty text. Otherwise a name such as 3-Way becomes 3_Way and then
    // _3_Way.
    if (!pObj) return RyString();
    RyString str = sMakeIdentifier(RyComponentManager::GetOriginalName(pObj->GetBaseObj()));
    if (!str.IsEmpty() && str.c_str()[0] >= '0' && str.c_str()[0] <= '9') return RyString("_") + str;
    return str;
}

RyString sMakeGuidText()
{
    uuid_t id;
    uuid_generate(id);
    // The bytes of a libuuid GUID are in the order of its text: the fields big-endian.
    const uint32_t ulData1 = (uint32_t{id[0]} << 24) | (uint32_t{id[1]} << 16) | (uint32_t{id[2]} << 8) | id[3];
    const unsigned uData2 = (unsigned{id[4]} << 8) | id[5];
    const unsigned uData3 = (unsigned{id[6]} << 8) | id[7];
    // 8 + 4 + 4 + 16 digits make 32, which with the terminator fit into 40.
    char sz[40];
    std::snprintf(sz, sizeof sz, "%08X%04X%04x%02X%02X%02X%02X%02X%02X%02X%02X", ulData1, uData2, uData3, id[8], id[9],
                  id[10], id[11], id[12], id[13], id[14], id[15]);
    return RyString(sz);
}

int fGuidDigits(const RyString& str, RyString& strDigits)
{
    std::string strOut;
    for (char c : str.str())
        if (c != '{' && c != '}' && c != '-') strOut += c;
    // Set before the checks, so the stripped text reaches the caller on 0 as well; sGuidWithDashes
    // relies on that.
    strDigits = RyString(strOut);
    if (strOut.size() != 32) return 0;
    // isxdigit is undefined for a negative value, hence the cast to unsigned char.
    for (char c : strOut)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return 0;
    return 1;
}

RyString sGuidWithDashes(const RyString& str)
{
    RyString strDigits;
    fGuidDigits(str, strDigits);
    std::string strOut = strDigits.str();
    // The dashes belong after digits 8, 12, 16 and 20; each one inserted moves the next place by
    // one, which gives 8, 13, 18 and 23. 32 digits become 36 characters.
    for (size_t iAt : {8u, 13u, 18u, 23u}) strOut.insert(iAt < strOut.size() ? iAt : strOut.size(), 1, '-');
    return RyString(strOut);
}

// MarshalField in the C++ source switches over the same set of PC types, so a type added here
// needs its marshalling statements there. Dates, times, decimals and characters share "bstr"
// because they are passed as text.
const char* pszComTypeOfPCType(int cType)
{
    switch (cType) {
    case PC_LONGLONG: return "hyper";
    case PC_DATE:
    case PC_CHARACTER:
    case PC_FIXEDDECIMAL:
    case PC_TIMESTAMP:
    case PC_TIME: return "bstr";
    case PC_BYTE: return "byte";
    case PC_DOUBLE:
    case PC_LONGDOUBLE: return "double";
    case PC_INTEGER: return "short";
    case PC_LONG: return "long";
    case PC_SINGLE: return "float";
    case PC_VARIANT: return "variant";
    default: return "error";
    }
}

RyString sGetIDLTypeName(JnGenFld* pField)
{
    if (!pField || !pField->fCheckAtomicField()) return RyString("error");
    return RyString(pszComTypeOfPCType(pField->eGetFieldPCType()));
}

RyString sGetCOMTypeName(JnGenFld* pField)
{
    return RyString(pField ? pszComTypeOfPCType(pField->eGetFieldPCType()) : "error");
}

RyString sWrittenTypeName(const RyString& strType)
{
    // Upper-casing works on a copy, so strType stays as it was: "bstr" gives "BSTR", while "hyper"
    // is a MIDL keyword and must keep its case.
    RyString str = strType;
    if (str == "hyper") return str;
    return str.MakeUpper();
}
