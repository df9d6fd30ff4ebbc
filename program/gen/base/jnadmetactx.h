// The state of meta-code expansion for the function being generated: the meta variables and
// their values, the running meta loops, the calls built from meta calls, and the answers to
// the language generators' meta statements. It writes no code itself.
#pragma once

#include "program/gen/base/jnadmetaloop.h"

#include "repository/query/ryquerystoremgr.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

class JnObj;
class JnQryObj;
class JnQryTrp;
class JnVerb;
class JnADBlock;
class JnADFunction;
class JnADFunctionCall;
class JnADMemStr;
class JnADParameter;
class RyVariable;
class RyVariableStore;
class RyVariableStoreView;

// What the context needs of the generator that owns it.
class JnADMetaHost {
public:
    virtual ~JnADMetaHost() = default;
    // The function being generated.
    virtual JnObj* pobjGetMetaFunction() = 0;
    // The generated function's variable store; null when it has none.
    virtual RyVariableStore* pkGetMetaVariableStore() = 0;
    // The diagram now being generated; null when none is loaded.
    virtual JnADMemStr* pkGetMetaDiagram() = 0;
};

// The token classes of a meta statement's parameters.
enum : int {
    AD_META_TOK_VARIABLE = 1,
    AD_META_TOK_FIELD = 3,
    AD_META_TOK_OBJECT = 4,
    AD_META_TOK_OBJECT2 = 5,
    AD_META_TOK_VERB = 10,
    AD_META_TOK_END = 11,
    AD_META_TOK_CLASS = 12,
    AD_META_TOK_SPECIAL = 13,
    AD_META_TOK_SYSTEM = 16,
    AD_META_TOK_NAME_KIND = 18,
    AD_META_TOK_CALL_CLASS = 19,
    AD_META_TOK_TYPE = 22,
};

// The class of a meta statement's parameter: its description's, else what it carries.
int iMetaTokenClass(JnADParameter* pParameter);
// The value of the parameter's table operation of the qualifier table (2002, 2005, ...);
// 0 when it has none.
int iMetaTabValue(JnADParameter* pParameter, int iTable);

// What a generator does with a meta statement, by its operation.
enum class JnADMetaStep : uint8_t {
    // The context begins a loop (fBeginMetaLoop); the statements inside are written once for
    // each item it visits, and the loop ends with the last.
    kLoop,
    // The context picks the branch whose statements are written (pkSelectMetaCaseBranch).
    kCase,
    // The context picks the statement's own statements or its +Else's (pkEvalMetaCondition).
    kCondition,
    // The context changes a meta variable's value (ApplyMetaAssignment); nothing is written.
    kValue,
    // An Else: the statement before it writes it; nothing of its own.
    kElse,
    // The family writes it through its hook of the write.
    kWrite,
};

// The writes of the meta statements a family gives, one hook each (JnADGenerator).
enum class JnADMetaWrite : uint8_t {
    kNone,
    kFieldTest,
    kCall,
    kSetValue,
    kSetEmpty,
    kStateTest,
    kSetFocus,
    kSetState,
    kIfFocus,
    kIfInputCapable,
    kSetName,
    kSetText,
    kCast,
    kSetOccurrence,
    kIfValue,
    kNameOf,
};

struct JnADMetaOperation {
    int iOp;
    JnADMetaStep eStep;
    JnADMetaWrite eWrite;
};

// Every meta operation, by id: the one list of what each does.
std::span<const JnADMetaOperation> MetaOperations();
// The operation's row; null for an operation that is no meta statement's.
const JnADMetaOperation* pkFindMetaOperation(int iOp);

// Whether the statement is a generatable meta statement.
int fIsMetaBlock(JnADBlock* pBlock);
// Whether the operation is a meta statement's.
int fIsMetaOp(int iOp);
// Whether the operation is one of the meta loops.
int fIsMetaLoopOp(int iOp);

class JnADMetaContext {
public:
    explicit JnADMetaContext(JnADMetaHost* pGenerator);
    JnADMetaContext(const JnADMetaContext&) = delete;
    JnADMetaContext& operator=(const JnADMetaContext&) = delete;
    // Deletes the loops left, the calls and the store views.
    ~JnADMetaContext();

    // ---- statements ----
    void ApplyMetaAssignment(JnADBlock* pBlock);
    JnQryObj* pkEvalMetaValue(JnADBlock* pBlock);
    JnADBlock* pkEvalMetaCondition(JnADBlock* pBlock);
    JnADBlock* pkSelectMetaCaseBranch(JnADBlock* pBlock);
    int fTestMetaField(JnADBlock* pBlock);
    int fIsPanelMetaLoop(JnADBlock* pBlock);
    JnADFunctionCall* pkMakeMetaCall(JnADFunction* pFunction, JnADBlock* pBlock);
    // Valid until the next call.
    const char* pszGetMetaName(JnADBlock* pBlock);
    JnObj* pobjGetMetaTokenField(JnADBlock* pBlock);
    JnObj* pobjGetMetaFieldValue(JnADBlock* pBlock);
    JnObj* pobjGetMetaValueObject(JnADBlock* pBlock);

    // ---- loops ----
    int fBeginMetaLoop(JnADBlock* pBlock);
    int fNextMetaLoop();
    JnADMetaLoop* pkGetInnermostLoop() const;
    JnADMetaLoop* pkFindLoop(int iKind) const;
    // The loop for the statement, or null; the context loop found by fBeginMetaLoop.
    JnADMetaLoop* pkMakeMetaLoop(JnADBlock* pBlock, JnADMetaLoop* pContext);

    // ---- the current loop state ----
    JnQryObj* pobjGetLoopObject();
    RyVariable* pkGetLoopVariable(int fOwnOnly);
    JnObj* pobjGetLoopItem();
    JnObj* pobjGetMetaField();
    int fGetLoopVarField(RyVariable** ppVariable, JnObj** ppField, JnObj** ppItem);
    int iGetMetaFieldAtoms(JnContainer<JnObj>& atoms);
    int iGetLoopItemFlag();
    int iGetLoopFields(JnContainer<JnObj>& fields);

    // Deletes the loops of the last function generated and the variable store views of its
    // meta calls (a language generator that generates several functions into one file, before
    // each).
    void ClearLoops();

    // ---- meta variables ----
    // Forgets every meta variable and its value.
    void ClearMetaVariables();
    // The value of the defined meta variable the object names, null when it is not defined.
    JnQryObj* pkGetMetaValue(JnObj* pVariable, int* piNumber = nullptr);
    int fIsMetaVariable(JnObj* pVariable) const;
    const JnContainer<JnObj>& rkGetMetaVariables() const { return m_variables; }

    // The variable class of a variable-class qualifier value; 0 for an unknown one.
    int iGetQualifierClass(int iQualifier) const;
    RyQueryStoreClient& rkGetClient() { return m_client; }
    JnADMetaHost* pkGetGenerator() const { return m_pGenerator; }
    const JnContainer<JnADFunctionCall>& rkGetMetaCalls() const { return m_calls; }

    // "Traverse All Meta Query Qualifiers" of section "GeneratorOption", read once per run.
    static int fTraverseAllQualifiers();

private:
    struct MetaValue {
        JnQryObj* pValue;
        int iNumber;
    };
    void DefineVariable(JnObj* pVariable, JnQryObj* pValue);
    void RemoveVariable(JnObj* pVariable);
    JnQryObj* pkNumberObject(int iNumber);
    JnQryObj* pkQuery(JnObj* pObj);
    JnQryObj* pkValueAsObject(const MetaValue& value);
    JnQryObj* pkFollowLoopVerb(JnVerb* pVerb, JnObj* pFilter, int iSelector);
    JnQryObj* pkEvalLoopObjectState(int iValue);
    JnQryObj* pkEvalFieldMembership(int iValue);
    JnQryObj* pkEvalSystemValue(int iKind, int iSurrogate);
    JnQryObj* pkEvalAttributeQualifier(int iValue);
    JnADMetaLoop* pkContextLoop(JnADBlock* pBlock);
    RyVariableStore* pkStoreOf(JnObj* pFunction);
    RyVariable* pkVariableOfLoop(JnADMetaLoop* pLoop);

    JnADMetaHost* m_pGenerator;
    RyQueryStoreClient m_client;
    // The meta variables in definition order, with their values by variable.
    JnContainer<JnObj> m_variables;
    std::unordered_map<JnObj*, MetaValue> m_values;
    // The qualifier table: qualifier value and variable class, in order.
    std::vector<std::pair<int, int>> m_qualifiers;
    std::vector<std::unique_ptr<RyVariableStoreView>> m_views;
    // Innermost last.
    std::vector<std::unique_ptr<JnADMetaLoop>> m_loops;
    JnContainer<JnADFunctionCall> m_calls;
    RyString m_strName;
};
