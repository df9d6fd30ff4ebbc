// A group model's library references: their lines in "lib.tab", the aliases under which the
// libraries' objects are held, the look-ups, connection tests, the check that a library
// is as last seen, and the library objects the host keeps as shadows.
#include "repository/grpmdl/jngmprivate.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/lclmdl/jnaliastbl.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnappstate.h"
#include "repository/utils/jnsurrogate.h"
#include "repository/utils/rycallbacks.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryctime.h"
#include "platform/ryutil/rydefault.h"
#include "resources/ids/groupmodel-rest.h"
#include "resources/ids/grpmdl2.h"
#include "resources/ids/repository.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {
const char kSource[] = "Src\\GrpMdl\\Libs";
// The aliases of library models: 1 to 99.
constexpr int kAliases = 100;
// References beyond this leave no alias free.
constexpr size_t kMaxRefs = 97;

// Built and seeded from the clock on the first call, then shared by every model in the process;
// SeedAliases reseeds this same generator, so a fixed seed gives a repeatable run of draws.
std::mt19937& AliasGenerator()
{
    static std::mt19937 gen(static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    return gen;
}

// A whole decimal field as a 32-bit value.
bool fField(const std::string& str, long long& ll)
{
    // strtoll accepts an empty string as zero with nothing left over, so the test below would pass
    // it.
    if (str.empty()) return false;
    char* pszEnd = nullptr;
    // strtoll sets errno only when it fails, so a value left by an earlier call would look like an
    // overflow here.
    errno = 0;
    ll = std::strtoll(str.c_str(), &pszEnd, 10);
    // The range spans signed and unsigned 32-bit values, since one check serves both kinds of
    // field: -1 and 4294967295 both pass, while 4294967296 does not.
    return *pszEnd == '\0' && errno != ERANGE && ll >= INT32_MIN && ll <= UINT32_MAX;
}

// A time as "time long-date".
struct Stamp {
    explicit Stamp(LONG l) : time(l) {}
    const char* Time() const { return time.GetTime(); }
    const char* Date() const { return time.GetLongDate(); }
    RyCTime time;
};
} // namespace

// The reference.

void JnLibRef::Init()
{
    m_dwCreateId = 0;
    // -1 marks an id not yet known. fOpened fills both from the library's own id when it first
    // opens it.
    m_iSelfId = m_iAlias = -1;
    m_dir = JnOSDirectory();
    m_lChgSur = m_lChgTim = 0;
    m_fDirect = m_fObjRefs = m_fDisCon = 0;
    m_pSrc = m_pTgt = nullptr;
}

// Gives 1 for a reference, 0 when no further line can be read and -1 for a malformed line;
// fLoadLibRefs takes 0 as the normal end and -1 as a failure.
int JnLibRef::fRead(JnFileDesc& file)
{
    std::string strLine;
    if (!file.fGetLine(strLine)) return 0;
    return fRead9(GmLine(strLine.c_str()).c_str(), file.pszGetName()) ? 1 : -1;
}

// Checks every field before it sets a member, so a bad line is logged and leaves the reference as
// it was. Fields after the ninth are ignored.
int JnLibRef::fRead9(const char* pszLine, const char* pszFile)
{
    std::vector<std::string> fields;
    std::string str(pszLine ? pszLine : "");
    // Empty fields are kept, so a missing value cannot shift the ones after it: "5", tab, tab, "7"
    // gives three fields, the middle one empty.
    for (size_t i = 0;;) {
        size_t j = str.find('\t', i);
        fields.push_back(str.substr(i, j == std::string::npos ? std::string::npos : j - i));
        if (j == std::string::npos) break;
        i = j + 1;
    }
    long long all[9] = {};
    bool fOk = fields.size() >= 9 && !fields[3].empty();
    for (int i = 0; fOk && i < 9; ++i)
        if (i != 3) fOk = fField(fields[static_cast<size_t>(i)], all[i]);
    if (!fOk) {
        pkRepoCallbacks()->ErrorLog(kMsgBadLine, pszFile ? pszFile : "", str.c_str());
        return 0;
    }
    // Blanks are kept as '*'; a path from a Windows server may use either separator.
    std::string strPath = fields[3];
    std::replace(strPath.begin(), strPath.end(), '*', ' ');
    std::replace(strPath.begin(), strPath.end(), '\\', '/');
    m_dwCreateId = static_cast<DWORD>(all[0]);
    m_iSelfId = static_cast<int>(all[1]);
    // An alias of -1 stands for the library's own id: self id 5 with alias -1 is held under 5.
    m_iAlias = all[2] == -1 ? m_iSelfId : static_cast<int>(all[2]);
    SetPath(strPath.c_str());
    m_lChgSur = static_cast<LONG>(all[4]);
    m_lChgTim = static_cast<LONG>(all[5]);
    m_fDirect = static_cast<int>(all[6]);
    m_fObjRefs = static_cast<int>(all[7]);
    m_fDisCon = static_cast<int>(all[8]);
    return 1;
}

// The field order and the '*' for a blank must match fRead9. The create id goes out as a signed
// number and its cast back to DWORD restores the same bits: 4000000000 is written as -294967296.
int JnLibRef::fWrite(JnFileDesc& file) const
{
    std::string strPath = GetPath();
    std::replace(strPath.begin(), strPath.end(), ' ', '*');
    return file.fPrintf("%ld\t%d\t%d\t%s\t%ld\t%ld\t%d\t%d\t%d\n", static_cast<long>(static_cast<LONG>(m_dwCreateId)),
                        m_iSelfId, m_iAlias, strPath.c_str(), static_cast<long>(m_lChgSur),
                        static_cast<long>(m_lChgTim), m_fDirect, m_fObjRefs, m_fDisCon);
}

RyString JnLibRef::GetPathStr() const
{
    RyString str(GetPath());
    if (JnIntOptions::GetIntOption(JN_OPT_SHOW_SURROGATES)) {
        RyString strIds;
        strIds.Format("[%d=>%d]", m_iSelfId, m_iAlias);
        str += strIds;
    }
    return str;
}

// The flag sits on the model that holds the reference, because its whole table is rewritten at the
// next save. A reference without a holder marks nothing.
void JnLibRef::MarkChanged()
{
    if (m_pSrc) m_pSrc->SetLibRefsChanged();
}

// Merges what another reference to the same library knows. The change number only moves forward
// and takes its time along, since fChkLibChg tests the two as a pair: 100 merged with 120 gives
// 120 and its time, merged with 90 it stays 100.
LONG JnLibRef::ReSetChgSur(const JnLibRef& other)
{
    if (m_dwCreateId == 0 && other.m_dwCreateId != 0) {
        m_dwCreateId = other.m_dwCreateId;
        MarkChanged();
    }
    if (other.m_lChgSur > m_lChgSur) {
        m_lChgSur = other.m_lChgSur;
        m_lChgTim = other.m_lChgTim;
        MarkChanged();
    }
    // A disconnected reference answers -1, though the merge above has still been done.
    return m_fDisCon ? -1 : m_lChgSur;
}

// Aliases.

void JnGrpMdl::SeedAliases(uint32_t uSeed) { AliasGenerator().seed(uSeed); }

int JnGrpMdl::AllocID(int iExclude)
{
    // From 98 references on nothing is drawn: a caller that excludes no alias gets the model's own
    // id, any other gets -1.
    if (m_libRefs.size() > kMaxRefs) return iExclude == 0 ? m_iId : -1;
    auto fFree = [this, iExclude](int i) { return i != 0 && i != iExclude && !pGetAliasLib(i); };
    // Drawn at random, so that models made apart seldom give one library the same alias.
    for (int iTry = 0; iTry < 10 * kAliases; ++iTry)
        if (int i = static_cast<int>(AliasGenerator()() % kAliases); fFree(i)) return i;
    // After 1000 draws without luck an ordered sweep settles it, so a -1 from here means that each
    // of 1 to 99 is taken or excluded.
    for (int i = 1; i < kAliases; ++i)
        if (fFree(i)) return i;
    return -1;
}

// The host's own id is excluded because its own objects are held under it. On failure the
// reference is left with alias -1, so a caller must not go on using it.
int JnGrpMdl::AllocAlias(JnLibRef& ref)
{
    RY_ASSERT_AT(m_fHost, 494, return 0);
    int iAlias = AllocID(m_iId);
    ref.SetAliasID(iAlias);
    if (iAlias != -1) return 1;
    pkRepoCallbacks()->RaiseError(kMsgLibLimit, 1);
    return 0;
}

// Look-ups.

JnLibRef* JnGrpMdl::pGetAliasLib(int iAlias) const
{
    for (const auto& p : m_libRefs)
        if (p->GetAliasID() == iAlias) return p.get();
    return nullptr;
}

// Finds only references whose create id is still unknown; the self id is not unique among
// libraries, so identified ones are looked up by create id instead.
JnLibRef* JnGrpMdl::pGetLibRef(int iSelfId) const
{
    for (const auto& p : m_libRefs)
        if (p->GetSelfID() == iSelfId && p->GetCreateID() == 0) return p.get();
    return nullptr;
}

JnLibRef* JnGrpMdl::pGetLibRef(DWORD dwCreateId) const
{
    // Zero means "not known", so it must not match the first reference that has no create id
    // either.
    if (dwCreateId == 0) return nullptr;
    for (const auto& p : m_libRefs)
        if (p->GetCreateID() == dwCreateId) return p.get();
    return nullptr;
}

// Depth-first search over direct references: this model's own first, then those of its open
// libraries. The outermost call supplies the visited list and the nested ones share it, so two
// libraries that refer to each other do not recurse without end.
JnLibRef* JnGrpMdl::pFindLibRef(DWORD dwCreateId, std::vector<const JnGrpMdl*>* pVisited) const
{
    std::vector<const JnGrpMdl*> visited;
    if (!pVisited) pVisited = &visited;
    pVisited->push_back(this);
    for (const auto& p : m_libRefs)
        if (p->fIsDirect() && p->GetCreateID() == dwCreateId && dwCreateId != 0) return p.get();
    for (const auto& p : m_libRefs) {
        const JnGrpMdl* pLib = p->fIsDirect() ? p->pGetTgtMdl() : nullptr;
        if (!pLib || std::find(pVisited->begin(), pVisited->end(), pLib) != pVisited->end()) continue;
        if (JnLibRef* pFound = pLib->pFindLibRef(dwCreateId, pVisited)) return pFound;
    }
    return nullptr;
}

// The model's own id counts as connected, and an alias without a reference as disconnected.
int JnGrpMdl::fChkDisCon(int iAlias) const
{
    if (iAlias == m_iId) return 1;
    JnLibRef* pRef = pGetAliasLib(iAlias);
    return pRef && !pRef->fIsDisCon();
}

int JnGrpMdl::fChkDisCons(int iAlias) const
{
    if (!fChkDisCon(iAlias)) return 0;
    JnGrpMdl* pHost = pk_APP ? pk_APP->pkGrpMdl : nullptr;
    // A library also needs the host's consent, as the host may have dropped the alias. The host
    // itself, or a model without a host, relies on its own answer alone.
    return m_fHost || !pHost || pHost == this || pHost->fChkDisCon(iAlias);
}

// "lib.tab".

int JnGrpMdl::fLoadLibRefs()
{
    // This frees the old references, so pointers handed out by the look-ups end here. After a
    // malformed line the list keeps the references read before it and the result is 0.
    m_libRefs.clear();
    char sz[RY_MAX_PATH];
    JnFileDesc file;
    if (!file.fOpen(LibFile(sz), "r")) return 0;
    for (;;) {
        auto pRef = std::make_unique<JnLibRef>();
        int iRead = pRef->fRead(file);
        if (iRead <= 0) return iRead == 0;
        pRef->SetSrcMdl(this);
        m_libRefs.push_back(std::move(pRef));
    }
}

int JnGrpMdl::fSaveLibs()
{
    char sz[RY_MAX_PATH];
    const auto& refs = m_libRefs;
    if (!fGmRewrite(
            LibFile(sz),
            [&refs](JnFileDesc& file) {
                for (const auto& p : refs)
                    if (!p->fWrite(file)) return 0;
                return 1;
            },
            Fs()))
        return 0;
    // In the host a changed table is also a change of the model and goes into its change log,
    // under the number already held or, if there is none, a new one.
    if (m_fHost && m_fLibRefsChgd) {
        if ((!m_pChange || m_pChange->lChange == 0) && !SetNextChangeNo()) return 0;
        if (!fRecordChange()) return 0;
    }
    // Cleared only when all the steps above succeeded, so a failed save leaves the table marked
    // for the next one.
    m_fLibRefsChgd = 0;
    return 1;
}

int JnGrpMdl::fInitLibRefs(JnOSDirectory& dir, int id)
{
    std::string strPath = std::string(dir.Path()) + "/lib.tab";
    std::vector<JnLibRef> refs;
    for (const auto& p : m_libRefs) {
        if (!p->fIsDirect()) continue;
        // The changes are made to a copy, so this model's own references keep their aliases and
        // change stamps.
        JnLibRef ref(*p);
        ref.SetObjRefs(0);
        ref.SetDisCon(0);
        // With change number 0 fChkLibChg accepts the library in whatever state it is, so the new
        // model starts without a last seen change.
        ref.SetChgSur(0);
        ref.SetChgTim(0);
        // The new model's own objects take its id: a library under that alias moves.
        while (ref.GetAliasID() == id)
            if (!AllocAlias(ref)) return 0;
        refs.push_back(ref);
    }
    return fGmRewrite(strPath.c_str(), [&refs](JnFileDesc& file) {
        for (const JnLibRef& ref : refs)
            if (!ref.fWrite(file)) return 0;
        return 1;
    });
}

// Checks.

int JnGrpMdl::fShipLibOK(JnLibRef&)
{
    // No shipped library models are known.
    return 0;
}

// Called on the library, with a reference telling what its holder last saw. If that was change
// 120, the library must still give change 120 the recorded time; later changes, say up to 150, do
// no harm. A different time means another line of changes, and a reference that has seen none
// passes.
int JnGrpMdl::fChkLibChg(JnLibRef& ref)
{
    if (ref.GetChgSur() == 0 || tGetChgTim(ref.GetChgSur()) == ref.GetChgTim() || fShipLibOK(ref)) return 1;
    LONG lHighTime = 0;
    // The latest change only chooses the message: a library at least as recent as the reference
    // has branched off, an earlier one is an older state.
    surGetHiChange(lHighTime);
    Stamp r(ref.GetChgTim()), h(lHighTime), c(static_cast<LONG>(m_dwCreateId));
    const char* pszHolder = ref.pGetSrcMdl() ? ref.pGetSrcMdl()->Path() : "";
    if (ref.GetCreateID() == 0)
        pkRepoCallbacks()->RaiseError(kMsgLibNotCurrent, 1, pszHolder, ref.GetPath(), r.Time(), r.Date(), Path(),
                                      c.Time(), c.Date(), h.Time(), h.Date());
    else
        pkRepoCallbacks()->RaiseError(lHighTime >= ref.GetChgTim() ? kMsgLibBranch : kMsgLibOlder, 1, pszHolder,
                                      ref.GetPath(), r.Time(), r.Date(), Path(), h.Time(), h.Date());
    return 0;
}

// Called on the holder of the reference, and only writes to the log. Without an open library just
// a disconnected reference is reported, and news of later changes comes from the host alone.
int JnGrpMdl::fLibRefMsgs(JnLibRef& ref)
{
    JnGrpMdl* pLib = ref.pGetTgtMdl();
    if (!pLib) return ref.fIsDisCon() ? pkRepoCallbacks()->ErrorLog(kMsgLibDropped, ref.GetPath(), Path()) : 0;
    if (RyStrCmpI(pLib->Path(), ref.GetPath()) != 0)
        pkRepoCallbacks()->ErrorLog(kMsgLibMoved, pLib->Path(), ref.GetPath(), Path());
    LONG lHighTime = 0;
    if (m_fHost && pLib->surGetHiChange(lHighTime) > ref.GetChgSur()) {
        Stamp h(lHighTime), r(ref.GetChgTim());
        pkRepoCallbacks()->ErrorLog(kMsgLibChanged, pLib->Path(), h.Time(), h.Date(), r.Time(), r.Date());
    }
    return 1;
}

// Library objects in the host's table.

int JnGrpMdl::fSetLibObjRef(JnObj* pObj)
{
    RY_ASSERT_AT(pObj && m_fHost && pObj->fIsFromLibrary(), 1039, return 0);
    // The high byte of an object's surrogate is the alias of the library it came from.
    JnLibRef* pRef = pGetAliasLib(GetHighByte(pObj->surGetSurrogate()));
    if (!pRef || pRef->fIsDisCon()) return 0;
    // Only a stored object sets the mark, and only the first one does, so further objects of that
    // library cause no new save of the table.
    if (pObj->JnObjRecord::fIsStored() && !pRef->fHasObjRefs()) {
        pRef->SetObjRefs(1);
        m_fLibRefsChgd = 1;
    }
    return 1;
}

void JnGrpMdl::AddScopeRef(JnObj* pObj)
{
    if (pObj && !m_scopeRefs.Has(pObj)) m_scopeRefs.AddToTail(pObj);
}

void JnGrpMdl::ChkScopedRefs()
{
    JnMetaData* pMeta = Meta();
    if (!pMeta) return;
    // The roots are collected first and checked after the walk, so that whatever a check does to
    // the objects cannot disturb the tables being walked. Two objects under one root enter it
    // twice.
    std::vector<JnObj*> roots;
    for (JnObjType* pType = pMeta->Types(); pType; pType = pType->Next()) {
        if (pType->fIsTriple()) continue;
        pType->Objects().ForEach([&roots](JnObj* pObj) {
            if (!pObj->fIsFromLibrary() || !pObj->fIsReferenced()) return;
            JnObj* pRoot = pObj;
            // The bound ends the climb even if the scopes form a cycle.
            for (int i = 0; pRoot->pobjGetScope() && i < 1000; ++i) pRoot = pRoot->pobjGetScope();
            roots.push_back(pRoot);
        });
    }
    for (JnObj* pRoot : roots) pRoot->ChkScopedRefs();
}

// The open library of a reference.

JnGrpMdl* JnLibRef::pReSetTgtMdl()
{
    JnMetaData* pMeta = Meta();
    // Dropped before the search, so a library closed in the meantime leaves null and not the old
    // pointer.
    m_pTgt = nullptr;
    if (!pMeta) return nullptr;
    for (JnGrpMdl* pMdl : pMeta->Models().Elements()) {
        // The strongest identity known decides: the create id, else the self id with the time of
        // the last seen change, else the path regardless of case.
        bool fFound = m_dwCreateId != 0 ? pMdl->GetCreateID() == m_dwCreateId
                      : m_lChgSur != 0  ? pMdl->iGetId() == m_iSelfId && pMdl->tGetChgTim(m_lChgSur) == m_lChgTim
                                        : RyStrCmpI(pMdl->Path(), GetPath()) == 0;
        if (!fFound) continue;
        m_pTgt = pMdl;
        break;
    }
    if (m_pTgt && m_dwCreateId == 0) {
        RY_ASSERT_AT(m_pSrc, 174, return m_pTgt);
        // The create id learnt here makes the next search exact, even after the library has moved.
        m_dwCreateId = m_pTgt->GetCreateID();
        MarkChanged();
    }
    return m_pTgt;
}

RyString JnLibRef::sReSetPath()
{
    if (m_pTgt && RyStrCmpI(m_pTgt->Path(), GetPath()) != 0) {
        pkRepoCallbacks()->ErrorLog(kMsgLibMoved, m_pTgt->Path(), GetPath(), m_pSrc ? m_pSrc->Path() : "");
        SetPath(m_pTgt->Path());
        MarkChanged();
    }
    return GetPathStr();
}

// Brings the reference up to the open library's latest change, never back, and gives -1 when no
// library is open.
LONG JnLibRef::ReSetChgSur()
{
    if (!m_pTgt) return -1;
    LONG lTime = 0;
    LONG lHigh = m_pTgt->surGetHiChange(lTime);
    if (lHigh > m_lChgSur) {
        m_lChgSur = lHigh;
        m_lChgTim = lTime;
        MarkChanged();
    }
    return m_lChgSur;
}

// Opening the libraries.

JnGrpMdl::JnGrpMdl(JnLibRef& ref) : JnOSDirectory(ref.GetPath())
{
    // Set before opening, because SetLibAlias insists on a model that is not the host. A
    // constructor cannot return a failure, so the caller must test IsConnected and delete a model
    // that did not connect.
    m_fHost = 0;
    Init();
    m_fConnected = fOpenLib(ref);
}

JnGrpMdl* JnGrpMdl::pOpenModel(DWORD dwCreateId) const
{
    JnMetaData* pMeta = Meta();
    if (!pMeta || dwCreateId == 0) return nullptr;
    for (JnGrpMdl* pMdl : pMeta->Models().Elements())
        if (pMdl != this && pMdl->GetCreateID() == dwCreateId) return pMdl;
    return nullptr;
}

int JnGrpMdl::fOpenLib(JnLibRef& ref)
{
    if (!fOpened(ref)) return 0;
    JnGrpMdlLock lock(this, IO_READ);
    if (!lock.fGranted()) return 0;
    // The same library is already open: the reference is pointed at that instance, and the 0 makes
    // the caller delete this one. So a 0 with a target set is not an error.
    if (JnGrpMdl* pOpen = pOpenModel(m_dwCreateId)) {
        ref.SetTgtMdl(pOpen);
        return 0;
    }
    int iAlias = SetLibAlias(ref);
    if (iAlias == -1 || !fLoadAs(iAlias)) return 0;
    ref.SetTgtMdl(this);
    // Entered before its own libraries are opened, so that one referring back to this model finds
    // it open and the recursion ends.
    if (JnMetaData* pMeta = Meta()) pMeta->Models().Add(this, iAlias);
    fLoadLibMdls();
    return 1;
}

// A self id of -1 marks a reference never opened, which is tried at its path only. One seen before
// is searched for and must prove its identity. What the opened model tells is then stored in the
// reference.
int JnGrpMdl::fOpened(JnLibRef& ref)
{
    int fOk = ref.GetSelfID() == -1 ? fOpen() : fFindLibDir(ref);
    if (!fOk) return 0;
    if (ref.GetCreateID() == 0) {
        ref.SetCreateID(m_dwCreateId);
        if (ref.pGetSrcMdl()) ref.pGetSrcMdl()->SetLibRefsChanged();
    }
    if (ref.GetSelfID() == -1) ref.SetSelfID(m_iId);
    if (ref.GetAliasID() == -1) ref.SetAliasID(m_iId);
    return 1;
}

int JnGrpMdl::fFindLibDir(JnLibRef& ref)
{
    JnLoginUIData* pLogin = JnLoginUIData::pkGet();
    // The path last used is stored by fSetLibsOK under the create id, so it finds a library that
    // has moved since the reference was written. The reference's own path is the default.
    if (ref.GetCreateID() != 0 && !(pLogin && pLogin->fResetIniLibs())) {
        char szKey[16], szPath[RY_MAX_PATH];
        std::snprintf(szKey, sizeof szKey, "%lu", static_cast<unsigned long>(ref.GetCreateID()));
        SetPath(GetDefault(GmText(kTxtLibPathsSection), szKey, ref.GetPath(), szPath));
    }
    // Without a dialog to ask through (a login from a batch), the library is looked for
    // where it was last found only; a folder that is not there is told by fOpen.
    const bool fCanAsk = pLogin || JnLibUIData::pkGet();
    if (fCanAsk && (!pLogin || pLogin->fPromptAll()) && !fFindLibDlg()) return 0;
    // Repeats until the right library opens or the dialog is given up; without a dialog there is
    // one try.
    for (;;) {
        if (fOpen() && fChkLibID(ref)) return 1;
        if (!fCanAsk || !fFindLibDlg()) return 0;
    }
}

int JnGrpMdl::fFindLibDlg()
{
    Window* pParent = JnLoginUIData::pkGet() ? JnLoginUIData::pkGet()->pkGetWindow()
                      : JnLibUIData::pkGet() ? JnLibUIData::pkGet()->pkGetWindow()
                                             : nullptr;
    RY_ASSERT_AT(JnLoginUIData::pkGet() || JnLibUIData::pkGet(), 174, return 0);
    return pkRepoCallbacks()->fFindLibraryModel(pParent, this);
}

int JnGrpMdl::fChkLibID(JnLibRef& ref)
{
    if (ref.GetCreateID() != 0 && ref.GetCreateID() != m_dwCreateId) {
        Stamp c(static_cast<LONG>(m_dwCreateId)), r(static_cast<LONG>(ref.GetCreateID()));
        pkRepoCallbacks()->RaiseError(kMsgLibNotSame, 1, Path(), c.Time(), c.Date(), ref.GetPath(), r.Time(), r.Date());
        return 0;
    }
    // If the library is already open, the change check is skipped, since fOpenLib will use that
    // instance and drop this one.
    if (m_iId == ref.GetSelfID()) return pOpenModel(ref.GetCreateID()) || fChkLibChg(ref);
    pkRepoCallbacks()->RaiseError(kMsgLibWrongId, 1, Path(), m_iId, ref.GetPath(), ref.GetSelfID());
    return 0;
}

// Finds or adds the host's reference to this library and returns the alias its objects are loaded
// under, or -1 if it cannot be used. The host decides the alias, so that one library has the same
// alias whichever model refers to it.
int JnGrpMdl::SetLibAlias(JnLibRef& ref)
{
    RY_ASSERT_AT(!m_fHost, 383, return -1);
    JnGrpMdl* pHost = pk_APP ? pk_APP->pkGrpMdl : nullptr;
    RY_ASSERT_AT(pHost, 383, return -1);
    JnLibRef* pHostRef = pHost->pMatchLibRef(ref);
    if (!pHostRef) {
        pHostRef = pHost->pAddLibRef(ref);
        if (!pHostRef) {
            pkRepoCallbacks()->ErrorLog(kMsgLibNotOpened, ref.GetPath());
            return -1;
        }
    } else if (!fChkLibChg(*pHostRef)) {
        return -1;
    }
    // The host's own objects and each other library keep aliases of their own.
    JnLibRef* pSame = pHost->pGetAliasLib(pHostRef->GetAliasID());
    if (pHostRef->GetAliasID() == pHost->iGetId() || (pSame && pSame != pHostRef)) {
        if (!pHost->AllocAlias(*pHostRef)) return -1;
        pHost->SetLibRefsChanged();
    }
    // The library has been opened again, so its disconnection no longer holds.
    if (pHostRef->fIsDisCon()) {
        pHostRef->SetDisCon(0);
        pHost->SetLibRefsChanged();
        pkRepoCallbacks()->ErrorLog(kMsgLibFoundAgain, pHostRef->GetPath(), pHost->Path(), Path());
    }
    pHostRef->SetTgtMdl(this);
    return pHostRef->GetAliasID();
}

JnLibRef* JnGrpMdl::pMatchLibRef(JnLibRef& ref)
{
    if (ref.pGetSrcMdl() == this) return &ref;
    if (JnLibRef* p = pGetLibRef(ref.GetCreateID())) return p;
    for (const auto& p : m_libRefs) {
        JnLibRef& cand = *p;
        // Two known create ids that differ mean two libraries, and equal ones were found above.
        // Only pairs with at least one unknown are left to compare.
        if (cand.GetSelfID() != ref.GetSelfID() || (cand.GetCreateID() != 0 && ref.GetCreateID() != 0)) continue;
        // An open library on either side must bear out the change the other side last saw; a
        // shared self id alone proves little.
        if (ref.pGetTgtMdl() && !ref.pGetTgtMdl()->fChkLibChg(cand)) continue;
        if (cand.pGetTgtMdl() && !cand.pGetTgtMdl()->fChkLibChg(ref)) continue;
        // Equal paths settle it silently, otherwise the user is asked.
        if (RyStrCmpI(cand.GetPathStr(), ref.GetPathStr()) == 0 || fSameLibDlg(ref, cand)) {
            pSetMatchLibRef(ref, cand);
            return &cand;
        }
    }
    return nullptr;
}

void JnGrpMdl::pSetMatchLibRef(JnLibRef& ref, JnLibRef& cand)
{
    // The side with a create id passes it to the side without. If neither has one, only the
    // candidate's open library can be passed on; if both have, nothing is changed.
    JnLibRef& from = ref.GetCreateID() != 0 ? ref : cand;
    JnLibRef& to = ref.GetCreateID() != 0 ? cand : ref;
    if (to.GetCreateID() != 0) return;
    to.SetCreateID(from.GetCreateID());
    if (!to.pGetTgtMdl()) to.SetTgtMdl(from.pGetTgtMdl());
    if (to.pGetSrcMdl()) to.pGetSrcMdl()->SetLibRefsChanged();
}

int JnGrpMdl::fSameLibDlg(JnLibRef& ref, JnLibRef& cand)
{
    RyString strText;
    strText.Format(GmText(kTxtSameLibQuestion), ref.GetPath(), ref.pGetSrcMdl() ? ref.pGetSrcMdl()->Path() : "",
                   cand.pGetTgtMdl() ? cand.pGetTgtMdl()->Path() : cand.GetPath(),
                   cand.pGetSrcMdl() ? cand.pGetSrcMdl()->Path() : "");
    std::string strCaption = GmText(kTxtSameLibCaption);
    Window* pParent = JnLoginUIData::pkGet() ? JnLoginUIData::pkGet()->pkGetWindow() : nullptr;
    return pkRepoCallbacks()->AskYesNo(0, strCaption.data(), const_cast<char*>(strText.c_str()), nullptr, pParent);
}

JnLibRef* JnGrpMdl::pAddLibRef(JnLibRef& ref)
{
    RY_ASSERT_AT(m_fHost, 448, return nullptr);
    auto pNew = std::make_unique<JnLibRef>();
    pNew->SetCreateID(ref.GetCreateID());
    pNew->SetSelfID(ref.GetSelfID());
    pNew->SetPath(ref.GetPath());
    pNew->SetSrcMdl(this);
    pNew->SetTgtMdl(ref.pGetTgtMdl());
    auto fFree = [this](int i) { return i >= 1 && i < kAliases && i != m_iId && !pGetAliasLib(i); };
    // The library's own id is preferred, then the alias the other model uses, and only then a
    // drawn one. With self id 12 taken and alias 40 free, the host uses 40.
    if (fFree(ref.GetSelfID()))
        pNew->SetAliasID(ref.GetSelfID());
    else if (fFree(ref.GetAliasID()))
        pNew->SetAliasID(ref.GetAliasID());
    else if (!AllocAlias(*pNew))
        return nullptr;
    m_libRefs.push_back(std::move(pNew));
    m_fLibRefsChgd = 1;
    return m_libRefs.back().get();
}

int JnGrpMdl::fLoadLibMdls()
{
    if (!fLoadLibRefs()) return 0;
    // Opening a library can add references to the host's list: walk it by index.
    for (size_t i = 0; i < m_libRefs.size(); ++i) {
        JnLibRef& ref = *m_libRefs[i];
        // Indirect references are not opened from here, and a library already open only needs its
        // target set.
        if (!ref.fIsDirect() || ref.pReSetTgtMdl()) continue;
        JnLibRef copy(ref);
        auto* pLib = new JnGrpMdl(copy);
        JnLibRef& now = *m_libRefs[i];
        now = copy;
        if (!pLib->IsConnected()) delete pLib;
    }
    return 1;
}

int JnGrpMdl::fChkLibRefs()
{
    JnGrpMdl* pHost = pk_APP ? pk_APP->pkGrpMdl : nullptr;
    for (size_t i = 0; i < m_libRefs.size(); ++i) {
        JnLibRef& ref = *m_libRefs[i];
        // Matching first lets a create id known to one side reach the other before the library is
        // looked up.
        if (!m_fHost && pHost) pHost->pMatchLibRef(ref);
        JnGrpMdl* pLib = ref.pReSetTgtMdl();
        if (!pLib) continue;
        if (!pLib->fChkLibChg(ref)) return 0;
        // Only the host descends into the libraries. They check their own references and go no
        // deeper, so references in a circle cannot recurse.
        if (m_fHost && pLib->IsLibrary() && !pLib->fChkLibRefs()) return 0;
    }
    return 1;
}

void JnGrpMdl::ClearLibMdls()
{
    if (JnMetaData* pMeta = Meta()) {
        // Taken out first, so that the loop deletes the libraries but not this model, which is
        // then entered again under its own id.
        pMeta->Models().RemoveElem(this);
        for (JnGrpMdl* pOther : pMeta->Models().Elements()) {
            pMeta->Models().RemoveElem(pOther);
            delete pOther;
        }
        pMeta->Models().Add(this, m_iId);
    }
    // Reads the references back from the disk, which discards changes not yet saved.
    fLoadLibRefs();
    pkRepoCallbacks()->RaiseError(kMsgLibConflict, 1);
}

void JnGrpMdl::ClearLostModels()
{
    RY_ASSERT_AT(m_fHost, 826, return);
    JnMetaData* pMeta = Meta();
    if (!pMeta) return;
    // Which libraries are lost is decided before any goes, so that no search meets one
    // already deleted.
    std::vector<JnLibRef*> lost;
    // Lost means open, not referred to directly by the host, and no longer reachable through any
    // direct reference.
    for (const auto& p : m_libRefs)
        if (!p->fIsDirect() && p->pGetTgtMdl() && !pFindLibRef(p->GetCreateID())) lost.push_back(p.get());
    for (JnLibRef* pRef : lost) {
        JnGrpMdl* pLib = pRef->pGetTgtMdl();
        pMeta->Models().RemoveElem(pLib);
        delete pLib;
        pRef->SetTgtMdl(nullptr);
        if (!Mdl()) pMeta->ClearTables(pRef->GetAliasID());
    }
    // The remaining libraries may still point at a deleted model, so all their targets are looked
    // up anew.
    for (JnGrpMdl* pLib : pMeta->Models().Elements())
        if (pLib != this)
            for (const auto& p : pLib->m_libRefs) p->pReSetTgtMdl();
}

int JnGrpMdl::fSetLibDirect(JnLibRef& ref)
{
    RY_ASSERT_AT(m_fHost, 741, return 0);
    // A library that connects belongs to the table of open group models.
    auto* pLib = new JnGrpMdl(ref);
    if (pLib->IsConnected()) {
        // The new library must agree with what every open model last saw. If it does not, all
        // libraries are closed, not just the new one.
        if (!fChkLibRefs()) {
            ClearLibMdls();
            return 0;
        }
        if (JnLocalMdl* pMdl = Mdl()) {
            pMdl->SetLocalLibs();
            pMdl->SetConfig();
            if (JnMetaData* pMeta = Meta()) pMeta->ClearVisibility();
            pMdl->SetChanged();
        }
        return 1;
    }
    delete pLib;
    // A model that did not connect either failed, leaving no target, or met its library already
    // open. The latter is a success if the path is the same and an error if the library was loaded
    // from elsewhere.
    JnGrpMdl* pOpen = ref.pGetTgtMdl();
    if (!pOpen) return 0;
    if (RyStrCmpI(pOpen->Path(), ref.GetPath()) == 0) return 1;
    Stamp c(static_cast<LONG>(pOpen->GetCreateID()));
    pkRepoCallbacks()->RaiseError(kMsgLibAlreadyLoaded, 1, ref.GetPath(), c.Time(), c.Date(), pOpen->Path());
    return 0;
}

int JnGrpMdl::fSetLibsOK()
{
    char szKey[16];
    std::snprintf(szKey, sizeof szKey, "%lu", static_cast<unsigned long>(m_dwCreateId));
    // fFindLibDir reads this entry when it next looks for the library.
    SetDefault(GmText(kTxtLibPathsSection), szKey, Path());
    if (m_fLibRefsChgd && (!fSaveLibs() || !fSetMdlVerNo())) return 0;
    for (const auto& p : m_libRefs)
        if (p->GetChgSur() != 0) fLibRefMsgs(*p);
    if (!m_fHost) return 1;
    JnMetaData* pMeta = Meta();
    // A library that fails does not keep the others from being saved; it only turns the result to
    // 0.
    int fOk = 1;
    if (pMeta)
        for (JnGrpMdl* pLib : pMeta->Models().Elements())
            if (pLib->IsLibrary() && !pLib->fSetLibsOK()) fOk = 0;
    return fOk;
}

// The library's aliases in the local model.

int JnGrpMdl::fSetLibChgs()
{
    JnLocalMdl* pMdl = Mdl();
    JnGrpMdl* pHost = pk_APP ? pk_APP->pkGrpMdl : nullptr;
    RY_ASSERT_AT(pMdl && pHost && !m_fHost, 861, return 0);
    JnLibRef* pHostRef = pHost->pGetLibRef(m_dwCreateId);
    RY_ASSERT_AT(pHostRef, 863, return 0);
    pHostRef->SetTgtMdl(this);
    if (pHostRef->ReSetChgSur() == -1) return 0;
    JnAliasTbl* pTable = pMdl->pInitAliasTbl(m_iAlias);
    RY_ASSERT_AT(pTable, 868, return 0);
    // The table translates the aliases used inside this library into the host's. If its own id is
    // 5 and the host holds it under 12, the entry is 5 to 12.
    pTable->SetAlias(m_iId, m_iAlias);
    for (size_t i = 0; i < m_libRefs.size(); ++i) {
        JnLibRef& ref = *m_libRefs[i];
        if (ref.fIsDisCon()) continue;
        // A library that refers back to the host: those objects are the host's own, so they get
        // its id and not a library alias.
        if (ref.GetCreateID() != 0 && ref.GetCreateID() == pHost->GetCreateID())
            pTable->SetAlias(ref.GetAliasID(), pHost->iGetId());
        else if (!fSetLibChg(ref, pTable))
            return 0;
    }
    // Evaluated only once every alias has been entered.
    pMdl->fEvalCurAliasTbl();
    return !pHost->fLibRefsChanged() || pHost->fSaveLibs();
}

int JnGrpMdl::fSetLibChg(JnLibRef& ref, JnAliasTbl* pTable)
{
    JnGrpMdl* pHost = pk_APP ? pk_APP->pkGrpMdl : nullptr;
    RY_ASSERT_AT(pTable, 906, return 0);
    RY_ASSERT_AT(pHost && !m_fHost, 907, return 0);
    JnLibRef* pHostRef = pHost->pMatchLibRef(ref);
    // With no match and no create id nothing identifies the library, so adding it could give one
    // library two aliases.
    if (!pHostRef && ref.GetCreateID() == 0) {
        pkRepoCallbacks()->RaiseError(kMsgLibShadowsUnknown, 1, Path(), ref.GetPath(), ref.GetPath(), Path());
        return 0;
    }
    if (!pHostRef) pHostRef = pHost->pAddLibRef(ref);
    if (!pHostRef) return 0;
    pHostRef->ReSetChgSur(ref);
    // A disconnected library gets no entry, yet this counts as success, so the remaining
    // references are still handled.
    if (!pHostRef->fIsDisCon()) pTable->SetAlias(ref.GetAliasID(), pHostRef->GetAliasID());
    return 1;
}
