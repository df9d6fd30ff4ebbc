// The command-line batch: generating and building the open model without a user.
#pragma once

#include "platform/ryutil/rystring.h"

// Runs the batch on the open model (generate for "gen", generate and build for "genbuild",
// build for any other word) and writes the message log file beside the model; answers 1.
// Until the generate-and-build list exists, "gen" and "genbuild" take the Generate
// command's road over the members of the model's lists, and nothing is built.
int iBatchGenBuild(RyString* pstrMode);
// The count of objects the last batch generated; -1 when it could not run (the error store's
// last message tells why).
int iBatchGeneratedCount();
