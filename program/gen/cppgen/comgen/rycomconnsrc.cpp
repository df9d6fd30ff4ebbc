// The connector's C++ source: the make-processing block, the module and application objects
// with one object map of every component, each component's constructor, destructor and status
// accessors, and one method body per interface method that marshals the COM parameters into
// the implementing function's data block, calls it through the run time and marshals the
// outputs back.
#include "program/gen/cppgen/comgen/rycomconngen.h"

#include "program/gen/cppgen/comgen/rycomconnrules.h"
#include "program/gen/cppgen/jngencpp.h"

#include "actiondiagram/variable/ryvarstore.h"
#include "repository/cmpmgr/rycomponent.h"
#include "repository/cmpmgr/ryinterface.h"
#include "repository/cmpmgr/rymember.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/genobj/jngenfld.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnversion.h"

#include <memory>
#include <string>
#include <vector>

namespace {
// Returning a std::string copies the name before the local buffer sz goes out of scope, so callers
// may keep the result. A null object or name gives an empty text.
std::string ObjName(JnObj* pObj)
{
    char sz[JnObj::kNameBufLen] = "";
    const char* psz = pObj ? pObj->pszName(sz, 0, nullptr) : nullptr;
    return psz ? psz : "";
}

std::string Version()
{
    const char* psz = szGetVersionNumber();
    return psz ? psz : "";
}
} // namespace

RyGenerateCPPFile::~RyGenerateCPPFile() = default;

// Collects the components first, then writes the parts they share (includes, module, object map,
// application class) once, and last the methods of each component. The components vector owns the
// wrappers for the whole run, as they are walked twice.
int RyGenerateCPPFile::Generate()
{
    std::unique_ptr<RyPackage> pPackage(pkMakePackage());
    m_pPackage = pPackage.get();
    if (!m_pPackage) return 0;
    std::vector<std::unique_ptr<RyComponent>> components;
    const int32_t lComponents = m_pPackage->get_ComponentCount();
    for (int32_t i = 0; i < lComponents; ++i) {
        std::unique_ptr<RyComponent> pComponent(m_pPackage->get_Component(i));
        if (fHasInterfaces(pComponent.get())) components.push_back(std::move(pComponent));
    }
    // Without a component there is no server to write.
    if (components.empty()) {
        m_pPackage = nullptr;
        // Returns 1 although no file was opened: having nothing to write counts as success, unlike
        // a package or file that cannot be had.
        return 1;
    }
    if (!fOpenFile("cpp", 1)) {
        m_pPackage = nullptr;
        return 0;
    }
    const RyString strP = sGetCMIdentifier(m_pPackage);
    RyString strPU = strP;
    strPU.MakeUpper();
    const char* pszF = rkGetFileName().c_str();
    char szImpl[JnGnr::kNameBufLen] = "";
    pszGetImplName(szImpl);
    // front() is valid because an empty list has returned above. The first component lends its
    // name to two heading comments; the code itself covers all of the components.
    const RyString strFirst = sGetCMIdentifier(components.front().get());
    WriteAt(0, "// Make Processing Support:\n");
    WriteAt(0, "/*\n");
    PrintfAt(0, "@FUNCTION=%s\n", strP.c_str());
    PrintfAt(0, "@FNCLNGSYS=%s\n", pszLanguage());
    PrintfAt(0, "@IMPLEMENTATION_NAME=%s\n", szImpl);
    WriteAt(0, "@TYPE=COM_CONNECTOR\n");
    WriteAt(0, "@PANEL=NO\n");
    WriteAt(0, "@REPORT=NO\n");
    PrintfAt(0, "@GENVRL=%s\n", Version().c_str());
    WriteAt(0, "*/\n\n");
    WriteAt(0, " \n");
    WriteAt(0, "//\n");
    PrintfAt(0, "// %s.cpp : Implementation of C%s class\n", pszF, strFirst.c_str());
    WriteAt(0, "//\n");
    WriteAt(0, " \n");
    WriteAt(0, "//\n");
    WriteAt(0, "// Solvar Tarn Main Runtime Header Files\n");
    WriteAt(0, "//\n");
    // Written before the includes because ATL reads the threading macro while its headers are
    // compiled; after them it would have no effect.
    WriteAt(0, "#define _ATL_APARTMENT_THREADED\n");
    WriteAt(0, "#include \"rywafx.h\"\n");
    WriteAt(0, "#include \"ryappcxt.h\"\n");
    WriteAt(0, " \n");
    WriteAt(0, "//\n");
    WriteAt(0, "// Standard include definitions\n");
    WriteAt(0, "//\n");
    WriteAt(0, "#include \"stdafx.h\"\n");
    WriteAt(0, "#include \"resource.h\"\n");
    // initguid.h makes the DEFINE_GUID lines of headers included after it define their GUIDs
    // rather than declare them, so its place before the COM headers matters.
    WriteAt(0, "#include <initguid.h>\n");
    WriteAt(0, " \n");
    PrintfAt(0, "#include \"%sCOM.h\" // COM interface prototypes\n", pszF);
    // This include supplies the CLSID_ and LIBID_ symbols that the object map and _Module.Init
    // below refer to.
    PrintfAt(0, "#include \"%sCOM_i.c\" // GUID definitions\n", pszF);
    PrintfAt(0, "#include \"%s.h\" // C%s prototypes\n", pszF, strFirst.c_str());
    WriteAt(0, " \n");
    WriteAt(0, "//\n");
    WriteAt(0, "// RyNtComApp\n");
    WriteAt(0, "//\n");
    WriteAt(0, "RyNTCOMApp TheNTCOMApp;\n");
    WriteAt(0, "CComModule _Module;\n");
    WriteAt(0, "BEGIN_OBJECT_MAP(COMObjectMap)\n");
    // One entry per component ties the CLSID that MIDL derives from the coclass name to the C++
    // class of the same stem: Teller gives OBJECT_ENTRY(CLSID_Teller, CTeller). A component
    // without an entry could not be created through the class factory.
    for (const auto& pComponent : components) {
        const RyString strC = sGetCMIdentifier(pComponent.get());
        PrintfAt(0, "    OBJECT_ENTRY(CLSID_%s, C%s)\n", strC.c_str(), strC.c_str());
    }
    WriteAt(0, "END_OBJECT_MAP()\n");
    WriteAt(0, " \n");
    WriteAt(0, "//\n");
    WriteAt(0, "// RyNTCOMApp methods\n");
    WriteAt(0, "//\n");
    WriteAt(0, "RyNTCOMApp::RyNTCOMApp()\n");
    // The base class named here and the InitInstance called below are chosen by the same fIsServer
    // test and have to stay in step.
    WriteAt(5, fIsServer() ? ":RyApp()\n" : ":RyWinClientApp()\n");
    WriteAt(0, "{\n");
    WriteAt(0, "}\n");
    WriteAt(0, "RyNTCOMApp::~RyNTCOMApp()\n");
    WriteAt(0, "{\n");
    WriteAt(0, "\t\t_Module.Term();\n");
    WriteAt(0, "}\n");
    WriteAt(0, "BOOL RyNTCOMApp::InitInstance()\n");
    WriteAt(0, "{\n");
    // The run mode is set before the base class's InitInstance, so it is already in force while
    // that runs. _Module.Init comes after both.
    WriteAt(0, "     pRyGetApp()->SetRyRunMode(COMConnectorMode);\n");
    WriteAt(0, fIsServer() ? "\t\tRyApp::InitInstance();\n" : "\t\tRyWinClientApp::InitInstance();\n");
    PrintfAt(0, "\t\t_Module.Init(COMObjectMap, m_hInstance, &LIBID_%sLib);\n", strPU.c_str());
    WriteAt(0, "\t\treturn TRUE;\n");
    WriteAt(0, "}\n");
    for (const auto& pComponent : components) {
        m_pComponent = pComponent.get();
        WriteComponent(m_pComponent, sGetCMIdentifier(m_pComponent));
        m_pComponent = nullptr;
    }
    const int fClosed = CloseOutput();
    m_pPackage = nullptr;
    return fClosed;
}

// Writes the constructor, destructor and property accessors, then one body per interface method.
// The accessors must match the properties that WriteInterface declares in the IDL, since the class
// has to implement each of them.
void RyGenerateCPPFile::WriteComponent(RyComponent* pComponent, const RyString& strC)
{
    const char* pszC = strC.c_str();
    WriteAt(0, "//\n");
    PrintfAt(0, "// C%s methods\n", pszC);
    WriteAt(0, "//\n");
    WriteAt(0, " \n");
    WriteAt(0, "//\n");
    WriteAt(0, "// Constructor\n");
    WriteAt(0, "//\n");
    PrintfAt(0, "C%s::C%s()\n", pszC, pszC);
    WriteAt(0, "{\n");
    // AFX_MANAGE_STATE comes first in each of these bodies, because COM calls in from outside and
    // MFC would otherwise use the caller's module state instead of this DLL's.
    WriteAt(0, "     AFX_MANAGE_STATE(AfxGetStaticModuleState())\n");
    WriteAt(0, " \n");
    WriteAt(0, "     // Obtain the application context for this Component\n");
    // Each component object gets an application context of its own: the constructor has one
    // created and keeps it through SetAppContext.
    WriteAt(0, "     pRyGetApp()->CreateContext(pRyGetApp()->m_lpCmdLine);\n");
    WriteAt(0, "     SetAppContext(pRyGetApp()->GetAppContext());\n");
    WriteAt(0, "}\n");
    WriteAt(0, " \n");
    WriteAt(0, "//\n");
    WriteAt(0, "// Destructor\n");
    WriteAt(0, "//\n");
    PrintfAt(0, "C%s::~C%s()\n", pszC, pszC);
    WriteAt(0, "{\n");
    WriteAt(0, "     AFX_MANAGE_STATE(AfxGetStaticModuleState())\n");
    WriteAt(0, " \n");
    WriteAt(0, "     // Destroy application context before self destructing\n");
    // The object's own context is made current before DestroyContext, as another component object
    // may have set a different one since the last call.
    WriteAt(0, "     pRyGetApp()->SetAppContext(m_pAppContext);\n");
    WriteAt(0, "     pRyGetApp()->DestroyContext();\n");
    WriteAt(0, "}\n");
    WriteAt(0, " \n");
    // The same test as in WriteInterface of the IDL, so that these accessors are written exactly
    // when the property is declared.
    if (fIsServer()) {
        for (const char* psz : {"//", "// get_bstrEnvironmentKey", "//"}) PrintfAt(0, "%s\n", psz);
        PrintfAt(0, "STDMETHODIMP C%s::get_bstrEnvironmentKey(BSTR *pVal)\n", pszC);
        // The tables hold lines without their newline and go through "%s\n", so a percent sign in
        // a line would be written as it stands. AllocSysString makes a new BSTR that the caller of
        // the accessor has to free.
        for (const char* psz :
             {"{", "     AFX_MANAGE_STATE(AfxGetStaticModuleState())", " ", "     if (pVal == NULL)",
              "          return E_POINTER;", " ", "     *pVal = m_strEnvironmentKey.AllocSysString();",
              "     return S_OK;", "}", " ", "//", "// put_bstrEnvironmentKey", "//"})
            PrintfAt(0, "%s\n", psz);
        PrintfAt(0, "STDMETHODIMP C%s::put_bstrEnvironmentKey(BSTR newVal)\n", pszC);
        // The order in this body counts: the new key is handed to the application before the run
        // options are loaded again, so that the load takes place with the key set.
        for (const char* psz :
             {"{", "    AFX_MANAGE_STATE(AfxGetStaticModuleState())", " ", "    m_strEnvironmentKey = newVal;",
              "    pRyGetApp()->SetEnvironmentKey(m_strEnvironmentKey);", "    pRyGetApp()->GetRyRunOptions()->Load();",
              " ", "    return S_OK;", "}", " "})
            PrintfAt(0, "%s\n", psz);
    }
    WriteAt(0, "//\n");
    WriteAt(0, "// get_bstrReturnedStatus\n");
    WriteAt(0, "//\n");
    PrintfAt(0, "STDMETHODIMP C%s::get_bstrReturnedStatus(BSTR *pVal)\n", pszC);
    for (const char* psz : {"{", "    AFX_MANAGE_STATE(AfxGetStaticModuleState())", " ", "    if (pVal == NULL)",
                            "        return E_POINTER;", " ", "    *pVal = m_strReturnedStatus.AllocSysString();",
                            "    return S_OK;", "}", " ", "//", "// get_bstrCallStatus", "//"})
        PrintfAt(0, "%s\n", psz);
    PrintfAt(0, "STDMETHODIMP C%s::get_bstrCallStatus(BSTR *pVal)\n", pszC);
    for (const char* psz : {"{", "    AFX_MANAGE_STATE(AfxGetStaticModuleState())", " ", "    if (pVal == NULL)",
                            "        return E_POINTER;", " ", "\t  *pVal = m_strCallStatus.AllocSysString();",
                            "    return S_OK;", "}", " "})
        PrintfAt(0, "%s\n", psz);

    // Unlike the IDL, this loop does not filter out repeated interfaces: when two components share
    // one, each C++ class needs its own bodies for the methods.
    const int32_t lInterfaces = pComponent->get_InterfaceCount();
    for (int32_t j = 0; j < lInterfaces; ++j) {
        std::unique_ptr<RyInterface> pInterface(pComponent->get_Interface(j));
        if (!pInterface) continue;
        m_pInterface = pInterface.get();
        const int32_t lMethods = m_pInterface->get_MethodCount();
        for (int32_t k = 0; k < lMethods; ++k) {
            std::unique_ptr<RyIntMethod> pMethod(m_pInterface->get_Method(k));
            m_pMethod = pMethod.get();
            m_pFunction = pobjImplementing(m_pMethod);
            m_pImplName = pobjImplName(m_pFunction);
            // Stops at the first method without an implementing function or implementation name,
            // and the later methods of this interface get no body. The next interface is still
            // handled.
            if (!m_pFunction || !m_pImplName) break;
            WriteMethod(strC, sGetCMIdentifier(m_pMethod));
        }
        // Reset after the loop rather than inside it, so that the break comes through here too.
        // pMethod has been destroyed by now, and m_pMethod would otherwise point to a freed
        // wrapper.
        m_pMethod = nullptr;
        m_pFunction = nullptr;
        m_pImplName = nullptr;
        m_pInterface = nullptr;
    }
}

// The generated body runs in a fixed order: set the context, create the data block, copy the
// inputs in, call, copy status and outputs out, release the block. The two MarshalVariables calls
// fill in the copying parts.
void RyGenerateCPPFile::WriteMethod(const RyString& strC, const RyString& strM)
{
    const std::string strX = ObjName(m_pImplName);
    const char* pszX = strX.c_str();
    WriteAt(0, "//\n");
    PrintfAt(0, "// %s\n", strM.c_str());
    WriteAt(0, "//\n");
    PrintfAt(0, "STDMETHODIMP C%s::%s(", strC.c_str(), strM.c_str());
    m_fFirstParm = 1;
    // The text up to and including the bracket takes 17 characters plus both names. Names of 4 and
    // 6 characters make 27, and m_iParmCol becomes 28, the column of the first parameter.
    m_iParmCol = 18 + strC.GetLength() + strM.GetLength();
    // The parameter names written here are used again by the marshalling statements in the body,
    // so WriteParmList and MarshalField must build them alike.
    WriteParmList(ParmForm::Source, m_pFunction);
    Write(")\n");
    WriteAt(0, "{\n");
    WriteAt(5, "AFX_MANAGE_STATE(AfxGetStaticModuleState());\n");
    // Several component objects can exist, each with its own context, so this object's context is
    // made current before the run time is used.
    WriteAt(5, "pRyGetApp()->SetAppContext(m_pAppContext);\n");
    WriteAt(5, "//\n");
    WriteAt(5, "// Create function data block for sending/returning values\n");
    WriteAt(5, "//\n");
    // The name goes in four times, once as the struct suffix and three times as quoted text. The
    // version stands without quotes, so it has to be a valid C++ expression.
    PrintfAt(5, "pRyFunctionData p_fnc_data_com = new RyFunctionData(new RyDat_%s, \"%s\", \"%s\", \"%s\", %s);\n",
             pszX, pszX, pszX, pszX, Version().c_str());
    PrintfAt(5, "RyDat_%s *v;\n", pszX);
    // v points to the data held by the block; the marshalling statements reach their members
    // through v->RyIn_ and v->RyOut_.
    PrintfAt(5, "v = (RyDat_%s *)p_fnc_data_com->GetDatVariable();\n", pszX);
    Write("\n");
    WriteAt(5, "//\n");
    WriteAt(5, "// Marshall Input Parameters\n");
    WriteAt(5, "//\n");
    MarshalVariables(0);
    Write("\n");
    WriteAt(5, "//\n");
    WriteAt(5, "// Call the Tarn function\n");
    WriteAt(5, "//\n");
    PrintfAt(5, "RyCallMgr::Call(p_fnc_data_com, &v->RyIn_%s, &v->RyOut_%s, NULL, \"%s\", \"%s\");\n", pszX, pszX, pszX,
             pszX);
    Write("\n");
    WriteAt(5, "//\n");
    WriteAt(5, "// Marshall returned status and call status\n");
    WriteAt(5, "//\n");
    // Both status values are copied into the component object, where the property accessors find
    // them after the method has ended and the block is gone.
    WriteAt(5, "m_strReturnedStatus = v->st_returned;\n");
    WriteAt(5, "m_strCallStatus = v->st_function_call;\n");
    Write("\n");
    WriteAt(5, "//\n");
    WriteAt(5, "// Marshall Output Parameters\n");
    WriteAt(5, "//\n");
    MarshalVariables(1);
    Write("\n");
    WriteAt(5, "//\n");
    WriteAt(5, "// Close out the function data block\n");
    WriteAt(5, "//\n");
    // Statements that read through v must be written before this point, since the block is given
    // back here.
    WriteAt(5, "p_fnc_data_com->Return();\n");
    Write("\n");
    WriteAt(5, "if (p_fnc_data_com->fIsLocked())\n");
    WriteAt(5, "{\n");
    WriteAt(10, "p_fnc_data_com->UnLock();\n");
    WriteAt(5, "}\n");
    Write("\n");
    WriteAt(5, "RyCallMgr* pCallMgr = pRyGetApp()->GetRyCallMgr();\n");
    WriteAt(5, "pCallMgr->CleanUp();\n");
    Write("\n");
    // The generated method returns S_OK whatever the function reported; a client learns the
    // outcome from bstrReturnedStatus and bstrCallStatus.
    WriteAt(5, "return S_OK;\n");
    WriteAt(0, "}\n");
}

// Writes one direction per call: 0 for the inputs, 1 for the outputs and returns. Without a
// variable store nothing is written.
void RyGenerateCPPFile::MarshalVariables(int fOutput)
{
    RyVariableStoreView view(m_pFunction);
    RyVariableStore* pStore = view.pkGetStore();
    if (!pStore) return;
    pStore->LookUp(0);
    JnContainer<RyVariable> variables;
    pStore->GetValidVariables(variables);
    for (RyVariable* pVariable : variables) {
        const RyVarClass eClass = pVariable->eClass();
        // The conditional binds last, so this reads as two skip rules: the output pass skips what
        // is neither VC_Output nor VC_Returns, the input pass what is not VC_Input.
        if (fOutput ? eClass != VC_Output && eClass != VC_Returns : eClass != VC_Input) continue;
        const int iOccurs = pVariable->iGetMultiOccurrence();
        const RyString strId = sMakeIdentifier(RyString(pVariable->pszName()));
        for (int k = 1; k <= iOccurs; ++k) {
            RyString strParm = strId, strMember = strId;
            // Parameters count from 1 and C++ members from 0: a variable Req with 3 occurrences
            // gives Req1 with Req[0] up to Req3 with Req[2]. A single occurrence has neither
            // suffix nor index.
            if (iOccurs >= 2) {
                strParm += std::to_string(k).c_str();
                strMember += ("[" + std::to_string(k - 1) + "]").c_str();
            }
            for (JnObj* pField : pVariable->rFields()) {
                if (fOutput)
                    MarshalOutputField(pField, strParm, strMember, RyString(), RyString());
                else
                    MarshalInputField(pField, strParm, strMember, RyString(), RyString());
            }
        }
    }
}

void RyGenerateCPPFile::MarshalInputField(JnObj* pField, const RyString& strParmVar, const RyString& strMemberVar,
                                          const RyString& strParmStruct, const RyString& strMemberPath)
{
    MarshalField(0, pField, strParmVar, strMemberVar, strParmStruct, strMemberPath);
}

void RyGenerateCPPFile::MarshalOutputField(JnObj* pField, const RyString& strParmVar, const RyString& strMemberVar,
                                           const RyString& strParmStruct, const RyString& strMemberPath)
{
    MarshalField(1, pField, strParmVar, strMemberVar, strParmStruct, strMemberPath);
}

// Recurses through structures until it reaches a plain field, then writes one assignment. On the
// way down strParmStruct collects the parameter name without separators, and strMemberPath the C++
// path with dots.
void RyGenerateCPPFile::MarshalField(int fOutput, JnObj* pField, const RyString& strParmVar,
                                     const RyString& strMemberVar, const RyString& strParmStruct,
                                     const RyString& strMemberPath)
{
    // Also ends the recursion should SkipAttribute yield no field.
    if (!pField) return;
    JnGenCppFld field(pField, this);
    // Two names for one field: strRecord, from the model, goes into the parameter name, while
    // strCpp is the member name in the generated struct. They may differ, so they are not
    // interchangeable.
    const RyString strRecord = sMakeIdentifier(RyString(pField->pszGetName()));
    const RyString strCpp = sMakeIdentifier(RyString(field.pszMemberName()));
    if (field.fIncludesFields()) {
        // With variable Emp, structure Addr and text field City, and member names equal to the
        // model's, the parameter is bstrEmpAddrCity and the member path Emp.Addr.City.
        const RyString strNewParm = strParmStruct + strRecord;
        const RyString strNewPath = strMemberPath.IsEmpty() ? strCpp : strMemberPath + "." + strCpp;
        JnContainer<JnObj> included;
        field.iGetIncludedFields(included);
        if (field.fIsArray()) {
            const int iOccurs = field.iGetOccurs();
            // For an array of structures the number sits in the middle of the name: the second
            // Addr gives bstrEmpAddr2City and Emp.Addr[1].City.
            for (int e = 1; e <= iOccurs; ++e)
                for (JnObj* p : included)
                    MarshalField(fOutput, JnGenFld::SkipAttribute(p), strParmVar, strMemberVar,
                                 strNewParm + std::to_string(e).c_str(),
                                 strNewPath + ("[" + std::to_string(e - 1) + "]").c_str());
        } else {
            for (JnObj* p : included)
                MarshalField(fOutput, JnGenFld::SkipAttribute(p), strParmVar, strMemberVar, strNewParm, strNewPath);
        }
        return;
    }
    const std::string strX = ObjName(m_pImplName);
    RyString strMember;
    // A field directly in the variable has no path; the separate format avoids two dots in a row.
    if (strMemberPath.IsEmpty())
        strMember.Format("v->%s%s.%s.%s", fOutput ? "RyOut_" : "RyIn_", strX.c_str(), strMemberVar.c_str(),
                         strCpp.c_str());
    else
        strMember.Format("v->%s%s.%s.%s.%s", fOutput ? "RyOut_" : "RyIn_", strX.c_str(), strMemberVar.c_str(),
                         strMemberPath.c_str(), strCpp.c_str());
    // The lower-case COM type comes first, then variable, structures and field, for instance
    // longReqQty for a PC_LONG field Qty of variable Req.
    const RyString strParm = sGetCOMTypeName(&field) + strParmVar + strParmStruct + strRecord;
    const char* pszIn = nullptr;
    const char* pszOut = nullptr;
    // Each kind of field picks a pair of formats. The input form takes the member first and the
    // parameter second; the output form takes them the other way round and writes through the
    // parameter's pointer.
    switch (field.eGetFieldPCType()) {
    case PC_LONGLONG:
    case PC_BYTE:
    case PC_DOUBLE:
    case PC_LONGDOUBLE:
    case PC_INTEGER:
    case PC_LONG:
    case PC_SINGLE:
        pszIn = "%s = %s;\n";
        pszOut = "*%s = %s;\n";
        break;
    // These types are passed as text, so the run time's PutText and strGetText convert them. A
    // character field below is text already and goes without strGetText.
    case PC_DATE:
    case PC_FIXEDDECIMAL:
    case PC_TIMESTAMP:
    case PC_TIME:
        pszIn = "%s.PutText((CString)%s);\n";
        pszOut = "*%s = %s.strGetText().AllocSysString();\n";
        break;
    case PC_CHARACTER:
        pszIn = "%s.SetText((CString)%s);\n";
        pszOut = "*%s = %s.AllocSysString();\n";
        break;
    case PC_VARIANT:
        pszIn = "%s.CastFrom(%s);\n";
        pszOut = "*%s = %s.GetVariant();\n";
        break;
    // These are the types for which pszComTypeOfPCType gives "error"; no statement is written for
    // them.
    default: return;
    }
    // Swaps the arguments to suit the format chosen above, so callers always pass the member first
    // and the parameter second.
    auto Statement = [&](const RyString& strM, const RyString& strP) {
        if (fOutput)
            PrintfAt(5, pszOut, strP.c_str(), strM.c_str());
        else
            PrintfAt(5, pszIn, strM.c_str(), strP.c_str());
    };
    // An array of plain fields becomes one statement per element, as the parameters are separate:
    // longReqQty3 goes with Qty[2].
    if (field.fIsArray()) {
        const int iOccurs = field.iGetOccurs();
        for (int e = 1; e <= iOccurs; ++e)
            Statement(strMember + ("[" + std::to_string(e - 1) + "]").c_str(), strParm + std::to_string(e).c_str());
    } else {
        Statement(strMember, strParm);
    }
}
