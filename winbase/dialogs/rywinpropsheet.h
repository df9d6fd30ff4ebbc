// Tabbed property sheets and wizards with their pages: the sheet owns its pages, keeps the
// floating palettes disabled while it is modal, scales itself to the application font when
// its window is made and routes its buttons; a page gives derived pages hooks for filling,
// validating, saving and help, marks itself modified on the usual control notifications and
// draws owner-drawn items like the dialog base.
#pragma once

#include "platform/rygui/rydialog.h"
#include "platform/rygui/rydraw.h"
#include "platform/ryguicore/rymodal.h"

#include <vector>

class RyWinPropertyPage;
class RyWinPropertyPageWizard;

// The sheet's header flags of a wizard.
enum : DWORD {
    PSH_WIZARD = 0x20,
    PSH_WIZARD97 = 0x1000000,
};

class RyWinPropertySheet : public RyPropertySheetWindow {
public:
    // The caption is the string of the first id (none for an empty id); the other
    // arguments are kept by the window library's sheet. A modal sheet disables the
    // floating palettes until it is destroyed.
    RyWinPropertySheet(Window* pParent, unsigned uUnused, Window* pAppWindow, int fModal, ResID caption, ResID second);
    // Deletes every page.
    ~RyWinPropertySheet() override;

    // The sheet owns the page from now on.
    void AddPage(RyWinPropertyPage* pPage);
    RyWinPropertyPage* GetCurrentDialog() const;
    Window* GetParentWindow() const { return m_pParent; }
    DWORD GetFlags() const { return m_dwFlags; }

    // ---- the sheet's own operations, in slot order ----
    virtual void CreateChildren() {}
    virtual void Init() {}
    virtual void Pressed(int) {}
    // The active page's help; nothing when it is not one of these pages.
    virtual void Help();

    // Scales the sheet to the application font the first time; 0 when it cannot be made.
    virtual int WindowCreate();
    // Made (WindowCreate) before it is shown.
    void Show() override;
    void ButtonClick(ControlEvt& evt) override;

protected:
    RyWinPropertySheet(Window* pParent, int fModal, int fWizard, ResID caption);
    void SetWizard97Mode();

private:
    Window* m_pParent;
    std::vector<RyWinPropertyPage*> m_pages;
    DWORD m_dwFlags = 0;
    int m_fCreated = 0;
};

class RyWinPropertySheetWizard : public RyWinPropertySheet {
public:
    RyWinPropertySheetWizard(Window* pParent, unsigned uUnused, Window* pAppWindow, int fModal, ResID caption,
                             ResID second);
    RyWinPropertyPageWizard* GetCurrentDialog() const;

    virtual void GoCancel();
    virtual void GoBack();
    virtual void GoNext();
    virtual void GoFinish();
    void ButtonClick(ControlEvt& evt) override;
};

class RyWinPropertyPage : public RyPropertyPageWindow {
public:
    // A page from a template of the resource library; its id is also its help topic.
    RyWinPropertyPage(RyWinPropertySheet* pSheet, ResID id, ResID, ResID, ResID);
    ~RyWinPropertyPage() override;

    RyWinPropertySheet* GetParentDialog() const;
    int GetPageID() const { return m_iPageId; }

    // ---- the page's own operations, in slot order ----
    virtual int Save() { return 1; }
    virtual void Help();
    virtual void Init() {}
    // Validates the page's input when its data is taken; 0 keeps the page active.
    virtual int Edit() { return 1; }
    virtual void Refresh() {}
    virtual void Pressed(int) {}
    virtual void OwnerDraw(DRAWITEMSTRUCT* pDraw);
    virtual void MeasureItem(MEASUREITEMSTRUCT* pMeasure);
    virtual const char* ItemName(uintptr_t) { return "error"; }
    virtual int SetAttr(HDC, int, uintptr_t, UINT, Brush*&, COLORREF&) { return 0; }
    virtual void CalcRect(HDC, int, uintptr_t, RECT&) {}
    virtual int DrawItemText(HDC, int, uintptr_t, RECT&) { return 0; }
    virtual void DoubleClick() {}
    virtual void DoPopUp(Point) {}
    virtual void GridDoubleClick() { DoubleClick(); }
    virtual void GridPopUp(Point point) { DoPopUp(point); }
    virtual LONG QAPartnerCommand(HWND, int, LONG, void*) { return -1; }

    // ---- the window library's page ----
    int OnInitDialog() override;
    int OnKillActive() override;
    int OnApply() override;
    LRESULT Dispatch(Event& evt) override;
    void ButtonClick(ControlEvt& evt) override;
    void HelpRequest(HelpRequestEvt& evt) override;

private:
    int m_iPageId;
};

class RyWinPropertyPageWizard : public RyWinPropertyPage {
public:
    RyWinPropertyPageWizard(RyWinPropertySheetWizard* pWizard, ResID id, ResID, ResID, ResID);
    RyWinPropertySheetWizard* GetParentDialogWizard() const { return m_pWizard; }

    // 1 lets the wizard go on.
    virtual int GoCancel() { return 1; }
    virtual int GoBack() { return 1; }
    virtual int GoNext() { return 1; }
    virtual int GoFinish() { return 1; }

private:
    RyWinPropertySheetWizard* m_pWizard;
};
