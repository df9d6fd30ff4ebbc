// The program's own folder, where its libraries, resource library and table files lie.
#pragma once

// The folder of the running executable, without a trailing separator, unless an
// override is set (tests point it at their fixture or build folder).
const char* RyGetProgramDir();
// Sets (or, with null or "", clears) the override.
void RySetProgramDir(const char* pszDir);
