// Saving an action diagram.
#include "actiondiagram/store/jnadsaverequest.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/project/adreport.h"
#include "actiondiagram/store/adstoreformat.h"
#include "actiondiagram/query/jnadinherit.h"
#include "actiondiagram/store/jnadstorecontext.h"
#include "actiondiagram/store/jnadstorestream.h"

#include "repository/object/jnobj.h"
#include "repository/object/jntypedobj.h"
#include "repository/property/jnadstoredobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/property/jnloadprop.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryassert.h"
#include "resources/ids/adstore.h"

#include <cstring>
#include <vector>

namespace {
// Writes a function's action diagram into its large property in one of two forms: the whole block
// tree, or, when the function inherits, the trees and overrides gathered for it. fInit comes
// first, since it takes the pointers and clears the remembered answer about inheritance. Store
// then picks the form, writes through a JnADStoreStream and finishes or abandons it. Each tree
// written reports whether it was too deep, and those flags are combined on the way back to Store,
// which alone decides whether the save stands.
constexpr const char* kSource = "Src\\Store\\Adsave";

// An inherited point that holds a child of its own: one not inherited, with a live record.
int fHasOwnChild(JnADBlock* pPoint)
{
    for (JnADBlock* pChild : pPoint->rkGetChildren()) {
        if (pChild->fIsInherited()) continue;
        // One live record is enough; a child whose records are all deleted does not count.
        for (JnADLevelData* p = pChild->pkGetGenDataList()->pkFirst(); p; p = p->pkNext())
            if (p->fIsNotDeleted()) return 1;
    }
    return 0;
}

// The overrides of every block under the tree, each block's in list order up to the first
// whose owning function does not own its overriding block.
void CollectOverrides(JnADBlock* pTree, std::vector<JnADOverride*>& out)
{
    JnContainer<JnADBlock> blocks;
    pTree->FindAllComponents(blocks, BLK_ANYKIND, 0);
    for (JnADBlock* pBlock : blocks)
        for (JnADOverride* p : pBlock->rkGetOverrides()) {
            // The break ends this block's list, not the whole walk: of overrides A, B and C with B
            // failing the test, A alone is taken, and the next block starts afresh.
            if (!p->pBlock || p->pFunction != static_cast<JnObj*>(p->pBlock->rkParentFunc())) break;
            out.push_back(p);
        }
}

// Whether a tree written was deeper than the level field holds.
int fWriteOverrides(JnFileDesc& file, JnObj* pFunction, const std::vector<JnADOverride*>& list)
{
    int fTooDeep = 0;
    // The count goes first, so an empty list is stored as a bare 0.
    file.fWriteInt(static_cast<int32_t>(list.size()));
    for (JnADOverride* p : list) {
        JnADStoredObj ref;
        ref.Store(p->pOrigin);
        uint8_t abRef[JnADStoredObj::kLen];
        ref.ToBytes(abRef);
        file.fWrite(abRef, JnADStoredObj::kLen);
        JnADStoreContext context(&file, pFunction, nullptr, nullptr, 0);
        context.WriteTree(p->pBlock);
        // The flag is kept in a context that lives for one tree, so it is collected here before
        // the context goes.
        fTooDeep |= context.fIsTooDeep();
    }
    return fTooDeep;
}
} // namespace

int JnADSaveRequest::fInit(JnObj* pFunction, JnADBlock* pRoot, JnContainer<JnADBlock>* pTrees,
                           JnContainer<JnADOverride>* pOverrides)
{
    RY_ASSERT(pFunction, return 0);
    m_pFunction = pFunction;
    m_pRoot = pRoot;
    m_pTrees = pTrees;
    m_pOverrides = pOverrides;
    // -1 means not asked yet, so a request initialised again does not answer for the earlier
    // function.
    m_fInherits = -1;
    if (!pFunction->fCanEdit(1, 0)) return 0;
    // A null root is accepted, but a root that is not ok is refused.
    return !pRoot || pRoot->fIsOk();
}

int JnADSaveRequest::fInherits()
{
    // The inheritance is resolved on the first call and the 0 or 1 is reused afterwards.
    if (m_fInherits < 0) m_fInherits = m_pFunction && pkADResolveInheritance(m_pFunction, nullptr) ? 1 : 0;
    return m_fInherits;
}

int JnADSaveRequest::Store()
{
    if (!m_pFunction) return 0;
    JnADStoreHeader header(fInherits() ? AD_KIND_INHERITING : AD_KIND_FULL);
    JnLargeProperty* pProp = m_pFunction->pkGetLargeProperty(LP_ACTIONDIAGRAM);
    if (!pProp) return 0;
    JnADStoreStream stream(pProp, header);
    if (!stream.fOpenForWrite()) return fReportNotWritten(stream.iGetErrno());
    stream.File().SetStoring(1);
    if (auto* pFunc = dynamic_cast<JnADFunction*>(m_pFunction))
        header.Set(JnADStoreHeader::kNextSurrogate, pFunc->surGetNextSurrogate());
    int fTooDeep = 0;
    if (header.iGetKind() == AD_KIND_INHERITING) {
        fTooDeep = fStoreInheriting(stream);
    } else if (m_pRoot) {
        stream.MarkBlocks();
        JnADStoreContext context(&stream.File(), m_pFunction, nullptr, nullptr, 0);
        context.WriteTree(m_pRoot);
        fTooDeep = context.fIsTooDeep();
    } else {
        char szName[JnObj::kNameBufLen];
        fADErrorLog(m_pFunction, nullptr, kMsgUpgradeTopMissing, m_pFunction->pszName(szName, 0, nullptr));
    }
    // A diagram that could not be read back whole is not saved: the old data stays.
    if (fTooDeep) {
        char szName[JnObj::kNameBufLen];
        fADErrorLog(m_pFunction, nullptr, kMsgDiagramTooDeep, m_pFunction->pszName(szName, 0, nullptr), kADMaxLevel);
        stream.Abandon();
    }
    if (stream.Finish()) return 1;
    // A tree that was too deep has already been logged, so no second message follows.
    return fTooDeep ? 0 : fReportNotWritten(stream.iGetErrno());
}

// The result is 0 in every case, so a caller can return it directly; with no error number nothing
// is logged.
int JnADSaveRequest::fReportNotWritten(int iErrno)
{
    // The file system's own words: a full folder, a file too large, a disk that failed.
    if (iErrno) {
        char szName[JnObj::kNameBufLen];
        fADErrorLog(m_pFunction, nullptr, kMsgDiagramNotWritten, m_pFunction->pszName(szName, 0, nullptr),
                    std::strerror(iErrno));
    }
    return 0;
}

int JnADSaveRequest::fStoreInheriting(JnADStoreStream& stream)
{
    int fTooDeep = 0;
    std::vector<JnADBlock*> trees;
    if (m_pTrees)
        for (JnADBlock* p : *m_pTrees) trees.push_back(p);
    if (m_pRoot) {
        JnContainer<JnADBlock> points;
        m_pRoot->FindAllComponents(points, BLK_ANYPOINT, 1);
        for (JnADBlock* p : points)
            if (p->fIsOk() && p->fIsInherited() && fHasOwnChild(p)) trees.push_back(p);
    }
    std::vector<JnADOverride*> all;
    if (m_pTrees)
        for (JnADBlock* p : *m_pTrees) CollectOverrides(p, all);
    // These overrides are taken as they come, without the ownership test that CollectOverrides
    // applies.
    if (m_pOverrides)
        for (JnADOverride* p : *m_pOverrides) all.push_back(p);
    if (m_pRoot) CollectOverrides(m_pRoot, all);
    std::vector<JnADOverride*> lists[2];
    // Order is kept within each list: values 1, 0, 1 put the first and third in lists[0] and the
    // second in lists[1].
    for (JnADOverride* p : all) lists[p->fOverride == 1 ? 0 : 1].push_back(p);

    JnFileDesc& file = stream.File();
    stream.MarkBlocks();
    file.fWriteInt(static_cast<int32_t>(trees.size()));
    for (JnADBlock* pTree : trees) {
        JnADStoreContext context(&file, m_pFunction, nullptr, nullptr, 0);
        context.WriteTree(pTree);
        fTooDeep |= context.fIsTooDeep();
    }
    if (lists[0].empty() && lists[1].empty()) {
        // With no overrides at all, the header holds -1 and not even the two counts are written.
        stream.Header().Set(JnADStoreHeader::kOverrides, -1);
        return fTooDeep;
    }
    stream.MarkOverrides();
    fTooDeep |= fWriteOverrides(file, m_pFunction, lists[0]);
    // Both lists are written once either has an entry. The bitwise or matters: a short-circuiting
    // one would skip this list after a tree too deep in the first.
    fTooDeep |= fWriteOverrides(file, m_pFunction, lists[1]);
    return fTooDeep;
}
