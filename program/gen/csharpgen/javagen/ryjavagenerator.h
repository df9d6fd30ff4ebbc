// The Java generator: one function of the model, with its action diagram and variables, into
// Java source for a Java client. It writes "<file>_RyFnc.java" with "_RyIn.java" and
// "_RyOut.java" under the source folder of the implementation key "Java", in "Src" and the
// folders of the function's package: the standard header, the make-processing block, the
// package and import lines and the function class with its entry method RyRun walking the
// diagram. It is built on the C# generator, whose bodies serve both languages, with the Java
// dialect's table (javagen/ryjavadialect.cpp); what is Java's own is here, and the hooks where
// Java's statements differ in shape (javagen/ryjavaforms.cpp).
#pragma once

#include "program/gen/csharpgen/rycsharpgenerator.h"

#include "program/gen/base/jngenstringtable.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class RyGenJavaFld;
class RyGenJavaFnc;
class RyGenJavaPnlElem;

class RyJavaGenerator : public RyCSharpGenerator {
public:
    // fInterfaceMode: the function is of another language, and only its parameter classes
    // are written.
    RyJavaGenerator(JnObj* pFunction, char fInterfaceMode);
    ~RyJavaGenerator() override;

    // ---- The run and its files. ----

    // 1 when the run went to its end, 0 when a check stopped it (a report, a double-byte
    // system without field implementation names, a view with errors, a package name Java
    // cannot hold).
    int Generate() override;
    // Text bound for a ".java" file has its Unicode escapes broken (sBreakJavaUnicodeEscapes);
    // the property files keep theirs.
    void FilterText(RyString& text) override;
    void GenFunctionFile();
    // Opens <source dir>/Src/<package folders>/<base name>.<ext> through the base; 1 when it
    // is open (or the generator writes no file). A refused package name opens nothing.
    int fOpenGenFile(const RyString& strNamespace, const char* pszExt, const char* pszImplKey, const char* pszBaseName);
    // The path such a file takes, into a buffer of RY_MAX_PATH bytes; "" without the
    // implementation. Resource files go to "Src/Res" and the package folders, HTML pages to
    // the build option "32targetdir" of the Java section followed by "Bld".
    char* pszMakeGenPath(char* pszPath, const RyString& strNamespace, const char* pszExt, const char* pszImplKey,
                         const char* pszBaseName);
    void GenPackage(RyGenCSharpFnc* pGenFnc);
    void GenImport(const char* pszName);
    // The imports of source code objects, a name once, and their lines at the import block's end.
    void AddImport(const char* pszName);
    void GenImportLines();

    // ---- The function class. ----

    void GenFunctionClassHead();
    void GenStatusAccessor(int iKind, const std::string& strVarKey, const std::string& strFieldKey) override;
    void GenRunMethod();
    void GenContextDecl(int iCol, int fParm, const char* pszParmClass) override;
    void GenContextInit(int iCol, int iUnused1, int iUnused2, int fWithDb) override;

    // A call: the arguments mapped in, the called function's run and post-run, the dual
    // results mapped back, with no block of its own; the parameter groups of a called panel
    // function removed first from a panel function but one of window type 3. The results of
    // the C# call.
    int GenFunctionCall(int iCol, JnADFunctionCall* pCall) override;
    // Java has no help call: a comment says so, and nothing is logged.
    void GenHelpRequest(int iCol, JnADBlock* pInstr) override;

    // ---- The panel class (ryjavapnlclass.cpp). ----

    // The class "<impl>_RyPnl" inside the function class, closing brace included.
    int GenPanelClass();
    int GenPanelConstructor();
    void GenClearReferences();
    int GenPanelInit();
    int GenStartPanel();
    int GenEventsHandler(JnADBlock* pBlock);
    int GenPanelStartHandler();
    int GenAccessMethods();
    int GenLogicalEvents();
    void GenKeyboardEvents();
    // One registration line of a control's physical event, a comment or nothing.
    void GenControlEvent(RyGenJavaPnlElem* pCtrl, JnGenPnlElem* pEventElem, const RyString& strEvent,
                         const RyString& strLogicalEvent);
    // Java registers each control event in the panel's init.
    void GenElementEvent(RyGenCSharpPnlElem* pCtrl, JnGenPnlElem* pEventElem, const RyString& strEvent,
                         const RyString& strLogicalEvent, int fInline, int fDisplay) override;
    // The controls declared (0), bound in init (3) or cleared (4).
    void GenPanelElements(int eKind);
    void GenPanelElement(JnGenPnlElem* pElem, int eKind);
    void GenGridColumns(JnGenPnlElem* pGrid, int eKind);
    void GenValuePairs(JnGenPnlElem* pElem, int iUnused1, int iUnused2, int iUnused3);
    // The resource key of a mapped value of the element, C-formatted.
    std::string ValueKey(JnGenPnlElem* pElem, JnObj* pValue);
    // The name of the local model's current language, the first part of every resource key.
    static std::string LanguageName();

    // ---- The resource files and the launch page (ryjavares.cpp). ----

    // The panel's layout and per-state look as properties (ryjavapres.cpp).
    virtual void GenPanelResourceFile();
    void GenPanelHeader();
    void GenPanelContents();
    // The lines of the mapped values an element shows: key and text.
    void GenMappedValues(JnGenPnlElem* pView);
    void GenElementProperties(const std::vector<JnPnlElem*>& elems);
    void GenChildProperties(JnPnlElem* pElem);
    void GenElementStateProperties(JnPnlElem* pElem);
    // The block of one element in one control state.
    void GenControlProperties(int iUnused, const JnGenPnl::ControlState* pState, JnPnlElem* pElem);
    // The "HintText" and "FlyOverHint" lines of a menu item or tool bar button.
    void GenHintLines(std::vector<std::string>& lines, JnGenPnlElem* pView, int iRes);
    // "<file>.html" under "Bld" of the Java target folder, when "Generate HTML" asks for it.
    virtual void GenHtmlLaunchPage();
    // "<file>.resource": the texts of the string table as "String.<id>" properties.
    void GenMessageResourceFile();
    // The Windows-1252 text in the properties form java.util.Properties reads back unchanged:
    // backslashes doubled, line ends and separators escaped, a leading blank (every blank of a
    // key) escaped, the bytes 0x80 to 0x9F as the Unicode escapes of their characters.
    static std::string PropertiesText(const std::string& str, int fKey);
    // The client run time's folder the template page's archive names, with "/".
    static std::string RuntimeFolder();
    // The program's own converter template, which holds every placeholder.
    static std::string DefaultTemplateFile();

    // Adds the text to the message table; its id (100 for the first, then one more each);
    // a null text is an internal error and gives 0.
    int iAddResString(const char* pszText);
    // The pattern's entry; with "LblMsgReferences" the message's surrogate is kept beside it.
    int iAddMessageString(const std::string& strPattern, JnObj* pMessage);
    // The message surrogate kept for the entry of the id; 0 for none.
    int32_t surGetMessageOf(int iId) const;
    void AddHeaderName(const char* pszName) override { AddImport(pszName); }
    const JnGenStringTable& rkGetStrings() const { return m_strings; }

    RyGenJavaFld* pkGetGenFld(JnObj* pField);

    // ---- The statements whose shape differs from C#'s (ryjavaforms.cpp). ----

    void GenRegionAccessBody(RyVariable* pVar, JnGenPnlElem* pRegion) override;
    void GenColumnExchange(RyVariable* pVar, JnObj* pField, JnGenPnlElem* pFieldElem, const RyString& strExpr) override;
    void GenIfFocusTest(int iCol, RyVariable* pVar, const std::vector<JnObj*>& fields) override;
    int iViewSQLDialect(JnGenVw& view) override;
    void GenSqlText(int iCol, const std::string& strText, int fKeyed) override;
    std::string MessageText(const char* pszText) override;
    std::string MessageKey(int iCode, const std::string& strFormat, JnObj* pObj) override;
    void ReportIgnoredScript(JnADBlock* pStatement, JnObj* pObj) override;
    void GenSourceCodeLines(int iCol, const std::string& strCode) override;
    void QuoteDirectSql(std::string& strText) override;
    void GenEmbeddedSQLBody(int iCol, JnADBlock* pInstr, const SqlForm& form, std::string strText,
                            const std::string& strGroup, const std::string& strName,
                            const std::string& strOutGroup) override;
    RyGenJavaFnc* pkGetGenFnc(JnObj* pFunction);
    int iGetLblMsgReferences() const { return m_iLblMsgReferences; }
    int fIsPanel() const { return m_fPanel; }

    // A package name Java can hold: none of the refused bytes.
    static int fIsValidPackageName(const char* pszName);

    const char* pszGetImplKey() override { return "Java"; }
    const char* pszMakeLanguage() const override { return "Java"; }

protected:
    void RegisterViewMaker() override;
    // Comments in a properties file are "#" lines.
    void WriteCommentPrefix() override;
    std::unique_ptr<RyGenCSharpFld> MakeGenFld(JnObj* pField) override;
    std::unique_ptr<RyGenCSharpFnc> MakeGenFnc(JnObj* pFunction) override;
    int fOpenSourceFile(const RyString& strNamespace, const char* pszBaseName) override;
    char* pszSourceFilePath(char* pszPath, const RyString& strNamespace, const char* pszBaseName) override;
    int GenParmFileHead(RyGenCSharpFnc* pFnc, JnObj* pFunction) override;
    const char* pszInterfaceClassesOption() const override { return "Create Java interface classes"; }

private:
    // The function's panel window is of type 3 (made on first use); 0 without a panel.
    int fIsPanelWindowType3();
    // The sub folder under the source folder of a file of the extension.
    std::string SubFolderFor(const RyString& strNamespace, const char* pszExt);
    // The package name is refused: message 23; 1 when it was.
    int fRefusePackage();

    JnGenStringTable m_strings;
    std::unordered_map<int, int32_t> m_messageOfString;
    int m_iLblMsgReferences = 0;
    std::vector<RyString> m_imports;
    // A properties file is being written.
    int m_fPropertiesFile = 0;
    // The members the declaration walk has written.
    std::unordered_set<std::string> m_declared;
};
