/*
 * Each reader of an element or a view accepts a null pointer and answers with a fallback, and a
 * value object read from an element lives only until the helper returns.
 */
#include "program/gen/csharpgen/rycsharpelemprop.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelemgen.h"
#include "panel/prop/jnsvalues.h"
#include "platform/ryutil/rystring.h"

#include <memory>

bool fHasOwnProp(JnPnlElem* pElem, int iPropId) { return pElem && pElem->ReadValue(iPropId) != nullptr; }

LONG lOwnProp(JnPnlElem* pElem, int iPropId, LONG lDefault)
{
    std::unique_ptr<JnStoreValue> p = pElem ? pElem->ReadValue(iPropId) : nullptr;
    return p ? p->lGetValue() : lDefault;
}

JnObj* pobjOwnProp(JnPnlElem* pElem, int iPropId)
{
    std::unique_ptr<JnStoreValue> p = pElem ? pElem->ReadValue(iPropId) : nullptr;
    // A value of another kind fails the cast and gives null, just as a missing value does.
    auto* pObj = dynamic_cast<JnSvJnObj*>(p.get());
    return pObj ? pObj->pobjGetObj() : nullptr;
}

std::string ViewPropText(JnGenPnlElem* pView, int iPropId)
{
    RyString str;
    return pView ? pView->pszGetString(str, iPropId) : "";
}

std::string ElemOwnName(JnPnlElem* pElem)
{
    const char* psz = pElem ? pElem->pszGetName(nullptr, 0) : nullptr;
    return psz ? psz : "";
}

std::string FileTitle(const std::string& str)
{
    const size_t i = str.find_last_of('\\');
    // "img\a.bmp" gives "a.bmp"; a text that ends in a backslash gives "".
    return i == std::string::npos ? str : str.substr(i + 1);
}
