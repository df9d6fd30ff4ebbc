// The diagram bar and its zoom box.
#include "program/main/jnwindiagbar.h"

#include "program/diagram/jndiagframe.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryresource.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/diagramdlgs.h"
#include "resources/ids/msglog.h"
#include "resources/ids/ui/diagrambar.h"
#include "resources/ids/winbase.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/main/jnwinmdichild.h"

#include <QAction>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolBar>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
// Builds the zoom box into the diagram tool bar and turns a picked or typed percentage into the
// zoom of the active diagram window. Keys reach PreTranslateMessage through the event filter on
// the box's edit, which lets through what fits a percentage; Enter and a pick from the list both
// end in ApplyZoomText, which checks the window and the range. While the bar stands upright a Find
// action takes the place of the box, and the layout methods switch between the two. Init must run
// first, as it makes the box and both actions.
constexpr int kZoomTexts[] = {kTxtZoom200, kTxtZoom150, kTxtZoom100, kTxtZoom75, kTxtZoom50, kTxtZoom25, kTxtZoom10};
// An index into kZoomTexts; it must move if the list is reordered.
constexpr int kZoomAt100 = 2;
constexpr int kBoxWidth = 60;
constexpr int kMinZoom = 10;
constexpr int kMaxZoom = 200;
// The zoom box's place among the bar's buttons: the first of the two separators after Find.
constexpr int kBoxPlace = 6;
} // namespace

// The box keeps a reference to the bar, so the bar has to outlive it.
JnWinDiagZoomBox::JnWinDiagZoomBox(JnWinDiagBar& bar, QWidget* pParent) : QComboBox(pParent), m_bar(bar)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setFixedWidth(kBoxWidth);
    setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    // The edit exists only once the box is editable, so this must come after setEditable.
    lineEdit()->installEventFilter(this);
}

bool JnWinDiagZoomBox::eventFilter(QObject* pObject, QEvent* pEvent)
{
    if (pObject == lineEdit() && pEvent->type() == QEvent::KeyPress)
        return PreTranslateMessage(static_cast<QKeyEvent*>(pEvent));
    return QComboBox::eventFilter(pObject, pEvent);
}

// Returns true for a key dealt with or refused here, false for one the edit should handle itself.
// Without a selection the start and the end are both the cursor.
bool JnWinDiagZoomBox::PreTranslateMessage(QKeyEvent* pEvent)
{
    QLineEdit* pEdit = lineEdit();
    // The edit's positions are used below as byte offsets into this string, which holds for
    // one-byte characters such as digits and "%".
    const std::string strText = pEdit->text().toStdString();
    const int iStart = pEdit->hasSelectedText() ? pEdit->selectionStart() : pEdit->cursorPosition();
    const int iEnd = pEdit->hasSelectedText() ? iStart + static_cast<int>(pEdit->selectedText().size()) : iStart;
    const int iKey = pEvent->key();
    if (iKey == Qt::Key_Backspace || iKey == Qt::Key_Delete) {
        int iCut = iStart, iResume = iEnd;
        // With no selection the cut grows by one character. In "150%" with the cursor at 3,
        // Backspace cuts from 2 to 3 and leaves "15%" with the cursor at 2. The limits make
        // Backspace at the start and Delete at the end change nothing.
        if (iStart == iEnd) {
            if (iKey == Qt::Key_Backspace)
                iCut = std::max(0, iStart - 1);
            else
                iResume = std::min(static_cast<int>(strText.size()), iEnd + 1);
        }
        pEdit->setText(QString::fromStdString(strText.substr(0, static_cast<size_t>(iCut)) +
                                              strText.substr(static_cast<size_t>(iResume))));
        // Needed because setText moves the cursor to the end.
        pEdit->setCursorPosition(iCut);
        return true;
    }
    if (iKey == Qt::Key_Return || iKey == Qt::Key_Enter) {
        // A held Enter is swallowed but applies the zoom once, so an out-of-range value doesn't
        // bring up message after message.
        if (!pEvent->isAutoRepeat()) m_bar.ApplyZoomText(strText.c_str());
        return true;
    }
    const QString strTyped = pEvent->text();
    // Arrows, Tab and control combinations carry no printable character and go on to the edit.
    if (strTyped.size() != 1 || !strTyped[0].isPrint()) return false;
    const char ch = strTyped[0].toLatin1();
    bool fAccept = false;
    if (ch >= '0' || ch == '%') {
        const int n = static_cast<int>(strText.size());
        // Three digits at most, then "%": with the cursor at 3 a digit is refused, and beyond 3
        // nothing passes.
        if (iStart == 3) fAccept = ch == '%';
        // No digit after the "%": the text stays digits with at most a trailing "%".
        else if (iStart < 3)
            fAccept =
                (std::isdigit(static_cast<unsigned char>(ch)) && strText.find('%') >= static_cast<size_t>(iStart)) ||
                (ch == '%' && iStart >= n);
    }
    // The edit inserts the character itself and replaces any selection. With "100%" fully selected
    // a "7" is accepted, since the "%" at 3 isn't before the start 0.
    if (fAccept) return false;
    RyGetModalService()->Beep();
    return true;
}

JnWinDiagBar::JnWinDiagBar(Window* pParent, CvID id, ResID res) : JnWinToolBar(pParent, id, res) {}

int JnWinDiagBar::Init()
{
    QToolBar* pBar = Bar();
    if (!pBar) return 0;
    m_fVertical = 0;
    m_pZoomBox = new JnWinDiagZoomBox(*this, pBar);
    for (int iText : kZoomTexts) m_pZoomBox->addItem(QString::fromLatin1(RyResText(iText)));
    m_pZoomBox->setCurrentIndex(kZoomAt100);
    m_pZoomBox->lineEdit()->setMaxLength(JnWinDiagZoomBox::kMaxText);
    // The box, or the Find button when the bar stands upright, takes the separator's place.
    const QList<QAction*> buttons = pBar->actions();
    // If the expected separator isn't there, the box and the Find action go to the end of the bar
    // instead.
    QAction* pPlace = buttons.size() > kBoxPlace && buttons[kBoxPlace]->isSeparator() ? buttons[kBoxPlace] : nullptr;
    m_pBoxAction = pPlace ? pBar->insertWidget(pPlace, m_pZoomBox) : pBar->addWidget(m_pZoomBox);
    m_pFindAction = new QAction(QStringLiteral("Find"), pBar);
    // Find stands before the box's place, so the box just inserted hasn't shifted its index.
    const int iFind = CommandToIndex(kCmdDiagFind);
    if (iFind >= 0) m_pFindAction->setIcon(pBar->actions()[iFind]->icon());
    m_pFindAction->setEnabled(false);
    // The action has no command of its own; it presses the real Find button.
    QObject::connect(m_pFindAction, &QAction::triggered, m_pZoomBox, [this] { ClickButton(kCmdDiagFind); });
    if (pPlace) {
        pBar->insertAction(pPlace, m_pFindAction);
        // Hidden rather than removed, so the bar's actions keep their places.
        pPlace->setVisible(false);
    } else {
        pBar->addAction(m_pFindAction);
    }
    // Sent when the user picks an entry, not when code sets the index.
    QObject::connect(m_pZoomBox, &QComboBox::activated, m_pZoomBox, [this](int iIndex) {
        if (iIndex >= 0) ApplyZoomText(m_pZoomBox->itemText(iIndex).toStdString().c_str());
    });
    QObject::connect(pBar, &QToolBar::orientationChanged, m_pZoomBox, [this](Qt::Orientation e) {
        if (e == Qt::Vertical)
            SetVerticalLayout();
        else
            SetHorizontalLayout();
    });
    // Comes after both actions are made, as the layout methods skip an action that is still null.
    SetHorizontalLayout();
    m_pZoomBox->setEnabled(false);
    EnableDiagramCommands(0);
    return 1;
}

void JnWinDiagBar::SetHorizontalLayout()
{
    m_fVertical = 0;
    if (m_pFindAction) m_pFindAction->setVisible(false);
    if (m_pBoxAction) m_pBoxAction->setVisible(true);
}

void JnWinDiagBar::SetVerticalLayout()
{
    m_fVertical = 1;
    if (m_pBoxAction) m_pBoxAction->setVisible(false);
    if (m_pFindAction) m_pFindAction->setVisible(true);
}

void JnWinDiagBar::EnableDiagramCommands(int fActive)
{
    JnWinMDIBase* pFrame = JnAppMainFrame();
    // Null when not active, without a frame, or when the active child isn't a diagram; the buttons
    // are then switched off below.
    auto* pDiagram = fActive && pFrame ? dynamic_cast<JnWinDiagram*>(pFrame->pkGetActiveChild()) : nullptr;
    if (pDiagram) {
        pDiagram->UpdateBar();
        return;
    }
    for (int i = 0; i < GetButtonCount(); ++i)
        if (const int iId = GetButtonID(i)) EnableButton(iId, 0);
    // The upright Find is a separate action, so the loop over the buttons doesn't reach it.
    EnableUprightFind(0);
}

void JnWinDiagBar::EnableUprightFind(int fEnable)
{
    if (m_pFindAction) m_pFindAction->setEnabled(fEnable != 0);
}

void JnWinDiagBar::ApplyZoomText(const char* pszText)
{
    // The number ends at the first character that isn't a digit: "75%" gives 75. An empty text or
    // a lone "%" gives 0 and fails the range test below.
    const int iValue = pszText ? std::atoi(pszText) : 0;
    JnWinMDIBase* pFrame = JnAppMainFrame();
    JnWinMDIChild* pChild = pFrame ? pFrame->pkGetActiveChild() : nullptr;
    if (!pChild) return;
    const char* pszDiagram = RyResText(kTxtDiagramPrintout);
    // The caption has to start with the diagram text. This is tested before the range, so a bad
    // value brings no message while another kind of window is active.
    if (std::strncmp(pChild->GetCaption().str().c_str(), pszDiagram, std::strlen(pszDiagram)) != 0) return;
    // Both limits are allowed: 10 and 200 pass, 9 and 201 don't.
    if (iValue < kMinZoom || iValue > kMaxZoom) {
        RyGetModalService()->MessageBox(RyResText(kMsgZoomRange), RyResText(kTxtProductName), MB_OK | MB_ICONSTOP,
                                        pFrame);
        // Puts the user back in the box to correct the value.
        if (m_pZoomBox) m_pZoomBox->setFocus();
        return;
    }
    if (auto* pDiagram = dynamic_cast<JnWinDiagFrame*>(pChild)) pDiagram->SetZoom(iValue);
}
