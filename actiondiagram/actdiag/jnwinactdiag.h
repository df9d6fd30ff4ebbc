// The action diagram editor window of one function: the statement entry line above the
// box of display lines, the lines rebuilt from the block tree at a depth, expanding and
// collapsing, the views of an inherited diagram, the zoom stack of Descend, Ascend and To
// Top, the undo stack, the enabling of the commands by the selected line, and saving the
// diagram back into the function's diagram property.
#pragma once

#include "actiondiagram/actdiag/jnadeditordialogs.h"
#include "actiondiagram/actdiag/jnadtextitem.h"
#include "actiondiagram/query/jnadmemstr.h"

#include "winbase/controls/jnbox.h"
#include "winbase/dialogs/jnwinpalette.h"
#include "winbase/main/jnwinlpeditor.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/jncontainer.h"

#include <functional>
#include <memory>
#include <vector>

class JnObj;
class JnADFunction;
class JnADParseCandidate;
class RyADEntryLine;
class RyADParsePath;
class RyADEntryContext;
class JnADTabOperation;
class SingleLineEdit;
class JnADBlock;
class JnADBaseBlock;
class JnWinActionDiagram;
class JnADWinPalette;
class RyVariablePalette;
class JnWinMDIBase;
class RyPrinter;

// The editor kind of the window and the id of its menu, accelerators and icon.
inline constexpr int kADEditorKind = 8355;
// The ids of the entry line and the line box.
inline constexpr int kADEntryLineId = 101;
inline constexpr int kADLineBoxId = 100;
// Geometry of the lines: the indent unit, the greatest and the empty line's height.
inline constexpr int kADIndentUnit = 8;
inline constexpr int kADMaxLineHeight = 250;
inline constexpr int kADEmptyLineHeight = 16;
// The places of the zoom and the undo stack.
inline constexpr int kADZoomPlaces = 100;
inline constexpr int kADUndoPlaces = 100;

// The statement entry line: a one-line rich edit whose parts take character formats.
class JnLineEdit : public RyControlWindow, public JnClassCount {
public:
    // Kind 1 is the statement line of an editor window.
    JnLineEdit(JnWinActionDiagram* pWindow, int iKind, int iId);
    ~JnLineEdit() override;
    RichEditControl& Edit() { return *m_pEdit; }
    int iGetKind() const { return m_iKind; }
    // The text's default character colour.
    void SetDefaultColor(COLORREF color);
    void KeyDown(KeyEvt& evt) override;
    // The right button opens the operator menu at the point.
    void MouseButtonDn(MouseEvt& evt) override;

private:
    std::unique_ptr<RichEditControl> m_pEdit;
    int m_iKind;
    JnWinActionDiagram* m_pWindow;
};

// What the box of lines reports to its editor.
class ADB_ActionDiagramBoxHandler : public BoxHandler {
public:
    void ObjectSelected(Window* pOwner, void* pLine) override;
    void ObjectClicked(Window* pOwner, void* pLine) override;
    // Shift+Ctrl with the left button: Block Properties of the line pressed.
    void MouseButtonDn(Window* pOwner, MouseEvt& evt) override;
    int KeyDown(Window* pOwner, KeyEvt& evt, JnWinControlWindow* pBox) override;
};

// The box of display lines on its owner-drawn list.
class JnADBox : public Box<JnADTextItem> {
public:
    JnADBox(JnWinActionDiagram* pWindow, ListBox* pList);
    // The line of the current index.
    JnADTextItem* pkCurrentLine();
    // The selection starts at the line's indentation.
    void AdjustSelRect(RECT& rc, void* pLine) override;
    ListBox* pkList() { return rkGetData().pListBox; }
};

// One return point of Descend.
struct JnADZoomPoint {
    int iLine;
    JnADBlock* pTop;
    JnADBlock* pCurrent;
};

// One change on the undo stack.
class JnADUndoEntry {
public:
    enum Kind : int { CUT = 1, PASTE = 2, EDIT = 3, DELETE = 5, COPY = 6, MOVE = 7 };
    JnADUndoEntry(JnADBlock* pBlock, JnADBlock* pCopy, int iKind, int iGroup, JnWinActionDiagram* pWindow);
    JnADUndoEntry(const JnADUndoEntry&) = delete;
    JnADUndoEntry& operator=(const JnADUndoEntry&) = delete;
    ~JnADUndoEntry();

    JnADBlock* pkGetBlock() const { return m_pBlock; }
    JnADBlock* pkGetCopy() const { return m_pCopy; }
    int iGetKind() const { return m_iKind; }
    int iGetGroupCount() const { return m_iGroup; }
    JnWinActionDiagram* pkGetWindow() const { return m_pWindow; }

private:
    JnADBlock* m_pBlock;
    // Owned.
    JnADBlock* m_pCopy;
    int m_iKind;
    int m_iGroup;
    JnWinActionDiagram* m_pWindow;
};

// The editor's changes, newest last. A group entry stands for the entries below it and
// takes one place with them: a group and its entries are pushed out together.
class JnADUndoStack {
public:
    JnADUndoStack() = default;
    JnADUndoStack(const JnADUndoStack&) = delete;
    JnADUndoStack& operator=(const JnADUndoStack&) = delete;
    virtual ~JnADUndoStack();

    void Push(JnADUndoEntry* pEntry);
    // The entries of one change and their group entry (none for a single entry), taking one
    // place however many they are.
    void PushGroup(const std::vector<JnADUndoEntry*>& members, JnADUndoEntry* pGroup);
    // The newest entry, which the caller then owns; null when empty.
    JnADUndoEntry* Pop();
    JnADUndoEntry* Peek() const;
    void Clear();
    // The entries held, and the places they take: a group with its entries takes one.
    int iGetCount() const;
    int iGetPlaces() const { return static_cast<int>(m_places.size()); }

private:
    void PushEntry(JnADUndoEntry* pEntry);
    void Trim();
    // Each place: a single entry, or a group's entries with the group entry last.
    std::vector<std::vector<JnADUndoEntry*>> m_places;
};

class JnWinActionDiagram : public JnWinLargePropEditor, public JnADUndoStack, public JnADEditorDialogs {
public:
    // Opens the editor of the function's diagram, or raises the open one.
    static void pkCreateAD(JnADFunction* pFunction);
    JnWinActionDiagram(JnObj* pFunction, int fOpenedForImport);
    ~JnWinActionDiagram() override;

    // ---- editor operations ----
    // 1 when the save request stored the diagram; else the window stays changed.
    int fSave() override;
    void Cancelled() override;
    void OKed() override;
    void OwnerDraw(DRAWITEMSTRUCT* pDraw) override;
    void MeasureItem(MEASUREITEMSTRUCT* pMeasure) override;
    // Reloads the diagram in place.
    void Refresh() override;
    void RePaintDiag() override;
    void DisableMenuItem(int iId) override;
    void ActivateBars(int fShow) override;
    void DoPopUp(Point point) override;
    // Print: the details dialog, then the diagram as the editor shows it, as a report
    // (jnadprint.cpp).
    void PrintView() override;
    // The variables section of the report: the function's variables as the variable palette
    // lists them, depth first.
    void PrintVariables(RyPrinter* pJob);

    // ---- window events ----
    void FocusChange(FocusChangeEvt& evt) override;
    void ReSize(ReSizeEvt& evt) override;
    void Close(Event& evt) override;
    void MenuInit(MenuInitEvt& evt) override;
    void MenuCommand(MenuCommandEvt& evt) override;
    void ListBoxClk(ControlEvt& evt) override;
    void ListBoxSel(ControlEvt& evt) override;

    // ---- the diagram ----
    // Whether the diagram could be read whole; a window that could not is closed at once.
    int fIsRefused() const { return m_fRefused; }
    JnObj* pkGetFunction() const { return m_pFunction; }
    // The instruction palette beside the window; null for a window opened for import and once
    // the window is closed (the frame deletes the palettes of a closed window).
    JnADWinPalette* pkGetPalette() const { return m_pPalette; }
    // The variable palette of the window's function, made and dropped with the instruction
    // palette.
    RyVariablePalette* pkGetVariablePalette() const { return m_pVariablePalette; }
    // Redraws the variable palette from the function's store (after calls came or went).
    void RePaintVariablePalette();
    // The window lets its diagram go (lines, undo steps and blocks, unsaved changes dropped),
    // so that the stored diagram can be replaced under it; ReloadDiagram then shows the
    // stored diagram again, as at opening.
    void ReleaseDiagram();
    void ReloadDiagram();
    JnADMemStr& rkGetMemStr() { return *m_pMemStr; }
    int fIsInherited() const { return m_pBaseDiagram != m_pOwnDiagram; }
    JnADBlock* pkGetTopBlock() const { return m_pTop; }
    JnADBlock* pkGetCurrentBlock() const { return m_pCurrent; }
    void SetCurrentBlock(JnADBlock* pBlock) { m_pCurrent = pBlock; }
    // The root of the whole diagram, also while descended.
    JnADBlock* pkGetRootBlock() const;
    // The block that receives a new statement and its kind (2016 when none).
    JnADBlock* pkGetContainingBlock(int& eKind);
    int iGetInsertMode() const { return m_iInsertMode; }
    int iGetViewMode() const { return m_iViewMode; }
    int iGetDescendDepth() const { return m_iDescendDepth; }
    int iGetZoomCount() const { return static_cast<int>(m_zoom.size()); }
    int fShowsChangeDates() const { return m_fShowDates; }
    // The modification rule: the function may be edited and the place is not inherited.
    int fCanModifyAt(JnADBaseBlock* pBlock);
    int fCanModifyBlock(JnADBlock* pBlock);

    // ---- lines ----
    // Rebuilds the lines; with iLine (1-based) that line becomes current.
    static void Refresh(JnWinActionDiagram* pEditor, int iTopOffset, int iLine);
    JnADTextItemList& rkGetLines() { return m_lines; }
    JnADBox& rkGetBox() { return *m_pBox; }
    JnLineEdit& rkGetEntryLine() { return *m_pEntry; }
    void SetCurrentLine(JnADTextItem* pLine);
    void SetInsertMode(JnADTextItem* pLine);
    // 1 after the current block, 2 before it, 3 as its last child.
    void SetInsertMode(int iMode) { m_iInsertMode = iMode; }
    // The line of the block from the head (or the tail); null for none.
    JnADTextItem* pkFindLine(JnADBlock* pBlock, int fFromTail);
    void SetDepth(int iLevel);
    void ApplyView();
    void Toggle();
    int fDescend();
    int fAscend();
    void ToTop();
    // The point the edit point dialog chose becomes the top block.
    void GoToEditPoint(JnADBlock* pPoint);
    // Runs the edit point dialog and zooms into the chosen point.
    void RunEditPointDialog();
    // Whether the line draws an icon.
    int fShowsIcon(JnADTextItem* pLine, JnADBlock* pTop);
    // Measures the line: its height, and the right end of its text.
    int iMeasureLine(JnADTextItem* pLine, int iWidth, int* piRight);

    // ---- undo ----
    // Before an edit of the current block: a kind-3 entry with a copy of its data.
    void RecordEdit();
    // Pushes one entry per block and, for more than one, a group entry of the kind.
    void RecordChange(const std::vector<JnADBlock*>& blocks, int iKind);
    int fUndo(int& iCalls);

    // ---- enabling ----
    void ComputeEnabling(Menu* pMenu);
    void ResetMenuFlags();
    MenuFlagsArray& rkGetFlags() { return m_flags; }
    // Whether the command's flag is set.
    int fIsOn(int iId);

    // ---- statement entry (jnadentry.cpp) ----
    // Add (32858) or Change (32859) of the line (null: the selected one) with the text (null:
    // the entry line's): the new or changed block, an existing point found by name in an
    // import window, or null.
    JnADBlock* pkEnterStatement(int iCommand, JnADTextItem* pLine, const char* pszText);
    // ---- drag and drop (jnaddrop.cpp) ----
    // The selected lines as dragged display lines; their number.
    int CanDrag() override;
    int fCanDrop(POINT pt) override;
    int fDrop(POINT pt) override;
    // Dragged display lines (kind 5) on a target line, moved or copied there, or one of them
    // on the entry line (pEntryLine set, no target line), its text taken.
    int fCanDropBlocks(JnDragObject* pDrag, int x, int y, JnLineEdit* pEntryLine, JnADTextItem* pTarget);
    int fDropBlocks(JnDragObject* pDrag, int x, int y, JnLineEdit* pEntryLine, JnADTextItem* pTarget);
    // Instruction palette entries (kind 4) on a target line: whether the first valid one may be
    // entered there, and the drop that enters the chosen one; the entry line keeps its text.
    int fCanDropPalette(JnDragObject* pDrag, JnADTextItem* pTarget);
    int fDropPalette(JnDragObject* pDrag, JnADTextItem* pTarget);
    // The target line made the selection with its insert mode and the enabling computed there;
    // the block a statement entered there goes into.
    JnADBlock* pkPreparePlace(JnADTextItem* pTarget);

    // While set, an entered statement is not inserted: a detached copy of it comes back.
    void SetReadingOverride(int fReading) { m_fReadingOverride = fReading; }
    // While set, the entered statement is a line of a diagram text being read (the import,
    // the paste): it goes exactly where the current block and insert mode say (the reader
    // places each block itself; an Else is not moved behind the If it is typed at), and a
    // line that several statements read is taken as the import takes it, without asking.
    void SetReadingText(int fReading) { m_fReadingText = fReading; }
    int fIsReadingOverride() const { return m_fReadingOverride; }
    // The block of the operation's type when the block is still null, and a new statement
    // result for it appended to the results.
    JnADParseCandidate* CreateStatementBlock(const JnADTabOperation* pOperation,
                                             JnContainer<JnADParseCandidate>* pResults, JnADBlock*& pBlock);
    // Whether a statement of the operation may be inserted at the selection; with messages on
    // the reason why not is logged.
    int fCanInsertStatement(const JnADTabOperation* pOperation);
    // Parses the text for the operation into statement results; 1 when the user cancelled.
    int fParseStatement(int iCommand, JnContainer<JnADParseCandidate>* pResults, JnADParseCandidate*& pResult,
                        const char* pszText, const JnADTabOperation* pOperation);
    // What the validation asks of the window: an import window, the command, the block a
    // Change edits, the root and the live subroutines.
    void PrepareEntryContext(RyADEntryContext& context, int iCommand);
    // Puts a copy of the parsed block at the insertion point and checks it there; 1 when it
    // was inserted and passed.
    int fInsertEnteredBlock(JnADBlock* pBlock, JnADBlock*& pInserted, const JnADTabOperation* pOperation);
    // The check of a block just entered; on 0 the change has been undone.
    int fValidateNewBlock(JnADBlock* pBlock);
    int EditCallInstruction(JnADBlock* pBlock);
    int SetUpNewCall(JnADBlock* pCall);
    // Add or Change from the entry line: entered, validated, the selection placed after it.
    JnADBlock* pkEnterFromLine(int iCommand);
    // The diagram's live subroutines and events handlers, kept current: an entered block adds
    // its own, any other change of the tree collects them again at the next use.
    JnContainer<JnADBlock>& rkGetSubroutines();
    JnContainer<JnADBlock>& rkGetEventHandlers();
    void SubroutinesChanged() { m_fSubroutinesStale = 1; }
    // Marks the kept subroutines and handlers for collecting again, unless an entry keeps them.
    void SetChanged() override;

    // ---- the entry line and in-line editing ----
    void SetEntryLineText(const char* pszText);
    RyString GetEntryLineText();
    void GetEntryLineSelection(int& iStart, int& iEnd);
    // Gives the characters from iFirst up to iEnd the colour of the element kind.
    void FormatEntrySpan(int iFirst, int iEnd, int eElement);
    // The entry line in the one colour of the element kind.
    void MarkEntryLine(int eElement);
    // Escape: the current line's statement into the entry line, or the entry line emptied
    // when it holds that already.
    void CopyToEditLine();
    // Insert: the in-line editor over the current line with its statement; nothing on a
    // closing line, the function line or a line that may not be changed.
    void PressedIns() override;
    // The in-line editor's text replaces the statement as a Change; an unchanged text
    // changes nothing.
    void ApplyInLineEdit();
    void EndInLineEdit();
    void PlaceInLineEditor();
    int fIsInLineEditing() const { return m_pInLine != nullptr; }
    SingleLineEdit* pkGetInLineEditor() { return m_pInLine.get(); }

    // ---- the insert commands (jnadinsert.cpp) ----
    // Replaces the entry line's selection with the text, the caret after it.
    void InsertText(const char* pszText);
    // The operator command's text into the entry line ("<error>" for another id).
    void InsertOperator(int iId);
    // The text an operator command writes.
    static RyString OperatorText(int iId);
    static int fIsOperatorCommand(int iId);
    static int fIsNewBlockCommand(int iId);
    // An empty statement of the kind at the insertion point: the block pasted, null when
    // nothing was inserted.
    JnADBlock* pkNewBlockSet();
    JnADBlock* pkNewBlockWhile();
    JnADBlock* pkNewBlockSequence();
    JnADBlock* pkNewBlockComment();
    JnADBlock* pkNewBlockCase();
    JnADBlock* pkNewBlockCondition();
    JnADBlock* pkNewBlockOtherwise();
    JnADBlock* pkNewBlockCall();
    JnADBlock* pkNewBlockInstruction();
    JnADBlock* pkNewBlockEditPoint();
    JnADBlock* pkNewBlockEventHandler();
    JnADBlock* pkNewBlockSubroutine();
    // The new-block command: the block made, inserted, the lines rebuilt and the new line
    // selected; null when nothing was inserted.
    JnADBlock* pkRunNewBlockCommand(int iId);
    // With fPaste, a copy of the template at the insertion point, checked there and recorded
    // for undo, appended to the pasted blocks; the template is deleted in any case.
    int PasteBlock(int fPaste, JnADBlock* pTemplate, JnContainer<JnADBlock>* pPasted);

    // ---- search and positioning (jnadfind.cpp) ----
    // Find Text: the next line after the selected one whose text holds the entry line's
    // text (blank runs as one), hidden statements of collapsed blocks included, wrapping once.
    void FindText();
    // Find Object: the next statement after the selected one that uses the object the entry
    // line names, wrapping once; a beep when none does.
    void FindObject();
    // Block Narrative: the narrative dialog on the selected line's block; the line is
    // reformatted when it changed, else the recorded edit is taken back.
    void BlockNarrative();
    // The line's block checked again with its parent, the lines made again, the window changed.
    void ReformatLine(JnADTextItem* pLine);
    // The object the entry line names, the line rewritten to its full name and selected
    // whole; a beep for an empty line, E-GNL-1061 for a name that resolves to nothing.
    JnObj* pobjResolveEntryLine();
    // Ends an in-line edit and shows the block: its collapsed ancestors expanded, back at the
    // top when zoomed in, its first line selected.
    void PositionAtBlock(JnADBlock* pBlock);

    // ---- small editors (jnadsmalleditors.cpp) ----
    // The procedure call dialog is not part of the editor: nothing changes.
    int fRunProcCallDialog(JnObj* pFunction, JnWinMDIChild* pParent, JnADBlock* pStatement, JnObj* pObj) override;
    // The comment's editor window opened, or the open one raised; always 0.
    int fEditComment(JnADComment* pComment) override;
    // The message source editor on the object opened for the comment, or the open one
    // raised; always 0.
    int fEditMessageText(JnADComment* pComment, JnObj* pObj) override;
    // The block becomes current and the Block Information dialog runs over the window.
    void ShowBlockInfo(JnADBlock* pBlock) override;
    // Block Properties of the selected line: the properties of the calls in its own
    // statement, then its own; 1 when the block's own properties changed it.
    int fBlockProperties(int fActivation);
    // Whether Block Properties has something to open for the block: its own properties or
    // those of a call in its own statement.
    int fHasBlockProperties(JnADBlock* pBlock);
    // Generate: the function handed to the workbench's generation.
    void GenerateFunction();
    // The flags of Block Information, Block Properties and Edit Panel for the single
    // selected block (null when none or several).
    void SetSmallEditorFlags(JnADBlock* pBlock);

    // ---- commands (jnadcommands.cpp) ----
    // The dispatcher: a command runs when its flag is set, some whatever it says.
    void DoCommand(int iId);
    // Whether the dispatcher takes the command; the window base takes the others.
    static int fDispatches(int iId);
    // Copy, Cut and Paste of the selected lines through the block clipboard.
    void ClipboardCommand(int iId);
    // Marks the selected blocks deleted, but the top block and inherited ones, as one undo
    // step; 1 when a block was deleted.
    int fDeleteSelected();
    // Delete, then the line after the deleted ones is selected.
    void DeleteAndSelectFollowing();
    // The line alone selected and current.
    void SelectLine(JnADTextItem* pLine);
    // The operators' menu at the entry line's point, its enabling computed first.
    void DoOperatorPopUp(Point point);
    // Takes out every line that has a selected ancestor line, so that a block is taken once
    // with its children.
    void RemoveNestedLines(std::vector<JnADTextItem*>& lines);
    // The selected lines in list order.
    std::vector<JnADTextItem*> SelectedLines();
    // Hands the visitor the calls of the block's own statement (a Set or If), or the block
    // itself (a call or instruction), then those of its children while it is expanded.
    static void VisitCalls(const std::function<void(JnADBlock*)>& visitor, JnADBlock* pBlock);
    // The buttons of the editor's bars follow the enabling while the window is active.
    void UpdateBars();

protected:
    // The editor fits itself to its lines once it has loaded the diagram.
    void FitToContent() override {}

private:
    void RunDispatched(int iId);
    void Layout();
    void UpdateBars(JnWinMDIBase* pFrame);
    // Reads the diagram into the window; 0 when it could not be read whole.
    int fBuildDiagram();
    // The File menu's Export To File and Import From File, after Save As.
    void AddTextFileItems();
    // With fCheck (Refresh) the calls are recorded and the tree checked again.
    void LoadDiagram(int fCheck);
    void EnableAll();
    void InsertRules();
    void ClearZoom();
    int fUndoEntry(JnADUndoEntry* pEntry, int& iCalls, std::vector<JnADBlock*>& checks);
    void CommentBlock(int fOut);
    void SetView(int iMode);
    int fHasModifiablePoint();
    // The long date's width of the date column (0 without dates).
    int iDateColumn();

    // Never null: a window between ReleaseDiagram and ReloadDiagram holds an empty one.
    std::unique_ptr<JnADMemStr> m_pMemStr = std::make_unique<JnADMemStr>();
    MenuFlagsArray m_flags;
    int m_iViewMode = 0;
    int m_fShowNarrative = 0;
    int m_fShowDates = 0;
    int m_fHighlightDate = 0;
    int m_fSeveralSelected = 0;
    int m_fActive = 0;
    int m_iDescendDepth = 0;
    int m_iInsertMode = 3;
    JnADBlock* m_pTop = nullptr;
    JnADBlock* m_pCurrent = nullptr;
    JnObj* m_pFunction;
    JnLargeProperty* m_pBaseDiagram = nullptr;
    JnLargeProperty* m_pOwnDiagram = nullptr;
    int m_fParserErrors = 1;
    int m_iParserMethod = 2;
    std::unique_ptr<JnLineEdit> m_pEntry;
    ADB_ActionDiagramBoxHandler m_handler;
    std::unique_ptr<JnADBox> m_pBox;
    std::vector<JnADZoomPoint> m_zoom;
    JnADTextItemList m_lines;
    int m_fExpandPending = 0;
    int m_iExpandLevel = 1;
    int m_fOpenedForImport;
    int m_fReadingOverride = 0;
    int m_fReadingText = 0;
    int m_fRefused = 0;
    // The block the statement being entered changes; null for an Add.
    JnADBlock* m_pEntryChanged = nullptr;
    // The lines' pop-up menu, made when first shown.
    std::unique_ptr<Menu> m_pLinePopUp;
    // A block made for a function without a stored diagram; owned.
    JnADBlock* m_pOwnRoot = nullptr;
    // The in-line editor (control 1000) and the block it edits.
    std::unique_ptr<SingleLineEdit> m_pInLine;
    JnADBlock* m_pInLineBlock = nullptr;
    RyString m_strInLineText;
    JnContainer<JnADBlock> m_subroutines;
    JnContainer<JnADBlock> m_handlers;
    int m_fSubroutinesStale = 1;
    // Set while an entry has added its block's subroutines and handlers itself.
    int m_fKeepSubroutines = 0;
    // Adds the subroutines and handlers of the tree under the block to those kept.
    void AddKeptComponents(JnADBlock* pBlock);
    JnADWinPalette* m_pPalette = nullptr;
    RyVariablePalette* m_pVariablePalette = nullptr;
    // Forgets the palettes once the frame has deleted them; with fDelete deletes them otherwise.
    void DropPalette(int fDelete);
};

// Whether a block of the kind may hold statements: an instruction when its statement-table
// entry has a body.
int fCanHoldStatements(JnADBlock* pBlock);
// The statement text made plain: control characters blank, blank runs one, no blank at
// either end.
void NormaliseStatementText(char* pszText);
// Removes the second forms of the assignment statements; whether candidates remain.
int DropSecondForms(JnContainer<JnADTabOperation>& candidates);
// The statements a synonym in front of the text stands for, each to be tried with its
// keyword before the rest; the text then keeps only that rest.
void AddSynonymCandidates(RyString& strText, JnContainer<JnADTabOperation>& candidates);
// One reading of a statement becomes the block's tokens, parameters or text, problems noted
// on the statement result; a refused field is marked in the line when one is given.
void BuildParsedStatement(JnADBlock* pBlock, RyADParsePath& path, const JnADTabOperation* pOperation,
                          JnADParseCandidate* pResult, RyADEntryLine* pLine);
// Inserts copies of the blocks at the editor's insertion point, each recorded for undo; the
// copies inserted, in order.
int JnADInsertBlockCopies(JnWinActionDiagram* pEditor, const std::vector<JnADBlock*>& blocks,
                          std::vector<JnADBlock*>& inserted);
