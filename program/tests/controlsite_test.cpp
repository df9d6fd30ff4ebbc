// The control site's placeholder: no class is registered, the class id is shown in the
// control's place, and the stored state comes back byte for byte.
#include "program/tests/programfixture.h"

#include "program/main/jnwinmdi.h"
#include "platform/ryactivex/ryoccmanager.h"

#include "platform/ryutil/rycp1252.h"

#include <QFrame>
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
class ControlSiteTest : public StartedProgramTest {};

// Widens the text one char at a time, which is correct for the plain ASCII of a class id, and ends
// it with the zero that CLSIDFromString needs. A text that fails to parse is recorded as a failure
// but does not stop the calling test.
CLSID ClassId(const char* psz)
{
    std::vector<OLECHAR> text;
    for (const char* p = psz; *p; ++p) text.push_back(static_cast<OLECHAR>(*p));
    text.push_back(0);
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromString(text.data(), &clsid), S_OK) << psz;
    return clsid;
}
} // namespace

TEST_F(ControlSiteTest, EveryClassIsUnregisteredAndItsStoredStateIsKept)
{
    RyOccManager* pManager = RyOccManager::Get();
    ASSERT_NE(pManager, nullptr) << "the start-up enables the manager";
    struct Case {
        const char* pszClass;
        std::vector<unsigned char> data;
        int fStorage;
    } cases[] = {
        {"{8856F961-340A-11D0-A96B-00C04FD705A2}", {0x00, 0x01, 0xFF, 0x00, 0x7F, 0x80}, 0},
        {"{00000000-0000-0000-0000-000000000000}", {}, 0},
        {"{d27cdb6e-ae6d-11cf-96b8-444553540000}", std::vector<unsigned char>(70000, 0xAB), 1},
    };
    for (const Case& c : cases) {
        std::unique_ptr<RyControlSite> pSite(pManager->CreateSite(&frame()));
        // Empty state goes in as a null pointer with size 0 and must come back as an empty vector.
        const HRESULT hr = pSite->CreateOrLoad(ClassId(c.pszClass), c.data.empty() ? nullptr : c.data.data(),
                                               c.data.size(), c.fStorage);
        // REGDB_E_CLASSNOTREG; HRESULT is signed, so the cast lets it compare with the unsigned
        // literal.
        EXPECT_EQ(static_cast<uint32_t>(hr), 0x80040154u) << c.pszClass;
        EXPECT_EQ(pSite->GetPersistedData(), c.data) << c.pszClass;
        EXPECT_EQ(pSite->fIsStorage(), c.fStorage);
        EXPECT_EQ(pSite->GetClassIdText(), RyStrUpper(c.pszClass));
        ASSERT_NE(pSite->GetPlaceholder(), nullptr);
        auto* pLabel = pSite->GetPlaceholder()->findChild<QLabel*>();
        ASSERT_NE(pLabel, nullptr);
        EXPECT_NE(pLabel->text().toStdString().find(RyStrUpper(c.pszClass)), std::string::npos) << c.pszClass;
        EXPECT_NE(pSite->GetPlaceholder()->frameShape(), QFrame::NoFrame);
        EXPECT_FALSE(pSite->fQuickActivate());
        EXPECT_FALSE(pSite->fOffersWindowlessSite());
        // OLE_E_NOTRUNNING: with no control behind the placeholder, a verb has nothing to run on.
        EXPECT_EQ(static_cast<uint32_t>(pSite->DoVerb(0)), 0x80040005u);
    }
}

TEST_F(ControlSiteTest, APlaceholderTakesTheControlsRectangle)
{
    std::unique_ptr<RyControlSite> pSite(RyOccManager::Get()->CreateSite(&frame()));
    pSite->CreateOrLoad(ClassId("{8856F961-340A-11D0-A96B-00C04FD705A2}"), nullptr, 0, 0);
    pSite->SetRect(RECT{10, 20, 210, 120});
    // RECT holds edges but QRect takes a size: 210 - 10 = 200 wide, 120 - 20 = 100 high.
    EXPECT_EQ(pSite->GetPlaceholder()->geometry(), QRect(10, 20, 200, 100));
    // Asks about visibility relative to the parent, so the result does not depend on the parent
    // itself being shown.
    EXPECT_TRUE(pSite->GetPlaceholder()->isVisibleTo(pSite->GetPlaceholder()->parentWidget()));
}
