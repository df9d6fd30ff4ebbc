// What the C# family's panel writers of both dialects read of a panel element: its own values
// of a property (not those it inherits), a view's text of a property, its name.
#pragma once

#include "platform/ryutil/rytypes.h"

#include <string>

class JnGenPnlElem;
class JnObj;
class JnPnlElem;

// Whether the element has a value of its own of the property.
bool fHasOwnProp(JnPnlElem* pElem, int iPropId);
// The element's own number of the property; lDefault when it has none.
LONG lOwnProp(JnPnlElem* pElem, int iPropId, LONG lDefault = 0);
// The element's own object of the property; null when it has none.
JnObj* pobjOwnProp(JnPnlElem* pElem, int iPropId);
// The view's text of the property; "" without a view.
std::string ViewPropText(JnGenPnlElem* pView, int iPropId);
// The element's own name; "" for none.
std::string ElemOwnName(JnPnlElem* pElem);
// The file name after the last backslash (all of it without one).
std::string FileTitle(const std::string& str);
