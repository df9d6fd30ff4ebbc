// Reading the standard output of a test's shell command.
#include "testsupport/commandoutput.h"

#include <cstdio>

std::string TarnCommandOutput(const std::string& strCommand)
{
    std::string strOut;
    if (FILE* p = popen(strCommand.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) strOut.append(buf, n);
        pclose(p);
    }
    return strOut;
}
