// The connector's shared frame: the file generators' language and comment forms, the opening
// of a file, the model walk's lookups, a method's parameter list, and the generator that runs
// the four file generators and puts their files in place together.
#include "program/gen/cppgen/comgen/rycomconngen.h"

#include "program/gen/base/jngendriver.h"
#include "program/gen/cppgen/comgen/rycomconnrules.h"
#include "program/gen/cppgen/jngencpp.h"

#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryprofile.h"
#include "repository/cmpmgr/rycomponent.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/ryinterface.h"
#include "repository/cmpmgr/rymember.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jngenfld.h"
#include "repository/genobj/jngenobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {
// Holds what the connector's four file generators have in common and the run that drives them. A
// file generator makes its package wrapper, opens its output through fOpenFile and, for each
// method, calls WriteParmList, which goes down through WriteFieldParms to WriteParm. Those three
// share m_fFirstParm and m_iParmCol, which the caller sets before each list. fGenerateComConnector
// builds the generator object, whose fGenerate passes one file set through the four in order and
// commits it only when they have all succeeded.
constexpr const char* kSource = "Src\\Gen\\Comgen\\Rycomconngen";
} // namespace

// The language is read once, here, into m_szLanguage. With no package it stays empty, and
// fIsServer then answers 0.
RyComConnFileGnr::RyComConnFileGnr(JnObj* pPackage) : JnGnr(pPackage, nullptr, 255)
{
    if (pPackage && pk_VERB_PkgLanguageSys) {
        JnGenObj gen(pPackage, nullptr, 0);
        gen.pszGetSysValue(pk_VERB_PkgLanguageSys, m_szLanguage);
    }
}

RyComConnFileGnr::~RyComConnFileGnr() = default;

void RyComConnFileGnr::WriteCommentPrefix() { WriteAt(0, "// "); }

void RyComConnFileGnr::WriteRuleLine()
{
    WriteAt(0, "//***************************************************************************\n");
}

int RyComConnFileGnr::fIsServer() const { return std::strcmp(m_szLanguage, "WinNTC") == 0; }

int RyComConnFileGnr::fOpenFile(const char* pszExt, int fHeader)
{
    // Cleared first, so that a failed open does not leave the name of an earlier file behind.
    m_strFileName.clear();
    RY_ASSERT(pobjGetRealObject(), return 0);
    if (!fOpenOutput(pszExt, m_szLanguage, 0)) return 0;
    // Taken from the path actually opened, not from the package: a path ending in "Bank.idl" gives
    // "Bank".
    m_strFileName = std::filesystem::path(pszGetOutputPath()).stem().string();
    if (fHeader) WriteHeader();
    return 1;
}

// The caller owns the result. An object that turns out not to be a package is deleted here, since
// nobody else would receive it.
RyPackage* RyComConnFileGnr::pkMakePackage()
{
    RyCMObjectBase* pObj = RyComponentManager::GetComponentObject(pobjGetRealObject());
    RyPackage* pPackage = dynamic_cast<RyPackage*>(pObj);
    if (!pPackage) delete pObj;
    return pPackage;
}

// Null passes through both lookups, so a method that could not be fetched reads the same as one
// without an implementing function.
JnObj* RyComConnFileGnr::pobjImplementing(RyIntMethod* pMethod)
{
    return pMethod ? RyCMObjectBase::GetTripleTarget(pMethod->GetBaseObj(), pk_VERB_FncImplementedByFnc) : nullptr;
}

JnObj* RyComConnFileGnr::pobjImplName(JnObj* pFunction)
{
    return pFunction ? RyCMObjectBase::GetTripleTarget(pFunction, pk_VERB_FncImplNme) : nullptr;
}

int RyComConnFileGnr::fHasInterfaces(RyComponent* pComponent)
{
    return pComponent && pComponent->get_InterfaceCount() > 0;
}

// Before the call, m_fFirstParm must be 1 and m_iParmCol the column where parameters line up.
// Variables of other classes than Input, Output and Returns match neither pass and give no
// parameter.
void RyComConnFileGnr::WriteParmList(ParmForm eForm, JnObj* pFunction)
{
    if (!pFunction) return;
    RyVariableStoreView view(pFunction);
    RyVariableStore* pStore = view.pkGetStore();
    if (!pStore) return;
    pStore->LookUp(0);
    JnContainer<RyVariable> variables;
    pStore->GetValidVariables(variables);
    for (int fOutputs = 0; fOutputs < 2; ++fOutputs)
        for (RyVariable* pVariable : variables) {
            const RyVarClass eClass = pVariable->eClass();
            if (fOutputs ? eClass != VC_Output && eClass != VC_Returns : eClass != VC_Input) continue;
            const int iOccurs = pVariable->iGetMultiOccurrence();
            const RyString strId = sMakeIdentifier(RyString(pVariable->pszName()));
            // Each occurrence repeats all the fields: "Line" with 3 occurrences gives Line1, Line2
            // and Line3, while a single occurrence keeps the plain name.
            for (int k = 1; k <= iOccurs; ++k) {
                RyString strVar = strId;
                if (iOccurs > 1) strVar += std::to_string(k).c_str();
                for (JnObj* pField : pVariable->rFields()) WriteFieldParms(eForm, pField, strVar, eClass, RyString());
            }
        }
}

// Flattens structures, as each parameter stands for one elementary value. strStruct gathers the
// names of the enclosing structures, with the element number after an array's name. Field Amount
// in structure Item, an array of 2, of variable Ord gives names ending in OrdItem1Amount and
// OrdItem2Amount.
void RyComConnFileGnr::WriteFieldParms(ParmForm eForm, JnObj* pField, const RyString& strVar, RyVarClass eClass,
                                       const RyString& strStruct)
{
    if (!pField) return;
    JnGenCppFld field(pField, this);
    const RyString strName = sMakeIdentifier(RyString(pField->pszGetName()));
    if (field.fIncludesFields()) {
        const RyString strNewStruct = strStruct + strName;
        JnContainer<JnObj> included;
        field.iGetIncludedFields(included);
        if (field.fIsArray()) {
            const int iOccurs = field.iGetOccurs();
            for (int e = 1; e <= iOccurs; ++e)
                for (JnObj* pIncluded : included)
                    WriteFieldParms(eForm, JnGenFld::SkipAttribute(pIncluded), strVar, eClass,
                                    strNewStruct + std::to_string(e).c_str());
        } else {
            for (JnObj* pIncluded : included)
                WriteFieldParms(eForm, JnGenFld::SkipAttribute(pIncluded), strVar, eClass, strNewStruct);
        }
        return;
    }
    auto TypeName = [&]() { return eForm == ParmForm::IDL ? sGetIDLTypeName(&field) : sGetCOMTypeName(&field); };
    // The type name also leads the parameter name, so the IDL form and the other two can differ in
    // the name as well as in the type.
    const RyString strBase = TypeName() + strVar + strStruct + strName;
    if (field.fIsArray()) {
        const int iOccurs = field.iGetOccurs();
        for (int e = 1; e <= iOccurs; ++e) WriteParm(eForm, eClass, TypeName(), strBase + std::to_string(e).c_str());
    } else {
        WriteParm(eForm, eClass, TypeName(), strBase);
    }
}

// The separator is written ahead of each parameter but the first, so the list never ends in a
// comma, whichever variable or field comes last. Output and Returns parameters are pointers in all
// three forms, and the IDL marks both "[in, out]".
void RyComConnFileGnr::WriteParm(ParmForm eForm, RyVarClass eClass, const RyString& strType, const RyString& strName)
{
    if (m_fFirstParm)
        m_fFirstParm = 0;
    else
        Write(eForm == ParmForm::Header ? ", \n" : ",\n");
    if (eForm == ParmForm::IDL) {
        WriteAt(m_iParmCol, eClass == VC_Input ? "[in] " : "[in, out] ");
        Write(sWrittenTypeName(strType).c_str());
    } else {
        WriteAt(m_iParmCol, sWrittenTypeName(strType).c_str());
    }
    if (eClass == VC_Output || eClass == VC_Returns) Write("*");
    Printf(" %s", strName.c_str());
}

// ---- The generator. ----

RyCOMConnectorGenerator::RyCOMConnectorGenerator(JnObj* pPackage)
    : gnrIDL(pPackage), gnrHeader(pPackage), gnrSource(pPackage), gnrResources(pPackage)
{
}

RyCOMConnectorGenerator::~RyCOMConnectorGenerator() = default;

int RyCOMConnectorGenerator::fGenerate()
{
    JnGnrFileSet files(gnrIDL.GetFileSystem());
    JnGnr* apGenerators[] = {&gnrIDL, &gnrHeader, &gnrSource, &gnrResources};
    for (JnGnr* pGen : apGenerators) {
        pGen->SetFileSet(&files);
        if (!pGen->Generate()) {
            // Drops the files of the generators that had already succeeded too, so a late failure
            // leaves no partial set.
            files.Discard();
            return 0;
        }
    }
    return files.fCommit();
}

int RyCOMConnectorGenerator::iGetErrorCount() const
{
    return gnrIDL.iGetErrorCount() + gnrHeader.iGetErrorCount() + gnrSource.iGetErrorCount() +
           gnrResources.iGetErrorCount();
}

int fGenerateComConnector(JnObj* pPackage)
{
    // Every field's generation object reads the build file: it is read once for the run.
    const RyString strBuildFile = JnBuildFilePath();
    // Locals are destroyed in reverse order, so this session and the component manager client both
    // outlast the generator that works under them.
    RyProfileSession buildFile(strBuildFile.c_str());
    RyComponentManagerClient client;
    RyCOMConnectorGenerator generator(pPackage);
    return generator.fGenerate();
}
