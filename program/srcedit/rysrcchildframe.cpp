// The source code object window.
#include "program/srcedit/rysrcchildframe.h"

#include "program/srcedit/csrceditcolordlg.h"
#include "program/srcedit/ryparamview.h"
#include "program/srcedit/rysrceditdoc.h"
#include "program/srcedit/rysrceditview.h"
#include "repository/genobj/jngenobj.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/object/jntriple.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryquerystoremgr.h"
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
#include <QEvent>
#include <QMimeData>
#include <QLayout>
#include <QSplitter>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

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
constexpr const char* kHorizontalListKey = "Horizontal Parameter List";
// Written with a blank after the comma, as in "540, 180". RestoreSplitterSizes scans with "%d,%d",
// which accepts that because %d skips leading blanks.
constexpr const char* kSizesFormat = "%d, %d";
// What the window's frame takes of its width beside the splitter, at most.
constexpr int kFrameAllowance = 40;
// The window's first size when no placement of its own was restored (the frame gives every
// new window 400 by 300): room for the text and the list.
constexpr int kMdiFirstWidth = 400;
constexpr int kMdiFirstHeight = 300;
constexpr int kFirstWidth = 720;
constexpr int kFirstHeight = 460;

// Tells the window of each resize of its splitter.
class SplitterWatch : public QObject {
public:
    SplitterWatch(QObject* pParent, std::function<void()> fnResized)
        : QObject(pParent), m_fnResized(std::move(fnResized))
    {
    }
    // The filter sees the resize before the splitter does and returns false, so that the splitter
    // still handles it itself.
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Resize) m_fnResized();
        return false;
    }

private:
    std::function<void()> m_fnResized;
};
// A drag of model objects.
constexpr int kDragObjects = 1;

// The text of a source code or message object: its large property 9.
constexpr PropType kTextType = LP_MESSAGE;

// The object's own text when it has one, else the inherited one, and null without an object. The
// constructor hands the result to the base editor; the lines that are shown are read separately
// with LoadToBuf.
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
// MenuCommand looks a command up here to choose the lexer, and MenuInit walks the same rows to set
// the check marks, so both follow a row added here. The rows point at the shared static lexers and
// do not own them.
const SourceType kSourceTypes[] = {
    {kCmdSrcTypeNone, &CRySrcEditDoc::m_noneLex}, {kCmdSrcTypeWinC, &CRySrcEditDoc::m_cxxLex},
    {kCmdSrcTypeRpg, &CRySrcEditDoc::m_rpgLex},   {kCmdSrcTypeJava, &CRySrcEditDoc::m_javaLex},
    {kCmdSrcTypeSql, &CRySrcEditDoc::m_sqlLex},   {kCmdSrcTypeVbScript, &CRySrcEditDoc::m_basLex},
    {kCmdSrcTypeCs, &CRySrcEditDoc::m_CsLex},
};
} // namespace

// The order of the steps matters. The word files are read before the text, because loading a text
// ends by lexing its lines. The caption comes after BuildParams, because it shows the script
// engine that BuildParams reads. The document is made in the initializer list, so that the view
// can be given a pointer to it.
CChildFrame::CChildFrame(Window* /*pParent*/, JnObj* pObj)
    : JnWinLargePropEditor(kSourceEditorId, kSourceEditorKind, TextOf(pObj), pObj),
      m_pDoc(std::make_unique<CRySrcEditDoc>(this)), m_iSourceType(kCmdSrcTypeNone)
{
    CRySrcEditDoc::InitLexObjects();
    m_fStacked = GetDefault(RyResText(kTxtSourceCodeSection), kHorizontalListKey, 0) != 0;
    QWidget* pCanvas = CanvasHandle();
    m_pSplitter = new QSplitter(m_fStacked ? Qt::Vertical : Qt::Horizontal, pCanvas);
    m_pSplitter->setChildrenCollapsible(false);
    m_pView = new CRySrCEditView(m_pDoc.get(), m_pSplitter);
    m_pParams = new RyParamView(m_pSplitter);
    m_pSplitter->addWidget(m_pView);
    m_pSplitter->addWidget(m_pParams);
    m_pWatch = new SplitterWatch(m_pSplitter, [this] { RestoreSplitterSizes(); });
    m_pSplitter->installEventFilter(m_pWatch);
    if (pCanvas) {
        auto* pLayout = new QVBoxLayout(pCanvas);
        pLayout->setContentsMargins(0, 0, 0, 0);
        pLayout->addWidget(m_pSplitter);
    }
    // Only from here on does the view report its caret: while it has no window, its status update
    // returns at once.
    m_pView->SetParent(this);
    m_pParams->SetParent(this);
    m_pViewWidget = m_pView;
    m_pParamsWidget = m_pParams;
    SetDefault(RyResText(kTxtFontSection), kCurrentEditorKey, kCurrentEditor);
    m_pView->OnInitialUpdate();
    m_pParams->SetEditView(m_pView);
    CSourceViewMfc::TokenTable().LoadSettings();

    // The object's own text; without one, a new document's single empty line.
    std::unique_ptr<char[]> pText(pObj ? pObj->LoadToBuf(kTextType, 0) : nullptr);
    if (pText)
        m_pDoc->LoadLinesFromString(pText.get());
    else
        m_pDoc->ResetContents();
    // Clearing the document's flag does not reach the window, since the document passes on only a
    // nonzero flag. ClearChanged does the other half, so that a freshly loaded text counts as
    // unchanged.
    m_pDoc->CSourceDocTemplMfc<RyString>::SetModified(0);
    ClearChanged();

    m_pParams->SetReadOnly(fIsReadOnly());
    BuildParams();
    m_pParams->setFont(m_pSplitter->font());
    SetWindowCaption();
    if (fIsReadOnly()) m_pDoc->SetReadOnly(1);
    // A size of exactly 400 by 300 is taken to mean that no placement was restored, and the window
    // grows to 720 by 460. Any other size is left as it is.
    if (QWidget* pTop = Handle(); pTop && pTop->size() == QSize(kMdiFirstWidth, kMdiFirstHeight))
        ChangeSize(Dimension(kFirstWidth, kFirstHeight));
    Show();
    Update();
    // The panes take their sizes once the window has its own.
    RestoreSplitterSizes();
    m_pView->SetCaretColRow({0, 0});
    m_pView->setFocus(Qt::OtherFocusReason);
    m_pDoc->UpdateViews(nullptr, 0, nullptr);
}

CChildFrame::~CChildFrame()
{
    // The watch goes first, because its callback holds this window and would run on a resize
    // during the teardown. The view goes here, before the members are destroyed, since m_pDoc must
    // outlive it. A widget that Qt has already deleted has set its QPointer to null, and deleting
    // null does nothing.
    delete m_pWatch.data();
    delete m_pViewWidget.data();
    delete m_pParamsWidget.data();
    m_pView = nullptr;
    m_pParams = nullptr;
}

// Type and layout both enter the key, so stacked and side-by-side sizes are kept apart: a source
// code object with its list beside the text gives "Source Code Horizontal Splitter Sizes". With an
// empty key nothing is stored, and restoring keeps to the default division.
std::string CChildFrame::SplitterKey() const
{
    JnObj* pObj = const_cast<CChildFrame*>(this)->pkGetObject();
    JnObjType* pType = pObj ? pObj->pkGetObjType() : nullptr;
    if (!pType || (pType != pk_TYPE_SourceCode && pType != pk_TYPE_Message)) return std::string();
    return std::string(pType == pk_TYPE_Message ? "Message" : "Source Code") +
           (m_fStacked ? " Vertical" : " Horizontal") + " Splitter Sizes";
}

// Called from the constructor and at each resize of the splitter, but it does its work once. The
// pending flag is dropped at the first size that counts, so later resizes do not undo a division
// the user has dragged.
void CChildFrame::RestoreSplitterSizes()
{
    if (!m_pSplitter || !m_fSizesPending) return;
    // Until the window has laid its panes out the splitter's size is not the window's: the
    // sizes wait for the resize that gives it (the splitter then spans the window's width).
    QWidget* pTop = Handle();
    // With the allowance of 40, a window 720 wide needs a splitter at least 680 wide before the
    // sizes are set.
    if (!pTop || m_pSplitter->width() + kFrameAllowance < pTop->width()) return;
    m_fSizesPending = 0;
    const int iExtent = m_fStacked ? m_pSplitter->height() : m_pSplitter->width();
    // An extent of 720 gives 540 and 180. These stay in force when storing is switched off or the
    // stored text is not usable.
    int iFirst = iExtent * 3 / 4, iSecond = iExtent / 4;
    const std::string strKey = SplitterKey();
    if (!strKey.empty() && GetDefault(RyResText(kTxtOptionsSection), RyResText(kTxtSaveEachEditorKey), 0)) {
        char szDefault[64];
        std::snprintf(szDefault, sizeof szDefault, kSizesFormat, iFirst, iSecond);
        char szSizes[64] = "";
        GetDefault(RyResText(kTxtSaveEachEditorKey), strKey.c_str(), szDefault, szSizes);
        int a = -1, b = -1;
        // Each number must lie between 0 and the present extent, so a pane size from a larger
        // window can bring back the defaults. The sum is not compared with the extent, because
        // QSplitter shares out a difference in proportion to the sizes.
        if (std::sscanf(szSizes, "%d,%d", &a, &b) == 2 && a >= 0 && a <= iExtent && b >= 0 && b <= iExtent) {
            iFirst = a;
            iSecond = b;
        }
    }
    m_pSplitter->setSizes({iFirst, iSecond});
}

void CChildFrame::StoreSplitterSizes()
{
    const std::string strKey = SplitterKey();
    // The same resource text serves twice: as a key in the options section it switches the storing
    // on, and below it is the name of the section that holds the sizes.
    if (!m_pSplitter || strKey.empty() ||
        !GetDefault(RyResText(kTxtOptionsSection), RyResText(kTxtSaveEachEditorKey), 0))
        return;
    const QList<int> sizes = m_pSplitter->sizes();
    if (sizes.size() != 2) return;
    char szSizes[64];
    std::snprintf(szSizes, sizeof szSizes, kSizesFormat, sizes[0], sizes[1]);
    SetDefault(RyResText(kTxtSaveEachEditorKey), strKey.c_str(), szSizes);
}

// Rebuilds the list from nothing, so it can be called again after a drop or a refresh. The old
// items go before the object is looked up; a window without an object therefore ends with an empty
// list.
void CChildFrame::BuildParams()
{
    if (!m_pParams) return;
    m_pParams->SetImages();
    m_pParams->DeleteAllItems();
    JnObj* pObj = pkGetObject();
    if (!pObj) return;
    char szEngine[256] = "";
    {
        JnGenObj source(pObj, nullptr, 0);
        // The buffer starts empty, so without this verb the engine's name becomes empty and the
        // caption leaves out its parentheses.
        if (pk_VERB_SrcScriptEngineSys) source.pszGetSysValue(pk_VERB_SrcScriptEngineSys, szEngine);
    }
    m_strScriptEngine = szEngine;
    JnVerb* pVerb = pObj->pkGetObjType() == pk_TYPE_SourceCode ? pk_VERB_SrcParameterFld : pk_VERB_MsgParameterFld;
    if (!pVerb) return;
    RyQueryStoreClient client(0);
    JnQryObj* pQry = client.GetQueryStore() ? client.GetQueryStore()->pkQueryReal(pObj) : nullptr;
    if (!pQry) return;
    JnContainer<JnQryTrp> triples;
    pQry->iQueryTriples(triples, pVerb, 0, 0);
    int iNumber = 0;
    for (JnQryTrp* pTriple : triples) {
        // One buffer serves both names, which works because the qualifier's name is appended to
        // the line before the target's is fetched. The first line is SrcPlaceholder(1), a blank,
        // the qualifier's name, " | " and the target's name; without a qualifier the target's name
        // follows the blank.
        char szName[JnObj::kNameBufLen] = "";
        std::string strLine = SrcPlaceholder(++iNumber) + " ";
        if (pVerb->Qualifier())
            if (JnQryObj* pQualifier = pTriple->pkGetQualifier()) {
                strLine += pQualifier->pszGetCompName(szName, 0, 1, 1);
                strLine += " | ";
            }
        if (JnQryObj* pTarget = pTriple->pkGetTarget()) strLine += pTarget->pszGetCompName(szName, 0, 1, 1);
        // The cast gives null when the real object is not a JnTriple; the line is added all the
        // same.
        m_pParams->AddParam(strLine, dynamic_cast<JnTriple*>(pTriple->pobjGetReal()));
    }
}

void CChildFrame::OnOptionsColors()
{
    CSrceditColorDlg dialog(this);
    dialog.Run();
}

// The drag is accepted or refused as a whole: one entry of another kind, one null object or one
// object that is not a field refuses it, and so does a drag that holds no objects. The point comes
// in the window's client coordinates and is compared with the list's rectangle in screen
// coordinates.
int CChildFrame::fCanDrop(POINT pt)
{
    if (!m_pParams || m_pParams->fIsReadOnly()) return 0;
    const POINT screen = ClientToScreen(pt);
    const QRect list(m_pParams->mapToGlobal(QPoint(0, 0)), m_pParams->size());
    if (!list.contains(QPoint(screen.x, screen.y))) return 0;
    JnContainer<JnDragObject>* pObjects = rkGetDragObjects();
    if (!pObjects) return 0;
    int nFields = 0;
    for (JnDragObject* pDrag : *pObjects) {
        if (pDrag->iGetType() != kDragObjects) return 0;
        for (JnObj* p : pDrag->rctGetData()) {
            if (!p || p->pkGetObjType() != pk_TYPE_Field) return 0;
            ++nFields;
        }
    }
    return nFields > 0;
}

int CChildFrame::fDrop(POINT pt)
{
    // The test is made again here, and the loop below relies on it: it has established that the
    // drag list exists and that none of its objects is null.
    if (!fCanDrop(pt)) return 0;
    JnObj* pObj = pkGetObject();
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnVerb* pVerb =
        pObj && pObj->pkGetObjType() == pk_TYPE_SourceCode ? pk_VERB_SrcParameterFld : pk_VERB_MsgParameterFld;
    if (!pObj || !pMdl || !pVerb) return 0;
    for (JnDragObject* pDrag : *rkGetDragObjects())
        for (JnObj* pField : pDrag->rctGetData()) pMdl->HasOrCreateTriple(pObj, pVerb, pField);
    // The list is read back from the model instead of being appended to, so the numbers follow the
    // order in which the query gives the triples.
    BuildParams();
    return 1;
}

void CChildFrame::ReplaceSelected(const char* pszText)
{
    if (!pszText) return;
    CSourcePos caret = m_pView->GetCaret();
    m_pView->Run(new CInsertOp(caret, pszText));
}

void CChildFrame::RefreshView() { m_pDoc->UpdateViews(nullptr, 0, nullptr); }

void CChildFrame::Refresh()
{
    BuildParams();
    RefreshView();
}

int CChildFrame::fSave()
{
    Progressf("%s", RyResText(kTxtSaving));
    m_pDoc->CSourceDocTemplMfc<RyString>::SetModified(0);
    ClearChanged();
    JnObj* pObj = pkGetObject();
    if (!pObj) return 1;
    std::string strText;
    m_pDoc->SaveLinesToString(strText);
    // The length passed leaves out the terminating zero.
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
    // A line view need not end in a zero, so each line is copied into a string before Print takes
    // it as a C string.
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
    std::string strEngine;
    if (!m_strScriptEngine.empty()) strEngine = " (" + m_strScriptEngine + ")";
    // The read-only tag stands directly before the name: type T, tag R, name N and engine E give
    // "T: [R]N (E)".
    SetCaptionf("%s: %s%s%s", pType ? pType->pszGetSimpleName() : "", strTag.c_str(), pObj ? pObj->pszGetName() : "",
                strEngine.c_str());
}

void CChildFrame::MenuInit(MenuInitEvt& evt)
{
    if (Menu* pMenu = evt.GetMenu()) {
        // Each row is either checked or unchecked, so the previous source type loses its mark.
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
    // Source types are handled first and do not reach the base class. SetLex lexes the whole text
    // again, and the remembered command is what MenuInit checks.
    for (const SourceType& t : kSourceTypes)
        if (t.iCmd == iCmd) {
            m_pDoc->SetLex(t.pLex);
            m_iSourceType = iCmd;
            return;
        }
    // Whatever changes the text is refused in a read-only window, as the view refuses typing.
    if ((iCmd == kCmdEditDelete || iCmd == kCmdEditUndo || iCmd == kCmdSrcRedo) && m_pDoc->fIsReadOnly()) {
        m_pView->ReportError(kSrcReportEdit, kSrcErrReadOnly, 0);
        return;
    }
    switch (iCmd) {
    case kCmdSrcRefreshAll:
    case kCmdSrcRefresh: Refresh(); break;
    case kCmdEditCopy: m_pView->OnCommand(kSrcCmdEditCopy); break;
    case kCmdEditCut: m_pView->OnCommand(kSrcCmdEditCut); break;
    case kCmdEditPaste: m_pView->OnCommand(kSrcCmdEditPaste); break;
    case kCmdEditDelete: {
        // Delete All is one deletion of the whole text, so Undo gives the text back.
        const int iLast = m_pDoc->GetNumLines() - 1;
        // On an empty text the command stops here, so it adds no empty deletion for Undo to step
        // through.
        if (iLast < 0 || (iLast == 0 && m_pDoc->GetLineLength(0) == 0)) break;
        // Positions are column first, then line: three lines, the last with five characters, are
        // selected from {0, 0} to {5, 2}.
        m_pView->SetSelection({0, 0}, {m_pDoc->GetLineLength(iLast), iLast}, 0);
        m_pView->DeleteSelection(kSrcReportEdit);
        m_pView->SetCaretColRow({0, 0});
        break;
    }
    case kCmdEditUndo: m_pDoc->Undo(); break;
    case kCmdSrcRedo: m_pDoc->Redo(); break;
    case kCmdSrcFind: m_pView->Find(); break;
    case kCmdSrcFindNext: m_pView->FindNext(); break;
    case kCmdSrcReplace: m_pView->Replace(); break;
    case kCmdPrint: PrintView(); break;
    case kCmdSrcColors:
        OnOptionsColors();
        // The dialog is modal, so this repaint comes after it has closed and can show the colours
        // chosen in it.
        RefreshView();
        break;
    default: JnWinLargePropEditor::MenuCommand(evt); break;
    }
}

void CChildFrame::Activate(Event& evt)
{
    m_pView->setFocus(Qt::OtherFocusReason);
    JnWinLargePropEditor::Activate(evt);
}

void CChildFrame::EditChange(ControlEvt&) { SetChanged(); }

void CChildFrame::FocusChange(FocusChangeEvt& evt)
{
    JnWinLargePropEditor::FocusChange(evt);
    // The base class handles the event first; then the focus moves on from the window to the text,
    // so that typing lands there.
    if (evt.gotFocus()) m_pView->setFocus(Qt::OtherFocusReason);
}

void CChildFrame::Close(Event& evt)
{
    // The sizes are stored before the base class closes the window, while the splitter and the
    // object that names the key are still at hand.
    StoreSplitterSizes();
    m_pDoc->CSourceDocTemplMfc<RyString>::SetModified(0);
    JnWinLargePropEditor::Close(evt);
}

// A null object has a null type, so the first test covers it and iCanEditDiagram is called only on
// a real object. The window is looked up by object and editor id together, the id that the
// constructor gives its base class. A new window needs no Show here, since its constructor does
// that.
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
