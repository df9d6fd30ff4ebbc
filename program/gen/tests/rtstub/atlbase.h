// Stub: the ATL header a COM wrapper package's source includes after rywafx.h: the COM names
// and the ATL forms of the connector's stdafx.h.
#ifndef RY_ATLBASE_H
#define RY_ATLBASE_H
#include <stdafx.h>
#endif
