// Writing block trees and reading block records of a stored action diagram.
#include "actiondiagram/store/jnadstorecontext.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/project/adreport.h"

#include "repository/metadata/jnmetadata.h"
#include "repository/object/jntypedobj.h"
#include "repository/property/jnadstoredobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/utils/jnapplication.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rybytes.h"
#include "resources/ryresids.h"

#include <string>

namespace {
constexpr const char* kSource = "Src\\Store\\Adstore";

int fHasLiveRecord(JnADBlock* pBlock)
{
    for (JnADLevelData* p = pBlock->pkGetGenDataList()->pkFirst(); p; p = p->pkNext())
        if (p->fIsNotDeleted()) return 1;
    return 0;
}

int fIsPoint(int16_t iKind)
{
    return iKind == BLK_EXITPOINT || iKind == BLK_SUBROUTINE || iKind == BLK_PREPOINT || iKind == BLK_POSTPOINT;
}
} // namespace

int JnADReadNesting::s_iDepth = 0;

JnObjType* pkADKnownType(int iTypeId)
{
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
    const BlockType eKind = pBlock->eGetKind();
    const int fChildren = eKind != BLK_FUNCTIONCALL && (eKind != BLK_EXITPOINT || m_iDepth == 0);
    pBlock->Store(m_pFile, m_iDepth);
    if (fChildren)
        for (JnADBlock* pChild : pBlock->rkGetChildren()) {
            if (pChild->fIsInherited() || !fHasLiveRecord(pChild)) continue;
            ++m_iDepth;
            WriteTree(pChild);
            --m_iDepth;
        }
    if (m_iDepth == 0) {
        uint8_t abEnd[kADBlockHeaderLen] = {};
        RyPutLE16(abEnd, static_cast<int16_t>(-1));
        const int fOk = m_pFile->fWrite(abEnd, kADBlockHeaderLen);
        RY_ASSERT(fOk);
    }
}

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

JnADBlock* JnADStoreContext::pkCorrupted(JnADBlock* pParent)
{
    m_fCorrupted = 1;
    // A failure inside a token's call is reported once, by the block that holds the token.
    if (JnADReadNesting::iGetDepth() == 0) ReportCorrupted();
    JnObj* pOrigin = m_pProperty ? m_pProperty->pobjGetObject() : m_pFunction;
    return JnADBlock::pkNewBlock(pParent ? BLK_SEQUENCE : BLK_FUNCTION, 1, pParent, m_pFunction, m_pWindow,
                                 m_fInherited, pOrigin);
}

JnADBlock* JnADStoreContext::ReadBlock(JnADBlock* pParent)
{
    int16_t iKind = -1;
    LONG surLocal = 0;
    if (m_pFile->fRead(m_abRecord, kADBlockHeaderLen)) {
        iKind = RyGetLE16s(m_abRecord + 2);
        surLocal = RyGetLE32s(m_abRecord + 4);
    }
    // A function block below a parent is read as a sequence.
    if (iKind == BLK_FUNCTION && pParent) iKind = BLK_SEQUENCE;
    if (iKind < BLK_ASSIGNMENT || iKind > BLK_POSTPOINT || iKind == BLK_RESERVED || iKind == BLK_ANYKIND)
        return pkCorrupted(pParent);
    JnADBlock* pBlock = pkReadPayload(pParent, iKind, surLocal);
    return pBlock ? pBlock : pkCorrupted(pParent);
}

JnADBlock* JnADStoreContext::pkReadPayload(JnADBlock* pParent, int16_t iKind, LONG surLocal)
{
    JnObj* pOrigin = m_pProperty ? m_pProperty->pobjGetObject() : m_pFunction;
    JnADBlock* pBlock = JnADBlock::pkNewBlock(iKind, 0, pParent, m_pFunction, m_pWindow, m_fInherited, pOrigin);
    int32_t iCount = 0;
    int fOk = m_pFile->fReadInt(iCount) && iCount >= 0 &&
              static_cast<int64_t>(iCount) * kADMinGenRecordLen <= lBytesLeft(m_pFile);
    JnADLevelDataList* pList = pBlock->pkGetGenDataList();
    for (int32_t i = 0; fOk && i < iCount; ++i) {
        uint8_t abHeader[kADGenHeaderLen];
        std::string strNarrative;
        fOk = m_pFile->fRead(abHeader, kADGenHeaderLen) && m_pFile->JnReadBuf(strNarrative);
        if (!fOk) break;
        JnADGenBlockData* pRecord = pBlock->pkNewGenData(nullptr);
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
    pBlock->SelectCurrentRecord();
    pBlock->rsurLocalSur() = surLocal;
    return pBlock;
}

JnADBlock* JnADStoreContext::ReadTree(JnADBlock* pParent) { return ReadTreeAt(pParent, 0); }

JnADBlock* JnADStoreContext::ReadTreeAt(JnADBlock* pParent, int iNesting)
{
    const int iLevel = PeekLevel();
    JnADBlock* pBlock = ReadBlock(pParent);
    while (!m_fCorrupted && PeekLevel() > iLevel) {
        if (iNesting >= kADMaxNesting) {
            pBlock->AddChild(pkCorrupted(pBlock));
            break;
        }
        pBlock->AddChild(ReadTreeAt(pBlock, iNesting + 1));
    }
    return pBlock;
}

JnADBlock* JnADStoreContext::ReadRoot()
{
    RY_ASSERT(PeekLevel() == 0, return nullptr);
    return ReadTree(nullptr);
}
