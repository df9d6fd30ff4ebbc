// Query objects: a model object as the query engine sees it, real (a stored object of the
// open local model) or virtual (an object that exists because its scope inherits it), and
// query triples, the real or inherited triples of a query object. Their store creates and
// owns them; clients never delete them.
#pragma once

#include "repository/query/rysimplecontainer.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rytypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class JnObj;
class JnObjType;
class JnQrySto;
class JnQryTrp;
class JnTriple;
class JnVerb;
class RyCancelDialogCtrl;
class RyQryData;
class Window;

// A (type, name) pair of a running scoped-object query; the name is borrowed.
struct JnObjTypepcharPair {
    JnObjType* pType;
    const char* pszName;
};

// The name equality of the query engine: 0 for the same pointer or equal bytes, -1 for
// names of different lengths, else the case-insensitive comparison.
int iJnCompareQueryNames(const char* psz1, const char* psz2);

class JnQryObj {
public:
    JnQryObj(const JnQryObj&) = delete;
    JnQryObj& operator=(const JnQryObj&) = delete;
    virtual ~JnQryObj();

    JnObj* pobjGetReal() const { return fIsVirtual() ? nullptr : m_pBase; }
    // The stored object behind the query object, created in the local model when it is
    // virtual (the stored one of its name under its scope when there is one; with a window
    // the user may be asked first); null when it cannot be made or is refused, under a
    // library object (reported) or when its scope stays virtual.
    virtual JnObj* pobjMakeReal(Window* pParent);
    JnObj* pobjGetBaseReal() const { return m_pBase; }
    void SetRealObj(JnObj* pObj);
    int fIsVirtual() const { return fFlag(kVirtual); }
    int fIsTriple() const;
    int fIsField() const;
    int fIsAnArray() const;
    int fIsAnArrayElement() const;
    int fIsSysValue(int iResId) const;
    int fIsTypeDefFrom() const { return fFlag(kTypeDefFrom); }
    int fRequiresLibPrefix();
    int fHasRootVia(JnQryTrp* pVia) const { return m_vias.Has(pVia); }
    int fHasTriple(JnQryTrp* pTriple) const { return m_triples.Has(pTriple); }
    int fQueryProcessed(JnVerb* pVerb) const;
    JnQrySto* pkGetStore() const { return m_pStore; }
    JnObjType* pkGetType() const { return m_pType; }
    JnQryObj* pkGetScope() const { return m_pScope; }
    RyQryData* GetQryData() const { return m_pQryData; }
    int iGetFlag() const { return m_iClientFlag; }
    void SetFlag(int i) { m_iClientFlag = i; }
    // The name: of a query triple, its ends' names joined by its verb's name; of another
    // query object, its base object's name, else its own name, else empty. Copied into the
    // buffer when one is given, cut to its size.
    const char* pszGetName(char* pszBuf = nullptr, int iBufLen = kNameBufLen);
    // The scoped children already made, of a type (any when null) and a name (any when
    // null), newest first. The count.
    int iScanObjects(JnContainer<JnQryObj>& out, JnObjType* pType, const char* pszName);

    // The buffer size of a name when the caller does not give one.
    static constexpr int kNameBufLen = 256;

    // Inheritance: the roots (the objects inherited from directly, each with the triple
    // that reaches it), the object with all its ancestors, the heirs, the stored objects
    // that imply a scoped object, and circularity (reported when asked).
    int iQueryRoots(JnContainer<JnQryObj>& out);
    int HasRoot(JnQryObj* pRoot, JnQryTrp* pVia) const;
    JnQryObj* pkGetExtendedInterfaceObject();
    int iQueryInheritenceObjects(JnContainer<JnQryObj>& out);
    int iQueryHeirs(JnContainer<JnQryObj>& out, bool fRecursive, RyCancelDialogCtrl* pCancel);
    int iQueryImplyingObjects(JnContainer<JnObj>& out);
    int fIsImpliedObject();
    int fHasCircularity(int fReport);
    int fHasCircularityErrors();

    // Scope: the chain outermost first, whether the scope owns the object, whether it
    // comes from a library model.
    int iQueryScope(JnContainer<JnQryObj>& out);
    int fIsActivelyScoped(int fRealOnly);
    int fIsFromLibrary();
    // The scoped query objects of a type (all scoped types when null), by name when one
    // is given, gathered first: real, then inherited explicitly, then through the roots.
    int iQueryObjects(JnContainer<JnQryObj>& out, JnObjType* pType, const char* pszName, int fFirst);
    int fHasObjects(JnObjType* pType);

    // Names built in one shared string, copied into the buffer when one is given and cut to
    // its size.
    const char* pszGetQryName(char* pszBuf = nullptr, int iBufLen = kNameBufLen);
    const char* pszName();
    const char* pszGetCompName(char* pszBuf, int fType, int fQualifier, int fTrace, int iBufLen = kNameBufLen);
    const char* pszGetCompUniqueName(char* pszBuf, int fQualifier, int fTrace, int iBufLen = kNameBufLen);

    // Effective triples of a verb (all verbs when null), gathered first when needed; with
    // or without hidden and deleted ones. The count.
    int iQueryTriples(JnContainer<JnQryTrp>& out, JnVerb* pVerb, int fHidden, int fDeleted);
    int iScanTriples(JnContainer<JnQryTrp>& out, JnVerb* pVerb, int fHidden, int fDeleted);
    // The effective triples of a verb whose qualifier (the target of their first triple of
    // the verb's qualifier verb) is the object, with those of no qualifier when asked, in
    // their order; found through an index by verb and qualifier. The count.
    int iQueryQualifiedTriples(JnContainer<JnQryTrp>& out, JnVerb* pVerb, JnQryObj* pQualifier, int fUnqualified,
                               int fHidden, int fDeleted);
    int iQueryInheritanceTriples(JnContainer<JnQryTrp>& out, int fHidden);
    int iScanInheritanceTriples(JnContainer<JnQryTrp>& out, int fHidden);
    // The target of a single-valued verb's effective triple; null when none.
    JnQryObj* QueryProperty(JnVerb* pVerb);
    JnQryTrp* pkQueryRealTriple(JnTriple* pTriple, int iRank);
    // The real query triple of a stored triple already queried, or null.
    JnQryTrp* pkFindRealTriple(const JnTriple* pTriple) const;
    JnQryObj* pkTemplates(JnQryObj* pObj, JnQryObj* pObjSource, JnQryTrp*& rpReplacement);
    int HasProperty(JnVerb* pVerb);
    // The first visible effective triple of a verb in rank order; null when none.
    JnQryTrp* pkQueryFirstTriple(JnVerb* pVerb);
    int fHasTriples(JnVerb* pVerb);
    int fHasRealTriples(JnVerb* pVerb);

    // The chain of cached data records, newest first.
    void SetQryData(RyQryData* pData);
    int DeleteQryData(RyQryData* pData);

protected:
    friend class JnQrySto;
    friend class JnQryTrp;
    friend JnObj* pobjJnMapObjectReference(JnQryObj* pFrom, JnQryObj* pTo, JnObj* pObj);

    // Flags, from the lowest bit.
    enum : uint32_t {
        kQueryingRoots = 1u << 0,
        kQueryingAllTriples = 1u << 1,
        kVirtual = 1u << 2,
        kAllVerbsProcessed = 1u << 3,
        kAllScopedGathered = 1u << 4,
        kRealInheritanceTemplates = 1u << 5,
        kCircularityComputed = 1u << 6,
        kCircular = 1u << 7,
        kRootsKnown = 1u << 8,
        kRootsComplete = 1u << 9,
        kTypeDefFrom = 1u << 10,
        kRequiresLibPrefix = 1u << 11,
        kLibPrefixChecked = 1u << 12,
        kScopedRealGathered = 1u << 13,
        kExplicitVirtualGathered = 1u << 14,
        kImplicitVirtualGathered = 1u << 15,
    };
    int fFlag(uint32_t dw) const { return (m_dwFlags & dw) != 0; }
    void SetFlagBit(uint32_t dw, bool f) { m_dwFlags = f ? (m_dwFlags | dw) : (m_dwFlags & ~dw); }

    // The query-object part of a query triple.
    JnQryObj(JnQryObj* pSource, JnObj* pTriple);
    // A query object of a stored object, virtual when its scope does not hold that object.
    JnQryObj(JnQrySto* pStore, JnObj* pObj, JnQryObj* pScope);
    // A virtual query object known by type and name only.
    JnQryObj(JnQrySto* pStore, JnObjType* pType, const char* pszName, JnQryObj* pScope);
    void Init(JnQrySto* pStore, JnQryObj* pScope);
    void Init2();

    // Bookkeeping of the gathering steps.
    void SetProcessed(JnVerb* pVerb);
    void SetScoped(JnObjType* pType);
    int fQueryScoped(JnObjType* pType) const;
    void SetQueryingTriples(JnVerb* pVerb);
    void ResetQueryingTriples(JnVerb* pVerb);
    int fGetQueryingTriples(JnVerb* pVerb) const;
    void SetQueryingRoots() { SetFlagBit(kQueryingRoots, true); }
    void ResetQueryingRoots() { SetFlagBit(kQueryingRoots, false); }
    int fGetQueryingRoots() const { return fFlag(kQueryingRoots); }
    JnObjTypepcharPair* SetQueryingObjects(JnObjType* pType, const char* pszName);
    void ResetQueryingObjects(JnObjTypepcharPair* pPair);
    int fGetQueryingObjects(JnObjType* pType, const char* pszName) const;
    int fGetRealInheritenceTemplates() const { return fFlag(kRealInheritanceTemplates); }

    void QueryRoots();
    void QueryImplicitRoots();
    void QueryExplicitRoots();
    void AddRoot(JnQryObj* pRoot, JnQryTrp* pVia);
    void RemoveRoot(int iPos);
    void ClearRoots();
    int iQueryHeirs(JnContainer<JnQryObj>& out, JnContainer<JnQryObj>& visited, bool fRecursive,
                    RyCancelDialogCtrl* pCancel);
    void QueryScopedRealObjects(JnObjType* pType, const char* pszName);
    void QueryExplicitVirtualObjects(JnObjType* pType, const char* pszName);
    void QueryImplicitVirtualObjects(JnObjType* pType, const char* pszName);
    void DoCompName(std::string& str, int fType, int fQualifier, int fTrace, bool fUnique);
    // Makes the text the shared name and gives it, copied into the buffer when one is given.
    static const char* pszShared(const std::string& str, char* pszBuf, int iBufLen = kNameBufLen);

    void QueryRealTriples(JnVerb* pVerb);
    void SetRealInheritenceTemplates();
    JnQryTrp* pkMapInherited(JnQryTrp* pVia, JnQryTrp* pFrom);
    JnQryObj* pkMapObject(JnQryTrp* pVia, JnQryObj* pObj, JnQryObj* pObjSource, JnQryTrp*& rpReplacement);
    JnQryObj* pkMapRescopedObject(JnQryObj* pObj, JnQryObj* pScopeFrom);
    JnQryObj* pkMapTemplate(JnQryObj* pObj, JnQryObj* pObjSource, JnQryTrp*& rpReplacement);
    JnQryObj* pkMapTriple(JnQryTrp* pVia, JnQryTrp* pTarget);
    JnQryTrp* pkMapWithPrecedence(JnQryTrp* pVia, JnQryTrp* pFrom, JnQryObj* pTarget, JnQryTrp* pReplacement);
    void QueryExplicitVirtualTriples(JnVerb* pVerb);
    void QueryImplicitVirtualTriples(JnVerb* pVerb);
    void QueryInheritence(JnContainer<JnQryTrp>& inheritance, JnVerb* pVerb);
    void MapInheritence(JnQryTrp* pVia, JnVerb* pVerb);

    JnQrySto* m_pStore = nullptr;
    RyQryData* m_pQryData = nullptr;
    int32_t m_iClientFlag = 0;
    uint32_t m_dwFlags = 0;
    RySimpleContainer<JnQryObj> m_children;
    int32_t m_nChildren = 0;
    // The children by upper-case name, made when a scope has many.
    struct ChildIndex;
    std::unique_ptr<ChildIndex> m_pChildIndex;
    const std::vector<JnQryObj*>& rkChildrenNamed(const char* pszName);
    int32_t m_iDuplicates = 0;
    JnObjType* m_pType = nullptr;
    JnObj* m_pBase = nullptr;
    char* m_pszOwnName = nullptr;
    JnQryObj* m_pScope = nullptr;
    RySimpleContainer<JnVerb> m_processedVerbs;
    RySimpleContainer<JnObjType> m_gatheredTypes;
    RySimpleContainer<JnObjTypepcharPair> m_queryingObjects;
    RySimpleContainer<JnVerb> m_queryingVerbs;
    JnContainer<JnQryTrp> m_triples;
    // The real query triples among m_triples by their stored triple, so that a query of an
    // object's triples takes each one once without walking the others.
    std::unordered_map<const JnObj*, JnQryTrp*> m_realTriples;
    // The triples among m_triples by target, each target's in their order there: made when
    // first asked, made again once m_triples or a target of theirs has changed.
    struct TargetIndex;
    std::unique_ptr<TargetIndex> m_pTargetIndex;
    uint32_t m_uTriplesChanges = 0;
    void TriplesChanged() { ++m_uTriplesChanges; }
    std::vector<JnQryTrp*> TriplesTo(JnQryObj* pTarget, JnVerb* pVerb);
    // The triples among m_triples by verb, and a verb's by qualifier, each in their order
    // there: made when first asked of an object of many triples, made again once m_triples
    // has changed.
    struct VerbIndex;
    std::unique_ptr<VerbIndex> m_pVerbIndex;
    const std::vector<JnQryTrp*>* pkTriplesOf(JnVerb* pVerb);
    // Gathers the effective triples of a verb (all verbs when null) once.
    void GatherTriples(JnVerb* pVerb);
    JnContainer<JnQryObj> m_roots;
    JnContainer<JnQryTrp> m_vias;
};

class JnQryTrp : public JnQryObj {
public:
    // The stored triple behind the query triple, created with its qualifier's continuation
    // triple when it is virtual; null for a hidden triple or when its ends cannot be made real
    // or its source may not be edited.
    JnObj* pobjMakeReal(Window* pParent) override;
    JnQryObj* pkGetSource() const { return m_pSource; }
    JnQryObj* pkGetTarget() const { return m_pTarget; }
    JnQryTrp* pkVia() const { return m_pVia; }
    JnQryTrp* pkFrom() const { return m_pFrom; }
    JnQryTrp* pkReplacement() const { return m_pReplacement; }
    JnVerb* pkGetVerb() const;
    int iGetRank() const { return m_iRank; }
    void SetTarget(JnQryObj* pTarget)
    {
        m_pTarget = pTarget;
        if (m_pSource) m_pSource->TriplesChanged();
    }
    void Delete() { SetTrpFlag(kDeleted, true); }
    int fIsDeleted() const { return fTrpFlag(kDeleted); }
    int fIsDuplicated() const { return fTrpFlag(kDuplicated); }
    // Hidden by its own mark, or by a hidden source or target triple.
    int fHidden();
    // The visible triple whose roots hold this hidden one's origin; null when none.
    JnQryTrp* pIsHiddenByAVisible();
    JnQryObj* pkGetQualifier();
    // Hides the triple; a duplicate of a duplicate is deleted too.
    void Hide(int fDuplicated);
    // The vias of a virtual triple down to the real triple at its origin.
    void QueryLineage(JnContainer<JnQryTrp>& out);
    const char* pszGetTraceName(char* pszBuf = nullptr, int iBufLen = kNameBufLen);
    void Froms(JnContainer<JnQryTrp>& out);
    int fIsExplicitlyInherited();
    int fIsSubversionOf(JnQryTrp* pOther);

protected:
    friend class JnQryObj;
    friend class JnQrySto;

    enum : uint32_t {
        kHidden = 1u << 0,
        kSourceChecked = 1u << 1,
        kSourceHidden = 1u << 2,
        kTargetChecked = 1u << 3,
        kTargetHidden = 1u << 4,
        kExplicitChecked = 1u << 5,
        kExplicit = 1u << 6,
        kDeleted = 1u << 7,
        kDuplicated = 1u << 8,
    };
    int fTrpFlag(uint32_t dw) const { return (m_dwTrpFlags & dw) != 0; }
    void SetTrpFlag(uint32_t dw, bool f) { m_dwTrpFlags = f ? (m_dwTrpFlags | dw) : (m_dwTrpFlags & ~dw); }

    // A real query triple of a stored triple of the source.
    JnQryTrp(JnQryObj* pSource, JnTriple* pTriple, JnQryObj* pTarget, int iRank);
    // A virtual query triple, copying the ancestor's triple pFrom reached through pVia.
    JnQryTrp(JnQryObj* pSource, JnQryObj* pTarget, JnQryTrp* pVia, JnQryTrp* pFrom, JnQryTrp* pReplacement, int fHidden,
             int fDuplicated);
    // Resolves a from that still is the via, once.
    void ResolveFrom();

    uint32_t m_dwTrpFlags = 0;
    JnQryObj* m_pSource = nullptr;
    JnQryObj* m_pTarget = nullptr;
    JnQryTrp* m_pVia = nullptr;
    JnQryTrp* m_pFrom = nullptr;
    JnQryTrp* m_pReplacement = nullptr;
    int32_t m_iRank = 0;
};

// Whether an object scopes anything, asked of stored objects and inheritance triples only.
int fJnHasObjects(JnObj* pObj, JnObjType* pType);

// The rank order of query triples: negative when the first comes first.
int iJnSortQueryTriplesByRank(JnQryTrp* pA, JnQryTrp* pB);
// The same for SortContainer, under the two names its callers use.
int iJnSortQryTrpsByRank(void* pA, void* pB);
int iJnSortRelTrpsByRank(void* pA, void* pB);
// Reorders query triples from low to high precedence.
void JnSortTrpsLowToHighPrecedence(JnContainer<JnQryTrp>& triples);
