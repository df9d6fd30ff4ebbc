// The program's build options: the repository's build options with the host job details
// of the build system.
#pragma once

#include "repository/genobj/jnbuildopt.h"

class JnGenBuildOptions : public JnBuildOptions {
public:
    // The job details lie in the build section of the AS/400 system, which the host
    // conversations name; until they exist nothing is read, and the load succeeds.
    int fLoadRemoteData() override;
};
