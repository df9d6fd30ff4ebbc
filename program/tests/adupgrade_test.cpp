// Diagrams stored in the old layout in the workbench started in process on a copy of the
// sample: a function's old diagram upgraded through the text import, its narratives kept,
// and stored in the current layout.
#include "program/tests/sample_fixture.h"

#include "program/tests/adeditor_walk.h"

#include "actiondiagram/adfunc/jnadtextio.h"
#include "actiondiagram/main/jnadupgrade.h"
#include "actiondiagram/query/jnadinherit.h"

#include "platform/ryutil/jnfiledesc.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/property/jnloadprop.h"
#include "testsupport/adoldlayout.h"

#include <cstring>
#include <string>

namespace {
using namespace adwalk;

void SetData(JnObj* pFunction, const std::string& strBytes)
{
    JnLargeProperty* pProp = pFunction->pkGetLargeProperty(LP_ACTIONDIAGRAM);
    JnFileDesc file;
    ASSERT_TRUE(pProp->fOpen(file, IO_WRITE));
    ASSERT_TRUE(file.fWrite(strBytes.data(), static_cast<int>(strBytes.size())));
    pProp->iGetLength() = static_cast<LONG>(strBytes.size());
}

std::string Data(JnObj* pFunction)
{
    JnLargeProperty* pProp = pFunction->pkGetLargeProperty(LP_ACTIONDIAGRAM);
    JnFileDesc file;
    if (pProp->iGetLength() <= 0 || !pProp->fOpen(file, IO_READ)) return "";
    std::string s(static_cast<size_t>(pProp->iGetLength()), '\0');
    return file.fRead(s.data(), static_cast<int>(s.size())) ? s : "";
}
} // namespace

using ADUpgradeTest = SampleTest;

TEST_F(ADUpgradeTest, AnOldDiagramIsImportedWithItsNarrativesAndStoredInTheCurrentLayout)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnObj* pOrder = pkFunction("Edit Order");
    ASSERT_NE(pOrder, nullptr);
    ADOldLayoutWriter old;
    old.Block(0, 2009, "Entry of an order")
        .Block(1, 2003, "Reads the order")
        .Block(2, 2005)
        .Comment({"first", "second"})
        .Block(1, 2015, "Cleans up")
        .Sub("Tidy")
        .End();
    SetData(pOrder, old.Bytes());
    ASSERT_TRUE(fADPrepareUpgrade(pOrder));
    EXPECT_EQ(iADGetStoredKind(pOrder), 2);
    ASSERT_TRUE(UpgradeFunction(pOrder));

    const std::string strData = Data(pOrder);
    ASSERT_GE(strData.size(), 194u);
    EXPECT_STREQ(strData.c_str(), "Release v.200 10.04.94");
    EXPECT_EQ(iADGetStoredKind(pOrder), 1);
    const std::string strText = XMLExportAD(pOrder, nullptr, false).c_str();
    EXPECT_NE(strText.find("\xAA+1 Function\r\n\tEntry of an order\r\n"), std::string::npos) << strText;
    // A Sequence's narrative, its statement text in the old layout, is its narrative again.
    EXPECT_NE(strText.find("\xAA+2 Seq\r\n\tReads the order\r\n"), std::string::npos) << strText;
    EXPECT_NE(strText.find("\xAA+3 Comment first\r\n\tsecond31.03.95 11:54:32"), std::string::npos) << strText;
    EXPECT_NE(strText.find("Tidy\r\n\tCleans up\r\n"), std::string::npos) << strText;
    pApp->ExitInstance();
}
