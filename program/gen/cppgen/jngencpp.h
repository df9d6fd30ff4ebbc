// The C++ side of a field and of a called function, worked out once per object for the C++
// generators: member name, run-time class and quoted name of a field; names, type, commit,
// language and location flags of a function, which decide how a call is generated.
#pragma once

#include "repository/genobj/jngenfld.h"
#include "repository/genobj/jngenobj.h"

#include "platform/ryutil/rystring.h"

class JnCPPGenerator;
class JnGnr;

class JnGenCppFld : public JnGenFld {
public:
    // The function generator's form: the member name carries a running number.
    JnGenCppFld(JnObj* pField, JnCPPGenerator* pGen);
    // The COM generators' form: no running number.
    JnGenCppFld(JnObj* pField, JnGnr* pGen);
    ~JnGenCppFld() override;

    char* pszGetImplName(char* pszBuf) override;
    int fCheckAS400TypeLen() override { return iGetPCTypeLenErrResId() == 0; }

    const char* pszMemberName() const { return m_strMember.c_str(); }
    const char* pszQuotedName() const { return m_strQuoted.c_str(); }
    const char* pszFieldClass() const { return m_strClass.c_str(); }
    int fIsFloating() const { return m_fFloating; }
    int fIsDateTime() const { return m_fDateTime; }
    int iGetParameterNumber() const { return m_iParameter; }

    // A value of the field as the contents of a C literal; a numeric value without blanks,
    // thousands separators and leading zeros ("0" when nothing is left). A numeric value that
    // is no number (jnliteral.h) is never written: it is reported (59981), the text is "0",
    // and the answer 0 tells the caller to fail the function.
    int GetCValue(JnObj* pValue, RyString& str);
    // The class a reference field stands for ("RyVariantFld" for a variant reference).
    RyString sGetReferencedClassName(JnObj* pField);
    // The declared digits and decimals a numeric field of an integer or floating class hands
    // its constructor ("RyDigits(9, 2)"); empty for another field and for a number without a
    // length (a fixed-decimal field's picture carries them).
    RyString sGetDigitsArg();
    // Numbers a parameter for the run-time design information: the status fields 1 and 0,
    // any other the caller's next number; 0 when it had one already.
    int fNumberParameter(int* piNext);

private:
    void Build(JnObj* pField, int iNumber);

    RyString m_strMember;
    RyString m_strQuoted;
    RyString m_strClass;
    RyString m_strSpare;
    int m_fFloating = 0;
    int m_fDateTime = 0;
    JnGnr* m_pGen = nullptr;
    int m_iParameter = -1;
};

class JnGenCppFnc : public JnGenObj {
public:
    enum { kTypeNone = 0, kTypeInternal = 1, kTypeExternal = 2, kTypeAPI = 3 };
    enum { kLangOther = 0, kLangRPG400, kLangRPGIV, kLangSQLRPG400, kLangSQLRPGIV, kLangHPUXC, kLangWinC, kLangWinNTC };

    // pCurrent: the function being generated (null for the generator's own function object
    // while none is current).
    JnGenCppFnc(JnObj* pFunction, JnCPPGenerator* pGen, JnObj* pCurrent);
    ~JnGenCppFnc() override;

    char* pszGetImplName(char* pszBuf) override;
    char* pszGetFileName(char* pszBuf) override;

    const char* pszMemberName() const { return m_strMember.c_str(); }
    const char* pszImplName() const { return m_strImpl.c_str(); }
    const char* pszQuotedName() const { return m_strQuoted.c_str(); }
    const char* pszFileName() const { return m_strFile.c_str(); }
    const char* pszLocatedName() const { return m_strLocated.c_str(); }
    const char* pszTypeValue() const { return m_strType.c_str(); }
    const char* pszLanguageValue() const { return m_strLanguage.c_str(); }
    const char* pszCommitValue() const { return m_strCommit.c_str(); }

    int fIsAPI() const { return m_fAPI; }
    int fIsCommitParent() const { return m_fParent; }
    int fIsExternal() const { return m_fExternal; }
    int fIsInternal() const { return m_fInternal; }
    int fIsDatabase() const { return m_fDatabase; }
    int fIsHPUXC() const { return m_fHPUXC; }
    int fIsWinNTC() const { return m_fWinNTC; }
    int fIsWinC() const { return m_fWinC; }
    int fIsSamePlatform() const { return m_fSamePlatform; }
    int fIsLocated() const { return m_fLocated; }
    int fIsServerCall() const { return m_fServerCall; }
    int iGetTypeCode() const { return m_iType; }
    int iGetLanguageCode() const { return m_iLanguage; }

    // "RyCallMgr::Call(...)" at the indent; 0 (and nothing) when not valid.
    int GenRTDICall(int iIndent, int fValid);

private:
    RyString m_strMember;
    RyString m_strImpl;
    RyString m_strQuoted;
    RyString m_strFile;
    RyString m_strLocated;
    RyString m_strType;
    RyString m_strLanguage;
    RyString m_strCommit;
    JnCPPGenerator* m_pGen;
    int m_fExternal = 0, m_fInternal = 0, m_fDatabase = 0, m_fAPI = 0;
    int m_fParent = 0, m_fChild = 0;
    int m_fRPG400 = 0, m_fRPGIV = 0, m_fSQLRPG400 = 0, m_fSQLRPGIV = 0, m_fHPUXC = 0, m_fWinNTC = 0, m_fWinC = 0;
    int m_fServerCall = 0, m_fLocated = 0, m_fSamePlatform = 0;
    int m_iType = kTypeNone;
    int m_iLanguage = kLangOther;
};
