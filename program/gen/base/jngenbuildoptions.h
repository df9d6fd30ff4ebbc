// The program's build options: the repository's build options with the host job details
// of the AS/400 build system.
#pragma once

#include "repository/genobj/jnbuildopt.h"

#include "platform/ryutil/rystring.h"

#include <vector>

class JnGenBuildOptions : public JnBuildOptions {
public:
    // The system name of the AS/400 conversation and the six job settings of its build
    // section ("jobqueue", "jobdesc", "jobqueuelib", "jobdesclib", "priority", "holdjob"),
    // missing keys written back with their defaults; 0 without an AS/400 conversation or
    // when a read fails.
    int fLoadJobOptions() override;
};

// The build systems the model build file records for one platform: index 0 "WINNT", 1
// "WIN95", 2 "AS400", 3 "HPUX", 4 "JAVA", 5 "C#", each listed by the key names of section
// "<platform> Systems" ("%BLANK%" is never listed).
struct JnPlatformSystems {
    int iPlatform = 0;
    std::vector<RyString> systems;
};

// The six platforms' records in index order, built on the first call after a release: the
// conversations' systems are recorded in the build file first, and this computer heads the
// record of its platform.
std::vector<JnPlatformSystems>& pkGetBuildSystemsList();
void ReleaseBuildSystemLists();
// The platform word of an index of the list; "" outside 0 to 5.
const char* pszBuildSystemsPlatform(int iPlatform);
