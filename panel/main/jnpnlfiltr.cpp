// Element filters and the filtering iterator.
#include "panel/main/jnpnlfiltr.h"

#include "panel/data/jnpnlelem.h"

#include "platform/ryutil/ryassert.h"
#include "tables/rypnpids.h"

namespace {
constexpr const char* kSource = "Src\\Main\\Pnefiltr";

// The event reference of an element: property 93 on type 45, else 34.
int fReadEventRef(JnPnlElem* pElem, JnPElemRef& ref)
{
    // The cast gives null both for an unset property and for a value of another kind; ref then
    // stays untouched.
    std::unique_ptr<JnStoreValue> p = pElem->ReadValue(pElem->eGetType() == 45 ? 93 : 34);
    auto* pRef = dynamic_cast<JnSvPElemId*>(p.get());
    if (!pRef) return 0;
    ref = pRef->GetRef();
    return 1;
}
} // namespace

int JnPnlFilter::fIsValid(JnPnlElem* pElem)
{
    RY_ASSERT(pElem, return 0);
    if (!pElem->fIsValid()) return 0;
    std::unique_ptr<JnStoreValue> pExists = pElem->ReadValue(kPropPresent);
    if (!pExists) return 0;
    if (!pElem->fIsFromTable() && !pElem->ReadValue(kPropCreationScope)) return 0;
    // Without the exist test, property 7 need only be readable: an element where it is 0 still
    // passes.
    int f = m_fExist ? pExists->lGetValue() != 0 : 1;
    if (f && m_fDisplay) {
        std::unique_ptr<JnStoreValue> pShown = pElem->ReadValue(kPropVisible);
        f = pShown ? pShown->lGetValue() != 0 : 1;
    }
    return f;
}

// The base test must come first in this and the other filters, since it rejects a null element
// before the element is used.
int JnPnlFilterType::fIsValid(JnPnlElem* pElem) { return JnPnlFilter::fIsValid(pElem) && pElem->eGetType() == m_eType; }

int JnPnlFilterClass::fIsValid(JnPnlElem* pElem) { return JnPnlFilter::fIsValid(pElem) && pElem->fIsClass(m_iClass); }

int JnPnlFilterAncestor::fIsValid(JnPnlElem* pElem)
{
    return JnPnlFilter::fIsValid(pElem) && m_pAncestor && pElem->fIsParent(m_pAncestor);
}

int JnPnlFilterMappedToEvent::fIsValid(JnPnlElem* pElem)
{
    if (!JnPnlFilter::fIsValid(pElem) || !m_pEvent) return 0;
    JnPElemRef ref;
    if (!fReadEventRef(pElem, ref)) return 0;
    // Type and id must both agree; the id alone does not name the event.
    return ref.iType == m_pEvent->eGetType() && m_pEvent->fIdEqual(ref.id);
}

int JnPnlFilterFromTable::fIsValid(JnPnlElem* pElem)
{
    if (!JnPnlFilter::fIsValid(pElem)) return 0;
    JnPnlElem* pParent = pElem->pkGetParent();
    if (!pParent) return 1;
    JnCtrlTypeInfo* pParentInfo = pParent->pkGetElementInfo();
    if (!pParentInfo) return 0;
    // The comparison is by pointer: the element must use the very type record that the parent's
    // table holds.
    for (const auto& pChild : pParentInfo->rkGetChildTypes())
        if (pChild.get() == pElem->pkGetElementInfo()) return 1;
    return 0;
}

int JnPnlFilterUserVisible::fIsValid(JnPnlElem* pElem)
{
    if (!JnPnlFilter::fIsValid(pElem) || !pElem->fIsVisible()) return 0;
    if (pElem->eGetType() != 16) return 1;
    JnPnlElem* pParent = pElem->pkGetParent();
    // An element of type 16 without a parent is not shown.
    return pParent && (pParent->lGetContext() & 0x3FF0010) != 0;
}

int JnPEIterator::Walk()
{
    int f;
    // The qualified call reaches the base iterator; a plain Walk would call itself. A result other
    // than 1 is handed on unchanged.
    while ((f = JnIterator<JnPnlElem>::Walk()) == 1)
        if (!m_pFilter || m_pFilter->fIsValid(Data())) return 1;
    return f;
}

int JnPEIterator::Seek(int n)
{
    // Counting starts at the front again, so Seek(3) ends on the third passing element wherever
    // the iterator stood before.
    ReStart();
    int f = 0;
    for (int i = 0; i < n; ++i)
        if (!(f = Walk())) break;
    return f;
}
