// The model editor: an editor window that lists the triples of a set of root objects as an
// indented source-verb-target tree filtered by verb group, depth, level and usage, with an
// entry line above the list in which triples are typed, changed, moved and removed and
// objects deleted, a one-step undo of those operations, its options dialog and its report.
#pragma once

#include "winbase/main/jnwinmdichild.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/jncontainer.h"

#include <memory>
#include <string>
#include <vector>

class JnChangedTriple;
class JnDeleteBucket;
class JnObj;
class JnObjType;
class JnTriple;
class JnTripleEditorDisplay;
class JnTripleScope;
class JnTrpRmvBucket;
class JnVerb;
class JnVerbAlias;
class JnVerbGroup;
class RyOleDropTarget;

// One row of the editor: the triple shown (or a stop triple), its depth and its display
// line, which the row owns.
struct JnTripleEditorRow {
    JnTripleEditorRow(JnTriple* pRowTriple, int iRowDepth) : pTriple(pRowTriple), iDepth(iRowDepth) {}
    ~JnTripleEditorRow();
    JnTripleEditorRow(const JnTripleEditorRow&) = delete;
    JnTripleEditorRow& operator=(const JnTripleEditorRow&) = delete;

    JnTriple* pTriple;
    int iDepth;
    char* pszText = nullptr;
};

// A step of the navigation history: the object descended into and the row to return to.
struct JnZoomEntry {
    JnObj* pObj;
    int iIndex;
};

// A combo box of metamodel items, each shown through a text function; the items are the
// box's lines in order.
template <class T> class JnItemCombo {
public:
    using TextFn = const char* (*)(T*);
    JnItemCombo(Window* pOwner, int iId, TextFn pfnText) : m_box(pOwner, iId), m_pfnText(pfnText) {}

    void Fill(const std::vector<T*>& items)
    {
        m_box.Clear();
        m_items.clear();
        for (T* p : items)
            if (m_box.AddString(m_pfnText(p)) >= 0) m_items.push_back(p);
    }
    T* Current() const
    {
        int i = m_box.GetCurrentIndex();
        return i >= 0 && i < static_cast<int>(m_items.size()) ? m_items[static_cast<size_t>(i)] : nullptr;
    }
    int iIndexOf(const T* p) const
    {
        for (size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i] == p) return static_cast<int>(i);
        return -1;
    }
    void Select(const T* p) { m_box.ChangeCurrentIndex(iIndexOf(p)); }
    void SetTextFn(TextFn pfnText) { m_pfnText = pfnText; }
    const std::vector<T*>& Items() const { return m_items; }
    ComboBox& Box() { return m_box; }

private:
    ComboBox m_box;
    std::vector<T*> m_items;
    TextFn m_pfnText;
};

class JnTripleEditor : public JnWinMDIChild {
public:
    // With fDeferFilter 0 the editor shows its focus types at once at depth 1; with 1 it
    // waits for ShowObjects.
    explicit JnTripleEditor(int fDeferFilter);
    ~JnTripleEditor() override;

    // ---- showing ----
    void ShowObjects(JnContainer<JnObj>& objects);
    // Rebuilds rows and list; iIndex is the row to select, -1 keeps the selection and top row.
    void Filter(int iIndex);
    void SetDepth(int iDepth);
    void ToggleUsage();
    void Descend();
    void Ascend();
    void ToTop();
    void ClearFocus();
    // Sets the focus types from the list (null: from the profile key "Focus").
    void SetFocusTypes(const std::vector<JnObjType*>* pTypes);

    // ---- rows and current object ----
    // The stored triple of row iIndex (-2: the selected row).
    JnTriple* pkGetRowTriple(int iIndex);
    JnObj* pobjGetCurrentObject(int fReport);
    // The focus object (the top of the history) when it is stored.
    JnObj* pkGetFocusObject();
    int iGetRowCount() const { return static_cast<int>(m_rows.size()); }
    const JnTripleEditorRow* pkGetRow(int iIndex) const;
    int iGetSelectedRow();
    void SelectRow(int iIndex);
    // 1 source, 2 verb, 3 target.
    int iGetColumn() const { return m_iColumn; }
    void SetColumn(int iColumn);
    int iGetDepthLimit() const { return m_iDepthLimit; }
    int fIsUsageView() const { return m_fUsage; }
    int fIsInsertMode() const { return m_fInsert; }
    int fShowLevel() const { return m_fShowLevel; }
    int fShowStop() const { return m_fShowStop; }
    int fShowCont() const { return m_fShowCont; }
    int fHighLightMods() const { return m_fHighLightMods; }
    const std::vector<JnObjType*>& rkGetFocusTypes() const { return m_focusTypes; }
    size_t nHistory() const { return m_history.size(); }
    JnVerbGroup* pkGetVerbGroup() { return m_verbGroups.Current(); }
    JnTripleEditorDisplay* pkGetDisplay() const { return m_pDisplay.get(); }
    // The verb flag of a verb id (ids beyond the table have none).
    int fVerbFlag(int iVerbId) const;

    // ---- entry and triple operations ----
    void EnterTriple(int fChange);
    void RemoveTriple();
    void DeleteObject();
    void Undo();
    void BeginMove();
    void EndMove(int iDropRow);
    int fCanAddTriple();
    int fCanChangeTriple();
    void SyncEntryFromRow(int fAll);
    void SyncEntryFromTriple(JnTriple* pTriple);
    void SyncEntryFromFocus();
    void ClearEntry();
    void SetSourceObject(JnObj* pObj);
    void SetTargetObject(JnObj* pObj, JnVerb* pVerb);
    void SetSourceType(JnObjType* pType, int fRefill);
    void SetTargetType(JnObjType* pType);
    void SelectVerbAlias();
    void SelectVerbGroup();
    void ShowVerbValues(JnVerb* pVerb, const char* pszText);
    JnObj* pkGetSourceObject() const { return m_pSourceObj; }
    JnObj* pkGetTargetObject() const { return m_pTargetObj; }
    JnObjType* pkGetSourceType() const { return m_pSourceType; }
    JnObjType* pkGetTargetType() const { return m_pTargetType; }
    int fValuesShown() const { return m_fValuesShown; }
    JnItemCombo<JnVerbAlias>& Aliases() { return m_aliases; }
    JnItemCombo<JnObjType>& ObjectTypes() { return m_types; }
    JnItemCombo<JnVerbGroup>& VerbGroups() { return m_verbGroups; }
    SingleLineEdit& SourceEdit() { return m_source; }
    SingleLineEdit& TargetEdit() { return m_target; }
    ComboBox& ValuesCombo() { return m_values; }
    // Whether Undo would do something now, and the text of its item.
    int fCanUndo();
    int iUndoTextId();

    // ---- the options and the report ----
    void OptionsDialog() override;
    void PrintView() override;
    // The options dialog's OK.
    void SetOptions(int fShowLevel, int fShowStop, int fShowCont, int fHighLightMods);

    // ---- slots of the editor window ----
    void Cancelled() override { Ascend(); }
    void OKed() override { EnterTriple(0); }
    void OwnerDraw(DRAWITEMSTRUCT* pDraw) override;
    void MeasureItem(MEASUREITEMSTRUCT* pMeasure) override;
    void RePaintDiag() override { Filter(-1); }
    void DropDragRect() override;
    void DoPopUp(Point point) override;
    void ActivateBars(int fActive) override;
    void DoubleClick() override { Descend(); }
    void PressedDel() override;
    int CanDrag() override;
    int fCanDrop(POINT pt) override;
    int fDrop(POINT pt) override;

    // ---- window events ----
    void UserEvent(Event& evt) override;
    void FocusChange(FocusChangeEvt& evt) override;
    void ReSize(ReSizeEvt& evt) override;
    void Expose(ExposeEvt& evt) override;
    void EditChange(ControlEvt& evt) override;
    void ListBoxClk(ControlEvt& evt) override;
    void ListBoxSel(ControlEvt& evt) override;
    void MenuInit(MenuInitEvt& evt) override;
    void MenuCommand(MenuCommandEvt& evt) override;

    // The editor's menu states, as MenuInit sets them.
    void UpdateMenu(Menu* pMenu);
    void UpdateCaptionAndStatus();
    // Whether the rows were built at the model's current change count.
    int fIsCurrent() const;
    // Rebuilds the rows when the model changed since they were built.
    void ReSync();

protected:
    // Wide enough that each control's share of the width shows it whole, and a page of rows.
    void FitToContent() override;

private:
    friend class JnTripleEditorDisplay;

    void InitSettings(int fDeferFilter);
    void LoadLists();
    void Layout();
    // The height of the combo boxes and edits above the rows.
    int iControlHeight();
    void FreeRows();
    void FreeUndo();
    // Our own change of the model: the rows still hold live triples, so they count as current.
    void OwnChange() { m_iStamp = iChangeCountNow(); }
    static int iChangeCountNow();
    void RebuildVerbFlags();
    void CollectRoots(std::vector<JnObj*>& roots);
    void AddTripleRows(JnObj* pObj, int iDepth);
    void AddUsageRows(JnObj* pObj, int iDepth);
    void AddRow(JnTriple* pTriple, int iDepth);
    // Builds the display text of every row and fills the list; the row to select.
    int FillList(JnTriple* pKeep, int iSelect, int& iTop);
    void CollectScope(JnTripleScope& scope, int iRow);
    int FindInsertPosition(JnObj* pSource, JnVerb* pVerb, JnTriple*& rpRef, int iRow);
    void InsertTripleRows(JnTriple* pTriple, JnTriple* pQualifier);
    JnTriple* AddTriple(const char* pszSource, JnVerbAlias* pAlias, const char* pszTarget, JnObj* pSource,
                        JnObj* pTarget, JnTripleScope& scope);
    JnChangedTriple* ChangeTriple(const char* pszSource, JnVerbAlias* pAlias, const char* pszTarget, JnObj* pSource,
                                  JnObj* pTarget, JnTripleScope& scope, JnTriple* pTriple);
    // The number rule of the numeric verbs, on adding as on changing; 0 after reporting a
    // number out of range.
    int fCheckNumber(JnVerb* pVerb, JnVerbAlias* pAlias, JnObj* pTarget);
    void CleanUpApiVarStore(JnTriple* pTriple);
    void FillSourceAliases(JnObjType* pType);
    void FillTargetAliases(JnObjType* pType);
    void FillContinuationAliases(JnVerbAlias* pAlias);
    void FillAllAliases();
    void FillAliases(std::vector<JnVerbAlias*> aliases, int fInverse, JnVerbAlias* pKeep);
    int fInVerbGroup(JnVerb* pVerb) const;
    void SetEntryText(SingleLineEdit& edit, JnObj* pObj);
    void RunObjectCommand(int iId);
    int iControlAt(POINT pt);
    void Beep();

    // Controls.
    SingleLineEdit m_source;
    JnItemCombo<JnVerbAlias> m_aliases;
    ComboBox m_values;
    SingleLineEdit m_target;
    JnItemCombo<JnObjType> m_types;
    FixedText m_targetTypeLabel;
    JnItemCombo<JnVerbGroup> m_verbGroups;
    ListBox m_rowList;
    std::unique_ptr<JnTripleEditorDisplay> m_pDisplay;
    std::unique_ptr<RyOleDropTarget> m_pDropTarget;

    // Rows, history, shown objects, focus types and the verb group's verbs.
    std::vector<std::unique_ptr<JnTripleEditorRow>> m_rows;
    std::vector<JnZoomEntry> m_history;
    std::vector<JnObj*> m_shown;
    std::vector<JnObjType*> m_focusTypes;
    std::vector<JnVerb*> m_verbs;
    std::vector<int> m_verbFlags;
    int m_iStamp = -1;

    // Flags and numbers.
    int m_fInsert = 0;
    int m_fShowLevel = 0;
    int m_fShowStop = 0;
    int m_fShowCont = 0;
    unsigned char m_fHighLightMods = 0;
    unsigned char m_fShowUsage = 0;
    int m_fShowLibrary = 0;
    int m_fShowScoped = 0;
    int m_fUsage = 0;
    int m_fVerbFlagsDirty = 1;
    int m_fValuesShown = 0;
    int m_iDropRow = -1;
    int m_iRememberedRow = -1;
    int m_iDepthLimit = 1;
    int m_iColumn = 1;
    int m_fRefilling = 0;
    int m_fKeepEntry = 0;

    // Entry state and the undo slots.
    JnVerb* m_pValuesVerb = nullptr;
    JnObjType* m_pSourceType = nullptr;
    JnObjType* m_pTargetType = nullptr;
    JnObj* m_pSourceObj = nullptr;
    JnObj* m_pTargetObj = nullptr;
    JnTriple* m_pMoveTriple = nullptr;
    JnObjType* m_pAliasType = nullptr;
    std::unique_ptr<JnChangedTriple> m_pChange;
    std::unique_ptr<JnTrpRmvBucket> m_pRemoval;
    std::unique_ptr<JnDeleteBucket> m_pDelete;
    int m_iUndoStamp = -1;
};

// The model editor to show objects in: an open one (not closed) without a focus object,
// else a new one waiting for ShowObjects.
JnTripleEditor* JnFindTripleEditor();
// Command 32969 and the start-up windows: a new editor on the focus types.
JnTripleEditor* JnNewTripleEditor();
