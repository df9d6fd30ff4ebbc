// The local model's store: the refusals of new triples, transactions around creations,
// triples by verb, the walk to an object's parents, the file lock, the logging of modified
// objects into the log list and the lists whose expiry date has passed.
#include "testsupport/model_fixture.h"

#include "repository/lclmdl/jnmdltrans.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/property/jnlargeprop.h"
#include "repository/genobj/jnbuildopt.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/rydefault.h"
#include "testsupport/tempdir.h"
#include "resources/ids/localmodel.h"
#include "resources/ids/objects.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <string>

using ModelStoreTest = ModelTest;

namespace {
// Copies the pointers in walk order, so a test can compare content and order with one vector
// equality. The objects themselves are not copied.
std::vector<JnObj*> Elements(JnContainer<JnObj>& c)
{
    std::vector<JnObj*> v;
    // Walk advances before Data is read, so an empty container gives an empty vector.
    JnIterator<JnObj> it(c);
    while (it.Walk()) v.push_back(it.Data());
    return v;
}
} // namespace

// Each case asks for one triple that must be refused, then checks the null result, the single
// message and that the store is as it was before.
TEST_F(ModelStoreTest, NewTriplesOfTheWrongTypesOrAlreadyThereAreRefused)
{
    JnObj* pEntity = NewObj("Customer");
    JnObj* pOther = NewObj("Order");
    // The view is created under Customer, which is why the message below names it
    // 'Customer.Customers'.
    JnObj* pView = NewObj("Customers", pk_TYPE_View, pEntity);
    ASSERT_TRUE(pEntity && pOther && pView);
    // This triple is the duplicate that the last case runs into, and the one that QueryTriple goes
    // on counting for pEntity.
    ASSERT_TRUE(NewTrp(pEntity, pk_VERB_EntIsEnt, pOther));
    struct Case {
        const char* pszWhat;
        JnObj* pSource;
        JnObj* pTarget;
        int iMsg;
        const char* pszText;
    } cases[] = {
        {"source of another type", pView, pOther, kMsgTypesMismatch,
         "E-MDL-1073:The triple 'Customer.Customers/is a/Order' cannot be created because the source and target "
         "object types do not match the verb's source and target types"},
        {"target of another type", pEntity, pView, kMsgTypesMismatch, nullptr},
        {"the same triple again", pEntity, pOther, kMsgTripleExists,
         "E-MDL-1075:The triple 'Customer/is a/Order' already exists"},
    };
    for (const Case& c : cases) {
        cb().messages.clear();
        // Taken before the attempt, so that a half-made triple would show as a difference of one
        // afterwards.
        int iTriples = pk_TYPE_Triple->Objects().Count();
        EXPECT_EQ(NewTrp(c.pSource, pk_VERB_EntIsEnt, c.pTarget), nullptr) << c.pszWhat;
        // An assertion, because messages[0] is read next and an empty list must end the test
        // first.
        ASSERT_EQ(cb().MessageIds(), std::vector<int>{c.iMsg}) << c.pszWhat;
        if (c.pszText) {
            EXPECT_EQ(cb().messages[0].strText, c.pszText) << c.pszWhat;
        }
        // Nothing is left behind of a refused triple.
        EXPECT_EQ(pk_TYPE_Triple->Objects().Count(), iTriples) << c.pszWhat;
        // With null for the filters and outputs the call just counts: 1 for pEntity, from the
        // triple made at the start, and 0 for the view, which never got one.
        EXPECT_EQ(mdl().QueryTriple(c.pSource, pk_VERB_EntIsEnt, nullptr, nullptr, nullptr),
                  c.pSource == pEntity ? 1 : 0)
            << c.pszWhat;
    }
}

// A transaction is the model's current one from its construction to the end of its scope. Its end
// takes back what was created meanwhile, unless SetOk was called.
TEST_F(ModelStoreTest, TransactionsUndoTheirCreationsUnlessSuccessful)
{
    JnObj* pKept = nullptr;
    JnObj* pUndone = nullptr;
    JnTriple* pUndoneTriple = nullptr;
    {
        JnMDLTransaction ok;
        EXPECT_EQ(mdl().pkGetTrans(), &ok);
        pKept = NewObj("Kept");
        // Without this call the end of the block would unstore pKept, as it does pUndone below.
        ok.SetOk();
    }
    EXPECT_EQ(mdl().pkGetTrans(), nullptr);
    {
        JnMDLTransaction undone;
        {
            // An inner transaction does not take over, and its end leaves the outer one current.
            JnMDLTransaction inner;
            EXPECT_EQ(mdl().pkGetTrans(), &undone);
        }
        EXPECT_EQ(mdl().pkGetTrans(), &undone);
        pUndone = NewObj("Undone");
        // The triple joins an object that stays to one that goes, so undoing has to remove the
        // triple although its source survives.
        pUndoneTriple = NewTrp(pKept, pk_VERB_EntIsEnt, pUndone);
        // A refused creation is destroyed and forgotten by the transaction.
        EXPECT_EQ(NewObj("Undone"), nullptr);
        // Refused as a duplicate of the triple made just above.
        EXPECT_EQ(NewTrp(pKept, pk_VERB_EntIsEnt, pUndone), nullptr);
        // The object and the triple make two. The two refused creations are not among them.
        EXPECT_EQ(undone.Objects().iGetLength(), 2);
    }
    // The pointers are still read after the rollback, so undoing must unstore the objects and not
    // free them.
    ASSERT_TRUE(pKept && pUndone && pUndoneTriple);
    EXPECT_TRUE(pKept->fIsStored());
    EXPECT_FALSE(pUndone->fIsStored());
    // The qualified name calls JnObjRecord's own version, whatever JnTriple makes of that name.
    EXPECT_FALSE(pUndoneTriple->JnObjRecord::fIsStored());
    EXPECT_EQ(mdl().pkGetTrans(), nullptr);
}

// Looks triples up by source, verb and target, and by surrogate. Pointer equality shows that the
// stored triple itself comes back, not a second one like it.
TEST_F(ModelStoreTest, TriplesByVerb)
{
    JnObj* pA = NewObj("A");
    JnObj* pB = NewObj("B");
    JnTriple* pAB = mdl().CreateTriple(pA, pk_VERB_EntIsEnt, pB, 1);
    ASSERT_TRUE(pAB);
    EXPECT_EQ(pAB->pkGetVerbAlias(), pk_VERB_EntIsEnt->Alias());
    // A to B exists already, so the same pointer is returned and nothing is created.
    EXPECT_EQ(mdl().HasOrCreateTriple(pA, pk_VERB_EntIsEnt, pB), pAB);
    // Direction counts: B to A does not match A to B, so a new triple is made.
    JnTriple* pBA = mdl().HasOrCreateTriple(pB, pk_VERB_EntIsEnt, pA);
    ASSERT_TRUE(pBA);
    EXPECT_NE(pBA, pAB);
    EXPECT_EQ(mdl().FindTriple(pBA->surGetSurrogate()), pBA);
}

// The triples form the cycle A, B, C, A with a branch from C to D and a hidden one from D to E.
// The walk must end in spite of the cycle and give the start object first.
TEST_F(ModelStoreTest, ParentsAreEachCollectedOnceAndLeaveNoMarks)
{
    JnObj* pA = NewObj("A");
    JnObj* pB = NewObj("B");
    JnObj* pC = NewObj("C");
    JnObj* pD = NewObj("D");
    ASSERT_TRUE(NewTrp(pA, pk_VERB_EntIsEnt, pB) && NewTrp(pB, pk_VERB_EntIsEnt, pC) &&
                NewTrp(pC, pk_VERB_EntIsEnt, pA) && NewTrp(pC, pk_VERB_EntIsEnt, pD));
    JnTriple* pHidden = NewTrp(pD, pk_VERB_EntIsEnt, NewObj("E"));
    ASSERT_TRUE(pHidden);
    // Moved away from the level the test works at, the triple no longer leads anywhere, so E is
    // missing from the result below.
    Place(pHidden, m_apLevel[2]->iGetId());

    JnContainer<JnObj> out;
    mdl().QueryParents(pA, pk_VERB_EntIsEnt, &out, nullptr, nullptr);
    EXPECT_EQ(Elements(out), (std::vector<JnObj*>{pA, pB, pC, pD}));
    // The walk below starts from the same object, and a mark left set could make it pass over
    // objects.
    for (JnObj* p : {pA, pB, pC, pD}) EXPECT_FALSE(p->fHasBeenVisited());

    // An object whose stop-verb triple leads to the stop name is collected, not walked on.
    JnObj* pStopName = NewObj("STOP");
    // B now has two triples of the verb, to C and to STOP. The verb serves both for walking and as
    // the stop verb in the next query.
    ASSERT_TRUE(NewTrp(pB, pk_VERB_EntIsEnt, pStopName));
    JnContainer<JnObj> stopped;
    // The object is called STOP and the name given is "stop", so case does not matter. A leads to
    // B, B leads to the stop name, and so the result is A and B without C, D or STOP.
    mdl().QueryParents(pA, pk_VERB_EntIsEnt, &stopped, pk_VERB_EntIsEnt, "stop");
    EXPECT_EQ(Elements(stopped), (std::vector<JnObj*>{pA, pB}));
}

// Follows one path through three holders: the first model, a separate lock object and the model
// that replaces the first.
TEST_F(ModelStoreTest, TheFileLockIsTheModels)
{
    TempDir dir;
    std::string strPath = dir.File("orders.mdl");
    // The temporary stream is closed at the end of this statement, so the file is written and
    // closed before it is locked.
    std::ofstream(strPath) << "model";
    ASSERT_TRUE(mdl().LockFile(strPath.c_str()));
    EXPECT_STREQ(mdl().pszLockedFile(), strPath.c_str());
    // A second lock object in the same process is refused too, so the lock holds between holders
    // and not just between processes.
    JnLocalModelLock other;
    EXPECT_FALSE(other.LockFile(strPath.c_str()));
    EXPECT_STREQ(JnLocalMdl::pszLockedFile(&mdl()), strPath.c_str());
    // The model's end releases its lock.
    NewModel();
    // mdl() is the new model here. Having no lock, it answers with an empty string, not null.
    EXPECT_STREQ(mdl().pszLockedFile(), "");
    EXPECT_TRUE(other.LockFile(strPath.c_str()));
    // The roles are now reversed: the lock object holds the file, so the new model fails and keeps
    // an error text.
    EXPECT_FALSE(mdl().LockFile(strPath.c_str()));
    EXPECT_STRNE(mdl().pszLockError(), "");

    // Without a model there is nothing to lock.
    EXPECT_TRUE(JnLocalMdl::LockFile(nullptr, strPath.c_str()));
    // The null-model call above succeeded although the other lock still holds this path, so it
    // does not try the file. The strings come back empty, not null.
    JnLocalMdl::UnLockFile(nullptr);
    EXPECT_STREQ(JnLocalMdl::pszLockError(nullptr), "");
    EXPECT_STREQ(JnLocalMdl::pszLockedFile(nullptr), "");
}

// Sets up a model with automatic logging on and an empty list as its log, so that whatever a test
// creates or modifies can be read back from the list's triples.
class ModelLogTest : public ModelTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the lines after it use the model and the
        // callback.
        ModelTest::SetUp();
        cb().strBuildFilePath = dir.File("orders.bld");
        // Set to 1 before SetLogList, which warns when a list is given while this setting is off.
        SetDefault("Impact Analysis", "Automatically log modified objects", 1);
        m_pList = NewObj("Changes", pk_TYPE_List);
        ASSERT_TRUE(m_pList);
        mdl().SetAutoLog(true);
        mdl().SetLogList(m_pList);
        // Messages of the set-up are dropped, so a test sees its own alone.
        cb().messages.clear();
    }
    // The objects the log list holds.
    std::vector<JnObj*> Logged()
    {
        std::vector<JnObj*> v;
        // Entries are triples from the list to the logged object. Hidden ones are skipped, and an
        // object entered twice would appear twice, so comparing with Logged() also catches double
        // entries.
        for (JnTriple* p = m_pList->pkGetTriples(); p; p = p->pkNext())
            if (p->fIsVisible(0, nullptr)) v.push_back(p->pobjGetTarget());
        return v;
    }
    TempDir dir;
    JnObj* m_pList = nullptr;
};

TEST_F(ModelLogTest, NewObjectsAndTheirImplementationTriplesAreLogged)
{
    JnObj* pCustomer = NewObj("Customer");
    JnObj* pOrder = NewObj("Order");
    ASSERT_TRUE(pCustomer && pOrder);
    EXPECT_EQ(Logged(), (std::vector<JnObj*>{pCustomer, pOrder}));
    // A triple logs its source, once.
    ASSERT_TRUE(NewTrp(pCustomer, pk_VERB_EntIsEnt, pOrder));
    // Customer was entered when it was created, so logging it again as the triple's source adds no
    // second entry.
    EXPECT_EQ(Logged(), (std::vector<JnObj*>{pCustomer, pOrder}));
    // Lists are never logged; nor are objects of a type without a list verb.
    JnObj* pOtherList = NewObj("Other", pk_TYPE_List);
    ASSERT_TRUE(pOtherList);
    // A precondition of the next step: an entry is a triple of the type's list verb, so without
    // one there is nothing to enter the object with.
    ASSERT_EQ(pk_TYPE_System->pkGetListVerb(), nullptr);
    NewObj("Dynamic", pk_TYPE_System);
    EXPECT_EQ(Logged(), (std::vector<JnObj*>{pCustomer, pOrder}));
    EXPECT_TRUE(cb().messages.empty());

    // Without automatic logging nothing is logged.
    mdl().SetAutoLog(false);
    NewObj("Invoice");
    // The list is still set as the log list, so the switch alone is enough to stop logging.
    EXPECT_EQ(Logged().size(), 2u);
}

// Takes a new object for each property type and lets SetModified be the one thing that could log
// it.
TEST_F(ModelLogTest, AModifiedLargePropertyLogsItsOwnerUnlessNarrativePictureOrExpiryDate)
{
    struct Case {
        PropType eType;
        bool fLogged;
    } aCases[] = {
        {LP_ACTIONDIAGRAM, true}, {LP_PANEL, true},    {LP_LABEL, true},
        {LP_NARRATIVE, false},    {LP_PICTURE, false}, {LP_EXPIRYDATE, false},
    };
    int i = 0;
    for (const Case& c : aCases) {
        // Off while the object is created, or the creation itself would enter it and hide the
        // effect of SetModified.
        mdl().SetAutoLog(false);
        // Numbered names, Object0 to Object5, because a second object of the same name and type
        // would be refused.
        JnObj* pObj = NewObj(("Object" + std::to_string(i++)).c_str());
        ASSERT_TRUE(pObj);
        mdl().SetAutoLog(true);
        JnLargeProperty* pProp = pObj->pkGetLargeProperty(c.eType);
        ASSERT_TRUE(pProp) << c.eType;
        // Fetching the property must not have logged the object already.
        ASSERT_TRUE(mdl().fHasTriple(m_pList, pk_TYPE_Entity->pkGetListVerb(), pObj) == nullptr) << c.eType;
        pProp->SetModified();
        EXPECT_EQ(mdl().fHasTriple(m_pList, pk_TYPE_Entity->pkGetListVerb(), pObj) != nullptr, c.fLogged) << c.eType;
        // Holds for the unlogged types as well: the exception concerns the log, not the modified
        // flag.
        EXPECT_TRUE(pProp->fIsModified());
    }
}

// An entry at another level does not count as logged at the current one, so LogModified makes a
// new entry and hides the old one.
TEST_F(ModelLogTest, AnEntryOfALowerLevelIsEnteredAgainAtTheCurrentLevel)
{
    JnObj* pCustomer = NewObj("Customer");
    ASSERT_TRUE(pCustomer);
    // Creating Customer made the list's first triple, so this is its entry.
    JnTriple* pOld = m_pList->pkGetTriples();
    ASSERT_TRUE(pOld);
    Place(pOld, m_apLevel[0]->iGetId());
    mdl().LogModified(pCustomer);
    // Two entries are stored by now, yet one is visible. Without the stop triple Customer would be
    // listed twice.
    EXPECT_EQ(Logged(), std::vector<JnObj*>{pCustomer});
    JnTriple* pNow = mdl().fHasTriple(m_pList, pk_TYPE_Entity->pkGetListVerb(), pCustomer);
    ASSERT_TRUE(pNow);
    EXPECT_NE(pNow, pOld);
    EXPECT_EQ(pNow->surGetLevelSur(), m_apLevel[1]->iGetId());
    // The old entry stays, hidden by a stop triple of the current level.
    EXPECT_TRUE(pOld->JnObjRecord::fIsStored());
    EXPECT_TRUE(pOld->pkStoppedAtCurrentLevel());
}

TEST_F(ModelLogTest, EntriesCanStartWithTheStatusModified)
{
    // Set before the creation, because creating the object is what makes its entry.
    mdl().SetInitialStatusModified(true);
    JnObj* pCustomer = NewObj("Customer");
    ASSERT_TRUE(pCustomer);
    JnObj* pModified = pk_TYPE_System->FindObjectByObName("Modified", nullptr, nullptr, kOwn, 0);
    ASSERT_TRUE(pModified);
    JnTriple* pEntry = mdl().fHasTriple(m_pList, pk_TYPE_Entity->pkGetListVerb(), pCustomer);
    ASSERT_TRUE(pEntry);
    // The status hangs on the entry, so the source of this triple is itself a triple.
    ASSERT_TRUE(mdl().fHasTriple(pEntry, pk_VERB_TrpStatusSys, pModified));
    // Logged again: the status is there already.
    mdl().LogModified(pCustomer);
    EXPECT_EQ(mdl().QueryTriple(pEntry, pk_VERB_TrpStatusSys, nullptr, nullptr, nullptr), 1);
    // Another status gives way to it.
    JnObj* pDone = NewObj("Built", pk_TYPE_System);
    ASSERT_TRUE(pDone);
    JnTriple* pOldStatus = mdl().fHasTriple(pEntry, pk_VERB_TrpStatusSys, pModified);
    // Modified is taken off and Built put in its place, giving an entry with a different status
    // for the next call to replace.
    pOldStatus->UnStore();
    ASSERT_TRUE(mdl().CreateTriple(pEntry, pk_VERB_TrpStatusSys, pDone, 1));
    mdl().LogModified(pCustomer);
    EXPECT_FALSE(mdl().fHasTriple(pEntry, pk_VERB_TrpStatusSys, pDone));
    EXPECT_TRUE(mdl().fHasTriple(pEntry, pk_VERB_TrpStatusSys, pModified));
}

// Runs through the four combinations of setting and list. A warning comes for the two that
// disagree, and the list is taken or cleared in all four.
TEST_F(ModelLogTest, SettingTheLogListWarnsWhenItDisagreesWithTheSetting)
{
    struct Case {
        int fAutoLog;
        bool fList;
        std::vector<int> ids;
        const char* pszStored;
    } cases[] = {
        {1, true, {}, "Changes"},
        {0, true, {kMsgListWithoutAutoLog}, "Changes"},
        {1, false, {kMsgAutoLogWithoutList}, ""},
        {0, false, {}, ""},
    };
    for (const Case& c : cases) {
        SetDefault("Impact Analysis", "Automatically log modified objects", c.fAutoLog);
        cb().messages.clear();
        mdl().SetLogList(c.fList ? m_pList : nullptr);
        EXPECT_EQ(cb().MessageIds(), c.ids) << c.fAutoLog << c.fList;
        EXPECT_EQ(mdl().GetLogList(), c.fList ? m_pList : nullptr);
        EXPECT_STREQ(mdl().GetLogListName(), c.pszStored);
        // The fallback "?" tells a missing option from one stored as empty, which the cases
        // without a list need.
        EXPECT_STREQ(pszGetBuildOption("Impact Analysis", "Log list name", "?"), c.pszStored);
    }
    EXPECT_EQ(cb().messages.size(), 0u);
    SetDefault("Impact Analysis", "Automatically log modified objects", 0);
    mdl().SetLogList(m_pList);
    ASSERT_EQ(cb().messages.size(), 1u);
    EXPECT_EQ(cb().messages[0].strText, "W-GNL: The automatic logging of modified objects has not been selected but "
                                        "this local model has a logging list specified");
}

namespace {
// Gives a list an expiry date: a system time, 16 bits a field.
bool SetExpiry(JnObj* pList, int iYear, int iMonth, int iDay, int iHour, int iMinute, int iSecond)
{
    JnLargeProperty* pProp = pList->pkGetLargeProperty(LP_EXPIRYDATE);
    // Without the property there is nothing to write to, and the caller's assertion ends the test.
    if (!pProp) return false;
    unsigned char ab[16] = {};
    // The third field, the day of the week, and the last, the milliseconds, stay 0.
    int aiFields[8] = {iYear, iMonth, 0, iDay, iHour, iMinute, iSecond, 0};
    // Low byte first whatever the machine: the year 2001, 0x07D1, is stored as D1 07.
    for (int i = 0; i < 8; ++i) RyPutLE16(ab + 2 * i, static_cast<uint16_t>(aiFields[i]));
    return pProp->fSetDataBlock(ab) != 0;
}
} // namespace

// Six lists cover a very old date, one just passed, one ahead, an impossible one, none at all and
// a list no longer stored. The first two are to be found.
TEST_F(ModelStoreTest, ListsPastTheirExpiryDate)
{
    std::time_t t = std::time(nullptr);
    std::tm now{};
    // The dates are built in UTC. Local time would move the list of an hour ago by the zone's
    // offset and could put it in the future.
    gmtime_r(&t, &now);
    int iYear = now.tm_year + 1900;
    JnObj* pOld = NewObj("Old", pk_TYPE_List);
    JnObj* pHourAgo = NewObj("HourAgo", pk_TYPE_List);
    JnObj* pFuture = NewObj("Future", pk_TYPE_List);
    JnObj* pInvalid = NewObj("Invalid", pk_TYPE_List);
    JnObj* pNone = NewObj("None", pk_TYPE_List);
    JnObj* pDeleted = NewObj("Deleted", pk_TYPE_List);
    ASSERT_TRUE(pOld && pHourAgo && pFuture && pInvalid && pNone && pDeleted);
    // A date long before 1970 must still count as past, and not fail for lying before the start of
    // time_t.
    ASSERT_TRUE(SetExpiry(pOld, 1899, 12, 29, 6, 0, 0));
    std::time_t tHourAgo = t - 3600;
    std::tm hour{};
    gmtime_r(&tHourAgo, &hour);
    // tm counts years from 1900 and months from 0, hence the two additions. Converting t - 3600 as
    // a whole also gets the hour after midnight right.
    ASSERT_TRUE(SetExpiry(pHourAgo, hour.tm_year + 1900, hour.tm_mon + 1, hour.tm_mday, hour.tm_hour, hour.tm_min,
                          hour.tm_sec));
    // January 1 of next year lies ahead of t on whatever day the test runs.
    ASSERT_TRUE(SetExpiry(pFuture, iYear + 1, 1, 1, 0, 0, 0));
    // There is no month 13. Carried over into January of this year it would be past and counted,
    // so the total of 2 also shows that it is rejected.
    ASSERT_TRUE(SetExpiry(pInvalid, iYear - 1, 13, 1, 0, 0, 0));
    ASSERT_TRUE(SetExpiry(pDeleted, 2001, 1, 1, 0, 0, 0));
    // Its date has passed, but an unstored list must not be reported.
    pDeleted->UnStore();

    JnContainer<JnObj> out;
    EXPECT_EQ(mdl().iGetExpiredLists(&out), 2);
    EXPECT_EQ(Elements(out).size(), 2u);
    EXPECT_TRUE(out.Has(pOld));
    EXPECT_TRUE(out.Has(pHourAgo));
    // Without a container the lists are still counted.
    EXPECT_EQ(mdl().iGetExpiredLists(nullptr), 2);
}

TEST_F(ModelStoreTest, AUserNameIsKeptToThirtyTwoCharacters)
{
    // Eight characters more than are kept.
    std::string strLong(40, 'N');
    auto* pLong = new JnUser(strLong.c_str(), "", Sur(kOwn, 8), -1);
    meta().Users().Add(pLong, pLong->iGetId());
    mdl().SetCurrentUser(pLong->iGetId());
    EXPECT_EQ(std::string(mdl().UserName()), std::string(32, 'N'));
    // Shortening the name does not affect which user is current.
    EXPECT_EQ(mdl().rsurGetUserSur(), pLong->iGetId());
}
