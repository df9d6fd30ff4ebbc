// The enumerators of the flat model API: each computes its list of query objects, query
// triples or verbs once, when it is made, keeps the query store its handles live in, and is
// walked from its first item again and again. They stay in the registry until a model opens.
#pragma once

#include "repository/api/ryapistate.h"
#include "repository/query/ryquerystoremgr.h"

#include "platform/ryutil/jncontainer.h"

#include <memory>

class JnObj;
class JnObjType;
class JnQryObj;
class JnQryTrp;
class JnVerb;

// The list and its walk. A list holds each item once, in the order it was first reached.
class RyApiListEnumerator : public RyAPIEnumerator {
public:
    // The handle kind of the enumerator: object, triple or verb enumerator.
    explicit RyApiListEnumerator(RyApiKind eKind) : m_list(1), m_eKind(eKind) {}
    RyApiListEnumerator(const RyApiListEnumerator&) = delete;
    RyApiListEnumerator& operator=(const RyApiListEnumerator&) = delete;
    // Its handle is refused from now on.
    ~RyApiListEnumerator() override;

    RyApiKind eGetKind() const { return m_eKind; }
    TarnHandle hGetHandle() { return RyApiHandles::Get().Add(this, m_eKind); }
    int iGetCount() const { return m_list.iGetLength(); }
    // Starts the walk again at the first item; null when there is none.
    void* First();
    void* Next();
    // Ends the filling: the walk needs an iterator only over a list that is not empty.
    void Done();

protected:
    JnContainerImpl m_list;

private:
    RyApiKind m_eKind;
    std::unique_ptr<JnIteratorImpl> m_pIter;
};

template <class T> class Enumerator : public RyApiListEnumerator {
public:
    using RyApiListEnumerator::RyApiListEnumerator;
    T* First() { return static_cast<T*>(RyApiListEnumerator::First()); }
    T* Next() { return static_cast<T*>(RyApiListEnumerator::Next()); }
    void Append(T* p)
    {
        if (p) m_list.AddToTail(p);
    }
    void Remove(T* p) { m_list.Remove(p); }
    // The items in list order, as a copy that the caller may change.
    JnContainer<T> Items() const
    {
        JnContainer<T> items;
        items.CopyContainer(m_list);
        return items;
    }
};

// Query objects (triples among them, as query objects), with a client of its own that
// keeps a store.
class ObjEnumerator : public Enumerator<JnQryObj> {
public:
    ObjEnumerator() : Enumerator<JnQryObj>(API_OBJECT_ENUM) {}
    // A copy of the list; the new enumerator keeps the store of the one it copies too.
    ObjEnumerator(const JnContainer<JnQryObj>& items, const RyQueryStoreClient& keep);
    JnQrySto* pkGetStore() { return m_client.GetQueryStore(); }

protected:
    RyQueryStoreClient m_client;
};

// The enumerators that do their queries through a second client of their own.
class RyApiQueryEnumerator : public ObjEnumerator {
public:
    const RyQueryStoreClient& rkQueryClient() const { return m_query; }

protected:
    // The query object in this enumerator's store; null when it has none there.
    JnQryObj* pkMap(JnQryObj* pQry);
    RyQueryStoreClient m_query;
};

// The stored unscoped objects of a type (of every type but the triple type for none) and
// the virtual ones; objects of library models only with the flag.
class UnscopedObjEnumerator : public RyApiQueryEnumerator {
public:
    UnscopedObjEnumerator(JnObjType* pType, int fLibrary);
};

// The objects a scope scopes, of a type (of every scoped type for none).
class ScopeeEnumerator : public RyApiQueryEnumerator {
public:
    ScopeeEnumerator(JnQryObj* pScope, JnObjType* pType);
};

// The dependants of an object, level by level, without the object itself.
class DependantEnumerator : public RyApiQueryEnumerator {
public:
    explicit DependantEnumerator(JnQryObj* pObj);
};

// The attributes of an entity, or the attributes and keys of a view, in relation rank order.
class AttributeEnumerator : public RyApiQueryEnumerator {
public:
    explicit AttributeEnumerator(JnQryObj* pObj);
};

// The own objects of a name, of any of the types, as the name resolver finds them.
class NamedObjectEnumerator : public Enumerator<JnQryObj> {
public:
    NamedObjectEnumerator(const char* pszName, JnContainer<JnObjType>& types);

private:
    RyQueryStoreClient m_client;
};

// The effective triples of a source, of a verb id (all verbs for 0).
class TripleEnumerator : public Enumerator<JnQryObj> {
public:
    TripleEnumerator(JnQryObj* pSource, LONG lVerbId);

private:
    RyQueryStoreClient m_client;
};

// The visible stored triples that point at a target, of a verb id (all verbs for 0).
class TargetTripleEnumerator : public Enumerator<JnQryObj> {
public:
    TargetTripleEnumerator(JnQryObj* pTarget, LONG lVerbId);

private:
    RyQueryStoreClient m_client;
};

// The verbs from a source type to a target type (either, or both, may be none).
class VerbEnumerator : public Enumerator<JnVerb> {
public:
    VerbEnumerator(JnObjType* pSource, JnObjType* pTarget);
};

// The type list of a type index: its row's type, or every type of rows 1 to 34 for 0.
void RyApiTypesOfIndex(int iIndex, JnContainer<JnObjType>& types);
