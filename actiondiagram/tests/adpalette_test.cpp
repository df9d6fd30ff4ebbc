// The instruction palette of an editor window over a small statement table: which operations
// its top level lists and in which order, the children of an operation (one per text in any
// case), the lists behind the group operations and their expand marks, the texts its entries
// give the entry line, and the tree kept over a reload.
#include "actiondiagram/tests/adfixture.h"

#include "actiondiagram/actdiag/jnadpalette.h"
#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/panel/rypanelelement.h"
#include "winbase/utils/stock.h"
#include "resources/ids/adeditor.h"
#include "resources/ids/adpalette.h"
#include "resources/ids/ui/actiondiagram.h"

#include "platform/ryutil/ryresource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {
// Operation lines: column1 body search level code id return display keyword.
const char* const kOperations = "\xAA"
                                "0 0 1 1 0 1001 <none> Set Set 1:Target,2:Value^\r\n"
                                "\xAA"
                                "0 1 0 1 7 1010 <none> Function Function^\r\n"
                                "\xAA"
                                "0 0 0 1 14 50 <none> Hidden^Group Hidden^\r\n"
                                "\xAA"
                                "0 0 0 1 14 80 <none> Events Events^\r\n"
                                "\xAA"
                                "0 0 0 1 14 100 <none> Subroutines Subroutines^\r\n"
                                "\xAA"
                                "0 0 0 1 14 2400 <none> query^Current Query^\r\n"
                                "\xAA"
                                "0 0 1 2 14 2402 <none> .object .object^\r\n"
                                "\xAA"
                                "0 0 1 2 14 2401 <none> .Field .Field^\r\n"
                                "\xAA"
                                "0 0 1 2 14 2403 <none> .OBJECT .OBJECT^\r\n"
                                "\xAA"
                                "0 1 0 1 1 1002 <none> Seq Seq^\r\n";

class ADPaletteTest : public ADTreeTest {
protected:
    void SetUp() override
    {
        ADTreeTest::SetUp();
        m_table.LoadOperations(ReadFrom(kOperations));
    }
    void TearDown() override
    {
        m_pEditor.reset();
        delete VAR_TABLES;
        ADTreeTest::TearDown();
    }
    JnADBlock* NewRoot()
    {
        return JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, m_pFunction, nullptr, 0, m_pFunction);
    }
    JnADBlock* Child(JnADBlock* pParent, int eKind)
    {
        JnADBlock* p = JnADBlock::pkNewBlock(eKind, 1, pParent, m_pFunction, nullptr, 0, m_pFunction);
        p->rsurLocalSur() = m_pFunction->surNextSurrogate();
        pParent->AddChild(p);
        return p;
    }
    JnWinActionDiagram& Open(JnADBlock* pRoot)
    {
        JnADSaveRequest request;
        EXPECT_TRUE(request.fInit(m_pFunction, pRoot, nullptr, nullptr) && request.Store());
        delete pRoot;
        m_pEditor = std::make_unique<JnWinActionDiagram>(m_pFunction, 0);
        return *m_pEditor;
    }
    JnADWinPalette& Palette()
    {
        EXPECT_NE(m_pEditor->pkGetPalette(), nullptr);
        return *m_pEditor->pkGetPalette();
    }
    static std::vector<std::string> Names(JnContainer<JnBoxEntry>& entries)
    {
        std::vector<std::string> names;
        for (JnBoxEntry* p : entries) names.push_back(p->pszGetName());
        return names;
    }
    static JnADPaletteEntry* pkNamed(JnContainer<JnBoxEntry>& entries, const std::string& strName)
    {
        for (JnBoxEntry* p : entries)
            if (strName == p->pszGetName()) return static_cast<JnADPaletteEntry*>(p);
        return nullptr;
    }

    std::unique_ptr<JnWinActionDiagram> m_pEditor;
};
} // namespace

// Level-1 operations sorted by their text in any case; never the function block, and the
// any-kind groups only from id 80.
TEST_F(ADPaletteTest, TheTopLevelListsTheLevelOneOperationsSorted)
{
    Open(NewRoot());
    JnADWinPalette& palette = Palette();
    EXPECT_EQ(palette.rkGetCaption(), RyString(RyResText(kTxtADPaletteTitle)));
    EXPECT_EQ(palette.GetPaletteType(), m_pEditor->dwGetWindowId());
    EXPECT_EQ(Names(palette.rkGetBox().rkGetTree()),
              (std::vector<std::string>{"Events", "query Current", "Seq", "Set", "Subroutines"}));
}

// Children of an operation show once per text whatever its case; the groups' expand marks
// follow what they would list; a subroutine's entry takes the editor to it.
TEST_F(ADPaletteTest, BranchesAndExpandMarks)
{
    JnADBlock* pRoot = NewRoot();
    auto* pSubroutine = static_cast<JnADExitPoint*>(Child(pRoot, BLK_SUBROUTINE));
    pSubroutine->rstrName() = "Price Lines";
    Open(pRoot);
    JnADWinPalette& palette = Palette();
    JnContainer<JnBoxEntry>& top = palette.rkGetBox().rkGetTree();

    JnADPaletteEntry* pQuery = pkNamed(top, "query Current");
    ASSERT_NE(pQuery, nullptr);
    EXPECT_TRUE(pQuery->fGetCanExpand());
    palette.rkGetBox().Draw(pQuery);
    EXPECT_EQ(Names(pQuery->rkGetNextLevel()), (std::vector<std::string>{".Field", ".object"}));

    struct Case {
        const char* pszEntry;
        int fExpands;
    } cases[] = {{"Events", 0}, {"Subroutines", 1}, {"Set", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszEntry);
        JnADPaletteEntry* p = pkNamed(top, c.pszEntry);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->fGetCanExpand(), c.fExpands);
    }
    JnADPaletteEntry* pSubroutines = pkNamed(top, "Subroutines");
    palette.rkGetBox().Draw(pSubroutines);
    ASSERT_EQ(Names(pSubroutines->rkGetNextLevel()), (std::vector<std::string>{"Price Lines"}));
    auto* pEntry = static_cast<JnADPaletteEntry*>(pSubroutines->rkGetNextLevel().PeekHead());
    EXPECT_EQ(pEntry->iGetKind(), kPalSubroutine);
    EXPECT_EQ(std::string(pEntry->GetText().c_str()), "Price Lines");
    EXPECT_FALSE(pEntry->fGetCanExpand());
    // Opening a subroutine's entry takes the editor there.
    palette.rkGetBox().Draw(pEntry);
    EXPECT_EQ(m_pEditor->pkGetCurrentBlock(), pEntry->pkData(0));
    EXPECT_EQ(pEntry->rkGetNextLevel().iGetLength(), 0);
}

// The text of each kind: a keyword only with the search flag, the configuration tables with
// their prefixes, nothing for a type of verbs, "<error>" as the name of an unknown kind.
TEST_F(ADPaletteTest, EachKindGivesItsText)
{
    Open(NewRoot());
    JnContainer<JnBoxEntry>& top = Palette().rkGetBox().rkGetTree();
    JnLevel level("Test", "", 1, 1);
    JnVersion version("2.1", "", 2);
    JnLanguage language("German", "", 3);
    JnVarient variant("Oracle", "", 4);
    JnADPaletteEntry levelEntry(kPalLevel, &level), versionEntry(kPalVersion, &version),
        languageEntry(kPalLanguage, &language), variantEntry(kPalVariant, &variant), odd(12, nullptr);
    struct Case {
        const char* pszWhat;
        JnADPaletteEntry* pEntry;
        const char* pszName;
        std::string strText;
    } cases[] = {
        {"searched keyword", pkNamed(top, "Set"), "Set", "Set"},
        {"no search flag", pkNamed(top, "Seq"), "Seq", ""},
        {"level", &levelEntry, "Test", std::string(RyResText(kTxtPalLevel)) + "Test"},
        {"version", &versionEntry, "2.1", std::string(RyResText(kTxtPalVersion)) + "2.1"},
        {"language", &languageEntry, "German", std::string(RyResText(kTxtPalLanguage)) + "German"},
        {"variant", &variantEntry, "Oracle", std::string(RyResText(kTxtPalVariant)) + "Oracle"},
        {"unknown kind", &odd, "<error>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        ASSERT_NE(c.pEntry, nullptr);
        EXPECT_EQ(std::string(c.pEntry->pszGetName()), c.pszName);
        EXPECT_EQ(std::string(c.pEntry->GetText().c_str()), c.strText);
    }
    EXPECT_FALSE(versionEntry.fGetCanExpand()) << "a version without levels";
}

// Copy to Edit Line puts the current entry's text at the entry line's caret; an entry that
// gives no text leaves the line.
TEST_F(ADPaletteTest, CopyToEditLineTypesTheCurrentEntrysText)
{
    Open(NewRoot());
    JnADWinPalette& palette = Palette();
    JnContainer<JnBoxEntry>& top = palette.rkGetBox().rkGetTree();
    m_pEditor->SetEntryLineText("");
    palette.rkGetBox().SetCurrentSelected(pkNamed(top, "Seq"));
    palette.SetFlags(palette.rkGetBox().GetCurrentSelected());
    EXPECT_EQ(palette.fmyMenuCommand(kCmdCopyToEditLine), 1);
    EXPECT_EQ(std::string(m_pEditor->GetEntryLineText().c_str()), "");
    palette.rkGetBox().SetCurrentSelected(pkNamed(top, "Set"));
    palette.SetFlags(palette.rkGetBox().GetCurrentSelected());
    EXPECT_EQ(palette.fmyMenuCommand(kCmdCopyToEditLine), 1);
    EXPECT_EQ(std::string(m_pEditor->GetEntryLineText().c_str()), "Set");

    palette.rkGetBox().ChangeCurrentIndex(-1);
    palette.SetFlags(nullptr);
    EXPECT_EQ(palette.fmyMenuCommand(kCmdCopyToEditLine), 0) << "no current entry: the item is off";
}

// A reload keeps the entries, their branches and the current entry; a forced one builds the
// tree again and opens the same branches.
TEST_F(ADPaletteTest, AReloadKeepsTheTreeAndAForcedOneRebuildsIt)
{
    Open(NewRoot());
    JnADWinPalette& palette = Palette();
    JnADWinPaletteBox& box = palette.rkGetBox();
    JnADPaletteEntry* pQuery = pkNamed(box.rkGetTree(), "query Current");
    box.Draw(pQuery);
    JnBoxEntry* pField = pkNamed(pQuery->rkGetNextLevel(), ".Field");
    box.SetCurrentSelected(pField);

    palette.DrawAll(0);
    EXPECT_EQ(pkNamed(box.rkGetTree(), "query Current"), pQuery) << "the same entry";
    EXPECT_EQ(pQuery->rkGetNextLevel().iGetLength(), 2) << "still expanded";
    EXPECT_EQ(box.GetCurrentSelected(), pField);
    EXPECT_EQ(box.iGetCount(), 7);

    palette.DrawAll(1);
    JnADPaletteEntry* pAgain = pkNamed(box.rkGetTree(), "query Current");
    ASSERT_NE(pAgain, nullptr);
    EXPECT_EQ(Names(pAgain->rkGetNextLevel()), (std::vector<std::string>{".Field", ".object"})) << "opened again";
    EXPECT_EQ(box.iGetCount(), 7);
}

// The mask finds an entry by its data, or by its name when the data changed; never across
// kinds or depths.
TEST_F(ADPaletteTest, AMaskMatchesByDataOrName)
{
    JnLevel level("Test", "", 1, 1), other("Test", "", 2, 2), third("Prod", "", 3, 3);
    JnADPaletteEntry entry(kPalLevel, &level), sameName(kPalLevel, &other), otherName(kPalLevel, &third),
        otherKind(kPalLanguage, &level);
    std::unique_ptr<JnBoxEntryMask> pMask(entry.pkNewBoxEntryMask());
    EXPECT_TRUE(pMask->fMatch(&entry));
    EXPECT_TRUE(pMask->fMatch(&sameName));
    EXPECT_FALSE(pMask->fMatch(&otherName));
    EXPECT_FALSE(pMask->fMatch(&otherKind));
    sameName.iIndent() = 1;
    EXPECT_FALSE(pMask->fMatch(&sameName));
}

// Pictures from the browser strip: the verb line for a leaf, the expanding one for a group
// (ids 0 to 100 count as groups even without children); an object type its own row in the
// extracted state.
TEST_F(ADPaletteTest, IconsOfTheEntries)
{
    Open(NewRoot());
    JnContainer<JnBoxEntry>& top = Palette().rkGetBox().rkGetTree();
    JnADPaletteEntry type(kPalObjectType, pk_TYPE_Field);
    struct Case {
        const char* pszWhat;
        JnADPaletteEntry* pEntry;
        int iColumn, iRow;
    } cases[] = {
        {"a statement", pkNamed(top, "Set"), 1, 20},
        {"a group with children", pkNamed(top, "query Current"), 1, 23},
        {"a group of id 80 without events", pkNamed(top, "Events"), 1, 23},
        {"an object type", &type, 4, std::max(1, iGetIconPosi(pk_TYPE_Field, 0))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        ASSERT_NE(c.pEntry, nullptr);
        int iColumn = 0, iRow = 0;
        c.pEntry->LocateBitmap(0, 0, iColumn, iRow);
        EXPECT_EQ(iColumn, c.iColumn);
        EXPECT_EQ(iRow, c.iRow);
    }
}

// Events lists the function's panel events by the name its variable store keeps; each gives
// its search name.
TEST_F(ADPaletteTest, EventsListThePanelEventsOfTheFunction)
{
    RyPanelElementKey key;
    key.Init(RY_PNLELEM_EVENT, NewObj("Order Panel", pk_TYPE_Panel), 1, "Enter");
    ASSERT_NE(pkRyFindPanelElementInVarStore(key, m_pFunction), nullptr);
    Open(NewRoot());
    JnADWinPalette& palette = Palette();
    JnADPaletteEntry* pEvents = pkNamed(palette.rkGetBox().rkGetTree(), "Events");
    ASSERT_NE(pEvents, nullptr);
    EXPECT_TRUE(pEvents->fGetCanExpand());
    palette.rkGetBox().Draw(pEvents);
    ASSERT_EQ(Names(pEvents->rkGetNextLevel()), std::vector<std::string>{"Enter"});
    auto* pEvent = static_cast<JnADPaletteEntry*>(pEvents->rkGetNextLevel().PeekHead());
    EXPECT_EQ(pEvent->iGetKind(), kPalEvent);
    EXPECT_EQ(std::string(pEvent->GetText().c_str()), "Event: Enter");
}
