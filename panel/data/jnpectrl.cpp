// Control elements: the refusals of sizes and positions, bounds and widths in characters,
// moving by an offset, and logical controls that size themselves to their children.
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/main/jnembedobjstr.h"
#include "panel/main/jnpnlutils.h"
#include "panel/win/jnpnldevice.h"

#include "repository/genobj/jngenobj.h"
#include "repository/query/jnqryobj.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "resources/ids/panelelems.h"
#include "tables/rypnpids.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

namespace {
// The pair of a point or size value; false when the value is none of them.
bool fPairOf(JnStoreValue* pValue, LONG& a, LONG& b)
{
    // A null pValue fails the cast as well, so it needs no check by the caller. On false a and b
    // keep what they held before.
    auto* pPair = dynamic_cast<JnSvPoint*>(pValue);
    if (!pPair) return false;
    a = pPair->GetPair().a;
    b = pPair->GetPair().b;
    return true;
}

// The number behind a property. The default stands in when ReadValue yields no value at all; a
// value that is there and holds 0 comes back as 0, which lets callers pass -1 to tell "none" from
// 0.
LONG lReadLong(JnPnlElem* pElem, int iPropId, LONG lDefault = 0)
{
    std::unique_ptr<JnStoreValue> pValue = pElem->ReadValue(iPropId);
    return pValue ? pValue->lGetValue() : lDefault;
}

// The element's own value of the property, in its state; false without one.
bool fHasOwnValue(JnPnlElem* pElem, int iPropId)
{
    JnPropDef* pDef = pElem->pkGetPropertyDef(iPropId);
    if (!pDef || !pDef->pkGetStoreValue()) return false;
    // The scratch instance is just a place to copy into. The answer comes from the state bits the
    // copy returns, not from the value itself.
    std::unique_ptr<JnStoreValue> pOwn(pDef->pkGetStoreValue()->CreateSvInstance());
    if (!pOwn) return false;
    // A table default is no value of the element's own.
    const int f = pElem->fCopyPropertyValueWithState(pDef, pOwn.get());
    // The value counts when it is the element's own or comes from its base, and the table-default
    // bit is off. Several fCopyDerivedPropertyValue methods return 0 on true, so that a given
    // value is not covered by a computed one.
    return (f & (PF_OWN | PF_BASE)) != 0 && !(f & PF_TABLE_DEFAULT);
}

// The model field of the field the element lies in: the field's property 16, else its object.
JnObj* pobjEnclosingModelField(JnPnlElem* pElem)
{
    JnPnlElem* pField = pElem->pkGetParentOfClass(6);
    if (!pField) return nullptr;
    // Property 16 is asked first and wins when it holds an object; an empty one, or one of another
    // type, falls through to property 4.
    for (int iPropId : {16, 4}) {
        std::unique_ptr<JnStoreValue> p = pField->ReadValue(iPropId);
        if (auto* pObj = dynamic_cast<JnSvJnObj*>(p.get()))
            if (pObj->pobjGetObj()) return pObj->pobjGetObj();
    }
    return nullptr;
}

// The object a property refers to. Null covers three cases alike: no value, a value of another
// type, and an object value that is empty.
JnObj* pobjRead(JnPnlElem* pElem, int iPropId)
{
    std::unique_ptr<JnStoreValue> p = pElem->ReadValue(iPropId);
    auto* pObj = dynamic_cast<JnSvJnObj*>(p.get());
    return pObj ? pObj->pobjGetObj() : nullptr;
}

// The same reading for a verb property: null without a value, with a value of another type, or
// with an empty verb.
JnVerb* pkReadVerb(JnPnlElem* pElem, int iPropId)
{
    std::unique_ptr<JnStoreValue> p = pElem->ReadValue(iPropId);
    auto* pVerb = dynamic_cast<JnSvJnVerb*>(p.get());
    return pVerb ? pVerb->pkGetVerb() : nullptr;
}

// An object's display name as a string of its own. The name is copied before str goes out of
// scope, because the returned pointer may lie in it; a null name becomes empty text.
std::string DisplayName(JnObj* pObj)
{
    RyString str;
    const char* psz = pszGetObjDisplayName(pObj, str);
    return psz ? psz : "";
}

// Folds null and "not stored" into null, so callers have one test to make before they use the
// object.
JnObj* pobjStored(JnObj* pObj) { return pObj && pObj->fIsStored() ? pObj : nullptr; }

// The target of the object's triple of the verb; null when it has none.
JnObj* pobjVerbTarget(JnObj* pObj, JnVerb* pVerb)
{
    // An object that is not stored or a missing verb ends the search before any query is built.
    // The target passes the same stored test on the way out, so a caller gets a stored object or
    // null.
    if (!pobjStored(pObj) || !pVerb) return nullptr;
    JnGenObj gen(pObj, nullptr, 0);
    JnQryObj* pTarget = gen.pkGetPropertyTarget(pVerb);
    return pTarget ? pobjStored(pTarget->pobjMakeReal(nullptr)) : nullptr;
}

// The model field's length for a width in characters; lNone without a field.
LONG lFieldLength(JnPnlElem* pElem, LONG lNone)
{
    // lNone is the caller's choice of width when the element lies in no field or the field names
    // no object: 12 for edits, 1 as the starting width on reports.
    JnObj* pField = pobjEnclosingModelField(pElem);
    return pField ? JnPnlObjStore::pkGetPnlObjStore()->iGetFieldLength(pField) : lNone;
}

// The field element encloses an edit mask: one set on it, or one the model gave it.
bool fFieldHasEditMask(JnPnlElem* pField)
{
    // The two mask properties are read first, then the mask kept in the field element itself,
    // which no property read here would show.
    if (!pField) return false;
    if (pobjRead(pField, kPropEditMask) || pobjRead(pField, kPropTemporaryEditMask)) return true;
    auto* pBase = dynamic_cast<JnPEBase*>(pField);
    return pBase && pBase->pobjGetTempEditMask();
}

} // namespace

// ---- Controls

namespace {
// On a report that is not a terminal one.
bool fOnWindowsReport(const JnPanel* pPanel)
{
    return pPanel && pPanel->eGetDeviceType() == DT_REPORT && pPanel->iGetMode() != 4;
}

// Whether the element takes its size from its band rather than from the device's measure:
// on a Windows report all but labels and column headings, so a band without a height holding
// only texts stays flat.
bool fSizedByBand(const JnPanel* pPanel, int eType)
{
    // Off a Windows report the answer is false for every type, so there the device's measure
    // applies to all elements.
    if (!fOnWindowsReport(pPanel)) return false;
    return eType != 39 && eType != 40 && eType != 41 && eType != 48;
}
} // namespace

// Refuses sizes and positions that break the panel's rules. Each refusal sets the panel's last
// error before it returns 0; whatever passes goes on to the base class. An element without a panel
// accepts everything, since there is nothing to measure it against.
int JnPECtrl::fValidateValue(int iPropId, JnStoreValue* pValue)
{
    if (!m_pPanel) return 1;
    LONG a = 0, b = 0;
    // On a report the width may change but the height must stay as it is, except for type 101.
    // With a present size of 40 by 10, 60 by 10 passes this test and 60 by 12 is refused. If the
    // present size can't be read, the new one is refused too.
    if (iPropId == 1 && m_eType != 101 && m_pPanel->eGetDeviceType() == DT_REPORT && fPairOf(pValue, a, b)) {
        LONG w = 0, h = 0;
        if (!fReadPair(this, kPropSize, w, h) || h != b) {
            m_pPanel->SetLastError(kMsgRptPropResizeOnCanvas);
            return 0;
        }
    }
    // Negative coordinates in property 0 are refused on every device, whether or not the panel has
    // a size.
    if (iPropId == 0 && fPairOf(pValue, a, b) && (a < 0 || b < 0)) {
        m_pPanel->SetLastError(kMsgPnlPropInvalidPosition, strPnlForm(kTxtPnlFormNotNegative));
        return 0;
    }
    // A position typed for an element of a panel or page of a known size lies inside it.
    LONG w = 0, h = 0;
    if ((iPropId == 0 || iPropId == 29) && m_pPanel->eGetDeviceType() != DT_REPORT && fPairOf(pValue, a, b) &&
        fReadPair(m_pPanel, kPropSize, w, h) && w > 0 && h > 0) {
        // A relative position counts from the parent, so the parent's absolute place is added
        // before comparing with the panel. For property 29, or directly on the panel, the offset
        // stays 0.
        LONG px = 0, py = 0;
        auto* pParent = dynamic_cast<JnPECtrl*>(pkGetParent());
        if (iPropId == 0 && fIsRelative() && pParent && pParent != static_cast<JnPnlElem*>(m_pPanel))
            pParent->fGetPlace(kPropAbsolutePosition, px, py);
        // The element's corner is tested, not its extent, so an element may reach past the edge.
        // With a panel 200 wide and a parent at 50, x = 150 lands on 200 and is refused; the
        // message names 200 - 50 - 1 = 149 as the largest x. The limits in the message don't drop
        // below 0.
        if (a + px >= w || b + py >= h) {
            m_pPanel->SetLastError(
                kMsgPnlPropInvalidPosition,
                strPnlForm(kTxtPnlFormPositionInside, std::max<long>(w - px - 1, 0), std::max<long>(h - py - 1, 0)));
            return 0;
        }
    }
    return JnPEBase::fValidateValue(iPropId, pValue);
}

// The box around the element in its own coordinates, as position plus size. Without a position it
// returns 0 and leaves the four outputs untouched, so callers must test the result before using
// them.
int JnPECtrl::fGetBounds(LONG& lLeft, LONG& lTop, LONG& lRight, LONG& lBottom)
{
    LONG x = 0, y = 0, w = 0, h = 0;
    if (!fReadPair(this, kPropPosition, x, y)) return 0;
    // The result is ignored on purpose of the zeros above: an element that has a position but no
    // size gives a box of no extent instead of a failure.
    fReadPair(this, kPropSize, w, h);
    lLeft = x;
    lTop = y;
    lRight = x + w;
    lBottom = y + h;
    return 1;
}

// Moves the element against the offset: dx and dy are subtracted. From (30, 20), MoveBy(10, 5)
// leads to (20, 15), so a caller that wants to move right or down passes negative numbers. An
// element without a readable position stays where it is.
void JnPECtrl::MoveBy(LONG dx, LONG dy)
{
    LONG x = 0, y = 0;
    if (!fReadPair(this, kPropPosition, x, y)) return;
    JnProperty* pProp = pkGetCreateProperty(kPropPosition);
    if (!pProp) return;
    std::unique_ptr<JnStoreValue> pValue(pProp->pkCreateStoreValueInstance());
    auto* pPair = dynamic_cast<JnSvPoint*>(pValue.get());
    if (!pPair) return;
    // Logged while the property still holds the old position; after fSetValue the old value would
    // be gone.
    LogPropertyValueChange(pProp);
    pPair->SetPair(x - dx, y - dy);
    fSetValue(pProp, pValue.get());
    IncrementChangeNumber();
}

// Rounds to a multiple of the pitch, halves going away from zero. With pitch 10, 14 gives (14 - 5)
// / 10 + 1 = 1 step, so 10; 15 gives 2 steps, so 20; 4 gives 0. The work is done on the absolute
// value, so -15 mirrors to -20. A pitch of zero or less returns the value unchanged and avoids
// dividing by it.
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

// Snaps values to text lines before the base conversion, on reports in panel mode 2 with line
// snapping on. Points have their y moved to a line pitch, and y lengths become whole lines;
// everything else, a null value included, goes straight to the base class.
void JnPECtrl::ConvertValue(JnProperty* pProp, JnStoreValue* pValue)
{
    const bool fType = pValue && (pValue->eGetType() == PVT_POINT || pValue->eGetType() == PVT_YCOORD);
    if (fType && m_pPanel && m_pPanel->eGetDeviceType() == DT_REPORT && iPanelMode() == 2 &&
        JnRptDevice::fGetLineSnapping()) {
        // The region whose font sets the line height: this element if it is one, else its nearest
        // enclosing region. The search stops at the panel, and without a region nothing is
        // snapped.
        auto* pSelf = dynamic_cast<JnPEBasicRegion*>(this);
        JnPnlElem* pRegion = pSelf;
        for (JnPnlElem* p = pkGetParent(); !pRegion && p && p != m_pPanel; p = p->pkGetParent())
            if (dynamic_cast<JnPEBasicRegion*>(p)) pRegion = p;
        const JnDevPair cell = m_pPanel->dimGetCellSize();
        const int iUnits = m_pPanel->iGetUnits();
        if (pRegion && pValue->eGetType() == PVT_POINT && !pSelf) {
            // Points straight at the pair inside the value, so writing b changes the value in
            // place. The x coordinate is not snapped.
            auto* pPair = static_cast<JnSvPair*>(pValue->pvGetValue());
            const LONG lPitch = JnPnlDevice::iGetFontCellHeight(pRegion) + 3;
            // The rounding is done in pixels, because the pitch is the font's cell height plus 3
            // pixels, and the result is then turned back into the panel's units. Rounding in the
            // panel's units would need the pitch converted as well.
            const int iPixels = JnPnlDevice::iConvert(pPair->b, false, m_eType, cell, PU_PIXELS, iUnits);
            pPair->b = JnPnlDevice::iConvert(static_cast<int>(lSnapToLine(iPixels, lPitch)), false, m_eType, cell,
                                             iUnits, PU_PIXELS);
        } else if (pRegion && pValue->eGetType() == PVT_YCOORD) {
            // Lengths take the bare cell height without the 3 extra pixels, and are worked out in
            // the panel's units, so this time the line is converted and not the value.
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
                // The room below the children is made as large as the room above them. Children
                // from y = 4 down to 30 ask for at least 34, so a band can't be made shorter than
                // its content; without children one line is the least.
                if (fAny) lStart = std::max(lStart, lTop + lBottom);
            }
            pValue->SetValue(lSnapLength(pValue->lGetValue(), lStart, lLine, fBand));
        }
    }
    JnPEBase::ConvertValue(pProp, pValue);
}

// Supplies values the element doesn't hold itself: width in characters, measured size, places and
// bounds. A return of 0 means nothing was derived; the state passed along tells the reader whether
// the value counts as own or computed.
int JnPECtrl::fCopyDerivedPropertyValue(int iPropId, const JnPropDest& dest)
{
    // Data controls and edits take their width from the field they show.
    if (iPropId == 95 && !dynamic_cast<JnPEDataCtrl*>(this) && !dynamic_cast<JnPEEdit*>(this)) {
        // A width the user gave stands.
        JnPropDef* pDef = pkGetPropertyDef(kPropFieldLength);
        std::unique_ptr<JnStoreValue> pOwn(pDef && pDef->pkGetStoreValue() ? pDef->pkGetStoreValue()->CreateSvInstance()
                                                                           : nullptr);
        // Any state at all stops the derivation here, a table default included, which is looser
        // than fHasOwnValue.
        if (!pDef || (pOwn && fCopyPropertyValueWithState(pDef, pOwn.get()))) return 0;
        std::string strText;
        if (std::unique_ptr<JnStoreValue> pText = ReadValue(kPropText)) SetStringUsingStoreValue(strText, pText.get());
        // The width is the length of the text: "Total" gives 5, and an element without text gives
        // 0.
        return dest.iCopyNumber(static_cast<LONG>(strText.size()), PF_OWN);
    }
    // An element never sized shows at the measure the device took of it; containers size
    // themselves from their children, most elements of a Windows report by their bands.
    if (iPropId == 1 && m_pPanel && !fSizedByBand(m_pPanel, m_eType) && !dynamic_cast<JnPELogicalControl*>(this)) {
        JnPropDef* pDef = pkGetPropertyDef(kPropSize);
        JnStoreValue* pType = pDef ? pDef->pkGetStoreValue() : nullptr;
        std::unique_ptr<JnStoreValue> pOwn(pType ? pType->CreateSvInstance() : nullptr);
        if (pOwn && !fCopyPropertyValueWithState(pDef, pOwn.get())) {
            // The measure lies in one of two places, depending on which way StoreMeasuredSize
            // took: in the members set by SetMeasuredSize, or in the default size property read
            // below. With neither, the question goes on to the base class.
            if (m_fMeasured) {
                JnSvSize value;
                value.SetPair(m_lMeasuredX, m_lMeasuredY);
                fMapPropertyValue(kPropSize, &value);
                return iCopyValueTo(value, dest, PF_COMPUTED);
            }
            if (std::unique_ptr<JnStoreValue> pMeasured = ReadValue(kPropDefaultSize)) {
                auto* pPair = dynamic_cast<JnSvPoint*>(pMeasured.get());
                if (pPair) {
                    JnSvSize value;
                    value.SetPair(pPair->GetPair().a, pPair->GetPair().b);
                    return iCopyValueTo(value, dest, PF_COMPUTED);
                }
            }
        }
    }
    if (iPropId == 101 || iPropId == 29) {
        LONG x = 0, y = 0;
        if (!fGetPlace(iPropId, x, y)) return 0;
        JnSvPoint value;
        value.SetPair(x, y);
        return iCopyValueTo(value, dest, PF_OWN);
    }
    if (iPropId == 68) {
        LONG l = 0, t = 0, r = 0, b = 0;
        // Without a position there is no box, and no value is derived.
        if (!fGetBounds(l, t, r, b)) return 0;
        return dest.iCopyRect(l, t, r, b, PF_OWN);
    }
    return JnPEBase::fCopyDerivedPropertyValue(iPropId, dest);
}

// Keeps the device's measure in members for fCopyDerivedPropertyValue, in the panel's form after
// conversion. m_fMeasured is needed beside the numbers, because a measure of 0 by 0 is a valid
// one.
void JnPECtrl::SetMeasuredSize(LONG cx, LONG cy)
{
    // Elements of a Windows report but its labels are sized by their bands and the report's rules.
    if (!m_pPanel || fSizedByBand(m_pPanel, m_eType)) return;
    JnSvSize value;
    value.SetPair(cx, cy);
    // The base conversion is called by name, so the line snapping in this class's own ConvertValue
    // doesn't touch the measure.
    JnPEBase::ConvertValue(nullptr, &value);
    m_lMeasuredX = value.GetPair().a;
    m_lMeasuredY = value.GetPair().b;
    m_fMeasured = 1;
    IncrementChangeNumber();
}

// Field elements count as relative without being told; other elements become so through message 2,
// which a container that sizes itself sends to what is added to it.
int JnPECtrl::fIsRelative() const { return m_fRelative || dynamic_cast<const JnPEField*>(this) != nullptr; }

// Without a heading above, the place inside the region equals the plain position, so 101 is read
// as property 0. The change must come before the base mapping, which then sees the final id.
void JnPECtrl::MapPropertyId(int& iPropId, PropValueVersion& eVersion)
{
    if (iPropId == 101 && !fHeadingAbove()) iPropId = 0;
    JnPEBase::MapPropertyId(iPropId, eVersion);
}

// True in panel mode 4 for an element under a parent of type 47, unless it is itself a type 3, a
// type 48 or of class 6.
bool JnPECtrl::fHeadingAbove()
{
    return iPanelMode() == 4 && m_eType != 3 && m_eType != 48 && !fIsClass(6) && pkGetParentOfType(47);
}

// Works out where the element lies for a given frame of reference. Take an element at (5, 8) in a
// region with a heading of 12, whose parent lies at (40, 100): property 101 gives (5, 20); as a
// relative element, property 29 gives (45, 120) with the heading above it and (45, 108) without.
bool JnPECtrl::fGetPlace(int iPropId, LONG& x, LONG& y)
{
    if (!fReadPair(this, kPropPosition, x, y)) return false;
    // The stored position of an element that isn't relative already counts from the panel, so
    // neither heading nor parents are added.
    if (iPropId == 29 && !fIsRelative()) return true;
    // Inside a region the region's heading lies above the element; on the panel only where
    // the element's place inside the region (101, as read) says so.
    JnPnlElem* pRegion = pkGetParentOfType(3);
    if (pRegion && (iPropId == 101 || fHeadingAbove())) y += lReadLong(pRegion, kPropHeadingHeight, 0);
    if (iPropId == 101) return true;
    // A relative position adds up through the containers to the panel.
    auto* pParent = dynamic_cast<JnPECtrl*>(pkGetParent());
    LONG px = 0, py = 0;
    // The parent works out its own place the same way, so the sum climbs one container at a time.
    // It ends at the panel or at a parent that is no control.
    if (pParent && pParent != static_cast<JnPnlElem*>(m_pPanel) && pParent->fGetPlace(kPropAbsolutePosition, px, py)) {
        x += px;
        y += py;
    }
    return true;
}

// The context bits by class and region. Default elements and elements outside a region take the
// base's.
LONG JnPECtrl::lGetContext()
{
    JnPnlElem* pRegion = pkGetParentOfType(3);
    if (!pRegion || fIsDefault()) return JnPEBase::lGetContext();
    // Class 3 is asked before class 1, so an element of both gets 5.
    LONG lContext = fIsClass(3) ? 5 : fIsClass(1) ? 3 : 1;
    // Grids and child panel sites of Windows panels and pages keep their controls' own bits.
    const bool fOwnKind = m_pPanel && m_pPanel->eGetDeviceType() != DT_REPORT && iPanelMode() == 2 &&
                          lReadLong(pRegion, kPropRegionKind, 0) != 0;
    // The region's bits are added on top: 5 becomes 9237, 3 becomes 9235, 1 becomes 9233. Class 6
    // elements are left without them.
    if (!fIsClass(6) && !fOwnKind) lContext |= 9232;
    return lContext;
}

// Message 1 moves the element and message 2 makes it relative; other messages go to the base
// class. For message 1, pv must point to two LONGs, x then y, and they are subtracted as in
// MoveBy. A null pv moves nothing but still counts as handled.
int JnPECtrl::fMessage(PEMessage eMsg, JnPnlElem* pElem, unsigned short us, void* pv)
{
    if (eMsg == 1) {
        if (pv) {
            const LONG* pOffset = static_cast<const LONG*>(pv);
            MoveBy(pOffset[0], pOffset[1]);
        }
        return 1;
    }
    if (eMsg == 2) {
        SetRelative();
        return 1;
    }
    return JnPEBase::fMessage(eMsg, pElem, us, pv);
}

// Asks the device for the element's default size and keeps it. Without a panel or a device nothing
// is stored, and an earlier measure stays.
void JnPECtrl::StoreMeasuredSize(JnPnlElem* pElem)
{
    JnPanel* pPanel = pElem ? pElem->pkGetPanel() : nullptr;
    JnPnlDevice* pDevice = pPanel ? pPanel->pkGetDevice() : nullptr;
    if (!pDevice) return;
    const JnDevPair size = pDevice->dimGetDefaultSize(pElem);
    // A measure of the content, made again after every change: no step of undo.
    const int fRecording = pPanel->fIsRecording();
    // Recording is off from here to the last line, which turns it back on if it was on before. A
    // return added in between would leave the panel without undo.
    pPanel->ClearFlag(JnPanel::kFlagRecording);
    // A control that has no definition for the default size property keeps the measure in its
    // members; any other element gets it as a property value.
    if (auto* pCtrl = dynamic_cast<JnPECtrl*>(pElem); pCtrl && !pElem->pkGetPropertyDef(kPropDefaultSize))
        pCtrl->SetMeasuredSize(size.x, size.y);
    else if (JnProperty* pProp = pElem->pkGetCreateProperty(kPropDefaultSize)) {
        JnSvSize value;
        value.SetPair(size.x, size.y);
        pElem->fSetPropertyValue(kPropDefaultSize, &value, pProp);
    }
    if (fRecording) pPanel->SetFlag(JnPanel::kFlagRecording);
}

// Reacts to the one property that changed: marks the parent as laid out, lets it re-fit, measures
// the content again or lays the parent out anew. The base class comes last.
void JnPECtrl::Refresh(int fFromAncestor)
{
    // -1 stands for "no property changed" and is in none of the lists below, so such a refresh
    // goes straight through to the base class.
    const int iPropId = fIsDirty(PD_PROPERTY) ? iGetDirtyPropertyId() : -1;
    JnPnlElem* pParent = pkGetParent();
    auto changed = [iPropId](std::initializer_list<int> ids) {
        return std::find(ids.begin(), ids.end(), iPropId) != ids.end();
    };
    if (pParent && changed({0, 1, 7, 32, 69, 102})) pParent->fSetPropertyValue(kPropLaidOut, LONG{1}, 0);
    // Loading and re-synchronising (bulk update) re-fit nothing.
    if (fIsRelative() && iPropId == 0 && pParent && m_pPanel && !m_pPanel->fInBulkUpdate()) {
        // Message 0 makes a logical container re-fit around its children. The position goes along
        // in at, though JnPELogicalControl re-reads its children and doesn't look at it.
        LONG at[2] = {0, 0};
        fReadPair(this, kPropPosition, at[0], at[1]);
        pParent->fMessage(0, this, 0, at);
    }
    if (changed({5, 6, 81, 82, 83})) StoreMeasuredSize(this);
    if (pParent && changed({7, 32, 87})) pParent->Layout(0, 0);
    JnPEBase::Refresh(fFromAncestor);
}

// ---- Logical controls

void JnPELogicalControl::Refresh(int fFromAncestor)
{
    // Handles a change of property 59 alone. When children were added or deleted in the same
    // round, or during a bulk update, the margins are left as they are.
    if (!fIsDirty(PD_CHILD_ADDED | PD_CHILD_DELETED) && fIsDirty(PD_PROPERTY) && iGetDirtyPropertyId() == 59 &&
        fSizesItself() && !(m_pPanel && m_pPanel->fInBulkUpdate())) {
        // Margins go before the layout, because GetFittedSize builds the control's size from them.
        SetMarginsFromFrame();
        Layout(0, 0);
    }
    JnPECtrl::Refresh(fFromAncestor);
}

// Sets the four margins to suit the frame: none gives 0 all round, any other one grid step.
// Without a device there is no grid to go by, and the margins stay.
void JnPELogicalControl::SetMarginsFromFrame()
{
    JnPnlDevice* pDevice = m_pPanel ? m_pPanel->pkGetDevice() : nullptr;
    if (!pDevice) return;
    const LONG lFrame = lReadLong(this, kPropDataKind, -1);
    const LONG g = lFrame >= 0 ? pDevice->iGetGridSize() : 0;
    LONG lTop = g;
    // Frames 0 and 1 get two font heights at the top, rounded up by the device, if the control has
    // a font; otherwise the top is as wide as the other sides.
    if ((lFrame == 0 || lFrame == 1) && ReadValue(kPropFont))
        lTop = pDevice->iSnapUp(2 * JnPnlDevice::iGetFontCellHeight(this));
    // Property 78 is the top margin and takes lTop; the other three share g. Left (76) and top
    // (78) are the two that PropertyValueChanged passes on to the children.
    for (const auto& [iPropId, lMargin] : {std::pair{76, g}, std::pair{77, g}, std::pair{78, lTop}, std::pair{79, g}}) {
        JnProperty* pProp = pkGetCreateProperty(iPropId);
        std::unique_ptr<JnStoreValue> pValue(pProp ? pProp->pkCreateStoreValueInstance() : nullptr);
        if (!pValue) continue;
        pValue->SetValue(lMargin);
        fSetValue(pProp, pValue.get());
    }
}

// Message 0 comes from a child whose position changed, or from a nested container that re-fitted.
// It counts as handled even if the control doesn't size itself.
int JnPELogicalControl::fMessage(PEMessage eMsg, JnPnlElem* pElem, unsigned short us, void* pv)
{
    if (eMsg != 0) return JnPECtrl::fMessage(eMsg, pElem, us, pv);
    if (fSizesItself()) ReFit();
    return 1;
}

void JnPELogicalControl::ElementAdded(JnPnlElem* pElem)
{
    // Positions in a container that sizes itself count from the container, so a new child is made
    // relative before the base class deals with it.
    if (pElem && fSizesItself()) pElem->fMessage(2, this, 0, nullptr);
    JnPECtrl::ElementAdded(pElem);
}

// Whether the control may re-fit, read from its static property: 0 when there is none, and i
// starts at 1 as the answer if the read sets nothing.
int JnPELogicalControl::fHasFitFlag()
{
    if (!pkGetStaticProperty(kPropText)) return 0;
    int i = 1;
    fGetStaticPropertyValueInt(kPropText, i);
    return i;
}

// Moves the container to its content without the content shifting on the panel. With origin 0, a
// left margin of 4 and the leftmost child at 10, d is 6: the container goes 6 to the right and
// each child 6 to the left, so that child ends at 4, on the margin, and stays at the same spot on
// the panel.
void JnPELogicalControl::ReFit()
{
    if (!fHasFitFlag() || !m_pPanel || !m_pPanel->pkGetDevice()) return;
    const JnDevPair origin = m_pPanel->pkGetDevice()->ptGetOrigin();
    bool fAny = false;
    // Starting from the origin means that a container without placed children gets an offset of 0
    // and stays put.
    LONG mx = origin.x, my = origin.y;
    for (JnPnlElem* pChild : rkGetChildren()) {
        LONG x = 0, y = 0;
        if (!pChild->fIsClass(2)) continue;
        // The child's place inside the region, below its headings.
        auto* pCtrl = dynamic_cast<JnPECtrl*>(pChild);
        if (!(pCtrl ? pCtrl->fGetPlace(kPropWindowPosition, x, y) : fReadPair(pChild, kPropPosition, x, y))) continue;
        mx = fAny ? std::min(mx, x) : x;
        my = fAny ? std::min(my, y) : y;
        fAny = true;
    }
    if (fAny) {
        mx -= lReadLong(this, kPropLeftMargin);
        my -= lReadLong(this, kPropTopMargin);
    }
    LONG d[2] = {mx - origin.x, my - origin.y};
    // A container that already fits stops here, so neither children nor parents are told anything.
    // This also ends the chain of messages between nested containers.
    if (d[0] == 0 && d[1] == 0) return;
    // MoveBy subtracts, hence the minus signs: the container moves by +d, while the children
    // receive d as it is and move by -d.
    MoveBy(-d[0], -d[1]);
    // The children are gathered before any is sent a message, so the walk doesn't depend on the
    // list staying unchanged while they move.
    std::vector<JnPnlElem*> children;
    for (JnPnlElem* pChild : rkGetChildren())
        if (pChild->fIsClass(2)) children.push_back(pChild);
    for (JnPnlElem* pChild : children) pChild->fMessage(1, this, 0, d);
    // The container's own position has changed now, so a parent it is relative to may have to
    // re-fit in turn.
    if (fIsRelative() && pkGetParent()) pkGetParent()->fMessage(0, this, 0, nullptr);
}

// Keeps the laid-out mark (152) in members and hands it to the parent, so it climbs through nested
// containers. m_fLaidOut tells a mark of 0 from no mark at all.
int JnPELogicalControl::fSetTemporaryPropertyValue(int iPropId, LONG lValue)
{
    if (iPropId != 152) return JnPECtrl::fSetTemporaryPropertyValue(iPropId, lValue);
    m_lLaidOut = lValue;
    m_fLaidOut = 1;
    if (JnPnlElem* pParent = pkGetParent()) pParent->fSetTemporaryPropertyValue(kPropLaidOut, lValue);
    return 1;
}

LONG JnPELogicalControl::lGetContext()
{
    // -9 has every bit set except the one worth 8.
    if (fIsDefault()) return -9;
    if (m_eType == 37) {
        const LONG lStyle = lReadLong(this, kPropListStyle, -1);
        // For type 37 with style 2 the answer comes from the frame test below, as for other
        // containers; any other style takes the control's bits, style 3 with the bit worth 2
        // added.
        if (lStyle != 2) return JnPECtrl::lGetContext() | (lStyle == 3 ? 2 : 0);
    }
    std::unique_ptr<JnStoreValue> pFrame = ReadValue(kPropDataKind);
    return pFrame ? 1175 : 149;
}

// The size that holds the children. Children from x = 4 to 30 and from 10 to 50, margins of 4 and
// a lowest bottom of 40 give 50 - 4 + 4 + 4 = 54 by 40 + 4 = 44. pLeaveOut names a child to be
// ignored.
void JnPELogicalControl::GetFittedSize(LONG& lWidth, LONG& lHeight, JnPnlElem* pLeaveOut)
{
    bool fAny = false;
    LONG lLeft = 0, lRight = 0, lBottom = 0;
    for (JnPnlElem* pChild : rkGetChildren()) {
        auto* pCtrl = dynamic_cast<JnPECtrl*>(pChild);
        if (!pCtrl || !pChild->fIsClass(2) || pChild == pLeaveOut) continue;
        LONG l = 0, t = 0, r = 0, b = 0;
        if (!pCtrl->fGetBounds(l, t, r, b)) continue;
        lLeft = fAny ? std::min(lLeft, l) : l;
        lRight = fAny ? std::max(lRight, r) : r;
        lBottom = fAny ? std::max(lBottom, b) : b;
        fAny = true;
    }
    if (!fAny) {
        // -1 by -1 says there was nothing to measure. Callers that subtract margins must test for
        // it first.
        lWidth = lHeight = -1;
        return;
    }
    lWidth = lRight - lLeft + lReadLong(this, kPropLeftMargin) + lReadLong(this, kPropRightMargin);
    // The height counts from the container's own top edge, so the top margin is already in the
    // children's positions and isn't added again; the width counts from the leftmost child and
    // needs both side margins.
    lHeight = lBottom + lReadLong(this, kPropBottomMargin);
}

int JnPELogicalControl::fCanSetProperty(int iPropId, JnStoreValue* pValue)
{
    // The size of such a control follows from its children, so a size given from outside is
    // refused with an error on the panel.
    if (iPropId == 1 && fSizesItself()) {
        if (m_pPanel) m_pPanel->SetLastError(kMsgPnlPropCannotModify);
        return 0;
    }
    return JnPECtrl::fCanSetProperty(iPropId, pValue);
}

// Carries a changed left or top margin over to the children, so that they keep their distance from
// it. A margin going from 4 to 10 moves a child from 12 to 18: the change is 6, negated because
// MoveBy subtracts. A missing old value counts as 0.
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

int JnPELogicalControl::fCopyDerivedPropertyValue(int iPropId, const JnPropDest& dest)
{
    // A mark kept since the layout was loaded comes before the one stored with it.
    if (iPropId == 152 && m_fLaidOut) return dest.iCopyNumber(m_lLaidOut, PF_COMPUTED);
    if (iPropId == 1 && fSizesItself()) {
        LONG w = 0, h = 0;
        GetFittedSize(w, h);
        JnSvSize value;
        value.SetPair(w, h);
        return iCopyValueTo(value, dest, PF_COMPUTED);
    }
    return JnPECtrl::fCopyDerivedPropertyValue(iPropId, dest);
}

// ---- Regions

LONG JnPEBasicRegion::lGetContext()
{
    // Default elements and elements without a panel are settled first, as the tests below need a
    // panel.
    if (fIsDefault() || !m_pPanel) return JnPELogicalControl::lGetContext();
    if (m_pPanel->eGetDeviceType() == DT_REPORT) return 33;
    if (fIsGrid()) {
        if (iPanelMode() == 2) return 81;
        // In panel mode 4 a folded grid differs from an open one by the bit worth 2048.
        if (iPanelMode() == 4) return fIs(kPropFolded, 1) ? 2241 : 193;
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

// A value becomes a new element of type 38 under this control; any other object is left to the
// base class. The element made is added to out, so the caller learns what was created.
int JnPEDataCtrl::fAddObj(JnPEChgeCommand* pCmd, JnObj* pObj, JnContainer<JnPnlElem>& out)
{
    if (!pObj || pObj->pkGetObjType() != pk_TYPE_Value) return JnPELogicalControl::fAddObj(pCmd, pObj, out);
    if (!m_pPanel) return 0;
    JnPnlElem* pValue = CreatePanelElement(m_pPanel, 38, nullptr);
    if (!pValue) return 0;
    // The table's defaults go in before the element joins the control and before the object is
    // set, so neither of those steps is overwritten by them.
    pValue->LoadFromTable();
    fAddPanelElement(pValue);
    out.AddToTail(pValue);
    if (pValue->fCanSetObj(pObj->pkGetObjType(), -1)) pValue->fSetObj(pCmd, pObj, -1, nullptr);
    return 1;
}

int JnPEDataCtrl::fReSync(int fAddMissing)
{
    fSetImeModeFromField(this, kPropInputMethod);
    return JnPELogicalControl::fReSync(fAddMissing);
}

int JnPEEdit::fReSync(int fAddMissing)
{
    fSetImeModeFromField(this, kPropInputMethod);
    return JnPECtrl::fReSync(fAddMissing);
}

int JnPEEdit::fCopyDerivedPropertyValue(int iPropId, const JnPropDest& dest)
{
    // The width is the field's length, or 12 outside a field; a width the edit has of its own
    // stands, and nothing is derived.
    if (iPropId != 95) return JnPECtrl::fCopyDerivedPropertyValue(iPropId, dest);
    if (fHasOwnValue(this, kPropFieldLength)) return 0;
    return dest.iCopyNumber(lFieldLength(this, 12), PF_OWN);
}

// ---- Enumerated controls

void JnPEEnumerated::MapPropertyId(int& iPropId, PropValueVersion& eVersion)
{
    // A check box keeps its caption.
    if (iPropId == 5 && pkGetParent() && !pkGetParent()->fIsClass(6) && !(m_eType == 37 && fIs(kPropListStyle, 3))) {
        // Outside a field the text is taken from property 61, the list style, read in its text
        // form.
        iPropId = 61;
        eVersion = PVV_TEXT;
    }
    JnPEDataCtrl::MapPropertyId(iPropId, eVersion);
}

// The width in characters. Off reports it is the field's length for style 4, and other styles are
// left to the base class; on a report it is the longer of the field's length and its longest value
// name.
int JnPEEnumerated::fCopyDerivedPropertyValue(int iPropId, const JnPropDest& dest)
{
    if (iPropId != 95 || !m_pPanel || fHasOwnValue(this, kPropFieldLength))
        return JnPEDataCtrl::fCopyDerivedPropertyValue(iPropId, dest);
    if (m_pPanel->eGetDeviceType() != DT_REPORT) {
        if (lReadLong(this, kPropListStyle, -1) != 4) return JnPEDataCtrl::fCopyDerivedPropertyValue(iPropId, dest);
        return dest.iCopyNumber(lFieldLength(this, 12), PF_OWN);
    }
    LONG lWidth = lFieldLength(this, 1);
    JnObj* pField = pobjEnclosingModelField(this);
    JnPnlObjStore* pStore = JnPnlObjStore::pkGetPnlObjStore();
    if (pField && iPanelMode() != 4 && pStore->fIsEnumeratedField(pField))
        for (JnObj* pValue : *pStore->pGetFieldValues(pField)) {
            const std::string strName = pValue && pValue->pszGetName() ? pValue->pszGetName() : "";
            // What precedes the first dot of a name isn't counted: "Status.Open" gives 11 - 6 - 1
            // = 4, and "Open" without a dot also gives 4.
            const size_t at = strName.find('.');
            lWidth =
                std::max(lWidth, static_cast<LONG>(at == std::string::npos ? strName.size() : strName.size() - at - 1));
        }
    return dest.iCopyNumber(lWidth, PF_COMPUTED);
}

LONG JnPEEnumerated::lGetContext()
{
    // Style 4 is asked before the report test, so its extra bit is set on every device.
    if (!fIsDefault() && lReadLong(this, kPropListStyle, -1) == 4) return JnPECtrl::lGetContext() | 0x10000;
    if (m_eType == 19 && m_pPanel && m_pPanel->eGetDeviceType() == DT_REPORT) return JnPECtrl::lGetContext();
    return JnPEDataCtrl::lGetContext();
}

// ---- Buttons

void JnPEButton::MapPropertyId(int& iPropId, PropValueVersion& eVersion)
{
    // The caption comes from property 65 in its text form, unless the parent is of type 23. The
    // early return keeps the enumerated mapping from seeing the id.
    if (iPropId == 5 && pkGetParent() && pkGetParent()->eGetType() != 23) {
        iPropId = 65;
        eVersion = PVV_TEXT;
        return;
    }
    JnPEEnumerated::MapPropertyId(iPropId, eVersion);
}

// The caption follows the button text property: "1" takes the parent's text, "0" the text of a
// field value below the button, and anything else derives nothing. iFrom at 0 means the property
// came from nowhere, and nothing is derived either.
int JnPEButton::fCopyDerivedPropertyValue(int iPropId, const JnPropDest& dest)
{
    if (iPropId != 5) return JnPEEnumerated::fCopyDerivedPropertyValue(iPropId, dest);
    int iFrom = 0;
    const std::string strSource = ReadText(kPropButtonText, &iFrom);
    if (!iFrom) return 0;
    if (strSource == "1") {
        if (!pkGetParent()) return 0;
        const std::string strField = pkGetParent()->ReadText(kPropText);
        return strField.empty() ? 0 : dest.iCopyText(strField, PF_COMPUTED);
    }
    if (strSource != "0") return 0;
    for (JnPnlElem* pChild : rkGetChildren()) {
        // Deleted and hidden values are passed over, and so are those with empty text; the first
        // one left gives the caption.
        if (pChild->eGetType() != 38 || pChild->fIsDeleted() || !pChild->fIs(kPropVisible, 1)) continue;
        const std::string strValue = pChild->ReadText(kPropText);
        if (!strValue.empty()) return dest.iCopyText(strValue, PF_COMPUTED);
    }
    return dest.iCopyText(strSource, PF_COMPUTED);
}

// ---- Field values

int JnPEFieldValue::fIsClass(int iClass)
{
    // Classes 1 to 3 apply to a value only under a parent of list style 2. GetFittedSize and ReFit
    // count children of class 2, so values take up room under that style and none under the
    // others.
    if (iClass >= 1 && iClass <= 3) return pkGetParent() && pkGetParent()->fIs(kPropListStyle, 2);
    return JnPECtrl::fIsClass(iClass);
}

int JnPEFieldValue::fReSync(int fAddMissing)
{
    JnObj* pValue = pobjStored(pobjRead(this, kPropValue));
    if (pValue && JnGenObj(pValue, nullptr, 0).eSpecialValue() != SFV_NONE) {
        // A special value shows only where it was shown on purpose.
        int iFrom = 0;
        std::unique_ptr<JnStoreValue> pShown = ReadValue(kPropPresent, &iFrom);
        // Hidden when nothing says whether it shows, or when the 1 is merely inherited. An own 1
        // stays, and a 0 needs no change.
        if (!pShown || (pShown->lGetValue() == 1 && !(iFrom & PF_OWN))) fSetPropertyValue(kPropPresent, LONG{0});
    }
    return JnPECtrl::fReSync(fAddMissing);
}

// The label the verb leads to from the value. Null when there is no stored value, no verb or no
// target, and the caller then uses the value's own name.
JnObj* JnPEFieldValue::pszGetDerivedTextJnObj()
{
    return pobjVerbTarget(pobjStored(pobjRead(this, kPropValue)), pkReadVerb(this, kPropLabelVerb));
}

int JnPEFieldValue::fCopyDerivedPropertyValue(int iPropId, const JnPropDest& dest)
{
    if (iPropId != 5) return JnPECtrl::fCopyDerivedPropertyValue(iPropId, dest);
    // Own text wins and nothing is derived. Otherwise the caption is the label's name, or failing
    // that the value's.
    if (fHasOwnValue(this, kPropText)) return 0;
    JnObj* pValue = pobjStored(pobjRead(this, kPropValue));
    if (!pValue) return 0;
    JnObj* pLabel = pszGetDerivedTextJnObj();
    return dest.iCopyText(DisplayName(pLabel ? pLabel : pValue), PF_COMPUTED);
}

LONG JnPEFieldValue::lGetContext()
{
    return pkGetParent() && pkGetParent()->fIs(kPropListStyle, 2) ? JnPECtrl::lGetContext() : 3;
}

// ---- Labels, headings and derived texts

JnObj* JnPEDerivedText::pobjGetLabelledObject()
{
    // The object a label speaks for is its parent's; a label without a parent, or under one whose
    // object isn't stored, has none.
    return pkGetParent() ? pobjStored(pobjRead(pkGetParent(), kPropObject)) : nullptr;
}

// Picks the label by the verb, or by the element's type when there is no verb: 39 left, 41 right,
// 40 and 48 top. The known label verbs go through the object store.
JnObj* JnPEDerivedText::pszGetDerivedTextJnObj()
{
    JnObj* pObj = pobjGetLabelledObject();
    if (!pObj) return nullptr;
    JnPnlObjStore* pStore = JnPnlObjStore::pkGetPnlObjStore();
    JnVerb* pVerb = pkReadVerb(this, kPropLabelVerb);
    // Without a verb a label shows the label its type names.
    if (pVerb == pk_VERB_FldLeftLbl || pVerb == pk_VERB_AtrLeftLbl || (!pVerb && m_eType == 39))
        return pStore->pobjGetLeftLabel(pObj);
    if (pVerb == pk_VERB_FldRightLbl || pVerb == pk_VERB_AtrRightLbl || (!pVerb && m_eType == 41))
        return pStore->pobjGetRightLabel(pObj);
    if (pVerb == pk_VERB_FldTopLbl || pVerb == pk_VERB_AtrTopLbl || (!pVerb && (m_eType == 40 || m_eType == 48)))
        return pStore->pobjGetTopLabel(pObj);
    // Any other verb is followed directly. Without a verb, for a type not named above, this gives
    // null.
    return pobjVerbTarget(pObj, pVerb);
}

int JnPEDerivedText::fCopyDerivedPropertyValue(int iPropId, const JnPropDest& dest)
{
    if (iPropId != 5) return JnPECtrl::fCopyDerivedPropertyValue(iPropId, dest);
    if (fHasOwnValue(this, kPropText)) return 0;
    JnObj* pObj = pobjGetLabelledObject();
    // Without an object there is no name to fall back on, so the text stays underived; with one,
    // the label's name is used or else the object's.
    if (!pObj) return 0;
    JnObj* pLabel = pszGetDerivedTextJnObj();
    return dest.iCopyText(DisplayName(pLabel ? pLabel : pObj), PF_COMPUTED);
}

void JnPEDerivedText::ElementLoaded()
{
    JnPECtrl::ElementLoaded();
    // Layouts before format 2 have the text of labels 39 to 41 reset after loading. A text that
    // stayed as own would keep fCopyDerivedPropertyValue from deriving it; headings of type 48
    // keep theirs.
    if (iFormatVersion() < 2 && m_eType >= 39 && m_eType <= 41) fResetPropertyValue(kPropText);
}

LONG JnPEDerivedText::lGetContext()
{
    if (m_eType == 39 && pkGetParent() && pkGetParent()->fIs(kPropListStyle, 2)) return 3;
    return JnPECtrl::lGetContext();
}

// ---- List controls

int JnPEListCtrl::fReSync(int fAddMissing)
{
    // Brings the list kind and the values in line with the field first, and then re-synchronises
    // the values one by one. Outside a field the kind and the set of values stay as they are.
    if (pkGetParentOfClass(6)) {
        // Radio buttons, check box, combo box, text and list box take the list styles of
        // the same name.
        static const LONG kListKindOfControl[] = {2, 3, 1, 4, 0};
        // A field without a control kind counts as 3, a text, which the table turns into style 4.
        // A number outside 0 to 4 would miss the table, so the earlier kind is kept.
        const LONG lControl = lReadLong(pkGetParentOfClass(6), kPropControlKind, 3);
        if (lControl >= 0 && lControl <= 4) m_lListKind = kListKindOfControl[lControl];
        bool fHasValue = false;
        for (JnPnlElem* pChild : rkGetChildren()) fHasValue = fHasValue || pChild->eGetType() == 38;
        // A control that lists values but has none yet gets them all, even if the caller didn't
        // ask for missing ones; style 4 or an existing value leaves it to the caller's
        // fAddMissing.
        SyncFieldValues(lReadLong(this, kPropListStyle, m_lListKind) == 4 || fHasValue ? fAddMissing : 1);
    }
    // Gathered after SyncFieldValues, which deletes and adds values; a list made earlier could
    // hold deleted ones.
    std::vector<JnPnlElem*> values;
    for (JnPnlElem* pChild : rkGetChildren())
        if (pChild->eGetType() == 38) values.push_back(pChild);
    for (JnPnlElem* pValue : values) pValue->fReSync(fAddMissing);
    return JnPEEnumerated::fReSync(fAddMissing);
}

// Makes the children of type 38 match the field's values. With children A, B, B again and D, and
// the values A, B and C, the second B and D are deleted and C is added if fAddMissing is set.
// Without a field or a list of values the children stay.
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
        // The first child for a value is kept in the map; later ones for the same value, and
        // children without an object, are stale at once.
        if (!pObj || !byValue.emplace(pObj, pChild).second) stale.push_back(pChild);
    }
    std::vector<JnObj*> missing;
    // Each value found is taken out of the map, so what remains afterwards are children whose
    // value the field no longer has.
    for (JnObj* pValue : *pValues)
        if (byValue.erase(pValue) == 0 && fAddMissing) missing.push_back(pValue);
    // The values the field lost, in the children's order.
    for (JnPnlElem* pChild : rkGetChildren()) {
        auto it = pChild->eGetType() == 38 ? byValue.find(pChild->pobjGetObj()) : byValue.end();
        // Comparing the child itself keeps a duplicate, which is in stale already, from being
        // listed and deleted twice.
        if (it != byValue.end() && it->second == pChild) stale.push_back(pChild);
    }
    // Deleting waits until both walks over the children are done, because it changes what they
    // walk over.
    for (JnPnlElem* pChild : stale) fDelete(pChild, 1);
    JnContainer<JnPnlElem> created;
    // fAddObj needs a container for what it creates; its content isn't used here.
    for (JnObj* pValue : missing) fAddObj(nullptr, pValue, created);
}

// Derives style, size, text, alignment, case and width from the field and the values shown. Cases
// that don't apply fall through to the enumerated control's answer.
int JnPEListCtrl::fCopyDerivedPropertyValue(int iPropId, const JnPropDest& dest)
{
    if (iPropId == 61) {
        if (fIsDefault() || fHasOwnValue(this, kPropListStyle)) return 0;
        return iCopyPropNumber(kPropListStyle, m_lListKind, dest, PF_COMPUTED);
    }
    if (iPropId == 104) return iCopyPropNumber(kPropListKind, m_lListKind, dest, PF_COMPUTED);
    if (iPropId == 1 && fIs(kPropListStyle, 2)) {
        // Radio buttons: the box around the field values.
        LONG w = 0, h = 0;
        GetFittedSize(w, h);
        // The margins GetFittedSize added are taken off again: 54 by 44 with margins of 4 becomes
        // 46 by 40. A -1 for "no values" is left alone.
        if (w >= 0) w -= lReadLong(this, kPropLeftMargin) + lReadLong(this, kPropRightMargin);
        if (h >= 0) h -= lReadLong(this, kPropBottomMargin);
        JnSvSize value;
        value.SetPair(w, h);
        return iCopyValueTo(value, dest, PF_COMPUTED);
    }
    JnPnlElem* pField = pkGetParentOfClass(6);
    if (iPropId == 5 && lGetListStyle() == 3) {
        // A check box is labelled by its field.
        if (fHasOwnValue(this, kPropText)) return 0;
        JnObj* pModel = pField ? pobjStored(pobjRead(pField, kPropObject)) : nullptr;
        if (!pModel) return 0;
        JnObj* pLabel = JnPnlObjStore::pkGetPnlObjStore()->pobjGetLeftLabel(pModel);
        return dest.iCopyText(DisplayName(pLabel ? pLabel : pModel), PF_COMPUTED);
    }
    if ((iPropId == 58 || iPropId == 62) && pField && !fHasOwnValue(this, iPropId)) {
        // Alignment and case as the model field says.
        static const char* const kAlign[] = {"Left", "Center", "Right"};
        static const char* const kCase[] = {"Mixed", "Lower", "Upper"};
        JnObj* pModel = pobjEnclosingModelField(this);
        // For an attribute the alignment and case are looked up on the object it is scoped to, not
        // on the attribute itself.
        if (pModel && pModel->pkGetObjType() == pk_TYPE_Attribute && pModel->pobjGetScope())
            pModel = pModel->pobjGetScope();
        JnObj* pTarget = pobjVerbTarget(pModel, iPropId == 58 ? pk_VERB_FldAlignmentSys : pk_VERB_FldCaseSys);
        const char* pszName = pTarget ? pTarget->pszGetName() : nullptr;
        // The place in the table is the property's number: "Center" gives 1 and "Upper" gives 2. A
        // missing target or an unlisted name derives nothing here and goes on to the base class.
        for (LONG l = 0; pszName && l < 3; ++l)
            if (std::strcmp(pszName, (iPropId == 58 ? kAlign : kCase)[l]) == 0)
                return iCopyPropNumber(iPropId, l, dest, PF_COMPUTED);
    }
    if (iPropId == 95 && m_pPanel && !fHasOwnValue(this, kPropFieldLength)) {
        if (iPanelMode() == 4) return dest.iCopyNumber(lFieldLength(this, 12), PF_OWN);
        const LONG lStyle = lGetListStyle();
        if (iPanelMode() == 2 && (lStyle == 0 || lStyle == 1)) {
            // As wide as the longest value shown; without values the device decides.
            LONG lWidth = 1;
            bool fAny = false;
            for (JnPnlElem* pChild : rkGetChildren())
                if (pChild->eGetType() == 38 && !pChild->fIsDeleted() && pChild->fIs(kPropVisible, 1)) {
                    // Deleted and hidden values don't count. "Open" and "Closed" give 6; a single
                    // value with empty text still gives 1.
                    lWidth = std::max(lWidth, static_cast<LONG>(pChild->ReadText(kPropText).size()));
                    fAny = true;
                }
            if (fAny) return dest.iCopyNumber(lWidth, PF_OWN);
        }
    }
    return JnPEEnumerated::fCopyDerivedPropertyValue(iPropId, dest);
}

// A control without a list style is treated as style 4.
LONG JnPEListCtrl::lGetListStyle() { return lReadLong(this, kPropListStyle, 4); }

// Finds the default element that matches this control's style: type 19 for style 4, 37 for styles
// up to 1, 36 for the rest. Default elements themselves have none.
JnPnlElem* JnPEListCtrl::pkGetDefaultElement()
{
    if (!m_pPanel || fIsDefault()) return nullptr;
    // The style without the search order, which asks for the default element.
    LONG lStyle = pkGetParentOfClass(6) ? m_lListKind : 4;
    // An own style replaces the kind taken from the field. lGetListStyle can't be used here: its
    // read would ask for the default element and come back to this method.
    if (JnProperty* pStyle = pkGetProperty(kPropListStyle)) {
        std::unique_ptr<JnStoreValue> pOwn(pStyle->pkCreateStoreValueInstance());
        if (pOwn && fCopyOwnPropertyValue(kPropListStyle, pOwn.get())) lStyle = pOwn->lGetValue();
    }
    // The default edits and buttons are listed with the list controls'.
    const PElemType eKind = lStyle == 4 ? 19 : lStyle <= 1 ? 37 : 36;
    JnPnlElemType* pEntry = m_pPanel->pkGetElementType(37);
    if (!pEntry) return nullptr;
    for (JnPnlElem* p : pEntry->rkGetDefaultElements())
        if (p != this && p->eGetType() == eKind) return p;
    return nullptr;
}

// In panel mode 4, a control whose field has an edit mask refuses every property during a bulk
// update, and its size at any time. The panel's last error tells why.
int JnPEListCtrl::fCanSetProperty(int iPropId, JnStoreValue* pValue)
{
    if (m_pPanel && iPanelMode() == 4 && (m_pPanel->fInBulkUpdate() || iPropId == 1) &&
        fFieldHasEditMask(pkGetParentOfClass(6))) {
        m_pPanel->SetLastError(kMsgPnlEditMaskNoEdit);
        return 0;
    }
    return JnPEEnumerated::fCanSetProperty(iPropId, pValue);
}

int JnPEListCtrl::fIsClass(int iClass)
{
    // Class 1 holds for every style but 2; the other classes are decided by the base.
    if (iClass == 1) return lGetListStyle() != 2;
    return JnPEEnumerated::fIsClass(iClass);
}

LONG JnPEListCtrl::lGetContext()
{
    if (fIsDefault() || !m_pPanel || m_pPanel->eGetDeviceType() == DT_REPORT || iPanelMode() != 2)
        return JnPEEnumerated::lGetContext();
    const LONG lStyle = lGetListStyle();
    JnPnlElem* pRegion = pkGetParentOfType(3);
    // A region of kind 0, or none, gives each style a bit of its own, from 16 to 20 and 24 to 25.
    // In other kinds of region the styles share three bits, 21 to 23.
    if (!pRegion || lReadLong(pRegion, kPropRegionKind, 0) == 0) {
        switch (lStyle) {
        case 0: return 1L << 18;
        case 1: return 1L << 17;
        case 2: return 1L << 20;
        case 3: return 1L << 19;
        // Multi-line is asked before spin, so a control with both gets bit 24.
        case 4: return fIs(kPropMultiLine, 1) ? 1L << 24 : fIs(kPropSpin, 1) ? 1L << 25 : 1L << 16;
        default: return JnPEEnumerated::lGetContext();
        }
    }
    if (lStyle == 0 || lStyle == 1) return 1L << 22;
    if (lStyle == 2 || lStyle == 3) return 1L << 23;
    if (lStyle == 4) return 1L << 21;
    return JnPEEnumerated::lGetContext();
}

// Setting property 104 changes the kind in the member alone, and the style derived from it
// follows. The next re-synchronising inside a field may replace it with the kind of the field's
// control.
int JnPEListCtrl::fSetTemporaryPropertyValue(int iPropId, LONG lValue)
{
    if (iPropId != 104) return JnPEEnumerated::fSetTemporaryPropertyValue(iPropId, lValue);
    m_lListKind = lValue;
    SetDirtyProperty(kPropListKind);
    IncrementChangeNumber();
    return 1;
}

// ---- Menu items

int JnPEMenuItem::fCanSetProperty(int iPropId, JnStoreValue* pValue)
{
    // Property 117 takes digits and nothing else: "12" passes, while "-1", "1 2" and empty text
    // are refused. A null value isn't checked here and goes to the base class.
    if (iPropId == 117 && pValue) {
        // A negative length is raised to 0 before it becomes a size, where it would turn into a
        // huge number. The zero fill ends the text for the conversion to a string.
        std::vector<char> buf(static_cast<size_t>(std::max(pValue->iGetTextLength(), 0)) + kPnlTextExtra, '\0');
        pValue->fCopyStringValue(buf.data());
        const std::string strText = buf.data();
        if (strText.empty() || strText.find_first_not_of("0123456789") != std::string::npos) {
            if (m_pPanel) m_pPanel->SetLastError(kMsgPnlPropInvalidValue, strPnlForm(kTxtPnlFormDigits));
            return 0;
        }
    }
    return JnPECtrlEvent::fCanSetProperty(iPropId, pValue);
}

// ---- Custom controls of the 16-bit kind

JnPE_VBX::JnPE_VBX(JnPanel* pPanel, PElemType eType, const char* pszData) : JnPEBase(pPanel, eType, pszData)
{
    // Data of the form "a;b" sets property 174 to "a" and 173 to "b". The first semicolon splits,
    // so in "a;b;c" the second part is "b;c". Without a semicolon neither property is set.
    const std::string strData = pszData ? pszData : "";
    const size_t at = strData.find(';');
    if (at == std::string::npos) return;
    // Set from text, without validation: an empty part is kept as given.
    const std::pair<int, std::string> parts[] = {{174, strData.substr(0, at)}, {173, strData.substr(at + 1)}};
    for (const auto& [iPropId, strPart] : parts) {
        JnProperty* pProp = pkGetCreateProperty(iPropId);
        std::unique_ptr<JnStoreValue> pValue(pProp ? pProp->pkCreateStoreValueInstance() : nullptr);
        // A property that can't be created is passed over, and the other part is still set.
        if (!pValue) continue;
        SetStoreValueUsingString(pValue.get(), strPart.c_str());
        fSetValue(pProp, pValue.get());
    }
}
