// Parameter expanders: the numbered parameter references of a source code object, a message
// or an embedded SQL text replaced by the code that stands for each parameter. "&(n)" (also
// "&(n:)") is the current reference syntax, "%s" (parameters in turn) the older one; the C#
// and Java forms add the declarations their code needs around an expanded text.
#pragma once

#include "platform/ryutil/ryfsparser.h"
#include "platform/ryutil/rystring.h"

#include <memory>
#include <vector>

// One numbered parameter: what replaces a reference, and what is appended behind the text
// (and assigned by the message declarations) when it is substituted.
class RySubParameter {
public:
    RySubParameter(int iNumber, const char* pszText, const char* pszExpression)
        : m_iNumber(iNumber), m_strText(pszText ? pszText : ""), m_strExpression(pszExpression ? pszExpression : "")
    {
    }
    virtual ~RySubParameter() = default;

    int m_iNumber;
    RyString m_strText;
    RyString m_strExpression;
};

class RyParameterExpander {
public:
    RyParameterExpander() = default;
    RyParameterExpander(const RyParameterExpander&) = delete;
    RyParameterExpander& operator=(const RyParameterExpander&) = delete;
    virtual ~RyParameterExpander() = default;

    // A null text counts as empty.
    void AddSubParameter(int iNumber, const char* pszText, const char* pszExpression);
    void GetExpandedText(RyString& s) const { s = m_strExpanded; }
    // The expanded text, then a blank and the appended text when there is one.
    void GetResult(RyString& s) const;
    int iGetParameterCount() const { return static_cast<int>(m_parameters.size()); }

protected:
    // The first parameter numbered n goes into the texts; 0 when there is none.
    int fSubstitute(int n);

    std::vector<std::unique_ptr<RySubParameter>> m_parameters;
    RyString m_strExpanded;
    RyString m_strAppended;
};

class RyCSharpParameterExpander : public RyParameterExpander {
public:
    void GetSqlFieldsDecl(RyString& s) const;
    void GetMsgParmsDecl(RyString& s) const;
};

class RyJavaParameterExpander : public RyParameterExpander {
public:
    void GetSqlFieldsDecl(RyString& s) const;
    void GetMsgParmsDecl(RyString& s) const;
};

// The "&(n)" grammar over an expander. A token still open at the end of the input ("100&",
// "&(x") is copied as written.
template <class TExpander> class RyReferenceExpander : public TExpander, public RyFiniteStateParser {
public:
    int iGetSubstitutionCount() const { return m_iSubstitutions; }

protected:
    int HandleChar(char c, int iState) override;
    void FlushToken(const RyString& strToken) override;

    int m_iSubstitutions = 0;

private:
    // Ends the open token and copies it as written.
    void Flush();
    // Ends the open token, which holds "&(" and a number, and substitutes that parameter.
    void Complete();

    int m_fCompleting = 0;
};

class RySrcCodeObjExpander : public RyReferenceExpander<RyParameterExpander> {};

// The "%s" grammar: the first "%s" takes parameter 1, the next parameter 2, and so on; other
// "%" sequences stay as written. It counts no substitutions.
class RyOldSrcCodeObjExpander : public RySrcCodeObjExpander {
protected:
    int HandleChar(char c, int iState) override;

private:
    int m_iNextNumber = 1;
};

class RyCSharpSrcCodeObjExpander : public RyReferenceExpander<RyCSharpParameterExpander> {};
class RyJavaSrcCodeObjExpander : public RyReferenceExpander<RyJavaParameterExpander> {};
