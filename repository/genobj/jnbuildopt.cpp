// The build options of the open model.
#include "repository/genobj/jnbuildopt.h"

#include <cstdlib>
#include <cstring>

JnBuildOptions::JnBuildOptions() = default;
JnBuildOptions::~JnBuildOptions() = default;

int JnBuildOptions::LoadImplObjs() { return 1; }

void JnBuildOptions::SetHostName(char (&sz)[kHostNameLen + 1], const char* psz)
{
    std::memset(sz, 0, sizeof sz);
    if (psz) std::strncpy(sz, psz, kHostNameLen);
}

void JnBuildOptions::SetJobPriority(const char* psz) { m_iJobPriority = psz ? std::atoi(psz) : 0; }

void JnBuildOptions::SetHoldJob(const char* psz) { m_iHoldJob = psz ? std::atoi(psz) : 0; }
