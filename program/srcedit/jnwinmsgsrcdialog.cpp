// The message source editor of the action diagram editor.
#include "program/srcedit/jnwinmsgsrcdialog.h"

#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/utils/jnapplication.h"
#include "winbase/main/jnwinmdibase.h"

#include <QWidget>

#include <cstring>
#include <memory>

JnWinMsgSrcDialog::JnWinMsgSrcDialog(JnADComment* pComment, JnWinActionDiagram* pEditor, JnObj* pObj)
    : CChildFrame(JnAppMainFrame(), pObj), JnADCommentDialog(pComment, pEditor)
{
}

int JnWinMsgSrcDialog::fCloseCheck()
{
    JnObj* pObj = pkGetObject();
    if (!CChildFrame::fQueryClosure()) return 0;
    if (!m_fWindowOpen || !JnAppLocalMdl() || !fEditorAlive() || m_pEditor->fIsReadOnly() || !m_pComment || !pObj) {
        m_fWindowOpen = 0;
        Detach();
        return 1;
    }
    // The object's own text, as the window stored it.
    JnLargeProperty* pProp = pObj->pkGetLargeProperty(static_cast<PropType>(9));
    std::unique_ptr<char[]> pText(pProp ? pProp->pszGetText() : nullptr);
    const char* pszComment = m_pComment->pszGetComment();
    int fChanged = 0;
    if (pText) {
        // An emptied text leaves a single blank: a comment is never empty.
        if (std::strcmp(pText.get(), pszComment) != 0) fChanged = m_pComment->fSetComment(pText[0] ? pText.get() : " ");
    } else if (*pszComment) {
        fChanged = m_pComment->fSetComment(" ");
    }
    AfterWrite(fChanged);
    Detach();
    m_fWindowOpen = 0;
    return 1;
}

void JnWinMsgSrcDialog::Raise()
{
    if (QWidget* pTop = Handle()) pTop->raise();
    Show();
}
