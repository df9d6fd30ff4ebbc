// The library's entry points: the shared resources and the use count of the statement
// tables, the retired sets, the clipboard text, the jump to a statement and the pointer array.
#include "actiondiagram/tests/adfixture.h"

#include "actiondiagram/project/adproj.h"
#include "actiondiagram/project/dim.h"
#include "actiondiagram/table/jnadtable.h"

#include "winbase/utils/stock.h"

#include "platform/ryguicore/rygdi.h"
#include "platform/rygui/ryguiapp.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprogdir.h"
#include "resources/ids/adtable.h"
#include "resources/ids/ui/actiondiagram.h"
#include "resources/ids/ui/browser.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/toolbars.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Each test runs between InitAD and JnKillAD with the program directory set to a new temporary
// one. The tests here put no table files into it, so OpenADTables works without any.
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
        // The kill test has already called JnKillAD once when it gets here, so a second call must
        // do no harm while pkADProject is null.
        JnKillAD();
        ADTest::TearDown();
    }
    TempDir m_dir;
};

// Three opens give three table sets: each open after the first retires the set before it, so two
// are retired and the third is current. The one registered diagram holds the retired sets back
// when CleanupADProject asks for their deletion. Unregistering it deletes them without another
// cleanup call and puts the use count back to -1, the value for no diagram registered.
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

// The use count still has its starting value of -1 because no diagram was ever registered. The
// second open retires the first set, and the cleanup leaves that one retired set in place.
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
    // The handler is a lambda without captures, so it can't reach nReports directly and goes
    // through a static pointer. The pointer is set again on each run because the static's
    // initialiser runs just once, while nReports is a new local each time.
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

TEST_F(ADProjectTest, TheSharedMenusAcceleratorsAndBrushesLoadFromTheResourceLibrary)
{
    // SetUp has already called InitAD; it is called again once the GUI application exists, and the
    // menus, accelerators and brushes are fetched from pkADProject after that.
    RyEnsureGuiApplication();
    InitAD();
    // Each menu has a single top-level entry, the popup named by pszPopup. The commands lie below
    // it, so HasItem has to search the popup as well: the operator menu has an item count of 1 and
    // yet must answer for 22 commands.
    struct MenuCase {
        Menu* pMenu;
        const char* pszPopup;
        std::vector<int> items;
    };
    const std::vector<MenuCase> menus = {
        {pkADProject->pkGetOperatorMenu(),
         "Assign",
         {kCmdADOpPlus,         kCmdADOpMinus,       kCmdADOpTimes,     kCmdADOpDivide,       kCmdADOpAssign,
          kCmdADOpRoundAssign,  kCmdADOpComma,       kCmdADOpAmpersand, kCmdADOpPercent,      kCmdADOpLessEqual,
          kCmdADOpLess,         kCmdADOpNotEqual,    kCmdADOpEqual,     kCmdADOpGreaterEqual, kCmdADOpGreater,
          kCmdADOpAnd,          kCmdADOpOr,          kCmdADOpNot,       kCmdADOpIs,           kCmdADOpIsNot,
          kCmdADOpSymbolicName, kCmdADOpExternalName}},
        {pkADProject->pkGetPaletteMenu(), "Variables", {kCmdCopyToEditLine}},
        {pkADProject->pkGetVariablePaletteMenu(),
         "Browse",
         {kCmdExpandBranch,
          kCmdCopyToEditLine,
          kCmdCreateVariable,
          kCmdRemoveVariable,
          kCmdViewContainsAll,
          kCmdViewContainsKeys,
          kCmdViewContainsNonKey,
          kCmdViewContainsTarget,
          kCmdEditor,
          kCmdDetails,
          kCmdInspect,
          kCmdObjectInformation,
          kCmdAddToList,
          kCmdDependencies,
          kCmdInheritancePath,
          kCmdObjectPropertiesEditor,
          kCmdNarrative,
          kCmdDifference,
          kCmdGenerate,
          kCmdObjectHelp}},
    };
    for (const MenuCase& c : menus) {
        SCOPED_TRACE(c.pszPopup);
        ASSERT_NE(c.pMenu, nullptr);
        ASSERT_EQ(c.pMenu->GetItemCount(), 1);
        EXPECT_STREQ(c.pMenu->GetItemTextAt(0).c_str(), c.pszPopup);
        for (int iId : c.items) EXPECT_TRUE(c.pMenu->HasItem(iId)) << iId;
    }
    // GetItemText takes a command id, whereas GetItemTextAt above takes a position.
    EXPECT_STREQ(pkADProject->pkGetOperatorMenu()->GetItemText(kCmdADOpIsNot).c_str(), "IS NOT");
    struct KeyCase {
        const Accel* pAccel;
        const char* pszKey;
        int iCommand;
    };
    const Accel& palette = pkADProject->rkGetPaletteAccel();
    const Accel& variables = pkADProject->rkGetVariablePaletteAccel();
    // The two accelerator tables are separate. F6 copies to the edit line in the palette table but
    // gives 0, no command, in the variable palette table.
    for (const KeyCase& c : std::vector<KeyCase>{{&palette, "F6", kCmdCopyToEditLine},
                                                 {&variables, "Ins", kCmdCreateVariable},
                                                 {&variables, "Ctrl+R", kCmdRemoveVariable},
                                                 {&variables, "Ctrl+Shift+T", kCmdViewContainsTarget},
                                                 {&variables, "F9", kCmdEditor},
                                                 {&variables, "F5", kCmdRefresh},
                                                 {&variables, "F6", 0}})
        EXPECT_EQ(c.pAccel->FindCommand(c.pszKey), c.iCommand) << c.pszKey;
    for (int i = 0; i < 3; ++i) {
        const QImage image = pkADProject->rkGetPatternBrush(i).ToQt().textureImage();
        EXPECT_EQ(image.width(), 8) << i;
        EXPECT_EQ(image.height(), 8) << i;
    }
    EXPECT_EQ(pkADProject->rkGetHighlightBrush().GetColor().GetValue(), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(pkADProject->rkGetBackgroundBrush().GetColor().GetValue(), GetSysColor(COLOR_WINDOW));
}

TEST_F(ADProjectTest, ElementCharFormatTakesTheConfiguredColourOfTheKind)
{
    // The configured colours are kept here and put back at the end, so the test leaves the
    // configuration as it found it.
    const COLORREF keyword = lGetConfigColor(ET_AD_KEYWORD);
    const COLORREF error = lGetConfigColor(ET_AD_ERROR);
    SetConfigColor(ET_AD_KEYWORD, RGB(10, 20, 30));
    SetConfigColor(ET_AD_ERROR, RGB(200, 0, 0));
    // pGetElementCharFormat hands out one shared format and recolours it on each call. The pointer
    // got for the keyword shows (10, 20, 30) until the error format is asked for, then (200, 0,
    // 0). A caller that needs two kinds at once has to copy the first.
    QTextCharFormat* pFormat = pGetElementCharFormat(ET_AD_KEYWORD);
    EXPECT_EQ(pFormat->foreground().color(), QColor(10, 20, 30));
    EXPECT_EQ(pGetElementCharFormat(ET_AD_ERROR), pFormat) << "one format for the library";
    EXPECT_EQ(pFormat->foreground().color(), QColor(200, 0, 0));
    SetConfigColor(ET_AD_KEYWORD, keyword);
    SetConfigColor(ET_AD_ERROR, error);
}

TEST_F(ADProjectTest, InstructionKindsOfStoredIndexes)
{
    struct Case {
        int iIndex, eKind;
    };
    // The kind is the index plus 2002 at 0, 9, 12 and 16, but index 10 gives 2013, one more than
    // that sum. The unused index 11 and the indexes outside, -1 and 17, give 0.
    for (const Case& c :
         std::vector<Case>{{0, 2002}, {9, 2011}, {10, 2013}, {11, 0}, {12, 2014}, {16, 2018}, {17, 0}, {-1, 0}})
        EXPECT_EQ(iGetInstructionKind(c.iIndex), c.eKind) << c.iIndex;
}

TEST_F(ADProjectTest, PositionPutsTheEditPointDialogSettingBack)
{
    // PositionAD returns 0 in all these calls, so the stored setting is what tells them apart.
    // Reading it with a default of -1 shows whether the entry exists at all. A null object or an
    // entity leaves it missing. With a function, a missing entry becomes 1, and a stored 1 or 0 is
    // found unchanged afterwards.
    const char* pszSection = "Action Diagram";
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
    // The literal is split because a hex escape takes in every hex digit that follows, and the A
    // and B of the text are such digits. Neither high byte is valid UTF-8 in this place, so a
    // conversion through UTF-8 would not bring the same 12 bytes back.
    const std::string strText = "Set \xAA"
                                "A\xA6"
                                "B = 1";
    ASSERT_EQ(fSetClipboardText(nullptr, strText.c_str()), 1);
    // Four bytes can't hold the 12 characters and their terminator, so fGetClipboardText has to
    // put a larger buffer into the caller's pointer. The buffer must come from malloc, as the
    // caller releases the final one with free. The second read reuses the enlarged buffer.
    char* pszText = static_cast<char*>(std::malloc(4));
    ASSERT_EQ(fGetClipboardText(nullptr, &pszText), static_cast<int>(strText.size()));
    EXPECT_EQ(std::string(pszText), strText);
    EXPECT_EQ(fSetClipboardText(nullptr, ""), 0);
    EXPECT_EQ(fSetClipboardText(nullptr, nullptr), 0);
    ASSERT_EQ(fGetClipboardText(nullptr, &pszText), static_cast<int>(strText.size())) << "left alone";
    std::free(pszText);
}

// Adds one to a counter outside the object on destruction, so a test can tell a deleted item from
// one that was just dropped. The counter must outlive every object that points to it.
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
        // Five items go into three places: the first three are stored and each of the other two
        // gives one fault message. They still belong to the test.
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
        // Places count from 1 to the size. With size 3, the indexes 0, 4 and -1 give null and a
        // message, while 1 and 3 give the item silently.
        for (const Case& c : std::vector<Case>{{0, true}, {1, false}, {3, false}, {4, true}, {-1, true}}) {
            cb().messages.clear();
            EXPECT_EQ(dim[c.iIndex] == nullptr, c.fNull) << c.iIndex;
            EXPECT_EQ(cb().HasMessage(kMsgInternalFault), c.fNull) << c.iIndex;
        }
        // Deletes the object and empties its place. A second call for the same place and a call
        // for place 4 are both reported and delete nothing, so the counter stays at 1.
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
        // Reset forgets the items without deleting them, whereas Clear(1) deletes those still
        // held: one deleted earlier plus places 1 and 3 make three.
        other.Reset();
        EXPECT_EQ(dim[1], pFirst);
        dim.Clear(1);
        EXPECT_EQ(nDeleted, 3) << "the two items left";
        EXPECT_EQ(dim.iGetCount(), 0);
    }
    EXPECT_EQ(nDeleted, 3) << "the destructor deletes nothing";
    // The container still lists all five pointers, though the first three objects are gone. The
    // loop skips those without following them and deletes the two that the array refused.
    int i = 0;
    for (Counted* p : items)
        if (++i > 3) delete p;
    EXPECT_EQ(nDeleted, 5);
}

} // namespace
