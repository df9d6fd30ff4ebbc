// Reading and writing the numbers and pairs the layouts use: missing values count as the
// default given, pairs are written in their text form with notification.
#pragma once

#include "panel/data/jnpnlelem.h"
#include "panel/prop/jnsvalues.h"
#include "panel/win/jnpnldevice.h"

#include <cstdio>
#include <memory>

inline LONG lLayoutRead(JnPnlElem* pElem, int iPropId, LONG lDefault = 0, int* piFlags = nullptr)
{
    int f = 0;
    std::unique_ptr<JnStoreValue> p = pElem->ReadValue(iPropId, &f);
    if (piFlags) *piFlags = p ? f : 0;
    return p ? p->lGetValue() : lDefault;
}

inline JnDevPair LayoutPair(JnPnlElem* pElem, int iPropId, JnDevPair def = {}, int* piFlags = nullptr)
{
    int f = 0;
    std::unique_ptr<JnStoreValue> p = pElem->ReadValue(iPropId, &f);
    auto* pPair = dynamic_cast<JnSvPoint*>(p.get());
    if (piFlags) *piFlags = pPair ? f : 0;
    if (!pPair) return def;
    return {static_cast<int>(pPair->GetPair().a), static_cast<int>(pPair->GetPair().b)};
}

inline void SetLayoutPair(JnPnlElem* pElem, int iPropId, int x, int y)
{
    char szText[32];
    std::snprintf(szText, sizeof szText, "%d,%d", x, y);
    pElem->fSetPropertyValue(iPropId, szText);
}

inline void SetLayoutNumber(JnPnlElem* pElem, int iPropId, LONG lValue)
{
    pElem->fSetPropertyValue(iPropId, lValue, 1);
}

// The element's own value of the property removed.
inline void ResetLayoutValue(JnPnlElem* pElem, int iPropId)
{
    if (pElem->pkGetProperty(iPropId)) pElem->fResetPropertyValue(iPropId);
}
