// The flat model API on the model as a whole: opening, closing and saving through the
// application, paths, configuration records and users by handle, the last error and the
// texts of results and resources.
#include "repository/api/ryapistate.h"
#include "repository/api/ryflatapi.h"
#include "repository/tests/saved_model_fixture.h"

#include "platform/oleaut/oleauto.h"
#include "resources/ryresids.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {
std::string Text(BSTR bstr) { return bstr ? RyCp1252FromOle(bstr) : std::string("<null>"); }

// A model saved to its file and open, with the application's open, close and save done as
// the main frame does them.
class FlatApiModelTest : public SavedModelTest {
protected:
    int fRefuseClose = 0;
    BSTR bstr = nullptr;

    void SetUp() override
    {
        SavedModelTest::SetUp();
        Fill();
        ASSERT_TRUE(SaveAs());
        cb().openLocalModel = [this](const char* pszPath) {
            std::string str = pszPath;
            if (str.find('.') == std::string::npos) str += ".MDL";
            Reopen(str);
        };
        cb().closeLocalModel = [this](int) {
            if (!fRefuseClose) Close();
            return !fRefuseClose;
        };
        cb().saveLocalModel = [this](int, int) { return SaveAs(); };
        ResetFlatModelApi();
    }
    void TearDown() override
    {
        SysFreeString(bstr);
        ResetFlatModelApi();
        SavedModelTest::TearDown();
    }
    static HRESULT LastError()
    {
        HRESULT hr = 1;
        GetLastErrorCode(&hr);
        return hr;
    }
};

TEST_F(FlatApiModelTest, LastErrorIsTakenOnce)
{
    TarnHandle h = 0;
    EXPECT_EQ(FindUser("NOBODY", &h), E_FAIL);
    EXPECT_EQ(LastError(), E_FAIL);
    EXPECT_EQ(LastError(), S_OK);
    EXPECT_EQ(GetLastErrorCode(nullptr), E_POINTER);
    EXPECT_EQ(LastError(), E_POINTER);
}

TEST_F(FlatApiModelTest, ErrorMessagesOfTheFiveCodes)
{
    const struct {
        HRESULT hr;
        const char* pszText;
    } cases[] = {{S_OK, "No errors found"},
                 {E_POINTER, "A pointer is invalid"},
                 {E_FAIL, "Unspecified error"},
                 {E_OUTOFMEMORY, "Out of memory"},
                 {E_INVALIDARG, "One or more arguments are invalid"}};
    for (const auto& c : cases) {
        EXPECT_EQ(GetErrorMessage(c.hr, &bstr), S_OK);
        EXPECT_EQ(Text(bstr), c.pszText);
    }
    // Any other code leaves the caller's string as it was.
    BSTR bstrBefore = bstr;
    EXPECT_EQ(GetErrorMessage(S_FALSE, &bstr), E_FAIL);
    EXPECT_EQ(bstr, bstrBefore);
    EXPECT_EQ(GetErrorMessage(S_OK, nullptr), E_POINTER);
    EXPECT_EQ(GetTarnString(kTxtBadPointer, &bstr), S_OK);
    EXPECT_EQ(Text(bstr), "A pointer is invalid");
    EXPECT_EQ(GetTarnString(-5, &bstr), E_FAIL);
}

TEST_F(FlatApiModelTest, PathsConfigurationAndUsers)
{
    EXPECT_EQ(GetLocalModelPath(&bstr), S_OK);
    EXPECT_EQ(Text(bstr), strPath);
    EXPECT_EQ(GetGroupModelPath(&bstr), S_OK);
    EXPECT_EQ(Text(bstr), "/srv/models/ORDERS");

    TarnHandle hVariant = 9, hLanguage = 9, hVersion = 9, hLevel = 9;
    EXPECT_EQ(GetCurrentConfig(&hVariant, &hLanguage, nullptr, &hLevel), E_POINTER);
    ASSERT_EQ(GetCurrentConfig(&hVariant, &hLanguage, &hVersion, &hLevel), S_OK);
    const struct {
        HRESULT (*pfn)(TarnHandle, BSTR*);
        TarnHandle h;
        const char* pszName;
    } names[] = {{GetVariantName, hVariant, "Desktop"},
                 {GetLanguageName, hLanguage, "English"},
                 {GetVersionName, hVersion, "V1"},
                 {GetLevelName, hLevel, "Design"}};
    for (const auto& n : names) {
        EXPECT_EQ(n.pfn(n.h, &bstr), S_OK);
        EXPECT_EQ(Text(bstr), n.pszName);
    }
    // A level is no language, and the same record keeps its handle.
    EXPECT_EQ(GetLanguageName(hLevel, &bstr), E_POINTER);
    TarnHandle hAgain[4];
    ASSERT_EQ(GetCurrentConfig(&hAgain[0], &hAgain[1], &hAgain[2], &hAgain[3]), S_OK);
    EXPECT_EQ(hAgain[3], hLevel);

    TarnHandle hUser = 0, hFound = 0, hGroup = 7;
    ASSERT_EQ(GetCurrentUser(&hUser), S_OK);
    EXPECT_EQ(GetUserText(hUser, &bstr), S_OK);
    EXPECT_EQ(Text(bstr), "MIRA");
    EXPECT_EQ(FindUser("mira", &hFound), S_OK);
    EXPECT_EQ(hFound, hUser);
    EXPECT_EQ(FindUser("MIR", &hFound), E_FAIL);
    EXPECT_EQ(hFound, 0);
    EXPECT_EQ(GetUserGroup(hUser, &hGroup), S_OK);
    EXPECT_EQ(hGroup, 0);
    EXPECT_EQ(GetUserText(hLevel, &bstr), E_POINTER);
    EXPECT_EQ(GetUserText(4711, &bstr), E_POINTER);
}

TEST_F(FlatApiModelTest, OpenCloseAndSaveGoThroughTheApplication)
{
    TarnHandle hUser = 0;
    ASSERT_EQ(GetCurrentUser(&hUser), S_OK);
    EXPECT_EQ(OpenModel(nullptr), E_POINTER);
    EXPECT_EQ(SaveModel(), S_OK);

    // A refused close keeps the model, its handles and the answer honest.
    fRefuseClose = 1;
    EXPECT_EQ(CloseModel(), E_FAIL);
    EXPECT_EQ(OpenModel(strPath.c_str()), E_FAIL);
    EXPECT_EQ(GetUserText(hUser, &bstr), S_OK);
    fRefuseClose = 0;

    // A path without a dot is tried with ".MDL"; a dot in a folder name gives none.
    ASSERT_TRUE(SaveAs(dir.File("plain.MDL")));
    ASSERT_EQ(OpenModel(dir.File("plain").c_str()), S_OK);
    EXPECT_EQ(GetLocalModelPath(&bstr), S_OK);
    EXPECT_EQ(Text(bstr), dir.File("plain.MDL"));
    std::filesystem::create_directory(dir.File("v1.2"));
    ASSERT_TRUE(SaveAs(dir.File("v1.2/model")));
    ASSERT_EQ(OpenModel(dir.File("v1.2/model").c_str()), S_OK);
    EXPECT_EQ(OpenModel(dir.File("missing").c_str()), E_FAIL);

    ASSERT_EQ(OpenModel(strPath.c_str()), S_OK);
    EXPECT_EQ(GetUserText(hUser, &bstr), E_POINTER);
    EXPECT_EQ(CloseModel(), S_OK);
    EXPECT_EQ(CloseModel(), E_FAIL);
    EXPECT_EQ(SaveModel(), E_FAIL);
    EXPECT_EQ(GetLocalModelPath(&bstr), E_FAIL);
    TarnHandle a[4];
    EXPECT_EQ(GetCurrentConfig(&a[0], &a[1], &a[2], &a[3]), E_FAIL);
}

TEST_F(FlatApiModelTest, MessagesAndOutsidePrograms)
{
    EXPECT_EQ(LogTarnMessage(nullptr), E_POINTER);
    EXPECT_EQ(LogTarnMessage("Script done"), S_OK);
    EXPECT_TRUE(cb().HasMessage(kMsgPlainText));
    EXPECT_EQ(Execute("make", nullptr, "/tmp", "label", 0), E_POINTER);
    // The test application starts no process.
    EXPECT_EQ(Execute("make", "all", "/tmp", "label", 0), E_FAIL);
}
} // namespace
