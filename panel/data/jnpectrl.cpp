// Control elements: the refusals of sizes and positions, bounds and widths in characters,
// moving by an offset, and logical controls that size themselves to their children.
#include "panel/data/jnpanel.h"

#include "resources/ryresids.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {
// The pair of a point or size value; false when the value is none of them.
bool fPairOf(JnStoreValue* pValue, LONG& a, LONG& b)
{
    auto* pPair = dynamic_cast<JnSvPoint*>(pValue);
    if (!pPair) return false;
    a = pPair->GetPair().a;
    b = pPair->GetPair().b;
    return true;
}

bool fReadPair(JnPnlElem* pElem, int iPropId, LONG& a, LONG& b)
{
    std::unique_ptr<JnStoreValue> pValue = pElem->ReadValue(iPropId);
    return pValue && fPairOf(pValue.get(), a, b);
}

LONG lReadLong(JnPnlElem* pElem, int iPropId, LONG lDefault = 0)
{
    std::unique_ptr<JnStoreValue> pValue = pElem->ReadValue(iPropId);
    return pValue ? pValue->lGetValue() : lDefault;
}

int iCopyLong(LONG l, void* pBuf, PropValueVersion eVersion, int iFlags)
{
    if (!pBuf) return iFlags;
    if (eVersion == PVV_TEXT)
        std::snprintf(static_cast<char*>(pBuf), 16, "%ld", static_cast<long>(l));
    else
        std::memcpy(pBuf, &l, sizeof l);
    return iFlags;
}

int iCopyPair(JnPnlElem& elem, JnSvPoint& value, void* pBuf, PropValueVersion eVersion, int iFlags)
{
    if (!pBuf) return iFlags;
    if (eVersion == PVV_TEXT)
        elem.SetStringUsingStoreValue(static_cast<char*>(pBuf), &value);
    else
        value.fCopyValue(pBuf);
    return iFlags;
}
} // namespace

// ---- Controls

int JnPECtrl::fValidateValue(int iPropId, JnStoreValue* pValue)
{
    if (!m_pPanel) return 1;
    LONG a = 0, b = 0;
    if (iPropId == 1 && m_eType != 101 && m_pPanel->eGetDeviceType() == DT_REPORT && fPairOf(pValue, a, b)) {
        LONG w = 0, h = 0;
        if (!fReadPair(this, 1, w, h) || h != b) {
            m_pPanel->SetLastError(kMsgRptPropResizeOnCanvas);
            return 0;
        }
    }
    if (iPropId == 0 && fPairOf(pValue, a, b) && (a < 0 || b < 0)) {
        m_pPanel->SetLastError(kMsgPnlPropInvalidPosition);
        return 0;
    }
    return JnPEBase::fValidateValue(iPropId, pValue);
}

int JnPECtrl::fGetBounds(LONG& lLeft, LONG& lTop, LONG& lRight, LONG& lBottom)
{
    LONG x = 0, y = 0, w = 0, h = 0;
    if (!fReadPair(this, 0, x, y)) return 0;
    fReadPair(this, 1, w, h);
    lLeft = x;
    lTop = y;
    lRight = x + w;
    lBottom = y + h;
    return 1;
}

void JnPECtrl::MoveBy(LONG dx, LONG dy)
{
    LONG x = 0, y = 0;
    if (!fReadPair(this, 0, x, y)) return;
    JnProperty* pProp = pkGetCreateProperty(0);
    if (!pProp) return;
    std::unique_ptr<JnStoreValue> pValue(pProp->pkCreateStoreValueInstance());
    auto* pPair = dynamic_cast<JnSvPoint*>(pValue.get());
    if (!pPair) return;
    LogPropertyValueChange(pProp);
    pPair->SetPair(x - dx, y - dy);
    fSetValue(pProp, pValue.get());
    IncrementChangeNumber();
}

int JnPECtrl::fCopyDerivedPropertyValue(int iPropId, void* pBuf, PropValueVersion eVersion)
{
    // Data controls and edits take their width from the field they show.
    if (iPropId == 95 && !dynamic_cast<JnPEDataCtrl*>(this) && !dynamic_cast<JnPEEdit*>(this)) {
        // A width the user gave stands.
        JnPropDef* pDef = pkGetPropertyDef(95);
        std::unique_ptr<JnStoreValue> pOwn(pDef && pDef->pkGetStoreValue() ? pDef->pkGetStoreValue()->CreateSvInstance()
                                                                           : nullptr);
        if (!pDef || (pOwn && fCopyPropertyValueWithState(pDef, pOwn.get()))) return 0;
        std::string strText;
        std::unique_ptr<JnStoreValue> pText = ReadValue(5);
        if (pText) {
            std::vector<char> buf(static_cast<size_t>(std::max(pText->iGetTextLength(), 0)) + kPnlTextExtra, '\0');
            pText->fCopyStringValue(buf.data());
            strText = buf.data();
        }
        return iCopyLong(static_cast<LONG>(strText.size()), pBuf, eVersion, PF_OWN);
    }
    if (iPropId == 68) {
        LONG l = 0, t = 0, r = 0, b = 0;
        if (!fGetBounds(l, t, r, b)) return 0;
        if (eVersion == PVV_TEXT) {
            if (pBuf)
                std::snprintf(static_cast<char*>(pBuf), 64, "%ld,%ld,%ld,%ld", static_cast<long>(l),
                              static_cast<long>(t), static_cast<long>(r), static_cast<long>(b));
        } else if (pBuf) {
            const LONG rc[4] = {l, t, r, b};
            std::memcpy(pBuf, rc, sizeof rc);
        }
        return PF_OWN;
    }
    return JnPEBase::fCopyDerivedPropertyValue(iPropId, pBuf, eVersion);
}

// ---- Logical controls

LONG JnPELogicalControl::lGetContext()
{
    if (fIsDefault()) return -9;
    if (m_eType == 37) {
        const LONG lStyle = lReadLong(this, 61, -1);
        if (lStyle != 2) return JnPECtrl::lGetContext() | (lStyle == 3 ? 2 : 0);
    }
    std::unique_ptr<JnStoreValue> pFrame = ReadValue(59);
    return pFrame ? 1175 : 149;
}

void JnPELogicalControl::GetFittedSize(LONG& lWidth, LONG& lHeight)
{
    bool fAny = false;
    LONG lLeft = 0, lRight = 0, lBottom = 0;
    for (JnPnlElem* pChild : rkGetChildren()) {
        auto* pCtrl = dynamic_cast<JnPECtrl*>(pChild);
        if (!pCtrl || !pChild->fIsClass(2)) continue;
        LONG l = 0, t = 0, r = 0, b = 0;
        if (!pCtrl->fGetBounds(l, t, r, b)) continue;
        lLeft = fAny ? std::min(lLeft, l) : l;
        lRight = fAny ? std::max(lRight, r) : r;
        lBottom = fAny ? std::max(lBottom, b) : b;
        fAny = true;
    }
    if (!fAny) {
        lWidth = lHeight = -1;
        return;
    }
    lWidth = lRight - lLeft + lReadLong(this, 76) + lReadLong(this, 77);
    lHeight = lBottom + lReadLong(this, 79);
}

int JnPELogicalControl::fCanSetProperty(int iPropId, JnStoreValue* pValue)
{
    if (iPropId == 1 && fSizesItself()) {
        if (m_pPanel) m_pPanel->SetLastError(kMsgPnlPropCannotModify);
        return 0;
    }
    return JnPECtrl::fCanSetProperty(iPropId, pValue);
}

void JnPELogicalControl::PropertyValueChanged(int iPropId, JnStoreValue* pOld)
{
    if ((iPropId == 76 || iPropId == 78) && fSizesItself() && !(m_pPanel && m_pPanel->fInBulkUpdate())) {
        const LONG lOld = pOld ? pOld->lGetValue() : 0;
        const LONG lDelta = lReadLong(this, iPropId) - lOld;
        if (lDelta != 0)
            for (JnPnlElem* pChild : rkGetChildren()) {
                auto* pCtrl = dynamic_cast<JnPECtrl*>(pChild);
                if (!pCtrl || !pChild->fIsClass(2)) continue;
                if (iPropId == 76)
                    pCtrl->MoveBy(-lDelta, 0);
                else
                    pCtrl->MoveBy(0, -lDelta);
            }
    }
    JnPECtrl::PropertyValueChanged(iPropId, pOld);
}

int JnPELogicalControl::fCopyDerivedPropertyValue(int iPropId, void* pBuf, PropValueVersion eVersion)
{
    if (iPropId == 1 && fSizesItself()) {
        LONG w = 0, h = 0;
        GetFittedSize(w, h);
        JnSvSize value;
        value.SetPair(w, h);
        return iCopyPair(*this, value, pBuf, eVersion, PF_COMPUTED);
    }
    return JnPECtrl::fCopyDerivedPropertyValue(iPropId, pBuf, eVersion);
}

// ---- Regions

LONG JnPEBasicRegion::lGetContext()
{
    if (fIsDefault() || !m_pPanel) return JnPELogicalControl::lGetContext();
    if (m_pPanel->eGetDeviceType() == DT_REPORT) return 33;
    if (fIsGrid()) {
        if (iPanelMode() == 2) return 81;
        if (iPanelMode() == 4) return fIs(203, 1) ? 2241 : 193;
        return 65;
    }
    return JnPELogicalControl::lGetContext();
}
