// The page setup dialog and the page options dialogs of the printout kinds.
#include "winbase/error/jnpageoptions.h"

#include "winbase/utils/winappstate.h"
#include "winbase/main/jnwinmdibase.h"

#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/msglog.h"
#include "resources/ids/ui/printing.h"
#include "resources/ids/winbase-dialogs.h"
#include "resources/ids/winbase.h"

#include <algorithm>
#include <cstring>

namespace {
// The printout kinds: the list text, the profile section and whether the left and right
// margins and the options apply.
struct PageKind {
    // This text id is both the list entry and the identity of the kind: FindKind matches on its
    // text and Pressed switches on its value.
    int iText;
    int iSection;
    int fSideMargins;
    int fOptions;
};
// The rows with fOptions set are the ones that have a case in Pressed. A new kind with options
// needs both, or its button is enabled and does nothing.
constexpr PageKind kKinds[] = {
    {kTxtActionDiagramPrintout, kTxtActionDiagramPageSection, 0, 1},
    {kTxtDiagramPrintout, kTxtDiagramPageSection, 0, 1},
    {kTxtMessageLogPrintout, kTxtMessageLogPageSection, 0, 1},
    {kTxtModelEditorCaption, kTxtModelEditorPageSection, 0, 1},
    {kTxtNarrativePrintout, kTxtNarrativePageSection, 0, 0},
    {kTxtObjectPropertiesPrintout, kTxtObjectPropertiesPageSection, 0, 0},
    {kTxtPanelEditorPrintout, kTxtPanelPageSection, 0, 0},
    {kTxtReportEditorPrintout, kTxtReportEditorPageSection, 1, 0},
    {kTxtViewEditorPrintout, kTxtViewPageSection, 0, 1},
};
// The order must match m_texts, because LoadOptions and SaveOptions pair the two arrays by index.
constexpr const char* kTextKeys[6] = {"header_left", "header_cent", "header_right",
                                      "footer_left", "footer_cent", "footer_right"};

// Goes from the text shown in the list back to its row, so the list position need not equal the
// table index. The result points into the constant table and needs no release; null means that no
// kind has this text.
const PageKind* FindKind(const char* pszText)
{
    for (const PageKind& k : kKinds)
        if (RyString(RyResText(k.iText)).CompareNoCase(pszText) == 0) return &k;
    return nullptr;
}

Window* FrameOr(Window* pParent) { return pParent ? pParent : MainFrame(); }

void SetNum(NumberEdit& edit, int iValue) { edit.SetNum(iValue); }

// A check box showing a 0-or-1 key, and writing it back.
void ShowKey(CheckBox& box, const char* pszSection, int iKey, int iDefault)
{
    // Any non-zero value in the profile shows as checked, while WriteKey writes back only 0 or 1.
    box.SetChecked(GetDefault(pszSection, RyResText(iKey), iDefault) ? 1 : 0);
}
void WriteKey(CheckBox& box, const char* pszSection, int iKey)
{
    SetDefault(pszSection, RyResText(iKey), box.isChecked() ? 1 : 0);
}
} // namespace

// ---- JnPageOptions ----

JnPageOptions::JnPageOptions(Window* pParent)
    : JnWinDialog(FrameOr(pParent), kDlgPageSetup),
      m_kinds(this, kCtlPageKind), m_texts{{this, kCtlHeaderLeft}, {this, kCtlHeaderCentre}, {this, kCtlHeaderRight},
                                           {this, kCtlFooterLeft}, {this, kCtlFooterCentre}, {this, kCtlFooterRight}},
      m_top(this, kCtlMarginTop), m_left(this, kCtlMarginLeft), m_right(this, kCtlMarginRight),
      m_bottom(this, kCtlMarginBottom), m_options(this, kCtlPageOptions)
{
    // The limit of 32 is the same length that SaveOptions cuts the texts to.
    for (SingleLineEdit& edit : m_texts) edit.SetTextLimit(32);
    for (NumberEdit* pEdit : {&m_top, &m_left, &m_right, &m_bottom}) (*pEdit)->SetTextLimit(3);
    for (const PageKind& k : kKinds) m_kinds.AddString(RyResText(k.iText));
    // The list has to be filled before an entry can be chosen. A negative index in the profile is
    // raised to 0, the first entry.
    m_kinds.ChangeCurrentIndex(
        std::max(0, GetDefault(RyResText(kTxtPrintingSection), RyResText(kTxtLastEditedKey), 0)));
    CleanUp();
    // m_strSection is set here, so this must come after the choice in the list and before Show
    // lets the user change anything.
    LoadOptions();
    Show();
}

JnPageOptions::~JnPageOptions() = default;

void JnPageOptions::CleanUp()
{
    for (SingleLineEdit& edit : m_texts) edit.SetText("");
    for (NumberEdit* pEdit : {&m_top, &m_left, &m_right, &m_bottom}) SetNum(*pEdit, 0);
}

void JnPageOptions::LoadOptions()
{
    // A negative index means that nothing is chosen and is handled like an unknown text.
    int iIndex = m_kinds.GetCurrentIndex();
    const PageKind* pKind = iIndex < 0 ? nullptr : FindKind(m_kinds.GetString(iIndex));
    if (!pKind) {
        CleanUp();
        // The empty section is the sign to SaveOptions that the fields belong to no kind, so the
        // blanks are not written anywhere.
        m_strSection.Empty();
        return;
    }
    // From here on the fields belong to this section. SaveOptions writes to m_strSection and not
    // to the section of the entry chosen in the list, which may already be a different one.
    m_strSection = RyResText(pKind->iSection);
    char sz[256];
    for (int i = 0; i < 6; ++i) m_texts[i].SetText(GetDefault(m_strSection, kTextKeys[i], "", sz));
    SetNum(m_top, GetDefault(m_strSection, "Top", 0));
    SetNum(m_bottom, GetDefault(m_strSection, "Bottom", 0));
    // Kinds without side margins show 0 in both disabled fields whatever the profile holds, and
    // SaveOptions writes that 0 back with the rest.
    SetNum(m_left, pKind->fSideMargins ? GetDefault(m_strSection, "Left", 0) : 0);
    SetNum(m_right, pKind->fSideMargins ? GetDefault(m_strSection, "Right", 0) : 0);
    for (NumberEdit* pEdit : {&m_left, &m_right}) {
        if (pKind->fSideMargins)
            (*pEdit)->Enable();
        else
            (*pEdit)->Disable();
    }
    if (pKind->fOptions)
        m_options.Enable();
    else
        m_options.Disable();
}

void JnPageOptions::SaveOptions()
{
    // The list index is stored before the section is checked, so the last choice is remembered
    // even when no fields can be saved. No choice, a negative index, is stored as 0.
    SetDefault(RyResText(kTxtPrintingSection), RyResText(kTxtLastEditedKey), std::max(0, m_kinds.GetCurrentIndex()));
    if (m_strSection.IsEmpty()) return;
    for (int i = 0; i < 6; ++i) SetDefault(m_strSection, kTextKeys[i], m_texts[i].GetText().Left(32));
    // Negative margins are stored as 0, so -5 becomes 0 and 12 stays 12.
    SetDefault(m_strSection, "Top", std::max(0, m_top.GetNum()));
    SetDefault(m_strSection, "Left", std::max(0, m_left.GetNum()));
    SetDefault(m_strSection, "Right", std::max(0, m_right.GetNum()));
    SetDefault(m_strSection, "Bottom", std::max(0, m_bottom.GetNum()));
}

void JnPageOptions::OKed()
{
    // Kinds the user has moved away from were stored by ListBoxSel at that moment; this stores the
    // one still on display.
    SaveOptions();
    EndDlg(IDOK);
}

void JnPageOptions::ListBoxSel(ControlEvt& evt)
{
    if (evt.GetControlID() != kCtlPageKind) return;
    // The fields still hold the kind chosen before: they go to its section first.
    SaveOptions();
    // Loading moves m_strSection to the new kind, so it must come second. On a change from the
    // diagram to the report printout, the save writes the fields to the diagram's section, and
    // only then does this fill them from the report's.
    LoadOptions();
}

void JnPageOptions::Pressed(int iControlId)
{
    if (iControlId != kCtlPageOptions) return;
    int iIndex = m_kinds.GetCurrentIndex();
    const PageKind* pKind = iIndex < 0 ? nullptr : FindKind(m_kinds.GetString(iIndex));
    if (!pKind) return;
    // Each dialog is a temporary that lives only for its own statement. Loading, showing and
    // saving therefore all have to happen while its constructor runs, which is why the
    // constructors end in Run.
    switch (pKind->iText) {
    case kTxtActionDiagramPrintout: JnADDetails{this}; break;
    case kTxtDiagramPrintout: JnDGDetails{this}; break;
    case kTxtMessageLogPrintout: JnMLDetails{this}; break;
    case kTxtModelEditorCaption: JnMEDetails{this}; break;
    case kTxtViewEditorPrintout: JnVWDetails{this}; break;
    default: break;
    }
}

// ---- JnADDetails ----

JnADDetails::JnADDetails(JnPageOptions* pParent) : JnADDetails(static_cast<Window*>(pParent)) {}

// Both constructors end up here. The one taking a JnPageOptions only casts its pointer to Window,
// and the cast keeps the call from choosing itself again. A null parent is replaced by the main
// frame.
JnADDetails::JnADDetails(Window* pParent)
    : JnWinDialog(FrameOr(pParent), kDlgActionDiagramPageOptions), m_variables(this, kCtlShowVariables),
      m_fields(this, kCtlShowFields), m_values(this, kCtlShowValues), m_parameters(this, kCtlShowParameters)
{
    Run();
}

void JnADDetails::Run()
{
    // These keys are kept under kTxtActionDiagramSection, not under the page section id that
    // kKinds gives for the margins and header texts. OKed must use the same id.
    const char* pszSection = RyResText(kTxtActionDiagramSection);
    ShowKey(m_variables, pszSection, kTxtIncludeVariablesKey, 1);
    ShowKey(m_fields, pszSection, kTxtIncludeFieldsKey, 1);
    ShowKey(m_values, pszSection, kTxtIncludeValuesKey, 0);
    ShowKey(m_parameters, pszSection, kTxtIncludeParametersKey, 0);
    // Must follow the loading of the boxes, since it works from their check marks.
    EnableDisable();
    Show();
}

void JnADDetails::EnableDisable()
{
    // The boxes form a chain: fields need variables, and values need both. With variables on and
    // fields off, the fields box is enabled and the values box disabled; with variables off, both
    // are disabled. Their check marks are left alone, so they come back unchanged when variables
    // is checked again. The parameters box stands outside the chain.
    int fVariables = m_variables.isChecked();
    if (fVariables)
        m_fields.Enable();
    else
        m_fields.Disable();
    if (fVariables && m_fields.isChecked())
        m_values.Enable();
    else
        m_values.Disable();
}

void JnADDetails::ButtonClick(ControlEvt& evt)
{
    // Clicks on the three chained boxes end here; everything else, the parameters box included,
    // goes on to the base dialog.
    int iId = evt.GetControlID();
    if (iId == kCtlShowVariables || iId == kCtlShowFields || iId == kCtlShowValues)
        EnableDisable();
    else
        JnWinDialog::ButtonClick(evt);
}

void JnADDetails::OKed()
{
    const char* pszSection = RyResText(kTxtActionDiagramSection);
    // The boxes are written by their check marks alone, so a disabled box that is still checked is
    // stored as 1.
    WriteKey(m_variables, pszSection, kTxtIncludeVariablesKey);
    WriteKey(m_fields, pszSection, kTxtIncludeFieldsKey);
    WriteKey(m_values, pszSection, kTxtIncludeValuesKey);
    WriteKey(m_parameters, pszSection, kTxtIncludeParametersKey);
    EndDlg(IDOK);
}

// ---- JnDGDetails ----

JnDGDetails::JnDGDetails(JnPageOptions* pParent) : JnDGDetails(static_cast<Window*>(pParent)) {}

JnDGDetails::JnDGDetails(Window* pParent)
    : JnWinDialog(FrameOr(pParent), kDlgDiagramPageOptions), m_all(this, kCtlAllTiles),
      m_selected(this, kCtlSelectedTiles)
{
    Run();
}

void JnDGDetails::Run()
{
    const char* pszSection = RyResText(kTxtDiagramPageSection);
    GetDefault(pszSection, RyResText(kTxtOnlyVisibleKey), 0);
    // The type is 1 for all tiles and 2 for selected tiles. Any other value, such as the default
    // 0, leaves both controls unchecked.
    int iType = GetDefault(pszSection, RyResText(kTxtTilesTypeKey), 0);
    m_all.SetChecked(iType == 1);
    m_selected.SetChecked(iType == 2);
    Show();
}

void JnDGDetails::OKed()
{
    const char* pszSection = RyResText(kTxtDiagramPageSection);
    SetDefault(pszSection, RyResText(kTxtOnlyVisibleKey), 0);
    // The reverse of the mapping in Run. Selected is tested first, so it would win with 2 if both
    // were checked; neither gives 0.
    SetDefault(pszSection, RyResText(kTxtTilesTypeKey), m_selected.isChecked() ? 2 : m_all.isChecked() ? 1 : 0);
    EndDlg(IDOK);
}

// ---- JnMEDetails, JnVWDetails ----

JnMEDetails::JnMEDetails(JnPageOptions* pParent) : JnMEDetails(static_cast<Window*>(pParent)) {}

JnMEDetails::JnMEDetails(Window* pParent)
    : JnWinDialog(FrameOr(pParent), kDlgModelEditorPageOptions), m_showOptions(this, kCtlShowOptions)
{
    Run();
}

void JnMEDetails::Run()
{
    // The key shares its section with the margins and texts that JnPageOptions keeps for this
    // kind, so its name must stay different from theirs.
    ShowKey(m_showOptions, RyResText(kTxtModelEditorPageSection), kTxtShowOptionsKey, 0);
    Show();
}

void JnMEDetails::OKed()
{
    WriteKey(m_showOptions, RyResText(kTxtModelEditorPageSection), kTxtShowOptionsKey);
    EndDlg(IDOK);
}

JnVWDetails::JnVWDetails(JnPageOptions* pParent) : JnVWDetails(static_cast<Window*>(pParent)) {}

JnVWDetails::JnVWDetails(Window* pParent)
    : JnWinDialog(FrameOr(pParent), kDlgViewPageOptions), m_showOptions(this, kCtlViewShowOptions)
{
    Run();
}

void JnVWDetails::Run()
{
    // Uses the same key id as the model editor's dialog; only the section keeps the two settings
    // apart.
    ShowKey(m_showOptions, RyResText(kTxtViewPageSection), kTxtShowOptionsKey, 0);
    Show();
}

void JnVWDetails::OKed()
{
    WriteKey(m_showOptions, RyResText(kTxtViewPageSection), kTxtShowOptionsKey);
    EndDlg(IDOK);
}

// ---- JnMLDetails ----

namespace {
// The order must match m_boxes as the constructor fills it: date, time, identifier, source, ignore
// filters. Run and OKed pair the two by index, so a swap in one array alone would store a box
// under another box's key.
constexpr int kLogKeys[5] = {kTxtIncludeDatePageKey, kTxtIncludeTimePageKey, kTxtIncludeIdPageKey, kTxtIncludeSourceKey,
                             kTxtIgnoreFiltersKey};
}

JnMLDetails::JnMLDetails(JnPageOptions* pParent) : JnMLDetails(static_cast<Window*>(pParent)) {}

JnMLDetails::JnMLDetails(Window* pParent)
    : JnWinDialog(FrameOr(pParent), kDlgMessageLogPageOptions), m_boxes{{this, kCtlShowDate},
                                                                        {this, kCtlShowTime},
                                                                        {this, kCtlShowIdentifier},
                                                                        {this, kCtlShowSource},
                                                                        {this, kCtlIgnoreFilters}}
{
    Run();
}

void JnMLDetails::Run()
{
    // The default is 1 for all five, so a profile without these keys shows every box checked,
    // including the one for ignoring the filters.
    for (int i = 0; i < 5; ++i) ShowKey(m_boxes[i], RyResText(kTxtMessageLogPageSection), kLogKeys[i], 1);
    Show();
}

void JnMLDetails::OKed()
{
    for (int i = 0; i < 5; ++i) WriteKey(m_boxes[i], RyResText(kTxtMessageLogPageSection), kLogKeys[i]);
    EndDlg(IDOK);
}

// ---- JnPNLDetails ----

JnPNLDetails::JnPNLDetails(JnPageOptions* pParent) : JnPNLDetails(static_cast<Window*>(pParent)) {}

// There is no Run step here: the constructor shows the dialog without loading any profile key into
// it.
JnPNLDetails::JnPNLDetails(Window* pParent) : JnWinDialog(FrameOr(pParent), kDlgPanelPageOptions) { Show(); }
