// Item boxes: lines from the records beside them, the current record and its flag, lines
// formatted with the record before, and the selection of several records.
#include "winbase/controls/jnitembox.h"

#include "program/tests/programfixture.h"

#include "platform/ryutil/ryresmodule.h"
#include "program/main/jnwinmdi.h"

#include <string>
#include <vector>

namespace {
struct Rec {
    std::string strName;
};

// The pointer leads into the record's own string, so it holds only while the record lives and its
// name is unchanged.
const char* Name(Rec* p, int) { return p->strName.c_str(); }

// "<name>" for the first line, "<previous> then <name>" after it.
const char* Chain(Rec* p, int, Rec* pPrevious)
{
    // Static so that the returned pointer outlives the call. The next call overwrites it, so a
    // line's text has to be copied before the next line is formatted.
    static std::string s_str;
    s_str = pPrevious ? pPrevious->strName + " then " + p->strName : p->strName;
    return s_str.c_str();
}

class ItemBoxTest : public StartedProgramTest {
protected:
    Window* Host() { return &frame(); }
    // Creates the control on the frame and hands back its id. The tests call it within the box's
    // constructor arguments, so the control exists before the box is built on it. Id 901 gives a
    // combo box, other ids a list.
    ResID Make(int iId, UINT uFlags)
    {
        Host()->CreateItem(iId, iId == 901 ? RYC_COMBO : RYC_LIST, uFlags, Rectangle(0, 0, 120, 120));
        return ResID(iId);
    }
    static std::vector<std::string> Lines(BaseListBox& box)
    {
        std::vector<std::string> lines;
        for (int i = 0; i < box.GetCount(); ++i) lines.push_back(box.GetString(i).str());
        return lines;
    }
    // Members of the fixture, not heap records: the boxes hold pointers to them and must not
    // delete them.
    Rec a{"Alpha"}, b{"Beta"}, c{"Gamma"};
};
} // namespace

TEST_F(ItemBoxTest, LinesMapBackToTheirRecordsByPosition)
{
    ItemBox<ListBox, Rec> box(Host(), Make(900, 0));
    box.InitBox(Name, 1, 1);
    EXPECT_TRUE(box.Refill());
    EXPECT_EQ(box.GetCount(), 0);
    EXPECT_EQ(box.GetCurrentItem(), nullptr);
    int iFlag = 7;
    // With no current line the call returns 0; the 1 further down goes with a flag that was
    // delivered.
    EXPECT_EQ(box.GetCurrentFlag(iFlag), 0);

    box.rkGetItems().AddToTail(&a, 11);
    box.rkGetItems().AddToTail(&b, 22);
    // The same record a second time, under another flag, so that position and record no longer
    // match one to one.
    box.rkGetItems().AddToTail(&a, 33);
    EXPECT_TRUE(box.Refill());
    EXPECT_EQ(Lines(box), (std::vector<std::string>{"Alpha", "Beta", "Alpha"}));
    EXPECT_EQ(box.GetCurrentItem(), nullptr);

    struct Case {
        Rec* pItem;
        int iPos;
    };
    // Alpha stands at 0 and 2, and the search by record gives the first. Null and a record not in
    // the box both give -1 and leave no current line.
    const Case cases[] = {{&b, 1}, {&a, 0}, {nullptr, -1}, {&c, -1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.iPos);
        EXPECT_EQ(box.SetCurrentItem(k.pItem), k.iPos);
        EXPECT_EQ(box.GetCurrentIndex(), k.iPos);
        EXPECT_EQ(box.GetCurrentItem(), k.iPos < 0 ? nullptr : k.pItem);
    }
    // The second Alpha is reached by index; its flag 33, not the first one's 11, shows that the
    // flag follows the line.
    box.ChangeCurrentIndex(2);
    ASSERT_EQ(box.GetCurrentFlag(iFlag), 1);
    EXPECT_EQ(iFlag, 33);
    box.ClearItems(0);
    EXPECT_EQ(box.GetCount(), 0);
    EXPECT_EQ(box.rkGetItems().iGetLength(), 0);
}

TEST_F(ItemBoxTest, AFormatterSeesTheRecordBeforeAndAComboBoxBehavesAlike)
{
    ItemBox<ComboBox, Rec> box(Host(), Make(901, 0));
    box.InitBox(nullptr, 1, 0);
    box.SetFormatter(Chain);
    for (Rec* p : {&a, &b, &c}) box.rkGetItems().AddToTail(p);
    EXPECT_TRUE(box.Refill());
    EXPECT_EQ(Lines(box), (std::vector<std::string>{"Alpha", "Alpha then Beta", "Beta then Gamma"}));
    EXPECT_EQ(box.SetCurrentItem(&c), 2);
    EXPECT_EQ(box.GetCurrentItem(), &c);
    // Without strings the lines carry their records.
    box.InitBox(nullptr, 0, 0);
    // The lines are built again after the change of mode, so that each carries its record's
    // pointer as item data.
    EXPECT_TRUE(box.Refill());
    EXPECT_EQ(box.GetItemData(1), reinterpret_cast<uintptr_t>(&b));
}

TEST_F(ItemBoxTest, SeveralSelectedRecordsComeBackInLineOrder)
{
    MultiItemBox<Rec> box(Host(), Make(902, RYF_MULTISEL), Name);
    for (Rec* p : {&a, &b, &c}) box.rkGetItems().AddToTail(p);
    EXPECT_TRUE(box.Refill());
    JnContainer<Rec> none;
    box.SelectItems(none);
    JnContainer<Rec> selected;
    EXPECT_EQ(box.GetSelectedItems(selected), 0);

    JnContainer<Rec> wanted;
    // Wanted in the order Gamma, Alpha, but read back as Alpha, Gamma: the lines' order decides.
    wanted.AddToTail(&c);
    wanted.AddToTail(&a);
    box.SelectItems(wanted);
    EXPECT_EQ(box.GetSelectedItems(selected), 2);
    EXPECT_EQ(selected.PeekHead(), &a);
    EXPECT_EQ(selected.PeekTail(), &c);
    EXPECT_EQ(box.GetItem(1), &b);
    // Three records take the indexes 0 to 2, so 3 is just past the end and gives null.
    EXPECT_EQ(box.GetItem(3), nullptr);
    box.rkGetItems().AddToTail(new Rec{"Owned"});
    // The fixture's records leave the list first, so that only the one made with new remains when
    // ClearItems gets 1 instead of 0.
    box.rkGetItems().Remove(&a);
    box.rkGetItems().Remove(&b);
    box.rkGetItems().Remove(&c);
    box.ClearItems(1);
    EXPECT_EQ(box.rkGetItems().iGetLength(), 0);
}
