// The tables a resource library hands to the resource search chain when it is loaded.
#pragma once

#include <cstdint>

struct RyResString {
    int32_t iId;
    const char* pszText; // Windows-1252
};

struct RyResModule {
    int iVersion;
    const char* pszName;
    const RyResString* pStrings; // ascending by id
    int nStrings;
};

// The one entry point of a resource library, found by name after the library is loaded.
#define RY_RES_ENTRY_NAME "RyResGetModule"
extern "C" {
using RyResGetModuleFn = const RyResModule* (*)();
}
