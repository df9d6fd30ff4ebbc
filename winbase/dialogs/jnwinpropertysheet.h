// The option sheet: a dialog with a list of pages on its left and one page at a time over a
// placeholder beside it, a line of description above the page, and the page that was open
// at the last OK remembered under the sheet's profile section. Each page is a modeless
// child dialog that fills itself when it is made, and only pages that were filled are
// saved on OK.
#pragma once

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"
#include "winbase/dialogs/jnwindialoglstbox.h"

#include <memory>

class JnListDlgBox;
class JnListDlgEntry;
class JnWinPropertyPage;

class JnWinPropertySheet : public JnWinDialogLstBox {
public:
    // The page list must be list box 2000, the only one whose selection switches pages.
    JnWinPropertySheet(Window* pParent, ResID dialog, int iPageList, int iPageFrame, int iDescription,
                       const char* pszSection);
    // Deletes every page before the sheet's own controls.
    ~JnWinPropertySheet() override;

    // ---- the sheet's own operations, in slot order ----
    // "Options Type" of the sheet's section; "" when absent.
    virtual RyString GetSavedOptionsType();
    virtual void CreatePages() {}
    // Reloads the page list from scratch and shows it.
    virtual void RefreshPageList();
    // Leaves the current page and saves every loaded page; 0 keeps the sheet open on the
    // first page that could not save.
    virtual int fApplyAllPages();
    // The current page's type key as "Options Type"; nothing without a current page.
    virtual void SaveOptionsType();

    // ---- the dialog's operations ----
    void OKed() override;
    void Help() override;
    void OwnerDraw(DRAWITEMSTRUCT* pDraw) override;
    void MeasureItem(MEASUREITEMSTRUCT* pMeasure) override;
    void LoadTopLevel(JnContainer<JnBoxEntry>* pEntries, JnBoxEntry*& rpEntry) override;
    void ListBoxSel(ControlEvt& evt) override;
    void HelpRequest(HelpRequestEvt& evt) override;

    // Selects the remembered page in the list, or the first title in sorted order.
    void SelectSavedPage();
    // The page whose title is the selected entry's name; null for none.
    JnWinPropertyPage* pkFindSelectedPage();
    void SetDescription(const char* pszText);
    // The page takes the frame's size, then its position.
    void PositionPage(JnWinPropertyPage* pPage);

    void AddPage(JnWinPropertyPage* pPage) { m_pages.AddToTail(pPage); }
    JnContainer<JnWinPropertyPage>& rkGetPages() { return m_pages; }
    JnWinPropertyPage* pkGetCurrentPage() const { return m_pCurrentPage; }
    JnListDlgBox* pkGetPageList() const { return m_pPageList.get(); }
    RyString GetDescriptionText() const;
    const RyString& rkGetSection() const { return m_strSection; }
    Window* pkGetOwner() const { return m_pOwner; }

private:
    JnWinPropertyPage* pkPageTitled(const char* pszTitle);
    int iEntryIndex(const char* pszName);

    std::unique_ptr<Control> m_pFrame;
    std::unique_ptr<FixedText> m_pDescription;
    JnContainer<JnWinPropertyPage> m_pages;
    std::unique_ptr<JnListDlgBox> m_pPageList;
    RyString m_strSection;
    Window* m_pOwner;
    JnWinPropertyPage* m_pCurrentPage = nullptr;
    JnListDlgEntry* m_pCurrentEntry = nullptr;
};

class JnWinPropertyPage : public JnWinDialog {
public:
    // A modeless child of the sheet, hidden until it is shown; both flags clear.
    JnWinPropertyPage(JnWinPropertySheet* pSheet, ResID dialog, const char* pszType, const char* pszTitle, int iIconId,
                      unsigned uDescriptionId);

    // ---- the page's own operations, in slot order ----
    // Makes the page current on screen: placed, described, refreshed, shown.
    virtual void ShowPage();
    virtual int fSave() { return 1; }
    // Fills the controls from the settings; a page that saves sets its loaded flag here.
    virtual void Load() {}
    // Whether the page may be left.
    virtual int fValidate() { return 1; }
    // Each time before the page becomes visible.
    virtual void Refresh() {}
    // 1 when the edit's text names an existing folder; otherwise a beep and the focus.
    virtual int fCheckDirExists(SingleLineEdit* pEdit);

    // Runs the base's initialisation, then Load; the sheet calls it once the page is made.
    virtual int OnInitDialog();
    // Enter on a page is the sheet's OK.
    void OKed() override;
    // Made on its first showing: filled (OnInitDialog) before it is seen.
    void Show() override;

    int fLeavePage();
    void GetDescription(RyString& strDescription);
    // An open-file choice over the page, with the initial file given; "" when cancelled.
    RyString BrowseForFile(RyString strFilter, RyString strInitialFile, RyString strTitle);

    JnWinPropertySheet* pkGetSheet() const { return m_pSheet; }
    const RyString& rkGetType() const { return m_strType; }
    const RyString& rkGetTitle() const { return m_strTitle; }
    int iGetIconId() const { return m_iIconId; }
    int fIsShown() const { return m_fShown; }
    int fIsLoaded() const { return m_fLoaded; }

protected:
    void SetLoaded(int fLoaded) { m_fLoaded = fLoaded; }

private:
    friend class JnWinPropertySheet;
    JnWinPropertySheet* m_pSheet;
    RyString m_strType;
    RyString m_strTitle;
    int m_iIconId;
    unsigned m_uDescriptionId;
    int m_fShown = 0;
    int m_fLoaded = 0;
    int m_fInitialised = 0;
};
