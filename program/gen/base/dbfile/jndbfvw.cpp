/*
 * Builds the statement model of a view in three steps that depend on their order: first the
 * numbered tables, then the columns, then the sorted keys. Columns and keys start from the first
 * table and stay empty when there is none. A virtual attribute is followed through the view's
 * joins to the table that holds it, and its own atomic fields are paired by position with those of
 * the real attribute behind it. Reference 1 stands for the start table throughout.
 */
#include "program/gen/base/dbfile/jndbfvw.h"

#include "program/gen/base/dbfile/jnsqlgnr.h"

#include "repository/genobj/jngendbf.h"
#include "repository/genobj/jngenvw.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/query/jnqryobj.h"
#include "repository/view/jnent.h"
#include "repository/view/jnenttbl.h"
#include "repository/view/jnentvw.h"
#include "repository/view/jnvwjoin.h"
#include "resources/ids/dbfgen.h"
#include "resources/ids/entity.h"
#include "resources/ids/sqlgen.h"

#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"

#include <algorithm>
#include <cstdlib>

namespace {
std::string TargetName(JnQryObj* p)
{
    char sz[JnQryObj::kNameBufLen] = "";
    return p ? p->pszGetName(sz) : "";
}

// Precedence order: explicit precedences first, by number; then by relation rank; within a
// relation by the attribute's place and the atom's number.
int iComparePrecedence(const JnDbfKeyColumn* a, const JnDbfKeyColumn* b)
{
    // Keys with precedences 20, none and 10 come out as 10, 20, none. The position stored in
    // iPrecedence for a key without an explicit precedence is not compared here.
    if (a->fHasPrecedence != b->fHasPrecedence) return a->fHasPrecedence ? -1 : 1;
    if (a->fHasPrecedence && a->iPrecedence != b->iPrecedence) return a->iPrecedence < b->iPrecedence ? -1 : 1;
    JnEntRel* pRelA = a->pAttribute ? a->pAttribute->pkGetRelation() : nullptr;
    JnEntRel* pRelB = b->pAttribute ? b->pAttribute->pkGetRelation() : nullptr;
    if (pRelA && pRelB && pRelA != pRelB) return iJnSortEntRelsByRank(pRelA, pRelB);
    // The atoms of one attribute share its explicit precedence, so their own number has to settle
    // the order.
    if (a->pAttribute == b->pAttribute) return a->iAtomSeq - b->iAtomSeq;
    if (pRelA && pRelA == pRelB) {
        auto& attrs = pRelA->rkAttributes();
        int iA = 0, iB = 0, i = 0;
        for (JnEntAtr* p : attrs) {
            ++i;
            if (p == a->pAttribute) iA = i;
            if (p == b->pAttribute) iB = i;
        }
        return iA - iB;
    }
    // Equal keys keep the order they were added in, because the caller sorts stably.
    return 0;
}
} // namespace

JnDbfVwGnr::~JnDbfVwGnr()
{
    // Key columns are deleted through their own type, so JnDbfColumn needs no virtual destructor
    // for them.
    for (JnDbfColumn* p : m_extraColumns) delete p;
    for (JnDbfKeyColumn* p : m_keys) delete p;
}

const char* JnDbfVwGnr::pszGetTitleFormat() { return RyResText(kTxtDbfViewTitle); }

JnGenObj* JnDbfVwGnr::pkNewGenObj(JnQryObj* pQry) { return new JnGenVw(pQry); }

JnGenVw* JnDbfVwGnr::pkGetGenVw() const { return dynamic_cast<JnGenVw*>(m_pGenObj); }

void JnDbfVwGnr::CollectTables()
{
    JnGenVw* pGenVw = pkGetGenVw();
    JnEntVw* pVw = pGenVw ? pGenVw->pkGetView() : nullptr;
    if (!pVw) return;
    // Without virtual attributes no join is needed, so the view's first table is enough.
    if (!pGenVw->fHasVirtuals()) {
        JnContainer<JnEntTbl> tables;
        pVw->iGetTables(tables);
        if (JnEntTbl* pFirst = tables.PeekHead()) m_tables.push_back(pkNewTableRef(pFirst->pkGetQueryObject(), 1));
        return;
    }
    // A reference number is entered once, but one table may appear under several numbers. Joins 1
    // to 2 and 1 to 3 give the entries 1, 2 and 3.
    for (JnVwJoinSpec* pSpec : pGenVw->rkGetJoinSpecs()) {
        JnVwJoin* pJoin = pSpec->pkGetJoin();
        if (!pJoin) continue;
        JnEntTbl* pFrom = pJoin->pkGetFromTable();
        if (!pkFindTableByReference(pSpec->iGetFromReference()) && pFrom)
            m_tables.push_back(pkNewTableRef(pFrom->pkGetQueryObject(), pSpec->iGetFromReference()));
        JnEntTbl* pTo = pJoin->pkGetToTable();
        if (!pkFindTableByReference(pSpec->iGetToReference()) && pTo)
            m_tables.push_back(pkNewTableRef(pTo->pkGetQueryObject(), pSpec->iGetToReference()));
    }
    // CollectColumns and CollectKeys take the front entry as the start table, so the lowest number
    // has to come first.
    std::stable_sort(m_tables.begin(), m_tables.end(),
                     [](JnDbfTableRef* a, JnDbfTableRef* b) { return a->iRef < b->iRef; });
}

JnDbfTableRef* JnDbfVwGnr::pkGetJoinedTable(JnEntAtr* pVirtual, int iRef)
{
    JnGenVw* pGenVw = pkGetGenVw();
    JnEntVw* pVw = pGenVw ? pGenVw->pkGetView() : nullptr;
    JnVwNav* pNav = pVw ? pVw->pkFindVirtualNavigation(pVirtual) : nullptr;
    // Takes one hop for each join of the navigation. With specifications 1 to 2 for the first join
    // and 2 to 4 for the second, a start at 1 ends at 4. A join without a specification from the
    // current number leaves the number as it is.
    int iCurrent = iRef;
    if (pNav)
        for (JnVwJoin* pJoin : pNav->rkGetJoins())
            for (JnVwJoinSpec* pSpec : pGenVw->rkGetJoinSpecs())
                if (pSpec->pkGetJoin() == pJoin && pSpec->iGetFromReference() == iCurrent) {
                    iCurrent = pSpec->iGetToReference();
                    // Without this stop a later specification of the same join could match the new
                    // number and take a second hop.
                    break;
                }
    JnDbfTableRef* pRef = pkFindTableByReference(iCurrent);
    // Falls back to the start table when the number reached has no entry; the result is null when
    // that is missing too.
    return pRef ? pRef : pkFindTableByReference(iRef);
}

void JnDbfVwGnr::AddAttributeColumns(JnEntAtr* pAttr, JnDbfTableRef* pStart, std::vector<JnDbfColumn*>& rOut)
{
    // A derived attribute gives columns only when its function's type is the database one;
    // otherwise nothing is added to the output.
    if (pAttr->fIsDerived()) {
        JnQryObj* pFnc = pkJnContinuationTarget(
            pAttr->pkGetRelation() ? pAttr->pkGetRelation()->pkGetRelationTriple() : nullptr, pk_VERB_TrpDerivedFnc);
        char szType[256] = "";
        if (pFnc) JnGenObj(pFnc, 0, 0).pszGetSysValue(pk_VERB_FncTypeSys, szType);
        if (RyStrCmpI(szType, RyResText(kTxtFunctionDatabase)) != 0) return;
    }
    std::vector<JnGenObj*> atoms;
    GetAttrAtomicFields(pAttr, atoms);
    const int iNumber = pStart ? pStart->iRef : 0;
    if (pAttr->fIsReal()) {
        for (JnGenObj* pAtom : atoms) {
            rOut.push_back(new JnDbfColumn(pAtom, pStart, pAtom, pAttr));
            rOut.back()->iNumber = iNumber;
        }
        return;
    }
    // The column reads from the joined table but keeps the start table's number, which
    // pkFindViewColumn later compares.
    JnDbfTableRef* pJoined = pkGetJoinedTable(pAttr, iNumber);
    JnEntAtr* pReal = pAttr->pkFindRealOfVirtual();
    std::vector<JnGenObj*> realAtoms;
    // A virtual attribute may rename the real one. Then the column keeps the virtual's field as
    // its own and takes the real attribute's field as the base field.
    if (pReal &&
        (pReal->pkGetFinalAttr() != pAttr->pkGetFinalAttr() || pReal->pkGetFinalQlf() != pAttr->pkGetFinalQlf()))
        GetAttrAtomicFields(pReal, realAtoms);
    else
        realAtoms = atoms;
    for (size_t i = 0; i < atoms.size() && i < realAtoms.size(); ++i) {
        rOut.push_back(new JnDbfColumn(atoms[i], pJoined, realAtoms[i], pAttr));
        rOut.back()->iNumber = iNumber;
    }
}

void JnDbfVwGnr::CollectColumns()
{
    JnGenVw* pGenVw = pkGetGenVw();
    JnEntVw* pVw = pGenVw ? pGenVw->pkGetView() : nullptr;
    if (!pVw || m_tables.empty()) return;
    JnContainer<JnEntAtr> attributes;
    pVw->iGetAttributes(attributes);
    for (JnEntAtr* pAttr : attributes) AddAttributeColumns(pAttr, m_tables.front(), m_columns);
    // A view without a definition keeps the columns in attribute order; with one, the definition
    // decides both the selection and the order.
    if (!pVw->rkGetDefinition().iGetLength()) return;
    std::vector<JnDbfColumn*> ordered;
    for (JnQryTrp* pTriple : pVw->rkGetDefinition()) {
        auto it = std::find_if(m_columns.begin(), m_columns.end(), [&](JnDbfColumn* p) {
            return p->pField && p->pField->pkGetQueryObject() == pTriple->pkGetTarget();
        });
        if (it == m_columns.end()) continue;
        ordered.push_back(*it);
        // Taking the match out of the list keeps a column from being placed twice and leaves just
        // the unlisted columns for deletion below.
        m_columns.erase(it);
    }
    for (JnDbfColumn* p : m_columns) delete p;
    m_columns = ordered;
}

void JnDbfVwGnr::CollectKeys()
{
    JnGenVw* pGenVw = pkGetGenVw();
    JnEntVw* pVw = pGenVw ? pGenVw->pkGetView() : nullptr;
    if (!pVw || m_tables.empty()) return;
    JnContainer<JnEntAtr> keys;
    pVw->iGetKeys(keys);
    std::vector<JnEntAtr*> sorted(keys.begin(), keys.end());
    // Attributes of the same relation, or without one, compare equal and keep the view's order.
    // The implicit precedence numbers below follow this order.
    std::stable_sort(sorted.begin(), sorted.end(), [](JnEntAtr* a, JnEntAtr* b) {
        JnEntRel* pA = a->pkGetRelation();
        JnEntRel* pB = b->pkGetRelation();
        return pA && pB && pA != pB && iJnSortEntRelsByRank(pA, pB) < 0;
    });
    for (JnEntAtr* pAttr : sorted) {
        std::vector<JnGenObj*> atoms;
        GetAttrAtomicFields(pAttr, atoms);
        int fHasPrecedence = 0, iPrecedence = 0, fHasCollation = 0, fUseAltSeq = 1;
        JnQryObj* pCollation = nullptr;
        if (JnQryTrp* pKey = pVw->pkHasKeyTriple(pAttr)) {
            if (JnQryObj* p = pkJnContinuationTarget(pKey, pk_VERB_TrpPrecedenceNbr)) {
                fHasPrecedence = 1;
                iPrecedence = std::atoi(TargetName(p).c_str());
            }
            if ((pCollation = pkJnContinuationTarget(pKey, pk_VERB_TrpCollatesSys))) fHasCollation = 1;
            if (RyStrCmpI(JnContinuationValue(pKey, pk_VERB_TrpAlternateSys).c_str(), RyResText(kTxtAltSeqIgnore)) == 0)
                fUseAltSeq = 0;
        }
        // The key relation only fills what the attribute's own key triple left open. An own
        // precedence of 10 wins over 20 on the relation.
        if (JnQryTrp* pKeyRel = pVw->pkHasKeyRelTriple(pAttr)) {
            if (JnQryObj* p = pkJnContinuationTarget(pKeyRel, pk_VERB_TrpPrecedenceRelNbr); p && !fHasPrecedence) {
                fHasPrecedence = 1;
                iPrecedence = std::atoi(TargetName(p).c_str());
            }
            if (JnQryObj* p = pkJnContinuationTarget(pKeyRel, pk_VERB_TrpCollatesRelSys); p && !fHasCollation) {
                fHasCollation = 1;
                pCollation = p;
            }
        }
        JnDbfTableRef* pTable = m_tables.front();
        std::vector<JnGenObj*> realAtoms = atoms;
        if (!pAttr->fIsReal()) {
            pTable = pkGetJoinedTable(pAttr, 1);
            JnEntAtr* pReal = pAttr->pkFindRealOfVirtual();
            if (pReal && (pReal->pkGetFinalAttr() != pAttr->pkGetFinalAttr() ||
                          pReal->pkGetFinalQlf() != pAttr->pkGetFinalQlf())) {
                realAtoms.clear();
                GetAttrAtomicFields(pReal, realAtoms);
            }
        }
        for (size_t i = 0; i < atoms.size() && i < realAtoms.size(); ++i) {
            auto* pKey = new JnDbfKeyColumn(atoms[i], pTable, realAtoms[i], pAttr);
            pKey->fHasPrecedence = fHasPrecedence;
            // The third key column added without an explicit precedence gets 3. The number is not
            // renewed after the final sort, so it can differ from the final place.
            pKey->iPrecedence = fHasPrecedence ? iPrecedence : static_cast<int>(m_keys.size()) + 1;
            pKey->fHasCollation = fHasCollation;
            pKey->pCollation = pCollation;
            pKey->fUseAltSeq = fUseAltSeq;
            pKey->iAtomSeq = static_cast<int>(i) + 1;
            pKey->iNumber = 1;
            m_keys.push_back(pKey);
        }
    }
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](JnDbfKeyColumn* a, JnDbfKeyColumn* b) { return iComparePrecedence(a, b) < 0; });
}

JnDbfColumn* JnDbfVwGnr::pkFindViewColumn(JnGenObj* pField, JnVwJoinSpec* pSpec)
{
    if (pSpec) {
        for (JnDbfColumn* p : m_extraColumns)
            if (p->pField == pField && p->iNumber == pSpec->iGetFromReference()) return p;
        // The main columns are numbered from the start table, so they can answer only for
        // reference 1. For another number they would give the field of a different table entry.
        if (pSpec->iGetFromReference() != 1) return nullptr;
    }
    for (JnDbfColumn* p : m_columns)
        if (p->pField == pField) return p;
    for (JnDbfColumn* p : m_extraColumns)
        if (p->pField == pField && p->iNumber == 1) return p;
    return nullptr;
}
