// The database object generator.
#include "program/gen/dbgen/jndbobjgnr.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jngenobj.h"
#include "repository/genobj/jnimplobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "winbase/error/errreport.h"
#include "resources/ids/gendriver.h"
#include "resources/ids/generate.h"

#include <strings.h>

#include <memory>
#include <string>

namespace {
constexpr char kSource[] = "Src\\Gen\\Genobj\\Dbobjgnr";

// The function's compound name for the messages.
std::string CompName(JnGenObj& gen)
{
    char szName[JnObj::kNameBufLen] = "";
    // Without a query object the name stays empty, and the message is still logged.
    if (JnQryObj* pQry = gen.pkGetQueryObject()) pQry->pszGetCompName(szName, 0, 1, 1);
    return szName;
}

// The SQL text of the function's first source code object; "" with fHasSource 0 when it
// has none.
std::string SourceText(JnGenObj& gen, int& fHasSource)
{
    // The flag tells the two kinds of empty result apart: 0 means there is no source code object,
    // 1 with "" means there is one but its text is missing or empty. The callers log a different
    // message for each.
    fHasSource = 0;
    JnQryObj* pTarget = gen.pkGetPropertyTarget(pk_VERB_FncSourceSrc);
    JnObj* pSource = pTarget ? pTarget->pobjGetBaseReal() : nullptr;
    if (!pSource) return "";
    fHasSource = 1;
    // The loaded buffer belongs to this function and is freed on return, so the text is copied
    // into the result.
    std::unique_ptr<char[]> pText(pSource->LoadToBuf(LP_MESSAGE, 0));
    return pText ? pText.get() : "";
}
} // namespace

JnDbObjGnr::JnDbObjGnr(JnObj* pFunction) : JnGnr(pFunction, nullptr, 255) {}

const char* JnDbObjGnr::pszGetImplKey()
{
    char szLanguage[256] = "";
    GenObj().pszGetSysValue(pk_VERB_FncLanguageSys, szLanguage);
    for (int iId : {kTxtImplKeyJDBC, kTxtImplKeyOracle, kTxtImplKeyOracleWinNT, kTxtImplKeyODBCWinNT})
        if (strcasecmp(szLanguage, RyResText(iId)) == 0) return RyResText(iId);
    return RyResText(kTxtImplKeyODBC);
}

// Checks the function's type, then its source object, then its text, each with its own message,
// and only then hands over to fWriteImplementationFile, whose result it returns.
int JnDbObjGnr::Generate()
{
    char szType[256] = "";
    GenObj().pszGetSysValue(pk_VERB_FncTypeSys, szType);
    if (strcasecmp(szType, RyResText(kTxtDatabaseObjectType)) != 0) {
        ErrorLog(kMsgDbObjInvalidType, CompName(GenObj()).c_str());
        return 0;
    }
    // A script of header comments alone would build nothing and answer success when run:
    // without source code object or text no file is written.
    int fHasSource = 0;
    const std::string strText = SourceText(GenObj(), fHasSource);
    if (!fHasSource) {
        ErrorLog(kMsgDbObjNoSourceCode, CompName(GenObj()).c_str());
        return 0;
    }
    if (strText.empty()) {
        ErrorLog(kMsgDbObjIncomplete, CompName(GenObj()).c_str());
        return 0;
    }
    JnObj* pReal = pobjGetRealObject();
    return fWriteImplementationFile(pReal, pszGetImplKey(), m_pImplObj);
}

int JnDbObjGnr::GenerateBody()
{
    WriteHeader();
    // The source is loaded again instead of being kept from Generate, so this method relies on no
    // earlier call and has to repeat the two checks.
    int fHasSource = 0;
    const std::string strText = SourceText(GenObj(), fHasSource);
    if (!fHasSource) {
        ErrorLog(kMsgDbObjNoSourceCode, CompName(GenObj()).c_str());
        return 0;
    }
    if (strText.empty()) {
        ErrorLog(kMsgDbObjIncomplete, CompName(GenObj()).c_str());
        return 0;
    }
    // Copies the text line by line: "A\r\nB" is written as "A" and "B", each ended with "\n". The
    // last line gets its line end even when the source has none, and a text ending in a line feed
    // gains no extra empty line.
    size_t iStart = 0;
    for (size_t iEnd; (iEnd = strText.find('\n', iStart)) != std::string::npos; iStart = iEnd + 1) {
        // Only the carriage return of a carriage return and line feed is dropped.
        size_t iLen = iEnd - iStart;
        if (iLen > 0 && strText[iEnd - 1] == '\r') --iLen;
        WriteAt(0, strText.substr(iStart, iLen).c_str());
        Write("\n");
    }
    if (iStart < strText.size()) {
        WriteAt(0, strText.substr(iStart).c_str());
        Write("\n");
    }
    return 1;
}

void JnDbObjGnr::WriteCommentPrefix() { WriteSQLCommentPrefix(1); }

void JnDbObjGnr::WriteSQLCommentPrefix(int fNewLine)
{
    // With fNewLine 0 the prefix goes behind whatever the line already holds; otherwise a begun
    // line is ended first, and one still at column 0 is used as it is.
    if (iGetColumn() != 0 && fNewLine) Write("\n");
    WriteAt(iGetColumn(), "-- ");
}

void JnDbObjGnr::WriteTitleLine() { PrintfComment(RyResText(kTxtDbObjTitle), CompName(GenObj()).c_str()); }

void JnDbObjGnr::WriteRuleLine()
{
    SetCommentMode(1);
    WriteCommentPrefix();
    std::string strRule = RyResText(kTxtGenRuleLine);
    // Measured after the prefix is written, so the rule and its "-- " together stay within the
    // margin: with a margin of 80 and the column at 3, at most 77 characters are kept. The line
    // end is added after the cut so that it cannot be lost.
    const int iRoom = iGetRightMargin() - iGetColumn();
    if (iRoom >= 0 && static_cast<int>(strRule.size()) > iRoom) strRule.resize(static_cast<size_t>(iRoom));
    strRule += "\n";
    WriteAt(iGetColumn(), strRule.c_str());
    SetCommentMode(0);
}

namespace {
// The database object generator as the driver runs it.
class JnDbObjStep : public JnGenStep {
public:
    // The step holds the generator by value, so the error count can still be asked for after
    // Generate has returned.
    explicit JnDbObjStep(JnObj* pFunction) : m_gnr(pFunction) {}
    int Generate() override { return m_gnr.Generate(); }
    int iGetErrorCount() override { return m_gnr.iGetErrorCount(); }

private:
    JnDbObjGnr m_gnr;
};
} // namespace

JnFunctionGenFactory DbObjGenFactory()
{
    return [](JnObj* pFunction, int fInterfaceOnly) -> std::unique_ptr<JnGenStep> {
        // There is no interface-only form of a database object, so such a request gets no step.
        if (fInterfaceOnly) return nullptr;
        return std::make_unique<JnDbObjStep>(pFunction);
    };
}
