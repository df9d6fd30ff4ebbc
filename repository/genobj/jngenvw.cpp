// The generation object of a view.
#include "repository/genobj/jngenvw.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/ryentvwcache.h"
#include "repository/utils/rycallbacks.h"
#include "repository/view/jnentvw.h"
#include "repository/view/jnvwjoin.h"

#include "resources/ids/view.h"

#include <algorithm>
#include <iterator>

namespace {
// The target platforms a view's language names, in the order of the platform flags.
const char* const kPlatforms[] = {"ODBC", "ODBCWinNT", "Oracle", "OracleWinNT", "JDBC", "JDBCOracle"};
} // namespace

JnGenVw::JnGenVw(JnObj* pView, JnQrySto* pStore) : JnGenObj(pView, pStore, 0) { Init(); }

JnGenVw::JnGenVw(JnQryObj* pView) : JnGenObj(pView, 0, 0) { Init(); }

JnGenVw::JnGenVw(const JnGenVw& other) : JnGenObj(other), m_pView(other.m_pView)
{
    CopyJoinSpecs(other);
    std::copy(std::begin(other.m_afView), std::end(other.m_afView), m_afView);
    std::copy(std::begin(other.m_afPlatform), std::end(other.m_afPlatform), m_afPlatform);
}

JnGenVw& JnGenVw::operator=(const JnGenVw& other)
{
    if (this == &other) return *this;
    JnGenObj::operator=(other);
    m_pView = other.m_pView;
    CopyJoinSpecs(other);
    std::copy(std::begin(other.m_afView), std::end(other.m_afView), m_afView);
    std::copy(std::begin(other.m_afPlatform), std::end(other.m_afPlatform), m_afPlatform);
    return *this;
}

JnGenVw::~JnGenVw() { m_joinSpecs.FlushData(); }

void JnGenVw::CopyJoinSpecs(const JnGenVw& other)
{
    m_joinSpecs.FlushData();
    for (JnVwJoinSpec* p : other.m_joinSpecs) m_joinSpecs.AddToTail(new JnVwJoinSpec(*p));
}

void JnGenVw::Init()
{
    m_pView = pkGetQueryObject() ? RyEntVwCache::GetJnEntVw(pkGetQueryObject(), 0, 0, 0) : nullptr;
    if (m_pView) {
        m_afView[kVirtuals] = m_pView->fHasVirtuals();
        m_afView[kKeyVirtuals] = m_pView->fHasKeyVirtuals();
        m_afView[kDerived] = m_pView->fHasDerived();
        m_afView[kAggregates] = m_pView->fHasAggregates();
        m_afView[kJoinVirtuals] = m_pView->fHasJoinVirtuals();
        m_afView[kExternalColumns] = m_pView->fHasExternalColumns();
        m_pView->iGetJoinSpecifications(m_joinSpecs);
    }
    JnQryObj* pLanguage = pkGetPropertyTarget(pk_VERB_VwLanguageSys);
    for (int i = 0; i < 6; ++i)
        m_afPlatform[i] = pLanguage && iJnCompareQueryNames(pLanguage->pszGetName(), kPlatforms[i]) == 0;
}

int JnGenVw::fCheckObject()
{
    if (!JnGenObj::fCheckObject() || !m_pView || m_pView->fHasErrors()) return 0;
    if (eJnGetViewContainsGroup(m_pView->pkGetContains()) != Cnt_Derived) return 1;
    if (pkRepoCallbacks())
        pkRepoCallbacks()->ErrorLog(kMsgViewOnlyDerived, m_pView->pkGetView()->pszGetCompName(nullptr, 0, 1, 1));
    return 0;
}

JnContainer<JnVwJoinSpec>& JnGenVw::rkGetJoinSpecs()
{
    if (m_pView && !m_joinSpecs.iGetLength()) m_pView->iGetJoinSpecifications(m_joinSpecs);
    return m_joinSpecs;
}

JnObj* JnGenVw::pobjGetExternalFieldName(JnGenObj* pField)
{
    if (!m_pView || !m_pView->fHasExternalColumns() || !pField) return nullptr;
    for (JnQryTrp* t : m_pView->rkGetDefinition()) {
        if (t->pkGetTarget() != pField->pkGetQueryObject()) continue;
        JnQryTrp* pName = t->pkQueryFirstTriple(pk_VERB_TrpImplVwNme);
        return pName && pName->pkGetTarget() ? pName->pkGetTarget()->pobjMakeReal(nullptr) : nullptr;
    }
    return nullptr;
}
