// The connector's IDL file: the GUIDs (made and stored where the model has none), the type
// library with one coclass per component, and one dual interface per model interface with its
// status properties and one method per interface method.
#include "program/gen/cppgen/comgen/rycomconngen.h"

#include "program/gen/cppgen/comgen/rycomconnrules.h"

#include "repository/cmpmgr/rycomponent.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/ryinterface.h"
#include "repository/cmpmgr/rymember.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/object/jnobj.h"
#include "repository/metadata/jnmetatypes.h"
#include "resources/ids/comgen.h"
#include "winbase/error/errreport.h"

#include <memory>
#include <set>
#include <string>

namespace {
// A model name inside a quoted IDL text.
std::string Quoted(const char* psz)
{
    // A quote or backslash gets a backslash before it, so Get "A" becomes Get \"A\"; without it
    // the first quote would end the helpstring early. A null name gives an empty text.
    std::string str;
    for (const char* p = psz ? psz : ""; *p; ++p) {
        if (*p == '"' || *p == '\\') str += '\\';
        str += *p;
    }
    return str;
}
} // namespace

RyGenerateIDLFile::~RyGenerateIDLFile() = default;

// Serves the package, a component or an interface, since T needs just get_UUID, put_UUID,
// GetBaseObj and pszName. Returns 1 with the dashed text in strGuid; on 0 strGuid keeps its former
// value, so the caller must not write it.
template <class T> int RyGenerateIDLFile::fUUID(T* pObj, RyString& strGuid)
{
    RyString strStored = pObj->get_UUID();
    if (strStored == "") {
        pObj->put_UUID(sMakeGuidText());
        // Read back after storing, so that the check below and the written file use the text the
        // model now holds.
        strStored = pObj->get_UUID();
    }
    RyString strDigits;
    if (!fGuidDigits(strStored, strDigits)) {
        const char* pszType = pObj->GetBaseObj() && pObj->GetBaseObj()->pkGetObjType()
                                  ? pObj->GetBaseObj()->pkGetObjType()->pszGetName()
                                  : "";
        RyString strReason;
        strReason.Format("its UUID '%s' is not 32 hexadecimal digits", strStored.c_str());
        ErrorLog(kMsgComConnObjectRefused, pszType, pObj->pszName(), strReason.c_str());
        CountError();
        return 0;
    }
    strGuid = sGuidWithDashes(strDigits);
    return 1;
}

// Works in two passes: the GUID defines come first, and the library, coclasses and interfaces
// after them refer to those macros by name. m_pPackage, m_pComponent and m_pInterface are borrowed
// pointers to objects held by local unique_ptrs, so they are set back to null before those owners
// go.
int RyGenerateIDLFile::Generate()
{
    std::unique_ptr<RyPackage> pPackage(pkMakePackage());
    m_pPackage = pPackage.get();
    if (!m_pPackage || !fOpenFile("idl", 1)) {
        m_pPackage = nullptr;
        return 0;
    }
    const RyString strP = sGetCMIdentifier(m_pPackage);
    RyString strPU = strP;
    strPU.MakeUpper();
    const char* pszF = rkGetFileName().c_str();
    PrintfAt(0, "// %s.idl : IDL source for %s.dll\n", pszF, pszF);
    WriteAt(0, "// \n");
    WriteAt(0, "  \n");
    WriteAt(0, "//  This file will be processed by the MIDL tool to\n");
    PrintfAt(0, "//  produce the type library (%s.tlb)\n", pszF);
    WriteAt(0, "//  and marshalling code.\n");
    WriteAt(0, "// \n");
    WriteAt(0, "import \"oaidl.idl\";\n");
    WriteAt(0, "import \"ocidl.idl\";\n");
    WriteAt(0, "  \n");
    WriteAt(0, "//\n");
    WriteAt(0, "// GUIDs used throughout this file\n");
    WriteAt(0, "//\n");

    // The components the connector holds, and their interfaces each once.
    std::vector<std::unique_ptr<RyComponent>> components;
    const int32_t lComponents = m_pPackage->get_ComponentCount();
    for (int32_t i = 0; i < lComponents; ++i) {
        std::unique_ptr<RyComponent> pComponent(m_pPackage->get_Component(i));
        if (!pComponent) continue;
        // A component without interfaces is reported and left out of the later steps, but the file
        // is still written, as fOk does not change. The registrar script and the C++ source apply
        // the same fHasInterfaces test without a message.
        if (!fHasInterfaces(pComponent.get())) {
            const char* pszType =
                pComponent->GetBaseObj() ? pComponent->GetBaseObj()->pkGetObjType()->pszGetName() : "";
            ErrorLog(kMsgComConnObjectRefused, pszType, pComponent->pszName(), "it implements no interface");
            CountError();
            continue;
        }
        components.push_back(std::move(pComponent));
    }

    // A refused UUID clears fOk and the loops go on, so that one run reports each unusable UUID of
    // the package, its components and their interfaces.
    int fOk = 1;
    RyString strGuid;
    if (fUUID(m_pPackage, strGuid))
        PrintfAt(0, "#define %s_GUID     %s\n", strP.c_str(), strGuid.c_str());
    else
        fOk = 0;
    // Keyed by the base object, because get_Interface hands over a wrapper to own on each call,
    // and two components may share one interface. This keeps a macro from being defined twice and
    // a bad UUID from being reported twice.
    std::set<JnObj*> guids;
    for (const auto& pComponent : components) {
        if (fUUID(pComponent.get(), strGuid))
            PrintfAt(0, "#define %s_GUID     %s\n", sGetCMIdentifier(pComponent.get()).c_str(), strGuid.c_str());
        else
            fOk = 0;
        const int32_t lInterfaces = pComponent->get_InterfaceCount();
        for (int32_t j = 0; j < lInterfaces; ++j) {
            std::unique_ptr<RyInterface> pInterface(pComponent->get_Interface(j));
            if (!pInterface || !guids.insert(pInterface->GetBaseObj()).second) continue;
            if (fUUID(pInterface.get(), strGuid))
                PrintfAt(0, "#define %s_GUID     %s\n", sGetCMIdentifier(pInterface.get()).c_str(), strGuid.c_str());
            else
                fOk = 0;
        }
    }
    // The defines written so far are dropped as well: a macro left undefined would leave the
    // uuid() that names it without a GUID.
    if (!fOk) {
        DiscardOutput();
        m_pPackage = nullptr;
        return 0;
    }

    const RyString strV = m_pPackage->get_Version();
    WriteAt(0, "  \n");
    WriteAt(0, "// \n");
    WriteAt(0, "// COM Package Information\n");
    WriteAt(0, "// \n");
    WriteAt(0, "[\n");
    PrintfAt(0, "     uuid(%s_GUID),\n", strP.c_str());
    PrintfAt(0, "     version(%s),\n", strV.c_str());
    PrintfAt(0, "     helpstring(\"%s %s Type Library\")\n", strP.c_str(), strV.c_str());
    WriteAt(0, "]\n");
    WriteAt(0, "  \n");
    // The C++ source writes &LIBID_ followed by the same upper-case name and Lib, and MIDL derives
    // that symbol from the library name, so the two must change together. A package Bank gives
    // BANKLib here and LIBID_BANKLib there.
    PrintfAt(0, "library %sLib\n", strPU.c_str());
    WriteAt(0, "{\n");
    WriteAt(0, " \n");
    WriteAt(0, "     importlib(\"stdole32.tlb\");\n");
    WriteAt(0, "     importlib(\"stdole2.tlb\");\n");
    for (const auto& pComponent : components) {
        m_pComponent = pComponent.get();
        WriteCoclass(m_pComponent);
    }
    m_pComponent = nullptr;
    WriteAt(0, "};\n");
    // A fresh set, since guids by now holds each interface and would let none through.
    std::set<JnObj*> written;
    for (const auto& pComponent : components) {
        const int32_t lInterfaces = pComponent->get_InterfaceCount();
        for (int32_t j = 0; j < lInterfaces; ++j) {
            std::unique_ptr<RyInterface> pInterface(pComponent->get_Interface(j));
            if (!pInterface || !written.insert(pInterface->GetBaseObj()).second) continue;
            m_pInterface = pInterface.get();
            WriteInterface(m_pInterface);
            m_pInterface = nullptr;
        }
    }
    const int fClosed = CloseOutput();
    m_pPackage = nullptr;
    return fClosed;
}

// The coclass name is also the stem of the CLSID_ symbol that the C++ source puts in its object
// map, so both sides take it from sGetCMIdentifier.
void RyGenerateIDLFile::WriteCoclass(RyComponent* pComponent)
{
    const RyString strC = sGetCMIdentifier(pComponent);
    WriteAt(0, "  \n");
    WriteAt(0, "     [\n");
    PrintfAt(0, "          uuid(%s_GUID),\n", strC.c_str());
    PrintfAt(0, "          helpstring(\"%s Class\")\n", strC.c_str());
    WriteAt(0, "     ]\n");
    WriteAt(0, "  \n");
    PrintfAt(0, "     coclass %s\n", strC.c_str());
    WriteAt(0, "     {\n");
    const int32_t lInterfaces = pComponent->get_InterfaceCount();
    for (int32_t j = 0; j < lInterfaces; ++j) {
        std::unique_ptr<RyInterface> pInterface(pComponent->get_Interface(j));
        if (!pInterface) continue;
        PrintfAt(0,
                 pComponent->get_InterfaceIsDefault(pInterface.get()) ? "          [default] interface %s;\n"
                                                                      : "          interface %s;\n",
                 sGetCMIdentifier(pInterface.get()).c_str());
    }
    WriteAt(0, "     };\n");
}

// Ids are given in order: first the fixed properties, then the methods from m_iNextDispId on.
// Inserting or moving a method in the model therefore shifts the ids of the methods after it,
// which matters to clients bound to the old ids.
void RyGenerateIDLFile::WriteInterface(RyInterface* pInterface)
{
    const RyString strI = sGetCMIdentifier(pInterface);
    WriteAt(0, " \n");
    WriteAt(0, "// \n");
    PrintfAt(0, "// %s definition\n", strI.c_str());
    WriteAt(0, "// \n");
    WriteAt(0, "[\n");
    WriteAt(0, "     object,\n");
    PrintfAt(0, "     uuid(%s_GUID),\n", strI.c_str());
    WriteAt(0, "     dual,\n");
    PrintfAt(0, "     helpstring(\"%s Interface\"),\n", strI.c_str());
    WriteAt(0, "     pointer_default(unique)\n");
    WriteAt(0, "]\n");
    WriteAt(0, "  \n");
    PrintfAt(0, "interface %s : IDispatch\n", strI.c_str());
    WriteAt(0, "{\n");
    // The environment key exists in the server form alone, and the C++ source writes its two
    // accessors under the same test. Its propget and propput share id 1, as the accessors of one
    // property must, so methods begin at 4 here and at 3 in the other form.
    if (fIsServer()) {
        WriteAt(0, "     [propget, id(1), helpstring(\"property bstrEnvironmentKey\")] HRESULT "
                   "bstrEnvironmentKey([out, retval] BSTR *pVal);\n");
        WriteAt(0, "     [propput, id(1), helpstring(\"property bstrEnvironmentKey\")] HRESULT "
                   "bstrEnvironmentKey([in] BSTR newVal);\n");
        WriteAt(0, "     [propget, id(2), helpstring(\"property bstrReturnedStatus\")] HRESULT "
                   "bstrReturnedStatus([out, retval] BSTR *pVal);\n");
        WriteAt(0, "     [propget, id(3), helpstring(\"property bstrCallStatus\")] HRESULT "
                   "bstrCallStatus([out, retval] BSTR *pVal);\n");
        m_iNextDispId = 4;
    } else {
        WriteAt(0, "     [propget, id(1), helpstring(\"property bstrReturnedStatus\")] HRESULT "
                   "bstrReturnedStatus([out, retval] BSTR *pVal);\n");
        WriteAt(0, "     [propget, id(2), helpstring(\"property bstrCallStatus\")] HRESULT "
                   "bstrCallStatus([out, retval] BSTR *pVal);\n");
        m_iNextDispId = 3;
    }
    const int32_t lMethods = pInterface->get_MethodCount();
    for (int32_t k = 0; k < lMethods; ++k) {
        std::unique_ptr<RyIntMethod> pMethod(pInterface->get_Method(k));
        if (!pMethod) continue;
        m_pMethod = pMethod.get();
        m_pFunction = pobjImplementing(m_pMethod);
        // The interface ends at the first method without an implementing function: the methods
        // after it are not written, but the closing brace is. The C++ source breaks off at such a
        // method too. m_pFunction is null already, so m_pMethod alone is reset.
        if (!m_pFunction) {
            ErrorLog(kMsgComConnMethodNotImplemented, pInterface->pszName(), m_pMethod->pszName());
            m_pMethod = nullptr;
            break;
        }
        const RyString strM = sGetCMIdentifier(m_pMethod);
        char szF[JnObj::kNameBufLen] = "";
        const char* pszF = m_pFunction->pszName(szF, 0, nullptr);
        const std::string strF = pszF ? pszF : "";
        // strF is a model name that may hold quotes, so it passes through Quoted; strM consists of
        // identifier characters and needs no escaping.
        PrintfAt(5, "[id(%d), helpstring(\"method %s (implementation of %s)\")] HRESULT %s (", m_iNextDispId,
                 strM.c_str(), Quoted(strF.c_str()).c_str(), strM.c_str());
        ++m_iNextDispId;
        m_fFirstParm = 1;
        // strM stands twice in the line just written and strF once, hence the weights: lengths of
        // 7 and 10 give 70 + 14 + 10 = 94.
        m_iParmCol = 70 + 2 * strM.GetLength() + static_cast<int32_t>(strF.size());
        WriteParmList(ParmForm::IDL, m_pFunction);
        Write(");\n");
        m_pMethod = nullptr;
        m_pFunction = nullptr;
    }
    WriteAt(0, "};\n");
}
