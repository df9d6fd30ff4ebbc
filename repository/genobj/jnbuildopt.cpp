// The build options of the open model.
#include "repository/genobj/jnbuildopt.h"

JnBuildOptions::JnBuildOptions() = default;
JnBuildOptions::~JnBuildOptions() = default;

int JnBuildOptions::LoadImplObjs() { return 1; }
