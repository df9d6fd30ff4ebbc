// The statement blocks of an action diagram: one block per statement, blocks with a body
// holding their nested statements as children, rooted in a function block. Every block
// carries its generation records (jnadgendata.h); its stored record is described in
// docs/stored-diagram.md.
#pragma once

#include "actiondiagram/block/jnadgendata.h"

#include "winbase/controls/jnadbaseblock.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rypool.h"
#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rytypes.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class JnObj;
class JnADFunction;
class JnFileDesc;
class JnWinMDIChild;
class JnADCommentWindow;
class JnADToken;
class JnADTextItem;
class JnADTextItemList;
class JnADTextPart;
class JnADOperation;
class JnADBind;
struct JnADOverride;
struct JnADViewSettings;
struct RyCallReference;
class RyVariable;

// The narrative a statement the import could not read leaves on the sequence standing in its
// place: "***IMPORT ERROR*** " (the placeholder's text after its keyword), then the line's text.
std::string ADImportPlaceholderMark();

// The kinds of statement. 2012 has no class; 2016 and 2019 are only search arguments.
enum BlockType : int {
    BLK_ASSIGNMENT = 2002,
    BLK_SEQUENCE = 2003,
    BLK_WHILE = 2004,
    BLK_COMMENT = 2005,
    BLK_CASE = 2006,
    BLK_CONDITION = 2007,
    BLK_OTHERWISE = 2008,
    BLK_FUNCTION = 2009,
    BLK_FUNCTIONCALL = 2010,
    BLK_INSTRUCTION = 2011,
    BLK_RESERVED = 2012,
    BLK_EXITPOINT = 2013,
    BLK_PANELHANDLER = 2014,
    BLK_SUBROUTINE = 2015,
    BLK_ANYKIND = 2016,
    BLK_PREPOINT = 2017,
    BLK_POSTPOINT = 2018,
    BLK_ANYPOINT = 2019,
};

class JnADBlock : public JnADBaseBlock, public JnClassCount {
public:
    JnADBlock(const JnADBlock&) = delete;
    JnADBlock& operator=(const JnADBlock&) = delete;

    // ---- the block's virtual operations, in their fixed order ----
    ~JnADBlock() override;
    void SetInError() override;
    virtual JnADLevelDataList* pkGetGenDataList() = 0;
    virtual JnADGenBlockData** ppGetGenData() = 0;
    // A new current record, a copy of the source or fresh, at the head of the list.
    virtual JnADGenBlockData* pkNewGenData(JnADGenBlockData* pSource);
    virtual JnADBlock* pkNewLike(JnADBlock* pParent, JnObj* pFunction, JnWinMDIChild* pWindow, JnObj* pOrigin,
                                 int fCreateRecord) = 0;
    virtual BlockType eGetKind() = 0;
    // The flags, narrative, change time and the class's data, set on the target through its
    // setters.
    virtual void CopyDataTo(JnADBlock* pTarget);
    // A copy with copies of every record and a deep copy of every child.
    virtual JnADBlock* pkDeepCopy();
    // The block record: the 12-byte header with the value (the depth) and the records.
    virtual void Store(JnFileDesc* pFile, int iValue);
    virtual void Check(JnContainer<JnADBlock>* pSubroutines);
    virtual JnContainer<JnADToken>* pkGetTokens() { return nullptr; }
    virtual void SetTokens(JnContainer<JnADToken>*) {}
    virtual const char* pszGetText() { return nullptr; }
    virtual void SetText(const char*) {}
    // The opening line's parts: the keyword by default.
    virtual void FormatLine(JnADTextItem* pLine);
    // The closing line's parts: a keyword part " " by default.
    virtual void FormatEndLine(JnADTextItem* pLine);
    virtual JnADOperation* pkGetOperation(int, int) { return nullptr; }
    virtual int iGetOpCode() { return 0; }
    virtual void CopyOperationTo(JnADOperation*) {}
    virtual int fCanEditDetail() { return 0; }
    virtual int fEditDetail(JnObj*) { return 0; }
    virtual void Expand() { m_fCollapsed = 0; }
    virtual int fCanOpenCalled() { return 0; }
    virtual void OpenCalled() {}
    virtual int iCountReferences() { return 0; }
    virtual void GetReferencedObjects(JnContainer<JnObj>& objects);
    virtual void ShowInModelEditor() {}
    virtual void ShowProperties() {}
    virtual int fCanEditNarrative() { return 0; }
    virtual int fReferences(JnObj*) { return 0; }
    virtual int fCanHaveSiblings() { return 1; }
    // The one-line text: the keyword by default.
    virtual char* pszGetStatementText(char* pszBuffer, int iSize);
    virtual int iGetLineShape(int fCollapsedView) = 0;
    virtual const char* pszGetKeyword(int fAlternative) = 0;
    virtual int iGetLineCount() { return 1; }
    virtual int fIsMultiLine() { return 0; }
    virtual int fIsWhen() { return 0; }
    virtual int fIsOtherwise() { return 0; }
    virtual int fShowsCollapsed();
    virtual int fIsModifiable() { return !m_fInherited; }
    // Ends the local override at the current level: it goes when made there, else a marker
    // hides it.
    virtual void DropLocalOverride();
    // The local override of this inherited block at the current level, made when missing.
    virtual JnADBlock* pkGetLocalOverride();
    virtual void ClearBindings() {}
    // Where the selection goes after an Add: 1 past a one-line statement, 2 into a block
    // with its own opening and closing lines.
    virtual int iGetEntryPlacement(int) { return 2; }

    // ---- tests used across the system ----
    // A current record not marked deleted, and a live anchor block when there is one.
    int fIsOk();
    int fIsDeleted();
    int fIsRem();
    const char* pszGetNarrative();
    int fIsGeneratable();
    // A live sequence whose narrative begins with the import-error mark: it stands where a
    // statement the import could not read was, and holds what that statement held.
    int fIsImportPlaceholder();
    // 1 unless the nearest enclosing block, passing over edit, pre and post points, is a case.
    int fIsIf();
    int fIsElse() { return fIsIf(); }
    int fIsInherited() const { return m_fInherited; }
    // Whether the nearest enclosing block, passing over the kind (and for 2019 over edit, pre
    // and post points), is of the second kind.
    int fParentIsKind(int eSkip, int eKind);

    // ---- checking (jnadcheck.cpp) ----
    // This block and every live block under it; on the function block also the duplicate
    // edit point and subroutine names.
    void CheckTree(JnContainer<JnADBlock>* pSubroutines);
    void CheckParent(JnContainer<JnADBlock>* pSubroutines);
    void CheckWithParent(JnContainer<JnADBlock>* pSubroutines);
    // What every check with the common skip passes over: an inherited block while checking
    // is reduced, and a block without record or effectively commented out.
    int fIsCheckSkipped();
    // Takes an override off: the whole entry when its block has one record, else its
    // current record.
    void RemoveOverride(JnADOverride* pEntry);

    // ---- generation records ----
    JnADGenBlockData* pkGetCurrentRecord() { return *ppGetGenData(); }
    // Chooses the current record from the list (after reading, copying or dropping).
    JnADGenBlockData* SelectCurrentRecord();
    // A current record below the function's current level is first copied to that level.
    void EnsureRecordAtCurrentLevel();
    // Both levels known and the record's sequence number the smaller.
    int fIsBelowCurrentLevel(JnADLevelData* pRecord);
    int fIsDeletedAtAllLevels();
    void SetDeleted(int fDeleted);
    void Undelete();
    // Deletes the statement at the current level; a block with children that exist only
    // at a higher level is commented out behind an information comment instead.
    void MarkDeleted();
    void SetRem(int fRem);
    void CommentOut() { SetRem(1); }
    void CommentIn() { SetRem(0); }
    void SetNarrative(const char* pszNarrative);
    // The narrative dialog over the window on the narrative, stored when it was changed; 0 at
    // once for a block that carries none. 1 when it changed.
    int EditNarrative(JnWinMDIChild* pWindow);
    void SetChangeTime(int32_t tChange);
    JnWinMDIChild* pkGetWindow() const { return m_pWindow; }
    JnObj*& rpobjFunction() { return m_pFunction; }
    int32_t& rfValid() { return m_fValid; }
    int32_t& rfCollapsed() { return m_fCollapsed; }
    int32_t& rfInError() { return m_fInError; }
    int32_t& rfInherited() { return m_fInherited; }
    int32_t& rfHidden() { return m_fHidden; }
    JnADBlock*& rpkParent() { return m_pParent; }
    JnADBlock*& rpkAnchor() { return m_pAnchor; }

    // ---- the tree ----
    const JnContainer<JnADBlock>& rkGetChildren() const { return m_children; }
    // Appends a child, which the block then owns.
    void AddChild(JnADBlock* pChild);
    // Takes a child out of the children; the caller owns it then.
    void RemoveChild(JnADBlock* pChild);
    // The next live statement after this one among its siblings, or the parent after the
    // last; null without a live parent or when this block is not live.
    JnADBlock* pkGetNext();
    JnADBlock* pkGetNextSibling();
    JnADBlock* pkGetPrev();
    int fNextIsElse();
    JnADBlock* pkGetFirstLiveChild();
    int fHasLiveChildren();
    int fHasLiveChildOfKind(int eKind);
    // The block is a proper ancestor of this one.
    int fIsInside(JnADBlock* pBlock);
    // Mode 1 after this block, 2 before it, 3 as its last child.
    void InsertBlock(int iMode, JnADBlock* pNew);
    // Numbers this block and every block under it for the function.
    void AssignToFunction(JnADFunction* pFunction, JnWinMDIChild* pWindow);
    void SetInheritedTree();
    // A copy of this block and its live children under the new parent, at the current level.
    JnADBlock* pkCopyTree(JnADBlock* pNewParent);
    void CopyChildrenFrom(JnADBlock* pBlock);
    // Blocks of the kind (2016 any, 2019 the edit, pre and post points) depth first, a block
    // before its children; the anchors of embedded calls are set on the way.
    void FindAllComponents(JnContainer<JnADBlock>& out, BlockType eKind, int fLiveOnly);
    // The same without fChildren for this block and its embedded calls only.
    void FindComponents(JnContainer<JnADBlock>& out, BlockType eKind, int fLiveOnly, int fChildren);
    // The call records of this block's calls (and with fWholeTree, of every block under it).
    void GetCalls(std::vector<RyCallReference>& out, int fWholeTree);

    // ---- search ----
    // Whether the statement uses the model object, as its class answers.
    int fUsesObject(JnObj* pObj);
    // The live blocks of this tree, depth first, that use the object; a block is tested only
    // after the start block has been passed, the start itself never.
    void CollectUsers(JnADBlock* pStart, JnContainer<JnADBlock>* pFound, JnObj* pObj);
    // The live block the function owns with the local surrogate: this one, this one when an
    // override of it or a call embedded in its statement holds it, else the first among the
    // children; null when none.
    JnADBlock* pkFindBlock(JnObj* pFunction, LONG surLocal);

    // ---- kind tests ----
    int fIsCompound();
    int fCanCollapse();
    int fIsCallInstruction();
    int fHasLocalChildren();
    int fIsRemEffective();
    int fIsDeletedEffective();

    // ---- statement texts and display lines ----
    // The statement text of an assignment, condition or while becomes the expression text of
    // its tokens for the variant (empty without tokens).
    void RebuildText(int iVariant);
    // A part of the style for the text, coloured for this block; null for an empty text.
    std::unique_ptr<JnADTextPart> pkMakePart(int iStyle, const char* pszText);
    // The change date part of the block's change time (of its override when it has one),
    // highlighted with fHighlight when it is not today; added even when empty.
    void AddChangeDateText(JnADTextItem* pLine, int fHighlight);
    // Appends the lines of this live block and its live children to the list, below the
    // parent line; iDepth counts the depth of the line being made.
    void BuildDisplayLines(int fNarrative, int fDates, int fHighlight, int& iDepth, JnADTextItem* pParentLine,
                           JnADTextItemList& lines);

    // ---- expanding and the view ----
    void SetCollapsed(int fCollapsed);
    int fCollapse();
    int fIsExpanded() const { return !m_fCollapsed; }
    void CollapseToLevel(int iLevels);
    void ExpandToLevel(int iLevels, int fAll);
    void ExpandAll(int fAll);
    // Hides the blocks that the view (-1 all, 0 full, 1 modifiable, 2 locally modified)
    // leaves out, with the settings read from the user's profile.
    void SetViewFilter(int iView);
    void SetViewFilter(int iView, const JnADViewSettings& settings);

    // ---- local overrides of inherited blocks ----
    JnADOverride* pkGetOverrideEntry(int fNotOwn);
    JnADBlock* pkGetOverride(int fNotOwn);
    int fHasLocalOverride();
    JnContainer<JnADOverride>& rkGetOverrides() { return m_overrides; }

    // The block of a kind as the store and the editor make it; null for the kinds without
    // a class (2012, 2016, 2019 and any other number).
    static JnADBlock* pkNewBlock(int eKind, int fCreateRecord, JnADBlock* pParent, JnObj* pFunction,
                                 JnWinMDIChild* pWindow, int fInherited, JnObj* pOrigin);

protected:
    JnADBlock(JnADBlock* pParent, JnObj* pFunction, JnWinMDIChild* pWindow, int fInherited, JnObj* pOrigin);

private:
    JnWinMDIChild* m_pWindow;
    JnObj* m_pFunction;
    int32_t m_fValid = 1;
    int32_t m_fCollapsed = 0;
    JnADBlock* m_pParent;
    JnContainer<JnADBlock> m_children;
    int32_t m_fInError = 0;
    int32_t m_fInherited;
    int32_t m_fHidden = 0;
    JnContainer<JnADOverride> m_overrides;
    JnADBlock* m_pAnchor = nullptr;
    // Each child's node among the children, made on demand and dropped on every change.
    std::unordered_map<const JnADBlock*, const JnContainerNode*> m_childNodes;
    // Set on the blocks of a tree whose top is being destroyed.
    int32_t m_fTreeDestroyed = 0;

    // While a tree check runs: whether each block it reached is effectively commented out.
    using RemCache = std::unordered_map<const JnADBlock*, int>;
    static RemCache* s_pRemCache;
    // Calls fn on this block and, while fn answers non-zero for a block, on its children,
    // in pre-order without recursion.
    template <class Fn> void ForEachInTree(Fn fn);

    // The stores of the blocks' functions forget the blocks.
    static void ForgetInStores(const std::vector<JnADBlock*>& blocks);

    const JnContainerNode* pkNodeOf(const JnADBlock* pChild);
    void ChildrenChanged() { m_childNodes.clear(); }
    void Filter(int iView, const JnADViewSettings& settings);
    // The override block of a new local override or marker entry, a copy of this block.
    JnADBlock* pkNewOverrideBlock();
};

template <class Fn> void JnADBlock::ForEachInTree(Fn fn)
{
    // Pre-order without recursion: the blocks still to visit, next on top.
    std::vector<JnADBlock*> pending{this};
    std::vector<JnADBlock*> children;
    while (!pending.empty()) {
        JnADBlock* p = pending.back();
        pending.pop_back();
        if (!fn(p)) continue;
        children.assign(p->m_children.begin(), p->m_children.end());
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
}

// An entry of an inherited block's overrides: an override (kind 1) or a marker that switches
// the override after it off (kind 0).
struct JnADOverride {
    JnObj* pFunction;
    // Owned.
    JnADBlock* pBlock;
    JnADFunction* pOrigin;
    int32_t lReserved;
    int32_t fOverride;
};

// The settings of the views of an inherited diagram; the defaults until read.
struct JnADViewSettings {
    int fFullEmptyEditPoints = 1;
    int fFullEmptyPrePostPoints = 1;
    int fModifiableOverridable = 0;
    int fModifiableEditPoints = 1;
    int fModifiablePrePostPoints = 1;
    int fLocalOverridden = 1;
    int fLocalEditPoints = 1;
    int fLocalPrePostPoints = 1;
    // From section "Action Dazuzidavo" of the user's profile.
    static JnADViewSettings Read();
};

// The fields and operations that every concrete class adds in the same way: its record
// list, its current record, the record list's accessors and its counter step.
#define JN_AD_BLOCK_RECORDS                                                                                            \
public:                                                                                                                \
    JnADLevelDataList* pkGetGenDataList() override { return &m_genData; }                                              \
    JnADGenBlockData** ppGetGenData() override { return &m_pCurrent; }                                                 \
                                                                                                                       \
private:                                                                                                               \
    JnClassCount m_classCount;                                                                                         \
    JnADLevelDataList m_genData{nullptr};                                                                              \
    JnADGenBlockData* m_pCurrent = nullptr;

#define JN_AD_BLOCK_CLASS(Class)                                                                                       \
public:                                                                                                                \
    Class(int fCreateRecord, JnADBlock* pParent, JnObj* pFunction, JnWinMDIChild* pWindow, int fInherited,             \
          JnObj* pOrigin);                                                                                             \
    ~Class() override;                                                                                                 \
    JnADBlock* pkNewLike(JnADBlock* pParent, JnObj* pFunction, JnWinMDIChild* pWindow, JnObj* pOrigin,                 \
                         int fCreateRecord) override;                                                                  \
    BlockType eGetKind() override;                                                                                     \
    void Check(JnContainer<JnADBlock>* pSubroutines) override;                                                         \
    int iGetLineShape(int fCollapsedView) override;                                                                    \
    const char* pszGetKeyword(int fAlternative) override;

class JnADSequence : public JnADBlock {
    JN_AD_BLOCK_CLASS(JnADSequence)
    int fCanEditNarrative() override { return !fIsInherited(); }
    void FormatLine(JnADTextItem* pLine) override;
    int fShowsCollapsed() override;
    JN_AD_BLOCK_RECORDS
};

class JnADCase : public JnADBlock {
    JN_AD_BLOCK_CLASS(JnADCase)
    int fCanEditNarrative() override { return !fIsInherited(); }
    int fShowsCollapsed() override;
    JN_AD_BLOCK_RECORDS
};

class JnADOtherwise : public JnADBlock {
    JN_AD_BLOCK_CLASS(JnADOtherwise)
    int fCanEditNarrative() override { return !fIsInherited(); }
    // Inside a case.
    int fIsOtherwise() override;
    int fShowsCollapsed() override;
    JN_AD_BLOCK_RECORDS
};

class JnADFunctionBlock : public JnADBlock {
    JN_AD_BLOCK_CLASS(JnADFunctionBlock)
    int fCanEditNarrative() override { return !fIsInherited(); }
    int fCanHaveSiblings() override { return 0; }
    void FormatLine(JnADTextItem* pLine) override;
    char* pszGetStatementText(char* pszBuffer, int iSize) override;
    int fShowsCollapsed() override;
    int iCountReferences() override;
    void ShowInModelEditor() override;
    void ShowProperties() override;
    JN_AD_BLOCK_RECORDS
};

class PanelHandler : public JnADBlock {
    JN_AD_BLOCK_CLASS(PanelHandler)
    int fCanEditNarrative() override { return !fIsInherited(); }
    int fShowsCollapsed() override;
    JN_AD_BLOCK_RECORDS
};

// The statement text and the expression tokens of the current record.
class JnADAssignment : public JnADBlock {
    JN_AD_BLOCK_CLASS(JnADAssignment)
    int iGetEntryPlacement(int) override { return 1; }
    JnADGenBlockData* pkNewGenData(JnADGenBlockData* pSource) override;
    void CopyDataTo(JnADBlock* pTarget) override;
    JnContainer<JnADToken>* pkGetTokens() override;
    void SetTokens(JnContainer<JnADToken>* pTokens) override;
    const char* pszGetText() override { return m_strText; }
    void SetText(const char* pszText) override { m_strText = pszText; }
    int fCanEditNarrative() override { return !fIsInherited(); }
    void FormatLine(JnADTextItem* pLine) override;
    void FormatEndLine(JnADTextItem*) override;
    char* pszGetStatementText(char* pszBuffer, int iSize) override;
    int iCountReferences() override;
    void ShowInModelEditor() override;
    void ShowProperties() override;
    int fReferences(JnObj* pObj) override;

private:
    RyString m_strText;
    JN_AD_BLOCK_RECORDS
};

class JnADCondition : public JnADBlock {
    JN_AD_BLOCK_CLASS(JnADCondition)
    JnADGenBlockData* pkNewGenData(JnADGenBlockData* pSource) override;
    void CopyDataTo(JnADBlock* pTarget) override;
    JnContainer<JnADToken>* pkGetTokens() override;
    void SetTokens(JnContainer<JnADToken>* pTokens) override;
    const char* pszGetText() override { return m_strText; }
    void SetText(const char* pszText) override { m_strText = pszText; }
    int fCanEditNarrative() override { return !fIsInherited(); }
    int fIsWhen() override { return !fIsIf(); }
    void FormatLine(JnADTextItem* pLine) override;
    char* pszGetStatementText(char* pszBuffer, int iSize) override;
    int fShowsCollapsed() override;
    int iCountReferences() override;
    void ShowInModelEditor() override;
    void ShowProperties() override;
    int fReferences(JnObj* pObj) override;

private:
    RyString m_strText;
    JN_AD_BLOCK_RECORDS
};

class JnADWhile : public JnADCondition {
    JN_AD_BLOCK_CLASS(JnADWhile)
    int fIsWhen() override { return 0; }

private:
    JnClassCount m_classCount;
};

// A window open on a comment's text; it is told when the comment goes.
class JnADCommentWindow {
public:
    virtual void CommentDestroyed() = 0;

protected:
    ~JnADCommentWindow() = default;
};

// A comment's link to its open window: a copy of the comment has none, and the window hears
// of the comment's end.
class JnADCommentWindowLink {
public:
    JnADCommentWindowLink() = default;
    JnADCommentWindowLink(const JnADCommentWindowLink&) {}
    JnADCommentWindowLink& operator=(const JnADCommentWindowLink&) { return *this; }
    ~JnADCommentWindowLink()
    {
        if (m_pWindow) m_pWindow->CommentDestroyed();
    }
    JnADCommentWindow*& rpkWindow() { return m_pWindow; }

private:
    JnADCommentWindow* m_pWindow = nullptr;
};

class JnADComment : public JnADBlock {
    JN_AD_BLOCK_CLASS(JnADComment)
    int iGetEntryPlacement(int) override { return 1; }
    JnADGenBlockData* pkNewGenData(JnADGenBlockData* pSource) override;
    void CopyDataTo(JnADBlock* pTarget) override;
    // The comment text of the current record; "<error>" without one.
    const char* pszGetComment();
    // 1 when the text differed and was set.
    int fSetComment(const char* pszComment);
    // The keyword, and a blank and the comment when there is one.
    void GetDisplayText(RyString& strText);
    void FormatLine(JnADTextItem* pLine) override;
    void FormatEndLine(JnADTextItem*) override;
    char* pszGetStatementText(char* pszBuffer, int iSize) override;
    int iGetLineCount() override;
    int fIsMultiLine() override;
    int fCanEditDetail() override;
    int fEditDetail(JnObj* pObj) override;
    int fCanOpenCalled() override;
    void OpenCalled() override;
    int iCountReferences() override;
    void ShowInModelEditor() override;
    void ShowProperties() override;

    // The comment or message source window open on the comment; null when none is.
    JnADCommentWindow*& rpkCommentWindow() { return m_commentWindow.rpkWindow(); }

private:
    JnADCommentWindowLink m_commentWindow;
    JN_AD_BLOCK_RECORDS
};

class JnADInstruction : public JnADBlock {
    JN_AD_BLOCK_CLASS(JnADInstruction)
    // 2 when its operation names an object first or has a body (or is not in the tables).
    int iGetEntryPlacement(int) override;
    JnADGenBlockData* pkNewGenData(JnADGenBlockData* pSource) override;
    void CopyDataTo(JnADBlock* pTarget) override;
    // With fOwn 0 the override's operation when it has the same code and the code is in
    // the statement tables (fInherited chooses the override as pkGetOverride does).
    JnADOperation* pkGetOperation(int fOwn, int fInherited) override;
    int iGetOpCode() override;
    void CopyOperationTo(JnADOperation* pTarget) override;
    int fCanEditNarrative() override { return !fIsInherited(); }
    JnADBlock* pkGetLocalOverride() override;
    void ClearBindings() override;
    // The operation at the current level when it differs; fTake moves the given operation's
    // parameters and bindings here (or deletes them when nothing changes).
    void SetOperation(int fTake, JnADOperation* pOperation, JnContainer<JnADBind>* pBindings);
    // The operation's bindings become the given ones, which are taken over.
    void SetBinding(JnContainer<JnADBind>& bindings);
    void GetBindingCopies(JnContainer<JnADBind>& out, int fOwn, int fInherited);
    // "<error>" without an operation.
    const char* pszGetOperationName(int iVariant);
    const char* pszGetOperationText();
    // The object the first parameter of a live instruction's own operation names, when the
    // statement table says that its first parameter names one; null otherwise.
    JnObj* pobjGetOperationObject();
    // The object whose parameters the instruction's bindings fill: the operation's object, or
    // the message or source code a call instruction names in its first parameter.
    JnObj* pobjGetBoundObject();
    void FormatLine(JnADTextItem* pLine) override;
    void FormatEndLine(JnADTextItem* pLine) override;
    char* pszGetStatementText(char* pszBuffer, int iSize) override;
    int fShowsCollapsed() override;
    int fCanEditDetail() override;
    int fEditDetail(JnObj* pObj) override;
    int fCanOpenCalled() override;
    void OpenCalled() override;
    int iCountReferences() override;
    void GetReferencedObjects(JnContainer<JnObj>& objects) override;
    void ShowInModelEditor() override;
    void ShowProperties() override;
    int fReferences(JnObj* pObj) override;
    JN_AD_BLOCK_RECORDS
};

class JnADFunctionCall : public JnADBlock {
    JN_AD_BLOCK_CLASS(JnADFunctionCall)
    int iGetEntryPlacement(int) override { return 1; }
    // A call built from a parameter list: made with a fresh record and the parent linked
    // (not put among its children); the bindings come with the variable store.
    JnADFunctionCall(JnADBlock* pParent, JnADFunction* pCaller, JnADFunction* pCalled,
                     JnContainer<RyVariable>& arguments, RyVariable* pResult, JnContainer<JnObj>* pObjects);
    JnADGenBlockData* pkNewGenData(JnADGenBlockData* pSource) override;
    void CopyDataTo(JnADBlock* pTarget) override;
    int fCanEditNarrative() override { return !fIsInherited(); }
    JnADBlock* pkGetLocalOverride() override;
    void ClearBindings() override;

    // With fOwn 0 the bindings of the override (fInherited chooses it as pkGetOverride does).
    JnContainer<JnADBind>* pkGetBinding(int fOwn, int fInherited);
    // Null bindings clear the called functions and the bindings; otherwise the base called
    // function and the bindings (taken over with fTake, else copied), at the current level
    // when they differ.
    void SetBinding(int fTake, JnObj* pBaseCalled, JnContainer<JnADBind>* pBindings);
    void CopyBinding(JnContainer<JnADBind>& out, int fOwn, int fInherited);

    JnObj* pobjGetBaseCalled();
    JnObj* pobjGetCalled();
    JnADToken* pGetQualifierToken();
    void SetBaseCalled(JnObj* pObj);
    void SetCalled(JnObj* pObj);
    // The qualifier token of the current record becomes a copy of the token (none for null).
    void SetQualifierCopy(JnADToken* pToken);
    int fIsFromParameterList() const { return m_fFromParameterList; }

    // The display name and the qualifier text rebuilt from the called functions and the
    // qualifier token.
    void BuildName();
    const char* pszGetDisplayName() const { return m_strName; }
    const char* pszGetQualifierText() const { return m_strQualifier; }
    void FormatLine(JnADTextItem* pLine) override;
    void FormatEndLine(JnADTextItem* pLine) override;
    char* pszGetStatementText(char* pszBuffer, int iSize) override;
    int iGetLineCount() override;
    int fShowsCollapsed() override;
    int fCanEditDetail() override;
    int fEditDetail(JnObj* pObj) override;
    int fCanOpenCalled() override;
    void OpenCalled() override;
    int iCountReferences() override;
    void GetReferencedObjects(JnContainer<JnObj>& objects) override;
    void ShowInModelEditor() override;
    void ShowProperties() override;
    int fReferences(JnObj* pObj) override;

    RY_POOLED_CLASS;

private:
    RyString m_strName;
    RyString m_strQualifier;
    JnContainer<JnObj> m_pending;
    RyVariable* m_pResult = nullptr;
    int32_t m_fFromParameterList = 0;
    JN_AD_BLOCK_RECORDS
};

// An edit point: its name and the identity of the point it stands for in the ancestor.
class JnADExitPoint : public JnADBlock {
    JN_AD_BLOCK_CLASS(JnADExitPoint)
    void Store(JnFileDesc* pFile, int iValue) override;
    void CopyDataTo(JnADBlock* pTarget) override;
    void Expand() override;
    int fIsModifiable() override;
    int fCanEditNarrative() override { return !fIsInherited(); }
    void FormatLine(JnADTextItem* pLine) override;
    char* pszGetStatementText(char* pszBuffer, int iSize) override;
    int fShowsCollapsed() override;

    RyString& rstrName() { return m_strName; }
    JnObj*& rpobjOriginFunction() { return m_pOriginObj; }
    LONG& rsurOrigin() { return m_surOrigin; }

private:
    RyString m_strName;
    JnObj* m_pOriginObj = nullptr;
    LONG m_surOrigin = 0;
    JN_AD_BLOCK_RECORDS
};

class JnADSubroutine : public JnADExitPoint {
    JN_AD_BLOCK_CLASS(JnADSubroutine)

private:
    JnClassCount m_classCount;
};

// Pre and post points are always inherited and start expanded.
class JnADCollectionPoint : public JnADExitPoint {
public:
    JnADCollectionPoint(int fCreateRecord, JnADBlock* pParent, JnObj* pFunction, JnWinMDIChild* pWindow, int fInherited,
                        JnObj* pOrigin);
    ~JnADCollectionPoint() override;

private:
    JnClassCount m_classCount;
};

class JnADPrePoint : public JnADCollectionPoint {
    JN_AD_BLOCK_CLASS(JnADPrePoint)

private:
    JnClassCount m_classCount;
};

class JnADPostPoint : public JnADCollectionPoint {
    JN_AD_BLOCK_CLASS(JnADPostPoint)

private:
    JnClassCount m_classCount;
};
