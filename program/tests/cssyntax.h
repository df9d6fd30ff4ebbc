// Checks generated C# files with the Mono compiler against the stub run time of generated
// C# (program/gen/tests/csstub): syntax and types only, as C# 5 takes them; nothing runs.
#pragma once

#include <string>
#include <vector>

struct CSharpSyntaxResult {
    // The compiler's exit code; -1 when it could not be started.
    int iExit = -1;
    // What it wrote, messages first.
    std::string strOutput;
    bool ok() const { return iExit == 0; }
};

// Whether mcs was found when the build was configured.
bool fHaveCSharpCompiler();
// mcs -langversion:5 -codepage:1252 -target:library on the files as one library, against the
// stubs RyRun.dll, RyWPF.dll, the WPF stand-in and System.Data; the library goes to a
// temporary folder and is removed.
CSharpSyntaxResult CheckCSharpSyntax(const std::vector<std::string>& files);
// The folder of the built stubs.
std::string CSharpStubDir();
