// The undo record of one triple change: the triple's alias, ends and predecessor before the
// change, and, for a change made over an inherited triple, what was removed and the new
// triple that took its place.
#pragma once

#include <memory>

class JnObj;
class JnTriple;
class JnTrpRmvBucket;
class JnVerbAlias;

class JnChangedTriple {
public:
    explicit JnChangedTriple(JnTriple* pTriple);
    // The record owns its removal bucket.
    JnChangedTriple(const JnChangedTriple&) = delete;
    JnChangedTriple& operator=(const JnChangedTriple&) = delete;
    ~JnChangedTriple();

    // The changed triple is stored and nothing changed in the model since.
    int fCanUndo();
    int fIsStored();
    // Undoes the change; 1 on success.
    int fReBuild(int fNew);

    JnTriple* pkGetTriple() const { return m_pTriple; }
    JnTriple* pkGetReplacement() const { return m_pReplacement; }
    JnTrpRmvBucket& rkRemoval() { return *m_pRemoval; }

private:
    friend class JnTriple;

    JnVerbAlias* m_pOldAlias = nullptr;
    JnObj* m_pOldSource = nullptr;
    JnObj* m_pOldTarget = nullptr;
    JnTriple* m_pTriple = nullptr;
    JnTriple* m_pOldPredecessor = nullptr;
    int m_iChangeMark = 0;
    std::unique_ptr<JnTrpRmvBucket> m_pRemoval;
    JnTriple* m_pReplacement = nullptr;
};
