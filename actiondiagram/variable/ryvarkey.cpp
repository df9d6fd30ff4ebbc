// Variable keys, their stored record, and the token's variable reference.
#include "actiondiagram/variable/ryvarkey.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnadstoredobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/jnrputils.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rybytes.h"

namespace {
constexpr const char* kSource = "Src\\Variable\\Varkey";
// Variable, class, base object and old owner.
constexpr int kKeyHeadLen = 20;

const char* PlainName(JnObj* pObj) { return pObj ? pObj->pszName(nullptr, 0, nullptr) : nullptr; }

// A null object or one without a name matches nothing.
int fNamedNoCase(JnObj* pObj, const char* pszName)
{
    const char* psz = PlainName(pObj);
    return psz && RyString(psz).CompareNoCase(pszName) == 0;
}

// Recomputes the standard flag for a loaded key, since the record does not hold it. The four
// parameter-like classes count as standard when the variable bears the class name in any case;
// view, environment and system do so even when the variable failed to load.
int fStandardOnLoad(JnObj* pVariable, RyVarClass eClass)
{
    switch (eClass) {
    case VC_Input:
    case VC_Output:
    case VC_Local:
    case VC_Returns: return fNamedNoCase(pVariable, pszRyVarClassName(eClass));
    case VC_View:
    case VC_Environment:
    case VC_System: return 1;
    default: return 0;
    }
}

void PutRef(uint8_t* pb, JnObj* pObj)
{
    JnADStoredObj ref;
    ref.Store(pObj);
    ref.ToBytes(pb);
}

JnObj* pobjLoadRef(const uint8_t* pb, JnLargeProperty* pProperty)
{
    JnADStoredObj ref;
    ref.FromBytes(pb);
    return ref.pkLoad(pProperty);
}
} // namespace

// Translates pObj from the terms of pFrom into those of pTo, provided pTo inherits from pFrom. In
// every other case, and when the mapping finds nothing, pObj itself comes back, so callers can
// compare the result directly.
JnObj* pobjRyMapInherited(JnObj* pObj, JnObj* pFrom, JnObj* pTo)
{
    if (!pObj || !pFrom || !pTo || pFrom == pTo) return pObj;
    RyQueryStoreClient client(0);
    JnQrySto* pStore = client.GetQueryStore();
    if (!pStore) return pObj;
    JnQryObj* pQFrom = pStore->pkQueryReal(pFrom);
    JnQryObj* pQTo = pStore->pkQueryReal(pTo);
    if (!pQFrom || !pQTo) return pObj;
    JnContainer<JnQryObj> ancestors;
    pQTo->iQueryInheritenceObjects(ancestors);
    // The mapping runs from ancestor to descendant only; asked the other way round, the object
    // stays as it is.
    if (!ancestors.Has(pQFrom)) return pObj;
    JnObj* pMapped = pobjJnMapObjectReference(pQFrom, pQTo, pObj);
    return pMapped ? pMapped : pObj;
}

RyVariableKey::RyVariableKey(const RyVariableKey& other) : RyArchive() { Copy(other); }

RyVariableKey& RyVariableKey::operator=(const RyVariableKey& other)
{
    if (this != &other) Copy(other);
    return *this;
}

RyVariableKey::~RyVariableKey() { CleanUp(); }

// Deletes the token, which each key owns as its own copy, and forgets the property as well. Load
// therefore has to save the property around this call.
void RyVariableKey::CleanUp()
{
    m_pVariable = m_pBase = m_pOldOwner = m_pCalled = nullptr;
    m_eClass = VC_Undefined;
    m_fStandard = 0;
    delete m_pToken;
    m_pToken = nullptr;
    m_strName.Empty();
    m_pProperty = nullptr;
}

void RyVariableKey::Init(JnObj* const pVariable, RyVarClass eClass, JnObj* const pBase, JnObj* const pOldOwner,
                         JnADBlock* const, JnADToken* const pToken)
{
    RY_ASSERT(pVariable && pVariable->pkGetObjType() == pk_TYPE_Variable);
    m_eClass = eClass;
    m_pVariable = pVariable;
    switch (eClass) {
    case VC_Input:
    case VC_Output:
    case VC_Local:
    case VC_Returns: {
        const char* psz = PlainName(pVariable);
        m_fStandard = psz && RyString(psz).Compare(pszRyVarClassName(eClass)) == 0;
        break;
    }
    case VC_View:
    case VC_Environment:
    case VC_System: m_fStandard = 1; break;
    // These classes are told apart by a token too, so the key takes a copy and the caller keeps
    // its own.
    case VC_QualifiedCallOutput:
    case VC_QualifiedCallReturns:
    case VC_EventInput:
        RY_ASSERT(pToken);
        delete m_pToken;
        m_pToken = nullptr;
        if (pToken) {
            m_pToken = new JnADToken;
            m_pToken->Copy(pToken);
        }
        break;
    default: break;
    }
    m_pBase = pBase;
    m_pOldOwner = pOldOwner;
}

// Clears this key first, which is why the assignment operator has to rule out self-assignment.
void RyVariableKey::Copy(const RyVariableKey& other)
{
    CleanUp();
    // The const is cast away because pobjVariable may replace the source's variable pointer with
    // the current standard variable.
    RyVariableKey& source = const_cast<RyVariableKey&>(other);
    m_pVariable = source.pobjVariable();
    m_eClass = other.m_eClass;
    m_fStandard = other.m_fStandard;
    m_pBase = other.m_pBase;
    m_pOldOwner = other.m_pOldOwner;
    if (other.m_pToken) {
        m_pToken = new JnADToken;
        m_pToken->Copy(other.m_pToken);
    }
    m_strName = other.m_strName;
    m_pProperty = other.m_pProperty;
    m_pCalled = other.m_pCalled;
}

void RyVariableKey::SetLargeProperty(JnLargeProperty* pProperty)
{
    RY_ASSERT(pProperty, return);
    m_pProperty = pProperty;
}

// A standard variable is identified by its class name rather than by its pointer. The held object
// is kept while it is stored and still bears that name; otherwise one is looked up by name, and
// created if none fits. A call that only seems to read the key can thus change it and add an
// object to the model.
JnObj* RyVariableKey::pobjVariable()
{
    if (!fIsSet()) return nullptr;
    if (!m_fStandard) return m_pVariable;
    const char* pszClass = pszRyVarClassName(m_eClass);
    if (m_pVariable && m_pVariable->fIsStored() && fNamedNoCase(m_pVariable, pszClass)) return m_pVariable;
    JnObj* pFound = pk_TYPE_Variable->FindObject(pszClass, nullptr, nullptr, -1, 0, 0);
    if (!pFound || !pFound->fIsStored() || !fNamedNoCase(pFound, pszClass)) {
        RyString strName(pszClass);
        pFound = pkJNQueryCreateObject(const_cast<char*>(strName.c_str()), pk_TYPE_Variable, nullptr, nullptr);
    }
    // When neither search nor creation gives an object, the old pointer stays.
    if (pFound) m_pVariable = pFound;
    return m_pVariable;
}

// Parameter classes also need a stored base and old owner, as their variable alone does not
// identify them.
int RyVariableKey::fIsResolvable()
{
    JnObj* pVariable = pobjVariable();
    if (!pVariable || !pVariable->fIsStored()) return 0;
    if (!fRyIsParameterClass(m_eClass)) return 1;
    return m_pBase && m_pBase->fIsStored() && m_pOldOwner && m_pOldOwner->fIsStored();
}

void RyVariableKey::GetBaseName(RyString& str)
{
    str.Empty();
    RY_ASSERT(fIsSet(), return);
    if (!fIsResolvable()) return;
    const char* psz = pobjVariable()->pszName(nullptr, JN_NAME_LIB_MODEL, nullptr);
    str = psz ? psz : "";
}

// An unresolvable key keeps its last known name, whereas GetBaseName alone would empty the string.
void RyVariableKey::RefreshBaseName()
{
    if (fIsSet() && fIsResolvable()) GetBaseName(m_strName);
}

int RyVariableKey::fMatch(RyVariableKey& other) { return fMatchWith(other, 0); }

int RyVariableKey::fCanMatch(RyVariableKey& other) { return fMatchWith(other, 1); }

// Compares variable and class first, then base and owner, and the tokens for token classes. The
// flag chooses between an exact token match and the looser one that can see through a call to its
// qualifier.
int RyVariableKey::fMatchWith(RyVariableKey& other, int fCanMatchTokens)
{
    RY_ASSERT(fIsSet(), return 0);
    JnObj* pVariable = pobjVariable();
    if (pVariable != other.pobjVariable() || m_eClass != other.m_eClass) return 0;
    if (fRyIsParameterClass(m_eClass)) {
        if (m_pCalled && other.m_pCalled) {
            // Different called objects settle it; equal ones still have to pass the base and token
            // checks below.
            if (m_pCalled != other.m_pCalled) return 0;
        } else if (!m_pCalled && !other.m_pCalled && m_pOldOwner == other.m_pOldOwner && m_pBase != other.m_pBase) {
            return 0;
        }
        if (!m_pOldOwner || !other.m_pOldOwner) return 0;
        // Each base in the terms of the other key's function when that one inherits.
        JnObj* pLeft = pobjRyMapInherited(m_pBase, m_pOldOwner, other.m_pOldOwner);
        // Mapping both sides makes the result independent of which key is asked. Say function B
        // inherits from A, and A's field f maps to g in B. Comparing (f, A) with (g, B), the left
        // side becomes g and the right stays g, so they match.
        JnObj* pRight = pobjRyMapInherited(other.m_pBase, other.m_pOldOwner, m_pOldOwner);
        if (pLeft != pRight) return 0;
        if (fRyIsTokenClass(m_eClass)) {
            if (!m_pToken || !other.m_pToken) return 0;
            JnADToken* pOwn = m_pToken;
            JnADToken* pOther = other.m_pToken;
            if (fCanMatchTokens) {
                const int fMineCall = pOwn->iGetKind() == AD_CALL;
                const int fTheirsCall = pOther->iGetKind() == AD_CALL;
                if (fMineCall != fTheirsCall) {
                    // The reference picks whichever local pointer holds the call token, so the
                    // assignment below swaps that local for the qualifier and leaves the key's own
                    // token alone.
                    JnADToken*& rpCallToken = fMineCall ? pOwn : pOther;
                    JnADBlock* pCall = rpCallToken->pkGetCall();
                    JnADToken* pQualifier = pCall && pCall->eGetKind() == BLK_FUNCTIONCALL
                                                ? static_cast<JnADFunctionCall*>(pCall)->pGetQualifierToken()
                                                : nullptr;
                    if (!pQualifier) return 0;
                    rpCallToken = pQualifier;
                }
                if (!pOwn->fCanMatch(pOther)) return 0;
            } else if (!pOwn->fMatch(pOther)) {
                return 0;
            }
        }
    } else if (m_pBase != other.m_pBase || m_pOldOwner != other.m_pOldOwner) {
        return 0;
    }
    // Both variables may be null here, as null equals null above; then the saved names decide,
    // ignoring case.
    if (pVariable) return 1;
    return RyString(m_strName).CompareNoCase(other.m_strName) == 0;
}

// Writes the 20-byte head, then the token for token classes, then the name. Load reads in the same
// order, so a change here needs its counterpart there.
int RyVariableKey::Store(JnFileDesc* const pFile)
{
    RY_ASSERT(pFile, return 0);
    uint8_t ab[kKeyHeadLen];
    PutRef(ab, fIsSet() ? pobjVariable() : nullptr);
    // A reference takes 6 bytes: variable at 0, class at 6 in two bytes, base at 8, old owner at
    // 14, ending at 20.
    RyPutLE16(ab + 6, static_cast<int16_t>(m_eClass));
    PutRef(ab + 8, pobjBase());
    PutRef(ab + 14, pobjOldOwner());
    int fOk = pFile->fWrite(ab, kKeyHeadLen);
    RY_ASSERT(fOk);
    if (fRyIsTokenClass(m_eClass)) {
        RY_ASSERT(m_pToken, fOk = 0);
        if (m_pToken) {
            const int fToken = m_pToken->Store(pFile);
            RY_ASSERT(fToken);
            fOk = fOk && fToken;
        }
    }
    // Updates the name just before it is written; if the objects no longer resolve, the earlier
    // name is stored.
    RefreshBaseName();
    const int fName = RyArchive::Serialize(pFile, m_strName);
    RY_ASSERT(fName);
    return fOk && fName;
}

// Needs SetLargeProperty first, because references are resolved through the property. Everything
// is read into locals and assigned at the end, so a failed read leaves the key cleared, with just
// its property set.
int RyVariableKey::Load(JnFileDesc* const pFile)
{
    RY_ASSERT(pFile && m_pProperty, return 0);
    JnLargeProperty* pProperty = m_pProperty;
    CleanUp();
    m_pProperty = pProperty;
    uint8_t ab[kKeyHeadLen];
    const int fHead = pFile->fRead(ab, kKeyHeadLen);
    RY_ASSERT(fHead, return 0);
    const RyVarClass eClass = static_cast<RyVarClass>(RyGetLE16s(ab + 6));
    JnObj* pVariable = pobjLoadRef(ab, pProperty);
    JnObj* pBase = pobjLoadRef(ab + 8, pProperty);
    JnObj* pOldOwner = pobjLoadRef(ab + 14, pProperty);
    JnADToken* pToken = nullptr;
    if (fRyIsTokenClass(eClass)) {
        pToken = new JnADToken;
        JnObj* pContext = pOldOwner ? pOldOwner : pProperty->pobjGetObject();
        // The context is set before the token is read; without an old owner, the object that holds
        // the property stands in.
        pToken->SetOwnerContext(pContext, pContext, pProperty);
        const int fToken = pToken->Load(pFile);
        RY_ASSERT(fToken, delete pToken; return 0);
    }
    RyString strName;
    const int fName = RyArchive::Serialize(pFile, strName);
    RY_ASSERT(fName, delete pToken; return 0);
    m_pVariable = pVariable;
    m_eClass = eClass;
    m_pBase = pBase;
    m_pOldOwner = pOldOwner;
    m_pToken = pToken;
    m_strName = strName;
    m_fStandard = fStandardOnLoad(pVariable, eClass);
    return 1;
}

RyVariableRef::~RyVariableRef() { delete m_pKey; }

// Copies the key and drops the cached variable, so the next use looks it up again. A null key
// empties the reference.
void RyVariableRef::Set(JnObj* pFunction, const RyVariableKey* pKey)
{
    m_pFunction = pFunction;
    m_pVariable = nullptr;
    delete m_pKey;
    m_pKey = pKey ? new RyVariableKey(*pKey) : nullptr;
}

// The key's token must follow the new function, while its second context object remains the key's
// old owner.
void RyVariableRef::SetFunction(JnObj* pFunction)
{
    RY_ASSERT(pFunction, return);
    m_pFunction = pFunction;
    if (m_pKey && m_pKey->pkGetToken())
        m_pKey->pkGetToken()->SetOwnerContext(pFunction, m_pKey->pobjOldOwner(), nullptr);
}

// Looks the variable up in the function's store on first use and caches it. A failed lookup leaves
// null, so it is tried again next time.
void RyVariableRef::Resolve()
{
    if (m_pVariable || !m_pKey) return;
    RY_ASSERT(m_pFunction, return);
    RyVariableStore* pStore = pkRyGetVariableStore(m_pFunction);
    RY_ASSERT(pStore, return);
    m_pVariable = pStore->pkFindVariable(*m_pKey);
    RY_ASSERT(m_pVariable);
}

RyVariable* RyVariableRef::pkGetVar()
{
    if (!m_pKey) return nullptr;
    Resolve();
    RY_ASSERT(m_pVariable);
    return m_pVariable;
}

int RyVariableRef::Store(JnFileDesc* pFile)
{
    RY_ASSERT(pFile && pFile->fIsStoring(), return 0);
    if (m_pKey) return m_pKey->Serialize(pFile);
    // With no key an empty one is written, so the stream holds a key record in either case.
    RyVariableKey empty;
    return empty.Serialize(pFile);
}
