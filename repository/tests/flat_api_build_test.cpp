// The flat model API's requests to the generate-and-build list and the export of the
// functions' action diagrams into a folder, one text file per function.
#include "repository/tests/flat_api_fixture.h"

#include "repository/query/jnqryobj.h"

#include "platform/ryutil/rydefault.h"
#include "resources/ids/flatapi-props.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {
struct BuildRequest {
    int iFlag;
    int iOperation;
    std::vector<JnQryObj*> objects;
};

std::u16string Wide(const std::string& str)
{
    std::u16string s;
    for (char c : str) s += static_cast<char16_t>(static_cast<unsigned char>(c));
    return s;
}

// The files of a folder with their contents.
std::map<std::string, std::string> Files(const std::string& strFolder)
{
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(strFolder, ec))
        files[entry.path().filename().string()] = ReadFileBytes(entry.path().string());
    return files;
}

// The export mode of the user's profile for one test.
struct ExportMode {
    explicit ExportMode(int iMode) { SetDefault("ADExport", "Mode", iMode); }
    ~ExportMode() { SetDefault("ADExport", "Mode", 0); }
};
} // namespace

class FlatApiBuildTest : public FlatApiTest {
protected:
    void SetUp() override
    {
        FlatApiTest::SetUp();
        cb().buildObjects = [this](int iFlag, int iOperation, JnContainer<JnQryObj>* pObjects) {
            requests.push_back({iFlag, iOperation, {pObjects->begin(), pObjects->end()}});
        };
        cb().getLPText = [this](JnQryObj* pQry, RyString& str, int fFull) {
            exported.push_back(pQry->pszGetName());
            messagesAtExport.push_back(cb().messages.size());
            str = std::string(fFull ? "FULL " : "SHORT ") + pQry->pszGetName();
            return refused.count(pQry->pszGetName()) ? 0 : 1;
        };
    }

    std::vector<BuildRequest> requests;
    std::vector<std::string> exported;
    std::vector<size_t> messagesAtExport;
    std::set<std::string> refused;
    std::string strFolder = dir.File("ad export");
};

TEST_F(FlatApiBuildTest, BuildAsksTheListForOneObject)
{
    TarnHandle hCustomer = HandleOf(Find("Customer"));
    const struct {
        TarnHandle h;
        int iOperation;
        HRESULT hr;
    } refusals[] = {
        {0, 3, E_POINTER}, // the handle is tested first
        {hCustomer, 3, E_FAIL}, {hCustomer, -1, E_FAIL}, {4711, 0, E_POINTER}, {4711, 5, E_FAIL},
    };
    for (const auto& r : refusals) {
        EXPECT_EQ(Build(r.h, r.iOperation, 0), r.hr) << r.h << " " << r.iOperation;
        EXPECT_EQ(LastError(), r.hr);
    }
    EXPECT_TRUE(requests.empty());

    for (int iOperation : {0, 1, 2}) ASSERT_EQ(Build(hCustomer, iOperation, 7 * iOperation), S_OK);
    ASSERT_EQ(requests.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(requests[i].iOperation, i);
        EXPECT_EQ(requests[i].iFlag, i ? 1 : 0);
        EXPECT_EQ(requests[i].objects, std::vector<JnQryObj*>{RyApiFindObj(hCustomer)});
    }

    ASSERT_EQ(CloseModel(), S_OK);
    EXPECT_EQ(Build(hCustomer, 0, 0), E_FAIL);
}

TEST_F(FlatApiBuildTest, ExportWritesOneFilePerFunction)
{
    ASSERT_TRUE(NewObj("CANCEL ORDER", pk_TYPE_Function));
    // A function of a loaded model may carry a name that a new one may not.
    mdl().SetLoading();
    JnObj* pSlashed = NewObj("SHIP/BILL", pk_TYPE_Function);
    JnObj* pTwin = NewObj("cancel order", pk_TYPE_Function);
    mdl().ClearLoading();
    ASSERT_TRUE(pSlashed && pTwin);
    const std::u16string strWide = Wide(strFolder);

    ExportMode mode(0);
    ASSERT_EQ(ExportFullActionDiagram(strWide.c_str()), 1);
    const std::string strTwin = "cancel order_" + std::to_string(pTwin->surGetSurrogate()) + ".txt";
    const std::map<std::string, std::string> expected = {
        {"PLACE ORDER.txt", "FULL PLACE ORDER"},
        {"CANCEL ORDER.txt", "FULL CANCEL ORDER"},
        {"SHIP_BILL.txt", "FULL SHIP/BILL"},
        {strTwin, "FULL cancel order"},
    };
    EXPECT_EQ(Files(strFolder), expected);
    EXPECT_FALSE(cb().HasMessage(kMsgExportOverwrites));

    // A folder that holds text files is named in a notice before anything is written, and a
    // function the exporter cannot give makes the answer 0 while the others are written.
    std::filesystem::remove(strFolder + "/PLACE ORDER.txt");
    refused = {"PLACE ORDER"};
    cb().messages.clear();
    exported.clear();
    messagesAtExport.clear();
    EXPECT_EQ(ExportFullActionDiagram(strWide.c_str()), 0);
    ASSERT_EQ(exported.size(), 4u);
    ASSERT_TRUE(cb().HasMessage(kMsgExportOverwrites));
    EXPECT_EQ(cb().messages.front().iId, kMsgExportOverwrites);
    EXPECT_NE(cb().messages.front().strText.find("'" + strFolder + "'"), std::string::npos);
    EXPECT_EQ(messagesAtExport.front(), 1u);
    EXPECT_EQ(Files(strFolder).size(), 3u);
}

TEST_F(FlatApiBuildTest, ExportSelectsByMode)
{
    const std::u16string strWide = Wide(strFolder);
    {
        // None selected: 0 and no file.
        ExportMode mode(-1);
        EXPECT_EQ(ExportFullActionDiagram(strWide.c_str()), 0);
        EXPECT_TRUE(Files(strFolder).empty());
        EXPECT_TRUE(exported.empty());
    }
    ASSERT_TRUE(NewObj("CANCEL ORDER", pk_TYPE_Function));
    // As it came from the group model.
    Find("PLACE ORDER", pk_TYPE_Function)->ClearLocalFlags();
    ExportMode mode(1);
    // Only the new and the changed functions.
    ASSERT_EQ(ExportFullActionDiagram(strWide.c_str()), 1);
    EXPECT_EQ(exported, std::vector<std::string>{"CANCEL ORDER"});
    Find("PLACE ORDER", pk_TYPE_Function)->SetModified();
    exported.clear();
    ASSERT_EQ(ExportFullActionDiagram(strWide.c_str()), 1);
    EXPECT_EQ(std::set<std::string>(exported.begin(), exported.end()),
              (std::set<std::string>{"CANCEL ORDER", "PLACE ORDER"}));
}

TEST_F(FlatApiBuildTest, ExportRefusals)
{
    // The export keeps the last error as it was.
    EXPECT_EQ(FindUser("NOBODY", nullptr), E_POINTER);
    EXPECT_EQ(ExportFullActionDiagram(nullptr), 0);
    // A character Windows-1252 has no byte for: 0, and no folder is made.
    const std::u16string strWide = Wide(strFolder) + u"\u4E2D";
    EXPECT_EQ(ExportFullActionDiagram(strWide.c_str()), 0);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_NE(entry.path().filename().string().rfind("ad export", 0), 0u) << entry.path();
    EXPECT_TRUE(exported.empty());
    EXPECT_EQ(LastError(), E_POINTER);

    ASSERT_EQ(CloseModel(), S_OK);
    EXPECT_EQ(ExportFullActionDiagram(Wide(strFolder).c_str()), E_FAIL);
    EXPECT_FALSE(std::filesystem::exists(strFolder));
}
