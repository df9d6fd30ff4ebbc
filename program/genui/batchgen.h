// The command-line batch: generating and building the open model's marked objects without
// a user.
#pragma once

#include "platform/ryutil/rystring.h"

#include <string>
#include <vector>

class JnBuildOptions;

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
// The generated files the last batch could not put in place (a batch with one fails).
const std::vector<std::string>& BatchFilesNotWritten();
// Removes the temporaries that stopped runs left (of the program's naming, held by no living
// writer) beside the open model and its build file, and in the implementations' source and
// target folders and the folders below them; how many were removed.
int iRemoveGenLeftovers(JnBuildOptions* pOptions);
// Saves the open model as "<model>.RMC" and removes the opened model file; whether both
// succeeded (each failure is logged).
int fSaveRemoteGenModel();
