// The pointer container and its iterator: order, anchors, uniqueness, copies, walks and
// removal during a walk.
#include "platform/ryutil/jncontainer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Each value equals its index, and the containers hold pointers into this array. Elements are told
// apart by address, so another int of the same value is a different element.
int g_items[8] = {0, 1, 2, 3, 4, 5, 6, 7};
int* Item(int i) { return &g_items[i]; }

// The container is const, so this walk can only read; it lists the values from head to tail.
std::vector<int> Values(const JnContainer<int>& c)
{
    std::vector<int> out;
    JnIterator<int> it(c);
    while (it.Walk()) out.push_back(*it.Data());
    return out;
}

JnContainer<int>* Filled(JnContainer<int>& c, std::initializer_list<int> items)
{
    for (int i : items) c.AddToTail(Item(i));
    return &c;
}

// Negative, zero or positive as a sorts before, with or after b. The subtraction cannot overflow
// for the small values used here.
int CompareInts(void* a, void* b) { return *static_cast<int*>(a) - *static_cast<int*>(b); }
} // namespace

TEST(Container, AddPutsFirstAndAddToTailLast)
{
    JnContainer<int> c;
    EXPECT_EQ(c.PeekHead(), nullptr);
    EXPECT_EQ(c.PeekTail(), nullptr);
    c.Add(Item(1));
    c.Add(Item(2));
    c.AddToTail(Item(3));
    EXPECT_EQ(Values(c), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(c.PeekHead(), Item(2));
    EXPECT_EQ(c.PeekTail(), Item(3));
    EXPECT_EQ(c.iGetLength(), 3);
    // Has answers the position counted from 1, with 0 for absent: in 2, 1, 3 the element 2 is at 1
    // and the element 3 at 3.
    EXPECT_EQ(c.Has(Item(2)), 1);
    EXPECT_EQ(c.Has(Item(3)), 3);
    EXPECT_EQ(c.Has(Item(5)), 0);
}

TEST(Container, AnchoredInsertion)
{
    struct Case {
        const char* name;
        bool fAppend;
        int iAnchor; // -1: null anchor
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"append after the head", true, 1, {1, 9, 2, 3}},
        {"append after the tail", true, 3, {1, 2, 3, 9}},
        {"append after an absent element goes to the tail", true, 5, {1, 2, 3, 9}},
        {"append after null goes to the tail", true, -1, {1, 2, 3, 9}},
        {"insert before the head", false, 1, {9, 1, 2, 3}},
        {"insert before the tail", false, 3, {1, 2, 9, 3}},
        {"insert before an absent element goes to the head", false, 5, {9, 1, 2, 3}},
        {"insert before null goes to the head", false, -1, {9, 1, 2, 3}},
    };
    // Lives outside g_items, so it cannot be mistaken for an element already in the container.
    int nine = 9;
    for (const Case& k : cases) {
        JnContainer<int> c;
        Filled(c, {1, 2, 3});
        int* pAnchor = k.iAnchor < 0 ? nullptr : Item(k.iAnchor);
        EXPECT_EQ(k.fAppend ? c.Append(pAnchor, &nine) : c.InsertBefore(pAnchor, &nine), 1) << k.name;
        EXPECT_EQ(Values(c), k.expected) << k.name;
        // Checked apart from the walk, because an insertion at either end also has to move the
        // container's own head or tail.
        EXPECT_EQ(*c.PeekTail(), k.expected.back()) << k.name;
        EXPECT_EQ(*c.PeekHead(), k.expected.front()) << k.name;
    }
}

TEST(Container, RemoveTakesTheFirstOccurrenceAndFlushLeavesElements)
{
    JnContainer<int> c;
    Filled(c, {1, 2, 1, 3});
    // Of the two occurrences the one at the head goes, which leaves 2, 1, 3.
    EXPECT_EQ(c.Remove(Item(1)), 1);
    EXPECT_EQ(Values(c), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(c.Remove(Item(5)), 0);
    EXPECT_EQ(c.Remove(Item(3)), 1);
    // Removing the last element makes the one before it the tail.
    EXPECT_EQ(c.PeekTail(), Item(1));
    c.FlushElems();
    EXPECT_EQ(c.iGetLength(), 0);
    EXPECT_EQ(c.PeekHead(), nullptr);
    // The container drops its pointers only; the int itself is unchanged, and the container can be
    // filled again.
    EXPECT_EQ(g_items[1], 1);
    c.Add(Item(4));
    EXPECT_EQ(Values(c), (std::vector<int>{4}));
}

TEST(Container, UniquenessTestRefusesPresentElements)
{
    JnContainer<int> c(1);
    EXPECT_EQ(c.Add(Item(1)), 1);
    EXPECT_EQ(c.Add(Item(1)), 0);
    EXPECT_EQ(c.AddToTail(Item(1)), 0);
    // The anchor is present, so the refusal is due to the element to be inserted. The five ways of
    // adding are all tried against the same single element.
    EXPECT_EQ(c.Append(Item(1), Item(1)), 0);
    EXPECT_EQ(c.InsertBefore(Item(1), Item(1)), 0);
    EXPECT_EQ(c.AddSorted(Item(1), CompareInts), 0);
    EXPECT_EQ(c.iGetLength(), 1);
    // Removing or flushing an element must also free it for the uniqueness test, or it could not
    // be added again.
    c.Remove(Item(1));
    EXPECT_EQ(c.AddToTail(Item(1)), 1);
    c.FlushElems();
    EXPECT_EQ(c.Add(Item(1)), 1);
}

TEST(Container, UniquenessTurnedOnLaterKeepsExistingDuplicates)
{
    JnContainer<int> c;
    Filled(c, {1, 1, 2});
    c.SetTestUnique(1);
    EXPECT_EQ(c.iGetLength(), 3);
    EXPECT_EQ(c.Add(Item(1)), 0);
    // The list goes from 1, 1, 2 to 1, 2, where a 1 is still refused, then to 2, where it is
    // admitted again. With the test off a second 1 goes in, which brings the length back to 3.
    c.Remove(Item(1));
    EXPECT_EQ(c.Add(Item(1)), 0) << "one occurrence is still there";
    c.Remove(Item(1));
    EXPECT_EQ(c.Has(Item(1)), 0);
    EXPECT_EQ(c.Add(Item(1)), 1);
    c.SetTestUnique(0);
    EXPECT_EQ(c.Add(Item(1)), 1);
    EXPECT_EQ(c.iGetLength(), 3);
}

TEST(Container, CopyContainerAppendsAsTheUniquenessTestAdmits)
{
    JnContainer<int> from;
    Filled(from, {3, 1, 4});
    JnContainer<int> plain;
    Filled(plain, {1, 2});
    plain.CopyContainer(from);
    EXPECT_EQ(Values(plain), (std::vector<int>{1, 2, 3, 1, 4}));

    JnContainer<int> unique(1);
    Filled(unique, {1, 2});
    // The 1 is already there and is skipped, while 3 and 4 are appended in their order.
    unique.CopyContainer(from);
    EXPECT_EQ(Values(unique), (std::vector<int>{1, 2, 3, 4}));

    // Walks do reach elements appended on the way, so copying a container into itself has to stop
    // at the old tail. The five elements become ten; in the unique container the four are refused
    // and nothing changes.
    plain.CopyContainer(plain);
    EXPECT_EQ(plain.iGetLength(), 10) << "a container copied into itself doubles once";
    unique.CopyContainer(unique);
    EXPECT_EQ(unique.iGetLength(), 4);
}

TEST(Container, CopiesAreIndependentListsOfTheSameElements)
{
    JnContainer<int> a(1);
    Filled(a, {1, 2});
    // The copy has its own list over the same ints: removing from b or adding to it must not show
    // in a.
    JnContainer<int> b(a);
    b.Remove(Item(1));
    b.AddToTail(Item(3));
    EXPECT_EQ(Values(a), (std::vector<int>{1, 2}));
    EXPECT_EQ(Values(b), (std::vector<int>{2, 3}));
    EXPECT_EQ(b.Add(Item(2)), 0) << "the uniqueness test is copied";
    a = b;
    EXPECT_EQ(Values(a), (std::vector<int>{2, 3}));
    EXPECT_EQ(a.Add(Item(3)), 0);
}

TEST(Container, AddSortedGoesAfterItsEquals)
{
    // Equal to Item(1) in value but at another address, so Has(&one) can show which of the two 1s
    // comes first. Position 3 in 0, 1, 1, 2, 3, 7, 5 means it went after its equal.
    int one = 1;
    JnContainer<int> c;
    Filled(c, {1, 3});
    c.AddSorted(Item(2), CompareInts);
    c.AddSorted(&one, CompareInts);
    c.AddSorted(Item(0), CompareInts);
    c.AddSorted(Item(7), CompareInts);
    // Without a compare function the element goes to the tail, here after the 7.
    c.AddSorted(Item(5), nullptr);
    EXPECT_EQ(Values(c), (std::vector<int>{0, 1, 1, 2, 3, 7, 5}));
    EXPECT_EQ(c.Has(&one), 3);
}

TEST(Iterator, WalksForwardsAndBackwards)
{
    JnContainer<int> c;
    Filled(c, {1, 2, 3});
    JnIterator<int> it(c);
    // A new iterator stands before the first element, so Data() is null and the position 0 until
    // the first Walk().
    EXPECT_EQ(it.Data(), nullptr);
    EXPECT_EQ(it.Position(), 0);
    ASSERT_TRUE(it.Walk());
    EXPECT_EQ(it.Data(), Item(1));
    EXPECT_EQ(it.Position(), 1);
    ASSERT_TRUE(it.Walk());
    ASSERT_TRUE(it.Walk());
    EXPECT_EQ(it.Position(), 3);
    EXPECT_FALSE(it.Walk());
    EXPECT_EQ(it.Data(), nullptr);
    EXPECT_FALSE(it.Walk()) << "stays past the end";
    ASSERT_TRUE(it.WalkBack()) << "back from past the end comes to the last";
    EXPECT_EQ(it.Data(), Item(3));
    it.ReStart();
    ASSERT_TRUE(it.WalkBack()) << "a fresh backward walk starts at the tail";
    EXPECT_EQ(it.Data(), Item(3));
    ASSERT_TRUE(it.WalkBack());
    ASSERT_TRUE(it.WalkBack());
    // This steps off the front, from where Walk() comes to the first element again.
    EXPECT_FALSE(it.WalkBack());
    ASSERT_TRUE(it.Walk());
    EXPECT_EQ(it.Data(), Item(1));

    JnContainer<int> empty;
    JnIterator<int> none(empty);
    EXPECT_FALSE(none.Walk());
    EXPECT_FALSE(none.WalkBack());
    // A null container is accepted and behaves like an empty one.
    JnIterator<int> nowhere(static_cast<JnContainer<int>*>(nullptr));
    EXPECT_FALSE(nowhere.Walk());
}

TEST(Iterator, RemoveDuringAWalkGoesOnWithTheNext)
{
    JnContainer<int> c;
    Filled(c, {0, 1, 2, 3, 4, 5});
    JnIterator<int> it(c);
    while (it.Walk()) {
        // After a removal the iterator stands in the gap, and the next Walk() takes the element
        // behind it. If removal itself moved on, the loop would skip the element that follows.
        if (*it.Data() % 2 == 0) {
            EXPECT_EQ(it.Remove(), 1);
        }
    }
    EXPECT_EQ(Values(c), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(it.Remove(), 0) << "not on an element";

    // Removing every element, and walking back after a removal.
    JnIterator<int> all(c);
    // The list is 1, 3, 5 by now, so two steps lead to the 3; removing it leaves the iterator
    // between 1 and 5.
    ASSERT_TRUE(all.Walk());
    ASSERT_TRUE(all.Walk());
    EXPECT_EQ(all.Remove(), 1);
    EXPECT_EQ(all.Data(), nullptr);
    ASSERT_TRUE(all.WalkBack());
    EXPECT_EQ(all.Data(), Item(1)) << "back from the gap is the element before it";
    // Runs past the end on purpose, so that ReStart() has to bring the iterator back from there.
    while (all.Walk()) {
    }
    all.ReStart();
    while (all.Walk()) all.Remove();
    EXPECT_EQ(c.iGetLength(), 0);
}

TEST(Iterator, SurvivesRemovalThroughTheContainerAndOtherIterators)
{
    JnContainer<int> c;
    Filled(c, {1, 2, 3});
    JnIterator<int> a(c);
    JnIterator<int> b(c);
    a.Walk();
    a.Walk(); // on 2
    b.Walk();
    b.Walk(); // on 2 as well
    EXPECT_EQ(b.Remove(), 1);
    // Iterator a stood on the element that b removed, so it now stands in a gap. Taking out the 1
    // before that gap as well must not disturb it: its next element is still the 3.
    EXPECT_EQ(a.Data(), nullptr);
    EXPECT_EQ(c.Remove(Item(1)), 1);
    ASSERT_TRUE(a.Walk());
    EXPECT_EQ(a.Data(), Item(3));
    c.FlushElems();
    EXPECT_EQ(a.Data(), nullptr);
    EXPECT_FALSE(a.Walk());
    // The flush leaves the iterators attached to the container, so b needs no ReStart() to find
    // the new element.
    c.AddToTail(Item(4));
    ASSERT_TRUE(b.Walk()) << "an element added after a flush is reached";
    EXPECT_EQ(b.Data(), Item(4));
}

TEST(Iterator, ReachesWhatIsAppendedDuringTheWalk)
{
    JnContainer<int> c;
    Filled(c, {1});
    JnIterator<int> it(c);
    std::vector<int> seen;
    while (it.Walk()) {
        seen.push_back(*it.Data());
        // Each visited value below 4 appends its successor, so the list grows just ahead of the
        // walk: 1 adds 2, 2 adds 3, 3 adds 4, and there it ends.
        if (*it.Data() < 4) c.AddToTail(Item(*it.Data() + 1));
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
    c.AddToTail(Item(7));
    ASSERT_TRUE(it.Walk()) << "past the end, a later append is the next element";
    EXPECT_EQ(it.Data(), Item(7));
}

TEST(Iterator, FlagsTravelWithTheirElements)
{
    JnContainer<int> c;
    // The order is 2, 1, 3 with the flags 0, 0x1000 and 7, the 0 coming from leaving the flag out.
    // After the sort to 1, 2, 3 the flags must read 0x1000, 0, 7.
    c.AddToTail(Item(1), 0x1000);
    c.Add(Item(2));
    c.Append(Item(1), Item(3), 7);
    JnContainer<int> copy;
    copy.CopyContainer(c);
    SortContainer(copy, CompareInts);
    std::vector<DWORD> flags;
    JnIterator<int> it(copy);
    while (it.Walk()) flags.push_back(it.Flag());
    EXPECT_EQ(flags, (std::vector<DWORD>{0x1000, 0, 7}));
    // Past the end there is no element, and the flag is 0.
    EXPECT_EQ(it.Flag(), 0u);
}

TEST(Iterator, ReadOnlyWalkRefusesRemove)
{
    JnContainer<int> c;
    Filled(c, {1});
    // The const reference selects the read-only iterator, whose Remove() answers 0 and leaves the
    // list alone.
    const JnContainer<int>& cc = c;
    JnIterator<int> it(cc);
    ASSERT_TRUE(it.Walk());
    EXPECT_EQ(it.Remove(), 0);
    EXPECT_EQ(c.iGetLength(), 1);
}

TEST(Iterator, OutlivingItsContainerWalksNothing)
{
    // On the heap, so that it can be destroyed while the iterators still exist.
    auto* pC = new JnContainer<int>;
    Filled(*pC, {1, 2});
    JnIterator<int> it(*pC);
    it.Walk();
    // The copy takes over the position on 1. Deleting the container must reach both iterators, the
    // copy as well as the first, so that neither follows a pointer into it.
    JnIterator<int> copy(it);
    EXPECT_EQ(copy.Data(), Item(1));
    delete pC;
    EXPECT_EQ(it.Data(), nullptr);
    EXPECT_FALSE(it.Walk());
    EXPECT_FALSE(copy.WalkBack());
    EXPECT_EQ(it.Remove(), 0);
}

namespace {
// Counts the objects alive, which shows both a missing delete and a surplus one.
struct Counted {
    static int s_iLive;
    Counted() { ++s_iLive; }
    ~Counted() { --s_iLive; }
};
int Counted::s_iLive = 0;
} // namespace

TEST(Container, FlushDataDeletesEachElementOnce)
{
    JnContainer<Counted> c;
    auto* p = new Counted;
    c.AddToTail(p);
    c.AddToTail(new Counted);
    // The same pointer is in the list twice, so three entries stand for two objects. Deleting once
    // per entry would destroy p twice.
    c.AddToTail(p);
    EXPECT_EQ(Counted::s_iLive, 2);
    c.FlushData();
    EXPECT_EQ(Counted::s_iLive, 0);
    EXPECT_EQ(c.iGetLength(), 0);
}
