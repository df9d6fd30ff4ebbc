// The sample's help topics in the program, logged in: "Ordering" and "Customers" load with
// their titles and keywords, their references resolve to each other and to the model's objects,
// and Ordering flattens with Customers embedded once.
#include "program/tests/sample_fixture.h"

#include "program/gen/base/jngentpc.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjfullname.h"

#include <gtest/gtest.h>

#include <string>

namespace {
JnObj* Named(JnObjType* pType, const char* pszName)
{
    return pType->FindObjectByObName(pszName, nullptr, nullptr, -1, 0);
}
} // namespace

TEST_F(LoggedInSampleTest, TheSamplesTopicsLoadResolveTheirReferencesAndFlatten)
{
    ASSERT_NE(Start(), nullptr);
    JnObj* pOrdering = Named(pk_TYPE_Topic, "Ordering");
    JnObj* pCustomers = Named(pk_TYPE_Topic, "Customers");
    JnObj* pCustomer = Named(pk_TYPE_Entity, "Customer");
    JnObj* pOrderNumber = Named(pk_TYPE_Field, "Order Number");
    ASSERT_TRUE(pOrdering && pCustomers && pCustomer && pOrderNumber);
    const int iUnresolved = CountStoredMessages(*m_pApp, "TPC1031");

    JnGenTpc ordering(pOrdering, nullptr);
    ASSERT_EQ(ordering.fLoadTopic(), 1);
    EXPECT_EQ(ordering.rGetTitle().str(), "Ordering");
    EXPECT_EQ(ordering.rGetKeywords().str(), "order\vorder line\v");
    RyString strOrdering;
    ordering.ResolveReferences(strOrdering, nullptr);
    const std::string& s = strOrdering.str();
    EXPECT_EQ(s.rfind(".H1 Entering an order\r\n", 0), 0u) << s;
    for (const std::string& strPart : {"#<" + FullName(pCustomers) + ">#", "@<" + FullName(pOrderNumber) + ">@",
                                       std::string("\r\n.B Add at least one line.\r\n")})
        EXPECT_NE(s.find(strPart), std::string::npos) << strPart << "\n" << s;

    JnGenTpc customers(pCustomers, nullptr);
    ASSERT_EQ(customers.fLoadTopic(), 1);
    EXPECT_EQ(customers.rGetTitle().str(), "Customers");
    RyString strCustomers;
    customers.ResolveReferences(strCustomers, nullptr);
    const std::string strName = FullName(pOrdering);
    for (const std::string& strPart :
         {"{\\uldb @<" + strName + ">@}^<" + strName + ">^", "$<" + FullName(pCustomer) + ">$"})
        EXPECT_NE(strCustomers.str().find(strPart), std::string::npos) << strPart << "\n" << strCustomers.str();
    EXPECT_EQ(CountStoredMessages(*m_pApp, "TPC1031") - iUnresolved, 0);

    // Customers embedded once; its jump back to Ordering embeds nothing.
    JnGenTpc flat(pOrdering, nullptr);
    const std::string strBuilt = flat.pszBuildText().str();
    const size_t nAt = strBuilt.find("A customer is found by its");
    EXPECT_NE(nAt, std::string::npos) << strBuilt;
    EXPECT_EQ(strBuilt.find("A customer is found by its", nAt + 1), std::string::npos) << strBuilt;
    // Ordering, reached back from Customers' references, is not written again.
    EXPECT_EQ(strBuilt.find("Entering an order", 5), std::string::npos) << strBuilt;
    Stop();
}
