// Stub: the OLE control interfaces a COM connector's interface header includes; it names none
// beyond oaidl.h.
#ifndef RY_OCIDL_H
#define RY_OCIDL_H
#include "oaidl.h"
#endif
