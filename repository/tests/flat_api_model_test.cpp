// The flat model API on the model as a whole: opening, closing and saving through the
// application, paths, configuration records and users by handle, the last error and the
// texts of results and resources.
#include "repository/api/ryapistate.h"
#include "repository/api/ryflatapi.h"
#include "repository/tests/saved_model_fixture.h"

#include "platform/oleaut/oleauto.h"
#include "platform/ryguicore/rywinapp.h"
#include "resources/ids/flatapi.h"
#include "resources/ids/groupmodel-extract.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {
// A null BSTR gets a text of its own, so a getter that wrote nothing cannot pass for one that gave
// an empty string.
std::string Text(BSTR bstr) { return bstr ? RyCp1252FromOle(bstr) : std::string("<null>"); }

// A model saved to its file and open, with the application's open, close and save done as
// the main frame does them.
class FlatApiModelTest : public SavedModelTest {
protected:
    // The close callback reads this through the captured fixture at each call, so a test can
    // switch the refusal on and off between two API calls.
    int fRefuseClose = 0;
    // One out string shared by the getters of a test; TearDown frees the last one, and
    // SysFreeString accepts null when a test never filled it.
    BSTR bstr = nullptr;

    // The model has to be filled and saved before the callbacks matter, because opening it again
    // goes through its file. The callbacks capture the fixture and stand in for the application:
    // the API calls them, and their answers decide whether it reports S_OK or E_FAIL.
    void SetUp() override
    {
        SavedModelTest::SetUp();
        Fill();
        ASSERT_TRUE(SaveAs());
        cb().openLocalModel = [this](const char* pszPath) {
            std::string str = pszPath;
            // The search covers the whole path and not just the file name: "plain" becomes
            // "plain.MDL", but "v1.2/model" stays as it is because of the dot in its folder.
            if (str.find('.') == std::string::npos) str += ".MDL";
            Reopen(str);
        };
        cb().closeLocalModel = [this](int) {
            if (!fRefuseClose) Close();
            // The answer is the opposite of the flag: 1 after a real close, 0 when the model was
            // left open, which CloseModel turns into E_FAIL.
            return !fRefuseClose;
        };
        cb().saveLocalModel = [this](int, int) { return SaveAs(); };
        ResetFlatModelApi();
    }
    void TearDown() override
    {
        SysFreeString(bstr);
        // The API is reset while the model and the application of the base fixture still stand;
        // the base TearDown comes after it.
        ResetFlatModelApi();
        SavedModelTest::TearDown();
    }
    static HRESULT LastError()
    {
        // The start value 1 is S_FALSE, which no test here expects as a last error, so a call that
        // wrote nothing would be noticed.
        HRESULT hr = 1;
        GetLastErrorCode(&hr);
        return hr;
    }
};

// FindUser fails and leaves E_FAIL; the first read hands it out and clears it, so the second gives
// S_OK. Reading with a null pointer is itself a failed call: it stores E_POINTER, which the next
// read returns.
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
    // These are the codes that have a text. S_OK is among them, so asking for its message succeeds
    // like the others.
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
    // S_FALSE has no text. The pointers are compared, not the strings, because the caller's BSTR
    // must be neither freed nor replaced when the call fails.
    EXPECT_EQ(GetErrorMessage(S_FALSE, &bstr), E_FAIL);
    EXPECT_EQ(bstr, bstrBefore);
    EXPECT_EQ(GetErrorMessage(S_OK, nullptr), E_POINTER);
    // The resource text and the message for E_POINTER are the same words, reached by resource id
    // here and by HRESULT above; an id without a text gives E_FAIL.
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

    // The handles start at 9 so that a value left over from here cannot be taken for a written
    // one.
    TarnHandle hVariant = 9, hLanguage = 9, hVersion = 9, hLevel = 9;
    // One null pointer among the four is enough to fail the whole call with E_POINTER.
    EXPECT_EQ(GetCurrentConfig(&hVariant, &hLanguage, nullptr, &hLevel), E_POINTER);
    ASSERT_EQ(GetCurrentConfig(&hVariant, &hLanguage, &hVersion, &hLevel), S_OK);
    // The four name getters share one signature, so a table of function pointers can pair each
    // with its own handle and the name expected from the filled model.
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

    // hGroup starts at 7 so that the 0 checked below must have been written by GetUserGroup: a
    // user without a group is S_OK with handle 0, not a failure.
    TarnHandle hUser = 0, hFound = 0, hGroup = 7;
    ASSERT_EQ(GetCurrentUser(&hUser), S_OK);
    EXPECT_EQ(GetUserText(hUser, &bstr), S_OK);
    EXPECT_EQ(Text(bstr), "MIRA");
    // The search ignores case but wants the whole name: "mira" finds MIRA, "MIR" does not. The
    // failed search also sets hFound back to 0, although it still held hUser from the call before.
    EXPECT_EQ(FindUser("mira", &hFound), S_OK);
    EXPECT_EQ(hFound, hUser);
    EXPECT_EQ(FindUser("MIR", &hFound), E_FAIL);
    EXPECT_EQ(hFound, 0);
    EXPECT_EQ(GetUserGroup(hUser, &hGroup), S_OK);
    EXPECT_EQ(hGroup, 0);
    // A handle of another kind and a number that stands for nothing get the same E_POINTER.
    EXPECT_EQ(GetUserText(hLevel, &bstr), E_POINTER);
    EXPECT_EQ(GetUserText(4711, &bstr), E_POINTER);
}

TEST_F(FlatApiModelTest, OpenCloseAndSaveGoThroughTheApplication)
{
    // This handle is taken from the first opening and followed through the test: it must outlive a
    // refused close and must be dead once another model has been opened.
    TarnHandle hUser = 0;
    ASSERT_EQ(GetCurrentUser(&hUser), S_OK);
    EXPECT_EQ(OpenModel(nullptr), E_POINTER);
    EXPECT_EQ(SaveModel(), S_OK);

    // A refused close keeps the model, its handles and the answer honest.
    fRefuseClose = 1;
    EXPECT_EQ(CloseModel(), E_FAIL);
    // Opening has to close the current model first, so the refusal makes OpenModel fail too, even
    // though the path is good.
    EXPECT_EQ(OpenModel(strPath.c_str()), E_FAIL);
    // The handle still answers, which shows that the failed calls did not throw away the handles
    // of the model that stayed open.
    EXPECT_EQ(GetUserText(hUser, &bstr), S_OK);
    fRefuseClose = 0;

    // A path without a dot is tried with ".MDL"; a dot in a folder name gives none.
    ASSERT_TRUE(SaveAs(dir.File("plain.MDL")));
    ASSERT_EQ(OpenModel(dir.File("plain").c_str()), S_OK);
    EXPECT_EQ(GetLocalModelPath(&bstr), S_OK);
    EXPECT_EQ(Text(bstr), dir.File("plain.MDL"));
    // The folder must exist before SaveAs can write into it. The file has no extension, so it is
    // found only if the path is used unchanged.
    std::filesystem::create_directory(dir.File("v1.2"));
    ASSERT_TRUE(SaveAs(dir.File("v1.2/model")));
    ASSERT_EQ(OpenModel(dir.File("v1.2/model").c_str()), S_OK);
    // Neither "missing" nor "missing.MDL" exists, so the failure reaches the caller as E_FAIL.
    EXPECT_EQ(OpenModel(dir.File("missing").c_str()), E_FAIL);

    // The same file as at the start is opened again, yet hUser is now refused: handles belong to
    // one opening of a model, not to its file.
    ASSERT_EQ(OpenModel(strPath.c_str()), S_OK);
    EXPECT_EQ(GetUserText(hUser, &bstr), E_POINTER);
    EXPECT_EQ(CloseModel(), S_OK);
    // With nothing open, a second close is a failure and not a silent success; saving, the path
    // and the configuration answer E_FAIL in the same way.
    EXPECT_EQ(CloseModel(), E_FAIL);
    EXPECT_EQ(SaveModel(), E_FAIL);
    EXPECT_EQ(GetLocalModelPath(&bstr), E_FAIL);
    TarnHandle a[4];
    EXPECT_EQ(GetCurrentConfig(&a[0], &a[1], &a[2], &a[3]), E_FAIL);
}

TEST_F(FlatApiModelTest, MessagesAndOutsidePrograms)
{
    EXPECT_EQ(LogTarnMessage(nullptr), E_POINTER);
    // The text goes to the application as a message under kMsgPlainText, which is where the next
    // line looks for it.
    EXPECT_EQ(LogTarnMessage("Script done"), S_OK);
    EXPECT_TRUE(cb().HasMessage(kMsgPlainText));
    // A null argument is caught before a start is tried, hence E_POINTER here and E_FAIL below for
    // the same program with its argument given.
    EXPECT_EQ(Execute("make", nullptr, "/tmp", "label", 0), E_POINTER);
    // The test application starts no process.
    EXPECT_EQ(Execute("make", "all", "/tmp", "label", 0), E_FAIL);
}
} // namespace

namespace {
// Every function of the API called while no application is loaded: none may crash, each
// keeps its answer as the last error, and those that call the application refuse.
class FlatApiWithoutApplicationTest : public FlatApiModelTest {
protected:
    // The base SetUp fills and saves a model and needs the application for it, so the pointer is
    // taken away only afterwards.
    void SetUp() override
    {
        FlatApiModelTest::SetUp();
        m_pApp = pk_APP;
        pk_APP = nullptr;
    }
    // The application comes back before the base TearDown runs, since that cleans up the model
    // made while it was loaded.
    void TearDown() override
    {
        pk_APP = m_pApp;
        FlatApiModelTest::TearDown();
    }
    // Holds the application between SetUp and TearDown; the test body sees pk_APP as null
    // throughout.
    JnApplication* m_pApp = nullptr;
};

TEST_F(FlatApiWithoutApplicationTest, EveryFunctionAnswersWithoutCrashing)
{
    // These variables are shared by the calls below through reference captures, so a call may see
    // what an earlier one wrote to h or i. That is why many rows accept any answer.
    TarnHandle h = 1, a[4] = {1, 1, 1, 1};
    int32_t i = 0, j = 0, k = 0;
    HRESULT hr = S_OK;
    SYSTEMTIME st{};
    VARIANT v;
    // A VARIANT must be initialised before it is handed out, or VariantClear at the end would act
    // on random contents.
    VariantInit(&v);
    // OLECHAR is wider than char, so the folder is spelled out character by character, with the
    // closing 0 that a wide string needs.
    const OLECHAR szFolder[] = {'/', 't', 'm', 'p', 0};
    // The name is there for the failure text, as a lambda cannot say which function it calls.
    // S_FALSE serves as the mark for "any answer", so a row cannot demand S_FALSE itself. Rows
    // with E_FAIL are calls that must stop at the missing application: GetUserText(1) gives E_FAIL
    // here, while a bad handle with a model open gives E_POINTER. GetErrorMessage and
    // GetTarnString need no application and still succeed.
    struct Call {
        const char* pszName;
        std::function<HRESULT()> fn;
        HRESULT hrExpected; // S_FALSE: any answer
    } calls[] = {
        {"OpenModel", [&] { return OpenModel(strPath.c_str()); }, E_FAIL},
        {"CloseModel", [&] { return CloseModel(); }, E_FAIL},
        {"SaveModel", [&] { return SaveModel(); }, E_FAIL},
        {"GetLocalModelPath", [&] { return GetLocalModelPath(&bstr); }, E_FAIL},
        {"GetGroupModelPath", [&] { return GetGroupModelPath(&bstr); }, E_FAIL},
        {"GetCurrentConfig", [&] { return GetCurrentConfig(&a[0], &a[1], &a[2], &a[3]); }, E_FAIL},
        {"GetCurrentUser", [&] { return GetCurrentUser(&h); }, E_FAIL},
        {"FindUser", [&] { return FindUser("ADMIN", &h); }, E_FAIL},
        {"GetUserGroup", [&] { return GetUserGroup(1, &h); }, E_FAIL},
        {"GetUserText", [&] { return GetUserText(1, &bstr); }, E_FAIL},
        {"GetLanguageName", [&] { return GetLanguageName(1, &bstr); }, E_FAIL},
        {"GetVariantName", [&] { return GetVariantName(1, &bstr); }, E_FAIL},
        {"GetVersionName", [&] { return GetVersionName(1, &bstr); }, E_FAIL},
        {"GetLevelName", [&] { return GetLevelName(1, &bstr); }, E_FAIL},
        {"GetErrorMessage", [&] { return GetErrorMessage(E_FAIL, &bstr); }, S_OK},
        {"GetTarnString", [&] { return GetTarnString(kMsgPlainText, &bstr); }, S_OK},
        {"LogTarnMessage", [&] { return LogTarnMessage("no application"); }, E_FAIL},
        {"Execute", [&] { return Execute("make", "all", "/tmp", "label", 0); }, E_FAIL},
        {"AddObj", [&] { return AddObj(0, "New", 5, &h); }, E_FAIL},
        {"FindOrAddRealObj", [&] { return FindOrAddRealObj(0, "New", 5, &h); }, E_FAIL},
        {"FindObj", [&] { return FindObj("Order", 5, &h); }, E_FAIL},
        {"FindRealObj", [&] { return FindRealObj("Order", 5, &h); }, E_FAIL},
        {"ChangeObj", [&] { return ChangeObj(1, "Other"); }, S_FALSE},
        {"DeleteObj", [&] { return DeleteObj(&h); }, S_FALSE},
        {"MakeReal", [&] { return MakeReal(1); }, S_FALSE},
        {"GetObjName", [&] { return GetObjName(1, &bstr); }, S_FALSE},
        {"GetObjFullName", [&] { return GetObjFullName(1, &bstr); }, S_FALSE},
        {"GetObjType", [&] { return GetObjType(1, &i); }, S_FALSE},
        {"GetObjTypeAsText", [&] { return GetObjTypeAsText(1, &bstr); }, S_FALSE},
        {"GetObjScope", [&] { return GetObjScope(1, &h); }, S_FALSE},
        {"GetObjSurrogate", [&] { return GetObjSurrogate(1, &i); }, S_FALSE},
        {"IsObjVirtual", [&] { return IsObjVirtual(1, &i); }, S_FALSE},
        {"IsObjATriple", [&] { return IsObjATriple(1, &i); }, S_FALSE},
        {"AddTriple", [&] { return AddTriple(1, 1, 1, &h); }, S_FALSE},
        {"FindOrAddTriple", [&] { return FindOrAddTriple(1, 1, 1, &h); }, S_FALSE},
        {"ChangeTriple", [&] { return ChangeTriple(1, 1, 1, 1); }, S_FALSE},
        {"DeleteTriple", [&] { return DeleteTriple(&h); }, S_FALSE},
        {"GetTripleName", [&] { return GetTripleName(1, &bstr); }, S_FALSE},
        {"GetTripleSource", [&] { return GetTripleSource(1, &h, &i); }, S_FALSE},
        {"GetTripleTarget", [&] { return GetTripleTarget(1, &h, &i); }, S_FALSE},
        {"GetTripleVerb", [&] { return GetTripleVerb(1, &h); }, S_FALSE},
        {"IsTripleVirtual", [&] { return IsTripleVirtual(1, &i); }, S_FALSE},
        {"FindVerbByName", [&] { return FindVerbByName("has", 0, &h, &i); }, S_FALSE},
        {"FindVerbByNameAndTarget", [&] { return FindVerbByNameAndTarget("has", 0, 0, &h, &i); }, S_FALSE},
        {"FindVerbByTriple", [&] { return FindVerbByTriple(0, "has", 0, 0, &h, &i); }, S_FALSE},
        {"FindQualifierVerb", [&] { return FindQualifierVerb(1, &h, &i); }, S_FALSE},
        {"GetVerbName", [&] { return GetVerbName(1, 0, &bstr); }, S_FALSE},
        {"EnumNamedObjects", [&] { return EnumNamedObjects("Order", 5, &h); }, E_FAIL},
        {"EnumEnumObjects", [&] { return EnumEnumObjects("O*", 5, 0, 1, &h); }, E_FAIL},
        {"EnumEnumObjects2", [&] { return EnumEnumObjects2("O*", 5, 0, 1, 1, &h); }, E_FAIL},
        {"EnumUnscopedObjects", [&] { return EnumUnscopedObjects(5, &h); }, E_FAIL},
        {"EnumScopedObjects", [&] { return EnumScopedObjects(5, 1, &h); }, S_FALSE},
        {"EnumDependants", [&] { return EnumDependants(1, &h); }, S_FALSE},
        {"EnumObjectAttributes", [&] { return EnumObjectAttributes(1, &h); }, S_FALSE},
        {"EnumTriplesBySource", [&] { return EnumTriplesBySource(1, 0, &h); }, S_FALSE},
        {"EnumTriplesByTarget", [&] { return EnumTriplesByTarget(1, 0, &h); }, S_FALSE},
        {"EnumVerbs", [&] { return EnumVerbs(5, 0, &h); }, S_FALSE},
        {"EnumSafearrayNamedObjects", [&] { return EnumSafearrayNamedObjects("Order", 5, &v); }, E_FAIL},
        {"EnumSafearrayObjects", [&] { return EnumSafearrayObjects("O*", 5, 0, 1, &v); }, E_FAIL},
        {"EnumSafearrayObjects2", [&] { return EnumSafearrayObjects2("O*", 5, 0, 1, 1, &v); }, E_FAIL},
        {"EnumSafearrayUnscopedObjects", [&] { return EnumSafearrayUnscopedObjects(5, &v); }, E_FAIL},
        {"EnumSafearrayScopedObjects", [&] { return EnumSafearrayScopedObjects(5, 1, &v); }, S_FALSE},
        {"EnumSafearrayDependants", [&] { return EnumSafearrayDependants(1, &v); }, S_FALSE},
        {"EnumSafearrayObjectAttributes", [&] { return EnumSafearrayObjectAttributes(1, &v); }, S_FALSE},
        {"EnumSafearrayTriplesBySource", [&] { return EnumSafearrayTriplesBySource(1, 0, &v); }, S_FALSE},
        {"EnumSafearrayTriplesByTarget", [&] { return EnumSafearrayTriplesByTarget(1, 0, &v); }, S_FALSE},
        {"GetFirstObj", [&] { return GetFirstObj(1, &h, &bstr, nullptr); }, S_FALSE},
        {"GetNextObj", [&] { return GetNextObj(1, &h, &bstr, nullptr); }, S_FALSE},
        {"GetFirstTriple", [&] { return GetFirstTriple(1, &h); }, S_FALSE},
        {"GetNextTriple", [&] { return GetNextTriple(1, &h); }, S_FALSE},
        {"GetFirstVerb", [&] { return GetFirstVerb(1, &h, &i); }, S_FALSE},
        {"GetNextVerb", [&] { return GetNextVerb(1, &h, &i); }, S_FALSE},
        {"GetCountOfItemsInEnumerator", [&] { return GetCountOfItemsInEnumerator(1, &i); }, S_FALSE},
        {"EndEnum", [&] { return EndEnum(&h); }, S_FALSE},
        {"BuildEnumObjects", [&] { return BuildEnumObjects(1, 0, 0); }, S_FALSE},
        {"BuildSafearrayObjects", [&] { return BuildSafearrayObjects(v, 0, 0); }, S_FALSE},
        {"GetObjOwner", [&] { return GetObjOwner(1, &h); }, S_FALSE},
        {"SetObjOwner", [&] { return SetObjOwner(1, 1); }, S_FALSE},
        {"GetObjPermissions", [&] { return GetObjPermissions(1, &i, &j, &k); }, S_FALSE},
        {"SetObjPermissions", [&] { return SetObjPermissions(1, 1, 1, 1); }, S_FALSE},
        {"GetObjFlag", [&] { return GetObjFlag(1, &h, &i, &st); }, S_FALSE},
        {"SetObjFlag", [&] { return SetObjFlag(1); }, S_FALSE},
        {"GetObjLastChangeDate", [&] { return GetObjLastChangeDate(1, &st); }, S_FALSE},
        {"IsObjModifiable", [&] { return IsObjModifiable(1, &i); }, S_FALSE},
        {"IsObjModified", [&] { return IsObjModified(1, &i); }, S_FALSE},
        {"GetNarrative", [&] { return GetNarrative(1, &bstr); }, S_FALSE},
        {"GetOriginalName", [&] { return GetOriginalName(1, &bstr); }, S_FALSE},
        {"SetNarrative", [&] { return SetNarrative(1, "text"); }, S_FALSE},
        {"SetOriginalName", [&] { return SetOriginalName(1, "text"); }, S_FALSE},
        {"GetLPText", [&] { return GetLPText(1, &bstr); }, S_FALSE},
        {"GetFullLPText", [&] { return GetFullLPText(1, &bstr); }, S_FALSE},
        {"SetPropertyText", [&] { return SetPropertyText(1, "text"); }, S_FALSE},
        {"GetObjPackageName", [&] { return GetObjPackageName(1, &bstr); }, S_FALSE},
        {"ShowObjHelp", [&] { return ShowObjHelp(1, &i); }, S_FALSE},
        {"Build", [&] { return Build(1, 0, 0); }, S_FALSE},
    };
    for (const Call& c : calls) {
        hr = c.fn();
        if (c.hrExpected != S_FALSE) {
            EXPECT_EQ(hr, c.hrExpected) << c.pszName;
        }
        // This holds for every row, also those with an open answer: what the function returned is
        // what the last error says. Reading it also clears it, so the next row starts from S_OK.
        EXPECT_EQ(LastError(), hr) << c.pszName;
    }
    // The export answers E_FAIL and leaves the last error as it was.
    EXPECT_EQ(ExportFullActionDiagram(szFolder), E_FAIL);
    EXPECT_EQ(GetLastErrorCode(&hr), S_OK);
    EXPECT_EQ(hr, S_OK);
    // Frees an array that one of the array calls may have left in the variant.
    VariantClear(&v);
    // The reset runs while pk_APP is still null, so it too has to manage without the application.
    ResetFlatModelApi();
}
} // namespace
