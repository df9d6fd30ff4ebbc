// The meta loops of an action diagram being generated: each loop visits a set that is
// computed from the model when the loop begins, and the meta-code context keeps the loops
// that are running on its stack, innermost first.
#pragma once

#include "platform/ryutil/jncontainer.h"
#include "tables/ryopids.h"

#include <utility>
#include <vector>

class JnObj;
class JnQryObj;
class JnQryTrp;
class JnEntAtr;
class JnEntRel;
class JnEntVw;
class RyVariable;
class RyVariableStore;
class RyQueryStoreClient;

// The meta loop operations.
enum : int {
    AD_META_WHILE_VAR_GROUP = 1100,
    AD_META_FIELDS = kOpMetaForEachField,
    AD_META_ATTRIBUTES = kOpMetaForEachAttribute,
    AD_META_NON_VIEW_FIELDS = kOpMetaForEachNonViewField,
    AD_META_VIEWS = kOpMetaForEachView,
    AD_META_DEPENDENCIES = kOpMetaForEachDependency,
    AD_META_RELATIONS = 1110,
    AD_META_COMPONENTS = kOpMetaForEachFieldComponent,
    AD_META_FIELD_VALUES = kOpMetaForEachFieldValue,
    AD_META_ENTITY_RELATIONS = kOpMetaForEachEntityRelation,
    AD_META_FIELD_RELATIONS = kOpMetaForEachFieldRelation,
    AD_META_VARIABLES = kOpMetaForEachVariable,
    AD_META_KEY_ATTRIBUTES = kOpMetaForEachViewKeyAttribute,
    AD_META_OBJECTS = kOpMetaForEachObject,
    AD_META_DEFINED_VALUE = kOpMetaForDefinedValue,
    AD_META_FOR_VARIABLE = kOpMetaForVariable,
    AD_META_INHERITANCE = kOpMetaForEachInheritancePathObject,
    AD_META_PROPERTIES = kOpMetaForEachProperty,
    AD_META_PROPERTY_TARGETS = kOpMetaForEachPropertyTarget,
};

// A variable class that a variable loop visits.
struct JnADVariableGroup {
    int eClass;
};

// The base: steps without end and has no current item.
class JnADMetaLoop {
public:
    explicit JnADMetaLoop(int iKind) : m_iKind(iKind) {}
    JnADMetaLoop(const JnADMetaLoop&) = delete;
    JnADMetaLoop& operator=(const JnADMetaLoop&) = delete;

    virtual ~JnADMetaLoop() = default;
    // Steps to the next item; 0 when there is none.
    virtual int fNext()
    {
        ++m_iPosition;
        return 1;
    }
    // The current item, null before the first step.
    virtual void* pobjGetCurrent() { return nullptr; }

    int iGetKind() const { return m_iKind; }
    // 0 before the first step.
    int iGetPosition() const { return m_iPosition; }

protected:
    int m_iKind;
    int m_iPosition = 0;
};

// A loop over a list of items fixed when it begins; each item may carry an int flag.
template <class T> class JnADMetaWhile : public JnADMetaLoop {
public:
    JnADMetaWhile(int iKind, const JnContainer<T>& items) : JnADMetaLoop(iKind)
    {
        for (auto it = items.begin(); it != items.end(); ++it) m_items.emplace_back(*it, 0);
    }
    JnADMetaWhile(int iKind, T* pItem) : JnADMetaLoop(iKind)
    {
        if (pItem) m_items.emplace_back(pItem, 0);
    }

    int fNext() override
    {
        if (m_items.empty() || m_iPosition >= static_cast<int>(m_items.size())) return 0;
        ++m_iPosition;
        return 1;
    }
    void* pobjGetCurrent() override { return pkGetItem(); }

    // The item at the position (1-based), null at position 0.
    T* pkGetItem() const { return m_iPosition > 0 ? m_items[m_iPosition - 1].first : nullptr; }
    // The flag of the current item, 0 at position 0.
    int iGetItemFlag() const { return m_iPosition > 0 ? m_items[m_iPosition - 1].second : 0; }
    int iGetCount() const { return static_cast<int>(m_items.size()); }
    T* pkGetItemAt(int i) const { return m_items[i].first; }
    int iGetFlagAt(int i) const { return m_items[i].second; }
    void AddItem(T* pItem, int iFlag = 0) { m_items.emplace_back(pItem, iFlag); }

protected:
    JnADMetaWhile(int iKind) : JnADMetaLoop(iKind) {}
    std::vector<std::pair<T*, int>> m_items;
};

class JnADMetaWhileVarGrp : public JnADMetaWhile<JnADVariableGroup> {
public:
    // The variable classes to visit, in order.
    explicit JnADMetaWhileVarGrp(const std::vector<int>& classes);

private:
    std::vector<JnADVariableGroup> m_groups;
};

class JnADMetaWhileVar : public JnADMetaWhile<RyVariable> {
public:
    using JnADMetaWhile<RyVariable>::JnADMetaWhile;
};

// The valid variables of the store, class by class of its inner group loop.
class JnADMetaWhileGrpVar : public JnADMetaWhileVar {
public:
    JnADMetaWhileGrpVar(RyVariableStore* pStore, const std::vector<int>& classes);
};

class JnADMetaForVar : public JnADMetaWhile<RyVariable> {
public:
    explicit JnADMetaForVar(RyVariable* pVariable) : JnADMetaWhile<RyVariable>(AD_META_FOR_VARIABLE, pVariable) {}
};

// A loop that knows the variable it walks.
class JnADMetaVarLoop {
public:
    explicit JnADMetaVarLoop(RyVariable* pVariable) : m_pVariable(pVariable) {}
    virtual ~JnADMetaVarLoop() = default;
    RyVariable* pkGetVariable() const { return m_pVariable; }

protected:
    RyVariable* m_pVariable;
};

class JnADMetaWhileVarAllFld : public JnADMetaWhile<JnObj>, public JnADMetaVarLoop {
public:
    explicit JnADMetaWhileVarAllFld(RyVariable* pVariable);
};

class JnADMetaWhileVarNonVwFld : public JnADMetaWhile<JnObj>, public JnADMetaVarLoop {
public:
    JnADMetaWhileVarNonVwFld(RyVariable* pVariable, RyQueryStoreClient& client);
};

// The variable's views, or one named view; its current view's entity view is kept.
class JnADMetaWhileVarVw : public JnADMetaWhile<JnObj>, public JnADMetaVarLoop {
public:
    JnADMetaWhileVarVw(RyVariable* pVariable, JnObj* pView, RyQueryStoreClient& client);
    ~JnADMetaWhileVarVw() override;
    int fNext() override;
    // The entity view of the current view, null before the first step.
    JnEntVw* pkGetEntityView() const { return m_pEntVw; }
    JnQryObj* pkGetCurrentQuery() const;

private:
    RyQueryStoreClient& m_client;
    RyQueryStoreClient* m_pStepClient = nullptr;
    JnEntVw* m_pEntVw = nullptr;
};

class JnADMetaWhileVwDepRel : public JnADMetaWhile<JnQryTrp> {
public:
    explicit JnADMetaWhileVwDepRel(JnADMetaWhileVarVw* pContext);
    JnADMetaWhileVarVw* pkGetContext() const { return m_pContext; }

private:
    JnADMetaWhileVarVw* m_pContext;
};

// The relations of the view loop's entity: groups 1, 3 and 4 (2513) or 0 and 2 (2514).
class JnADMetaWhileVwRel : public JnADMetaWhile<JnEntRel> {
public:
    JnADMetaWhileVwRel(int iOperation, JnADMetaWhileVarVw* pContext);
    JnADMetaWhileVarVw* pkGetContext() const { return m_pContext; }

private:
    JnADMetaWhileVarVw* m_pContext;
};

class JnADMetaWhileRelAtr : public JnADMetaWhile<JnEntAtr> {
public:
    JnADMetaWhileRelAtr(JnADMetaWhileVwRel* pContext, RyVariable* pVariable);
    JnADMetaWhileVwRel* pkGetContext() const { return m_pContext; }

private:
    JnADMetaWhileVwRel* m_pContext;
};

class JnADMetaWhileVwKeyAtr : public JnADMetaWhile<JnEntAtr> {
public:
    // The key attributes of the entity view; the view loop it came from, null for a named view.
    JnADMetaWhileVwKeyAtr(JnEntVw* pEntVw, JnADMetaWhileVarVw* pContext);
    JnEntVw* pkGetEntityView() const { return m_pEntVw; }
    JnADMetaWhileVarVw* pkGetContext() const { return m_pContext; }

private:
    JnEntVw* m_pEntVw;
    JnADMetaWhileVarVw* m_pContext;
};

class JnADMetaWhileCmpFld : public JnADMetaWhile<JnObj> {
public:
    JnADMetaWhileCmpFld(const JnContainer<JnObj>& components, JnADMetaLoop* pContext)
        : JnADMetaWhile<JnObj>(AD_META_COMPONENTS, components), m_pContext(pContext)
    {
    }
    JnADMetaLoop* pkGetContext() const { return m_pContext; }

private:
    JnADMetaLoop* m_pContext;
};

class JnADMetaWhileFldVal : public JnADMetaWhile<JnQryObj> {
public:
    JnADMetaWhileFldVal(const JnContainer<JnQryObj>& values, JnADMetaLoop* pContext)
        : JnADMetaWhile<JnQryObj>(AD_META_FIELD_VALUES, values), m_pContext(pContext)
    {
    }
    JnADMetaLoop* pkGetContext() const { return m_pContext; }

private:
    JnADMetaLoop* m_pContext;
};

class JnADMetaWhileObj : public JnADMetaWhile<JnQryObj> {
public:
    explicit JnADMetaWhileObj(const JnContainer<JnQryObj>& objects) : JnADMetaWhile<JnQryObj>(AD_META_OBJECTS, objects)
    {
    }
};

class JnADMetaWhileMetaVal : public JnADMetaWhile<JnQryObj> {
public:
    explicit JnADMetaWhileMetaVal(JnQryObj* pValue) : JnADMetaWhile<JnQryObj>(AD_META_DEFINED_VALUE, pValue) {}
};

class JnADMetaWhileInhObj : public JnADMetaWhile<JnQryObj> {
public:
    explicit JnADMetaWhileInhObj(const JnContainer<JnQryObj>& objects)
        : JnADMetaWhile<JnQryObj>(AD_META_INHERITANCE, objects)
    {
    }
};

class JnADMetaWhileObjPrp : public JnADMetaWhile<JnQryTrp> {
public:
    explicit JnADMetaWhileObjPrp(const JnContainer<JnQryTrp>& triples)
        : JnADMetaWhile<JnQryTrp>(AD_META_PROPERTIES, triples)
    {
    }
};

class JnADMetaWhilePrpTgt : public JnADMetaWhile<JnQryObj> {
public:
    explicit JnADMetaWhilePrpTgt(const JnContainer<JnQryObj>& targets)
        : JnADMetaWhile<JnQryObj>(AD_META_PROPERTY_TARGETS, targets)
    {
    }
};

// Whether the loop kind walks model objects rather than variables and their fields.
int fIsMetaObjectLoop(int iKind);
