// The tree box: an entry tree shown in an owner-drawn list box, each entry one item
// indented by its depth with dotted connector lines, an expander, an icon and its name.
// The owner (a dialog or an editor window) supplies the top level and, when an entry is
// expanded, its children; the box reloads keeping the expansion of the entries that
// survive, expands branches under a progress controller, answers keys and double clicks,
// and finds entries by scoped name for a test tool.
#pragma once

#include "winbase/controls/jnbox.h"

class JnBitmap;
class RyCancelDialogCtrl;
class JnWinDialog;
class JnWinMDIChild;

// How the tree is filled: by the owner dialog (2, 3), the owner editor window (4), or by
// whoever holds the box (0, 1).
enum : int {
    kJnTreeLoadByHolder = 0,
    kJnTreeLoadByDialog = 2,
    kJnTreeLoadByDialogToo = 3,
    kJnTreeLoadByEditor = 4,
};

class JnWinTreeBox : public Box<JnBoxEntry> {
public:
    // The box over the owner's owner-drawn list box, drawing its icons from the strip of
    // that id (1606, 1607 or 1608) with the variant passed to every entry.
    JnWinTreeBox(int iLoadMode, Window* pOwner, ListBox* pListBox, unsigned uIconStripId, int iIconVariant,
                 int fHorizontalExtent);
    // Deletes the top level with its subtrees unless DisableAutoFlush was called.
    ~JnWinTreeBox() override;

    // ---- the tree box's own operations, in slot order ----
    // Draws lines, expander and icon, and moves the left edge past them.
    virtual int DrawItemText(HDC hDC, int fSelected, JnBoxEntry* pEntry, RECT& rc);
    // Non-zero when the box drew the focus rectangle (the fill) itself.
    virtual int DrawFocusRect(HDC, RECT&) { return 0; }
    virtual int FillRect(HDC, RECT&, Brush*) { return 0; }
    virtual void DrawIcon(HDC hDC, int fSelected, JnBoxEntry* pEntry, RECT& rc);
    // 1 keeps the icon out of the highlight.
    virtual int fTemp() { return 0; }
    // Expands or collapses the entry; null reloads the tree keeping its expansion.
    virtual void Draw(JnBoxEntry* pEntry);

    // ---- loading and showing ----
    void LoadAndDisplay(int iLevels, RyCancelDialogCtrl* pCtrl);
    // The whole tree into the control, or the entry's shown descendants replaced by its
    // current children.
    void Display(int fAll, JnBoxEntry* pEntry);
    void ExpandAll(JnBoxEntry* pEntry);
    void ExpandBranch(JnBoxEntry* pEntry);
    void ExpandToLevel(JnBoxEntry* pEntry, int iLevels, RyCancelDialogCtrl* pCtrl);
    void ToggleNode(int iIndex);

    // ---- drawing, called from the owner's owner-draw operations ----
    void OwnerDraw(DRAWITEMSTRUCT* pDraw);
    void MeasureItem(MEASUREITEMSTRUCT* pMeasure);
    // The item height for a line of text of that height: at least 16 and even, then a
    // multiple of 4.
    static int iItemHeightOfLine(int iLineHeight);
    int iGetItemHeight() const { return m_iItemHeight; }

    // ---- geometry ----
    // Without a context, the application font measures the name.
    void CalcRect(HDC hDC, int fSelected, JnBoxEntry* pEntry, RECT& rc);
    void CalcTextRect(HDC hDC, JnBoxEntry* pEntry, RECT& rc);
    void GetBitmapCoOrd(int iColumn, int iRow, int& x, int& y) const;
    // The visible item whose rectangle holds the point; -1 for none.
    int Locate(POINT pt);
    int CalcTopIndex(JnBoxEntry* pEntry, int iIndex, int iTop, int iPageSize);
    int CountSubTreeEntries(JnBoxEntry* pEntry);
    int GetIndexFromEntry(JnBoxEntry* pEntry) const { return iIndexOf(pEntry); }

    // Selects the entries that are shown; 1 when one of them is not. Multi-selection only.
    int CheckSelected(JnContainer<JnBoxEntry>& entries);
    // "A.B": B among the children of the first entry matching the pattern A; only loaded
    // entries are searched.
    JnBoxEntry* FindEntryByScopedName(const RyString& strName, JnBoxEntry* pStart);
    // Command 1 finds the entry of the name and answers its index; others answer -1.
    LONG QAPartnerCommand(HWND hSender, int iCommand, LONG lDataLen, void* pData);

    void DisableAutoFlush() { m_fAutoFlush = 0; }
    void SetNoDrawFocus() { m_fDrawFocus = 0; }
    JnContainer<JnBoxEntry>& rkGetTree() { return m_tree; }

    void FlushObj() override { Box<JnBoxEntry>::FlushObj(); }
    void* pkGetSelected() override { return GetCurrentSelected(); }
    using Box<JnBoxEntry>::pkGetSelected;
    void AdjustSelRect(RECT& rc, void* pData) override;
    void ButtonDn(MouseEvt& evt) override;
    void ButtonUp(MouseEvt& evt) override;
    LRESULT Dispatch(Event& evt) override;
    void MouseDblClk(MouseEvt& evt) override;
    void KeyDown(KeyEvt& evt) override;
    // The list box's click and selection notifications mean nothing to the tree.
    void ListBoxClk(ControlEvt&) override {}
    void ListBoxSel(ControlEvt&) override {}

private:
    JnWinDialog* pkOwnerDialog() const;
    JnWinMDIChild* pkOwnerEditor() const;
    int fOwnerLoads() const { return m_iLoadMode >= 2 && m_iLoadMode <= 4; }
    // The owner's fill of the top level, after the old one is gone.
    void LoadTop();
    int fLoadBranch(JnBoxEntry* pEntry, int fWholeBranch, RyCancelDialogCtrl* pCtrl);
    // The entry's mask and those of its shown descendants; null when it gives none.
    JnBoxEntryMask* CreateMask(JnBoxEntry* pEntry);
    // Expands again the entries whose masks were expanded, side by side with the masks.
    void fUpdateTree(JnContainer<JnBoxEntry>& entries, JnContainer<JnBoxEntryMask>& masks);
    int fHasNextSibling(JnBoxEntry* pEntry);
    // The strip of the box's id; null (and an internal failure) for any other id.
    JnBitmap* pkIconStrip();
    int iTextWidth(HDC hDC, JnBoxEntry* pEntry) const;
    // The index of the item under the mouse event, corrected for sideways scrolling.
    int iItemAt(const MouseEvt& evt, POINT& pt);

    int m_fAutoFlush = 1;
    int m_iIconVariant;
    JnContainer<JnBoxEntry> m_tree;
    HBITMAP m_hIconStrip = nullptr;
    HBITMAP m_hPlus = nullptr;
    HBITMAP m_hMinus = nullptr;
    int m_fDrawFocus = 1;
    int m_iItemHeight = 16;
    int m_iLoadMode;
    int m_iIndentWidth = 18;
    int m_iIconWidth = 16;
    int m_iIconHeight = 16;
    int m_iCellWidth = 16;
    int m_iCellHeight = 16;
    unsigned m_uIconStripId;
};
