// The C++ source file: its sections in their fixed order, the function class, the entry
// function, the input copy method, and the walk of the diagram's statements with their
// comments, braces, the Case chain and the debugging hooks.
#include "program/gen/cppgen/jncppgenerator.h"
#include "program/gen/cppgen/jncppcom.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/query/jnadmemstr.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"
#include "repository/cmpmgr/rypackage.h"
#include "program/gen/base/jnadmetactx.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/object/jnobj.h"
#include "resources/ids/adparse.h"
#include "resources/ids/cppgen.h"
#include "resources/ids/generate.h"
#include "tables/ryopids.h"
#include "winbase/error/errreport.h"
#include "platform/ryutil/ryclock.h"
#include "repository/utils/jnapplication.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {
const char* const kSource = "Src\\Gen\\Cppgen\\Cpp_gen";
const char kSlashLine[] = "////////////////////////////////////////////////////////////////////////////////\n";

// A model text inside a /* */ comment never ends it.
std::string InComment(const char* psz)
{
    std::string str = psz ? psz : "";
    for (size_t i = 0; (i = str.find("*/", i)) != std::string::npos; i += 3) str.replace(i, 2, "* /");
    return str;
}

// A null statement has kind 0, so callers can compare kinds without a null test of their own.
int iStatementKind(JnADBlock* p) { return p ? static_cast<int>(p->eGetKind()) : 0; }
} // namespace

// ---- The file. ----

void JnCPPGenerator::WriteFileIntro()
{
    JnObj* pFunction = pobjGetRealObject();
    WriteAt(0, "#include \"rywafx.h\"\n");
    // CollectComPackages hands over the packages: the loop below deletes each one once its include
    // is written, so the vector must not be used after it. Only the flag m_fComPackages is kept,
    // which WriteEntryFunction reads again.
    std::vector<RyPackage*> packages;
    CollectComPackages(packages, pFunction, 0);
    m_fComPackages = !packages.empty();
    if (m_fComPackages) {
        WriteAt(0, "#include \"rycomfld.h\"\n");
        DetectComEvents();
    }
    for (RyPackage* pPackage : packages) {
        const RyString strFile = pPackage->get_RawInterfacesFileName();
        // A package without an interfaces file name gets no include line, but is still deleted.
        if (!strFile.IsEmpty()) PrintfAt(0, "#include \"%s.h\"\n", strFile.c_str());
        delete pPackage;
    }
    if (m_iDebug && !m_fHPUXC) WriteAt(0, "#include \"rydbgbld.h\"\n");
    WriteAt(0, "#include \"ryrtdim.h\"\n");
    if (fIsReport()) {
        WriteAt(0, "#ifdef RY_WIN32\n");
        WriteAt(4, "#define RY_NEW_REPORT\n");
        WriteAt(0, "#endif\n");
        WriteAt(0, "#ifdef RY_NEW_REPORT\n");
        WriteAt(4, "#include \"ryrtfprt.h\"\n");
        WriteAt(0, "#endif\n");
    }
    PrintfAt(0, "#include \"%s.h\"\n\n", m_strFileBase.c_str());
    WriteAt(0, "// Make Processing Support:\n");
    WriteAt(0, "/*\n");
    // The surrogate is printed as eight hex digits, so 4660 becomes 0x00001234; without a function
    // object it is 0.
    PrintfAt(0, "@OBJ_SURROGATE=0x%8.8X\n", static_cast<uint32_t>(pFunction ? pFunction->surGetSurrogate() : 0));
    PrintfAt(0, "@FUNCTION=%s\n", InComment(m_strFunctionName.c_str()).c_str());
    PrintfAt(0, "@FNCLNGSYS=%s\n", pszGetCppImplKey());
    PrintfAt(0, "@IMPLEMENTATION_NAME=%s\n", m_strImplName.c_str());
    PrintfAt(0, "@TYPE=%s\n", m_fInternal ? "INTERNAL" : "EXTERNAL");
    PrintfAt(0, "@PANEL=%s\n", fIsPanel() ? "YES" : "NO");
    PrintfAt(0, "@REPORT=%s\n", fIsReport() ? "YES" : "NO");
    PrintfAt(0, "@GENVRL=%s\n", "721");
    if (m_pViewInfo && m_strViewLanguage == "OracleWinNT") WriteAt(0, "@USES_ORACLE=YES\n");
    if (m_fComPackages) Write("\n");
    WriteAt(0, "*/\n\n");
    // An internal function declares the DLL name as extern and an external one defines it. For
    // HP-UX neither is written here: WriteEntryFunction makes RYDLL_NAME a local of the entry
    // function instead.
    if (!m_fHPUXC) {
        if (m_fInternal)
            WriteAt(0, "extern LPCSTR RYDLL_NAME;\t// External DLL Name\n");
        else
            PrintfAt(0, "LPCSTR RYDLL_NAME =\"%s\"; \t// External DLL Name\n", m_strFileBase.c_str());
    }
    if (m_pViewInfo) {
        if (!m_fHPUXC) WriteViewIncludes();
        WriteViewName();
    }
}

void JnCPPGenerator::GenerateCppFile()
{
    // If the output can't be opened, nothing is generated and none of the later steps run.
    if (!fOpenCppOutput("cpp")) return;
    WriteHeader();
    // An internal function of an HP-UX function goes into its caller's file, which has them.
    if (!m_fWrittenForCaller) WriteFileIntro();
    PrepareRtdi();
    CollectSubroutines(nullptr);
    // The function class must come before the entry function, which creates a RyFnc_ object.
    // CopyInVariable is only declared in the class, so its body can follow near the end.
    WriteFunctionClass();
    if (fIsPanel() || fIsReport()) GenPanelClass();
    // WriteEntryFunction makes the same test. The two must stay alike, so that the handler class
    // is written in just the cases where the entry function creates a RyCom_ object.
    const int fComEvents = !m_fHPUXC && m_fComEvents;
    if (fComEvents) WriteComHandlerClass();
    WriteEntryFunction();
    if (fIsPanel()) GenPanelConstructor();
    if (fComEvents) {
        WriteComEventHandler();
        WriteComMapEvents();
    }
    GenSubroutines(0);
    GenRtdiMethods();
    WriteCopyInVariable();
    UpdateMetaCallTriples();
    WriteRuleLine();
    CloseCppOutput();
    const std::string strVersion =
        pszGetBuildOption("C++ Generation Options", "Generate File Version Information", "0").str();
    // A report's script is written once, after its source, as a panel's is (Generate).
    const int fScriptLater = fIsReport() && !m_fWinNTC;
    // The string count is read after all sections have been written. With the version option at
    // its default "0", a script is generated here only if there is at least one resource string;
    // "1" or "2" asks for it even without strings.
    if (!fIsPanel() && !fScriptLater && (iResourceStringCount() > 0 || strVersion == "1" || strVersion == "2"))
        GenResourceScript();
}

void JnCPPGenerator::WriteFunctionClass()
{
    const char* pszImpl = m_strImplName.c_str();
    Write("\n");
    WriteRuleLine();
    PrintfComment(RyResText(kTxtCppFunctionClass), m_strFunctionName.c_str());
    WriteRuleLine();
    Write("\n");
    PrintfAt(0, "class RyFnc_%s: public RyFunctionData\n", pszImpl);
    WriteAt(0, "{\n");
    WriteAt(0, "public:\n\n");
    WriteAt(0, kSlashLine);
    WriteAt(0, "// Construction Methods:\n\n");
    PrintfAt(4, "RyFnc_%s(pRyFncParameter p) :", pszImpl);
    std::string strResource;
    const char* pszBase = m_strFileBase.c_str();
    // The resource argument takes one of two forms. For a file base abc, a panel or report outside
    // m_fWinNTC passes the literal "abc"; the others pass the expression abc_RESOURCESTRINGS ?
    // "abc" : "", which is decided when the generated source is compiled or run.
    if ((fIsPanel() || fIsReport()) && !m_fWinNTC)
        strResource = std::string("\"") + pszBase + "\"";
    else
        strResource = std::string(pszBase) + "_RESOURCESTRINGS ? \"" + pszBase + "\" : \"\"";
    Printf("RyFunctionData( p, new RyDat_%s, %s, \"%s\", \"%s\", %s)", pszImpl, strResource.c_str(), pszImpl,
           m_strFunctionName.c_str(), "721");
    WriteAt(4, "{\n");
    // RY_DEBUG_ASYNC is used under the same condition that makes WriteFileIntro include
    // rydbgbld.h. Change both together.
    if (m_iDebug && !m_fHPUXC)
        PrintfAt(8, "SetAsyncFunction( RY_DEBUG_ASYNC(%s) );", fIsPanel() ? "TRUE" : "FALSE");
    else
        PrintfAt(8, "SetAsyncFunction( %s );", fIsPanel() ? "TRUE" : "FALSE");
    // The generated constructor passes the sizes of its own input and output structures, so these
    // belong to the layout the source was compiled with.
    PrintfAt(8, "IsValid( this, sizeof(RyIn_%s), sizeof(RyOut_%s),\"%s\", RY_VRL);", pszImpl, pszImpl,
             m_strFunctionName.c_str());
    WriteAt(8, "Entry();\n\n");
    WriteAt(4, "};\n\n");
    WriteAt(0, kSlashLine);
    WriteAt(0, "// Variable Access Methods:\n\n");
    WriteAt(4, "RyParamVariable * GetInVariable()");
    // The generated accessors create the input and output variables on first use and return the
    // same object from then on.
    PrintfAt(8, "{ if(!p_in)  p_in  = new RyIn_%s;  return p_in;}", pszImpl);
    WriteAt(4, "RyParamVariable * GetOutVariable()");
    PrintfAt(8, "{ if(!p_out) p_out = new RyOut_%s; return p_out;}\n\n", pszImpl);
    // This declaration has to match the definition that WriteCopyInVariable writes outside the
    // class.
    WriteAt(4, "RyParamVariable * CopyInVariable( RyParamVariable * pToVar, RyParamVariable * pFromVar);\n\n");
    WriteAt(0, kSlashLine);
    WriteAt(0, "// RTDI (Run Time Design Information) Access Methods:\n\n");
    PrintfAt(4, "RY_RTDI_DECLARE_FNC( %s); \n", pszImpl);
    WriteAt(0, "};\n");
}

void JnCPPGenerator::WriteEntryFunction()
{
    const char* pszImpl = m_strImplName.c_str();
    PrintfCommentBox("\n%s:\t%s", RyResText(kTxtCppFunction), m_strFunctionName.c_str());
    // An external entry point gets its name in upper case, an internal one keeps it as it is. The
    // classes keep the original case in both: for Ord1x the external function is ORD1X, but it
    // creates RyFnc_Ord1x.
    if (m_fInternal)
        PrintfAt(0, "%s %s(pRyFncParameter p_parameter)\n", "RY_INTERNAL_FNC", pszImpl);
    else
        PrintfAt(0, "%s %s(pRyFncParameter p_parameter)\n", "RY_EXTERNAL_FNC",
                 RyStrUpper(pszImpl ? pszImpl : "").c_str());
    WriteAt(0, "{\n");
    if (m_fHPUXC) PrintfAt(4, "LPCSTR RYDLL_NAME = \"%s\";\n", m_strFileBase.c_str());
    PrintfAt(4, "pRyFunctionData p_fnc_data = new RyFnc_%s(p_parameter);\n\n", pszImpl);
    // The panel and the event object are attached to p_fnc_data before the context declarations
    // and their initialisation are written, so the generated code finds both in place at that
    // point.
    if (fIsPanel()) PrintfAt(4, "p_fnc_data -> SetPanel(new RyPnl_%s(p_fnc_data));\n", pszImpl);
    const int fComEvents = !m_fHPUXC && m_fComEvents;
    if (fComEvents) PrintfAt(4, "p_fnc_data -> SetComEvent(new RyCom_%s(p_fnc_data));\n", pszImpl);
    WriteContextDecls(4, 0, nullptr);
    WriteEvtDecl(4);
    Write("\n");
    WriteContextInit(4, 0, 0, 1);
    WriteEvtInit(4);
    Write("\n");
    WriteAt(4, "RyFncDataHandler o_fnc_handler(p_fnc_data);\n\n");
    // Without a panel the events are mapped at once. With one, the mapping is written further
    // down, after the panel test and the fAccessPanel calls.
    if (fComEvents && !fIsPanel()) WriteAt(4, "evt->MapEvents();\n");
    WriteDebugRegister(4);
    if (fIsPanel()) {
        PrintfAt(4, "if( !pnl ) // %s\n", RyResText(kTxtCppPanelFailed));
        WriteAt(8, "return;\n");
        WriteAt(4, "pnl -> fAccessPanel(AccInit);\n");
        if (m_fComPackages) WriteAt(4, "pnl -> fAccessPanel(AccRead);\n");
        if (fComEvents) WriteAt(4, "evt->MapEvents();\n");
    }
    // Without a diagram or a root block the entry function gets no statements, and a message is
    // reported. The -1 tells GenBlock that the root isn't a branch of a Case.
    JnADBlock* pRoot = m_pDiagram ? m_pDiagram->pkGetRootBlock() : nullptr;
    if (pRoot)
        GenBlock(4, pRoot, -1);
    else
        ReportMessage(kMsgCppNoDiagram, m_strFunctionName.c_str());
    // This test only works after GenBlock, which sets m_pPanelStart when it writes StartPanel for
    // a handler statement in the diagram. If it met none, the panel is started here, after the
    // last statement.
    if (fIsPanel() && !m_pPanelStart) WriteAt(4, "pnl -> StartPanel();\n");
    // Likewise for a function with COM events and no panel: Start is added at the end unless
    // GenBlock has already placed it and set m_pComStart.
    if (fComEvents && !fIsPanel() && !m_pComStart) {
        WriteAt(4, "p_fnc_data->GetComEvent()->Start();\n");
        WriteAt(4, "if( p_fnc_data -> f_function_returned )\n");
        WriteAt(8, "return;\n");
    }
    WriteAt(0, "}\n");
}

void JnCPPGenerator::WriteCopyInVariable()
{
    const char* pszImpl = m_strImplName.c_str();
    WriteRuleLine();
    PrintfComment(RyResText(kTxtCppCopyInput), m_strFunctionName.c_str());
    WriteRuleLine();
    PrintfAt(0, "RyParamVariable*  RyFnc_%s::CopyInVariable( RyParamVariable* pToVar, RyParamVariable* pFromVar)\n{\n",
             pszImpl);
    // The generated method accepts a null target and then creates one, so its caller must go on
    // with the returned pointer.
    PrintfAt(4, "if( !pToVar) pToVar = new RyIn_%s;\n\n", pszImpl);
    PrintfAt(4, "RyIn_%s* to = (RyIn_%s*)pToVar;\n", pszImpl, pszImpl);
    PrintfAt(4, "RyIn_%s* fr = (RyIn_%s*)pFromVar;\n\n", pszImpl, pszImpl);
    int iCol = 4;
    for (RyVariable* pVar : rkGetValidVariables()) {
        if (pVar->eClass() != VC_Input) continue;
        RyString strName(pszGetVarName(pVar));
        int fOpened = 0;
        for (JnObj* pField : pVar->rFields()) {
            // The loop is opened at the first field, not before the field loop, so a multiple
            // variable without fields leaves no empty loop behind. OpenMultiVarLoop gets the
            // address of iCol, and the assignments are written at the column it leaves there.
            if (pVar->fIsMulti() && !fOpened) {
                OpenMultiVarLoop(&iCol, pVar);
                fOpened = 1;
            }
            // The element name is rebuilt from strName for each field, because
            // FormatMultiVarElement changes the string it is given. The "to->" and "fr->" prefixes
            // below match the two pointers declared at the top of the generated method.
            RyString strElem(strName.c_str());
            if (pVar->fIsMulti()) FormatMultiVarElement(strElem, pVar);
            RyString strTo((std::string("to->") + strElem.c_str()).c_str());
            RyString strFrom((std::string("fr->") + strElem.c_str()).c_str());
            GenFieldAssign(iCol, strTo, pField, strFrom, pField, "RyAssign", nullptr, 0, 0, 0);
        }
        if (fOpened) CloseMultiVarLoop(&iCol);
    }
    WriteAt(4, "return pToVar;\n");
    WriteAt(0, "}\n\n");
}

// ---- The statements. ----

int JnCPPGenerator::fIsEmptyBranch(JnADBlock* pStatement)
{
    // A missing statement, one without text and a commented-out one all count as empty. GenBlock
    // uses this to look past such statements when it searches for the branch that follows an If.
    if (!pStatement) return 1;
    char szText[1025] = "";
    pStatement->pszGetStatementText(szText, sizeof szText);
    if (!*szText || pStatement->fIsRem()) return 1;
    return 0;
}

// An expression names a field through the variable that holds it: a field named without one
// has no member to write, so the statement is refused, named in the log and in the source.
int JnCPPGenerator::fRefuseFieldWithoutVariable(int iCol, JnADBlock* pStatement, int iKind)
{
    // Only these three kinds have their tokens checked; the others pass.
    if (iKind != BLK_ASSIGNMENT && iKind != BLK_CONDITION && iKind != BLK_WHILE) return 0;
    JnContainer<JnADToken>* pTokens = pStatement->pkGetTokens();
    if (!pTokens) return 0;
    for (JnADToken* pToken : *pTokens) {
        // Only an operand that is a field and has no qualifier is refused. One whose object can't
        // be found is passed over, as there is no field to name in the message.
        if (pToken->iGetKind() != AD_OPERAND || pToken->pkGetQualifier() || !pToken->fIsField()) continue;
        JnObj* pField = pToken->pobjGetObject();
        if (!pField) continue;
        fJnErrorLog(pobjGetRealObject(), pStatement, kMsgParseFieldNotInVariables, pField->pszGetName());
        CountError();
        PrintfAt(iCol, "%s\n", RyResText(kTxtGenRuleLine));
        // The first such field ends the check, so a statement is logged once even if it has
        // several. GenBlock then returns without writing the statement or its children.
        return 1;
    }
    return 0;
}

int JnCPPGenerator::fBranchesInPlace(JnADBlock* pStatement)
{
    const int fCase = iStatementKind(pStatement) == BLK_CASE;
    int fInPlace = 1;
    // In a Case the Whens come first and one Otherwise last; elsewhere an Else follows its If.
    // Comments, deleted and commented-out statements stand nowhere; a branch that failed its
    // check still stands where it is.
    int iBefore = 0;
    // The Otherwise is remembered because its error shows only at the next statement, yet must be
    // logged against the Otherwise. In a Case with When, Otherwise, When, the third child triggers
    // the message and the second is named in it.
    JnADBlock* pOtherwise = nullptr;
    for (JnADBlock* pChild : pStatement->rkGetChildren()) {
        if (pChild->fIsDeleted() || pChild->fIsRem()) continue;
        const int iKind = iStatementKind(pChild);
        // Skipped before iBefore is updated, so a comment between an If and its Else doesn't part
        // them.
        if (iKind == BLK_COMMENT) continue;
        int iMsg = 0;
        if (fCase && iBefore == BLK_OTHERWISE)
            iMsg = kMsgCppOtherwiseNotLast;
        else if (iKind == BLK_OTHERWISE && iBefore != BLK_CONDITION)
            iMsg = kMsgCppElseWithoutIf;
        if (iMsg) {
            char szText[1025] = "";
            JnADBlock* pAt = fCase && iBefore == BLK_OTHERWISE ? pOtherwise : pChild;
            pAt->pszGetStatementText(szText, sizeof szText);
            fJnErrorLog(pobjGetRealObject(), pAt, iMsg, szText, m_strFunctionName.c_str());
            CountError();
            fInPlace = 0;
        }
        if (iKind == BLK_OTHERWISE) pOtherwise = pChild;
        iBefore = iKind;
        // The walk goes on below and after a misplaced branch, so one pass logs all of them; the
        // result only tells whether there was any.
        if (!fBranchesInPlace(pChild)) fInPlace = 0;
    }
    return fInPlace;
}

void JnCPPGenerator::GenBlock(int iCol, JnADBlock* pStatement, int iCaseBranch)
{
    // iCaseBranch is -1 outside a Case. Inside one it is the number of Whens already counted, so 0
    // marks the first When, which is a plain "if", and a higher value makes the branch an "else"
    // of the one before.
    RY_ASSERT(pStatement, return);
    m_pCurrentStatement = pStatement;
    const int iKind = iStatementKind(pStatement);
    if (!pStatement->fIsGeneratable()) {
        // A valid statement that cannot be generated fails the generation, named in the log
        // and in the source, which then does not compile.
        if (pStatement->fIsOk() && !pStatement->fIsRem()) {
            char szText[1025] = "";
            pStatement->pszGetStatementText(szText, sizeof szText);
            fJnErrorLog(pobjGetRealObject(), pStatement, kMsgCppStatementNotGenerated, szText,
                        m_strFunctionName.c_str());
            CountError();
            PrintfAt(iCol, "%s\n", RyResText(kTxtGenRuleLine));
        }
        return;
    }
    if (fRefuseFieldWithoutVariable(iCol, pStatement, iKind)) return;
    if (const char* pszNarrative = pStatement->pszGetNarrative(); pszNarrative && *pszNarrative)
        PrintfCommentBox("%s", pszNarrative);
    char szText[1025] = "";
    if (iKind != BLK_FUNCTION) pStatement->pszGetStatementText(szText, sizeof szText);
    // A leading "+" marks a meta statement. It is tested before the text of an API call is
    // cleared; with an empty text, neither a comment nor a hook is written here.
    const int fMeta = szText[0] == '+';
    if (pStatement->iGetOpCode() == kOpAPICall) szText[0] = '\0';
    // With debugging on, the text is left to WriteDebugStatement, which puts it in the comment of
    // its hook, so it isn't written twice.
    if (!m_iDebug && *szText && !fMeta) PrintfComment("%s", szText);
    int fDelayedHook = 0;
    if (*szText) {
        if (fMeta) ++m_iMetaCount;
        if (!fMeta) {
            // A hook is a call, and one placed before an "else" would cut it off from its "if".
            // For these branches it is delayed until the opening brace is written. The panel start
            // and a skipped subroutine get no hook at all.
            if ((iKind == BLK_CONDITION && iCaseBranch > 0) || iKind == BLK_OTHERWISE)
                fDelayedHook = 1;
            else if (iKind == BLK_PANELHANDLER && fIsPanel() && !m_pPanelStart)
                ;
            else if (iKind == BLK_SUBROUTINE && !m_fSubroutines)
                ;
            else
                WriteDebugStatement(iCol, pStatement, 0, "%s", szText);
        }
    }
    int iChildCol = iCol;
    int fBrace = 0;
    int fDone = 0;
    // The property reads of the statement: refreshed before a loop's closing brace, else
    // written back after the statement.
    JnComWriteBack writeBack;
    // The calls a While's condition uses: written again after its body.
    JnCallList extra;
    switch (iKind) {
    case BLK_ASSIGNMENT: GenerateAssignment(iCol, pStatement, nullptr, &writeBack); break;
    case BLK_SEQUENCE:
    case BLK_EXITPOINT:
    case BLK_PREPOINT:
    case BLK_POSTPOINT:
        WriteAt(iCol, "{\n");
        fBrace = 1;
        iChildCol = iCol + 4;
        break;
    case BLK_WHILE:
        // The While alone collects both lists: property reads in writeBack and calls in extra.
        // Both are needed again at the end of the body, since the condition is tested once more
        // with their values.
        GenerateCondition(iCol, pStatement, "while", &writeBack, &extra);
        WriteAt(iCol, "{\n");
        fBrace = 1;
        iChildCol = iCol + 4;
        break;
    case BLK_CASE:
        WriteAt(iCol, "RY_BEGIN_CASE\n");
        WriteAt(iCol, "{\n");
        fBrace = 1;
        iChildCol = iCol + 4;
        break;
    case BLK_CONDITION: {
        int iAt = iCol;
        // Each further When nests as the "if" under the previous one's "else", 4 columns deeper.
        // With iCol 8, the first "if" is at 8; branch 1 has "else" at 8 and "if" at 12; branch 2
        // has "else" at 12 and "if" at 16.
        if (iCaseBranch > 0) {
            if (iCaseBranch > 1) iAt = iCol + 4 * iCaseBranch - 4;
            WriteAt(iAt, "else\n");
            iAt += 4;
        }
        GenerateCondition(iAt, pStatement, "if");
        WriteAt(iAt, "{\n");
        fBrace = 1;
        iChildCol = iAt + 4;
        break;
    }
    case BLK_OTHERWISE: {
        int iAt = iCol;
        // The "else" lines up with the last "if" of the chain: after three Whens with iCol 8 it
        // stands at 8 + 12 - 4 = 16. After a plain If, iCaseBranch is -1 and it stays at iCol.
        if (iCaseBranch > 1) iAt = iCol + 4 * iCaseBranch - 4;
        WriteAt(iAt, "else\n");
        WriteAt(iAt, "{\n");
        fBrace = 1;
        iChildCol = iAt + 4;
        break;
    }
    case BLK_FUNCTIONCALL: GenCall(iCol, pStatement); break;
    case BLK_INSTRUCTION:
        // A meta statement is written whole by fGenMetaStatement, so its children aren't walked.
        if (fIsMetaBlock(pStatement)) {
            fGenMetaStatement(iCol, pStatement);
            fDone = 1;
        } else {
            // GenInstruction decides through fOpen whether the instruction holds a block; only
            // then are braces put around the children.
            int fOpen = 0;
            GenInstruction(iCol, pStatement, &fOpen);
            if (fOpen) {
                WriteAt(iCol, "{\n");
                fBrace = 1;
                iChildCol = iCol + 4;
            }
        }
        break;
    case BLK_PANELHANDLER:
        if (m_fComEvents && !m_pComStart) {
            m_pComStart = pStatement;
            if (!fIsPanel()) WriteAt(iCol, "p_fnc_data -> GetComEvent() -> Start();\n");
            WriteAt(iCol, "if( p_fnc_data -> f_function_returned )\n");
            WriteAt(iCol + 4, "return;\n");
            fDone = 1;
        } else if (fIsPanel() && !m_pPanelStart) {
            // Remembered so that the start is written for one handler statement only, and so that
            // WriteEntryFunction knows not to add its own.
            m_pPanelStart = pStatement;
            WriteAt(iCol, "pnl -> StartPanel();\n");
            WriteAt(iCol, "if( p_fnc_data -> f_function_returned )\n");
            WriteAt(iCol + 4, "return;\n");
            fDone = 1;
        }
        break;
    case BLK_SUBROUTINE:
        // Outside the subroutine pass the definition is skipped with its whole body.
        if (!m_fSubroutines) fDone = 1;
        break;
    default: break;
    }
    // Now inside the braces of the branch, at the column of its children.
    if (fDelayedHook) WriteDebugStatement(iChildCol, pStatement, 0, "%s", szText);
    if (fDone) return;
    // While a panel member or event handler is written, the first statement to get here only sets
    // m_fChildren and returns, without children, closing brace or write-backs. Once the flag is
    // set, statements are walked in full.
    if (!(m_fPanelMember == 0 && m_fEventHandler == 0) && !m_fChildren) {
        m_fChildren = 1;
        return;
    }
    int iBranch = iKind == BLK_CASE ? 0 : -1;
    int fIfSeen = 0;
    const JnContainer<JnADBlock>& children = pStatement->rkGetChildren();
    std::vector<JnADBlock*> list(children.begin(), children.end());
    for (size_t i = 0; i < list.size(); ++i) {
        JnADBlock* pChild = list[i];
        // With debugging on, a comment also brings a hook, which between an If and its Else would
        // break the chain. Comments and empty statements before the next branch are therefore
        // dropped, with one warning.
        if (m_iDebug && fIfSeen && iStatementKind(pChild) == BLK_COMMENT) {
            size_t j = i;
            while (j < list.size() && (iStatementKind(list[j]) == BLK_COMMENT || fIsEmptyBranch(list[j]))) ++j;
            const int iNext = j < list.size() ? iStatementKind(list[j]) : 0;
            if (iNext == BLK_OTHERWISE || iNext == BLK_CONDITION) {
                if (!m_fIfCommentsWarned) {
                    ReportMessage(kMsgCppDebugIfComments);
                    m_fIfCommentsWarned = 1;
                }
                fIfSeen = 0;
                // The loop's own increment then lands on the branch. With an If at 0, comments at
                // 1 and 2 and an Else at 3, j is 3, i becomes 2 and the next round takes 3.
                i = j - 1;
                continue;
            }
        }
        GenBlock(iChildCol, pChild, iBranch);
        if (iStatementKind(pChild) == BLK_CONDITION) {
            fIfSeen = 1;
            // A When that can't be generated has written no "if", so it must not count: the next
            // one would otherwise begin with an "else" that belongs to nothing.
            if (iKind == BLK_CASE && pChild->fIsGeneratable()) ++iBranch;
        }
    }
    for (JnADBlock* pCall : extra) GenBlock(iChildCol, pCall, -1);
    // The nested "else" lines opened no braces, so there is nothing to close; only lines of blanks
    // are written, from the deepest level outwards. With iBranch 3 and iCol 4 they are 12 and 8
    // blanks long.
    if (iKind == BLK_CASE && iBranch > 1) {
        if (iGetColumn() != 0) Write("\n");
        for (int n = iBranch - 1; n >= 1; --n) WriteAt(0, (std::string(iCol + 4 * n, ' ') + "\n").c_str());
    }
    if (fBrace) {
        // This must come after the extra calls and before the brace, so that it still runs within
        // the loop. Each case that sets fBrace puts its brace 4 columns left of iChildCol, which
        // is where the closing one goes.
        WriteBackProperties(iChildCol, writeBack, 1);
        WriteAt(iChildCol - 4, "}\n");
    }
    if (iKind == BLK_CASE) WriteAt(iCol, "RY_END_CASE;\n");
    WriteBackProperties(iCol, writeBack, 0);
}

// ---- Debugging hooks. ----

void JnCPPGenerator::WriteDebugStatement(int iCol, JnADBaseBlock* pStatement, int fMeta, const char* pszFmt, ...)
{
    if (!m_iDebug || m_fHPUXC || !pStatement) return;
    const int iMargin = iGetRightMargin();
    // The wide margin keeps the record from being wrapped; the old one is put back at the end. Any
    // early return added in between would have to restore it.
    SetRightMargin(1024);
    JnObj* pFunction = pobjGetRealObject();
    const int32_t lFunction = pFunction ? pFunction->surGetSurrogate() : 0;
    // The cast is unchecked, so callers must pass a JnADBlock.
    auto* pBlock = static_cast<JnADBlock*>(pStatement);
    const int32_t lKind = pBlock->eGetKind();
    const int32_t lLocal = pStatement->rsurLocalSur();
    const int32_t lMeta = fMeta ? m_iMetaCount : 0;
    Write("\n");
    WriteCommentPrefix();
    const int fOld = fGetCommentMode();
    SetCommentMode(1);
    // The comment carries the same four numbers as the RY_DEBUG_FUNC call below, so the two can be
    // matched. The blanks after "AD:" keep the statement's indentation.
    PrintfAt(iGetColumn(), "|D: %d, %d, %d, %d; AD:%s", lFunction, lKind, lLocal, lMeta,
             std::string(iCol, ' ').c_str());
    va_list args;
    va_start(args, pszFmt);
    char szText[4096] = "";
    std::vsnprintf(szText, sizeof szText, pszFmt, args);
    va_end(args);
    std::string strText = szText;
    size_t iStart = 0;
    int fFirst = 1;
    // The text is split at each CR or LF. For "a\r\nb" the piece between the two is empty and
    // skipped, leaving "a" and "b". At the last piece iEnd is the text's size, so iStart passes it
    // and the loop ends.
    while (iStart <= strText.size()) {
        size_t iEnd = strText.find_first_of("\r\n", iStart);
        if (iEnd == std::string::npos) iEnd = strText.size();
        const std::string strLine = strText.substr(iStart, iEnd - iStart);
        // A line that would reach column 1024 is left out whole, not cut.
        if (!strLine.empty() && iGetColumn() + static_cast<int>(strLine.size()) < 1024) {
            if (!fFirst) {
                Write("\n");
                // Each further line needs its own comment prefix, or the compiler would read it as
                // code.
                WriteCommentPrefix();
            }
            Write(strLine.c_str());
            fFirst = 0;
        }
        iStart = iEnd + 1;
    }
    // Comment mode must be restored before the call is written, as the call is code.
    SetCommentMode(fOld);
    PrintfAt(iCol < iGetColumn() ? iCol : iGetColumn() + 1, "RY_DEBUG_FUNC(%d, %d, %d, %d)", lFunction, lKind, lLocal,
             lMeta);
    SetRightMargin(iMargin);
}

void JnCPPGenerator::WriteDebugRegister(int iCol)
{
    if (!m_iDebug || m_fHPUXC) return;
    JnObj* pFunction = pobjGetRealObject();
    // The time of the writer's clock, as every date the writer prints.
    RyClock& clock = pk_APP && pk_APP->pkClock ? *pk_APP->pkClock : RySystemClock();
    const int32_t lTime = static_cast<int32_t>(clock.lGetSeconds());
    std::string strName = m_strFunctionName.c_str(), strFile = m_strFileBase.c_str();
    // The names go into the macro call without quotes, where a lone apostrophe would begin a
    // character literal. So "Don't" is written as "Don`t".
    for (char& c : strName)
        if (c == '\'') c = '`';
    for (char& c : strFile)
        if (c == '\'') c = '`';
    // Name and file are parted by a blank, not a comma, so they belong to the same macro argument.
    PrintfAt(iCol, "RY_DEBUG_REGISTER( %d, %d, %s %s ) \n", pFunction ? pFunction->surGetSurrogate() : 0, lTime,
             strName.c_str(), strFile.c_str());
}

void JnCPPGenerator::WriteDebugRestore(int iCol)
{
    // The same condition guards all three debugging writers, so a source without debugging, or one
    // for HP-UX, gets none of these macros from them.
    if (!m_iDebug || m_fHPUXC) return;
    WriteAt(iCol, "RY_DEBUG_RESTOREFUNC() \n");
}
