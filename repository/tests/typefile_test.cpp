// The type file: where table files lie, its line grammar, each keyword's effect and its
// errors, reported with the number of the offending line.
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryprogdir.h"
#include "testsupport/metamodel.h"
#include "testsupport/tempdir.h"
#include "testsupport/testapp.h"
#include "resources/ids/metadata.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Five types, four verbs with aliases and a continuation group: every reference resolves.
const std::string kBase = "# types\n"
                          "Type 3 ENT Entity\n"
                          "Type 15 FLD Field\n"
                          "Type 6 Qlf Qualifier\n"
                          "Type 200 TRP Triple\n"
                          "Type 23 SY System\n"
                          "Verb 23 5 3 15 O 1N L has\n"
                          "Verb 26 6 3 15 - NN - knows\n"
                          "Verb 91 9 15 23 - 1111 - usage\n"
                          "ContGroup 1 Fields 23 + 26\n"
                          "ContVerb 12 8 1 6 - Q N1 - for\n"
                          "VerbAlias 1 23 has\\is in\n"
                          "VerbAlias 2 26 knows\n"
                          "VerbAlias 3 91 usage is\n"
                          "VerbAlias 4 12 for\n";
constexpr int kBaseLines = 15;

std::string LineError(int iLine, const std::string& strText)
{
    return "E-GNL-1007:Line " + std::to_string(iLine) + ": " + strText;
}

// Load reads the text as a type file in the temporary directory and returns the resulting
// metadata. Errors gives back the line errors alone: messages about known entries that were not
// found do not show up there and are checked through the callbacks.
class TypeFileTest : public testing::Test {
protected:
    TestApplication app;
    TempDir dir;
    std::unique_ptr<JnMetaData> Load(const std::string& strText) { return LoadTypeFileText(app, dir, strText); }
    std::vector<std::string> Errors() { return LineErrors(app.callbacks()); }
};
} // namespace

TEST_F(TypeFileTest, BaseFileReadsEveryLineButBindsNoKnownEntryBeyondItsOwn)
{
    auto meta = Load(kBase);
    EXPECT_TRUE(Errors().empty());
    // Lines are accepted; the binding then misses the known entries the file leaves out.
    EXPECT_EQ(meta->Loaded(), 0);
    EXPECT_TRUE(app.callbacks().HasMessage(kMsgKnownTypeNotFound));
    // The line "Verb 23 5 3 15 O 1N L has" gives, in turn, the id, the sequence number, the source
    // and target types, the owning mark, one source to many targets, no loops, and the name.
    JnVerb* pHas = meta->Verbs().Find(23);
    ASSERT_NE(pHas, nullptr);
    EXPECT_EQ(pHas->pkGetSourceType(), meta->pkGetType(3));
    EXPECT_EQ(pHas->pkGetTargetType(), meta->pkGetType(15));
    EXPECT_EQ(pHas->iGetSeqNo(), 5);
    EXPECT_STREQ(pHas->pszGetName(), "has");
    EXPECT_TRUE(pHas->Owning());
    EXPECT_TRUE(pHas->NoLoops());
    EXPECT_TRUE(pHas->SrcOne());
    EXPECT_FALSE(pHas->TagOne());
    // Short names are stored in capitals and filled with blanks to three characters: Qlf becomes
    // QLF, and SY gets a trailing blank.
    EXPECT_STREQ(meta->pkGetType(6)->IDName(), "QLF");
    EXPECT_STREQ(meta->pkGetType(23)->IDName(), "SY ");
    EXPECT_STREQ(meta->pkGetType(3)->pszGetName(), "Entity");
}

TEST_F(TypeFileTest, BadLinesAreReportedWithTheirLineNumberAndText)
{
    struct Case {
        const char* pszLine;
        const char* pszText;
    };
    // A line gives one error, the first one met: with both types unknown only the source is
    // reported. "Verbs" still begins with a keyword and so fails as a Verb line. For the groups,
    // verb 12 starts from another type than 91, and verb 23 is already a member of group 1.
    const Case kCases[] = {
        {"Type 5 XYZ", "Syntax Error"},
        {"Type", "Syntax Error"},
        {"Verbs 30 1 3 15 - NN - x", "Syntax Error"},
        {"Verb 30 1 3 15 - NN -", "Syntax Error"},
        {"Verb 30 1 99 15 - NN - x", "The source type cannot be found"},
        {"Verb 30 1 3 99 - NN - x", "The target type cannot be found"},
        {"Verb 30 1 99 99 - NN - x", "The source type cannot be found"},
        {"ContVerb 31 1 77 6 - - NN - x", "The source type cannot be found"},
        {"ContVerb 31 1 77 6 - Q NN - x", "The source type cannot be found"},
        {"ContVerb 31 1 1 99 - - NN - x", "The target type cannot be found"},
        {"ContVerb 31 1 1 6 - - NN", "Syntax Error"},
        {"ContGroup 5 Other + + ", "Source type not found"},
        {"ContGroup 5 Other", "Syntax Error"},
        {"ContGroup 5 Other 999", "Verb [999] not found"},
        {"ContGroup 5 Other 91 12", "Invalid verb [12]"},
        {"ContGroup 5 Other 23", "Invalid verb [23]"},
        {"VerbAlias 9 999 x", "Verb [999] not found"},
        {"VerbAlias 9 23", "Syntax Error"},
        {"System Value 999 Yes No", "Verb [999] not found"},
        {"System Value 91", "Syntax Error"},
        {"CharSet", "Syntax Error"},
        {"Numeric 99", "Object Type [99] not found"},
        {"Numeric", "Syntax Error"},
        {"Expected many", "Syntax Error"},
        {"Scope Optional 99", "Object Type [99] not found"},
        {"NLS 999", "Verb [999] not found"},
        {"NLS x", "Syntax Error"},
        {"Config 999", "Verb [999] not found"},
        {"NonInherit 999", "Verb [999] not found"},
        {"TypDef 999", "Verb [999] not found"},
        {"Usage 999", "Verb [999] not found"},
        {"Inheritance 999", "Verb [999] not found"},
        {"Replacement 999", "Verb [999] not found"},
        {"NonImplementation 999", "Verb [999] not found"},
        {"Doc 999", "Verb [999] not found"},
        {"List 999", "Verb [999] not found"},
        {"SubjectArea 999", "Verb [999] not found"},
        {"CodeLibrary 999", "Verb [999] not found"},
        {"Package 999", "Verb [999] not found"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszLine);
        app.callbacks().messages.clear();
        auto meta = Load(kBase + "# the line\n" + c.pszLine + "\n# after it\n");
        EXPECT_EQ(Errors(), std::vector<std::string>{LineError(kBaseLines + 2, c.pszText)});
        // A failed load binds nothing.
        EXPECT_FALSE(app.callbacks().HasMessage(kMsgKnownTypeNotFound));
        // One bad line fails the whole load, and then the known types stay unbound, Entity among
        // them.
        EXPECT_EQ(meta->Loaded(), 0);
        EXPECT_EQ(pk_TYPE_Entity, nullptr);
    }
}

TEST_F(TypeFileTest, VerbWithoutAliasIsNamedAtTheLastLine)
{
    auto meta = Load(kBase + "Verb 30 1 3 15 - NN - refers to\n\n");
    EXPECT_EQ(Errors(),
              std::vector<std::string>{LineError(kBaseLines + 2, "The verb [refers to] does not have an alias")});
    EXPECT_EQ(meta->Loaded(), 0);
    // Without an alias on every verb, no names are made.
    EXPECT_STREQ(meta->Verbs().Find(23)->GetFullName(), "");
}

TEST_F(TypeFileTest, EveryErrorIsReportedAndReadingGoesOn)
{
    auto meta = Load(kBase + "Numeric 99\nType 40 NEW New type\nNLS 999\n");
    EXPECT_EQ(Errors(), (std::vector<std::string>{LineError(kBaseLines + 1, "Object Type [99] not found"),
                                                  LineError(kBaseLines + 3, "Verb [999] not found")}));
    EXPECT_NE(meta->pkGetType(40), nullptr);
    EXPECT_EQ(meta->Loaded(), 0);
}

TEST_F(TypeFileTest, SkippedAndIgnoredLines)
{
    // Each of these is counted but neither read nor reported.
    const char* const kLines[] = {
        "#Type 40 NEW New",   " Type 40 NEW New", "\tType 40 NEW New",
        "4Type 40 NEW New",   "-NLS 999",         "Typx 40 NEW New",
        "type 40 NEW New",    "Nothing at all",   "",
        "Vocabulary 999 999",
    };
    for (const char* psz : kLines) {
        SCOPED_TRACE(psz);
        app.callbacks().messages.clear();
        auto meta = Load(kBase + psz + "\nNLS 999\n");
        EXPECT_EQ(meta->pkGetType(40), nullptr);
        EXPECT_EQ(Errors(), std::vector<std::string>{LineError(kBaseLines + 2, "Verb [999] not found")});
    }
}

TEST_F(TypeFileTest, TypeKeywordWithoutBlankIsStillAType)
{
    // The keyword is a prefix; the pattern then needs blanks only where it has them.
    auto meta = Load(kBase + "TypeFoo 1 2\n");
    // An ignored line would report nothing; the error proves that this one was taken up by the
    // Type keyword. "Typx" in the test above is the contrast.
    EXPECT_EQ(Errors(), std::vector<std::string>{LineError(kBaseLines + 1, "Syntax Error")});
}

TEST_F(TypeFileTest, LongLineIsReadInPiecesThatCountAsLines)
{
    // 255 characters in the first piece, then "NLS 999" as a line of its own.
    std::string strType = "Type 40 LNG ";
    // The start "Type 40 LNG " is 12 characters long, so 243 letters fill the piece up to 255.
    // They make up the whole name that is expected at the end.
    strType += std::string(255 - strType.size(), 'n');
    std::string strLong = strType + "NLS 999";
    ASSERT_EQ(strLong.size(), 262u);
    auto meta = Load(kBase + strLong + "\nNumeric 98\n");
    EXPECT_EQ(Errors(), (std::vector<std::string>{LineError(kBaseLines + 2, "Verb [999] not found"),
                                                  LineError(kBaseLines + 3, "Object Type [98] not found")}));
    ASSERT_NE(meta->pkGetType(40), nullptr);
    EXPECT_EQ(std::string(meta->pkGetType(40)->pszGetName()), std::string(243, 'n'));
}

TEST_F(TypeFileTest, ThreeHundredCharacterLineIsTwoLines)
{
    // The mark and 254 letters make the first piece of 255; the other 44 letters and the line end
    // make the second. The comment mark covers the first piece only, so the second is judged by
    // its own first letter.
    std::string strComment = "#" + std::string(254, 'c') + std::string(44, 'x') + "\n";
    ASSERT_EQ(strComment.size(), 300u);
    // The second piece begins with a letter, is no keyword and is ignored; both count.
    auto meta = Load(kBase + strComment + "NLS 999\n");
    EXPECT_EQ(Errors(), std::vector<std::string>{LineError(kBaseLines + 3, "Verb [999] not found")});
}

TEST_F(TypeFileTest, ExpectedSetsTheBucketsOfTheTypesThatFollow)
{
    auto meta = Load("Type 1 AAA First\nExpected 4\nType 2 BBB Second\nExpected 57\nType 4 CCC Third\n");
    // The buckets are fixed when the type is read, so an Expected line does not change types above
    // it. Type 1 has the default of 1023, an expectation of 4 still gives 10 buckets, and 57 is
    // taken as it is.
    EXPECT_EQ(meta->pkGetType(1)->Objects().Buckets(), 1023);
    EXPECT_EQ(meta->pkGetType(2)->Objects().Buckets(), 10);
    EXPECT_EQ(meta->pkGetType(4)->Objects().Buckets(), 57);
    EXPECT_EQ(meta->ExpectedObjects(), 57);
}

TEST_F(TypeFileTest, ContinuationGroupMembersMixPlusAndBlanks)
{
    auto meta = Load("Type 3 ENT Entity\nType 15 FLD Field\n"
                     "Verb 10 1 3 15 - NN - a\nVerb 11 1 3 15 - NN - b\nVerb 13 1 3 15 - NN - c\n"
                     "Verb 14 1 3 15 - NN - d\n"
                     "ContGroup 7 Mixed 10+11 13 +  14\n"
                     "VerbAlias 1 10 a\nVerbAlias 2 11 b\nVerbAlias 3 13 c\nVerbAlias 4 14 d\n");
    EXPECT_TRUE(Errors().empty());
    // Plus signs and blanks separate members alike, in whatever mixture: "10+11 13 +  14" yields
    // four verbs. The group takes its source type from them, as its own line names none.
    JnContinGroup* pGroup = meta->GetContGroup(7);
    ASSERT_NE(pGroup, nullptr);
    EXPECT_EQ(pGroup->Verbs().Count(), 4);
    EXPECT_EQ(pGroup->pkGetSourceType(), meta->pkGetType(3));
    EXPECT_STREQ(pGroup->pszGetName(), "Mixed");
    for (int id : {10, 11, 13, 14}) EXPECT_EQ(meta->Verbs().Find(id)->ParentContGroup(), pGroup);
    // Filled at the front: the member read last comes first.
    EXPECT_EQ(pGroup->Verbs().First(), meta->Verbs().Find(14));
    EXPECT_EQ(meta->ContGroups(), pGroup);
}

TEST_F(TypeFileTest, FailedGroupIsNotEnteredButKeepsTheMembersBeforeTheFailure)
{
    auto meta = Load(kBase + "Verb 40 1 3 15 - NN - x\nVerb 41 1 3 15 - NN - y\nContGroup 2 Broken 40 91 41\n"
                             "VerbAlias 5 40 x\nVerbAlias 6 41 y\n");
    // Verb 91 starts from Field while 40 starts from Entity, so the group fails at its second
    // member. Reading the line stops there, and 41 is never joined.
    EXPECT_EQ(Errors(), std::vector<std::string>{LineError(kBaseLines + 3, "Invalid verb [91]")});
    EXPECT_EQ(meta->GetContGroup(2), nullptr);
    // Verb 40 was joined before the failure and keeps its pointer, so the group object has to stay
    // alive although no lookup by id finds it.
    ASSERT_NE(meta->Verbs().Find(40)->ParentContGroup(), nullptr);
    EXPECT_STREQ(meta->Verbs().Find(40)->ParentContGroup()->pszGetName(), "Broken");
    EXPECT_EQ(meta->Verbs().Find(41)->ParentContGroup(), nullptr);
    EXPECT_EQ(meta->ContGroups(), meta->GetContGroup(1));
}

TEST_F(TypeFileTest, ContinuationVerbContinuesItsGroupFromTheTripleType)
{
    auto meta = Load(kBase + "ContVerb 13 9 1 3 O q 11 L of\nVerbAlias 7 13 of\n");
    EXPECT_TRUE(Errors().empty());
    JnVerb* pFor = meta->Verbs().Find(12);
    JnVerb* pOf = meta->Verbs().Find(13);
    JnContinGroup* pGroup = meta->GetContGroup(1);
    // The third number of a ContVerb line is a group and not a type. The verb's source type
    // becomes Triple, and the group is kept beside it as the source group.
    EXPECT_EQ(pFor->pkGetSourceType(), meta->pkGetType(200));
    EXPECT_EQ(pFor->SrcContGroup(), pGroup);
    EXPECT_TRUE(pFor->fIsContinuation());
    EXPECT_TRUE(pFor->fIsContriple());
    EXPECT_TRUE(pFor->Qualifying());
    // The later qualifier of the group replaces the earlier.
    EXPECT_EQ(pGroup->Qualifier(), pOf);
    EXPECT_TRUE(pOf->Owning());
    EXPECT_TRUE(pOf->NoLoops());
    EXPECT_EQ(pOf->ModelCard(), 2);
    EXPECT_FALSE(pOf->HasModelCard());
    // Verb 23 is a member of group 1, and the qualifier set on the group is seen through each
    // member.
    EXPECT_EQ(meta->Verbs().Find(23)->Qualifier(), pOf);
    // An owning continuation verb makes the Triple type a scope of its target.
    EXPECT_TRUE(meta->pkGetType(3)->ScopeTypes().Contains(meta->pkGetType(200)));
    // Both continuation verbs, 12 and 13, are listed under Triple, since that is their source
    // type.
    EXPECT_EQ(meta->pkGetType(200)->Verbs().Count(), 2);
}

TEST_F(TypeFileTest, OwningVerbScopesItsTarget)
{
    auto meta = Load(kBase);
    JnObjType* pEnt = meta->pkGetType(3);
    JnObjType* pFld = meta->pkGetType(15);
    // Verb 23 is an owning verb from Entity to Field, so Entity becomes a scope of Field. The
    // scope is mandatory unless a Scope Optional line says otherwise.
    EXPECT_TRUE(pFld->ScopeTypes().Contains(pEnt));
    EXPECT_TRUE(pEnt->CanScope());
    EXPECT_EQ(pFld->ScopeDepth(), 1);
    EXPECT_TRUE(pFld->MandatoryScope());
    EXPECT_EQ(pEnt->rkGetOwningVerbs().First(), meta->Verbs().Find(23));
    // Verbs 23 and 26 both start from Entity; just the first of them is owning.
    EXPECT_EQ(pEnt->Verbs().Count(), 2);
}

TEST_F(TypeFileTest, MarksSetTheirFlags)
{
    auto meta =
        Load(kBase + "NLS 26\nConfig 26\nNonInherit 91\nUsage 91\nDoc 26\nNumeric 6\nScope Optional 15\n"
                     "Inheritance 26\nTypDef 91\nReplacement 23\nList 23\nSubjectArea 26\nCodeLibrary 91\n"
                     "Package 12\nNonImplementation 23\nNonImplementation 26\nCharSet first\nCharSet <>&\"' x \n");
    EXPECT_TRUE(Errors().empty());
    JnVerb* pHas = meta->Verbs().Find(23);
    JnVerb* pKnows = meta->Verbs().Find(26);
    JnVerb* pUsage = meta->Verbs().Find(91);
    JnObjType* pEnt = meta->pkGetType(3);
    JnObjType* pFld = meta->pkGetType(15);
    EXPECT_TRUE(pKnows->JnLanguage());
    EXPECT_TRUE(pKnows->JnVarient());
    EXPECT_FALSE(pHas->JnLanguage());
    EXPECT_TRUE(pUsage->fIsNonInherit());
    EXPECT_TRUE(pUsage->IsUsage());
    EXPECT_TRUE(pKnows->IsDocumentary());
    EXPECT_TRUE(meta->pkGetType(6)->IsNumeric());
    // This Scope Optional line reverses the mandatory scope that Field got from the owning verb
    // 23.
    EXPECT_TRUE(pFld->OptionalScope());
    EXPECT_FALSE(pFld->MandatoryScope());
    // Inheritance marks the verb as a class verb without making it a type definition, while TypDef
    // below sets both marks. Either way the verb joins the inheritance verbs of its source type.
    EXPECT_TRUE(pKnows->IsClass());
    EXPECT_FALSE(pKnows->IsTypedef());
    EXPECT_TRUE(pEnt->IsClass());
    EXPECT_TRUE(pEnt->rkGetInheritanceVerbs().Contains(pKnows));
    EXPECT_TRUE(pUsage->IsClass());
    EXPECT_TRUE(pUsage->IsTypedef());
    EXPECT_EQ(pFld->pkGetTypeDefVerb(), pUsage);
    EXPECT_TRUE(pFld->rkGetInheritanceVerbs().Contains(pUsage));
    EXPECT_TRUE(pHas->IsTemplate());
    // The template verb is looked up on the source type by the target type, so one type can have a
    // different one for each target.
    EXPECT_EQ(pEnt->pkGetTemplateVerb(pFld), pHas);
    // List, SubjectArea, CodeLibrary and Package enter the verb on its target type: 23 and 26 both
    // lead to Field, 91 to System and 12 to Qualifier.
    EXPECT_EQ(pFld->pkGetListVerb(), pHas);
    EXPECT_EQ(pFld->pkGetSubjectAreaVerb(), pKnows);
    EXPECT_EQ(meta->pkGetType(23)->pkGetCodeLibraryVerb(), pUsage);
    EXPECT_EQ(meta->pkGetType(6)->pkGetPackageVerb(), meta->Verbs().Find(12));
    // Only an owning verb takes the non-implementation mark.
    EXPECT_TRUE(pHas->IsNonImplementation());
    EXPECT_FALSE(pKnows->IsNonImplementation());
    // The later CharSet line replaces the earlier. Its text is kept up to the end of the line,
    // with the blanks inside and the one at the end.
    EXPECT_STREQ(meta->CharSet(), "<>&\"' x ");
}

TEST_F(TypeFileTest, SystemValuesMarkTheTargetType)
{
    auto meta = Load(kBase + "System Value 91 Yes No <Not known>\n");
    JnVerb* pUsage = meta->Verbs().Find(91);
    EXPECT_TRUE(meta->pkGetType(23)->SysValue());
    // Blanks separate the values, so a value that contains one is put in angle brackets, which are
    // not part of it. The comparison tells capitals from small letters.
    EXPECT_TRUE(pUsage->CheckValue("Not known"));
    EXPECT_TRUE(pUsage->CheckValue("Yes"));
    EXPECT_FALSE(pUsage->CheckValue("yes"));
}

TEST_F(TypeFileTest, RepeatedIdsLetTheLaterEntryWin)
{
    auto meta =
        Load(kBase + "Type 3 ENX Entity again\nVerb 26 6 3 15 - NN - knows again\nVerbAlias 2 26 knows again\n");
    EXPECT_TRUE(Errors().empty());
    EXPECT_STREQ(meta->pkGetType(3)->pszGetName(), "Entity again");
    // The list counts six, the five base types and the repeated one, while the lookup by id gives
    // the later entry. The five verbs counted below come about in the same way from four.
    EXPECT_EQ(meta->rkTypes().Count(), 6);
    EXPECT_STREQ(meta->Verbs().Find(26)->pszGetName(), "knows again");
    EXPECT_STREQ(meta->Alias().Find(2)->pszGetName(), "knows again");
    EXPECT_EQ(meta->Verbs().Count(), 5);
}

TEST_F(TypeFileTest, TypesAreListedNewestFirstAndInReadingOrder)
{
    auto meta = Load("Type 1 AAA First\nType 300 BIG Big\nType 2 BBB Second\n");
    // There are two orders to keep apart: the chain that starts at Types() begins with the type
    // read last, while rkTypes() begins with the one read first.
    EXPECT_STREQ(meta->Types()->pszGetName(), "Second");
    EXPECT_STREQ(meta->Types()->Next()->pszGetName(), "Big");
    EXPECT_STREQ(meta->rkTypes().First()->pszGetName(), "First");
    // An id above 255 lands in entry 0 and is found there by every out-of-range id.
    EXPECT_STREQ(meta->pkGetType(0)->pszGetName(), "Big");
    // All ids outside the range share entry 0. Once a type such as Big is stored there, a lookup
    // of an unknown id like 256 returns that type and not null.
    EXPECT_EQ(meta->pkGetType(256), meta->pkGetType(0));
    EXPECT_EQ(meta->pkGetType(-1), meta->pkGetType(0));
}

TEST_F(TypeFileTest, TripleAndCommentTypesAreKnownAsSoonAsRead)
{
    // The bad last line makes the load fail, so the binding of known entries does not run. Triple
    // and Comment are set all the same, because reading their own lines does it.
    auto meta = Load("Type 200 TRP Triple\nType 201 COM Comment\nNLS 999\n");
    EXPECT_EQ(pk_TYPE_Triple, meta->pkGetType(200));
    EXPECT_EQ(pk_TYPE_Comment, meta->pkGetType(201));
    EXPECT_EQ(pk_TYPE_Entity, nullptr);
}

TEST_F(TypeFileTest, FilesWithoutErrorsButWithoutKnownEntries)
{
    for (const char* pszText : {"", "# only a comment\n\n   \n"}) {
        app.callbacks().messages.clear();
        auto meta = Load(pszText);
        EXPECT_EQ(meta->Loaded(), 0);
        EXPECT_TRUE(Errors().empty());
        // Both texts define nothing, so the messages come from the binding and not from the lines.
        // The number depends on how many known entries there are and has to change along with
        // them.
        EXPECT_EQ(app.callbacks().messages.size(), 672u);
    }
}

TEST_F(TypeFileTest, MissingTypeFileFailsWithoutReport)
{
    // The directory is still empty and is set before the metadata is made, because the constructor
    // is what looks for the type file.
    RySetProgramDir(dir.path().c_str());
    JnMetaData meta;
    EXPECT_EQ(meta.Loaded(), 0);
    EXPECT_TRUE(app.callbacks().messages.empty());
    EXPECT_EQ(meta.Types(), nullptr);
}

TEST_F(TypeFileTest, OpenTableNamesTheFilesBesideTheProgram)
{
    // The order must follow the values of TabType, as the loop index is cast to the enumeration.
    const char* const kNames[] = {"rytyp", "rysys", "ryotb", "ryfnc", "ryops", "rytok", "ryios", "rypnp",
                                  "rypnc", "ryrpp", "ryrpc", "rypnd", "rystt", "ryiop", "rypgp", "rypgc"};
    auto meta = Load("");
    // Each file holds its own index as text, so what is read back tells which file was opened and
    // not merely that one was.
    for (int i = 0; i < 16; ++i) WriteFileBytes(dir.File(std::string(kNames[i]) + ".tab"), std::to_string(i));
    for (int i = 0; i < 16; ++i) {
        JnFileDesc file;
        ASSERT_EQ(meta->OpenTable(static_cast<TabType>(i), file, "rb"), 1) << kNames[i];
        char sz[8] = {};
        EXPECT_STREQ(file.fGets(sz, sizeof sz), std::to_string(i).c_str());
    }
    JnFileDesc file;
    // 16 and -1 lie just outside either end of the table; both are refused with 0.
    EXPECT_EQ(meta->OpenTable(static_cast<TabType>(16), file, "r"), 0);
    EXPECT_EQ(meta->OpenTable(static_cast<TabType>(-1), file, "r"), 0);
    // The recorder is made after the calls with bad table numbers, so the one failure counted is
    // that of the missing mode. The assertion does not stop the call, which still returns 0.
    AssertRecorder asserts;
    EXPECT_EQ(meta->OpenTable(TAB_TYPES, file, nullptr), 0);
    ASSERT_EQ(asserts.failures().size(), 1u);
    EXPECT_EQ(asserts.failures()[0].strSource, "Src\\Metadata\\Tabstore");
    EXPECT_EQ(asserts.failures()[0].iLine, 115);
}
