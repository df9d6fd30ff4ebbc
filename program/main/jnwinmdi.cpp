// The program's main frame.
#include "program/main/jnwinmdi.h"

#include "program/genui/batchgen.h"
#include "program/main/jnwindiagbar.h"
#include "program/main/jnwinlogindialog.h"
#include "program/main/version/ryconfiggriddlg.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/rmtsys/ryconvmgr.h"
#include "program/main/tredit/jntripleeditor.h"
#include "program/main/browser/jnwinobjectbrowser.h"

#include "actiondiagram/project/adproj.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "panel/data/jnpnlobjstore.h"
#include "platform/rygui/rydesktop.h"
#include "platform/rygui/ryguiapp.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/rygui/rytimer.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"
#include "repository/api/ryflatapi.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "winbase/dialogs/jnwindialog.h"
#include "winbase/error/errstore.h"
#include "winbase/main/jnwinmdichild.h"
#include "winbase/utils/stock.h"
#include "resources/ryresids.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QSessionManager>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {
// Names are case-sensitive here: both endings are local models.
const char kModelFilter[] = "Local Model (*.MDL)|*.mdl;*.MDL|All Files (*.*)|*.*|";
// A model name holds at most 259 characters.
constexpr size_t kMaxModelName = 259;
// The sub-model window, whose changes are its own.
constexpr int kSubModelWindowKind = 1029;
// Bits of integer option 2: the tools that come up with a model.
constexpr int kStartupToolsOption = 2;
// The bits are tested one by one in OpenStartupTools(), so they add up: a setting of 3 opens the
// model editor and a browser, 2 opens the browser alone, and 0 opens neither.
constexpr int kStartupModelEditor = 1;
constexpr int kStartupBrowser = 2;

// The bars in the order the frame makes them, each with its TOOLBAR resource.
const struct {
    int iId;
    int iRes;
} kToolBars[] = {
    {kCmdBarMain, kBarMain},
    {kCmdBarObject, kBarObject},
    {kCmdBarTools, kBarTools},
    {kCmdBarAddIns, kBarAddIns},
    {kCmdBarAdEditing, kBarAdEditing},
    {kCmdBarAdNavigation, kBarAdNavigation},
    {kCmdBarAttributesEditor, kBarAttributesEditor},
    {kCmdBarDazuzidavo, kBarDazuzidavo},
    {kCmdBarModelEditor, kBarModelEditor},
    {kCmdBarObjectProperties, kBarObjectProperties},
    {kCmdBarPanelEditor, kBarPanelEditor},
    {kCmdBarTopicEditor, kBarTopicEditor},
    {kCmdBarViewEditor, kBarViewEditor},
    {kCmdBarNarrativeEditor, kBarNarrativeEditor},
    {kCmdBarSourceEditor, kBarSourceEditor},
    {kCmdBarGenAndBuild, kBarGenAndBuild},
    {kCmdBarNtBuild, kBarNtBuild},
    {kCmdBarSystemIBuild, kBarSystemIBuild},
    {kCmdBarJavaBuild, kBarJavaBuild},
    {kCmdBarObjectListStatus, kBarObjectListStatus},
    {kCmdBarGroupModel, kBarGroupModel},
    {kCmdBarDifferences, kBarDifferences},
    {kCmdBarSubModel, kBarSubModel},
    {kCmdBarDiagramTypes, kBarDiagramTypes},
    {kCmdBarDiagramElements, kBarDiagramElements},
    {kCmdBarVariants, kBarVariants},
    {kCmdBarNationalLanguages, kBarNationalLanguages},
    {kCmdBarLevels, kBarLevels},
    {kCmdBarControlStates, kBarControlStates},
    {kCmdBarHelpTopicTypes, kBarHelpTopicTypes},
    {kCmdBarUsers, kBarUsers},
    {kCmdBarVersions, kBarVersions},
    {kCmdBarVerbGroups, kBarVerbGroups},
    {kCmdBarConflicts, kBarConflicts},
};

// An editor whose changes belong to the model: neither a group model window nor the
// sub-model window.
bool IsModelEditor(JnWinMDIChild* pChild)
{
    // SaveLocalMDL() saves just the windows that pass this test, and fCloseLocalMDL() lets just
    // their changes count as changes of the model. A changed sub-model window therefore does not
    // make the model changed.
    return !pChild->fIsGrpMdlWindow() && pChild->iGetId() != kSubModelWindowKind;
}
} // namespace

// Null is refused, but an empty string passes because strpbrk finds nothing in it, so
// OpenLocalMDL() tests for an empty name itself. Slashes, colons and spaces are allowed, which
// lets a whole path be tested: "/models/shop.mdl" passes and "shop?.mdl" does not.
int fIsValidModelName(const char* pszName) { return pszName && !std::strpbrk(pszName, "\"%&*#|<>?"); }

JnWinMDI::JnWinMDI(const char* pszHelpFile, int fSplash)
    : JnWinMDIBase(pszHelpFile, fSplash), unbuiltCommands(UnbuiltCommands())
{
    // The metamodel is in place before Construct() runs, so code reached while the window is being
    // built already finds pkMetaData set.
    pk_APP->pkMetaData = new JnMetaData();
    Construct();
#ifndef QT_NO_SESSIONMANAGER
    // The desktop's log-out asks the frame; a refusal cancels it.
    if (auto* pApp = qobject_cast<QGuiApplication*>(QCoreApplication::instance()); pApp && MainWindow())
        QObject::connect(pApp, &QGuiApplication::commitDataRequest, MainWindow(), [this](QSessionManager& manager) {
            // The message arrives in Dispatch(), which answers with the result of
            // fQueryEndSession(); a 0 from there cancels the log-out. MainWindow() is the
            // connection's context object, so the connection ends when that window is destroyed
            // and the captured frame is not called afterwards.
            if (!SendMessage(WM_QUERYENDSESSION)) manager.cancel();
        });
#endif
}

JnWinMDI::~JnWinMDI()
{
    // Editors hold the model's objects and the diagrams' variable stores: they go first.
    DeleteChildWindows();
    // This also runs when no model is open, since deleting a null pointer does nothing. Within a
    // destructor the virtual call reaches this class's own version, not an override in a class
    // derived from it.
    DeleteLocalMDL();
}

void JnWinMDI::AutoSave()
{
    JnLocalMdl* pMdl = pk_APP->pkLocalMdl;
    // A save can put a question to the user, and the timer may fire again while it waits for the
    // answer. The running flag makes such a nested call return at once.
    if (!pMdl || isAutoSaveRunning()) return;
    SetAutoSaveRunning(1);
    if (!isMinimized() && RyHasActiveWindow()) {
        // A change may sit in the model or still in an open editor, so both are asked. Once one
        // answer is yes, the || skips the remaining windows.
        int fChanged = pMdl->fHasBeenChanged();
        for (JnWinMDIChild* pChild : rkGetChildWindows()) fChanged = fChanged || pChild->fHasBeenChanged();
        if (fChanged) SaveLocalMDL(0, 0);
    } else if (RyTimer* pTimer = GetAutoSaveTimer()) {
        pTimer->SetForceTimerToFire();
    }
    // Both branches above reach this line. A return added between the two SetAutoSaveRunning()
    // calls would leave the flag set, and every later auto-save would stop at the first test.
    SetAutoSaveRunning(0);
}

void JnWinMDI::RefreshDiagrams()
{
    JnWinMDIBase::RefreshDiagrams();
    RePaintDiag(0);
}

void JnWinMDI::RefreshDazuzidavos()
{
    // The loop walks a copy of the window list, so its iterators stay valid even if a Refresh()
    // changes the list itself.
    for (JnWinMDIChild* pChild : std::vector<JnWinMDIChild*>(rkGetChildWindows()))
        if (pChild->fIsDazuzidavo()) pChild->Refresh();
}

LRESULT JnWinMDI::Dispatch(Event& evt)
{
    // The answer goes straight back to the sender and the frame base does not see this message,
    // unlike the colour change below, which is handled here and then passed on.
    if (evt.Message() == WM_QUERYENDSESSION) return fQueryEndSession();
    if (evt.Message() == WM_SYSCOLORCHANGE) {
        // The stock is refreshed before the diagrams, so that they are redrawn with the new
        // colours and not the old ones.
        JNRefreshStock();
        RefreshDiagrams();
    }
    return JnWinMDIBase::Dispatch(evt);
}

int JnWinMDI::fQueryEndSession()
{
    // The model comes first because closing it asks the save question; the windows still open
    // after that are asked second. Either refusal returns before the frame's placement is stored.
    // If the second call refuses, the first may already have closed the model.
    if (!fCloseLocalMDL(1) || !fCloseAllChildren(1)) return 0;
    if (RyErrStore* pStore = pk_APP->pkErrStore) pStore->DeleteWindow();
    StoreMDIPos();
    return 1;
}

void JnWinMDI::MouseButtonUp(MouseEvt& evt)
{
    JnWinMDIBase::MouseButtonUp(evt);
    DropDragRect();
}

void JnWinMDI::SetWindowCaption(const char* pszCaption)
{
    // The base cuts the caption to its 255 characters.
    std::string strCaption;
    // Null means "name the open model". pszCaption then points into strCaption, which is why that
    // string is declared outside this block: it has to live until the base has taken the text.
    // Without a model the null goes on to the base.
    if (pk_APP->pkLocalMdl && !pszCaption) {
        strCaption = std::string(pk_APP->pkLocalMdl->Title()) + " - " + RyResText(kTxtProductName);
        pszCaption = strCaption.c_str();
    }
    JnWinMDIBase::SetWindowCaption(pszCaption);
}

void JnWinMDI::SetupAllToolBars()
{
    // The diagram bar carries the zoom box.
    for (const auto& bar : kToolBars) {
        if (bar.iId != kCmdBarDazuzidavo) {
            InitToolBar(bar.iId, bar.iRes);
            continue;
        }
        // This bar needs its own class, so the frame creates and initialises it here and then
        // calls InitToolBarCommon() itself, with Init() done first.
        auto* pDiagBar = new JnWinDiagBar(this, bar.iId, bar.iRes);
        pDiagBar->Init();
        InitToolBarCommon(pDiagBar, bar.iId);
    }
}

JnTripleEditor* JnWinMDI::pkFindInspector(JnWinMDIChild*) { return JnFindTripleEditor(); }

int JnWinMDI::CreateNewBrowser()
{
    if (JnWinPaletteMng::CreateNewBrowser()) return 1;
    // The pointer is not kept here. DeleteLocalMDL() removes the browsers later through
    // DeletePalettes(kJnBrowserPalette).
    new JnWinObjectBrowser(RyResText(kTxtBrowserCaption));
    return 0;
}

void JnWinMDI::CleanUpPalettes()
{
    JnWinMDIBase::CleanUpPalettes();
    CleanupADProject();
}

RyString JnWinMDI::strAskModelFile(int fSave)
{
    JnFileDialog dialog(this, kModelFilter, fSave, !fSave, nullptr, nullptr);
    // Every dialog result other than 1 becomes an empty string, which the open and save methods
    // read as a cancel.
    return dialog.Result() == 1 ? RyString(dialog.GetFileName()) : RyString();
}

void JnWinMDI::OpenLocalMDL(const char* pszFile)
{
    std::string strName = pszFile ? std::string(pszFile) : strAskModelFile(0).str();
    if (strName.empty()) return;
    // Nothing has been closed yet at this point, so a cancel in this loop leaves the current model
    // open and untouched.
    while (!fIsValidModelName(strName.c_str())) {
        // A batch has nobody to name another file: it is told, and the model stays unopened.
        if (RyErrStore* pStore = pk_APP->pkErrStore; pStore && pStore->fGetErrBatchMode()) {
            std::fprintf(stderr, "%s: %s\n", strName.c_str(), RyResText(kMsgRefusedModelName));
            return;
        }
        RyGetModalService()->MessageBox(RyResText(kMsgRefusedModelName), RyResText(kTxtProductName),
                                        MB_OK | MB_ICONSTOP, this);
        strName = strAskModelFile(0).str();
        if (strName.empty()) return;
    }
    if (strName.find('.') == std::string::npos) strName += ".MDL";
    // A name cut to the buffer would open another file: a longer one is refused, and the
    // open model stays.
    if (strName.size() > kMaxModelName) {
        // The ending is added before the length is tested, so it counts: 255 characters without a
        // dot become 259 and pass, while 256 become 260 and are refused. A batch build returns
        // without raising an error.
        if (!pkRepoCallbacks()->fIsBatchBuild()) pkRepoCallbacks()->RaiseError(kMsgOpenFailed, 1, strName.c_str());
        return;
    }
    if (!fCloseLocalMDL(1)) return;

    Progressf("%s", "");
    // What earlier work left in the windows, the panel store, the variable tables and the
    // component manager is cleared here, after the old model is closed and before the new one is
    // read. NewLocalMDL() takes the same steps, so a change to one sequence usually belongs in the
    // other.
    CleanUpWindows();
    if (JnPnlObjStore* pStore = JnPnlObjStore::pkFindPnlObjStore()) pStore->FlushProp();
    delete VAR_TABLES;
    if (pk_APP->pkCompMgr) pk_APP->pkCompMgr->ReSet();
    // The model locks, reads and checks its file, reporting a failure; none stays open then.
    if (!JnLocalMdl::pkOpen(strName.c_str())) {
        // A failed open still goes through the full clean-up, so the application's model pointer
        // ends up null and the caption names no model.
        DeleteLocalMDL();
        return;
    }
    // What writers stopped before left beside the model and its build file.
    iRemoveGenLeftovers(nullptr);
    // These steps need the opened model: the caption, for one, reads its title. The bitmap table
    // made here is the one DeleteLocalMDL() deletes.
    InitObjBmpTable();
    SetWindowCaption(nullptr);
    OpenStartupTools();
    OpenADTables();
    ResetFlatModelApi();
}

void JnWinMDI::NewLocalMDL()
{
    // The second test is not redundant. fCloseLocalMDL() also returns 1, without closing anything,
    // when the metamodel is not loaded, and a model still open then must not be replaced.
    if (!fCloseLocalMDL(1) || pk_APP->pkLocalMdl) return;
    // A local model is made from the group model logged in to.
    if (!pk_APP->pkGrpMdlWin) {
        JnWinYesNoDialog ask(this, 0, RyResText(kTxtNewCaption), RyResText(kTxtNewNeedsGroupModel),
                             RyResText(kTxtLogonNow), 1);
        // The dialog runs modally inside its constructor and is gone when this statement ends. Its
        // success is therefore read from pkGrpMdlWin on the next line.
        if (ask.SaidYes()) JnWinLoginDialog login(this);
        if (!pk_APP->pkGrpMdlWin) return;
    }
    Progressf("%s", "");
    CleanUpWindows();
    if (JnPnlObjStore* pStore = JnPnlObjStore::pkFindPnlObjStore()) pStore->FlushProp();
    delete VAR_TABLES;
    if (pk_APP->pkCompMgr) pk_APP->pkCompMgr->ReSet();
    // The new model makes itself the application's.
    JnLocalMdl* pMdl = new JnLocalMdl();
    // Since the application already holds the new model, the failure paths below end in
    // DeleteLocalMDL() and not in a delete of pMdl, which would leave pkLocalMdl dangling.
    if (pMdl->bDoNewLocalMdl()) {
        // The answer is only kept here and is judged after the save. A configuration that returns
        // 0 thus still leads to a save, after which the model is closed without an error message.
        const int fConfigured = fRunConfiguration();
        OpenADTables();
        if (SaveLocalMDL(1, 0)) {
            if (!fConfigured) return DeleteLocalMDL();
            InitObjBmpTable();
            SetWindowCaption(nullptr);
            OpenStartupTools();
            return;
        }
        // A user who cancelled the file question has not met an error, so the model goes quietly.
        // Other failures fall through to the message below.
        if (pk_APP->pkLocalMdl && pk_APP->pkLocalMdl->fSaveCancelled()) return DeleteLocalMDL();
    }
    JnGrpMdl* pGrp = pk_APP->pkGrpMdl;
    pkRepoCallbacks()->RaiseError(kMsgNewLocalModelFailed, 1, pGrp ? pGrp->Path() : "");
    DeleteLocalMDL();
}

void JnWinMDI::OpenStartupTools()
{
    // The generate-and-build list comes with its subsystem.
    const int iStartup = JnIntOptions::GetIntOption(kStartupToolsOption);
    if (iStartup & kStartupModelEditor) JnNewTripleEditor();
    if (iStartup & kStartupBrowser) InvokeBrowser();
}

int JnWinMDI::SaveLocalMDL(int fSaveAs, int iMode)
{
    JnLocalMdl* pMdl = pk_APP->pkLocalMdl;
    if (!pMdl) return 0;
    // The flag is reset first so that it speaks for this save alone. NewLocalMDL() reads it to
    // tell a cancel from a failure, as both return 0.
    pMdl->SetSaveCancelled(0);
    std::string strPath = pMdl->ModelPath();
    if (pMdl->fIsNewModel() || fSaveAs) {
        strPath = strAskModelFile(1).str();
        if (strPath.empty()) return pMdl->SetSaveCancelled(1), 0;
        // A model's first save makes its file, as Save As does.
        fSaveAs = 1;
        UpdateDiag(0);
        RefreshDiagrams();
    }
    // The path of an existing model is tested too. If it is refused, the user picks another file
    // and the save turns into a Save As.
    while (!fIsValidModelName(strPath.c_str())) {
        RyGetModalService()->MessageBox(RyResText(kMsgRefusedModelName), RyResText(kTxtProductName),
                                        MB_OK | MB_ICONSTOP, this);
        strPath = strAskModelFile(1).str();
        if (strPath.empty()) return pMdl->SetSaveCancelled(1), 0;
        fSaveAs = 1;
    }
    if (HasAnythingToSave()) {
        RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks();
        // The palettes are enabled again before the answer is looked at, so the early return for a
        // "no" cannot leave them disabled.
        pCallbacks->JNDisablePalettes();
        int iAnswer = RyGetModalService()->MessageBox(RyResText(kTxtAutoSaveQuestion), RyResText(kTxtAutoSaveCaption),
                                                      MB_YESNO | MB_ICONQUESTION, this);
        pCallbacks->JNEnablePalettes();
        if (iAnswer != IDYES) return pMdl->SetSaveCancelled(1), 0;
    }
    Progressf("%s", RyResText(kTxtSaving));
    for (JnWinMDIChild* pChild : std::vector<JnWinMDIChild*>(rkGetChildWindows())) {
        if (pChild->fIsClosed() || !pChild->fHasBeenChanged() || !IsModelEditor(pChild)) continue;
        // An editor that could not save its object (it said why) leaves the model unsaved: the
        // model file would not hold what the editor shows.
        if (!pChild->fSave()) return pkRepoCallbacks()->RaiseError(kMsgSaveFailed, 1), 0;
        // Without this, fCloseLocalMDL() would find the editor still changed and mark the saved
        // model as changed again.
        pChild->ClearChanged();
    }
    JnOSFile target(strPath.c_str());
    int fSaved = pMdl->fSave(target, fSaveAs, iMode);
    if (fSaved && GetAutoSaveTimer()) GetAutoSaveTimer()->SetInterval(GetAutoSaveTimer()->GetInterval());
    // The caption is rebuilt because Save As may have given the model another title; this happens
    // after a failed save as well.
    SetWindowCaption(nullptr);
    return fSaved;
}

void JnWinMDI::DeleteLocalMDL()
{
    // The COM system fields go with the model.
    RyComponentManager::DeleteSysFieldMap();
    // The object browsers show the model's objects: they go first.
    DeletePalettes(kJnBrowserPalette);
    delete pk_APP->pkLocalMdl;
    // The pointer must be null before the caption is set at the end, because SetWindowCaption()
    // reads the title of whatever model it finds here.
    pk_APP->pkLocalMdl = nullptr;
    DeleteObjBmpTable();
    ReleaseBuildOptions();
    ReleaseGenBuildSystems();
    ReleaseConversations();
    SetWindowCaption(nullptr);
}

int JnWinMDI::fCloseLocalMDL(int fAsk)
{
    JnLocalMdl* pMdl = pk_APP->pkLocalMdl;
    // A return of 1 means there is nothing to close. That includes a model whose metamodel is not
    // loaded, which stays where it is.
    if (!pMdl || !pk_APP->pkMetaData || !pk_APP->pkMetaData->Loaded()) return 1;
    Progressf("%s", "");
    // Changes still held by an editor are carried over to the model, so that a single save
    // question covers both.
    if (!pMdl->fHasBeenChanged())
        for (JnWinMDIChild* pChild : rkGetChildWindows())
            if (pChild->fHasBeenChanged() && IsModelEditor(pChild)) pMdl->SetChanged();
    if (!pMdl->fHasBeenChanged()) {
        if (!fCloseAllChildren(0)) return 0;
    } else if (fAsk) {
        if (!fAskSaveChanges()) return 0;
    } else {
        // The group model's windows are not the local model's editors: they stay, with their
        // own unsaved tables.
        for (JnWinMDIChild* pChild : std::vector<JnWinMDIChild*>(rkGetChildWindows())) {
            if (pChild->fIsGrpMdlWindow()) continue;
            SetActiveMDIChild(pChild, 0);
            Event close(WM_CLOSE);
            pChild->Close(close);
        }
        DeletePalettes(2);
    }
    if (RyErrStore* pStore = pk_APP->pkErrStore) {
        pStore->DeleteWindow();
        pStore->FlushMessage();
    }
    DeleteLocalMDL();
    return 1;
}

long JnWinMDI::QueryClose(Event&)
{
    if (!fCloseLocalMDL(1)) return 0;
    // fCloseLocalMDL() returns early when no model is open and then leaves the message window
    // alone, so it is closed here as well. The result of the last call decides whether the frame
    // may close.
    if (RyErrStore* pStore = pk_APP->pkErrStore) pStore->DeleteWindow();
    return fCloseAllChildren(1);
}

int JnWinMDI::fAskSaveChanges()
{
    char szText[512];
    // snprintf keeps to the buffer's 512 bytes, so a very long title is cut in the question and
    // nothing is written past the end.
    std::snprintf(szText, sizeof szText, RyResText(kTxtHasBeenModified), pk_APP->pkLocalMdl->Title());
    JnWinYesNoDialog question(this, 0, RyResText(kTxtSaveCaption), szText, RyResText(kTxtSaveChanges), 1);
    if (question.SaidCancel()) return 0;
    // The && lets the save run only after the editors agreed and closed. If the save then fails,
    // the result is 0 and the model stays open.
    if (question.SaidYes()) return fCloseAllChildren(0) && SaveLocalMDL(0, 0);
    // For an answer of "no", the sub-model window is still asked, because its changes are its own.
    // This happens before a flag is cleared, so its refusal leaves the other editors still marked
    // as changed.
    std::vector<JnWinMDIChild*> children(rkGetChildWindows());
    for (JnWinMDIChild* pChild : children)
        if (pChild->iGetId() == kSubModelWindowKind && !pChild->fIsClosed() && !pChild->fQueryClosure()) return 0;
    for (JnWinMDIChild* pChild : children)
        if (!pChild->fIsGrpMdlWindow()) pChild->ClearChanged();
    return fCloseAllChildren(0);
}

int JnWinMDI::fCloseAllEditors()
{
    // This is noted before the closing, because afterwards the list no longer tells whether there
    // were editors.
    int fHadEditors = !rkGetChildWindows().empty();
    if (!fCloseAllChildren(1)) return 0;
    if (fHadEditors) DeletePalettes(2);
    return 1;
}

int JnWinMDI::fCloseAllChildren(int fAll)
{
    DeletePalettes(2);
    if (rkGetChildWindows().empty()) return 1;
    std::vector<JnWinMDIChild*> children;
    for (JnWinMDIChild* pChild : rkGetChildWindows())
        if (fAll || !pChild->fIsGrpMdlWindow()) children.push_back(pChild);
    // Asking and closing are two separate passes. With a single pass, a refusal by the third
    // window would come after the first two were already closed.
    for (JnWinMDIChild* pChild : children)
        if (!pChild->fQueryClosure()) return 0;
    DeletePalettes(0);
    for (JnWinMDIChild* pChild : children) {
        // The window has agreed by now, so its changed flag is cleared to keep the close below
        // from asking again. Closing one window may also have closed a later one in the list,
        // hence the test that follows.
        pChild->ClearChanged();
        if (pChild->fIsClosed()) continue;
        Event close(WM_CLOSE);
        pChild->Close(close);
    }
    // With fAll at 0 a group model window may remain open, so the status text is left as it is.
    if (fAll) SetMDIChildStatusText("");
    return 1;
}
