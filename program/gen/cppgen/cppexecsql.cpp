// The Exec SQL instruction: the SQL text of a source code object, its numbered parameters
// formatted into the statement by the wrapper at run time, and the row description of a
// result variable.
#include "program/gen/cppgen/jncppgenerator.h"

#include "program/gen/base/ryparmexp.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rygenfmt.h"
#include "repository/genobj/jngendbf.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
const char* const kSource = "Src\\Gen\\Cppgen\\Fnc_gen";
// The model name of the view status field of the Environment variable.
const char* const kViewStatus = "*View status";

// One row of the wrapper's column table by SQL type: type constant, size (-1 for none, 0 for
// the length, 1 for the length and one) and C type.
struct SqlColumn {
    const char* pszType;
    int iSize;
    const char* pszCType;
};

SqlColumn ColumnOf(int eSqlType)
{
    switch (eSqlType) {
    case 'B': return {"VIO_BIGINT_TYPE", 19, "SQL_C_LONGLONG}"};
    case 'C':
    case 'c': return {"VIO_CHARACTER_TYPE", -2, "SQL_C_CHAR}"};
    case 'V':
    case 'v': return {"VIO_VARCHAR_TYPE", -2, "SQL_C_CHAR}"};
    case 'b': return {"UNKNOWN_TYPE", -1, "SQL_C_BLOB}"};
    case 'd': return {"VIO_DATE_TYPE", 10, "SQL_C_DATE}"};
    case 'f': return {"VIO_FLOAT_TYPE", 15, "SQL_C_DOUBLE}"};
    case 'i': return {"VIO_INTEGER_TYPE", 10, "SQL_C_LONG}"};
    case 'm': return {"VIO_MONEY_TYPE", 60, "SQL_C_CHAR}"};
    case 'n': return {"VIO_NUMERIC_TYPE", -3, "SQL_C_DOUBLE}"};
    case 'p': return {"VIO_TIMESTAMP_TYPE", 16, "SQL_C_TIMESTAMP}"};
    case 's': return {"VIO_SMALLINT_TYPE", 5, "SQL_C_SHORT}"};
    case 't': return {"VIO_TIME_TYPE", 8, "SQL_C_TIME}"};
    // Without a C type the row would stay open: it is closed without one.
    default: return {"UNKNOWN_TYPE", -1, "0}"};
    }
}

// Every "%" doubled, except "%s" when fKeepReferences is set: the wrapper formats the
// statement text with the parameters, so a "%" of the SQL itself must reach it doubled.
std::string DoublePercents(const char* psz, int fKeepReferences)
{
    std::string str;
    for (const char* p = psz; *p; ++p) {
        str += *p;
        if (*p != '%') continue;
        if (fKeepReferences && p[1] == 's')
            str += *++p;
        else
            str += '%';
    }
    return str;
}
} // namespace

namespace {
// The view status field of the Environment variable, empty without one.
std::string ViewStatusField(JnCPPGenerator& gen)
{
    for (RyVariable* pVar : gen.rkGetValidVariables()) {
        if (pVar->eClass() != VC_Environment) continue;
        for (JnObj* pField : pVar->rFields()) {
            const char* pszName = pField->pszGetName();
            if (!pszName || std::strcmp(pszName, kViewStatus) != 0) continue;
            // The run time sets a number; a character field (the C# form) gets no status.
            JnGenCppFld* pFld = gen.pkGetGenCppFld(pField);
            if (!pFld || pFld->eGetFieldType() != FLD_NUMERIC) return "";
            RyString strPrefix;
            gen.GetVarPrefix(strPrefix, pVar, 0);
            return std::string(strPrefix.c_str()) + "." + pFld->pszMemberName();
        }
        return "";
    }
    return "";
}

// The extra argument of an instruction: the last of its parameters from the second on that
// is a value or a numeric field of a variable.
std::string SqlArgument(JnCPPGenerator& gen, JnADOperation* pOperation)
{
    std::string str;
    int i = 0;
    for (JnADParameter* pParameter : pOperation->rkGetParameters()) {
        if (i++ == 0) continue;
        JnObj* pObj = pParameter->pobjGetObject();
        if (!pObj) continue;
        RyString strExpr;
        if (pParameter->fIsValue()) {
            str = gen.pszGetValueExpr(pObj, strExpr, 0);
        } else if (RyVariable* pVar = pParameter->pkGetVar(); pVar && gen.pkGetGenCppFld(pObj)->fIsNumeric()) {
            str = gen.pszGetFieldExpr(strExpr, pVar, pObj, pObj, 0, 0, 0);
        }
    }
    return str;
}
} // namespace

void JnCPPGenerator::GenExecSql(int iCol, JnADBlock* pStatement, int)
{
    auto* pInstruction = dynamic_cast<JnADInstruction*>(pStatement);
    JnADOperation* pOperation = pInstruction ? pInstruction->pkGetOperation(0, 1) : nullptr;
    RY_ASSERT(pOperation, return);
    std::vector<JnADParameter*> parameters;
    for (JnADParameter* p : pOperation->rkGetParameters()) parameters.push_back(p);
    RY_ASSERT(!parameters.empty(), return);
    JnADParameter* pSqlToken = parameters[0];
    const std::string strExtra = SqlArgument(*this, pOperation);

    // The result variable: a row description of its atomic fields for the wrapper.
    JnADParameter* pResult = parameters.size() > 1 ? parameters[1] : nullptr;
    if (!pResult) {
        WriteAt(iCol, "if (!theWrapper)\n");
        WriteAt(iCol + 4, "theWrapper = ViewDescription.GetWrapper(p_fnc_data, RYDLL_NAME);\n");
    } else if (RyVariable* pVar = pResult->pkGetVar()) {
        std::vector<std::unique_ptr<JnGenDbfFld>> fields;
        std::vector<JnGenDbfFld*> atomic;
        for (JnObj* pField : pVar->rFields()) {
            fields.push_back(std::make_unique<JnGenDbfFld>(pField, nullptr));
            JnContainer<JnGenDbfFld> leaves;
            fields.back()->iGetAtomicFields(leaves);
            for (JnGenDbfFld* p : leaves) atomic.push_back(p);
        }
        if (!atomic.empty()) {
            ++m_iExecSqlCount;
            m_pLastExecSql = pStatement;
            const int c = iCol + 4;
            WriteAt(iCol, "{\n");
            PrintfAt(c, "static char* ESQL_VIEW_NAME= %s;\n\n", "VIEW_NAME");
            WriteAt(c, "static int ESQL_VIO_NUM_KEYS=0;");
            PrintfAt(c, "static int ESQL_VIO_NUM_FIELDS=%d;\n\n", static_cast<int>(atomic.size()));
            WriteAt(c, "static const short ESQL_vioKeys[] =\n");
            WriteAt(c, "{\n");
            WriteAt(iCol + 8, "0\n");
            WriteAt(c, "};\n\n");
            WriteAt(c, "static const vioFieldInfo ESQL_theFields[] =\n");
            WriteAt(c, "{\n");
            for (size_t i = 0; i < atomic.size(); ++i) {
                JnGenDbfFld* pFld = atomic[i];
                const int eSql = pFld->eGetFieldSQLType(0);
                const SqlColumn col = ColumnOf(eSql);
                std::string str = std::string("{\"N/A\", ") + col.pszType + ", ";
                if (col.iSize == -2)
                    str += std::to_string(pFld->iGetLength() + 1) + ", ";
                else if (col.iSize == -3)
                    str += std::to_string(pFld->iGetLength()) + ", ";
                else if (col.iSize >= 0)
                    str += std::to_string(col.iSize) + ", ";
                str += (eSql == 'n' ? std::to_string(pFld->iGetDecimalsLength()) : std::string("0")) + ", ";
                str += std::string("0, ") + col.pszCType;
                str += i + 1 == atomic.size() ? "\n" : ",\n";
                WriteAt(iCol + 8, str.c_str());
            }
            WriteAt(c, "};\n\n");
            WriteAt(c, "theWrapper = p_fnc_data->AllocateWrapper(RYDLL_NAME, ESQL_VIEW_NAME,\n");
            WriteAt(c, "   ESQL_VIO_NUM_FIELDS, ESQL_VIO_NUM_KEYS, ESQL_theFields,\n");
            WriteAt(c, "   ESQL_vioKeys, ViewDescription.GetDatabaseConnectionName(),\n");
            WriteAt(c, "   ViewDescription.GetAccessType());\n");
            if (!m_fHPUXC) WriteAt(c, "RyFncDataHandler o_fnc_handler(p_fnc_data);\n");
            WriteAt(iCol, "}\n");
        }
    }

    // The SQL text of the source code object.
    JnObj* pSource = pSqlToken->pobjGetObject();
    RY_ASSERT(pSource, return);
    if (fGenUsageTriples()) {
        if (pSource->pkGetObjType() == pk_TYPE_Message) rkUsedMessages().Add(pSource);
        if (pSource->pkGetObjType() == pk_TYPE_SourceCode) rkUsedSources().Add(pSource);
    }
    char* pszText = pSource->LoadToBuf(static_cast<PropType>(9), 0);
    if (!pszText) return;
    RyString strBody = pszText;
    delete[] pszText;
    pszCFmt(strBody);

    // The parameters, numbered from 1: a format replaces the reference and the expression
    // follows as a further argument of the call.
    RySrcCodeObjExpander expander;
    RyOldSrcCodeObjExpander oldExpander;
    int n = 0;
    for (JnADBind* pBind : pOperation->rkGetBindings()) {
        if (pBind->rfImplicit()) continue;
        ++n;
        JnADToken& token = pBind->rArgument();
        JnObj* pObj = token.pobjGetObject();
        std::string strFormat, strText;
        if (pObj) {
            RyString strExpr;
            JnGenCppFld* pFld = nullptr;
            if (token.fIsValue()) {
                pszGetValueExpr(pObj, strExpr, 0);
                if (JnObj* pValueField = pObj->pobjGetScope()) pFld = pkGetGenCppFld(pValueField);
            } else if (RyVariable* pVar = token.pkGetVar()) {
                pszGetFieldExpr(strExpr, pVar, pObj, pObj, 0, 0, 0);
                pFld = pkGetGenCppFld(pObj);
            }
            if (pFld) {
                const std::string strClass = pFld->pszFieldClass();
                const char* pszAccessor = ".GetData()";
                switch (pFld->eGetFieldType()) {
                case FLD_CHARACTER:
                    strFormat = "%s";
                    pszAccessor = ".GetText()";
                    break;
                case FLD_DATE:
                case FLD_TIME:
                case FLD_TIMESTAMP:
                    strFormat = "%s";
                    pszAccessor = ".strGetText()";
                    break;
                default:
                    // The marker of the C type the field's GetData answers: a fixed decimal
                    // or floating field is a double whatever its decimals.
                    if (pFld->iGetDecimalsLength() > 0 || strClass == "RyFixedDecFld" || strClass == "RyDblFld" ||
                        strClass == "RySglFld" || strClass == "RyLdblFld")
                        strFormat = "%f";
                    else if (strClass == "RyLLongFld")
                        strFormat = "%lld";
                    else if (strClass == "RyIntFld" || strClass == "RyByteFld")
                        strFormat = "%i";
                    else
                        strFormat = "%ld";
                    break;
                }
                strText = std::string(",\n") + strExpr.c_str() + pszAccessor;
            }
        }
        expander.AddSubParameter(n, strFormat.c_str(), strText.c_str());
        oldExpander.AddSubParameter(n, strFormat.c_str(), strText.c_str());
    }

    const std::string strCall = strExtra.empty() ? "theWrapper -> ExecSql(\"" : "theWrapper -> ExecSqlMaxRow(\"";
    const std::string strTail = strExtra.empty() ? "\"" : "\", " + strExtra;
    RyString strResult;
    expander.SetInput((strCall + DoublePercents(strBody.c_str(), 0) + strTail).c_str());
    expander.Parse();
    if (expander.iGetSubstitutionCount() > 0) {
        expander.GetResult(strResult);
    } else {
        oldExpander.SetInput((strCall + DoublePercents(strBody.c_str(), 1) + strTail).c_str());
        oldExpander.Parse();
        oldExpander.GetResult(strResult);
    }
    const std::string strLines = strResult.c_str();
    size_t iFrom = 0;
    while (iFrom <= strLines.size()) {
        size_t iTo = strLines.find_first_of("\r\n", iFrom);
        if (iTo == std::string::npos) iTo = strLines.size();
        if (iTo > iFrom) PrintfAt(iCol, "%s\n", strLines.substr(iFrom, iTo - iFrom).c_str());
        iFrom = iTo + 1;
    }
    WriteAt(iCol, ");\n\n");
    PrintfAt(iCol, "theWrapper->RySetVioStatus(%s);\n", ViewStatusField(*this).c_str());
}
