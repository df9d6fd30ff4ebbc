// The meta-code context.
#include "program/gen/adgen/jnadmetactx.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/query/jnqryobj.h"

#include "platform/ryutil/rydefault.h"

// Holds what the evaluation of meta code shares: the generator it serves, a stack of open loops
// and a table that sorts qualifier numbers into classes. The constructor fills the table and
// iGetQualifierClass searches it. The newest loop sits at the back of the loop list, and the
// destructor empties the loops before the calls.
int iMetaTokenClass(JnADParameter*) { return 0; }
int iMetaTabValue(JnADParameter*, int) { return 0; }
int fIsMetaBlock(JnADBlock*) { return 0; }

JnADMetaContext::JnADMetaContext(JnADMetaHost* pGenerator) : m_pGenerator(pGenerator)
{
    // Pairs of qualifier number and class. The numbers have gaps and do not rise with the classes
    // (2609 is 17, 2569 is 6), so a class has to be looked up, not computed. No entry may use
    // class 0, which is the answer for an unlisted number.
    m_qualifiers = {{2003, 1}, {2004, 2}, {2570, 10}, {2530, 3}, {2609, 17}, {2531, 4}, {2532, 5}, {2569, 6}};
}

JnADMetaContext::~JnADMetaContext()
{
    // Explicit, so that the loops go before the calls' data whatever order the members are
    // declared in.
    m_loops.clear();
    m_calls.FlushData();
}

void JnADMetaContext::ApplyMetaAssignment(JnADBlock*) {}
JnQryObj* JnADMetaContext::pkEvalMetaValue(JnADBlock*) { return nullptr; }
JnADBlock* JnADMetaContext::pkEvalMetaCondition(JnADBlock*) { return nullptr; }
JnADBlock* JnADMetaContext::pkSelectMetaCaseBranch(JnADBlock*) { return nullptr; }
int JnADMetaContext::fTestMetaField(JnADBlock*) { return 0; }
int JnADMetaContext::fIsPanelMetaLoop(JnADBlock*) { return 0; }
JnADFunctionCall* JnADMetaContext::pkMakeMetaCall(JnADFunction*, JnADBlock*) { return nullptr; }
const char* JnADMetaContext::pszGetMetaName(JnADBlock*) { return nullptr; }
JnObj* JnADMetaContext::pobjGetMetaTokenField(JnADBlock*) { return nullptr; }
JnObj* JnADMetaContext::pobjGetMetaFieldValue(JnADBlock*) { return nullptr; }
JnObj* JnADMetaContext::pobjGetMetaValueObject(JnADBlock*) { return nullptr; }
int JnADMetaContext::fBeginMetaLoop(JnADBlock*) { return 0; }
int JnADMetaContext::fNextMetaLoop() { return 0; }
// The pointer is borrowed from the list and ends with the loop's entry there.
JnADMetaLoop* JnADMetaContext::pkGetInnermostLoop() const { return m_loops.empty() ? nullptr : m_loops.back().get(); }
JnADMetaLoop* JnADMetaContext::pkFindLoop(int) const { return nullptr; }
JnADMetaLoop* JnADMetaContext::pkMakeMetaLoop(JnADBlock*, JnADMetaLoop*) { return nullptr; }
JnQryObj* JnADMetaContext::pobjGetLoopObject() { return nullptr; }
RyVariable* JnADMetaContext::pkGetLoopVariable(int) { return nullptr; }
JnObj* JnADMetaContext::pobjGetLoopItem() { return nullptr; }
JnObj* JnADMetaContext::pobjGetMetaField() { return nullptr; }
int JnADMetaContext::fGetLoopVarField(RyVariable**, JnObj**, JnObj**) { return 0; }
int JnADMetaContext::iGetMetaFieldAtoms(JnContainer<JnObj>&) { return 0; }
int JnADMetaContext::iGetLoopItemFlag() { return 0; }
int JnADMetaContext::iGetLoopFields(JnContainer<JnObj>&) { return 0; }
JnQryObj* JnADMetaContext::pkGetMetaValue(JnObj*, int*) { return nullptr; }
int JnADMetaContext::fIsMetaVariable(JnObj*) const { return 0; }
int JnADMetaContext::iGetQualifierClass(int iQualifier) const
{
    // Matches by value: 2530 gives 3, while 2005 is not listed and falls through to 0.
    for (const auto& [iValue, eClass] : m_qualifiers)
        if (iValue == iQualifier) return eClass;
    return 0;
}
int JnADMetaContext::fTraverseAllQualifiers()
{
    // The setting is read at the first call and kept for the life of the process; a later change
    // to it is not seen.
    static const int s_f = GetDefault("GeneratorOption", "Traverse All Meta Query Qualifiers", 0);
    return s_f;
}
