// Product macro expansion for the add-ins the browsers start.
#include "repository/api/ryapimacro.h"
#include "repository/api/ryapienum.h"
#include "repository/api/ryapistate.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryaddins.h"

#include <array>
#include <string>

namespace {
// The four values of one object, each in double quotes with the quotes inside doubled.
struct MacroValues {
    std::string strHandle, strName, strCompName, strTypedCompName;
};

std::string Quoted(const char* psz)
{
    std::string str = "\"";
    for (const char* p = psz ? psz : ""; *p; ++p) {
        if (*p == '"') str += '"';
        str += *p;
    }
    return str + '"';
}

MacroValues ValuesOf(JnQryObj* pQry)
{
    if (!pQry) return {"\"\"", "\"\"", "\"\"", "\"\""};
    return {Quoted(std::to_string(RyApiObjHandle(pQry)).c_str()), Quoted(pQry->pszGetQryName()),
            Quoted(pQry->pszGetCompName(nullptr, 0, 1, 0)), Quoted(pQry->pszGetCompName(nullptr, 1, 1, 0))};
}
} // namespace

RyString ExpandTarnMacros(JnContainer<JnQryObj>& objects, RyString& strText, int iIndex)
{
    RyString strWork = strText;
    // The handles in the text live in this store until the next model opens.
    JnQrySto* pStore = (new ObjEnumerator())->pkGetStore();
    auto Mapped = [pStore](JnQryObj* pQry) { return pStore && pQry ? pStore->pkQueryQueryObject(pQry) : nullptr; };

    const std::string strCount = std::to_string(objects.iGetLength());
    std::array<std::string, kTarnMacroCount> values;
    std::array<const char*, kTarnMacroCount> apszValues{};
    values[0] = strCount;
    if (iIndex < 1) {
        MacroValues all;
        int iAt = 0;
        for (JnQryObj* pQry : objects) {
            MacroValues one = ValuesOf(Mapped(pQry));
            const char* pszSep = iAt++ ? " " : "";
            all.strHandle += pszSep + one.strHandle;
            all.strName += pszSep + one.strName;
            all.strCompName += pszSep + one.strCompName;
            all.strTypedCompName += pszSep + one.strTypedCompName;
            if (iAt == 1) {
                values[1] = one.strHandle;
                values[2] = one.strName;
                values[3] = one.strCompName;
                values[4] = one.strTypedCompName;
            }
        }
        values[5] = all.strHandle;
        values[6] = all.strName;
        values[7] = all.strCompName;
        values[8] = all.strTypedCompName;
        // An empty list leaves the one-object tokens in the text.
        for (int i = 0; i < kTarnMacroCount; ++i) apszValues[i] = i < 1 || i > 4 || iAt ? values[i].c_str() : nullptr;
    } else {
        JnQryObj* pQry = nullptr;
        int iAt = 0;
        for (JnQryObj* p : objects)
            if (++iAt == iIndex) pQry = Mapped(p);
        MacroValues one = pQry ? ValuesOf(pQry) : MacroValues{};
        values[1] = values[5] = one.strHandle;
        values[2] = values[6] = one.strName;
        values[3] = values[7] = one.strCompName;
        values[4] = values[8] = one.strTypedCompName;
        for (int i = 0; i < kTarnMacroCount; ++i) apszValues[i] = values[i].c_str();
    }
    // One pass: a value that holds a token's text is not expanded again.
    strWork.ReplaceEachOnce(TarnMacros, apszValues.data(), kTarnMacroCount);
    return strWork;
}
