// The editor's small windows: Block Information, the comment editor and the message source
// editor, Block Properties and Generate.
#include "actiondiagram/actdiag/jnadcommentdlg.h"
#include "actiondiagram/actdiag/jnadeditpanel.h"
#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "actiondiagram/actdiag/jnwinblockinfo.h"

#include "actiondiagram/actdiag/jnadtextitem.h"
#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/funccall/jnadproccall.h"
#include "actiondiagram/main/ryactdgmdllcallbacks.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/genobj/jngenobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/property/jnlargeprop.h"
#include "repository/property/jnloadprop.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ids/adeditor.h"
#include "resources/ids/adinfo.h"
#include "resources/ids/ui/actiondiagram.h"
#include "resources/ids/winbase.h"
#include "winbase/dialogs/jnwindialog.h"

#include "platform/rygui/rymenu.h"
#include "platform/rygui/ryqt.h"
#include "platform/ryguicore/rytextctl.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
// Runs the editor's small windows and commands, with comment windows taking up the larger part. A
// comment window records itself in a list of live windows and in its comment's window slot; the
// openers look in that slot and raise a window already there. When the editor goes away, the list
// is used to clear its pointer from the windows still open. Text goes back to the comment in the
// close check, which must write first and detach last. Block Properties records each edit before
// its dialog and drops the record if the dialog reports no change, while one lookup decides the
// Edit Panel flag, menu item and command.
constexpr int kCommentEditorId = 1025;
// The drag types this window accepts. The data list is typed as JnObj pointers for all three, but
// only this type really holds objects; the other two are cast before use.
constexpr int kDragObjects = 1;
// Texts: each item a character string the drag's source owns while the drag lasts.
constexpr int kDragTexts = 3;
// Display lines: each item is a JnADTextItem pointer.
constexpr int kDragLines = 5;
// The longest texts read from the edit, a dropped reference and a dropped line.
constexpr int kCommentChars = 32767;
// The limit counts the enclosing signs as well as the name or text between them.
constexpr int kReferenceChars = 255;
constexpr int kLineChars = 32752;

// The list holds plain pointers and owns nothing: the constructor adds a window and the destructor
// takes it out. As a function static it is built on first use.
std::vector<JnADCommentDialog*>& LiveDialogs()
{
    static std::vector<JnADCommentDialog*> dialogs;
    return dialogs;
}

// The edit's text, at most the length.
std::string strEditText(MultiLineEdit& edit, int iMax)
{
    std::string str = edit.GetText().c_str();
    if (static_cast<int>(str.size()) > iMax) str.resize(static_cast<size_t>(iMax));
    return str;
}

// Replaces the selection, or inserts at the caret when nothing is selected. A null text, or an
// edit that is not a QPlainTextEdit, leaves everything as it was.
void InsertAtSelection(MultiLineEdit& edit, const char* pszText)
{
    auto* p = qobject_cast<QPlainTextEdit*>(edit.Handle());
    if (!p || !pszText) return;
    std::string str;
    // The edit keeps line feeds only.
    for (const char* q = pszText; *q; ++q)
        if (*q != '\r') str += *q;
    // textCursor() returns a copy, so it has to be set back after the insertion. The caret then
    // stands behind the new text, and several items dropped together follow one another in order.
    QTextCursor cursor = p->textCursor();
    cursor.insertText(RyQString(str));
    p->setTextCursor(cursor);
}

void RaiseWindow(Window* pWindow)
{
    if (QWidget* pTop = pWindow->Handle()) pTop->raise();
    pWindow->Show();
}

} // namespace

// ---- what the comment windows share ----

JnADCommentDialog::JnADCommentDialog(JnADComment* pComment, JnWinActionDiagram* pEditor)
    : m_pComment(pComment), m_pEditor(pEditor)
{
    // Both entries are needed: the list lets EditorDestroyed find the window, the comment's slot
    // lets fEditComment raise it instead of opening a second one.
    LiveDialogs().push_back(this);
    if (m_pComment) m_pComment->rpkCommentWindow() = this;
}

// The slot is cleared only while it still names this window, so another window's entry survives.
// After Detach the comment pointer is null and the comment is not touched here at all.
JnADCommentDialog::~JnADCommentDialog()
{
    auto& live = LiveDialogs();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (m_pComment && m_pComment->rpkCommentWindow() == this) m_pComment->rpkCommentWindow() = nullptr;
}

// The windows stay open without an editor. From then on fEditorAlive gives 0, and the comment
// editor closes without asking or storing.
void JnADCommentDialog::EditorDestroyed(JnWinActionDiagram* pEditor)
{
    for (JnADCommentDialog* p : LiveDialogs())
        if (p->m_pEditor == pEditor) p->m_pEditor = nullptr;
}

int JnADCommentDialog::fEditorAlive() const
{
    return m_pEditor && !m_pEditor->fIsClosed() && m_pEditor->JnADStoredObj();
}

// The slot is reached through m_pComment, so it is cleared before the pointer is dropped. A second
// call does nothing.
void JnADCommentDialog::Detach()
{
    if (m_pComment && m_pComment->rpkCommentWindow() == this) m_pComment->rpkCommentWindow() = nullptr;
    m_pComment = nullptr;
}

// Needs a live editor, since m_pEditor is used untested; fCloseCheck makes sure of that first. It
// must also run before Detach, or the comment would no longer be checked. The check and the
// refresh happen even when nothing was stored; only the changed mark depends on fChanged.
void JnADCommentDialog::AfterWrite(int fChanged)
{
    if (m_pComment) m_pComment->Check(&m_pEditor->rkGetSubroutines());
    if (fChanged) m_pEditor->SetChanged();
    JnWinActionDiagram::Refresh(m_pEditor, 0, 0);
}

// ---- the comment editor ----

JnWinCommentDialog::JnWinCommentDialog(JnADComment* pComment, JnWinActionDiagram* pEditor)
    : JnWinMultiLineEditorWin(ResID(kCommentEditorId), pEditor->pLrgProp(), pEditor->pkGetFunction()),
      JnADCommentDialog(pComment, pEditor)
{
    Edit().SetText(pComment->pszGetComment());
    // The text can still be read where the comment may not be modified; the disabled edit also
    // makes fCanDrop refuse drops.
    if (!pEditor->fCanModifyAt(pComment)) Edit().Disable();
    // Copied first, because the old caption is an argument to the call that replaces it.
    const std::string strCaption = GetCaption().c_str();
    SetCaptionf(RyResText(kTxtADCommentEditorCaption), strCaption.c_str());
    Show();
}

// Returns 1 to let the window close and 0 to keep it open. Only Cancel gives 0.
int JnWinCommentDialog::fCloseCheck()
{
    // The order matters: the editor and the comment are each tested before a call is made through
    // them. If any test fails, the window closes without storing. Once closed, a repeated call
    // ends at the first test and does not ask again.
    if (!m_fWindowOpen || !JnAppLocalMdl() || !fEditorAlive() || !m_pComment || !m_pEditor->fCanModifyAt(m_pComment) ||
        !m_pComment->fIsOk()) {
        m_fWindowOpen = 0;
        Detach();
        return 1;
    }
    const std::string strText = strEditText(Edit(), kCommentChars);
    int fStored = 0;
    if (strText != m_pComment->pszGetComment()) {
        const std::string strQuestion = Stringf(RyResText(kTxtHasBeenModified), GetCaption().c_str());
        JnWinYesNoDialog question(this, 0, RyResText(kTxtSaveCaption), strQuestion.c_str(), RyResText(kTxtSaveChanges),
                                  1);
        // Leaves before the window is marked closed or detached, so the comment's slot still leads
        // to it. Answering No goes on with fStored at 0: the editor is refreshed but not marked
        // changed.
        if (question.SaidCancel()) return 0;
        if (question.SaidYes()) fStored = m_pComment->fSetComment(strText.c_str());
    }
    AfterWrite(fStored);
    m_fWindowOpen = 0;
    Detach();
    return 1;
}

void JnWinCommentDialog::InsertText(const char* pszText)
{
    InsertAtSelection(Edit(), pszText);
    SetChanged();
}

void JnWinCommentDialog::Raise() { RaiseWindow(this); }

// One usable item is enough to accept the drag; fDrop passes over the rest. The position plays no
// part, as text goes in at the caret.
int JnWinCommentDialog::fCanDrop(POINT)
{
    if (fIsReadOnly() || Edit().isReadOnly() || !Edit().isEnabled()) return 0;
    JnContainer<JnDragObject>* pObjects = rkGetDragObjects();
    if (!pObjects) return 0;
    for (JnDragObject* pDrag : *pObjects)
        if ((pDrag->iGetType() == kDragObjects || pDrag->iGetType() == kDragTexts || pDrag->iGetType() == kDragLines) &&
            pDrag->rctGetData().iGetLength())
            return 1;
    return 0;
}

int JnWinCommentDialog::fDrop(POINT pt)
{
    // Besides repeating the test, this guarantees that the drag list dereferenced below is not
    // null.
    if (!fCanDrop(pt)) return 0;
    int fInserted = 0;
    for (JnDragObject* pDrag : *rkGetDragObjects()) {
        if (pDrag->iGetType() == kDragObjects) {
            // A reference to each object: its name in angle brackets between at signs.
            for (JnObj* pObj : pDrag->rctGetData()) {
                if (!pObj) continue;
                char szName[JnObj::kNameBufLen] = "";
                pObj->pszName(szName, 0, nullptr);
                // An object named Order gives "@<Order>@".
                std::string str = std::string("@<") + szName + ">@";
                if (str.size() > kReferenceChars) str.resize(kReferenceChars);
                InsertText(str.c_str());
                fInserted = 1;
            }
        } else if (pDrag->iGetType() == kDragTexts) {
            // The texts joined, between at signs, once.
            std::string str = "@";
            // The items are character strings held in JnObj pointers. "A" and "B" together give
            // "@AB@".
            for (JnObj* p : pDrag->rctGetData())
                if (p) str += reinterpret_cast<const char*>(p);
            // Only the opening sign is there, so no text was found and nothing is inserted.
            if (str.size() == 1) continue;
            str += "@";
            if (str.size() > kReferenceChars) str.resize(kReferenceChars);
            InsertText(str.c_str());
            fInserted = 1;
        } else if (pDrag->iGetType() == kDragLines) {
            // Each line's statement text on a line of its own.
            for (JnObj* p : pDrag->rctGetData()) {
                auto* pLine = reinterpret_cast<JnADTextItem*>(p);
                JnADBlock* pBlock = pLine ? pLine->pkGetBlock() : nullptr;
                if (!pBlock) continue;
                // The extra zeroed byte leaves room for the terminator beyond the length passed
                // on.
                std::vector<char> text(kLineChars + 1, '\0');
                pBlock->pszGetStatementText(text.data(), kLineChars);
                // InsertAtSelection drops the carriage return, so the edit receives a single line
                // feed.
                InsertText((std::string(text.data()) + "\r\n").c_str());
                fInserted = 1;
            }
        }
    }
    return fInserted;
}

// ---- the editor's openers ----

// A block's properties with an object given show the dialog even when the call has no parameters.
int JnWinActionDiagram::fRunProcCallDialog(JnObj* pFunction, JnWinMDIChild* pParent, JnADBlock* pStatement, JnObj* pObj)
{
    return fADRunProcCallDialog(pFunction, pParent, pStatement, pObj ? 1 : 0);
}

// The result is 0 on every path. The new window's pointer is not kept here, because its
// constructor enters it in the comment's slot and shows it.
int JnWinActionDiagram::fEditComment(JnADComment* pComment)
{
    if (!pComment) return 0;
    if (auto* pOpen = dynamic_cast<JnADCommentDialog*>(pComment->rpkCommentWindow())) {
        pOpen->Raise();
        return 0;
    }
    new JnWinCommentDialog(pComment, this);
    return 0;
}

// Uses the same slot as fEditComment, so a comment with either kind of window open gets that
// window raised. Without callbacks of the expected type nothing opens.
int JnWinActionDiagram::fEditMessageText(JnADComment* pComment, JnObj* pObj)
{
    if (!pComment || !pObj || !pObj->iCanEditDiagram()) return 0;
    if (auto* pOpen = dynamic_cast<JnADCommentDialog*>(pComment->rpkCommentWindow())) {
        pOpen->Raise();
        return 0;
    }
    // The application's source code object window; it hands its text to the comment as it
    // closes.
    if (RyActDgmDllCallbacks* pCallbacks = dynamic_cast<RyActDgmDllCallbacks*>(pkRepoCallbacks()))
        pCallbacks->pkCreateMsgSrcEditor(pComment, this, pObj);
    return 0;
}

// The dialog is a local object and is gone when the method returns; the current block stays set to
// pBlock.
void JnWinActionDiagram::ShowBlockInfo(JnADBlock* pBlock)
{
    if (!pBlock) return;
    m_pCurrent = pBlock;
    JnWinBlockInfoDialog dialog(this, pBlock);
}

// ---- Generate ----

void JnWinActionDiagram::GenerateFunction()
{
    auto* pCallbacks = dynamic_cast<RyActDgmDllCallbacks*>(pkRepoCallbacks());
    if (m_pFunction && pCallbacks) pCallbacks->GenerateObject(m_pFunction);
}

// ---- enabling ----

int JnWinActionDiagram::fHasBlockProperties(JnADBlock* pBlock)
{
    // The block's own detail settles it first; otherwise a single editable call other than the
    // block itself is enough. A null block gives 0, which SetSmallEditorFlags relies on.
    if (!pBlock) return 0;
    if (pBlock->fCanEditDetail()) return 1;
    std::vector<RyCallReference> calls;
    pBlock->GetCalls(calls, 0);
    for (const RyCallReference& call : calls)
        if (call.pCall && call.pCall != pBlock && call.pCall->fCanEditDetail()) return 1;
    return 0;
}

void JnWinActionDiagram::SetSmallEditorFlags(JnADBlock* pBlock)
{
    // A comment that shows the text of its instruction's object has no information of its own.
    int fInfo = pBlock != nullptr;
    if (pBlock && pBlock->eGetKind() == BLK_COMMENT)
        if (auto* pInstruction = dynamic_cast<JnADInstruction*>(pBlock->rpkParent()))
            if (pInstruction->pobjGetOperationObject()) fInfo = 0;
    m_flags[kCmdADBlockInfo] = fInfo;
    m_flags[kCmdADBlockProperties] = fHasBlockProperties(pBlock);
    m_flags[kCmdADEditPanel] = pobjADEditPanelTarget(m_pFunction) != nullptr;
}

// ---- Edit Panel / Page / Report ----

JnObj* pobjADEditPanelTarget(JnObj* pFunction)
{
    // Gives the panel, page or report the function belongs to, or null if there is none.
    if (!pFunction) return nullptr;
    // A page's own function edits the page that scopes it.
    if (JnObj* pScope = pFunction->pobjGetScope();
        pScope && pScope->pkGetObjType() == pk_TYPE_Page && pk_VERB_PgeFunctionFnc) {
        JnGenObj page(pScope, nullptr, 0);
        JnQryObj* pTarget = page.pkGetPropertyTarget(pk_VERB_PgeFunctionFnc);
        // Being scoped by a page is not enough: the page must name this very function as its
        // target. Otherwise the search goes on with the function's own verbs.
        if (pTarget && pTarget->pobjGetReal() == pFunction) return pScope;
    }
    // Declared before gen, so the query store is released only after the object that uses it.
    RyQueryStoreClient client(0);
    JnGenObj gen(pFunction, client.GetQueryStore(), 0);
    // The first verb with a target wins, in the order panel, page, report. The real object is
    // returned, not the query object, which belongs to the lookup.
    for (JnVerb* pVerb : {pk_VERB_FncPanelPnl, pk_VERB_FncPagePge, pk_VERB_FncReportRpt})
        if (JnQryObj* pTarget = pVerb ? gen.pkGetPropertyTarget(pVerb) : nullptr) return pTarget->pobjGetReal();
    return nullptr;
}

void SetADEditPanelItem(Menu* pMenu, JnObj* pFunction)
{
    JnObj* pTarget = pobjADEditPanelTarget(pFunction);
    JnObjType* pType = pTarget ? pTarget->pkGetObjType() : nullptr;
    const int iText = pType == pk_TYPE_Panel    ? kTxtADEditPanel
                      : pType == pk_TYPE_Page   ? kTxtADEditPage
                      : pType == pk_TYPE_Report ? kTxtADEditReport
                                                : 0;
    // With no target, or one of another type, the item keeps its present text and is disabled.
    if (iText) pMenu->SetItemText(kCmdADEditPanel, RyResText(iText));
    pMenu->EnableItem(kCmdADEditPanel, iText != 0);
}

void ADEditPanel(JnObj* pFunction)
{
    // The object's own open operation, as the browser's Editor: the designer, read-only
    // where the object may not be changed.
    if (JnObj* pTarget = pobjADEditPanelTarget(pFunction); pTarget && pTarget->iCanEditDiagram())
        pTarget->EditDiagram();
}

// ---- Block Properties ----

void ADB_ActionDiagramBoxHandler::MouseButtonDn(Window* pOwner, MouseEvt& evt)
{
    auto* pEditor = dynamic_cast<JnWinActionDiagram*>(pOwner);
    if (!pEditor || evt.Message() != WM_LBUTTONDOWN || !evt.isCtrl() || !evt.isShift()) return;
    int iIndex = -1;
    const POINT pt{evt.GetDevicePos().x(), evt.GetDevicePos().y()};
    auto* pLine = static_cast<JnADTextItem*>(pEditor->rkGetBox().OnWhat(pt, iIndex));
    if (iIndex < 0 || !pLine) return;
    // The line is selected first because fBlockProperties works on the box's current line, not on
    // the clicked point.
    pEditor->SelectLine(pLine);
    pEditor->DoCommand(kCmdADBlockProperties);
}

// Returns 1 only when the block's own detail was edited. If only its calls were, the line is still
// reformatted but the result is 0.
int JnWinActionDiagram::fBlockProperties(int)
{
    JnADTextItem* pLine = m_pBox ? m_pBox->pkCurrentLine() : nullptr;
    JnADBlock* pBlock = pLine ? pLine->pkGetBlock() : nullptr;
    if (!pBlock) return 0;
    m_pCurrent = pBlock;
    int fAny = 0;
    int fResult = 0;
    // The calls of the block's own statement first, each as its own edit.
    std::vector<RyCallReference> calls;
    pBlock->GetCalls(calls, 0);
    for (const RyCallReference& call : calls) {
        JnADBlock* pCall = call.pCall;
        // The block itself is left for the step after the loop, and calls that are its direct
        // children are passed over.
        if (!pCall || pCall == pBlock || pCall->rpkParent() == pBlock || !pCall->fCanEditDetail()) continue;
        m_pCurrent = pCall;
        // Recorded before the dialog, while the old state still exists. If the edit is refused,
        // Pop hands the record back and it is deleted, so with two calls, one accepted and one
        // refused, a single record remains.
        RecordEdit();
        if (pCall->fEditDetail(nullptr))
            fAny = 1;
        else
            delete Pop();
    }
    // The loop may have left a call as the current block; the block's own edit must be recorded
    // with the block current again.
    m_pCurrent = pBlock;
    if (pBlock->fCanEditDetail()) {
        RecordEdit();
        if (pBlock->fEditDetail(nullptr)) {
            fAny = 1;
            fResult = 1;
        } else {
            delete Pop();
        }
    }
    // One reformat at the end covers all the edits made above.
    if (fAny) ReformatLine(pkFindLine(pBlock, 0));
    return fResult;
}
