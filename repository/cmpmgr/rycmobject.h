// The base of the component manager's wrappers: a light handle on one model object of an
// imported COM type library (package, component, interface, method, field), made under the
// component manager. Every property lives in the model, never in the wrapper: a setter
// writes a triple at once, a getter reads the effective triples through a query store.
#pragma once

#include "platform/oleaut/oatypeinfo.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"

#include <functional>
#include <unordered_set>

class JnObj;
class JnObjType;
class JnQryTrp;
class JnTriple;
class JnVerb;
class RyComField;
class RyComponent;
class RyComponentManager;
class RyInterface;
class RyIntMethod;
class RyIntMethodParm;
class RyIntProperty;
class RyPackage;

// A query triple a setter or lookup gives back stands for the stored triple until the model
// next changes.
class RyCMObjectBase {
public:
    // The object of that name, type and scope, found or made.
    RyCMObjectBase(RyComponentManager* pManager, const RyString& strName, JnObjType* pType, JnObj* pScope);
    RyCMObjectBase(RyComponentManager* pManager, JnObj* pObj) : m_pObj(pObj), m_pManager(pManager) {}
    RyCMObjectBase(const RyCMObjectBase&) = default;
    RyCMObjectBase& operator=(const RyCMObjectBase&) = default;
    // Frees nothing: the wrapper owns neither its object nor its manager.
    virtual ~RyCMObjectBase();
    // Appends the targets of the source's effective triples of the verb that are stored
    // objects, in rank order; 0 when the source cannot be read. The filters are not used.
    virtual int GetTripleTargets(JnObj* pSource, JnVerb* pVerb, JnContainer<JnObj>& targets, JnObj* pFilter,
                                 JnVerb* pFilterVerb);
    // The help context as decimal text, and the help file; empty in this class.
    virtual RyString get_HelpContext();
    virtual RyString get_HelpFile();
    // The help string is the object's narrative.
    virtual int32_t put_HelpString(const RyString& str);
    virtual RyString get_HelpString();

    JnObj* GetBaseObj() const { return m_pObj; }
    void SetBaseObj(JnObj* pObj) { m_pObj = pObj; }
    RyComponentManager* GetManager() const { return m_pManager; }
    const char* pszName() const;

    // Objects by name: a valid model name is looked up as the object's name, any other text
    // as its original name; missing, made with fCreate (under a generated valid name for an
    // original name), and scoped through the scope verb when one is given.
    JnObj* GetObjectA(const RyString& strName, JnObjType* pType, JnObj* pScope, int fCreate, JnVerb* pScopeVerb);
    JnObj* GetVariable(const RyString& strName, JnObj* pScope, int fCreate);
    // The unscoped system object of the name, made when missing.
    static JnObj* GetSystemObject(const char* pszName);

    // Triples. The static form links two objects; the others turn a value text into the
    // target first, with the base object (or a triple) as the source.
    static JnQryTrp* CreateTriple(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget);
    JnQryTrp* CreateTriple(const RyString& strValue, JnVerb* pVerb);
    JnQryTrp* CreateTriple(const RyString& strValue, JnVerb* pVerb, JnObj* pScope, JnVerb* pScopeVerb);
    JnQryTrp* CreateTriple(const RyString& strValue, JnVerb* pVerb, JnTriple* pSource);
    JnQryTrp* CreateBoolTriple(int fValue, JnVerb* pVerb, JnTriple* pSource);
    JnQryTrp* CreateTripleForVar(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget, const RyString& strVar,
                                 JnVerb* pVarVerb);
    static void RemoveTriple(JnQryTrp* pTriple);
    // While one is alive, the stored triples that the linking CreateTriple makes or finds are
    // noted in it, so that an update can take away what it did not make again.
    class TripleNotes {
    public:
        TripleNotes();
        TripleNotes(const TripleNotes&) = delete;
        TripleNotes& operator=(const TripleNotes&) = delete;
        ~TripleNotes();
        bool fNoted(const JnTriple* pTriple) const { return m_noted.count(pTriple) != 0; }

    private:
        friend class RyCMObjectBase;
        std::unordered_set<const JnTriple*> m_noted;
        TripleNotes* m_pOuter;
    };
    static void NoteTriple(TripleNotes& notes, const JnTriple* pTriple);
    static JnQryTrp* GetTriple(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget, int fCreate);
    static JnObj* GetTripleTarget(JnObj* pSource, JnVerb* pVerb);
    // The target of the object's own typedef triple, one step: a typedef of itself is none.
    static JnObj* GetTypedefTarget(JnObj* pObj, JnVerb* pVerb);
    // The stored triple a query triple stands for; null for none.
    static JnTriple* GetRealTriple(JnQryTrp* pTriple);
    // Whether the object is one of the type; never for a null object or type.
    static bool fIsOfType(JnObj* pObj, JnObjType* pType);
    // The application's component manager; null without an application.
    static RyComponentManager* GetAppManager();
    // The object's first visible own triple of the verb (to the target when one is given):
    // never one it has by inheritance or as a typedef.
    static JnTriple* GetOwnTriple(JnObj* pObj, JnVerb* pVerb, JnObj* pTarget = nullptr);
    // The text of the target of that triple; "0" for a missing number, else empty.
    RyString GetOwnTextProperty(JnObj* pObj, JnVerb* pVerb);
    // The target of the first effective triple of the verb on a triple, inherited or not.
    static JnObj* GetTripleTargetOn(JnQryTrp* pTriple, JnVerb* pVerb);
    // The source's first triple of the verb by rank, hidden ones admitted.
    static JnQryTrp* GetTripleWithHidden(JnObj* pSource, JnVerb* pVerb);
    static JnQryTrp* GetInheritedTriple(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget);
    static JnObj* GetInheritedTripleTarget(JnObj* pSource, JnVerb* pVerb);
    // Each object a stored object inherits from, in the query store's order, made real and
    // handed to the test until it accepts one: that one, else null.
    static JnObj* FindInherited(JnObj* pObj, const std::function<bool(JnObj*)>& fAccept);
    // As GetTripleTargets, but inherited targets are made objects of the local model.
    static int GetInheritedTripleTargets(JnObj* pSource, JnVerb* pVerb, JnContainer<JnObj>& targets, JnObj* pFilter,
                                         JnVerb* pFilterVerb);

    // Text and boolean properties: a label's text or the target's name; "0" for a missing
    // number; a missing boolean is the verb's default.
    RyString GetTextProperty(JnObj* pObj, JnVerb* pVerb);
    RyString GetTextPropertyWork(JnObj* pTarget);
    RyString GetInheritedTextProperty(JnObj* pObj, JnVerb* pVerb);
    int GetBoolProperty(JnObj* pObj, JnVerb* pVerb);

    // Collections: 0 with elements, 1 with none, 2 when the object cannot be read (or, for
    // texts, at the first empty one). The caller owns the new elements.
    int32_t GetCollection(JnObj* pObj, JnVerb* pVerb, JnContainer<GUID>& out, int fFlag);
    int32_t GetCollection(JnObj* pObj, JnVerb* pVerb, JnContainer<RyString>& out, int fFlag);
    int32_t GetCollection(JnObj* pObj, JnVerb* pVerb, JnContainer<RyPackage>& out, int fFlag);
    int32_t GetCollection(JnObj* pObj, JnVerb* pVerb, JnContainer<RyInterface>& out, int fFlag);
    int32_t GetCollection(JnObj* pObj, JnVerb* pVerb, JnContainer<RyComponent>& out, int fFlag);
    int32_t GetCollection(JnObj* pObj, JnVerb* pVerb, JnContainer<RyComField>& out, int fFlag);
    int32_t GetCollection(JnObj* pObj, JnVerb* pVerb, JnContainer<RyIntMethod>& out, int fFlag);
    int32_t GetCollection(JnObj* pObj, JnVerb* pVerb, JnContainer<RyIntProperty>& out, int fFlag);
    // Parameters of the kind the verb stands for; with the flag, inherited ones made real.
    int32_t GetCollection(JnObj* pObj, JnVerb* pVerb, JnContainer<RyIntMethodParm>& out, int fFlag);
    int32_t GetCollectionCount(JnObj* pObj, JnVerb* pVerb, JnObj* pFilter, JnVerb* pFilterVerb, int fInherited);
    // A new wrapper of the target at the position, by the verb's types; null past the end.
    RyCMObjectBase* GetCollectionItem(int iPos, JnObj* pObj, JnVerb* pVerb, JnObj* pFilter, JnVerb* pFilterVerb,
                                      int iUnused);
    RyString GetCollectionItemString(int iPos, JnObj* pObj, JnVerb* pVerb, JnObj* pFilter, JnVerb* pFilterVerb,
                                     int iUnused);
    // The item at the position as the wrapper class asked for; null, the item freed, when it
    // is of another class.
    template <class T> T* GetCollectionItemAs(int iPos, JnObj* pObj, JnVerb* pVerb)
    {
        RyCMObjectBase* pItem = GetCollectionItem(iPos, pObj, pVerb, nullptr, nullptr, 0);
        auto* p = dynamic_cast<T*>(pItem);
        if (!p) delete pItem;
        return p;
    }

    // Large properties of an object; the setters store no empty text (0 stored, 2 not).
    static RyString get_Label(JnObj* pObj);
    static int32_t put_Label(JnObj* pObj, const RyString& str);
    static RyString get_Narrative(JnObj* pObj);
    static int32_t put_Narrative(JnObj* pObj, const RyString& str);
    static RyString get_Value(JnObj* pObj);
    static int32_t put_Value(JnObj* pObj, const RyString& str);

    // The outermost scope, or the first EJB-connector package on the way up.
    JnObj* pobjGetPkg();
    // A new wrapper of that package (the caller deletes it), or null.
    RyPackage* get_Package();
    RyString get_PackageName();
    // The immediate scope's name, a dot and the name.
    RyString get_ScopedName();
    // The help file of the object's package; empty without one.
    RyString GetPackageHelpFile();

protected:
    // A version kept as two numbers: "major.minor" read from the object, the major
    // number's triple written on the base object.
    RyString GetVersion(JnObj* pObj, JnVerb* pMajor, JnVerb* pMinor, unsigned long& ulMajor, unsigned long& ulMinor);
    JnQryTrp* PutVersion(unsigned long ulMajor, unsigned long ulMinor, JnVerb* pMajor, JnVerb* pMinor);
    // The target of the base object's own typedef triple as a new wrapper of the class (the
    // caller deletes it); null without one.
    template <class T> T* NewTypedefWrapper(JnVerb* pVerb) const
    {
        JnObj* pTarget = GetTripleTarget(GetBaseObj(), pVerb);
        return pTarget ? new T(GetAppManager(), pTarget) : nullptr;
    }
    JnObj* CreateObjectByRyName(const RyString& strName, JnObjType* pType, JnObj* pScope, JnVerb* pScopeVerb);
    // A new wrapper of the target for a collection of the verb.
    template <class T> int32_t GetWrapperCollection(JnObj* pObj, JnVerb* pVerb, JnContainer<T>& out);
    // Custom data: each item a Value named by the GUID's name form, scoped by the owner
    // (through the scope verb when one is given) and linked from the source (the owner or a
    // triple) by the verb, with the item's text as its value. Stops at the first item that
    // fails; the last result.
    HRESULT PutCustData(const CUSTDATA& data, JnVerb* pVerb, JnObj* pOwner, JnObj* pSource, JnVerb* pScopeVerb);
    // The value of the owner's custom-data item of the GUID; empty without one.
    static RyString GetCustData(JnObj* pOwner, JnVerb* pVerb, const GUID& guid);
    // Custom data the fetch reads through the type information's second interface, handed on
    // success to the store with the fetch's result, freed after: E_POINTER without type
    // information, E_NOINTERFACE without the second interface, else the last result.
    template <class Fetch, class Store> static HRESULT ReadCustData(ITypeInfo* pInfo, Fetch fetch, Store store)
    {
        if (!pInfo) return E_POINTER;
        CComPtr<ITypeInfo2> pInfo2;
        HRESULT hr = pInfo->QueryInterface(IID_ITypeInfo2, reinterpret_cast<void**>(&pInfo2));
        if (FAILED(hr) || !pInfo2) return FAILED(hr) ? hr : E_NOINTERFACE;
        CUSTDATA data{};
        hr = fetch(*pInfo2, &data);
        if (SUCCEEDED(hr)) hr = store(data, hr);
        ClearCustData(&data);
        return hr;
    }

private:
    JnObj* CreateObjectByOriginalName(const RyString& strName, JnObjType* pType, JnObj* pScope, JnVerb* pScopeVerb);
    JnObj* GetObjectByRyName(const RyString& strName, JnObjType* pType, JnObj* pScope, int fCreate, JnVerb* pScopeVerb);
    JnObj* GetObjectByOriginalName(const RyString& strName, JnObjType* pType, JnObj* pScope, int fCreate,
                                   JnVerb* pScopeVerb);
    // The target object a value text stands for under the verb; null when none is stored.
    JnObj* CreateTriple_GetTargetObject(const RyString& strValue, JnVerb* pVerb, JnObj* pScope, JnVerb* pScopeVerb);

    JnObj* m_pObj = nullptr;
    RyComponentManager* m_pManager = nullptr;
};

// The first wrapper of the list that has an object and passes the test, taken out of the
// list (the caller has it); the others are deleted.
template <class T, class F> T* RyTakeFirst(JnContainer<T>& list, F fMatch)
{
    T* pFound = nullptr;
    for (T* p : list)
        if (!pFound && p && p->GetBaseObj() && fMatch(p)) pFound = p;
    if (pFound) list.Remove(pFound);
    list.FlushData();
    return pFound;
}
