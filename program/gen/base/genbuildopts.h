// The model build file beside the local model, and the process-wide build options loaded
// from it.
#pragma once

#include <memory>

class JnBuildOptions;

// Fills the buffer of RY_MAX_PATH bytes with the build file's path, the local model's path
// with the extension ".bld", and returns it. A missing build file is first copied from the
// default build profile "Tarn.bld" in the program's folder, and the next load of the build
// options writes its output folders. The buffer holds "" when no model is open, when the
// path does not fit, or when the copy fails (a partial copy is removed).
char* pszGetBuildFilePath(char* pszBuf);
// The build options, loaded from the build file on first use; null, after the report,
// when there is no build file or it does not load.
JnBuildOptions* pkGetBuildOptions();
// The build options when they are loaded; null else (nothing is read).
JnBuildOptions* pkLoadedBuildOptions();
// The same, shared: a holder keeps them alive after ReleaseBuildOptions.
std::shared_ptr<JnBuildOptions> pkShareBuildOptions();
// Lets go of the build options (deleted once no holder keeps them), so that the next use
// reads the build file again.
void ReleaseBuildOptions();
// Deletes the generation and build systems table (gensub.h), so that the next use reads the
// build file again.
void ReleaseGenBuildSystems();
