// The generate-and-build list window: its tree box and list base, the window, its commands
// and their states, and its opening. Its runs, its tree and the paths of its entries stand
// in genlstruns.cpp, genlstviews.cpp and genlstpaths.cpp.
#include "program/genui/genlst.h"
#include "program/genui/rmtgenstat.h"
#include "program/gen/rmtsys/ryrpcconv.h"
#include "program/genui/ntjobsdlg.h"
#include "program/genui/rmtjbdlg.h"
#include "program/main/browser/jnwinobjectbrowser.h"
#include "program/main/browser/rydependencybrowser.h"
#include "program/main/diff/jnwinobjectdiff.h"
#include "program/main/tredit/jntripleeditor.h"
#include "program/expand/expand/jnwinobjprp.h"
#include "program/gen/rmtsys/ryconversation.h"
#include "program/gen/rmtsys/ryconvmgr.h"
#include "program/main/jnwininfodlg.h"
#include "program/main/model/rylistdialogs.h"

#include "program/gen/base/jngnr.h"
#include "program/gen/base/ryfncpackage.h"
#include "program/gen/base/jngendriver.h"
#include "program/gen/base/jngenlang.h"
#include "program/genui/jngenstatwin.h"
#include "program/genui/batchgen.h"
#include "program/genui/bldprops/jnwinbldoptsdlg.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/gensub.h"
#include "program/gen/base/build/rymake.h"
#include "program/gen/base/build/win32mak.h"
#include "program/gen/dbgen/odbcsche/ryodbcsche.h"

#include "platform/rygui/rymenu.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryfileutil.h"
#include "platform/ryutil/rygenfmt.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/rytimelog.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"
#include "platform/ryutil/rytypes.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jngenobj.h"
#include "repository/genobj/jnimplobj.h"
#include "repository/lclmdl/jnliststatus.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjchain.h"
#include "repository/object/jnobjload.h"
#include "repository/object/jntriple.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "winbase/controls/jncustctl.h"
#include "winbase/dialogs/jnwindialog.h"
#include "winbase/error/errreport.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/main/jnwintoolbar.h"
#include "winbase/utils/stock.h"
#include "winbase/utils/winutils.h"
#include "resources/ryresids.h"

#include <QFontMetrics>
#include <QWidget>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <cstring>
#include <string>

namespace {
const char* const kSource = "Genlst";
constexpr int kNameLen = 256;

// Index of a JnIntOptions setting, as is kShowScopedOption below. The constructor reads both into
// m_fShowLibrary and m_fShowScopedAtTop, and ToggleIntOption writes them back under the same
// number, so reading and writing must keep to one index.
constexpr int kShowLibraryOption = 7;
constexpr int kShowScopedOption = 14;
// Control ids inside the window: this one goes to the owner-drawn list box, kTreeBoxId to the tree
// box that is laid over it.
constexpr int kListBoxId = 1;
constexpr int kTreeBoxId = 1608;
// The first release whose build files this one reads.
constexpr int kFirstCompatibleRelease = 600;
// The window posts this message and the next to itself, and UserEvent receives them. This one
// carries no data; kRunOperationMessage carries the operation number in WPARAM. Both put work off
// until the handler or constructor that posted them has returned.
constexpr UINT kStaleListMessage = WM_USER + 1031;
constexpr UINT kRunOperationMessage = WM_USER + 1032;
// The operations without menu texts.
constexpr int kCmdCompileSelectedOnly = 33413;
constexpr int kCmdJavaHelpMap = 33414;
constexpr int kCmdJarBatchFile = 33421;
constexpr int kCmdPackageEjbConnector = 33497;
constexpr int kCmdEjbConnectorStep = 33500;
constexpr int kCmdEjbConnectorLast = 33501;
// The remote systems' commands.
constexpr int kCmdShowAS400Jobs = 33114;
constexpr int kCmdShowNTJobs = 33290;
constexpr int kCmdDisconnectSystemI = 33305;
constexpr int kCmdDisconnectHpux = 33306;
constexpr int kCmdDisconnectWinNT = 33307;
constexpr int kCmdDisconnectJava = 33363;
// Reload from scratch, without a menu item.
constexpr int kCmdReloadFromScratch = 33115;

} // namespace

// ---- the tree box and the list base ----

JnGenTreeBox::JnGenTreeBox(Window* pOwner, ListBox* pListBox)
    : JnWinTreeBox(kJnTreeLoadByEditor, pOwner, pListBox, kTreeBoxId, 0, 1)
{
}

void JnGenTreeBox::MouseDblClk(MouseEvt& evt)
{
    // The point is stored before the base handles the click, so that whatever the base sets off
    // finds it already there. JnWinGenList::ListBoxClk asks for it through fGetDblClkPoint to tell
    // a double click on an entry's text from one beside it.
    m_ptDblClk = POINT{evt.GetDevicePos().x(), evt.GetDevicePos().y()};
    m_fDblClkKnown = 1;
    JnWinTreeBox::MouseDblClk(evt);
}

JnWinBuildList::JnWinBuildList(unsigned uResId, unsigned uPopupMenuId) : JnWinMDIChild(uResId, 0, nullptr, uPopupMenuId)
{
}

void JnWinBuildList::DropDragRect()
{
    if (m_pTreeBox) m_pTreeBox->DropDragRect();
}

// Fits the box to the canvas with one pixel over on each side, which puts its outermost pixels
// outside the visible area. A canvas of 400 by 300 gives a box of 402 by 302 at (-1, -1). Calls
// made before the box or its control exists do nothing; SetTreeBox sizes the box later from the
// canvas.
void JnWinBuildList::SizeTreeBox(int iWidth, int iHeight)
{
    if (!m_pTreeBox) return;
    HWND hBox = m_pTreeBox->ControlHandle();
    if (!hBox) return;
    // Updates are off while the geometry changes, so the box doesn't paint in a half-changed
    // state.
    hBox->setUpdatesEnabled(false);
    hBox->setGeometry(-1, -1, iWidth + 2, iHeight + 2);
    hBox->setUpdatesEnabled(true);
}

void JnWinBuildList::SetTreeBox(JnWinTreeBox* pTreeBox)
{
    // This is a plain pointer. JnWinGenList holds the box itself in a unique_ptr of its own with
    // the same name, so a method of the derived class and one of this class reach the box through
    // different members.
    m_pTreeBox = pTreeBox;
    const Rectangle canvas = CanvasRect();
    SizeTreeBox(canvas.Width(), canvas.Height());
    if (m_pTreeBox) m_pTreeBox->Draw(nullptr);
    // The menu states depend on the tree's selection, so they are worked out again once the new
    // box is in place.
    ReInitMenu();
}

// Makes a menu-opening event by hand and passes it to the handler, so that check marks and enabled
// items follow a change of tree or selection without a menu being opened. A window without a menu
// skips this.
void JnWinBuildList::ReInitMenu()
{
    if (Menu* pMenu = GetMenu()) {
        MenuInitEvt evt(pMenu);
        MenuInit(evt);
    }
}

void JnWinBuildList::ReSize(ReSizeEvt& evt) { SizeTreeBox(evt.GetWidth(), evt.GetHeight()); }

void JnWinBuildList::ListBoxClk(ControlEvt& evt)
{
    if (m_pTreeBox) m_pTreeBox->ListBoxClk(evt);
}

void JnWinBuildList::ListBoxSel(ControlEvt& evt)
{
    // The box takes in the new selection first. ReInitMenu reads that selection, so in the
    // opposite order the states would be those of the entry selected before.
    if (m_pTreeBox) m_pTreeBox->ListBoxSel(evt);
    ReInitMenu();
}

void JnWinBuildList::OwnerDraw(DRAWITEMSTRUCT* pDraw)
{
    if (m_pTreeBox) m_pTreeBox->OwnerDraw(pDraw);
}

void JnWinBuildList::MeasureItem(MEASUREITEMSTRUCT* pMeasure)
{
    if (!pMeasure) return;
    // The row height is the font's height, but at least 16, and rounded up to an even number by
    // adding the lowest bit. A font height of 13 gives 16, 17 gives 18 and 20 stays 20. Without
    // AppFont the default Qt font is measured.
    int iHeight = std::max(16, QFontMetrics(AppFont ? AppFont->ToQt() : QFont()).height());
    iHeight += iHeight & 1;
    pMeasure->itemHeight = static_cast<UINT>(iHeight);
}

// The base refuses each drop, but still tells the box where the drag is. JnWinGenList::fCanDrop
// calls this for that effect and works out its own answer.
int JnWinBuildList::fCanDrop(POINT pt)
{
    if (m_pTreeBox) m_pTreeBox->DraggedItem(pt);
    return 0;
}

int JnWinBuildList::fDrop(POINT pt)
{
    if (!fCanDrop(pt)) RyGetModalService()->Beep();
    return 0;
}

// ---- the list window ----

JnWinGenList::JnWinGenList(std::shared_ptr<JnBuildOptions> pOptions, int iListMode, int fPreselected, int fRunAtOnce,
                           int iOperation, JnContainer<JnQryObj>* pPreselection)
    : JnWinBuildList(kMenuGenList, kMenuGenListPopup), m_pOptions(std::move(pOptions)), m_iListMode(iListMode),
      m_fPreselected(fPreselected), m_fRunAtOnce(fRunAtOnce)
{
    // The list box comes first because the tree box is built on it.
    m_pListBox = std::make_unique<JnWinOwnDrawFixedLB>(this, kListBoxId);
    m_pTreeBox = std::make_unique<JnGenTreeBox>(this, m_pListBox.get());
    // m_pListBox owns the list box and the destructor resets it, so the tree box must not delete
    // it as well.
    m_pTreeBox->SetNoAutoBoxDelete();
    // The pointers are taken over into m_preselection, so the caller's container itself isn't
    // needed after the constructor.
    if (pPreselection)
        for (JnQryObj* p : *pPreselection) m_preselection.AddToTail(p);
    // The operation counts only together with a preselection; a list opened empty-handed ignores
    // the argument.
    if (m_fPreselected) m_iOperation = iOperation;
    m_iTopicTypeState = 0;
    SetCaptionf("%s", RyResText(kTxtGenerateAndBuildCaption));
    JnRegisterDragMessages();
    EnableDialogKeys(1);
    m_pClient = std::make_unique<RyQueryStoreClient>(1);
    m_pTreeBox->SetMultiSelBox();
    m_fShowLibrary = JnIntOptions::GetIntOption(kShowLibraryOption) != 0;
    m_fShowScopedAtTop = JnIntOptions::GetIntOption(kShowScopedOption) != 0;
    m_iTypeFilter = GetDefault("Build", "Filter", 0);
    // The status filter is kept as the text of a string resource, while the language filter below
    // starts with the fixed word "Any". MenuInit compares the filters with exactly these texts to
    // place its check marks, so an initial value spelled otherwise would leave the menu without
    // one.
    fJnSafeCopy(m_szStatusFilter, RyResText(kTxtAll), sizeof m_szStatusFilter);
    fJnSafeCopy(m_szLanguageFilter, "Any", sizeof m_szLanguageFilter);
    // List mode 1 switches confirmation off whatever the profile says. In other modes the profile
    // decides, and confirmation is on when it has no entry.
    m_iConfirm = m_iListMode == 1 ? 0 : GetDefault("Build", "Confirm", 1);
    std::vector<char> buf(JnBuildOptions::kValueLen);
    if (m_pOptions)
        m_pOptions->GetBuildFileString(RyResText(kTxtNameConfigurationSection), RyResText(kTxtNameAllocatorDllKey),
                                       buf.data(), "ryalcnme.dll");
    // A build file without a Release entry counts as 550 and so falls below 600 and is reported.
    // Text that isn't a number becomes 0 in atoi and is reported too. The message doesn't stop the
    // window from opening.
    if (std::atoi(pszGetBuildOption("Options", "Release", "550")) < kFirstCompatibleRelease) {
        char szPath[RY_MAX_PATH];
        ErrorLog(kMsgBuildFileIncompatible, pszGetBuildFilePath(szPath));
    }
    // The check returns 0 for success, hence the comparison. The result is remembered because
    // RunOperation refuses generating operations on it; ShowOptionsDialog repeats the check after
    // the options may have changed.
    m_fNameAllocatorReady = JnGenObj::fCheckNameAllocator(NAC_CHECK, nullptr, nullptr) == 0;
    m_uStatusBits = 0;
    RefreshEnvironment();
    WriteModelConfigFiles();
    // SetTreeBox ends by working out the menu states, so the filters, flags and options that
    // MenuInit reads are set above this line.
    SetTreeBox(m_pTreeBox.get());
    if (m_pOptions)
        m_pOptions->GetBuildFileString(RyResText(kTxtWinNTSection), RyResText(kTxtLastMakeNumberKey), buf.data(), "0");
    // The stored position is applied before Show, so the window doesn't appear in one place and
    // jump to another.
    if (SaveEachEditor())
        RestoreWindowPositionTrue(this, RyResText(kTxtSaveEachEditorKey), RyResText(kTxtGenerateAndBuildCaption));
    m_pTreeBox->SetFocus();
    if (m_pTreeBox->rkGetTree().iGetLength()) m_pTreeBox->SetCurrentSelected(*m_pTreeBox->rkGetTree().begin());
    Show();
    // From here on it concerns lists made for given objects: load them, select them, and run the
    // operation now or soon.
    if (!m_fPreselected) return;
    // The flag is raised for this single Reload and lowered again at once, since a later refresh
    // or filter change must not load in this way. fDrop brackets its reload in the same manner.
    m_fLoadFromSelection = 1;
    Reload(1);
    m_fLoadFromSelection = 0;
    SelectSelectedEntries();
    if (m_fRunAtOnce) {
        // With fRunAtOnce the operation runs inside the constructor, so it has ended by the time
        // the caller's new expression returns.
        RunOperation(m_iOperation);
        m_fPreselected = 0;
        return;
    }
    // The operation runs from the message loop, as its menu command would.
    PostMessage(kRunOperationMessage, static_cast<WPARAM>(m_iOperation), 0);
}

JnWinGenList::~JnWinGenList()
{
    // The box's items point at the entries: it goes first.
    m_pTreeBox.reset();
    m_pListBox.reset();
    m_pClient.reset();
}

// Runs one operation on the current selection: bring the list up to date, refuse if names can't be
// allocated, turn the selection into requests, work through them, and put the window back in
// order. The result is 0 on each path, so success can't be read from it; a refused run shows in
// m_fRunFailed.
int JnWinGenList::RunOperation(int iOperation)
{
    // The requests made below point at the entries, so a pending reload has to happen before them
    // and not during the run.
    ReloadIfStale();
    m_iRemoteGenCount = 0;
    m_fRunFailed = 0;
    m_fCancelled = 0;
    const int fGenerating = fGenerates(iOperation) || fIsEjbOperation(iOperation);
    // Only operations that generate, the EJB ones included, are held up by the name allocator, and
    // only when the options switch name allocation on. Other operations go ahead without it.
    if (fGenerating && m_pOptions && m_pOptions->fNameAllocEnabled() && !m_fNameAllocatorReady) {
        RaiseError(kMsgNameAllocatorNotReady, 0);
        m_fRunFailed = 1;
        m_fPreselected = 0;
        return 0;
    }
    // Set after the check above, so a refused run leaves the number of the earlier operation in
    // place.
    m_iOperation = iOperation;
    m_nGenerated = 0;
    // What runs stopped before this one left beside the model and the generated files.
    iRemoveGenLeftovers(m_pOptions.get());
    // The run's own changes (usage triples, statuses) make no reload until it ends: the
    // requests point at the entries.
    m_fRunning = 1;
    // Clears what an earlier operation may have left before new requests are made; the same call
    // at the end clears up after this one.
    ResetGenOperation();
    CreateRequestsFromSelection();
    // If the selection yields no requests, the steps, the new entry texts and the closing status
    // are all skipped, but the clearing up below still happens.
    if (!m_requests.empty()) {
        RunOperationSteps(iOperation);
        ClearRemoteGenMarks();
        RefreshEntryTexts();
        FinishGenStatus();
    }
    // The order matters: while m_fRunning is 1 the list doesn't reload. Once it is 0 a reload may
    // replace the entries, so the operation that points at them is reset first.
    ResetGenOperation();
    m_fRunning = 0;
    m_fPreselected = 0;
    return 0;
}

// ---- commands ----

namespace {
// The items of the Language menu: each shows the language its descriptor places at a place
// of a platform group (jngenlang.h); "Any" shows every one.
struct CommandPlace {
    // The language is not named here. sGenPlaceLanguage looks it up by group and place when the
    // command runs and when the check marks are set. The pair kGenGroupJava and 1, for example,
    // belongs to the JDBC item.
    int iCommand;
    int iGroup;
    int iPlace;
};
// The place numbers must agree with those in the language descriptors. A number that is off by one
// doesn't fail but makes the item filter by a different language.
const CommandPlace kLanguageCommands[] = {
    {kCmdGenLanguageCSharp, kGenGroupCSharp, 0},  {kCmdGenLanguageDds, kGenGroupAS400, 4},
    {kCmdGenLanguageHpux, kGenGroupHPUX, 0},      {kCmdGenLanguageJava, kGenGroupJava, 0},
    {kCmdGenLanguageJdbc, kGenGroupJava, 1},      {kCmdGenLanguageJdbcOracle, kGenGroupJava, 2},
    {kCmdGenLanguageOdbc, kGenGroupWindows, 1},   {kCmdGenLanguageOdbcWinNT, kGenGroupWindowsNT, 1},
    {kCmdGenLanguageOracle, kGenGroupHPUX, 1},    {kCmdGenLanguageOracleWinNT, kGenGroupWindowsNT, 2},
    {kCmdGenLanguageRpg400, kGenGroupAS400, 0},   {kCmdGenLanguageRpgIV, kGenGroupAS400, 1},
    {kCmdGenLanguageRtf, kGenGroupWindows, 2},    {kCmdGenLanguageSqlRpg400, kGenGroupAS400, 2},
    {kCmdGenLanguageSqlRpgIV, kGenGroupAS400, 3}, {kCmdGenLanguageUim, kGenGroupAS400, 5},
    {kCmdGenLanguageWinC, kGenGroupWindows, 0},   {kCmdGenLanguageWinNTC, kGenGroupWindowsNT, 0},
};
constexpr char kAnyLanguage[] = "Any";
// Pairs a command with the id of a string resource, not with the string, so the text is fetched at
// the time of use. It serves both the status filter and the start pages of the options sheet.
struct CommandText {
    int iCommand;
    int iText;
};
// The same resource text is stored as the filter and compared for the check mark, so a row works
// for both without further code.
const CommandText kStatusCommands[] = {
    {kCmdGenStatusModified, kTxtModifiedStatus},
    {kCmdGenStatusGenerated, kTxtGeneratedStatus},
    {kCmdGenStatusFailedGeneration, kTxtFailedGenerationStatus},
    {kCmdGenStatusBuilt, kTxtBuiltStatus},
    {kCmdGenStatusFailedBuild, kTxtFailedBuildStatus},
    {kCmdGenStatusTesting, kTxtTestingStatus},
    {kCmdGenStatusFailedTesting, kTxtFailedTestingStatus},
    {kCmdGenStatusCompleted, kTxtCompletedStatus},
    {kCmdGenStatusAll, kTxtAll},
};
// What iFilter holds depends on the table: a type filter in kTypeCommands, a system type letter in
// kDisconnectCommands and an operation number in kOperationCommands.
struct CommandFilter {
    int iCommand;
    int iFilter;
};
const CommandFilter kTypeCommands[] = {
    {kCmdGenFilterAll, JnWinGenList::kFilterAll},
    {kCmdGenFilterTablesAndViews, JnWinGenList::kFilterTablesAndViews},
    {kCmdGenFilterFunctions, JnWinGenList::kFilterFunctions},
    {kCmdGenFilterTopics, JnWinGenList::kFilterTopics},
    {kCmdGenFilterCallGraph, JnWinGenList::kFilterCallGraph},
    {kCmdGenFilterInternals, JnWinGenList::kFilterInternals},
    {kCmdGenFilterTopicReferences, JnWinGenList::kFilterTopicReferences},
};
// The items whose windows or systems do not exist here: greyed whatever the selection.
const int kUnbuiltItems[] = {kCmdGenDebugger};
// The items a menu opening disables before the selection enables them.
const int kSelectionItems[] = {kCmdDetails,
                               kCmdNarrative,
                               kCmdGenMakeReal,
                               kCmdEditor,
                               kCmdObjectPropertiesEditor,
                               kCmdInheritancePath,
                               kCmdDependencies,
                               kCmdAddToList,
                               kCmdObjectInformation,
                               kCmdInspect,
                               kCmdDifference,
                               kCmdGenListGenerate,
                               kCmdGenListBuild,
                               kCmdGenListGenerateAndBuild,
                               kCmdJavaHelpMap,
                               kCmdCompileSelectedOnly,
                               kCmdJarBatchFile,
                               kCmdPackageEjbConnector,
                               kCmdEjbConnectorStep,
                               kCmdGenCreateExe,
                               kCmdGenRun,
                               kCmdGenAutoRun,
                               kCmdGenViewSource,
                               kCmdGenViewWinCSummary,
                               kCmdGenClearWinCSummary,
                               kCmdGenViewWinNTCSummary,
                               kCmdGenClearWinNTCSummary,
                               kCmdGenViewJavaSummary,
                               kCmdGenClearJavaSummary,
                               kCmdGenViewCSharpSummary,
                               kCmdGenClearCSharpSummary,
                               kCmdGenViewMessageFile,
                               kCmdGenViewFieldValues,
                               kCmdDisconnectSystemI,
                               kCmdDisconnectWinNT,
                               kCmdGenDebugger};
// The items of the pop-up menu that the selection enables.
const int kPopUpItems[] = {kCmdDetails,
                           kCmdNarrative,
                           kCmdGenMakeReal,
                           kCmdEditor,
                           kCmdObjectPropertiesEditor,
                           kCmdInheritancePath,
                           kCmdDependencies,
                           kCmdAddToList,
                           kCmdObjectInformation,
                           kCmdInspect,
                           kCmdDifference,
                           kCmdGenListGenerate,
                           kCmdGenListBuild,
                           kCmdCompileSelectedOnly,
                           kCmdJarBatchFile,
                           kCmdGenListGenerateAndBuild,
                           kCmdJavaHelpMap,
                           kCmdGenCreateExe,
                           kCmdGenRun,
                           kCmdGenAutoRun,
                           kCmdGenViewSource,
                           kCmdGenDebugger};
// The options commands with the string of the page each starts on. Only the preferences
// page has a name of its own; the others open the sheet as the options item does.
const CommandText kOptionsCommands[] = {{33108, kTxtGenBuildOptions},
                                        {33163, kTxtBldPrefPageName},
                                        {33235, kTxtGenBuildOptions},
                                        {33259, kTxtGenBuildOptions},
                                        {33271, kTxtGenBuildOptions},
                                        {33272, kTxtGenBuildOptions},
                                        {33273, kTxtGenBuildOptions},
                                        {33274, kTxtGenBuildOptions},
                                        {33284, kTxtGenBuildOptions},
                                        {33294, kTxtGenBuildOptions},
                                        {kCmdGenBuildOptions, kTxtGenBuildOptions}};
// The disconnect commands with their system type letters.
const CommandFilter kDisconnectCommands[] = {
    {kCmdDisconnectSystemI, 'A'}, {kCmdDisconnectHpux, 'U'}, {kCmdDisconnectWinNT, 'N'}, {kCmdDisconnectJava, 'J'}};
} // namespace

namespace {
// The build summaries' and the AS/400 file sources' items: enabled when their file exists.
const int kSummaryItems[] = {kCmdGenViewWinCSummary,    kCmdGenClearWinCSummary,   kCmdGenViewWinNTCSummary,
                             kCmdGenClearWinNTCSummary, kCmdGenViewJavaSummary,    kCmdGenClearJavaSummary,
                             kCmdGenViewCSharpSummary,  kCmdGenClearCSharpSummary, kCmdGenViewHPUXLog,
                             kCmdGenClearHPUXLog,       kCmdGenViewMessageFile,    kCmdGenViewFieldValues};

// The operations: each command with its operation number.
const CommandFilter kOperationCommands[] = {{kCmdGenListGenerate, JnWinGenList::kOpGenerate},
                                            {kCmdGenerate, JnWinGenList::kOpGenerate},
                                            {kCmdGenListBuild, JnWinGenList::kOpBuild},
                                            {kCmdGenListGenerateAndBuild, JnWinGenList::kOpGenerateAndBuild},
                                            {kCmdGenCreateExe, JnWinGenList::kOpCreateExe},
                                            {kCmdCompileSelectedOnly, JnWinGenList::kOpCompileSelectedOnly},
                                            {kCmdJavaHelpMap, JnWinGenList::kOpJavaHelpMap},
                                            {kCmdJarBatchFile, JnWinGenList::kOpJarBatchFile},
                                            {kCmdPackageEjbConnector, JnWinGenList::kOpPackageEjb},
                                            {kCmdEjbConnectorStep, JnWinGenList::kOpDeployEjb},
                                            {kCmdEjbConnectorLast, JnWinGenList::kOpPackageAndDeployEjb}};
} // namespace

void JnWinGenList::SetLanguageFilter(const char* pszLanguage)
{
    // A null name is stored as an empty one, and the copy is bounded by the buffer. This doesn't
    // reload and doesn't compare with the old filter, so choosing the current language again still
    // makes MenuCommand reload the list.
    fJnSafeCopy(m_szLanguageFilter, pszLanguage ? pszLanguage : "", sizeof m_szLanguageFilter);
}

int JnWinGenList::fSetStatusFilter(const char* pszStatus)
{
    // The result tells the caller whether a reload is needed. The comparison ignores case, so
    // choosing the status already set returns 0 and spares the reload.
    if (RyStrCmpI(m_szStatusFilter, pszStatus ? pszStatus : "") == 0) return 0;
    fJnSafeCopy(m_szStatusFilter, pszStatus ? pszStatus : "", sizeof m_szStatusFilter);
    return 1;
}

void JnWinGenList::ToggleIntOption(int& fFlag, int iOption)
{
    // Flips the member between 0 and 1 and stores it at once, so the next list that opens starts
    // with it. The caller has to reload for the change to be seen.
    fFlag = !fFlag;
    JnIntOptions::SetIntOption(iOption, fFlag);
}

// Works in stages, and the first that knows the command ends the call: filters and options from
// the tables, commands on the list as a whole, summaries and host files, then the commands on the
// selection, and last the base class. The stages before the stale check don't depend on which
// entries are selected, so they also run when the list has just been reloaded.
void JnWinGenList::MenuCommand(MenuCommandEvt& evt)
{
    const int iId = evt.GetItemID();
    // A list that another window made stale reloads; a command on its selection then does
    // nothing, as the entry it was given for may be gone.
    const int fWasStale = fIsStale();
    // Afterwards the list is no longer stale, which is why the state was asked for above and kept
    // in fWasStale.
    ReloadIfStale();
    for (const CommandFilter& c : kTypeCommands)
        if (c.iCommand == iId) {
            m_iTypeFilter = c.iFilter;
            Reload(0);
            return;
        }
    if (iId == kCmdGenLanguageAny) {
        SetLanguageFilter(kAnyLanguage);
        Reload(0);
        return;
    }
    for (const CommandPlace& c : kLanguageCommands)
        if (c.iCommand == iId) {
            // The name found for the group and place becomes the filter, and MenuInit finds it
            // again by the same lookup.
            SetLanguageFilter(sGenPlaceLanguage(c.iGroup, c.iPlace).c_str());
            Reload(0);
            return;
        }
    for (const CommandText& c : kStatusCommands)
        if (c.iCommand == iId) {
            if (fSetStatusFilter(RyResText(c.iText))) Reload(0);
            return;
        }
    for (const CommandText& c : kOptionsCommands)
        if (c.iCommand == iId) {
            ShowOptionsDialog(c.iText);
            return;
        }
    for (const CommandFilter& c : kDisconnectCommands)
        if (c.iCommand == iId) {
            DisconnectSystem(c.iFilter);
            return;
        }
    switch (iId) {
    case kCmdRefresh: Reload(0); return;
    // Collapsing is done by rebuilding: Reload(1) starts from scratch, so no branch is reopened.
    // Refresh and the filter commands use Reload(0) instead.
    case kCmdGenReload:
    case kCmdGenCollapseAll:
    case kCmdReloadFromScratch: Reload(1); return;
    // This only flips the flag. Nothing is reloaded, and the check mark follows when MenuInit next
    // runs.
    case kCmdGenFullExpansion: m_fFullExpansion = !m_fFullExpansion; return;
    case kCmdShowLibraryObjects:
        ToggleIntOption(m_fShowLibrary, kShowLibraryOption);
        Reload(0);
        return;
    case kCmdShowScopedAtTop:
        ToggleIntOption(m_fShowScopedAtTop, kShowScopedOption);
        Reload(0);
        return;
    case kCmdGenShowOnlyEdited:
        // This setting has no member. It is read from the profile each time it is needed, here, in
        // MenuInit and in UpdateBar, with 0 for a missing entry, so the first use of the command
        // writes 1.
        SetDefault("Build", "ShowModSinceGen", GetDefault("Build", "ShowModSinceGen", 0) ? 0 : 1);
        Reload(0);
        return;
    case kCmdMakeOutOfDate: fMakeOutOfDate(); return;
    case kCmdShowAS400Jobs: ShowAS400Jobs(); return;
    case kCmdShowNTJobs: ShowNTJobs(); return;
    case kCmdShowJavaJobs: ShowJavaJobs(); return;
    case kCmdGenRemoteGenStatus: {
        JnWinRmtGenStatus dialog(this);
        return;
    }
    default: break;
    }
    // These handlers return nonzero when the command was theirs. They come before the stale check
    // because they deal with files and not with the selected entry.
    if (fSummaryCommand(iId)) return;
    if (fHostFileCommand(iId)) return;
    int fSelectionCommand = 0;
    // Collects whether the command acts on the selection: each operation counts, and so do the
    // commands named in the list below. A new command on the selected entry has to be added there
    // to come under the stale check.
    for (const CommandFilter& c : kOperationCommands) fSelectionCommand = fSelectionCommand || c.iCommand == iId;
    for (int i : {kCmdEditor, kCmdGenEditorEnter, kCmdDetails, kCmdInspect, kCmdGenMakeReal, kCmdNarrative,
                  kCmdObjectInformation, kCmdDifference, kCmdObjectPropertiesEditor, kCmdInheritancePath,
                  kCmdModelEditorOnObject, kCmdObjectHelp, kCmdDependencies, kCmdAddToList, kCmdGenRun, kCmdGenAutoRun})
        fSelectionCommand = fSelectionCommand || i == iId;
    // If another window changed the model and Generate is then chosen, the list reloads and
    // nothing is generated; the user sees the new list and chooses again.
    if (fSelectionCommand && fWasStale) return;
    switch (iId) {
    case kCmdEditor:
    case kCmdGenEditorEnter: fEditSelected(); return;
    case kCmdDetails: fShowSelectedDetails(); return;
    case kCmdInspect: InspectSelected(); return;
    case kCmdGenMakeReal: MakeSelectedReal(); return;
    case kCmdGenViewSource: ViewSource(); return;
    case kCmdGenSelectSourceEditor: SelectSourceEditor(); return;
    case kCmdGenSelectHtmlEditor: SelectExtensionEditor(".htm"); return;
    default: break;
    }
    if (fRunCommand(iId)) return;
    // fObjectCommand returns 1 for its own commands even if there was no object to act on, so such
    // a command doesn't go on to the base class.
    if (fObjectCommand(iId)) return;
    for (const CommandFilter& c : kOperationCommands)
        if (c.iCommand == iId) {
            RunOperation(c.iFilter);
            return;
        }
    JnWinMDIChild::MenuCommand(evt);
}

// Brings the list up to date first, as both the check marks and the states are read from it, then
// sets the marks, the enabled items and finally the tool bar. ReInitMenu also comes through here,
// so a mere change of selection takes the same path.
void JnWinGenList::MenuInit(MenuInitEvt& evt)
{
    JnWinMDIChild::MenuInit(evt);
    Menu* pMenu = evt.GetMenu();
    if (!pMenu) return;
    ReloadIfStale();
    pMenu->CheckItem(kCmdGenFullExpansion, m_fFullExpansion);
    for (const CommandFilter& c : kTypeCommands) pMenu->CheckItem(c.iCommand, c.iFilter == m_iTypeFilter);
    pMenu->CheckItem(kCmdGenLanguageAny, std::strcmp(kAnyLanguage, m_szLanguageFilter) == 0);
    // Compares names and not positions, because the filter is stored as a name. If two rows led to
    // the same language, both would be checked.
    for (const CommandPlace& c : kLanguageCommands)
        pMenu->CheckItem(c.iCommand, sGenPlaceLanguage(c.iGroup, c.iPlace) == m_szLanguageFilter);
    for (const CommandText& c : kStatusCommands)
        pMenu->CheckItem(c.iCommand, std::strcmp(RyResText(c.iText), m_szStatusFilter) == 0);
    pMenu->CheckItem(kCmdShowScopedAtTop, m_fShowScopedAtTop);
    pMenu->CheckItem(kCmdShowLibraryObjects, m_fShowLibrary);
    pMenu->CheckItem(kCmdGenShowOnlyEdited, GetDefault("Build", "ShowModSinceGen", 0) != 0);
    // A menu that opens looks at the files afresh.
    SetCommandStates([pMenu](int iId, int fEnable) { pMenu->EnableItem(iId, fEnable); }, 0);
    // The bar shares many commands with the menu, so it is updated in the same call and the two
    // don't disagree.
    UpdateBar();
}

namespace {
// The conversation of the system type letter as it stands: none is made or connected here.
RyConversation* pkExistingConversation(int cSystemType)
{
    // Asking for the manager could bring one into being, so its existence is tested first. No
    // manager means no conversation.
    if (!fHaveConversationManager()) return nullptr;
    RyConversation* pFirst = nullptr;
    // An active conversation of the type wins, otherwise the first one found is returned, and null
    // if there is none. With two conversations of type 'N' of which the second is active, the
    // result is the second. The manager keeps ownership.
    for (const auto& p : pkGetConversationManager(0)->rkGetConversations()) {
        if (p->cSystemType() != cSystemType) continue;
        if (p->fActive()) return p.get();
        if (!pFirst) pFirst = p.get();
    }
    return pFirst;
}

// Whether the system's conversation is connected: no conversation connects until the host
// conversations exist.
int fConversationConnected(int cSystemType)
{
    RyConversation* pConv = pkExistingConversation(cSystemType);
    return pConv && pConv->fConnected();
}
} // namespace

// Works out the states once for both menu and tool bar; the enable function decides which of them
// receives the result. Later calls override earlier ones, so the order is part of the logic:
// everything off, then what the selection allows, then connections and files, and last the items
// that stay grey.
void JnWinGenList::SetCommandStates(const EnableFn& enable, int fIdle)
{
    // SetSelectionStates returns without a word when nothing is selected, so without this pass the
    // items would keep the states of the last selection.
    for (int iId : kSelectionItems) enable(iId, 0);
    SetSelectionStates(enable, fIdle);
    // Disconnecting depends on an open connection and not on the selected entry, so it is decided
    // here and may be enabled with nothing selected.
    enable(kCmdDisconnectSystemI, fConversationConnected('A'));
    enable(kCmdDisconnectWinNT, fConversationConnected('N'));
    // The summaries with the remembered bits in idle updates; the AS/400 file sources are
    // looked for outside them only.
    for (int iId : kSummaryItems) enable(iId, fSummaryCommandEnabled(iId, fIdle));
    for (int iId : kUnbuiltItems) enable(iId, 0);
}

void JnWinGenList::ActivateBars(int fShow)
{
    JnWinMDIBase* pFrame = JnAppMainFrame();
    if (!pFrame) return;
    pFrame->ActivateBar(kCmdBarGenAndBuild, fShow);
    // The buttons may hold the states of another list or of an older selection, so they are set
    // again when the bar is shown.
    if (fShow) UpdateBar();
}

void JnWinGenList::UpdateBar()
{
    JnWinMDIBase* pFrame = JnAppMainFrame();
    // The bar belongs to the frame and not to this list, so a list that isn't the active child
    // must leave it alone; otherwise it would show the states of a window in the background.
    JnWinToolBar* pBar =
        pFrame && pFrame->pkGetActiveChild() == this ? pFrame->GetToolBar(kCmdBarGenAndBuild) : nullptr;
    if (!pBar) return;
    // The bar's update is the idle one: what the states do not name stays enabled.
    for (int i = 0; i < pBar->GetButtonCount(); ++i)
        if (const int iId = pBar->GetButtonID(i)) pBar->EnableButton(iId, 1);
    SetCommandStates([pBar](int iId, int fEnable) { pBar->EnableButton(iId, fEnable); }, 1);
    pBar->CheckButton(kCmdGenShowOnlyEdited, GetDefault("Build", "ShowModSinceGen", 0) != 0);
}

int JnWinGenList::fOperationEnabled(int iId)
{
    JnContainer<JnBoxEntry> selected;
    GetSelectedEntries(selected);
    // An empty selection is answered before any command is looked at, so the tests below have at
    // least one entry to ask.
    if (!selected.iGetLength()) return 0;
    switch (iId) {
    case kCmdGenListGenerate:
    case kCmdGenerate:
    case kCmdGenListBuild:
    // One extracted entry is enough for these, while the commands below need each selected entry
    // to qualify. With five entries of which one is extracted, Generate is enabled; Create Exe
    // needs all five to pass fCanCreateExe.
    case kCmdGenListGenerateAndBuild: return fAnySelected(&JnGenTreeBoxEntry::fIsExtracted);
    case kCmdGenCreateExe: return fAllSelected(&JnGenTreeBoxEntry::fCanCreateExe);
    case kCmdJavaHelpMap: return fAllSelected(&JnGenTreeBoxEntry::fIsTopic);
    case kCmdCompileSelectedOnly:
    case kCmdJarBatchFile: return fAllSelected(&JnGenTreeBoxEntry::fIsJavaFunction);
    // The EJB operations end up here and get 0. SetSelectionStates enables two of them afterwards
    // for a connector package.
    default: return 0;
    }
}

void JnWinGenList::SetSelectionMenuStates(Menu* pMenu, int fIdle)
{
    SetSelectionStates([pMenu](int iId, int fEnable) { pMenu->EnableItem(iId, fEnable); }, fIdle);
}

// Goes from the loosest condition to the strictest: some selection, exactly one entry, and an
// entry with an object. Each return leaves the remaining items as they were, so the caller must
// have disabled them first, as SetCommandStates and DoPopUp do.
void JnWinGenList::SetSelectionStates(const EnableFn& enable, int fIdle)
{
    JnContainer<JnBoxEntry> selected;
    GetSelectedEntries(selected);
    if (!selected.iGetLength()) return;
    enable(kCmdGenAutoRun, fAnySelected(&JnGenTreeBoxEntry::fCanAutoRun));
    // This sets each operation, also to 0. The exceptions for a connector package and for the jar
    // batch file therefore have to come after it.
    for (const CommandFilter& c : kOperationCommands) enable(c.iCommand, fOperationEnabled(c.iCommand));
    JnGenTreeBoxEntry* pCurrent = pkGetOneSelectedEntry();
    const int fSingle = pCurrent != nullptr;
    JnObj* pObj = fSingle ? pCurrent->pobjGetObject() : nullptr;
    // The connector operations need one selected entry whose object is such a package; with
    // several selected they stay off.
    if (pObj && fIsEJBConnectorPackage(pObj)) {
        enable(kCmdPackageEjbConnector, 1);
        enable(kCmdEjbConnectorStep, 1);
    }
    enable(kCmdInspect, fAnySelected(&JnGenTreeBoxEntry::fHasObject));
    enable(kCmdGenMakeReal, fAnySelected(&JnGenTreeBoxEntry::fIsQueryOnly));
    // Details are offered for an entry that isn't extracted too, while the editor and the browsers
    // need the extracted flag.
    if (fSingle && (pObj || pCurrent->pkGetQueryObject())) {
        enable(kCmdDetails, 1);
        if (pCurrent->fIsExtracted()) {
            // A query object's editor is asked of its real object; it is made real only
            // when the command runs.
            enable(kCmdEditor, fEditorEnabled());
            for (int iId : {kCmdObjectPropertiesEditor, kCmdInheritancePath, kCmdDependencies}) enable(iId, 1);
        }
    }
    // What follows asks the object itself, so an entry that has only a query object stops here, as
    // does a selection of several entries.
    if (!pObj) return;
    if (pCurrent->fIsExtracted()) {
        enable(kCmdNarrative, pObj->fHasNarrative());
        enable(kCmdAddToList, 1);
    }
    enable(kCmdObjectInformation, 1);
    enable(kCmdDifference, pk_APP && pk_APP->pkGrpMdl);
    const int fRun = fRunEnabled(fIdle);
    // Replaces the answer of the loop above by a stricter one: for a single entry the source file
    // must exist as well. With several entries the loop's answer stands.
    enable(kCmdJarBatchFile, pCurrent->fIsJavaFunction() && fSourceFound());
    enable(kCmdGenViewSource, fSourceFound());
    enable(kCmdGenRun, fRun);
}

int JnWinGenList::fEditorEnabled()
{
    JnGenTreeBoxEntry* pEntry = pkGetOneSelectedEntry();
    if (!pEntry || !pEntry->fIsExtracted()) return 0;
    JnObj* pObj = pEntry->pobjGetRealObject();
    return pObj && pObj->iCanEditDiagram();
}

// Follows the pattern of SetCommandStates with the pop-up's own items: all off, then the
// selection, then the items that stay grey. The reload comes first, since the menu is about to
// offer commands on the selected entry.
void JnWinGenList::DoPopUp(Point point)
{
    ReloadIfStale();
    Menu* pPopup = pGetPopUp();
    if (!pPopup) return;
    const EnableFn enable = [pPopup](int iId, int fEnable) { pPopup->EnableItem(iId, fEnable); };
    for (int iId : kPopUpItems) enable(iId, 0);
    SetSelectionStates(enable, 0);
    enable(kCmdCompileSelectedOnly, fAllSelected(&JnGenTreeBoxEntry::fIsJavaFunction));
    for (int iId : kUnbuiltItems) enable(iId, 0);
    // The menu to show is the first submenu of the loaded one; if there is no submenu the loaded
    // menu itself is used. The states were set through the outer menu.
    Menu* pEntryMenu = pPopup->GetSubMenu(0);
    PopUp(pEntryMenu ? pEntryMenu : pPopup, m_pTreeBox->ControlHandle(), this, POINT{point.x(), point.y()});
}

// Opens the diagram editor for the current entry and returns 1 if it did. An entry with only a
// query object is made real on the way, so this can change the model, which merely enabling the
// command doesn't do.
int JnWinGenList::fEditSelected()
{
    ReloadIfStale();
    auto* pEntry = static_cast<JnGenTreeBoxEntry*>(m_pTreeBox->GetCurrentSelected());
    if (!pEntry) return 0;
    JnObj* pObj = pEntry->pobjGetObject();
    if (!pObj && pEntry->pkGetQueryObject()) pObj = pEntry->pobjMakeReal();
    if (!pObj || !pObj->iCanEditDiagram()) return 0;
    pObj->EditDiagram();
    if (JnWinMDIBase* pFrame = pk_APP ? pk_APP->pkMainFrame : nullptr) pFrame->SetFocus();
    return 1;
}

void JnWinGenList::ListBoxClk(ControlEvt& evt)
{
    // The box handles the click first. The list may then reload, so the current entry is fetched
    // after both; a pointer taken earlier could be to an entry that is gone.
    JnWinBuildList::ListBoxClk(evt);
    ReloadIfStale();
    auto* pEntry = static_cast<JnGenTreeBoxEntry*>(m_pTreeBox->GetCurrentSelected());
    POINT pt{};
    // Without a stored double-click point this was a plain click, and the base has already done
    // all there is to do.
    if (!pEntry || !m_pTreeBox->fGetDblClkPoint(pt)) return;
    const int iIndex = m_pTreeBox->GetIndexFromEntry(pEntry);
    RECT rc{};
    if (iIndex < 0 || !m_pListBox->GetItemRect(iIndex, rc)) return;
    // The click is in window coordinates, the text rectangle in those of the scrolled contents.
    // With the box scrolled by 120, a click at 50 is compared as 170.
    pt.x += CalcScrolledOffset(m_pTreeBox->ControlHandle());
    // Starts from the rectangle of the whole row and leaves that of the text in rc, so a double
    // click elsewhere in the row doesn't open the editor.
    m_pTreeBox->CalcTextRect(nullptr, pEntry, rc);
    // Left and top edges belong to the text, right and bottom don't: a text from 40 to 100 takes
    // clicks from 40 to 99.
    if (pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom) fEditSelected();
}

void JnWinGenList::OwnerDraw(DRAWITEMSTRUCT* pDraw)
{
    // A stale list draws nothing that may have gone; it reloads from the message loop.
    if (fIsStale()) {
        // Drawing is asked for row by row. The flag lets the first row post the message and the
        // others return, so thirty stale rows cause one reload and not thirty.
        if (!m_fReloadPosted) {
            m_fReloadPosted = 1;
            PostMessage(kStaleListMessage);
        }
        return;
    }
    JnWinBuildList::OwnerDraw(pDraw);
}

void JnWinGenList::UserEvent(Event& evt)
{
    if (evt.Message() == kStaleListMessage) {
        // Cleared before the reload, so that if the list becomes stale again meanwhile, the next
        // drawing can post a new message.
        m_fReloadPosted = 0;
        ReloadIfStale();
    } else if (evt.Message() == kRunOperationMessage) {
        RunOperation(static_cast<int>(evt.WParam()));
    }
}

LONG JnWinGenList::QAPartnerCommand(HWND hSender, int iCommand, LONG lDataLen, void* pData)
{
    // Command 1 is answered by the tree box; for other commands the result is -1.
    return iCommand == 1 ? m_pTreeBox->QAPartnerCommand(hSender, iCommand, lDataLen, pData) : -1;
}

void JnWinGenList::PressedIns() { RyGetModalService()->Beep(); }

void JnWinGenList::PressedDel() { RyGetModalService()->Beep(); }

void JnWinGenList::Close(Event& evt)
{
    // No window registers in the list of open lists, so none stores its place here: the
    // editors' placement keeps it.
    JnWinMDIChild::Close(evt);
}

int JnWinGenList::CanDrag()
{
    // The dragged objects are taken from the entries, so the list must be up to date before they
    // are collected.
    ReloadIfStale();
    JnContainer<JnBoxEntry> selected;
    GetSelectedEntries(selected);
    // The count is the result, and 0 means there is nothing to drag. Entries with only a query
    // object are passed over: of three selected entries with one such, two objects are dragged.
    // They go under type 1, the type that fCanDrop accepts.
    int iAdded = 0;
    for (JnBoxEntry* p : selected)
        if (JnObj* pObj = static_cast<JnGenTreeBoxEntry*>(p)->pobjGetObject()) {
            AddDragObject(1, pObj);
            ++iAdded;
        }
    return iAdded;
}

int JnWinGenList::fCanDrop(POINT pt)
{
    // Called for the box's feedback during the drag; its answer, 0, is ignored.
    JnWinBuildList::fCanDrop(pt);
    JnContainer<JnDragObject>* pDragged = rkGetDragObjects();
    if (!pDragged) return 0;
    int fAny = 0;
    for (JnDragObject* pItem : *pDragged) {
        // One item of type 2 or 6 refuses the whole drop, whereas items of other types than 1 are
        // merely passed over.
        if (pItem->iGetType() == 2 || pItem->iGetType() == 6) return 0;
        if (pItem->iGetType() != 1) continue;
        for (JnObj* pObj : pItem->rctGetData()) {
            // All or nothing: if two of three objects suit and the third isn't stored, the drop is
            // refused as a whole. fAny makes sure that at least one object was there, so an empty
            // drag is refused too.
            if (!pObj->fIsStored() || !fCanDropObject(pObj)) return 0;
            fAny = 1;
        }
    }
    return fAny;
}

int JnWinGenList::fDrop(POINT pt)
{
    ReloadIfStale();
    // Asked again after the reload, as the answer given during the drag may no longer hold.
    if (!fCanDrop(pt)) {
        RyGetModalService()->Beep();
        return 0;
    }
    m_fLoadFromSelection = 1;
    Reload(1);
    m_fLoadFromSelection = 0;
    SelectSelectedEntries();
    return 1;
}

// ---- opening ----

JnWinGenList* pkOpenGenList()
{
    // The model has one list window: the command brings the open one forward. Objects handed
    // over by a library still open a list of their own (OpenGenListForObjects).
    if (JnWinMDIBase* pFrame = JnAppMainFrame())
        for (JnWinMDIChild* pChild : pFrame->rkGetChildWindows()) {
            // The frame's children are windows of several kinds; the cast gives null for those
            // that aren't lists. A list made by OpenGenListForObjects has mode 0 as well, so it
            // too can be the one brought forward.
            auto* pList = dynamic_cast<JnWinGenList*>(pChild);
            if (!pList || pList->fIsClosed() || pList->iGetListMode() != 0) continue;
            // A minimized window is restored first, as activating it is not enough to make it
            // visible.
            if (QWidget* pTop = pList->Handle(); pTop && pTop->isMinimized()) pTop->showNormal();
            pFrame->MDIActivate(pList);
            pList->Show();
            return pList;
        }
    std::shared_ptr<JnBuildOptions> pOptions = pkShareBuildOptions();
    // Without build options no window is made, and the caller gets null.
    if (!pOptions) return nullptr;
    return new JnWinGenList(std::move(pOptions), 0, 0, 0, 0, nullptr);
}

void OpenGenListForObjects(int fRunAtOnce, int iOperation, JnContainer<JnQryObj>* pObjects)
{
    if (!pObjects) return;
    std::shared_ptr<JnBuildOptions> pOptions = pkShareBuildOptions();
    if (!pOptions) return;
    // The constructor does the rest: it loads and selects the objects and then runs the operation
    // at once or posts it to itself.
    new JnWinGenList(std::move(pOptions), 0, 1, fRunAtOnce, iOperation, pObjects);
}

// Finds the stored object for commands that need exactly one entry: the entry's own object if that
// is stored, otherwise its real object, and null if that isn't stored either. An entry with only a
// query object thus gives the real object behind it. With fExtracted set, an entry that isn't
// extracted gives null.
JnObj* JnWinGenList::pkGetCurrentStoredObj(int fExtracted)
{
    JnContainer<JnBoxEntry> selected;
    GetSelectedEntries(selected);
    if (selected.iGetLength() != 1) return nullptr;
    auto* pEntry = static_cast<JnGenTreeBoxEntry*>(selected.PeekHead());
    if (fExtracted && !pEntry->fIsExtracted()) return nullptr;
    JnObj* pObj = pEntry->pobjGetObject();
    if (!pObj || !pObj->fIsStored()) pObj = pEntry->pobjGetRealObject();
    return pObj && pObj->fIsStored() ? pObj : nullptr;
}

// Returns 1 if the command is one of its own, whether or not it could be carried out, and 0 to let
// MenuCommand look further. The commands in the first switch take the entry's object as it is; the
// three after it go through pkGetCurrentStoredObj.
int JnWinGenList::fObjectCommand(int iCommand)
{
    JnGenTreeBoxEntry* pEntry = pkGetOneSelectedEntry();
    JnObj* pCurrent = pEntry ? pEntry->pobjGetObject() : nullptr;
    switch (iCommand) {
    case kCmdNarrative:
        if (pCurrent) pCurrent->EditNarrative();
        return 1;
    case kCmdDifference:
        if (pCurrent) JnWinObjectDiff::Show(pCurrent);
        return 1;
    case kCmdObjectHelp:
        if (pCurrent) pCurrent->fShowHelp();
        return 1;
    case kCmdModelEditorOnObject:
        if (pCurrent)
            if (JnTripleEditor* pEditor = JnNewTripleEditor()) {
                JnContainer<JnObj> objects;
                objects.AddToTail(pCurrent);
                pEditor->ShowObjects(objects);
            }
        return 1;
    case kCmdObjectPropertiesEditor:
    case kCmdInheritancePath: {
        // The current object, else the query object's real one, else the query object.
        if (!pEntry) return 1;
        JnObj* pObj = pCurrent ? pCurrent : pEntry->pobjGetRealObject();
        JnQryObj* pQry = pEntry->pkGetQueryObject();
        if (iCommand == kCmdObjectPropertiesEditor) {
            if (pObj)
                JnWinObjPrp::pkCreate(pObj);
            else if (pQry)
                JnWinObjPrp::pkCreate(pQry);
        } else if (pObj) {
            JnWinObjectBrowser::pkCreateWinInheritancePath(pObj);
        } else if (pQry) {
            JnWinObjectBrowser::pkCreateWinInheritancePath(pQry);
        }
        return 1;
    }
    default: break;
    }
    if (iCommand != kCmdAddToList && iCommand != kCmdDependencies && iCommand != kCmdObjectInformation) return 0;
    // Object information is the one command here that doesn't ask for an extracted entry, in
    // keeping with SetSelectionStates, which enables it outside the extracted test.
    JnObj* pObj = pkGetCurrentStoredObj(iCommand != kCmdObjectInformation);
    if (!pObj) return 1;
    JnContainer<JnObj> objects;
    objects.AddToTail(pObj);
    switch (iCommand) {
    case kCmdAddToList: AddObjectsToList(this, &objects, nullptr); break;
    case kCmdDependencies: new RyDependencyBrowser(objects); break;
    default: ShowObjectInfo(pObj, this); break;
    }
    return 1;
}

// Gathers the stored objects of the whole selection and shows them in one inspector. Entries
// without an object and unstored objects are left out, and the inspector is asked for only if
// something remains, so an unsuitable selection opens nothing.
void JnWinGenList::InspectSelected()
{
    JnContainer<JnBoxEntry> selected;
    GetSelectedEntries(selected);
    JnContainer<JnObj> objects;
    for (JnBoxEntry* p : selected)
        if (JnObj* pObj = static_cast<JnGenTreeBoxEntry*>(p)->pobjGetObject(); pObj && pObj->fIsStored())
            objects.AddToTail(pObj);
    if (!objects.iGetLength()) return;
    JnWinMDIBase* pFrame = JnAppMainFrame();
    JnTripleEditor* pEditor = pFrame ? pFrame->pkFindInspector(this) : nullptr;
    if (!pEditor) return;
    pEditor->ShowObjects(objects);
    pFrame->SetFocus();
}

int JnWinGenList::fShowSelectedDetails()
{
    JnGenTreeBoxEntry* pEntry = pkGetOneSelectedEntry();
    // The details are shown through the repository's callbacks, so without callbacks the command
    // does nothing and returns 0.
    if (!pEntry || !pkRepoCallbacks()) return 0;
    JnObj* pObj = pEntry->pobjGetObject();
    if (!pObj && pEntry->pkGetQueryObject()) pObj = pEntry->pobjMakeReal();
    if (!pObj || !pkRepoCallbacks()->fShowObjectDetails(pObj, this)) return 0;
    // The details may have renamed the object or changed what the entry shows.
    if (fIsStale()) {
        // After this reload pEntry may point at an entry that no longer exists, so this branch
        // must not touch it. Only when no reload was due is the entry's text renewed in place.
        ReloadIfStale();
    } else {
        pEntry->SetDisplayText();
        m_pTreeBox->Draw(nullptr);
    }
    return 1;
}

void JnWinGenList::MakeSelectedReal()
{
    JnContainer<JnBoxEntry> selected;
    GetSelectedEntries(selected);
    // Entries that already have an object are left as they are. The box is redrawn once after the
    // loop, not after each entry.
    for (JnBoxEntry* p : selected)
        if (auto* pEntry = static_cast<JnGenTreeBoxEntry*>(p); pEntry->fIsQueryOnly()) pEntry->pobjMakeReal();
    m_pTreeBox->Draw(nullptr);
}

void JnWinGenList::ShowAS400Jobs()
{
    // Unlike the menu states, which look only at existing conversations, this connects if need be,
    // so the command can take a while or fail. A failure is logged and no dialog opens.
    RyConversation* pConv = pkGetConversationManager(0)->pkConnect('A');
    if (!pConv) {
        ErrorLog(kMsgNoConversation);
        return;
    }
    JnWinRmtJobsDlg dialog(this, pConv, pkGetBuildOptions());
}

void JnWinGenList::ShowNTJobs()
{
    // The NT jobs dialog needs an RPC conversation. The cast gives null both when no connection
    // came about and when the conversation is of another class, so the two end in the same
    // message.
    auto* pConv = dynamic_cast<RyRPCConversation*>(pkGetConversationManager(0)->pkConnect('N'));
    if (!pConv) {
        ErrorLog(kMsgNoConversation);
        return;
    }
    JnWinNTJobsDlg dialog(this, pConv, pkGetBuildOptions());
}

void JnWinGenList::ShowJavaJobs()
{
    RyConversation* pConv = pkGetConversationManager(0)->pkConnect('J');
    if (!pConv) {
        ErrorLog(kMsgNoConversation);
        return;
    }
    RyWinJavaJobsDlg dialog(this, pConv, pkGetBuildOptions());
}

int JnWinGenList::DisconnectSystem(int cSystemType)
{
    JnWinMDIBase* pFrame = JnAppMainFrame();
    // The status line is left alone while m_fPreselected is set, that is, for a list made for
    // given objects whose operation hasn't finished. The null at the end takes the text away again
    // under the same condition.
    if (!m_fPreselected && pFrame) pFrame->SetMDIChildStatusText(RyResText(kTxtDisconnectingConversation));
    // Takes a conversation that already exists, so none is connected just to be disconnected. The
    // message is logged for an idle conversation too, and the name is read after Disconnect, so
    // the conversation object must outlive that call. Without a conversation the result is 0.
    RyConversation* pConv = pkExistingConversation(cSystemType);
    if (pConv && pConv->fConnected()) pConv->Disconnect();
    const int iLogged = pConv ? ErrorLog(kMsgDisconnectingFrom, pConv->sSystem().c_str()) : 0;
    if (!m_fPreselected && pFrame) pFrame->SetMDIChildStatusText(nullptr);
    return iLogged;
}

namespace {
// The pages the options command keeps as the sheet's start page; any other start page gives
// way to "System i Generation".
constexpr const char* kKeptStartPages[] = {"Double Byte Build", "Build Directories",  "Name Allocation Parameters",
                                           "Name Allocation",   "Editor Preferences", "Topic Types",
                                           "Build Systems",     "Generation Options", "System Definitions"};
} // namespace

// Chooses the sheet's start page by writing it to the profile entry "Options Type" before the
// sheet is made. Afterwards it takes up the options afresh, because the sheet may have changed
// them.
void JnWinGenList::ShowOptionsDialog(int iPageName)
{
    const char* pszSection = RyResText(kTxtBuildSection);
    if (iPageName == kTxtGenBuildOptions) {
        char szStart[260];
        GetDefault(pszSection, "Options Type", "", szStart);
        // A stored page of the kept ones stays: "Topic Types" opens again as it was. With no entry
        // or another page, "System i Generation" is written. The comparison is exact, so the names
        // in the table must match the stored ones letter for letter.
        if (std::find_if(std::begin(kKeptStartPages), std::end(kKeptStartPages),
                         [&](const char* psz) { return std::strcmp(psz, szStart) == 0; }) == std::end(kKeptStartPages))
            SetDefault(pszSection, "Options Type", "System i Generation");
    } else {
        SetDefault(pszSection, "Options Type", RyResText(iPageName));
    }
    {
        // The inner block ends the sheet's life before the build options are released below, so it
        // never holds on to options that are being let go.
        JnWinBldOptsDialog sheet(this, nullptr, JnWinBldOptsDialog::kGeneral);
    }
    // Dropping the shared options forces them to be loaded again. m_pOptions is replaced only if
    // that succeeds; otherwise the list goes on with the options it had.
    ReleaseBuildOptions();
    if (pkGetBuildOptions()) m_pOptions = pkShareBuildOptions();
    // The options may now name another allocator or none, so the answer that RunOperation relies
    // on is obtained anew.
    m_fNameAllocatorReady = JnGenObj::fCheckNameAllocator(NAC_CHECK, nullptr, nullptr) == 0;
}
