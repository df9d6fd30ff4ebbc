// The C# and Java embedded SQL statement: the SQL text of a source code object handed to the
// database manager (DBMgr.execSQLx, getDBMgr().execSQLx) with its numbered parameters,
// prepared (each value bound to a "?" marker) or direct (each value formatted into a numbered
// marker of the text at run time), and the variable group, name and output group of the row
// it reads.
#include "program/gen/csharpgen/rycsharpgenerator.h"

#include "program/gen/csharpgen/rycsharpdialect.h"
#include "program/gen/csharpgen/rygencsharpobj.h"

#include "program/gen/base/ryfncpackage.h"
#include "program/gen/base/ryparmexp.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/variable/ryvarclass.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "repository/genobj/jngendbf.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"

#include <memory>
#include <string>

namespace {
constexpr const char* kSource = "CSharpfnc";

// The variable group constant of a result variable's class.
const char* pszGroupConstant(int eClass)
{
    switch (eClass) {
    case VC_Input: return "RyVG_Input";
    case VC_Output: return "RyVG_Output";
    case VC_Local:
    case VC_Panel:
    case VC_Report:
    case VC_View:
    case VC_Environment:
    case VC_Page: return "RyVG_Local";
    case VC_CallOutput: return "RyVG_Calls";
    default: return "RyVG_Undefine";
    }
}

// The escaped "\r", "\n" and "\t" of a C# literal become blanks; an escaped backslash before
// the letter stays what it is.
std::string OneLine(const std::string& str)
{
    std::string strOut;
    for (size_t i = 0; i < str.size(); ++i) {
        if (str[i] == '\\' && i + 1 < str.size()) {
            const char c = str[i + 1];
            strOut += c == 'r' || c == 'n' || c == 't' ? std::string(" ") : str.substr(i, 2);
            ++i;
            continue;
        }
        strOut += str[i];
    }
    return strOut;
}

std::string WithoutLineEnds(std::string str)
{
    std::string strOut;
    for (char c : str)
        if (c != '\r' && c != '\n') strOut += c;
    return strOut;
}
// The source text with the instruction's parameters, numbered from 1 among those not
// implicit, put in by the language's expander: a direct form's marker formatted by
// pszToString, a prepared form's "?" added to the field list by pszAdd. strDecl is the
// declaration of what the call passes.
template <class Expander>
std::string ExpandSqlParameters(RyCSharpGenerator& gen, JnADOperation* pOperation, int fDirect,
                                const std::string& strText, const char* pszToString, const char* pszAdd,
                                RyString& strDecl)
{
    Expander expander;
    int n = 0;
    for (JnADBind* pBind : pOperation->rkGetBindings()) {
        if (pBind->rfImplicit()) continue;
        ++n;
        JnADToken& token = pBind->rArgument();
        JnObj* pObj = token.pobjGetObject();
        RyString strExpr;
        if (pObj && token.fHasVariable() && token.pkGetVar())
            gen.pszGetVarFieldExpr(strExpr, token.pkGetVar(), pObj, nullptr, 0);
        else if (pObj && token.fIsValue())
            gen.pszGetValueLiteral(pObj, strExpr, 0);
        if (strExpr.IsEmpty()) {
            // A direct parameter without value is an empty text, so that the array stays whole.
            expander.AddSubParameter(n, "", fDirect ? "\"\"" : "");
        } else if (fDirect) {
            RyString strMarker;
            strMarker.Format("{%d}", n - 1);
            expander.AddSubParameter(n, strMarker.c_str(), (strExpr.str() + pszToString).c_str());
        } else {
            expander.AddSubParameter(n, "?", (std::string(pszAdd) + "(" + strExpr.str() + ");\n").c_str());
        }
    }
    expander.SetInput(strText.c_str());
    expander.Parse();
    if (fDirect)
        expander.GetMsgParmsDecl(strDecl);
    else
        expander.GetSqlFieldsDecl(strDecl);
    RyString strExpanded;
    expander.GetExpandedText(strExpanded);
    std::string strSql = strExpanded.str();
    CSharpReplaceAll(strSql, "%%", "%");
    return strSql;
}

} // namespace

void RyCSharpGenerator::GenSQLStatement(int iCol, JnADBlock* pInstr)
{
    JnADParameter* pCalled = pInstr ? pkGetInstructionToken(1, pInstr) : nullptr;
    JnObj* pSource = pCalled ? pCalled->pobjGetObject() : nullptr;
    char szType[256] = "";
    if (pSource && pk_VERB_SrcSQLStatementTypeSys)
        JnGenObj(pSource, nullptr, 0).pszGetSysValue(pk_VERB_SrcSQLStatementTypeSys, szType);
    if (*szType && RyStrCmpI(szType, "Prepared") != 0)
        GenDirectSQL(iCol, pInstr);
    else
        GenPreparedSQL(iCol, pInstr);
}

void RyCSharpGenerator::GenPreparedSQL(int iCol, JnADBlock* pInstr)
{
    const int* a = Dialect().iPreparedSqlAsserts;
    GenEmbeddedSQL(iCol, pInstr, SqlForm{0, a[0], a[1], a[2], a[3]});
}

void RyCSharpGenerator::GenDirectSQL(int iCol, JnADBlock* pInstr)
{
    const int* a = Dialect().iDirectSqlAsserts;
    GenEmbeddedSQL(iCol, pInstr, SqlForm{1, a[0], a[1], a[2], a[3]});
}

void RyCSharpGenerator::GenEmbeddedSQL(int iCol, JnADBlock* pInstr, const SqlForm& form)
{
    RyCSharpGenerator& gen = *this;
    JnADOperation* pOperation = pInstr ? pInstr->pkGetOperation(0, 1) : nullptr;
    RY_ASSERT_AT(pOperation, form.iNoCall, return);
    JnADParameter* pCalled = pkGetInstructionToken(1, pInstr);
    RY_ASSERT_AT(pCalled && pCalled->pobjGetObject(), form.iNoTarget, return);
    gen.WriteAt(iCol, "{\n");

    // The row's variable group, name and output group.
    std::string strGroup = "RyVG_Undefine";
    std::string strName = "\"\"";
    std::string strOutGroup = "\"\"";
    JnADParameter* pResult = pkGetInstructionToken(2, pInstr);
    RyVariable* pVar = pResult && pResult->fHasVariable() ? pResult->pkGetVar() : nullptr;
    int fTaken = pVar && pVar->rFields().iGetLength() > 0;
    if (fTaken && form.fDirect) {
        // The direct form reads a row only into a variable with atomic fields.
        int nAtoms = 0;
        for (JnObj* pField : pVar->rFields()) {
            JnGenDbfFld fld(pField, nullptr);
            JnContainer<JnGenDbfFld> atoms;
            nAtoms += fld.iGetAtomicFields(atoms);
        }
        fTaken = nAtoms > 0;
    }
    if (fTaken) {
        strGroup = pszGroupConstant(pVar->eClass());
        if (pVar->eClass() == VC_CallOutput) {
            JnObj* pFunction = pVar->pobjCalled();
            RY_ASSERT_AT(pFunction, form.iNoCalled, return);
            RyString strPackage;
            RyFncPackage(pFunction).GetPackageName(strPackage);
            RyGenCSharpFnc* pGen = gen.pkGetGenFnc(pFunction);
            RyString strOut;
            strOut.Format("\"%s.%s_RyOut\"", EscapeLiteral(strPackage.c_str()).c_str(),
                          EscapeLiteral(pGen ? pGen->pszImplName() : "").c_str());
            strOutGroup = strOut.str();
        }
        const std::string strMember = std::string("m_strVar") + gen.pszGetVarMemberName(pVar, RyString(), 0);
        gen.strAddNameConstant(RyString(strMember), RyString(pszNameConstDecl() + strMember));
        strName = strMember;
    }

    JnObj* pSource = pCalled->pobjGetObject();
    RY_ASSERT_AT(pSource, form.iNoSource, return);
    NoteUsedText(pSource);
    char* pszText = pSource->LoadToBuf(static_cast<PropType>(9), 0);
    if (!pszText) return;
    std::string strText = OneLine(EscapeLiteral(pszText));
    delete[] pszText;
    // The direct text is formatted at run time; its markers not.
    if (form.fDirect) QuoteDirectSql(strText);
    GenEmbeddedSQLBody(iCol, pInstr, form, strText, strGroup, strName, strOutGroup);
}

// Its own braces are doubled.
void RyCSharpGenerator::QuoteDirectSql(std::string& strText)
{
    CSharpReplaceAll(strText, "{", "{{");
    CSharpReplaceAll(strText, "}", "}}");
}

void RyCSharpGenerator::GenEmbeddedSQLBody(int iCol, JnADBlock* pInstr, const SqlForm& form, std::string strText,
                                           const std::string& strGroup, const std::string& strName,
                                           const std::string& strOutGroup)
{
    RyCSharpGenerator& gen = *this;
    JnADOperation* pOperation = pInstr->pkGetOperation(0, 1);

    RyString strDecl;
    std::string strSql = ExpandSqlParameters<RyCSharpSrcCodeObjExpander>(gen, pOperation, form.fDirect, strText,
                                                                         ".ToString()", "sqlFields.Add", strDecl);

    const int c = iCol + 4;
    if (!form.fDirect) gen.WriteAt(c, "\n");
    for (const std::string& strLine : SplitTextLines(strDecl.str())) gen.PrintfAt(c, "%s\n", strLine.c_str());
    gen.WriteAt(c, "\n");
    // Without a view the function's context declares no statement list, nor its file the
    // database manager's namespace.
    if (!m_pScopingView) m_fDatabaseUsing = 1;
    gen.WriteAt(c, m_pScopingView ? "sqlString = new System.Collections.ArrayList(1);"
                                  : "System.Collections.ArrayList sqlString = new System.Collections.ArrayList(1);");
    strSql = WithoutLineEnds(strSql);
    if (!form.fDirect) {
        CSharpReplaceAll(strSql, "\\'\\'?\\'\\'", "?");
        CSharpReplaceAll(strSql, "\\'?\\'", "?");
    }
    gen.PrintfAt(c, "sqlString.Add(\"%s\");", strSql.c_str());
    const char* pszFields = form.fDirect ? (strDecl.IsEmpty() ? "(Object[])null" : "msgParms")
                                         : (strDecl.IsEmpty() ? "(System.Collections.ArrayList)null" : "sqlFields");
    gen.PrintfAt(c, "DBMgr.execSQLx(sqlString, %s, %s, new String[] {%s, %s}, this", pszFields, strGroup.c_str(),
                 strName.c_str(), strOutGroup.c_str());
    const RyString strLimit = gen.strGetRowLimitExpr(pInstr);
    gen.Printf(", %s);\n", strLimit.IsEmpty() ? "RyDatabaseMgr.MinusOne" : strLimit.c_str());
    if (const char* pszStatus = gen.pszGetViewStatusExpr(nullptr); *pszStatus)
        gen.PrintfAt(c, "DBMgr.setViewIOStatusx((RyCharFld)%s, this);\n", pszStatus);
    gen.WriteAt(iCol, "}\n");
}

void RyCSharpGenerator::GenJavaEmbeddedSQL(int iCol, JnADBlock* pInstr, const SqlForm& form, std::string strText,
                                           const std::string& strGroup, const std::string& strName,
                                           const std::string& strOutGroup)
{
    JnADOperation* pOperation = pInstr->pkGetOperation(0, 1);
    // The direct text is the first argument of the call it stands in.
    if (form.fDirect) strText = "getDBMgr().execSQLx(\"" + strText + "\",";
    RyString strDecl;
    std::string strSql = ExpandSqlParameters<RyJavaSrcCodeObjExpander>(*this, pOperation, form.fDirect, strText,
                                                                       ".toString()", "sqlFields.addElement", strDecl);

    const int c = iCol + 4;
    WriteAt(c, "\n");
    for (const std::string& strLine : SplitTextLines(strDecl.str())) PrintfAt(c, "%s\n", strLine.c_str());
    WriteAt(c, "\n");
    // The limit's constant is the database manager's, which a file without view does not
    // import otherwise.
    if (!m_pScopingView) m_fDatabaseUsing = 1;
    if (form.fDirect) {
        for (const std::string& strLine : SplitTextLines(strSql)) PrintfAt(c, "%s\n", strLine.c_str());
    } else {
        strSql = WithoutLineEnds(strSql);
        CSharpReplaceAll(strSql, "\\'\\'?\\'\\'", "?");
        CSharpReplaceAll(strSql, "\\'?\\'", "?");
        PrintfAt(c, "getDBMgr().execSQLx(\"%s\",", strSql.c_str());
    }
    const char* pszFields = strDecl.IsEmpty() ? "(Vector)null" : form.fDirect ? "msgParms" : "sqlFields";
    PrintfAt(c + 8, "%s, %s, new String[] {%s, %s}, this", pszFields, strGroup.c_str(), strName.c_str(),
             strOutGroup.c_str());
    const RyString strLimit = strGetRowLimitExpr(pInstr);
    Printf(", %s);\n", strLimit.IsEmpty() ? "RyDatabaseMgr.m_minusone" : strLimit.c_str());
    if (const char* pszStatus = pszGetViewStatusExpr(nullptr); *pszStatus)
        PrintfAt(c, "getDBMgr().setViewIOStatusx((RyCharFld)%s, this);\n", pszStatus);
    WriteAt(iCol, "}\n");
}
