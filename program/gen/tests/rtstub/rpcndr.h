// Stub: the NDR header a COM connector's GUID file includes; it names nothing of it.
#ifndef RY_RPCNDR_H
#define RY_RPCNDR_H
#include "oaidl.h"
#endif
