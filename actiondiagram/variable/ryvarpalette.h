// The variable palette: the variables of one or more functions as a tree, from which
// variable and field references are dragged into an action diagram or copied to an
// editor's entry line, onto whose variables fields, attributes and views are dropped, and
// whose selected objects take the object commands.
#pragma once

#include "actiondiagram/variable/ryobjpalette.h"

#include "platform/rygui/rymenu.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"

#include <memory>
#include <vector>

class JnBoxEntry;
class ListBox;
class JnDragObject;
class JnObj;
class JnObjType;
class JnWinActionDiagram;
class JnWinOwnDrawFixedHorLB;
class RyVariable;
class RyVariableEntry;
class RyVariableEntryBox;
class RyVariableStoreView;

class RyVariablePalette : public RyObjPalette {
public:
    // 2 for a palette of the object browser and the object palettes; an editor passes its
    // window id.
    explicit RyVariablePalette(int iType = kJnBrowserPalette);
    // Keeps its state, releases its views and drops the stores nothing uses any more.
    ~RyVariablePalette() override;

    // Opens the palette on the functions; the editor it serves, or null.
    void Init(JnContainer<JnObj>& functions, JnWinActionDiagram* pEditor);
    void AddFunction(JnObj* pFunction);
    // Looks up every shown function's store again and redraws.
    void Refresh();
    // The Create Variable command: 1 when a variable was created.
    int CreateVariable();
    // Removes (fApply 1) the selected variables and members, or answers whether it could (0).
    int fRemoveSelection(int fApply);
    // 0 shows the selected view member's option in the menu; a text id of 11898 to 11901
    // sets it.
    int fSetViewContains(int iContainsId);

    // Appends what a developer would type for the entry; 1 when something valid was written.
    int fAppendReferenceText(RyVariableEntry* pEntry, JnObj* pObject);
    const RyString& rkGetDragText() const { return m_strDragText; }
    // The function at the top of the entry's branch and the class of the class group nearest
    // that top (0 outside one).
    JnObj* pobjGetSelectionFunction(RyVariableEntry* pEntry, int& eClass);
    // The nearest variable entry at or above the entry.
    static RyVariableEntry* pkFindEntryVariable(RyVariableEntry* pEntry);
    // The dragged model objects: objects, and the real objects of query objects; nothing
    // is made real unless fMakeReal.
    void GetDroppedObjects(JnContainer<JnObj>& objects, int fMakeReal);

    JnWinActionDiagram* pkGetEditor() const { return m_pEditor; }
    // The first pop-up of the shared menu, null without a window system.
    Menu* pkGetPopupMenu() const { return m_pPopup; }
    RyVariableEntryBox* pkGetVariableBox() const { return m_pBox.get(); }
    ListBox* pkGetListBox() const;
    JnContainer<JnObj>& rkGetFunctions() { return m_functions; }
    // The selected entries in selection order, the current one when none is selected.
    void GetSelectedEntries(std::vector<RyVariableEntry*>& entries);

    // ---- the palette's operations ----
    void OKed() override;
    void DoPopUp(Point point) override;
    void LoadTopLevel(JnContainer<JnBoxEntry>* pEntries, JnBoxEntry*& rpEntry) override;
    int fLoadBranch(JnBoxEntry* pEntry, int fWholeBranch, RyCancelDialogCtrl* pCancel) override;
    void PressedIns() override;
    int fmyMenuCommand(int iItemId) override;
    void SetFlags(JnBoxEntry* pEntry) override;
    void SaveEnv(int iUnused) override;
    int iGetDialogHelpID() override;
    int fIsVariablePal() override { return 1; }
    // An editor's variable palette is shown beside it from its first opening.
    int fShownAtFirst() override { return m_pEditor != nullptr; }
    void GetSelectedObjects(JnContainer<JnObj>& objects) override;
    void Close(Event& evt) override;
    void ListBoxClk(ControlEvt& evt) override;
    void ListBoxSel(ControlEvt& evt) override;
    int CanDrag() override;
    int fCanDrop(POINT pt) override;
    int fDrop(POINT pt) override;

private:
    RyVariableEntry* pkEntryAt(POINT pt);
    RyVariableEntry* pkCurrent();
    int fAppendPath(RyVariableEntry* pEntry);
    static int fTakesDrops(RyVariableEntry* pVariableEntry);
    static int fDropsAs(JnObjType* pType);

    RyString m_strDragText;
    JnWinActionDiagram* m_pEditor = nullptr;
    std::vector<std::unique_ptr<RyVariableStoreView>> m_views;
    std::unique_ptr<JnWinOwnDrawFixedHorLB> m_pList;
    JnContainer<JnObj> m_functions;
    std::unique_ptr<RyVariableEntryBox> m_pBox;
    std::unique_ptr<Menu> m_pOwnMenu;
    Menu* m_pPopup = nullptr;
    Accel m_accel;
};

// Opens a variable palette of the object browser on the stored Functions among the objects;
// null (and a beep) without any, or without a main frame to keep it.
RyVariablePalette* pkRyOpenVariablePalette(JnContainer<JnObj>& objects);

// When the drag list holds an item of the kind, every item of another kind goes.
void KeepDragObjectsOfKind(JnContainer<JnDragObject>& drags, int iKind);
