// The generation object of a view: the view semantics cached on its query object, the
// numbered joins of a statement over it, what the view holds and its target platform.
#pragma once

#include "repository/genobj/jngenobj.h"

#include "platform/ryutil/jncontainer.h"

class JnEntVw;
class JnVwJoinSpec;

class JnGenVw : public JnGenObj {
public:
    JnGenVw(JnObj* pView, JnQrySto* pStore);
    explicit JnGenVw(JnQryObj* pView);
    // A copy holds join specifications of its own.
    JnGenVw(const JnGenVw& other);
    JnGenVw& operator=(const JnGenVw& other);
    ~JnGenVw() override;

    void Init() override;
    // The generation object's checks; fails for a faulty view or one of derived attributes only.
    int fCheckObject() override;

    // The view semantics; null when the object is no view.
    JnEntVw* pkGetView() const { return m_pView; }
    // The join specifications, filled from the view semantics when still empty.
    JnContainer<JnVwJoinSpec>& rkGetJoinSpecs();
    int fHasVirtuals() const { return m_afView[kVirtuals]; }
    int fHasKeyVirtuals() const { return m_afView[kKeyVirtuals]; }
    int fHasDerived() const { return m_afView[kDerived]; }
    int fHasAggregates() const { return m_afView[kAggregates]; }
    int fHasJoinVirtuals() const { return m_afView[kJoinVirtuals]; }
    int fHasExternalColumns() const { return m_afView[kExternalColumns]; }
    int fIsODBC() const { return m_afPlatform[0]; }
    int fIsODBCNT() const { return m_afPlatform[1]; }
    int fIsOracleHPUX() const { return m_afPlatform[2]; }
    int fIsOracleNT() const { return m_afPlatform[3]; }
    int fIsJDBC() const { return m_afPlatform[4]; }
    int fIsJDBCOracle() const { return m_afPlatform[5]; }
    // The database column name of a field: the name of the view's explicit column of it; null
    // without one.
    JnObj* pobjGetExternalFieldName(JnGenObj* pField);

private:
    enum { kVirtuals, kKeyVirtuals, kDerived, kAggregates, kJoinVirtuals, kExternalColumns, kViewFlags };
    void CopyJoinSpecs(const JnGenVw& other);

    JnEntVw* m_pView = nullptr;
    JnContainer<JnVwJoinSpec> m_joinSpecs;
    int m_afView[kViewFlags] = {};
    int m_afPlatform[6] = {};
};
