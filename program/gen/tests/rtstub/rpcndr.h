// Stub: the NDR header the GUID file includes; it names nothing of it.
#ifndef RY_RPCNDR_H
#define RY_RPCNDR_H
#endif
