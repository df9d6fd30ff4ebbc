// The flat model API on an object's properties: owner and permissions, its flag, dates and
// state, narrative and original name byte for byte, the application's large-property
// texts, the package of a function and help; refusals of bad handles and of no model.
#include "repository/tests/flat_api_fixture.h"

#include "repository/metadata/jnbasicobj.h"
#include "repository/property/jnloadprop.h"
#include "repository/query/jnqryobj.h"

#include "platform/ryutil/rycp1252.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
bool operator==(const SYSTEMTIME& a, const SYSTEMTIME& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

SYSTEMTIME LocalDate(int32_t lSeconds)
{
    std::time_t t = lSeconds;
    std::tm tm{};
    localtime_r(&t, &tm);
    return SYSTEMTIME{static_cast<uint16_t>(tm.tm_year + 1900), static_cast<uint16_t>(tm.tm_mon + 1),
                      static_cast<uint16_t>(tm.tm_wday),        static_cast<uint16_t>(tm.tm_mday),
                      static_cast<uint16_t>(tm.tm_hour),        static_cast<uint16_t>(tm.tm_min),
                      static_cast<uint16_t>(tm.tm_sec),         0};
}

constexpr SYSTEMTIME kEpochLocal{1970, 1, 4, 1, 0, 0, 0, 0};
constexpr SYSTEMTIME kGarbage{7, 7, 7, 7, 7, 7, 7, 7};
} // namespace

// Order scopes a set with a narrative; Customer, an Order, inherits it virtually.
class FlatApiPropertyTest : public FlatApiTest {
protected:
    void SetUp() override
    {
        FlatApiTest::SetUp();
        pOpen = NewObj("Open", pk_TYPE_Set, Find("Order"));
        ASSERT_TRUE(pOpen);
        SetPropText(pOpen, LP_NARRATIVE, "Orders not yet shipped.");
        hCustomer = HandleOf(Find("Customer"));
        hFunction = HandleOf(Find("PLACE ORDER", pk_TYPE_Function));
        hVirtual = VirtualHandle(Find("Customer"), pk_TYPE_Set, "Open");
        ASSERT_TRUE(hCustomer && hFunction && hVirtual);
        ASSERT_EQ(GetCurrentUser(&hUser), S_OK);
    }

    JnObj* pOpen = nullptr;
    TarnHandle hCustomer = 0, hFunction = 0, hVirtual = 0, hUser = 0;
};

// Every function refuses a null handle, one never issued, one of another kind, one from
// before the model opened and a null out-address with E_POINTER; without a model E_FAIL.
TEST_F(FlatApiPropertyTest, BadHandlesAndNoModel)
{
    TarnHandle hOther = 0;
    int32_t i1 = 0, i2 = 0, i3 = 0;
    SYSTEMTIME st{};
    BSTR bstrOut = nullptr;
    const struct {
        const char* pszName;
        std::function<HRESULT(TarnHandle)> fn;
        std::function<HRESULT()> fnNullOut; // with a good handle and a null out-address
    } calls[] = {
        {"GetObjOwner", [&](TarnHandle h) { return GetObjOwner(h, &hOther); },
         [&] { return GetObjOwner(hCustomer, nullptr); }},
        {"SetObjOwner", [&](TarnHandle h) { return SetObjOwner(h, hUser); }, [&] { return SetObjOwner(hCustomer, 0); }},
        {"GetObjPermissions", [&](TarnHandle h) { return GetObjPermissions(h, &i1, &i2, &i3); },
         [&] { return GetObjPermissions(hCustomer, &i1, nullptr, &i3); }},
        {"SetObjPermissions", [&](TarnHandle h) { return SetObjPermissions(h, 1, 1, 1); }, nullptr},
        {"GetObjFlag", [&](TarnHandle h) { return GetObjFlag(h, &hOther, &i1, &st); },
         [&] { return GetObjFlag(hCustomer, &hOther, &i1, nullptr); }},
        {"SetObjFlag", [&](TarnHandle h) { return SetObjFlag(h); }, nullptr},
        {"GetObjLastChangeDate", [&](TarnHandle h) { return GetObjLastChangeDate(h, &st); },
         [&] { return GetObjLastChangeDate(hCustomer, nullptr); }},
        {"IsObjModifiable", [&](TarnHandle h) { return IsObjModifiable(h, &i1); },
         [&] { return IsObjModifiable(hCustomer, nullptr); }},
        {"IsObjModified", [&](TarnHandle h) { return IsObjModified(h, &i1); },
         [&] { return IsObjModified(hCustomer, nullptr); }},
        {"GetNarrative", [&](TarnHandle h) { return GetNarrative(h, &bstrOut); },
         [&] { return GetNarrative(hCustomer, nullptr); }},
        {"GetOriginalName", [&](TarnHandle h) { return GetOriginalName(h, &bstrOut); },
         [&] { return GetOriginalName(hCustomer, nullptr); }},
        {"SetNarrative", [&](TarnHandle h) { return SetNarrative(h, "x"); },
         [&] { return SetNarrative(hCustomer, nullptr); }},
        {"SetOriginalName", [&](TarnHandle h) { return SetOriginalName(h, "x"); },
         [&] { return SetOriginalName(hCustomer, nullptr); }},
        {"GetLPText", [&](TarnHandle h) { return GetLPText(h, &bstr); }, [&] { return GetLPText(hCustomer, nullptr); }},
        {"SetPropertyText", [&](TarnHandle h) { return SetPropertyText(h, "x"); },
         [&] { return SetPropertyText(hCustomer, nullptr); }},
        {"GetObjPackageName", [&](TarnHandle h) { return GetObjPackageName(h, &bstr); },
         [&] { return GetObjPackageName(hCustomer, nullptr); }},
        {"ShowObjHelp", [&](TarnHandle h) { return ShowObjHelp(h, &i1); },
         [&] { return ShowObjHelp(hCustomer, nullptr); }},
    };
    for (const auto& c : calls) {
        for (TarnHandle h : {0, 4711, hUser}) {
            EXPECT_EQ(c.fn(h), E_POINTER) << c.pszName << " " << h;
            EXPECT_EQ(LastError(), E_POINTER) << c.pszName;
        }
        if (c.fnNullOut) {
            EXPECT_EQ(c.fnNullOut(), E_POINTER) << c.pszName;
        }
    }
    EXPECT_EQ(SetObjOwner(hCustomer, hCustomer), E_POINTER);

    // A handle from before the model opened names nothing afterwards.
    ASSERT_EQ(OpenModel(strPath.c_str()), S_OK);
    for (const auto& c : calls) EXPECT_EQ(c.fn(hCustomer), E_POINTER) << c.pszName;

    // Without a model; the handle test comes first, except for the full text.
    TarnHandle hNew = HandleOf(Find("Customer"));
    ASSERT_EQ(GetCurrentUser(&hUser), S_OK);
    ASSERT_EQ(CloseModel(), S_OK);
    for (const auto& c : calls) {
        EXPECT_EQ(c.fn(hNew), E_FAIL) << c.pszName;
        EXPECT_EQ(LastError(), E_FAIL) << c.pszName;
    }
    EXPECT_EQ(GetFullLPText(4711, &bstr), E_FAIL);
    EXPECT_EQ(GetFullLPText(0, &bstr), E_POINTER);
    EXPECT_EQ(bstrOut, nullptr);
}

TEST_F(FlatApiPropertyTest, OwnerAndPermissions)
{
    TarnHandle hOwner = 9;
    ASSERT_EQ(GetObjOwner(hCustomer, &hOwner), S_OK);
    EXPECT_EQ(hOwner, hUser);
    // A virtual object has no stored owner.
    EXPECT_EQ(GetObjOwner(hVirtual, &hOwner), S_OK);
    EXPECT_EQ(hOwner, 0);

    const int32_t aSets[][3] = {{1, 0, 1}, {0, 1, 0}, {1, 1, 1}};
    for (const auto& a : aSets) {
        ASSERT_EQ(SetObjPermissions(hCustomer, a[0], a[1], a[2]), S_OK);
        int32_t fOwner = 7, fGroup = 7, fAll = 7;
        ASSERT_EQ(GetObjPermissions(hCustomer, &fOwner, &fGroup, &fAll), S_OK);
        EXPECT_EQ((std::vector<int32_t>{fOwner, fGroup, fAll}), (std::vector<int32_t>{a[0], a[1], a[2]}));
    }
    int32_t fOwner = 7, fGroup = 7, fAll = 7;
    ASSERT_EQ(GetObjPermissions(hVirtual, &fOwner, &fGroup, &fAll), S_OK);
    EXPECT_EQ(fOwner + fGroup + fAll, 0);

    // Setting the owner of a virtual object stores it first.
    EXPECT_EQ(SetObjOwner(hVirtual, hUser), S_OK);
    EXPECT_NE(Find("Customer")->pFindScopeeByObName("Open", *pk_TYPE_Set, nullptr, -1, 0), nullptr);
}

TEST_F(FlatApiPropertyTest, FlagNeedsAnOpenGroupModel)
{
    TarnHandle hHolder = 9;
    int32_t fFlagged = 9;
    SYSTEMTIME st = kGarbage;
    EXPECT_EQ(GetObjFlag(hCustomer, &hHolder, &fFlagged, &st), E_FAIL);
    EXPECT_TRUE(st == kEpochLocal);
    // Even a refused handle gets the date first.
    st = kGarbage;
    EXPECT_EQ(GetObjFlag(4711, &hHolder, &fFlagged, &st), E_POINTER);
    EXPECT_TRUE(st == kEpochLocal);
    EXPECT_EQ(SetObjFlag(hCustomer), E_FAIL);
}

TEST_F(FlatApiPropertyTest, DatesAndState)
{
    SYSTEMTIME st = kGarbage;
    EXPECT_EQ(GetObjLastChangeDate(hVirtual, &st), E_FAIL);
    EXPECT_TRUE(st == LocalDate(0));
    ASSERT_EQ(GetObjLastChangeDate(hCustomer, &st), S_OK);
    EXPECT_TRUE(st == LocalDate(Find("Customer")->LastModDate()));

    int32_t f = 7;
    // A virtual handle may be changed without any test of permissions.
    ASSERT_EQ(IsObjModifiable(hVirtual, &f), S_OK);
    EXPECT_EQ(f, 1);
    ASSERT_EQ(IsObjModifiable(hCustomer, &f), S_OK);
    EXPECT_EQ(f, 1);

    // Objects made in this model are not modified ones, nor is a virtual one; one that came
    // from the group model is once changed.
    ASSERT_EQ(IsObjModified(hCustomer, &f), S_OK);
    EXPECT_EQ(f, 0);
    ASSERT_EQ(IsObjModified(hVirtual, &f), S_OK);
    EXPECT_EQ(f, 0);
    Find("Customer")->ClearLocalFlags();
    ASSERT_EQ(IsObjModified(hCustomer, &f), S_OK);
    EXPECT_EQ(f, 0);
    ASSERT_EQ(SetNarrative(hCustomer, "Changed."), S_OK);
    ASSERT_EQ(IsObjModified(hCustomer, &f), S_OK);
    EXPECT_EQ(f, 1);
}

TEST_F(FlatApiPropertyTest, NarrativeAndOriginalName)
{
    // A virtual handle's original name leaves the string and the last error alone.
    TarnHandle hNobody = 0;
    EXPECT_EQ(FindUser("NOBODY", &hNobody), E_FAIL);
    BSTR bstrText = reinterpret_cast<BSTR>(&bstr); // out-only: not read, not freed
    EXPECT_EQ(GetOriginalName(hVirtual, &bstrText), S_OK);
    EXPECT_EQ(bstrText, reinterpret_cast<BSTR>(&bstr));
    EXPECT_EQ(LastError(), E_FAIL);

    ASSERT_EQ(GetNarrative(hCustomer, &bstrText), S_OK);
    EXPECT_EQ(Text(bstrText), "Someone who buys.");
    SysFreeString(bstrText);
    // A virtual object reads the narrative of the object it inherits from.
    ASSERT_EQ(GetNarrative(hVirtual, &bstrText), S_OK);
    EXPECT_EQ(Text(bstrText), "Orders not yet shipped.");
    SysFreeString(bstrText);
    // No text: the string stays null.
    bstrText = reinterpret_cast<BSTR>(&bstr);
    ASSERT_EQ(GetNarrative(hFunction, &bstrText), S_OK);
    EXPECT_EQ(bstrText, nullptr);

    ASSERT_EQ(SetOriginalName(hCustomer, "KUNDE"), S_OK);
    ASSERT_EQ(GetOriginalName(hCustomer, &bstrText), S_OK);
    EXPECT_EQ(Text(bstrText), "KUNDE");
    SysFreeString(bstrText);

    // Writing through a virtual handle stores the object, then its narrative.
    ASSERT_EQ(SetNarrative(hVirtual, "Open ones of a customer."), S_OK);
    JnObj* pStored = Find("Customer")->pFindScopeeByObName("Open", *pk_TYPE_Set, nullptr, -1, 0);
    ASSERT_NE(pStored, nullptr);
    EXPECT_EQ(PropText(pStored, LP_NARRATIVE), "Open ones of a customer.");
    EXPECT_EQ(PropText(pOpen, LP_NARRATIVE), "Orders not yet shipped.");
}

TEST_F(FlatApiPropertyTest, TextsComeBackByteForByte)
{
    std::string strAll;
    for (int c = 0x20; c <= 0xFF; ++c) strAll += static_cast<char>(c);
    const char* const apszTexts[] = {"Caf\xE9", strAll.c_str()};
    for (const char* psz : apszTexts) {
        ASSERT_EQ(SetNarrative(hCustomer, psz), S_OK);
        BSTR bstrText = nullptr;
        ASSERT_EQ(GetNarrative(hCustomer, &bstrText), S_OK);
        ASSERT_EQ(SysStringLen(bstrText), std::strlen(psz));
        for (size_t i = 0; psz[i]; ++i) EXPECT_EQ(bstrText[i], RyCp1252ToUnit(static_cast<unsigned char>(psz[i]))) << i;
        EXPECT_EQ(Text(bstrText), psz);
        SysFreeString(bstrText);
    }
    ASSERT_EQ(SetNarrative(hCustomer, "Caf\xE9"), S_OK);
    BSTR bstrText = nullptr;
    ASSERT_EQ(GetNarrative(hCustomer, &bstrText), S_OK);
    EXPECT_EQ(std::u16string(bstrText), u"Caf\u00E9");
    SysFreeString(bstrText);
}

TEST_F(FlatApiPropertyTest, LargePropertyTextsGoThroughTheApplication)
{
    std::vector<int> fulls;
    int fAnswer = 0;
    cb().getLPText = [&](JnQryObj* pQry, RyString& str, int fFull) {
        fulls.push_back(fFull);
        str = std::string(pQry->pszGetName()) + (fFull ? " in full" : " in short");
        return fAnswer;
    };
    ASSERT_EQ(RyApiSetText(&bstr, "before"), 1);
    BSTR bstrBefore = bstr;
    EXPECT_EQ(GetLPText(hCustomer, &bstr), E_FAIL);
    EXPECT_EQ(bstr, bstrBefore);
    fAnswer = 1;
    ASSERT_EQ(GetLPText(hCustomer, &bstr), S_OK);
    EXPECT_EQ(Text(bstr), "Customer in short");
    ASSERT_EQ(GetFullLPText(hCustomer, &bstr), S_OK);
    EXPECT_EQ(Text(bstr), "Customer in full");
    EXPECT_EQ(fulls, (std::vector<int>{0, 0, 1}));

    std::string strGiven;
    cb().setPropertyText = [&](JnQryObj*, RyString& str) {
        strGiven = str.c_str();
        return strGiven != "bad";
    };
    EXPECT_EQ(SetPropertyText(hFunction, "MOVE 1 TO X"), S_OK);
    EXPECT_EQ(strGiven, "MOVE 1 TO X");
    EXPECT_EQ(SetPropertyText(hFunction, "bad"), E_FAIL);
}

TEST_F(FlatApiPropertyTest, PackageAndHelp)
{
    char szPackage[] = "com.tarn.orders";
    JnObj* pAsked = nullptr;
    cb().functionPackage = [&](JnObj* pObj) {
        pAsked = pObj;
        return szPackage;
    };
    ASSERT_EQ(GetObjPackageName(hFunction, &bstr), S_OK);
    EXPECT_EQ(Text(bstr), "com.tarn.orders");
    EXPECT_EQ(pAsked, Find("PLACE ORDER", pk_TYPE_Function));
    EXPECT_EQ(GetObjPackageName(hVirtual, &bstr), E_POINTER);

    int32_t fShown = 7;
    EXPECT_EQ(ShowObjHelp(hVirtual, &fShown), E_POINTER);
    EXPECT_EQ(fShown, 0);
}

// An exception inside a call stays in the library: E_POINTER, and the model goes on.
TEST_F(FlatApiPropertyTest, ExceptionInsideACall)
{
    cb().getLPText = [](JnQryObj*, RyString&, int) -> int { throw std::runtime_error("exporter failed"); };
    EXPECT_EQ(GetLPText(hCustomer, &bstr), E_POINTER);
    EXPECT_EQ(LastError(), E_POINTER);
    BSTR bstrText = nullptr;
    ASSERT_EQ(GetNarrative(hCustomer, &bstrText), S_OK);
    EXPECT_EQ(Text(bstrText), "Someone who buys.");
    SysFreeString(bstrText);
    EXPECT_EQ(GetLocalModelPath(&bstr), S_OK);
    EXPECT_EQ(Text(bstr), strPath);
}
