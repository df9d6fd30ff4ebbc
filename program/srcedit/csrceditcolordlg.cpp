// The source editor's colours dialog.
#include "program/srcedit/csrceditcolordlg.h"

#include "program/srcedit/csourceviewmfc.h"
#include "program/srcedit/rysrcchildframe.h"
#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rydraw.h"
#include "platform/rygui/ryqt.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/srcedit.h"
#include "resources/ids/ui/srcedit.h"
#include "resources/ids/winbase.h"
#include "winbase/main/jnwinmdibase.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

#include <sstream>
#include <stdexcept>

namespace {
// The style list's items and the item of the Default text.
constexpr int kItemBackground = 0;
// Up to this item the two lists share one rule: the handlers test "<=" against it where both items
// edit entry 0, and "==" where they differ.
constexpr int kItemDefaultText = 1;
// A colour value of the palette as the screen shows it.
QColor Colour(uint32_t clr)
{
    return QColor(static_cast<int>(clr & 0xFF), static_cast<int>((clr >> 8) & 0xFF),
                  static_cast<int>((clr >> 16) & 0xFF));
}

// A null or empty text gives no parts. A break at the very end adds no empty part, but two breaks
// in a row give an empty one between them.
std::vector<std::string> Split(const char* pszText)
{
    std::vector<std::string> parts;
    std::istringstream in(pszText ? pszText : "");
    for (std::string strPart; std::getline(in, strPart);) parts.push_back(strPart);
    return parts;
}

// Null for a missing box and for a handle that is not a QComboBox, so callers test the answer
// before they use it.
QComboBox* Combo(ComboBox* pBox) { return pBox ? qobject_cast<QComboBox*>(pBox->Handle()) : nullptr; }

void SetItemText(ComboBox* pBox, int iIndex, const std::string& strText)
{
    if (QComboBox* p = Combo(pBox)) p->setItemText(iIndex, RyQString(strText.c_str()));
}

void EnablePair(Control* pList, Control* pLabel, int fEnable)
{
    for (Control* p : {pList, pLabel}) {
        if (!p) continue;
        if (fEnable)
            p->Enable();
        else
            p->Disable();
    }
}
} // namespace

// Item numbers are not entry numbers: item 2 edits entry 3 and item 10 edits entry 32. Item 0 maps
// to -1 and therefore throws, so callers must deal with the window background before they come
// here. The second check catches a working table shorter than the map expects.
CSourceTokenInfoMfc& CSourceColorControls::Entry(int iItem)
{
    if (iItem < 0 || iItem >= static_cast<int>(kSrcColorItemMap.size()) || kSrcColorItemMap[iItem] < 0)
        throw std::invalid_argument("colour item");
    const int iEntry = kSrcColorItemMap[static_cast<size_t>(iItem)];
    if (iEntry >= static_cast<int>(m_aWorking.size())) throw std::invalid_argument("colour entry");
    return m_aWorking[static_cast<size_t>(iEntry)];
}

// Palette positions are shifted by one because item 0 stands for no colour of its own: 0x00FF0000
// is at position 1 and answers 2. The grey 0x00808080 is in the palette twice, so choosing item 14
// shows as item 3 when the entry is next displayed. A colour outside the palette also answers 0.
int CSourceColorControls::iListIndex(uint32_t clr, int fSet)
{
    if (!fSet || (clr & 0x80000000u)) return 0;
    for (size_t i = 0; i < kSrcColorPalette.size(); ++i)
        if (kSrcColorPalette[i] == clr) return static_cast<int>(i) + 1;
    return 0;
}

CSourceColorDlg::CSourceColorDlg(Window* pParent, unsigned uResId) : JnWinDialog(pParent, uResId)
{
    m_pItems = std::make_unique<ListBox>(this, kCtlSrcColorItems);
    m_pForeground = std::make_unique<ComboBox>(this, kCtlSrcColorForeground);
    m_pBackground = std::make_unique<ComboBox>(this, kCtlSrcColorBackground);
    m_pStyle = std::make_unique<ComboBox>(this, kCtlSrcColorStyle);
}

// Defined here because the header only declares the control classes, and unique_ptr needs the
// complete types to delete them.
CSourceColorDlg::~CSourceColorDlg() = default;

void CSourceColorDlg::OnInitDialog()
{
    // Filling the lists can raise selection events; while this is set ListBoxSel drops them, so
    // nothing is written to entries not yet loaded.
    m_fFilling = 1;
    m_pForeLabel = std::make_unique<FixedText>(this, ResID(4002));
    m_pBackLabel = std::make_unique<FixedText>(this, ResID(4004));
    m_pStyleLabel = std::make_unique<FixedText>(this, ResID(4006));
    for (const std::string& strStyle : Split(RyResText(kTxtSrcFontStyles))) m_pStyle->AddString(strStyle.c_str());
    m_strSystemWindow = RyResText(kTxtSrcSystemWindowColor);
    m_strSystemText = RyResText(kTxtSrcSystemTextColor);
    m_strDefault = RyResText(kTxtSrcDefaultColor);
    for (ComboBox* pBox : {m_pForeground.get(), m_pBackground.get()}) {
        // This item must go in first: the change handlers take 0 as "no colour" and subtract one
        // from any other index to reach the palette.
        pBox->AddString(m_strDefault.c_str());
        for (size_t i = 0; i < kSrcColorPalette.size(); ++i) {
            // The asterisk is a marker, not a text to show: OwnerDraw compares with it and paints
            // the item's colour instead.
            const int iIndex = pBox->AddString("*");
            pBox->SetItemData(iIndex, kSrcColorPalette[i]);
            // The closed list shows the chosen colour too.
            if (QComboBox* p = Combo(pBox)) {
                QPixmap swatch(28, 10);
                swatch.fill(Colour(kSrcColorPalette[i]));
                p->setItemIcon(iIndex, QIcon(swatch));
                p->setIconSize(swatch.size());
            }
        }
    }
    RySourceTokenInfo& table = CSourceViewMfc::TokenTable();
    // The entries are copied by value, so the handlers change only this copy and closing without
    // OK or Apply leaves the shared table as it was.
    m_aWorking.clear();
    for (int i = 0; i < table.iGetCount(); ++i) m_aWorking.push_back(*table.GetAt(i));
    m_clrBackground = CSourceViewMfc::WindowBackground();
    for (const std::string& strItem : Split(kSrcColorItems)) m_pItems->AddString(strItem.c_str());
    m_pItems->ChangeCurrentIndex(0);
    m_fFilling = 0;
    // The selection made above was ignored because of the flag, so the first item's colours are
    // loaded by this direct call.
    OnItemChange(0);
}

// Loads the lists from the working copy for the chosen item. It runs under the filling flag, since
// setting the indexes would otherwise come back through ListBoxSel as choices of the user and
// overwrite the entry being shown.
void CSourceColorDlg::OnItemChange(int iItem)
{
    if (iItem < 0) return;
    m_fFilling = 1;
    m_iCurrentItem = iItem;
    // The style is shown for every item but never chosen here.
    EnablePair(m_pStyle.get(), m_pStyleLabel.get(), 0);
    // The window background has no table entry, so this case has to return before Entry is called.
    if (iItem == kItemBackground) {
        EnablePair(m_pForeground.get(), m_pForeLabel.get(), 0);
        EnablePair(m_pBackground.get(), m_pBackLabel.get(), 1);
        // Item 0 is renamed to suit the current item, as its meaning changes: a system colour for
        // the first two items, the default for the others.
        SetItemText(m_pBackground.get(), 0, m_strSystemWindow);
        m_pBackground->ChangeCurrentIndex(iListIndex(m_clrBackground, 1));
        m_fFilling = 0;
        return;
    }
    EnablePair(m_pForeground.get(), m_pForeLabel.get(), 1);
    EnablePair(m_pBackground.get(), m_pBackLabel.get(), 1);
    CSourceTokenInfoMfc& entry = Entry(iItem);
    uint32_t clrText = 0, clrBack = 0;
    const int fText = entry.GetTextColor(&clrText, 0);
    const int fBack = entry.GetBackColor(&clrBack, 0);
    int iStyle = 0;
    const int fStyle = entry.GetStyle(&iStyle, 0);
    if (iItem == kItemDefaultText) {
        SetItemText(m_pForeground.get(), 0, m_strSystemText);
        SetItemText(m_pBackground.get(), 0, m_strSystemWindow);
    } else {
        SetItemText(m_pForeground.get(), 0, m_strDefault);
        SetItemText(m_pBackground.get(), 0, m_strDefault);
    }
    // For the Comment item, entry 7 with a text colour of 0x00008000 selects index 6, the palette
    // position 5 plus one. An entry without a colour of its own selects 0.
    m_pForeground->ChangeCurrentIndex(iListIndex(clrText, fText));
    m_pBackground->ChangeCurrentIndex(iListIndex(clrBack, fBack));
    m_pStyle->ChangeCurrentIndex(fStyle ? iStyle : 0);
    m_fFilling = 0;
}

// Writes the choice to the working copy. Index 1 takes palette position 0. Index 0 gives Default
// text the system's window text colour as a set value, while for a token kind it clears the
// setting.
void CSourceColorDlg::OnForegroundChange(int iIndex)
{
    if (iIndex < 0) return;
    // The background item and Default text both set the first entry's text colour.
    CSourceTokenInfoMfc& entry = m_iCurrentItem <= kItemDefaultText ? m_aWorking.at(0) : Entry(m_iCurrentItem);
    if (iIndex > 0)
        entry.SetTextColor(kSrcColorPalette.at(static_cast<size_t>(iIndex - 1)), 0, 1);
    else if (m_iCurrentItem <= kItemDefaultText)
        entry.SetTextColor(kSrcSysColorWindowText, 0, 1);
    else
        entry.SetTextColor(0, 0, 0);
}

// Three targets: the separate window background value, entry 0 for Default text, or the token
// kind's own entry. Only the last can be left unset; the first two take the system window colour
// for index 0.
void CSourceColorDlg::OnBackgroundChange(int iIndex)
{
    if (iIndex < 0) return;
    const uint32_t clr = iIndex > 0 ? kSrcColorPalette.at(static_cast<size_t>(iIndex - 1)) : 0;
    if (m_iCurrentItem == kItemBackground) {
        m_clrBackground = iIndex > 0 ? clr : kSrcSysColorWindow;
    } else if (m_iCurrentItem == kItemDefaultText) {
        m_aWorking.at(0).SetBackColor(iIndex > 0 ? clr : kSrcSysColorWindow, 0, 1);
    } else {
        Entry(m_iCurrentItem).SetBackColor(clr, 0, iIndex > 0);
    }
}

void CSourceColorDlg::OnStyleChange(int iIndex)
{
    // The background item is turned away here because Entry would throw for it.
    if (iIndex < 0 || m_iCurrentItem == kItemBackground) return;
    Entry(m_iCurrentItem).SetStyle(iIndex, 0, iIndex > 0);
}

// The index is read from the list itself, the event only telling which list changed. Events of
// other controls go to the base class, except while filling, when none do.
void CSourceColorDlg::ListBoxSel(ControlEvt& evt)
{
    if (m_fFilling) return;
    switch (evt.GetControlID()) {
    case kCtlSrcColorItems: OnItemChange(m_pItems->GetCurrentIndex()); break;
    case kCtlSrcColorForeground: OnForegroundChange(m_pForeground->GetCurrentIndex()); break;
    case kCtlSrcColorBackground: OnBackgroundChange(m_pBackground->GetCurrentIndex()); break;
    case kCtlSrcColorStyle: OnStyleChange(m_pStyle->GetCurrentIndex()); break;
    default: JnWinDialog::ListBoxSel(evt); break;
    }
}

void CSourceColorDlg::OKed()
{
    // The colours are applied before the base class handles OK, while the dialog and its working
    // copy are still in use.
    ApplyColors();
    JnWinDialog::OKed();
}

void CSourceColorDlg::ButtonClick(ControlEvt& evt)
{
    // Apply is handled completely here and not passed on. The working copy stays, so later changes
    // build on it and a following OK copies it again.
    if (evt.GetControlID() == kCtlSrcColorApply) {
        ApplyColors();
        return;
    }
    JnWinDialog::ButtonClick(evt);
}

void CSourceColorDlg::MeasureItem(MEASUREITEMSTRUCT* pMeasure)
{
    if (!pMeasure) return;
    const QFontMetrics metrics(QApplication::font());
    pMeasure->itemHeight = static_cast<UINT>(metrics.height() + metrics.leading());
}

// Paints one item in layers: the background, then a colour field or a text, then the focus frame.
// Controls other than the three drop lists are left to the base class.
void CSourceColorDlg::OwnerDraw(DRAWITEMSTRUCT* pDraw)
{
    if (!pDraw || !pDraw->hDC) return;
    ComboBox* pBox = pDraw->CtlID == kCtlSrcColorForeground   ? m_pForeground.get()
                     : pDraw->CtlID == kCtlSrcColorBackground ? m_pBackground.get()
                     : pDraw->CtlID == kCtlSrcColorStyle      ? m_pStyle.get()
                                                              : nullptr;
    if (!pBox) return JnWinDialog::OwnerDraw(pDraw);
    QPainter& painter = pDraw->hDC->Painter();
    // QRect takes a width and a height where the item has edges: left 10 and right 110 become a
    // width of 100.
    const QRect rc(pDraw->rcItem.left, pDraw->rcItem.top, pDraw->rcItem.right - pDraw->rcItem.left,
                   pDraw->rcItem.bottom - pDraw->rcItem.top);
    const QPalette palette = QApplication::palette();
    const int fSelected = (pDraw->itemState & ODS_SELECTED) != 0;
    // Tested before the selection, so a disabled item is grey even when it is selected.
    if (pDraw->itemState & ODS_DISABLED)
        painter.fillRect(rc, Colour(0x00C0C0C0));
    else
        painter.fillRect(rc, fSelected ? palette.color(QPalette::Highlight) : palette.color(QPalette::Base));
    const int iItem = static_cast<int>(pDraw->itemID);
    const std::string strText = pBox->GetString(iItem).c_str();
    if (strText == "*") {
        // The field is inset by two pixels so that the highlight of a selected item stays visible
        // around it.
        painter.fillRect(rc.adjusted(2, 2, -2, -2), Colour(static_cast<uint32_t>(pDraw->itemData)));
    } else {
        QFont font = painter.font();
        if (pBox == m_pStyle.get()) {
            font.setBold(iItem == kSrcStyleBold);
            font.setItalic(iItem == kSrcStyleItalic);
        }
        painter.setFont(font);
        painter.setPen(fSelected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text));
        painter.drawText(rc.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, RyQString(strText.c_str()));
    }
    if (pDraw->itemState & ODS_FOCUS) {
        painter.setPen(QPen(palette.color(QPalette::Text), 1, Qt::DotLine));
        // With a one pixel pen drawRect covers one pixel more than the given width and height, so
        // the rectangle is made smaller to keep the frame inside the item.
        painter.drawRect(rc.adjusted(0, 0, -1, -1));
    }
}

CSrceditColorDlg::CSrceditColorDlg(CChildFrame* pOwner) : CSourceColorDlg(pOwner, kDlgSrcColors), m_pOwner(pOwner)
{
    // Called in the constructor body, when the base class has already created the lists that it
    // fills.
    OnInitDialog();
}

// The table and the background are written first, because the windows refreshed afterwards have to
// find the new values. The printer copy and the saving follow, so both come after the change.
void CSrceditColorDlg::ApplyColors()
{
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->ShowProgressf("%s", RyResText(kTxtWorking));
    RySourceTokenInfo& table = CSourceViewMfc::TokenTable();
    // Bounded by both sizes, so a table whose length has changed since the dialog was filled is
    // not read or written past either end.
    for (int i = 0; i < table.iGetCount() && i < static_cast<int>(m_aWorking.size()); ++i)
        *table.GetAt(i) = m_aWorking[static_cast<size_t>(i)];
    CSourceViewMfc::WindowBackground() = m_clrBackground;
    if (JnWinMDIBase* pFrame = JnAppMainFrame())
        for (JnWinMDIChild* pWindow : pFrame->rkGetChildWindows())
            if (auto* pSource = dynamic_cast<CChildFrame*>(pWindow)) pSource->RefreshView();
    // The owner is refreshed on its own account, so it is reached even without a main frame.
    if (m_pOwner) m_pOwner->RefreshView();
    table.CopyScreenToPrinter();
    table.SaveSettings();
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->ShowProgressf("%s", "");
}
