// Writing block trees and reading block records of a stored action diagram.
#include "actiondiagram/store/jnadstorecontext.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/project/adreport.h"
#include "actiondiagram/store/jnadstorestream.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jntypedobj.h"
#include "repository/property/jnadstoredobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/utils/jnapplication.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rybytes.h"
#include "resources/ids/actiondiagram.h"
#include "resources/ids/adstore.h"

#include <string>
#include <vector>

namespace {
// Turns block trees into flat records in pre-order, each carrying its level, and builds the trees
// again from those levels. WriteTree and ReadTree both keep an explicit stack of open blocks in
// place of recursion. The section readers each open a stream of their own, lend its file to
// m_pFile for the length of the read, and clear the pointer before the stream is finished. Once
// m_fCorrupted is set, the tree and list loops stop taking input, and what was already built is
// closed up and handed on or deleted.
constexpr const char* kSource = "Src\\Store\\Adstore";

// One undeleted record is enough. WriteTree leaves out a child without any, together with
// everything below it.
int fHasLiveRecord(JnADBlock* pBlock)
{
    for (JnADLevelData* p = pBlock->pkGetGenDataList()->pkFirst(); p; p = p->pkNext())
        if (p->fIsNotDeleted()) return 1;
    return 0;
}

// These kinds carry a name after their records in pkReadPayload, which also casts them to
// JnADExitPoint, so the list must hold only kinds built as that class.
int fIsPoint(int16_t iKind)
{
    return iKind == BLK_EXITPOINT || iKind == BLK_SUBROUTINE || iKind == BLK_PREPOINT || iKind == BLK_POSTPOINT;
}
} // namespace

// Shared by all contexts. MarkCorrupted looks at it to tell a failure inside a token from one in a
// block.
int JnADReadNesting::s_iDepth = 0;

JnObjType* pkADKnownType(int iTypeId)
{
    // Ids 1 to 255 go on to the metadata lookup; 0, negative ids and 256 stop here. Without an
    // application or its metadata the answer is null too.
    if (iTypeId <= 0 || iTypeId > 255) return nullptr;
    JnMetaData* pMeta = pk_APP ? static_cast<JnApplication*>(pk_APP)->pkMetaData : nullptr;
    return pMeta ? pMeta->pkGetType(iTypeId) : nullptr;
}

JnADStoreContext::JnADStoreContext(JnFileDesc* pFile, JnObj* pFunction, JnLargeProperty* pProperty,
                                   JnWinMDIChild* pWindow, int fInherited)
    : m_pFile(pFile), m_pFunction(pFunction), m_pProperty(pProperty), m_pWindow(pWindow), m_fInherited(fInherited)
{
}

LONG JnADStoreContext::lBytesLeft(JnFileDesc* pFile) { return pFile->iGetLength() - pFile->Where(); }

void JnADStoreContext::ReportCorrupted() { fADErrorLog(nullptr, nullptr, kMsgDiagramCorrupted); }

void JnADStoreContext::WriteTree(JnADBlock* pBlock)
{
    // Pre-order without recursion: each open block with the node of its next child to write
    // (none when its children are not written).
    struct Open {
        JnADBlock* pBlock;
        const JnContainerNode* pNext;
    };
    std::vector<Open> open;
    // The end marker belongs to the whole tree, so the depth at entry decides below whether it is
    // written.
    const int iTop = m_iDepth;
    auto fnWrite = [&](JnADBlock* p) {
        // A block beyond the limit is still pushed, with no next child, so that its pop takes back
        // the depth its parent added for it.
        if (m_iDepth > kADMaxLevel) {
            // The level field cannot hold it: the tree is not written whole.
            m_fTooDeep = 1;
            open.push_back({p, nullptr});
            return;
        }
        const BlockType eKind = p->eGetKind();
        // The children of a function call are never written, and those of an edit point only when
        // it is itself the top of the tree at depth 0.
        const int fChildren = eKind != BLK_FUNCTIONCALL && (eKind != BLK_EXITPOINT || m_iDepth == 0);
        p->Store(m_pFile, m_iDepth);
        open.push_back({p, fChildren ? p->rkGetChildren().pHeadNode() : nullptr});
    };
    fnWrite(pBlock);
    while (!open.empty()) {
        const JnContainerNode* pNode = open.back().pNext;
        while (pNode) {
            auto* pChild = static_cast<JnADBlock*>(pNode->pData);
            // Inherited blocks belong to another function's diagram. Skipping the node drops its
            // whole subtree, since only a written block is pushed.
            if (!pChild->fIsInherited() && fHasLiveRecord(pChild)) break;
            pNode = pNode->pNext;
        }
        if (!pNode) {
            open.pop_back();
            // The top block was entered without raising the depth, so its own pop must not lower
            // it. For a root, child and grandchild the depth runs 0, 1, 2, 1, 0.
            if (!open.empty()) --m_iDepth;
            continue;
        }
        // The parent's place is moved on before fnWrite, because the push makes the child the back
        // of the stack and may move the stack's storage.
        open.back().pNext = pNode->pNext;
        ++m_iDepth;
        fnWrite(static_cast<JnADBlock*>(pNode->pData));
    }
    m_iDepth = iTop;
    if (m_iDepth == 0) {
        // The marker is a block header with level -1 and zeros after it. As -1 is deeper than no
        // open block, it makes ReadTree close them all.
        uint8_t abEnd[kADBlockHeaderLen] = {};
        RyPutLE16(abEnd, static_cast<int16_t>(-1));
        // A refused write is the save's to report: the file keeps its error.
        m_pFile->fWrite(abEnd, kADBlockHeaderLen);
    }
}

// The position is put back on both paths, so a peek can be repeated freely. A short read also
// gives -1, which ends a tree just as the marker does.
int JnADStoreContext::PeekLevel()
{
    uint8_t ab[kADBlockHeaderLen];
    const LONG lAt = m_pFile->Where();
    if (!m_pFile->fRead(ab, kADBlockHeaderLen)) {
        m_pFile->fSeek(lAt);
        return -1;
    }
    m_pFile->fSeek(lAt);
    return RyGetLE16s(ab);
}

void JnADStoreContext::MarkCorrupted()
{
    // The flag is set at any nesting depth, even when the report is held back, because the reading
    // loops stop on it.
    m_fCorrupted = 1;
    // A failure inside a token's call is reported once, by the block that holds the token.
    if (JnADReadNesting::iGetDepth() == 0) ReportCorrupted();
}

JnADBlock* JnADStoreContext::pkCorrupted(JnADBlock* pParent)
{
    MarkCorrupted();
    JnObj* pOrigin = m_pProperty ? m_pProperty->pobjGetObject() : m_pFunction;
    return JnADBlock::pkNewBlock(pParent ? BLK_SEQUENCE : BLK_FUNCTION, 1, pParent, m_pFunction, m_pWindow,
                                 m_fInherited, pOrigin);
}

JnADBlock* JnADStoreContext::ReadBlock(JnADBlock* pParent)
{
    // Left at -1 when the header cannot be read, so that a short read falls into the same kind
    // check as an unknown kind.
    int16_t iKind = -1;
    LONG surLocal = 0;
    if (m_pFile->fRead(m_abRecord, kADBlockHeaderLen)) {
        iKind = RyGetLE16s(m_abRecord + 2);
        surLocal = RyGetLE32s(m_abRecord + 4);
    }
    // A function block below a parent is read as a sequence.
    if (iKind == BLK_FUNCTION && pParent) iKind = BLK_SEQUENCE;
    // The reserved and any-kind values lie inside the range and need their own tests.
    if (iKind < BLK_ASSIGNMENT || iKind > BLK_POSTPOINT || iKind == BLK_RESERVED || iKind == BLK_ANYKIND)
        return pkCorrupted(pParent);
    JnADBlock* pBlock = pkReadPayload(pParent, iKind, surLocal);
    return pBlock ? pBlock : pkCorrupted(pParent);
}

// Reads the record count, the records and, for points, the name and origin. The order is that of
// the file, and each step starts where the last one stopped. On failure the half-built block is
// deleted and null returned, which ReadBlock turns into an empty block.
JnADBlock* JnADStoreContext::pkReadPayload(JnADBlock* pParent, int16_t iKind, LONG surLocal)
{
    JnObj* pOrigin = m_pProperty ? m_pProperty->pobjGetObject() : m_pFunction;
    JnADBlock* pBlock = JnADBlock::pkNewBlock(iKind, 0, pParent, m_pFunction, m_pWindow, m_fInherited, pOrigin);
    int32_t iCount = 0;
    // The count is checked against the bytes left before the loop trusts it. The product is taken
    // in 64 bits, so a count near the 32-bit limit cannot wrap to a small number and pass.
    int fOk = m_pFile->fReadInt(iCount) && iCount >= 0 &&
              static_cast<int64_t>(iCount) * kADMinGenRecordLen <= lBytesLeft(m_pFile);
    JnADLevelDataList* pList = pBlock->pkGetGenDataList();
    for (int32_t i = 0; fOk && i < iCount; ++i) {
        uint8_t abHeader[kADGenHeaderLen];
        std::string strNarrative;
        fOk = m_pFile->fRead(abHeader, kADGenHeaderLen) && m_pFile->JnReadBuf(strNarrative);
        if (!fOk) break;
        JnADGenBlockData* pRecord = pBlock->pkNewGenData(nullptr);
        // Moving the new record to the tail keeps the list in file order, whatever place it was
        // given when made.
        pList->Remove(pRecord);
        pList->AddToTail(pRecord);
        pRecord->SetFromRecord(abHeader, strNarrative.c_str(), m_pProperty);
        fOk = pRecord->fLoadData(m_pFile, pBlock, m_pProperty);
    }
    if (fOk && fIsPoint(iKind)) {
        JnADExitPoint* pPoint = static_cast<JnADExitPoint*>(pBlock);
        std::string strName;
        fOk = m_pFile->JnReadBuf(strName);
        pPoint->rstrName() = strName;
        // A subroutine's payload ends with its name; the other points go on with a reference to
        // the origin function and a surrogate.
        if (fOk && iKind != BLK_SUBROUTINE) {
            uint8_t abRef[JnADStoredObj::kLen];
            fOk = m_pFile->fRead(abRef, JnADStoredObj::kLen) && m_pFile->fReadInt(pPoint->rsurOrigin());
            JnADStoredObj ref;
            ref.FromBytes(abRef);
            if (fOk) pPoint->rpobjOriginFunction() = ref.pkLoad(m_pProperty);
        }
    }
    if (!fOk) {
        delete pBlock;
        return nullptr;
    }
    // The current record is selected only after the whole list has been loaded.
    pBlock->SelectCurrentRecord();
    pBlock->rsurLocalSur() = surLocal;
    return pBlock;
}

// Levels 0, 1, 2, 1, -1 show the path: 2 is pushed on 1; the next 1 is not deeper than 2, so 2 is
// closed under the first 1, and that 1 under 0; then the second 1 is read as a child of 0, and -1
// closes the rest. Only "deeper than" counts, so a jump from 0 to 2 still makes a direct child.
JnADBlock* JnADStoreContext::ReadTree(JnADBlock* pParent)
{
    // Without recursion: each open block with its level; a block is put under its parent
    // once the records deeper than it are read.
    struct Open {
        JnADBlock* pBlock;
        int iLevel;
    };
    std::vector<Open> open;
    int iLevel = PeekLevel();
    JnADBlock* pTop = ReadBlock(pParent);
    open.push_back({pTop, iLevel});
    while (!open.empty()) {
        // After corruption the level is forced to -1, so the open blocks are still attached to
        // their parents and the caller gets one connected tree.
        iLevel = m_fCorrupted ? -1 : PeekLevel();
        if (iLevel > open.back().iLevel) {
            JnADBlock* pChild = ReadBlock(open.back().pBlock);
            open.push_back({pChild, iLevel});
            continue;
        }
        JnADBlock* pDone = open.back().pBlock;
        open.pop_back();
        // The top block is not attached here, even when a parent was passed; that is left to the
        // caller.
        if (open.empty()) break;
        JnADBlock* pBlock = open.back().pBlock;
        // An edit point whose parent function is not the one being built gets a pre and a post
        // point around it; one of the function's own is added as it is.
        if (pDone->eGetKind() == BLK_EXITPOINT && pDone->fIsOk() &&
            static_cast<JnObj*>(pDone->rkParentFunc()) != m_pFunction)
            AddCollectionPoints(pBlock, pDone);
        else
            pBlock->AddChild(pDone);
    }
    return pTop;
}

void JnADStoreContext::AddCollectionPoints(JnADBlock* pParent, JnADBlock* pEditPoint)
{
    auto* pPoint = static_cast<JnADExitPoint*>(pEditPoint);
    JnObj* pOrigin = pEditPoint->rkParentFunc();
    // The order of this list is the order of the children: pre point, edit point, post point.
    for (BlockType eKind : {BLK_PREPOINT, BLK_EXITPOINT, BLK_POSTPOINT}) {
        if (eKind == BLK_EXITPOINT) {
            pParent->AddChild(pEditPoint);
            continue;
        }
        auto* pNew = static_cast<JnADExitPoint*>(
            JnADBlock::pkNewBlock(eKind, 1, pParent, m_pFunction, m_pWindow, m_fInherited, pOrigin));
        pNew->rstrName() = pPoint->rstrName();
        pNew->rpobjOriginFunction() = pPoint->rpobjOriginFunction();
        pNew->rsurOrigin() = pPoint->rsurOrigin();
        // A made point takes its edit point's time, so that saving an unchanged diagram
        // again writes the same bytes.
        if (JnADGenBlockData* pRecord = pEditPoint->pkGetCurrentRecord()) pNew->SetChangeTime(pRecord->rtChange());
        pParent->AddChild(pNew);
    }
}

JnADBlock* JnADStoreContext::ReadRoot()
{
    // A wrong level here is a caller's error and does not mark the input corrupted, unlike in
    // pkReadRootChecked.
    RY_ASSERT(PeekLevel() == 0, return nullptr);
    return ReadTree(nullptr);
}

JnADBlock* JnADStoreContext::pkReadRootChecked()
{
    if (PeekLevel() == 0) return ReadTree(nullptr);
    MarkCorrupted();
    return nullptr;
}

int JnADStoreContext::fReadTreeCount(int32_t& iCount)
{
    // Each tree takes at least one block header, which bounds the count. Zero is a valid, empty
    // list.
    if (m_pFile->fReadInt(iCount) && iCount >= 0 &&
        static_cast<int64_t>(iCount) * kADBlockHeaderLen <= lBytesLeft(m_pFile))
        return 1;
    MarkCorrupted();
    return 0;
}

int JnADStoreContext::fSkipEndMarker()
{
    // The bytes left are tested first, so the result does not hang on how a seek past the end
    // behaves.
    if (lBytesLeft(m_pFile) >= kADBlockHeaderLen && m_pFile->fSeek(kADBlockHeaderLen, SEEK_CUR)) return 1;
    MarkCorrupted();
    return 0;
}

namespace {
void SetNextSurrogate(JnObj* pFunction, const JnADStoreHeader& header)
{
    // A null function, or an object of another class, fails the cast and is passed over.
    if (auto* pFunc = dynamic_cast<JnADFunction*>(pFunction))
        pFunc->SetNextSurrogate(header.lGet(JnADStoreHeader::kNextSurrogate));
}

void ReportUpgradeNeeded(JnObj* pFunction, const JnADStoreHeader& header)
{
    // Works after a failed fReadHeader because the header read stays in the caller's buffer. Other
    // failures, such as an unknown stamp or no data, pass without a report here.
    if (header.iGetKind() != AD_KIND_UPGRADE || !pFunction) return;
    char szName[JnObj::kNameBufLen];
    fADErrorLog(pFunction, nullptr, kMsgDiagramNeedsUpgrade, pFunction->pszName(szName, 0, nullptr));
}
} // namespace

JnADBlock* JnADStoreContext::ReadFullDiagram()
{
    m_fNewDiagram = 0;
    m_fCorrupted = 0;
    JnADStoreHeader header(AD_KIND_FULL);
    JnADStoreStream stream(m_pProperty, header);
    JnADBlock* pRoot = nullptr;
    if (stream.fReadHeader(AD_KIND_FULL)) {
        SetNextSurrogate(stream.pobjGetFunction(), header);
        m_pFile = &stream.File();
        if (stream.fSeekToBlocks()) pRoot = pkReadRootChecked();
        m_pFile = nullptr;
        if (pRoot && !pRoot->fIsOk()) pRoot->pkNewGenData(nullptr);
    } else {
        ReportUpgradeNeeded(m_pFunction, header);
    }
    stream.Finish();
    if (!pRoot) {
        JnObj* pOrigin = m_pProperty ? m_pProperty->pobjGetObject() : m_pFunction;
        pRoot = JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, m_pFunction, m_pWindow, m_fInherited, pOrigin);
        // Also set when the header was good but the blocks could not be reached. A level 0 record
        // of unknown kind leaves it 0, since ReadBlock then supplies a block.
        m_fNewDiagram = 1;
    }
    return pRoot;
}

int JnADStoreContext::fBeginInheritingRead(JnADStoreStream& stream)
{
    m_fCorrupted = 0;
    if (!stream.fReadHeader(AD_KIND_INHERITING)) {
        ReportUpgradeNeeded(m_pFunction, stream.Header());
        return 0;
    }
    // The file belongs to the caller's stream, so the caller must clear m_pFile before that stream
    // goes.
    m_pFile = &stream.File();
    return 1;
}

void JnADStoreContext::ReadAddedTrees(JnContainer<JnADBlock>& trees)
{
    JnADStoreHeader header(AD_KIND_INHERITING);
    JnADStoreStream stream(m_pProperty, header);
    if (!fBeginInheritingRead(stream)) return;
    SetNextSurrogate(stream.pobjGetFunction(), header);
    int32_t iCount = 0;
    if (stream.fSeekToBlocks() && fReadTreeCount(iCount))
        for (int32_t i = 0; i < iCount && !m_fCorrupted; ++i) {
            // ReadTree leaves the end marker unread, so it is skipped before each tree but the
            // first: three trees take two skips.
            if (i > 0 && !fSkipEndMarker()) break;
            JnADBlock* pTree = pkReadRootChecked();
            if (!pTree) break;
            const BlockType eKind = pTree->eGetKind();
            // Other kinds are dropped, among them the empty function block that stands for an
            // unreadable root.
            if (eKind == BLK_EXITPOINT || eKind == BLK_PREPOINT || eKind == BLK_POSTPOINT)
                trees.AddToTail(pTree);
            else
                delete pTree;
        }
    m_pFile = nullptr;
    stream.Finish();
}

void JnADStoreContext::ReadOverrides(JnContainer<JnADOverride>& overrides)
{
    JnADStoreHeader header(AD_KIND_INHERITING);
    JnADStoreStream stream(m_pProperty, header);
    if (!fBeginInheritingRead(stream)) return;
    JnObj* pOwner = m_pProperty ? m_pProperty->pobjGetObject() : m_pFunction;
    if (stream.fSeekToOverrides())
        for (int fFlag : {1, 0}) {
            int32_t iCount = 0;
            if (m_fCorrupted || !fReadTreeCount(iCount)) break;
            for (int32_t i = 0; i < iCount && !m_fCorrupted; ++i) {
                if (fFlag == 0 && i > 0 && !fSkipEndMarker()) break;
                uint8_t abRef[JnADStoredObj::kLen];
                if (!m_pFile->fRead(abRef, JnADStoredObj::kLen)) {
                    MarkCorrupted();
                    break;
                }
                JnADStoredObj ref;
                ref.FromBytes(abRef);
                JnObj* pOverridden = ref.pkLoad(m_pProperty);
                // The tree is read even when the reference led to no function, since the next
                // entry begins after it.
                JnADBlock* pTree = pkReadRootChecked();
                if (!pTree) break;
                auto* pFunction = dynamic_cast<JnADFunction*>(pOverridden);
                if (pFunction) {
                    // The index runs on across both lists: starting from an empty container, two
                    // overrides kept from the first give the second list's first one index 2. A
                    // dropped override uses up no index.
                    const auto iIndex = static_cast<int32_t>(overrides.iGetLength());
                    overrides.AddToTail(new JnADOverride{pOwner, pTree, pFunction, iIndex, fFlag});
                } else {
                    delete pTree;
                }
                // In the first list the marker is skipped after every tree, the last included, so
                // that the file then stands at the second list's count.
                if (fFlag == 1 && !fSkipEndMarker()) break;
            }
        }
    m_pFile = nullptr;
    stream.Finish();
}
