// The main menu of the frame: the commands of the File, View, Tools, Window and Help menus,
// their states, the recent files, the add-ins, the web pages and the outside tools.
#include "program/main/jnwinmdi.h"

#include "program/genui/genlst.h"
#include "program/main/dialogs/jnwinobjlockdlg.h"
#include "program/main/dialogs/rymodeloptdialog.h"
#include "program/main/jnprogramapp.h"
#include "program/main/jnwinaboutjn.h"
#include "program/main/jnwininfodlg.h"
#include "program/main/jnwinlogindialog.h"
#include "program/main/jnwintoolbaropt.h"
#include "program/main/locator/ryaddinsdlg.h"
#include "program/main/main/jnnlstools.h"
#include "program/main/model/rylistdialogs.h"
#include "program/main/rywizardsdlg.h"
#include "program/main/locator/rytoolopt.h"
#include "program/main/tredit/jntripleeditor.h"
#include "program/main/version/ryconfiggriddlg.h"
#include "program/import/jnimportmodel.h"
#include "program/xmlimpexp/xmldtd.h"
#include "program/xmlimpexp/xmlimpexp.h"
#include "program/xmlimpexp/xmlprogress.h"

#include "actiondiagram/actdiag/jnwincolordlg.h"
#include "actiondiagram/adfunc/jnadtextio.h"
#include "actiondiagram/project/adproj.h"
#include "comimport/rycomimpwiz.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/jnfilehist.h"
#include "platform/ryutil/ryaddins.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprocess.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rylog.h"
#include "repository/api/ryadexport.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "winbase/error/errreport.h"
#include "winbase/error/errstore.h"
#include "winbase/error/jnpageoptions.h"
#include "winbase/error/jnprinter.h"
#include "winbase/main/jnwinmdichild.h"
#include "winbase/main/jnwinstatusbar.h"
#include "resources/ids/mainmenu.h"
#include "resources/ids/ui/actiondiagram.h"
#include "resources/ids/ui/genlist.h"
#include "resources/ids/ui/largeprop.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/modeleditor.h"
#include "resources/ids/winbase.h"
#include "resources/ids/xml.h"

#include <QWidget>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>
#include <sys/stat.h>

namespace {
// When a command of the frame's menus is enabled. Commands not in the table keep the state
// their menu gives; the commands of unbuilt windows are greyed after all (UnbuiltCommands).
enum class Enabled {
    Always,
    WithMetaData,               // once the metamodel is loaded
    WithModel,                  // while a local model is open
    WithModelAndInstance,       // ... and this instance runs the automation server
    WithModelAndTranslation,    // ... and the Tools "Model Translation" setting is "ON"
    WithModelAndFunctionImport, // ... and the option "Enable Vantor Function Import" is set
    WithPrintableEditor,        // while a model is open and the active editor prints
    WithoutLargePropEditor,     // while no large property editor is open
    EditorHelp,                 // the help command of an editor kind: no menu carries it
};

// Pairs a command with its one rule. MenuInit() goes through the table and sets the state of each
// entry whose rule is not EditorHelp; MenuCommand() searches it for EditorHelp entries alone. A
// new command that depends on an open model needs a row here as well as a case in MenuCommand().
struct FrameCommand {
    int iId;
    Enabled enabled;
};

// The editor kinds' help commands are the kinds' ids (the data diagram's, the narrative
// editor's, the model editor's and the frame's); the kinds without names are not built yet.
constexpr FrameCommand kFrameCommands[] = {
    {kCmdNew, Enabled::Always},
    {kCmdOpen, Enabled::WithMetaData},
    {kCmdSave, Enabled::WithModel},
    {kCmdSaveAs, Enabled::WithModel},
    {kCmdClose, Enabled::WithModel},
    {kCmdConfiguration, Enabled::WithModel},
    {kCmdModelEditor, Enabled::WithModel},
    {kCmdObjectBrowser, Enabled::WithModel},
    {kCmdGenerateAndBuild, Enabled::WithModel},
    {kCmdInformation, Enabled::WithModel},
    {kCmdObjectFlags, Enabled::WithModel},
    {kCmdWizards, Enabled::WithModel},
    {kCmdModelOptions, Enabled::WithModel},
    {kCmdDeleteExpiredLists, Enabled::WithModel},
    {kCmdFullActionDiagramExport, Enabled::WithModel},
    {kCmdXmlImport, Enabled::WithModel},
    {kCmdXmlModelExport, Enabled::WithModel},
    {kCmdXmlExportDtd, Enabled::WithModel},
    {kCmdTranslationExport, Enabled::WithModel},
    {kCmdTranslationImport, Enabled::WithModel},
    {kCmdDataMigration, Enabled::WithModel},
    {kCmdApplicationIntegrator, Enabled::WithModel},
    {kCmdComponentImport, Enabled::WithModel},
    {kCmdWebServiceImport, Enabled::WithModel},
    {kCmdCodeLibraryWizard, Enabled::WithModelAndInstance},
    {kCmdPackagerTool, Enabled::WithModelAndInstance},
    {kCmdInternalModelTranslation, Enabled::WithModelAndTranslation},
    {kCmdFunctionMigration, Enabled::WithModelAndFunctionImport},
    {kCmdPrint, Enabled::WithPrintableEditor},
    {kCmdLogin, Enabled::WithoutLargePropEditor},
    {kCmdDataDiagramHelp, Enabled::EditorHelp},
    {1014, Enabled::EditorHelp},
    {kMenuNarrativeEditor, Enabled::EditorHelp},
    {1026, Enabled::EditorHelp},
    {kMenuModelEditor, Enabled::EditorHelp},
    {1031, Enabled::EditorHelp},
    {kMenuMain, Enabled::EditorHelp},
    {1552, Enabled::EditorHelp},
};
// Add-in n has the command 60124 + n.
constexpr int kCmdFirstAddIn = kCmdAddInsEmpty - 1;
// The lower bound lies outside the range and the upper one inside, so tests read ">
// kCmdFirstAddIn" and "<= kCmdLastAddIn". Add-in 1 has 60125, which is also the value of
// kCmdAddInsEmpty.
constexpr int kCmdLastAddIn = kCmdFirstAddIn + RyAddIns::kMaxAddIns;

// The commands whose work is not built: the action diagram debugger, which has no client here.
constexpr int kUnbuiltCommands[] = {kCmdGenDebugger};

// The add-in items' first place among the menu's items, searched in order through its
// sub-menus.
bool FindFirstAddInItem(Menu* pMenu, Menu*& pAt, int& iAt)
{
    for (int i = 0; i < pMenu->GetItemCount(); ++i) {
        // The search goes depth first: a sub-menu is searched to its end before the items after
        // it. pAt receives the menu that directly holds the item, which may lie several levels
        // down, and iAt the position within that menu. Both are written only on success.
        if (Menu* pSub = pMenu->GetSubMenu(i)) {
            if (FindFirstAddInItem(pSub, pAt, iAt)) return true;
            continue;
        }
        int iId = pMenu->GetItemID(i);
        if (iId > kCmdFirstAddIn && iId <= kCmdLastAddIn) {
            pAt = pMenu;
            iAt = i;
            return true;
        }
    }
    return false;
}

// The Add-Ins popup: in the last popup that holds Edit Add-Ins, its last sub-menu that
// holds the first add-in's command.
Menu* FindAddInPopup(Menu* pMenu)
{
    for (int i = pMenu->GetItemCount() - 1; i >= 0; --i) {
        Menu* pSub = pMenu->GetSubMenu(i);
        // The first popup from the end that holds Edit Add-Ins settles the matter. If none of its
        // sub-menus has the add-in command, the result is null and earlier popups are not tried.
        // InitAddInItems() then looks for add-in items placed directly among the commands.
        if (!pSub || !pSub->HasItem(kCmdEditAddIns)) continue;
        for (int j = pSub->GetItemCount() - 1; j >= 0; --j)
            if (Menu* pAddIns = pSub->GetSubMenu(j); pAddIns && pAddIns->HasItem(kCmdAddInsEmpty)) return pAddIns;
        return nullptr;
    }
    return nullptr;
}

// An existing file that is not a program opens with its desktop application.
bool IsDocument(const std::string& strCommand)
{
    struct stat st;
    // A bare name without '/' counts as a program and is not looked up, since stat would search
    // for it in the current folder. A path that does not exist is treated as a program too, so the
    // failed start is what RunAddIn() reports.
    if (strCommand.find('/') == std::string::npos || stat(strCommand.c_str(), &st) != 0) return false;
    // A folder carries execute bits as well, so it is tested first and counts as a document. For a
    // file, one execute bit of the three is enough to make it a program: mode 0644 is opened as a
    // document, mode 0755 is started.
    return S_ISDIR(st.st_mode) || !(st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH));
}
} // namespace

std::set<int> JnWinMDI::UnbuiltCommands()
{
    // Each frame gets its own set, filled from the constant table. The set can be changed while
    // the program runs, and MenuInit() reads it each time.
    return std::set<int>(std::begin(kUnbuiltCommands), std::end(kUnbuiltCommands));
}

void JnWinMDI::MenuCommand(MenuCommandEvt& evt)
{
    // The ranges are tested first, then the help commands, then the single commands; an id that
    // matches none of them goes to the frame base. Whether the item was enabled is not tested
    // here, so the methods called must cope with a missing model: SaveLocalMDL(), for example,
    // returns 0 then.
    const int iId = evt.GetItemID();
    if (iId >= kCmdFirstRecentFile && iId < kCmdFirstRecentFile + JN_FILE_HIST_MAX) {
        // The id less the first one is the file's place in the history, counted from 0. The name
        // is copied into a string of its own, so the argument stays valid whatever opening a model
        // does to the history. An empty place is ignored.
        std::string strFile = JnGetLastFile(iId - kCmdFirstRecentFile);
        if (!strFile.empty()) OpenLocalMDL(strFile.c_str());
        return;
    }
    if (iId > kCmdFirstAddIn && iId <= kCmdLastAddIn) {
        // Taking off the excluded lower bound gives numbers from 1: command 60125 runs add-in 1
        // and 60127 runs add-in 3.
        RunAddIn(iId - kCmdFirstAddIn);
        return;
    }
    if (iId >= kCmdWebHomePage && iId <= kCmdWebSymposium) {
        RunURL(static_cast<unsigned>(iId));
        return;
    }
    for (const FrameCommand& command : kFrameCommands)
        if (command.iId == iId && command.enabled == Enabled::EditorHelp) {
            // The command id itself is passed as the help topic, so no table of topics is needed.
            ShowHelp(static_cast<unsigned long>(iId), nullptr);
            return;
        }
    switch (iId) {
    case kCmdNew: NewLocalMDL(); return;
    case kCmdOpen: OpenLocalMDL(nullptr); return;
    case kCmdClose: fCloseLocalMDL(1); return;
    case kCmdSave: SaveLocalMDL(0, 0); return;
    case kCmdSaveAs: SaveLocalMDL(1, 0); return;
    case kCmdConfiguration: fRunConfiguration(); return;
    // Here and in the similar cases below, the dialog is an unnamed temporary that is destroyed at
    // the end of the statement. Its whole run has to take place in its constructor; a dialog that
    // stays open afterwards could not be made this way.
    case kCmdInformation: JnWinLclMdlInfoDlg{this}; return;
    case kCmdGeneralOptions: ShowToolOptions(); return;
    case kCmdChangeColors: JNChangeColors(); return;
    case kCmdEditAddIns: RyAddInsDialog{this}; return;
    case kCmdToolbars: JnWinToolBarOptSheet{this}; return;
    case kCmdDeleteExpiredLists: RyWinDeleteListsDialog{this}; return;
    case kCmdModelOptions: RyModelOptDialog{this}; return;
    case kCmdWizards: CWizardsDlg(this).Run(); return;
    case kCmdAbout: JnWinAboutJN{this}; return;
    case kCmdObjectFlags: JnWinObjLockDlg{this}; return;
    case kCmdFullActionDiagramExport: FullActionDiagramExport(); return;
    case kCmdXmlModelExport:
        // The engine reports its own failures; one that escapes it is logged here.
        try {
            // The engine is declared inside the try block, so its destructor has run before the
            // handler logs the failure. The handler takes every exception because Qt does not
            // support exceptions passing through its event handling.
            XMLImpExp engine(this);
            engine.ExportModel();
        } catch (...) {
            ErrorLog(kMsgXmlExportFailed);
        }
        return;
    case kCmdXmlImport:
        try {
            XMLImpExp engine(this);
            engine.ImportModel();
        } catch (...) {
            ErrorLog(kMsgXmlImportFailed);
        }
        return;
    case kCmdDataMigration: ImportModelExtract(kImportDataMigration, nullptr); return;
    case kCmdApplicationIntegrator: ImportModelExtract(kImportAppIntegrator, nullptr); return;
    case kCmdFunctionMigration: ImportModelExtract(kImportFunctionMigration, nullptr); return;
    case kCmdXmlExportDtd: XMLExportDTD(); return;
    case kCmdTranslationExport: ExportModelTranslation(); return;
    case kCmdTranslationImport: ImportModelTranslation(); return;
    case kCmdInternalModelTranslation: NlsTools{this}; return;
    case kCmdLogin: {
        // The braces around this case are required: without them the later case labels would jump
        // past the initialisation of login, which C++ does not allow. Every result other than
        // IDCANCEL opens the action diagram tables.
        JnWinLoginDialog login(this);
        if (login.Result() != IDCANCEL) OpenADTables();
        return;
    }
    case kCmdPrint:
        if (JnWinMDIChild* pChild = pkGetActiveChild()) pChild->PrintView();
        return;
    case kCmdPrintSetup: pkPrinter()->Setup(); return;
    case kCmdSelectPrinter: pkPrinter()->Select(); return;
    case kCmdPageSetup: JnPageOptions{this}; return;
    case kCmdExit:
        // Closing the window runs the frame's close, which may be refused.
        if (QWidget* pTop = Handle()) pTop->close();
        return;
    case kCmdShowBrowser: ShowBrowser(); return;
    case kCmdPalette: ShowPalette(); return;
    case kCmdVariablePalette: ShowVarPalette(); return;
    case kCmdStatusBar:
        // The menu's check mark is not touched here; MenuInit() sets it from the bar's visibility
        // each time it prepares the menu.
        if (JnWinStatusBar* pBar = GetStatusBar()) {
            if (pBar->isVisible())
                pBar->Hide();
            else
                pBar->Show();
        }
        return;
    case kCmdObjectBrowser: InvokeBrowser(); return;
    case kCmdGenerateAndBuild: pkOpenGenList(); return;
    case kCmdModelEditor: JnNewTripleEditor(); return;
    case kCmdMessageLog:
        if (RyErrStore* pStore = pk_APP->pkErrStore) pStore->Show(1);
        return;
    case kCmdComponentImport:
        // The component library is present when its system field of type 16 is.
        if (RyComponentManager::GetSysField(16, nullptr)) {
            RyComImportWizard wizard(this, 0, nullptr, 1, -1);
            wizard.Show(0);
        } else {
            RyGetModalService()->MessageBox(RyResText(kMsgNoComponentLibrary), RyResText(kTxtProductName),
                                            MB_OK | MB_ICONSTOP, this);
        }
        return;
    case kCmdWebServiceImport:
        // Each outside tool has its own process id member, so a running packager does not keep the
        // import tool or the wizard from starting.
        LaunchTool(m_pidWebServiceTool, "TarnWebServiceImportTool.exe", kMsgWebServiceToolRunning);
        return;
    case kCmdPackagerTool: LaunchTool(m_pidPackagerTool, "TarnPackagerTool.exe", kMsgPackagerToolRunning); return;
    case kCmdCodeLibraryWizard:
        LaunchTool(m_pidCodeLibWizard, "DeploymentWizard.exe", kMsgCodeLibraryWizardRunning);
        return;
    // The arrangement codes do not follow the order of the menu: cascade is 1, horizontal tiling
    // 3, vertical tiling 2 and arranging icons 0.
    case kCmdCascade: MDIArrange(1); return;
    case kCmdTileHorizontally: MDIArrange(3); return;
    case kCmdTileVertically: MDIArrange(2); return;
    case kCmdArrangeIcons: MDIArrange(0); return;
    case kCmdCloseAll: fCloseAllChildren(1); return;
    case kCmdHelpContents: WinHelp(0, kJnHelpFinder); return;
    case kCmdProcedures: {
        // Help on the active window: its entry of the help index, or the contents.
        HelpRequestEvt help(0, 0);
        if (JnWinMDIChild* pChild = pkGetActiveChild())
            pChild->HelpRequest(help);
        else
            HelpRequest(help);
        return;
    }
    case kCmdShowLog: ShowLog(); return;
    default: JnWinMDIBase::MenuCommand(evt);
    }
}

void JnWinMDI::RunURL(unsigned uId)
{
    // In the order of the commands: home page, support, product page, user community,
    // symposium; each page's address is the user's setting, the resource text its default.
    struct Page {
        const char* pszKey;
        int iDefault;
    };
    static const Page kPages[] = {{"Home Page", kTxtWebHomePage},
                                  {"Support", kTxtWebSupportPage},
                                  {"Product Page", kTxtWebProductPage},
                                  {"User Community", kTxtWebCommunityPage},
                                  {"Symposium", kTxtWebSymposiumPage}};
    // The method is public, so it checks the range itself and does not rely on MenuCommand()
    // having done so. This keeps the index below within the five entries.
    if (uId < static_cast<unsigned>(kCmdWebHomePage) || uId > static_cast<unsigned>(kCmdWebSymposium)) return;
    // The index is the distance from the first command, which ties the order of the table to the
    // order of the ids: 33355 - 33353 = 2 gives "Product Page". Inserting a page in the middle of
    // one without the other would open the wrong page.
    const Page& page = kPages[uId - kCmdWebHomePage];
    char szAddress[1024];
    GetDefault("Web Pages", page.pszKey, RyResText(page.iDefault), szAddress);
    RyString strAddress(szAddress);
    strAddress.TrimSpaces();
    RyString strProfile;
    // The profile's path is needed for the messages alone, to tell the user which file holds the
    // setting.
    RyGetProfileFile(strProfile, nullptr);
    auto tell = [this](const std::string& strText) {
        RyGetModalService()->MessageBox(strText.c_str(), RyResText(kTxtProductName), MB_ICONINFORMATION | MB_OK, this);
    };
    // The address has been trimmed, so a setting of nothing but spaces is reported as missing too.
    if (strAddress.IsEmpty()) {
        tell(Stringf(RyResText(kMsgWebPageNoAddress), page.pszKey, strProfile.c_str()));
        return;
    }
    // A page is a web page: a file, a program or another scheme is never opened from here.
    RyString strLower(strAddress);
    // Only the copy used for the test is lowered, so a scheme in capitals is accepted. The address
    // is opened as the user wrote it, because the part after the host name can be case-sensitive.
    strLower.MakeLower();
    if (strncmp(strLower.c_str(), "http://", 7) != 0 && strncmp(strLower.c_str(), "https://", 8) != 0) {
        tell(Stringf(RyResText(kMsgWebPageNotWeb), strAddress.c_str(), page.pszKey, strProfile.c_str()));
        return;
    }
    // Without a browser the user is told the address, to open it by hand.
    if (!RyGetModalService()->OpenUrl(strAddress.c_str()))
        tell(Stringf(RyResText(kMsgWebPageNotShown), strAddress.c_str()));
}

void JnWinMDI::FullActionDiagramExport()
{
    JnLocalMdl* pModel = pk_APP ? pk_APP->pkLocalMdl : nullptr;
    if (!pModel) return;
    std::string strInitial = pModel->ModelPath();
    const size_t iSlash = strInitial.find_last_of("/\\");
    // The folder dialog starts in the model's own folder: "/models/shop.mdl" gives "/models". A
    // path without a separator gives an empty start folder.
    strInitial = iSlash == std::string::npos ? std::string() : strInitial.substr(0, iSlash);
    Disable();
    const RyString strFolder = JnWinDialog::SelectFolder(strInitial.c_str(), RyResText(kTxtADExportFolderTitle));
    // The frame is enabled again before the result is tested; returning first on a cancelled
    // choice would leave it disabled.
    Enable();
    if (strFolder.IsEmpty()) return;
    const std::vector<JnObj*> functions = RySelectADExportFunctions(GetDefault("ADExport", "Mode", 0));
    if (functions.empty()) return;
    const char* pszTitle = RyResText(kTxtADExportTitle);
    // The question comes up only when the folder already holds text files. Every answer but OK
    // ends the export before a file has been written.
    if (RyFolderHoldsTextFiles(strFolder.c_str()) &&
        RyGetModalService()->MessageBox(Stringf(RyResText(kTxtADExportOverwrites), strFolder.c_str()), pszTitle,
                                        MB_OKCANCEL | MB_ICONQUESTION, this) != IDOK)
        return;
    // A folder nothing can be written into is said before anything is tried.
    if (!RyFolderWritable(strFolder.c_str())) {
        // errno is copied at once, because the calls that build the message may change it before
        // strerror() reads it. This relies on RyFolderWritable() leaving the cause in errno when
        // it returns false.
        const int iError = errno;
        RyGetModalService()->MessageBox(
            Stringf(RyResText(kMsgADExportFolderNotWritable), strFolder.c_str(), std::strerror(iError)), pszTitle,
            MB_OK | MB_ICONSTOP, this);
        return;
    }
    // The result is declared outside the inner block so that it outlives the progress window. That
    // window is destroyed at the end of the block, before a closing message is shown.
    RyADExportResult result;
    {
        CCancelXMLProgress progress(pszTitle, this);
        // strFolder is const, so the path is copied into a string whose data() gives the export a
        // writable pointer. The one copy serves all the functions.
        std::string strPath(strFolder.c_str());
        result = RyExportActionDiagrams(
            functions,
            [&](JnObj* pFunction) {
                const int iWritten = RYCallFullADExport(pFunction, 1, strPath.data(), false);
                progress.fPushLine("");
                return iWritten;
            },
            [&](JnObj* pFunction, int i, int n) {
                // A cancel is not looked at while i is 1. From the second function on it is tested
                // before the function is announced, and false reports it to the export.
                if (i > 1 && progress.fIsCancelled()) return false;
                // The multiplication comes first because the division drops the remainder:
                // function 3 of 8 gives 300 / 8 = 37, whereas 3 / 8 would already be 0.
                progress.fSetPos(100 * i / n);
                progress.fPushLine(Stringf(RyResText(kTxtADExportingFunction), pFunction->pszGetName()));
                return true;
            });
        // A cancel pressed during the last function finds no later step that would notice it, so
        // it is picked up here. Otherwise the user would be told that the export was done.
        if (!result.fCancelled && progress.fIsCancelled()) result.fCancelled = true;
    }
    if (result.fCancelled) return;
    if (result.iFailed)
        RyGetModalService()->MessageBox(Stringf(RyResText(kMsgADExportSomeFailed), result.iFailed,
                                                static_cast<int>(functions.size()), strFolder.c_str()),
                                        pszTitle, MB_OK | MB_ICONEXCLAMATION, this);
    else
        RyGetModalService()->MessageBox(RyResText(kTxtADExportDone), pszTitle, MB_OK | MB_ICONINFORMATION, this);
}

void JnWinMDI::RunAddIn(int n)
{
    RyAddIns addIns;
    // n counts from 1, as in the commands. The references below lead into the add-in found here,
    // so addIns has to stay alive until the end of the method.
    const RyAddIn* pAddIn = addIns.GetAddIn(n);
    if (!pAddIn) return;
    const std::string& strCommand = pAddIn->strCommand;
    size_t iSlash = strCommand.rfind('/');
    // The program starts in its own folder: "/opt/tool/run" gives "/opt/tool". A command without a
    // slash, or with its last slash at the very start as in "/run", gives an empty folder.
    std::string strFolder = iSlash != std::string::npos && iSlash > 0 ? strCommand.substr(0, iSlash) : "";
    // Object names in the parameters are arguments, never shell text.
    int fStarted = IsDocument(strCommand)
                       ? RyGetModalService()->OpenUrl(strCommand.c_str())
                       : RyGetModalService()->StartProcess(
                             strCommand.c_str(), RySplitCommandLine(pAddIn->strParameters.c_str()), strFolder.c_str());
    // Both ways of starting report success as non-zero, so one message serves a document that did
    // not open and a program that did not start.
    if (!fStarted)
        RyGetModalService()->MessageBox(Stringf(RyResText(kMsgToolLaunchFailed), strCommand.c_str()),
                                        RyResText(kTxtProductName), MB_OK | MB_ICONSTOP, this);
}

void JnWinMDI::LaunchTool(int32_t& pid, const char* pszProgram, int iRunningMsg)
{
    // pid refers to the frame's member for this tool. It is 0 until a first start has succeeded.
    if (RyIsProgramRunning(pid)) {
        RyGetModalService()->MessageBox(RyResText(iRunningMsg), RyResText(kTxtProductName), MB_OK | MB_ICONSTOP, this);
        return;
    }
    int32_t pidStarted = RyStartProgram(pszProgram);
    if (!pidStarted) {
        RyGetModalService()->MessageBox(Stringf(RyResText(kMsgToolLaunchFailed), pszProgram),
                                        RyResText(kTxtProductName), MB_OK | MB_ICONSTOP, this);
        return;
    }
    // The id is stored only after a successful start, so a failed one leaves the earlier value in
    // place.
    pid = pidStarted;
}

int JnWinMDI::fOwnsInstanceMutex()
{
    // Asking can have an effect, because a free lock is taken by the call below. The callers
    // therefore put their cheaper conditions first: MenuInit() asks only with a model open, and
    // InitAddInItems() only for an add-in that uses macros.
    if (pk_APP->hInstanceMutex) return 1;
    // If the application object is not a JnProgramApp, the cast gives null and the answer is 0.
    auto* pApp = dynamic_cast<JnProgramApp*>(pk_APP);
    return pApp && pApp->pkAcquireInstanceMutex();
}

void JnWinMDI::InitAddInItems(Menu* pMenu)
{
    RyAddIns addIns;
    Menu* pPopup = FindAddInPopup(pMenu);
    Menu* pAt = nullptr;
    int iAt = -1;
    if (pPopup) {
        // The popup is emptied and filled afresh on each call, so edited add-ins show up and none
        // appears twice.
        pPopup->Clear();
        int nAppended = 0;
        // Add-in numbers may have gaps, so the loop runs over the numbers and stops once as many
        // as exist are appended. With add-ins 1 and 4 the count is 2, and the loop ends after 4.
        for (int n = 1; n <= RyAddIns::kMaxAddIns && nAppended < addIns.GetCount(); ++n)
            if (const RyAddIn* pAddIn = addIns.GetAddIn(n)) {
                pPopup->AppendItem(kCmdFirstAddIn + n, pAddIn->strName.c_str());
                ++nAppended;
            }
        // The placeholder shares its command with add-in 1. It stays greyed, because the loops
        // below disable the whole range and then enable only numbers that have an add-in.
        if (!nAppended) pPopup->AppendItem(kCmdAddInsEmpty, RyResText(kTxtNoAddIn));
    } else if (FindFirstAddInItem(pMenu, pAt, iAt)) {
        // The inner loop repeats until no item with this command is left, so duplicates go too.
        // iAt remains a good place to insert: it was the first add-in item found, so the items
        // removed from pAt lie at or after it and the ones before it do not move.
        for (int iId = kCmdFirstAddIn + 1; iId <= kCmdLastAddIn; ++iId)
            while (pMenu->DeleteItem(iId)) {
            }
        // Inline items are the add-ins of the product's macros, all of them at the top.
        int iPos = iAt;
        // iPos advances only when an item is inserted, which keeps the add-ins in the order of
        // their numbers without gaps in the menu.
        for (int n = 1; n <= RyAddIns::kMaxAddIns; ++n)
            if (const RyAddIn* pAddIn = addIns.GetAddIn(n);
                pAddIn && (iAt == 0 || RyUsesTarnMacros(pAddIn->strParameters)))
                pAt->InsertItem(iPos++, kCmdFirstAddIn + n, pAddIn->strName.c_str());
    }
    // The whole range is greyed first, and the loop below then enables what fits. An item left
    // over for an add-in that no longer exists thus stays greyed.
    for (int iId = kCmdFirstAddIn + 1; iId <= kCmdLastAddIn; ++iId) pMenu->DisableItem(iId);
    // In a popup, or with the items at position 0 of their menu, the add-ins without macros are
    // enabled and those with macros stay greyed. Anywhere else it is the reverse, and the instance
    // lock is needed as well. iAt is still -1 when no place was found.
    const int fPlainOnes = pPopup || iAt == 0;
    for (int n = 1; n <= RyAddIns::kMaxAddIns; ++n) {
        const RyAddIn* pAddIn = addIns.GetAddIn(n);
        if (!pAddIn) continue;
        int fMacros = RyUsesTarnMacros(pAddIn->strParameters);
        // Macros reach the objects through the automation server of one instance only.
        if (fPlainOnes ? !fMacros : fMacros && fOwnsInstanceMutex()) pMenu->EnableItem(kCmdFirstAddIn + n);
    }
}

void JnWinMDI::MenuInit(MenuInitEvt& evt)
{
    Menu* pMenu = evt.GetMenu();
    if (!pMenu) return;
    InitAddInItems(pMenu);

    char szSetting[64];
    GetDefault("Tools", "Model Translation", "off", szSetting);
    // The setting is compared without regard to case, so "on" and "On" both count as "ON". The
    // cast to unsigned char is needed because toupper() is undefined for negative values, which a
    // plain char may hold.
    for (char* p = szSetting; *p; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    const int fTranslation = std::string(szSetting) == "ON";
    if (!fTranslation) pMenu->DeleteItem(kCmdInternalModelTranslation);
    const int fFunctionImport = GetDefault("Options", "Enable Vantor Function Import", 0);
    if (!fFunctionImport) {
        // One setting governs both migration items. The rule for data migration in the table asks
        // only for an open model, so removing the item here is what ties it to the setting.
        pMenu->DeleteItem(kCmdFunctionMigration);
        pMenu->DeleteItem(kCmdDataMigration);
    }
    JnWinStatusBar* pStatus = GetStatusBar();
    pMenu->CheckItem(kCmdStatusBar, pStatus && pStatus->isVisible());

    const int fModel = pk_APP->pkLocalMdl != nullptr;
    const int fMetaData = pk_APP->pkMetaData && pk_APP->pkMetaData->Loaded();
    JnWinMDIChild* pActive = pkGetActiveChild();
    // A single large property editor among the open windows is enough to grey the login.
    int fLargePropEditor = 0;
    for (JnWinMDIChild* pChild : rkGetChildWindows())
        fLargePropEditor = fLargePropEditor || pChild->fIsLargePropEditor();
    for (const FrameCommand& command : kFrameCommands) {
        int fEnable = 0;
        switch (command.enabled) {
        case Enabled::Always: fEnable = 1; break;
        case Enabled::WithMetaData: fEnable = fMetaData; break;
        case Enabled::WithModel: fEnable = fModel; break;
        // The order matters: with no model open, the && stops before fOwnsInstanceMutex(), so
        // opening a menu does not take the lock for nothing.
        case Enabled::WithModelAndInstance: fEnable = fModel && fOwnsInstanceMutex(); break;
        case Enabled::WithModelAndTranslation: fEnable = fModel && fTranslation; break;
        case Enabled::WithModelAndFunctionImport: fEnable = fModel && fFunctionImport; break;
        case Enabled::WithPrintableEditor: fEnable = fModel && pActive && pActive->fIsPrintable(); break;
        case Enabled::WithoutLargePropEditor: fEnable = !fLargePropEditor; break;
        // The continue skips the EnableItem() call after the switch. A break would reach it with
        // fEnable still 0 and grey the item.
        case Enabled::EditorHelp: continue;
        }
        pMenu->EnableItem(command.iId, fEnable);
    }

    // The palettes' items show and check whether each palette is shown.
    const struct {
        int iId;
        int fCanHide, fCanShow;
    } toggles[] = {
        {kCmdShowBrowser, fModel && fCanHideBrowser(), fModel && fCanShowBrowser()},
        {kCmdPalette, fModel && fCanHidePalette(), fModel && fCanShowPalette()},
        {kCmdVariablePalette, fModel && fCanHideVarPalette(), fModel && fCanShowVarPalette()},
    };
    for (const auto& toggle : toggles) {
        pMenu->EnableItem(toggle.iId, fModel);
        // A palette that can be hidden is on show, so its item is checked; one that can be shown
        // is hidden, so its item is unchecked. When neither holds, as without a model, the check
        // mark stays as it was.
        if (toggle.fCanHide)
            pMenu->CheckItem(toggle.iId);
        else if (toggle.fCanShow)
            pMenu->UnCheckItem(toggle.iId);
    }

    Menu* pFile = pMenu->GetSubMenu(0);
    // The File menu is recognised by its Open command and may be the first or the second sub-menu.
    // If neither holds Open, the recent files are left out.
    if (pFile && !pFile->HasItem(kCmdOpen)) pFile = pMenu->GetSubMenu(1);
    if (pFile && pFile->HasItem(kCmdOpen)) {
        // The separator is appended only while the first recent file has no item yet, so preparing
        // the same menu again does not add another. With an empty history there is none.
        if (!pFile->HasItem(kCmdFirstRecentFile) && *JnGetLastFile(0)) pFile->AppendSeparator();
        for (int n = 0; n < JN_FILE_HIST_MAX; ++n) {
            std::string strFile = JnGetLastFile(n);
            if (strFile.empty()) continue;
            // The shown number is one more than the place in the history, and the '&' makes it the
            // item's access key: place 0 holding "/models/shop.mdl" becomes "&1 /models/shop.mdl".
            // An empty place is skipped and its number is not reused.
            std::string strText = Stringf("&%d %s", n + 1, strFile.c_str());
            // An item that is already there only gets the new text, since the history may have
            // changed since the last time. Appending it again would list the file twice.
            if (pFile->HasItem(kCmdFirstRecentFile + n))
                pFile->SetItemText(kCmdFirstRecentFile + n, strText.c_str());
            else
                pFile->AppendItem(kCmdFirstRecentFile + n, strText.c_str());
        }
    }

    // This has to stay behind the table and the palettes above, since an EnableItem() that ran
    // later could make one of these commands available again.
    for (int iId : unbuiltCommands) pMenu->DisableItem(iId);
}
