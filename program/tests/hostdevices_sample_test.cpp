// The sample's host device files: the "gen" batch writes "List Products" with the printer file
// of "Product Listing"; the display files of "Maintain Products" ("Product Screen" with its
// subfile option) and "Pick Product" (the window "Product Window" with its message lines),
// written by the display file generator on their device lists, and the panel group of the
// help topic "Product Screen" names. Our device file and panel group checkers pass them all.
#include "program/tests/hostfilecheck.h"
#include "program/tests/sample_fixture.h"

#include "program/gen/base/jngendriver.h"
#include "program/gen/base/jngnr.h"
#include "program/gen/pddsgen/jnddspnlgen.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jngenrpgvw.h"
#include "program/gen/rpggen/jnrpggenerator.h"
#include "program/genui/batchgen.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "winbase/error/errstore.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "testsupport/tempdir.h"
#include "testsupport/textlines.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

class HostDevicesSampleTest : public SampleTest {
protected:
    std::string Log() const { return ReadFileBytes(fs::path(Model()).replace_extension(".log").string()); }
    // The files below the copy's "src" folder whose names hold the part, as paths from there.
    std::vector<std::string> Sources(const std::string& strPart) const
    {
        std::vector<std::string> files;
        std::error_code ec;
        const fs::path src = m_dir.File("src");
        for (const auto& e : fs::recursive_directory_iterator(src, ec))
            if (e.is_regular_file() && e.path().filename().string().find(strPart) != std::string::npos)
                files.push_back(fs::relative(e.path(), src).generic_string());
        return files;
    }
    std::string Source(const std::string& strFile) const { return ReadFileBytes(m_dir.File("src/" + strFile)); }
    // The texts of the started program's stored messages, a line each.
    static std::string Messages(JnProgramApp& app)
    {
        std::string str;
        RyErrStore* pStore = app.pkErrStore;
        for (RyErrMessage* p = pStore->GetFirst(); p != RY_ERR_END_OF_FILE; p = pStore->GetNext()) {
            if (!p) continue;
            str += std::string(p->pszGetIdText()) + " " + p->pszGetText() + "\n";
            delete p;
        }
        pStore->EndIO();
        return str;
    }
    static JnObj* Find(JnObjType* pType, const char* pszName)
    {
        for (JnObj* p : pType->Objects().Elements())
            if (p->fIsStored() && p->pszGetName() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
        return nullptr;
    }
};
} // namespace

TEST_F(HostDevicesSampleTest, TheBatchWritesTheListingsMemberAndPrinterFile)
{
    auto pApp = MakeApp({Model(), "gen"});
    pApp->InitInstance();
    pApp->ExitInstance();
    const std::string strLog = Log();
    EXPECT_EQ(fBatchSucceeded(), 1) << strLog;
    const std::vector<std::string> members = Sources("LSTPRD.rpg");
    ASSERT_EQ(members.size(), 1u) << strLog;
    const std::string strMember = Source(members[0]);
    // The printer file of the listing, the only one of the sample.
    const std::vector<std::string> printers = Sources("");
    std::string strPrinter;
    int nPrinters = 0;
    for (const std::string& strFile : printers)
        if (strFile.rfind("rpg400prt/", 0) == 0) {
            strPrinter = Source(strFile);
            ++nPrinters;
        }
    ASSERT_EQ(nPrinters, 1) << strLog;
    EXPECT_EQ(strMember.rfind("     Z* TEXT('List Products')\n", 0), 0u) << strMember;
    EXPECT_EQ(CheckRpgSource(strMember, 0), std::vector<std::string>{}) << strMember;
    EXPECT_EQ(CheckDdsSource(strPrinter, kDdsDeviceFile), std::vector<std::string>{}) << strPrinter;
    // The create command of a printer file.
    EXPECT_NE(strPrinter.find("     Z* CRTPRTF\n"), std::string::npos) << strPrinter;
    // The products' fields after their labels.
    for (const char* psz : {"'Product Code'", "TEXT( 'Product Code' )", "'Product Name'", "TEXT( 'Product Name' )"})
        EXPECT_NE(strPrinter.find(psz), std::string::npos) << psz << "\n" << strPrinter;
    // The panel functions are not the batch's.
    EXPECT_EQ(Sources("MNTPRD"), std::vector<std::string>{}) << strLog;
    EXPECT_EQ(Sources("PCKPRD"), std::vector<std::string>{}) << strLog;
}

TEST_F(HostDevicesSampleTest, ThePanelFunctionsDisplayFilesAndTheScreensPanelGroupPassTheCheckers)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    struct Case {
        const char* pszFunction;
        const char* pszPanel;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"Maintain Products", "Product Screen", {"DSPSIZ( *DS3 *DS4)", "SFLCTL( ", "SFLPAG( ", "R MSGCTL"}},
        {"Pick Product", "Product Window", {"WINDOW( ", "SFLMSGRCD("}},
    };
    JnRPGDeviceGenerators devices = SetRPGDeviceGenerators({});
    SetRPGDeviceGenerators(devices);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszFunction);
        JnObj* pFunction = Find(pk_TYPE_Function, c.pszFunction);
        JnObj* pPanel = Find(pk_TYPE_Panel, c.pszPanel);
        ASSERT_TRUE(pFunction && pPanel);
        JnGnrNewRun();
        JnRPGGenerator gen(pFunction, 0);
        ASSERT_EQ(gen.pkGetDevFiles()->iGetLength(), 1);
        JnDDSPnlGenerator dds(pPanel, gen.pkGetDevFiles());
        EXPECT_EQ(dds.Generate(), 1) << Messages(*pApp);
        EXPECT_EQ(dds.iGetErrorCount(), 0) << Messages(*pApp);
        const std::vector<std::string> files = Sources(dds.pszGetFileName());
        ASSERT_EQ(files.size(), 1u) << dds.pszGetFileName();
        const std::string strFile = Source(files[0]);
        EXPECT_EQ(CheckDdsSource(strFile, kDdsDeviceFile), std::vector<std::string>{}) << strFile;
        // Every field fits where it stands.
        EXPECT_EQ(strFile.find("WARNING"), std::string::npos) << strFile;
        for (const std::string& s : c.lines) EXPECT_NE(strFile.find(s), std::string::npos) << s << "\n" << strFile;
        JnObj* pTopic = dds.pobjGetFirstTopic();
        if (std::strcmp(c.pszFunction, "Maintain Products") != 0) {
            EXPECT_EQ(pTopic, nullptr);
            continue;
        }
        // The option takes its two values, each of which raises its event.
        EXPECT_NE(strFile.find("VALUES( '2' '4' )"), std::string::npos) << strFile;
        // The screen's help topic becomes its panel group, as the driver writes it.
        ASSERT_NE(pTopic, nullptr);
        EXPECT_STREQ(pTopic->pszGetName(), "Order Help Panel");
        // The base region's whole-screen help is the topic's, excluded from the others'; the
        // default group is for a screen without topic.
        const std::string strGroupName = JnDDSPnlGenerator::HelpModule(pTopic, gen.pkGetTopFnc());
        ASSERT_FALSE(strGroupName.empty());
        const std::string strWhole = "HLPPNLGRP( " + strGroupName + " " + strGroupName + " )\n";
        const size_t iWhole = strFile.find(strWhole);
        EXPECT_NE(iWhole, std::string::npos) << strWhole << strFile;
        EXPECT_NE(strFile.find("HLPEXCLD", iWhole), std::string::npos) << strFile;
        EXPECT_EQ(strFile.find("RYSYDFTHLP"), std::string::npos) << strFile;
        int fHasText = 0;
        ASSERT_TRUE(devices.loadTopic && devices.loadTopic(pTopic, fHasText));
        EXPECT_TRUE(fHasText);
        ASSERT_TRUE(devices.panelGroup);
        std::unique_ptr<JnPanelGroupStep> pUIM = devices.panelGroup(pTopic);
        ASSERT_NE(pUIM, nullptr);
        pUIM->ChooseTopicType();
        EXPECT_EQ(pUIM->fGeneratePanelGroup(pFunction, gen.pkGetDevFiles()), 1) << Messages(*pApp);
        EXPECT_EQ(pUIM->iGetErrorCount(), 0);
        std::vector<std::string> groups;
        for (const std::string& strGroupFile : Sources(".UIM"))
            if (strGroupFile.rfind("uimtopic/", 0) == 0) groups.push_back(strGroupFile);
        ASSERT_EQ(groups.size(), 1u);
        const std::string strGroup = Source(groups[0]);
        EXPECT_EQ(CheckUimSource(strGroup), std::vector<std::string>{}) << strGroup;
        EXPECT_NE(strGroup.find("Order help panel"), std::string::npos) << strGroup;
    }
    pApp->ExitInstance();
}

namespace {
// The member's definitions: from its first file or input line up to its first calculation.
std::string Definitions(const std::string& strMember)
{
    std::string str;
    int fIn = 0;
    for (const std::string& strLine : SplitLines(strMember)) {
        if (strLine.size() > 5 && strLine[5] == 'C') break;
        if (strLine.size() > 5 && (strLine[5] == 'F' || strLine[5] == 'E' || strLine[5] == 'I')) fIn = 1;
        if (fIn) str += strLine + "\n";
    }
    return str;
}
} // namespace

// "Price Check" declares its inputs, outputs, locals (the five-occurrence one too) and
// environment fields, the constants of the Price Status values its code names, the work
// fields and the shared constants; "Maintain Products" declares its display file with its
// indicator areas and the cursor, region and subfile fields; "List Products" its printer file
// with the print counters. The definitions of both members are golden files.
TEST_F(HostDevicesSampleTest, TheSamplesMembersDeclareTheirVariablesDevicesAndWorkFields)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    struct Case {
        const char* pszFunction;
        const char* pszFile;
        const char* pszGolden;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {"Price Check",
         "PRCCHK",
         "prcchk-defs.rpg",
         {"Variable Definitions for Price Check", "Program Constants Definitions for Price Check", "YZSCF1", "YZDTV8"}},
        {"Maintain Products",
         "MNTPRD",
         "mntprd-defs.rpg",
         {"DDS Display File definition", "WORKSTN", "DDS Indicator Array definitions",
          // The cursor fields, the grid region's flag and its fields, the next region's flag.
          "Current cursor row position. Initialize to 1\n     I I            1                     P  21  220",
          "Region Products. Initialize usage to Visible\n     I I            '1'                      25  25 ",
          "Initialize to No.\n     I I            '0'                      39  39 ",
          "Region Product Selection. Initialize usage to Visible\n     I I            '1'                      40  "
          "40 "}},
        {"List Products",
         "LSTPRD",
         nullptr,
         {"DDS Report File definition", "PRINTER", "Panel print line counter",
          "Panel print New-Page flag. Initialize to ON"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszFunction);
        JnObj* pFunction = Find(pk_TYPE_Function, c.pszFunction);
        ASSERT_NE(pFunction, nullptr);
        JnGnrNewRun();
        {
            JnRPGGenerator gen(pFunction, 0);
            ASSERT_FALSE(gen.fCannotGenerate());
            gen.Generate();
        }
        std::vector<std::string> members = Sources(std::string(c.pszFile) + ".rpg");
        ASSERT_EQ(members.size(), 1u);
        const std::string strMember = Source(members[0]);
        EXPECT_EQ(CheckRpgSource(strMember, 0), std::vector<std::string>{}) << strMember;
        for (const std::string& s : c.parts) EXPECT_NE(strMember.find(s), std::string::npos) << s << "\n" << strMember;
        if (!c.pszGolden) continue;
        const std::string strGolden = std::string(TARN_RPGGOLDEN_DIR) + "/" + c.pszGolden;
        if (std::getenv("TARN_WRITE_GOLDEN")) WriteFileBytes(strGolden, Definitions(strMember));
        EXPECT_EQ(Definitions(strMember), ReadFileBytes(strGolden));
    }
    pApp->ExitInstance();
}

// A display file's implementation name of 9 or 10 characters is declared with its first 8.
TEST_F(HostDevicesSampleTest, ADisplayFileOfALongNameIsDeclaredWithItsFirstEight)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnLocalMdl& mdl = *pApp->pkLocalMdl;
    JnObj* pFunction = Find(pk_TYPE_Function, "Maintain Products");
    JnObj* pPanel = Find(pk_TYPE_Panel, "Product Screen");
    ASSERT_TRUE(pFunction && pPanel);
    // The panel's own names, scoped under its function, are the display file's.
    JnObj* pName = mdl.NewObject("PRODSCREEN", pk_TYPE_Name, nullptr);
    ASSERT_NE(pName, nullptr);
    ASSERT_NE(mdl.NewTriple(pPanel, pk_VERB_PnlImplNme->Alias(), pName, nullptr, 1, 1), nullptr);
    ASSERT_NE(mdl.NewTriple(pPanel, pk_VERB_PnlFileNme->Alias(), pName, nullptr, 1, 1), nullptr);
    JnGnrNewRun();
    {
        JnRPGGenerator gen(pFunction, 0);
        ASSERT_FALSE(gen.fCannotGenerate());
        gen.Generate();
    }
    const std::vector<std::string> members = Sources("MNTPRD.rpg");
    ASSERT_EQ(members.size(), 1u);
    const std::string strMember = Source(members[0]);
    EXPECT_EQ(CheckRpgSource(strMember, 0), std::vector<std::string>{}) << strMember;
    std::vector<std::string> files;
    for (const std::string& str : SplitLines(strMember))
        if (str.size() > 14 && str[5] == 'F' && str[6] != '*' && str[6] != ' ') files.push_back(str.substr(6, 9));
    // The name in 7 to 14, the file type after it.
    EXPECT_EQ(files, std::vector<std::string>{"PRODSCREC"}) << strMember;
    pApp->ExitInstance();
}

namespace {
// "Price Check"'s generator whose view object two more functions' uses count, as called
// functions sharing the view would.
class SharedViewGenerator : public JnRPGGenerator {
public:
    explicit SharedViewGenerator(JnObj* pFunction) : JnRPGGenerator(pFunction, 0) {}
    void GenFunctionCode() override
    {
        JnRPGGenerator::GenFunctionCode();
        JnGenRPGFnc* pTop = pkGetTopFnc();
        JnGenRPGVw* pView = pTop ? pTop->pkGetGenView() : nullptr;
        if (!pView) return;
        for (int i = 0; i < 2; ++i) pkGetGenVw(pTop, pView->pkGetVariable(), pView->pobjGetRealObject());
    }
};
} // namespace

// A view used by three functions is declared once, by its owner, with three occurrences; used
// by one, without occurrences (the golden above).
TEST_F(HostDevicesSampleTest, AViewOfThreeUsersIsAStructureOfThreeOccurrences)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnObj* pFunction = Find(pk_TYPE_Function, "Price Check");
    ASSERT_NE(pFunction, nullptr);
    JnGnrNewRun();
    {
        SharedViewGenerator gen(pFunction);
        ASSERT_FALSE(gen.fCannotGenerate());
        ASSERT_NE(gen.pkGetTopFnc()->pkGetGenView(), nullptr);
        gen.Generate();
        EXPECT_EQ(gen.pkGetTopFnc()->pkGetGenView()->iGetUsers(), 3);
    }
    const std::vector<std::string> members = Sources("PRCCHK.rpg");
    ASSERT_EQ(members.size(), 1u);
    const std::string strMember = Source(members[0]);
    EXPECT_NE(strMember.find("      * View\n     IV0000E     IDS                          3\n"), std::string::npos)
        << strMember;
    EXPECT_EQ(CheckRpgSource(strMember, 0), std::vector<std::string>{}) << strMember;
    pApp->ExitInstance();
}
