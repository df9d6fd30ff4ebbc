// Device designs of the XML model file: a loaded panel, report or page layout written as
// DeviceDesignElement elements with their values per control state, and such elements
// merged back into a layout (docs/xml-model-file.md, "Device designs").
#include "program/xmlimpexp/xmlimpexp.h"
#include "program/xmlimpexp/xmlnames.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpeclasses.h"
#include "panel/data/jnpnlelem.h"
#include "panel/main/jnpnlfiltr.h"
#include "panel/main/jnembedobjstr.h"
#include "program/main/rydlltoappcallbacks.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryfileutil.h"
#include "platform/ryutil/ryguidtemp.h"
#include "platform/ryutil/ryrelpath.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "tables/rypnpids.h"
#include "winbase/error/errreport.h"
#include "winbase/utils/winutils.h"
#include "resources/ids/xmldesign.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <strings.h>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {
constexpr int kTypeRegion = 3;
constexpr int kTypeEvent = 13;
constexpr int kTypeEventGroup = 14;
constexpr int kTypeDefaultGroup = 21;
constexpr int kTypeMenu = 24;
constexpr int kTypeMenuItem = 25;
constexpr int kTypeToolbar = 33;
constexpr int kValueTypeTempFile = 24;

bool fIsFileProperty(int iPropId, int eValueType)
{
    return eValueType == kValueTypeTempFile || iPropId == 21 || iPropId == 56 || iPropId == 303;
}

std::string SimpleName(JnPnlElem* pElem)
{
    char szName[JnObj::kNameBufLen] = {};
    const char* psz = pElem->pszGetName(szName, PN_SIMPLE);
    return psz ? psz : "";
}

std::string ElementName(JnPnlElem* pElem)
{
    if (pElem->eGetType() == kTypeToolbar) return pElem->ReadText(kPropToolbarName);
    return SimpleName(pElem);
}

std::string ObjectDisplayName(JnObj* pObj)
{
    char szName[JnObj::kNameBufLen * 4] = {};
    const char* psz = pObj->pszName(szName, JN_NAME_LIB_MODEL, nullptr, sizeof szName);
    return psz ? psz : "";
}

// The file a file property's value names: the control's temporary file for value type 24,
// else the value found through the resource folders; empty when there is none.
std::string PropertyFile(int eValueType, const std::string& strValue)
{
    if (strValue.empty()) return "";
    RyString strPath;
    if (eValueType == kValueTypeTempFile)
        return RyGetGuidTempFileName(strValue.c_str(), strPath) ? strPath.c_str() : "";
    RyString strName(strValue.c_str());
    const char* psz = pszAddResourcePath(strName, false);
    return psz ? psz : "";
}

// The user-visible children, in child order.
std::vector<JnPnlElem*> VisibleChildren(JnPnlElem* pElem)
{
    JnContainer<JnPnlElem> children;
    JnPnlFilterUserVisible filter;
    pElem->iGetCtElement(children, &filter);
    return std::vector<JnPnlElem*>(children.begin(), children.end());
}

// The applicable property definitions of the element: those with a property type, "Class"
// and "Order" always, any other sharing a bit of its type set (when it has one) with the
// element's context and of mode 1 or sharing a bit with the layout's mode.
std::vector<JnPropDef*> ApplicableDefs(JnPnlElem* pElem)
{
    std::vector<JnPropDef*> defs;
    JnCtrlTypeInfo* pInfo = pElem->pkGetElementInfo();
    if (!pInfo) return defs;
    const LONG lContext = pElem->lGetContext();
    const int iMode = pElem->pkGetPanel() ? pElem->pkGetPanel()->iGetMode() : 1;
    for (const auto& pDef : pInfo->rkGetPropertyDefs()) {
        JnPropTypeInfo* pType = pDef->pkGetPropertyTypeDef();
        if (!pType) continue;
        const int iId = pDef->iGetId();
        if (iId != 310 && iId != 40) {
            // A type set the tables do not give (0) restricts nothing.
            const LONG lTypeSet = pDef->lGetTypeSet();
            if (lTypeSet != 0 && lTypeSet != -1 && (lTypeSet & lContext) == 0) continue;
            const int iTypeMode = pType->iGetMode();
            if (iTypeMode != 1 && (iTypeMode & iMode) == 0) continue;
        }
        defs.push_back(pDef.get());
    }
    return defs;
}

std::vector<JnControlState*> States()
{
    std::vector<JnControlState*> states;
    if (JnMetaData* pMeta = JnAppMetaData())
        for (int i = 0; i < pMeta->ControlStates().Count(); ++i)
            if (JnControlState* p = pMeta->ControlStates().At(i)) states.push_back(p);
    return states;
}

// The element an element-reference property names: the candidates of the property.
std::vector<JnPnlElem*> ReferenceCandidates(JnPnlElem* pElem, int iPropId)
{
    std::vector<JnPnlElem*> out;
    JnPanel* pPanel = pElem->pkGetPanel();
    if (!pPanel) return out;
    auto Under = [&](int iParentType, int iChildType) {
        JnPnlElem* pParent = pPanel->pkGetElementByType(iParentType);
        if (!pParent) return;
        JnContainer<JnPnlElem> all;
        JnPnlFilterAll filter;
        pParent->iGetCtElementDeep(all, &filter);
        for (JnPnlElem* p : all)
            if (p->eGetType() == iChildType) out.push_back(p);
    };
    if (iPropId == 34)
        Under(kTypeEventGroup, kTypeEvent);
    else if (iPropId == 39 || iPropId == 289 || iPropId == 290)
        Under(kTypeMenu, kTypeMenuItem);
    else if (iPropId == 93) {
        Under(kTypeMenu, kTypeMenuItem);
        Under(kTypeEventGroup, kTypeEvent);
    }
    return out;
}

// A region's kind, its "Panel Region Type" (45): 0 a single instance, 1 a grid, 2 a site.
LONG RegionKind(JnPnlElem* pElem)
{
    std::unique_ptr<JnStoreValue> p = pElem->ReadValue(kPropRegionKind);
    return p ? p->lGetValue() : 0;
}

const char* RegionTypeName(LONG lKind)
{
    return lKind == 1 ? "GridRegion" : lKind == 2 ? "SiteRegion" : "SingleInstanceRegion";
}

// The kind an ElementType names: -1 for a name that names none ("Region" reads as a
// single instance).
LONG RegionKindOf(const std::string& strType)
{
    if (strcasecmp(strType.c_str(), "GridRegion") == 0) return 1;
    if (strcasecmp(strType.c_str(), "SiteRegion") == 0) return 2;
    if (strcasecmp(strType.c_str(), "SingleInstanceRegion") == 0 || strcasecmp(strType.c_str(), "Region") == 0)
        return 0;
    return -1;
}

// The element's text of the property as the file carries it, with its flags. A text with
// embedded object references travels in its edit form, each reference as "<type:name>",
// so that it comes back as the references (a field's label follows a later rename of the
// field) where its display form would come back as the names in letters.
std::string PropertyText(JnPnlElem* pElem, int iPropId, int* piFlags = nullptr)
{
    if (pElem->eGetPropertyType(iPropId) != PVT_RICHTEXT) return pElem->ReadText(iPropId, piFlags);
    std::string strText;
    const int f = pElem->fCopyEditPropertyStringValue(iPropId, strText);
    if (piFlags) *piFlags = f;
    return strText;
}

// Whether the element works the value out itself, reading it as its own, and gives the
// file's text for it.
bool fComputedValue(JnPnlElem* pElem, int iPropId, const std::string& strValue)
{
    std::string strDerived;
    return (pElem->fCopyDerivedPropertyValue(iPropId, JnPropDest{&strDerived, nullptr}) & PF_OWN) != 0 &&
           PropertyText(pElem, iPropId) == strValue;
}

bool fNamedProperty(int iPropId)
{
    return iPropId == 34 || iPropId == 39 || iPropId == 93 || iPropId == 289 || iPropId == 290;
}

// Whether the element is one that a created element's default children keep: a region or
// an element of class 6.
bool fKeptDefault(JnPnlElem* p) { return p->eGetType() == kTypeRegion || p->fIsClass(6); }

// Writes a decoded file property under its bare name: the control's temporary file for
// value type 24, else the model's resource folder. An existing file of other bytes stays.
void WritePropertyFile(int eValueType, const std::string& strValue, const std::string& strBytes)
{
    std::string strName = strValue;
    const size_t at = strName.find_last_of("\\/");
    if (at != std::string::npos) strName = strName.substr(at + 1);
    if (strName.empty() || strName == "." || strName == "..") return;
    std::string strPath;
    if (eValueType == kValueTypeTempFile) {
        RyString strTemp;
        if (!RyGetGuidTempFileName(strName.c_str(), strTemp)) return;
        strPath = strTemp.c_str();
    } else {
        strPath = XmlResourceFilePath(strName);
        if (strPath.empty()) return;
    }
    if (!fXmlWriteNewFile(strPath, strBytes)) ErrorLog(kMsgXmlDesignPropertyNotSet, strName.c_str(), strValue.c_str());
}

// The children in the order of their Order (40) values, those without one where they stand
// after the rest, when the list is not in that order already. Taken off from the tail and
// put back in order, no sibling's value is renumbered.
void OrderChildren(JnPnlElem* pElem)
{
    std::vector<JnPnlElem*> children(pElem->rkGetChildren().begin(), pElem->rkGetChildren().end());
    LONG lLast = -1;
    bool fSorted = true;
    for (JnPnlElem* p : children) {
        const LONG l = p->lGetOrder();
        if (l == -1) continue;
        if (l < lLast) fSorted = false;
        lLast = l;
    }
    if (fSorted) return;
    std::vector<JnPnlElem*> sorted = children;
    std::stable_sort(sorted.begin(), sorted.end(), [](JnPnlElem* a, JnPnlElem* b) {
        const LONG la = a->lGetOrder(), lb = b->lGetOrder();
        return (la == -1 ? LONG_MAX : la) < (lb == -1 ? LONG_MAX : lb);
    });
    std::vector<LONG> orders;
    for (JnPnlElem* p : sorted) orders.push_back(p->lGetOrder());
    for (auto it = children.rbegin(); it != children.rend(); ++it) pElem->fRemove(*it);
    for (size_t i = 0; i < sorted.size(); ++i) {
        sorted[i]->SetOrder(orders[i]);
        pElem->fAddPanelElement(sorted[i]);
    }
}

// The children that an element's file children are matched among, looked up by identity,
// by the object they stand for and by name (without regard to case), each in child order,
// and the ones matched already, which no later child takes.
class DesignCandidates {
public:
    explicit DesignCandidates(const std::vector<JnPnlElem*>& children)
    {
        for (JnPnlElem* p : children) Add(p);
    }
    void Add(JnPnlElem* p)
    {
        m_byId[IdKey(p->eGetType(), p->rkGetId().lGetSurrogate(), p->rkGetId().lGetOffset())].items.push_back(p);
        if (JnObj* pObj = p->pobjGetObj()) m_byObject[Key(p->eGetType(), ObjectDisplayName(pObj))].items.push_back(p);
        m_byName[Key(p->eGetType(), ElementName(p))].items.push_back(p);
    }
    JnPnlElem* pkById(int iType, LONG lOrigin, LONG lNumber) { return First(m_byId, IdKey(iType, lOrigin, lNumber)); }
    JnPnlElem* pkByObject(int iType, const std::string& strName) { return First(m_byObject, Key(iType, strName)); }
    JnPnlElem* pkByName(int iType, const std::string& strName) { return First(m_byName, Key(iType, strName)); }
    void Match(JnPnlElem* p) { m_matched.insert(p); }

private:
    // The elements of a key; those before the cursor are matched.
    struct Bucket {
        std::vector<JnPnlElem*> items;
        size_t iFirst = 0;
    };
    using Index = std::unordered_map<std::string, Bucket>;
    static std::string Key(int iType, const std::string& strName)
    {
        std::string s = std::to_string(iType) + '\x1f' + strName;
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }
    static std::string IdKey(int iType, LONG lOrigin, LONG lNumber)
    {
        return std::to_string(iType) + ':' + std::to_string(lOrigin) + ':' + std::to_string(lNumber);
    }
    JnPnlElem* First(Index& index, const std::string& strKey)
    {
        auto it = index.find(strKey);
        if (it == index.end()) return nullptr;
        Bucket& bucket = it->second;
        while (bucket.iFirst < bucket.items.size() && m_matched.count(bucket.items[bucket.iFirst])) ++bucket.iFirst;
        for (size_t i = bucket.iFirst; i < bucket.items.size(); ++i)
            if (!m_matched.count(bucket.items[i])) return bucket.items[i];
        return nullptr;
    }

    Index m_byId, m_byObject, m_byName;
    std::unordered_set<JnPnlElem*> m_matched;
};

// Puts the application's batch-import answer to 1 for a scope.
class BatchImportGuard {
public:
    BatchImportGuard();
    BatchImportGuard(const BatchImportGuard&) = delete;
    BatchImportGuard& operator=(const BatchImportGuard&) = delete;
    ~BatchImportGuard();

private:
    int m_fOld = 0;
    RyDllToAppCallbacks* m_pCallbacks;
};

BatchImportGuard::BatchImportGuard() : m_pCallbacks(dynamic_cast<RyDllToAppCallbacks*>(pkRepoCallbacks()))
{
    if (!m_pCallbacks) return;
    m_fOld = m_pCallbacks->fIsBatchImport();
    m_pCallbacks->SetBatchFlags(m_pCallbacks->fIsBatchBuild(), 1);
}

BatchImportGuard::~BatchImportGuard()
{
    if (m_pCallbacks) m_pCallbacks->SetBatchFlags(m_pCallbacks->fIsBatchBuild(), m_fOld);
}
} // namespace

bool fXmlReadFileBytes(const std::string& strPath, std::string& strBytes)
{
    std::FILE* p = strPath.empty() ? nullptr : std::fopen(strPath.c_str(), "rb");
    if (!p) return false;
    char buf[8192];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) strBytes.append(buf, n);
    std::fclose(p);
    return true;
}

std::string XmlResourceFilePath(const std::string& strValue)
{
    std::string strName = strValue;
    const size_t at = strName.find_last_of("\\/");
    if (at != std::string::npos) strName = strName.substr(at + 1);
    if (strName.empty() || strName == "." || strName == "..") return "";
    RyString strFirst(strName.c_str());
    const char* pszFirst = pszGetFirstResourcePath(strFirst);
    return pszFirst ? RyPathFromStore(JnBuildFileFolder(), pszFirst) : "";
}

int fXmlWriteNewFile(const std::string& strPath, const std::string& strBytes)
{
    std::string strOld;
    if (fXmlReadFileBytes(strPath, strOld)) return strOld == strBytes;
    RyReplacingWriter writer(strPath.c_str());
    return writer.fWrite(strBytes.data(), strBytes.size()) && writer.fCommit();
}

bool XMLImpExp::WriteDeviceDesignElement(RyXmlElement parent, JnPnlElem* pElem, JnContainer<JnObj>* pRefs,
                                         int fAllValues)
{
    RyXmlElement element = parent.AppendNewChild("DeviceDesignElement");
    int fOk = fSetAttribute(element, "ElementName", ElementName(pElem), 1);
    if (JnObj* pObj = pElem->pobjGetObj()) {
        if (pRefs) pRefs->AddToTail(pObj);
        JnObjType* pType = pObj->pkGetObjType();
        fOk = fOk && fSetAttribute(element, "ObjectName", ObjectDisplayName(pObj), 1);
        fOk = fOk && fSetAttribute(element, "ObjectType", pType ? pType->pszGetSimpleName() : "", 1);
        fOk = fOk && fSetAttribute(element, "ObjectID", std::to_string(pObj->surGetSurrogate()), 1);
    }
    std::string strType = PanelElementTypeName(pElem->eGetType());
    if (pElem->eGetType() == kTypeRegion) strType = RegionTypeName(RegionKind(pElem));
    fOk = fOk && fSetAttribute(element, "ElementType", strType, 1);
    fOk = fOk && fSetAttribute(element, "OriginatingObjectID", std::to_string(pElem->rkGetId().lGetSurrogate()), 1);
    fOk = fOk && fSetAttribute(element, "ElementID", std::to_string(pElem->rkGetId().lGetOffset()), 1);

    const std::vector<JnPropDef*> defs = fOk ? ApplicableDefs(pElem) : std::vector<JnPropDef*>();
    if (!defs.empty()) {
        JnPanel* pPanel = pElem->pkGetPanel();
        const int iMode = pPanel ? pPanel->iGetMode() : 1;
        for (JnControlState* pState : States()) {
            if (!fOk) break;
            const int iState = pState->iGetID();
            pElem->SetState(iState, 0);
            RyXmlElement state = element.AppendNewChild("ElementState");
            fOk = fSetAttribute(state, "StateID", std::to_string(iState), 1) &&
                  fSetAttribute(state, "StateName", pState->pszGetName(), 1);
            for (JnPropDef* pDef : defs) {
                if (!fOk) break;
                const int iId = pDef->iGetId();
                const int eValueType = pDef->eGetType();
                int f = 0;
                std::string strValue = PropertyText(pElem, iId, &f);
                // An element reference travels as the element's name.
                if (eValueType == PVT_ELEMID) {
                    JnPnlElem* pTarget = (f & PF_OWN) || fAllValues ? pElem->pkGetIdProperty(iId) : nullptr;
                    strValue = pTarget ? SimpleName(pTarget) : "";
                }
                if (!fAllValues && !(f & PF_OWN)) continue;
                // Order -1 is no order.
                if (iId == 40 && strValue == "-1") continue;
                if (!pDef->fIsStateSensitive(iMode)) {
                    if (iState != 1) continue;
                } else if (iState != 1) {
                    std::string strNormal;
                    {
                        JnPnlStateGuard guard(pElem, 1);
                        strNormal = PropertyText(pElem, iId);
                    }
                    if (strcasecmp(strNormal.c_str(), strValue.c_str()) == 0) continue;
                }
                if (eValueType == PVT_RICHTEXT && pRefs) {
                    JnEmbedObjStr embedded;
                    embedded.SetWithEmbedded(strValue.c_str());
                    JnContainer<JnObj> objs;
                    embedded.FetchReferencedObjects(objs);
                    for (JnObj* p : objs) pRefs->AddToTail(p);
                }
                RyXmlElement prop = state.AppendNewChild("Property");
                fOk = fSetAttribute(prop, "PropertyTypeID", std::to_string(iId), 1) &&
                      fSetAttribute(prop, "PropertyType", PanelPropertyName(iId), 1) &&
                      fSetAttribute(prop, "PropertyValue", strValue, 1);
                if (fOk && fIsFileProperty(iId, eValueType)) {
                    std::string strBytes;
                    if (!fXmlReadFileBytes(PropertyFile(eValueType, strValue), strBytes)) strBytes.clear();
                    fOk = fSetAttribute(
                        prop, "PropertyBase64Text",
                        JnBase64Encode(reinterpret_cast<const unsigned char*>(strBytes.data()), strBytes.size()), 1);
                }
            }
            if (!state.FirstChild()) element.RemoveChild(state);
        }
    }
    for (JnPnlElem* pChild : VisibleChildren(pElem)) {
        if (!fOk) break;
        fOk = WriteDeviceDesignElement(element, pChild, pRefs, fAllValues);
    }
    return fOk != 0;
}

int XMLImpExp::fImportDeviceDesign(RyXmlElement design, JnPanel* pPanel, int fNewLayout, int fSingleProperty)
{
    if (!design || !pPanel) return 0;
    BatchImportGuard batch;
    RyXmlElement first = design.FirstChild();
    if (!first) return 1;
    std::vector<JnPnlElem*> consumed;
    // A new layout's root takes the file's name.
    std::string strName;
    if (fNewLayout && fIsElement(first, "DeviceDesignElement", 0) && fGetAttribute(first, "ElementName", strName, 0) &&
        !strName.empty() && strName != ElementName(pPanel)) {
        // The root's name is its text when it has one: a default text goes for the name.
        int f = 0;
        pPanel->ReadText(kPropText, &f);
        if (f & PF_OWN) pPanel->fResetPropertyValue(kPropText);
        pPanel->SetName(strName.c_str());
    }
    ReadDeviceDesignElement(first, pPanel, consumed, fNewLayout, fSingleProperty);
    return 1;
}

void XMLImpExp::ReadDeviceDesignElement(RyXmlElement node, JnPnlElem* pElem, std::vector<JnPnlElem*>& consumed,
                                        int fNewLayout, int fSingleProperty, int iDepth)
{
    if (!fSingleProperty && fIsCancelled()) return;
    if (!fIsElement(node, "DeviceDesignElement", 1)) return;
    // Deeper than any layout nests: the rest is not read.
    if (iDepth > kMaxDesignDepth) return;
    char szMarker[256] = {};
    GetDefault("Options", "TarnAPIRemoveLclMod", "", szMarker);
    DesignCandidates candidates(VisibleChildren(pElem));
    JnPanel* pPanel = pElem->pkGetPanel();

    // The children, the default group first, then the event group, then the menu.
    std::vector<RyXmlElement> children;
    for (RyXmlElement c = node.FirstChild(); c; c = c.NextSibling()) children.push_back(c);
    auto TypeOf = [&](RyXmlElement c, int& iType) {
        std::string strName, strType;
        return fGetAttribute(c, "ElementName", strName, 0) && fGetAttribute(c, "ElementType", strType, 0) &&
               PanelElementTypeFromName(strType.c_str(), iType);
    };
    for (int iFront : {kTypeMenu, kTypeEventGroup, kTypeDefaultGroup}) {
        int iLast = -1;
        for (size_t i = 0; i < children.size(); ++i) {
            int iType = -1;
            if (TypeOf(children[i], iType) && iType == iFront) iLast = static_cast<int>(i);
        }
        if (iLast > 0) std::rotate(children.begin(), children.begin() + iLast, children.begin() + iLast + 1);
    }
    // Toolbars after every other child, in their order.
    std::stable_partition(children.begin(), children.end(), [&](RyXmlElement c) {
        int iType = -1;
        return !(TypeOf(c, iType) && iType == kTypeToolbar);
    });

    for (RyXmlElement child : children) {
        if (!fSingleProperty && fIsCancelled()) break;
        std::string strStateId, strStateName, strName;
        if (fGetAttribute(child, "StateID", strStateId, 0) || fGetAttribute(child, "StateName", strStateName, 0)) {
            ReadDesignState(child, pElem, szMarker);
            continue;
        }
        if (!fGetAttribute(child, "ElementName", strName, 1)) continue;
        std::string strType;
        fGetAttribute(child, "ElementType", strType, 1);
        int iType = -1;
        const bool fKnown = PanelElementTypeFromName(strType.c_str(), iType);

        std::string strOrigin, strNumber;
        fGetAttribute(child, "OriginatingObjectID", strOrigin, 0);
        fGetAttribute(child, "ElementID", strNumber, 0);
        LONG lOrigin = std::atol(strOrigin.c_str());
        const LONG lFileNumber = std::atol(strNumber.c_str());
        LONG lNumber = lFileNumber;
        const bool fQualified = lOrigin != 0 && lFileNumber != 0;
        XMLObjectEntry* pEntry = fQualified ? pkFindEntryById(strOrigin.c_str()) : nullptr;
        bool fMapped = false;
        if (pEntry) {
            if (pEntry->pObj && pEntry->pObj->surGetSurrogate() != lOrigin) lOrigin = pEntry->pObj->surGetSurrogate();
            for (const auto& pair : pEntry->pairs)
                if (pair.first == lFileNumber) {
                    lNumber = pair.second;
                    fMapped = true;
                    break;
                }
        }
        // A new layout numbers its own elements afresh: an unmapped number of its own says
        // nothing there. Nor does one of another model's object, whose layout here an
        // earlier import numbered afresh: it named another element, and a second import
        // made the layout's fields again.
        const bool fOtherModel =
            pEntry && pEntry->pObj && pEntry->pObj->surGetSurrogate() != std::atol(strOrigin.c_str());
        const bool fIdentity = fQualified && !(fOtherModel && !fMapped) &&
                               !(fNewLayout && !fMapped && pPanel && lOrigin == pPanel->rkGetId().lGetSurrogate());

        // Matching among the candidates of the same type not yet matched.
        JnPnlElem* pFound = nullptr;
        if (fKnown) {
            if (fIdentity) pFound = candidates.pkById(iType, lOrigin, lNumber);
            // Then an element that stands for the file's object, then one of the name.
            std::string strObjName;
            if (!pFound && fGetAttribute(child, "ObjectName", strObjName, 0))
                pFound = candidates.pkByObject(iType, strObjName);
            if (!pFound) pFound = candidates.pkByName(iType, strName);
            if (pFound &&
                !(fIdentity && pFound->rkGetId().lGetSurrogate() == lOrigin &&
                  pFound->rkGetId().lGetOffset() == lNumber) &&
                fQualified && pEntry)
                pEntry->AddPair(static_cast<int32_t>(lFileNumber),
                                static_cast<int32_t>(pFound->rkGetId().lGetOffset()));
        }

        bool fNew = false;
        if (!pFound) {
            if (!fKnown) {
                ErrorLog(kMsgXmlElementTypeUnknown, strType.c_str());
                continue;
            }
            JnPnlElem* pNew = nullptr;
            try {
                pNew = CreatePanelElement(pPanel, iType, strName.c_str());
            } catch (...) {
                pNew = nullptr;
            }
            if (!pNew) continue;
            fNew = true;
            if (fQualified && pEntry)
                pEntry->AddPair(static_cast<int32_t>(lFileNumber), static_cast<int32_t>(pNew->rkGetId().lGetOffset()));
            pNew->LoadFromTable();
            // The name the element gives by itself, which needs no text.
            const std::string strOwnName = ElementName(pNew);
            // The file's name, which a later import matches by.
            pNew->SetName(strName.c_str());
            pElem->fAddPanelElement(pNew);
            candidates.Add(pNew);
            pNew->SetState(1, 0);
            pFound = pNew;
            if (pNew->eGetObjPropertyId() >= 0 && pElem->eGetType() != kTypeDefaultGroup) {
                // An element that stands for no object (a report's band region) names none.
                std::string strObjName, strObjType, strObjId;
                if (fGetAttribute(child, "ObjectName", strObjName, 0)) {
                    fGetAttribute(child, "ObjectType", strObjType, 1);
                    fGetAttribute(child, "ObjectID", strObjId, 0);
                    JnObj* pObj =
                        pkResolveReference(pszPooledName(strObjName.c_str()), pszPooledName(strObjType.c_str()),
                                           strObjId.empty() ? nullptr : pszPooledName(strObjId.c_str()));
                    if (!pObj) {
                        candidates.Match(pFound);
                        continue;
                    }
                    JnSvJnObj value;
                    value.SetObj(pObj);
                    pNew->fSetPropertyValue(pNew->eGetObjPropertyId(), &value, nullptr);
                }
            }
            // Naming.
            const int eNew = pNew->eGetType();
            if (eNew == kTypeToolbar) {
                if (strcasecmp(pNew->ReadText(kPropToolbarName).c_str(), strName.c_str()) != 0)
                    pNew->fSetPropertyValue(kPropToolbarName, strName.c_str());
            } else if (eNew == 100 || eNew == 110 || eNew == 101) {
                const int iProp = eNew == 101 ? 303 : 125;
                if (strcasecmp(pNew->ReadText(iProp).c_str(), strName.c_str()) != 0)
                    pNew->fSetPropertyValue(iProp, strName.c_str());
            } else if ((pNew->eGetObjPropertyId() < 0 || pElem->eGetType() == kTypeDefaultGroup) && !strName.empty() &&
                       strcasecmp(strOwnName.c_str(), strName.c_str()) != 0) {
                if (!(strName == strType && !pNew->ReadText(kPropText).empty()))
                    pNew->fSetPropertyValue(kPropText, strName.c_str());
            }
        }

        // The children that the child's recursion may drop.
        std::vector<JnPnlElem*> childConsumed;
        const int eFound = pFound->eGetType();
        if (eFound != kTypeEvent && eFound != kTypeDefaultGroup && (fNew || (pFound->fIsBase() && fNewLayout)))
            for (JnPnlElem* p : pFound->rkGetChildren())
                if (!fKeptDefault(p) && (fNew || p->fIsBase())) childConsumed.push_back(p);

        // Region types: a new region a grid or site as the file says; a matched one of
        // another kind changes and loses its base children.
        if (eFound == kTypeRegion) {
            const LONG lWanted = RegionKindOf(strType);
            if (lWanted >= 0 && RegionKind(pFound) != lWanted) {
                pFound->fSetPropertyValue(kPropRegionKind, lWanted);
                if (!fNew) {
                    std::vector<JnPnlElem*> bases;
                    for (JnPnlElem* p : pFound->rkGetChildren())
                        if (p->fIsBase()) bases.push_back(p);
                    for (JnPnlElem* p : bases) pFound->fDelete(p, 1);
                    childConsumed.clear();
                }
            }
        }

        // Order: the children keep their Order (40) values, which the export writes for each
        // of them; moving one here would renumber its siblings' values.
        // An element that a new layout's load made (a region for each of the panel's variables)
        // takes its text only from the file.
        if (!fNew && fNewLayout && pFound->fIsBase()) {
            int f = 0;
            pFound->ReadText(kPropText, &f);
            if (f & PF_OWN) pFound->fResetPropertyValue(kPropText);
        }
        consumed.erase(std::remove(consumed.begin(), consumed.end(), pFound), consumed.end());
        candidates.Match(pFound);
        pFound->SetState(1, 0);
        ReadDeviceDesignElement(child, pFound, childConsumed, fNewLayout, fSingleProperty, iDepth + 1);
    }
    for (JnPnlElem* p : consumed)
        if (p->fIsBase() && pElem->rkGetChildren().Has(p)) pElem->fDelete(p, 1);
    OrderChildren(pElem);
}

void XMLImpExp::ReadDesignState(RyXmlElement node, JnPnlElem* pElem, const char* pszMarker)
{
    std::string strId, strName;
    fGetAttribute(node, "StateID", strId, 0);
    const int iId = std::atoi(strId.c_str());
    JnControlState* pState = nullptr;
    const std::vector<JnControlState*> states = States();
    if (iId != 0)
        for (JnControlState* p : states)
            if (p->iGetID() == iId && p->fCanUse()) {
                pState = p;
                break;
            }
    if (!pState) {
        if (!fGetAttribute(node, "StateName", strName, 1)) return;
        for (JnControlState* p : states)
            if (strcasecmp(p->pszGetName(), strName.c_str()) == 0) {
                pState = p;
                break;
            }
        if (!pState) {
            ErrorLog(kMsgXmlStateNotFound, strName.c_str());
            return;
        }
    }
    pElem->SetState(pState->iGetID(), 0);
    for (RyXmlElement prop = node.FirstChild(); prop; prop = prop.NextSibling()) {
        std::string strValue, strTypeId, strTypeName;
        if (!fIsElement(prop, "Property", 1) || !fGetAttribute(prop, "PropertyValue", strValue, 1)) continue;
        int iProp = -1;
        if (fGetAttribute(prop, "PropertyTypeID", strTypeId, 0) && !strTypeId.empty()) {
            iProp = std::atoi(strTypeId.c_str());
            if (iProp == -1 || !pElem->pkGetPropertyDef(iProp) || !pElem->pkGetCreateProperty(iProp)) iProp = -1;
        }
        if (iProp == -1) {
            if (!fGetAttribute(prop, "PropertyType", strTypeName, 1)) continue;
            if (!PanelPropertyFromName(strTypeName.c_str(), iProp) || !pElem->pkGetPropertyDef(iProp)) {
                ErrorLog(kMsgXmlDesignPropertyUnknown, strTypeName.c_str());
                continue;
            }
        }
        if (strTypeName.empty()) fGetAttribute(prop, "PropertyType", strTypeName, 0);
        const char* pszShown = strTypeName.empty() ? strTypeId.c_str() : strTypeName.c_str();
        // The object an element stands for is set from its ObjectName.
        if (iProp == pElem->eGetObjPropertyId()) continue;
        // A value the element works out itself (its absolute and window positions, its
        // children's extent, a field's length) reads as its own but is not stored: set from
        // the file as the element gives it already, it would become a stored value, and an
        // inherited element a stored one. A value that differs (a length of the user's) is set.
        if (fComputedValue(pElem, iProp, strValue)) continue;
        const int eValueType = pElem->eGetPropertyType(iProp);
        if (eValueType == PVT_ELEMID) {
            const std::vector<JnPnlElem*> candidates = ReferenceCandidates(pElem, iProp);
            JnPnlElem* pTarget = nullptr;
            for (JnPnlElem* p : candidates)
                if (strcasecmp(SimpleName(p).c_str(), strValue.c_str()) == 0) {
                    pTarget = p;
                    break;
                }
            if (pTarget)
                pElem->SetIdProperty(iProp, pTarget);
            else if (!candidates.empty() || fNamedProperty(iProp))
                ErrorLog(kMsgXmlDesignPropertyNotSet, pszShown, strValue.c_str());
            continue;
        }
        if (strcasecmp(strValue.c_str(), pszMarker) == 0) {
            if (JnProperty* pOwn = pElem->pkGetProperty(iProp)) {
                (void)pOwn;
                int f = 0;
                pElem->ReadText(iProp, &f);
                if (f & PF_OWN) pElem->fResetPropertyValue(iProp);
            }
            continue;
        }
        // An object value travels as "<type>: <name>".
        if (eValueType == PVT_OBJECT) {
            const size_t at = strValue.find(": ");
            JnObj* pObj = at == std::string::npos
                              ? nullptr
                              : pkResolveReference(pszPooledName(strValue.substr(at + 2).c_str()),
                                                   pszPooledName(strValue.substr(0, at).c_str()), nullptr);
            JnSvJnObj value;
            value.SetObj(pObj);
            if (!pObj || !pElem->fSetPropertyValue(iProp, &value, nullptr))
                ErrorLog(kMsgXmlDesignPropertyNotSet, pszShown, strValue.c_str());
            continue;
        }
        // A text that names none of an enumeration's values would be stored as its first.
        if (eValueType == PVT_ENUM || eValueType == PVT_KEYCODE) {
            JnProperty* pProperty = pElem->pkGetCreateProperty(iProp);
            std::unique_ptr<JnStoreValue> pParsed(pProperty ? pProperty->pkCreateStoreValueInstance() : nullptr);
            if (!pParsed || !pParsed->fSetValue(strValue.c_str())) {
                ErrorLog(kMsgXmlDesignPropertyNotSet, pszShown, strValue.c_str());
                continue;
            }
        }
        if (!pElem->fSetPropertyValue(iProp, strValue.c_str())) {
            ErrorLog(kMsgXmlDesignPropertyNotSet, pszShown, strValue.c_str());
            continue;
        }
        std::string strBase64;
        if (fIsFileProperty(iProp, eValueType) && fGetAttribute(prop, "PropertyBase64Text", strBase64, 0)) {
            int32_t iCount = 0;
            std::unique_ptr<unsigned char[]> pBytes(pJnBase64Decode(strBase64.c_str(), iCount));
            if (pBytes && iCount > 0)
                WritePropertyFile(eValueType, strValue, std::string(reinterpret_cast<char*>(pBytes.get()), iCount));
        }
    }
}
