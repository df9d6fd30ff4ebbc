// Per-class memory pools and live-instance counters.
#include "platform/ryutil/rypool.h"

#include "platform/ryutil/ryassert.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <vector>

LONG CLASS_COUNT = 0;
LONG QRY_CLASS_COUNT = 0;

namespace {
const char kSource[] = "RyUtil\\Pool";

// Every pool made. Pools live as long as the process, since classes keep pointers to them;
// the list is never destroyed, so that it still holds them when the process ends.
std::vector<RyMemoryAllocator*>& Pools()
{
    static auto* pPools = new std::vector<RyMemoryAllocator*>;
    return *pPools;
}
} // namespace

namespace {
constexpr size_t kFirstChunk = 64 * 1024;
constexpr size_t kLargestChunk = 4 * 1024 * 1024;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kBlocksFromChunks = false;
#else
constexpr bool kBlocksFromChunks = true;
#endif
} // namespace

RyBlockStore::RyBlockStore(size_t nBlockSize)
    : m_nBlockSize((std::max(nBlockSize, sizeof(void*)) + alignof(void*) - 1) / alignof(void*) * alignof(void*)),
      m_nNextChunk(std::max(kFirstChunk, m_nBlockSize))
{
}

RyBlockStore::~RyBlockStore()
{
    for (const Chunk& c : m_chunks) ::operator delete(c.pBegin);
}

void* RyBlockStore::pTake()
{
    ++m_nLive;
    if (m_pFree) {
        void* p = m_pFree;
        m_pFree = *static_cast<void**>(p);
        return p;
    }
    if (m_pEnd - m_pNext < static_cast<ptrdiff_t>(m_nBlockSize)) {
        if (m_iNextCarved == m_carved.size()) {
            size_t nChunk = m_nNextChunk / m_nBlockSize * m_nBlockSize;
            auto* pBegin = static_cast<char*>(::operator new(nChunk));
            Chunk chunk{pBegin, pBegin + nChunk};
            auto it = std::upper_bound(m_chunks.begin(), m_chunks.end(), chunk,
                                       [](const Chunk& a, const Chunk& b) { return a.pBegin < b.pBegin; });
            m_chunks.insert(it, chunk);
            m_carved.push_back(chunk);
            m_nNextChunk = std::min(m_nNextChunk * 2, std::max(kLargestChunk, m_nBlockSize));
        }
        const Chunk& chunk = m_carved[m_iNextCarved++];
        m_pNext = chunk.pBegin;
        m_pEnd = chunk.pEnd;
    }
    void* p = m_pNext;
    m_pNext += m_nBlockSize;
    return p;
}

void RyBlockStore::Give(void* p)
{
    *static_cast<void**>(p) = m_pFree;
    m_pFree = p;
    // All back: the blocks are handed out again from the start of the chunks, in order of
    // memory, rather than in the order they came back.
    if (--m_nLive == 0) {
        m_pFree = nullptr;
        m_iNextCarved = 0;
        m_pNext = m_pEnd = nullptr;
    }
}

bool RyBlockStore::fOwns(const void* p) const
{
    auto* pc = static_cast<const char*>(p);
    auto it = std::upper_bound(m_chunks.begin(), m_chunks.end(), pc,
                               [](const char* q, const Chunk& c) { return q < c.pBegin; });
    return it != m_chunks.begin() && pc < std::prev(it)->pEnd;
}

RyMemoryAllocator::RyMemoryAllocator(size_t nObjectSize)
    : m_nObjectSize(nObjectSize), m_pStore(kBlocksFromChunks ? std::make_unique<RyBlockStore>(nObjectSize) : nullptr)
{
}

RyMemoryAllocator::~RyMemoryAllocator() = default;

void* RyAllocMemory(size_t nSize, RyMemoryAllocator*& pAllocator, const char*, int)
{
    if (!pAllocator) {
        pAllocator = new RyMemoryAllocator(nSize);
        Pools().push_back(pAllocator);
    }
    void* p = pAllocator->m_pStore && nSize == pAllocator->m_nObjectSize ? pAllocator->m_pStore->pTake()
                                                                         : ::operator new(nSize);
    ++pAllocator->m_lAllocs;
    if (++pAllocator->m_lLive > pAllocator->m_lPeak) pAllocator->m_lPeak = pAllocator->m_lLive;
    return p;
}

void RyDeallocMemory(void* p, RyMemoryAllocator* pAllocator)
{
    if (!p) return;
    if (pAllocator && pAllocator->m_pStore && pAllocator->m_pStore->fOwns(p))
        pAllocator->m_pStore->Give(p);
    else
        ::operator delete(p);
    RY_ASSERT(pAllocator && pAllocator->m_lLive > 0, return);
    --pAllocator->m_lLive;
}

void RyResetCounters()
{
    CLASS_COUNT = 0;
    QRY_CLASS_COUNT = 0;
    for (RyMemoryAllocator* pPool : Pools()) {
        pPool->m_lAllocs = 0;
        pPool->m_lPeak = pPool->m_lLive;
    }
}
