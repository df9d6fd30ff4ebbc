// The local build of the C++ make's workspaces: g++ and ar under ninja, in parallel jobs,
// against the stub run time in the program folder's "INCLUDE". Each target gives one
// message, its design name first, which sets its list membership's status.
#pragma once

#include <string>
#include <vector>

class Ry32WinCMake;
class RyMakeWorkspace;

struct RyTargetResult {
    std::string strDesignName;
    int fBuilt = 0;
    // The compiler's and linker's messages, or why the target was not built.
    std::string strOutput;
};

// Builds one workspace; the results come in the workspace's project order. 1 when every
// target was built.
int fBuildWorkspace(Ry32WinCMake& make, RyMakeWorkspace& workspace, std::vector<RyTargetResult>& results);

// The make's submitter: every workspace built and each target's message logged; then only
// each workspace's own folder is removed. 0 when every target was built.
int iBuildWorkspacesHere(Ry32WinCMake* pMake);

// A word as the response-file reader of g++ and ar reads it back.
std::string sResponseWord(const std::string& str);
// A path as ninja reads it in a build line; "" for one ninja cannot hold (a line break).
std::string sNinjaPath(const std::string& str);
