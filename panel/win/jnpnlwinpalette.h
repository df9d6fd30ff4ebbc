// The element palette of the panel designer: the layout's element tree in a floating tree
// palette, each element with its object icon and the colour of its origin (inherited, real or
// deleted). Selecting entries selects the elements; its context menu creates, changes and
// removes elements; Delete deletes them.
#pragma once

#include "winbase/controls/jnboxentry.h"
#include "winbase/controls/jnwintreebox.h"
#include "winbase/dialogs/jnwinpalette.h"

#include "platform/ryutil/jncontainer.h"

#include <memory>
#include <string>
#include <vector>

class JnPanel;
class JnPnlElem;
class JnPnlPopupMenu;
class JnPNLWinPalette;
class JnWinDevEdit;
class JnWinOwnDrawFixedHorLB;
class Window;

// The creation pattern of the element's context menu: "Create %s", or on a report
// "Add %s to <element>".
std::string strElementCreatePattern(JnPanel* pPanel, JnPnlElem* pElem);
// Carries out a creation command of the element's context menu (a sibling or a child of a
// type), its dialogs over pParent: 1 when the command was one.
int fElementCreationCommand(Window* pParent, int iItemId, JnPnlElem* pElem, JnWinDevEdit* pEditor);

// A line of the tree: an element (kind 0), or an error line (any other kind) shown as
// "<error>".
class JnPNLPaletteEntry : public JnBoxEntry {
public:
    JnPNLPaletteEntry(JnPNLWinPalette* pPalette, int iKind, JnPnlElem* pElem, JnBoxEntry* pParentEntry);
    ~JnPNLPaletteEntry() override;
    void FindProps() override;
    void SetAttr(int iVariant, int fSelected, Brush*& pBackground, LONG& lTextColor) override;
    void LocateBitmap(int iVariant, int fSelected, int& iColumn, int& iRow) override;
    JnBoxEntryMask* pkNewBoxEntryMask() override;

    int iGetKind() const { return m_iKind; }
    // The element of an element line; null for an error line.
    JnPnlElem* pkGetElement() const { return m_iKind == 0 ? m_pElem : nullptr; }
    // The text colour the line was last given (for tests and the status text).
    LONG lGetLastTextColor() const { return m_lLastColor; }

private:
    JnPNLWinPalette* m_pPalette;
    int m_iKind;
    JnPnlElem* m_pElem;
    int m_i1 = 0, m_i2 = 0;
    LONG m_lLastColor = 0;
    friend class JnPNLPaletteEntryMask;
};

// A line's name, kind and element, to expand the same lines again after a reload.
class JnPNLPaletteEntryMask : public JnBoxEntryMask {
public:
    explicit JnPNLPaletteEntryMask(JnPNLPaletteEntry* pEntry);
    int fMatch(JnBoxEntry* pEntry) override;

private:
    std::string m_strName;
    int m_iKind;
    JnPnlElem* m_pElem;
    int m_i1, m_i2;
};

class JnPNLWinPaletteBox : public JnWinTreeBox {
public:
    JnPNLWinPaletteBox(JnPNLWinPalette* pPalette, ListBox* pList);
};

class JnPNLWinPalette : public JnWinPalette {
public:
    // The palette of the panel's layout, titled by its device ("Panel Palette" ...), its tree
    // loaded and opened to the level the profile gives.
    JnPNLWinPalette(const char* pszCaption, int iHelpId, JnWinDevEdit* pEditor, JnPanel* pPanel);
    ~JnPNLWinPalette() override;

    JnPanel* pkGetPanel() const { return m_pPanel; }
    JnWinDevEdit* pkGetEditor() const { return m_pEditor; }
    JnPNLWinPaletteBox& rkGetBox() { return *m_pTreeBox; }
    // The list the tree is shown in.
    JnWinOwnDrawFixedHorLB* pkGetList() const { return m_pList.get(); }
    JnPnlPopupMenu* pkGetContextMenu() const { return m_pContextMenu.get(); }
    // The elements of the entries selected at the last selection change.
    const JnContainer<JnBoxEntry>& rkGetSelection() const { return m_selection; }
    // The entry of the element among the loaded lines (depth first); null when none.
    JnPNLPaletteEntry* pkFindEntry(JnPnlElem* pElem);
    // The creation pattern of the context menu for the element: "Create %s", or on a report
    // "Add %s to <element>".
    std::string CreatePattern(JnPnlElem* pElem) const;
    // Reloads the tree and selects the entries of the elements again.
    void ReSyncSelection();
    // Selects the entries of the elements (the first one current), opening the branches
    // above them; an element the tree does not list is left out.
    void ShowSelection(const std::vector<JnPnlElem*>& elems);
    // The element's entry, its ancestors' branches opened; null when the tree does not list it.
    JnPNLPaletteEntry* pkRevealEntry(JnPnlElem* pElem);

    void LoadTopLevel(JnContainer<JnBoxEntry>* pEntries, JnBoxEntry*& rpEntry) override;
    int fLoadBranch(JnBoxEntry* pEntry, int fWholeBranch, RyCancelDialogCtrl* pCancel) override;
    void DoPopUp(Point point) override;
    void PressedIns() override;
    void PressedDel() override;
    int fmyMenuCommand(int iItemId) override;
    void SetMDIStatusText(JnBoxEntry* pEntry) override;
    int iGetDialogHelpID() override;
    void Close(Event& evt) override;
    void ListBoxClk(ControlEvt& evt) override;
    // Dragging the selected elements (all but the panel's own), and drops on an entry's element:
    // the palette's elements moved or referenced there, model objects added or referenced.
    int CanDrag() override;
    int fCanDrop(POINT pt) override;
    int fDrop(POINT pt) override;
    // The entry under a client point of the palette, highlighted as the drop's target.
    JnPNLPaletteEntry* pkDropEntryAt(POINT pt);

private:
    JnPNLPaletteEntry* pkCurrentEntry();
    void RefillSelection();

    int m_iHelpId;
    Accel m_accel;
    JnWinDevEdit* m_pEditor;
    JnPanel* m_pPanel;
    std::unique_ptr<JnPnlPopupMenu> m_pContextMenu;
    std::unique_ptr<JnWinOwnDrawFixedHorLB> m_pList;
    std::unique_ptr<JnPNLWinPaletteBox> m_pTreeBox;
    JnContainer<JnBoxEntry> m_selection;
};
