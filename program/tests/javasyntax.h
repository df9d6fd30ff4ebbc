// Checks generated Java files with javac against the stub run time of generated Java
// (program/gen/tests/javastub, packed into RyRun.jar): syntax and types only, as Java 17 and
// code page 1252 take them; nothing runs.
#pragma once

#include <string>
#include <vector>

struct JavaSyntaxResult {
    // The compiler's exit code; -1 when it could not be started.
    int iExit = -1;
    // What it wrote, messages first.
    std::string strOutput;
    bool ok() const { return iExit == 0; }
};

// javac --release 17 -encoding windows-1252 on the files together, against RyRun.jar; the
// classes go to a temporary folder and are removed.
JavaSyntaxResult CheckJavaSyntax(const std::vector<std::string>& files);
