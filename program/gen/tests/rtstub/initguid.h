// Stub: the header that makes the interface header's DEFINE_GUID define its GUIDs. A COM
// connector also includes the GUID file that defines them, so here DEFINE_GUID only declares
// (stdafx.h).
#ifndef RY_INITGUID_H
#define RY_INITGUID_H
#endif
