// Stub: the transaction server header a server COM connector includes; it names nothing of it.
#ifndef RY_MTX_H
#define RY_MTX_H
#endif
