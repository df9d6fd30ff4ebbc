// What generated code uses, recorded during a generation and written back into the model as
// the function's usage triples.
#pragma once

#include <unordered_set>
#include <vector>

class JnObj;
class JnQrySto;
class JnVerb;

// A set of objects in the order they were first recorded; a membership test never scans.
class JnUsageList {
public:
    // Adds the object once; 0 when it was there.
    int Add(JnObj* pObj);
    int fHas(JnObj* pObj) const { return m_set.count(pObj) != 0; }
    int Remove(JnObj* pObj);
    void Clear();
    int iCount() const { return static_cast<int>(m_set.size()); }
    // The objects in, in recording order.
    std::vector<JnObj*> Objects() const;

private:
    std::vector<JnObj*> m_order;
    std::unordered_set<JnObj*> m_set;
};

// Makes the function's own triples of the verb name exactly the recorded objects: an own
// triple to an object not recorded is removed, a recorded object without a triple (own or
// inherited) gets one; inherited triples stay. Nothing when the function may not be edited
// or has no query object in the store. Takes the objects it finds out of the list.
void UpdateUsageTriplesOf(JnObj* pFunction, JnVerb* pVerb, JnUsageList& used, JnQrySto* pStore);
