/*
 * Expands parameter references by running text through a state machine, one character at a time,
 * and collecting the output in two strings: the expanded text and the expressions to append behind
 * it. HandleChar takes a character and the current state and returns the next one, with -1 meaning
 * outside a reference. In the "&(n)" grammar an open token ends in Complete, which substitutes it,
 * or in Flush, which copies it. Parameters have to be added before the text is parsed, because
 * they are looked up at that moment, and results are read afterwards.
 */
#include "program/gen/base/ryparmexp.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

void RyParameterExpander::AddSubParameter(int iNumber, const char* pszText, const char* pszExpression)
{
    m_parameters.push_back(std::make_unique<RySubParameter>(iNumber, pszText, pszExpression));
}

void RyParameterExpander::GetResult(RyString& s) const
{
    s = m_strExpanded;
    if (m_strAppended.GetLength() == 0) return;
    s += ' ';
    s += m_strAppended;
}

int RyParameterExpander::fSubstitute(int n)
{
    for (const auto& p : m_parameters)
        if (p->m_iNumber == n) {
            // The expression is added at each reference, so a parameter used twice in the text is
            // appended twice.
            m_strExpanded += p->m_strText;
            m_strAppended += p->m_strExpression;
            return 1;
        }
    return 0;
}

namespace {
// The parameters in the order of their numbers.
std::vector<const RySubParameter*> ByNumber(const std::vector<std::unique_ptr<RySubParameter>>& parameters)
{
    std::vector<const RySubParameter*> out;
    for (const auto& p : parameters) out.push_back(p.get());
    // The stable sort keeps parameters with equal numbers in the order they were added.
    std::stable_sort(out.begin(), out.end(),
                     [](const RySubParameter* a, const RySubParameter* b) { return a->m_iNumber < b->m_iNumber; });
    return out;
}

void MsgParmsDecl(RyString& s, const std::vector<std::unique_ptr<RySubParameter>>& parameters, const char* pszLine)
{
    s = "";
    if (parameters.empty()) return;
    s.Format("Object[] msgParms = new Object[%d];\r\n", static_cast<int>(parameters.size()));
    int i = 0;
    for (const RySubParameter* p : ByNumber(parameters)) {
        RyString strLine;
        // The index is the position after sorting, not the parameter's number: parameters 2 and 5
        // fill msgParms[0] and msgParms[1], which matches the declared size.
        strLine.Format(pszLine, i++, p->m_strExpression.c_str());
        s += strLine;
    }
}
} // namespace

void RyCSharpParameterExpander::GetSqlFieldsDecl(RyString& s) const
{
    s = "";
    // The appended text is filled only by substitution, so this stays empty until a text that
    // refers to a parameter with an expression has been parsed. The message declarations instead
    // list the added parameters, referenced or not.
    if (m_strAppended.GetLength() == 0) return;
    s = "System.Collections.ArrayList sqlFields = new System.Collections.ArrayList();\n";
    s += m_strAppended;
}

void RyCSharpParameterExpander::GetMsgParmsDecl(RyString& s) const
{
    MsgParmsDecl(s, m_parameters, "msgParms[%d] = %s;\r\n");
}

void RyJavaParameterExpander::GetSqlFieldsDecl(RyString& s) const
{
    s = "";
    if (m_strAppended.GetLength() == 0) return;
    s = "Vector<RyField> sqlFields = new Vector<RyField>();\n";
    s += m_strAppended;
}

void RyJavaParameterExpander::GetMsgParmsDecl(RyString& s) const
{
    MsgParmsDecl(s, m_parameters, "msgParms[%d] = new String(%s);\r\n");
}

// ---- The "&(n)" grammar. ----

template <class TExpander> void RyReferenceExpander<TExpander>::FlushToken(const RyString& strToken)
{
    // The parser hands over just the token, so this flag tells a finished reference from text to
    // be copied.
    if (!m_fCompleting) {
        this->m_strExpanded += strToken;
        return;
    }
    // A well-formed reference to a missing parameter disappears.
    const char* psz = strToken.c_str();
    // atoi stops at the first character that is not a digit, so "&(12:)" also looks up parameter
    // 12.
    if (std::strncmp(psz, "&(", 2) == 0 && std::isdigit(static_cast<unsigned char>(psz[2])) &&
        this->fSubstitute(std::atoi(psz + 2)))
        ++m_iSubstitutions;
}

template <class TExpander> void RyReferenceExpander<TExpander>::Flush()
{
    m_fCompleting = 0;
    EndToken();
    ResetToken();
}

template <class TExpander> void RyReferenceExpander<TExpander>::Complete()
{
    m_fCompleting = 1;
    EndToken();
    ResetToken();
    m_fCompleting = 0;
}

// State 0 follows "&", 1 follows "&(", 2 is inside the number and 3 follows the colon. The
// character passed in is not yet part of the token, which is why a failed token is flushed first
// and the character is then written at the end.
template <class TExpander> int RyReferenceExpander<TExpander>::HandleChar(char c, int iState)
{
    if (c == '\0') {
        if (iState != -1) Flush();
        return -1;
    }
    const int fDigit = std::isdigit(static_cast<unsigned char>(c));
    switch (iState) {
    case -1:
        if (c == '&') {
            StartToken();
            return 0;
        }
        break;
    case 0:
        if (c == '(') return 1;
        if (c == '&') {
            // The first "&" is plain text and the second may open a reference, so "&&(1)" gives
            // "&" and then parameter 1.
            this->m_strExpanded += '&';
            StartToken();
            return 0;
        }
        Flush();
        break;
    case 1:
        if (fDigit) return 2;
        Flush();
        break;
    case 2:
        if (fDigit) return 2;
        if (c == ':') return 3;
        if (c == ')') {
            Complete();
            return -1;
        }
        Flush();
        break;
    case 3:
        // Nothing may stand between the colon and the bracket: "&(3:x)" is copied as written.
        if (c == ')') {
            Complete();
            return -1;
        }
        Flush();
        break;
    default: break;
    }
    this->m_strExpanded += c;
    return -1;
}

// The template's members are defined in this file, so an expander over another base needs its own
// line here to link.
template class RyReferenceExpander<RyParameterExpander>;
template class RyReferenceExpander<RyCSharpParameterExpander>;
template class RyReferenceExpander<RyJavaParameterExpander>;

// ---- The "%s" grammar. ----

int RyOldSrcCodeObjExpander::HandleChar(char c, int iState)
{
    if (c == '\0') {
        if (iState == 0) m_strExpanded += '%';
        return -1;
    }
    if (iState == -1) {
        if (c == '%') return 0;
        m_strExpanded += c;
        return -1;
    }
    if (c == 's')
        fSubstitute(m_iNextNumber++);
    else {
        m_strExpanded += '%';
        // Both characters are consumed, so in "%%s" the second "%" opens nothing and the text
        // stays "%%s".
        m_strExpanded += c;
    }
    return -1;
}
