// The panel utilities.
#include "panel/main/jnpnlutils.h"

#include "panel/data/jnpnlelem.h"
#include "panel/prop/jnsvalues.h"

#include "platform/ryutil/rydefault.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnpnlobj.h"
#include "repository/object/jnregion.h"
#include "repository/object/jntriple.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnrputils.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <memory>
#include <strings.h>

namespace {
int32_t lColumnOf(JnPnlElem* pElem)
{
    LONG lColumn = -1;
    if (!pElem || !pElem->fCopyGenPropertyValue(97, &lColumn, PVV_RAW)) return -1;
    return lColumn;
}

// The model object of an element (property 4).
JnObj* pobjModelObjectOf(JnPnlElem* pElem)
{
    std::unique_ptr<JnStoreValue> p = pElem->ReadValue(4);
    auto* pValue = dynamic_cast<JnSvJnObj*>(p.get());
    return pValue ? pValue->pobjGetObj() : nullptr;
}

JnPnlElem* pkColumnElement(JnPnlElem* pElem) { return pElem && pElem->eGetType() == 48 ? pElem->pkGetParent() : pElem; }
} // namespace

int SortColumns(JnPnlElem* pA, JnPnlElem* pB)
{
    const int32_t lA = lColumnOf(pA);
    const int32_t lB = lColumnOf(pB);
    return lA < lB ? -1 : lA > lB ? 1 : 0;
}

int SortJavaColumns(JnPnlElem* pA, JnPnlElem* pB) { return SortColumns(pkColumnElement(pA), pkColumnElement(pB)); }

int SortCSharpColumns(JnPnlElem* pA, JnPnlElem* pB) { return SortJavaColumns(pA, pB); }

int fSetImeModeFromField(JnPnlElem* pElem, int iPropId)
{
    if (!pElem) return 0;
    char szValue[1024];
    if (pElem->fCopyGenPropertyValue(iPropId, szValue, PVV_RAW)) return 1;
    JnPnlElem* pField = pElem->fIsClass(6) ? pElem : pElem->pkGetParentOfClass(6);
    JnObj* pObj = pField ? pobjModelObjectOf(pField) : nullptr;
    if (!pObj) return 0;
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
    for (LONG l = 0; l < static_cast<LONG>(std::size(kModes)); ++l)
        if (strName.find(kModes[l]) != std::string::npos) {
            pElem->fSetPropertyValue(iPropId, l, 0);
            break;
        }
    return 1;
}

JnObj* pobjFindOrCreateVariable(const char* pszName, LONG surVariable)
{
    if (!pk_TYPE_Variable) return nullptr;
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
        if (pRegion->fHasObjectReference(pObj)) return 0;
        pRegion->AddLocalIncludeObject(pObj);
    }
    JnVerb* pDisplay = nullptr;
    JnVerb* pForVariable = nullptr;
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
    if (pVariable && pForVariable) pMdl->CreateTriple(pTriple, pForVariable, pVariable, 1);
    return 1;
}

int fRemoveObjOccurrence(std::vector<JnObjOccurrence>& list, const JnObjOccurrence& occurrence)
{
    auto it = std::find_if(list.begin(), list.end(), [&](const JnObjOccurrence& o) {
        return o.pObj == occurrence.pObj && o.lOccurrence == occurrence.lOccurrence;
    });
    if (it == list.end()) return 0;
    list.erase(it);
    return 1;
}

JnPnlElem* pkGetFieldElement(JnPnlElem* pElem)
{
    for (JnPnlElem* p = pElem; p; p = p->pkGetParent())
        if (p->eGetType() == 23 || p->eGetType() == 47) return p;
    return nullptr;
}

int fIsNewName(const char* pszName, const std::vector<std::string>& names)
{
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

int fIsPanelMigration()
{
    static const int s_fMigration = GetDefault("Migration", "PanelMigration", 0);
    return s_fMigration;
}
