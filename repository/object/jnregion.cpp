// Panel regions and the keyed store.
#include "repository/object/jnregion.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/jnvarfld.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/view/jnentvw.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/repository.h"

#include <cstdio>
#include <string>

namespace {
// The variable class of a view's every field.
constexpr RyVarClass kAllFields = static_cast<RyVarClass>(0);
// The variable class the fields of a panel's variables are gathered with.
constexpr RyVarClass kPanelFields = static_cast<RyVarClass>(4);

// The line of one resource text with one name in it.
void WriteLine(JnFileDesc& file, int iTextId, const char* pszName)
{
    // The format is expected to take one string. Format length plus name length plus one is always
    // room enough, since the name replaces the two characters of its placeholder: a format of 10
    // and a name of 5 give 13 characters in a buffer of 16.
    const char* pszFormat = RyResText(iTextId);
    std::string strLine(std::string(pszFormat).size() + std::string(pszName ? pszName : "").size() + 1, '\0');
    int n = std::snprintf(strLine.data(), strLine.size(), pszFormat, pszName ? pszName : "");
    // Cuts the unused tail; a formatting error, where n is negative, leaves an empty line to
    // write.
    strLine.resize(n > 0 ? static_cast<size_t>(n) : 0);
    file.fWriteString(strLine.c_str());
}
} // namespace

// Keeps the two pointers without owning them and queries nothing; the objects and the mappings are
// fetched later by LoadObjects and LoadObjectMappings.
JnRegion::JnRegion(JnObj* pPanel, JnObj* pVariable) : m_pVariable(pVariable), m_pPanel(pPanel) {}

JnRegion::~JnRegion() = default;

// A view goes into m_views but not into m_objects, so fHasObject does not find it while
// fHasObjectReference does. Any other object becomes its own container, which is the mark
// iGetObjectsNotInView looks for. Null is ignored.
void JnRegion::AddLocalIncludeObject(JnObj* pObj)
{
    if (!pObj) return;
    m_localIncludes.AddToTail(pObj);
    // While the view type is not set, every object takes the path for objects standing for
    // themselves.
    if (pk_TYPE_View && pObj->pkGetObjType() == pk_TYPE_View) {
        // The view's fields are shown from it.
        RyQueryStoreClient client(0);
        JnQrySto* pStore = client.GetQueryStore();
        JnQryObj* pQry = pStore ? pStore->pkQueryReal(pObj) : nullptr;
        JnContainer<JnObj> fields;
        // Without a store or a query object the field list stays empty, and the view is still
        // recorded.
        if (pQry) JnQryVwHasFld(pQry, &fields, kAllFields);
        // A container is added only along with its field, so that equal positions in m_objects and
        // m_containers keep belonging together.
        for (JnObj* pField : fields)
            if (m_objects.AddToTail(pField)) m_containers.AddToTail(pObj);
        m_views.AddToTail(pObj);
        return;
    }
    // Loaded objects are listed once: a refused one must not shift the parallel containers.
    if (m_objects.AddToTail(pObj)) m_containers.AddToTail(pObj);
}

int JnRegion::iGetCtObjView(JnContainer<JnObj>& out) const
{
    out.InitContainer();
    out.CopyContainer(m_views);
    return out.iGetLength();
}

int JnRegion::iGetCtObj(JnContainer<JnObj>& out) const
{
    out.InitContainer();
    out.CopyContainer(m_objects);
    return out.iGetLength();
}

int JnRegion::fHasObjectReference(JnObj* pObj) const
{
    return m_localIncludes.Has(pObj) || m_views.Has(pObj) || m_objects.Has(pObj);
}

// Walks the objects and their containers in step. The check against m_views comes first because an
// object standing for itself is also its own container and would otherwise pass for a view.
int JnRegion::fViewHasObject(JnObj* pView, JnObj* pObj) const
{
    if (!m_views.Has(pView)) return 0;
    auto itContainer = m_containers.begin();
    for (auto itObj = m_objects.begin(); itObj != m_objects.end() && itContainer != m_containers.end();
         ++itObj, ++itContainer)
        if (*itObj == pObj && *itContainer == pView) return 1;
    return 0;
}

int JnRegion::iGetObjectsInView(JnObj* pView, JnContainer<JnObj>* pOut) const
{
    if (!pOut) return -1;
    pOut->InitContainer();
    // The output is already emptied here, so -1 comes with an empty container; a known view that
    // shows nothing gives 0 instead.
    if (!m_views.Has(pView)) return -1;
    auto itContainer = m_containers.begin();
    for (auto itObj = m_objects.begin(); itObj != m_objects.end() && itContainer != m_containers.end();
         ++itObj, ++itContainer)
        if (*itContainer == pView) pOut->AddToTail(*itObj);
    return pOut->iGetLength();
}

int JnRegion::iGetObjectsNotInView(JnContainer<JnObj>* pOut) const
{
    if (!pOut) return -1;
    pOut->InitContainer();
    auto itContainer = m_containers.begin();
    // With objects F and E and containers V and E, only E is returned: F is shown from view V,
    // while E equals its own container.
    for (auto itObj = m_objects.begin(); itObj != m_objects.end() && itContainer != m_containers.end();
         ++itObj, ++itContainer)
        if (*itContainer == *itObj) pOut->AddToTail(*itObj);
    return pOut->iGetLength();
}

void JnRegion::LoadObjects()
{
    if (m_fObjectsLoaded) return;
    RyQueryStoreClient client(0);
    // Objects, views and containers are filled by one call, which must keep objects and containers
    // parallel for the lookups above. The flag is set without a store too, so a later call does
    // not try again.
    if (JnQrySto* pStore = client.GetQueryStore())
        iJnGetVariableFields(m_pPanel, m_pVariable, kPanelFields, &m_objects, pStore, &m_views, &m_containers);
    m_fObjectsLoaded = 1;
}

// Only the first call has an effect: a later one returns at once, even for another source panel.
void JnRegion::LoadObjectMappings(JnObj* pFromPanel)
{
    if (m_fMappingsLoaded) return;
    RyQueryStoreClient client(0);
    JnQrySto* pStore = client.GetQueryStore();
    JnQryObj* pFrom = pStore && pFromPanel ? pStore->pkQueryReal(pFromPanel) : nullptr;
    JnQryObj* pTo = pStore ? pStore->pkQueryReal(m_pPanel) : nullptr;
    if (pFrom && pTo) {
        JnContainer<JnObj> sources;
        JnContainer<JnObj> targets;
        JnMapVariableObjectReferences(pFrom, pTo, m_pVariable, kPanelFields, &sources, &targets);
        auto itTarget = targets.begin();
        for (auto itSource = sources.begin(); itSource != sources.end() && itTarget != targets.end();
             ++itSource, ++itTarget) {
            // Pairs that map to themselves need no entry, because pobjGetMappedObject hands back
            // its argument when it finds none. Sources A, B with targets A, C store just B to C.
            if (*itSource == *itTarget) continue;
            m_mapSources.AddToTail(*itSource);
            m_mapTargets.AddToTail(*itTarget);
        }
    }
    m_fMappingsLoaded = 1;
}

// Until LoadObjectMappings has run the lists are empty and each object comes back unchanged.
JnObj* JnRegion::pobjGetMappedObject(JnObj* pObj) const
{
    auto itTarget = m_mapTargets.begin();
    for (auto itSource = m_mapSources.begin(); itSource != m_mapSources.end() && itTarget != m_mapTargets.end();
         ++itSource, ++itTarget)
        if (*itSource == pObj) return *itTarget;
    return pObj;
}

void JnRegion::Print(JnFileDesc& file) const
{
    WriteLine(file, kTxtPrintRegion, m_pVariable ? m_pVariable->pszName(nullptr, 0, nullptr) : "");
    for (JnObj* pObj : m_localIncludes) WriteLine(file, kTxtPrintRegionObject, pObj->pszName(nullptr, 0, nullptr));
}

// The keyed store.

JnKeyedCtStore::JnKeyedCtStore(const JnKeyedCtStore& other) { CopyFrom(other); }

JnKeyedCtStore& JnKeyedCtStore::operator=(const JnKeyedCtStore& other)
{
    // Assigning a store to itself must do nothing, since the flush would drop the lists before
    // they could be copied.
    if (this != &other) {
        m_lists.FlushData();
        CopyFrom(other);
    }
    return *this;
}

JnKeyedCtStore::~JnKeyedCtStore() { m_lists.FlushData(); }

void JnKeyedCtStore::CopyFrom(const JnKeyedCtStore& other)
{
    // Uses pkAddCt and not pkAddUniqueCt, so that two lists under one key stay two lists, in the
    // same order, in the copy.
    for (JnKeyedCtObj* pList : other.m_lists) pkAddCt(pList->lGetKey())->CopyContainer(*pList);
}

// When a key has several lists, the object goes to the first, the one pkFindCt returns.
void JnKeyedCtStore::AddElement(LONG lKey, JnObj* pObj) { pkAddUniqueCt(lKey)->AddToTail(pObj); }

int JnKeyedCtStore::fGetCt(LONG lKey, JnContainer<JnObj>& out) const
{
    JnKeyedCtObj* pList = pkFindCt(lKey);
    // For an unknown key the caller's container is left as it was, not emptied.
    if (!pList) return 0;
    out.InitContainer();
    out.CopyContainer(*pList);
    return 1;
}

int JnKeyedCtStore::fRemove(LONG lKey)
{
    JnKeyedCtObj* pList = pkFindCt(lKey);
    if (!pList) return 0;
    // Unlinked before it is deleted, so the store never holds a dangling pointer. Just the first
    // list goes; a second one under the same key is found from then on.
    m_lists.Remove(pList);
    delete pList;
    return 1;
}

JnKeyedCtObj* JnKeyedCtStore::pkAddCt(LONG lKey)
{
    auto* pList = new JnKeyedCtObj(lKey);
    m_lists.AddToTail(pList);
    return pList;
}

JnKeyedCtObj* JnKeyedCtStore::pkAddUniqueCt(LONG lKey)
{
    JnKeyedCtObj* pList = pkFindCt(lKey);
    return pList ? pList : pkAddCt(lKey);
}

JnKeyedCtObj* JnKeyedCtStore::pkFindCt(LONG lKey) const
{
    for (JnKeyedCtObj* pList : m_lists)
        if (pList->lGetKey() == lKey) return pList;
    return nullptr;
}
