// The C# variable groups: the local group class inside the function class and the input and
// output group classes of the parameter class files, their constructors, the init method of
// each variable and of each structured field, the field declarations with their usage and
// special values, and the occurrence counters of multiple-occurrence variables.
#include "program/gen/csharpgen/rycsharpgenerator.h"

#include "program/gen/csharpgen/rycsharpdialect.h"
#include "program/gen/csharpgen/rygencsharpobj.h"

#include "program/gen/base/dbfile/jnsqlvw.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/variable/ryvarclass.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/genobj/jngenfld.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/view/jnent.h"
#include "resources/ids/cppgen.h"
#include "resources/ids/generate.h"
#include "resources/ids/genobj.h"
#include "resources/ids/sqlgen.h"

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace {
constexpr const char* kSource = "CSharpdecl";
const std::string kRule64 = std::string(64, '/') + "\n";

const char* pszUsage(int eClass, int fDual, const char* pszPageUsage)
{
    switch (eClass) {
    case VC_Input: return fDual ? "RyField.DUAL" : "RyField.INPUT";
    case VC_Output:
    case VC_Returns: return "RyField.OUTPUT";
    case VC_Local: return "RyField.LOCAL";
    case VC_Panel: return "RyField.PANEL";
    case VC_Page: return pszPageUsage;
    case VC_Report: return "RyField.REPORT";
    case VC_View: return "RyField.VIEW_DERIVED";
    case VC_Environment: return "RyField.ENVIRONMENT";
    case VC_CallOutput:
    case VC_CallReturns: return "RyField.CALLS";
    case VC_System: return "RyField.SYSTEM";
    default: return "RyField.UNDEFINED";
    }
}

std::string InComment(std::string str)
{
    for (size_t i = 0; (i = str.find("*/", i)) != std::string::npos; i += 3) str.replace(i, 2, "* /");
    return str;
}

const char* pszBool(int f) { return f ? "true" : "false"; }
} // namespace

std::string RyCSharpGenerator::AllocatedName(RyGenCSharpFld* pFld)
{
    char sz[JnGnr::kNameBufLen] = "";
    if (pFld) pFld->pszGetImplNameUnchanged(sz, nullptr, nullptr);
    return CSharpEscapeLiteral(sz);
}

void RyCSharpGenerator::AppendIndent(RyString& str, int iCol, int iExtra, int fNewLine)
{
    const int n = iCol + iExtra + 1;
    if (n <= 0) return;
    std::string strAdd(static_cast<size_t>(n), ' ');
    if (fNewLine) strAdd[0] = '\n';
    str = str.str() + strAdd;
}

int RyCSharpGenerator::fGetSpecialValues(RyGenCSharpFld* pFld, std::string& strFlags, std::string (&values)[4],
                                         std::string& strValued)
{
    strFlags.clear();
    strValued.clear();
    static const struct {
        int eValue;
        const char* pszFlag;
    } kOrder[] = {{SFV_EMPTY, "RyField.EMPTY"},
                  {SFV_NULL, "RyField.NULL"},
                  {SFV_LOW, "RyField.LOVAL"},
                  {SFV_HIGH, "RyField.HIVAL"}};
    int fAny = 0;
    for (int i = 0; i < 4; ++i) {
        RyString strValue;
        values[i].clear();
        if (!pFld->fGetSpecialValue(kOrder[i].eValue, strValue)) continue;
        fAny = 1;
        strFlags += (strFlags.empty() ? "" : "|") + std::string(kOrder[i].pszFlag);
        if (!strValue.IsEmpty()) {
            if (pFld->eGetFieldPCType() == PC_FIXEDDECIMAL) FormatFixedDecimal(pFld, strValue);
            strValued += (strValued.empty() ? "" : "|") + std::string(kOrder[i].pszFlag);
        }
        values[i] = EscapeLiteral(strValue.c_str());
    }
    return fAny;
}

std::string RyCSharpGenerator::PlainFieldArgs(RyGenCSharpFld* pFld, const char* pszUsageText,
                                              const std::string& strColumn, const std::string& strWrapper,
                                              const std::string& strCorrelation)
{
    std::string strFlags, strValued;
    std::string values[4];
    std::string strSuffix;
    if (fGetSpecialValues(pFld, strFlags, values, strValued)) {
        if (pFld->eGetFieldType() == FLD_NUMERIC)
            for (std::string& str : values)
                if (str.empty()) str = "0";
        strSuffix = ", " + strFlags + ", \"" + values[0] + "\", \"" + values[1] + "\", \"" + values[2] + "\", \"" +
                    values[3] + "\", " + (strValued.empty() ? "0" : strValued);
    }
    char cAS400 = static_cast<char>(pFld->eGetFieldAS400Type(1));
    if (!cAS400) cAS400 = ' ';
    const std::string strAppLast = std::string(", ") + Dialect().pszFieldApp;
    const std::string strApp = strAppLast + ", ";
    const char* pszApp = strApp.c_str();
    const char* pszAppLast = strAppLast.c_str();
    const std::string strWrapperArg = Dialect().fFieldWrapper ? ", \"" + strWrapper + "\"" : "";
    std::string str = std::string(pszUsageText) + ", " + std::to_string(pFld->iGetLength()) + ", ";
    if (pFld->eGetFieldType() == FLD_CHARACTER) {
        const int cSQL = pFld->eGetFieldSQLType(0);
        str += std::string("'") + cAS400 + "', \"" + strColumn + "\"" + strSuffix + ", ";
        if (cSQL == 'c' || cSQL == 'v' || cSQL == 'C' || cSQL == 'V')
            str += std::string(pszBool(cSQL == 'v' || cSQL == 'V')) + ", " + pszBool(pFld->fIsVarying()) + ", " +
                   pszBool(pFld->fIsDBCS()) + ", " + strCorrelation + pszApp + pszBool(cSQL == 'C' || cSQL == 'V') +
                   strWrapperArg;
        else
            str += strCorrelation + pszAppLast + strWrapperArg;
    } else {
        str += std::to_string(pFld->iGetDecimalsLength()) + ", '" + cAS400 + "', \"" + strColumn + "\"" + strSuffix +
               ", " + strCorrelation + pszAppLast + strWrapperArg;
    }
    return str;
}

std::string RyCSharpGenerator::sFieldId(JnObj* pField)
{
    RyGenCSharpFld* pFld = pField ? pkGetGenFld(pField) : nullptr;
    if (!pFld) return "";
    JnGenFld defn(pField, GenObj().pkGetQueryStore(), 1, 0);
    JnObj* pDefn = defn.pobjGetModelDefnFieldFromArrayComponent();
    return pDefn && pDefn != pField ? pkGetGenFld(pDefn)->pszImplName() : pFld->pszImplName();
}

void RyCSharpGenerator::GenFieldDecl(int iCol, JnObj* pField, int eVarClass, int fDual, const char* pszSuffix,
                                     int fUsageConst)
{
    RY_ASSERT_AT(pField, 464, return);
    RyGenCSharpFld* pFld = pkGetGenFld(pField);
    if (!pFld) return;
    const std::string strSuffix = pszSuffix ? pszSuffix : "";
    const char* pszUsageText = !fUsageConst           ? "fldusage"
                               : eVarClass == VC_View ? pszViewUsage(pField)
                                                      : pszUsage(eVarClass, fDual, Dialect().pszPageUsage);
    const std::string strId = sFieldId(pField);
    const std::string strName = InComment(pFld->pszQuotedName());
    const char* pszImpl = m_strImplName.c_str();
    std::string strWrapper;
    JnObj* pReal = pFld->pobjGetRealObject();
    if (pReal && RyComponentManager::IsServiceWrapperObj(pReal)) {
        strWrapper = pReal->pszGetName() ? pReal->pszGetName() : "";
        if (!strSuffix.empty()) strWrapper += "_" + strSuffix;
    }
    if (pFld->eGetFieldPCType() == PC_FIXEDDECIMAL) {
        if (pFld->iGetLength() > 28) GnrMessagef(this, kMsgCppPrecision, pFld->pszQuotedName());
        if (pFld->iGetDecimalsLength() >= pFld->iGetLength()) GnrMessagef(this, kMsgCppDecimals, pFld->pszQuotedName());
    }
    const std::string strEnd = " /* " + strName + " */\n";
    if (pFld->fIncludesFields() && !pFld->fIsArray()) {
        PrintfAt(iCol, "var.addStructureField(\"%s\", init%s_%s%s(%s));%s", strId.c_str(), pszImpl, strId.c_str(),
                 strSuffix.c_str(), pszUsageText, strEnd.c_str());
        return;
    }
    if (pFld->fIncludesFields()) {
        const int n = pFld->iGetOccurs();
        PrintfAt(iCol, "RyStructuredFldX[] %s = new RyStructuredFldX[%d];\n", strId.c_str(), n);
        for (int i = 0; i < n; ++i)
            PrintfAt(iCol + 4, "%s[%d] = init%s_%s%s%d(%s);\n", strId.c_str(), i, pszImpl, strId.c_str(),
                     strSuffix.c_str(), i + 1, pszUsageText);
        PrintfAt(iCol, "var.addStructureFieldArray(\"%s\", %s);%s", strId.c_str(), strId.c_str(), strEnd.c_str());
        return;
    }
    const std::string strClass = pFld->pszFieldClass();
    if (pFld->fIsArray()) {
        const int n = pFld->iGetOccurs();
        PrintfAt(iCol, "%s[] %s = new %s[%d];\n", strClass.c_str(), strId.c_str(), strClass.c_str(), n);
        JnContainer<JnObj> elements;
        pFld->iGetArrayElements(elements);
        std::vector<JnObj*> items(elements.begin(), elements.end());
        for (int i = 0; i < n; ++i) {
            JnObj* pElement = i < static_cast<int>(items.size()) ? items[static_cast<size_t>(i)] : nullptr;
            std::string strColumn;
            std::string strCorrelation = "\"\"";
            if (pElement) {
                if (Dialect().fColumnByAllocatedName) strColumn = AllocatedName(pkGetGenFld(pElement));
                ViewColumnName(pElement, strColumn, strCorrelation);
                if (strColumn.empty()) strColumn = pkGetGenFld(pElement)->pszImplName();
            } else {
                char szText[JnGnr::kNameBufLen];
                std::snprintf(szText, sizeof szText, "%s.%d.%d", pFld->pszQuotedName(), n, i + 1);
                GnrMessagef(this, kMsgCannotInstantiate, szText);
                CountError();
            }
            std::string strElementWrapper;
            if (!strWrapper.empty() && pReal)
                strElementWrapper = std::string(pReal->pszGetName()) + "_" + std::to_string(i);
            const char* pszElementUsage =
                fUsageConst && eVarClass == VC_View && pElement ? pszViewUsage(pElement) : pszUsageText;
            PrintfAt(iCol, "%s[%d] = new %s(%s);%s", strId.c_str(), i, strClass.c_str(),
                     PlainFieldArgs(pFld, pszElementUsage, strColumn, strElementWrapper, strCorrelation).c_str(),
                     strEnd.c_str());
        }
        PrintfAt(iCol, "var.addFieldArray(\"%s\", %s);%s", strId.c_str(), strId.c_str(), strEnd.c_str());
        return;
    }
    std::string strColumn;
    std::string strCorrelation = "\"\"";
    if (Dialect().fColumnByAllocatedName) strColumn = AllocatedName(pFld);
    ViewColumnName(pField, strColumn, strCorrelation);
    if (strColumn.empty()) strColumn = strId;
    PrintfAt(iCol, "var.addField(\"%s\", new %s(%s));%s", strId.c_str(), strClass.c_str(),
             PlainFieldArgs(pFld, pszUsageText, strColumn, strWrapper, strCorrelation).c_str(), strEnd.c_str());
}

// ---- The accessed view's columns and keys. ----

namespace {
int32_t surRealOf(JnGenObj* pObj)
{
    JnObj* pReal = pObj ? pObj->pobjGetRealObject() : nullptr;
    return pReal ? pReal->surGetSurrogate() : 0;
}
} // namespace

void RyCSharpGenerator::IndexViewColumns()
{
    if (m_fViewIndexed) return;
    m_fViewIndexed = 1;
    // A description whose check failed (an invalid column name among others) still lists
    // what it found.
    if (!m_pSQLVwInfo) return;
    for (JnDbfColumn* pColumn : m_pSQLVwInfo->rkGetColumns())
        if (pColumn) m_viewColumns.emplace(surRealOf(pColumn->pField), pColumn);
    for (JnDbfKeyColumn* pKey : m_pSQLVwInfo->rkGetKeys())
        if (pKey) m_viewKeys.insert(surRealOf(pKey->pField));
    m_fTableAccess = m_pSQLVwInfo->ViewValue(pk_VERB_VwTypeSys) == RyResText(kTxtVwTypeTableAccess);
    m_viewColumns.erase(0);
    m_viewKeys.erase(0);
}

JnDbfColumn* RyCSharpGenerator::pkFindViewColumn(JnObj* pField)
{
    IndexViewColumns();
    RyGenCSharpFld* pFld = pField && !m_viewColumns.empty() ? pkGetGenFld(pField) : nullptr;
    JnObj* pReal = pFld ? pFld->pobjGetRealObject() : nullptr;
    if (!pReal) return nullptr;
    const auto it = m_viewColumns.find(pReal->surGetSurrogate());
    return it == m_viewColumns.end() ? nullptr : it->second;
}

void RyCSharpGenerator::ForEachViewAtom(JnGenFld* pFld, const std::function<void(JnGenFld*)>& fAtom)
{
    // A structure that includes itself stops somewhere.
    std::function<void(JnGenFld*, int)> walk = [&](JnGenFld* p, int iDepth) {
        if (!p || iDepth > 64) return;
        JnContainer<JnObj> parts;
        if (p->fIsArray())
            p->iGetArrayElements(parts);
        else if (p->fIncludesFields())
            p->iGetIncludedFields(parts);
        else
            return fAtom(p);
        for (JnObj* pPart : parts)
            if (RyGenCSharpFld* pGen = pkGetGenFld(pPart)) walk(pGen, iDepth + 1);
    };
    walk(pFld, 0);
}

void RyCSharpGenerator::CountViewColumns(JnGenFld* pFld, int* pCount)
{
    IndexViewColumns();
    if (!pCount || m_viewColumns.empty()) return;
    ForEachViewAtom(pFld, [&](JnGenFld* pAtom) {
        JnObj* pReal = pAtom->pobjGetRealObject();
        if (pReal && m_viewColumns.count(pReal->surGetSurrogate())) ++*pCount;
    });
}

void RyCSharpGenerator::CountViewKeys(JnGenFld* pFld, int* pCount)
{
    IndexViewColumns();
    if (!pCount || m_viewKeys.empty()) return;
    ForEachViewAtom(pFld, [&](JnGenFld* pAtom) {
        JnObj* pReal = pAtom->pobjGetRealObject();
        if (pReal && m_viewKeys.count(pReal->surGetSurrogate())) ++*pCount;
    });
}

const char* RyCSharpGenerator::pszViewUsage(JnObj* pField)
{
    RyGenCSharpFld* pFld = pField ? pkGetGenFld(pField) : nullptr;
    int n = 0;
    CountViewKeys(pFld, &n);
    if (n > 0) return "RyField.VIEW_KEY";
    CountViewColumns(pFld, &n);
    return n > 0 ? "RyField.VIEW_COL" : "RyField.VIEW_DERIVED";
}

void RyCSharpGenerator::ViewColumnName(JnObj* pField, std::string& strColumn, std::string& strCorrelation)
{
    JnDbfColumn* pColumn = pkFindViewColumn(pField);
    if (!pColumn) return;
    const int fTable = m_fTableAccess;
    const int iKind = fTable && pColumn->pAttribute && !pColumn->pAttribute->fIsReal() ? 6 : 2;
    JnGenSym* pSym = m_pSQLVwInfo->pkGetColumnSymbol(iKind, pColumn, nullptr, 0);
    if (pSym && pSym->pszGetName())
        strColumn = m_iUseSQLNameWithoutConv || pSym->fIsValid() ? CSharpEscapeLiteral(pSym->pszGetName())
                                                                 : std::string(RyResText(kTxtGenRuleLine));
    if (fTable)
        strCorrelation =
            "\"T" + std::to_string(pColumn->pTable ? m_pSQLVwInfo->iGetTableNumber(pColumn->pTable) : 1) + "\"";
}

// ---- Structure init methods. ----

void RyCSharpGenerator::GenStructInits(int iCol, JnObj* pField, RyVariable* pVar, int fDual, const char* pszSuffix)
{
    RY_ASSERT_AT(pField, 380, return);
    RyGenCSharpFld* pFld = pkGetGenFld(pField);
    if (!pFld || !pFld->fIncludesFields()) return;
    const std::string strSuffix = pszSuffix ? pszSuffix : "";
    std::string strStruct = pFld->pszImplName();
    {
        JnGenFld defn(pField, GenObj().pkGetQueryStore(), 1, 0);
        JnObj* pDefn = defn.pobjGetModelDefnFieldFromArrayComponent();
        if (pDefn && pDefn != pField) strStruct = pkGetGenFld(pDefn)->pszImplName();
    }
    const int eClass = pVar ? pVar->eClass() : 0;
    JnContainer<JnObj> included;
    pFld->iGetIncludedFields(included);
    if (pFld->fIsArray()) {
        JnContainer<JnObj> elements;
        pFld->iGetArrayElements(elements);
        std::vector<JnObj*> items(elements.begin(), elements.end());
        for (int n = 1; n <= pFld->iGetOccurs(); ++n) {
            const std::string strOwn = strSuffix + std::to_string(n);
            if (n <= static_cast<int>(items.size()))
                GenStructInits(iCol, items[static_cast<size_t>(n - 1)], pVar, fDual, strOwn.c_str());
            GenStructInit(iCol, included, strStruct.c_str(), eClass, fDual, strOwn.c_str());
        }
        return;
    }
    for (JnObj* pPart : included) GenStructInits(iCol, pPart, pVar, fDual, strSuffix.c_str());
    GenStructInit(iCol, included, strStruct.c_str(), eClass, fDual, strSuffix.c_str());
}

void RyCSharpGenerator::GenStructInit(int iCol, JnContainer<JnObj>& included, const char* pszStruct, int eVarClass,
                                      int fDual, const char* pszSuffix)
{
    const std::string strKey = std::string(pszStruct ? pszStruct : "") + (pszSuffix ? pszSuffix : "");
    if (!m_structInits.insert(strKey).second) return;
    Write("\n");
    WriteAt(iCol, kRule64.c_str());
    PrintfAt(iCol, "// Initialize RyStructuredFldX %s\n", pszStruct);
    PrintfAt(iCol, "public RyStructuredFldX init%s_%s%s(%s fldusage)\n", m_strImplName.c_str(), pszStruct,
             pszSuffix ? pszSuffix : "", Dialect().pszUsageType);
    WriteAt(iCol, "{\n");
    WriteAt(iCol + 4, "RyStructuredFldX var = new RyStructuredFldX();\n");
    Write("\n");
    for (JnObj* pPart : included) GenFieldDecl(iCol + 4, pPart, eVarClass, fDual, pszSuffix, 0);
    Write("\n");
    WriteAt(iCol + 4, "return var;\n");
    WriteAt(iCol, "} \n");
    Write("\n\n");
}

// ---- Variables and groups. ----

void RyCSharpGenerator::GenVariableInit(int iCol, RyVariable* pVar, const char* pszBase)
{
    RY_ASSERT_AT(pVar, 31, return);
    const std::string strBase = pszBase ? pszBase : m_strImplName.str();
    const std::string strVar = pszGetVarMemberName(pVar, RyString(), 0);
    struct Item {
        JnObj* pField;
        int fDual;
    };
    std::vector<Item> fields;
    for (JnIteratorImpl it(pVar->rFields()); it.Walk();)
        fields.push_back({static_cast<JnObj*>(it.Data()), it.Flag() ? 1 : 0});
    for (const Item& item : fields) GenStructInits(iCol, item.pField, pVar, item.fDual, "");
    const std::string strName = InComment(pVar->pszName() ? pVar->pszName() : "");
    WriteAt(iCol, kRule64.c_str());
    PrintfAt(iCol, "// %s Variable\n", strName.c_str());
    PrintfAt(iCol, "public RyVariableX initvar%s_%s()\n", strBase.c_str(), strVar.c_str());
    WriteAt(iCol, "{\n");
    PrintfAt(iCol + 4, "RyVariableX var = new RyVariableX(this, \"var%s_%s\");\n", strBase.c_str(), strVar.c_str());
    Write("\n");
    for (const Item& item : fields) GenFieldDecl(iCol + 4, item.pField, pVar->eClass(), item.fDual, "", 1);
    Write("\n");
    WriteAt(iCol + 4, "return var;\n");
    WriteAt(iCol, "} \n");
    Write("\n");
    PrintfAt(iCol, "// End of %s Variable\n", strName.c_str());
    WriteAt(iCol, kRule64.c_str());
}

void RyCSharpGenerator::GenVariableGroupHead(const char* pszGroup, const char* pszGroupType,
                                             const std::vector<RyVariable*>& vars, const char* pszBase)
{
    const std::string strBase = pszBase ? pszBase : m_strImplName.str();
    const int fLocal = std::string(pszGroupType) == "VT_LOCAL";
    const int a = fLocal ? 4 : 0;
    const char* pszB = strBase.c_str();
    WriteAt(a, kRule64.c_str());
    if (fLocal) {
        PrintfAt(a, "// %s Variable Group\n", pszGroup);
        PrintfAt(a, Dialect().pszLocalGroupHead, pszB, pszGroup);
    } else {
        PrintfAt(a, "// %s Variable Group\n", pszB);
        if (Dialect().fSerializableGroups) WriteAt(a, "[Serializable]\n");
        PrintfAt(a, Dialect().pszGroupHead, pszB, pszGroup);
    }
    WriteAt(a, "{\n");
    WriteAt(a + 4, kRule64.c_str());
    WriteAt(a + 4, "// Members\n");
    Write("\n");
    WriteAt(a + 4, kRule64.c_str());
    WriteAt(a + 4, "// Constructors\n");
    // A serializable group is also made from its serialized form.
    if (!fLocal && Dialect().fSerializableGroups) {
        PrintfAt(a + 4,
                 "protected %s_%s(System.Runtime.Serialization.SerializationInfo in_Renamed, "
                 "System.Runtime.Serialization.StreamingContext context)\n",
                 pszB, pszGroup);
        WriteAt(a + 8, ":base(in_Renamed, context)\n");
        WriteAt(a + 4, "{\n");
        WriteAt(a + 4, "}\n");
        Write("\n");
    }
    for (const RyCSharpDialect::GroupConstructor& c : Dialect().groupConstructors) {
        PrintfAt(a + 4, c.pszHead, pszB, pszGroup);
        if (!Dialect().fBaseCallInBody) PrintfAt(a + 8, c.pszBaseCall, pszGroupType);
        WriteAt(a + 4, "{\n");
        if (Dialect().fBaseCallInBody) PrintfAt(a + 8, c.pszBaseCall, pszGroupType);
        for (RyVariable* pVar : vars) {
            const std::string strVar = pszGetVarMemberName(pVar, RyString(), 0);
            const char* pszV = strVar.c_str();
            if (pVar->fIsMulti()) {
                const int n = pVar->iGetMultiOccurrence();
                PrintfAt(a + 8, "RyVariableX[] %s = new RyVariableX[%d];\n", pszV, n);
                PrintfAt(a + 8, "for(int i = 0; i < %d; i++)\n", n);
                PrintfAt(a + 12, "%s[i] = initvar%s_%s();\n", pszV, pszB, pszV);
                PrintfAt(a + 8, "addVariableArray(\"%s\", %s);\n", pszV, pszV);
            } else {
                PrintfAt(a + 8, "addVariable(\"%s\", initvar%s_%s());\n", pszV, pszB, pszV);
            }
        }
        WriteAt(a + 4, "}\n");
        Write("\n");
    }
    Write("\n\n\n");
}

void RyCSharpGenerator::GenOccurrenceCounters()
{
    Write("\n");
    for (RyVariable* pVar : rkGetValidVariables()) {
        const int eClass = pVar->eClass();
        if (eClass == VC_CallOutput || eClass == VC_CallReturns || !pVar->fIsMulti()) continue;
        RyString strCounter;
        pszGetOccurrenceCounterName(strCounter, pVar);
        const std::string strName = InComment(pVar->pszName() ? pVar->pszName() : "");
        PrintfAt(8, "public int %s = 0; /* %s  Var^1 */\n", strCounter.c_str(), strName.c_str());
        PrintfAt(8, "public int %s_save = 0; /* %s_save */\n", strCounter.c_str(), strName.c_str());
    }
    // The counters of the called functions' results and of their input variables, which the
    // parameter mapping sets, by the call table.
    for (const auto& [pCalled, pCall] : m_calls) {
        JnObj* pBase = nullptr;
        JnObj* pHolder = nullptr;
        if (Dialect().fCallResultsByBase) {
            pBase = pCall ? pCall->pobjGetBaseCalled() : nullptr;
            pHolder = pCall ? pCall->rpobjFunction() : nullptr;
            RY_ASSERT_AT(pBase && pCalled && pHolder, 1175, return);
        }
        for (RyVariable* pVar : rkGetValidVariables()) {
            const int eClass = pVar->eClass();
            if ((eClass != VC_CallOutput && eClass != VC_CallReturns) || !pVar->fIsMulti() ||
                pVar->pobjCalled() != pCalled)
                continue;
            if (Dialect().fCallResultsByBase && (pVar->pobjBase() != pBase || pVar->pobjOldOwner() != pHolder))
                continue;
            RyString strCounter;
            pszGetOccurrenceCounterName(strCounter, pVar);
            const std::string strName = InComment(pVar->pszName() ? pVar->pszName() : "");
            PrintfAt(8, "public int %s = 0; /* %s  Parm 1 */\n", strCounter.c_str(), strName.c_str());
            PrintfAt(8, "public int %s_save = 0; /* %s_save */\n", strCounter.c_str(), strName.c_str());
        }
        RyVariableStoreView view(pCalled);
        RyVariableStore* pStore = view.pkGetStore();
        RY_ASSERT_AT(pStore, Dialect().iCalledStoreAssert, return);
        JnContainer<RyVariable> valid;
        pStore->GetValidVariables(valid);
        for (RyVariable* pVar : valid) {
            if (pVar->eClass() != VC_Input || !pVar->fIsMulti()) continue;
            RyString strCounter;
            pszGetOccurrenceCounterName(strCounter, pVar);
            const std::string strName = InComment(pVar->pszName() ? pVar->pszName() : "");
            PrintfAt(8, "public int %s = 0; /* %s  Parm 2 */\n", strCounter.c_str(), strName.c_str());
            PrintfAt(8, "public int %s_save = 0; /* %s_save */\n", strCounter.c_str(), strName.c_str());
        }
    }
    Write("\n");
}

void RyCSharpGenerator::GenLocalVariableGroup()
{
    PrintfCommentBox(RyResText(kTxtCppVariablesUsed), m_strFunctionName.c_str());
    std::vector<RyVariable*> vars;
    for (RyVariable* pVar : rkGetValidVariables()) {
        const int eClass = pVar->eClass();
        if (eClass != VC_Input && eClass != VC_Output && eClass != VC_CallOutput && eClass != VC_Returns &&
            eClass != VC_CallReturns)
            vars.push_back(pVar);
    }
    GenVariableGroupHead("RyDat", "VT_LOCAL", vars, m_strImplName.c_str());
    GenOccurrenceCounters();
    for (RyVariable* pVar : vars) GenVariableInit(8, pVar, nullptr);
    WriteAt(4, "}\n");
    PrintfAt(4, "// End Of %s Variable Group\n", m_strFunctionName.c_str());
    WriteAt(4, kRule64.c_str());
}

void RyCSharpGenerator::GenParmVariableGroup(int eVarClass)
{
    PrintfCommentBox(RyResText(kTxtCppVariablesUsed), m_strFunctionName.c_str());
    std::vector<RyVariable*> vars;
    for (RyVariable* pVar : rkGetValidVariables())
        if (pVar->eClass() == eVarClass || (eVarClass == VC_Output && pVar->eClass() == VC_Returns))
            vars.push_back(pVar);
    if (eVarClass == VC_Input) GenVariableGroupHead("RyIn", "VT_INPUT", vars, m_strImplName.c_str());
    if (eVarClass == VC_Output) GenVariableGroupHead("RyOut", "VT_OUTPUT", vars, m_strImplName.c_str());
    for (RyVariable* pVar : vars) {
        GenVariableInit(4, pVar, nullptr);
        Write("\n");
    }
    Write("\n");
    WriteAt(0, "}\n");
    Write("\n");
}
