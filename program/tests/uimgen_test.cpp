// UIM help panel groups in the started program: a topic and the topics it references as help
// modules (against a golden file and our checker of panel group source), the symbols and line
// continuations of topic text, index entries and synonyms from keywords, the panel group of a
// display file's help, and what happens without a topic type or a writable folder.
#include "hostagent/check/hostfilecheck.h"
#include "program/tests/programfixture.h"

#include "program/gen/base/jngendriver.h"
#include "program/tests/genroadfakes.h"
#include "program/genui/jngenstatwin.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/helpgen/jngentopic.h"
#include "program/gen/base/jngentpc.h"
#include "program/gen/helpgen/jnrtfgen.h"
#include "program/gen/helpgen/jnuimgen.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/prop/jnsvalues.h"
#include "repository/genobj/jngenobj.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnpnlobj.h"
#include "repository/object/jntriple.h"
#include "repository/utils/jnapplication.h"
#include "platform/ryutil/rydbcs.h"
#include "resources/ids/ui/helptopics.h"

#include "testsupport/scriptedui.h"
#include "testsupport/tempdir.h"
#include "platform/ryutil/rytextlines.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {
namespace fs = std::filesystem;

// Counts lines that begin with the prefix, not lines that merely contain it. Each comparison gives
// 0 or 1, which is added to the count. It suits tags that must start a line, such as ":HELP ".
size_t CountLines(const std::string& strFile, const std::string& strPrefix)
{
    size_t n = 0;
    for (const std::string& strLine : SplitLines(strFile)) n += strLine.rfind(strPrefix, 0) == 0;
    return n;
}

// Counts the places where the text occurs anywhere in the string, even several on one line. The
// search goes on one character after each hit, so overlapping places count too: "aa" is found
// twice in "aaa".
size_t Count(const std::string& str, const std::string& strPart)
{
    size_t n = 0;
    for (size_t i = str.find(strPart); i != std::string::npos; i = str.find(strPart, i + 1)) ++n;
    return n;
}

// An RPG function's generator as the driver sees it: its display file, its device objects.
class DisplayOnlyRpg : public JnRPGGenStep {
public:
    // Keeps both pointers without owning them. The panel and the device container must outlive the
    // generator, which the driver gets from a factory in the test.
    DisplayOnlyRpg(JnObj* pPanel, JnContainer<JnGenObj>* pDevices) : m_pPanel(pPanel), m_pDevices(pDevices) {}
    // Reports success without writing anything, so the driver goes on to the device steps, which
    // are what the test is about.
    int Generate() override { return 1; }
    int iGetErrorCount() override { return 0; }
    int fCannotGenerate() override { return 0; }
    int fHasDevices() override { return 1; }
    int fHasDisplayFile() override { return 1; }
    JnObj* pobjDisplayFile() override { return m_pPanel; }
    int fHasPrinterFile() override { return 0; }
    JnObj* pobjPrinterFile() override { return nullptr; }
    int fHasFunctionGenObj() override { return 1; }
    // The container is handed on as an untyped pointer. Whoever receives it has to treat it as a
    // container of JnGenObj, as it was passed in.
    void* pkGetDevices() override { return m_pDevices; }

private:
    JnObj* m_pPanel;
    JnContainer<JnGenObj>* m_pDevices;
};

// A display file generator naming its panel's help topic.
class HelpOnlyDisplay : public JnDisplayFileStep {
public:
    // Stands in for the display file step. It writes no file and only names the help topic, which
    // the driver needs to run the panel group step after it.
    explicit HelpOnlyDisplay(JnObj* pTopic) : m_pTopic(pTopic) {}
    int Generate() override { return 1; }
    int iGetErrorCount() override { return 0; }
    JnObj* pobjGetHelpTopic() override { return m_pTopic; }

private:
    JnObj* m_pTopic;
};

// Fixture for panel groups: an options file with a UIM folder, a new run, and one type with five
// styles. A test that calls fGenerateTopic directly chooses the type first, while fGenerateObject
// leaves that to the status window.
class UimGenTest : public OpenedProgramTest {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        // A fatal failure in the base SetUp ends only that function, so it has to be looked for
        // here before the model is used.
        if (HasFatalFailure()) return;
        ModelObjects::AllowEdits();
        ASSERT_NE(JnAppLocalMdl(), nullptr);
        m_iAlias = JnAppLocalMdl()->iGetGrpMdlId();
        Options("uim");
        JnGnrNewRun();
        // The five styles; headings and the normal style end with no postamble, ".N" begins
        // with none either: the UIM tags carry the paragraphs.
        m_pType =
            Type("Host Styles", {"Normal\v.N", "Heading 1\v.H1", "Heading 2\v.H2", "Heading 3\v.H3", "Bullet\v.B"});
    }
    void TearDown() override
    {
        // The code page for double-byte characters is set for the whole program. It is put back
        // here as well as in the test that changes it, since a failed ASSERT could leave that test
        // early.
        RySetLeadByteCodePage(0);
        CloseGenStatus();
        JnGnrNewRun();
        OpenedProgramTest::TearDown();
    }
    // Only the folder varies between tests. A path such as "blocked/uim" makes the folder
    // impossible to create when "blocked" is a file. The loaded options are released after the
    // write so that the new folder counts.
    void Options(const std::string& strFolder)
    {
        WriteFileBytes(fs::path(m_strModel).replace_extension(".bld").string(),
                       "[Options]\nRelease=550\nGenerateHeader=0\n[Name allocation]\nEnabled=0\n"
                       "[UIMTopic]\nsourcedir=" +
                           strFolder + "\nsourceext=UIM\n[HelpText]\nDefault=0\n");
        ReleaseBuildOptions();
    }
    JnTopicType* Type(const char* pszName, const std::vector<std::string>& styles)
    {
        JnMetaData* pMeta = JnAppMetaData();
        // Same layout as the model's own ids: the alias in the top byte, the counter below it.
        // With alias 1 the first type gets 0x0100076D, since 1901 is 0x76D.
        const LONG id = static_cast<LONG>((static_cast<uint32_t>(m_iAlias) << 24) | static_cast<uint32_t>(++m_iNext));
        auto* pType = new JnTopicType(pszName, "", id);
        pMeta->TopicTypes().Add(pType, id);
        for (const std::string& strStyle : styles) {
            const LONG idStyle =
                static_cast<LONG>((static_cast<uint32_t>(m_iAlias) << 24) | static_cast<uint32_t>(++m_iNext));
            auto* pStyle = new JnTopicStyle(strStyle.c_str(), "", idStyle);
            pMeta->TopicStyles().Add(pStyle, idStyle);
            // The style goes to the metadata under its own id and to the type's list. The type
            // needs the second entry to find a style by its key.
            pType->Styles().AddToTail(pStyle);
        }
        return pType;
    }
    // Must agree with the folder "uim" that SetUp writes into the options. The closing slash lets
    // the tests add a file name directly.
    std::string Folder() const { return fs::path(m_strModel).parent_path().string() + "/uim/"; }
    static JnTriple* Force(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget)
    {
        // The loading state covers just the creation of the triple. It ends before the check, so a
        // failure does not leave the model in that state.
        ModelObjects::mdl()->SetLoading();
        JnTriple* p = ModelObjects::mdl()->NewTriple(pSource, pVerb->Alias(), pTarget, nullptr, 1, 1);
        ModelObjects::mdl()->ClearLoading();
        EXPECT_NE(p, nullptr) << pVerb->pszGetSimpleName();
        return p;
    }
    // Makes a topic with its file name. The implementation name, which becomes the help module's
    // name, and the language are added only when they are given.
    static JnObj* Topic(const char* pszName, const char* pszFile, const char* pszImpl, const char* pszLanguage)
    {
        JnObj* pTopic = ModelObjects::Obj(pszName, pk_TYPE_Topic);
        Force(pTopic, pk_VERB_TpcFileNme, ModelObjects::Obj(pszFile, pk_TYPE_Name));
        if (pszImpl) Force(pTopic, pk_VERB_TpcImplNme, ModelObjects::Obj(pszImpl, pk_TYPE_Name));
        if (pszLanguage) Force(pTopic, pk_VERB_TpcLanguageSys, ModelObjects::Obj(pszLanguage, pk_TYPE_System));
        return pTopic;
    }
    static void Save(JnObj* pTopic, const std::string& strBody, const std::string& strTitle,
                     const std::string& strKeywords)
    {
        // The editor's object carries the three texts to the model. Filling the references changes
        // only that object, and the topic has its text once fSaveTopic succeeds.
        JnGenTpc gen(pTopic, nullptr);
        gen.rGetBodyText() = strBody.c_str();
        gen.rGetTitle() = strTitle.c_str();
        gen.rGetKeywords() = strKeywords.c_str();
        ASSERT_EQ(gen.fSaveTopic(), 1);
    }
    static std::string FullName(JnObj* pObj)
    {
        char sz[JnObj::kNameBufLen];
        return pObj->pszGetFullName(sz);
    }
    // Writes a reference as topic text holds it, with the marker on both sides: '^' gives "^<full
    // name>^". The tests use '@' for the topic's name, '^' for a link and '#' to embed the topic.
    static std::string Reference(char cMarker, JnObj* pObj)
    {
        return std::string(1, cMarker) + "<" + FullName(pObj) + ">" + std::string(1, cMarker);
    }

    int m_iAlias = 0;
    // Last number used for an id, raised before each use and shared by types and styles.
    int m_iNext = 1900;
    JnTopicType* m_pType = nullptr;
};
} // namespace

TEST_F(UimGenTest, ATopicAndTheTopicsItReferencesGiveOnePanelGroupAsItsGoldenFile)
{
    // The implementation name has eleven characters, one more than a help module's name may have,
    // so the module and the links to it must be cut in the same way.
    JnObj* pOrdering = Topic("Ordering", "ORDERING", "ORDERHELPXY", "UIM");
    JnObj* pCustomers = Topic("Customers", "CUSTOMERS", "CUSTHELP", "UIM");
    // 69 characters from column 4, then a blank at column 73, near the margin.
    const std::string strWords = "Each order holds its lines and a total, and the total is checked with "
                                 "the credit limit of its customer before the order is accepted.";
    // Each line of the body tries one rule: symbols for the ampersand and the colon, a doubled
    // colon, a period that starts a line, a list item, both kinds of hot spot, a paragraph that
    // breaks at a blank, and 90 characters without a blank.
    Save(pOrdering,
         ".H1 Ordering\r\n"
         ".N Orders close at 10::30 & the time: morning.\r\n"
         "..start of a line\r\n"
         ".B First choose a customer\r\n"
         ".N Then see {\\uldb the customer list}" +
             Reference('^', pCustomers) + " or {\\uldb " + Reference('@', pCustomers) + "}" +
             Reference('^', pCustomers) + ".\r\n.N " + strWords + "\r\n.N " + std::string(90, 'x') + "\r\n",
         "Ordering & paying", "orders\vbuying\v");
    Save(pCustomers,
         ".N Customers place orders. See {\\uldb " + Reference('@', pOrdering) + "}" + Reference('^', pOrdering) + ".",
         "Customers", "");
    // The two topics reference each other. The generator must not follow the circle for ever or
    // write a module twice.
    ModelObjects::Trp(pOrdering, pk_VERB_TpcReferencesTpc, pCustomers);
    ModelObjects::Trp(pCustomers, pk_VERB_TpcReferencesTpc, pOrdering);

    // The program's road: the driver opens the status window, which chooses the one type.
    ASSERT_EQ(fGenerateObject(pOrdering, 0, 0), 1);
    CloseGenStatus();
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(Folder())) files.push_back(e.path().filename().string());
    // Unlike RTF topics, which get a file each, a referenced UIM topic becomes a module in the
    // same file. One name is expected, so nothing has to be sorted.
    EXPECT_EQ(files, std::vector<std::string>{"ORDERING.UIM"});
    const std::string strFile = ReadFileBytes(Folder() + "ORDERING.UIM");
    // The whole file is compared byte for byte. The checks after it name single rules, so that a
    // difference can be traced to the rule that failed.
    EXPECT_EQ(strFile, ReadFileBytes(std::string(TARN_DBGEN_GOLDEN) + "/uimgen/ORDERING.UIM")) << strFile;
    // The checker gives back a list of faults, and an empty list means it found none. As text for
    // a failure the list itself is shown.
    EXPECT_EQ(CheckUimSource(strFile), std::vector<std::string>{});

    // Two topics referencing each other: one module each; the 11-character name cut to 10.
    EXPECT_EQ(CountLines(strFile, ":HELP "), 2u);
    EXPECT_EQ(CountLines(strFile, ":HELP NAME='ORDERHELPX'."), 1u);
    EXPECT_EQ(CountLines(strFile, ":HELP NAME='CUSTHELP'."), 1u);
    const std::vector<std::string> lines = SplitLines(strFile);
    for (const char* psz : {"&AMP.", "&COLON.", "10:30"}) EXPECT_NE(strFile.find(psz), std::string::npos) << psz;
    EXPECT_EQ(strFile.find("10&COLON.30"), std::string::npos) << "a double colon is one colon";
    // Two periods at the start of a text line stand for one period that is not a style key. It is
    // written as a symbol because a period in the first column would be taken for a control word.
    EXPECT_EQ(CountLines(strFile, "&PERIOD.start of a line"), 1u);
    // ".B" then ".N": the list opens, its item, the list ends before the paragraph.
    EXPECT_NE(strFile.find(":UL.\n:LI. First choose a customer\n:EUL.\n:P. Then see"), std::string::npos) << strFile;
    // A hot spot of plain text is the link's text; one holding the name reference, the name.
    EXPECT_NE(strFile.find(":LINK PERFORM='DSPHELP CUSTHELP'.\nthe customer list\n:ELINK."), std::string::npos);
    EXPECT_NE(strFile.find(":LINK PERFORM='DSPHELP CUSTHELP'.\nCustomers\n:ELINK."), std::string::npos);
    // The link back has to use the shortened name as well. With all eleven characters it would
    // point to a module that is not in the file.
    EXPECT_NE(strFile.find(":LINK PERFORM='DSPHELP ORDERHELPX'.\nOrdering\n:ELINK."), std::string::npos);
    // A word crossing the margin is continued; a blank near it ends the line instead.
    // The words paragraph has a blank at the margin's column.
    EXPECT_NE(strFile.find(":P. " + strWords.substr(0, 69) + " \n" + strWords.substr(70)), std::string::npos);
    bool fContinued = false;
    for (const std::string& strLine : lines) {
        // The length is tested first, because taking 6 from a shorter size would wrap round to a
        // huge position and make compare throw.
        const bool fCont = strLine.size() >= 6 && strLine.compare(strLine.size() - 6, 6, "&CONT.") == 0;
        fContinued = fContinued || (fCont && strLine.find("xxxx") != std::string::npos);
        // The lines of the paragraph that has a blank at the margin must not end in the
        // continuation symbol. That symbol is for text that cannot be broken at a blank.
        if (strLine.find("credit") != std::string::npos || strLine.find("Each order") != std::string::npos) {
            EXPECT_FALSE(fCont) << strLine;
        }
    }
    EXPECT_TRUE(fContinued) << strFile;
    std::string strJoined;
    // Puts the long word together again: the paragraph tag is taken off the first piece and the
    // continuation symbol off the others. Where there is no symbol, find gives npos and substr
    // keeps the whole line. The result must be the 90 characters, none lost or doubled.
    for (std::string strLine : lines)
        if (strLine.find("xxxxx") != std::string::npos) {
            if (strLine.rfind(":P. ", 0) == 0) strLine.erase(0, 4);
            strJoined += strLine.substr(0, strLine.find("&CONT."));
        }
    EXPECT_EQ(strJoined, std::string(90, 'x'));

    // Our checker finds the faults it is there for.
    const std::vector<std::string> faults = CheckUimSource(":PNLGRP.\n:HELP NAME='ELEVENCHARS'.\n:LINK PERFORM='A'.\n"
                                                           ":EHELP.\n:HELP NAME='B'.\n" +
                                                           std::string(81, 'y') + "\n:EPNLGRP.\n");
    // The sample breaks four rules at once: a name of eleven characters, a link still open at
    // :EHELP., a line of 81 characters, and the end of the panel group while module B is open.
    // Without this, an empty list above would prove little.
    for (const char* pszKind : {"over 10", ":LINK not closed", "longer than 80", ":EPNLGRP. inside :HELP"})
        EXPECT_TRUE(std::any_of(faults.begin(), faults.end(), [&](const std::string& s) {
            return s.find(pszKind) != std::string::npos;
        })) << pszKind;
}

TEST_F(UimGenTest, KeywordsGiveFiftyRootsAtMostAndASynonymEach)
{
    // fGenerateTopic does not open the status window, so the type is chosen here. The group model
    // has only one and no dialog is needed.
    ASSERT_EQ(fChooseTopicType(), 1);
    struct Case {
        int nKeywords;
        size_t nRoots;
        int nWarnings;
    };
    // One keyword over the limit, exactly the limit, and none. With 51 keywords there are 50 roots
    // and one warning, with 50 no warning, and with none a single root is still expected.
    for (const Case& c : {Case{51, 50, 1}, Case{50, 50, 0}, Case{0, 1, 0}}) {
        SCOPED_TRACE(c.nKeywords);
        JnGnrNewRun();
        const std::string strName = "Keys" + std::to_string(c.nKeywords);
        JnObj* pTopic = Topic(strName.c_str(), strName.c_str(), strName.c_str(), "UIM");
        std::string strKeywords;
        // Each keyword is followed by a vertical tab, the last one too. The closing tab must not
        // count as one more, empty keyword, or the case of 50 would go over the limit.
        for (int i = 1; i <= c.nKeywords; ++i) strKeywords += "key" + std::to_string(i) + "\v";
        Save(pTopic, ".N Keys.", "Keys", strKeywords);
        const int iBefore = Messages("keyword limit is 50");
        EXPECT_EQ(fGenerateTopic(pTopic), 1);
        EXPECT_EQ(Messages("keyword limit is 50") - iBefore, c.nWarnings);
        const std::string strFile = ReadFileBytes(Folder() + strName + ".UIM");
        EXPECT_EQ(Count(strFile, "ROOTS="), c.nRoots) << strFile;
        // The limit holds for the roots only, so 51 keywords still give 51 synonyms. The two
        // counts do not mix, as "ROOT=" in a synonym does not contain "ROOTS=".
        EXPECT_EQ(CountLines(strFile, ":ISCHSYN ROOT="), static_cast<size_t>(c.nKeywords));
        EXPECT_EQ(CheckUimSource(strFile), std::vector<std::string>{});
        if (c.nKeywords == 0) {
            // Without keywords the topic's implementation name serves as the root, so the module
            // still has an index entry.
            EXPECT_EQ(CountLines(strFile, ":ISCH ROOTS='" + strName + "'."), 1u) << strFile;
        }
        if (c.nKeywords == 51) {
            // The keyword past the limit loses its root but keeps its synonym, as the next check
            // shows.
            EXPECT_EQ(strFile.find("ROOTS='key51'"), std::string::npos);
            EXPECT_EQ(CountLines(strFile, ":ISCHSYN ROOT='key51'.key51"), 1u);
            // The synonyms are sorted before the help modules.
            EXPECT_LT(strFile.find(":ISCHSYN"), strFile.find(":HELP"));
        }
    }
}

TEST_F(UimGenTest, AReferencedTopicOfAnotherLanguageIsWrittenWithAWarning)
{
    ASSERT_EQ(fChooseTopicType(), 1);
    JnObj* pHost = Topic("Host Help", "HOSTHELP", "HOSTHELP", "UIM");
    JnObj* pPc = Topic("Pc Help", "PCHELP", "PCHELP", "RTF");
    // One character more than the 60 that the message speaks of.
    const std::string strLong(61, 'h');
    // The body references the RTF topic twice, once embedded and once as a link, and names an
    // object that does not exist. The link's hot spot is the text that is too long.
    Save(pHost,
         ".N Host. " + Reference('#', pPc) + " Deleted: @<99999\v11>@. {\\uldb " + strLong + "}" + Reference('^', pPc),
         "Host", "");
    Save(pPc, ".N Embedded words & more.", "Pc", "");
    ModelObjects::Trp(pHost, pk_VERB_TpcReferencesTpc, pPc);
    const int iLanguage = Messages("language SYS is not UIM");
    const int iMissing = Messages("does not exist");
    const int iLong = Messages("over 60 characters");
    EXPECT_EQ(fGenerateTopic(pHost), 1);
    // The RTF topic is reached by two references, but its language is reported once only. The
    // counts are differences, so messages logged earlier do not matter.
    EXPECT_EQ(Messages("language SYS is not UIM") - iLanguage, 1);
    EXPECT_EQ(Messages("does not exist") - iMissing, 1);
    EXPECT_EQ(Messages("over 60 characters") - iLong, 1);
    const std::string strFile = ReadFileBytes(Folder() + "HOSTHELP.UIM");
    EXPECT_EQ(CountLines(strFile, ":HELP NAME='PCHELP'."), 1u) << strFile;
    EXPECT_EQ(Count(strFile, "Embedded words &AMP. more."), 2u) << "embedded and in its own module\n" << strFile;
    EXPECT_EQ(CountLines(strFile, ":ISCHSUBT TOPICS='PCHELP'."), 1u) << strFile;
    // The long link text is reported but not shortened: all 61 characters stand between the link's
    // tags.
    EXPECT_NE(strFile.find(":LINK PERFORM='DSPHELP PCHELP'.\n" + strLong + "\n:ELINK."), std::string::npos) << strFile;
    EXPECT_EQ(CheckUimSource(strFile), std::vector<std::string>{});
}

TEST_F(UimGenTest, WithoutATopicTypeOrAWritableFolderNoFileIsWritten)
{
    JnObj* pTopic = Topic("Lonely", "LONELY", "LONELY", "UIM");
    Save(pTopic, ".N Alone.", "Lonely", "");
    // A second type makes the choice open, so the dialog appears and Cancel leaves the run with no
    // type.
    Type("Second Styles", {"Normal\v.N"});
    {
        ScriptedUi ui;
        ui.Dialog(kDlgSelectTopicType, [&](RyDialogDriver& d) { d.Press(IDCANCEL); });
        EXPECT_EQ(fGenerateObject(pTopic, 0, 0), 0);
        EXPECT_EQ(ui.Pending(), 0);
    }
    CloseGenStatus();
    EXPECT_FALSE(fs::exists(Folder()));
    // The generator is used directly, without the driver and with a null type. As the run has none
    // either after Cancel, it must refuse and leave the folder unmade.
    JnUIMGenerator panelGroup(nullptr, pTopic, nullptr);
    EXPECT_EQ(panelGroup.fGeneratePanelGroup(pTopic, nullptr), 0);
    EXPECT_FALSE(fs::exists(Folder()));

    // The folder cannot be made: 7779, no file, and the run fails.
    const std::string strBlocked = fs::path(m_strModel).parent_path().string() + "/blocked";
    WriteFileBytes(strBlocked, "a file");
    Options("blocked/uim");
    {
        ScriptedUi ui;
        // Host Styles sorts before Second Styles, so OK takes the type from SetUp. With a type
        // chosen, only the folder can make the generation fail.
        ui.Dialog(kDlgSelectTopicType, [&](RyDialogDriver& d) { d.Press(IDOK); });
        ASSERT_EQ(fChooseTopicType(), 1);
    }
    const int iBefore = Messages("was not generated");
    EXPECT_EQ(fGenerateTopic(pTopic), 0);
    EXPECT_EQ(Messages("was not generated") - iBefore, 1);
    // The same failure through the generator itself. The type is passed in, so the result 0 does
    // not come from a missing one.
    JnUIMGenerator blocked(nullptr, pTopic, m_pType);
    EXPECT_EQ(blocked.fGeneratePanelGroup(pTopic, nullptr), 0);
    EXPECT_EQ(ReadFileBytes(strBlocked), "a file");
}

TEST_F(UimGenTest, ADisplayFilesHelpIsAPanelGroupOfItsPanelsAndElementsTopics)
{
    ASSERT_EQ(fChooseTopicType(), 1);
    // Three topics reached in three ways: the first from the panel, the second from a field and
    // the third only through a reference in the second. Each must end up as a module.
    JnObj* pPanelHelp = Topic("Order Entry Help", "OEHELP", "OEHELP", "UIM");
    JnObj* pFieldHelp = Topic("Quantity Help", "QTYHELP", "QTYHELP", "UIM");
    JnObj* pMore = Topic("Quantity Rules", "QTYRULES", "QTYRULES", "UIM");
    Save(pPanelHelp, ".N Enter an order.", "Order entry", "entry");
    Save(pFieldHelp, ".N How many. See " + Reference('^', pMore), "Quantity", "");
    Save(pMore, ".N Whole numbers only.", "Rules", "");
    ModelObjects::Trp(pFieldHelp, pk_VERB_TpcReferencesTpc, pMore);

    auto* pPanel = dynamic_cast<JnPnlObj*>(ModelObjects::Obj("Order Entry", pk_TYPE_Panel));
    ASSERT_NE(pPanel, nullptr);
    JnPanel* pLayout = pPanel->pkCreateDataInstance(1, PLM_DESIGN);
    ASSERT_NE(pLayout, nullptr);
    // Stores a topic in the element's property 70, the one that PanelElementTopics is expected to
    // read back below.
    auto Help = [](JnPnlElem* p, JnObj* pTopic) {
        JnSvJnObj value;
        value.SetObj(pTopic);
        EXPECT_TRUE(p->fSetPropertyValue(70, &value, nullptr));
    };
    // The panel's help topic is the model's; a field's is its own property.
    ModelObjects::Trp(pPanel, pk_VERB_PnlTopicTpc, pPanelHelp);
    JnPnlElem* pRegion = pLayout->pkCreateElement(3);
    // The region joins the panel before the field joins the region, so the topic sits one level
    // down and the search for topics has to go into nested elements.
    ASSERT_TRUE(pLayout->fAddPanelElement(pRegion));
    JnPnlElem* pField = pLayout->pkCreateElement(23);
    ASSERT_TRUE(pRegion->fAddPanelElement(pField));
    Help(pField, pFieldHelp);
    ASSERT_TRUE(pLayout->fSave(6));
    // The layout is saved and its instance dropped, so the generator has to work from what was
    // stored. The layout and element pointers are not used after this.
    pPanel->DeleteDataInstance(1);
    EXPECT_EQ(JnUIMGenerator::pobjPanelHelpTopic(pPanel), pPanelHelp);
    // Only the field's topic is expected. The panel's own topic is asked for separately, and a
    // topic that is merely referenced does not belong to an element.
    EXPECT_EQ(JnUIMGenerator::PanelElementTopics(pPanel), std::vector<JnObj*>{pFieldHelp});

    // The driver's step: the file is named for the function.
    JnObj* pFunction = ModelObjects::Obj("Enter Orders", pk_TYPE_Function);
    JnContainer<JnGenObj> devices;
    JnGenObj panelGen(pPanel, nullptr, 0);
    // The container gets the address of a local object. That is why it is emptied with FlushElems
    // before the end of the test and must not delete its element.
    devices.AddToTail(&panelGen);
    int fHasText = 0;
    EXPECT_EQ(fLoadPanelHelpTopic(pPanelHelp, fHasText), 1);
    EXPECT_EQ(fHasText, 1);
    JnUIMPanelGroupStep step(pPanelHelp);
    EXPECT_EQ(step.fGeneratePanelGroup(pFunction, &devices), 1);
    EXPECT_EQ(step.iGetErrorCount(), 0);
    devices.FlushElems();
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(Folder())) files.push_back(e.path().filename().string());
    ASSERT_EQ(files.size(), 1u);
    const std::string strFile = ReadFileBytes(Folder() + files.front());
    EXPECT_EQ(CheckUimSource(strFile), std::vector<std::string>{});
    std::vector<std::string> modules;
    for (const std::string& strLine : SplitLines(strFile))
        if (strLine.rfind(":HELP ", 0) == 0) modules.push_back(strLine);
    // The order is part of the check: first the panel's topic, then the field's, and last the one
    // that was only referenced.
    EXPECT_EQ(modules,
              (std::vector<std::string>{":HELP NAME='OEHELP'.", ":HELP NAME='QTYHELP'.", ":HELP NAME='QTYRULES'."}))
        << strFile;

    // The driver's RPG road runs the UIM step after the display file, by default.
    fs::remove_all(Folder());
    // The folder has just been removed, so a file found later can come only from the driver's run.
    // The new run also drops what the direct step left behind.
    JnGnrNewRun();
    // The language decides which generator the driver takes. It has to be the same name under
    // which the test's RPG generator is entered below.
    Force(pFunction, pk_VERB_FncLanguageSys, ModelObjects::Obj("RPG400", pk_TYPE_System));
    devices.AddToTail(&panelGen);
    {
        // The generators are replaced only within this block. Their factories refer to local
        // variables of the test, which are still alive at its end.
        GenRoadFakes roads;
        roads.RPG("RPG400", [&](JnObj*) { return std::make_unique<DisplayOnlyRpg>(pPanel, &devices); });
        // Starts from the program's own set and changes the display file step alone, so the panel
        // group step that runs is the real one.
        JnRPGDeviceGenerators withDisplay = RPGDeviceGenerators();
        withDisplay.display = [&](JnObj*, void*) { return std::make_unique<HelpOnlyDisplay>(pPanelHelp); };
        roads.Devices(withDisplay);
        EXPECT_EQ(GenerateFunction(pFunction), 1);
    }
    devices.FlushElems();
    ASSERT_TRUE(fs::exists(Folder()));
    files.clear();
    for (const auto& e : fs::directory_iterator(Folder())) files.push_back(e.path().filename().string());
    ASSERT_EQ(files.size(), 1u);
    // The driver must give the same bytes as the direct call of the step did.
    EXPECT_EQ(ReadFileBytes(Folder() + files.front()), strFile);
}

TEST_F(UimGenTest, ADoubleByteRunIsContinuedBetweenItsCharactersWithinEightyPositions)
{
    // In code page 932 the byte \x82 begins a double-byte character, so \x82\xa0 is one character.
    // Without the setting the bytes would count singly and a line could end between them.
    RySetLeadByteCodePage(932);
    ASSERT_EQ(fChooseTopicType(), 1);
    JnObj* pTopic = Topic("Wide Help", "WIDEHELP", "WIDEHELP", "UIM");
    std::string strRun;
    // Sixty pairs make 120 bytes with no blank, too many for a line of 80 positions, so the run
    // has to be continued at least once.
    for (int i = 0; i < 60; ++i) strRun += "\x82\xa0";
    // A single byte first puts each pair at an odd column: a pair meets the margin on each line.
    Save(pTopic, ".N a" + strRun, "Wide", "");
    EXPECT_EQ(fGenerateTopic(pTopic), 1);
    const std::string strFile = ReadFileBytes(Folder() + "WIDEHELP.UIM");
    RySetLeadByteCodePage(0);
    EXPECT_EQ(CheckUimSource(strFile), std::vector<std::string>{});
    std::string strJoined;
    for (std::string strLine : SplitLines(strFile)) {
        if (strLine.find("\x82") == std::string::npos) continue;
        // Takes off the paragraph tag and the single letter after it, five characters in all. What
        // is left of the first line should then be pairs only, like the other lines.
        if (strLine.rfind(":P. a", 0) == 0) strLine.erase(0, 5);
        const bool fCont = strLine.size() >= 6 && strLine.compare(strLine.size() - 6, 6, "&CONT.") == 0;
        if (fCont) strLine.resize(strLine.size() - 6);
        // Whole pairs on every line.
        EXPECT_EQ(strLine.size() % 2, 0u) << strLine;
        // Each even position must hold the first byte of a pair. A pair cut in two would put \xa0
        // at the start of the next line and fail here.
        for (size_t i = 0; i < strLine.size(); i += 2) EXPECT_EQ(strLine[i], '\x82') << i << " " << strLine;
        strJoined += strLine;
    }
    // The pieces together must give the 120 bytes again, so that nothing was lost, doubled or
    // added at the line breaks.
    EXPECT_EQ(strJoined, strRun) << strFile;
}
