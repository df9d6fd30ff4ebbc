// The connector's file generators: the parameter classes and JSP pages of each implemented
// method, the remote interface and bean of the component, and the package's two descriptors.
#include "program/gen/genjavapkg/ryjavaconnfile.h"

#include "program/gen/base/gensub.h"

#include "actiondiagram/variable/ryvarclass.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "repository/cmpmgr/rycomponent.h"
#include "repository/cmpmgr/ryinterface.h"
#include "repository/cmpmgr/rymember.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jngenfld.h"
#include "repository/object/jnobj.h"

#include <cstring>
#include <memory>
#include <string>

namespace {
constexpr const char* kSource = "RyTarnFieldLevelGnr";
constexpr const char* kSection = "Java Connector Generation";

// The name is copied into a std::string before the local buffer goes out of scope. A null object
// or a null result gives an empty string, so callers need to test only for emptiness.
std::string OwnName(JnObj* pObj)
{
    if (!pObj) return "";
    char szName[JnObj::kNameBufLen] = "";
    const char* psz = pObj->pszName(szName, JN_NAME_NO_SCOPE, nullptr);
    return psz ? psz : "";
}

// May be empty when a field has no implementation name. Callers then choose between this and
// OwnName.
std::string ImplName(JnGenFld& fld)
{
    char szImpl[JnObj::kNameBufLen] = "";
    const char* psz = fld.pszGetImplName(szImpl);
    return psz ? psz : "";
}

// The fields a structure includes, each attribute standing for its field.
void IncludedFields(JnGenFld& fld, JnContainer<JnObj>& out)
{
    // The order of the structure's fields is kept, and an entry for which SkipAttribute gives null
    // is dropped, so the recursive generators below never receive a null field.
    JnContainer<JnObj> included;
    fld.iGetIncludedFields(included);
    for (JnObj* p : included)
        if (JnObj* pField = JnGenFld::SkipAttribute(p)) out.AddToTail(pField);
}
} // namespace

int fOpenConnectorSrcFile(RyJavaConnectorFileGnr& gnr, const char* pszExt) { return gnr.fOpenOutput(pszExt); }

// ---- The field level. ----

class RyTarnFieldLevelGnr::Store {
public:
    // LookUp runs before GetValidVariables because the list is filled from what the store has
    // looked up. Without a store the list stays empty, and the collecting methods then find
    // nothing instead of failing.
    explicit Store(JnObj* pFunction) : view(pFunction)
    {
        RyVariableStore* pStore = view.pkGetStore();
        if (!pStore) return;
        pStore->LookUp(0);
        pStore->GetValidVariables(variables);
    }
    // Members are destroyed in reverse order, so the list of variables goes before the view whose
    // store filled it. Keep the view declared first.
    RyVariableStoreView view;
    JnContainer<RyVariable> variables;
};

// Covers a store that is still open when the generator goes. With none open, this deletes a null
// pointer, which does nothing.
RyTarnFieldLevelGnr::~RyTarnFieldLevelGnr() { CloseStore(); }

// Closing first lets a second call replace the store without leaking the earlier one. With no
// current function m_pStore stays null, and CollectVariables then adds nothing.
void RyTarnFieldLevelGnr::OpenStore()
{
    CloseStore();
    if (m_pFunction) m_pStore = new Store(m_pFunction);
}

void RyTarnFieldLevelGnr::CloseStore()
{
    delete m_pStore;
    // CollectVariables tests this pointer and the destructor closes again, so it must not keep
    // pointing at the deleted store.
    m_pStore = nullptr;
}

// Walks interfaces, then their methods, and hands each method that has an implementing function to
// fGenMethodFiles. The wrappers live only as long as the two local lists, so nothing may hold on
// to an interface or method beyond its turn.
int RyTarnFieldLevelGnr::Generate()
{
    if (!m_pComponent) return 0;
    int iResult = 0;
    RyWrapperList<RyInterface> interfaces;
    m_pComponent->get_Interfaces(interfaces.items);
    for (RyInterface* pInterface : interfaces.items) {
        RyWrapperList<RyIntMethod> methods;
        pInterface->get_Methods(methods.items, 0);
        for (RyIntMethod* pMethod : methods.items) {
            SetCurrent(pInterface, pMethod);
            if (m_pFunction) {
                // The store belongs to one function, so it is opened after SetCurrent has settled
                // m_pFunction and closed before the next method. fGenMethodFiles relies on it
                // being open whenever it collects variables.
                OpenStore();
                iResult = fGenMethodFiles();
                CloseStore();
            }
            // The current interface and method belong to the local wrapper lists, so they are
            // given up before those lists delete them.
            ClearCurrent();
        }
    }
    return iResult;
}

// The values are taken from the members when a template is filled. Each caller must therefore set
// the variable, field and occurrence members before its fGenTemplate call, or the values of the
// previous variable or field are written again.
void RyTarnFieldLevelGnr::SubstitutePlaceholders()
{
    RyJavaConnectorFileGnr::SubstitutePlaceholders();
    ReplaceAll("%_parm_type%", m_strParmType);
    ReplaceAll("%_variable_name%", m_strVariableName);
    ReplaceAll("%_mov_occurs_size%", RyString(std::to_string(m_iVarOccurs)));
    ReplaceAll("%_field_occurs_size%", RyString(std::to_string(m_iFieldOccurs)));
    ReplaceAll("%_field_name%", m_strFieldName);
    ReplaceAll("%_field_type%", m_strFieldType);
}

// The implementation name counts only when m_fUseObjectNames is off and the name is not empty;
// otherwise the name of the real object is used. Both are turned into Java identifiers first.
void RyTarnFieldLevelGnr::SetFieldInfo(JnGenFld* pField)
{
    RY_ASSERT(pField, return);
    m_strFieldName = sMakeJavaIdentifier(RyString(ImplName(*pField)));
    if (m_fUseObjectNames || m_strFieldName.IsEmpty())
        m_strFieldName = sMakeJavaIdentifier(RyString(OwnName(pField->pobjGetRealObject())));
    // A field that includes others is typed by a class of its own: a structure Address gets the
    // type cAddress. A field without included fields is a String, whatever its repository type.
    m_strFieldType = pField->fIncludesFields() ? RyString("c" + m_strFieldName.str()) : RyString("String");
    m_iFieldOccurs = pField->iGetOccurs();
}

// Appends to pOut without clearing it. For VC_Output the variables of other classes that hold a
// flagged (dual) field come first, then the real outputs. With input A holding one dual field,
// input B holding none and output C, VC_Input gives A and B, while VC_Output gives A and C.
void RyTarnFieldLevelGnr::CollectVariables(int eVarClass, JnContainer<RyVariable>* pOut)
{
    if (!m_pStore || !pOut) return;
    if (eVarClass == VC_Output) {
        for (RyVariable* pVariable : m_pStore->variables) {
            // Real outputs are left to the second loop; taking them here too would list an output
            // with a flagged field twice.
            if (pVariable->eClass() == VC_Output) continue;
            JnIterator<JnObj> it(pVariable->rFields());
            bool fDual = false;
            while (!fDual && it.Walk()) fDual = it.Flag() != 0;
            if (fDual) pOut->AddToTail(pVariable);
        }
    }
    for (RyVariable* pVariable : m_pStore->variables)
        if (pVariable->eClass() == eVarClass) pOut->AddToTail(pVariable);
}

// For VC_Output a variable of another class contributes just its flagged fields, matching the test
// in CollectVariables. An input Order with the fields Id and a dual Total thus gives Id and Total
// for VC_Input, but only Total for VC_Output.
void RyTarnFieldLevelGnr::CollectFields(int eVarClass, RyVariable* pVariable, JnContainer<JnObj>* pOut)
{
    if (!pVariable || !pOut) return;
    const int fDualOnly = eVarClass == VC_Output && pVariable->eClass() != VC_Output;
    JnIterator<JnObj> it(pVariable->rFields());
    while (it.Walk())
        if (!fDualOnly || it.Flag()) pOut->AddToTail(static_cast<JnObj*>(it.Data()));
}

// Each field's name, type and occurrences are set before its template is filled. An empty list
// succeeds, and the first template that fails ends the walk.
int RyTarnFieldLevelGnr::fGenEachField(JnContainer<JnObj>& fields, const RyString& strArrayTemplate,
                                       const RyString& strTemplate)
{
    for (JnObj* pField : fields) {
        JnGenFld fld(pField, GenObj().pkGetQueryStore(), 1, 0);
        SetFieldInfo(&fld);
        if (!fGenTemplate(fld.fIsArray() ? strArrayTemplate : strTemplate)) return 0;
    }
    return 1;
}

// An occurrence count of 0 or 1 takes the plain template, and 2 or more the multiple one. The
// variable members are left at the last variable, so a caller that goes on to another name must
// set it again.
int RyTarnFieldLevelGnr::fGenEachVariable(JnContainer<RyVariable>& variables, const RyString& strMultiTemplate,
                                          const RyString& strTemplate)
{
    int iResult = 1;
    for (RyVariable* pVariable : variables) {
        m_strVariableName = sMakeJavaIdentifier(RyString(pVariable->pszName()));
        m_iVarOccurs = pVariable->iGetMultiOccurrence();
        iResult = fGenTemplate(m_iVarOccurs < 2 ? strTemplate : strMultiTemplate);
    }
    return iResult;
}

// ---- Parameter classes. ----

RyTarnParmClassGnr::~RyTarnParmClassGnr() = default;

// The Out class is attempted only when the In class was written.
int RyTarnParmClassGnr::fGenMethodFiles() { return fGenParmClassFile(VC_Input) && fGenParmClassFile(VC_Output); }

int RyTarnParmClassGnr::fGenParmClassFile(int eVarClass)
{
    m_strParmType = eVarClass == VC_Input ? "In" : "Out";
    RyString strMethod;
    pszGetMethodBaseName(strMethod);
    // For a method AddOrder this gives In_AddOrder or Out_AddOrder, the class names the bean's
    // parameters go by. It is set before the output is opened and the templates are filled.
    m_strImplName = RyString(m_strParmType.str() + "_" + strMethod.str());
    if (!fOpenOutput("java")) return 0;
    WriteHeader();
    GenMakeHeader("JAVA_CONNECTOR_SUPPORT_CLASS");
    if (!fGenTemplate("ryparmgroup_start.ctl")) return 0;
    m_iIndent += 5;
    const int fVariables = fGenVariables(eVarClass);
    // The indentation is taken back before the result is tested, so a failure does not leave it
    // shifted for the next file of this generator. The other indented sections here keep the same
    // order.
    m_iIndent -= 5;
    if (!fVariables || !fGenTemplate("ryparmgroup_end.ctl")) return 0;
    EndOpenLine();
    return CloseOutput();
}

// Writes the body in the order the class needs: a nested class per variable, then the member
// declarations, the constructor and the accessors. The same list of variables serves every
// section, so that each declared member is also constructed and gets its accessors.
int RyTarnParmClassGnr::fGenVariables(int eVarClass)
{
    JnContainer<RyVariable> variables;
    CollectVariables(eVarClass, &variables);
    const int fOutput = eVarClass == VC_Output;
    if (fOutput) fGenTemplate("ryparmvar_environment.ctl");
    for (RyVariable* pVariable : variables) {
        const RyString strName = sMakeJavaIdentifier(RyString(pVariable->pszName()));
        m_strVariableName = strName;
        m_iVarOccurs = pVariable->iGetMultiOccurrence();
        if (!fGenTemplate("ryparmvar_start.ctl")) return 0;
        m_iIndent += 5;
        JnContainer<JnObj> fields;
        CollectFields(eVarClass, pVariable, &fields);
        for (JnObj* pField : fields) fGenField(pField);
        // A structure among the fields puts its own name into m_strVariableName, so the variable's
        // name is set again before its constructor and accessors are written.
        m_strVariableName = strName;
        const int fParts = fGenConstructor(fields) && fGenAccessors(fields);
        m_iIndent -= 5;
        if (!fParts || !fGenTemplate("ryparmvar_end.ctl")) return 0;
    }
    if (fOutput) {
        // Environment does not come from the function's variable store, so its name and its single
        // occurrence are set by hand. Only the output class has it, and each section writes it
        // ahead of the collected variables.
        m_strVariableName = "Environment";
        m_iVarOccurs = 1;
        fGenTemplate("ryparmgroup_mbr_decl.ctl");
    }
    fGenEachVariable(variables, "ryparmgroup_mbr_decl_MOV.ctl", "ryparmgroup_mbr_decl.ctl");
    if (!fGenTemplate("ryparmgroup_cnstr_start.ctl")) return 0;
    m_iIndent += 5;
    if (fOutput) {
        m_strVariableName = "Environment";
        m_iVarOccurs = 1;
        fGenTemplate("ryparmgroup_cnstr_mbr.ctl");
    }
    fGenEachVariable(variables, "ryparmgroup_cnstr_mbr_MOV.ctl", "ryparmgroup_cnstr_mbr.ctl");
    m_iIndent -= 5;
    if (!fGenTemplate("ryparmgroup_cnstr_end.ctl")) return 0;
    int iResult = 1;
    if (fOutput) {
        m_strVariableName = "Environment";
        m_iVarOccurs = 1;
        iResult = fGenTemplate("ryparmgroup_mbr_acc.ctl");
    }
    // With no variables fGenEachVariable would return 1 and hide the result of the Environment
    // accessor, so it is not called then.
    if (variables.PeekHead())
        iResult = fGenEachVariable(variables, "ryparmgroup_mbr_acc_MOV.ctl", "ryparmgroup_mbr_acc.ctl");
    return iResult;
}

// A structure is written depth first: its nested class with everything inside, then the member
// that holds it. Address with City and Zip gives the start of the class, the declarations of City
// and Zip, its constructor, its accessors and its end, and last the declaration of the Address
// member.
int RyTarnParmClassGnr::fGenField(JnObj* pField)
{
    JnGenFld fld(pField, GenObj().pkGetQueryStore(), 1, 0);
    if (fld.fIncludesFields()) {
        const RyString strName =
            sMakeJavaIdentifier(RyString(m_fUseObjectNames ? OwnName(fld.pobjGetRealObject()) : ImplName(fld)));
        m_strSavedVariableName = m_strVariableName;
        m_strVariableName = strName;
        m_strFieldType = strName;
        if (!fGenTemplate("ryparmvar_start.ctl")) return 0;
        m_iIndent += 5;
        JnContainer<JnObj> included;
        IncludedFields(fld, included);
        int fOk = 1;
        for (JnObj* pIncluded : included)
            if (!(fOk = fGenField(pIncluded))) break;
        // A structure inside this one has replaced the name during the recursion; the constructor
        // and accessors need this structure's own.
        m_strVariableName = strName;
        if (fOk) fOk = fGenConstructor(included) && fGenAccessors(included);
        m_iIndent -= 5;
        if (!fOk || !fGenTemplate("ryparmvar_end.ctl")) return 0;
    }
    // Comes after the nested class because the fields written there overwrite the same name, type
    // and occurrence members.
    SetFieldInfo(&fld);
    return fGenTemplate(fld.fIsArray() ? "ryparmvar_mbr_decl_array.ctl" : "ryparmvar_mbr_decl.ctl");
}

// The members inside the constructor go one level deeper than its start and end. A structure
// without fields still gets an empty constructor, since fGenEachField succeeds on an empty list.
int RyTarnParmClassGnr::fGenConstructor(JnContainer<JnObj>& fields)
{
    if (!fGenTemplate("ryparmvar_cnstr_start.ctl")) return 0;
    m_iIndent += 5;
    const int fOk = fGenEachField(fields, "ryparmvar_cnstr_mbr_array.ctl", "ryparmvar_cnstr_mbr.ctl");
    m_iIndent -= 5;
    return fOk && fGenTemplate("ryparmvar_cnstr_end.ctl");
}

int RyTarnParmClassGnr::fGenAccessors(JnContainer<JnObj>& fields)
{
    return fGenEachField(fields, "ryparmvar_mbr_acc_array.ctl", "ryparmvar_mbr_acc.ctl");
}

// ---- Remote interface and bean. ----

RyRemoteInterfaceGnr::RyRemoteInterfaceGnr(JnObj* pComponent) : RyJavaConnectorFileGnr(pComponent)
{
    m_strImplName = RyString(m_strImplName.str() + "Remote");
}

RyRemoteInterfaceGnr::~RyRemoteInterfaceGnr() = default;

// The order of the conditions is the order of the text in the file. fGenForEachMethod gives 0 when
// the component has no implemented method, so such a component makes the whole body fail rather
// than yield an empty interface.
int RyRemoteInterfaceGnr::fGenBody()
{
    return fGenTemplate("rmt_start.ctl") && fGenForEachMethod("import_parms.ctl") && fGenTemplate("rmt_decl.ctl") &&
           fGenForEachMethod("rmt_mthd_sig.ctl") && fGenTemplate("rmt_end.ctl");
}

RyEJBBeanClassGnr::RyEJBBeanClassGnr(JnObj* pComponent) : RyTarnFieldLevelGnr(pComponent)
{
    m_strImplName = RyString(m_strImplName.str() + "Bean");
}

RyEJBBeanClassGnr::~RyEJBBeanClassGnr() = default;

int RyEJBBeanClassGnr::fGenBody()
{
    return fGenTemplate("bean_start.ctl") && fGenForEachMethod("import_parms.ctl") && fGenTemplate("bean_decl.ctl") &&
           fGenMethods() && fGenTemplate("bean_end.ctl");
}

// The run-time names and the parameter path are escaped as text for a Java literal. The group
// needs no escaping because fGenCopies sets it to nothing but "In" or "Out".
void RyEJBBeanClassGnr::SubstitutePlaceholders()
{
    RyTarnFieldLevelGnr::SubstitutePlaceholders();
    ReplaceAll("%_runtime_variable%", sLiteral(m_strRunTimeVariable));
    ReplaceAll("%_runtime_field%", sLiteral(m_strRunTimeField));
    ReplaceAll("%_runtime_group%", m_strRunTimeGroup);
    ReplaceAll("%_parm_path%", sLiteral(m_strParmPath));
}

int RyEJBBeanClassGnr::fGenMethods()
{
    return fForEachMethod([&] {
        // The names first: the generator that gives them looks the function's variables up.
        const std::unique_ptr<JnGenParmNames> pNames = pkGenParmNames(kGenGroupJava, m_pFunction);
        RY_ASSERT(pNames, return 0);
        // This class writes one file per component and so bypasses the field level's Generate,
        // which opens the store for the other generators. It has to be opened here for fGenCopies
        // to find variables, and is closed on failure too.
        OpenStore();
        const int fOk = fGenTemplate("bean_mthd.ctl") && fGenCopies(VC_Input, *pNames, "bean_parm_in.ctl") &&
                        fGenTemplate("bean_mthd_run.ctl") && fGenCopies(VC_Output, *pNames, "bean_parm_out.ctl") &&
                        fGenTemplate("bean_mthd_end.ctl");
        CloseStore();
        return fOk;
    });
}

// Relies on the open store and on names made for the same function. A variable or field that is
// passed over is no error, and a class without plain fields succeeds without writing a copy.
int RyEJBBeanClassGnr::fGenCopies(int eVarClass, JnGenParmNames& names, const RyString& strTemplate)
{
    JnContainer<RyVariable> variables;
    CollectVariables(eVarClass, &variables);
    for (RyVariable* pVariable : variables) {
        if (pVariable->iGetMultiOccurrence() > 1) continue;
        const std::string strVariable = sMakeJavaIdentifier(RyString(pVariable->pszName())).str();
        m_strRunTimeVariable = RyString(names.sVariable(pVariable));
        // The variable's own class decides, not the class being copied. A dual field Total of the
        // input variable Order is read back from the "In" group when the outputs are copied, with
        // the path Order.Total.
        m_strRunTimeGroup = pVariable->eClass() == VC_Output ? "Out" : "In";
        JnContainer<JnObj> fields;
        CollectFields(eVarClass, pVariable, &fields);
        for (JnObj* pField : fields) {
            JnGenFld fld(pField, GenObj().pkGetQueryStore(), 1, 0);
            if (fld.fIncludesFields() || fld.fIsArray()) continue;
            SetFieldInfo(&fld);
            m_strParmPath = RyString(strVariable + "." + m_strFieldName.str());
            m_strRunTimeField = RyString(names.sField(pField));
            if (!fGenTemplate(strTemplate)) return 0;
        }
    }
    return 1;
}

// ---- The descriptors. ----

RyEJBDeploymentDescriptorGnr::RyEJBDeploymentDescriptorGnr(JnObj* pComponent) : RyJavaConnectorFileGnr(pComponent)
{
    m_eText = TextKind::Xml;
    m_strImplName = RyString(sDescriptorPackageName().str() + "Jar");
    m_strSvrPropPath = pszGetBuildOption(kSection, "Server properties path", "");
    m_strPooling = pszGetBuildOption(kSection, "Pooling", "false");
    m_strPoolIncrement = pszGetBuildOption(kSection, "Pool increment", "5");
    const RyString strFile = m_pPackage ? m_pPackage->get_FileName() : RyString();
    m_strLogFileName = pszGetBuildOption(kSection, "Error log name", strFile.c_str());
    // The name is empty when the option is set to nothing, or when it falls back on the file name
    // and there is no package or no file name.
    if (m_strLogFileName.IsEmpty()) m_strLogFileName = ".";
    m_strLogFileLevel = pszGetBuildOption(kSection, "Error log level", "4");
    m_strDescriptorBeanType = pszGetBuildOption(kSection, "Bean type", "Stateful");
}

RyEJBDeploymentDescriptorGnr::~RyEJBDeploymentDescriptorGnr() = default;

// Replaces the base's Generate because an XML file takes neither the Java header nor the make
// comment.
int RyEJBDeploymentDescriptorGnr::Generate()
{
    if (!fOpenConnectorSrcFile(*this, "xml")) return 0;
    if (!fGenBody()) return 0;
    EndOpenLine();
    return CloseOutput();
}

int RyEJBDeploymentDescriptorGnr::fGenBody()
{
    return fGenTemplate("deploy_jar_start_3_2.ctl") && fGenComponents("deploy_jar_component_2_0.ctl") &&
           fGenTemplate("deploy_jar_end_2_0.ctl");
}

// The settings come from build options and may hold any characters, so they are escaped as XML
// text; a bare ampersand in a path would make the descriptor malformed.
void RyEJBDeploymentDescriptorGnr::SubstitutePlaceholders()
{
    RyJavaConnectorFileGnr::SubstitutePlaceholders();
    ReplaceAll("%_svr_prop_path%", sXmlText(m_strSvrPropPath));
    ReplaceAll("%_pooling%", sXmlText(m_strPooling));
    ReplaceAll("%_pool_increment%", sXmlText(m_strPoolIncrement));
    ReplaceAll("%_log_file_name%", sXmlText(m_strLogFileName));
    ReplaceAll("%_log_file_level%", sXmlText(m_strLogFileLevel));
    ReplaceAll("%_bean_type%", sXmlText(m_strDescriptorBeanType));
}

namespace {
// The step once per component of the package, each the current component in turn; the
// generator's own component is given up first.
template <class Step> int fForEachPackageComponent(RyPackage* pPackage, RyComponent*& rpComponent, Step step)
{
    delete rpComponent;
    rpComponent = nullptr;
    if (!pPackage) return 0;
    RyWrapperList<RyComponent> components;
    pPackage->get_Components(components.items);
    for (RyComponent* pComponent : components.items) {
        rpComponent = pComponent;
        const int fOk = step();
        // The wrapper list owns the component, so the pointer is dropped after every step, even a
        // failed one. Left set, it would be deleted a second time by the next walk.
        rpComponent = nullptr;
        if (!fOk) return 0;
    }
    return 1;
}
} // namespace

int RyEJBDeploymentDescriptorGnr::fGenComponents(const RyString& strTemplate)
{
    return fForEachPackageComponent(m_pPackage, m_pComponent, [&] { return fGenTemplate(strTemplate); });
}

RyWarDeploymentDescriptorGnr::RyWarDeploymentDescriptorGnr(JnObj* pComponent) : RyJavaConnectorFileGnr(pComponent)
{
    m_eText = TextKind::Xml;
    m_strImplName = RyString(sDescriptorPackageName().str() + "War");
}

RyWarDeploymentDescriptorGnr::~RyWarDeploymentDescriptorGnr() = default;

// Version "1.1" turns deploy_war_start into deploy_war_start_1_1.ctl. Any other version, an empty
// one included, gives deploy_war_start_2_0.ctl.
RyString RyWarDeploymentDescriptorGnr::sVersioned(const char* pszStem) const
{
    return RyString(std::string(pszStem) + (m_strEJBVersion.str() == "1.1" ? "_1_1.ctl" : "_2_0.ctl"));
}

int RyWarDeploymentDescriptorGnr::Generate()
{
    if (!fOpenConnectorSrcFile(*this, "xml")) return 0;
    if (!fGenBody()) return 0;
    EndOpenLine();
    return CloseOutput();
}

// The package is walked twice, once for the methods and once for the components, with the
// configuration between them. That part is written while no component is current.
int RyWarDeploymentDescriptorGnr::fGenBody()
{
    return fGenTemplate(sVersioned("deploy_war_start")) && fGenMethods(sVersioned("deploy_war_mthd")) &&
           fGenTemplate(sVersioned("deploy_war_config")) && fGenComponents(sVersioned("deploy_war_component")) &&
           fGenTemplate(sVersioned("deploy_war_end"));
}

int RyWarDeploymentDescriptorGnr::fGenComponents(const RyString& strTemplate)
{
    return fForEachPackageComponent(m_pPackage, m_pComponent, [&] { return fGenTemplate(strTemplate); });
}

int RyWarDeploymentDescriptorGnr::fGenMethods(const RyString& strTemplate)
{
    // Every component's pages, so that the one descriptor serves them all; a component
    // without an implemented method has none.
    return fForEachPackageComponent(m_pPackage, m_pComponent, [&] {
        fGenForEachMethod(strTemplate);
        // fGenForEachMethod returns 0 both for a failure and for a component without methods, so
        // the error count tells them apart. An error counted before this walk ends it as well.
        return iGetErrorCount() == 0;
    });
}

// ---- JSP pages. ----

RyTarnJSPTemplateGnr::RyTarnJSPTemplateGnr(JnObj* pComponent) : RyTarnFieldLevelGnr(pComponent)
{
    m_eText = TextKind::Jsp;
}

RyTarnJSPTemplateGnr::~RyTarnJSPTemplateGnr() = default;

int RyTarnJSPTemplateGnr::fGenMethodFiles()
{
    // The page is named after the method, so the name is replaced for each method before its file
    // is opened.
    pszGetMethodBaseName(m_strImplName);
    if (!fOpenConnectorSrcFile(*this, "jsp")) return 0;
    // The page reads top to bottom as the call runs: input fields, lookup of the bean, setting the
    // parameters, the call, then the outputs. The inputs are walked twice, first to show them and
    // then to set them.
    const int fOk = fGenTemplate("jsp_start.ctl") &&
                    fGenParms("jsp_parm_input.ctl", "jsp_parm_input.ctl", "jsp_parm_input_array.ctl", "", VC_Input) &&
                    fGenTemplate("jsp_ejb_lookup.ctl") &&
                    fGenParms("jsp_parm_set.ctl", "jsp_parm_set.ctl", "jsp_parm_set_array.ctl", "", VC_Input) &&
                    fGenTemplate("jsp_mthd_call.ctl") &&
                    fGenParms("jsp_parm_output.ctl", "jsp_mov_table_element.ctl", "jsp_parm_output_array_table.ctl",
                              "jsp_mov_table_element_array.ctl", VC_Output) &&
                    fGenTemplate("jsp_end.ctl");
    if (!fOk) return 0;
    EndOpenLine();
    return CloseOutput();
}

// strT0 is for a plain field, strT1 for a plain field in the table of a repeating output, strT2
// for an array field, and strT3 for an array field in such a table. Inputs pass an empty strT3
// because fGenField never uses it for them. No variables counts as success.
int RyTarnJSPTemplateGnr::fGenParms(const RyString& strT0, const RyString& strT1, const RyString& strT2,
                                    const RyString& strT3, int eVarClass)
{
    JnContainer<RyVariable> variables;
    CollectVariables(eVarClass, &variables);
    int iResult = 1;
    for (RyVariable* pVariable : variables) {
        const std::string strN = sMakeJavaIdentifier(RyString(pVariable->pszName())).str();
        // Set before any field is written, because fGenField reads it to choose between the two
        // array templates.
        m_iVarOccurs = pVariable->iGetMultiOccurrence();
        if (eVarClass == VC_Output && m_iVarOccurs > 1) {
            m_strVariableName = strN;
            fGenTemplate("jsp_mov_table_start.ctl");
            fGenVariableFields(pVariable, strT1, strT2, strT3, eVarClass);
            iResult = fGenTemplate("jsp_mov_table_end.ctl");
        } else if (eVarClass == VC_Output) {
            m_strVariableName = RyString(strN + "()");
            iResult = fGenVariableFields(pVariable, strT0, strT2, strT3, eVarClass);
        } else if (m_iVarOccurs > 1) {
            // A repeating input is written out once per occurrence: Line with 2 occurrences gives
            // Line(0) and Line(1), each with all its fields. A repeating output instead becomes
            // one table.
            for (int i = 0; i < m_iVarOccurs; ++i) {
                m_strVariableName = RyString(strN + "(" + std::to_string(i) + ")");
                iResult = fGenVariableFields(pVariable, strT0, strT2, strT3, eVarClass);
            }
        } else {
            m_strVariableName = RyString(strN);
            iResult = fGenVariableFields(pVariable, strT0, strT2, strT3, eVarClass);
        }
        if (!iResult) return 0;
    }
    return iResult;
}

int RyTarnJSPTemplateGnr::fGenVariableFields(RyVariable* pVariable, const RyString& strA, const RyString& strB,
                                             const RyString& strC, int eVarClass)
{
    JnContainer<JnObj> fields;
    CollectFields(eVarClass, pVariable, &fields);
    for (JnObj* pField : fields)
        if (!fGenField(pField, strA, strB, strC, eVarClass)) return 0;
    return 1;
}

// On entry m_strFieldName holds the path gathered so far, empty at the top level, and this field's
// name is added to it. Address with City gives Address().City, and as an array of two gives
// Address(0).City and Address(1).City.
int RyTarnJSPTemplateGnr::fGenField(JnObj* pField, const RyString& strA, const RyString& strB, const RyString& strC,
                                    int eVarClass)
{
    JnGenFld fld(pField, GenObj().pkGetQueryStore(), 1, 0);
    std::string strOwn = OwnName(fld.pobjGetRealObject());
    if (!m_fUseObjectNames) {
        const std::string strImpl = ImplName(fld);
        // At the top level an empty implementation name leaves the object's name in place.
        if (!strImpl.empty() || !m_strFieldName.IsEmpty()) strOwn = strImpl;
        if (strOwn.empty() && m_strFieldName.IsEmpty()) strOwn = OwnName(fld.pobjGetRealObject());
    }
    m_strFieldName = RyString(m_strFieldName.str() + sMakeJavaIdentifier(RyString(strOwn)).str());
    int iResult = 1;
    if (fld.fIncludesFields()) {
        JnContainer<JnObj> included;
        IncludedFields(fld, included);
        // Kept in a local because each nested call clears m_strFieldName when it succeeds or
        // fails; for the same reason the prefix is set again for every included field.
        const std::string strPath = m_strFieldName.str();
        const int iOccurs = fld.fIsArray() ? fld.iGetOccurs() : 0;
        // An array runs once per occurrence and a single structure exactly once. An array of 0
        // occurrences writes nothing and still succeeds.
        for (int i = 0; iResult && i < (fld.fIsArray() ? iOccurs : 1); ++i) {
            const std::string strPrefix = fld.fIsArray() ? strPath + "(" + std::to_string(i) + ")." : strPath + "().";
            for (JnObj* pIncluded : included) {
                m_strFieldName = RyString(strPrefix);
                if (!(iResult = fGenField(pIncluded, strA, strB, strC, eVarClass))) break;
            }
        }
    } else if (fld.fIsArray()) {
        if (eVarClass == VC_Input) {
            const int iOccurs = fld.iGetOccurs();
            for (int i = 0; iResult && i < iOccurs; ++i) {
                // Here the member carries the index of the element, not the size: an input array
                // of 3 fills the occurrence placeholder with 0, 1 and 2 in turn.
                m_iFieldOccurs = i;
                iResult = fGenTemplate(strB);
            }
        } else {
            // An output array is written by one template that gets the full size. The second array
            // template is taken when the variable itself repeats.
            m_iFieldOccurs = fld.iGetOccurs();
            iResult = fGenTemplate(m_iVarOccurs < 2 ? strB : strC);
        }
    } else {
        iResult = fGenTemplate(strA);
    }
    // The next field at the same level must start from an empty path; otherwise its name would be
    // appended to this one's.
    m_strFieldName = RyString();
    return iResult;
}
