// The model editor's options dialog and its printed report.
#include "program/main/tredit/jnmdloptions.h"

#include "program/main/tredit/jntripleeditor.h"

#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jntriple.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnsort.h"
#include "resources/ids/modeleditor.h"
#include "resources/ids/msglog.h"
#include "resources/ids/ui/modeleditor.h"
#include "winbase/error/jnpageoptions.h"
#include "winbase/error/jnprinter.h"
#include "winbase/main/jnwinmdibase.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {
// The dialog edits a copy of the editor's display options and focus types and hands them back only
// when it is confirmed after some input; the same values then go to the profile. Its constructor
// runs it to the end, so OptionsDialog compares the editor's options before and after to decide
// whether the rows must be listed anew. PrintView works apart from the dialog: it takes the rows
// already listed, splits their tab-separated text into fields and prints three columns.
const char* const kSection = "ModelEditor";
// Leading mark of a row field: PrintView leaves out a source or verb field that starts with it,
// but only strips it from a target field.
constexpr char kTie = '\1';
} // namespace

// Boxes and list are filled before Show runs the dialog, and the update flag is cleared after the
// filling, so only what the user does later counts as a change.
JnMDLOptions::JnMDLOptions(JnTripleEditor* pEditor, int* pfFocusChanged)
    : JnWinDialog(pEditor, kDlgModelEditorOptions), m_pEditor(pEditor), m_pfFocusChanged(pfFocusChanged),
      m_types(this, kCtlInitialFocus), m_level(this, kCtlHighlightLevel), m_modifieds(this, kCtlHighlightModifieds),
      m_stop(this, kCtlDisplayStop), m_continuation(this, kCtlDisplayContinuation)
{
    m_level.SetChecked(pEditor->fShowLevel());
    m_modifieds.SetChecked(pEditor->fHighLightMods());
    m_stop.SetChecked(pEditor->fShowStop());
    m_continuation.SetChecked(pEditor->fShowCont());
    if (JnMetaData* pMeta = pk_APP ? pk_APP->pkMetaData : nullptr)
        for (JnObjType* p : pMeta->rkTypes())
            if (!p->TerminalType() && !p->MandatoryScope() && !p->fIsTriple() && p != pk_TYPE_HTML &&
                p != pk_TYPE_WML && p != pk_TYPE_XML && p != pk_TYPE_ZEncrypted)
                m_items.push_back(p);
    // Sorting must come before the list is filled: OKed takes list index i as the index into
    // m_items.
    std::stable_sort(m_items.begin(), m_items.end(),
                     [](JnObjType* a, JnObjType* b) { return AlphaSortType(a, b) < 0; });
    const std::vector<JnObjType*>& focus = pEditor->rkGetFocusTypes();
    for (JnObjType* p : m_items) {
        const int i = m_types.AddString(p->pszGetSimpleName());
        if (i >= 0 && std::find(focus.begin(), focus.end(), p) != focus.end()) m_types.SetSel(i, 1);
    }
    SetNeedUpdate(0);
    Show();
}

void JnMDLOptions::ListBoxSel(ControlEvt& evt)
{
    if (evt.GetControlID() != kCtlInitialFocus) return;
    *m_pfFocusChanged = 1;
    SetNeedUpdate(1);
}

// Checking one highlight clears the other, while unchecking one sets nothing, so both may be off
// together.
void JnMDLOptions::Pressed(int iControlId)
{
    SetNeedUpdate(1);
    // The two highlights exclude each other.
    if (iControlId == kCtlHighlightLevel && m_level.isChecked()) m_modifieds.SetChecked(0);
    if (iControlId == kCtlHighlightModifieds && m_modifieds.isChecked()) m_level.SetChecked(0);
    JnWinDialog::Pressed(iControlId);
}

// When nothing was touched the dialog still closes with result 1, but neither the editor nor the
// profile is written.
void JnMDLOptions::OKed()
{
    if (!NeedUpdate()) {
        EndDlg(1);
        return;
    }
    m_pEditor->SetOptions(m_level.isChecked(), m_stop.isChecked(), m_continuation.isChecked(), m_modifieds.isChecked());
    std::vector<JnObjType*> selected;
    for (int i = 0; i < static_cast<int>(m_items.size()); ++i)
        if (m_types.isSelected(i)) selected.push_back(m_items[static_cast<size_t>(i)]);
    // The editor's focus types are replaced only after input in the type list; the profile's focus
    // entry further down is written in either case.
    if (*m_pfFocusChanged) m_pEditor->SetFocusTypes(&selected);
    SetDefault(kSection, "ShowLevel", m_level.isChecked());
    SetDefault(kSection, "ShowStop", m_stop.isChecked());
    SetDefault(kSection, "ShowCont", m_continuation.isChecked());
    SetDefault(kSection, "HighLightMods", m_modifieds.isChecked());
    // Every selected id is written, however many there are.
    std::string strFocus;
    // Commas stand only between ids: 12, 40 and 7 give "12,40,7".
    for (JnObjType* p : selected) {
        if (!strFocus.empty()) strFocus += ",";
        strFocus += std::to_string(p->iGetId());
    }
    SetDefault(kSection, "Focus", strFocus.c_str());
    EndDlg(1);
}

// ---- the editor's side ----

void JnTripleEditor::SetOptions(int fShowLevel, int fShowStop, int fShowCont, int fHighLightMods)
{
    m_fInsert = 0;
    m_fShowLevel = fShowLevel;
    m_fShowStop = fShowStop;
    m_fShowCont = fShowCont;
    // The comparison comes before the narrowing cast, since a value such as 256 would otherwise
    // become 0.
    m_fHighLightMods = static_cast<unsigned char>(fHighLightMods != 0);
}

void JnTripleEditor::OptionsDialog()
{
    // OKed changes these members through SetOptions while the dialog is being constructed, so the
    // old values have to be copied first.
    const int aBefore[] = {m_fShowLevel, m_fShowStop, m_fShowCont, m_fHighLightMods};
    int fFocusChanged = 0;
    JnMDLOptions dialog(this, &fFocusChanged);
    if (!dialog.NeedUpdate() || dialog.Result() != 1) return;
    const int aAfter[] = {m_fShowLevel, m_fShowStop, m_fShowCont, m_fHighLightMods};
    const int fDisplayChanged = !std::equal(std::begin(aBefore), std::end(aBefore), std::begin(aAfter));
    // A new choice of focus types alters the rows only when the editor has neither a focus object
    // nor shown objects of its own; otherwise listing again would be wasted.
    if (fDisplayChanged || (fFocusChanged && !pkGetFocusObject() && m_shown.empty())) Filter(-1);
}

void JnTripleEditor::PrintView()
{
    JnMEDetails details(static_cast<Window*>(this));
    if (details.Result() == IDCANCEL) return;
    JnWinMDIBase* pFrame = JnAppMainFrame();
    RyPrinter job(pFrame ? pFrame->Handle() : nullptr, pFrame ? pFrame->pkPrinter() : nullptr, RyPrinter::ModelEditor,
                  nullptr);
    if (!job.fGetIsOk() || !job.StartDocument(RyResText(kTxtModelEditorReport))) return;
    const char* pszSection = RyResText(kTxtModelEditorPageSection);
    const int fShowOptions = GetDefault(pszSection, RyResText(kTxtShowOptionsKey), 0);
    // Each setting is written back after it is read, so a default that was used becomes an
    // explicit profile entry.
    SetDefault(pszSection, RyResText(kTxtShowOptionsKey), fShowOptions);
    if (fShowOptions) {
        const int iTab = GetDefault(pszSection, RyResText(kTxtTabsOptionsKey), 50);
        SetDefault(pszSection, RyResText(kTxtTabsOptionsKey), iTab);
        job.SetTabs(&iTab, 1, RyPrinter::Millimetres);
        auto Pair = [&job](const char* pszLabel, const char* pszValue) {
            job.SetTextFlags(RyPrinter::kBold);
            job.PrintAt(1, pszLabel, 0);
            job.SetTextFlags(RyPrinter::kItalic);
            job.PrintAt(2, pszValue, 1);
        };
        char szName[JnObj::kNameBufLen];
        if (JnObj* pFocus = pkGetFocusObject()) {
            Pair(RyResText(kTxtFocusLabel), pFocus->pszName(szName, 0, nullptr));
        } else {
            const char* pszLabel = RyResText(kTxtTypesLabel);
            // Only the first type gets the label; the following ones are printed under it with an
            // empty label.
            for (JnObjType* pType : m_focusTypes) {
                Pair(pszLabel, pType->pszGetSimpleName());
                pszLabel = "";
            }
        }
        JnVerbGroup* pGroup = m_verbGroups.Current();
        Pair(RyResText(kTxtVerbGroupLabel), pGroup ? pGroup->pszGetSimpleName() : "");
        Pair(RyResText(kTxtUsageLabel), RyResText(m_fUsage ? kTxtReversed : kTxtNormal));
        job.SetTextFlags(0);
        job.PrintLine("", "");
    }
    job.SetHeadFlags(773);
    const std::string strHeadings = std::string(RyResText(kTxtSourceHeading)) + "\t" + RyResText(kTxtVerbHeading) +
                                    "\t" + RyResText(kTxtTargetHeading);
    char szTabs[64];
    GetDefault(pszSection, RyResText(kTxtTabsReportKey), "70, 110", szTabs);
    SetDefault(pszSection, RyResText(kTxtTabsReportKey), szTabs);
    int aiTabs[2];
    // Both positions must parse, or both fall back: "80" alone fills one number and gives 70 and
    // 110, not 80 and 110.
    if (std::sscanf(szTabs, "%d, %d", &aiTabs[0], &aiTabs[1]) != 2) aiTabs[0] = 70, aiTabs[1] = 110;
    char szPad[64];
    GetDefault(pszSection, RyResText(kTxtPadCharsKey), "----", szPad);
    SetDefault(pszSection, RyResText(kTxtPadCharsKey), szPad);
    // An empty pad would make nested rows look like top-level ones, so four spaces take its place.
    const std::string strPad = *szPad ? szPad : "    ";
    job.SetTabs(aiTabs, 2, RyPrinter::Millimetres);
    job.SetHeadings(strHeadings.c_str());
    job.SetTextFlags(0);
    for (const auto& pRow : m_rows) {
        const std::string strLine = pRow->pszText ? pRow->pszText : "";
        std::string astrParts[4];
        size_t iStart = 0;
        // Cuts the row at its tabs into markers, source, verb and target; when the text has fewer
        // tabs, the remaining fields stay empty.
        for (int i = 0; i < 4; ++i) {
            const size_t iTab = strLine.find('\t', iStart);
            astrParts[i] = strLine.substr(iStart, iTab == std::string::npos ? std::string::npos : iTab - iStart);
            if (iTab == std::string::npos) break;
            iStart = iTab + 1;
        }
        const std::string& strMarkers = astrParts[0];
        // Markers 6 and 7 hold single digits. A '2' in position 6 gives depth 2, so the default
        // pad puts "--------" before the source; a '2' in position 7 puts "......" before the
        // verb.
        const int iDepth = strMarkers.size() > 6 && strMarkers[6] > '0' ? strMarkers[6] - '0' : 0;
        const int nConts = strMarkers.size() > 7 && strMarkers[7] != 'N' ? strMarkers[7] - '0' : 0;
        RyString astrColumns[3];
        for (int i = 0; i < iDepth; ++i) astrColumns[0] += strPad.c_str();
        if (!astrParts[1].empty() && astrParts[1][0] != kTie) astrColumns[0] += astrParts[1].c_str();
        if (!astrParts[2].empty() && astrParts[2][0] != kTie) {
            for (int i = 0; i < nConts; ++i) astrColumns[1] += "...";
            // The verb's name comes from the triple's alias; the row's own verb field only decides
            // whether a verb is printed.
            if (JnVerbAlias* pAlias = pRow->pTriple->pkGetVerbAlias()) astrColumns[1] += pAlias->SandWichName();
        }
        std::string strTarget = astrParts[3];
        if (!strTarget.empty() && strTarget[0] == kTie) strTarget.erase(0, 1);
        astrColumns[2] = strTarget.c_str();
        JnContainer<RyString> texts;
        // The container is given the addresses of this pass's columns, so they must live until
        // PrintWithColWrap returns.
        for (RyString& str : astrColumns) texts.AddToTail(&str);
        job.PrintWithColWrap(&texts, 0);
    }
}
