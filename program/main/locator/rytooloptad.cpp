/*
 * Loads and stores the Action Diagram options in the profile through one property page and three
 * dialogs, with tables of control ids and keys driving the simple check boxes. The page reads its
 * controls in Init and writes them in Save, while each dialog fills itself in its constructor and
 * writes on its own buttons. The two instruction dialogs draw their lists from the global myTABLE,
 * which Pressed opens on demand and the page's destructor may delete again. They keep one profile
 * entry for each key or instruction, a comma-separated list that ReadEntry and SplitAtCommas take
 * apart. On OK they write the entry first and then have the state table reload.
 */
#include "program/main/locator/rytooloptad.h"

#include "actiondiagram/project/adproj.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/table/ryadstatetable.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rystring.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/adtable.h"
#include "resources/ids/ui/tooloptions.h"
#include "resources/ids/winbase-dialogs.h"

#include <string>
#include <vector>

namespace {
enum : int {
    kIdEditPointDialog = 20087,
    kIdPaletteLevel = 20091,
    kIdViewFull = 20266,
    kIdViewModifiable = 20267,
    kIdViewLocal = 20268,
    kIdCheckFull = 20068,
    kIdCheckReduced = 20069,
    kIdCheckMinimal = 20070,
    kIdSettings = 20257,
    kIdDefineDefaults = 20274,
    kIdDefineSynonyms = 20275,
    kIdKeyList = 20278,
    kIdInstructionList = 20279,
    kIdSynonymCombo = 20280,
    kIdRemove = 20283,
    kIdApply = 20284,
    kIdAdd = 20285,
};

// The page's check boxes beyond the first, with their keys and defaults.
struct Flag {
    int iId;
    const char* pszKey;
    int iDefault;
};
// Init and Save both walk this table, so a new row is loaded and stored without further code. The
// key text is the name of the stored entry: change it and the value a user saved earlier is no
// longer found, and the default applies.
constexpr Flag kPageFlags[] = {
    {20276, "Use Defaults", 1},
    {20277, "Use Synonyms", 1},
    {20309, "Show IDispatch/IUnknown Methods", 0},
    {20092, "Component Narrative", 0},
    {20089, "Show Change Dates", 0},
    {20090, "Highlight Current Date", 0},
    {20093, "Edit Point Dialog Show Nesting", 1},
    {20094, "Edit Point Dialog Alpha Sort", 0},
    {20095, "Variable Palette Alpha Sort", 0},
};
// The constructor of RyADViewSettings reads these rows and its OKed writes them. As with the
// page's table, the key texts must stay exactly as they are to find entries already stored.
constexpr Flag kViewFlags[] = {
    {20258, "Full View Shows Empty Edit Points", 1},
    {20259, "Full View Shows Empty Pre Or Post Points", 1},
    {20260, "Modifiable Block View Shows Overridable Parameters", 0},
    {20261, "Modifiable Block View Shows Edit Points", 1},
    {20262, "Modifiable Block View Shows Pre And Post Points", 1},
    {20263, "Locally Modified View Shows Overridden Parameters", 1},
    {20264, "Locally Modified View Shows Edit Points", 1},
    {20265, "Locally Modified View Shows Pre And PostPoints", 1},
};
// The position in this array is the value stored under "Only Edit Points": 0 for the full view, 1
// for the modifiable one, 2 for the local one. Reordering it would change the meaning of stored
// values.
constexpr int kViewIds[] = {kIdViewFull, kIdViewModifiable, kIdViewLocal};

const char* Section() { return RyResText(kTxtActionDiagramSection); }

int fChecked(Window* pWin, int iId) { return CheckBox(pWin, iId).isChecked() ? 1 : 0; }

// Cuts blanks only, so tabs stay. For "  If " the first non-blank is at 2 and the last at 3, which
// gives substr(2, 2), "If". Text made up of blanks comes back empty.
std::string Trimmed(const std::string& s)
{
    const size_t iFirst = s.find_first_not_of(' ');
    if (iFirst == std::string::npos) return {};
    return s.substr(iFirst, s.find_last_not_of(' ') - iFirst + 1);
}

// Yields one piece more than there are commas, empty ones included: "Call, If,,Do" gives "Call",
// "If", "" and "Do", and an empty string gives a single empty piece. Callers must therefore skip
// empty pieces before they search or fill a list.
std::vector<std::string> SplitAtCommas(const std::string& s)
{
    std::vector<std::string> pieces;
    size_t iStart = 0;
    for (;;) {
        const size_t iComma = s.find(',', iStart);
        pieces.push_back(Trimmed(s.substr(iStart, iComma == std::string::npos ? std::string::npos : iComma - iStart)));
        if (iComma == std::string::npos) return pieces;
        iStart = iComma + 1;
    }
}

// The stored text of a key; false when there is no entry.
bool ReadEntry(const char* pszSection, const char* pszKey, std::string& strValue)
{
    char szValue[4096];
    // "NotFound" is passed as the default so that a missing entry can be told from one stored as
    // empty text. The empty one returns true with an empty value; an entry holding the very word
    // "NotFound" counts as missing.
    GetDefault(pszSection, pszKey, "NotFound", szValue);
    if (std::string(szValue) == "NotFound") return false;
    strValue = szValue;
    return true;
}

// Every instruction keyword of the statement table but those of kind 2016, each once.
void FillInstructions(ListBox& list)
{
    // Without statement tables the list stays empty, and the dialogs then have no current
    // instruction to work on.
    if (!myTABLE) return;
    for (JnADTabOperation* p = myTABLE->pkGetFirstOperation(); p; p = p->pNext)
        if (p->eBlockType != 2016 && !p->strKeyword.IsEmpty() && list.FindStringExact(p->strKeyword) < 0)
            list.AddString(p->strKeyword);
}
} // namespace

// ---- the page ----

RyToolOptActionDiagramPage::RyToolOptActionDiagramPage(RyWinPropertySheet* pSheet, int iResId)
    : RyWinPropertyPage(pSheet, iResId, 0, 0, 0), m_fModelWasOpen(pk_APP && pk_APP->pkLocalMdl ? 1 : 0)
{
}

RyToolOptActionDiagramPage::~RyToolOptActionDiagramPage()
{
    // The flag was taken when the page was built, so a model opened or closed since does not
    // change the decision. Setting the global to null lets the next Pressed see that the tables
    // must be opened again.
    if (!m_fModelWasOpen && myTABLE) {
        delete myTABLE;
        myTABLE = nullptr;
    }
}

void RyToolOptActionDiagramPage::Init()
{
    const char* pszSection = Section();
    IntegerEdit(this, kIdPaletteLevel).SetRange(1, 99);
    CheckBox(this, kIdEditPointDialog).SetChecked(GetDefault(pszSection, "Edit point dialog", 1) ? 1 : 0);
    char szLevel[64];
    // The level is kept as text both ways, so Save stores what the edit field holds. Init and Save
    // must spell this key alike.
    SingleLineEdit(this, kIdPaletteLevel).SetText(GetDefault(pszSection, "Inital Palette Level", "1", szLevel));
    const int iView = GetDefault(pszSection, "Only Edit Points", 0);
    // A stored value outside 0 to 2 leaves all three buttons unset. Save then finds none checked
    // and writes 0, the full view.
    for (int i = 0; i < 3; ++i) RadioButton(this, kViewIds[i]).SetChecked(iView == i);
    const int iChecking = GetDefault(pszSection, "Reduced Checking", 0);
    RadioButton(this, kIdCheckFull).SetChecked(iChecking == 0);
    // Both 1 and 2 are shown as reduced checking, but Save knows only 0, 1 and 3. A stored 2
    // therefore becomes 1 the next time the page is saved.
    RadioButton(this, kIdCheckReduced).SetChecked(iChecking == 1 || iChecking == 2);
    RadioButton(this, kIdCheckMinimal).SetChecked(iChecking == 3);
    for (const Flag& f : kPageFlags)
        CheckBox(this, f.iId).SetChecked(GetDefault(pszSection, f.pszKey, f.iDefault) ? 1 : 0);
}

int RyToolOptActionDiagramPage::Save()
{
    const char* pszSection = Section();
    SetDefault(pszSection, "Edit point dialog", fChecked(this, kIdEditPointDialog));
    SetDefault(pszSection, "Inital Palette Level", SingleLineEdit(this, kIdPaletteLevel).GetText().c_str());
    int iView = 0;
    // Counting down lets the lowest checked index win, and iView keeps its 0 when no button is
    // set.
    for (int i = 2; i >= 0; --i)
        if (RadioButton(this, kViewIds[i]).isChecked()) iView = i;
    SetDefault(pszSection, "Only Edit Points", iView);
    const int iChecking = RadioButton(this, kIdCheckFull).isChecked()      ? 0
                          : RadioButton(this, kIdCheckReduced).isChecked() ? 1
                          : RadioButton(this, kIdCheckMinimal).isChecked() ? 3
                                                                           : 0;
    SetDefault(pszSection, "Reduced Checking", iChecking);
    for (const Flag& f : kPageFlags) SetDefault(pszSection, f.pszKey, fChecked(this, f.iId));
    return 1;
}

// Settings needs no statement tables, so it is handled and left before they are opened. The other
// two dialogs fill their instruction lists from myTABLE in their constructors, so the tables have
// to be there before either is created. Once opened they stay for later presses, until the page is
// destroyed.
void RyToolOptActionDiagramPage::Pressed(int iId)
{
    if (iId == kIdSettings) {
        RyADViewSettings dialog(this);
        dialog.Show();
        return;
    }
    if (iId != kIdDefineDefaults && iId != kIdDefineSynonyms) return;
    if (!myTABLE) OpenADTables();
    if (iId == kIdDefineDefaults) {
        RyADViewDefaults dialog(this);
        dialog.Show();
    } else {
        RyADViewSynonyms dialog(this);
        dialog.Show();
    }
}

// ---- view settings ----

RyADViewSettings::RyADViewSettings(RyToolOptActionDiagramPage* pPage) : JnWinDialog(pPage, kDlgADViewSettings)
{
    for (const Flag& f : kViewFlags)
        CheckBox(this, f.iId).SetChecked(GetDefault(Section(), f.pszKey, f.iDefault) ? 1 : 0);
}

void RyADViewSettings::OKed()
{
    // Writes every row whether it changed or not, so after the first OK each key has an entry and
    // the defaults in the table no longer matter for this user.
    for (const Flag& f : kViewFlags) SetDefault(Section(), f.pszKey, fChecked(this, f.iId));
    EndDlg(1);
}

// ---- default instructions ----

RyADViewDefaults::RyADViewDefaults(Window* pParent)
    : RyDialogWindow(pParent, kDlgADViewDefaults), m_keys(this, kIdKeyList), m_instructions(this, kIdInstructionList),
      m_apply(this, kIdApply)
{
    // There is nothing to store yet; ListBoxSel enables the button once an instruction is clicked.
    // The key list must be filled and its first row chosen before ShowDefaults, which reads the
    // current key.
    m_apply.Disable();
    if (myTABLE) {
        const RyADStateTable& table = myTABLE->rkGetStateTable();
        POSITION pos = 0;
        for (const RyADTokenType* p = table.GetFirstRyExprTokenType(pos); p; p = table.GetNextRyExprTokenType(pos))
            m_keys.AddString(p->pszGetDisplayName());
    }
    // Adds the object types after the expression tokens, leaving out four special types and any
    // name already listed. Two rows with the same text would share one profile entry, as the text
    // is the key.
    if (JnMetaData* pMeta = pk_APP ? pk_APP->pkMetaData : nullptr)
        for (JnObjType* p = pMeta->Types(); p; p = p->Next())
            if (p != pk_TYPE_HTML && p != pk_TYPE_WML && p != pk_TYPE_XML && p != pk_TYPE_ZEncrypted &&
                m_keys.FindStringExact(p->pszGetSimpleName()) < 0)
                m_keys.AddString(p->pszGetSimpleName());
    FillInstructions(m_instructions);
    if (m_keys.GetCount() > 0) m_keys.ChangeCurrentIndex(0);
    ShowDefaults();
}

// Marks the instructions stored for the current key. All marks are cleared first, so a key without
// an entry shows none instead of those of the key shown before.
void RyADViewDefaults::ShowDefaults()
{
    for (int i = 0; i < m_instructions.GetCount(); ++i) m_instructions.SetSel(i, 0);
    const int iKey = m_keys.GetCurrentIndex();
    if (iKey < 0) return;
    std::string strValue;
    if (!ReadEntry(RyResText(kTxtDefaultsSection), m_keys.GetString(iKey).c_str(), strValue)) return;
    for (const std::string& strPiece : SplitAtCommas(strValue)) {
        if (strPiece.empty()) continue;
        // A stored word with no row in the list marks nothing. As Apply rebuilds the entry from
        // the marked rows, such a word is gone after the next Apply for this key.
        const int i = m_instructions.FindString(strPiece.c_str());
        if (i >= 0) m_instructions.SetSel(i, 1);
    }
}

// Joins the marked rows in list order, not in the order they were clicked: with " Call" and "If"
// marked the entry becomes "Call,If". With nothing marked an empty text is stored, which ReadEntry
// still reports as an existing entry, so ShowDefaults then marks no row.
void RyADViewDefaults::Apply()
{
    const int iKey = m_keys.GetCurrentIndex();
    if (iKey < 0) return;
    std::string strValue;
    for (int i = 0; i < m_instructions.GetCount(); ++i) {
        if (!m_instructions.isSelected(i)) continue;
        std::string strText = m_instructions.GetString(i).str();
        // Only leading blanks are cut here, and a row of blanks is erased whole. Blanks left
        // before a comma do no harm, since SplitAtCommas trims each piece on reading.
        strText.erase(0, strText.find_first_not_of(' ') == std::string::npos ? strText.size()
                                                                             : strText.find_first_not_of(' '));
        if (!strValue.empty()) strValue += ",";
        strValue += strText;
    }
    SetDefault(RyResText(kTxtDefaultsSection), m_keys.GetString(iKey).c_str(), Trimmed(strValue).c_str());
    m_apply.Disable();
}

void RyADViewDefaults::ListBoxSel(ControlEvt& evt)
{
    // Choosing another key reloads the marks from the profile, so marks made for the previous key
    // and not yet applied are dropped.
    if (evt.GetControlID() == kIdKeyList) ShowDefaults();
    if (evt.GetControlID() == kIdInstructionList) m_apply.Enable();
}

void RyADViewDefaults::ButtonClick(ControlEvt& evt)
{
    switch (evt.GetControlID()) {
    case kIdApply: Apply(); break;
    case IDOK:
        // OK stores the marks of the current key only; other keys need Apply before the user moves
        // on. The write comes before ReloadDefaults so that the reload can find the new entry.
        // Cancel merely closes, and entries stored by an earlier Apply stay in the profile.
        Apply();
        if (myTABLE) myTABLE->rkGetStateTable().ReloadDefaults();
        EndDlg(IDOK);
        break;
    case IDCANCEL: EndDlg(IDCANCEL); break;
    default: break;
    }
}

// ---- synonyms ----

RyADViewSynonyms::RyADViewSynonyms(Window* pParent)
    : RyDialogWindow(pParent, kDlgADViewSynonyms), m_instructions(this, kIdInstructionList),
      m_synonyms(this, kIdSynonymCombo), m_add(this, kIdAdd), m_remove(this, kIdRemove), m_apply(this, kIdApply)
{
    // All three buttons start disabled, since nothing is typed, changed or chosen yet. From then
    // on EditChange governs Add, a choice in the combo box enables Remove, and Add or Remove
    // enables Apply.
    m_add.Disable();
    m_apply.Disable();
    m_remove.Disable();
    FillInstructions(m_instructions);
    if (m_instructions.GetCount() > 0) m_instructions.ChangeCurrentIndex(0);
    ShowSynonyms();
}

// Rebuilds the combo box from the profile for the current instruction. It is emptied before any
// early return, so an instruction without an entry does not show the synonyms of the last one.
void RyADViewSynonyms::ShowSynonyms()
{
    m_synonyms.Clear();
    m_synonyms.SetText("");
    const int iInstruction = m_instructions.GetCurrentIndex();
    if (iInstruction < 0) return;
    std::string strValue;
    if (!ReadEntry(RyResText(kTxtSynonymsSection), m_instructions.GetString(iInstruction).c_str(), strValue)) return;
    // Capitals are needed for the duplicate test in ValidNewSynonym, which compares capitalised
    // input with the rows. An entry "go,Run" is listed as GO and RUN, and typing "run" is then
    // refused.
    RyString strUpper(strValue.c_str());
    strUpper.MakeUpper();
    for (const std::string& strPiece : SplitAtCommas(strUpper.str()))
        if (!strPiece.empty()) m_synonyms.AddString(strPiece.c_str());
    m_synonyms.SetText("");
}

RyString RyADViewSynonyms::ValidNewSynonym() const
{
    RyString strText = m_synonyms.GetText();
    strText.MakeUpper();
    // Only trailing blanks are forgiven: "run " becomes RUN, while " run" and "run it" still
    // contain a blank and are refused.
    strText.TrimRight();
    // A comma would split the stored value into two synonyms, as a blank would.
    if (strText.IsEmpty() || strText.Find(' ') >= 0 || strText.Find(',') >= 0) return RyString();
    for (int i = 0; i < m_synonyms.GetCount(); ++i)
        if (m_synonyms.GetString(i) == strText) return RyString();
    return strText;
}

// Validates again instead of relying on the state of the button. The new word goes into the combo
// box only; the profile changes when Apply runs, on its own button or through OK.
void RyADViewSynonyms::Add()
{
    if (m_instructions.GetCurrentIndex() < 0) return;
    const RyString strSynonym = ValidNewSynonym();
    if (strSynonym.IsEmpty()) return;
    m_synonyms.AddString(strSynonym.c_str());
    m_add.Disable();
    m_apply.Enable();
}

// Takes the chosen row out of the combo box, with the profile untouched until Apply. Remove is
// disabled again because the row it referred to no longer exists.
void RyADViewSynonyms::Remove()
{
    const int iSynonym = m_synonyms.GetCurrentIndex();
    if (m_instructions.GetCurrentIndex() < 0 || iSynonym < 0) return;
    m_synonyms.DeleteString(iSynonym);
    m_synonyms.SetText("");
    m_remove.Disable();
    m_apply.Enable();
}

// Joins the rows from last to first, so GO and RUN in the box are stored as "RUN,GO". An empty box
// stores an empty text, which is how the last synonym of an instruction gets removed.
void RyADViewSynonyms::Apply()
{
    const int iInstruction = m_instructions.GetCurrentIndex();
    if (iInstruction < 0) return;
    std::string strValue;
    for (int i = m_synonyms.GetCount() - 1; i >= 0; --i) {
        if (!strValue.empty()) strValue += ",";
        strValue += m_synonyms.GetString(i).str();
    }
    SetDefault(RyResText(kTxtSynonymsSection), m_instructions.GetString(iInstruction).c_str(), strValue.c_str());
    m_add.Disable();
    m_apply.Disable();
    m_remove.Disable();
}

void RyADViewSynonyms::ListBoxSel(ControlEvt& evt)
{
    // Moving to another instruction reloads the box, so additions and removals not applied are
    // lost, and the buttons go back to their starting state.
    if (evt.GetControlID() == kIdInstructionList) {
        ShowSynonyms();
        m_add.Disable();
        m_apply.Disable();
        m_remove.Disable();
    } else if (evt.GetControlID() == kIdSynonymCombo) {
        m_remove.Enable();
    }
}

void RyADViewSynonyms::EditChange(ControlEvt& evt)
{
    if (evt.GetControlID() != kIdSynonymCombo) return;
    // Add is available only while the typed text would be accepted, so this runs the same test
    // that Add itself runs.
    if (ValidNewSynonym().IsEmpty())
        m_add.Disable();
    else
        m_add.Enable();
}

void RyADViewSynonyms::ButtonClick(ControlEvt& evt)
{
    switch (evt.GetControlID()) {
    case kIdAdd: Add(); break;
    case kIdRemove: Remove(); break;
    case kIdApply: Apply(); break;
    case IDOK:
        // Stores the current instruction's synonyms, changed or not, and only then asks for the
        // reload, which would otherwise miss them. Cancel leaves what earlier presses of Apply
        // have stored.
        Apply();
        if (myTABLE) myTABLE->rkGetStateTable().ReloadSynonyms();
        EndDlg(IDOK);
        break;
    case IDCANCEL: EndDlg(IDCANCEL); break;
    default: break;
    }
}
