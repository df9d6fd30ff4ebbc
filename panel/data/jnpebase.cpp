// The element base: values in text form by the panel's units, unit conversion through the
// device, the refusals of property edits, temporary properties, names, element and object
// references, dropped objects and the refresh of an element after an edit.
#include "panel/data/jnpanel.h"
#include "panel/main/jnembedobjstr.h"
#include "panel/main/jnpnlfiltr.h"
#include "panel/win/jnpnldevice.h"

#include "platform/ryactivex/rysyscolor.h"
#include "platform/rygui/rydraw.h"
#include "platform/ryutil/ryassert.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/panelelems.h"
#include "resources/ids/panellayout.h"
#include "tables/rypnpids.h"

#include <strings.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {
// Supplies the default behaviour of panel elements between their typed stored values and what
// callers read, set or drop on them. Coordinate values are scaled by the panel's units when turned
// to or from text, and converted through the device when units differ. An edit is first checked
// for refusal, with the reason left in the panel as its last error; after a change, dirty marks
// and the state of referenced events are brought up to date. Names, references and dropped objects
// build on the same property reads and writes.
constexpr const char* kSource = "Src\\Data\\Pnebase";

bool fIsCoordinateType(PropValueType eType)
{
    return eType == PVT_POINT || eType == PVT_SIZE || eType == PVT_XCOORD || eType == PVT_YCOORD;
}

// The factor of a coordinate's text form in the units, 1 when the numbers stand as they are.
int iUnitsScale(int iUnits)
{
    // The text "1.5" then stands for the stored number 1500; with the factor 10 below it stands
    // for 15.
    if (iUnits == PU_THOU_INCH) return 1000;
    if (iUnits == PU_TENTH_MM) return 10;
    return 1;
}

// Toward zero, but a product such as 1.005 * 1000 that falls a rounding error short of a
// whole number keeps that number.
LONG lTruncate(double d)
{
    // 1004.9999999999999 lies within a millionth of 1005 and becomes 1005, while 2.7 becomes 2 and
    // -2.7 becomes -2.
    const double dNear = std::round(d);
    if (std::fabs(d - dNear) < 1e-6) return static_cast<LONG>(dNear);
    return static_cast<LONG>(d);
}

// Undoes the scaling of the text input: 1500 at scale 1000 gives "1.500", 25 at scale 10 gives
// "2.5". The number of decimals matches the scale, so no digit of the stored number is lost.
std::string Format(double d, int iScale)
{
    char sz[64];
    if (iScale == 1000)
        std::snprintf(sz, sizeof sz, "%.3lf", d / 1000.0);
    else if (iScale == 10)
        std::snprintf(sz, sizeof sz, "%.1lf", d / 10.0);
    else
        std::snprintf(sz, sizeof sz, "%ld", static_cast<long>(d));
    return sz;
}

std::string TextOfValue(JnPnlElem& elem, JnStoreValue* pValue)
{
    std::string str;
    elem.SetStringUsingStoreValue(str, pValue);
    return str;
}

// The text value of a rich text in its editable form, references by type and name.
std::string EditForm(JnPnlElem& elem, JnStoreValue* pValue)
{
    auto* pRich = dynamic_cast<JnSvRichText*>(pValue);
    if (!pRich) return TextOfValue(elem, pValue);
    JnEmbedObjStr text;
    text.SetWithStored(pRich->GetStored().c_str(),
                       elem.pkGetPanel() ? elem.pkGetPanel()->pkGetLayoutProperty() : nullptr, 0);
    return text.GetEmbedded().c_str();
}

// Null for a null value, for a value of another type and for an object value that holds no object.
JnObj* pobjOf(JnStoreValue* pValue)
{
    auto* p = dynamic_cast<JnSvJnObj*>(pValue);
    return p ? p->pobjGetObj() : nullptr;
}
} // namespace

// ---- Values in text form

void JnPEBase::SetStoreValueUsingString(JnStoreValue* pValue, const char* pszText)
{
    if (!pValue || !fIsCoordinateType(pValue->eGetType()) || !m_pPanel) {
        JnPnlElem::SetStoreValueUsingString(pValue, pszText);
        return;
    }
    const int iScale = iUnitsScale(m_pPanel->iGetUnits());
    double a = 0, b = 0;
    const char* psz = pszText ? pszText : "";
    if (pValue->eGetType() == PVT_XCOORD || pValue->eGetType() == PVT_YCOORD) {
        // Text that is no number sets zero; the old value is not kept.
        if (std::sscanf(psz, "%lf", &a) < 1) a = 0;
        pValue->SetValue(lTruncate(a * iScale));
        return;
    }
    // At scale 1000, "1.5,2" gives the pair 1500 and 2000. A missing second number counts as zero,
    // so "1.5" gives 1500 and 0.
    const int n = std::sscanf(psz, "%lf,%lf", &a, &b);
    if (n < 1) a = 0;
    if (n < 2) b = 0;
    if (auto* pPoint = dynamic_cast<JnSvPoint*>(pValue)) pPoint->SetPair(lTruncate(a * iScale), lTruncate(b * iScale));
}

void JnPEBase::SetStringUsingStoreValue(std::string& strText, JnStoreValue* pValue)
{
    const int iScale = m_pPanel ? iUnitsScale(m_pPanel->iGetUnits()) : 1;
    // At scale 1 the base class writes the numbers as they stand, so only scaled units are handled
    // below.
    if (!pValue || !fIsCoordinateType(pValue->eGetType()) || iScale == 1) {
        JnPnlElem::SetStringUsingStoreValue(strText, pValue);
        return;
    }
    strText.clear();
    if (pValue->eGetType() == PVT_XCOORD || pValue->eGetType() == PVT_YCOORD)
        strText = Format(pValue->lGetValue(), iScale);
    else if (auto* pPoint = dynamic_cast<JnSvPoint*>(pValue))
        strText = Format(pPoint->GetPair().a, iScale) + "," + Format(pPoint->GetPair().b, iScale);
}

// ---- Unit conversion

void JnPEBase::ConvertValue(JnProperty*, JnStoreValue* pValue)
{
    if (!pValue || !fIsCoordinateType(pValue->eGetType()) || !m_pPanel) return;
    JnPnlDevice* pDevice = m_pPanel->pkGetDevice();
    RY_ASSERT_AT(pDevice, 1, return);
    // The device's units come before the panel's here and after them in fMapPropertyValue, so the
    // two methods convert in opposite directions. A change to one needs its counterpart in the
    // other.
    JnPnlDevice::ConvertValue(m_eType, m_pPanel->dimGetCellSize(), pDevice->iGetUnits(), m_pPanel->iGetUnits(), pValue);
}

int JnPEBase::fMapPropertyValue(int, JnStoreValue* pValue)
{
    // The result is 1 on every path: a value that is no coordinate passes through unchanged and
    // does not count as a failure.
    if (!pValue || !fIsCoordinateType(pValue->eGetType()) || !m_pPanel) return 1;
    JnPnlDevice* pDevice = m_pPanel->pkGetDevice();
    RY_ASSERT_AT(pDevice, 2, return 1);
    JnPnlDevice::ConvertValue(m_eType, m_pPanel->dimGetCellSize(), m_pPanel->iGetUnits(), pDevice->iGetUnits(), pValue);
    return 1;
}

// ---- Refusals and changes

int JnPEBase::fCanSetProperty(int iPropId, JnStoreValue* pValue)
{
    // Leaves the message id in the panel, where iGetLastError finds it, and empties the form text
    // of an earlier refusal.
    auto refuse = [this](int iMsgId) {
        if (m_pPanel) m_pPanel->SetLastError(iMsgId);
        return 0;
    };
    // A null value counts as empty text, so the four properties that need a value refuse it too.
    const std::string strText = pValue ? TextOfValue(*this, pValue) : std::string();
    if ((iPropId == 21 || iPropId == 56 || iPropId == 174 || iPropId == 303) && strText.empty())
        return refuse(kMsgPnlPropNeedsValue);
    if (m_eType == 101 && iPropId == 1) return 1;
    if (iPropId == 5) {
        if (m_eType == 36) return refuse(kMsgPnlPropCannotModify);
        // A type 37 element accepts a new text only in list style 3.
        if (m_eType == 37 && !fIs(kPropListStyle, 3)) return refuse(kMsgPnlPropCannotModify);
        if (m_eType == 13) {
            // Compared as display texts, without regard to case; blanks alone are no text.
            JnSvRichText rich;
            rich.fSetValue(strText.c_str());
            ConvertValue(nullptr, &rich);
            const std::string strNew = rich.GetDisplay().c_str();
            if (strNew.find_first_not_of(' ') == std::string::npos) return refuse(kMsgPnlEventNotUnique);
            // Without a type 14 element there is nothing to compare with, and only the test for
            // blank text applies.
            JnPnlElem* pEvents = m_pPanel ? m_pPanel->pkGetElementByType(14, m_pPanel) : nullptr;
            if (pEvents)
                for (JnPnlElem* p : pEvents->rkGetChildren()) {
                    // The element itself is passed over, so giving it its present text again is
                    // not refused as a duplicate.
                    if (p == this || p->eGetType() != 13) continue;
                    std::string strOther;
                    p->fCopyDisplayPropertyStringValue(kPropText, strOther);
                    if (strcasecmp(strOther.c_str(), strNew.c_str()) == 0) return refuse(kMsgPnlEventNotUnique);
                }
        }
        // Property 5 is decided here in full; the base class is not asked about it.
        return 1;
    }
    return JnPnlElem::fCanSetProperty(iPropId, pValue);
}

void JnPEBase::ResetMappedState(JnPnlElem* pEvent)
{
    // Null and elements of other types are ignored, so callers can pass the result of a lookup
    // without testing it.
    if (pEvent && pEvent->eGetType() == 13) pEvent->fSetPropertyValue(kPropEventState, static_cast<LONG>(-1));
}

void JnPEBase::PropertyValueChanged(int iPropId, JnStoreValue* pOld)
{
    SetDirtyProperty(iPropId);
    JnPropDef* pDef = pkGetPropertyDef(iPropId);
    // A change to a global property marks the children dirty as well as this element.
    if (pDef && pDef->fIsGlobal()) SetChildrenDirty();
    if ((iPropId == 34 || iPropId == 93) && fIsClass(10) && m_pPanel) {
        // The property already holds the new reference, so the former target can be found only
        // through pOld. Both targets are reset; a null pOld, or one with reference type 0, skips
        // the first.
        if (auto* pRef = dynamic_cast<JnSvPElemId*>(pOld); pRef && pRef->GetRef().iType != 0)
            ResetMappedState(m_pPanel->pkGetElement(pRef->GetRef().iType, pRef->GetRef().id));
        ResetMappedState(pkGetIdProperty(iPropId));
    }
}

void JnPEBase::Refresh(int fFromAncestor)
{
    ResetCache();
    if (fIsDirty(PD_CHILD_ADDED)) {
        SortElements();
        JnPnlElem* pAdded = pkGetDirtyElement();
        // The element added and, for a container such as a field, the shown elements in it
        // (its label and data control).
        std::vector<JnPnlElem*> todo;
        if (pAdded) todo.push_back(pAdded);
        // Walked by index because the insert below can reallocate the vector, which would
        // invalidate iterators.
        for (size_t i = 0; i < todo.size(); ++i) {
            JnPnlElem* pChild = todo[i];
            // An element outside class 2 is replaced by its children, at any depth. One of class 2
            // is measured and its own children are not looked at.
            if (!pChild->fIsClass(2)) {
                todo.insert(todo.end(), pChild->rkGetChildren().begin(), pChild->rkGetChildren().end());
                continue;
            }
            JnPECtrl::StoreMeasuredSize(pChild);
        }
    }
    JnPnlElem::Refresh(fFromAncestor);
}

int JnPEBase::fMessage(PEMessage eMsg, JnPnlElem* pElem, unsigned short us, void* pv)
{
    // Only message 5 is handed down to the children. The result is then 1 even when no child
    // passes the filter or a child answers 0.
    if (eMsg != 5) return 0;
    JnPnlFilter existing(-1, 1, 0);
    for (JnPnlElem* p : rkGetChildren()) {
        if (!existing.fIsValid(p)) continue;
        p->fMessage(eMsg, pElem, us, pv);
    }
    return 1;
}

// ---- Temporary and derived values

int JnPEBase::fSetTemporaryPropertyValue(int iPropId, LONG)
{
    // The number passed is ignored: setting either property this way clears the temporary object.
    if (iPropId != 105 && iPropId != 106) return 0;
    return fSetTemporaryObject(iPropId, nullptr);
}

int JnPEBase::fSetTemporaryObject(int iPropId, JnObj* pObj)
{
    if (iPropId != 105 && iPropId != 106) return 0;
    (iPropId == 105 ? m_pTempEditMask : m_pTempHelpTopic) = pObj;
    // Done even when the same object is set again, so each accepted call counts as a change.
    SetDirtyProperty(iPropId);
    IncrementChangeNumber();
    return 1;
}

int JnPEBase::fCopyDerivedPropertyValue(int iPropId, const JnPropDest& dest)
{
    JnObj* pTemp = nullptr;
    // Properties 70 and 90 can have a stored value, which goes before the temporary object. 105
    // and 106 stand for the temporary object alone, so -1 skips the stored lookup for them.
    int iStored = -1;
    switch (iPropId) {
    case 70: pTemp = m_pTempHelpTopic, iStored = 70; break;
    case 90: pTemp = m_pTempEditMask, iStored = 90; break;
    case 105: pTemp = m_pTempEditMask; break;
    case 106: pTemp = m_pTempHelpTopic; break;
    default: return 0;
    }
    // A stored value is read through the search order as any other.
    JnPropDef* pDef = iStored >= 0 ? pkGetPropertyDef(iStored) : nullptr;
    JnStoreValue* pType = pDef ? pDef->pkGetStoreValue() : nullptr;
    if (pType) {
        std::unique_ptr<JnStoreValue> pValue(pType->CreateSvInstance());
        // Returning 0 leaves the answer to the stored value. It must name an object: a stored
        // value without one does not hide the temporary object.
        if (fCopyPropertyValueWithState(pDef, pValue.get()) && pobjOf(pValue.get())) return 0;
    }
    if (!pTemp) return 0;
    JnSvJnObj value;
    value.SetObj(pTemp);
    fMapPropertyValue(iPropId, &value);
    return iCopyValueTo(value, dest, PF_COMPUTED);
}

void JnPEBase::MapPropertyId(int& iPropId, PropValueVersion& eVersion)
{
    // The text of a type 45 element is taken from property 205 in mode 4 and from 92 in other
    // modes. Both arguments are changed in place; for anything else they stay as passed.
    if (m_eType != 45 || iPropId != 5) return;
    iPropId = iPanelMode() == 4 ? 205 : 92;
    eVersion = PVV_TEXT;
}

int JnPEBase::fCopyEditPropertyStringValue(int iPropId, std::string& strText)
{
    // Only rich text has an editable form of its own; other types are edited as they are
    // displayed.
    if (eGetPropertyType(iPropId) != PVT_RICHTEXT) return fCopyDisplayPropertyStringValue(iPropId, strText);
    int f = 0;
    std::unique_ptr<JnStoreValue> pValue = ReadValue(iPropId, &f);
    if (!pValue) return 0;
    strText = EditForm(*this, pValue.get());
    // The result is the state that ReadValue reported, not a plain success flag. Without a value
    // it is 0 and strText is untouched.
    return f;
}

int JnPEBase::fCopyDisplayPropertyStringValue(int iPropId, std::string& strText)
{
    if (eGetPropertyType(iPropId) != PVT_ELEMID) return JnPnlElem::fCopyDisplayPropertyStringValue(iPropId, strText);
    JnPnlElem* pRef = nullptr;
    if ((iPropId == 289 || iPropId == 290) && m_pPanel) {
        // The current filter is lifted so that it cannot narrow the lookup, and is put back
        // straight after. An early exit between the two would leave the panel without its filter.
        JnPnlFilter* pPrevious = m_pPanel->pkGetCurrentFilter();
        m_pPanel->SetCurrentFilter(nullptr);
        pRef = pkGetIdProperty(iPropId);
        m_pPanel->SetCurrentFilter(pPrevious);
    } else
        pRef = pkGetIdProperty(iPropId);
    strText = pRef ? pRef->ReadText(kPropText) : std::string();
    return pRef ? PF_OWN : 0;
}

// ---- Names

const char* JnPEBase::pszGetName(char* pszBuf, unsigned long ulFlags)
{
    if (!pszBuf) return JnPnlElem::pszGetName(nullptr, ulFlags);
    // Both flag sets ask for the simple name, because the parent's part is put in front at the end
    // of this method.
    const unsigned long ulText = ulFlags | PN_TEXT | PN_SIMPLE;
    const unsigned long ulPlain = (ulFlags & ~PN_TEXT) | PN_SIMPLE;
    // A default element gets its plain name. In mode 4 the name is a resource text, chosen by
    // whether the list style is 4; in other modes it is the text of the style itself.
    auto listName = [&]() -> std::string {
        if (fIsDefault()) return Name(ulPlain);
        if (iPanelMode() == 4) return pszJnGetResStr(fIs(kPropListStyle, 4) ? kTxtPnlEditName : kTxtPnlListName);
        return ReadText(kPropListStyle);
    };
    // The property serves only as a fallback when the element's text is empty.
    auto orProperty = [&](int iPropId) {
        std::string str = Name(ulText);
        return str.empty() ? ReadText(iPropId) : str;
    };
    std::string strName;
    switch (m_eType) {
    case 2:
    case 3:
    case 13:
    case 16:
    case 20:
    case 23:
    case 25:
    case 38:
    case 45:
    case 47: strName = Name(ulText); break;
    case 5: strName = orProperty(21); break;
    case 34: {
        strName = ReadText(kPropElementName);
        if (strName.empty()) strName = Name(ulPlain);
        break;
    }
    case 36: {
        // The style by number; the tables keep a button's text under the id, so a text
        // there names the button as a push button.
        const PropValueType eStyle = eGetPropertyType(kPropButtonText);
        // A property that is not numeric gives 0, a push button. A numeric one without a readable
        // value stays at 1, a check box.
        LONG lStyle = eStyle == PVT_INTEGER || eStyle == PVT_ENUM ? 1 : 0;
        if (lStyle == 1)
            if (std::unique_ptr<JnStoreValue> p = ReadValue(kPropButtonText)) lStyle = p->lGetValue();
        // 0 names the element by its text, 1 as a check box, and any other style, such as 3, as a
        // list.
        strName = lStyle == 0 ? Name(ulText) : lStyle == 1 ? std::string(pszJnGetResStr(kTxtPnlCheckBox)) : listName();
        break;
    }
    case 37: strName = listName(); break;
    case 100:
    case 110: strName = orProperty(125); break;
    case 101: strName = orProperty(303); break;
    default: strName = Name(ulPlain); break;
    }
    // The parent adds its own parent's name by the same rule, so nested elements read "A.B.C". The
    // chain ends below the panel or a type 2 element, and PN_SIMPLE suppresses it.
    if (!(ulFlags & PN_SIMPLE) && m_pParent && m_pParent != m_pPanel && m_pParent->eGetType() != 2) {
        char szParent[JnObj::kNameBufLen];
        m_pParent->pszGetName(szParent, ulFlags);
        strName = std::string(szParent) + "." + strName;
    }
    // A longer name is cut to leave room for the terminating zero. The caller's buffer must hold
    // kNameBufLen bytes, since its size is not passed.
    const size_t n = std::min(strName.size(), static_cast<size_t>(JnObj::kNameBufLen - 1));
    std::memcpy(pszBuf, strName.data(), n);
    pszBuf[n] = '\0';
    return pszBuf;
}

// ---- Element and object references

int JnPEBase::fCanSetElement(PElemType eType, int)
{
    // Type 34 takes only a type 25 element, type 45 also a type 13 one; every other element
    // refuses.
    if (m_eType == 34) return eType == 25;
    if (m_eType == 45) return eType == 25 || eType == 13;
    return 0;
}

int JnPEBase::fSetElement(JnPEChgeCommand*, JnPnlElem* pElem, int i)
{
    if (!pElem || !fCanSetElement(pElem->eGetType(), i)) return 0;
    // After the check above the element is of type 34 or 45 here, so 93 is the reference property
    // of type 45.
    return SetIdProperty(m_eType == 34 ? 39 : 93, pElem);
}

int JnPEBase::fCanSetObj(JnObjType* pType, int iPropId)
{
    if (!pType) return 0;
    if (pType == pk_TYPE_Topic && iPropId == 70) return 1;
    // Accepted whatever property is named, because fSetObj sends such an object to property 37.
    if (pType == pk_TYPE_Value && m_eType == 38) return 1;
    // -1 means that the caller named no property, and the text is assumed. Class 1 elements refuse
    // fields, attributes and variables in that case only; with property 5 named outright they are
    // judged by its type.
    if (iPropId == -1) {
        if ((pType == pk_TYPE_Field || pType == pk_TYPE_Attribute || pType == pk_TYPE_Variable) && fIsClass(1))
            return 0;
        iPropId = 5;
    }
    return eGetPropertyType(iPropId) == PVT_RICHTEXT;
}

int JnPEBase::fSetObj(JnPEChgeCommand*, JnObj* pObj, int iPropId, const char* pszReplace)
{
    if (!pObj || !fCanSetObj(pObj->pkGetObjType(), iPropId)) return 0;
    if (pObj->pkGetObjType() == pk_TYPE_Value && m_eType == 38) iPropId = 37;
    if (iPropId == -1) iPropId = 5;
    // A property that is not rich text holds the object itself, so its value must be an object
    // value; any other type fails with 0.
    if (eGetPropertyType(iPropId) != PVT_RICHTEXT) {
        JnProperty* pProp = pkGetCreateProperty(iPropId);
        if (!pProp) return 0;
        std::unique_ptr<JnStoreValue> pValue(pProp->pkCreateStoreValueInstance());
        auto* pObjValue = dynamic_cast<JnSvJnObj*>(pValue.get());
        if (!pObjValue) return 0;
        pObjValue->SetObj(pObj);
        return fSetPropertyValue(iPropId, pObjValue, pProp);
    }
    std::string strText;
    // The present text is read in its editable form, so that references already in it are written
    // back as references along with the new one.
    if (std::unique_ptr<JnStoreValue> pValue = ReadValue(iPropId)) strText = EditForm(*this, pValue.get());
    strText += " ";
    RyString strRef;
    GetObjEmbeddedRef(pObj, strRef);
    // Only the first occurrence of pszReplace is replaced. When it is null, empty or not found,
    // the reference goes to the end: "Name" becomes "Name", a blank and the reference.
    const size_t at = pszReplace && *pszReplace ? strText.find(pszReplace) : std::string::npos;
    if (at != std::string::npos)
        strText.replace(at, std::strlen(pszReplace), strRef.c_str());
    else
        strText += strRef.c_str();
    return fSetPropertyValue(iPropId, strText.c_str());
}

int JnPEBase::fCopyChildPropertyValue(int iPropId, JnStoreValue* pValue, JnPnlElem* pChild)
{
    // Property 0 of a child is its layout position, carried over as text so that the two values
    // may differ in type.
    if (iPropId != 0 || !pChild || !pValue) return 0;
    std::unique_ptr<JnStoreValue> pPair = pChild->ReadValue(kPropLayoutPosition);
    if (!pPair) return 0;
    // One byte more than the text for the terminating zero; a negative length counts as an empty
    // text.
    std::vector<char> buf(static_cast<size_t>(std::max(pPair->iGetTextLength(), 0)) + 1, '\0');
    pPair->fCopyStringValue(buf.data());
    return pValue->fSetValue(buf.data()) ? PF_COMPUTED : 0;
}

// ---- Dropped objects

int JnPEBase::fCanAddObj(JnObj* pObj)
{
    // Only a type 35 element takes dropped objects, of any type but interfaces and packages.
    if (!pObj || m_eType != 35) return 0;
    JnObjType* pType = pObj->pkGetObjType();
    return pType != pk_TYPE_Interface && pType != pk_TYPE_Package;
}

int JnPEBase::fAddObj(JnPEChgeCommand* pCmd, JnObj* pObj, JnContainer<JnPnlElem>& out)
{
    // Other types answer 1 without creating anything, so a caller has to look into the out list to
    // see whether an element was made.
    if (m_eType != 35) return 1;
    if (!fCanAddObj(pObj) || !m_pPanel) return 0;
    JnPnlElem* pCtrl = CreatePanelElement(m_pPanel, 20, nullptr);
    if (!pCtrl) return 0;
    pCtrl->LoadFromTable();
    fAddPanelElement(pCtrl);
    out.AddToTail(pCtrl);
    // The control stays, and the call succeeds, even when it cannot take the object.
    if (pCtrl->fCanSetObj(pObj->pkGetObjType(), -1)) pCtrl->fSetObj(pCmd, pObj, -1, nullptr);
    // Without this flag x and y are not read, and the control's position is left alone.
    if (pCmd && (pCmd->iFlags & JnPEChgeCommand::kHasPosition)) {
        JnSvPoint at;
        at.SetPair(pCmd->x, pCmd->y);
        pCtrl->fSetPropertyValue(kPropPosition, &at, nullptr);
    }
    return 1;
}

// ---- Loading and deleting

void JnPEBase::ElementLoaded()
{
    // An element of type 16 keeps its own text only when it is a base element; otherwise the
    // loaded text is dropped.
    if (m_eType == 16 && !fIsBase()) pkGetPropertySet()->fDeleteProperty(kPropText);
}

void JnPEBase::ElementDeleted(JnPnlElem* pElem)
{
    // The deleted element is still read after this call, so the base class must not free it.
    JnPnlElem::ElementDeleted(pElem);
    if (!pElem || !pElem->fIsClass(10)) return;
    JnPnlElem* pEvent = pElem->pkGetIdProperty(kPropEvent);
    // The key target is tried only when no event is found. ResetMappedState then ignores it unless
    // it is of type 13.
    if (!pEvent) pEvent = pElem->pkGetIdProperty(kPropKeyTarget);
    ResetMappedState(pEvent);
}

// ---- The element core's reference and colour helpers

JnPnlElem* JnPnlElem::pkGetIdProperty(int iPropId)
{
    if (!m_pPanel) return nullptr;
    std::unique_ptr<JnStoreValue> pValue = ReadValue(iPropId);
    auto* pRef = dynamic_cast<JnSvPElemId*>(pValue.get());
    // A reference type of 0 means that no element is referenced, so the panel is not searched.
    if (!pRef || pRef->GetRef().iType == 0) return nullptr;
    return m_pPanel->pkGetElement(pRef->GetRef().iType, pRef->GetRef().id);
}

int JnPnlElem::SetIdProperty(int iPropId, JnPnlElem* pElem)
{
    JnProperty* pProp = pkGetCreateProperty(iPropId);
    if (!pProp) return 0;
    std::unique_ptr<JnStoreValue> pValue(pProp->pkCreateStoreValueInstance());
    auto* pRef = dynamic_cast<JnSvPElemId*>(pValue.get());
    if (!pRef) return 0;
    JnPElemRef ref;
    // A null element stores a default reference in place of the old one.
    if (pElem) {
        ref.iType = pElem->eGetType();
        ref.id = pElem->rkGetId();
    }
    pRef->SetRef(ref);
    return fSetPropertyValue(iPropId, pRef, pProp);
}

int JnPnlElem::fGetColorProperty(int iPropId, Color* pColor)
{
    std::unique_ptr<JnStoreValue> pValue = ReadValue(iPropId);
    if (!pValue) return 0;
    // System colours are resolved to real ones before the bytes are split. Red is the lowest byte:
    // 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF.
    const COLORREF c = RySysColorSupport::TranslateSysColor(static_cast<COLORREF>(pValue->lGetValue()));
    // A caller may pass null to learn only whether the property has a value.
    if (pColor)
        *pColor =
            Color(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
    return 1;
}
