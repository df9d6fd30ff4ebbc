// Implementation-name allocation: the check of the allocator named in the build file, its
// messages given once per state, and names given by the test plug-in through the parameter
// block and the callback.
#include "testsupport/model_fixture.h"

#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jngenobj.h"
#include "repository/query/jnqryobj.h"
#include "resources/ids/cmpmgr.h"
#include "resources/ids/genobj.h"
#include "resources/ids/objects.h"

#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/ryresource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Drives the name allocator through a real build file and a test plug-in. SetUp writes a working
// configuration, and a test then changes single settings with Set, asks for the state with Check
// and reads the messages with Ids. The later tests create objects and obtain names through
// JnGenObj, or call NameAllocatorCallback directly as the plug-in would, and then look at the
// stored triples. What has been reported already is remembered outside the fixture, so it must be
// reset before each test.
class NameAllocTest : public QueryModelTest {
protected:
    void SetUp() override
    {
        QueryModelTest::SetUp();
        m_strBuild = m_dir.File("model.bld");
        m_strParms = m_dir.File("names.prm");
        cb().strBuildFilePath = m_strBuild;
        // The file has to exist, though it may be empty: a missing one makes the check answer
        // NAR_NO_PARMS.
        WriteFileBytes(m_strParms, "");
        Set("Name allocation", "Enabled", "1");
        Set("Name configuration", "Name allocator dll", TARN_TEST_ALLOCATOR);
        Set("Name configuration", "Parameter file", m_strParms.c_str());
        // Forgets the messages given in earlier tests, which would otherwise be held back here as
        // repeats.
        JnGenObj::fCheckNameAllocator(NAC_RESET, nullptr, nullptr);
        cb().messages.clear();
    }
    void Set(const char* pszSection, const char* pszKey, const char* pszValue)
    {
        // Written straight to the file. The tests need no reset after a change, so a check has to
        // notice new values by itself.
        RyWriteProfileString(m_strBuild.c_str(), pszSection, pszKey, pszValue);
    }
    int Check(NameAllocatorCheck e) { return JnGenObj::fCheckNameAllocator(e, nullptr, nullptr); }
    std::vector<int> Ids()
    {
        // Reading also empties the list, so each call gives what has come since the last one.
        std::vector<int> ids = cb().MessageIds();
        cb().messages.clear();
        return ids;
    }

    std::string m_strBuild;
    std::string m_strParms;
};

TEST_F(NameAllocTest, DisabledAllocationIsReportedOnceUntilForgotten)
{
    Set("Name allocation", "Enabled", "0");
    // The quiet check answers the state without a message and does not use up the report, which
    // the next check still gives.
    EXPECT_EQ(Check(NAC_CHECK_QUIET), NAR_DISABLED);
    EXPECT_TRUE(Ids().empty());
    EXPECT_EQ(Check(NAC_CHECK), NAR_DISABLED);
    EXPECT_EQ(Ids(), (std::vector<int>{kMsgNameAllocDisabled}));
    EXPECT_EQ(Check(NAC_CHECK), NAR_DISABLED);
    EXPECT_TRUE(Ids().empty());
    // Allocation is still disabled here, so the answer to a reset says nothing about the state.
    // The check after it shows that.
    EXPECT_EQ(Check(NAC_RESET), NAR_READY);
    EXPECT_EQ(Check(NAC_CHECK), NAR_DISABLED);
    EXPECT_EQ(Ids(), (std::vector<int>{kMsgNameAllocDisabled}));
}

TEST_F(NameAllocTest, TheAllocatorIsReadyWithItsMessagesOnce)
{
    EXPECT_EQ(Check(NAC_CHECK), NAR_READY);
    EXPECT_EQ(Ids(), (std::vector<int>{kMsgAllocatorUsed, kMsgParmFileUsed}));
    EXPECT_EQ(Check(NAC_CHECK), NAR_READY);
    EXPECT_TRUE(Ids().empty());
    // An empty parameters file name becomes the build file's path.
    Set("Name configuration", "Parameter file", "");
    // The allocator is unchanged and not announced again. The new parameter file name alone brings
    // messages.
    EXPECT_EQ(Check(NAC_CHECK), NAR_READY);
    EXPECT_EQ(Ids(), (std::vector<int>{kMsgParmFileInitialized, kMsgParmFileUsed}));
    EXPECT_EQ(std::string(pszGetBuildOption("Name configuration", "Parameter file", "")), m_strBuild);
    // The lock file's name is the parameter file's path with .lck added, so it follows the name
    // just filled in.
    EXPECT_EQ(std::string(JnGenObj::GetNameAllocatorParmsLockFile()), m_strBuild + ".lck");
}

// Each faulty setting is checked twice and must give one message but the same answer both times.
TEST_F(NameAllocTest, MissingPartsGiveTheirWarningOncePerName)
{
    Set("Name configuration", "Parameter file", m_dir.File("none.prm").c_str());
    EXPECT_EQ(Check(NAC_CHECK), NAR_NO_PARMS);
    EXPECT_EQ(Check(NAC_CHECK), NAR_NO_PARMS);
    EXPECT_EQ(Ids(), (std::vector<int>{kMsgParmFileNotOpened}));
    // Another missing file warns afresh, because the message is remembered for the name and not
    // for the kind of fault.
    Set("Name configuration", "Parameter file", m_dir.File("other.prm").c_str());
    EXPECT_EQ(Check(NAC_CHECK), NAR_NO_PARMS);
    EXPECT_EQ(Ids(), (std::vector<int>{kMsgParmFileNotOpened}));
    // Back to a file that exists, so the cases below fail on the library alone.
    Set("Name configuration", "Parameter file", m_strParms.c_str());

    // A file that exists but cannot be loaded as a library is reported like a missing one, and so
    // is a directory. A library that loads but lacks the entry has its own message.
    WriteFileBytes(m_dir.File("notalib.so"), "text");
    struct Case {
        std::string strLibrary;
        int iMessage;
    } aCases[] = {{"nosuchallocator", kMsgAllocatorNotFound},
                  {m_dir.File("notalib.so"), kMsgAllocatorNotFound},
                  {m_dir.path(), kMsgAllocatorNotFound},
                  {TARN_TEST_NOENTRY, kMsgAllocatorNoEntry}};
    for (const Case& c : aCases) {
        Set("Name configuration", "Name allocator dll", c.strLibrary.c_str());
        EXPECT_EQ(Check(NAC_CHECK), NAR_UNUSABLE) << c.strLibrary;
        EXPECT_EQ(Check(NAC_CHECK), NAR_UNUSABLE) << c.strLibrary;
        EXPECT_EQ(Ids(), (std::vector<int>{c.iMessage})) << c.strLibrary;
    }
    // An empty name is told apart from a library that cannot be found.
    Set("Name configuration", "Name allocator dll", "");
    EXPECT_EQ(Check(NAC_CHECK), NAR_UNUSABLE);
    EXPECT_EQ(Ids(), (std::vector<int>{kMsgNoNameAllocator}));
}

TEST_F(NameAllocTest, NamesStoredThroughTheCallbackBecomeNameTriples)
{
    JnObj* pFn = NewObj("StoredFn", pk_TYPE_Function);
    ASSERT_TRUE(pFn);
    char szName[256];
    {
        JnGenObj gen(pFn, nullptr, 0);
        EXPECT_STREQ(gen.pszGetImplName(szName), "SI_StoredFn");
        EXPECT_STREQ(gen.pszGetFileName(szName), "SF_StoredFn");
        EXPECT_FALSE(gen.fSgtFileName(nullptr));
    }
    // The name given by the plug-in is now an object of its own, found by its text.
    JnObj* pImpl = pk_TYPE_Name->FindObjectByObName("SI_StoredFn", nullptr, nullptr, -1, 0);
    ASSERT_TRUE(pImpl);
    // A second JnGenObj, made after the first has ended, must find the name through the stored
    // triple and not through anything the first one kept.
    JnGenObj again(pFn, nullptr, 0);
    ASSERT_TRUE(again.pkGetPropertyTarget(pk_VERB_FncImplNme));
    // The target is resolved to its real object before the pointers are compared.
    EXPECT_EQ(again.pkGetPropertyTarget(pk_VERB_FncImplNme)->pobjGetReal(), pImpl);
}

TEST_F(NameAllocTest, AContextTakesTheBlocksNamesAndALockChangesNothing)
{
    JnObj* pFn = NewObj("Order", pk_TYPE_Function);
    JnObj* pCtx = NewObj("Caller", pk_TYPE_Function);
    JnObj* pLocked = NewObj("LockedFn", pk_TYPE_Function);
    ASSERT_TRUE(pFn && pCtx && pLocked);
    char szName[256];
    JnGenObj gen(pFn, nullptr, 0);
    EXPECT_STREQ(gen.pszGetImplName(szName, pCtx), "I_Order_Caller");
    // The unchanged form keeps the blank that the call above turned into an underscore.
    EXPECT_STREQ(gen.pszGetImplNameUnchanged(szName, nullptr, pCtx), "I_Order Caller");
    EXPECT_STREQ(gen.pszGetFileName(szName, pCtx), "F_Order");
    // Without a context the block's names are not the object's.
    EXPECT_STREQ(gen.pszGetImplName(szName), "");
    cb().messages.clear();
    JnGenObj locked(pLocked, nullptr, 0);
    char szSgt[256];
    // When the lock fails, the file name falls back to the one from pszGetSgtName. Two buffers are
    // needed, or the text would be compared with itself.
    EXPECT_STREQ(locked.pszGetFileName(szName), locked.pszGetSgtName(szSgt, 36));
    EXPECT_EQ(Ids(), (std::vector<int>{kMsgParmLockFailed}));
    // Asking for the other name does not try again: the list emptied above stays empty.
    EXPECT_STREQ(locked.pszGetImplName(szName), "");
    // Allocated once without a context.
    EXPECT_TRUE(Ids().empty());
}

// The failing calls come first, so no name is stored yet when the successful one runs. Its names
// then become the conflict for the second function.
TEST_F(NameAllocTest, TheCallbackAnswersWhatItCouldStore)
{
    JnObj* pFn = NewObj("Plain", pk_TYPE_Function);
    JnObj* pEnt = NewObj("Customer");
    ASSERT_TRUE(pFn && pEnt);
    char szImpl[] = "PLAIN";
    char szFile[] = "PLAINFILE";
    char szEmpty[] = "";
    EXPECT_EQ(NameAllocatorCallback(300, pFn->surGetSurrogate(), szImpl, szFile, 1), 1);
    EXPECT_EQ(NameAllocatorCallback(pk_TYPE_Function->iGetId(), pFn->surGetSurrogate() + 999, szImpl, szFile, 1), 1);
    // An empty implementation name answers 2 and a null file name 5, so the two faults can be told
    // apart.
    EXPECT_EQ(NameAllocatorCallback(pk_TYPE_Function->iGetId(), pFn->surGetSurrogate(), szEmpty, szFile, 1), 2);
    EXPECT_EQ(NameAllocatorCallback(pk_TYPE_Function->iGetId(), pFn->surGetSurrogate(), szImpl, nullptr, 1), 5);
    // An entity has no name verb of these: nothing to do.
    EXPECT_EQ(NameAllocatorCallback(pk_TYPE_Entity->iGetId(), pEnt->surGetSurrogate(), szImpl, szFile, 1), 0);
    // The answer 0 also stands for nothing to do, as for the entity above, so the message is
    // checked as well.
    EXPECT_EQ(NameAllocatorCallback(pk_TYPE_Function->iGetId(), pFn->surGetSurrogate(), szImpl, szFile, 1), 0);
    EXPECT_TRUE(cb().HasMessage(kMsgAllocating));
    // A second function may not take the same implementation name.
    JnObj* pOther = NewObj("Other", pk_TYPE_Function);
    ASSERT_TRUE(pOther);
    EXPECT_EQ(NameAllocatorCallback(pk_TYPE_Function->iGetId(), pOther->surGetSurrogate(), szImpl, szFile, 1), 4);
    // Either message will do, since both names clash and the test does not fix which rule reports
    // it.
    EXPECT_TRUE(cb().HasMessage(kMsgOneToMany) || cb().HasMessage(kMsgManyToOne));
}

TEST_F(NameAllocTest, ObjectsOfACOMWrapperPackageKeepTheirNames)
{
    // Makes a package and a triple to an object named after its kind. The kind's name comes from
    // the resources, so the test follows the text used there. The checks are EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    auto Package = [&](const char* pszName, int iKind) {
        JnObj* pPackage = NewObj(pszName, pk_TYPE_Package);
        JnObj* pKind = NewObj(RyResText(iKind), pk_VERB_PkgTypeSys->pkGetTargetType());
        EXPECT_TRUE(pPackage && pKind && NewTrp(pPackage, pk_VERB_PkgTypeSys, pKind));
        return pPackage;
    };
    JnObj* pWrapped = NewObj("Widget", pk_TYPE_Component, Package("Wrapped", kTxtComWrapperKind));
    JnObj* pConnected = NewObj("Gadget", pk_TYPE_Component, Package("Connected", kTxtComConnectorKind));
    ASSERT_TRUE(pWrapped && pConnected);
    {
        JnGenObj gen(pWrapped, nullptr, 0);
        // Makes sure that components can have names at all. Otherwise the 0 below would mean no
        // more than it does for an entity.
        ASSERT_TRUE(gen.pkGetImplNameVerb() || gen.pkGetFileNameVerb());
    }
    // Both calls offer the same names. Had the wrapped object taken them, the second call would
    // meet names already in use.
    char szImpl[] = "WIDGET";
    char szFile[] = "WIDGETFILE";
    cb().messages.clear();
    EXPECT_EQ(NameAllocatorCallback(pk_TYPE_Component->iGetId(), pWrapped->surGetSurrogate(), szImpl, szFile, 1), 0);
    EXPECT_FALSE(cb().HasMessage(kMsgAllocating));
    // The answer was 0, so the missing triples are what shows that no name was stored.
    EXPECT_EQ(pWrapped->pkGetTriples(), nullptr);
    // A COM connector package is no wrapper: its objects are named.
    EXPECT_EQ(NameAllocatorCallback(pk_TYPE_Component->iGetId(), pConnected->surGetSurrogate(), szImpl, szFile, 1), 0);
    EXPECT_TRUE(cb().HasMessage(kMsgAllocating));
    EXPECT_NE(pConnected->pkGetTriples(), nullptr);
}
