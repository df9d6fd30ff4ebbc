/*
 * Builds a property sheet of settings pages, fills their controls in Init and writes them back in
 * Save. Settings live in two stores: JnIntOptions, addressed by option number and written out with
 * SaveIntOptions, and the profile, addressed by section and key through GetDefault and SetDefault.
 * The pages defined here hold no fields; they reach a control by wrapping its id on the spot, so
 * the controls themselves carry the state between Init and Save. The two methods of a page
 * therefore have to agree on keys, defaults and the mapping of values to buttons. Some Save
 * methods also pass the new values on to the running main frame or the open model.
 */
#include "program/main/locator/rytoolopt.h"

#include "program/main/locator/ryaddinsdlg.h"
#include "program/main/locator/rytooloptad.h"
#include "program/main/locator/rytooloptformat.h"

#include "platform/rygui/rydraw.h"
#include "platform/rygui/rytimer.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/rystring.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/localmodel.h"
#include "resources/ids/tooloptions.h"
#include "resources/ids/ui/tooloptions.h"
#include "resources/ids/winbase.h"
#include "winbase/error/errreport.h"
#include "winbase/main/jnwinmdibase.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// General page.
enum : int {
    kIdAutoSave = 20092,
    kIdConfirmNone = 20059,
    kIdConfirmUnscoped = 20060,
    kIdConfirmEvery = 20061,
    kIdPermUser = 20062,
    kIdPermGroup = 20063,
    kIdPermWorld = 20064,
    kIdOpenCopy = 20089,
    kIdSaveCopy = 20090,
    kIdToolBrowser = 20484,
    kIdToolModelEditor = 20485,
    kIdToolGenList = 20486,
    kIdUserName = 20438,
    kIdUserGroup = 20439,
    kIdGroupModel = 20446,
    kIdAddIns = 20380,
};
// Mouse page, in the order of "DoubleClick Action" 1 to 4.
constexpr int kMouseRadios[] = {20247, 20248, 20249, 20250};
// Impact Analysis page.
enum : int {
    kIdExpansion = 20333,
    kIdUsageTriples = 20334,
    kIdAutoLog = 20342,
    kIdInitialModified = 20343,
    kIdUpdateFromBuild = 20345,
    kIdDropDialog = 20357,
    kIdExpiredYes = 20346,
    kIdExpiredNo = 20347,
    kIdExpiredPrompted = 20348,
};
// Other page.
enum : int {
    kIdWin32Style = 20075,
    kIdPropertyPath = 20081,
    kIdPrinterFace = 20096,
    kIdPrinterSize = 20097,
    kIdPrinterFont = 20098,
    kIdRippled = 20200,
    kIdSaveEachEditor = 20329,
    kIdVerticalParams = 20330,
    kIdHorizontalParams = 20331,
    kIdQueryLimit = 20481,
};

constexpr const char* kImpact = "Impact Analysis";

// Null without an application, without a main frame, or when the frame is of another class, so a
// caller has to test the result before using it.
JnWinMDIBase* pkFrame() { return pk_APP ? dynamic_cast<JnWinMDIBase*>(pk_APP->pkMainFrame) : nullptr; }
// Null without an application, and the pointer is tested again by the pages because an application
// need not have a model.
JnLocalMdl* pkModel() { return pk_APP ? pk_APP->pkLocalMdl : nullptr; }

// Gives exactly 0 or 1, which lets the General page add weighted boxes into one number.
int fChecked(Window* pPage, int iId) { return CheckBox(pPage, iId).isChecked() ? 1 : 0; }
// Anything nonzero counts as on, so a masked bit such as iTools & 4 can be passed without reducing
// it to 1 first.
void SetChecked(Window* pPage, int iId, int fOn) { CheckBox(pPage, iId).SetChecked(fOn ? 1 : 0); }
int fSelected(Window* pPage, int iId) { return RadioButton(pPage, iId).isChecked() ? 1 : 0; }
void SetSelected(Window* pPage, int iId, int fOn) { RadioButton(pPage, iId).SetChecked(fOn ? 1 : 0); }

// A value among radio buttons: the button of the value is selected, the others cleared.
void SelectValue(Window* pPage, const int* piIds, const int* piValues, int n, int iValue)
{
    // A value missing from piValues selects no button, and iSelectedValue can then return -1 on
    // saving.
    for (int i = 0; i < n; ++i) SetSelected(pPage, piIds[i], piValues[i] == iValue);
}
// The value of the first selected button; -1 when none is.
int iSelectedValue(Window* pPage, const int* piIds, const int* piValues, int n)
{
    for (int i = 0; i < n; ++i)
        if (fSelected(pPage, piIds[i])) return piValues[i];
    // Lies outside the values of both button tables, 0 to 2, so callers can tell it from a real
    // choice.
    return -1;
}

int GetFlag(const char* pszSection, const char* pszKey, int iDefault)
{
    return GetDefault(pszSection, pszKey, iDefault);
}

// Ids and values pair up by index. The values do not follow the id order: 20061 stands for 1 and
// 20060 for 2, so a value cannot be computed from its id, and reordering one array means
// reordering the other.
constexpr int kConfirmIds[] = {kIdConfirmNone, kIdConfirmEvery, kIdConfirmUnscoped};
constexpr int kConfirmValues[] = {0, 1, 2};
// Paired by index like the confirm tables; here too the lower id, 20346, has the value 1 and 20347
// has 0.
constexpr int kExpiredIds[] = {kIdExpiredNo, kIdExpiredYes, kIdExpiredPrompted};
constexpr int kExpiredValues[] = {0, 1, 2};
} // namespace

// The constructor builds and runs the sheet, so the local object is needed no longer than this one
// statement.
void ShowToolOptions() { RyToolOptSheet sheet(pkFrame(), 0, nullptr, 1); }

// ---- the sheet ----

RyToolOptSheet::RyToolOptSheet(Window* pParent, int iUnused, Window* pApp, int fModal, int fRun)
    : RyWinPropertySheet(pParent, static_cast<unsigned>(iUnused), pApp, fModal, 0, 0), m_pParent(pParent)
{
    SetCaption(RyResText(kTxtGeneralOptionsCaption));
    Init();
    // A virtual call made during construction reaches this class's version, even if a class
    // derived from it overrides CreateChildren.
    CreateChildren();
    // With fRun 0 the pages are already created, and showing the sheet is up to the caller.
    if (fRun) Show();
}

void RyToolOptSheet::CreateChildren()
{
    // Each page is built with this sheet as its owner argument and handed to AddPage; no pointer
    // to it is kept here.
    AddPage(new RyToolOptGeneralPage(this));
    AddPage(new RyToolOptActionDiagramPage(this, kDlgToolOptActionDiagram));
    AddPage(new RyToolOptFormatPage(this, kDlgToolOptFormat));
    AddPage(new RyToolOptMousePage(this));
    AddPage(new RyToolOptImpactAnalysisPage(this));
    AddPage(new RyToolOptAdvancedPage(this));
}

// ---- General ----

RyToolOptGeneralPage::RyToolOptGeneralPage(RyWinPropertySheet* pSheet)
    : RyWinPropertyPage(pSheet, kDlgToolOptGeneral, 0, 0, 0)
{
}

void RyToolOptGeneralPage::Init()
{
    SelectValue(this, kConfirmIds, kConfirmValues, 3, JnIntOptions::GetIntOption(JN_OPT_CONFIRM_CREATE));
    // A bit mask: 1 model editor, 2 browser, 4 gen list. A stored 5 checks the model editor and
    // the gen list; Save puts the number together with the same weights.
    const int iTools = JnIntOptions::GetIntOption(JN_OPT_STARTUP_TOOLS);
    SetChecked(this, kIdToolModelEditor, iTools & 1);
    SetChecked(this, kIdToolBrowser, iTools & 2);
    SetChecked(this, kIdToolGenList, iTools & 4);
    // The widest permission shown wins; option 3 itself is not consulted.
    const int iPerm = JnIntOptions::GetIntOption(JN_OPT_PERM_WORLD)   ? kIdPermWorld
                      : JnIntOptions::GetIntOption(JN_OPT_PERM_GROUP) ? kIdPermGroup
                                                                      : kIdPermUser;
    // Just one of the three is selected, whatever combination is stored: with both the group and
    // the world option set, only the world button is on.
    for (int iId : {kIdPermUser, kIdPermGroup, kIdPermWorld}) SetSelected(this, iId, iId == iPerm);
    // Blanked first so that no template text stays when there is no model or its group path is
    // empty.
    for (int iId : {kIdUserName, kIdUserGroup, kIdGroupModel}) FixedText(this, iId).SetText("");
    if (JnLocalMdl* pMdl = pkModel(); pMdl && pMdl->getGroupModelPath() && pMdl->getGroupModelPath()[0])
        FixedText(this, kIdGroupModel).SetText(pMdl->getGroupModelPath());
    SingleLineEdit(this, kIdAutoSave).SetText(Stringf("%d", JnIntOptions::GetIntOption(JN_OPT_AUTOSAVE_INTERVAL)));
    JnIntOptions::RefreshShowSur();
    // The box's own caption is the format and the extension text its argument, so the caption has
    // to be read before it is replaced.
    for (auto [iId, iExtension] :
         {std::pair{kIdOpenCopy, kTxtOpenCopyExtension}, {kIdSaveCopy, kTxtSaveCopyExtension}}) {
        CheckBox box(this, iId);
        const RyString strCaption = box.GetText();
        box.SetText(Stringf(strCaption.c_str(), RyResText(iExtension)));
    }
    const char* pszOptions = RyResText(kTxtOptionsSection);
    // The default 1 shows the box checked for a user whose profile has no such key yet.
    SetChecked(this, kIdOpenCopy, GetFlag(pszOptions, RyResText(kTxtMakeOpenCopyKey), 1));
    SetChecked(this, kIdSaveCopy, GetFlag(pszOptions, RyResText(kTxtMakeSaveCopyKey), 1));
}

int RyToolOptGeneralPage::Save()
{
    const int iConfirm = iSelectedValue(this, kConfirmIds, kConfirmValues, 3);
    // With no button selected the stored option stays as it was.
    if (iConfirm >= 0) JnIntOptions::SetIntOption(JN_OPT_CONFIRM_CREATE, iConfirm);
    // Each box adds its own bit, so model editor and gen list together give 1 + 4 = 5, the mask
    // Init takes apart.
    JnIntOptions::SetIntOption(JN_OPT_STARTUP_TOOLS, fChecked(this, kIdToolModelEditor) +
                                                         2 * fChecked(this, kIdToolBrowser) +
                                                         4 * fChecked(this, kIdToolGenList));
    const RyString strInterval = SingleLineEdit(this, kIdAutoSave).GetText();
    int iInterval = 0;
    // Text that does not begin with a number changes neither the option nor the timer. Trailing
    // text is ignored: "15 min" is taken as 15.
    if (std::sscanf(strInterval.c_str(), "%d", &iInterval) == 1) {
        JnIntOptions::SetIntOption(JN_OPT_AUTOSAVE_INTERVAL, iInterval);
        // The option alone would not reach a timer that already exists, so it gets the new
        // interval here; without a frame or timer only the option is set.
        if (JnWinMDIBase* pFrame = pkFrame(); pFrame && pFrame->GetAutoSaveTimer())
            pFrame->GetAutoSaveTimer()->SetInterval(iInterval);
    }
    // All three options are rewritten from the buttons, so a stored mix of group and world comes
    // back as world alone once the page is saved.
    JnIntOptions::SetIntOption(JN_OPT_PERM_USER, fSelected(this, kIdPermUser));
    JnIntOptions::SetIntOption(JN_OPT_PERM_GROUP, fSelected(this, kIdPermGroup));
    JnIntOptions::SetIntOption(JN_OPT_PERM_WORLD, fSelected(this, kIdPermWorld));
    const char* pszOptions = RyResText(kTxtOptionsSection);
    SetDefault(pszOptions, RyResText(kTxtMakeOpenCopyKey), fChecked(this, kIdOpenCopy));
    SetDefault(pszOptions, RyResText(kTxtMakeSaveCopyKey), fChecked(this, kIdSaveCopy));
    // Comes after the last SetIntOption of this page so that one call covers them all; the
    // SetDefault values do not depend on it.
    JnIntOptions::SaveIntOptions();
    return 1;
}

void RyToolOptGeneralPage::Pressed(int iId)
{
    // The dialog runs inside its constructor. Its changes are stored by the dialog itself, not by
    // this page's Save, so cancelling the sheet does not take them back.
    if (iId == kIdAddIns) RyAddInsDialog dialog(this);
}

// ---- Mouse ----

RyToolOptMousePage::RyToolOptMousePage(RyWinPropertySheet* pSheet)
    : RyWinPropertyPage(pSheet, kDlgToolOptMouse, 0, 0, 0)
{
}

void RyToolOptMousePage::Init()
{
    const int iAction = GetDefault("TreeBox", "DoubleClick Action", 1);
    // Action n belongs to button n - 1: a stored 3 selects kMouseRadios[2]. A number outside 1 to
    // 4 selects none.
    for (int i = 0; i < 4; ++i) SetSelected(this, kMouseRadios[i], iAction == i + 1);
}

int RyToolOptMousePage::Save()
{
    // Stays in force when no button is selected, and equals the default that Init reads.
    int iAction = 1;
    for (int i = 0; i < 4; ++i)
        if (fSelected(this, kMouseRadios[i])) {
            iAction = i + 1;
            break;
        }
    SetDefault("TreeBox", "DoubleClick Action", iAction);
    return 1;
}

// ---- Impact Analysis ----

RyToolOptImpactAnalysisPage::RyToolOptImpactAnalysisPage(RyWinPropertySheet* pSheet)
    : RyWinPropertyPage(pSheet, kDlgToolOptImpactAnalysis, 0, 0, 0)
{
}

void RyToolOptImpactAnalysisPage::Init()
{
    ComboBox combo(this, kIdExpansion);
    // Emptied before filling, so a second Init does not list the levels twice.
    combo.Clear();
    for (const char* psz : {"1", "2", "3", "All"}) combo.AddString(psz);
    const int iLevel = GetDefault("Dependency Browser", "Initial Expansion Level", 1);
    // Level 0 stands for "All", the fourth entry at index 3. Other levels are looked up by their
    // text: 2 becomes "2", found at index 1.
    combo.ChangeCurrentIndex(iLevel == 0 ? 3 : combo.FindStringExact(Stringf("%d", iLevel)));
    SetChecked(this, kIdUsageTriples, GetFlag(kImpact, "Show Usage Triples", 0));
    SetChecked(this, kIdAutoLog, GetFlag(kImpact, "Automatically log modified objects", 0));
    SetChecked(this, kIdInitialModified, GetFlag(kImpact, "Set initial status to modified", 0));
    // Unlike the other boxes of this page, this one is on when the profile has no entry.
    SetChecked(this, kIdUpdateFromBuild, GetFlag(kImpact, "Update status with Generate and Build results", 1));
    SetChecked(this, kIdDropDialog, GetFlag(kImpact, "Invoke dialog when dropping objects into lists", 0));
    SelectValue(this, kExpiredIds, kExpiredValues, 3,
                GetDefault(kImpact, "Deletion of expired lists at model opening", 0));
}

int RyToolOptImpactAnalysisPage::Save()
{
    ComboBox combo(this, kIdExpansion);
    const int iCurrent = combo.GetCurrentIndex();
    // The index is tested first because it is negative when nothing is selected.
    const RyString strLevel = iCurrent >= 0 ? combo.GetString(iCurrent) : RyString();
    // The reverse of Init: "All" is stored as 0, and a level such as "2" as its own text, which
    // Init reads back as a number.
    SetDefault("Dependency Browser", "Initial Expansion Level",
               strLevel.CompareNoCase("All") == 0 ? "0" : strLevel.c_str());
    const int fAutoLog = fChecked(this, kIdAutoLog);
    SetDefault(kImpact, "Show Usage Triples", fChecked(this, kIdUsageTriples));
    SetDefault(kImpact, "Automatically log modified objects", fAutoLog);
    JnLocalMdl* pMdl = pkModel();
    if (pMdl) {
        // Both facts are taken from the model before SetAutoLog is called on it further down.
        const int fHasList = pMdl->GetLogList() != nullptr;
        const int fHasName = pMdl->GetLogListName() && pMdl->GetLogListName()[0];
        // Reported only when logging is on and the model has neither a list nor a list name;
        // having one of them is enough to keep quiet. Saving goes on after the message.
        if (fAutoLog && !fHasList && !fHasName) ErrorLog(kMsgAutoLogWithoutList);
        // The opposite case needs both a list and its name while logging is off.
        if (!fAutoLog && fHasList && fHasName) ErrorLog(kMsgListWithoutAutoLog);
    }
    SetDefault(kImpact, "Set initial status to modified", fChecked(this, kIdInitialModified));
    SetDefault(kImpact, "Update status with Generate and Build results", fChecked(this, kIdUpdateFromBuild));
    // The open model is given the three values directly as well as through the profile; without a
    // model only the profile is written.
    if (pMdl) {
        pMdl->SetAutoLog(fAutoLog != 0);
        pMdl->SetInitialStatusModified(fChecked(this, kIdInitialModified) != 0);
        pMdl->SetUpdateFromGenAndBuild(fChecked(this, kIdUpdateFromBuild) != 0);
    }
    SetDefault(kImpact, "Invoke dialog when dropping objects into lists", fChecked(this, kIdDropDialog));
    const int iExpired = iSelectedValue(this, kExpiredIds, kExpiredValues, 3);
    // No selected button is stored as 0, the value of the No button.
    SetDefault(kImpact, "Deletion of expired lists at model opening", iExpired < 0 ? 0 : iExpired);
    return 1;
}

// ---- Other ----

RyToolOptAdvancedPage::RyToolOptAdvancedPage(RyWinPropertySheet* pSheet)
    : RyWinPropertyPage(pSheet, kDlgToolOptOther, 0, 0, 0)
{
}

void RyToolOptAdvancedPage::Init()
{
    SetChecked(this, kIdPropertyPath, GetFlag("Panel", "Show Property Path", 0));
    SetChecked(this, kIdRippled, JnIntOptions::GetIntOption(JN_OPT_RIPPLED_DELETIONS));
    SetChecked(this, kIdSaveEachEditor, GetFlag(RyResText(kTxtOptionsSection), RyResText(kTxtSaveEachEditorKey), 1));
    // One buffer serves several reads in turn, so each text has to be used before the next
    // GetDefault overwrites it.
    char szText[260];
    FixedText(this, kIdPrinterFace).SetText(GetDefault("Printing", "Printer Font", "Courier New", szText));
    FixedText(this, kIdPrinterSize).SetText(GetDefault("Printing", "Size", "8", szText));
    GetDefault("Panel", "Table Default Style", "Win32", szText);
    // The comparison ignores case, and any style other than Win32 clears the box.
    SetChecked(this, kIdWin32Style, RyString(szText).CompareNoCase("Win32") == 0);
    // One flag drives both buttons. Without an entry it is 0, which selects the vertical list;
    // Save needs to store only the horizontal button.
    const int fHorizontal = GetDefault(RyResText(kTxtSourceCodeSection), "Horizontal Parameter List", 0) != 0;
    SetSelected(this, kIdHorizontalParams, fHorizontal);
    SetSelected(this, kIdVerticalParams, !fHorizontal);
    SingleLineEdit(this, kIdQueryLimit).SetText(GetDefault("Performance", "Query Limit", "128", szText));
}

int RyToolOptAdvancedPage::Save()
{
    SetDefault("Panel", "Show Property Path", fChecked(this, kIdPropertyPath));
    // Face and size are taken from the fixed texts that ChoosePrinterFont changes, so a newly
    // chosen font is stored here and not at the moment of choosing.
    SetDefault("Printing", "Printer Font", FixedText(this, kIdPrinterFace).GetText().c_str());
    SetDefault("Printing", "Size", FixedText(this, kIdPrinterSize).GetText().c_str());
    JnIntOptions::SetIntOption(JN_OPT_RIPPLED_DELETIONS, fChecked(this, kIdRippled));
    JnIntOptions::SaveIntOptions();

    char szBefore[64], szAfter[64];
    // Has to be read before the write below, or there would be nothing to compare with. A missing
    // entry reads as Win32, so saving a checked box for the first time brings no restart message.
    GetDefault("Panel", "Table Default Style", "Win32", szBefore);
    SetDefault("Panel", "Table Default Style", fChecked(this, kIdWin32Style) ? "Win32" : "Win16");
    // Read back from the profile, so the message depends on the style that is now in effect there
    // and not on the box.
    GetDefault("Panel", "Table Default Style", "Win32", szAfter);
    if (RyString(szBefore).CompareNoCase(szAfter) != 0)
        RyGetModalService()->MessageBox(RyResText(kMsgRestartForChanges), RyResText(kTxtRestartCaption),
                                        MB_OK | MB_ICONSTOP, this);

    SetDefault(RyResText(kTxtOptionsSection), RyResText(kTxtSaveEachEditorKey), fChecked(this, kIdSaveEachEditor));
    SetDefault(RyResText(kTxtSourceCodeSection), "Horizontal Parameter List", fSelected(this, kIdHorizontalParams));
    SetDefault("Performance", "Query Limit", SingleLineEdit(this, kIdQueryLimit).GetText().c_str());
    return 1;
}

void RyToolOptAdvancedPage::Pressed(int iId)
{
    if (iId == kIdPrinterFont) ChoosePrinterFont();
    if (iId == kIdWin32Style) SetModified(1);
}

void RyToolOptAdvancedPage::ChoosePrinterFont()
{
    FixedText face(this, kIdPrinterFace);
    FixedText size(this, kIdPrinterSize);
    const RyString strFace = face.GetText();
    // Text that is not a number gives 0.
    const int iSize = std::atoi(size.GetText().c_str());
    const int iDpi = RyGetLogPixelsY();
    LOGFONT font;
    std::strncpy(font.lfFaceName, strFace.c_str(), LF_FACESIZE - 1);
    font.lfWeight = 400;
    // Points to pixels: 72 points make an inch, so size 8 at 96 dpi is 8 * 96 / 72, rounded to 11.
    // The minus sign makes LOGFONT take it as character height rather than cell height.
    font.lfHeight = -MulDiv(iSize, iDpi, 72);
    // Leaving the dialog without a choice keeps both texts.
    if (!RyGetModalService()->FontDialog(this, font)) return;
    if (strFace != font.lfFaceName) face.SetText(font.lfFaceName);
    // The same conversion backwards: -11 * 72 / 96 rounds to -8, and dropping the sign gives 8
    // again, so an unchanged font keeps its size despite the rounding.
    int iNewSize = MulDiv(font.lfHeight, 72, iDpi);
    if (iNewSize < 0) iNewSize = -iNewSize;
    // The text is replaced only if the size differs, as with the face above.
    if (iNewSize != iSize) size.SetText(Stringf("%d", iNewSize));
}
