// The action diagram query hierarchy: gathering a field's properties and parentage, comparing
// two fields by type, shape and hierarchy; and the lists of an object's effective properties.
#include "repository/query/jnadqryhier.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"

#include "platform/ryutil/ryassert.h"

#include <algorithm>
#include <vector>

namespace {
// Decides how well two fields agree in type, shape and inheritance, and sorts an object's
// effective triples into lists by verb. A hierarchy owns up to two elements: InitElem1 has to run
// first, and InitElem2 then builds the second and runs Compare, which fills the match flags. An
// element reads the field's type, size, included fields and parentage in its constructor. Included
// and referenced fields are compared by further hierarchy objects, so a comparison can go several
// levels deep.
const char kSource[] = "Src\\Query\\Qry_hier";

// A null object matches no name, so callers that give an absent value a meaning test for null
// separately.
bool fNamed(JnQryObj* p, const char* pszName) { return p && iJnCompareQueryNames(p->pszGetName(), pszName) == 0; }

JnQryObj* pkTargetOf(JnQryObj* pQry, JnVerb* pVerb)
{
    JnQryTrp* t = pQry ? pQry->pkQueryFirstTriple(pVerb) : nullptr;
    return t ? t->pkGetTarget() : nullptr;
}

// Two property values alike: the same object, or both present with one name.
bool fSameValue(JnQryObj* a, JnQryObj* b)
{
    // Two nulls count as alike: two fields without a length agree, while a missing length and a
    // length of 10 do not.
    return a == b || (a && b && iJnCompareQueryNames(a->pszGetName(), b->pszGetName()) == 0);
}

JnObj* pobjStandIn(JnObj* pObj)
{
    return pObj && pObj->pkGetObjType() == pk_TYPE_Attribute && pObj->pobjGetScope() ? pObj->pobjGetScope() : pObj;
}

const char* pszLimitName(InheritanceLimit e)
{
    // A value outside the three limits gives null, and fStops then stops for "All" alone.
    switch (e) {
    case InhLimit_Assignments: return "Assignments";
    case InhLimit_Mapping: return "Mapping";
    case InhLimit_Replacement: return "Replacement";
    default: return nullptr;
    }
}

// An object's reference (component, interface or field) and the indirection count of its triple.
struct Reference {
    JnQryObj* pTarget = nullptr;
    JnQryObj* pIndirection = nullptr;
};

Reference ReferenceOf(JnQryObj* pField)
{
    // The order decides: a component reference is taken before an interface, and an interface
    // before a field. The indirection count hangs on the reference triple, not on the field.
    for (JnVerb* pVerb : {pk_VERB_FldReferenceCom, pk_VERB_FldReferenceInt, pk_VERB_FldReferenceFld})
        if (JnQryTrp* t = pField->pkQueryFirstTriple(pVerb))
            return {t->pkGetTarget(), pkTargetOf(t, pk_VERB_TrpIndirectionCntNbr)};
    return {};
}
} // namespace

JnADQueryHierarchyElement::JnADQueryHierarchyElement(InheritanceLimit eLimit, JnQrySto* pStore, JnObj* pObj,
                                                     int fIndexed)
    : m_pObj(pObj), m_pStore(pStore), m_eLimit(eLimit), m_fIndexed(fIndexed)
{
    RY_ASSERT_AT(pStore, 51, return);
    JnObj* pField = pObj;
    if (pObj && pObj->pkGetObjType() == pk_TYPE_Attribute && pObj->pobjGetScope() &&
        pObj->pobjGetScope()->pkGetObjType() == pk_TYPE_Field)
        pField = pObj->pobjGetScope();
    m_pQry = pStore->pkQueryReal(pField);
    if (!m_pQry) {
        // An object the store cannot resolve counts as limited and keeps an empty parentage;
        // fElementsOK then keeps Compare from running on it.
        m_fHasLimits = 1;
        return;
    }
    // A value stays null when the field has no triple of the verb. Compare relies on that, for
    // example when it reads a missing type as Character.
    m_pArray = pkTargetOf(m_pQry, pk_VERB_FldOccursNbr);
    m_pType = pkTargetOf(m_pQry, pk_VERB_FldTypeSys);
    m_pLength = pkTargetOf(m_pQry, pk_VERB_FldLengthNbr);
    m_pDecimals = pkTargetOf(m_pQry, pk_VERB_FldDecimalNbr);
    // Rank order matters because fCompareIncluded pairs the fields of both sides by position.
    JnContainer<JnQryTrp> included;
    if (m_pQry->iQueryTriples(included, pk_VERB_FldIncludesFld, 0, 0) > 1)
        SortContainer(included, iJnSortQryTrpsByRank);
    for (JnQryTrp* t : included)
        if (t->pkGetTarget()) m_included.AddToTail(t->pkGetTarget());
    QueryParentage();
}

bool JnADQueryHierarchyElement::fStops(JnQryObj* pLimitValue) const
{
    // With InhLimit_Mapping, the values "All" and "Mapping" stop inheritance, while "Replacement"
    // lets it go on.
    const char* pszLimit = pszLimitName(m_eLimit);
    return fNamed(pLimitValue, "All") || (pszLimit && fNamed(pLimitValue, pszLimit));
}

// Builds a temporary element for the ancestor, whose constructor runs QueryParentage in turn; this
// is the recursion that climbs the inheritance. Making a virtual ancestor real can create an
// object in the local model.
void JnADQueryHierarchyElement::AddAncestor(JnQryObj* pAncestor)
{
    JnObj* pReal = pAncestor ? pAncestor->pobjMakeReal(nullptr) : nullptr;
    if (!pReal) return;
    JnADQueryHierarchyElement ancestor(m_eLimit, m_pStore, pReal, 0);
    m_parentage.CopyContainer(ancestor.m_parentage);
    m_fHasLimits |= ancestor.m_fHasLimits;
}

// Collects the end points of inheritance, not the steps between. If A inherits from B and B from C
// without limits, the parentage of A is C alone; if B carries the limit "All", it is B and A
// counts as limited.
void JnADQueryHierarchyElement::QueryParentage()
{
    if (fStops(pkTargetOf(m_pQry, pk_VERB_FldLimitsSys))) {
        m_parentage.AddToTail(m_pQry);
        m_fHasLimits = 1;
        return;
    }
    JnContainer<JnQryObj> ancestors;
    // A circle of inheritance has no parentage beyond the object itself.
    // The ancestors hold the object itself first.
    if (m_pQry->iQueryInheritenceObjects(ancestors) > 1 && !m_pQry->fHasCircularity(0)) {
        JnContainer<JnQryTrp> inheritance;
        m_pQry->iQueryInheritanceTriples(inheritance, 0);
        SortContainer(inheritance, iJnSortQryTrpsByRank);
        JnIterator<JnQryTrp> it(inheritance);
        while (it.WalkBack()) {
            JnQryTrp* t = it.Data();
            if (t->fIsVirtual()) continue;
            // A limit on a triple cuts this one line of inheritance; the remaining triples and the
            // roots are still followed.
            if (fStops(pkTargetOf(t, pk_VERB_TrpLimitsSys))) {
                m_fHasLimits = 1;
                continue;
            }
            AddAncestor(t->pkGetTarget());
        }
        // The roots add the ancestors that the object has through its scope rather than through
        // its own triples.
        JnContainer<JnQryObj> roots;
        m_pQry->iQueryRoots(roots);
        JnIterator<JnQryObj> root(roots);
        while (root.WalkBack())
            if (!root.Data()->fIsTriple()) AddAncestor(root.Data());
    }
    // With no ancestor, or with the lines of inheritance cut by limits, the field is its own end
    // point, so a resolved element has a parentage to compare.
    if (!m_parentage.iGetLength()) m_parentage.AddToTail(m_pQry);
}

JnADQueryHierarchy::JnADQueryHierarchy(InheritanceLimit eLimit, JnQrySto* pStore) : m_pStore(pStore), m_eLimit(eLimit)
{
    RY_ASSERT_AT(pStore, 199);
}

JnADQueryHierarchy::JnADQueryHierarchy(InheritanceLimit eLimit, JnQrySto* pStore, JnObj* pObj, int fIndexed)
    : m_pStore(pStore), m_eLimit(eLimit)
{
    RY_ASSERT_AT(pStore, 581, return);
    InitElem1(pObj, fIndexed);
}

JnADQueryHierarchy::JnADQueryHierarchy(InheritanceLimit eLimit, JnQrySto* pStore, JnObj* pObj1, JnObj* pObj2,
                                       int fIndexed1, int fIndexed2)
    : m_pStore(pStore), m_eLimit(eLimit)
{
    RY_ASSERT_AT(pStore, 592, return);
    InitElem1(pObj1, fIndexed1);
    InitElem2(pObj2, fIndexed2);
}

JnADQueryHierarchy::~JnADQueryHierarchy()
{
    delete m_pElem1;
    delete m_pElem2;
}

// Compare returns early and leaves flags untouched when fields disagree, so the flags must be zero
// before it runs.
void JnADQueryHierarchy::ResetMatchFlags() { m_fSame = m_fLimited = m_fHierarchy = m_fShape = m_fType = 0; }

int JnADQueryHierarchy::fElementsOK() const
{
    return m_pElem1 && m_pElem2 && m_pElem1->pkGetQueryObject() && m_pElem2->pkGetQueryObject();
}

void JnADQueryHierarchy::InitElem1(JnObj* pObj, int fIndexed)
{
    pObj = pobjStandIn(pObj);
    if (!m_pStore || (m_pElem1 && m_pElem1->pobjGetObject() == pObj)) return;
    delete m_pElem1;
    m_pElem1 = new JnADQueryHierarchyElement(m_eLimit, m_pStore, pObj, fIndexed);
    // The second element and the flags belong to the old pair and would otherwise be read as a
    // result for the new first element.
    delete m_pElem2;
    m_pElem2 = nullptr;
    ResetMatchFlags();
}

void JnADQueryHierarchy::InitElem2(JnObj* pObj, int fIndexed)
{
    pObj = pobjStandIn(pObj);
    // Without a first element nothing is built. The same second object again keeps the flags
    // already found.
    if (!m_pElem1 || (m_pElem2 && m_pElem2->pobjGetObject() == pObj)) return;
    delete m_pElem2;
    m_pElem2 = new JnADQueryHierarchyElement(m_eLimit, m_pStore, pObj, fIndexed);
    ResetMatchFlags();
    if (fElementsOK()) Compare();
}

// Returns true when the included fields have settled the flags, and false when neither side
// includes any, so that Compare goes on with the fields' own types.
bool JnADQueryHierarchy::fCompareIncluded()
{
    JnADQueryHierarchyElement& e1 = *m_pElem1;
    JnADQueryHierarchyElement& e2 = *m_pElem2;
    if (e1.fIncludes() && e2.fIncludes()) {
        // Type and shape start at 1 and a single failing pair turns them to 0. The hierarchy flag
        // starts from the parentage result of Compare, so the outer fields and the pairs must
        // agree.
        m_fType = m_fShape = 1;
        std::vector<JnQryObj*> a(e1.rkGetIncluded().begin(), e1.rkGetIncluded().end());
        std::vector<JnQryObj*> b(e2.rkGetIncluded().begin(), e2.rkGetIncluded().end());
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
            JnADQueryHierarchy pair(m_eLimit, m_pStore, a[i]->pobjMakeReal(nullptr), 0);
            pair.InitElem2(b[i]->pobjMakeReal(nullptr), 0);
            m_fType = m_fType && pair.fTypeMatch();
            m_fShape = m_fShape && pair.fShapeMatch();
            m_fLimited |= pair.m_fLimited;
            m_fHierarchy = m_fHierarchy && pair.fHierMatch();
        }
        return true;
    }
    if (!e1.fIncludes() && !e2.fIncludes()) return false;
    // Compare has let through just the case of one included field against none, so the head of the
    // list stands for the whole structure.
    JnADQueryHierarchy one(m_eLimit, m_pStore);
    if (e1.fIncludes()) {
        one.InitElem1(e1.rkGetIncluded().PeekHead()->pobjMakeReal(nullptr), 0);
        one.InitElem2(e2.pkGetQueryObject()->pobjMakeReal(nullptr), e2.fIsIndexed());
    } else {
        one.InitElem1(e1.pkGetQueryObject()->pobjMakeReal(nullptr), e1.fIsIndexed());
        one.InitElem2(e2.rkGetIncluded().PeekHead()->pobjMakeReal(nullptr), 0);
    }
    m_fType = one.fTypeMatch();
    m_fShape = one.fShapeMatch();
    m_fLimited = one.m_fLimited;
    m_fHierarchy = one.fHierMatch();
    return true;
}

void JnADQueryHierarchy::Compare()
{
    JnADQueryHierarchyElement& e1 = *m_pElem1;
    JnADQueryHierarchyElement& e2 = *m_pElem2;
    // For a replacement, an array cannot give way to a single value; for the other limits this
    // pair goes on.
    if (m_eLimit == InhLimit_Replacement && e1.fIsArray() && !e2.fIsArray()) return;
    // A second field that is an array needs a first one with the same count: 10 against 12 ends
    // here with no flag set.
    if (e2.fIsArray() && (!e1.fIsArray() || !fSameValue(e1.pkGetArray(), e2.pkGetArray()))) return;
    int n1 = e1.fIncludes(), n2 = e2.fIncludes();
    // Counts of 3 and 0, or 2 and 3, end here; 1 and 0 go on, since a structure of one field can
    // be compared with a plain field.
    if ((n1 > 1 && !n2) || (n2 > 1 && !n1) || (n1 && n2 && n1 != n2)) return;
    // This comes after the array tests, so one field used indexed on the first side and as a whole
    // array on the second is not reported as the same.
    if (e1.pkGetQueryObject() == e2.pkGetQueryObject()) {
        m_fSame = 1;
        return;
    }
    m_fLimited = e1.fHasLimits() || e2.fHasLimits();
    JnContainer<JnQryObj>& p1 = e1.rkGetParentage();
    JnContainer<JnQryObj>& p2 = e2.rkGetParentage();
    if (p1.iGetLength() && p1.iGetLength() == p2.iGetLength()) {
        // The list keeps its members unique, so its length tells whether two equally long
        // parentages are the same set. A, B with B, A gives 2 and matches; A, B with A, C gives 3
        // and does not.
        JnContainer<JnQryObj> both(1);
        both.CopyContainer(p1);
        both.CopyContainer(p2);
        m_fHierarchy = both.iGetLength() == p2.iGetLength();
    }
    if (fCompareIncluded()) return;
    JnQryObj* t1 = e1.pkGetFieldType();
    JnQryObj* t2 = e2.pkGetFieldType();
    // A missing type reads as Character.
    bool fAgree = t1 == t2 || (!t1 && fNamed(t2, "Character")) || (!t2 && fNamed(t1, "Character"));
    if (!fAgree) return;
    // Set before the shape is looked at, so fields that differ just in length still match by type.
    m_fType = 1;
    JnQryObj* pType = t1 ? t1 : t2;
    if (fNamed(pType, "Object")) return CompareObjects();
    if (fNamed(pType, "Variant")) {
        JnQryObj* c1 = pkTargetOf(e1.pkGetQueryObject(), pk_VERB_FldComTypeSys);
        JnQryObj* c2 = pkTargetOf(e2.pkGetQueryObject(), pk_VERB_FldComTypeSys);
        // A missing component type reads as Boolean.
        m_fShape = c1 == c2 || (!c1 && fNamed(c2, "Boolean")) || (!c2 && fNamed(c1, "Boolean"));
        return;
    }
    if (!fSameValue(e1.pkGetFieldLength(), e2.pkGetFieldLength())) return;
    JnQryObj* d1 = e1.pkGetFieldDecimals();
    JnQryObj* d2 = e2.pkGetFieldDecimals();
    // Decimals count when both types are Numeric or both are missing; there, no decimals and "0"
    // are the same.
    bool fNumeric = (!t1 || fNamed(t1, "Numeric")) && (!t2 || fNamed(t2, "Numeric"));
    bool fZeroAndNone = (!d1 && fNamed(d2, "0")) || (!d2 && fNamed(d1, "0"));
    if (fNumeric && !fSameValue(d1, d2) && !fZeroAndNone) return;
    m_fShape = 1;
}

void JnADQueryHierarchy::CompareObjects()
{
    Reference r1 = ReferenceOf(m_pElem1->pkGetQueryObject());
    Reference r2 = ReferenceOf(m_pElem2->pkGetQueryObject());
    if (!r1.pTarget || !r2.pTarget) return;
    // A count of 1 on either side agrees with whatever the other has: 1 and 2 agree, 2 and 3 do
    // not.
    bool fIndirections =
        r1.pIndirection == r2.pIndirection || fNamed(r1.pIndirection, "1") || fNamed(r2.pIndirection, "1");
    JnObjType* k1 = r1.pTarget->pkGetType();
    JnObjType* k2 = r2.pTarget->pkGetType();
    if (r1.pTarget == r2.pTarget) {
        m_fShape = fIndirections;
    } else if (k1 == pk_TYPE_Interface && k2 == pk_TYPE_Interface) {
        m_fShape = r1.pTarget->pkGetScope() == r2.pTarget->pkGetScope() && fIndirections;
    } else if (k1 == pk_TYPE_Field && k2 == pk_TYPE_Field) {
        // The type match set by Compare says just that both are objects; the comparison of the
        // referenced fields replaces it.
        JnADQueryHierarchy fields(m_eLimit, m_pStore, r1.pTarget->pobjMakeReal(nullptr),
                                  r2.pTarget->pobjMakeReal(nullptr), 0, 0);
        m_fType = fields.fTypeMatch();
        m_fShape = fields.fCanMatch() ? fIndirections : fields.fShapeMatch() && m_fType && fIndirections;
    } else if (k1 == pk_TYPE_Field) {
        JnADQueryHierarchy fields(m_eLimit, m_pStore, r1.pTarget->pobjMakeReal(nullptr),
                                  r2.pTarget->pobjMakeReal(nullptr), 0, 0);
        m_fShape = fields.fCanMatch() || (fields.fShapeMatch() && fields.fTypeMatch());
        m_fType = 0;
    } else if (k2 == pk_TYPE_Field) {
        m_fType = 0;
    } else {
        JnQryObj* pCom = k1 == pk_TYPE_Component ? r1.pTarget : r2.pTarget;
        JnQryObj* pInt = k1 == pk_TYPE_Component ? r2.pTarget : r1.pTarget;
        JnContainer<JnQryTrp> implements;
        pCom->iQueryTriples(implements, pk_VERB_ComImplementsInt, 0, 0);
        bool fImplements = false;
        for (JnQryTrp* t : implements) fImplements = fImplements || t->pkGetTarget() == pInt;
        // Implementing the interface is not enough; component and interface must also have the
        // same scope.
        if (fImplements && pCom->pkGetScope() == pInt->pkGetScope()) m_fShape = fIndirections;
    }
}

int JnADQueryHierarchy::fCanMatch() const
{
    if (m_fSame || (m_fType && m_fHierarchy)) return 1;
    // The types are read from the elements, not the flags, so a Variant answers 1 even where
    // Compare returned early over differing arrays.
    JnQryObj* t1 = m_pElem1 ? m_pElem1->pkGetFieldType() : nullptr;
    JnQryObj* t2 = m_pElem2 ? m_pElem2->pkGetFieldType() : nullptr;
    if (fNamed(t1, "Variant") || fNamed(t2, "Variant")) return 1;
    if (fNamed(t1, "Object") && fNamed(t2, "Object")) return fShapeMatch();
    return 0;
}

void JNGetQryProps(JnQrySto* pStore, JnObj* pObj, JnContainer<JnQryTrp>& triples)
{
    constexpr const char* kSource = "Src\\Query\\Qryprop";
    if (!pObj) return;
    RY_ASSERT_AT(pStore, 32, return);
    JnQryObj* pQry = pStore->pkQueryReal(pObj);
    // Asking with 1 logs the circle, and the caller's list is left as it was.
    if (!pQry || pQry->fHasCircularity(1)) return;
    JnContainer<JnQryTrp> all;
    pQry->iQueryTriples(all, nullptr, 0, 0);
    for (JnQryTrp* t : all)
        if (t->pkGetTarget()) triples.AddToTail(t);
}

void JnExtractQryProps(JnContainer<JnQryTrp>& source, JnContainer<JnQryTrp>& target, JnVerb* pVerb)
{
    // The target list is not emptied, so results of several verbs can be gathered in one list.
    for (JnQryTrp* t : source)
        if (t->pkGetVerb() == pVerb) target.AddToTail(t);
}

void JnExtractQryProps(JnContainer<JnQryTrp>& source, JnContainer<JnQryObj>& target, JnVerb* pVerb)
{
    for (JnQryTrp* t : source)
        if (t->pkGetVerb() == pVerb) target.AddToTail(t->pkGetTarget());
}
