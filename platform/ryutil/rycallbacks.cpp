// Out-of-line destructors anchor the tables of virtual operations in this library.
#include "platform/ryutil/rycallbacks.h"

RyMFCDllCallbacks::~RyMFCDllCallbacks() = default;
RyUtilsDllCallbacks::~RyUtilsDllCallbacks() = default;
