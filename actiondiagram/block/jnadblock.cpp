// Statement blocks: construction and destruction, the live tests and the block record.
#include "actiondiagram/block/jnadblock.h"

#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/store/adstoreformat.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/object/jnobj.h"
#include "repository/object/jntypedobj.h"
#include "repository/property/jnadstoredobj.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/actiondiagram.h"
#include "resources/ids/adtextio.h"

#include <cstring>

namespace {
constexpr const char* kSource = "Src\\Block\\Gendata";

// Gives null both for a null object and for one of another type, so the parent function a
// constructor sets from this can be null.
JnADFunction* pkAsFunction(JnObj* pObj) { return dynamic_cast<JnADFunction*>(pObj); }

// A record of the class's type: a copy of the source when there is one, else fresh; it
// becomes the block's current record, at the head of its list.
template <class Record> JnADGenBlockData* pkMakeRecord(JnADBlock* pBlock, JnADGenBlockData* pSource)
{
    // The origin function is read back from the block's own list, so a constructor has to fill
    // rpobjFunction() before it asks for a record.
    JnObj* pOrigin = pBlock->pkGetGenDataList()->rpobjFunction();
    // The cast is unchecked: a source must come from a block whose records have this same type.
    // Assignments and conditions share one record type, so a record of either fits the other.
    Record* pRecord = pSource ? new Record(pOrigin, *static_cast<Record*>(pSource)) : new Record(pOrigin);
    // Adding at the head leaves earlier records in the list behind the new one, and Store later
    // writes them all, newest first.
    pBlock->pkGetGenDataList()->AddToHead(pRecord);
    *pBlock->ppGetGenData() = pRecord;
    return pRecord;
}
} // namespace

// The unnamed last parameter is not kept here. The derived constructors put the origin into their
// record list and derive the parent function from it.
JnADBlock::JnADBlock(JnADBlock* pParent, JnObj* pFunction, JnWinMDIChild* pWindow, int fInherited, JnObj*)
    : m_pWindow(pWindow), m_pFunction(pFunction), m_pParent(pParent), m_fInherited(fInherited)
{
    // A block that is given no other number keeps -1, and Store writes that value into its header.
    rsurLocalSur() = -1;
    rkParentFunc() = nullptr;
}

JnADBlock::~JnADBlock()
{
    // The top of a tree being destroyed takes the whole tree: the stores of the functions,
    // which keep call records and variable tokens that point into it, forget its blocks at
    // once, and the blocks are deleted deepest level first, each after its children, so that
    // no walk recurses.
    if (!m_fTreeDestroyed) {
        // The tree is gathered level by level, parents ahead of children. For a block A with
        // children B and C, where B has a child D, the order is A, B, C, D, and the loop below
        // then deletes D, C and B.
        std::vector<JnADBlock*> tree{this};
        for (size_t i = 0; i < tree.size(); ++i) {
            // The mark makes the destructor of each block deleted below skip this branch, so that
            // the top alone gathers the tree and tells the stores.
            tree[i]->m_fTreeDestroyed = 1;
            for (JnADBlock* pChild : tree[i]->m_children) tree.push_back(pChild);
        }
        // This has to come before the first delete, because ForgetInStores reads m_pFunction from
        // every block in the list.
        ForgetInStores(tree);
        // Counting stops at index 1: entry 0 is this block, whose destructor is already running
        // and which must not be deleted again. With four entries, i takes the values 3, 2 and 1.
        for (size_t i = tree.size(); i-- > 1;) {
            // The children stand later in the vector and are already gone, so the list holds dead
            // pointers. Flushing drops the entries without deleting what they point to.
            tree[i]->m_children.FlushElems();
            delete tree[i];
        }
    }
    ChildrenChanged();
    m_children.FlushElems();
    // Override blocks are owned through this list and are not gathered by the walk over
    // m_children. Deleting one that is not yet marked makes it the top of its own tree, with its
    // own pass over the stores.
    for (JnADOverride* pEntry : m_overrides) {
        delete pEntry->pBlock;
        delete pEntry;
    }
    m_overrides.FlushElems();
}

// Sorts the blocks by the variable store of their function, so that a store gets one call with all
// its blocks rather than one call for each block.
void JnADBlock::ForgetInStores(const std::vector<JnADBlock*>& blocks)
{
    if (!VAR_TABLES) return;
    std::vector<std::pair<RyVariableStore*, std::vector<JnADBlock*>>> byStore;
    // Remembers the last function that had a store, and its place in byStore, to spare a lookup
    // for neighbours with the same function. For functions F, F, G, F the store is looked up three
    // times, and the last F finds its old entry again.
    JnObj* pLastFunction = nullptr;
    size_t iLast = 0;
    for (JnADBlock* pBlock : blocks) {
        if (!pBlock->m_pFunction) continue;
        if (pBlock->m_pFunction != pLastFunction || byStore.empty()) {
            RyVariableStore* pStore = VAR_TABLES->pkFind(pBlock->m_pFunction);
            // A function without a store is passed over and not remembered, so pLastFunction and
            // iLast still belong together afterwards.
            if (!pStore) continue;
            pLastFunction = pBlock->m_pFunction;
            iLast = 0;
            while (iLast < byStore.size() && byStore[iLast].first != pStore) ++iLast;
            // Two functions that lead to the same store share one entry, which keeps the promise
            // of one call for each store.
            if (iLast == byStore.size()) byStore.push_back({pStore, {}});
        }
        byStore[iLast].second.push_back(pBlock);
    }
    for (auto& [pStore, list] : byStore) pStore->ForgetBlocks(list);
}

void JnADBlock::AddChild(JnADBlock* pChild)
{
    // This only enters the child in the list. The child's m_pParent comes from its own constructor
    // and is not set here.
    m_children.AddToTail(pChild);
    ChildrenChanged();
}

void JnADBlock::RemoveChild(JnADBlock* pChild)
{
    m_children.Remove(pChild);
    ChildrenChanged();
}

// The two flags are kept as opposites here and in Check. Clearing m_fValid stops fIsGeneratable,
// while fIsOk does not look at it, so a block in error still counts as live.
void JnADBlock::SetInError()
{
    m_fInError = 1;
    m_fValid = 0;
}

// Gives the plain record. Classes that need more data have their own version, and a constructor
// that calls this gets the version of the class being constructed, not that of a class derived
// from it.
JnADGenBlockData* JnADBlock::pkNewGenData(JnADGenBlockData* pSource)
{
    return pkMakeRecord<JnADGenBlockData>(this, pSource);
}

void JnADBlock::Store(JnFileDesc* pFile, int iValue)
{
    uint8_t ab[kADBlockHeaderLen] = {};
    // The value and the kind are cut to 16 bits: an iValue of 70000 would be written as 4464. The
    // local number takes the next four bytes, and header bytes past these eight stay zero.
    RyPutLE16(ab, static_cast<int16_t>(iValue));
    RyPutLE16(ab + 2, static_cast<int16_t>(eGetKind()));
    RyPutLE32(ab + 4, rsurLocalSur());
    // The record count goes ahead of the records. It is not written when the header write has
    // already failed.
    int fOk = pFile->fWrite(ab, kADBlockHeaderLen) && pFile->fWriteInt(pkGetGenDataList()->iCount());
    // p->Store stands before && so that it runs for every record even after a failed write; the
    // other order would skip the rest.
    for (JnADLevelData* p = pkGetGenDataList()->pkFirst(); p; p = p->pkNext()) fOk = p->Store(pFile) && fOk;
    // A write the file system refused is the save's to report (the stream's file keeps it).
    (void)fOk;
}

// The base check tests nothing and so clears an earlier SetInError. It does not use the container,
// so null will do here.
void JnADBlock::Check(JnContainer<JnADBlock>*)
{
    m_fValid = 1;
    m_fInError = 0;
}

// A block that is not collapsed still shows so when no direct child is live, for instance when it
// has no children or when all of them are deleted.
int JnADBlock::fShowsCollapsed()
{
    if (m_fCollapsed) return 1;
    for (JnADBlock* pChild : m_children)
        if (pChild->fIsOk()) return 0;
    return 1;
}

// An anchored block is live only as long as its anchor is, and the question passes along the chain
// of anchors. A block without a record is not live.
int JnADBlock::fIsOk()
{
    JnADGenBlockData* pRecord = pkGetCurrentRecord();
    if (!pRecord || pRecord->rfDeleted()) return 0;
    return m_pAnchor ? m_pAnchor->fIsOk() : 1;
}

// Looks at the block's own record and not at the anchor, so a block can be undeleted here and
// still fail fIsOk. A missing record counts as deleted.
int JnADBlock::fIsDeleted()
{
    JnADGenBlockData* pRecord = pkGetCurrentRecord();
    RY_ASSERT_AT(pRecord, 166, return 1);
    return pRecord->rfDeleted() != 0;
}

int JnADBlock::fIsRem()
{
    JnADGenBlockData* pRecord = pkGetCurrentRecord();
    RY_ASSERT_AT(pRecord, 180, return 1);
    return pRecord->rfRem() != 0;
}

const char* JnADBlock::pszGetNarrative()
{
    JnADGenBlockData* pRecord = pkGetCurrentRecord();
    // A missing record yields the error text rather than null, so a caller that must tell the two
    // apart has to test for the record first.
    RY_ASSERT_AT(pRecord, 194, return RyResText(kTxtError));
    return pRecord->rstrNarrative();
}

// Stricter than fIsOk, since a remmed or invalid block also fails. The anchor is only asked
// whether it is live: being remmed or invalid itself, it does not hold this block back.
int JnADBlock::fIsGeneratable()
{
    JnADGenBlockData* pRecord = pkGetCurrentRecord();
    if (!pRecord || pRecord->rfDeleted() || pRecord->rfRem() || !m_fValid) return 0;
    return m_pAnchor ? m_pAnchor->fIsOk() : 1;
}

std::string ADImportPlaceholderMark()
{
    std::string str = RyResText(kTxtADImportErrorSeq);
    const size_t at = str.find(' ');
    // Drops everything up to and including the first space: "AB CD EF" becomes "CD EF". A text
    // without a space is returned whole.
    return at == std::string::npos ? str : str.substr(at + 1);
}

int JnADBlock::fIsImportPlaceholder()
{
    // Testing fIsOk first ensures that there is a record, so pszGetNarrative does not fall back to
    // its error text here.
    if (eGetKind() != BLK_SEQUENCE || !fIsOk()) return 0;
    const char* psz = pszGetNarrative();
    const std::string strMark = ADImportPlaceholderMark();
    // Only the start of the narrative is compared, with case counting, so whatever follows the
    // mark makes no difference.
    return psz && std::strncmp(psz, strMark.c_str(), strMark.size()) == 0;
}

// The answer rests on the nearest ancestor that is not skipped, and the search does not go on past
// it. A block inside a sequence inside a case is therefore not in a case, unless eSkip is
// BLK_SEQUENCE.
int JnADBlock::fParentIsKind(int eSkip, int eKind)
{
    for (JnADBlock* p = m_pParent; p; p = p->m_pParent) {
        const int e = p->eGetKind();
        if (e == eSkip) continue;
        // BLK_ANYPOINT as eSkip stands for these three kinds. A subroutine is not among them and
        // ends the search, although its class derives from the exit point's.
        if (eSkip == BLK_ANYPOINT && (e == BLK_EXITPOINT || e == BLK_PREPOINT || e == BLK_POSTPOINT)) continue;
        return e == eKind;
    }
    return 0;
}

// A condition inside an exit point inside a case is a branch of that case, as the point is stepped
// over. The block's own kind is not tested, and a block without a parent also gives 1.
int JnADBlock::fIsIf() { return !fParentIsKind(BLK_ANYPOINT, BLK_CASE); }

// The new block knows its parent but is not entered among the parent's children; the caller does
// that with AddChild and owns the block until then.
JnADBlock* JnADBlock::pkNewBlock(int eKind, int fCreateRecord, JnADBlock* pParent, JnObj* pFunction,
                                 JnWinMDIChild* pWindow, int fInherited, JnObj* pOrigin)
{
    switch (eKind) {
    case BLK_ASSIGNMENT: return new JnADAssignment(fCreateRecord, pParent, pFunction, pWindow, fInherited, pOrigin);
    case BLK_SEQUENCE: return new JnADSequence(fCreateRecord, pParent, pFunction, pWindow, fInherited, pOrigin);
    case BLK_WHILE: return new JnADWhile(fCreateRecord, pParent, pFunction, pWindow, fInherited, pOrigin);
    case BLK_COMMENT: return new JnADComment(fCreateRecord, pParent, pFunction, pWindow, fInherited, pOrigin);
    case BLK_CASE: return new JnADCase(fCreateRecord, pParent, pFunction, pWindow, fInherited, pOrigin);
    case BLK_CONDITION: return new JnADCondition(fCreateRecord, pParent, pFunction, pWindow, fInherited, pOrigin);
    case BLK_OTHERWISE: return new JnADOtherwise(fCreateRecord, pParent, pFunction, pWindow, fInherited, pOrigin);
    case BLK_FUNCTION: return new JnADFunctionBlock(fCreateRecord, pParent, pFunction, pWindow, fInherited, pOrigin);
    case BLK_FUNCTIONCALL: return new JnADFunctionCall(fCreateRecord, pParent, pFunction, pWindow, fInherited, pOrigin);
    case BLK_INSTRUCTION: return new JnADInstruction(fCreateRecord, pParent, pFunction, pWindow, fInherited, pOrigin);
    case BLK_EXITPOINT: return new JnADExitPoint(fCreateRecord, pParent, pFunction, pWindow, fInherited, pOrigin);
    case BLK_PANELHANDLER: return new PanelHandler(fCreateRecord, pParent, pFunction, pWindow, fInherited, pOrigin);
    case BLK_SUBROUTINE: return new JnADSubroutine(fCreateRecord, pParent, pFunction, pWindow, fInherited, pOrigin);
    case BLK_PREPOINT: return new JnADPrePoint(fCreateRecord, pParent, pFunction, pWindow, fInherited, pOrigin);
    case BLK_POSTPOINT: return new JnADPostPoint(fCreateRecord, pParent, pFunction, pWindow, fInherited, pOrigin);
    // A kind without a class of its own, such as BLK_ANYPOINT, gives null, so the result has to be
    // tested when the kind comes from outside.
    default: return nullptr;
    }
}

// The common constructor of a class over a direct base of JnADBlock: the record list
// takes the origin function, which becomes the block's origin; a fresh record when asked.
#define JN_AD_DEFINE_BLOCK(Class, Kind)                                                                                \
    Class::Class(int fCreateRecord, JnADBlock* pParent, JnObj* pFunction, JnWinMDIChild* pWindow, int fInherited,      \
                 JnObj* pOrigin)                                                                                       \
        : JnADBlock(pParent, pFunction, pWindow, fInherited, pOrigin)                                                  \
    {                                                                                                                  \
        m_genData.rpobjFunction() = pOrigin;                                                                           \
        rkParentFunc() = pkAsFunction(pOrigin);                                                                        \
        if (fCreateRecord) pkNewGenData(nullptr);                                                                      \
    }                                                                                                                  \
    Class::~Class() = default;                                                                                         \
    JN_AD_DEFINE_BLOCK_COMMON(Class, Kind)

// Kept apart for classes that write their own constructor, which must take the same six
// parameters. pkNewLike passes 0 for fInherited, so the copy does not take over that flag from
// this block.
#define JN_AD_DEFINE_BLOCK_COMMON(Class, Kind)                                                                         \
    JnADBlock* Class::pkNewLike(JnADBlock* pParent, JnObj* pFunction, JnWinMDIChild* pWindow, JnObj* pOrigin,          \
                                int fCreateRecord)                                                                     \
    {                                                                                                                  \
        return new Class(fCreateRecord, pParent, pFunction, pWindow, 0, pOrigin);                                      \
    }                                                                                                                  \
    BlockType Class::eGetKind() { return Kind; }

// In each of these constructors the origin enters the record list before pkNewGenData runs,
// because pkMakeRecord reads it from there. Reversed, the first record would be built without its
// origin.
JN_AD_DEFINE_BLOCK(JnADSequence, BLK_SEQUENCE)
JN_AD_DEFINE_BLOCK(JnADCase, BLK_CASE)
JN_AD_DEFINE_BLOCK(JnADOtherwise, BLK_OTHERWISE)
JN_AD_DEFINE_BLOCK(JnADFunctionBlock, BLK_FUNCTION)
JN_AD_DEFINE_BLOCK(PanelHandler, BLK_PANELHANDLER)
JN_AD_DEFINE_BLOCK(JnADAssignment, BLK_ASSIGNMENT)
JN_AD_DEFINE_BLOCK(JnADCondition, BLK_CONDITION)
JN_AD_DEFINE_BLOCK(JnADComment, BLK_COMMENT)
JN_AD_DEFINE_BLOCK(JnADInstruction, BLK_INSTRUCTION)
JN_AD_DEFINE_BLOCK(JnADFunctionCall, BLK_FUNCTIONCALL)

JnADGenBlockData* JnADAssignment::pkNewGenData(JnADGenBlockData* pSource)
{
    return pkMakeRecord<JnADGenAssignmentData>(this, pSource);
}

JnContainer<JnADToken>* JnADAssignment::pkGetTokens()
{
    JnADGenBlockData* pRecord = pkGetCurrentRecord();
    // No record gives null instead of an assertion, so callers must test the result. The list is
    // part of the record and lives no longer than it does.
    return pRecord ? &static_cast<JnADGenAssignmentData*>(pRecord)->rkGetTokens() : nullptr;
}

JnADGenBlockData* JnADCondition::pkNewGenData(JnADGenBlockData* pSource)
{
    // Conditions keep their tokens in the assignment's record type, which the cast in pkGetTokens
    // below relies on.
    return pkMakeRecord<JnADGenAssignmentData>(this, pSource);
}

JnContainer<JnADToken>* JnADCondition::pkGetTokens()
{
    JnADGenBlockData* pRecord = pkGetCurrentRecord();
    return pRecord ? &static_cast<JnADGenAssignmentData*>(pRecord)->rkGetTokens() : nullptr;
}

// The record is made inside the base constructor, where the condition's pkNewGenData is the one
// that runs, so a while block gets a record with tokens as well.
JnADWhile::JnADWhile(int fCreateRecord, JnADBlock* pParent, JnObj* pFunction, JnWinMDIChild* pWindow, int fInherited,
                     JnObj* pOrigin)
    : JnADCondition(fCreateRecord, pParent, pFunction, pWindow, fInherited, pOrigin)
{
}
JnADWhile::~JnADWhile() = default;
JN_AD_DEFINE_BLOCK_COMMON(JnADWhile, BLK_WHILE)

JnADGenBlockData* JnADComment::pkNewGenData(JnADGenBlockData* pSource)
{
    return pkMakeRecord<JnADGenCommentData>(this, pSource);
}

const char* JnADComment::pszGetComment()
{
    JnADGenBlockData* pRecord = pkGetCurrentRecord();
    // As with the narrative, a missing record gives the error text and not null.
    RY_ASSERT(pRecord, return RyResText(kTxtError));
    return static_cast<JnADGenCommentData*>(pRecord)->rstrComment();
}

JnADGenBlockData* JnADInstruction::pkNewGenData(JnADGenBlockData* pSource)
{
    return pkMakeRecord<JnADGenInstructionData>(this, pSource);
}

RY_DEFINE_POOLED_CLASS(JnADFunctionCall)

JnADFunctionCall::JnADFunctionCall(JnADBlock* pParent, JnADFunction* pCaller, JnADFunction* pCalled,
                                   JnContainer<RyVariable>& arguments, RyVariable* pResult,
                                   JnContainer<JnObj>* pObjects)
    : JnADFunctionCall(1, nullptr, pCaller, nullptr, 0, pCaller)
{
    // The delegated constructor was given no parent, so it is set here. It did create a record,
    // without which SetCalled below would have nowhere to write.
    m_fFromParameterList = 1;
    rpkParent() = pParent;
    // Each failed test leaves a constructed block that has its record and parent but no result,
    // and whose Check has not run.
    RY_ASSERT(pCalled, return);
    RY_ASSERT(pCaller, return);
    JnContainer<JnADBind> none;
    SetBinding(1, pCalled, &none);
    SetCalled(pCalled);
    RyVariableStore* pCallerStore = pkRyGetVariableStore(pCaller);
    RY_ASSERT(pCallerStore, return);
    RyVariableStore* pCalledStore = pkRyGetVariableStore(pCalled);
    RY_ASSERT(pCalledStore, return);
    // A function that calls itself is not entered among its own called functions, and one already
    // known is not added again. The look-up runs only on the first entry.
    if (pCaller != pCalled && !pCallerStore->fHasCalledFunction(pCalled)) {
        pCallerStore->AddCalledFunction(pCalled);
        pCalledStore->LookUp(0);
    }
    JnContainer<JnADBind> bindings;
    if (arguments.iGetLength()) {
        JnContainer<RyVariable> valid;
        pCalledStore->GetValidVariables(valid);
        for (RyVariable* pInput : valid) {
            // Only the called function's input variables are bound. If it has none, the bindings
            // stay empty even though arguments were given.
            if (pInput->eClass() != VC_Input) continue;
            for (RyVariable* pArgument : arguments) {
                auto* pBind = new JnADBind;
                pBind->SetVariables(&pInput->rKey(), nullptr, &pArgument->rKey(), nullptr);
                pBind->rfWholeVariable() = 1;
                bindings.AddToTail(pBind);
            }
        }
    } else {
        DefaultBindings(pCalled, &bindings);
    }
    SetBinding(1, pCalled, &bindings);
    SetCalled(pCalled);
    // The result and the pending objects are put in place before Check so that it can find them.
    m_pResult = pResult;
    // The objects are held only while the call's first check runs.
    if (pObjects) m_pending.CopyContainer(*pObjects);
    // Called from a constructor, this runs the version that belongs to JnADFunctionCall, even if a
    // class derived from it has its own.
    Check(nullptr);
    m_pending.FlushElems();
}

JnADGenBlockData* JnADFunctionCall::pkNewGenData(JnADGenBlockData* pSource)
{
    return pkMakeRecord<JnADGenFunctionCallData>(this, pSource);
}

JnObj* JnADFunctionCall::pobjGetBaseCalled()
{
    JnADGenBlockData* pRecord = pkGetCurrentRecord();
    RY_ASSERT(pRecord, return nullptr);
    // Null can mean that no base function is set as well as that the record is missing.
    return static_cast<JnADGenFunctionCallData*>(pRecord)->rpobjBaseCalled();
}

JnObj* JnADFunctionCall::pobjGetCalled()
{
    JnADGenBlockData* pRecord = pkGetCurrentRecord();
    RY_ASSERT(pRecord, return nullptr);
    return static_cast<JnADGenFunctionCallData*>(pRecord)->rpobjCalled();
}

JnADToken* JnADFunctionCall::pGetQualifierToken()
{
    JnADGenBlockData* pRecord = pkGetCurrentRecord();
    RY_ASSERT(pRecord, return nullptr);
    return static_cast<JnADGenFunctionCallData*>(pRecord)->pGetQualifierToken();
}

void JnADFunctionCall::SetBaseCalled(JnObj* pObj)
{
    JnADGenBlockData* pRecord = pkGetCurrentRecord();
    RY_ASSERT(pRecord, return);
    static_cast<JnADGenFunctionCallData*>(pRecord)->rpobjBaseCalled() = pObj;
}

void JnADFunctionCall::SetCalled(JnObj* pObj)
{
    JnADGenBlockData* pRecord = pkGetCurrentRecord();
    RY_ASSERT(pRecord, return);
    // Only the current record changes; older ones in the list keep their called object. The base
    // called object is a separate field and stays as it was.
    static_cast<JnADGenFunctionCallData*>(pRecord)->rpobjCalled() = pObj;
}

// An edit point starts collapsed unless it is inherited.
JnADExitPoint::JnADExitPoint(int fCreateRecord, JnADBlock* pParent, JnObj* pFunction, JnWinMDIChild* pWindow,
                             int fInherited, JnObj* pOrigin)
    : JnADBlock(pParent, pFunction, pWindow, fInherited, pOrigin)
{
    m_genData.rpobjFunction() = pOrigin;
    rkParentFunc() = pkAsFunction(pOrigin);
    if (fCreateRecord) pkNewGenData(nullptr);
    // The decision uses the flag as passed in. A derived class that wants another state has to set
    // it in its own constructor body, which runs after this.
    if (!fInherited) rfCollapsed() = 1;
}
JnADExitPoint::~JnADExitPoint() = default;
JN_AD_DEFINE_BLOCK_COMMON(JnADExitPoint, BLK_EXITPOINT)

void JnADExitPoint::Store(JnFileDesc* pFile, int iValue)
{
    // The common part goes first, so the name and the origin follow the last record in the stream.
    // A reader has to take them in the same order.
    JnADBlock::Store(pFile, iValue);
    int fOk = pFile->fWriteBuf16(m_strName);
    // The kind is asked at run time because subroutines inherit this method. Their data ends with
    // the name, while exit, pre and post points go on with the origin reference and its number.
    if (eGetKind() != BLK_SUBROUTINE) {
        JnADStoredObj ref;
        ref.Store(m_pOriginObj);
        uint8_t abRef[JnADStoredObj::kLen];
        ref.ToBytes(abRef);
        // The reference is written even if the name failed, because fOk is tested last. The number
        // is skipped when the reference itself could not be written.
        fOk = pFile->fWrite(abRef, JnADStoredObj::kLen) && pFile->fWriteInt(m_surOrigin) && fOk;
    }
    // A write the file system refused is the save's to report (the stream's file keeps it).
    (void)fOk;
}

// A subroutine starts expanded.
JnADSubroutine::JnADSubroutine(int fCreateRecord, JnADBlock* pParent, JnObj* pFunction, JnWinMDIChild* pWindow,
                               int fInherited, JnObj* pOrigin)
    : JnADExitPoint(fCreateRecord, pParent, pFunction, pWindow, fInherited, pOrigin)
{
    // Undoes what the exit point's constructor has just done for a subroutine that is not
    // inherited.
    rfCollapsed() = 0;
}
JnADSubroutine::~JnADSubroutine() = default;
JN_AD_DEFINE_BLOCK_COMMON(JnADSubroutine, BLK_SUBROUTINE)

JnADCollectionPoint::JnADCollectionPoint(int fCreateRecord, JnADBlock* pParent, JnObj* pFunction,
                                         JnWinMDIChild* pWindow, int fInherited, JnObj* pOrigin)
    : JnADExitPoint(fCreateRecord, pParent, pFunction, pWindow, fInherited, pOrigin)
{
    // A collection point is inherited whatever the caller passed. With fInherited 0 the base
    // constructor has already collapsed it, so the collapsed flag must be cleared here too.
    rfInherited() = 1;
    rfCollapsed() = 0;
}
JnADCollectionPoint::~JnADCollectionPoint() = default;

JnADPrePoint::JnADPrePoint(int fCreateRecord, JnADBlock* pParent, JnObj* pFunction, JnWinMDIChild* pWindow,
                           int fInherited, JnObj* pOrigin)
    : JnADCollectionPoint(fCreateRecord, pParent, pFunction, pWindow, fInherited, pOrigin)
{
}
JnADPrePoint::~JnADPrePoint() = default;
// pkNewLike passes 0 for fInherited, yet the copy comes out inherited and expanded, because the
// collection point's constructor sets both flags itself.
JN_AD_DEFINE_BLOCK_COMMON(JnADPrePoint, BLK_PREPOINT)

JnADPostPoint::JnADPostPoint(int fCreateRecord, JnADBlock* pParent, JnObj* pFunction, JnWinMDIChild* pWindow,
                             int fInherited, JnObj* pOrigin)
    : JnADCollectionPoint(fCreateRecord, pParent, pFunction, pWindow, fInherited, pOrigin)
{
}
JnADPostPoint::~JnADPostPoint() = default;
// While the base constructors run, eGetKind does not yet answer BLK_POSTPOINT, so code there must
// not depend on the final kind.
JN_AD_DEFINE_BLOCK_COMMON(JnADPostPoint, BLK_POSTPOINT)
