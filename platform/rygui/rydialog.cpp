// Dialogs on QDialog, run modally through the modal service; property sheets on a tab
// widget, or one page at a time as a wizard.
#include "platform/rygui/rydialog.h"

#include "platform/rygui/rybridge.h"
#include "platform/rygui/rycontrol.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/rygui/ryqt.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryrestables.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Builds dialogs, template bars, property pages and sheets as windows around Qt widgets. Each
// constructor makes a bridge widget and ties it to its window with AttachWidgets; all but the
// sheet's then fill it from a template. A modal Show stays inside the modal service's RunModal,
// while EndDlg finishes the QDialog with a result. A sheet holds plain pointers to its pages and
// keeps its own active index, blocking the tab widget's signals whenever it changes tabs itself,
// so that the pages' hooks run from SetActivePage alone.
QWidget* ParentWidgetOf(Window* pParent)
{
    QWidget* w = pParent ? pParent->Handle() : nullptr;
    // window() climbs from a nested widget to its top-level one; with no parent, or a parent
    // without a widget, the dialog gets no Qt parent.
    return w ? w->window() : nullptr;
}
} // namespace

DialogWindow::DialogWindow(Window* pParent, ResID id, int fModal) : m_iTemplate(id.Id())
{
    MakeDialog(pParent, fModal);
    const RyResDialog* pTemplate = RyFindResDialog(id.Id());
    if (!pTemplate) Logf("Dialog template %d is not in the resource library", id.Id());
    // Called even without a template: it then installs only the empty layouts.
    BuildFromTemplate(Dialog(), pTemplate, pTemplate && (pTemplate->uFlags & RYF_PAGE));
    if (pTemplate) {
        Dialog()->setWindowTitle(RyQString(pTemplate->pszCaption));
        // Needs the layout that BuildFromTemplate has just installed. SetFixedSize holds the
        // dialog at its layout's size hint, so the user cannot resize it.
        if (!(pTemplate->uFlags & RYF_SIZABLE)) Dialog()->layout()->setSizeConstraint(QLayout::SetFixedSize);
    }
    Dialog()->adjustSize();
}

// Installs no layout: a widget takes only one, and the sheet's constructor adds its own.
DialogWindow::DialogWindow(Window* pParent, const char* pszCaption, int fModal)
{
    MakeDialog(pParent, fModal);
    Dialog()->setWindowTitle(RyQString(pszCaption));
}

void DialogWindow::MakeDialog(Window* pParent, int fModal)
{
    m_fModal = fModal ? 1 : 0;
    auto* pDialog = new RyDialogBridge(this, ParentWidgetOf(pParent));
    pDialog->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    pDialog->setModal(m_fModal);
    // The one bridge serves as both the outer widget and the canvas, so template controls become
    // direct children of the dialog.
    AttachWidgets(pDialog, pDialog, pParent);
}

DialogWindow::~DialogWindow() = default;

QDialog* DialogWindow::Dialog() const { return qobject_cast<QDialog*>(Handle()); }

void DialogWindow::ChangeParent(Window* pParent)
{
    QDialog* pDialog = Dialog();
    if (!pDialog) return;
    bool fVisible = pDialog->isVisible();
    // A new parent resets a widget's flags and hides it: both are given back.
    pDialog->setParent(ParentWidgetOf(pParent), pDialog->windowFlags());
    if (fVisible) pDialog->show();
    AttachWidgets(pDialog, CanvasHandle(), pParent);
}

void DialogWindow::Show()
{
    if (!Dialog()) return;
    if (!m_fModal) {
        Dialog()->show();
        return;
    }
    // A second Show during a modal run returns at once, so one dialog never runs inside itself.
    if (m_fRunning) return;
    m_fRunning = 1;
    int iResult = RyGetModalService()->RunModal(this);
    m_fRunning = 0;
    m_fEnded = 1;
    // What RunModal returns has the last word over the value EndDlg stored.
    m_iResult = iResult;
}

void DialogWindow::EndDlg(int iResult)
{
    // Stored before done(), whose finished signal can reach code that reads Result() or isEnded().
    m_iResult = iResult;
    m_fEnded = 1;
    if (QDialog* pDialog = Dialog()) pDialog->done(iResult);
}

// ---- property pages ----

RyPropertyPageWindow::RyPropertyPageWindow(RyPropertySheetWindow* pSheet, ResID id)
    : m_pSheet(pSheet), m_iTemplate(id.Id())
{
    // Made without a Qt parent: addTab takes the widget in when the page is added. The page is not
    // in the sheet's list until AddPage.
    auto* pPage = new RyBridge<QWidget>(this, RY_ROLE_TOP | RY_ROLE_CANVAS, nullptr);
    AttachWidgets(pPage, pPage, pSheet);
    const RyResDialog* pTemplate = RyFindResDialog(id.Id());
    if (!pTemplate) Logf("Page template %d is not in the resource library", id.Id());
    BuildFromTemplate(pPage, pTemplate, 1);
    // AddPage reads this title for the tab, so a page without a template gets an unnamed tab.
    if (pTemplate) m_strTitle = pTemplate->pszCaption;
}

DialogBar::DialogBar(Window* pParent, ResID id) : m_iTemplate(id.Id())
{
    QWidget* pParentCanvas = pParent ? pParent->CanvasHandle() : nullptr;
    if (!pParentCanvas && pParent) pParentCanvas = pParent->Handle();
    auto* pBar = new RyBridge<QWidget>(this, RY_ROLE_TOP | RY_ROLE_CANVAS, pParentCanvas);
    AttachWidgets(pBar, pBar, pParent);
    const RyResDialog* pTemplate = RyFindResDialog(id.Id());
    if (!pTemplate) Logf("Dialog bar template %d is not in the resource library", id.Id());
    BuildFromTemplate(pBar, pTemplate, 1);
    pBar->adjustSize();
    // Measured once, after adjustSize has applied the layout; later font changes do not alter it.
    m_iFixedHeight = pBar->height();
}

LRESULT DialogBar::Dispatch(Event& evt)
{
    // The same event object goes on to the parent, whose answer is returned. Without a parent the
    // bar handles the command itself.
    if (evt.Message() == WM_COMMAND && Parent()) return Parent()->Dispatch(evt);
    return Window::Dispatch(evt);
}

RyPropertyPageWindow::~RyPropertyPageWindow()
{
    // Harmless for a page that was never added, because RemovePage looks it up first.
    if (m_pSheet) m_pSheet->RemovePage(this);
}

int RyPropertyPageWindow::OnApply()
{
    SetModified(0);
    return 1;
}

void RyPropertyPageWindow::SetModified(int fModified)
{
    m_fModified = fModified ? 1 : 0;
    if (m_pSheet) m_pSheet->UpdateApply();
}

// ---- property sheets ----

RyPropertySheetWindow::RyPropertySheetWindow(Window* pParent, const char* pszCaption, int fModal, int fWizard)
    : DialogWindow(pParent, pszCaption, fModal), m_fWizard(fWizard)
{
    QDialog* pDialog = Dialog();
    auto* pLayout = new QVBoxLayout(pDialog);
    m_pTabs = new QTabWidget(pDialog);
    if (fWizard) m_pTabs->tabBar()->hide();
    pLayout->addWidget(m_pTabs);
    auto* pButtons = new QHBoxLayout;
    pButtons->addStretch(1);
    pLayout->addLayout(pButtons);
    struct ButtonDef {
        int iId;
        const char* pszText;
    };
    std::vector<ButtonDef> defs =
        fWizard ? std::vector<ButtonDef>{{ID_WIZBACK, "< &Back"},
                                         {ID_WIZNEXT, "&Next >"},
                                         {ID_WIZFINISH, "Finish"},
                                         {IDCANCEL, "Cancel"},
                                         {9, "&Help"}}
                : std::vector<ButtonDef>{{IDOK, "OK"}, {IDCANCEL, "Cancel"}, {ID_APPLY_NOW, "&Apply"}, {9, "&Help"}};
    for (const ButtonDef& def : defs) {
        auto* pButton = new QPushButton(RyQString(def.pszText), pDialog);
        pButton->setProperty("ryKind", static_cast<int>(RYC_BUTTON));
        if (def.iId == IDOK || def.iId == ID_WIZNEXT) pButton->setDefault(true);
        pButtons->addWidget(pButton);
        // Registration lets GetItemHandle find the button by id, which UpdateApply and
        // SetActivePage depend on.
        RegisterItem(def.iId, pButton);
    }
    // Qt has already switched tabs here, so the switch is undone and then asked for properly. With
    // page 0 active and tab 2 clicked, the tabs go back to 0 and SetActivePage(2) moves on only if
    // page 0 agrees.
    QObject::connect(m_pTabs, &QTabWidget::currentChanged, pDialog, [this](int i) {
        if (i == m_iActive) return;
        int iOld = m_iActive;
        m_iActive = -1;
        QSignalBlocker block(m_pTabs);
        m_pTabs->setCurrentIndex(iOld);
        m_iActive = iOld;
        SetActivePage(i);
    });
    UpdateApply();
}

RyPropertySheetWindow::~RyPropertySheetWindow()
{
    // The pages belong to their creators: take their widgets out of the tab widget.
    QSignalBlocker block(m_pTabs);
    for (RyPropertyPageWindow* pPage : m_pages) {
        // Cleared so that the page's own destructor does not call back into a sheet that is gone.
        pPage->m_pSheet = nullptr;
        if (pPage->Handle()) pPage->Handle()->setParent(nullptr);
    }
}

void RyPropertySheetWindow::RemovePage(RyPropertyPageWindow* pPage)
{
    auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
    if (it == m_pages.end()) return;
    // The list index is also the tab index, since AddPage appends to both.
    int i = static_cast<int>(it - m_pages.begin());
    m_pages.erase(it);
    pPage->m_pSheet = nullptr;
    {
        QSignalBlocker block(m_pTabs);
        m_pTabs->removeTab(i);
    }
    // With page 2 active, removing page 0 makes the index 1; removing page 2 makes it -1, and the
    // next Show activates page 0.
    if (m_iActive == i)
        m_iActive = -1;
    else if (m_iActive > i)
        --m_iActive;
    UpdateApply();
}

void RyPropertySheetWindow::AddPage(RyPropertyPageWindow* pPage)
{
    if (!pPage || !pPage->Handle()) return;
    m_pages.push_back(pPage);
    pPage->m_pSheet = this;
    // The first tab added becomes current and would signal, running OnInitDialog before the sheet
    // is shown.
    QSignalBlocker block(m_pTabs);
    m_pTabs->addTab(pPage->Handle(), RyQString(pPage->GetTitle().c_str()));
    if (m_iActive < 0) m_pTabs->setCurrentIndex(0);
    UpdateApply();
}

RyPropertyPageWindow* RyPropertySheetWindow::GetPage(int i) const
{
    return i >= 0 && i < GetPageCount() ? m_pages[static_cast<size_t>(i)] : nullptr;
}

int RyPropertySheetWindow::GetActiveIndex() const { return m_iActive; }

int RyPropertySheetWindow::SetActivePage(int i)
{
    RyPropertyPageWindow* pNew = GetPage(i);
    if (!pNew || i == m_iActive) return 0;
    if (RyPropertyPageWindow* pOld = GetActivePage())
        if (!pOld->OnKillActive()) return 0;
    // Set before the hooks below, so that GetActivePage() already gives the new page inside them.
    m_iActive = i;
    {
        QSignalBlocker block(m_pTabs);
        m_pTabs->setCurrentIndex(i);
    }
    // A page is initialised on its first activation; Apply and Cancel pass over pages still
    // unmarked.
    if (!pNew->m_fInitialised) {
        pNew->m_fInitialised = 1;
        pNew->OnInitDialog();
    }
    // A wizard's page may set the buttons its own way when it becomes active.
    if (m_fWizard) {
        if (QWidget* pBack = GetItemHandle(ID_WIZBACK)) pBack->setEnabled(i > 0);
        if (QWidget* pNext = GetItemHandle(ID_WIZNEXT)) pNext->setEnabled(i + 1 < GetPageCount());
    }
    pNew->OnSetActive();
    return 1;
}

void RyPropertySheetWindow::Show()
{
    if (m_iActive < 0 && GetPageCount() > 0) SetActivePage(0);
    DialogWindow::Show();
}

void RyPropertySheetWindow::UpdateApply()
{
    QWidget* pApply = GetItemHandle(ID_APPLY_NOW);
    // A wizard has no Apply button.
    if (!pApply) return;
    pApply->setEnabled(std::any_of(m_pages.begin(), m_pages.end(),
                                   [](const RyPropertyPageWindow* p) { return p->isModified() != 0; }));
}

int RyPropertySheetWindow::Apply()
{
    // One refusal stops everything before any page has applied, and the sheet stays open.
    if (RyPropertyPageWindow* pActive = GetActivePage())
        if (!pActive->OnKillActive()) return 0;
    for (RyPropertyPageWindow* pPage : m_pages)
        if (pPage->isInitialised()) pPage->OnApply();
    UpdateApply();
    return 1;
}

void RyPropertySheetWindow::ButtonClick(ControlEvt& evt)
{
    switch (evt.GetControlID()) {
    case IDOK:
        if (Apply()) EndDlg(IDOK);
        break;
    case ID_APPLY_NOW: Apply(); break;
    case IDCANCEL:
        for (RyPropertyPageWindow* pPage : m_pages)
            if (pPage->isInitialised()) pPage->OnCancel();
        EndDlg(IDCANCEL);
        break;
    // Needs no range check: from page 0 this asks for -1, for which GetPage gives null and
    // SetActivePage returns 0.
    case ID_WIZBACK: SetActivePage(m_iActive - 1); break;
    case ID_WIZNEXT: SetActivePage(m_iActive + 1); break;
    case ID_WIZFINISH:
        // A finished wizard ends with ID_WIZFINISH, not IDOK, so callers must test for that value.
        if (Apply()) EndDlg(ID_WIZFINISH);
        break;
    default: break;
    }
}
