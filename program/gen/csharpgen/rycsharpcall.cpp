// C# function calls: the call block with its argument mapping in and out around the called
// function's run, its catch and finally parts; the call table of the called functions in the
// order of their first call; the sections and using lines the source code objects fill; and
// the parameter class files of the called functions.
#include "program/gen/csharpgen/rycsharpgenerator.h"

#include "program/gen/csharpgen/rycsharpdialect.h"
#include "program/gen/csharpgen/rycsharpparmmap.h"
#include "program/gen/csharpgen/rygencsharpobj.h"

#include "program/gen/base/ryfncpackage.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jngenobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "resources/ids/csharpgen.h"

#include <algorithm>
#include <string>
#include <unordered_set>

namespace {
constexpr const char* kSource = "CSharpfnc";
const std::string kSectionRule(80, '/');
// The build option's value with which calls pass their parameters.
constexpr int kParameterInterface = 1;
} // namespace

// ---- The call table. ----

void RyCSharpGenerator::AddCall(JnObj* pCalled, JnADFunctionCall* pCall)
{
    // The first call of a function wins: a null function or one already in the table changes
    // nothing. Calls of A, B and then A again leave m_calls as A, B, with the first call block of
    // A.
    if (!pCalled || m_callIndex.count(pCalled)) return;
    // The index is taken from the size before the append, so it names the entry the next line
    // adds. Swapping the two lines would make each index one too high.
    m_callIndex.emplace(pCalled, m_calls.size());
    m_calls.emplace_back(pCalled, pCall);
}

JnADFunctionCall* RyCSharpGenerator::pkGetFirstCall(JnObj* pCalled) const
{
    const auto it = m_callIndex.find(pCalled);
    return it == m_callIndex.end() ? nullptr : m_calls[it->second].second;
}

// ---- One call. ----

int RyCSharpGenerator::iRecordCall(JnADFunctionCall* pCall)
{
    // The result has three meanings for GenFunctionCall: 1 means recorded, 0 means there is
    // nothing to write, and -1 means the called function has no variable store.
    JnObj* pCalled = pCall->pobjGetCalled();
    // A call of a deleted function, or one the check did not resolve, writes nothing.
    if (!pCalled) return 0;
    // Usage is noted before the test for a meta function, so an expanded function counts as called
    // although it never enters the call table.
    if (fGenUsageTriples()) rkCalledFunctions().Add(pCalled);
    RyVariableStoreView view(pCalled);
    RyVariableStore* pStore = view.pkGetStore();
    RY_ASSERT_AT(pStore, 46, return -1);
    // A meta function is expanded where it is called: no function of the run time.
    if (pStore->fIsMeta()) return 0;
    AddCall(pCalled, pCall);
    return 1;
}

int RyCSharpGenerator::GenFunctionCall(int iCol, JnADFunctionCall* pCall)
{
    RY_ASSERT_AT(pCall, 33, return 0);
    // The two results that end the work early are turned round here: nothing to write (0) counts
    // as success and returns 1, a failed record (-1) returns 0.
    if (const int iRecorded = iRecordCall(pCall); iRecorded <= 0) return iRecorded == 0 ? 1 : 0;
    JnObj* pCalled = pCall->pobjGetCalled();
    RyGenCSharpFnc* pFnc = pkGetGenFnc(pCalled);
    RY_ASSERT_AT(pFnc, 60, return 10265);
    // The call is already in the table at this point, so GenCalledParmInterfaces still meets the
    // function when no call block is written for it.
    if (iGetParameterInterface() != kParameterInterface) return 1;
    // The mapping statements and the call stand two levels inside the outer brace. With iCol 8,
    // the try stands at 12 and these statements at 16.
    RyCSharpParmMapManager mapping(this, pFnc, pCall, iCol + 8);
    Write("\n");
    RyString strCalledPackage;
    RyFncPackage(pCalled).GetPackageName(strCalledPackage);
    // The group name ends up inside a C# string literal, hence the escaping of the joined package
    // and implementation name.
    const std::string strGroup = CSharpEscapeLiteral((strCalledPackage.str() + "." + pFnc->pszImplName()).c_str());
    if (pFnc->fHasPanel()) {
        PrintfAt(iCol, "fnc.removeParmVarFromFunction(\"%s_RyIn\");\n", strGroup.c_str());
        PrintfAt(iCol, "fnc.removeParmVarFromFunction(\"%s_RyOut\");\n", strGroup.c_str());
    }
    WriteAt(iCol, "{\n");
    // The variable is declared ahead of the try because C# hides a local of the try part from
    // catch and finally. It starts as null so that both can tell whether an exception came before
    // the call had set it.
    WriteAt(iCol + 4, "RyRunnable ryrun = null;\n");
    WriteAt(iCol + 4, "try\n");
    WriteAt(iCol + 4, "{\n");
    // Mapping in, run and mapping out share one try part, so an exception in the input mapping or
    // the run skips the output mapping and goes to the catch part.
    mapping.GenMapIn();
    pFnc->GenCall(iCol + 8, pCall, pCalled);
    mapping.GenMapOut();
    Write("\n");
    WriteAt(iCol + 4, "}\n");
    WriteAt(iCol + 4, "catch (System.Exception exception)\n");
    WriteAt(iCol + 4, "{\n");
    WriteAt(iCol + 8, "if(ryrun != null)");
    WriteAt(iCol + 8, "{");
    WriteAt(iCol + 12, "getCallMgr().setFailedFunctinCall(ryrun);");
    WriteAt(iCol + 8, "}");
    // The generated function's package, found once: its view-variable test reads every
    // variable of the function.
    if (!m_fCallerPackageKnown && m_pGenFnc) {
        m_pGenFnc->GetPackageName(m_strCallerPackage, m_pGenFnc->fHasPanel(),
                                  RyGenCSharpFnc::fHasViewVariables(pobjGetRealObject()));
        // The flag is set only after a package was fetched. Without m_pGenFnc it stays 0, and a
        // later call tries again.
        m_fCallerPackageKnown = 1;
    }
    const RyString& strPackage = m_strCallerPackage;
    PrintfAt(iCol + 8,
             "M_RyApp.logx(RyLog.ERROR, M_RyApp.getResourceString2(\"MSG_ErorInInvocationofFunction\"), new "
             "System.Object[] { \"%s\",\"%s\",exception.Message});",
             CSharpEscapeLiteral(strPackage.c_str()).c_str(), CSharpEscapeLiteral(pFnc->pszImplName()).c_str());
    WriteAt(iCol + 8, "if (M_RyApp.LogStackTrace)");
    WriteAt(iCol + 12, "M_RyApp.logx(RyLog.ERROR, exception.StackTrace);");
    WriteAt(iCol + 4, "}\n");
    WriteAt(iCol + 4, "finally\n");
    WriteAt(iCol + 4, "{\n");
    // The post-run step stands in finally, so it follows a normal run as well as a caught
    // exception. The catch part writes no throw of its own: after logging, the generated method
    // goes on behind the block.
    WriteAt(iCol + 8, "if(ryrun != null)\n");
    WriteAt(iCol + 8, "{\n");
    WriteAt(iCol + 12, "ryrun.RyPostRun();\n");
    WriteAt(iCol + 8, "}\n");
    WriteAt(iCol + 4, "}\n");
    WriteAt(iCol, "}\n");
    Write("\n");
    return 1;
}

// ---- The lists of the source code objects and their sections. ----

void RyCSharpGenerator::AddEventDelegate(const char* pszLine)
{
    RY_ASSERT_AT(pszLine, 790, return);
    m_delegates.emplace_back(pszLine);
}

void RyCSharpGenerator::AddPanelMethod(const char* pszLine)
{
    RY_ASSERT_AT(pszLine, 831, return);
    m_panelMethods.emplace_back(pszLine);
}

void RyCSharpGenerator::AddUsing(const char* pszName)
{
    RY_ASSERT_AT(pszName, 743, return);
    // The set rejects a repeated name while the list keeps the order of first registration, which
    // GenUsingLines writes out.
    if (!m_usingSet.insert(pszName).second) return;
    m_usings.emplace_back(pszName);
}

void RyCSharpGenerator::GenRegisterDelegates()
{
    if (m_delegates.empty()) return;
    Write("\n");
    WriteAt(4, (kSectionRule + "\n").c_str());
    WriteAt(4, "// Delegates registered via #events tag in C# source code objects:\n");
    Write("\n");
    WriteAt(8, "private void RegisterDelegates()\n");
    WriteAt(8, "{\n");
    // The registered text goes in as an argument, not as the format, so a percent sign in it is
    // written as it stands.
    for (const RyString& str : m_delegates) PrintfAt(12, "%s\n", str.c_str());
    WriteAt(8, "}\n");
    Write("\n");
    WriteAt(4, "// End of delegates registered via #events tag in C# source code objects.\n");
    WriteAt(4, (kSectionRule + "\n").c_str());
}

void RyCSharpGenerator::GenPanelMethods()
{
    if (m_panelMethods.empty()) return;
    Write("\n");
    WriteAt(4, (kSectionRule + "\n").c_str());
    WriteAt(4, "// Panel methods included via #panelmethods tags in C# source code objects:\n");
    Write("\n");
    for (const RyString& str : m_panelMethods) PrintfAt(8, "%s\n", str.c_str());
    Write("\n");
    WriteAt(4, "// End of methods included via #panelmethods tags in C# source code objects.\n");
    WriteAt(4, (kSectionRule + "\n").c_str());
}

void RyCSharpGenerator::GenUsingLines(char fHeader)
{
    if (m_usings.empty()) return;
    // The header form puts the word "using" in front of each entry and adds no semicolon, so the
    // entry must bring its own. The other form writes the bare entries without a box.
    if (fHeader) {
        PrintfCommentBox("%s", RyResText(kTxtCSharpUserImports));
        for (const RyString& str : m_usings) PrintfAt(0, "using %s\n", str.c_str());
    } else {
        for (const RyString& str : m_usings) PrintfAt(1, "%s\n", str.c_str());
    }
}

// ---- The parameter classes of the called functions. ----

void RyCSharpGenerator::GenCalledParmInterfaces()
{
    // The table is unique by its key, but the function handled here comes from the call block and
    // may be its base function, so two entries can lead to the same one. The loop walks m_calls
    // itself, so nothing inside it may add a call.
    std::unordered_set<JnObj*> done;
    for (const auto& [pKey, pCall] : m_calls) {
        JnObj* pFunction = pCall ? pCall->pobjGetCalled() : nullptr;
        if (!pFunction && pCall) pFunction = pCall->pobjGetBaseCalled();
        if (!pFunction || !done.insert(pFunction).second) continue;
        // Functions in this generator's own language are passed over if the dialect leaves them
        // out or parameter interfaces are off. A function without a known language is not passed
        // over.
        if (Dialect().fOwnLanguageCallsLeftOut || !m_iGenParmInterfaces) {
            JnGenObj gen(pFunction, nullptr, 0);
            JnQryObj* pLanguage = pk_VERB_FncLanguageSys ? gen.pkGetPropertyTarget(pk_VERB_FncLanguageSys) : nullptr;
            char sz[JnQryObj::kNameBufLen] = "";
            const char* pszLanguage = pLanguage ? pLanguage->pszGetName(sz) : nullptr;
            if (pszLanguage && RyStrCmpI(pszLanguage, pszGetImplKey()) == 0) continue;
        }
        if (RyGenCSharpFnc* pFnc = pkGetGenFnc(pFunction)) {
            // The flag is up only while the files of a called function are written, so that later
            // output is not taken for one of its classes.
            m_fCalledClasses = 1;
            GenParmInterfaceFiles(pFnc);
            m_fCalledClasses = 0;
        }
    }
}
