// The panel's undo: reversible operations recorded while an undo step is open, and the steps
// that hold them, newest first.
#pragma once

#include "panel/prop/jnenv.h"

#include <list>
#include <memory>

class JnPnlElem;
class JnStoreValue;

class JnOperation {
public:
    // Takes the saved value.
    JnOperation(int iKind, JnPnlElem* pElem, int iPropId = 0, JnStoreValue* pSaved = nullptr);
    JnOperation(const JnOperation&) = delete;
    JnOperation& operator=(const JnOperation&) = delete;
    virtual ~JnOperation();
    virtual int fUndo() = 0;

    int iGetKind() const { return m_iKind; }
    JnPnlElem* pkGetElement() const { return m_pElem; }
    int iGetPropertyId() const { return m_iPropId; }
    JnStoreValue* pkGetSavedValue() const { return m_pSaved.get(); }

protected:
    int m_iKind;
    JnPnlElem* m_pElem;
    int m_iPropId;
    std::unique_ptr<JnStoreValue> m_pSaved;
};

// Element operations: 0 deleted from its parent, 2 created, 3 moved from another parent.
class JnOpPnlElem : public JnOperation {
public:
    enum : int { OP_DELETED = 0, OP_CREATED = 2, OP_MOVED = 3 };
    using JnOperation::JnOperation;
    // A move: the parent and the order number the element had there.
    JnOpPnlElem(JnPnlElem* pElem, JnPnlElem* pOldParent, long lOldOrder);
    int fUndo() override;

private:
    JnPnlElem* m_pOldParent = nullptr;
    long m_lOldOrder = -1;
};

// Value operations: 0 a value reset, 1 a value replaced, 2 a value set where the element had
// none of its own.
class JnOpPnlValue : public JnOperation {
public:
    enum : int { OP_RESET = 0, OP_REPLACED = 1, OP_SET = 2 };
    using JnOperation::JnOperation;
    int fUndo() override;
};

class JnUndoStep {
public:
    JnUndoStep(long lLevel, long lLanguage, long lVariant, int iMask);
    JnUndoStep(const JnUndoStep&) = delete;
    JnUndoStep& operator=(const JnUndoStep&) = delete;
    ~JnUndoStep();

    // Takes the operation, at the head. 1.
    int AddOperation(JnOperation* pOp);
    // Takes the operation out and deletes it when it is the newest: 1; else 0.
    int fDropNewest(JnOperation* pOp);
    // Undoes the operations newest first while the current scope is the step's; 0 at the
    // scope test or the first operation that fails.
    int fReplay();

    const JnEnv& rkGetScope() const { return m_scope; }
    const std::list<std::unique_ptr<JnOperation>>& rkGetOperations() const { return m_ops; }

private:
    JnEnv m_scope;
    std::list<std::unique_ptr<JnOperation>> m_ops;
};
