// Named events as POSIX named semaphores.
#include "platform/ryutil/rynamedevent.h"

#include <semaphore.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>

namespace {
// NAME_MAX less the "sem." the system puts before the name.
constexpr size_t kMaxName = 251;

sem_t* Sem(void* p) { return static_cast<sem_t*>(p); }
} // namespace

RyNamedEvent::~RyNamedEvent() { Close(); }

std::string RyNamedEvent::SemaphoreName(const char* pszName)
{
    if (!pszName || !*pszName || std::strchr(pszName, '/') || std::strlen(pszName) > kMaxName - 1) return {};
    return std::string("/") + pszName;
}

int RyNamedEvent::fOpen(const char* pszName)
{
    Close();
    const std::string strName = SemaphoreName(pszName);
    if (strName.empty()) return 0;
    // Without O_CREAT only an existing semaphore opens.
    sem_t* p = sem_open(strName.c_str(), 0);
    if (p == SEM_FAILED) return 0;
    m_pSem = p;
    return 1;
}

int RyNamedEvent::fReset()
{
    if (!m_pSem) return 0;
    while (sem_trywait(Sem(m_pSem)) == 0 || errno == EINTR) {
    }
    return 1;
}

int RyNamedEvent::fSet()
{
    if (!m_pSem) return 0;
    return sem_post(Sem(m_pSem)) == 0;
}

void RyNamedEvent::Close()
{
    if (m_pSem) sem_close(Sem(m_pSem));
    m_pSem = nullptr;
}
