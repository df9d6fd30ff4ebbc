/*
 * Shows one settings page at a time over a frame, chosen from a sorted list, and saves the pages
 * when the sheet is accepted. List entries and pages are tied together by title text alone, so two
 * pages of one sheet need different titles. LoadTopLevel fills the list and makes a first page
 * current; after that ListBoxSel moves between pages, asking the old one through fLeavePage before
 * ShowPage brings up the next. The current page and the current entry are kept side by side, the
 * entry serving to restore the selection when a page refuses to be left.
 */
#include "winbase/dialogs/jnwinpropertysheet.h"

#include "platform/ryguicore/rymodal.h"
#include "repository/utils/jnapplication.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/jnosdirectory.h"
#include "platform/ryutil/ryresource.h"
#include "winbase/dialogs/jnlistdlgbox.h"
#include "resources/ids/groupmodel.h"
#include "resources/ids/winbase-dialogs.h"
#include "winbase/error/errreport.h"
#include "winbase/main/jnwinmdibase.h"

#include <QDialog>
#include <QLayout>
#include <QWidget>

namespace {
constexpr const char* kSource = "Src\\Main\\Dialogs\\Propshet\\jnwinpropsheet";
constexpr const char* kOptionsType = "Options Type";
constexpr int kPageListId = 2000;

// Null without an application object or when its main frame is of another class, so callers test
// the result.
JnWinMDIBase* pkFrame() { return pk_APP ? dynamic_cast<JnWinMDIBase*>(pk_APP->pkMainFrame) : nullptr; }

// The pointer must have been a JnBoxEntry* when it became void*, since the static cast restores
// exactly that type. Null and entries of another class give null.
JnListDlgEntry* pkListEntry(void* p) { return dynamic_cast<JnListDlgEntry*>(static_cast<JnBoxEntry*>(p)); }

int iCompareEntries(void* pA, void* pB) { return JnListDlgEntry::iCompare(pkListEntry(pA), pkListEntry(pB)); }
} // namespace

// ---- the sheet ----

JnWinPropertySheet::JnWinPropertySheet(Window* pParent, ResID dialog, int iPageList, int iPageFrame, int iDescription,
                                       const char* pszSection)
    : JnWinDialogLstBox(pParent, dialog), m_pFrame(std::make_unique<Control>(this, iPageFrame)),
      m_pDescription(std::make_unique<FixedText>(this, iDescription)),
      m_pPageList(std::make_unique<JnListDlgBox>(this, new ListBox(this, iPageList))),
      m_strSection(pszSection ? pszSection : ""), m_pOwner(pParent)
{
}

JnWinPropertySheet::~JnWinPropertySheet()
{
    // The pages' dialogs are Qt children of the sheet's dialog, so they are deleted here, before
    // the base destructor can take that dialog down. The container holds plain pointers and is
    // emptied afterwards.
    m_pPageList.reset();
    for (JnWinPropertyPage* pPage : m_pages) delete pPage;
    m_pages.FlushElems();
}

RyString JnWinPropertySheet::GetSavedOptionsType()
{
    char szType[260];
    GetDefault(m_strSection.c_str(), kOptionsType, "", szType);
    return RyString(szType);
}

void JnWinPropertySheet::RefreshPageList()
{
    m_pPageList->Draw(nullptr);
    m_pPageList->Show();
}

int JnWinPropertySheet::fApplyAllPages()
{
    // Recorded before the loop, which may make a failing page current; the profile thus keeps the
    // page the user was on.
    SaveOptionsType();
    if (m_pCurrentPage) m_pCurrentPage->fLeavePage();
    for (JnWinPropertyPage* pPage : m_pages) {
        // A page never filled has nothing to write and is skipped. With loaded pages A, B and C
        // where B fails, A stays saved, B is shown and C is not tried; the next OK starts again
        // from A.
        if (!pPage->fIsLoaded() || pPage->fSave()) continue;
        if (m_pCurrentPage && m_pCurrentPage != pPage) m_pCurrentPage->Hide();
        m_pCurrentPage = pPage;
        pPage->ShowPage();
        // The list is sorted, so a page's place in m_pages is not its row and the row is looked up
        // by title.
        const int iIndex = iEntryIndex(pPage->rkGetTitle().c_str());
        if (iIndex >= 0) {
            m_pPageList->ChangeCurrentIndex(iIndex);
            m_pCurrentEntry = pkListEntry(m_pPageList->GetCurrentSelected());
        }
        return 0;
    }
    return 1;
}

void JnWinPropertySheet::SaveOptionsType()
{
    if (m_pCurrentPage) SetDefault(m_strSection.c_str(), kOptionsType, m_pCurrentPage->rkGetType().c_str());
}

void JnWinPropertySheet::OKed()
{
    if (fApplyAllPages()) EndDlg(1);
}

void JnWinPropertySheet::Help()
{
    if (!m_pCurrentPage) return;
    if (JnWinMDIBase* pFrame = pkFrame()) pFrame->ShowHelp(m_pCurrentPage->GetResID(), RyResText(kTxtDialogHelpKind));
}

void JnWinPropertySheet::HelpRequest(HelpRequestEvt&) { Help(); }

void JnWinPropertySheet::OwnerDraw(DRAWITEMSTRUCT* pDraw) { m_pPageList->OwnerDraw(pDraw); }

void JnWinPropertySheet::MeasureItem(MEASUREITEMSTRUCT* pMeasure)
{
    if (pMeasure->CtlType == ODT_LISTBOX || pMeasure->CtlType == ODT_COMBOBOX)
        pMeasure->itemHeight = JnListDlgBox::kIconSize + 4;
}

void JnWinPropertySheet::LoadTopLevel(JnContainer<JnBoxEntry>* pEntries, JnBoxEntry*&)
{
    RY_ASSERT(pEntries, return);
    // The list is being refilled, so the entry remembered from the former content is dropped.
    m_pCurrentEntry = nullptr;
    const RyString strSaved = GetSavedOptionsType();
    JnWinPropertyPage* pChosen = nullptr;
    for (JnWinPropertyPage* pPage : m_pages) {
        pPage->Hide();
        auto* pEntry = new JnListDlgEntry(pPage->rkGetTitle().c_str(), pPage->iGetIconId());
        RY_ASSERT(pEntries->AddToTail(pEntry), delete pEntry; break);
        // The first page is the fallback and a matching type replaces it. With types X, Y, Z and
        // "Y" saved, the choice goes X, then Y, and Z leaves it alone; with nothing saved it stays
        // X.
        if (!pChosen || pPage->rkGetType() == strSaved) pChosen = pPage;
    }
    if (pChosen) {
        // Only the chosen page is shown and thereby filled; the others wait until they are first
        // selected.
        pChosen->ShowPage();
        m_pCurrentPage = pChosen;
    }
    SortContainer(*pEntries, iCompareEntries);
}

void JnWinPropertySheet::SelectSavedPage()
{
    const RyString strSaved = GetSavedOptionsType();
    RyString strTitle;
    for (JnWinPropertyPage* pPage : m_pages) {
        pPage->Hide();
        if (pPage->rkGetType() == strSaved) {
            // Leaves m_pCurrentPage as it is and ends the loop without hiding later pages, so it
            // relies on LoadTopLevel having run first.
            pPage->Show();
            strTitle = pPage->rkGetTitle();
            break;
        }
    }
    int iIndex = strTitle.IsEmpty() ? -1 : iEntryIndex(strTitle.c_str());
    if (iIndex >= 0) {
        m_pPageList->ChangeCurrentIndex(iIndex);
        m_pCurrentEntry = pkListEntry(m_pPageList->GetCurrentSelected());
        return;
    }
    if (m_pPageList->rkGetTree().iGetLength() == 0) return;
    m_pPageList->ChangeCurrentIndex(0);
    m_pCurrentEntry = pkListEntry(m_pPageList->GetCurrentSelected());
    if (!m_pCurrentEntry) return;
    if (JnWinPropertyPage* pPage = pkPageTitled(m_pCurrentEntry->rkGetText().c_str())) {
        pPage->Show();
        pPage->ShowPage();
        m_pCurrentPage = pPage;
    }
}

void JnWinPropertySheet::ListBoxSel(ControlEvt& evt)
{
    if (evt.GetControlID() != kPageListId || !m_pCurrentPage) return;
    JnWinPropertyPage* pPrevious = m_pCurrentPage;
    if (!pPrevious->fLeavePage()) {
        // m_pCurrentEntry still names the old page's entry, because it is updated only after a
        // successful change; that is what lets the selection go back.
        if (m_pCurrentEntry) m_pPageList->SetCurrentSelected(m_pCurrentEntry);
        return;
    }
    // When no page matches the selection, the previous page stays current and ShowPage brings it
    // back, since fLeavePage has just hidden it.
    if (JnWinPropertyPage* pPage = pkFindSelectedPage()) m_pCurrentPage = pPage;
    m_pCurrentPage->ShowPage();
    m_pCurrentEntry = pkListEntry(m_pPageList->GetCurrentSelected());
}

JnWinPropertyPage* JnWinPropertySheet::pkFindSelectedPage()
{
    JnListDlgEntry* pEntry = pkListEntry(m_pPageList->GetCurrentSelected());
    return pEntry ? pkPageTitled(pEntry->rkGetText().c_str()) : nullptr;
}

void JnWinPropertySheet::SetDescription(const char* pszText) { m_pDescription->SetText(pszText); }

RyString JnWinPropertySheet::GetDescriptionText() const { return m_pDescription->GetText(); }

void JnWinPropertySheet::PositionPage(JnWinPropertyPage* pPage)
{
    QWidget* pFrame = m_pFrame->Handle();
    QDialog* pPageWidget = pPage->Dialog();
    if (!pFrame || !pPageWidget || !Dialog()) return;
    // The frame grows to hold the largest page shown so far.
    const QSize need = pPageWidget->sizeHint().expandedTo(pPageWidget->minimumSizeHint());
    if (pFrame->minimumWidth() < need.width() || pFrame->minimumHeight() < need.height()) {
        // Grows each dimension separately and never shrinks: a minimum of 300 by 200 and a page
        // needing 280 by 240 give 300 by 240. The layout must settle before the frame's size is
        // read below.
        pFrame->setMinimumSize(pFrame->minimumSize().expandedTo(need));
        if (QLayout* pLayout = Dialog()->layout()) pLayout->activate();
        Dialog()->adjustSize();
    }
    pPageWidget->resize(pFrame->size());
    // The page is a child of the dialog and not of the frame, so the frame's origin is mapped to
    // dialog coordinates and the page raised above its siblings.
    pPageWidget->move(pFrame->mapTo(Dialog(), QPoint(0, 0)));
    pPageWidget->raise();
}

JnWinPropertyPage* JnWinPropertySheet::pkPageTitled(const char* pszTitle)
{
    for (JnWinPropertyPage* pPage : m_pages)
        if (pPage->rkGetTitle() == pszTitle) return pPage;
    return nullptr;
}

int JnWinPropertySheet::iEntryIndex(const char* pszName)
{
    int i = 0;
    for (JnBoxEntry* pEntry : m_pPageList->rkGetTree()) {
        if (JnListDlgEntry* pListEntry = pkListEntry(pEntry); pListEntry && pListEntry->rkGetText() == pszName)
            return i;
        // Entries of another class are counted too, which keeps the index equal to the row.
        ++i;
    }
    return -1;
}

// ---- the page ----

JnWinPropertyPage::JnWinPropertyPage(JnWinPropertySheet* pSheet, ResID dialog, const char* pszType,
                                     const char* pszTitle, int iIconId, unsigned uDescriptionId)
    : JnWinDialog(pSheet, static_cast<unsigned>(dialog.Id()), 0), m_pSheet(pSheet), m_strType(pszType ? pszType : ""),
      m_strTitle(pszTitle ? pszTitle : ""), m_iIconId(iIconId), m_uDescriptionId(uDescriptionId)
{
    // A child of the sheet's window, not a window of its own.
    if (QDialog* pDialog = Dialog(); pDialog && pSheet && pSheet->Dialog()) {
        pDialog->setParent(pSheet->Dialog(), Qt::Widget);
        // Qt shows a parent's children along with it unless they were explicitly hidden.
        pDialog->hide();
    }
}

int JnWinPropertyPage::OnInitDialog()
{
    // Set before Load, so a Load that leads to Show does not start filling again. The flag is
    // private, so an override must call this version or the page is filled at every showing.
    m_fInitialised = 1;
    Load();
    return 1;
}

void JnWinPropertyPage::Show()
{
    if (!m_fInitialised) OnInitDialog();
    JnWinDialog::Show();
}

void JnWinPropertyPage::ShowPage()
{
    m_fShown = 1;
    RyString strDescription;
    GetDescription(strDescription);
    m_pSheet->PositionPage(this);
    m_pSheet->SetDescription(strDescription.c_str());
    // Filling comes before Refresh, which can therefore count on loaded controls; the Show below
    // then finds the flag set and does not fill twice.
    if (!m_fInitialised) OnInitDialog();
    Refresh();
    Show();
}

void JnWinPropertyPage::OKed() { m_pSheet->OKed(); }

int JnWinPropertyPage::fLeavePage()
{
    if (fValidate()) {
        m_fShown = 0;
        Hide();
        return 1;
    }
    ShowLog();
    if (JnWinMDIBase* pFrame = pkFrame()) pFrame->OnIdle();
    return 0;
}

void JnWinPropertyPage::GetDescription(RyString& strDescription)
{
    strDescription = m_uDescriptionId ? RyResText(static_cast<int>(m_uDescriptionId)) : "";
}

int JnWinPropertyPage::fCheckDirExists(SingleLineEdit* pEdit)
{
    char szPath[260] = {};
    pEdit->GetText(szPath, sizeof szPath);
    if (szPath[0] && JnOSDirectory::Exists(szPath)) return 1;
    // An empty edit is refused as well, but with only the beep and the focus and no logged
    // message.
    if (szPath[0]) ErrorLog(kMsgGrpDirInaccessible, szPath);
    RyGetModalService()->Beep();
    pEdit->SetFocus();
    return 0;
}

RyString JnWinPropertyPage::BrowseForFile(RyString strFilter, RyString strInitialFile, RyString strTitle)
{
    // The initial file reaches the dialog through a global pointer, so this copy must outlive the
    // dialog's construction; the pointer is cleared right after, before the buffer goes away.
    std::string strInitial = strInitialFile.str();
    pszJNDialogIniFile = strInitial.data();
    JnFileDialog dialog(this, strFilter.c_str(), 0, 0, strTitle.c_str(), nullptr);
    pszJNDialogIniFile = nullptr;
    return dialog.Result() == 1 ? RyString(dialog.GetFileName()) : RyString();
}
