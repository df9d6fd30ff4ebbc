// The debugging hooks of generated functions: each compiles its arguments and tells the run
// time which statement of which function runs.
#ifndef RYDBGBLD_H
#define RYDBGBLD_H

// (function surrogate, statement kind, local and meta numbers of the statement)
void RyDebugFunc(long lFunction, long lKind, long lLocal, long lMeta);
// (function surrogate, generation time, the function's and the file's names)
void RyDebugRegister(long lFunction, long lTime, const char* pszNames);
void RyDebugRestoreFunc();

#define RY_DEBUG_ASYNC(f) (f)
// Written before a statement's own code, without a semicolon of its own.
#define RY_DEBUG_FUNC(a, b, c, d) RyDebugFunc(a, b, c, d);
// The surrogate, the time, then the function's and the file's names (words, not a text).
#define RY_DEBUG_REGISTER(sur, time, ...) RyDebugRegister(sur, time, #__VA_ARGS__);
#define RY_DEBUG_RESTOREFUNC() RyDebugRestoreFunc();

#endif
