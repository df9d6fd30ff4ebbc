/*
 * Lays a single-line edit over an element and writes the typed text back to it. The constructor
 * picks one of four layouts, which fill the place, font and colours before the widget is made from
 * them. Commit stores the text and hides the edit; the destructor deletes it. The element, canvas
 * and parent are plain pointers used again after construction, so they must outlive the calls that
 * read them.
 */
#include "panel/win/jninplaceedit.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelem.h"
#include "panel/data/jnundo.h"
#include "panel/prop/jnsvalues.h"
#include "panel/win/jnwinpanel.h"
#include "panel/win/jnwinpnlelem.h"
#include "panel/win/jnwinutils.h"

#include "platform/ryactivex/rysyscolor.h"
#include "platform/rygui/rydesignctl.h"
#include "platform/rygui/rydraw.h"
#include "platform/rygui/rywindow.h"
#include "platform/rygui/ryqt.h"
#include "platform/ryutil/rydefault.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ids/pnlwutils.h"
#include "tables/rypnpids.h"
#include "winbase/main/rywinbasecallbacks.h"

#include <QLineEdit>

#include <memory>

namespace {
// The frame metrics of a window's caption as the device editor draws it.
constexpr int kCxSize = 18;    // a caption button
constexpr int kCyCaption = 19; // the caption bar
constexpr int kCxFrame = 4;    // a sizing frame
constexpr int kCyFrame = 4;
constexpr int kCxDlgFrame = 3; // a dialog frame
constexpr int kCyDlgFrame = 3;
constexpr int kActiveCaption = 2;
constexpr int kCaptionText = 9;

constexpr DWORD kChild = 0x40000000;
constexpr DWORD kAutoHScroll = 0x80;

// The pair of a property as stored, or in pixels.
bool fReadPair(JnPnlElem* pElem, int iPropId, int fPixels, int& a, int& b)
{
    std::unique_ptr<JnStoreValue> pValue = pElem->ReadValue(iPropId);
    auto* pPair = dynamic_cast<JnSvPoint*>(pValue.get());
    // A missing value or one of another type leaves a and b as they were; LayOutButton relies on
    // this to keep the size of the window element.
    if (!pPair) return false;
    if (fPixels)
        if (JnPanel* pPanel = pElem->pkGetPanel()) pPanel->ConvertUnits(pElem, 1, pPair);
    a = static_cast<int>(pPair->GetPair().a);
    b = static_cast<int>(pPair->GetPair().b);
    return true;
}

// A colour property; the default when the element has no value.
bool fReadColour(JnPnlElem* pElem, int iPropId, COLORREF& colour)
{
    std::unique_ptr<JnStoreValue> pValue = pElem->ReadValue(iPropId);
    // The colour is left untouched here; the default comes from the caller.
    if (!pValue) return false;
    colour = RySysColorSupport::TranslateSysColor(static_cast<COLORREF>(pValue->lGetValue()));
    return true;
}

LONG lReadNumber(JnPnlElem* pElem, int iPropId)
{
    std::unique_ptr<JnStoreValue> pValue = pElem->ReadValue(iPropId);
    return pValue ? pValue->lGetValue() : 0;
}

JnWinPnlElem* pkFindWinElem(JnWinPanel* pCanvas, JnPnlElem* pElem)
{
    if (!pCanvas) return nullptr;
    for (JnWinPnlElem* pTop : pCanvas->rkGetWinElements())
        if (JnWinPnlElem* p = pTop->pkFindById(pElem)) return p;
    return nullptr;
}
} // namespace

JnInPlaceEdit::JnInPlaceEdit(JnPnlElem* pElem, HWND hCanvas, JnWinPanel* pCanvas)
    : m_hParent(hCanvas), m_pElem(pElem), m_pCanvas(pCanvas)
{
    // m_hEdit stays null, which Commit and the destructor test before they do anything.
    if (!m_pElem || !m_hParent) return;
    JnPanel* pPanel = m_pElem->pkGetPanel();
    // The element's type is tested before the panel's mode, so a button or a window gets its own
    // layout on a terminal panel too.
    if (m_pElem->eGetType() == 5)
        LayOutButton();
    else if (m_pElem->eGetType() == 2)
        LayOutWindow();
    else if (pPanel && pPanel->iGetMode() == 4)
        LayOutTerminalElement();
    else
        LayOutWindowsElement();
    // Kept as read, for Commit to compare the typed text with.
    m_strOriginal = m_pElem->ReadText(kPropText);
    // A caption lies in the frame around the canvas, and a child of the canvas would be clipped at
    // its edge.
    QWidget* pParent = m_pElem->eGetType() == 2 && m_hParent->parentWidget() ? m_hParent->parentWidget() : m_hParent;
    m_hEdit = RyCreateDesignerWidget(pParent, GetWidgetsClassName(WID_EDIT_SS), m_strOriginal.c_str(),
                                     kChild | WS_VISIBLE | kAutoHScroll, m_x, m_y, m_cx, m_cy);
    if (!m_hEdit) return;
    // Unlike the canvas's controls, the edit takes the user's keys and clicks.
    m_hEdit->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    // The attribute is held by each widget, so the children have to be cleared one by one.
    for (QWidget* pChild : m_hEdit->findChildren<QWidget*>())
        pChild->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    if (auto* pLine = qobject_cast<QLineEdit*>(m_hEdit.data())) pLine->setText(RyQString(m_strOriginal));
    // Read before the new font is set, since the destructor puts this one back.
    m_oldFont = m_hEdit->font();
    if (m_fHasFont) m_hEdit->setFont(m_font);
    RySendDesignerMessage(m_hEdit, 1158, m_crBack, 0);
    RySendDesignerMessage(m_hEdit, 1131, m_crText, 0);
    m_hEdit->show();
    m_hEdit->raise();
    m_hEdit->setFocus();
}

JnInPlaceEdit::~JnInPlaceEdit()
{
    // The pointer is null as well when the Qt parent has already deleted the edit, so it is not
    // deleted twice.
    if (!m_hEdit) return;
    m_hEdit->setFont(m_oldFont);
    delete m_hEdit.data();
}

void JnInPlaceEdit::LayOutButton()
{
    // The window element gives the place, and a size that stands only if the size property cannot
    // be read.
    if (JnWinPnlElem* pWin = pkFindWinElem(m_pCanvas, m_pElem)) {
        const Rectangle r = pWin->GetRect();
        m_x = r.Left();
        m_y = r.Top();
        m_cx = r.Width();
        m_cy = r.Height();
    }
    fReadPair(m_pElem, kPropSize, 1, m_cx, m_cy);
    // A button of 80 by 24 at 10, 10 gets an edit of 74 by 18 at 13, 13, which leaves its border
    // in view.
    m_x += 3;
    m_y += 3;
    m_cx -= 6;
    m_cy -= 6;
    if (!fReadColour(m_pElem, kPropBackgroundColour, m_crBack)) m_crBack = RGB(192, 192, 192);
    if (!fReadColour(m_pElem, kPropTextColour, m_crText)) m_crText = RGB(0, 0, 0);
    LOGFONTA lf;
    if (fGetElementLogFont(m_pElem, &lf)) {
        m_font = Font(lf).ToQt();
        m_fHasFont = 1;
    }
}

void JnInPlaceEdit::LayOutWindow()
{
    fReadPair(m_pElem, kPropPosition, 1, m_x, m_y);
    QWidget* pOuter = m_hParent->parentWidget();
    int cx = pOuter ? pOuter->width() : m_hParent->width();
    // A caption button takes 18 pixels from the width, an absent one still 1.
    cx -= m_pElem->fIs(kPropMaximizeButton, 1) ? kCxSize : 1;
    cx -= m_pElem->fIs(kPropMinimizeButton, 1) ? kCxSize : 1;
    if (m_pElem->fIs(kPropSystemMenu, 1)) {
        // The system menu stands at the left, so it both narrows the edit and moves its start.
        cx -= kCxSize;
        m_x += kCxSize;
    }
    // The dialog frame wins when both frame properties are set. With a thick frame, both buttons
    // and the system menu, an outer width of 300 gives 300 - 54 - 9 = 237, and x moves right by 18
    // + 6 = 24.
    if (m_pElem->fIs(kPropDialogFrame, 1)) {
        m_y += kCyDlgFrame + 1;
        m_x += 3 + kCxDlgFrame;
        cx -= 3 + 2 * kCxDlgFrame;
    } else if (m_pElem->fIs(kPropThickFrame, 1)) {
        m_x += 2 + kCxFrame;
        m_y += kCyFrame;
        cx -= 1 + 2 * kCxFrame;
    } else {
        m_x += 2;
        m_y += 1;
        cx -= 1;
    }
    m_cx = cx;
    m_cy = kCyCaption - 2;
    m_crBack = GetSysColor(kActiveCaption);
    m_crText = GetSysColor(kCaptionText);
}

void JnInPlaceEdit::LayOutWindowsElement()
{
    // The window element is asked for the place only when the position property cannot be read.
    if (!fReadPair(m_pElem, kPropAbsolutePosition, 1, m_x, m_y))
        if (JnWinPnlElem* pWin = pkFindWinElem(m_pCanvas, m_pElem)) {
            m_x = pWin->GetRect().Left();
            m_y = pWin->GetRect().Top();
        }
    fReadPair(m_pElem, kPropSize, 1, m_cx, m_cy);
    JnPanel* pPanel = m_pElem->pkGetPanel();
    // A transparent element never has its own background read: the test stops at the first half
    // and the panel's colour is used.
    if (m_pElem->fIs(kPropTransparent, 1) || !fReadColour(m_pElem, kPropBackgroundColour, m_crBack)) {
        std::unique_ptr<JnStoreValue> pPanelColour = pPanel ? pPanel->ReadValue(kPropPanelBackground) : nullptr;
        m_crBack = pPanelColour ? RySysColorSupport::TranslateSysColor(static_cast<COLORREF>(pPanelColour->lGetValue()))
                                : RGB(255, 255, 255);
    }
    if (!fReadColour(m_pElem, kPropTextColour, m_crText)) m_crText = RGB(0, 0, 0);
    LOGFONTA lf;
    if (fGetElementLogFont(m_pElem, &lf)) {
        m_font = Font(lf).ToQt();
        m_fHasFont = 1;
    }
}

void JnInPlaceEdit::LayOutTerminalElement()
{
    const JnDevPair cell = m_pCanvas ? m_pCanvas->dimGetCellSize() : JnDevPair{8, 16};
    int col = 0, row = 0, cols = 0, rows = 0;
    // The pairs are read unconverted, as cells: column 10 and row 3 with cells of 8 by 16 give x
    // 80 and y 48.
    fReadPair(m_pElem, kPropAbsolutePosition, 0, col, row);
    fReadPair(m_pElem, kPropSize, 0, cols, rows);
    m_x = col * cell.x;
    m_y = row * cell.y;
    m_cx = cols * cell.x;
    m_cy = rows * cell.y;
    // The display attributes: reverse image, high intensity, underline, column separators
    // and blink follow the word carried over.
    LONG alAttr[6] = {};
    // Without a value of this type the six words stay 0, so no attribute applies.
    std::unique_ptr<JnStoreValue> pAttr = m_pElem->ReadValue(kPropDisplayAttributes);
    if (auto* pWords = dynamic_cast<JnSvNptCtrls*>(pAttr.get()))
        for (int i = 0; i < 6; ++i) alAttr[i] = pWords->lGetWord(i);
    const bool fReverse = alAttr[1] != 0, fHigh = alAttr[2] != 0, fUnderline = alAttr[3] != 0;
    const bool fColumns = alAttr[4] != 0, fBlink = alAttr[5] != 0;
    // The canvas's device editor decides when there is one; the stored default counts only without
    // it.
    const bool fMono = m_pCanvas && m_pCanvas->pkGetDevEdit()
                           ? m_pCanvas->pkGetDevEdit()->fGetDisplayFlag(JnWinDevEdit::DF_MONOCHROME)
                           : GetDefault("Panel", "NPT Panel Mono", 0) != 0;
    static const COLORREF kColours[] = {RGB(0, 0, 255),   RGB(0, 255, 0),     RGB(255, 0, 255), RGB(255, 0, 0),
                                        RGB(0, 255, 255), RGB(255, 255, 255), RGB(255, 255, 0)};
    // Without a value the colour is 1, green. The table holds 0 to 6, and any number outside it
    // also gives green.
    const LONG lColour = m_pElem->ReadValue(kPropTerminalColour) ? lReadNumber(m_pElem, kPropTerminalColour) : 1;
    COLORREF colour = lColour >= 0 && lColour <= 6 ? kColours[lColour] : RGB(0, 255, 0);
    if (lColour == 1 && fHigh) colour = RGB(255, 255, 255);
    char szFace[LF_FACESIZE];
    GetDefault("Panel", "NPT Font", "Courier New", szFace);
    m_font = Font(szFace, -cell.y).ToQt();
    m_font.setUnderline(fUnderline);
    // Monochrome shows the colour number by weight and slant instead, with green for all: colour 3
    // is italic, and bold as well when it blinks.
    if (fMono) {
        const bool fBold = (lColour == 5) || (lColour == 6 && fColumns) || (lColour == 3 && fBlink) || lColour == 0;
        const bool fItalic = lColour == 3 || lColour == 2 || lColour == 0;
        m_font.setBold(fBold);
        m_font.setItalic(fItalic);
        colour = RGB(0, 255, 0);
    }
    m_fHasFont = 1;
    // Comes after the monochrome step, so that reverse image swaps the final colour with black.
    m_crText = fReverse ? RGB(0, 0, 0) : colour;
    m_crBack = fReverse ? colour : RGB(0, 0, 0);
}

void JnInPlaceEdit::Commit()
{
    if (!m_hEdit || !m_pElem) return;
    auto* pLine = qobject_cast<QLineEdit*>(m_hEdit.data());
    // 252 is just over both limits, so a text that is too long is still seen as such below, and
    // reported.
    std::string strText = pLine ? RyFromQString(pLine->text().left(252)) : std::string();
    JnPanel* pPanel = m_pElem->pkGetPanel();
    const int iLimit = pPanel && pPanel->iGetMode() == 4 ? 200 : 250;
    if (static_cast<int>(strText.size()) > iLimit) {
        if (pkRepoCallbacks()) pkRepoCallbacks()->RaiseError(kMsgPnlInPlaceTruncated, 1, iLimit, iLimit);
        strText.resize(static_cast<size_t>(iLimit));
    }
    // Compared after the cut. The flag is only ever raised: a later commit of the original text
    // does not clear it.
    if (strText != m_strOriginal) m_fChanged = 1;
    // One edit of the user's: a step of its own unless the caller holds one.
    const int fOpened = pPanel && !pPanel->fIsRecording() ? pPanel->fBeginUndoStep() : 0;
    // Set even when the text is unchanged.
    m_pElem->fUISetPropertyValue(kPropText, strText.c_str(), 1);
    if (fOpened) {
        // A step that recorded nothing is discarded, so that the user has no undo that changes
        // nothing.
        JnUndoStep* pStep = pPanel->pkGetCurrentUndoStep();
        if (pStep && pStep->rkGetOperations().empty())
            pPanel->DiscardUndoStep();
        else
            pPanel->EndUndoStep();
    }
    // Only hidden: the widget lives until the destructor, so hGetEdit still returns it.
    m_hEdit->hide();
}
