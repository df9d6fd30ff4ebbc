// The C++ view I/O code: the view access and commit control instructions as calls on the view
// I/O wrapper, the key and column moves, the status test, the SQL statement records and their
// SQL strings file, the view's include and name lines, and the view description's constructor.
#include "program/gen/cppgen/jncppgenerator.h"

#include "program/gen/base/dbfile/jngensym.h"
#include "program/gen/base/dbfile/jnsqlvw.h"
#include "program/gen/base/dbfile/jnsqlopgnr.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rygenfmt.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jngenvw.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "resources/ids/cppgen.h"
#include "resources/ids/generate.h"
#include "resources/ids/view.h"
#include "tables/ryopids.h"
#include "winbase/error/errreport.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {
const char* const kSource = "Src\\Gen\\Cppgen\\Vio_gen";

// Returns 1 when the two strings are equal apart from letter case, otherwise 0. Neither pointer
// may be null, because both are read at once.
int fEqualNoCase(const char* psz1, const char* psz2)
{
    // The casts to unsigned char are needed because tolower is undefined for negative values,
    // which a plain char above 127 can be.
    for (; *psz1 && *psz2; ++psz1, ++psz2)
        if (std::tolower(static_cast<unsigned char>(*psz1)) != std::tolower(static_cast<unsigned char>(*psz2)))
            return 0;
    // The loop stops at the end of the shorter string, so a mere prefix must still fail here: "ab"
    // against "abc" compares the terminator with 'c' and gives 0.
    return *psz1 == *psz2;
}
} // namespace

// Turns a field's SQL type letter into the type name used in the generated casts. Case matters for
// B: 'B' is the big integer and 'b' the blob, while C and V mean the same in either case. fOracle
// changes the answer for 'B' alone.
const char* JnCPPGenerator::pszViewIOTypeName(int eSqlType, int fOracle)
{
    switch (eSqlType) {
    case 'B': return fOracle ? "vioBigIntOra" : "vioBigInt";
    case 'C':
    case 'c': return "vioCharacter";
    case 'V':
    case 'v': return "vioVarChar";
    case 'b': return "vioBlob";
    case 'd': return "vioDate";
    case 'f': return "vioFloat";
    case 'i': return "vioInteger";
    case 'm': return "vioMoney";
    case 'n': return "vioNumeric";
    case 'p': return "vioTimeStamp";
    case 's': return "vioSmallInt";
    case 't': return "vioTime";
    default: return "UNKNOWN_TYPE";
    }
}

// Returns the index of the request in the list, adding it first if needed. Two requests are equal
// when name, operation, direction and key count all agree, so two fetches that differ just in the
// number of keys stay two records, while a repeated insert on one view shares one.
size_t JnCPPGenerator::AddSqlStatement(std::vector<JnSQLRequest>& statements, const JnSQLRequest& request)
{
    // A record equal to one in the list is that one: the list keeps the order of first use.
    for (size_t i = 0; i < statements.size(); ++i) {
        const JnSQLRequest& r = statements[i];
        if (r.strName == request.strName && r.iOperation == request.iOperation && r.iDirection == request.iDirection &&
            r.iKeyCount == request.iKeyCount)
            return i;
    }
    statements.push_back(request);
    return statements.size() - 1;
}

// Tells whether the view's contains value is one of the three resource texts accepted here,
// ignoring letter case. A null value counts as no. CheckDeleteKeys relies on this when a delete
// names no keys.
int JnCPPGenerator::fContainsViewKeys(const char* pszContains)
{
    if (!pszContains) return 0;
    for (int iText : {kTxtVwCntAll, kTxtVwCntKeys, kTxtVwCntReal})
        if (fEqualNoCase(pszContains, RyResText(iText))) return 1;
    return 0;
}

// ---- The view access instructions. ----

namespace {
// These two strings are written as a pair. The generated if has no braces, so it governs just the
// statement that follows it, and nothing may be written between the two.
const char kWrapperTest[] = "if (!theWrapper)\n";
const char kWrapperMake[] = "theWrapper = ViewDescription.GetWrapper(p_fnc_data, RYDLL_NAME);";

// The parameters of the instruction's operation.
std::vector<JnADParameter*> Parameters(JnADBlock* pStatement)
{
    std::vector<JnADParameter*> out;
    // A missing statement or operation gives an empty list, so callers test the size and not the
    // statement. The pointers still belong to the operation.
    JnADOperation* pOperation = pStatement ? pStatement->pkGetOperation(0, 1) : nullptr;
    if (!pOperation) return out;
    for (JnADParameter* p : pOperation->rkGetParameters()) out.push_back(p);
    return out;
}

// The first parameter carries the keys, or the where text for the string instructions. It is null
// when the instruction was given none, and the callers treat that as a case of its own.
JnADParameter* pkFirstParameter(JnADBlock* pStatement)
{
    const std::vector<JnADParameter*> params = Parameters(pStatement);
    return params.empty() ? nullptr : params.front();
}

// Accepts null and answers null, so it can be applied directly to the result of pkFirstParameter.
RyVariable* pkTokenVariable(JnADToken* pToken)
{
    return pToken && pToken->fHasVariable() ? pToken->pkGetVar() : nullptr;
}

// One row describes a position or fetch instruction in two variants, plain and for update. The
// kind and direction go into the statement record, the name into the generated FUNCODBC call, and
// the method and constant into the wrapper call.
struct PositionForm {
    int iOperation;
    int iKind;
    int iKindForUpdate;
    int iDirection;
    const char* pszMethod;
    const char* pszMethodForUpdate;
    const char* pszName;
    const char* pszNameForUpdate;
    const char* pszConstant;
};

// Record and generated name come from the same row and must stay in step: the strings file is made
// from the records, while the source calls the names. A new operation needs its kind, direction
// and both name texts changed together.
const PositionForm kPositionForms[] = {
    {kOpPositionEQ, kSqlOpPosition, kSqlOpPositionForUpdate, kSqlDirEQ, "Position", "PositionForUpdate", "PositionEQ",
     "PositionForUpdateEQ", "VIO_EQ"},
    {kOpPositionGT, kSqlOpPosition, kSqlOpPositionForUpdate, kSqlDirGT, "Position", "PositionForUpdate", "PositionGT",
     "PositionForUpdateGT", "VIO_GT"},
    {kOpPositionGE, kSqlOpPosition, kSqlOpPositionForUpdate, kSqlDirGE, "Position", "PositionForUpdate", "PositionGE",
     "PositionForUpdateGE", "VIO_GE"},
    {kOpFetchEQ, kSqlOpFetch, kSqlOpFetchForUpdate, kSqlDirEQ, "SelectAndFetch", "SelectAndFetchForUpdate", "FetchEQ",
     "FetchForUpdateEQ", "VIO_EQ"},
    {kOpFetchGE, kSqlOpFetch, kSqlOpFetchForUpdate, kSqlDirGE, "SelectAndFetch", "SelectAndFetchForUpdate", "FetchGE",
     "FetchForUpdateGE", "VIO_GE"},
    {kOpFetchGT, kSqlOpFetch, kSqlOpFetchForUpdate, kSqlDirGT, "SelectAndFetch", "SelectAndFetchForUpdate", "FetchGT",
     "FetchForUpdateGT", "VIO_GT"},
    {kOpFetchLE, kSqlOpFetch, kSqlOpFetchForUpdate, kSqlDirLE, "SelectAndFetch", "SelectAndFetchForUpdate", "FetchLE",
     "FetchForUpdateLE", "VIO_LE"},
    {kOpFetchLT, kSqlOpFetch, kSqlOpFetchForUpdate, kSqlDirLT, "SelectAndFetch", "SelectAndFetchForUpdate", "FetchLT",
     "FetchForUpdateLT", "VIO_LT"},
};

// Null means that the operation is not a position or fetch form. GenViewIO uses that answer to
// pass on to its switch, and fKeysOnlyOperation uses it as a yes or no.
const PositionForm* pkPositionForm(int iOperation)
{
    for (const PositionForm& f : kPositionForms)
        if (f.iOperation == iOperation) return &f;
    return nullptr;
}

// Key columns are written for these operations only from the key fields of the given variable.
int fKeysOnlyOperation(int iOperation)
{
    return pkPositionForm(iOperation) || iOperation == kOpSelectWhere || iOperation == kOpDelete;
}

// Fields are compared by the surrogate of their real object, so different references to one field
// match. 0 stands for a null object or one without a real object.
int32_t surRealOf(JnGenObj* pObj)
{
    JnObj* pReal = pObj ? pObj->pobjGetRealObject() : nullptr;
    return pReal ? pReal->surGetSurrogate() : 0;
}

// The array elements in the numeric order of their names ("10" after "9").
std::vector<JnObj*> SortedElements(JnGenFld& fld)
{
    JnContainer<JnObj> out;
    fld.iGetArrayElements(out);
    std::vector<JnObj*> elements(out.begin(), out.end());
    // Plain text order would put "10" before "9", and the elements would then no longer follow the
    // order of the columns. A name that does not start with a number counts as 0, and the stable
    // sort keeps elements with equal numbers in the order they came.
    std::stable_sort(elements.begin(), elements.end(),
                     [](JnObj* a, JnObj* b) { return std::atoi(a->pszGetName()) < std::atoi(b->pszGetName()); });
    return elements;
}

} // namespace

// Finds the optional extra argument of the wrapper call among the parameters after the first. It
// may be a literal value or a numeric field; a field of another type is passed over. If several
// qualify, the last one wins. An empty result tells the caller to write the call without that
// argument.
void JnCPPGenerator::GetSqlArgument(RyString& rOut, JnADBlock* pStatement)
{
    rOut = "";
    const std::vector<JnADParameter*> params = Parameters(pStatement);
    for (size_t i = 1; i < params.size(); ++i) {
        JnADParameter* p = params[i];
        if (p->fIsValue() && p->pobjGetObject()) {
            RyString s;
            rOut = pszGetValueExpr(p->pobjGetObject(), s, 0);
        } else if (RyVariable* pVar = pkTokenVariable(p)) {
            JnObj* pField = p->pobjGetField(0);
            JnGenCppFld* pFld = pField ? pkGetGenCppFld(pField) : nullptr;
            if (pFld && pFld->eGetFieldType() == FLD_NUMERIC) {
                RyString s;
                rOut = pszGetFieldExpr(s, pVar, pField, nullptr, 0, 0, 0);
            }
        }
    }
}

// Builds the expression for the status field, as prefix, dot and implementation name, and returns
// an empty string if there is none. The text lives in m_strNameExpr, which the next call
// overwrites, so callers copy it into a std::string before using it.
const char* JnCPPGenerator::pszGetViewStatusField(int*)
{
    m_strNameExpr = "";
    for (RyVariable* pVar : rkGetValidVariables()) {
        if (pVar->eClass() != VC_Environment) continue;
        for (JnObj* pField : pVar->rFields()) {
            if (std::strcmp(pField->pszGetName(), RyResText(kTxtCppViewStatusField)) != 0) continue;
            JnGenCppFld* pFld = pkGetGenCppFld(pField);
            // The run time sets a number; a character field (the C# form) gets no status.
            if (!pFld || pFld->eGetFieldType() != FLD_NUMERIC) break;
            RyString strPrefix;
            GetVarPrefix(strPrefix, pVar, 0);
            char szImpl[JnGnr::kNameBufLen] = "";
            pFld->pszGetImplName(szImpl);
            m_strNameExpr = (std::string(strPrefix.c_str()) + "." + szImpl).c_str();
            break;
        }
        // The search ends with the first environment variable, whether or not it held the status
        // field.
        break;
    }
    return m_strNameExpr.c_str();
}

// Looks for a field among the columns by its real object's surrogate. piAt is both input and
// output: the look-ahead starts from it, and a hit stores the column's index there. After a miss
// it is unchanged, so the next field can still continue from the last hit.
int JnCPPGenerator::fListHasObject(JnObj* pObj, const std::vector<JnDbfColumn*>& list, size_t* piAt, int fLookAhead)
{
    JnGenCppFld* pFld = pObj ? pkGetGenCppFld(pObj) : nullptr;
    JnObj* pReal = pFld ? pFld->pobjGetRealObject() : pObj;
    if (!pReal) return 0;
    const int32_t sur = pReal->surGetSurrogate();
    auto match = [&](size_t i) { return list[i] && surRealOf(list[i]->pField) == sur; };
    // The fields come in the order of the columns: the next entry is usually the one.
    if (fLookAhead && piAt && *piAt + 1 < list.size() && match(*piAt + 1)) {
        ++*piAt;
        return 1;
    }
    // The full scan covers what the look-ahead can't: the very first column, since a walk that
    // starts at 0 tries index 1 first, and fields out of column order. It takes the first match if
    // a field stands in several columns.
    for (size_t i = 0; i < list.size(); ++i)
        if (match(i)) {
            if (piAt) *piAt = i;
            return 1;
        }
    return 0;
}

// Without view information, or for a field with no real object, the answer is 0. Null entries in
// the key list are skipped.
int JnCPPGenerator::fIsViewKeyField(JnObj* pField)
{
    if (!m_pViewInfo) return 0;
    JnGenCppFld* pFld = pField ? pkGetGenCppFld(pField) : nullptr;
    JnObj* pReal = pFld ? pFld->pobjGetRealObject() : nullptr;
    if (!pReal) return 0;
    for (JnDbfKeyColumn* pKey : m_pViewInfo->rkGetKeys())
        if (pKey && surRealOf(pKey->pField) == pReal->surGetSurrogate()) return 1;
    return 0;
}

int JnCPPGenerator::fIsViewColumn(JnObj* pField)
{
    JnGenCppFld* pFld = pField && m_pViewInfo ? pkGetGenCppFld(pField) : nullptr;
    // A group field is not itself a column, so it gives 0 even if its members are columns.
    if (!pFld || pFld->fIncludesFields()) return 0;
    if (!pFld->fIsArray()) return fListHasObject(pField, m_pViewInfo->rkGetColumns(), nullptr, 0);
    // An array counts as a view column as soon as one of its elements is found among the columns.
    for (JnObj* pElement : SortedElements(*pFld))
        if (fListHasObject(pElement, m_pViewInfo->rkGetColumns(), nullptr, 0)) return 1;
    return 0;
}

// Walks down through arrays and groups to the single fields and adds 1 to *piCount for each that
// is a view key. The counter is not reset here, so a caller can sum over several fields and must
// start it at 0.
void JnCPPGenerator::CountViewKeyFields(JnObj* pField, int* piCount)
{
    JnGenCppFld* pFld = pField ? pkGetGenCppFld(pField) : nullptr;
    if (!pFld) return;
    if (pFld->fIsArray()) {
        for (JnObj* pElement : SortedElements(*pFld)) CountViewKeyFields(pElement, piCount);
    } else if (pFld->fIncludesFields()) {
        for (JnObj* p : pFld->IncludedFields()) CountViewKeyFields(p, piCount);
    } else if (fIsViewKeyField(pField)) {
        ++*piCount;
    }
}

// The number of view keys in the instruction's key variable. It becomes part of the statement's
// name and an argument of the wrapper call: two key fields given for a view with three make
// FetchGE into FetchGE2. Without a key variable it is 0.
int JnCPPGenerator::iCountGivenKeys(JnADBlock* pStatement)
{
    RyVariable* pVar = pkTokenVariable(pkFirstParameter(pStatement));
    if (!pVar) return 0;
    int n = 0;
    for (JnObj* pField : pVar->rFields()) CountViewKeyFields(pField, &n);
    return n;
}

// Counts the keys held by the view variables themselves, for an update and for a delete without
// given keys. This can differ from the size of the view's key list if the variables lack a key
// field.
int JnCPPGenerator::iCountViewKeys()
{
    int n = 0;
    for (RyVariable* pVar : rkGetValidVariables())
        if (pVar->eClass() == VC_View)
            for (JnObj* pField : pVar->rFields()) CountViewKeyFields(pField, &n);
    return n;
}

// Called for the instructions that change data. It just reports; the code for the instruction is
// still written.
void JnCPPGenerator::CheckNoVirtualFields()
{
    if (m_pGenView && m_pGenView->fHasVirtuals()) ReportMessage(kMsgCppViewVirtualFields, m_strFunctionName.c_str());
}

// A delete must identify its row by the full key. Given keys must match the view's key count, so 1
// key of 2 is reported. Without given keys the values come from the view variables, and the view's
// contains value must then be one that includes the keys.
void JnCPPGenerator::CheckDeleteKeys(JnADToken* pKeys, int iCount)
{
    if (!m_pGenView || !m_pViewInfo) return;
    // A negative count means not yet read. It is taken from the view's key list once and then
    // reused by later deletes.
    if (m_iViewKeyCount < 0) m_iViewKeyCount = static_cast<int>(m_pViewInfo->rkGetKeys().size());
    if (pKeys) {
        if (iCount != m_iViewKeyCount) ReportMessage(kMsgCppDeletePartialKey, m_strFunctionName.c_str());
        return;
    }
    char szContains[256] = "";
    m_pGenView->pszGetSysValue(pk_VERB_VwContainsSys, szContains);
    if (!fContainsViewKeys(szContains)) ReportMessage(kMsgCppDeleteNoViewKeys, m_strFunctionName.c_str());
}

// ---- Key and column moves. ----

void JnCPPGenerator::WriteFieldToColumn(int iCol, RyVariable* pSource, RyVariable* pView, JnObj* pField, JnObj* pTop,
                                        int fKeyAccessor, int fKeysOnly)
{
    // Writes one assignment for each single field below pField that is a column of the view. pTop
    // stays the outermost field throughout the recursion, because the name expressions need the
    // way from there down to the element or member.
    JnGenCppFld* pFld = pField ? pkGetGenCppFld(pField) : nullptr;
    if (!pFld || !m_pViewInfo) return;
    if (pFld->fIsArray()) {
        for (JnObj* pElement : SortedElements(*pFld))
            WriteFieldToColumn(iCol, pSource, pView, pElement, pTop, fKeyAccessor, fKeysOnly);
        return;
    }
    if (pFld->fIncludesFields()) {
        for (JnObj* p : pFld->IncludedFields())
            WriteFieldToColumn(iCol, pSource, pView, p, pTop, fKeyAccessor, fKeysOnly);
        return;
    }
    // Counts the single fields reached, including those the next two tests leave out.
    ++m_iKeyColumnCounter;
    // This comes before the key test so that m_iColumnAt also moves on over columns that are not
    // keys. The look-ahead for the following field then starts from the right place.
    if (!fListHasObject(pField, m_pViewInfo->rkGetColumns(), &m_iColumnAt, 1)) return;
    if (fKeysOnly && !(fKeyAccessor && fIsViewKeyField(pField))) return;
    const int fOracle = m_pGenView->fIsOracleHPUX() || m_pGenView->fIsOracleNT();
    const char* pszType = pszViewIOTypeName(pFld->eGetFieldSQLType(fOracle), fOracle);
    const char* pszAccessor = fKeyAccessor ? "GetKeyColumn" : "GetColumn";
    // The index expression is built from the view variable even when the value comes from another
    // variable, because GetIndex is asked of the view's own field.
    char szIndex[kNameExprLen];
    pszGetNameExpr(szIndex, pView, pField, pTop, 0, 0, 1);
    const std::string strIndex = std::string(szIndex) + ".GetIndex()";
    // With a source variable the generated line has the form
    // *(vioInteger*)theWrapper->GetKeyColumn(x.GetIndex()) = y. A null source means that the value
    // is already in the wrapper, and the line copies it from the column to the key column.
    if (pSource) {
        char szSource[kNameExprLen];
        pszGetNameExpr(szSource, pSource, pField, pTop, 0, 0, 0);
        PrintfAt(iCol, "*(%s*)theWrapper->%s(%s) = %s;\n", pszType, pszAccessor, strIndex.c_str(), szSource);
    } else {
        PrintfAt(iCol, "*(%s*)theWrapper->%s(%s) = *(%s*)theWrapper->GetColumn(%s);\n", pszType, pszAccessor,
                 strIndex.c_str(), pszType, strIndex.c_str());
    }
}

// The reverse of WriteFieldToColumn, for a row just read. Fields that are not columns of the view
// get no line and keep their values. It shares m_iColumnAt, so the caller sets that to 0 before
// walking a variable.
void JnCPPGenerator::WriteColumnToField(int iCol, RyVariable* pView, JnObj* pField, JnObj* pTop)
{
    JnGenCppFld* pFld = pField ? pkGetGenCppFld(pField) : nullptr;
    if (!pFld || !m_pViewInfo) return;
    if (pFld->fIsArray()) {
        for (JnObj* pElement : SortedElements(*pFld)) WriteColumnToField(iCol, pView, pElement, pTop);
        return;
    }
    if (pFld->fIncludesFields()) {
        for (JnObj* p : pFld->IncludedFields()) WriteColumnToField(iCol, pView, p, pTop);
        return;
    }
    if (!fListHasObject(pField, m_pViewInfo->rkGetColumns(), &m_iColumnAt, 1)) return;
    const int fOracle = m_pGenView->fIsOracleHPUX() || m_pGenView->fIsOracleNT();
    char szField[kNameExprLen];
    char szIndex[kNameExprLen];
    pszGetNameExpr(szField, pView, pField, pTop, 0, 0, 0);
    pszGetNameExpr(szIndex, pView, pField, pTop, 0, 0, 1);
    PrintfAt(iCol, "%s = *(%s*)theWrapper->GetColumn(%s.GetIndex());\n", szField,
             pszViewIOTypeName(pFld->eGetFieldSQLType(fOracle), fOracle), szIndex);
}

void JnCPPGenerator::WriteKeyColumns(int iCol, JnADBlock* pStatement, int fRefetch)
{
    const int iOperation = pStatement ? pStatement->iGetOpCode() : 0;
    JnADParameter* pKeys = pkFirstParameter(pStatement);
    RyVariable* pKeyVar = pkTokenVariable(pKeys);
    RyVariable* pViewVar = pkGetViewVariable();
    // The column position is left over from an earlier walk and must start again, or the
    // look-ahead would begin in the middle of the list.
    m_iColumnAt = 0;
    // The refetch is written inside a block that has already used the wrapper, so it needs no test
    // for it.
    if (!fRefetch) {
        WriteAt(iCol, kWrapperTest);
        WriteAt(iCol + 4, kWrapperMake);
    }
    // A fetch-next with a key variable moves just its key fields. Without one it writes no moves
    // at all, as the later test for this operation returns.
    if (iOperation == kOpFetchNext && pKeyVar) {
        for (JnObj* pField : pKeyVar->rFields()) WriteFieldToColumn(iCol, pKeyVar, pViewVar, pField, pField, 1, 1);
        return;
    }
    // A delete without keys takes them from the view variables, each being both source and target.
    if (iOperation == kOpDelete && !pKeys) {
        for (RyVariable* pVar : rkGetValidVariables())
            if (pVar->eClass() == VC_View)
                for (JnObj* pField : pVar->rFields()) WriteFieldToColumn(iCol, pVar, pVar, pField, pField, 1, 1);
        return;
    }
    if (pKeyVar && pViewVar && iOperation != kOpUpdateWhere) {
        // On a refetch the values must come from the row just found and not from the keys the user
        // gave. The walk therefore goes over the view variable's fields, with a null source that
        // makes WriteFieldToColumn copy inside the wrapper.
        RyVariable* pSource = fRefetch ? pViewVar : pKeyVar;
        for (JnObj* pField : pSource->rFields()) {
            if (fKeysOnlyOperation(iOperation))
                WriteFieldToColumn(iCol, fRefetch ? nullptr : pSource, pViewVar, pField, pField, 1, 1);
            else
                WriteFieldToColumn(iCol, pSource, pViewVar, pField, pField, 1, 0);
        }
        return;
    }
    if (iOperation == kOpDelete || iOperation == kOpFetchNext || !pViewVar) return;
    // Insert and the two updates set the data columns through GetColumn. For other operations that
    // get here, such as a position without a key variable, the view variable's values go to the
    // key columns, and are not limited to key fields.
    const int fPlain = iOperation == kOpInsert || iOperation == kOpUpdate || iOperation == kOpUpdateWhere;
    for (JnObj* pField : pViewVar->rFields()) WriteFieldToColumn(iCol, pViewVar, pViewVar, pField, pField, !fPlain, 0);
}

// Writes the status test and, inside its braces, the moves from the wrapper to the fields. Since
// they stand inside the test, the fields change just when the operation returned VIO_OK.
void JnCPPGenerator::WriteStatusCheck(int iCol, JnADBlock* pStatement)
{
    const int iOperation = pStatement ? pStatement->iGetOpCode() : 0;
    PrintfAt(iCol, "if(theWrapper->RySetVioStatus(%s) == VIO_OK)\n",
             std::string(pszGetViewStatusField(nullptr)).c_str());
    WriteAt(iCol, "{\n");
    if (!m_pLastExecSql) {
        // These operations bring no row into the fields, so their block stays empty.
        const int fNoRow = iOperation == kOpPositionEQ || iOperation == kOpPositionGT || iOperation == kOpPositionGE ||
                           iOperation == kOpInsert || iOperation == kOpSelectWhere || iOperation == kOpUpdateWhere ||
                           iOperation == kOpDeleteWhere;
        RyVariable* pViewVar = pkGetViewVariable();
        m_iColumnAt = 0;
        if (!fNoRow && pViewVar)
            for (JnObj* pField : pViewVar->rFields()) WriteColumnToField(iCol + 4, pViewVar, pField, pField);
    } else {
        // After an Exec SQL statement with a result the columns are that result's, by number.
        const std::vector<JnADParameter*> params = Parameters(m_pLastExecSql);
        // The second parameter of the Exec SQL statement is the variable that receives the result.
        // Without it the block stays empty.
        RyVariable* pResult = params.size() > 1 ? pkTokenVariable(params[1]) : nullptr;
        // Result columns are numbered from 1, and each single field takes the next number. A
        // field, then an array of three, then another field use 1, then 2 to 4, then 5, so the
        // order of the fields must match the select list.
        int iColumn = 1;
        // A std::function is used because the lambda calls itself for array elements and group
        // members.
        std::function<void(JnObj*, JnObj*)> atoms = [&](JnObj* pField, JnObj* pTop) {
            JnGenCppFld* pFld = pkGetGenCppFld(pField);
            if (!pFld) return;
            if (pFld->fIsArray()) {
                for (JnObj* p : SortedElements(*pFld)) atoms(p, pTop);
            } else if (pFld->fIncludesFields()) {
                for (JnObj* p : pFld->IncludedFields()) atoms(p, pTop);
            } else {
                char szField[kNameExprLen];
                pszGetNameExpr(szField, pResult, pField, pTop, 0, 0, 0);
                PrintfAt(iCol + 4, "%s = *(%s*)theWrapper->GetColumn(%d);\n", szField,
                         pszViewIOTypeName(pFld->eGetFieldSQLType(0), 0), iColumn++);
            }
        };
        if (pResult)
            for (JnObj* pField : pResult->rFields()) atoms(pField, pField);
    }
    WriteAt(iCol, "}\n");
}

// ---- The instruction. ----

int JnCPPGenerator::GenViewIO(int iCol, JnADBlock* pStatement, int*)
{
    RY_ASSERT(pStatement, return 0);
    // A view whose language is not supported is refused before anything is written. The return
    // value is 0 for that and for a null statement, and 1 otherwise, even when the instruction
    // produced no call.
    if (m_pViewInfo && !fIsViewLanguageSupported()) return 0;
    const int iOperation = pStatement->iGetOpCode();
    const int c = iCol;
    const int e = iCol + 4;
    // Commit and rollback come before the test for a view because they are valid without one. With
    // a view the call names its ViewDescription; control then runs on to the switch, whose default
    // adds nothing.
    if (iOperation == kOpRollback || iOperation == kOpCommit) {
        const char* pszVerb = iOperation == kOpRollback ? "Rollback" : "Commit";
        PrintfAt(c, m_pViewInfo ? "RyDatabaseConnection::%s(ViewDescription);\n" : "RyDatabaseConnection::%s();\n",
                 pszVerb);
    }
    if (!m_pViewInfo) return 1;
    // The view variable's name goes into the statement names under m_fHPUXC alone. The std::string
    // must outlive pszPrefix, which points into it.
    const std::string strPrefix = m_fHPUXC && pkGetViewVariable() ? pszGetVarName(pkGetViewVariable()) : "";
    const char* pszPrefix = strPrefix.c_str();
    JnADParameter* pKeys = pkFirstParameter(pStatement);
    auto wrapperTest = [&]() {
        WriteAt(c, kWrapperTest);
        WriteAt(e, kWrapperMake);
    };
    // Every FUNCODBC name written below needs a matching record with the same prefix, kind and key
    // count, because GenSqlStringsFile works from these records.
    auto record = [&](int iKind, int iDirection, int iCount) {
        AddSqlStatement(m_sqlStatements, JnSQLRequest{strPrefix, iKind, iDirection, iCount});
    };
    // The where text: the first parameter's field in its variable.
    auto whereText = [&]() {
        // Gives an empty text when the first parameter has no variable.
        RyString s;
        RyVariable* pVar = pkTokenVariable(pKeys);
        if (pVar) pszGetFieldExpr(s, pVar, pKeys->pobjGetField(0), nullptr, 0, 0, 0);
        return std::string(s.c_str());
    };
    if (const PositionForm* pForm = pkPositionForm(iOperation)) {
        const int fForUpdate = fIsForUpdate(pStatement);
        const int iKind = fForUpdate ? pForm->iKindForUpdate : pForm->iKind;
        const char* pszMethod = fForUpdate ? pForm->pszMethodForUpdate : pForm->pszMethod;
        RyString strArgument;
        GetSqlArgument(strArgument, pStatement);
        WriteKeyColumns(c, pStatement, 0);
        const int n = iCountGivenKeys(pStatement);
        record(iKind, pForm->iDirection, n);
        // The key count closes the name: a fetch for update on equality with two keys constructs
        // its statement from FUNCODBCFetchForUpdateEQ2().
        PrintfAt(c, "RySqlStr = new RySQLStatement(FUNCODBC%s%s%d());\n", pszPrefix,
                 fForUpdate ? pForm->pszNameForUpdate : pForm->pszName, n);
        if (strArgument.IsEmpty())
            PrintfAt(c, "theWrapper->%s(RySqlStr, %s, %d);\n", pszMethod, pForm->pszConstant, n);
        else
            PrintfAt(c, "theWrapper->%s(RySqlStr, %s, %d, %s);\n", pszMethod, pForm->pszConstant, n,
                     strArgument.c_str());
        // The generated code owns the statement object it made with new, so the delete follows
        // directly after the wrapper call that used it.
        WriteAt(c, "delete RySqlStr;\n");
        if (iOperation == kOpFetchLE || iOperation == kOpFetchLT) {
            // The row found is the wrapper's new position: fetch from its keys on, locked as
            // the first fetch was.
            PrintfAt(c, "if(theWrapper->RySetVioStatus(%s) == VIO_OK)\n",
                     std::string(pszGetViewStatusField(nullptr)).c_str());
            WriteAt(c, "{\n");
            // Moves the keys of the row found into the key columns, which until then hold the
            // values given by the user.
            WriteKeyColumns(e, pStatement, 1);
            // The second fetch uses the view's whole key to land on exactly that row. With one key
            // given out of three, FetchLE1 is followed by FetchGE3, and both need a record.
            const int nKeys = static_cast<int>(m_pViewInfo->rkGetKeys().size());
            record(iKind, kSqlDirGE, nKeys);
            PrintfAt(e, "RySqlStr = new RySQLStatement(FUNCODBC%s%s%d());\n", pszPrefix,
                     fForUpdate ? "FetchForUpdateGE" : "FetchGE", nKeys);
            PrintfAt(e, "theWrapper->%s(RySqlStr, %s, %d);\n", pszMethod, "VIO_GE", nKeys);
            WriteAt(e, "delete RySqlStr;\n");
            WriteAt(c, "}\n");
        }
        WriteStatusCheck(c, pStatement);
    } else {
        switch (iOperation) {
        // Continues from the wrapper's current position, so it needs neither a statement object
        // nor a record.
        case kOpFetchNext:
            WriteKeyColumns(c, pStatement, 0);
            PrintfAt(c, "theWrapper->Fetch(0, VIO_NEXT, %d);\n", iCountGivenKeys(pStatement));
            WriteStatusCheck(c, pStatement);
            break;
        // These three instructions produce a comment line in the generated source and no call.
        case kOpFetchPrev:
        case kOpOpen:
        case kOpReleaseLock: {
            const int iText = iOperation == kOpFetchPrev ? kTxtCppFetchPrevUnsupported
                              : iOperation == kOpOpen    ? kTxtCppOpenNoOp
                                                         : kTxtCppReleaseLockNotImplemented;
            PrintfAt(c, "// %s", RyResText(iText));
            break;
        }
        case kOpInsert:
            CheckNoVirtualFields();
            WriteKeyColumns(c, pStatement, 0);
            // An insert has no key condition; the count of 0 in the record corresponds to the 0 in
            // Insert0.
            record(kSqlOpInsert, kSqlDirCount, 0);
            PrintfAt(c, "RySqlStr = new RySQLStatement(FUNCODBC%sInsert0());\n", pszPrefix);
            wrapperTest();
            WriteAt(c, "theWrapper->Insert(RySqlStr);\n");
            WriteAt(c, "delete RySqlStr;\n");
            WriteStatusCheck(c, pStatement);
            break;
        // The keys that locate the row come from the view variables, so their count is used in the
        // record, in the name and in the wrapper call.
        case kOpUpdate: {
            const int n = iCountViewKeys();
            record(kSqlOpUpdate, kSqlDirCount, n);
            CheckNoVirtualFields();
            WriteKeyColumns(c, pStatement, 0);
            PrintfAt(c, "RySqlStr = new RySQLStatement(FUNCODBC%sUpdate%d());\n", pszPrefix, n);
            wrapperTest();
            PrintfAt(c, "theWrapper->Update(RySqlStr, %d) ;\n", n);
            WriteAt(c, "delete RySqlStr;\n");
            WriteStatusCheck(c, pStatement);
            break;
        }
        case kOpDelete: {
            // Given keys decide the count if there are any, otherwise the view variables do. The
            // last argument of the generated Delete call tells the two cases apart with 1 or 0.
            const int n = pKeys ? iCountGivenKeys(pStatement) : iCountViewKeys();
            record(kSqlOpDeleteKey, kSqlDirCount, n);
            CheckNoVirtualFields();
            CheckDeleteKeys(pKeys, n);
            WriteKeyColumns(c, pStatement, 0);
            PrintfAt(c, "RySqlStr = new RySQLStatement(FUNCODBC%sDelete%s%d());\n", pszPrefix, "Key", n);
            wrapperTest();
            PrintfAt(c, "theWrapper->Delete(RySqlStr, %d, %d) ;\n", n, pKeys ? 1 : 0);
            WriteAt(c, "delete RySqlStr;\n");
            WriteStatusCheck(c, pStatement);
            break;
        }
        // Makes the wrapper if needed, then closes it. There is no statement, record or status
        // test.
        case kOpClose:
            wrapperTest();
            WriteAt(0, "theWrapper->Close();\n");
            break;
        case kOpSelectWhere: {
            const int fForUpdate = fIsForUpdate(pStatement);
            const char* pszMethod = fForUpdate ? "SelectStringForUpdate" : "SelectString";
            RyString strArgument;
            GetSqlArgument(strArgument, pStatement);
            record(fForUpdate ? kSqlOpSelectStringForUpdate : kSqlOpSelectString, kSqlDirCount, 0);
            PrintfAt(c, "RySqlStr = new RySQLStatement( FUNCODBC%s%s0(), %s);\n", pszPrefix, pszMethod,
                     whereText().c_str());
            // No key columns are written for this instruction, so this test is the one that makes
            // the wrapper before its first use.
            wrapperTest();
            if (strArgument.IsEmpty())
                PrintfAt(c, "theWrapper->%s(RySqlStr);\n", pszMethod);
            else
                PrintfAt(c, "theWrapper->%s(RySqlStr, %s);\n", pszMethod, strArgument.c_str());
            WriteAt(c, "delete RySqlStr;\n");
            WriteStatusCheck(c, pStatement);
            break;
        }
        case kOpDeleteWhere:
        case kOpUpdateWhere: {
            const int fDelete = iOperation == kOpDeleteWhere;
            const char* pszMethod = fDelete ? "DeleteString" : "UpdateString";
            record(fDelete ? kSqlOpDeleteString : kSqlOpUpdateString, kSqlDirCount, 0);
            CheckNoVirtualFields();
            // The update needs its new column values in the wrapper before the call. A delete has
            // no values to pass.
            if (!fDelete) WriteKeyColumns(c, pStatement, 0);
            PrintfAt(c, "RySqlStr = new RySQLStatement( FUNCODBC%s%s0(), %s);\n", pszPrefix, pszMethod,
                     whereText().c_str());
            wrapperTest();
            PrintfAt(c, "theWrapper->%s(RySqlStr) ;\n", pszMethod);
            WriteAt(c, "delete RySqlStr;\n");
            WriteStatusCheck(c, pStatement);
            break;
        }
        default: break;
        }
    }
    Write("\n");
    return 1;
}

// ---- The view's lines of the source and header files. ----

void JnCPPGenerator::WriteViewIncludes()
{
    WriteAt(0, "#include \"ryenums.h\"\n");
    // The SQL strings file is included once, but its place depends on m_fHPUXC: before ryviewio.h
    // and ryviotyp.h when it is off, after them when it is on.
    if (!m_fHPUXC)
        PrintfAt(0, "#include \"%s.str\"\t\t// %s", m_strFileBase.c_str(), RyResText(kTxtCppIncludeSqlStrings));
    WriteAt(0, "#include \"ryviewio.h\"\n");
    WriteAt(0, "#include \"ryviotyp.h\"\n\n");
    if (m_fHPUXC)
        PrintfAt(0, "#include \"%s.str\"\t\t// %s", m_strFileBase.c_str(), RyResText(kTxtCppIncludeSqlStrings));
}

void JnCPPGenerator::WriteViewName()
{
    RyString strName(m_szViewImplName);
    // Characters that need converting are replaced here only when m_fNameConv is off.
    if (!m_fNameConv) pszConvertBadChars(strName);
    PrintfAt(0, "static char* VIEW_NAME=\"%s\";\n", strName.c_str());
}

void JnCPPGenerator::GenSqlStringsFile()
{
    // Writes the statements collected in m_sqlStatements, so it must run after GenViewIO has
    // handled the instructions; a record added later would be absent from the file. Without a view
    // there is nothing to write.
    if (!m_pViewInfo) return;
    JnODBCSQLGnr gnr(&m_sqlStatements, this, m_pViewInfo.get());
    // Written through this generator's file system, put in place with its source.
    gnr.SetFileSystem(GetFileSystem());
    gnr.SetFileSet(pkGetFileSet());
    // Both counts are taken before the run, so that only errors and unwritten files from this run
    // are seen as its own.
    const int iErrors = gnr.iGetErrorCount();
    const size_t nNotWritten = JnGnrFilesNotWritten().size();
    // A run fails if GenerateFile returns 0 or if it reported new errors on the way. The argument
    // is 0 for the first strings file and 1 for later ones.
    if (!gnr.GenerateFile(m_fFirstSqlFile ? 0 : 1) || gnr.iGetErrorCount() != iErrors) {
        // The writer has reported a file it could not put in place.
        if (JnGnrFilesNotWritten().size() == nNotWritten) {
            char szPath[RY_MAX_PATH];
            ErrorLog(kMsgFileNotGenerated, pszMakeCppOutputPath(szPath, "str", pszGetCppImplKey()));
        }
        // The failure is counted and marked even if the message was left to the writer, so the
        // outcome doesn't depend on who reported it.
        CountError();
        m_fFileFailed = 1;
    }
    // Cleared after a failed run too, so the next file is no longer treated as the first.
    m_fFirstSqlFile = 0;
}

// ---- The view description's constructor. ----

void JnCPPGenerator::WriteViewDescriptionHead(int iCol)
{
    // Writes the base class call with the view's name, database kind and its column and key
    // counts, then opens the constructor's body. m_pViewInfo must be set.
    const int b = iCol + 4;
    std::string strConnection;
    auto connection = [](JnGenObj* pObj, JnVerb* pVerb) {
        JnQryObj* p = pObj && pVerb ? pObj->pkGetPropertyTarget(pVerb) : nullptr;
        return std::string(p ? p->pszGetName() : "");
    };
    // The view's own connection name goes first. If it has none, the name of the first table is
    // used, and if that is empty too, the argument is left out.
    if (m_pGenView) strConnection = connection(m_pGenView.get(), pk_VERB_VwDbConnectNme);
    if (strConnection.empty() && m_pViewInfo && !m_pViewInfo->rkGetTables().empty() &&
        m_pViewInfo->rkGetTables().front())
        strConnection = connection(m_pViewInfo->rkGetTables().front()->pGenObj, pk_VERB_TblDbConnectNme);
    // The suffix also closes the parameter list: it is either ")" or a comma, the quoted name and
    // ")".
    const std::string strSuffix = strConnection.empty() ? ")" : ", \"" + strConnection + "\")";
    const int fOracle = m_pGenView && (m_pGenView->fIsOracleHPUX() || m_pGenView->fIsOracleNT());
    Write(": \n");
    PrintfAt(iCol + 8, "RyViewDescription(\"%s\", %s, %d, %d%s", m_szViewImplName, fOracle ? "VIO_ORA_OCI" : "VIO_ODBC",
             static_cast<int>(m_pViewInfo->rkGetColumns().size()), static_cast<int>(m_pViewInfo->rkGetKeys().size()),
             strSuffix.c_str());
    WriteAt(b, "{ \n");
}

// Writes one Init call for each single field that is a column. piSequence and piAt belong to the
// caller and carry on from field to field. The sequence number grows only when a call is written,
// so fields that are not columns leave no gap. Neither pointer may be null.
void JnCPPGenerator::WriteViewColumnInit(int iCol, JnObj* pField, JnObj* pTop, int* piSequence, size_t* piAt)
{
    JnGenCppFld* pFld = pField ? pkGetGenCppFld(pField) : nullptr;
    if (!pFld || !m_pViewInfo) return;
    if (pFld->fIsArray()) {
        for (JnObj* pElement : SortedElements(*pFld)) WriteViewColumnInit(iCol, pElement, pTop, piSequence, piAt);
        return;
    }
    if (pFld->fIncludesFields()) {
        for (JnObj* p : pFld->IncludedFields()) WriteViewColumnInit(iCol, p, pTop, piSequence, piAt);
        return;
    }
    std::vector<JnDbfColumn*>& columns = m_pViewInfo->rkGetColumns();
    if (!fListHasObject(pField, columns, piAt, 1)) return;
    JnDbfColumn* pColumn = columns[*piAt];
    RyString strPath;
    AppendFieldPath(strPath, pField, pTop);
    // The column's symbol supplies the name. If there is none and m_fNameConv is off, a resource
    // text takes its place.
    JnGenSym* pSym = m_pViewInfo->pkGetColumnSymbol(2, pColumn, nullptr, 0);
    std::string strName = pSym && pSym->pszGetName() ? pSym->pszGetName() : "";
    if (strName.empty() && !m_fNameConv) strName = RyResText(kTxtGenRuleLine);
    // A reserved word's name stands in double quotes, which the literal escapes.
    RyString strLiteral(strName.c_str());
    strName = pszCFmt(strLiteral);
    const int fOracle = m_pGenView->fIsOracleHPUX() || m_pGenView->fIsOracleNT();
    const int eType = pFld->eGetFieldSQLType(fOracle);
    const int iLength = pFld->iGetLength();
    // Each part carries its own trailing comma and space, so the parts can be joined in the final
    // format without separators.
    std::string strType, strSize, strCType;
    auto fmt = [](int i) { return std::to_string(i) + ", "; };
    switch (eType) {
    case 'B': strType = "VIO_BIGINT_TYPE, ", strSize = "19, ", strCType = "SQL_C_LONGLONG, "; break;
    case 'C':
    // Text types get one more than the field length, because SQL_C_CHAR data ends with a null
    // character: a length of 20 gives 21. The blob and numeric types use the length as it is.
    case 'c': strType = "VIO_CHARACTER_TYPE, ", strSize = fmt(iLength + 1), strCType = "SQL_C_CHAR, "; break;
    case 'V':
    case 'v': strType = "VIO_VARCHAR_TYPE, ", strSize = fmt(iLength + 1), strCType = "SQL_C_CHAR, "; break;
    case 'b': strType = "VIO_BLOB_TYPE, ", strSize = fmt(iLength), strCType = "SQL_C_BINARY, "; break;
    case 'd': strType = "VIO_DATE_TYPE, ", strSize = "10, ", strCType = "SQL_C_DATE, "; break;
    case 'f': strType = "VIO_FLOAT_TYPE, ", strSize = "15, ", strCType = "SQL_C_DOUBLE, "; break;
    case 'i': strType = "VIO_INTEGER_TYPE, ", strSize = "10, ", strCType = "SQL_C_LONG, "; break;
    case 'm': strType = "VIO_MONEY_TYPE, ", strSize = "31, ", strCType = "SQL_C_CHAR, "; break;
    case 'n': strType = "VIO_NUMERIC_TYPE, ", strSize = fmt(iLength), strCType = "SQL_C_DOUBLE, "; break;
    case 'p': strType = "VIO_TIMESTAMP_TYPE, ", strSize = "16, ", strCType = "SQL_C_TIMESTAMP, "; break;
    case 's': strType = "VIO_SMALLINT_TYPE, ", strSize = "5, ", strCType = "SQL_C_SHORT, "; break;
    case 't': strType = "VIO_TIME_TYPE, ", strSize = "8, ", strCType = "SQL_C_TIME, "; break;
    default: strType = "UNKNOWN_TYPE, "; break;
    }
    // Decimals apply to the numeric type alone; the others pass 0.
    const std::string strDecimals = eType == 'n' ? fmt(pFld->iGetDecimalsLength()) : "0, ";
    // The key argument is the column's place in the view's key list, counted from 1, so the second
    // key gets 2. 0 means that the column is not a key.
    std::string strKey = "0, ";
    const std::vector<JnDbfKeyColumn*>& keys = m_pViewInfo->rkGetKeys();
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] && surRealOf(keys[i]->pField) == surRealOf(pColumn->pField)) {
            strKey = fmt(static_cast<int>(i) + 1);
            break;
        }
    // The number makes the table alias, such as "T2". A column without a table is given to T1.
    const int iTable = pColumn->pTable ? m_pViewInfo->iGetTableNumber(pColumn->pTable) : 1;
    // An integer column that is the first key of the first table gives, for example, x.Init(this,
    // "T1", "NAME", VIO_INTEGER_TYPE, 10, 0, 1, SQL_C_LONG, 1). The last number is the sequence,
    // raised after use.
    PrintfAt(iCol, "%s.Init(%s%s%s%s%s%s%s%s%d);", strPath.c_str(), "this, ",
             ("\"T" + std::to_string(iTable) + "\", ").c_str(), ("\"" + strName + "\", ").c_str(), strType.c_str(),
             strSize.c_str(), strDecimals.c_str(), strKey.c_str(), strCType.c_str(), (*piSequence)++);
}
