// The process-wide state of loading triples on demand: the objects whose triple records
// still lie in the local model file, whether a bulk load was requested or done, and the
// count of triples read; and the bulk load itself.
#pragma once

#include "platform/ryutil/rytypes.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

class JnObj;
class JnObjType;

// The objects with triples on disk, in the order the model file holds them, each under the
// place of its first triple record. An object is found again by that place, which grows
// along the list; one taken out leaves its place behind, and the list gives its memory back
// once the last is out, since an open model keeps no use for it.
class JnObjsOnDiskList {
public:
    // Room for n objects at once: grown by doubling, the list would leave the memory of its
    // earlier sizes behind while the triples are read.
    void Reserve(size_t n);
    // The object's place (rlAddr) follows every place in the list.
    void AddToTail(JnObj* pObj);
    // Takes the object out; nothing when it is not in the list.
    void Remove(JnObj* pObj);
    int iGetLength() const { return m_nLive; }
    // Calls fn(JnObj*) for each object in the list, in order; fn may take any object out.
    template <class F> void ForEach(F fn)
    {
        for (size_t i = m_nPassed; i < m_objs.size(); ++i)
            if (JnObj* pObj = pkLive(i)) fn(pObj);
    }
    // Takes every object out in order, calling fn(JnObj*) for each first (fn may take any
    // object out, or take the rest itself); answers, in the same order, those for which fn
    // answered true, in the list's own memory, and leaves the list empty.
    template <class F> std::vector<JnObj*> TakeEach(F fn)
    {
        const bool fOuter = !m_fTaking;
        const size_t nFrom = m_nPassed;
        m_fTaking = true;
        for (size_t i = nFrom; i < m_objs.size(); ++i) {
            JnObj* pObj = pkLive(i);
            if (!pObj) {
                // Taken out before: its place is no longer searched.
                m_objs[i] = nullptr;
                m_nPassed = std::max(m_nPassed, i + 1);
                continue;
            }
            const bool fKeep = fn(pObj);
            // From here on the object is out of the list, whatever fn did.
            m_nPassed = std::max(m_nPassed, i + 1);
            if (pkLive(i)) --m_nLive;
            m_objs[i] = fKeep ? pObj : nullptr;
        }
        if (fOuter) {
            m_fTaking = false;
            return TakeKept();
        }
        // A take inside fn answers only its own objects; the outer one keeps the others.
        std::vector<JnObj*> kept;
        for (size_t i = nFrom; i < m_nPassed; ++i)
            if (m_objs[i]) kept.push_back(std::exchange(m_objs[i], nullptr));
        return kept;
    }
    void Flush();

private:
    std::vector<JnObj*> TakeKept();
    // The object of entry i, null when it was taken out.
    JnObj* pkLive(size_t i) const;

    // In the order of the file: from m_nPassed on, each object still in the list, or the place
    // of one taken out (odd, see jnobjload.cpp), so that Remove searches by place without a
    // second array of them; the first m_nPassed entries are out of the list, and while
    // TakeEach runs they hold the objects it keeps (null for the others).
    std::vector<JnObj*> m_objs;
    size_t m_nPassed = 0;
    int m_nLive = 0;
    bool m_fTaking = false;
};

JnObjsOnDiskList& JnObjsOnDisk();
// Set when a triple pointing at a triple lacks its target's source fields: targets can
// then only be found after every triple is read.
int& JnFullLoadRequested();
int& JnAllTriplesLoaded();
LONG& JnTriplesRead();
// Forgets the list and clears the flags and the count; a model being opened starts so.
void JnResetTripleLoading();

// Reads the triples of every object that still has triples on disk, once per model.
void JNPostLoadTriples();
// The same, only when the type is the triple type.
void JNPostLoadTriples(JnObjType* pType);
