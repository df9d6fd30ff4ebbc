// The C# function class: the class head with its constructor and variable access
// properties, the environment status properties, the entry method RyRun, the statement
// walker every method of diagram code uses, the field value and name members and the event
// methods of a panel or page.
#include "program/gen/csharpgen/rycsharpgenerator.h"

#include "program/gen/csharpgen/rycsharpdialect.h"
#include "program/gen/csharpgen/rygencsharpobj.h"

#include "program/gen/base/jnadmetactx.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/query/jnadmemstr.h"
#include "actiondiagram/variable/ryvarclass.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jngenobj.h"
#include "repository/genobj/jngenvw.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "resources/ids/cppgen.h"
#include "resources/ids/genobj.h"
#include "tables/ryopids.h"

#include <cstring>
#include <string>
#include <vector>

namespace {
constexpr const char* kSource = "SRC\\GEN\\CSharpGen\\CSharpGEN";
const std::string kSectionRule(80, '/');
// The key prefixes of the name constants.
constexpr const char* kFieldKeyPrefix = "m_strFld";
// Both prefixes are eight characters long, and GenFieldValues cuts exactly eight from a key to get
// the name back. A prefix of another length needs a change there too.
constexpr const char* kVarKeyPrefix = "m_strVar";

// A null verb, a missing target and a target without a name all give an empty string. The name may
// lie in the local buffer, so it is returned as a copy.
std::string TargetName(JnGenObj& gen, JnVerb* pVerb)
{
    JnQryObj* pTarget = pVerb ? gen.pkGetPropertyTarget(pVerb) : nullptr;
    char sz[JnQryObj::kNameBufLen] = "";
    const char* psz = pTarget ? pTarget->pszGetName(sz) : nullptr;
    return psz ? psz : "";
}
} // namespace

// ---- Subroutines of the main walk. ----

namespace {
const char* pszSubroutineText(JnADBlock* pSubroutine)
{
    // A block of another type has no name here and gives an empty text instead of a null pointer.
    auto* pPoint = dynamic_cast<JnADExitPoint*>(pSubroutine);
    return pPoint ? pPoint->rstrName().c_str() : "";
}
} // namespace

const char* RyCSharpGenerator::pszGetSubroutineName(JnADBlock* pSubroutine, RyString& str)
{
    if (!pSubroutine) return str.c_str();
    // The number is the one-based place in m_subroutines, so the third subroutine of an
    // implementation named ABC is called RySbr_ABC3. Calls and definitions agree only while that
    // list stays unchanged between them; a block not in the list gets 0.
    int n = 0;
    for (size_t i = 0; i < m_subroutines.size() && !n; ++i)
        if (m_subroutines[i] == pSubroutine) n = static_cast<int>(i) + 1;
    str = "RySbr_" + m_strImplName.str() + std::to_string(n);
    return str.c_str();
}

void RyCSharpGenerator::GenGoSub(int iCol, JnADBlock* pInstr)
{
    const char* const kSource = "SRC\\GEN\\CSharpGen\\CSharpsub";
    RY_ASSERT_AT(pInstr, 160, return);
    auto* pInstruction = dynamic_cast<JnADInstruction*>(pInstr);
    JnADOperation* pOperation = pInstruction ? pInstruction->pkGetOperation(0, 1) : nullptr;
    if (!pOperation) return;
    JnADBlock* pCalled = nullptr;
    // The target is the first parameter whose text equals a collected subroutine's name, ignoring
    // case. With two subroutines of the same name, the one collected first is called.
    for (JnADParameter* pParameter : pOperation->rkGetParameters()) {
        const char* pszText = pParameter->pszGetText();
        for (JnADBlock* pSubroutine : m_subroutines)
            if (pszText && RyStrCmpI(pszText, pszSubroutineText(pSubroutine)) == 0) {
                pCalled = pSubroutine;
                break;
            }
        if (pCalled) break;
    }
    RY_ASSERT_AT(pCalled, 190, return);
    RyString strName;
    PrintfAt(iCol, Dialect().pszSubroutineCall, pszGetSubroutineName(pCalled, strName));
    // A return inside the subroutine ends only that generated method. The test after the call
    // passes it on, so that the calling method stops too.
    WriteAt(iCol, "if(hasReturned())\n");
    WriteAt(iCol + 4, "return;\n");
}

void RyCSharpGenerator::GenSubroutines(int fDeclOnly)
{
    for (JnADBlock* pSubroutine : m_subroutines) {
        RyString strName;
        pszGetSubroutineName(pSubroutine, strName);
        const char* pszText = pszSubroutineText(pSubroutine);
        // The first form writes just the prototypes and leaves m_fInSubroutine alone; the second
        // writes the bodies. Both take the name from pszGetSubroutineName and so stay in step.
        if (fDeclOnly) {
            PrintfAt(4, "%svoid %s(RyFunction function); /* %s: %s */\n", Dialect().pszSubroutineAccess,
                     strName.c_str(), RyResText(kTxtCppSubroutine), pszText);
            continue;
        }
        // GenBlock turns back at a subroutine block unless this flag is set. Without it the method
        // would have an empty body, and if it stayed set, a later main walk would write
        // subroutines inline.
        m_fInSubroutine = 1;
        PrintfCommentBox(RyResText(kTxtCppSubroutineBox), pszText);
        PrintfAt(4, "%svoid %s()\n", Dialect().pszSubroutineAccess, strName.c_str());
        WriteAt(4, "{\n");
        GenContextDecl(8, 0, nullptr);
        Write("\n");
        // The dialect's line takes the place where GenRunMethod writes "fnc = this": after the
        // declarations and before GenContextInit, whose text reads fnc.
        WriteAt(8, Dialect().pszSubroutineFunction);
        Write("\n");
        GenContextInit(8, 0, 0, 1);
        if (Dialect().fSubroutinePanel && fHasPanel())
            PrintfAt(8, "%s_RyPnl panel = (%s_RyPnl)getPanel();\n", m_strImplName.c_str(), m_strImplName.c_str());
        Write("\n");
        GenBlock(8, pSubroutine, -1);
        WriteAt(4, "}\n");
        m_fInSubroutine = 0;
    }
}

void RyCSharpGenerator::CollectSubroutines(JnADBlock* pBlock)
{
    // Null starts a new collection from the root block and clears the earlier result. The
    // recursive calls pass a block and therefore add to the list.
    if (!pBlock) {
        m_subroutines.clear();
        m_fTerminateSubroutine = 0;
        pBlock = m_pDiagram ? m_pDiagram->pkGetRootBlock() : nullptr;
        if (!pBlock) return;
    }
    for (JnADBlock* pChild : pBlock->rkGetChildren()) {
        const int iKind = pChild->eGetKind();
        // A subroutine that is in order but cannot be generated counts as an error, unless it is
        // commented out. Either way it stays off the list, so no number is used up for it.
        if (iKind == BLK_SUBROUTINE && pChild->fIsOk() && !pChild->fIsGeneratable()) {
            if (!pChild->fIsRem()) CountError();
        } else if (iKind == BLK_SUBROUTINE && pChild->fIsGeneratable()) {
            // The order of this list fixes the numbers in the generated names. The walk does not
            // go into a collected subroutine, and below the given block it enters only exit points
            // and pre and post points.
            m_subroutines.push_back(pChild);
            // The entry method, written before the subroutines, leaves out its commit-control
            // start for a subroutine named exactly "Terminate".
            if (std::strcmp(pszSubroutineText(pChild), "Terminate") == 0) m_fTerminateSubroutine = 1;
        } else if (iKind == BLK_EXITPOINT || iKind == BLK_PREPOINT || iKind == BLK_POSTPOINT) {
            CollectSubroutines(pChild);
        }
    }
}

// ---- The class head. ----

std::string RyCSharpGenerator::DbConnectionName()
{
    // The function's own connection name goes before that of the scoping view. If neither is set,
    // the constructor gets an empty name.
    std::string str = TargetName(GenObj(), pk_VERB_FncDbConnectNme);
    if (str.empty() && m_pScopingView) str = TargetName(*m_pScopingView, pk_VERB_VwDbConnectNme);
    return str;
}

void RyCSharpGenerator::GenFunctionClassHead()
{
    const char* pszImpl = m_strImplName.c_str();
    const char* pszName = m_strFunctionName.c_str();
    Write("\n");
    WriteRuleLine();
    Printf("// %s Function Class", pszName);
    WriteRuleLine();
    Write("\n");
    PrintfAt(0, "public sealed class %s_RyFnc : RyFunction\n", pszImpl);
    WriteAt(0, "{\n");
    WriteAt(4, kSectionRule.c_str());
    WriteAt(4, "// Construction Methods:\n\n");
    WriteAt(4, "//Default constructor - called by class loader");
    WriteAt(4, "//when class gets loaded and 'System.Activator.CreateInstance' gets called\n");
    PrintfAt(4, "public %s_RyFnc(RyCallMgr rycallmgr):base(rycallmgr)", pszImpl);
    WriteAt(4, "{\n");
    // The generated constructor makes the data object first and hands it to the base class, ahead
    // of the settings and the key setup that follow.
    PrintfAt(8, "%s_RyDat varRyDat = new %s_RyDat( this);", pszImpl, pszImpl);
    WriteAt(8, "base.LocalVariable = varRyDat;");
    if (fHasLayoutFile()) WriteAt(8, "this.HasPanel = true;");
    PrintfAt(8, "FunctionName = \"%s\";", pszName);
    // This condition must match the one further down that writes setVioKeys, or the constructor
    // would call a method the class does not have.
    if (m_pScopingView) {
        PrintfAt(8, "setDBConnectionName(\"%s\", false);", CSharpEscapeLiteral(DbConnectionName().c_str()).c_str());
        WriteAt(8, "setVioKeys();");
        // The buffer starts empty, so a missing verb or value writes no line. The setting is
        // written just for an explicit "No" in the wording of the resource text.
        char szValue[256] = "";
        if (pk_VERB_FncCloseQueryOnExitSys) GenObj().pszGetSysValue(pk_VERB_FncCloseQueryOnExitSys, szValue);
        if (std::strcmp(szValue, RyResText(kTxtNo)) == 0) WriteAt(8, "CloseQueryOnExit = false;");
    }
    WriteAt(4, "}\n");
    Write("\n");

    WriteAt(4, kSectionRule.c_str());
    WriteAt(4, "// Variable Access Methods:\n\n");
    struct Property {
        const char* pszName;
        const char* pszMember;
        const char* pszClass;
        int iGetCol;
    };
    // Each row becomes a property that creates its object at the first read. For an implementation
    // ABC, InVariable returns m_in and sets it to a new ABC_RyIn if it is still null.
    const Property kProperties[] = {
        {"InVariable", "m_in", "RyIn", 8},
        {"OutVariable", "m_out", "RyOut", 4},
        {"DatVariable", "m_locVariable", "RyDat", 8},
    };
    for (const Property& prop : kProperties) {
        PrintfAt(4, "public override RyVariableGroupX %s", prop.pszName);
        WriteAt(4, "{\n");
        WriteAt(prop.iGetCol, "get\n");
        WriteAt(8, "{\n");
        PrintfAt(12, "if( %s == null)", prop.pszMember);
        PrintfAt(16, "%s  = new %s_%s( this);", prop.pszMember, pszImpl, prop.pszClass);
        PrintfAt(12, "  return %s;", prop.pszMember);
        WriteAt(8, "}\n");
        WriteAt(4, "}\n");
    }
    if (m_pScopingView) {
        WriteAt(4, "public void setVioKeys()");
        WriteAt(4, "{\n");
        GenKeySequence();
        WriteAt(4, "}\n");
    }
    if (fHasLayoutFile()) {
        PrintfAt(4, "public %s_RyPnl panel;\n\n", pszImpl);
        WriteAt(4, "public override void setReturn()");
        WriteAt(4, "{\n");
        WriteAt(8, "panel.DisableQueryClosedEvent();\n");
        WriteAt(8, "panel.ryClose();\n");
        WriteAt(8, "base.setReturn();\n");
        WriteAt(4, "}\n");
    }
    Write("\n");
}

void RyCSharpGenerator::GenEnvironmentAccess()
{
    for (RyVariable* pVar : rkGetValidVariables()) {
        const int eClass = pVar->eClass();
        // Parameter variables are left out, so an "Environment" structure passed as a parameter
        // gets no status properties.
        if (eClass == VC_Input || eClass == VC_Output || eClass == VC_CallOutput || eClass == VC_Returns ||
            eClass == VC_CallReturns)
            continue;
        if (pVar->rFields().iGetLength() == 0) continue;
        JnObj* pObj = pVar->pobjVariable();
        if (!pObj || !pObj->pszGetName() || RyStrCmpI(pObj->pszGetName(), "Environment") != 0) continue;
        WriteAt(4, kSectionRule.c_str());
        WriteAt(4, "// Environment variable access methods:\n\n");
        const std::string strVar = pszGetVarMemberName(pVar, RyString(), 0);
        for (JnObj* pField : pVar->rFields()) {
            const char* pszField = pField ? pField->pszGetName() : nullptr;
            if (!pszField) continue;
            // The number found here picks the property name in GenStatusAccessor, so both orders
            // must match: 0 is ReturnedStatus, 1 ReturningStatus and 2 CallStatus. Other fields of
            // the structure are skipped.
            int iKind = -1;
            if (RyStrCmpI(pszField, "*Returned status") == 0)
                iKind = 0;
            else if (RyStrCmpI(pszField, "*Returning status") == 0)
                iKind = 1;
            else if (RyStrCmpI(pszField, "*Call status") == 0)
                iKind = 2;
            if (iKind < 0) continue;
            RyGenCSharpFld* pGenFld = pkGetGenFld(pField);
            // The key serves twice: as the C# identifier in the accessor and, without its prefix,
            // as the constant's text. A field named RST gives m_strFldRST with the value "RST".
            // GenFieldValues declares these constants, so it has to run after this method.
            const std::string strSF = std::string(kFieldKeyPrefix) + (pGenFld ? pGenFld->pszImplName() : "");
            const std::string strSV = std::string(kVarKeyPrefix) + strVar;
            strAddNameConstant(RyString(strSF), RyString(pszNameConstDecl() + strSF));
            strAddNameConstant(RyString(strSV), RyString(pszNameConstDecl() + strSV));
            GenStatusAccessor(iKind, strSV, strSF);
        }
    }
}

void RyCSharpGenerator::GenStatusAccessor(int iKind, const std::string& strSV, const std::string& strSF)
{
    const char* pszImpl = m_strImplName.c_str();
    // The array is indexed without a range check, so iKind must be 0, 1 or 2.
    const char* const kProperties[] = {"ReturnedStatus", "ReturningStatus", "CallStatus"};
    const char* pszProperty = kProperties[iKind];
    // All three properties can be set, but a get part is written for ReturningStatus alone.
    const int fGet = iKind == 1;
    PrintfAt(4, "public override RyCharFld %s\n", pszProperty);
    WriteAt(4, "{\n");
    WriteAt(8, "set\n");
    WriteAt(8, "{\n");
    PrintfAt(12, "((%s_RyDat)DatVariable).getVariable(%s).getField(%s).assign(value);", pszImpl, strSV.c_str(),
             strSF.c_str());
    WriteAt(8, "}\n");
    if (fGet) {
        Write("\n");
        WriteAt(8, "get\n");
        WriteAt(8, "{\n");
        PrintfAt(12, "return (RyCharFld)(((%s_RyDat)DatVariable).getVariable(%s).getField(%s));", pszImpl,
                 strSV.c_str(), strSF.c_str());
        WriteAt(8, "}\n");
    }
    WriteAt(4, "}\n");
    Write("\n");
}

// ---- The entry method. ----

void RyCSharpGenerator::GenRunMethod()
{
    const char* pszImpl = m_strImplName.c_str();
    PrintfCommentBox("\n%s:\t%s", RyResText(kTxtCppFunction), m_strFunctionName.c_str());
    WriteAt(4, "public override void RyRun()\n");
    WriteAt(4, "{\n");
    GenContextDecl(8, 0, nullptr);
    Write("\n");
    // This assignment must come before the context setup, which reads fnc.DatVariable and may pass
    // fnc to the commit control.
    WriteAt(8, "fnc = this;\n");
    Write("\n");
    GenContextInit(8, 0, 0, 1);
    const int fPanelOrPage = fHasPanel() || fHasPage();
    if (fPanelOrPage) {
        // The panel object exists and is initialised before the first diagram statement, since the
        // walked statements may already refer to it.
        PrintfAt(8, "panel = new %s_RyPnl(this);\n", pszImpl);
        WriteAt(8, "panel.init();\n");
        Write("\n");
    }
    Write("\n");
    // GenBlock stores the first panel handler it meets here. Clearing it before the walk makes the
    // test after the walk speak for this function and not for one written earlier.
    m_pPanelStartBlock = nullptr;
    JnADBlock* pRoot = m_pDiagram ? m_pDiagram->pkGetRootBlock() : nullptr;
    // Without a diagram a message is reported, but the method is still completed with its closing
    // brace.
    if (pRoot)
        GenBlock(8, pRoot, -1);
    else
        GnrMessagef(this, kMsgCppNoDiagram, m_strFunctionName.c_str());
    Write("\n");
    // No panel handler was met, so nothing in the walk has started the panel, and it is started
    // here at the end. Otherwise GenBlock has written the start at the handler's place, and a
    // second one would follow.
    if (fPanelOrPage && !m_pPanelStartBlock) {
        WriteAt(8, "panel.startPanel();\n");
        WriteAt(8, "panel.accessPanel(Accessmode.WRITE);\n");
        WriteAt(8, "if(hasReturned())\n");
        WriteAt(12, "return;\n");
    }
    if (fPanelOrPage) {
        Write("\n");
        WriteAt(8, "panel.postProcess();\n");
        WriteAt(8, "if(true)\n");
        WriteAt(12, "return;\n");
    }
    WriteAt(4, "}\n");
}

void RyCSharpGenerator::GenContextDecl(int iCol, int fParm, const char* pszParmClass)
{
    const char* pszImpl = m_strImplName.c_str();
    PrintfComment(" %s\n", RyResText(kTxtCppContextVars));
    // The parameter form declares the in and out variables. The other form declares v and fnc,
    // which GenContextInit and the generated statements rely on.
    if (fParm) {
        PrintfAt(iCol, "%s_RyDat::%s_RyIn\tinvar;\n", pszImpl, pszParmClass ? pszParmClass : "");
        PrintfAt(iCol, "%s_RyDat::%s_RyOut\toutvar;\n", pszImpl, pszParmClass ? pszParmClass : "");
    } else {
        PrintfAt(iCol, "%s_RyDat\tv;\n", pszImpl);
        PrintfAt(iCol, "%s_RyFnc fnc;\n", pszImpl);
    }
}

void RyCSharpGenerator::GenContextInit(int iCol, int, int, int fWithDb)
{
    // The commit start needs a commit parent, a scoping view and a caller that asks for database
    // access. It also depends on m_fTerminateSubroutine, so CollectSubroutines has to run before
    // the first method is written.
    JnObj* pReal = pobjGetRealObject();
    // A fresh object of the function for the commit test.
    std::unique_ptr<RyGenCSharpFnc> pFnc = pReal ? std::make_unique<RyGenCSharpFnc>(pReal, nullptr) : nullptr;
    // A function with a subroutine "Terminate" starts its commit control there instead.
    if (pFnc && pFnc->fIsCommitParent() && m_pScopingView && fWithDb && !m_fTerminateSubroutine)
        WriteAt(iCol, "DBMgr.startCommitControlx(fnc);\n");
    PrintfComment(" %s\n", RyResText(kTxtCppContextInit));
    // The cast gives the statements typed access to the variables through v. It needs fnc to be
    // set by then.
    PrintfAt(iCol, "v\t= (%s_RyDat)fnc.DatVariable;\n", m_strImplName.c_str());
    if (m_fInternal) WriteAt(iCol, fHasLayoutFile() ? "fnc.m_isInternal = true;\n" : "m_isInternal = true;\n");
    Write("\n");
    // These locals are shared by the database statements of the method, so they are declared once
    // at its top, and left out where no view is in scope.
    if (m_pScopingView && fWithDb) {
        WriteAt(iCol, "System.Collections.ArrayList sqlString;\n");
        WriteAt(iCol, "System.String whereString;\n");
        WriteAt(iCol, "System.Collections.ArrayList keyFields;\n");
    }
}

// ---- The statement walker. ----

void RyCSharpGenerator::GenBlock(int iCol, JnADBlock* pBlock, int iCaseIndex)
{
    RY_ASSERT(pBlock, return);
    // The field is not put back after the children, so once a nested walk returns it names the
    // last block visited, not the parent.
    m_pCurrentStatement = pBlock;
    // Such a block is dropped with all its children. It counts as an error only if it is in order
    // and not commented out.
    if (!pBlock->fIsGeneratable()) {
        if (pBlock->fIsOk() && !pBlock->fIsRem()) CountError();
        return;
    }
    if (const char* pszNarrative = pBlock->pszGetNarrative(); pszNarrative && *pszNarrative)
        PrintfCommentBox("%s", pszNarrative);
    const int iKind = pBlock->eGetKind();
    char szText[1025] = "";
    if (iKind != BLK_FUNCTION) pBlock->pszGetStatementText(szText, sizeof szText);
    // A statement text that begins with a plus sign gets no comment line.
    if (*szText && *szText != '+') PrintfComment("%s", szText);

    int fBraces = 0;
    int iAt = iCol;
    // For a while statement, fGenConditionStatement puts blocks in this list. They are walked
    // after the children but inside the braces, so their code runs between the body and the next
    // test of the condition.
    std::vector<JnADBlock*> list;
    switch (iKind) {
    case BLK_ASSIGNMENT: GenSetStatement(iCol, pBlock); break;
    case BLK_SEQUENCE:
    case BLK_EXITPOINT:
    case BLK_PREPOINT:
    case BLK_POSTPOINT: fBraces = 1; break;
    case BLK_WHILE:
        fGenConditionStatement(iCol, pBlock, "while", &list);
        fBraces = 1;
        break;
    case BLK_CASE:
        WriteAt(iCol, "// Start of CASE block\n");
        fBraces = 1;
        break;
    case BLK_CONDITION:
        // The index counts the conditions already written in this case; outside a case it is -1
        // and a plain "if" results. C# gets nested else blocks: with iCol 12, the first "if"
        // stands at 12, the second opens "else {" at 12 with its "if" at 16, and the third opens
        // at 16 with its "if" at 20.
        if (iCaseIndex > 0) {
            if (iCaseIndex > 1) iAt += (iCaseIndex - 1) * 4;
            WriteAt(iAt, "else\n");
            WriteAt(iAt, "{\n");
            iAt += 4;
        }
        fGenConditionStatement(iAt, pBlock, "if", nullptr);
        fBraces = 1;
        break;
    case BLK_OTHERWISE:
        // The final else lines up with the last "if" written. After three conditions with iCol 12
        // the shift is 8, which gives column 20.
        if (iCaseIndex > 1) iAt += (iCaseIndex - 1) * 4;
        WriteAt(iAt, "else\n");
        fBraces = 1;
        break;
    case BLK_FUNCTIONCALL: GenFunctionCall(iCol, static_cast<JnADFunctionCall*>(pBlock)); break;
    case BLK_INSTRUCTION:
        // A meta statement is handled completely by its own method, children included, so the
        // common walk below must not see it.
        if (fIsMetaBlock(pBlock)) {
            fGenMetaStatement(iCol, pBlock);
            return;
        }
        // A refused instruction's body is not written either.
        if (!fGenInstruction(iCol, pBlock, &fBraces)) return;
        break;
    case BLK_PANELHANDLER:
        // The first handler just marks the place where the panel starts, and its body is not
        // written there. A handler met once the field is set falls through to the common code,
        // which walks its children.
        if (!m_pPanelStartBlock) {
            m_pPanelStartBlock = pBlock;
            WriteAt(8, "panel.startPanel();\n");
            WriteAt(8, "if(hasReturned())\n");
            WriteAt(12, "return;\n");
            return;
        }
        break;
    case BLK_SUBROUTINE:
        // In the main walk subroutines are passed over, because GenSubroutines writes each as a
        // method of its own.
        if (!m_fInSubroutine) return;
        break;
    default: break;
    }
    int iChildCol = iAt;
    if (fBraces) {
        WriteAt(iAt, "{\n");
        iChildCol = iAt + 4;
    }
    int iIndex = iKind == BLK_CASE ? 0 : -1;
    for (JnADBlock* pChild : pBlock->rkGetChildren()) {
        GenBlock(iChildCol, pChild, iIndex);
        // Conditions that cannot be generated are not counted, since GenBlock wrote nothing for
        // them. Counting them would shift the columns and add closing braces that were never
        // opened.
        if (iKind == BLK_CASE && pChild->eGetKind() == BLK_CONDITION && pChild->fIsGeneratable()) ++iIndex;
    }
    for (JnADBlock* pCall : list) GenBlock(iChildCol, pCall, -1);
    // Each condition after the first left one else brace open. Three conditions give iIndex 3, so
    // i runs 1, 0 and closes the inner brace first; with one condition the loop does nothing.
    if (iKind == BLK_CASE)
        for (int i = iIndex - 2; i >= 0; --i) WriteAt(iChildCol + i * 4, "}\n");
    if (fBraces) WriteAt(iAt, "}\n");
    if (iKind == BLK_CASE) WriteAt(iCol, "// End of CASE block\n");
}

// ---- Members and event methods. ----

void RyCSharpGenerator::GenFieldValues()
{
    if (!m_fieldValues.empty()) {
        Write("\n");
        WriteAt(4, kSectionRule.c_str());
        WriteAt(4, "// Field Values:\n\n");
        for (const auto& [strExpr, strMember] : m_fieldValues) {
            // The type name is cut from the expression, which is expected to start with "new ". In
            // "new RyCharFld(10)" the parenthesis is at 13, so nine characters from position 4
            // give RyCharFld.
            const size_t iParen = strExpr.find('(');
            const std::string strType =
                strExpr.size() > 4 ? strExpr.substr(4, iParen == std::string::npos ? std::string::npos : iParen - 4)
                                   : std::string();
            PrintfAt(8, "%s%s %s = %s;", Dialect().pszStaticMember, strType.c_str(), strMember.c_str(),
                     strExpr.c_str());
        }
        Write("\n");
        WriteAt(4, "// End Of Field Values");
        WriteAt(4, kSectionRule.c_str());
        Write("\n");
    }
    if (!m_nameConstants.empty()) {
        Write("\n");
        WriteAt(4, kSectionRule.c_str());
        WriteAt(4, "// Variable and Field Names:\n\n");
        // Cutting eight characters removes the m_strFld or m_strVar prefix, so a key must have at
        // least that length. The rest is escaped because it becomes a C# string.
        for (const auto& [strKey, strDecl] : m_nameConstants)
            PrintfAt(8, "%s%s = \"%s\";", Dialect().pszStaticMember, strDecl.c_str(),
                     CSharpEscapeLiteral(strKey.substr(8).c_str()).c_str());
        Write("\n");
        WriteAt(4, "// End Of Variable and Field Names");
        WriteAt(4, kSectionRule.c_str());
    }
}

void RyCSharpGenerator::GenEventMethods()
{
    Write("\n");
    WriteAt(4, kSectionRule.c_str());
    WriteAt(4, "// Event Method:\n\n");
    // The place in this array is the event kind, so the repeated RoutedEventArgs headers must stay
    // where they are. Removing one would give the kinds behind it the wrong argument type.
    const char* kHeaders[] = {
        "private void %s(object sender, RoutedEventArgs e)\n",
        "private void %s(object sender, MouseButtonEventArgs e)\n",
        "private void %s(object sender, SelectionChangedEventArgs e)\n",
        "private void %s(object sender, DragEventArgs e)\n",
        "private void %s(object sender, EventArgs e)\n",
        "private void %s(object sender, RoutedEventArgs e)\n",
        "private void %s(object sender, MouseEventArgs e)\n",
        "private void %s(object sender, RoutedEventArgs e)\n",
        "private void %s(object sender, SelectedCellsChangedEventArgs e)\n",
    };
    const RyCSharpEventMethod* pClosing = nullptr;
    for (const RyCSharpEventMethod& method : m_eventMethods) {
        // A kind outside 0 to 8 falls back to the first header, which keeps the array access in
        // range.
        const int iKind = method.iKind >= 0 && method.iKind <= 8 ? method.iKind : 0;
        PrintfAt(8, kHeaders[iKind], method.strName.c_str());
        WriteAt(8, "{\n");
        PrintfAt(12, "Command%d.Execute(null, this);\n", method.iCommand);
        WriteAt(8, "}\n");
        const std::string& strName = method.strName.str();
        // The closing handler has kind 4, a leading underscore and "_Closing" somewhere after it:
        // "_Main_Closing" fits, "_Closing" alone does not. If several fit, the last one is kept.
        if (iKind == 4 && !strName.empty() && strName[0] == '_' && strName.find("_Closing", 1) != std::string::npos)
            pClosing = &method;
    }
    // The method is written even without a closing handler, then with an empty statement as its
    // body, because the setReturn text of a function with a layout file names it.
    WriteAt(8, "private void DisableQueryClosedEvent()\n");
    WriteAt(8, "{\n");
    if (pClosing)
        PrintfAt(12, "Closing -= %s;\n", pClosing->strName.c_str());
    else
        WriteAt(12, ";\n");
    WriteAt(8, "}\n");
    Write("\n");
    WriteAt(4, "// End Of Event Method");
    WriteAt(4, kSectionRule.c_str());
    // The sections of the source code objects' "#events" and "#panelmethods" lines.
    GenRegisterDelegates();
    GenPanelMethods();
}
