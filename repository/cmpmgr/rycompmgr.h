// The component manager: the one place that knows the model objects of imported COM type
// libraries, which wrapper stands for which object, which package kind an object belongs
// to and the default value of each COM attribute verb. The application object holds the
// one manager; clients reach it through RyComponentManagerClient.
#pragma once

#include "repository/utils/rycallbacks.h"

#include "platform/oleaut/oaregstore.h"
#include "platform/oleaut/oleauto.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/jnhashtable.h"
#include "platform/ryutil/rystring.h"

#include <vector>

class JnObj;
class JnObjType;
class JnVerb;
class ProgressControl;
class TextControl;
class Window;
class RyCMObjectBase;
class RyComponent;
struct RyCMListCtlData;
struct RyCMListPkgData;
class RyComponentManager;
class RyPackage;

class RyComponentManagerRepo {
public:
    RyComponentManagerRepo() = default;
    RyComponentManagerRepo(const RyComponentManagerRepo&) = default;
    RyComponentManagerRepo& operator=(const RyComponentManagerRepo&) = default;
    virtual ~RyComponentManagerRepo();
    virtual RyComponentManager* GetManager() = 0;

    // A new wrapper of the package under this manager, whatever its kind (the caller
    // deletes it); null for null. By name: the unscoped package of that name.
    RyPackage* get_Package(JnObj* pObj);
    RyPackage* get_Package(const RyString& strName);

    // New wrappers of the stored components that are registered controls (the caller deletes
    // them); the container is emptied first. 1 when it stays empty, else 0.
    int32_t get_ImportedControls(JnContainer<RyComponent>& out, RyTypeLibStore& store = RyProgramTypeLibStore());

protected:
    // Deletes the unscoped package of that name from the local model: 1 when there was none
    // or it went, 0 when the deletion was refused.
    int RemoveExistingPkg(const RyString& strName, Window* pParent);
};

class RyComponentManager : public RyComponentManagerRepo {
public:
    RyComponentManager();
    RyComponentManager(const RyComponentManager&) = delete;
    RyComponentManager& operator=(const RyComponentManager&) = delete;
    ~RyComponentManager() override;

    RyComponentManager* GetManager() override { return this; }
    // Deletes the package wrappers of the list and empties it.
    void ReSet();
    void AddRef() { ++m_iRefCount; }
    void Release() { --m_iRefCount; }
    static int GetRefCount() { return m_iRefCount; }

    // Every message of the component manager and the import goes through here: the count
    // of messages rises first.
    template <class... Args> static int Report(int iMsgId, Args... args)
    {
        ++m_lMsgCount;
        return pkRepoCallbacks()->ErrorLog(iMsgId, args...);
    }
    static int32_t GetMessageCount() { return m_lMsgCount; }
    static void ResetMessageCount() { m_lMsgCount = 0; }
    static void IncrementMessageCount() { ++m_lMsgCount; }

    // While defaults are skipped, a system value equal to its verb's default is not stored.
    int fGetSkipDefaults() const { return m_fSkipDefaults; }
    void SetSkipDefaults(int f) { m_fSkipDefaults = f; }
    int fSkipDft(JnVerb* pVerb, const RyString& strValue) const;
    static const RyString& GetComFieldPkgName() { return m_strComFieldPkgName; }

    // The COM import's configuration file beside the program; none without the program's
    // folder. Lines and words are read whole, however long.
    static RyString GetComTabFileName();
    // The text after the key of the first line that begins with it, in upper case; empty
    // without one.
    static RyString ReadCfgLine(const RyString& strKey);
    // Whether the word, upper-cased, is one of the list's words (blanks and commas part them).
    static int fStringInString(const RyString& strList, const char* pszWord);
    // The package of the COM system fields the file names, read until found.
    static RyString InitComFieldPkgName();
    // Makes the system fields the map lacks in the package of that name and maps them.
    static int CreateComponentSysFields(const RyString& strPackage);
    // The system field of a COM type id, the newest mapped; for IDispatch and IUnknown with a
    // scope, that package's interface. A missing id reads the file while the map is short.
    static JnObj* GetSysField(unsigned short vt, JnObj* pScope);
    // Empties the map; the fields stay in the model.
    static void DeleteSysFieldMap();

    // Registered type libraries through the registration store.
    static int GetLatestVerOfTypeLib(const GUID& libid, RyString& strVersion,
                                     RyTypeLibStore& store = RyProgramTypeLibStore());
    static int GetLatestVerOfTypeLib(const GUID& libid, unsigned long& ulMajor, unsigned long& ulMinor,
                                     RyTypeLibStore& store = RyProgramTypeLibStore());
    // The first registered file of the version that exists, else the last one registered.
    static RyString GetPathOfPkg(const GUID& libid, unsigned long ulMajor, unsigned long ulMinor,
                                 RyTypeLibStore& store = RyProgramTypeLibStore());
    static RyString GetPathOfPkg(RyPackage* pPackage, RyTypeLibStore& store = RyProgramTypeLibStore());
    static RyString GetPathOfLatestPkgVer(const GUID& libid, RyTypeLibStore& store = RyProgramTypeLibStore());

    // Package wrappers the manager owns: made (finding or making the package) and found.
    JnContainer<RyPackage>& get_PackageList() { return m_packages; }
    RyPackage* get_newPackage(const RyString& strName, JnObj* pScope);
    RyPackage* get_ExistingPackage(const RyString& strName, JnObj* pScope);

    // A new wrapper of the object (the caller deletes it), or null when no wrapper stands
    // for it.
    static RyCMObjectBase* GetComponentObject(JnObj* pObj);
    // The text of the object's own original-name property when it has one, else its name;
    // empty for null.
    static RyString GetOriginalName(JnObj* pObj);

    // Lookups by name: a name that is no valid model name is compared with original names.
    // The three through imports look in the package, then in the packages it imports.
    static JnObj* FindObject(JnObjType* pType, const RyString& strName, JnObj* pScope);
    static JnObj* GetComponentObj(const RyString& strName, JnObj* pPackage);
    static JnObj* GetInterfaceObj(const RyString& strName, JnObj* pPackage);
    static JnObj* GetFieldObj(const RyString& strName, JnObj* pPackage);
    static JnObj* GetTypeDefObj(JnObj* pObj);
    static void GetAllScopedRealObjs(JnObj* pObj, JnContainer<JnObj>& out);

    // Lookups by UUID; among several matches the lowest surrogate.
    static JnObj* GetComponentObj(const GUID& clsid);
    static JnObj* GetFieldObj(const GUID& guid, JnObj* pPackage);
    static JnObj* GetInterfaceObj(RyPackage* pPackage, const GUID& iid);
    static JnObj* GetPackageObj(const GUID& libid, unsigned long ulMajor, unsigned long ulMinor);
    static int GetUUIDNmeForPkg(JnObj* pPackage, RyString& strUUID);
    static int GetUUIDForPkg(JnObj* pPackage, GUID& guid);
    static int GetUUIDForComp(JnObj* pComponent, GUID& guid);
    // The UUID name of a GUID: 32 hexadecimal digits.
    static RyString UUIDName(const GUID& guid);

    // Makes the user of that name the owner of the package and of all it scopes.
    static int ChangePackageUser(JnObj* pPackage, const RyString& strUser);
    // The registered toolbox bitmap of each component of the package, at 32 by 32 on magenta,
    // as the component's picture named by the file.
    static void AddComponentBitmaps(JnObj* pPackage, const RyString& strFile,
                                    RyTypeLibStore& store = RyProgramTypeLibStore());

    // The import wizard's entry points: import the entry's library as the named package, with
    // the progress dialog's caption, lines and bar and the array that collects the names of
    // the packages made. The message is the import's summaries, or a line that the package
    // could not be imported. Always 1. A control's import keeps the packages of this manager.
    int ImportComponentTypeLib(RyCMListPkgData* pEntry, const RyString& strPackage, int iImportOption, Window* pParent,
                               int fSkipDefaults, TextControl* pDialog, TextControl* pLibText, TextControl* pStatusText,
                               ProgressControl* pBar, std::vector<RyString*>* pPackages, RyString& strMessage,
                               RyTypeLibStore& store = RyProgramTypeLibStore());
    int ImportComponentControl(RyCMListCtlData* pEntry, const RyString& strPackage, int iImportOption, Window* pParent,
                               int fSkipDefaults, TextControl* pDialog, TextControl* pLibText, TextControl* pStatusText,
                               ProgressControl* pBar, std::vector<RyString*>* pPackages, RyString& strMessage,
                               RyTypeLibStore& store = RyProgramTypeLibStore());

    // Package kinds, by the package's kind value.
    static int IsComPkg(JnObj* pObj);
    static int IsComConnPkg(JnObj* pObj);
    static int IsEJBConnectorPkg(JnObj* pObj);
    static int IsServiceConnectorPkg(JnObj* pObj);
    static int IsServiceWrapperPkg(JnObj* pObj);
    // The kind of the package at the top of the object's scope chain.
    static int IsComObj(JnObj* pObj);
    static int IsComConnObj(JnObj* pObj);
    static int IsEJBConnectorObj(JnObj* pObj);
    static int IsServiceConnectorObj(JnObj* pObj);
    static int IsServiceWrapperObj(JnObj* pObj);
    // Members.
    static int IsMethod(JnObj* pObj);
    static int IsProperty(JnObj* pObj);
    static int IsEvent(JnObj* pObj);
    static int IsDefaultMethod(JnObj* pObj);
    static int IsDefaultProperty(JnObj* pObj);
    static int IsHiddenProp(JnObj* pObj);
    static int IsRestrictedProp(JnObj* pObj);
    static int IsLCID(JnObj* pObj);
    // Types; a typedef stands for what it is a typedef of.
    static int IsEnum(JnObj* pObj);
    static int IsStruct(JnObj* pObj);
    static int IsScopedEnum(JnObj* pObj);
    static int IsScopedStruct(JnObj* pObj);
    static int IsHiddenIFace(JnObj* pObj);
    // Whether the text is a valid model object name (quietly).
    static int IsRyValidName(const RyString& strName);
    // The verb's default value: 1 with it, 0 when the verb has none.
    static int get_DefaultSysValue(JnVerb* pVerb, RyString& strValue);
    static int fIsDefaultVal(JnVerb* pVerb, const RyString& strValue);

protected:
    static int IsEnumStruct(JnObj* pObj, JnVerb* pVerb);
    // The package's IUnknown (13) or IDispatch interface, or that of a package it imports.
    static JnObj* GetIntField(unsigned short vt, JnObj* pPackage);
    // Every type id from 2 to 31 but the safe-array, pointer, array and user-defined ones.
    static int fIfAllSysFieldsLoaded();

private:
    friend class RyComponentManagerClient;

    JnContainer<RyPackage> m_packages;
    int m_fSkipDefaults = 1;
    static int m_iRefCount;
    static int32_t m_lMsgCount;
    static RyString m_strComFieldPkgName;
    static JnHashTable<JnObj> m_sysFieldMap;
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
