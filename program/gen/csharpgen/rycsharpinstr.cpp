// The C# built-in instructions: the dispatcher by operation id and the instructions written
// here (return, terminate, exit, break, cast, name and text of an object, substring, notify,
// use occurrence, help); the called-function header of the function file; the label and
// help topic usage triples of the function's panel.
#include "program/gen/csharpgen/rycsharpgenerator.h"

#include "program/gen/csharpgen/rycsharpdialect.h"
#include "program/gen/csharpgen/rygencsharpobj.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/table/ryadopforms.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rygenfmt.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jngenobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "resources/ids/cppgen.h"
#include "resources/ids/csharpgen.h"
#include "resources/ids/winbase.h"
#include "tables/ryopids.h"
#include "winbase/error/errreport.h"

#include <cctype>
#include <cstring>
#include <memory>
#include <string>

namespace {
// Turns one action diagram instruction at a time into C# or Java source text. fGenInstruction
// reads the operation id, hands view input and output to GenViewIO, refuses what has no form in
// these languages, and sends the rest to a writer that fetches its operands by position with
// pkGetInstructionToken, counted from 1. Operands become expressions through pszGetTokenExpr or
// pszGetVarFieldExpr, and the finished line goes out through PrintfAt at the column passed down.
// The header and usage triple methods at the end take another path: they read what the generator
// has collected in m_calls, rkUsedLabels and rkUsedTopics, so they see just what was gathered
// before they are called.
constexpr const char* kSource = "SRC\\GEN\\CSharpGen\\CSharpins";
// Java rejects a statement that follows a bare return but accepts one that follows an if, so the
// condition lets the diagram go on after the instruction. The text is passed to PrintfAt as the
// format itself and must therefore hold no percent sign.
constexpr const char* kUnreachable = "if(true) return; /* solves unreachable code compilation errors */\n";

// The text escaped for a C-family string literal, its carriage returns dropped: a line feed
// stays as a backslash and "n".
std::string LiteralWithoutReturns(const char* psz)
{
    // A null text is taken as empty, so callers may pass the result of a name lookup without
    // testing it.
    RyString str(psz ? psz : "");
    std::string strOut = pszCFmt(str);
    // The search runs over the escaped text, where a carriage return is the two characters
    // backslash and "r". After an erase the position stays where it is, so that two returns in a
    // row are both found.
    for (size_t i = 0; (i = strOut.find("\\r", i)) != std::string::npos;) {
        // A doubled backslash before the "r" is an escaped backslash, not a return.
        size_t n = 0;
        // Counts the backslashes directly before the match. An even count means that the one found
        // starts an escape of its own and is a return. The path C:\run is escaped to C:\\run: the
        // match is the second backslash, n is 1, and the text is kept.
        for (size_t j = i; j > 0 && strOut[j - 1] == '\\'; --j) ++n;
        if (n % 2 == 0)
            strOut.erase(i, 2);
        else
            i += 2;
    }
    return strOut;
}
} // namespace

namespace {
// The access mode of a region and field access statement, after its class and a full stop.
const char* pszAccessMode(int iOperation)
{
    // Called for the ten operations that fGenInstruction groups in one case list. Set grid end off
    // has no label and comes out of the default, so an operation added to that list needs its own
    // label here, or it is written as GRIDENDOFF.
    switch (iOperation) {
    case kOpAppend: return "INSERT";
    case kOpRemove: return "REMOVE";
    case kOpClear: return "CLEAR";
    case kOpSetModified: return "SETMODIFIED";
    case kOpRefresh: return "REFRESH";
    case kOpSetUnmodified: return "SETUNMODIFIED";
    case kOpAfterImage: return "AFTERIMAGE";
    case kOpBeforeImage: return "BEFOREIMAGE";
    case kOpSetGridEndOn: return "GRIDENDON";
    default: return "GRIDENDOFF";
    }
}
// A report instruction needs a report, which no C# or Java function has, and Update Where has
// no form in these languages.
int fIsRefusedInstruction(int iOperation)
{
    // fGenInstruction asks this before its switch, so an operation listed here never reaches a
    // writer, even if a case is added for it there.
    switch (iOperation) {
    case kOpPrint:
    case kOpPrintHeaders:
    case kOpPrintFooters:
    case kOpSkipToHeader:
    case kOpSkipToOverflow:
    case kOpIfOverflow:
    case kOpIfNewPage:
    case kOpStartPrinter:
    case kOpEndPrinter:
    case kOpSetupPrinter:
    case kOpUpdateWhere: return 1;
    default: return 0;
    }
}
} // namespace

std::string RyCSharpGenerator::AccessModeConstant(const char* pszMode) const
{
    // Returned by value: the callers use c_str() inside the same call expression, while the
    // temporary still lives. A pointer kept beyond that statement would dangle.
    return std::string(Dialect().pszAccessModeClass) + pszMode;
}

// Code generated inside the panel class calls its own members directly; code elsewhere reaches
// them through the name "panel".
const char* RyCSharpGenerator::pszPanelPrefix() const { return m_fInPanelClass ? "" : "panel."; }

// Gives the source expression of an operand: a variable's field, or the literal of a value. The
// returned pointer belongs to str, which the caller must keep alive and unchanged while using it.
// A null token, or one that is neither form, gives an empty text, because str is cleared first.
const char* RyCSharpGenerator::pszGetTokenExpr(RyString& str, JnADToken* pToken)
{
    str = "";
    if (!pToken) return str.c_str();
    if (pToken->fHasVariable() && pToken->pkGetVar()) {
        pszGetVarFieldExpr(str, pToken->pkGetVar(), pToken->pobjGetField(0), nullptr, 0);
    } else if (pToken->fIsValue() && pToken->pobjGetObject()) {
        RyString strValue;
        str = pszGetValueLiteral(pToken->pobjGetObject(), strValue, 0);
    }
    return str.c_str();
}

// Writes one instruction and returns 0 if it was refused as a whole. Through pfOpensBlock, which
// may be null, the caller learns whether the written statement opens a block. Each way out past
// the opening assertion sets that flag when it is given, so the caller never reads a value left
// from the instruction before.
int RyCSharpGenerator::fGenInstruction(int iCol, JnADBlock* pInstr, int* pfOpensBlock)
{
    RY_ASSERT_AT(pInstr, 28, return 0);
    int fOpens = 0;
    const int iOperation = pInstr->iGetOpCode();
    const int fParameters = pkGetInstructionToken(1, pInstr) != nullptr;
    // The view input and output statements come with the view access writer.
    if ((iOperation >= kOpPositionEQ && iOperation <= kOpDeleteWhere) || iOperation == kOpCommit ||
        iOperation == kOpRollback) {
        if (pfOpensBlock) *pfOpensBlock = 0;
        return GenViewIO(iCol, pInstr);
    }
    // Refused, so that the function never runs without them (an If Overflow's body would
    // otherwise run as if it stood alone).
    if (fIsRefusedInstruction(iOperation)) {
        fJnErrorLog(pobjGetRealObject(), pInstr, kMsgCppUnsupportedInstruction, RyResText(kTxtCppErrorLetter));
        // The error is counted as well as logged, and 0 is returned before anything is written,
        // the blank line included.
        CountError();
        if (pfOpensBlock) *pfOpensBlock = 0;
        return 0;
    }
    switch (iOperation) {
    case kOpGet:
    case kOpGetSecondForm:
    case kOpGetThirdForm:
        // Without a parameter the whole panel is accessed in one call; with one,
        // GenAccessStatement writes the access for the region or field named. Put below differs
        // just in the mode, WRITE instead of READ.
        if (!fParameters)
            PrintfAt(iCol, "%saccessPanel(%s);\n", pszPanelPrefix(), AccessModeConstant("READ").c_str());
        else
            GenAccessStatement(iCol, pInstr, AccessModeConstant("READ").c_str());
        break;
    case kOpPut:
    case kOpPutSecondForm:
    case kOpPutThirdForm:
        if (!fParameters)
            PrintfAt(iCol, "%saccessPanel(%s);\n", pszPanelPrefix(), AccessModeConstant("WRITE").c_str());
        else
            GenAccessStatement(iCol, pInstr, AccessModeConstant("WRITE").c_str());
        break;
    case kOpReturn:
        // The call alone does not leave the generated method, so the return has to follow it.
        // Terminate and exit panel below are written in the same two steps.
        PrintfAt(iCol, "setReturn();\n");
        PrintfAt(iCol, kUnreachable);
        break;
    case kOpTerminate:
        PrintfAt(iCol, "setTerminate();\n");
        PrintfAt(iCol, kUnreachable);
        break;
    case kOpExitPanel:
        PrintfAt(iCol, "exitPanel();\n");
        PrintfAt(iCol, kUnreachable);
        break;
    case kOpBreak:
        // A Break no loop holds would leave a case or nothing: refused, never written.
        if (fIsBreakOutsideLoop(pInstr)) {
            ReportBreakOutsideLoop(pobjGetRealObject(), pInstr);
            CountError();
        } else {
            PrintfAt(iCol, "break;\n");
        }
        break;
    // No call stands before the return here, unlike return, terminate and exit panel: just the
    // generated method that holds the statement is left.
    case kOpExitSub: PrintfAt(iCol, "if(true)return;\n"); break;
    case kOpGoSub: GenGoSub(iCol, pInstr); break;
    case kOpName: GenNameOf(iCol, pInstr); break;
    case kOpCast: GenCast(iCol, pInstr); break;
    case kOpSubstring: GenSubstring(iCol, pInstr); break;
    case kOpUse: GenUseOccurrence(iCol, pInstr); break;
    case kOpText: GenTextOf(iCol, pInstr); break;
    case kOpRequestHelp: GenHelpRequest(iCol, pInstr); break;
    case kOpNotifyParent: GenNotify(iCol, pInstr); break;
    case kOpExecSQL: GenSQLStatement(iCol, pInstr); break;
    case kOpLogMessage:
    case kOpFormatMessage:
    case kOpDialogMessage:
    case kOpStatusMessage:
    case kOpEnquiryMessage:
    case kOpAPICall: GenMessageStatement(iCol, pInstr, iOperation); break;
    // The rows whose writers come with the panel, message, view and SQL statements: the
    // event test (1201), the region and field accesses, the messages (1604 to 1609), the grid
    // row loops (2500, 2501, 2502, 2508), the focus test (2511) and set-focus (2534), set-state
    // (2533) and embedded SQL (2564). The loops and the focus test open a block.
    case kOpEvent:
        // From here to the focus test the written text is the head of a block, which fOpens
        // reports to the caller. A new case that writes such a head must set it too.
        GenEventCondition(iCol, pInstr);
        fOpens = 1;
        break;
    case kOpForEachRow:
    case kOpForEachModified:
    case kOpForEachSelected:
    case kOpForPage:
        GenRowLoop(iCol, pInstr, iOperation);
        fOpens = 1;
        break;
    case kOpIfFocus:
        // The focus test and set focus share one writer, which tells them apart by the instruction
        // itself. Just the test opens a block, so set focus below leaves fOpens at 0.
        GenFocusStatement(iCol, pInstr);
        fOpens = 1;
        break;
    case kOpSetFocus: GenFocusStatement(iCol, pInstr); break;
    case kOpSetState: GenSetStateStatement(iCol, pInstr); break;
    case kOpLocate:
        // One Locate becomes three access statements in this order: the panel is written, read
        // back, and then located.
        for (const char* pszMode : {"WRITE", "READ", "LOCATE"})
            GenAccessStatement(iCol, pInstr, AccessModeConstant(pszMode).c_str());
        break;
    case kOpAppend:
    case kOpRemove:
    case kOpClear:
    case kOpSetModified:
    case kOpRefresh:
    case kOpSetUnmodified:
    case kOpAfterImage:
    case kOpBeforeImage:
    case kOpSetGridEndOn:
    case kOpSetGridEndOff:
        GenAccessStatement(iCol, pInstr, AccessModeConstant(pszAccessMode(iOperation)).c_str());
        break;
    // The forms without a writer here say so where they stand, as the C++ writer does for its.
    default:
        // Logged with the warning letter and not counted as an error, so generation goes on and
        // the instruction leaves just a blank line.
        fJnErrorLog(pobjGetRealObject(), pInstr, kMsgCppUnsupportedInstruction, RyResText(kTxtCppWarningLetter));
        break;
    }
    Write("\n");
    if (pfOpensBlock) *pfOpensBlock = fOpens;
    return 1;
}

// The call is written and the message logged, but no error is counted, so the function can still
// be generated.
void RyCSharpGenerator::GenHelpRequest(int iCol, JnADBlock* pInstr)
{
    PrintfAt(iCol, "RyHelpAPI.OpenHelp();\n");
    fJnErrorLog(pobjGetRealObject(), pInstr, kMsgCSharpHelpNotSupported);
}

// ---- Casts. ----

void RyCSharpGenerator::GenCast(int iCol, JnADBlock* pInstr)
{
    // The target is the first operand and the source the second, and GenCastFrom takes them in
    // that order too.
    JnADParameter* pTarget = pkGetInstructionToken(1, pInstr);
    JnADParameter* pSource = pkGetInstructionToken(2, pInstr);
    RY_ASSERT_AT(pTarget && pSource && pTarget->pobjGetObject() && pSource->pobjGetObject(), 470, return);
    JnObj* pTargetField = pTarget->pobjGetObject();
    JnObj* pSourceField = pSource->pobjGetObject();
    RyGenCSharpFld* pTargetFld = pkGetGenFld(pTargetField);
    RyGenCSharpFld* pSourceFld = pkGetGenFld(pSourceField);
    RY_ASSERT_AT(pTargetFld && pSourceFld, 478, return);
    int iRefusal = 0;
    if (pSourceFld->fIsArray() && !pTargetFld->fIsArray())
        iRefusal = kMsgCppArrayToNonArray;
    else if (!pSourceFld->fIncludesFields() != !pTargetFld->fIncludesFields())
        iRefusal = kMsgCppCastStructureMix;
    if (iRefusal) {
        Refuse(pInstr, iRefusal);
        return;
    }
    GenCastFrom(iCol, pTarget->fHasVariable() ? pTarget->pkGetVar() : nullptr, pTargetField,
                pSource->fHasVariable() ? pSource->pkGetVar() : nullptr, pSourceField);
}

void RyCSharpGenerator::GenCastFrom(int iCol, RyVariable* pTargetVar, JnObj* pTarget, RyVariable* pSourceVar,
                                    JnObj* pSource)
{
    // Also reached from GenMetaCast, which makes none of GenCast's checks. The limits are
    // therefore tested again here, but without a message: a loop over many fields just passes over
    // those that do not fit.
    RY_ASSERT_AT(pTargetVar && pTarget && pSourceVar && pSource, 512, return);
    RyGenCSharpFld* pTargetFld = pkGetGenFld(pTarget);
    RyGenCSharpFld* pSourceFld = pkGetGenFld(pSource);
    if (!pTargetFld || !pSourceFld) return;
    if ((pSourceFld->fIsArray() && !pTargetFld->fIsArray()) ||
        (pSourceFld->fIncludesFields() && !pTargetFld->fIncludesFields()))
        return;
    // castFrom is written for two single fields only. As soon as either side is an array or a
    // structure, the general assignment writer takes over. Unlike in GenCast, a single source with
    // a structured target gets this far.
    if (pTargetFld->fIncludesFields() || pSourceFld->fIncludesFields() || pTargetFld->fIsArray() ||
        pSourceFld->fIsArray()) {
        GenVarFieldAssign(iCol, pTargetVar, pTarget, pSourceVar, pSource, nullptr, 0, 0);
        return;
    }
    RyString strTarget, strSource;
    pszGetVarFieldExpr(strTarget, pTargetVar, pTarget, nullptr, 0);
    pszGetVarFieldExpr(strSource, pSourceVar, pSource, nullptr, 0);
    PrintfAt(iCol, "%s.castFrom(%s);\n", strTarget.c_str(), strSource.c_str());
}

// ---- Names and texts of objects. ----

void RyCSharpGenerator::GenNameOf(int iCol, JnADBlock* pInstr)
{
    JnADParameter* pObject = pkGetInstructionToken(1, pInstr);
    JnADParameter* pTarget = pkGetInstructionToken(2, pInstr);
    RY_ASSERT_AT(pObject && pTarget && pObject->pobjGetObject() && pTarget->pobjGetObject(), 300, return);
    // The name preference: the keyword the name service takes (".Library", ".Scoped", ...).
    std::string strKey;
    if (JnADParameter* pKind = pkGetInstructionToken(3, pInstr))
        if (JnADTabOperation* pOp = pKind->pkGetTabOperation(kOpNamePreference)) strKey = pOp->strKeyword.c_str();
    // The name is looked up while generating and written as a literal, so a later change of the
    // object's name shows after the function is generated again. Without a third operand the name
    // service gets an empty keyword.
    JnGenObj gen(pObject->pobjGetObject(), 0, 0);
    char szName[JnGnr::kNameBufLen] = "";
    const char* pszName = gen.pszGetNameService(szName, strKey.c_str());
    RyString strTarget;
    pszGetTokenExpr(strTarget, pTarget);
    PrintfAt(iCol, "%s.fromString(\"%s\");\n", strTarget.c_str(), LiteralWithoutReturns(pszName).c_str());
}

void RyCSharpGenerator::GenTextOf(int iCol, JnADBlock* pInstr)
{
    JnADParameter* pObject = pkGetInstructionToken(1, pInstr);
    JnADParameter* pTarget = pkGetInstructionToken(2, pInstr);
    RY_ASSERT_AT(pObject && pTarget && pObject->pobjGetObject() && pTarget->pobjGetObject(), 340, return);
    JnObj* pObj = pObject->pobjGetObject();
    JnADParameter* pKind = pkGetInstructionToken(3, pInstr);
    // The kind is recognised by its shown name containing the narrative caption from the
    // resources, both in upper case. With no third operand, or one without a name, the ordinary
    // text is taken.
    const int fNarrative =
        pKind && pKind->pszGetName(1) &&
        RyStrUpper(pKind->pszGetName(1)).find(RyStrUpper(RyResText(kTxtNarrativeCaption))) != std::string::npos;
    const std::string strText = sGetTextOfObject(pObj, fNarrative);
    RyString strTarget;
    pszGetTokenExpr(strTarget, pTarget);
    PrintfAt(iCol, "%s.fromString(\"%s\");\n", strTarget.c_str(), LiteralWithoutReturns(strText.c_str()).c_str());
}

void RyCSharpGenerator::GenSubstring(int iCol, JnADBlock* pInstr)
{
    JnADParameter* p[4] = {};
    // Operands count from 1, the array from 0. The first receives the result; the others are the
    // source, the length and the start, in the order that the written comments name. All four must
    // be present.
    for (int i = 0; i < 4; ++i) p[i] = pkGetInstructionToken(i + 1, pInstr);
    RY_ASSERT_AT(p[0] && p[1] && p[2] && p[3], 410, return);
    RyString s[4];
    for (int i = 0; i < 4; ++i) pszGetTokenExpr(s[i], p[i]);
    PrintfAt(iCol, "%s.substring(%s /*From*/, %s /*Length*/, %s /*Start*/);\n", s[0].c_str(), s[1].c_str(),
             s[2].c_str(), s[3].c_str());
}

void RyCSharpGenerator::GenNotify(int iCol, JnADBlock* pInstr)
{
    JnADParameter* pField = pkGetInstructionToken(1, pInstr);
    RY_ASSERT_AT(pField, 705, return);
    RyString str;
    PrintfAt(iCol, "RyAppAPI.Notify(%s);\n", pszGetTokenExpr(str, pField));
}

// ---- Occurrences. ----

void RyCSharpGenerator::GenUseOccurrence(int iCol, JnADBlock* pInstr)
{
    // The multi-occurrence variable comes first, then the field holding the occurrence number. A
    // source without a field is not tested here; the assertion in GenSetOccurrence catches it.
    JnADParameter* pMulti = pkGetInstructionToken(1, pInstr);
    JnADParameter* pSource = pkGetInstructionToken(2, pInstr);
    RY_ASSERT_AT(pMulti && pMulti->fHasVariable() && pSource && pSource->fHasVariable(), 514, return);
    JnObj* pField = pSource->pobjGetField(0);
    // A qualified name stands for its scope.
    if (JnADToken* pQualifier = pSource->pkGetQualifier())
        if (JnObj* pScope = pQualifier->pobjGetField(0)) pField = pScope;
    GenSetOccurrence(iCol, pMulti->pkGetVar(), pSource->pkGetVar(), pField);
}

// Shared by the Use instruction and by GenMetaSetOccurrence. The source is checked before the
// variable, so an unfit source is reported even when the variable has no occurrences and nothing
// would be written.
void RyCSharpGenerator::GenSetOccurrence(int iCol, RyVariable* pMulti, RyVariable* pSourceVar, JnObj* pSource)
{
    RY_ASSERT_AT(pMulti && pSourceVar && pSource, 540, return);
    RyString strSource;
    pszGetVarFieldExpr(strSource, pSourceVar, pSource, nullptr, 0);
    RyGenCSharpFld* pFld = pkGetGenFld(pSource);
    // The counter needs a whole single number: a field with decimals, an array, a structure or a
    // field that is not numeric is an error. The message is tied to m_pCurrentStatement, since no
    // instruction is passed in.
    if (!pFld || pFld->eGetFieldType() != FLD_NUMERIC || pFld->iGetDecimalsLength() > 0 || pFld->fIsArray() ||
        pFld->fIncludesFields()) {
        fJnErrorLog(pobjGetRealObject(), m_pCurrentStatement, kMsgCppUseOccurrenceSource, RyResText(kTxtCppErrorLetter),
                    strSource.c_str());
        CountError();
        return;
    }
    if (!pMulti->fIsMulti()) return;
    RyString strCounter;
    // Occurrences count from 1 in the diagram and from 0 in the generated counter: a source
    // holding 3 sets the counter to 2.
    PrintfAt(iCol, "v.%s = (%s.toRyIntFld()%s - 1);\n", pszGetOccurrenceCounterName(strCounter, pMulti),
             strSource.c_str(), Dialect().pszIntValue);
}

// ---- The called-function header. ----

void RyCSharpGenerator::GenCalledFunctionHeader()
{
    // Hides the file's kSource inside this method, so whatever reads that name here, a macro
    // included, gets the header's own source name.
    const char* const kSource = "SRC\\GEN\\CSharpGen\\CSharphdr";
    int n = 0;
    for (const auto& [pCalled, pCall] : m_calls) {
        (void)pCall;
        RyGenCSharpFnc* pFnc = pCalled ? pkGetGenFnc(pCalled) : nullptr;
        // A call without a generated function ends the whole header here, not just its own entry.
        RY_ASSERT_AT(pFnc, 60, return);
        // The number in the define is the position in m_calls, from 1, so it moves when a call
        // before it is added or dropped.
        ++n;
        // The declaration and the number stand inside the comment: outside it no C# compiler
        // takes them.
        WriteAt(0, "/*\n");
        PrintfAt(0, "@CALLED_FUNCTION=%s\n", CSharpCommentText(pFnc->pszQuotedName()).c_str());
        PrintfAt(0, "@CALLED_IMPLEMENTAION_NAME=%s\n", pFnc->pszImplName());
        PrintfAt(0, "@CALLED_TYPE=%s\n", pFnc->fIsExternal() ? "EXTERNAL" : "INTERNAL");
        if (!pFnc->fIsExternal()) {
            // The line brings its own comment marks into a comment that is already open. C#
            // comments do not nest, so it goes through CSharpCommentText before it is written.
            const std::string strLine = std::string("RY_INTERNAL_FNC ") + pFnc->pszImplName() +
                                        "( RyFncParameter p_parameter); /* " + RyResText(kTxtCppDeclareInternal) +
                                        " */";
            PrintfAt(0, "%s\n", CSharpCommentText(strLine.c_str()).c_str());
        }
        PrintfAt(0, "#define RY_RTDI_%s %i\n", pFnc->pszImplName(), n);
        WriteAt(0, "*/\n");
    }
}

// ---- Usage triples of the layout. ----

void RyCSharpGenerator::UpdateLabelTriples()
{
    if (!fGenUsageTriples() || !m_pLayout) return;
    // The first flag set decides the verb, panel before report before page. With none set the verb
    // is null and no triples are touched.
    JnVerb* pVerb = m_fPanel    ? pk_VERB_PnlUsesLbl
                    : m_fReport ? pk_VERB_RptUsesLbl
                    : m_fPage   ? pk_VERB_PgeUsesLbl
                                : nullptr;
    if (pVerb) UpdateUsageTriplesOf(m_pLayout, pVerb, rkUsedLabels(), GenObj().pkGetQueryStore());
}

void RyCSharpGenerator::UpdateTopicTriples()
{
    // Topics are recorded for panels alone, hence the extra test that the label triples do
    // without.
    if (!fGenUsageTriples() || !m_pLayout || !m_fPanel) return;
    UpdateUsageTriplesOf(m_pLayout, pk_VERB_PnlUsesTpc, rkUsedTopics(), GenObj().pkGetQueryStore());
}
