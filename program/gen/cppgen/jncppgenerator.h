// The C++ function generator: one function of language "WinC", "HPUXC" or "WinNTC" becomes
// a source file (make-processing block, function class, entry function with the diagram's
// statements, input copy method) and a header file (called functions, data, input and output
// classes, a class per variable with its constructor, the multi-occurrence index class).
// The driver makes its Windows heir; the panel, report and resource script parts are that
// heir's.
#pragma once

#include "program/gen/base/jnadgenerator.h"
#include "program/gen/base/jngenstringtable.h"
#include "program/gen/cppgen/jngencpp.h"
#include "program/gen/base/dbfile/jnsqlopgnr.h"

#include "platform/ryutil/rystring.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class JnADBlock;
class JnADBaseBlock;
class JnADExprNode;
class JnADToken;
class JnDbfColumn;
class JnGenVarName;
class JnGenVw;
class JnSQLVwInfo;
class JnGenComFnc;
class RyPackage;
struct JnComCallInfo;
struct JnComWriteBackNode;
using JnComWriteBack = std::vector<JnComWriteBackNode>;
// Calls written ahead of a statement because an expression uses their results; a While
// writes them again after its body, so that its condition sees fresh results.
using JnCallList = std::vector<JnADBlock*>;
class JnQryTrp;
class JnVerb;

class JnCPPGenerator : public JnADGenerator {
public:
    ~JnCPPGenerator() override;

    // ---- The writer's slots. ----
    void WriteCommentPrefix() override;
    void WriteRuleLine() override;
    int Generate() override;
    char* pszGetImplName(char* pszBuf) override;
    // The C++ form of the file name, which the include lines name too.
    char* pszGetFileName() override;
    const char* pszGetImplKey() override;
    void UpdateMetaCallTriples() override;

    // ---- The operations the Windows generator replaces. ----
    virtual int GenViewIO(int iCol, JnADBlock* pStatement, int* piResult);
    virtual int iAddResourceString(const char* pszText);
    virtual int fHasPage() { return 0; }
    virtual int fIsPanel() { return 0; }
    virtual int fIsReport() { return 0; }
    // The variable is shown by a region of the function's report (its page number member).
    virtual int fIsRegionVariable(RyVariable*) { return 0; }
    virtual void GenMessageInstruction(int iCol, JnADBlock* pStatement, int iOperation);
    virtual int GenPanelHandler(int) { return 1; }
    virtual int GenPanelClass() { return 1; }
    virtual int GenPanelConstructor() { return 1; }
    virtual int GenEventCondition(int iCol, JnADBlock* pStatement);
    virtual void GenResourceScript() {}
    virtual void GenMenus() {}
    virtual void GenContextMenusAndKeys() {}

    // ---- Generation. ----
    void GenerateCppFile();
    void GenerateHeaderFile(int fIncludeSqlStrings, const char* pszFileBase);
    void GenBlock(int iCol, JnADBlock* pStatement, int iCaseBranch);
    int fIsEmptyBranch(JnADBlock* pStatement);
    int fRefuseFieldWithoutVariable(int iCol, JnADBlock* pStatement, int iKind);
    // Whether every Otherwise under the statement closes its Case as the last branch, or
    // follows its If: else each one out of place is logged and counted.
    int fBranchesInPlace(JnADBlock* pStatement);
    // Whether every message instruction under the statement passes only the message's
    // parameters; the C++ generator writes no message calls.
    virtual int fMessagesFit(JnADBlock*) { return 1; }
    void WriteFunctionClass();
    void WriteEntryFunction();
    void WriteCopyInVariable();
    void WriteContextDecls(int iCol, int fCalled, JnGenCppFnc* pCalled);
    void WriteContextInit(int iCol, int, int, int fAllocComment);
    void WriteDebugStatement(int iCol, JnADBaseBlock* pStatement, int fMeta, const char* pszFmt, ...);
    void WriteDebugRegister(int iCol);
    void WriteDebugRestore(int iCol);

    // ---- Header pieces. ----
    // The functions the diagram calls, then those its meta calls called, each once.
    std::vector<JnObj*> CalledFunctionList();
    void WriteCalledFunctionHeaders();
    void WriteDataClass();
    void WriteParameterClasses();
    void WriteVariableClass(int iCol, JnGenObj* pOwner, RyVariable* pVar, int iParmKind, int iCallKind,
                            const char* pszOwnerImpl, int fViewDescription);
    void WriteFieldMember(int iCol, JnObj* pField, int fViewDescription);
    void WriteCalledParameterClasses();
    void WriteMultiVarIndexClass();
    void WriteMultiVarIndexConstructor();
    // Runs fn for each Input variable with several occurrences of the called functions.
    void ForCalledMultiInputs(const std::function<void(RyVariable*)>& fn);
    void WriteRtdiVarDeclare(int iCol, RyVariable* pVar, int iParmKind, int iCallKind);
    int fNeedsVariableRtdi(RyVariable* pVar, int iParmKind, int iCallKind);
    int fNeedsCalledFunctionRtdi(JnGenCppFnc* pCalled);
    // ---- Run-time design information. ----
    // A variable row: the variable (none for a parameter block), the parameter kind (1 input,
    // 2 output), the call kind (1 a called function's input, 2 an output bound to it), the
    // implementation name of the function it belongs to and its package prefix.
    struct RtdiRow {
        RyVariable* pVar;
        int iParmKind;
        int iCallKind;
        std::string strImpl;
        std::string strPrefix;
    };
    struct RtdiField {
        JnObj* pField;
        int iId;
        std::string strMember;
        std::string strDisplay;
    };
    void GenRtdiMethods();
    // Before the function class: only whether the function has a "*Returned status" field.
    void PrepareRtdi();
    int fRtdiReturned(const std::vector<RtdiRow>& rows);
    std::vector<RtdiRow> WalkRtdiVariables();
    void GenRtdiFncArray();
    void GenRtdiFldArray();
    void WriteVarRow(const RtdiRow& row, int iRow);
    int WriteFncVarRow(const RtdiRow& row, int iIndex, int iCounter);
    void WriteVarFldMap(const RtdiRow& row);
    void WriteVarFldMapHead(const RtdiRow& row, int iCount);
    void WriteVarFldMapTail();
    // Meets a field (numbering it) and, with fWrite, writes its rows; the number of rows.
    int WalkRtdiField(JnObj* pField, const RtdiRow& row, int fWrite, int iOuterOccurs, const std::string& strMemberPath,
                      const std::string& strDisplayPath, int fDual);
    int iRtdiFieldId(JnObj* pField, const std::string& strMember, const std::string& strDisplay);
    std::string RtdiDisplayName(JnObj* pField, JnGenCppFld& fld);
    int fRtdiHolds(JnObj* pField, const char* pszName);
    int iGetRtdiByteLength(JnObj* pField, int fAsStored, int fWithOccurs);
    // Apostrophes become grave accents (dropping a backslash before them); with the flag
    // backslashes are doubled.
    void EscapeRtdiText(RyString& str, int fDoubleBackslash);
    std::string sRtdiConnection();
    std::string sRtdiCalledConnection(JnObj* pCalled, JnGenCppFnc* pFnc);
    std::string sRtdiLanguage(JnGenCppFnc* pFnc);
    const char* pszRtdiClassText(int iParmKind, int iCallKind);
    int m_fRtdiReturned = 0;
    int m_iRtdiNextField = 0;
    std::unordered_map<JnObj*, int> m_rtdiFieldIds;
    std::vector<RtdiField> m_rtdiFields;
    void FormatMultiVarElement(RyString& strOut, RyVariable* pVar);
    void OpenMultiVarLoop(int* piCol, RyVariable* pVar);
    int CloseMultiVarLoop(int* piCol);

    // ---- Constructors and initialisers. ----
    void WriteClassConstructor(int iCol, const std::vector<JnObj*>& fields, const char* pszName, int fVariable,
                               int fViewDescription);
    void WriteFieldInitialiser(int iCol, JnGenCppFld* pFld, int* pfFirst);
    void WriteCharInitialiser(int iCol, JnGenCppFld* pFld, int* pfFirst);
    void WriteDateTimeInitialiser(int iCol, JnGenCppFld* pFld, int* pfFirst);
    void WriteFixedDecInitialiser(int iCol, JnGenCppFld* pFld, int* pfFirst, int fInline);
    void WriteNumericInitialiser(int iCol, JnGenCppFld* pFld, int* pfFirst);
    void WriteFileFieldInit(int iCol, JnGenCppFld* pFld, int* pfFirst);
    int GetSpecialValueArgs(JnGenCppFld* pFld, RyString& rFlags, RyString& rEmpty, RyString& rNull, RyString& rLow,
                            RyString& rHigh, RyString& rSetFlags);

    // ---- Assignment of fields (the input copy). ----
    void GenFieldAssign(int iCol, RyString& sTarget, JnObj* pTargetField, RyString& sSource, JnObj* pSourceField,
                        const char* pszKind, RyString* pText, int fComplete, int fElementSource, int fFlag);
    void WriteAssignCall(int iCol, const char* pszKind, const char* pszTarget, const char* pszSource,
                         JnGenCppFld* pTarget, JnGenCppFld* pSource, RyString* pText);
    void GenStructAssign(int iCol, RyString& sTarget, JnGenCppFld* pTarget, RyString& sSource, JnGenCppFld* pSource,
                         const char* pszKind, RyString* pText, int fFlag);
    RyString& FormatFixedDecimal(JnGenCppFld* pField, RyString& sValue);
    const char* pszNextIndexName();
    void ReleaseIndexName();
    const char* pszGetIndexName() const { return m_strOccIndexName.c_str(); }
    const char* pszGetMultiIndexName(RyString& sOut, RyVariable* pVar);
    void FormatIndexName(int n, RyString& sOut);
    // The field-by-field assignment between two variables' fields (the parameter mapping).
    void GenVarFieldAssign(int iCol, RyVariable* pTargetVar, JnObj* pTargetField, JnObj* pTargetTop,
                           RyVariable* pSourceVar, JnObj* pSourceField, JnObj* pSourceTop, RyString* pText,
                           int iTargetIndex, int iSourceIndex);
    // The statements that empty a field of a variable, through structures and arrays.
    void GenSetEmpty(int iCol, RyVariable* pVar, JnObj* pField, JnObj* pTop, int iIndex, RyString* pPrefix);
    // The C++ expression of a field value: the field class around the literal and its special
    // value flag; the literal alone for a bare numeric value.
    const char* pszGetValueExpr(JnObj* pValue, RyString& sOut, int fBare);

    // ---- Name expressions of variables and fields. ----
    // The buffers of the expressions: 1023 characters at most.
    static constexpr int kNameExprLen = 1024;
    // The expression of a field of the variable (of the variable alone without a field) into
    // pszOut, else into one shared result that holds only the last one.
    const char* pszGetNameExpr(char* pszOut, RyVariable* pVar, JnObj* pField, JnObj* pTop, int fCalled, int fParent,
                               int fViewDescription);
    const char* pszGetFieldExpr(RyString& sOut, RyVariable* pVar, JnObj* pField, JnObj* pTop, int fCalled, int,
                                int fViewDescription);
    const char* pszGetParentExpr(char* pszOut, RyVariable* pVar, JnObj* pField, JnObj* pTop, int fCalled);
    // The context prefix, member name and occurrence index of a variable.
    void GetVarPrefix(RyString& sOut, RyVariable* pVar, int fCalled);
    // The shortcut of a status field of the Environment variable, else null.
    const char* pszGetStatusShortcut(JnObj* pField, RyVariable* pVar);
    void AppendFieldPath(RyString& s, JnObj* pField, JnObj* pTop);

    // ---- Set, If and While. ----
    // A Set statement (no keyword) or the condition line of an If or While ("if", "while");
    // the property reads of component members go into the write-back list when one is given,
    // the calls whose results the expression uses into the call list.
    virtual void GenerateAssignment(int iCol, JnADBlock* pStatement, const char* pszKeyword = nullptr,
                                    JnComWriteBack* pWriteBack = nullptr, JnCallList* pCalls = nullptr);
    virtual int GenerateCondition(int iCol, JnADBlock* pStatement, const char* pszKeyword,
                                  JnComWriteBack* pWriteBack = nullptr, JnCallList* pCalls = nullptr);
    // Appends the C++ text of an expression node; a component member read inside it goes
    // through a temporary (its read recorded in pTemporaries), a call whose result it uses
    // is written first (and recorded in pCalls).
    void WriteExpression(RyString& rOut, JnADExprNode* pNode, JnADToken* pParentOp, int iCol, int fNameContext,
                         JnObj* pQualifier, JnComWriteBack* pTemporaries = nullptr, JnCallList* pCalls = nullptr);
    // The token of a call's result (234) in an expression: the call written ahead, a member
    // read through a temporary, or a component call's output; its text appended.
    void WriteCallResult(RyString& rOut, JnADToken* pToken, int fInGroup, int iCol, JnComWriteBack* pTemporaries,
                         JnCallList* pCalls);
    // The view-column form of a name: when the final token names a column of the generator's
    // view (an array only when subscripted), the node's description member and its name
    // accessor are appended; else 0.
    int fWriteViewColumnName(RyString& rOut, JnADExprNode* pNode, JnADToken* pOp, JnADToken* pFinal, int fSubscripted,
                             int iCol);
    int fIsSubscript(JnADExprNode* pNode);
    JnADExprNode* pkGetQualifiedHead(JnADExprNode* pNode);
    void AppendLineBreak(RyString& s, int iCol, int iIndent, int fNewLine);
    // A Set statement where a side is a component member (a property, a method's result, a
    // New).
    void GenComAssign(JnObj* pSourceObj, JnObj* pTargetObj, JnADToken* pSource, JnADToken* pTarget, RyString& sTarget,
                      RyString& sSource, int iCol, JnComWriteBack* pWriteBack, RyString* pText);

    // ---- Comparisons and states. ----
    // An "==" or "!=" with an operand on a side: 1 when written here.
    int fWriteOperandComparison(int iCol, RyString& rOut, JnADExprNode* pLeft, JnADExprNode* pRight, int fNegate);
    // The operation on every field two variables share; into pOut, else into the file.
    void WriteCommonFields(int iCol, RyVariable* pLeft, RyVariable* pRight, const char* pszOp, RyString* pOut,
                           JnObj* pLeftField, JnObj* pRightField);
    void WriteStateCondition(RyString& rOut, JnADExprNode* pNode, int fParen, JnADToken* pOp, int iCol);
    int WriteStateValueSet(RyString& rOut, JnADExprNode* pNode, int fParen, int iCol);
    int WriteStateComparisons(RyString& rOut, JnADExprNode* pNode, int fParen, int iCol,
                              const std::vector<JnQryTrp*>& triples);
    static const char* pszStateVerbOperator(JnVerb* pVerb);

    // ---- Components. ----
    // Reads a property through its get accessor into the target.
    void GenPropertyGet(int iCol, const char* pszTarget, const char* pszObject, JnADToken* pMember,
                        JnComWriteBack* pWriteBack);
    // Sets a property through its put (or put-by-reference) accessor.
    void GenPropertyPut(int iCol, const char* pszObject, const char* pszValue, JnADToken* pMember);
    // After a statement: the refresh of each read (fRefresh, before a loop's closing brace)
    // or its write back; the list is emptied.
    void WriteBackProperties(int iCol, JnComWriteBack& rList, int fRefresh);
    void GenComGet(int iCol, const char* pszTarget, JnADToken* pMember, JnComWriteBack* pWriteBack);
    void GenComPut(int iCol, const char* pszValue, JnADToken* pMember);
    void DeclareTemp(int iCol, JnGenCppFld* pTemp);
    // Declares a temporary for the token's field; its member name into rName.
    void DeclareTempFor(int iCol, RyString& rName, JnADToken* pToken);
    void GenGetThroughTemp(int iCol, JnADToken* pMember, RyString& sOut, JnComWriteBack* pWriteBack);
    void GenGetMemberToTemp(int iCol, JnADToken* pMember, const char* pszObject, RyString& sOut,
                            JnComWriteBack* pWriteBack);
    void WriteCastFrom(int iCol, const char* pszTarget, const char* pszSource);
    void GenComNew(int iCol, const char* pszObject, JnADToken* pToken);
    void GenComRelease(int iCol, JnADBlock* pStatement);
    void GenComMethodCall(int iCol, JnObj* pMethod, JnADBlock* pCall);
    // Writes the preparation of one argument; the name of the temporary to pass, empty when
    // the argument's own expression (or the variant named after the parameter) is passed.
    RyString& PrepareComArgument(RyString& sOut, int iCol, JnADToken* pArgument, JnADToken* pParameter, int fOptional,
                                 int fScodeDefault);
    JnGenComFnc* pkGetGenComFnc(JnObj* pMethod);
    // The event mapping of the event method on the object token, made when missing.
    JnComCallInfo* pkGetEventMapping(JnObj* pEvent, JnADToken* pObject);
    void WriteEventActionTest(RyString& rOut, JnADToken* pCall);
    void WriteComHandlerClass();
    void WriteComEventHandler();
    void WriteComMapEvents();
    void WriteEvtDecl(int iCol);
    void WriteEvtInit(int iCol);
    void DetectComEvents();
    // The packages that the function's fields reference, each once by scoped name (the
    // caller deletes them); with fDeep the packages they import too.
    void CollectComPackages(std::vector<RyPackage*>& out, JnObj* pFunction, int fDeep);
    RyVariable* pkFindCallVariable(JnObj* pMethod, JnObj* pObject, JnADToken* pToken);
    RyVariable* pkFindComponentVariable(JnObj* pComponent, JnObj* pCalled, JnADToken* pToken);
    int fHasComEvents() const { return m_fComEvents; }
    const std::vector<std::unique_ptr<JnComCallInfo>>& rkEventMappings() const { return m_eventMappings; }

    // ---- Subroutines. ----
    // Adds the subroutines below the block (the diagram's root when null) to the list.
    void CollectSubroutines(JnADBlock* pBlock);
    // "RySbr_", the implementation name and the 1-based position in the list.
    const char* pszGetSubroutineName(JnADBlock* pSubroutine, RyString& rName);
    // The prototypes (header) or the subroutine functions (source).
    void GenSubroutines(int fPrototypes);
    // The call of a Go Sub instruction.
    void GenGoSub(int iCol, JnADBlock* pStatement);

    // A Call statement: the parameter mapping around the call of the run-time call manager.
    virtual void GenCall(int iCol, JnADBlock* pStatement);
    // The first Call statement of the called function, null when none was written.
    JnADBlock* pkGetFirstCall(JnObj* pCalled) const;
    JnADBlock* pkGetCurrentStatement() const { return m_pCurrentStatement; }
    // One instruction statement; *pfOpenBlock is set when the statement's children follow in
    // a block. 1, or a view instruction's result.
    virtual int GenInstruction(int iCol, JnADBlock* pStatement, int* pfOpenBlock);

    // ---- Instructions. ----
    // The panel, report, focus and state writers of the Windows generator; empty here.
    virtual void GenAccessCall(int iCol, JnADBlock* pStatement, const char* pszMode);
    virtual void GenPrintRegions(int iCol, JnADBlock* pStatement);
    virtual void GenRecordLoop(int iCol, JnADBlock* pStatement, int iInstruction);
    virtual void GenFocusInstruction(int iCol, JnADBlock* pStatement);
    virtual void GenNewPageRegions(int iCol);
    virtual void GenOverflowRegions(int iCol);
    virtual void GenReportStart(int iCol);
    virtual void GenStateInstruction(int iCol, JnADBlock* pStatement);
    void GenEndPrinter(int iCol, JnADBlock* pStatement);
    void GenEndPrinterNew(int iCol, const char* pszOption);
    void GenEndPrinterOld(int iCol, const char* pszOption);
    void GenNotify(int iCol, JnADBlock* pStatement);
    void GenSubString(int iCol, JnADBlock* pStatement);
    void GenCast(int iCol, JnADBlock* pStatement);
    void GenCastFields(int iCol, RyVariable* pTo, JnObj* pToField, RyVariable* pFrom, JnObj* pFromField);
    void GenObjectName(int iCol, JnADBlock* pStatement);
    void GenObjectText(int iCol, JnADBlock* pStatement);
    void GenUseOccurrence(int iCol, JnADBlock* pStatement);
    void SetOccurrence(int iCol, RyVariable* pMulti, RyVariable* pFrom, JnObj* pFromField);
    void GenDeleteObject(int iCol, JnADBlock* pStatement);
    // The field expression of an instruction's parameter (a value's expression for a value).
    const char* pszGetTokenExpr(RyString& sOut, JnADToken* pToken);
    // The prefix of panel members: none inside the panel class.
    const char* pszPanelPrefix() const;
    // The new and the old report style's text, chosen by RY_NEW_REPORT.
    void WriteReportSwitch(int iCol, const char* pszNew, const char* pszOld);
    // The event-condition switch: cleared by an event condition that does not apply.
    int fEventSwitch() const { return m_fEventSwitch; }
    void SetEventSwitch(int f) { m_fEventSwitch = f; }

    // ---- Exec SQL, source code objects and the internal functions of HP-UX functions. ----
    // The Exec SQL instruction: an SQL text of a source code object run through the wrapper.
    void GenExecSql(int iCol, JnADBlock* pStatement, int iOperation);
    // A source code object's text inline with its arguments, or the run of its script.
    void GenSourceCodeCall(int iIndent, JnADBlock* pStatement, int iOperation);
    // Header lines source code objects ask for, each once, in order of arrival.
    void AddUserHeader(const char* pszText);
    void WriteUserHeaders();
    const std::vector<std::string>& rkUserHeaders() const { return m_userHeaders; }
    // The script resources of a panel function: name and id.
    const std::vector<std::pair<std::string, int>>& rkScriptResources() const { return m_scriptResources; }
    int iGetExecSqlCount() const { return m_iExecSqlCount; }
    // An HP-UX function writes the internal functions it reaches into its own files.
    void GenInternalFunctions();
    void MergeInternalCalls(JnCPPGenerator* pInto);
    void WriteInternalPrototypes();
    // Names the files by the caller's: the function is appended to them.
    void WriteIntoCaller(const RyString& sCallerFileName, const RyString& sCallerImplName);
    int iGetVarNameCounter() const { return m_iVarNameCounter; }

    // ---- Meta statements: the writes of the base's dispatch (fGenMetaStatement). ----
    // The children through the statement writer, with no case branch.
    void GenMetaBody(int iCol, JnADBlock* pStatement) override;
    // The children in braces, eight columns in.
    void GenMetaBlock(int iCol, JnADBlock* pStatement);
    // The braced children of the meta Else that follows the test, when one does.
    void GenMetaElse(int iCol, JnADBlock* pStatement);
    void GenMetaFieldTest(int iCol, JnADBlock* pStatement) override;
    void GenMetaCall(int iCol, JnADBlock* pStatement) override;
    void GenMetaSetValue(int iCol, JnADBlock* pStatement) override;
    void GenMetaSetEmpty(int iCol, JnADBlock* pStatement) override;
    void GenMetaStateTest(int iCol, JnADBlock* pStatement) override;
    void GenMetaSetFocus(int iCol, JnADBlock* pStatement) override;
    void GenMetaSetState(int iCol, JnADBlock* pStatement) override;
    void GenMetaIfFocus(int iCol, JnADBlock* pStatement) override;
    void GenMetaIfInputCapable(int iCol, JnADBlock* pStatement) override;
    void GenMetaSetName(int iCol, JnADBlock* pStatement) override;
    void GenMetaSetText(int iCol, JnADBlock* pStatement) override;
    void GenMetaCast(int iCol, JnADBlock* pStatement) override;
    void GenMetaSetOccurrence(int iCol, JnADBlock* pStatement) override;
    void GenMetaIfValue(int iCol, JnADBlock* pStatement) override;
    void GenMetaNameOf(int iCol, JnADBlock* pStatement) override;
    // The focus writers of panel fields, the Windows generator's: 1 when a test was written
    // (its block follows).
    virtual int GenSetFocus(int iCol, RyVariable* pVar, JnObj* pField);
    virtual int GenIfFocus(int iCol, RyVariable* pVar, JnObj* pField);
    virtual int GenIfEditable(int iCol, RyVariable* pVar, JnObj* pField);
    // The control state of a panel field's controls, the Windows generator's.
    virtual void GenVariableState(int iCol, int iState, RyVariable* pVar, JnObj* pField);
    // Whether a control showing the panel field is visible and not protected in the state.
    virtual int fIsShownInState(int iState, RyVariable* pVar, JnObj* pField);
    // The echo comment of a meta statement, with the statement's text; only with comments or
    // debugging on.
    void WriteMetaEcho(int iCol, JnADBlock* pStatement, const char* pszFmt, ...);
    // The atoms of the current item: the field's when the item is the field, else the item.
    int iGetMetaAtoms(JnObj* pField, JnObj* pItem, std::vector<JnObj*>& atoms);
    // The expression of the item in the variable: an atom below the loop's field is named
    // through the field's members.
    const char* pszGetMetaItemExpr(char* pszOut, RyVariable* pVar, JnObj* pField, JnObj* pItem);
    // The loop variable: of any function for a statement in a field loop directly inside a
    // variable loop when fOwnRule is set, else of the function being generated.
    RyVariable* pkGetMetaLoopVariable(JnADBlock* pStatement, int fOwnRule);

    // ---- Services of every C++ writer. ----
    // The writer's report (fReportV) with the error prefix, about nothing, about the object
    // and statement, and about them without the prefix; 0.
    int ReportMessage(int iMsgId, ...);
    int ReportBlockMessage(JnObj* pObj, JnADBaseBlock* pStatement, int iMsgId, ...);
    int ReportBlockMessagePlain(JnObj* pObj, JnADBaseBlock* pStatement, int iMsgId, ...);
    JnGenCppFld* pkGetGenCppFld(JnObj* pField);
    JnGenCppFnc* pkGetGenCppFnc(JnObj* pFunction);
    const char* pszGetVarName(RyVariable* pVar);
    RyVariable* pkGetViewVariable();
    // The view I/O type name of a column by its SQL type ("UNKNOWN_TYPE" for any other).
    static const char* pszViewIOTypeName(int eSqlType, int fOracle);
    // Adds a statement record unless an equal one is listed; the index of the record used.
    static size_t AddSqlStatement(std::vector<JnSQLRequest>& statements, const JnSQLRequest& request);
    // Whether a view's contents value ("All", "Keys" or "Real", in any case) lets a Delete
    // without keys delete by the view's keys.
    static int fContainsViewKeys(const char* pszContains);

    // ---- View I/O. ----
    // The view include lines and the view name line of the source file.
    void WriteViewIncludes();
    void WriteViewName();
    // The SQL strings file of the function's statement records.
    void GenSqlStringsFile();
    // The expression of the view status field of the Environment variable, else "".
    const char* pszGetViewStatusField(int* piUnused);
    // The last value or numeric field among the instruction's parameters from the second on.
    void GetSqlArgument(RyString& rOut, JnADBlock* pStatement);
    // Whether an entry of the columns has the object as real object; with fLookAhead the
    // entry after *piAt is tried first. *piAt is left at the entry found.
    int fListHasObject(JnObj* pObj, const std::vector<JnDbfColumn*>& list, size_t* piAt, int fLookAhead);
    JnGenVw* pkGetGenView() const { return m_pGenView.get(); }
    JnSQLVwInfo* pkGetViewInfo() const { return m_pViewInfo.get(); }
    // Whether the function has a view, and whether its language is one the view I/O knows.
    int fHasView() const { return m_pViewInfo != nullptr; }
    int fIsViewLanguageSupported() const;
    const std::vector<JnSQLRequest>& rkGetSqlStatements() const { return m_sqlStatements; }
    void WriteKeyColumns(int iCol, JnADBlock* pStatement, int fRefetch);
    void WriteFieldToColumn(int iCol, RyVariable* pSource, RyVariable* pView, JnObj* pField, JnObj* pTop,
                            int fKeyAccessor, int fKeysOnly);
    void WriteColumnToField(int iCol, RyVariable* pView, JnObj* pField, JnObj* pTop);
    void WriteStatusCheck(int iCol, JnADBlock* pStatement);
    void CheckNoVirtualFields();
    void CheckDeleteKeys(JnADToken* pKeys, int iCount);
    int iCountGivenKeys(JnADBlock* pStatement);
    int iCountViewKeys();
    // Adds one to *piCount per key column in the field (arrays by element, structures by
    // included field).
    void CountViewKeyFields(JnObj* pField, int* piCount);
    int fIsViewKeyField(JnObj* pField);
    // A single field that is a column of the generator's view, or an array whose elements are.
    int fIsViewColumn(JnObj* pField);
    // The column binding lines of a field of the view description's constructor.
    void WriteViewColumnInit(int iCol, JnObj* pField, JnObj* pTop, int* piSequence, size_t* piAt);
    // The view description's constructor head: name, access method, counts and connection.
    void WriteViewDescriptionHead(int iCol);
    char* pszGetFileBaseName(char* pszBuf);
    char* pszMakeCppOutputPath(char* pszPath, const char* pszExt, const char* pszImplKey);
    const char* pszGetCppImplKey() const;

    // The running number of field member names.
    int iNextFieldNumber() { return m_iFieldCounter++; }
    JnGenCppFnc* pkGetFunctionGenObj() const { return m_pFnc.get(); }
    const char* pszImplName() const { return m_strImplName.c_str(); }
    const char* pszFileBase() const { return m_strFileBase.c_str(); }
    const char* pszFunctionName() const { return m_strFunctionName.c_str(); }
    int fIsInternal() const { return m_fInternal; }
    int fIsHPUXC() const { return m_fHPUXC; }
    int fIsWinNTC() const { return m_fWinNTC; }
    int iGetDebug() const { return m_iDebug; }
    int iResourceStringCount() const { return m_resourceStrings.iGetCount(); }
    JnGenStringTable& rkGetStringTable() { return m_resourceStrings; }
    // Files that could not be opened or written: the generation fails.
    int fFileFailed() const { return m_fFileFailed; }

protected:
    explicit JnCPPGenerator(JnObj* pFunction);

    int fOpenCppOutput(const char* pszExt);
    void CloseCppOutput();

    int m_fReportMode = 0;
    int m_fPanelMode = 0;
    int m_fInternal = 0;
    JnADBlock* m_pCurrentStatement = nullptr;
    std::unique_ptr<JnGenCppFnc> m_pFnc;
    char m_szViewImplName[104] = "";
    JnObj* m_pView = nullptr;
    int m_fHPUXC = 0;
    int m_fWinNTC = 0;
    int m_fFirstSqlFile = 1;
    RyString m_strImplName;
    RyString m_strFileName;
    RyString m_strFileBase;
    RyString m_strFunctionName;
    JnADBlock* m_pPanelStart = nullptr;
    JnADBlock* m_pComStart = nullptr;
    int m_fPanelMember = 0;
    int m_fEventHandler = 0;
    int m_fChildren = 1;
    int m_fEventSwitch = 1;
    int m_iVarNameCounter = 0;
    int m_iFieldCounter = 1;
    int m_iNextEventId = 8342;
    int m_fComEvents = 0;
    int m_fComPackages = 0;
    int m_fSubroutines = 0;
    int32_t m_lArrayLoop = 0;
    int m_iOccIndex = 0;
    RyString m_strOccIndexName;
    int m_iDebug = 0;
    int m_iMetaCount = 0;
    int m_fNameConv = 0;
    int m_iScriptCounter = 8000;
    int m_fIfCommentsWarned = 0;
    int m_fFileFailed = 0;
    RyString m_strNameExpr;
    JnGenStringTable m_resourceStrings;
    std::vector<JnADBlock*> m_subroutines;
    // The functions meta calls called, in order, each once.
    std::vector<JnObj*> m_metaCallees;
    char m_szFileName[JnGnr::kNameBufLen] = "";
    // The view: its generation object, its SQL description, the statement records.
    std::unique_ptr<JnGenVw> m_pGenView;
    std::unique_ptr<JnSQLVwInfo> m_pViewInfo;
    std::vector<JnSQLRequest> m_sqlStatements;
    std::string m_strViewLanguage;
    int m_iKeyColumnCounter = 0;
    size_t m_iColumnAt = 0;
    int m_iViewKeyCount = -1;

private:
    void SetFileBase();
    // The include lines, the make-processing block and the library name.
    void WriteFileIntro();
    void WriteRtdiLine(int iCol, const char* pszKind, const char* pszClass);

    std::unordered_map<int32_t, std::vector<std::unique_ptr<JnGenCppFld>>> m_fieldCache;
    std::unordered_map<int32_t, std::unique_ptr<JnGenCppFnc>> m_fncCache;
    std::vector<std::unique_ptr<JnGenVarName>> m_varNames;
    std::unordered_map<RyVariable*, JnGenVarName*> m_varNameIndex;
    std::unordered_map<JnObj*, JnADBlock*> m_firstCalls;
    std::unordered_map<int32_t, std::unique_ptr<JnGenComFnc>> m_comFncCache;
    std::vector<std::unique_ptr<JnComCallInfo>> m_eventMappings;
    std::vector<std::string> m_userHeaders;
    std::vector<std::pair<std::string, int>> m_scriptResources;
    // The Exec SQL statements with a result variable and the last one: the status tests of
    // the view statements after it read that result's columns by number.
    int m_iExecSqlCount = 0;
    JnADBlock* m_pLastExecSql = nullptr;
    // The internal functions an HP-UX function calls: the first call of each, and whether it
    // was written.
    struct InternalCall {
        JnObj* pCalled;
        JnADBlock* pCall;
        int fDone;
    };
    std::vector<InternalCall> m_internalCalls;
    // The caller's names, for an internal function written into an HP-UX caller's files.
    int m_fWrittenForCaller = 0;
    RyString m_strCallerImplName;
    RyString m_strCallerFileBase;
};
