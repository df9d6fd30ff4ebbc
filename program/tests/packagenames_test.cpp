// The package names every generator shares, for functions of C#, Java and RPG: the chain of
// holding packages, or the language's default that its family's descriptor gives.
#include "program/tests/csharpgenfixture.h"

TEST_F(CSharpGenTest, APackageNameIsTheChainOfHoldingPackagesOrTheLanguagesDefault)
{
    WriteBuild("[CSharp build]\nDefaultPackage=\n[Java build]\nDefaultPanelPackage=Panels\n"
               "DefaultServerPackage=Servers\nPackage=Plain\n");
    const std::string strModel = JnAppLocalMdl()->ModelName();
    std::string strModelNoBlanks = strModel;
    strModelNoBlanks.erase(std::remove(strModelNoBlanks.begin(), strModelNoBlanks.end(), ' '), strModelNoBlanks.end());

    JnObj* pInner = Function("In Inner", "External", "C#", "InInner");
    JnObj* pOuter = Package("Outer");
    Holds(Package("Inner", pOuter), pInner);
    EXPECT_EQ(PackageOf(pInner), "Outer.Inner");
    Force(pOuter, pk_VERB_PkgImplNme, Name("Sales Core"));
    EXPECT_EQ(PackageOf(pInner), "SalesCore.Inner") << "the implementation name, its blanks removed";

    JnObj* pBlank = Function("In Blank", "External", "C#", "InBlank");
    Holds(Package("My Package"), pBlank);
    EXPECT_EQ(PackageOf(pBlank), "MyPackage");

    // Held through a scope, and through a subject area.
    JnObj* pEntity = ModelObjects::Obj("Quotes", pk_TYPE_Entity);
    JnObj* pScoped = ModelObjects::Obj("Scoped", pk_TYPE_Function, pEntity);
    ASSERT_NE(pScoped, nullptr);
    ModelObjects::Trp(pScoped, pk_VERB_FncLanguageSys, System("C#"));
    Holds(Package("Entities"), pEntity);
    EXPECT_EQ(PackageOf(pScoped), "Entities");
    JnObj* pListed = Function("Listed", "External", "C#", "Listed");
    JnObj* pArea = ModelObjects::Obj("Quoting", pk_TYPE_SubjectArea);
    Holds(pArea, pListed);
    Holds(Package("Areas"), pArea);
    EXPECT_EQ(PackageOf(pListed), "Areas");

    // Two packages that hold each other: two names, no endless walk.
    JnObj* pA = Package("CycleA");
    JnObj* pB = Package("CycleB", pA);
    Holds(pB, pA);
    JnObj* pCycled = Function("Cycled", "External", "C#", "Cycled");
    Holds(pB, pCycled);
    EXPECT_EQ(PackageOf(pCycled), "CycleA.CycleB");

    // No package: the language's default, the model's name for an empty one.
    EXPECT_EQ(PackageOf(Function("Loose", "External", "C#", "Loose")), strModelNoBlanks);
    EXPECT_EQ(PackageOf(Function("Host API", "API", "RPG400", "HostApi")), "AS400API");
    EXPECT_EQ(PackageOf(Function("Host Internal", "Internal", "RPG400", "HostInt")), "");
    JnObj* pJavaPage = Function("Java Page", "External", "Java", "JavaPage");
    ModelObjects::Trp(pJavaPage, pk_VERB_FncPagePge, ModelObjects::Obj("Java Web Page", pk_TYPE_Page, pJavaPage));
    EXPECT_EQ(PackageOf(pJavaPage), "Panels");
    EXPECT_EQ(PackageOf(Function("Java Plain", "External", "Java", "JavaPlain")), "Plain");

    // A Java function with a view is a server function.
    JnObj* pJavaServer = Function("Java Server", "External", "Java", "JavaServer");
    JnObj* pQuotes = ModelObjects::Obj("Quote Rows", pk_TYPE_Entity);
    JnObj* pView = ModelObjects::Obj("All Quote Rows", pk_TYPE_View, pQuotes);
    ModelObjects::Trp(pQuotes, pk_VERB_EntViewVw, pView);
    ModelObjects::Trp(pJavaServer, pk_VERB_FncUsesVw, pView);
    EXPECT_EQ(PackageOf(pJavaServer), "Servers");

    JnObj* pMeta = Function("Meta Held", "Meta", "C#", "MetaHeld");
    Holds(Package("Metas"), pMeta);
    EXPECT_EQ(PackageOf(pMeta), "");
    // The type and the page count when they are inherited too.
    JnObj* pMetaHeir = Function("Meta Heir", nullptr, "C#", "MetaHeir");
    Force(pMetaHeir, pk_VERB_FncIsFnc, pMeta);
    Holds(Package("Heirs"), pMetaHeir);
    EXPECT_EQ(PackageOf(pMetaHeir), "");
    JnObj* pPageHeir = Function("Java Page Heir", "External", "Java", "JavaPageHeir");
    Force(pPageHeir, pk_VERB_FncIsFnc, pJavaPage);
    EXPECT_EQ(PackageOf(pPageHeir), "Panels");
}
