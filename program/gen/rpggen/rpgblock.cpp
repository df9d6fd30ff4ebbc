// The RPG generators' walk of an action diagram: each block by its kind, the structured
// statements as IF/ELSE/ENDIF groups and DO loops left by LEAVE, comments and edit points as
// comment lines, the function's frame and its subroutines.
#include "program/gen/rpggen/jnrpggenbase.h"

#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jnrpgname.h"

#include "actiondiagram/assign/jnadlex.h"
#include "actiondiagram/block/jnadblock.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/object/jnobj.h"
#include "resources/ids/cppgen.h"
#include "resources/ids/rpggen.h"

#include <memory>
#include <string>

namespace {
constexpr char kSource[] = "Src\\Gen\\Rpggen\\Rpg_ad";

// The longest statement text written, and the longest comment.
constexpr int kStatementTextLen = 32753;
constexpr size_t kCommentLen = 255;

// A valid block that is not remarked out but cannot be generated.
int fIsUngeneratedError(JnADBlock* pBlock) { return !pBlock->fIsGeneratable() && pBlock->fIsOk() && !pBlock->fIsRem(); }

// The current block of the generator for the length of one operation.
class CurrentBlock {
public:
    // m_pSaved is read in the initializer list, before the body replaces the current block. As
    // GenBlock recurses, each level puts its parent's block back on every return path.
    CurrentBlock(JnRPGGeneratorBase& gen, JnADBlock* pBlock) : m_gen(gen), m_pSaved(gen.pkGetCurBlock())
    {
        gen.SetCurBlock(pBlock);
    }
    ~CurrentBlock() { m_gen.SetCurBlock(m_pSaved); }
    CurrentBlock(const CurrentBlock&) = delete;
    CurrentBlock& operator=(const CurrentBlock&) = delete;

private:
    JnRPGGeneratorBase& m_gen;
    JnADBlock* m_pSaved;
};

// The internal consistency failures met while one statement of the user is written. They are
// counted here, not logged: the statement they skip fails its function with a message. A
// statement holding others (a grid loop) counts only its own; the inner ones report theirs.
int g_nStatementFailures = 0;

void CountStatementFailure(const char*, int, const char*) { ++g_nStatementFailures; }

class StatementFailures {
public:
    // The outer count is saved before the body clears it, so a nested statement starts from zero.
    StatementFailures() : m_pfnSaved(RySetAssertHandler(CountStatementFailure)), m_nOuter(g_nStatementFailures)
    {
        g_nStatementFailures = 0;
    }
    ~StatementFailures()
    {
        // Drops the inner statement's failures. If the outer one had counted 1 and the inner one
        // 2, the outer count is 1 again afterwards.
        g_nStatementFailures = m_nOuter;
        RySetAssertHandler(m_pfnSaved);
    }
    StatementFailures(const StatementFailures&) = delete;
    StatementFailures& operator=(const StatementFailures&) = delete;
    int fFailed() const { return g_nStatementFailures != 0; }

private:
    RyAssertHandler m_pfnSaved;
    int m_nOuter;
};

// A statement the user wrote, the blocks of its own kinds: the others are structure.
int fIsUserStatement(int eKind)
{
    return eKind == BLK_ASSIGNMENT || eKind == BLK_FUNCTIONCALL || eKind == BLK_INSTRUCTION;
}
} // namespace

// The children's results are dropped on purpose of the walk: a block that fails reports itself,
// and its siblings are still generated. Only a null block makes this return 10265.
int JnRPGGeneratorBase::GenChildren(JnADBlock* pBlock)
{
    RY_ASSERT(pBlock, return 10265);
    for (JnADBlock* pChild : pBlock->rkGetChildren()) GenBlock(pChild);
    return 1;
}

void JnRPGGeneratorBase::GenStatementText(JnADBlock* pBlock)
{
    RY_ASSERT(pBlock, return);
    // The buffer is freed before the caller walks the block's children, so nesting depth does not
    // multiply its 32 KB.
    auto pszText = std::make_unique<char[]>(kStatementTextLen + 1);
    pszText[0] = '\0';
    pBlock->pszGetStatementText(pszText.get(), kStatementTextLen + 1);
    // The text goes through "%s" because a percent sign in a user's statement would otherwise be
    // read as a format.
    if (pszText[0]) PrintfComment("%s", pszText.get());
}

void JnRPGGeneratorBase::GenNarrative(JnADBlock* pBlock)
{
    RY_ASSERT(pBlock, return);
    if (!pBlock->pkGetCurrentRecord()) return;
    const char* pszNarrative = pBlock->pszGetNarrative();
    if (pszNarrative && *pszNarrative) PrintfComment("%s", pszNarrative);
}

// Writes the statement and its narrative as comment lines, then generates code from the expression
// tree that JnADLex builds from the block's tokens. GenIf and GenWhile use it for their conditions
// as well.
int JnRPGGeneratorBase::GenStatementExpr(JnADBlock* pBlock)
{
    RY_ASSERT(pBlock, return 10265);
    GenStatementText(pBlock);
    GenNarrative(pBlock);
    JnContainer<JnADToken>* pTokens = pBlock->pkGetTokens();
    JnObj* pFunction = m_pkCurFnc ? m_pkCurFnc->pobjGetRealObject() : nullptr;
    if (pTokens && pFunction) {
        JnGenRPGFnc* pFnc = m_pkCurFnc;
        // Carries success out of the scope below, so that lex is destroyed first and
        // ForgetExpressionNodes then runs whether or not an expression was generated.
        int fDone = 0;
        {
            JnADLex lex(pBlock, pFunction, pTokens, pBlock->eGetKind());
            // A root without children counts as no expression and ends in the error below, as do
            // missing tokens or no current function.
            if (JnADExprNode* pRoot = lex.pkGetRoot(); pRoot && pRoot->rkGetChildren().iGetLength() > 0) {
                GenExpression(pRoot);
                WriteEmptyCommentLine();
                fDone = 1;
            }
        }
        if (pFnc) pFnc->ForgetExpressionNodes();
        if (fDone) return 1;
    }
    ReportError(kMsgRpgNoTokenTree);
    return kMsgRpgNoTokenTree;
}

int JnRPGGeneratorBase::GenComment(JnADBlock* pBlock)
{
    RY_ASSERT(pBlock && pBlock->eGetKind() == BLK_COMMENT, return 10265);
    const char* pszComment = static_cast<JnADComment*>(pBlock)->pszGetComment();
    if (!pszComment || !*pszComment) return 1;
    std::string str = pszComment;
    // Longer comments are cut to their first 255 bytes, not wrapped.
    if (str.size() > kCommentLen) str.resize(kCommentLen);
    PrintfComment("%s", str.c_str());
    return 1;
}

int JnRPGGeneratorBase::GenSequence(JnADBlock* pBlock)
{
    RY_ASSERT(pBlock, return 10265);
    WriteFillLine('.');
    GenNarrative(pBlock);
    WriteFillLine('.');
    return GenChildren(pBlock);
}

int JnRPGGeneratorBase::GenEditPoint(JnADBlock* pBlock)
{
    RY_ASSERT(pBlock, return 10265);
    WriteFillLine('-');
    PrintfComment("%s", static_cast<JnADExitPoint*>(pBlock)->rstrName().c_str());
    GenNarrative(pBlock);
    WriteFillLine('-');
    return GenChildren(pBlock);
}

// Handles both a plain If and a When of a Case. Whens become nested groups: for three generatable
// Whens, the first two each end in an ELSE that holds the next, and GenCase closes all three
// afterwards.
int JnRPGGeneratorBase::GenIf(JnADBlock* pBlock)
{
    RY_ASSERT(pBlock, return 10265);
    GenStatementExpr(pBlock);
    GenChildren(pBlock);
    if (pBlock->fIsWhen()) {
        // The next generatable When of the Case is this one's ELSE branch.
        for (JnADBlock* p = pBlock->pkGetNextSibling(); p; p = p->pkGetNextSibling()) {
            if (p->eGetKind() != BLK_CONDITION || !p->fIsWhen()) continue;
            if (p->fIsGeneratable()) {
                GenElseLine();
                break;
            }
            if (fIsUngeneratedError(p)) CountError();
        }
    } else {
        // An Else after comments and blocks not generated closes the If itself.
        JnADBlock* pOther = pBlock->pkGetNextSibling();
        // An Else that is not generatable is passed over too. It will write no ENDIF, so the If
        // has to close itself here.
        while (pOther && (pOther->eGetKind() == BLK_COMMENT || !pOther->fIsGeneratable()))
            pOther = pOther->pkGetNextSibling();
        // When an Else does follow, GenElse writes the ENDIF; writing it here as well would close
        // the group twice.
        if (!pOther || pOther->eGetKind() != BLK_OTHERWISE) GenEndIfLine();
    }
    WriteEmptyCommentLine();
    return 1;
}

int JnRPGGeneratorBase::GenElse(JnADBlock* pBlock)
{
    RY_ASSERT(pBlock, return 10265);
    GenStatementText(pBlock);
    GenNarrative(pBlock);
    GenElseLine();
    GenChildren(pBlock);
    // The Otherwise of a Case leaves its group open, since GenCase writes the ENDIF for the When
    // it belongs to.
    if (pBlock->fIsIf()) GenEndIfLine();
    return 1;
}

int JnRPGGeneratorBase::GenCase(JnADBlock* pBlock)
{
    RY_ASSERT(pBlock, return 10265);
    GenStatementText(pBlock);
    GenNarrative(pBlock);
    GenChildren(pBlock);
    WriteEmptyCommentLine();
    // One ENDIF for each generatable When, written only after all children, because the groups are
    // nested and must stay open until the last branch is done. This test must match the one in
    // GenIf that chooses the ELSE branches, or the groups no longer balance.
    for (JnADBlock* pChild : pBlock->rkGetChildren()) {
        if (pChild->eGetKind() != BLK_CONDITION || !pChild->fIsWhen()) continue;
        if (pChild->fIsGeneratable())
            GenEndIfLine();
        else if (fIsUngeneratedError(pChild))
            CountError();
    }
    WriteEmptyCommentLine();
    return 1;
}

int JnRPGGeneratorBase::GenWhile(JnADBlock* pBlock)
{
    RY_ASSERT(pBlock, return 10265);
    // The loop is opened before its condition, so the code that evaluates the condition lies
    // inside the loop and runs again on each pass.
    GenWhileStart();
    GenStatementExpr(pBlock);
    GenChildren(pBlock);
    GenWhileEnd();
    return 1;
}

namespace {
// Whether the function's own calculations end in a Return or Terminate at their top level: no
// path then reaches their end. Subroutines stand apart from the calculations' flow.
bool fEndsInExit(JnADBlock* pRoot)
{
    // Keeps the last child that produces calculations, so a comment or remarked-out line after a
    // final Return changes nothing. A Return inside a closing If does not count: the last child is
    // then the If, and the path around it still reaches the end.
    JnADBlock* pLast = nullptr;
    for (JnADBlock* p : pRoot->rkGetChildren())
        if (p->fIsGeneratable() && !p->fIsRem() && p->eGetKind() != BLK_COMMENT && p->eGetKind() != BLK_SUBROUTINE)
            pLast = p;
    return pLast && pLast->eGetKind() == BLK_INSTRUCTION &&
           (pLast->iGetOpCode() == kOpReturn || pLast->iGetOpCode() == kOpTerminate);
}
} // namespace

int JnRPGGeneratorBase::GenFunctionBlock(JnADBlock* pBlock)
{
    JnGenRPGFnc* pFnc = m_pkCurFnc;
    // A function is written once; a second request for one already generated is refused.
    RY_ASSERT(pBlock && pFnc && !pFnc->fGenerated(), return 10265);
    const uint32_t lFnc = static_cast<uint32_t>(pFnc->iGetNumber());
    // The sequence key decides where the following lines are filed, so each SetSeqKey must come
    // before the output it places.
    SetSeqKey(kRPGKeyCalculations, lFnc, kRPGPosBanner);
    char szName[256] = "";
    PrintfCommentBanner('*', "%s", pFnc->pszGetRealName(szName));
    GenNarrative(pBlock);
    char szSave[256] = "";
    // The save name is drawn once and handed to both GenFunctionBegin and GenFunctionEnd, which
    // have to agree on it.
    pszMakeRPGName(szSave, 26, iNextSaveNo(), 0);
    GenFunctionBegin(pFnc, szSave);
    SetSeqKey(kRPGKeyCalculations, lFnc, kRPGPosBody);
    GenChildren(pBlock);
    // The start-up code for control state and printing is filed under the initialization
    // subroutine, not under this function. The key is set back to lFnc below; otherwise the
    // function's end would land there too.
    SetSeqKey(kRPGKeyCalculations, kRPGInitSubroutine, kRPGPosAdditions);
    if (pFnc->pkGetDevFile() && (pFnc->fIsTopFunction() || pFnc->fIsInternal())) {
        GenControlStateInit(pFnc);
        WriteEmptyCommentLine();
        GenPrintInit(pFnc);
        WriteEmptyCommentLine();
    }
    SetSeqKey(kRPGKeyCalculations, lFnc, kRPGPosEnd);
    // The end's own exit only where a path reaches it.
    SetExitCalled(fEndsInExit(pBlock) ? 1 : 0);
    GenFunctionEnd(pFnc, szSave);
    return 1;
}

int JnRPGGeneratorBase::GenSubroutine(JnADBlock* pBlock)
{
    RY_ASSERT(pBlock, return 10265);
    // The walk of the function's body meets its subroutines too. They write nothing then, and are
    // generated only while the function is in its subroutine phase, with m_pkCurSubr already set.
    if (!m_pkCurFnc || !m_pkCurFnc->fInSubroutines()) return 1;
    PrintfCommentBanner('=', "%s", static_cast<JnADExitPoint*>(pBlock)->rstrName().c_str());
    GenNarrative(pBlock);
    GenSubroutineBegin(m_pkCurSubr);
    GenChildren(pBlock);
    GenSubroutineEnd(m_pkCurSubr);
    return 1;
}

int JnRPGGeneratorBase::GenUnsupportedBlock(JnADBlock* pBlock)
{
    RY_ASSERT(pBlock, return 10265);
    GenStatementText(pBlock);
    GenNarrative(pBlock);
    // The statement stays visible as comment lines, but the error is still reported.
    ReportError(kMsgRpgUnsupportedBlock);
    return kMsgRpgUnsupportedBlock;
}

int JnRPGGeneratorBase::GenBlock(JnADBlock* pBlock)
{
    RY_ASSERT(pBlock, return 10265);
    JnRPGGeneratorBase& gen = *this;
    // Set before any check, so errors reported below already have this block as the current one.
    CurrentBlock current(gen, pBlock);
    if (!pBlock->fIsGeneratable()) {
        // A valid statement that is not remarked out fails the run, and says which.
        if (pBlock->fIsOk() && !pBlock->fIsRem()) ReportStatementNotGenerated(pBlock);
        // Returns 1 even for a reported statement. Remarked-out and invalid blocks are skipped
        // without a message.
        return 1;
    }
    if (!pBlock->pkGetCurrentRecord()) {
        gen.GenStatementText(pBlock);
        gen.ReportError(kMsgRpgInvalidBlock);
        return kMsgRpgInvalidBlock;
    }
    // Only user statements get the counting handler. Structural blocks keep whichever handler is
    // installed, so their failed assertions are not turned into statement errors of their own.
    if (fIsUserStatement(pBlock->eGetKind())) {
        StatementFailures failures;
        const int iResult = GenBlockOfKind(pBlock);
        // A count of zero is not enough, as 10265 can also come back as a plain result. Other
        // codes pass through: kMsgRpgNoTokenTree, for one, has already been reported by
        // GenStatementExpr.
        if (!failures.fFailed() && iResult != 10265) return iResult;
        ReportStatementNotGenerated(pBlock);
        return kMsgCppStatementNotGenerated;
    }
    return GenBlockOfKind(pBlock);
}

void JnRPGGeneratorBase::ReportStatementNotGenerated(JnADBlock* pBlock)
{
    auto pszText = std::make_unique<char[]>(1025);
    // Room for 1024 characters and the terminator. The same text and function name go into both
    // the generated error and the log; without a current function the name stays empty.
    pszText[0] = '\0';
    pBlock->pszGetStatementText(pszText.get(), 1025);
    char szName[256] = "";
    if (m_pkCurFnc) m_pkCurFnc->pszGetRealName(szName);
    JnObj* pObj = pkGenError(kMsgCppStatementNotGenerated, pszText.get(), szName);
    fJnErrorLog(pObj, pBlock, kMsgCppStatementNotGenerated, pszText.get(), szName);
}

int JnRPGGeneratorBase::GenBlockOfKind(JnADBlock* pBlock)
{
    JnRPGGeneratorBase& gen = *this;
    // The kind selects the handler and also justifies the static casts here and in the handlers,
    // so a kind must not be routed to a handler for another block class.
    switch (pBlock->eGetKind()) {
    case BLK_ASSIGNMENT: return gen.GenStatementExpr(pBlock);
    case BLK_SEQUENCE: return gen.GenSequence(pBlock);
    case BLK_WHILE: return gen.GenWhile(pBlock);
    case BLK_COMMENT: return gen.GenComment(pBlock);
    case BLK_CASE: return gen.GenCase(pBlock);
    case BLK_CONDITION: return gen.GenIf(pBlock);
    case BLK_OTHERWISE: return gen.GenElse(pBlock);
    case BLK_FUNCTION: return gen.GenFunctionBlock(pBlock);
    case BLK_FUNCTIONCALL: return gen.GenCall(static_cast<JnADFunctionCall*>(pBlock));
    case BLK_INSTRUCTION: return gen.GenInstruction(pBlock);
    case BLK_RESERVED: return gen.GenUnsupportedBlock(pBlock);
    case BLK_EXITPOINT:
    case BLK_PREPOINT:
    case BLK_POSTPOINT: return gen.GenEditPoint(pBlock);
    case BLK_PANELHANDLER: return gen.GenEventsHandler(pBlock);
    case BLK_SUBROUTINE: return gen.GenSubroutine(pBlock);
    // A kind not listed is an error, without the comment lines that GenUnsupportedBlock writes for
    // a reserved block.
    default: gen.ReportError(kMsgRpgUnsupportedBlock); return kMsgRpgUnsupportedBlock;
    }
}
