/*
 * Writes the SQL script of one view: a CREATE VIEW block, whose query a JnSQLOperatorGnr writes
 * into the same open file, and then an index block if the view asks for one. CollectExtraColumns
 * widens the statement model beyond the view's own columns, so the columns and tables must already
 * be in place when it runs. Column and key names come from symbols requested with the same
 * arguments in each step. JnSQLVwInfo stops after preparation and only offers the resulting model
 * to readers.
 */
#include "program/gen/base/dbfile/jnsqlvw.h"

#include "program/gen/base/dbfile/jnsqlident.h"
#include "program/gen/base/dbfile/jnsqlopgnr.h"

#include "repository/genobj/jngentbl.h"
#include "repository/genobj/jngenvw.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/query/jnqryobj.h"
#include "repository/view/jnent.h"
#include "repository/view/jnentset.h"
#include "repository/view/jnentvw.h"
#include "repository/view/jnvwjoin.h"
#include "resources/ids/genobj.h"
#include "resources/ids/sqlgen.h"
#include "resources/ids/view.h"
#include "winbase/error/errreport.h"

#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"

#include <algorithm>
#include <memory>

namespace {
std::string Blanked(std::string str)
{
    std::replace(str.begin(), str.end(), ' ', '_');
    return str;
}
} // namespace

JnSQLVwGnr::JnSQLVwGnr(JnObj* pView, int iFlavor, JnQrySto* pStore) : JnDbfGnr(pView, pStore, 255), JnDbfSQLGnr(iFlavor)
{
}

// A table without a generation object gets a JnGenTbl, registered through AddGenObj. A null table
// still yields a reference, with a null pGenObj. Each call allocates a new reference, even for a
// table seen before.
JnDbfTableRef* JnSQLVwGnr::pkNewTableRef(JnQryObj* pTable, int iRef)
{
    JnGenObj* pGen = pkFindGenObj(pTable);
    if (!pGen && pTable) {
        pGen = new JnGenTbl(pTable);
        AddGenObj(pGen);
    }
    if (pGen) pkGetObjectSymbol(pGen);
    return new JnDbfTableRef{pGen, iRef};
}

// Numbers belong to the reference, not the table, so a table joined to itself gets two. With two
// references numbered, a new one gets 2 + 1 = 3, while asking again for the first still gives 1.
int JnSQLVwGnr::iGetTableNumber(JnDbfTableRef* pTable)
{
    auto it = m_tableNumbers.find(pTable);
    if (it != m_tableNumbers.end()) return it->second;
    const int iNumber = static_cast<int>(m_tableNumbers.size()) + 1;
    m_tableNumbers.emplace(pTable, iNumber);
    return iNumber;
}

// Decides whether CREATE VIEW carries an explicit column list. Without a view object the answer is
// 0, whatever the flavour.
int JnSQLVwGnr::fHasDerivedColumns()
{
    JnGenVw* pGenVw = pkGetGenVw();
    if (!pGenVw) return 0;
    return pGenVw->fHasVirtuals() || pGenVw->fHasAggregates() || fIsOracleFamily() || pGenVw->fHasExternalColumns();
}

std::string JnSQLVwGnr::ViewValue(JnVerb* pVerb)
{
    char sz[256] = "";
    if (m_pGenObj) m_pGenObj->pszGetSysValue(pVerb, sz);
    return sz;
}

// A key without a collation counts as ascending; the collation's name is compared with the
// resource text regardless of case.
int JnSQLVwGnr::fIsDescending(JnDbfKeyColumn* pKey)
{
    if (!pKey || !pKey->pCollation) return 0;
    char sz[JnQryObj::kNameBufLen] = "";
    return RyStrCmpI(pKey->pCollation->pszGetName(sz), RyResText(kTxtSortDescending)) == 0;
}

std::string JnSQLVwGnr::BlankedSQLName(JnGenObj* pObj)
{
    JnGenSym* pSym = pObj ? pkGetObjectSymbol(pObj) : nullptr;
    return Blanked(pSym ? pSym->pszGetName() : SQLName(pObj, 1));
}

void JnSQLVwGnr::MakeWrittenSymbols()
{
    for (JnDbfColumn* p : m_columns) pkGetColumnSymbol(2, p, nullptr, 1);
    for (JnDbfColumn* p : m_extraColumns) pkGetColumnSymbol(2, p, nullptr, 1);
    for (JnDbfKeyColumn* p : m_keys) pkGetColumnSymbol(3, p, nullptr, 1);
}

// Finds attributes the statement needs though the view does not show them: the bases of derived
// columns, the selection and key attributes, and those used by join conditions.
void JnSQLVwGnr::CollectExtraColumns()
{
    JnGenVw* pGenVw = pkGetGenVw();
    JnEntVw* pVw = pGenVw ? pGenVw->pkGetView() : nullptr;
    if (!pVw || m_tables.empty()) return;
    std::vector<JnEntAtr*> known;
    for (JnDbfColumn* p : m_columns)
        if (p->pAttribute && std::find(known.begin(), known.end(), p->pAttribute) == known.end())
            known.push_back(p->pAttribute);
    std::vector<JnEntAtr*> pending;
    for (JnEntAtr* p : known)
        for (JnEntAtr* pBase : p->rkGetBasedOn()) pending.push_back(pBase);
    if (pVw->fSelects()) {
        JnContainer<JnEntAtr> selection;
        pVw->iGetSelectionAttributes(selection);
        for (JnEntAtr* p : selection) pending.push_back(p);
    }
    if (pVw->fHasKeys()) {
        JnContainer<JnEntAtr> keys;
        pVw->iGetKeys(keys);
        for (JnEntAtr* p : keys) pending.push_back(p);
    }
    std::vector<JnEntAtr*> collected;
    // Follows based-on links level by level. If column A is based on B and B on C, the first pass
    // collects B and queues C, the second collects C, and the third finds nothing. Skipping
    // collected attributes also ends a circular chain.
    while (!pending.empty()) {
        std::vector<JnEntAtr*> next;
        for (JnEntAtr* p : pending) {
            if (std::find(known.begin(), known.end(), p) != known.end() ||
                std::find(collected.begin(), collected.end(), p) != collected.end())
                continue;
            collected.push_back(p);
            for (JnEntAtr* pBase : p->rkGetBasedOn()) next.push_back(pBase);
        }
        pending.swap(next);
    }
    for (JnEntAtr* p : collected) {
        AddAttributeColumns(p, m_tables.front(), m_extraColumns);
        known.push_back(p);
    }
    for (JnVwJoinRel* pJoinRel : pVw->rkGetJoinRelations()) {
        JnEntSet* pSet = pJoinRel->pkGetSet();
        if (!pSet) continue;
        for (JnVwJoinSpec* pSpec : pGenVw->rkGetJoinSpecs()) {
            if (!pSpec->pkGetJoin() || pSpec->pkGetJoin()->pkGetJoinRelation() != pJoinRel) continue;
            JnDbfTableRef* pFrom = pkFindTableByReference(pSpec->iGetFromReference());
            if (!pFrom) continue;
            for (JnEntAtr* p : pSet->rkGetAttributes()) {
                const int fKnown = std::find(known.begin(), known.end(), p) != known.end();
                // Reference 1 takes the attribute even when it is known, and does not mark it.
                // Other references take it only when unknown and then mark it, so a later
                // reference other than 1 skips it.
                if (pSpec->iGetFromReference() == 1 || !fKnown) AddAttributeColumns(p, pFrom, m_extraColumns);
                if (pSpec->iGetFromReference() != 1 && !fKnown) known.push_back(p);
            }
        }
    }
}

int JnSQLVwGnr::GenerateBody()
{
    auto pStatement = std::make_unique<JnSQLOperatorGnr>(this);
    WriteHeader();
    const std::string strName = BlankedSQLName(m_pGenObj);
    for (JnDbfKeyColumn* pKey : m_keys) pkGetColumnSymbol(3, pKey, nullptr, 1);
    Write("\n");
    const std::string strType = ViewValue(pk_VERB_VwTypeSys);
    // An unset type counts as a real view. Any other type gets a comment line instead of CREATE
    // VIEW, yet can still get an index below.
    if (!strType.empty() && strType != RyResText(kTxtVwTypeReal)) {
        PrintfComment(RyResText(kTxtSqlTableAccessView), strName.c_str());
    } else {
        PrintfAt(0, "#BEGIN VIEW %s\n", strName.c_str());
        // SQL matches this list to the query's columns by position, so its order must stay that of
        // the SELECT. Without a list the view takes its column names from the query.
        if (fHasDerivedColumns()) {
            PrintfAt(0, "CREATE VIEW %s (\n", strName.c_str());
            WriteViewColumns();
            PrintfAt(0, ") AS\n");
        } else {
            PrintfAt(0, "CREATE VIEW %s AS\n", strName.c_str());
        }
        pStatement->GenSelectStatement(0);
        if (m_pGenObj->pkGetPropertyTarget(pk_VERB_VwDbmsSrc))
            WriteDbmsSource(m_pGenObj, pk_VERB_VwDbmsSrc, strName.c_str());
        PrintfAt(0, "#END\n");
    }
    Write("\n");
    if (ViewValue(pk_VERB_VwIndexSys) == RyResText(kTxtYes)) {
        Write("\n");
        WriteIndex(strName.c_str());
        Write("\n");
    }
    // A name refused while the statement was written leaves no script.
    return iGetRefusedNames() ? 0 : 1;
}

void JnSQLVwGnr::WriteViewColumns()
{
    for (size_t i = 0; i < m_columns.size(); ++i) {
        JnGenSym* pSym = pkGetColumnSymbol(2, m_columns[i], nullptr, 1);
        PrintfAt(4, "%s%s\n", pSym->pszGetName(), i + 1 < m_columns.size() ? "," : "");
    }
}

// An index covers one table, so only keys of the view's first table are accepted; the others are
// logged and left out.
void JnSQLVwGnr::WriteIndex(const char* pszViewName)
{
    if (m_keys.empty()) return;
    const std::string strView = Blanked(pszViewName);
    std::string strIndex = ViewValue(pk_VERB_VwIndexNmeNme);
    if (strIndex.empty()) {
        const std::string strPlain = JnSQLUnquoted(strView);
        const size_t iDot = strPlain.rfind('.');
        strIndex = iDot == std::string::npos ? strPlain : strPlain.substr(iDot + 1);
        // The cut leaves room for the suffix: 29 + 3 gives at most 32 characters. LIB.ORDERS
        // becomes ORDERS_IX.
        if (strIndex.size() > 29) strIndex.resize(29);
        strIndex += "_IX";
    }
    // The index name is checked and quoted as the view's names are, under the view's symbol.
    strIndex = pkAddSQLSymbol(0, m_pGenObj, pkGetObjectSymbol(m_pGenObj), strIndex.c_str(), 0)->pszGetName();
    const std::string strUnique = ViewValue(pk_VERB_VwUniqueSys);
    const int fUnique = strUnique.empty() || strUnique == RyResText(kTxtVwIdxTypYes);
    JnDbfTableRef* pFirst = m_tables.empty() ? nullptr : m_tables.front();
    int iAccepted = 0;
    for (JnDbfKeyColumn* pKey : m_keys) {
        JnGenSym* pSym = pkGetColumnSymbol(3, pKey, nullptr, 1);
        // The second test matters when the view has no tables: a key without a table would
        // otherwise equal the null pFirst and be dereferenced below.
        if (pKey->pTable != pFirst || !pFirst) {
            ErrorLog(kMsgSqlIndexVirtual, pSym->pszGetName(), strView.c_str());
            continue;
        }
        // The block opens at the first accepted key, not the first key. If the second of three
        // keys is refused, the first opens the block and the third follows a comma.
        if (iAccepted++ == 0) {
            const std::string strTable = BlankedSQLName(pFirst->pGenObj);
            PrintfAt(0, "#BEGIN INDEX %s %s\n", strIndex.c_str(), strTable.c_str());
            PrintfAt(0, fUnique ? "CREATE UNIQUE INDEX %s ON %s (\n" : "CREATE INDEX %s ON %s (\n", strIndex.c_str(),
                     strTable.c_str());
        } else {
            Write(",\n");
        }
        PrintfAt(4, "%s", pSym->pszGetName());
        if (fIsDescending(pKey)) Printf(" %s", "DESC");
    }
    // Nothing has been written yet here, so returning leaves no open block behind.
    if (!iAccepted) {
        ErrorLog(kMsgSqlIndexEmpty, strView.c_str());
        return;
    }
    Write("\n");
    if (m_pGenObj->pkGetPropertyTarget(pk_VERB_VwIndexSrc))
        WriteDbmsSource(m_pGenObj, pk_VERB_VwIndexSrc, strView.c_str());
    else
        PrintfAt(0, ")\n");
    PrintfAt(0, "#END\n");
}

JnSQLVwInfo::JnSQLVwInfo(JnObj* pView, int iFlavor, JnQrySto* pStore)
    : JnDbfGnr(pView, pStore, 255), JnSQLVwGnr(pView, iFlavor, pStore)
{
    // Prepare runs in the body because the JnSQLVwGnr part is complete by then, so its overrides
    // take part in building the model.
    m_fPrepared = Prepare() ? 1 : 0;
}
