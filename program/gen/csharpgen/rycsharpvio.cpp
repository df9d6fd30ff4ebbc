// The C# view input and output: the view access and transaction statements as calls of the
// run time's database manager DBMgr, with the SQL text of each access, the key field list,
// the row limit and the view status; the key sequence of the function class; the scoping
// view and its checks.
#include "program/gen/csharpgen/rycsharpgenerator.h"

#include "program/gen/csharpgen/rycsharpdialect.h"
#include "program/gen/csharpgen/rygencsharpobj.h"

#include "program/gen/base/dbfile/jngensym.h"
#include "program/gen/base/dbfile/jnsqlvw.h"
#include "program/gen/base/dbfile/jnsqlopgnr.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/variable/ryvarclass.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jngenvw.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "resources/ids/cppgen.h"
#include "resources/ids/csharpvio.h"
#include "resources/ids/generate.h"
#include "resources/ids/sqlgen.h"
#include "resources/ids/view.h"
#include "tables/ryopids.h"
#include "winbase/error/errreport.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {
constexpr const char* kVioSource = "SRC\\GEN\\CSharpGen\\CSharpvio";

// A null object gives 0, which later code takes as "no object": the Take step of GenKeyFields
// leaves at once on 0.
int32_t surRealOf(JnObj* pObj) { return pObj ? pObj->surGetSurrogate() : 0; }

// The parameter token with something in it: a variable or an object.
JnADParameter* pkGivenToken(int iParm, JnADBlock* pStatement)
{
    JnADParameter* p = pkGetInstructionToken(iParm, pStatement);
    // An empty token counts as no token, so callers can tell "key given" from "no key" by one
    // pointer test.
    return p && (p->fHasVariable() || p->pobjGetObject()) ? p : nullptr;
}

// Accepts null, so it can be chained straight onto pkGivenToken. A token that holds only an object
// gives null as well.
RyVariable* pkTokenVariable(JnADToken* pToken)
{
    return pToken && pToken->fHasVariable() ? pToken->pkGetVar() : nullptr;
}
} // namespace

// ---- The scoping view. ----

void RyCSharpGenerator::InitViewIO()
{
    RyVariable* pViewVar = pkFindVariableByClass(VC_View);
    // Without a view variable the scoping view and its SQL information are not set up here.
    // GenViewIO tests both pointers before it writes a view access.
    if (!pViewVar) return;
    JnObj* pView = nullptr;
    // Only the first view of the variable is taken; the loop is just a way to reach it.
    for (JnObj* p : pViewVar->rViews()) {
        pView = p;
        break;
    }
    const char* const kSource = kVioSource;
    RY_ASSERT_AT(pView, 36, return);
    m_pView = pView;
    m_pScopingView = std::make_unique<JnGenVw>(pView, nullptr);
    char szName[JnGnr::kNameBufLen] = "";
    m_pScopingView->pszGetImplNameUnchanged(szName, nullptr, nullptr);
    // The buffer is tested, not a return value: an empty implementation name falls back to the
    // name from pszGetSgtName. Either one is cut to 36 characters below.
    if (!*szName) m_pScopingView->pszGetSgtName(szName, 36);
    std::snprintf(m_szViewImplName, sizeof m_szViewImplName, "%.36s", szName);
    m_pSQLVwInfo = std::make_unique<JnSQLVwInfo>(pView, iViewSQLDialect(*m_pScopingView), nullptr);
}

int RyCSharpGenerator::iViewSQLDialect(JnGenVw&) { return 6; }

// ---- Counts and tests against the view. ----

const char* RyCSharpGenerator::pszGetViewColumnName(JnGenFld* pFld)
{
    if (!pFld) return nullptr;
    // Indexing here, before each lookup, means a caller need not prepare the column map first.
    IndexViewColumns();
    const auto it = m_viewColumns.find(surRealOf(pFld->pobjGetRealObject()));
    // The result is a membership test and not a name: null means the field is no column of the
    // view, an empty string means it is one. AddKeyField therefore looks at the pointer only.
    return it == m_viewColumns.end() ? nullptr : "";
}

// Counts the view keys among the fields of the key token's variable. The result is 0 without a key
// token, and also for a token that has no variable.
int RyCSharpGenerator::iCountKeyTokenKeys(JnADBlock* pStatement)
{
    RyVariable* pVar = pkTokenVariable(pkGivenToken(1, pStatement));
    int n = 0;
    if (pVar)
        for (JnObj* pField : pVar->rFields()) CountViewKeys(pkGetGenFld(pField), &n);
    return n;
}

// Walks the valid variables and sums over each one of class VC_View, whereas most of this code
// works with the single one that pkFindVariableByClass returns.
int RyCSharpGenerator::iCountViewVariableKeys()
{
    int n = 0;
    for (RyVariable* pVar : rkGetValidVariables())
        if (pVar->eClass() == VC_View)
            for (JnObj* pField : pVar->rFields()) CountViewKeys(pkGetGenFld(pField), &n);
    return n;
}

// The returned pointer belongs to m_strViewStatusExpr and holds only until the next call. The text
// is empty, and *ppOut null, when there is no environment variable or none of its fields has the
// status name, so callers test the first character.
const char* RyCSharpGenerator::pszGetViewStatusExpr(RyGenCSharpFld** ppOut)
{
    m_strViewStatusExpr = "";
    if (ppOut) *ppOut = nullptr;
    RyVariable* pEnv = pkFindVariableByClass(VC_Environment);
    if (!pEnv) return m_strViewStatusExpr.c_str();
    const char* pszStatus = RyResText(kTxtCppViewStatusField);
    for (JnObj* pField : pEnv->rFields()) {
        // The name must match exactly, case included; fields without a name are passed over.
        if (!pField->pszGetName() || std::strcmp(pField->pszGetName(), pszStatus) != 0) continue;
        RyString strVar;
        GetVarExpr(strVar, pEnv, 0);
        RyString strField;
        AppendFieldExpr(strField, pField, pField);
        m_strViewStatusExpr = strVar.str() + "." + strField.str();
        if (ppOut) *ppOut = pkGetGenFld(pField);
    }
    return m_strViewStatusExpr.c_str();
}

RyString RyCSharpGenerator::strGetRowLimitExpr(JnADBlock* pStatement)
{
    RyString str;
    // Token 1 is the key or the where text, so the search for a limit starts at 2. It ends at the
    // first missing token, and a null statement ends it before the first round.
    for (int i = 2; JnADParameter* p = pStatement ? pkGetInstructionToken(i, pStatement) : nullptr; ++i) {
        JnObj* pObj = p->pobjGetObject();
        if (!pObj) continue;
        // A constant gives its literal and a variable its field expression. The loop goes on after
        // a find, so a later constant replaces what an earlier token gave.
        if (p->fIsValue()) {
            RyString strLiteral;
            str = pszGetValueLiteral(pObj, strLiteral, 0);
        } else if (RyVariable* pVar = pkTokenVariable(p)) {
            RyGenCSharpFld* pFld = pkGetGenFld(pObj);
            // A field that is not numeric cannot be a row limit and leaves the result as it is.
            if (pFld && pFld->fIsNumeric()) pszGetVarFieldExpr(str, pVar, pObj, pObj, 0);
        }
    }
    return str;
}

// ---- Checks. ----

void RyCSharpGenerator::CheckViewVirtuals()
{
    // This only reports: generation goes on, and the caller still writes its access.
    if (m_pScopingView && m_pScopingView->fHasVirtuals())
        GnrMessagef(this, kMsgCppViewVirtualFields, m_strFunctionName.c_str());
}

// There are two separate checks. With a key, the number of keys supplied must equal the view's key
// count: 2 keys against a view with 3 give the partial key message. Without a key, the view's own
// setting must be one of the three texts below, compared without regard to case, or the missing
// keys are reported.
void RyCSharpGenerator::CheckDeleteKeys(JnADToken* pKey, int iKeys)
{
    if (!m_pSQLVwInfo) return;
    // A negative count means "not yet counted"; the size is read once and then kept for later
    // deletes.
    if (m_iKeyFieldCount < 0) m_iKeyFieldCount = static_cast<int>(m_pSQLVwInfo->rkGetKeys().size());
    if (pKey) {
        if (iKeys != m_iKeyFieldCount) GnrMessagef(this, kMsgCppDeletePartialKey, m_strFunctionName.c_str());
        return;
    }
    const std::string strContains = m_pSQLVwInfo->ViewValue(pk_VERB_VwContainsSys);
    for (int iText : {kTxtVwCntAll, kTxtVwCntKeys, kTxtVwCntReal})
        if (RyStrCmpI(strContains.c_str(), RyResText(iText)) == 0) return;
    GnrMessagef(this, kMsgCppDeleteNoViewKeys, m_strFunctionName.c_str());
}

// ---- The key field list. ----

void RyCSharpGenerator::AddKeyField(RyVariable* pVar, JnObj* pField, int* pCount, int fAddIfKey, int fAddAlways)
{
    // Works down by recursion: arrays and structures are split until single fields remain, and
    // only those write a line. A null field, or one without a generator field, is dropped
    // silently.
    RyGenCSharpFld* pFld = pField ? pkGetGenFld(pField) : nullptr;
    if (!pFld) return;
    if (pFld->fIsArray()) {
        // The elements in the order of the index their expressions end in.
        JnContainer<JnObj> elements;
        pFld->iGetArrayElements(elements);
        const int iOccurs = pFld->iGetOccurs();
        std::vector<std::pair<int, JnObj*>> byIndex;
        for (JnObj* pElement : elements) {
            RyString str;
            const std::string strExpr = pszGetVarFieldExpr(str, pVar, pElement, nullptr, 0);
            // The last pair of brackets counts, because outer arrays may put their own index
            // earlier: "a[1].b[3]" gives 3. An expression without brackets is left out.
            const size_t iOpen = strExpr.rfind('[');
            const size_t iClose = strExpr.rfind(']');
            if (iOpen == std::string::npos || iClose == std::string::npos || iClose < iOpen) continue;
            const int iIndex = std::atoi(strExpr.substr(iOpen + 1, iClose - iOpen - 1).c_str());
            // Only indexes from 0 to iOccurs - 1 are kept; with 3 occurrences an index of 3 is
            // dropped.
            if (iIndex >= 0 && iIndex < iOccurs) byIndex.emplace_back(iIndex, pElement);
        }
        // The sort is stable, so elements with the same index keep the order in which the array
        // returned them.
        std::stable_sort(byIndex.begin(), byIndex.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // An element may itself be a structure, so it goes through the whole method again with the
        // same flags.
        for (const auto& [iIndex, pElement] : byIndex) AddKeyField(pVar, pElement, pCount, fAddIfKey, fAddAlways);
        return;
    }
    if (pFld->fIncludesFields()) {
        JnContainer<JnObj> included;
        pFld->iGetIncludedFields(included);
        for (JnObj* p : included) AddKeyField(pVar, p, pCount, fAddIfKey, fAddAlways);
        return;
    }
    // Fields that are no column of the view never reach the key list, even with fAddAlways set.
    if (!pszGetViewColumnName(pFld)) return;
    RyString strExpr;
    pszGetVarFieldExpr(strExpr, pVar, pField, nullptr, 0);
    // The two flags act independently. With both set, a key field is written twice and any other
    // view field once; with fAddIfKey alone, fields that are not keys write nothing.
    if (fAddIfKey && m_viewKeys.count(surRealOf(pFld->pobjGetRealObject())))
        PrintfAt(m_iKeyFieldCol, Dialect().pszAddKeyField, strExpr.c_str());
    if (fAddAlways) PrintfAt(m_iKeyFieldCol, Dialect().pszAddKeyField, strExpr.c_str());
    // Counts view fields reached, not lines written, so a field adds one whatever the flags are.
    if (pCount) ++*pCount;
}

// Writes the keyFields list for one statement. The opcode and the key token decide which variable
// supplies the values; the view's columns and keys then decide their order. The SQL information
// must exist, as it is used without a test further down; GenViewIO calls this only after checking
// it.
void RyCSharpGenerator::GenKeyFields(JnADBlock* pStatement, int iCol)
{
    const int iOp = pStatement->iGetOpCode();
    JnADParameter* pKey = pkGivenToken(1, pStatement);
    // AddKeyField writes at this member column, so it must be set before the first field is added.
    m_iKeyFieldCol = iCol;
    // The list is created before any early return, so a generated call that passes keyFields finds
    // it even when no field is added.
    PrintfAt(iCol, Dialect().pszNewKeyFields);
    RyVariable* pViewVar = pkFindVariableByClass(VC_View);
    RyVariable* pVar = nullptr;
    int fUpdate = 0;
    int iCount = 0;
    if (iOp == kOpFetchNext && pKey) {
        pVar = pkTokenVariable(pKey);
    } else if (iOp == kOpDelete && !pKey) {
        pVar = pViewVar;
    } else if (pKey && pViewVar &&
               ((iOp >= kOpPositionEQ && iOp <= kOpPositionGE) || iOp == kOpDelete ||
                (iOp >= kOpFetchEQ && iOp <= kOpSelectWhere))) {
        // The range tests above rely on the numeric order of the opcodes: the position codes, and
        // those from kOpFetchEQ to kOpSelectWhere, must stay contiguous.
        pVar = pkTokenVariable(pKey);
    } else if (iOp == kOpUpdate) {
        pVar = pViewVar;
        // An update takes both the new values and the keys from the view variable, which needs the
        // two passes below.
        fUpdate = 1;
    } else if (iOp != kOpFetchNext && pViewVar) {
        // What is left, such as an insert or a position without a key, takes the view variable's
        // fields in their own order. An insert clears fAddIfKey, so each view field goes in once,
        // keys included.
        for (JnObj* pField : pViewVar->rFields()) AddKeyField(pViewVar, pField, &iCount, iOp == kOpInsert ? 0 : 1, 1);
        return;
    }
    // Reached with null by a fetch next without a key, or by a key token without a variable: the
    // list stays empty.
    if (!pVar) return;

    // The variable's fields by their real objects, and the first array or structure holding
    // each atom.
    IndexViewColumns();
    std::unordered_map<int32_t, JnObj*> fields;
    std::unordered_map<int32_t, JnObj*> holders;
    std::unordered_map<JnObj*, std::vector<int32_t>> atomsOf;
    for (JnObj* pField : pVar->rFields()) {
        RyGenCSharpFld* pFld = pkGetGenFld(pField);
        if (!pFld) continue;
        // emplace keeps the first entry, so of two fields with the same real object the earlier
        // one is used. The same holds for the holders below.
        fields.emplace(surRealOf(pFld->pobjGetRealObject()), pField);
        if (!pFld->fIsArray() && !pFld->fIncludesFields()) continue;
        auto& atoms = atomsOf[pField];
        ForEachViewAtom(pFld, [&](JnGenFld* pAtom) { atoms.push_back(surRealOf(pAtom->pobjGetRealObject())); });
        for (int32_t sur : atoms) holders.emplace(sur, pField);
    }
    std::unordered_set<int32_t> written;
    std::unordered_set<JnObj*> writtenHolders;
    // The field of the variable for the real object: the field itself, or the first holder
    // not yet written.
    auto Take = [&](int32_t sur, int fAddIfKey, int fAddAlways) {
        // Objects already written are skipped, so a column that comes up again, or was covered by
        // its structure, adds no second entry.
        if (!sur || written.count(sur)) return;
        if (const auto it = fields.find(sur); it != fields.end()) {
            written.insert(sur);
            AddKeyField(pVar, it->second, &iCount, fAddIfKey, fAddAlways);
            return;
        }
        const auto it = holders.find(sur);
        if (it == holders.end() || writtenHolders.count(it->second)) return;
        // A holder is written whole and all its atoms are marked. If keys A and B both lie in
        // structure S, taking A writes S and marks A, B and S; taking B then does nothing.
        writtenHolders.insert(it->second);
        RyGenCSharpFld* pFld = pkGetGenFld(it->second);
        written.insert(surRealOf(pFld ? pFld->pobjGetRealObject() : nullptr));
        for (int32_t s : atomsOf[it->second]) written.insert(s);
        AddKeyField(pVar, it->second, &iCount, fAddIfKey, fAddAlways);
    };
    if (fUpdate) {
        // Keys are collected first so that the value pass can leave them out. A key that is a
        // structure also enters its atoms, or its parts would pass as ordinary columns.
        std::unordered_set<int32_t> keys;
        for (JnDbfKeyColumn* pKeyColumn : m_pSQLVwInfo->rkGetKeys()) {
            if (!pKeyColumn || !pKeyColumn->pField) continue;
            keys.insert(surRealOf(pKeyColumn->pField->pobjGetRealObject()));
            if (RyGenCSharpFld* pFld = pkGetGenFld(pKeyColumn->pField->pobjGetRealObject()))
                ForEachViewAtom(pFld, [&](JnGenFld* pAtom) { keys.insert(surRealOf(pAtom->pobjGetRealObject())); });
        }
        // First pass: the columns that are not keys, in the view's column order. For columns K, A,
        // B with key K and plain fields, this pass writes A, B and the key pass adds K, just as an
        // SQL UPDATE has SET before WHERE. A column without a field yields 0 and is ignored by
        // Take.
        for (JnDbfColumn* pColumn : m_pSQLVwInfo->rkGetColumns()) {
            const int32_t sur = pColumn && pColumn->pField ? surRealOf(pColumn->pField->pobjGetRealObject()) : 0;
            if (!keys.count(sur)) Take(sur, 0, 1);
        }
        // The marks must go before the key pass: a structure with both key and other columns was
        // marked in the first pass and would otherwise be skipped, losing its keys.
        written.clear();
        writtenHolders.clear();
    }
    // Keys follow the view's key order. The flags 1, 0 make AddKeyField write only the key parts
    // when Take hands it a whole array or structure.
    for (JnDbfKeyColumn* pKeyColumn : m_pSQLVwInfo->rkGetKeys())
        if (pKeyColumn && pKeyColumn->pField) Take(surRealOf(pKeyColumn->pField->pobjGetRealObject()), 1, 0);
}

// ---- The statements. ----

void RyCSharpGenerator::GenSetViewIOStatus(int iCol)
{
    // Without a view status field there is nothing to set.
    const char* pszStatus = pszGetViewStatusExpr(nullptr);
    if (*pszStatus)
        PrintfAt(iCol, "%ssetViewIOStatusx((RyCharFld)%s, %s);\n", Dialect().pszDbMgr, pszStatus,
                 Dialect().pszFunction);
}

void RyCSharpGenerator::GenSqlList(int iCol, JnSQLGnr* pSQL, int iKind, int eCompare, int iKeys, int fKeyed)
{
    std::string strText = pSQL ? pSQL->sGetStatementLiteral({"", iKind, eCompare, iKeys}) : "";
    // Without any SQL text the generated Add call still needs an argument, so an empty C# literal
    // takes its place.
    if (strText.empty()) strText = "\"\"";
    GenSqlText(iCol, strText, fKeyed);
}

// Each access gets a fresh list with a single entry, so no text of an earlier statement remains in
// sqlString.
void RyCSharpGenerator::GenSqlText(int iCol, const std::string& strText, int)
{
    PrintfAt(iCol, "sqlString = new System.Collections.ArrayList(1);");
    PrintfAt(iCol, "sqlString.Add(%s);", strText.c_str());
}

// The text brings its own leading comma and can follow the last argument directly: a limit of 10
// gives ", 10". With no limit the dialect's default is used, and if the dialect has none the
// argument is left out.
std::string RyCSharpGenerator::RowLimitArgument(const RyString& strLimit) const
{
    if (!strLimit.IsEmpty()) return std::string(", ") + strLimit.c_str();
    return Dialect().pszNoRowLimit ? std::string(", ") + Dialect().pszNoRowLimit : std::string();
}

std::string RyCSharpGenerator::ViewVariableConstant()
{
    RyVariable* pViewVar = pkFindVariableByClass(VC_View);
    return NameConstant(pViewVar ? pszGetVarMemberName(pViewVar, RyString(), 0) : "");
}

// Shared by position and fetch. The generated call names keyFields and sqlString, so both are
// written ahead of it, and the status line comes last because it concerns the access just made.
void RyCSharpGenerator::GenKeyedAccess(const char* pszMethod, int iKind, int eCompare, int iCol, JnSQLGnr* pSQL,
                                       JnADBlock* pStatement)
{
    GenKeyFields(pStatement, iCol);
    const int iKeys = iCountKeyTokenKeys(pStatement);
    GenSqlList(iCol, pSQL, iKind, eCompare, iKeys, 1);
    Write("\n");
    // The key variable's name constant is registered; without a key the expression writer
    // reports it.
    RyString strKeyVar;
    GetVarExpr(strKeyVar, pkTokenVariable(pkGivenToken(1, pStatement)), 0);
    const RyString strLimit = strGetRowLimitExpr(pStatement);
    const std::string strView = ViewVariableConstant();
    // The call receives the same key count that shaped the SQL text. The format adds an "x" to the
    // method name, so "position" becomes "positionx".
    PrintfAt(iCol, "%s%sx(sqlString, keyFields, v.getVariable(%s), %d, %s%s);\n", Dialect().pszDbMgr, pszMethod,
             strView.c_str(), iKeys, Dialect().pszFunction, RowLimitArgument(strLimit).c_str());
    GenSetViewIOStatus(iCol);
}

// Only the statement kind depends on the for-update test; the comparison comes unchanged from the
// opcode switch in GenViewIO.
void RyCSharpGenerator::GenPosition(int eCompare, int iCol, JnSQLGnr* pSQL, JnADBlock* pStatement)
{
    GenKeyedAccess("position", fIsForUpdate(pStatement) ? kSqlOpPositionForUpdate : kSqlOpPosition, eCompare, iCol,
                   pSQL, pStatement);
}

void RyCSharpGenerator::GenFetch(int eCompare, int iCol, JnSQLGnr* pSQL, JnADBlock* pStatement)
{
    GenKeyedAccess("fetch", fIsForUpdate(pStatement) ? kSqlOpFetchForUpdate : kSqlOpFetch, eCompare, iCol, pSQL,
                   pStatement);
}

// Must run before the access line is written, since the calls for select where and delete where
// pass whereString.
void RyCSharpGenerator::GenWhereString(int iCol, JnADBlock* pStatement)
{
    JnADParameter* pWhere = pkGivenToken(1, pStatement);
    RyString strWhere;
    pszGetVarFieldExpr(strWhere, pkTokenVariable(pWhere), pWhere ? pWhere->pobjGetObject() : nullptr, nullptr, 0);
    // The where text is the field's text form, whatever its type: SQL by the statement's design.
    PrintfAt(iCol, Dialect().pszWhereString, strWhere.c_str());
    Write("\n");
}

int RyCSharpGenerator::GenViewIO(int iCol, JnADBlock* pStatement)
{
    const char* const kSource = kVioSource;
    RY_ASSERT(pStatement, return 1);
    const int iOp = pStatement->iGetOpCode();
    const char* pszDb = Dialect().pszDbMgr;
    const char* pszFnc = Dialect().pszFunction;
    // Rollback and commit need no view, so they stand outside the view test and are also written
    // for a function without a scoping view.
    if (iOp == kOpRollback) PrintfAt(iCol, "%srollbackx(%s);\n", pszDb, pszFnc);
    if (iOp == kOpCommit) PrintfAt(iCol, "%scommitx(%s);\n", pszDb, pszFnc);
    // Registers the name constants and value members that the row limit names.
    (void)strGetRowLimitExpr(pStatement);
    // Without a view, the access statements below write nothing but the closing blank line.
    if (m_pScopingView && m_pSQLVwInfo) {
        // The SQL generator holds a pointer to this vector, so the vector is declared first and
        // outlives it. Both last for one statement only.
        std::vector<JnSQLRequest> requests;
        JnJDBCSQLGnr sql(&requests, this, m_pSQLVwInfo.get());
        switch (iOp) {
        case kOpPositionEQ: GenPosition(kSqlDirEQ, iCol, &sql, pStatement); break;
        case kOpPositionGT: GenPosition(kSqlDirGT, iCol, &sql, pStatement); break;
        case kOpPositionGE: GenPosition(kSqlDirGE, iCol, &sql, pStatement); break;
        case kOpFetchEQ: GenFetch(kSqlDirEQ, iCol, &sql, pStatement); break;
        case kOpFetchGE: GenFetch(kSqlDirGE, iCol, &sql, pStatement); break;
        case kOpFetchGT: GenFetch(kSqlDirGT, iCol, &sql, pStatement); break;
        case kOpFetchLE: GenFetch(kSqlDirLE, iCol, &sql, pStatement); break;
        case kOpFetchLT: GenFetch(kSqlDirLT, iCol, &sql, pStatement); break;
        case kOpFetchNext: {
            GenKeyFields(pStatement, iCol);
            const std::string strView = ViewVariableConstant();
            // The two formats take the same arguments; keyFields is passed only when a key token
            // was given.
            PrintfAt(iCol,
                     pkGivenToken(1, pStatement) ? "%sfetchNextx(v.getVariable(%s), %s, keyFields);\n"
                                                 : "%sfetchNextx(v.getVariable(%s), %s);\n",
                     pszDb, strView.c_str(), pszFnc);
            GenSetViewIOStatus(iCol);
            break;
        }
        // A fetch that reads nothing would leave the view's row and status as they were: refused.
        case kOpFetchPrev:
            PrintfComment("%s", RyResText(kTxtCSharpFetchPrevUnsupported));
            fJnErrorLog(pobjGetRealObject(), pStatement, kMsgCppUnsupportedInstruction, RyResText(kTxtCppErrorLetter));
            CountError();
            break;
        case kOpInsert:
            CheckViewVirtuals();
            GenKeyFields(pStatement, iCol);
            GenSqlList(iCol, &sql, kSqlOpInsert, kSqlDirCount, 0, 0);
            Write("\n");
            PrintfAt(iCol, "%sinsertx( sqlString, keyFields, %s) ;\n", pszDb, pszFnc);
            GenSetViewIOStatus(iCol);
            break;
        case kOpUpdate: {
            const int iKeys = iCountViewVariableKeys();
            CheckViewVirtuals();
            GenKeyFields(pStatement, iCol);
            GenSqlList(iCol, &sql, kSqlOpUpdate, kSqlDirCount, iKeys, 0);
            Write("\n");
            PrintfAt(iCol, "%supdatex( sqlString, keyFields, %s) ;\n", pszDb, pszFnc);
            GenSetViewIOStatus(iCol);
            break;
        }
        case kOpDelete: {
            JnADParameter* pKey = pkGivenToken(1, pStatement);
            const int iTokenKeys = iCountKeyTokenKeys(pStatement);
            const int iViewKeys = iCountViewVariableKeys();
            // With 1 key in the token and 3 in the view variable, the kind is kSqlOpDeleteKey.
            // Without a token, or with at least as many token keys, it is kSqlOpDelete.
            const int iKind = pKey && iTokenKeys < iViewKeys ? kSqlOpDeleteKey : kSqlOpDelete;
            // A token count of 0 falls back to the view variable's count. This is also the number
            // that CheckDeleteKeys compares with the view's keys.
            const int iKeys = iTokenKeys ? iTokenKeys : iViewKeys;
            CheckViewVirtuals();
            CheckDeleteKeys(pKey, iKeys);
            GenKeyFields(pStatement, iCol);
            GenSqlList(iCol, &sql, iKind, kSqlDirCount, iKeys, 0);
            Write("\n");
            PrintfAt(iCol, "%sdeletex(sqlString, keyFields, %s);\n", pszDb, pszFnc);
            GenSetViewIOStatus(iCol);
            break;
        }
        case kOpOpen: PrintfComment("%s", RyResText(kTxtCppOpenNoOp)); break;
        case kOpClose: PrintfAt(iCol, "%scloseViewIOx(%s);\n", pszDb, pszFnc); break;
        // The lock goes with the statement's transaction: a warning, not a refusal.
        case kOpReleaseLock:
            PrintfComment("%s", RyResText(kTxtCppReleaseLockNotImplemented));
            // Unlike the fetch previous case, this does not call CountError.
            fJnErrorLog(pobjGetRealObject(), pStatement, kMsgCppUnsupportedInstruction,
                        RyResText(kTxtCppWarningLetter));
            break;
        case kOpSelectWhere: {
            const int iKind = fIsForUpdate(pStatement) ? kSqlOpSelectStringForUpdate : kSqlOpSelectString;
            // The list is created but stays empty: the condition comes from the where text, and
            // GenKeyFields is not called.
            PrintfAt(iCol, Dialect().pszNewKeyFields);
            GenSqlList(iCol, &sql, iKind, kSqlDirCount, 0, 0);
            GenWhereString(iCol, pStatement);
            const RyString strLimit = strGetRowLimitExpr(pStatement);
            PrintfAt(iCol, "%sselectWherex( sqlString, whereString, keyFields, null, 0, %s%s) ;\n", pszDb, pszFnc,
                     RowLimitArgument(strLimit).c_str());
            GenSetViewIOStatus(iCol);
            break;
        }
        case kOpDeleteWhere:
            CheckViewVirtuals();
            PrintfAt(iCol, Dialect().pszNewKeyFields);
            GenSqlList(iCol, &sql, kSqlOpDeleteString, kSqlDirCount, 0, 0);
            GenWhereString(iCol, pStatement);
            PrintfAt(iCol, "%sdeleteWherex( sqlString, whereString, keyFields, %s) ;\n", pszDb, pszFnc);
            GenSetViewIOStatus(iCol);
            break;
        // Rollback and commit also end up here, their line having been written before the switch.
        default: break;
        }
    }
    Write("\n");
    return 1;
}

// ---- The key sequence of the function class. ----

void RyCSharpGenerator::GenKeySequence()
{
    WriteAt(8, Dialect().pszKeySequenceDecl);
    // Without view information the declaration and the closing text are still written, with no
    // entries between them.
    if (m_pSQLVwInfo)
        for (JnDbfKeyColumn* pKey : m_pSQLVwInfo->rkGetKeys()) {
            JnGenSym* pSym = pKey ? m_pSQLVwInfo->pkGetColumnSymbol(2, pKey, nullptr, 0) : nullptr;
            // The column's SQL name is used if its symbol is valid, or regardless of that when
            // m_iUseSQLNameWithoutConv is set. Otherwise a resource text stands in, so each key
            // column still gets its entry and the positions hold.
            const char* pszName = pSym && (m_iUseSQLNameWithoutConv || pSym->fIsValid()) ? pSym->pszGetName()
                                                                                         : RyResText(kTxtGenRuleLine);
            RyString strName;
            strName.Format(RyResText(kTxtSqlNameFmt), pszName);
            // The name ends up inside a C# string literal, so it is escaped after formatting; that
            // covers characters added by the format as well.
            PrintfAt(8, Dialect().pszKeySequenceAdd, EscapeLiteral(strName.c_str()).c_str());
        }
    WriteAt(8, Dialect().pszKeySequenceSet);
}
