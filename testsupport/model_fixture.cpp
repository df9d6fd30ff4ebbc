// The local model of tests.
#include "testsupport/model_fixture.h"

#include "repository/query/ryquerystoremgr.h"

#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"

#include <cstring>

void ModelTest::SetUp()
{
    m_pMdl = std::make_unique<JnLocalMdl>();
    MakeConfiguration();
}

void ModelTest::TearDown() { m_pMdl.reset(); }

void ModelTest::NewModel()
{
    // The explicit reset destroys the old model before the new one is constructed; the assignment
    // alone would let both exist for a moment. MakeConfiguration then points the members, such as
    // m_pUser, at new objects.
    m_pMdl.reset();
    m_pMdl = std::make_unique<JnLocalMdl>();
    MakeConfiguration();
}

void ModelTest::MakeConfiguration()
{
    JnMetaData& md = meta();
    auto* pAll = new JnVerbGroup("<All>", "", Sur(kOwn, 1));
    pAll->LoadAll();
    md.VerbGroups().Add(pAll, pAll->iGetId());
    m_pUser = new JnUser("MIRA", "", Sur(kOwn, 5), -1);
    m_pUser->VerbGroups().Add(pAll);
    md.Users().Add(m_pUser, m_pUser->iGetId());
    m_pVersion = new JnVersion("V1", "", Sur(kOwn, 1));
    md.Versions().Add(m_pVersion, m_pVersion->iGetId());
    const char* apszLevels[] = {"Analysis", "Design", "Build"};
    for (int i = 0; i < 3; ++i) {
        // For i = 1 this makes "Design" with surrogate Sur(1, 2), which is 0x01000002, and 2 as
        // its last argument.
        m_apLevel[i] = new JnLevel(apszLevels[i], "", Sur(kOwn, i + 1), i + 1);
        m_apLevel[i]->AddUser(m_pUser);
        m_pVersion->Levels().AddToTail(m_apLevel[i]);
        md.Levels().Add(m_apLevel[i], m_apLevel[i]->iGetId());
    }
    // Languages and variants count from 0, the base one, while versions and levels count from 1;
    // AddLibrary follows the same numbering.
    m_pBaseLanguage = new JnLanguage("English", "", Sur(kOwn, 0));
    m_pFrench = new JnLanguage("French", "", Sur(kOwn, 1));
    m_pBaseVariant = new JnVarient("Desktop", "", Sur(kOwn, 0));
    m_pWeb = new JnVarient("Web", "", Sur(kOwn, 1));
    for (JnLanguage* p : {m_pBaseLanguage, m_pFrench}) md.Languages().Add(p, p->iGetId());
    for (JnVarient* p : {m_pBaseVariant, m_pWeb}) md.Flavors().Add(p, p->iGetId());

    m_pMdl->AddModel(kOwn, "ORDERS", 0);
    // The own model is named after its group model's folder.
    std::strcpy(m_pMdl->Info()->szGrpMdlPath, "/srv/models/ORDERS");
    m_pMdl->setGroupModelPath("/srv/models/ORDERS");
    m_pMdl->SetCurrentUser(m_pUser->iGetId());
    m_pMdl->SetCurrentVersion(kOwn, m_pVersion->iGetId(), m_apLevel[1]->iGetId());
    m_pMdl->SetCurrentLanguage(kOwn, m_pBaseLanguage->iGetId());
    m_pMdl->SetCurrentFlavor(kOwn, m_pBaseVariant->iGetId());
    m_pMdl->SetAuthority();
    // Drops whatever the set-up reported, so that a test sees only its own messages.
    cb().messages.clear();
}

JnObj* ModelTest::NewObj(const char* pszName, JnObjType* pType, JnObj* pScope)
{
    return m_pMdl->NewObject(pszName, pType, pScope);
}

JnTriple* ModelTest::NewTrp(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget)
{
    return m_pMdl->NewTriple(pSource, pVerb->Alias(), pTarget, nullptr, 1, 1);
}

JnTriple* ModelTest::ForceTrp(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget)
{
    // The loading state covers just this one triple, so later ones are checked again.
    m_pMdl->SetLoading();
    JnTriple* pTriple = NewTrp(pSource, pVerb, pTarget);
    m_pMdl->ClearLoading();
    return pTriple;
}

// Language and variant default to -1. Visibility is cached, so the cache has to be cleared after
// the surrogates change or fIsVisible could answer for the old place.
void ModelTest::Place(JnTriple* pTriple, LONG surLevel, LONG surLanguage, LONG surVariant)
{
    pTriple->SetLevelSur(surLevel);
    pTriple->SetLanguageSur(surLanguage);
    pTriple->SetVarientSur(surVariant);
    meta().ClearVisibility();
}

void ModelTest::AddLibrary(int id, const char* pszName)
{
    m_pMdl->AddModel(id, pszName, 1);
    // The reference writes straight into the model's own configuration. For id 2, version and
    // level become 0x02000001, language and variant 0x02000000.
    ConfigInfo& cfg = m_pMdl->GetConfigInfo(id);
    cfg.surVersion = cfg.surLevel = Sur(id, 1);
    cfg.surLanguage = cfg.surVariant = Sur(id, 0);
}

void StoreModelTest::SetUp()
{
    ModelTest::SetUp();
    // The store manager is made after the model and, in TearDown, destroyed before it, so it never
    // outlives the model it was made for.
    m_pMgr = std::make_unique<RyQueryStoreMgr>();
}

void StoreModelTest::TearDown()
{
    m_pMgr.reset();
    ModelTest::TearDown();
}

void QueryModelTest::SetUp()
{
    StoreModelTest::SetUp();
    // The file name belongs to the current model only: NewModel starts one without it, so a test
    // that needs the name must set it again.
    mdl().SetModel(m_dir.File("model.mdl").c_str());
}
