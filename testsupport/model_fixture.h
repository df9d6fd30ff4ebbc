// A local model of tests over the shipped metamodel: model id 1 is the own model, with a
// user who may use every verb, one version of three levels (the middle one current), a
// base and a second language and variant, all current where nothing else is said.
#pragma once

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/query/ryquerystoremgr.h"
#include "testsupport/metamodel.h"
#include "testsupport/tempdir.h"

#include <memory>

// The surrogate of number n of model id m.
constexpr LONG Sur(int m, int n)
{
    return static_cast<LONG>((static_cast<uint32_t>(m) << 24) | static_cast<uint32_t>(n));
}

class ModelTest : public MetamodelTest {
protected:
    static constexpr int kOwn = 1;

    void SetUp() override;
    void TearDown() override;

    JnLocalMdl& mdl() { return *m_pMdl; }
    RecordingCallbacks& cb() { return app.callbacks(); }

    JnObj* NewObj(const char* pszName, JnObjType* pType = pk_TYPE_Entity, JnObj* pScope = nullptr);
    JnTriple* NewTrp(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget);
    // A triple made past the local model's checks, as loading makes them: for competing
    // triples that the checks would refuse while the other one is visible.
    JnTriple* ForceTrp(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget);
    // Sets where a triple was entered and forgets every cached visibility.
    void Place(JnTriple* pTriple, LONG surLevel, LONG surLanguage = -1, LONG surVariant = -1);

    // Registers a library model with a configuration set (its records are not needed).
    void AddLibrary(int id, const char* pszName);
    // Ends the local model (its objects go with the next one) and starts a fresh one.
    void NewModel();

    std::unique_ptr<JnLocalMdl> m_pMdl;
    JnUser* m_pUser = nullptr;
    JnVersion* m_pVersion = nullptr;
    JnLevel* m_apLevel[3] = {};
    JnLanguage* m_pBaseLanguage = nullptr;
    JnLanguage* m_pFrench = nullptr;
    JnVarient* m_pBaseVariant = nullptr;
    JnVarient* m_pWeb = nullptr;

private:
    void MakeConfiguration();
};

// The same model with the query store manager, for what asks the query engine.
class StoreModelTest : public ModelTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<RyQueryStoreMgr> m_pMgr;
};

// The same with a model file name.
class QueryModelTest : public StoreModelTest {
protected:
    void SetUp() override;

    TempDir m_dir;
};
