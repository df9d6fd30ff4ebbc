// The window base's grids: a grid control laid out by a named grid layout of the resource
// library, whose rows each carry the caller's object; rows kept sorted, iterated and
// removed by that object, column widths adapted to the application font, the grid fitted
// into its owner, editable and read-only columns coloured, and double clicks,
// right-button releases and the left button's drags passed to the owner. The buffered grid
// serves its rows from a temporary record file.
#pragma once

#include "platform/rygui/rycontrolwin.h"
#include "winbase/controls/rygridcontrol.h"
#include "winbase/error/errtemp.h"

#include <map>
#include <memory>
#include <vector>

class Brush;
class JnWinDialog;
class JnWinMDIChild;
class RyErrMDIWindow;
class RyWinPropertyPage;

// The grid's window style: a child window with the grid's own style bits.
constexpr DWORD kJnGridWindowStyle = 0x400003D0;
// Added to a template grid's style bits.
constexpr DWORD kJnGridTemplateStyle = 0x800000;

// Answers greater than zero when the first object sorts after the second.
using JnGridCompare = int (*)(void* pRow, void* pNew);

class JnWinHgrid : public RyControlWindow {
public:
    // A 600 by 450 grid in the owner at (0, 0), in the application font, with the layout
    // name as its caption; colours when asked.
    JnWinHgrid(JnWinDialog* pOwner, const char* pszLayout, CvID id, int iTopMargin, bool fColours);
    JnWinHgrid(JnWinMDIChild* pOwner, const char* pszLayout, CvID id, int iTopMargin, bool fColours);
    // On a page the grid keeps the page's font.
    JnWinHgrid(RyWinPropertyPage* pOwner, const char* pszLayout, CvID id, int iTopMargin, bool fColours);
    ~JnWinHgrid() override;

    // ---- rows ----
    virtual void Add(void* pUserData, const char* pszRow, int fFlag);
    // A row text of a known length (-1: up to its terminating zero), which may hold the zero
    // byte of an unchecked check cell.
    void AddBytes(void* pUserData, const char* pRow, int nLength, int fFlag);
    void InsertSorted(void* pUserData, const char* pszRow, JnGridCompare pfnCompare);
    void ChangeSorted(void* pUserData, const char* pszRow, JnGridCompare pfnCompare);
    void Remove(void* pUserData);
    void ReSet();
    int GetCount();
    int Row();
    void ChangeCurrentIndex(int iRow);
    void SelectLast();
    void* GetCurrentItem();
    void* GetFirstItem();
    void* GetNextItem();
    int GetRecord(void* pBuffer, int iRow);
    // Puts a whole record (user data and fields) in place of the row's; the current row stays.
    int SetRecord(const void* pBuffer, int iRow);
    // The selected rows in grid order.
    std::vector<int> SelectedRows() const { return Grid()->SelectedRows(); }
    // The row buffer: 4 bytes of user data and the field area.
    unsigned char* Data() { return m_record; }
    int Extent();

    // ---- layout and look ----
    void Init();
    void FitToParent();
    void FitColumns();
    // Shows or hides a column (0 is the user data).
    void ShowColumn(int iColumn, int fShow);
    void SetColors();
    void Update();
    void UpdateView(int fRedraw);
    LRESULT Message(UINT uMsg, WPARAM wParam, LPARAM lParam);
    void SetParentTopMargin(int iMargin) { m_iTopMargin = iMargin; }
    void SetParentBottomMargin(int iMargin) { m_iBottomMargin = iMargin; }
    RyGridControl* Grid() const { return static_cast<RyGridControl*>(GetWrappedControl()); }

    // The caller's object of a user-data handle, and the handle of an object (0 for null).
    void* pkUserData(DWORD dwHandle) const;
    DWORD dwHandleOf(void* pUserData);

    void MouseButtonDn(MouseEvt& evt) override;
    void MouseButtonUp(MouseEvt& evt) override;
    void MouseDblClk(MouseEvt& evt) override;
    void MouseDrag(MouseEvt& evt) override;

protected:
    enum class OwnerKind { Editor, Page, Dialog, MessageLog };
    JnWinHgrid(Window* pOwner, OwnerKind eKind, const char* pszLayout, CvID id, int iTopMargin, int fAppFont);
    void Construct();
    // Every tab in the field area becomes a zero byte.
    void TerminateData();
    // Clears the row buffer and builds a record of the user data and the row text (its bytes
    // up to the terminating zero, or nLength of them), cut at the record's field area and at
    // iMaxText bytes.
    void BuildRecord(void* pUserData, const char* pszRow, int iMaxText, int nLength = -1);
    // The user data of the row buffer.
    void* BufferUserData() const;
    int ReadRow(int iRow);
    // A dialog's grid takes the first place of the dialog's layout, above its controls and
    // buttons, and the dialog grows to show it at its first size.
    void TakeDialogPlace();

private:
    OwnerKind m_eOwnerKind;
    int m_fInLayout = 0;
    Window* m_pOwner;
    unsigned char m_record[kJnGridMaxRecord] = {};
    int m_iTopMargin;
    int m_iBottomMargin = 0;
    int m_iIteration = -1;
    std::unique_ptr<Brush> m_pBackground;
    // Pointers are 8 bytes, the record's user data 4: the record holds a handle into this
    // table, 1 for its first entry.
    std::vector<void*> m_userData;
    std::map<void*, DWORD> m_handles;
};

// A grid whose rows live in a temporary record file and reach the grid control on demand
// through the data callback, which serves the one registered buffered grid.
class RyBuffGrid : public JnWinHgrid {
public:
    RyBuffGrid(JnWinMDIChild* pOwner, const char* pszLayout, CvID id, int iTopMargin);
    // The grid of the message log window, a top-level window.
    RyBuffGrid(RyErrMDIWindow* pOwner, const char* pszLayout, CvID id, int iTopMargin);
    // Clears its registration, then closes and deletes the record file.
    ~RyBuffGrid() override;

    virtual int AddToBuffer(void* pUserData, const char* pszRow);
    // The file's bytes of row data per half; at most a whole record of a grid.
    void SetBufferRecordLength(int n);
    void AttachBuffer();
    void ClearBuffer();
    RyTempRecordFile& rkGetFile() { return m_file; }

    // The grid the data callback serves; null for none.
    static void Register(RyBuffGrid* pGrid);
    static RyBuffGrid* pkRegistered();
    static LONG DataCallback(void* pUnused, int iKind, int32_t iRow, void* pRecord);

private:
    RyTempRecordFile m_file;
};
