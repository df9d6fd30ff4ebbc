// A large property with the body operations in their plainest form, for programs that store
// large properties without a structured kind of their own (examples, benchmarks, tests). A text body is its bytes; an
// expiry date its 16 bytes and a zero; a picture's body is its name, and the bitmap handed in is kept in memory only.
#pragma once

#include "repository/property/jnlargeprop.h"

class JnPlainLargeProperty : public JnLargeProperty {
public:
    using JnLargeProperty::JnLargeProperty;

    int fHasContent() override;
    char* pszGetText() override;
    int fSetText(const char* pszText, LONG lLength) override;
    HBITMAP hGetPicture(RyString& strName, int i1, int i2, int i3) override;
    int fSetPicture(IUnknown** ppObject, RyString& strName) override;
    void* pGetDataBlock() override;
    int fSetDataBlock(const unsigned char* pbData) override;

    int fDataRead() const { return m_fDataRead; }

private:
    HBITMAP m_hPicture = nullptr;
    // Writes the bytes as the property's new data.
    int fWriteData(const void* pData, LONG lLength);
};
