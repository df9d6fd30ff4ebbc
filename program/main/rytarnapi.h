// The automation server: the API object that binds ryrepo's flat model API by name, the
// automation class CTarnAPI with its interfaces ITarnAPI and ITarnAPI4, the dispatcher
// CMultiDispatch that routes between them, the adaptor that serves them on the session bus,
// and the registration of the bus service.
#pragma once

#include "program/main/rytarnapitable.h"

#include "platform/rybus/rybus.h"
#include "repository/api/ryflatapi.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// ryrepo's flat functions, looked up by name in the binding order.
class RyTarnApiFunctions {
public:
    // Loads the library ("libryrepo.so" in the program folder when the path is empty). A
    // library that does not load leaves every function unbound, silently; at the first name
    // the library lacks, the box "Error" tells the loader's text and the name, and the
    // library is released with every function unbound.
    explicit RyTarnApiFunctions(const std::string& strLibrary = "");
    ~RyTarnApiFunctions();
    RyTarnApiFunctions(const RyTarnApiFunctions&) = delete;
    RyTarnApiFunctions& operator=(const RyTarnApiFunctions&) = delete;

    bool fIsLoaded() const { return m_hModule != nullptr; }

#define TARN_API_POINTER(name) decltype(&::name) pfn##name = nullptr;
    TARN_FLAT_API(TARN_API_POINTER)
#undef TARN_API_POINTER
    // Method 32 of ITarnAPI answers itself: never bound.
    HRESULT (*pfnGetProcessId)(int32_t* plProcessId) = nullptr;
    // Method 12 of ITarnAPI4 asks the program's active diagram window, not the model
    // library: always bound (RyQueryDiagramNode).
    HRESULT (*pfnQueryDiagramNode)(const char* pszName, int32_t lCode, int32_t* plAnswer) = nullptr;

private:
    void* m_hModule = nullptr;
};

// One method of an interface. Its bus inputs and outputs follow the flat function's
// parameters: a text or a number passed in is an input ("s", "i"), a pointer an output (a
// handle or number "i", a BSTR "s", a date "d", an array of handles "ai"); the handle that
// DeleteObj, DeleteTriple and EndEnum clear is both. The reply starts with the result.
struct RyTarnMethod {
    int iInterface; // 1 ITarnAPI, 2 ITarnAPI4
    int iNumber;    // from 1 in interface order
    const char* pszName;
    const char* pszParams; // the flat function's parameter names, separated by commas
    std::string strIn;     // the bus signature of the inputs
    std::string strOut;    // and of the out values
    // Each parameter's bus type as an input and as an output ("" when it is not one).
    std::vector<std::pair<std::string, std::string>> kinds;
    HRESULT (*pfnCall)(const RyTarnApiFunctions& api, const std::vector<RyBusValue>& in, std::vector<RyBusValue>& out);
};

// The 99 methods, ITarnAPI's before ITarnAPI4's.
const std::vector<RyTarnMethod>& RyTarnMethods();
// A method by interface and number, or by name (compared without regard to case); null
// when there is none.
const RyTarnMethod* RyFindTarnMethod(int iInterface, int iNumber);
const RyTarnMethod* RyFindTarnMethod(int iInterface, const std::string& strName);
// The bus signature of a list of values.
std::string RyBusSignature(const std::vector<RyBusValue>& values);

// The introspection document of an automation object, which "TarnAPI.xml" holds.
std::string RyTarnApiIntrospection();
// An automation date from a SYSTEMTIME (its day of week and milliseconds ignored).
double RySystemTimeToDate(const SYSTEMTIME& st);

// The position query of outside tools on the active window, when it is a diagram: with a
// name (at most 127 characters used), 1000 the node's x, 1001 its y, 1002 its width, another
// code its height, -1 for a name no node has; with an empty name 1002 the default node width,
// 1003 the default height, another code -1. -1 when no diagram window is active.
HRESULT RyQueryDiagramNode(const char* pszName, int32_t lCode, int32_t* plAnswer);

class CTarnAPI;

// Routes dispatch ids to the object's two interfaces. An id's high word is the tag of an
// interface entry (0 for both until the first name lookup, then 1 and 2), its low word the
// method's number.
class CMultiDispatch {
public:
    explicit CMultiDispatch(CTarnAPI* pObject) : m_pObject(pObject) {}

    HRESULT GetIDsOfNames(const std::string& strName, int32_t* pDispId);
    // The first entry whose tag is the id's high word and whose interface has the method and
    // takes the inputs calls it: its result goes to phrResult and the answer is S_OK.
    // DISP_E_MEMBERNOTFOUND when no entry has the method, DISP_E_BADPARAMCOUNT or
    // DISP_E_TYPEMISMATCH when the inputs do not fit it.
    HRESULT Invoke(int32_t iDispId, const std::vector<RyBusValue>& in, HRESULT* phrResult,
                   std::vector<RyBusValue>& out);

    int32_t iTag(int iEntry) const { return m_aiTags[iEntry]; }

private:
    CTarnAPI* m_pObject;
    int32_t m_aiTags[2] = {0, 0};
    bool m_fTagged = false;
};

// The automation class: every method forwards to its flat function, except GetProcessId.
class CTarnAPI {
public:
    static constexpr int kITarnAPI = 1;
    static constexpr int kITarnAPI4 = 2;

    explicit CTarnAPI(const std::string& strLibrary = "");

    // A method with inputs of its signature (checked by the caller); E_NOTIMPL when its
    // function is not bound, E_INVALIDARG, without calling it, for a text with a character
    // Windows-1252 lacks.
    HRESULT Call(const RyTarnMethod& method, const std::vector<RyBusValue>& in, std::vector<RyBusValue>& out);

    // Method 32 of ITarnAPI.
    HRESULT GetProcessId(int32_t* plProcessId);
    // The date methods: E_POINTER for a null result, without calling the flat function; a
    // date variant on success; a failed flat result unchanged.
    HRESULT GetObjLastChangeDate(TarnHandle hObj, VARIANT* pvDate);
    HRESULT GetObjFlag(TarnHandle hObj, TarnHandle* phUser, int32_t* pfFlagged, VARIANT* pvDate);

    CMultiDispatch& Dispatch() { return m_dispatch; }
    const RyTarnApiFunctions& Api() const { return *m_pApi; }

private:
    std::unique_ptr<RyTarnApiFunctions> m_pApi;
    CMultiDispatch m_dispatch{this};
};

// The unix user id of a caller by its unique bus name; false when it cannot be told.
using RyPeerUidFn = std::function<bool(const std::string& strPeer, uint32_t& uid)>;

// The adaptor on the session bus. "/TarnAPI" answers "TarnAPI.ClassFactory.CreateInstance"
// with the path "/TarnAPI/<n>" of a new CTarnAPI, which serves "TarnAPI.ITarnAPI",
// "TarnAPI.ITarnAPI4" and "TarnAPI.Dispatch"; its "Release", or its creator leaving the bus,
// frees it. An instance belongs to the peer that created it: another peer's call, release
// or introspection of it is refused (AccessDenied). A caller whose user id is not the
// program's, or cannot be told, is refused everything, whatever the bus's policy lets in.
// While a call runs every box answers its default at once (RyUnattendedModalService); a
// call whose method failed after such boxes answers Failed, its text the method's result
// ("0x80004005:") followed by the boxes' texts.
class RyTarnApiServer : public RyBusHandler {
public:
    static constexpr const char* kServiceName = "TarnAPI.Server";
    static constexpr const char* kRootPath = "/TarnAPI";

    // fnPeerUid tells a caller's user id (empty: the bus daemon is asked).
    explicit RyTarnApiServer(std::string strLibrary = "", RyPeerUidFn fnPeerUid = {});
    ~RyTarnApiServer() override;

    // Serves the objects on the session bus; false when there is none.
    bool fStart();
    void Stop();
    // The well-known name, while the program holds the instance lock.
    bool fOwnName();
    void ReleaseName();
    bool fOwnsName() const { return m_fOwnsName; }
    size_t iInstances() const { return m_instances.size(); }

    RyBusAnswer Introspect(const std::string& strPath, const std::string& strSender, std::string& strXml) override;
    RyBusAnswer Call(const RyBusCall& call, std::vector<RyBusValue>& reply) override;
    void PeerGone(const std::string& strPeer) override;

private:
    struct Instance {
        std::shared_ptr<CTarnAPI> pObject;
        std::string strOwner;
    };
    Instance* pkFindInstance(const std::string& strPath);
    void Free(std::map<int32_t, Instance>::iterator it);
    // The caller runs as the program's user (a peer that holds an instance was checked
    // when it created it).
    bool fAdmits(const std::string& strSender);
    // A call, with the result of the method it ran (S_OK for none).
    RyBusAnswer Serve(const RyBusCall& call, std::vector<RyBusValue>& reply, HRESULT& hrMethod);
    bool fOwnsInstance(const std::string& strSender) const;

    std::string m_strLibrary;
    RyPeerUidFn m_fnPeerUid;
    RyBusServer m_bus{this};
    std::map<int32_t, Instance> m_instances;
    int32_t m_iNext = 1;
    bool m_fOwnsName = false;
};

// The registration switches of the command line.
enum class RyRegSwitch { None, Register, Unregister };
// After a "-" or "/", the whole rest of the command line equal to "RegServer" or
// "UnregServer" without regard to case.
RyRegSwitch RyFindRegistrationSwitch(const std::vector<std::string>& args);
// The folder of the user's data: $XDG_DATA_HOME, else "~/.local/share".
std::string RyUserDataHome();
// Registers the program as the service "TarnAPI.Server": the service file with the program
// and "-Embedding", and a copy of the program folder's "TarnAPI.xml"; on failure the box
// naming "TarnAPI.xml", and 0.
int fRegisterTarnServer(const std::string& strProgram);
// Removes both files; 0 when one stays.
int fUnregisterTarnServer();
