// The last change date of objects through the flat model API: dated by the triples made in
// the local model and kept through a save that opens again.
#include "repository/tests/flat_api_fixture.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>

namespace {
// The local date as seconds since 1970.
std::time_t Seconds(const SYSTEMTIME& st)
{
    std::tm tm{};
    tm.tm_year = st.wYear - 1900;
    tm.tm_mon = st.wMonth - 1;
    tm.tm_mday = st.wDay;
    tm.tm_hour = st.wHour;
    tm.tm_min = st.wMinute;
    tm.tm_sec = st.wSecond;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}
} // namespace

class FlatApiDatesTest : public FlatApiTest {};

TEST_F(FlatApiDatesTest, AnObjectIsDatedByTheTriplesMadeForItAndKeepsTheDateThroughASave)
{
    const std::time_t tBefore = std::time(nullptr);
    TarnHandle hEntity = 0, hField = 0, hTriple = 0;
    ASSERT_EQ(AddObj(0, "Invoice", 5, &hEntity), S_OK);
    ASSERT_EQ(AddObj(0, "INVOICE NO", 6, &hField), S_OK);

    // Nothing dates an object that has no triples and no dated large property yet.
    SYSTEMTIME st{};
    ASSERT_EQ(GetObjLastChangeDate(hEntity, &st), S_OK);
    EXPECT_EQ(st.wYear, 1970);

    ASSERT_EQ(AddTriple(hEntity, Verb(std::string(pk_VERB_EntHasFld->pszGetName()).c_str()), hField, &hTriple), S_OK);
    ASSERT_EQ(GetObjLastChangeDate(hEntity, &st), S_OK);
    const std::time_t tDated = Seconds(st);
    EXPECT_GE(tDated, tBefore);
    EXPECT_LE(tDated, std::time(nullptr));

    ASSERT_EQ(SaveModel(), S_OK);
    ASSERT_TRUE(Reopen());
    TarnHandle hAgain = Obj("Invoice");
    ASSERT_NE(hAgain, 0);
    SYSTEMTIME stAgain{};
    ASSERT_EQ(GetObjLastChangeDate(hAgain, &stAgain), S_OK);
    EXPECT_EQ(Seconds(stAgain), tDated);
}
