// The library's entry points: the shared resources and the use count of the statement
// tables, the retired sets, the clipboard text, the jump to a statement and the pointer array.
#include "actiondiagram/tests/adfixture.h"

#include "actiondiagram/project/adproj.h"
#include "actiondiagram/project/dim.h"
#include "actiondiagram/table/jnadtable.h"

#include "platform/rygui/ryguiapp.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprogdir.h"
#include "resources/ryresids.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class ADProjectTest : public ADTest {
protected:
    void SetUp() override
    {
        ADTest::SetUp();
        RySetProgramDir(m_dir.path().c_str());
        myTABLE = nullptr;
        InitAD();
    }
    void TearDown() override
    {
        JnKillAD();
        ADTest::TearDown();
    }
    TempDir m_dir;
};

TEST_F(ADProjectTest, RetiredTablesLiveUntilTheLastDiagramIsGone)
{
    ASSERT_NE(pkADProject, nullptr);
    EXPECT_EQ(pkADProject->iGetUseCount(), -1);
    OpenADTables();
    JnADTable* pFirst = myTABLE;
    ASSERT_NE(pFirst, nullptr);
    JNRegisterTopic();
    OpenADTables();
    OpenADTables();
    EXPECT_NE(myTABLE, pFirst);
    EXPECT_EQ(pkADProject->rkGetRetired().iGetLength(), 2);
    EXPECT_TRUE(pkADProject->rkGetRetired().Has(pFirst));
    CleanupADProject();
    EXPECT_EQ(pkADProject->rkGetRetired().iGetLength(), 2) << "a diagram still uses them";
    JNUnRegisterTopic();
    EXPECT_EQ(pkADProject->rkGetRetired().iGetLength(), 0);
    EXPECT_EQ(pkADProject->iGetUseCount(), -1);
    EXPECT_NE(myTABLE, nullptr) << "the current set stays";
}

TEST_F(ADProjectTest, CleanupWithoutUsersSinceStartDeletesNothing)
{
    OpenADTables();
    OpenADTables();
    CleanupADProject();
    EXPECT_EQ(pkADProject->rkGetRetired().iGetLength(), 1);
}

TEST_F(ADProjectTest, UnregisterWithoutRegisterIsReportedAndChangesNothing)
{
    int nReports = 0;
    static int* s_pReports = nullptr;
    s_pReports = &nReports;
    RySetAssertHandler([](const char*, int iLine, const char*) { *s_pReports += iLine == 117; });
    JNUnRegisterTopic();
    EXPECT_EQ(nReports, 1);
    EXPECT_EQ(pkADProject->iGetUseCount(), -1);
}

TEST_F(ADProjectTest, KillDeletesTheSharedResourcesAndTheTables)
{
    OpenADTables();
    JnKillAD();
    EXPECT_EQ(pkADProject, nullptr);
    EXPECT_EQ(myTABLE, nullptr);
}

TEST_F(ADProjectTest, InstructionKindsOfStoredIndexes)
{
    struct Case {
        int iIndex, eKind;
    };
    for (const Case& c :
         std::vector<Case>{{0, 2002}, {9, 2011}, {10, 2013}, {11, 0}, {12, 2014}, {16, 2018}, {17, 0}, {-1, 0}})
        EXPECT_EQ(iGetInstructionKind(c.iIndex), c.eKind) << c.iIndex;
}

TEST_F(ADProjectTest, PositionPutsTheEditPointDialogSettingBack)
{
    const char* pszSection = "Action Dazuzidavo";
    JnObj* pEntity = NewObj("Customer", pk_TYPE_Entity);
    for (JnObj* pObj : {static_cast<JnObj*>(nullptr), pEntity}) {
        EXPECT_EQ(PositionAD(m_pFunction, pObj, 5), 0);
        EXPECT_EQ(GetDefault(pszSection, "Edit Point Dialog", -1), -1) << "untouched for no function";
    }
    EXPECT_EQ(PositionAD(m_pFunction, m_pFunction, 5), 0);
    EXPECT_EQ(GetDefault(pszSection, "Edit Point Dialog", -1), 1) << "on by default, and on again";
    SetDefault(pszSection, "Edit Point Dialog", 1);
    EXPECT_EQ(PositionAD(m_pFunction, m_pFunction, 5), 0);
    EXPECT_EQ(GetDefault(pszSection, "Edit Point Dialog", -1), 1);
    SetDefault(pszSection, "Edit Point Dialog", 0);
    EXPECT_EQ(PositionAD(m_pFunction, m_pFunction, 5), 0);
    EXPECT_EQ(GetDefault(pszSection, "Edit Point Dialog", -1), 0);
}

TEST_F(ADProjectTest, ClipboardTextKeepsWindows1252Bytes)
{
    RyEnsureGuiApplication();
    const std::string strText = "Set \xAA"
                                "A\xA6"
                                "B = 1";
    ASSERT_EQ(fSetClipboardText(nullptr, strText.c_str()), 1);
    char* pszText = static_cast<char*>(std::malloc(4));
    ASSERT_EQ(fGetClipboardText(nullptr, &pszText), static_cast<int>(strText.size()));
    EXPECT_EQ(std::string(pszText), strText);
    EXPECT_EQ(fSetClipboardText(nullptr, ""), 0);
    EXPECT_EQ(fSetClipboardText(nullptr, nullptr), 0);
    ASSERT_EQ(fGetClipboardText(nullptr, &pszText), static_cast<int>(strText.size())) << "left alone";
    std::free(pszText);
}

struct Counted {
    explicit Counted(int* p) : pDeleted(p) {}
    ~Counted() { ++*pDeleted; }
    int* pDeleted;
};

TEST_F(ADProjectTest, DimHoldsWhatFitsAndRefusesPlacesOutside)
{
    int nDeleted = 0;
    JnContainer<Counted> items;
    for (int i = 0; i < 5; ++i) items.AddToTail(new Counted(&nDeleted));
    Counted* pFirst = items.PeekHead();
    {
        Dim<Counted> dim(3);
        dim.AddContainer(&items);
        EXPECT_EQ(dim.iGetCount(), 3);
        EXPECT_EQ(cb().MessageIds(), (std::vector<int>{kMsgInternalFault, kMsgInternalFault}));
        EXPECT_EQ(dim[1], pFirst);
        cb().messages.clear();
        struct Case {
            int iIndex;
            bool fNull;
        };
        for (const Case& c : std::vector<Case>{{0, true}, {1, false}, {3, false}, {4, true}, {-1, true}}) {
            cb().messages.clear();
            EXPECT_EQ(dim[c.iIndex] == nullptr, c.fNull) << c.iIndex;
            EXPECT_EQ(cb().HasMessage(kMsgInternalFault), c.fNull) << c.iIndex;
        }
        dim.DeleteItem(2);
        EXPECT_EQ(nDeleted, 1);
        cb().messages.clear();
        dim.DeleteItem(2);
        dim.DeleteItem(4);
        EXPECT_EQ(cb().MessageIds(), (std::vector<int>{kMsgInternalFault, kMsgInternalFault}));
        EXPECT_EQ(nDeleted, 1);
        Dim<Counted> other(3);
        other.Add(pFirst);
        EXPECT_EQ(dim[1], pFirst) << "each array has slots of its own";
        other.Reset();
        EXPECT_EQ(dim[1], pFirst);
        dim.Clear(1);
        EXPECT_EQ(nDeleted, 3) << "the two items left";
        EXPECT_EQ(dim.iGetCount(), 0);
    }
    EXPECT_EQ(nDeleted, 3) << "the destructor deletes nothing";
    int i = 0;
    for (Counted* p : items)
        if (++i > 3) delete p;
    EXPECT_EQ(nDeleted, 5);
}

} // namespace
