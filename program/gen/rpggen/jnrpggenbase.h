// The base of the RPG generators: everything one run of an RPG or RPG IV generator holds (the
// function objects of the function being generated and of those it calls, the device files,
// the counters of generated names, the status) and the operations the two dialects fill. A
// run writes the lines of one source member in the order it meets the model, each under a
// sequence key; the member is re-sorted by key before it is closed, so that the
// specifications stand in the order the host compiler needs.
#pragma once

#include "program/gen/base/jnadgenerator.h"
#include "program/gen/rpggen/jnrpgdialect.h"
#include "program/gen/rpggen/rpgseverity.h"

#include "winbase/error/errreport.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"

#include <cstdarg>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class JnADBaseBlock;
class JnControlState;
class JnADBlock;
class JnADExprNode;
class JnADFunctionCall;
class JnADToken;
class JnGenDDSPnl;
class JnGenPnlElem;
class JnGenObj;
class JnRPGGenVar;
class JnRPGTmpFld;
class JnGenRPGFld;
class JnGenRPGFnc;
class JnGenRPGVw;
class JnDDSRecFmt;
class JnDDSRegion;
class JnDDSText;
class JnRPGDDSFld;
class JnPnlElem;
class JnImplObj;
class JnNPTMsgGenObj;
class JnObj;
class JnRPGConstObj;
class JnRPGKeyList;
class RyVariable;
struct JnRPGNamedEntry;

// A subfile record format of the display file and its relative record number field, as its
// file description declares them.
struct JnRPGSubfile {
    std::string strFormat;
    std::string strRecordNumber;
};

// The display options of a 5250 element that go into its attribute byte.
struct JnDDSDisplayOptions {
    int fReverse = 0;
    int fHighIntensity = 0;
    int fUnderline = 0;
    int fColumnSeparator = 0;
    int fBlink = 0;
};
// The attribute flags of a colour (0 blue to 6 yellow; any other: none) and the options that
// are on; their texts into pszText (256 bytes), which is emptied first.
int iGetDDSColourAttr(int iColour, const JnDDSDisplayOptions* pOptions, char* pszText);

// Sequence key types: the top byte of a line's key, the section it is sorted into.
constexpr uint32_t kRPGKeyDirectives = 0x01000000;
constexpr uint32_t kRPGKeyHeader = 0x02000000;
constexpr uint32_t kRPGKeyFiles = 0x03000000;
constexpr uint32_t kRPGKeyDefinitions = 0x04000000;
constexpr uint32_t kRPGKeyDefConstants = 0x05000000;
constexpr uint32_t kRPGKeyExtensions = 0x06000000;
constexpr uint32_t kRPGKeyFileInput = 0x07000000;
constexpr uint32_t kRPGKeyDataStructures = 0x08000000;
constexpr uint32_t kRPGKeyConstants = 0x09000000;
constexpr uint32_t kRPGKeyParmInterfaces = 0x0A000000;
constexpr uint32_t kRPGKeyCalculations = 0x0B000000;
constexpr uint32_t kRPGKeyOutput = 0x0C000000;
constexpr uint32_t kRPGKeyProcedures = 0x0D000000;
constexpr uint32_t kRPGKeyCompileTimeData = 0x0F000000;
// Positions of one unit within the calculations (the low byte of a key of type 0x0B).
constexpr uint32_t kRPGPosEntry = 0x01;
constexpr uint32_t kRPGPosBanner = 0x02;
constexpr uint32_t kRPGPosBegin = 0x03;
constexpr uint32_t kRPGPosBody = 0x08;
constexpr uint32_t kRPGPosAdditions = 0x09;
constexpr uint32_t kRPGPosEnd = 0x0C;
constexpr uint32_t kRPGPosSubroutines = 0x0E;
constexpr uint32_t kRPGPosUtilities = 0x6E;
// The longest RPG IV field.
constexpr int kLongestRPGIVField = 65535;
// The numbers of the standard subroutines, after every function's code.
constexpr uint32_t kRPGInitSubroutine = 0xFFF9;
constexpr uint32_t kRPGExitSubroutine = 0xFFFA;

class JnRPGGeneratorBase : public JnADGenerator {
public:
    // Builds the diagram walker for the function, writing in the dialect of the table's row;
    // the dialect's constructor makes the top function's object.
    JnRPGGeneratorBase(JnObj* pFunction, const JnRPGDialect& rDialect);
    JnRPGGeneratorBase(const JnRPGGeneratorBase&) = delete;
    JnRPGGeneratorBase& operator=(const JnRPGGeneratorBase&) = delete;
    // Deletes the device files, then the function objects.
    ~JnRPGGeneratorBase() override;

    // ---- Slots of the writer the dialects fill. ----
    char* pszGetFileName() override;
    // The whole member: the body writes every part and sorts it; the member is closed
    // whole even when the body reported an error (the run then fails).
    int Generate() override;
    char* pszGetImplName(char* pszBuffer) override;
    // Held until the member is open when none is yet.
    void WriteReportComment(const std::string& strText) override;

    // ---- The run; both dialects share all but the program's order and the standard
    // subroutines (rpgrun.cpp). ----
    const char* pszGetImplKey() override;
    // Every part of the member, then the sort; whether no error was reported.
    int GenerateBody() override;
    virtual void GenProgram() = 0;
    // The header and the compile text directive.
    virtual void GenCompileText();
    // The diagrams of the top function and of the internal functions it calls, each once; an
    // internal function's cast work fields after its code.
    virtual void GenFunctionCode();
    virtual void GenViewFiles();
    virtual void GenFunctionVariables();
    virtual void GenParameterInterfaces();
    virtual void GenEntryPoint();
    virtual void GenStandardSubroutines() = 0;
    // The work fields the current function's casts and UCS-2 concatenations pass values
    // through (none in RPG).
    virtual void GenCastWorkFields() {}

    // The function's object, found by its model object or made and listed last; null for a
    // null function.
    JnGenRPGFnc* pkGetGenFnc(JnObj* pFunction);
    // The view object of a function's View variable, found by the view's surrogate or made
    // and listed last; each call counts one more user. Null when an argument is missing.
    JnGenRPGVw* pkGetGenVw(JnGenRPGFnc* pFnc, RyVariable* pVar, JnObj* pView);
    const JnContainer<JnGenRPGVw>& rkGetVws() const { return m_Vws; }
    // Makes the function current: its diagram, its variable store, the meta-code context.
    void SetCurrentFnc(JnGenRPGFnc* pFnc);
    // The device file of a function's panel or report for its Panel or Report variable: the
    // listed one of the same panel, else a new display file (printer file for a Report
    // variable), listed last. Null when an argument is missing.
    virtual JnGenDDSPnl* pkGetDevFile(JnGenRPGFnc* pFnc, JnObj* pPanel, RyVariable* pVar);
    // The device file of the variable; null when none.
    JnGenDDSPnl* pkFindDevFileByVar(RyVariable* pVar);
    // The first device file is a panel's; there is any device file.
    int fHasPanel();
    int fHasDevFiles() { return m_DevFiles.iGetLength() > 0; }
    // The top function's device file when it is a panel's, else the first panel's; null.
    JnGenDDSPnl* pkGetPanelFile();
    // ---- Operand lookups. ----
    // The current function's field object of the field through the variable (pAlias null:
    // the field itself); the top function's.
    JnGenRPGFld* pkGetGenFld(RyVariable* pVar, JnObj* pField, JnObj* pAlias);
    JnGenRPGFld* pkGetTopGenFld(RyVariable* pVar, JnObj* pField, JnObj* pAlias);
    // A token's field object: its variable and its object, or what its expression resolves to.
    JnGenRPGFld* pkGetTokenGenFld(JnADToken* pToken);
    // An operand's field object: none for a whole variable or a NOT, a work field for an
    // intermediate result, else the field of the node through its variable.
    virtual JnGenRPGFld* pkGetExprGenFld(JnADExprNode* pNode);
    // The current function's record of the token's variable.
    JnRPGGenVar* pkGetVarGenObj(JnADToken** ppToken);
    // The current function's work field of the kind; null without a current function.
    JnRPGTmpFld* pkGetFncGenObj(int iKind);
    // The generated name of an operand: a whole variable's data structure, else its field's
    // (fCount counts a use); "" when there is none.
    std::string pszGetTokenFieldName(JnADToken** ppToken, int fCount);
    // The object of a node's token; a field qualified by an attribute gives the attribute of
    // that name under the field, made in the local model when missing.
    JnObj* pkGetTokenObject(JnADExprNode* pNode);
    // The attribute's name at the end of a chain of qualifiers into the buffer (256 bytes);
    // fFlag or whether a "." qualifier stands in the chain.
    int fGetQualifiedAttrName(JnADExprNode* pNode, int fFlag, char* pszBuf);
    // The field object of a message statement's parameter iParm (from 1); a literal value
    // without variable into *ppValue. A parameter with no object is reported (8078).
    JnGenRPGFld* pkGetMsgParmField(int iParm, JnADBlock* pStatement, JnObj** ppValue);
    // The usage hooks: the meta-call triples of the top function follow this run's meta calls;
    // a library function keeps its own, and what it lacks is logged (59582) once. Calls make no
    // triples.
    void UpdateCallTriples() override;
    void UpdateMetaCallTriples() override;
    // The array nesting of the field objects being built in this run.
    int iEnterArray() { return ++m_iArrayNesting; }
    void LeaveArray() { --m_iArrayNesting; }

    // ---- Counters: each answers its value and counts one on. ----
    int iNextFmtNo() { return m_iNextFmtNo++; }
    int iNextMsgNo() { return m_iNextMsgNo++; }
    int iNextSaveNo() { return m_iNextSaveNo++; }
    int iNextFillerNo() { return m_iNextFillerNo++; }
    int iNextArrayNo() { return m_iNextArrayNo++; }
    int iGetIndBlock() const { return m_iIndBlock; }
    void SetIndBlock(int i) { m_iIndBlock = i; }
    int iGetIndBase() const { return m_iIndBase; }
    void ResetIndBase() { m_iIndBase = 1; }
    void AdvanceIndBase() { m_iIndBase += 99; }

    // ---- State. ----
    int fCannotGenerate() const { return m_fCannotGenerate; }
    const JnRPGDialect& rDialect() const { return m_rDialect; }
    char* pszGetTopFileName(char* pszBuffer);
    JnContainer<RyVariable>& pkGetValidVariables() { return m_validVariables; }
    JnADMemStr* pkGetADMemStr() const { return m_pDiagram.get(); }
    JnGenRPGFnc* pkGetTopFnc() const { return m_pkTopFnc; }
    JnGenRPGFnc* pkGetCurFnc() const { return m_pkCurFnc; }
    JnADBlock* pkGetCurBlock() const { return m_pkCurBlock; }
    void SetCurBlock(JnADBlock* pBlock) { m_pkCurBlock = pBlock; }
    JnRPGNamedEntry* pkGetCurSubr() const { return m_pkCurSubr; }
    void SetCurSubr(JnRPGNamedEntry* pEntry) { m_pkCurSubr = pEntry; }
    // The display and printer file objects of the function's panel and report.
    JnContainer<JnGenObj>* pkGetDevFiles() { return &m_DevFiles; }
    const JnContainer<JnGenRPGFnc>& rkGetFncs() const { return m_Fncs; }
    int iNextFncNo() { return m_iNextFncNo++; }
    int iNextVwNo() { return m_iNextVwNo++; }
    int iNextCallNo() { return m_iNextCallNo++; }
    int fUsesCommitment() const { return m_fUsesCommitment; }
    void SetUsesCommitment(int f) { m_fUsesCommitment = f; }
    int iGetStatus() const { return m_iStatus; }
    void SetStatus(int iMsgId) { m_iStatus = iMsgId; }
    int fExitCalled() const { return m_fExitCalled; }
    void SetExitCalled(int f) { m_fExitCalled = f; }

    // A model problem into the member as an "ERROR" or "WARNING" comment block (held until
    // the member is open when none is yet), counted through the writer's report (fReportV),
    // which leaves the log to the caller; an error sets the status to its id. The text's
    // first placeholder takes the severity word. Answers the current function's model object
    // (null without one), against which the caller logs the message.
    JnObj* pkGenError(int iMsgId, ...);
    JnObj* pkGenWarning(int iMsgId, ...);
    // Both steps of a report: into the member and into the log against the current function
    // and block, the severity word and letter given for the first placeholder.
    template <class... Args> void ReportError(int iMsgId, Args... args)
    {
        JnObj* pObj = pkGenError(iMsgId, pszRPGSeverityWord(0), args...);
        fJnErrorLog(pObj, pkGetCurBaseBlock(), iMsgId, pszRPGSeverityLetter(0), args...);
    }
    template <class... Args> void ReportWarning(int iMsgId, Args... args)
    {
        JnObj* pObj = pkGenWarning(iMsgId, pszRPGSeverityWord(1), args...);
        fJnErrorLog(pObj, pkGetCurBaseBlock(), iMsgId, pszRPGSeverityLetter(1), args...);
    }

    // The key of the lines written from here: a OR (b AND 0xFFFFFF) << 8 OR c; a type
    // 0x0B000000 with b and c 0 is the current function's body position.
    void SetSeqKey(uint32_t a, uint32_t b, uint32_t c);
    uint32_t lGetSeqKey() const { return static_cast<uint32_t>(lGetSequenceKey()); }

    // The comment prefix and a line end, whether comment output is on or off.
    void WriteEmptyCommentLine()
    {
        WriteCommentPrefix();
        Write("\n");
    }

    // ---- Blocks of the diagram (rpgblock.cpp). Each answers 1, the id of the error it
    // reported, or 10265 after an internal consistency failure. ----
    // Generates one block of the current function's diagram by its kind; a block that cannot
    // be generated writes nothing, and counts an error (named) unless it is remarked out. A
    // statement of the user that an internal consistency failure skips is that error too.
    virtual int GenBlock(JnADBlock* pBlock);
    int GenBlockOfKind(JnADBlock* pBlock);
    // E-BLD-1950 naming the statement and the current function, in the member and the log.
    void ReportStatementNotGenerated(JnADBlock* pBlock);
    int GenChildren(JnADBlock* pBlock);
    // The statement text and the narrative as comment lines.
    void GenStatementText(JnADBlock* pBlock);
    void GenNarrative(JnADBlock* pBlock);
    // A Set, or the condition of an If, When or While: its token tree into calculations (8024
    // without a tree).
    int GenStatementExpr(JnADBlock* pBlock);
    int GenComment(JnADBlock* pBlock);
    int GenSequence(JnADBlock* pBlock);
    int GenEditPoint(JnADBlock* pBlock);
    // An If or a When: its IF lines and body, then ELSE before the next When of a Case, or
    // ENDIF unless an Else follows.
    int GenIf(JnADBlock* pBlock);
    int GenElse(JnADBlock* pBlock);
    // The Whens and Otherwise, then an ENDIF for each generatable When.
    int GenCase(JnADBlock* pBlock);
    // DO *HIVAL, the condition's IF, the body, ELSE LEAVE ENDIF ENDDO.
    int GenWhile(JnADBlock* pBlock);
    // The function's banner, save field, begin, body, initialisations and end.
    int GenFunctionBlock(JnADBlock* pBlock);
    // Written only while the current function writes its subroutines, after its body.
    int GenSubroutine(JnADBlock* pBlock);
    int GenUnsupportedBlock(JnADBlock* pBlock);
    // The device file's default control state at the program's start (rpgstate.cpp).
    virtual void GenControlStateInit(JnGenRPGFnc* pFnc);
    // The report's print indicators off at the program's start (a function with a report).
    virtual void GenPrintInit(JnGenRPGFnc* pFnc);

    // ---- The screen loop (rpgscreen.cpp) and the panel's events (rpgevents.cpp). Each answers
    // 1, the id of the error it reported, or 10265 after an internal consistency failure. ----
    // An Events Handler: DO *HIVAL, the display step, the event information, the event
    // blocks, ENDDO and the exit tag (8039 without a panel; a second one in a function 62711).
    virtual int GenEventsHandler(JnADBlock* pBlock);
    // The writes of the current function's display file, the reads of its input, the cursor.
    virtual int GenDisplayPanel();
    // EXSR of a new event-information subroutine, written among the standard subroutines.
    virtual int GenNPTEventInfo(const char* pszPromptFlag);
    // Out of the screen loop (of a function's own subroutine: through the function's end).
    virtual int GenExitStatement(JnADBlock* pBlock);
    virtual int GenExitEvents(JnGenRPGFnc* pFnc);
    // The event data structure of a display file, the start of its saved grid events and the
    // grid event subroutines.
    virtual int GenEventStructure(JnGenDDSPnl* pFile);
    // The event flags set from the last input: all off, then the key's, the values' and the
    // changed grid rows' events on.
    virtual int GenPhysicalEventHandler();
    virtual int GenKeyboardEvents(JnGenDDSPnl* pFile, JnPnlElem* pRoot);
    // The value events of a region's value field; with fSet 0 its flags only set off.
    virtual int GenValueEvents(JnDDSRegion* pRegion, JnGenRPGFnc* pFnc, int fSet);
    virtual int GenSetGridEventsSubr(JnDDSRegion* pRegion, JnGenRPGFnc* pFnc);
    virtual int GenClearGridEventsSubr(JnDDSRegion* pRegion, JnGenRPGFnc* pFnc);
    // An event block: its children under the test of its events' flags (62712 for an event
    // the panel lacks, and nothing written).
    virtual int GenEventBlock(JnADBlock* pBlock);
    // The steps the loop takes from the grid statements: whether the grids' row-removal
    // subroutines are written (the loop calls them only then), the subfile's position call
    // after a cursor request, a changed row's flags and update; whether the file has
    // list-control prompting (a prompt key), its prompt subroutine.
    virtual int fHasRowRemovalSubroutines() { return fHasGrids(); }
    virtual void GenLoopSubfilePosition(JnDDSRegion* pGrid);
    virtual void GenLoopGridRowSteps(JnDDSRegion* pGrid);
    virtual int fLoopHasListPrompt(JnGenDDSPnl* pFile);
    virtual void GenLoopListPrompt(const char* pszPromptFlag);

    // ---- Calls (rpgcall.cpp). Each answers 1, or 10265 after an internal consistency
    // failure. ----
    // A call block: a "Meta" function's nested blocks in its place; else the called function
    // listed on its first call, the moves in, the call, the moves back.
    virtual int GenCall(JnADFunctionCall* pCall);
    // The CALL of an API function through a constant of its implementation name, with a PARM
    // per field of its "Input" and "Output" variables and one per other variable.
    virtual int GenAPICall(JnGenRPGFnc* pCalled);
    // An API function's call with its moves field by field.
    virtual int GenAPICallMoves(JnGenRPGFnc* pCalled, JnADFunctionCall* pCall);
    // The called function's outputs into the current function's call variables.
    virtual int GenAfterCall(JnGenRPGFnc* pCalled, JnADFunctionCall* pCall);
    // The called function's Output or Returns variable of the same variable object; null.
    RyVariable* pkFindCalledOutputVar(JnObj* pCalled, RyVariable* pVar);

    // ---- Meta statements (rpgmeta.cpp): the writes of the base's dispatch
    // (fGenMetaStatement), evaluated while the member is written, each over the current field
    // of the innermost meta loop; a statement whose loop gives no field writes nothing. The
    // column is not RPG's: its lines are written by position. ----
    // The nested statements in order; 1 (nothing for a null statement).
    int GenMetaChildren(JnADBlock* pBlock);
    void GenMetaBody(int iCol, JnADBlock* pBlock) override;
    // A loop's statement text and narrative, before the loop begins.
    void GenMetaLoopHead(int iCol, JnADBlock* pBlock) override;
    void GenMetaCall(int iCol, JnADBlock* pBlock) override;
    void GenMetaIfInputCapable(int iCol, JnADBlock* pBlock) override;
    void GenMetaCast(int iCol, JnADBlock* pBlock) override;
    void GenMetaFieldTest(int iCol, JnADBlock* pBlock) override;
    void GenMetaIfValue(int iCol, JnADBlock* pBlock) override;
    void GenMetaSetValue(int iCol, JnADBlock* pBlock) override;
    void GenMetaSetEmpty(int iCol, JnADBlock* pBlock) override;
    void GenMetaSetName(int iCol, JnADBlock* pBlock) override;
    void GenMetaNameOf(int iCol, JnADBlock* pBlock) override;
    void GenMetaSetText(int iCol, JnADBlock* pBlock) override;
    void GenMetaStateTest(int iCol, JnADBlock* pBlock) override;
    void GenMetaIfFocus(int iCol, JnADBlock* pBlock) override;
    void GenMetaSetFocus(int iCol, JnADBlock* pBlock) override;
    void GenMetaSetState(int iCol, JnADBlock* pBlock) override;
    void GenMetaSetOccurrence(int iCol, JnADBlock* pBlock) override;
    // A value, number or field a meta statement compares or assigns, as factor 2 for the
    // target: a number's literal (quoted for a text), else its field object's name, a use
    // counted.
    std::string MetaValueOperand(JnGenRPGFld* pTarget, RyVariable* pVar, JnObj* pValue);
    // What the meta statements of a panel loop ask of the screen writers: the input-capable
    // test of the field (whether it opened its IF); the focus test of the field (its count of
    // IF lines) and the cursor set on it, by the focus writers; the region's control state and
    // a field's input capability in a state (0 or 1), by the state writers.
    virtual int iGenMetaFocusTest(RyVariable* pVar, JnObj* pItem);
    virtual void GenMetaCursor(RyVariable* pVar, JnObj* pItem);
    virtual void GenMetaRegionState(JnControlState* pState, RyVariable* pVar, JnObj* pField);
    virtual int fGenMetaInputCapableTest(RyVariable* pVar, JnObj* pItem) { return GenIfInputCapable(pVar, pItem, 1); }
    virtual int iIsMetaFieldInputCapable(JnGenRPGFld* pFld, int iState);
    // The meta context's function: the one whose diagram is being written.
    JnObj* pobjGetMetaFunction() override;

    // ---- Parameter interfaces (rpginterface.cpp), under key type 0x0A. ----
    // The banner, the constant of the program name and the interface in the form of
    // "Parameter_Interface": one structure per parameter variable (1) or one for all.
    virtual void GenParmInterfaceDS(JnGenRPGFnc* pFnc);
    virtual void GenParmInterfaceFields(JnGenRPGFnc* pFnc);
    virtual void GenParmSubfield(JnGenRPGFnc* pFnc, RyVariable* pVar, JnGenRPGFld* pFld,
                                 JnContainer<JnGenRPGFld>* pCollected);

    // ---- Expressions (rpgexpr.cpp): a token tree into calculations, bottom-up, with work
    // fields for intermediate results; a condition's IF lines are left open. ----
    int GenExpression(JnADExprNode* pNode);
    int GenExpressionNode(JnADExprNode* pLeft, JnADExprNode* pOperator, JnADExprNode* pRight);
    int GenArithmeticNode(JnADExprNode* pLeft, JnADExprNode* pOperator, JnADExprNode* pRight, JnADExprNode* pNode);
    int GenConditionNode(JnADExprNode* pLeft, JnADExprNode* pOperator, JnADExprNode* pRight, JnADExprNode* pNode);
    int GenStateCondition(JnADExprNode* pLeft, JnADExprNode* pOperator, JnADExprNode* pRight, JnADExprNode* pNode);
    int GenFieldValuesCondition(JnADExprNode* pLeft, JnADExprNode* pOperator, JnADExprNode* pRight);
    // One comparison of a state's or a field's values against a value: the field reached and
    // named into pszLeft on the first (fFirst), that name used by the later ones.
    void GenComparisonLine(JnGenRPGFld* pLeftFld, int iOp, JnGenRPGFld* pValueFld, int fFirst, char* pszLeft);
    int GenArrayIndexNode(JnADExprNode* pArray, JnADExprNode* pOperator, JnADExprNode* pIndex, JnADExprNode* pNode);
    void CompleteAssignment(JnADExprNode* pTarget);
    // A comment dump of a tree, for diagnosis.
    void DumpExpressionTree(JnADExprNode* pNode);
    void DumpExpressionNode(JnADExprNode* pLeft, JnADExprNode* pOperator, JnADExprNode* pRight);
    // The generated name of an operand node for the position (0 factor 1, 1 factor 2, 2
    // result): a whole variable's data structure, else its field object's; "" without one.
    std::string OperandName(JnADExprNode* pNode, int iOperand);

    // ---- Comparisons (rpgcompare.cpp); iOp is the resource id of the IFxx code. ----
    int GenCompareTokens(JnADExprNode* pLeft, int iOp, JnADExprNode* pRight);
    int GenCompareNode(JnADExprNode* pNode, int iOp, const char* pszText);
    int GenCompareVariables(RyVariable* pLeft, int iOp, RyVariable* pRight);
    int GenCompareVariableField(JnADExprNode* pLeft, int iOp, JnADExprNode* pRight);
    int GenCompareArray(JnGenRPGFld* pArray, int iOp, const char* pszText);
    void GenCalcText(const char* pszFactor1, int iOp, const char* pszFactor2, const char* pszComment);
    void GenCalcTextChecked(const char* pszFactor1, int iOp, const char* pszFactor2);
    void GenCalcFieldText(JnGenRPGFld* pField, int iOp, const char* pszFactor2);
    void GenCalcTwoFields(JnGenRPGFld* pField1, int iOp, JnGenRPGFld* pField2);

    // ---- Calculations that define their result field (rpgassign.cpp). ----
    // Factor 1, the operation (resource id), factor 2 and the result as nodes (each may be
    // null); a work field result carries its length and decimals (0 with fInteger).
    void GenCalcWithResultTokens(JnADExprNode* pFactor1, int iOpId, JnADExprNode* pFactor2, JnADExprNode* pResult,
                                 int fInteger);
    void GenCalcWithResultObj(JnGenRPGFld* pFactor1, const char* pszOpCode, JnGenRPGFld* pFactor2, JnGenRPGFld* pResult,
                              int fPrepare, int fHalfAdjust);
    void GenMoveArray(const char* pszResult, const char* pszFactor2, int fPad);
    // The field whose length an operand brings to an RPG IV result: a value's field, else the
    // operand's own; null for a context or missing token (a missing field object is an
    // internal error).
    JnGenRPGFld* pkGetOperandLengthFld(JnADExprNode* pNode);
    JnGenRPGFld* pkGetValueScopeFld(JnGenRPGFld* pFld);

    // ---- Small calculation lines. ----
    int GenLeaveStatement(JnADBlock* pStatement);
    void GenBitOn(const char* pszBits, const char* pszResult);
    void GenAddFactors(const char* pszFactor1, const char* pszFactor2, const char* pszResult);
    void GenAddTokens(JnADExprNode* pLeft, JnADExprNode* pRight, JnADExprNode* pNode);
    void GenParmExchange(JnGenRPGFld* pField, JnGenRPGFld* pParameter);

    // ---- Assignments and arithmetic. ----
    void GenAssignTokens(JnADExprNode* pTarget, JnADExprNode* pSource, int fRound);
    void GenAssignField(JnGenRPGFld* pTarget, JnGenRPGFld* pSource, int fPrepare, int fRound);
    void GenAssignVariable(RyVariable* pTarget, RyVariable* pSource, int fRound);
    void GenAssignVariableField(JnADExprNode* pTarget, JnADExprNode* pSource, int fRound);
    void GenInitVariableFields(JnGenRPGFnc* pFnc, JnGenRPGFld* pField);
    void GenInitField(JnGenRPGFld* pField);
    // MOVEL of the text into the field (a work field with its length); fConstant quotes the
    // text as a literal.
    void GenMoveToField(JnGenRPGFld* pField, const char* pszText, int fConstant);
    void GenMoveToNode(JnADExprNode* pNode, const char* pszText, int fConstant);
    void GenMoveLeft(const char* pszFactor2, const char* pszResult, int iLength, int iDecimals, const char* pszComment,
                     int fPad);
    void GenZeroAdd(const char* pszFactor2, const char* pszResult, int iLength, int iDecimals, const char* pszComment);
    void GenZeroAddNumber(int iNumber, const char* pszResult, int iLength, int iDecimals, const char* pszComment);
    void GenSubtract(JnADExprNode* pLeft, JnADExprNode* pRight, JnADExprNode* pNode);
    void GenMultiply(JnADExprNode* pLeft, JnADExprNode* pRight, JnADExprNode* pNode);
    void GenDivide(JnADExprNode* pLeft, JnADExprNode* pRight, JnADExprNode* pNode, int fInteger);
    void GenRemainder(JnADExprNode* pLeft, JnADExprNode* pRight, JnADExprNode* pNode);
    void GenConcatenate(JnADExprNode* pLeft, JnADExprNode* pRight, JnADExprNode* pNode);
    // The symbolic (fExternal 0) or external name of the operand into the node's work field.
    void GenNameOperator(JnADExprNode* pOperand, JnADExprNode* pNode, int fExternal);
    void GenSubtractText(const char* pszFactor1, const char* pszFactor2, const char* pszResult, int iLength,
                         int iDecimals, const char* pszComment);
    void GenMultiplyText(const char* pszFactor1, const char* pszFactor2, const char* pszResult);
    void GenDivideText(const char* pszFactor1, const char* pszFactor2, const char* pszResult, const char* pszRemainder);
    void GenConcatenateDbcs(JnGenRPGFld* pFactor1, JnGenRPGFld* pFactor2, JnGenRPGFld* pResult, int iLength);
    // RPG IV: two operands of which one is UCS-2 through "YRYUCAT" into the result, marked a
    // UCS-2 cast work field.
    void GenConcatenateGraphic(JnGenRPGFld* pFactor1, JnGenRPGFld* pFactor2, JnGenRPGFld* pResult);
    void GenSubstring(JnGenRPGFld* pTarget, JnGenRPGFld* pSource, JnGenRPGFld* pStart, JnGenRPGFld* pLength);
    void GenSubstringDbcs(JnGenRPGFld* pTarget, JnGenRPGFld* pSource, JnGenRPGFld* pStart, JnGenRPGFld* pLength);

    // ---- Host mappings of dates, times and timestamps (rpgassign.cpp). ----
    // A panel or report date through "YRYMAPPD": fToWork maps the field into the work field.
    void GenMapPanelDate(JnGenRPGFld* pField, const char* pszWork, int fToWork, int fEightDigits);
    // A view file's date, time or timestamp through its host program: fToWork 1 converts the
    // program field into the work field, 0 the work field into the program field.
    void GenDateConversionCall(JnGenRPGFld* pField, const char* pszWork, int fToWork);
    void GenTimeConversionCall(JnGenRPGFld* pField, const char* pszWork, int fToWork);
    void GenTimestampConversionCall(JnGenRPGFld* pField, const char* pszWork, int fToWork);

    // ---- Definitions (rpgdefs.cpp). Each answers 1, or 10265 after an internal consistency
    // failure. ----
    // A function's banners of constants and variables, then each of its variables.
    virtual int GenFncVariables(JnGenRPGFnc* pFnc);
    // An API function's Input, Output and Returns variables.
    virtual int GenAPIVariables(JnGenRPGFnc* pFnc);
    // One variable's data structure; a View variable only by the function owning its view.
    virtual int GenVariable(JnGenRPGFnc* pFnc, RyVariable* pVar, int iWhich);
    // The file and record input specifications of a view for its owning function.
    virtual int GenViewFile(JnGenRPGFnc* pFnc, JnGenRPGVw* pView);
    // The named constants of the used values of a field, each once per member.
    virtual int GenFieldValueConstants(JnGenRPGFld* pField);
    // The named constants of the values used and still unwritten at the end.
    virtual int GenOrphanValues();
    // A variable's program-described data structure (iWhich 1: its second name, not
    // initialised, without operand work structures).
    virtual void GenVariableDS(JnGenRPGFnc* pFnc, RyVariable* pVar, int fSkipScreenFields, int iWhich);
    // One subfield at the running position, its included or element fields overlaying it
    // from its first byte; the fields whose operand work structures are still due are
    // collected. With fGraphicAsText (message parameters) an RPG IV UCS-2 field is declared as
    // the text the host passes for it.
    virtual void GenVariableSubfield(JnGenRPGFnc* pFnc, RyVariable* pVar, JnGenRPGFld* pFld,
                                     JnContainer<JnGenRPGFld>* pCollected, int fInArray, int fOperand, int iOperand,
                                     int iNameForm, int fGraphicAsText = 0);
    virtual void GenArrayElementSubfields(JnGenRPGFnc* pFnc, RyVariable* pVar, JnGenRPGFld* pArray,
                                          JnContainer<JnGenRPGFld>* pCollected, int iNameForm);
    virtual void GenFieldWorkDS(JnGenRPGFnc* pFnc, RyVariable* pVar, JnContainer<JnGenRPGFld>* pCollected);
    // The program status and scratch structures, the index and date fields, the flags,
    // counters and cursor fields of the device files, the banners of the region and event
    // structures.
    virtual void GenWorkDataStructures();
    // The indicator array of the record formats and one format's 99-indicator area.
    virtual void GenIndicatorArray(const char* pszArrayName);
    virtual void GenRecordIndicatorArea(JnDDSRecFmt* pFormat);
    // The display and printer file descriptions, the record formats' indicator areas, the
    // message parameter structures, the shared constants (0 when there is none).
    virtual void GenDeviceFileSpecs();
    virtual void GenRecordFormatDeclarations();
    virtual void GenMessageParmStructures();
    virtual int GenGlobalConstants();
    // The shared constant of a literal of a type (and, naming a host object, of its second
    // text and library), found or made; one asked for longer than it was made grows.
    JnRPGConstObj* pkGetConst(const char* pszText, int iLength, int iType, int fHostObject, const char* pszText2,
                              const char* pszLibrary);
    // Its name into the buffer (256 bytes), which is returned; null when none results.
    char* pszGetConstName(char* pszBuf, const char* pszText, int iLength, int iType, int fHostObject,
                          const char* pszText2, const char* pszLibrary);
    const JnContainer<JnRPGConstObj>& rkGetConsts() const { return m_Consts; }
    // The implementation object of the generated function for this generator's key.
    JnImplObj* pkGetFncImplObj();
    // The message objects the program sends; the generator owns them.
    JnContainer<JnGenObj>& rkGetMsgObjs() { return m_MsgObjs; }
    // The longest value constant and shared constant of the dialect.
    int iConstantLimit() const { return m_rDialect.iConstantLimit; }
    // The definition words: next from, end, group end, in a group.
    const int32_t* pkGetDefState() const { return m_DefState; }

    // ---- The program frame (rpgframe.cpp): entry parameters, function and subroutine frames,
    // go-subs, exits, calls of functions and occurrences. ----
    // The resource id of the operation that moves pOther (null: pFld itself) into pFld.
    int GetMoveOpCode(JnGenRPGFld* pFld, JnGenRPGFld* pOther);
    // "*ENTRY" "PLIST" with the parameters, then the input parameters into the fields.
    virtual void GenEntryParameters(JnGenRPGFnc* pFnc);
    // The fields of the variable back into their parameters (of an input variable only the
    // returned ones).
    virtual void GenReturnParameterMoves(JnGenRPGFnc* pFnc, RyVariable* pVar);
    // A function's begin and end: BEGSR, the shared view's occurrence kept in the save field,
    // the exit flag, the display-size indicators; the end tag, ENDSR or the program exit.
    virtual void GenFunctionBegin(JnGenRPGFnc* pFnc, const char* pszSave);
    virtual void GenFunctionEnd(JnGenRPGFnc* pFnc, const char* pszSave);
    // A subroutine of the current function, keeping the one-character element fields.
    virtual void GenSubroutineBegin(JnRPGNamedEntry* pEntry);
    virtual void GenSubroutineEnd(JnRPGNamedEntry* pEntry);
    // EXSR of the function's subroutine of the name, with the exit flag's test after it.
    virtual void GenGoSub(JnGenRPGFnc* pFnc, const char* pszName);
    // Out of an internal function through its end tag, out of the program through YEXIT.
    virtual void GenExitFunction(JnGenRPGFnc* pFnc);
    // pCalled called from pCalling, with the "*Call status" and "*Returned status" moves.
    virtual void GenCallFunction(JnGenRPGFnc* pCalling, JnGenRPGFnc* pCalled);
    // OCUR of the variable's data structure: to the number, to the field's value, into the
    // field.
    virtual void GenSetOccurrence(JnGenRPGFnc* pFnc, RyVariable* pVar, int iNumber);
    virtual void GenSetOccurrenceFrom(JnGenRPGFnc* pFnc, RyVariable* pVar, const char* pszField);
    virtual void GenGetOccurrence(JnGenRPGFnc* pFnc, RyVariable* pVar, const char* pszField);
    // The field of the name among the function's Environment variables; null, unreported,
    // when there is none.
    JnGenRPGFld* pkGetEnvironmentFld(JnGenRPGFnc* pFnc, const char* pszName);
    // The field object of the field's value of the name; null, unreported, when it has none.
    JnGenRPGFld* pkGetEnvironmentValueFld(JnGenRPGFld* pField, const char* pszValue);

    // ---- The standard subroutines (rpgstdsub.cpp). ----
    virtual void GenInitSubroutine();
    virtual void GenExitSubroutine(JnGenRPGFnc* pFnc);
    virtual void GenStatusSubroutine();
    virtual void GenCommandSubroutine();
    virtual void GenScanSubroutine();
    virtual void GenDBCSConcatSubroutine();
    virtual void GenDBCSSubstringSubroutine();
    virtual void GenColourTest();
    virtual void GenLengthWorkField();
    // The definition of a field implementation's conversion work field (Dnnmmm): RPG a data
    // structure of its one subfield of iBytes, RPG IV a stand-alone field of iDigits.
    virtual void GenConversionWorkField(const char* pszComment, const char* pszName, int cType, int iBytes, int iDigits,
                                        int iDecimals);
    // A command through CMDEXC: its text as a named constant, or, of any length, as a
    // compile-time array.
    virtual void GenExecuteCommand(const char* pszCommand);
    virtual void GenExecuteLongCommand(const char* pszCommand);
    // The scan fields set from the string and the pattern, then EXSR YSCAN.
    virtual void GenScanCall(JnGenRPGFld* pString, JnGenRPGFld* pPattern, JnADBlock* pStatement);
    // *INLR on and EXSR YEXIT.
    virtual void GenExitProgram();

    // ---- Record format indicators and messages (rpgind.cpp). ----
    virtual void GenLoadIndicators(JnDDSRecFmt* pFormat);
    virtual void GenSaveResponseIndicators(JnDDSRecFmt* pFormat, int iIndicator);
    // Z-ADD of the indicator's place into "JZ"; the reference (256 bytes) names the array
    // element.
    virtual void GenIndicatorIndex(JnDDSRecFmt* pFormat, int iIndicator, char* pszReference);
    virtual void GenSetIndicator(JnDDSRecFmt* pFormat, JnGenPnlElem* pElem, int fOn, int iPurpose);
    virtual void GenSetIndicatorValue(JnDDSRecFmt* pFormat, JnGenPnlElem* pElem, const char* pszValue, int iPurpose);
    // Leaves the IFEQ open.
    virtual void GenTestIndicator(JnDDSRecFmt* pFormat, JnGenPnlElem* pElem, int iPurpose, int fOn);
    // The call of the host message program for a message of the kind (1604 log, 1606
    // retrieve into pField, 1608 status, 1609 enquiry into pField, else diagnostic).
    virtual void GenSendMessage(int iKind, JnNPTMsgGenObj* pMsg, JnGenRPGFld* pField);
    // The record-format lines: the fields' output code, the indicators and WRITE or UPDAT;
    // READ, READC or CHAIN, the response indicators and the fields' input code.
    virtual void GenWriteFormat(JnDDSRecFmt* pFormat);
    virtual void GenUpdateFormat(JnDDSRecFmt* pFormat);
    virtual void GenReadFormat(JnDDSRecFmt* pFormat, int iIndicator);
    virtual void GenReadChangedFormat(JnDDSRecFmt* pFormat, int iIndicator);
    virtual void GenChainFormat(const char* pszKey, JnDDSRecFmt* pFormat, int iIndicator);

    // ---- Data structure moves and occurrences (rpgmoves.cpp). ----
    // The host copy of pA into pB, of the smaller structure's length.
    virtual void GenCopyDS(JnRPGGenVar* pA, JnRPGGenVar* pB);
    // The host copy between the top function's two structures of the variable: from the
    // second into the first with fSecondFirst.
    virtual void GenCopyVarDS(RyVariable* pVar, int fSecondFirst);
    virtual int GenUseOccurrenceStatement(JnADBlock* pBlock, int iUnused);
    virtual int GenOccurrence(RyVariable* pVar, RyVariable* pIndexVar, JnObj* pIndexField, int fSet);
    // The PARM lines of the function's parameter variables, by their name form iNameForm.
    virtual void GenVariableParms(JnGenRPGFnc* pFnc, int iNameForm);

    // ---- File operations with their view status (rpgviewio.cpp). ----
    virtual void GenViewIOCalc(const char* pszFactor1, int iOpId, const char* pszFactor2, int iInd1, int iInd2,
                               int iInd3, int fReset);
    // The move of the value of the name into "*View status", conditioned by the
    // indicator (negative: not on; 0: none).
    virtual void GenSetViewStatus(int iIndicator, const char* pszValue);
    // The function has "*View status" with the value of the name.
    int fHasViewStatusValue(const char* pszValue);

    // ---- Instructions (rpginstr.cpp). Each answers 1, the id of the error it reported, or
    // 10265 after an internal consistency failure. ----
    // A meta statement goes to the meta writer; any other writes its text and narrative as
    // comments, then its operation's code; an operation of no writer is warned of (8026).
    virtual int GenInstruction(JnADBlock* pStatement);
    virtual int GenReturnInstruction();
    virtual int GenTerminateInstruction();
    // COMIT or ROLBK in a function whose commit is Parent or Child; nothing otherwise.
    virtual int GenCommitInstruction();
    virtual int GenRollbackInstruction();
    virtual int GenGoSubInstruction(JnADBlock* pStatement);
    virtual int GenExitSubInstruction();
    virtual int GenNameInstruction(JnADBlock* pStatement);
    virtual int GenTextInstruction(JnADBlock* pStatement);
    virtual int GenCastInstruction(JnADBlock* pStatement);
    virtual int GenSubstringInstruction(JnADBlock* pStatement);
    virtual int GenFieldValueNameInstruction(JnADBlock* pStatement);
    // A cast between numeric and character fields: an assignment within a kind, a call of
    // the host cast program across kinds, nothing for other types; the target completes.
    virtual int GenCast(RyVariable* pTargetVar, JnObj* pTarget, RyVariable* pSourceVar, JnObj* pSource);
    // The host cast program's call with its two parameters and the move of its answer
    // (iLength 0 and iDecimals -1 define nothing).
    virtual void GenCastCall(const char* pszText, const char* pszNumber, int fTextToNumber, int iLength, int iDecimals);
    // The description of the field's current value from the value program into the target.
    virtual int GenFieldValueName(JnGenRPGFld* pField, JnGenRPGFld* pTarget);
    // MOVEL of a text into the field: as a literal when it fits factor 2, else through its
    // named constant.
    void GenMoveTextToField(JnGenRPGFld* pField, const char* pszText);
    // 85 when the statement reads for update, else the default.
    int iGetUpdateIndicator(JnADBlock* pStatement, int iDefault);
    // The writers of the families built later, reached by the dispatch: they write nothing
    // yet.
    // ---- Control states (rpgstate.cpp). Each answers 1, or 10265 after an internal
    // consistency failure. ----
    // Set State: the whole panel, an event's enable flags, or a region or a field of it.
    virtual int GenSetState(JnADBlock* pBlock);
    // The current function's panel (a null state: the default state, id 1); a file's.
    virtual int GenSetPanelState(JnControlState* pState);
    virtual int GenSetFileState(JnControlState* pState, JnGenDDSPnl* pFile);
    // The variable's region (pField null) or one field of it: the state recorded for the
    // region's state subroutine, the field's number, the subroutine's call.
    virtual int GenSetRegionState(JnControlState* pState, RyVariable* pVar, JnObj* pField);
    int GenRegionState(JnControlState* pState, JnDDSRegion* pRegion, JnObj* pField);
    // The variable's region in the current function's device file, else in any; null after
    // the missing region's warning.
    JnDDSRegion* pkGetStateRegion(RyVariable* pVar);
    // The enable flags of the key bindings and of the list values in the state (pEvent: only
    // those raising it; a null file: the current function's).
    virtual int GenKeyEventStates(int iState, JnGenPnlElem* pEvent, JnGenDDSPnl* pFile);
    virtual int GenValueEventStates(int iState, JnGenPnlElem* pEvent, JnDDSRegion* pRegion, JnGenDDSPnl* pFile);
    // The region's state subroutine, out of line: one branch per state asked of it.
    virtual void GenRegionStateSubr(JnDDSRegion* pRegion);
    // The element's visibility indicator in its current state; whether it is shown.
    virtual int fGenVisibility(JnDDSRecFmt* pFormat, JnGenPnlElem* pElem);
    virtual int GenFieldState(JnRPGDDSFld* pField, int fSecondPass);
    virtual int GenTextState(JnDDSText* pText);
    // The attribute byte of the element from the attribute table into the target.
    virtual void GenDisplayAttrMove(JnGenPnlElem* pElem, const char* pszTarget);
    virtual void GenProtectListEdit(JnRPGDDSFld* pField, JnGenPnlElem* pElem);
    virtual void GenProtectField(JnRPGDDSFld* pField);
    // The model's state of id 1; null.
    static JnControlState* pkGetDefaultControlState();

    // ---- Panel and grid statements (rpggridstmt.cpp). A body that looks a region up by
    // its variable warns of a region flagged "Exists No" (8332) and writes nothing else; a
    // grid body applied to a single region warns (8019) and writes nothing. Each answers 1,
    // or 10265 after an internal consistency failure. ----
    // The grid statements that hand their variable to a body: append, clear, set modified
    // and unmodified, the end flag on and off, reset.
    virtual int GenGridInsert(JnADBlock* pStatement);
    virtual int GenGridClear(JnADBlock* pStatement);
    virtual int GenGridSetModified(JnADBlock* pStatement);
    virtual int GenGridSetUnmodified(JnADBlock* pStatement);
    virtual int GenGridEnd(JnADBlock* pStatement, int fOn);
    virtual int GenGridReset(JnADBlock* pStatement);
    // The clear body: iMode 1 with its comment, 2 plain, 3 the clear alone, 4 the counters
    // reset without clearing.
    virtual int GenClearGrid(JnDDSRegion* pGrid, int iMode);
    virtual int GenClearGridStatement(RyVariable* pVar);
    // The counters reset and the subfile record format written once.
    virtual int GenResetGrid(RyVariable* pVar);
    virtual int GenSetGridEnd(RyVariable* pVar, int fOn);
    // One row at the end of the grid, the grid cleared first when it never was.
    virtual int GenAppendGridRow(RyVariable* pVar);
    virtual int GenSetGridRowState(RyVariable* pVar, int fOn);
    // The moves of the region's screen data into its program and hidden structures before an
    // appended row is written (the write branches of the region access).
    virtual void GenAppendRowImages(RyVariable* pVar, JnDDSRegion* pGrid);
    // The row steps: the row written (fWrite) or updated under its modified test, kept
    // marked while it is modified or selected; the current row read again at its number.
    virtual void GenGridRowUpdate(JnDDSRegion* pGrid, int fWrite, int fUpdateAlways);
    virtual void GenGridReposition(JnDDSRegion* pGrid);
    // Some display file of the program has a grid whose selector values raise events.
    int fHasGridSelectorEvents();
    // The grid event flags of the current function's display file into their saved field
    // (fSave) or back; nothing when the file has no grid events.
    virtual void GenSaveGridEvents(int fSave);
    // The input-capable tests: an IF left open, true when the field (any member of a group,
    // any field of a region) is input capable; the caller writes the body and the ENDIF.
    // Each answers whether it opened the IF.
    virtual int GenIfInputCapable(RyVariable* pVar, JnObj* pField, int fComment);
    virtual int GenTestInputCapable(JnRPGDDSFld* pField, int fComment);
    virtual void GenTestInputCapableGroup(JnRPGDDSFld* pField);
    virtual void GenTestInputCapableField(JnRPGDDSFld* pField, int fLeave);
    virtual int GenIfRegionInputCapable(RyVariable* pVar);
    // An IF left open, true while the field is displayed; always opened.
    virtual int GenIfNotNonDisplay(JnRPGDDSFld* pField, int fComment);
    // The call of the host help program with the panel's help topic.
    virtual int GenPanelHelp(JnADBlock* pStatement);
    // The help topic the function's panel names (null: the top function's); null when the
    // function has no panel or its panel names none.
    JnObj* pkGetPanelHelpTopic(JnGenRPGFnc* pFnc);
    // The warning of a region flagged "Exists No", against the current block.
    virtual void WarnRegionNotExists(const char* pszRegion);

    // ---- Report printing (rpgprint.cpp). Each statement answers 1, or 10265 after an internal
    // consistency failure (no report, no format). ----
    // A region under the overflow test: its lines counted, past the overflow line the flag set
    // and the lines taken off, else (or when overflow is accepted) its fields moved, its format
    // written and its print indicators set.
    virtual int GenPrintRegion(JnADBlock* pStatement);
    // The header (0) or footer (1) regions: moved, written and counted, without overflow test.
    virtual int GenPrintRegionsOfKind(int iKind);
    virtual int GenPrintRegionsOfKind0(JnADBlock* pStatement);
    virtual int GenPrintRegionsOfKind1(JnADBlock* pStatement);
    virtual int GenSkipToHeader(JnADBlock* pStatement);
    virtual int GenSkipToOverflow(JnADBlock* pStatement);
    // The statement's body under the overflow or the new page flag.
    virtual int GenIfOverflow(JnADBlock* pStatement);
    virtual int GenIfNewPage(JnADBlock* pStatement);
    virtual int GenOpenReport(JnADBlock* pStatement);
    virtual int GenCloseReport(JnADBlock* pStatement);
    // The generated function's report, else the first device file of a Report variable; null.
    JnGenDDSPnl* pkGetReportObject();
    virtual int GenRegionFieldMoves(JnDDSRegion* pRegion);
    // The print indicators of every region of the current function's report, or of one.
    virtual int GenResetPrintIndicators(int fOn);
    virtual int GenRegionPrintIndicators(JnDDSRegion* pRegion, int fOn);
    virtual void GenFieldPrintIndicator(JnDDSRecFmt* pFormat, JnGenPnlElem* pItem, int fOn);
    // The underline and highlight indicators of an element from its flags.
    virtual void GenElementIndicators(JnGenPnlElem* pElem, JnDDSRecFmt* pFormat);
    // Warning 8332 for a printed variable that has no region.
    virtual void WarnPrintRegionMissing(RyVariable* pVar);
    // The report's elements into the default control state.
    virtual void GenReportDefaultState();

    // ---- Messages and source code (rpgmsgstmt.cpp, rpgsrccode.cpp). Each statement answers
    // 1, or 10265 after an internal consistency failure. ----
    virtual int GenMessageStatement(JnADBlock* pStatement);
    virtual int GenSourceCode(JnADBlock* pStatement);
    // With fCache the listed object of the model object (made and listed when missing), else a
    // new one the caller owns.
    JnNPTMsgGenObj* pkGetMsgGenObj(JnObj* pObj, int fCache, int fNoImplName);
    // The text with each conversion replaced by the next parameter's name, "%%" by "%".
    virtual void SubstitutePercentParms(JnADBlock* pStatement, JnNPTMsgGenObj* pMsg, const std::string& strText,
                                        std::string& strOut);
    // The text with each "&(n:...)" replaced by parameter n's name, the placeholder's width kept.
    virtual void SubstituteAmpersandParms(JnADBlock* pStatement, JnNPTMsgGenObj* pMsg, const std::string& strText,
                                          std::string& strOut);
    // Parameter n's name for the percent style into the buffer (256 bytes); "" beyond the count.
    char* pszGetMsgParmName(JnADBlock* pStatement, JnNPTMsgGenObj* pMsg, int iParm, char* pszBuf);
    // The lines of a source text into their sections; a repeated insertion writes only the
    // calculations.
    virtual void WriteSourceCodeLines(const std::vector<std::string>& lines, int fRepeated, uint32_t lStatementKey);
    // ---- Grid loops, row steps, row removal and subfile position (rpggridloop.cpp). A
    // statement on a region flagged "Exists No" warns (8332), on a single region (8019), and
    // one naming a field of the grid instead of the grid writes nothing. Each answers 1, or
    // 10265 after an internal consistency failure. ----
    virtual int GenGridLoop(JnADBlock* pStatement);
    virtual int GenForEachRow(JnADBlock* pStatement, RyVariable* pVar, JnDDSRecFmt* pSubfile);
    virtual int GenForEachModified(JnADBlock* pStatement, RyVariable* pVar, JnDDSRecFmt* pSubfile);
    // Without a selector field only the warning (8020).
    virtual int GenForEachSelected(JnADBlock* pStatement, RyVariable* pVar, JnDDSRecFmt* pSubfile);
    virtual int GenForPage(JnADBlock* pStatement, RyVariable* pVar, JnDDSRegion* pGrid);
    // Only its comment: a 5250 display has nothing to refresh.
    int GenGridRefresh(JnADBlock* pStatement);
    virtual int GenGridPosition(JnADBlock* pStatement);
    // The row marked removed and unmodified, its selector emptied; the rows go at the next
    // display through the row-removal subroutine.
    virtual int GenGridRemoveRow(JnADBlock* pStatement);
    // The IF of the append flag, left open.
    virtual void GenIfGridAppended(JnDDSRegion* pGrid);
    // The row flags set from the indicators the display returned.
    virtual void GenGridRowFlags(JnDDSRegion* pGrid);
    virtual int GenGridRowEvents(JnDDSRegion* pGrid, RyVariable* pVar);
    // The first row to process made current: "*IN95" off when there is one.
    virtual void GenReadFirstChanged(JnDDSRecFmt* pSubfile);
    // The subroutine that drops the rows marked removed, for a grid whose row data are
    // iRowLength characters; the work area "YZRGR" with the first. An entry longer than the
    // work area is reported as an error, the subroutine still written.
    virtual void GenDeleteGridRowsSubr(JnDDSRegion* pGrid, int iRowLength);
    // The call of the host subfile position program with the function text's resource id
    // ("'C'" set the cursor, "'O'" read where it stood).
    virtual void GenSubfilePositionCall(JnDDSRegion* pGrid, int iFunctionText);
    // Some display file of the program has a grid region.
    int fHasGrids();
    // The length of the row work area for a first grid of rows of the length.
    int iGetRowWorkArea(int iRowLength) const;
    // The grid region of a statement's first parameter, its variable into *ppVar; null when
    // the statement writes nothing, *piResult then the answer.
    JnDDSRegion* pkGetStatementGrid(JnADBlock* pStatement, RyVariable** ppVar, int* piResult);
    int GenChangedRowsLoop(JnADBlock* pStatement, RyVariable* pVar, JnDDSRecFmt* pSubfile, int fSelected);

    // ---- Cursor focus (rpgfocus.cpp). Each statement answers 1, or 10265 after an internal
    // consistency failure; a variable whose region the panel does not have warns (1837). ----
    // Set Focus: on the parameter's field, on the first input-capable field of its region, or
    // (no parameter) nowhere.
    virtual int GenSetFocusStatement(JnADBlock* pStatement);
    virtual int GenSetFocus(RyVariable* pVar, JnObj* pObj);
    // A group goes to its first input-capable member, a plain field gets the cursor.
    virtual void GenSetFocusOnElement(JnDDSRegion* pRegion, JnRPGDDSFld* pField);
    // The cursor on the field (only while the rows are unfolded for a field below a folded
    // row's first line); a grid field's row brought into view as the option "Tarn450 Focus On
    // 5250 Grid" says.
    virtual void GenSetFocusOnField(JnDDSRegion* pRegion, JnRPGDDSFld* pField);
    // The cursor on the first input-capable field of the region (pGroup: of the group) at run
    // time, nowhere when none is.
    virtual void GenSetFocusOnRegion(JnDDSRegion* pRegion, JnRPGDDSFld* pGroup);
    virtual void GenSetCursorFields(const char* pszFormat, int iRow, int iCol);
    // If Focus: the tests and the statements inside; a field without screen field writes
    // nothing, nor its statements.
    virtual int GenIfFocusStatement(JnADBlock* pStatement);
    // The IF lines of the cursor's place at the last input on the region's formats or on the
    // field (for a grid field with fRow also on the current row), left open; how many (0 when
    // nothing is written).
    virtual int GenIfFocus(RyVariable* pVar, JnObj* pObj, int fRow);
    // The cursor field against the field's name with the operation (resource id); a group's
    // members each with OREQ.
    virtual void GenTestFocusField(JnRPGDDSFld* pField, const char* pszCursorField, int iOperation);
    virtual void GenTestFocusGroup(JnRPGDDSFld* pField, const char* pszCursorField);
    // ---- The drop-down list prompt (rpglistprompt.cpp). Each answers 1, or 10265 after an
    // internal consistency failure (or a prompt or paging key the key table cannot name). ----
    // EXSR of a new subroutine that serves F4 on a list field (the value-list program's
    // choice into it) and the paging keys outside the grids, setting the prompt flag on when
    // it served either; the subroutine stands among the program's own.
    virtual int GenListPromptSubr(const char* pszPromptFlag);
    // The value-list program's call for the field with the function text's resource id; with
    // "'S'" a chosen value goes into the field (a grid row other than by its selector marked
    // modified).
    virtual int GenListPromptCall(int iFunctionId, JnGenDDSPnl* pFile, JnDDSRegion* pRegion, JnGenRPGFld* pField,
                                  JnPnlElem* pListElem);
    // The IF, left open, that the cursor's record format is none of the grids' formats.
    virtual int GenOutsideGridsTest(JnGenDDSPnl* pFile);
    // The test that the cursor stood on the list field at the last input: the IF lines it
    // opened (the focus writer's test, not on the current row).
    virtual int iGenListPromptFocusTest(RyVariable* pVar, JnObj* pField) { return GenIfFocus(pVar, pField, 0); }

    // ---- View statements (rpgviewstmt.cpp). Without a view object they write nothing and
    // answer 1; a required key list missing is an internal consistency failure. ----
    virtual int GenViewPositionEQ(JnADBlock* pStatement);
    virtual int GenViewPositionGT(JnADBlock* pStatement);
    virtual int GenViewPositionGE(JnADBlock* pStatement);
    virtual int GenViewFetchNext(JnADBlock* pStatement);
    virtual int GenViewFetchPrev(JnADBlock* pStatement);
    virtual int GenViewInsert(JnADBlock* pStatement);
    virtual int GenViewUpdate(JnADBlock* pStatement);
    virtual int GenViewDelete(JnADBlock* pStatement);
    virtual int GenViewOpen(JnADBlock* pStatement);
    virtual int GenViewClose(JnADBlock* pStatement);
    virtual int GenViewReleaseLock(JnADBlock* pStatement);
    virtual int GenViewFetchEQ(JnADBlock* pStatement);
    virtual int GenViewFetchGE(JnADBlock* pStatement);
    virtual int GenViewFetchGT(JnADBlock* pStatement);
    virtual int GenViewFetchLE(JnADBlock* pStatement);
    virtual int GenViewFetchLT(JnADBlock* pStatement);
    // The key list of the view object for the variable of the statement's first parameter;
    // null without one (an internal consistency failure first when fRequired).
    JnRPGKeyList* pkGetStatementKeyList(JnADBlock* pStatement, int fRequired);
    // The KLIST with its KFLD lines the first time, then the key work moves every time; a
    // list without key fields is reported (8029) and its id answered.
    virtual int GenKeyList(JnGenRPGVw* pView, JnRPGKeyList* pKeyList);
    virtual void GenKeyFieldMoves(JnRPGKeyList* pKeyList);
    // IFEQ of "*View status" against its value of the name, left open; 0 and nothing written
    // when the field or the value is missing.
    virtual int GenIfViewStatus(const char* pszValue);
    // The file description, the record line and the field renames of a view.
    virtual int GenViewFileSpec(JnGenRPGFnc* pFnc, JnGenRPGVw* pView);

    // ---- Line writers (columns counted from 1 as on the host). ----
    // The display file's description, with one subfile declaration a subfile of its panels.
    virtual void GenDisplayFileSpec(const char* pszFileName, const std::vector<JnRPGSubfile>& subfiles) = 0;
    virtual void GenPrinterFileSpec(const char* pszFileName) = 0;
    // The compiler directives and the compile-time data, alike in both dialects.
    void GenYDirective(const char* pszText);
    void GenZDirective(const char* pszText);
    virtual void GenExtDSSpec(const char* pszName, const char* pszFile, const char* pszComment, int fBlankLine,
                              int fStatus) = 0;
    virtual void GenInitSubfieldSpec(const char* pszComment, const char* pszName, int cType, int iFrom, int iTo,
                                     int iDecimals, const char* pszValue) = 0;
    virtual void GenDSSpec(const char* pszComment, const char* pszName, int fInit, int iOccurs, int fStatus,
                           int iLength) = 0;
    virtual int GenSubfieldSpec(const char* pszComment, const char* pszName, int cType, int iFrom, int iTo,
                                int iDecimals) = 0;
    // An input field by its positions, and a file's field under the program's name; both
    // dialects write them alike but for the column of the name.
    void GenInputFieldSpec(const char* pszLocation, const char* pszName);
    void GenFieldRenameSpec(const char* pszExtName, const char* pszName);
    virtual void GenNamedConst(const char* pszValue, const char* pszName, int iLength, int cType) = 0;
    virtual void GenCalcSpec(const char* pszFactor1, const char* pszOpCode, const char* pszFactor2,
                             const char* pszResult, int iLength, int iDecimals, int fHalfAdjust, int iInd1, int iInd2,
                             int iInd3, const char* pszComment, int fPad) = 0;
    virtual void GenDiskFileSpec(const char* pszFile, const char* pszFormat, const char* pszNewFormat,
                                 const char* pszType, int fCommit, int fAdd) = 0;
    virtual void GenArraySpec(const char* pszComment, const char* pszName, int iPerRecord, int iEntries, int iLength,
                              int cType, int iDecimals) = 0;
    virtual void GenArrayDimSpec(const char* pszComment, const char* pszName, int iEntries, int iLength, int cType,
                                 int iDecimals) = 0;
    void GenCompileTimeData(const char* pszText);
    // A stand-alone field or a subfield by its length, with its type code, length, decimals
    // and initial value (RPG has no such line and writes nothing).
    virtual void GenDefSpec(const char*, const char*, int /*fStandalone*/, int /*fInit*/, int /*cType*/,
                            int /*iLength*/, int /*iDecimals*/, const char* /*pszValue*/)
    {
    }
    // The lines of a free-form block (RPG has none).
    virtual void GenFreeBegin() {}
    virtual void GenFreeLine(const char*) {}
    virtual void GenFreeEnd() {}
    // A calculation line conditioned by an indicator (negated: "N" in position 9), with the
    // operation, factor 2 and result; a text given goes right-justified into positions 60-74.
    virtual void GenCondCalcSpec(int iIndicator, int fNegated, const char* pszOpCode, const char* pszFactor2,
                                 const char* pszResult, const char* pszRight) = 0;

    // ---- Structural calculation lines (rpgcalc.cpp): both dialects write them alike but for
    // the operation codes of the select group and of the commit, which each spells its way,
    // and CLEAR, whose name RPG writes in factor 2 and RPG IV in the result. ----
    void GenElseLine();
    void GenEndIfLine();
    void GenWhileStart();
    void GenWhileEnd();
    void GenEndWhile();
    void GenDo(const char* pszFactor2, const char* pszResult, int iLength, int iDecimals);
    void GenDoWhileEqual(const char* pszFactor1, const char* pszFactor2);
    void GenIterate();
    void GenLeave();
    void GenTestBit(const char* pszBits, const char* pszField, int iIndicator, int fEqualPosition);
    virtual void GenSelect() = 0;
    void GenEndSelect();
    void GenExecuteSubroutine(const char* pszName);
    void GenGotoExit();
    virtual void GenCommit() = 0;
    void GenRollback();
    virtual void GenClear(const char* pszName, const char* pszComment) = 0;
    void GenWrite(const char* pszName, const char* pszComment);
    // One line of the structural writers: an operation with factor 2 and result, padded.
    void CalcLine(const char* pszFactor1, const char* pszOpCode, const char* pszFactor2, const char* pszResult,
                  const char* pszComment = nullptr);

    // ---- Panel regions: their data structures (rpgregion.cpp), the attribute bytes of
    // their elements (rpgattr.cpp) and the panel data access (rpgpanelaccess.cpp). ----
    // The region's structures under the program names (3), the hidden names (4, not for a
    // report) and the screen names (2), a grid's heading attributes (17, 18) and the operand
    // work structures of its fields; the length of structure 4 (0 without it). Nothing for
    // the base region.
    virtual int GenRegionDataStructures(JnDDSRegion* pRegion);
    // One pass over the region's fields at the running position: the attribute bytes
    // (fWrite 0; grids only) or the fields (1), under the screen names, the program names or
    // (neither) the hidden names; with fGridFlags only a grid's row flags.
    virtual void GenRegionFields(JnDDSRegion* pRegion, int* piPos, JnContainer<JnGenRPGFld>* pCollected, int fWrite,
                                 int fScreenNames, int fProgramNames, int fGridFlags);
    // A field of the format (its screen copy, or a program field the format shows only within
    // its structure or array); each answers the length it covered in the field pass. fFirst
    // set: the field does not start the structure's first byte (RPG IV then writes positions).
    virtual int GenRegionField(JnDDSRegion* pRegion, JnGenRPGFld* pFld, int* piPos,
                               JnContainer<JnGenRPGFld>* pCollected, int fWrite, int fScreenNames, int fProgramNames,
                               int fFirst);
    virtual int GenRegionPlainField(JnDDSRegion* pRegion, JnGenRPGFld* pFld, int* piPos,
                                    JnContainer<JnGenRPGFld>* pCollected, int fWrite, int fScreenNames,
                                    int fProgramNames, int fFirst);
    virtual int GenRegionGroupFields(JnDDSRegion* pRegion, JnGenRPGFld* pFld, int* piPos,
                                     JnContainer<JnGenRPGFld>* pCollected, int fWrite, int fScreenNames,
                                     int fProgramNames, int fFirst);
    virtual int GenRegionArrayElements(JnDDSRegion* pRegion, JnGenRPGFld* pFld, int* piPos,
                                       JnContainer<JnGenRPGFld>* pCollected, int fWrite, int fScreenNames,
                                       int fProgramNames, int fFirst);
    // The attribute bytes of a grid field and of its texts other than column headings.
    virtual void GenRegionFieldAttributes(JnDDSRegion* pRegion, JnGenRPGFld* pFld, int* piPos,
                                          JnContainer<JnGenRPGFld>* pCollected, int fWrite, int fScreenNames,
                                          int fProgramNames);
    // The attribute bytes of a grid's column headings from position 1, under their raw or
    // "G" names.
    virtual void GenRegionGridAttributes(JnDDSRegion* pRegion, int fRawNames);
    // One initialised attribute byte: a positional subfield in RPG, one by length in RPG IV.
    void GenRegionAttrByte(const char* pszComment, const char* pszName, int iPos, int iByte);
    // The element's attribute index in the program's table (its flags plus 1; 0 and
    // "NonDisplay " for a non-display element) and its byte at generation time (X'27' for
    // non-display; a protected list or edit control of pField with the bit X'80'); the texts
    // of the colour and options into pszText (256 bytes).
    virtual int iGetDisplayAttrIndex(JnGenPnlElem* pElem, char* pszText);
    virtual int iGetDisplayAttrByte(JnGenPnlElem* pElem, char* pszText, JnRPGDDSFld* pField);
    // Read panel (fRead) and Write panel: all non-grid regions without a parameter, else the
    // parameter's variable or field; a grid's row is re-read before and updated after.
    virtual int GenPanelAccess(JnADBlock* pStatement, int fRead);
    virtual int GenPanelAccessAll(int fRead);
    virtual int GenVariableAccess(RyVariable* pVar, int fRead);
    virtual int GenVariableFieldAccess(RyVariable* pVar, JnObj* pField, int fRead);
    // One branch of the use-visible test ("*ON": the screen fields, "*OFF": the hidden ones).
    virtual int GenRegionAccess(RyVariable* pVar, int fRead, const char* pszVisible);
    virtual int GenFieldAccess(RyVariable* pVar, JnObj* pField, int fRead, const char* pszVisible);
    virtual int GenFieldMove(JnGenRPGFld* pProgram, int fRead, int fVisible);
    virtual int GenReadScreenField(JnRPGDDSFld* pScreen);
    // The moves of a written grid field's screen and text names into their "G" names.
    virtual void GenGridFieldNamesAll(JnRPGDDSFld* pScreen);
    virtual void GenGridFieldNamesRec(JnRPGDDSFld* pScreen);
    virtual void GenGridFieldNames(JnRPGDDSFld* pScreen);
    // After image ("'1'") and Before image ("'0'") into the region's use-visible flag.
    virtual int GenSetRegionImage(JnADBlock* pStatement, const char* pszImage);
    // The current function's region of the variable; null after the missing region's report.
    JnDDSRegion* pkGetPanelRegion(RyVariable* pVar);
    // The use-visible IF, the two branches and the ENDIF.
    int GenUseVisibleTest(RyVariable* pVar, JnObj* pField, int fRead);
    // A statement's variable whose region the panel does not have (flagged "Exists No"): the
    // region warning.
    virtual void GenRegionMissing(const char* pszRegion) { WarnRegionNotExists(pszRegion); }

protected:
    // The view statements' shapes: a keyed operation (iMode 'R' a read that stores the record
    // and takes its mode from the statement), a positioning followed by a read, a read in
    // key or file order.
    int GenKeyedOperation(JnADBlock* pStatement, int iOpId, int iInd1, int iInd3, int iMode);
    int GenViewFetchPositioned(JnADBlock* pStatement, int iPositionOpId, int iReadOpId);
    int GenViewFetchSequential(JnADBlock* pStatement, int fNext);
    // After a condition's IF lines: a Boolean work field below the root is continued by OR
    // or AND and keeps the outcome, '1' or '0'.
    int FinishCondition(int iOp, JnADExprNode* pRight, JnADExprNode* pNode);
    // The comment blocks reported before the member was open, written once it is.
    void WritePendingReports();
    // The definition words opened for a new data structure.
    void ResetDefState();
    // The start state of a run, the same in both dialects.
    void ResetRunState();
    // A text work field of the length: a data structure in RPG, a stand-alone field in RPG IV.
    void GenTextWorkField(const char* pszName, int iLength);
    // A value's named constant under its comment, cut to the dialect's limit (60076 when the
    // literal is longer); marked written.
    void WriteValueConstant(JnGenRPGFld* pVal, const RyString& strLiteral, int iLength, int cType);
    // A UCS-2 field in an RPG function (61001).
    void ReportUnicodeField(JnGenRPGFnc* pFnc, JnGenRPGFld* pFld);
    // The report's flag of the kind to "*ON" or "*OFF" with the comment; the printer file's
    // name for OPEN and CLOSE; a region's line count ("?????" reported).
    void ReportFlagMove(int iKind, int fOn, int iCommentId);
    std::string ReportFileName(JnGenDDSPnl* pReport);
    std::string RegionLineCount(JnDDSRegion* pRegion);
    // A parameter's name: a field argument's, a literal's constant of the type; "".
    std::string MsgParmName(JnADBlock* pStatement, JnGenRPGFld* pParm, int iParm, int cType);
    // The ampersand style; fDropOneBlank: a longer name drops one of two blanks behind it.
    void SubstituteAmpersand(JnADBlock* pStatement, JnNPTMsgGenObj* pMsg, const std::string& strText,
                             std::string& strOut, int fDropOneBlank);
    // One source line at column 0, whole; a line made a comment ("*" in position 7).
    void WriteSourceLine(const std::string& strLine);
    static void MakeSourceComment(std::string& strLine);
    // A source line of specification type cType (as the dialect reads it) filed under its
    // section: calculations where the statement stands, the dialect's own type cOwnType under
    // lOwnKey, a directive line under the directives; a line of any other type is made a comment.
    void FileSourceLine(std::string& strLine, char cType, uint32_t lStatementKey, char cOwnType, uint32_t lOwnKey);

    JnGenRPGFnc* m_pkTopFnc = nullptr;
    JnGenRPGFnc* m_pkCurFnc = nullptr;
    JnADBlock* m_pkCurBlock = nullptr;
    JnRPGNamedEntry* m_pkCurSubr = nullptr;
    JnContainer<JnGenRPGFnc> m_Fncs;
    JnContainer<JnGenRPGVw> m_Vws;
    JnContainer<JnGenObj> m_DevFiles;
    JnContainer<JnGenObj> m_MsgObjs;
    JnContainer<JnGenObj> m_SrcObjs;
    JnContainer<JnRPGConstObj> m_Consts;
    int m_iNextFncNo = 0;
    int m_iNextVwNo = 1;
    int m_iNextCallNo = 1;
    int m_iStatus = 1;
    int m_fUsesCommitment = 0;
    int m_fExitCalled = 0;
    int m_fCannotGenerate = 0;
    int m_iNextFmtNo = 1;
    int m_iNextMsgNo = 1;
    int m_iNextSaveNo = 1;
    int m_iNextFillerNo = 1;
    int m_iNextArrayNo = 1;
    int m_iIndBase = 1;
    int m_iIndBlock = 0;
    int32_t m_DefState[4] = {};
    // The length of the row work area once it is written; 0 before.
    int m_iGrdState = 0;
    const JnRPGDialect& m_rDialect;
    int m_iArrayNesting = 0;
    // Which of the utility subroutines the program calls.
    int m_fUsesScan = 0;
    int m_fUsesDbcsConcat = 0;
    int m_fUsesDbcsSubstring = 0;

private:
    JnADBaseBlock* pkGetCurBaseBlock() const;

    std::vector<std::string> m_pendingReports;
    // The functions made by pkGetGenFnc, by their surrogates.
    std::unordered_map<int32_t, JnGenRPGFnc*> m_fncIndex;
    char m_szFileName[kNameBufLen] = {};
};

// The host's name of the designer's virtual-key code ("'ENTER'", "'F03'", "'PRINT'" ...) into
// the buffer (16 bytes), empty for a code of no 5250 key; the buffer is returned.
char* pszGetRPGKeyName(int iVirtualKey, char* pszBuf);
