// Renaming an object with the objects that take their name from it (rippling), after the
// user agrees; the objects whose ancestry the new names change are logged as modified.
#include "repository/genobj/jngenobj.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnappstate.h"
#include "repository/utils/rycallbacks.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytimelog.h"
#include "resources/ids/objects.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {
const char kSource[] = "Src\\Object\\Ripple";

// Falls back to an empty text, because a std::string must not be built from a null pointer.
std::string DisplayName(JnObj* pObj)
{
    const char* psz = pObj->pszName(nullptr, JN_NAME_TYPE | JN_NAME_LIB_MODEL, nullptr);
    return psz ? psz : "";
}

// An object and its ancestors before the rename.
struct Ancestry {
    // The ancestors are copied out because a search after the rename may give others;
    // LogChangedAncestries compares the two.
    JnObj* pObj;
    std::vector<JnObj*> ancestors;
};

void Snapshot(JnObj* pObj, std::vector<Ancestry>& snapshot)
{
    JnContainer<JnObj> ancestors;
    RyFindAncestors(pObj, &ancestors);
    snapshot.push_back({pObj, std::vector<JnObj*>(ancestors.begin(), ancestors.end())});
}

// Goes one level down: the object and its direct heirs, not the heirs of those.
void SnapshotWithHeirs(JnObj* pObj, std::vector<Ancestry>& snapshot)
{
    Snapshot(pObj, snapshot);
    JnContainer<JnObj> heirs;
    RyFindDirectHeirs(pObj, &heirs, nullptr);
    for (JnObj* pHeir : heirs) Snapshot(pHeir, snapshot);
}

// Logs each object whose ancestors changed: some lost, or some new.
void LogChangedAncestries(JnLocalMdl& mdl, const std::vector<Ancestry>& snapshot)
{
    for (const Ancestry& entry : snapshot) {
        JnContainer<JnObj> now(1), before(1);
        RyFindAncestors(entry.pObj, &now);
        for (JnObj* p : entry.ancestors) before.AddToTail(p);
        // Catches a changed count; the union below catches an exchange. Before {A, B} and now {A,
        // C} both count 2, but adding the old ones to the new gives {A, C, B}, and 3 is more than
        // 2. This relies on CopyContainer appending and on the containers not taking an object
        // twice. An object that only gained ancestors meets both tests.
        if (now.iGetLength() != before.iGetLength()) mdl.LogModified(entry.pObj);
        now.CopyContainer(before);
        if (now.iGetLength() > before.iGetLength()) mdl.LogModified(entry.pObj);
    }
}
} // namespace

// Tries the name on the object itself: sets it, asks fIsValidObject and puts the old one back.
// Nothing may return between the two SetName calls, or the trial name would stay. An object that
// has no name yet skips the edit check.
int JnObj::fCanChangeName(const char* pszName)
{
    RY_ASSERT_AT(pszName, 282, return 0);
    if (pszGetName()[0] && !fCheckCanEdit()) return 0;
    char szOld[kNameLen + 1];
    std::memcpy(szOld, pszGetName(), sizeof szOld);
    char szNew[kNameLen + 1];
    // A longer name is cut to kNameLen characters, so it is the cut name that gets validated.
    std::snprintf(szNew, sizeof szNew, "%s", pszName);
    SetName(szNew);
    int fValid = fIsValidObject();
    SetName(szOld);
    return fValid;
}

int fJNIsOkToRipple(JnObj* pObj, JnContainer<JnObj>& heirs)
{
    RY_ASSERT_AT(pObj, 129, return 0);
    RyTimeLogger timer("fJNIsOkToRipple - %s", DisplayName(pObj).c_str());
    // Emptied before the edit check, so a refusal leaves the caller no heirs from an earlier call.
    heirs.FlushElems();
    if (!pObj->fCanEdit(1, 1)) return 0;
    pObj->iFindNameHeirs(heirs);
    return 1;
}

int fJNRippleObjName(JnObj* pObj, const char* pszName, Window* pWindow, int fRipple)
{
    RY_ASSERT(pObj && pszName, return 0);
    RyRepositoryDllCallbacks* pCb = pkRepoCallbacks();
    if (pWindow) {
        static char s_szEmpty[1] = {};
        pCb->SetMDIChildStatusText(s_szEmpty);
    }
    JnContainer<JnObj> heirs;
    // Without fRipple the heirs stay empty, and the heir checks, the question and the heir renames
    // below all fall away.
    if (fRipple && !fJNIsOkToRipple(pObj, heirs)) return 0;
    if (!pObj->fCanChangeName(pszName)) return 0;

    JnLocalMdl* pMdl = Mdl();
    bool fLogAncestry = pMdl && pMdl->GetAutoLog() && pMdl->GetLogList();
    std::vector<Ancestry> snapshot;
    // Must come before the first rename, while the old names still determine the ancestry.
    if (fLogAncestry) {
        SnapshotWithHeirs(pObj, snapshot);
        for (JnObj* pHeir : heirs) SnapshotWithHeirs(pHeir, snapshot);
    }

    int iHeirs = heirs.iGetLength();
    if (iHeirs) {
        RyTimeLogger timer("RippleName CanChange - %s", DisplayName(pObj).c_str());
        // Every heir is checked before the user is asked and before any name changes, so a refusal
        // here leaves nothing to undo.
        for (JnObj* pHeir : heirs)
            if (!pHeir->fCanChangeName(pszName)) return 0;
    }
    if (iHeirs && pWindow) {
        char szText[256];
        // The count includes the object itself: 3 heirs are announced as 4 objects. Without a
        // window the rename goes ahead unasked.
        std::snprintf(szText, sizeof szText, RyResText(kMsgRippleQuestion), iHeirs + 1);
        std::string strCaption = RyResText(kTxtRippleCaption);
        pCb->JNDisablePalettes();
        int fYes = pCb->AskYesNo(1, strCaption.data(), szText, nullptr, pWindow);
        // Has to precede the return for a "no", or the palettes would stay disabled.
        pCb->JNEnablePalettes();
        if (!fYes) return 0;
    }

    // A rename that fails part-way puts the old names back, so that no heir loses its name.
    std::vector<std::pair<JnObj*, std::string>> renamed;
    auto fRename = [&](JnObj* p) {
        // The old name is copied before fSetName replaces it, and recorded only on success, so the
        // undo touches just the objects really renamed.
        std::string strOld = p->pszGetName();
        if (!p->fSetName(pszName)) return false;
        renamed.emplace_back(p, strOld);
        return true;
    };
    bool fDone = fRename(pObj);
    if (fDone && iHeirs) {
        RyTimeLogger timer("RippleName SetNames - %s", DisplayName(pObj).c_str());
        for (JnObj* pHeir : heirs) {
            if (fRename(pHeir)) continue;
            fDone = false;
            break;
        }
    }
    if (!fDone) {
        // Undoes the latest rename first: if the second heir fails, the first heir gets its name
        // back, then the object.
        for (auto it = renamed.rbegin(); it != renamed.rend(); ++it) it->first->fSetName(it->second.c_str());
        return 0;
    }
    // Runs once all names are set, since it searches the ancestors anew to compare them with the
    // snapshot.
    if (fLogAncestry) LogChangedAncestries(*pMdl, snapshot);
    return 1;
}
