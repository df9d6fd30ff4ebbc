// The action-diagram generator base.
#include "program/gen/base/jnadgenerator.h"

#include "program/gen/base/jngenlang.h"
#include "program/gen/base/jngenpnl.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/query/jnadmemstr.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "resources/ids/cppgen.h"
#include "resources/ids/gendriver.h"
#include "tables/ryopids.h"
#include "winbase/error/errreport.h"

#include <cstdarg>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
// Holds what the action-diagram generators of all languages share. A function's diagram can first
// be tested with fDiagramGeneratable, which loads a copy of its own and reports the first
// statement that must not be generated. The generator base then loads diagram and variables in its
// constructor, and fGenMetaStatement carries each meta statement out through the meta context or
// passes it to a virtual hook, whose default warns and writes no code. The usage lists filled
// meanwhile go into the model when UpdateUsageTriples is called, so that call belongs after the
// generation.
const char* const kSource = "Src\\Gen\\Adgen\\Adgen";

int iOption(const char* pszSection, const char* pszKey, const char* pszDefault)
{
    // Text that does not start with a number reads as 0, so an option set to "yes" counts as
    // switched off.
    return std::atoi(pszGetBuildOption(pszSection, pszKey, pszDefault).c_str());
}
} // namespace

JnADParameter* pkGetInstructionToken(int iParm, JnADBlock* pStatement)
{
    // Hides the file-level constant of the same name within this function, for the assert below.
    const char* const kSource = "Src\\Gen\\Rpggen\\Rpg_ins";
    RY_ASSERT(pStatement && iParm >= 1, return nullptr);
    JnADOperation* pOperation = pStatement->pkGetOperation(0, 1);
    if (!pOperation) return nullptr;
    int i = 0;
    for (JnADParameter* p : pOperation->rkGetParameters())
        if (++i == iParm) return p;
    return nullptr;
}

int fIsForUpdate(JnADBlock* pStatement)
{
    // Null is caught here because pkGetInstructionToken would report it as a failed assert.
    JnADParameter* pOption = pStatement ? pkGetInstructionToken(2, pStatement) : nullptr;
    return pOption && pOption->iGetPreference() == kADPreferenceForUpdate;
}

std::vector<std::string> SplitTextLines(const std::string& str)
{
    std::vector<std::string> lines;
    size_t iFrom = 0;
    while (iFrom < str.size()) {
        // For "a\r\nb" the first pass finds the carriage return at 1 and keeps "a"; the second
        // starts at 2, on the line feed, and keeps nothing; the third keeps "b". Without a further
        // line end the rest of the text is the last line.
        size_t iTo = str.find_first_of("\r\n", iFrom);
        if (iTo == std::string::npos) iTo = str.size();
        if (iTo > iFrom) lines.push_back(str.substr(iFrom, iTo - iFrom));
        iFrom = iTo + 1;
    }
    return lines;
}

std::string sGetTextOfObject(JnObj* pObj, int fNarrative)
{
    RY_ASSERT(pObj, return std::string());
    // Stays -1 for a type without a text of its own, and the result is then empty.
    int iProperty = -1;
    JnObjType* pType = pObj->pkGetObjType();
    if (fNarrative)
        iProperty = LP_NARRATIVE;
    else if (pType == pk_TYPE_Label)
        iProperty = LP_LABEL;
    else if (pType == pk_TYPE_Value)
        iProperty = LP_VALUE;
    else if (pType == pk_TYPE_Message || pType == pk_TYPE_SourceCode)
        iProperty = LP_MESSAGE;
    std::string strText;
    if (iProperty >= 0)
        if (JnLargeProperty* pProp = pObj->pkFindLargeProperty(static_cast<PropType>(iProperty), 1)) {
            // The text is handed over as an array this function must free, hence the array form of
            // unique_ptr. It may be null, which must not reach the string assignment.
            std::unique_ptr<char[]> pszText(pProp->pszGetText());
            if (pszText) strText = pszText.get();
        }
    return strText;
}

int fIsBreakOutsideLoop(JnADBlock* pStatement)
{
    // Any other statement answers 0, so callers can ask about each statement without checking its
    // kind first.
    if (!pStatement || pStatement->eGetKind() != BLK_INSTRUCTION || pStatement->iGetOpCode() != kOpBreak) return 0;
    // The nearest enclosing block of these kinds decides. A Break in an If in a While passes the
    // If, meets the While and gives 0; a Break in a subroutine block that itself stands in a While
    // meets the subroutine first and gives 1.
    for (JnADBlock* p = pStatement->rpkParent(); p; p = p->rpkParent()) {
        const int eKind = p->eGetKind();
        if (eKind == BLK_WHILE) return 0;
        // A subroutine and a handler are code of their own: a loop around their call holds
        // none of their statements.
        if (eKind == BLK_SUBROUTINE || eKind == BLK_PANELHANDLER || eKind == BLK_FUNCTION) return 1;
    }
    return 1;
}

void ReportBreakOutsideLoop(JnObj* pFunction, JnADBlock* pStatement)
{
    fJnErrorLog(pFunction, pStatement, kMsgBreakOutsideLoop, pFunction ? pFunction->pszGetName() : "");
}

namespace {
// fInMeta: the statement is or stands in a meta statement, whose statements are written once
// per object it finds, and not at all when it finds none: their check is the meta walk's.
JnADBlock* pkFirstRefusedIn(JnADBlock* pBlock, int fInMeta)
{
    // Returning here passes over the whole subtree, so live statements below a deleted or
    // remarked-out one are not looked at either.
    if (!pBlock || !pBlock->fIsOk() || pBlock->fIsRem()) return nullptr;
    // Once set, the flag is handed down to all descendants. It lifts just the validity check;
    // placeholders and misplaced Breaks are refused inside meta statements as well.
    fInMeta = fInMeta || fIsMetaOp(pBlock->iGetOpCode());
    if (pBlock->fIsImportPlaceholder() || (!fInMeta && !pBlock->rfValid()) || fIsBreakOutsideLoop(pBlock))
        return pBlock;
    // The block was tested before its children and these go in order, so the result is the first
    // refused statement as the diagram reads.
    for (JnADBlock* pChild : pBlock->rkGetChildren())
        if (JnADBlock* pRefused = pkFirstRefusedIn(pChild, fInMeta)) return pRefused;
    return nullptr;
}
} // namespace

JnADBlock* pkFirstRefusedStatement(JnADBlock* pRoot) { return pkFirstRefusedIn(pRoot, 0); }

int fDiagramGeneratable(JnObj* pFunction)
{
    if (!pFunction) return 1;
    // The generator loads it again and says what its checks find; said once, there.
    JnMessagesSuspended quiet;
    JnADMemStr diagram;
    diagram.Init(pFunction, nullptr, nullptr, nullptr);
    // Loaded with the same calls as in the JnADGenerator constructor, so that the check sees the
    // diagram the generator will see; keep the two alike.
    diagram.BuildStructure(1);
    JnADBlock* pRefused = pkFirstRefusedStatement(diagram.pkGetRootBlock());
    if (!pRefused) return 1;
    // Messages must flow again before the reports below, or the function would be refused without
    // a word.
    quiet.Resume();
    // The refused statement does not carry its reason, so the Break test is repeated to choose the
    // message.
    if (fIsBreakOutsideLoop(pRefused)) {
        ReportBreakOutsideLoop(pFunction, pRefused);
        return 0;
    }
    // A placeholder's text is its narrative, the mark and the line that did not read.
    std::string strText;
    if (pRefused->fIsImportPlaceholder()) {
        strText = pRefused->pszGetNarrative();
    } else {
        char szText[1025] = "";
        // The statement text is limited by the buffer to 1024 characters and is copied out, since
        // the buffer ends with this block.
        pRefused->pszGetStatementText(szText, sizeof szText);
        strText = szText;
    }
    const std::string strFunction = std::string("'") + (pFunction->pszGetName() ? pFunction->pszGetName() : "") + "'";
    fJnErrorLog(pFunction, pRefused, kMsgCppStatementNotGenerated, strText.c_str(), strFunction.c_str());
    return 0;
}

JnADGenerator::JnADGenerator(JnObj* pFunction, int fInterfaceOnly) : JnGnr(pFunction, nullptr, 255)
{
    m_pDiagram = std::make_unique<JnADMemStr>();
    m_fUsageTriples = iOption("Options", "Generate Usage Triples", "0") != 0;
    m_pDiagram->Init(pFunction, nullptr, nullptr, nullptr);
    m_pDiagram->BuildStructure(1);
    if (pFunction) {
        // The view keeps the store alive, and m_pVarStore merely points into it. Without a
        // function both stay null, the assert reports it, and the list of valid variables stays
        // empty.
        m_pStoreView = std::make_unique<RyVariableStoreView>(pFunction);
        m_pVarStore = m_pStoreView->pkGetStore();
    }
    RY_ASSERT(m_pVarStore);
    if (m_pVarStore) {
        m_pVarStore->LookUp(0);
        m_pVarStore->GetValidVariables(m_validVariables);
    }
    // Starts at the function's own diagram; the pointer owns nothing, so a diagram set later
    // through SetCurrentDiagram must be kept alive by its caller.
    m_pCurrentDiagram = m_pDiagram.get();
    m_iParameterInterface = iOption(RyResText(kTxtRPG400FncSection), RyResText(kTxtParameterInterfaceKey), "1");
    m_fCSharpInterfaces = fGenInterfacesWanted(kGenGroupCSharp);
    m_fJavaInterfaces = fGenInterfacesWanted(kGenGroupJava);
    // Reduced to 0 or 1 because the member is a single byte: a flag value of 256 would otherwise
    // be stored as 0.
    m_fInterfaceOnly = fInterfaceOnly ? 1 : 0;
}

JnADGenerator::~JnADGenerator()
{
    // Cleared first, since it may point to the diagram deleted next. That diagram goes while the
    // variable store and the other members still exist.
    m_pCurrentDiagram = nullptr;
    m_pDiagram.reset();
}

JnObj* JnADGenerator::pobjGetMetaFunction() { return pobjGetRealObject(); }

int JnADGenerator::fGenMetaStatement(int iCol, JnADBlock* pStatement)
{
    const JnADMetaOperation* pRow = pStatement ? pkFindMetaOperation(pStatement->iGetOpCode()) : nullptr;
    // Answers 1, as if written, since a statement that is no meta operation or is not generatable
    // lacks no writer.
    if (!pRow || !pStatement->fIsGeneratable()) return 1;
    JnADMetaContext& ctx = m_metaContext;
    // A statement inside this one answers for itself.
    const int fOuter = m_fMetaWithoutWriter;
    // Each statement starts with a clear flag and puts the outer one back at the end. If a
    // statement inside a loop has no writer, its own call answers 0 while the loop's call can
    // still answer 1.
    m_fMetaWithoutWriter = 0;
    switch (pRow->eStep) {
    case JnADMetaStep::kLoop:
        // Written before the loop is begun, so it appears even when the loop finds no object and
        // the body is written zero times.
        GenMetaLoopHead(iCol, pStatement);
        if (ctx.fBeginMetaLoop(pStatement))
            while (ctx.fNextMetaLoop()) GenMetaBody(iCol, pStatement);
        break;
    case JnADMetaStep::kCase:
        // With no matching branch nothing is written, and the answer is still 1.
        if (JnADBlock* pBranch = ctx.pkSelectMetaCaseBranch(pStatement)) GenMetaBody(iCol, pBranch);
        break;
    case JnADMetaStep::kCondition:
        // The context returns the block whose statements apply, the condition itself or its Else,
        // or null when neither does.
        if (JnADBlock* pChosen = ctx.pkEvalMetaCondition(pStatement)) GenMetaBody(iCol, pChosen);
        break;
    // Changes values in the meta context and writes no code itself; statements generated later see
    // the new values.
    case JnADMetaStep::kValue: ctx.ApplyMetaAssignment(pStatement); break;
    // Writes nothing by itself: an Else is reached through the condition that chooses it.
    case JnADMetaStep::kElse: break;
    case JnADMetaStep::kWrite:
        switch (pRow->eWrite) {
        case JnADMetaWrite::kNone: break;
        case JnADMetaWrite::kFieldTest: GenMetaFieldTest(iCol, pStatement); break;
        case JnADMetaWrite::kCall: GenMetaCall(iCol, pStatement); break;
        case JnADMetaWrite::kSetValue: GenMetaSetValue(iCol, pStatement); break;
        case JnADMetaWrite::kSetEmpty: GenMetaSetEmpty(iCol, pStatement); break;
        case JnADMetaWrite::kStateTest: GenMetaStateTest(iCol, pStatement); break;
        case JnADMetaWrite::kSetFocus: GenMetaSetFocus(iCol, pStatement); break;
        case JnADMetaWrite::kSetState: GenMetaSetState(iCol, pStatement); break;
        case JnADMetaWrite::kIfFocus: GenMetaIfFocus(iCol, pStatement); break;
        case JnADMetaWrite::kIfInputCapable: GenMetaIfInputCapable(iCol, pStatement); break;
        case JnADMetaWrite::kSetName: GenMetaSetName(iCol, pStatement); break;
        case JnADMetaWrite::kSetText: GenMetaSetText(iCol, pStatement); break;
        case JnADMetaWrite::kCast: GenMetaCast(iCol, pStatement); break;
        case JnADMetaWrite::kSetOccurrence: GenMetaSetOccurrence(iCol, pStatement); break;
        case JnADMetaWrite::kIfValue: GenMetaIfValue(iCol, pStatement); break;
        case JnADMetaWrite::kNameOf: GenMetaNameOf(iCol, pStatement); break;
        }
        break;
    }
    // The flag must be read before the outer value is put back, because MetaWithoutWriter sets it
    // during the steps above.
    const int fWritten = !m_fMetaWithoutWriter;
    m_fMetaWithoutWriter = fOuter;
    return fWritten;
}

namespace {
// Wraps the variable arguments into the va_list that fReportV takes; the result is held so that
// va_end runs before the return.
int fReportMeta(JnGnr& gen, const JnGnrReport& how, int iMsgId, ...)
{
    va_list args;
    va_start(args, iMsgId);
    const int f = gen.fReportV(how, iMsgId, args);
    va_end(args);
    return f;
}
} // namespace

void JnADGenerator::MetaWithoutWriter(JnADBlock* pStatement)
{
    // Said once for the statement, however often a loop around it comes by.
    if (m_fMetaWithoutWriter) return;
    // Also makes fGenMetaStatement answer 0 for the statement being written.
    m_fMetaWithoutWriter = 1;
    fReportMeta(*this, {.pObj = pobjGetRealObject(), .pStatement = pStatement}, kMsgCppUnsupportedInstruction,
                RyResText(kTxtCppWarningLetter));
}

// This default and those below let a language family override just the operations it supports. An
// override must not call the base, or the statement would be warned about and counted as
// unwritten.
void JnADGenerator::GenMetaBody(int, JnADBlock* pStatement) { MetaWithoutWriter(pStatement); }
void JnADGenerator::GenMetaFieldTest(int, JnADBlock* pStatement) { MetaWithoutWriter(pStatement); }
void JnADGenerator::GenMetaCall(int, JnADBlock* pStatement) { MetaWithoutWriter(pStatement); }
void JnADGenerator::GenMetaSetValue(int, JnADBlock* pStatement) { MetaWithoutWriter(pStatement); }
void JnADGenerator::GenMetaSetEmpty(int, JnADBlock* pStatement) { MetaWithoutWriter(pStatement); }
void JnADGenerator::GenMetaStateTest(int, JnADBlock* pStatement) { MetaWithoutWriter(pStatement); }
void JnADGenerator::GenMetaSetFocus(int, JnADBlock* pStatement) { MetaWithoutWriter(pStatement); }
void JnADGenerator::GenMetaSetState(int, JnADBlock* pStatement) { MetaWithoutWriter(pStatement); }
void JnADGenerator::GenMetaIfFocus(int, JnADBlock* pStatement) { MetaWithoutWriter(pStatement); }
void JnADGenerator::GenMetaIfInputCapable(int, JnADBlock* pStatement) { MetaWithoutWriter(pStatement); }
void JnADGenerator::GenMetaSetName(int, JnADBlock* pStatement) { MetaWithoutWriter(pStatement); }
void JnADGenerator::GenMetaSetText(int, JnADBlock* pStatement) { MetaWithoutWriter(pStatement); }
void JnADGenerator::GenMetaCast(int, JnADBlock* pStatement) { MetaWithoutWriter(pStatement); }
void JnADGenerator::GenMetaSetOccurrence(int, JnADBlock* pStatement) { MetaWithoutWriter(pStatement); }
void JnADGenerator::GenMetaIfValue(int, JnADBlock* pStatement) { MetaWithoutWriter(pStatement); }
void JnADGenerator::GenMetaNameOf(int, JnADBlock* pStatement) { MetaWithoutWriter(pStatement); }

JnObj* JnADGenerator::pobjUsageFunction()
{
    // While a called diagram is current its function is the subject of the triples; a diagram
    // without a function falls back to the generator's object.
    JnObj* pFunction = m_pCurrentDiagram ? m_pCurrentDiagram->pobjGetFunction() : nullptr;
    return pFunction ? pFunction : pobjGetRealObject();
}

void JnADGenerator::UpdateUsageTriples()
{
    if (!m_fUsageTriples) return;
    UpdateMetaCallTriples();
    UpdateCallTriples();
    UpdateMessageTriples();
    UpdateSourceTriples();
    UpdateLabelTriples();
    UpdateTopicTriples();
}

void JnADGenerator::UpdateTriplesOf(JnVerb* pVerb, JnUsageList& used)
{
    // Tested here too, because the single updates are public and can be called without going
    // through UpdateUsageTriples.
    if (m_fUsageTriples)
        UpdateUsageTriplesOf(pobjUsageFunction(), pVerb, used, m_metaContext.rkGetClient().GetQueryStore());
}

void JnADGenerator::UpdateCallTriples()
{
    UpdateTriplesOf(pk_VERB_FncGeneratedCallFnc, m_called);
    // Emptied even when triples are switched off, so that the next update handles the calls
    // gathered since this one.
    m_called.Clear();
}

void JnADGenerator::UpdateMessageTriples() { UpdateTriplesOf(pk_VERB_FncUsesMsg, m_messages); }

void JnADGenerator::UpdateSourceTriples() { UpdateTriplesOf(pk_VERB_FncUsesSrc, m_sources); }

const char* JnADGenerator::pszFormatVarField(RyString& str, RyVariable* pVar, JnObj* pField)
{
    // A variable IN and a field Name give "IN/Name"; without either the text is "/<All>".
    std::string strText = pVar ? pVar->pszName() : "";
    strText += "/";
    strText += pField ? pField->pszGetName() : "<All>";
    str = strText.c_str();
    // The pointer belongs to the caller's string and is valid until that string changes or goes
    // away.
    return str.c_str();
}

int JnADGenerator::fVarHasField(JnObj* pField, RyVariable* pVar)
{
    // Both null tests come first, as the field list is reached through the variable.
    return pField && pVar && pVar->rFields().Has(pField) ? 1 : 0;
}

JnGenPnlElem* JnADGenerator::pkGetGenPnlElem(JnPnlElem* pElem)
{
    // Having no generation panel is a normal state here, so null is returned without a report.
    return m_pGenPnl ? m_pGenPnl->pkGetGenPnlElem(pElem) : nullptr;
}

JnGenPnlElem* JnADGenerator::pkFindElemReferring(JnGenPnlElem* pElem)
{
    return m_pGenPnl ? m_pGenPnl->pkFindElemReferring(pElem) : nullptr;
}
