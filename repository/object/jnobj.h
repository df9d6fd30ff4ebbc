// The model object: the 74-byte record with what only a live object has (its type, its
// scope and the objects it scopes, its triples, the triples that point at it, its large
// properties, its place in the process-wide map of names), its names and scoping, its
// state predicates and how it records modification.
#pragma once

#include "repository/object/jnobjrecord.h"

#include "platform/ryutil/jnhashtable.h"
#include "platform/ryutil/jnlinkedlist.h"
#include "platform/ryutil/rypool.h"
#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rytypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class JnObjType;
class JnTriple;
class JnTripleScope;
class JnObjectChain;
class JnTripleChain;
class JnVerb;
class JnVerbAlias;
class JnLargeProperty;
class JnUser;
class JnFileDesc;
class JnDeleteBucket;
class Window;
class TextControl;
class RyCancelDialogCtrl;
class JnSubModelElement;
class JnVerbGroup;
template <class T> class JnContainer;
enum PropType : int16_t;

class Bitmap;
// A picture cached by the browsers; the object only keeps it.
using HBITMAP = Bitmap*;

// Flags of the display name (pszName).
enum : DWORD {
    JN_NAME_LIB_MODEL = 1,  // the owning model's name and "/" for a library object
    JN_NAME_MODEL = 2,      // the owning model's name and "/" always
    JN_NAME_TYPE_ID = 4,    // the type's three-letter ID name and ": "
    JN_NAME_TYPE = 8,       // the type's name and ": "
    JN_NAME_NO_SCOPE = 16,  // the scope left out
    JN_NAME_EACH_TYPE = 32, // the ID name and ": " before every part of a scoped name
};

class JnObj : public JnObjRecord {
public:
    static constexpr int kNameMapBuckets = 31991;
    // The buffer size of a display name when the caller does not give one.
    static constexpr int kNameBufLen = 256;

    // An object read from a model file.
    explicit JnObj(JnObjRecord& record);
    // An object with a known surrogate.
    JnObj(RyString& strName, JnObjType& type, JnObj* pScope, LONG sur);
    // A new object of the local model: the next temporary surrogate, new and modified;
    // unstored when it is not valid (a clashing or malformed name).
    JnObj(const char* pszName, JnObjType* pType, JnObj* pScope);
    // Objects own their chain nodes and large properties: a copy sharing them would free
    // them twice.
    JnObj(const JnObj&) = delete;
    JnObj& operator=(const JnObj&) = delete;

    // The virtual operations, in the order of their slots.
    virtual ~JnObj();
    virtual void SetUpdate(LONG lUpdate);
    virtual void EditDiagram();
    virtual int iCanEditDiagram();
    virtual void FlushUnusedDataInstance();
    virtual void SetModified();
    virtual void SetSysModified();
    virtual int fCanEdit(int fReport, int fCheckLocks);
    virtual int fCheckCanEdit();
    virtual JnLargeProperty* pkGetPanelLargeProperty(PropType eType);
    virtual void fSetObjExtracted(int f);
    virtual int fUpgrade();
    virtual int fNeedsUpgrade();
    virtual JnObj* GetRootSourceObj();
    virtual int GetDependencies(JnContainer<JnObj>* pResult, DWORD dwKinds, DWORD dwFlags, RyCancelDialogCtrl* pCancel);
    virtual char* GetDependencyDescription(DWORD dwKinds);
    virtual DWORD GetNextLevelDependencyFlag(DWORD dwKinds);

    int bHasDependencies(DWORD dwKinds);

    // Pools: objects come from their class's pool, not the general heap.
    RY_POOLED_CLASS;

    // Fields.
    // An object's count of triples still in the file and the place of the first; a triple
    // has neither, its triples being read with its source's.
    LONG& rlOnDisk() { return m_own.lOnDisk; }
    LONG& rlAddr() { return m_own.lAddr; }
    LONG lGetHashKey() const { return m_lHashKey; }
    HBITMAP GetDisplayBmp() const { return m_pExtra ? m_pExtra->hDisplayBmp : nullptr; }
    void SetDisplayBmp(HBITMAP h)
    {
        if (h || m_pExtra) Extra().hDisplayBmp = h;
    }
    HBITMAP GetVirtualDisplayBmp() const { return m_pExtra ? m_pExtra->hVirtualBmp : nullptr; }
    void SetVirtualDisplayBmp(HBITMAP h)
    {
        if (h || m_pExtra) Extra().hVirtualBmp = h;
    }
    // A triple has no scope and scopes nothing.
    JnObj* pobjGetScope() const { return fIsTriple() ? nullptr : m_own.pScope; }
    JnLargeProperty*& pkGetLargePropertyChain() { return m_pLargeProps; }
    // The marks of a sub-model scan: each verb group the object was visited with, and
    // whether that visit took large properties and traversed relations; newest first.
    struct JnVisitMark {
        JnVerbGroup* pGroup;
        int fInclude;
        int fTraverse;
        JnVisitMark* pNext;
    };
    // Whether the element's visit adds nothing to the object's mark of its verb group;
    // otherwise the mark is made or widened.
    int fIsVisitedWith(JnSubModelElement& element);
    void SetVisitedWith();
    int fIsVisitedWith() const { return m_pExtra && m_pExtra->pVisitedWith; }
    // Frees the marks of the object, its triples and their continuation triples.
    void ClearVisitedWith();
    JnObjectChain* pkGetScopedChain() const { return fIsTriple() ? nullptr : m_own.pScopedChain; }
    // A triple's type is the one of its record's type id, which it does not keep.
    JnObjType* pkGetObjType() const { return fIsTriple() ? pkTripleType() : m_own.pType; }
    LONG GetGrpMdlAddr() const { return m_pExtra ? m_pExtra->lGrpMdlAddr : -1; }
    void SetGrpMdlAddr(LONG l)
    {
        if (l != -1 || m_pExtra) Extra().lGrpMdlAddr = l;
    }
    void SetVisited() { m_fVisited = 1; }
    void ClearVisited() { m_fVisited = 0; }
    int fHasBeenVisited() const { return m_fVisited; }
    int fIsConnected() const { return m_fConnected; }
    void SetConnected(int f) { m_fConnected = f & 1; }

    // Names and scoping.
    // The display name in one shared buffer, valid until the next call; copied into the
    // buffer when one is given, cut to its size. Null when the scope chain leads back to
    // the object.
    char* pszName(char* pszBuffer, DWORD dwFlags, JnTripleScope* pScope, int iBufLen = kNameBufLen);
    char* pszGetFullName(char* pszBuffer, int iBufLen = kNameBufLen)
    {
        return pszName(pszBuffer, JN_NAME_TYPE | JN_NAME_LIB_MODEL, nullptr, iBufLen);
    }
    void DoName(RyString& str, DWORD dwFlags, JnTripleScope* pScope);
    // As pszName and DoName, but an object other than a package that has a narrative text
    // gives that text in place of its own name.
    char* pszStubName(char* pszBuffer, DWORD dwFlags, JnTripleScope* pScope, int iBufLen = kNameBufLen);
    void DoStubName(RyString& str, DWORD dwFlags, JnTripleScope* pScope);
    int fScopeName(DWORD dwFlags, JnTripleScope* pScope) const;
    JnObj* pobjGetQualifierAsName();
    int MatchSimpleName(const char* pszName, LONG lKey) const;
    int fSetName(const char* pszName);
    // Whether the object could take the name (at most 32 characters): it may be edited and
    // the name makes a valid object; the name stays as it was.
    int fCanChangeName(const char* pszName);
    void AdjustName();
    int fIsSysValue(int iResId);
    // Appends the object's short name (a triple's: source/alias/target) within the size.
    char* pszShortTripleName(char* pszBuffer, int iSize);

    // The name hash key: the name upper-cased, then key * 33 + byte, wrapping at 32 bits.
    static LONG JnHashKey(const char* pszName);
    void MakeHashKey() { m_lHashKey = JnHashKey(pszGetName()); }

    // The process-wide map of names.
    void MapAddName();
    void MapRemoveName();
    void MapChangeName();
    // Empties the container and fills it with the stored objects of that name; how many.
    static int MapLookupByName(const char* pszName, JnContainer<JnObj>& found);
    static void MapReset();
    // Sizes the name map at once for that many more objects (none: nothing is made).
    static void MapReserve(int nMore);
    // While a list is given, objects that would enter the name map are put on it instead, in
    // the same order, for MapAddListed to add them (null: added at once again).
    static void MapDeferAdds(std::vector<JnObj*>* pPending);
    static void MapAddListed(const std::vector<JnObj*>& objects);
    // Whether there is a map; then fn(JnObj*) for each object under the name key, newest
    // first.
    static bool MapHasObjects() { return s_MapName != nullptr; }
    // Counts the renames of objects: an index by name built under one count holds while it
    // stays the same.
    static uint32_t uGetRenameCount() { return s_uRenames; }
    template <class F> static void MapForEachUnderKey(LONG lKey, F fn);

    // Identity and state.
    int iGetGrpMdlId() const;
    int fIsFromLibrary() const;
    int fIsStored();
    int fIsConstant() const;
    int fCanEditNarrative() const { return fIsConstant(); }
    int fIsNewButDeleted() { return fIsNewObject() && !fIsStored(); }
    int fIsDeletedButModified() { return !fIsModified() && !fIsStored(); }
    JnObj* pObjGetRplcdBy();
    JnObj* pScopeRoot();
    int ScopeDepth() const;
    int IsArrayElement() const;
    void SetScopingObj(JnObj* pScope);
    JnUser* pkGetUser();
    JnUser* pkGetGroup();
    void Store() { SetStored(1); }
    void UnStore() { SetStored(0); }
    void SetNewOne() { SetNewObject(1); }
    int fNeedToLoad() const { return !fIsTriple() && m_own.lOnDisk != 0; }

    // Editing by the editors: whether the editors may change the object's content, whether
    // the user goes on with an object another user flagged, and its narrative.
    int fGenCanEditObj();
    int fWarnObjFlag();
    int fHasNarrative();
    void EditNarrative();

    // Permissions.
    void CpyGrpPermission(int fOwner, int fGroup, int fAll) { SetPermission(fOwner, fGroup, fAll); }
    int fSetPermission(int fOwner, int fGroup, int fAll);
    int fHasPermission(LONG& surUser);
    int fSetOwner(JnUser* pUser);

    // Whether code is generated for objects of the type: tables, views, help topics,
    // packages and functions other than those of interfaces, components and the page's
    // own page function.
    int fGenObjType();
    // Marks a stored, extracted object of the own model modified with its large
    // properties, showing it in the status text; 0 for any other.
    int fForceObjUpdate();

    // Writing.
    int fWriteObject(JnFileDesc& file);
    // The object's record, then its triples, each followed by the triples that hang off
    // it; a new object deleted before any save is left out. 0 at the first failed write.
    int fSave(JnFileDesc& file);
    // The object's triples that the file keeps, the first with the start-of-properties
    // flag; the int is not used.
    int fSaveProperties(JnFileDesc& file, int iUnused);

    // Deletion: whether the user confirms it, and the restoring of a bucket this object is
    // the root of (0 at the first object or triple that cannot be restored).
    int fQueryDelete(Window* pWindow);
    int fUnDelete(JnDeleteBucket* pBucket);
    // Whether the object can be deleted with what goes with it: its triples, the triples
    // that point at it, the objects it scopes and, with count and relatives set, the
    // objects that take their name from it. Each object is checked once (its visited mark,
    // in the local model's junk list) and every reason is reported; with count set the
    // status text counts the objects.
    int bCanDelete(int fCount, JnContainer<JnObj>& inUse, int fRelatives);
    // The stored objects of the type and name that inherit from this one through its
    // scope; how many.
    int iFindNameHeirs(JnContainer<JnObj>& heirs);
    // Whether the object is implied by the objects its scope inherits from.
    int fIsNameHeir();

    // The triple list, kept in sequence order; the operations that put a triple in take
    // only a triple that is in no list.
    JnTriple* pkGetTriples();
    JnTriple* pkGetLastTriple();
    JnTriple* pkGetLoadedTriples() const;
    int TripleCount() const { return m_triples.iCount(); }
    int iGetLocalPropCount();
    JnTriple* pFindTriple(LONG sur);
    int iGetLocalRefCount();
    JnTriple* AddTripleToHead(JnTriple* pTriple);
    JnTriple* AddTripleToTail(JnTriple* pTriple);
    JnTriple* InsertTripleBefore(JnTriple* pAt, JnTriple* pTriple);
    JnTriple* InsertTripleAfter(JnTriple* pAt, JnTriple* pTriple);
    // Before the first triple for which the comparison of the new one with it is positive.
    JnTriple* InsertTripleOrdered(JnTriple* pTriple, int (*pfnCompare)(JnTriple*, JnTriple*));
    void AppendTriples(JnObj& other);
    void RemoveTriple(JnTriple* pTriple);
    // Takes a triple out without loading the others first.
    void UnlinkTriple(JnTriple* pTriple);
    void CutOffTriples()
    {
        m_triples.Forget();
        m_fTriplesUnordered = 0;
    }
    void FlushTriples();
    void ClearTrplsVis();

    // Sequence and placement.
    JnTriple* pkAddTriple(JnTriple* pTriple, JnTriple* pAfter, int iPosition);
    JnTriple* pInsertTriple(JnTriple* pTriple);
    JnTriple* pInsertTriple(JnObjRecord& record);

    // The chains of triples that point at the object and of the objects it scopes.
    void AddToTargetChain(JnTriple* pTriple);
    void RmvFromTargetChain(JnTriple* pTriple);
    JnTripleChain* pkGetTripleChain();
    JnTripleChain* pkGetLoadedTripleChain() const { return m_pTargetChain; }
    void AddToScopedChain(JnObj* pObj);
    void RmvFromScopedChain(JnObj* pObj);
    // A scoped object's name key changed from the old one.
    void RekeyScopee(JnObj* pObj, LONG lOldKey);
    // Makes the index of the scoped chain again from the chain, if the chain is long.
    void IndexScopedChain();

    // Loading the object's triples from the local model file.
    int LoadTriples(int fShowProgress);
    int LoadTriples(int fShowProgress, JnFileDesc& file);
    // The same, from where a reader of the file in order knows it stands (*plPos, -1 when
    // not known); *plPos is then where the file stands after the triples.
    int LoadTriplesAt(int fShowProgress, JnFileDesc& file, LONG* plPos);
    void LoadAndConnect();
    void PostLoadTripleChain();
    int fLoadTripleChain(JnObj* pTarget, JnFileDesc& file);

    // Connection of the scope and triples after reading.
    void Connect();
    // Ahead of Connect in a load of many objects: brings towards the cache, in three stages
    // (0, 1, 2) given some objects apart, what connecting the unconnected triples will read
    // of their targets: the targets' places in their types' tables, their entries there and
    // the targets' chains of triples.
    void FetchTargetsAhead(int iStage) const;
    int ConnectScope();
    int fConnectScope() const;
    void RemoveScopeTriple(JnObj* pScopee);

    // Library objects used by the local model.
    void Reference();
    void ChkScopedRefs();
    int fReplaceBy(JnObj* pReplacement);

    // Large properties: the chain's head is the property added last.
    void AddLongProperty(JnLargeProperty* pProp);
    // The first property of the type, passing over deleted ones when asked; null when none.
    JnLargeProperty* pkFindLargeProperty(PropType eType, int fSkipDeleted);
    // The property of the type to edit: the present one, a deleted one made empty again, or
    // a new one; null when the object or its large properties were not extracted (only
    // narrative-like properties come with the object) or it may not be edited.
    JnLargeProperty* pkGetLargeProperty(PropType eType);
    // The latest modification date of the properties that date the object; 0 when none.
    LONG LargePropModDate();

    // Texts of large properties. The own text (the first property of the type not deleted)
    // as a new buffer (delete[] it), or, with inherited or without one, the text the object
    // inherits; null when there is none.
    char* LoadToBuf(PropType eType, int fInherited);
    // Empties the control, then gives it the text; 1.
    int LoadToCtrl(PropType eType, TextControl* pCtrl, int fInherited);
    // Writes nothing when the own text is already that text (or there is none and the text
    // is empty); else the property to edit takes it, 0 when there is none.
    int SaveFromBuf(PropType eType, const char* pszText, LONG lLength);
    int SaveFromCtrl(PropType eType, TextControl* pCtrl);
    // The object's own property of the type, not deleted and with content.
    int fHasRealLP(PropType eType);
    int fHasInheritedLP(PropType eType);
    JnLargeProperty* pkGetInheritedLargeProperty(PropType eType);
    // The picture: the own one, or with inherited or without one, the inherited one.
    HBITMAP LoadPicture(RyString& strName, int i1, int i2, unsigned long dw, int fInherited);
    int SavePicture(HBITMAP hBitmap, RyString& strName);

    // The latest modification date of the visible or stopped modified triples and of the
    // large properties; 0 when none. As "<short date> <time>" in the buffer, empty for 0.
    LONG LastModDate();
    char* pszLastModDate(char* pszBuffer, int iBufLen = 64);

    // Help: the object's topic in the help file of its component or of its model, else in
    // the product's; non-zero when help was shown or there was no help file to try.
    int fShowHelp();
    // Shows the first topic the file has for the object or the objects its scope scopes,
    // then likewise up the scope chain; 1 when one was shown.
    int fTryShowHelp(RyString strFile);

    // Lines of the model-translation export files; nothing for a closed file, surrogate 0,
    // no display name or a type without an ID name.
    void WriteObjectName(JnFileDesc& file);
    void WriteObjectSur(JnFileDesc& file);
    // The text of a label or message, on one line with its configuration.
    void WriteLargeProperty(JnFileDesc& file);

    // Lookups among the objects this object scopes (by stored name).
    JnObj* pFindScopeeByObName(const char* pszName, JnObjType& type, JnObj* pExclude, int iAlias, int fModifiedOnly);
    JnObj* pFindScopeeByOriginalName(const char* pszName, JnObjType& type, JnObj* pExclude, int iAlias,
                                     int fModifiedOnly);

protected:
    friend class JnTriple;
    friend class JnTripleChain;

    JnObjType* pkTripleType() const;
    // Notes when the linked triple breaks the verbs' order of the list with its neighbours.
    void NoteTripleOrder(JnTriple* pTriple);
    // The triple a new one of the verb's order goes before (null: at the tail).
    JnTriple* pkOrderedPlace(JnTriple* pTriple, LONG lOrder);

    int fIsValidObject();
    // As pkGetLargeProperty, the object's own edit check made only when asked.
    JnLargeProperty* pkGetLargeProperty(PropType eType, int fCheckEdit);
    int fCanDeleteRelatives(int fCount, JnContainer<JnObj>& inUse, int fRelatives);
    void Init();
    void SetMemberData(const char* pszName, JnObjType* pType, JnObj* pScope, LONG sur);
    // The bare name part (qualifier name, stored name or, for a stub name, the narrative
    // text) and its scope.
    void DoOwnName(RyString& str, DWORD dwFlags, JnTripleScope* pScope, bool fStub);
    void DoName(RyString& str, DWORD dwFlags, JnTripleScope* pScope, bool fStub);
    // The display name or stub name with the prefixes of the flags, in the shared buffer.
    char* pszBuildName(char* pszBuffer, DWORD dwFlags, JnTripleScope* pScope, int iBufLen, bool fStub);
    void SetScopeFields();

    // What few objects ever have: the browsers' pictures, the sub-model walks, the place
    // in the group model's object table, and a triple's verb when it is not its alias's
    // (a record refreshed with another verb). Made when first set.
    struct JnObjExtra {
        HBITMAP hDisplayBmp = nullptr;
        HBITMAP hVirtualBmp = nullptr;
        JnVisitMark* pVisitedWith = nullptr;
        JnVerb* pVerb = nullptr;
        LONG lGrpMdlAddr = -1;
        // The scoped objects by name key, once the scope holds many.
        struct JnScopeIndex* pScopeIndex = nullptr;
    };
    JnObjExtra& Extra()
    {
        if (!m_pExtra) m_pExtra = new JnObjExtra;
        return *m_pExtra;
    }
    static void FreeVisitMarks(JnVisitMark*& pMarks);
    // Forgets the pictures.
    void ForgetBitmaps(bool fVirtualToo)
    {
        if (!m_pExtra) return;
        m_pExtra->hDisplayBmp = nullptr;
        if (fVirtualToo) m_pExtra->hVirtualBmp = nullptr;
    }

    // The members lie by size after the record, so that none leaves a gap.
    uint16_t m_fVisited : 1 = 0;
    uint16_t m_fConnected : 1 = 0;
    uint16_t m_fVisComputed : 1 = 0;
    uint16_t m_fVisible : 1 = 0;
    // A triple's verb is in the extra block, not taken from its alias.
    uint16_t m_fOwnVerb : 1 = 0;
    // The triple list may be out of the verbs' order (a triple placed by position, read in
    // by its number or given another verb, or one without a verb): an ordered add then walks
    // the list from its head instead of stepping back from its tail.
    uint16_t m_fTriplesUnordered : 1 = 0;
    LONG m_lHashKey = 0;
    JnLinkedListHead<JnTriple> m_triples;
    JnLargeProperty* m_pLargeProps = nullptr;
    JnTripleChain* m_pTargetChain = nullptr;
    JnObjExtra* m_pExtra = nullptr;
    // An object's scope, the objects it scopes, its triples in the file and its type, or a
    // triple's source, target, verb alias and link in its target's chain: a triple has no
    // scope and no triples of its own in the file, and takes its type from its record, so
    // that the two share their place.
    struct JnScoping {
        JnObj* pScope;
        JnObjectChain* pScopedChain;
        LONG lOnDisk;
        LONG lAddr;
        JnObjType* pType;
    };
    struct JnEnds {
        JnObj* pSource;
        JnObj* pTarget;
        JnVerbAlias* pAlias;
        JnTripleChain* pChainNext;
    };
    union {
        JnScoping m_own = {nullptr, nullptr, 0, -1, nullptr};
        JnEnds m_ends;
    };

    static JnHashTable<JnObj>* s_MapName;
    static std::vector<JnObj*>* s_pMapPending;
    static uint32_t s_uRenames;
};

template <class F> void JnObj::MapForEachUnderKey(LONG lKey, F fn)
{
    if (!s_MapName) return;
    JnHashWalk<JnObj> walk(*s_MapName);
    for (JnObj* p = walk.Find(lKey); p; p = walk.GetNextEQ(lKey)) fn(p);
}

// Whether the object may be renamed with rippling; the container is emptied and then holds
// its name heirs.
int fJNIsOkToRipple(JnObj* pObj, JnContainer<JnObj>& heirs);
// Renames the object and, with ripple set, its name heirs once the user agrees (asked only
// with a window); 1 on success. A refused or failed rename leaves every name as it was.
int fJNRippleObjName(JnObj* pObj, const char* pszName, Window* pWindow, int fRipple);

// Every object of the metamodel marked modified with fForceObjUpdate, all triples loaded
// first; the second also gives each such object the permissions of new objects.
void JNModifyAllObjects();
void JNChangeObjPermissions();

// The name hash key of a name: 0 for null or empty.
LONG surJnGetNameHashKey(const char* pszName);
// Tidies the blanks of a name in place: trimmed, runs made single, none around a dot.
char* pszJnTidySpacesInObjectName(char* pszName);
