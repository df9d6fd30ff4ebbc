// The database-file generation objects: a field as a tree of database fields with its
// array, the array of an occurring field, and a field qualified by a qualifier.
#pragma once

#include "repository/genobj/jngenfld.h"

#include "platform/ryutil/jncontainer.h"

class JnGenDbfArr;

class JnGenDbfFld : public JnGenFld {
public:
    // A field that reports its errors.
    JnGenDbfFld(JnObj* pField, JnQrySto* pStore);
    explicit JnGenDbfFld(JnQryObj* pField);
    // Each owns its components and array.
    JnGenDbfFld(const JnGenDbfFld&) = delete;
    JnGenDbfFld& operator=(const JnGenDbfFld&) = delete;
    ~JnGenDbfFld() override;

    // The number of components, and whether the field occurs.
    int fIncludesFields() const { return m_components.iGetLength(); }
    int fIsArray() const { return m_pArray != nullptr; }
    // Appends the components to the container (it does not own them); their number.
    int iGetIncludedFields(JnContainer<JnGenDbfFld>& out);

private:
    JnContainer<JnGenDbfFld> m_components;
    JnGenDbfArr* m_pArray = nullptr;
};

class JnGenDbfArr : public JnGenObj {
public:
    // Over the occurrence number object of a field.
    JnGenDbfArr(JnObj* pNumber, JnQrySto* pStore);
    explicit JnGenDbfArr(JnQryObj* pNumber);
    JnGenDbfArr(const JnGenDbfArr&) = delete;
    JnGenDbfArr& operator=(const JnGenDbfArr&) = delete;
    // Deletes its elements.
    ~JnGenDbfArr() override;

    int iGetArraySize() const { return m_elements.iGetLength(); }
    // Appends the elements to the container (it does not own them); their number.
    int iGetFieldElements(JnContainer<JnGenDbfFld>& out);

private:
    JnContainer<JnGenDbfFld> m_elements;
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
