// The intrusive linked list: nodes in no list point to themselves, list heads relink their
// neighbours, and nodes already linked are left alone.
#include "platform/ryutil/jnlinkedlist.h"

#include "testsupport/testapp.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Linked records derive from another polymorphic base first, as triples do.
struct Base {
    virtual ~Base() = default;
    int m_iBase = 0;
};
// A test record that counts its living instances, so a test can tell whether nodes were moved,
// copied or deleted. With Base in front, a Rec and its link part have different addresses, and the
// list must convert between them properly.
struct Rec : Base, JnLinkedList<Rec> {
    explicit Rec(int i = 0) : m_i(i) { ++s_iLive; }
    // Written out because a generated copy constructor would not raise s_iLive, while the
    // destructor would still lower it.
    Rec(const Rec& o) : Base(o), JnLinkedList<Rec>(o), m_i(o.m_i) { ++s_iLive; }
    ~Rec() override { --s_iLive; }
    int m_i;
    // Shared by all tests; a check for an exact number holds only if earlier tests have destroyed
    // their records.
    static int s_iLive;
};
int Rec::s_iLive = 0;

// Depends on pkNext giving null at the last node; an empty list gives an empty vector.
std::vector<int> Forward(const JnLinkedListHead<Rec>& list)
{
    std::vector<int> out;
    for (Rec* p = list.pkFirst(); p; p = p->pkNext()) out.push_back(p->m_i);
    return out;
}
// Follows the other set of links. A change that mends only one direction passes Forward and fails
// here.
std::vector<int> Backward(const JnLinkedListHead<Rec>& list)
{
    std::vector<int> out;
    for (Rec* p = list.pkLast(); p; p = p->pkPrev()) out.push_back(p->m_i);
    return out;
}
} // namespace

TEST(LinkedList, ANodeInNoListPointsToItself)
{
    Rec r(1);
    EXPECT_FALSE(r.fIsLinked());
    EXPECT_EQ(r.Next(), static_cast<JnLinkedList<Rec>*>(&r));
    EXPECT_EQ(r.Prev(), static_cast<JnLinkedList<Rec>*>(&r));
    // The link to itself is reported as null, so a walk from an unlinked node ends instead of
    // circling.
    EXPECT_EQ(r.pkNext(), nullptr);
    JnLinkedListHead<Rec> list;
    list.AddToTail(&r);
    EXPECT_TRUE(r.fIsLinked());
    EXPECT_EQ(r.Next(), nullptr) << "the last node's next link is null";
    Rec copy(r);
    EXPECT_FALSE(copy.fIsLinked()) << "a copy is in no list";
    list.Remove(&r);
    EXPECT_FALSE(r.fIsLinked());
    EXPECT_TRUE(list.fIsEmpty());
}

TEST(LinkedList, PuttingNodesIn)
{
    Rec r1(1), r2(2), r3(3), r4(4), r5(5), r6(6);
    JnLinkedListHead<Rec> list;
    EXPECT_EQ(list.AddToHead(&r2), &r2);
    list.AddToHead(&r1);
    list.AddToTail(&r4);
    list.InsertBefore(&r4, &r3);
    list.InsertAfter(&r4, &r5);
    // A null anchor puts the node at the end of the list.
    list.InsertBefore(nullptr, &r6);
    EXPECT_EQ(Forward(list), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Backward(list), (std::vector<int>{6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(list.iCount(), 6);

    // A node already in a list is returned unchanged.
    EXPECT_EQ(list.AddToHead(&r4), &r4);
    // r6 stays last instead of moving behind r1; to move a node, it has to be removed first.
    EXPECT_EQ(list.InsertAfter(&r1, &r6), &r6);
    EXPECT_EQ(Forward(list), (std::vector<int>{1, 2, 3, 4, 5, 6}));

    // An anchor in no list is a consistency failure and changes nothing.
    AssertRecorder asserts;
    Rec loose(7), other(8);
    // The node is returned even when it was refused, so only fIsLinked tells whether it went in.
    EXPECT_EQ(list.InsertBefore(&loose, &other), &other);
    EXPECT_FALSE(other.fIsLinked());
    EXPECT_EQ(asserts.failures().size(), 1u);
}

TEST(LinkedList, TheEndsMoveWithNodesPutInAtThem)
{
    Rec r1(1), r2(2), r3(3), r4(4);
    JnLinkedListHead<Rec> list;
    // In an empty list the new node becomes both first and last; the next two calls then move one
    // end each.
    list.InsertBefore(nullptr, &r2);
    list.InsertBefore(&r2, &r1);
    list.InsertAfter(&r2, &r3);
    list.AddToHead(&r4);
    EXPECT_EQ(Forward(list), (std::vector<int>{4, 1, 2, 3}));
    EXPECT_EQ(Backward(list), (std::vector<int>{3, 2, 1, 4}));
    EXPECT_EQ(list.pkFirst()->pkPrev(), nullptr);
    EXPECT_EQ(list.pkLast(), &r3);
    list.Remove(&r4);
    list.Remove(&r3);
    EXPECT_EQ(Backward(list), (std::vector<int>{2, 1}));
    list.Remove(&r1);
    list.Remove(&r2);
    EXPECT_TRUE(list.fIsEmpty());
}

TEST(LinkedList, RemovingRelinksNeighboursAndEnds)
{
    Rec r[4] = {Rec(0), Rec(1), Rec(2), Rec(3)};
    JnLinkedListHead<Rec> list;
    for (Rec& x : r) list.AddToTail(&x);
    struct Case {
        int iRemove;
        std::vector<int> left;
    };
    // The removals build on each other: a middle node, the first, the last, then 3 again, which is
    // no longer linked and changes nothing, and finally the only one left.
    const Case cases[] = {{1, {0, 2, 3}}, {0, {2, 3}}, {3, {2}}, {3, {2}}, {2, {}}};
    for (const Case& k : cases) {
        EXPECT_EQ(list.Remove(&r[k.iRemove]), &r[k.iRemove]);
        EXPECT_FALSE(r[k.iRemove].fIsLinked());
        EXPECT_EQ(Forward(list), k.left) << "after removing " << k.iRemove;
        EXPECT_EQ(Backward(list), std::vector<int>(k.left.rbegin(), k.left.rend()));
    }
    EXPECT_EQ(list.pkFirst(), nullptr);
    EXPECT_EQ(list.pkLast(), nullptr);
}

TEST(LinkedList, ANodeOfAnotherListIsNotTakenOut)
{
    Rec a(1), b(2);
    JnLinkedListHead<Rec> one, two;
    one.AddToTail(&a);
    two.AddToTail(&b);
    AssertRecorder asserts;
    // The node is linked, but into the other list. Taking it out here would upset the ends of a
    // list that this head does not own.
    two.Remove(&a);
    EXPECT_EQ(asserts.failures().size(), 1u);
    EXPECT_EQ(Forward(one), (std::vector<int>{1}));
    EXPECT_EQ(Forward(two), (std::vector<int>{2}));
    one.Remove(&a);
    two.Remove(&b);
}

TEST(LinkedList, AppendForgetAndDeleteAll)
{
    JnLinkedListHead<Rec> list, more;
    list.AddToTail(new Rec(1));
    more.AddToTail(new Rec(2));
    more.AddToTail(new Rec(3));
    list.AppendList(more);
    // Appending a list to itself must leave it as it is; linking its tail to its own head would
    // make a ring.
    list.AppendList(list);
    EXPECT_TRUE(more.fIsEmpty());
    EXPECT_EQ(Forward(list), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Backward(list), (std::vector<int>{3, 2, 1}));
    // Here the receiving list is empty, so it has to take over both ends.
    more.AppendList(list);
    EXPECT_EQ(Forward(more), (std::vector<int>{1, 2, 3}));
    // Still three records: appending moves the nodes and copies none.
    EXPECT_EQ(Rec::s_iLive, 3);
    // Deletes the nodes themselves, which is why these records come from new. Nodes on the stack,
    // such as kept below, must be let go with Forget or Remove.
    more.DeleteAll();
    EXPECT_EQ(Rec::s_iLive, 0);
    EXPECT_TRUE(more.fIsEmpty());

    Rec kept(4);
    list.AddToTail(&kept);
    list.Forget();
    EXPECT_TRUE(list.fIsEmpty());
    EXPECT_TRUE(kept.fIsLinked()) << "forgetting leaves the nodes alone";
    // The list no longer knows this node, so the node has to clear its own links.
    kept.UnLink();
}
