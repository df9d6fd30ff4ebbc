// Stub: the debugging hooks of generated functions.
#ifndef RYDBGBLD_H
#define RYDBGBLD_H

#define RY_DEBUG_ASYNC(f) (f)
// Written before a statement's own code, without a semicolon of its own.
#define RY_DEBUG_FUNC(a, b, c, d) ;
// The surrogate, the time, then the function's and the file's names.
#define RY_DEBUG_REGISTER(sur, time, ...) ;
#define RY_DEBUG_RESTOREFUNC() ;

#endif
