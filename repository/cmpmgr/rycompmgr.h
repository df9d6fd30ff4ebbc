// The component manager: the one place that knows the model objects of imported COM type
// libraries and which wrapper stands for which object. The application object holds the
// one manager; clients reach it through RyComponentManagerClient.
#pragma once

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"

class JnObj;
class RyCMObjectBase;
class RyComponentManager;
class RyPackage;

class RyComponentManagerRepo {
public:
    RyComponentManagerRepo() = default;
    RyComponentManagerRepo(const RyComponentManagerRepo&) = default;
    RyComponentManagerRepo& operator=(const RyComponentManagerRepo&) = default;
    virtual ~RyComponentManagerRepo();
    virtual RyComponentManager* GetManager() = 0;
};

class RyComponentManager : public RyComponentManagerRepo {
public:
    RyComponentManager();
    RyComponentManager(const RyComponentManager&) = delete;
    RyComponentManager& operator=(const RyComponentManager&) = delete;
    ~RyComponentManager() override;

    RyComponentManager* GetManager() override { return this; }
    // Empties the list of package wrappers.
    void ReSet();
    void AddRef() { ++m_iRefCount; }
    void Release() { --m_iRefCount; }
    static int GetRefCount() { return m_iRefCount; }

    JnContainer<RyPackage>& get_PackageList() { return m_packages; }
    int fGetSkipDefaults() const { return m_fSkipDefaults; }
    static const RyString& GetComFieldPkgName() { return m_strComFieldPkgName; }

    // A new wrapper of the object (the caller deletes it), or null when no wrapper stands
    // for it.
    static RyCMObjectBase* GetComponentObject(JnObj* pObj);
    // The text of the object's own original-name property when it has one, else its name;
    // empty for null.
    static RyString GetOriginalName(JnObj* pObj);
    // Whether the object, or one it inherits from, is an enumeration of an imported type
    // library; none is until the wrappers exist.
    static int IsEnum(JnObj* pObj);

private:
    friend class RyComponentManagerClient;

    JnContainer<RyPackage> m_packages;
    int m_fSkipDefaults = 1;
    static int m_iRefCount;
    static RyString m_strComFieldPkgName;
};

// A handle on the application's component manager, made on first use; handles count as
// clients of the manager.
class RyComponentManagerClient {
public:
    RyComponentManagerClient();
    RyComponentManagerClient(const RyComponentManagerClient&) = delete;
    RyComponentManagerClient& operator=(const RyComponentManagerClient&) = delete;
    // Leaves the manager in place.
    ~RyComponentManagerClient();
    operator RyComponentManager*() const;
    RyComponentManager* operator->() const;
};
