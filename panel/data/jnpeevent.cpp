// Events and what maps to them: control events, menu items, keys and terminal field values;
// the mapped state and control states that follow an event.
#include "panel/data/jnpanel.h"
#include "panel/main/jnpnlfiltr.h"

#include "platform/ryutil/ryassert.h"
#include "tables/rypnpids.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {
// Ties events to the elements that use them: it finds the elements that refer to an event, derives
// from them whether the event is mapped, and passes control states on to them. The link is a
// property of the referring element, so an event finds its users by searching the panel by element
// type, and a link set from the event's side is handed to the other element to write. A deep state
// change runs from an event to the parents of its control events and to its menu items, and from a
// menu item to its tool buttons.
constexpr int kTypeEvent = 13;
constexpr int kTypeCtrlEvent = 16;
constexpr int kTypeToolButton = 34;
constexpr int kTypeFieldValue = 38;
constexpr int kTypeKey = 45;
constexpr int kTypeMenuItem = 25;

// The elements of the type that refer to the element through the property; an entry the
// panel lacks is an internal error when fRequired.
std::vector<JnPnlElem*> ReferringElements(JnPnlElem* pTarget, PElemType eType, int iPropId, bool fRequired)
{
    std::vector<JnPnlElem*> out;
    // A target without a panel is handled like a missing type entry: it asserts when fRequired,
    // and the list is empty either way.
    JnPanel* pPanel = pTarget->pkGetPanel();
    JnPnlElemType* pEntry = pPanel ? pPanel->pkGetElementType(eType) : nullptr;
    if (!pEntry) {
        if (fRequired) RyAssertFailed("Src\\Data\\Pnetypes", 1, nullptr);
        return out;
    }
    for (JnPnlElem* p : pEntry->rkGetElements()) {
        std::unique_ptr<JnStoreValue> pValue = p->ReadValue(iPropId);
        auto* pRef = dynamic_cast<JnSvPElemId*>(pValue.get());
        if (pRef && pRef->GetRef().iType == pTarget->eGetType() && pTarget->fIdEqual(pRef->GetRef().id))
            out.push_back(p);
    }
    return out;
}
} // namespace

// ---- Events

int JnPEEvent::fSetTemporaryPropertyValue(int iPropId, LONG lValue)
{
    if (iPropId != 108) return JnPEBase::fSetTemporaryPropertyValue(iPropId, lValue);
    // A negative value makes the next read of property 108 search again; 0 or 1 is then returned
    // as it stands.
    m_iMapped = static_cast<int>(lValue);
    SetDirtyProperty(kPropEventState);
    IncrementChangeNumber();
    return 1;
}

int JnPEEvent::fCopyDerivedPropertyValue(int iPropId, const JnPropDest& dest)
{
    if (iPropId != 108) return JnPEBase::fCopyDerivedPropertyValue(iPropId, dest);
    if (m_iMapped < 0) {
        // Hidden menu items count; hidden control events, field values and keys do not.
        const struct {
            PElemType eType;
            int fDisplay;
        } order[] = {{kTypeCtrlEvent, 1}, {kTypeMenuItem, 0}, {kTypeFieldValue, 1}, {kTypeKey, 1}};
        // This answer is kept for later reads, and it stays 0 when none of the four searches finds
        // an element.
        m_iMapped = 0;
        for (const auto& o : order) {
            JnPnlElemType* pEntry = m_pPanel ? m_pPanel->pkGetElementType(o.eType) : nullptr;
            JnPnlFilterMappedToEvent filter(this, -1, 1, o.fDisplay);
            if (pEntry && pEntry->fHasElement(&filter)) {
                m_iMapped = 1;
                break;
            }
        }
    }
    return dest.iCopyNumber(m_iMapped, PF_COMPUTED);
}

void JnPEEvent::SetState(int iState, int fDeep)
{
    JnPEBase::SetState(iState, fDeep);
    if (!fDeep) return;
    // The state goes to the control event's parent, and a control event without one is skipped.
    for (JnPnlElem* p : ReferringElements(this, kTypeCtrlEvent, kPropEvent, true))
        if (p->pkGetParent()) p->pkGetParent()->SetState(iState, fDeep);
    for (JnPnlElem* p : ReferringElements(this, kTypeMenuItem, kPropEvent, true)) p->SetState(iState, fDeep);
}

int JnPEEvent::fCanSetElement(PElemType eType, int)
{
    if (eType == kTypeCtrlEvent || eType == kTypeMenuItem || eType == kTypeKey) return 1;
    return eType == kTypeFieldValue && iPanelMode() == 4;
}

int JnPEEvent::fSetElement(JnPEChgeCommand* pCmd, JnPnlElem* pElem, int i)
{
    // The other element stores the link to this event. If it is null, unsuitable or refuses, the
    // base class gets its turn.
    if (pElem && fCanSetElement(pElem->eGetType(), i) && pElem->fSetElement(pCmd, this, i)) return 1;
    return JnPEBase::fSetElement(pCmd, pElem, i);
}

// ---- Control events and menu items

int JnPECtrlEvent::fCanSetElement(PElemType eType, int) { return eType == kTypeEvent; }

int JnPECtrlEvent::fSetElement(JnPEChgeCommand*, JnPnlElem* pElem, int i)
{
    if (!pElem || !fCanSetElement(pElem->eGetType(), i)) return 0;
    return SetIdProperty(kPropEvent, pElem);
}

void JnPEMenuItem::SetState(int iState, int fDeep)
{
    JnPECtrlEvent::SetState(iState, fDeep);
    if (!fDeep) return;
    // A panel without tool buttons is no error here, hence the false.
    for (JnPnlElem* p : ReferringElements(this, kTypeToolButton, kPropMenuItem, false)) p->SetState(iState, fDeep);
}

// ---- Field values

int JnPEFieldValue::fCanSetElement(PElemType eType, int i)
{
    if (eType == kTypeEvent) return iPanelMode() == 4;
    return JnPECtrl::fCanSetElement(eType, i);
}

int JnPEFieldValue::fSetElement(JnPEChgeCommand* pCmd, JnPnlElem* pElem, int i)
{
    // An event is settled here: outside mode 4 it is refused, not passed on to JnPECtrl.
    if (pElem && pElem->eGetType() == kTypeEvent)
        return fCanSetElement(kTypeEvent, i) && SetIdProperty(kPropEvent, pElem);
    return JnPECtrl::fSetElement(pCmd, pElem, i);
}
