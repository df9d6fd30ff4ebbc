// The component manager's test model.
#include "testsupport/cmpmgr_fixture.h"

#include "repository/cmpmgr/rycmobject.h"

// The base SetUp comes first because it creates the model and metadata that the manager's objects
// live in. The message count and the system field map are static, so they are reset here to keep
// one test's leftovers out of the next.
void CmpMgrTest::SetUp()
{
    QueryModelTest::SetUp();
    app.pkCompMgr = new RyComponentManager;
    m_pManager = app.pkCompMgr;
    RyComponentManager::ResetMessageCount();
    RyComponentManager::DeleteSysFieldMap();
}

void CmpMgrTest::TearDown()
{
    // The map's fields go with the model.
    RyComponentManager::DeleteSysFieldMap();
    // Ends the model only after the map has been dropped.
    QueryModelTest::TearDown();
}

std::vector<std::string> CmpMgrTest::Targets(JnObj* pObj, JnVerb* pVerb)
{
    std::vector<std::string> names;
    // A null object gives an empty list, and a triple without a target is skipped.
    for (JnTriple* t = pObj ? pObj->pkGetTriples() : nullptr; t; t = t->pkNext())
        if (t->pkGetVerb() == pVerb && t->fIsVisible(0, nullptr) && t->pobjGetTarget())
            names.push_back(t->pobjGetTarget()->pszGetName());
    return names;
}

JnObj* CmpMgrTest::Package(const char* pszName, const char* pszKind)
{
    JnObj* pPackage = NewObj(pszName, pk_TYPE_Package);
    RyCMObjectBase wrapper(m_pManager, pPackage);
    // With a null kind the package gets no PkgTypeSys triple.
    if (pPackage && pszKind) wrapper.CreateTriple(RyString(pszKind), pk_VERB_PkgTypeSys);
    return pPackage;
}
