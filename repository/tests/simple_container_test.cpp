// The repository's singly linked list: positions, removal and copying.
#include "repository/query/rysimplecontainer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
std::vector<int> Items(const RySimpleContainer<int>& list)
{
    std::vector<int> out;
    for (auto* p = list.pHead(); p; p = p->pNext) out.push_back(*p->pItem);
    return out;
}
} // namespace

TEST(SimpleContainerTest, PositionsRemovalAndCopiesKeepTheirOrder)
{
    int a = 1, b = 2, c = 3;
    RySimpleContainer<int> list;
    EXPECT_EQ(list.Has(&a), 0);
    list.AddToTail(&a);
    list.AddToTail(&b);
    // Positions count from one, which leaves 0 to mean that the item is absent.
    EXPECT_EQ(list.Has(&b), 2);
    list.Remove(&c);
    EXPECT_EQ(Items(list), (std::vector<int>{1, 2}));

    RySimpleContainer<int> other;
    other.AddToTail(&b);
    other.AddToTail(&c);
    RySimpleContainer<int> tail;
    tail.CopyContainer(list, 1, 0);
    // The last argument 1 leaves out what is already there: b is in both sources and appears once.
    tail.CopyContainer(other, 1, 1);
    EXPECT_EQ(Items(tail), (std::vector<int>{1, 2, 3}));
    RySimpleContainer<int> head;
    head.AddToTail(&a);
    // With 0 as the second argument items go in at the head, so the list grows as 1, then 2 1,
    // then 3 2 1.
    head.CopyContainer(other, 0, 0);
    EXPECT_EQ(Items(head), (std::vector<int>{3, 2, 1}));
    head.Remove(&a);
    EXPECT_EQ(Items(head), (std::vector<int>{3, 2}));
}
