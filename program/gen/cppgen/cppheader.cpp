// The C++ header file: the called functions, the data class with the multi-occurrence index
// class, the input and output classes, a class per variable with its members and
// constructor, the field initialisers, and the field-by-field assignment the input copy uses.
#include "program/gen/cppgen/jncppgenerator.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/query/jnadmemstr.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rygenfmt.h"
#include "platform/ryutil/ryresource.h"
#include "repository/cmpmgr/rycmfldbase.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "resources/ids/cppgen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <strings.h>
#include <vector>

namespace {
const char* const kSource = "Src\\Gen\\Cppgen\\Hdr_gen";
const char kVarRule[] = "////////////////////////////////////////////////////////////////";

// Makes text fit to stand inside a generated block comment. A null pointer gives an empty string,
// and each comment terminator in the text is split by a blank, since otherwise a field or variable
// name holding one would end the comment early and leave its remaining characters as code.
std::string InComment(const char* psz)
{
    std::string str = psz ? psz : "";
    for (size_t i = 0; (i = str.find("*/", i)) != std::string::npos; i += 3) str.replace(i, 2, "* /");
    return str;
}

std::string Fmt(const char* pszFmt, ...) __attribute__((format(printf, 1, 2)));
// Formats into a std::string by way of a fixed buffer, so a result holds at most 2047 characters.
// Callers pass it names and argument lists, and longer text needs another route.
std::string Fmt(const char* pszFmt, ...)
{
    char sz[2048];
    va_list args;
    va_start(args, pszFmt);
    std::vsnprintf(sz, sizeof sz, pszFmt, args);
    va_end(args);
    return sz;
}

// Names the variable classes that make up the function's own interface. WriteDataClass leaves them
// out because WriteParameterClasses puts them into the RyIn_ and RyOut_ classes instead.
int fIsOwnParameterClass(RyVarClass e) { return e == VC_Input || e == VC_Output || e == VC_Returns; }
} // namespace

// The called functions of the diagram, each once, in the order of their first call.
static std::vector<JnObj*> CalledFunctions(JnADMemStr* pDiagram)
{
    std::vector<JnObj*> called;
    JnADBlock* pRoot = pDiagram ? pDiagram->pkGetRootBlock() : nullptr;
    // With no diagram or no root block the list is simply empty, so the loops over it write
    // nothing.
    if (!pRoot) return called;
    std::vector<RyCallReference> calls;
    pRoot->GetCalls(calls, 1);
    for (const RyCallReference& c : calls)
        if (c.pCalled && std::find(called.begin(), called.end(), c.pCalled) == called.end())
            called.push_back(c.pCalled);
    return called;
}

// Gives the one list that the numbering macros, the nested parameter classes and the
// multi-occurrence indexes are all built from. Keep its order stable, because the RY_RTDI_ number
// of a function is its position here. A call whose target was not resolved has already been
// dropped by CalledFunctions.
std::vector<JnObj*> JnCPPGenerator::CalledFunctionList()
{
    std::vector<JnObj*> called = CalledFunctions(m_pDiagram.get());
    // A meta function is expanded where it is called: it is no function of the run time.
    called.erase(std::remove_if(called.begin(), called.end(),
                                [](JnObj* p) {
                                    RyVariableStoreView view(p);
                                    RyVariableStore* pStore = view.pkGetStore();
                                    return pStore && pStore->fIsMeta();
                                }),
                 called.end());
    // Functions in m_metaCallees go behind the direct calls and only when not yet listed. With
    // direct calls B, A, B and callees A, C the result is B, A, C.
    for (JnObj* p : m_metaCallees)
        if (std::find(called.begin(), called.end(), p) == called.end()) called.push_back(p);
    return called;
}

// Writes the whole header in the order the C++ needs: the prototypes and numbers of the called
// functions, then the data class, then the function's own parameter classes, and the subroutine
// declarations after them. When the output cannot be opened nothing is written, and there is
// nothing to close.
void JnCPPGenerator::GenerateHeaderFile(int fIncludeSqlStrings, const char*)
{
    if (!fOpenCppOutput("h")) return;
    WriteHeader();
    if (m_fHPUXC && m_pViewInfo && fIncludeSqlStrings) WriteViewIncludes();
    WriteCalledFunctionHeaders();
    WriteDataClass();
    WriteParameterClasses();
    Write("\n");
    WriteUserHeaders();
    GenSubroutines(1);
    if (m_fHPUXC && !m_fInternal) WriteInternalPrototypes();
    Write("\n");
    WriteRuleLine();
    // The resource string count is left out in just one case: a panel or report generated while
    // m_fWinNTC is off.
    if (!((fIsPanel() || fIsReport()) && !m_fWinNTC))
        Printf("\n#define %s_RESOURCESTRINGS %d\n", m_strFileBase.c_str(), iResourceStringCount());
    CloseCppOutput();
}

// Writes for each called function a comment block of @ keys with its name, implementation name and
// type, followed by the code declarations. The quoted name goes through InComment because it
// stands inside that block. The loop ends at the first function without a generator object, as the
// one in WriteCalledParameterClasses does, so both cover the same functions.
void JnCPPGenerator::WriteCalledFunctionHeaders()
{
    int n = 0;
    for (JnObj* pCalled : CalledFunctionList()) {
        JnGenCppFnc* pFnc = pkGetGenCppFnc(pCalled);
        if (!pFnc) break;
        ++n;
        WriteAt(0, "/*\n");
        PrintfAt(0, "@CALLED_FUNCTION=%s\n", InComment(pFnc->pszQuotedName()).c_str());
        PrintfAt(0, "@CALLED_IMPLEMENTAION_NAME=%s\n", pFnc->pszMemberName());
        PrintfAt(0, "@CALLED_TYPE=%s\n",
                 pFnc->fIsExternal() ? "EXTERNAL" : (pFnc->fIsDatabase() ? "DATABASE" : "INTERNAL"));
        WriteAt(0, "*/\n");
        // The prototype is written just for a function of type INTERNAL. An external or database
        // function gets its number and comment block but no declaration here.
        if (!pFnc->fIsExternal() && !pFnc->fIsDatabase())
            PrintfAt(0, "RY_INTERNAL_FNC %s(pRyFncParameter p_parameter); /* %s */\n", pFnc->pszMemberName(),
                     RyResText(kTxtCppDeclareInternal));
        // Numbers start at 1 and follow the call list. If the diagram first calls B and then A,
        // this gives RY_RTDI_B 1 and RY_RTDI_A 2, so reordering the first calls changes the
        // numbers.
        PrintfAt(0, "#define RY_RTDI_%s %i\n", pFnc->pszMemberName(), n);
    }
}

// Writes the class RyDat_ that holds everything the function works on: the index class, one member
// per local variable, the page counters of a report, and the parameter blocks of the functions it
// calls. The index class and the called parameter classes are nested, so this method opens and
// closes the outer braces around them.
void JnCPPGenerator::WriteDataClass()
{
    PrintfCommentBox(RyResText(kTxtCppVariablesUsed), m_strFunctionName.c_str());
    PrintfAt(0, "class RyDat_%s: public RyLocalVariable\n{\npublic:\n", m_strImplName.c_str());
    WriteMultiVarIndexClass();
    for (RyVariable* pVar : rkGetValidVariables()) {
        const RyVarClass e = pVar->eClass();
        // The function's own parameters belong to RyIn_ and RyOut_, and the results of calls are
        // written later inside cRyOut_ of the function that returns them. Without this test those
        // variables would be declared twice.
        if (fIsOwnParameterClass(e) || e == VC_CallOutput || e == VC_CallReturns) continue;
        WriteVariableClass(4, &GenObj(), pVar, 0, 0, m_strImplName.c_str(), 0);
        // A view variable gets a second class from the same field list when view information is
        // present. The last argument switches WriteVariableClass from data fields to column
        // descriptions.
        if (e == VC_View && m_pViewInfo) WriteVariableClass(4, &GenObj(), pVar, 0, 0, m_strImplName.c_str(), 1);
        Write("\n");
    }
    if (fIsReport()) {
        WriteAt(4, "#ifdef RY_NEW_REPORT\n");
        WriteAt(8, "RyRTFFile RTFFile;\n");
        WriteAt(8, "RyRTFPage RTFPage;\n\n");
        WriteAt(8, "RyRTFViewer RTFViewer;\n\n");
        WriteAt(4, "#endif\n");
        WriteAt(4, "struct tag_pages\n");
        WriteAt(4, "{\n");
        // Each region variable of a report gets an int in region_pages, named like the variable
        // itself.
        for (RyVariable* pVar : rkGetValidVariables()) {
            if (!fIsRegionVariable(pVar)) continue;
            PrintfAt(8, "int %s; /* %s */\n", pszGetVarName(pVar), InComment(pVar->pszName()).c_str());
            Write("\n");
        }
        WriteAt(4, "} region_pages;\n");
    }
    WriteCalledParameterClasses();
    WriteAt(0, "};\n");
}

// Writes RyIn_ from the input variables and RyOut_ from the output and return variables. Each
// constructor records the sizeof of its own class through SetSize. The third-from-last flags
// passed on, 1 for input and 2 for output, later choose the field map macro in
// WriteRtdiVarDeclare.
void JnCPPGenerator::WriteParameterClasses()
{
    const char* pszImpl = m_strImplName.c_str();
    PrintfCommentBox("%s", RyResText(kTxtCppInputParameter));
    PrintfAt(0, "class RyIn_%s: public RyParamVariable\n{\npublic:\n", pszImpl);
    PrintfAt(4, "RyIn_%s() { SetSize(sizeof(RyIn_%s)); }\n", pszImpl, pszImpl);
    for (RyVariable* pVar : rkGetValidVariables())
        if (pVar->eClass() == VC_Input) WriteVariableClass(4, &GenObj(), pVar, 1, 0, pszImpl, 0);
    // Only the input class declares a map for the class as a whole. For a function X the line
    // becomes RY_RTDI_DECLARE_IN_VAR( RyIn_X, X).
    PrintfAt(4, "RY_RTDI_DECLARE_%s_VAR( RyIn_%s, %s); \n", "IN", pszImpl, pszImpl);
    WriteAt(0, "};\n");
    PrintfCommentBox("%s", RyResText(kTxtCppOutputParameter));
    PrintfAt(0, "class RyOut_%s: public RyParamVariable\n{\npublic:\n", pszImpl);
    PrintfAt(4, "RyOut_%s() { SetSize(sizeof(RyOut_%s)); }\n", pszImpl, pszImpl);
    for (RyVariable* pVar : rkGetValidVariables())
        if (pVar->eClass() == VC_Output || pVar->eClass() == VC_Returns)
            WriteVariableClass(4, &GenObj(), pVar, 2, 0, pszImpl, 0);
    WriteAt(0, "};\n");
}

// Writes one variable as a class with its field members, a constructor and a member of that class.
// iParmKind is 1 for the function's own input, 2 for its output and 0 elsewhere; iCallKind is 1
// for a called function's input, 2 for its output and 0 elsewhere. With fViewDescription set, the
// members are column descriptions and no instance is declared.
void JnCPPGenerator::WriteVariableClass(int iCol, JnGenObj* pOwner, RyVariable* pVar, int iParmKind, int iCallKind,
                                        const char*, int fViewDescription)
{
    RY_ASSERT(pVar, return);
    // A variable without fields leaves no trace in the header: neither a class nor a member. Code
    // generated for such a variable therefore must not refer to it.
    if (pVar->rFields().iGetLength() == 0) return;
    const char* pszName = pszGetVarName(pVar);
    if (fViewDescription) {
        Write("\n");
        // Under m_fHPUXC the class name carries the variable name, while otherwise it is the fixed
        // cViewDescription. WriteClassConstructor makes the same choice, and the two must agree or
        // the constructor would not match its class.
        if (m_fHPUXC)
            PrintfAt(iCol, "class c%sDescription: public RyViewDescription\n", pszName);
        else
            WriteAt(iCol, "class cViewDescription: public RyViewDescription\n");
    } else {
        WriteAt(iCol, kVarRule);
        PrintfAt(iCol, "/* %s\n", InComment(pVar->pszName()).c_str());
        WriteAt(iCol, "*/");
        Write("\n");
        PrintfAt(iCol, "class c%s: public RyVariable\n", pszName);
    }
    WriteAt(iCol, "{\n");
    WriteAt(iCol, "public:\n");
    std::vector<JnObj*> fields;
    for (JnObj* pField : pVar->rFields()) {
        WriteFieldMember(iCol + 4, pField, fViewDescription);
        fields.push_back(pField);
    }
    // The constructor takes its fields from the same list and in the same order as the members
    // above. C++ initialises members in declaration order, so the written initialiser list matches
    // what really happens.
    WriteClassConstructor(iCol, fields, pszName, 1, fViewDescription);
    if (fViewDescription) {
        WriteAt(iCol, "};\n");
        return;
    }
    // A called function's classes declare their field maps when its rows are written.
    if (pOwner == &GenObj() || (iCallKind && fNeedsCalledFunctionRtdi(static_cast<JnGenCppFnc*>(pOwner))))
        WriteRtdiVarDeclare(iCol + 4, pVar, iParmKind, iCallKind);
    // The instance follows the closing brace directly. A variable Grid with 10 occurrences ends in
    // "} Grid[10];", one with a single occurrence in "} Grid;".
    if (pVar->fIsMulti())
        PrintfAt(iCol, "} %s[%i];\n", pszName, pVar->iGetMultiOccurrence());
    else
        PrintfAt(iCol, "} %s;\n", pszName);
}

// Writes one field as a member. A field that includes others becomes a nested struct named tag_
// plus its implementation name, and the method calls itself for the included fields, so structures
// may nest to any depth. A field without a generator object is skipped.
void JnCPPGenerator::WriteFieldMember(int iCol, JnObj* pField, int fViewDescription)
{
    JnGenCppFld* pFld = pkGetGenCppFld(pField);
    if (!pFld) return;
    char szImpl[JnGnr::kNameBufLen];
    pFld->pszGetImplName(szImpl);
    const int fStructure = pFld->fIncludesFields();
    if (fStructure) {
        PrintfAt(iCol, "struct tag_%s\n", szImpl);
        WriteAt(iCol, "{\n");
        const std::vector<JnObj*> included = pFld->IncludedFields();
        for (JnObj* p : included) WriteFieldMember(iCol + 4, p, fViewDescription);
        // The nested struct gets its own constructor, which is why WriteFieldInitialiser can pass
        // over structures in the constructor of the enclosing class.
        WriteClassConstructor(iCol, included, szImpl, 0, fViewDescription);
        WriteAt(iCol, "} ");
    }
    if (fViewDescription)
        PrintfAt(iCol, fStructure ? " %s" : "%s %s", fStructure ? szImpl : "RySQLCol", szImpl);
    else if (pFld->pobjGetRealObject())
        PrintfAt(iCol, "%s %s", pFld->pszFieldClass(), szImpl);
    // The occurrence count goes behind the member name, so a field F with 5 occurrences ends in
    // F[5] before the semicolon and comment.
    if (pFld->fIsArray()) Printf("[%d]", pFld->iGetOccurs());
    Printf("; /* %s */\n", InComment(pFld->pszQuotedName()).c_str());
}

// Writes inside the data class a parameter block pair for each called function: the class cRyIn_X
// with its member RyIn_X, and cRyOut_X with RyOut_X. The two halves have different sources. Inputs
// come from the variable store of the called function, while outputs come from this function's own
// variables.
void JnCPPGenerator::WriteCalledParameterClasses()
{
    for (JnObj* pCalled : CalledFunctionList()) {
        JnGenCppFnc* pFnc = pkGetGenCppFnc(pCalled);
        if (!pFnc) break;
        const char* pszCalled = pFnc->pszMemberName();
        const char* pszKind = pFnc->fIsExternal()   ? RyResText(kTxtCppExternal)
                              : pFnc->fIsDatabase() ? "DATABASE"
                                                    : RyResText(kTxtCppInternal);
        PrintfCommentBox(RyResText(kTxtCppCalledFunction), pszKind, pFnc->pszQuotedName());
        PrintfAt(4, "class cRyIn_%s: public RyParamVariable\n", pszCalled);
        WriteAt(4, "{\npublic:\n");
        PrintfAt(8, "cRyIn_%s() { SetSize(sizeof(cRyIn_%s)); }\n", pszCalled, pszCalled);
        Write("\n");
        RyVariableStoreView view(pCalled);
        if (RyVariableStore* pStore = view.pkGetStore()) {
            pStore->LookUp(0);
            JnContainer<RyVariable> valid;
            pStore->GetValidVariables(valid);
            for (RyVariable* pVar : valid)
                if (pVar->eClass() == VC_Input) {
                    WriteVariableClass(8, pFnc, pVar, 0, 1, pszCalled, 0);
                    Write("\n");
                }
        }
        if (fNeedsCalledFunctionRtdi(pFnc) && !pFnc->fIsAPI())
            PrintfAt(8, "RY_RTDI_DECLARE_INPARM_VAR( RyIn_%s, %s); \n", pszCalled, m_strImplName.c_str());
        PrintfAt(4, "} RyIn_%s;\n\n", pszCalled);
        PrintfAt(4, "class cRyOut_%s: public RyParamVariable\n", pszCalled);
        WriteAt(4, "{\npublic:\n");
        PrintfAt(8, "cRyOut_%s() { SetSize(sizeof(cRyOut_%s)); }\n", pszCalled, pszCalled);
        Write("\n");
        for (RyVariable* pVar : rkGetValidVariables()) {
            const RyVarClass e = pVar->eClass();
            // Several functions may return values into this data class, so an output variable is
            // taken just when its reference is the function being written. Otherwise each block
            // would hold the results of all calls.
            if ((e == VC_CallOutput || e == VC_CallReturns) && pVar->pobjReference() == pCalled) {
                WriteVariableClass(8, pFnc, pVar, 0, 2, pszCalled, 0);
                Write("\n");
            }
        }
        PrintfAt(4, "} RyOut_%s;\n", pszCalled);
    }
}

// Runs a callback over the multi-occurrence inputs of the called functions.
// WriteMultiVarIndexClass uses it to declare the indexes and WriteMultiVarIndexConstructor to set
// them to zero, so sharing this walk keeps the two in step.
void JnCPPGenerator::ForCalledMultiInputs(const std::function<void(RyVariable*)>& fn)
{
    for (JnObj* pCalled : CalledFunctionList()) {
        RyVariableStoreView view(pCalled);
        RyVariableStore* pStore = view.pkGetStore();
        // The call list can hold meta functions again through m_metaCallees. They are passed over
        // here, so their inputs get no index members.
        if (!pStore || pStore->fIsMeta()) continue;
        pStore->LookUp(0);
        JnContainer<RyVariable> valid;
        pStore->GetValidVariables(valid);
        for (RyVariable* pVar : valid)
            if (pVar->eClass() == VC_Input && pVar->fIsMulti()) fn(pVar);
    }
}

// Writes the class movMultiVarIndex and its instance MultiVarIndex, which keep the current and
// saved occurrence of each variable with several occurrences. For a local variable Grid with 10
// occurrences it holds Grid_name, the function Grid_Ix returning RyMIx( 10, Index, Grid_name ),
// and the ints Grid and Grid_save.
void JnCPPGenerator::WriteMultiVarIndexClass()
{
    Write("\n");
    WriteAt(4, "class movMultiVarIndex \n");
    WriteAt(4, "{\n");
    WriteAt(4, "public:\n");
    for (RyVariable* pVar : rkGetValidVariables()) {
        const RyVarClass e = pVar->eClass();
        // Parameters of the function itself are included here, although their classes stand
        // outside the data class. The constructor writer repeats this same test, and a change to
        // one must be made to the other, or it would set members that were not declared or leave
        // declared ones unset.
        if (!pVar->fIsMulti() || e == VC_CallOutput || e == VC_CallReturns) continue;
        RyString strIx;
        // The returned pointer refers to the text held in strIx, so strIx has to live as long as
        // pszIx is used.
        const char* pszIx = pszGetMultiIndexName(strIx, pVar);
        const std::string strName = InComment(pVar->pszName());
        PrintfAt(8, "RyString %s_name; /* %s  Var^1 */\n", pszIx, strName.c_str());
        PrintfAt(8, "int %s_Ix( int Index) /* %s   */\n", pszIx, strName.c_str());
        WriteAt(8, "{\n");
        PrintfAt(12, "return RyMIx( %i, Index, %s_name ); \n", pVar->iGetMultiOccurrence(), pszIx);
        WriteAt(8, "}\n");
        PrintfAt(8, "int %s; /* %s  */\n", pszIx, strName.c_str());
        PrintfAt(8, "int %s_save; /* %s_save */\n", pszIx, pszIx);
    }
    // The indexes of the called functions' inputs with several occurrences, which the
    // parameter mapping of their calls sets.
    ForCalledMultiInputs([&](RyVariable* pVar) {
        RyString strIx;
        const char* pszIx = pszGetMultiIndexName(strIx, pVar);
        // A called function's input gets just the two ints. It has no name member and no _Ix
        // function, and accordingly the constructor assigns no name for it.
        PrintfAt(8, "int %s; /* %s  */\n", pszIx, InComment(pVar->pszName()).c_str());
        PrintfAt(8, "int %s_save; /* %s_save */\n", pszIx, pszIx);
    });
    WriteMultiVarIndexConstructor();
    WriteAt(4, "} MultiVarIndex;\n");
    Write("\n");
}

// Writes the constructor that gives each index name its text and sets each current and saved index
// to 0, so generated code starts at the first occurrence.
void JnCPPGenerator::WriteMultiVarIndexConstructor()
{
    Write("\n");
    WriteAt(8, "movMultiVarIndex() \n");
    WriteAt(8, "{\n");
    for (RyVariable* pVar : rkGetValidVariables()) {
        const RyVarClass e = pVar->eClass();
        if (!pVar->fIsMulti() || e == VC_CallOutput || e == VC_CallReturns) continue;
        RyString strIx;
        const char* pszIx = pszGetMultiIndexName(strIx, pVar);
        // The name is copied first because pszCFmt works on the string handed to it, and the
        // variable's own name must stay as it is.
        RyString strName(pVar->pszName());
        pszCFmt(strName);
        PrintfAt(12, "%s_name = \"%s\"; /* Var^1 */\n", pszIx, InComment(strName.c_str()).c_str());
        PrintfAt(12, "%s = 0; /* %s */\n", pszIx, pszIx);
        PrintfAt(12, "%s_save = 0; /* %s_save */\n", pszIx, pszIx);
    }
    ForCalledMultiInputs([&](RyVariable* pVar) {
        RyString strIx;
        const char* pszIx = pszGetMultiIndexName(strIx, pVar);
        PrintfAt(12, "%s = 0; /* %s */\n", pszIx, pszIx);
        PrintfAt(12, "%s_save = 0; /* %s_save */\n", pszIx, pszIx);
    });
    WriteAt(8, "}\n");
    Write("\n");
}

// Decides whether a variable gets a field map. Debug generation and anything in a parameter class
// need one; among the ordinary local variables it is otherwise just the one named Environment,
// compared without regard to case.
int JnCPPGenerator::fNeedsVariableRtdi(RyVariable* pVar, int iParmKind, int iCallKind)
{
    if (m_iDebug || iParmKind == 1 || iParmKind == 2 || iCallKind == 1 || iCallKind == 2) return 1;
    const char* pszName = pVar ? pVar->pszName() : "";
    return pszName && strcasecmp(pszName, "Environment") == 0;
}

// A called function needs field maps in debug generation, or when it is a server call, is located,
// or runs on another platform. The debug test comes first, so a null argument gives 1 there and 0
// otherwise.
int JnCPPGenerator::fNeedsCalledFunctionRtdi(JnGenCppFnc* pCalled)
{
    if (m_iDebug) return 1;
    if (!pCalled) return 0;
    return pCalled->fIsServerCall() || pCalled->fIsLocated() || !pCalled->fIsSamePlatform();
}

// Writes the macro line that declares the field map of one variable. The macro name is built from
// the variable class and the parameter kind, with _MOV added for several occurrences: an input
// Grid of a called function, with several occurrences, gives RY_RTDI_DECLARE_INPARM_MOV_VAR( Grid,
// X) when X is the function being generated.
void JnCPPGenerator::WriteRtdiVarDeclare(int iCol, RyVariable* pVar, int iParmKind, int iCallKind)
{
    if (iParmKind == 0 && !fNeedsVariableRtdi(pVar, iParmKind, iCallKind)) return;
    const RyVarClass e = pVar->eClass();
    const char* pszKind = "";
    if (e == VC_Input)
        pszKind = iParmKind == 1 ? "IN" : (iParmKind == 0 ? "INPARM" : "");
    else if (e == VC_Output)
        pszKind = iParmKind == 2 ? "OUT" : "";
    else if (e == VC_CallOutput)
        pszKind = iParmKind == 0 ? "OUTPARM" : "";
    else
        pszKind = "DAT";
    // An input or output variable met with a parameter kind that does not fit it leaves the kind
    // empty, and no macro is written. Return values have no branch of their own and use DAT.
    if (!*pszKind) return;
    PrintfAt(iCol, "RY_RTDI_DECLARE_%s%s_VAR( %s, %s); \n", pszKind, pVar->fIsMulti() ? "_MOV" : "",
             pszGetVarName(pVar), m_strImplName.c_str());
}

void JnCPPGenerator::FormatMultiVarElement(RyString& strOut, RyVariable* pVar)
{
    RY_ASSERT_AT(pVar, 1373, return);
    strOut = Fmt("%s[%s]", pszGetVarName(pVar), pszGetIndexName()).c_str();
}

// Opens a loop over the occurrences of a variable and moves the caller's column in by 4. It writes
// two opening braces, one before the for and one after it, which CloseMultiVarLoop closes
// together. Each call must be paired with that method, which also gives the index name back.
void JnCPPGenerator::OpenMultiVarLoop(int* piCol, RyVariable* pVar)
{
    RY_ASSERT_AT(pVar && piCol, 1387, return);
    // The name is copied, because the returned pointer refers to a member that the next request or
    // release overwrites.
    const std::string strIx = pszNextIndexName();
    PrintfAt(*piCol, "{for( int %s=0; %s<%i; %s++)\n", strIx.c_str(), strIx.c_str(), pVar->iGetMultiOccurrence(),
             strIx.c_str());
    WriteAt(*piCol, "{\n");
    *piCol += 4;
}

int JnCPPGenerator::CloseMultiVarLoop(int* piCol)
{
    *piCol -= 4;
    WriteAt(4, "}}\n");
    ReleaseIndexName();
    return 0;
}

// Hands out index names by nesting depth: the first open loop gets imx_0, a loop inside it imx_1.
// The result is valid until the next call here or to ReleaseIndexName.
const char* JnCPPGenerator::pszNextIndexName()
{
    m_strOccIndexName = Fmt("imx_%i", m_iOccIndex).c_str();
    ++m_iOccIndex;
    return m_strOccIndexName.c_str();
}

void JnCPPGenerator::ReleaseIndexName()
{
    // The depth does not fall below 0, so a release without an open loop still leaves imx_0 as the
    // next name.
    if (m_iOccIndex > 0) --m_iOccIndex;
    m_strOccIndexName = Fmt("imx_%i", m_iOccIndex).c_str();
}

// Forms the name under which a variable's index stands in movMultiVarIndex. Inputs, outputs and
// returns get the member name of their function as a suffix, since caller and called function may
// both have a variable Grid: the input Grid of X becomes Grid_X, while a local one stays Grid. The
// result points into sOut.
const char* JnCPPGenerator::pszGetMultiIndexName(RyString& sOut, RyVariable* pVar)
{
    RY_ASSERT(pVar, return "");
    const RyVarClass e = pVar->eClass();
    // A variable with a subject takes the suffix from that function; one without it takes the
    // function being generated.
    JnGenCppFnc* pFnc = pVar->pobjSubject() ? pkGetGenCppFnc(pVar->pobjSubject()) : m_pFnc.get();
    if (e == VC_Input || e == VC_Output || e == VC_Returns)
        sOut = Fmt("%s_%s", pszGetVarName(pVar), pFnc ? pFnc->pszMemberName() : "").c_str();
    else
        sOut = pszGetVarName(pVar);
    return sOut.c_str();
}

// ---- Constructors and initialisers. ----

void JnCPPGenerator::WriteClassConstructor(int iCol, const std::vector<JnObj*>& fields, const char* pszName,
                                           int fVariable, int fViewDescription)
{
    const int b = iCol + 4;
    if (fVariable && fViewDescription)
        PrintfAt(b, m_fHPUXC ? "c%sDescription() " : "cViewDescription() ", pszName);
    else if (fVariable)
        PrintfAt(b, "c%s() ", pszName);
    else
        PrintfAt(b, "tag_%s() ", pszName);
    if (fViewDescription) {
        if (fVariable) {
            WriteViewDescriptionHead(iCol);
            // Sequence and position are passed by address, so they run on from column to column
            // across the whole view instead of starting again at each field.
            int iSequence = 1;
            size_t iAt = 0;
            for (JnObj* pField : fields) WriteViewColumnInit(iCol + 12, pField, pField, &iSequence, &iAt);
        } else {
            WriteAt(b, "{ \n");
        }
        WriteAt(b, "} \n");
        return;
    }
    // The flag stays set until a writer really produces an initialiser. If none does, no colon
    // appears and the constructor has a plain body.
    int fFirst = 1;
    for (JnObj* pField : fields) {
        JnGenCppFld* pFld = pkGetGenCppFld(pField);
        if (pFld && !pFld->fIsArray()) WriteFieldInitialiser(iCol + 8, pFld, &fFirst);
    }
    WriteAt(b, "{ ");
    fFirst = 1;
    for (JnObj* pField : fields) {
        JnGenCppFld* pFld = pkGetGenCppFld(pField);
        if (pFld && pFld->fIsArray()) WriteFieldInitialiser(iCol + 8, pFld, &fFirst);
    }
    WriteAt(b, "} \n");
}

// Puts a colon before the first member initialiser and a comma before each later one. A writer
// must call it only once it is certain to write something, or the list would hold a stray
// separator.
static void Separator(JnGnr& gen, int* pfFirst)
{
    if (*pfFirst) {
        gen.Write(": \n");
        *pfFirst = 0;
    } else {
        gen.Write(", \n");
    }
}

// Chooses the writer for a single field by its type. A structure is left to its own tag_
// constructor, and a type without a case here to its default constructor.
void JnCPPGenerator::WriteFieldInitialiser(int iCol, JnGenCppFld* pFld, int* pfFirst)
{
    if (pFld->fIncludesFields()) return;
    switch (pFld->eGetFieldType()) {
    case FLD_BLOB: WriteFileFieldInit(iCol, pFld, pfFirst); break;
    case FLD_CHARACTER: WriteCharInitialiser(iCol, pFld, pfFirst); break;
    case FLD_DATE:
    case FLD_TIME:
    case FLD_TIMESTAMP: WriteDateTimeInitialiser(iCol, pFld, pfFirst); break;
    case FLD_NUMERIC:
        if (pFld->eGetFieldPCType() == PC_FIXEDDECIMAL)
            WriteFixedDecInitialiser(iCol, pFld, pfFirst, 0);
        else
            WriteNumericInitialiser(iCol, pFld, pfFirst);
        break;
    default: break;
    }
}

// Collects the special values of a field as constructor arguments, in the order empty, null, low,
// high that the writers rely on. rFlags is the list of RYVAL_ names joined by |, and rSetFlags
// names only the kinds whose text is not empty. The result is 0 when the field has no special
// value at all, and the callers then shorten or omit the initialiser.
int JnCPPGenerator::GetSpecialValueArgs(JnGenCppFld* pFld, RyString& rFlags, RyString& rEmpty, RyString& rNull,
                                        RyString& rLow, RyString& rHigh, RyString& rSetFlags)
{
    struct Kind {
        int iKind;
        const char* pszFlag;
        RyString* pValue;
    };
    const Kind kinds[] = {
        {2, "RYVAL_EMPTY", &rEmpty}, {1, "RYVAL_NULL", &rNull}, {3, "RYVAL_LOW", &rLow}, {4, "RYVAL_HIGH", &rHigh}};
    std::string strFlags, strSet;
    int fFound = 0;
    for (const Kind& k : kinds) {
        RyString strValue;
        if (pFld->fGetSpecialValue(k.iKind, strValue)) fFound = 1;
        *k.pValue = strValue.c_str();
        if (!fFound) continue;
        strFlags += (strFlags.empty() ? "" : "|") + std::string(k.pszFlag);
        if (*k.pValue->c_str()) {
            // The value is brought into the field's own digits and decimals in place, so its form
            // agrees with the picture that WriteFixedDecInitialiser writes.
            if (pFld->eGetFieldPCType() == PC_FIXEDDECIMAL) FormatFixedDecimal(pFld, *k.pValue);
            strSet += (strSet.empty() ? "" : "|") + std::string(k.pszFlag);
        }
    }
    rFlags = strFlags.c_str();
    rSetFlags = strSet.c_str();
    return fFound;
}

// Builds the arguments of a character field: length, DBCS flag, EBCDIC flag, then the special
// values. They are positional, so a 0 fills a gap before a later argument. A plain field of length
// 10 gives (10), and an EBCDIC compatible one without DBCS gives (10, 0, RY_EBCDIC_COMPATIBLE).
void JnCPPGenerator::WriteCharInitialiser(int iCol, JnGenCppFld* pFld, int* pfFirst)
{
    RyString flags, e, n, l, h, set;
    const int fSpecial = GetSpecialValueArgs(pFld, flags, e, n, l, h, set);
    const int fVarying = pFld->fIsVarying(), fDbcs = pFld->fIsDBCS();
    // A varying field passes -1 in place of a length.
    const std::string strLen = Fmt("%i", fVarying ? -1 : pFld->iGetLength());
    std::string strDbcs = fDbcs ? ", RY_DBCS" : (fSpecial ? ", 0" : "");
    std::string strEbcdic = fSpecial ? ", 0" : "";
    if (pFld->fIsEBCDICCompatible()) {
        strEbcdic = ", RY_EBCDIC_COMPATIBLE";
        if (!fDbcs) strDbcs = ", 0";
    }
    std::string strSpecial;
    if (fSpecial) {
        strSpecial = std::string(", ") + flags.c_str();
        // The four texts are added only if at least one is not empty; otherwise the flags alone
        // are passed.
        if (*set.c_str())
            strSpecial +=
                Fmt(", \"%s\", \"%s\", \"%s\", \"%s\", %s", e.c_str(), n.c_str(), l.c_str(), h.c_str(), set.c_str());
    }
    char szImpl[JnGnr::kNameBufLen];
    pFld->pszGetImplName(szImpl);
    if (pFld->fIsArray()) {
        // An element cannot be named in the initialiser list, so the constructor body runs a loop
        // that calls Construct on each one with a temporary built from the same arguments.
        const std::string strIx = pszNextIndexName();
        PrintfAt(iCol, "{for( int %s=0; %s<%i; %s++)", strIx.c_str(), strIx.c_str(), pFld->iGetOccurs(), strIx.c_str());
        PrintfAt(iCol, "{%s[%s].Construct( RyCharFld(%s%s%s%s) );}}", szImpl, strIx.c_str(), strLen.c_str(),
                 strDbcs.c_str(), strEbcdic.c_str(), strSpecial.c_str());
        ReleaseIndexName();
    } else if (fDbcs || !fVarying) {
        Separator(*this, pfFirst);
        PrintfAt(iCol, "%s(%s%s%s%s)", szImpl, strLen.c_str(), strDbcs.c_str(), strEbcdic.c_str(), strSpecial.c_str());
    }
}

void JnCPPGenerator::WriteDateTimeInitialiser(int iCol, JnGenCppFld* pFld, int* pfFirst)
{
    RyString flags, e, n, l, h, set;
    // Without special values a date, time or timestamp needs no arguments. Returning before
    // Separator leaves the field to its default constructor and the list intact.
    if (!GetSpecialValueArgs(pFld, flags, e, n, l, h, set)) return;
    const char* pszClass = pFld->pszFieldClass();
    // Each value is wrapped in the field's own class, so the constructor receives typed values and
    // not bare strings.
    std::string strArgs = Fmt("%s, %s(\"%s\"), %s(\"%s\"), %s(\"%s\"), %s(\"%s\")", flags.c_str(), pszClass, e.c_str(),
                              pszClass, n.c_str(), pszClass, l.c_str(), pszClass, h.c_str());
    if (*set.c_str()) strArgs += std::string(", ") + set.c_str();
    char szImpl[JnGnr::kNameBufLen];
    pFld->pszGetImplName(szImpl);
    if (pFld->fIsArray()) {
        const std::string strIx = pszNextIndexName();
        PrintfAt(iCol, "{for( int %s=0; %s<%i; %s++)", strIx.c_str(), strIx.c_str(), pFld->iGetOccurs(), strIx.c_str());
        PrintfAt(iCol, "{%s[%s].Construct( %s(%s) );}}", szImpl, strIx.c_str(), pszClass, strArgs.c_str());
        ReleaseIndexName();
    } else {
        Separator(*this, pfFirst);
        PrintfAt(iCol, "%s(%s)", szImpl, strArgs.c_str());
    }
}

// Writes the initialiser of a fixed-decimal field: a picture of its digits, the special value
// flags and four quoted values. With fInline set it prints just the call, without separator or
// column, and pfFirst is not touched.
void JnCPPGenerator::WriteFixedDecInitialiser(int iCol, JnGenCppFld* pFld, int* pfFirst, int fInline)
{
    const int iLen = pFld->iGetLength(), iDec = pFld->iGetDecimalsLength();
    std::string strPicture;
    if (iLen > 28) {
        ReportMessage(kMsgCppPrecision, pFld->pszQuotedName());
        strPicture = "E*???";
    } else if (iDec > iLen) {
        ReportMessage(kMsgCppDecimals, pFld->pszQuotedName());
        strPicture = "E*???";
    } else {
        // One 0 is written per digit: length 7 with 2 decimals gives "00000.00". The test above
        // has ruled out more decimals than digits, so the subtraction cannot turn into a huge
        // unsigned count.
        strPicture = "\"" + std::string(static_cast<size_t>(iLen - iDec), '0') + "." +
                     std::string(static_cast<size_t>(iDec), '0') + "\"";
    }
    RyString flags, e, n, l, h, set;
    // The constructor takes flags and four values in each case here, so a field without special
    // values passes RYVAL_NONE and four times "0".
    if (!GetSpecialValueArgs(pFld, flags, e, n, l, h, set)) flags = "RYVAL_NONE";
    auto zero = [](RyString& s) { return *s.c_str() ? std::string(s.c_str()) : std::string("0"); };
    std::string strArgs = Fmt(", %s, \"%s\", \"%s\", \"%s\", \"%s\"", flags.c_str(), zero(e).c_str(), zero(n).c_str(),
                              zero(l).c_str(), zero(h).c_str());
    if (*set.c_str()) strArgs += std::string(", ") + set.c_str();
    char szImpl[JnGnr::kNameBufLen];
    pFld->pszGetImplName(szImpl);
    if (pFld->fIsArray()) {
        const std::string strIx = pszNextIndexName();
        PrintfAt(iCol, "{for( int %s=0; %s<%i; %s++)", strIx.c_str(), strIx.c_str(), pFld->iGetOccurs(), strIx.c_str());
        PrintfAt(iCol, "{%s[%s].Construct( %s(%s%s) );}}", szImpl, strIx.c_str(), pFld->pszFieldClass(),
                 strPicture.c_str(), strArgs.c_str());
        ReleaseIndexName();
    } else if (fInline) {
        Printf("%s(%s%s)", szImpl, strPicture.c_str(), strArgs.c_str());
    } else {
        Separator(*this, pfFirst);
        PrintfAt(iCol, "%s(%s%s)", szImpl, strPicture.c_str(), strArgs.c_str());
    }
}

// Writes the initialiser of a numeric field that is not fixed decimal. Digits and special values
// are both optional, and with neither nothing is written, not even a separator.
void JnCPPGenerator::WriteNumericInitialiser(int iCol, JnGenCppFld* pFld, int* pfFirst)
{
    // The declared digits and decimals first, so that the run time holds the field to them.
    std::string strArgs = pFld->sGetDigitsArg().c_str();
    RyString flags, e, n, l, h, set;
    if (GetSpecialValueArgs(pFld, flags, e, n, l, h, set)) {
        // The values are written without quotes, so an empty one would leave two commas in a row.
        // It becomes 0 instead.
        auto zero = [](RyString& s) { return *s.c_str() ? std::string(s.c_str()) : std::string("0"); };
        // The leading comma depends on whether a digits argument was written, so the list is valid
        // with or without it.
        strArgs += Fmt("%s%s, %s, %s, %s, %s", strArgs.empty() ? "" : ", ", flags.c_str(), zero(e).c_str(),
                       zero(n).c_str(), zero(l).c_str(), zero(h).c_str());
        if (*set.c_str()) strArgs += std::string(", ") + set.c_str();
    }
    if (strArgs.empty()) return;
    char szImpl[JnGnr::kNameBufLen];
    pFld->pszGetImplName(szImpl);
    if (pFld->fIsArray()) {
        const std::string strIx = pszNextIndexName();
        PrintfAt(iCol, "{for( int %s=0; %s<%i; %s++)", strIx.c_str(), strIx.c_str(), pFld->iGetOccurs(), strIx.c_str());
        PrintfAt(iCol, "{%s[%s].Construct( %s(%s) );}}", szImpl, strIx.c_str(), pFld->pszFieldClass(), strArgs.c_str());
        ReleaseIndexName();
    } else {
        Separator(*this, pfFirst);
        PrintfAt(iCol, "%s(%s)", szImpl, strArgs.c_str());
    }
}

// Writes the initialiser of a BLOB field from the names of two property targets, the file type
// first and the file name second. A missing verb or target gives an empty string, and a name is
// cut to 255 characters. Something is written in each case, so Separator can come first.
void JnCPPGenerator::WriteFileFieldInit(int iCol, JnGenCppFld* pFld, int* pfFirst)
{
    Separator(*this, pfFirst);
    auto name = [&](JnVerb* pVerb) {
        JnQryObj* p = pVerb ? pFld->pkGetPropertyTarget(pVerb) : nullptr;
        std::string str = p ? p->pszGetName() : "";
        if (str.size() > 255) str.resize(255);
        return str;
    };
    char szImpl[JnGnr::kNameBufLen];
    pFld->pszGetImplName(szImpl);
    PrintfAt(iCol, "%s( \"%s\",\"%s\")", szImpl, name(pk_VERB_FldFileTypeNme).c_str(),
             name(pk_VERB_FldFileNme).c_str());
}

// ---- Field-by-field assignment. ----

// A component field that is a safe array, or that refers to one.
static int fIsSafeArrayField(JnGenCppFld* pFld)
{
    if (!pFld) return 0;
    // The test accepts a null object and answers 0, since a field may lack a real object or a
    // referenced field.
    auto fSafe = [](JnObj* pObj) {
        if (!pObj) return 0;
        RyCMFldbase fld(nullptr, pObj);
        return fld.get_IsSafeArray();
    };
    return fSafe(pFld->pobjGetRealObject()) || fSafe(pFld->pobjGetReferencedField());
}

// The comparison is exact, including case and the leading asterisk.
static int fIsStatusName(const char* psz)
{
    return psz && (!std::strcmp(psz, "*Returned status") || !std::strcmp(psz, "*Returning status") ||
                   !std::strcmp(psz, "*Call status"));
}

// An attribute stands for its scope when the scope's own scope includes that scope.
static JnObj* pobjAttributeField(JnCPPGenerator& gen, JnObj* pField)
{
    // An object that is no attribute is returned as it is, and so is an attribute that lacks a
    // scope, an outer scope or a generator object for it. For an attribute in scope S whose own
    // scope is O, the result is S only if S is among the fields O includes.
    if (!pField || pField->pkGetObjType() != pk_TYPE_Attribute) return pField;
    JnObj* pScope = pField->pobjGetScope();
    JnObj* pOuter = pScope ? pScope->pobjGetScope() : nullptr;
    if (!pOuter) return pField;
    JnGenCppFld* pOuterFld = gen.pkGetGenCppFld(pOuter);
    if (!pOuterFld) return pField;
    JnContainer<JnObj> included;
    pOuterFld->iGetIncludedFields(included);
    for (JnObj* p : included)
        if (p == pScope) return pScope;
    return pField;
}

// Generates the assignment or comparison of one field, and through GenStructAssign of all fields
// below it. pszKind is RyAssign or RyRound for statements and otherwise a comparison. With pText
// the code is appended there, without it the code goes to the output. fComplete says that sTarget
// already names the field, fElementSource the same for sSource; otherwise the member name is added
// here.
void JnCPPGenerator::GenFieldAssign(int iCol, RyString& sTarget, JnObj* pTargetField, RyString& sSource,
                                    JnObj* pSourceField, const char* pszKind, RyString* pText, int fComplete,
                                    int fElementSource, int fFlag)
{
    if (!pTargetField) return;
    // The two strings serve as working paths that grow while the structure is descended. They are
    // saved here and put back before the method ends, because GenStructAssign passes the same
    // strings again for the next field.
    const RyString strTarget0(sTarget.c_str()), strSource0(sSource.c_str());
    const int fValueSource = pSourceField && pSourceField->pkGetObjType() == pk_TYPE_Value;
    pTargetField = pobjAttributeField(*this, pTargetField);
    if (pSourceField && !fValueSource) pSourceField = pobjAttributeField(*this, pSourceField);
    JnGenCppFld* pTarget = pkGetGenCppFld(pTargetField);
    if (!pTarget) return;
    JnGenCppFld* pSource = nullptr;
    int fStatus = 0;
    if (pSourceField) {
        fStatus = fIsStatusName(pSourceField->pszGetName());
        if (fValueSource) {
            RyString strValue;
            // A value has no member to read, so its expression replaces the source path and
            // pSource stays null.
            sSource = pszGetValueExpr(pSourceField, strValue, 0);
        } else {
            pSource = pkGetGenCppFld(pSourceField);
        }
    }
    auto out = [&](int iAt, const std::string& str) {
        if (pText)
            *pText = (std::string(pText->c_str()) + str).c_str();
        else
            WriteAt(iAt, str.c_str());
    };
    if (!fComplete) sTarget = (std::string(sTarget.c_str()) + "." + pTarget->pszMemberName()).c_str();
    if (pSource && !fElementSource) {
        // The status fields are read from v->Environment0 whichever of the three status variables
        // the source path names. For any other field the path stays as given.
        if (fStatus &&
            (!strcasecmp(sSource.c_str(), "v->st_returned") || !strcasecmp(sSource.c_str(), "v->st_returning") ||
             !strcasecmp(sSource.c_str(), "v->st_function_call")))
            sSource = "v->Environment0";
        sSource = (std::string(sSource.c_str()) + "." + pSource->pszMemberName()).c_str();
    }
    if (!pTarget->fIsArray() || fComplete) {
        if (!pSource) {
            // A safe array target cannot take a plain assignment from a source without a field, so
            // it gets its own call.
            if (fIsSafeArrayField(pTarget))
                out(iCol + 8, Fmt("%s.SetFromSafeArray(&%s, 1);\n", sTarget.c_str(), sSource.c_str()));
            else if (fValueSource && pszKind && std::strcmp(pszKind, "RyAssign") && std::strcmp(pszKind, "RyRound"))
                // A value compared: the typed writer with the value's expression.
                WriteAssignCall(iCol, pszKind, sTarget.c_str(), sSource.c_str(), pTarget, nullptr, pText);
            else
                out(iCol, Fmt("%s = %s;\n", sTarget.c_str(), sSource.c_str()));
        } else if (pTarget->fIncludesFields()) {
            // Two structures differ as soon as one member differs. Joining the members with != and
            // && would demand that all differ, so the members are compared for equality and the
            // whole is negated: !( a.X == b.X && a.Y == b.Y ).
            if (pszKind && (!std::strcmp(pszKind, "!=") || !std::strcmp(pszKind, " != "))) {
                RyString strInner;
                GenStructAssign(iCol, sTarget, pTarget, sSource, pSource, " == ", &strInner, fFlag);
                out(iCol, std::string(" !( ") + strInner.c_str() + " ) ");
            } else {
                GenStructAssign(iCol, sTarget, pTarget, sSource, pSource, pszKind, pText, fFlag);
            }
        } else {
            WriteAssignCall(iCol, pszKind, sTarget.c_str(), sSource.c_str(), pTarget, pSource, pText);
        }
        sTarget = strTarget0.c_str();
        sSource = strSource0.c_str();
        return;
    }
    int iCount = pTarget->iGetOccurs();
    const int fSourceArray = pSource && pSource->fIsArray() && !fElementSource;
    // The shorter array sets the count, so neither side is read or written past its end. A target
    // of 10 and a source of 6 occurrences handle 6, and the remaining 4 of the target are not
    // touched.
    if (fSourceArray && pSource->iGetOccurs() < iCount) iCount = pSource->iGetOccurs();
    const int fAssign = pszKind && (!std::strcmp(pszKind, "RyAssign") || !std::strcmp(pszKind, "RyRound"));
    // An assignment becomes a generated loop, while a comparison has to stay one expression and is
    // therefore written out element by element below.
    if (fAssign) {
        // The counter goes up with each loop, so nested arrays get distinct names such as ix0 and
        // ix1, and the paths built from the outer index stay correct inside the inner loop.
        const std::string strIx = Fmt("ix%d", m_lArrayLoop++);
        out(iCol, Fmt("{for(int %s = 0; %s < %d; %s++)\n", strIx.c_str(), strIx.c_str(), iCount, strIx.c_str()));
        out(iCol, "{\n");
        sTarget = (std::string(sTarget.c_str()) + "[" + strIx + "]").c_str();
        // A source that is no array keeps its path, so each element of the target receives the
        // same value.
        if (fSourceArray) sSource = (std::string(sSource.c_str()) + "[" + strIx + "]").c_str();
        if (pTarget->fIncludesFields())
            GenStructAssign(iCol + 4, sTarget, pTarget, sSource, pSource, pszKind, pText, fFlag);
        else
            WriteAssignCall(iCol + 4, pszKind, sTarget.c_str(), sSource.c_str(), pTarget, pSource, pText);
        out(iCol, "}}\n");
    } else {
        const RyString strT(sTarget.c_str()), strS(sSource.c_str());
        // For a comparison of two occurrences this gives T[0] == S[0] && T[1] == S[1]. Both paths
        // are set back after each element, as otherwise the subscripts would pile up.
        for (int i = 0; i < iCount; ++i) {
            sTarget = (std::string(strT.c_str()) + Fmt("[%d]", i)).c_str();
            if (fSourceArray) sSource = (std::string(strS.c_str()) + Fmt("[%d]", i)).c_str();
            if (i > 0) {
                if (pText)
                    *pText = (std::string(pText->c_str()) + " && ").c_str();
                else
                    Write(" && ");
            }
            if (pTarget->fIncludesFields())
                GenStructAssign(iCol + 4, sTarget, pTarget, sSource, pSource, pszKind, pText, fFlag);
            else
                WriteAssignCall(iCol, pszKind, sTarget.c_str(), sSource.c_str(), pTarget, pSource, pText);
            sTarget = strT.c_str();
            sSource = strS.c_str();
        }
    }
    sTarget = strTarget0.c_str();
    sSource = strSource0.c_str();
}

// Writes the final line or expression for a single field. RyAssign gives =, a null kind or
// RyCompare gives ==, and any other text is used as the operator itself.
void JnCPPGenerator::WriteAssignCall(int iCol, const char* pszKind, const char* pszTarget, const char* pszSource,
                                     JnGenCppFld* pTarget, JnGenCppFld* pSource, RyString* pText)
{
    const int fAssign = pszKind && (std::strcmp(pszKind, "RyAssign") == 0 || std::strcmp(pszKind, "RyRound") == 0);
    std::string strOp = fAssign ? "=" : (!pszKind || std::strcmp(pszKind, "RyCompare") == 0 ? "==" : pszKind);
    // The run time rounds into every numeric kind (half away from zero, to the target's
    // decimals): an integer or floating target rounds as a fixed-decimal one does.
    if (pszKind && std::strcmp(pszKind, "RyRound") == 0 && pTarget && pTarget->eGetFieldType() == FLD_NUMERIC)
        strOp = "<<=";
    std::string str;
    // Safe arrays are set through a method: CastFrom when the source is a variant field, otherwise
    // SetFromSafeArray with the address of the source.
    if (strOp == "=" && fIsSafeArrayField(pTarget)) {
        if (pSource && !strcasecmp(pSource->pszFieldClass(), "RyVariantFld"))
            str = Fmt("%s.CastFrom( %s );", pszTarget, pszSource);
        else
            str = Fmt("%s.SetFromSafeArray( &(%s), 1 );", pszTarget, pszSource);
    } else {
        str = std::string(pszTarget) + " " + strOp + " " + pszSource;
        // An assignment is a statement and gets a semicolon and line end. A comparison gets
        // neither, because the caller joins it with others or places it in a condition.
        if (fAssign) str += ";\n";
    }
    if (pText)
        *pText = (std::string(pText->c_str()) + str).c_str();
    else
        WriteAt(iCol, str.c_str());
}

// Pairs the fields of two structures by name, not by position, and hands each pair to
// GenFieldAssign, which comes back here for nested structures. With target fields A, B, C and
// source fields C, A it handles A and then C; B has no partner and is left out. A null source
// writes nothing.
void JnCPPGenerator::GenStructAssign(int iCol, RyString& sTarget, JnGenCppFld* pTarget, RyString& sSource,
                                     JnGenCppFld* pSource, const char* pszKind, RyString* pText, int fFlag)
{
    if (!pSource) return;
    const int fJoined =
        pszKind && (!std::strcmp(pszKind, "RyCompare") || !std::strcmp(pszKind, "==") || !std::strcmp(pszKind, "!=") ||
                    !std::strcmp(pszKind, " == ") || !std::strcmp(pszKind, " != "));
    const std::vector<JnObj*> targets = pTarget->IncludedFields(), sources = pSource->IncludedFields();
    int fFirst = 1;
    for (JnObj* pT : targets) {
        JnObj* pMatch = nullptr;
        for (JnObj* pS : sources)
            if (std::strcmp(pS->pszGetName(), pT->pszGetName()) == 0) {
                pMatch = pS;
                break;
            }
        if (!pMatch) continue;
        // The flag falls only after a match, so skipped fields leave no && at the start or between
        // the parts.
        if (fJoined && !fFirst) {
            if (pText)
                *pText = (std::string(pText->c_str()) + " && ").c_str();
            else
                Write(" && ");
        }
        fFirst = 0;
        GenFieldAssign(iCol, sTarget, pT, sSource, pMatch, pszKind, pText, 0, 0, fFlag);
    }
}

// Rewrites a decimal value in place to exactly the digits of its field and returns the same
// string. With length 7 and 2 decimals, -12.5 becomes -00012.50. GetSpecialValueArgs relies on the
// change in place and ignores the result.
RyString& JnCPPGenerator::FormatFixedDecimal(JnGenCppFld* pField, RyString& sValue)
{
    const int l = pField->iGetLength(), d = pField->iGetDecimalsLength();
    std::string v = sValue.c_str(), strSign;
    const size_t iMinus = v.find('-');
    // The sign is taken off first, so that it does not count as a digit, and is put back at the
    // end.
    if (iMinus != std::string::npos) {
        strSign = "-";
        v = v.substr(iMinus + 1);
    }
    const size_t iPoint = v.find('.');
    std::string strInt = iPoint == std::string::npos ? v : v.substr(0, iPoint);
    std::string strDec = iPoint == std::string::npos ? "" : v.substr(iPoint + 1);
    // The test covers both the total number of digits and those before the point. With length 7
    // and 2 decimals, 123456.7 fits in total but has 6 digits where 5 are allowed; it is reported,
    // and the last 5 are kept, giving 23456.70.
    if (l < static_cast<int>(strInt.size() + strDec.size()) || l - d < static_cast<int>(strInt.size())) {
        ReportMessage(kMsgCppValuePrecision, pField->pszQuotedName(), sValue.c_str());
        const size_t iKeep = static_cast<size_t>(l - d > 0 ? l - d : 0);
        if (strInt.size() > iKeep) strInt = strInt.substr(strInt.size() - iKeep);
    }
    // Surplus decimals are reported and cut off, not rounded: with 2 decimals, 1.239 becomes 1.23
    // before the padding.
    if (static_cast<int>(strDec.size()) > d) {
        ReportMessage(kMsgCppValueDecimals, pField->pszQuotedName(), sValue.c_str());
        strDec.resize(static_cast<size_t>(d));
    }
    const auto pad = [](size_t iHave, int iWant) {
        // A negative difference counts as no padding, and one call adds at most 28 zeros, the same
        // limit that WriteFixedDecInitialiser puts on the length.
        const int n = iWant - static_cast<int>(iHave);
        return std::string(static_cast<size_t>(n > 0 ? (n > 28 ? 28 : n) : 0), '0');
    };
    strInt = pad(strInt.size(), l - d) + strInt;
    strDec += pad(strDec.size(), d);
    sValue = (strSign + strInt + "." + strDec).c_str();
    return sValue;
}
