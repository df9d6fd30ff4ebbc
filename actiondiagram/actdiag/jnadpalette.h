// The instruction palette: the floating tree beside an action diagram editor. Its top level
// lists the statement table's operations; below them, what a statement can name: the
// function's panel events, the diagram's subroutines, object types with their verbs,
// versions with their levels, languages and variants. An entry's text goes to the editor's
// entry line, or the entries are dragged into the diagram.
#pragma once

#include "winbase/controls/jnboxentry.h"
#include "winbase/controls/jnwintreebox.h"
#include "winbase/dialogs/jnwinpalette.h"

#include "platform/rygui/rymenu.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"

#include <memory>
#include <vector>

class JnADTabOperation;
class JnObj;
class JnWinActionDiagram;
class JnWinOwnDrawFixedHorLB;
class JnADWinPalette;

// What an entry stands for.
enum JnADPaletteKind : int {
    kPalEvent = 0,      // a panel element of type 1 of the function's variable store
    kPalOperation = 1,  // a statement table operation (with the function and the editor)
    kPalSubroutine = 2, // a subroutine block of the diagram (with the editor)
    kPalSourceType = 3, // an object type that is the source type of some verb
    kPalVerb = 4,       // a verb
    kPalLevel = 5,      // a level of a version
    kPalVersion = 6,    // a version
    kPalLanguage = 7,   // a language
    kPalVariant = 8,    // a variant
    kPalObjectType = 9, // an object type of the full list
};

// The drag object kinds the palette makes.
inline constexpr int kADDragTexts = 3;
inline constexpr int kADDragOperations = 4;
inline constexpr int kADDragPaletteEntries = 7;

class JnADPaletteEntry : public JnBoxEntry {
public:
    JnADPaletteEntry(int iKind, void* pData1, void* pData2 = nullptr, void* pData3 = nullptr);

    int iGetKind() const { return m_iKind; }
    void* pkData(int i) const { return i >= 0 && i < 3 ? m_data[i] : nullptr; }
    // The operation of a kind-1 entry; null for any other.
    JnADTabOperation* pkGetOperation() const;
    // The text the entry contributes to a statement; empty when it gives none.
    RyString GetText() const;

    void FindProps() override;
    void SetAttr(int iVariant, int fSelected, Brush*& pBackground, LONG& lTextColor) override;
    void LocateBitmap(int iVariant, int fSelected, int& iColumn, int& iRow) override;
    JnBoxEntryMask* pkNewBoxEntryMask() override;

private:
    int m_iKind;
    void* m_data[3];
};

// An entry's name, indent, kind and data, with the masks of its children: the same entry after
// a reload when indent and kind are equal and either the data or the name (case-sensitive).
class JnADPaletteEntryMask : public JnBoxEntryMask {
public:
    explicit JnADPaletteEntryMask(JnADPaletteEntry* pEntry);
    int fMatch(JnBoxEntry* pEntry) override;

private:
    RyString m_strName;
    int m_iIndent;
    int m_iKind;
    void* m_data[3];
};

// The palette's tree over its list box; the palette owns the list box and the entries.
class JnADWinPaletteBox : public JnWinTreeBox {
public:
    JnADWinPaletteBox(Window* pOwner, ListBox* pList);
    // Remembers the current entry before a reload, since reloading empties the list.
    void Draw(JnBoxEntry* pEntry) override;
    JnBoxEntry* pkGetCurrentBeforeLoad() const { return m_pBeforeLoad; }

private:
    JnBoxEntry* m_pBeforeLoad = nullptr;
};

class JnADWinPalette : public JnWinPalette {
public:
    // The palette of the editor's function, of the editor's window id as its type.
    JnADWinPalette(JnObj* pFunction, JnWinActionDiagram* pEditor, const char* pszCaption);
    // Records its place and state, then deletes the saved trees, the entries and the list box.
    ~JnADWinPalette() override;

    JnObj* pkGetFunction() const { return m_pFunction; }
    JnWinActionDiagram* pkGetEditor() const { return m_pEditor; }
    JnADWinPaletteBox& rkGetBox() { return *m_pTreeBox; }
    // The text goes to the editor's entry line, or into the drag being collected.
    void Contribute(const RyString& strText);

    // Shown beside its editor from its first opening.
    int fShownAtFirst() override { return 1; }

    // ---- the dialog's operations ----
    void DoPopUp(Point point) override;
    void LoadTopLevel(JnContainer<JnBoxEntry>* pEntries, JnBoxEntry*& rpEntry) override;
    int fLoadBranch(JnBoxEntry* pEntry, int fWholeBranch, RyCancelDialogCtrl* pCancel) override;

    // ---- the palette's operations ----
    int fmyMenuCommand(int iItemId) override;
    void SetFlags(JnBoxEntry* pEntry) override;
    int iGetDialogHelpID() override;
    // Reloads the tree; with fForce the kept entries are dropped and the tree is rebuilt from
    // the statement table, else the kept top level comes back with its branches.
    void DrawAll(int fForce) override;

    // The drag objects of the selection; their number (plus one for a text).
    int CanDrag() override;

private:
    // A top level kept over a reload, with the entry that was current.
    struct SavedTree {
        JnContainer<JnBoxEntry> entries;
        JnBoxEntry* pCurrent = nullptr;
    };
    void FlushSavedTrees();
    // The children of a kind-1 entry.
    void LoadOperationBranch(JnADPaletteEntry* pEntry, std::vector<JnADPaletteEntry*>& children);

    JnObj* m_pFunction;
    JnWinActionDiagram* m_pEditor;
    std::unique_ptr<JnWinOwnDrawFixedHorLB> m_pList;
    std::unique_ptr<JnADWinPaletteBox> m_pTreeBox;
    std::unique_ptr<Menu> m_pMenu;
    Accel m_accel;
    std::vector<std::unique_ptr<SavedTree>> m_saved;
    int m_fForce = 0;
    int m_fCollecting = 0;
    int m_iDragCount = 0;
    std::vector<std::unique_ptr<RyString>> m_dragTexts;
};

// Whether the entry of an operation can expand: some operation has it as parent, or its id
// brings a list (80 with panel events, 100 with subroutines, 2001, 2030, 2561 to 2563).
int fADPaletteOperationExpands(JnADTabOperation* pOperation, JnObj* pFunction, JnWinActionDiagram* pEditor);
