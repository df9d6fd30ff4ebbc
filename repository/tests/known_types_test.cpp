// The known types and verbs: the shipped type file binds every global, each known verb
// runs between the types its name gives, and missing entries are reported one by one.
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"

#include "platform/ryutil/ryprogdir.h"
#include "testsupport/metamodel.h"
#include "testsupport/tempdir.h"
#include "resources/ids/metadata.h"

#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {
// One row of the known list. It holds the address of the global, not its value, because the table
// is built once while each load of a type file binds the globals anew.
struct KnownType {
    const char* pszName;
    JnObjType** ppType;
    int id;
};
struct KnownVerb {
    const char* pszName;
    JnVerb** ppVerb;
    int id;
    // Set for verbs listed with RY_KNOWN_CONTVERB, which must have a source continuation group.
    bool fContinuation;
};

// The shared list is included with macros that turn each type into a row and each verb into
// nothing. A new entry in the list therefore reaches these tests by itself, apart from the fixed
// counts checked below.
const std::vector<KnownType>& KnownTypes()
{
    static const std::vector<KnownType> types = {
#define RY_KNOWN_TYPE(name, id) {#name, &name, id},
#define RY_KNOWN_VERB(name, id)
#define RY_KNOWN_CONTVERB(name, id)
#include "repository/metadata/jnknownlist.inc"
#undef RY_KNOWN_TYPE
#undef RY_KNOWN_VERB
#undef RY_KNOWN_CONTVERB
    };
    return types;
}

// Works like KnownTypes with the macros the other way round. The stringized name serves twice:
// failures print it, and SourceOfName and TargetOfName take it apart.
const std::vector<KnownVerb>& KnownVerbs()
{
    static const std::vector<KnownVerb> verbs = {
#define RY_KNOWN_TYPE(name, id)
#define RY_KNOWN_VERB(name, id) {#name, &name, id, false},
#define RY_KNOWN_CONTVERB(name, id) {#name, &name, id, true},
#include "repository/metadata/jnknownlist.inc"
#undef RY_KNOWN_TYPE
#undef RY_KNOWN_VERB
#undef RY_KNOWN_CONTVERB
    };
    return verbs;
}

// The abbreviations of the types in verb names: "pk_VERB_" + source + word + target.
struct Abbreviation {
    // Compared with regard to case, at the start of a verb's name for its source and at the end
    // for its target.
    const char* psz;
    JnObjType** ppType;
};
// No abbreviation begins or ends with another one, so the order of the rows does not matter.
// pk_TYPE_Comment has no row; a verb named after it would need one here, or the null checks on
// source and target would fail.
const Abbreviation kAbbreviations[] = {
    {"Sbj", &pk_TYPE_SubjectArea}, {"Dgm", &pk_TYPE_Diagram},   {"Ent", &pk_TYPE_Entity},
    {"Msg", &pk_TYPE_Message},     {"Set", &pk_TYPE_Set},       {"Qlf", &pk_TYPE_Qualifier},
    {"Atr", &pk_TYPE_Attribute},   {"Tbl", &pk_TYPE_Table},     {"Vw", &pk_TYPE_View},
    {"Fnc", &pk_TYPE_Function},    {"Tpc", &pk_TYPE_Topic},     {"Pnl", &pk_TYPE_Panel},
    {"Var", &pk_TYPE_Variable},    {"Fld", &pk_TYPE_Field},     {"Lbl", &pk_TYPE_Label},
    {"Val", &pk_TYPE_Value},       {"Nme", &pk_TYPE_Name},      {"Nbr", &pk_TYPE_Number},
    {"Sys", &pk_TYPE_System},      {"Ste", &pk_TYPE_State},     {"Rpt", &pk_TYPE_Report},
    {"Src", &pk_TYPE_SourceCode},  {"Pkg", &pk_TYPE_Package},   {"Lst", &pk_TYPE_List},
    {"Htm", &pk_TYPE_HTML},        {"Wml", &pk_TYPE_WML},       {"Xml", &pk_TYPE_XML},
    {"Zen", &pk_TYPE_ZEncrypted},  {"Pge", &pk_TYPE_Page},      {"Cdl", &pk_TYPE_CodeLibrary},
    {"Trp", &pk_TYPE_Triple},      {"Com", &pk_TYPE_Component}, {"Int", &pk_TYPE_Interface},
};

// The source and target types a verb global's name gives; null when it names none.
JnObjType* SourceOfName(const std::string& strName)
{
    // Drops the 8 characters of "pk_VERB_": "pk_VERB_EntHasFld" becomes "EntHasFld", whose start
    // "Ent" gives the entity type. A name shorter than 8 characters would make substr throw.
    std::string str = strName.substr(8);
    for (const Abbreviation& a : kAbbreviations)
        if (str.rfind(a.psz, 0) == 0) return *a.ppType;
    return nullptr;
}
JnObjType* TargetOfName(const std::string& strName)
{
    std::string str = strName.substr(8);
    for (const Abbreviation& a : kAbbreviations) {
        // The length is 2 for "Vw" and 3 for the others. The size test keeps the subtraction from
        // wrapping round and asks for something in front of the target: in "EntHasFld" the last 3
        // characters are "Fld".
        size_t n = std::strlen(a.psz);
        if (str.size() > n && str.compare(str.size() - n, n, a.psz) == 0) return *a.ppType;
    }
    return nullptr;
}

std::string ShippedTypeFile()
{
    RySetProgramDir(nullptr);
    return ReadFileBytes(std::string(RyGetProgramDir()) + "/rytyp.tab");
}
} // namespace

TEST_F(MetamodelTest, ShippedTypeFileBindsEveryKnownEntry)
{
    EXPECT_EQ(meta().Loaded(), 1);
    // Both counts are fixed here on purpose of the check: an entry added to or taken from the list
    // must change them, and with them the 671 reports expected further down.
    ASSERT_EQ(KnownTypes().size(), 34u);
    ASSERT_EQ(KnownVerbs().size(), 638u);
    for (const KnownType& t : KnownTypes()) {
        // Stops before the next line would follow a null pointer. The lookup by id must then give
        // the very object the global points to.
        ASSERT_NE(*t.ppType, nullptr) << t.pszName;
        EXPECT_EQ((*t.ppType)->iGetId(), t.id) << t.pszName;
        EXPECT_EQ(meta().pkGetType(t.id), *t.ppType) << t.pszName;
    }
    for (const KnownVerb& v : KnownVerbs()) {
        ASSERT_NE(*v.ppVerb, nullptr) << v.pszName;
        EXPECT_EQ((*v.ppVerb)->iGetId(), v.id) << v.pszName;
    }
    EXPECT_EQ(pk_TYPE_Triple->iGetId(), 200);
    EXPECT_EQ(pk_TYPE_Comment->iGetId(), 201);
}

TEST_F(MetamodelTest, KnownVerbsRunBetweenTheTypesTheirNamesGive)
{
    for (const KnownVerb& v : KnownVerbs()) {
        // The checks in the loop do not print the verb themselves; the trace adds its name to each
        // failure.
        SCOPED_TRACE(v.pszName);
        JnVerb* pVerb = *v.ppVerb;
        ASSERT_NE(pVerb, nullptr);
        JnObjType* pSource = SourceOfName(v.pszName);
        JnObjType* pTarget = TargetOfName(v.pszName);
        // A null here means the name fits no abbreviation, or its type is not bound. Without these
        // two stops, a verb with null types would compare equal to null and pass.
        ASSERT_NE(pSource, nullptr);
        ASSERT_NE(pTarget, nullptr);
        EXPECT_EQ(pVerb->pkGetSourceType(), pSource);
        EXPECT_EQ(pVerb->pkGetTargetType(), pTarget);
        // Continuation verbs continue a group; the others are plain verbs.
        EXPECT_EQ(pVerb->SrcContGroup() != nullptr, v.fContinuation);
        // Continuation verbs hang on a triple instead of an object, so their names start with
        // "Trp", as in pk_VERB_TrpForHasQlf.
        if (v.fContinuation) {
            EXPECT_EQ(pSource, pk_TYPE_Triple);
        }
        // Exchange files name a verb by its global's name, one word; triple names split at "/".
        EXPECT_STREQ(pVerb->pszGetName(), v.pszName + 8);
        ASSERT_NE(pVerb->Alias(), nullptr);
        EXPECT_EQ(std::strchr(pVerb->Alias()->pszGetName(), '/'), nullptr);
        EXPECT_STRNE(pVerb->GetResolveName(), "");
    }
}

TEST_F(MetamodelTest, BindingSetsTheMarksTheFileCannotExpress)
{
    // A type can carry several marks: Value is also value-or-label, and Function counts as a
    // diagram beside Diagram itself.
    EXPECT_TRUE(pk_TYPE_Comment->IsComment());
    EXPECT_TRUE(pk_TYPE_Triple->fIsTriple());
    EXPECT_TRUE(pk_TYPE_Value->IsValue());
    EXPECT_TRUE(pk_TYPE_Label->IsLabel());
    EXPECT_TRUE(pk_TYPE_Value->IsValorLab());
    EXPECT_TRUE(pk_TYPE_Function->IsDiagram());
    EXPECT_TRUE(pk_TYPE_Diagram->IsDiagram());
    EXPECT_FALSE(pk_TYPE_Entity->IsDiagram());
    EXPECT_TRUE(pk_VERB_TrpStopTrp->fIsStopTriple());
    EXPECT_TRUE(pk_VERB_TrpStopTrp->fIsContriple());
    EXPECT_FALSE(pk_VERB_TrpStopTrp->fCanChange());
    EXPECT_FALSE(pk_VERB_EntHasFld->fIsStopTriple());
    // Triple is a system type and must be neither terminal nor non-terminal, so code that splits
    // types into those two kinds has to expect a third.
    EXPECT_TRUE(pk_TYPE_Triple->SystemType());
    EXPECT_FALSE(pk_TYPE_Triple->NonTerminalObjType());
    EXPECT_FALSE(pk_TYPE_Triple->TerminalType());
}

TEST_F(MetamodelTest, ShippedMarksThatOtherPartsRelyOn)
{
    EXPECT_TRUE(pk_TYPE_Number->IsNumeric());
    EXPECT_TRUE(pk_TYPE_Number->OptionalScope());
    EXPECT_TRUE(pk_TYPE_Number->fIsConstant());
    EXPECT_TRUE(pk_TYPE_System->SysValue());
    EXPECT_FALSE(pk_TYPE_System->HasScopeType());
    EXPECT_FALSE(pk_TYPE_Value->SysValue());
    EXPECT_FALSE(pk_TYPE_Label->SysValue());
    EXPECT_TRUE(pk_TYPE_Attribute->MandatoryScope());
    EXPECT_EQ(pk_TYPE_Field->pkGetOwningVerb(pk_TYPE_Attribute), pk_VERB_FldScopesAtr);
    EXPECT_EQ(pk_TYPE_Qualifier->ScopeDepth(), 999);
    EXPECT_TRUE(pk_TYPE_Field->OptionalScope());
    EXPECT_STREQ(pk_VERB_EntHasFld->Alias()->pszGetName(), "has");
    // The full name is put together from the source type's abbreviation, the verb's alias and the
    // target type's abbreviation.
    EXPECT_STREQ(pk_VERB_EntHasFld->GetFullName(), "ENT has FLD");
    EXPECT_EQ(pk_VERB_EntHasFld->Qualifier(), pk_VERB_TrpForHasQlf);
    // Both verbs must share one continuation group; the comparison is of addresses, so two groups
    // with equal contents would fail.
    EXPECT_EQ(pk_VERB_EntKnownFld->ParentContGroup(), pk_VERB_EntHasFld->ParentContGroup());
    EXPECT_EQ(pk_VERB_EntOwnedEnt->Qualifier(), pk_VERB_TrpForRelQlf);
    // HasModelCard tells whether a verb has a model cardinality at all, so it is asked before
    // ModelCard is read.
    EXPECT_TRUE(pk_VERB_EntOwnedEnt->HasModelCard());
    EXPECT_EQ(pk_VERB_EntOwnedEnt->ModelCard(), 3);
    EXPECT_FALSE(pk_VERB_EntHasFld->HasModelCard());
    EXPECT_TRUE(pk_VERB_FncLanguageSys->TagOne());
    EXPECT_TRUE(pk_VERB_VwCollationSys->CheckValue("Language build"));
    EXPECT_TRUE(pk_VERB_FncImplementSys->CheckValue("No"));
    EXPECT_TRUE(pk_VERB_FncImplementSys->JnVarient());
    EXPECT_TRUE(pk_VERB_TrpStatusSys->CheckValue("Failed_build"));
    EXPECT_TRUE(pk_VERB_EntIsEnt->IsClass());
    // The inheritance verb is reached from both sides: the verb is marked as a class verb, and the
    // source type lists it. The typedef and template verbs below are checked in the same way.
    EXPECT_TRUE(pk_TYPE_Entity->rkGetInheritanceVerbs().Contains(pk_VERB_EntIsEnt));
    EXPECT_TRUE(pk_VERB_FldTypeDefFld->IsTypedef());
    EXPECT_EQ(pk_TYPE_Field->pkGetTypeDefVerb(), pk_VERB_FldTypeDefFld);
    EXPECT_TRUE(pk_VERB_EntReplacesFld->IsTemplate());
    EXPECT_EQ(pk_TYPE_Entity->pkGetTemplateVerb(pk_TYPE_Field), pk_VERB_EntReplacesFld);
    EXPECT_EQ(pk_TYPE_Function->pkGetListVerb(), pk_VERB_LstContainsFnc);
    EXPECT_EQ(pk_TYPE_List->pkGetListVerb(), pk_VERB_LstListLst);
    EXPECT_EQ(pk_TYPE_Entity->pkGetSubjectAreaVerb(), pk_VERB_SbjEntityEnt);
    EXPECT_EQ(pk_TYPE_Package->pkGetCodeLibraryVerb(), pk_VERB_CdlComprisesPkg);
    EXPECT_EQ(pk_TYPE_Entity->pkGetPackageVerb(), pk_VERB_PkgContainsEnt);
    EXPECT_TRUE(pk_VERB_FncFieldFld->Owning());
    EXPECT_TRUE(pk_VERB_FncFieldFld->IsNonImplementation());
    EXPECT_TRUE(pk_VERB_FncGeneratedCallFnc->IsUsage());
    EXPECT_FALSE(pk_VERB_FncGeneratedCallFnc->bAffectsImplementation());
    EXPECT_TRUE(pk_VERB_FncImplNme->fIsNonInherit());
    EXPECT_FALSE(pk_VERB_FncImplNme->bShapeVerb());
    EXPECT_TRUE(pk_VERB_EntNameNme->JnLanguage());
    EXPECT_FALSE(pk_VERB_FldEditedLbl->JnLanguage());
    EXPECT_TRUE(pk_VERB_DgmDescribesEnt->IsDocumentary());
    // The character set must exist before it is searched. It has to hold "/" and must not hold
    // "_".
    ASSERT_NE(meta().CharSet(), nullptr);
    EXPECT_NE(std::strchr(meta().CharSet(), '/'), nullptr);
    EXPECT_EQ(std::strchr(meta().CharSet(), '_'), nullptr);
}

TEST(KnownTypes, OneMissingVerbGivesOneReport)
{
    TestApplication app;
    TempDir dir;
    // Every line that names verb 450 goes.
    std::regex rxNames450(R"(^(Verb 450 |VerbAlias \d+ 450 |System Value 450 |[A-Za-z ]+ 450$))");
    std::istringstream in(ShippedTypeFile());
    std::string strText, strLine;
    // More than one dropped line proves that lines referring to the verb went along with its
    // definition. Left in, they would name an undefined verb and could bring reports beyond the
    // one expected.
    int nDropped = 0;
    while (std::getline(in, strLine)) {
        if (std::regex_search(strLine, rxNames450))
            ++nDropped;
        else
            strText += strLine + "\n";
    }
    ASSERT_GT(nDropped, 1);
    auto meta = LoadTypeFileText(app, dir, strText);
    ASSERT_EQ(app.callbacks().messages.size(), 1u);
    EXPECT_EQ(app.callbacks().messages[0].iId, kMsgKnownTypeNotFound);
    EXPECT_EQ(app.callbacks().messages[0].strText, "E-GNL-1039:The type 'Verb-450' cannot be found");
    // One missing entry is enough for the load to count as failed, although the loops below find
    // everything else bound.
    EXPECT_EQ(meta->Loaded(), 0);
    EXPECT_EQ(pk_VERB_HtmLanguageSys, nullptr);
    // The verb that is gone is the one that implements HTML, so the type is left without it.
    EXPECT_EQ(pk_TYPE_HTML->GetImplVerb(), nullptr);
    for (const KnownVerb& v : KnownVerbs())
        if (v.id != 450) {
            EXPECT_NE(*v.ppVerb, nullptr) << v.pszName;
        }
    for (const KnownType& t : KnownTypes()) EXPECT_NE(*t.ppType, nullptr) << t.pszName;
}

TEST(KnownTypes, ReportsNameTheKindOfEachMissingEntry)
{
    TestApplication app;
    TempDir dir;
    auto meta = LoadTypeFileText(app, dir, "Type 1 SBJ Subject area\n");
    const auto& messages = app.callbacks().messages;
    // The file defines 1 of the 34 types and none of the 638 verbs, which leaves 33 + 638 = 671
    // reports. Types are reported first, at 0 to 32, so the first verb stands at 33.
    ASSERT_EQ(messages.size(), 671u);
    EXPECT_EQ(messages[0].strText, "E-GNL-1039:The type 'ObjectType-2' cannot be found");
    EXPECT_EQ(messages[33].strText, "E-GNL-1039:The type 'Verb-1' cannot be found");
    EXPECT_EQ(messages.back().strText, "E-GNL-1039:The type 'Continuation Verb-714' cannot be found");
    EXPECT_EQ(pk_TYPE_SubjectArea, meta->pkGetType(1));
    // Must be null even when an earlier test in the same process had bound it, so a load has to
    // clear what it does not find.
    EXPECT_EQ(pk_TYPE_Diagram, nullptr);
}
