// The message instructions of a Windows C++ function: a message of the model logged, shown in
// a box or the status bar, or formatted into a field, through the run time's RyMessage, its
// text taken from the generated resource strings.
#include "program/gen/cppgen/wcppgen/jnwincppgenerator.h"

#include "program/gen/cppgen/jngencpp.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rygenfmt.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "resources/ids/adcheck.h"
#include "resources/ids/cppgen.h"
#include "resources/ids/cppsrccall.h"
#include "tables/ryopids.h"
#include "winbase/error/errreport.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
const char* const kSource = "Src\\Gen\\Wcppgen\\Wins_gen";
const char* const kEmpty = "\"\"";

std::string Name(JnObj* pObj) { return pObj && pObj->pszGetName() ? pObj->pszGetName() : ""; }

// Whether the text refers to its arguments by number: "&1" or "&(1:name)".
bool NumberedStyle(const std::string& strText)
{
    if (GetMessageParmStyle(RyString(strText.c_str()))) return true;
    for (size_t i = 0; i + 2 < strText.size(); ++i)
        if (strText[i] == '&' && strText[i + 1] == '(' && std::isdigit(static_cast<unsigned char>(strText[i + 2])))
            return true;
    return false;
}

// The format and the argument list of a numbered-style text: each reference becomes "%s" and
// its argument joins the list ("" for a number that names no argument); "%" is doubled.
void NumberedFormat(const std::string& strText, const std::vector<std::string>& args, std::string& strFormat,
                    std::string& strList)
{
    std::string str;
    for (char c : strText) str += c == '%' ? std::string("%%") : std::string(1, c);
    auto argument = [&](long n) { return n >= 1 && n <= static_cast<long>(args.size()) ? args[n - 1] : kEmpty; };
    for (size_t i = 0; i < str.size(); ++i) {
        if (str[i] != '&' || i + 1 >= str.size()) {
            strFormat += str[i];
            continue;
        }
        if (str[i + 1] == '(') {
            const size_t iColon = str.find(':', i + 2);
            if (iColon == std::string::npos) continue; // the "&" goes, the parenthesis stays
            const long n = std::strtol(str.c_str() + i + 2, nullptr, 10);
            strFormat += "%s";
            strList += argument(n) + ", ";
            i = std::min(iColon + 1, str.size() - 1);
        } else if (std::isdigit(static_cast<unsigned char>(str[i + 1]))) {
            size_t j = i + 1;
            while (j < str.size() && std::isdigit(static_cast<unsigned char>(str[j]))) ++j;
            strFormat += "%s";
            strList += argument(std::strtol(str.c_str() + i + 1, nullptr, 10)) + ", ";
            i = j - 1;
        } else {
            strFormat += str[i];
        }
    }
    if (strList.size() >= 2) strList.resize(strList.size() - 2);
}

// A format of nothing but "%s" markers and blanks.
bool OnlyMarkers(const std::string& str)
{
    for (size_t i = 0; i < str.size(); ++i) {
        if (str[i] == ' ') continue;
        if (str.compare(i, 2, "%s") == 0) {
            ++i;
            continue;
        }
        return false;
    }
    return true;
}

void EraseAll(std::string& str, const std::string& strFrom, const std::string& strTo)
{
    for (size_t i; (i = str.find(strFrom)) != std::string::npos;) str.replace(i, strFrom.size(), strTo);
}
} // namespace

int JnWinCPPGenerator::fMessageArgumentsFit(JnADBlock* pStatement, JnADOperation* pOperation, JnObj* pMessage,
                                            int iOperation)
{
    // The message's parameters: the fields of its Input variable.
    RyVariable* pInput = nullptr;
    if (RyVariableStore* pStore = pkRyGetVariableStore(pMessage)) {
        pStore->LookUp(0);
        for (RyVariable* p : pStore->rVariables())
            if (p->eClass() == VC_Input && p->fIsValid()) pInput = p;
    }
    auto fIsParameter = [&](JnObj* pField) { return pInput && pField && pInput->rFields().Has(pField); };
    std::string strMisfit;
    int fFound = 0;
    // The arguments the instruction names after the message (and the target of a format or
    // a question), a value standing for its field ...
    int iParameter = 0;
    for (JnADParameter* p : pOperation->rkGetParameters()) {
        ++iParameter;
        if (iParameter == 1 || (iParameter == 2 && (iOperation == 1606 || iOperation == 1609))) continue;
        JnObj* pObj = p->pobjGetObject();
        if (!pObj || (!p->fIsVariable() && !p->fIsValue())) continue;
        JnObj* pField = p->fIsValue() ? pObj->pobjGetScope() : p->pobjGetField(0);
        if (fIsParameter(pField)) continue;
        // The argument by the name the message's parameters go by: its field, or the value.
        strMisfit = p->fIsValue() || !pField ? Name(pObj) : Name(pField);
        fFound = 1;
        break;
    }
    // ... and the parameter each mapping gives an argument to.
    if (!fFound)
        for (JnADBind* pBind : pOperation->rkGetBindings()) {
            if (pBind->rfImplicit() || fIsParameter(pBind->rParameter().pobjGetObject())) continue;
            JnObj* pParameter = pBind->rParameter().pobjGetObject();
            strMisfit = pParameter ? Name(pParameter) : Name(pBind->rArgument().pobjGetObject());
            fFound = 1;
            break;
        }
    if (!fFound) return 1;
    char szText[1025] = "";
    pStatement->pszGetStatementText(szText, sizeof szText);
    fJnErrorLog(pobjGetRealObject(), pStatement, kMsgCppMessageArgumentNotParameter, szText, pszFunctionName(),
                strMisfit.c_str(), Name(pMessage).c_str());
    CountError();
    // No file of the function is put in place.
    m_fFileFailed = 1;
    return 0;
}

int JnWinCPPGenerator::fMessagesFit(JnADBlock* pStatement)
{
    int fAll = 1;
    for (JnADBlock* pChild : pStatement->rkGetChildren()) {
        if (pChild->fIsDeleted() || pChild->fIsRem()) continue;
        const int iCode = pChild->eGetKind() == BLK_INSTRUCTION ? pChild->iGetOpCode() : 0;
        if (iCode == 1604 || (iCode >= 1606 && iCode <= 1609)) {
            JnADOperation* pOperation = pChild->pkGetOperation(0, 1);
            JnADParameter* pFirst = nullptr;
            if (pOperation)
                for (JnADParameter* p : pOperation->rkGetParameters()) {
                    pFirst = p;
                    break;
                }
            if (pFirst && pFirst->pobjGetObject() &&
                !fMessageArgumentsFit(pChild, pOperation, pFirst->pobjGetObject(), iCode))
                fAll = 0;
        }
        if (!fMessagesFit(pChild)) fAll = 0;
    }
    return fAll;
}

void JnWinCPPGenerator::GenMessageInstruction(int iCol, JnADBlock* pStatement, int iOperation)
{
    RY_ASSERT(pStatement, return);
    JnADOperation* pOperation = pStatement->pkGetOperation(0, 1);
    RY_ASSERT(pOperation, return);
    JnADParameter* pFirst = nullptr;
    for (JnADParameter* p : pOperation->rkGetParameters()) {
        pFirst = p;
        break;
    }
    RY_ASSERT(pFirst && pFirst->pobjGetObject(), return);
    JnObj* pMessage = pFirst->pobjGetObject();
    if (!fMessageArgumentsFit(pStatement, pOperation, pMessage, iOperation)) return;
    if (fGenUsageTriples() && pMessage->pkGetObjType() == pk_TYPE_Message) rkUsedMessages().Add(pMessage);
    char* pszText = pMessage->LoadToBuf(static_cast<PropType>(9), 0);
    if (!pszText) return;
    const std::string strText = pszText;
    delete[] pszText;

    // The arguments, one per mapping in order.
    std::vector<std::string> args;
    for (JnADBind* pBind : pOperation->rkGetBindings()) {
        if (pBind->rfImplicit()) continue;
        JnADToken& token = pBind->rArgument();
        JnObj* pObj = token.pobjGetObject();
        RyVariable* pVar = token.pkGetVar();
        if (!pObj) {
            args.push_back(kEmpty);
            continue;
        }
        JnObj* pField = nullptr;
        RyString strExpr;
        if (pVar) {
            pField = token.pobjGetField(0) ? token.pobjGetField(0) : pObj;
            if (JnGenCppFld* pFld = pkGetGenCppFld(pField); pFld && pFld->fIncludesFields())
                ReportBlockMessagePlain(pobjGetRealObject(), pStatement, kMsgCppStructureParameter,
                                        Name(pField).c_str(), "Message", Name(pMessage).c_str());
            pszGetFieldExpr(strExpr, pVar, pField, nullptr, 0, 0, 0);
        } else if (pObj->pkGetObjType() == pk_TYPE_Value) {
            pField = pObj->pobjGetScope();
            pszGetValueExpr(pObj, strExpr, 0);
        } else {
            RyString strPrepared;
            PrepareComArgument(strPrepared, iCol, &token, &pBind->rParameter(), 0, 0);
            args.push_back(strPrepared.IsEmpty() ? std::string(kEmpty)
                                                 : "(LPCSTR)" + std::string(strPrepared.c_str()) + ".strGetText()");
            continue;
        }
        if (!pField) {
            ReportBlockMessagePlain(pobjGetRealObject(), pStatement, kMsgParameterNotValid, Name(pObj).c_str());
            args.push_back(kEmpty);
            continue;
        }
        JnGenCppFld* pFld = pkGetGenCppFld(pField);
        const int iDecimals = pFld ? pFld->iGetDecimalsLength() : 0;
        args.push_back("(LPCSTR)" + std::string(strExpr.c_str()) + ".strGetText(" +
                       (iDecimals > 0 ? std::to_string(iDecimals) : std::string()) + ")");
    }

    // The format and its argument list.
    std::string strFormat;
    std::string strList;
    if (NumberedStyle(strText)) {
        NumberedFormat(strText, args, strFormat, strList);
    } else {
        strFormat = strText;
        for (const std::string& strArg : args) {
            if (strArg.compare(" ") <= 0) continue;
            if (!strList.empty()) strList += ", ";
            strList += strArg;
        }
    }

    // A target for the format and the question: the second parameter's variable and field.
    RyString strTarget;
    if (iOperation == kOpFormatMessage || iOperation == kOpEnquiryMessage) {
        JnADParameter* pSecond = nullptr;
        int i = 0;
        for (JnADParameter* p : pOperation->rkGetParameters())
            if (++i == 2) pSecond = p;
        RyVariable* pVar = pSecond ? pSecond->pkGetVar() : nullptr;
        JnObj* pField = pSecond && pSecond->fIsVariable() ? pSecond->pobjGetField(0) : nullptr;
        if (!pVar || !pField) {
            // Nothing to format into: the block is closed again.
            WriteAt(iCol, "{\n");
            WriteAt(iCol, "}");
            ReportBlockMessagePlain(pobjGetRealObject(), pStatement, kMsgParameterNotValid,
                                    pSecond ? pSecond->pszGetName(0) : Name(pMessage).c_str());
            return;
        }
        pszGetFieldExpr(strTarget, pVar, pField, nullptr, 0, 0, 0);
    }
    WriteAt(iCol, "{\n");

    std::string strExpression;
    auto resource = [&]() {
        RyString str = strFormat.c_str();
        return iAddResourceString(pszRCFmt(str));
    };
    if (fIsPanel()) {
        strExpression = "RyString( pszGetResourceString( " + std::to_string(resource()) + ", pnl ) )";
    } else if (strFormat.empty()) {
        strExpression = kEmpty;
    } else if (OnlyMarkers(strFormat) || iOperation == kOpFormatMessage) {
        RyString str = strFormat.c_str();
        strExpression = std::string("\"") + pszCFmt(str) + "\"";
    } else {
        strExpression = "RyString( pszGetFunctionResourceString( " + std::to_string(resource()) + ", p_fnc_data ) )";
    }

    const unsigned long ulTopic = static_cast<unsigned long>(iGetMsgHelpTopic(pMessage));
    switch (iOperation) {
    case kOpLogMessage: {
        RyString strName = Name(pMessage).c_str();
        PrintfAt(iCol + 8, "RyMessage::Log(%lu, (RyMsg::RyMsgType)%i, %lu, RyString(\"%s\"), %s", ulTopic, 0, 0UL,
                 pszCFmt(strName), strExpression.c_str());
        break;
    }
    case kOpFormatMessage:
        EraseAll(strExpression, "\" \\r\\n", "\"\\r\\n");
        EraseAll(strExpression, "\\r\\n \"", "\\r\\n\"");
        EraseAll(strExpression, "\\r\\n \\r\\n", "\\r\\n\\r\\n");
        PrintfAt(iCol + 4, "%s.Formatf(%s", strTarget.c_str(), strExpression.c_str());
        break;
    case kOpDialogMessage: PrintfAt(iCol + 4, "RyMessage::Box(%lu, MB_OK, %s", ulTopic, strExpression.c_str()); break;
    case kOpStatusMessage: PrintfAt(iCol + 4, "RyMessage::Status(%s", strExpression.c_str()); break;
    case kOpEnquiryMessage:
        PrintfAt(iCol + 4, "%s = RyMessage::Box(%lu, MB_YESNOCANCEL, %s", strTarget.c_str(), ulTopic,
                 strExpression.c_str());
        break;
    default: break;
    }
    if (strList.empty())
        PrintfAt(iCol + 8, " %s );\n", strList.c_str());
    else
        PrintfAt(iCol + 8, ", %s );\n", strList.c_str());
    WriteAt(iCol, "}");
}
