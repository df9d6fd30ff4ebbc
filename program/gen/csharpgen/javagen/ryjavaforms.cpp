// The Java statements whose shape differs from C#'s: the hooks of the C# body the Java dialect
// overrides (panel data access and the focus test, view access, messages and source code).
#include "program/gen/csharpgen/javagen/ryjavagenerator.h"

#include "program/gen/csharpgen/javagen/rygenjavaobj.h"

#include "actiondiagram/variable/ryvarstore.h"
#include "panel/data/jnpnlelemgen.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydbcs.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jngenvw.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "resources/ids/csharpvio.h"
#include "resources/ids/dblanguages.h"
#include "tables/ryopids.h"
#include "winbase/error/errreport.h"

#include <string>
#include <utility>
#include <vector>

namespace {
// The text as a Java message pattern's literal part: each apostrophe doubled, each brace
// quoted; a double-byte character copied whole.
std::string JavaPatternText(const char* psz)
{
    std::string str;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(psz); *p; ++p) {
        if (RyIsLeadByte(*p) && p[1]) {
            str += static_cast<char>(p[0]);
            str += static_cast<char>(*++p);
        } else if (*p == '\'') {
            str += "''";
        } else if (*p == '{' || *p == '}') {
            str += std::string("'") + static_cast<char>(*p) + "'";
        } else {
            str += static_cast<char>(*p);
        }
    }
    return str;
}
} // namespace

void RyJavaGenerator::GenRegionAccessBody(RyVariable* pVar, JnGenPnlElem* pRegion)
{
    RyString strIdent;
    const char* pszGrid = pRegion->pszGetImplName();
    const int fSubfile = pRegion->fIsSubfile();
    // The fields take the grid's mode once the grid has started its access.
    PrintfAt(8, "public boolean accessRegion%s(byte accessMode)\n", pszRegionIdent(strIdent, pVar));
    WriteAt(8, "{\n");
    WriteAt(12, "boolean result = false;\n");
    WriteAt(12, "byte fieldAccessMode = accessMode;\n");
    Write("\n");
    if (fSubfile) {
        PrintfAt(12, "%s.startAccess(accessMode);\n", pszGrid);
        PrintfAt(12, "fieldAccessMode = %s.getFieldAccessMode(accessMode);\n", pszGrid);
    }
    for (JnObj* pField : pVar->rFields()) GenFieldAccess(pVar, pField, pRegion, 1);
    if (fSubfile) PrintfAt(12, "%s.endAccess(accessMode);\n", pszGrid);
    Write("\n");
    WriteAt(12, "return result;\n");
    WriteAt(8, "}\n");
}

void RyJavaGenerator::GenColumnExchange(RyVariable* pVar, JnObj* pField, JnGenPnlElem* pFieldElem,
                                        const RyString& strExpr)
{
    GenControlExchange(pVar, pField, pFieldElem, strExpr);
}

void RyJavaGenerator::GenIfFocusTest(int iCol, RyVariable* pVar, const std::vector<JnObj*>& fields)
{
    // The panel data knows who has the focus once every field has been asked.
    const char* pszPrefix = pszPanelPrefix();
    PrintfAt(iCol, "%sgetPanelData().startFocusProcess();\n", pszPrefix);
    for (JnObj* p : fields) {
        RyString strIdent;
        RyGenCSharpFld* pFld = pkGetGenFld(p);
        PrintfAt(iCol, "%saccessField%s%d(RyCtrlData.IFFOCUS);\n", pszPrefix, pszFieldIdent(strIdent, pVar, p),
                 pFld ? pFld->iGetFieldNumber() : 0);
    }
    PrintfAt(iCol, "if( %sgetPanelData().whoHasFocus() > 0 )", pszPrefix);
}

// The JDBC dialect for a view of the language "JDBC", else the JDBC Oracle one.
int RyJavaGenerator::iViewSQLDialect(JnGenVw& view)
{
    char szLanguage[256] = "";
    if (pk_VERB_VwLanguageSys) view.pszGetSysValue(pk_VERB_VwLanguageSys, szLanguage);
    return RyStrCmpI(szLanguage, RyResText(kTxtLanguageJDBC)) == 0 ? 3 : 4;
}

// Java assigns the one text.
void RyJavaGenerator::GenSqlText(int iCol, const std::string& strText, int fKeyed)
{
    PrintfAt(iCol, fKeyed ? "sqlString = %s;" : "sqlString = %s\t\t;", strText.c_str());
}

// The text is a message pattern: its apostrophes doubled and its braces quoted.
std::string RyJavaGenerator::MessageText(const char* pszText)
{
    return CSharpEscapeLiteral(JavaPatternText(pszText).c_str(), 1);
}

// The key of the pattern's entry in the string table.
std::string RyJavaGenerator::MessageKey(int iCode, const std::string& strFormat, JnObj* pObj)
{
    if (iCode == kOpFormatMessage && !fHasPanel()) return "";
    return "String." + std::to_string(iAddMessageString(strFormat, pObj));
}

// Java reports it into the file and the log only.
void RyJavaGenerator::ReportIgnoredScript(JnADBlock*, JnObj* pObj)
{
    char szName[JnObj::kNameBufLen] = "";
    GnrMessagef(this, kMsgCSharpScriptIgnored, pObj->pszName(szName, 0, nullptr));
}

// Java has no sections: every line stands in place.
void RyJavaGenerator::GenSourceCodeLines(int iCol, const std::string& strCode)
{
    for (const std::string& strLine : SplitTextLines(strCode))
        if (!strLine.empty()) PrintfAt(iCol, "%s\n", strLine.c_str());
}

// The direct text is a message pattern: its apostrophes doubled and its braces quoted.
void RyJavaGenerator::QuoteDirectSql(std::string& strText)
{
    CSharpReplaceAll(strText, "\\'", "\\'\\'");
    std::string strQuoted;
    for (char ch : strText) strQuoted += ch == '{' ? "\\'{\\'" : ch == '}' ? "\\'}\\'" : std::string(1, ch);
    strText = strQuoted;
}

void RyJavaGenerator::GenEmbeddedSQLBody(int iCol, JnADBlock* pInstr, const SqlForm& form, std::string strText,
                                         const std::string& strGroup, const std::string& strName,
                                         const std::string& strOutGroup)
{
    GenJavaEmbeddedSQL(iCol, pInstr, form, std::move(strText), strGroup, strName, strOutGroup);
}
