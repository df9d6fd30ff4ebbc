// The C# and Java message and source code statements: a message's text as a composite format
// string (C#) or a java.text.MessageFormat pattern (Java), "{0}" ... filled from msgParms,
// logged, shown, asked or formatted into a field, its text kept for the resource strings under
// the message's name (Java: in the string table); a source code object's text expanded in
// place with its "using" ("import") lines, the C# "#events" and "#panelmethods" sections set
// apart.
#include "program/gen/csharpgen/rycsharpgenerator.h"

#include "program/gen/csharpgen/rycsharpdialect.h"
#include "program/gen/csharpgen/rygencsharpobj.h"

#include "program/gen/base/ryparmexp.h"
#include "program/gen/base/jngenmsg.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rygenfmt.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jngenobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "resources/ids/csharpvio.h"
#include "tables/ryopids.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
constexpr const char* kSource = "SRC\\GEN\\CSharpGen\\CSharpmsg";

// Passing 0 to rfind allows a match only at the start of the string, so the rest of a long line is
// never searched. The test is a plain prefix match: "#events extra" also starts with "#events".
int fStartsWith(const std::string& str, const char* pszPrefix) { return str.rfind(pszPrefix, 0) == 0; }

// Strips spaces and tabs only; any other white space stays. A blank string needs the early return,
// since substr called with npos as its start would throw.
std::string Trimmed(const std::string& str)
{
    const size_t iFrom = str.find_first_not_of(" \t");
    if (iFrom == std::string::npos) return std::string();
    return str.substr(iFrom, str.find_last_not_of(" \t") - iFrom + 1);
}
} // namespace

// Does nothing unless usage triples are being generated, and accepts a null object. Objects that
// are neither messages nor source code are ignored.
void RyCSharpGenerator::NoteUsedText(JnObj* pObj)
{
    if (!fGenUsageTriples() || !pObj) return;
    if (pObj->pkGetObjType() == pk_TYPE_Message) rkUsedMessages().Add(pObj);
    if (pObj->pkGetObjType() == pk_TYPE_SourceCode) rkUsedSources().Add(pObj);
}

// Gives the format text as MessageKey last stored it, with its placeholders already in "{0}" form.
// A message that was never registered yields a reference to a static string, so the reference
// stays valid after the call.
const std::string& RyCSharpGenerator::rkGetMessageText(JnObj* pMessage) const
{
    static const std::string strNone;
    const auto it = m_messageTexts.find(pMessage);
    return it == m_messageTexts.end() ? strNone : it->second;
}

// Builds everything before writing anything: the values of the bindings, then the format text with
// its assignments, and last the block holding the declaration, the assignments and the call.
// Source code calls arrive here too and are passed on at once.
void RyCSharpGenerator::GenMessageStatement(int iCol, JnADBlock* pStatement, int iCode)
{
    RY_ASSERT(pStatement, return);
    if (iCode == kOpAPICall) return GenSourceCodeCall(iCol, pStatement);
    JnADOperation* pOperation = pStatement->pkGetOperation(0, 1);
    JnADParameter* pFirst = pOperation ? pkGetInstructionToken(1, pStatement) : nullptr;
    JnObj* pObj = pFirst ? pFirst->pobjGetObject() : nullptr;
    RY_ASSERT(pOperation && pObj, return);
    NoteUsedText(pObj);
    // The caller owns the returned buffer and frees it with delete[]. A null result ends the
    // statement with no output, not even the braces.
    char* pszText = pObj->LoadToBuf(static_cast<PropType>(9), 0);
    if (!pszText) return;
    std::string strText = MessageText(pszText);
    delete[] pszText;

    // The values of the bindings kept, by their place among the kept ones.
    const int nBindings = pOperation->rkGetBindings().iGetLength();
    // Sized for all bindings, though implicit ones are skipped and take no slot. With three
    // bindings of which the second is implicit, slots 0 and 1 are filled and slot 2 stays empty.
    std::vector<std::string> values(static_cast<size_t>(nBindings));
    size_t i = 0;
    for (JnADBind* pBind : pOperation->rkGetBindings()) {
        if (pBind->rfImplicit()) continue;
        JnADToken& token = pBind->rArgument();
        JnObj* pArg = token.pobjGetObject();
        RyVariable* pVar = token.fHasVariable() ? token.pkGetVar() : nullptr;
        RyString strExpr;
        if (pArg && pVar) {
            pszGetVarFieldExpr(strExpr, pVar, pArg, nullptr, 0);
            const int fAndOr = i == 0 && strExpr.str().find(".AndOr") != std::string::npos;
            values[i] = fAndOr ? std::string(Dialect().pszSpacedTextOpen) + strExpr.str() + Dialect().pszTextClose
                               : Dialect().pszTextOpen + strExpr.str() + Dialect().pszTextClose;
        } else if (pArg) {
            RY_ASSERT(pArg->pobjGetScope(), return);
            pszGetValueLiteral(pArg, strExpr, 0);
            values[i] = Dialect().pszTextOpen + strExpr.str() + Dialect().pszTextClose;
        } else {
            // This is a pair of quote characters in the generated code, not an empty C++ string.
            // Reference treats an empty slot as having nothing to assign, so this one is still
            // assigned.
            values[i] = "\"\"";
        }
        ++i;
    }

    // Numbered: the host form "&1" the utility finds, or the model's "&(1:)".
    int fNumbered = GetMessageParmStyle(RyString(strText.c_str()));
    // Looks for "&(" followed directly by a digit: "&(3:)" makes the text numbered, "&(name)" does
    // not. The search moves on past each pair that fails.
    for (size_t iAt = 0; !fNumbered && (iAt = strText.find("&(", iAt)) != std::string::npos; iAt += 2)
        fNumbered = iAt + 2 < strText.size() && std::isdigit(static_cast<unsigned char>(strText[iAt + 2]));
    std::string strAssign;
    std::string strFormat;
    int nAssigned = 0;
    // The placeholder of reference k, and its value's assignment the first time.
    auto Reference = [&](int k) {
        RyString strMarker;
        strMarker.Format("{%d}", k - 1);
        strFormat += strMarker.str();
        // Callers must have checked that k lies between 1 and nBindings, as the slot is read
        // unchecked. Clearing the slot after its first use prevents a second assignment: "&2 &1
        // &2" gives "{1} {0} {1}" with one assignment each for msgParms[1] and msgParms[0], in
        // that order.
        std::string& strValue = values[static_cast<size_t>(k - 1)];
        if (strValue.empty()) return;
        RyString strLine;
        strLine.Format("msgParms[%d] = %s ; \n", k - 1, strValue.c_str());
        strAssign += strLine.str();
        if (iCode == kOpFormatMessage) strAssign += std::string(36, ' ');
        strValue.clear();
        ++nAssigned;
    };
    if (fNumbered) {
        std::string str = strText;
        // Each pass handles the text up to the next ampersand and cuts it from str, so str always
        // holds just the part still to be read.
        for (;;) {
            const size_t iAmp = str.find('&');
            if (iAmp == std::string::npos) {
                strFormat += str;
                // Cuts the space and newline behind the last semicolon. For a format message the
                // padding stands last, so two of its spaces go instead.
                if (strAssign.size() >= 2) strAssign.resize(strAssign.size() - 2);
                break;
            }
            if (iAmp + 1 < str.size() && str[iAmp + 1] == '(') {
                strFormat += str.substr(0, iAmp);
                str = str.substr(iAmp + 1);
                // Here str begins with the parenthesis and the ampersand is already gone. For
                // "(2:)x" the digits end at index 2, k is 2 and the rest is "x".
                size_t iDigits = 1;
                while (iDigits < str.size() && std::isdigit(static_cast<unsigned char>(str[iDigits]))) ++iDigits;
                // A reference "(n:" and one character more; any other "(" stays text.
                if (iDigits < str.size() && str[iDigits] == ':' && iDigits > 1) {
                    const int k = std::atoi(str.c_str() + 1);
                    if (k >= 1 && k <= nBindings) Reference(k);
                    // The min covers a text that ends right after the colon: "(2:" has length 3
                    // while iDigits + 2 is 4, and substr would throw beyond the end.
                    str = str.substr(std::min(str.size(), iDigits + 2));
                }
                continue;
            }
            // The host form "&1" is the same reference; kept as text its binding would be lost.
            if (size_t iDigits = iAmp + 1;
                iDigits < str.size() && std::isdigit(static_cast<unsigned char>(str[iDigits]))) {
                while (iDigits < str.size() && std::isdigit(static_cast<unsigned char>(str[iDigits]))) ++iDigits;
                // The whole run of digits counts, so "&12" refers to parameter 12, not to
                // parameter 1 followed by a "2". A number out of range vanishes from the text
                // without a placeholder.
                const int k = std::atoi(str.c_str() + iAmp + 1);
                strFormat += str.substr(0, iAmp);
                if (k >= 1 && k <= nBindings) Reference(k);
                str = str.substr(iDigits);
                continue;
            }
            // An ampersand that starts no reference stays as text, as in "A & B". Only that one
            // character is consumed, so in "&&1" the second ampersand still opens a reference.
            strFormat += str.substr(0, iAmp + 1);
            str = str.substr(iAmp + 1);
        }
    } else {
        strFormat = strText;
    }

    // The braces give each statement its own scope, so several messages in one method can each
    // declare msgParms.
    WriteAt(iCol, "{\n");
    const int c = iCol + 4;
    if (nAssigned > 0) {
        // The size is the number of bindings, not of assignments, because indexes follow the
        // reference numbers. If only "&3" of three is used, index 2 must still exist.
        PrintfAt(c, Dialect().pszMsgParmsDecl, nBindings);
        PrintfAt(c, "%s", strAssign.c_str());
    }
    strFormat = CSharpWithoutReturnEscapes(strFormat);

    // Besides returning the key this stores the text for the resources, so strFormat must be final
    // by now.
    const std::string strKey = MessageKey(iCode, strFormat, pObj);
    const char* pszApp = Dialect().pszMsgApp;
    const char* pszParms = nAssigned > 0 ? "msgParms, " : "";
    const char* pszMode = nullptr;
    switch (iCode) {
    case kOpLogMessage: pszMode = "RyApplication.LOG"; break;
    case kOpDialogMessage: pszMode = "RyApplication.DIALOG"; break;
    case kOpStatusMessage: pszMode = "RyApplication.STATUS"; break;
    default: break;
    }
    if (pszMode) {
        PrintfAt(c, "%s.logx(getLocalisationProperty(\"%s\"), %s%s);\n", pszApp, strKey.c_str(), pszParms, pszMode);
    } else if (iCode == kOpFormatMessage || iCode == kOpEnquiryMessage) {
        // The second token is the field that receives the result. Without a variable and a field
        // no call is written, though the block and its assignments are.
        JnADParameter* pTarget = pkGetInstructionToken(2, pStatement);
        RyVariable* pVar = pTarget && pTarget->fHasVariable() ? pTarget->pkGetVar() : nullptr;
        JnObj* pField = pTarget ? pTarget->pobjGetObject() : nullptr;
        if (pVar && pField) {
            RyString strTarget;
            pszGetVarFieldExpr(strTarget, pVar, pField, nullptr, 0);
            const std::string strArgs = nAssigned > 0 ? ", msgParms" : "";
            // An enquiry assigns the answer of logx to the field, wrapped in a RyIntFld. A format
            // message looks its text up by key when there is a panel or page; otherwise the text
            // is written inline, since MessageKey returned no key for that case.
            if (iCode == kOpEnquiryMessage)
                PrintfAt(c,
                         "%s.%s(new RyIntFld(%s.logx(getLocalisationProperty(\"%s\"), %sRyApplication."
                         "ENQUIRY)));\n",
                         strTarget.c_str(), Dialect().pszAssign, pszApp, strKey.c_str(), pszParms);
            else if (fHasPanel() || fHasPage())
                PrintfAt(c, "%s.formatMessage(getLocalisationProperty(\"%s\")%s);\n", strTarget.c_str(), strKey.c_str(),
                         strArgs.c_str());
            else
                PrintfAt(c, "%s.formatMessage(\"%s\"%s);\n", strTarget.c_str(), strFormat.c_str(), strArgs.c_str());
        }
    }
    WriteAt(iCol, "}\n");
}

// The text as a literal of a composite format: its braces doubled.
std::string RyCSharpGenerator::MessageText(const char* pszText)
{
    std::string strText = CSharpEscapeLiteral(pszText);
    // Doubling must come before the placeholders are inserted: "{a}" becomes "{{a}}" and prints as
    // braces, while a later "{0}" keeps its single ones.
    CSharpReplaceAll(strText, "{", "{{");
    CSharpReplaceAll(strText, "}", "}}");
    return strText;
}

// The message's implementation name, its format text kept for the resources.
std::string RyCSharpGenerator::MessageKey(int iCode, const std::string& strFormat, JnObj* pObj)
{
    // The first condition must match the inline branch of GenMessageStatement; if they differ, a
    // lookup is generated with no key.
    if ((iCode == kOpFormatMessage && !fHasPanel() && !fHasPage()) || pObj->pkGetObjType() != pk_TYPE_Message)
        return "";
    // The count check must precede the store below, which creates the entry. A message used twice
    // is thus listed once, in order of first use, and keeps the text of its latest use.
    if (!m_messageTexts.count(pObj)) m_messages.push_back(pObj);
    m_messageTexts[pObj] = strFormat;
    return CSharpEscapeLiteral(sGetMsgImplName(pObj).c_str());
}

// Works in three steps: header lines are taken out, the parameters are expanded in what remains,
// and the result is written line by line. Header lines therefore never get parameter values.
void RyCSharpGenerator::GenSourceCodeCall(int iCol, JnADBlock* pStatement)
{
    RY_ASSERT(pStatement, return);
    JnADOperation* pOperation = pStatement->pkGetOperation(0, 1);
    JnADParameter* pFirst = pOperation ? pkGetInstructionToken(1, pStatement) : nullptr;
    JnObj* pObj = pFirst ? pFirst->pobjGetObject() : nullptr;
    RY_ASSERT(pOperation && pObj, return);
    NoteUsedText(pObj);
    char szEngine[256] = "";
    if (pk_VERB_SrcScriptEngineSys) JnGenObj(pObj, nullptr, 0).pszGetSysValue(pk_VERB_SrcScriptEngineSys, szEngine);
    // Source naming a script engine other than "NONE", in any letter case, is reported and yields
    // no code. It has already been noted as used by then.
    if (*szEngine && RyStrCmpI(szEngine, "NONE") != 0) {
        ReportIgnoredScript(pStatement, pObj);
        return;
    }
    char* pszText = pObj->LoadToBuf(static_cast<PropType>(9), 0);
    if (!pszText) return;
    const std::string strText = pszText;
    delete[] pszText;
    std::string strKept;
    for (const std::string& strLine : SplitTextLines(strText)) {
        // The lines naming what the file uses go to the file's head.
        const std::string strTrimmed = Trimmed(strLine);
        const char* pszKeyword = Dialect().pszHeaderKeyword;
        // Depending on the dialect, a header line may be indented or must start in the first
        // column. The rest of the line after the keyword is passed on whole, including a closing
        // semicolon.
        if (fStartsWith(Dialect().fIndentedHeaderLines ? strTrimmed : strLine, pszKeyword)) {
            AddHeaderName(Trimmed(strTrimmed.substr(std::strlen(pszKeyword))).c_str());
            continue;
        }
        strKept += strLine + "\n";
    }

    RySrcCodeObjExpander expander;
    // Parameters are numbered from 1 and implicit bindings take no number. Unlike message values,
    // the expressions go in without the dialect's text conversion around them.
    int n = 0;
    for (JnADBind* pBind : pOperation->rkGetBindings()) {
        if (pBind->rfImplicit()) continue;
        ++n;
        JnADToken& token = pBind->rArgument();
        JnObj* pArg = token.pobjGetObject();
        RyVariable* pVar = token.fHasVariable() ? token.pkGetVar() : nullptr;
        RyString strArg = "\"\"";
        if (pArg && pVar)
            pszGetVarFieldExpr(strArg, pVar, pArg, nullptr, 0);
        else if (pArg)
            pszGetValueLiteral(pArg, strArg, 0);
        expander.AddSubParameter(n, strArg.c_str(), nullptr);
    }
    expander.SetInput(strKept.c_str());
    expander.Parse();
    RyString strResult;
    expander.GetResult(strResult);
    std::string strCode = strResult.str();
    // Runs after the expansion, so it also affects percent signs inside argument values. "a %% b"
    // in the source comes out as "a % b".
    CSharpReplaceAll(strCode, "%%", "%");
    GenSourceCodeLines(iCol, strCode);
}

void RyCSharpGenerator::ReportIgnoredScript(JnADBlock* pStatement, JnObj* pObj)
{
    char szName[JnObj::kNameBufLen] = "";
    GnrObjMessagef(this, pobjGetRealObject(), pStatement, kMsgCSharpScriptIgnored, pObj->pszName(szName, 0, nullptr));
}

// The "#events" and "#panelmethods" sections go to the panel class; the other lines stand in
// place.
void RyCSharpGenerator::GenSourceCodeLines(int iCol, const std::string& strCode)
{
    // At most one flag is set, as opening a section closes the other. Both are local, so a section
    // left open ends with this text and does not reach the next call.
    int fEvents = 0;
    int fPanelMethods = 0;
    for (const std::string& strLine : SplitTextLines(strCode)) {
        // Markers are matched on the untrimmed line and must start in the first column; an
        // indented one is handled like any other line. The marker lines themselves are not
        // written.
        if (fStartsWith(strLine, "#endevents")) {
            fEvents = 0;
        } else if (fStartsWith(strLine, "#events")) {
            fEvents = 1;
            fPanelMethods = 0;
        } else if (fStartsWith(strLine, "#endpanelmethods")) {
            fPanelMethods = 0;
        } else if (fStartsWith(strLine, "#panelmethods")) {
            fPanelMethods = 1;
            fEvents = 0;
        } else if (fEvents) {
            AddEventDelegate(strLine.c_str());
        } else if (fPanelMethods) {
            AddPanelMethod(strLine.c_str());
        } else {
            // The line goes through "%s" because source text may hold percent signs. Its own
            // indentation is kept and added to iCol.
            PrintfAt(iCol, "%s\n", strLine.c_str());
        }
    }
}
