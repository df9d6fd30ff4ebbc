// The component fields of generated functions: the base of the wrapper classes of a
// package, the event handler of a function, the optional-argument code and our __uuidof.
#ifndef RYCOMFLD_H
#define RYCOMFLD_H

typedef long SCODE;
#define DISP_E_PARAMNOTFOUND ((SCODE)0x80020004L)

// The interface id of a wrapper class.
struct RyGuid {
    unsigned long a;
};
template <class T> const RyGuid& RyUuidOf()
{
    static const RyGuid guid = {0};
    return guid;
}
#define __uuidof(x) RyUuidOf<x>()

// What every wrapper class of a package derives from: creation, release and event mapping;
// its accessors and methods are the package's.
class RyComObject : public RyFld {
public:
    RyComObject() = default;
    RyComObject(const RyComObject& obj) = default;
    // Another wrapper of the package, or a variant holding one.
    RyComObject& operator=(const RyFld& fld);
    void CreateInstance(LPCSTR pszDllName, LPCSTR pszName, pRyFunctionData p);
    void Release();
    void UnMapEvents();
    void MapEvent(pRyFunctionData p, const RyGuid& iid, long lDispId, int iEventId, RyVariable* pCallVariable);
    void CastFromSCODE(SCODE sc);
};

// The event handler of a function with component events.
class RyComHandler {
public:
    explicit RyComHandler(const pRyFunctionData p);
    virtual ~RyComHandler();
    virtual void EventHandler() = 0;
    virtual void MapEvents() = 0;
    // The event id of the event being handled.
    int iGetAction();
    void Start();

protected:
    pRyFunctionData p_fnc_data;
};

#endif
