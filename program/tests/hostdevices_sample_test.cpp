// The sample's host device files: the "gen" batch writes "List Products" with the printer file
// of "Product Listing"; the display files of "Maintain Products" ("Product Screen" with its
// subfile option) and "Pick Product" (the window "Product Window" with its message lines),
// written by the display file generator on their device lists, and the panel group of the
// help topic "Product Screen" names. Our device file and panel group checkers pass them all.
#include "hostagent/check/hostfilecheck.h"
#include "program/tests/sample_fixture.h"

#include "program/gen/base/jngendriver.h"
#include "program/gen/base/jngnr.h"
#include "program/gen/rpggen/pddsgen/jnddspnlgen.h"
#include "program/gen/rpggen/jnddsfmt.h"
#include "program/gen/rpggen/jnddspnl.h"
#include "program/gen/rpggen/jnddsrgn.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jngenrpgvw.h"
#include "program/gen/rpggen/jnrpggenerator.h"
#include "program/gen/rpggen/rpgivgen/jnrpgivgenerator.h"
#include "program/genui/batchgen.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/query/jnadmemstr.h"
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlelem.h"
#include "repository/metadata/jnbasicobj.h"

#include "repository/genobj/jnbuildopt.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "winbase/error/errstore.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "testsupport/tempdir.h"
#include "platform/ryutil/rytextlines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// The audit file the inserted source code of "Maintain Products" writes: a file of the host,
// not of the model.
const char kAuditFile[] = "     A          R PRDAUDR\n";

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
    // The listing opens its file, starts a page, prints the products under the overflow test
    // with a new page past it, and closes.
    for (const char* psz : {"OPEN ", "Skip to Header", "Overflow OFF?", "OK Overflow?", "Overflow ON?", "CLOSE"})
        EXPECT_NE(strMember.find(psz), std::string::npos) << psz << "\n" << strMember;
    // The create command of a printer file.
    EXPECT_NE(strPrinter.find("     Z* CRTPRTF\n"), std::string::npos) << strPrinter;
    // The products' fields after their labels.
    for (const char* psz : {"'Product Code'", "TEXT( 'Product Code' )", "'Product Name'", "TEXT( 'Product Name' )"})
        EXPECT_NE(strPrinter.find(psz), std::string::npos) << psz << "\n" << strPrinter;
    // The heading's and the closing's texts stand as constants in their bands' records, the
    // closing's before the file's closing rule.
    const size_t iHeading = strPrinter.find("TEXT( 'Listing Heading' )");
    const size_t iProducts = strPrinter.find("'Products    '");
    const size_t iClosing = strPrinter.find("TEXT( 'Listing Closing' )");
    const size_t iEnd = strPrinter.find("'End of list '");
    ASSERT_NE(iHeading, std::string::npos) << strPrinter;
    ASSERT_NE(iClosing, std::string::npos) << strPrinter;
    EXPECT_GT(iProducts, iHeading) << strPrinter;
    EXPECT_LT(iProducts, strPrinter.find("R ZFM2")) << strPrinter;
    EXPECT_GT(iEnd, iClosing) << strPrinter;
    EXPECT_LT(iEnd, strPrinter.rfind("     A* *****")) << strPrinter;
    // The marked panel functions' members, each with its display file; the screen's help is
    // one panel group under the topic's own name, which the display files of both functions
    // showing it and the member calling it on F1 name.
    for (const char* pszMember : {"rpg400/MNTPRD.rpg", "rpg400/PCKPRD.rpg", "rpgiv/BRWPRD.rpg"})
        EXPECT_TRUE(fs::exists(m_dir.File(std::string("src/") + pszMember))) << pszMember << "\n" << strLog;
    std::vector<std::string> displays;
    for (const std::string& strFile : printers)
        if (strFile.rfind("rpg400dsp/", 0) == 0 || strFile.rfind("rpgivdsp/", 0) == 0) displays.push_back(strFile);
    ASSERT_EQ(displays.size(), 3u) << strLog;
    int nHelped = 0;
    for (const std::string& strFile : displays) {
        const std::string strDisplay = Source(strFile);
        EXPECT_EQ(CheckDdsSource(strDisplay, kDdsDeviceFile), std::vector<std::string>{}) << strDisplay;
        nHelped += strDisplay.find("HLPPNLGRP( ORDHLPPN ORDHLPPN )") != std::string::npos;
    }
    EXPECT_EQ(nHelped, 2) << strLog;
    EXPECT_NE(Source("rpg400/MNTPRD.rpg").find("'ORDHLPPN  *LIBL     -"), std::string::npos);
    std::vector<std::string> groups;
    for (const std::string& strFile : printers)
        if (strFile.rfind("uimtopic/", 0) == 0) groups.push_back(strFile);
    EXPECT_EQ(groups, std::vector<std::string>{"uimtopic/ORDHLPPN.UIM"}) << strLog;
    // Every member the batch writes passes our checker under its name, and the cross-check with
    // the display and printer files its file descriptions name (and the audit file of the
    // inserted code).
    std::vector<std::string> checked;
    for (const std::string& strFile : printers) {
        const int fRPGIV = strFile.rfind("rpgiv/", 0) == 0;
        if (!fRPGIV && strFile.rfind("rpg400/", 0) != 0) continue;
        const std::string strName = fs::path(strFile).stem().string();
        const std::string strText = Source(strFile);
        EXPECT_EQ(CheckRpgSource(strText, fRPGIV, strName), std::vector<std::string>{}) << strText;
        std::vector<std::string> dds = {kAuditFile};
        for (const std::string& s : SplitLines(strText)) {
            if (s.size() < 46 || s[5] != 'F' || s[6] == ' ' || s[6] == '*') continue;
            if (s.find("WORKSTN") == std::string::npos && s.find("PRINTER") == std::string::npos) continue;
            std::string strDevice = s.substr(6, fRPGIV ? 10 : 8);
            strDevice.erase(strDevice.find_last_not_of(' ') + 1);
            for (const std::string& strDds : printers)
                if (fs::path(strDds).stem() == strDevice &&
                    (fs::path(strDds).extension() == ".dsp" || fs::path(strDds).extension() == ".prt"))
                    dds.push_back(Source(strDds));
        }
        EXPECT_EQ(CheckRpgDeviceFiles(strText, fRPGIV, dds), std::vector<std::string>{}) << strText;
        checked.push_back(strFile);
    }
    std::sort(checked.begin(), checked.end());
    EXPECT_EQ(checked, (std::vector<std::string>{"rpg400/LSTPRD.rpg", "rpg400/MNTPRD.rpg", "rpg400/PCKPRD.rpg",
                                                 "rpg400/PRCCHK.rpg", "rpg400/PRCHST.rpg", "rpgiv/BRWPRD.rpg",
                                                 "rpgiv/PRCCHK4.rpg"}));
    EXPECT_EQ(CheckUimSource(Source("uimtopic/ORDHLPPN.UIM")), std::vector<std::string>{});
    // Built with its functions, the topic's own request is left out, which the log says.
    EXPECT_NE(strLog.find("'Topic: Order Help Panel' will be built as an auxiliary object"), std::string::npos)
        << strLog;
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
    const JnRPGDeviceGenerators devices = RPGDeviceGenerators();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszFunction);
        JnObj* pFunction = Find(pk_TYPE_Function, c.pszFunction);
        JnObj* pPanel = Find(pk_TYPE_Panel, c.pszPanel);
        ASSERT_TRUE(pFunction && pPanel);
        JnGnrNewRun();
        JnRPGGenerator gen(pFunction);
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
        EXPECT_NE(strFile.find("VALUES( '1' '4' )"), std::string::npos) << strFile;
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
            JnRPGGenerator gen(pFunction);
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
        JnRPGGenerator gen(pFunction);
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
    // The name in 7 to 14, the file type after it; the product file the screen fetches from
    // before it.
    EXPECT_EQ(files, (std::vector<std::string>{"PRDAUD  O", "PRODLF  I", "PRODSCREC"})) << strMember;
    pApp->ExitInstance();
}

namespace {
// "Price Check"'s generator whose view object two more functions' uses count, as called
// functions sharing the view would.
class SharedViewGenerator : public JnRPGGenerator {
public:
    explicit SharedViewGenerator(JnObj* pFunction) : JnRPGGenerator(pFunction) {}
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

namespace {
// A generator that writes the test's lines after the function's own code.
class IndicatorGenerator : public JnRPGGenerator {
public:
    IndicatorGenerator(JnObj* pFunction, std::function<void(JnRPGGenerator&)> fn)
        : JnRPGGenerator(pFunction), m_fn(std::move(fn))
    {
    }
    void GenFunctionCode() override
    {
        JnRPGGenerator::GenFunctionCode();
        SetSeqKey(kRPGKeyCalculations, 0, kRPGPosBody);
        m_fn(*this);
    }

private:
    std::function<void(JnRPGGenerator&)> m_fn;
};
} // namespace

// "Price Check" is a whole program in both parameter interface modes: its entry list and
// moves, its code, *INZSR, YEXIT, CMDEXC, *PSSR, its work fields and definitions; each member
// is a golden file and passes our checker. "Maintain Products" sets a format's indicator
// through its array, asks for a colour display and closes its display file in YEXIT.
TEST_F(HostDevicesSampleTest, ThePriceCheckMemberIsWholeInBothInterfaceModes)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    SetBuildOption("Options", "GenerateHeader", "0");
    auto Member = [&](const char* pszFunction, const char* pszFile) {
        JnObj* pFunction = Find(pk_TYPE_Function, pszFunction);
        EXPECT_NE(pFunction, nullptr);
        if (!pFunction) return std::string();
        JnGnrNewRun();
        {
            JnRPGGenerator gen(pFunction);
            EXPECT_FALSE(gen.fCannotGenerate());
            gen.Generate();
        }
        const std::vector<std::string> members = Sources(std::string(pszFile) + ".rpg");
        EXPECT_EQ(members.size(), 1u);
        return members.empty() ? std::string() : Source(members[0]);
    };
    struct Mode {
        const char* pszValue;
        const char* pszGolden;
        std::vector<std::string> parts;
    };
    const Mode modes[] = {
        {"1",
         "prcchk-frame.rpg",
         {"     C           *ENTRY    PLIST", "     C                     MOVELV00007    V00006",
          "     C                     MOVELV0000A    V0000B"}},
        {"0",
         "prcchk-frame0.rpg",
         {"     C           *ENTRY    PLIST", "     C                     PARM           PZ"}},
    };
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.pszValue);
        SetBuildOption("RPG400Fnc", "Parameter_Interface", m.pszValue);
        const std::string strMember = Member("Price Check", "PRCCHK");
        EXPECT_EQ(CheckRpgSource(strMember, 0), std::vector<std::string>{}) << strMember;
        for (const std::string& s : m.parts) EXPECT_NE(strMember.find(s), std::string::npos) << s << "\n" << strMember;
        for (const char* psz : {"*INZSR    BEGSR", "YEXIT     BEGSR", "CMDEXC    BEGSR", "*PSSR     BEGSR",
                                "CALL 'YRYPSSR'", "PARM           YZPGDS", "EXSR YEXIT"})
            EXPECT_NE(strMember.find(psz), std::string::npos) << psz << "\n" << strMember;
        // Without a panel there is no colour test and no attribute table.
        EXPECT_EQ(strMember.find("YRYDSP"), std::string::npos) << strMember;
        EXPECT_EQ(strMember.find("ZZAT"), std::string::npos) << strMember;
        const std::string strGolden = std::string(TARN_RPGGOLDEN_DIR) + "/" + m.pszGolden;
        if (std::getenv("TARN_WRITE_GOLDEN")) WriteFileBytes(strGolden, strMember);
        EXPECT_EQ(strMember, ReadFileBytes(strGolden));
    }
    SetBuildOption("RPG400Fnc", "Parameter_Interface", "1");
    // A format's indicator goes through "JZ": its place in the format's array, commented with
    // the indicator array and its number, then the array element.
    std::string strReference, strPlace, strComment, strFormat, strArea, strRegion;
    JnObj* pScreenFunction = Find(pk_TYPE_Function, "Maintain Products");
    ASSERT_NE(pScreenFunction, nullptr);
    JnGnrNewRun();
    {
        IndicatorGenerator gen(pScreenFunction, [&](JnRPGGenerator& g) {
            JnGenDDSPnl* pDev = g.pkGetPanelFile();
            ASSERT_NE(pDev, nullptr);
            JnDDSRegion* pRegion = pDev->rkGetDDSRegions().PeekHead();
            ASSERT_NE(pRegion, nullptr);
            JnDDSRecFmt* pFormat = pRegion->pkGetRecFmt(0);
            ASSERT_NE(pFormat, nullptr);
            g.GenSetIndicator(pFormat, pRegion->pkGetElem(), 1, kIndSet132);
            const int iNumber = pFormat->iGetIndicator(pRegion->pkGetElem(), kIndSet132, 0);
            ASSERT_GT(iNumber, 0);
            char sz[256] = "";
            strPlace = std::to_string(pFormat->iGetArrayOffset() + iNumber - 1);
            strComment = std::string(pFormat->pszGetIndicatorArray(sz)) + "," + std::to_string(iNumber);
            strReference = std::string(pFormat->pszGetArrayName(sz)) + ",JZ";
            // A chain sets its indicator for not found and for error; a write loads the
            // format's indicators first.
            strFormat = pFormat->pszGetName(sz);
            strArea = pFormat->pszGetIndicatorArray(sz);
            strRegion = pFormat->pszGetRegionName(sz);
            g.GenChainFormat("K1", pFormat, 88);
            g.GenWriteFormat(pFormat);
        });
        gen.Generate();
    }
    const std::string strScreen = Source(Sources("MNTPRD.rpg").at(0));
    EXPECT_EQ(CheckRpgSource(strScreen, 0), std::vector<std::string>{}) << strScreen;
    // The scripted lines stand before the chain; the function's own start sets indicators too.
    const size_t iIndex = strScreen.rfind("     C                     Z-ADD" + strPlace,
                                          strScreen.find("     C           K1        CHAIN"));
    ASSERT_NE(iIndex, std::string::npos) << strPlace << "\n" << strScreen;
    const std::string strIndex = strScreen.substr(iIndex, strScreen.find('\n', iIndex) - iIndex);
    EXPECT_EQ(strIndex.substr(42, 6), "JZ    ") << strIndex;
    EXPECT_NE(strIndex.find(strComment), std::string::npos) << strIndex;
    const size_t iNext = strScreen.find('\n', iIndex) + 1;
    const std::string strSet = strScreen.substr(iNext, strScreen.find('\n', iNext) - iNext);
    EXPECT_EQ(strSet.substr(27, 10), "MOVEL*ON  ") << strSet;
    EXPECT_EQ(strSet.substr(42, strReference.size()), strReference) << strSet;
    const size_t iChain = strScreen.find("     C           K1        CHAIN" + strFormat);
    ASSERT_NE(iChain, std::string::npos) << strScreen;
    const std::string strChain = strScreen.substr(iChain, strScreen.find('\n', iChain) - iChain);
    EXPECT_EQ(strChain.substr(53, 4), "8888") << strChain;
    EXPECT_EQ(strChain.substr(57, 2), "  ") << strChain;
    EXPECT_NE(strChain.find(strRegion), std::string::npos) << strChain;
    const std::string strLoad = "     C                     MOVEA" + strArea;
    const size_t iLoad = strScreen.find(strLoad, iChain);
    ASSERT_NE(iLoad, std::string::npos) << strScreen;
    EXPECT_EQ(strScreen.substr(iLoad + 42, 3), "*IN") << strScreen;
    EXPECT_NE(strScreen.find("     C                     WRITE" + strFormat, iLoad), std::string::npos) << strScreen;
    for (const char* psz : {"CALL 'YRYDSP'", "ZZAS1", "ZZAS2", "CLOSE", "OPEN"})
        EXPECT_NE(strScreen.find(psz), std::string::npos) << psz << "\n" << strScreen;
    pApp->ExitInstance();
}

// Price Check's While compares an element of its packed Price Steps array: the element is
// moved into a work structure and compared through its packed subfield, and the member
// declares both (a member that used them undeclared would not compile on the host). Price
// Check IV has the same While in RPG IV.
TEST_F(HostDevicesSampleTest, ThePriceStepsElementIsComparedThroughAWorkStructureTheMemberDeclares)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    SetBuildOption("Options", "GenerateHeader", "0");
    const struct {
        int fRPGIV;
        const char* pszFunction;
        const char* pszFile;
    } cases[] = {{0, "Price Check", "rpg400/PRCCHK.rpg"}, {1, "Price Check IV", "rpgiv/PRCCHK4.rpg"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszFunction);
        const int fRPGIV = c.fRPGIV;
        JnObj* pFunction = Find(pk_TYPE_Function, c.pszFunction);
        ASSERT_NE(pFunction, nullptr);
        JnGnrNewRun();
        std::unique_ptr<JnRPGGeneratorBase> pGen;
        if (fRPGIV)
            pGen = std::make_unique<JnRPGIVGenerator>(pFunction);
        else
            pGen = std::make_unique<JnRPGGenerator>(pFunction);
        EXPECT_EQ(pGen->Generate(), 1) << Messages(*pApp);
        const std::string strMember = Source(c.pszFile);
        ASSERT_FALSE(strMember.empty());
        EXPECT_EQ(CheckRpgSource(strMember, fRPGIV), std::vector<std::string>{}) << strMember;
        auto Trimmed = [](const std::string& str, size_t iFrom, size_t iTo) {
            std::string s = str.size() >= iFrom ? str.substr(iFrom - 1, iTo - iFrom + 1) : "";
            s.erase(0, s.find_first_not_of(' '));
            s.erase(s.find_last_not_of(' ') + 1);
            return s;
        };
        const std::vector<std::string> lines = SplitLines(strMember);
        std::string strStructure, strCompared;
        for (size_t i = 0; i + 1 < lines.size(); ++i) {
            const std::string& str = lines[i];
            if (str.size() < 6 || str[5] != 'C') continue;
            const std::string strOp = fRPGIV ? Trimmed(str, 26, 35) : Trimmed(str, 28, 32);
            const std::string strF2 = fRPGIV ? Trimmed(str, 36, 49) : Trimmed(str, 33, 42);
            if (strOp.rfind("MOVEA", 0) != 0 || strF2.rfind("AY1", 0) != 0) continue;
            strStructure = fRPGIV ? Trimmed(str, 50, 63) : Trimmed(str, 43, 48);
            strCompared = fRPGIV ? Trimmed(lines[i + 1], 12, 25) : Trimmed(lines[i + 1], 18, 27);
            break;
        }
        ASSERT_FALSE(strStructure.empty()) << strMember;
        ASSERT_NE(strCompared, strStructure) << strMember;
        // The structure's header, then its one subfield: packed, 7 digits and 2 decimals in
        // the 4 bytes of an element.
        const std::string strHeader = fRPGIV ? "     D " + strStructure : "     I" + strStructure;
        const auto itHeader = std::find_if(lines.begin(), lines.end(), [&](const std::string& str) {
            return str.rfind(strHeader, 0) == 0 &&
                   (fRPGIV ? Trimmed(str, 24, 25) == "DS" : Trimmed(str, 19, 20) == "DS");
        });
        ASSERT_NE(itHeader, lines.end()) << strMember;
        auto itSubfield = std::find_if(itHeader + 1, lines.end(),
                                       [](const std::string& str) { return str.size() > 6 && str[6] != '*'; });
        ASSERT_NE(itSubfield, lines.end());
        if (fRPGIV) {
            EXPECT_EQ(Trimmed(*itSubfield, 7, 21), strCompared) << *itSubfield;
            EXPECT_EQ(Trimmed(*itSubfield, 33, 42), "7P 2") << *itSubfield;
        } else {
            EXPECT_EQ(Trimmed(*itSubfield, 53, 58), strCompared) << *itSubfield;
            EXPECT_EQ(Trimmed(*itSubfield, 43, 52), "P   1   42") << *itSubfield;
        }
    }
    pApp->ExitInstance();
}

namespace {
// "Price Check"'s generator whose view is used for update, its records changed or not.
class UpdatingGenerator : public JnRPGGenerator {
public:
    UpdatingGenerator(JnObj* pFunction, int fChanged) : JnRPGGenerator(pFunction), m_fChanged(fChanged) {}
    void GenFunctionCode() override
    {
        JnRPGGenerator::GenFunctionCode();
        JnGenRPGVw* pView = pkGetTopFnc() ? pkGetTopFnc()->pkGetGenView() : nullptr;
        if (!pView) return;
        pView->SetAccessMode('U');
        pView->SetChanged(m_fChanged);
    }

private:
    int m_fChanged;
};
} // namespace

// A file opened for update is opened by *INZSR; one in which nothing was updated gets the
// dummy release with its warning in YEXIT, one updated none.
TEST_F(HostDevicesSampleTest, AFileOpenedForUpdateWithoutAnUpdateGetsTheDummyRelease)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnObj* pFunction = Find(pk_TYPE_Function, "Price Check");
    ASSERT_NE(pFunction, nullptr);
    for (int fChanged : {0, 1}) {
        SCOPED_TRACE(fChanged);
        std::string strFile;
        JnGnrNewRun();
        {
            UpdatingGenerator gen(pFunction, fChanged);
            ASSERT_NE(gen.pkGetTopFnc()->pkGetGenView(), nullptr);
            strFile = gen.pkGetTopFnc()->pkGetGenView()->pszGetRPGFileName(1);
            // "*View status" without values takes no status moves and reports nothing.
            EXPECT_EQ(gen.Generate(), 1);
            EXPECT_EQ(gen.iGetErrorCount(), 0);
        }
        const std::string strMember = Source(Sources("PRCCHK.rpg").at(0));
        EXPECT_EQ(CheckRpgSource(strMember, 0), std::vector<std::string>{}) << strMember;
        EXPECT_NE(strMember.find("     C                     OPEN " + strFile), std::string::npos) << strMember;
        const int fRelease = strMember.find("Dummy Release for RPG Compiler") != std::string::npos;
        EXPECT_EQ(fRelease, !fChanged) << strMember;
        EXPECT_EQ(strMember.find("W-BLD-1763:File '" + strFile + "' opened for update but no update found") !=
                      std::string::npos,
                  !fChanged)
            << strMember;
        EXPECT_EQ(strMember.find("     C                     UNLCK" + strFile) != std::string::npos, !fChanged)
            << strMember;
    }
    pApp->ExitInstance();
}

// The display-size indicators of a function's formats: a window asks the display's rows and
// sets them on for 27, a screen of 24 by 80 sets them off.
TEST_F(HostDevicesSampleTest, AWindowSetsItsDisplaySizeIndicatorsByTheDisplaysRows)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    struct Case {
        const char* pszFunction;
        const char* pszFile;
        int fWindow;
    };
    for (const Case& c : {Case{"Pick Product", "PCKPRD", 1}, Case{"Maintain Products", "MNTPRD", 0}}) {
        SCOPED_TRACE(c.pszFunction);
        JnObj* pFunction = Find(pk_TYPE_Function, c.pszFunction);
        ASSERT_NE(pFunction, nullptr);
        JnGnrNewRun();
        {
            // The function's begin, in its own diagram's code, sets them.
            JnRPGGenerator gen(pFunction);
            ASSERT_NE(gen.pkGetTopFnc()->pkGetDevFile(), nullptr);
            gen.Generate();
        }
        const std::string strMember = Source(Sources(std::string(c.pszFile) + ".rpg").at(0));
        EXPECT_EQ(CheckRpgSource(strMember, 0), std::vector<std::string>{}) << strMember;
        std::vector<std::string> sets;
        for (const std::string& s : SplitLines(strMember))
            if (s.size() > 48 && s.compare(27, 5, "MOVEL") == 0 &&
                ((s.find(",JZ") != std::string::npos && s.find("Set 132", 59) != std::string::npos) ||
                 s.compare(42, 6, "YY132C") == 0))
                sets.push_back(s.substr(32, 4) + (s.compare(42, 6, "YY132C") == 0 ? "132" : ""));
        ASSERT_FALSE(sets.empty()) << strMember;
        if (c.fWindow) {
            EXPECT_NE(strMember.find("     C           YYDNRW    IFEQ 27"), std::string::npos) << strMember;
            EXPECT_EQ(sets.front(), "*ON 132") << strMember;
            EXPECT_EQ(std::count(sets.begin(), sets.end(), "*OFF132"), 1) << strMember;
            EXPECT_EQ(std::count(sets.begin(), sets.end(), "*ON "), std::count(sets.begin(), sets.end(), "*OFF"));
        } else {
            // No test of the display's rows (For Page still counts its page in "YYDNRW").
            EXPECT_EQ(strMember.find("YYDNRW    IFEQ"), std::string::npos) << strMember;
            EXPECT_EQ(std::count(sets.begin(), sets.end(), "*OFF"), static_cast<long>(sets.size())) << strMember;
        }
    }
    pApp->ExitInstance();
}

// A read saves the format's response indicators into its array when the read's indicator is
// off (every format of the sample's screens has its function keys' indicators, so none shows
// a read without them). A format out of indicators sets "ERROR", which the host compiler
// refuses at that line, with the error in the member.
TEST_F(HostDevicesSampleTest, AReadSavesTheResponseIndicatorsAndAFormatOutOfIndicatorsSetsError)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnObj* pFunction = Find(pk_TYPE_Function, "Maintain Products");
    ASSERT_NE(pFunction, nullptr);
    std::vector<std::string> wanted;
    int anObjects[90] = {};
    JnGnrNewRun();
    {
        IndicatorGenerator gen(pFunction, [&](JnRPGGenerator& g) {
            JnGenDDSPnl* pDev = g.pkGetPanelFile();
            ASSERT_NE(pDev, nullptr);
            JnDDSRegion* pRegion = pDev->rkGetDDSRegions().PeekHead();
            ASSERT_NE(pRegion, nullptr);
            JnDDSRecFmt* pFormat = pRegion->pkGetRecFmt(0);
            ASSERT_NE(pFormat, nullptr);
            // A response indicator besides those the format has.
            ASSERT_GT(pFormat->iGetIndicator(&anObjects[0], kIndModified, 1), 0);
            char sz[256] = "";
            const std::string strArray = pFormat->pszGetArrayName(sz);
            wanted.push_back("*IN88|IFEQ|*OFF|");
            for (const JnDDSIndicator* pInd : pFormat->rkGetIndicators()) {
                if (!pInd->fResponse) continue;
                wanted.push_back("|Z-ADD|" + std::to_string(pFormat->iGetArrayOffset() + pInd->iNumber - 1) + "|JZ");
                wanted.push_back("|MOVE|*IN," + std::to_string(pInd->iNumber) + "|" + strArray + ",JZ");
            }
            wanted.push_back("|ENDIF||");
            g.PrintfComment("%s", "read begins");
            g.GenReadFormat(pFormat, 88);
            g.PrintfComment("%s", "read ends");
            // Every indicator given, the next set gives "ERROR".
            for (int i = 1; i < 90 && pFormat->iGetIndicator(&anObjects[i], kIndVisible, 1) != 0; ++i) {
            }
            g.GenSetIndicator(pFormat, pRegion->pkGetElem(), 1, kIndTruncate);
        });
        gen.Generate();
    }
    const std::string strMember = Source(Sources("MNTPRD.rpg").at(0));
    auto Col = [](const std::string& s, size_t iFrom, size_t iTo) {
        std::string str = s.size() >= iFrom ? s.substr(iFrom - 1, iTo - iFrom + 1) : "";
        const size_t a = str.find_first_not_of(' ');
        return a == std::string::npos ? std::string() : str.substr(a, str.find_last_not_of(' ') - a + 1);
    };
    std::vector<std::string> read;
    std::vector<std::string>* pInto = nullptr;
    std::string strError;
    for (const std::string& s : SplitLines(strMember)) {
        if (s.find("* read begins") != std::string::npos) pInto = &read;
        if (s.find("* read ends") != std::string::npos) pInto = nullptr;
        if (s.size() < 7 || s[5] != 'C' || s[6] == '*') continue;
        const std::string strLine = Col(s, 18, 27) + "|" + Col(s, 28, 32) + "|" + Col(s, 33, 42) + "|" + Col(s, 43, 48);
        if (pInto && Col(s, 28, 32) != "READ") pInto->push_back(strLine);
        if (Col(s, 43, 48) == "ERROR") strError = strLine;
    }
    EXPECT_EQ(read, wanted) << strMember;
    EXPECT_EQ(strError, "|MOVEL|*ON|ERROR") << strMember;
    EXPECT_NE(strMember.find("BLD-1543"), std::string::npos) << strMember;
    pApp->ExitInstance();
}

namespace {
// The names a display file gives its record formats.
std::vector<std::string> DdsRecords(const std::string& strFile)
{
    std::vector<std::string> names;
    for (const DdsRecordFormat& format : DdsRecordFormats(strFile)) names.push_back(format.strName);
    return names;
}

// The times the text stands in the member.
int iCountOf(const std::string& strText, const std::string& strPart)
{
    int n = 0;
    for (size_t i = strText.find(strPart); i != std::string::npos; i = strText.find(strPart, i + 1)) ++n;
    return n;
}

// The member without its lines that hold the text.
std::string WithoutLines(const std::string& strMember, const std::string& strText)
{
    std::string str;
    for (const std::string& s : SplitLines(strMember))
        if (s.find(strText) == std::string::npos) str += s + "\n";
    return str;
}

// The record formats a member's calculations write and read (factor 2 of WRITE, READ, READC,
// UPDAT; a view's record is fetched by CHAIN).
// The record names the member's F lines give the database files (RENAME, RPG and RPG IV).
std::vector<std::string> DatabaseRecords(const std::string& strMember)
{
    std::vector<std::string> names;
    for (const std::string& s : SplitLines(strMember)) {
        if (s.size() < 7 || s[5] != 'F' || s[6] == '*') continue;
        size_t i = s.find("KRENAME");
        std::string str;
        if (i != std::string::npos) {
            str = s.substr(i + 7);
        } else if ((i = s.find("RENAME(")) != std::string::npos && s.find(':', i) != std::string::npos) {
            const size_t iColon = s.find(':', i);
            str = s.substr(iColon + 1, s.find(')', iColon) - iColon - 1);
        }
        str.erase(str.find_last_not_of(' ') + 1);
        if (!str.empty()) names.push_back(str);
    }
    return names;
}

// The display records the member writes, reads and updates (not its database records).
std::vector<std::string> MemberFormats(const std::string& strMember)
{
    std::vector<std::string> names;
    const std::vector<std::string> database = DatabaseRecords(strMember);
    for (const std::string& s : SplitLines(strMember)) {
        if (s.size() < 33 || s[5] != 'C' || s[6] == '*') continue;
        std::string strOp = s.substr(27, 5);
        strOp.erase(strOp.find_last_not_of(' ') + 1);
        if (strOp != "WRITE" && strOp != "READ" && strOp != "READC" && strOp != "UPDAT") continue;
        std::string str = s.substr(32, std::min<size_t>(10, s.size() - 32));
        str.erase(str.find_last_not_of(' ') + 1);
        if (std::find(database.begin(), database.end(), str) == database.end()) names.push_back(str);
    }
    return names;
}
} // namespace

// "Maintain Products" and "Pick Product" run their screens: the loop with the keys F3, Enter
// and F1 raising their events, the blocks testing them, F3 leaving the loop. Member and display
// file agree: every record format the member writes or reads is one of the display file's, and
// every record of the display file that the loop shows is written.
TEST_F(HostDevicesSampleTest, ThePanelFunctionsRunTheirScreenLoopsOnTheirDisplayFilesRecords)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    struct Case {
        const char* pszFunction;
        const char* pszPanel;
        const char* pszFile;
    };
    for (const Case& c :
         {Case{"Maintain Products", "Product Screen", "MNTPRD"}, Case{"Pick Product", "Product Window", "PCKPRD"}}) {
        SCOPED_TRACE(c.pszFunction);
        JnObj* pFunction = Find(pk_TYPE_Function, c.pszFunction);
        JnObj* pPanel = Find(pk_TYPE_Panel, c.pszPanel);
        ASSERT_TRUE(pFunction && pPanel);
        JnGnrNewRun();
        JnRPGGenerator gen(pFunction);
        ASSERT_FALSE(gen.fCannotGenerate());
        EXPECT_EQ(gen.Generate(), 1) << Messages(*pApp);
        const std::vector<std::string> members = Sources(std::string(c.pszFile) + ".rpg");
        ASSERT_EQ(members.size(), 1u);
        const std::string strMember = Source(members[0]);
        EXPECT_EQ(CheckRpgSource(strMember, 0), std::vector<std::string>{}) << strMember;
        for (const char* psz : {"DO   *HIVAL", "CALL 'YRYEVT'", "ZZFKEY    WHEQ 'F03'", "ZZFKEY    WHEQ 'ENTER'",
                                "ZZFKEY    WHEQ 'F01'", "GOTO ZEF"})
            EXPECT_NE(strMember.find(psz), std::string::npos) << psz << "\n" << strMember;
        EXPECT_EQ(strMember.find("BLD-1950"), std::string::npos) << strMember;
        // The screen's subfile is declared; the window has none (its message subfile is the
        // host's to fill from the program message queue).
        EXPECT_EQ(iCountOf(strMember, "KSFILE"), std::strcmp(c.pszFile, "MNTPRD") == 0 ? 1 : 0) << strMember;
        JnDDSPnlGenerator dds(pPanel, gen.pkGetDevFiles());
        EXPECT_EQ(dds.Generate(), 1) << Messages(*pApp);
        const std::vector<std::string> files = Sources(dds.pszGetFileName());
        ASSERT_EQ(files.size(), 1u);
        const std::string strFile = Source(files[0]);
        EXPECT_EQ(CheckDdsSource(strFile, kDdsDeviceFile), std::vector<std::string>{}) << strFile;
        const std::vector<std::string> records = DdsRecords(strFile);
        const std::vector<std::string> used = MemberFormats(strMember);
        ASSERT_FALSE(used.empty()) << strMember;
        EXPECT_EQ(CheckRpgDeviceFiles(strMember, 0, {strFile, kAuditFile}), std::vector<std::string>{}) << strMember;
        // The regions' formats are all written, and the keys the loop decodes are the file's.
        for (JnDDSRegion* pRegion : static_cast<JnGenDDSPnl*>(gen.pkGetDevFiles()->PeekHead())->rkGetDDSRegions()) {
            char sz[256];
            const std::string strFormat = pRegion->pkGetRecFmt(0)->pszGetName(sz);
            EXPECT_NE(std::find(used.begin(), used.end(), strFormat), used.end()) << strFormat;
            EXPECT_NE(std::find(records.begin(), records.end(), strFormat), records.end()) << strFormat;
            EXPECT_NE(strMember.find(pRegion->pkGetRecFmt(0)->pszGetIndicatorArray(sz)), std::string::npos);
        }
        for (const char* psz : {"CF03(", "CF01("}) EXPECT_NE(strFile.find(psz), std::string::npos) << psz << strFile;
    }
    pApp->ExitInstance();
}

namespace {
// The statement texts of the function's stored diagram, depth first.
void StatementTexts(JnADBlock* pBlock, std::vector<std::string>& texts, std::vector<JnADBlock*>& blocks)
{
    for (JnADBlock* p : pBlock->rkGetChildren()) {
        char sz[1024] = "";
        if (p->eGetKind() != BLK_COMMENT) {
            const char* psz = p->pszGetStatementText(sz, sizeof sz);
            texts.push_back(psz ? psz : "");
            blocks.push_back(p);
        }
        StatementTexts(p, texts, blocks);
    }
}

::testing::AssertionResult InOrder(const std::vector<std::string>& texts, const std::vector<std::string>& parts)
{
    size_t i = 0;
    for (const std::string& strPart : parts) {
        while (i < texts.size() && texts[i].find(strPart) == std::string::npos) ++i;
        if (i == texts.size()) return ::testing::AssertionFailure() << "\"" << strPart << "\" not found in order";
        ++i;
    }
    return ::testing::AssertionSuccess();
}
} // namespace

// "Maintain Products" and "Browse Products" go through the products chosen by their option
// (For Each Selected: "Remove" removes the row, "Select" puts the focus on its name) and append
// the rest of the page (For Page); "Maintain Products" then sets the selection's two fields to
// the model's state "Protect". The statements are stored as the diagram editor stores them (a
// grid named by a field it shows, the field before the state), and the batch generates both
// without a message. The screens' selection shows "Price Status" as a combo box of its three
// values, disabled in "Protect", and F4 raises "Prompt": the display file lists the values,
// enables F4 and keeps the values for the prompt. Member and display file pass the checkers in
// both dialects, and the row removal of the subfile and the decoding of F4 stand in each member.
TEST_F(HostDevicesSampleTest, TheScreensGoThroughTheChosenRowsAndThePageAndPromptAndProtectTheSelection)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    struct Case {
        const char* pszFunction;
        const char* pszPanel;
        const char* pszFile;
        int fRPGIV;
        std::vector<std::string> statements;
    };
    const std::vector<std::string> loops = {
        "For Each Selected Products<Product Option>", "Products<Product Option> == <Product Option.Remove>",
        "Remove Products<Product Code>", "Products<Product Option> == <Product Option.Select>",
        "Set Focus Products<Product Name>"};
    std::vector<std::string> maintain = {"Get"};
    maintain.insert(maintain.end(), loops.begin(), loops.end());
    for (const char* psz : {"Fetch EQ Product Selection", "Clear Products<Product Code>",
                            "Append Products<Product Code>", "For Page Products<Product Code>",
                            "Append Products<Product Code>", "Set State Product Selection<Product Code>, Protect",
                            "Set State Product Selection<Price Status>, Protect", "Put"})
        maintain.push_back(psz);
    std::vector<std::string> browse = {"Get"};
    browse.insert(browse.end(), loops.begin(), loops.end());
    for (const char* psz : {"For Page Products<Product Code>", "Append Products<Product Code>", "Put"})
        browse.push_back(psz);
    const Case cases[] = {{"Maintain Products", "Product Screen", "MNTPRD", 0, maintain},
                          {"Browse Products", "Browse Screen", "BRWPRD", 1, browse}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszFunction);
        JnObj* pFunction = Find(pk_TYPE_Function, c.pszFunction);
        JnObj* pPanel = Find(pk_TYPE_Panel, c.pszPanel);
        ASSERT_TRUE(pFunction && pPanel);
        // The diagram as stored.
        {
            JnADMemStr diagram;
            diagram.Init(pFunction, nullptr, nullptr, nullptr);
            diagram.BuildStructure(0);
            ASSERT_NE(diagram.pkGetRootBlock(), nullptr);
            std::vector<std::string> texts;
            std::vector<JnADBlock*> blocks;
            StatementTexts(diagram.pkGetRootBlock(), texts, blocks);
            std::string strAll;
            for (const std::string& s : texts) strAll += s + "\n";
            EXPECT_TRUE(InOrder(texts, c.statements)) << strAll;
            int nStates = 0;
            for (JnADBlock* p : blocks) {
                if (p->eGetKind() != BLK_INSTRUCTION || p->iGetOpCode() != 2533) continue;
                std::vector<JnADParameter*> params;
                for (JnADParameter* q : p->pkGetOperation(1, 0)->rkGetParameters()) params.push_back(q);
                ASSERT_EQ(params.size(), 2u);
                EXPECT_TRUE(params[0]->fIsVariable());
                ASSERT_NE(params[1]->pkGetSysCtrlState(), nullptr);
                EXPECT_EQ(params[1]->pkGetSysCtrlState()->iGetID(), 3);
                EXPECT_STREQ(params[1]->pkGetSysCtrlState()->pszGetName(), "Protect");
                ++nStates;
            }
            EXPECT_EQ(nStates, c.fRPGIV ? 0 : 2);
        }
        // The selection's price status: a combo box of the three values, each input of the
        // selection disabled in "Protect" only; F4 raises "Prompt".
        {
            JnPanel layout(pPanel);
            ASSERT_TRUE(layout.LoadWithBases(PLM_ELEMENTS));
            JnPnlElem* pSelection = nullptr;
            JnPnlElem* pKeys = nullptr;
            for (JnPnlElem* p : layout.rkGetChildren()) {
                if (p->eGetType() == 3 && p->rkGetName() == "Selection") pSelection = p;
                if (p->eGetType() == 46) pKeys = p;
            }
            ASSERT_TRUE(pSelection && pKeys);
            std::vector<std::string> values;
            int nInputs = 0;
            for (JnPnlElem* pField : pSelection->rkGetChildren())
                for (JnPnlElem* p : pField->rkGetChildren()) {
                    if (!p->fIsClass(3)) continue;
                    ++nInputs;
                    EXPECT_EQ(lDDSProp(p, 114), 0);
                    p->SetState(3, 0);
                    EXPECT_EQ(lDDSProp(p, 114), 1);
                    p->SetState(1, 0);
                    // The code's input is an edit; the status's a combo box of its values.
                    if (lDDSProp(p, 61, -1) != 1) continue;
                    for (JnPnlElem* pValue : p->rkGetChildren()) values.push_back(pValue->rkGetName().c_str());
                }
            EXPECT_EQ(nInputs, 2);
            EXPECT_EQ(values, (std::vector<std::string>{"Priced", "Discounted", "No Price"}));
            int fPrompt = 0;
            for (JnPnlElem* pKey : pKeys->rkGetChildren()) {
                JnPnlElem* pEvent = pKey->pkGetIdProperty(93);
                fPrompt |= lDDSProp(pKey, 205) == 115 && pEvent && pEvent->rkGetName() == "Prompt";
            }
            EXPECT_TRUE(fPrompt);
        }
        // The member and its display file.
        JnGnrNewRun();
        std::unique_ptr<JnRPGGeneratorBase> pGen;
        if (c.fRPGIV)
            pGen = std::make_unique<JnRPGIVGenerator>(pFunction);
        else
            pGen = std::make_unique<JnRPGGenerator>(pFunction);
        ASSERT_FALSE(pGen->fCannotGenerate());
        EXPECT_EQ(pGen->Generate(), 1) << Messages(*pApp);
        const std::vector<std::string> members = Sources(std::string(c.pszFile) + ".rpg");
        ASSERT_EQ(members.size(), 1u);
        const std::string strMember = Source(members[0]);
        std::vector<std::string> complaints = CheckRpgSource(strMember, c.fRPGIV);
        EXPECT_EQ(complaints, std::vector<std::string>{}) << strMember;
        for (const char* psz :
             {"Delete grid rows - Products", "'YRYUSUL'", "For Each Selected Products<Product Option>",
              "For Page Products<Product Code>", "'F04'"})
            EXPECT_NE(strMember.find(psz), std::string::npos) << psz << "\n" << strMember;
        JnDDSPnlGenerator dds(pPanel, pGen->pkGetDevFiles());
        EXPECT_EQ(dds.Generate(), 1) << Messages(*pApp);
        const std::vector<std::string> files = Sources(dds.pszGetFileName());
        ASSERT_EQ(files.size(), 1u);
        const std::string strFile = Source(files[0]);
        EXPECT_EQ(CheckDdsSource(strFile, kDdsDeviceFile), std::vector<std::string>{}) << strFile;
        for (const char* psz : {"'Price Status  . . .'", "VALUES( 'P' 'D' 'N' )", "CF04( 01 'Prompt' )",
                                "Display file dropdown values list support"})
            EXPECT_NE(strFile.find(psz), std::string::npos) << psz << "\n" << strFile;
        // Every record format the member writes or reads is the display file's, and its subfile is
        // declared: one line, which our cross-check misses when it is taken out.
        EXPECT_EQ(CheckRpgSource(strMember, c.fRPGIV, c.pszFile), std::vector<std::string>{}) << strMember;
        EXPECT_EQ(CheckRpgDeviceFiles(strMember, c.fRPGIV, {strFile, kAuditFile}), std::vector<std::string>{})
            << strMember;
        const char* pszDeclaration = c.fRPGIV ? "SFILE(ZFM2:ZRR1)" : "ZRR1  KSFILE ZFM2";
        EXPECT_NE(strMember.find(pszDeclaration), std::string::npos) << strMember;
        const std::vector<std::string> problems =
            CheckRpgDeviceFiles(WithoutLines(strMember, pszDeclaration), c.fRPGIV, {strFile, kAuditFile});
        ASSERT_FALSE(problems.empty());
        for (const std::string& str : problems)
            EXPECT_NE(str.find("subfile ZFM2 declared on no SFILE"), std::string::npos) << str;
    }
    pApp->ExitInstance();
    pApp.reset();
    // The batch generates both without an error.
    auto pBatch = MakeApp({Model(), "gen"});
    pBatch->InitInstance();
    pBatch->ExitInstance();
    const std::string strLog = Log();
    for (const char* pszFunction : {"FNC: Maintain Products,", "FNC: Browse Products,"})
        for (const std::string& strLine : SplitLines(strLog))
            EXPECT_TRUE(strLine.find(pszFunction) == std::string::npos || strLine.find(",Error,") == std::string::npos)
                << strLine;
    EXPECT_EQ(strLog.find("could not be generated"), std::string::npos) << strLog;
}
