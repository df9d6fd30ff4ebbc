// The add-ins of the browsers and the re-scoping of an object.
#include "program/main/browser/jnbrowsertools.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryaddins.h"
#include "platform/ryutil/ryprocess.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/rystring.h"
#include "repository/api/ryapimacro.h"
#include "repository/genobj/jngenobj.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jndeletebucket.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjchain.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntrprmvbucket.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ids/browser.h"
#include "resources/ids/mainmenu.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/winbase.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <strings.h>
#include <vector>

namespace {
constexpr int kFirstAddInCommand = kCmdAddInsEmpty;

// The stored objects of the type under the scope (null: unscoped) other than pObj, one
// of which has pObj's name regardless of case.
bool fNameTaken(JnObjType* pType, JnObj* pScope, JnObj* pObj)
{
    JnContainer<JnObj> objects;
    pType->FindObject(pScope, objects);
    for (JnObj* p : objects)
        if (p != pObj && p->fIsStored() && p->pobjGetScope() == pScope &&
            strcasecmp(p->pszGetName(), pObj->pszGetName()) == 0)
            return true;
    return false;
}

std::vector<JnObj*> Ancestors(JnObj* pObj)
{
    JnContainer<JnObj> ancestors;
    RyFindAncestors(pObj, &ancestors);
    std::vector<JnObj*> out;
    for (JnObj* p : ancestors)
        if (p->fIsStored()) out.push_back(p);
    return out;
}
} // namespace

int fRunBrowserAddIn(Window* pWindow, int iCommand, JnContainer<JnQryObj>& objects)
{
    const int n = iCommand - kFirstAddInCommand + 1;
    if (n < 1 || n > RyAddIns::kMaxAddIns) return 0;
    RyAddIns addIns;
    const RyAddIn* pAddIn = addIns.GetAddIn(n);
    if (!pAddIn || pAddIn->strParameters.empty() || !RyUsesTarnMacros(pAddIn->strParameters)) return 0;
    int fAll = 0;
    for (const char* pszMacro : TarnMacros)
        if (std::strncmp(pszMacro, "$All", 4) == 0 && pAddIn->strParameters.find(pszMacro) != std::string::npos)
            fAll = 1;
    const std::string& strCommand = pAddIn->strCommand;
    const size_t iSlash = strCommand.rfind('/');
    const std::string strFolder = iSlash != std::string::npos && iSlash > 0 ? strCommand.substr(0, iSlash) : "";
    auto Start = [&](int iIndex) {
        RyString strParameters(pAddIn->strParameters.c_str());
        RyString strExpanded = ExpandTarnMacros(objects, strParameters, iIndex);
        if (!RyGetModalService()->StartProcess(strCommand.c_str(), RySplitCommandLine(strExpanded.c_str()),
                                               strFolder.c_str()))
            RyGetModalService()->MessageBox(Stringf(RyResText(kMsgToolLaunchFailed), strCommand.c_str()),
                                            RyResText(kTxtProductName), MB_OK | MB_ICONSTOP, pWindow);
    };
    const int iCount = objects.iGetLength();
    if (iCount < 2 || fAll)
        Start(0);
    else
        for (int i = 1; i <= iCount; ++i) Start(i);
    return 1;
}

int fCanReScope(JnObj* pNewScope, JnObj* pObj)
{
    if (!pObj || pObj->fIsTriple() || !pObj->fIsStored()) return 0;
    if (pNewScope == pObj || pNewScope == pObj->pobjGetScope()) return 0;
    JnObjType* pType = pObj->pkGetObjType();
    if (!pType) return 0;
    if (pNewScope) {
        for (JnObj* p = pNewScope; p; p = p->pobjGetScope())
            if (p == pObj || !p->fIsStored()) return 0;
        if (!pType->ScopeTypes().Contains(pNewScope->pkGetObjType())) return 0;
    } else if (pType->MandatoryScope()) {
        return 0;
    }
    if (!pObj->fIsObjectExtracted() || (pNewScope && !pNewScope->fIsObjectExtracted())) return 0;
    if (!pObj->fCanEdit(0, 1)) return 0;
    if (pNewScope && !pNewScope->fCanEdit(0, 1)) return 0;
    return fNameTaken(pType, pNewScope, pObj) ? 0 : 1;
}

int fConfirmReScope(Window* pWindow, JnObj* pNewScope, JnObj* pObj)
{
    if (!pWindow) return 1;
    auto FullName = [](JnObj* p) {
        if (!p) return std::string(RyResText(kTxtNoScope));
        char szName[JnObj::kNameBufLen];
        const char* psz = p->pszGetFullName(szName, sizeof szName);
        return std::string(psz ? psz : "");
    };
    const std::string strText = Stringf(RyResText(kMsgReScopeQuestion), FullName(pObj).c_str(),
                                        FullName(pObj->pobjGetScope()).c_str(), FullName(pNewScope).c_str());
    RyRepositoryDllCallbacks* pCb = pkRepoCallbacks();
    pCb->JNDisablePalettes();
    const int iAnswer = RyGetModalService()->MessageBox(strText.c_str(), RyResText(kTxtReScopeCaption),
                                                        MB_YESNOCANCEL | MB_ICONSTOP, pWindow);
    pCb->JNEnablePalettes();
    return iAnswer == IDYES;
}

bool fReScope(Window* pWindow, JnObj* pNewScope, JnObj* pObj)
{
    if (!fCanReScope(pNewScope, pObj) || !fConfirmReScope(pWindow, pNewScope, pObj)) return false;
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (!pMdl) return false;
    JnContainer<JnObj> heirs;
    fJNIsOkToRipple(pObj, heirs);
    heirs.Remove(pObj);

    JnObj* pOldScope = pObj->pobjGetScope();
    std::vector<JnVerb*> verbs;
    bool fSearch = false;
    std::vector<std::unique_ptr<JnTrpRmvBucket>> removals;
    auto Restore = [&] {
        for (auto it = removals.rbegin(); it != removals.rend(); ++it) (*it)->fUnRemoveTriple();
    };
    if (pOldScope) {
        std::vector<JnTriple*> owning;
        for (JnTripleChain* p = pObj->pkGetTripleChain(); p; p = p->pkGetNext()) {
            JnTriple* pTriple = p->pkGetTriple();
            if (pTriple && pTriple->fIsStored() && pTriple->pobjGetTarget() == pObj &&
                pTriple->pobjGetSource() == pOldScope && pTriple->pkGetVerb() && pTriple->pkGetVerb()->Owning())
                owning.push_back(pTriple);
        }
        for (JnTriple* pTriple : owning) {
            if (pNewScope) {
                if (pOldScope->pkGetObjType() == pNewScope->pkGetObjType())
                    verbs.push_back(pTriple->pkGetVerb());
                else
                    fSearch = true;
            }
            auto pBucket = std::make_unique<JnTrpRmvBucket>();
            if (!pBucket->fRemoveTriple(pTriple)) {
                Restore();
                return false;
            }
            removals.push_back(std::move(pBucket));
        }
    }

    const bool fLog = pMdl->GetAutoLog() && pMdl->GetLogList();
    std::vector<std::pair<JnObj*, std::vector<JnObj*>>> ancestry;
    if (fLog) {
        JnContainer<JnObj> direct;
        RyFindDirectHeirs(pObj, &direct, nullptr);
        ancestry.emplace_back(pObj, Ancestors(pObj));
        for (JnObj* p : direct) ancestry.emplace_back(p, Ancestors(p));
    }

    // The old scope no longer lists the object among what it scopes.
    if (pOldScope) pOldScope->RmvFromScopedChain(pObj);
    if (pNewScope) {
        pNewScope->AddToScopedChain(pObj);
        pNewScope->SetModified();
    }
    pObj->SetScopingObj(pNewScope);
    if (fLog) pMdl->LogModified(pObj);

    if (pNewScope && pOldScope) {
        if (verbs.empty() && fSearch)
            if (JnVerb* pVerb = pNewScope->pkGetObjType()->pkGetOwningVerb(pObj->pkGetObjType()))
                verbs.push_back(pVerb);
        for (JnVerb* pVerb : verbs)
            if (!pMdl->HasOrCreateTriple(pNewScope, pVerb, pObj)) {
                pNewScope->RmvFromScopedChain(pObj);
                pOldScope->AddToScopedChain(pObj);
                pObj->SetScopingObj(pOldScope);
                Restore();
                return false;
            }
    }
    removals.clear();
    if (heirs.iGetLength()) {
        JnContainer<JnDeleteBucket> buckets;
        pMdl->fDeleteObjects(&heirs, &buckets, pWindow);
        buckets.FlushData();
    }
    for (auto& [pEntry, before] : ancestry) {
        const std::vector<JnObj*> now = Ancestors(pEntry);
        bool fChanged = now.size() != before.size();
        for (JnObj* p : now)
            if (std::find(before.begin(), before.end(), p) == before.end()) fChanged = true;
        if (fChanged) pMdl->LogModified(pEntry);
    }
    return true;
}
