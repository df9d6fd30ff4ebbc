// Resources of a PE file (a .dll or .ocx): the type library it carries, its icons and its
// bitmaps, read from the file's bytes without loading it.
#pragma once

#include "platform/oleaut/oleauto.h"

#include <string>
#include <vector>

// A resource type or name: a number, or a text compared without regard to case.
struct RyPeResId {
    WORD id = 0;
    std::string name; // used when not empty
};

bool RyPeIsImage(const uint8_t* p, size_t cb);
// The data of the resource of that type and name (the first of the type when pName is
// null), in its first language: S_OK; TYPE_E_ELEMENTNOTFOUND when there is none;
// TYPE_E_INVDATAREAD when the file's headers or resource tree are damaged.
HRESULT RyPeReadResource(const uint8_t* p, size_t cb, const RyPeResId& type, const RyPeResId* pName,
                         std::vector<uint8_t>& data);

// The file's icon group of that index, as the bytes of an .ico file; false when it has none.
bool RyPeExtractIcon(const std::string& path, UINT index, std::vector<uint8_t>& ico);
// The bitmap resource of that id, as the bytes of a .bmp file; false when it has none.
bool RyPeLoadBitmap(const std::string& path, WORD id, std::vector<uint8_t>& bmp);

// The whole file; false when it cannot be read.
bool RyReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes);
