// The narrative of one statement: the Block Narrative dialog, the block's narrative edit and
// the editor's command with the line made again after it.
#include "actiondiagram/actdiag/jnwinactdiag.h"

#include "actiondiagram/actdiag/jnadtextitem.h"
#include "actiondiagram/block/jnadblock.h"

#include "resources/ids/ui/actiondiagram.h"
#include "winbase/dialogs/jnwindialog.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/rystring.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace {
// The longest narrative the dialog lets a user type; a longer one read from elsewhere is
// shown whole and stays whole unless the user changes it.
constexpr int kNarrativeChars = 255;
} // namespace

// The dialog on one narrative: OK stores a changed text, Cancel nothing.
class JnADWinBlockNarrativeDialog : public JnWinDialog {
public:
    JnADWinBlockNarrativeDialog(Window* pParent, const char* pszNarrative)
        : JnWinDialog(pParent, kDlgADBlockNarrative), m_strOld(pszNarrative ? pszNarrative : ""),
          m_edit(this, ResID(kCtlADBlockNarrative))
    {
        m_edit.SetTextLimit(std::max(kNarrativeChars, static_cast<int>(m_strOld.size())));
        m_edit.SetText(m_strOld.c_str());
        m_edit.SelectAll();
        Show();
    }
    int fChanged() const { return m_fChanged; }
    const std::string& rkGetText() const { return m_strNew; }

    void OKed() override
    {
        const std::string strText = m_edit.GetText().c_str();
        // Compared whole and case-sensitively: an untouched long narrative is no change.
        if (strText != m_strOld) {
            m_strNew = strText;
            m_fChanged = 1;
        }
        EndDlg(IDOK);
    }

private:
    std::string m_strOld;
    std::string m_strNew;
    int m_fChanged = 0;
    SingleLineEdit m_edit;
};

int JnADBlock::EditNarrative(JnWinMDIChild* pWindow)
{
    if (!fCanEditNarrative() || !pkGetCurrentRecord()) return 0;
    const char* pszNarrative = pszGetNarrative();
    JnADWinBlockNarrativeDialog dialog(pWindow, pszNarrative ? pszNarrative : "");
    if (!dialog.fChanged()) return 0;
    SetNarrative(dialog.rkGetText().c_str());
    return 1;
}

void JnWinActionDiagram::BlockNarrative()
{
    if (fIsReadOnly() || !m_pBox) return;
    JnADTextItem* pLine = m_pBox->pkCurrentLine();
    if (!pLine || pLine->fIsClosing() || !pLine->pkGetBlock()) return;
    m_pCurrent = pLine->pkGetBlock();
    if (!m_pCurrent->fCanEditNarrative()) return;
    RecordEdit();
    if (m_pCurrent->EditNarrative(this)) {
        ReformatLine(pLine);
        return;
    }
    delete Pop();
}

void JnWinActionDiagram::ReformatLine(JnADTextItem* pLine)
{
    if (fIsReadOnly() || !pLine || !pLine->pkGetBlock()) return;
    JnADBlock* pBlock = pLine->pkGetBlock();
    pBlock->CheckWithParent(&rkGetSubroutines());
    SetChanged();
    Refresh(this, 0, 0);
    if (JnADTextItem* pNew = pkFindLine(pBlock, 0)) SelectLine(pNew);
}
