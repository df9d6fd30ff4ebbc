// The few names of the Windows headers that generated resource scripts use, for checking the
// scripts with the resource compiler where no Windows headers are installed. Only resource
// scripts see this folder.
#pragma once

#define VS_VERSION_INFO 1
#define VS_FFI_FILEFLAGSMASK 0x0000003FL
#define VS_FF_DEBUG 0x00000001L
#define VOS__WINDOWS32 0x00000004L
#define VFT_DLL 0x00000002L
#define VFT2_UNKNOWN 0x00000000L

// The style flags of the window system and the widget library are in "rystyleflags.rch",
// written from panel/data/rystyleflags.h, which each script includes after this header.
