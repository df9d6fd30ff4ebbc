// The built-in instructions of an RPG function's diagram: the dispatch of an instruction
// statement by its operation code, and the instructions written here: return, terminate,
// commit, rollback, go-sub and exit of a subroutine, the name and text of an object, casts,
// substrings and the description of a field's current value.
#include "program/gen/rpggen/jnrpggenbase.h"

#include "program/gen/base/jnadmetactx.h"
#include "program/gen/rpggen/jngenrpgfld.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jnrpgfldimpl.h"
#include "program/gen/rpggen/jnrpgname.h"
#include "program/gen/rpggen/rpgframeutil.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/table/ryadopforms.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jngenfld.h"
#include "repository/genobj/jngenobj.h"
#include "repository/object/jnobj.h"
#include "resources/ids/cppgen.h"
#include "resources/ids/rpggen.h"
#include "resources/ids/winbase.h"
#include "tables/ryopids.h"

#include <cstdio>
#include <string>

namespace {
// Turns one instruction statement of an action diagram into RPG calculation lines. GenInstruction
// branches on the operation code, and the handlers in this unit read their operands as tokens
// counted from 1, resolve them to generator fields and then write the lines. A result of 1 means
// the statement was handled; kInternalFailure or a message id means it was not. Several handlers
// work on m_pkCurFnc, so the current function must be set before they run. Both directions of a
// cast meet in GenCastCall, which the field value description also uses to turn a number into
// text.
constexpr char kSource[] = "Src\\Gen\\Rpggen\\Rpg_ins";
// The answer when a needed token, field or current function is absent. It differs from 1, so a
// caller can tell it from a handled statement.
constexpr int kInternalFailure = 10265;
// The value program's suffix after the build option's prefix.
constexpr char kBlanks[] = "*BLANKS";
// A figurative constant, like *BLANKS: it takes the length of the field it is moved to. Both serve
// as factor 2 of a PARM, which RPG moves into the parameter before the CALL, so an answer field
// does not carry in an earlier call's content.
constexpr char kZeros[] = "*ZEROS";

// Decides together with fIsCharacterType which way GenCast goes. AS_UNICODE is in neither group,
// because only some dialects cast it; GenCast adds it itself.
int fIsNumericType(int c) { return c == AS_BINARY || c == AS_PACKED || c == AS_ZONED; }
int fIsCharacterType(int c) { return c == AS_CHARACTER || c == AS_HEX || c == AS_STRUCTURE; }

// The loads a field's implementation needs before the field stands in the position.
void Access(JnGenRPGFld* pField, int iOperand)
{
    // A null field, or one without an implementation, needs no loads and is passed over. The
    // operand number given here has to be the one later given to pszGetOperandName for the same
    // field: GenCast uses 1 for its source in both calls.
    if (JnRPGFldImpl* pImpl = pField ? pField->pkGetImpl() : nullptr) pImpl->GenOperandAccess(iOperand, 0, nullptr);
}

// The width of factor 2, which a literal with its apostrophes must fit.
constexpr size_t kFactor2Width = 10;

// The store-back of a field that received a result.
void Complete(JnGenRPGFld* pField)
{
    // Runs after the line that writes the result, since it works on the value the field has just
    // received. Like Access it passes over a null field or one without an implementation.
    if (JnRPGFldImpl* pImpl = pField ? pField->pkGetImpl() : nullptr) pImpl->PrepareOperand(0, nullptr);
}
} // namespace

// Chooses between a literal and a named constant by the width the text takes once written. The
// name and text instructions both end here.
void JnRPGGeneratorBase::GenMoveTextToField(JnGenRPGFld* pField, const char* pszText)
{
    RY_ASSERT(pField && pszText, return);
    RyString strText(pszText);
    // An apostrophe inside an RPG literal is written twice, so the width is measured on the
    // doubled copy, while the move below still gets the original text.
    strText.DoubleUpQuotes();
    // The 2 stands for the enclosing apostrophes. ABCDEFGH gives 8 + 2 = 10 and stays a literal;
    // DON'T GO also has 8 characters, but doubling makes it 9 + 2 = 11, so it becomes a constant.
    if (strText.GetLength() + 2 <= static_cast<int>(kFactor2Width)) {
        GenMoveToField(pField, pszText, 1);
        return;
    }
    // A longer text stands in factor 2 by the name of its constant.
    char szConst[256] = "";
    // Without a constant name there is nothing to put in factor 2, so no move is written. The last
    // argument of GenMoveToField is 1 for literal text and 0 for a name such as this one.
    if (!pszGetConstName(szConst, pszText, 0, AS_CHARACTER, 0, nullptr, nullptr)) return;
    GenMoveToField(pField, szConst, 0);
}

// Meta statements leave before the text and narrative are generated; other statements get both
// first, even when their code then turns out to be unsupported. A new operation needs a case here
// that returns its handler's result, because callers get that result unchanged.
int JnRPGGeneratorBase::GenInstruction(JnADBlock* pStatement)
{
    RY_ASSERT(pStatement, return kInternalFailure);
    // A meta statement without an RPG writer answers as an instruction without one does.
    if (fIsMetaBlock(pStatement)) return fGenMetaStatement(0, pStatement) ? 1 : kMsgCppUnsupportedInstruction;
    GenStatementText(pStatement);
    GenNarrative(pStatement);
    const int iCode = pStatement->iGetOpCode();
    switch (iCode) {
    // These codes need no calculation lines of their own: their statement text and narrative are
    // already generated, so they count as handled.
    case kOpMetaOtherwise:
    case 1109:
    case kOpSetupPrinter: return 1;
    case kOpEvent: return GenEventBlock(pStatement);
    // The three forms of a get share one handler, as do the three forms of a put. The flag tells
    // GenPanelAccess the direction: 1 for get, 0 for put.
    case kOpGet:
    case kOpGetSecondForm:
    case kOpGetThirdForm: return GenPanelAccess(pStatement, 1);
    case kOpPut:
    case kOpPutSecondForm:
    case kOpPutThirdForm: return GenPanelAccess(pStatement, 0);
    case kOpAppend: return GenGridInsert(pStatement);
    case kOpRemove: return GenGridRemoveRow(pStatement);
    case kOpClear: return GenGridClear(pStatement);
    case kOpSetModified: return GenGridSetModified(pStatement);
    case kOpPrint: return GenPrintRegion(pStatement);
    case kOpPositionEQ: return GenViewPositionEQ(pStatement);
    case kOpPositionGT: return GenViewPositionGT(pStatement);
    case kOpPositionGE: return GenViewPositionGE(pStatement);
    case kOpFetchNext: return GenViewFetchNext(pStatement);
    case kOpFetchPrev: return GenViewFetchPrev(pStatement);
    case kOpInsert: return GenViewInsert(pStatement);
    case kOpUpdate: return GenViewUpdate(pStatement);
    case kOpDelete: return GenViewDelete(pStatement);
    case kOpOpen: return GenViewOpen(pStatement);
    case kOpClose: return GenViewClose(pStatement);
    case kOpReleaseLock: return GenViewReleaseLock(pStatement);
    case kOpFetchEQ: return GenViewFetchEQ(pStatement);
    case kOpFetchGE: return GenViewFetchGE(pStatement);
    case kOpFetchGT: return GenViewFetchGT(pStatement);
    case kOpFetchLE: return GenViewFetchLE(pStatement);
    case kOpFetchLT: return GenViewFetchLT(pStatement);
    case kOpReturn: return GenReturnInstruction();
    case kOpBreak: return GenLeaveStatement(pStatement);
    case kOpCommit: return GenCommitInstruction();
    case kOpRollback: return GenRollbackInstruction();
    case kOpTerminate: return GenTerminateInstruction();
    case kOpGoSub: return GenGoSubInstruction(pStatement);
    case kOpOccurrence:
    case kOpUse: return GenUseOccurrenceStatement(pStatement, 1);
    case kOpName: return GenNameInstruction(pStatement);
    case kOpCast: return GenCastInstruction(pStatement);
    case kOpSubstring: return GenSubstringInstruction(pStatement);
    case kOpLogMessage:
    case kOpFormatMessage:
    case kOpDialogMessage:
    case kOpStatusMessage:
    case kOpEnquiryMessage: return GenMessageStatement(pStatement);
    case kOpAPICall: return GenSourceCode(pStatement);
    case kOpText: return GenTextInstruction(pStatement);
    case kOpForEachRow:
    case kOpForEachModified:
    case kOpForEachSelected:
    case kOpForPage: return GenGridLoop(pStatement);
    case kOpRefresh: return GenGridRefresh(pStatement);
    case kOpExitSub: return GenExitSubInstruction();
    case kOpExitPanel: return GenExitStatement(pStatement);
    case kOpSetUnmodified: return GenGridSetUnmodified(pStatement);
    case kOpLocate: return GenGridPosition(pStatement);
    // The apostrophes belong to the argument: the image value is handed over as a finished RPG
    // character literal, '1' for the after image and '0' for the before image.
    case kOpAfterImage: return GenSetRegionImage(pStatement, "'1'");
    case kOpBeforeImage: return GenSetRegionImage(pStatement, "'0'");
    case kOpIfFocus: return GenIfFocusStatement(pStatement);
    case kOpPrintHeaders: return GenPrintRegionsOfKind0(pStatement);
    case kOpPrintFooters: return GenPrintRegionsOfKind1(pStatement);
    case kOpSkipToHeader: return GenSkipToHeader(pStatement);
    case kOpSkipToOverflow: return GenSkipToOverflow(pStatement);
    case kOpIfOverflow: return GenIfOverflow(pStatement);
    case kOpIfNewPage: return GenIfNewPage(pStatement);
    case kOpStartPrinter: return GenOpenReport(pStatement);
    case kOpEndPrinter: return GenCloseReport(pStatement);
    case kOpSetState: return GenSetState(pStatement);
    case kOpSetFocus: return GenSetFocusStatement(pStatement);
    case kOpRequestHelp: return GenPanelHelp(pStatement);
    case kOpSetGridEndOn: return GenGridEnd(pStatement, 1);
    case kOpSetGridEndOff: return GenGridEnd(pStatement, 0);
    case kOpRetrieveFieldValueName: return GenFieldValueNameInstruction(pStatement);
    default: break;
    }
    // The statement's code is skipped; the member is still written.
    ReportWarning(kMsgCppUnsupportedInstruction);
    return kMsgCppUnsupportedInstruction;
}

// Leaves the current function only, whereas GenTerminateInstruction leaves the whole program and
// so needs no current function.
int JnRPGGeneratorBase::GenReturnInstruction()
{
    RY_ASSERT(m_pkCurFnc, return kInternalFailure);
    GenExitFunction(m_pkCurFnc);
    return 1;
}

int JnRPGGeneratorBase::GenTerminateInstruction()
{
    GenExitProgram();
    return 1;
}

int JnRPGGeneratorBase::GenCommitInstruction()
{
    RY_ASSERT(m_pkCurFnc, return kInternalFailure);
    // Only a function that takes part in a commit group, as parent or child, writes the operation.
    // Elsewhere the instruction writes nothing and still answers 1, so the same diagram can be
    // generated with or without commitment control. GenRollbackInstruction keeps the same rule.
    if (m_pkCurFnc->fIsCommitParent() || m_pkCurFnc->fIsCommitChild()) GenCommit();
    return 1;
}

int JnRPGGeneratorBase::GenRollbackInstruction()
{
    RY_ASSERT(m_pkCurFnc, return kInternalFailure);
    if (m_pkCurFnc->fIsCommitParent() || m_pkCurFnc->fIsCommitChild()) GenRollback();
    return 1;
}

int JnRPGGeneratorBase::GenGoSubInstruction(JnADBlock* pStatement)
{
    JnADParameter* pName = pkGetInstructionToken(1, pStatement);
    // The subroutine is known by the text of token 1, so a null or empty text is refused before a
    // call to a nameless subroutine can be written.
    RY_ASSERT(pName && pName->pszGetText() && *pName->pszGetText() && m_pkCurFnc, return kInternalFailure);
    GenGoSub(m_pkCurFnc, pName->pszGetText());
    return 1;
}

int JnRPGGeneratorBase::GenExitSubInstruction()
{
    RY_ASSERT(m_pkCurFnc, return kInternalFailure);
    // An external function's own calculations have no end tag: leaving them leaves the function.
    if (m_pkCurFnc->fIsExternal() && !m_pkCurFnc->fInSubroutines()) {
        GenExitFunction(m_pkCurFnc);
        return 1;
    }
    // Reached inside a subroutine, or in a function that is not external, where the exit is a jump
    // within the calculations and not a return from the function.
    GenGotoExit();
    return 1;
}

// Token 1 is the object, token 2 the field that receives its name, and token 3 optionally says
// which name is wanted. The name is looked up during generation, so the program only moves a fixed
// text.
int JnRPGGeneratorBase::GenNameInstruction(JnADBlock* pStatement)
{
    JnADParameter* pObject = pkGetInstructionToken(1, pStatement);
    JnADParameter* pTarget = pkGetInstructionToken(2, pStatement);
    RY_ASSERT(pObject && pObject->pobjGetObject() && pTarget, return kInternalFailure);
    JnGenRPGFld* pTargetFld = pkGetTokenGenFld(pTarget);
    RY_ASSERT(pTargetFld, return kInternalFailure);
    std::string strKey;
    if (JnADParameter* pKind = pkGetInstructionToken(3, pStatement))
        if (pKind->pkGetTabOperation(kOpNamePreference)) strKey = pKind->pszGetName(0);
    // The wrapper and szName both live until the end of the method, because the pointer returned
    // by the name service may lead into either and is used in the move below.
    JnGenObj obj(pObject->pobjGetObject(), nullptr, 0);
    char szName[kNameBufLen] = "";
    const char* pszName = obj.pszGetNameService(szName, strKey.c_str());
    GenMoveTextToField(pTargetFld, pszName ? pszName : "");
    return 1;
}

int JnRPGGeneratorBase::GenTextInstruction(JnADBlock* pStatement)
{
    JnADParameter* pObject = pkGetInstructionToken(1, pStatement);
    JnADParameter* pTarget = pkGetInstructionToken(2, pStatement);
    RY_ASSERT(pObject && pObject->pobjGetObject() && pTarget, return kInternalFailure);
    JnGenRPGFld* pTargetFld = pkGetTokenGenFld(pTarget);
    RY_ASSERT(pTargetFld, return kInternalFailure);
    JnADParameter* pKind = pkGetInstructionToken(3, pStatement);
    // The narrative is chosen when the third token's name contains the caption from the resources.
    // Both sides are put in upper case first, so the spelling's case does not matter; without a
    // third token the flag is 0.
    const int fNarrative =
        pKind && pKind->pszGetName(0) &&
        RyStrUpper(pKind->pszGetName(0)).find(RyStrUpper(RyResText(kTxtNarrativeCaption))) != std::string::npos;
    std::string strText = sGetTextOfObject(pObject->pobjGetObject(), fNarrative);
    // One blank stands in for an empty text, so the move has a character to write. It takes the
    // literal path, as 1 + 2 = 3 is within the 10 positions.
    if (strText.empty()) strText = " ";
    GenMoveTextToField(pTargetFld, strText.c_str());
    return 1;
}

int JnRPGGeneratorBase::GenCastInstruction(JnADBlock* pStatement)
{
    JnADParameter* pTarget = pkGetInstructionToken(1, pStatement);
    JnADParameter* pSource = pkGetInstructionToken(2, pStatement);
    RY_ASSERT(pTarget && pSource && pTarget->pobjGetObject() && pSource->pobjGetObject(), return kInternalFailure);
    return GenCast(pTarget->pkGetVar(), pTarget->pobjGetObject(), pSource->pkGetVar(), pSource->pobjGetObject());
}

// Sorts the two fields into numeric and text and picks the move by that pair. Fields of the same
// group are assigned directly; a change of group goes through the cast program in GenCastCall.
int JnRPGGeneratorBase::GenCast(RyVariable* pTargetVar, JnObj* pTarget, RyVariable* pSourceVar, JnObj* pSource)
{
    RY_ASSERT(pTarget && pSource, return kInternalFailure);
    JnGenRPGFld* pTargetFld = pkGetGenFld(pTargetVar, pTarget, nullptr);
    JnGenRPGFld* pSourceFld = pkGetGenFld(pSourceVar, pSource, nullptr);
    RY_ASSERT(pTargetFld && pSourceFld, return kInternalFailure);
    // The source has to be loaded before its operand name is used. Doing it here also keeps the
    // loads ahead of the CALL, whose PARM lines must follow it without a break.
    Access(pSourceFld, 1);
    const int cTarget = pTargetFld->eGetFieldAS400Type(1);
    const int cSource = pSourceFld->eGetFieldAS400Type(1);
    // RPG IV also casts from and into UCS-2 fields.
    auto fText = [&](int c) { return fIsCharacterType(c) || (m_rDialect.fUnicode && c == AS_UNICODE); };
    char szTarget[256] = "", szSource[256] = "";
    if (fIsNumericType(cTarget) && fIsNumericType(cSource)) {
        GenAssignField(pTargetFld, pSourceFld, 0, 0);
    } else if (fIsNumericType(cTarget) && fText(cSource)) {
        const char* pszText = pSourceFld->pszGetOperandName(szSource, 1, 0);
        if (cSource == AS_UNICODE) {
            // The cast program takes single-byte text: a UCS-2 text goes through the cast
            // work field, padded so that no digits of an earlier cast stay behind.
            GenMoveLeft(pszText, kCastWorkField, 0, -1, nullptr, 1);
            pszText = kCastWorkField;
        }
        // GenCastCall takes the text first and the number second in both directions; only the flag
        // after them turns the cast round. Here the source is the text, in the next branch the
        // target is.
        GenCastCall(pszText, pTargetFld->pszGetOperandName(szTarget, 2, 0), 1, 0, -1);
    } else if (fText(cTarget) && fIsNumericType(cSource)) {
        GenCastCall(pTargetFld->pszGetOperandName(szTarget, 2, 0), pSourceFld->pszGetOperandName(szSource, 1, 0), 0, 0,
                    -1);
    } else if (fText(cTarget) && fText(cSource)) {
        GenAssignField(pTargetFld, pSourceFld, 0, 0);
    }
    Complete(pTargetFld);
    return 1;
}

// Writes a CALL with two work fields as parameters, then moves the answer out of the one that
// holds it. The program depends on the direction and the lengths on the dialect, while the order
// of the parameters, text then number, stays the same. iLength and iDecimals go to the final move
// for the receiving field.
void JnRPGGeneratorBase::GenCastCall(const char* pszText, const char* pszNumber, int fTextToNumber, int iLength,
                                     int iDecimals)
{
    RY_ASSERT(pszText && pszNumber, return);
    const char* pszTextWork = RyResText(kTxtRpgWorkZZTXT);
    const char* pszNumberWork = RyResText(kTxtRpgWorkZZNBR);
    const int iProgram = fTextToNumber ? m_rDialect.iCastToNumberProgram : m_rDialect.iCastToTextProgram;
    const int iTextLength = m_rDialect.iCastTextLength;
    const int iNumberLength = m_rDialect.iCastNumberLength;
    const int iNumberDecimals = m_rDialect.iCastNumberDecimals;
    RPGCalc(*this, "", kTxtRpgOpCALL, RyResText(iProgram), "", 0, -1, 0, 0, 99);
    // Factor 2 fills the work field before the call. The input side gets the caller's value and
    // the answer side gets blanks or zeros: for text to number, the text work field takes pszText
    // and the number work field takes *ZEROS.
    RPGCalc(*this, "", kTxtRpgOpPARM, fTextToNumber ? pszText : kBlanks, pszTextWork, iTextLength);
    RPGCalc(*this, "", kTxtRpgOpPARM, fTextToNumber ? kZeros : pszNumber, pszNumberWork, iNumberLength,
            iNumberDecimals);
    if (fTextToNumber) {
        // This one field takes the answer by MOVE, which copies digits from the right without
        // aligning decimal points. Other targets go through GenZeroAdd.
        if (std::string(pszNumber) == RyResText(kTxtRpgWorkYZSCRS))
            RPGCalc(*this, "", kTxtRpgOpMOVE, pszNumberWork, pszNumber, iLength, iDecimals);
        else
            GenZeroAdd(pszNumberWork, pszNumber, iLength, iDecimals, nullptr);
    } else {
        // Padding clears the rest of the target, so a short answer leaves no characters of a
        // longer earlier value behind it.
        GenMoveLeft(pszTextWork, pszText, iLength, iDecimals, nullptr, 1);
    }
}

int JnRPGGeneratorBase::GenSubstringInstruction(JnADBlock* pStatement)
{
    JnGenRPGFld* fields[4] = {};
    // The four operands are resolved before anything is written, so a missing one leaves no
    // half-written substring in the member.
    for (int i = 0; i < 4; ++i) {
        JnADParameter* p = pkGetInstructionToken(i + 1, pStatement);
        RY_ASSERT(p && p->pobjGetObject(), return kInternalFailure);
        fields[i] = pkGetTokenGenFld(p);
        RY_ASSERT(fields[i], return kInternalFailure);
    }
    // GenSubstring takes the last two operands in the opposite order to the statement: token 4
    // goes in third place and token 3 in fourth.
    GenSubstring(fields[0], fields[1], fields[3], fields[2]);
    return 1;
}

int JnRPGGeneratorBase::GenFieldValueNameInstruction(JnADBlock* pStatement)
{
    JnADParameter* pField = pkGetInstructionToken(1, pStatement);
    JnADParameter* pTarget = pkGetInstructionToken(2, pStatement);
    RY_ASSERT(pField && pTarget && pField->pobjGetObject() && pTarget->pobjGetObject(), return kInternalFailure);
    JnGenRPGFld* pFieldFld = pkGetTokenGenFld(pField);
    JnGenRPGFld* pTargetFld = pkGetTokenGenFld(pTarget);
    RY_ASSERT(pFieldFld && pTargetFld, return kInternalFailure);
    return GenFieldValueName(pFieldFld, pTargetFld);
}

// Writes a call of the value program, which gets a field's surrogate and current value and gives
// back a text for the target. The value is first brought into a character work field, because the
// program takes values of every type through one parameter of 32 characters.
int JnRPGGeneratorBase::GenFieldValueName(JnGenRPGFld* pField, JnGenRPGFld* pTarget)
{
    RY_ASSERT(pField && pTarget && m_pkCurFnc, return kInternalFailure);
    // The value program answers into the function's "*Returned status"; without one the call
    // has no place for its answer: nothing is written, the error names the field and the
    // statement's failure then names the statement and the function.
    JnGenRPGFld* pReturned = pkGetEnvironmentFld(m_pkCurFnc, RyResText(kTxtRpgReturnedStatus));
    if (!pReturned) {
        ReportError(kMsgRpgEnvironmentFieldNotFound, RyResText(kTxtRpgReturnedStatus));
        return kInternalFailure;
    }
    Access(pField, 0);
    char szWork[256] = "", szField[256] = "", szReturned[256] = "", szTarget[256] = "";
    // The name is built from the function's number and its next field number, so the work field
    // does not share a name with that of another function.
    pszMakeRPGName(szWork, 11, m_pkCurFnc->iGetNumber(), m_pkCurFnc->iNextField());
    pField->pszGetOperandName(szField, 0, 0);
    const int cType = pField->eGetFieldAS400Type(1);
    // A number becomes text through the cast program, with 32 as the work field's length. Other
    // types are moved left and padded, and the work field then takes the field's own length.
    if (fIsNumericType(cType))
        GenCastCall(szWork, szField, 0, 32, -1);
    else
        GenMoveLeft(szField, szWork, pField->iGetLength(), -1, nullptr, 1);
    // The prefix comes from the build options, so an installation can call its own value program;
    // YRYVAL is the default. The joined name goes through pszGetConstName to get the form the CALL
    // needs.
    const std::string strProgram = std::string(pszGetBuildOption("RPG400Val", "valuefileprefix", "YRYVAL").c_str()) +
                                   RyResText(kTxtRpgValueProgramSuffix);
    char szProgram[256] = "";
    pszGetConstName(szProgram, strProgram.c_str(), 0, AS_CHARACTER, 0, nullptr, nullptr);
    RPGCalc(*this, "", kTxtRpgOpCALL, szProgram, "", 0, -1, 0, 0, 99);
    // The PARM lines must follow the CALL directly, and their order is the called program's
    // parameter list: returned status, surrogate, value, text. Status and text enter as blanks
    // because they carry answers.
    RPGCalc(*this, "", kTxtRpgOpPARM, kBlanks, pReturned->pszGetImplName(szReturned));
    JnObj* pReal = pField->pobjGetRealObject();
    char szSurrogate[32] = "";
    // The surrogate is written as a numeric literal of at least ten digits with leading zeros: 123
    // becomes 0000000123, which just fills factor 2. A field without a real object passes ten
    // zeros.
    std::snprintf(szSurrogate, sizeof szSurrogate, "%010ld", static_cast<long>(pReal ? pReal->surGetSurrogate() : 0));
    RPGCalc(*this, "", kTxtRpgOpPARM, szSurrogate, RyResText(kTxtRpgWorkZZDDLG), 11, 0);
    RPGCalc(*this, "", kTxtRpgOpPARM, szWork, RyResText(kTxtRpgWorkZZDDLV), 32);
    RPGCalc(*this, "", kTxtRpgOpPARM, kBlanks, RyResText(kTxtRpgWorkZZDDLT), 32);
    // The target is loaded only now, after the last PARM, since a line written earlier would
    // separate the CALL from its parameters. The answer is then moved with padding, and Complete
    // stores the target back.
    Access(pTarget, 2);
    GenMoveLeft(RyResText(kTxtRpgWorkZZDDLT), pTarget->pszGetOperandName(szTarget, 2, 0), 0, -1, nullptr, 1);
    Complete(pTarget);
    return 1;
}

int JnRPGGeneratorBase::iGetUpdateIndicator(JnADBlock* pStatement, int iDefault)
{
    // A statement that reads for update gets 85 whatever default was passed; for others the
    // caller's own indicator comes back unchanged.
    return fIsForUpdate(pStatement) ? 85 : iDefault;
}
