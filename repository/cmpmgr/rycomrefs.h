// The libraries a type library refers to: through the bases of its interfaces, the types of
// its members and the implemented types of its classes.
#pragma once

#include "platform/oleaut/oatypeinfo.h"

// The attributes of the libraries that the library refers to, itself excluded, each once (by
// the whole GUID) in the order found, as a new array the caller deletes with delete[]. The
// first failure ends the walk and leaves the outputs as they were.
HRESULT GetReferencedTypeLibs(ITypeLib* pLib, unsigned* pCount, TLIBATTR** ppAttrs);
