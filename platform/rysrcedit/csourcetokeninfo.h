// Token styles: a text colour, a background colour and a font style for each token kind,
// for the screen and for the printer, and the table of them kept in the profile section
// "TokenInfo". A colour is an RGB value 0x00BBGGRR or a system colour 0x80000000 plus its
// index, which is turned into the current colour only when a view paints it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Set flags of CSourceTokenInfo.
inline constexpr uint8_t kSrcTokTextSet = 1;
inline constexpr uint8_t kSrcTokBackSet = 2;
inline constexpr uint8_t kSrcTokPrTextSet = 4;
inline constexpr uint8_t kSrcTokPrBackSet = 8;
inline constexpr uint8_t kSrcTokStyleSet = 0x10;
inline constexpr uint8_t kSrcTokPrStyleSet = 0x20;

// Font styles.
enum : int { kSrcStyleDefault = 0, kSrcStyleNormal = 1, kSrcStyleBold = 2, kSrcStyleItalic = 3 };

// System colours as stored.
inline constexpr uint32_t kSrcSysColorWindow = 0x80000005;
inline constexpr uint32_t kSrcSysColorWindowText = 0x80000008;
inline constexpr uint32_t kSrcSysColorHighlight = 0x8000000D;
inline constexpr uint32_t kSrcSysColorHighlightText = 0x8000000E;

class CSourceTokenInfo {
public:
    CSourceTokenInfo() = default;
    CSourceTokenInfo(const CSourceTokenInfo&) = default;
    CSourceTokenInfo& operator=(const CSourceTokenInfo&) = default;
    virtual ~CSourceTokenInfo() = default;

    // Whether the value is set, and then the value (GetStyle gives 0 when unset).
    int GetTextColor(uint32_t* pColor, int fForPrinter) const;
    int GetBackColor(uint32_t* pColor, int fForPrinter) const;
    int GetStyle(int* piStyle, int fForPrinter) const;
    // Stores (fSet) or clears one colour member and its set flag.
    void SetColor(uint32_t& color, uint32_t value, int fSet, uint8_t bFlag);
    void SetStyle(int iStyle, int fForPrinter, int fSet);

    void SetTextColor(uint32_t value, int fForPrinter, int fSet)
    {
        SetColor(fForPrinter ? m_clrPrText : m_clrText, value, fSet, fForPrinter ? kSrcTokPrTextSet : kSrcTokTextSet);
    }
    void SetBackColor(uint32_t value, int fForPrinter, int fSet)
    {
        SetColor(fForPrinter ? m_clrPrBack : m_clrBack, value, fSet, fForPrinter ? kSrcTokPrBackSet : kSrcTokBackSet);
    }
    uint8_t bGetFlags() const { return m_bFlags; }
    bool operator==(const CSourceTokenInfo& o) const;

protected:
    uint8_t m_bFlags = 0;
    uint8_t m_bStyle = kSrcStyleNormal;
    uint8_t m_bPrStyle = kSrcStyleNormal;
    uint32_t m_clrText = 0;
    uint32_t m_clrBack = 0;
    uint32_t m_clrPrText = 0;
    uint32_t m_clrPrBack = 0;
};

// The engine view's default style: system window text on the window colour, black on white
// on the printer.
class CDefaultTokenInfo : public CSourceTokenInfo {
public:
    CDefaultTokenInfo();
};

// A style of the shared table; its fonts come with the view.
class CSourceTokenInfoMfc : public CSourceTokenInfo {};

// The table of styles by token kind and the profile section it is kept in.
class CSourceTokenInfoTableMfc {
public:
    explicit CSourceTokenInfoTableMfc(const char* pszName = "TokenInfo");
    virtual ~CSourceTokenInfoTableMfc() = default;

    int iGetCount() const { return static_cast<int>(m_aInfo.size()); }
    // The entry of a kind; null for a kind outside the table.
    CSourceTokenInfoMfc* GetAt(int iKind);
    const std::string& strGetName() const { return m_strName; }

    // Reads the entries stored in the user's profile, from entry 0 up to the first key
    // missing (or not a number), growing the table as it goes; SaveSettings writes them all.
    void LoadSettings();
    void SaveSettings();
    void CopyScreenToPrinter();

protected:
    std::vector<CSourceTokenInfoMfc> m_aInfo;
    std::string m_strName;
};

// The product's table with its defaults for the kinds 0 to 33.
class RySourceTokenInfo : public CSourceTokenInfoTableMfc {
public:
    RySourceTokenInfo();
    // Puts back the defaults of every kind.
    void SetDefaults();
};
