// The display attribute byte of a 5250 element at generation time: its colour and display
// options as flags, the flags as an index into the program's attribute table, and the table's
// byte of that index (the initial values of the region structures' attribute subfields).
#include "program/gen/rpggen/jnrpggenbase.h"

#include "program/gen/rpggen/jnddsrgn.h"
#include "program/gen/rpggen/jnrpgddsfld.h"

#include "panel/data/jnpnlelem.h"
#include "panel/prop/jnsvalues.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/rpggen.h"
#include "tables/rypnpids.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {
// Append takes a bare pointer and assumes this size, so the buffers given to iGetDDSColourAttr,
// iGetDisplayAttrIndex and iGetDisplayAttrByte must hold 256 characters too.
constexpr int kTextBuffer = 256;

struct ColourEntry {
    const char* pszText;
    int iBits;
};
// The colour property's value is the position here, so the order must not change. Colours use only
// the top three bits, which leaves the low five free for the display options.
constexpr ColourEntry kColours[] = {{"Blue ", 0x40},      {"Green ", 0x00}, {"Pink ", 0xC0},  {"Red ", 0x20},
                                    {"Turquoise ", 0xA0}, {"White ", 0x60}, {"Yellow ", 0x80}};

void Append(char* pszText, const char* psz)
{
    // Text that does not fit is cut, never written past the end: n is at most 255, so snprintf has
    // room at least for the terminator.
    const size_t n = std::strlen(pszText);
    std::snprintf(pszText + n, kTextBuffer - n, "%s", psz);
}

// The element or its nearest enclosing element that sets the property; null.
JnPnlElem* pkSetting(JnGenPnlElem* pElem, int iPropId)
{
    for (JnPnlElem* p = pElem ? pElem->pGetElement() : nullptr; p; p = p->pkGetParent())
        if (fDDSHasProp(p, iPropId)) return p;
    return nullptr;
}

JnDDSDisplayOptions OptionsOf(JnPnlElem* pElem)
{
    // A null element, or a value of another type, leaves the options as constructed. Word 4 is the
    // column separator and word 5 blink, the reverse of their bit order in iGetDDSColourAttr.
    JnDDSDisplayOptions options;
    std::unique_ptr<JnStoreValue> pValue = pElem ? pElem->ReadValue(kPropDisplayAttributes) : nullptr;
    if (auto* pWords = dynamic_cast<JnSvNptCtrls*>(pValue.get())) {
        options.fReverse = pWords->lGetWord(1) != 0;
        options.fHighIntensity = pWords->lGetWord(2) != 0;
        options.fUnderline = pWords->lGetWord(3) != 0;
        options.fColumnSeparator = pWords->lGetWord(4) != 0;
        options.fBlink = pWords->lGetWord(5) != 0;
    }
    return options;
}
} // namespace

// Colour 3 with underline gives 0x20 | 0x04 = 0x24 and the text "Red Underline ". A colour out of
// range, such as -1, adds no bits, so its flags equal those of Green and only the text differs.
int iGetDDSColourAttr(int iColour, const JnDDSDisplayOptions* pOptions, char* pszText)
{
    *pszText = '\0';
    int iByte = 0;
    if (iColour >= 0 && iColour < static_cast<int>(std::size(kColours))) {
        Append(pszText, kColours[iColour].pszText);
        iByte = kColours[iColour].iBits;
    } else {
        Append(pszText, "No color ");
    }
    if (!pOptions) return iByte;
    const struct {
        int fOn;
        const char* pszText;
        int iBit;
    } options[] = {{pOptions->fReverse, "ReverseImage ", 0x01},
                   {pOptions->fHighIntensity, "HighIntensity ", 0x02},
                   {pOptions->fUnderline, "Underline ", 0x04},
                   {pOptions->fBlink, "Blink ", 0x08},
                   {pOptions->fColumnSeparator, "ColumnSeparator ", 0x10}};
    for (const auto& o : options) {
        if (!o.fOn) continue;
        Append(pszText, o.pszText);
        iByte |= o.iBit;
    }
    return iByte;
}

int JnRPGGeneratorBase::iGetDisplayAttrIndex(JnGenPnlElem* pElem, char* pszText)
{
    *pszText = '\0';
    // The nearest element that sets the property decides: an inner value other than 1 stops the
    // search, even if an outer element is hidden.
    if (JnPnlElem* p = pkSetting(pElem, kPropHiddenLabel); p && lDDSProp(p, kPropHiddenLabel) == 1) {
        Append(pszText, "NonDisplay ");
        return 0;
    }
    JnPnlElem* pColour = pkSetting(pElem, kPropTerminalColour);
    const int iColour = pColour ? static_cast<int>(lDDSProp(pColour, kPropTerminalColour, -1)) : -1;
    // Colour and options are looked up separately, so they can come from different enclosing
    // elements.
    const JnDDSDisplayOptions options = OptionsOf(pkSetting(pElem, kPropDisplayAttributes));
    // The flags are shifted by one because 0 is taken by NonDisplay.
    return iGetDDSColourAttr(iColour, &options, pszText) + 1;
}

int JnRPGGeneratorBase::iGetDisplayAttrByte(JnGenPnlElem* pElem, char* pszText, JnRPGDDSFld* pField)
{
    const int n = iGetDisplayAttrIndex(pElem, pszText);
    std::string strPair = "27";
    if (n > 0) {
        const std::string strTable =
            std::string(RyResText(kTxtRpgColourAttributes1)) + RyResText(kTxtRpgColourAttributes2);
        // Each index owns two hex digits. Flags 0x24 (36) give index 37, whose pair starts at
        // offset 72. An index past the table gives an empty pair.
        strPair = static_cast<size_t>(2 * n) <= strTable.size() ? strTable.substr(2 * n - 2, 2) : "";
    }
    unsigned int uByte = 0;
    // An empty or non-hex pair makes sscanf return something other than 1, and the byte falls back
    // to 0x20.
    int iByte = std::sscanf(strPair.c_str(), "%2X", &uByte) == 1 ? static_cast<int>(uByte) : 0x20;
    // A 5250 list or edit control of a protected field.
    if (pField && pElem && (pElem->fIsDDSListControl() || pElem->fIsDDSEditControl())) {
        JnGenPnlElem* pFieldElem = pField->pGetGenPnlElem();
        if (pFieldElem && lDDSProp(pFieldElem->pGetElement(), kPropUsage) == 1) {
            // Protection is added after the lookup, so it never affects the table index.
            iByte |= 0x80;
            Append(pszText, "Protect ");
        }
    }
    return iByte;
}
