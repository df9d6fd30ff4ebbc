// The process-wide state of loading triples on demand: the objects whose triple records
// still lie in the local model file, whether a bulk load was requested or done, and the
// count of triples read; and the bulk load itself.
#pragma once

#include "platform/ryutil/rytypes.h"

#include <cstddef>
#include <vector>

class JnObj;
class JnObjType;

// The objects with triples on disk, in the order the model file holds them, each under the
// place of its first triple record. An object is found again by that place, which grows
// along the list; one taken out leaves an empty entry behind, and the list gives its
// memory back once the last is out, since an open model keeps no use for it.
class JnObjsOnDiskList {
public:
    // The object's place (rlAddr) follows every place in the list.
    void AddToTail(JnObj* pObj);
    // Takes the object out; nothing when it is not in the list.
    void Remove(JnObj* pObj);
    int iGetLength() const { return m_nLive; }
    // Calls fn(JnObj*) for each object in the list, in order; fn may take any object out.
    template <class F> void ForEach(F fn)
    {
        for (size_t i = 0; i < m_entries.size(); ++i)
            if (JnObj* pObj = m_entries[i].pObj) fn(pObj);
    }
    void Flush();

private:
    struct Entry {
        LONG lAddr;
        JnObj* pObj;
    };
    std::vector<Entry> m_entries;
    int m_nLive = 0;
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
