// The action diagram editor's message source editor: the source code object window on the
// object whose text a comment shows; as it closes, the comment takes the object's text over.
#pragma once

#include "actiondiagram/actdiag/jnadcommentdlg.h"
#include "program/srcedit/rysrcchildframe.h"

class JnWinMsgSrcDialog : public CChildFrame, public JnADCommentDialog {
public:
    JnWinMsgSrcDialog(JnADComment* pComment, JnWinActionDiagram* pEditor, JnObj* pObj);

    // The window's own close question first; then the comment takes the stored text.
    int fCloseCheck() override;
    // Text of the action diagram editor goes in at the caret.
    void InsertText(const char* pszText) override { ReplaceSelected(pszText); }
    void Raise() override;
    int fQueryClosure() override { return fCloseCheck(); }
};
