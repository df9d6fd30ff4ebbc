// Stub: the RPC header a COM connector's GUID file includes; the GUIDs need only oaidl.h.
#ifndef RY_RPC_H
#define RY_RPC_H
#include "oaidl.h"
#endif
