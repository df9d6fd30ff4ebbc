// The panel devices.
#include "panel/win/jnpnldevice.h"

#include "panel/data/jntypestore.h"
#include "panel/prop/jnsvalues.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"

#include "platform/rygui/rydraw.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rylog.h"

#include <cmath>
#include <cstring>
#include <new>

namespace {
// The five singletons.
JnPnlDevice* g_pPanel = nullptr;
JnPnlDevice* g_pNptPanel = nullptr;
JnPnlDevice* g_pReport = nullptr;
JnPnlDevice* g_pNptReport = nullptr;
JnPnlDevice* g_pPage = nullptr;

template <class T> JnPnlDevice* pkSingleton(JnPnlDevice*& p)
{
    if (!p) p = new (std::nothrow) T;
    return p;
}

// The report line snapping switch: -1 until read.
int g_iLineSnapping = -1;

constexpr double kTwipsPerTenthMm = 5.669291338582677;
constexpr double kTwipsPerThouInch = 1.44;

int iToTwips(int v, int iUnit, int iCellPx)
{
    switch (iUnit) {
    case PU_TENTH_MM: return static_cast<int>(std::ceil(v * kTwipsPerTenthMm));
    case PU_THOU_INCH: return static_cast<int>(std::ceil(v * kTwipsPerThouInch));
    case PU_PIXELS: return static_cast<int>((static_cast<double>(v) * 1440) / kDevDpi);
    case PU_CHARS: return v * iToTwips(iCellPx, PU_PIXELS, 0);
    default: return v;
    }
}

int iFromTwips(int t, int iUnit, int iElemType, int iCellPx)
{
    auto metric = [&](double dPer) {
        double d = t / dPer;
        if (iElemType >= 0 && iElemType != 2) d += 1.0;
        return static_cast<int>(std::ceil(d * 10) / 10);
    };
    switch (iUnit) {
    case PU_TENTH_MM: return metric(kTwipsPerTenthMm);
    case PU_THOU_INCH: return metric(kTwipsPerThouInch);
    case PU_PIXELS: return static_cast<int>((static_cast<int64_t>(t) * kDevDpi) / 1440.0);
    case PU_CHARS: {
        const int c = iToTwips(iCellPx, PU_PIXELS, 0);
        return c ? t / c : 0;
    }
    default: return t;
    }
}
} // namespace

JnPnlDevice::JnPnlDevice() = default;
JnPnlDevice::~JnPnlDevice() = default;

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
        delete *pp;
        *pp = nullptr;
    }
}

JnPnlDevice* pkGetObjDevice(JnObj* pObj, int iMode)
{
    if (!pObj) return nullptr;
    const JnObjType* pType = pObj->pkGetObjType();
    if (!pType) return nullptr;
    if (pType == pk_TYPE_Panel) return JnPnlDevice::pkGetPanelDevice(1, iMode != 4);
    if (pType == pk_TYPE_Report) return JnPnlDevice::pkGetPanelDevice(0, iMode != 4);
    if (pType == pk_TYPE_Page) return JnPnlDevice::pkGetPanelDevice(2, true);
    return nullptr;
}

JnTypeStore* JnPnlDevice::pkGetTypeStore(int iKind)
{
    if (iKind != TS_PROPERTY && iKind != TS_CONTROL) return nullptr;
    if (!m_fLoaded) {
        if (!m_pPropertyStore)
            m_pPropertyStore = std::make_unique<JnTypeStore>(eGetPropertyTable(), new JnPropTypeInfo, "Property");
        if (!m_pControlStore)
            m_pControlStore = std::make_unique<JnTypeStore>(eGetControlTable(), new JnCtrlTypeInfo, "Control");
        if (!m_pPropertyStore->fLoad() || !m_pControlStore->fLoad()) return nullptr;
        for (const auto& pEntry : m_pControlStore->rkGetEntries())
            if (!pEntry->fResolve(m_pPropertyStore.get())) {
                Tracef("Load Property defs failed");
                return nullptr;
            }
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
    static const Metric kMetrics[] = {{0, 1024}, {1, 768}, {4, 19},  {5, 1},  {6, 1},  {7, 3},
                                      {8, 3},    {30, 18}, {31, 18}, {32, 4}, {33, 4}, {42, 0}};
    for (const Metric& m : kMetrics)
        if (m.iIndex == iIndex) return m.iValue;
    return 0;
}

int JnPnlDevice::iSnapUp(int iValue) const
{
    const int g = iGetGridSize();
    return g > 0 ? ((iValue + g) / g) * g : iValue;
}

int JnPnlDevice::fIsEditCode(const char* psz)
{
    return psz && std::strlen(psz) == 1 && std::strchr("1234ABCDJKLMNOPQY", psz[0]) != nullptr;
}

int JnPnlDevice::iConvert(int iValue, bool fHorizontal, int iElemType, JnDevPair cell, int iToUnit, int iFromUnit)
{
    if (iToUnit == iFromUnit) return iValue;
    const int iCell = fHorizontal ? cell.x : cell.y;
    return iFromTwips(iToTwips(iValue, iFromUnit, iCell), iToUnit, iElemType, iCell);
}

void JnPnlDevice::ConvertValue(int iElemType, JnDevPair cell, int iToUnit, int iFromUnit, JnStoreValue* pValue)
{
    if (!pValue || iToUnit == iFromUnit) return;
    switch (pValue->eGetType()) {
    case PVT_POINT:
    case PVT_SIZE: {
        auto* p = static_cast<JnSvPair*>(pValue->pvGetValue());
        p->a = iConvert(p->a, true, iElemType, cell, iToUnit, iFromUnit);
        p->b = iConvert(p->b, false, iElemType, cell, iToUnit, iFromUnit);
        break;
    }
    case PVT_XCOORD: pValue->SetValue(iConvert(pValue->lGetValue(), true, iElemType, cell, iToUnit, iFromUnit)); break;
    case PVT_YCOORD: pValue->SetValue(iConvert(pValue->lGetValue(), false, iElemType, cell, iToUnit, iFromUnit)); break;
    default: break;
    }
}

JnNptPnlDevice::JnNptPnlDevice()
{
    m_iOrigin = GetDefault("Panel", "Offset", 0);
    SetDefault("Panel", "Offset", m_iOrigin);
}

int JnRptDevice::fGetLineSnapping()
{
    if (g_iLineSnapping < 0) {
        g_iLineSnapping = GetDefault("Report Editor", "Line Snapping", 0);
        SetDefault("Report Editor", "Line Snapping", g_iLineSnapping);
    }
    return g_iLineSnapping;
}

void JnRptDevice::ResetLineSnapping() { g_iLineSnapping = -1; }

int JnRptDevice::iGetGridSize() const { return fGetLineSnapping() ? 1 : 4; }

COLORREF JnPnlDevice::GetSystemColor(int iIndex) const { return GetSysColor(iIndex); }

COLORREF JnRptDevice::GetSystemColor(int iIndex) const
{
    return iIndex == 8 ? Color(static_cast<COLORREF>(0)).GetValue() : Color(ColWhite).GetValue();
}
