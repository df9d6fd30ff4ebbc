// The panel devices: one process-wide device for each kind of layout (Windows panel, page,
// terminal panel, report, terminal report) with its type stores, its units and the gaps
// and steps of its default layout. Their window elements come with the designer.
#pragma once

#include "platform/ryguicore/rygdi.h"
#include "platform/ryutil/rytypes.h"

#include <memory>

class JnObj;
class JnPnlElem;
class JnWinPanel;
class JnWinPnlElem;
class Window;
class JnStoreValue;
class JnTypeInfo;
class JnTypeStore;

// A point or a size in a device's answers.
struct JnDevPair {
    int x = 0;
    int y = 0;
    bool operator==(const JnDevPair&) const = default;
};

// Units of coordinates.
enum : int {
    PU_TWIPS = 0,
    PU_TENTH_MM = 1,
    PU_THOU_INCH = 2,
    PU_PIXELS = 3,
    PU_CHARS = 4,
};

// Screen resolution used for pixels: 96 dots per inch in both directions.
inline constexpr int kDevDpi = 96;

class JnPnlDevice {
public:
    JnPnlDevice();
    JnPnlDevice(const JnPnlDevice&) = delete;
    JnPnlDevice& operator=(const JnPnlDevice&) = delete;
    virtual ~JnPnlDevice();

    // The singleton of a kind: 2 or more the page device; 1 the Windows or the terminal
    // panel device; 0 (and below) the Windows or the terminal report device.
    static JnPnlDevice* pkGetPanelDevice(int iKind, bool fWindows);
    // Deletes the device singletons (panel, terminal panel, report, terminal report, page);
    // at shutdown, before the metamodel goes.
    static void ResetPanelDevices();

    // Kind 1 the property store, kind 2 the control store; both are read and resolved on the
    // first call that finds them not loaded. Null when reading fails or for another kind.
    JnTypeStore* pkGetTypeStore(int iKind);
    JnTypeInfo* pkGetTypeInfo(int iKind, int iId);
    JnTypeInfo* pkGetTypeInfoByName(int iKind, int iId, const char* pszName);

    // The size an element takes when nothing else decides it, in its panel's units.
    virtual JnDevPair dimGetDefaultSize(JnPnlElem* pElem);
    virtual int eGetPropertyTable() const { return 7; }
    virtual int eGetControlTable() const { return 8; }
    virtual int iGetSystemMetric(int iIndex) const;
    virtual int iGetGridSize() const { return 4; }
    virtual JnDevPair dimGetElementSpacing() const { return {0, iGetGridSize()}; }
    virtual JnDevPair dimGetRegionSpacing() const { return {0, 2 * iGetGridSize()}; }
    virtual int iGetLabelGap() const { return 0; }
    virtual int iGetTrailerGap() const { return 0; }
    virtual int eGetLargePropType() const { return 6; }
    virtual int iGetUnits() const { return PU_PIXELS; }
    // The window element that draws the element in the designer's view, with the window
    // elements of its children; null without a view or an element (jnwinpnlelem.cpp).
    virtual JnWinPnlElem* pkCreateWinElement(JnWinPanel* pView, Window* pCanvas, JnPnlElem* pElem,
                                             JnWinPnlElem* pParent);
    virtual JnDevPair ptGetOrigin() const { return {0, 0}; }
    // A colour by its system colour index: the screen's system colour.
    virtual COLORREF GetSystemColor(int iIndex) const;

    // The text whose extent gives an element's default size; the buffer holds at least 256
    // characters.
    static void GetSampleText(JnPnlElem* pElem, char* pszOut);
    // The text a date, time or timestamp field shows for its mask; nothing without a field
    // element. On a report it becomes the element's text.
    static void GetMaskSampleText(JnPnlElem* pElem, int iFieldType, char* pszOut);
    // The Windows rule of panels and pages.
    JnDevPair dimGetWindowsDefaultSize(JnPnlElem* pElem);
    // The terminal rule, in columns and lines.
    static JnDevPair dimGetTerminalDefaultSize(JnPnlElem* pElem, bool fReport);

    // The width in pixels of "X" and min(n, 20) more "X" in the element's font (property 6
    // through its search order); sizes the default layout's label columns.
    int iGetCharsWidth(int n, JnPnlElem* pElem) const;
    // The width in pixels of the element's content: its sample text in its font.
    int iGetContentWidth(JnPnlElem* pElem) const;
    // The height in pixels of a line in the element's font (property 6 through its search
    // order).
    static int iGetFontCellHeight(JnPnlElem* pElem);
    // The next grid line above the value (one step above a value on a line).
    int iSnapUp(int iValue) const;
    // Exactly one of the terminal edit codes, case-sensitive.
    static int fIsEditCode(const char* psz);

    // Converts a coordinate value (types 3, 4, 18, 19) in place between units, through
    // twips; cell is the panel's character cell in pixels. Every element type rounds
    // alike, so a value read back and stored again keeps its size.
    static void ConvertValue(int iElemType, JnDevPair cell, int iToUnit, int iFromUnit, JnStoreValue* pValue);
    // One coordinate, horizontal or vertical.
    static int iConvert(int iValue, bool fHorizontal, int iElemType, JnDevPair cell, int iToUnit, int iFromUnit);

private:
    std::unique_ptr<JnTypeStore> m_pPropertyStore;
    std::unique_ptr<JnTypeStore> m_pControlStore;
    int m_fLoaded = 0;
};

class RyPgeDevice : public JnPnlDevice {
public:
    int eGetPropertyTable() const override { return 14; }
    int eGetControlTable() const override { return 15; }
    int eGetLargePropType() const override { return 17; }
};

class JnNptPnlDevice : public JnPnlDevice {
public:
    // Reads "Offset" of section "Panel" (default 0) and writes it back.
    JnNptPnlDevice();
    JnDevPair dimGetDefaultSize(JnPnlElem* pElem) override { return dimGetTerminalDefaultSize(pElem, false); }
    int iGetGridSize() const override { return 1; }
    JnDevPair dimGetElementSpacing() const override { return {1, 0}; }
    int iGetLabelGap() const override { return 5; }
    int iGetTrailerGap() const override { return 1; }
    int iGetUnits() const override { return PU_CHARS; }
    JnDevPair ptGetOrigin() const override { return {m_iOrigin, m_iOrigin}; }
    // Terminal window elements.
    JnWinPnlElem* pkCreateWinElement(JnWinPanel* pView, Window* pCanvas, JnPnlElem* pElem,
                                     JnWinPnlElem* pParent) override;

private:
    int m_iOrigin = 0;
};

class JnRptDevice : public JnPnlDevice {
public:
    JnDevPair dimGetDefaultSize(JnPnlElem* pElem) override;
    int eGetPropertyTable() const override { return 9; }
    int eGetControlTable() const override { return 10; }
    int iGetSystemMetric(int) const override { return -1; }
    // 1 with "Line Snapping" on, else 4.
    int iGetGridSize() const override;
    JnDevPair dimGetElementSpacing() const override { return {16, iGetGridSize()}; }
    JnDevPair dimGetRegionSpacing() const override { return {0, 16}; }
    int iGetLabelGap() const override { return 4; }
    int iGetTrailerGap() const override { return 4; }
    int eGetLargePropType() const override { return 7; }
    int iGetUnits() const override { return PU_TWIPS; }
    // Black for window text (8), white for every other index.
    COLORREF GetSystemColor(int iIndex) const override;
    // Report bands, texts and fields.
    JnWinPnlElem* pkCreateWinElement(JnWinPanel* pView, Window* pCanvas, JnPnlElem* pElem,
                                     JnWinPnlElem* pParent) override;

    // The "Line Snapping" switch of section "Report Editor" (default 0), read on first use,
    // written back and kept until ResetLineSnapping.
    static int fGetLineSnapping();
    static void ResetLineSnapping();
};

class JnRptNptDevice : public JnRptDevice {
public:
    JnDevPair dimGetDefaultSize(JnPnlElem* pElem) override { return dimGetTerminalDefaultSize(pElem, true); }
    JnDevPair dimGetElementSpacing() const override { return {1, 0}; }
    JnDevPair dimGetRegionSpacing() const override { return {0, 1}; }
    int iGetLabelGap() const override { return 1; }
    int iGetTrailerGap() const override { return 1; }
    int iGetUnits() const override { return PU_CHARS; }
    // Terminal report bands, texts and fields.
    JnWinPnlElem* pkCreateWinElement(JnWinPanel* pView, Window* pCanvas, JnPnlElem* pElem,
                                     JnWinPnlElem* pParent) override;
};

// The device of an object's type for a layout mode: panels the terminal panel device in
// mode 4, else the Windows panel device; reports likewise; pages the page device; null for
// any other object.
JnPnlDevice* pkGetObjDevice(JnObj* pObj, int iMode);
