// The checks of a view made while it is built: its sets, the storage formats of its join
// fields, the tables of the entities it reads, its join selections, its external columns and
// its calculated derived attributes. A failed check sets an error group and, when the view
// reports, logs its message; the build goes on.
#include "repository/view/jnent.h"
#include "repository/view/jnentset.h"
#include "repository/view/jnenttbl.h"
#include "repository/view/jnentvw.h"
#include "repository/view/jnqryvalid.h"
#include "repository/view/jnvwjoin.h"

#include "repository/genobj/jngenfld.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "repository/utils/rycallbacks.h"

#include "resources/ids/dblanguages.h"
#include "resources/ids/view.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryresource.h"

#include <string>

namespace {
// Null objects and null names become an empty text, so callers can build messages without testing
// first.
std::string strComp(JnQryObj* p)
{
    const char* psz = p ? p->pszGetCompName(nullptr, 0, 1, 1) : nullptr;
    return psz ? psz : "";
}

// The qualifier's name, " | " and the final attribute's name; the final attribute's alone
// without a qualifier.
std::string strAtrText(JnEntAtr* pAtr)
{
    std::string str = strComp(pAtr->pkGetFinalAttr());
    return pAtr->pkGetFinalQlf() ? strComp(pAtr->pkGetFinalQlf()) + " | " + str : str;
}

// The names, each in single quotes, joined by a comma and a blank.
template <class T, class F> std::string strQuotedList(JnContainer<T>& items, F nameOf)
{
    std::string str;
    for (T* p : items) {
        // The quotes make even an empty name add text, so the test for an empty string holds for
        // the first item alone. Items A and B give 'A', 'B'.
        if (!str.empty()) str += ", ";
        str += "'" + nameOf(p) + "'";
    }
    return str;
}

bool fIsLanguage(const char* pszName, int iResId) { return iJnCompareQueryNames(pszName, RyResText(iResId)) == 0; }

// Only the first triple counts, and null means there is no language or its triple has no target.
// The object itself must not be null.
const char* pszLanguageOf(JnQryObj* pObj, JnVerb* pVerb)
{
    JnContainer<JnQryTrp> languages;
    pObj->iQueryTriples(languages, pVerb, 0, 0);
    JnQryObj* pLanguage = languages.PeekHead() ? languages.PeekHead()->pkGetTarget() : nullptr;
    return pLanguage ? pLanguage->pszGetName() : nullptr;
}

const char* pszViewLanguage(JnQryObj* pView) { return pView ? pszLanguageOf(pView, pk_VERB_VwLanguageSys) : nullptr; }

// The only table of the list whose first language is the given one (without regard to case);
// null without a language, or when none or several match.
JnQryObj* pkTableInLanguage(JnContainer<JnQryTrp>& tables, const char* pszLanguage)
{
    if (!pszLanguage || !*pszLanguage) return nullptr;
    JnQryObj* pFound = nullptr;
    for (JnQryTrp* pTrp : tables) {
        JnQryObj* pTable = pTrp->pkGetTarget();
        const char* pszTable = pTable ? pszLanguageOf(pTable, pk_VERB_TblLanguageSys) : nullptr;
        if (!pszTable || iJnCompareQueryNames(pszTable, pszLanguage) != 0) continue;
        // A second match makes the choice ambiguous, so the search gives up instead of taking the
        // first. The caller then reports the entity as having several tables.
        if (pFound) return nullptr;
        pFound = pTable;
    }
    return pFound;
}
} // namespace

void JnEntVw::Error(VwErr_Group eGroup, int iMsgId, const char* psz1, const char* psz2, const char* psz3,
                    const char* psz4, const char* psz5, const char* psz6)
{
    // The group is flagged before the test for reporting, so a silent build still records that the
    // check failed.
    SetErrorGroupFlag(eGroup, 1);
    if (!m_fReportsErrors || !pkRepoCallbacks()) return;
    const char* pszStored = m_pViewObj ? m_pViewObj->pszName(nullptr, 0, nullptr) : nullptr;
    // The view's name is the first text of the message, ahead of the caller's: from the query
    // object if there is one, else from the stored object, else empty.
    std::string strView = m_pView ? strComp(m_pView) : pszStored ? pszStored : "";
    pkRepoCallbacks()->ErrorLog(iMsgId, strView.c_str(), psz1, psz2, psz3, psz4, psz5, psz6);
}

void JnEntVw::ValidateSet(JnQryObj* pSet)
{
    // The set must belong to the same scope as the view. One that does not is left out of the
    // lists below, so later checks do not meet it.
    if (!m_pEnt || pSet->pkGetScope() != m_pView->pkGetScope()) {
        Error(VwErr_Selection, kMsgViewIncompatibleSet, strComp(pSet).c_str());
        return;
    }
    auto* pEntSet = new JnEntSet(m_pEnt, pSet, m_fReportsErrors);
    m_sets.AddToTail(pEntSet);
    // Set and object are added as a pair, because ValidateSetAggregates walks both lists in step
    // and names the object for the set at the same position.
    m_setObjects.AddToTail(pSet);
    if (pEntSet->fHasErrors()) Error(VwErr_Selection, kMsgViewSetHasErrors, strComp(pSet).c_str());
    // A set with errors hands on its attributes too. BuildJoinNavigation starts from this list as
    // well, so sets have to be validated before it runs for their virtual attributes to get joins.
    m_selAttributes.CopyContainer(pEntSet->rkGetAttributes());
}

void JnEntVw::ValidateSetAggregates()
{
    JnIterator<JnQryObj> objects(m_setObjects);
    for (JnEntSet* pSet : m_sets) {
        // One step per set keeps the object in line with pSet; it must come before anything that
        // could skip the rest of the loop body.
        objects.Walk();
        // The error is for an aggregate the set uses that is a key of the view without being among
        // its attributes.
        for (JnEntAtr* a : pSet->rkGetAttributes())
            if (a->fIsAggregate() && fIsKey(a) && !fIsAtr(a))
                Error(VwErr_Selection, kMsgViewSetNeedsAggregate, strComp(objects.Data()).c_str(),
                      strAtrText(a).c_str());
    }
}

void JnEntVw::ValidateJoinNavigation()
{
    if (!m_joins.iGetLength()) return;
    JnContainer<JnQryTrp> languages;
    // The query marks duplicate languages, but its flag goes to a local and reporting is off: a
    // problem with the language is not counted as a join error here.
    int fUnreported = 0;
    JnQueryValidTriples(&fUnreported, languages, m_pView, pk_VERB_VwLanguageSys, 0);
    JnQryObj* pLanguage = languages.PeekHead() ? languages.PeekHead()->pkGetTarget() : nullptr;
    const char* pszLanguage = pLanguage ? pLanguage->pszGetName() : nullptr;
    bool fODBC = fIsLanguage(pszLanguage, kTxtLanguageODBC) || fIsLanguage(pszLanguage, kTxtLanguageODBCWinNT);
    int fOracle = fIsLanguage(pszLanguage, kTxtLanguageOracleWinNT) || fIsLanguage(pszLanguage, kTxtLanguageOracle);
    // The from and to attributes pair up by position, and both sides of a pair are typed by the
    // same rule: the SQL type for the two ODBC languages, the AS400 type for the others.
    for (JnVwJoin* pJoin : m_joins) {
        auto to = pJoin->rkGetToAttributes().begin();
        for (JnEntAtr* pFrom : pJoin->rkGetFromAttributes()) {
            if (to == pJoin->rkGetToAttributes().end()) break;
            JnEntAtr* pTo = *to;
            // The step comes before the test for missing fields; after it, a skipped pair would
            // leave the to side one behind for the rest of the join.
            ++to;
            if (!pFrom->pkGetFinalAttr() || !pTo->pkGetFinalAttr()) continue;
            JnGenFld from(pFrom->pkGetFinalAttr(), 0, 0, 0);
            JnGenFld target(pTo->pkGetFinalAttr(), 0, 0, 0);
            int eFrom = fODBC ? from.eGetFieldSQLType(fOracle) : from.eGetFieldAS400Type(1);
            int eTo = fODBC ? target.eGetFieldSQLType(fOracle) : target.eGetFieldAS400Type(1);
            if (eFrom == eTo) continue;
            // The numbers of the two type systems have separate name tables, so the text has to be
            // looked up by the same choice that produced the type.
            auto typeText = [fODBC](int e) {
                return fODBC ? JnGetFieldSQLTypeMessageName(e)
                             : std::string(RyResText(iJnGetFieldAS400TypeStringResId(e)));
            };
            std::string strFromEnt =
                strComp(pJoin->pkGetFromEntity() ? pJoin->pkGetFromEntity()->pkGetQueryObject() : nullptr);
            std::string strToEnt =
                strComp(pJoin->pkGetToEntity() ? pJoin->pkGetToEntity()->pkGetQueryObject() : nullptr);
            std::string strFrom = pFrom->pszGetName();
            std::string strTo = pTo->pszGetName();
            Error(VwErr_Joins, kMsgViewJoinFormats, strFromEnt.c_str(), strToEnt.c_str(), strFrom.c_str(),
                  typeText(eFrom).c_str(), strTo.c_str(), typeText(eTo).c_str());
        }
    }
}

void JnEntVw::ValidateTables()
{
    JnContainer<JnEnt> entities;
    // The entities come from the view's joins as well as its own entity, so the joins must be
    // built before this check.
    iGetReferencedEntities(entities);
    for (JnEnt* pEnt : entities) ValidateTable(pEnt);
}

void JnEntVw::ValidateTable(JnEnt* pEnt)
{
    JnContainer<JnQryTrp> tables;
    pEnt->pkGetQueryObject()->iQueryTriples(tables, pk_VERB_EntTableTbl, 0, 0);
    std::string strEnt = strComp(pEnt->pkGetQueryObject());
    if (!tables.iGetLength()) {
        Error(VwErr_Tables, kMsgViewEntityWithoutTable, strEnt.c_str());
        return;
    }
    // A single table is taken whatever its language; the language decides only between several.
    JnQryObj* pTable = tables.PeekHead()->pkGetTarget();
    if (tables.iGetLength() > 1) {
        // An entity with a table per language is read through the one in the view's language.
        pTable = pkTableInLanguage(tables, pszViewLanguage(m_pView));
        if (!pTable) {
            Error(VwErr_Tables, kMsgViewEntityWithTables, strEnt.c_str());
            return;
        }
    }
    JnEntTbl* pTbl = JnEntTbl::GetJnEntTbl(nullptr, pTable, m_fReportsErrors);
    // Without a table object nothing is added and no error is set.
    if (!pTbl) return;
    // The table is added before its errors are looked at, so one with errors is in the list too.
    // Its own errors hide those of its entity: at most one of the two messages comes per table.
    m_tables.AddToTail(pTbl);
    if (pTbl->fHasErrors())
        Error(VwErr_Tables, kMsgViewTableHasErrors, strComp(pTable).c_str());
    else if (pTbl->pkGetEntity() && pTbl->pkGetEntity()->fHasErrors())
        Error(VwErr_Tables, kMsgViewTableEntityHasErrors, strComp(pTable).c_str());
}

void JnEntVw::ValidateJoinRelations()
{
    // A selection on a relation that no join of the view uses has nothing to restrict and is
    // passed over.
    for (JnVwJoinRel* pJoinRel : m_joinRelations)
        if (pJoinRel->iGetJoinCount() && pJoinRel->pkGetSelectionTriple()) ValidateJoinRelation(pJoinRel);
}

void JnEntVw::ValidateJoinRelation(JnVwJoinRel* pJoinRel)
{
    JnContainer<JnEnt> sources(1);
    // The entities the joins start from decide whether the selection can apply. It needs a single
    // one, since its attributes are read from one entity; joins without a known source are not
    // counted.
    for (JnVwJoin* pJoin : pJoinRel->rkGetJoins())
        if (JnEnt* pFrom = pJoin->pkGetFromEntity()) sources.AddToTail(pFrom);
    auto entName = [](JnEnt* p) { return strComp(p->pkGetQueryObject()); };
    std::string strSources = strQuotedList(sources, entName);
    std::string strSelection = strComp(pJoinRel->pkGetSelectionTriple());
    if (sources.iGetLength() >= 2) {
        Error(VwErr_Joins, kMsgViewJoinSelectionSources, strSelection.c_str(), strSources.c_str());
        return;
    }
    if (sources.iGetLength() != 1) return;
    JnQryObj* pSelection = pJoinRel->pkGetSelection();
    // The selection has to be defined on the very entity the join starts from, which is compared
    // by its query object.
    if (!pSelection || sources.PeekHead()->pkGetQueryObject() != pSelection->pkGetScope()) {
        Error(VwErr_Joins, kMsgViewJoinSelectionSource, strSelection.c_str(), strSources.c_str());
        return;
    }
    JnEntSet* pSet = pJoinRel->pkGetSet();
    // The set is missing when the join relation got no entity for the selection's scope.
    if (!pSet) return;
    if (pSet->fHasErrors()) {
        Error(VwErr_Joins, kMsgViewJoinSelectionErrors, strSelection.c_str());
        return;
    }
    for (JnEntAtr* a : pSet->rkGetAttributes()) {
        if (a->fIsAggregate()) {
            Error(VwErr_Joins, kMsgViewJoinSelectionAggregate, strSelection.c_str(), strAtrText(a).c_str());
            continue;
        }
        // Real attributes need no navigation of their own and pass.
        if (a->fIsReal()) continue;
        JnContainer<JnEntRel> chain;
        a->FindVirtualNavigation(chain);
        for (JnVwJoin* pJoin : pJoinRel->rkGetJoins()) {
            // A virtual attribute is allowed only if it is reached over exactly the relations of
            // the join, in the same order. For a join over R1 and R2, an attribute reached over R1
            // alone fails by its length. Comparing the lengths first also keeps r from running
            // past the end of the chain.
            bool fSame = chain.iGetLength() == pJoin->iGetRelCount();
            auto r = chain.begin();
            for (JnEntRel* p : pJoin->rkGetRelations()) {
                if (!fSame) break;
                fSame = p == *r;
                ++r;
            }
            // The loop goes on after a mismatch, so an attribute gets one message for each join it
            // does not fit.
            if (fSame) continue;
            JnContainer<JnQryTrp> triples;
            for (JnEntRel* p : pJoin->rkGetRelations()) triples.AddToTail(p->pkGetRelationTriple());
            std::string strJoin = strQuotedList(triples, [](JnQryTrp* t) { return strComp(t); });
            Error(VwErr_Joins, kMsgViewJoinSelectionVirtual, strSelection.c_str(), strAtrText(a).c_str(),
                  strJoin.c_str());
        }
    }
}

void JnEntVw::ValidateDefinition()
{
    Gather(pk_VERB_VwColumnFld, m_columns, VwErr_Definition);
    // A view without columns has no external definition to compare with its attributes.
    if (!m_columns.iGetLength()) return;
    for (JnQryTrp* t : m_columns) {
        if (t->iGetFlag() || !t->pkGetTarget()) continue;
        JnFldCmp cmp(t->pkGetTarget());
        JnContainer<JnQryObj> atoms;
        int n = cmp.iGetAtomicFields(atoms);
        // A column has to be atomic itself. Field F passes if its only atom is F, and fails if the
        // atom is another field G or there are several, such as G and H.
        if (n > 1 || (n == 1 && atoms.PeekHead() != t->pkGetTarget())) {
            JnMarkQueryTripleError(t, kMsgViewDecomposableColumn, m_fReportsErrors);
            // The mark is logged with the triple's own name and not through Error, so the group
            // has to be flagged separately.
            SetErrorGroupFlag(VwErr_Definition, 1);
        }
    }
    // Collects the columns that some attribute needs; the last loop reports the others.
    JnContainer<JnQryTrp> used(1);
    for (JnEntAtr* a : m_attributes) {
        if (a->fIsDerived() || a->fIsAggregate()) continue;
        // Columns are looked up by field alone, so an attribute with a qualifier is an error
        // whatever the columns are.
        if (a->pkGetFinalQlf()) {
            Error(VwErr_Definition, kMsgViewQualifiedWithoutColumn, strAtrText(a).c_str());
            continue;
        }
        if (!a->pkGetFinalAttr()) continue;
        JnFldCmp cmp(a->pkGetFinalAttr());
        JnContainer<JnQryObj> atoms;
        cmp.iGetAtomicFields(atoms);
        // A composite field needs a column for each of its atoms, and every atom without one gets
        // its own message.
        for (JnQryObj* pAtom : atoms) {
            if (JnQryTrp* t = pkDefinesField(pAtom))
                used.AddToTail(t);
            else
                Error(VwErr_Definition, kMsgViewUnqualifiedWithoutColumn, strComp(pAtom).c_str());
        }
    }
    for (JnQryTrp* t : m_columns)
        if (!t->iGetFlag() && !used.Has(t))
            Error(VwErr_Definition, kMsgViewColumnNotInView, strComp(t->pkGetTarget()).c_str());
}

void JnEntVw::ValidateDerivedAttributes()
{
    JnContainer<JnEntAtr> calculated;
    iGetCalculatedDerivedAttributes(calculated);
    for (JnEntAtr* a : calculated) {
        // A calculated attribute passes only if a database function is found for it; the remaining
        // ones are reported one by one.
        if (pkJnDatabaseFunction(a)) continue;
        std::string strName = a->pszGetName();
        Error(VwErr_Attributes, kMsgViewDerivedNotDatabase, strName.c_str());
    }
}
