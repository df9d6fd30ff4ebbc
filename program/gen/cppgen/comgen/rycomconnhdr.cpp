// The connector's C++ header: the application class, one ATL class per component with its COM
// map and one declaration per interface method, and the local function block of every called
// function, each variable of it a nested class with one member per field.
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
#include "resources/ids/comgen.h"
#include "resources/ids/cppgen.h"
#include "winbase/error/errreport.h"

#include <memory>
#include <string>

namespace {
// Writes the connector's header in two passes over the package's components. The first gives a COM
// class for each component with interfaces; the second follows each method to its implementing
// function and writes that function's local block. WriteLocalBlock splits the variables into an In
// and an Out class, WriteVariableClass nests one class per variable, WriteMember recurses through
// structures, and WriteConstructor gives the members their lengths and digits. The current
// package, interface, method and function are passed along in members, and m_iCol carries the
// indentation, so a method that raises it must lower it again.
constexpr char kZeros[] = "0000000000000000000000000000";

// The name may lie in the local buffer, so it is copied into a string before the buffer goes. A
// null object gives an empty string.
std::string ObjName(JnObj* pObj)
{
    char sz[JnObj::kNameBufLen] = "";
    const char* psz = pObj ? pObj->pszName(sz, 0, nullptr) : nullptr;
    return psz ? psz : "";
}
} // namespace

RyGenerateHFile::~RyGenerateHFile() = default;

int RyGenerateHFile::Generate()
{
    // Loop numbers and written blocks belong to one file; starting afresh makes a second run on
    // the same object write the same text.
    m_iLoopCount = 0;
    m_blocks.clear();
    std::unique_ptr<RyPackage> pPackage(pkMakePackage());
    m_pPackage = pPackage.get();
    // The package is tested first, so no output is opened when there is nothing to generate from.
    if (!m_pPackage || !fOpenFile("h", 1)) {
        m_pPackage = nullptr;
        return 0;
    }
    const RyString strP = sGetCMIdentifier(m_pPackage);
    RyString strPU = strP;
    // The capitals serve the include guard, the resource name and the library id: "Bank" gives
    // __BANK_H_, IDR_BANK and LIBID_BANKLib.
    strPU.MakeUpper();
    PrintfAt(0, "//  %s.h : Prototypes of %s and also Tarn\n", rkGetFileName().c_str(), strP.c_str());
    WriteAt(0, "//  RyLocalVariable definitions for each called method\n");
    WriteAt(0, "// \n\n");
    PrintfAt(0, "#ifndef __%s_H_\n", strPU.c_str());
    PrintfAt(0, "#define __%s_H_\n\n", strPU.c_str());
    WriteAt(0, "#include \"stdafx.h\"\n");
    if (fIsServer()) WriteAt(0, "#include <mtx.h>\n");
    Write("\n");
    WriteAt(0, "#include \"rycore.h\"\n");
    if (fIsServer()) WriteAt(0, "#include \"ryntapp.h\"\n");
    Write("\n");
    // Must come before the classes, as each of them names this macro in
    // DECLARE_REGISTRY_RESOURCEID; the components thus share one registry script.
    PrintfAt(0, "#define IDR_%s 102\n\n", strPU.c_str());
    WriteAt(0, fIsServer() ? "class RyNTCOMApp : public RyApp\n" : "class RyNTCOMApp : public RyWinClientApp\n");
    WriteAt(0, "{\n");
    WriteAt(0, "public:\n");
    WriteAt(0, "     RyNTCOMApp();\n");
    WriteAt(0, "     virtual ~RyNTCOMApp();\n");
    WriteAt(0, "     BOOL InitInstance();\n");
    WriteAt(0, "};\n\n");

    const int32_t lComponents = m_pPackage->get_ComponentCount();
    for (int32_t i = 0; i < lComponents; ++i) {
        std::unique_ptr<RyComponent> pComponent(m_pPackage->get_Component(i));
        if (!fHasInterfaces(pComponent.get())) continue;
        // The members only borrow what the unique_ptr of this round owns, hence the reset to null
        // before it is destroyed.
        m_pComponent = pComponent.get();
        WriteComponentClass(m_pComponent, strPU);
        m_pComponent = nullptr;
    }
    // The wrappers of the first pass are gone by now, so components are fetched again. The same
    // test for interfaces keeps both passes on the same components.
    for (int32_t i = 0; i < lComponents; ++i) {
        std::unique_ptr<RyComponent> pComponent(m_pPackage->get_Component(i));
        if (!fHasInterfaces(pComponent.get())) continue;
        const int32_t lInterfaces = pComponent->get_InterfaceCount();
        for (int32_t j = 0; j < lInterfaces; ++j) {
            std::unique_ptr<RyInterface> pInterface(pComponent->get_Interface(j));
            if (!pInterface) continue;
            const int32_t lMethods = pInterface->get_MethodCount();
            for (int32_t k = 0; k < lMethods; ++k) {
                std::unique_ptr<RyIntMethod> pMethod(pInterface->get_Method(k));
                m_pFunction = pobjImplementing(pMethod.get());
                if (!m_pFunction) continue;
                m_pImplName = pobjImplName(m_pFunction);
                if (!m_pImplName) {
                    // A function without an implementation name has nothing to name its block by.
                    // It is logged and passed over, and the rest of the header is still written.
                    ErrorLog(kMsgComConnNoImplName, ObjName(m_pFunction).c_str(), pInterface->pszName(),
                             pMethod->pszName());
                    continue;
                }
                // Two methods may be implemented by the same function; a second block would define
                // the same RyDat_ class twice in the header.
                if (m_blocks.insert(ObjName(m_pImplName)).second) WriteLocalBlock();
            }
        }
    }
    m_pFunction = nullptr;
    m_pImplName = nullptr;
    PrintfAt(0, "#endif //__%s_H_\n", strPU.c_str());
    const int fClosed = CloseOutput();
    m_pPackage = nullptr;
    return fClosed;
}

void RyGenerateHFile::WriteComponentClass(RyComponent* pComponent, const RyString& strPU)
{
    const RyString strC = sGetCMIdentifier(pComponent);
    const char* pszC = strC.c_str();
    WriteAt(0, "// \n");
    PrintfAt(0, "// Class : C%s\n", pszC);
    WriteAt(0, "// \n");
    PrintfAt(0, "class ATL_NO_VTABLE C%s :\n", pszC);
    WriteAt(5, "public CComObjectRootEx<CComMultiThreadModel>,\n");
    PrintfAt(5, "public CComCoClass<C%s, &CLSID_%s>,\n", pszC, pszC);
    const int32_t lInterfaces = pComponent->get_InterfaceCount();
    // The names are collected before any is written, because the base list must know which is the
    // last, and the COM map needs them again.
    std::vector<RyString> interfaces;
    for (int32_t j = 0; j < lInterfaces; ++j) {
        std::unique_ptr<RyInterface> pInterface(pComponent->get_Interface(j));
        if (pInterface) interfaces.push_back(sGetCMIdentifier(pInterface.get()));
    }
    // With two interfaces the first line ends in a comma and the second does not, as the class
    // body follows it.
    for (size_t j = 0; j < interfaces.size(); ++j)
        PrintfAt(5,
                 j + 1 < interfaces.size() ? "public IDispatchImpl<%s, &IID_%s, &LIBID_%sLib>,\n"
                                           : "public IDispatchImpl<%s, &IID_%s, &LIBID_%sLib>\n",
                 interfaces[j].c_str(), interfaces[j].c_str(), strPU.c_str());
    WriteAt(0, "{\n");
    WriteAt(0, "public:\n\n");
    PrintfAt(0, "     C%s();\n", pszC);
    PrintfAt(0, "     ~C%s();\n\n", pszC);
    PrintfAt(0, "     DECLARE_REGISTRY_RESOURCEID(IDR_%s)\n\n", strPU.c_str());
    // In ATL this holds a reference during FinalConstruct, so that an AddRef and Release pair
    // there does not destroy the object.
    WriteAt(0, "     DECLARE_PROTECT_FINAL_CONSTRUCT()\n\n");
    PrintfAt(0, "     BEGIN_COM_MAP(C%s)\n", pszC);
    for (const RyString& strI : interfaces) PrintfAt(0, "          COM_INTERFACE_ENTRY(%s)\n", strI.c_str());
    // Each IDispatchImpl base brings its own IDispatch, so a plain map entry for it would be
    // ambiguous with several interfaces. COM_INTERFACE_ENTRY2 names the branch to use: the default
    // interface or, when there is none, the first one collected.
    std::unique_ptr<RyInterface> pDefault(pComponent->get_DefaultInterface(0));
    PrintfAt(0, "          COM_INTERFACE_ENTRY2(IDispatch, %s)\n",
             pDefault ? sGetCMIdentifier(pDefault.get()).c_str() : interfaces.front().c_str());
    WriteAt(0, "     END_COM_MAP()\n\n");
    WriteAt(0, "    void SetAppContext(RyAppContext* pAppContext) {m_pAppContext = pAppContext;}\n");
    WriteAt(0, "    STDMETHOD(get_bstrCallStatus) (/*[out, retval]*/ BSTR *pVal);\n");
    WriteAt(0, "    STDMETHOD(get_bstrReturnedStatus) (/*[out, retval]*/ BSTR *pVal);\n");
    // The environment key exists in the server variant alone; the same test further down adds the
    // m_strEnvironmentKey member, and the two must stay in step.
    if (fIsServer()) {
        WriteAt(0, "    STDMETHOD(get_bstrEnvironmentKey) (/*[out, retval]*/ BSTR *pVal);\n");
        WriteAt(0, "    STDMETHOD(put_bstrEnvironmentKey) (/*[in]*/ BSTR newVal);\n");
    }
    for (int32_t j = 0; j < lInterfaces; ++j) {
        std::unique_ptr<RyInterface> pInterface(pComponent->get_Interface(j));
        if (!pInterface) continue;
        m_pInterface = pInterface.get();
        Write("\n");
        WriteAt(0, "//\n");
        PrintfAt(0, "// %s\n", sGetCMIdentifier(m_pInterface).c_str());
        WriteAt(0, "//\n");
        WriteAt(0, "public:\n");
        const int32_t lMethods = m_pInterface->get_MethodCount();
        for (int32_t k = 0; k < lMethods; ++k) {
            std::unique_ptr<RyIntMethod> pMethod(m_pInterface->get_Method(k));
            m_pMethod = pMethod.get();
            m_pFunction = pobjImplementing(m_pMethod);
            if (!m_pFunction) break;
            const RyString strM = sGetCMIdentifier(m_pMethod);
            PrintfAt(5, "STDMETHOD (%s) (", strM.c_str());
            // Set anew for each method, or its list would open with a comma.
            m_fFirstParm = 1;
            // The column just after the opening bracket: 5 of indentation, 11 for "STDMETHOD (",
            // the name, and 3 for ") (". A method name of 4 letters gives 23, and the parameters
            // after the first line up there.
            m_iCol = 19 + strM.GetLength();
            m_iParmCol = m_iCol;
            WriteParmList(ParmForm::Header, m_pFunction);
            Write(");\n");
        }
        m_pMethod = nullptr;
        m_pFunction = nullptr;
        m_pInterface = nullptr;
    }
    WriteAt(0, "private:\n");
    WriteAt(5, "RyAppContext* m_pAppContext;  // App context of COM instance\n");
    if (fIsServer()) WriteAt(5, "CString m_strEnvironmentKey;  // Environment the runtime uses\n");
    WriteAt(5, "CString m_strReturnedStatus;  // Value of the *Ret sts field\n");
    WriteAt(5, "CString m_strCallStatus;      // Value of the *Call sts field\n");
    WriteAt(0, "};\n\n");
}

// For the implementation name ABCD this writes class RyDat_ABCD holding two members, RyIn_ABCD of
// class cRyIn_ABCD and RyOut_ABCD of class cRyOut_ABCD. m_pFunction and m_pImplName must both be
// set by the caller.
void RyGenerateHFile::WriteLocalBlock()
{
    const std::string strX = ObjName(m_pImplName);
    const char* pszX = strX.c_str();
    m_iCol = 0;
    WriteAt(0, "// \n");
    PrintfAt(0, "// Local function block for Tarn function %s\n", ObjName(m_pFunction).c_str());
    WriteAt(0, "// \n");
    PrintfAt(0, "class RyDat_%s: public RyLocalVariable\n", pszX);
    WriteAt(0, "{\n");
    WriteAt(0, "public:\n");
    RyVariableStoreView view(m_pFunction);
    RyVariableStore* pStore = view.pkGetStore();
    // Stays empty when the function has no variable store; both classes are then written without
    // variables, so their names exist in any case.
    JnContainer<RyVariable> variables;
    if (pStore) {
        pStore->LookUp(0);
        pStore->GetValidVariables(variables);
    }
    for (int fOutputs = 0; fOutputs < 2; ++fOutputs) {
        const char* pszSide = fOutputs ? "Out" : "In";
        PrintfAt(5, "class cRy%s_%s: public RyParamVariable\n", pszSide, pszX);
        WriteAt(5, "{\n");
        WriteAt(5, "public:\n");
        // sizeof may stand ahead of the variables, since a member function's body is compiled as
        // if the class were complete; the size therefore counts everything nested below.
        PrintfAt(10, "cRy%s_%s() { SetSize(sizeof(cRy%s_%s)); }\n", pszSide, pszX, pszSide, pszX);
        m_iCol = 10;
        for (RyVariable* pVariable : variables) {
            const RyVarClass eClass = pVariable->eClass();
            // The same choice of classes as in WriteParmList, so each side of the block holds the
            // variables that appear as parameters of that side.
            if (fOutputs ? eClass != VC_Output && eClass != VC_Returns : eClass != VC_Input) continue;
            WriteVariableClass(pVariable);
        }
        m_iCol = 0;
        PrintfAt(5, "} Ry%s_%s;\n\n", pszSide, pszX);
    }
    WriteAt(0, "};\n");
}

void RyGenerateHFile::WriteVariableClass(RyVariable* pVariable)
{
    // A variable without fields gets neither class nor member, just as it gives no parameter.
    if (pVariable->rFields().iGetLength() == 0) return;
    const RyString strV = sMakeIdentifier(RyString(pVariable->pszName()));
    const char* pszV = strV.c_str();
    PrintfAt(m_iCol, "// Variable : %s\n", pszV);
    PrintfAt(m_iCol, "class c%s: public RyVariable\n", pszV);
    WriteAt(m_iCol, "{\n");
    WriteAt(m_iCol, "public:\n");
    m_iCol += 5;
    // Members come first and the constructor after them, both from the same field list, so the
    // initializers stand in the order of declaration.
    for (JnObj* pField : pVariable->rFields()) WriteMember(pField);
    RyString strHead;
    strHead.Format("c%s() ", pszV);
    WriteConstructor(strHead, pVariable->rFields());
    m_iCol -= 5;
    // A variable Line with 3 occurrences becomes "Line[3]" of class cLine, where the parameter
    // list has Line1 to Line3: the array counts from 0, the parameter names from 1.
    if (pVariable->fIsMulti())
        PrintfAt(m_iCol, "} %s[%i];\n\n", pszV, pVariable->iGetMultiOccurrence());
    else
        PrintfAt(m_iCol, "} %s;\n\n", pszV);
}

// A structure field becomes a nested struct tag_ with its own members and constructor, to whatever
// depth the fields include others; a plain field is one line.
void RyGenerateHFile::WriteMember(JnObj* pField)
{
    if (!pField) return;
    JnGenCppFld field(pField, this);
    const int fStructure = field.fIncludesFields();
    if (fStructure) {
        PrintfAt(m_iCol, "struct tag_%s\n", field.pszMemberName());
        WriteAt(m_iCol, "{\n");
        m_iCol += 5;
        JnContainer<JnObj> included, members;
        field.iGetIncludedFields(included);
        // The attributes are resolved once and the result serves both the members and the
        // constructor, which must speak of the same fields. A null among them is skipped by
        // either.
        for (JnObj* p : included) members.AddToTail(JnGenFld::SkipAttribute(p));
        for (JnObj* p : members) WriteMember(p);
        RyString strHead;
        strHead.Format("tag_%s() ", field.pszMemberName());
        WriteConstructor(strHead, members);
        m_iCol -= 5;
        WriteAt(m_iCol, "} ");
        Printf("%s %s", field.pszFieldClass(), field.pszMemberName());
    } else {
        PrintfAt(m_iCol, "%s %s", field.pszFieldClass(), field.pszMemberName());
    }
    // Applies to both forms, so an array of structures is declared as one member with a bound.
    if (field.fIsArray()) Printf("[%d]", field.iGetOccurs());
    Printf("; /* %s */\n", field.pszQuotedName());
}

// Builds a quoted picture of zeros with the field's digits before and after the point: length 7
// with 2 decimals gives "00000.00", and length 2 with 2 decimals gives ".00".
RyString RyGenerateHFile::sFixedDecValue(JnGenFld& field, const char* pszReal)
{
    const int n = field.iGetLength();
    const int d = field.iGetDecimalsLength();
    int fOk = 1;
    // The zeros are copied out of kZeros, which therefore has to be as long as the greatest length
    // let through here.
    if (n > 28) {
        ErrorLog(kMsgCppPrecision, pszReal);
        fOk = 0;
    }
    // More decimals than digits would make n - d negative, and the cast to size_t would turn it
    // into a huge count. Both tests run, so one field can be reported twice.
    if (n < d) {
        ErrorLog(kMsgCppDecimals, pszReal);
        fOk = 0;
    }
    if (!fOk) return RyString("E*???");
    std::string str = "\"";
    str.append(kZeros, static_cast<size_t>(n - d));
    str += '.';
    str.append(kZeros, static_cast<size_t>(d));
    str += '"';
    return RyString(str);
}

// Works in two rounds: single fields go into the initializer list, arrays into loops in the body,
// because an initializer list cannot give arguments to each element of an array member. Structures
// are left out of both, as WriteMember has given them constructors of their own.
void RyGenerateHFile::WriteConstructor(const RyString& strHead, const JnContainer<JnObj>& fields)
{
    WriteAt(m_iCol, strHead.c_str());
    int fFirst = 1;
    for (JnObj* pField : fields) {
        if (!pField) continue;
        JnGenCppFld field(pField, this);
        if (field.fIsArray() || field.fIncludesFields()) continue;
        const int cType = field.eGetFieldPCType();
        RyString strInit;
        // The first case that fits decides. A fixed-length character field of 10 gives "Name(10)";
        // a varying one passes on to the digits test, and a field with no digits argument either
        // is left to its default constructor.
        if (cType == PC_CHARACTER && !field.fIsVarying())
            strInit.Format("%s(%i)", field.pszMemberName(), field.iGetLength());
        else if (cType == PC_FIXEDDECIMAL)
            strInit.Format("%s(%s, RYVAL_NONE, \"0\", \"0\", \"0\", \"0\")", field.pszMemberName(),
                           sFixedDecValue(field, field.pszQuotedName()).c_str());
        else if (const RyString strDigits = field.sGetDigitsArg(); *strDigits.c_str())
            // A value a client passes is held to the digits its field declares, as the
            // function's own fields are.
            strInit.Format("%s(%s)", field.pszMemberName(), strDigits.c_str());
        else
            continue;
        // The colon is written only once an initializer is known to follow; with none, the
        // constructor's head is followed directly by its body.
        if (fFirst) {
            Write(": \n");
            m_iCol += 5;
            fFirst = 0;
        } else {
            Write(", \n");
        }
        WriteAt(m_iCol, strInit.c_str());
    }
    // Undoes the indentation that came with the colon, and only if there was one.
    if (!fFirst) m_iCol -= 5;
    WriteAt(m_iCol, "{\n");
    for (JnObj* pField : fields) {
        if (!pField) continue;
        JnGenCppFld field(pField, this);
        if (!field.fIsArray() || field.fIncludesFields()) continue;
        const int cType = field.eGetFieldPCType();
        const RyString strDigits = field.sGetDigitsArg();
        // Arrays of other types need no arguments, so no loop is written and no loop number used
        // up.
        if (cType != PC_CHARACTER && cType != PC_FIXEDDECIMAL && !*strDigits.c_str()) continue;
        RyString strLoop;
        // The number runs on through the whole header, across all constructors, so no two loops
        // share a variable name.
        strLoop.Format("imx_%i", m_iLoopCount++);
        const char* pszLoop = strLoop.c_str();
        // The brace opened before "for" is closed by the double brace ending the next line, which
        // keeps each loop variable in a block of its own.
        PrintfAt(m_iCol, "{for( int %s=0; %s<%i; %s++)\n", pszLoop, pszLoop, field.iGetOccurs(), pszLoop);
        // The elements have already been default-constructed when the body runs, so each is given
        // its length or digits through Construct. A varying character field passes -1 in place of
        // a length.
        if (cType == PC_CHARACTER)
            PrintfAt(m_iCol, "{%s[%s].Construct( RyCharFld(%i) );}}\n", field.pszMemberName(), pszLoop,
                     field.fIsVarying() ? -1 : field.iGetLength());
        else if (*strDigits.c_str())
            PrintfAt(m_iCol, "{%s[%s].Construct( %s(%s) );}}\n", field.pszMemberName(), pszLoop, field.pszFieldClass(),
                     strDigits.c_str());
        else
            PrintfAt(m_iCol, "{%s[%s].Construct( %s(%s, RYVAL_NONE, \"0\", \"0\", \"0\", \"0\") );}}\n",
                     field.pszMemberName(), pszLoop, field.pszFieldClass(),
                     sFixedDecValue(field, field.pszQuotedName()).c_str());
    }
    WriteAt(m_iCol, "}\n");
}
