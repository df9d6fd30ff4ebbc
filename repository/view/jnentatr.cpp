// Attribute objects and atomic fields: an attribute's names, its model object (the field, or
// the Attribute that stands for the field seen through a qualifier), its real atoms, the
// matching of attributes within an entity, and the decomposition of a field.
#include "repository/view/jnent.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/utils/jnappstate.h"
#include "repository/view/jncompname.h"

#include "resources/ids/entity.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
// The shared result of the name operations called without a buffer.
const char* pszSharedName(const std::string& str, char* pszBuffer)
{
    // One string serves every call that passes no buffer, so the text returned by one such call
    // lasts only until the next.
    static std::string s_strName;
    return pszJnNameResult(str, pszBuffer, s_strName);
}

// The Attribute named by a stored qualifier's surrogate under a field: the first one among the
// field's scoped objects, else the stored one, else one created in the open local model;
// registered in the field's store. Null when it can be neither found nor created.
JnObj* pobjQualifiedAttribute(JnObj* pQualifier, JnQryObj* pField, JnObj* pRealField)
{
    // A signed 32-bit number in decimal takes at most 11 characters and a terminator, so 16 bytes
    // hold any surrogate.
    char szName[16];
    std::snprintf(szName, sizeof szName, "%d", static_cast<int>(pQualifier->surGetSurrogate()));
    JnContainer<JnQryObj> found;
    if (pField->iQueryObjects(found, pk_TYPE_Attribute, szName, 1) && found.PeekHead())
        if (JnObj* pObj = found.PeekHead()->pobjMakeReal(nullptr)) return pObj;
    JnObj* pObj = pk_TYPE_Attribute->FindObject(szName, pRealField, nullptr, -1, 0, 0);
    if (!pObj && Mdl()) pObj = Mdl()->NewObject(szName, pk_TYPE_Attribute, pRealField);
    if (pObj) pField->pkGetStore()->pkQueryReal(pObj);
    return pObj;
}
} // namespace

// Undoes what pobjQualifiedAttribute builds: an object named by a qualifier and scoped by field F
// becomes qualifier plus F. Any other object, or one that cannot be made real, stays as the base
// attribute itself. The relation stays null, so the group is Rel_None.
JnEntAtr::JnEntAtr(JnQryObj* pQry) : m_pBaseAttr(pQry)
{
    JnObj* pObj = pQry ? pQry->pobjMakeReal(nullptr) : nullptr;
    if (!pObj || !pObj->fHasQualifierAsName()) return;
    JnObj* pQualifier = pObj->pobjGetQualifierAsName();
    m_pBaseQlf = pQualifier ? pQry->pkGetStore()->pkQueryReal(pQualifier) : nullptr;
    m_pBaseAttr = pQry->pkGetScope();
}

const char* JnEntAtr::pszGetName(char* pszBuffer)
{
    std::string str;
    // The final qualifier and field come as a pair: once a replacement field is set, its qualifier
    // counts even when null, and the base qualifier is dropped.
    if (JnQryObj* pQ = pkGetFinalQlf()) str = strJnUniqueName(pQ) + " | ";
    str += strJnUniqueName(pkGetFinalAttr());
    return pszSharedName(str, pszBuffer);
}

const char* JnEntAtr::pszGetDiagName(char* pszBuffer)
{
    // Copied into a local string at once, because the unbuffered result lies in the shared string
    // that the return below overwrites. With both definitions the outcome reads "Q | F [V, R]".
    std::string str = pszGetName(nullptr);
    if (m_pVirtualDfn || m_pReplacementDfn) {
        str += " [";
        if (m_pVirtualDfn) str += strJnUniqueName(m_pVirtualDfn);
        if (m_pVirtualDfn && m_pReplacementDfn) str += ", ";
        if (m_pReplacementDfn) str += strJnUniqueName(m_pReplacementDfn);
        str += "]";
    }
    return pszSharedName(str, pszBuffer);
}

JnObj* JnEntAtr::pobjGetAtrObject()
{
    if (m_fAtrObjectComputed) return m_pAtrObject;
    // Set before the work, so a failure is remembered as null and not retried. The setters do not
    // clear it: a replacement set after the first call does not change the object.
    m_fAtrObjectComputed = 1;
    JnQryObj* pQ = pkGetFinalQlf();
    JnObj* pRealQ = pQ ? pQ->pobjMakeReal(nullptr) : nullptr;
    // Falling back to the bare field here would make a qualified attribute look the same as the
    // unqualified one.
    if (pQ && !pRealQ) return nullptr;
    JnQryObj* pF = pkGetFinalAttr();
    JnObj* pRealF = pF ? pF->pobjMakeReal(nullptr) : nullptr;
    if (!pRealF) return nullptr;
    m_pAtrObject = pRealQ ? pobjQualifiedAttribute(pRealQ, pF, pRealF) : pRealF;
    return m_pAtrObject;
}

// The returned count is this attribute's own, not the length of the list, which may already hold
// other attributes' atoms.
int JnEntAtr::iGetRealAtomObjects(JnContainer<JnObj>& out)
{
    if (!m_fRealAtomsComputed) {
        m_fRealAtomsComputed = 1;
        JnQryObj* pQ = pkGetFinalQlf();
        JnObj* pRealQ = pQ ? pQ->pobjMakeReal(nullptr) : nullptr;
        if (pQ && !pRealQ) return 0;
        if (JnQryObj* pF = pkGetFinalAttr()) {
            JnFldCmp components(pF);
            JnContainer<JnQryObj> atoms;
            components.iGetAtomicFields(atoms);
            for (JnQryObj* pAtom : atoms) {
                JnObj* pRealAtom = pAtom->pobjMakeReal(nullptr);
                if (!pRealAtom) continue;
                // The qualifier is applied to each atom, not to the composite field: a field made
                // of A and B under Q gives Q's Attribute under A and Q's Attribute under B. This
                // may create objects in the open local model.
                JnObj* pObj = pRealQ ? pobjQualifiedAttribute(pRealQ, pAtom, pRealAtom) : pRealAtom;
                if (pObj) m_realAtoms.AddToTail(pObj);
            }
        }
    }
    out.CopyContainer(m_realAtoms);
    return m_realAtoms.iGetLength();
}

Agg_Group JnEntAtr::eGetAggregateGroup() const
{
    if (eGetGroup() != Rel_Aggregated) return Agg_None;
    // The relation cannot be null here, since an attribute without one has group Rel_None and has
    // already returned.
    JnQryTrp* pComputes = m_pRel->pkGetRelationTriple()->pkQueryFirstTriple(pk_VERB_TrpComputesSys);
    if (!pComputes) return Agg_Sum;
    JnQryObj* pValue = pComputes->pkGetTarget();
    if (!pValue) return Agg_None;
    // The order must follow Agg_Group, because the index of the matching name is cast to the
    // group: a match at index 3 gives Agg_Minimum.
    static const int aiNames[] = {kTxtAggregateCount, kTxtAggregateSum, kTxtAggregateAverage, kTxtAggregateMinimum,
                                  kTxtAggregateMaximum};
    for (int i = 0; i < 5; ++i)
        if (iJnCompareQueryNames(pValue->pszGetName(), RyResText(aiNames[i])) == 0) return static_cast<Agg_Group>(i);
    return Agg_None;
}

JnEntAtr* JnEntAtr::pkFindRealOfVirtual() const
{
    if (m_fReal) return nullptr;
    // A container built with 1 refuses duplicates, and AddToTail then returns zero. For a chain A
    // to B to A, the second B is refused and the loop ends with null.
    JnContainer<JnEntAtr> seen(1);
    for (JnEntAtr* p = m_pVirtualBase; p && seen.AddToTail(p); p = p->m_pVirtualBase)
        if (p->m_fReal) return p;
    return nullptr;
}

void JnEntAtr::FindVirtualNavigation(JnContainer<JnEntRel>& out) const
{
    out.FlushElems();
    JnContainer<JnEntAtr> seen(1);
    // For V1 based on V2 based on a real R, the list gets the relations of V1 and V2, but not that
    // of R.
    for (JnEntAtr* p = const_cast<JnEntAtr*>(this); p && !p->m_fReal && p->m_pVirtualBase && seen.AddToTail(p);
         p = p->m_pVirtualBase)
        out.AddToTail(p->m_pRel);
}

JnEntAtr* JnEnt::pkFindMatch(JnEntAtr* pAtr)
{
    JnObj* pSought = pAtr ? pAtr->pobjGetAtrObject() : nullptr;
    if (!pSought) return nullptr;
    JnContainer<JnEntAtr> all;
    iGetAttributes(all);
    // Identity is tried on all attributes before any overlap, so an exact match late in the order
    // wins over an earlier one that merely shares an atom.
    for (JnEntAtr* p : all)
        if (!p->pkGetSharedAttr() && !p->pkGetRedirectionAttr() && p->pobjGetAtrObject() == pSought) return p;
    JnContainer<JnObj> mine;
    if (!pAtr->iGetRealAtomObjects(mine)) return nullptr;
    // An overlap is an atom both lists hold, however often either repeats it.
    for (JnEntAtr* p : all) {
        if (p->pkGetSharedAttr() || p->pkGetRedirectionAttr()) continue;
        JnContainer<JnObj> theirs;
        p->iGetRealAtomObjects(theirs);
        for (JnObj* pAtom : theirs)
            if (mine.Has(pAtom)) return p;
    }
    return nullptr;
}

int JnEnt::iGetRealPrimaryKeyObjects(JnContainer<JnObj>& out)
{
    JnContainer<JnEntAtr> keys;
    iGetKeyAttributes(keys);
    for (JnEntAtr* pAtr : keys) pAtr->iGetRealAtomObjects(out);
    // Counts the whole list, including anything the caller had put in it beforehand.
    return out.iGetLength();
}

int JnEnt::iGetRealForeignKeyObjects(JnQryTrp* pRelTriple, JnContainer<JnObj>& out)
{
    if (!fIsExpanded()) Expand();
    if (!pRelTriple) return 0;
    // Any verb other than the owning one is looked up among the references; a triple found in
    // neither group's relations gives 0.
    JnEntRel* pRel =
        pkFindRelation(pRelTriple->pkGetVerb() == pk_VERB_EntOwnedEnt ? Rel_OwnedBy : Rel_RefersTo, pRelTriple);
    if (!pRel || !pRel->rkAttributes().iGetLength()) return 0;
    for (JnEntAtr* pAtr : pRel->rkAttributes()) {
        if (!pAtr->fIsReal()) continue;
        // A shared or redirected attribute is represented by another one, so the atoms are taken
        // from that one; sharing is looked at first.
        JnEntAtr* pFrom = pAtr->pkGetSharedAttr()        ? pAtr->pkGetSharedAttr()
                          : pAtr->pkGetRedirectionAttr() ? pAtr->pkGetRedirectionAttr()
                                                         : pAtr;
        pFrom->iGetRealAtomObjects(out);
    }
    return out.iGetLength();
}

JnFldCmp::JnFldCmp(JnQryObj* pField) : m_pField(pField)
{
    JnContainer<JnQryObj> path;
    Decompose(path);
}

JnFldCmp::JnFldCmp(JnQryObj* pField, JnContainer<JnQryObj>& path) : m_pField(pField) { Decompose(path); }

// Each component deleted here deletes its own components in turn.
JnFldCmp::~JnFldCmp() { m_components.FlushData(); }

namespace {
// A name that does not start with a number counts as 0, which puts it outside the element range
// used below.
int iNameValue(JnQryObj* p) { return std::atoi(p->pszGetName()); }

int iSortByNameValue(void* a, void* b)
{
    int i = iNameValue(static_cast<JnQryObj*>(a)), j = iNameValue(static_cast<JnQryObj*>(b));
    return i < j ? -1 : i > j ? 1 : 0;
}
} // namespace

// The path holds only the fields now being decomposed, not all fields met. If A includes B and B
// includes A, the inner A returns at once without components and so counts as atomic. A field
// included by two siblings is decomposed under each.
void JnFldCmp::Decompose(JnContainer<JnQryObj>& path)
{
    if (!m_pField || path.Has(m_pField)) return;
    path.AddToTail(m_pField);
    JnContainer<JnQryTrp> occurs;
    m_pField->iQueryTriples(occurs, pk_VERB_FldOccursNbr, 0, 0);
    if (occurs.iGetLength() > 1) SortContainer(occurs, iJnSortQryTrpsByRank);
    // An occurrence triple takes precedence: with one present the included fields are not looked
    // at, even if no element is found and the field ends up atomic.
    if (JnQryTrp* pOccurs = occurs.PeekHead()) {
        if (JnQryObj* pNumber = pOccurs->pkGetTarget()) {
            int iCount = std::max(0, iNameValue(pNumber));
            JnContainer<JnQryObj> elements;
            pNumber->iQueryObjects(elements, pk_TYPE_Field, nullptr, 0);
            SortContainer(elements, iSortByNameValue);
            for (JnQryObj* e : elements) {
                // With a count of 3 and elements named 10, 2, 1 and 3, the sort by value gives 1,
                // 2, 3, 10 and the last is left out. Missing elements are not made up.
                int v = iNameValue(e);
                if (v >= 1 && v <= iCount) m_components.AddToTail(new JnFldCmp(e, path));
            }
        }
    } else {
        JnContainer<JnQryTrp> includes;
        m_pField->iQueryTriples(includes, pk_VERB_FldIncludesFld, 0, 0);
        if (includes.iGetLength() > 1) SortContainer(includes, iJnSortQryTrpsByRank);
        // A field included twice directly becomes one component, at its first place by rank.
        JnContainer<JnQryObj> seen(1);
        for (JnQryTrp* t : includes)
            if (t->pkGetTarget() && seen.AddToTail(t->pkGetTarget()))
                m_components.AddToTail(new JnFldCmp(t->pkGetTarget(), path));
    }
    // Taken off again so that a sibling branch can decompose the same field. The early return
    // above must not do this, as the entry belongs to an outer call.
    path.Remove(m_pField);
}

int JnFldCmp::iGetAtomicFields(JnContainer<JnQryObj>& out)
{
    out.FlushElems();
    // Lets a field reached through several components appear once for each, whatever setting the
    // caller's list had.
    out.SetTestUnique(0);
    AppendAtomicFields(out);
    return out.iGetLength();
}

void JnFldCmp::AppendAtomicFields(JnContainer<JnQryObj>& out)
{
    if (!m_components.iGetLength()) {
        out.AddToTail(m_pField);
        return;
    }
    for (JnFldCmp* c : m_components) c->AppendAtomicFields(out);
}
