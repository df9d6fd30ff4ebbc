// Stub: the RPC header the GUID file (widl's "_i.c") includes; its GUIDs need only what
// stdafx.h declares.
#ifndef RY_RPC_H
#define RY_RPC_H
#endif
