// The command-line batch.
#include "program/gen/gensub/batchgen.h"

#include "program/gen/gensub/genbuildopts.h"

#include "winbase/error/errreport.h"

int iBatchGenBuild(RyString*)
{
    // Without build options nothing would run; the log tells why.
    pkGetBuildOptions();
    ErrorLogFile();
    return 1;
}
