// The dialogs that delete lists and add objects to a list: "Delete Lists", which opens with
// the expired lists selected at any depth, and "Add Objects To List", which adds objects to
// a chosen, new or given list, optionally with everything they depend on.
#pragma once

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/jncontainer.h"
#include "program/main/model/ryselectlist.h"
#include "winbase/dialogs/rycanceldialog.h"

#include <memory>

class JnObj;

// The container flag of the objects the add-to-list dialog is given.
inline constexpr DWORD kAddToListFlag = 0x2000;

class RyWinDeleteListsBox : public JnWinTreeBox {
public:
    RyWinDeleteListsBox(Window* pOwner, ListBox* pListBox);
};

class RyWinDeleteListsDialog : public JnWinDialogLstBox {
public:
    // Builds the tree, selects the expired lists and runs modally.
    explicit RyWinDeleteListsDialog(Window* pParent);
    ~RyWinDeleteListsDialog() override;

    RyWinDeleteListsBox& rkGetBox() { return *m_pTree; }
    JnContainer<JnBoxEntry>& rkGetPreselected() { return m_preselected; }

    void OKed() override;
    void DoubleClick() override;
    void OwnerDraw(DRAWITEMSTRUCT* pDraw) override;
    void MeasureItem(MEASUREITEMSTRUCT* pMeasure) override;
    void LoadTopLevel(JnContainer<JnBoxEntry>* pEntries, JnBoxEntry*& rpEntry) override;
    int fLoadBranch(JnBoxEntry* pEntry, int fWholeBranch, RyCancelDialogCtrl* pCancel) override;

private:
    // The entry of the list among the entries, its scopes' entries loaded on the way.
    JnBoxEntry* pkEntryOf(JnObj* pList, JnContainer<JnBoxEntry>& top);

    JnContainer<JnBoxEntry> m_preselected;
    std::unique_ptr<ListBox> m_pList;
    std::unique_ptr<RyWinDeleteListsBox> m_pTree;
};

class RyAddToListCancelDialog : public RyCancelDialog {
public:
    RyAddToListCancelDialog() : RyCancelDialog(nullptr) {}
    int Create() override;
    void OnHelp() override;
};

class RyAddToListCancelCtrl : public RyCancelDialogCtrl {
public:
    explicit RyAddToListCancelCtrl(Window* pParent, int iDelay = 10) : RyCancelDialogCtrl(iDelay), m_pParent(pParent) {}
    RyCancelDialog* NewCancelDialog() override;

private:
    Window* m_pParent;
};

class RyWinAddToListDialog : public JnWinDialogLstBox {
public:
    // Copies the objects, shows them and the lists (only the given one when there is one)
    // and runs modally.
    RyWinAddToListDialog(Window* pParent, JnContainer<JnObj>* pObjects, JnObj* pList);
    ~RyWinAddToListDialog() override;

    JnObj* pkGetTarget() const { return m_pTarget; }
    RyWinSelectListBox& rkGetBox() { return *m_pTree; }

    void Pressed(int iControlId) override;
    void OKed() override;
    void DoubleClick() override;
    void OwnerDraw(DRAWITEMSTRUCT* pDraw) override;
    void MeasureItem(MEASUREITEMSTRUCT* pMeasure) override;
    void LoadTopLevel(JnContainer<JnBoxEntry>* pEntries, JnBoxEntry*& rpEntry) override;
    int fLoadBranch(JnBoxEntry* pEntry, int fWholeBranch, RyCancelDialogCtrl* pCancel) override;

private:
    // The dialog's objects and everything the dependency browser shows for them at all
    // levels; 0 when the user cancelled the expansion.
    int fExpandDependencies(JnContainer<JnObj>& out);
    // Marks the target as a dependency list; 0 when it carries a kind and none can be had.
    int fMarkDependencyList();

    JnContainer<JnObj> m_objects;
    JnObj* m_pTarget;
    std::unique_ptr<ListBox> m_pList;
    std::unique_ptr<RyWinSelectListBox> m_pTree;
    ListBox m_objectList;
    CheckBox m_dependencies;
    PushButton m_newList;
};

// Runs the add-to-list dialog over the objects, each flagged for the dependency browser;
// with a list given only that list is offered.
void AddObjectsToList(Window* pParent, JnContainer<JnObj>* pObjects, JnObj* pList);
