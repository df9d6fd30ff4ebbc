// Query objects: a model object as the query engine sees it, real (a stored object of the
// open local model) or virtual (an object that exists because its scope inherits it), and
// query triples, the real or inherited triples of a query object. Their store creates and
// owns them; clients never delete them.
#pragma once

#include "repository/query/rysimplecontainer.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rytypes.h"

#include <cstdint>

class JnObj;
class JnObjType;
class JnQrySto;
class JnQryTrp;
class JnTriple;
class JnVerb;
class RyQryData;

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

protected:
    friend class JnQrySto;
    friend class JnQryTrp;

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

    JnQrySto* m_pStore = nullptr;
    RyQryData* m_pQryData = nullptr;
    int32_t m_iClientFlag = 0;
    uint32_t m_dwFlags = 0;
    RySimpleContainer<JnQryObj> m_children;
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
    JnContainer<JnQryObj> m_roots;
    JnContainer<JnQryTrp> m_vias;
};

class JnQryTrp : public JnQryObj {
public:
    JnQryObj* pkGetSource() const { return m_pSource; }
    JnQryObj* pkGetTarget() const { return m_pTarget; }
    JnQryTrp* pkVia() const { return m_pVia; }
    JnQryTrp* pkFrom() const { return m_pFrom; }
    JnQryTrp* pkReplacement() const { return m_pReplacement; }
    JnVerb* pkGetVerb() const;
    int iGetRank() const { return m_iRank; }
    void SetTarget(JnQryObj* pTarget) { m_pTarget = pTarget; }
    void Delete() { SetTrpFlag(kDeleted, true); }
    int fIsDeleted() const { return fTrpFlag(kDeleted); }
    int fIsDuplicated() const { return fTrpFlag(kDuplicated); }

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

    uint32_t m_dwTrpFlags = 0;
    JnQryObj* m_pSource = nullptr;
    JnQryObj* m_pTarget = nullptr;
    JnQryTrp* m_pVia = nullptr;
    JnQryTrp* m_pFrom = nullptr;
    JnQryTrp* m_pReplacement = nullptr;
    int32_t m_iRank = 0;
};
