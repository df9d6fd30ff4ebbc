// Product macro expansion: the count, handles, names and composite names of the selected
// objects, for all of them or one, each value quoted, in one pass over the text.
#include "repository/api/ryapimacro.h"
#include "repository/tests/flat_api_fixture.h"

#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class FlatApiMacroTest : public FlatApiTest {
protected:
    void SetUp() override
    {
        FlatApiTest::SetUp();
        // The browser's selection, in a store of its own client.
        pBrowser = std::make_unique<RyQueryStoreClient>();
        pCustomer = pBrowser->GetQueryStore()->pkQueryReal(Find("Customer"));
        pOrder = pBrowser->GetQueryStore()->pkQueryReal(Find("Order"));
        ASSERT_TRUE(pCustomer && pOrder);
        both.AddToTail(pCustomer);
        both.AddToTail(pOrder);
    }
    void TearDown() override
    {
        pBrowser.reset();
        FlatApiTest::TearDown();
    }
    static std::string Expand(JnContainer<JnQryObj>& objects, const char* pszText, int iIndex)
    {
        RyString strText(pszText);
        return ExpandTarnMacros(objects, strText, iIndex).c_str();
    }
    // The quoted handle of a selected object, as the expansion gives it.
    static std::string QuotedHandle(JnQryObj* pQry) { return "\"" + std::to_string(RyApiObjHandle(pQry)) + "\""; }

    std::unique_ptr<RyQueryStoreClient> pBrowser;
    JnQryObj* pCustomer = nullptr;
    JnQryObj* pOrder = nullptr;
    JnContainer<JnQryObj> both;
};

TEST_F(FlatApiMacroTest, AllObjectsOneObjectAndNone)
{
    const std::string strOne = "$Count|$Handle|$Name|$CompName|$TypedCompName";
    const std::string strAll = "$Count|$AllHandles|$AllNames|$AllCompNames|$AllTypedCompNames";
    // The same store serves the expansion, so the handles name the selected objects.
    const std::string hC = QuotedHandle(pCustomer), hO = QuotedHandle(pOrder);
    const struct {
        std::string strText;
        int iIndex;
        std::string strResult;
    } cases[] = {
        // The whole list: the one-object tokens take the first object.
        {strOne, 0, "2|" + hC + "|\"Customer\"|\"Customer\"|\"Entity: Customer\""},
        {strAll, 0,
         "2|" + hC + " " + hO +
             "|\"Customer\" \"Order\"|\"Customer\" \"Order\"|\"Entity: Customer\" \"Entity: Order\""},
        {strOne + "|" + strAll, -3,
         "2|" + hC + "|\"Customer\"|\"Customer\"|\"Entity: Customer\"|2|" + hC + " " + hO +
             "|\"Customer\" \"Order\"|\"Customer\" \"Order\"|\"Entity: Customer\" \"Entity: Order\""},
        // One object: every token takes its values.
        {strOne + "|" + strAll, 2,
         "2|" + hO + "|\"Order\"|\"Order\"|\"Entity: Order\"|2|" + hO + "|\"Order\"|\"Order\"|\"Entity: Order\""},
        {strOne + "|" + strAll, 3, "2|||||2||||"},
        {"no tokens $count $ALLNAMES", 1, "no tokens $count $ALLNAMES"},
    };
    for (const auto& c : cases) EXPECT_EQ(Expand(both, c.strText.c_str(), c.iIndex), c.strResult) << c.strText;

    // An empty list leaves the one-object tokens in the text.
    JnContainer<JnQryObj> none;
    EXPECT_EQ(Expand(none, (strOne + "|" + strAll).c_str(), 0), "0|$Handle|$Name|$CompName|$TypedCompName|0||||");
}

TEST_F(FlatApiMacroTest, HandlesStayValidUntilTheNextModelOpens)
{
    std::string str = Expand(both, "$Handle", 0);
    ASSERT_GE(str.size(), 3u);
    TarnHandle h = std::stoi(str.substr(1, str.size() - 2));
    ASSERT_EQ(RyApiFindObj(h), pCustomer);
    // The browser's store may go; the expansion's keeps the handle.
    pBrowser.reset();
    ASSERT_NE(RyApiFindObj(h), nullptr);
    EXPECT_EQ(GetNarrative(h, &bstr), S_OK);
    EXPECT_EQ(Text(bstr), "Someone who buys.");
    ASSERT_EQ(OpenModel(strPath.c_str()), S_OK);
    EXPECT_EQ(RyApiFindObj(h), nullptr);
}

TEST_F(FlatApiMacroTest, NamesAreQuotedAndNotExpandedAgain)
{
    JnObj* pTokens = NewObj("Costs $AllNames");
    mdl().SetLoading();
    JnObj* pQuoted = NewObj("Big \"One\"");
    mdl().ClearLoading();
    ASSERT_TRUE(pTokens && pQuoted);
    JnContainer<JnQryObj> objects;
    objects.AddToTail(pBrowser->GetQueryStore()->pkQueryReal(pTokens));
    objects.AddToTail(pBrowser->GetQueryStore()->pkQueryReal(pQuoted));
    EXPECT_EQ(Expand(objects, "$AllNames", 0), "\"Costs $AllNames\" \"Big \"\"One\"\"\"");
    EXPECT_EQ(Expand(objects, "$Name $AllNames", 1), "\"Costs $AllNames\" \"Costs $AllNames\"");
}
