// Stub: the OLE control interfaces the interface header includes; it names none of them.
#ifndef RY_OCIDL_H
#define RY_OCIDL_H
#endif
