// The command-line batch: generating and building the open model's marked objects without
// a user.
#pragma once

#include "platform/ryutil/rystring.h"

// Runs the batch on the open model (generate for "gen", generate and build for "genbuild",
// build for any other word) over the objects and list memberships a submitting list marked,
// saves the result as "<model>.RMC", removes the model file and writes the message log file
// beside it; answers 1.
int iBatchGenBuild(RyString* pstrMode);
// The count of objects the last batch generated; -1 when it could not run (the error store's
// last message tells why).
int iBatchGeneratedCount();
// Whether every request of the last batch went through and its result was saved.
int fBatchSucceeded();
// Saves the open model as "<model>.RMC" and removes the opened model file; whether both
// succeeded (each failure is logged).
int fSaveRemoteGenModel();
