// Triples: a source object, a verb (entered through one of its aliases) and a target,
// kept in their source's list in sequence order and visible or hidden by the level,
// version, language and variant of the current configuration; and the triple scope in
// which names are shown.
#pragma once

#include "repository/object/jnobj.h"
#include "repository/object/jnobjchain.h"

#include "platform/ryutil/jnlinkedlist.h"

class JnVerb;
class JnVerbAlias;
class JnChangedTriple;

class JnTriple : public JnObj, public JnLinkedList<JnTriple>, public JnTripleChain {
public:
    // The upper bound of sequence numbers.
    static constexpr LONG kMaxSeqNo = 2147483647;

    // A triple read from a model file; its target stays null until it is connected.
    JnTriple(JnObjRecord& record, JnObj* pSource, JnVerbAlias* pAlias);
    // A new triple at the current configuration, put into the source's list after (or,
    // with position 0, before) the given triple, or in verb order. It is left unstored
    // and out of the list when it may not be edited or the local model rejects it.
    JnTriple(JnObj* pSource, JnVerbAlias* pAlias, JnObj* pTarget, JnTriple* pAfter, int iPosition, int fCheck);
    JnTriple(const JnTriple&) = delete;
    JnTriple& operator=(const JnTriple&) = delete;
    ~JnTriple() override;

    void SetUpdate(LONG lUpdate) override;
    void SetModified() override;
    void SetSysModified() override;
    int fCanEdit(int fReport, int fCheckLocks) override;
    int fUpgrade() override;
    int fNeedsUpgrade() override;
    JnObj* GetRootSourceObj() override;

    RY_POOLED_CLASS;

    void InitTriple();

    // Accessors.
    // The alias's verb, unless a refreshed record gave the triple another.
    JnVerb* pkGetVerb() const;
    JnVerbAlias* pkGetVerbAlias() const { return m_ends.pAlias; }
    JnObj* pobjGetSource() const { return m_ends.pSource; }
    JnObj* pobjGetTarget() const { return m_ends.pTarget; }
    JnObjType* pkGetSourceType() const;
    JnObjType* pkGetTargetType() const;
    const char* pszGetVerbName() const;
    const char* pszGetVerbInverse() const;
    void SetSource(JnObj* pSource) { m_ends.pSource = pSource; }
    // A triple is itself the link of its target's chain, so it stands in one chain at a time:
    // these two leave the chain as it is, and the caller takes the triple out of the old
    // target's chain (or forgets that chain whole) before it joins another.
    void SetTargetNoChain(JnObj* pTarget) { m_ends.pTarget = pTarget; }
    void SetpTargetNULL();
    int fMatch(JnVerb* pVerb, JnObj* pTarget) const;
    int fHasComponent(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget) const;
    int fAtCurrentLevel() const;
    int fAtHigherLevel() const;
    void ClearVis() { m_fVisComputed = 0; }
    LONG lGetSeqNo() const { return JnObjRecord::lGetSeqNo(); }

    // Kinds.
    int fIsStopTriple() const;
    int fIsContinuation() const { return fIsContriple() && !fIsStopTriple(); }
    int fIsContriple() const { return m_ends.pSource && m_ends.pSource->fIsTriple(); }
    int GetContinDepth() const;

    // Names.
    void GetTripleName(RyString& str);
    char* pszQualName();

    // The model editor's line of the triple, forward (source, verb, target) or reverse
    // (target, inverse verb, source): 16 flag characters and three tab-separated columns, a
    // column that continues the line before beginning with the character 1. The previous
    // triple is the one shown last at the same nesting level. A negative mode only records
    // the triple's end in the scope and gives null; else a new text (the caller frees it).
    char* pszDisplayTriple(int iMode, JnTripleScope* pScope, JnTriple* pPrev, int iLevel, int iPrevLevel);
    char* pszRevDisplayTriple(int iMode, JnTripleScope* pScope, JnTriple* pPrev, int iLevel, int iPrevLevel);

    // Sequence numbers.
    int bSetSeqNo();
    int AdjustSeqNo();

    // Visibility in the current configuration, optionally as if the triple to ignore
    // were absent. The int argument is passed along and not used.
    int fIsVisible(int i, JnTriple* pIgnore);
    int AtCurrentConfig();
    JnTriple* pkStoppedAtCurrentLevel();

    // The qualifier triple (the first visible own triple of the qualifier verb of the
    // verb's continuation group) and its stored target.
    JnTriple* pkFindQualTriple();
    // The first visible stored meaning triple of this triple, and its target.
    JnTriple* pkFindMeaningTriple();
    JnObj* pobjFindMeaning();
    JnObj* pobjFindQualifier();

    // Removal in the current configuration: the triple itself, now unstored, or the stop
    // triple that hides it; for a stop triple, itself, its stopped triple shown again. Null
    // when the removal is refused.
    JnTriple* pkRemoveTriple();
    // The stop triple that hides this triple at the current level, made when there is none.
    JnTriple* pkStopTriple();
    // Restores a removed triple, or takes away the stop triple this one is.
    int fUnRemoveTriple();
    // Shows this triple again by unstoring the stop triple that hides it.
    int fUnStopTriple(JnTriple* pStop);

    // Changes. Whether the triple may take the alias (its verb's other aliases always; a
    // verb of the same continuation group and end types; never to or from an owning or stop
    // verb), reported when asked.
    int fCanChange(JnVerbAlias* pAlias, int fReport);
    int fChangeAlias(JnVerbAlias* pAlias);
    // Moves the triple to another source's list at the given place; the second object is
    // not used, and with the same source the triple keeps its place.
    int fChangeSource(JnObj* pSource, JnObj* pUnused, JnTriple* pAfter, int iPosition);
    int fChangeTarget(JnObj* pTarget);
    // Changes the triple in place at the current configuration, else over it (it is removed
    // there and a new triple with copies of its continuations takes its place); the undo
    // record, which the caller deletes, or null when the change was refused and undone.
    JnChangedTriple* pkChangeTriple(JnObj* pSource, JnVerbAlias* pAlias, JnObj* pTarget, JnTriple* pAfter,
                                    int iPosition, int fNew, int fCheck);
    JnChangedTriple* pkChangeTripleAtHigher(JnObj* pSource, JnVerbAlias* pAlias, JnObj* pTarget, JnTriple* pAfter,
                                            int iPosition, JnChangedTriple* pRecord);
    // Moves the triple among its source's triples; an inherited one is replaced at the
    // current level.
    int fMoveTriple(JnTriple* pAfter, int iPosition);

    int fIsAllStored();
    int fWriteTriple(JnFileDesc& file);
    // The triple's record, then every triple of its own list, depth first.
    int fSaveTriple(JnFileDesc& file);
    int bRefresh(JnObjRecord& record);
    void ConnectTriple();

private:
    friend class JnObj;

    // Gives this triple copies of the other's continuations, stop triples of the current
    // configuration left out.
    int CopyContins(JnTriple& from);
    // The verb that decides language and variant: the stopped triple's for a stop triple.
    JnVerb* pkDecidingVerb() const;
    void SetVerb(JnVerb* pVerb);
    int fDoIsVisible(int i, JnTriple* pIgnore);
    int fDoGenVisible();
    int fDoStopVisible(int i);
    // Whether the competitor overrides this triple, qualifiers aside.
    int fOverriddenBy(JnTriple* pOther) const;
    // The qualifier looked up with the triple's visibility bits set for the time of it.
    JnObj* pobjGuardedQualifier();
    // Points the triple at another target, moving it between the target chains.
    void ReTarget(JnObj* pTarget);
    // Refreshes the record's ends and verb fields from the pointers that are set.
    void RefreshRecord();
    // The editor's line in either direction.
    char* pszDisplayLine(bool fReverse, int iMode, JnTripleScope* pScope, JnTriple* pPrev, int iLevel, int iPrevLevel);
};

// The scope in which names are shown: one object per object type, each with the
// precedence of when it was recorded.
class JnTripleScope {
public:
    static constexpr int kSlots = 256;

    JnTripleScope();
    JnTripleScope(const JnTripleScope&) = default;
    JnTripleScope& operator=(const JnTripleScope&) = default;

    void SetScope(JnObj* pObj);
    JnObj* pobjFindScope(JnObjType* pType) const;
    int iGetProcedence(JnObjType* pType) const;
    // Among the scope types of the type, the recorded object of the greatest precedence.
    JnObj* pobjFindHighestScope(JnObjType* pType) const;

private:
    static int Slot(int id) { return static_cast<unsigned>(id) > 255u ? 0 : id; }
    static int SlotOf(JnObjType* pType);

    JnObj* m_apObj[kSlots] = {};
    int m_aiPrecedence[kSlots] = {};
    int m_iNext = 1;
};
