// Stub: the OLE Automation header the interface header (widl's) includes; a connector's
// source includes stdafx.h first, which declares what the interface header names of it.
#ifndef RY_OAIDL_H
#define RY_OAIDL_H
#endif
