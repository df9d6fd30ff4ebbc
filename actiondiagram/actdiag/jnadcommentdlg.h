// The comment windows of the action diagram editor: the comment editor on a Comment's text,
// and what it shares with the message source editor (the application's source code object
// window on the text of the object an instruction's comment shows). Each writes the comment
// back as it closes.
#pragma once

#include "actiondiagram/block/jnadblock.h"

#include "winbase/main/jnwinlpeditor.h"

class JnWinActionDiagram;

// What the two comment windows share: the comment, the editor it belongs to and whether the
// window is open.
class JnADCommentDialog : public JnADCommentWindow {
public:
    JnADCommentDialog(JnADComment* pComment, JnWinActionDiagram* pEditor);
    virtual ~JnADCommentDialog();
    JnADCommentDialog(const JnADCommentDialog&) = delete;
    JnADCommentDialog& operator=(const JnADCommentDialog&) = delete;

    // Writes the comment back; whether the window may close.
    virtual int fCloseCheck() = 0;
    // Replaces the window's selection with the text.
    virtual void InsertText(const char* pszText) = 0;
    // Brings the window to the top and shows it.
    virtual void Raise() = 0;

    void CommentDestroyed() override { m_pComment = nullptr; }
    JnADComment* pkGetComment() const { return m_pComment; }
    JnWinActionDiagram* pkGetEditor() const { return m_pEditor; }
    // The editor is going: its comment windows forget it and close without writing.
    static void EditorDestroyed(JnWinActionDiagram* pEditor);

protected:
    // The editor still stands on a stored function and is open.
    int fEditorAlive() const;
    // The window lets the comment go.
    void Detach();
    // The comment checked again, the editor marked changed when it changed, and refreshed.
    void AfterWrite(int fChanged);

    JnADComment* m_pComment;
    JnWinActionDiagram* m_pEditor;
    int m_fWindowOpen = 1;
};

// The comment editor: a multi-line editor on the comment's text, titled
// "<caption> - Comment Editor"; it takes dropped model objects and diagram lines.
class JnWinCommentDialog : public JnWinMultiLineEditorWin, public JnADCommentDialog {
public:
    JnWinCommentDialog(JnADComment* pComment, JnWinActionDiagram* pEditor);

    int fCloseCheck() override;
    void InsertText(const char* pszText) override;
    void Raise() override;
    // The comment is written on closing, never by the model's save.
    int fHasBeenChanged() override { return 0; }
    int fQueryClosure() override { return fCloseCheck(); }
    int fStoreText() override { return 1; }
    int fCanDrop(POINT pt) override;
    int fDrop(POINT pt) override;
};
