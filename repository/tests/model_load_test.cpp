// Opening a local model file: files that are cut short, carry a wrong header or hold a
// record of an unknown type; a load that fails; the load checks of surrogates and names;
// the settings read at load; the group-model path kept in the build file; object locks
// and their checks; reading the file again.
#include "repository/tests/saved_model_fixture.h"

#include "repository/lclmdl/jnaliastbl.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/property/jnlargeprop.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/utils/jnobjlock.h"

#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/ryctime.h"
#include "platform/ryutil/rydefault.h"
#include "testsupport/tempdir.h"
#include "testsupport/testapp.h"
#include "resources/ids/localmodel-files.h"
#include "resources/ids/objects.h"
#include "resources/ids/repository.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace {
using ModelLoadTest = SavedModelTest;

// Offsets inside an object record, used to patch saved files: the type id takes two bytes, the
// name 33 with its terminator.
constexpr size_t kTypeIdOff = 14;
constexpr size_t kNameOff = 37;

// iField is 0 for the start of the zone, 1 for its end and 2 for its item count.
LONG DirField(const std::string& bytes, ZnType eZone, int iField)
{
    return RyGetLE32s(reinterpret_cast<const uint8_t*>(bytes.data()) + DirFieldOffset(eZone, iField));
}

// The file offset of the object record of that name in the object zone.
size_t RecordOffset(const std::string& bytes, const char* pszName)
{
    // Returns an offset into the whole file, not into the zone, so callers can patch the bytes
    // with it directly; npos when no record has the name.
    size_t iStart = static_cast<size_t>(DirField(bytes, ZN_OBJECTS, 0));
    size_t iEnd = static_cast<size_t>(DirField(bytes, ZN_OBJECTS, 1));
    // The condition lets whole records through, the last one included. The terminator is part of
    // the comparison, so "Customer" does not match a record named "Customers".
    for (size_t i = iStart; i + JnObjRecord::kRecordLen <= iEnd; i += JnObjRecord::kRecordLen)
        if (bytes.compare(i + kNameOff, std::strlen(pszName) + 1, pszName, std::strlen(pszName) + 1) == 0) return i;
    return std::string::npos;
}

// The messages of the load checks among those recorded.
std::vector<int> CheckMessages(const RecordingCallbacks& cb)
{
    // Other messages of a load are left out, and the order in which the checks reported is kept.
    std::vector<int> ids;
    for (int id : cb.MessageIds())
        if (id == kMsgSameSurrogate || id == kMsgNameDuplicated || id == kMsgCardinality) ids.push_back(id);
    return ids;
}
} // namespace

TEST_F(ModelLoadTest, BadFilesAreReportedAndTheOpenModelStaysUsable)
{
    Fill();
    ASSERT_TRUE(SaveAs());
    std::string good = ReadFileBytes(strPath);
    ASSERT_TRUE(Reopen());
    std::string strUnknown = "E-SYS-1049:'%s' is not a valid local model";
    struct Case {
        const char* pszName;
        std::function<std::string(std::string)> fnSpoil;
    };
    // Each function gets its own copy of the good file. The cut in the objects falls ten bytes
    // into the record of Order, and the cut of one byte leaves the last zone ending behind the end
    // of the file.
    const Case aCases[] = {
        {"cut in the objects", [](std::string b) { return b.substr(0, RecordOffset(b, "Order") + 10); }},
        {"cut in the header", [](std::string b) { return b.substr(0, 4000); }},
        {"cut before the last zone ends", [](std::string b) { return b.substr(0, b.size() - 1); }},
        {"a wrong signature", [](std::string b) { return b.replace(5, 1, "x"); }},
        {"empty", [](std::string) { return std::string(); }},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        std::string strBad = dir.File("bad.mdl");
        WriteFileBytes(strBad, c.fnSpoil(good));
        cb().messages.clear();
        // fCanOpen looks at the file and reports, but does not replace the open model; the checks
        // that follow depend on that.
        EXPECT_FALSE(JnLocalMdl::fCanOpen(strBad.c_str()));
        ASSERT_EQ(cb().MessageIds(), std::vector<int>{kMsgNotALocalModel});
        EXPECT_EQ(cb().messages[0].strText, "E-SYS-1049:'" + strBad + "' is not a valid local model");
        // The open model goes on: its objects, a new one, a save.
        ASSERT_TRUE(Find("Customer"));
        EXPECT_EQ(PropText(Find("Customer"), LP_NARRATIVE), "Someone who buys.");
        // The name of the case serves as the object name because one model stays open for the
        // whole loop and a second object of the same name would clash.
        ASSERT_TRUE(NewObj(c.pszName));
        EXPECT_TRUE(mdl().fSave(0, 0));
    }
}

// Opened without a login, a model works as its stored user, whoever the application had as
// its user before: he may make objects and triples at his level.
TEST_F(ModelLoadTest, AModelOpenedWithoutALoginWorksAsItsStoredUser)
{
    Fill();
    ASSERT_TRUE(SaveAs());
    const LONG surStored = mdl().rsurGetUserSur();
    ASSERT_EQ(surStored, m_pUser->iGetId());
    const struct {
        const char* pszWhat;
        LONG surBefore;
    } cases[] = {{"no user", -1}, {"another user", Sur(kOwn, 99)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        Close();
        // Set between Close and Reopen, so that the load meets this user and has to put the stored
        // one in his place.
        app.lCurrentUser = c.surBefore;
        ASSERT_TRUE(Reopen());
        EXPECT_EQ(app.lCurrentUser, surStored);
        EXPECT_EQ(mdl().rsurGetUserSur(), surStored);
        EXPECT_STREQ(mdl().UserName(), "MIRA");
        EXPECT_TRUE(mdl().CanUseLevel(mdl().CurrentLevelId(), 0));
        cb().messages.clear();
        JnObj* pShipment = NewObj(c.pszWhat);
        ASSERT_NE(pShipment, nullptr);
        EXPECT_NE(NewTrp(Find("Customer"), pk_VERB_EntRefersEnt, pShipment), nullptr);
        // The text after << is evaluated only when the check fails, that is when there is a first
        // message to read.
        EXPECT_TRUE(cb().messages.empty()) << cb().messages[0].strText;
    }
}

TEST_F(ModelLoadTest, ARecordOfAnUnknownTypeIsPassedOverWithItsTriples)
{
    Fill();
    ASSERT_TRUE(SaveAs());
    Close();
    std::string bytes = ReadFileBytes(strPath);
    size_t iCustomer = RecordOffset(bytes, "Customer");
    ASSERT_NE(iCustomer, std::string::npos);
    // The type id is overwritten in place. Length, counts and directory stay right, which is why
    // fCanOpen still accepts the file and the unknown type comes up only during the load.
    RyPutLE16(reinterpret_cast<uint8_t*>(bytes.data()) + iCustomer + kTypeIdOff, static_cast<int16_t>(199));
    WriteFileBytes(strPath, bytes);

    EXPECT_TRUE(JnLocalMdl::fCanOpen(strPath.c_str()));
    cb().messages.clear();
    ASSERT_TRUE(Reopen());
    // One message for the record itself; the triples passed over with it are not reported one by
    // one.
    ASSERT_EQ(cb().MessageIds(), std::vector<int>{kMsgUnknownType});
    EXPECT_EQ(cb().messages[0].strText, "E-GNL-1159:Object type 'Type id: 199' not found, for object 'Customer'. "
                                        "Ensure your verb table is current for this model.");
    EXPECT_EQ(Find("Customer"), nullptr);
    ASSERT_TRUE(Find("Order"));
    EXPECT_EQ(PropText(Find("Order"), LP_NARRATIVE), "What a customer buys.");
    // The triples of the record belong to no other object, and what it scoped is not stored.
    for (JnObjType* pType : meta().rkTypes()) {
        if (pType->fIsTriple()) continue;
        for (JnObj* pObj : pType->Objects().Elements())
            for (JnTriple* p = pObj->pkGetTriples(); p; p = p->pkNext())
                EXPECT_EQ(p->surGetSourceSur(), pObj->surGetSurrogate()) << pObj->pszGetName();
    }
    JnObj* pTable = nullptr;
    // The table is still in memory although its scope was passed over, so it is looked for among
    // the objects of its type and then checked for not being stored.
    pk_TYPE_Table->Objects().ForEach([&pTable](JnObj* p) { pTable = p; });
    ASSERT_TRUE(pTable);
    EXPECT_FALSE(pTable->fIsStored());
    // The model read is usable.
    ASSERT_TRUE(NewObj("Customer"));
    EXPECT_TRUE(mdl().fSave(0, 0));
}

TEST_F(ModelLoadTest, ANameWithoutItsTerminatorIsReadWithinItsField)
{
    Fill();
    ASSERT_TRUE(SaveAs());
    Close();
    std::string bytes = ReadFileBytes(strPath);
    size_t iCustomer = RecordOffset(bytes, "Customer");
    ASSERT_NE(iCustomer, std::string::npos);
    // All 33 bytes of the name field are letters.
    bytes.replace(iCustomer + kNameOff, JnObjRecord::kNameLen + 1, std::string(JnObjRecord::kNameLen + 1, 'Q'));
    WriteFileBytes(strPath, bytes);
    ASSERT_TRUE(Reopen());
    const std::string strName(JnObjRecord::kNameLen, 'Q');
    JnObj* pObj = Find(strName.c_str());
    ASSERT_TRUE(pObj);
    EXPECT_EQ(std::string(pObj->pszGetName()), strName);
    EXPECT_EQ(PropText(pObj, LP_NARRATIVE), "Someone who buys.");
}

TEST_F(ModelLoadTest, CountsLengthsAndRecordTypesThatDisagreeWithTheirZoneRefuseTheOpen)
{
    Fill();
    ASSERT_TRUE(SaveAs());
    Close();
    const std::string good = ReadFileBytes(strPath);
    auto Put32 = [](std::string& b, size_t iOff, int32_t i) {
        RyPutLE32(reinterpret_cast<uint8_t*>(b.data()) + iOff, i);
    };
    auto Put16 = [](std::string& b, size_t iOff, int16_t i) {
        RyPutLE16(reinterpret_cast<uint8_t*>(b.data()) + iOff, i);
    };
    const size_t iCustomer = RecordOffset(good, "Customer");
    ASSERT_NE(iCustomer, std::string::npos);
    // The record after Customer's is its first triple.
    ASSERT_EQ(
        RyGetLE16s(reinterpret_cast<const uint8_t*>(good.data()) + iCustomer + JnObjRecord::kRecordLen + kTypeIdOff),
        pk_TYPE_Triple->iGetId());
    // The counts as saved, from which the cases with one item too many are made.
    const LONG nRecords = DirField(good, ZN_OBJECTS, 2), nProps = DirField(good, ZN_LARGEPROPS, 2);
    const size_t iFirstProp = static_cast<size_t>(DirField(good, ZN_LARGEPROPS, 0));
    // Offset of the length inside a property record, counted from the start of that record.
    constexpr size_t kPropLenOff = 34;
    struct Case {
        const char* pszName;
        std::function<void(std::string&)> fnSpoil;
    };
    // One item too many is the smallest disagreement with the length of the zone. The largest
    // counts matter for another reason: multiplied by a record length in 32 bits they would
    // overflow and could seem to fit. The last three cases change the record type, which stands in
    // the first two bytes of a record.
    const Case aCases[] = {
        {"the largest object count", [&](std::string& b) { Put32(b, DirFieldOffset(ZN_OBJECTS, 2), 0x7FFFFFFF); }},
        {"one object too many", [&](std::string& b) { Put32(b, DirFieldOffset(ZN_OBJECTS, 2), nRecords + 1); }},
        {"a negative object count", [&](std::string& b) { Put32(b, DirFieldOffset(ZN_OBJECTS, 2), -1); }},
        {"the largest property count", [&](std::string& b) { Put32(b, DirFieldOffset(ZN_LARGEPROPS, 2), 0x7FFFFFFF); }},
        {"one property too many", [&](std::string& b) { Put32(b, DirFieldOffset(ZN_LARGEPROPS, 2), nProps + 1); }},
        {"a property longer than its zone", [&](std::string& b) { Put32(b, iFirstProp + kPropLenOff, 0x7FFFFFF0); }},
        {"a property of negative length", [&](std::string& b) { Put32(b, iFirstProp + kPropLenOff, -62); }},
        {"the largest alias table count",
         [&](std::string& b) { Put32(b, DirFieldOffset(ZN_ALIASTABLES, 2), 0x7FFFFFFF); }},
        {"an object record that says triple", [&](std::string& b) { Put16(b, iCustomer, RT_TRIPLE); }},
        {"a triple record that says object",
         [&](std::string& b) { Put16(b, iCustomer + JnObjRecord::kRecordLen, RT_OBJECT); }},
        {"an object record of no record type", [&](std::string& b) { Put16(b, iCustomer, 0); }},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Each case starts from the good bytes again, so one change at a time is tested.
        std::string bytes = good;
        c.fnSpoil(bytes);
        WriteFileBytes(strPath, bytes);
        cb().messages.clear();
        EXPECT_FALSE(Reopen());
        // The first message names the reason, the second comes from the open that gave up because
        // of it.
        ASSERT_EQ(cb().MessageIds(), (std::vector<int>{kMsgNotALocalModel, kMsgOpenFailed}));
        EXPECT_EQ(cb().messages[0].strText, "E-SYS-1049:'" + strPath + "' is not a valid local model");
    }
    // The file as saved opens.
    WriteFileBytes(strPath, good);
    ASSERT_TRUE(Reopen());
    EXPECT_EQ(PropText(Find("Customer"), LP_NARRATIVE), "Someone who buys.");
}

TEST_F(ModelLoadTest, AModelOpensWithItsConfigurationWhenNoFileCanBeWritten)
{
    Fill();
    ASSERT_TRUE(SaveAs());
    // The ids are taken before Close, because the user and version objects belong to the model
    // that is closed.
    const LONG surUser = m_pUser->iGetId(), surVersion = m_pVersion->iGetId();
    Close();
    // A full temporary folder, and every other: no byte can be written to any file.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // By default a write past the size limit ends the process with SIGXFSZ. With the signal
        // ignored the write fails with an error instead, which is what the load has to cope with.
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit;
        getrlimit(RLIMIT_FSIZE, &limit);
        // Lowering the soft limit is enough for writes to fail. The hard limit stays as getrlimit
        // returned it.
        limit.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &limit);
        cb().messages.clear();
        bool fOpened = Reopen();
        bool fConfigured =
            fOpened && GetUser(surUser) && GetVersion(surVersion) && meta().ControlStates().Count() == 10;
        // The configuration lets the user edit: a new object is stored.
        JnObj* pNew = fConfigured ? NewObj("Late") : nullptr;
        // The child reports through its exit code, the first failed step deciding: 1, 2 or 3, and
        // 0 when the new object is stored. _exit skips the exit handlers and leaves the remaining
        // tests to the parent; returning from here would run them twice.
        _exit(!fOpened ? 1 : !fConfigured ? 2 : !pNew || !pNew->fIsStored() ? 3 : 0);
    }
    int iStatus = 0;
    waitpid(pid, &iStatus, 0);
    // Checked before the exit code is read, because that code has a meaning only if the child was
    // not ended by a signal.
    ASSERT_TRUE(WIFEXITED(iStatus));
    EXPECT_EQ(WEXITSTATUS(iStatus), 0) << "1: not opened; 2: without its configuration; 3: an edit refused";
}

TEST_F(ModelLoadTest, ALoadThatFailsLeavesNoModelOpen)
{
    Fill();
    ASSERT_TRUE(SaveAs());
    Close();
    std::string bytes = ReadFileBytes(strPath);
    size_t iAliases = static_cast<size_t>(DirField(bytes, ZN_ALIASTABLES, 0));
    // Makes sure that the byte changed next is the first digit of the alias tables, so that the
    // bad line is known to be this one.
    ASSERT_EQ(bytes.substr(iAliases, 4), "3\t2\n");
    bytes[iAliases] = 'x';
    WriteFileBytes(strPath, bytes);
    cb().messages.clear();

    // The content of the zone is not part of what fCanOpen checks. The letter in place of a number
    // is found when the tables are read.
    EXPECT_TRUE(JnLocalMdl::fCanOpen(strPath.c_str()));
    EXPECT_FALSE(Reopen());
    EXPECT_EQ(cb().MessageIds(), (std::vector<int>{kMsgBadLine, kMsgOpenFailed}));
    EXPECT_EQ(cb().messages[1].strText, "E-LCL-1739:Error opening local model, '" + strPath + "'");
    EXPECT_EQ(app.pkLocalMdl, nullptr);
    // Nothing holds the file after the failure.
    EXPECT_TRUE(JnLocalMdl::fCanOpen(strPath.c_str()));
}

TEST_F(ModelLoadTest, TheLoadChecksReportSharedSurrogatesAndNames)
{
    // iChecks goes into the "Load checks" setting, and expected lists the messages CheckMessages
    // lets through. A case that gives pszText needs at least one expected id, since the text is
    // looked up by expected[0].
    struct Case {
        const char* pszName;
        std::function<void()> fnMake;
        int iChecks;
        std::vector<int> expected;
        const char* pszText; // of the first message, when given
    };
    // The first object made in a new model gets surrogate -1 and the second -2; the texts expected
    // below rely on it. A failed ASSERT in one of these functions leaves that function and not the
    // test.
    auto TwoEntities = [this](const char* pszSecond) {
        JnObj* pA = mdl().NewObject("Alpha", pk_TYPE_Entity, nullptr);
        JnObj* pB = mdl().NewObject("Beta", pk_TYPE_Entity, nullptr);
        ASSERT_TRUE(pA && pB);
        // The name is set past the checks that would refuse it.
        pB->SetName(pszSecond);
        // The key was made for the name "Beta" and has to follow the new one.
        pB->MakeHashKey();
    };
    auto ShareSurrogate = [](JnObj* pObj, JnObj* pWith) {
        // The key has to change before the surrogate does. The type files the object under its old
        // surrogate, which is read from the object here; after surSetSurrogate the old and the new
        // key would be the same and the entry would not be moved.
        pObj->pkGetObjType()->ChangeKey(pObj, pObj->surGetSurrogate(), pWith->surGetSurrogate());
        pObj->surSetSurrogate(pWith->surGetSurrogate());
    };
    auto SameSurrogate = [this, ShareSurrogate](bool fDeleteOne) {
        JnObj* pA = mdl().NewObject("Alpha", pk_TYPE_Entity, nullptr);
        JnObj* pB = mdl().NewObject("Beta", pk_TYPE_Entity, nullptr);
        ASSERT_TRUE(pA && pB);
        ShareSurrogate(pB, pA);
        // Known to the group model, so that a deleted one is still written.
        pB->SetNewObject(0);
        if (fDeleteOne) pB->UnStore();
    };
    auto OneTargetVerb = [this](const char* pszSecond) {
        JnObj* pEntity = mdl().NewObject("Customer", pk_TYPE_Entity, nullptr);
        JnObj* pView = mdl().NewObject("Customers", pk_TYPE_View, pEntity);
        JnObj* pFirst = mdl().NewObject("Dynamic", pk_TYPE_System, nullptr);
        JnObj* pSecond = mdl().NewObject(pszSecond, pk_TYPE_System, nullptr);
        ASSERT_TRUE(pView && pFirst && pSecond);
        // The second triple gives the view a second target for a verb that takes one. Both are
        // made as during a load, so that the pair gets into the file and the check at opening has
        // something to find.
        mdl().SetLoading();
        ASSERT_TRUE(mdl().NewTriple(pView, pk_VERB_VwSelectionSys->Alias(), pFirst, nullptr, 1, 1));
        ASSERT_TRUE(mdl().NewTriple(pView, pk_VERB_VwSelectionSys->Alias(), pSecond, nullptr, 1, 1));
        mdl().ClearLoading();
    };
    // Names that differ in case alone are duplicates, within a scope as well as without one. An
    // own and a library object may share a name even with checks 2. A surrogate shared with a
    // deleted object is reported with 2 but not with 1, and one shared by an object and a triple
    // is reported with 1 already.
    const Case aCases[] = {
        {"names in other case",
         [&] { TwoEntities("ALPHA"); },
         1,
         {kMsgNameDuplicated},
         "E-GNL-1574:Name 'ALPHA' duplicated for internal surrogates -2 and -1"},
        {"names in other case, checks off", [&] { TwoEntities("ALPHA"); }, 0, {}, nullptr},
        {"different names", [&] { TwoEntities("Gamma"); }, 1, {}, nullptr},
        {"an own and a library object of one name",
         [this] {
             ASSERT_TRUE(mdl().NewObject("Alpha", pk_TYPE_Entity, nullptr));
             mdl().AddModel(2, "LIB", 1);
             JnObjRecord record(RT_OBJECT);
             record.SetTypeId(pk_TYPE_Entity->iGetId());
             record.surSetSurrogate(Sur(2, 5));
             record.SetName("Alpha");
             record.SetStored(1);
             mdl().LoadObj(pk_TYPE_Entity, record)->SetConnected(1);
         },
         2,
         {},
         nullptr},
        {"scoped objects of one name",
         [this] {
             JnObj* pEntity = mdl().NewObject("Customer", pk_TYPE_Entity, nullptr);
             JnObj* pFirst = mdl().NewObject("Customers", pk_TYPE_View, pEntity);
             JnObj* pSecond = mdl().NewObject("Others", pk_TYPE_View, pEntity);
             ASSERT_TRUE(pFirst && pSecond);
             pSecond->SetName("CUSTOMERS");
         },
         1,
         {kMsgNameDuplicated},
         nullptr},
        {"two stored objects, one surrogate", [&] { SameSurrogate(false); }, 1, {kMsgSameSurrogate}, nullptr},
        {"a stored and a deleted object, checks 1", [&] { SameSurrogate(true); }, 1, {}, nullptr},
        {"a stored and a deleted object, checks 2",
         [&] { SameSurrogate(true); },
         2,
         {kMsgSameSurrogate},
         "E-GNL-1519:Objects 'Alpha'(Active) and 'Beta'(Deleted) have the same internal surrogate -1"},
        {"an object and a triple, one surrogate",
         [this, ShareSurrogate] {
             JnObj* pA = mdl().NewObject("Alpha", pk_TYPE_Entity, nullptr);
             JnObj* pB = mdl().NewObject("Beta", pk_TYPE_Entity, nullptr);
             JnObj* pC = mdl().NewObject("Gamma", pk_TYPE_Entity, nullptr);
             ASSERT_TRUE(pA && pB && pC);
             JnTriple* pTriple = mdl().NewTriple(pA, pk_VERB_EntIsEnt->Alias(), pB, nullptr, 1, 1);
             ASSERT_TRUE(pTriple);
             ShareSurrogate(pC, pTriple);
         },
         1,
         {kMsgSameSurrogate},
         nullptr},
        {"one target verb, two targets",
         [&] { OneTargetVerb("Static"); },
         1,
         {kMsgCardinality},
         "E-GNL-1575:Cardinality error for 'Customer.Customers/selection/Static' and "
         "'Customer.Customers/selection/Dynamic'"},
        // The two system values of one name are duplicates too.
        {"one target verb, one target name twice",
         [&] { OneTargetVerb("Dynamic"); },
         1,
         {kMsgNameDuplicated, kMsgNameDuplicated},
         nullptr},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // A new model for each case starts the surrogates over at -1 and keeps the objects of one
        // case out of the next.
        NewModel();
        c.fnMake();
        ASSERT_TRUE(SaveAs());
        // The setting is read while the model is loaded, so it has to be in place before Reopen.
        SetDefault("Options", "Load checks", c.iChecks);
        cb().messages.clear();
        ASSERT_TRUE(Reopen());
        EXPECT_EQ(CheckMessages(cb()), c.expected);
        if (c.pszText && !cb().messages.empty()) {
            // Looked up by id, since messages other than those of the load checks may come before
            // it.
            auto it = std::find_if(cb().messages.begin(), cb().messages.end(),
                                   [&c](const RecordedMessage& m) { return m.iId == c.expected[0]; });
            ASSERT_NE(it, cb().messages.end());
            EXPECT_EQ(it->strText, c.pszText);
        }
        Close();
    }
}

TEST_F(ModelLoadTest, SettingsReadAtLoad)
{
    JnObj* pList = NewObj("Changes", pk_TYPE_List);
    ASSERT_TRUE(pList);
    ASSERT_TRUE(SaveAs());

    // Absent settings take their defaults; the load checks' is written back.
    cb().messages.clear();
    ASSERT_TRUE(Reopen());
    // The fallback of 7 tells the two possibilities apart: 0 comes back because the load wrote its
    // default, while an absent setting would give 7.
    EXPECT_EQ(GetDefault("Options", "Load checks", 7), 0);
    EXPECT_FALSE(mdl().GetAutoLog());
    EXPECT_FALSE(mdl().GetInitialStatusModified());
    EXPECT_TRUE(mdl().GetUpdateFromGenAndBuild());
    EXPECT_EQ(mdl().GetLogList(), nullptr);
    EXPECT_TRUE(cb().messages.empty());

    SetDefault("Impact Analysis", "Automatically log modified objects", 1);
    SetDefault("Impact Analysis", "Set initial status to modified", 1);
    SetDefault("Impact Analysis", "Update status with Generate and Build results", 0);
    // With 2 the dialog is shown; with 1, as in ExpiredListsAreDeletedAtOpeningWhenAsked, the
    // lists are deleted without it.
    SetDefault("Impact Analysis", "Deletion of expired lists at model opening", 2);
    // The name of the log list is kept as a build option, apart from the other settings of this
    // group.
    SetBuildOption("Impact Analysis", "Log list name", "Changes");
    // Cleared so that the count below covers this one load, in which the dialog has to come up
    // exactly once.
    cb().calls.clear();
    ASSERT_TRUE(Reopen());
    EXPECT_TRUE(mdl().GetAutoLog());
    EXPECT_TRUE(mdl().GetInitialStatusModified());
    EXPECT_FALSE(mdl().GetUpdateFromGenAndBuild());
    ASSERT_TRUE(mdl().GetLogList());
    EXPECT_STREQ(mdl().GetLogList()->pszGetName(), "Changes");
    EXPECT_EQ(std::count(cb().calls.begin(), cb().calls.end(), "ShowDeleteListsDialog"), 1);

    // A log list that is not in the model.
    SetBuildOption("Impact Analysis", "Log list name", "Missing");
    cb().messages.clear();
    ASSERT_TRUE(Reopen());
    // The model still opens. It goes on without a log list, and the message gives the name that
    // was looked for.
    EXPECT_EQ(mdl().GetLogList(), nullptr);
    ASSERT_EQ(cb().MessageIds(), std::vector<int>{kMsgNoLogList});
    EXPECT_EQ(cb().messages[0].strText, "E-GNL: The List object 'Missing' has not been found");

    // Default permissions all off are warned about.
    for (int i : {JN_OPT_PERM_USER, JN_OPT_PERM_GROUP, JN_OPT_PERM_WORLD}) JnIntOptions::SetIntOption(i, 0);
    SetBuildOption("Impact Analysis", "Log list name", "");
    // Automatic logging is switched off again, so that the warning about permissions is the one
    // message expected.
    SetDefault("Impact Analysis", "Automatically log modified objects", 0);
    cb().messages.clear();
    ASSERT_TRUE(Reopen());
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgPermissionsOff});
}

TEST_F(ModelLoadTest, ExpiredListsAreDeletedAtOpeningWhenAsked)
{
    JnObj* pOld = NewObj("Old", pk_TYPE_List);
    JnObj* pCurrent = NewObj("Current", pk_TYPE_List);
    ASSERT_TRUE(pOld && pCurrent);
    // One year lies in the past and one far ahead, so the outcome does not depend on the day the
    // test runs.
    for (auto [pList, iYear] : {std::pair{pOld, 2001}, std::pair{pCurrent, 2999}}) {
        JnLargeProperty* pProp = pList->pkGetLargeProperty(LP_EXPIRYDATE);
        ASSERT_TRUE(pProp);
        unsigned char ab[16] = {};
        // The year takes the first two bytes of the block, low byte first: 2001 is 0x07D1 and is
        // stored as D1 07.
        RyPutLE16(ab, static_cast<uint16_t>(iYear));
        RyPutLE16(ab + 2, uint16_t{1});
        RyPutLE16(ab + 6, uint16_t{1});
        ASSERT_TRUE(pProp->fSetDataBlock(ab));
    }
    ASSERT_TRUE(SaveAs());
    SetDefault("Impact Analysis", "Deletion of expired lists at model opening", 1);
    cb().messages.clear();
    ASSERT_TRUE(Reopen());
    // The deletions are counted, because one message about the old list and none about the current
    // one is what shows that the dates were compared.
    std::vector<int> deleted;
    for (const RecordedMessage& m : cb().messages)
        if (m.iId == kMsgListDeleted) deleted.push_back(m.iId);
    ASSERT_EQ(deleted.size(), 1u);
    auto it = std::find_if(cb().messages.begin(), cb().messages.end(),
                           [](const RecordedMessage& m) { return m.iId == kMsgListDeleted; });
    EXPECT_EQ(it->strText, "I-GNL:Object 'Old' of type List has been deleted");
    EXPECT_FALSE(Find("Old", pk_TYPE_List));
    EXPECT_TRUE(Find("Current", pk_TYPE_List));
    // The deletion during the load counts as a change, although nothing was edited since the model
    // was opened.
    EXPECT_TRUE(mdl().fHasBeenChanged());
}

TEST_F(ModelLoadTest, AGroupModelPathTooLongForTheFileComesBackFromTheBuildFile)
{
    // The path has 5 + 90 + 7 = 102 characters, more than the header has room for.
    std::string strLong = "/srv/" + std::string(90, 'g') + "/ORDERS";
    mdl().setGroupModelPath(strLong.c_str());
    // The marker takes the place of the path in the information that is saved. The file therefore
    // does not hold the long path, and finding it after Reopen shows that it came from somewhere
    // else.
    std::snprintf(mdl().Info()->szGrpMdlPath, StoreInfo::kGrpMdlPathLen, "%s", JnLocalMdl::kGrpMdlPathMarker);
    ASSERT_TRUE(NewObj("A"));
    ASSERT_TRUE(SaveAs());
    ASSERT_TRUE(Reopen());
    EXPECT_STREQ(mdl().getGroupModelPath(), strLong.c_str());
    EXPECT_STREQ(mdl().JNModelPath(), strLong.c_str());
}

TEST_F(ModelLoadTest, ObjectLocksComeBackAndAFlagWithoutANumberedObjectEndsThem)
{
    Fill();
    // Written after the flag of Fill, whose key lies in an earlier bucket of the table.
    auto* pBad = new JnObjLock(pk_TYPE_Entity->iGetId(), -1000, m_pUser->iGetId(), 1);
    meta().ObjLocks().Add(pBad, pBad->surGetObjSur());
    auto* pAfter = new JnObjLock(pk_TYPE_Entity->iGetId(), Sur(kOwn, 1005), m_pUser->iGetId(), 1);
    meta().ObjLocks().Add(pAfter, pAfter->surGetObjSur());
    ASSERT_TRUE(SaveAs());
    // Elements gives the order in which the flags are written. The bad one has to stand second,
    // with a good one behind it; otherwise the test could not show that reading ends there.
    ASSERT_EQ(meta().ObjLocks().Elements()[1], pBad);
    ASSERT_TRUE(Reopen());
    // What was read before the bad record stays.
    std::vector<LONG> surs;
    for (JnObjLock* p : meta().ObjLocks().Elements()) surs.push_back(p->surGetObjSur());
    // The flag that Fill made is left. The flag for object 1005 is lost although nothing is wrong
    // with it, because it stood behind the bad record.
    EXPECT_EQ(surs, std::vector<LONG>{Sur(kOwn, 40)});
}

TEST_F(ModelLoadTest, ReadingTheFileAgainGivesTheModelAsSaved)
{
    Fill();
    ASSERT_TRUE(SaveAs());
    // Opened once before Describe is called, so that two models read from the file are compared,
    // not one just built with one read.
    ASSERT_TRUE(Reopen());
    std::string strSaved = Describe();
    ASSERT_TRUE(NewObj("Unsaved"));
    // Nothing was saved since "Unsaved" was made, so reading the file again drops it.
    ASSERT_TRUE(mdl().fReload());
    EXPECT_EQ(Find("Unsaved"), nullptr);
    EXPECT_EQ(Describe(), strSaved);
}

namespace {
// Adds two helpers to the model fixture: Numbered makes an entity with a chosen surrogate, and
// Flag puts another or the same user's lock on it. Flags are found by surrogate, so the tests need
// objects whose numbers they know.
class ObjectLockTest : public ModelTest {
protected:
    JnObj* Numbered(const char* pszName, LONG sur)
    {
        // The object is built from a record, as a load would do it, because an object made new
        // gets a negative surrogate of its own.
        JnObjRecord record(RT_OBJECT);
        record.SetTypeId(pk_TYPE_Entity->iGetId());
        record.surSetSurrogate(sur);
        record.SetName(pszName);
        record.SetStored(1);
        JnObj* pObj = mdl().LoadObj(pk_TYPE_Entity, record);
        pObj->SetConnected(1);
        return pObj;
    }
    JnObjLock* Flag(JnObj* pObj, LONG surUser)
    {
        // The lock is filed under the object's surrogate, while user and time are free to choose.
        // A fixed time lets the tests build the expected text.
        auto* pLock = new JnObjLock(pObj->iGetTypeId(), pObj->surGetSurrogate(), surUser, 1300000000);
        meta().ObjLocks().Add(pLock, pLock->surGetObjSur());
        return pLock;
    }
};
} // namespace

TEST_F(ObjectLockTest, FlagsOfOtherUsersAreAskedAboutAndWarnedOf)
{
    JnObj* pMine = Numbered("Mine", Sur(kOwn, 30));
    JnObj* pTheirs = Numbered("Theirs", Sur(kOwn, 31));
    JnObj* pFree = Numbered("Free", Sur(kOwn, 32));
    JnObjLock* pMyFlag = Flag(pMine, m_pUser->iGetId());
    // No user 99 is in the model, which is why the name shown for this flag is "<Unknown>".
    JnObjLock* pTheirFlag = Flag(pTheirs, Sur(kOwn, 99));
    EXPECT_EQ(pTheirFlag->pkGetObj(), pTheirs);
    EXPECT_STREQ(pMyFlag->pszGetUserName(), "MIRA");
    EXPECT_STREQ(pTheirFlag->pszGetUserName(), "<Unknown>");
    char szTime[JnObjLock::kTimeTextLen];
    RyCTime posted(1300000000);
    // The expected text is made from the same moment by RyCTime, so the test does not depend on
    // the time zone or on the date format.
    EXPECT_EQ(std::string(pTheirFlag->pszGetTimePosted(szTime)),
              std::string(posted.GetShortDate()) + " " + posted.GetTime(0));

    // Asked only for another user's flag, and only when asking is on.
    cb().yesNoAnswers = {0, 1};
    EXPECT_EQ(JnObjLock::fChkObjLock(pMine, 1), 1);
    EXPECT_EQ(JnObjLock::fChkObjLock(pFree, 1), 1);
    EXPECT_EQ(JnObjLock::fChkObjLock(pTheirs, 0), 1);
    EXPECT_TRUE(cb().questions.empty());
    // The result says whether to go on: 0 follows the answer no, 1 the answer yes. Without a
    // question it is 1.
    EXPECT_EQ(JnObjLock::fChkObjLock(pTheirs, 1), 0);
    EXPECT_EQ(JnObjLock::fChkObjLock(pTheirs, 1), 1);
    ASSERT_EQ(cb().questions.size(), 2u);
    EXPECT_EQ(cb().questions[0].fStop, 1);
    EXPECT_EQ(cb().questions[0].strCaption, " Flag Conflict ");
    EXPECT_EQ(cb().questions[0].strText2, " Continue? ");
    EXPECT_EQ(cb().questions[0].strText, "W-GRP-1268:The object 'Entity: Theirs' was previously flagged by user "
                                         "'<Unknown>' at '" +
                                             std::string(szTime) + "'");

    // Modified under another user's flag: warned; under one's own, or unmodified: not.
    pTheirs->SetDataModified(1);
    pMine->SetDataModified(1);
    cb().messages.clear();
    // The order of the three calls is covered by one expected message: the first call warns, the
    // second is about the user's own flag, and the third comes after the mark on the object was
    // taken back.
    EXPECT_EQ(pTheirFlag->fWarnObjMod(), 1);
    EXPECT_EQ(pMyFlag->fWarnObjMod(), 0);
    pTheirs->SetDataModified(0);
    EXPECT_EQ(pTheirFlag->fWarnObjMod(), 0);
    ASSERT_EQ(cb().MessageIds(), std::vector<int>{kMsgFlaggedModified});
    EXPECT_EQ(cb().messages[0].strText, "W-GRP-1271:The object, 'Entity: Theirs', flagged by user '<Unknown>' at '" +
                                            std::string(szTime) + "', was found modified");

    // A flag whose object is gone shows nothing.
    JnObjLock gone(pk_TYPE_Entity->iGetId(), Sur(kOwn, 77), Sur(kOwn, 99), 1);
    EXPECT_EQ(gone.pkGetObj(), nullptr);
    EXPECT_EQ(gone.fWarnObjMod(), 0);

    // A new flag is the current user's, now.
    JnObjLock made(pFree);
    EXPECT_EQ(made.surGetObjSur(), pFree->surGetSurrogate());
    EXPECT_EQ(made.surGetUserId(), m_pUser->iGetId());
    // Five seconds are allowed between making the flag and reading the clock again.
    EXPECT_LE(std::abs(made.lGetTimePosted() - static_cast<LONG>(std::time(nullptr))), 5);

    AssertRecorder asserts;
    EXPECT_EQ(JnObjLock::fChkObjLock(nullptr, 1), 0);
    EXPECT_EQ(pTheirFlag->fOvrObjLockDlg(nullptr), 0);
    EXPECT_EQ(pTheirFlag->pszGetTimePosted(nullptr), nullptr);
    // The cast chooses the constructor that takes an object. It records a failure of its own, the
    // fourth after one from each of the three calls above.
    JnObjLock none(static_cast<JnObj*>(nullptr));
    ASSERT_EQ(asserts.failures().size(), 4u);
    EXPECT_EQ(asserts.failures()[0].strSource, "Src\\Utils\\Objlock");
}

TEST_F(ModelLoadTest, TheLastUpdateIsComparedWithTheFiles)
{
    mdl().Info()->lHighTide = 41;
    mdl().Info()->lHighTideTime = 1300000000;
    // Takes over the high tide as the last update, number and time together.
    mdl().SetLastUpdt();
    EXPECT_EQ(mdl().Info()->lLastUpdt, 41);
    EXPECT_EQ(mdl().Info()->lLastUpdtTime, 1300000000);
    ASSERT_TRUE(NewObj("A"));
    ASSERT_TRUE(SaveAs());
    {
        JnMDLFile file(strPath.c_str(), IO_READ);
        // Compares what the model holds with what the header of the file says; right after a save
        // the two agree.
        EXPECT_TRUE(mdl().bMatchLastUpdt(file));
    }
    // One second more in the time is enough for a mismatch, although the number 41 is still the
    // same on both sides.
    mdl().Info()->lLastUpdtTime = 1300000001;
    JnMDLFile file(strPath.c_str(), IO_READ);
    EXPECT_FALSE(mdl().bMatchLastUpdt(file));
}
