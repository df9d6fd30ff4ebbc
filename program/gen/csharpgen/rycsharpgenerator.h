// The C# generator: one function of the model, with its action diagram and variables, into
// C# source for a WPF client. It writes the function source file ("<file>_RyFnc.cs", or
// "<file>_RyPnl.xaml.cs" for a panel or page) under the source folder of the implementation
// key "C#", in "Src" and the folders of the function's package: the standard header, the
// make-processing block, the using lines, the namespace and the function class with its
// entry method RyRun walking the diagram. Every file opens and closes through the generator
// base, so a file appears whole or not at all.
#pragma once

#include "program/gen/base/jnadgenerator.h"
#include "program/gen/base/jngenpnl.h"
#include "program/gen/base/jngenvarname.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class JnADBaseBlock;
class JnADBlock;
class JnADExprNode;
class JnADFunctionCall;
class JnADToken;
class JnDbfColumn;
class JnGenFld;
class JnGenVw;
class JnObj;
class JnSQLGnr;
class JnSQLVwInfo;
class RyCSharpGenerator;
struct RyCSharpDialect;
class RyGenCSharpFld;
class RyGenCSharpFnc;
class RyGenCSharpPnlElem;
class JnGenPnlElem;
class JnPnlElem;
class RyVariable;
class RyTypeLibStore;
class RyVariableStoreView;

// The process-wide map from the identifier form of a prefix and a variable's full name to the
// member identifier given to it: a variable keeps one identifier in every file generated in
// one run of the program. The C# generator never empties it; the tests' reset does.
std::unordered_map<std::string, std::string>& CSharpNameMap();
void ClearCSharpNameMap();
// The Java generator's map of the same kind, emptied at the start of every generate-list
// operation, so that identifiers are shared only among the functions of one operation.
std::unordered_map<std::string, std::string>& JavaNameMap();
void ClearJavaNameMap();

// The generated member identifier of one variable, for the prefix it was made for.
class RyCSharpVarName : public JnGenVarName {
public:
    RyCSharpVarName(RyCSharpGenerator& gen, const RyString& strPrefix, RyVariable* pVar);
    const RyString& rkGetPrefix() const { return m_strPrefix; }

private:
    RyString m_strPrefix;
};

// One panel event handler to write: its command number, name and kind (0 to 8).
struct RyCSharpEventMethod {
    int iCommand = 0;
    RyString strName;
    int iKind = 0;
    // The window's event (Closing, Activated, Deactivated) a control asked for: attached to
    // the window by the panel's init, as no control declares it; "" for the others.
    std::string strWindowEvent = {};
};

// An image or icon file a panel refers to: its kind by extension (".BMP" 1, ".ICO" 2, else 0),
// its name and id.
struct RyCSharpResFile {
    int iKind = 0;
    RyString strFile;
    int iId = 0;
};

// Whether the text is exactly the one character.
bool fEqualsChar(const RyString& str, char ch);

class RyCSharpGenerator : public JnADGenerator {
public:
    // fInterfaceMode: the function is of another language, and only its parameter interface
    // classes are written.
    RyCSharpGenerator(JnObj* pFunction, char fInterfaceMode);
    ~RyCSharpGenerator() override;

    // ---- The run (the driver's call) and its files. ----

    // 1 when the run went to its end, 0 when a check stopped it (a report, a double-byte
    // system without field implementation names, a view with errors).
    int Generate() override;
    void GenFunctionFile();
    // "<file>_RyIn.cs" and "<file>_RyOut.cs" beside the function file, each with its group.
    void GenParmClassFiles();
    // Interface-class mode: with "Create C# interface classes" on, the parameter class files of
    // a function of another language, so that C# code can call it; no function file, no usage
    // triples. Always 1.
    int fGenInterfaceClasses();
    // The two parameter class files of the function, the generator's names switched to it.
    void GenParmInterfaceFiles(RyGenCSharpFnc* pFnc);
    // Opens "<file>_<group>.cs" in the function's package folder and writes its head; 1 when
    // it opened.
    int OpenParmInterfaceFile(const char* pszGroup, const char* pszUnused, RyGenCSharpFnc* pFnc, JnObj* pFunction);
    // Opens a source file of the language in the package's folder; 1 when it opened.
    virtual int fOpenSourceFile(const RyString& strNamespace, const char* pszBaseName);
    // The path fOpenSourceFile opens, into a buffer of RY_MAX_PATH bytes.
    virtual char* pszSourceFilePath(char* pszPath, const RyString& strNamespace, const char* pszBaseName);
    // The head of a parameter class file after its comment box: the namespace and using
    // lines; 1 when a namespace brace is to be closed.
    virtual int GenParmFileHead(RyGenCSharpFnc* pFnc, JnObj* pFunction);
    // The option of "Service generation options" that asks for interface classes.
    virtual const char* pszInterfaceClassesOption() const { return "Create C# interface classes"; }
    // Opens the output through the base under <source dir>/<sub folder>[/<sub folder 2>]/
    // <package folders>/<base name>.<ext>; 1 when it is open (or the generator writes no file).
    int fOpenGenFile(const RyString& strNamespace, const char* pszExt, const char* pszImplKey, const char* pszBaseName,
                     const char* pszSubFolder, const char* pszSubFolder2);
    // The path such a file takes, into a buffer of RY_MAX_PATH bytes; "" without the
    // implementation. Every dotted part of the package is one folder, each cleaned by the
    // base's rule of file names, so that no folder lies outside the source folder.
    char* pszMakeGenPath(char* pszPath, const RyString& strNamespace, const char* pszExt, const char* pszImplKey,
                         const char* pszBaseName, const char* pszSubFolder, const char* pszSubFolder2);
    void GenMakeHeader(RyGenCSharpFnc* pGenFnc);
    // The language the make-processing block names.
    virtual const char* pszMakeLanguage() const { return "CSharp"; }
    void GenUsing(const char* pszName);
    // 1 when a namespace line was written.
    int GenNamespace(RyGenCSharpFnc* pGenFnc, JnObj* pFunction);
    // The first dotted part of the package that is a reserved word of the target language
    // (C# or Java); "" when none is.
    std::string KeywordPart(const std::string& strPackage) const;
    // 1, with the error naming the package and the word, when such a part stands in it.
    int fRefuseKeywordPackage(const std::string& strPackage);

    // ---- The function class. ----

    void GenFunctionClassHead();
    void GenEnvironmentAccess();
    // The accessors of an "Environment" status field (0 returned, 1 returning, 2 call status)
    // through the name constants of its variable and field.
    virtual void GenStatusAccessor(int iKind, const std::string& strVarKey, const std::string& strFieldKey);
    void GenRunMethod();
    virtual void GenContextDecl(int iCol, int fParm, const char* pszParmClass);
    virtual void GenContextInit(int iCol, int iUnused1, int iUnused2, int fWithDb);
    void GenBlock(int iCol, JnADBlock* pBlock, int iCaseIndex);
    void GenFieldValues();
    void GenEventMethods();

    // Statement emitters.
    virtual void GenSetStatement(int iCol, JnADBlock* pBlock);
    virtual int fGenConditionStatement(int iCol, JnADBlock* pBlock, const char* pszKeyword,
                                       std::vector<JnADBlock*>* pCalls);

    // ---- Calls. ----

    // One call block: the arguments mapped in, the called function run, the dual results
    // mapped back, in a try, catch and finally block. 1 when written or when nothing is to be
    // written (a Meta callee, another parameter-interface mode), 0 on a missing call or
    // store, 10265 when the callee has no generation object.
    virtual int GenFunctionCall(int iCol, JnADFunctionCall* pCall);
    // The call table: each called function once, with its first call, in the order of first
    // calls.
    const std::vector<std::pair<JnObj*, JnADFunctionCall*>>& rkGetCalls() const { return m_calls; }
    JnADFunctionCall* pkGetFirstCall(JnObj* pCalled) const;
    // The lines of "#events" and "#panelmethods" and the using names of the source code
    // objects; a using name once.
    void AddEventDelegate(const char* pszLine);
    void AddPanelMethod(const char* pszLine);
    void AddUsing(const char* pszName);
    void GenRegisterDelegates();
    void GenPanelMethods();
    // With fHeader the comment box and "using" lines, else the names alone at column 1.
    void GenUsingLines(char fHeader);
    // The parameter class files of the called functions of another language (of all with
    // "GenParmInterfaces"), each function once; the generator's names come back after.
    void GenCalledParmInterfaces();

    // ---- Built-in instructions. ----

    // The instruction at the column; *pfOpensBlock 1 for those with a body. 1; 0 for none or
    // a refused one, whose body is not written either.
    virtual int fGenInstruction(int iCol, JnADBlock* pInstr, int* pfOpensBlock);
    // A help request: the help call, and the message that its text is not generated.
    virtual void GenHelpRequest(int iCol, JnADBlock* pInstr);
    void GenCast(int iCol, JnADBlock* pInstr);
    void GenCastFrom(int iCol, RyVariable* pTargetVar, JnObj* pTarget, RyVariable* pSourceVar, JnObj* pSource);
    void GenNameOf(int iCol, JnADBlock* pInstr);
    void GenTextOf(int iCol, JnADBlock* pInstr);
    void GenSubstring(int iCol, JnADBlock* pInstr);
    void GenNotify(int iCol, JnADBlock* pInstr);
    void GenUseOccurrence(int iCol, JnADBlock* pInstr);
    void GenSetOccurrence(int iCol, RyVariable* pMulti, RyVariable* pSourceVar, JnObj* pSource);
    // The comment block of each function of the call table, numbered in its order.
    void GenCalledFunctionHeader();
    // "panel." outside the panel class, "" inside it.
    const char* pszPanelPrefix() const;
    // The access mode constant of the mode's name ("READ"): "Accessmode.READ", in Java
    // "RyCtrlData.READ".
    std::string AccessModeConstant(const char* pszMode) const;
    // The operand of an instruction's token: its field expression, or its value's literal.
    const char* pszGetTokenExpr(RyString& str, JnADToken* pToken);

    // ---- Helpers of the emitters. ----

    // The writer's report (fReportV) with the error prefix, about nothing or about the object
    // and block. Always 0.
    int GnrMessagef(JnGnr* pGnr, int iMsgId, ...);
    int GnrObjMessagef(JnGnr* pGnr, JnObj* pObj, JnADBaseBlock* pBlock, int iMsgId, ...);

    RyGenCSharpFld* pkGetGenFld(JnObj* pField);
    RyGenCSharpFnc* pkGetGenFnc(JnObj* pFunction);
    RyGenCSharpFnc* pkGetMainGenFnc() const { return m_pGenFnc; }
    int iNextFieldNumber() { return m_iFieldCounter++; }

    const char* pszGetVarMemberName(RyVariable* pVar, const RyString& strPrefix, int fUseFncName);
    // The field's id in its variable (addField): its implementation name, an array
    // element's that of the array's defining field.
    std::string sFieldId(JnObj* pField);
    void LookupNameMap(const RyString& strKey, RyString& strOut);
    RyCSharpResFile* pkAddResFile(const char* pszFile, int iId);
    RyString strGetFieldValueMember(const RyString& strValueExpr);
    RyString strAddNameConstant(const RyString& strKey, const RyString& strDecl);
    // The name constants registered so far, key to declaration.
    const std::map<std::string, std::string>& rkGetNameConstants() const { return m_nameConstants; }
    RyVariable* pkFindVariableByClass(int eVarClass);
    // The valid variables of the function whose variable object has the name (any case).
    const std::vector<RyVariable*>& rkNamesakes(JnObj* pSubject, const char* pszName);

    // ---- Names of variables and fields. ----

    // The variable part: the group that holds the variable ("v.", "InVariable.",
    // "OutVariable." or a named group of another function) and its accessor by name constant.
    void GetVarExpr(RyString& str, RyVariable* pVar, int fGroupForm);
    // Appends the field part: the naming parents' accessors unless pStop is the field, then
    // the field's own; a value object replaces the text with its literal.
    void AppendFieldExpr(RyString& str, JnObj* pField, JnObj* pStop);
    // The variable and field together into *pStr, or with a null pStr into one string of the
    // generator that the next such call overwrites; fOwnerOnly cuts the last member.
    // Expressions are growing strings.
    const char* pszGetVarFieldExprBuf(RyString* pStr, RyVariable* pVar, JnObj* pField, JnObj* pStop, int fGroupForm,
                                      int fOwnerOnly);
    const char* pszGetVarFieldExpr(RyString& str, RyVariable* pVar, JnObj* pField, JnObj* pStop, int fGroupForm);
    const char* pszGetOwnerExpr(RyString& str, RyVariable* pVar, JnObj* pField, JnObj* pStop, int fGroupForm);
    // The member of the variable group that counts the variable's current occurrence.
    const char* pszGetOccurrenceCounterName(RyString& str, RyVariable* pVar);
    // The loop index names "imx_<n>" of the parameter mapping.
    const char* pszNewIndexName();
    const char* pszCurIndexName() const;
    void ReleaseIndexName();
    // The C# literal of a value object: with fRaw the bare text, else the field value member
    // of its "new <class>(...)" (fixed decimals always so).
    const char* pszGetValueLiteral(JnObj* pValue, RyString& str, int fRaw);
    // A fixed-decimal text padded and cut to the field's length and decimals, the "." always
    // written; a value too large reports 8266, too many decimals 8267.
    RyString* FormatFixedDecimal(RyGenCSharpFld* pField, RyString& strValue);

    // ---- Field operations. With pOut the text goes there instead of the file. ----

    // One assignment or comparison of two operands (pRight a field or a value object); the
    // texts are the owners' expressions, or with fLeftDone / fRightDone the fields' own.
    void GenFieldPairOp(int iCol, RyString& strLeft, JnObj* pLeftField, RyString& strRight, JnObj* pRight,
                        const char* pszMethod, RyString* pOut, int fLeftDone, int fRightDone, int iUnused);
    // The operation on the same-named included fields of two structures.
    void GenIncludedFieldsOp(int iCol, RyString& strLeft, JnGenFld* pLeft, RyString& strRight, JnGenFld* pRight,
                             const char* pszMethod, RyString* pOut, int iUnused);
    // One method call of two complete operand texts.
    void GenFieldMethodCall(int iCol, const char* pszMethod, RyString& strLeft, RyString& strRight, JnGenFld* pLeft,
                            JnGenFld* pRight, RyString* pOut);
    void GenVarFieldAssign(int iCol, RyVariable* pLeftVar, JnObj* pLeftField, RyVariable* pRightVar, JnObj* pRightField,
                           RyString* pOut, int fLeftGroupForm, int fRightGroupForm);
    void GenSetEmpty(int iCol, RyVariable* pVar, JnObj* pField, int fGroupForm);

    // ---- Variable groups and field declarations. ----

    void GenLocalVariableGroup();
    // 1 the input group, 2 the output group (with the Returns variables).
    void GenParmVariableGroup(int eVarClass);
    void GenVariableGroupHead(const char* pszGroup, const char* pszGroupType, const std::vector<RyVariable*>& vars,
                              const char* pszBase);
    void GenVariableInit(int iCol, RyVariable* pVar, const char* pszBase);
    void GenStructInits(int iCol, JnObj* pField, RyVariable* pVar, int fDual, const char* pszSuffix);
    // One init method per structure name and suffix in a file; the file writers empty the set.
    void GenStructInit(int iCol, JnContainer<JnObj>& included, const char* pszStruct, int eVarClass, int fDual,
                       const char* pszSuffix);
    void ClearStructInits() { m_structInits.clear(); }
    // fUsageConst 0: the usage is the structure init method's parameter "fldusage".
    void GenFieldDecl(int iCol, JnObj* pField, int eVarClass, int fDual, const char* pszSuffix, int fUsageConst);
    void GenOccurrenceCounters();
    // Adds the number of atomic fields within the field (its array elements and included
    // fields, recursively) that are columns, or keys, of the accessed view.
    void CountViewColumns(JnGenFld* pFld, int* pCount);
    void CountViewKeys(JnGenFld* pFld, int* pCount);
    // The first column of the accessed view whose field stands for the field's real object;
    // null without a view or such a column. Through an index made on first use.
    JnDbfColumn* pkFindViewColumn(JnObj* pField);
    void AppendIndent(RyString& str, int iCol, int iExtra, int fNewLine);
    // The implementation name allocated for the field's object, unchanged, as a string's text.
    std::string AllocatedName(RyGenCSharpFld* pFld);

    // ---- Expressions, conditions and assignments. ----

    // The C# text of an expression node; pParentOp is the enclosing node's operator, pQualifier
    // and pEntity the qualification of dotted operands.
    void AppendExpr(RyString& str, JnADExprNode* pNode, JnADToken* pParentOp, int iCol, JnObj* pQualifier,
                    JnObj* pEntity, std::vector<JnADBlock*>* pCalls);
    // "==" and "!=" of structures, arrays and whole variables; 1 when it wrote the comparison
    // or a refusal's constant, 0 when the ordinary method call is to be written.
    // The calls of Java call results compared are written ahead and collected into pCalls.
    int fAppendCompare(int iCol, RyString* pStr, JnADExprNode* pLeft, JnADExprNode* pRight, int fNotEqual,
                       std::vector<JnADBlock*>* pCalls = nullptr);
    // IS and IS NOT: the field against the state's values.
    void AppendStateTest(RyString& str, JnADExprNode* pNode, int fWrap, JnADToken* pOp, int iCol);
    // The fields both variables hold (or the two objects), assigned as statements without
    // pStr, or compared into *pStr.
    void GenCommonFields(int iCol, RyVariable* pLeft, RyVariable* pRight, const char* pszMethod, RyString* pStr,
                         JnObj* pLeftObj, JnObj* pRightObj);
    static int fIsSubscriptNode(JnADExprNode* pNode);
    static JnADExprNode* pkGetQualifiedNode(JnADExprNode* pNode);

    int fHasPanel() const { return m_fPanel && m_pLayout; }
    int fHasPage() const { return m_fPage && m_pLayout; }
    int fIsReport() const { return m_fReport; }
    // The function file's test: a panel or page, or a report with a layout.
    int fHasLayoutFile() const { return fHasPanel() || fHasPage() || (m_fReport && m_pLayout); }
    int fFieldImplNames() const { return m_fFieldImplNames; }
    int fInternal() const { return m_fInternal; }
    JnSQLVwInfo* pkGetSQLVwInfo() const { return m_pSQLVwInfo.get(); }
    JnGenVw* pkGetScopeView() const { return m_pScopingView.get(); }
    const RyString& rkGetImplName() const { return m_strImplName; }
    const RyString& rkGetFileName() const { return m_strFileName; }
    // The brush of a Windows system colour index (0 to 24); null outside the table.
    const char* pszGetSysBrush(int iIndex) const;

    // The map of member identifiers this generator's language keeps.
    std::unordered_map<std::string, std::string>& rkNameMap();
    // The words and forms of the generator's dialect.
    const RyCSharpDialect& Dialect() const { return *m_pkDialect; }
    // The text as a literal of the dialect.
    std::string EscapeLiteral(const char* psz) const;

    // ---- View input and output, embedded SQL, messages and source code calls. ----

    // The scoping view: the first view of the first View variable (construction).
    void InitViewIO();
    // One view access or transaction statement, followed by an empty line; 1.
    int GenViewIO(int iCol, JnADBlock* pStatement);
    void GenPosition(int eCompare, int iCol, JnSQLGnr* pSQL, JnADBlock* pStatement);
    void GenFetch(int eCompare, int iCol, JnSQLGnr* pSQL, JnADBlock* pStatement);
    // The keyFields list of the statement: its key, update or all-fields form.
    void GenKeyFields(JnADBlock* pStatement, int iCol);
    void AddKeyField(RyVariable* pVar, JnObj* pField, int* pCount, int fAddIfKey, int fAddAlways);
    // The view status call; nothing without a "*View status" field of the Environment.
    void GenSetViewIOStatus(int iCol);
    // The body of setVioKeys: the view's key columns by their SQL names.
    void GenKeySequence();
    void CheckViewVirtuals();
    void CheckDeleteKeys(JnADToken* pKey, int iKeys);
    int iCountKeyTokenKeys(JnADBlock* pStatement);
    int iCountViewVariableKeys();
    // Non-null when the field is a column of the view.
    const char* pszGetViewColumnName(JnGenFld* pFld);
    // The expression of the view status field, "" without one.
    const char* pszGetViewStatusExpr(RyGenCSharpFld** ppOut);
    // The last value or numeric field among the parameters from the second on; "" for none.
    RyString strGetRowLimitExpr(JnADBlock* pStatement);
    // Calls fAtom on each atomic field within the field.
    void ForEachViewAtom(JnGenFld* pFld, const std::function<void(JnGenFld*)>& fAtom);

    // Embedded SQL of a source code object: prepared (bound markers) or direct (values
    // formatted into the text at run time).
    void GenSQLStatement(int iCol, JnADBlock* pInstr);
    void GenPreparedSQL(int iCol, JnADBlock* pInstr);
    void GenDirectSQL(int iCol, JnADBlock* pInstr);

    // Messages logged, shown, asked or formatted (1604, 1606 to 1609), and source code
    // objects expanded in place (1605).
    void GenMessageStatement(int iCol, JnADBlock* pStatement, int iCode);
    void GenSourceCodeCall(int iCol, JnADBlock* pStatement);
    // The message's text as the literal its format starts from.
    virtual std::string MessageText(const char* pszText);
    // The key the message statement's code (iCode) passes for the format text; "" for none.
    virtual std::string MessageKey(int iCode, const std::string& strFormat, JnObj* pObj);
    // A source code object of a script engine, which the statement leaves out.
    virtual void ReportIgnoredScript(JnADBlock* pStatement, JnObj* pObj);
    // The expanded lines of a source code object.
    virtual void GenSourceCodeLines(int iCol, const std::string& strCode);
    // A name a source code object's head line uses ("using" in C#).
    virtual void AddHeaderName(const char* pszName) { AddUsing(pszName); }
    // The messages of the message statements in the order written, with their format texts.
    const std::vector<JnObj*>& rkGetMessages() const { return m_messages; }
    const std::string& rkGetMessageText(JnObj* pMessage) const;

    // ---- The writes of the meta statements (the base's dispatch, fGenMetaStatement). ----

    void GenMetaSetValue(int iCol, JnADBlock* pStmt) override;
    void GenMetaSetEmpty(int iCol, JnADBlock* pStmt) override;
    void GenMetaSetName(int iCol, JnADBlock* pStmt) override;
    void GenMetaSetText(int iCol, JnADBlock* pStmt) override;
    void GenMetaSetOccurrence(int iCol, JnADBlock* pStmt) override;
    void GenMetaIfValue(int iCol, JnADBlock* pStmt) override;
    void GenMetaNameOf(int iCol, JnADBlock* pStmt) override;
    void GenMetaBraces(int iCol, JnADBlock* pStmt);
    void GenMetaElse(int iCol, JnADBlock* pStmt);
    // The sub-statements, one after the other.
    void GenMetaBody(int iCol, JnADBlock* pStmt) override;
    // The generation-time field tests (empty, not empty, the comparisons, starts with and
    // contains) of the loop's field or of each of its atoms.
    void GenMetaFieldTest(int iCol, JnADBlock* pStmt) override;
    // The call a meta call statement builds, written by the call writer.
    void GenMetaCall(int iCol, JnADBlock* pStmt) override;
    // Cast to or from the loop's item.
    void GenMetaCast(int iCol, JnADBlock* pStmt) override;
    // The run-time input-capable test of a panel field loop's item, with its braces.
    void GenMetaIfInputCapable(int iCol, JnADBlock* pStmt) override;
    // Decided while generating: the statement's children when the loop's item shows in the
    // statement's control state, else those of a "+Else" that follows; no test written.
    void GenMetaStateTest(int iCol, JnADBlock* pStmt) override;
    // The panel field loop's item: set its focus, switch it to a state, test its focus.
    void GenMetaSetFocus(int iCol, JnADBlock* pStmt) override;
    void GenMetaSetState(int iCol, JnADBlock* pStmt) override;
    void GenMetaIfFocus(int iCol, JnADBlock* pStmt) override;

    // ---- Texts of the XAML writers. ----

    // XML escaping with the access keys by eMnemonic (1 "_", 2 dropped, other kept), line
    // breaks from "^" and literal carets from "\^".
    static RyString strXamlEscape(RyString strText, int eMnemonic);
    static RyString strXamlBlanks(RyString strText);
    // "r,g,b" as "#RRGGBB", a system colour index as its brush resource, else "".
    RyString strXamlColour(const char* pszColour, long lKey);
    // ---- The XAML styles (rycsharpstyle.cpp). ----

    // The style of the record's element in its state (fDisplay: a grid column's display
    // style), under the resources' sequence key; the element is back in state 1 after it.
    void GenStyle(const JnGenPnl::ControlState* pState, JnPnlElem* pElem, int fDisplay);
    // The styles of the element in each of its states; 1 for an edit control.
    int GenElementStateStyles(JnPnlElem* pElem);
    // The styles of the elements of the list and of their children; 0.
    int GenElementStyles(const std::vector<JnPnlElem*>& elems);
    // The styles of the children of a bar, menu, menu item or grid; a menu without items
    // reports 12411.
    void GenChildStyles(JnPnlElem* pElem);
    void GenMenuSetters(std::vector<RyString>& setters, JnPnlElem* pElem, int iResourceId);
    void GenToolTipSetter(std::vector<RyString>& setters, JnPnlElem* pElem, int iResourceId);
    void GenToolbarButtonSetters(std::vector<RyString>& setters, JnPnlElem* pElem, int iResourceId, int iState);
    // The edit mask of an edit control's field.
    void GetEditMask(JnGenPnlElem* pView, RyString& strResult);
    // The '*' of a numeric mask filled with '#' up to the field's integer and decimal digits.
    void ExpandNumericMask(JnGenPnlElem* pView, RyString& strMask);
    // The context menus the styles name, each once, in the order named.
    void AddContextMenu(JnPnlElem* pMenu);
    const std::vector<JnPnlElem*>& rkGetContextMenus() const { return m_contextMenus; }
    // The control state records of the view in the order they were made; a view without
    // any gets its first state's.
    const std::vector<const JnGenPnl::ControlState*>& rkStatesOf(JnGenPnlElem* pView);
    // The images and icons the styles registered, in order.
    const std::vector<std::unique_ptr<RyCSharpResFile>>& rkGetResFiles() const { return m_resFiles; }

    // ---- The XAML file (rycsharpxaml.cpp). ----

    // "<file>_RyPnl.xaml" of a panel or page function, beside its code-behind.
    void GenPanelXamlFile();
    // The declaration, the root's start tag with its namespaces and attributes, the
    // resources' start tag; with fDictionary a resource dictionary's start tag.
    void GenXamlHeader(int fDictionary);
    // The string resources of mapped values and the styles.
    void GenPanelResources();
    void GenContextMenuLists();
    // With "GenerateResourceDictionary" the same resources in
    // "ResourceDictionary/<extension>/<package>/<file>_RyPnl.xaml".
    void GenResourceDictionaryFile();
    // "<file>.restext": the model's path and a "name=text" line per message; none without
    // messages.
    void GenStringResourceFile(int fDictionary);
    // The registered pictures into "Src/Images" (or the dictionary's "Images.<extension>");
    // one that cannot be copied is logged and counted.
    void CopyImages(int fDictionary);
    std::string ResourceDictionaryExtension();
    // The hosted control's section of the model's reference file "Src/<model>.ryax.ref":
    // its eight keys "Not Found", then what the registration store knows of its class, its
    // type library's name and its coclass; an unregistered class reports 60164. 1 when the
    // file holds it.
    int GenActiveXRef(JnGenPnlElem* pView);
    std::string ActiveXRefFile();
    // The folder "Src" of the source folder.
    std::string SrcFolder();
    // The XML encoding name of a code page ("Windows-1252" for any other).
    static const char* pszXamlEncoding(int iCodePage);
    // The root's "RyPanelType" of a window type (property 38).
    static const char* pszWindowTypeName(LONG lType);

    // ---- The panel's elements (rycsharpelem.cpp). ----

    // The controls' XAML elements (eKind 0) or their init code (3).
    void GenPanelElements(int eKind);
    void GenPanelElement(JnGenPnlElem* pElem, int eKind);
    // An internal consistency failure for 0.
    void CheckElementArg(int f);
    // The grid's columns in column order; in the XAML pass duplicate numbers give 59571.
    void GenGridColumns(JnGenPnlElem* pGrid, int eKind);
    // The "addValuePair" lines of a data element's mapped values and its "finishValues".
    void GenValuePairs(JnGenPnlElem* pElem, int iUnused1, int iUnused2, int iUnused3);
    // A grid field that holds a grid field.
    int fHasGridField(JnGenPnlElem* pView);
    // The collapsed menu template of the menu bar.
    void GenMenuBarXaml();
    // A menu element and its children at the level; the number of its children.
    int GenMenuXaml(int iLevel, JnPnlElem* pElem);
    // The collapsed tool bar tray (eKind 0) and the tool bar buttons.
    void GenToolbarXaml(int eKind);

    // ---- The panel class and its events (rycsharppnlclass.cpp). ----

    // Makes the generation panel of a panel or page function and keeps the class name; 0 and
    // nothing done for a function without either.
    int fInitPanelClass();
    // The code-behind class "<impl>_RyPnl" up to its access methods; the run closes it.
    int GenPanelClass();
    int GenPanelConstructors();
    void GenRoutedCommands();
    void GenPanelClassGap();
    int GenPanelInit();
    int GenLogicalEvents();
    void GenKeyboardEvents();
    int GenEventsHandler(JnADBlock* pBlock);
    int GenPanelStartHandler();
    int GenAccessMethods();
    int GenCommandHandlers();
    // The condition of an events statement, "if( ... )"; 0 when a token names no element.
    int GenEventCondition(int iCol, JnADBlock* pStatement);
    // The physical events of the element's control (the window events of the root) handed to
    // GenControlEvent: inline as attributes of the start tag being written, else recorded.
    void GenElementEvents(JnGenPnlElem* pElem, int fInline, int fDisplay);
    void GenControlEvent(RyGenCSharpPnlElem* pCtrl, JnGenPnlElem* pEventElem, const RyString& strEvent,
                         const RyString& strLogicalEvent, int fInline, int fDisplay);
    // One control event of the element: GenControlEvent.
    virtual void GenElementEvent(RyGenCSharpPnlElem* pCtrl, JnGenPnlElem* pEventElem, const RyString& strEvent,
                                 const RyString& strLogicalEvent, int fInline, int fDisplay)
    {
        GenControlEvent(pCtrl, pEventElem, strEvent, strLogicalEvent, fInline, fDisplay);
    }
    // The logical event a physical event element raises, or the named one; null for none.
    JnGenPnlElem* pkGetLogicalEventView(JnGenPnlElem* pEventElem, const RyString& strLogicalEvent);
    // The physical event's name: the event element's own, else the text given.
    static std::string PhysicalEventName(JnGenPnlElem* pEventElem, const RyString& strEvent);
    // The generation panel's maker of this language's views, set before the panel is made.
    virtual void RegisterViewMaker();
    // The text of a key element's key ("Shift+Ctrl+A").
    static std::string KeyText(JnPnlElem* pKey);
    // The view of the logical event whose text is the name; null for none.
    JnGenPnlElem* pkFindEventView(const char* pszName);
    // The panel has a menu bar with a menu item; a tool bar with a button.
    int fHasMenu();
    int fHasToolBar();
    // The handlers recorded for the event methods, in the order recorded.
    const std::vector<RyCSharpEventMethod>& rkGetEventMethods() const { return m_eventMethods; }
    JnGenPnlElem* pkGetGenPanelRoot() const { return m_pGenPanelRoot; }
    const RyString& rkGetPanelClassText() const { return m_strPanelClassText; }
    void SetInPanelClass(int f) { m_fInPanelClass = f; }

    // ---- Panel data access (rycsharpreg.cpp). ----

    // The access calls (eMode 1) or methods (2) of the panel, report and page variables.
    void GenAccessVariables(int eMode);
    // eMode 0 declarations, 1 the call, 2 the methods.
    void GenVariableAccess(RyVariable* pVar, int eMode);
    void GenRegionAccessCall(RyVariable* pVar, JnGenPnlElem* pRegion);
    void GenRegionAccessMethod(RyVariable* pVar, JnGenPnlElem* pRegion);
    // The region's access method after its comment box.
    virtual void GenRegionAccessBody(RyVariable* pVar, JnGenPnlElem* pRegion);
    void GenRegionAccessDecl(RyVariable* pVar, JnGenPnlElem* pRegion);
    void GenFieldAccess(RyVariable* pVar, JnObj* pField, JnGenPnlElem* pRegion, int eMode);
    void GenRegionFieldExchange(RyVariable* pVar, JnObj* pField, JnGenPnlElem* pRegion);
    void GenExchangeData(RyVariable* pVar, JnObj* pField, JnGenPnlElem* pFieldElem);
    void GenGridColumnExchange(RyVariable* pVar, JnObj* pField, JnGenPnlElem* pFieldElem);
    // The exchange of a grid column's value, strExpr the field's expression.
    virtual void GenColumnExchange(RyVariable* pVar, JnObj* pField, JnGenPnlElem* pFieldElem, const RyString& strExpr);
    // The exchange by the control's own view, strExpr the field's expression.
    void GenControlExchange(RyVariable* pVar, JnObj* pField, JnGenPnlElem* pView, const RyString& strExpr);
    void GenAccessStatement(int iCol, JnADBlock* pStmt, const char* pszMode);
    void GenRowLoop(int iCol, JnADBlock* pStmt, int iOperation);
    void GenIfFocus(int iCol, RyVariable* pVar, JnObj* pField);
    // The test whether one of the fields has the focus, after its comment.
    virtual void GenIfFocusTest(int iCol, RyVariable* pVar, const std::vector<JnObj*>& fields);
    void GenSetFocus(int iCol, RyVariable* pVar, JnObj* pField);
    void GenFocusStatement(int iCol, JnADBlock* pStmt);
    void GenIfInputCapable(int iCol, RyVariable* pVar, JnObj* pField);
    JnGenPnlElem* pkGetRegionOfVariable(RyVariable* pVar);
    JnGenPnlElem* pkGetGridOfElement(JnGenPnlElem* pElem);
    // The identifier forms of the variable's region and of its field.
    const char* pszRegionIdent(RyString& str, RyVariable* pVar);
    const char* pszFieldIdent(RyString& str, RyVariable* pVar, JnObj* pField);
    // The access method's name after "access": "Field" with the field's identifier and number,
    // or "Region" with the region's identifier for no field.
    std::string AccessMethodName(RyVariable* pVar, JnObj* pField);

    // ---- Control states (rycsharpstate.cpp). ----

    void GenElementState(int iCol, JnGenPnlElem* pElem, int iState);
    void GenStateTree(int iCol, int iState, JnGenPnlElem* pView);
    void GenEventStates(int iCol, int iState, JnGenPnlElem* pEventView);
    void GenSetStateStatement(int iCol, JnADBlock* pStatement);
    void GenVariableStates(int iCol, int iState, RyVariable* pVar, JnObj* pField);
    // The views of the field elements of the variable's region that show the field (the
    // region's alone without a field), appended; the count of out.
    int iCollectFieldElems(std::vector<JnGenPnlElem*>& out, RyVariable* pVar, JnObj* pField);
    // The element and the tool bar button that refers to it, in the state.
    void GenStateChange(int iCol, JnGenPnlElem* pView, int iState);

    // ---- Slots of the base. ----

    char* pszGetFileName() override;
    char* pszGetImplName(char* pszBuffer) override;
    const char* pszGetImplKey() override { return "C#"; }
    void WriteCommentPrefix() override;
    void WriteRuleLine() override;
    // A layout file has the report as one XML comment.
    void WriteReportComment(const std::string& strText) override;
    void UpdateMetaCallTriples() override;
    // The layout's label and help topic triples made exactly the used ones.
    void UpdateLabelTriples() override;
    void UpdateTopicTriples() override;

    // ---- Subroutines. ----

    // "RySbr_<impl><n>", n the subroutine's place among the collected ones from 1.
    const char* pszGetSubroutineName(JnADBlock* pSubroutine, RyString& str);
    // Go Sub: the call of the subroutine its parameter names, returning when it returned.
    void GenGoSub(int iCol, JnADBlock* pInstr);
    // The subroutine methods, or with fDeclOnly one declaration line each.
    void GenSubroutines(int fDeclOnly);

    // A subroutine of the main walk named exactly "Terminate": the entry method then leaves
    // out the commit-control start.
    int fHasTerminateSubroutine() const { return m_fTerminateSubroutine; }
    // The statement the walker is at.
    JnADBlock* pkGetCurrentStatement() const { return m_pCurrentStatement; }

protected:
    // The Java generator is built on this class: the bodies both languages share are these,
    // writing from the dialect's table (Dialect()) where the words differ; the Java generator
    // overrides the hooks where the statements differ in shape. Its constructor makes the
    // generation objects itself (InitFunction, InitViewIO), once its own factories are in place.
    RyCSharpGenerator(JnObj* pFunction, char fInterfaceMode, const RyCSharpDialect& kDialect);
    // The declaration of a name constant, before its name.
    const char* pszNameConstDecl() const;
    // The function's generation object and names.
    void InitFunction();
    // The layout of the function's panel, report or (fWithPage) page: message 8159 for a
    // panel beside a report, 7741 and an error when it cannot be made.
    void InitLayout(int fWithPage);
    virtual std::unique_ptr<RyGenCSharpFld> MakeGenFld(JnObj* pField);
    virtual std::unique_ptr<RyGenCSharpFnc> MakeGenFnc(JnObj* pFunction);
    // Records a call in the call table and the usage triples: 1 when the call is to be
    // written, 0 when nothing is (no callee, a Meta callee), -1 when the callee has no store.
    int iRecordCall(JnADFunctionCall* pCall);
    // The function's package name, as its files are placed.
    std::string PackageName();

    struct NamesakeIndex {
        std::unique_ptr<RyVariableStoreView> pView;
        std::unordered_map<std::string, std::vector<RyVariable*>> byName;
    };
    // The special values of the field: their flags joined by "|", the texts (empty, null,
    // low, high) and the flags of those with a text; 1 when it has any.
    int fGetSpecialValues(RyGenCSharpFld* pFld, std::string& strFlags, std::string (&values)[4],
                          std::string& strValued);
    // The arguments of a plain field's constructor after its class.
    std::string PlainFieldArgs(RyGenCSharpFld* pFld, const char* pszUsageText, const std::string& strColumn,
                               const std::string& strWrapper, const std::string& strCorrelation);
    // The entity's attribute of the field (named by the entity's surrogate), made in the local
    // model when missing; the field itself for no entity or no field.
    JnObj* pobjEntityAttribute(JnObj* pEntity, JnObj* pField);
    // Logs the message against the statement and counts an error.
    void Refuse(JnADBaseBlock* pBlock, int iMsgId);
    // The symbolic or external name of an operand as a character field.
    void AppendNameOf(RyString& str, JnADExprNode* pOperand, int iOp, int iCol, JnObj* pEntity);
    // The text of what holds an operand's field: a subscripted side whole (marked), a qualified
    // side's head and scopes, else the variable alone.
    std::string OperandOwnerText(JnADExprNode* pNode, int iCol, int* pfSubscripted);
    // Java's qualified token: a call result generates its call first (collected for a While),
    // a field of a qualified call parameter or of a referencing field is named.
    void AppendJavaQualified(RyString& str, JnADToken* pTok, int iCol, std::vector<JnADBlock*>* pCalls);
    // The call of a token that is a call's result, written at the column and collected; nothing
    // for any other token.
    void GenJavaResultCall(JnADToken* pTok, int iCol, std::vector<JnADBlock*>* pCalls);
    // The usage constant of a field of a View variable: key, column or derived.
    const char* pszViewUsage(JnObj* pField);
    // The column name and table correlation (a C# string) of the object in the accessed view;
    // both left as they are when it is no column of it.
    void ViewColumnName(JnObj* pField, std::string& strColumn, std::string& strCorrelation);
    // The text at the column, or appended to pOut; EmitHere at the current column.
    void EmitAt(int iCol, const std::string& str, RyString* pOut);
    void EmitHere(const std::string& str, RyString* pOut);
    // The name constant "m_strVar<impl>", registered.
    std::string NameConstant(const char* pszImpl);
    // "getRyVariableGroupX(\"<package>.<impl><group>\")." of the function.
    std::string GroupExpr(JnObj* pFunction, const char* pszGroup);
    // The accessor of a field: structure and array from pFlags, the run-time class from pClass.
    std::string FieldAccessor(RyGenCSharpFld* pFlags, RyGenCSharpFld* pClass);
    // The attribute of the field's name under the scope, made in the local model when missing.
    JnObj* pobjAttributeFor(JnObj* pField, JnObj* pScope, int fMakeReal);
    void CollectSubroutines(JnADBlock* pBlock);
    void AddCall(JnObj* pCalled, JnADFunctionCall* pCall);
    std::string DbConnectionName();

    // The setters of the styles.
    static void AddSetter(std::vector<RyString>& setters, const char* pszProperty, const std::string& strValue);
    static void AddSetter(std::vector<RyString>& setters, const char* pszProperty, long lValue);
    void AddImageSetter(std::vector<RyString>& setters, JnGenPnlElem* pView, int iPropId, int iId);
    void GenPositionSetters(std::vector<RyString>& setters, JnGenPnlElem* pView, bool fRoot);
    void GenRootSetters(std::vector<RyString>& setters, JnGenPnlElem* pView);
    void GenHostedSetters(std::vector<RyString>& setters, JnGenPnlElem* pView);
    void GenControlStyleSetters(std::vector<RyString>& setters, RyGenCSharpPnlElem* pView,
                                const JnGenPnl::ControlState* pState, int fDisplay);
    void GenElementXaml(RyGenCSharpPnlElem* pView);
    void GenElementInit(RyGenCSharpPnlElem* pView);
    void GenHostedControl(RyGenCSharpPnlElem* pView);
    void NoteShownLabels(JnGenPnlElem* pView);
    // The element's help topic, for the usage triples.
    void NoteHelpTopic(JnPnlElem* pElem);
    std::unordered_map<JnGenPnlElem*, std::vector<const JnGenPnl::ControlState*>> m_statesByView;
    int m_fStatesIndexed = 0;
    // A XAML file is open: messages go into it as XML comments.
    int m_fXamlOutput = 0;
    std::unique_ptr<RyTypeLibStore> m_pTypeLibStore;
    std::string pszGetOutputPathOf(const std::string& strBase, const char* pszExt, const char* pszSub,
                                   const std::string& strSub2);
    std::vector<JnPnlElem*> m_contextMenus;
    std::unordered_set<JnPnlElem*> m_contextMenuSet;
    // The image list by kind and upper-case file name.
    std::unordered_map<std::string, RyCSharpResFile*> m_resFileIndex;

    // The view I/O helpers: the SQL list, the keyed access calls, the where string and the
    // View variable's name constant.
    // fKeyed: the keyed accesses' list (Java writes it without the tabs).
    void GenSqlList(int iCol, JnSQLGnr* pSQL, int iKind, int eCompare, int iKeys, int fKeyed);
    virtual void GenSqlText(int iCol, const std::string& strText, int fKeyed);
    // The row limit argument of an access call, its comma first; "" for none.
    std::string RowLimitArgument(const RyString& strLimit) const;
    // The SQL dialect of the scoping view's statements.
    virtual int iViewSQLDialect(JnGenVw& view);
    void GenKeyedAccess(const char* pszMethod, int iKind, int eCompare, int iCol, JnSQLGnr* pSQL,
                        JnADBlock* pStatement);
    void GenWhereString(int iCol, JnADBlock* pStatement);
    std::string ViewVariableConstant();
    // A message or source code object used, for the usage triples.
    void NoteUsedText(JnObj* pObj);
    // What the two embedded SQL forms differ in: the direct flag and the lines of their
    // assertions (no call data, no target, no called function of a call result, no source).
    struct SqlForm {
        int fDirect;
        int iNoCall, iNoTarget, iNoCalled, iNoSource;
    };
    void GenEmbeddedSQL(int iCol, JnADBlock* pInstr, const SqlForm& form);
    // The direct text's quoting for its run-time formatting.
    virtual void QuoteDirectSql(std::string& strText);
    // The statement after its opening brace: the text escaped (and, direct, quoted) and the
    // row's group, name constant and output group.
    virtual void GenEmbeddedSQLBody(int iCol, JnADBlock* pInstr, const SqlForm& form, std::string strText,
                                    const std::string& strGroup, const std::string& strName,
                                    const std::string& strOutGroup);
    // The Java form of GenEmbeddedSQLBody, beside the C# form whose expansion it shares.
    void GenJavaEmbeddedSQL(int iCol, JnADBlock* pInstr, const SqlForm& form, std::string strText,
                            const std::string& strGroup, const std::string& strName, const std::string& strOutGroup);
    RyString m_strViewStatusExpr;
    int m_iKeyFieldCount = -1;
    int m_iKeyFieldCol = 0;
    // An embedded SQL statement of a function without view: its file names RyRun.RyDatabase.
    int m_fDatabaseUsing = 0;
    std::vector<JnObj*> m_messages;
    std::unordered_map<JnObj*, std::string> m_messageTexts;
    // The system brushes by the name key of their index's text, made on first use.
    std::unordered_map<long, size_t> m_sysBrushKeys;

    // The function's generation object, owned through the cache.
    RyGenCSharpFnc* m_pGenFnc = nullptr;
    int m_fInternal = 0;
    std::unique_ptr<JnGenVw> m_pScopingView;
    char m_szViewImplName[128] = "";
    JnObj* m_pView = nullptr;
    std::unique_ptr<JnSQLVwInfo> m_pSQLVwInfo;
    // The accessed view's columns by the surrogate of their field's real object (the first
    // column of each), and the surrogates of its keys; made on first use.
    void IndexViewColumns();
    int m_fViewIndexed = 0;
    int m_fTableAccess = 0;
    std::unordered_map<int32_t, JnDbfColumn*> m_viewColumns;
    std::unordered_set<int32_t> m_viewKeys;
    JnADBlock* m_pPanelStartBlock = nullptr;
    JnADBlock* m_pCurrentStatement = nullptr;
    int m_fInPanelClass = 0;
    int m_iFieldCounter = 0;
    // The generation objects by surrogate (fields: one per object type of a surrogate).
    std::unordered_map<int32_t, std::vector<std::unique_ptr<RyGenCSharpFld>>> m_genFlds;
    std::unordered_map<int32_t, std::unique_ptr<RyGenCSharpFnc>> m_genFncs;
    // The member identifiers of each variable, by prefix.
    std::unordered_map<RyVariable*, std::vector<std::unique_ptr<RyCSharpVarName>>> m_varNames;
    std::unordered_map<JnObj*, std::unique_ptr<NamesakeIndex>> m_namesakes;
    char m_szFileNameBuf[JnGnr::kNameBufLen] = "";
    std::vector<RyCSharpEventMethod> m_eventMethods;
    // The panel class: its name, the root's view, the logical events by name (last of a name).
    RyString m_strPanelClassText;
    JnGenPnlElem* m_pGenPanelRoot = nullptr;
    JnPnlElem* m_pPanelRoot = nullptr;
    std::unordered_map<std::string, JnPnlElem*> m_eventsByName;
    std::unordered_map<std::string, JnGenPnlElem*> m_eventsByText;
    std::unordered_set<std::string> m_eventMethodNames;
    std::vector<RyString> m_delegates;
    std::vector<RyString> m_panelMethods;
    std::vector<RyString> m_usings;
    std::unordered_set<std::string> m_usingSet;
    std::vector<std::pair<JnObj*, JnADFunctionCall*>> m_calls;
    std::unordered_map<JnObj*, size_t> m_callIndex;
    RyString m_strCallerPackage;
    int m_fCallerPackageKnown = 0;
    std::vector<std::string> m_sysBrushes;
    int m_fInSubroutine = 0;
    int m_fFieldImplNames = 1;
    RyString m_strImplName;
    RyString m_strFileName;
    RyString m_strFunctionName;
    // The name of the file being written, without folder and extension.
    RyString m_strOutputBase;
    std::vector<JnADBlock*> m_subroutines;
    int m_fTerminateSubroutine = 0;
    int m_iTempCounter = 0;
    int m_iImxCounter = 0;
    RyString m_strImxName;
    RyString m_strSharedExpr;
    std::unordered_set<std::string> m_structInits;
    // Field value expression -> member, and name constant key -> declaration; ordered, so
    // that the members come in one fixed order.
    std::map<std::string, std::string> m_fieldValues;
    std::map<std::string, std::string> m_nameConstants;
    int m_iFieldValueCounter = 0;
    JnObj* m_pLayout = nullptr;
    int m_fReport = 0;
    int m_fPanel = 0;
    int m_fPage = 0;
    std::vector<std::unique_ptr<RyCSharpResFile>> m_resFiles;
    int m_iColumnCounter = 0;
    int m_iUseSQLNameWithoutConv = 0;
    int m_iGenParmInterfaces = 0;
    const RyCSharpDialect* m_pkDialect = nullptr;
    // Set while the parameter classes of a called function are written.
    int m_fCalledClasses = 0;
};
