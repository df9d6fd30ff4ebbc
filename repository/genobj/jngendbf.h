// The database-file generation objects: a field as a tree of database fields with its
// array, the array of an occurring field, and a field qualified by a qualifier.
#pragma once

#include "repository/genobj/jngenfld.h"

#include "platform/ryutil/jncontainer.h"

class JnGenDbfArr;

class JnGenDbfFld : public JnGenFld {
public:
    // A field that reports its errors, with the database fields of its array or of the fields
    // it includes. A field met again inside its own tree is a leaf there.
    JnGenDbfFld(JnObj* pField, JnQrySto* pStore);
    explicit JnGenDbfFld(JnQryObj* pField);
    // A copy owns copies of the components and the array.
    JnGenDbfFld(const JnGenDbfFld& other);
    JnGenDbfFld& operator=(const JnGenDbfFld& other);
    ~JnGenDbfFld() override;

    void Init() override;
    int fCheckObject() override;
    // With an array, the array's types (the System i type's flag is not used).
    FldType eGetFieldType() override;
    FldPCType eGetFieldPCType() override;
    int eGetFieldAS400Type(int fFlag) override;

    // The number of components, and whether the field occurs.
    int fIncludesFields() const { return m_components.iGetLength(); }
    int fIsArray() const { return m_pArray != nullptr; }
    JnGenDbfArr* pkGetArray() const { return m_pArray; }
    // Appends the components to the container (it does not own them); their number.
    int iGetIncludedFields(JnContainer<JnGenDbfFld>& out);
    // Empties the container and fills it with the leaves of the tree, in order; the count.
    int iGetAtomicFields(JnContainer<JnGenDbfFld>& out);

private:
    friend class JnGenDbfArr;
    using Path = JnContainer<JnQryObj>;
    // A field of a tree under construction; the path holds the fields above it.
    JnGenDbfFld(JnQryObj* pField, Path& path);
    void Build(Path& path);
    void AppendAtomicFields(JnContainer<JnGenDbfFld>& out);
    void CopyOwned(const JnGenDbfFld& other);
    void DeleteOwned();

    JnContainer<JnGenDbfFld> m_components;
    JnGenDbfArr* m_pArray = nullptr;
    // Only while the constructor runs.
    Path* m_pPath = nullptr;
};

class JnGenDbfArr : public JnGenObj {
public:
    // Over the occurrence number object of a field.
    JnGenDbfArr(JnObj* pNumber, JnQrySto* pStore);
    explicit JnGenDbfArr(JnQryObj* pNumber);
    // A copy owns copies of the elements.
    JnGenDbfArr(const JnGenDbfArr& other);
    JnGenDbfArr& operator=(const JnGenDbfArr& other);
    // Deletes its elements.
    ~JnGenDbfArr() override;

    void Init() override;
    // The first element's check; true without elements.
    int fCheckObject() override;

    int iGetArraySize() const { return m_elements.iGetLength(); }
    // Appends the elements to the container (it does not own them); their number.
    int iGetFieldElements(JnContainer<JnGenDbfFld>& out);
    // The first element's types; 'c' without elements.
    FldType eGetArrayType();
    FldPCType eGetArrayPCType();
    int eGetArrayAS400Type();

private:
    friend class JnGenDbfFld;
    JnGenDbfArr(JnQryObj* pNumber, JnGenDbfFld::Path& path);
    void Build(JnGenDbfFld::Path& path);
    void CopyOwned(const JnGenDbfArr& other);
    void DeleteOwned();

    JnContainer<JnGenDbfFld> m_elements;
    JnGenDbfFld::Path* m_pPath = nullptr;
};

class JnGenQlfDbfFld : public JnGenObj {
public:
    // Over an attribute; the field and qualifier are the caller's.
    JnGenQlfDbfFld(JnGenObj* pField, JnGenObj* pQualifier, JnObj* pAttribute, JnQrySto* pStore);
    JnGenQlfDbfFld(JnGenObj* pField, JnGenObj* pQualifier, JnQryObj* pAttribute);
    JnGenQlfDbfFld(const JnGenQlfDbfFld&) = default;
    JnGenQlfDbfFld& operator=(const JnGenQlfDbfFld&) = default;
    ~JnGenQlfDbfFld() override;

    JnGenObj* pkGetField() const { return m_pField; }
    JnGenObj* pkGetQualifier() const { return m_pQualifier; }

private:
    JnGenObj* m_pField;
    JnGenObj* m_pQualifier;
};
