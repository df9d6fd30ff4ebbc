// The statement parser's semantic phase: each accepted word sequence is replayed through
// the actions of the state table into a parse path of parse items, whose checks then test
// them against the model; and the marking of faulty words and items in the entry line.
#pragma once

#include "actiondiagram/parse/ryadword.h"

#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rytypes.h"

#include <memory>
#include <utility>
#include <vector>

class JnADTabOperation;
class JnADTabToken;
class JnObj;
class JnObjType;
class JnVerb;
class RyADParseProgress;
class RyPanelElement;
class RyVariable;

// The semantic actions, the numbers of the state table's AD_SEMANTIC_PHASE row.
enum RyADAction : int {
    kActVariable = 1,
    kActObjectType = 2,
    kActLibrary = 3,
    kActObject = 4,
    kActSecondChain = 5,
    kActThroughAttribute = 6,
    kActIndex = 7,
    kActOperator = 8,
    kActLeftParen = 9,
    kActRightParen = 10,
    kActKeyword = 11,
    kActText = 12,
    kActVariableSubgroup = 13,
    kActPanelEvent = 14,
    kActTextString = 15,
    kActPreference = 16,
    kActComma = 17,
    kActSavedChain = 18,
    kActControlState = 19,
    kActVerb = 20,
    kActQueryConfig = 21,
    kActQueryViewDerived = 22,
    kActQueryObjectDerived = 23,
    kActQuerySubjectType = 24,
    kActQueryCurrent = 25,
    kActThirdChain = 26,
    kActField = 27,
    kActView = 28,
    kActMessage = 29,
    kActSourceCode = 30,
    kActFunctionItem = 31,
    kActVariableLibrary = 32,
    kActArraySubfieldKind = 33,
    kActDot = 34,
    kActArraySubfield = 35,
    kActFunctionMarker = 40,
    kActComponent = 41,
    kActInstructionOperand = 42,
    kActVariableKind = 43,
    kActQualifyingField = 44,
    kActEventMethod = 45,
    kActInterface = 46,
    kActFunction = 47,
    kActQueryVariableDerived = 48,
};

// The item checks, the numbers of the state table's AD_SEMANTIC_FUN row.
enum RyADCheck : int {
    kChkLeftOperator = 1,
    kChkRightOperator = 2,
    kChkValue = 3,
    kChkField = 4,
    kChkCharacterField = 5,
    kChkNumericField = 6,
    kChkPanelRegion = 7,
    kChkReportRegion = 8,
    kChkNone = 9,
    kChkElementaryField = 10,
    kChkObjectField = 11,
    kChkSingleAssignment = 12,
    kChkPanelOrPageRegion = 13,
};

// One operand, operator, separator, keyword or literal of a reading.
class RyADParseItem {
public:
    RyADParseItem() = default;
    RyADParseItem(const RyADParseItem&) = default;
    RyADParseItem& operator=(const RyADParseItem&) = default;

    int Equals(const RyADParseItem& other) const;

    // Records a failure: the item becomes invalid, its error count grows by the weight and
    // the message (0 for none) is listed.
    void Fail(int iMessage, int iWeight = 1);

    // ---- object resolution and the rules the validation uses; each answers whether the
    // item passed ----
    int ResolveObjects(RyADEntryContext& context, const JnADTabOperation* pStatement);
    int CheckFunction(RyADEntryContext& context);
    int CheckOperandType(RyADEntryContext& context, const JnADTabOperation* pStatement);
    int CheckFieldInVariable(RyADEntryContext& context);
    int CheckVariableGroup(RyADEntryContext& context);
    int ResolveAttribute(RyADEntryContext& context, std::vector<JnObj*>& qualifiers);
    // Each object of the list, from the last, must scope the one after it, ending at pEnd.
    int CheckScopeChain(RyADEntryContext& context, const std::vector<JnObj*>& list, JnObj* pEnd, int fSilent = 0);

    JnObj* pObj = nullptr;
    JnObj* pOperandType = nullptr;
    JnObj* pQualified = nullptr;
    JnObj* pValue = nullptr;
    JnObj* pAttribute = nullptr;
    JnObj* pSecondary = nullptr;
    JnObj* pFunction = nullptr;
    JnObj* pIndex = nullptr;
    JnObj* pFunctionMarker = nullptr;
    int32_t fLvalue = 0;
    int32_t fValid = 1;
    int32_t iErrors = 0;
    // The ids of the messages logged against the item, with a count each.
    std::vector<std::pair<int, int>> messages;
    RyString strText;
    const JnADTabOperation* pEntry = nullptr;
    const JnADTabOperation* pInstructionEntry = nullptr;
    int32_t iKind = RyADWordTypes::AD_UNKNOWN;
    int32_t iSpanStart = -1;
    int32_t iSpanEnd = -1;
    RyVariable* pVariable = nullptr;
    JnVerb* pVerb = nullptr;
    std::vector<JnObj*> chain;
    std::vector<JnObj*> savedChain;
    std::vector<JnObj*> secondChain;
    std::vector<JnObj*> thirdChain;
    std::vector<int> checks;
    JnObjType* pObjType = nullptr;
    int32_t iPendingLibrary = 0;
    int32_t iConfigKind = 0;
    int32_t iConfigId = 0;
    RyString strVariableText;
    RyString strSubgroupText;
    int32_t iVariableLibrary = 0;
    int32_t fAttributeQualified = 0;
    int32_t fIndexed = 0;
    int32_t fInIndex = 0;
    int32_t fArray = 0;
    JnADTabToken* pOperatorToken = nullptr;
    int32_t fQualifiesNext = 0;
    // The panel element a panel event names.
    RyPanelElement* pElement = nullptr;
};

// One reading of the statement.
class RyADParsePath {
public:
    RyADParsePath() = default;
    // A deep copy of the items; the copy is valid.
    RyADParsePath(const RyADParsePath& other);
    RyADParsePath& operator=(const RyADParsePath&) = delete;

    // Replays the linear sequence from its root word into a new path appended to the list.
    static RyADParsePath* Replay(const RyADWordNode* pFirst, RyADEntryContext& context,
                                 const JnADTabOperation* pStatement,
                                 std::vector<std::unique_ptr<RyADParsePath>>& paths);
    // The one or two actions of one word.
    void RunActions(const RyADWord& word, const RyADWordNode* pNode);
    void StartItem() { m_pCurrent = nullptr; }
    RyADParseItem& CurrentItem();
    int Equals(const RyADParsePath& other) const;

    const std::vector<std::unique_ptr<RyADParseItem>>& rItems() const { return m_items; }
    int32_t fValid = 1;
    int32_t iLowestWeightedSum = 0;
    int32_t iLowestMaxWeight = 0;
    int32_t iLowestCount = 0;

private:
    struct Actions;
    void RunAction(int iAction, const RyADWord& word, const RyADWordNode* pNode, int fReturnState);
    void StartUnlessEmpty();
    void Check(const RyADWord& word);
    void Span(const RyADWord& word);
    void AppendObject(const RyADWord& word);

    const JnADTabOperation* m_pStatement = nullptr;
    std::vector<std::unique_ptr<RyADParseItem>> m_items;
    RyADParseItem* m_pCurrent = nullptr;
};

using RyADParsePaths = std::vector<std::unique_ptr<RyADParsePath>>;

// Replays every accepted sequence: each is copied into a lattice of its own, walked again
// and turned into a parse path. 0 when cancelled.
int RunSemanticPhase(const RyADSyntaxResults& results, RyADEntryContext& context, const JnADTabOperation* pStatement,
                     RyADParsePaths& paths, RyADParseProgress* pProgress);

// The check pass: the check kinds of every valid item of every path. 0 when cancelled.
int CheckPathItems(RyADParsePaths& paths, RyADEntryContext& context, const JnADTabOperation* pStatement,
                   RyADParseProgress* pProgress);

// The group class a name stands for: "Input" 1 ... "Page" 17, 0 for any other text.
int GroupClassOfName(const char* pszName);

// The statement line of the editor, as the highlighting sees it: its text, and a character
// format given to a stretch of it.
class RyADEntryLine {
public:
    virtual ~RyADEntryLine() = default;
    virtual RyString GetLineText() = 0;
    // Gives the characters from iFirst up to, not including, iEnd the format of the
    // diagram element kind.
    virtual void FormatSpan(int iFirst, int iEnd, int eElementKind) = 0;
};

// Marks the invalid items of the path, from the last to the first.
void HighlightInvalidItems(RyADEntryLine& line, const JnADTabOperation* pStatement, const RyADParsePath& path);
// Marks the inactive words along the first readings of the lattice, from the last back.
void HighlightUnknownWords(RyADEntryLine& line, const JnADTabOperation* pStatement, const RyADWordNode* pRoot);

// ---- validation of the readings and the choice among them ----
// Resolves the objects of every item, runs the item checks and the expression rules of each
// path (the parentheses must pair); the failures are logged while messages are on. The
// number of valid paths.
int ValidateParsePaths(RyADParsePaths& paths, RyADEntryContext& context, const JnADTabOperation* pStatement,
                       RyADParseProgress* pProgress = nullptr);
// The items of an expression one by one: an instruction that gives no value, a library before
// a variable, a reference field before one of the function's own variables. 0 when cancelled.
int ValidateExpressionElements(RyADParsePaths& paths, RyADEntryContext& context, RyADParseProgress* pProgress);
int CountValidPaths(const RyADParsePaths& paths);

// One entry of an expression's postfix form: an operand with the object its type comes from,
// an operator by its token kind, or an operand's index right after it.
struct RyADPostfixEntry {
    RyADParseItem* pItem = nullptr;
    JnObj* pType = nullptr;
    int32_t fArray = 0;
    int32_t iOperator = 0;
    int32_t fIndex = 0;
};
// The items of the path in postfix order, operators by precedence, equal ones to the left.
void ToPostfix(const RyADParsePath& path, std::vector<RyADPostfixEntry>& postfix);
// One operator p with its left operand r and right operand q (each with its index or null);
// the failures are logged and listed on the items. 1 when it passed.
int CheckBinaryOperation(RyADEntryContext& context, const JnADTabOperation* pStatement, RyADPostfixEntry& r,
                         const RyADPostfixEntry* pRi, RyADPostfixEntry& q, const RyADPostfixEntry* pQi,
                         const RyADPostfixEntry& p, int fNotLast, int fWhole);
// Each valid path's operators, pair by pair over its postfix form; a failed pair makes the
// path invalid.
void ValidatePairs(RyADParsePaths& paths, RyADEntryContext& context, const JnADTabOperation* pStatement);
// Every path and item valid again, without errors; the message lists stay.
void ResetPathFlags(RyADParsePaths& paths);
// Of equal paths the first stays.
void RemoveDuplicatePaths(RyADParsePaths& paths);
void DeleteInvalidPaths(RyADParsePaths& paths);
// The index of the failed path to report, -1 for no paths: of those that got furthest through
// the text, by messages the first with the smallest weight of the method (0 the severity, 1 the
// number of messages, 2 the weighted sum; the first path when none carries weight), else the
// first with the fewest errors.
int iSelectFailedPath(const RyADParsePaths& paths, int fByMessages, int iMethod);
// Keeps only the path iSelectFailedPath chooses, valid again.
void SelectFailedPath(RyADParsePaths& paths, int fByMessages, int iMethod);
// The weight of a parser message in the choice of the failed path; 0 for ids without one.
int iParseMessageWeight(int iMessage);
// The errors of a path: the sum over its items.
int iPathErrors(const RyADParsePath& path);

// ---- validation of calls, instructions and names ----
// Finds the variable of each field named without one; a field that several variables hold
// splits its path, one copy per further variable. Without fTakeVariable only a field that no
// variable holds, or a function not called before, fails. 0 when cancelled.
int ResolveFieldVariables(RyADParsePaths& paths, RyADEntryContext& context, const JnADTabOperation* pStatement,
                          RyADParseProgress* pProgress, int fTakeVariable = 1);
int ValidateCall(RyADParsePaths& paths, RyADEntryContext& context, const JnADTabOperation* pStatement,
                 RyADParseProgress* pProgress);
int ValidateMethodCall(RyADParsePaths& paths, RyADEntryContext& context, const JnADTabOperation* pStatement,
                       RyADParseProgress* pProgress);
int ValidateObjectInstruction(RyADParsePaths& paths, RyADEntryContext& context, const JnADTabOperation* pStatement,
                              RyADParseProgress* pProgress);
int ValidateInstruction(RyADParsePaths& paths, RyADEntryContext& context, const JnADTabOperation* pStatement,
                        RyADParseProgress* pProgress);
// A new subroutine or edit point name must not be taken; a Change (32859) may keep the name
// of the block it changes.
int CheckSubroutineName(RyADParsePaths& paths, RyADEntryContext& context, int iCommand, RyADParseProgress* pProgress);
int CheckEditPointName(RyADParsePaths& paths, RyADEntryContext& context, int iCommand, RyADParseProgress* pProgress);
// Appends, for an interface reference field, the interface it references; for a component
// field, the interfaces the component implements and then the component. 1 when any.
int FieldInterfaces(JnObj* pField, std::vector<JnObj*>& list);
// Whether the reference field leads to the object: 1 without a field.
int RefFieldReferences(JnObj* pField, JnObj* pObject);
// Whether the stored component field reaches the interface.
int RefFieldImplements(JnObj* pField, JnObj* pInterface);
// Whether the variable holds the object among its fields, their included fields and what
// they reference.
int fVariableHolds(RyVariable* pVariable, JnObj* pObject, int fDirectOnly = 0);
