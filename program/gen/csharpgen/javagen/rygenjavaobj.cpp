// The Java generation objects of fields and functions.
#include "program/gen/csharpgen/javagen/rygenjavaobj.h"

#include "program/gen/base/ryfncpackage.h"
#include "program/gen/csharpgen/javagen/ryjavagenerator.h"

#include "platform/ryutil/ryassert.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jngenvw.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"

#include <string>
#include <strings.h>

namespace {
// Writes the Java statements that call another function, and gives the inherited C# field and
// function objects their Java option names and dialect. GenCall first settles the called
// function's location, type, language and package name, and then takes one of two roads. A
// Database function becomes a stored procedure call on the database manager, and every other
// function becomes a runnable obtained from the call manager. The text goes out through the
// generator that the object was built with, so without one nothing is written.
constexpr const char* kSource = "Javaobj";

} // namespace

RyGenJavaFld::RyGenJavaFld(JnObj* pField, RyJavaGenerator* pGen)
    : RyGenCSharpFld(pField, pGen, "JavaFieldImplementationNames",
                     "Generate Invalid Char as hex value for Java Variable Hash Key", 1)
{
}

RyGenJavaFnc::RyGenJavaFnc(JnObj* pFunction, RyJavaGenerator* pGen) : RyGenCSharpFnc(pFunction, pGen, JavaDialect()) {}

int RyGenJavaFnc::GenCall(int iCol, JnADBlock* pCall, JnObj*)
{
    // A null call block ends here with 0 and no output; so does a missing generator just below.
    RY_ASSERT_AT(pCall, 847, return 0);
    RyCSharpGenerator* pGen = pkGetGen();
    if (!pGen) return 0;
    RyCSharpGenerator& gen = *pGen;
    JnObj* pReal = pobjGetRealObject();
    std::string strLocation = TargetName(*this, pk_VERB_FncLocatedNme);
    const std::string strType = SysValue(*this, pk_VERB_FncTypeSys);
    const std::string strLanguage = SysValue(*this, pk_VERB_FncLanguageSys);
    JnObj* pPackage = pReal ? RyFncPackage(pReal).pobjGetHoldingPackage() : nullptr;
    // A package with a located name overrides the function's own location. If that name is empty
    // the function's location stays, even when it is empty too, because the build defaults belong
    // to the other branch.
    if (pPackage) {
        JnGenObj package(pPackage, pkGetQueryStore(), 0);
        const std::string strPackageLocation = TargetName(package, pk_VERB_PkgLocatedNme);
        if (!strPackageLocation.empty()) strLocation = strPackageLocation;
    } else if (strcasecmp(strLanguage.c_str(), "Java") == 0 && strLocation.empty() && !fHasPanel()) {
        // The default applies only to a Java function outside a package that has neither a
        // location nor a panel. View variables choose the server default over the miscellaneous
        // one.
        strLocation = fHasViewVariables(pReal)
                          ? pszGetBuildOption("Java build", "DefaultServerLocation", "DefaultServer").str()
                          : pszGetBuildOption("Java build", "DefaultLocation", "DefaultMisc").str();
    }
    RyString strPackageName;
    if (pReal) RyFncPackage(pReal).GetPackageName(strPackageName);
    const std::string strPkg = CSharpEscapeLiteral(strPackageName.c_str());
    // Borrowed from strPkg, which must stay alive and unchanged until the last line is written.
    const char* pszPkg = strPkg.c_str();
    const char* pszImpl = pszImplName();
    gen.Write("\n");
    if (fIsDatabase()) {
        const std::string strConnection = DbConnectionName();
        if (!strConnection.empty())
            gen.PrintfAt(iCol,
                         "getDBMgr().callStoredProcedurex(fnc, getRyVariableGroupX(\"%s.%s_RyIn\"), "
                         "getRyVariableGroupX(\"%s.%s_RyOut\"), \"%s\", \"%s\");\n",
                         pszPkg, pszImpl, pszPkg, pszImpl, pszImpl, CSharpEscapeLiteral(strConnection.c_str()).c_str());
        else
            gen.PrintfAt(iCol,
                         "getDBMgr().callStoredProcedurex(fnc, getRyVariableGroupX(\"%s.%s_RyIn\"), "
                         "getRyVariableGroupX(\"%s.%s_RyOut\"), \"%s\");\n",
                         pszPkg, pszImpl, pszPkg, pszImpl, pszImpl);
        return 1;
    }
    // Reached only by functions that are not Database functions, since the stored procedure road
    // has already returned.
    WarnOfOtherLanguage(pCall);
    // The generated braces keep ryrun local, so two calls in one Java method do not declare the
    // same variable twice.
    gen.PrintfAt(iCol, "{\n");
    gen.PrintfAt(iCol + 4,
                 "RyRunnable ryrun = getCallMgr().getRyRunnable(fnc, getRyVariableGroupX(\"%s.%s_RyIn\"), "
                 "getRyVariableGroupX(\"%s.%s_RyOut\"), \"%s.%s_RyFnc\",\"%s\", \"%s\", \"%s\" );\n",
                 pszPkg, pszImpl, pszPkg, pszImpl, pszPkg, pszImpl, CSharpEscapeLiteral(strType.c_str()).c_str(),
                 CSharpEscapeLiteral(strLanguage.c_str()).c_str(), CSharpEscapeLiteral(strLocation.c_str()).c_str());
    gen.PrintfAt(iCol + 4, "if(ryrun != null)\n");
    gen.PrintfAt(iCol + 4, "{\n");
    gen.PrintfAt(iCol + 8, "ryrun.RyRun();\n");
    gen.PrintfAt(iCol + 8, "ryrun.RyPostRun();\n");
    gen.PrintfAt(iCol + 4, "}\n");
    gen.PrintfAt(iCol, "}\n");
    return 1;
}
