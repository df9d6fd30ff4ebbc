// The word lattice: its nodes, the lexical loop that builds it, the adjacency rules, and the
// syntax walk through the state table with its report of unexpected words.
#include "actiondiagram/parse/ryadword.h"

#include "actiondiagram/parse/adgenfield.h"
#include "actiondiagram/parse/ryadprogress.h"
#include "actiondiagram/project/adreport.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjresolve.h"
#include "winbase/error/errreport.h"

#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/adparse.h"
#include "resources/ids/winbase-dialogs.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

namespace W = RyADWordTypes;

int fADIsMetaStatement(const JnADTabOperation* pStatement)
{
    // No statement counts as a meta statement, while an empty keyword does not, since its first
    // character is the terminator.
    return !pStatement || pStatement->strKeyword.c_str()[0] == '+';
}

int fADIsTextStatement(const JnADTabOperation* pStatement)
{
    // Unlike in the test above, no statement answers 0 here. Extend uses a 1 to leave out the
    // adjacency rules, so adding a block type to this switch turns them off for that type.
    if (!pStatement) return 0;
    switch (pStatement->eBlockType) {
    case 2003:
    case 2005:
    case 2013:
    case 2015:
    case 2017:
    case 2018: return 1;
    case 2011: return pStatement->iId == 1506;
    default: return 0;
    }
}

RyADEntryContext::RyADEntryContext(JnObj* pFunction)
    : m_pFunction(pFunction), m_pView(pFunction ? std::make_unique<RyVariableStoreView>(pFunction) : nullptr)
{
    // Without a function there is no view, so the variable and name lists stay empty and
    // pkGetStore gives null.
    if (!m_pView) return;
    RyVariableStore* pStore = m_pView->pkGetStore();
    pStore->LookUp(1, 1);
    pStore->GetValidVariables(m_valid);
    auto add = [this](const char* pszName, RyVariable* pVariable) {
        const int iLength = static_cast<int>(std::strlen(pszName));
        // The extremes are kept over all names added, so they bound the length that a match in the
        // list can have.
        m_iShortest = std::min(m_iShortest, iLength);
        m_iLongest = std::max(m_iLongest, iLength);
        m_names.push_back({RyString(pszName), pVariable});
    };
    for (RyVariable* pVariable : m_valid) {
        // The bits of n select the arguments, so each variable is entered under 16 spellings, some
        // of which may be equal. For n = 15 the call is pszFullName(1, 0, 1, 1), and for n = 0 it
        // is pszFullName(0, 1, 0, 0).
        for (int n = 15; n >= 0; --n) add(pVariable->pszFullName(n > 7, !(n & 2), (n & 4) != 0, n & 1), pVariable);
        JnObj* pObj = pVariable->pobjVariable();
        if (pObj) add(pObj->pszName(nullptr, 0, nullptr), pVariable);
    }
    // Sorted without regard to case. The sort is stable, so variables that share a spelling keep
    // the order of m_valid.
    std::stable_sort(m_names.begin(), m_names.end(), [](const RyADNameEntry& a, const RyADNameEntry& b) {
        return a.strName.CompareNoCase(b.strName.c_str()) < 0;
    });
}

// Defined where RyVariableStoreView is a complete type, which unique_ptr needs in order to delete
// it.
RyADEntryContext::~RyADEntryContext() = default;

RyVariableStore* RyADEntryContext::pkGetStore() const { return m_pView ? m_pView->pkGetStore() : nullptr; }

void ResetParseRun(RyADEntryContext& context)
{
    // The counters must start at 0 for each run. The syntax walk records failures only while
    // nAccepted is 0, so a count left from an earlier run would silence them.
    context.nAccepted = 0;
    context.nFailed = 0;
    context.fCancelled = 0;
    const char* pszSection = RyResText(kTxtActionDiagramSection);
    SetDefault(pszSection, "COM Object Search Recursion Level",
               GetDefault(pszSection, "COM Object Search Recursion Level", 2));
}

const RyADSequence* RyADSyntaxResults::pkFurthestFailure() const
{
    const RyADSequence* pBest = nullptr;
    // The comparison is strict, so the first of several equal failures wins: for positions 2, 4, 4
    // it is the second sequence. The pointer refers into failed and holds only until that list
    // changes. With no failures it is null.
    for (const RyADSequence& seq : failed)
        if (!pBest || seq.iFailedAt > pBest->iFailedAt) pBest = &seq;
    return pBest;
}

// ---- the lattice ----

RyADLattice::RyADLattice(const JnADTabOperation* pStatement, const char* pszKeyword) : m_pStatement(pStatement)
{
    // The root carries the keyword as an instruction word, so the syntax walk treats the
    // statement's own name like any other word and finds its table entry through pEntry.
    m_pRoot = pkNewNode();
    auto pWord = std::make_unique<RyADWord>();
    pWord->strText = pszKeyword ? pszKeyword : "";
    pWord->iType = W::AD_INSTRUCTION;
    pWord->pEntry = pStatement;
    pWord->iLength = pWord->strText.GetLength();
    m_pRoot->m_pWord = std::move(pWord);
}

int RyADLattice::iTextLength(const char* pszText)
{
    // The length is measured again only when the pointer differs, which spares a strlen at every
    // node. The text behind the pointer must therefore not change while the lattice is in use.
    if (pszText != m_pszText) {
        m_pszText = pszText;
        m_iTextLength = pszText ? static_cast<int>(std::strlen(pszText)) : 0;
    }
    return m_iTextLength;
}

RyADWordNode* RyADLattice::pkNewNode()
{
    // The lattice owns every node and the links between nodes are plain pointers. Nodes stay where
    // they are when the vector grows, and an unlinked node lives as long as the lattice.
    m_nodes.push_back(std::make_unique<RyADWordNode>(*this, m_pStatement));
    return m_nodes.back().get();
}

RyADWordNode::RyADWordNode(RyADLattice& lattice, const JnADTabOperation* pStatement)
    : m_lattice(lattice), m_pStatement(pStatement)
{
}

RyADWordNode* RyADWordNode::AddChild(std::unique_ptr<RyADWord> pWord)
{
    // A first child is hung below the node, and later ones go to the end of that child's sibling
    // chain, so alternatives keep the order in which they were added.
    if (m_pChild) return m_pChild->AddSibling(std::move(pWord));
    RyADWordNode* pNode = m_lattice.pkNewNode();
    pWord->iDepth = m_pWord ? m_pWord->iDepth + 1 : 0;
    pNode->m_pWord = std::move(pWord);
    pNode->m_pParent = this;
    m_pChild = pNode;
    return pNode;
}

RyADWordNode* RyADWordNode::AddSibling(std::unique_ptr<RyADWord> pWord)
{
    // The new node goes behind the last sibling and not directly behind this one. It takes this
    // word's depth, since alternatives stand at the same level.
    RyADWordNode* pLast = this;
    while (pLast->m_pNext) pLast = pLast->m_pNext;
    RyADWordNode* pNode = m_lattice.pkNewNode();
    pWord->iDepth = m_pWord ? m_pWord->iDepth : 0;
    pNode->m_pWord = std::move(pWord);
    pNode->m_pParent = m_pParent;
    pNode->m_pPrev = pLast;
    pLast->m_pNext = pNode;
    return pNode;
}

void RyADWordNode::Unlink()
{
    if (m_pPrev) m_pPrev->m_pNext = m_pNext;
    if (m_pNext) m_pNext->m_pPrev = m_pPrev;
    // When the first child goes, the parent must point to the next alternative, or the remaining
    // readings would be lost.
    if (m_pParent && m_pParent->m_pChild == this) m_pParent->m_pChild = m_pNext;
    // Clearing the links means that a caller looping over siblings has to fetch the next one
    // before this call. The parent and child links are kept.
    m_pPrev = m_pNext = nullptr;
}

void RyADWordNode::Mark(int fActive)
{
    // Every node once, without recursion: a child chain that several readings share is walked
    // once, and one already marked is no sign that the nodes below it are (a word left
    // inactive by a failed reading stands below active ones).
    std::unordered_set<const RyADWordNode*> seen;
    std::vector<RyADWordNode*> chains{this};
    while (!chains.empty()) {
        RyADWordNode* pFirst = chains.back();
        chains.pop_back();
        // Chains are recognised by their first node. A second arrival at the same one, through
        // another reading, is dropped here.
        if (!seen.insert(pFirst).second) continue;
        for (RyADWordNode* p = pFirst; p; p = p->m_pNext) {
            if (p->m_pWord) p->m_pWord->fActive = fActive;
            if (p->m_pChild) chains.push_back(p->m_pChild);
        }
    }
}

void RyADWordNode::CopyAsPath(const RyADSequence& sequence)
{
    RyADWordNode* pAt = this;
    // Example: on a node without a word, a sequence of three words puts the first into the node
    // itself and the other two as child and grandchild. On a node that has a word, the whole
    // sequence goes below it.
    for (const RyADWord& word : sequence.words) {
        auto pCopy = std::make_unique<RyADWord>(word);
        if (!pAt->m_pWord) {
            pAt->m_pWord = std::move(pCopy);
            continue;
        }
        const int iDepth = pAt->m_pWord->iDepth + 1;
        pAt = pAt->AddChild(std::move(pCopy));
        pAt->m_pWord->iDepth = iDepth;
    }
}

// ---- adjacency ----

namespace {
// Holds the types that fAdjacent has rules for, which include names such as libraries, variables
// and objects as well as separators.
int fInSeparatorSet(int t)
{
    switch (t) {
    case W::AD_LIBRARY:
    case W::AD_VARIABLE:
    case W::AD_OBJECT_TYPE:
    case W::AD_OBJECT:
    case W::AD_LT_QUAL:
    case W::AD_GT_QUAL:
    case W::AD_OBLQ_QUAL:
    case W::AD_DOT_QUAL:
    case W::AD_COMMA_QUAL:
    case W::AD_COLON_QUAL:
    case W::AD_LEFT_PAREN:
    case W::AD_RIGHT_PAREN:
    case W::AD_PTR_QUAL: return 1;
    default: return 0;
    }
}

int fIsOneOf(int t, std::initializer_list<int> types)
{
    return std::find(types.begin(), types.end(), t) != types.end();
}

int fAdjacent(int p, int w, int fInstruction)
{
    // Anything may follow a word outside the set, and AD_NONE may follow any word. The switch sees
    // only types of the set.
    if (w == W::AD_NONE || !fInSeparatorSet(p)) return 1;
    // Set when the next word has no rules of its own, such as an operator. Some of the cases below
    // accept all of these at once.
    const int fOutside = !fInSeparatorSet(w);
    switch (p) {
    case W::AD_LIBRARY: return w == W::AD_OBLQ_QUAL;
    case W::AD_VARIABLE: return fOutside || fIsOneOf(w, {W::AD_LT_QUAL, W::AD_RIGHT_PAREN, W::AD_COMMA_QUAL});
    case W::AD_OBJECT_TYPE: return w == W::AD_COLON_QUAL || (w == W::AD_COMMA_QUAL && fInstruction);
    case W::AD_OBJECT:
        return fOutside || fIsOneOf(w, {W::AD_GT_QUAL, W::AD_DOT_QUAL, W::AD_LEFT_PAREN, W::AD_RIGHT_PAREN,
                                        W::AD_PTR_QUAL, W::AD_COMMA_QUAL});
    case W::AD_LT_QUAL:
    case W::AD_PTR_QUAL: return fIsOneOf(w, {W::AD_OBJECT, W::AD_LIBRARY, W::AD_OBJECT_TYPE});
    case W::AD_GT_QUAL:
        return fOutside || fIsOneOf(w, {W::AD_PTR_QUAL, W::AD_DOT_QUAL, W::AD_RIGHT_PAREN, W::AD_COMMA_QUAL});
    // Example: behind this separator an object or a variable passes, while a library makes
    // fAdjacent return 0 and CheckAdjacency turns the word into AD_UNKNOWN.
    case W::AD_OBLQ_QUAL: return fIsOneOf(w, {W::AD_OBJECT, W::AD_VARIABLE});
    case W::AD_DOT_QUAL:
        return fOutside || fIsOneOf(w, {W::AD_LIBRARY, W::AD_OBJECT_TYPE, W::AD_OBJECT, W::AD_LT_QUAL});
    case W::AD_COMMA_QUAL:
        if (w == W::AD_DOT_QUAL) return fInstruction;
        return !fIsOneOf(w, {W::AD_GT_QUAL, W::AD_COMMA_QUAL, W::AD_COLON_QUAL, W::AD_PTR_QUAL});
    case W::AD_COLON_QUAL: return fIsOneOf(w, {W::AD_LIBRARY, W::AD_VARIABLE, W::AD_OBJECT, W::AD_PANEL_EVENT});
    // Each other type of the set has a case above. A type added to the set without one would get
    // the rule of the parentheses.
    default: // the parentheses
        return !fIsOneOf(w, {W::AD_GT_QUAL, W::AD_COLON_QUAL, W::AD_PTR_QUAL, W::AD_COMMA_QUAL});
    }
}

// The characters of the text at a word's place, as typed.
RyString TypedText(const char* pszText, int iStart, int iLength)
{
    // The stretch has no terminator of its own, so it is copied by length first. Start and length
    // must lie within the text.
    return RyString(std::string(pszText + iStart, static_cast<size_t>(iLength)).c_str());
}

RyADStateTable* pkStateTable() { return myTABLE ? &myTABLE->rkGetStateTable() : nullptr; }

InstructionId iStatementInstruction(const JnADTabOperation* pStatement)
{
    RyADStateTable* pTable = pkStateTable();
    return pTable && pStatement ? pTable->eGetInstructionId(pStatement->strKeyword.c_str()) : AD_UNKNOWN_INSTRUCTION;
}

int fPumpCancelled(RyADParseProgress* pProgress, int iPercent = 0)
{
    if (!pProgress) return 0;
    // Asked before pumping, so a cancelled run does not pump again, and once more afterwards,
    // because the pump itself can bring in the cancel.
    if (pProgress->IsCancelled()) return 1;
    return !pProgress->Pump(iPercent) || pProgress->IsCancelled();
}
} // namespace

void RyADWordNode::CheckAdjacency(RyADWord& word) const
{
    if (!m_pWord) return;
    const int fInstruction = m_pStatement && m_pStatement->eBlockType == 2011;
    // A word in the wrong place is not dropped but turned into AD_UNKNOWN, so it stays in the
    // lattice and the syntax walk can report it.
    if (!fAdjacent(m_pWord->iType, word.iType, fInstruction)) word.iType = W::AD_UNKNOWN;
}

// ---- the lexical phase ----

int RyADWordNode::Extend(const char* pszText, int iOffset, RyADEntryContext& context, RyADParseProgress* pProgress)
{
    if (context.fCancelled || fPumpCancelled(pProgress)) {
        context.fCancelled = 1;
        return 0;
    }
    const int iLength = m_lattice.iTextLength(pszText);
    // An offset equal to the length is still worked on; only one beyond the text ends the branch.
    if (iOffset > iLength) return 0;
    // Children are already present when an earlier reading of the same stretch shared its
    // continuation, and then nothing is left to build.
    if (m_pChild) return 1;

    std::vector<std::unique_ptr<RyADWord>> candidates;
    CollectCandidates(pszText, iOffset, candidates, context);
    RyADStateTable* pTable = pkStateTable();
    const InstructionId id = iStatementInstruction(m_pStatement);
    int fKnown = 0, fDemoted = 0;
    for (auto& p : candidates) {
        // A type the statement's instruction never uses cannot lead to an accepted path. The word
        // gets back the text as typed and loses its object, so a report shows what the user wrote.
        if (p->iType != W::AD_UNKNOWN && pTable && !pTable->fIsTokenTypeUsed(id, p->iType)) {
            p->iType = W::AD_UNKNOWN;
            p->strText = TypedText(pszText, p->iStart, p->iLength);
            p->pObj = nullptr;
            fDemoted = 1;
        } else if (p->iType != W::AD_UNKNOWN) {
            fKnown = 1;
        }
    }
    // Example: with an object the instruction uses and a view it does not, the view is demoted and
    // then removed. With the view alone it stays as AD_UNKNOWN, so that there is a word to report.
    if (fKnown && fDemoted)
        std::erase_if(candidates, [](const std::unique_ptr<RyADWord>& p) { return p->iType == W::AD_UNKNOWN; });

    const int fText = fADIsTextStatement(m_pStatement);
    RyADWordNode* pFirst = nullptr;
    for (auto& p : candidates) {
        if (!fText) CheckAdjacency(*p);
        RyADWordNode* pNode = AddChild(std::move(p));
        if (!pFirst) {
            pFirst = pNode;
            // Later readings of this word's stretch share the continuation.
            for (RyADWordNode* pSib = m_pNext; pSib;) {
                // Fetched first, because Unlink clears the sibling's own links.
                RyADWordNode* pAfter = pSib->m_pNext;
                // Siblings begin at the same offset, so the same type and length mean the same
                // rest of the text. Such a sibling takes over this node's first child and the rest
                // is built once, or it is unlinked when that child is unknown. Behind AD_PTR_QUAL
                // and AD_DOT_QUAL nothing is shared.
                if (pSib->m_pWord && pSib->m_pWord->iType == m_pWord->iType &&
                    pSib->m_pWord->iLength == m_pWord->iLength) {
                    if (pNode->m_pWord->iType == W::AD_UNKNOWN)
                        pSib->Unlink();
                    else if (m_pWord->iType != W::AD_PTR_QUAL && m_pWord->iType != W::AD_DOT_QUAL && !pSib->m_pChild)
                        pSib->m_pChild = pNode;
                }
                pSib = pAfter;
            }
        } else if (pNode->m_pWord->iType == W::AD_UNKNOWN && pNode->m_pPrev &&
                   pNode->m_pPrev->m_pWord->iLength == pNode->m_pWord->iLength) {
            // An unknown reading adds nothing beside another reading of the same length just
            // before it.
            pNode->Unlink();
        }
    }
    for (RyADWordNode* p = m_pChild; p; p = p->m_pNext) {
        if (p->m_pWord->iType == W::AD_NONE) break;
        // Unknown words are not extended, so their branch ends with them. A 0 from a child stops
        // the loop only when the run was cancelled; otherwise the other readings go on.
        if (!p->m_pChild && p->m_pWord->iType != W::AD_UNKNOWN)
            if (!p->Extend(pszText, p->m_pWord->iStart + p->m_pWord->iLength, context, pProgress) && context.fCancelled)
                return 0;
    }
    return 1;
}

// ---- the syntax walk ----

namespace {
int iTokenKind(const RyADWord* pWord) { return pWord && pWord->pToken ? pWord->pToken->iGetNumber() : 0; }

template <class... Args> void Log(RyADEntryContext& context, int iId, Args... args)
{
    fADErrorLog(context.pobjFunction(), nullptr, iId, args...);
}

int fNamesStoredObject(const char* pszText)
{
    // The name is copied because the resolver takes a writable buffer.
    std::string str(pszText);
    JnContainer<JnObj> found;
    JnContainer<JnObjType> types;
    ResolveUnscopedName(found, str.data(), types);
    return !(found.iGetLength() == 0);
}

int fIsType(const JnObj* pObj, JnObjType* pType) { return pObj && pType && pObj->pkGetObjType() == pType; }

} // namespace

int fADReferenceAllows(JnObj* pField, JnObj* pMember)
{
    const JnADFieldReference ref = ADFieldReference(pField);
    if (!ref.fIsReference || !pMember) return 0;
    // An interface is allowed when the field refers to it directly or through a component that
    // reaches it.
    if (fIsType(pMember, pk_TYPE_Interface))
        return pMember == ref.pInterface || (ref.pComponent && ADComponentReaches(ref.pComponent, pMember));
    if (fIsType(pMember, pk_TYPE_Component)) return pMember == ref.pComponent;
    for (JnObj* p = pMember->pobjGetScope(); p; p = p->pobjGetScope())
        if (p == ref.pField || p == ref.pInterface || p == ref.pComponent ||
            (ref.pComponent && fIsType(p, pk_TYPE_Interface) && ADComponentReaches(ref.pComponent, p)))
            return 1;
    return 0;
}

int RyADWordNode::fDescentPasses(const std::vector<RyADWord*>& path) const
{
    // Walk calls this with the current word already at the end of the path. The rules concern a
    // word, its separator and the word before it, so a shorter path has nothing to break.
    if (path.size() < 3) return 1;
    const RyADWord& w = *path[path.size() - 1];
    const RyADWord& sep = *path[path.size() - 2];
    const RyADWord& before = *path[path.size() - 3];
    const int fVariableLike = fIsOneOf(w.iType, {W::AD_VARGROUP, W::AD_VARIABLE, W::AD_VARSUBGROUP});
    if (fVariableLike && sep.iType == W::AD_OBLQ_QUAL) {
        // Two groups in a row are allowed only when the first is Calls, written with or without
        // the dot. A variable or subgroup may follow any group.
        if (before.iType == W::AD_VARGROUP)
            return w.iType != W::AD_VARGROUP || before.strText.CompareNoCase("Calls") == 0 ||
                   before.strText.CompareNoCase(".Calls") == 0;
        if (before.iType == W::AD_VARIABLE) return 0;
        // Behind a subgroup only a variable may stand, and it must belong to the Calls or Events
        // class.
        if (before.iType == W::AD_VARSUBGROUP)
            return w.iType == W::AD_VARIABLE && w.pVariable &&
                   (w.pVariable->eGroupClass() == VC_Calls || w.pVariable->eGroupClass() == VC_Events);
        return 1;
    }
    if (fVariableLike && sep.iType == W::AD_OPERATOR) {
        if (before.iType == W::AD_VARGROUP || before.iType == W::AD_VARSUBGROUP) return 0;
        // Two variables may be joined by an operator only if its token has one of these three
        // numbers. An operator without a token counts as 0 and is refused.
        if (before.iType == W::AD_VARIABLE)
            return w.iType == W::AD_VARIABLE && fIsOneOf(iTokenKind(&sep), {202, 215, 216});
        return 1;
    }
    if (w.iType != W::AD_OBJECT) return 1;
    if (sep.iType == W::AD_DOT_QUAL && before.iType == W::AD_OBJECT) {
        // The object behind the dot must be scoped directly to the one before it. The exception is
        // a pair of qualifiers, which passes whatever their scopes are.
        if (!w.pObj || !before.pObj || w.pObj->pobjGetScope() != before.pObj)
            return fIsType(w.pObj, pk_TYPE_Qualifier) && fIsType(before.pObj, pk_TYPE_Qualifier);
        return 1;
    }
    if (sep.iType == W::AD_PTR_QUAL && before.iType == W::AD_OBJECT) return fADReferenceAllows(before.pObj, w.pObj);
    // An opening AD_LT_QUAL starts a fresh name, so the object behind it must have no scope.
    if (sep.iType == W::AD_LT_QUAL) return w.pObj && !w.pObj->pobjGetScope();
    return 1;
}

void RyADWordNode::RecordFailed(WalkArgs& args, const RyADWord* pFailing) const
{
    RyADSequence seq;
    // The path length stands for a failing word that is not on the path. Otherwise the loop puts
    // in the index of its first occurrence: the third of four words gives 2.
    seq.iFailedAt = static_cast<int>(args.path.size());
    for (size_t n = 0; n < args.path.size(); ++n) {
        // Words are stored as copies, since the walk goes on changing the ones in the lattice.
        seq.words.push_back(*args.path[n]);
        if (args.path[n] == pFailing && seq.iFailedAt == static_cast<int>(args.path.size()))
            seq.iFailedAt = static_cast<int>(n);
    }
    args.results.failed.push_back(std::move(seq));
    ++args.context.nFailed;
}

void RyADWordNode::Walk(WalkArgs& args, int i, int s)
{
    RyADStateTable* pTable = pkStateTable();
    if (!pTable) return;
    // Siblings are alternatives and are tried in turn from the same state, while children continue
    // the path. The walk thus covers every reading, depth first.
    for (RyADWordNode* p = this; p; p = p->m_pNext) {
        // Tested before the word is pushed, so path is balanced again when the callers unwind
        // after a cancel.
        if (args.context.fCancelled || fPumpCancelled(args.pProgress)) {
            args.context.fCancelled = 1;
            return;
        }
        RyADWord* pWord = p->m_pWord.get();
        args.path.push_back(pWord);
        // Step and the walk below may change the stack. The copy is put back at the end of the
        // loop, so the next alternative starts as this one did.
        const std::vector<RyADStateEntry> stackBefore = args.stack;
        RyADWord* pParentWord = args.path.size() >= 2 ? args.path[args.path.size() - 2] : nullptr;
        const InstructionId iNamed = pParentWord && pParentWord->pEntry
                                         ? pTable->eGetInstructionId(pParentWord->pEntry->strKeyword.c_str())
                                         : AD_UNKNOWN_INSTRUCTION;
        const RyADWalkStep step = pTable->Step(i, s, pWord->iType, args.stack, iNamed);
        // A word's meaning may become clear only from its successor, so the step can set the
        // semantic of the word before.
        if (step.iParentSemantic && pParentWord) pParentWord->iSemantic = step.iParentSemantic;
        pWord->iInstruction = step.iInstruction;
        pWord->iState = step.iState;
        pWord->iReturnState = step.iReturnState;
        pWord->iSemantic = step.iSemantic;
        const int e = step.iState;
        if (e == kStateAccept) {
            // The statement is complete but words follow. This counts as a failure only while no
            // other reading has been accepted.
            if (p->m_pChild) {
                pWord->fActive = 0;
                if (!args.context.nAccepted) {
                    RecordFailed(args, pWord);
                    Log(args.context, kMsgParseTooManySymbols);
                }
            } else {
                RyADSequence seq;
                // A word shared by several readings is overwritten when the walk reaches it again,
                // so an accepted sequence keeps copies with the states of this reading.
                for (RyADWord* pw : args.path) seq.words.push_back(*pw);
                args.results.accepted.push_back(std::move(seq));
                ++args.context.nAccepted;
            }
        } else if (e == 0) {
            ReportUnexpected(args, step.iReportInstruction, step.iReportState);
            pWord->fActive = 0;
        } else if (!p->m_pChild) {
            // The words ran out while the table still expects more.
            pWord->fActive = 0;
            if (!args.context.nAccepted) {
                RecordFailed(args, pWord);
                Log(args.context, kMsgParseMoreSymbols);
            }
        } else if (p->fDescentPasses(args.path)) {
            p->m_pChild->Walk(args, step.iInstruction, e);
        } else {
            pWord->fActive = 0;
            if (!args.context.nAccepted) {
                RecordFailed(args, pWord);
                Log(args.context, kMsgParseUnexpectedSymbol, pWord->strText.c_str());
            }
        }
        args.path.pop_back();
        args.stack = stackBefore;
    }
}

int RyADWordNode::RunSyntaxPhase(RyADEntryContext& context, RyADSyntaxResults& results, RyADParseProgress* pProgress)
{
    // Only the results are cleared here. The counters in the context go on from earlier calls, and
    // ResetParseRun is what sets them to 0.
    results.accepted.clear();
    results.failed.clear();
    WalkArgs args{context, results, pProgress, {}, {}};
    Walk(args, iStatementInstruction(m_pStatement), 0);
    // Without a state table the walk returns at once and the phase fails for want of an accepted
    // sequence. A cancel fails it even if some were found.
    return !results.accepted.empty() && !context.fCancelled;
}

void RyADWordNode::ReportUnexpected(WalkArgs& args, int i, int s)
{
    RyADStateTable* pTable = pkStateTable();
    // The report is about the first reading of the stretch.
    const RyADWordNode* pFirst = this;
    RyADWord* pWord = pFirst->m_pWord.get();
    if (pWord->iType == W::AD_UNKNOWN && !args.context.nAccepted) {
        std::vector<RyADWord*> chain;
        // Follows first children only, so it gathers the words of one reading to its end.
        for (const RyADWordNode* p = pFirst; p; p = p->m_pChild) chain.push_back(p->m_pWord.get());
        int fAny = 0;
        // The unknown words are listed from the last back to the first, and each is made inactive.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            if ((*it)->iType == W::AD_UNKNOWN) {
                (*it)->fActive = 0;
                Log(args.context, kMsgParseListLine, (std::string("   ") + (*it)->strText.c_str()).c_str());
                fAny = 1;
            }
        if (fAny) Log(args.context, kMsgParseUnprocessed);
    }
    RyString strNames;
    if (pTable) pTable->GetExpectedTokenTypes(i, s, strNames);
    std::string strAll = strNames.c_str();
    // The names come separated by line feeds, and each gets a line of its own. For Field and View
    // joined by a line feed, b runs 0, 6, 11 and the loop ends because 11 exceeds the size of 10.
    for (size_t b = 0; !strAll.empty() && b <= strAll.size();) {
        size_t e = strAll.find('\n', b);
        if (e == std::string::npos) e = strAll.size();
        Log(args.context, kMsgParseListLine, ("   " + strAll.substr(b, e - b)).c_str());
        b = e + 1;
    }
    if (JnGetMessagesStatus()) {
        // A word with text is named in the message, which differs when the text resolves to a
        // stored object. A word without text is reported as an unexpected end. When the table
        // expects nothing, only the type is faulted.
        if (!strAll.empty() && !pWord->strText.IsEmpty())
            Log(args.context,
                fNamesStoredObject(pWord->strText.c_str()) ? kMsgParseObjectRejected : kMsgParseUnexpectedSymbol,
                pWord->strText.c_str());
        else if (!strAll.empty())
            Log(args.context, kMsgParseUnexpectedEnd);
        else
            Log(args.context, kMsgParseUnexpectedType);
    }
    // The messages above may be logged in any case, but the failed sequence is kept only while
    // nothing has been accepted.
    if (!args.context.nAccepted) RecordFailed(args, pWord);
}
