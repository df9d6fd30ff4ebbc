// The action diagram query hierarchy: whether a value of one field may be moved into another,
// by the fields' types, their shapes and the ancestors both were derived from; and the lists
// of an object's effective properties that panels read.
#pragma once

#include "platform/ryutil/jncontainer.h"

#include <cstdint>

class JnObj;
class JnQryObj;
class JnQrySto;
class JnQryTrp;
class JnVerb;

// What a match is for; the limit verbs' values stop inheritance for one of them, or "All".
enum InheritanceLimit : int32_t {
    InhLimit_Assignments = 0,
    InhLimit_Mapping = 1,
    InhLimit_Replacement = 2,
};

// One side of a match: a field's type, length, decimals, occurrences, included fields and the
// ancestors where inheritance stops for the limit.
class JnADQueryHierarchyElement {
public:
    // An attribute scoped by a field stands for the field; an indexed field is not taken as
    // a whole array.
    JnADQueryHierarchyElement(InheritanceLimit eLimit, JnQrySto* pStore, JnObj* pObj, int fIndexed);
    JnADQueryHierarchyElement(const JnADQueryHierarchyElement&) = delete;
    JnADQueryHierarchyElement& operator=(const JnADQueryHierarchyElement&) = delete;

    JnObj* pobjGetObject() const { return m_pObj; }
    JnQryObj* pkGetQueryObject() const { return m_pQry; }
    int fIsIndexed() const { return m_fIndexed; }
    JnContainer<JnQryObj>& rkGetParentage() { return m_parentage; }
    int fHasLimits() const { return m_fHasLimits; }
    JnQryObj* pkGetFieldType() const { return m_pType; }
    JnQryObj* pkGetFieldLength() const { return m_pLength; }
    JnQryObj* pkGetFieldDecimals() const { return m_pDecimals; }
    JnQryObj* pkGetArray() const { return m_pArray; }
    JnContainer<JnQryObj>& rkGetIncluded() { return m_included; }
    int fIncludes() const { return m_included.iGetLength(); }
    int fIsArray() const { return m_pArray && !m_fIndexed; }

private:
    // Whether a limit value stops inheritance for this element's limit.
    bool fStops(JnQryObj* pLimitValue) const;
    // Adds the parentage and the limits of an ancestor, made real.
    void AddAncestor(JnQryObj* pAncestor);
    void QueryParentage();

    JnObj* m_pObj;
    JnQryObj* m_pQry = nullptr;
    JnQrySto* m_pStore;
    InheritanceLimit m_eLimit;
    int32_t m_fIndexed;
    JnContainer<JnQryObj> m_parentage{1};
    int32_t m_fHasLimits = 0;
    JnQryObj* m_pType = nullptr;
    JnQryObj* m_pLength = nullptr;
    JnQryObj* m_pDecimals = nullptr;
    JnQryObj* m_pArray = nullptr;
    JnContainer<JnQryObj> m_included{1};
};

class JnADQueryHierarchy {
public:
    JnADQueryHierarchy(InheritanceLimit eLimit, JnQrySto* pStore);
    JnADQueryHierarchy(InheritanceLimit eLimit, JnQrySto* pStore, JnObj* pObj, int fIndexed);
    JnADQueryHierarchy(InheritanceLimit eLimit, JnQrySto* pStore, JnObj* pObj1, JnObj* pObj2, int fIndexed1,
                       int fIndexed2);
    JnADQueryHierarchy(const JnADQueryHierarchy&) = delete;
    JnADQueryHierarchy& operator=(const JnADQueryHierarchy&) = delete;
    ~JnADQueryHierarchy();

    // An attribute stands for its scope. A new first element drops the second.
    void InitElem1(JnObj* pObj, int fIndexed);
    // Builds the second element and compares the two.
    void InitElem2(JnObj* pObj, int fIndexed);

    JnADQueryHierarchyElement* GetElem1() const { return m_pElem1; }
    JnADQueryHierarchyElement* GetElem2() const { return m_pElem2; }
    JnQrySto* GetQueryStore() const { return m_pStore; }
    // The two elements stand for the same field.
    int fIsSame() const { return m_fSame; }
    int fTypeMatch() const { return m_fSame || m_fType; }
    int fShapeMatch() const { return m_fSame || m_fShape; }
    int fHierMatch() const { return m_fSame || m_fHierarchy; }
    int fIsLimited() const { return m_fLimited; }
    // The same field, or a type and a hierarchy match; else a variant on either side, or two
    // object references of a matching shape.
    int fCanMatch() const;
    int fElementsOK() const;
    void ResetMatchFlags();

private:
    void Compare();
    // The comparison of two object references.
    void CompareObjects();
    bool fCompareIncluded();

    JnADQueryHierarchyElement* m_pElem1 = nullptr;
    JnADQueryHierarchyElement* m_pElem2 = nullptr;
    int32_t m_fSame = 0;
    int32_t m_fLimited = 0;
    int32_t m_fHierarchy = 0;
    int32_t m_fShape = 0;
    int32_t m_fType = 0;
    JnQrySto* m_pStore;
    InheritanceLimit m_eLimit;
};

// Every visible effective triple of the object that has a target, appended to the list; none
// when its inheritance is circular (reported).
void JNGetQryProps(JnQrySto* pStore, JnObj* pObj, JnContainer<JnQryTrp>& triples);
// The source list's triples of the verb, or their targets, appended to the target list.
void JnExtractQryProps(JnContainer<JnQryTrp>& source, JnContainer<JnQryTrp>& target, JnVerb* pVerb);
void JnExtractQryProps(JnContainer<JnQryTrp>& source, JnContainer<JnQryObj>& target, JnVerb* pVerb);
