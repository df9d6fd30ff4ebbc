// The resource search chain: resource libraries loaded by file name, and the
// texts of the string table found by id.
#pragma once

#include "platform/ryutil/ryresmodule.h"

// Loads a resource library by its path and puts it at the front of the chain.
// Returns 0 when the file cannot be loaded or has no resource entry point.
int RyLoadResourceLibrary(const char* pszPath);
// Joins an already present module (for example one linked into a test) to the chain.
void RyAddResourceModule(const RyResModule* pModule);
// Empties the chain and unloads every library it loaded.
void RyUnloadResourceLibraries();
// The modules of the chain, front first.
int RyResourceModuleCount();
const RyResModule* RyResourceModule(int i);

// The text of a string id, or null when no module of the chain has it.
const char* RyFindResString(int iId);
// The text of a string id, or "" when no module of the chain has it; the text lives as long
// as its module stays in the chain.
const char* RyResText(int iId);
// The text of a string id in a shared buffer that the next call overwrites; "" when missing.
char* pszJnGetResStr(int iId);
