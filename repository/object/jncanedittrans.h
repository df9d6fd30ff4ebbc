// The edit transaction: the answers of the editing check of each object, asked once for
// the length of one user action. The transaction made first is current until it goes.
#pragma once

#include <unordered_map>

class JnObj;

// One object and the answer of its editing check.
struct JnCanEditObj {
    JnObj* pObj = nullptr;
    int iAnswer = 0;
};

class JnCanEditTransaction {
public:
    JnCanEditTransaction();
    JnCanEditTransaction(const JnCanEditTransaction&) = delete;
    JnCanEditTransaction& operator=(const JnCanEditTransaction&) = delete;
    ~JnCanEditTransaction();

    // Keeps the first answer given for an object.
    void AddEntry(JnObj* pObj, int iAnswer);
    int fHasEntry(JnObj* pObj) const;
    // The answer kept for the object; 0 when it has none.
    int fCanEdit(JnObj* pObj) const;
    // Forgets every answer.
    void CancelTransactions() { m_entries.clear(); }

private:
    // Keyed by the whole address, so that no two objects share an answer.
    std::unordered_map<const JnObj*, JnCanEditObj> m_entries;
};

// The current transaction, null when none.
extern JnCanEditTransaction* EDITTRANSACTION;
