// The variables of a function's action diagram and the store that holds them: one counted
// store a function, shared by the editor, the palette, the parser and the generators, kept
// in one table of stores and derived again from the model only when the model changed.
#pragma once

#include "actiondiagram/variable/ryvarkey.h"

#include "repository/panel/rypanelelement.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class JnObj;
class JnADBlock;
class JnADToken;
class JnQryObj;
class JnVerb;
class RyVariableStore;

// A counted object: the users count it, its owner frees it once the count is 0.
class RySharedObject {
public:
    RySharedObject() = default;
    RySharedObject(const RySharedObject&) = delete;
    RySharedObject& operator=(const RySharedObject&) = delete;
    // Reports a count that is not 0.
    virtual ~RySharedObject();

    int32_t iGetUseCount() const { return m_iUseCount; }

private:
    friend class RySharedObjectPtr;
    int32_t m_iUseCount = 0;
};

// One counted use of a shared object; it never deletes the object.
class RySharedObjectPtr {
public:
    RySharedObjectPtr(const RySharedObjectPtr&) = delete;
    RySharedObjectPtr& operator=(const RySharedObjectPtr&) = delete;
    ~RySharedObjectPtr();

protected:
    explicit RySharedObjectPtr(RySharedObject* pObject);
    RySharedObject* pkGetObject() const { return m_pObject; }

private:
    RySharedObject* m_pObject;
};

class RyVariable {
public:
    RyVariable() = default;
    RyVariable(const RyVariable&) = delete;
    RyVariable& operator=(const RyVariable&) = delete;
    ~RyVariable() = default;

    void Init(JnObj* const pSubject, JnObj* const pOwner, RyVariableKey& key);
    void SetExists() { m_fExists = 1; }
    void DropExists() { m_fExists = 0; }
    int fExists() const { return m_fExists; }

    int fIsValid();
    RyVarClass eClass() const { return m_key.eClass(); }
    RyVarClass eGroupClass() const { return eRyVarGroupClass(eClass()); }
    int operator==(RyVariableKey& key) { return m_key.fMatch(key); }

    JnObj* pobjVariable() { return m_key.pobjVariable(); }
    JnObj* pobjBase() const { return m_key.pobjBase(); }
    JnObj* pobjCalled() const { return m_key.pobjCalled(); }
    JnObj* pobjOldOwner() const { return m_key.pobjOldOwner(); }
    JnObj* pobjSubject() const { return m_pSubject; }
    JnObj* GetOwner() const { return m_pOwner; }
    RyVariableKey& rKey() { return m_key; }
    // Each field's element flag is 1 when the owner holds it through a dual triple.
    JnContainer<JnObj>& rFields() { return m_fields; }
    JnContainer<JnObj>& rViews() { return m_views; }
    // The called object, or without one the base object: what a parameter variable is of.
    JnObj* pobjReference() const { return pobjCalled() ? pobjCalled() : pobjBase(); }

    int fIsMulti() const { return m_iMultiple > 1; }
    int iGetMultiOccurrence() const { return m_iMultiple > 1 ? m_iMultiple : 1; }
    void SetMultiple(int i) { m_iMultiple = i; }
    void SetOccurence(int i) { m_iOccurrence = i; }
    int iGetOccurence() const { return m_iOccurrence; }
    void SetClassPrefix(int f) { m_fClassPrefix = f; }
    void SetOwnerPrefix(int f) { m_fOwnerPrefix = f; }
    void SetSubPrefix(int f) { m_fSubPrefix = f; }
    void SetLibraryPrefix(int f) { m_fLibraryPrefix = f; }
    int fGetClassPrefix() const { return m_fClassPrefix; }
    int fGetOwnerPrefix() const { return m_fOwnerPrefix; }
    int fGetSubPrefix() const { return m_fSubPrefix; }
    int fGetLibraryPrefix() const { return m_fLibraryPrefix; }

    // Refills fields, views and multiple when the shared query store changed.
    void Populate();
    // Makes a field, attribute or view a member through the class's membership verb
    // qualified by the variable; 1 when the triples were made. The caller populates again.
    int fAddObject(JnObj* const pObject);

    // Names, each written to the variable's buffer and valid until its next name request:
    // the full name once the store qualified it, else the object's name ("???" and the last
    // name when the variable no longer resolves); the full name with the parts asked for or
    // flagged; the object's library-qualified name (null when not valid); the key's last name.
    const char* pszName();
    const char* pszFullName(int fClass, int fOwner, int fSub, int fLibrary);
    const char* pszBaseName();
    const char* pszLastName() { return m_key.pszLastName(); }

private:
    RyString ObjectName(int fLibrary);

    int m_fExists = 0;
    int m_iOccurrence = 0;
    int m_iMultiple = 1;
    int m_fClassPrefix = 0;
    int m_fOwnerPrefix = 0;
    int m_fSubPrefix = 0;
    int m_fLibraryPrefix = 0;
    RyVariableKey m_key;
    JnObj* m_pSubject = nullptr;
    JnObj* m_pOwner = nullptr;
    RyString m_strName;
    JnContainer<JnObj> m_fields;
    JnContainer<JnObj> m_views;
    int32_t m_iPopulated = -1;
};

// Which function a Call statement or a call token of the diagram calls.
struct RyCallReference {
    JnObj* pCalled;
    JnADBlock* pCall;
    JnADToken* pToken;
    // The block the call was anchored in when the store last saw it, which indexes the record.
    JnADBlock* pAnchor = nullptr;
};

// A counted use of the store of an object, made when missing.
class RyVariableStoreView : public RySharedObjectPtr {
public:
    explicit RyVariableStoreView(JnObj* pSubject);
    RyVariableStore* pkGetStore() const;
    JnObj* pobjSubject() const { return m_pSubject; }

private:
    JnObj* m_pSubject;
};

class RyVariableStore : public RySharedObject {
public:
    RyVariableStore();
    RyVariableStore(const RyVariableStore&) = delete;
    RyVariableStore& operator=(const RyVariableStore&) = delete;
    ~RyVariableStore() override;

    void Init(JnObj* pFunction);
    // Derives the variables again when the local model changed and renews the calls. With
    // fKeepCalls the recorded calls and the variables they made stay as they are: the calls are
    // resolved as they are entered, so an entry's parse need not walk them all again.
    void LookUp(int fPanelElements, int fKeepCalls = 0);
    void LookUpPanelElements();
    RyPanelElement* pkFindPanelElement(RyPanelElementKey& key);
    const JnContainer<RyPanelElement>& rPanelElements() const { return m_panelElements; }
    // The variable of the key, made when missing.
    RyVariable* pkFindVariable(RyVariableKey& key);
    void GetValidVariables(JnContainer<RyVariable>& out);
    // Gives same-named variables distinct names by occurrence indexes and prefix flags.
    void AssignNameQualifiers();
    // The first valid variable whose full name, with ever fewer parts forced, is the name.
    RyVariable* pkFindVariableByName(const char* const pszName);
    // The valid variables whose object's name (library-qualified where flagged) is the name.
    int iCountVariablesNamed(const char* pszName, JnContainer<RyVariable>* pList);

    void AddCalledFunction(JnObj* pObj);
    int fHasCalledFunction(JnObj* pObj);
    void ClearCalls(int fAll);
    // 1 when the record of the call is new or names another function.
    int fAddCallReference(JnObj* pCalled, JnADBlock* pCall, JnADToken* pToken);
    // The call records that name the function.
    std::vector<RyCallReference*> CallsTo(JnObj* pCalled) const;
    // A block being destroyed: the call records of it and of the calls anchored in it go,
    // and the variables' tokens lose their references to it.
    void ForgetBlock(JnADBlock* pBlock);
    // The same for the blocks of a tree at once, in one walk of the variables.
    void ForgetBlocks(const std::vector<JnADBlock*>& blocks);

    // The function a Call statement (or an instruction's call token) calls, seen from the
    // store's function; the call is recorded and its parameter variables looked up.
    JnObj* pobjGetCalledFunction(JnADBlock* pBlock, JnADToken* pToken);
    void LookUpCallVariables(JnObj* pCalled, JnADBlock* pCall, JnADToken* pToken);
    // The object of the store's function that pObj of pFrom stands for.
    JnObj* pobjMapObject(JnObj* pObj, JnObj* pFrom, RyVariable* pVariable);

    JnVerb* pkGetVariableVerb(RyVarClass eClass, JnVerb** ppQualifierVerb);
    // A new variable of the class in the model and in the store, its names qualified again;
    // the Variable, System and Number objects it needs are made on query. 1 on success.
    int fCreateVariable(const char* pszName, RyVarClass eClass, int iOccurs);
    JnObj* pobjGetClassOwner(RyVarClass eClass);

    JnObj* pobjGetFunction() const { return m_pFunction; }
    JnObj* pobjGetPanel() const { return m_pPanel; }
    JnObj* pobjGetReport() const { return m_pReport; }
    JnObj* pobjGetPage() const { return m_pPage; }
    RyVariable* pkGetSystemVariable() const { return m_pSystem; }
    int fIsMeta() const { return m_fMeta; }
    const JnContainer<RyVariable>& rVariables() const { return m_variables; }

    // Valid, and for a parameter variable of a call that still stands in the diagram.
    int fIsUsable(RyVariable* pVariable);
    const JnContainer<RyCallReference>& rCallReferences() const { return m_calls; }

private:
    void AddVariable(RyVariable* pVariable);
    // The first variable in store order among the candidates that the test accepts.
    template <class Fn> RyVariable* pkFirstMatching(const RyVarClass eClass, JnObj* pVariableObj, Fn fnTest);
    // Empties the call-reference records and their indexes, the records not deleted.
    void TakeCalls(JnContainer<RyCallReference>& out);
    void RemoveCall(RyCallReference* pRef);
    // Files the record under its call's present anchor.
    void IndexAnchor(RyCallReference* pRef);

    int m_fMeta = 0;
    JnObj* m_pFunction = nullptr;
    JnObj* m_pPanel = nullptr;
    JnObj* m_pPage = nullptr;
    JnObj* m_pReport = nullptr;
    int m_fPanelElements = 0;
    RyVariable* m_pSystem = nullptr;
    JnContainer<RyVariable> m_variables;
    // The variables by class and variable object, each in store order with its place in the
    // store; variables of a standard name, whose object can be found again under another
    // one, are kept apart.
    struct VarKey {
        int eClass;
        JnObj* pObj;
        bool operator==(const VarKey&) const = default;
    };
    struct VarKeyHash {
        size_t operator()(const VarKey& k) const
        {
            return std::hash<JnObj*>()(k.pObj) * 31 + std::hash<int>()(k.eClass);
        }
    };
    std::unordered_map<VarKey, std::vector<RyVariable*>, VarKeyHash> m_byKey;
    std::vector<RyVariable*> m_standard;
    std::unordered_map<const RyVariable*, size_t> m_place;
    JnContainer<RyCallReference> m_calls;
    // The records by call block and by called object.
    std::unordered_multimap<JnADBlock*, RyCallReference*> m_callsByBlock;
    std::unordered_multimap<JnObj*, RyCallReference*> m_callsByCalled;
    std::unordered_multimap<JnADBlock*, RyCallReference*> m_callsByAnchor;
    JnContainer<RyVariableStoreView> m_called;
    // How many views of m_called each called object has.
    std::unordered_map<JnObj*, int32_t> m_calledCount;
    int32_t m_iLookedUp = -1;
    JnContainer<RyPanelElement> m_panelElements;
    // The mappings of a variable's objects from pFrom's owner of them into pTo's, cached.
    void MapFunctionObjects(JnObj* pFrom, JnObj* pTo, RyVariable* pVariable);
    // Mappings made since the last derivation, by source object, from-function and the
    // variable mapped through (null for an object mapped by itself).
    struct MapKey {
        JnObj* pObj;
        JnObj* pFrom;
        RyVariable* pVariable;
        bool operator==(const MapKey&) const = default;
    };
    struct MapKeyHash {
        size_t operator()(const MapKey& k) const
        {
            return (std::hash<JnObj*>()(k.pObj) * 31 + std::hash<JnObj*>()(k.pFrom)) * 31 +
                   std::hash<RyVariable*>()(k.pVariable);
        }
    };
    std::unordered_map<MapKey, JnObj*, MapKeyHash> m_mapped;
};

// The table of the functions' stores, keyed by the function object itself.
class RyVarStoreTable {
public:
    // Registers itself as the one table (VAR_TABLES), to forget its stores when the local model goes.
    RyVarStoreTable();
    RyVarStoreTable(const RyVarStoreTable&) = delete;
    RyVarStoreTable& operator=(const RyVarStoreTable&) = delete;
    // Lets the stores release each other, deletes them and clears VAR_TABLES.
    ~RyVarStoreTable();

    RyVariableStore* pkFind(JnObj* pFunction) const;
    RyVariableStore* pkFindOrCreate(JnObj* pFunction);
    // Removes and deletes the function's store when nothing uses it.
    void FreeUnused(JnObj* pFunction);
    void FreeAllUnused();
    // The model goes: its stores are no longer found; those still viewed (by a window closed
    // but not yet deleted) are kept apart and go once unused.
    void ForgetModel();
    // The Environment variable's fields in the field table's order, shared by every store:
    // walked for again only when the model or its configuration changed since.
    const std::vector<JnObj*>& rEnvironmentFields();

private:
    void FreeRetired();

    std::unordered_map<JnObj*, RyVariableStore*> m_stores;
    std::vector<RyVariableStore*> m_retired;
    std::vector<JnObj*> m_environmentFields;
    int32_t m_iEnvironmentCount = -1;
    int32_t m_iEnvironmentContext = -1;
};

// The one table of variable stores; null until a store is first asked for, and again once
// the table is deleted (at exit and whenever a model is opened or created).
extern RyVarStoreTable* VAR_TABLES;

// Whether the function's function type is named "Meta".
int fRyIsMetaFunction(JnObj* pFunction);

// The function's store, made with the table when missing; nothing is looked up yet.
RyVariableStore* pkRyGetVariableStore(JnObj* const pFunction);
// Deletes the function's store unless it is used, so that the next user derives it anew.
void pkRyCleanUpVarStore(JnObj* const pFunction);

// What the callback object answers from the stores: the fields of the function's valid
// Input variables in store order (0 without store), the element of the function's store
// (made when missing), and the freeing of every store that nothing uses.
int RyGetInputVariablesFields(JnQryObj* pFunction, JnContainer<JnObj>& fields);
RyPanelElement* pkRyFindPanelElementInVarStore(RyPanelElementKey& key, JnObj* pFunction);
void RyFreeUnusedVarStores();
