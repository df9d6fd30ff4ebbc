// Control elements: the refusals of sizes and positions, bounds and widths in characters,
// moving by an offset, and logical controls that size themselves to their children.
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/win/jnpnldevice.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "resources/ryresids.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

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

// The element's own value of the property, in its state; false without one.
bool fHasOwnValue(JnPnlElem* pElem, int iPropId)
{
    JnPropDef* pDef = pElem->pkGetPropertyDef(iPropId);
    if (!pDef || !pDef->pkGetStoreValue()) return false;
    std::unique_ptr<JnStoreValue> pOwn(pDef->pkGetStoreValue()->CreateSvInstance());
    return pOwn && (pElem->fCopyPropertyValueWithState(pDef, pOwn.get()) & (PF_OWN | PF_BASE)) != 0;
}

// A number in the property's own forms: its text (an enumeration's name) or its value.
int iCopyPropLong(JnPnlElem& elem, int iPropId, LONG l, void* pBuf, PropValueVersion eVersion, int iFlags)
{
    if (!pBuf || eVersion != PVV_TEXT) return iCopyLong(l, pBuf, eVersion, iFlags);
    JnPropDef* pDef = elem.pkGetPropertyDef(iPropId);
    std::unique_ptr<JnStoreValue> pValue(pDef && pDef->pkGetStoreValue() ? pDef->pkGetStoreValue()->CreateSvInstance()
                                                                         : nullptr);
    if (!pValue) return iCopyLong(l, pBuf, eVersion, iFlags);
    pValue->SetValue(l);
    elem.SetStringUsingStoreValue(static_cast<char*>(pBuf), pValue.get());
    return iFlags;
}

// The model field of the field the element lies in: the field's property 16, else its object.
JnObj* pobjEnclosingModelField(JnPnlElem* pElem)
{
    JnPnlElem* pField = pElem->pkGetParentOfClass(6);
    if (!pField) return nullptr;
    for (int iPropId : {16, 4}) {
        std::unique_ptr<JnStoreValue> p = pField->ReadValue(iPropId);
        if (auto* pObj = dynamic_cast<JnSvJnObj*>(p.get()))
            if (pObj->pobjGetObj()) return pObj->pobjGetObj();
    }
    return nullptr;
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

LONG JnPECtrl::lSnapToLine(LONG lValue, LONG lPitch)
{
    if (lPitch <= 0) return lValue;
    const LONG lAbs = lValue < 0 ? -lValue : lValue;
    const LONG lHalf = lPitch / 2;
    const LONG lSteps = lAbs < lHalf ? 0 : (lAbs - lHalf) / lPitch + 1;
    return lValue < 0 ? -lSteps * lPitch : lSteps * lPitch;
}

LONG JnPECtrl::lSnapLength(LONG lValue, LONG lStart, LONG lLine, bool fRaiseStart)
{
    if (lLine <= 0) return lValue;
    if (fRaiseStart && lStart < lValue && lStart % lLine != 0) lStart = (lStart / lLine + 1) * lLine;
    // The steps are counted, not walked, so a far value costs no more than a near one.
    const LONG lHalf = lLine / 2;
    if (lStart + lHalf < lValue) lStart += (lValue - lHalf - lStart + lLine - 1) / lLine * lLine;
    return lStart;
}

void JnPECtrl::ConvertValue(JnProperty* pProp, JnStoreValue* pValue)
{
    const bool fType = pValue && (pValue->eGetType() == PVT_POINT || pValue->eGetType() == PVT_YCOORD);
    if (fType && m_pPanel && m_pPanel->eGetDeviceType() == DT_REPORT && iPanelMode() == 2 &&
        JnRptDevice::fGetLineSnapping()) {
        auto* pSelf = dynamic_cast<JnPEBasicRegion*>(this);
        JnPnlElem* pRegion = pSelf;
        for (JnPnlElem* p = pkGetParent(); !pRegion && p && p != m_pPanel; p = p->pkGetParent())
            if (dynamic_cast<JnPEBasicRegion*>(p)) pRegion = p;
        const JnDevPair cell = m_pPanel->dimGetCellSize();
        const int iUnits = m_pPanel->iGetUnits();
        if (pRegion && pValue->eGetType() == PVT_POINT && !pSelf) {
            auto* pPair = static_cast<JnSvPair*>(pValue->pvGetValue());
            const LONG lPitch = JnPnlDevice::iGetFontCellHeight(pRegion) + 3;
            const int iPixels = JnPnlDevice::iConvert(pPair->b, false, m_eType, cell, PU_PIXELS, iUnits);
            pPair->b = JnPnlDevice::iConvert(static_cast<int>(lSnapToLine(iPixels, lPitch)), false, m_eType, cell,
                                             iUnits, PU_PIXELS);
        } else if (pRegion && pValue->eGetType() == PVT_YCOORD) {
            const LONG lLine = JnPnlDevice::iConvert(JnPnlDevice::iGetFontCellHeight(pRegion), false, m_eType, cell,
                                                     iUnits, PU_PIXELS);
            LONG lStart = lLine;
            const bool fBand = pProp && pProp->iGetId() == 73;
            if (fBand) {
                // The children's smallest y plus the bottom of the box around them.
                bool fAny = false;
                LONG lTop = 0, lBottom = 0;
                for (JnPnlElem* pChild : rkGetChildren()) {
                    auto* pCtrl = dynamic_cast<JnPECtrl*>(pChild);
                    LONG l = 0, t = 0, r = 0, b = 0;
                    if (!pCtrl || !pCtrl->fGetBounds(l, t, r, b)) continue;
                    lTop = fAny ? std::min(lTop, t) : t;
                    lBottom = fAny ? std::max(lBottom, b) : b;
                    fAny = true;
                }
                if (fAny) lStart = std::max(lStart, lTop + lBottom);
            }
            pValue->SetValue(lSnapLength(pValue->lGetValue(), lStart, lLine, fBand));
        }
    }
    JnPEBase::ConvertValue(pProp, pValue);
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

// ---- Data controls

int JnPEDataCtrl::fCanAddObj(JnObj* pObj)
{
    if (pObj && pObj->pkGetObjType() == pk_TYPE_Value) return 1;
    return JnPELogicalControl::fCanAddObj(pObj);
}

int JnPEDataCtrl::fAddObj(JnPEChgeCommand* pCmd, JnObj* pObj, JnContainer<JnPnlElem>& out)
{
    if (!pObj || pObj->pkGetObjType() != pk_TYPE_Value) return JnPELogicalControl::fAddObj(pCmd, pObj, out);
    if (!m_pPanel) return 0;
    JnPnlElem* pValue = CreatePanelElement(m_pPanel, 38, nullptr);
    if (!pValue) return 0;
    pValue->LoadFromTable();
    fAddPanelElement(pValue);
    out.AddToTail(pValue);
    if (pValue->fCanSetObj(pObj->pkGetObjType(), -1)) pValue->fSetObj(pCmd, pObj, -1, nullptr);
    return 1;
}

int JnPEEdit::fCopyDerivedPropertyValue(int iPropId, void* pBuf, PropValueVersion eVersion)
{
    if (iPropId != 95) return JnPECtrl::fCopyDerivedPropertyValue(iPropId, pBuf, eVersion);
    if (fHasOwnValue(this, 95)) return 0;
    JnObj* pField = pobjEnclosingModelField(this);
    const int iLength = pField ? JnPnlObjStore::pkGetPnlObjStore()->iGetFieldLength(pField) : 12;
    return iCopyLong(iLength, pBuf, eVersion, PF_OWN);
}

// ---- Field values

int JnPEFieldValue::fIsClass(int iClass)
{
    if (iClass >= 1 && iClass <= 3) return pkGetParent() && pkGetParent()->fIs(61, 2);
    return JnPECtrl::fIsClass(iClass);
}

// ---- List controls

int JnPEListCtrl::fReSync(int fAddMissing)
{
    if (pkGetParentOfClass(6)) {
        // Radio buttons, check box, combo box, text and list box take the list styles of
        // the same name.
        static const LONG kListKindOfControl[] = {2, 3, 1, 4, 0};
        const LONG lControl = lReadLong(pkGetParentOfClass(6), 107, 3);
        if (lControl >= 0 && lControl <= 4) m_lListKind = kListKindOfControl[lControl];
        bool fHasValue = false;
        for (JnPnlElem* pChild : rkGetChildren()) fHasValue = fHasValue || pChild->eGetType() == 38;
        SyncFieldValues(lReadLong(this, 61, m_lListKind) == 4 || fHasValue ? fAddMissing : 1);
    }
    std::vector<JnPnlElem*> values;
    for (JnPnlElem* pChild : rkGetChildren())
        if (pChild->eGetType() == 38) values.push_back(pChild);
    for (JnPnlElem* pValue : values) pValue->fReSync(fAddMissing);
    return JnPEEnumerated::fReSync(fAddMissing);
}

void JnPEListCtrl::SyncFieldValues(int fAddMissing)
{
    JnObj* pField = pobjEnclosingModelField(this);
    if (!pField) return;
    JnContainer<JnObj>* pValues = JnPnlObjStore::pkGetPnlObjStore()->pGetFieldValues(pField);
    if (!pValues) return;
    // One pass over the children and one over the values.
    std::unordered_map<JnObj*, JnPnlElem*> byValue;
    std::vector<JnPnlElem*> stale;
    for (JnPnlElem* pChild : rkGetChildren()) {
        if (pChild->eGetType() != 38) continue;
        JnObj* pObj = pChild->pobjGetObj();
        if (!pObj || !byValue.emplace(pObj, pChild).second) stale.push_back(pChild);
    }
    std::vector<JnObj*> missing;
    for (JnObj* pValue : *pValues)
        if (byValue.erase(pValue) == 0 && fAddMissing) missing.push_back(pValue);
    // The values the field lost, in the children's order.
    for (JnPnlElem* pChild : rkGetChildren()) {
        auto it = pChild->eGetType() == 38 ? byValue.find(pChild->pobjGetObj()) : byValue.end();
        if (it != byValue.end() && it->second == pChild) stale.push_back(pChild);
    }
    for (JnPnlElem* pChild : stale) fDelete(pChild, 1);
    JnContainer<JnPnlElem> created;
    for (JnObj* pValue : missing) fAddObj(nullptr, pValue, created);
}

int JnPEListCtrl::fCopyDerivedPropertyValue(int iPropId, void* pBuf, PropValueVersion eVersion)
{
    if (iPropId == 61) {
        if (fIsDefault() || fHasOwnValue(this, 61)) return 0;
        return iCopyPropLong(*this, 61, m_lListKind, pBuf, eVersion, PF_COMPUTED);
    }
    if (iPropId == 104) return iCopyPropLong(*this, 104, m_lListKind, pBuf, eVersion, PF_COMPUTED);
    if (iPropId == 1 && fIs(61, 2)) {
        // Radio buttons: the box around the field values.
        LONG w = 0, h = 0;
        GetFittedSize(w, h);
        if (w >= 0) w -= lReadLong(this, 76) + lReadLong(this, 77);
        if (h >= 0) h -= lReadLong(this, 79);
        JnSvSize value;
        value.SetPair(w, h);
        return iCopyPair(*this, value, pBuf, eVersion, PF_COMPUTED);
    }
    return JnPEEnumerated::fCopyDerivedPropertyValue(iPropId, pBuf, eVersion);
}

int JnPEListCtrl::fSetTemporaryPropertyValue(int iPropId, LONG lValue)
{
    if (iPropId != 104) return JnPEEnumerated::fSetTemporaryPropertyValue(iPropId, lValue);
    m_lListKind = lValue;
    SetDirtyProperty(104);
    IncrementChangeNumber();
    return 1;
}

// ---- Menu items

int JnPEMenuItem::fCanSetProperty(int iPropId, JnStoreValue* pValue)
{
    if (iPropId == 117 && pValue) {
        std::vector<char> buf(static_cast<size_t>(std::max(pValue->iGetTextLength(), 0)) + kPnlTextExtra, '\0');
        pValue->fCopyStringValue(buf.data());
        const std::string strText = buf.data();
        if (strText.empty() || strText.find_first_not_of("0123456789") != std::string::npos) {
            if (m_pPanel) m_pPanel->SetLastError(kMsgPnlPropInvalidValue);
            return 0;
        }
    }
    return JnPECtrlEvent::fCanSetProperty(iPropId, pValue);
}

// ---- Custom controls of the 16-bit kind

JnPE_VBX::JnPE_VBX(JnPanel* pPanel, PElemType eType, const char* pszData) : JnPEBase(pPanel, eType, pszData)
{
    const std::string strData = pszData ? pszData : "";
    const size_t at = strData.find(';');
    if (at == std::string::npos) return;
    // Set from text, without validation: an empty part is kept as given.
    const std::pair<int, std::string> parts[] = {{174, strData.substr(0, at)}, {173, strData.substr(at + 1)}};
    for (const auto& [iPropId, strPart] : parts) {
        JnProperty* pProp = pkGetCreateProperty(iPropId);
        std::unique_ptr<JnStoreValue> pValue(pProp ? pProp->pkCreateStoreValueInstance() : nullptr);
        if (!pValue) continue;
        SetStoreValueUsingString(pValue.get(), strPart.c_str());
        fSetValue(pProp, pValue.get());
    }
}
