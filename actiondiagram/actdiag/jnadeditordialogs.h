// What a statement asks of the diagram editor window that shows it: the dialogs that edit
// the statement's details and the block information. The editor window implements this;
// a window that does not opens nothing and changes nothing.
#pragma once

class JnObj;
class JnADBlock;
class JnADComment;
class JnADTextItem;
class JnWinMDIChild;

class JnADEditorDialogs {
public:
    virtual ~JnADEditorDialogs();
    // The procedure call dialog on the function over the parent window, for the call or
    // instruction, with the object; 1 when it changed the statement.
    virtual int fRunProcCallDialog(JnObj* pFunction, JnWinMDIChild* pParent, JnADBlock* pStatement, JnObj* pObj) = 0;
    // Opens the comment's editor, or raises the one open on it; 1 when it changed it.
    virtual int fEditComment(JnADComment* pComment) = 0;
    // Opens the message source editor on the object's message text for the comment that
    // shows it, or raises the one open; 1 when it changed it.
    virtual int fEditMessageText(JnADComment* pComment, JnObj* pObj) = 0;
    // The block information dialog for the block, which the window keeps as its current block.
    virtual void ShowBlockInfo(JnADBlock* pBlock) = 0;
};

// The dialogs of the window; null when the window is no diagram editor.
JnADEditorDialogs* pkADEditorDialogs(JnWinMDIChild* pWindow);
// The block information command on the selected display line.
void ADShowBlockInformation(JnADTextItem* pLine);
