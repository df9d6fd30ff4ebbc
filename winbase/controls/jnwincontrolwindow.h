// The wrapper of every list and tree box of the workbench: the box's state, its owner's
// callbacks for selection, clicks, the mouse and keys, single and multiple selection,
// paging, the drop highlight while something is dragged over it, and drags out of it
// through the drag-and-drop messages. The items are box entries, or with an entry list of
// the box's own, plain texts.
#pragma once

#include "platform/ryutil/rypool.h"
#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rycontrolwin.h"
#include "winbase/controls/jnboxentry.h"

#include <memory>

class JnDummyContainer;
class JnWinControlWindow;

// The owner's callbacks; owners derive from it and pass themselves.
class BoxHandler {
public:
    virtual ~BoxHandler() = default;
    // The text shown for an entry of a box with its own entry list.
    virtual const char* GetObjName(void*) { return ""; }
    // The current item changed.
    virtual void ObjectSelected(Window*, void*) {}
    // The control reported a click on an item.
    virtual void ObjectClicked(Window*, void*) {}
    virtual void MouseButtonDn(Window*, MouseEvt&) {}
    // Non-zero when the handler used the key.
    virtual int KeyDown(Window*, KeyEvt&, JnWinControlWindow*) { return 0; }
    // Sorts a box's own entry list before it is shown.
    virtual void SortBox(JnContainer<JnDummyContainer>*) {}
};

// The state of one wrapped box.
struct BoxData {
    ListBox* pListBox = nullptr;
    ComboBox* pComboBox = nullptr;
    int fMultiSel = 0;
    int iCurrent = -1;
    int fRedrawControl = 1;
    BoxHandler* pHandler = nullptr;
    int fOwnEntryList = 0;
    int iDisableCount = 0;
    int fTestUnique = 1;
    Window* pOwner = nullptr;
    int fKeepSelection = 0;
    // 32 bits: a box of more than 65535 items keeps its count.
    int iCount = 0;
    int fADFlag = 0;
    int iDropHighlight = -1;
    int fClickCompleted = 1;
    std::unique_ptr<MouseEvt> pHeldButtonDn;
    int fNeedDrag = 1;
    int fExtendedHeight = 0;
    int fAutoDelete = 1;

    HWND hbox() const;
};

// The style value the control window is built with.
constexpr DWORD kJnControlWindowStyle = 128;

class JnWinControlWindow : public RyControlWindow, public JnClassCount {
public:
    // Wraps the control (owned unless SetNoAutoBoxDelete); with fHorizontalExtent the items
    // scroll sideways.
    JnWinControlWindow(Window* pOwner, BoxHandler* pHandler, ListBox* pListBox, int fHorizontalExtent,
                       int fOwnEntryList);
    JnWinControlWindow(Window* pOwner, BoxHandler* pHandler, ComboBox* pComboBox, int fHorizontalExtent,
                       int fOwnEntryList);
    ~JnWinControlWindow() override;

    // ---- the box's own operations, in slot order ----
    // Empties the owner's entry store.
    virtual void FlushObj() = 0;
    // The current item's data.
    virtual void* pkGetSelected() = 0;
    virtual void AdjustSelRect(RECT&, void*) {}
    // The handler's button-down, then the control's own handling.
    virtual void ButtonDn(MouseEvt& evt);
    virtual void ButtonUp(MouseEvt& evt);

    // ---- current item ----
    int GetCurrentIndex();
    int ChangeCurrentIndex(int iIndex);
    void DeSelect();
    void Clear();
    int iGetSelectCount();
    int ffHasBeenChanged();

    // ---- filling from an entry tree ----
    void FillParameters(JnContainer<JnBoxEntry>& entries);
    void Flush();
    int fDeleteItem(JnBoxEntry* pEntry);
    int fReplaceBucket(JnBoxEntry* pEntry);
    int fReplace(void* pOld, void* pNew);

    // ---- counting and visibility ----
    int iGetCount();
    int iGetPageSize();
    int fIsItemVisible();
    void SetTop();
    void PageDown();

    // ---- hit testing and the drop highlight (device units of the box) ----
    void* OnWhat(POINT pt, int& iIndex);
    void* OnSelected(POINT pt);
    void* DraggedItem(POINT pt);
    void DrawRect(int iIndex);
    void DropDragRect();
    RECT oGetSelRect(int iIndex);

    void DisableRedraw();
    void EnableRedraw();

    void SetMultiSelBox() { m_pData->fMultiSel = 1; }
    void SetKeepSelection() { m_pData->fKeepSelection = 1; }
    void SetTestUnique(int fTestUnique) { m_pData->fTestUnique = fTestUnique; }
    void NeedDrag(int fNeedDrag) { m_pData->fNeedDrag = fNeedDrag; }
    void SetADFlag() { m_pData->fADFlag = 1; }
    void SetExtendedHeight() { m_pData->fExtendedHeight = 1; }
    int fIsExtendedHeight() const { return m_pData->fExtendedHeight; }
    void SetNoAutoBoxDelete() { m_pData->fAutoDelete = 0; }
    HWND Handle(unsigned short) const { return m_pData->hbox(); }
    BoxData& rkGetData() { return *m_pData; }
    const BoxData& rkData() const { return *m_pData; }
    int fIsAlive() const { return m_fAlive; }

    // Counted: the control is disabled while any Disable is not matched by an Enable.
    void Enable();
    void Disable();
    void SetFocus();

    void MouseButtonDn(MouseEvt& evt) override;
    void MouseButtonUp(MouseEvt& evt) override;
    void MouseDrag(MouseEvt& evt) override;
    void KeyDown(KeyEvt& evt) override;
    void Close(Event& evt) override;
    void ListBoxClk(ControlEvt& evt) override;
    void ListBoxSel(ControlEvt& evt) override;

protected:
    // The items of an entry and its descendants, after the position (advanced).
    int fTreeToList(JnBoxEntry* pEntry);
    int fBranchToList(int& iPos, JnBoxEntry* pEntry);
    // Removes the entry's shown descendants and deletes its shown children; with fDelete
    // the entry too. Answers the entry's index plus one, 0 when nothing was removed.
    int iFlushBucket(JnBoxEntry* pEntry, int fDelete);
    void SetCount();
    // The control's list (the combo box's when it has no list box).
    BaseListBox* pkBox() const;
    JnBoxEntry* pkEntryAt(int iIndex) const;
    int iIndexOf(const void* pData) const;

private:
    int iReadCurrent() const;

    std::unique_ptr<BoxData> m_pData;
    int m_fAlive = 0;
};
