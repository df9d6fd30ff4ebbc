// Taking a region or a field out of the model's definition of a panel, page or report: the
// triples that bring it onto the layout go, and a field that is there only through a displayed
// view gets an omits-field triple instead. Run with fDo 0 the same code changes nothing and
// answers whether the removal can be done.
#pragma once

class JnObj;
class JnPnlElem;
class JnTriple;
class JnVerb;
class JnWinDevEdit;

// 1 when the region or field can be (fDo 0) or was (fDo 1) removed, else 0. A triple the
// model refuses to remove is logged; the answer is then 0 and the panel is not refreshed from
// the model (what was removed stays removed).
int fRemoveElementFromModel(JnPnlElem* pElem, JnWinDevEdit* pEditor, int fDo);
// The panel object's triples of the verb (to the target when given) that belong to the
// region of the variable: true when there are some and the verbs may be used. *pfRefused is
// set when the model refused to remove one.
bool fRemoveDisplayTriples(JnObj* pPanelObj, JnVerb* pVerb, JnObj* pTarget, JnObj* pVariable, int iKind, int fDo,
                           int* pfRefused = nullptr);
// True when a displayed view of the region has the field (omitted when fDo).
bool fOmitViewField(JnObj* pPanelObj, JnObj* pField, JnObj* pVariable, int iKind, int fDo);
// 1 when an omits triple for the attribute's field was (or could be) made.
int fOmitViewAttribute(JnObj* pPanelObj, JnVerb* pVerb, JnObj* pAttribute, JnObj* pVariable, int iKind, int fDo);
// Makes sure an unqualified omits triple from the displays-view triple to the field exists.
void AddOmitsFieldTriple(JnTriple* pDisplaysView, JnObj* pField, int iKind);
// Whether the view's fields contain the field (or, for an attribute, the attribute's field).
bool fViewHasField(JnObj* pView, JnObj* pObj);
// The object's first visible own triple of the verb, or null.
JnTriple* pkFindOwnTriple(JnObj* pObj, JnVerb* pVerb);
