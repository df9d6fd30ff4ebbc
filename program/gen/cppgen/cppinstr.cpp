// The instruction statements of a diagram: the dispatcher by operation id, and the
// instructions written here (returns, printer end, substrings, casts, object names and
// texts, occurrences, notifications, object release). Panel, report, focus and state
// instructions go to the operations the Windows generator fills.
#include "program/gen/cppgen/jncppgenerator.h"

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
#include "resources/ids/winbase.h"
#include "tables/ryopids.h"
#include "winbase/error/errreport.h"

#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <strings.h>
#include <vector>

namespace {
const char* const kSource = "Src\\Gen\\Cppgen\\Ins_gen";

// The panel access modes by operation id.
struct AccessMode {
    int iOperation;
    const char* pszMode;
};
// An operation listed here goes straight to GenAccessCall with its mode name as text, before the
// switch is reached, so a switch case for the same id would never run. kOpAppend, for instance,
// leads to a call with "AccInsert". Get and Put are left out because they have a second form for a
// statement without parameters.
const AccessMode kAccessModes[] = {
    {kOpAppend, "AccInsert"},
    {kOpRemove, "AccRemove"},
    {kOpClear, "AccClear"},
    {kOpSetModified, "AccModify"},
    {kOpRefresh, "AccRefresh"},
    {kOpSetUnmodified, "AccUnModify"},
    {kOpLocate, "AccPosition"},
    {kOpAfterImage, "AccAfterImage"},
    {kOpBeforeImage, "AccBeforeImage"},
    {kOpSetGridEndOn, "AccGridEndOn"},
    {kOpSetGridEndOff, "AccGridEndOff"},
};

// Collects the parameters of the statement's first operation. A null statement and a statement
// without an operation both give an empty list, so callers need no test of their own. The list
// holds plain pointers and must not free them.
std::vector<JnADParameter*> Parameters(JnADBlock* pStatement)
{
    std::vector<JnADParameter*> out;
    JnADOperation* pOperation = pStatement ? pStatement->pkGetOperation(0, 1) : nullptr;
    if (!pOperation) return out;
    for (JnADParameter* p : pOperation->rkGetParameters()) out.push_back(p);
    return out;
}

// The parameter's field: its object, else the field it names.
JnObj* pobjTokenField(JnADToken* p)
{
    if (!p) return nullptr;
    // The field is asked for first and the object is the fallback, so a token that has both yields
    // its field. GenCast depends on this for literal values, which have an object and no field.
    if (JnObj* pField = p->pobjGetField(0)) return pField;
    return p->pobjGetObject();
}

} // namespace

// These bodies write nothing, yet GenInstruction still treats the statement as handled: it returns
// 1, and for a record loop or a focus test it also reports an open block.
void JnCPPGenerator::GenAccessCall(int, JnADBlock*, const char*) {}
void JnCPPGenerator::GenPrintRegions(int, JnADBlock*) {}
void JnCPPGenerator::GenRecordLoop(int, JnADBlock*, int) {}
void JnCPPGenerator::GenFocusInstruction(int, JnADBlock*) {}
void JnCPPGenerator::GenNewPageRegions(int) {}
void JnCPPGenerator::GenOverflowRegions(int) {}
void JnCPPGenerator::GenReportStart(int) {}
void JnCPPGenerator::GenStateInstruction(int, JnADBlock*) {}

// Code inside a panel member reaches the panel's functions unqualified; elsewhere it goes through
// pnl. A help request thus becomes "RyPanelHelp();" or "pnl->RyPanelHelp();".
const char* JnCPPGenerator::pszPanelPrefix() const { return m_fPanelMember ? "" : "pnl->"; }

// Writes both report styles and leaves the choice to the compilation of the generated program,
// through RY_NEW_REPORT. Both texts must end in their own newline, since #else and #endif have to
// begin a line.
void JnCPPGenerator::WriteReportSwitch(int iCol, const char* pszNew, const char* pszOld)
{
    WriteAt(iCol, "#ifdef RY_NEW_REPORT\n");
    WriteAt(iCol + 4, pszNew);
    WriteAt(iCol, "#else\n");
    WriteAt(iCol + 4, pszOld);
    WriteAt(iCol, "#endif\n");
}

// Tries three routes in order: view input and output, the access mode table, then the switch. On
// return *pfOpenBlock is nonzero when the line written still needs a body, as a loop or an if
// does; the pointer may be null. The result is 1 even for a refused or unsupported statement, so
// it does not show whether code was written.
int JnCPPGenerator::GenInstruction(int iCol, JnADBlock* pStatement, int* pfOpenBlock)
{
    RY_ASSERT_AT(pStatement, 32, return 0);
    int fOpen = 0;
    const int iOperation = pStatement->iGetOpCode();
    const int fParameters = !Parameters(pStatement).empty();
    // The range test covers each id from kOpPositionEQ to kOpUpdateWhere, so it relies on their
    // order in the id table: an id numbered between them is sent to GenViewIO whatever it means.
    if ((iOperation >= kOpPositionEQ && iOperation <= kOpUpdateWhere) || iOperation == kOpCommit ||
        iOperation == kOpRollback) {
        // GenViewIO needs an int to point at, but its value is not read here; the caller is told
        // that no block is open. The early return also skips the blank line written further down
        // for an event switch.
        int iUnused = 0;
        if (pfOpenBlock) *pfOpenBlock = 0;
        return GenViewIO(iCol, pStatement, &iUnused);
    }
    const AccessMode* pAccess = nullptr;
    for (const AccessMode& m : kAccessModes)
        if (m.iOperation == iOperation) pAccess = &m;
    if (pAccess) {
        GenAccessCall(iCol, pStatement, pAccess->pszMode);
    } else {
        switch (iOperation) {
        // These two write nothing themselves. They are listed to keep them out of the default
        // case, which would report them as unsupported.
        case kOpMetaOtherwise:
        case kOpMetaWhen: break;
        case kOpEvent:
            GenEventCondition(iCol, pStatement);
            // Read after GenEventCondition has run, so the flag reflects whatever that call left
            // in it.
            fOpen = m_fEventSwitch;
            break;
        case kOpGet:
        case kOpGetSecondForm:
        case kOpGetThirdForm:
        case kOpPut:
        case kOpPutSecondForm:
        case kOpPutThirdForm: {
            // With parameters the access is written by GenAccessCall; without them one call covers
            // the panel. A Put without parameters outside a panel member gives
            // "pnl->fAccessPanel(AccWrite);".
            const int fRead = iOperation == kOpGet || iOperation == kOpGetSecondForm || iOperation == kOpGetThirdForm;
            if (fParameters)
                GenAccessCall(iCol, pStatement, fRead ? "AccRead" : "AccWrite");
            else
                PrintfAt(iCol, fRead ? "%sfAccessPanel(AccRead);\n" : "%sfAccessPanel(AccWrite);\n", pszPanelPrefix());
            break;
        }
        case kOpPrint: GenPrintRegions(iCol, pStatement); break;
        case kOpReturn:
        case kOpTerminate: WriteAt(iCol, m_fPanelMember ? "RY_PANEL_RETURN;\n" : "RY_FUNCTION_RETURN;\n"); break;
        case kOpBreak:
            // A Break no loop holds would leave a case or nothing: refused, never written.
            if (fIsBreakOutsideLoop(pStatement)) {
                // The refusal is reported and counted as an error, no line is written, and the
                // method still ends with 1.
                ReportBreakOutsideLoop(pobjGetRealObject(), pStatement);
                CountError();
            } else {
                WriteAt(iCol, "break;\n");
            }
            break;
        case kOpGoSub: GenGoSub(iCol, pStatement); break;
        case kOpName: GenObjectName(iCol, pStatement); break;
        case kOpCast: GenCast(iCol, pStatement); break;
        case kOpSubstring: GenSubString(iCol, pStatement); break;
        case kOpLogMessage:
        case kOpFormatMessage:
        case kOpDialogMessage:
        case kOpStatusMessage:
        case kOpEnquiryMessage: GenMessageInstruction(iCol, pStatement, iOperation); break;
        case kOpAPICall: GenSourceCodeCall(iCol, pStatement, iOperation); break;
        case kOpUse: GenUseOccurrence(iCol, pStatement); break;
        case kOpText: GenObjectText(iCol, pStatement); break;
        case kOpForEachRow:
        case kOpForEachModified:
        case kOpForEachSelected:
        case kOpForPage:
            // The open flag is set whether or not GenRecordLoop wrote a loop header.
            GenRecordLoop(iCol, pStatement, iOperation);
            fOpen = 1;
            break;
        case kOpExitSub: WriteAt(iCol, "return;\n"); break;
        // This takes the panel's macro unconditionally, whereas Return and Terminate choose theirs
        // by m_fPanelMember.
        case kOpExitPanel: WriteAt(iCol, "RY_PANEL_RETURN;\n"); break;
        case kOpIfFocus:
            GenFocusInstruction(iCol, pStatement);
            fOpen = 1;
            break;
        case kOpSetFocus: GenFocusInstruction(iCol, pStatement); break;
        case kOpPrintHeaders: GenNewPageRegions(iCol); break;
        case kOpPrintFooters: GenOverflowRegions(iCol); break;
        case kOpSkipToHeader:
            WriteReportSwitch(iCol, "v -> RTFPage.SkipToHeader();\n", "RyPrint::SkipToHeader();\n");
            break;
        case kOpSkipToOverflow:
            WriteReportSwitch(iCol, "v ->RTFPage.SkipToOverFlow();\n", "RyPrint::SkipToOverFlow();\n");
            break;
        case kOpIfOverflow:
            // Both branches hold a bare if without a body. The body comes after the #endif, so one
            // copy serves whichever if is compiled, and the open flag must be set for it to
            // follow.
            WriteReportSwitch(iCol, "if( v ->RTFPage.IsOverflow() )\n", "if( RyPrint::IfOverFlow() )\n");
            fOpen = 1;
            break;
        case kOpIfNewPage:
            WriteReportSwitch(iCol, "if( v -> RTFPage.IfNewPage() )\n", "if( RyPrint::IfNewPage() )\n");
            fOpen = 1;
            break;
        case kOpStartPrinter: GenReportStart(iCol); break;
        case kOpEndPrinter: GenEndPrinter(iCol, pStatement); break;
        case kOpSetupPrinter:
            // The new report style gets a comment line in place of a call, so its branch does
            // nothing at run time.
            WriteReportSwitch(iCol, "// New style reports no longer support printer setup\n", "RyPrint::Setup();\n");
            break;
        case kOpSetState: GenStateInstruction(iCol, pStatement); break;
        case kOpRequestHelp: PrintfAt(iCol, "%sRyPanelHelp();\n", pszPanelPrefix()); break;
        case kOpExecSQL: GenExecSql(iCol, pStatement, iOperation); break;
        case kOpNotifyParent: GenNotify(iCol, pStatement); break;
        case kOpDeleteObject: GenDeleteObject(iCol, pStatement); break;
        default:
            // An operation no route knows is reported with the warning letter. It is not counted
            // as an error here, and the rest of the diagram goes on being generated.
            ReportBlockMessagePlain(pobjGetRealObject(), pStatement, kMsgCppUnsupportedInstruction,
                                    RyResText(kTxtCppWarningLetter));
            break;
        }
    }
    if (m_fEventSwitch) Write("\n");
    if (pfOpenBlock) *pfOpenBlock = fOpen;
    return 1;
}

// ---- Printing. ----

void JnCPPGenerator::GenEndPrinter(int iCol, JnADBlock* pStatement)
{
    // A missing or unnamed option becomes an empty text, which matches neither keyword and so
    // takes the fallback of each report style. The text is cut at its last dot: "Option.Preview"
    // has it at position 6 and leaves ".Preview". A text without a dot stays whole and matches
    // nothing either.
    JnADParameter* pOption = pkGetInstructionToken(1, pStatement);
    std::string strOption = pOption && pOption->pszGetName(0) ? pOption->pszGetName(0) : "";
    // The option is a keyword with its dot (".Preview", ".Print"), after the name of the
    // parameter when the parameter carries one; it compares in any case.
    if (const size_t iDot = strOption.rfind('.'); iDot != std::string::npos) strOption.erase(0, iDot);
    WriteAt(iCol, "#ifdef RY_NEW_REPORT\n");
    GenEndPrinterNew(iCol + 4, strOption.c_str());
    WriteAt(iCol, "#else\n");
    GenEndPrinterOld(iCol + 4, strOption.c_str());
    WriteAt(iCol, "#endif\n");
}

// The generated lines run in this order: the viewer gets its file name and parent frame, then the
// report file is streamed into it, and last comes the action that shows or prints it.
void JnCPPGenerator::GenEndPrinterNew(int iCol, const char* pszOption)
{
    char szBase[JnGnr::kNameBufLen] = "";
    pszGetFileBaseName(szBase);
    RyString strBase(szBase);
    PrintfAt(iCol, "v -> RTFViewer.SetFileName( \"%s\");\n", pszCFmt(strBase));
    // AfxGetMainWnd is the MFC call for the application's main window; a generator for which
    // fIsWinNTC holds writes NULL instead.
    WriteAt(iCol, fIsWinNTC() ? "v -> RTFViewer.SetParentFrame(NULL);\n"
                              : "v -> RTFViewer.SetParentFrame( AfxGetMainWnd( ));\n");
    WriteAt(iCol, "v -> RTFViewer<< v -> RTFFile;\n");
    // Preview is tested first, so it is honoured for fIsWinNTC too. Any other option there ends in
    // Print, because the Dialog line is reached only when fIsWinNTC is zero.
    if (strcasecmp(pszOption, ".Preview") == 0)
        WriteAt(iCol, "v -> RTFViewer.Preview();\n");
    else if (strcasecmp(pszOption, ".Print") == 0 || fIsWinNTC())
        WriteAt(iCol, "v -> RTFViewer.Print();\n");
    else
        WriteAt(iCol, "v -> RTFViewer.Dialog();\n");
}

// Makes the same choice for the old report style, but without the fIsWinNTC case: anything other
// than the two keywords, an empty option included, gives RyPrint::Dialog.
void JnCPPGenerator::GenEndPrinterOld(int iCol, const char* pszOption)
{
    const char* pszHow = strcasecmp(pszOption, ".Preview") == 0 ? "RyPrint::Preview"
                         : strcasecmp(pszOption, ".Print") == 0 ? "RyPrint::Print"
                                                                : "RyPrint::Dialog";
    PrintfAt(iCol, "RyPrint::End(%s);\n", pszHow);
}

// ---- Fields. ----

const char* JnCPPGenerator::pszGetTokenExpr(RyString& sOut, JnADToken* pToken)
{
    // Clearing first means that a token with neither a variable nor a value, or no token at all,
    // yields an empty text and not an old one. The pointer returned belongs to sOut, so a caller
    // that needs several expressions at once keeps a RyString for each, as GenSubString does.
    sOut = "";
    RyVariable* pVar = pToken && pToken->fHasVariable() ? pToken->pkGetVar() : nullptr;
    if (pVar) {
        pszGetFieldExpr(sOut, pVar, pToken->pobjGetField(0), nullptr, 0, 0, 0);
    } else if (pToken && pToken->fIsValue() && pToken->pobjGetObject()) {
        RyString s;
        sOut = pszGetValueExpr(pToken->pobjGetObject(), s, 0);
    }
    return sOut.c_str();
}

void JnCPPGenerator::GenNotify(int iCol, JnADBlock* pStatement)
{
    RY_ASSERT_AT(pStatement, 705, return);
    RyString strField;
    // Without a first token the expression is empty and the line becomes "RyAppAPI::Notify();".
    PrintfAt(iCol, "RyAppAPI::Notify(%s);\n", pszGetTokenExpr(strField, pkGetInstructionToken(1, pStatement)));
}

void JnCPPGenerator::GenSubString(int iCol, JnADBlock* pStatement)
{
    JnADParameter* p[4] = {};
    // Instruction tokens count from 1 and the array from 0. They stand in the order target,
    // source, length, start, which the generated call keeps; all four must exist before anything
    // is written.
    for (size_t i = 0; i < 4; ++i) p[i] = pkGetInstructionToken(static_cast<int>(i + 1), pStatement);
    RY_ASSERT_AT(p[0] && p[1], 680, return);
    RY_ASSERT_AT(p[2] && p[3], 687, return);
    RyString s[4];
    for (size_t i = 0; i < 4; ++i) pszGetTokenExpr(s[i], p[i]);
    PrintfAt(iCol, "fRySubString(%s /*To*/, %s /*From*/, %s /*Length*/, %s /*Start*/);\n", s[0].c_str(), s[1].c_str(),
             s[2].c_str(), s[3].c_str());
}

void JnCPPGenerator::GenCast(int iCol, JnADBlock* pStatement)
{
    JnADParameter* pTo = pkGetInstructionToken(1, pStatement);
    JnADParameter* pFrom = pkGetInstructionToken(2, pStatement);
    RY_ASSERT_AT(pTo && pFrom, 572, return);
    JnObj* pToField = pobjTokenField(pTo);
    JnObj* pFromField = pobjTokenField(pFrom);
    RY_ASSERT_AT(pToField && pFromField, 585, return);
    JnGenCppFld* pToFld = pkGetGenCppFld(pToField);
    JnGenCppFld* pFromFld = pkGetGenCppFld(pFromField);
    RY_ASSERT_AT(pToFld && pFromFld, 585, return);
    int iRefusal = 0;
    // An array may not be cast to a field that is no array, while the other direction passes this
    // test.
    if (pFromFld->fIsArray() && !pToFld->fIsArray())
        iRefusal = kMsgCppArrayToNonArray;
    else if (!pFromFld->fIncludesFields() != !pToFld->fIncludesFields())
        iRefusal = kMsgCppCastStructureMix;
    if (iRefusal) {
        // The error is counted here when fJnErrorLog returns zero; in either case no cast is
        // written.
        if (!fJnErrorLog(pobjGetRealObject(), pStatement, iRefusal)) CountError();
        return;
    }
    // A source without a variable is passed as null, which GenCastFields takes as a literal value.
    // A target without one fails its assertion.
    GenCastFields(iCol, pTo->fHasVariable() ? pTo->pkGetVar() : nullptr, pToField,
                  pFrom->fHasVariable() ? pFrom->pkGetVar() : nullptr, pFromField);
}

// Shared by GenCast and GenMetaCast. CastFrom is written for two single fields; as soon as either
// side is an array or a structure, the work goes to GenVarFieldAssign.
void JnCPPGenerator::GenCastFields(int iCol, RyVariable* pTo, JnObj* pToField, RyVariable* pFrom, JnObj* pFromField)
{
    JnGenCppFld* pToFld = pToField ? pkGetGenCppFld(pToField) : nullptr;
    JnGenCppFld* pFromFld = pFromField ? pkGetGenCppFld(pFromField) : nullptr;
    RY_ASSERT(pToFld && pFromFld && pTo, return);
    if (pToFld->fIncludesFields() || pFromFld->fIncludesFields() || pToFld->fIsArray() || pFromFld->fIsArray()) {
        // A literal has no variable to assign from, so for an array or structure nothing is
        // written.
        if (!pFrom) return;
        GenVarFieldAssign(iCol, pTo, pToField, nullptr, pFrom, pFromField, nullptr, nullptr, 0, 0);
        return;
    }
    RyString strTo, strFrom;
    pszGetFieldExpr(strTo, pTo, pToField, nullptr, 0, 0, 0);
    if (pFrom) {
        pszGetFieldExpr(strFrom, pFrom, pFromField, nullptr, 0, 0, 0);
    } else {
        RyString s;
        // Without a source variable the source object is itself the value, and its literal
        // expression becomes the argument.
        strFrom = pszGetValueExpr(pFromField, s, 0);
    }
    PrintfAt(iCol, "%s.CastFrom(%s);\n", strTo.c_str(), strFrom.c_str());
}

// ---- Objects. ----

void JnCPPGenerator::GenObjectName(int iCol, JnADBlock* pStatement)
{
    // The name is looked up while the code is generated; the program receives a plain string
    // literal and does no lookup. A later change of the object's name therefore needs a new
    // generation.
    JnADParameter* pObject = pkGetInstructionToken(1, pStatement);
    JnADParameter* pTarget = pkGetInstructionToken(2, pStatement);
    RY_ASSERT_AT(pObject && pTarget, 381, return);
    JnObj* pObj = pObject->pobjGetObject();
    RY_ASSERT_AT(pObj, 386, return);
    RY_ASSERT_AT(pTarget->fHasVariable(), 390, return);
    std::string strKind;
    // Without a third token, or without a name preference on it, the kind stays empty and is
    // passed on as an empty text.
    if (JnADParameter* pKind = pkGetInstructionToken(3, pStatement))
        if (JnADTabOperation* pOp = pKind->pkGetTabOperation(kOpNamePreference)) strKind = pOp->strKeyword.c_str();
    JnGenObj gen(pObj, 0, 0);
    char szName[JnGnr::kNameBufLen] = "";
    const char* pszName = gen.pszGetNameService(szName, strKind.c_str());
    RY_ASSERT_AT(pszName, 395, return);
    RyString strName(pszName), strTarget;
    pszGetTokenExpr(strTarget, pTarget);
    PrintfAt(iCol, "%s = \"%s\";\n", strTarget.c_str(), pszCFmt(strName));
}

void JnCPPGenerator::GenObjectText(int iCol, JnADBlock* pStatement)
{
    JnADParameter* pObject = pkGetInstructionToken(1, pStatement);
    JnADParameter* pTarget = pkGetInstructionToken(2, pStatement);
    RY_ASSERT_AT(pObject && pTarget, 426, return);
    JnObj* pObj = pObject->pobjGetObject();
    RY_ASSERT_AT(pObj, 430, return);
    RY_ASSERT_AT(pTarget->fHasVariable(), 438, return);
    JnADParameter* pKind = pkGetInstructionToken(3, pStatement);
    // The third token asks for the narrative when its name contains the narrative caption in any
    // case, both sides being put in upper case first. A missing or unnamed token leaves the flag
    // at zero.
    const int fNarrative =
        pKind && pKind->pszGetName(0) &&
        RyStrUpper(pKind->pszGetName(0)).find(RyStrUpper(RyResText(kTxtNarrativeCaption))) != std::string::npos;
    const std::string strText = sGetTextOfObject(pObj, fNarrative);
    RyString strTarget;
    pszGetTokenExpr(strTarget, pTarget);
    // In a panel the text becomes a resource string, formatted by the resource rules, and the code
    // refers to it by number through pnl. Elsewhere it is written into the code as a C literal, so
    // it needs the C formatting instead.
    if (fIsPanel()) {
        RyString strRc(strText.c_str());
        const int iId = iAddResourceString(pszRCFmt(strRc));
        PrintfAt(iCol, "%s = pszGetResourceString( %d, pnl );\n", strTarget.c_str(), iId);
    } else {
        RyString strC(strText.c_str());
        PrintfAt(iCol, "%s = \"%s\";\n", strTarget.c_str(), pszCFmt(strC));
    }
}

void JnCPPGenerator::GenDeleteObject(int iCol, JnADBlock* pStatement)
{
    RY_ASSERT_AT(pStatement, 359, return);
    // A statement without parameters writes nothing and reports nothing.
    if (!Parameters(pStatement).empty()) GenComRelease(iCol, pStatement);
}

// ---- Occurrences. ----

void JnCPPGenerator::GenUseOccurrence(int iCol, JnADBlock* pStatement)
{
    JnADParameter* pMulti = pkGetInstructionToken(1, pStatement);
    RY_ASSERT_AT(pMulti && pMulti->fHasVariable(), 514, return);
    JnADParameter* pFrom = pkGetInstructionToken(2, pStatement);
    RY_ASSERT_AT(pFrom && pFrom->fHasVariable(), 519, return);
    // The field of a qualifier, when it has one, replaces the field of the token itself.
    JnObj* pField = pFrom->pobjGetField(0);
    if (JnADToken* pQualifier = pFrom->pkGetQualifier())
        if (JnObj* pScope = pQualifier->pobjGetField(0)) pField = pScope;
    SetOccurrence(iCol, pMulti->pkGetVar(), pFrom->pkGetVar(), pField);
}

// Shared by the Use instruction and GenMetaSetOccurrence. It points a multiple variable at the
// occurrence whose number the source field holds.
void JnCPPGenerator::SetOccurrence(int iCol, RyVariable* pMulti, RyVariable* pFrom, JnObj* pFromField)
{
    RY_ASSERT(pMulti && pFrom, return);
    RyString strSource;
    pszGetFieldExpr(strSource, pFrom, pFromField, nullptr, 0, 0, 0);
    JnGenCppFld* pFld = pFromField ? pkGetGenCppFld(pFromField) : nullptr;
    // The source must be a single numeric field without decimals, because its value serves as an
    // index. The expression is built before this test so that the error message can name it.
    if (!pFld || pFld->eGetFieldType() != FLD_NUMERIC || pFld->iGetDecimalsLength() > 0 || pFld->fIsArray() ||
        pFld->fIncludesFields()) {
        if (!fJnErrorLog(pobjGetRealObject(), m_pCurrentStatement, kMsgCppUseOccurrenceSource,
                         RyResText(kTxtCppErrorLetter), strSource.c_str()))
            CountError();
        return;
    }
    // The source is checked before this, so a bad source is reported even for a variable that has
    // no occurrences.
    if (!pMulti->fIsMulti()) return;
    RyString strIx;
    const std::string strName = pszGetMultiIndexName(strIx, pMulti);
    // The source counts occurrences from 1 and the _Ix argument from 0: a source holding 3 passes
    // 2.
    PrintfAt(iCol, "m->%s = m->%s_Ix( %s - 1 );\n", strName.c_str(), strName.c_str(), strSource.c_str());
}
