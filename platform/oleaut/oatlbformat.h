// Offsets, sizes and flags of the "MSFT" type library file; the byte diagram is in
// docs/typelib-format.md.
#pragma once

#include <cstdint>

namespace RyMsft {
constexpr uint32_t kMagic = 0x5446534D;     // "MSFT"
constexpr uint32_t kMagicSltg = 0x47544C53; // "SLTG", the older format, not read
constexpr uint32_t kVersion = 0x00010002;

// The header's fields.
constexpr int kHdrPosGuid = 0x08;
constexpr int kHdrLcid = 0x0C;     // the compiler's locale
constexpr int kHdrLcid2 = 0x10;    // the library's locale
constexpr int kHdrVarFlags = 0x14; // system kind in the low 4 bits, kHelpDllFlag
constexpr int kHdrVersion = 0x18;  // major in the low word, minor in the high word
constexpr int kHdrFlags = 0x1C;
constexpr int kHdrTypeInfoCount = 0x20;
constexpr int kHdrHelpString = 0x24;
constexpr int kHdrHelpStringContext = 0x28;
constexpr int kHdrHelpContext = 0x2C;
constexpr int kHdrNameOffset = 0x38;
constexpr int kHdrHelpFile = 0x3C;
constexpr int kHdrCustData = 0x40;
constexpr int kHdrDispatchPos = 0x4C; // the reference of IDispatch, or -1
constexpr int kHeaderSize = 0x54;
constexpr int32_t kHelpDllFlag = 0x100; // a help-string DLL offset follows the header

enum Segment {
    kSegTypeInfo,
    kSegImpInfo,
    kSegImpFiles,
    kSegRefTab,
    kSegGuidHash,
    kSegGuid,
    kSegNameHash,
    kSegName,
    kSegString,
    kSegTypeDesc,
    kSegArrayDesc,
    kSegCustData,
    kSegCDGuids,
    kSegRes0E,
    kSegRes0F,
    kSegCount
};
constexpr int kSegEntrySize = 16; // offset, length, two reserved words

// A type's entry in the type-info segment; its offset there is its reference.
constexpr int kTypeInfoSize = 0x64;
constexpr int kTiTypeKind = 0x00;  // kind in the low 4 bits
constexpr int kTiMemOffset = 0x04; // file offset of its member block
constexpr int kTiElements = 0x18;  // functions in the low word, variables in the high word
constexpr int kTiPosGuid = 0x2C;
constexpr int kTiFlags = 0x30;
constexpr int kTiNameOffset = 0x34;
constexpr int kTiVersion = 0x38;
constexpr int kTiDocString = 0x3C;
constexpr int kTiHelpStringContext = 0x40;
constexpr int kTiHelpContext = 0x44;
constexpr int kTiCustData = 0x48;
constexpr int kTiImplTypes = 0x4C; // 16 bits
constexpr int kTiSizeVft = 0x4E;   // 16 bits
constexpr int kTiSize = 0x50;
constexpr int kTiDataType1 = 0x54; // alias type, base reference, or coclass reference list

// A function record, from its start (the record length in the low word of the first).
constexpr int kFnDataType = 4;
constexpr int kFnFlags = 8;
constexpr int kFnVtableOffset = 12;
constexpr int kFnKindBits = 16; // kind, invoke kind, calling convention and flags below
constexpr int kFnArgCount = 20;
constexpr int kFnOptArgCount = 22;
constexpr int kFnHelpContext = 24;
constexpr int kFnHelpString = 28;
constexpr int kFnHelpStringContext = 44;
constexpr int kFnCustData = 48;
constexpr int kFnArgCustData = 52;
constexpr int kFnFixedSize = 24;
constexpr int kParamSize = 12; // type, name offset, flags
constexpr int32_t kFnHasCustData = 0x80;
constexpr int32_t kFnHasDefaults = 0x1000;

// A variable record.
constexpr int kVarDataType = 4;
constexpr int kVarFlags = 8;
constexpr int kVarKind = 12;
constexpr int kVarValue = 16;
constexpr int kVarHelpContext = 20;
constexpr int kVarHelpString = 24;
constexpr int kVarCustData = 32;
constexpr int kVarFixedSize = 20;

constexpr int kRefRecordSize = 16; // reference, flags, custom data, next
constexpr int kImpInfoSize = 12;   // flags, import file, GUID offset or index
constexpr int32_t kImpInfoByGuid = 0x10000;
constexpr int kImpFileFixed = 14; // GUID offset, locale, version, name length * 4
constexpr int kCDGuidSize = 12;   // GUID offset, value offset, next
constexpr int kTypeDescSize = 8;
constexpr int kNameIntroSize = 12;
constexpr int kGuidSize = 16;
} // namespace RyMsft
