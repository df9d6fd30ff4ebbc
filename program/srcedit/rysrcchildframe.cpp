// The source code object window.
#include "program/srcedit/rysrcchildframe.h"

#include "program/srcedit/rysrceditdoc.h"
#include "program/srcedit/rysrceditview.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/utils/jnapplication.h"
#include "winbase/error/jnprinter.h"
#include "winbase/main/jnwinmdibase.h"

#include "platform/rygui/rymenu.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ryresids.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSplitter>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace {
// The editor's menu, accelerators and icon, and the kind of large-property editor.
constexpr int kSourceEditorId = kMenuSourceEditor;
constexpr int kSourceEditorKind = 2;
// Redo has the id of the generation list's Internal Functions filter; a command id has one name.
constexpr int kCmdSrcRedo = kCmdGenFilterInternals;
constexpr int kCmdSrcRefreshAll = kCmdRefresh;
constexpr const char* kPrintTitle = "QZ Tarn Source Code Object";
constexpr const char* kCurrentEditorKey = "Current editor";
constexpr const char* kCurrentEditor = "Source code";

// The text of a source code or message object: its large property 9.
constexpr PropType kTextType = LP_MESSAGE;

JnLargeProperty* TextOf(JnObj* pObj)
{
    if (!pObj) return nullptr;
    JnLargeProperty* pOwn = pObj->pkGetLargeProperty(kTextType);
    return pOwn ? pOwn : pObj->pkGetInheritedLargeProperty(kTextType);
}

// The lexer of each source type command.
struct SourceType {
    int iCmd;
    CSourceLex* pLex;
};
const SourceType kSourceTypes[] = {
    {kCmdSrcTypeNone, &CRySrcEditDoc::m_noneLex}, {kCmdSrcTypeWinC, &CRySrcEditDoc::m_cxxLex},
    {kCmdSrcTypeRpg, &CRySrcEditDoc::m_rpgLex},   {kCmdSrcTypeJava, &CRySrcEditDoc::m_javaLex},
    {kCmdSrcTypeSql, &CRySrcEditDoc::m_sqlLex},   {kCmdSrcTypeVbScript, &CRySrcEditDoc::m_basLex},
    {kCmdSrcTypeCs, &CRySrcEditDoc::m_CsLex},
};
} // namespace

CChildFrame::CChildFrame(Window* /*pParent*/, JnObj* pObj)
    : JnWinLargePropEditor(kSourceEditorId, kSourceEditorKind, TextOf(pObj), pObj),
      m_pDoc(std::make_unique<CRySrcEditDoc>(this)), m_iSourceType(kCmdSrcTypeNone)
{
    CRySrcEditDoc::InitLexObjects();
    if (QWidget* pCanvas = CanvasHandle()) {
        auto* pLayout = new QVBoxLayout(pCanvas);
        pLayout->setContentsMargins(0, 0, 0, 0);
        m_pSplitter = new QSplitter(Qt::Horizontal, pCanvas);
        m_pSplitter->setChildrenCollapsible(false);
        m_pView = new CRySrCEditView(m_pDoc.get(), m_pSplitter);
        m_pSplitter->addWidget(m_pView);
        pLayout->addWidget(m_pSplitter);
    } else {
        m_pView = new CRySrCEditView(m_pDoc.get());
    }
    m_pView->SetParent(this);
    m_pViewWidget = m_pView;
    SetDefault(RyResText(kTxtFontSection), kCurrentEditorKey, kCurrentEditor);
    m_pView->OnInitialUpdate();
    CSourceViewMfc::TokenTable().LoadSettings();

    // The object's own text; without one, a new document's single empty line.
    std::unique_ptr<char[]> pText(pObj ? pObj->LoadToBuf(kTextType, 0) : nullptr);
    if (pText)
        m_pDoc->LoadLinesFromString(pText.get());
    else
        m_pDoc->ResetContents();
    m_pDoc->CSourceDocTemplMfc<RyString>::SetModified(0);
    ClearChanged();

    SetWindowCaption();
    if (fIsReadOnly()) m_pDoc->SetReadOnly(1);
    Show();
    Update();
    m_pView->SetCaretColRow({0, 0});
    m_pView->setFocus(Qt::OtherFocusReason);
    m_pDoc->UpdateViews(nullptr, 0, nullptr);
}

CChildFrame::~CChildFrame()
{
    delete m_pViewWidget.data();
    m_pView = nullptr;
}

void CChildFrame::ReplaceSelected(const char* pszText)
{
    if (!pszText) return;
    CSourcePos caret = m_pView->GetCaret();
    m_pView->Run(new CInsertOp(caret, pszText));
}

void CChildFrame::RefreshView() { m_pDoc->UpdateViews(nullptr, 0, nullptr); }

void CChildFrame::Refresh() { RefreshView(); }

int CChildFrame::fSave()
{
    Progressf("%s", RyResText(kTxtSaving));
    m_pDoc->CSourceDocTemplMfc<RyString>::SetModified(0);
    ClearChanged();
    JnObj* pObj = pkGetObject();
    if (!pObj) return 1;
    std::string strText;
    m_pDoc->SaveLinesToString(strText);
    pObj->SaveFromBuf(kTextType, strText.c_str(), static_cast<LONG>(strText.size()));
    return 1;
}

void CChildFrame::PrintView()
{
    JnWinMDIBase* pFrame = JnAppMainFrame();
    RyPrinter job(pFrame ? pFrame->Handle() : nullptr, pFrame ? pFrame->pkPrinter() : nullptr, RyPrinter::Narrative,
                  pFrame);
    if (!job.fGetIsOk() || !job.StartDocument(kPrintTitle)) return;
    job.SetTextFlags(RyPrinter::kExpandTabs);
    for (int i = 0; i < m_pDoc->GetNumLines(); ++i) job.Print(std::string(m_pDoc->LineView(i)).c_str(), nullptr, 1, 0);
}

void CChildFrame::ActivateBars(int fActive)
{
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->ActivateBar(kCmdBarSourceEditor, fActive);
}

void CChildFrame::SetWindowCaption()
{
    JnObj* pObj = pkGetObject();
    JnObjType* pType = pObj ? pObj->pkGetObjType() : nullptr;
    RyString strTag;
    if (pObj && fIsReadOnly()) strTag = RyString("[") + RyResText(kTxtReadOnlyTag) + "]";
    SetCaptionf("%s: %s%s", pType ? pType->pszGetSimpleName() : "", strTag.c_str(), pObj ? pObj->pszGetName() : "");
}

void CChildFrame::MenuInit(MenuInitEvt& evt)
{
    if (Menu* pMenu = evt.GetMenu()) {
        for (const SourceType& t : kSourceTypes) pMenu->CheckItem(t.iCmd, t.iCmd == m_iSourceType);
        pMenu->EnableItem(kCmdEditUndo, m_pDoc->fCanUndo());
        pMenu->EnableItem(kCmdSrcRedo, m_pDoc->fCanRedo());
        pMenu->EnableItem(kCmdSrcFindNext, CRySrCEditView::CanFindNext());
        pMenu->EnableItem(kCmdEditCut, m_pView->fHasSelection());
        pMenu->EnableItem(kCmdEditCopy, m_pView->fHasSelection());
        const QMimeData* pData = QApplication::clipboard()->mimeData();
        pMenu->EnableItem(kCmdEditPaste, pData && pData->hasText());
        pMenu->EnableItem(kCmdSrcRefresh, 1);
    }
    JnWinLargePropEditor::MenuInit(evt);
}

void CChildFrame::MenuCommand(MenuCommandEvt& evt)
{
    const int iCmd = evt.GetItemID();
    for (const SourceType& t : kSourceTypes)
        if (t.iCmd == iCmd) {
            m_pDoc->SetLex(t.pLex);
            m_iSourceType = iCmd;
            return;
        }
    switch (iCmd) {
    case kCmdSrcRefreshAll:
    case kCmdSrcRefresh: Refresh(); break;
    case kCmdEditCopy: m_pView->OnCommand(kSrcCmdEditCopy); break;
    case kCmdEditCut: m_pView->OnCommand(kSrcCmdEditCut); break;
    case kCmdEditPaste: m_pView->OnCommand(kSrcCmdEditPaste); break;
    case kCmdEditDelete:
        m_pDoc->ResetContents();
        m_pDoc->Relex(0, m_pDoc->GetNumLines());
        m_pView->SetCaretColRow({0, 0});
        m_pDoc->UpdateViews(nullptr, 0, nullptr);
        break;
    case kCmdEditUndo: m_pDoc->Undo(); break;
    case kCmdSrcRedo: m_pDoc->Redo(); break;
    case kCmdSrcFind: m_pView->Find(); break;
    case kCmdSrcFindNext: m_pView->FindNext(); break;
    case kCmdSrcReplace: m_pView->Replace(); break;
    case kCmdPrint: PrintView(); break;
    default: JnWinLargePropEditor::MenuCommand(evt); break;
    }
}

void CChildFrame::Activate(Event& evt)
{
    m_pView->setFocus(Qt::OtherFocusReason);
    JnWinLargePropEditor::Activate(evt);
}

void CChildFrame::FocusChange(FocusChangeEvt& evt)
{
    JnWinLargePropEditor::FocusChange(evt);
    if (evt.gotFocus()) m_pView->setFocus(Qt::OtherFocusReason);
}

void CChildFrame::Close(Event& evt)
{
    m_pDoc->CSourceDocTemplMfc<RyString>::SetModified(0);
    JnWinLargePropEditor::Close(evt);
}

Window* JnOpenSourceEditor(JnObj* pObj)
{
    JnObjType* pType = pObj ? pObj->pkGetObjType() : nullptr;
    if (!pType || (pType != pk_TYPE_Message && pType != pk_TYPE_SourceCode) || !pObj->iCanEditDiagram()) return nullptr;
    JnWinMDIBase* pFrame = JnAppMainFrame();
    if (Window* pOpen = pFrame ? pFrame->poFindWindowByObj(pObj, kSourceEditorId) : nullptr) {
        if (QWidget* pTop = pOpen->Handle()) pTop->raise();
        pOpen->Show();
        return pOpen;
    }
    return new CChildFrame(pFrame, pObj);
}
