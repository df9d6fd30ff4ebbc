// The statement table of the action diagram language, reached through myTABLE: the
// operators and their result types, the tokens with their spellings, every statement and
// instruction with its parameters, and the parser's state table, all read from the table
// files beside the program when a model is opened, with the queries of the editor, the
// statement parser, the upgrade and the generators.
#pragma once

#include "actiondiagram/table/ryadstatetable.h"

#include "repository/metadata/jnmdtables.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rytypes.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class JnADBlock;
class JnFileDesc;
class JnObj;
class JnVerb;

// An operator line: its number and name.
class JnADTabOperator {
public:
    JnADTabOperator(int32_t iNumber, const char* pszName) : m_iNumber(iNumber), m_strName(pszName) {}
    int32_t iGetNumber() const { return m_iNumber; }
    const char* pszGetName() const { return m_strName; }

private:
    int32_t m_iNumber;
    RyString m_strName;
};

// What an operator yields for two operand types, matched by the types' names. A type the
// model has no System object of yet (a date, a time, a timestamp) has a null object here.
struct JnADTabOperatorType {
    JnObj* pLeft = nullptr;
    JnObj* pRight = nullptr;
    int32_t iOperator = 0;
    JnObj* pResult = nullptr;
    std::string strLeft, strRight, strResult;
};

// A token of the statement table: its name, number and value texts, newest first.
class JnADTabToken {
public:
    JnADTabToken(const char* pszName, int32_t iNumber) : m_strName(pszName), m_iNumber(iNumber) {}
    const char* pszGetName() const { return m_strName; }
    int32_t iGetNumber() const { return m_iNumber; }
    // A value line read later comes first.
    void AddValue(const char* pszText) { m_values.insert(m_values.begin(), RyString(pszText)); }
    const std::vector<RyString>& rkGetValues() const { return m_values; }

private:
    RyString m_strName;
    int32_t m_iNumber;
    std::vector<RyString> m_values;
};

// A parameter of an operation: the parameter type the parser builds, its flags and name.
struct JnADTabParameter {
    int32_t iNumber = 0;
    int32_t fStar = 0;   // '*'
    int32_t fN = 0;      // 'N'
    int32_t fDollar = 0; // '$'
    int32_t fP = 0;      // 'P'
    int32_t fR = 0;      // 'R'
    int32_t fW = 0;      // 'W'
    int32_t fO = 0;      // 'O'
    RyString strName;
};

// One operation line: a statement or an instruction with its parameters, its place in its
// group and its alternative forms.
class JnADTabOperation {
public:
    JnADTabOperation() = default;
    JnADTabOperation(const JnADTabOperation&) = delete;
    JnADTabOperation& operator=(const JnADTabOperation&) = delete;
    ~JnADTabOperation();

    JnADTabOperation* pNext = nullptr;
    JnADTabOperation* pPrev = nullptr;
    int32_t fValid = 0;
    int32_t eBlockType = 2016;
    int32_t iId = 0;
    int32_t iLevel = 0;
    int32_t fKeywordSearch = 0;
    int32_t fHasBody = 0;
    int32_t fValue = 0;
    int32_t fSecondMarker = 0;
    int32_t iColumn1 = 0;
    JnObj* pReturnType = nullptr;
    RyString strDisplay;
    RyString strKeyword;
    RyString strUpperKeyword;
    std::vector<JnADTabParameter> parameters;
    JnADTabOperation* pParent = nullptr;
    // Owned: the other parameter lists of the same instruction, in file order.
    JnContainer<JnADTabOperation> alternatives;
};

// Reads the next line of a table file into the buffer of iSize bytes (at most 255 bytes
// with the line end; a longer line comes as several): the last two bytes dropped, blank
// runs compressed, comment lines skipped. 0 at the end of the file or at a line that
// begins "@@".
int fReadTableLine(JnFileDesc& file, char* pszBuf, int iSize);

class JnADTable {
public:
    // An empty table, current as myTABLE, then filled from the table files beside the
    // program. With fLoad 0 it stays empty (the tests fill it themselves).
    explicit JnADTable(int fLoad = 0);
    JnADTable(const JnADTable&) = delete;
    JnADTable& operator=(const JnADTable&) = delete;
    ~JnADTable();

    // ---- the readers, each of one open table file ----
    void LoadOperators(JnFileDesc& file);
    void LoadSystemTypes(JnFileDesc& file);
    void LoadOperatorTypes(JnFileDesc& file);
    void LoadTokens(JnFileDesc& file);
    void LoadOperations(JnFileDesc& file);
    void LoadAlternatives(JnFileDesc& file);
    // The keyword hash and the keyword-sorted instructions, from the operation list.
    void IndexOperations();

    // A token read later comes first; the table owns it.
    JnADTabToken* AddToken(JnADTabToken* pToken);
    // The first token record.
    JnADTabToken* pkGetDToken() const { return m_tokens.PeekHead(); }
    const JnContainer<JnADTabToken>& rkGetTokens() const { return m_tokens; }
    // The first value text of the newest token with that number; empty when none.
    const char* pszGetTokenValues(int iNumber) const;
    // The token of the number, a control state's (1900 and its id) as well; null when none.
    JnADTabToken* pkFindToken(int iNumber) const;
    // The System object of the name in the open local model's group model; null and
    // S-INT-1189 when there is none.
    static JnObj* pkFindTableSystem(const char* pszName);

    // ---- queries ----
    JnADTabOperation* pkGetFirstOperation() const { return m_pFirst; }
    JnADTabOperation* pkFindTabOperation(int iId, JnContainer<JnADTabOperation>* pList = nullptr) const;
    int iTabOperationColumn1(int iId) const;
    int fTabOperationHasBody(int iId) const;
    const char* pszGetInstructionName(int eBlockType, int iVariant) const;
    const char* pszGetOperationKeyword(int iId) const;
    JnADTabOperation* pkFindBlockOperation(JnADBlock* pBlock) const;
    void FindStatements(const RyString& strText, JnContainer<JnADTabOperation>* pList) const;
    JnADTabOperation* pkFindInstructions(const RyString& strUpper, JnContainer<JnADTabOperation>* pList) const;
    JnADTabOperation* pkFindValueOperation(int iId) const;
    JnADTabOperation* pkFindValueOperationByName(const char* pszName) const;
    JnADTabOperation* pkFindSubOperation(const char* pszKeyword, int iId) const;
    int iGetOperatorId(const char* pszName) const;
    JnObj* pobjGetOperatorResultType(JnObj* pLeft, JnObj* pRight, int iOperator) const;
    // The alias of the library model of that upper-case name (8 characters); null when none.
    const char* isGroupModel(const char* pszName) const;
    JnVerb* pkFindResolvedVerb(const char* pszName, const char** ppszResolved) const;
    JnContainer<JnVerb>* pkFindVerbsByName(const char* pszName) const;
    // The longest library name, and the longest resolved verb name and verb name, the lookups
    // above know.
    int iLongestLibraryName() const;
    int iLongestVerbName() const;
    // The display name of a variable class by its upper-case name; null when none.
    const char* pszGetVariableClassName(const char* pszUpper) const;
    RyADStateTable& rkGetStateTable() { return m_stateTable; }

private:
    void Load();
    // Parses an operation line (after its marker byte) with the group stack; null and
    // nothing kept when it is invalid.
    JnADTabOperation* pkParseOperation(const char* pszText, std::vector<JnADTabOperation*>& stack);
    void Append(JnADTabOperation* pOp);
    void AddControlStates(std::vector<JnADTabOperation*>& stack);
    void LoadLibraryNames();
    void LoadVariableClasses();
    void LoadVerbs();
    int fFindStatementKeyword(const RyString& strText, int eBlockType, int iVariant) const;

    JnContainer<JnADTabOperator> m_operators;
    JnContainer<JnADTabOperatorType> m_operatorTypes;
    JnContainer<JnADTabToken> m_tokens;
    // A parameter naming a control state holds its token, numbered as its value line.
    std::vector<std::unique_ptr<JnADTabToken>> m_controlStateTokens;
    RyADStateTable m_stateTable;
    std::map<std::string, RyString> m_variableClasses;
    std::map<std::string, char> m_libraryNames;
    std::map<std::string, std::pair<JnVerb*, RyString>> m_resolvedVerbs;
    std::map<std::string, std::unique_ptr<JnContainer<JnVerb>>> m_verbsByName;
    JnADTabOperation* m_pFirst = nullptr;
    JnADTabOperation* m_pLast = nullptr;
    JnContainer<JnADTabOperation> m_sortedInstructions;
    JnMdHashTable<JnADTabOperation> m_keywordHash{100};
};

// The current statement table; null until one is made.
extern JnADTable* myTABLE;
