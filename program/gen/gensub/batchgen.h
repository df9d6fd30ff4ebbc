// The command-line batch: generating and building the open model without a user.
#pragma once

#include "platform/ryutil/rystring.h"

// Runs the batch on the open model (generate for "gen", generate and build for "genbuild",
// build for any other word) and writes the message log file beside the model; answers 1.
// Until the generate-and-build list exists, the batch loads the build options and runs
// nothing.
int iBatchGenBuild(RyString* pstrMode);
// The count of objects the last batch generated; -1 when it could not run (the error store's
// last message tells why).
int iBatchGeneratedCount();
