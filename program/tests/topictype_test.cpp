// Help topic generation in the started program: the topic type of a run (the build options'
// type, the one type of the open model's group model, else "Select Topic Type"), the topic
// generators' style keys, and RTF topic files with their help project, read back by unrtf.
#include "program/tests/programfixture.h"

#include "program/genui/jngenstatwin.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/jngendriver.h"
#include "program/gen/helpgen/jngentopic.h"
#include "program/gen/base/jngentpc.h"
#include "program/gen/helpgen/jnrtfgen.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/ui/helptopics.h"

#include "testsupport/commandoutput.h"
#include "testsupport/scriptedui.h"
#include "testsupport/tempdir.h"
#include "platform/ryutil/rytextlines.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {
namespace fs = std::filesystem;

// Fixture for the choice of a topic type. A test writes its build options with Options, adds types
// with Type, and then asks the program to choose. The counter for ids and the alias of the open
// group model are shared by the helpers, so types and styles made in one test get different ids.
class TopicTypeTest : public OpenedProgramTest {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function. Without this check
        // the code below would go on using a model that may not be open.
        if (HasFatalFailure()) return;
        ModelObjects::AllowEdits();
        ASSERT_NE(JnAppLocalMdl(), nullptr);
        m_iAlias = JnAppLocalMdl()->iGetGrpMdlId();
        // The choice depends on how many types the group model has, so the tests need to start
        // from none. A type that was already there would turn "the one type" into a case for the
        // dialog.
        ASSERT_TRUE(TopicTypesOfGroupModel(m_iAlias).empty());
    }
    void TearDown() override
    {
        // A test may leave the status window open, for example after a failed ASSERT, so it is
        // closed here, before the base class takes down what it set up.
        CloseGenStatus();
        OpenedProgramTest::TearDown();
    }
    void Options(const std::string& strHelpText)
    {
        // The options file stands beside the model under the same name, with the extension .bld.
        // It is written whole, so settings of an earlier call are gone unless they are given
        // again.
        WriteFileBytes(fs::path(m_strModel).replace_extension(".bld").string(),
                       "[Options]\nRelease=550\n[HelpText]\n" + strHelpText);
        // Options that were read before the file changed would otherwise still be in use, so they
        // are released after each write and the next choice works from the new text.
        ReleaseBuildOptions();
    }
    // A topic type of the group model of the alias, with styles of the names ("%s\v%s").
    JnTopicType* Type(const char* pszName, int iAlias, const std::vector<std::string>& styles = {})
    {
        // Turns plain style names into pairs with an empty description and hands them to the
        // overload below. Only this overload has a default for the list, so a call without styles
        // comes here and gives a type with no styles.
        std::vector<std::pair<std::string, std::string>> described;
        for (const std::string& str : styles) described.emplace_back(str, "");
        return Type(pszName, iAlias, described);
    }
    // The same with each style's description (font, font numbers, text, preamble, postamble).
    JnTopicType* Type(const char* pszName, int iAlias, const std::vector<std::pair<std::string, std::string>>& styles)
    {
        JnMetaData* pMeta = JnAppMetaData();
        // The group model's alias fills the top byte of the id and the counter the lower 24 bits.
        // With alias 1 the first id is 0x01000385, since 901 is 0x385. The shift is done unsigned
        // because an alias of 128 or more reaches the sign bit.
        const LONG id = static_cast<LONG>((static_cast<uint32_t>(iAlias) << 24) | static_cast<uint32_t>(++m_iNext));
        auto* pType = new JnTopicType(pszName, "", id);
        // The type is registered in the metadata under its id, which is how the choice finds it.
        // The tests keep the bare pointer to compare with and do not delete it.
        pMeta->TopicTypes().Add(pType, id);
        for (const auto& [strStyle, strDescription] : styles) {
            const LONG idStyle =
                static_cast<LONG>((static_cast<uint32_t>(iAlias) << 24) | static_cast<uint32_t>(++m_iNext));
            auto* pStyle = new JnTopicStyle(strStyle.c_str(), strDescription.c_str(), idStyle);
            pMeta->TopicStyles().Add(pStyle, idStyle);
            // Measures in points and twentieths as the style window leaves them: none set.
            pStyle->SetIndent(0);
            pStyle->SetFLIndent(0);
            pStyle->SetBulletIndent(0);
            pStyle->SetBullet(0);
            pStyle->SetBefore(0);
            pStyle->SetAfter(0);
            // Adding at the tail keeps the order of the list passed in. The tests rely on it,
            // because a style is found by its place and the RTF font numbers follow it.
            pType->Styles().AddToTail(pStyle);
        }
        return pType;
    }

    // Alias of the open model's group model, read in SetUp. It decides which types count as the
    // model's own.
    int m_iAlias = 0;
    // Last number given out for an id. It is raised before use and serves types and styles alike,
    // so the first id gets 901 and no number is used twice in a test.
    int m_iNext = 900;
};
} // namespace

TEST_F(TopicTypeTest, TheOptionsTypeThenTheOnlyTypeOfTheGroupModelThenTheUsersChoice)
{
    // The neighbouring alias, kept to eight bits so that it still fits the top byte of an id: 255
    // becomes 0. It differs from the model's own alias in each case.
    const int iOther = (m_iAlias + 1) & 0xFF;
    JnTopicType* pManual = Type("Manual", m_iAlias);
    JnTopicType* pOther = Type("Other Model Type", iOther);
    // The options name a type exactly: that one, whatever group model it is of.
    Options("Default=1\nTopicStyle=Other Model Type\n");
    // A result of 1 means that a type was chosen, and the type itself is read separately. No
    // dialog is scripted for these first three choices, as the options or the single type are
    // expected to settle them.
    EXPECT_EQ(fChooseTopicType(), 1);
    EXPECT_EQ(pkGetChosenTopicType(), pOther);
    // A name that matches none (another case): the one type of the open model's group model.
    Options("Default=1\nTopicStyle=other model type\n");
    EXPECT_EQ(fChooseTopicType(), 1);
    // The type of the other group model is not counted here. If it were, there would be two
    // candidates and the user would have to be asked.
    EXPECT_EQ(pkGetChosenTopicType(), pManual);
    // Not asked for by the options: the same.
    Options("Default=0\nTopicStyle=Other Model Type\n");
    EXPECT_EQ(fChooseTopicType(), 1);
    EXPECT_EQ(pkGetChosenTopicType(), pManual);

    // Two types of the group model and one of another: the dialog lists the two by name.
    JnTopicType* pGuide = Type("Guide", m_iAlias);
    // The options name a type that does not exist, so they cannot decide, and the group model now
    // has two types. Guide was added after Manual but is expected first, which shows that the list
    // is sorted by name and not by creation.
    Options("Default=1\nTopicStyle=No Such Type\n");
    {
        ScriptedUi ui;
        ui.Dialog(kDlgSelectTopicType, [&](RyDialogDriver& d) {
            ASSERT_EQ(d.Count(kCtlTopicTypes), 2);
            EXPECT_EQ(d.ItemText(kCtlTopicTypes, 0).str(), "Guide");
            EXPECT_EQ(d.ItemText(kCtlTopicTypes, 1).str(), "Manual");
            EXPECT_EQ(d.CurrentIndex(kCtlTopicTypes), 0);
            // Takes the second entry, not the one already selected. The result Manual can then
            // only come from the user's choice and not from the default.
            d.Choose(kCtlTopicTypes, 1);
            d.Press(IDOK);
        });
        EXPECT_EQ(fChooseTopicType(), 1);
        EXPECT_EQ(pkGetChosenTopicType(), pManual);
        // Each scripted dialog is used up when it appears. A count above zero would mean that the
        // program decided without asking.
        EXPECT_EQ(ui.Pending(), 0);
    }
    // OK without a change takes the first; Cancel takes none.
    {
        ScriptedUi ui;
        // The two handlers answer the same dialog in the order they were added: the first call of
        // fChooseTopicType gets OK and the second gets Cancel.
        ui.Dialog(kDlgSelectTopicType, [&](RyDialogDriver& d) { d.Press(IDOK); });
        ui.Dialog(kDlgSelectTopicType, [&](RyDialogDriver& d) { d.Press(IDCANCEL); });
        EXPECT_EQ(fChooseTopicType(), 1);
        EXPECT_EQ(pkGetChosenTopicType(), pGuide);
        EXPECT_EQ(fChooseTopicType(), 0);
        // The call before this one had chosen Guide. Cancel therefore has to clear the run's type
        // as well as return 0, or the next generation would go on with the old type.
        EXPECT_EQ(pkGetChosenTopicType(), nullptr);
        EXPECT_EQ(ui.Pending(), 0);
    }
}

TEST_F(TopicTypeTest, TheStatusWindowChoosesWhenItOpensForAHelpTopic)
{
    // The options ask for no type and two types are added below, so opening the window for a topic
    // has to bring up the dialog. Reference sorts before Tutorial, which makes it the one that a
    // plain OK takes.
    Options("Default=0\n");
    JnTopicType* pFirst = Type("Reference", m_iAlias);
    Type("Tutorial", m_iAlias);
    JnObj* pTopic = ModelObjects::Obj("Ordering", pk_TYPE_Topic);
    JnObj* pEntity = ModelObjects::Obj("Order");
    {
        ScriptedUi ui;
        ui.Dialog(kDlgSelectTopicType, [&](RyDialogDriver& d) { d.Press(IDOK); });
        OpenGenStatusForObject(pTopic);
        EXPECT_EQ(pkGetGenStatusTopicType(), pFirst);
        EXPECT_EQ(ui.Pending(), 0);
    }
    // The window is closed in between so that the next call really opens it again. The check after
    // it then shows that the choice outlives the window.
    CloseGenStatus();
    // Another object asks nothing and keeps the choice.
    {
        // No handler is added, so this block scripts no answer for a dialog. The choice must still
        // be the one made for the topic.
        ScriptedUi ui;
        OpenGenStatusForObject(pEntity);
        EXPECT_EQ(pkGetGenStatusTopicType(), pFirst);
    }
}

TEST_F(TopicTypeTest, AStyleKeyIsFoundByTheFirstStyleWhoseKeyBeginsTheText)
{
    // A style's name and its key are joined by a vertical tab: "Heading 1\v.H1" is the style
    // "Heading 1" with the key ".H1". "Plain" has no tab and so no key.
    JnTopicType* pType =
        Type("Styled", m_iAlias, {"Heading 1\v.H1", "Heading\v.H", "Normal\v.N", "Bullet\v.B", "Plain"});
    JnObj* pTopic = ModelObjects::Obj("Styled Topic", pk_TYPE_Topic);
    JnGenTopic gen(nullptr, pTopic, pType);
    struct Case {
        const char* pszText;
        int iStyle;
    };
    // ".H1" comes before ".H": it wins for ".H1"; ".H2" falls to ".H".
    for (const Case& c : {Case{".H1 Title", 1}, Case{".H2 Sub", 2}, Case{".N text", 3}, Case{".B item", 4}}) {
        SCOPED_TRACE(c.pszText);
        // Starts at -1, a value the search does not give, so the checks show that pkFindStyle
        // writes the position itself.
        int iStyle = -1;
        JnTopicStyle* pStyle = gen.pkFindStyle(c.pszText, &iStyle);
        ASSERT_NE(pStyle, nullptr);
        EXPECT_EQ(iStyle, c.iStyle);
        // The position given back counts from 1 while At counts from 0. For ".H2 Sub" the search
        // skips ".H1", stops at ".H" and gives 2, which is At(1) in the list.
        EXPECT_EQ(pStyle, pType->Styles().At(c.iStyle - 1));
    }
    // A style without a key matches no period, wherever it stands in the list (a new type has
    // ten of them first): an unknown key and a sentence's end stay text.
    JnTopicType* pKeyless = Type("Keyless first", m_iAlias, {"", "Plain", "Normal\v.N"});
    // Two styles without a key come first in this type. An empty key would begin any text at all,
    // so if it were compared like the others the first style would win each search.
    JnGenTopic keyless(nullptr, pTopic, pKeyless);
    for (const char* pszText : {".X other", ". Next sentence", "."}) {
        int iStyle = -1;
        EXPECT_EQ(gen.pkFindStyle(pszText, &iStyle), nullptr) << pszText;
        // A search that finds nothing sets the position to 0, which is free for this purpose
        // because real positions start at 1.
        EXPECT_EQ(iStyle, 0);
        EXPECT_EQ(keyless.pkFindStyle(pszText, &iStyle), nullptr) << pszText;
    }
    int iStyle = -1;
    EXPECT_EQ(keyless.pkFindStyle(".N text", &iStyle), pKeyless->Styles().At(2));
    // Styles without a key are passed over but still counted, so the third style of the list gives
    // 3 and not 1.
    EXPECT_EQ(iStyle, 3);
    JnTopicType* pKeyed = Type("Keyed", m_iAlias, {"Normal\v.N"});
    // A generator without a type of its own takes the run's.
    Options("Default=1\nTopicStyle=Keyed\n");
    // The group model has three types by now, so only the exact name in the options can choose
    // this one without a dialog.
    ASSERT_EQ(fChooseTopicType(), 1);
    JnGenTopic chosen(nullptr, pTopic, nullptr);
    // The generator was built with a null type. The type is read only after Prepare, and by then
    // it has to be the one chosen for the run.
    chosen.Prepare();
    EXPECT_EQ(chosen.pkGetTopicType(), pKeyed);
    // The topic's name in generated files: "S" and its surrogate in base 36 without one.
    char szName[256];
    // Searching backwards from position 0 can match only at the start, so this checks the first
    // letter alone. The rest depends on the object's surrogate and is not fixed.
    EXPECT_EQ(std::string(gen.pszGetTopicName(pTopic, szName)).rfind('S', 0), 0u) << szName;
}

namespace {
// Adds to the base fixture what RTF generation needs: options with a folder and extension for the
// topic files, and a type with five styles. That type is the group model's only one, so a run
// chooses it without a dialog unless a test adds another.
class RtfGenTest : public TopicTypeTest {
protected:
    void SetUp() override
    {
        TopicTypeTest::SetUp();
        if (HasFatalFailure()) return;
        // Written here in full and not through Options, since the file needs sections which that
        // helper does not write. The bytes \xe9 in the bitmap folder are a non-ASCII letter that
        // must reach the help project unchanged.
        WriteFileBytes(fs::path(m_strModel).replace_extension(".bld").string(),
                       "[Options]\nRelease=550\nGenerateHeader=0\n[Name allocation]\nEnabled=0\n"
                       "[RTFTopic]\nsourcedir=help\nsourceext=RTF\n[HelpText]\nDefault=0\n"
                       "[Environment]\nResource Directory=bitmaps/\xe9t\xe9\n");
        ReleaseBuildOptions();
        JnGnrNewRun();
        // The five styles the topics use; ".H1" ends with a postamble of its own.
        JnTopicType* pType = Type("Help Styles", m_iAlias,
                                  std::vector<std::pair<std::string, std::string>>{
                                      {"Normal\v.N", "Arial\v0,0,0,-13,0,400:\vNormal text\v\v"},
                                      {"Heading 1\v.H1", "Arial\v0,0,0,-19,0,700:\vHeading\v\v\\b0"},
                                      {"Heading 2\v.H2", "Arial\v0,0,0,-16,0,700:\vHeading\v\v"},
                                      {"Heading 3\v.H3", "Arial\v1,0,0,-13,0,700:\vHeading\v\v"},
                                      {"Bullet\v.B", "Arial\v0,0,0,-13,0,400:\vBullet\v\v"}});
        // The fifth style, ".B", is the only one with a bullet. Its indents of 18 points come out
        // as 360 in the RTF text, because RTF measures in twentieths of a point.
        auto* pBullet = static_cast<JnTopicStyle*>(pType->Styles().At(4));
        pBullet->SetBullet(1);
        pBullet->SetBulletIndent(18);
        pBullet->SetIndent(18);
        m_pType = pType;
    }
    void TearDown() override
    {
        JnGnrNewRun();
        TopicTypeTest::TearDown();
    }
    std::string Folder() const { return fs::path(m_strModel).parent_path().string() + "/help/"; }
    static JnTriple* Force(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget)
    {
        // The triple is created while the model is in its loading state. The state is cleared
        // before the result is checked, so it does not stay on for later edits when the creation
        // fails.
        ModelObjects::mdl()->SetLoading();
        JnTriple* p = ModelObjects::mdl()->NewTriple(pSource, pVerb->Alias(), pTarget, nullptr, 1, 1);
        ModelObjects::mdl()->ClearLoading();
        EXPECT_NE(p, nullptr) << pVerb->pszGetSimpleName();
        return p;
    }
    // A topic with its file name, saved with the texts as the topic editor saves them.
    static JnObj* Topic(const char* pszName, const char* pszFile, const char* pszLanguage)
    {
        JnObj* pTopic = ModelObjects::Obj(pszName, pk_TYPE_Topic);
        Force(pTopic, pk_VERB_TpcFileNme, ModelObjects::Obj(pszFile, pk_TYPE_Name));
        // A null language leaves the topic without a language triple. Such a topic is not
        // generated on its own, but it is written as RTF when an RTF topic references it.
        if (pszLanguage) Force(pTopic, pk_VERB_TpcLanguageSys, ModelObjects::Obj(pszLanguage, pk_TYPE_System));
        return pTopic;
    }
    static void Save(JnObj* pTopic, const std::string& strBody, const std::string& strTitle,
                     const std::string& strKeywords)
    {
        // The texts are assigned through the references that the topic object gives out, and
        // fSaveTopic then stores them. A failed ASSERT here ends only this helper, not the test
        // that called it.
        JnGenTpc gen(pTopic, nullptr);
        gen.rGetBodyText() = strBody.c_str();
        gen.rGetTitle() = strTitle.c_str();
        gen.rGetKeywords() = strKeywords.c_str();
        ASSERT_EQ(gen.fSaveTopic(), 1);
    }
    static std::string FullName(JnObj* pObj)
    {
        // The name is built in a local buffer and returned as a string, so the copy is made before
        // the buffer goes away.
        char sz[JnObj::kNameBufLen];
        return pObj->pszGetFullName(sz);
    }
    static std::string Unrtf(const std::string& strPath)
    {
        // The helper gives back only text, so the exit status is printed as a last line "rc=0"
        // that the tests can look for. Error output is merged in and shows up in the message of a
        // failed check.
        return TarnCommandOutput("unrtf --text '" + strPath + "' 2>&1; echo \"rc=$?\"");
    }

    JnTopicType* m_pType = nullptr;
};
} // namespace

TEST_F(RtfGenTest, TopicsAndTheirReferencedTopicsGiveRtfFilesAndOneProject)
{
    JnObj* pOrdering = Topic("Ordering", "ORDERING", "RTF");
    // Only Ordering gets an implementation name. Its help context is then "Order_Help", while
    // Customers falls back to a name made from its surrogate, so both ways are covered.
    Force(pOrdering, pk_VERB_TpcImplNme, ModelObjects::Obj("Order_Help", pk_TYPE_Name));
    // No language of its own: referenced from an RTF topic it is written as RTF.
    JnObj* pCustomers = Topic("Customers", "CUSTOMERLIST", nullptr);
    const std::string strOrdering = FullName(pOrdering), strCustomers = FullName(pCustomers);
    // In the body, @<name>@ gives the topic's name, ^<name>^ the hidden target of a jump and
    // #<name># embeds a topic. Ordering embeds itself in the last line, so generation must also
    // come to an end there.
    Save(pOrdering,
         ".H1 Ordering\r\n\r\n.N How to order from {\\uldb @<" + strCustomers + ">@}^<" + strCustomers +
             ">^..\r\n.B First choose a customer\r\n.N Itself: #<" + strOrdering + ">#.",
         "Ordering caf\xe9", "orders\vbuying\v");
    Save(pCustomers, ".N Customers place orders. See {\\uldb @<" + strOrdering + ">@}^<" + strOrdering + ">^.",
         "Customers", "");
    // The references form circles: Ordering points to itself and to Customers, and Customers
    // points back. Each topic must still be written just once, which the list of files below
    // shows.
    ModelObjects::Trp(pOrdering, pk_VERB_TpcReferencesTpc, pOrdering);
    ModelObjects::Trp(pOrdering, pk_VERB_TpcReferencesTpc, pCustomers);
    ModelObjects::Trp(pCustomers, pk_VERB_TpcReferencesTpc, pOrdering);
    EXPECT_EQ(fGenerateTopic(pCustomers), 0) << "no language: not generated on its own";

    // The program's road: the driver opens the status window, which chooses the one type.
    ASSERT_EQ(fGenerateObject(pOrdering, 0, 0), 1);
    CloseGenStatus();
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(Folder())) files.push_back(e.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    // Customers gets a topic file but no project of its own, as the project belongs to the topic
    // that was asked for.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"CUSTOMERLIST.RTF", "ORDERING.HPJ", "ORDERING.RTF"}));

    const std::string strProject = ReadFileBytes(Folder() + "ORDERING.HPJ");
    char szSgt[64];
    JnGenObj gen(pCustomers, nullptr, 0);
    // Works out the context name of Customers in base 36 the way the program does. The surrogate
    // differs between runs, so the expected text cannot hold a fixed name.
    gen.pszGetSgtName(szSgt, 36);
    // The project line by line, in order. The title is the implementation name with a blank for
    // its underscore. The map gives each context name its surrogate, printed as an unsigned number
    // so that a high surrogate gets no minus sign.
    const std::vector<std::string> expected = {
        "[OPTIONS]",
        "TITLE=Order Help",
        "ERRORLOG=ORDERING.LST",
        // Not converted in the project; relative to the project's folder, as the help
        // compiler reads it, since the bitmaps travel with the model.
        "BMROOT=../bitmaps/\xe9t\xe9",
        "[FILES]",
        "ORDERING.RTF ; The contents page",
        // Twelve characters, listed by their first eight.
        "CUSTOMER.RTF",
        "[MAP]",
        "Order_Help " + std::to_string(static_cast<uint32_t>(pOrdering->surGetSurrogate())),
        std::string(szSgt) + " " + std::to_string(static_cast<uint32_t>(pCustomers->surGetSurrogate())),
    };
    EXPECT_EQ(SplitLines(strProject), expected) << strProject;

    const std::string strRtf = ReadFileBytes(Folder() + "ORDERING.RTF");
    EXPECT_EQ(strRtf.rfind("{\\rtf1\\ansi {\\fonttbl{\\f0\\ftech Symbol;}\n{\\f1\\fswiss Arial;}", 0), 0u) << strRtf;
    // The $, K and # footnotes hold title, keywords and context name. The keywords
    // "orders\vbuying\v" turn into ";orders;buying;". Fonts are numbered by the style's place: the
    // first heading is second and uses \f2, the bullet is fifth and uses \f5.
    for (const char* pszPart :
         {"{${\\footnote Ordering caf\\'e9}}", "{K{\\footnote ;orders;buying;}}", "{#{\\footnote Order_Help}}",
          "\\deff1{", "\\f2 \\li0 \\fi0 \\fs", "\\b ", "\\f5 \\li360 \\fi0 ", "\\tx360 \\f0 \\'B7 \\tab \\f5 "})
        EXPECT_NE(strRtf.find(pszPart), std::string::npos) << pszPart << "\n" << strRtf;
    // The visible part of the jump is the topic's name and the hidden part its context name. The
    // latter must be the one in the project's map.
    EXPECT_NE(strRtf.find("{\\uldb Customers}\n{\\v " + std::string(szSgt) + "}"), std::string::npos) << strRtf;
    // Two line ends after the heading: its postamble once.
    size_t nPost = 0;
    for (size_t i = strRtf.find(" \\b0"); i != std::string::npos; i = strRtf.find(" \\b0", i + 1)) ++nPost;
    EXPECT_EQ(nPost, 1u) << strRtf;
    // The accented letter may appear only as the escape \'e9. The raw byte must not be left
    // anywhere in the file.
    EXPECT_EQ(strRtf.find('\xe9'), std::string::npos);
    // Only the bullet style has the bullet.
    EXPECT_EQ(strRtf.find("\\'B7"), strRtf.rfind("\\'B7")) << strRtf;

    const std::string strCustomersRtf = ReadFileBytes(Folder() + "CUSTOMERLIST.RTF");
    EXPECT_EQ(strCustomersRtf.find("{K{\\footnote"), std::string::npos) << "no keywords, no K footnote";
    EXPECT_NE(strCustomersRtf.find("{\\v Order_Help}"), std::string::npos) << strCustomersRtf;

    // Every topic file reads as RTF and holds its topic's words.
    const std::string strShown = Unrtf(Folder() + "ORDERING.RTF");
    EXPECT_NE(strShown.find("rc=0"), std::string::npos) << strShown;
    EXPECT_NE(strShown.find("How to order from Customers"), std::string::npos) << strShown;
    EXPECT_NE(strShown.find("First choose a customer"), std::string::npos) << strShown;
    const std::string strShownCustomers = Unrtf(Folder() + "CUSTOMERLIST.RTF");
    EXPECT_NE(strShownCustomers.find("rc=0"), std::string::npos) << strShownCustomers;
    EXPECT_NE(strShownCustomers.find("Customers place orders."), std::string::npos) << strShownCustomers;
}

TEST_F(RtfGenTest, WithoutATopicTypeNothingIsGenerated)
{
    // Together with the type from SetUp this makes two, so the program has to ask and the scripted
    // Cancel leaves the run without a type.
    Type("Second Styles", m_iAlias);
    JnObj* pTopic = Topic("Lonely", "LONELY", "RTF");
    Save(pTopic, ".N Alone.", "Lonely", "");
    {
        ScriptedUi ui;
        ui.Dialog(kDlgSelectTopicType, [&](RyDialogDriver& d) { d.Press(IDCANCEL); });
        EXPECT_EQ(fGenerateObject(pTopic, 0, 0), 0);
        EXPECT_EQ(ui.Pending(), 0);
    }
    CloseGenStatus();
    // Not even the folder may be made: the run has to stop before it touches the disk.
    EXPECT_FALSE(fs::exists(Folder()));
    // A language of another kind is not generated.
    JnObj* pOther = Topic("Host Help", "HOSTHELP", "Other");
    Save(pOther, ".N Host.", "Host", "");
    EXPECT_EQ(fGenerateTopic(pOther), 0);
}

TEST_F(RtfGenTest, AFolderThatCannotBeMadeGivesNoFilesAnd7779)
{
    const std::string strBlocked = fs::path(m_strModel).parent_path().string() + "/blocked";
    // A plain file takes the name that the options use as a folder, so "blocked/help" cannot be
    // created under it.
    WriteFileBytes(strBlocked, "a file");
    WriteFileBytes(fs::path(m_strModel).replace_extension(".bld").string(),
                   "[Options]\nRelease=550\nGenerateHeader=0\n[Name allocation]\nEnabled=0\n"
                   "[RTFTopic]\nsourcedir=blocked/help\nsourceext=RTF\n[HelpText]\nDefault=0\n");
    ReleaseBuildOptions();
    JnObj* pTopic = Topic("Blocked Help", "BLOCKED", "RTF");
    Save(pTopic, ".N Nowhere to go.", "Blocked", "");
    // The count is taken before the run and only the difference is checked, because the log may
    // already hold messages with this text.
    const int iBefore = Messages("was not generated");
    EXPECT_EQ(fGenerateObject(pTopic, 0, 0), 0);
    CloseGenStatus();
    EXPECT_GE(Messages("was not generated") - iBefore, 1);
    EXPECT_EQ(ReadFileBytes(strBlocked), "a file");
}

TEST_F(RtfGenTest, AReferencedUimTopicIsWrittenWholeAndListedOnlyWhenItsFileIsThere)
{
    struct Case {
        const char* pszName;
        const char* pszUimFolder;
        // The result expected from generating the RTF topic. It is 0 when the referenced UIM topic
        // could not be written, although the RTF topic itself could.
        int fResult;
        int fListed;
    };
    const std::string strRoot = fs::path(m_strModel).parent_path().string();
    WriteFileBytes(strRoot + "/blocked", "a file");
    for (const Case& c :
         {Case{"a folder it can write", "host", 1, 1}, Case{"a folder that is a file", "blocked/host", 0, 0}}) {
        SCOPED_TRACE(c.pszName);
        WriteFileBytes(fs::path(m_strModel).replace_extension(".bld").string(),
                       std::string("[Options]\nRelease=550\nGenerateHeader=0\n[Name allocation]\nEnabled=0\n"
                                   "[RTFTopic]\nsourcedir=help\nsourceext=RTF\n[UIMTopic]\nsourcedir=") +
                           c.pszUimFolder + "\nsourceext=UIM\n[HelpText]\nDefault=0\n");
        ReleaseBuildOptions();
        JnGnrNewRun();
        // These cases call fGenerateTopic directly and do not go through the status window, so the
        // type has to be chosen here for each new run.
        ASSERT_EQ(fChooseTopicType(), 1);
        // Both cases work in the same model and the same help folder. Different endings keep the
        // second from meeting the topics or files of the first.
        const std::string strSuffix = c.fResult ? "A" : "B";
        JnObj* pPc = Topic(("Pc Help " + strSuffix).c_str(), ("PCHELP" + strSuffix).c_str(), "RTF");
        JnObj* pHost = Topic(("Host Help " + strSuffix).c_str(), ("HOSTHLP" + strSuffix).c_str(), "UIM");
        Save(pPc, ".N See the host's help.", "Pc", "");
        Save(pHost, ".N Host words.", "Host", "");
        ModelObjects::Trp(pPc, pk_VERB_TpcReferencesTpc, pHost);
        const int iBefore = Messages("was not generated");
        EXPECT_EQ(fGenerateTopic(pPc), c.fResult);
        const std::string strUim = strRoot + "/host/HOSTHLP" + strSuffix + ".UIM";
        if (c.fListed) {
            const std::string strFile = ReadFileBytes(strUim);
            EXPECT_NE(strFile.find("Host words."), std::string::npos) << strFile;
            EXPECT_NE(strFile.find(":EPNLGRP."), std::string::npos) << "the whole panel group\n" << strFile;
        } else {
            EXPECT_GE(Messages("was not generated") - iBefore, 1);
        }
        const std::string strProject = ReadFileBytes(Folder() + "PCHELP" + strSuffix + ".HPJ");
        // Both sides are reduced to true or false, so one line demands the entry in the first case
        // and forbids it in the second. The project itself is written in both.
        EXPECT_EQ(strProject.find("HOSTHLP" + strSuffix + ".RTF") != std::string::npos, c.fListed != 0) << strProject;
        EXPECT_NE(strProject.find("PCHELP" + strSuffix + ".RTF"), std::string::npos) << strProject;
    }
}

TEST(TopicBlanksTest, BlanksAndCharacterEightTurnIntoEachOtherInPlaceAndOnACopy)
{
    // The text holds blanks and one character eight from the start. Encoding makes them alike, so
    // decoding turns that character into a blank too and the round trip does not restore it. One
    // character replaces one, so the length stays the same.
    char szText[] = " a b\bc ";
    EXPECT_EQ(pszEncodeBlanks(szText), szText);
    EXPECT_STREQ(szText, "\ba\bb\bc\b");
    EXPECT_EQ(pszDecodeBlanks(szText), szText);
    EXPECT_STREQ(szText, " a b c ");
    // The versions that work in place hand a null pointer back, while the copying version below
    // turns it into an empty string.
    EXPECT_EQ(pszDecodeBlanks(nullptr), nullptr);
    EXPECT_EQ(pszEncodeBlanks(nullptr), nullptr);
    EXPECT_EQ(DecodeBlanks("Order\bHelp"), "Order Help");
    EXPECT_EQ(DecodeBlanks(nullptr), "");
    EXPECT_EQ(EncodeBlanks("Order Help "), "Order\bHelp\b");
    EXPECT_EQ(EncodeBlanks(""), "");
}
