// The generation objects of COM components and interfaces: what a component implements and
// holds, and an interface's properties, methods, event methods and extended interfaces,
// each gathered on first request and kept for the object's life.
#pragma once

#include "repository/genobj/jngenobj.h"

#include "platform/ryutil/jncontainer.h"

class RyGenCom : public JnGenObj {
public:
    RyGenCom(JnObj* pObj, JnQrySto* pStore);
    RyGenCom(JnQryObj* pQry, int fSameStore);
    ~RyGenCom() override;

    // The interfaces the component implements (each element's flag 1 for the default one),
    // or only the default ones.
    int iGetImplementedInterfaces(JnContainer<JnObj>& out, int fDefaultOnly);
    int iGetMethodObjects(JnContainer<JnObj>& out);
    int iGetPropertyObjects(JnContainer<JnObj>& out);

private:
    void GatherTargets(JnVerb* pVerb, JnContainer<JnObj>& list, int32_t& fGathered);

    int32_t m_fImplGathered = 0;
    int32_t m_fPropsGathered = 0;
    int32_t m_fMethodsGathered = 0;
    JnContainer<JnObj> m_implemented;
    JnContainer<JnObj> m_methods;
    JnContainer<JnObj> m_properties;
};

class RyGenInt : public JnGenObj {
public:
    // The selection of members: kinds, and whether to leave out those of IDispatch and
    // IUnknown.
    enum : unsigned long { kProperties = 1, kMethods = 2, kEventMethods = 4, kNoBaseMembers = 8 };

    RyGenInt(JnObj* pObj, JnQrySto* pStore);
    RyGenInt(JnQryObj* pQry, int fSameStore);
    ~RyGenInt() override;

    // The interface is IDispatch or IUnknown, whatever the case.
    int fIsBaseInterface() const { return m_fBaseInterface; }
    // Whether a component of the interface's package has it as its source interface.
    int fHasEventMethods();
    // The members of the selected kinds, each once; each element's flag 1 when it comes
    // from IDispatch or IUnknown. Sorted by display name on request.
    int iGetInterfaceObjects(JnContainer<JnQryObj>& out, unsigned long ulSelection, int fSort);
    int iGetInterfaceObjects(JnContainer<JnObj>& out, unsigned long ulSelection, int fSort);
    // Every interface reached through extensions, each followed by those it extends.
    int iGetExtendedInterfaces(JnContainer<JnObj>& out);

private:
    void InitBaseInterface();
    // The kind's lists, gathered once; 0 for a kind it is gathering already (an
    // inheritance cycle).
    void Gather(int iKind);

    int32_t m_fHasEvents = 0;
    int32_t m_fEventsComputed = 0;
    int32_t m_afGathered[3] = {};
    int32_t m_afGathering[3] = {};
    int32_t m_fExtendedGathered = 0;
    int32_t m_fExtendedGathering = 0;
    int32_t m_fBaseInterface = 0;
    JnContainer<JnQryObj> m_aQryLists[3];
    JnContainer<JnObj> m_aObjLists[3];
    JnContainer<JnObj> m_extended{1};
};
