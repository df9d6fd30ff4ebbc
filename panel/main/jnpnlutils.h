// Free functions shared by the element classes, the designer and the generators: the order of
// grid columns, the IME mode of an entry control from its field, putting a field on a panel,
// occurrences of array fields, the field element of an element, name checks and the
// migration setting.
#pragma once

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rytypes.h"

#include <string>
#include <vector>

class JnObj;
class JnPnlElem;

// Column order for the generators: property 97 of each element, -1 for a null element or no
// number. -1, 0 or 1.
int SortColumns(JnPnlElem* pA, JnPnlElem* pB);
// The same with an element of type 48 taken as its parent.
int SortJavaColumns(JnPnlElem* pA, JnPnlElem* pB);
int SortCSharpColumns(JnPnlElem* pA, JnPnlElem* pB);

// The IME mode (0 "none" to 8 "sbcs_katakana") that the field's IME system object names, set
// as the property when the element has no value for it. 0 without an element of class 6, its
// object or the system object; else 1, also when the name names no mode.
int fSetImeModeFromField(JnPnlElem* pElem, int iPropId);

// The Variable object of the surrogate; one of the name made in the local model when none.
JnObj* pobjFindOrCreateVariable(const char* pszName, LONG surVariable);
// Puts a field, attribute or view on a panel, page or report for the variable: the display
// triple and on it the variable triple. 0 when the panel object is of another type, the
// object of another kind, or the variable's region already references it.
int fAddObjectToPanel(JnObj* pPanelObj, JnObj* pObj, const char* pszVariable, LONG surVariable);

// An object and its occurrence: 0 for a field that is no array, 1 to n for the elements of
// an array of n.
struct JnObjOccurrence {
    JnObj* pObj = nullptr;
    int32_t lOccurrence = 0;
};
// Removes the first pair of the same object and occurrence: 1 when one was found.
int fRemoveObjOccurrence(std::vector<JnObjOccurrence>& list, const JnObjOccurrence& occurrence);

// The element itself or its nearest ancestor of type 23 or 47; null when none.
JnPnlElem* pkGetFieldElement(JnPnlElem* pElem);

// 0 for an empty or blank name, or one of the names ignoring case; else 1.
int fIsNewName(const char* pszName, const std::vector<std::string>& names);
// The first element whose name is the name ignoring case; null when none.
JnPnlElem* pkFindEventByName(const JnContainer<JnPnlElem>& events, const char* pszName);

// "PanelMigration" of section "Migration" (default 0), read once per process.
int fIsPanelMigration();
