// Property sheets, wizards and their pages.
#include "winbase/dialogs/rywinpropsheet.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryresmodule.h"
#include "platform/ryutil/ryresource.h"
#include "winbase/dialogs/jnownerdraw.h"
#include "winbase/dialogs/jnwindialog.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/main/jnwinpalmng.h"
#include "winbase/utils/stock.h"
#include "winbase/utils/winappstate.h"
#include "winbase/utils/winutils.h"

#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>

#include <algorithm>

namespace {
// A sheet whose parent has no font is taken to be in 8 points.
constexpr int kDefaultParentPoints = 8;

const char* CaptionOf(ResID id) { return id.isEmpty() ? "" : RyResText(id.Id()); }
} // namespace

// ---- the sheet ----

RyWinPropertySheet::RyWinPropertySheet(Window* pParent, unsigned, Window*, int fModal, ResID caption, ResID)
    : RyWinPropertySheet(pParent, fModal, 0, caption)
{
}

RyWinPropertySheet::RyWinPropertySheet(Window* pParent, int fModal, int fWizard, ResID caption)
    : RyPropertySheetWindow(pParent, CaptionOf(caption), fModal, fWizard), m_pParent(pParent)
{
    if (fWizard) m_dwFlags |= PSH_WIZARD;
    // The destructor makes the same isModal test, so each disabling of the palettes is paired with
    // one enabling.
    if (isModal()) JNDisablePalettes();
}

RyWinPropertySheet::~RyWinPropertySheet()
{
    std::vector<RyWinPropertyPage*> pages;
    // The list is emptied first, so that it holds no pointer to a deleted page while the page
    // destructors run. The base sheet still exists at this point.
    pages.swap(m_pages);
    for (RyWinPropertyPage* pPage : pages) delete pPage;
    if (isModal()) JNEnablePalettes();
}

void RyWinPropertySheet::AddPage(RyWinPropertyPage* pPage)
{
    // A null page is ignored. Any other must come from new and be added once, since the destructor
    // deletes each entry.
    if (!pPage) return;
    m_pages.push_back(pPage);
    RyPropertySheetWindow::AddPage(pPage);
}

RyWinPropertyPage* RyWinPropertySheet::GetCurrentDialog() const
{
    // Null when no page is active or when the active one is of another class, so callers test the
    // result.
    return dynamic_cast<RyWinPropertyPage*>(GetActivePage());
}

// The two wizard flags exclude each other: 0x20 becomes 0x1000000, and other bits stay.
void RyWinPropertySheet::SetWizard97Mode() { m_dwFlags = (m_dwFlags & ~PSH_WIZARD) | PSH_WIZARD97; }

void RyWinPropertySheet::Help()
{
    if (RyWinPropertyPage* pPage = GetCurrentDialog()) pPage->Help();
}

void RyWinPropertySheet::ButtonClick(ControlEvt& evt)
{
    switch (evt.GetControlID()) {
    case IDOK:
    case IDCANCEL:
    case ID_APPLY_NOW: RyPropertySheetWindow::ButtonClick(evt); break;
    case IDHELP: Help(); break;
    // Other buttons reach only the Pressed hook; the base class does not see them.
    default: Pressed(evt.GetControlID()); break;
    }
}

int RyWinPropertySheet::WindowCreate()
{
    QDialog* pDialog = Dialog();
    // The created flag is still 0 here, so a later call tries again.
    if (!pDialog) return 0;
    // Scaling happens once; a second pass would enlarge the sheet again.
    if (m_fCreated) return 1;
    m_fCreated = 1;
    const int iAppPoints = RyAppFontPoints();
    Font* pParentFont = m_pParent ? m_pParent->GetFont() : nullptr;
    const int iParentPoints = pParentFont ? RyFontPoints(pParentFont) : kDefaultParentPoints;
    if (iAppPoints > 0 && iParentPoints > 0 && iAppPoints != iParentPoints && AppFont) {
        // With the application at 10 points and the parent at 8 the factor is 10 / 8 * 1.02 =
        // 1.275, so a sheet of 300 by 250 becomes 382 by 318, fractions cut off. With equal point
        // sizes the whole block is skipped, the extra 2 percent included.
        const double dFactor = static_cast<double>(iAppPoints) / iParentPoints * 1.02;
        // The size is measured before the fonts change, because the factor applies to the size in
        // the old font.
        pDialog->adjustSize();
        const QSize size = pDialog->size();
        // Qt's layouts keep the controls' places; combo boxes keep their heights.
        for (QComboBox* pCombo : pDialog->findChildren<QComboBox*>())
            pCombo->setFixedHeight(pCombo->sizeHint().height());
        // Direct children are enough: Qt passes a widget's font on to its descendants that have
        // none of their own.
        for (QWidget* pChild : pDialog->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            pChild->setFont(AppFont->ToQt());
        pDialog->setFont(AppFont->ToQt());
        pDialog->resize(static_cast<int>(size.width() * dFactor), static_cast<int>(size.height() * dFactor));
    }
    // A modal sheet shows when it runs.
    if (isModal() && pDialog->isVisible()) pDialog->hide();
    return 1;
}

void RyWinPropertySheet::Show()
{
    if (!WindowCreate()) return;
    RyPropertySheetWindow::Show();
}

// ---- the wizard ----

RyWinPropertySheetWizard::RyWinPropertySheetWizard(Window* pParent, unsigned, Window*, int fModal, ResID caption, ResID)
    : RyWinPropertySheet(pParent, fModal, 1, caption)
{
}

// This hides the base version, which is not virtual: Help in the base class still calls its own
// and so also serves pages that are not wizard pages.
RyWinPropertyPageWizard* RyWinPropertySheetWizard::GetCurrentDialog() const
{
    return dynamic_cast<RyWinPropertyPageWizard*>(GetActivePage());
}

void RyWinPropertySheetWizard::GoCancel()
{
    // The page can refuse by returning 0. Without an active wizard page the wizard does not end.
    if (RyWinPropertyPageWizard* pPage = GetCurrentDialog(); pPage && pPage->GoCancel()) EndDlg(IDCANCEL);
}

void RyWinPropertySheetWizard::GoBack()
{
    RyWinPropertyPageWizard* pPage = GetCurrentDialog();
    // The hook is asked even on the first page, where no move follows. The index is read after the
    // hook, so a page change made inside it counts.
    if (pPage && pPage->GoBack() && GetActiveIndex() > 0) SetActivePage(GetActiveIndex() - 1);
}

void RyWinPropertySheetWizard::GoNext()
{
    RyWinPropertyPageWizard* pPage = GetCurrentDialog();
    // With three pages, index 1 moves on to 2; at 2 the test 3 < 3 fails and the wizard stays.
    if (pPage && pPage->GoNext() && GetActiveIndex() + 1 < GetPageCount()) SetActivePage(GetActiveIndex() + 1);
}

void RyWinPropertySheetWizard::GoFinish()
{
    // The result ID_WIZFINISH tells a finished wizard from a cancelled one, which ends with
    // IDCANCEL.
    if (RyWinPropertyPageWizard* pPage = GetCurrentDialog(); pPage && pPage->GoFinish()) EndDlg(ID_WIZFINISH);
}

void RyWinPropertySheetWizard::ButtonClick(ControlEvt& evt)
{
    switch (evt.GetControlID()) {
    case IDCANCEL: GoCancel(); break;
    case IDHELP: Help(); break;
    case ID_WIZBACK: GoBack(); break;
    case ID_WIZNEXT: GoNext(); break;
    case ID_WIZFINISH: GoFinish(); break;
    default:
        Pressed(evt.GetControlID());
        // The call goes past RyWinPropertySheet::ButtonClick on purpose of order: its default case
        // would run Pressed a second time.
        RyPropertySheetWindow::ButtonClick(evt);
        break;
    }
}

// ---- the page ----

RyWinPropertyPage::RyWinPropertyPage(RyWinPropertySheet* pSheet, ResID id, ResID, ResID, ResID)
    : RyPropertyPageWindow(pSheet, id), m_iPageId(id.Id())
{
}

RyWinPropertyPage::~RyWinPropertyPage() = default;

RyWinPropertySheet* RyWinPropertyPage::GetParentDialog() const { return dynamic_cast<RyWinPropertySheet*>(GetSheet()); }

void RyWinPropertyPage::Help()
{
    if (JnWinMDIBase* pFrame = MainFrame()) pFrame->ShowHelp(static_cast<unsigned long>(m_iPageId), "dialog");
}

void RyWinPropertyPage::HelpRequest(HelpRequestEvt&) { Help(); }

void RyWinPropertyPage::OwnerDraw(DRAWITEMSTRUCT* pDraw) { JnDrawOwnerItem(*this, pDraw); }

void RyWinPropertyPage::MeasureItem(MEASUREITEMSTRUCT* pMeasure)
{
    // Only list and combo boxes are measured; for other kinds the structure is left as it came.
    if (!pMeasure || (pMeasure->CtlType != ODT_LISTBOX && pMeasure->CtlType != ODT_COMBOBOX)) return;
    // The font is set before it is measured, so the item height fits the application font. Without
    // a window the default font of Qt is used.
    if (AppFont && Handle()) Handle()->setFont(AppFont->ToQt());
    const QFont font = Handle() ? Handle()->font() : QFont();
    pMeasure->itemHeight = static_cast<UINT>(QFontMetrics(font).height());
}

int RyWinPropertyPage::OnInitDialog()
{
    RyPropertyPageWindow::OnInitDialog();
    // Init runs after the base class has set up the page, and the derived page fills its controls
    // there.
    Init();
    return 1;
}

// When Edit returns 0 the base class is not called at all.
int RyWinPropertyPage::OnKillActive() { return Edit() ? RyPropertyPageWindow::OnKillActive() : 0; }

int RyWinPropertyPage::OnApply()
{
    // The mark is cleared before saving, so a SetModified(1) made by Save is not undone here. The
    // result of Save does not affect the answer.
    SetModified(0);
    Save();
    return RyPropertyPageWindow::OnApply();
}

void RyWinPropertyPage::ButtonClick(ControlEvt& evt) { Pressed(evt.GetControlID()); }

LRESULT RyWinPropertyPage::Dispatch(Event& evt)
{
    switch (evt.Message()) {
    case WM_DRAWITEM: OwnerDraw(static_cast<DRAWITEMSTRUCT*>(evt.Data())); return 1;
    case WM_MEASUREITEM: MeasureItem(static_cast<MEASUREITEMSTRUCT*>(evt.Data())); return 1;
    case WM_COPYDATA: {
        auto* pData = static_cast<COPYDATASTRUCT*>(evt.Data());
        // Without data the hook gets 0, 0 and null; unless overridden it answers -1.
        return QAPartnerCommand(reinterpret_cast<HWND>(evt.WParam()), pData ? static_cast<int>(pData->dwData) : 0,
                                pData ? static_cast<LONG>(pData->cbData) : 0, pData ? pData->lpData : nullptr);
    }
    case WM_COMMAND:
        // The usual notifications of the page's controls mark it modified; the focus does not.
        if (auto* pControl = dynamic_cast<ControlEvt*>(&evt); pControl && pControl->GetControl()) {
            const int iNotify = pControl->GetNotification();
            const int iKind = pControl->GetControl()->Kind();
            const bool fButton = iKind == RYC_BUTTON || iKind == RYC_CHECK || iKind == RYC_RADIO;
            const bool fEdit = iKind == RYC_EDIT || iKind == RYC_MULTIEDIT || iKind == RYC_NUMEDIT ||
                               iKind == RYC_DATEEDIT || iKind == RYC_RICHEDIT;
            // A code has a meaning only together with the kind of control: in Win32 the value 1 is
            // LBN_SELCHANGE from a list but BN_PAINT from a button.
            if ((fButton && iNotify == BN_CLICKED) || (fEdit && iNotify == EN_CHANGE) ||
                (iKind == RYC_LIST && (iNotify == LBN_SELCHANGE || iNotify == LBN_DBLCLK)) ||
                (iKind == RYC_COMBO &&
                 (iNotify == CBN_SELCHANGE || iNotify == CBN_DBLCLK || iNotify == CBN_EDITCHANGE)))
                SetModified(1);
        }
        // Commands go on to the base class after the marking, whereas the three messages above are
        // answered here.
        break;
    default: break;
    }
    return RyPropertyPageWindow::Dispatch(evt);
}

// ---- the wizard's page ----

RyWinPropertyPageWizard::RyWinPropertyPageWizard(RyWinPropertySheetWizard* pWizard, ResID id, ResID a, ResID b, ResID c)
    : RyWinPropertyPage(pWizard, id, a, b, c), m_pWizard(pWizard)
{
}
