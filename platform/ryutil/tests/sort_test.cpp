// The container sort: ascending, stable, and well defined whatever the comparison answers.
#include "platform/ryutil/jncontainer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {
// Sorts containers of Rec pointers and reads the order back as iSeq numbers, which record where
// each element was inserted. MakeRecs builds the records, SortedSeqs loads, sorts and walks them,
// and the tests compare the result with std::stable_sort, a second run or the full set of numbers.
// The containers point into the caller's vector, so it must outlive them and not grow meanwhile.
struct Rec {
    int iKey;
    int iSeq;
};

int ByKey(void* a, void* b)
{
    if (!a || !b) return 0;
    // The difference cannot overflow, as the keys here are small and not negative.
    return static_cast<Rec*>(a)->iKey - static_cast<Rec*>(b)->iKey;
}
int AlwaysAfter(void*, void*) { return 1; }
int AlwaysBefore(void*, void*) { return -1; }
// Answers differently for (a, b) and (b, a) and is not transitive, but always the same
// for the same pair.
int Scrambled(void* a, void* b)
{
    // Unsigned arithmetic wraps by definition, where a signed product could overflow.
    uint32_t x = static_cast<uint32_t>(static_cast<Rec*>(a)->iSeq) * 2654435761u;
    uint32_t y = static_cast<uint32_t>(static_cast<Rec*>(b)->iSeq) * 40503u;
    return static_cast<int>((x ^ y) % 3) - 1;
}
// Not even the same answer twice for the same pair.
int g_iCalls = 0;
// Runs through -2, -1, 0, 1, 2 and repeats, so a run can be reproduced only from the same
// g_iCalls.
int Changing(void*, void*) { return (g_iCalls++ % 5) - 2; }

std::vector<Rec> MakeRecs(int n)
{
    std::vector<Rec> recs;
    // Keys run 0, 2, 4 and so on modulo 13 and repeat from i = 13: records 0 and 13 both get key
    // 0, so larger sets test stability.
    for (int i = 0; i < n; ++i) recs.push_back({(i * 7919) % 13, i});
    return recs;
}

std::vector<int> SortedSeqs(std::vector<Rec>& recs, JnCompareFn pfn)
{
    JnContainer<Rec> c;
    for (Rec& r : recs) c.AddToTail(&r);
    SortContainer(c, pfn);
    std::vector<int> seqs;
    JnIterator<Rec> it(c);
    while (it.Walk()) seqs.push_back(it.Data()->iSeq);
    EXPECT_EQ(static_cast<int>(seqs.size()), c.iGetLength());
    if (!seqs.empty()) {
        EXPECT_EQ(c.PeekHead()->iSeq, seqs.front());
        EXPECT_EQ(c.PeekTail()->iSeq, seqs.back());
    }
    return seqs;
}
} // namespace

TEST(SortContainer, AscendingAndStable)
{
    for (int n : {0, 1, 2, 3, 17, 500}) {
        std::vector<Rec> recs = MakeRecs(n);
        std::vector<int> seqs = SortedSeqs(recs, ByKey);
        std::vector<Rec> expected = recs;
        std::stable_sort(expected.begin(), expected.end(), [](const Rec& a, const Rec& b) { return a.iKey < b.iKey; });
        std::vector<int> expectedSeqs;
        for (const Rec& r : expected) expectedSeqs.push_back(r.iSeq);
        EXPECT_EQ(seqs, expectedSeqs) << n << " elements";
    }
}

TEST(SortContainer, InconsistentComparisonsGiveOneFixedPermutation)
{
    struct Case {
        const char* name;
        JnCompareFn pfn;
    };
    const Case cases[] = {{"always after", AlwaysAfter},
                          {"always before", AlwaysBefore},
                          {"scrambled", Scrambled},
                          {"changing", Changing}};
    for (const Case& k : cases) {
        for (int n : {2, 5, 64, 333}) {
            std::vector<Rec> recs = MakeRecs(n);
            // Both runs must start at the same count, or Changing would answer them differently.
            g_iCalls = 0;
            std::vector<int> first = SortedSeqs(recs, k.pfn);
            g_iCalls = 0;
            std::vector<int> second = SortedSeqs(recs, k.pfn);
            EXPECT_EQ(first, second) << k.name << ", " << n;
            std::vector<int> sorted = first;
            std::sort(sorted.begin(), sorted.end());
            // Sorted, the sequence numbers must be exactly 0 to n-1, which shows that no element
            // was lost or doubled.
            std::vector<int> all(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) all[static_cast<size_t>(i)] = i;
            EXPECT_EQ(sorted, all) << k.name << ": every element once";
        }
    }
    std::vector<Rec> recs = MakeRecs(4);
    EXPECT_EQ(SortedSeqs(recs, AlwaysBefore), (std::vector<int>{0, 1, 2, 3}));
}

TEST(SortContainer, NullElementsAnsweredEqualAreKept)
{
    Rec a{2, 0}, b{1, 1};
    JnContainer<Rec> c;
    c.AddToTail(&a);
    c.AddToTail(nullptr);
    c.AddToTail(&b);
    SortContainer(c, ByKey);
    EXPECT_EQ(c.iGetLength(), 3);
    EXPECT_NE(c.Has(nullptr), 0);
    // Has is compared as a position: b with key 1 must pass a with key 2 although the null between
    // them equals both.
    EXPECT_LT(c.Has(&b), c.Has(&a));
    SortContainer(c, nullptr);
    EXPECT_EQ(c.iGetLength(), 3);
}

TEST(SortContainer, BothQuicksortChoicesGiveTheSameOrder)
{
    std::vector<Rec> recs = MakeRecs(100);
    std::vector<int> usual = SortedSeqs(recs, ByKey);
    // The switch returns the former setting, so the last call both checks the 1 and puts back 0.
    EXPECT_EQ(UseBorlandQsort(1), 0);
    EXPECT_EQ(SortedSeqs(recs, ByKey), usual);
    EXPECT_EQ(UseBorlandQsort(0), 1);
}

TEST(SortContainer, IteratorsKeepTheirElement)
{
    std::vector<Rec> recs = {{3, 0}, {1, 1}, {2, 2}};
    JnContainer<Rec> c;
    for (Rec& r : recs) c.AddToTail(&r);
    JnIterator<Rec> it(c);
    it.Walk(); // on key 3
    SortContainer(c, ByKey);
    EXPECT_EQ(it.Data(), &recs[0]);
    // Positions count from 1: key 3 moves from first to last of three, so the next Walk finds
    // nothing.
    EXPECT_EQ(it.Position(), 3);
    EXPECT_FALSE(it.Walk());
}
