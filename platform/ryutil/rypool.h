// Per-class memory pools and live-instance counters. Each pooled class keeps a static
// allocator pointer; its operators new and delete go through RyAllocMemory and
// RyDeallocMemory with it. A pool hands out blocks of its class's size from large chunks
// of its own (RyBlockStore) and takes them back for reuse; a block of another size (a
// derived class without a pool of its own) comes from the global allocator. Under the
// address sanitizer every block comes from the global allocator, so that it sees each one.
#pragma once

#include "platform/ryutil/rytypes.h"

#include <cstddef>
#include <memory>
#include <vector>

// Blocks of one size carved from chunks that grow with the store (up to a few megabytes),
// a block given back going to a free list; the chunks are never given back. Once every block
// is back, carving starts again from the first chunk.
class RyBlockStore {
public:
    explicit RyBlockStore(size_t nBlockSize);
    RyBlockStore(const RyBlockStore&) = delete;
    RyBlockStore& operator=(const RyBlockStore&) = delete;
    ~RyBlockStore();

    // The size of each block, the size asked for rounded up to a multiple of the alignment
    // of a pointer.
    size_t nGetBlockSize() const { return m_nBlockSize; }
    void* pTake();
    void Give(void* p);
    // Whether the block lies in one of the store's chunks.
    bool fOwns(const void* p) const;

private:
    struct Chunk {
        char* pBegin;
        char* pEnd;
    };
    size_t m_nBlockSize;
    // Sorted by address, and in the order they are carved.
    std::vector<Chunk> m_chunks;
    std::vector<Chunk> m_carved;
    size_t m_iNextCarved = 0;
    size_t m_nNextChunk;
    char* m_pNext = nullptr;
    char* m_pEnd = nullptr;
    void* m_pFree = nullptr;
    size_t m_nLive = 0;
};

class RyMemoryAllocator {
public:
    explicit RyMemoryAllocator(size_t nObjectSize);
    ~RyMemoryAllocator();

    // The object size of the class whose first allocation made the pool.
    size_t nGetObjectSize() const { return m_nObjectSize; }
    // Blocks handed out and not given back.
    LONG lGetLiveCount() const { return m_lLive; }
    // Blocks handed out since the pool was made or the statistics were last reset.
    LONG lGetAllocCount() const { return m_lAllocs; }
    // The most blocks alive at once since then.
    LONG lGetPeakCount() const { return m_lPeak; }

private:
    friend void* RyAllocMemory(size_t, RyMemoryAllocator*&, const char*, int);
    friend void RyDeallocMemory(void*, RyMemoryAllocator*);
    friend void RyResetCounters();

    size_t m_nObjectSize;
    std::unique_ptr<RyBlockStore> m_pStore;
    LONG m_lLive = 0;
    LONG m_lAllocs = 0;
    LONG m_lPeak = 0;
};

// Allocates nSize bytes for the pool, making the pool when the pointer is still null. The
// source file and line, when given, name the allocating call for tracing.
void* RyAllocMemory(size_t nSize, RyMemoryAllocator*& pAllocator, const char* pszFile, int iLine);
// Gives a block back; null is ignored.
void RyDeallocMemory(void* p, RyMemoryAllocator* pAllocator);

// Live instances of the counted classes: a class counts itself by deriving from
// JnClassCount (window, block and record classes) or JnQryClassCount (query-time classes).
extern LONG CLASS_COUNT;
extern LONG QRY_CLASS_COUNT;

class JnClassCount {
public:
    JnClassCount() { ++CLASS_COUNT; }
    JnClassCount(const JnClassCount&) { ++CLASS_COUNT; }
    JnClassCount& operator=(const JnClassCount&) = default;
    ~JnClassCount() { --CLASS_COUNT; }
};

class JnQryClassCount {
public:
    JnQryClassCount() { ++QRY_CLASS_COUNT; }
    JnQryClassCount(const JnQryClassCount&) { ++QRY_CLASS_COUNT; }
    JnQryClassCount& operator=(const JnQryClassCount&) = default;
    ~JnQryClassCount() { --QRY_CLASS_COUNT; }
};

// Puts the counters back to 0 and the pools' statistics to their live counts (blocks still
// alive stay counted), for a fresh start between tests.
void RyResetCounters();

// The per-class pool of a class: its allocator pointer and its operators new and delete
// (with and without a source file and line). RY_POOLED_CLASS goes in the class,
// RY_DEFINE_POOLED_CLASS in one source file.
#define RY_POOLED_CLASS                                                                                                \
    static void* operator new(size_t nSize);                                                                           \
    static void* operator new(size_t nSize, const char* pszFile, int iLine);                                           \
    static void operator delete(void* p);                                                                              \
    static void operator delete(void* p, const char* pszFile, int iLine);                                              \
    static RyMemoryAllocator* s_pAllocator

#define RY_DEFINE_POOLED_CLASS(Class)                                                                                  \
    RyMemoryAllocator* Class::s_pAllocator = nullptr;                                                                  \
    void* Class::operator new(size_t nSize) { return RyAllocMemory(nSize, s_pAllocator, nullptr, 0); }                 \
    void* Class::operator new(size_t nSize, const char* pszFile, int iLine)                                            \
    {                                                                                                                  \
        return RyAllocMemory(nSize, s_pAllocator, pszFile, iLine);                                                     \
    }                                                                                                                  \
    void Class::operator delete(void* p) { RyDeallocMemory(p, s_pAllocator); }                                         \
    void Class::operator delete(void* p, const char*, int) { RyDeallocMemory(p, s_pAllocator); }
