// The large-property editor base and the multi-line editor.
#include "winbase/main/jnwinlpeditor.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/utils/jnapplication.h"
#include "winbase/utils/stock.h"
#include "winbase/utils/winutils.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/largeprop.h"
#include "resources/ids/ui/largeprop.h"
#include "resources/ids/winbase.h"

#include <QWidget>

#include <cstring>

namespace {
// Edits the text of a large property in a child window. The base class composes the caption and
// works out whether the user may edit, and the multi-line editor lays a text edit over the canvas
// and passes focus, size and edit commands on to it. Typing reaches EditChange, which marks the
// window changed through SetChanged; fSave stores the text and takes the mark away. The read-only
// answer is worked out anew at each call, but the edit receives it once, in the constructor.
const char* const kSource = "Longwin";

// The kind text of a property type; empty for types without one.
const char* KindText(PropType eType)
{
    switch (eType) {
    case LP_ACTIONDIAGRAM: return RyResText(kTxtActionDiagramKind);
    case LP_COMMENT: return RyResText(kTxtCommentKind);
    case LP_DIAGRAM: return RyResText(kTxtDiagramKind);
    case LP_NARRATIVELIKE: return RyResText(kTxtHelpTextKind);
    case LP_LABEL: return RyResText(kTxtLabelKind);
    case LP_NARRATIVE: return RyResText(kTxtNarrativeCaption);
    case LP_PANEL: return RyResText(kTxtPanelKind);
    case LP_REPORT: return RyResText(kTxtReportKind);
    case LP_VALUE: return RyResText(kTxtValueKind);
    case LP_MESSAGE: return RyResText(kTxtMessageKind);
    case LP_TOPIC: return RyResText(kTxtHelpTopicKind);
    case LP_ORIGINALNAME: return RyResText(kTxtOriginalNameKind);
    case LP_PAGE: return RyResText(kTxtPageKind);
    // With no kind text the caption begins at its colon, as in ": NAME".
    default: return "";
    }
}

// The edit of the window, made on its canvas before the control object binds to it.
Window* WithEdit(Window* pWindow)
{
    // Called while m_pEdit is being initialised, when the base class is already built and the
    // canvas can take a child. Returning the window lets this creation stand inside the argument
    // list, ahead of the binding by the same id.
    pWindow->CreateItem(kMultiLineEditId, RYC_MULTIEDIT, 0, pWindow->CanvasRect());
    return pWindow;
}
} // namespace

// ---- JnWinLargePropEditor ----

JnWinLargePropEditor::JnWinLargePropEditor(int iId, int iKind, JnLargeProperty* pProp, JnObj* pObj)
    : JnWinMDIChild(static_cast<unsigned>(iId), static_cast<unsigned>(iKind),
                    pObj ? pObj : (pProp ? pProp->pobjGetObject() : nullptr)),
      m_pProp(pProp)
{
    // An empty property has nothing to load, so it shows no progress text.
    if (m_pProp && m_pProp->iGetLength() != 0) Progressf("%s", RyResText(kTxtLoadingProgress));
    SetWindowCaption();
}

void JnWinLargePropEditor::SetWindowCaption()
{
    RyString strTag;
    // The tag reflects the rights at the time of this call; if they change, the caption stays as
    // it is until it is set again.
    if (fIsReadOnly()) strTag = RyString(" [") + RyResText(kTxtReadOnlyTag) + "]";
    JnObj* pObj = pkGetObject();
    SetCaptionf("%s: %s%s", m_pProp ? KindText(m_pProp->pkGetObjType()) : "", strTag.c_str(),
                pObj ? pObj->pszGetName() : "");
}

// Editing needs three consents at once: the user's permission on the object, the property's own if
// there is one, and a usable current level. Level -1 passes without being asked about, while for a
// level such as 7 CanUseLevel decides. Without an object or a local model the answer is read-only.
int JnWinLargePropEditor::fIsReadOnly()
{
    JnObj* pObj = pkGetObject();
    RY_ASSERT_AT(pObj, 47, return 1);
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (!pMdl) return 1;
    LONG surLevel = pMdl->CurrentLevelId();
    return !(pObj->fHasPermission(pMdl->rsurGetUserSur()) && (!m_pProp || m_pProp->fCanEdit(0)) &&
             (surLevel == -1 || pMdl->CanUseLevel(surLevel, 0)));
}

void JnWinLargePropEditor::SetChanged()
{
    // m_fChecked limits the property's check to the first change made while read-only; as long as
    // editing is allowed the flag stays 0 and the question is asked again at the next change. The
    // change is marked in either case.
    if (!m_fChecked && fIsReadOnly()) {
        m_fChecked = 1;
        if (m_pProp) m_pProp->fCheckCanEdit();
    }
    JnWinMDIChild::SetChanged();
}

// ---- JnWinMultiLineEditorWin ----

JnWinMultiLineEditorWin::JnWinMultiLineEditorWin(ResID id, JnLargeProperty* pProp, JnObj* pObj)
    : JnWinLargePropEditor(id.Id(), 2, pProp, pObj),
      m_pEdit(std::make_unique<MultiLineEdit>(WithEdit(this), ResID(kMultiLineEditId)))
{
    if (fIsReadOnly()) m_pEdit->SetReadOnly(1);
    m_pEdit->ChangeFont(AppFont);
    m_pEdit->SetFocus();
    const char* pszNarrative = RyResText(kTxtNarrativeCaption);
    // The base constructor has already set the caption, which starts with the kind text. A
    // narrative takes that text from the same resource as pszNarrative, so the first nine
    // characters agree and the saved position is restored; editors whose caption starts
    // differently skip this.
    if (SaveEachEditor() && std::strncmp(GetCaption().c_str(), pszNarrative, 9) == 0)
        RestoreWindowPositionTrue(this, RyResText(kTxtSaveEachEditorKey), pszNarrative);
    m_pEdit->Show();
    m_pEdit->SetTextLimit(kMultiLineEditLimit);
}

// The edit goes before the window's widgets.
JnWinMultiLineEditorWin::~JnWinMultiLineEditorWin() = default;

int JnWinMultiLineEditorWin::fSave()
{
    // When storing fails the changed mark stays, so the window still counts as unsaved.
    if (!fStoreText()) return 0;
    ClearChanged();
    return 1;
}

void JnWinMultiLineEditorWin::Activate(Event& evt)
{
    m_pEdit->SetFocus();
    JnWinLargePropEditor::Activate(evt);
}

void JnWinMultiLineEditorWin::FocusChange(FocusChangeEvt& evt)
{
    JnWinLargePropEditor::FocusChange(evt);
    // Focus is passed on to the edit just when it arrives; taking it on a loss as well would pull
    // it back from the window the user went to.
    if (evt.gotFocus()) m_pEdit->SetFocus();
}

void JnWinMultiLineEditorWin::ReSize(ReSizeEvt& evt)
{
    JnWinLargePropEditor::ReSize(evt);
    if (QWidget* pEdit = m_pEdit->Handle()) {
        // Measured after the base has handled the new size, so the edit fills the canvas as it is
        // now.
        Rectangle client = CanvasRect();
        pEdit->setGeometry(0, 0, client.Width(), client.Height());
    }
}

void JnWinMultiLineEditorWin::Close(Event& evt)
{
    m_pEdit->SetText("");
    JnWinLargePropEditor::Close(evt);
}

void JnWinMultiLineEditorWin::EditChange(ControlEvt&)
{
    // A text set by the program is no change of the user's.
    if (m_pEdit->isModified()) SetChanged();
}

void JnWinMultiLineEditorWin::MenuCommand(MenuCommandEvt& evt)
{
    // Commands handled here do not reach the base class; any other id goes on to it.
    switch (evt.GetItemID()) {
    case kCmdEditCopy: m_pEdit->Copy(); break;
    case kCmdEditCut: m_pEdit->Cut(); break;
    case kCmdEditDelete: m_pEdit->DeleteSelection(); break;
    case kCmdEditPaste: m_pEdit->Paste(); break;
    case kCmdEditSelectAll: m_pEdit->SetSelection(0, m_pEdit->GetTextLen()); break;
    case kCmdEditUndo:
        // Clears the progress text, so an earlier message does not stay beside the undone text.
        Progressf("%s", "");
        m_pEdit->Undo();
        break;
    default: JnWinLargePropEditor::MenuCommand(evt); break;
    }
}

void JnWinMultiLineEditorWin::MenuInit(MenuInitEvt& evt)
{
    if (Menu* pMenu = evt.GetMenu()) {
        pMenu->EnableItem(kCmdEditUndo, m_pEdit->CanUndo());
        int iStart, iEnd;
        m_pEdit->GetSelection(iStart, iEnd);
        // Equal ends mean that nothing is selected: 4 and 4 disable copy, cut and delete, 4 and 9
        // enable them.
        for (int iId : {kCmdEditCopy, kCmdEditCut, kCmdEditDelete}) pMenu->EnableItem(iId, iStart != iEnd);
    }
    // The base comes last and is called even when the event has no menu.
    JnWinLargePropEditor::MenuInit(evt);
}
