// Per-class memory pools and live-instance counters.
#include "platform/ryutil/rypool.h"

#include "platform/ryutil/ryassert.h"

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

void* RyAllocMemory(size_t nSize, RyMemoryAllocator*& pAllocator, const char*, int)
{
    if (!pAllocator) {
        pAllocator = new RyMemoryAllocator(nSize);
        Pools().push_back(pAllocator);
    }
    void* p = ::operator new(nSize);
    ++pAllocator->m_lAllocs;
    if (++pAllocator->m_lLive > pAllocator->m_lPeak) pAllocator->m_lPeak = pAllocator->m_lLive;
    return p;
}

void RyDeallocMemory(void* p, RyMemoryAllocator* pAllocator)
{
    if (!p) return;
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
