// The automation server: the API object, the method table built from the flat functions'
// types, CTarnAPI, CMultiDispatch, the bus adaptor and the service registration.
#include "program/main/rytarnapi.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/ryresource.h"
#include "program/diagram/jndiagframe.h"
#include "resources/ids/wizards.h"
#include "winbase/main/jnwinmdibase.h"
#include "repository/utils/jnapplication.h"

#include <dlfcn.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <tuple>
#include <utility>

namespace {
// A bus text as Windows-1252 bytes; false when a character has no byte.
bool fToCp1252(const std::u16string& str, std::string& strOut)
{
    strOut.clear();
    for (char16_t u : str) {
        int c = RyUnitToCp1252(u);
        // The euro sign U+20AC becomes byte 0x80, while a Greek letter has no byte and ends the
        // conversion. After false, strOut holds only the characters before the bad one.
        if (c < 0) return false;
        strOut += static_cast<char>(c);
    }
    return true;
}

// A BSTR of the flat API (one unit per byte) as a bus text; the BSTR is freed.
std::u16string TakeBstr(BSTR bstr)
{
    // The stored length is used and not a terminator, so zero units inside the text survive. A
    // null BSTR gives an empty text, and freeing null does nothing.
    std::u16string str = bstr ? std::u16string(bstr, SysStringLen(bstr)) : std::u16string();
    SysFreeString(bstr);
    return str;
}

// The handles of an array variant; the variant is cleared.
std::vector<int32_t> TakeHandles(VARIANT& v)
{
    std::vector<int32_t> handles;
    // A variant of another type, or without an array, gives no handles but is still cleared below.
    if (v.vt == (VT_ARRAY | VT_I4) && v.parray) {
        // These starting bounds make the loop run zero times if the bounds cannot be read. The
        // upper bound is inclusive, so an empty array also has 0 and -1.
        LONG lLow = 0, lHigh = -1;
        SafeArrayGetLBound(v.parray, 1, &lLow);
        SafeArrayGetUBound(v.parray, 1, &lHigh);
        for (LONG i = lLow; i <= lHigh; ++i) {
            int32_t h = 0;
            if (SafeArrayGetElement(v.parray, &i, &h) == S_OK) handles.push_back(h);
        }
    }
    // This frees the array and leaves the variant empty, so the second VariantClear in the owner's
    // destructor has nothing left to free.
    VariantClear(&v);
    return handles;
}

// One parameter of a flat function: what it takes from the bus inputs, what it gives to
// the outputs. The primary form is a number passed in.
template <class T, bool fInOut = false> struct Param {
    // The bus type codes of the parameter on each side; an empty text means that it takes no part
    // there. Joined over all parameters they make up the method's signatures.
    static constexpr const char* kIn = "i";
    static constexpr const char* kOut = "";
    int32_t value = 0;
    // Reading an input moves p on by one, and a parameter without an input must leave p alone.
    // That keeps p in step with the input signature.
    bool fLoad(const RyBusValue*& p, HRESULT&) { return value = (p++)->i, true; }
    T Get() { return value; }
    void Store(std::vector<RyBusValue>&) {}
};

template <> struct Param<const char*> {
    static constexpr const char* kIn = "s";
    static constexpr const char* kOut = "";
    // The converted bytes live in the parameter object, because the flat function gets a bare
    // pointer to them.
    std::string value;
    bool fLoad(const RyBusValue*& p, HRESULT& hr)
    {
        // The failure goes into hr while p still moves on, so the later parameters load from their
        // right places. The call itself is then left out.
        if (!fToCp1252((p++)->str, value)) hr = E_INVALIDARG;
        return true;
    }
    const char* Get() { return value.c_str(); }
    void Store(std::vector<RyBusValue>&) {}
};

template <> struct Param<const OLECHAR*> {
    static constexpr const char* kIn = "s";
    static constexpr const char* kOut = "";
    std::u16string value;
    bool fLoad(const RyBusValue*& p, HRESULT& hr)
    {
        value = (p++)->str;
        std::string strBytes;
        // The conversion is only a test and its bytes are dropped: the function gets the 16-bit
        // text, held to the same characters as the narrow form.
        if (!fToCp1252(value, strBytes)) hr = E_INVALIDARG;
        return true;
    }
    const OLECHAR* Get() { return value.c_str(); }
    void Store(std::vector<RyBusValue>&) {}
};

template <bool fInOut> struct Param<int32_t*, fInOut> {
    // An in-out handle appears in both signatures, a plain result only among the outputs.
    static constexpr const char* kIn = fInOut ? "i" : "";
    static constexpr const char* kOut = "i";
    int32_t value = 0;
    bool fLoad(const RyBusValue*& p, HRESULT&)
    {
        if (fInOut) value = (p++)->i;
        return true;
    }
    int32_t* Get() { return &value; }
    void Store(std::vector<RyBusValue>& out) { out.push_back(RyBusValue::Int(value)); }
};

template <> struct Param<BSTR*> {
    static constexpr const char* kIn = "";
    static constexpr const char* kOut = "s";
    BSTR value = nullptr;
    bool fLoad(const RyBusValue*&, HRESULT&) { return true; }
    BSTR* Get() { return &value; }
    void Store(std::vector<RyBusValue>& out)
    {
        out.push_back(RyBusValue::Text(TakeBstr(value)));
        // TakeBstr has freed the string, and the null keeps the destructor from freeing it again.
        value = nullptr;
    }
    // Frees the string when Store was never reached, for instance after an exception.
    ~Param() { SysFreeString(value); }
};

template <> struct Param<SYSTEMTIME*> {
    static constexpr const char* kIn = "";
    static constexpr const char* kOut = "d";
    SYSTEMTIME value{};
    bool fLoad(const RyBusValue*&, HRESULT&) { return true; }
    SYSTEMTIME* Get() { return &value; }
    void Store(std::vector<RyBusValue>& out) { out.push_back(RyBusValue::Double(RySystemTimeToDate(value))); }
};

template <> struct Param<VARIANT*> {
    static constexpr const char* kIn = "";
    static constexpr const char* kOut = "ai";
    VARIANT value;
    Param() { VariantInit(&value); }
    ~Param() { VariantClear(&value); }
    bool fLoad(const RyBusValue*&, HRESULT&) { return true; }
    VARIANT* Get() { return &value; }
    // The handles are copied out and the variant emptied in one step.
    void Store(std::vector<RyBusValue>& out) { out.push_back(RyBusValue::Ints(TakeHandles(value))); }
};

template <> struct Param<VARIANT> {
    static constexpr const char* kIn = "ai";
    static constexpr const char* kOut = "";
    VARIANT value;
    Param() { VariantInit(&value); }
    ~Param() { VariantClear(&value); }
    bool fLoad(const RyBusValue*& p, HRESULT& hr)
    {
        const std::vector<int32_t>& handles = (p++)->ai;
        SAFEARRAY* psa = SafeArrayCreateVector(VT_I4, 0, static_cast<ULONG>(handles.size()));
        // The comma sets hr first and then returns; hr keeps the function from being called with
        // an empty variant.
        if (!psa) return hr = E_OUTOFMEMORY, true;
        for (LONG i = 0; i < static_cast<LONG>(handles.size()); ++i) SafeArrayPutElement(psa, &i, &handles[i]);
        value.vt = VT_ARRAY | VT_I4;
        value.parray = psa;
        return true;
    }
    // The copy shares the array with this object, which stays its owner and frees it in the
    // destructor. The called function may read it but must not free it.
    VARIANT Get() { return value; }
    void Store(std::vector<RyBusValue>&) {}
};

// The flat functions whose handle parameter is cleared by the call.
template <auto Member> constexpr bool kInOut = false;
// True turns every int32_t* parameter of that function into an input as well as an output: the
// client sends the handle and gets back its changed value.
template <> constexpr bool kInOut<&RyTarnApiFunctions::pfnDeleteObj> = true;
template <> constexpr bool kInOut<&RyTarnApiFunctions::pfnDeleteTriple> = true;
template <> constexpr bool kInOut<&RyTarnApiFunctions::pfnEndEnum> = true;

// Only int32_t* has a form for the flag. Given true, another type such as const char* would miss
// its specialisation and fall back to the plain number form.
template <class T, bool fInOut>
using ParamOf = std::conditional_t<std::is_same_v<T, int32_t*>, Param<T, fInOut>, Param<T>>;

template <auto Member, class F> struct Forwarder;
// Takes the function's parameter types apart and pairs each with its Param, so the signatures and
// the call all follow from the declaration of the pointer.
template <auto Member, class... Args> struct Forwarder<Member, HRESULT (*)(Args...)> {
    // For parameters (const char*, int32_t, int32_t*) this joins "s", "i" and "" into "si", and
    // Out gives "i".
    static std::string In() { return (std::string() + ... + ParamOf<Args, kInOut<Member>>::kIn); }
    static std::string Out() { return (std::string() + ... + ParamOf<Args, kInOut<Member>>::kOut); }
    static std::vector<std::pair<std::string, std::string>> Kinds()
    {
        return {{ParamOf<Args, kInOut<Member>>::kIn, ParamOf<Args, kInOut<Member>>::kOut}...};
    }
    // Reads the inputs without counting them, so in must already have been matched against the
    // method's strIn, as Invoke and Serve do before they call.
    static HRESULT Call(const RyTarnApiFunctions& api, const std::vector<RyBusValue>& in, std::vector<RyBusValue>& out)
    {
        // Holds the storage of all arguments until the outputs have been stored.
        std::tuple<ParamOf<Args, kInOut<Member>>...> params;
        const RyBusValue* p = in.data();
        HRESULT hr = S_OK;
        // A fold over the comma operator runs strictly from left to right, which the shared
        // pointer p depends on. Function arguments would promise no such order.
        std::apply([&](auto&... param) { (param.fLoad(p, hr), ...); }, params);
        auto pfn = api.*Member;
        // A failed load skips the call, and a function that is not bound answers E_NOTIMPL.
        if (hr == S_OK) hr = pfn ? std::apply([&](auto&... param) { return pfn(param.Get()...); }, params) : E_NOTIMPL;
        // Outputs are stored after a failure too, with their starting values if the call was
        // skipped, so their number still fits the signature.
        std::apply([&](auto&... param) { (param.Store(out), ...); }, params);
        return hr;
    }
};

HRESULT CallGetProcessId(const RyTarnApiFunctions&, const std::vector<RyBusValue>&, std::vector<RyBusValue>& out)
{
    // Needs neither the inputs nor the library, so it answers even when the library could not be
    // loaded.
    out.push_back(RyBusValue::Int(static_cast<int32_t>(getpid())));
    return S_OK;
}

std::vector<RyTarnMethod> MakeMethods()
{
    std::vector<RyTarnMethod> methods;
// Each row draws its signatures and its call from the type of the pointer named pfn plus the
// method's name. A new method therefore needs such a pointer, and its table entry cannot drift
// from it.
#define TARN_METHOD(iface, n, name, params)                                                                            \
    methods.push_back({iface, n, #name, params,                                                                        \
                       Forwarder<&RyTarnApiFunctions::pfn##name, decltype(RyTarnApiFunctions::pfn##name)>::In(),       \
                       Forwarder<&RyTarnApiFunctions::pfn##name, decltype(RyTarnApiFunctions::pfn##name)>::Out(),      \
                       Forwarder<&RyTarnApiFunctions::pfn##name, decltype(RyTarnApiFunctions::pfn##name)>::Kinds(),    \
                       &Forwarder<&RyTarnApiFunctions::pfn##name, decltype(RyTarnApiFunctions::pfn##name)>::Call});
#define TARN_METHOD1(n, name, params) TARN_METHOD(1, n, name, params)
#define TARN_METHOD2(n, name, params) TARN_METHOD(2, n, name, params)
    TARN_ITARNAPI_METHODS(TARN_METHOD1)
    TARN_ITARNAPI4_METHODS(TARN_METHOD2)
#undef TARN_METHOD2
#undef TARN_METHOD1
#undef TARN_METHOD
    // GetProcessId has no flat function.
    methods[31].pfnCall = &CallGetProcessId;
    // This pointer is set by hand to a function of the program, so the compiler is made to check
    // that the two types agree.
    static_assert(std::is_same_v<decltype(RyTarnApiFunctions::pfnQueryDiagramNode), decltype(&RyQueryDiagramNode)>);
    return methods;
}

std::string ToUtf8(const std::u16string& str)
{
    std::string strBytes;
    for (char16_t u : str) {
        int c = RyUnitToCp1252(u);
        // A character without a byte becomes '?'. No method name contains one, so the lookup fails
        // as it should for an unknown name.
        strBytes += static_cast<char>(c < 0 ? '?' : c);
    }
    return RyCp1252ToUtf8(strBytes);
}

void Tell(const std::string& strText)
{
    // Without a modal service the text is dropped.
    if (RyModalService* pService = RyGetModalService())
        pService->MessageBox(strText.c_str(), RyResText(kTxtWizardErrorCaption), MB_OK | MB_ICONINFORMATION, nullptr);
}
} // namespace

RyTarnApiFunctions::RyTarnApiFunctions(const std::string& strLibrary)
{
    // Set before the library is loaded, as it does not depend on it.
    pfnQueryDiagramNode = &RyQueryDiagramNode;
    std::string strPath = strLibrary.empty() ? std::string(RyGetProgramDir()) + "/libryrepo.so" : strLibrary;
    // RTLD_NOW resolves every symbol here, so a library with something missing fails at once and
    // not in the middle of a later call.
    m_hModule = dlopen(strPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_hModule) return;
    bool fComplete = true;
// The empty dlerror call drops an older error, so that the text read after dlsym belongs to this
// name. After the first missing function the rest are skipped, which limits the user to one
// message.
#define TARN_API_BIND(name)                                                                                            \
    if (fComplete) {                                                                                                   \
        dlerror();                                                                                                     \
        pfn##name = reinterpret_cast<decltype(pfn##name)>(dlsym(m_hModule, #name));                                    \
        if (!pfn##name) {                                                                                              \
            const char* pszError = dlerror();                                                                          \
            Tell(std::string(pszError ? pszError : "") + ": '" #name "'");                                             \
            fComplete = false;                                                                                         \
        }                                                                                                              \
    }
    TARN_FLAT_API(TARN_API_BIND)
#undef TARN_API_BIND
    if (fComplete) return;
        // Nothing may call into the released library.
#define TARN_API_CLEAR(name) pfn##name = nullptr;
    TARN_FLAT_API(TARN_API_CLEAR)
#undef TARN_API_CLEAR
    dlclose(m_hModule);
    // Keeps the destructor from closing the library a second time.
    m_hModule = nullptr;
}

RyTarnApiFunctions::~RyTarnApiFunctions()
{
    if (m_hModule) dlclose(m_hModule);
}

const std::vector<RyTarnMethod>& RyTarnMethods()
{
    // Built at the first use and never changed afterwards, so the pointers that RyFindTarnMethod
    // returns stay valid while the program runs.
    static const std::vector<RyTarnMethod> methods = MakeMethods();
    return methods;
}

const RyTarnMethod* RyFindTarnMethod(int iInterface, int iNumber)
{
    for (const RyTarnMethod& method : RyTarnMethods())
        if (method.iInterface == iInterface && method.iNumber == iNumber) return &method;
    return nullptr;
}

const RyTarnMethod* RyFindTarnMethod(int iInterface, const std::string& strName)
{
    // The lookup by name ignores case, for clients that come through GetIDsOfNames. A direct bus
    // call is matched exactly, in Serve.
    for (const RyTarnMethod& method : RyTarnMethods())
        if (method.iInterface == iInterface && strcasecmp(method.pszName, strName.c_str()) == 0) return &method;
    return nullptr;
}

std::string RyBusSignature(const std::vector<RyBusValue>& values)
{
    std::string strSig;
    // A text followed by a number gives "si", the form in which the method table keeps its inputs.
    for (const RyBusValue& value : values) strSig += value.strType;
    return strSig;
}

double RySystemTimeToDate(const SYSTEMTIME& st)
{
    // Days from 1899-12-30, by the civil calendar's day count.
    int64_t y = st.wYear, m = st.wMonth, d = st.wDay;
    // The year is counted from March, which puts the leap day at its very end; January and
    // February belong to the year before.
    y -= m <= 2;
    // Rounds down for negative years as well, so that yoe stays within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Days since 1 March: 1 March gives 0 and 1 January gives 306.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 5 January 2024, y is 2023, era 5, yoe 23, doy 310 and doe 8710. That makes 730485 + 8710
    // - 719468 + 25569 = 45296.
    const int64_t iDays = era * 146097 + doe - 719468 + 25569; // 1970-01-01 is day 25569
    // The time as a part of the day, without milliseconds: 18:00 is 0.75. For 06:00 on 29 December
    // 1899, which is day -1, the 0.25 is taken away and gives -1.25, not -0.75.
    const double dTime = (st.wHour * 3600.0 + st.wMinute * 60.0 + st.wSecond) / 86400.0;
    // Before day 0 the fraction counts away from zero, as automation dates do.
    return iDays >= 0 ? iDays + dTime : iDays - dTime;
}

namespace {
void AddArg(std::ostringstream& xml, const char* pszName, const char* pszType, const char* pszDirection)
{
    // The texts go in unescaped, so names and types must not contain XML markup characters.
    xml << "      <arg name=\"" << pszName << "\" type=\"" << pszType << "\" direction=\"" << pszDirection << "\"/>\n";
}

void AddInterface(std::ostringstream& xml, int iInterface, const char* pszName)
{
    xml << "  <interface name=\"" << pszName << "\">\n";
    for (const RyTarnMethod& method : RyTarnMethods()) {
        if (method.iInterface != iInterface) continue;
        xml << "    <method name=\"" << method.pszName << "\">\n";
        std::vector<std::string> names;
        std::string strNames = method.pszParams;
        // Splits "a,b,c" into three names, which are matched to the method's kinds by position.
        // The names in the table must therefore stand in the order of the function's parameters.
        for (size_t at = 0; at < strNames.size();) {
            size_t comma = strNames.find(',', at);
            if (comma == std::string::npos) comma = strNames.size();
            names.push_back(strNames.substr(at, comma - at));
            at = comma + 1;
        }
        // The inputs in the flat function's order, then the result and the outputs.
        std::vector<std::pair<std::string, std::string>> outArgs;
        for (size_t i = 0; i < method.kinds.size() && i < names.size(); ++i) {
            // An in-out parameter passes both tests and is listed twice under one name, once in
            // each direction.
            if (!method.kinds[i].first.empty()) AddArg(xml, names[i].c_str(), method.kinds[i].first.c_str(), "in");
            if (!method.kinds[i].second.empty()) outArgs.emplace_back(names[i], method.kinds[i].second);
        }
        // The result comes before the other outputs, as Serve builds its reply in that order.
        AddArg(xml, "hr", "i", "out");
        for (const auto& [strName, strType] : outArgs) AddArg(xml, strName.c_str(), strType.c_str(), "out");
        xml << "    </method>\n";
    }
    xml << "  </interface>\n";
}
} // namespace

std::string RyTarnApiIntrospection()
{
    std::ostringstream xml;
    xml << "<!DOCTYPE node PUBLIC \"-//freedesktop//DTD D-BUS Object Introspection 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd\">\n"
           "<node>\n"
           "  <interface name=\"org.freedesktop.DBus.Introspectable\">\n"
           "    <method name=\"Introspect\">\n"
           "      <arg name=\"xml_data\" type=\"s\" direction=\"out\"/>\n"
           "    </method>\n"
           "  </interface>\n";
    AddInterface(xml, CTarnAPI::kITarnAPI, "TarnAPI.ITarnAPI");
    AddInterface(xml, CTarnAPI::kITarnAPI4, "TarnAPI.ITarnAPI4");
    // These methods are not in the table, so they are described by hand. Names, types and order
    // must match the Dispatch branches of Serve.
    xml << "  <interface name=\"TarnAPI.Dispatch\">\n"
           "    <method name=\"GetIDsOfNames\">\n";
    AddArg(xml, "name", "s", "in");
    AddArg(xml, "hr", "i", "out");
    AddArg(xml, "dispid", "i", "out");
    xml << "    </method>\n"
           "    <method name=\"Invoke\">\n";
    // The two inputs together make the signature "iav" that Serve asks for.
    AddArg(xml, "dispid", "i", "in");
    AddArg(xml, "args", "av", "in");
    AddArg(xml, "hr", "i", "out");
    AddArg(xml, "result", "i", "out");
    AddArg(xml, "values", "av", "out");
    xml << "    </method>\n"
           "    <method name=\"Release\">\n";
    AddArg(xml, "hr", "i", "out");
    xml << "    </method>\n"
           "  </interface>\n"
           "</node>\n";
    return xml.str();
}

// Each object binds its own set of functions; the dynamic loader counts the openings, so closing
// one object's handle leaves the others' usable.
CTarnAPI::CTarnAPI(const std::string& strLibrary) : m_pApi(std::make_unique<RyTarnApiFunctions>(strLibrary)) {}

HRESULT CTarnAPI::Call(const RyTarnMethod& method, const std::vector<RyBusValue>& in, std::vector<RyBusValue>& out)
{
    out.clear();
    try {
        // Only a lack of memory becomes a result here; any other exception goes on to the caller.
        return method.pfnCall(*m_pApi, in, out);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT RyQueryDiagramNode(const char* pszName, int32_t lCode, int32_t* plAnswer)
{
    if (!plAnswer) return E_POINTER;
    *plAnswer = -1;
    JnWinMDIBase* pFrame = JnAppMainFrame();
    // Without a frame, or when the active child is not a diagram, the answer stays -1 while the
    // result is still S_OK. A client has to look at the answer and not at the result alone.
    auto* pDiagram = pFrame ? dynamic_cast<JnWinDiagram*>(pFrame->pkGetActiveChild()) : nullptr;
    // An empty name is passed on as null, so the diagram sees a single form of "no name".
    if (pDiagram) *plAnswer = pDiagram->AnswerQuery(lCode, pszName && *pszName ? pszName : nullptr);
    return S_OK;
}

HRESULT CTarnAPI::GetProcessId(int32_t* plProcessId)
{
    if (!plProcessId) return E_POINTER;
    *plProcessId = static_cast<int32_t>(getpid());
    return S_OK;
}

namespace {
// The date of a flat result in the variant: a date variant when the result is 0.
HRESULT StoreDate(HRESULT hr, const SYSTEMTIME& st, VARIANT* pvDate)
{
    // Any other result, a success code such as S_FALSE included, leaves the caller's variant
    // untouched.
    if (hr != S_OK) return hr;
    // Releases what the variant held, so the caller must have initialised it.
    VariantClear(pvDate);
    pvDate->vt = VT_DATE;
    pvDate->date = RySystemTimeToDate(st);
    return S_OK;
}
} // namespace

HRESULT CTarnAPI::GetObjLastChangeDate(TarnHandle hObj, VARIANT* pvDate)
{
    if (!pvDate) return E_POINTER;
    if (!m_pApi->pfnGetObjLastChangeDate) return E_NOTIMPL;
    try {
        SYSTEMTIME st{};
        // StoreDate takes st by reference and so reads it after the call has filled it, in
        // whatever order the arguments are evaluated.
        return StoreDate(m_pApi->pfnGetObjLastChangeDate(hObj, &st), st, pvDate);
    } catch (...) {
        // Whatever was thrown, the client is told E_POINTER; no exception leaves the method.
        return E_POINTER;
    }
}

HRESULT CTarnAPI::GetObjFlag(TarnHandle hObj, TarnHandle* phUser, int32_t* pfFlagged, VARIANT* pvDate)
{
    if (!pvDate) return E_POINTER;
    if (!m_pApi->pfnGetObjFlag) return E_NOTIMPL;
    try {
        SYSTEMTIME st{};
        // The user and flag pointers go straight to the function. It may fill them even when its
        // result keeps the date from being stored.
        return StoreDate(m_pApi->pfnGetObjFlag(hObj, phUser, pfFlagged, &st), st, pvDate);
    } catch (...) {
        return E_POINTER;
    }
}

HRESULT CMultiDispatch::GetIDsOfNames(const std::string& strName, int32_t* pDispId)
{
    if (!pDispId) return E_POINTER;
    // The tags are written at the first lookup, and Invoke compares ids with them, so a client
    // looks a name up before it invokes.
    if (!m_fTagged) {
        m_fTagged = true;
        // The upper 16 bits tell the interface, the lower 16 the method's number. Method 5 of the
        // second interface gets 0x20000 | 5 = 0x20005, which works as long as the numbers stay
        // below 65536.
        for (int i = 0; i < 2; ++i) m_aiTags[i] = (i + 1) << 16;
    }
    // The interfaces are searched in order, so a name found in both gets the id of the first.
    for (int i = 0; i < 2; ++i)
        if (const RyTarnMethod* pMethod = RyFindTarnMethod(i + 1, strName)) {
            *pDispId = pMethod->iNumber | m_aiTags[i];
            return S_OK;
        }
    *pDispId = -1;
    return DISP_E_UNKNOWNNAME;
}

// The returned value says whether the call was dispatched, and phrResult what the method itself
// answered. A method that fails is still a dispatch with S_OK.
HRESULT CMultiDispatch::Invoke(int32_t iDispId, const std::vector<RyBusValue>& in, HRESULT* phrResult,
                               std::vector<RyBusValue>& out)
{
    out.clear();
    if (phrResult) *phrResult = S_OK;
    // Takes the id apart again: 0x20005 gives the tag 0x20000 and the number 5.
    const int32_t iHigh = static_cast<int32_t>(static_cast<uint32_t>(iDispId) & 0xFFFF0000u);
    const int iMember = iDispId & 0xFFFF;
    // Stays so when no tag matches or the number is unknown.
    HRESULT hrMiss = DISP_E_MEMBERNOTFOUND;
    const std::string strSig = RyBusSignature(in);
    for (int i = 0; i < 2; ++i) {
        if (m_aiTags[i] != iHigh) continue;
        const RyTarnMethod* pMethod = RyFindTarnMethod(i + 1, iMember);
        if (!pMethod) continue;
        // The types must match exactly, nothing is converted. Against "si", the input "s" ends as
        // a wrong count and "ss" as a type mismatch.
        if (strSig != pMethod->strIn) {
            // The first interface that has the member says why the inputs do not fit.
            if (hrMiss == DISP_E_MEMBERNOTFOUND)
                hrMiss = in.size() != static_cast<size_t>(std::count_if(pMethod->kinds.begin(), pMethod->kinds.end(),
                                                                        [](const auto& k) { return !k.first.empty(); }))
                             ? DISP_E_BADPARAMCOUNT
                             : DISP_E_TYPEMISMATCH;
            continue;
        }
        HRESULT hr = m_pObject->Call(*pMethod, in, out);
        if (phrResult) *phrResult = hr;
        return S_OK;
    }
    return hrMiss;
}

RyTarnApiServer::RyTarnApiServer(std::string strLibrary, RyPeerUidFn fnPeerUid)
    : m_strLibrary(std::move(strLibrary)), m_fnPeerUid(std::move(fnPeerUid))
{
    // A given function replaces the question to the bus. The default one captures this, so it is
    // valid only as long as this very object.
    if (!m_fnPeerUid)
        m_fnPeerUid = [this](const std::string& strPeer, uint32_t& uid) { return m_bus.fPeerUid(strPeer, uid); };
}

RyTarnApiServer::~RyTarnApiServer() { Stop(); }

// Serves the root path without claiming the service name, which is left to fOwnName.
bool RyTarnApiServer::fStart() { return m_bus.fStart(kRootPath); }

void RyTarnApiServer::Stop()
{
    // The name goes first, so that no new client finds the server; then the bus, so that no call
    // arrives while the objects are destroyed.
    ReleaseName();
    m_bus.Stop();
    m_instances.clear();
}

bool RyTarnApiServer::fOwnName()
{
    // A name already held is not asked for again, while a failed attempt can be repeated.
    if (!m_fOwnsName) m_fOwnsName = m_bus.fOwnName(kServiceName);
    return m_fOwnsName;
}

void RyTarnApiServer::ReleaseName()
{
    if (m_fOwnsName) m_bus.ReleaseName(kServiceName);
    m_fOwnsName = false;
}

RyTarnApiServer::Instance* RyTarnApiServer::pkFindInstance(const std::string& strPath)
{
    // The slash is part of the prefix, so neither the root path itself nor a path that merely
    // begins with the same letters is taken for an instance.
    const std::string strPrefix = std::string(kRootPath) + "/";
    if (strPath.compare(0, strPrefix.size(), strPrefix) != 0) return nullptr;
    const std::string strNumber = strPath.substr(strPrefix.size());
    // Nine digits give at most 999999999, which fits an int, so std::stoi below cannot throw.
    if (strNumber.empty() || strNumber.size() > 9 || strNumber.find_first_not_of("0123456789") != std::string::npos)
        return nullptr;
    auto it = m_instances.find(std::stoi(strNumber));
    return it == m_instances.end() ? nullptr : &it->second;
}

void RyTarnApiServer::Free(std::map<int32_t, Instance>::iterator it)
{
    // Copied, because erasing the entry destroys the text it refers to.
    std::string strOwner = it->second.strOwner;
    m_instances.erase(it);
    // The peer stays watched while it owns another instance; only the last one to go ends the
    // watch.
    for (const auto& [iNumber, instance] : m_instances)
        if (instance.strOwner == strOwner) return;
    m_bus.UnwatchPeer(strOwner);
}

bool RyTarnApiServer::fOwnsInstance(const std::string& strSender) const
{
    return std::any_of(m_instances.begin(), m_instances.end(),
                       [&](const auto& entry) { return entry.second.strOwner == strSender; });
}

bool RyTarnApiServer::fAdmits(const std::string& strSender)
{
    if (strSender.empty()) return false;
    // A sender that owns an instance passed the user check when it created it, so the bus is not
    // asked again.
    if (fOwnsInstance(strSender)) return true;
    uint32_t uid = 0;
    // Admits only senders that run under the program's own effective user; a sender whose user
    // cannot be learned is refused.
    return m_fnPeerUid(strSender, uid) && uid == static_cast<uint32_t>(geteuid());
}

RyBusAnswer RyTarnApiServer::Introspect(const std::string& strPath, const std::string& strSender, std::string& strXml)
{
    strXml.clear();
    // Stands before the path is looked at, so a refused sender learns nothing about which objects
    // exist.
    if (!fAdmits(strSender)) return RyBusAnswer::AccessDenied;
    if (strPath == kRootPath) {
        std::ostringstream xml;
        xml << "<!DOCTYPE node PUBLIC \"-//freedesktop//DTD D-BUS Object Introspection 1.0//EN\"\n"
               " \"http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd\">\n"
               "<node>\n"
               "  <interface name=\"TarnAPI.ClassFactory\">\n"
               "    <method name=\"CreateInstance\">\n"
               "      <arg name=\"hr\" type=\"i\" direction=\"out\"/>\n"
               "      <arg name=\"object\" type=\"o\" direction=\"out\"/>\n"
               "    </method>\n"
               "  </interface>\n";
        // The caller's own instances only.
        for (const auto& [iNumber, instance] : m_instances)
            if (instance.strOwner == strSender) xml << "  <node name=\"" << iNumber << "\"/>\n";
        xml << "</node>\n";
        strXml = xml.str();
        return RyBusAnswer::Reply;
    }
    const Instance* pInstance = pkFindInstance(strPath);
    if (!pInstance) return RyBusAnswer::UnknownObject;
    if (pInstance->strOwner != strSender) return RyBusAnswer::AccessDenied;
    // The text is the same for every instance, as all of them offer the same methods.
    strXml = RyTarnApiIntrospection();
    return RyBusAnswer::Reply;
}

RyBusAnswer RyTarnApiServer::Call(const RyBusCall& call, std::vector<RyBusValue>& reply)
{
    // Nobody at the program's display is waited on while a client's call runs.
    RyUnattendedModalService unattended;
    // Serve changes this only for a method call or Invoke. For other requests it stays S_OK, and
    // the reply goes out as it is.
    HRESULT hrMethod = S_OK;
    RyBusAnswer answer = Serve(call, reply, hrMethod);
    // The reply is replaced only when the method failed and some message box was raised during the
    // call. A failure without a text goes back as an ordinary reply with its result.
    if (answer != RyBusAnswer::Reply || !FAILED(hrMethod) || unattended.Texts().empty()) return answer;
    // A failure that had something to say: the client gets the result and the texts.
    char szResult[16];
    // E_NOTIMPL reads "0x80004001": ten characters, which fit the buffer with room to spare.
    std::snprintf(szResult, sizeof szResult, "0x%08X", static_cast<unsigned>(hrMethod));
    // Each box as "<caption>: <text>" (the caption holds the message's code), one a line.
    std::string strBoxes = std::string(szResult) + ":";
    for (size_t i = 0; i < unattended.Texts().size(); ++i) strBoxes += (i ? "\n" : " ") + unattended.Texts()[i];
    std::u16string strText;
    // The texts are Windows-1252 bytes and are widened one by one. Going through unsigned char
    // keeps bytes from 0x80 up from turning negative.
    for (char c : strBoxes) strText += RyCp1252ToUnit(static_cast<unsigned char>(c));
    // This drops the method's outputs; the client gets the text in their place.
    reply = {RyBusValue::Text(std::move(strText))};
    return RyBusAnswer::Failed;
}

// The answer tells the bus whether the request was well formed, while hrMethod carries the
// method's own result to Call. A failing method is therefore still answered with Reply.
RyBusAnswer RyTarnApiServer::Serve(const RyBusCall& call, std::vector<RyBusValue>& reply, HRESULT& hrMethod)
{
    if (!fAdmits(call.strSender)) return RyBusAnswer::AccessDenied;
    if (call.strPath == kRootPath) {
        // A bus call may leave out the interface, so an empty one is accepted here and below.
        if (call.strInterface != "TarnAPI.ClassFactory" && !call.strInterface.empty())
            return RyBusAnswer::UnknownInterface;
        if (call.strMember != "CreateInstance") return RyBusAnswer::UnknownMethod;
        if (!call.strSignature.empty()) return RyBusAnswer::InvalidArgs;
        // Numbers count upwards and are not given out again after a release, so an old path does
        // not lead to a newer object.
        const int32_t iNumber = m_iNext++;
        // The sender is kept as the owner; later calls on this path from anyone else are denied.
        m_instances[iNumber] = {std::make_shared<CTarnAPI>(m_strLibrary), call.strSender};
        // Watched so that PeerGone can drop the instance if the client leaves without Release.
        m_bus.WatchPeer(call.strSender);
        reply = {RyBusValue::Int(S_OK), RyBusValue::Path(std::string(kRootPath) + "/" + std::to_string(iNumber))};
        return RyBusAnswer::Reply;
    }
    Instance* pInstance = pkFindInstance(call.strPath);
    if (!pInstance) return RyBusAnswer::UnknownObject;
    if (pInstance->strOwner != call.strSender) return RyBusAnswer::AccessDenied;
    // A box of the call runs the message loop, in which the object may be released or its
    // client leave: it lives until the call returns.
    std::shared_ptr<CTarnAPI> pObject = pInstance->pObject;
    CTarnAPI& object = *pObject;
    // A call without an interface tries these three names first and then goes on to the method
    // table.
    if (call.strInterface == "TarnAPI.Dispatch" || call.strInterface.empty()) {
        if (call.strMember == "Release") {
            if (!call.strSignature.empty()) return RyBusAnswer::InvalidArgs;
            reply = {RyBusValue::Int(S_OK)};
            // The reply is made before the object goes.
            const std::string strNumber = call.strPath.substr(std::strlen(kRootPath) + 1);
            // The entry is still there, since no message loop has run after it was found.
            // pInstance is invalid from here on, while pObject keeps the object alive until the
            // return.
            Free(m_instances.find(std::stoi(strNumber)));
            return RyBusAnswer::Reply;
        }
        if (call.strMember == "GetIDsOfNames") {
            if (call.strSignature != "s") return RyBusAnswer::InvalidArgs;
            int32_t iDispId = -1;
            HRESULT hr = object.Dispatch().GetIDsOfNames(ToUtf8(call.args[0].str), &iDispId);
            // An unknown name is a normal reply as well, with the failure in hr and -1 as the id.
            reply = {RyBusValue::Int(hr), RyBusValue::Int(iDispId)};
            return RyBusAnswer::Reply;
        }
        if (call.strMember == "Invoke") {
            if (call.strSignature != "iav") return RyBusAnswer::InvalidArgs;
            HRESULT hrResult = S_OK;
            std::vector<RyBusValue> out;
            HRESULT hr = object.Dispatch().Invoke(call.args[0].i, call.args[1].av, &hrResult, out);
            // A failed dispatch counts first, otherwise the method's own result. Without this,
            // Call could not attach the message texts to a failing Invoke.
            hrMethod = FAILED(hr) ? hr : hrResult;
            reply = {RyBusValue::Int(hr), RyBusValue::Int(hrResult), RyBusValue::Values(std::move(out))};
            return RyBusAnswer::Reply;
        }
        // With the Dispatch interface named, no other interface may be searched.
        if (!call.strInterface.empty()) return RyBusAnswer::UnknownMethod;
    }
    int iInterface = call.strInterface == "TarnAPI.ITarnAPI"    ? CTarnAPI::kITarnAPI
                     : call.strInterface == "TarnAPI.ITarnAPI4" ? CTarnAPI::kITarnAPI4
                                                                : 0;
    if (!iInterface && !call.strInterface.empty()) return RyBusAnswer::UnknownInterface;
    const RyTarnMethod* pMethod = nullptr;
    // Without an interface, the first method of that name in the table wins. Case matters here,
    // unlike in GetIDsOfNames.
    for (const RyTarnMethod& method : RyTarnMethods())
        if ((!iInterface || method.iInterface == iInterface) && call.strMember == method.pszName) {
            pMethod = &method;
            break;
        }
    if (!pMethod) return RyBusAnswer::UnknownMethod;
    // Has to come before the call, as the forwarder takes its inputs from the arguments without
    // counting them.
    if (call.strSignature != pMethod->strIn) return RyBusAnswer::InvalidArgs;
    std::vector<RyBusValue> out;
    HRESULT hr = object.Call(*pMethod, call.args, out);
    hrMethod = hr;
    reply.clear();
    // The result leads and the outputs follow, in the order that the introspection text declares.
    reply.push_back(RyBusValue::Int(hr));
    for (RyBusValue& value : out) reply.push_back(std::move(value));
    return RyBusAnswer::Reply;
}

void RyTarnApiServer::PeerGone(const std::string& strPeer)
{
    // Erasing returns the next iterator, so the loop never steps from an erased entry. A call
    // still running on one of these objects holds its own reference and finishes normally.
    for (auto it = m_instances.begin(); it != m_instances.end();)
        it = it->second.strOwner == strPeer ? m_instances.erase(it) : std::next(it);
    m_bus.UnwatchPeer(strPeer);
}

RyRegSwitch RyFindRegistrationSwitch(const std::vector<std::string>& args)
{
    std::string strLine;
    for (const std::string& strWord : args) strLine += (strLine.empty() ? "" : " ") + strWord;
    // The words are joined and tried from each '-' or '/' on, and the rest of the line must be the
    // switch and nothing more. "model -RegServer" is found, while "-RegServer model" is not, as
    // its rest is "RegServer model".
    for (size_t at = strLine.find_first_of("-/"); at != std::string::npos; at = strLine.find_first_of("-/", at + 1)) {
        const char* pszRest = strLine.c_str() + at + 1;
        if (strcasecmp(pszRest, "UnregServer") == 0) return RyRegSwitch::Unregister;
        if (strcasecmp(pszRest, "RegServer") == 0) return RyRegSwitch::Register;
    }
    return RyRegSwitch::None;
}

std::string RyUserDataHome()
{
    const char* pszData = std::getenv("XDG_DATA_HOME");
    // A relative path is ignored, as the XDG base directory rules ask.
    if (pszData && *pszData == '/') return pszData;
    const char* pszHome = std::getenv("HOME");
    return std::string(pszHome ? pszHome : "") + "/.local/share";
}

namespace {
constexpr const char* kInterfaceFile = "TarnAPI.xml";

std::string ServiceFile()
{
    // The session bus looks in this folder for the services it can start; the file is named after
    // the service.
    return RyUserDataHome() + "/dbus-1/services/" + RyTarnApiServer::kServiceName + ".service";
}
std::string InterfaceFile() { return RyUserDataHome() + "/dbus-1/interfaces/" + kInterfaceFile; }

// Every missing folder of the path.
bool fMakeFolders(const std::string& strFolder)
{
    // For "/home/u/.local" this tries "/home", "/home/u" and then the whole path. Starting at 1
    // skips the root slash, and running up to the size itself takes in the last folder, which has
    // no slash after it.
    for (size_t at = 1; at <= strFolder.size(); ++at) {
        if (at < strFolder.size() && strFolder[at] != '/') continue;
        const std::string strPart = strFolder.substr(0, at);
        struct stat st {};
        // A file that stands where a folder is needed is a failure. EEXIST from mkdir is not, as
        // another process may have made the folder since the stat.
        if (stat(strPart.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) return false;
        } else if (mkdir(strPart.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
    }
    return true;
}

// The file whole or not at all: written beside it, then renamed over it.
bool fWriteWhole(const std::string& strPath, const std::string& strText)
{
    if (!fMakeFolders(strPath.substr(0, strPath.rfind('/')))) return false;
    // The temporary file lies in the same folder, so the rename stays within one file system and
    // replaces the old file in one step.
    const std::string strTemp = strPath + ".new";
    std::FILE* pFile = std::fopen(strTemp.c_str(), "wb");
    if (!pFile) return false;
    bool fOk = std::fwrite(strText.data(), 1, strText.size(), pFile) == strText.size();
    // The earlier outcome is tested last, so that a failed write does not skip the flush. The sync
    // comes before the rename, or a crash could leave the final name on a file whose data never
    // reached the disk.
    fOk = std::fflush(pFile) == 0 && fsync(fileno(pFile)) == 0 && fOk;
    // The close stands first in the condition, so the file is closed whatever went wrong before.
    fOk = std::fclose(pFile) == 0 && fOk;
    if (fOk && std::rename(strTemp.c_str(), strPath.c_str()) == 0) return true;
    // After a failure only the temporary file goes; a file already under the final name is
    // untouched.
    std::remove(strTemp.c_str());
    return false;
}

// A word of the Exec line, quoted when it holds a character the bus's parser splits at.
std::string ExecWord(const std::string& strWord)
{
    if (strWord.find_first_of(" \t\"'\\$`") == std::string::npos) return strWord;
    std::string strQuoted = "\"";
    for (char c : strWord) {
        // Inside double quotes these four need a backslash: a$b becomes "a\$b". A single quote or
        // a blank makes the word quoted but stands as it is.
        if (c == '"' || c == '\\' || c == '$' || c == '`') strQuoted += '\\';
        strQuoted += c;
    }
    return strQuoted + "\"";
}
} // namespace

int fRegisterTarnServer(const std::string& strProgram)
{
    std::string strDescription;
    std::ifstream file(std::string(RyGetProgramDir()) + "/" + kInterfaceFile, std::ios::binary);
    bool fRead = false;
    if (file) {
        std::ostringstream text;
        text << file.rdbuf();
        strDescription = text.str();
        // An empty description counts as unreadable, so a good installed one is not overwritten
        // with nothing.
        fRead = !file.bad() && !strDescription.empty();
    }
    // The bus starts the program with -Embedding, the switch by which RyCommandLineInfo marks a
    // start as embedded.
    const std::string strService = std::string("[D-BUS Service]\nName=") + RyTarnApiServer::kServiceName +
                                   "\nExec=" + ExecWord(strProgram) + " -Embedding\n";
    // The service file is written last and only when all before it succeeded, so the bus is not
    // told of a server whose description could not be installed.
    if (fRead && fWriteWhole(InterfaceFile(), strDescription) && fWriteWhole(ServiceFile(), strService)) return 1;
    Tell("TarnAPI.xml type library registration failed!");
    return 0;
}

int fUnregisterTarnServer()
{
    int fOk = 1;
    // Both files are tried even if the first cannot be removed. One that is not there counts as
    // removed, so unregistering twice succeeds.
    for (const std::string& strPath : {ServiceFile(), InterfaceFile()})
        if (std::remove(strPath.c_str()) != 0 && errno != ENOENT) fOk = 0;
    return fOk;
}
