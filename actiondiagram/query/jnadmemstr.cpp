// A function's action diagram in memory.
#include "actiondiagram/query/jnadmemstr.h"

#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/project/adproj.h"
#include "actiondiagram/project/adreport.h"
#include "actiondiagram/query/jnadinherit.h"
#include "actiondiagram/query/jnadmerge.h"
#include "actiondiagram/query/jnadmeta.h"
#include "actiondiagram/store/jnadstorecontext.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntypedobj.h"
#include "repository/utils/jnapplication.h"
#include "repository/property/jnlargeprop.h"
#include "repository/property/jnloadprop.h"
#include "winbase/error/errreport.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/main/jnwinmdichild.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytimelog.h"
#include "resources/ids/adstore.h"
#include "resources/ids/variables.h"
#include "resources/ids/winbase-dialogs.h"

#include <string>
#include <unordered_set>
#include <vector>

int RyGenCount::sm_iGenerating = 0;

namespace {
constexpr const char* kSource = "Src\\Query\\Admemstr";

// Counts the JnADMemStr objects alive, whether or not they built anything; it decides when
// s_fOpenWithReduced may be cleared.
int s_iOpenDiagrams = 0;
// Set by a build with reduced checking and kept until the last JnADMemStr goes, so it can outlast
// the diagram that set it.
int s_fOpenWithReduced = 0;
int s_iCheckingLevel = 0;

JnLargeProperty* pkDiagramOf(JnObj* pFunction)
{
    return pFunction ? pFunction->pkFindLargeProperty(LP_ACTIONDIAGRAM, 1) : nullptr;
}

std::string strName(JnObj* pObj)
{
    char sz[JnObj::kNameBufLen] = "";
    if (pObj) pObj->pszName(sz, 0, nullptr);
    return sz;
}
} // namespace

void UpdateCallVariables(JnADBlock* pBlock, JnObj* pFunction, int fOneBlock)
{
    RyVariableStore* pStore = pFunction ? pkRyGetVariableStore(pFunction) : nullptr;
    if (!pBlock || !pStore) return;
    std::vector<RyCallReference> calls;
    pBlock->GetCalls(calls, 1);
    // A block without a window counts as the whole diagram even when it has a parent.
    const int fWhole = !pBlock->pkGetWindow() || pBlock->rpkParent() == nullptr;
    JnLocalMdl* pMdl = pk_APP ? static_cast<JnApplication*>(pk_APP)->pkLocalMdl : nullptr;
    std::vector<JnObj*> called;
    // The set finds repeats while the vector keeps the order in which the functions were first
    // met, so they are stored in diagram order.
    std::unordered_set<JnObj*> seen;
    for (const RyCallReference& ref : calls) {
        JnObj* pCalled = pStore->pobjGetCalledFunction(ref.pCall, ref.pToken);
        if (!pCalled) continue;
        if (seen.insert(pCalled).second) called.push_back(pCalled);
        // A triple is made just for calls the function itself contributes. An inherited call
        // belongs to the ancestor's diagram and would otherwise be recorded as this function's
        // own.
        if (pMdl && static_cast<JnObj*>(ref.pCall->rkParentFunc()) == pFunction && !ref.pCall->fIsInherited() &&
            pCalled->pkGetObjType() == pk_TYPE_Function)
            pMdl->HasOrCreateTriple(pFunction, pk_VERB_FncCallsFnc, pCalled);
    }
    // A recursive call is left out of the store's called functions, though it still counts as seen
    // for the warning below.
    for (JnObj* pCalled : called)
        if (pCalled != pFunction && !pStore->fHasCalledFunction(pCalled)) pStore->AddCalledFunction(pCalled);
    // Stops here for part of a diagram: calls standing elsewhere were not collected, and their
    // triples would be reported as having no statement.
    if (!fWhole || fOneBlock) return;
    for (JnTriple* pTriple = pFunction->pkGetTriples(); pTriple; pTriple = pTriple->pkNext()) {
        if (pTriple->pkGetVerb() != pk_VERB_FncCallsFnc || !pTriple->fIsVisible(0, nullptr) ||
            seen.count(pTriple->pobjGetTarget()))
            continue;
        RyString strName;
        pTriple->GetTripleName(strName);
        fADErrorLog(pTriple, pBlock, kMsgCallStatementNotFound, static_cast<const char*>(strName));
    }
}

int fADOpenWithReduced() { return s_fOpenWithReduced; }

int iADGetCheckingLevel() { return s_iCheckingLevel; }

int iADReadCheckingLevel()
{
    const char* pszSection = RyResText(kTxtActionDiagramSection);
    s_iCheckingLevel = GetDefault(pszSection, "Reduced Checking", 0);
    SetDefault(pszSection, "Reduced Checking", s_iCheckingLevel);
    return s_iCheckingLevel;
}

JnADMemStr::JnADMemStr() { ++s_iOpenDiagrams; }

JnADMemStr::~JnADMemStr()
{
    // The last diagram to close takes the reduced-checking mark with it.
    if (--s_iOpenDiagrams <= 0) {
        s_iOpenDiagrams = 0;
        s_fOpenWithReduced = 0;
    }
    // An owned diagram is deleted with its leftover trees and overrides. An override does not
    // delete its block, so both are deleted here before the list is emptied.
    if (m_fOwnsRoot) {
        delete m_pRoot;
        m_added.FlushData();
        for (JnADOverride* p : m_overrides) {
            delete p->pBlock;
            delete p;
        }
        m_overrides.FlushElems();
    } else if (m_pRoot && m_pRoot->fIsOk() && m_pView) {
        // The blocks belong to an editor or the caller and live on, so the store's calls are
        // cleared and recorded again from them. This needs the view, which gives access to the
        // store, and so comes before its reset.
        if (RyVariableStore* pStore = m_pView->pkGetStore()) {
            pStore->ClearCalls(0);
            pStore->LookUp(0);
            UpdateCallVariables(m_pRoot, m_pFunction, 0);
        }
    }
    m_pView.reset();
    if (m_pFunction) pkRyCleanUpVarStore(m_pFunction);
    if (m_fRegistered) JNUnRegisterTopic();
}

void JnADMemStr::Init(JnObj* pFunction, JnADBlock* pRoot, JnContainer<JnADBlock>* pBlocks, JnWinMDIChild* pWindow)
{
    // Registered at most once however often Init runs, and ahead of the checks below, so the
    // destructor's single unregister balances it.
    if (!m_fRegistered) JNRegisterTopic();
    m_fRegistered = 1;
    m_pStructure = m_pOwn = nullptr;
    m_fLoad = 0;
    RY_ASSERT(pFunction && pFunction->pkGetObjType() == pk_TYPE_Function, return);
    m_pFunction = pFunction;
    m_pRoot = pRoot;
    m_pWindow = pWindow;
    m_fOwnsRoot = 1;
    if (pBlocks)
        for (JnADBlock* p : *pBlocks) m_added.AddToTail(p);
    m_pView = std::make_unique<RyVariableStoreView>(pFunction);
    if (pRoot) {
        // A root handed in stays the caller's, and so do the trees in m_added, since the
        // destructor deletes them only along with an owned root. m_fLoad stays 0, which makes
        // BuildStructure do nothing.
        m_fOwnsRoot = 0;
        return;
    }
    // An open editor's blocks are the diagram; storage is not read.
    if (JnWinMDIBase* pFrame = JnAppMainFrame())
        if (auto* pEditor = dynamic_cast<JnWinActionDiagram*>(pFrame->poFindWindowByObj(pFunction, kADEditorKind)))
            if (pEditor != pWindow && pEditor->pkGetRootBlock()) {
                // The editor's root is borrowed and must outlive this object. The window being
                // loaded is excluded above, as it would otherwise be taken for an editor that
                // already has the diagram.
                m_pRoot = pEditor->pkGetRootBlock();
                m_fOwnsRoot = 0;
                return;
            }
    RyVariableStore* pStore = m_pView->pkGetStore();
    RY_ASSERT(pStore, return);
    pStore->LookUp(1);
    JnObj* pTop = pkADResolveInheritance(pFunction, nullptr);
    m_pOwn = pkDiagramOf(pFunction);
    // Without a full ancestor the function's own diagram is the structure. If it has none either,
    // nothing is loaded and the root stays null, which callers of pkGetRootBlock must allow for.
    m_pStructure = pTop ? pkDiagramOf(pTop) : m_pOwn;
    m_fLoad = m_pStructure != nullptr;
}

void JnADMemStr::BuildStructure(int fMode)
{
    if (!m_fLoad) return;
    // Cleared at once, so a second call does not read and merge everything again.
    m_fLoad = 0;
    if (m_pWindow) m_pWindow->SetLoading(1);
    int iLevel = iADReadCheckingLevel();
    if (RyGenCount::sm_iGenerating > 0) {
        // A running generation overrides the level for the library too, while the profile keeps
        // the value that was just read.
        iLevel = s_iCheckingLevel = 0;
    } else if (iLevel > 0) {
        s_fOpenWithReduced = 1;
        const char* pszLevel = iLevel == 3 ? "Minimal" : iLevel <= 2 ? "Reduced" : "";
        if (fMode) fADErrorLog(m_pFunction, nullptr, kMsgOpenedWithCheckingLevel, pszLevel);
        Logf("I: Reduced AD checking on: %s", pszLevel);
    }
    RyTimeLogger timer("Open - %s", strName(m_pFunction).c_str());

    JnADStoreContext structure(nullptr, m_pFunction, m_pStructure, m_pWindow, m_pStructure != m_pOwn);
    m_pRoot = structure.ReadFullDiagram();
    // A property with bytes in it that still reads as a new diagram has lost its contents, so it
    // counts as unreadable like a corrupted one.
    m_fUnreadable =
        structure.fIsCorrupted() || (structure.fIsNewDiagram() && m_pStructure && m_pStructure->iGetLength() > 0);

    JnContainer<JnObj> functions;
    pkADResolveInheritance(m_pFunction, &functions);
    for (JnObj* pContributor : functions) {
        JnLargeProperty* pProp = pkDiagramOf(pContributor);
        // The structure has been read in full already; reading it again would add its contents
        // twice.
        if (!pProp || pProp == m_pStructure) continue;
        JnADStoreContext context(nullptr, m_pFunction, pProp, m_pWindow, pProp != m_pOwn);
        context.ReadAddedTrees(m_added);
        context.ReadOverrides(m_overrides);
        if (context.fIsCorrupted()) m_fUnreadable = 1;
    }
    // Trees go in first, because overrides are matched to the blocks under the root and may
    // concern statements that an added tree brought in.
    ADMergeAddedTrees(m_pFunction, &m_added, m_pRoot);
    ADMergeOverrides(m_pFunction, &m_overrides, m_pRoot);
    if (fMode) {
        JnMessagesSuspended quiet;
        JnContainer<JnObj> expanding;
        ADExpandMetaCalls(m_pRoot, m_pFunction, m_pWindow, &expanding);
    }
    UpdateCallVariables(m_pRoot, m_pFunction, 0);
    // Minimal checking skips the tree check, but the search for unnamed points below still runs.
    if (iLevel != 3) {
        JnContainer<JnADBlock> subroutines;
        m_pRoot->FindAllComponents(subroutines, BLK_SUBROUTINE, 1);
        JnContainer<JnADBlock> valid;
        for (JnADBlock* p : subroutines)
            if (p->rfValid()) valid.AddToTail(p);
        m_pRoot->CheckTree(&valid);
    }

    JnContainer<JnADBlock> points;
    m_pRoot->FindAllComponents(points, BLK_EXITPOINT, 1);
    for (JnADBlock* p : points)
        if (static_cast<JnADExitPoint*>(p)->rstrName().IsEmpty()) fADErrorLog(m_pFunction, p, kMsgEditPointWithoutName);
    // Ends the loading state begun at the top; a return added in between must end it too.
    if (m_pWindow) m_pWindow->SetLoading(0);
}
