// The generation records of blocks and their stored forms.
#include "actiondiagram/block/jnadgendata.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/store/adstoreformat.h"
#include "actiondiagram/store/jnadstorecontext.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnadstoredobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnsurrogate.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryarchive.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/actiondiagram.h"

#include <ctime>
#include <string>

namespace {
constexpr const char* kSource = "Src\\Block\\Gendata";

// Seconds in the 32-bit width that the stored header gives a change time.
int32_t Now() { return static_cast<int32_t>(std::time(nullptr)); }

// Reads a 32-bit count of records of at least iMinLen bytes each; a count that the bytes
// left cannot hold is refused.
int fReadCount(JnFileDesc* pFile, int iMinLen, int32_t& iCount)
{
    if (!pFile->fReadInt(iCount)) return 0;
    // The product is taken in 64 bits, so a huge count cannot wrap to a small number and pass.
    // With 40 bytes left and records of at least 4 bytes, 10 is accepted and 11 refused.
    return iCount >= 0 && static_cast<int64_t>(iCount) * iMinLen <= JnADStoreContext::lBytesLeft(pFile);
}
} // namespace

JnADLevelData::~JnADLevelData() = default;

int JnADLevelData::iSeqNo(LONG surLevel)
{
    // -1 marks a record without a level and is answered here, before any lookup.
    JnLevel* pLevel = surLevel == -1 ? nullptr : GetLevel(surLevel);
    return pLevel ? static_cast<int>(pLevel->iGetSeqNo()) : -1;
}

int JnADLevelData::iVisibleSeqNo(LONG surLevel)
{
    JnLevel* pLevel = surLevel == -1 ? nullptr : GetLevel(surLevel);
    // Unknown and hidden levels give the same -1, so callers need only one test.
    return pLevel && pLevel->IsVisible() ? static_cast<int>(pLevel->iGetSeqNo()) : -1;
}

int JnADLevelData::fIsLevelVisible() const { return iVisibleSeqNo(m_surLevel) != -1; }

JnADLevelData* JnADLevelDataList::pkChoose(int fNearest) const
{
    // Distances are measured from the function's current level. When that level is unknown or
    // hidden there is nothing to measure from, and no record applies.
    const int iCurrent = JnADLevelData::iVisibleSeqNo(JnADGenBlockData::surCurrentLevel(m_pFunction));
    if (iCurrent == -1) return nullptr;
    JnADLevelData* pChosen = nullptr;
    // The bounds are starting values that the first eligible record replaces. Distances are not
    // negative here, so -32767 lets even a distance of 0 through when the largest is wanted.
    int iBound = fNearest ? 32767 : -32767;
    // Records further on are older: on an equal distance the later one wins.
    for (JnADLevelData* p = m_records.pkFirst(); p; p = p->pkNext()) {
        const int iSeq = JnADLevelData::iVisibleSeqNo(p->rsurLevel());
        // Records of hidden or unknown levels, and those made above the current level, do not
        // apply.
        if (iSeq == -1 || iSeq > iCurrent) continue;
        const int iDistance = iCurrent - iSeq;
        // With the current level at 5 and records at 7, 4 and 2, the 7 is skipped and the
        // distances are 1 and 3: the nearest choice is the record at 4, the other the record at 2.
        if (fNearest ? iDistance <= iBound : iDistance >= iBound) {
            iBound = iDistance;
            pChosen = p;
        }
    }
    return pChosen;
}

JnADLevelData* JnADLevelDataList::pkSelectCurrent() const { return pkChoose(1); }

LONG JnADLevelDataList::lGetLowestLevel() const
{
    // The largest distance below the current level means the lowest sequence number. The result is
    // the level's surrogate, not that number.
    JnADLevelData* p = pkChoose(0);
    return p ? p->rsurLevel() : -1;
}

LONG JnADGenBlockData::surCurrentLevel(JnObj* pFunction)
{
    JnLocalMdl* pMdl = pk_APP ? static_cast<JnApplication*>(pk_APP)->pkLocalMdl : nullptr;
    // Without a local model the -1 reaches pkChoose as an unknown level, so no record is selected.
    if (!pMdl) return -1;
    return pFunction ? pMdl->surGetLevelSur(pFunction->iGetGrpMdlId()) : pMdl->CurrentLevelId();
}

// The previous time is set from m_tChange rather than a second clock reading, so the two are
// equal. This relies on m_tChange being declared before m_tPrevChange.
JnADGenBlockData::JnADGenBlockData(JnObj* pFunction)
    : JnADLevelData(pFunction), m_tChange(Now()), m_tPrevChange(m_tChange)
{
    rsurLevel() = surCurrentLevel(pFunction);
}

// The base is built afresh from pFunction, so the copy belongs to no list yet and its function may
// differ from the source's.
JnADGenBlockData::JnADGenBlockData(JnObj* pFunction, const JnADGenBlockData& source)
    : JnADLevelData(pFunction), m_fDeleted(source.m_fDeleted), m_fRem(source.m_fRem), m_tChange(source.m_tChange),
      m_tPrevChange(source.m_tPrevChange), m_strNarrative(source.m_strNarrative)
{
    rsurLevel() = surCurrentLevel(pFunction);
}

JnADGenBlockData::~JnADGenBlockData() = default;

int JnADGenBlockData::fStoreBase(JnFileDesc* pFile)
{
    // Level at 0, deleted flag at 4, commented-out flag at 6, change time at 8. SetFromRecord
    // reads the same offsets, so the two must change together. The previous change time is not
    // stored.
    uint8_t ab[kADGenHeaderLen];
    RyPutLE32(ab, rsurLevel());
    RyPutLE16(ab + 4, static_cast<int16_t>(m_fDeleted));
    RyPutLE16(ab + 6, static_cast<int16_t>(m_fRem));
    RyPutLE32(ab + 8, m_tChange);
    return pFile->fWrite(ab, kADGenHeaderLen) && pFile->fWriteBuf16(m_strNarrative);
}

int JnADGenBlockData::Store(JnFileDesc* pFile) { return fStoreBase(pFile); }

// Nothing follows the narrative for these blocks, so nothing is read and the load succeeds.
int JnADGenBlockData::fLoadData(JnFileDesc*, JnADBlock*, JnLargeProperty*) { return 1; }

void JnADGenBlockData::SetFromRecord(const uint8_t* pbHeader, const char* pszNarrative, JnLargeProperty* pProp)
{
    LONG surLevel = RyGetLE32s(pbHeader);
    m_fDeleted = RyGetLE16s(pbHeader + 4);
    m_fRem = RyGetLE16s(pbHeader + 6);
    m_tChange = RyGetLE32s(pbHeader + 8);
    // A record just read counts as unchanged: both times are equal.
    m_tPrevChange = m_tChange;
    // The surrogate is remapped in place. Without a property or alias table it stays as read. One
    // that cannot be mapped becomes -1, which keeps the record but makes pkChoose pass over it.
    if (pProp && pProp->pGetAliasTbl() && surLevel != -1 && !fReMaskSur(&surLevel, pProp->pGetAliasTbl()))
        surLevel = -1;
    rsurLevel() = surLevel;
    m_strNarrative = pszNarrative;
}

JnADGenAssignmentData::JnADGenAssignmentData(JnObj* pFunction, const JnADGenAssignmentData& source)
    : JnADGenBlockData(pFunction, source)
{
    // Each token is copied because the destructor flushes this record's own list; sharing pointers
    // with the source would leave two records owning one token.
    for (JnADToken* pFrom : source.m_tokens) {
        JnADToken* pToken = new JnADToken;
        pToken->Copy(pFrom);
        m_tokens.AddToTail(pToken);
    }
}

JnADGenAssignmentData::~JnADGenAssignmentData() { m_tokens.FlushData(); }

int JnADGenAssignmentData::Store(JnFileDesc* pFile)
{
    int fOk = fStoreBase(pFile) && pFile->fWriteInt(m_tokens.iGetLength());
    // Store stands before fOk, so the remaining tokens are still written after a failure, while
    // the result stays 0.
    for (JnADToken* pToken : m_tokens) fOk = pToken->Store(pFile) && fOk;
    return fOk;
}

int JnADGenAssignmentData::fLoadData(JnFileDesc* pFile, JnADBlock* pBlock, JnLargeProperty* pProp)
{
    int32_t iCount = 0;
    if (!fReadCount(pFile, kADMinTokenLen, iCount)) return 0;
    const int fCondition = pBlock->eGetKind() == BLK_CONDITION || pBlock->eGetKind() == BLK_WHILE;
    for (int32_t i = 0; i < iCount; ++i) {
        JnADToken* pToken = new JnADToken;
        pToken->SetOwner(pBlock->rpobjFunction(), pBlock, pProp);
        if (!pToken->Load(pFile)) {
            // The token is not in the list yet, so it is freed here. Tokens already added stay
            // with the record and go with it.
            delete pToken;
            return 0;
        }
        // A NOT right after IS is kept as one IS NOT.
        JnADToken* pLast = m_tokens.PeekTail();
        // Stored tokens IS, NOT, X become IS NOT, X: three are read and two kept. The list can
        // thus be shorter than iCount, and a later Store writes the shorter count. Assignments
        // keep their tokens as read.
        if (fCondition && pToken->iGetKind() == AD_NOT && pLast && pLast->iGetKind() == AD_IS) {
            pLast->SetKind(AD_ISNOT);
            delete pToken;
            continue;
        }
        m_tokens.AddToTail(pToken);
    }
    return 1;
}

JnADGenCommentData::JnADGenCommentData(JnObj* pFunction, const JnADGenCommentData& source)
    : JnADGenBlockData(pFunction, source), m_strComment(source.m_strComment)
{
}

JnADGenCommentData::~JnADGenCommentData() = default;

int JnADGenCommentData::Store(JnFileDesc* pFile)
{
    // Serialize is the same call for both directions; this flag makes it write, and fLoadData
    // clears it to read.
    pFile->SetStoring(1);
    return fStoreBase(pFile) && RyArchive::Serialize(pFile, m_strComment);
}

int JnADGenCommentData::fLoadData(JnFileDesc* pFile, JnADBlock*, JnLargeProperty*)
{
    pFile->SetStoring(0);
    return RyArchive::Serialize(pFile, m_strComment);
}

JnADGenFunctionCallData::JnADGenFunctionCallData(JnObj* pFunction, const JnADGenFunctionCallData& source)
    : JnADGenBlockData(pFunction, source), m_pBaseCalled(source.m_pBaseCalled), m_pCalled(source.m_pCalled)
{
    // Bindings and qualifier are copied because each record frees its own. The called functions
    // are plain pointers, shared with the source.
    for (JnADBind* pFrom : source.m_bindings) {
        auto* pBind = new JnADBind;
        pBind->Copy(pFrom);
        m_bindings.AddToTail(pBind);
    }
    if (source.m_pQualifier) {
        m_pQualifier = new JnADToken;
        m_pQualifier->Copy(source.m_pQualifier);
    }
}

JnADGenFunctionCallData::~JnADGenFunctionCallData()
{
    m_bindings.FlushData();
    delete m_pQualifier;
}

void JnADGenFunctionCallData::SetQualifierToken(JnADToken* pToken)
{
    // Setting the token already held must not delete it. Otherwise the record takes ownership of
    // the new token and frees the old one; null clears it.
    if (pToken == m_pQualifier) return;
    delete m_pQualifier;
    m_pQualifier = pToken;
}

int JnADGenFunctionCallData::Store(JnFileDesc* pFile)
{
    int fOk = fStoreBase(pFile);
    // Only a base of the function type is stored. The reference is cleared in the record as well,
    // not just in the file.
    if (m_pBaseCalled && m_pBaseCalled->pkGetObjType() != pk_TYPE_Function) m_pBaseCalled = nullptr;
    JnADStoredObj ref;
    ref.Store(m_pBaseCalled);
    uint8_t abRef[JnADStoredObj::kLen];
    ref.ToBytes(abRef);
    fOk = pFile->fWrite(abRef, JnADStoredObj::kLen) && fOk;
    // L counts from itself to the end of the stored bindings, plus 4.
    const LONG lAtLength = pFile->Where();
    // Zero holds the place until the end of the bindings is known.
    int32_t lLength = 0;
    int16_t iStored = 0;
    // The count covers just the bindings the loop below writes, so a reader finds as many as it
    // was told.
    for (JnADBind* pBind : m_bindings) iStored = static_cast<int16_t>(iStored + pBind->fIsStored());
    uint8_t abCount[2];
    RyPutLE16(abCount, iStored);
    fOk = pFile->fWriteInt(lLength) && pFile->fWrite(abCount, 2) && fOk;
    for (JnADBind* pBind : m_bindings)
        if (pBind->fIsStored()) fOk = pBind->Store(pFile) && fOk;
    const LONG lEnd = pFile->Where();
    // The extra 1 is a flag for a qualifier, not its size. With the length field at 100 and
    // bindings from 106 to 146, the value is 46 + 4 = 50, or 51 with a qualifier.
    lLength = (lEnd - lAtLength) + 4 + (m_pQualifier ? 1 : 0);
    // A write the file system refused is the save's to report, not an internal failure.
    fOk = pFile->fSeek(lAtLength) && pFile->fWriteInt(lLength) && pFile->fSeek(lEnd) && fOk;
    // The seek back to lEnd matters here: the qualifier goes right after the bindings, outside the
    // stored length.
    if (m_pQualifier) fOk = m_pQualifier->Store(pFile) && fOk;
    return fOk;
}

int JnADGenFunctionCallData::fLoadData(JnFileDesc* pFile, JnADBlock* pBlock, JnLargeProperty* pProp)
{
    uint8_t abRef[JnADStoredObj::kLen];
    if (!pFile->fRead(abRef, JnADStoredObj::kLen)) return 0;
    JnADStoredObj ref;
    ref.FromBytes(abRef);
    // Keeps the id and surrogate as read for the message below, whatever pkLoad does to ref.
    const JnADStoredObj read = ref;
    m_pBaseCalled = ref.pkLoad(pProp);
    // A valid reference whose object is not found leaves a text naming its type and surrogate. An
    // empty reference leaves none.
    if (!m_pBaseCalled && read.fIsValid())
        if (JnObjType* pType = pkADKnownType(read.iGetID()))
            m_strUnresolved.Format(RyResText(kTxtDeletedReference), pType->pszGetName(),
                                   static_cast<long>(read.surGetSurrogate()));
    int32_t lLength = 0;
    if (!pFile->fReadInt(lLength)) return 0;
    const LONG lAfterLength = pFile->Where();
    uint8_t abCount[2];
    if (!pFile->fRead(abCount, 2)) return 0;
    const int iBindings = RyGetLE16s(abCount);
    // Undoes the sum made in Store: 104 + 50 - 8 = 146, the end of the bindings, or 147 when a
    // qualifier follows.
    const int64_t lBindingsEnd = static_cast<int64_t>(lAfterLength) + lLength - 8;
    // A negative count, or more bindings than the stored length has room for, is refused before
    // anything is allocated.
    if (iBindings < 0 || lBindingsEnd - pFile->Where() < static_cast<int64_t>(iBindings) * kADMinBindLen) return 0;
    // Lives until the method returns, so the bindings and the qualifier are both read within this
    // nesting step.
    JnADReadNesting nesting;
    if (nesting.fTooDeep()) return 0;
    JnObj* pCaller = pBlock->rpobjFunction();
    // A binding's parameter side reads in the called function; a deleted one leaves the caller.
    JnObj* pCalledSide = m_pBaseCalled ? m_pBaseCalled : pCaller;
    for (int i = 0; i < iBindings; ++i) {
        auto* pBind = new JnADBind;
        pBind->SetOwner(pCalledSide, pCalledSide, pProp, pCaller, pBlock, pProp);
        if (!pBind->Load(pFile)) {
            delete pBind;
            return 0;
        }
        m_bindings.AddToTail(pBind);
    }
    // The bindings must end exactly where the length says, or one byte short of it, which marks
    // the qualifier. Anything else means the data and its length disagree.
    if (lBindingsEnd != pFile->Where() && lBindingsEnd != pFile->Where() + 1) return 0;
    if (lBindingsEnd == pFile->Where()) return 1;
    JnADToken* pToken = new JnADToken;
    // The qualifier belongs to the calling function, unlike the parameter side of the bindings.
    pToken->SetOwner(pBlock->rpobjFunction(), pBlock, pProp);
    if (!pToken->Load(pFile)) {
        delete pToken;
        return 0;
    }
    SetQualifierToken(pToken);
    return 1;
}

JnADGenInstructionData::JnADGenInstructionData(JnObj* pFunction, const JnADGenInstructionData& source)
    : JnADGenBlockData(pFunction, source)
{
    // Copy takes a non-const pointer, hence the cast.
    m_operation.Copy(const_cast<JnADOperation*>(&source.m_operation));
}

JnADGenInstructionData::~JnADGenInstructionData() = default;

int JnADGenInstructionData::Store(JnFileDesc* pFile) { return fStoreBase(pFile) && m_operation.Store(pFile); }

int JnADGenInstructionData::fLoadData(JnFileDesc* pFile, JnADBlock* pBlock, JnLargeProperty* pProp)
{
    // The owner is set before Load, as it is for tokens and bindings.
    m_operation.SetOwner(pBlock->rpobjFunction(), pBlock, pProp);
    return m_operation.Load(pFile);
}
