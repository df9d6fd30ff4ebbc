// The Java function class: the class head with its constructor and variable access methods,
// the environment status methods, the entry method RyRun and the context declarations and
// initialisation of every method of diagram code.
#include "program/gen/csharpgen/javagen/ryjavagenerator.h"

#include "program/gen/csharpgen/javagen/rygenjavaobj.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/query/jnadmemstr.h"
#include "actiondiagram/variable/ryvarclass.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jngenobj.h"
#include "repository/genobj/jngenvw.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "resources/ids/cppgen.h"

#include <string>

namespace {
// Writes the fixed parts of the generated Java function class as text, with names built from the
// implementation name. The head opens the class and gives it a constructor and variable accessors,
// the status accessors add methods that reach fields through those, and RyRun holds the code of
// the action diagram. The context methods declare and fill the locals v, in and out that a
// method's code works with. A declaration therefore has to be paired with an initialisation, and
// the Java variable fnc must exist before the latter.
const std::string kSectionRule(80, '/');
} // namespace

// Opens the class brace and leaves it open, so further members can follow; the closing brace has
// to be written elsewhere.
void RyJavaGenerator::GenFunctionClassHead()
{
    const char* pszImpl = m_strImplName.c_str();
    const char* pszName = m_strFunctionName.c_str();
    Write("\n");
    WriteRuleLine();
    Printf("// %s Function Class", pszName);
    WriteRuleLine();
    Write("\n");
    PrintfAt(0, "public final class %s_RyFnc extends RyFunction\n", pszImpl);
    WriteAt(0, "{\n");
    WriteAt(4, kSectionRule.c_str());
    WriteAt(4, "// Construction Methods:\n\n");
    WriteAt(4, "//Default constructor - called by class loader");
    WriteAt(4, "//when class gets loaded and 'newInstance()' gets called\n");
    PrintfAt(4, "public %s_RyFnc(RyCallMgr rycallmgr)", pszImpl);
    WriteAt(4, "{\n");
    WriteAt(8, "super(rycallmgr);");
    PrintfAt(8, "%s_RyDat varRyDat = new %s_RyDat( this);", pszImpl, pszImpl);
    WriteAt(8, "super.setLocalVariable( varRyDat);");
    PrintfAt(8, "setFunctionName(\"%s\");", pszName);
    // The same condition guards the setVioKeys method written further down. The two must stay
    // together, or the constructor would call a method that the class does not define.
    if (m_pScopingView) {
        PrintfAt(8, "setDBConnectionName(\"%s\", false);", CSharpEscapeLiteral(DbConnectionName().c_str()).c_str());
        WriteAt(8, "setVioKeys();");
    }
    WriteAt(4, "}\n");
    Write("\n");
    WriteAt(4, kSectionRule.c_str());
    WriteAt(4, "// Variable Access Methods:\n\n");
    const struct {
        const char* pszName;
        const char* pszMember;
        const char* pszClass;
    } kMethods[] = {
        {"getInVariable", "m_in", "RyIn"},
        {"getOutVariable", "m_out", "RyOut"},
        {"getDatVariable", "m_locVariable", "RyDat"},
    };
    // Each accessor creates its group on first use and returns the same one afterwards. For
    // implementation name Foo, getInVariable tests m_in and, when it is null, assigns a new
    // Foo_RyIn.
    for (const auto& m : kMethods) {
        PrintfAt(4, "public RyVariableGroup %s()", m.pszName);
        WriteAt(4, "{\n");
        PrintfAt(8, "if( %s == null)", m.pszMember);
        PrintfAt(12, "%s  = new %s_%s( this);", m.pszMember, pszImpl, m.pszClass);
        PrintfAt(8, "  return %s;", m.pszMember);
        WriteAt(4, "}\n");
    }
    if (m_pScopingView) {
        WriteAt(4, "public void setVioKeys()");
        WriteAt(4, "{\n");
        GenKeySequence();
        WriteAt(4, "}\n");
    }
    Write("\n");
}

void RyJavaGenerator::GenStatusAccessor(int iKind, const std::string& strSV, const std::string& strSF)
{
    // Java has methods where C# has properties.
    const char* pszImpl = m_strImplName.c_str();
    // iKind indexes both tables without a range check, so it must be 0, 1 or 2. Kind 1 writes
    // setReturningStatus(RyCharFld returning).
    const char* const kSetters[] = {"setReturnedStatus", "setReturningStatus", "setCallStatus"};
    const char* const kArgs[] = {"returned", "returning", "status"};
    PrintfAt(4, "public void %s(RyCharFld %s)\n", kSetters[iKind], kArgs[iKind]);
    WriteAt(4, "{\n");
    PrintfAt(8, "((%s_RyDat)getDatVariable()).getVariable(%s).getField(%s).assign(%s);", pszImpl, strSV.c_str(),
             strSF.c_str(), kArgs[iKind]);
    WriteAt(4, "}\n");
    Write("\n");
    // Only the returning status gets a getter as well; the other two kinds end with their setter.
    if (iKind != 1) return;
    WriteAt(4, "public RyCharFld getReturningStatus()\n");
    WriteAt(4, "{\n");
    PrintfAt(8, "return (RyCharFld)(((%s_RyDat)getDatVariable()).getVariable(%s).getField(%s));", pszImpl,
             strSV.c_str(), strSF.c_str());
    WriteAt(4, "}\n");
    Write("\n");
}

void RyJavaGenerator::GenRunMethod()
{
    const char* pszImpl = m_strImplName.c_str();
    PrintfCommentBox("\n%s:\t%s", RyResText(kTxtCppFunction), m_strFunctionName.c_str());
    WriteAt(4, "public void RyRun()\n");
    WriteAt(4, "{\n");
    GenContextDecl(8, 0, nullptr);
    Write("\n");
    // Has to precede the context initialisation, whose generated lines read the variable groups
    // through fnc.
    WriteAt(8, "RyFunction fnc = this;\n");
    Write("\n");
    GenContextInit(8, 0, 0, 1);
    if (fHasPanel()) {
        PrintfAt(8, "%s_RyPnl panel = new %s_RyPnl(this);\n", pszImpl, pszImpl);
        // Menu responses stay off and the busy cursor stays on while the panel starts and
        // initialises; both are reversed after init.
        WriteAt(8, "RyCtrlData.setMenuitem_response(false);\n");
        WriteAt(8, "panel.getPanelData().getGuiCtrl().getPanel().setBusyCursor();\n");
        WriteAt(8, "setPanel(panel);\n");
        // Package "app" and implementation name "Foo" give "app.Foo". Without a function object
        // the name ends at the dot.
        const std::string strUnique = PackageName() + "." + (m_pGenFnc ? m_pGenFnc->pszImplName() : "");
        PrintfAt(8, "panel.setUniqueName(\"%s\");\n", CSharpEscapeLiteral(strUnique.c_str()).c_str());
        WriteAt(8, "panel.start();\n");
        WriteAt(8, "panel.init();\n");
        Write("\n");
        WriteAt(8, "RyCtrlData.setMenuitem_response(true);\n");
        WriteAt(8, "panel.getPanelData().getGuiCtrl().getPanel().setNotBusyCursor();\n");
    }
    Write("\n");
    // Cleared before the diagram is generated, because the test after it must see only a start
    // block met in this run, not one left from earlier.
    m_pPanelStartBlock = nullptr;
    JnADBlock* pRoot = m_pDiagram ? m_pDiagram->pkGetRootBlock() : nullptr;
    if (pRoot)
        GenBlock(8, pRoot, -1);
    else
        GnrMessagef(this, kMsgCppNoDiagram, m_strFunctionName.c_str());
    Write("\n");
    // When the diagram has no panel start block of its own, the panel is started here, and RyRun
    // leaves at once if the function has returned by then.
    if (m_fPanel && m_pLayout && !m_pPanelStartBlock) {
        WriteAt(8, "panel.startPanel();\n");
        WriteAt(8, "if(hasReturned())\n");
        WriteAt(12, "return;\n");
    }
    if (m_fPanel && m_pLayout) {
        Write("\n");
        WriteAt(8, "panel.postProcess();\n");
        // Java rejects statements after a plain return as unreachable but accepts them after
        // if(true) return, so text may follow this line without breaking the compile.
        WriteAt(8, "if(true)\n");
        WriteAt(12, "return;\n");
    }
    WriteAt(4, "}\n");
}

void RyJavaGenerator::GenContextDecl(int iCol, int fParm, const char* pszParmClass)
{
    const char* pszImpl = m_strImplName.c_str();
    const char* pszParm = pszParmClass ? pszParmClass : "";
    PrintfComment(" %s\n", RyResText(kTxtCppContextVars));
    if (fParm) {
        PrintfAt(iCol, "%s_RyDat::%s_RyIn\tin;\n", pszImpl, pszParm);
        PrintfAt(iCol, "%s_RyDat::%s_RyOut\tout;\n", pszImpl, pszParm);
        return;
    }
    // Java does not let a local be read before it is assigned, so code using these three must come
    // after the lines of GenContextInit.
    PrintfAt(iCol, "%s_RyDat\tv;\n", pszImpl);
    PrintfAt(iCol, "%s_RyIn\tin;\n", pszImpl);
    PrintfAt(iCol, "%s_RyOut\tout;\n", pszImpl);
}

void RyJavaGenerator::GenContextInit(int iCol, int, int, int fWithDb)
{
    const char* pszImpl = m_strImplName.c_str();
    // Commit control starts before the variable groups are fetched, and only for a function that
    // is a commit parent.
    if (m_pGenFnc && m_pGenFnc->fIsCommitParent()) WriteAt(iCol, "getDBMgr().startCommitControlx(fnc);\n");
    PrintfComment(" %s\n", RyResText(kTxtCppContextInit));
    // The accessors are declared to return the general RyVariableGroup, so each result is cast to
    // this function's own class.
    PrintfAt(iCol, "v\t= (%s_RyDat)fnc.getDatVariable();\n", pszImpl);
    PrintfAt(iCol, "in\t= (%s_RyIn)fnc.getInVariable();\n", pszImpl);
    PrintfAt(iCol, "out\t= (%s_RyOut)fnc.getOutVariable();\n", pszImpl);
    if (m_fInternal) WriteAt(iCol, "m_isInternal = true;\n");
    Write("\n");
    // The SQL locals need both a scoping view and the caller's request; RyRun passes 1 for the
    // latter. The two unnamed parameters have no effect on the Java text.
    if (m_pScopingView && fWithDb) {
        WriteAt(iCol, "String sqlString;\n");
        WriteAt(iCol, "String whereString;\n");
        WriteAt(iCol, "Vector<RyField> keyFields;\n");
    }
}
