// Fixed-width stand-ins for the 32-bit platform's integer types, shared by every deliverable.
#pragma once

#include <cstdint>

using LONG = int32_t; // a Win32 long: 32 bits on every machine
using ULONG = uint32_t;
using DWORD = uint32_t;
using WORD = uint16_t;
using SHORT = int16_t;
using BYTE = uint8_t;
using UINT = uint32_t;
using BOOL = int;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

// The length of a full path buffer on the original platform.
constexpr int RY_MAX_PATH = 260;
