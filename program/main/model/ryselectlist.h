// Lists, the model's named collections of objects: the tree entry of one list with its
// sub-lists, the "Select List" dialog that picks one, and the "Add List" dialog that makes
// one with its scope path, expiry date and kind.
#pragma once

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/rystring.h"
#include "winbase/controls/jnboxentry.h"
#include "winbase/controls/jnwintreebox.h"
#include "winbase/dialogs/jnwindialoglstbox.h"

#include <memory>

class JnObj;

// The text that stands for a stored expiry date that is no date.
inline constexpr const char* kInvalidDateTime = "Invalid DateTime";

class RyWinSelectListEntry : public JnBoxEntry {
public:
    // A top-level entry without a parent; a child is added to it by the caller.
    RyWinSelectListEntry(JnObj* pList, JnBoxEntry* pParent);

    JnObj* pkGetList() const { return m_pList; }
    int fIsExtracted() const { return m_fExtracted; }

    void SetAttr(int iVariant, int fSelected, Brush*& pBackground, LONG& lTextColor) override;
    // Row 14, or 50 for a dependency list; column 4 when extracted, else 1.
    void LocateBitmap(int iVariant, int fSelected, int& iColumn, int& iRow) override;

    // The stored lists the list scopes.
    static void GetSubLists(JnObj* pList, JnContainer<JnObj>& out);
    // The expiry text of the list (" /* Expires 05-Jan-2024 */"); empty without a date.
    static RyString ExpiryText(JnObj* pList);
    // Whether the list's kind is the dependency system object.
    static int fIsDependencyList(JnObj* pList);
    // Top-level entries of every stored unscoped list, sorted by name ignoring case.
    static void LoadLists(JnContainer<JnBoxEntry>& entries);
    // Child entries of the entry's sub-lists, sorted; whether there are any.
    static int fLoadSubLists(JnBoxEntry* pEntry);
    static int iCompare(void* pA, void* pB);

private:
    JnObj* m_pList;
    int m_fExtracted = 0;
};

class RyWinSelectListBox : public JnWinTreeBox {
public:
    RyWinSelectListBox(Window* pOwner, ListBox* pListBox);
};

class RyWinSelectListDialog : public JnWinDialogLstBox {
public:
    // Builds, fills and runs the dialog modally.
    explicit RyWinSelectListDialog(Window* pParent);
    ~RyWinSelectListDialog() override;

    JnObj* pkGetChosen() const { return m_pChosen; }
    RyWinSelectListBox& rkGetBox() { return *m_pTree; }

    void Pressed(int iControlId) override;
    void OKed() override;
    void OwnerDraw(DRAWITEMSTRUCT* pDraw) override;
    void MeasureItem(MEASUREITEMSTRUCT* pMeasure) override;
    void LoadTopLevel(JnContainer<JnBoxEntry>* pEntries, JnBoxEntry*& rpEntry) override;
    int fLoadBranch(JnBoxEntry* pEntry, int fWholeBranch, RyCancelDialogCtrl* pCancel) override;
    void ListBoxClk(ControlEvt& evt) override;
    // The click on the tree: expands or collapses an entry with sub-lists, else OK.
    void ClickCurrent();

private:
    JnObj* m_pChosen = nullptr;
    std::unique_ptr<ListBox> m_pList;
    std::unique_ptr<RyWinSelectListBox> m_pTree;
};

class RyAddListDialog : public JnWinDialogLstBox {
public:
    // Builds and runs the dialog modally.
    explicit RyAddListDialog(Window* pParent);

    JnObj* pkGetCreated() const { return m_pCreated; }
    void OKed() override;

private:
    SingleLineEdit m_name;
    CheckBox m_noExpiry;
    DateEdit m_expiry;
    RadioButton m_object;
    RadioButton m_dependency;
    JnObj* m_pCreated = nullptr;
};

// The unscoped System object of the name, made in the local model when missing; null when
// it cannot be had.
JnObj* pkListKindObject(const char* pszKind);
