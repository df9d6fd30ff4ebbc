// Stub: the resource ids of a COM connector; its header defines the registrar script's own.
#ifndef RY_RESOURCE_H
#define RY_RESOURCE_H
#endif
