// The keyed hash table: buckets of extreme and negative keys, newest-first lookups,
// removal, walks and walks inside walks, and an index that answers as the buckets do.
#include "platform/ryutil/jnhashtable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

namespace {
int g_data[8];
int* D(int i) { return &g_data[i]; }

std::vector<int*> Walk(JnHashTable<int>& t)
{
    std::vector<int*> out;
    for (int* p = t.GetFirst(); p; p = t.GetNext()) out.push_back(p);
    return out;
}
} // namespace

TEST(HashTable, BucketIsTheKeysMagnitudeModuloTheCount)
{
    struct Case {
        int iBuckets;
        LONG lKey;
        int iBucket;
    };
    const Case cases[] = {
        {1023, 0, 0},
        {1023, 1024, 1},
        {1023, -1024, 1},
        {1023, INT32_MAX, static_cast<int>(2147483647u % 1023u)},
        {1023, INT32_MIN, static_cast<int>(2147483648u % 1023u)},
        {10, INT32_MIN, 8},
        {10, -7, 7},
        {3, 13, 3}, // fewer than 10 buckets are raised to 10
    };
    for (const Case& k : cases) {
        JnHashTable<int> t(k.iBuckets);
        EXPECT_EQ(t.iGetBucket(k.lKey), k.iBucket) << k.iBuckets << " " << k.lKey;
    }
    EXPECT_EQ(JnHashTable<int>(3).iGetBuckets(), 10);
    EXPECT_EQ(JnHashTable<int>(1229).iGetBuckets(), 1229);
}

TEST(HashTable, FindsEveryKeyIncludingTheExtremes)
{
    const LONG keys[] = {0, 1, -1, 10, -10, INT32_MAX, INT32_MIN, INT32_MIN + 1};
    JnHashTable<int> t(10);
    int values[std::size(keys)];
    for (size_t i = 0; i < std::size(keys); ++i) EXPECT_EQ(t.Add(&values[i], keys[i]), &values[i]);
    EXPECT_EQ(t.iGetCount(), static_cast<int>(std::size(keys)));
    for (size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_EQ(t.Find(keys[i]), &values[i]) << keys[i];
        EXPECT_EQ(t.lGetKey(), keys[i]);
        EXPECT_EQ(t.GetNextEQ(keys[i]), nullptr) << "one element per key";
    }
    EXPECT_EQ(t.Find(20), nullptr) << "same bucket as 10 and -10, different key";
    EXPECT_EQ(t.Remove(INT32_MIN), &values[6]);
    EXPECT_EQ(t.Find(INT32_MIN), nullptr);
    EXPECT_EQ(t.Find(INT32_MIN + 1), &values[7]);
}

TEST(HashTable, EqualKeysComeNewestFirst)
{
    JnHashTable<int> t(10);
    t.Add(D(1), 5);
    t.Add(D(2), 15); // same bucket, other key
    t.Add(D(3), 5);
    t.Add(D(4), -5);
    EXPECT_EQ(t.Find(5), D(3));
    EXPECT_EQ(t.GetNextEQ(5), D(1));
    EXPECT_EQ(t.GetNextEQ(5), nullptr);
    EXPECT_EQ(t.GetNextEQ(5), nullptr) << "stays exhausted";
    t.ReSetCurrent();
    EXPECT_EQ(t.GetNextEQ(5), D(3)) << "without a current element it starts with Find";
    EXPECT_EQ(t.GetNextEQ(-5), D(4)) << "a current element of another key starts again";
}

TEST(HashTable, RemoveByKeyAndByElement)
{
    JnHashTable<int> t(10);
    t.Add(D(1), 7);
    t.Add(D(2), 7);
    t.Add(D(3), 17);
    EXPECT_EQ(t.Remove(D(1), 17), 0) << "wrong key";
    EXPECT_EQ(t.Remove(D(1), 7), 1);
    EXPECT_EQ(t.Remove(D(1), 7), 0);
    EXPECT_EQ(t.Find(7), D(2));
    EXPECT_EQ(t.Remove(99), nullptr);
    EXPECT_EQ(t.ChangeKey(D(2), 7, -3), 1);
    EXPECT_EQ(t.Find(7), nullptr);
    EXPECT_EQ(t.Find(-3), D(2));
    EXPECT_EQ(t.ChangeKey(D(2), 7, 8), 0);
    EXPECT_EQ(t.iGetCount(), 2);
    t.Reset();
    EXPECT_EQ(t.iGetCount(), 0);
    EXPECT_EQ(t.GetFirst(), nullptr);
    EXPECT_EQ(g_data[2], 0) << "the data are not touched";
}

TEST(HashTable, WalksBucketByBucketFromEachHead)
{
    JnHashTable<int> t(10);
    t.Add(D(1), 13);
    t.Add(D(2), 3); // head of bucket 3
    t.Add(D(3), 1);
    t.Add(D(4), -21); // bucket 1, head
    EXPECT_EQ(Walk(t), (std::vector<int*>{D(4), D(3), D(2), D(1)}));
    EXPECT_EQ(t.GetNext(), nullptr);
    t.ReSetCurrent();
    EXPECT_EQ(t.GetNext(), D(4)) << "without a position GetNext starts at the first";
    t.Find(3);
    EXPECT_EQ(t.GetNext(), D(1)) << "the walk goes on from the element Find made current";
}

TEST(HashTable, RemovingTheCurrentElementKeepsTheWalkGoing)
{
    JnHashTable<int> t(10);
    for (int i = 0; i < 8; ++i) t.Add(D(i), i % 3); // three buckets, several per bucket
    std::vector<int*> all = Walk(t);
    std::vector<int*> kept;
    for (int* p = t.GetFirst(); p; p = t.GetNext()) {
        if ((p - g_data) % 2 == 0)
            t.Remove(p, static_cast<LONG>((p - g_data) % 3));
        else
            kept.push_back(p);
    }
    EXPECT_EQ(kept.size(), 4u);
    EXPECT_EQ(Walk(t), kept);
    // Removing elements of one key while going through them with GetNextEQ.
    JnHashTable<int> eq(10);
    for (int i = 0; i < 5; ++i) eq.Add(D(i), 4);
    int n = 0;
    for (int* p = eq.Find(4); p; p = eq.GetNextEQ(4)) {
        ++n;
        eq.Remove(p, 4);
    }
    EXPECT_EQ(n, 5);
    EXPECT_EQ(eq.iGetCount(), 0);
    EXPECT_EQ(all.size(), 8u);
}

TEST(HashTable, AWalkerInsideTheBuiltInWalkLeavesItAlone)
{
    JnHashTable<int> t(10);
    for (int i = 0; i < 6; ++i) t.Add(D(i), i * 4);
    std::vector<int*> outer;
    for (int* p = t.GetFirst(); p; p = t.GetNext()) {
        outer.push_back(p);
        JnHashWalk<int> inner(t);
        int n = 0;
        for (int* q = inner.GetFirst(); q; q = inner.GetNext()) ++n;
        EXPECT_EQ(n, 6);
        EXPECT_EQ(inner.Find(8), D(2));
    }
    EXPECT_EQ(outer.size(), 6u);
    auto* pTable = new JnHashTable<int>(10);
    pTable->Add(D(1), 1);
    JnHashWalk<int> late(*pTable);
    EXPECT_EQ(late.GetFirst(), D(1));
    delete pTable;
    EXPECT_EQ(late.GetNext(), nullptr) << "a walker outliving its table answers nothing";
    EXPECT_EQ(late.Find(1), nullptr);
}

namespace {
struct Owned {
    static int s_iLive;
    Owned() { ++s_iLive; }
    ~Owned() { --s_iLive; }
};
int Owned::s_iLive = 0;
} // namespace

TEST(HashTable, FlushAndDeleteByMdlDeleteTheData)
{
    JnHashTable<Owned> t(10);
    auto* pKeep = new Owned;
    t.Add(new Owned, 0x05000001);
    t.Add(new Owned, 0x05000002);
    t.Add(pKeep, 0x06000001);
    t.Add(new Owned, -1); // high byte -1
    EXPECT_EQ(Owned::s_iLive, 4);
    t.DeleteByMdl(5);
    EXPECT_EQ(Owned::s_iLive, 2);
    EXPECT_EQ(t.iGetCount(), 2);
    t.DeleteByMdl(-1);
    EXPECT_EQ(Owned::s_iLive, 1);
    EXPECT_EQ(t.Find(0x06000001), pKeep);
    t.Add(pKeep, 7); // held twice, deleted once
    t.Flush(0);
    EXPECT_EQ(Owned::s_iLive, 1);
    t.Add(pKeep, 1);
    t.Add(pKeep, 2);
    t.Flush(1);
    EXPECT_EQ(Owned::s_iLive, 0);
    EXPECT_EQ(t.iGetCount(), 0);
}

namespace {
// The table as the buckets alone define it: each bucket newest first.
struct ReferenceTable {
    std::vector<std::vector<std::pair<int*, LONG>>> buckets;
    explicit ReferenceTable(int n) : buckets(static_cast<size_t>(n)) {}
    size_t Bucket(LONG lKey) const
    {
        uint32_t uMag = lKey < 0 ? 0u - static_cast<uint32_t>(lKey) : static_cast<uint32_t>(lKey);
        return uMag % buckets.size();
    }
    void Add(int* p, LONG lKey)
    {
        auto& b = buckets[Bucket(lKey)];
        b.insert(b.begin(), {p, lKey});
    }
    int* Remove(LONG lKey)
    {
        auto& b = buckets[Bucket(lKey)];
        for (auto it = b.begin(); it != b.end(); ++it) {
            if (it->second != lKey) continue;
            int* p = it->first;
            b.erase(it);
            return p;
        }
        return nullptr;
    }
    int Remove(int* p, LONG lKey)
    {
        auto& b = buckets[Bucket(lKey)];
        for (auto it = b.begin(); it != b.end(); ++it) {
            if (it->first != p || it->second != lKey) continue;
            b.erase(it);
            return 1;
        }
        return 0;
    }
    std::vector<int*> Walk() const
    {
        std::vector<int*> v;
        for (const auto& b : buckets)
            for (const auto& e : b) v.push_back(e.first);
        return v;
    }
    std::vector<int*> OfKey(LONG lKey) const
    {
        std::vector<int*> v;
        for (const auto& e : buckets[Bucket(lKey)])
            if (e.second == lKey) v.push_back(e.first);
        return v;
    }
};

void CheckAgainstReference(bool fDefer)
{
    constexpr int kBuckets = 13;
    static int data[6000];
    JnHashTable<int> t(kBuckets);
    if (fDefer) t.DeferIndex();
    ReferenceTable ref(kBuckets);
    auto KeyOf = [](int i) { return static_cast<LONG>((i % 7 == 0 ? i / 7 : i) * (i % 2 ? -1 : 1)); };
    for (int i = 0; i < 6000; ++i) {
        t.Add(&data[i], KeyOf(i));
        ref.Add(&data[i], KeyOf(i));
    }
    auto Check = [&](const char* pszWhen) {
        std::vector<int*> walk;
        JnHashWalk<int> w(t);
        for (int* p = w.GetFirst(); p; p = w.GetNext()) walk.push_back(p);
        EXPECT_EQ(walk, ref.Walk()) << pszWhen;
        EXPECT_EQ(static_cast<size_t>(t.iGetCount()), walk.size()) << pszWhen;
        for (int i = 0; i < 6000; i += 37) {
            LONG lKey = KeyOf(i);
            std::vector<int*> same;
            for (int* p = w.Find(lKey); p; p = w.GetNextEQ(lKey)) same.push_back(p);
            EXPECT_EQ(same, ref.OfKey(lKey)) << pszWhen << " key " << lKey;
        }
        EXPECT_EQ(t.Find(1000000), nullptr) << pszWhen;
    };
    Check("after adding");
    // Every third element by data, one element of every fifth key by key, and some moved.
    for (int i = 0; i < 6000; i += 3) EXPECT_EQ(t.Remove(&data[i], KeyOf(i)), ref.Remove(&data[i], KeyOf(i)));
    for (int i = 0; i < 6000; i += 5) EXPECT_EQ(t.Remove(KeyOf(i)), ref.Remove(KeyOf(i)));
    for (int i = 1; i < 6000; i += 11) {
        if (!ref.Remove(&data[i], KeyOf(i))) continue;
        ref.Add(&data[i], -KeyOf(i) - 1);
        EXPECT_EQ(t.ChangeKey(&data[i], KeyOf(i), -KeyOf(i) - 1), 1);
    }
    Check("after removing and moving");
    for (int i = 0; i < 6000; i += 13) {
        std::vector<int*> same = ref.OfKey(KeyOf(i));
        EXPECT_EQ(t.fHas(&data[i], KeyOf(i)), std::count(same.begin(), same.end(), &data[i]) > 0 ? 1 : 0) << i;
    }
}
} // namespace

TEST(HashTable, TheIndexAnswersAsTheBucketsDoWhileTheTableGrowsAndShrinks)
{
    // Many more elements than buckets, keys equal in runs and of both signs, so that the
    // index grows many times and removals take elements from the middle of equal keys;
    // with the index kept all along, and with it made at the first lookup.
    for (bool fDefer : {false, true}) {
        SCOPED_TRACE(fDefer ? "deferred index" : "index kept");
        CheckAgainstReference(fDefer);
    }
    // A walk that stands on an element before any lookup goes on among its equal keys.
    JnHashTable<int> t(10);
    t.DeferIndex();
    t.Add(D(1), 5);
    t.Add(D(2), 15);
    t.Add(D(3), 5);
    EXPECT_EQ(t.GetFirst(), D(3));
    EXPECT_EQ(t.GetNextEQ(5), D(1));
}

TEST(HashTable, WalkPositionsOrderElementsAsAWalkMeetsThem)
{
    JnHashTable<int> t(10);
    t.Add(D(1), 13);
    t.Add(D(2), 3);
    t.Add(D(3), 1);
    t.Add(D(4), 3);
    std::vector<int*> walk = Walk(t); // 1: D(3); 3: D(4), D(2), D(1)
    for (size_t i = 1; i < walk.size(); ++i) {
        LONG lPrev = walk[i - 1] == D(1) ? 13 : walk[i - 1] == D(3) ? 1 : 3;
        LONG lThis = walk[i] == D(1) ? 13 : walk[i] == D(3) ? 1 : 3;
        EXPECT_LT(t.lWalkPosition(walk[i - 1], lPrev), t.lWalkPosition(walk[i], lThis));
    }
    EXPECT_EQ(t.lWalkPosition(D(1), 3), -1) << "held under another key";
    EXPECT_EQ(t.fHas(D(4), 3), 1);
    EXPECT_EQ(t.fHas(D(4), 13), 0);
}

TEST(HashTable, AFailedFindLeavesTheWalkAtTheEndOfTheBucket)
{
    JnHashTable<int> t(10);
    t.Add(D(1), 2);
    t.Add(D(2), 5);
    EXPECT_EQ(t.Find(12), nullptr);
    EXPECT_EQ(t.GetNext(), D(2)) << "the walk goes on with the next bucket";
    // In an empty bucket the walk stands before the head: an element added there is met.
    EXPECT_EQ(t.Find(3), nullptr);
    t.Add(D(3), 13);
    EXPECT_EQ(t.GetNext(), D(3));
    // Emptied meanwhile, a bucket the walk stood at the end of takes it before its head.
    EXPECT_EQ(t.Find(22), nullptr);
    t.Remove(D(1), 2);
    t.Add(D(4), 12);
    EXPECT_EQ(t.GetNext(), D(4));
}

TEST(HashTable, AWalkGoesOnAsTheEntriesAroundItComeAndGo)
{
    // One crowded bucket with repeated keys, and one after it. While a walker goes through
    // them, entries go: the current one, the next, the last of the bucket, any other, by
    // element or by key; now and then one comes. The walker meets exactly the entries ahead
    // of it that are still there, and a new one only when no entry is left behind it.
    static int data[400];
    for (uint32_t uSeed : {1u, 7u, 12345u, 99991u}) {
        SCOPED_TRACE(uSeed);
        uint32_t u = uSeed;
        auto Rand = [&u](uint32_t n) {
            u = u * 1103515245u + 12345u;
            return (u >> 8) % n;
        };
        JnHashTable<int> t(10);
        ReferenceTable ref(10);
        std::vector<std::pair<int*, LONG>> held;
        int iNext = 0;
        auto AddOne = [&](LONG lKey) {
            int* p = &data[iNext++];
            t.Add(p, lKey);
            ref.Add(p, lKey);
            held.emplace_back(p, lKey);
            return p;
        };
        for (int i = 0; i < 60; ++i)
            AddOne(i % 4 == 0 ? 5 + 10 * static_cast<LONG>(Rand(3)) : 3 + 10 * static_cast<LONG>(Rand(6)));
        auto KeyOf = [&](int* p) {
            for (auto& [q, lKey] : held)
                if (q == p) return lKey;
            return LONG{-1};
        };
        JnHashWalk<int> w(t);
        int* pCur = w.GetFirst();
        ASSERT_EQ(pCur, ref.buckets[3].front().first);
        // What the walker has still to meet, and what is left behind it in its bucket.
        std::vector<int*> ahead = ref.Walk();
        ahead.erase(ahead.begin());
        std::vector<int*> behind{pCur};
        bool fOn = true;
        size_t iBucket = 3;
        auto Forget = [&](int* p) {
            std::erase(ahead, p);
            std::erase(behind, p);
            if (p == pCur) fOn = false;
            std::erase_if(held, [p](auto& e) { return e.first == p; });
        };
        while (pCur && iNext < 400) {
            for (uint32_t n = Rand(4); n > 0 && !held.empty(); --n) {
                auto& b = ref.buckets[iBucket];
                int* p = nullptr;
                switch (Rand(5)) {
                case 0: p = fOn ? pCur : nullptr; break;
                case 1: p = ahead.empty() ? nullptr : ahead.front(); break;
                case 2: p = b.empty() ? nullptr : b.back().first; break;
                default: p = held[Rand(static_cast<uint32_t>(held.size()))].first; break;
                }
                if (!p) continue;
                LONG lKey = KeyOf(p);
                if (Rand(2)) {
                    EXPECT_EQ(t.Remove(p, lKey), ref.Remove(p, lKey));
                } else {
                    p = ref.Remove(lKey);
                    EXPECT_EQ(t.Remove(lKey), p);
                }
                Forget(p);
            }
            if (Rand(4) == 0) {
                int* p = AddOne(static_cast<LONG>(iBucket) + 10 * static_cast<LONG>(Rand(6)));
                if (!fOn && behind.empty()) ahead.insert(ahead.begin(), p);
            }
            pCur = w.GetNext();
            ASSERT_EQ(pCur, ahead.empty() ? nullptr : ahead.front());
            if (!pCur) break;
            ahead.erase(ahead.begin());
            size_t iNow = ref.Bucket(KeyOf(pCur));
            if (iNow != iBucket) behind.clear();
            iBucket = iNow;
            behind.push_back(pCur);
            fOn = true;
        }
        std::vector<int*> walk;
        JnHashWalk<int> all(t);
        for (int* p = all.GetFirst(); p; p = all.GetNext()) walk.push_back(p);
        EXPECT_EQ(walk, ref.Walk());
        for (LONG lKey : {3, 13, 23, 33, 43, 53, 5, 15, 25}) {
            std::vector<int*> same;
            for (int* p = all.Find(lKey); p; p = all.GetNextEQ(lKey)) same.push_back(p);
            EXPECT_EQ(same, ref.OfKey(lKey)) << "key " << lKey;
        }
    }
}

TEST(HashTable, APeekAnswersOnlyTheKeysNewestDataOrNothing)
{
    const std::vector<LONG> keys = {0, 1, -1, 10, 11, 1023, 1024, INT_MAX, INT_MIN, 0x01000000};
    for (LONG lKey : keys) {
        SCOPED_TRACE(lKey);
        JnHashTable<int> alone(11);
        alone.Add(D(0), lKey);
        alone.Add(D(1), lKey);
        alone.PrefetchPlace(lKey);
        alone.PrefetchEntry(lKey);
        // The only key of a table stands in its own place.
        EXPECT_EQ(alone.pPeek(lKey), D(1));
        EXPECT_EQ(alone.pPeek(lKey ^ 0x40000000), nullptr);
    }
    JnHashTable<int> t(11);
    for (size_t i = 0; i < keys.size(); ++i) t.Add(D(static_cast<int>(i % 8)), keys[i]);
    for (LONG lKey : keys) {
        SCOPED_TRACE(lKey);
        // A key whose place another key took is answered null, never with the other's data.
        void* p = t.pPeek(lKey);
        if (p) {
            EXPECT_EQ(p, t.Find(lKey));
        }
        EXPECT_EQ(t.pPeek(lKey ^ 0x40000000), nullptr);
    }
    JnHashTable<int> deferred(11);
    deferred.DeferIndex();
    deferred.Add(D(2), 5);
    deferred.PrefetchPlace(5);
    deferred.PrefetchEntry(5);
    EXPECT_EQ(deferred.pPeek(5), nullptr);
    EXPECT_EQ(deferred.Find(5), D(2));
    // The lookup made the index.
    EXPECT_EQ(deferred.pPeek(5), D(2));
}
