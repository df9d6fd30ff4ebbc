// The C# generator's view of fields and functions: a field's identifier, quoted name, run-time
// field class and number; a function's class base name, kind flags and package. Each object
// is made once per generator and kept in its cache (RyCSharpGenerator::pkGetGenFld and
// pkGetGenFnc).
#pragma once

#include "repository/genobj/jngenfld.h"
#include "repository/genobj/jngenobj.h"

#include "platform/ryutil/rystring.h"

#include <string>

class JnADBlock;
class JnControlState;
class JnGenPnlElem;
class JnObj;
class RyCSharpGenerator;
class RyVariable;

// The text as the contents of a C# (or Java) string literal: the control characters bell to
// carriage return as letter escapes, other control characters as "\u00XX", the double quote,
// the apostrophe and the backslash escaped; a double-byte character copied whole. Neither
// language has trigraphs, so "??(" stays as it stands.
// With fOctalEscapes, Java's form: Java knows no "\a" and "\v", and reads a "\u000a" as the
// end of the line, so the other control characters are octal escapes.
std::string CSharpEscapeLiteral(const char* pszIn, int fOctalEscapes = 0);
// A C# literal's text without its escaped carriage returns; an escaped backslash before an
// "r" stays.
std::string CSharpWithoutReturnEscapes(const std::string& str);
// Every occurrence of the old text replaced, left to right, without overlap.
void CSharpReplaceAll(std::string& str, const std::string& strOld, const std::string& strNew);
// The text inside a "/* ... */" comment of generated code: no "*/" ends it early ("* /"), no
// line break splits it.
std::string CSharpCommentText(const char* pszIn);
// The same into a buffer of at least six times the text's length plus one; the buffer.
char* pszEscapeLiteral(char* pszOut, const char* pszIn);

class RyGenCSharpFld : public JnGenFld {
public:
    RyGenCSharpFld(JnObj* pField, RyCSharpGenerator* pGen);
    ~RyGenCSharpFld() override;

    char* pszGetImplName(char* pszBuf) override;
    // A numeric field of C type long (64 bits in C#): length 20 or more is an error, 19 a
    // warning; every other field as the base says.
    int iGetPCTypeLenErrResId() override;
    int fCheckPCTypeLen() override { return iGetPCTypeLenErrResId() == 0; }

    // The C# literal contents of a value object of the field, into rText. A numeric value
    // that is neither a number (jnliteral.h) nor a window show constant ("SW_SHOW" ...) is
    // never written: it is reported (59981), the text is "0", and the answer is 0.
    int fGetValueText(JnObj* pValue, RyString& rText);
    // Removes a final line feed in place; the text.
    static char* pszCutTrailingLineFeed(char* pszText);
    // 1 when the panel element is visible and its property 8 (hidden on generation) is not
    // set; 0 otherwise and for no element.
    static int fIsShownElement(JnGenPnlElem* pElem);
    // Whether the field (one of its included fields for a structure) shows on the panel in
    // the state, within the region bound to the variable.
    int fIsShownOnPanel(JnControlState* pState, RyVariable* pVar, RyCSharpGenerator* pGen);

    const char* pszImplName() const { return m_strImpl.c_str(); }
    const char* pszQuotedName() const { return m_strQuoted.c_str(); }
    const char* pszFieldClass() const { return m_strClass.c_str(); }
    int fIsFloating() const { return m_fFloating; }
    int fIsDateTime() const { return m_fDateTime; }
    int iGetFieldNumber() const { return m_iNumber; }
    JnObj* pobjGetField() const { return m_pField; }

protected:
    // The same rules under other options: the build option of field implementation names
    // and the profile option of hexadecimal identifiers; the literals' escapes (CSharpEscapeLiteral).
    RyGenCSharpFld(JnObj* pField, RyCSharpGenerator* pGen, const char* pszImplNamesKey, const char* pszHexKey,
                   int fOctalEscapes);

private:
    RyString m_strImpl;
    RyString m_strQuoted;
    RyString m_strClass;
    int m_fFloating = 0;
    int m_fDateTime = 0;
    int m_fOctalEscapes = 0;
    RyCSharpGenerator* m_pGen;
    int m_iNumber = 0;
    JnObj* m_pField;
};

class RyGenCSharpFnc : public JnGenObj {
public:
    enum { kTypeNone = 0, kTypeInternal = 1, kTypeExternal = 2, kTypeAPI = 3 };
    enum { kLangOther = 0, kLangRPG400, kLangRPGIV, kLangSQLRPG400, kLangSQLRPGIV, kLangHPUXC, kLangWinC, kLangWinNTC };

    RyGenCSharpFnc(JnObj* pFunction, RyCSharpGenerator* pGen);
    ~RyGenCSharpFnc() override;

    char* pszGetImplName(char* pszBuf) override;
    char* pszGetFileName(char* pszBuf) override;

    const char* pszImplName() const { return m_strImpl.c_str(); }
    const char* pszQuotedName() const { return m_strQuoted.c_str(); }
    const char* pszFileName() const { return m_strFile.c_str(); }

    int fIsExternal() const { return m_fExternal; }
    int fIsInternal() const { return m_fInternal; }
    int fIsDatabase() const { return m_fDatabase; }
    int fIsCommitParent() const { return m_fParent; }
    int fIsCommitChild() const { return m_fChild; }
    int fIsServiceWrapper() const { return m_fServiceWrapper; }
    int fIsAPI() const { return m_fAPI; }
    int fIsServerCall() const { return m_fServerCall; }
    int fIsSameLanguage() const { return m_fSameLanguage; }
    int fIsWinC() const { return m_fWinC; }
    int iGetTypeCode() const { return m_iType; }
    int iGetLanguageCode() const { return m_iLanguage; }

    // The function has a panel (a page does not count).
    int fHasPanel();
    // The function has a View variable with a view; the store is not refreshed first.
    static int fHasViewVariables(JnObj* pFunction);
    static JnObj* pobjGetOwningPackage(JnObj* pObj);
    // The package name with the caller's flags.
    RyString& GetPackageName(RyString& rName, int fPanel, int fServer);
    // The statements that run this (called) function, at the column, through the generator's
    // writer: the database manager's stored procedure for a Database function, else the call
    // manager's runnable, ending with "}" and no line end. 1; 0 without a call.
    virtual int GenCall(int iCol, JnADBlock* pCall, JnObj* pCalled);
    // Logs against the generated function and the call a warning naming both functions when
    // this called function's language is one the generated function's run cannot call (the
    // run times hold no bridge to another language's code).
    void WarnOfOtherLanguage(JnADBlock* pCall);

protected:
    // The Java function object: no service wrapper, "JDBC" for a called Database function.
    struct JavaDialect {};
    RyGenCSharpFnc(JnObj* pFunction, RyCSharpGenerator* pGen, JavaDialect);
    RyCSharpGenerator* pkGetGen() const { return m_pGen; }
    // The connection a Database callee runs on: its own, the caller's, the caller's view's.
    std::string DbConnectionName();
    static std::string SysValue(JnGenObj& gen, JnVerb* pVerb);
    static std::string TargetName(JnGenObj& gen, JnVerb* pVerb);

private:
    // fServiceWrappers: the function may be a service wrapper; pszOwnDbLanguage: the language
    // of a called Database function that runs as one of the caller's.
    void Init(int fServiceWrappers, const char* pszOwnDbLanguage);

    RyString m_strImpl;
    RyString m_strQuoted;
    RyString m_strFile;
    RyCSharpGenerator* m_pGen;
    JnObj* m_pFunction;
    int m_fExternal = 0;
    int m_fInternal = 0;
    int m_fDatabase = 0;
    int m_fParent = 0;
    int m_fChild = 0;
    int m_fServiceWrapper = 0;
    int m_fAPI = 0;
    int m_fRPG400 = 0;
    int m_fRPGIV = 0;
    int m_fSQLRPG400 = 0;
    int m_fSQLRPGIV = 0;
    int m_fHPUXC = 0;
    int m_fWinNTC = 0;
    int m_fServerCall = 0;
    int m_fSameLanguage = 0;
    int m_fWinC = 0;
    int m_iType = kTypeNone;
    int m_iLanguage = kLangOther;
};
