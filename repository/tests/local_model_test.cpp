// The local model: its registration, models and names, the current configuration and
// user, authority, the configuration check and the checks of new triples.
#include "testsupport/model_fixture.h"

#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobjchain.h"

#include "platform/ryutil/jncontainer.h"
#include "testsupport/tempdir.h"
#include "resources/ids/objects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using LocalModelTest = ModelTest;

// The constructor enters the model in the application and the destructor takes it out again. The
// inner block ends the model's life while the application still exists, so that both effects can
// be checked.
TEST(LocalModel, RegistersItselfAndCountsAsANewContext)
{
    TestApplication app;
    // The counter is compared with its value before construction, so the test does not depend on
    // where it starts.
    int iContext = app.iModelChangeCount;
    {
        JnLocalMdl mdl;
        EXPECT_EQ(app.pkLocalMdl, &mdl);
        EXPECT_EQ(app.iModelChangeCount, iContext + 1);
        EXPECT_EQ(mdl.rsurGetUserSur(), -1);
        EXPECT_FALSE(mdl.IsModelLoaded(0));
    }
    EXPECT_EQ(app.pkLocalMdl, nullptr);
}

TEST(LocalModel, ModelIdsAndTheirNames)
{
    TestApplication app;
    JnLocalMdl mdl;
    // A cleared entry holds "<Unknown>" in all nine bytes; the in-use flag ends it.
    const ConfigInfo& cleared = mdl.GetConfigInfo(9);
    EXPECT_EQ(std::string(cleared.szName, 9), "<Unknown>");
    EXPECT_EQ(cleared.iInUse, 0);
    EXPECT_EQ(cleared.surVersion, -1);
    EXPECT_EQ(cleared.surVariant, -1);
    // The display name is built from the id when the entry is not in use; the stored "<Unknown>"
    // is not what callers get.
    EXPECT_STREQ(mdl.GetModelName(9), "< Unknown [id=9] >");

    mdl.AddModel(2, "ORDERS", 0);
    // The own model is shown under the last part of its group path: C:\Models\Orders gives
    // "Orders", although it was added as "ORDERS". The last argument of AddModel tells the two
    // kinds apart, 0 for the own model and 1 for a library.
    std::strcpy(mdl.Info()->szGrpMdlPath, "C:\\Models\\Orders");
    EXPECT_EQ(mdl.iGetGrpMdlId(), 2);
    EXPECT_STREQ(mdl.GetModelName(2), "Orders");

    // A library's name is cut to eight characters, with a warning.
    mdl.AddModel(5, "WAREHOUSE", 1);
    EXPECT_STREQ(mdl.GetModelName(5), "WAREHOUS");
    // This is an ASSERT because the next check reads the first message, which must exist.
    ASSERT_EQ(app.callbacks().MessageIds(), std::vector<int>{kMsgNameTruncated});
    EXPECT_EQ(app.callbacks().messages[0].strText, "W-LCL-1759:Library name, 'WAREHOUSE', will be truncated to "
                                                   "'WAREHOUS', for display, within the local model. Press F1 "
                                                   "for more help.");
    EXPECT_TRUE(mdl.IsModelLoaded(5));
    mdl.ClearModel(5);
    EXPECT_FALSE(mdl.IsModelLoaded(5));
    EXPECT_STREQ(mdl.GetModelName(5), "< Unknown [id=5] >");
    // The own model's long name is not a display name: no warning.
    app.callbacks().messages.clear();
    // Thirteen characters would be cut for a library. Messages are cleared first so that the
    // earlier warning is not counted.
    mdl.AddModel(2, "ORDERSANDMORE", 0);
    EXPECT_TRUE(app.callbacks().messages.empty());
}

TEST(LocalModel, GroupModelPathsTooLongForTheFileAreKeptApart)
{
    TestApplication app;
    JnLocalMdl mdl;
    // The two lengths lie on either side of the limit: 259 characters come back as they are, while
    // 260 make the getter return the marker.
    std::string str259(259, 'p'), str260(260, 'p');
    mdl.setGroupModelPath(str259.c_str());
    EXPECT_EQ(std::string(mdl.getGroupModelPath()), str259);
    mdl.setGroupModelPath(str260.c_str());
    EXPECT_STREQ(mdl.getGroupModelPath(), JnLocalMdl::kGrpMdlPathMarker);
    // The stored path stands for itself unless it is the marker.
    mdl.setGroupModelPath("/srv/models/long/path/of/orders");
    // The stored path is overwritten directly so that it differs from the one set above. That
    // shows which of them JNModelPath uses: the stored one first, the one kept apart only when the
    // marker is stored.
    std::strcpy(mdl.Info()->szGrpMdlPath, "/srv/orders");
    EXPECT_STREQ(mdl.JNModelPath(), "/srv/orders");
    std::strcpy(mdl.Info()->szGrpMdlPath, JnLocalMdl::kGrpMdlPathMarker);
    EXPECT_STREQ(mdl.JNModelPath(), "/srv/models/long/path/of/orders");
}

TEST_F(LocalModelTest, CurrentVersionFallsBackToDefaults)
{
    // The second version has number 2 and a single level of its own, which makes it the
    // highest-numbered one for the fallback below.
    auto* pOther = new JnVersion("V2", "", Sur(kOwn, 2));
    auto* pOtherLevel = new JnLevel("Test", "", Sur(kOwn, 9), 9);
    pOther->Levels().AddToTail(pOtherLevel);
    meta().Versions().Add(pOther, pOther->iGetId());
    meta().Levels().Add(pOtherLevel, pOtherLevel->iGetId());

    // A level of another version gives the version's highest level.
    mdl().SetCurrentVersion(kOwn, m_pVersion->iGetId(), pOtherLevel->iGetId());
    // The requested version is kept and only the level is replaced, here by the last of the
    // fixture's three levels. Levels of the version not chosen become invisible.
    EXPECT_EQ(mdl().VersionId(kOwn), m_pVersion->iGetId());
    EXPECT_EQ(mdl().surGetLevelSur(kOwn), m_apLevel[2]->iGetId());
    for (JnLevel* p : m_apLevel) EXPECT_TRUE(p->IsVisible());
    EXPECT_FALSE(pOtherLevel->IsVisible());

    // An unknown version gives the highest-numbered version.
    mdl().SetCurrentVersion(kOwn, Sur(kOwn, 77), -1);
    EXPECT_EQ(mdl().VersionId(kOwn), pOther->iGetId());
    EXPECT_EQ(mdl().surGetLevelSur(kOwn), pOtherLevel->iGetId());
    EXPECT_FALSE(m_apLevel[0]->IsVisible());
    // This getter gives the number within the model, 2, whereas VersionId gives the full surrogate
    // with the model in it.
    EXPECT_EQ(mdl().iGetCurrentVersion(), 2);

    // Only the levels up to the current one are visible.
    mdl().SetCurrentVersion(kOwn, m_pVersion->iGetId(), m_apLevel[0]->iGetId());
    EXPECT_TRUE(m_apLevel[0]->IsVisible());
    EXPECT_FALSE(m_apLevel[1]->IsVisible());
    EXPECT_TRUE(mdl().IsLevelVisible(m_apLevel[0]->iGetId()));
    EXPECT_FALSE(mdl().IsLevelVisible(m_apLevel[2]->iGetId()));
    // A level without a record counts as not visible.
    EXPECT_FALSE(mdl().IsLevelVisible(Sur(kOwn, 55)));

    // Setting the same again counts no change and keeps the cached visibility.
    JnTriple* pTriple = NewTrp(NewObj("A"), pk_VERB_EntIsEnt, NewObj("B"));
    // This first question matters beyond its answer: it makes the triple remember that it is
    // visible, which the following steps rely on.
    ASSERT_TRUE(pTriple && pTriple->fIsVisible(0, nullptr));
    int iChanges = mdl().ChangeCount();
    // Changing the triple's level does not by itself discard the remembered answer. It is asked
    // afresh only after the model's change count has moved.
    pTriple->SetLevelSur(m_apLevel[2]->iGetId()); // would be hidden if asked again
    mdl().SetCurrentVersion(kOwn, m_pVersion->iGetId(), m_apLevel[0]->iGetId());
    EXPECT_EQ(mdl().ChangeCount(), iChanges);
    EXPECT_TRUE(pTriple->fIsVisible(0, nullptr));
    // The current level rises from the first to the second, the count goes up by one and the
    // triple is asked again. It now sits on the third level, above the current one, so it is
    // hidden.
    mdl().SetCurrentVersion(kOwn, m_pVersion->iGetId(), m_apLevel[1]->iGetId());
    EXPECT_EQ(mdl().ChangeCount(), iChanges + 1);
    EXPECT_FALSE(pTriple->fIsVisible(0, nullptr));
}

TEST_F(LocalModelTest, LevelsLanguagesAndVariantsOfTheCurrentConfiguration)
{
    LONG surCurrent = m_apLevel[1]->iGetId();
    // The calls in this table run while it is being initialised, so the values belong to the
    // configuration the fixture starts with, whose current level is the second of three. The
    // configuration must therefore not be switched before the table is complete. -1 means no
    // level, variant or language and passes each of these checks. Number 0 is the base variant,
    // accepted here even for model 9.
    struct Case {
        const char* pszWhat;
        int iValue;
        int iExpected;
    } atCurrent[] = {
        {"none", mdl().fAtCurrentLevel(-1), 1},
        {"current", mdl().fAtCurrentLevel(surCurrent), 1},
        {"lower", mdl().fAtCurrentLevel(m_apLevel[0]->iGetId()), 0},
        {"higher of none", mdl().fAtHigherLevel(-1), 1},
        {"higher: lower", mdl().fAtHigherLevel(m_apLevel[0]->iGetId()), 0},
        {"higher: current", mdl().fAtHigherLevel(surCurrent), 0},
        {"higher: higher", mdl().fAtHigherLevel(m_apLevel[2]->iGetId()), 1},
        {"higher: no record", mdl().fAtHigherLevel(Sur(kOwn, 55)), 0},
        {"variant none", mdl().IsFlavorVisible(-1), 1},
        {"base variant", mdl().IsFlavorVisible(m_pBaseVariant->iGetId()), 1},
        {"base variant of another model", mdl().IsFlavorVisible(Sur(9, 0)), 1},
        {"other variant", mdl().IsFlavorVisible(m_pWeb->iGetId()), 0},
        {"language none", mdl().IsLanguageVisible(-1), 1},
        {"other language", mdl().IsLanguageVisible(m_pFrench->iGetId()), 0},
    };
    for (const Case& c : atCurrent) EXPECT_EQ(c.iValue, c.iExpected) << c.pszWhat;
    // Making the variant and the language current turns the two refusals from the table into
    // acceptances.
    mdl().SetCurrentFlavor(kOwn, m_pWeb->iGetId());
    mdl().SetCurrentLanguage(kOwn, m_pFrench->iGetId());
    EXPECT_TRUE(mdl().IsFlavorVisible(m_pWeb->iGetId()));
    EXPECT_TRUE(mdl().IsLanguageVisible(m_pFrench->iGetId()));
    EXPECT_EQ(mdl().iGetCurrentLanguage(), 1);
    // An unknown language gives the model's base language.
    mdl().SetCurrentLanguage(kOwn, Sur(kOwn, 42));
    EXPECT_EQ(mdl().CurrentLanguageId(), m_pBaseLanguage->iGetId());
}

TEST_F(LocalModelTest, SwitchingUsers)
{
    auto* pAdmin = new JnUser("ADMIN", "", Sur(kOwn, 0), -1);
    auto* pAlex = new JnUser("ALEX", "", Sur(kOwn, 6), -1);
    meta().Users().Add(pAdmin, pAdmin->iGetId());
    meta().Users().Add(pAlex, pAlex->iGetId());
    // This switch must come before the one to ALEX, since the message names the previous user as
    // the last login. The application's own current user is updated with the model's.
    mdl().SetCurrentUser(pAdmin->iGetId());
    EXPECT_TRUE(cb().messages.empty());
    EXPECT_STREQ(mdl().UserName(), "ADMIN");
    EXPECT_EQ(app.lCurrentUser, pAdmin->iGetId());
    mdl().SetCurrentUser(pAlex->iGetId());
    ASSERT_EQ(cb().MessageIds(), std::vector<int>{kMsgOwnership});
    EXPECT_EQ(cb().messages[0].strText, "I-GRP-1375:Ownership of any new object(s) added to your group model by "
                                        "update will be changed to user, 'ALEX'.  Last login was user 'ADMIN'");
    // A new model is not told.
    cb().messages.clear();
    // The new-model mark has to be set before the switch; the same kind of change that was
    // reported above then stays silent.
    mdl().SetNewModel();
    mdl().SetCurrentUser(m_pUser->iGetId());
    EXPECT_TRUE(cb().messages.empty());
    // An unknown user leaves no user.
    mdl().SetCurrentUser(Sur(kOwn, 99));
    // The previous user is not kept when the id has no record: both the model and the application
    // fall back to -1.
    EXPECT_EQ(mdl().rsurGetUserSur(), -1);
    EXPECT_EQ(app.lCurrentUser, -1);
}

TEST_F(LocalModelTest, AuthorityComesFromTheUsersLevelsAndVerbGroups)
{
    // ALEX belongs to no verb group and is entered in no level, so each permission found later has
    // another source.
    auto* pAlex = new JnUser("ALEX", "", Sur(kOwn, 6), -1);
    meta().Users().Add(pAlex, pAlex->iGetId());
    mdl().SetCurrentUser(pAlex->iGetId());
    mdl().SetAuthority();
    cb().messages.clear();
    // No level (-1) needs no permission, and even with reporting switched on it leaves no message.
    EXPECT_TRUE(mdl().CanUseLevel(-1, 1));
    // The second argument decides only whether a refusal is reported: 0 refuses silently, 1 gives
    // the same answer with a message.
    EXPECT_FALSE(mdl().CanUseLevel(m_apLevel[0]->iGetId(), 0));
    EXPECT_TRUE(cb().messages.empty());
    EXPECT_FALSE(mdl().CanUseLevel(m_apLevel[0]->iGetId(), 1));
    // CheckCanUseVerb takes no such flag and reports its refusal itself, which accounts for the
    // second message expected below.
    EXPECT_FALSE(mdl().CheckCanUseVerb(pk_VERB_EntIsEnt));
    // The stop verb may always be used.
    EXPECT_TRUE(mdl().CanUseVerb(pk_VERB_TrpStopTrp, 1));
    EXPECT_EQ(cb().MessageIds(), (std::vector<int>{kMsgNoLevelAuth, kMsgNoVerbAuth}));
    EXPECT_EQ(cb().messages[0].strText, "E-GNL-1001:You are not authorized to modify level 'Analysis'");
    // A member of a group gets the group's levels.
    auto* pGroup = new JnUser("DEVS", "", Sur(kOwn, 7), -2);
    meta().Users().Add(pGroup, pGroup->iGetId());
    // GroupId hands out a reference, so the membership is set by assignment. The group, not ALEX,
    // is then entered in the first level.
    pAlex->GroupId() = pGroup->iGetId();
    m_apLevel[0]->AddUser(pGroup);
    // The authority is worked out again after the group and its level are in place. Only the first
    // level is gained; the second stays refused.
    mdl().SetAuthority();
    EXPECT_TRUE(mdl().CanUseLevel(m_apLevel[0]->iGetId(), 0));
    EXPECT_FALSE(mdl().CanUseLevel(m_apLevel[1]->iGetId(), 0));
}

TEST_F(LocalModelTest, CreationNeedsAUserAndAFullConfiguration)
{
    struct Case {
        const char* pszWhat;
        // A pointer to member lets one loop blank a different field in each case. The user is not
        // part of ConfigInfo, so its row holds null and is handled apart.
        LONG ConfigInfo::*pField; // null: the user
        int iMsg;
    } cases[] = {
        {"user", nullptr, kMsgNoUser},
        {"level", &ConfigInfo::surLevel, kMsgNoLevel},
        {"version", &ConfigInfo::surVersion, kMsgNoVersion},
        {"variant", &ConfigInfo::surVariant, kMsgNoVariant},
        {"language", &ConfigInfo::surLanguage, kMsgNoLanguage},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh model, otherwise the field blanked in the previous round
        // would still be missing and give the wrong message.
        NewModel();
        // A model id that is not in use is never checked.
        mdl().GetConfigInfo(3).surLevel = -1;
        // The configuration must pass before one part is removed, which proves that the refusal
        // below comes from that part alone.
        ASSERT_EQ(mdl().CheckConfig(), 1) << c.pszWhat;
        if (c.pField)
            mdl().GetConfigInfo(kOwn).*c.pField = -1;
        else
            mdl().rsurGetUserSur() = -1;
        cb().messages.clear();
        EXPECT_EQ(NewObj("Customer"), nullptr) << c.pszWhat;
        EXPECT_EQ(cb().MessageIds(), std::vector<int>{c.iMsg}) << c.pszWhat;
        // The four configuration messages must name the model concerned; the one about the user is
        // not held to that.
        if (c.pField) {
            EXPECT_NE(cb().messages[0].strText.find("'ORDERS'"), std::string::npos) << c.pszWhat;
        }
    }
}

TEST_F(LocalModelTest, ARefusedObjectLeavesItsScopesChain)
{
    JnObj* pEntity = NewObj("Customer");
    ASSERT_TRUE(pEntity);
    JnObj* pTable = NewObj("CUSTOMER", pk_TYPE_Table, pEntity);
    ASSERT_TRUE(pTable);
    cb().messages.clear();
    // The same name, type and scope as the table above, so this is a duplicate. The refusal
    // returns null and leaves the first table in place.
    EXPECT_EQ(NewObj("CUSTOMER", pk_TYPE_Table, pEntity), nullptr);
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgObjectExists});
    // Only the object that was kept is scoped: the refused one is gone.
    std::vector<JnObj*> scoped;
    // The chain is walked to its end and compared as a whole, so a leftover entry for the refused
    // object would show up as a second element.
    for (JnObjectChain* p = pEntity->pkGetScopedChain(); p; p = p->pkGetNext()) scoped.push_back(p->pkGetObj());
    EXPECT_EQ(scoped, std::vector<JnObj*>{pTable});
}

TEST_F(LocalModelTest, NewTriplesAreCheckedAgainstTheMetamodel)
{
    JnObj* pEntity = NewObj("Customer");
    JnObj* pOther = NewObj("Order");
    JnObj* pView = NewObj("Customers", pk_TYPE_View, pEntity);
    // "Sometimes" is not a permitted value for the verb used below, yet it can be created as an
    // object: the value is checked when a triple points at it, not here.
    JnObj* apSys[] = {NewObj("Dynamic", pk_TYPE_System), NewObj("Static", pk_TYPE_System),
                      NewObj("Sometimes", pk_TYPE_System)};
    JnObj* apTable[] = {NewObj("CUST", pk_TYPE_Table, pEntity), NewObj("ORD", pk_TYPE_Table, pOther)};
    JnObj* pFile = NewObj("CUSTFILE", pk_TYPE_Name);
    ASSERT_TRUE(pView && apSys[2] && apTable[1] && pFile);

    // One target per source: logged with the log flag, only recorded without it.
    ASSERT_TRUE(NewTrp(pView, pk_VERB_VwSelectionSys, apSys[0]));
    cb().messages.clear();
    EXPECT_EQ(NewTrp(pView, pk_VERB_VwSelectionSys, apSys[1]), nullptr);
    ASSERT_EQ(cb().MessageIds(), std::vector<int>{kMsgManyToOne});
    EXPECT_EQ(cb().messages[0].iDisplayMode, 0);
    cb().messages.clear();
    // NewTriple is called directly to pass 0 as the last argument. The triple is still refused
    // with the same message; only the display mode changes, from 0 to 4.
    EXPECT_EQ(mdl().NewTriple(pView, pk_VERB_VwSelectionSys->Alias(), apSys[1], nullptr, 1, 0), nullptr);
    ASSERT_EQ(cb().MessageIds(), std::vector<int>{kMsgManyToOne});
    EXPECT_EQ(cb().messages[0].iDisplayMode, 4);

    // One source per target.
    ASSERT_TRUE(NewTrp(apTable[0], pk_VERB_TblFileNme, pFile));
    cb().messages.clear();
    EXPECT_EQ(NewTrp(apTable[1], pk_VERB_TblFileNme, pFile), nullptr);
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgOneToMany});

    // Allowed values of the verb.
    NewModel();
    pEntity = NewObj("Customer");
    pView = NewObj("Customers", pk_TYPE_View, pEntity);
    JnObj* pOdd = NewObj("Sometimes", pk_TYPE_System);
    cb().messages.clear();
    EXPECT_EQ(NewTrp(pView, pk_VERB_VwSelectionSys, pOdd), nullptr);
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgInvalidValue});

    // A scoping verb must name the target's scope.
    pOther = NewObj("Order");
    JnObj* pTable = NewObj("ORD", pk_TYPE_Table, pOther);
    cb().messages.clear();
    EXPECT_EQ(NewTrp(pEntity, pk_VERB_EntTableTbl, pTable), nullptr);
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgScopeMismatch});
    EXPECT_TRUE(NewTrp(pOther, pk_VERB_EntTableTbl, pTable));

    // A first triple that is not visible does not block the same fact.
    JnTriple* pHidden = NewTrp(pEntity, pk_VERB_EntIsEnt, pOther);
    ASSERT_TRUE(pHidden);
    // The third level lies above the current one, which hides the triple. Without this step the
    // second call would meet a visible triple with the same source, verb and target.
    Place(pHidden, m_apLevel[2]->iGetId());
    EXPECT_TRUE(NewTrp(pEntity, pk_VERB_EntIsEnt, pOther));
}

TEST_F(LocalModelTest, QueriesCountVisibleStoredTriples)
{
    JnObj* pA = NewObj("A");
    JnObj* pB = NewObj("B");
    JnObj* pC = NewObj("C");
    // The three triples form A to B, A to C and C to B, so A has two targets and B has two
    // sources.
    JnTriple* pAB = NewTrp(pA, pk_VERB_EntIsEnt, pB);
    JnTriple* pAC = NewTrp(pA, pk_VERB_EntIsEnt, pC);
    JnTriple* pCB = NewTrp(pC, pk_VERB_EntIsEnt, pB);
    ASSERT_TRUE(pAB && pAC && pCB);
    JnContainer<JnTriple> out;
    EXPECT_EQ(mdl().QueryTriple(pA, pk_VERB_EntIsEnt, nullptr, nullptr, &out), 2);
    EXPECT_EQ(out.iGetLength(), 2);
    // Passing a triple as the fourth argument brings the count from 2 to 1. The container is
    // optional; with null the matches are only counted.
    EXPECT_EQ(mdl().QueryTriple(pA, pk_VERB_EntIsEnt, nullptr, pAB, nullptr), 1);
    EXPECT_EQ(mdl().QueryTriple(nullptr, pk_VERB_EntIsEnt, pB, nullptr, nullptr), 2);
    // A query needs a verb and at least one end. With neither end, or without the verb, the result
    // is 0 although matching triples exist.
    EXPECT_EQ(mdl().QueryTriple(nullptr, pk_VERB_EntIsEnt, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(mdl().QueryTriple(pA, nullptr, nullptr, nullptr, nullptr), 0);
    // The answer is the triple itself, not just a flag, so it can be compared with the one created
    // above.
    EXPECT_EQ(mdl().fHasTriple(pA, pk_VERB_EntIsEnt, pC), pAC);
    // The object stays alive after this call, but queries pass over it: the lookup gives null and
    // the count for A drops from 2 to 1.
    pAC->UnStore();
    EXPECT_EQ(mdl().fHasTriple(pA, pk_VERB_EntIsEnt, pC), nullptr);
    EXPECT_EQ(mdl().QueryTriple(pA, pk_VERB_EntIsEnt, nullptr, nullptr, nullptr), 1);
}

TEST(LocalModelChecks, ATripleFromAnObjectToItselfNeedsAVerbThatAllowsLoops)
{
    TestApplication app;
    TempDir dir;
    // Apart from their numbers and names the two verbs differ only in one column, L against a
    // dash. It is what makes 900 refuse a loop and 901 accept it.
    auto pMeta = LoadTypeFileText(app, dir,
                                  "CharSet /\n"
                                  "Type 3 ENT Entity\n"
                                  "Type 200 TRP Triple\n"
                                  "Verb 900 900 3 3 - NN L EntLoopsEnt\n"
                                  "Verb 901 901 3 3 - NN - EntSelfEnt\n"
                                  "VerbAlias 900 900 loops\n"
                                  "VerbAlias 901 901 self\n");
    ASSERT_TRUE(pk_TYPE_Entity && pk_TYPE_Triple);
    {
        JnLocalMdl mdl;
        // The user gets a group holding all verbs and is entered in the only level, so that
        // authority cannot be the reason for the refusal tested below.
        auto* pAll = new JnVerbGroup("<All>", "", Sur(1, 1));
        pAll->LoadAll();
        pMeta->VerbGroups().Add(pAll, pAll->iGetId());
        auto* pUser = new JnUser("MIRA", "", Sur(1, 5), -1);
        pUser->VerbGroups().Add(pAll);
        pMeta->Users().Add(pUser, pUser->iGetId());
        auto* pVersion = new JnVersion("V1", "", Sur(1, 1));
        auto* pLevel = new JnLevel("Design", "", Sur(1, 1), 1);
        pLevel->AddUser(pUser);
        pVersion->Levels().AddToTail(pLevel);
        pMeta->Versions().Add(pVersion, pVersion->iGetId());
        pMeta->Levels().Add(pLevel, pLevel->iGetId());
        mdl.AddModel(1, "ORDERS", 0);
        mdl.SetCurrentUser(pUser->iGetId());
        mdl.SetCurrentVersion(1, pVersion->iGetId(), pLevel->iGetId());
        // Version and level alone do not make a full configuration: without a language and a
        // variant the object could not be created either. Number 0 is the base entry of each.
        mdl.GetConfigInfo(1).surLanguage = mdl.GetConfigInfo(1).surVariant = Sur(1, 0);
        // The authority is set last, when the user, the verb group and the level are all in place.
        mdl.SetAuthority();
        JnObj* pObj = mdl.NewObject("Part", pk_TYPE_Entity, nullptr);
        ASSERT_TRUE(pObj);
        app.callbacks().messages.clear();
        // The verb is given by its alias, and the message shows the alias text "loops", not the
        // verb's name EntLoopsEnt.
        EXPECT_EQ(mdl.NewTriple(pObj, pMeta->Alias().Find(900), pObj, nullptr, 1, 1), nullptr);
        ASSERT_EQ(app.callbacks().MessageIds(), std::vector<int>{kMsgLooping});
        EXPECT_EQ(app.callbacks().messages[0].strText,
                  "E-MDL-1405:The triple 'Part/loops/Part' cannot be created because it would cause looping");
        EXPECT_TRUE(mdl.NewTriple(pObj, pMeta->Alias().Find(901), pObj, nullptr, 1, 1));
    }
    // The metadata is destroyed before the application, being declared later, so the application's
    // pointer to it is cleared first. The model is already gone by then, thanks to the inner
    // block.
    app.pkMetaData = nullptr;
}

TEST(LocalModel, AGroupModelInOrBesideTheModelsFolderIsStoredRelativeToItAndReadWhole)
{
    struct Case {
        const char* pszModel;
        const char* pszGroup;
        const char* pszStored;
    };
    for (const Case& c : {
             Case{"/home/mira/orders/ORDERS.mdl", "/home/mira/orders/ORDERS", "ORDERS"},
             Case{"/home/mira/orders/ORDERS.mdl", "/home/mira/orders/team/ORDERS/", "team/ORDERS"},
             Case{"/home/mira/orders/./ORDERS.mdl", "/home/mira/orders/ORDERS", "ORDERS"},
             // Beside the model's folder: one step up and down into another folder.
             Case{"/home/mira/orders/ORDERS.mdl", "/home/mira/ORDERS", "../ORDERS"},
             Case{"/home/mira/orders/ORDERS.mdl", "/home/mira/orders2/ORDERS", "../orders2/ORDERS"},
             // Beyond, the folder itself or its parent: the whole path.
             Case{"/home/mira/orders/ORDERS.mdl", "/srv/models/ORDERS", "/srv/models/ORDERS"},
             Case{"/home/mira/orders/ORDERS.mdl", "/home/ORDERS", "/home/ORDERS"},
             Case{"/home/mira/orders/ORDERS.mdl", "/home/mira/orders", "/home/mira/orders"},
             Case{"/home/mira/orders/ORDERS.mdl", "/home/mira", "/home/mira"},
             Case{"/home/mira/orders/ORDERS.mdl", "/home/mira/orders/../x/ORDERS", "/home/mira/orders/../x/ORDERS"},
             // A new model has no folder yet; nothing is no path.
             Case{"", "/home/mira/orders/ORDERS", "/home/mira/orders/ORDERS"},
             Case{"/home/mira/orders/ORDERS.mdl", "", ""},
         }) {
        SCOPED_TRACE(std::string(c.pszModel) + " " + c.pszGroup);
        // Folders are compared part by part, not as plain text: orders2 begins like orders but is
        // a neighbour, so it is stored as ../orders2/ORDERS. A "." in the model's path is ignored
        // and a final slash of the group path is dropped, but a group path containing ".." is kept
        // whole.
        EXPECT_EQ(JnLocalMdl::GroupPathToStore(c.pszModel, c.pszGroup), c.pszStored);
    }
    // Read back against the folder the model lies in now: a copy finds its own.
    struct Back {
        const char* pszModel;
        const char* pszStored;
        const char* pszWhole;
    };
    // The folder of the model is joined with the stored form: team/ORDERS beside
    // /tmp/copy/ORDERS.mdl becomes /tmp/copy/team/ORDERS. One leading step up is allowed when a
    // name follows, so ../ORDERS gives /tmp/ORDERS. Whole paths and the marker pass through
    // unchanged.
    for (const Back& b : {Back{"/tmp/copy/ORDERS.mdl", "ORDERS", "/tmp/copy/ORDERS"},
                          Back{"/tmp/copy/ORDERS.mdl", "team/ORDERS", "/tmp/copy/team/ORDERS"},
                          Back{"/tmp/copy/ORDERS.mdl", "/srv/models/ORDERS", "/srv/models/ORDERS"},
                          Back{"/tmp/copy/ORDERS.mdl", JnLocalMdl::kGrpMdlPathMarker, JnLocalMdl::kGrpMdlPathMarker},
                          Back{"/tmp/copy/ORDERS.mdl", "../ORDERS", "/tmp/ORDERS"},
                          Back{"/tmp/copy/ORDERS.mdl", "../team/ORDERS", "/tmp/team/ORDERS"},
                          // A relative form that climbs out otherwise names nothing.
                          Back{"/tmp/copy/ORDERS.mdl", "../../ORDERS", ""}, Back{"/tmp/copy/ORDERS.mdl", "..", ""},
                          Back{"/tmp/copy/ORDERS.mdl", "../", ""}, Back{"/tmp/copy/ORDERS.mdl", "../x/../../etc", ""},
                          Back{"/tmp/copy/ORDERS.mdl", "team/../../etc", ""}, Back{"/tmp/copy/ORDERS.mdl", "", ""}}) {
        SCOPED_TRACE(b.pszStored);
        // An empty result means no path. Climbing is refused wherever it occurs, as in
        // team/../../etc, where the steps up come after a folder name.
        EXPECT_EQ(JnLocalMdl::GroupPathFromStore(b.pszModel, b.pszStored), b.pszWhole);
    }
}
