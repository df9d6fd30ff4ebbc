// The panel utilities.
#include "panel/main/jnpnlutils.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpeclasses.h"
#include "panel/data/jnpnlelem.h"
#include "panel/data/jnpnlelemgen.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/prop/jnsvalues.h"

#include "platform/ryutil/ryassert.h"

#include "platform/ryutil/rydefault.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjfullname.h"
#include "repository/object/jnpnlobj.h"
#include "repository/object/jnregion.h"
#include "repository/object/jntriple.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/jnapplication.h"
#include "repository/genobj/jngenfld.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/utils/jnrputils.h"
#include "repository/utils/rycallbacks.h"

#include "resources/ids/panellayout.h"
#include "tables/rypnpids.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <memory>
#include <strings.h>

namespace {
int32_t lColumnOf(JnPnlElem* pElem)
{
    // An element without a readable column gets -1 and so sorts before column 0.
    LONG lColumn = -1;
    if (!pElem || !pElem->fCopyPropertyValue(kPropColumn, &lColumn)) return -1;
    return lColumn;
}

// The model object of an element (property 4).
JnObj* pobjModelObjectOf(JnPnlElem* pElem)
{
    std::unique_ptr<JnStoreValue> p = pElem->ReadValue(kPropObject);
    auto* pValue = dynamic_cast<JnSvJnObj*>(p.get());
    return pValue ? pValue->pobjGetObj() : nullptr;
}

// For an element of type 48 the column is read from its parent, so SortJavaColumns orders such
// elements by where the parent stands.
JnPnlElem* pkColumnElement(JnPnlElem* pElem) { return pElem && pElem->eGetType() == 48 ? pElem->pkGetParent() : pElem; }

constexpr const char* kSource = "Src\\Main\\Pnutils";
} // namespace

// ---- Coordinates

void ConvertSizeUnits(JnPnlElem* pElem, int fToPixels, JnDevPair& size)
{
    // The pair is wrapped in a size value, and the point version below in a point value, so that
    // the panel knows what it converts. Without an element or panel the pair stays as it was, with
    // no sign to the caller.
    JnPanel* pPanel = pElem ? pElem->pkGetPanel() : nullptr;
    if (!pPanel) return;
    JnSvSize value;
    value.SetPair(size.x, size.y);
    pPanel->ConvertUnits(pElem, fToPixels, &value);
    size = {static_cast<int>(value.GetPair().a), static_cast<int>(value.GetPair().b)};
}

void ConvertPointUnits(JnPnlElem* pElem, int fToPixels, JnDevPair& point)
{
    JnPanel* pPanel = pElem ? pElem->pkGetPanel() : nullptr;
    if (!pPanel) return;
    JnSvPoint value;
    value.SetPair(point.x, point.y);
    pPanel->ConvertUnits(pElem, fToPixels, &value);
    point = {static_cast<int>(value.GetPair().a), static_cast<int>(value.GetPair().b)};
}

void ConvertCoordUnits(JnPnlElem* pElem, int fToPixels, bool fHorizontal, int& iValue)
{
    JnPanel* pPanel = pElem ? pElem->pkGetPanel() : nullptr;
    if (!pPanel) return;
    // A single number does not tell its axis, so the value's type carries it to the panel.
    JnStoreValue value(fHorizontal ? PVT_XCOORD : PVT_YCOORD);
    value.SetValue(iValue);
    pPanel->ConvertUnits(pElem, fToPixels, &value);
    iValue = static_cast<int>(value.lGetValue());
}

void SizePixelsToUnits(JnPnlElem* pElem, JnDevPair& size) { ConvertSizeUnits(pElem, 0, size); }
void SizeUnitsToPixels(JnPnlElem* pElem, JnDevPair& size) { ConvertSizeUnits(pElem, 1, size); }
void PointPixelsToUnits(JnPnlElem* pElem, JnDevPair& point) { ConvertPointUnits(pElem, 0, point); }
void PointUnitsToPixels(JnPnlElem* pElem, JnDevPair& point) { ConvertPointUnits(pElem, 1, point); }
void XUnitsToPixels(JnPnlElem* pElem, int& iValue) { ConvertCoordUnits(pElem, 1, true, iValue); }
void YPixelsToUnits(JnPnlElem* pElem, int& iValue) { ConvertCoordUnits(pElem, 0, false, iValue); }
void YUnitsToPixels(JnPnlElem* pElem, int& iValue) { ConvertCoordUnits(pElem, 1, false, iValue); }

bool fReadPair(JnPnlElem* pElem, int iPropId, LONG& a, LONG& b)
{
    std::unique_ptr<JnStoreValue> pValue = pElem ? pElem->ReadValue(iPropId) : nullptr;
    auto* pPair = dynamic_cast<JnSvPoint*>(pValue.get());
    if (!pPair) return false;
    a = pPair->GetPair().a;
    b = pPair->GetPair().b;
    return true;
}

int SortColumns(JnPnlElem* pA, JnPnlElem* pB)
{
    const int32_t lA = lColumnOf(pA);
    const int32_t lB = lColumnOf(pB);
    // Comparing instead of subtracting keeps the sign right even for columns far apart, where a
    // difference could overflow.
    return lA < lB ? -1 : lA > lB ? 1 : 0;
}

int SortJavaColumns(JnPnlElem* pA, JnPnlElem* pB) { return SortColumns(pkColumnElement(pA), pkColumnElement(pB)); }

int SortCSharpColumns(JnPnlElem* pA, JnPnlElem* pB) { return SortJavaColumns(pA, pB); }

int fSetImeModeFromField(JnPnlElem* pElem, int iPropId)
{
    if (!pElem) return 0;
    char szValue[1024];
    // A value already present wins and counts as success, without asking the model. The buffer
    // serves only this test; its content is not used.
    if (pElem->fCopyPropertyValue(iPropId, szValue)) return 1;
    // The field is the element itself when it is of class 6, else its nearest ancestor of that
    // class.
    JnPnlElem* pField = pElem->fIsClass(6) ? pElem : pElem->pkGetParentOfClass(6);
    JnObj* pObj = pField ? pobjModelObjectOf(pField) : nullptr;
    if (!pObj) return 0;
    // The verb below is followed from a field, so an attribute is replaced by the object it
    // belongs to, when it has one.
    if (pObj->pkGetObjType() == pk_TYPE_Attribute && pObj->pobjGetScope()) pObj = pObj->pobjGetScope();
    RyQueryStoreClient queries;
    JnObj* pIme = GetTargetObject(queries.GetQueryStore(), pObj, pk_VERB_FldImeSys);
    if (!pIme || !pIme->pszGetName()) return 0;
    std::string strName = pIme->pszGetName();
    std::transform(strName.begin(), strName.end(), strName.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // In the table's order, each anywhere in the name: "none" before "on".
    static const char* const kModes[] = {
        "none", "on", "off", "disabled", "dbcs_roman", "dbcs_katakana", "dbcs_hiragana", "sbcs_roman", "sbcs_katakana"};
    // The index of the first match is the value stored, so the table's order is part of the data.
    // "DBCS_Roman" is lowered to "dbcs_roman", contains none of the first four words and stores 4.
    for (LONG l = 0; l < static_cast<LONG>(std::size(kModes)); ++l)
        if (strName.find(kModes[l]) != std::string::npos) {
            pElem->fSetPropertyValue(iPropId, l, 0);
            break;
        }
    // Success here means that the model had a named mode object; it is also returned when no word
    // matched and nothing was set.
    return 1;
}

namespace {
// The usage of the field's first edited label: its qualifier's name, "Output" without one;
// empty when the field has no edited label.
std::string UsageOfEditedLabel(JnQrySto* pStore, JnObj* pField, JnVerb* pUsageVerb)
{
    JnQryObj* pQry = pStore ? pStore->pkQueryReal(pField) : nullptr;
    JnContainer<JnQryTrp> labels;
    if (!pQry || pQry->iQueryTriples(labels, pk_VERB_FldEditedLbl, 0, 0) <= 0) return {};
    // The count tested above is positive, so the list has a first entry. Only that label is looked
    // at, even when the field has several.
    JnQryTrp* pLabel = *labels.begin();
    JnContainer<JnQryTrp> usages;
    if (pLabel && pLabel->iQueryTriples(usages, pUsageVerb, 0, 0) > 0)
        for (JnQryTrp* pUsage : usages)
            if (JnQryObj* pTarget = pUsage ? pUsage->pkGetTarget() : nullptr) {
                char szName[JnObj::kNameBufLen] = "";
                pTarget->pszGetQryName(szName, sizeof szName);
                return szName;
            }
    return "Output";
}
} // namespace

// Takes one of three routes: the label usage is stored as a word, properties 105 and 106 become
// temporary objects, and the rest store the verb's target as an object value.
int fSetPropertyFromModel(JnPnlElem* pElem, int iPropId, JnObj* pObj, JnVerb* pVerb)
{
    if (!pElem || !pObj || !pVerb) return 0;
    // A verb that starts at a field cannot be followed from an attribute, so the attribute's scope
    // takes its place.
    if (pObj->pkGetObjType() == pk_TYPE_Attribute && pVerb->pkGetSourceType() == pk_TYPE_Field && pObj->pobjGetScope())
        pObj = pObj->pobjGetScope();
    RyQueryStoreClient queries;
    JnVerb* pUsageVerb = pk_VERB_FldEditedLbl ? pk_VERB_FldEditedLbl->Qualifier() : nullptr;
    if (pUsageVerb && pVerb == pUsageVerb) {
        const std::string strUsage = UsageOfEditedLabel(queries.GetQueryStore(), pObj, pUsageVerb);
        if (strUsage.empty()) return 0;
        // Another qualifier name is not a usage and must not reach the property; case does not
        // matter.
        if (strcasecmp(strUsage.c_str(), "Input") != 0 && strcasecmp(strUsage.c_str(), "Output") != 0 &&
            strcasecmp(strUsage.c_str(), "Both") != 0)
            return 0;
        // A text that the element already has is kept, and 0 tells the caller that nothing was
        // set.
        if (!pElem->ReadText(iPropId).empty()) return 0;
        return pElem->fSetPropertyValue(iPropId, strUsage.c_str());
    }
    JnObj* pTarget = GetTargetObject(queries.GetQueryStore(), pObj, pVerb);
    auto* pBase = dynamic_cast<JnPEBase*>(pElem);
    // This comes before the null test below, so the temporary object is set even when the target
    // is null, though the result is then 0.
    if (iPropId == 105 || iPropId == 106) {
        // The help topic and the edit mask are kept as the element's temporary objects.
        if (pBase) pBase->fSetTemporaryObject(iPropId, pTarget);
        return pTarget && pBase ? 1 : 0;
    }
    if (!pTarget) return 0;
    JnSvJnObj value;
    value.SetObj(pTarget);
    return pElem->fSetPropertyValue(iPropId, &value, nullptr);
}

JnObj* pobjFindOrCreateVariable(const char* pszName, LONG surVariable)
{
    if (!pk_TYPE_Variable) return nullptr;
    // The surrogate decides; the name is used only for a new variable when no object has that
    // surrogate.
    if (JnObj* p = pk_TYPE_Variable->FindObject(surVariable)) return p;
    JnLocalMdl* pMdl = pk_APP ? pk_APP->pkLocalMdl : nullptr;
    return pMdl ? pMdl->NewObject(pszName, pk_TYPE_Variable, nullptr) : nullptr;
}

int fAddObjectToPanel(JnObj* pPanelObj, JnObj* pObj, const char* pszVariable, LONG surVariable)
{
    auto* pPanel = dynamic_cast<JnPnlObj*>(pPanelObj);
    JnLocalMdl* pMdl = pk_APP ? pk_APP->pkLocalMdl : nullptr;
    if (!pPanel || !pObj || !pMdl) return 0;
    JnObjType* pType = pPanel->pkGetObjType();
    if (pType != pk_TYPE_Panel && pType != pk_TYPE_Page && pType != pk_TYPE_Report) return 0;
    JnObj* pVariable = pobjFindOrCreateVariable(pszVariable, surVariable);
    if (JnRegion* pRegion = pVariable ? pPanel->pkGetRegion(pVariable) : nullptr) {
        // An object that the variable's region already refers to is not added a second time; 0 is
        // returned before anything is created.
        if (pRegion->fHasObjectReference(pObj)) return 0;
        pRegion->AddLocalIncludeObject(pObj);
    }
    JnVerb* pDisplay = nullptr;
    JnVerb* pForVariable = nullptr;
    // The panel object supplies the verbs, since panels, pages and reports may differ in them: one
    // to show the object, one to tie that showing to a variable.
    if (pObj->pkGetObjType() == pk_TYPE_Field) {
        pDisplay = pPanel->pkGetFldVerb();
        pForVariable = pPanel->pkGetFldContVerb();
    } else if (pObj->pkGetObjType() == pk_TYPE_Attribute) {
        pDisplay = pPanel->pkGetAtrVerb();
        pForVariable = pPanel->pkGetAtrContVerb();
    } else if (pObj->pkGetObjType() == pk_TYPE_View) {
        pDisplay = pPanel->pkGetVwVerb();
        pForVariable = pPanel->pkGetVwContVerb();
    }
    if (!pDisplay) return 0;
    JnTriple* pTriple = pMdl->CreateTriple(pPanel, pDisplay, pObj, 1);
    if (!pTriple) return 1;
    // The source of this second triple is the first triple, not the panel, so the variable belongs
    // to this one display of the object.
    if (pVariable && pForVariable) pMdl->CreateTriple(pTriple, pForVariable, pVariable, 1);
    return 1;
}

int iExpandObjOccurrences(const JnContainer<JnObj>& objects, std::vector<JnObjOccurrence>& out)
{
    JnPnlObjStore* pStore = JnPnlObjStore::pkGetPnlObjStore();
    for (JnObj* pObj : objects) {
        if (!pObj) continue;
        // An object with 3 occurrences becomes three entries numbered 1 to 3; one without
        // occurrences becomes a single entry numbered 0. Later code can thus tell a plain field
        // from the first of several.
        const int n = pStore ? pStore->iGetFieldOccurs(pObj) : 0;
        if (n <= 0) {
            out.push_back({pObj, 0});
            continue;
        }
        for (int i = 1; i <= n; ++i) out.push_back({pObj, i});
    }
    // The result counts the whole list, including entries that were in it before the call, because
    // the function appends.
    return static_cast<int>(out.size());
}

int iGetViewObjOccurrences(JnRegion* pRegion, JnObj* pView, std::vector<JnObjOccurrence>& out)
{
    if (!pRegion) return static_cast<int>(out.size());
    JnContainer<JnObj> objects;
    pRegion->iGetObjectsInView(pView, &objects);
    return iExpandObjOccurrences(objects, out);
}

int iGetNonViewObjOccurrences(JnRegion* pRegion, std::vector<JnObjOccurrence>& out)
{
    if (!pRegion) return static_cast<int>(out.size());
    JnContainer<JnObj> objects;
    pRegion->iGetObjectsNotInView(&objects);
    return iExpandObjOccurrences(objects, out);
}

int fRemoveObjOccurrence(std::vector<JnObjOccurrence>& list, const JnObjOccurrence& occurrence)
{
    // Object and number must both match, and only the first such entry goes, so a duplicate would
    // stay.
    auto it = std::find_if(list.begin(), list.end(), [&](const JnObjOccurrence& o) {
        return o.pObj == occurrence.pObj && o.lOccurrence == occurrence.lOccurrence;
    });
    if (it == list.end()) return 0;
    list.erase(it);
    return 1;
}

namespace {
LONG lOccurrenceOf(JnPnlElem* pElem)
{
    LONG l = 0;
    // An unreadable occurrence reads as 0, the same as an element that does not repeat.
    return pElem->fCopyPropertyValue(kPropOccurrence, &l) ? l : 0;
}

// The i-th (from 1) of the objects; null past the end.
JnObj* pobjNth(const JnContainer<JnObj>& objects, int i)
{
    // Counting starts at 1, so an index of 0 or less finds nothing either.
    int n = 0;
    for (JnObj* p : objects)
        if (++n == i) return p;
    return nullptr;
}

std::string ShownName(JnObj* pObj) { return pObj ? FullName(pObj) : "<?>"; }

void LogStructureFault(int iMsgId, const std::string& strA, const std::string& strB = {})
{
    if (RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks())
        pCallbacks->ErrorLog(iMsgId, strA.c_str(), strB.c_str());
}
} // namespace

// Finds the field that an occurrence really stands for, in two steps: a field inside a structure
// is carried over to the structure the parent shows, then an array field is narrowed to the
// element with the occurrence's number. Null means that no substitute applies or that the lookup
// failed.
JnObj* pobjGetArrayElementField(JnPnlElem* pElem)
{
    if (!pElem) return nullptr;
    // The element's own object, else the model object it shows (property 4).
    JnObj* pObj = pElem->pobjGetObj();
    if (!pObj) pObj = pobjModelObjectOf(pElem);
    if (!pObj) return nullptr;
    bool fOccurrence = false;
    // One positive occurrence on the element or on the unbroken run of type 23 and 47 parents
    // above it is enough. The first parent of another type ends the climb.
    for (JnPnlElem* p = pElem; p && !fOccurrence && (p->eGetType() == 23 || p->eGetType() == 47); p = p->pkGetParent())
        fOccurrence = lOccurrenceOf(p) > 0;
    if (!fOccurrence) return nullptr;

    JnObj* pFound = nullptr;
    JnObj* pScope = pObj->pkGetObjType() == pk_TYPE_Field ? pObj->pobjGetScope() : nullptr;
    if (pScope && pScope->pkGetObjType() == pk_TYPE_Field) {
        JnObj* pStructure = nullptr;
        if (JnPnlElem* pParent = pElem->pkGetParent()) {
            RyGenCppPnlElem gen(0, pParent);
            pStructure = gen.pobjGetField();
        }
        // The two structures are matched by position, not by name: the third field included in the
        // scope becomes the third one of the parent's structure. When both are the same, the field
        // is already the right one.
        if (pStructure != pScope) {
            JnGenFld scope(pScope, nullptr, 0, 0);
            JnContainer<JnObj> included;
            scope.iGetIncludedFields(included);
            int i = 0;
            int n = 0;
            for (JnObj* p : included) {
                ++n;
                if (p == pObj) {
                    i = n;
                    break;
                }
            }
            // Position 0 means that the scope does not include the field. This is tested before
            // the null structure, so the message may have to name a missing structure; ShownName
            // then gives "<?>".
            if (i == 0) {
                LogStructureFault(kMsgPnlScoperIncludes, ShownName(pObj), ShownName(pStructure));
                return nullptr;
            }
            if (!pStructure) {
                LogStructureFault(kMsgPnlScoperCorrupt, ShownName(pObj));
                return nullptr;
            }
            JnGenFld structure(pStructure, nullptr, 0, 0);
            JnContainer<JnObj> fields;
            structure.iGetIncludedFields(fields);
            pObj = pobjNth(fields, i);
            // The parent's structure may have fewer fields than the position asks for; the lookup
            // then gives null and must not go on.
            RY_ASSERT(pObj, return nullptr);
        }
        pFound = pObj;
    }
    // Only the element's own number counts here. When just a parent repeats, the field found
    // through the structure is returned as it is.
    const LONG lOccurrence = lOccurrenceOf(pElem);
    if (lOccurrence > 0 && pObj->pkGetObjType() == pk_TYPE_Field) {
        JnGenFld field(pObj, nullptr, 0, 0);
        if (field.fIsArray()) {
            JnContainer<JnObj> elements;
            field.iGetArrayElements(elements);
            // Occurrence numbers and pobjNth both start at 1, so occurrence 2 takes the second
            // array element without adjustment.
            JnObj* pElement = pobjNth(elements, static_cast<int>(lOccurrence));
            RY_ASSERT(pElement, return nullptr);
            return pElement;
        }
    }
    // Still null when the field lies in no structure and is not an array, even though an
    // occurrence was found.
    return pFound;
}

JnPnlElem* pkGetFieldElement(JnPnlElem* pElem)
{
    // The search starts with the element itself, so a field element returns itself.
    for (JnPnlElem* p = pElem; p; p = p->pkGetParent())
        if (p->eGetType() == 23 || p->eGetType() == 47) return p;
    return nullptr;
}

int fIsNewName(const char* pszName, const std::vector<std::string>& names)
{
    // An empty name is refused along with one made of blanks only, since both lengths are then
    // equal. Other white space, such as a tab, counts as a character.
    if (!pszName || std::strspn(pszName, " ") == std::strlen(pszName)) return 0;
    for (const std::string& str : names)
        if (strcasecmp(str.c_str(), pszName) == 0) return 0;
    return 1;
}

JnPnlElem* pkFindEventByName(const JnContainer<JnPnlElem>& events, const char* pszName)
{
    for (JnPnlElem* p : events)
        if (strcasecmp(p->rkGetName().c_str(), pszName ? pszName : "") == 0) return p;
    return nullptr;
}

namespace {
// -1 marks the setting as not read yet.
int g_iPanelMigration = -1;
} // namespace

int fIsPanelMigration()
{
    // The setting is read on the first call and then kept, so a later change shows only after
    // ResetPanelMigration.
    if (g_iPanelMigration == -1) g_iPanelMigration = GetDefault("Migration", "PanelMigration", 0);
    return g_iPanelMigration;
}

void ResetPanelMigration() { g_iPanelMigration = -1; }
