// Checks generated C++ files with the compiler against the project's run time of generated
// programs: syntax and types only, nothing is built.
#pragma once

#include <string>
#include <vector>

struct CppSyntaxResult {
    // The compiler's exit code; -1 when it could not be started.
    int iExit = -1;
    // What it wrote, messages first.
    std::string strOutput;
    bool ok() const { return iExit == 0; }
};

// g++ -std=c++17 -fsyntax-only -Wno-write-strings on the file, with the run time, the file's
// folder and the given folders on the include path.
CppSyntaxResult CheckCppSyntax(const std::string& strFile, const std::vector<std::string>& includeDirs = {});
// The folder of the run time.
std::string CppRuntimeStubDir();
