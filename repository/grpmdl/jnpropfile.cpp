// Writing and reading the runs of triples of the group model's triple file, with the
// triples a reader leaves out.
#include "repository/grpmdl/jnpropfile.h"
#include "repository/grpmdl/jngmprivate.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjrecord.h"
#include "repository/object/jntriple.h"
#include "repository/utils/jnappstate.h"
#include "repository/utils/rycallbacks.h"

#include "platform/ryutil/rydefault.h"
#include "resources/ids/groupmodel.h"
#include "resources/ids/objects.h"
#include "resources/ids/winbase.h"

#include <string>

namespace {
// Records below this surrogate are counted into "GMerror.dat".
constexpr LONG kNegativeLimit = -10;
constexpr LONG kSequenceStep = 0x100000;

// Triples of two system objects onto two others that no reader takes.
bool fIsDroppedPair(const JnObjRecord& record)
{
    // Both sources combine with both targets, so four source-target pairs are dropped.
    LONG surSource = record.surGetSourceSur(), surTarget = record.surGetTargetSur();
    return (surSource == 0x15000109 || surSource == 0x15000107) && (surTarget == 0x4B000020 || surTarget == 0x4B00001C);
}
} // namespace

JnPropertyFile::JnPropertyFile(IoMode eMode, JnGrpMdl* pMdl) : m_pMdl(pMdl)
{
    if (m_pMdl) m_pMdl->OpenProperties(*this, eMode ? "rb+" : "rb");
}

// The count and address are reset first and set again only after the whole run is written, so a
// failure halfway leaves the object pointing at no run. An object without triples also ends with
// count 0 and address -1, which bReadTriples takes as success.
int JnPropertyFile::bOutputProps(JnObj* pObj)
{
    if (!pObj || !fIsOpen()) return 0;
    pObj->riGetPropertyCount() = 0;
    pObj->lGetPropertyDiskAddress() = -1;
    if (!fSeek(0, SEEK_END)) return 0;
    LONG lStart = Where();
    int16_t nTriples = 0;
    for (JnTriple* pTriple = pObj->pkGetTriples(); pTriple; pTriple = pTriple->pkNext(), ++nTriples)
        if (!bOutputProp(pTriple, nTriples == 0)) return 0;
    pObj->riGetPropertyCount() = nTriples;
    if (nTriples) pObj->lGetPropertyDiskAddress() = lStart;
    return 1;
}

int JnPropertyFile::bOutputProp(JnTriple* pTriple, int fFirst)
{
    // The stamp goes into the triple in memory as well as to disk; bXtrakTrpl later compares these
    // change numbers to decide which side is newer.
    pTriple->SetUpdate(m_pMdl ? m_pMdl->GetChangeNo() : 0);
    pTriple->SetStartProps(fFirst);
    // The record has to carry its count of direct continuations before they follow, because the
    // reader has nothing else to tell where they end. A triple T with continuations A and B, where
    // A has one of its own, C, is written as T(2), A(1), C(0), B(0).
    int16_t nConts = 0;
    for (JnTriple* p = pTriple->pkGetTriples(); p; p = p->pkNext()) ++nConts;
    pTriple->riGetPropertyCount() = nConts;
    if (!pTriple->fWriteObjectRecord(*this)) return 0;
    for (JnTriple* p = pTriple->pkGetTriples(); p; p = p->pkNext())
        if (!bOutputProp(p, 0)) return 0;
    return 1;
}

int JnPropertyFile::bReadTriples(JnObj* pObj)
{
    if (!pObj || !fIsOpen()) return 0;
    if (pObj->lGetPropertyDiskAddress() == -1 || pObj->riGetPropertyCount() == 0) return 1;
    // Kept for the recursion below, where the parent may be a triple but messages still name the
    // object.
    m_pObj = pObj;
    m_lPlace = 0;
    if (!fSeek(pObj->lGetPropertyDiskAddress())) {
        pkRepoCallbacks()->ErrorLog(kMsgTriplesNotFound, GmName(pObj).c_str());
        return 0;
    }
    if (bReadTriple(pObj)) return 1;
    pkRepoCallbacks()->ErrorLog(kMsgTriplesMissing, GmName(pObj).c_str());
    return 0;
}

int JnPropertyFile::bReadTriple(JnObj* pParent)
{
    JnMetaData* pMeta = Meta();
    if (!pMeta) return 0;
    int nRecords = pParent->riGetPropertyCount();
    for (int i = 0; i < nRecords; ++i) {
        // Constructing the record reads it from the file, so the stream state can only be tested
        // afterwards.
        JnObjRecord record(*this);
        if (fError() || fEof()) return 0;
        ++m_lPlace;
        record.ClearLocalFlags();
        // A record without a sequence number gets one from its place in the run: the third gets
        // 0x300000. Skipped records are counted too, so the numbers do not shift with what is left
        // out.
        if (record.lGetSeqNo() == 0) record.SetSeqNo(m_lPlace * kSequenceStep);
        JnVerb* pVerb = pMeta->Verbs().Find(record.iGetVerbId());
        if (fSkipTrpl(record, pParent, pVerb)) {
            // A skipped triple's continuations still lie next in the file and must be read past,
            // or the next turn would take one of them for a sibling.
            if (!fSkipContins(record)) return 0;
            continue;
        }
        JnVerbAlias* pAlias = pMeta->Alias().Find(record.iGetVerbAliasId());
        // pVerb is not null here, since fSkipTrpl skips each record without a verb. An alias
        // belonging to another verb is replaced by the verb's own.
        if (!pAlias || pAlias->pkGetVerb() != pVerb) pAlias = pVerb->Alias();
        // The group model's copy joins no table of the local model: the local triple of the
        // same surrogate stays the one found.
        auto* pTriple = new JnTriple(record, pParent, pAlias);
        pParent->AddTripleToTail(pTriple);
        if (pTriple->riGetPropertyCount() && !bReadTriple(pTriple)) return 0;
    }
    return 1;
}

int JnPropertyFile::fSkipContins(JnObjRecord& record)
{
    for (int i = 0; i < record.riGetPropertyCount(); ++i) {
        JnObjRecord cont(*this);
        if (fError() || fEof()) return 0;
        ++m_lPlace;
        if (!fSkipContins(cont)) return 0;
    }
    return 1;
}

// The source is the record's parent: the object for its own triples, the continued triple
// for a continuation. Messages name the object whose run is read.
int JnPropertyFile::fSkipTrpl(JnObjRecord& record, JnObj* pSource, JnVerb* pVerb)
{
    JnObj* pObj = m_pObj ? m_pObj : pSource;
    if (!pVerb) {
        if (record.fIsStored() && pObj->fIsStored())
            pkRepoCallbacks()->RaiseError(kMsgUnknownVerb, 1, record.iGetVerbId(), GmName(pObj).c_str());
        return 1;
    }
    if (record.surGetSurrogate() < kNegativeLimit) {
        // The count runs for the life of this JnPropertyFile and the file is rewritten at each
        // hit, so ReportNegativeSurrogates finds the latest total there.
        int n = ++m_nNegatives;
        fGmRewrite("GMerror.dat", [n](JnFileDesc& file) { return file.fPrintf("%d\n", n); });
        if (GetDefault(GmText(kTxtOptionsSection), GmText(kTxtMaskNegativeKey), 1)) return 1;
    }
    JnLocalMdl* pMdl = Mdl();
    // Remasking comes before the comparison below, which needs the record's source in the same
    // numbering as the parent's surrogate.
    if (JnAliasTbl* pTable = pMdl ? pMdl->pCurAliasTbl() : nullptr)
        if (!record.fReMaskSurs(pTable)) return 1;
    if (record.surGetSourceSur() != pSource->surGetSurrogate() || record.surGetTargetSur() < 0) return 1;
    return fIsDroppedPair(record);
}
