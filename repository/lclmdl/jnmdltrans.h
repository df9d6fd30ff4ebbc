// A model transaction: a guard around a series of creations. While it is the local model's
// current transaction every new object and triple is recorded in it; unless it is marked
// successful, its end unstores them again.
#pragma once

#include "platform/ryutil/jncontainer.h"

class JnObj;

class JnMDLTransaction {
public:
    // Becomes the local model's current transaction when the model has none.
    JnMDLTransaction();
    JnMDLTransaction(const JnMDLTransaction&) = delete;
    JnMDLTransaction& operator=(const JnMDLTransaction&) = delete;
    // Clears the model's current transaction; without success undoes the creations.
    ~JnMDLTransaction();

    void Add(JnObj* pObj);
    void RemoveDeleted(JnObj* pObj);
    void SetOk() { m_fOk = 1; }
    int fIsOk() const { return m_fOk; }
    JnContainer<JnObj>& Objects() { return m_objects; }

private:
    int m_fOk = 0;
    JnContainer<JnObj> m_objects;
};
