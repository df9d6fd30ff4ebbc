// The C++ function generator: construction, the generation step, the context writers, the
// caches of generation objects and names, the output paths and the message reporters.
#include "program/gen/cppgen/jncppgenerator.h"

#include "actiondiagram/query/jnadmemstr.h"
#include "program/gen/base/jngenpnl.h"
#include "program/gen/cppgen/jncppcom.h"

#include "program/gen/base/jngenvarname.h"
#include "program/gen/base/genimplobj.h"
#include "program/gen/base/dbfile/jnsqlvw.h"
#include "repository/genobj/jngenvw.h"
#include "repository/view/jnentvw.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rygenfmt.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/query/jnqryobj.h"
#include "resources/ids/cppgen.h"
#include "resources/ids/generate.h"
#include "resources/ids/genobj.h"
#include "resources/ids/genwriter.h"
#include "winbase/error/errreport.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <strings.h>

namespace {
const char* const kSource = "Src\\Gen\\Cppgen\\Cpp_gen";

int iOption(const char* pszSection, const char* pszKey, const char* pszDefault)
{
    return std::atoi(pszGetBuildOption(pszSection, pszKey, pszDefault).c_str());
}

// The base function whose own file name the function takes through its inheritance, or null
// when the function names its file itself or neither names one.
JnObj* pkFileNameOwner(JnObj* pFunction)
{
    std::set<JnObj*> seen;
    for (JnObj* p = pFunction; p && seen.insert(p).second;) {
        JnObj* pBase = nullptr;
        for (JnTriple* t = p->pkGetTriples(); t; t = t->pkNext()) {
            if (!t->fIsStored()) continue;
            if (t->pkGetVerb() == pk_VERB_FncFileNme) return p == pFunction ? nullptr : p;
            if (t->pkGetVerb() == pk_VERB_FncIsFnc && !pBase) pBase = t->pobjGetTarget();
        }
        p = pBase;
    }
    return nullptr;
}
} // namespace

JnCPPGenerator::JnCPPGenerator(JnObj* pFunction) : JnADGenerator(pFunction, 0)
{
    m_iDebug = iOption("AD debug", "Gen", "0");
    m_fNameConv = iOption("Options", "UseSQLNameWithoutConv", "0");
    SetRightMargin(1024);
    SetCLiterals(1);
    m_strOccIndexName = "imx_0";

    m_pFnc = std::make_unique<JnGenCppFnc>(pobjGetRealObject(), this, nullptr);
    m_strImplName = m_pFnc->pszMemberName();
    m_strFileName = m_pFnc->pszFileName();
    m_strFunctionName = m_pFnc->pszQuotedName();
    m_fInternal = !m_pFnc->fIsExternal();
    m_fHPUXC = m_pFnc->fIsHPUXC();
    m_fWinNTC = m_pFnc->fIsWinNTC();
    SetFileBase();

    // A View variable without a view is a function without a view.
    if (RyVariable* pViewVar = pkGetViewVariable()) {
        JnObj* pView = nullptr;
        for (JnObj* p : pViewVar->rViews()) {
            pView = p;
            break;
        }
        if (pView) {
            m_pView = pView;
            m_pGenView = std::make_unique<JnGenVw>(pView, nullptr);
            char szName[JnGnr::kNameBufLen] = "";
            m_pGenView->pszGetImplNameUnchanged(szName, nullptr, nullptr);
            if (!*szName) m_pGenView->pszGetSgtName(szName, 36);
            std::snprintf(m_szViewImplName, sizeof m_szViewImplName, "%.103s", szName);
            char szLanguage[256] = "";
            m_pGenView->pszGetSysValue(pk_VERB_VwLanguageSys, szLanguage);
            m_strViewLanguage = szLanguage;
            int iKind = 0;
            if (m_strViewLanguage == "Oracle")
                iKind = 1;
            else if (m_strViewLanguage == "OracleWinNT")
                iKind = 5;
            else if (m_strViewLanguage == "ODBCWinNT")
                iKind = 2;
            m_pViewInfo = std::make_unique<JnSQLVwInfo>(pView, iKind, nullptr);
            if (!fIsViewLanguageSupported())
                ReportMessage(kMsgCppViewNoLanguage, m_strFunctionName.c_str(), pView->pszGetName());
        }
    }
    m_fFirstSqlFile = 1;
}

int JnCPPGenerator::fIsViewLanguageSupported() const
{
    if (!m_pViewInfo) return 0;
    for (const char* psz : {"ODBC", "ODBCWinNT", "Oracle", "OracleWinNT"})
        if (m_strViewLanguage == psz) return 1;
    return 0;
}

JnCPPGenerator::~JnCPPGenerator() = default;

void JnCPPGenerator::SetFileBase()
{
    // The file base name: cut to 8 under the option, then a C++ name.
    std::string strBase = m_strFileName.c_str();
    if (pszGetBuildOption("Name configuration", "Truncate long file names at generation", "0").str() == "1" &&
        strBase.size() > 8)
        strBase.resize(8);
    m_strFileBase = strBase.c_str();
    pszFormatCPPImplName(m_strFileBase);
}

void JnCPPGenerator::WriteIntoCaller(const RyString& sCallerFileName, const RyString& sCallerImplName)
{
    m_fWrittenForCaller = 1;
    m_strCallerImplName = sCallerImplName;
    m_strFileName = sCallerFileName;
    SetFileBase();
}

// ---- Slots. ----

void JnCPPGenerator::WriteCommentPrefix() { WriteAt(0, "// "); }

void JnCPPGenerator::WriteRuleLine()
{
    WriteAt(0, "// ");
    SetCommentMode(1);
    Write(std::string(75, '*').c_str());
    SetCommentMode(0);
    Write("\n");
}

char* JnCPPGenerator::pszGetImplName(char* pszBuf)
{
    RY_ASSERT(pszBuf, return nullptr);
    std::strcpy(pszBuf, m_strImplName.c_str());
    return pszBuf;
}

char* JnCPPGenerator::pszGetFileName()
{
    // The files are named by the C++ form of the file name, as the include lines name them.
    std::snprintf(m_szFileName, sizeof m_szFileName, "%s", m_strFileName.c_str());
    return m_szFileName;
}

const char* JnCPPGenerator::pszGetImplKey() { return pszGetCppImplKey(); }

const char* JnCPPGenerator::pszGetCppImplKey() const
{
    if (m_fHPUXC) return RyResText(kTxtHPUXC);
    if (m_fWinNTC) return RyResText(kTxtWinNTC);
    return RyResText(kTxtWinC);
}

// ---- Generation. ----

int JnCPPGenerator::Generate()
{
    // An heir's files are its own: a file name taken from its base would write over the base's.
    if (!m_fWrittenForCaller)
        if (JnObj* pOwner = pkFileNameOwner(pobjGetRealObject())) {
            const std::string strHeir = pobjGetRealObject()->pszName(nullptr, JN_NAME_NO_SCOPE, nullptr);
            const std::string strOwner = pOwner->pszName(nullptr, JN_NAME_NO_SCOPE, nullptr);
            return ReportMessage(kMsgGenFileNameTaken, m_strFileName.c_str(), strHeir.c_str(), strOwner.c_str());
        }
    if (m_fHPUXC && m_fInternal) return ReportMessage(kMsgCppUnixInternal);
    if (fIsPanel() && m_fHPUXC) return ReportMessage(kMsgCppHpuxPanel);
    if (fIsPanel() && m_fWinNTC) return ReportMessage(kMsgCppWinNTPanel);
    if (fHasPage() && !fIsPanel()) {
        JnQryObj* pPage = pk_VERB_FncPagePge ? GenObj().pkGetPropertyTarget(pk_VERB_FncPagePge) : nullptr;
        JnObj* pReal = pPage ? pPage->pobjGetReal() : nullptr;
        if (pReal && (pReal->pkFindLargeProperty(static_cast<PropType>(17), 1) ||
                      pReal->pkGetInheritedLargeProperty(static_cast<PropType>(17))))
            return ReportMessage(kMsgCppPageDesign);
    }
    // Without the implementation of the language in the build file nothing can be written.
    JnObj* pReal = pobjGetRealObject();
    if (!pReal || !pkGetImplObj(pReal, pszGetCppImplKey())) {
        ErrorLog(kMsgCppNoImplementation, pszGetCppImplKey(), m_strFunctionName.c_str());
        CountError();
        return 0;
    }
    // A branch that C++ cannot hold where it stands writes nothing.
    // Nor does a message instruction passing what is no parameter of its message; both walks
    // run, so that every such statement is reported.
    if (JnADBlock* pRoot = m_pDiagram ? m_pDiagram->pkGetRootBlock() : nullptr) {
        const int fBranches = fBranchesInPlace(pRoot);
        if (!fMessagesFit(pRoot) || !fBranches) return 0;
    }
    // A view with errors, or one whose description could not be prepared, writes nothing,
    // and the user is told which view stopped the function.
    if (m_pViewInfo && ((fIsViewLanguageSupported() && !m_pViewInfo->fIsPrepared()) ||
                        (m_pGenView->pkGetView() && m_pGenView->pkGetView()->fHasErrors()))) {
        ErrorLog(kMsgCppViewNotPrepared, m_strFunctionName.c_str(), m_pView ? m_pView->pszGetName() : "");
        CountError();
        return 0;
    }
    // The source, its header, resource script and SQL strings are put in place together:
    // a source never stands beside an older file it includes.
    JnGnrFileSet ownSet(GetFileSystem());
    JnGnrFileSet* pSet = pkGetFileSet();
    if (!pSet) SetFileSet(pSet = &ownSet);
    struct Unset {
        JnCPPGenerator& gen;
        int fOwn;
        ~Unset()
        {
            if (fOwn) gen.SetFileSet(nullptr);
        }
    } unset{*this, pSet == &ownSet};
    if (fIsPanel() || fIsReport() || (!m_fPanelMode && !m_fReportMode)) {
        GenerateCppFile();
        char szBase[JnGnr::kNameBufLen];
        GenerateHeaderFile(m_fFirstSqlFile, pszGetFileBaseName(szBase));
    }
    if (m_fHPUXC) GenInternalFunctions();
    if ((fIsPanel() || fIsReport()) && !m_fWinNTC) {
        if (pkGetGenPnl()) {
            GenResourceScript();
        } else {
            char szPath[RY_MAX_PATH];
            ErrorLog(kMsgFileNotGenerated, pszMakeCppOutputPath(szPath, "rc", pszGetCppImplKey()));
        }
    }
    // Written after a file that failed too: it waits in the set, which is then lost, and
    // is named with the others.
    if (m_pViewInfo) GenSqlStringsFile();
    // The fixed control ids the generation gave are stored once, with one save of the layout.
    if (pkGetGenPnl() && !pkGetGenPnl()->fSaveFixedIds()) CountError();
    if (m_fFileFailed) return 0;
    if (pSet == &ownSet && !ownSet.fCommit()) {
        CountError();
        m_fFileFailed = 1;
        return 0;
    }
    UpdateUsageTriples();
    return 1;
}

int JnCPPGenerator::fOpenCppOutput(const char* pszExt)
{
    const int iErrors = iGetErrorCount();
    // An internal function of an HP-UX function is appended to its caller's files.
    if (fOpenOutput(pszExt, pszGetCppImplKey(), m_fWrittenForCaller)) return 1;
    // The writer has reported the file (7779) and counted the error; the generation fails.
    if (iGetErrorCount() == iErrors) {
        char szPath[RY_MAX_PATH];
        ErrorLog(kMsgFileNotGenerated, pszMakeCppOutputPath(szPath, pszExt, pszGetCppImplKey()));
        CountError();
    }
    m_fFileFailed = 1;
    return 0;
}

void JnCPPGenerator::CloseCppOutput()
{
    const int iErrors = iGetErrorCount();
    CloseOutput();
    if (iGetErrorCount() != iErrors) m_fFileFailed = 1;
}

// ---- Context. ----

void JnCPPGenerator::WriteContextDecls(int iCol, int fCalled, JnGenCppFnc* pCalled)
{
    PrintfAt(iCol, "// %s\n", RyResText(kTxtCppContextVars));
    const char* pszImpl = m_strImplName.c_str();
    if (fCalled) {
        const char* pszCalled = pCalled ? pCalled->pszMemberName() : "";
        PrintfAt(iCol, "RyDat_%s::cRyIn_%s\t*in;\n", pszImpl, pszCalled);
        PrintfAt(iCol, "RyDat_%s::cRyOut_%s\t*out;\n", pszImpl, pszCalled);
        return;
    }
    PrintfAt(iCol, "RyDat_%s\t*v;\n", pszImpl);
    PrintfAt(iCol, "RyIn_%s\t*in;\n", pszImpl);
    PrintfAt(iCol, "RyOut_%s\t*out;\n", pszImpl);
    PrintfAt(iCol, "RyDat_%s::movMultiVarIndex\t*m;\n", pszImpl);
    if (fIsPanel()) PrintfAt(iCol, "RyPnl_%s\t*pnl;\n", pszImpl);
    if (m_pViewInfo) {
        PrintfAt(iCol, "RySQLStatement\t*RySqlStr;\n");
        if (m_fHPUXC)
            PrintfAt(iCol, "RyDat_%s::c%sDescription\tViewDescription;\n", pszImpl, pszGetVarName(pkGetViewVariable()));
        else
            PrintfAt(iCol, "RyDat_%s::cViewDescription\tViewDescription;\n", pszImpl);
        PrintfAt(iCol, "RyViewIO\t*theWrapper;\n");
    }
}

void JnCPPGenerator::WriteContextInit(int iCol, int, int, int fAllocComment)
{
    if (m_pFnc->fIsCommitParent())
        PrintfAt(iCol, m_pViewInfo ? "RyDatabaseConnection::BeginCommitControl(ViewDescription);\n"
                                   : "RyDatabaseConnection::BeginCommitControl();\n");
    PrintfAt(iCol, "// %s\n", RyResText(kTxtCppContextInit));
    const char* pszImpl = m_strImplName.c_str();
    PrintfAt(iCol, "v\t=(RyDat_%s*)p_fnc_data->GetDatVariable();\n", pszImpl);
    PrintfAt(iCol, "in\t=(RyIn_%s*)p_fnc_data->GetInVariable();\n", pszImpl);
    PrintfAt(iCol, "out\t=(RyOut_%s*)p_fnc_data->GetOutVariable();\n", pszImpl);
    PrintfAt(iCol, "m\t= &(v->MultiVarIndex);\n");
    if (fIsPanel()) PrintfAt(iCol, "pnl\t=(RyPnl_%s*)p_fnc_data->GetPanel();\n", pszImpl);
    if (m_pViewInfo) {
        PrintfAt(iCol, "theWrapper = (RyViewIO*)NULL;\n");
        if (fAllocComment) PrintfAt(iCol, "// %s\n", RyResText(kTxtCppAllocConnection));
    }
}

void JnCPPGenerator::UpdateMetaCallTriples()
{
    JnObj* pFunction = pobjGetRealObject();
    if (!fGenUsageTriples() || !pFunction || !pk_VERB_FncMetaCallsFnc) return;
    UpdateTriplesOf(pk_VERB_FncMetaCallsFnc, rkMetaCalledFunctions());
}

// ---- Least forms of the operations other work fills. ----

int JnCPPGenerator::iAddResourceString(const char* pszText)
{
    RY_ASSERT(pszText, return 0);
    return m_resourceStrings.iAddString(pszText);
}

void JnCPPGenerator::GenMessageInstruction(int, JnADBlock*, int) {}

int JnCPPGenerator::GenEventCondition(int, JnADBlock*) { return 1; }

// ---- Reports. ----

int JnCPPGenerator::ReportMessage(int iMsgId, ...)
{
    va_list args;
    va_start(args, iMsgId);
    fReportV({.pszPrefix = RyResText(kTxtCppErrorPrefix)}, iMsgId, args);
    va_end(args);
    return 0;
}

int JnCPPGenerator::ReportBlockMessage(JnObj* pObj, JnADBaseBlock* pStatement, int iMsgId, ...)
{
    va_list args;
    va_start(args, iMsgId);
    fReportV({.pObj = pObj, .pStatement = pStatement, .pszPrefix = RyResText(kTxtCppErrorPrefix)}, iMsgId, args);
    va_end(args);
    return 0;
}

int JnCPPGenerator::ReportBlockMessagePlain(JnObj* pObj, JnADBaseBlock* pStatement, int iMsgId, ...)
{
    va_list args;
    va_start(args, iMsgId);
    fReportV({.pObj = pObj, .pStatement = pStatement}, iMsgId, args);
    va_end(args);
    return 0;
}

// ---- Caches. ----

JnGenCppFld* JnCPPGenerator::pkGetGenCppFld(JnObj* pField)
{
    RY_ASSERT(pField, return nullptr);
    auto& entries = m_fieldCache[pField->surGetSurrogate()];
    for (auto& p : entries)
        if (p->pobjGetRealObject() && p->pobjGetRealObject()->pkGetObjType() == pField->pkGetObjType()) return p.get();
    entries.push_back(std::make_unique<JnGenCppFld>(pField, this));
    return entries.back().get();
}

JnGenCppFnc* JnCPPGenerator::pkGetGenCppFnc(JnObj* pFunction)
{
    RY_ASSERT(pFunction, return nullptr);
    auto& p = m_fncCache[pFunction->surGetSurrogate()];
    if (!p) p = std::make_unique<JnGenCppFnc>(pFunction, this, pobjGetRealObject());
    return p.get();
}

const char* JnCPPGenerator::pszGetVarName(RyVariable* pVar)
{
    RY_ASSERT(pVar, return "");
    auto it = m_varNameIndex.find(pVar);
    if (it != m_varNameIndex.end()) return it->second->c_str();
    for (auto& p : m_varNames)
        if (p->pkGetVariable() && *pVar == p->pkGetVariable()->rKey()) {
            m_varNameIndex[pVar] = p.get();
            return p->c_str();
        }
    m_varNames.push_back(std::make_unique<JnGenVarName>(pVar, m_iVarNameCounter++));
    JnGenVarName* pName = m_varNames.back().get();
    pszFormatCPPImplName(*pName);
    m_varNameIndex[pVar] = pName;
    return pName->c_str();
}

RyVariable* JnCPPGenerator::pkGetViewVariable()
{
    for (RyVariable* pVar : rkGetValidVariables())
        if (pVar->eClass() == VC_View) return pVar;
    return nullptr;
}

char* JnCPPGenerator::pszGetFileBaseName(char* pszBuf)
{
    RY_ASSERT(pszBuf, return nullptr);
    std::strcpy(pszBuf, m_strFileBase.c_str());
    return pszBuf;
}

char* JnCPPGenerator::pszMakeCppOutputPath(char* pszPath, const char* pszExt, const char* pszImplKey)
{
    return pszMakeOutputPath(pszPath, pszExt, pszImplKey);
}
