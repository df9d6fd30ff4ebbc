// The action diagram editor window.
#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "actiondiagram/actdiag/jnadeditpanel.h"
#include "actiondiagram/actdiag/jnadcommentdlg.h"
#include "actiondiagram/actdiag/jnadepdialog.h"
#include "actiondiagram/actdiag/jnadpalette.h"
#include "actiondiagram/adfunc/jnadtextio.h"
#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/project/adproj.h"
#include "actiondiagram/project/adreport.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/variable/ryvarpalette.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/object/jnobj.h"
#include "repository/object/jntypedobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/utils/jnapplication.h"
#include "winbase/controls/jncustctl.h"
#include "winbase/main/jnwinfit.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/main/jnwintoolbar.h"
#include "winbase/utils/stock.h"

#include "platform/rygui/rydraw.h"
#include "platform/rygui/rymouse.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ryresids.h"

#include <QAbstractItemView>
#include <QDate>
#include <QFontMetrics>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {
const char* const kSource = "Src\\Actdiag\\Adconstr";
const char* const kFuncSource = "Src\\Actdiag\\Adfunc1";
const char* const kUndoSource = "Src\\Actdiag\\Adundo";

const char* Section() { return RyResText(kTxtActionDiagramSection); }

// The 44 commands that change the diagram.
const int kChangingCommands[] = {kCmdADUndo,
                                 kCmdADPaste,
                                 kCmdADCut,
                                 kCmdADDelete,
                                 kCmdADBlockNarrative,
                                 kCmdADNewSet,
                                 kCmdADNewWhile,
                                 kCmdADNewSequence,
                                 kCmdADNewEventHandler,
                                 kCmdADNewComment,
                                 kCmdADNewCase,
                                 kCmdADNewIf,
                                 kCmdADNewElse,
                                 kCmdADNewCall,
                                 kCmdADNewInstruction,
                                 kCmdADNewEditPoint,
                                 kCmdADNewSubroutine,
                                 kCmdADCommentOut,
                                 kCmdADCommentIn,
                                 kCmdADOpPlus,
                                 kCmdADOpMinus,
                                 kCmdADOpTimes,
                                 kCmdADOpDivide,
                                 kCmdADOpAssign,
                                 kCmdADOpRoundAssign,
                                 kCmdADOpComma,
                                 kCmdADOpPercent,
                                 kCmdADOpAmpersand,
                                 kCmdADOpLessEqual,
                                 kCmdADOpLess,
                                 kCmdADOpNotEqual,
                                 kCmdADOpEqual,
                                 kCmdADOpGreaterEqual,
                                 kCmdADOpGreater,
                                 kCmdADOpAnd,
                                 kCmdADOpOr,
                                 kCmdADOpNot,
                                 kCmdADOpIs,
                                 kCmdADOpIsNot,
                                 kCmdADAdd,
                                 kCmdADChange,
                                 kCmdCopyToEditLine,
                                 kCmdADOpSymbolicName,
                                 kCmdADOpExternalName};
// The insert commands.
const int kInsertCommands[] = {kCmdADNewSet,         kCmdADNewWhile,     kCmdADNewSequence,     kCmdADNewComment,
                               kCmdADNewCase,        kCmdADNewIf,        kCmdADNewElse,         kCmdADNewCall,
                               kCmdADNewInstruction, kCmdADNewEditPoint, kCmdADNewEventHandler, kCmdADNewSubroutine};

// The commands the window runs itself; the others of its bars stay greyed.
const int kWindowCommands[] = {
    kCmdADExpand,        kCmdCollapse,        kCmdRefresh,          kCmdADDepth1,     kCmdADDepth2,
    kCmdADDepth3,        kCmdADDepthAll,      kCmdADToTop,          kCmdADEditPoints, kCmdADAscend,
    kCmdADDescend,       kCmdADShowFullLogic, kCmdADShowModifiable, kCmdADShowLocal,  kCmdADShowChangeDates,
    kCmdADHighlightDate, kCmdADCommentOut,    kCmdADCommentIn,      kCmdADUndo,       kCmdADDelete,
    kCmdADCopy,          kCmdADCut,           kCmdADPaste};
// ActivateBars and UpdateBars both walk this list, so a bar entered here is shown, hidden and
// enabled along with the others without further code.
const int kEditorBars[] = {kCmdBarAdEditing, kCmdBarAdNavigation};

// UpdateBars asks this before it looks at the enabling flags, so a button stays grey however its
// flag stands unless its command is listed above or counts as a new-block command. A command that
// the window learns to run needs an entry in the list before its button can light up.
int fRunsCommand(int iId)
{
    return std::find(std::begin(kWindowCommands), std::end(kWindowCommands), iId) != std::end(kWindowCommands) ||
           JnWinActionDiagram::fIsNewBlockCommand(iId);
}

// Ranges of the ids the enabling sets on (32841, which ends one, is no command).
const int kEnabledRanges[][2] = {{kCmdADCopy, kCmdADOpRoundAssign},
                                 {kCmdADShowNarrative, kCmdADNewEditPoint},
                                 {kCmdADDelete, kCmdADDelete},
                                 {kCmdADOpIs, 32841},
                                 {kCmdADEditPoints, kCmdADEditPoints},
                                 {kCmdADNewEventHandler, kCmdGenerate},
                                 {kCmdADShowFullLogic, kCmdADShowFullLogic},
                                 {kCmdADAdd, kCmdADChange},
                                 {kCmdADNewSubroutine, kCmdADNewSubroutine},
                                 {kCmdADOpComma, kCmdADOpPercent},
                                 {kCmdEditor, kCmdEditor},
                                 {kCmdObjectPropertiesEditor, kCmdObjectPropertiesEditor},
                                 {kCmdCopyToEditLine, kCmdCopyToEditLine},
                                 {kCmdADShowModifiable, kCmdADOpIsNot},
                                 {kCmdADShowChangeDates, kCmdADBlockInfo},
                                 {kCmdADEditPanel, kCmdADEditPanel}};

int fIsPoint(int eKind) { return eKind == BLK_EXITPOINT || eKind == BLK_PREPOINT || eKind == BLK_POSTPOINT; }

// The measuring surface: the bold application font on a small image.
QImage& MeasureImage()
{
    // The image is kept for the life of the program and can be this small because measuring asks
    // for text rectangles and paints nothing on it.
    static QImage image(4, 4, QImage::Format_RGB32);
    return image;
}

Font* LineFont() { return AppBoldFont ? AppBoldFont : AppFont; }

// Visits a block before its children and passes the depth counted from the starting block. A block
// that is not ok ends the walk for its whole subtree, so live children under it are not seen. The
// callback runs while the parents' child containers are being iterated, so it may change flags of
// blocks but must not add or remove children.
void ForEachLive(JnADBlock* pBlock, int iDepth, const std::function<void(JnADBlock*, int)>& fn)
{
    if (!pBlock || !pBlock->fIsOk()) return;
    fn(pBlock, iDepth);
    for (JnADBlock* pChild : pBlock->rkGetChildren()) ForEachLive(pChild, iDepth + 1, fn);
}

// Climbs from the parent upwards and returns the first block that is not of the kind to skip;
// BLK_ANYPOINT skips all three point kinds at once. For an instruction in an exit point inside a
// sequence, skipping BLK_EXITPOINT yields the sequence. The result is null when the block is null
// or nothing is left above it.
JnADBlock* pkEnclosing(JnADBlock* pBlock, int eSkip)
{
    JnADBlock* p = pBlock ? pBlock->rpkParent() : nullptr;
    while (p && (p->eGetKind() == eSkip || (eSkip == BLK_ANYPOINT && fIsPoint(p->eGetKind())))) p = p->rpkParent();
    return p;
}

// The editor opens wide enough for 80 characters of its lines and tall enough for the lines
// the diagram shows, within the frame, rather than at the editor windows' first size.
void ShowDiagramLines(Window& editor, ListBox* pList)
{
    QWidget* pLines = pList ? pList->Handle() : nullptr;
    if (!pLines) return;
    const QFontMetrics fm(pLines->font());
    int iRowHeight = fm.height();
    // The first row's own hint can be taller than the plain font height, since rows are measured
    // by the window. Taking the larger of the two also covers a view that gives no usable hint.
    if (auto* pView = qobject_cast<QAbstractItemView*>(pLines); pView && pList->GetCount() > 0)
        iRowHeight = std::max(iRowHeight, pView->sizeHintForRow(0));
    // The floor of 10 rows keeps a short diagram from opening in a sliver of a window: 3 lines of
    // 20 pixels ask for 200 pixels, while 25 lines ask for 500. The rectangle starts at the list's
    // own top, which leaves the entry line above it out of the row count.
    const int iRows = std::max(pList->GetCount(), 10);
    JnFitEditorToContent(editor, Rectangle(Point(0, pLines->geometry().top()),
                                           Dimension(80 * fm.horizontalAdvance(QLatin1Char('x')), iRows * iRowHeight)));
}

} // namespace

// ---- JnLineEdit ----

namespace {
RichEditControl* MakeRichEdit(Window* pWindow, int iId)
{
    // The item must exist before the control object can be attached to it by its id. The size
    // given here is provisional, as the window's Layout sets the geometry of the entry line.
    pWindow->CreateItem(iId, RYC_RICHEDIT, 0, Rectangle(0, 0, 10, 10));
    return new RichEditControl(pWindow, ResID(iId));
}
} // namespace

JnLineEdit::JnLineEdit(JnWinActionDiagram* pWindow, int iKind, int iId)
    : RyControlWindow(MakeRichEdit(pWindow, iId), 0x810080), m_iKind(iKind), m_pWindow(pWindow)
{
    // This is the very control that MakeRichEdit made for the base class in the initialiser list,
    // so it exists by the time the body runs and no second one is created.
    m_pEdit.reset(static_cast<RichEditControl*>(GetWrappedControl()));
    if (auto* pText = qobject_cast<QTextEdit*>(m_pEdit->Handle())) {
        // Without wrapping and scroll bars the text stays on a single row, which is all the height
        // that Layout gives the entry line.
        pText->setLineWrapMode(QTextEdit::NoWrap);
        pText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        pText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The right button opens the operators' menu, not the text control's own.
        if (iKind == 1) pText->setContextMenuPolicy(Qt::NoContextMenu);
    }
}

JnLineEdit::~JnLineEdit() = default;

void JnLineEdit::SetDefaultColor(COLORREF color)
{
    if (auto* pText = qobject_cast<QTextEdit*>(m_pEdit->Handle())) pText->setTextColor(Color(color).ToQt());
}

// Kind 1 is the entry line, and its keys drive the editor: Ctrl+Return runs the change command,
// Return alone confirms, F2 shows the block's errors, Escape cancels and Tab moves to the diagram
// lines. Each of these returns before DefaultHandling, so that the text control does not also act
// on the key, for instance by starting a new row on Return.
void JnLineEdit::KeyDown(KeyEvt& evt)
{
    if (m_iKind == 1 && m_pWindow) {
        if (evt.GetKey() == VK_RETURN) {
            if (evt.isCtrl())
                m_pWindow->DoCommand(kCmdADChange);
            else
                m_pWindow->OKed();
            return;
        }
        if (evt.GetKey() == VK_F1 + 1) {
            m_pWindow->DoCommand(kCmdADBlockErrors);
            return;
        }
        if (evt.GetKey() == VK_ESCAPE) {
            m_pWindow->Cancelled();
            return;
        }
        if (evt.GetKey() == VK_TAB) {
            m_pWindow->rkGetBox().SetFocus();
            return;
        }
    }
    DefaultHandling(evt);
}

void JnLineEdit::MouseButtonDn(MouseEvt& evt)
{
    if (m_iKind == 1 && m_pWindow && evt.isRightButton()) {
        m_pWindow->DoOperatorPopUp(evt.GetPos());
        return;
    }
    RyControlWindow::MouseButtonDn(evt);
}

// ---- the box and its handler ----

JnADBox::JnADBox(JnWinActionDiagram* pWindow, ListBox* pList) : Box<JnADTextItem>(pWindow, nullptr, pList, 1, 0)
{
    SetMultiSelBox();
    SetADFlag();
    SetTestUnique(0);
}

JnADTextItem* JnADBox::pkCurrentLine()
{
    ListBox* pList = pkList();
    const int i = pList ? pList->GetCurrentIndex() : -1;
    // The row's data is the address of an item in the window's m_lines, put there by the static
    // Refresh. The pointer is good until the next rebuild clears those lines, so it must not be
    // kept across a call that refreshes.
    return i < 0 ? nullptr : reinterpret_cast<JnADTextItem*>(pList->GetItemData(i));
}

void JnADBox::AdjustSelRect(RECT& rc, void* pData)
{
    auto* pLine = static_cast<JnADTextItem*>(pData);
    if (!pLine) return;
    // This has to agree with the left edge that OwnerDraw fills for a selected line. A line at
    // depth 1 starts 2 pixels in, and one at depth 3 starts four indent units and 2 pixels in.
    rc.left += (pLine->iGetDepth() - 1) * 2 * kADIndentUnit + 2;
    rc.top += 1;
}

void ADB_ActionDiagramBoxHandler::ObjectSelected(Window* pOwner, void* pLine)
{
    if (auto* pEditor = dynamic_cast<JnWinActionDiagram*>(pOwner)) {
        auto* p = static_cast<JnADTextItem*>(pLine);
        pEditor->SetCurrentBlock(p ? p->pkGetBlock() : nullptr);
    }
}

// Decides what activating a line means, in a fixed order: the opening line of the top block goes
// back up, a block with properties opens them, and anything else becomes the new top through
// fDescend. The current block is set before the last two because they work on the window's current
// block rather than on an argument.
void ADB_ActionDiagramBoxHandler::ObjectClicked(Window* pOwner, void* pData)
{
    auto* pEditor = dynamic_cast<JnWinActionDiagram*>(pOwner);
    auto* pLine = static_cast<JnADTextItem*>(pData);
    RY_ASSERT_AT(pLine && pEditor, 578, return);
    (void)kFuncSource;
    // The closing line of the top block is left out here, so activating it goes on to the
    // properties or to fDescend.
    if (pLine->pkGetBlock() == pEditor->pkGetTopBlock() && !pLine->fIsClosing()) {
        pEditor->fAscend();
        return;
    }
    JnADBlock* pBlock = pLine->pkGetBlock();
    pEditor->SetCurrentBlock(pBlock);
    // A block with properties, or with a call in its statement that has some, opens them.
    if (pBlock && pEditor->fHasBlockProperties(pBlock)) {
        pEditor->fBlockProperties(1);
        return;
    }
    pEditor->fDescend();
}

// Returns 1 when the key is used up and 0 when the list should go on handling it. Keys that would
// change the diagram are still used up in a read-only window, where they do nothing, while
// copying, toggling and moving between levels keep working.
int ADB_ActionDiagramBoxHandler::KeyDown(Window* pOwner, KeyEvt& evt, JnWinControlWindow*)
{
    auto* pEditor = dynamic_cast<JnWinActionDiagram*>(pOwner);
    if (!pEditor || evt.Message() != WM_KEYDOWN) return 0;
    const int fReadOnly = pEditor->fIsReadOnly();
    if (evt.isCtrl() && !evt.isShift() && !evt.isAlt()) {
        int iCommand = 0;
        switch (evt.GetKey()) {
        case 'X': iCommand = fReadOnly ? 0 : kCmdADCut; break;
        case 'C': iCommand = kCmdADCopy; break;
        case 'V': iCommand = fReadOnly ? 0 : kCmdADPaste; break;
        case 'Z': iCommand = fReadOnly ? 0 : kCmdADUndo; break;
        default: break;
        }
        if (iCommand) {
            pEditor->DoCommand(iCommand);
            return 1;
        }
        // A Ctrl+X, Ctrl+V or Ctrl+Z that was turned down as read-only is still reported as
        // handled, so the list does not react to the bare letter. Other Ctrl combinations are
        // passed on.
        return evt.GetKey() == 'X' || evt.GetKey() == 'V' || evt.GetKey() == 'Z';
    }
    switch (evt.GetKey()) {
    case VK_INSERT:
        if (!fReadOnly) pEditor->PressedIns();
        return 1;
    case VK_DELETE:
        if (!fReadOnly) pEditor->DeleteAndSelectFollowing();
        return 1;
    // VK_F1 + 5 is F6.
    case VK_F1 + 5:
        if (!fReadOnly) pEditor->CopyToEditLine();
        return 1;
    case VK_SPACE: pEditor->Toggle(); return 1;
    case VK_ESCAPE: pEditor->fAscend(); return 1;
    case VK_RETURN:
        // Return takes the same path as activating the line with the mouse, so the two cannot
        // drift apart. With no current line the key is used up without effect.
        if (JnADTextItem* pLine = pEditor->rkGetBox().pkCurrentLine())
            ADB_ActionDiagramBoxHandler().ObjectClicked(pOwner, pLine);
        return 1;
    default: return 0;
    }
}

// ---- undo entries and the stack ----

JnADUndoEntry::JnADUndoEntry(JnADBlock* pBlock, JnADBlock* pCopy, int iKind, int iGroup, JnWinActionDiagram* pWindow)
    : m_pBlock(pBlock), m_pCopy(pCopy), m_iKind(iKind), m_iGroup(iGroup), m_pWindow(pWindow)
{
}

// The entry owns the copy of the block's former data but not the block itself, which belongs to
// the tree. Entries therefore have to be cleared before the tree they point into goes away.
JnADUndoEntry::~JnADUndoEntry() { delete m_pCopy; }

JnADUndoStack::~JnADUndoStack() { Clear(); }

// A place is one undo step and holds its entries in the order they were pushed, a group last.
// Pushing A, B and then a group of 2 first makes the places [A] and [B], then merges them into the
// single place [A, B, group], so that Trim drops or keeps the three together.
void JnADUndoStack::PushEntry(JnADUndoEntry* pEntry)
{
    // A group joins the places of the entries it stands for, which were pushed just before.
    std::vector<JnADUndoEntry*> place;
    // The places are taken from the back, so each is inserted at the front to restore the pushing
    // order. The loop stops early if the stack holds fewer places than the group asks for.
    for (int i = 0; i < pEntry->iGetGroupCount() && !m_places.empty(); ++i) {
        place.insert(place.begin(), m_places.back().begin(), m_places.back().end());
        m_places.pop_back();
    }
    place.push_back(pEntry);
    m_places.push_back(std::move(place));
}

void JnADUndoStack::Trim()
{
    // At most 99 places are kept: the oldest goes with all its entries.
    while (static_cast<int>(m_places.size()) > kADUndoPlaces - 1) {
        for (JnADUndoEntry* p : m_places.front()) delete p;
        m_places.erase(m_places.begin());
    }
}

void JnADUndoStack::Push(JnADUndoEntry* pEntry)
{
    if (!pEntry) return;
    PushEntry(pEntry);
    Trim();
}

void JnADUndoStack::PushGroup(const std::vector<JnADUndoEntry*>& members, JnADUndoEntry* pGroup)
{
    // The members are trimmed only once the group holds them, so that none is pushed out.
    for (JnADUndoEntry* p : members) PushEntry(p);
    if (pGroup) PushEntry(pGroup);
    Trim();
}

// Hands the newest entry to the caller, who then owns it. When that entry is a group, its members
// become separate places again: popping from [A, B, group] returns the group and leaves [A] and
// [B], so the next two calls return B and then A. fUndoEntry relies on this to undo a group member
// by member.
JnADUndoEntry* JnADUndoStack::Pop()
{
    if (m_places.empty()) return nullptr;
    JnADUndoEntry* pEntry = m_places.back().back();
    m_places.back().pop_back();
    // The entries below a popped group get their own places back.
    std::vector<JnADUndoEntry*> rest = std::move(m_places.back());
    m_places.pop_back();
    std::vector<std::vector<JnADUndoEntry*>> places;
    // The remaining entries are regrouped with the same rule as in PushEntry, so a group nested
    // inside the popped one takes its own members back into one place instead of being torn apart.
    for (JnADUndoEntry* p : rest) {
        std::vector<JnADUndoEntry*> place;
        for (int i = 0; i < p->iGetGroupCount() && !places.empty(); ++i) {
            place.insert(place.begin(), places.back().begin(), places.back().end());
            places.pop_back();
        }
        place.push_back(p);
        places.push_back(std::move(place));
    }
    for (auto& place : places) m_places.push_back(std::move(place));
    return pEntry;
}

JnADUndoEntry* JnADUndoStack::Peek() const { return m_places.empty() ? nullptr : m_places.back().back(); }

// Counts entries and not undo steps: a single place [A, B, group] adds 3.
int JnADUndoStack::iGetCount() const
{
    size_t n = 0;
    for (const auto& place : m_places) n += place.size();
    return static_cast<int>(n);
}

void JnADUndoStack::Clear()
{
    for (auto& place : m_places)
        for (JnADUndoEntry* p : place) delete p;
    m_places.clear();
}

// ---- opening ----

void JnWinActionDiagram::pkCreateAD(JnADFunction* pFunction)
{
    RY_ASSERT_AT(pFunction, 257, return);
    // A function with neither a diagram of its own nor an inherited one opens no window, and the
    // call ends without a message.
    if (!pFunction->pkFindLargeProperty(LP_ACTIONDIAGRAM, 1) && !pFunction->fHasInheritedLP(LP_ACTIONDIAGRAM)) return;
    JnWinMDIBase* pFrame = JnAppMainFrame();
    if (pFrame) {
        pFrame->SetFocus();
        // One function has at most one editor in the frame: if one is already open, it is brought
        // to the front and nothing new is built. A second window on the same diagram would keep
        // its own tree and its own undo stack.
        if (Window* pOpen = pFrame->poFindWindowByObj(pFunction, kADEditorKind)) {
            pOpen->Show();
            pOpen->SetFocus();
            if (auto* pEditor = dynamic_cast<JnWinActionDiagram*>(pOpen)) pFrame->SetActiveMDIChild(pEditor, 1);
            return;
        }
    }
    // Ctrl held: opened with minimal checking, the setting put back on every path.
    const int fCtrl = RyIsKeyHeld(VK_CONTROL);
    const int iKept = GetDefault(Section(), "Reduced Checking", 0);
    if (fCtrl) SetDefault(Section(), "Reduced Checking", 3);
    JnWinActionDiagram* pEditor = nullptr;
    // The constructor reads the checking level while it builds, so the stored setting has to be in
    // place before this line and may be put back as soon as it returns or throws.
    try {
        pEditor = new JnWinActionDiagram(pFunction, 0);
    } catch (...) {
        if (fCtrl) SetDefault(Section(), "Reduced Checking", iKept);
        throw;
    }
    if (fCtrl) SetDefault(Section(), "Reduced Checking", iKept);
    if (pEditor->fIsRefused()) {
        // Nothing of the diagram may be saved over what was not read.
        pEditor->ClearChanged();
        Event close(WM_CLOSE);
        pEditor->Close(close);
        return;
    }
    pEditor->rkGetEntryLine().Edit().SetFocus();
}

// ---- construction ----

JnWinActionDiagram::JnWinActionDiagram(JnObj* pFunction, int fOpenedForImport)
    : JnWinLargePropEditor(kADEditorKind, 5,
                           pFunction ? (pFunction->pkFindLargeProperty(LP_ACTIONDIAGRAM, 1)
                                            ? pFunction->pkFindLargeProperty(LP_ACTIONDIAGRAM, 1)
                                            : pFunction->pkGetInheritedLargeProperty(LP_ACTIONDIAGRAM))
                                     : nullptr,
                           pFunction),
      m_pFunction(pFunction), m_fOpenedForImport(fOpenedForImport)
{
    // The base initialiser above has already run by now, which is why it tests the function for
    // null itself before looking up the large property.
    RY_ASSERT_AT(pFunction, 49, return);
    m_fActive = 1;
    m_fShowNarrative = GetDefault(Section(), "Component Narrative", 0);
    m_fShowDates = GetDefault(Section(), "Show Change Dates", 0);
    m_fHighlightDate = GetDefault(Section(), "Highlight Current Date", 0);

    m_pEntry = std::make_unique<JnLineEdit>(this, 1, kADEntryLineId);
    auto* pList = new JnWinOwnDrawVarLB(this, CvID(kADLineBoxId));
    m_pBox = std::make_unique<JnADBox>(this, pList);
    // The box reaches the window's own handler object from here on, so selection, activation and
    // key presses in the list arrive at its methods.
    m_pBox->rkGetData().pHandler = &m_handler;
    EnableDialogKeys(1);
    m_pEntry->Edit().ChangeFont(AppFont);
    pList->ChangeFont(LineFont());
    m_pEntry->SetDefaultColor(lGetConfigColor(ET_AD_USER_INPUT));
    Layout();
    m_pEntry->Edit().Show();
    pList->Show();

    m_iExpandLevel = GetDefault(Section(), "Expand Level", 1);
    // The stored expand level is not applied yet, because there is no tree at this point. The flag
    // makes the first Refresh apply it once, after the diagram is built and the view filter is
    // set.
    m_fExpandPending = 1;

    // On a refused diagram the window stays without lines, menu items and palettes. The caller
    // learns of it from fIsRefused, since a constructor has no result to return.
    if (!fBuildDiagram()) return;
    // A window opened for import stays hidden.
    if (!fOpenedForImport) Show();
    // The view modes apply to inherited diagrams. For others the stored choice is not read, and
    // ApplyView passes -1 as the filter.
    if (fIsInherited()) m_iViewMode = GetDefault(Section(), "Only Edit Points", 0);
    // Items registered this way are held back in a read-only window: ComputeEnabling and
    // UpdateBars ask fIsMIReadOnly on top of the enabling flag. A new command that changes the
    // diagram belongs in the list as well.
    for (int iId : kChangingCommands) RegisterMenuItem(iId, MIT_READONLY);
    RegisterMenuItem(kCmdImportFromFile, MIT_READONLY);
    AddTextFileItems();
    m_fParserErrors = GetDefault("Parser Errors", "ComplexErrors", 1);
    if (m_fParserErrors) {
        char szMethod[16] = "";
        GetDefault("Parser Errors", "Method", "C", szMethod);
        // Just the first letter of the setting counts: F gives 1, S gives 0 and anything else
        // gives 2, including the default C and an empty text.
        m_iParserMethod = szMethod[0] == 'F' ? 1 : szMethod[0] == 'S' ? 0 : 2;
    }
    LoadDiagram(0);
    ApplyView();
    Refresh(this, 0, 1);
    if (!fOpenedForImport) {
        ShowDiagramLines(*this, m_pBox ? m_pBox->pkList() : nullptr);
        m_pPalette = new JnADWinPalette(pFunction, this, RyResText(kTxtADPaletteTitle));
        m_pVariablePalette = new RyVariablePalette(static_cast<int>(dwGetWindowId()));
        JnContainer<JnObj> functions;
        functions.AddToTail(pFunction);
        m_pVariablePalette->Init(functions, this);
        functions.FlushElems();
    }
    if (fIsInherited() && fHasModifiablePoint()) {
        m_flags[kCmdADEditPoints] = 1;
        if (!fOpenedForImport && GetDefault(Section(), "Edit Point Dialog", 1)) RunEditPointDialog();
    }
}

// Builds the tree and returns 0 when the stored diagram cannot be read. In that case m_fRefused
// stays set, and fSave then declines to write, so the stored diagram is not replaced by an empty
// one. m_pCurrent is reset because it could point into an earlier tree.
int JnWinActionDiagram::fBuildDiagram()
{
    m_pMemStr = std::make_unique<JnADMemStr>();
    m_pMemStr->Init(m_pFunction, nullptr, nullptr, this);
    m_pBaseDiagram = m_pMemStr->pkGetStructureProperty();
    m_pOwnDiagram = m_pMemStr->pkGetOwnProperty();
    m_pMemStr->BuildStructure(1);
    if (m_pMemStr->fIsUnreadable()) {
        m_fRefused = 1;
        return 0;
    }
    m_fRefused = 0;
    m_pTop = m_pMemStr->pkGetRootBlock();
    if (!m_pTop) {
        // With no root in the structure the editor makes an empty function block, so there is a
        // top to show and insert into. The window owns this one, and m_pOwnRoot remembers it so
        // that it can be deleted apart from the tree held by m_pMemStr.
        m_pOwnRoot = JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, m_pFunction, this, 0, m_pFunction);
        m_pTop = m_pOwnRoot;
    }
    m_pCurrent = nullptr;
    EnableAll();
    return 1;
}

void JnWinActionDiagram::AddTextFileItems()
{
    Menu* pMenu = GetMenu();
    Menu* pFile = pMenu && pMenu->GetItemCount() > 0 ? pMenu->GetSubMenu(0) : nullptr;
    // If the export item is already in the menu, both items and their separator were added before,
    // and adding them again would show them twice.
    if (!pFile || pFile->HasItem(kCmdExportToFile)) return;
    // The default position is the end of the menu; a Save As item moves it to just behind that
    // item. With Save As at position 5 the separator goes to 6, the export item to 7 and the
    // import item to 8.
    int iAt = pFile->GetItemCount();
    for (int i = 0; i < pFile->GetItemCount(); ++i)
        if (pFile->GetItemID(i) == kCmdSaveAs) iAt = i + 1;
    pFile->InsertSeparator(iAt++);
    pFile->InsertItem(iAt++, kCmdExportToFile, RyResText(kTxtExportToFile));
    pFile->InsertItem(iAt, kCmdImportFromFile, RyResText(kTxtImportFromFile));
}

// Takes down what refers to the tree before the tree itself: the comment dialog, in-line editing,
// the list rows, the lines, the return points, the undo entries and the collected subroutines and
// handlers hold pointers to blocks. Replacing m_pMemStr earlier would leave those pointers
// dangling while they are still in use.
void JnWinActionDiagram::ReleaseDiagram()
{
    JnADCommentDialog::EditorDestroyed(this);
    EndInLineEdit();
    ClearChanged();
    m_pCurrent = nullptr;
    m_pEntryChanged = nullptr;
    // The rows carry addresses of the items in m_lines, so the list is emptied before the items
    // are.
    if (m_pBox) m_pBox->Clear();
    m_lines.Clear();
    m_zoom.clear();
    m_iDescendDepth = 0;
    JnADUndoStack::Clear();
    m_subroutines.FlushElems();
    m_handlers.FlushElems();
    m_fSubroutinesStale = 1;
    // A fresh empty object takes the old one's place, so m_pMemStr does not become null between
    // releasing and building.
    m_pMemStr = std::make_unique<JnADMemStr>();
    delete m_pOwnRoot;
    m_pOwnRoot = nullptr;
    m_pTop = nullptr;
}

// Drops the tree and reads the diagram anew, which also discards the undo steps and the return
// points. If the new build is refused, the window stays empty with m_fRefused set. The changed
// mark is cleared last, so that nothing done while loading leaves a freshly read diagram marked as
// changed.
void JnWinActionDiagram::ReloadDiagram()
{
    if (m_pTop) ReleaseDiagram();
    if (!fBuildDiagram()) return;
    LoadDiagram(0);
    ApplyView();
    Refresh(this, 0, 1);
    if (m_pPalette) m_pPalette->DrawAll(1);
    RePaintVariablePalette();
    ClearChanged();
}

// The order matters as in ReleaseDiagram: the list rows go before the lines they point to, and the
// undo entries go before the blocks.
JnWinActionDiagram::~JnWinActionDiagram()
{
    JnADCommentDialog::EditorDestroyed(this);
    DropPalette(1);
    m_pCurrent = nullptr;
    if (m_pBox) m_pBox->Clear();
    m_lines.Clear();
    m_zoom.clear();
    m_pBox.reset();
    m_pEntry.reset();
    JnADUndoStack::Clear();
    delete m_pOwnRoot;
}

// Called with 0 right after a build and with 1 for a refresh on demand. Both clear the undo stack,
// so steps recorded earlier cannot be undone afterwards. The second form also updates the
// variables of the calls, checks the tree and logs each edit point that is not valid.
void JnWinActionDiagram::LoadDiagram(int fCheck)
{
    SubroutinesChanged();
    Progressf("%s", "");
    int iLevel = iADReadCheckingLevel();
    // While something is being generated the level is forced to 0, so the reduced checking chosen
    // for interactive work does not weaken the check of the tree.
    if (RyGenCount::sm_iGenerating >= 1)
        iLevel = 0;
    else if (iLevel)
        Logf("I: Reduced AD checking on: %d", iLevel);
    RyVariableStore* pStore = pkRyGetVariableStore(m_pFunction);
    SetWindowCaption();
    JnADUndoStack::Clear();
    RY_ASSERT_AT(pStore, 733, return);
    (void)kFuncSource;
    JnADBlock* pRoot = pkGetRootBlock();
    if (!pRoot || !pRoot->fIsOk()) return;
    // The opening's build has checked the tree and recorded its calls already.
    if (!fCheck) return;
    if (!m_fOpenedForImport) {
        pStore->ClearCalls(0);
        pStore->LookUp(1);
    }
    UpdateCallVariables(pRoot, m_pFunction, 0);
    if (fIsInherited()) ApplyView();
    // Level 3, which pkCreateAD sets while Ctrl is held, leaves out the check of the whole tree.
    // Below it the subroutines are collected first and handed to the check as one list.
    if (iLevel < 3) {
        JnContainer<JnADBlock> subroutines;
        pRoot->FindAllComponents(subroutines, BLK_SUBROUTINE, 1);
        pRoot->CheckTree(&subroutines);
    }
    JnContainer<JnADBlock> points;
    pRoot->FindAllComponents(points, BLK_ANYPOINT, 1);
    RePaintVariablePalette();
    for (JnADBlock* p : points)
        if (!p->rfValid()) fADErrorLog(m_pFunction, p, kMsgEditPointWithoutName);
}

// ---- layout and focus ----

void JnWinActionDiagram::Layout()
{
    Rectangle canvas = CanvasRect();
    const int w = canvas.Width();
    const int h = canvas.Height();
    QFontMetrics fm(AppFont ? AppFont->ToQt() : QFont());
    const int t = fm.height();
    // Both controls start one pixel left of the canvas and are two pixels wider, so their side
    // borders fall outside it. With a font 16 pixels high and a canvas 300 pixels high, the entry
    // line takes 24 pixels and the list runs from 24 for 277 pixels, which puts its bottom border
    // one pixel past the edge.
    if (QWidget* pEntry = m_pEntry ? m_pEntry->Edit().Handle() : nullptr) pEntry->setGeometry(-1, 0, w + 2, t + 8);
    if (ListBox* pList = m_pBox ? m_pBox->pkList() : nullptr)
        if (QWidget* pWidget = pList->Handle()) pWidget->setGeometry(-1, t + 8, w + 2, std::max(0, h - t - 7));
}

void JnWinActionDiagram::ReSize(ReSizeEvt& evt)
{
    JnWinLargePropEditor::ReSize(evt);
    Layout();
}

// Focus given to the window is passed to the entry line, so typing can start at once. Close clears
// m_fActive first, which stops this from handing focus to a control of a window that is going
// away.
void JnWinActionDiagram::FocusChange(FocusChangeEvt& evt)
{
    JnWinLargePropEditor::FocusChange(evt);
    if (evt.gotFocus() && m_fActive && m_pEntry) m_pEntry->Edit().SetFocus();
}

void JnWinActionDiagram::Close(Event& evt)
{
    m_fActive = 0;
    JnWinLargePropEditor::Close(evt);
    DropPalette(0);
}

void JnWinActionDiagram::DropPalette(int fDelete)
{
    // The frame deletes the palettes of a window it closes; one it still lists, or one made
    // without a frame, is the window's to delete.
    JnWinMDIBase* pFrame = JnAppMainFrame();
    // The frame may have deleted the palette already, so the pointer is just compared with the
    // frame's list and not followed until it is known to be listed. Close passes 0 and forgets a
    // palette that is no longer listed; the destructor passes 1 and deletes one that the frame
    // still lists.
    auto drop = [&](auto*& rpPalette) {
        JnWinPalette* pPalette = rpPalette;
        const int fListed = pFrame && std::find(pFrame->rkGetPaletteWins().begin(), pFrame->rkGetPaletteWins().end(),
                                                pPalette) != pFrame->rkGetPaletteWins().end();
        if (fDelete && (fListed || !pFrame)) delete rpPalette;
        if (fDelete || !fListed) rpPalette = nullptr;
    };
    drop(m_pVariablePalette);
    drop(m_pPalette);
}

void JnWinActionDiagram::RePaintVariablePalette()
{
    if (!m_pVariablePalette) return;
    m_pVariablePalette->DrawAll(1);
    m_pVariablePalette->Update();
}

// ---- saving ----

int JnWinActionDiagram::fSave()
{
    // Nothing is written for a diagram that could not be read. The two later failures also return
    // before ClearChanged, so the window keeps its changed mark and the work can still be saved.
    if (m_fRefused) return 0;
    JnADBlock* pRoot = pkGetRootBlock();
    JnADSaveRequest request;
    if (!request.fInit(m_pFunction, pRoot, &m_pMemStr->rkGetAddedTrees(), &m_pMemStr->rkGetOverrides())) return 0;
    if (!request.Store()) return 0;
    ClearChanged();
    return 1;
}

// Rechecks the diagram, then redraws it. In an inherited diagram the settings of the view mode in
// force are compared, and a difference makes the redraw apply the expand level again; differences
// that belong to the other modes do not count.
void JnWinActionDiagram::Refresh()
{
    JnADViewSettings before = JnADViewSettings::Read();
    LoadDiagram(1);
    JnADViewSettings after = JnADViewSettings::Read();
    if (fIsInherited()) {
        int fChanged = 0;
        if (m_iViewMode == 0)
            fChanged = before.fFullEmptyEditPoints != after.fFullEmptyEditPoints ||
                       before.fFullEmptyPrePostPoints != after.fFullEmptyPrePostPoints;
        else if (m_iViewMode == 1)
            fChanged = before.fModifiableOverridable != after.fModifiableOverridable ||
                       before.fModifiableEditPoints != after.fModifiableEditPoints ||
                       before.fModifiablePrePostPoints != after.fModifiablePrePostPoints;
        else
            fChanged = before.fLocalOverridden != after.fLocalOverridden ||
                       before.fLocalEditPoints != after.fLocalEditPoints ||
                       before.fLocalPrePostPoints != after.fLocalPrePostPoints;
        if (fChanged) m_fExpandPending = 1;
    }
    Refresh(this, 0, 0);
}

void JnWinActionDiagram::RePaintDiag()
{
    // The lines take their element kinds' configured colours again, as a rebuild would give
    // them; texts, lines and selection stay, so a caller's lines stay valid.
    for (int i = 0; i < m_lines.iGetLength(); ++i)
        for (const auto& pPart : m_lines.pkGet(i)->rkGetParts()) pPart->SetElement(pPart->eGetElement());
    if (m_pEntry) m_pEntry->SetDefaultColor(lGetConfigColor(ET_AD_USER_INPUT));
    if (ListBox* pList = m_pBox ? m_pBox->pkList() : nullptr)
        if (QWidget* p = pList->Handle()) p->update();
}

void JnWinActionDiagram::DisableMenuItem(int iId)
{
    if (m_flags.HasValue(iId)) m_flags[iId] = 0;
}

void JnWinActionDiagram::ActivateBars(int fShow)
{
    JnWinMDIBase* pFrame = JnAppMainFrame();
    if (!pFrame) return;
    for (int iBar : kEditorBars) pFrame->ActivateBar(iBar, fShow);
    if (fShow) UpdateBars(pFrame);
}

// A button lights up when three tests agree: the window runs the command, its flag is on, and it
// is not held back as read-only. The flags are computed first because they depend on the selected
// lines and the clipboard. Buttons with id 0 are skipped.
void JnWinActionDiagram::UpdateBars(JnWinMDIBase* pFrame)
{
    ComputeEnabling(nullptr);
    for (int iBar : kEditorBars) {
        JnWinToolBar* pBar = pFrame->GetToolBar(iBar);
        if (!pBar) continue;
        for (int i = 0; i < pBar->GetButtonCount(); ++i) {
            const int iId = pBar->GetButtonID(i);
            if (!iId) continue;
            pBar->EnableButton(iId, fRunsCommand(iId) && fIsOn(iId) && !fIsMIReadOnly(iId));
        }
        pBar->CheckButton(kCmdADShowChangeDates, m_fShowDates);
    }
}

// The frame's bars are shared, so a window that is not the active one leaves them alone; otherwise
// a refresh in the background would overwrite the state of the active editor.
void JnWinActionDiagram::UpdateBars()
{
    JnWinMDIBase* pFrame = JnAppMainFrame();
    if (pFrame && pFrame->pkGetActiveChild() == this) UpdateBars(pFrame);
}

void JnWinActionDiagram::DoPopUp(Point point)
{
    if (!m_pLinePopUp) m_pLinePopUp = std::make_unique<Menu>(ResID(kMenuADPopup));
    Menu* pFirst = m_pLinePopUp->GetSubMenu(0);
    if (!pFirst || !m_pBox) return;
    ComputeEnabling(pFirst);
    HWND hList = m_pBox->pkList()->Handle();
    // The point comes in the list's coordinates while the menu is placed on the screen, hence the
    // mapping.
    const QPoint screen = hList ? hList->mapToGlobal(QPoint(point.x(), point.y())) : QPoint(point.x(), point.y());
    pFirst->TrackPopup(this, Point(screen.x(), screen.y()));
}

// ---- the tree and its lines ----

JnADBlock* JnWinActionDiagram::pkGetRootBlock() const { return m_zoom.empty() ? m_pTop : m_zoom.front().pTop; }

// Names the block a new one would go into. Insert mode 2 puts it beside the current block, so the
// container is the nearest ancestor that is not an exit point; in mode 3 the current block itself
// receives it. The kind is BLK_ANYKIND when there is no container.
JnADBlock* JnWinActionDiagram::pkGetContainingBlock(int& eKind)
{
    JnADBlock* pBlock = m_pCurrent;
    if (pBlock && m_iInsertMode == 2) pBlock = pkEnclosing(pBlock, BLK_EXITPOINT);
    eKind = pBlock ? pBlock->eGetKind() : BLK_ANYKIND;
    return pBlock;
}

// Without a block the answer concerns the diagram as a whole, which can be changed if it is not
// inherited. Editing rights on the function are asked first, so they also decide the cases where
// the block says yes.
int JnWinActionDiagram::fCanModifyAt(JnADBaseBlock* pBlock)
{
    if (!m_pFunction || !m_pFunction->fCanEdit(1, 0)) return 0;
    if (!pBlock) return !fIsInherited();
    auto* p = dynamic_cast<JnADBlock*>(pBlock);
    return p ? fCanModifyBlock(p) : 1;
}

int JnWinActionDiagram::fCanModifyBlock(JnADBlock* pBlock)
{
    RY_ASSERT(pBlock, return 0);
    if (!m_pFunction || !m_pFunction->fCanEdit(1, 0)) return 0;
    return pBlock->fIsInherited() ? 0 : 1;
}

// Rebuilds all lines from the tree and puts the selection back. A positive iLine selects that
// line, counted from 1; with 0 the line of the current block is searched for, and iTopOffset
// shifts the scroll position. Blocks keep their identity across the call, but JnADTextItem
// pointers obtained earlier are invalid after it.
void JnWinActionDiagram::Refresh(JnWinActionDiagram* pEditor, int iTopOffset, int iLine)
{
    if (!pEditor || !pEditor->m_pTop || !pEditor->m_pBox) return;
    JnWinActionDiagram& e = *pEditor;
    Progressf("%s", "");
    // A pending expand level is applied once, before the lines are built, since collapsed blocks
    // affect what is listed. Without the flag the blocks stay as the user opened or shut them.
    if (e.m_fExpandPending) {
        if (e.m_iExpandLevel >= 1 && e.m_iExpandLevel <= 3) {
            e.SetDepth(e.m_iExpandLevel);
        } else if (e.m_iExpandLevel == 4) {
            if (Menu* pMenu = e.GetMenu()) {
                for (int i = kCmdADDepth1; i <= kCmdADDepthAll; ++i) pMenu->CheckItem(i, i == kCmdADDepthAll);
            }
            e.m_pTop->ExpandAll(e.m_pTop->eGetKind() == BLK_FUNCTIONCALL);
            // Calls stay shut unless the top block is one.
            if (e.m_pTop->eGetKind() != BLK_FUNCTIONCALL)
                ForEachLive(e.m_pTop, 0, [&e](JnADBlock* p, int) {
                    if (p != e.m_pTop && (p->eGetKind() == BLK_FUNCTIONCALL || p->fIsCallInstruction()))
                        p->rfCollapsed() = 1;
                });
        }
        e.m_fExpandPending = 0;
    }
    ListBox* pList = e.m_pBox->pkList();
    e.m_pBox->SetRedraw(0);
    const int iOldTop = pList->GetTopIndex();
    // The list is emptied before the items, as its rows hold their addresses. Redrawing is off in
    // the meantime, so no row is painted from a half-built state.
    pList->Clear();
    e.m_lines.Clear();
    int iDepth = 0;
    e.m_pTop->BuildDisplayLines(e.m_fShowNarrative, e.m_fShowDates, e.m_fHighlightDate, iDepth, nullptr, e.m_lines);
    const int n = e.m_lines.iGetLength();
    for (int i = 0; i < n; ++i) {
        const int iIndex = pList->AddString("");
        if (iIndex >= 0) pList->SetItemData(iIndex, reinterpret_cast<uintptr_t>(e.m_lines.pkGet(i)));
    }
    int iSelect = -1;
    if (iLine > 0) {
        iSelect = std::min(iLine, n) - 1;
    } else if (e.m_pCurrent) {
        // When the view is to be shifted, the search starts at the end and finds the closing line
        // of a block that has one. The top block is excepted and is found by its first line.
        const int fFromTail = iTopOffset != 0 && e.m_pCurrent != e.m_pTop;
        if (JnADTextItem* pLine = e.pkFindLine(e.m_pCurrent, fFromTail))
            for (int i = 0; i < n; ++i)
                if (e.m_lines.pkGet(i) == pLine) iSelect = i;
    }
    if (iSelect >= 0) {
        pList->ChangeCurrentIndex(iSelect);
        pList->SetSel(iSelect, 1);
    }
    if (iLine <= 0) pList->SetTopIndex(std::max(0, iOldTop + iTopOffset));
    JnADTextItem* pCurrent = iSelect >= 0 ? e.m_lines.pkGet(iSelect) : nullptr;
    // The current block is taken from the selected line again, so it becomes null if the former
    // one no longer has a line. The insert mode then keeps its old value, because SetInsertMode
    // ignores a null line.
    e.SetCurrentLine(pCurrent);
    e.SetInsertMode(pCurrent);
    e.m_pBox->SetRedraw(1);
    e.UpdateBars();
}

void JnWinActionDiagram::SetCurrentLine(JnADTextItem* pLine)
{
    m_pCurrent = pLine ? pLine->pkGetBlock() : nullptr;
    ListBox* pList = m_pBox ? m_pBox->pkList() : nullptr;
    m_fSeveralSelected = pList && pList->GetSelCount() > 1;
}

// Mode 3 inserts into the block and mode 2 beside it. The closing line of a block counts as
// inside, and so does each line of the top block, since what lies beside the top is not on
// display.
void JnWinActionDiagram::SetInsertMode(JnADTextItem* pLine)
{
    if (!pLine) return;
    m_iInsertMode = pLine->fIsClosing() || pLine->pkGetBlock() == m_pTop ? 3 : 2;
}

// A block can have an opening and a closing line, so the direction decides which of them is found.
JnADTextItem* JnWinActionDiagram::pkFindLine(JnADBlock* pBlock, int fFromTail)
{
    if (!pBlock) return nullptr;
    const int n = m_lines.iGetLength();
    if (fFromTail) {
        for (int i = n - 1; i >= 0; --i)
            if (m_lines.pkGet(i)->pkGetBlock() == pBlock) return m_lines.pkGet(i);
    } else {
        for (int i = 0; i < n; ++i)
            if (m_lines.pkGet(i)->pkGetBlock() == pBlock) return m_lines.pkGet(i);
    }
    return nullptr;
}

// Shows the tree open to the given depth in two passes: the first shuts what lies too deep, the
// second opens what lies above. Level 1 leaves just the top block open; level 2 opens its children
// too. Other levels are ignored, and the menu's check mark moves along with the choice.
void JnWinActionDiagram::SetDepth(int iLevel)
{
    if (iLevel < 1 || iLevel > 3 || !m_pTop) return;
    if (Menu* pMenu = GetMenu())
        for (int i = kCmdADDepth1; i <= kCmdADDepthAll; ++i) pMenu->CheckItem(i, i == kCmdADDepth1 + iLevel - 1);
    // Blocks iLevel or more below the top collapse, and calls show shut unless the top is one;
    // a block the view hides stays open.
    const int fTopIsCall = m_pTop->eGetKind() == BLK_FUNCTIONCALL;
    JnADBlock* pTop = m_pTop;
    ForEachLive(m_pTop, 0, [iLevel, fTopIsCall, pTop](JnADBlock* p, int iDepth) {
        if (p->rfHidden())
            p->Expand();
        else if (p != pTop && !fTopIsCall && (p->eGetKind() == BLK_FUNCTIONCALL || p->fIsCallInstruction()))
            p->rfCollapsed() = 1;
        else if (iDepth >= iLevel && p->fCanCollapse())
            p->fCollapse();
    });
    // Then the blocks above that depth open, calls staying shut unless the top is a call.
    std::function<void(JnADBlock*, int)> open = [&](JnADBlock* p, int iRemaining) {
        if (!p || !p->fIsOk()) return;
        // A hidden block does not use up a level, as the user does not see it. At level 2, a block
        // whose hidden parent sits directly under the top is reached with 0 levels remaining and
        // still opens, as a direct child of the top would.
        if (p->rfHidden()) {
            p->Expand();
            for (JnADBlock* pChild : p->rkGetChildren()) open(pChild, iRemaining);
            return;
        }
        const int eKind = p->eGetKind();
        if (p != m_pTop && !fTopIsCall && (eKind == BLK_FUNCTIONCALL || p->fIsCallInstruction())) {
            p->rfCollapsed() = 1;
            return;
        }
        p->Expand();
        if (iRemaining > 0)
            for (JnADBlock* pChild : p->rkGetChildren()) open(pChild, iRemaining - 1);
    };
    open(m_pTop, iLevel - 1);
}

void JnWinActionDiagram::ApplyView()
{
    JnADBlock* pRoot = pkGetRootBlock();
    if (!pRoot) return;
    // The filter is set from the root and not from m_pTop, so blocks outside the part now on
    // display are right as well when the user goes back up.
    pRoot->SetViewFilter(fIsInherited() ? m_iViewMode : -1);
}

void JnWinActionDiagram::SetView(int iMode)
{
    // A repeated choice of the same mode ends here; going on would apply the expand level again
    // and undo what the user has opened or shut by hand.
    if (!fIsInherited() || iMode == m_iViewMode) return;
    m_iViewMode = iMode;
    ApplyView();
    m_fExpandPending = 1;
    Refresh(this, 0, 0);
}

void JnWinActionDiagram::Toggle()
{
    JnADBlock* p = m_pCurrent;
    if (!p) return;
    if (!p->fIsExpanded()) {
        p->Expand();
        // Some blocks stay shut after Expand; there is nothing new to show then, and the rebuild
        // is spared.
        if (!p->fIsExpanded()) return;
    } else if (p->fCanCollapse()) {
        p->fCollapse();
    }
    Refresh(this, 0, 0);
}

// Makes the current block the new top and remembers the way back in m_zoom. It returns 0 with a
// status text if the block is the top already or has nothing to show.
int JnWinActionDiagram::fDescend()
{
    JnADBlock* p = m_pCurrent;
    if (!p) return 0;
    if (p == m_pTop) {
        SetMDIStatusText(RyResText(kTxtADSameBlock));
        return 0;
    }
    const int eKind = p->eGetKind();
    // An empty exit point may be entered when it can be modified, because that is where new blocks
    // are put. Other kinds need to be collapsible.
    const int fQualifies = eKind == BLK_EXITPOINT ? (p->fHasLiveChildren() || p->fIsModifiable()) : p->fCanCollapse();
    if (!fQualifies) {
        SetMDIStatusText(RyResText(kTxtADBlockEmpty));
        return 0;
    }
    ++m_iDescendDepth;
    ListBox* pList = m_pBox->pkList();
    if (static_cast<int>(m_zoom.size()) < kADZoomPlaces)
        m_zoom.push_back(JnADZoomPoint{pList ? pList->GetCurrentIndex() : 0, m_pTop, m_pCurrent});
    // The new top must be set before the expanding below, since SetDepth works on m_pTop. The
    // return point above had to be stored first, as it needs the old one.
    m_pTop = p;
    if (!p->fIsExpanded()) {
        if (fIsPoint(eKind) && p->fIsModifiable()) {
            if (m_iExpandLevel >= 1 && m_iExpandLevel <= 3)
                SetDepth(m_iExpandLevel);
            else if (m_iExpandLevel == 4)
                p->ExpandAll(0);
            else
                p->Expand();
            m_fExpandPending = 0;
        } else {
            m_fExpandPending = 1;
        }
    }
    // The list is scrolled to its start before the rebuild because the old position belongs to the
    // lines of the former top.
    if (pList) pList->SetTopIndex(0);
    Refresh(this, 0, 1);
    return 1;
}

// Goes back one return point, or further if the view filter has been changed since and hides the
// blocks of that point. If the last one is hidden too, the root is shown with its first line
// selected.
int JnWinActionDiagram::fAscend()
{
    if (m_zoom.empty()) {
        SetMDIStatusText(RyResText(kTxtADAtTop));
        return 0;
    }
    // pkGetRootBlock reads the first return point, so the root has to be fetched before any is
    // popped.
    JnADBlock* pRoot = pkGetRootBlock();
    JnADZoomPoint point = m_zoom.back();
    m_zoom.pop_back();
    --m_iDescendDepth;
    // A return point whose blocks the view now hides is passed over.
    while ((point.pTop->rfHidden() || (point.pCurrent && point.pCurrent->rfHidden())) && !m_zoom.empty()) {
        point = m_zoom.back();
        m_zoom.pop_back();
        --m_iDescendDepth;
    }
    if (point.pTop->rfHidden() || (point.pCurrent && point.pCurrent->rfHidden())) {
        m_iDescendDepth = 0;
        m_pTop = m_pCurrent = pRoot;
        Refresh(this, 0, 1);
        return 1;
    }
    m_pTop = point.pTop;
    m_pCurrent = point.pCurrent;
    // The stored row counts from 0 and Refresh counts from 1, so row 4 is passed as 5. If no row
    // was current when descending, the stored -1 becomes 0, and Refresh looks for the current
    // block instead.
    Refresh(this, 0, point.iLine + 1);
    return 1;
}

void JnWinActionDiagram::ToTop()
{
    if (m_zoom.empty()) {
        SetMDIStatusText(RyResText(kTxtADAtTop));
        return;
    }
    m_iDescendDepth = 0;
    // Both values are read from the first return point before ClearZoom empties the list.
    m_pTop = m_zoom.front().pTop;
    m_pCurrent = m_zoom.front().pCurrent;
    ClearZoom();
    Refresh(this, 0, 0);
}

void JnWinActionDiagram::ClearZoom() { m_zoom.clear(); }

// Jumps straight to a point at any depth. The former return points are dropped in favour of a
// single one for the root, so one step up leads to the whole diagram and not to the place the jump
// started from.
void JnWinActionDiagram::GoToEditPoint(JnADBlock* pPoint)
{
    if (!pPoint) return;
    // The root must be known before ClearZoom: once the return points are gone, pkGetRootBlock
    // would return the present top instead.
    JnADBlock* pRoot = pkGetRootBlock();
    ClearZoom();
    m_zoom.push_back(JnADZoomPoint{0, pRoot, pRoot});
    m_pTop = m_pCurrent = pPoint;
    m_iDescendDepth = 1;
    if (!pPoint->fIsExpanded()) {
        if (fIsPoint(pPoint->eGetKind()) && pPoint->fIsModifiable()) {
            if (m_iExpandLevel >= 1 && m_iExpandLevel <= 3)
                SetDepth(m_iExpandLevel);
            else
                pPoint->ExpandAll(0);
        } else {
            m_fExpandPending = 1;
        }
    }
    if (ListBox* pList = m_pBox->pkList()) pList->SetTopIndex(0);
    Refresh(this, 0, 1);
}

void JnWinActionDiagram::RunEditPointDialog()
{
    JnADWinExitPointDialog dialog(this);
    if (JnADBlock* pPoint = dialog.Run()) GoToEditPoint(pPoint);
}

int JnWinActionDiagram::fHasModifiablePoint()
{
    JnADBlock* pRoot = pkGetRootBlock();
    if (!pRoot) return 0;
    JnContainer<JnADBlock> points;
    pRoot->FindAllComponents(points, BLK_ANYPOINT, 1);
    for (JnADBlock* p : points)
        if (p->fIsModifiable() && !p->rfHidden()) return 1;
    return 0;
}

std::vector<JnADTextItem*> JnWinActionDiagram::SelectedLines()
{
    std::vector<JnADTextItem*> lines;
    ListBox* pList = m_pBox ? m_pBox->pkList() : nullptr;
    if (!pList) return lines;
    const int n = pList->GetCount();
    for (int i = 0; i < n; ++i)
        if (pList->isSelected(i)) lines.push_back(reinterpret_cast<JnADTextItem*>(pList->GetItemData(i)));
    return lines;
}

// ---- list events ----

void JnWinActionDiagram::ListBoxSel(ControlEvt&)
{
    JnADTextItem* pLine = m_pBox ? m_pBox->pkCurrentLine() : nullptr;
    SetCurrentLine(pLine);
    SetInsertMode(pLine);
    UpdateBars();
}

// The line box hears the list's double-click itself and runs the line's activation once.
void JnWinActionDiagram::ListBoxClk(ControlEvt&) {}

// ---- drawing ----

int JnWinActionDiagram::iDateColumn()
{
    // With dates switched off the column has no width, and the measuring and drawing code can
    // subtract or add it without a test. The width is measured once, from a long date in the
    // user's locale plus 8 pixels, and shared by all editor windows.
    if (!m_fShowDates) return 0;
    static int s_iWidth = -1;
    if (s_iWidth < 0) {
        QFontMetrics fm(AppFont ? AppFont->ToQt() : QFont());
        const QString date = QLocale().toString(QDate(2009, 9, 30), QLocale::LongFormat);
        s_iWidth = fm.horizontalAdvance(date) + 8;
    }
    return s_iWidth;
}

// A shut block has an icon on its line, as have a top block other than a function and a block in
// error. Closing lines get one just in the first case, so an open block does not show its icon
// twice.
int JnWinActionDiagram::fShowsIcon(JnADTextItem* pLine, JnADBlock* pTop)
{
    JnADBlock* p = pLine ? pLine->pkGetBlock() : nullptr;
    if (!p) return 0;
    if (!p->fIsExpanded()) return 1;
    if (!pLine->fIsClosing()) {
        if (p == pTop && p->eGetKind() != BLK_FUNCTION) return 1;
        if (p->rfInError()) return 1;
    }
    return 0;
}

// Returns the height a line needs and, on request, where its text ends on the right. Change dates
// and empty parts are left out; a line with nothing else gets the fixed empty height.
int JnWinActionDiagram::iMeasureLine(JnADTextItem* pLine, int iWidth, int* piRight)
{
    RyDC dc(&MeasureImage());
    dc.SelectObject(LineFont());
    int iLeft = 2 * kADIndentUnit * pLine->iGetDepth();
    std::vector<JnADTextPart*> parts;
    for (const auto& pPart : pLine->rkGetParts())
        if (!pPart->fIsChangeDate() && pPart->pszGetText() && *pPart->pszGetText()) parts.push_back(pPart.get());
    if (parts.empty()) {
        if (piRight) *piRight = iLeft + kADIndentUnit;
        return kADEmptyLineHeight;
    }
    int iHeight = 0;
    int x = iLeft;
    // A lone part may wrap within the width, while several parts are measured side by side on one
    // row.
    const UINT uWrap = parts.size() == 1 ? DT_WORDBREAK : DT_SINGLELINE;
    for (JnADTextPart* pPart : parts) {
        if (pPart->pkGetFont()) dc.SelectObject(pPart->pkGetFont());
        // The right edge is at least one pixel beyond x, so deep nesting in a narrow window cannot
        // produce an empty or reversed rectangle.
        RECT rc{x, 0, std::max(x + 1, iWidth), 0};
        dc.DrawText(pPart->pszGetText(), -1, rc, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | uWrap);
        iHeight = std::max(iHeight, static_cast<int>(rc.bottom - rc.top));
        x = rc.right + kADIndentUnit;
    }
    if (piRight) *piRight = x - kADIndentUnit;
    return std::min(iHeight + 3, kADMaxLineHeight);
}

void JnWinActionDiagram::MeasureItem(MEASUREITEMSTRUCT* pMeasure)
{
    if (!pMeasure || pMeasure->CtlID != static_cast<UINT>(kADLineBoxId)) {
        JnWinLargePropEditor::MeasureItem(pMeasure);
        return;
    }
    auto* pLine = reinterpret_cast<JnADTextItem*>(pMeasure->itemData);
    if (!pLine) {
        pMeasure->itemHeight = kADEmptyLineHeight;
        return;
    }
    // A list narrower than 600 pixels is measured as if it had that width. The date column is
    // taken off afterwards, as the text does not use it.
    int iWidth = 600;
    if (ListBox* pList = m_pBox ? m_pBox->pkList() : nullptr) iWidth = std::max(iWidth, pList->GetClientSize().Width());
    pMeasure->itemHeight = static_cast<UINT>(iMeasureLine(pLine, iWidth - iDateColumn(), nullptr));
}

void JnWinActionDiagram::OwnerDraw(DRAWITEMSTRUCT* pDraw)
{
    if (!pDraw || !pDraw->hDC || pDraw->CtlID != static_cast<UINT>(kADLineBoxId)) return;
    auto* pLine = reinterpret_cast<JnADTextItem*>(pDraw->itemData);
    RyDC& dc = *pDraw->hDC;
    dc.SetBkMode(TRANSPARENT);
    if (!pLine) return;
    RECT r = pDraw->rcItem;
    const int fSelected = (pDraw->itemState & ODS_SELECTED) != 0;
    const int D = iDateColumn();
    if (m_fShowDates) {
        for (const auto& pPart : pLine->rkGetParts()) {
            if (!pPart->fIsChangeDate()) continue;
            dc.SelectObject(pPart->pkGetFont() ? pPart->pkGetFont() : AppFont);
            dc.SetTextColor(pPart->lGetColor());
            RECT rd = r;
            dc.DrawText(pPart->pszGetText(), -1, rd, DT_SINGLELINE | DT_NOPREFIX);
        }
        r.left += D;
    }
    const int L = pLine->iGetDepth();
    RECT q = r;
    // At depth 3 the highlight starts four indent units and 2 pixels from the left edge of the
    // text area, which leaves the nesting lines outside it. An unselected line clears its full
    // rectangle instead.
    q.left = r.left + 2 * kADIndentUnit * (L - 1) + 2;
    if (fSelected)
        dc.FillRect(q, poJNGetSysBrush(COLOR_HIGHLIGHT));
    else
        dc.FillRect(r, poJNGetSysBrush(COLOR_WINDOW));

    JnADBlock* pBlock = pLine->pkGetBlock();
    const int fIcon = fShowsIcon(pLine, m_pTop);
    if (fIcon && pBlock) {
        // Column and row count from 1 in a strip of 16 by 16 cells. An error takes precedence over
        // being the top, and that over having children. A selected block in error uses column 4,
        // row 5, which is read from x 48 and y 65.
        int iColumn = 1;
        int iRow = fSelected ? 2 : 1;
        const int fInherited = pBlock->fIsInherited();
        if (pBlock->rfInError()) {
            iColumn = 4;
            iRow = fSelected ? 5 : 4;
        } else if (pBlock == m_pTop && pBlock->eGetKind() != BLK_FUNCTION) {
            iColumn = fInherited ? 3 : 2;
            iRow = fSelected ? 5 : 4;
        } else if (pBlock->fHasLiveChildren()) {
            iColumn = fInherited ? 8 : 7;
        } else {
            iColumn = fInherited ? 2 : 1;
        }
        if (JnBitmap* pStrip = JnTreeBoxBitmaps::ExtraIcons()) {
            HBITMAP hBitmap = fSelected ? pStrip->SelHandle() : pStrip->Handle();
            const int h = std::min(14, static_cast<int>(r.bottom - r.top));
            const int y = r.top + std::max(2, static_cast<int>(r.bottom - r.top - h) / 2);
            dc.Painter().drawImage(QRect(q.left - 1 + 8, y, 16, h), hBitmap->Image(),
                                   QRect(16 * (iColumn - 1), 16 * (iRow - 1) + 1, 16, h));
        }
    }

    // Nesting lines: x(k) = D + 2U k.
    auto X = [D](int k) { return D + 2 * kADIndentUnit * k; };
    auto IsSequence = [](JnADTextItem* p) {
        return p && p->pkGetBlock() && p->pkGetBlock()->eGetKind() == BLK_SEQUENCE;
    };
    auto Line = [&dc](int x0, int y0, int x1, int y1, int fDotted) {
        dc.SelectObject(fDotted ? poJNGetSysDottedPen(COLOR_BTNSHADOW) : poJNGetSysPen(COLOR_BTNSHADOW));
        dc.MoveTo(x0, y0);
        dc.LineTo(x1, y1);
    };
    const int iItem = static_cast<int>(pDraw->itemID);
    JnADTextItem* pPrev = iItem > 0 && iItem - 1 < m_lines.iGetLength() ? m_lines.pkGet(iItem - 1) : nullptr;
    const int fClosing = pLine->fIsClosing();
    if (pPrev) {
        // If the previous line was deeper, a horizontal line closes the levels that ended there.
        // Going from depth 4 to an opening line at depth 2 gives d = 3 and c = 1, so it runs from
        // level 3 back to level 1. A closing line stops one level further in, since its own
        // block's bracket is still there.
        const int c = fClosing ? L : L - 1;
        const int d = pPrev->iGetDepth() - 1;
        if (d >= c && d > 0) {
            const int fDotted = (IsSequence(pLine) && !fClosing) || (IsSequence(pLine) && IsSequence(pPrev)) ||
                                (!IsSequence(pLine) && IsSequence(pPrev));
            Line(X(d) + 20, r.top - 1, X(c), r.top - 1, fDotted);
        }
    }
    if (!fClosing && L > 1)
        Line(X(L - 1) + 20, r.top - 1, X(L - 1), r.top - 1,
             IsSequence(pLine) || (pPrev && pPrev->fIsClosing() && IsSequence(pPrev)));
    // Enclosing levels: one vertical line per shown parent line.
    int fLast = !pLine->rkGetChildLines().iGetLength() && pLine->fIsLastChildLine();
    // Climbs the parent lines and draws the piece of each level's vertical line that crosses this
    // row. The lower hook is added while the line and each parent passed so far are last among
    // their siblings, so the levels that end here are closed together.
    for (JnADTextItem* p = pLine; p && p->pkGetParent(); p = p->pkGetParent()) {
        JnADTextItem* pParent = p->pkGetParent();
        const int k = p->iGetDepth() - 1;
        const int fDotted = IsSequence(pParent);
        Line(X(k) + 1, r.top - 1, X(k) + 1, r.bottom + 1, fDotted);
        if (fLast && !fClosing) Line(X(k) + 20, r.bottom, X(k), r.bottom, fDotted);
        fLast = fLast && pParent->fIsLastChildLine();
    }
    if (iItem == m_lines.iGetLength() - 1) Line(D + 20, r.bottom - 1, D, r.bottom - 1, IsSequence(pLine));

    // Text.
    int x = q.left - 1 + (fIcon ? 32 : 8);
    std::vector<JnADTextPart*> parts;
    for (const auto& pPart : pLine->rkGetParts())
        if (!pPart->fIsChangeDate() && pPart->pszGetText() && *pPart->pszGetText()) parts.push_back(pPart.get());
    for (size_t i = 0; i < parts.size(); ++i) {
        JnADTextPart* pPart = parts[i];
        dc.SelectObject(pPart->pkGetFont() ? pPart->pkGetFont() : LineFont());
        dc.SetTextColor(fSelected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : pPart->lGetColor());
        const int fLastPart = i + 1 == parts.size();
        RECT rt{x, r.top + 1, r.right, r.bottom};
        if (fLastPart) {
            dc.DrawText(pPart->pszGetText(), -1, rt, DT_NOPREFIX | DT_EXPANDTABS | DT_WORDBREAK);
        } else {
            // A part that is not the last is measured first, because the next one starts an indent
            // unit after its right edge.
            RECT rc = rt;
            dc.DrawText(pPart->pszGetText(), -1, rc, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS);
            dc.DrawText(pPart->pszGetText(), -1, rt, DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS);
            x = rc.right + kADIndentUnit;
        }
    }
    if (pDraw->itemState & ODS_FOCUS) dc.DrawFocusRect(q);
}

// ---- undo ----

void JnWinActionDiagram::RecordEdit()
{
    JnADBlock* p = m_pCurrent;
    if (!p) return;
    JnADBlock* pCopy = p->pkNewLike(nullptr, m_pFunction, this, m_pFunction, 1);
    if (!pCopy) return;
    p->CopyDataTo(pCopy);
    Push(new JnADUndoEntry(p, pCopy, JnADUndoEntry::EDIT, 0, this));
}

// Several blocks changed by one command get a group entry behind them, so a single undo restores
// them all. Three blocks push three entries and a group of 3; a single block needs no group.
void JnWinActionDiagram::RecordChange(const std::vector<JnADBlock*>& blocks, int iKind)
{
    std::vector<JnADUndoEntry*> members;
    for (JnADBlock* p : blocks) members.push_back(new JnADUndoEntry(p, nullptr, iKind, 0, this));
    PushGroup(members, blocks.size() > 1
                           ? new JnADUndoEntry(nullptr, nullptr, iKind, static_cast<int>(blocks.size()), this)
                           : nullptr);
}

// Reverses one entry and frees it on return, whichever way it leaves. A group pops its members and
// handles each in turn, newest first. Blocks that are ok afterwards are added to checks, and fUndo
// checks them once everything is restored.
int JnWinActionDiagram::fUndoEntry(JnADUndoEntry* pEntry, int& iCalls, std::vector<JnADBlock*>& checks)
{
    std::unique_ptr<JnADUndoEntry> pOwned(pEntry);
    if (pEntry->iGetGroupCount() > 0) {
        for (int i = 0; i < pEntry->iGetGroupCount(); ++i) {
            JnADUndoEntry* pNext = Pop();
            if (!pNext) break;
            fUndoEntry(pNext, iCalls, checks);
        }
        return 1;
    }
    JnADBlock* pBlock = pEntry->pkGetBlock();
    std::vector<RyCallReference> calls;
    switch (pEntry->iGetKind()) {
    case JnADUndoEntry::CUT:
    case JnADUndoEntry::DELETE:
        RY_ASSERT_AT(pBlock, 112, return 1);
        (void)kUndoSource;
        pBlock->Undelete();
        // iCalls is filled while it is still 0, so in a group the first member with calls decides
        // it. The count comes after Undelete here, but before MarkDeleted for a paste, so in both
        // cases it is taken while the block is in the diagram.
        if (!iCalls) {
            pBlock->GetCalls(calls, 1);
            iCalls = static_cast<int>(calls.size());
        }
        break;
    case JnADUndoEntry::PASTE:
        RY_ASSERT_AT(pBlock, 130, return 1);
        if (!iCalls) {
            pBlock->GetCalls(calls, 1);
            iCalls = static_cast<int>(calls.size());
        }
        pBlock->MarkDeleted();
        break;
    case JnADUndoEntry::EDIT: {
        RY_ASSERT_AT(pBlock, 148, return 1);
        JnADBlock* pCopy = pEntry->pkGetCopy();
        RY_ASSERT_AT(pCopy, 156, return 1);
        // The calls have to be counted before the old data is copied back. If the edited block has
        // none, the stored copy is asked, which covers an edit that removed a call.
        if (!iCalls) {
            pBlock->GetCalls(calls, 0);
            if (calls.empty()) pCopy->GetCalls(calls, 0);
            iCalls = static_cast<int>(calls.size());
        }
        pCopy->CopyDataTo(pBlock);
        break;
    }
    default: break;
    }
    if (pBlock && pBlock->fIsOk()) checks.push_back(pBlock);
    return 1;
}

// The entries are undone first and checked afterwards, so that a block is not judged while others
// of the same group are still missing. An empty stack is no failure and gives 1.
int JnWinActionDiagram::fUndo(int& iCalls)
{
    JnADUndoEntry* pEntry = Pop();
    if (!pEntry) return 1;
    std::vector<JnADBlock*> checks;
    fUndoEntry(pEntry, iCalls, checks);
    // The subroutines are collected once for every block undone.
    SubroutinesChanged();
    if (!checks.empty()) {
        JnContainer<JnADBlock>& subroutines = rkGetSubroutines();
        for (JnADBlock* p : checks)
            if (p->fIsOk()) p->CheckWithParent(&subroutines);
    }
    return 1;
}

void JnWinActionDiagram::CommentBlock(int fOut)
{
    if (fIsReadOnly() || !m_pCurrent || m_pCurrent->eGetKind() == BLK_FUNCTION) return;
    if (!fCanModifyBlock(m_pCurrent)) return;
    // Recorded before the switch, because undo restores the copy made here.
    RecordEdit();
    if (fOut)
        m_pCurrent->CommentOut();
    else
        m_pCurrent->CommentIn();
    SetChanged();
    Refresh(this, 0, 0);
}

// ---- enabling ----

void JnWinActionDiagram::EnableAll()
{
    for (const auto& range : kEnabledRanges)
        for (int i = range[0]; i <= range[1]; ++i) m_flags[i] = 1;
}

// An id for which no flag was ever set counts as off.
int JnWinActionDiagram::fIsOn(int iId) { return m_flags.HasValue(iId) && m_flags[iId] == 1; }

// Narrows the insert commands to what the place allows. In most cases it just switches commands
// off, so the caller has to run EnableAll first. With several lines selected, no current block, or
// a receiver that cannot be modified, all are off.
void JnWinActionDiagram::InsertRules()
{
    auto Set = [this](int iId, int fOn) { m_flags[iId] = fOn ? 1 : 0; };
    auto All = [&](int fOn) {
        for (int iId : kInsertCommands) Set(iId, fOn);
    };
    if (m_fSeveralSelected || !m_pCurrent) {
        All(0);
        return;
    }
    // The receiver is the direct parent in mode 2, exit points included, as the right to modify
    // belongs to that block. The kind used below comes from pkGetContainingBlock, which looks past
    // exit points.
    JnADBlock* pReceiver = m_iInsertMode == 3 ? m_pCurrent : m_pCurrent->rpkParent();
    if (pReceiver && !pReceiver->fIsModifiable()) {
        All(0);
        return;
    }
    int eKind = BLK_ANYKIND;
    JnADBlock* pContaining = pkGetContainingBlock(eKind);
    switch (eKind) {
    // Directly in a case only branches and comments can be inserted, and the else command just
    // until a live BLK_OTHERWISE child exists.
    case BLK_CASE: {
        All(0);
        Set(kCmdADNewIf, 1);
        Set(kCmdADNewComment, 1);
        Set(kCmdADNewElse, pContaining && !pContaining->fHasLiveChildOfKind(BLK_OTHERWISE));
        break;
    }
    case BLK_FUNCTION:
    case BLK_RESERVED: break;
    case BLK_INSTRUCTION:
        Set(kCmdADNewSubroutine, 0);
        Set(kCmdADNewEventHandler, 0);
        break;
    case BLK_ASSIGNMENT:
    case BLK_COMMENT:
    case BLK_FUNCTIONCALL:
    case BLK_ANYKIND: All(0); break;
    case BLK_EXITPOINT:
    case BLK_PREPOINT:
    case BLK_POSTPOINT: {
        // Subroutines and event handlers are allowed in a point when, with all points skipped, the
        // next block outwards is the function itself.
        JnADBlock* pOuter = pkEnclosing(pContaining, BLK_ANYPOINT);
        if (!pOuter || pOuter->eGetKind() != BLK_FUNCTION) {
            Set(kCmdADNewSubroutine, 0);
            Set(kCmdADNewEventHandler, 0);
        }
        // In a pre or post point nothing can be inserted beside an inherited block; with the point
        // itself as the current block the commands stay as they are.
        if (eKind != BLK_EXITPOINT && m_pCurrent->fIsInherited() && m_pCurrent != pContaining) All(0);
        break;
    }
    case BLK_PANELHANDLER:
        All(0);
        Set(kCmdADNewEditPoint, 1);
        Set(kCmdADNewComment, 1);
        Set(kCmdADNewInstruction, 1);
        break;
    default:
        Set(kCmdADNewSubroutine, 0);
        Set(kCmdADNewEventHandler, 0);
        break;
    }
    // One live event handler is enough to switch off the command for another. This comes after the
    // switch so that it overrules what the kinds above allowed.
    for (JnADBlock* pHandler : rkGetEventHandlers())
        if (pHandler->fIsOk()) {
            Set(kCmdADNewEventHandler, 0);
            break;
        }
    if (m_pFunction)
        if (fRyIsMetaFunction(m_pFunction)) {
            Set(kCmdADNewEditPoint, 0);
            Set(kCmdADNewSubroutine, 0);
            Set(kCmdADNewEventHandler, 0);
        }
}

void JnWinActionDiagram::ResetMenuFlags()
{
    EnableAll();
    InsertRules();
}

// Computes the flags from the selection and, given a menu, carries them over to its items.
// UpdateBars passes null, as it needs just the flags. The order counts: the insert mode and
// current block are set first because InsertRules and pkGetContainingBlock read them.
void JnWinActionDiagram::ComputeEnabling(Menu* pMenu)
{
    std::vector<JnADTextItem*> selected = SelectedLines();
    JnADTextItem* pLine = m_pBox ? m_pBox->pkCurrentLine() : nullptr;
    if (pLine) {
        SetInsertMode(pLine);
        m_pCurrent = pLine->pkGetBlock();
    }
    m_fSeveralSelected = selected.size() > 1;
    const int fSingle = !selected.empty() && !m_fSeveralSelected;
    // Stays null unless exactly one line is selected, which turns off the commands below that act
    // on a single block.
    JnADBlock* pBlock = fSingle ? m_pCurrent : nullptr;
    auto Set = [this](int iId, int fOn) { m_flags[iId] = fOn ? 1 : 0; };
    EnableAll();
    // Navigation.
    Set(kCmdADToTop, !m_zoom.empty());
    Set(kCmdADAscend, !m_zoom.empty());
    Set(kCmdADDescend, pBlock && pBlock != m_pTop && pBlock->fHasLiveChildren());
    // Narrative.
    Set(kCmdADBlockNarrative, pBlock && pLine && !pLine->fIsClosing() && pBlock->fCanEditNarrative());
    Set(kCmdADHideNarrative, m_fShowNarrative);
    // Comment.
    Set(kCmdADCommentOut, 0);
    Set(kCmdADCommentIn, 0);
    if (pBlock && pBlock->eGetKind() != BLK_FUNCTION) {
        if (pBlock->fIsRem())
            Set(kCmdADCommentIn, 1);
        else
            Set(kCmdADCommentOut, 1);
    }
    // Expand and collapse.
    Set(kCmdADExpand, 0);
    Set(kCmdCollapse, 0);
    // An exit point that is not inherited offers neither command.
    if (pBlock && !(pBlock->eGetKind() == BLK_EXITPOINT && !pBlock->fIsInherited())) {
        Set(kCmdCollapse, pBlock->fIsExpanded() && pBlock->fCanCollapse());
        Set(kCmdADExpand, !pBlock->fIsExpanded());
    }
    InsertRules();
    // Clipboard.
    int eContaining = BLK_ANYKIND;
    JnADBlock* pContaining = pkGetContainingBlock(eContaining);
    char* pszClipboard = nullptr;
    const int fClipboardText = fGetClipboardText(this, &pszClipboard) > 0;
    // The length alone is of interest here; the text was allocated for the caller and is released
    // at once.
    std::free(pszClipboard);
    // Pasting needs a single target at most. Beside a block it also needs a parent to paste into.
    Set(kCmdADPaste, selected.size() <= 1 && m_pCurrent && (m_iInsertMode != 2 || m_pCurrent->rpkParent()) &&
                         pContaining && fClipboardText);
    Set(kCmdADCopy, !selected.empty());
    Set(kCmdADCut, !selected.empty());
    Set(kCmdADDelete, !selected.empty());
    // One forbidden line in the selection is enough: the top block cannot be cut or deleted, and a
    // function block cannot be copied either.
    for (JnADTextItem* p : selected) {
        if (p->pkGetBlock() == m_pTop) {
            Set(kCmdADCut, 0);
            Set(kCmdADDelete, 0);
        }
        if (p->pkGetBlock() && p->pkGetBlock()->eGetKind() == BLK_FUNCTION) {
            Set(kCmdADCopy, 0);
            Set(kCmdADCut, 0);
            Set(kCmdADDelete, 0);
        }
    }
    SetSmallEditorFlags(pBlock);
    Set(kCmdADEditPoints, fHasModifiablePoint());
    Set(kCmdADShowFullLogic, fIsInherited());
    Set(kCmdADShowModifiable, fIsInherited());
    Set(kCmdADShowLocal, fIsInherited());
    if (!pMenu) return;
    if (pBlock && pBlock->fIsInherited()) {
        // A paste needs text on the clipboard here too.
        if (m_iInsertMode == 3 && pBlock->fIsModifiable() && pBlock->eGetKind() != BLK_INSTRUCTION) {
            Set(kCmdADPaste, fClipboardText);
        } else {
            Set(kCmdADPaste, 0);
            Set(kCmdADAdd, 0);
        }
        const int eKind = pBlock->eGetKind();
        Set(kCmdADCopy, !(pLine && pLine->fIsClosing()) && eKind != BLK_PREPOINT && eKind != BLK_POSTPOINT);
        Set(kCmdADCommentOut, 0);
        Set(kCmdADCommentIn, 0);
        Set(kCmdADCut, 0);
        Set(kCmdADDelete, 0);
        Set(kCmdADBlockNarrative, 0);
    }
    if (JnADUndoEntry* pTop = Peek()) {
        int iText = kTxtADUndoEdit;
        switch (pTop->iGetKind()) {
        case JnADUndoEntry::CUT: iText = kTxtADUndoCut; break;
        case JnADUndoEntry::PASTE: iText = kTxtADUndoPaste; break;
        case JnADUndoEntry::DELETE: iText = kTxtADUndoDelete; break;
        case JnADUndoEntry::COPY: iText = kTxtADUndoCopy; break;
        case JnADUndoEntry::MOVE: iText = kTxtADUndoMove; break;
        default: break;
        }
        pMenu->SetItemText(kCmdADUndo, RyResText(iText));
    } else {
        pMenu->SetItemText(kCmdADUndo, RyResText(kTxtADUndo));
        Set(kCmdADUndo, 0);
    }
    int eKind = BLK_ANYKIND;
    pkGetContainingBlock(eKind);
    // The same two commands insert different branches in a case, so their texts follow the
    // container, and the menu says what will be inserted.
    if (!(m_pCurrent && m_pCurrent->fIsInherited())) {
        pMenu->SetItemText(kCmdADNewIf, RyResText(eKind == BLK_CASE ? kTxtADWhen : kTxtADIf));
        pMenu->SetItemText(kCmdADNewElse, RyResText(eKind == BLK_CASE ? kTxtADOtherwise : kTxtADElse));
    }
    pMenu->CheckItem(kCmdADShowChangeDates, m_fShowDates);
    pMenu->CheckItem(kCmdADHighlightDate, m_fHighlightDate);
    pMenu->CheckItem(kCmdADShowFullLogic, fIsInherited() && m_iViewMode == 0);
    pMenu->CheckItem(kCmdADShowModifiable, fIsInherited() && m_iViewMode == 1);
    pMenu->CheckItem(kCmdADShowLocal, fIsInherited() && m_iViewMode == 2);
    // Every range is walked and ids that the menu lacks are passed over, so the main menu and the
    // line popup can share this code.
    for (const auto& range : kEnabledRanges)
        for (int i = range[0]; i <= range[1]; ++i)
            if (pMenu->HasItem(i)) pMenu->EnableItem(i, m_flags[i] == 1 && !fIsMIReadOnly(i));
    if (pMenu->HasItem(kCmdADEditPanel)) SetADEditPanelItem(pMenu, m_pFunction);
}

void JnWinActionDiagram::MenuInit(MenuInitEvt& evt)
{
    // The flags are brought up to date when the menu opens, as the clipboard may have changed
    // since the last selection.
    ComputeEnabling(evt.GetMenu());
    if (Menu* pMenu = evt.GetMenu()) {
        pMenu->EnableItem(kCmdExportToFile, m_pFunction && m_pFunction->fHasRealLP(LP_ACTIONDIAGRAM));
        pMenu->EnableItem(kCmdImportFromFile, !m_fRefused);
    }
    JnWinLargePropEditor::MenuInit(evt);
}

// ---- commands ----

void JnWinActionDiagram::MenuCommand(MenuCommandEvt& evt)
{
    const int iId = evt.GetItemID();
    if (iId == kCmdExportToFile) {
        RYExportFunction(m_pFunction);
        return;
    }
    if (iId == kCmdImportFromFile) {
        // Tested here as well as in the menu state, so the command has no effect in a read-only
        // window however it arrives.
        if (!fIsReadOnly()) RYImportFunction(m_pFunction);
        return;
    }
    // Commands the editor does not dispatch itself go to the base class with the original event.
    if (fDispatches(iId))
        DoCommand(iId);
    else
        JnWinLargePropEditor::MenuCommand(evt);
}
