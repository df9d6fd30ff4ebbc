// The panel devices.
#include "panel/win/jnpnldevice.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/data/jntypestore.h"
#include "panel/prop/jnsvalues.h"
#include "panel/win/jnnptwinpnlelem.h"
#include "panel/win/jnwinpekinds.h"
#include "panel/win/ryactivexwin.h"
#include "panel/win/jnwinrptkinds.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"

#include "platform/rygui/rydraw.h"
#include "platform/rygui/ryqt.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rylog.h"
#include "tables/rypnpids.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

namespace {
// The five singletons.
JnPnlDevice* g_pPanel = nullptr;
JnPnlDevice* g_pNptPanel = nullptr;
JnPnlDevice* g_pReport = nullptr;
JnPnlDevice* g_pNptReport = nullptr;
JnPnlDevice* g_pPage = nullptr;

// Takes the pointer by reference so that the new object lands in the global itself. If memory runs
// out the global stays null and the next request tries again.
template <class T> JnPnlDevice* pkSingleton(JnPnlDevice*& p)
{
    if (!p) p = new (std::nothrow) T;
    return p;
}

// The report line snapping switch: -1 until read.
int g_iLineSnapping = -1;

// There are 1440 twips to an inch, so a tenth of a millimetre is 1440 / 254 and a thousandth of an
// inch is 1440 / 1000.
constexpr double kTwipsPerTenthMm = 5.669291338582677;
constexpr double kTwipsPerThouInch = 1.44;

// An int from a floating value, saturated at the ends of the range.
int iSaturate(double d)
{
    // Written as a negated comparison so that a NaN, which fails every ordering test, enters this
    // branch too and comes out as 0.
    if (!(d > INT32_MIN)) return d != d ? 0 : INT32_MIN;
    if (!(d < INT32_MAX)) return INT32_MAX;
    return static_cast<int>(d);
}

// Both steps take a magnitude; the sign is put back after them, so that a negative value
// converts as its positive twin.
double dToTwips(double v, int iUnit, int iCellPx)
{
    // Metric values round up: 10 tenths of a millimetre are 56.69 and become 57 twips. An unknown
    // unit is taken to be twips already.
    switch (iUnit) {
    case PU_TENTH_MM: return std::ceil(v * kTwipsPerTenthMm);
    case PU_THOU_INCH: return std::ceil(v * kTwipsPerThouInch);
    case PU_PIXELS: return std::trunc((v * 1440) / kDevDpi);
    // A character is as wide or high as its cell in pixels, so the cell is converted first; 8
    // pixels at 96 dots per inch make 120 twips.
    case PU_CHARS: return v * dToTwips(iCellPx, PU_PIXELS, 0);
    default: return v;
    }
}

// A metric value rounds down unless it lies within a tenth of the next unit, which undoes
// the ceil of the way in; pixels round to the nearest. Every element type rounds alike, so
// a value read, stored and read again is the value first read.
double dFromTwips(double t, int iUnit, int iCellPx)
{
    // Going back, 57 twips are 10.054 tenths, raised to 10.1 and cut to 10, the value first
    // stored. 62 twips are 10.94, raised to 11.0, and give 11.
    auto metric = [&](double dPer) { return std::trunc(std::ceil(t / dPer * 10) / 10); };
    switch (iUnit) {
    case PU_TENTH_MM: return metric(kTwipsPerTenthMm);
    case PU_THOU_INCH: return metric(kTwipsPerThouInch);
    case PU_PIXELS: return std::floor((t * kDevDpi) / 1440.0 + 0.5);
    case PU_CHARS: {
        const double c = dToTwips(iCellPx, PU_PIXELS, 0);
        // An unknown cell gives 0 here instead of a division by zero.
        return c > 0 ? std::trunc(t / c) : 0;
    }
    default: return t;
    }
}
} // namespace

JnPnlDevice::JnPnlDevice() = default;
// Defined in this file, where the type store class is complete, because the smart pointers holding
// the stores need the full type to delete it.
JnPnlDevice::~JnPnlDevice() = default;

// Kinds of 2 and above are the page, which ignores fWindows; 1 is the panel, and whatever is lower
// is the report. The device is made on first request and shared afterwards.
JnPnlDevice* JnPnlDevice::pkGetPanelDevice(int iKind, bool fWindows)
{
    if (iKind >= 2) return pkSingleton<RyPgeDevice>(g_pPage);
    if (iKind == 1) return fWindows ? pkSingleton<JnPnlDevice>(g_pPanel) : pkSingleton<JnNptPnlDevice>(g_pNptPanel);
    return fWindows ? pkSingleton<JnRptDevice>(g_pReport) : pkSingleton<JnRptNptDevice>(g_pNptReport);
}

void JnPnlDevice::ResetPanelDevices()
{
    RyTraceStep("ResetPanelDevices");
    for (JnPnlDevice** pp : {&g_pPanel, &g_pNptPanel, &g_pReport, &g_pNptReport, &g_pPage}) {
        // Device pointers handed out earlier are invalid after this. Clearing the global makes the
        // next request build a new device, which reads its settings again.
        delete *pp;
        *pp = nullptr;
    }
}

JnPnlDevice* pkGetObjDevice(JnObj* pObj, int iMode)
{
    if (!pObj) return nullptr;
    const JnObjType* pType = pObj->pkGetObjType();
    if (!pType) return nullptr;
    // Object types are compared by address. Mode 4 chooses the terminal device for panels and
    // reports; a page has one device whatever the mode, and other object types have none.
    if (pType == pk_TYPE_Panel) return JnPnlDevice::pkGetPanelDevice(1, iMode != 4);
    if (pType == pk_TYPE_Report) return JnPnlDevice::pkGetPanelDevice(0, iMode != 4);
    if (pType == pk_TYPE_Page) return JnPnlDevice::pkGetPanelDevice(2, true);
    return nullptr;
}

JnTypeStore* JnPnlDevice::pkGetTypeStore(int iKind)
{
    if (iKind != TS_PROPERTY && iKind != TS_CONTROL) return nullptr;
    // Both stores are loaded together, even when one is asked for, because control entries refer
    // to property entries.
    if (!m_fLoaded) {
        if (!m_pPropertyStore)
            m_pPropertyStore = std::make_unique<JnTypeStore>(eGetPropertyTable(), new JnPropTypeInfo, "Property");
        if (!m_pControlStore)
            m_pControlStore = std::make_unique<JnTypeStore>(eGetControlTable(), new JnCtrlTypeInfo, "Control");
        // A failure leaves m_fLoaded at 0, so the next call loads again into the same store
        // objects. Until loading succeeds neither store is handed out.
        if (!m_pPropertyStore->fLoad() || !m_pControlStore->fLoad()) return nullptr;
        // Each control entry is tied to the property store, so the properties have to be loaded
        // before this loop.
        for (const auto& pEntry : m_pControlStore->rkGetEntries())
            if (!pEntry->fResolve(m_pPropertyStore.get())) {
                Tracef("Load Property defs failed");
                return nullptr;
            }
        // Set only after the last entry has resolved; setting it earlier would let a half-resolved
        // store be used.
        m_fLoaded = 1;
    }
    return iKind == TS_PROPERTY ? m_pPropertyStore.get() : m_pControlStore.get();
}

JnTypeInfo* JnPnlDevice::pkGetTypeInfo(int iKind, int iId)
{
    JnTypeStore* pStore = pkGetTypeStore(iKind);
    return pStore ? pStore->pkGetTypeInfo(iId) : nullptr;
}

JnTypeInfo* JnPnlDevice::pkGetTypeInfoByName(int iKind, int iId, const char* pszName)
{
    JnTypeStore* pStore = pkGetTypeStore(iKind);
    if (!pStore || !pszName) return nullptr;
    // The first entry with both the id and the name is returned, while pkGetTypeInfo goes by the
    // id alone.
    for (const auto& p : pStore->rkGetEntries())
        if (p->iGetId() == iId && RyStrCmpI(p->pszGetName(), pszName) == 0) return p.get();
    return nullptr;
}

int JnPnlDevice::iGetSystemMetric(int iIndex) const
{
    // The metrics of a standard screen at 96 dots per inch.
    struct Metric {
        int iIndex;
        int iValue;
    };
    // A fixed table, so results do not change with the user's screen. An index that is not listed
    // gives 0, the same as the listed index 42.
    static const Metric kMetrics[] = {{0, 1024}, {1, 768}, {4, 19},  {5, 1},  {6, 1},  {7, 3},
                                      {8, 3},    {30, 18}, {31, 18}, {32, 4}, {33, 4}, {42, 0}};
    for (const Metric& m : kMetrics)
        if (m.iIndex == iIndex) return m.iValue;
    return 0;
}

int JnPnlDevice::iSnapUp(int iValue) const
{
    const int g = iGetGridSize();
    // A value already on the grid still moves to the next line: with a grid of 8, both 16 and 17
    // become 24. A grid of 0 or less leaves the value alone.
    return g > 0 ? ((iValue + g) / g) * g : iValue;
}

int JnPnlDevice::fIsEditCode(const char* psz)
{
    // The length test matters for more than long strings: strchr also finds the terminating zero,
    // so an empty string would otherwise pass as an edit code.
    return psz && std::strlen(psz) == 1 && std::strchr("1234ABCDJKLMNOPQY", psz[0]) != nullptr;
}

int JnPnlDevice::iConvert(int iValue, bool fHorizontal, int iElemType, JnDevPair cell, int iToUnit, int iFromUnit)
{
    // Skips the trip through twips, which could round a value that needs no change.
    if (iToUnit == iFromUnit) return iValue;
    (void)iElemType;
    const int iCell = fHorizontal ? cell.x : cell.y;
    // Rounding works on the magnitude: -10 tenths of a millimetre become -57 twips, where rounding
    // up the negative number would give -56. The cast to double comes before fabs, so the smallest
    // int has a magnitude as well.
    const double dMagnitude =
        dFromTwips(dToTwips(std::fabs(static_cast<double>(iValue)), iFromUnit, iCell), iToUnit, iCell);
    return iSaturate(iValue < 0 ? -dMagnitude : dMagnitude);
}

void JnPnlDevice::ConvertValue(int iElemType, JnDevPair cell, int iToUnit, int iFromUnit, JnStoreValue* pValue)
{
    if (!pValue || iToUnit == iFromUnit) return;
    switch (pValue->eGetType()) {
    case PVT_POINT:
    case PVT_SIZE: {
        // The pair is changed in place through the value's own storage. Its first number uses the
        // cell width and its second the cell height.
        auto* p = static_cast<JnSvPair*>(pValue->pvGetValue());
        p->a = iConvert(p->a, true, iElemType, cell, iToUnit, iFromUnit);
        p->b = iConvert(p->b, false, iElemType, cell, iToUnit, iFromUnit);
        break;
    }
    case PVT_XCOORD: pValue->SetValue(iConvert(pValue->lGetValue(), true, iElemType, cell, iToUnit, iFromUnit)); break;
    case PVT_YCOORD: pValue->SetValue(iConvert(pValue->lGetValue(), false, iElemType, cell, iToUnit, iFromUnit)); break;
    // Other kinds of value have no unit and stay as they are.
    default: break;
    }
}

JnNptPnlDevice::JnNptPnlDevice()
{
    // Read once per device object, so a changed offset takes effect after ResetPanelDevices.
    // Writing it back leaves an explicit entry in the settings.
    m_iOrigin = GetDefault("Panel", "Offset", 0);
    SetDefault("Panel", "Offset", m_iOrigin);
}

int JnRptDevice::fGetLineSnapping()
{
    // Any negative number counts as unread. The setting is read on first use and kept until
    // ResetLineSnapping.
    if (g_iLineSnapping < 0) {
        g_iLineSnapping = GetDefault("Report Editor", "Line Snapping", 0);
        SetDefault("Report Editor", "Line Snapping", g_iLineSnapping);
    }
    return g_iLineSnapping;
}

void JnRptDevice::ResetLineSnapping() { g_iLineSnapping = -1; }

// The grid is the finest possible while line snapping is on, 4 otherwise.
int JnRptDevice::iGetGridSize() const { return fGetLineSnapping() ? 1 : 4; }

COLORREF JnPnlDevice::GetSystemColor(int iIndex) const { return GetSysColor(iIndex); }

COLORREF JnRptDevice::GetSystemColor(int iIndex) const
{
    // Report colours do not follow the desktop's: index 8 is black and every other index is white.
    return iIndex == 8 ? Color(static_cast<COLORREF>(0)).GetValue() : Color(ColWhite).GetValue();
}

// ---- Default sizes and sample texts

namespace {
// Characters without the terminator. The sample methods may write one byte more, so a caller's
// buffer needs 256 bytes.
constexpr size_t kSampleMax = 255;

// The element itself when it is of class 6 (a field element), else its nearest ancestor of
// that class.
JnPnlElem* pkFieldElementOf(JnPnlElem* pElem)
{
    if (!pElem) return nullptr;
    // Lets callers pass either the field element or something inside it. The result is null when
    // neither the element nor an ancestor is of class 6.
    return pElem->fIsClass(6) ? pElem : pElem->pkGetParentOfClass(6);
}

JnObj* pobjOfProperty(JnPnlElem* pElem, int iPropId)
{
    std::unique_ptr<JnStoreValue> p = pElem ? pElem->ReadValue(iPropId) : nullptr;
    auto* pObj = dynamic_cast<JnSvJnObj*>(p.get());
    return pObj ? pObj->pobjGetObj() : nullptr;
}

// The label text of a mask object (its large property of kind 4); false without one.
bool fMaskText(JnObj* pMask, std::string& strText)
{
    JnLargeProperty* pProp = pMask ? pMask->pkGetLargeProperty(static_cast<PropType>(4)) : nullptr;
    // A mask object with the property but no text still returns true, with an empty string;
    // callers treat that differently from having no mask.
    if (!pProp) return false;
    char* psz = pProp->pszGetText();
    strText = psz ? psz : "";
    // The text arrives as an array that this function has to free, so it is copied first.
    delete[] psz;
    return true;
}

// Property 95, 12 when missing.
int iDisplayLength(JnPnlElem* pElem, int iMissing = 12)
{
    std::unique_ptr<JnStoreValue> p = pElem->ReadValue(kPropFieldLength);
    return p ? static_cast<int>(p->lGetValue()) : iMissing;
}

void CopyOut(const std::string& str, char* pszOut)
{
    // Longer text is cut to 255 characters, and the terminator is written in either case.
    const size_t n = std::min(str.size(), kSampleMax);
    std::memcpy(pszOut, str.data(), n);
    pszOut[n] = '\0';
}

// The width and height of a text in a font, in pixels. Without a display a character
// counts 8 pixels and a line 16.
JnDevPair dimMeasure(const LOGFONT* pFont, const char* pszText)
{
    // QFontMetrics needs a running GUI application, so without one the estimate is used: "ABC"
    // measures 24 by 16.
    if (!QGuiApplication::instance()) return {static_cast<int>(std::strlen(pszText)) * 8, 16};
    Font font = pFont ? Font(*pFont) : Font();
    QFontMetrics fm(font.ToQt());
    return {fm.horizontalAdvance(RyQString(pszText)), fm.height()};
}

bool fElementFont(JnPnlElem* pElem, LOGFONT& lf)
{
    std::unique_ptr<JnStoreValue> p = pElem->ReadValue(kPropFont);
    auto* pFont = dynamic_cast<JnSvFont*>(p.get());
    // On false lf is not filled in, and the callers then pass a null font to dimMeasure, which
    // means the default font.
    if (!pFont) return false;
    lf = pFont->GetFont();
    return true;
}

JnDevPair dimToPanelUnits(JnPnlElem* pElem, JnDevPair size)
{
    JnPanel* pPanel = pElem->pkGetPanel();
    // Without a panel the unit is pixels and the size passes through unchanged.
    const int iUnits = pPanel ? pPanel->iGetUnits() : PU_PIXELS;
    return {JnPnlDevice::iConvert(size.x, true, pElem->eGetType(), {}, iUnits, PU_PIXELS),
            JnPnlDevice::iConvert(size.y, false, pElem->eGetType(), {}, iUnits, PU_PIXELS)};
}
} // namespace

int JnPnlDevice::iGetCharsWidth(int n, JnPnlElem* pElem) const
{
    // The count is held between 0 and 20 and one character is added as spare room: 5 measures six
    // letters and 50 measures twenty-one.
    const std::string strText(static_cast<size_t>(std::clamp(n, 0, 20)) + 1, 'X');
    LOGFONT lf;
    const bool fFont = pElem && fElementFont(pElem, lf);
    return dimMeasure(fFont ? &lf : nullptr, strText.c_str()).x;
}

int JnPnlDevice::iGetContentWidth(JnPnlElem* pElem) const
{
    if (!pElem) return 0;
    LOGFONT lf;
    const bool fFont = fElementFont(pElem, lf);
    char szSample[kSampleMax + 1];
    GetSampleText(pElem, szSample);
    // The width of what the element would show, so it follows the same sample rules as the default
    // size.
    return dimMeasure(fFont ? &lf : nullptr, szSample).x;
}

int JnPnlDevice::iGetFontCellHeight(JnPnlElem* pElem)
{
    LOGFONT lf;
    const bool fFont = pElem && fElementFont(pElem, lf);
    // The height comes from the font and not from the text, so one letter is enough.
    return dimMeasure(fFont ? &lf : nullptr, "X").y;
}

void JnPnlDevice::GetMaskSampleText(JnPnlElem* pElem, int iFieldType, char* pszOut)
{
    JnPnlElem* pField = pkFieldElementOf(pElem);
    // Returns without writing to pszOut, so the caller must have put a valid string there;
    // GetSampleText empties it first.
    if (!pField) return;
    std::string strMask;
    // A mask on the field wins over its type, even an empty one. Without a mask the type picks a
    // date, a time or, for the rest, a full timestamp pattern.
    if (fMaskText(pobjOfProperty(pField, kPropEditMask), strMask))
        strMask = "%da" + strMask.substr(0, 256);
    else if (iFieldType == 'd')
        strMask = "%damm/dd/yyyy";
    else if (iFieldType == 't')
        strMask = "%dahh:mm:ss";
    else
        strMask = "%dayyyy-mm-dd-hh.mm.ss.####";
    // The edit control shows the mask after its "%da" prefix.
    CopyOut(strMask.substr(3), pszOut);
    // On a report the sample is also stored as the element's text, so asking for a sample or a
    // default size can change the element.
    JnPanel* pPanel = pElem->pkGetPanel();
    if (pPanel && pPanel->eGetDeviceType() == DT_REPORT)
        if (JnProperty* pText = pElem->pkGetCreateProperty(kPropText)) {
            std::unique_ptr<JnStoreValue> pValue(pText->pkCreateStoreValueInstance());
            if (pValue && pValue->fSetValue(pszOut)) pElem->fSetValue(pText, pValue.get());
        }
}

void JnPnlDevice::GetSampleText(JnPnlElem* pElem, char* pszOut)
{
    pszOut[0] = '\0';
    if (!pElem) return;
    JnPanel* pPanel = pElem->pkGetPanel();
    const bool fReport = pPanel && pPanel->eGetDeviceType() == DT_REPORT;
    const char cFill = fReport ? 'X' : 'M';
    const PElemType eType = pElem->eGetType();
    JnPnlElem* pFieldElem = pkFieldElementOf(pElem);
    std::string strOut;
    // Types 19 and 47 inside a field element show the model field's data. Other elements, and
    // these two outside a field element, show their own text or a filler run.
    if (pFieldElem && (eType == 19 || eType == 47)) {
        if (JnObj* pField = pobjOfProperty(pFieldElem, kPropModelField)) {
            JnPnlObjStore* pStore = JnPnlObjStore::pkGetPnlObjStore();
            const int eField = pStore->eGetFieldType(pField);
            if (eField == 'd' || eField == 't' || eField == 'z') {
                // The mask text is written to pszOut and copied back, so that the length and blank
                // rules below apply to it too.
                GetMaskSampleText(pElem, eField, pszOut);
                strOut = pszOut;
            } else {
                // A negative field length would turn into an enormous size_t, so it counts as 0.
                size_t n = static_cast<size_t>(std::max(pStore->iGetFieldLength(pField), 0));
                if (fReport && pStore->fIsEnumeratedField(pField))
                    for (JnObj* pValue : *pStore->pGetFieldValues(pField)) {
                        const char* pszName = pValue->pszGetName();
                        const char* pszDot = std::strchr(pszName, '.');
                        // For a field with listed values the widest value name counts, without the
                        // part up to its first dot: "Status.Open" counts as 4 characters.
                        n = std::max(n, std::strlen(pszDot ? pszDot + 1 : pszName));
                    }
                strOut.assign(std::min(n, kSampleMax), cFill);
            }
        }
    } else if (eType == 37)
        strOut.assign(static_cast<size_t>(std::clamp(iDisplayLength(pElem, 255), 0, 255)), cFill);
    else
        strOut = pElem->ReadText(kPropText);
    // Type 47 shows whichever is longer, the sample or its own text, so the element is wide enough
    // for both.
    if (eType == 47) {
        const std::string strText = pElem->ReadText(kPropText);
        if (strText.size() > strOut.size()) strOut = strText;
    }
    // A single space keeps the measured width and height from collapsing when there is nothing to
    // show.
    if (strOut.empty()) strOut = " ";
    CopyOut(strOut, pszOut);
}

JnDevPair JnPnlDevice::dimGetDefaultSize(JnPnlElem* pElem) { return dimGetWindowsDefaultSize(pElem); }

JnDevPair JnPnlDevice::dimGetWindowsDefaultSize(JnPnlElem* pElem)
{
    // A default element has no size of its own; (0, 0) tells the caller so.
    if (!pElem || pElem->fIsDefault()) return {0, 0};
    const PElemType eType = pElem->eGetType();
    if (eType == 3) {
        std::unique_ptr<JnStoreValue> p = pElem->ReadValue(kPropRegionKind);
        // The fixed sizes are returned as they stand, without the grid or the conversion to panel
        // units.
        if (p && p->lGetValue() == 1) return {200, 200};
    }
    if (eType == 100) return {30, 30};
    LOGFONT lf;
    const bool fFont = fElementFont(pElem, lf);
    char szSample[kSampleMax + 1];
    GetSampleText(pElem, szSample);
    const JnDevPair text = dimMeasure(fFont ? &lf : nullptr, szSample);
    // All additions are in pixels, so the conversion to panel units has to come last.
    JnDevPair size{text.x + 4, text.y + 4};
    if (eType == 36 || eType == 38) size.x += 16;
    if (eType == 37) {
        std::unique_ptr<JnStoreValue> p = pElem->ReadValue(kPropListStyle);
        // A missing list style becomes -1, which gets the 16 extra pixels of width but not the
        // fivefold height of style 0.
        const LONG lStyle = p ? p->lGetValue() : -1;
        if (lStyle != 4) size.x += 16;
        if (lStyle == 0) size.y *= 5;
        if (lStyle == 4 && std::strlen(szSample) == 1) size.x += 4;
    }
    // Rounds up with room to spare. On a grid of 8 a width of 54 becomes (54 + 16) / 8 * 8 = 64
    // and a height of 20 becomes 24. A grid of 1 needs no rounding.
    if (const int g = iGetGridSize(); g > 1) {
        size.x = ((size.x + 2 * g) / g) * g;
        size.y = ((size.y + g) / g) * g;
    }
    return dimToPanelUnits(pElem, size);
}

JnDevPair JnRptDevice::dimGetDefaultSize(JnPnlElem* pElem)
{
    if (!pElem || pElem->fIsDefault()) return {0, 0};
    const PElemType eType = pElem->eGetType();
    if (eType == 3) {
        std::unique_ptr<JnStoreValue> p = pElem->ReadValue(kPropRegionKind);
        if (p && p->lGetValue() == 1) return {200, 200};
    }
    if (eType == 101) return {50, 50};
    // The report font of the designer: the element's font until the designer keeps one.
    LOGFONT lf;
    const bool fFont = fElementFont(pElem, lf);
    char szSample[kSampleMax + 1];
    GetSampleText(pElem, szSample);
    // One extra "W" is the margin here, so it grows with the font; no pixels are added and no grid
    // is applied.
    const std::string strText = std::string(szSample) + "W";
    return dimToPanelUnits(pElem, dimMeasure(fFont ? &lf : nullptr, strText.c_str()));
}

JnDevPair JnPnlDevice::dimGetTerminalDefaultSize(JnPnlElem* pElem, bool fReport)
{
    if (!pElem) return {0, 0};
    if (pElem->fIsClass(3)) {
        // The starting width is property 95, or 12 without it. Field type and mask may then change
        // it.
        int iColumns = iDisplayLength(pElem);
        JnPnlElem* pFieldElem = pkFieldElementOf(pElem);
        // The field element may be null; the lookup then returns null and the starting width
        // stands.
        JnObj* pField = pobjOfProperty(pFieldElem, kPropObject);
        if (pField) {
            const int eField = JnPnlObjStore::pkGetPnlObjStore()->eGetFieldType(pField);
            if (eField == 't' || eField == 'd') iColumns = 6;
            if (eField == 'z') iColumns = 20;
            // For these types a mask decides the width. A date with the mask "mm/dd/yy" takes 8
            // columns and one without a mask 6 + 1 = 7; an 'n' field of length 9 without a mask
            // takes 10.
            if (eField == 't' || eField == 'd' || eField == 'z' || eField == 'n') {
                std::string strMask;
                if (fMaskText(pobjOfProperty(pFieldElem, kPropEditMask), strMask)) {
                    // Only the first line of the mask counts. Without a carriage return find gives
                    // npos and the whole text is kept.
                    strMask = strMask.substr(0, strMask.find('\r'));
                    if (strMask.empty())
                        iColumns += 1;
                    else if (fIsEditCode(strMask.c_str()))
                        iColumns += pElem->iEditCodeAdjust(iDisplayLength(pElem), strMask.c_str());
                    else if (strMask.size() > 1)
                        iColumns = static_cast<int>(strMask.size());
                } else
                    iColumns += 1;
            }
        }
        return {iColumns, 1};
    }
    if (pElem->fIsClass(12)) {
        const std::string strText = pElem->ReadText(kPropText);
        // Reports do not split text at "^", so their height is one row.
        if (fReport) return {static_cast<int>(strText.size()), 1};
        if (!strText.empty()) {
            // Lines are cut at each "^"; a line after the first counts the "^" that opens it.
            int iLines = 1, iWidest = 0, iLine = 0;
            for (char c : strText) {
                if (c == '^') {
                    iWidest = std::max(iWidest, iLine);
                    ++iLines;
                    // Starting at 1 counts the "^" itself: "AB^CDE" has lines of 2 and 4, giving a
                    // size of (4, 2).
                    iLine = 1;
                    continue;
                }
                ++iLine;
            }
            // The last line has no "^" after it, so it is compared here and not in the loop.
            return {std::max(iWidest, iLine), iLines};
        }
    }
    // Reached by empty class 12 text on a panel and by elements of neither class.
    return {iDisplayLength(pElem), 1};
}

// ---- The window element factories: the kind of window element by the element's type.

namespace {
// The types drawn as texts.
bool fIsTextType(int iType)
{
    // Shared by the Windows panel factory and both report factories, so a type added here changes
    // its window class in all three.
    switch (iType) {
    case 5:
    case 6:
    case 9:
    case 10:
    case 19:
    case 20:
    case 29:
    case 36:
    case 37:
    case 39:
    case 40:
    case 41: return true;
    default: return false;
    }
}
} // namespace

JnWinPnlElem* JnPnlDevice::pkCreateWinElement(JnWinPanel* pView, Window* pCanvas, JnPnlElem* pElem,
                                              JnWinPnlElem* pParent)
{
    if (!pView || !pElem) return nullptr;
    const int iType = pElem->eGetType();
    // Tested before the switch. Type 38 counts as text only when it is also of class 2; otherwise
    // it falls to the plain window element.
    if (fIsTextType(iType) || iType == 23 || iType == 101 || (iType == 38 && pElem->fIsClass(2)))
        return new (std::nothrow) JnWinPEStaticText(pView, pParent, pCanvas, pElem, 0);
    switch (iType) {
    case 3: return new (std::nothrow) JnWinPERegion(pView, pParent, pCanvas, pElem, 0);
    case 33: return new (std::nothrow) JnWinPEToolBar(pView, pParent, pCanvas, pElem, 0);
    case 100: return new (std::nothrow) JnWinPE_VBX(pView, pParent, pCanvas, pElem, 0);
    case 110: return new (std::nothrow) RyActiveXWinPnlElem(pView, pParent, pCanvas, pElem, 0);
    default: return new (std::nothrow) JnWinPnlElem(pView, pParent, pCanvas, pElem, 0);
    }
}

JnWinPnlElem* JnNptPnlDevice::pkCreateWinElement(JnWinPanel* pView, Window* pCanvas, JnPnlElem* pElem,
                                                 JnWinPnlElem* pParent)
{
    if (!pView || !pElem) return nullptr;
    // One class serves all element types on a terminal panel and tells them apart itself. Its
    // constructor builds the children, so this call can create a whole subtree. Null means bad
    // arguments or no memory.
    return new (std::nothrow) JnNptWinPnlElem(pView, pParent, pCanvas, pElem, 1);
}

JnWinPnlElem* JnRptDevice::pkCreateWinElement(JnWinPanel* pView, Window* pCanvas, JnPnlElem* pElem,
                                              JnWinPnlElem* pParent)
{
    if (!pView || !pElem) return nullptr;
    // Types 101 and 38 have no case here, unlike on a Windows panel, and get the plain window
    // element.
    const int iType = pElem->eGetType();
    if (iType == 3) return new (std::nothrow) JnWinRptRegion(pView, pParent, pCanvas, pElem, 0);
    if (fIsTextType(iType)) return new (std::nothrow) JnWinRptText(pView, pParent, pCanvas, pElem, 0);
    if (iType == 23) return new (std::nothrow) JnWinRptField(pView, pParent, pCanvas, pElem, 0);
    return new (std::nothrow) JnWinPnlElem(pView, pParent, pCanvas, pElem, 0);
}

JnWinPnlElem* JnRptNptDevice::pkCreateWinElement(JnWinPanel* pView, Window* pCanvas, JnPnlElem* pElem,
                                                 JnWinPnlElem* pParent)
{
    if (!pView || !pElem) return nullptr;
    // Keep these branches in step with JnRptDevice: the split by type is the same and only the
    // classes differ, with the remaining types sharing the plain window element.
    const int iType = pElem->eGetType();
    if (iType == 3) return new (std::nothrow) JnNptWinRptRegion(pView, pParent, pCanvas, pElem, 0);
    if (fIsTextType(iType)) return new (std::nothrow) JnNptWinRptText(pView, pParent, pCanvas, pElem, 0);
    if (iType == 23) return new (std::nothrow) JnNptWinRptField(pView, pParent, pCanvas, pElem, 0);
    return new (std::nothrow) JnWinPnlElem(pView, pParent, pCanvas, pElem, 0);
}
