// Triples: construction, names, sequence numbers and their runs, visibility in the
// current configuration, writing and refreshing the record, upgrade; the triple scope.
#include "repository/object/jntriple.h"
#include "repository/object/jnobjchain.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnappstate.h"

#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rypool.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"
#include "resources/ids/objects.h"

#include <cstdint>
#include <cstring>
#include <ctime>
#include <initializer_list>

namespace {
const char kSource[] = "Src\\Object\\Triple";
const char kObjectSource[] = "Src\\Object\\Object";

// A language or variant surrogate counts as the default when its low 24 bits are zero, whatever
// its top byte holds: 0x02000000 gives 0, while 0x02000007 and 0x03000007 both give 7 and so
// compare equal in fOverriddenBy.
LONG Low24(LONG sur) { return sur & 0x00FFFFFF; }

void AppendUnknown(RyString& str, LONG lNumber)
{
    RyString strUnknown;
    strUnknown.Format(RyResText(kTxtUnknownSurrogate), static_cast<long>(lNumber));
    str += strUnknown;
}

// The level number (order) of a level, -1 when it has no record.
LONG LevelNumber(LONG surLevel)
{
    // fOverriddenBy requires both numbers to be at least 0, so a triple whose level has no record
    // neither overrides by level nor is overridden by it.
    JnLevel* pLevel = GetLevel(surLevel);
    return pLevel ? pLevel->iGetSeqNo() : -1;
}
} // namespace

RY_DEFINE_POOLED_CLASS(JnTriple)

// Construction.

void JnTriple::InitTriple()
{
    m_fVisComputed = 0;
    m_fVisible = 0;
    m_iRecordType = RT_TRIPLE;
    m_ends = {};
}

JnTriple::JnTriple(JnObjRecord& record, JnObj* pSource, JnVerbAlias* pAlias) : JnObj(record)
{
    RY_ASSERT_AT(pAlias, 153);
    // This clears all the ends, so it has to run before the alias and source are stored. The
    // target remains null until ConnectTriple looks it up by the surrogate in the record.
    InitTriple();
    m_ends.pAlias = pAlias;
    m_ends.pSource = pSource;
}

JnTriple::JnTriple(JnObj* pSource, JnVerbAlias* pAlias, JnObj* pTarget, JnTriple* pAfter, int iPosition, int fCheck)
    : JnObj(nullptr, pk_TYPE_Triple, nullptr)
{
    m_ends = {};
    RY_ASSERT_AT(pSource, 52);
    RY_ASSERT_AT(pAlias, 53);
    RY_ASSERT_AT(pTarget, 54);
    JnLocalMdl* pMdl = Mdl();
    // With a missing end, model or type the object still exists but is unstored, has null ends and
    // is in no list or chain.
    if (!pSource || !pAlias || !pTarget || !pMdl || !pkGetObjType()) {
        UnStore();
        return;
    }
    m_ends.pAlias = pAlias;
    m_ends.pSource = pSource;
    int iOwn = pMdl->iGetGrpMdlId();
    SetLevelSur(pMdl->surGetLevelSur(iOwn));
    // pkDecidingVerb reads the alias and the source, so both are set before this call. A verb that
    // does not vary by language or variant gets -1 in that field, which is not the default value:
    // Low24(-1) is 0xFFFFFF.
    JnVerb* pDeciding = pkDecidingVerb();
    SetLanguageSur(pDeciding && pDeciding->JnLanguage() ? pMdl->surGetLanguageSur(iOwn) : -1);
    SetVarientSur(pDeciding && pDeciding->JnVarient() ? pMdl->surGetVarientSur(iOwn) : -1);
    m_ends.pTarget = pTarget;
    if (pkGetVerb()) SetVerbId(pkGetVerb()->iGetId());
    SetVerbAliasId(pAlias->iGetId());
    SetModDate(static_cast<LONG>(std::time(nullptr)));

    // A new specific triple may hide the default triples of the same verb.
    if (pkGetVerb() && (pkGetVerb()->JnVarient() || pkGetVerb()->JnLanguage())) {
        bool fVariant = pkGetVerb()->JnVarient();
        LONG surMine = fVariant ? surGetVarientSur() : surGetLanguageSur();
        // Only a specific triple can displace a default one, so a new default triple leaves the
        // cached answers alone. Clearing an answer does not hide the other triple; it makes the
        // next fIsVisible compare it with this one.
        if (Low24(surMine) != 0) {
            for (JnTriple* p = pSource->pkGetLoadedTriples(); p; p = p->pkNext()) {
                if (p == this || p->pkGetVerb() != pkGetVerb() || !p->JnObjRecord::fIsStored() || !p->m_fVisComputed)
                    continue;
                LONG surTheirs = fVariant ? p->surGetVarientSur() : p->surGetLanguageSur();
                if (Low24(surTheirs) == 0) p->ClearVis();
            }
        }
    }

    // The triple is linked, numbered and stored before it is checked, so fCanEdit and ValidTriple
    // see it in place. A refusal takes it out of the source's list again; the target's chain is
    // joined on success only.
    pSource->pkAddTriple(this, pAfter, iPosition);
    Store();
    if (fCanEdit(1, 1) && pMdl->ValidTriple(this, fCheck)) {
        SetModified();
        m_fConnected = 1;
        pTarget->AddToTargetChain(this);
    } else {
        pSource->UnlinkTriple(this);
        UnStore();
    }
    if (pTarget->fIsFromLibrary()) pTarget->Reference();
}

JnTriple::~JnTriple() = default;

// Accessors.

JnVerb* JnTriple::pkGetVerb() const
{
    // SetVerb raises the flag and fills m_pExtra in the same call, so the flag alone is enough to
    // read the pointer here.
    if (m_fOwnVerb) return m_pExtra->pVerb;
    return m_ends.pAlias ? m_ends.pAlias->pkGetVerb() : nullptr;
}

void JnTriple::SetVerb(JnVerb* pVerb)
{
    // The alias may have changed before: the source's list may no longer be in the verbs' order.
    if (m_ends.pSource && fIsLinked()) m_ends.pSource->m_fTriplesUnordered = 1;
    // The alias must already be the new one when this runs, since a verb counts as the triple's
    // own only if it differs from the alias's verb. When they agree again, a leftover pointer in
    // the extra part is cleared.
    m_fOwnVerb = pVerb != (m_ends.pAlias ? m_ends.pAlias->pkGetVerb() : nullptr);
    if (m_fOwnVerb || m_pExtra) Extra().pVerb = m_fOwnVerb ? pVerb : nullptr;
}

JnObjType* JnTriple::pkGetSourceType() const { return m_ends.pSource ? m_ends.pSource->pkGetObjType() : nullptr; }

JnObjType* JnTriple::pkGetTargetType() const { return m_ends.pTarget ? m_ends.pTarget->pkGetObjType() : nullptr; }

const char* JnTriple::pszGetVerbName() const { return m_ends.pAlias ? m_ends.pAlias->pszGetSimpleName() : ""; }

const char* JnTriple::pszGetVerbInverse() const { return m_ends.pAlias ? m_ends.pAlias->pszInverseName() : ""; }

void JnTriple::SetpTargetNULL()
{
    // The surrogate is copied into the record first, so that ConnectTriple or fIsAllStored can
    // find the same target again after the pointer is gone.
    if (m_ends.pTarget) surSetTargetSur(m_ends.pTarget->surGetSurrogate());
    m_ends.pTarget = nullptr;
}

int JnTriple::fMatch(JnVerb* pVerb, JnObj* pTarget) const
{
    // A null target acts as a wildcard: the verb alone then decides.
    return pkGetVerb() == pVerb && (!pTarget || m_ends.pTarget == pTarget);
}

int JnTriple::fHasComponent(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget) const
{
    return m_ends.pSource == pSource && pkGetVerb() == pVerb && m_ends.pTarget == pTarget;
}

int JnTriple::fAtCurrentLevel() const
{
    JnLocalMdl* pMdl = Mdl();
    return pMdl && pMdl->fAtCurrentLevel(surGetLevelSur());
}

int JnTriple::fAtHigherLevel() const
{
    JnLocalMdl* pMdl = Mdl();
    return pMdl && pMdl->fAtHigherLevel(surGetLevelSur());
}

int JnTriple::fIsStopTriple() const { return pkGetVerb() && pkGetVerb()->fIsStopTriple(); }

int JnTriple::GetContinDepth() const
{
    // Counts the triples between this one and its root object: a triple on a plain object has
    // depth 0, a continuation of that triple 1, a continuation of the continuation 2.
    int n = 0;
    for (const JnObj* p = m_ends.pSource; p && p->fIsTriple(); p = static_cast<const JnTriple*>(p)->m_ends.pSource) ++n;
    return n;
}

JnObj* JnTriple::GetRootSourceObj()
{
    JnObj* p = m_ends.pSource;
    while (p && p->fIsTriple()) p = static_cast<JnTriple*>(p)->m_ends.pSource;
    // Null when the chain of sources ends without an object; fCanEdit then refuses.
    return p;
}

JnVerb* JnTriple::pkDecidingVerb() const
{
    // A stop triple takes its language and variant from the verb of the triple it stops, so that
    // it applies to the same configurations as that triple.
    if (fIsStopTriple() && m_ends.pSource && m_ends.pSource->fIsTriple())
        return static_cast<JnTriple*>(m_ends.pSource)->pkGetVerb();
    return pkGetVerb();
}

// Modification.

void JnTriple::SetModified()
{
    if (fIsFromLibrary()) return;
    JnObj::SetModified();
    if (m_ends.pSource) {
        // The call is virtual: when the source is itself a triple it marks its own source in turn,
        // so a change to a deep continuation climbs towards the root object.
        m_ends.pSource->SetModified();
        m_ends.pSource->ModifyProps();
    }
}

void JnTriple::SetSysModified()
{
    if (fIsFromLibrary()) return;
    JnObj::SetSysModified();
    if (m_ends.pSource) {
        m_ends.pSource->SetSysModified();
        m_ends.pSource->ModifyProps();
    }
}

void JnTriple::RefreshRecord()
{
    // An end that is still null leaves its field untouched. A triple that has not been connected
    // thus keeps the surrogate it was read with instead of losing it when the record is written.
    if (m_ends.pSource) surSetSourceSur(m_ends.pSource->surGetSurrogate());
    if (m_ends.pTarget) surSetTargetSur(m_ends.pTarget->surGetSurrogate());
    if (pkGetVerb()) SetVerbId(pkGetVerb()->iGetId());
    if (m_ends.pAlias) SetVerbAliasId(m_ends.pAlias->iGetId());
}

void JnTriple::SetUpdate(LONG lUpdate)
{
    JnObj::SetUpdate(lUpdate);
    RefreshRecord();
}

int JnTriple::fCanEdit(int fReport, int)
{
    JnLocalMdl* pMdl = Mdl();
    if (!pMdl || !pMdl->CanUseLevel(surGetLevelSur(), fReport)) return 0;
    if (!pMdl->CanUseVerb(pkGetVerb(), fReport)) return 0;
    // A stop triple changes what is seen of the triple it stops, so the user needs the right to
    // that triple's verb as well as to the stop verb.
    if (fIsStopTriple() && m_ends.pSource && m_ends.pSource->fIsTriple() &&
        !pMdl->CanUseVerb(static_cast<JnTriple*>(m_ends.pSource)->pkGetVerb(), fReport))
        return 0;
    JnObj* pRoot = GetRootSourceObj();
    return pRoot && pRoot->fCanEdit(fReport, 1);
}

// Names.

void JnTriple::GetTripleName(RyString& str)
{
    // The text is appended to what str already holds, in the form source/alias/target. An end that
    // is not loaded shows as the unknown text with its number, so the name always has three parts.
    if (m_ends.pSource) {
        const char* psz = m_ends.pSource->pszName(nullptr, 0, nullptr);
        str += psz ? psz : "";
    } else {
        AppendUnknown(str, surGetSourceSur());
    }
    str += "/";
    if (m_ends.pAlias)
        str += m_ends.pAlias->pszGetSimpleName();
    else
        AppendUnknown(str, iGetVerbAliasId());
    str += "/";
    if (m_ends.pTarget) {
        // The target of an owning verb is shown by pszGetName, any other target by pszName.
        if (pkGetVerb() && pkGetVerb()->Owning()) {
            str += m_ends.pTarget->pszGetName();
        } else {
            const char* psz = m_ends.pTarget->pszName(nullptr, 0, nullptr);
            str += psz ? psz : "";
        }
    } else {
        AppendUnknown(str, surGetTargetSur());
    }
    if (JnIntOptions::GetIntOption(JN_OPT_SHOW_SURROGATES)) ShowSur(str, surGetSurrogate());
}

char* JnTriple::pszQualName()
{
    // The result points into this static string, so it holds only until the next call; a caller
    // that needs two names at once must copy the first. With a qualifier the text reads like
    // "(name) verb target", without one it is the plain name.
    static RyString s_strQual;
    RyString str;
    const char* pszName = JnObj::pszName(nullptr, 0, nullptr);
    JnTriple* pQual = pkFindQualTriple();
    if (pQual) {
        str += "(";
        str += pszName ? pszName : "";
        str += ") ";
        JnVerb* pQualVerb = pQual->pkGetVerb();
        if (pQualVerb && pQualVerb->Alias()) str += pQualVerb->Alias()->pszGetSimpleName();
        str += " ";
        if (pQual->m_ends.pTarget) str += pQual->m_ends.pTarget->pszGetName();
    } else {
        str += pszName ? pszName : "";
    }
    s_strQual = str;
    return const_cast<char*>(s_strQual.c_str());
}

// Sequence numbers.

JnTriple* JnObj::pkAddTriple(JnTriple* pTriple, JnTriple* pAfter, int iPosition)
{
    const char* const kSource = kObjectSource; // an operation of the object, reported as the object's
    RY_ASSERT_AT(pTriple, 700, return nullptr);
    if (pAfter) {
        if (iPosition)
            InsertTripleAfter(pAfter, pTriple);
        else
            InsertTripleBefore(pAfter, pTriple);
    } else {
        LONG lOrder = pTriple->pkGetVerb() ? pTriple->pkGetVerb()->iGetSeqNo() : 0;
        InsertTripleBefore(pkOrderedPlace(pTriple, lOrder), pTriple);
    }
    // Has to follow the insertion, because bSetSeqNo derives the number from the neighbours the
    // triple now has in the list.
    pTriple->bSetSeqNo();
    return pTriple;
}

JnTriple* JnObj::pInsertTriple(JnTriple* pTriple)
{
    if (!pTriple) return nullptr;
    LONG lSeq = pTriple->lGetSeqNo();
    JnLocalMdl* pMdl = Mdl();
    bool fExtracting = pMdl && pMdl->GetExtractor();
    // The list is taken to be in ascending order, so the first larger number marks the place.
    for (JnTriple* p = pkGetTriples(); p; p = p->pkNext()) {
        if (p == pTriple) continue;
        if (p->lGetSeqNo() > lSeq) {
            InsertTripleBefore(p, pTriple);
            return pTriple;
        }
        if (p->lGetSeqNo() == lSeq) {
            // On equal numbers one of the two moves on. While extracting, the new triple keeps its
            // number and the one already there is renumbered; otherwise the new one is. Inserting
            // 20 into 10, 20, 30 outside extraction puts it after the old 20 and gives it 25,
            // halfway to 30.
            if (fExtracting) {
                InsertTripleBefore(p, pTriple);
                p->bSetSeqNo();
            } else {
                InsertTripleAfter(p, pTriple);
                pTriple->bSetSeqNo();
            }
            return pTriple;
        }
    }
    AddTripleToTail(pTriple);
    return pTriple;
}

JnTriple* JnObj::pInsertTriple(JnObjRecord& record)
{
    JnMetaData* pMeta = Meta();
    JnVerbAlias* pAlias = pMeta ? pMeta->Alias().Find(record.iGetVerbAliasId()) : nullptr;
    auto* pTriple = new JnTriple(record, this, pAlias);
    if (pk_TYPE_Triple) pk_TYPE_Triple->JnLocalMdl(pTriple);
    pInsertTriple(pTriple);
    pTriple->ConnectTriple();
    return pTriple;
}

int JnTriple::bSetSeqNo()
{
    // The triple must already be linked. Its predecessor's number, or 0 at the head, is only a
    // provisional value, which AdjustSeqNo replaces.
    JnTriple* pPrev = pkPrev();
    // The run that AdjustSeqNo renumbers holds this triple and marks it.
    JnObjRecord::SetSeqNo(pPrev ? pPrev->lGetSeqNo() : 0);
    return AdjustSeqNo();
}

namespace {
// The room a respread keeps for each triple of a run that ends the list: ten halvings of
// inserts between two neighbours.
constexpr int64_t kKeptRoom = 1024;
} // namespace

int JnTriple::AdjustSeqNo()
{
    // Find room: the smallest run around this triple that fits between two numbers.
    auto Seq = [](JnTriple* p) { return static_cast<int64_t>(p->lGetSeqNo()); };
    // The run starts as this triple alone and grows until its count is smaller than the gap around
    // it, since a gap of g has only g - 1 numbers inside. The arithmetic is 64-bit because
    // products such as 2 * nCount * kKeptRoom can exceed a LONG.
    JnTriple* pStart = this;
    int64_t nCount = 1;
    int64_t lRoom = 0;
    bool fFound = false;
    bool fToEnd = false;
    int64_t lBase = pkPrev() ? Seq(pkPrev()) : 0;
    // Grows the run forwards first. With 10 before this triple and 11, 12, 20 after it, the gaps
    // are 1, 2 and 10 against counts of 1, 2 and 3: the run takes in 11 and 12 and stops at 20
    // with a room of 10.
    for (JnTriple* p = pkNext(); p; p = p->pkNext()) {
        int64_t lGap = Seq(p) - lBase;
        if (nCount < lGap) {
            lRoom = lGap;
            fFound = true;
            break;
        }
        ++nCount;
    }
    if (!fFound) {
        // No follower left enough room, so kMaxSeqNo serves as the upper bound. A triple appended
        // to the list usually ends here and takes half of what remains: the first gets 1073741823,
        // the second 1610612735.
        int64_t lEndGap = kMaxSeqNo - lBase;
        if (nCount < lEndGap) {
            lRoom = lEndGap;
            fFound = true;
        } else {
            int64_t lUpper = kMaxSeqNo;
            fToEnd = true;
            // The run to the end is just one number short. If a triple follows, the search starts
            // over with this triple alone below that follower's number and grows backwards, so
            // that the followers keep their numbers.
            if (nCount == lEndGap && pStart->pkNext()) {
                lUpper = Seq(pStart->pkNext());
                nCount = 1;
                fToEnd = false;
            }
            // Takes in one predecessor at a time until the count fits; at the head of the list the
            // room is measured from 0.
            while (!fFound && pStart->pkPrev()) {
                JnTriple* pPrev = pStart->pkPrev();
                int64_t lGap = lUpper - Seq(pPrev);
                if (nCount < lGap) {
                    lRoom = lGap;
                    fFound = true;
                } else {
                    pStart = pPrev;
                    ++nCount;
                }
            }
            if (!fFound) lRoom = lUpper;
        }
    }
    // A run that ends the list and would keep little room between its triples is where a
    // source's triples keep being added, one after another. Spread evenly, the next
    // additions would soon spread it again, and the run grows with the list: the run is taken
    // back until half its room keeps that much for each triple, and its triples are spread
    // over that half, so that the other half at the end takes many more before the next.
    int64_t lStep = 0;
    // Appending to an empty list halves the room each time, so the 32nd triple finds a gap of 1.
    // The search backwards ends at three triples in a room of 4, and the loop below goes on to 16
    // triples in a room of 32768. The step becomes 32768 / 32 = 1024: the run fills 16384 numbers
    // and leaves as many free at the end.
    if (fToEnd && lRoom / (nCount + 1) < kKeptRoom) {
        while (pStart->pkPrev() && kMaxSeqNo - Seq(pStart->pkPrev()) < 2 * nCount * kKeptRoom) {
            pStart = pStart->pkPrev();
            ++nCount;
        }
        lRoom = kMaxSeqNo - (pStart->pkPrev() ? Seq(pStart->pkPrev()) : 0);
        // If the head was reached without that much room, the step stays 0 and the run is spread
        // evenly over the whole of it.
        if (lRoom >= 2 * nCount * kKeptRoom) lStep = lRoom / (2 * nCount);
    }
    // Spread the run evenly over the room (or at that step).
    JnLocalMdl* pMdl = Mdl();
    const bool fMark = pMdl && !pMdl->GetExtractor();
    bool fMarked = false;
    int64_t lAt = pStart->pkPrev() ? Seq(pStart->pkPrev()) : 0;
    JnTriple* p = pStart;
    for (int64_t k = nCount; k > 0 && p; --k, p = p->pkNext()) {
        // Dividing what is left by the triples still to place plus one spreads the rounding. Three
        // triples above 10 in a room of 10 get steps of 2, 2 and 3, hence 12, 14 and 17, below the
        // 20 that follows.
        int64_t lNext = lStep ? lStep : lRoom / (k + 1);
        lAt += lNext;
        lRoom -= lNext;
        p->JnObjRecord::SetSeqNo(static_cast<LONG>(lAt));
        // What the run shares, the model and the source, is marked once after it.
        if (fMark && !p->fIsFromLibrary()) {
            p->SetSysModifiedFlag(1);
            fMarked = true;
        }
    }
    if (fMarked) {
        pMdl->SetChanged();
        if (m_ends.pSource) {
            m_ends.pSource->SetSysModified();
            m_ends.pSource->ModifyProps();
        }
    }
    return 1;
}

// Visibility.

int JnTriple::fIsVisible(int i, JnTriple* pIgnore)
{
    if (!JnObj::fIsStored()) return 0;
    // An answer that leaves a triple out holds for this question only, so the cache is neither
    // read nor written.
    if (pIgnore) return fDoIsVisible(i, pIgnore);
    if (m_fVisComputed) return m_fVisible;
    // Set first: a question that comes back here meanwhile gets the old answer.
    m_fVisComputed = 1;
    int fVisible = fDoIsVisible(i, nullptr);
    // For a qualified verb that got as far as the qualifier lookup, pobjGuardedQualifier has
    // cleared m_fVisComputed again, so this value is not reused and the next call computes afresh.
    m_fVisible = fVisible ? 1 : 0;
    return fVisible;
}

int JnTriple::fDoGenVisible()
{
    JnLocalMdl* pMdl = Mdl();
    if (!pMdl || !JnObj::fIsStored()) return 0;
    // These tests look at the triple without its competitors: its configuration, the triples it
    // hangs on, and its ends.
    if (!pMdl->IsLanguageVisible(surGetLanguageSur()) || !pMdl->IsFlavorVisible(surGetVarientSur()) ||
        !pMdl->IsLevelVisible(surGetLevelSur()))
        return 0;
    // A continuation is shown only with the triple it continues. Stop triples are exempt, as they
    // hide their source: asking for a visible source would cancel the very triple that does the
    // hiding.
    if (fIsContinuation() && !static_cast<JnTriple*>(m_ends.pSource)->fIsVisible(0, nullptr)) return 0;
    if (!fIsStopTriple() && m_ends.pTarget && m_ends.pTarget->fIsTriple() &&
        !static_cast<JnTriple*>(m_ends.pTarget)->fIsVisible(0, nullptr))
        return 0;
    return m_ends.pSource && m_ends.pTarget && m_ends.pSource->fIsStored() && m_ends.pTarget->fIsStored();
}

int JnTriple::fDoStopVisible(int)
{
    JnLocalMdl* pMdl = Mdl();
    if (!pMdl) return 0;
    // Gives 0 as soon as one stored stop triple lies in a visible level, language and variant. The
    // stop triple's own fIsVisible is not asked, and its level is not compared with this triple's.
    for (JnTriple* p = pkGetLoadedTriples(); p; p = p->pkNext()) {
        if (!p->fIsStopTriple() || !p->JnObj::fIsStored()) continue;
        if (pMdl->IsLevelVisible(p->surGetLevelSur()) && pMdl->IsLanguageVisible(p->surGetLanguageSur()) &&
            pMdl->IsFlavorVisible(p->surGetVarientSur()))
            return 0;
    }
    return 1;
}

int JnTriple::fOverriddenBy(JnTriple* pOther) const
{
    // Needs a verb; fDoIsVisible returns before this for a triple without one.
    bool fVariant = pkGetVerb()->JnVarient();
    bool fLanguage = pkGetVerb()->JnLanguage();
    bool fDefault = fVariant ? Low24(surGetVarientSur()) == 0 : fLanguage && Low24(surGetLanguageSur()) == 0;
    // A specific competitor beats a default triple whatever their levels are; levels count only
    // below, between triples that match.
    if (fDefault && ((fVariant && Low24(pOther->surGetVarientSur()) != 0) ||
                     (fLanguage && Low24(pOther->surGetLanguageSur()) != 0)))
        return 1;
    bool fSameVariant = Low24(pOther->surGetVarientSur()) == Low24(surGetVarientSur());
    bool fSameLanguage = Low24(pOther->surGetLanguageSur()) == Low24(surGetLanguageSur());
    // A verb with variants matches on the variant, or on the language if it has that too; a verb
    // with language only matches on the language; for a verb with neither, every competitor
    // matches.
    bool fMatches = fVariant ? (fSameVariant || (fLanguage && fSameLanguage)) : (!fLanguage || fSameLanguage);
    if (!fMatches) return 0;
    LONG lMine = LevelNumber(surGetLevelSur());
    LONG lTheirs = LevelNumber(pOther->surGetLevelSur());
    // The higher level number wins: of two matching triples at levels 1 and 3, the one at 1 is
    // overridden. At equal numbers neither overrides the other, so both can be seen.
    return lMine >= 0 && lTheirs >= 0 && lTheirs > lMine;
}

JnObj* JnTriple::pobjGuardedQualifier()
{
    // The qualifier is a continuation of this triple, so its visibility test asks this triple's.
    // The bits answer yes at once; otherwise the question would go round in a circle or meet an
    // old "hidden" that hides the qualifier too. Clearing the computed bit afterwards discards
    // this pretended answer.
    m_fVisComputed = 1;
    m_fVisible = 1;
    JnObj* pQual = pobjFindQualifier();
    m_fVisComputed = 0;
    return pQual;
}

int JnTriple::fDoIsVisible(int i, JnTriple* pIgnore)
{
    // Passing these tests also guarantees a source and a target, which the code below uses without
    // checking.
    if (!fDoGenVisible() || !fDoStopVisible(i)) return 0;
    JnVerb* pVerb = pkGetVerb();
    if (!pVerb) return 1;
    JnContinGroup* pGroup = pVerb->ParentContGroup();
    bool fQualified = pGroup && pGroup->Qualifier();
    bool fTagOne = pVerb->TagOne();
    // Looking up its own qualifier always, even without competitors, keeps a qualified
    // triple's answer out of the cache: a competitor may turn up later.
    JnObj* pOwnQual = fQualified ? pobjGuardedQualifier() : nullptr;
    auto Overrides = [&](JnTriple* p) {
        // Where the verb is TagOne, a triple with any target competes; otherwise only one with the
        // same target does, so different values stand side by side.
        if (p == this || p == pIgnore || (!fTagOne && p->m_ends.pTarget != m_ends.pTarget)) return false;
        if (p->pkGetVerb() != pVerb || !p->JnObj::fIsStored()) return false;
        if (p->m_fVisComputed && !p->m_fVisible) return false;
        // The competitor's own conditions are tested instead of its fIsVisible, which would
        // compare it with its competitors, this triple among them, and lead back here.
        if (!p->fDoGenVisible() || !p->fDoStopVisible(i)) return false;
        if (!fOverriddenBy(p)) return false;
        if (fQualified) {
            // Triples with different qualifiers do not displace each other. A competitor already
            // computed is known to be visible at this point, so its bits guard the lookup as they
            // are, and the plain call keeps its cached answer.
            JnObj* pTheirQual = p->m_fVisComputed ? p->pobjFindQualifier() : p->pobjGuardedQualifier();
            if (pTheirQual != pOwnQual) return false;
        }
        return true;
    };
    // A competitor of a verb of many values points at the same target. Once the source is
    // connected each of its triples is in its target's chain: the shorter of the source's
    // triples and the target's chain is walked, so that an object of many triples does not
    // walk all of them for each one.
    JnObj* pTarget = m_ends.pTarget;
    if (!fTagOne && pTarget && m_fConnected && m_ends.pSource->fIsConnected()) {
        JnTriple* pOwn = m_ends.pSource->pkGetLoadedTriples();
        JnTripleChain* pChain = pTarget->pkGetLoadedTripleChain();
        // Both lists advance together, so finding the shorter costs no more than its length: 500
        // own triples against a chain of 3 takes three steps. The chain also holds triples of
        // other sources, hence the source test in its walk.
        while (pOwn && pChain) {
            pOwn = pOwn->pkNext();
            pChain = pChain->pkGetNext();
        }
        if (!pChain) {
            for (JnTripleChain* c = pTarget->pkGetLoadedTripleChain(); c; c = c->pkGetNext()) {
                JnTriple* p = c->pkGetTriple();
                if (p && p->m_ends.pSource == m_ends.pSource && Overrides(p)) return 0;
            }
            return 1;
        }
    }
    // Used for a TagOne verb, whose competitors may sit in other targets' chains, before
    // everything is connected, and when the source's list is the shorter one.
    for (JnTriple* p = m_ends.pSource->pkGetLoadedTriples(); p; p = p->pkNext())
        if (Overrides(p)) return 0;
    return 1;
}

int JnTriple::AtCurrentConfig()
{
    JnLocalMdl* pMdl = Mdl();
    if (!pMdl || !pMdl->fAtCurrentLevel(surGetLevelSur())) return 0;
    // Unlike the visibility tests, this asks for the exact current values, and compares language
    // and variant only where the deciding verb varies by them.
    JnVerb* pDeciding = pkDecidingVerb();
    int iModel = iGetGrpMdlId();
    if (pDeciding && pDeciding->JnLanguage() && surGetLanguageSur() != pMdl->surGetLanguageSur(iModel)) return 0;
    if (pDeciding && pDeciding->JnVarient() && surGetVarientSur() != pMdl->surGetVarientSur(iModel)) return 0;
    return 1;
}

JnTriple* JnTriple::pkStoppedAtCurrentLevel()
{
    if (!JnObj::fIsStored() || fAtHigherLevel()) return nullptr;
    for (JnTriple* p = pkGetLoadedTriples(); p; p = p->pkNext())
        if (p->fIsStopTriple() && p->JnObj::fIsStored() && p->AtCurrentConfig()) return p;
    return nullptr;
}

JnTriple* JnTriple::pkFindQualTriple()
{
    JnVerb* pQualVerb = pkGetVerb() ? pkGetVerb()->Qualifier() : nullptr;
    if (!pQualVerb) return nullptr;
    // Verbs are compared by id, and a hidden qualifier triple is passed over in favour of a later
    // visible one.
    for (JnTriple* p = pkGetTriples(); p; p = p->pkNext())
        if (p->pkGetVerb() && p->pkGetVerb()->iGetId() == pQualVerb->iGetId() && p->fIsVisible(0, nullptr)) return p;
    return nullptr;
}

JnObj* JnTriple::pobjFindQualifier()
{
    JnTriple* pQual = pkFindQualTriple();
    JnObj* pTarget = pQual ? pQual->m_ends.pTarget : nullptr;
    return pTarget && pTarget->fIsStored() ? pTarget : nullptr;
}

// Other members.

int JnTriple::fIsAllStored()
{
    if (!JnObjRecord::fIsStored() || !pkGetVerb()) return 0;
    // Asking the question can change the triple: an end that is still null is looked up by its
    // surrogate and kept.
    if (!m_ends.pSource && pkGetVerb()->pkGetSourceType())
        m_ends.pSource = pkGetVerb()->pkGetSourceType()->FindObject(surGetSourceSur());
    // A target found here joins its chain: connecting the triple later finds it set.
    if (!m_ends.pTarget && pkGetVerb()->pkGetTargetType())
        ReTarget(pkGetVerb()->pkGetTargetType()->FindObject(surGetTargetSur()));
    if (!m_ends.pSource || !m_ends.pTarget) return 0;
    for (JnObj* pEnd : {m_ends.pSource, m_ends.pTarget})
        if (pEnd->fIsTriple() ? !pEnd->JnObjRecord::fIsStored() : !pEnd->fIsStored()) return 0;
    return 1;
}

int JnTriple::fWriteTriple(JnFileDesc& file)
{
    RefreshRecord();
    // When the target is a triple, the record also names that triple's source. ConnectTriple uses
    // it to load the source's triples if the target cannot be found directly.
    if (m_ends.pTarget && m_ends.pTarget->fIsTriple()) {
        JnObj* pTargetSource = static_cast<JnTriple*>(m_ends.pTarget)->m_ends.pSource;
        if (pTargetSource) {
            SetTrgSrcType(pTargetSource->iGetTypeId());
            SetTrgSrcSur(pTargetSource->surGetSurrogate());
        }
    }
    return fWriteObjectRecord(file);
}

void JnTriple::ReTarget(JnObj* pTarget)
{
    if (m_ends.pTarget == pTarget) return;
    // The triple is itself the link in the chain, so it must leave the old target's chain before
    // it can join another.
    if (m_ends.pTarget) m_ends.pTarget->RmvFromTargetChain(this);
    m_ends.pTarget = pTarget;
    if (pTarget) pTarget->AddToTargetChain(this);
}

int JnTriple::bRefresh(JnObjRecord& record)
{
    JnMetaData* pMeta = Meta();
    JnVerb* pVerb = pkGetVerb();
    if (pMeta && (!pVerb || pVerb->iGetId() != record.iGetVerbId())) pVerb = pMeta->Verbs().Find(record.iGetVerbId());
    // The alias is brought up to date before SetVerb, which compares the verb with the alias's.
    if (pMeta && (!m_ends.pAlias || m_ends.pAlias->iGetId() != record.iGetVerbAliasId()))
        m_ends.pAlias = pMeta->Alias().Find(record.iGetVerbAliasId());
    SetVerb(pVerb);
    if (pVerb && (!m_ends.pTarget || m_ends.pTarget->surGetSurrogate() != record.surGetTargetSur())) {
        JnObjType* pTargetType = pVerb->pkGetTargetType();
        // If the record's target cannot be found, the old target stays in place.
        if (JnObj* pTarget = pTargetType ? pTargetType->FindObject(record.surGetTargetSur()) : nullptr)
            ReTarget(pTarget);
    }
    if (record.lGetSeqNo() != lGetSeqNo() && m_ends.pSource) {
        // The triple is taken out before its number changes, and pInsertTriple then finds its new
        // place by that number, which keeps the list in order.
        m_ends.pSource->UnlinkTriple(this);
        JnObjRecord::SetSeqNo(record.lGetSeqNo());
        m_ends.pSource->pInsertTriple(this);
    }
    // Level, language, variant or target may all have changed, so the cached visibility no longer
    // holds.
    ClearVis();
    // Bytes 2 to 68: the record type and the zero tail stay as they are, and so does the
    // chain-loaded bit, which the stored form does not carry.
    int fChainLoaded = fIsChainLoaded();
    uint8_t abMine[kRecordLen], abTheirs[kRecordLen];
    ToBytes(abMine);
    record.ToBytes(abTheirs);
    std::memcpy(abMine + 2, abTheirs + 2, 67);
    FromBytes(abMine);
    if (fChainLoaded) SetLoaded();
    return 1;
}

int JnTriple::fNeedsUpgrade()
{
    if (fIsFromLibrary() || !fIsAllStored()) return 0;
    JnObjType* pType = m_ends.pTarget->pkGetObjType();
    JnObj* pEquiv = pType ? pType->FindLocalEquiv(m_ends.pTarget) : nullptr;
    return pEquiv && pEquiv != m_ends.pTarget;
}

int JnTriple::fUpgrade()
{
    if (!fNeedsUpgrade()) return 0;
    // fNeedsUpgrade has just shown that the target, its type and a different local equivalent
    // exist, so nothing is checked again here.
    ReTarget(m_ends.pTarget->pkGetObjType()->FindLocalEquiv(m_ends.pTarget));
    SetModified();
    return 1;
}

void JnTriple::ConnectTriple()
{
    // Stays 0 if no target is found. fDoIsVisible then searches the source's list instead of
    // relying on a chain this triple has not joined.
    m_fConnected = 0;
    if (fIsFromLibrary() || (m_ends.pSource && !m_ends.pSource->fIsModified())) ClearLocalFlags();
    JnObjType* pTargetType = pkGetVerb() ? pkGetVerb()->pkGetTargetType() : nullptr;
    bool fFound = false;
    if (!m_ends.pTarget && pTargetType) {
        JnObj* pTarget = pTargetType->FindObject(surGetTargetSur());
        if (pTarget && !fIsFromLibrary()) {
            // A triple outside a library prefers the local equivalent of its target. Its record
            // still names the other object, hence the system modification mark.
            JnObj* pEquiv = pTargetType->FindLocalEquiv(pTarget);
            if (pEquiv && pEquiv != pTarget) {
                pTarget = pEquiv;
                SetSysModified();
            }
        }
        m_ends.pTarget = pTarget;
        fFound = pTarget != nullptr;
    }
    if (!m_ends.pTarget && pTargetType && pTargetType->fIsTriple()) {
        // A stop triple whose target was not found points back at the triple it stops.
        if (fIsStopTriple()) {
            m_ends.pTarget = m_ends.pSource;
        } else if (iGetTrgSrcType() != 0 && surGetTrgSrcType() != 0) {
            JnMetaData* pMeta = Meta();
            JnObjType* pSrcType = pMeta ? pMeta->pkGetType(iGetTrgSrcType()) : nullptr;
            JnObj* pTargetSource =
                pSrcType && !pSrcType->fIsTriple() ? pSrcType->FindObject(surGetTrgSrcType()) : nullptr;
            // The target triple may simply not be loaded yet. Loading and connecting its source's
            // triples, as recorded by fWriteTriple, gives the second lookup a chance to find it.
            if (pTargetSource) {
                pTargetSource->LoadTriples(0);
                pTargetSource->Connect();
                m_ends.pTarget = pTargetType->FindObject(surGetTargetSur());
            }
        }
        fFound = m_ends.pTarget != nullptr;
    }
    if (!m_ends.pTarget) return;
    // A target that was already set is in its chain since then.
    if (fFound) m_ends.pTarget->AddToTargetChain(this);
    // Continuations are connected only once this triple has its target, and each call does the
    // same for its own list, down to the deepest.
    for (JnTriple* p = pkGetLoadedTriples(); p; p = p->pkNext()) p->ConnectTriple();
    m_fConnected = 1;
}

// The triple scope.

JnTripleScope::JnTripleScope() = default;

// A null type, like an id outside 0 to 255, falls into slot 0, so such types share one entry.
int JnTripleScope::SlotOf(JnObjType* pType) { return Slot(pType ? pType->iGetId() : 0); }

void JnTripleScope::SetScope(JnObj* pObj)
{
    if (!pObj) return;
    int i = Slot(pObj->iGetTypeId());
    m_apObj[i] = pObj;
    // A later object of the same slot replaces the earlier one and gets a higher precedence.
    // Counting starts at 1, so 0 can mean that nothing is recorded.
    m_aiPrecedence[i] = m_iNext++;
}

JnObj* JnTripleScope::pobjFindScope(JnObjType* pType) const { return m_apObj[SlotOf(pType)]; }

int JnTripleScope::iGetProcedence(JnObjType* pType) const
{
    int i = SlotOf(pType);
    return m_apObj[i] ? m_aiPrecedence[i] : 0;
}

JnObj* JnTripleScope::pobjFindHighestScope(JnObjType* pType) const
{
    if (!pType) return nullptr;
    JnObj* pBest = nullptr;
    int iBest = 0;
    // Recording an object of type 5 and then one of type 9 gives them precedences 1 and 2; for a
    // type with both as scope types the second is returned. Null when none of the scope types has
    // an object.
    for (JnObjType* pScopeType : pType->ScopeTypes()) {
        int i = SlotOf(pScopeType);
        if (m_apObj[i] && m_aiPrecedence[i] > iBest) {
            pBest = m_apObj[i];
            iBest = m_aiPrecedence[i];
        }
    }
    return pBest;
}
