// Free functions shared by the element classes, the designer and the generators: coordinates
// between the panel's units and pixels, the order of grid columns, the IME mode of an entry control from its field,
// putting a field on a panel, element properties from model triples, occurrences of array fields, the array element of
// a field element, the field element of an element, name checks and the migration setting.
#pragma once

#include "panel/win/jnpnldevice.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rytypes.h"

#include <string>
#include <vector>

class JnObj;
class JnPnlElem;
class JnRegion;
class JnVerb;

// Coordinates between the element's panel's units and pixels, in place; the panel's
// ConvertUnits does the arithmetic. Nothing without an element or its panel.
void ConvertSizeUnits(JnPnlElem* pElem, int fToPixels, JnDevPair& size);
void ConvertPointUnits(JnPnlElem* pElem, int fToPixels, JnDevPair& point);
void ConvertCoordUnits(JnPnlElem* pElem, int fToPixels, bool fHorizontal, int& iValue);
void SizePixelsToUnits(JnPnlElem* pElem, JnDevPair& size);
void SizeUnitsToPixels(JnPnlElem* pElem, JnDevPair& size);
void PointPixelsToUnits(JnPnlElem* pElem, JnDevPair& point);
void PointUnitsToPixels(JnPnlElem* pElem, JnDevPair& point);
void XUnitsToPixels(JnPnlElem* pElem, int& iValue);
void YPixelsToUnits(JnPnlElem* pElem, int& iValue);
void YUnitsToPixels(JnPnlElem* pElem, int& iValue);

// The point or size an element holds under the property id; false when it holds none.
bool fReadPair(JnPnlElem* pElem, int iPropId, LONG& a, LONG& b);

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

// An element property from a model triple: the verb's first target (an attribute's field for
// a verb from fields); 105 and 106 are set to no object when there is none (then 0). For the
// qualifier verb of the edited label the property (325) gets the label's usage by name,
// "Input", "Output" or "Both", unless the element already shows a text for it; a label
// without a usage counts as "Output" (nothing is created in the model).
int fSetPropertyFromModel(JnPnlElem* pElem, int iPropId, JnObj* pObj, JnVerb* pVerb);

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
// Each object as (object, 0) when it is no array, else (object, 1) to (object, n) for its n
// occurrences in the panel object store. The length of the output.
int iExpandObjOccurrences(const JnContainer<JnObj>& objects, std::vector<JnObjOccurrence>& out);
// The region's objects that come from the view, or that stand for themselves, expanded.
int iGetViewObjOccurrences(JnRegion* pRegion, JnObj* pView, std::vector<JnObjOccurrence>& out);
int iGetNonViewObjOccurrences(JnRegion* pRegion, std::vector<JnObjOccurrence>& out);
// Removes the first pair of the same object and occurrence: 1 when one was found.
int fRemoveObjOccurrence(std::vector<JnObjOccurrence>& list, const JnObjOccurrence& occurrence);

// The model field a field element stands for when it or a field element above it shows one
// occurrence of an array (property 151): a field of a structure is taken from the structure
// the parent element generates, and an occurrence number picks the array's element. Null
// otherwise. A structure whose includes are broken is logged (12751, 12752), never shown in
// a box, so a batch generation goes on.
JnObj* pobjGetArrayElementField(JnPnlElem* pElem);

// The element itself or its nearest ancestor of type 23 or 47; null when none.
JnPnlElem* pkGetFieldElement(JnPnlElem* pElem);

// 0 for an empty or blank name, or one of the names ignoring case; else 1.
int fIsNewName(const char* pszName, const std::vector<std::string>& names);
// The first element whose name is the name ignoring case; null when none.
JnPnlElem* pkFindEventByName(const JnContainer<JnPnlElem>& events, const char* pszName);

// "PanelMigration" of section "Migration" (default 0), read once per process.
int fIsPanelMigration();
// The next fIsPanelMigration reads the profile again (a session that changed it).
void ResetPanelMigration();
