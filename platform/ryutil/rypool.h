// Per-class memory pools and live-instance counters. Each pooled class keeps a static
// allocator pointer; its operators new and delete go through RyAllocMemory and
// RyDeallocMemory with it. Every block comes from the global allocator and goes straight
// back to it, so the address sanitizer sees each one; the pool only counts them.
#pragma once

#include "platform/ryutil/rytypes.h"

#include <cstddef>

class RyMemoryAllocator {
public:
    explicit RyMemoryAllocator(size_t nObjectSize) : m_nObjectSize(nObjectSize) {}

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
