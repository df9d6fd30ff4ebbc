// The topic type and topic style windows.
#include "program/help_top/top_edit/jnwintoptype.h"

#include "program/gen/helpgen/jngentopic.h"

#include "repository/grpmdl/jngrpmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnsort.h"
#include "repository/utils/rycallbacks.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/utils/winutils.h"

#include "platform/rygui/rymenu.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefaultcfg.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/helptopics.h"
#include "resources/ids/ui/helptopics.h"
#include "resources/ids/winbase.h"

#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {
// Runs two list windows, one for the topic types of a group model and one for the styles of a
// type, with the dialogs that edit them. A grid row carries a plain pointer to its object, so each
// change must keep object, row and sort order in step. A menu command builds a dialog, whose
// constructor runs it to its end. On OK the type dialog calls back into its window to check and
// store, while the style dialog writes to the style itself and then has the window move the row. A
// style's name and description are packed strings split at vertical tabs, read and built by the
// helpers below.
constexpr int kGridId = 1;
constexpr int kNameChars = 32;
constexpr int kDescriptionChars = 64;
constexpr char kBlankCode = '\b';

// The subfield (from 1) of a text split at vertical tabs; "" when missing.
std::string Field(const char* psz, int iField)
{
    // A null text counts as empty. With "Body\vbd", field 1 skips the loop and gives "Body"; field
    // 2 moves iStart to 5, just past the tab, and gives "bd"; field 3 finds no second tab and
    // gives "". The last field runs to the end of the text.
    std::string str = psz ? psz : "";
    size_t iStart = 0;
    for (int i = 1; i < iField; ++i) {
        size_t iTab = str.find('\v', iStart);
        if (iTab == std::string::npos) return "";
        iStart = iTab + 1;
    }
    size_t iEnd = str.find('\v', iStart);
    return str.substr(iStart, iEnd == std::string::npos ? std::string::npos : iEnd - iStart);
}

std::string Cut(const std::string& str, size_t n) { return str.size() > n ? str.substr(0, n) : str; }

std::string StyleOrderKey(JnTopicStyle* p)
{
    // The simple name still holds both of its parts, so styles with the same name are ordered by
    // their key before the description counts.
    return std::string(p->pszGetSimpleName()) + "\t" + p->pszGetDescription();
}

// Used both by the grid and by SortTopicStyles, so that the rows and the type's own list follow
// one order. The arguments are untyped because the grid hands its row items back as void pointers.
int CompareStyles(void* pRow, void* pNew)
{
    return RyStrCmpI(StyleOrderKey(static_cast<JnTopicStyle*>(pRow)).c_str(),
                     StyleOrderKey(static_cast<JnTopicStyle*>(pNew)).c_str());
}

int CompareTypes(void* pRow, void* pNew)
{
    return AlphaSortBasicObject(static_cast<JnBasicObject*>(pRow), static_cast<JnBasicObject*>(pNew));
}

// The description fields of a style: face, the six font numbers, description, preamble and
// postscript.
std::string StyleDescription(const LOGFONT& font, const std::string& strDescription, const std::string& strPreamble,
                             const std::string& strPostscript)
{
    // The order of the fields and their separators is the stored format, so it must not change on
    // its own. Face Arial, underlined, height -19 and weight 700 gives "Arial\v0,1,0,-19,0,700:"
    // followed by the three texts, each after a vertical tab. A result longer than the buffer is
    // cut at its end, which costs the postscript first.
    char sz[JnBasicObject::kLineLen * 4];
    std::snprintf(sz, sizeof sz, "%s\v%i,%i,%i,%i,%i,%i:\v%s\v%s\v%s", font.lfFaceName, font.lfItalic, font.lfUnderline,
                  font.lfStrikeOut, static_cast<int>(font.lfHeight), static_cast<int>(font.lfWidth),
                  static_cast<int>(font.lfWeight), strDescription.c_str(), strPreamble.c_str(), strPostscript.c_str());
    return sz;
}

std::string Cfg(const char* pszSection, const char* pszKey)
{
    // The zeroed buffer and the empty default make a missing key come out as "".
    char sz[JnBasicObject::kLineLen] = {};
    GetDefaultCfg(pszSection, pszKey, "", sz, sizeof sz);
    return sz;
}
} // namespace

// ---- shared ----

std::string TopicStyleKey(const JnTopicStyle* pStyle)
{
    // The name is split while still encoded and only the wanted part is decoded, so decoding
    // cannot shift the field borders.
    return pStyle ? DecodeBlanks(Field(pStyle->pszGetSimpleName(), 2).c_str()) : "";
}

std::string TopicStyleName(const JnTopicStyle* pStyle)
{
    return pStyle ? DecodeBlanks(Field(pStyle->pszGetSimpleName(), 1).c_str()) : "";
}

void SortTopicStyles(JnTopicType* pType)
{
    if (!pType) return;
    // The styles are gathered first because the list is emptied and refilled below. An entry that
    // is not a JnTopicStyle is not put back.
    std::vector<JnTopicStyle*> styles;
    for (JnBasicObject* p : pType->Styles())
        if (auto* pStyle = dynamic_cast<JnTopicStyle*>(p)) styles.push_back(pStyle);
    // Stable, so styles with equal keys keep their order from one sort to the next.
    std::stable_sort(styles.begin(), styles.end(),
                     [](JnTopicStyle* a, JnTopicStyle* b) { return CompareStyles(a, b) < 0; });
    // This relies on FlushElems dropping only the list's entries: the same style objects are added
    // again right after.
    pType->Styles().FlushElems();
    for (JnTopicStyle* p : styles) pType->Styles().AddToTail(p);
}

int fMakeDefaultTopicStyles(JnGrpMdl* pMdl, JnTopicType* pType)
{
    JnMetaData* pMeta = JnAppMetaData();
    if (!pMdl || !pType || !pMeta) return 0;
    for (int n = 1; n <= kDefaultTopicStyles; ++n) {
        // Numbers are drawn until one is found that no style in the metadata has. A failed draw
        // returns at once, which also skips the final sort.
        LONG id = -1;
        do {
            if (!pMdl->GetNextNum(id, NUM_STYLE)) return 0;
        } while (GetTopicStyle(id));
        char szSection[32];
        std::snprintf(szSection, sizeof szSection, "TopicStyle%d", n);
        LOGFONT font{};
        std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", Cfg(szSection, "Face").c_str());
        // In a LOGFONT a negative height means the height of the characters without the internal
        // leading, a positive one that of the whole cell. The configuration gives points, 14 when
        // the key is missing, so they are converted and negated.
        font.lfHeight = -iGetLogicalUnitsFromPoints(GetDefaultCfg(szSection, "Height", 14), nullptr);
        font.lfUnderline = static_cast<BYTE>(GetDefaultCfg(szSection, "Underline", 0));
        font.lfItalic = static_cast<BYTE>(GetDefaultCfg(szSection, "Italic", 0));
        font.lfWeight = GetDefaultCfg(szSection, "Weight", 0);
        const std::string strName = EncodeBlanks(Cfg(szSection, "style")) + "\v" + EncodeBlanks(Cfg(szSection, "Name"));
        const std::string strDescription = StyleDescription(font, EncodeBlanks(Cfg(szSection, "description")),
                                                            Cfg(szSection, "PREAMBLE"), Cfg(szSection, "POSTSCRIPT"));
        auto* pStyle = new JnTopicStyle(strName.c_str(), strDescription.c_str(), id);
        pStyle->SetIndent(GetDefaultCfg(szSection, "Indent", 0));
        pStyle->SetFLIndent(GetDefaultCfg(szSection, "FLIndent", 0));
        pStyle->SetBefore(GetDefaultCfg(szSection, "Before", 0));
        pStyle->SetAfter(GetDefaultCfg(szSection, "After", 0));
        pStyle->SetBullet(GetDefaultCfg(szSection, "Bullet", 0));
        pStyle->SetBulletIndent(GetDefaultCfg(szSection, "BullIndent", 0));
        // Each style is registered twice: in the metadata's table under its number, where
        // GetTopicStyle looks for it, and in the type's list, which the style window shows.
        pMeta->TopicStyles().Add(pStyle, id);
        pType->Styles().AddToTail(pStyle);
    }
    SortTopicStyles(pType);
    return 1;
}

// ---- JnWinTopicType ----

JnWinTopicType::JnWinTopicType(JnWinGrpMdlWin* pOwner, JnGrpMdl* pMdl)
    : JnWinGrpMdlChildWin(kMenuTopicTypes, kMenuTopicTypesPopup, pOwner, pMdl),
      m_pGrid(std::make_unique<JnWinHgrid>(this, "G_TOP", kGridId, 0, true)),
      m_pPopUpMenu(std::make_unique<Menu>(ResID(kMenuTopicTypesPopup)))
{
    SetTitle(RyResText(kTxtTopicTypesCaption));
    m_pGrid->FitToParent();
    Load();
    Show();
}

// Resetting the grid here destroys it before the popup menu; left to the members' own order, the
// menu, declared later, would go first.
JnWinTopicType::~JnWinTopicType() { m_pGrid.reset(); }

std::vector<JnTopicType*> JnWinTopicType::Types() { return TopicTypesOfGroupModel(iGetAliasID()); }

std::string JnWinTopicType::RowText(JnTopicType* pType)
{
    if (!pType) return "";
    char sz[JnBasicObject::kLineLen * 2];
    // The name is padded or cut to exactly 32 characters: a name of 5 gets 27 blanks, one of 40
    // loses its last 8. The description takes what is left of the buffer.
    std::snprintf(sz, sizeof sz, "%-32.32s\t%s", pType->pszGetSimpleName(),
                  DecodeBlanks(pType->pszGetDescription()).c_str());
    return sz;
}

void JnWinTopicType::Load()
{
    m_pGrid->ReSet();
    for (JnTopicType* p : Types()) m_pGrid->Add(p, RowText(p).c_str(), 1);
    m_pGrid->Update();
    m_pGrid->Show();
}

JnTopicType* JnWinTopicType::pkCurrentType() { return static_cast<JnTopicType*>(m_pGrid->GetCurrentItem()); }

// Compares without regard to case. pSelf is left out so that a type can keep its name, or change
// only its case, for example from "task" to "Task"; an added type passes null and is compared with
// every type of the model.
int JnWinTopicType::fCheckUnique(JnTopicType* pSelf, const char* pszName)
{
    for (JnTopicType* p : Types())
        if (p != pSelf && RyStrCmpI(p->pszGetSimpleName(), pszName) == 0) {
            pkRepoCallbacks()->ErrorLog(kMsgTopicTypeExists, pszName);
            return 0;
        }
    return 1;
}

int JnWinTopicType::fAddType(const char* pszName, const char* pszDescription)
{
    JnMetaData* pMeta = JnAppMetaData();
    JnGrpMdl* pMdl = pkGetGrpMdl();
    // The name is checked before a number is drawn, so a clash does not use one up.
    if (!pMeta || !pMdl || !fCheckUnique(nullptr, pszName)) return 0;
    LONG id = -1;
    do {
        // The model's counter file reports its own failure.
        if (!pMdl->GetNextNum(id, NUM_TOPIC)) return 0;
    } while (GetTopicType(id));
    auto* pType = new JnTopicType(pszName, pszDescription, id);
    // The type enters the metadata and the grid only once its styles are complete, so on failure
    // it has to be taken out of neither.
    if (!fMakeDefaultTopicStyles(pMdl, pType)) {
        delete pType;
        return 0;
    }
    pMeta->TopicTypes().Add(pType, id);
    m_pGrid->InsertSorted(pType, RowText(pType).c_str(), CompareTypes);
    SetChanged();
    return 1;
}

int JnWinTopicType::fChangeType(JnTopicType* pType, const char* pszName, const char* pszDescription)
{
    if (!pType || !fCheckUnique(pType, pszName)) return 0;
    pType->Set(pszName, pszDescription, -1);
    // A new name can change the type's place in the order, so the row is moved as well as
    // rewritten. This has to follow Set, since both the row text and the comparison read the type.
    m_pGrid->ChangeSorted(pType, RowText(pType).c_str(), CompareTypes);
    SetChanged();
    return 1;
}

void JnWinTopicType::StylesCommand()
{
    // Needs no right to change, as the styles may also just be looked at; the style window makes
    // that check before it edits. The new window is not kept here.
    if (JnTopicType* pType = pkCurrentType()) new JnWinTopicStyle(pkGetOwner(), pkGetGrpMdl(), pType);
}

void JnWinTopicType::AddCommand()
{
    if (fCanChange()) JnWinAddTopicTypeDialog{this, nullptr};
}

void JnWinTopicType::ChangeCommand()
{
    if (JnTopicType* pType = pkCurrentType(); pType && fCanChange()) JnWinAddTopicTypeDialog{this, pType};
}

void JnWinTopicType::DeleteCommand()
{
    JnTopicType* pType = pkCurrentType();
    if (!pType || !fCanChange()) return;
    const char* pszCaption = RyResText(kTxtRemoveTopicType);
    char szText[JnBasicObject::kLineLen * 2];
    std::snprintf(szText, sizeof szText, "%s '%s'?", pszCaption, pType->pszGetSimpleName());
    JnWinYesNoDialog ask(this, 1, pszCaption, szText, nullptr, 0);
    if (!ask.SaidYes()) return;
    // The row goes first, because it holds the pointer that the delete below makes invalid.
    m_pGrid->Remove(pType);
    // The type leaves the metadata's table as it goes.
    delete pType;
    SetChanged();
}

void JnWinTopicType::MenuInit(MenuInitEvt& evt)
{
    JnWinGrpMdlChildWin::MenuInit(evt);
    Menu* pMenu = evt.GetMenu();
    if (!pMenu) return;
    // Styles needs only a selected row, Add only the right to change, and Change and Delete need
    // both. The commands test the same conditions again, since a double click reaches
    // StylesCommand without the menu.
    const int fRow = pkCurrentType() != nullptr;
    const int fChange = fCanChange();
    pMenu->EnableItem(kCmdTopicTypeStyles, fRow);
    pMenu->EnableItem(kCmdTopicTypeAdd, fChange);
    pMenu->EnableItem(kCmdTopicTypeChange, fChange && fRow);
    pMenu->EnableItem(kCmdTopicTypeDelete, fChange && fRow);
}

void JnWinTopicType::MenuCommand(MenuCommandEvt& evt)
{
    switch (evt.GetItemID()) {
    case kCmdTopicTypeStyles: StylesCommand(); return;
    case kCmdTopicTypeAdd: AddCommand(); return;
    case kCmdTopicTypeChange: ChangeCommand(); return;
    case kCmdTopicTypeDelete: DeleteCommand(); return;
    default: JnWinGrpMdlChildWin::MenuCommand(evt);
    }
}

void JnWinTopicType::DoubleClick() { StylesCommand(); }

void JnWinTopicType::DoPopUp(Point point)
{
    Menu* pFirst = m_pPopUpMenu ? m_pPopUpMenu->GetSubMenu(0) : nullptr;
    if (!pFirst) return;
    QWidget* pGrid = m_pGrid->Handle();
    // The popup is placed in screen coordinates while the point is relative to the grid, so it is
    // mapped. Without a grid widget the point is used as it is.
    QPoint screen = pGrid ? pGrid->mapToGlobal(QPoint(point.x(), point.y())) : QPoint(point.x(), point.y());
    pFirst->TrackPopup(this, Point(screen.x(), screen.y()));
}

void JnWinTopicType::ReSize(ReSizeEvt&) { m_pGrid->FitToParent(); }

// ---- JnWinTopicStyle ----

JnWinTopicStyle::JnWinTopicStyle(JnWinGrpMdlWin* pOwner, JnGrpMdl* pMdl, JnTopicType* pType)
    : JnWinGrpMdlChildWin(kMenuTopicStyles, kMenuTopicStylesPopup, pOwner, pMdl), m_pType(pType),
      m_pGrid(std::make_unique<JnWinHgrid>(this, "G_STYLE", kGridId, 0, true)),
      m_pPopUpMenu(std::make_unique<Menu>(ResID(kMenuTopicStylesPopup)))
{
    char szCaption[JnBasicObject::kLineLen * 2];
    std::snprintf(szCaption, sizeof szCaption, "%s - %s", RyResText(kTxtStylesCaption),
                  pType ? pType->pszGetSimpleName() : "");
    SetTitle(szCaption);
    // The position is looked up under the general caption, not the one with the type's name, so
    // the style windows of all types share one entry. It is restored before FitToParent, so the
    // grid is fitted to the final size.
    if (SaveEachEditor())
        RestoreWindowPositionTrue(this, RyResText(kTxtSaveEachEditorKey), RyResText(kTxtStylesCaption));
    m_pGrid->FitToParent();
    Load();
    Show();
}

JnWinTopicStyle::~JnWinTopicStyle() { m_pGrid.reset(); }

std::string JnWinTopicStyle::RowText(JnTopicStyle* pStyle)
{
    if (!pStyle) return "";
    char sz[JnBasicObject::kLineLen * 3];
    std::snprintf(sz, sizeof sz, "%-32.32s\t%-32.32s\t%s", TopicStyleName(pStyle).c_str(),
                  TopicStyleKey(pStyle).c_str(), DecodeBlanks(pStyle->Description()).c_str());
    return sz;
}

void JnWinTopicStyle::Load()
{
    m_pGrid->ReSet();
    if (m_pType) {
        // Sorting before the rows are added gives the grid the order of CompareStyles, which the
        // later ChangeSorted call builds on.
        SortTopicStyles(m_pType);
        for (JnBasicObject* p : m_pType->Styles())
            if (auto* pStyle = dynamic_cast<JnTopicStyle*>(p)) m_pGrid->Add(pStyle, RowText(pStyle).c_str(), 1);
    }
    m_pGrid->Update();
    m_pGrid->Show();
}

JnTopicStyle* JnWinTopicStyle::pkCurrentStyle() { return static_cast<JnTopicStyle*>(m_pGrid->GetCurrentItem()); }

void JnWinTopicStyle::StyleChanged(JnTopicStyle* pStyle)
{
    // Must run after the style has its new name and description, as both sorts read them from the
    // style.
    m_pGrid->ChangeSorted(pStyle, RowText(pStyle).c_str(), CompareStyles);
    SortTopicStyles(m_pType);
}

void JnWinTopicStyle::ChangeCommand()
{
    JnTopicStyle* pStyle = pkCurrentStyle();
    if (!pStyle || !fCanChange()) return;
    JnWinEditTopicStyleDialog dlg(this, pStyle);
    // Both tests are needed: OK on an untouched dialog also ends with IDOK, and a dialog left by
    // another way than OK may still have its change flag set.
    if (dlg.fChanged() && dlg.Result() == IDOK) SetChanged();
}

void JnWinTopicStyle::MenuInit(MenuInitEvt& evt)
{
    JnWinGrpMdlChildWin::MenuInit(evt);
    if (Menu* pMenu = evt.GetMenu()) pMenu->EnableItem(kCmdTopicStyleChange, fCanChange() && pkCurrentStyle());
}

void JnWinTopicStyle::MenuCommand(MenuCommandEvt& evt)
{
    if (evt.GetItemID() == kCmdTopicStyleChange)
        ChangeCommand();
    else
        JnWinGrpMdlChildWin::MenuCommand(evt);
}

void JnWinTopicStyle::DoubleClick() { ChangeCommand(); }

void JnWinTopicStyle::DoPopUp(Point point)
{
    Menu* pFirst = m_pPopUpMenu ? m_pPopUpMenu->GetSubMenu(0) : nullptr;
    if (!pFirst) return;
    QWidget* pGrid = m_pGrid->Handle();
    QPoint screen = pGrid ? pGrid->mapToGlobal(QPoint(point.x(), point.y())) : QPoint(point.x(), point.y());
    pFirst->TrackPopup(this, Point(screen.x(), screen.y()));
}

void JnWinTopicStyle::ReSize(ReSizeEvt&) { m_pGrid->FitToParent(); }

// ---- JnWinAddTopicTypeDialog ----

JnWinAddTopicTypeDialog::JnWinAddTopicTypeDialog(JnWinTopicType* pWin, JnTopicType* pType)
    : JnWinDialog(pWin, kDlgAddTopicType), m_pWin(pWin), m_pType(pType), m_name(this, kCtlTopicTypeName),
      m_description(this, kCtlTopicTypeDescription)
{
    m_name.SetTextLimit(kNameChars);
    m_description.SetTextLimit(kDescriptionChars);
    if (pType) {
        SetCaption(RyResText(kTxtChangeTopicTypeCaption));
        m_name.SetText(pType->pszGetSimpleName());
        m_description.SetText(DecodeBlanks(pType->pszGetDescription()).c_str());
    }
    // Cleared after the fields are filled, so that filling them does not count as an edit. Show
    // runs the dialog, so everything must be set up before it.
    SetNeedUpdate(0);
    Show();
}

void JnWinAddTopicTypeDialog::OKed()
{
    // Only a change can end early here. An untouched Add dialog goes on to the name check below
    // and beeps.
    if (m_pType && !NeedUpdate()) {
        EndDlg(IDOK);
        return;
    }
    const std::string strName = Cut(m_name.GetText().str(), 254);
    std::string strDescription = Cut(m_description.GetText().str(), 254);
    // An empty description is replaced by a single blank code, so EncodeBlanks is never given an
    // empty text.
    if (strDescription.empty()) strDescription = std::string(1, kBlankCode);
    strDescription = EncodeBlanks(strDescription);
    if (strName.empty()) {
        RyGetModalService()->Beep();
        m_name.SetFocus();
        return;
    }
    const int fDone = m_pType ? m_pWin->fChangeType(m_pType, strName.c_str(), strDescription.c_str())
                              : m_pWin->fAddType(strName.c_str(), strDescription.c_str());
    // After a name clash or a failed number the dialog stays open with its texts, so another name
    // can be tried.
    if (!fDone) {
        m_name.SetFocus();
        return;
    }
    EndDlg(IDOK);
}

// ---- JnWinEditTopicStyleDialog ----

JnWinEditTopicStyleDialog::JnWinEditTopicStyleDialog(JnWinTopicStyle* pWin, JnTopicStyle* pStyle)
    : JnWinDialog(pWin, kDlgEditTopicStyle), m_pWin(pWin), m_pStyle(pStyle), m_name(this, kCtlTopicStyleName),
      m_key(this, kCtlTopicStyleKey), m_description(this, kCtlTopicStyleDescription),
      m_preamble(this, kCtlTopicStylePreamble), m_postscript(this, kCtlTopicStylePostscript),
      m_indent(this, kCtlTopicStyleIndent), m_firstLine(this, kCtlTopicStyleFirstLine),
      m_afterBullet(this, kCtlTopicStyleAfterBullet), m_before(this, kCtlTopicStyleBefore),
      m_after(this, kCtlTopicStyleAfter), m_bullet(this, kCtlTopicStyleBullet)
{
    // This 8 point font stands only when no style is given; otherwise the style's own font
    // replaces it below.
    std::snprintf(m_font.lfFaceName, sizeof m_font.lfFaceName, "%s", RyResText(kTxtTopicStyleFontFace));
    m_font.lfHeight = -iGetLogicalUnitsFromPoints(8, nullptr);
    m_name.SetTextLimit(kNameChars);
    m_description.SetTextLimit(kDescriptionChars);
    m_preamble.SetTextLimit(kDescriptionChars);
    m_postscript.SetTextLimit(kDescriptionChars);
    m_bullet.SetChecked(0);
    m_afterBullet.Disable();
    if (pStyle) {
        m_name.SetText(TopicStyleName(pStyle).c_str());
        m_key.SetText(TopicStyleKey(pStyle).c_str());
        m_description.SetText(DecodeBlanks(pStyle->Description()).c_str());
        m_preamble.SetText(DecodeBlanks(pStyle->szPreamble()).c_str());
        m_postscript.SetText(DecodeBlanks(pStyle->szPostamble()).c_str());
        m_indent.SetValue(pStyle->Indent());
        m_firstLine.SetValue(pStyle->iGetFLIndent());
        m_afterBullet.SetValue(pStyle->iGetBulletIndent());
        m_before.SetValue(pStyle->iBefore());
        m_after.SetValue(pStyle->iAfter());
        m_bullet.SetChecked(pStyle->fGetBullet());
        m_font = pStyle->GetFont();
        ShowBullet(pStyle->fGetBullet());
    }
    SetNeedUpdate(0);
    Show();
}

void JnWinEditTopicStyleDialog::ShowBullet(int fBullet)
{
    // A bullet and a preamble exclude each other: with a bullet the preamble is locked and the
    // indent after the bullet is open, without one the reverse. Locking does not clear a field,
    // and OKed stores both values either way.
    if (fBullet) {
        m_preamble.Disable();
        m_afterBullet.Enable();
    } else {
        m_preamble.Enable();
        m_afterBullet.Disable();
    }
}

void JnWinEditTopicStyleDialog::Pressed(int iControlId)
{
    // Set before the control is handled, so pressing the font or bullet button is enough to make
    // OKed store the style.
    SetNeedUpdate(1);
    if (iControlId == kCtlTopicStyleFont)
        RyGetModalService()->FontDialog(this, m_font);
    else if (iControlId == kCtlTopicStyleBullet)
        ShowBullet(m_bullet.isChecked());
    else
        JnWinDialog::Pressed(iControlId);
}

void JnWinEditTopicStyleDialog::OKed()
{
    if (!NeedUpdate()) {
        EndDlg(IDOK);
        return;
    }
    if (!m_pStyle) {
        RyGetModalService()->Beep();
        return;
    }
    const std::string strName = EncodeBlanks(Cut(m_name.GetText().str(), 255));
    const std::string strDescription = EncodeBlanks(Cut(m_description.GetText().str(), 255));
    // The key is taken from the style, not from the dialog, so renaming a style leaves its key
    // alone, apart from the cut to 24 characters.
    const std::string strKey = Cut(TopicStyleKey(m_pStyle), 24);
    const std::string strPreamble = EncodeBlanks(Cut(m_preamble.GetText().str(), 128));
    const std::string strPostscript = EncodeBlanks(Cut(m_postscript.GetText().str(), 128));
    const std::string strFields = StyleDescription(m_font, strDescription, strPreamble, strPostscript);
    // Joins the two parts that TopicStyleName and TopicStyleKey split again: name "Body" and key
    // "bd" become "Body\vbd".
    const std::string strFullName = strName + "\v" + EncodeBlanks(strKey);
    m_pStyle->SetIndent(m_indent.GetValue());
    m_pStyle->SetFLIndent(m_firstLine.GetValue());
    m_pStyle->SetBulletIndent(m_afterBullet.GetValue());
    m_pStyle->SetBefore(m_before.GetValue());
    m_pStyle->SetAfter(m_after.GetValue());
    m_pStyle->SetBullet(m_bullet.isChecked());
    // Only the face and the six numbers that StyleDescription writes are copied. The other LOGFONT
    // members, such as the character set, stay zero, so whatever m_font holds there does not reach
    // the style.
    LOGFONT font{};
    std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", m_font.lfFaceName);
    font.lfItalic = m_font.lfItalic;
    font.lfUnderline = m_font.lfUnderline;
    font.lfStrikeOut = m_font.lfStrikeOut;
    font.lfHeight = m_font.lfHeight;
    font.lfWidth = m_font.lfWidth;
    font.lfWeight = m_font.lfWeight;
    m_pStyle->SetFont(font);
    m_pStyle->Set(strFullName.c_str(), strFields.c_str(), -1);
    // Comes after Set so that the row and the list are sorted by the new name. The window's
    // ChangeCommand calls SetChanged once the dialog has ended.
    m_pWin->StyleChanged(m_pStyle);
    EndDlg(IDOK);
}
