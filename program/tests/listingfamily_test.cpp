// The example of docs/adding-a-generator-family.md: a whole family in one file, the "Listing"
// language, which writes one line per statement of a function's action diagram, indented by
// its depth. It touches only what the page names: a generator on the base, a descriptor with
// its factory, the status calls the base makes; the driver finds it through the descriptor.
#include "program/tests/programfixture.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/jnadgenerator.h"
#include "program/gen/base/jngendriver.h"
#include "program/gen/base/jngenlang.h"
#include "program/gen/base/jngnr.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/query/jnadmemstr.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntypedobj.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// ---- The family: its generator ----

class JnListingGnr : public JnADGenerator {
public:
    explicit JnListingGnr(JnObj* pFunction) : JnADGenerator(pFunction, 0) {}
    const char* pszGetImplKey() override { return "Listing"; }
    int GenerateBody() override
    {
        JnADMemStr* pDiagram = pkGetDiagram();
        if (!pDiagram || !pDiagram->pkGetRootBlock()) return 0;
        List(pDiagram->pkGetRootBlock(), 0);
        return 1;
    }

private:
    void List(JnADBlock* pParent, int iDepth)
    {
        for (JnADBlock* p = pParent->pkGetFirstLiveChild(); p; p = p->pkGetNextSibling()) {
            char szText[512] = "";
            WriteAt(iDepth * 2, p->pszGetStatementText(szText, sizeof szText));
            Write("\n");
            List(p, iDepth + 1);
        }
    }
};

// The generator as the driver runs it.
class JnListingStep : public JnGenStep {
public:
    explicit JnListingStep(JnObj* pFunction) : m_gnr(pFunction) {}
    int Generate() override { return m_gnr.Generate(); }
    int iGetErrorCount() override { return m_gnr.iGetErrorCount(); }

private:
    JnListingGnr m_gnr;
};

// ---- The family: its descriptor and factory ----

const JnGenLanguage kListing{.pszFamily = "listinggen",
                             .names = {"Listing"},
                             .eRoad = JnGenRoad::Function,
                             .factory = [](JnObj* pFunction, int fInterfaceOnly) -> std::unique_ptr<JnGenStep> {
                                 if (fInterfaceOnly) return nullptr;
                                 return std::make_unique<JnListingStep>(pFunction);
                             }};

// ---- The same family on a road of the RPG kind: the listing, then a device step ----

// The devices the printer step was given, in order.
std::vector<JnObj*> g_printed;

class JnListingHostStep : public JnRPGGenStep {
public:
    explicit JnListingHostStep(JnObj* pFunction) : m_gnr(pFunction), m_pFunction(pFunction) {}
    int Generate() override { return m_gnr.Generate(); }
    int iGetErrorCount() override { return m_gnr.iGetErrorCount(); }
    int fCannotGenerate() override { return 0; }
    int fHasDevices() override { return 1; }
    int fHasDisplayFile() override { return 0; }
    JnObj* pobjDisplayFile() override { return nullptr; }
    int fHasPrinterFile() override { return 1; }
    // The function is its own printer file's device.
    JnObj* pobjPrinterFile() override { return m_pFunction; }
    int fHasFunctionGenObj() override { return 1; }
    void* pkGetDevices() override { return nullptr; }

private:
    JnListingGnr m_gnr;
    JnObj* m_pFunction;
};

class JnListingPrinterStep : public JnGenStep {
public:
    explicit JnListingPrinterStep(JnObj* pDevice) : m_pDevice(pDevice) {}
    int Generate() override
    {
        g_printed.push_back(m_pDevice);
        return 1;
    }
    int iGetErrorCount() override { return 0; }

private:
    JnObj* m_pDevice;
};

const JnGenLanguage kListingHost{.pszFamily = "listinggen",
                                 .names = {"ListingHost"},
                                 .eRoad = JnGenRoad::RPG,
                                 .rpgFactory = [](JnObj* pFunction) -> std::unique_ptr<JnRPGGenStep> {
                                     return std::make_unique<JnListingHostStep>(pFunction);
                                 },
                                 .devices = {.printer = [](JnObj* pDevice, void*) -> std::unique_ptr<JnGenStep> {
                                     return std::make_unique<JnListingPrinterStep>(pDevice);
                                 }}};

// The family that gives the driver's printer step today.
const JnGenLanguage* pkPrinterFamily()
{
    for (const JnGenLanguage* pLanguage : GenLanguages())
        if (pLanguage->devices.printer) return pLanguage;
    return nullptr;
}
} // namespace

// ---- The tests ----

class ListingFamilyTest : public OpenedProgramTest {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        if (HasFatalFailure()) return;
        ModelObjects::AllowEdits();
        // The language as a line of the type file gives it (tables/rytyp.tab, the values of the
        // function's language), in this test's own metamodel: the model accepts it and the
        // build file has an implementation of it.
        pk_VERB_FncLanguageSys->AddValue("Listing");
        pk_VERB_FncLanguageSys->AddValue("ListingHost");
        WriteFileBytes(fs::path(m_strModel).replace_extension(".bld").string(),
                       "[Options]\nRelease=550\nGenerateHeader=0\n[Name allocation]\nEnabled=0\n"
                       "[ListingFunction]\nsourcedir=lst\nsourceext=lst\n");
        ReleaseBuildOptions();
        JnGnrNewRun();
        RegisterGenLanguage(&kListing);
    }
    void TearDown() override
    {
        RemoveGenLanguage(&kListing);
        JnGnrNewRun();
        OpenedProgramTest::TearDown();
    }

    JnObj* System(const char* pszName)
    {
        JnObj* p = pk_TYPE_System->FindObject(pszName, nullptr, nullptr, -1, 0, 0);
        return p ? p : ModelObjects::Obj(pszName, pk_TYPE_System);
    }
    // A function of the language whose files are named by pszFile.
    JnObj* Function(const char* pszName, const char* pszLanguage, const char* pszFile)
    {
        JnObj* pFunction = ModelObjects::Obj(pszName, pk_TYPE_Function);
        JnObj* pName = ModelObjects::Obj(pszFile, pk_TYPE_Name);
        ModelObjects::Trp(pFunction, pk_VERB_FncFileNme, pName);
        ModelObjects::Trp(pFunction, pk_VERB_FncImplNme, pName);
        ModelObjects::Trp(pFunction, pk_VERB_FncTypeSys, System("External"));
        ModelObjects::Trp(pFunction, pk_VERB_FncLanguageSys, System(pszLanguage));
        return pFunction;
    }
    // Comments under the function block (each under the one before it when nested), saved.
    bool SaveComments(JnObj* pFunction, std::initializer_list<std::pair<const char*, int>> comments)
    {
        if (RyVariableStore* pStore = pkRyGetVariableStore(pFunction)) pStore->LookUp(0);
        std::unique_ptr<JnADBlock> pRoot(
            JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction));
        JnADBlock* pLast = pRoot.get();
        for (const auto& [pszText, fNested] : comments) {
            JnADBlock* pParent = fNested ? pLast : pRoot.get();
            JnADBlock* pBlock = JnADBlock::pkNewBlock(BLK_COMMENT, 1, pParent, pFunction, nullptr, 0, pFunction);
            pBlock->rsurLocalSur() = static_cast<JnADFunction*>(pFunction)->surNextSurrogate();
            static_cast<JnADComment*>(pBlock)->fSetComment(pszText);
            pParent->AddChild(pBlock);
            pLast = pBlock;
        }
        JnADSaveRequest request;
        return request.fInit(pFunction, pRoot.get(), nullptr, nullptr) && request.Store();
    }
    std::string Listing(const char* pszFile)
    {
        return ReadFileBytes((fs::path(m_strModel).parent_path() / "lst" / pszFile).string());
    }
};

TEST_F(ListingFamilyTest, AFunctionOfTheLanguageGoesThroughTheDriverToOneLinePerStatement)
{
    JnObj* pFunction = Function("Price Order", "Listing", "PRICE");
    ASSERT_TRUE(SaveComments(pFunction, {{"Read the order", 0}, {"Price each line", 0}, {"with its discount", 1}}));
    ASSERT_EQ(fGenerateObject(pFunction, 0, 1), 1);
    // The whole file: one line per statement, each nested one two columns in.
    EXPECT_EQ(Listing("PRICE.lst"), "Comment Read the order\nComment Price each line\n  Comment with its discount\n");
}

TEST_F(ListingFamilyTest, TheLanguageTakenOutIsNoLongerGenerated)
{
    EXPECT_EQ(pkFindGenLanguage("LISTING"), &kListing) << "its names in any case";
    RemoveGenLanguage(&kListing);
    EXPECT_EQ(pkFindGenLanguage("Listing"), nullptr);
    JnObj* pFunction = Function("Price Order", "Listing", "PRICE");
    ASSERT_TRUE(SaveComments(pFunction, {{"Read the order", 0}}));
    EXPECT_EQ(fGenerateObject(pFunction, 0, 1), 0);
    EXPECT_FALSE(fs::exists(fs::path(m_strModel).parent_path() / "lst" / "PRICE.lst"));
    RegisterGenLanguage(&kListing);
}

TEST_F(ListingFamilyTest, OnARoadOfTheRPGKindTheDescriptorGivesTheGeneratorAndADeviceStep)
{
    const JnGenLanguage* pPrinter = pkPrinterFamily();
    ASSERT_NE(pPrinter, nullptr);
    // Only one family gives each device step: the descriptor is refused while another does.
    std::string strWhy;
    EXPECT_EQ(RegisterGenLanguage(&kListingHost, &strWhy), 0);
    EXPECT_NE(strWhy.find("\"listinggen\""), std::string::npos) << strWhy;
    EXPECT_NE(strWhy.find(std::string("\"") + pPrinter->pszFamily + "\""), std::string::npos) << strWhy;
    EXPECT_NE(strWhy.find("printer"), std::string::npos) << strWhy;

    RemoveGenLanguage(pPrinter);
    ASSERT_EQ(RegisterGenLanguage(&kListingHost, &strWhy), 1) << strWhy;
    EXPECT_TRUE(fIsGenRPGLanguage("listinghost"));
    JnObj* pFunction = Function("Print Order", "ListingHost", "PRINT");
    ASSERT_TRUE(SaveComments(pFunction, {{"Print the order", 0}}));
    g_printed.clear();
    const int iResult = fGenerateObject(pFunction, 0, 1);
    RemoveGenLanguage(&kListingHost);
    ASSERT_EQ(RegisterGenLanguage(pPrinter), 1);
    EXPECT_EQ(iResult, 1);
    EXPECT_EQ(Listing("PRINT.lst"), "Comment Print the order\n");
    EXPECT_EQ(g_printed, std::vector<JnObj*>{pFunction}) << "the printer step after the function's own";
}

// A descriptor that would take what another family has, or whose road has no generator, is
// refused with both families named, and the driver keeps what it had.
TEST_F(ListingFamilyTest, ADescriptorThatWouldTakeAnotherFamilysPlaceOrLacksItsGeneratorIsRefused)
{
    JnGenLanguage copy = kListing;
    copy.pszFamily = "othergen";
    copy.names = {"LISTING"};
    JnGenLanguage noFactory{.pszFamily = "emptygen", .names = {"Empty"}, .eRoad = JnGenRoad::Function};
    JnGenLanguage noRPG{.pszFamily = "emptygen", .names = {"EmptyHost"}, .eRoad = JnGenRoad::RPGIV};
    JnGenLanguage topics{.pszFamily = "topicsgen", .paths = {{JnGenPath::Topic, [](JnObj*) { return 1; }}}};
    struct Case {
        const JnGenLanguage* pLanguage;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {&copy, {"\"othergen\"", "\"listinggen\"", "LISTING"}},  {&kListing, {"\"listinggen\"", "descriptor"}},
        {&noFactory, {"\"emptygen\"", "no function generator"}}, {&noRPG, {"\"emptygen\"", "no RPG generator"}},
        {&topics, {"\"topicsgen\"", "\"helpgen\"", "topics"}},
    };
    const size_t nBefore = GenLanguages().size();
    for (const Case& c : cases) {
        std::string strWhy;
        EXPECT_EQ(RegisterGenLanguage(c.pLanguage, &strWhy), 0) << c.pLanguage->pszFamily;
        for (const std::string& strWord : c.words) EXPECT_NE(strWhy.find(strWord), std::string::npos) << strWhy;
    }
    EXPECT_EQ(GenLanguages().size(), nBefore);
    EXPECT_EQ(pkFindGenLanguage("listing"), &kListing);
}
