// Token styles, their defaults and their keys in the profile.
#include "platform/rysrcedit/csourcetokeninfo.h"

#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprofile.h"

#include <memory>

// Keeps a text colour, a background colour and a font style for screen and printer, each with a
// flag bit that says whether the value counts. The colour getters leave the caller's variable
// alone when the flag is clear, so the callers here start it at 0. The setters store a value and
// raise its flag, or only drop the flag. Table entries are indexed by token kind and travel to the
// profile and back as numbered keys; LoadSettings stops at the first gap, so SaveSettings writes
// unset values too. Loading changes just the entries it finds and leaves the others as they were.
int CSourceTokenInfo::GetTextColor(uint32_t* pColor, int fForPrinter) const
{
    uint8_t bFlag = fForPrinter ? kSrcTokPrTextSet : kSrcTokTextSet;
    if (!(m_bFlags & bFlag)) return 0;
    if (pColor) *pColor = fForPrinter ? m_clrPrText : m_clrText;
    return 1;
}

int CSourceTokenInfo::GetBackColor(uint32_t* pColor, int fForPrinter) const
{
    uint8_t bFlag = fForPrinter ? kSrcTokPrBackSet : kSrcTokBackSet;
    if (!(m_bFlags & bFlag)) return 0;
    if (pColor) *pColor = fForPrinter ? m_clrPrBack : m_clrBack;
    return 1;
}

int CSourceTokenInfo::GetStyle(int* piStyle, int fForPrinter) const
{
    uint8_t bFlag = fForPrinter ? kSrcTokPrStyleSet : kSrcTokStyleSet;
    int fSet = (m_bFlags & bFlag) != 0;
    // Unlike the colour getters, this writes the caller's variable even when the style is unset,
    // so no old value shows through.
    if (piStyle) *piStyle = fSet ? (fForPrinter ? m_bPrStyle : m_bStyle) : 0;
    return fSet;
}

// The first argument is a reference to one of this object's own colour members, and bFlag must be
// the bit that belongs to it.
void CSourceTokenInfo::SetColor(uint32_t& color, uint32_t value, int fSet, uint8_t bFlag)
{
    if (fSet) {
        color = value;
        m_bFlags |= bFlag;
    } else {
        // The old colour stays in the member; with the flag clear the getters no longer hand it
        // out.
        m_bFlags &= static_cast<uint8_t>(~bFlag);
    }
}

void CSourceTokenInfo::SetStyle(int iStyle, int fForPrinter, int fSet)
{
    uint8_t bFlag = fForPrinter ? kSrcTokPrStyleSet : kSrcTokStyleSet;
    if (fSet) {
        (fForPrinter ? m_bPrStyle : m_bStyle) = static_cast<uint8_t>(iStyle);
        m_bFlags |= bFlag;
    } else {
        m_bFlags &= static_cast<uint8_t>(~bFlag);
    }
}

// Compares through the getters, so a value left behind by a cleared flag makes no difference. When
// both sides are unset, the two variables keep the equal values they had before.
bool CSourceTokenInfo::operator==(const CSourceTokenInfo& o) const
{
    for (int fPr = 0; fPr < 2; ++fPr) {
        uint32_t a = 0, b = 0;
        int ia = 0, ib = 0;
        if (GetTextColor(&a, fPr) != o.GetTextColor(&b, fPr) || a != b) return false;
        if (GetBackColor(&a, fPr) != o.GetBackColor(&b, fPr) || a != b) return false;
        if (GetStyle(&ia, fPr) != o.GetStyle(&ib, fPr) || ia != ib) return false;
    }
    return true;
}

CDefaultTokenInfo::CDefaultTokenInfo()
{
    SetTextColor(kSrcSysColorWindowText, 0, 1);
    SetBackColor(kSrcSysColorWindow, 0, 1);
    SetTextColor(0x00000000, 1, 1);
    SetBackColor(0x00FFFFFF, 1, 1);
}

CSourceTokenInfoTableMfc::CSourceTokenInfoTableMfc(const char* pszName) : m_strName(pszName ? pszName : "") {}

CSourceTokenInfoMfc* CSourceTokenInfoTableMfc::GetAt(int iKind)
{
    // The pointer refers into the vector, so it must not be kept across LoadSettings or
    // SetDefaults, which can move the entries.
    if (iKind < 0 || iKind >= iGetCount()) return nullptr;
    return &m_aInfo[static_cast<size_t>(iKind)];
}

namespace {

std::string Key(const char* pszPrefix, const char* pszName, int n)
{
    // For example "Pr", "ForeDef" and 7 give "PrForeDef7"; the screen's key has an empty prefix,
    // "ForeDef7".
    return std::string(pszPrefix) + pszName + std::to_string(n);
}

// The profile is read and written once for the whole table, not once for each key.
std::unique_ptr<RyProfileSession> ProfileSession()
{
    RyString strPath;
    if (!RyGetProfileFile(strPath, nullptr)) return nullptr;
    return std::make_unique<RyProfileSession>(strPath.c_str());
}

} // namespace

void CSourceTokenInfoTableMfc::LoadSettings()
{
    // The session is only held, not called: it has to live until the last key is read. It is null
    // when there is no profile file, and the reading goes on without it.
    auto pSession = ProfileSession();
    const char* pszSection = m_strName.c_str();
    for (int n = 0;; ++n) {
        for (int fPr = 0; fPr < 2; ++fPr) {
            const char* pszPrefix = fPr ? "Pr" : "";
            // Each value counts as it is read; the first missing key ends the whole reading.
            int fDef = GetDefault(pszSection, Key(pszPrefix, "ForeDef", n).c_str(), -1);
            if (fDef == -1) return;
            // Growing only after ForeDef was found keeps the miss that ends the loop from adding
            // an empty entry. n is never more than one past the end here.
            if (n >= iGetCount()) m_aInfo.resize(static_cast<size_t>(n) + 1);
            CSourceTokenInfoMfc& info = m_aInfo[static_cast<size_t>(n)];
            info.SetTextColor(static_cast<uint32_t>(GetDefault(pszSection, Key(pszPrefix, "ForeClr", n).c_str(), 0)),
                              fPr, fDef != 0);
            fDef = GetDefault(pszSection, Key(pszPrefix, "BackDef", n).c_str(), -1);
            // An entry can stay half read: its text colour is already the stored one while
            // background and style keep their earlier values.
            if (fDef == -1) return;
            info.SetBackColor(static_cast<uint32_t>(GetDefault(pszSection, Key(pszPrefix, "BackClr", n).c_str(), 0)),
                              fPr, fDef != 0);
            fDef = GetDefault(pszSection, Key(pszPrefix, "StyleDef", n).c_str(), -1);
            if (fDef == -1) return;
            info.SetStyle(GetDefault(pszSection, Key(pszPrefix, "Style", n).c_str(), 0), fPr, fDef != 0);
        }
    }
}

void CSourceTokenInfoTableMfc::SaveSettings()
{
    auto pSession = ProfileSession();
    const char* pszSection = m_strName.c_str();
    for (int n = 0; n < iGetCount(); ++n) {
        const CSourceTokenInfoMfc& info = m_aInfo[static_cast<size_t>(n)];
        for (int fPr = 0; fPr < 2; ++fPr) {
            const char* pszPrefix = fPr ? "Pr" : "";
            uint32_t clr = 0;
            int fSet = info.GetTextColor(&clr, fPr);
            SetDefault(pszSection, Key(pszPrefix, "ForeDef", n).c_str(), fSet);
            // A system colour such as 0x80000008 becomes a negative number here; the cast back to
            // uint32_t in LoadSettings restores it.
            SetDefault(pszSection, Key(pszPrefix, "ForeClr", n).c_str(), static_cast<int>(clr));
            // Without this reset an unset background would be stored with the text colour's value.
            clr = 0;
            fSet = info.GetBackColor(&clr, fPr);
            SetDefault(pszSection, Key(pszPrefix, "BackDef", n).c_str(), fSet);
            SetDefault(pszSection, Key(pszPrefix, "BackClr", n).c_str(), static_cast<int>(clr));
            int iStyle = 0;
            fSet = info.GetStyle(&iStyle, fPr);
            SetDefault(pszSection, Key(pszPrefix, "StyleDef", n).c_str(), fSet);
            SetDefault(pszSection, Key(pszPrefix, "Style", n).c_str(), iStyle);
        }
    }
}

void CSourceTokenInfoTableMfc::CopyScreenToPrinter()
{
    for (CSourceTokenInfoMfc& info : m_aInfo) {
        uint32_t clr = 0;
        int fSet = info.GetTextColor(&clr, 0);
        // A value unset on the screen becomes unset for the printer as well, since fSet is passed
        // on.
        info.SetTextColor(clr, 1, fSet);
        clr = 0;
        fSet = info.GetBackColor(&clr, 0);
        info.SetBackColor(clr, 1, fSet);
        int iStyle = 0;
        fSet = info.GetStyle(&iStyle, 0);
        info.SetStyle(iStyle, 1, fSet);
    }
}

RySourceTokenInfo::RySourceTokenInfo() { SetDefaults(); }

void RySourceTokenInfo::SetDefaults()
{
    // Drops whatever was loaded or changed, and entries above 33 too. Kinds not named below keep
    // all flags clear.
    m_aInfo.assign(34, CSourceTokenInfoMfc());
    auto both = [this](int iKind, uint32_t clr) {
        m_aInfo[static_cast<size_t>(iKind)].SetTextColor(clr, 0, 1);
        m_aInfo[static_cast<size_t>(iKind)].SetTextColor(clr, 1, 1);
    };
    CSourceTokenInfoMfc& def = m_aInfo[0];
    def.SetTextColor(kSrcSysColorWindowText, 0, 1);
    def.SetTextColor(0x00000000, 1, 1);
    def.SetBackColor(kSrcSysColorWindow, 0, 1);
    def.SetBackColor(0x00FFFFFF, 1, 1);
    def.SetStyle(kSrcStyleNormal, 0, 1);
    def.SetStyle(kSrcStyleNormal, 1, 1);
    both(3, 0x00808080);
    both(4, 0x00008080);
    both(6, 0x00000080);
    both(7, 0x00008000);
    // Styles of the single kinds are set for the screen only, so GetStyle reports them unset for
    // the printer.
    m_aInfo[7].SetStyle(kSrcStyleItalic, 0, 1);
    both(8, 0x00808080);
    both(9, 0x00800080);
    both(10, 0x00FF0000);
    m_aInfo[10].SetStyle(kSrcStyleBold, 0, 1);
    m_aInfo[32].SetTextColor(0x00FF00FF, 0, 1);
    m_aInfo[32].SetStyle(kSrcStyleBold, 0, 1);
    m_aInfo[33].SetTextColor(0x00008000, 0, 1);
    m_aInfo[33].SetStyle(kSrcStyleBold, 0, 1);
}
