// Dialogs from templates of the resource library, modal or modeless, and the property
// sheet and page bases. A modal dialog runs through the modal service when shown, so
// that a script can stand in for the user.
#pragma once

#include "platform/rygui/rywindow.h"

#include <vector>

class QDialog;
class QTabWidget;
class QPushButton;

class DialogWindow : public Window {
public:
    // The dialog of a template: its controls exist when the constructor returns. A
    // missing template gives an empty dialog.
    DialogWindow(Window* pParent, ResID id, int fModal = 1);
    ~DialogWindow() override;

    // Modal: runs the dialog to its end (Result then gives how it ended). Modeless: shows it.
    void Show() override;
    // Ends the dialog with a result; a modal run returns.
    void EndDlg(int iResult);
    int Result() const { return m_iResult; }
    int isModal() const { return m_fModal; }
    int isEnded() const { return m_fEnded; }
    int isRunning() const { return m_fRunning; }
    int GetTemplateID() const { return m_iTemplate; }
    QDialog* Dialog() const;
    // Puts the dialog over another window (null: none), as it is: shown or not, running or not.
    void ChangeParent(Window* pParent);

protected:
    // A dialog without a template (property sheets).
    DialogWindow(Window* pParent, const char* pszCaption, int fModal);

private:
    void MakeDialog(Window* pParent, int fModal);

    int m_iTemplate = 0;
    int m_fModal = 1;
    int m_iResult = 0;
    int m_fEnded = 0;
    int m_fRunning = 0;
};

class RyDialogWindow : public DialogWindow {
public:
    RyDialogWindow(Window* pParent, ResID id, int fModal = 1) : DialogWindow(pParent, id, fModal) {}

protected:
    RyDialogWindow(Window* pParent, const char* pszCaption, int fModal) : DialogWindow(pParent, pszCaption, fModal) {}
};

// A bar of a template's controls (laid out as a page) at the top of a parent window's
// canvas; the commands of its controls reach the parent.
class DialogBar : public Window {
public:
    DialogBar(Window* pParent, ResID id);
    int GetTemplateID() const { return m_iTemplate; }
    // The bar's height as its template lays it out at the font it was made with.
    int GetFixedHeight() const { return m_iFixedHeight; }
    LRESULT Dispatch(Event& evt) override;

private:
    int m_iTemplate;
    int m_iFixedHeight = 0;
};

class RyPropertySheetWindow;

// A page of a property sheet from a template (marked as a page: no button row).
class RyPropertyPageWindow : public Window {
public:
    RyPropertyPageWindow(RyPropertySheetWindow* pSheet, ResID id);
    ~RyPropertyPageWindow() override;
    int GetTemplateID() const { return m_iTemplate; }
    RyPropertySheetWindow* GetSheet() const { return m_pSheet; }
    RyString GetTitle() const { return m_strTitle; }

    // When the page is first shown.
    virtual int OnInitDialog() { return 1; }
    // Each time the page becomes the active one.
    virtual int OnSetActive() { return 1; }
    // When the page stops being active (another page, OK or Apply); 0 keeps it active.
    virtual int OnKillActive() { return 1; }
    // OK or Apply; the base clears the modified mark.
    virtual int OnApply();
    virtual void OnCancel() {}

    // The modified mark enables the sheet's Apply button.
    void SetModified(int fModified);
    int isModified() const { return m_fModified; }
    int isInitialised() const { return m_fInitialised; }

private:
    friend class RyPropertySheetWindow;
    RyPropertySheetWindow* m_pSheet;
    int m_iTemplate;
    RyString m_strTitle;
    int m_fModified = 0;
    int m_fInitialised = 0;
};

// Command ids of the sheet's own buttons.
enum : int {
    ID_APPLY_NOW = 12321,
    ID_WIZBACK = 12323,
    ID_WIZNEXT = 12324,
    ID_WIZFINISH = 12325,
};

// A tabbed sheet (or a wizard, one page at a time) with OK, Cancel, Apply and Help, or
// Back, Next, Finish, Cancel and Help. The sheet does not own its pages.
class RyPropertySheetWindow : public DialogWindow {
public:
    RyPropertySheetWindow(Window* pParent, const char* pszCaption, int fModal = 1, int fWizard = 0);
    ~RyPropertySheetWindow() override;

    void AddPage(RyPropertyPageWindow* pPage);
    // Takes a page out of the sheet (a page leaving its sheet when it is destroyed).
    void RemovePage(RyPropertyPageWindow* pPage);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    RyPropertyPageWindow* GetPage(int i) const;
    int GetActiveIndex() const;
    RyPropertyPageWindow* GetActivePage() const { return GetPage(GetActiveIndex()); }
    // Activates a page (the active one must agree to leave); 0 when it did not change.
    int SetActivePage(int i);
    int isWizard() const { return m_fWizard; }

    void Show() override;
    void ButtonClick(ControlEvt& evt) override;
    // The active page agrees to leave, then every initialised page applies; 0 when refused.
    virtual int Apply();
    void UpdateApply();

private:
    QTabWidget* m_pTabs = nullptr;
    std::vector<RyPropertyPageWindow*> m_pages;
    int m_fWizard;
    int m_iActive = -1;
};
