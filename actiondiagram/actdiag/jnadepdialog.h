// The edit point selection dialog of an inheriting function's editor: the inherited edit,
// pre and post points of the diagram, nested as they lie or as one flat list, sorted by name
// on request; the chosen point becomes the editor's top block.
#pragma once

#include "winbase/dialogs/jnwindialoglstbox.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/rystring.h"

#include <memory>
#include <vector>

class JnADBlock;
class JnWinActionDiagram;

// One listed point: its block, whether it holds no live statement, whether every live
// statement in it is inherited, and its level in the nesting (1 at the top).
class JnADWinExitPointEntry {
public:
    JnADWinExitPointEntry(JnADBlock* pBlock, int iLevel);
    JnADBlock* pkGetBlock() const { return m_pBlock; }
    int fIsEmpty() const { return m_fEmpty; }
    int fIsUntouched() const { return m_fUntouched; }
    int iGetLevel() const { return m_iLevel; }
    // The block's statement text, or only its keyword when it stands beside its edit point.
    const char* pszGetText() const { return m_strText; }
    void SetText(const char* pszText) { m_strText = pszText; }
    // Icon position and state image of the entry's picture.
    void LocateBitmap(int& iIcon, int& iState) const;

private:
    JnADBlock* m_pBlock;
    int m_fEmpty;
    int m_fUntouched;
    int m_iLevel;
    RyString m_strText;
};

class JnADWinExitPointDialog : public JnWinDialogLstBox {
public:
    // Builds the list from the editor's root; Run shows it modally.
    explicit JnADWinExitPointDialog(JnWinActionDiagram* pEditor);
    ~JnADWinExitPointDialog() override;
    // The chosen point after OK; null after Cancel or with nothing listed.
    JnADBlock* Run();
    const std::vector<std::unique_ptr<JnADWinExitPointEntry>>& rkGetEntries() const { return m_entries; }

    void OKed() override;
    void ListBoxClk(ControlEvt& evt) override;

private:
    // The listed points under the block, depth first, at the level.
    void Search(JnADBlock* pBlock, int iLevel, int fNested);
    void Collect(std::vector<JnADBlock*>& found, JnADBlock* pBlock);

    JnWinActionDiagram* m_pEditor;
    JnADBlock* m_pChosen = nullptr;
    std::unique_ptr<ListBox> m_pList;
    std::vector<std::unique_ptr<JnADWinExitPointEntry>> m_entries;
};

// Whether the block is listed: live, an inherited edit, pre or post point, not hidden.
int fADIsListedPoint(JnADBlock* pBlock);
// Name order without case; of equal names the pre point first and the post point last.
int iADComparePoints(JnADBlock* pA, JnADBlock* pB);
