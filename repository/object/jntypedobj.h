// The typed object classes: the object types whose objects are built as classes of their
// own, so that they answer some of the object's operations in their own way (functions,
// diagrams and topics open their editors) and come from a pool of their own. The local
// model builds every object, read or new, through JnNewObject, which picks the class by
// the object's type.
#pragma once

#include "repository/object/jnobj.h"

class JnQrySto;

// The members every typed class has: its constructors from a stored record and from a
// name, type and scope, its destructor, the dependency operations and its own pool.
// Objects own their chains, so a typed object is not copied, as no object is.
#define JN_TYPED_OBJECT_MEMBERS(Class)                                                                                 \
public:                                                                                                                \
    explicit Class(JnObjRecord& record);                                                                               \
    Class(const char* pszName, JnObjType* pType, JnObj* pScope);                                                       \
    Class(const Class&) = delete;                                                                                      \
    Class& operator=(const Class&) = delete;                                                                           \
    ~Class() override;                                                                                                 \
    int GetDependencies(JnContainer<JnObj>* pResult, DWORD dwKinds, DWORD dwFlags, RyCancelDialogCtrl* pCancel)        \
        override;                                                                                                      \
    char* GetDependencyDescription(DWORD dwKinds) override;                                                            \
    DWORD GetNextLevelDependencyFlag(DWORD dwKinds) override;                                                          \
    RY_POOLED_CLASS;

// A function: its action diagram, and the counter that numbers the diagram's statements.
class JnADFunction final : public JnObj {
    JN_TYPED_OBJECT_MEMBERS(JnADFunction)

public:
    void EditDiagram() override;
    int iCanEditDiagram() override;
    int fUpgrade() override;
    int fNeedsUpgrade() override;

    // The action diagram store sets the counter after loading a diagram; each statement
    // takes the next value.
    void SetNextSurrogate(LONG sur) { m_surNextStatement = sur; }
    LONG surNextSurrogate() { return ++m_surNextStatement; }
    // The last value handed out, which a saved diagram keeps.
    LONG surGetNextSurrogate() const { return m_surNextStatement; }
    int fIsValid() { return 1; }
    LONG& rlGetWord() { return m_lWord; }

private:
    LONG m_surNextStatement = 0;
    LONG m_lWord = 0;
};

// A data diagram.
class JnDataDiagram final : public JnObj {
    JN_TYPED_OBJECT_MEMBERS(JnDataDiagram)

public:
    void EditDiagram() override;
    // Asking makes the diagram property of a diagram that may be edited and has none.
    int iCanEditDiagram() override;
};

// A help topic.
class JnTopicData final : public JnObj {
    JN_TYPED_OBJECT_MEMBERS(JnTopicData)

public:
    void EditDiagram() override;
    int iCanEditDiagram() override;
    // Collects the topics this topic references, for help generation, through the query
    // store: each once, and with recursion the topics they reference.
    void AddTopicsToContainer(JnContainer<JnTopicData>& topics, JnQrySto* pStore, int fRecurse);
    // Cleared whenever the topic editor is asked for.
    LONG& rlGetWord() { return m_lWord; }

private:
    LONG m_lWord = 0;
};

#define JN_PLAIN_TYPED_OBJECT(Class)                                                                                   \
    class Class final : public JnObj {                                                                                 \
        JN_TYPED_OBJECT_MEMBERS(Class)                                                                                 \
    };

JN_PLAIN_TYPED_OBJECT(JnSubjectArea)
JN_PLAIN_TYPED_OBJECT(JnCodeLibrary)
JN_PLAIN_TYPED_OBJECT(JnEntity)
JN_PLAIN_TYPED_OBJECT(JnMessage)
JN_PLAIN_TYPED_OBJECT(JnSet)
JN_PLAIN_TYPED_OBJECT(JnQualifier)
JN_PLAIN_TYPED_OBJECT(JnAttribute)
JN_PLAIN_TYPED_OBJECT(JnTable)
JN_PLAIN_TYPED_OBJECT(JnView)
JN_PLAIN_TYPED_OBJECT(JnVariable)
JN_PLAIN_TYPED_OBJECT(JnField)
JN_PLAIN_TYPED_OBJECT(JnLabel)
JN_PLAIN_TYPED_OBJECT(JnFieldValue)
JN_PLAIN_TYPED_OBJECT(JnName)
JN_PLAIN_TYPED_OBJECT(JnNumber)
JN_PLAIN_TYPED_OBJECT(JnSystem)
JN_PLAIN_TYPED_OBJECT(JnState)
JN_PLAIN_TYPED_OBJECT(JnSourceCode)
JN_PLAIN_TYPED_OBJECT(JnPackage)
JN_PLAIN_TYPED_OBJECT(JnComponent)
JN_PLAIN_TYPED_OBJECT(JnInterface)
JN_PLAIN_TYPED_OBJECT(JnList)

#undef JN_PLAIN_TYPED_OBJECT

// An object of the class its type calls for (a plain JnObj for the other types), from its
// class's pool: read from a record, or new in the local model.
JnObj* JnNewObject(JnObjType* pType, JnObjRecord& record);
JnObj* JnNewObject(const char* pszName, JnObjType* pType, JnObj* pScope);
