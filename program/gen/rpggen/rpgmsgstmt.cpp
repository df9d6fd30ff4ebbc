// The message statements of an RPG function: send a message to the log, as a dialog or to the
// status line, retrieve its text, enquire; each fills the message's parameter structure from
// the statement's arguments and calls the host message program. And the replacement of a
// text's parameters by the names of the statement's arguments, in the percent and in the
// ampersand style, which the source code statement inserts.
#include "program/gen/rpggen/jnrpggenbase.h"

#include "program/gen/rpggen/jngenrpgfld.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jnnptmsg.h"
#include "program/gen/rpggen/rpgframeutil.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jngenfld.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "resources/ids/rpggen.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
constexpr char kSource[] = "Src\\Gen\\Rpggen\\Rpg_msg";
constexpr int kInternalFailure = 10265;

std::vector<JnGenRPGFld*> ParmFields(JnNPTMsgGenObj* pMsg)
{
    std::vector<JnGenRPGFld*> fields;
    for (JnGenRPGFld* pFld : pMsg->rkGetParmFlds()) fields.push_back(pFld);
    return fields;
}

// The length of the conversion that starts at the "%" at iAt: flags, width, precision, length
// modifiers and the conversion letter; 0 when no conversion letter ends it.
size_t iConversionLength(const std::string& str, size_t iAt, int* pfString, std::string* pstrSpec)
{
    // In "%-10.3s" the scan passes "-", "10", ".3" and stops at "s": the length is 7, the
    // specification is "-10.3" and the string flag is set. A blank counts as a flag, as in printf,
    // so "% d" is a conversion of length 3.
    size_t i = iAt + 1;
    while (i < str.size() && std::strchr("-+ #0", str[i])) ++i;
    while (i < str.size() && std::isdigit(static_cast<unsigned char>(str[i]))) ++i;
    if (i < str.size() && str[i] == '.') {
        ++i;
        while (i < str.size() && std::isdigit(static_cast<unsigned char>(str[i]))) ++i;
    }
    while (i < str.size() && std::strchr("hlLqjzt", str[i])) ++i;
    // The two output arguments are set only after this test, so on a result of 0 they keep what
    // the caller put there.
    if (i >= str.size() || !std::strchr("diouxXeEfFgGaAcCsSpn", str[i])) return 0;
    *pfString = str[i] == 's' || str[i] == 'S';
    *pstrSpec = str.substr(iAt + 1, i - iAt - 1);
    return i - iAt + 1;
}

// The name as a "%s" conversion of the flags, width and precision would give it: cut to the
// precision, padded to the width on the right ("-") or the left.
std::string FormatStringConversion(const std::string& strSpec, const std::string& strName)
{
    // With "-10.3" the name CUSTNO is first cut to CUS and then padded on the right to ten
    // characters. Without the "-" the seven blanks come before it.
    const int fLeft = strSpec.find('-') != std::string::npos;
    size_t i = strSpec.find_first_not_of("-+ #0");
    // The largest size value as precision means that none was given, and then the name is not cut.
    size_t iWidth = 0, iPrecision = std::string::npos;
    // The cap at 32000 keeps a long row of digits from overflowing the number or asking for a huge
    // padding.
    for (; i < strSpec.size() && std::isdigit(static_cast<unsigned char>(strSpec[i])); ++i)
        iWidth = std::min<size_t>(iWidth * 10 + static_cast<size_t>(strSpec[i] - '0'), 32000);
    if (i < strSpec.size() && strSpec[i] == '.') {
        // A point without digits means precision 0, which leaves nothing of the name.
        iPrecision = 0;
        for (++i; i < strSpec.size() && std::isdigit(static_cast<unsigned char>(strSpec[i])); ++i)
            iPrecision = std::min<size_t>(iPrecision * 10 + static_cast<size_t>(strSpec[i] - '0'), 32000);
    }
    std::string str = strName.substr(0, std::min(iPrecision, strName.size()));
    if (str.size() < iWidth) str.insert(fLeft ? str.size() : 0, iWidth - str.size(), ' ');
    return str;
}
} // namespace

// Finds or creates the generator object of a message. With fCache one object per message is kept
// in m_MsgObjs and shared by later statements; a hit is returned as it was first created, whatever
// fNoImplName says in this call. Without fCache the object is new each time and is not entered in
// the list.
JnNPTMsgGenObj* JnRPGGeneratorBase::pkGetMsgGenObj(JnObj* pObj, int fCache, int fNoImplName)
{
    RY_ASSERT(pObj && m_pkCurFnc, return nullptr);
    if (!fCache) return new JnNPTMsgGenObj(pObj, m_pkCurFnc, fNoImplName);
    for (JnGenObj* pEntry : m_MsgObjs)
        if (pEntry->pobjGetRealObject() == pObj) return static_cast<JnNPTMsgGenObj*>(pEntry);
    auto* pMsg = new JnNPTMsgGenObj(pObj, m_pkCurFnc, fNoImplName);
    m_MsgObjs.AddToTail(pMsg);
    return pMsg;
}

// Generates a message statement in a fixed order: resolve the message and the target field, fill
// the parameter structure, then write the comment and the send. The structure must be filled
// before GenSendMessage, since the message program reads its parameters from there.
int JnRPGGeneratorBase::GenMessageStatement(JnADBlock* pStatement)
{
    JnADParameter* pFirst = pStatement ? pkGetInstructionToken(1, pStatement) : nullptr;
    JnObj* pObj = pFirst ? pFirst->pobjGetObject() : nullptr;
    RY_ASSERT(pObj, return kInternalFailure);
    if (fGenUsageTriples()) rkUsedMessages().Add(pObj);
    JnNPTMsgGenObj* pMsg = pkGetMsgGenObj(pObj, 1, 0);
    RY_ASSERT(pMsg, return kInternalFailure);
    const int iKind = pStatement->iGetOpCode();
    JnGenRPGFld* pTarget = nullptr;
    // Operations 1606 and 1609, retrieve and enquire, hand back a result, so their second argument
    // must name a variable field to take it. For other kinds the target stays null.
    if (iKind == 1606 || iKind == 1609) {
        JnADParameter* pSecond = pkGetInstructionToken(2, pStatement);
        RyVariable* pVar = pSecond && pSecond->fHasVariable() ? pSecond->pkGetVar() : nullptr;
        RY_ASSERT(pVar, return kInternalFailure);
        pTarget = pkGetGenFld(pVar, pSecond->pobjGetObject(), nullptr);
        RY_ASSERT(pTarget, return kInternalFailure);
    }
    if (pMsg->iGetParmCount() > 0) {
        char szName[256] = "";
        // Statements using the same message share its structure. Clearing it first keeps a
        // parameter without an argument from carrying over a value moved in by an earlier
        // statement.
        GenClear(pMsg->pszGetName(szName), "");
        int n = 0;
        for (JnGenRPGFld* pParm : pMsg->rkGetParmFlds()) {
            JnObj* pValue = nullptr;
            // Parameters are numbered from 1, and the number advances even for one that ends up
            // without a value, so that later arguments stay matched. The argument is either a
            // field, returned directly, or a constant, returned through pValue.
            JnGenRPGFld* pArg = pkGetMsgParmField(++n, pStatement, &pValue);
            if (pArg) {
                GenAssignField(pParm, pArg, 1, 0);
            } else if (pValue) {
                RyString strLiteral;
                pParm->GetValue(pValue, strLiteral, GenObj().pkGetQueryStore());
                char szConst[256] = "", szResult[256] = "";
                // A value that yields no constant is passed over, and its parameter stays cleared.
                if (!pszGetConstName(szConst, strLiteral.c_str(), pParm->iGetLength(), AS_CHARACTER, 0, nullptr,
                                     nullptr))
                    continue;
                GenMoveLeft(szConst, pParm->pszGetOperandName(szResult, 2, 0), 0, -1, "", 1);
            }
        }
    }
    switch (iKind) {
    case 1606: PrintfComment("%s", RyResText(kTxtRpgRetrieveMessage)); break;
    case 1609: PrintfComment("%s", RyResText(kTxtRpgEnquireMessage)); break;
    default: PrintfComment("%s", RyResText(kTxtRpgSendMessage)); break;
    }
    GenSendMessage(iKind, pMsg, pTarget);
    return 1;
}

// Gives the text that stands for a parameter in a substituted source line: the operand name if the
// argument is a field, a constant written for type cType if it is a value, and an empty string if
// there is neither.
std::string JnRPGGeneratorBase::MsgParmName(JnADBlock* pStatement, JnGenRPGFld* pParm, int iParm, int cType)
{
    JnObj* pValue = nullptr;
    JnGenRPGFld* pArg = pkGetMsgParmField(iParm, pStatement, &pValue);
    char szName[256] = "";
    if (pArg) return pArg->pszGetOperandName(szName, 3, 0);
    if (!pValue || !pParm) return std::string();
    RyString strLiteral;
    pParm->GetValue(pValue, strLiteral, GenObj().pkGetQueryStore());
    const char* psz = pszGetConstName(szName, strLiteral.c_str(), pParm->iGetLength(), cType, 0, nullptr, nullptr);
    return psz ? psz : "";
}

// Writes the text of parameter iParm, counted from 1, to pszBuf, which must hold 256 bytes. A
// number beyond the message's parameters leaves an empty string, and a longer text is cut to 255
// characters.
char* JnRPGGeneratorBase::pszGetMsgParmName(JnADBlock* pStatement, JnNPTMsgGenObj* pMsg, int iParm, char* pszBuf)
{
    RY_ASSERT(pszBuf, return nullptr);
    *pszBuf = '\0';
    RY_ASSERT(pMsg && iParm > 0, return pszBuf);
    if (pMsg->iGetParmCount() < iParm) return pszBuf;
    JnGenRPGFld* pParm = nullptr;
    int i = 0;
    for (JnGenRPGFld* p : pMsg->rkGetParmFlds())
        if (++i == iParm) pParm = p;
    const std::string str = MsgParmName(pStatement, pParm, iParm, AS_CHARACTER);
    std::snprintf(pszBuf, 256, "%s", str.c_str());
    return pszBuf;
}

// Replaces printf-style conversions in order of appearance. The search runs over strText only, so
// a "%" inside an inserted name is not read again. strOut is cleared first and must be a different
// string from strText. With the names ORDNO and CUST, "Order %d of %-8s." becomes "Order ORDNO of
// CUST    .".
void JnRPGGeneratorBase::SubstitutePercentParms(JnADBlock* pStatement, JnNPTMsgGenObj* pMsg, const std::string& strText,
                                                std::string& strOut)
{
    strOut.clear();
    strOut.reserve(strText.size());
    int n = 0;
    size_t iFrom = 0;
    for (;;) {
        const size_t iAt = strText.find('%', iFrom);
        if (iAt == std::string::npos) {
            strOut.append(strText, iFrom, std::string::npos);
            break;
        }
        strOut.append(strText, iFrom, iAt - iFrom);
        // A doubled "%" gives one "%" and uses up no parameter.
        if (iAt + 1 < strText.size() && strText[iAt + 1] == '%') {
            strOut += '%';
            iFrom = iAt + 2;
            continue;
        }
        // A conversion takes the next parameter's name as text; a "%" that starts none stays.
        int fString = 0;
        std::string strSpec;
        const size_t iLength = iConversionLength(strText, iAt, &fString, &strSpec);
        if (iLength == 0) {
            strOut += '%';
            iFrom = iAt + 1;
            continue;
        }
        char szName[256] = "";
        // Each conversion consumes a number, even when the message has no such parameter; it is
        // then replaced by empty text.
        pszGetMsgParmName(pStatement, pMsg, ++n, szName);
        // Width and precision shape the name only for string conversions; "%5d" inserts it
        // unpadded.
        strOut += fString ? FormatStringConversion(strSpec, szName) : std::string(szName);
        iFrom = iAt + iLength;
    }
}

// Works with blank dropping switched off, so a name longer than its placeholder takes up the
// characters behind it and the columns further right do not move.
void JnRPGGeneratorBase::SubstituteAmpersandParms(JnADBlock* pStatement, JnNPTMsgGenObj* pMsg,
                                                  const std::string& strText, std::string& strOut)
{
    SubstituteAmpersand(pStatement, pMsg, strText, strOut, 0);
}

// Replaces placeholders of the form "&(number:...)" by argument names. The number picks the
// parameter, so placeholders may come in any order and repeat. As in the percent style, inserted
// names are not scanned again, and strOut must not be the same string as strText.
void JnRPGGeneratorBase::SubstituteAmpersand(JnADBlock* pStatement, JnNPTMsgGenObj* pMsg, const std::string& strText,
                                             std::string& strOut, int fDropOneBlank)
{
    RY_ASSERT(pMsg, strOut = strText; return);
    std::vector<std::string> names;
    int n = 0;
    // The names are built once up front, because a placeholder can refer to any of them. Parameter
    // n lands at index n - 1, in the type of the parameter's own field.
    for (JnGenRPGFld* pParm : ParmFields(pMsg))
        names.push_back(MsgParmName(pStatement, pParm, ++n, pParm->eGetFieldAS400Type(0)));
    strOut.clear();
    strOut.reserve(strText.size());
    // After a placeholder, RPG IV drops one of two blanks that follow it.
    auto DropOneBlank = [&](size_t iAfter) {
        if (fDropOneBlank && iAfter + 1 < strText.size() && strText[iAfter] == ' ' && strText[iAfter + 1] == ' ')
            return iAfter + 1;
        return iAfter;
    };
    size_t iFrom = 0;
    for (;;) {
        const size_t iAmp = strText.find('&', iFrom);
        if (iAmp == std::string::npos) {
            strOut.append(strText, iFrom, std::string::npos);
            break;
        }
        strOut.append(strText, iFrom, iAmp - iFrom);
        // An ampersand without a following parenthesis is ordinary text.
        if (iAmp + 1 >= strText.size() || strText[iAmp + 1] != '(') {
            strOut += '&';
            iFrom = iAmp + 1;
            continue;
        }
        const size_t iRest = iAmp + 2;
        const size_t iColon = strText.find(':', iRest);
        const size_t iClose = strText.find(')', iRest);
        // Without a colon before the closing parenthesis this is no placeholder. Only "&(" is
        // copied and the search resumes right behind it, so in "&(1) &(2:5)" the second one is
        // still found.
        if (iColon == std::string::npos || iClose == std::string::npos || iClose < iColon) {
            strOut += "&(";
            iFrom = iRest;
            continue;
        }
        // The width counts the whole placeholder from the ampersand to the closing parenthesis;
        // "&(1:10)" is 7 wide.
        const size_t iWidth = iClose + 1 - iAmp;
        // Text that does not start with a number converts to 0 and so falls under the range test
        // below, which copies the placeholder unchanged.
        const int iParm = std::atoi(strText.substr(iRest, iColon - iRest).c_str());
        if (iParm < 1 || iParm > static_cast<int>(names.size())) {
            strOut.append(strText, iAmp, iWidth);
            iFrom = DropOneBlank(iClose + 1);
            continue;
        }
        const std::string& strName = names[static_cast<size_t>(iParm - 1)];
        strOut += strName;
        // The name now has to fit the placeholder's width. In "&(1:10)", 7 wide, CUST gets three
        // blanks behind it. The ten characters of CUSTNUMBER are three too many: without blank
        // dropping the next three characters of the text are skipped, provided that many remain.
        // With blank dropping, a name at least as wide as the placeholder removes at most one
        // blank.
        iFrom = iClose + 1;
        if (strName.size() < iWidth) {
            strOut.append(iWidth - strName.size(), ' ');
        } else if (fDropOneBlank) {
            iFrom = DropOneBlank(iFrom);
        } else if (strText.size() - iFrom >= strName.size() - iWidth) {
            // The columns behind stay in place.
            iFrom += strName.size() - iWidth;
        }
    }
}
