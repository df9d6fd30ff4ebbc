// The members of a wrapper class: for each property its put_, get_ and putref_ accessors, for
// each method its wrapper; the declarations into the header, the bodies into the source. A
// body converts the caller's run-time fields into the native values of the imported
// interface, calls it on the held pointer, converts the results back, turns exceptions into
// an HRESULT and hands that to the run time.
#include "program/gen/cppgen/comgen/rycomwrapgen.h"
#include "program/gen/cppgen/comgen/rycomwrapshared.h"
#include "program/gen/cppgen/comgen/rygenwrapparm.h"
#include "program/gen/base/rywraptarget.h"
#include "program/gen/cppgen/comgen/rywrapmember.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryresource.h"
#include "repository/cmpmgr/rycmfldbase.h"
#include "repository/cmpmgr/rycomponent.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/ryinterface.h"
#include "repository/cmpmgr/rymember.h"
#include "repository/genobj/jngenobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "resources/ids/comgen.h"
#include "resources/ids/cppgen.h"
#include "winbase/error/errreport.h"

#include <cstdio>
#include <memory>
#include <string>
#include <strings.h>

using namespace comwrap;

namespace {
// Closes the blocks that WritePointerTest leaves open, so the two texts must be written in pairs
// around the call. A _com_error keeps its own code and a copy in m_pError, any other exception
// becomes E_FAIL, and the last branch handles a null pointer.
const char* const kCatch =
    "\t\t}\n\t\tcatch(_com_error e)\n\t\t{\n\t\t\tm_hresult = e.Error();\n\t\t\tm_pError = new "
    "_com_error( e );\n\t\t}\n\t\tcatch(...)\n\t\t{\n\t\t\tm_hresult = E_FAIL;\n\t\t}\n\t}\n\telse\n"
    "\t{\n\t\tm_hresult = E_POINTER;\n\t}\n";
// ProcessHResult comes after the result is settled on every branch and before it is returned.
const char* const kEnd = "\n\tProcessHResult(pFunction);\n\treturn m_hresult;\n}\n";

// The interface the pointer test measures.
std::string PointerTestInterface(RyWrapTarget& target)
{
    // A target without an interface name is measured as IUnknown. This test also comes before
    // pInterface is used for the package name.
    const std::string strName = target.sGetInterfaceName().c_str();
    if (strName.empty()) return "IUnknown";
    if (strName == "IDispatch" || strName == "IUnknown") return strName;
    return std::string(RyWrapTarget::sIdentifier(target.pInterface->get_PackageName()).c_str()) + "::" + strName;
}

void WritePointerTest(JnGnr& c, RyWrapTarget& target)
{
    // The text ends inside an open "try" block. The caller writes the call next and then kCatch;
    // anything declared in between is out of scope for the code behind it.
    c.Printf("\tif (IsBadReadPtr((void*)p, sizeof(%s)))\n\n\t\tm_hresult = E_POINTER;\n\n\telse if (p)\n\t{\n\t\ttry\n"
             "\t\t{\n",
             PointerTestInterface(target).c_str());
}

// A component stands for its default interface.
JnObj* InterfaceOf(JnObj* pObj)
{
    // An object that is no component comes back unchanged, and so does a component for which no
    // default interface is found. The result is the model object, not one of the temporary
    // wrappers deleted on return.
    if (!pObj || pObj->pkGetObjType() != pk_TYPE_Component) return pObj;
    std::unique_ptr<RyCMObjectBase> pWrapper(RyComponentManager::GetComponentObject(pObj));
    auto* pComponent = dynamic_cast<RyComponent*>(pWrapper.get());
    if (!pComponent) return pObj;
    std::unique_ptr<RyInterface> pDefault(pComponent->get_DefaultInterface(0));
    return pDefault && pDefault->GetBaseObj() ? pDefault->GetBaseObj() : pObj;
}

// The interface a pointer value names: the referenced one, or the one its field's extended
// interface references.
JnObj* NamedInterface(JnObj* pReferenced, JnObj* pField, int fExtended)
{
    // Without the flag the referenced object is always the answer. With it, the extended interface
    // wins only when it exists and references an interface itself; otherwise the referenced object
    // still stands.
    if (fExtended && pField) {
        JnGenObj gen(pField, nullptr, 0);
        if (JnObj* pExtended = gen.pobjGetExtendedInterfaceObject())
            if (JnObj* pInterface = Gen(pExtended).pobjGetReferencedInterface()) return pInterface;
    }
    return pReferenced;
}

// The package part of an interface type: none for IDispatch, IUnknown and the OLE font and
// picture types.
std::string PackageText(JnObj* pReferenced, JnObj* pInterface)
{
    // An empty result makes the caller write "::IDispatch", which names the global type. The
    // comparison covers the first six letters in any case, so a package "StdOle2" counts as well;
    // its other types keep the package name.
    const std::string strII = OriginalName(pInterface);
    if (strII == "IDispatch" || strII == "IUnknown") return "";
    RyCMObjectBase wrapper(RyCMObjectBase::GetAppManager(), pReferenced);
    const std::string strPackage = RyWrapTarget::sIdentifier(wrapper.get_PackageName()).c_str();
    if (strncasecmp(strPackage.c_str(), "stdole", 6) == 0)
        for (const char* psz : {"IFontDisp", "IPictureDisp", "Font", "Picture", "FontEvents"})
            if (strII == psz) return "";
    return strPackage;
}

// A count of zero or below gives no star, which spares the string constructor a huge size from a
// negative number.
std::string Stars(int n) { return std::string(n > 0 ? static_cast<size_t>(n) : 0, '*'); }

int Indirection(RyGenWrapParm& parm)
{
    // The level of indirection is known only for field objects; anything else counts as passed by
    // value, with level 0.
    RyCMFldbase* pField = dynamic_cast<RyCMFldbase*>(parm.pkGetCMObject());
    return pField ? pField->get_IndirectionCount() : 0;
}

int Kind(RyGenWrapParm& parm)
{
    // An object that is not a method parameter, such as a property, is reported as eField, so it
    // matches none of the input, output or return tests.
    auto* p = dynamic_cast<RyIntMethodParm*>(parm.pkGetCMObject());
    return p ? p->GetType() : RyIntMethodParm::eField;
}

int fIsArrayOrStruct(JnObj* pField)
{
    // Null gives 0, so callers can pass the result of a reference lookup without testing it.
    if (!pField) return 0;
    JnGenFld field = Gen(pField);
    return field.fIsArray() || field.fIncludesFields();
}

// ' ' for a value passed as a pointer (structure, uniform array, safe array), else '&'.
char RefChar(RyGenWrapParm& parm) { return parm.fIsStruct() || parm.fIsUniform() || parm.fIsSafeArray() ? ' ' : '&'; }

// One parameter's text in a method's declaration or definition: an enumeration too is passed
// without a reference.
std::string ParmText(RyGenWrapParm& parm)
{
    // Declaration and definition both use this text, which keeps the two signatures equal. With a
    // wrapper type T, a plain value "Count" gives "T& plCount", and a safe array "Items" gives "T
    // plItems, int iOccursItems ".
    const std::string strN = parm.sGetName().c_str();
    std::string str = std::string(parm.sGetWrapType().c_str()) + (parm.fIsEnum() ? ' ' : RefChar(parm)) + " pl" + strN;
    if (parm.fIsSafeArray()) str += ", int iOccurs" + strN + " ";
    return str;
}
} // namespace

// ---- the members' contexts ----

RyWrapMethod::RyWrapMethod(RyIntMethod* pMethod, RyWrapTarget* pTarget) : pTarget(pTarget), pMethod(pMethod)
{
    // The parameters must exist before the loop below looks at them. One parameter of type
    // COM_VOID is enough to leave a Dispatch method out of the class: fWriteMethods skips it when
    // fWrap is 0.
    BuildParms();
    if (pMethod->get_FuncKind().str() == "Dispatch")
        for (const auto& pParm : lsParms)
            if (pParm->eGetCOMTypeSys() == COM_VOID) fWrap = 0;
}

RyWrapMethod::~RyWrapMethod() = default;

void RyWrapMethod::BuildParms()
{
    lsParms.clear();
    JnContainer<RyIntMethodParm> parms;
    pMethod->get_Parms(RyIntMethodParm::eAll, parms);
    // The pointers are copied first because Remove changes the container, which must not happen
    // while it is being walked. The order is kept, and it becomes the parameter order of the
    // wrapper as well as the argument order of the COM call.
    std::vector<RyIntMethodParm*> order(parms.begin(), parms.end());
    for (RyIntMethodParm* p : order) {
        parms.Remove(p);
        lsParms.push_back(std::make_unique<RyGenIntMethodParm>(p));
    }
}

RyString RyWrapMethod::sGetClassName() const { return pTarget->sGetWrapperName(); }
RyString RyWrapMethod::sGetMethodName() const { return RyWrapTarget::sCppName(pMethod->GetBaseObj()); }

RyWrapProperty::RyWrapProperty(RyIntProperty* pProperty, RyWrapTarget* pTarget)
    : pTarget(pTarget), pProperty(pProperty), pParm(std::make_unique<RyGenPropAccessParm>(pProperty))
{
    // These three flags decide which accessors exist. Declarations and bodies both go by them, so
    // no accessor gets one without the other.
    fGet = pProperty->get_PropGet();
    fPut = pProperty->get_PropPut();
    fPutRef = pProperty->get_PropPutRef();
}

RyWrapProperty::~RyWrapProperty() = default;

RyString RyWrapProperty::sGetClassName() const { return pTarget->sGetWrapperName(); }
RyString RyWrapProperty::sGetPropertyName() const { return RyWrapTarget::sCppName(pProperty->GetBaseObj()); }

// The message is built once and used twice, as a line in the generated source and as an entry in
// the log. Text longer than the buffer is cut off, still terminated. The error is counted on this
// generator, not on the source's sub-generator, and only when ErrorLog returns 0.
void RyCOMWrapperGenerator::ReportNoReferencedObject(const char* pszField)
{
    char szText[4096];
    const char* pszFormat = pszJnGetResStr(kMsgComWrapNoReferencedObject);
    std::snprintf(szText, sizeof szText, pszFormat ? pszFormat : "%s", pszField);
    const char* pszPrefix = pszJnGetResStr(kTxtCppErrorPrefix);
    m_pSourceGnr->PrintfAt(0, "%s%s\n", pszPrefix ? pszPrefix : "", szText);
    if (!ErrorLog(kMsgComWrapGenError, szText)) CountError();
}

// ---- methods ----

int RyCOMWrapperGenerator::fWriteMethods(RyWrapTarget& target)
{
    // A target without an interface gives 0; an interface without methods gives 1 and no heading
    // in the header.
    if (!target.pInterface) return 0;
    if (target.pInterface->get_MethodCount() == 0) return 1;
    m_pHeaderGnr->WriteAt(0, "\t// Interface methods\n");
    JnContainer<RyIntMethod> methods;
    target.pInterface->get_Methods(methods, 0);
    for (RyIntMethod* pMethod : methods) {
        if (!pMethod) continue;
        RyWrapMethod method(pMethod, &target);
        // Declaration and body are skipped together, for methods ruled out by their parameters and
        // for events.
        if (!method.fWrap || RyComponentManager::IsEvent(pMethod->GetBaseObj())) continue;
        WriteMethodDeclaration(method);
        WriteMethodBody(method);
    }
    // Only after the loop, since each RyWrapMethod works on a pointer held by this container.
    methods.FlushData();
    return 1;
}

void RyCOMWrapperGenerator::WriteMethodDeclaration(RyWrapMethod& method)
{
    const std::string strM = method.sGetMethodName().c_str();
    // WriteClass has already given the class its own AddRef and Release. WriteMethodBody skips the
    // same two names, and the two tests must stay alike, or a body would lack its declaration.
    if (strM == "AddRef" || strM == "Release") return;
    RyCOMWrapperGenerator& h = *m_pHeaderGnr;
    h.PrintfAt(0, "\tHRESULT %s(", strM.c_str());
    for (size_t i = 0; i < method.lsParms.size(); ++i) {
        if (i) h.Write(",\n\t");
        h.Printf("\t%s", ParmText(*method.lsParms[i]).c_str());
    }
    // The function data is always the last parameter, and the comma before it depends on whether
    // others precede it.
    h.Write(method.lsParms.empty() ? "RyFunctionData* pFunction);\n" : ", RyFunctionData* pFunction);\n");
}

// Writes the locals that must exist before the call: the variants and the native records. They
// stand at function scope, ahead of the "try" block, because the text of WriteMethodEpilogue uses
// them after that block is closed.
void RyCOMWrapperGenerator::WriteMethodPrologue(RyWrapMethod& method)
{
    RyCOMWrapperGenerator& c = *m_pSourceGnr;
    for (const auto& pParm : method.lsParms) {
        RyGenWrapParm& parm = *pParm;
        const std::string strN = parm.sGetName().c_str();
        const char* pszN = strN.c_str();
        JnObj* pField = parm.pobjGetField();
        if (parm.fPassViaVariant()) {
            c.Printf("\tRyVariantFld var_pl%s;\n", pszN);
            // The number of occurrences picks the conversion: for 10 the line is
            // "var_plX.SetFromArray( &plX, 10);", for 1 it is "var_plX.CastFrom( plX);". A safe
            // array takes its count at run time from the iOccurs parameter instead.
            const int iOccurs = Gen(pField).iGetOccurs();
            if (parm.fIsSafeArray())
                c.Printf("\tvar_pl%s.SetFromSafeArray( pl%s, iOccurs%s);\n", pszN, pszN, pszN);
            else if (iOccurs > 1)
                c.Printf("\tvar_pl%s.SetFromArray( &pl%s, %d);\n", pszN, pszN, iOccurs);
            else
                c.Printf("\tvar_pl%s.CastFrom( pl%s);\n", pszN, pszN);
        }
        const int iKind = Kind(parm);
        if (parm.fIsInterfacePtr() && iKind != RyIntMethodParm::eInput) c.Printf("\tpl%s.Release();\n", pszN);
        // A safe array gets no native record, so the record handling below does not apply.
        if (parm.fIsSafeArray()) continue;
        // An in-out record carries its value in as an input does.
        const int fCopyIn = iKind == RyIntMethodParm::eInput || iKind == RyIntMethodParm::eDual;
        // The parameter's own structure or array comes first; only when it has none is the field
        // it references used. In that case the parameter is passed along as the name source, as
        // the record's layout comes from another field.
        JnObj* pReferenced = Gen(pField).pobjGetReferencedField();
        if (fIsArrayOrStruct(pField))
            WriteStructDeclaration(pField, parm, fCopyIn, nullptr);
        else if (fIsArrayOrStruct(pReferenced))
            WriteStructDeclaration(pReferenced, parm, fCopyIn, pField);
    }
}

// The counterpart of WriteMethodPrologue: it uses the same variable names and makes the same
// choice between own and referenced field, so a change to one must be made in the other.
void RyCOMWrapperGenerator::WriteMethodEpilogue(RyWrapMethod& method)
{
    RyCOMWrapperGenerator& c = *m_pSourceGnr;
    for (const auto& pParm : method.lsParms) {
        RyGenWrapParm& parm = *pParm;
        const std::string strN = parm.sGetName().c_str();
        const char* pszN = strN.c_str();
        JnObj* pField = parm.pobjGetField();
        if (parm.fPassViaVariant()) {
            if (parm.fIsSafeArray()) {
                c.Printf("\tvar_pl%s.PopulateFieldFromSafeArray( pl%s, iOccurs%s);\n", pszN, pszN, pszN);
                continue;
            }
            // Only a single value is assigned back from the variant here. With 10 occurrences no
            // such line is written.
            if (Gen(pField).iGetOccurs() <= 1) c.Printf("\tpl%s = var_pl%s;\n", pszN, pszN);
        }
        const int iKind = Kind(parm);
        // Records are copied back only for parameters the call can fill: output, in-out and
        // return. A pure input keeps the caller's values.
        if (iKind != RyIntMethodParm::eOutput && iKind != RyIntMethodParm::eDual && iKind != RyIntMethodParm::eReturn)
            continue;
        JnObj* pReferenced = Gen(pField).pobjGetReferencedField();
        if (fIsArrayOrStruct(pField))
            WriteStructCopyBack(pField, parm, 1, nullptr);
        else if (fIsArrayOrStruct(pReferenced))
            WriteStructCopyBack(pReferenced, parm, 1, pField);
    }
}

// The body is written in a fixed order: signature, prologue, pointer test, enumeration locals, the
// call with its arguments, enumeration results, catch blocks, epilogue. The name pl, var_pl, epl
// or tag_pl plus the parameter's name ties the pieces together.
int RyCOMWrapperGenerator::WriteMethodBody(RyWrapMethod& method)
{
    const std::string strM = method.sGetMethodName().c_str();
    if (strM == "AddRef" || strM == "Release") return 1;
    RyCOMWrapperGenerator& c = *m_pSourceGnr;
    const char* pszM = strM.c_str();
    c.PrintfAt(0, "\nHRESULT %s::%s(", method.sGetClassName().c_str(), pszM);
    for (size_t i = 0; i < method.lsParms.size(); ++i) {
        if (i) c.Write(",\n\t");
        c.Write(ParmText(*method.lsParms[i]).c_str());
    }
    c.Write(method.lsParms.empty() ? "RyFunctionData* pFunction)\n{\n" : ", RyFunctionData* pFunction)\n{\n");
    WriteMethodPrologue(method);
    WritePointerTest(c, *method.pTarget);
    // A method with a void field returns nothing, so its call must not be assigned to m_hresult.
    const int fVoid = method.pMethod->get_VoidFld() != nullptr;
    // Without parameters there is nothing to convert or copy back, so the body ends here without
    // the epilogue.
    if (method.lsParms.empty()) {
        c.Printf(fVoid ? "\t\t\tp->%s();\n" : "\t\t\tm_hresult = p->%s();\n", pszM);
        c.Write(kCatch);
        c.Write("\tProcessHResult(pFunction);\n\treturn m_hresult;\n}\n");
        return 1;
    }
    for (const auto& pParm : method.lsParms) {
        if (!pParm->fIsEnum()) continue;
        const std::string strN = pParm->sGetName().c_str();
        const std::string strC = pParm->sGetCOMType().c_str();
        const int iKind = Kind(*pParm);
        // An in-out enumeration carries its value in.
        if (iKind == RyIntMethodParm::eOutput || iKind == RyIntMethodParm::eReturn) {
            c.Printf("\t\t\t%s epl%s;\n", strC.c_str(), strN.c_str());
        } else {
            // The value goes through a long, and the cast then turns it into the COM enumeration
            // type. An enumeration that is only a result skips this and gets a bare variable for
            // the call to fill.
            c.Printf("\t\t\tlong lepl%s = pl%s.GetData();\n", strN.c_str(), strN.c_str());
            c.Printf("\t\t\t%s epl%s = (%s)lepl%s;\n", strC.c_str(), strN.c_str(), strC.c_str(), strN.c_str());
        }
    }
    const int fProperty = method.pMethod->get_PropertySys();
    const int fDispatch = method.pMethod->get_FuncKind().str() == "Dispatch";
    auto fReturnType = [](RyGenWrapParm& parm) {
        auto* p = dynamic_cast<RyIntMethodParm*>(parm.pkGetCMObject());
        return p && p->get_ReturnType();
    };
    // This is the parameter that receives the return value of the call itself. The first match is
    // taken. For a property method the parameter must also be marked as the return type, and a
    // Dispatch property method has none: there the return parameter goes into the argument list.
    RyGenWrapParm* pResult = nullptr;
    if (!(fDispatch && fProperty))
        for (const auto& pParm : method.lsParms)
            if (Kind(*pParm) == RyIntMethodParm::eReturn && (!fProperty || fReturnType(*pParm))) {
                pResult = pParm.get();
                break;
            }
    int fExtraClose = 0;
    const int eResultType = pResult ? pResult->eGetCOMTypeSys() : COM_VOID;
    if (pResult && eResultType != COM_VOID) {
        const std::string strR = pResult->sGetName().c_str();
        if (pResult->fPassViaVariant()) {
            c.Printf("\t\t\tvar_pl%s.CastFrom(p->%s( ", strR.c_str(), pszM);
            // CastFrom opens a second parenthesis around the call, and this flag closes it after
            // the arguments. For method Open with a variant result R the text is
            // "var_plR.CastFrom(p->Open( ", then the arguments, then "));".
            fExtraClose = 1;
        } else if (!pResult->fIsEnum() && (pResult->fIsObjectRef() || pResult->fIsInterfacePtr())) {
            c.Printf("\t\t\tpl%s.CastFrom((IUnknown*)p->%s( ", strR.c_str(), pszM);
            fExtraClose = 1;
        } else if (pResult->fIsEnum()) {
            c.Printf("\t\t\tepl%s = p->%s( ", strR.c_str(), pszM);
        } else {
            c.Printf("\t\t\ttag_pl%s = p->%s( ", strR.c_str(), pszM);
        }
    } else {
        c.Printf(fVoid ? "\t\t\tp->%s( " : "\t\t\tm_hresult = p->%s( ", pszM);
    }
    int iArgs = 0;
    for (const auto& pParm : method.lsParms) {
        RyGenWrapParm& parm = *pParm;
        const int iKind = Kind(parm);
        // These two tests leave out the return values taken from the call itself. A return
        // parameter of a Dispatch property method passes both and is written as an ordinary
        // argument.
        if (iKind == RyIntMethodParm::eReturn && !fProperty) continue;
        if (iKind == RyIntMethodParm::eReturn && fProperty && !fDispatch && fReturnType(parm)) continue;
        // Counts the arguments written and not the position in the list, so a skipped return
        // parameter leaves no stray comma.
        if (iArgs++) c.Write(",\n");
        const std::string strN = parm.sGetName().c_str();
        const char* pszN = strN.c_str();
        JnObj* pField = parm.pobjGetField();
        const int iK = Indirection(parm);
        if (parm.fIsStruct() || parm.fIsUniform()) {
            if (!fIsArrayOrStruct(pField)) {
                JnObj* pReferenced = parm.pobjGetReferencedObj();
                if (!pReferenced && !parm.fIsSafeArray()) {
                    ReportNoReferencedObject(pszN);
                    return 1;
                }
                if (pReferenced && !IsField(pReferenced)) return 1;
            }
            // The indirection picks the form of the argument: level 0 passes "tag_plX" and level 1
            // "&tag_plX". A field whose original name contains "GUID" goes one level lower, so at
            // level 1 it is passed as "tag_plX".
            int iKp = iK;
            if (iKp != 0 && OriginalName(pField).find("GUID") != std::string::npos) --iKp;
            static const char* const kTag[] = {"\t\t\t\ttag_pl%s", "\t\t\t\t&tag_pl%s", "\t\t\t\t&ptag_pl%s"};
            static const char* const kSafe[] = {"\t\t\t\t*pl%s->pGetSafeArray()", "\t\t\t\tpl%s->pGetSafeArray()",
                                                "\t\t\t\tpl%s->pGetSafeArray()"};
            if (iKp >= 0 && iKp <= 2) c.PrintfAt(0, (parm.fIsSafeArray() ? kSafe : kTag)[iKp], pszN);
        } else if (parm.fIsInterfacePtr()) {
            JnObj* pReferenced = parm.pobjGetReferencedObj();
            if (!pReferenced && !parm.fIsSafeArray()) {
                ReportNoReferencedObject(pszN);
                return 1;
            }
            if (!pReferenced) {
                // Nothing names an interface: the argument ends after its safe-array form.
                c.Printf("\t\t\t\t(SAFEARRAY* %s) &pl%s", Stars(iK).c_str(), pszN);
            } else {
                // A component is first replaced by its default interface, then the extended
                // interface may take over. For interface IFoo of package Pkg, level 1 gives
                // "(Pkg::IFoo *) plX.GetInterface()" and level 2 gives "(Pkg::IFoo **)
                // plX.GetInterfaceAddress()".
                pReferenced = InterfaceOf(pReferenced);
                JnObj* pII = NamedInterface(pReferenced, pField, 1);
                c.Printf("\t\t\t\t(%s::%s %s) pl%s%s", PackageText(pReferenced, pII).c_str(), OriginalName(pII).c_str(),
                         Stars(iK).c_str(), pszN, iK < 2 ? ".GetInterface()" : ".GetInterfaceAddress()");
            }
        } else {
            std::string strE = parm.sGetMethodArgument().c_str();
            // The search resumes behind the inserted text, so a replacement that contained the
            // searched text could not loop for ever.
            auto replaceAll = [](std::string str, const std::string& from, const std::string& to) {
                for (size_t i = str.find(from); i != std::string::npos; i = str.find(from, i + to.size()))
                    str.replace(i, from.size(), to);
                return str;
            };
            if (strM == "GetIDsOfNames" && strE.find("Char()") != std::string::npos) {
                strE = replaceAll(strE, "Char()", "UShort()");
            } else if (strM == "GetTypeInfo" && strE.find("Void()") != std::string::npos) {
                strE = "(ITypeInfo **)" + replaceAll(strE, "Char()", "UShort()");
            } else if (parm.fPassViaVariant() && parm.fIsSafeArray()) {
                // An in-out or return parameter adds one level, since the call must be able to
                // replace the array. Level 1 as input gives "pGetSafeArray()", the same level as
                // in-out counts 2 and gives "ppGetSafeArray()".
                const int iCount = iK + (iKind == RyIntMethodParm::eDual || iKind == RyIntMethodParm::eReturn ? 1 : 0);
                strE = "var_pl" + strN + "." +
                       (iCount == 0   ? "GetSafeArray()"
                        : iCount == 1 ? "pGetSafeArray()"
                                      : "ppGetSafeArray()");
            }
            c.PrintfAt(0, "\t\t\t\t%s", strE.c_str());
        }
    }
    c.Write(fExtraClose ? "));\n" : ");\n");
    // These lines stand inside the "try" block, where the epl variables live. When the call throws
    // they are passed over, and the caller's enumeration fields keep their values.
    for (const auto& pParm : method.lsParms) {
        const int iKind = Kind(*pParm);
        if (pParm->fIsEnum() && iKind != RyIntMethodParm::eInput)
            c.Printf("\t\t\tpl%s.SetData((long)epl%s);\n", pParm->sGetName().c_str(), pParm->sGetName().c_str());
    }
    c.Write(kCatch);
    // Follows the catch blocks, back at function scope, where the variables of the prologue can be
    // seen.
    WriteMethodEpilogue(method);
    c.Write(kEnd);
    return 1;
}

// ---- properties ----

int RyCOMWrapperGenerator::fWritePropertyAccess(RyWrapTarget& target)
{
    // Returns follow fWriteMethods: 0 without an interface, 1 when there is nothing to write.
    if (!target.pInterface) return 0;
    if (target.pInterface->get_PropertyCount() == 0) return 1;
    m_pHeaderGnr->WriteAt(0, "\t// Property access methods\n");
    JnContainer<RyIntProperty> properties;
    target.pInterface->get_Properties(properties, 0);
    for (RyIntProperty* pProperty : properties) {
        // A property of type COM_VOID has no value to pass, so it gets neither declarations nor
        // bodies.
        if (!pProperty || pProperty->get_COMTypeSys() == COM_VOID) continue;
        RyWrapProperty property(pProperty, &target);
        WritePropertyDeclarations(property);
        WritePropertyBodies(property);
    }
    properties.FlushData();
    return 1;
}

namespace {
// The text carries its own trailing comma because the function data always follows it. For a
// property without a safe array it is empty and the signature closes up.
std::string Occurs(RyGenWrapParm& parm, const std::string& strP)
{
    return parm.fIsSafeArray() ? "int iOccurs" + strP + ", " : "";
}
} // namespace

void RyCOMWrapperGenerator::WritePropertyDeclarations(RyWrapProperty& property)
{
    // These signatures are spelled out again in the three accessor bodies and must stay equal to
    // them. The put accessor takes its value without a reference; for a property Name of wrapper
    // type T the others take "T& plName".
    RyCOMWrapperGenerator& h = *m_pHeaderGnr;
    RyGenWrapParm& parm = *property.pParm;
    const std::string strP = property.sGetPropertyName().c_str();
    const std::string strT = parm.sGetWrapType().c_str();
    const std::string strO = Occurs(parm, strP);
    if (property.fPut)
        h.PrintfAt(0, "\tHRESULT put_%s(%s pl%s, %sRyFunctionData* pFunction);\n", strP.c_str(), strT.c_str(),
                   strP.c_str(), strO.c_str());
    if (property.fGet)
        h.PrintfAt(0, "\tHRESULT get_%s(%s%c pl%s, %sRyFunctionData* pFunction);\n", strP.c_str(), strT.c_str(),
                   RefChar(parm), strP.c_str(), strO.c_str());
    if (property.fPutRef)
        h.PrintfAt(0, "\tHRESULT putref_%s(%s%c pl%s, %sRyFunctionData* pFunction);\n", strP.c_str(), strT.c_str(),
                   RefChar(parm), strP.c_str(), strO.c_str());
}

void RyCOMWrapperGenerator::WritePropertyBodies(RyWrapProperty& property)
{
    if (property.fPut) WritePutAccessor(property);
    if (property.fGet) WriteGetAccessor(property);
    if (property.fPutRef) WritePutRefAccessor(property);
}

// The flag tells whether the caller's record is copied into the native one: 0 for a get accessor,
// which only needs the variables declared, and 1 for put and putref.
void RyCOMWrapperGenerator::WritePropertyPrologue(RyGenWrapParm& parm, int fCopyIn)
{
    RyCOMWrapperGenerator& c = *m_pSourceGnr;
    const std::string strP = parm.sGetName().c_str();
    const char* pszP = strP.c_str();
    if (parm.fIsEnum()) {
        const std::string strC = parm.sGetCOMType().c_str();
        c.Printf("\tlong lepl%s = pl%s.GetData();\n", pszP, pszP);
        c.Printf("\t%s epl%s = (%s)lepl%s;\n", strC.c_str(), pszP, strC.c_str(), pszP);
        // An enumeration needs only its two locals, no variant and no record. The get accessor
        // does not come here for one and declares its variable itself.
        return;
    }
    c.Printf("\tRyVariantFld var_pl%s;\n", pszP);
    if (parm.fIsSafeArray()) {
        c.Printf("\tvar_pl%s.SetFromSafeArray( pl%s, iOccurs%s);\n", pszP, pszP, pszP);
        return;
    }
    // A single value is loaded into the variant, while a structure or array gets a native record.
    // The referenced field is tested on its own afterwards, not as an alternative as in the method
    // prologue.
    JnObj* pField = parm.pobjGetField();
    if (fIsArrayOrStruct(pField))
        WriteStructDeclaration(pField, parm, fCopyIn, nullptr);
    else if (Gen(pField).iGetOccurs() <= 1)
        c.Printf("\tvar_pl%s.CastFrom( pl%s);\n", pszP, pszP);
    JnObj* pReferenced = Gen(pField).pobjGetReferencedField();
    if (fIsArrayOrStruct(pReferenced)) WriteStructDeclaration(pReferenced, parm, fCopyIn, pField);
}

// Undoes WritePropertyPrologue for a get accessor, using the same names. A safe array is complete
// after its single line, as it has no native record.
void RyCOMWrapperGenerator::WritePropertyEpilogue(RyGenWrapParm& parm)
{
    RyCOMWrapperGenerator& c = *m_pSourceGnr;
    const std::string strP = parm.sGetName().c_str();
    const char* pszP = strP.c_str();
    if (parm.fIsSafeArray()) {
        c.Printf("\tvar_pl%s.PopulateFieldFromSafeArray( pl%s, iOccurs%s);\n", pszP, pszP, pszP);
        return;
    }
    JnObj* pField = parm.pobjGetField();
    // A record comes back through its copy-back alone.
    if (Gen(pField).iGetOccurs() <= 1 && !parm.fIsStruct()) {
        // The argument expression of the call is reused as the source of the value, with a "*" in
        // front because it is the address the call filled. Strings, currencies and variants go
        // through PopulateField on the variant instead.
        const std::string strE = parm.sGetPropertyArgument(RyIntProperty::ePropGet).c_str();
        if (strE.find("pGetBSTR()") == std::string::npos && strE.find("pGetCurrency()") == std::string::npos &&
            strE.find("pGetVariant()") == std::string::npos)
            c.Printf("\tpl%s = *%s;\n", pszP, strE.c_str());
        else
            c.Printf("\tvar_pl%s.PopulateField( &pl%s );\n", pszP, pszP);
    }
    JnObj* pReferenced = Gen(pField).pobjGetReferencedField();
    if (fIsArrayOrStruct(pField)) WriteStructCopyBack(pField, parm, 1, nullptr);
    if (fIsArrayOrStruct(pReferenced)) WriteStructCopyBack(pReferenced, parm, 1, pField);
}

namespace {
// The interface-pointer property's interface type: "(" package "::" interface.
std::string InterfaceCast(RyGenWrapParm& parm, int fExtended)
{
    // The component is resolved to its default interface before the extended interface is looked
    // up, so both steps work on an interface. The flag is handed on to NamedInterface: get and
    // putref pass 1, put passes 0.
    JnObj* pReferenced = InterfaceOf(parm.pobjGetReferencedObj());
    JnObj* pII = NamedInterface(pReferenced, parm.pobjGetField(), fExtended);
    return "((" + PackageText(pReferenced, pII) + "::" + OriginalName(pII);
}
} // namespace

int RyCOMWrapperGenerator::WriteGetAccessor(RyWrapProperty& property)
{
    RyCOMWrapperGenerator& c = *m_pSourceGnr;
    RyGenWrapParm& parm = *property.pParm;
    const std::string strP = property.sGetPropertyName().c_str();
    const char* pszP = strP.c_str();
    c.PrintfAt(0, "HRESULT %s::get_%s(%s%c pl%s, %sRyFunctionData* pFunction)\n{\n", property.sGetClassName().c_str(),
               pszP, parm.sGetWrapType().c_str(), RefChar(parm), pszP, Occurs(parm, strP).c_str());
    // One flag governs both prologue and epilogue, so the variables that the epilogue reads are
    // always declared. Object references, interface pointers and enumerations do without both.
    const int fValue = !parm.fIsObjectRef() && !parm.fIsInterfacePtr() && !parm.fIsEnum();
    if (fValue) WritePropertyPrologue(parm, 0);
    // The call writes a new pointer into the field's address, so what the wrapper holds is let go
    // first.
    if (parm.fIsInterfacePtr()) c.Printf("\tpl%s.Release();\n", pszP);
    if (parm.fIsStruct() || parm.fIsUniform()) {
        WritePointerTest(c, *property.pTarget);
        c.Printf("\t\t\tm_hresult = p->get_%s(&tag_pl%s);\n", pszP, pszP);
        c.Write(kCatch);
    } else if (parm.fIsEnum()) {
        // Declared ahead of the pointer test and thus outside the "try" block, because the SetData
        // line behind the catch blocks reads it.
        c.Printf("\t%s epl%s;\n", parm.sGetCOMType().c_str(), pszP);
        WritePointerTest(c, *property.pTarget);
        c.Printf("\tm_hresult = p->get_%s(%s);\n", pszP, parm.sGetPropertyArgument(RyIntProperty::ePropGet).c_str());
        c.Write(kCatch);
        c.Printf("\tpl%s.SetData((long)epl%s);\n", pszP, pszP);
    } else if (parm.fIsInterfacePtr() && parm.pobjGetReferencedObj()) {
        WritePointerTest(c, *property.pTarget);
        c.Printf("\t\t\tm_hresult = p->get_%s(%s **)pl%s.GetInterfaceAddress());\n", pszP,
                 InterfaceCast(parm, 1).c_str(), pszP);
        c.Printf("\t\t\tif (pl%s.GetInterface())\n", pszP);
        c.Printf("\t\t\t\tpl%s.GetInterface()->AddRef();\n", pszP);
        c.Write(kCatch);
    } else if (parm.fIsInterfacePtr() && parm.fIsSafeArray()) {
        WritePointerTest(c, *property.pTarget);
        c.Printf("\t\t\tm_hresult = p->get_%s(SAFEARRAY*( pl%s));\n", pszP, pszP);
        c.Write(kCatch);
        c.Write(kEnd);
        return 1;
    } else if (parm.fIsInterfacePtr()) {
        ReportNoReferencedObject(pszP);
        return 1;
    } else {
        // All remaining values, object references among them, pass the expression that the
        // parameter object supplies for a get.
        WritePointerTest(c, *property.pTarget);
        c.Printf("\t\t\tm_hresult = p->get_%s( %s);\n", pszP,
                 parm.sGetPropertyArgument(RyIntProperty::ePropGet).c_str());
        c.Write(kCatch);
    }
    if (fValue) WritePropertyEpilogue(parm);
    c.Write(kEnd);
    return 1;
}

int RyCOMWrapperGenerator::WritePutAccessor(RyWrapProperty& property)
{
    RyCOMWrapperGenerator& c = *m_pSourceGnr;
    RyGenWrapParm& parm = *property.pParm;
    const std::string strP = property.sGetPropertyName().c_str();
    const char* pszP = strP.c_str();
    c.PrintfAt(0, "HRESULT %s::put_%s(%s pl%s, %sRyFunctionData* pFunction)\n{\n", property.sGetClassName().c_str(),
               pszP, parm.sGetWrapType().c_str(), pszP, Occurs(parm, strP).c_str());
    // Enumerations do pass through the prologue here, unlike in the get accessor, since their
    // value must be converted before the call.
    if (!parm.fIsObjectRef() && !parm.fIsInterfacePtr()) WritePropertyPrologue(parm, 1);
    if (parm.fIsStruct() || parm.fIsUniform()) {
        if (!fIsArrayOrStruct(parm.pobjGetField())) {
            // As the method wrappers do: a record that references nothing is reported.
            JnObj* pReferenced = parm.pobjGetReferencedObj();
            if (!pReferenced && !parm.fIsSafeArray()) {
                ReportNoReferencedObject(pszP);
                return 1;
            }
            if (pReferenced && !IsField(pReferenced)) return 1;
        }
        WritePointerTest(c, *property.pTarget);
        // The level is asked for the put form in particular, as a property's accessors need not
        // agree on it. Level 0 passes the record "tag_plX" itself and level 1 its address.
        const int iK = property.pProperty->get_IndirectionCount(RyIntProperty::ePropPut);
        static const char* const kTag[] = {"\t\t\tm_hresult = p->put_%s(tag_pl%s);\n",
                                           "\t\t\tm_hresult = p->put_%s(&tag_pl%s);\n",
                                           "\t\t\tm_hresult = p->put_%s(&(&tag_pl%s));\n"};
        static const char* const kSafe[] = {"\t\t\tm_hresult = p->put_%s(*pl%s->pGetSafeArray());\n",
                                            "\t\t\tm_hresult = p->put_%s(pl%s->pGetSafeArray());\n",
                                            "\t\t\tm_hresult = p->put_%s(pl%s->pGetSafeArray());\n"};
        if (iK >= 0 && iK <= 2)
            c.Printf((parm.fIsSafeArray() && !fIsArrayOrStruct(parm.pobjGetField()) ? kSafe : kTag)[iK], pszP, pszP);
        c.Write(kCatch);
    } else if (!parm.fIsInterfacePtr()) {
        WritePointerTest(c, *property.pTarget);
        c.Printf("\t\t\tm_hresult = p->put_%s(%s);\n", pszP,
                 parm.sGetPropertyArgument(RyIntProperty::ePropPut).c_str());
        c.Write(kCatch);
    } else if (parm.pobjGetReferencedObj()) {
        // The cast names the referenced interface directly, as the flag is 0 here. The get and
        // putref accessors prefer the one from the extended interface.
        WritePointerTest(c, *property.pTarget);
        c.Printf("\t\t\tm_hresult = p->put_%s(%s *)pl%s.GetInterface());\n", pszP, InterfaceCast(parm, 0).c_str(),
                 pszP);
        c.Write(kCatch);
    } else if (parm.fIsSafeArray()) {
        WritePointerTest(c, *property.pTarget);
        c.Printf("\t\t\tm_hresult = p->put_%s(SAFEARRAY*( pl%s));\n", pszP, pszP);
        c.Write(kCatch);
    } else {
        ReportNoReferencedObject(pszP);
        return 1;
    }
    c.Write(kEnd);
    return 1;
}

int RyCOMWrapperGenerator::WritePutRefAccessor(RyWrapProperty& property)
{
    RyCOMWrapperGenerator& c = *m_pSourceGnr;
    RyGenWrapParm& parm = *property.pParm;
    const std::string strP = property.sGetPropertyName().c_str();
    const char* pszP = strP.c_str();
    c.PrintfAt(0, "HRESULT %s::putref_%s(%s%c pl%s, %sRyFunctionData* pFunction)\n{\n",
               property.sGetClassName().c_str(), pszP, parm.sGetWrapType().c_str(), RefChar(parm), pszP,
               Occurs(parm, strP).c_str());
    // An enumeration declares its native variable as the put accessor does.
    if (!parm.fIsObjectRef() && !parm.fIsInterfacePtr()) WritePropertyPrologue(parm, 1);
    // Only a uniform array is passed by its native variable here. A structure goes to the next
    // branch and uses the expression supplied for putref.
    if (parm.fIsUniform()) {
        WritePointerTest(c, *property.pTarget);
        c.Printf("\t\t\tm_hresult = p->putref_%s(tag_pl%s);\n", pszP, pszP);
        c.Write(kCatch);
    } else if (!parm.fIsInterfacePtr()) {
        WritePointerTest(c, *property.pTarget);
        c.Printf("\t\t\tm_hresult = p->putref_%s(%s);\n", pszP,
                 parm.sGetPropertyArgument(RyIntProperty::ePropPutRef).c_str());
        c.Write(kCatch);
    } else if (parm.pobjGetReferencedObj()) {
        WritePointerTest(c, *property.pTarget);
        // Up to level 2 the interface pointer itself is passed; from level 3 on it is the address
        // of the pointer held by the wrapper.
        const int iK = property.pProperty->get_IndirectionCount(RyIntProperty::ePropPutRef);
        c.Printf(iK > 2 ? "\t\t\tm_hresult = p->putref_%s(%s **)pl%s.GetInterfaceAddress());\n"
                        : "\t\t\tm_hresult = p->putref_%s(%s *)pl%s.GetInterface());\n",
                 pszP, InterfaceCast(parm, 1).c_str(), pszP);
        c.Write(kCatch);
    } else if (parm.fIsSafeArray()) {
        WritePointerTest(c, *property.pTarget);
        c.Printf("\t\t\tm_hresult = p->putref_%s(SAFEARRAY*( pl%s));\n", pszP, pszP);
        c.Write(kCatch);
    } else {
        ReportNoReferencedObject(pszP);
        return 1;
    }
    c.Write(kEnd);
    return 1;
}
