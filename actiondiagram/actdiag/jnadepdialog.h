// The edit point selection dialog of an inheriting function's editor: the inherited edit,
// pre and post points of the diagram in a tree box, nested as they lie or as one flat list,
// sorted by name on request; the chosen point becomes the editor's top block.
#pragma once

#include "winbase/controls/jnboxentry.h"
#include "winbase/controls/jnwintreebox.h"
#include "winbase/dialogs/jnwindialoglstbox.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/rystring.h"

#include <memory>
#include <vector>

class JnADBlock;
class JnWinActionDiagram;

// One listed point: its block, whether it holds no live statement, whether every live
// statement in it is inherited. Its name is the block's statement text, or only the
// keyword while it stands beside its edit point.
class JnADWinExitPointEntry : public JnBoxEntry {
public:
    // With fCanExpand the entry has listed points below it.
    JnADWinExitPointEntry(JnADBlock* pBlock, int fCanExpand);
    JnADBlock* pkGetBlock() const { return m_pBlock; }
    int fIsEmpty() const { return m_fEmpty; }
    int fIsUntouched() const { return m_fUntouched; }
    // The whole statement text, whatever the entry shows.
    const char* pszGetText() const { return m_strText; }
    // Shows only the keyword, or the statement text again.
    void ShowKeyword(int fKeyword);
    // Icon position and state image of the entry's picture.
    void LocateBitmap(int& iIcon, int& iState) const;
    // The icon is the column of the extra icon strip; state image 6 draws its first row, 7
    // its second, a selected entry its third.
    void LocateBitmap(int iVariant, int fSelected, int& iColumn, int& iRow) override;

private:
    JnADBlock* m_pBlock;
    int m_fEmpty;
    int m_fUntouched;
    RyString m_strText;
};

// The tree box of the dialog's list: the dialog loads its levels.
class JnADWinEPBox : public JnWinTreeBox {
public:
    JnADWinEPBox(Window* pOwner, ListBox* pList);
    using JnWinControlWindow::pkEntryAt;
};

class JnADWinExitPointDialog : public JnWinDialogLstBox {
public:
    // Builds the tree from the editor's root; Run shows it modally.
    explicit JnADWinExitPointDialog(JnWinActionDiagram* pEditor);
    ~JnADWinExitPointDialog() override;
    // The chosen point after OK; null after Cancel or with nothing listed.
    JnADBlock* Run();
    JnADWinEPBox& rkGetBox() { return *m_pBox; }
    // The entries as the list shows them, top to bottom.
    std::vector<JnADWinExitPointEntry*> ShownEntries() const;

    void OKed() override;
    void OwnerDraw(DRAWITEMSTRUCT* pDraw) override;
    void MeasureItem(MEASUREITEMSTRUCT* pMeasure) override;
    void LoadTopLevel(JnContainer<JnBoxEntry>* pEntries, JnBoxEntry*& rpEntry) override;
    int fLoadBranch(JnBoxEntry* pEntry, int fWholeBranch, RyCancelDialogCtrl* pCancel) override;
    void ListBoxClk(ControlEvt& evt) override;

private:
    // The listed points found from the work list, depth first; with fFirst only the first.
    static void Search(std::vector<JnADBlock*> work, std::vector<JnADBlock*>& found, int fFirst);
    JnADWinExitPointEntry* pkMakeEntry(JnADBlock* pBlock) const;
    void Sort(std::vector<JnADWinExitPointEntry*>& entries) const;
    // A pre point beside its edit point, and a post point after either, show their keyword
    // while the entry before them is not expanded.
    void MarkKeyword(int iIndex);

    JnWinActionDiagram* m_pEditor;
    JnADBlock* m_pChosen = nullptr;
    int m_fNested;
    int m_fSorted;
    ListBox* m_pList;
    std::unique_ptr<JnADWinEPBox> m_pBox;
};

// Whether the block is listed: live, an inherited edit, pre or post point, not hidden.
int fADIsListedPoint(JnADBlock* pBlock);
// Name order without case; of equal names the pre point first and the post point last.
int iADComparePoints(JnADBlock* pA, JnADBlock* pB);
