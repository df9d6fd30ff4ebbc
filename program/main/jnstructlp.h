// The program's large property: texts, pictures and list expiry dates of model objects,
// kept as property sets (a picture with its image in file form) or as a 16-byte date
// block. The repository makes every large property through the callback object, which
// makes this class. Also the loading of a whole file into memory for the dialogs.
#pragma once

#include "platform/oleaut/oleauto.h"
#include "repository/property/jnlargeprop.h"

#include <cstdint>
#include <memory>
#include <vector>

class JnPropSet;

// The blob name under which a picture's image travels.
inline constexpr const char* kPictureBlobName = "Ry330";

class JnStructuredLargeProperty : public JnLargeProperty {
public:
    JnStructuredLargeProperty(const LoadProp& header, LONG lDiskAddr, JnObj* pOwner)
        : JnLargeProperty(header, lDiskAddr, pOwner)
    {
    }
    JnStructuredLargeProperty(PropType eType, JnObj* pOwner) : JnLargeProperty(eType, pOwner) {}
    ~JnStructuredLargeProperty() override;

    int fHasContent() override;
    // The text of a text-set property (labels, narratives, values, messages, original
    // names and texts).
    char* pszGetText() override;
    // Stores the zero-terminated text as property 1 of the text set, keeping the set's
    // other properties; the length is not used.
    int fSetText(const char* pszText, LONG lLength) override;
    // A new bitmap of iWidth by iHeight (delete it) on the background iBackColour, and the
    // picture's name; null on failure.
    HBITMAP hGetPicture(RyString& strName, int iWidth, int iHeight, int iBackColour) override;
    // Replaces name and picture with the holder's bitmap, stored as a BMP file image.
    int fSetPicture(IUnknown** ppPicture, RyString& strName) override;
    void* pGetDataBlock() override;
    // 16 bytes as the date, or none with null.
    int fSetDataBlock(const unsigned char* pbData) override;

private:
    // Reads the stored set; 0 when the data cannot be opened or read.
    int fReadSet(JnPropSet& set);
    // Writes the set at the file's position as the new data; a zero byte follows a text
    // set that is not empty.
    int fWriteSet(JnPropSet& set, JnFileDesc& file, int fTrailingZero);
};

// Loads the whole file into a new buffer. pBuffer is null and *pSize (when given) 0 unless
// the result is S_OK: E_ACCESSDENIED when the file cannot be opened or sized,
// E_OUTOFMEMORY when the buffer cannot be had, E_FAIL on a short read.
HRESULT LoadFileIntoStream(const char* pszPath, std::unique_ptr<std::vector<uint8_t>>& pBuffer, int* pSize);
