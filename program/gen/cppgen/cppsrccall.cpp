// Source code object calls: the object's text written inline with its arguments in place of
// its numbered references, or, for a script engine, the code that names the fields for the
// script and runs it; and the header lines the texts ask for.
#include "program/gen/cppgen/jncppgenerator.h"

#include "program/gen/base/ryparmexp.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryfileutil.h"
#include "platform/ryutil/rygenfmt.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jngenobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "resources/ids/cppgen.h"
#include "resources/ids/cppsrccall.h"
#include "resources/ids/genobj.h"
#include "winbase/error/errreport.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <strings.h>
#include <vector>

namespace {
const char* const kSource = "Src\\Gen\\Genobj\\Scodexp";

// The script engine of a source code object's system value, null for none.
const char* pszScriptEngine(const char* pszValue)
{
    if (!strcasecmp(pszValue, "VBSCRIPT")) return "VBScript";
    if (!strcasecmp(pszValue, "JAVASCRIPT")) return "JScript";
    if (!strcasecmp(pszValue, "LIVESCRIPT")) return "LiveScript";
    return nullptr;
}

// Writes the text into a file as a whole: into a temporary file beside it that replaces the
// file once every byte is written. 0 when it could not.
int fWriteWholeFile(const std::string& strPath, const std::string& strText)
{
    std::error_code ec;
    const std::filesystem::path path(strPath);
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    return fRyWriteWholeFile(strPath, strText);
}
} // namespace

void JnCPPGenerator::AddUserHeader(const char* pszText)
{
    RY_ASSERT(pszText, return);
    for (const std::string& str : m_userHeaders)
        if (str == pszText) return;
    m_userHeaders.emplace_back(pszText);
}

void JnCPPGenerator::WriteUserHeaders()
{
    if (m_userHeaders.empty()) return;
    PrintfCommentBox("%s", RyResText(kTxtCppUserHeaders));
    for (const std::string& str : m_userHeaders) PrintfAt(0, "%s\n", str.c_str());
}

void JnCPPGenerator::GenSourceCodeCall(int iIndent, JnADBlock* pStatement, int)
{
    RY_ASSERT_AT(pStatement, 537, return);
    auto* pInstruction = dynamic_cast<JnADInstruction*>(pStatement);
    JnADOperation* pOperation = pInstruction ? pInstruction->pkGetOperation(0, 1) : nullptr;
    RY_ASSERT_AT(pOperation, 542, return);
    JnADParameter* pFirst = nullptr;
    for (JnADParameter* p : pOperation->rkGetParameters()) {
        pFirst = p;
        break;
    }
    RY_ASSERT_AT(pFirst, 545, return);
    JnObj* pSource = pFirst->pobjGetObject();
    RY_ASSERT_AT(pSource, 548, return);
    if (fGenUsageTriples()) {
        if (pSource->pkGetObjType() == pk_TYPE_Message) rkUsedMessages().Add(pSource);
        if (pSource->pkGetObjType() == pk_TYPE_SourceCode) rkUsedSources().Add(pSource);
    }

    char szEngine[256] = "";
    JnGenObj source(pSource, nullptr, 0);
    if (pk_VERB_SrcScriptEngineSys) source.pszGetSysValue(pk_VERB_SrcScriptEngineSys, szEngine);
    const char* pszEngine = pszScriptEngine(szEngine);
    const int fScript = pszEngine && !m_fHPUXC && !m_fWinNTC;

    char* pszText = pSource->LoadToBuf(static_cast<PropType>(9), 0);
    if (!pszText) return;
    const std::string strText = pszText;
    delete[] pszText;
    std::string strBody;
    for (const std::string& strLine : SplitTextLines(strText)) {
        if (strLine.compare(0, 8, "#include") == 0)
            AddUserHeader(strLine.c_str());
        else
            strBody += strLine + "\n";
    }

    RySrcCodeObjExpander expander;
    RyOldSrcCodeObjExpander oldExpander;
    int iCol = iIndent;
    int fBlock = 0;
    for (JnADBind* pBind : pOperation->rkGetBindings())
        if (pBind->rArgument().iGetKind() == AD_QUALIFIED) fBlock = 1;
    if (fBlock) {
        WriteAt(iCol, "{\n");
        iCol += 4;
    }
    std::vector<std::string> scriptLines;
    int n = 0;
    for (JnADBind* pBind : pOperation->rkGetBindings()) {
        if (pBind->rfImplicit()) continue;
        ++n;
        std::string strArg = "\"\"";
        JnADToken& token = pBind->rArgument();
        JnObj* pObj = token.pobjGetObject();
        RyVariable* pVar = token.pkGetVar();
        if (!pObj || token.iGetKind() == AD_QUALIFIED) {
            // A component property is fetched by the component writers.
        } else if (pVar && !token.fIsValue()) {
            RyString strExpr;
            pszGetFieldExpr(strExpr, pVar, pObj, pObj, 0, 0, 0);
            if (fScript) {
                const std::string strName = std::string(pVar->pszName()) + "<" + pObj->pszGetName() + ">";
                strArg = "AD.Field(\"" + strName + "\")";
                RyString strQuoted = strName.c_str();
                pszCFmt(strQuoted);
                scriptLines.push_back(std::string("RyActiveXAPI::NameField(&") + strExpr.c_str() + ", \"" +
                                      strQuoted.c_str() + "\");");
            } else {
                strArg = strExpr.c_str();
            }
            if (pkGetGenCppFld(pObj)->fIncludesFields()) {
                ReportBlockMessagePlain(pobjGetRealObject(), pStatement, kMsgCppStructureParameter, pObj->pszGetName(),
                                        "API Call", pSource->pszGetName());
            }
        } else if (token.fIsValue()) {
            RyString strExpr;
            if (fScript) {
                JnObj* pField = pObj->pobjGetScope();
                JnGenCppFld* pFld = pField ? pkGetGenCppFld(pField) : nullptr;
                if (pFld) {
                    if (!pFld->GetCValue(pObj, strExpr)) CountError();
                    strArg = pFld->eGetFieldPCType() == PC_CHARACTER ? "\"" + std::string(strExpr.c_str()) + "\""
                                                                     : std::string(strExpr.c_str());
                }
            } else {
                strArg = pszGetValueExpr(pObj, strExpr, 0);
            }
        }
        expander.AddSubParameter(n, strArg.c_str(), nullptr);
        oldExpander.AddSubParameter(n, strArg.c_str(), nullptr);
    }

    RyString strResult;
    expander.SetInput(strBody.c_str());
    expander.Parse();
    if (expander.iGetSubstitutionCount() > 0) {
        expander.GetResult(strResult);
    } else {
        oldExpander.SetInput(strBody.c_str());
        oldExpander.Parse();
        oldExpander.GetResult(strResult);
    }
    std::string strCode;
    for (const char* p = strResult.c_str(); *p; ++p) {
        strCode += *p;
        if (p[0] == '%' && p[1] == '%') ++p;
    }

    if (!m_fHPUXC && !m_fWinNTC) WriteAt(iCol, "RyUserAPI::PrepareAPICall(p_fnc_data);\n");
    if (fScript) {
        WriteAt(0, "#ifdef _WIN32\n");
        for (const std::string& str : scriptLines) PrintfAt(iCol, "%s\n", str.c_str());
        const int iId = m_iScriptCounter;
        char szName[JnGnr::kNameBufLen + 32];
        std::snprintf(szName, sizeof szName, "%s_ax%d", m_strFileName.c_str(), iId);
        if (fIsPanel()) {
            m_scriptResources.emplace_back(szName, iId);
            char szPath[RY_MAX_PATH];
            pszMakeCppOutputPath(szPath, "rc", RyResText(kTxtWinC));
            const std::filesystem::path folder = std::filesystem::path(szPath).parent_path();
            const std::string strFile = (folder / (std::string(szName) + ".txt")).string();
            if (!fWriteWholeFile(strFile, strCode)) {
                JnGnrReportNotWritten(strFile, errno ? errno : EIO);
                CountError();
            }
            PrintfAt(iCol, "RyActiveXAPI::RunScript(%d, \"%s\");\n", iId, pszEngine);
            ++m_iScriptCounter;
        } else {
            RyString strScript = strCode.c_str();
            pszCFmt(strScript);
            PrintfAt(iCol, "RyActiveXAPI::RunScript(\"%s\", NULL, \"%s\");\n", strScript.c_str(), pszEngine);
        }
        WriteAt(0, "#endif //_WIN32\n");
    } else {
        for (const std::string& str : SplitTextLines(strCode)) PrintfAt(iCol, "%s\n", str.c_str());
    }
    if (fBlock) WriteAt(iCol - 4, "}\n");
}
