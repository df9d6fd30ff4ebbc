// The dialog base of every dialog of the system: the template comes from the resource
// library, a modal dialog registers with the main frame and keeps the floating palettes
// hidden while it is up, the standard buttons reach a fixed set of operations, owner-drawn
// list and combo items are drawn through small hooks, help is the dialog's resource
// number, and a need-update flag records that an edit changed. Also the small dialog
// services: file and folder choice and the Yes/No question.
#pragma once

#include "platform/rygui/rydialog.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/rystring.h"

class JnBoxEntry;
class RyCancelDialogCtrl;
template <class T> class JnContainer;

// Button ids of the save and load buttons.
enum : int {
    IDC_BUTTON_SAVE = 0x8801,
    IDC_BUTTON_LOAD = 0x8802,
    IDHELP = 9,
};

class JnWinDialog : public RyDialogWindow {
public:
    // A modal dialog from a template of the resource library.
    JnWinDialog(Window* pParent, unsigned uResId);
    // Modality as the caller says; does not register as the active dialog or centre.
    JnWinDialog(Window* pParent, unsigned uResId, int fModal);
    ~JnWinDialog() override;

    int NeedUpdate() const { return m_fNeedUpdate; }
    void SetNeedUpdate(int fNeedUpdate) { m_fNeedUpdate = fNeedUpdate; }
    unsigned GetResID() const { return m_uResId; }

    // File and folder choice; empty when cancelled.
    static RyString SelectFile(RyString strFilter, RyString strInitialFile, RyString strTitle);
    static RyString SelectFolder(RyString strInitialFolder, RyString strTitle);

    // ---- the dialog's own operations, in slot order ----
    virtual void Pressed(int iControlId);
    virtual void OnButtonSaveClicked();
    virtual void OnButtonLoadClicked();
    virtual void Yes();
    virtual void No();
    virtual void OKed();
    virtual void Cancelled();
    virtual void Help();
    virtual void DoubleClick();
    virtual void DoPopUp(Point point);
    virtual void GridDoubleClick();
    virtual void GridPopUp(Point point);
    virtual LONG QAPartnerCommand(HWND hSender, int iCommand, LONG lDataLen, void* pData);
    virtual void OwnerDraw(DRAWITEMSTRUCT* pDraw);
    virtual void MeasureItem(MEASUREITEMSTRUCT* pMeasure);
    virtual const char* ItemName(uintptr_t itemData);
    virtual int SetAttr(HDC hDC, int fSelected, uintptr_t itemData, UINT uItemId, Brush*& rpBrush, COLORREF& rText);
    virtual void CalcRect(HDC hDC, int fSelected, uintptr_t itemData, RECT& rRect);
    virtual int DrawItemText(HDC hDC, int fSelected, uintptr_t itemData, RECT& rRect);
    virtual void LoadTopLevel(JnContainer<JnBoxEntry>* pEntries, JnBoxEntry*& rpEntry);
    virtual int fLoadBranch(JnBoxEntry* pEntry, int fWholeBranch, RyCancelDialogCtrl* pCancel);
    virtual void PressedIns();
    virtual void PressedDel();

    // ---- window events ----
    LRESULT Dispatch(Event& evt) override;
    void ButtonClick(ControlEvt& evt) override;
    void EditChange(ControlEvt& evt) override;
    void HelpRequest(HelpRequestEvt& evt) override;

private:
    void Construct(unsigned uResId, int fRegister);

    int m_fNeedUpdate = 0;
    unsigned m_uResId = 0;
};

// When set, the initial file name of the next file dialog, and its title in place of the
// one passed. Callers set them just before and clear them just after the dialog.
extern char* pszJNDialogIniFile;
extern char* pszJNDialogTitle;

class JnFileDialog {
public:
    // Runs the file dialog at once. The filter is "description", separator, "pattern",
    // separator, ..., its last character being the separator.
    JnFileDialog(Window* pParent, const char* pszFilter, int fSave, int fMustExist, const char* pszTitle,
                 const char* pszInitialDir);
    ~JnFileDialog();
    const char* GetFileName() const { return m_strPath.c_str(); }
    // 1 when a path was chosen, 2 otherwise.
    int Result() const { return m_strPath.IsEmpty() ? 2 : 1; }

private:
    RyString m_strPath;
};

// The filter of a file dialog as the dialog takes it: the (description, pattern) entries
// and the default extension (the text three characters after the first separator).
struct RyFileFilter {
    std::vector<std::pair<std::string, std::string>> entries;
    std::string strDefaultExt;
};
RyFileFilter RyParseFileFilter(const char* pszFilter);

class JnWinYesNoDialog {
public:
    // Asks at once: the text, then after a blank line the second text when there is one.
    JnWinYesNoDialog(Window* pParent, int fStop, const char* pszCaption, const char* pszText, const char* pszText2,
                     int fWithCancel);
    int SaidYes() const { return m_iResult == IDYES; }
    int SaidCancel() const { return m_iResult == IDCANCEL; }
    int Result() const { return m_iResult; }

private:
    int m_iResult = IDCANCEL;
};

// Lets the main frame run its idle work at once (for long-running dialogs).
void DlgGoIdle();
