// What the flat model API keeps between calls: the last error, the handles it has given
// out and the registry of its enumerators (the calls that keep no enumerator use the query
// engine's Global client); and the conventions every function follows (texts out, the type
// index table, the guard that keeps exceptions inside the library).
#pragma once

#include "repository/api/ryflatapi.h"
#include "repository/query/ryquerystoremgr.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rytypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class JnObjType;

// What a handle names; a function accepts a set of kinds.
enum RyApiKind : uint32_t {
    API_OBJECT = 1u << 0,
    API_TRIPLE = 1u << 1,
    API_VERB = 1u << 2,
    API_USER = 1u << 3,
    API_LEVEL = 1u << 4,
    API_LANGUAGE = 1u << 5,
    API_VARIANT = 1u << 6,
    API_VERSION = 1u << 7,
    API_OBJECT_ENUM = 1u << 8,
    API_TRIPLE_ENUM = 1u << 9,
    API_VERB_ENUM = 1u << 10,
};
// A triple is a query object too.
constexpr uint32_t API_ANY_OBJECT = API_OBJECT | API_TRIPLE;

// The handles: ids from 1, never used twice in a run; the same thing keeps its id while
// the table lasts. Emptied whenever a model opens, so that older handles are refused.
class RyApiHandles {
public:
    static RyApiHandles& Get();
    TarnHandle Add(void* p, RyApiKind eKind);
    // The thing a handle names when it is of one of the kinds; null otherwise.
    void* Find(TarnHandle h, uint32_t uKinds) const;
    template <class T> T* Find(TarnHandle h, uint32_t uKinds) const { return static_cast<T*>(Find(h, uKinds)); }
    // Refuses every handle of the thing from now on (an enumerator that is deleted).
    void Forget(void* p);
    void Clear();

private:
    struct Entry {
        void* p;
        RyApiKind eKind;
    };
    std::unordered_map<TarnHandle, Entry> m_byId;
    std::unordered_map<void*, std::vector<TarnHandle>> m_byThing;
    TarnHandle m_hNext = 1;
};

// The base of every enumerator: made ones join the registry, which deletes them when a
// model opens or the library unloads.
class RyAPIEnumerator;
class RyAPIEnumeratorContainer : public JnContainer<RyAPIEnumerator> {
public:
    ~RyAPIEnumeratorContainer();
    // Deletes every enumerator, head first, until none is left.
    void DeleteAll();
};

class RyAPIEnumerator {
public:
    RyAPIEnumerator();
    RyAPIEnumerator(const RyAPIEnumerator&);
    RyAPIEnumerator& operator=(const RyAPIEnumerator&) { return *this; }
    virtual ~RyAPIEnumerator();
    static RyAPIEnumeratorContainer s_Enumerators;
};

// The last error: every function sets it just before it answers; taking it clears it.
HRESULT RyApiResult(HRESULT hr);
HRESULT RyApiTakeLastError();
// Runs the body, keeping any exception inside the library as E_POINTER; the result also
// becomes the last error.
HRESULT RyApiGuard(const std::function<HRESULT()>& fnBody);

// An in/out text: the old one freed and replaced on success; 1 when it was set.
int RyApiSetText(BSTR* pbstr, const char* psz);

// The type index table: row 0 "Any", rows 1 to 34 the known types.
constexpr int kApiTypeRows = 35;
JnObjType* RyApiTypeOfIndex(int iIndex);
int RyApiIndexOfType(JnObjType* pType);

class JnObj;
class JnQryObj;
class JnQryTrp;
// Object and triple handles: a query object's handle is of the triple kind when it is a
// query triple; a triple is found as an object too, an object never as a triple.
TarnHandle RyApiObjHandle(JnQryObj* pQry);
JnQryObj* RyApiFindObj(TarnHandle h);
JnQryTrp* RyApiFindTrp(TarnHandle h);
// The stored object behind a handle's query object; null for a virtual one or one whose
// object is gone.
JnObj* RyApiStoredObj(JnQryObj* pQry);
// A call on the query object of a handle, for the functions that test it before the model:
// E_POINTER for no handle, no out-pointer or a handle that names no object, E_FAIL without
// a model, otherwise what fn answers; kept as the last error.
HRESULT RyApiWithObj(TarnHandle hObj, const void* pOut, const std::function<HRESULT(JnQryObj*)>& fn);
// The same for the functions that test the model first.
HRESULT RyApiWithObjModelFirst(TarnHandle hObj, const void* pOut, const std::function<HRESULT(JnQryObj*)>& fn);
// The table's name of a type: the metamodel's name for rows 1 to 34, empty for any other.
const char* RyApiTypeName(JnObjType* pType);
// Dates: seconds since 1970 in local time (false when they cannot be converted), and
// 1 January 1970, 00:00:00 local time.
bool RyApiLocalTime(int32_t lSeconds, SYSTEMTIME& st);
SYSTEMTIME RyApiEpochDate();
