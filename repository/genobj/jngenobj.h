// The generation object: the view of a model object that generators and editors read through
// the query engine: its query object in the shared store, its names (with those a name
// allocator gives), the targets of its property triples, the large properties it has of its
// own or inherits, and whether it is fit for generation.
#pragma once

#include "repository/genobj/ryallocnames.h"
#include "repository/property/jnloadprop.h"
#include "repository/query/ryquerystoremgr.h"

#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rytypes.h"

#include <memory>
#include <vector>

class JnObj;
class JnQrySto;
class JnQryObj;
class JnQryTrp;
class JnLargeProperty;
class JnVerb;
class RyCancelDialogCtrl;
template <class T> class JnContainer;

// The special value a value object stands for.
enum eSpecialFieldValue : int { SFV_NONE = 0, SFV_NULL = 1, SFV_EMPTY = 2, SFV_LOW = 3, SFV_HIGH = 4 };

// What a check of the name allocator asks for.
enum NameAllocatorCheck : int {
    NAC_CHECK = 0,
    NAC_CHECK_QUIET = 1, // without the information messages
    NAC_RESET = 2,       // forget what was reported
    NAC_LOAD = 3,        // and give the loaded library and entry point
};
// 0 ready, 1 disabled, 2 no allocator can be used, 3 no parameters file.
enum NameAllocatorCheckResult : int { NAR_READY = 0, NAR_DISABLED = 1, NAR_UNUSABLE = 2, NAR_NO_PARMS = 3 };

using HINSTANCE = void*;

class JnGenObj {
public:
    // A stored object, in the shared store of the object's own client (the store argument is
    // not used). With the use-field flag an attribute's properties are read from its field.
    JnGenObj(JnObj* pObj, JnQrySto* pStore, int fUseField);
    // The object behind a query object: in the query object's own store with the same-store
    // flag (the client then stays unattached), else in the shared store.
    JnGenObj(JnQryObj* pQry, int fUseField, int fSameStore);
    // A copy holds a client of its own in the same store.
    JnGenObj(const JnGenObj& other);
    JnGenObj& operator=(const JnGenObj& other);

    // Each subclass computes its own data here, from its constructors.
    virtual void Init() {}
    virtual ~JnGenObj();
    // Fit for generation: the object exists and is visible, its inheritance has no circle and
    // no verb has duplicate triples. Reported.
    virtual int fCheckObject();
    // The name verbs of the object's type; null for a type without one.
    virtual JnVerb* pkGetFileNameVerb();
    virtual JnVerb* pkGetNameNameVerb();
    virtual JnVerb* pkGetImplNameVerb();
    virtual JnVerb* pkGetLanguageVerb();
    virtual JnVerb* pkGetTypeVerb();
    virtual JnVerb* pkGetTopicVerb();
    virtual char* pszGetImplName(char* pszBuffer) { return pszGetImplName(pszBuffer, nullptr); }
    virtual char* pszGetFileName(char* pszBuffer) { return pszGetFileName(pszBuffer, nullptr); }
    // The name of the name-name target, "" without one.
    virtual char* pszGetNameName(char* pszBuffer);

    JnObj* pobjGetRealObject() const { return m_pObj; }
    // The object's query object; null when it has none.
    JnQryObj* pkGetQueryObject() const { return m_pQryObj; }
    JnQrySto* pkGetQueryStore() const { return m_pStore; }
    // The object whose properties are read, and its query object.
    JnObj* pobjGetPropObject() const { return m_pPropObj; }
    JnQryObj* pkGetQryPropObject() const { return m_pQryPropObj; }

    // Whether the property object has a visible effective triple of the verb.
    int HasProperty(JnVerb* pVerb);
    // The target of the effective triple of the verb: for a single-valued verb the one of
    // highest precedence, else the first by rank; null when none.
    JnQryObj* pkGetPropertyTarget(JnVerb* pVerb);
    // The target's name into the buffer, "" without one.
    char* pszGetSysValue(JnVerb* pVerb, char* pszBuffer);
    // Whether the target is the system value named by the resource string.
    int fHasSysValue(JnVerb* pVerb, int iResId);
    // The outermost interface an interface extends, made real.
    JnObj* pobjGetExtendedInterfaceObject();

    // The object's own property of the type when it has content, else the first inherited
    // one with content (not for diagrams, original names and lists).
    JnLargeProperty* pkGetLargeProperty(PropType eType);
    // The first inherited property of the type with content, the object's own left out.
    JnLargeProperty* pkGetInheritedLargeProperty(PropType eType);
    int fHasInheritedLP(PropType eType);

    eSpecialFieldValue eSpecialValue();
    // Whether the object's build system value is other than "No".
    int fCanImplement();

    // Names, each into a 256-byte buffer that is returned.
    char* pszGetRealName(char* pszBuffer);
    // "S" and the surrogate in the radix (2 to 36; other radices give "").
    char* pszGetSgtName(char* pszBuffer, int iRadix);
    // The name a key asks for (".Library", ".Host", ".Model", ".Scoped", ".Unscoped",
    // ".Surrogate", ".SurrogateName", ".Language", else the name name or scoped name); into
    // the destination when one is given, else a shared or model string.
    const char* pszGetNameService(char* pszDest, const char* pszKey);
    // The implementation name, allocated when needed, with blanks made "_".
    char* pszGetImplName(char* pszBuffer, JnObj* pContext);
    char* pszGetImplNameUnchanged(char* pszBuffer, const char* pszLanguage, JnObj* pContext);
    char* pszGetFileName(char* pszBuffer, JnObj* pContext);
    // Whether the file name falls back to the surrogate name.
    int fSgtFileName(JnObj* pContext);
    // The object record; its strings stay valid until the model or this object changes.
    Ry_Object oGetObjectStruct();

    static NameAllocatorCheckResult fCheckNameAllocator(NameAllocatorCheck eCheck, HINSTANCE* phLibrary,
                                                        Ry_AllocateNames* ppfnEntry);
    // The parameters file's name followed by ".lck".
    static RyString GetNameAllocatorParmsLockFile();

private:
    enum : DWORD { kNamesAllocated = 1u << 1 };
    // The texts of the object record, kept while this object lives.
    enum { kRecName, kRecImpl, kRecFile, kRecLanguage, kRecType, kRecOwner, kRecTexts };

    void AllocateNames(JnObj* pContext);
    // The stored objects the object inherits from, in inheritance order, itself left out.
    std::vector<JnObj*> InheritedObjects() const;
    JnLargeProperty* pkFirstInherited(PropType eType) const;
    void CopyFrom(const JnGenObj& other);

    JnObj* m_pObj = nullptr;
    JnQryObj* m_pQryObj = nullptr;
    JnQrySto* m_pStore = nullptr;
    std::unique_ptr<RyQueryStoreClient> m_pClient;
    JnObj* m_pPropObj = nullptr;
    JnQryObj* m_pQryPropObj = nullptr;
    DWORD m_dwFlags = 0;
    RyString m_strLanguage;
    JnObj* m_pImplNameObj = nullptr;
    JnObj* m_pFileNameObj = nullptr;
    RyString m_strCtxImplName;
    RyString m_strCtxFileName;
    RyString m_astrRecord[kRecTexts];
};

// Whether the object's name, and the names of its scopes, may go into generated code: a name
// that holds a control character (kept from an older model; no road makes one now) is
// refused with the name check's message, the name shown written out. Every generator asks
// it through the generation object's check and before it opens an output file.
int fJnGenNameOk(JnObj* pObj);
// Loads the allocator and calls it with the block; 0 when it cannot be used or cannot lock.
int CallNameAllocator(Ry_AllocParm* pParm);
// The callback through which the allocator stores names in the model.
extern "C" int NameAllocatorCallback(int32_t lTypeId, int32_t lSurrogate, char* pszImplName, char* pszFileName,
                                     int fCheck);

// The stored objects a stored object inherits from, as the query engine resolves them (itself
// and virtual ones left out), appended to the container when one is given; how many. 0 for a
// null or unstored object.
int RyFindAncestors(JnObj* pObj, JnContainer<JnObj>* pOut);
// The stored objects that inherit directly from a stored object, as the query engine finds
// them, appended to the container when one is given; how many. 0 for a null or unstored object.
int RyFindDirectHeirs(JnObj* pObj, JnContainer<JnObj>* pOut, RyCancelDialogCtrl* pCancel);
// The stored objects that imply a stored scoped object (the namesakes under what its scope
// inherits from), appended to the container when one is given; how many.
int RyFindImplyingObjects(JnObj* pObj, JnContainer<JnObj>* pOut);
