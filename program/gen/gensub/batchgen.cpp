// The command-line batch.
#include "program/gen/gensub/batchgen.h"

#include "program/gen/gensub/genbuildopts.h"

#include "winbase/error/errreport.h"

namespace {
int s_iGenerated = -1;
} // namespace

int iBatchGenBuild(RyString*)
{
    // Without build options nothing runs; the log tells why.
    s_iGenerated = pkGetBuildOptions() ? 0 : -1;
    ErrorLogFile();
    return 1;
}

int iBatchGeneratedCount() { return s_iGenerated; }
