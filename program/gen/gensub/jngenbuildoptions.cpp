// The program's build options.
#include "program/gen/gensub/jngenbuildoptions.h"

int JnGenBuildOptions::fLoadRemoteData() { return 1; }
