// Implementation and file names of generation objects: the object record, the check and
// loading of the name-allocator plug-in named in the build file, the parameter block it is
// called with, and the callback through which it stores names in the model.
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jngenobj.h"

#include "repository/cmpmgr/rycmobject.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnchangedtrp.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjchain.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/utils/jnappstate.h"
#include "repository/utils/jnversion.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ids/genobj.h"
#include "resources/ids/objects.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/jnospathname.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {
const char kSource[] = "Src\\Genobj\\Genobj";
constexpr int kNameLen = 256;

// What the checks loaded and reported, for every generation object of the process.
struct AllocatorState {
    // The handle stays open from one check to the next. A null pfnEntry beside a non-null handle
    // means that the library was loaded but lacks the entry point.
    void* hLibrary = nullptr;
    Ry_AllocateNames pfnEntry = nullptr;
    // The library's name as the build file gives it, not the path it was found at, because the
    // next check compares it with the key again.
    std::string strLoaded;
    // Read together with iLibraryMessage: a message about the library is logged again only when
    // its kind or this name has changed.
    std::string strReportedLibrary;
    std::string strReportedParms;
    // The id of the last failure logged for the library, or 0 after a reset or once the library
    // was reported as used.
    int iLibraryMessage = 0;
    int fDisabledReported = 0;
    int fParmsMissingReported = 0;
    int fNoLibraryReported = 0;
    int fParmsInUseReported = 0;
} s_allocator;

bool fSameName(const std::string& str, const char* psz) { return RyStrCmpI(str.c_str(), psz) == 0; }

// The buffer starts zero-filled and the result ends at the first zero, so the unused rest never
// becomes part of the value. Nothing is kept here between calls: each check asks for the key anew,
// which is how a changed build file is noticed.
RyString ReadKey(int iSection, int iKey, const char* pszDefault, int iSize)
{
    std::string buf(static_cast<size_t>(iSize), '\0');
    RyString strPath = JnBuildFilePath();
    RyGetProfileString(strPath, RyResText(iSection), RyResText(iKey), pszDefault, buf.data(), iSize);
    return RyString(buf.c_str());
}

// stat follows symbolic links, so a link to a regular file counts, while a folder or a path that
// cannot be read does not.
bool fIsFile(const char* pszPath)
{
    struct stat st {};
    return ::stat(pszPath, &st) == 0 && S_ISREG(st.st_mode);
}

// The library file: a name with a folder as given, relative to the build file's folder; a bare
// name in the build file's folder, the program folder, then as the loader finds it. A name
// without extension takes ".so".
void* hOpenAllocator(const char* pszName)
{
    std::string strName = pszName;
    const char* pszBase = std::strrchr(pszName, '/');
    // The dot is looked for only after the last slash, so a folder's dot does not count:
    // "v1.2/alloc" becomes "v1.2/alloc.so", while "alloc.dll" stays as it is.
    if (!std::strchr(pszBase ? pszBase : pszName, '.')) strName += ".so";
    RyString strBuild = JnBuildFilePath();
    std::string strBuildDir = strBuild.str();
    size_t iSlash = strBuildDir.rfind('/');
    // A build file path without a slash means the current folder. For "/jn.ini" the slash is at 0
    // and the folder becomes "", which still gives the right path "/alloc.so" once the slash is
    // added back.
    strBuildDir = iSlash == std::string::npos ? std::string(".") : strBuildDir.substr(0, iSlash);
    auto Open = [](const std::string& strPath) {
        // RTLD_NOW resolves the library's symbols at once, so one with an unresolved function
        // fails to open here and not in the middle of a later call. A file that exists but does
        // not load gives null, just as a missing one does, and the search for a bare name goes on.
        return fIsFile(strPath.c_str()) ? dlopen(strPath.c_str(), RTLD_NOW) : nullptr;
    };
    // A name with a folder is tried at that one place; there is no fallback to the other folders.
    if (strName.find('/') != std::string::npos) return Open(strName[0] == '/' ? strName : strBuildDir + "/" + strName);
    if (void* h = Open(strBuildDir + "/" + strName)) return h;
    if (void* h = Open(std::string(RyGetProgramDir()) + "/" + strName)) return h;
    // Without a slash dlopen searches the loader's own paths. There is no file test before it
    // because the folder is not known here.
    return dlopen(strName.c_str(), RTLD_NOW);
}

// The entry point lies inside the library, so it must go together with the handle. The reported
// names stay, since they describe the log and not what is loaded.
void FreeAllocator()
{
    if (s_allocator.hLibrary) dlclose(s_allocator.hLibrary);
    s_allocator.hLibrary = nullptr;
    s_allocator.pfnEntry = nullptr;
    s_allocator.strLoaded.clear();
}

// The name of a record, "" for none.
char* pszRecordName(JnBasicObject* pRecord, RyString& strKeep)
{
    // strKeep owns the text, so the returned pointer holds only while the caller's string lives
    // unchanged. The cast serves the plug-in interface, whose fields are char* without const.
    strKeep = pRecord ? pRecord->pszGetName() : "";
    return const_cast<char*>(strKeep.c_str());
}

// The target of the object's first visible stored triple of the verb.
JnObj* pobjStoredTarget(JnObj* pObj, JnVerb* pVerb)
{
    // A type may have no such verb, so null is accepted and answered with null. This reads the
    // object's own triples, not the query store, and so also sees triples made after the store was
    // built.
    if (!pVerb) return nullptr;
    for (JnTriple* t = pObj->pkGetTriples(); t; t = t->pkNext())
        if (t->pkGetVerb() == pVerb && t->fIsStored() && t->fIsVisible(0, nullptr)) return t->pobjGetTarget();
    return nullptr;
}

// The strings are "" and not null, so a plug-in can read any field without a test. They share one
// static byte that has room for the terminator alone; nothing may be written through them, which
// is why AllocateNames puts real buffers in for the names to be returned.
Ry_Object EmptyObject()
{
    static char szEmpty[1] = "";
    return Ry_Object{0, 0, szEmpty, szEmpty, szEmpty, szEmpty, szEmpty, 0, szEmpty};
}
} // namespace

// Runs through the conditions in order (enabled, library named, parameter file named and present,
// library loaded, entry point found) and returns at the first that fails. Each message is logged
// once and held back until the state it describes changes, so the function can be called for every
// object. NAC_CHECK_QUIET silences only the notices that allocation is disabled or what is in use;
// failures are still logged.
NameAllocatorCheckResult JnGenObj::fCheckNameAllocator(NameAllocatorCheck eCheck, HINSTANCE* phLibrary,
                                                       Ry_AllocateNames* ppfnEntry)
{
    AllocatorState& st = s_allocator;
    // A reset forgets only what was reported, so the next check logs its findings afresh. The
    // library stays loaded, and NAR_READY here says nothing about whether it can be used.
    if (eCheck == NAC_RESET) {
        st.iLibraryMessage = 0;
        st.strReportedLibrary.clear();
        st.strReportedParms.clear();
        st.fDisabledReported = st.fParmsMissingReported = st.fNoLibraryReported = st.fParmsInUseReported = 0;
        return NAR_READY;
    }
    RyRepositoryDllCallbacks* pCb = pkRepoCallbacks();
    // A missing key counts as "1", enabled. atoi gives 0 for text that does not start with a
    // number, so "yes" disables allocation just as "0" does.
    if (std::atoi(ReadKey(kTxtNameAllocationSection, kTxtEnabledKey, "1", 10)) == 0) {
        if (!st.fDisabledReported && eCheck != NAC_CHECK_QUIET) {
            pCb->ErrorLog(kMsgNameAllocDisabled);
            st.fDisabledReported = 1;
        }
        return NAR_DISABLED;
    }
    // Cleared as soon as the condition no longer holds, so that disabling allocation again later
    // is logged again. The other flags below follow the same pattern.
    st.fDisabledReported = 0;
    RyString strLibrary = ReadKey(kTxtNameConfigurationSection, kTxtNameAllocatorDllKey, "", kNameLen);
    if (strLibrary.IsEmpty()) {
        if (!st.fNoLibraryReported) {
            pCb->ErrorLog(kMsgNoNameAllocator);
            st.fNoLibraryReported = 1;
        }
        return NAR_UNUSABLE;
    }
    st.fNoLibraryReported = 0;
    RyString strParms = ReadKey(kTxtNameConfigurationSection, kTxtParameterFileKey, "", kNameLen);
    if (strParms.IsEmpty()) {
        // With no parameter file named, the build file itself serves as one, and the choice is
        // stored under the key. GetNameAllocatorParmsLockFile reads the same key later and relies
        // on finding it filled.
        strParms = JnBuildFilePath();
        if (strParms.GetLength() > kNameLen - 1) strParms.str().resize(kNameLen - 1);
        SetBuildOption(RyResText(kTxtNameConfigurationSection), RyResText(kTxtParameterFileKey), strParms);
        pCb->ErrorLog(kMsgParmFileInitialized);
        st.fParmsInUseReported = 0;
    }
    if (!fIsFile(strParms)) {
        // A missing file is reported again when the key names another one, even if the earlier
        // file was missing too.
        if (!st.fParmsMissingReported || !fSameName(st.strReportedParms, strParms)) {
            pCb->ErrorLog(kMsgParmFileNotOpened, strParms.c_str());
            st.fParmsMissingReported = 1;
            st.strReportedParms = strParms.str();
        }
        // Once the file is back, its use is logged again although its name is the same.
        st.fParmsInUseReported = 0;
        return NAR_NO_PARMS;
    }
    st.fParmsMissingReported = 0;
    // Only a changed name closes the library. That invalidates handles and entry points given out
    // by earlier NAC_LOAD calls, so a caller must not keep them past the next check.
    if (st.hLibrary && !fSameName(st.strLoaded, strLibrary)) FreeAllocator();
    if (!st.hLibrary) {
        st.hLibrary = hOpenAllocator(strLibrary);
        if (st.hLibrary) {
            st.strLoaded = strLibrary.str();
            // If dlsym finds nothing, the library is still kept. Later checks then skip the search
            // and go straight to the missing entry point below.
            st.pfnEntry = reinterpret_cast<Ry_AllocateNames>(dlsym(st.hLibrary, RY_ALLOCATE_NAMES_ENTRY));
        }
    }
    // A failed load is not remembered: each check tries to open the library again, so one
    // installed meanwhile is picked up. Only the message is held back.
    if (!st.hLibrary) {
        if (st.iLibraryMessage != kMsgAllocatorNotFound || !fSameName(st.strReportedLibrary, strLibrary)) {
            pCb->ErrorLog(kMsgAllocatorNotFound, strLibrary.c_str());
            st.iLibraryMessage = kMsgAllocatorNotFound;
            st.strReportedLibrary = strLibrary.str();
        }
        return NAR_UNUSABLE;
    }
    // The pointers are handed out before the entry point is tested, so *ppfnEntry may be null;
    // only NAR_READY promises both. Other kinds of check must pass null for the two arguments.
    if (eCheck == NAC_LOAD) {
        RY_ASSERT(phLibrary && ppfnEntry, return NAR_UNUSABLE);
        *phLibrary = st.hLibrary;
        *ppfnEntry = st.pfnEntry;
    } else {
        RY_ASSERT(!phLibrary && !ppfnEntry);
    }
    if (st.pfnEntry) {
        // A library that failed before has a nonzero iLibraryMessage, so its first successful
        // check is logged even though the name is unchanged. Setting it to 0 keeps the following
        // checks silent.
        if (eCheck != NAC_CHECK_QUIET && (st.iLibraryMessage != 0 || !fSameName(st.strReportedLibrary, strLibrary))) {
            pCb->ErrorLog(kMsgAllocatorUsed, strLibrary.c_str());
            st.iLibraryMessage = 0;
            st.strReportedLibrary = strLibrary.str();
        }
        if (eCheck != NAC_CHECK_QUIET && (!st.fParmsInUseReported || !fSameName(st.strReportedParms, strParms))) {
            pCb->ErrorLog(kMsgParmFileUsed, strParms.c_str());
            st.fParmsInUseReported = 1;
            st.strReportedParms = strParms.str();
        }
        return NAR_READY;
    }
    if (st.iLibraryMessage != kMsgAllocatorNoEntry || !fSameName(st.strReportedLibrary, strLibrary)) {
        pCb->ErrorLog(kMsgAllocatorNoEntry, strLibrary.c_str());
        st.iLibraryMessage = kMsgAllocatorNoEntry;
        st.strReportedLibrary = strLibrary.str();
    }
    return NAR_UNUSABLE;
}

// Gives the name for the message only; nothing here creates or locks the file. "names.ini" gives
// "names.ini.lck".
RyString JnGenObj::GetNameAllocatorParmsLockFile()
{
    RyString str = ReadKey(kTxtNameConfigurationSection, kTxtParameterFileKey, "", 260);
    str.str() += ".lck";
    return str;
}

// Loads through the check on every call, so a changed build file takes effect with the next
// object. Returns 1 for any result of the plug-in except RY_ALLOC_LOCK_FAILED. When the check
// fails it adds no message of its own, as the check does the reporting.
int CallNameAllocator(Ry_AllocParm* pParm)
{
    HINSTANCE hLibrary = nullptr;
    Ry_AllocateNames pfnEntry = nullptr;
    if (JnGenObj::fCheckNameAllocator(NAC_LOAD, &hLibrary, &pfnEntry) != NAR_READY) return 0;
    RY_ASSERT(hLibrary && pfnEntry, return 0);
    if (pfnEntry(pParm) == RY_ALLOC_LOCK_FAILED) {
        pkRepoCallbacks()->ErrorLog(kMsgParmLockFailed, JnGenObj::GetNameAllocatorParmsLockFile().c_str());
        return 0;
    }
    return 1;
}

// The strings of the record point into m_astrRecord, so it is valid only while this object lives
// and until the next call on it. As a side effect the name objects found are kept in
// m_pImplNameObj and m_pFileNameObj.
Ry_Object JnGenObj::oGetObjectStruct()
{
    Ry_Object rec = EmptyObject();
    if (!m_pObj || !m_pQryObj) return rec;
    rec.lSurrogate = m_pObj->surGetSurrogate();
    rec.lTypeId = m_pObj->pkGetObjType() ? m_pObj->pkGetObjType()->iGetId() : 0;
    auto Keep = [&](int i, const char* psz) {
        // The slot is assigned before its address is taken, because an assignment may move the
        // text. Each field has a slot of its own, so filling one leaves the pointers to the others
        // intact.
        m_astrRecord[i] = psz ? psz : "";
        return const_cast<char*>(m_astrRecord[i].c_str());
    };
    auto NameObject = [&](JnVerb* pVerb) -> JnObj* {
        JnQryObj* pTarget = pVerb ? pkGetPropertyTarget(pVerb) : nullptr;
        return pTarget ? pTarget->pobjGetBaseReal() : nullptr;
    };
    auto TargetName = [&](JnVerb* pVerb) -> const char* {
        JnQryObj* pTarget = pVerb ? pkGetPropertyTarget(pVerb) : nullptr;
        return pTarget ? pTarget->pszGetName() : "";
    };
    rec.pszName = Keep(kRecName, m_pObj->pszName(nullptr, 0, nullptr));
    // The members change only when the query finds a name object. One that AllocateNames took from
    // the stored triples therefore survives, even if the query store does not show it.
    if (JnObj* pImpl = NameObject(pkGetImplNameVerb())) m_pImplNameObj = pImpl;
    if (JnObj* pFile = NameObject(pkGetFileNameVerb())) m_pFileNameObj = pFile;
    rec.pszImplName = Keep(kRecImpl, m_pImplNameObj ? m_pImplNameObj->pszName(nullptr, 0, nullptr) : "");
    rec.pszFileName = Keep(kRecFile, m_pFileNameObj ? m_pFileNameObj->pszName(nullptr, 0, nullptr) : "");
    // A language given by the caller of pszGetImplNameUnchanged goes before the one the model
    // holds for the object.
    rec.pszLanguage =
        Keep(kRecLanguage, !m_strLanguage.IsEmpty() ? m_strLanguage.c_str() : TargetName(pkGetLanguageVerb()));
    rec.pszType = Keep(kRecType, TargetName(pkGetTypeVerb()));
    // The owner: the first visible triple from a subject area, code library or package that
    // points at the object or one of its scopes, innermost first.
    for (JnObj* pLevel = m_pObj; pLevel && !rec.lOwnerSurrogate; pLevel = pLevel->pobjGetScope()) {
        for (JnTripleChain* p = pLevel->pkGetTripleChain(); p; p = p->pkGetNext()) {
            JnTriple* pTrp = p->pkGetTriple();
            JnObj* pSource = pTrp ? pTrp->pobjGetSource() : nullptr;
            if (!pSource || pTrp->pobjGetTarget() != pLevel) continue;
            // The source's type first: an object used by many functions has as many triples
            // in its chain, and visibility is the dearer test.
            JnObjType* pType = pSource->pkGetObjType();
            if (pType != pk_TYPE_SubjectArea && pType != pk_TYPE_CodeLibrary && pType != pk_TYPE_Package) continue;
            if (!pTrp->fIsVisible(0, nullptr)) continue;
            // The surrogate also ends the outer loop, so once an owner is found the enclosing
            // scopes are not searched; the break leaves only the chain of this level.
            rec.lOwnerSurrogate = pSource->surGetSurrogate();
            rec.pszOwnerName = Keep(kRecOwner, pSource->pszName(nullptr, 0, nullptr));
            break;
        }
    }
    return rec;
}

// Without a context the work is done once, and the result is the name objects in m_pImplNameObj
// and m_pFileNameObj. With a context it is done on each call, and the result is the two m_strCtx
// strings, which hold for that context alone.
void JnGenObj::AllocateNames(JnObj* pContext)
{
    // Emptied before any early return, so names from an earlier context cannot pass for this
    // one's.
    if (pContext) {
        m_strCtxImplName.Empty();
        m_strCtxFileName.Empty();
    }
    if (!pContext && (m_dwFlags & kNamesAllocated)) return;
    if (!m_pObj || !m_pQryObj) return;
    JnVerb* pImplVerb = pkGetImplNameVerb();
    JnVerb* pFileVerb = pkGetFileNameVerb();
    if (!pImplVerb && !pFileVerb) {
        m_dwFlags |= kNamesAllocated;
        return;
    }
    Ry_Object object = oGetObjectStruct();
    // Complete means a name for each verb the type has. With both verbs, "CUST01" and an empty
    // file name is incomplete and goes to the plug-in; for a type with only the implementation
    // name verb, "CUST01" is enough.
    bool fComplete = (*object.pszImplName && *object.pszFileName) || (!pFileVerb && *object.pszImplName) ||
                     (!pImplVerb && *object.pszFileName);
    // Without a context, a library object is never sent to the plug-in, even when a name is
    // missing.
    if (!pContext && (m_pObj->fIsFromLibrary() || fComplete)) {
        m_dwFlags |= kNamesAllocated;
        return;
    }
    Ry_Object scope = EmptyObject();
    std::unique_ptr<JnGenObj> pScopeGen;
    bool fPanelInContext = false;
    if (JnQryObj* pScopeQry = m_pQryObj->pkGetScope()) {
        // The generation object must outlive the plug-in call, because the strings in scope point
        // into it. The same holds for pContextGen below.
        pScopeGen = std::make_unique<JnGenObj>(pScopeQry, 0, 1);
        scope = pScopeGen->oGetObjectStruct();
        JnObjType* pType = m_pObj->pkGetObjType();
        if (pContext && (pType == pk_TYPE_Panel || pType == pk_TYPE_Page || pType == pk_TYPE_Report) &&
            pScopeGen->pobjGetRealObject() == pContext) {
            // A panel, page or report directly inside the context already has names that fit it,
            // so they are copied and the plug-in is not called.
            if (fComplete) {
                m_strCtxImplName = object.pszImplName;
                m_strCtxFileName = object.pszFileName;
                m_dwFlags |= kNamesAllocated;
                return;
            }
            fPanelInContext = true;
        }
    }
    Ry_Object context = EmptyObject();
    std::unique_ptr<JnGenObj> pContextGen;
    if (pContext) {
        pContextGen = std::make_unique<JnGenObj>(pContext, m_pStore, 0);
        context = pContextGen->oGetObjectStruct();
    }
    char szImpl[kNameLen] = {};
    char szFile[kNameLen] = {};
    // The buffers start with the current names unless the object is seen in a foreign context;
    // there they start empty, so that the plug-in does not take the object's own names for the
    // context's.
    if (!pContext || context.lSurrogate == 0 || fPanelInContext) {
        fJnSafeCopy(szImpl, object.pszImplName, kNameLen);
        fJnSafeCopy(szFile, object.pszFileName, kNameLen);
    }
    // From here on the record points to writable buffers of 256 bytes. Until now it pointed into
    // m_astrRecord, whose strings are only as long as their text and must not be written to.
    object.pszImplName = szImpl;
    object.pszFileName = szFile;

    // Value-initialised, so the ids stay 0 and lReserved is 0 when there is no model or metadata
    // to fill them from.
    Ry_AllocParm parm{};
    parm.pszVersion = szGetVersionNumber();
    parm.object = object;
    parm.scope = scope;
    parm.context = context;
    JnLocalMdl* pMdl = Mdl();
    JnMetaData* pMeta = Meta();
    // Declared at this level because the block holds only pointers: the strings have to live until
    // CallNameAllocator returns.
    RyString strUser, strGroup, strModel, strGroupModel, strVariant, strVersion, strLevel, strLanguage;
    JnUser* pUser = pMeta ? pMeta->Users().Find(CurrentUser()) : nullptr;
    JnUser* pGroup = pUser ? pUser->pkGetGroup() : nullptr;
    parm.lUserId = CurrentUser();
    parm.pszUserName = pszRecordName(pUser, strUser);
    parm.lGroupId = pGroup ? pGroup->iGetId() : 0;
    parm.pszGroupName = pszRecordName(pGroup, strGroup);
    strModel = pMdl ? pMdl->ModelName() : "";
    parm.pszModelName = const_cast<char*>(strModel.c_str());
    parm.lGroupModelAlias = pMdl ? pMdl->iGetGrpMdlId() : 0;
    strGroupModel = pMdl ? pMdl->GetModelName(pMdl->iGetGrpMdlId()) : "";
    parm.pszGroupModelName = const_cast<char*>(strGroupModel.c_str());
    if (pMdl) {
        ConfigInfo& config = pMdl->GetConfigInfo(pMdl->iGetGrpMdlId());
        parm.lVariantId = config.surVariant;
        parm.lVersionId = config.surVersion;
        parm.lLevelId = config.surLevel;
        parm.lLanguageId = config.surLanguage;
    }
    // The names are looked up by the ids just set from the configuration, so this must come after
    // it.
    parm.pszVariantName = pszRecordName(pMeta ? pMeta->Flavors().Find(parm.lVariantId) : nullptr, strVariant);
    parm.pszVersionName = pszRecordName(pMeta ? pMeta->Versions().Find(parm.lVersionId) : nullptr, strVersion);
    parm.pszLevelName = pszRecordName(pMeta ? pMeta->Levels().Find(parm.lLevelId) : nullptr, strLevel);
    parm.pszLanguageName = pszRecordName(pMeta ? pMeta->Languages().Find(parm.lLanguageId) : nullptr, strLanguage);
    RyString strBuild = JnBuildFilePath();
    parm.pszBuildFile = const_cast<char*>(strBuild.c_str());
    parm.pfnCallback = NameAllocatorCallback;

    if (CallNameAllocator(&parm)) {
        // Copied into members because the buffers are local. The plug-in may have replaced the
        // pointers, so null is taken as an empty name.
        if (pContext) {
            m_strCtxImplName = parm.object.pszImplName ? parm.object.pszImplName : "";
            m_strCtxFileName = parm.object.pszFileName ? parm.object.pszFileName : "";
        }
        // Names stored through the callback become this object's name objects; the store was
        // built before they were, so they are read from the object's stored triples.
        if (JnObj* pImpl = pobjStoredTarget(m_pObj, pImplVerb)) m_pImplNameObj = pImpl;
        if (JnObj* pFile = pobjStoredTarget(m_pObj, pFileVerb)) m_pFileNameObj = pFile;
    }
    // Set even if the plug-in failed, so that without a context a failing allocator is asked once
    // per object and not for every name requested.
    m_dwFlags |= kNamesAllocated;
}

// The caller's buffer needs 256 bytes. The language matters only if AllocateNames gets as far as
// building the record: without a context, names already allocated are returned whatever language
// is given.
char* JnGenObj::pszGetImplNameUnchanged(char* pszBuffer, const char* pszLanguage, JnObj* pContext)
{
    *pszBuffer = '\0';
    if (pszLanguage && *pszLanguage) m_strLanguage = pszLanguage;
    AllocateNames(pContext);
    const char* pszName = "";
    if (pContext)
        pszName = m_strCtxImplName;
    else if (m_pImplNameObj)
        pszName = m_pImplNameObj->pszName(nullptr, 0, nullptr);
    fJnSafeCopy(pszBuffer, pszName ? pszName : "", kNameLen);
    // The language holds for this call only; left in place, it would displace the object's own
    // language in the next record.
    m_strLanguage.Empty();
    return pszBuffer;
}

// Blanks inside the name become underscores, "MY PROG" gives "MY_PROG"; the stored name is not
// changed.
char* JnGenObj::pszGetImplName(char* pszBuffer, JnObj* pContext)
{
    pszGetImplNameUnchanged(pszBuffer, nullptr, pContext);
    for (char* p = pszBuffer; *p; ++p)
        if (*p == ' ') *p = '_';
    return pszBuffer;
}

// Allocates first, because only then is it known whether a file name exists. pszGetFileName
// depends on that order: when this returns 0 without a context, m_pFileNameObj is not null.
int JnGenObj::fSgtFileName(JnObj* pContext)
{
    AllocateNames(pContext);
    return pContext ? m_strCtxFileName.IsEmpty() : m_pFileNameObj == nullptr;
}

char* JnGenObj::pszGetFileName(char* pszBuffer, JnObj* pContext)
{
    *pszBuffer = '\0';
    if (fSgtFileName(pContext)) return pszGetSgtName(pszBuffer, 36);
    RyString str = pContext ? m_strCtxFileName : RyComponentManager::GetOriginalName(m_pFileNameObj);
    fJnSafeCopy(pszBuffer, str.c_str(), kNameLen);
    return pszBuffer;
}

namespace {
// Stores the name through the verb: the Name object found or made, the object's first
// effective triple kept, changed to point to it, or a new one. 0, else the given failures.
int iStoreName(JnObj* pObj, JnQryObj* pQry, JnVerb* pVerb, const char* pszName, int fCheck, int iMissing,
               int iNotStored, int iCardinality)
{
    // The last three arguments are the codes the callback returns: 2, 3, 4 for the implementation
    // name and 5, 6, 7 for the file name.
    if (!pszName || !*pszName) return iMissing;
    // An existing Name object is looked for first, so objects with the same name share one and a
    // new one is made only when none is found.
    JnObj* pName = pk_TYPE_Name->FindObjectByObName(pszName, nullptr, nullptr, -1, 0);
    if (!pName && Mdl()) pName = Mdl()->NewObject(pszName, pk_TYPE_Name, nullptr);
    if (!pName) return iNotStored;
    JnContainer<JnQryTrp> triples;
    // The rank decides which triple counts as the first, so sorting is needed only when there are
    // several.
    if (pQry->iQueryTriples(triples, pVerb, 0, 0) > 1) SortContainer(triples, iJnSortQryTrpsByRank);
    JnQryTrp* pFirst = static_cast<JnQryTrp*>(triples.PeekHead());
    // A virtual triple is not the object's own stored one and is not changed; the object gets a
    // new triple instead.
    JnObj* pStored = pFirst && !pFirst->fIsVirtual() ? pFirst->pobjGetReal() : nullptr;
    bool fDone;
    if (pStored && pStored->fIsTriple()) {
        auto* pTrp = static_cast<JnTriple*>(pStored);
        // The name is already stored, so the model is left untouched and repeated calls change
        // nothing.
        if (pTrp->pobjGetTarget() == pName) return 0;
        // The returned change record serves only as the sign of success and belongs to this
        // function, which deletes it; null means the change was refused.
        JnChangedTriple* pUndo = pTrp->pkChangeTriple(pObj, pTrp->pkGetVerbAlias(), pName, nullptr, 1, 0, fCheck);
        fDone = pUndo != nullptr;
        delete pUndo;
    } else {
        fDone = Mdl() && Mdl()->CreateTriple(pObj, pVerb, pName, fCheck);
    }
    if (fDone) return 0;
    // The reason for the refusal is known only from the last message, so it is read straight after
    // the failure, before another message can replace it.
    int iLast = pkRepoCallbacks()->GetLastErrorId();
    return iLast == kMsgOneToMany || iLast == kMsgManyToOne ? iCardinality : iNotStored;
}
} // namespace

// Called by the plug-in, possibly for an object other than the one being allocated. The
// implementation name is stored first and stays stored if the file name then fails: for a type
// with both verbs, 5 means that the first was stored and no file name was given.
int NameAllocatorCallback(int32_t lTypeId, int32_t lSurrogate, char* pszImplName, char* pszFileName, int fCheck)
{
    JnMetaData* pMeta = Meta();
    // The id comes from outside, so it is held to 0 to 255 before it is used for the lookup.
    JnObjType* pType = pMeta && lTypeId >= 0 && lTypeId <= 255 ? pMeta->pkGetType(lTypeId) : nullptr;
    JnObj* pObj = pType ? pType->FindObject(lSurrogate) : nullptr;
    if (!pObj) return 1;
    JnGenObj gen(pObj, nullptr, 0);
    JnVerb* pImplVerb = gen.pkGetImplNameVerb();
    JnVerb* pFileVerb = gen.pkGetFileNameVerb();
    // A type with neither verb has nothing to store, which counts as done.
    if (!pImplVerb && !pFileVerb) return 0;
    // The objects of a COM wrapper package keep the names of their type library.
    if (std::unique_ptr<RyCMObjectBase> pWrapper(RyComponentManager::GetComponentObject(pObj));
        pWrapper && RyComponentManager::IsComObj(pObj) && !RyComponentManager::IsComConnObj(pObj) &&
        !RyComponentManager::IsEJBConnectorObj(pObj))
        return 0;
    char szName[JnObj::kNameBufLen];
    pkRepoCallbacks()->ErrorLog(kMsgAllocating, pImplVerb && pszImplName ? pszImplName : "",
                                pFileVerb && pszFileName ? pszFileName : "",
                                pObj->pszName(szName, JN_NAME_TYPE | JN_NAME_LIB_MODEL, nullptr));
    JnQryObj* pQry = gen.pkGetQueryObject();
    // Without a query object nothing can be stored; the code is that of the first name that would
    // have been tried.
    if (!pQry) return pImplVerb ? 3 : 6;
    if (pImplVerb)
        if (int i = iStoreName(pObj, pQry, pImplVerb, pszImplName, fCheck, 2, 3, 4)) return i;
    if (pFileVerb)
        if (int i = iStoreName(pObj, pQry, pFileVerb, pszFileName, fCheck, 5, 6, 7)) return i;
    return 0;
}
