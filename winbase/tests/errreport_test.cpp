// The reporting operations, as free functions and through the callback object: formatting,
// answers, objects and blocks, build manager texts and the log written beside the model.
#include "winbase/tests/errfixture.h"

#include "winbase/error/errreport.h"

#include "platform/ryutil/ryresource.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "resources/ids/winbase.h"

#include <filesystem>
#include <fstream>

// The value after the message id is the mode and what follows fills the placeholders, so mode 1
// with 7 shows "Value 7" in a box. That call leaves no record here; the store ends with the three
// later messages.
TEST_F(ErrStoreTest, CallbackPlaceholdersTakeTheArgumentsAfterTheMode)
{
    RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks();
    EXPECT_EQ(pCallbacks->RaiseErrorEx(nullptr, nullptr, kMsgErrorInt, 1, 7), 0);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].strText, "Value 7");
    EXPECT_EQ(pCallbacks->RaiseError(kMsgErrorInt, 0, 8), 0);
    EXPECT_EQ(pCallbacks->ErrorLog(kMsgWarningText, "w"), 1);
    FakeObj obj{"ORDER", 4, 40};
    objects.objects.push_back(&obj);
    EXPECT_EQ(pCallbacks->fJnErrorLog(obj.pObj(), nullptr, kMsgInfoText, "i"), 1);
    EXPECT_EQ(pCallbacks->GetLastErrorId(), kMsgInfoText);

    std::vector<RyErrMessage> messages = Messages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_STREQ(messages[0].pszGetText(), "Value 8");
    EXPECT_STREQ(messages[1].pszGetText(), "w");
    EXPECT_STREQ(messages[2].pszGetText(), "i");
    EXPECT_EQ(messages[2].surGetObj(), 40);

    // Without a store the callbacks answer 0, even to the warning that got 1 above.
    app.pkErrStore = nullptr;
    EXPECT_EQ(pCallbacks->GetLastErrorId(), 0);
    EXPECT_EQ(pCallbacks->ErrorLog(kMsgWarningText, "w"), 0);
    app.pkErrStore = store;
}

TEST_F(ErrStoreTest, FreeFunctionsAnswerBySeverity)
{
    EXPECT_EQ(ErrorLog(kMsgPnlNoNumber, "a"), 1);
    EXPECT_EQ(fError(kMsgGrp1301, "b"), 1);
    EXPECT_EQ(fError(kMsgBld1930), 0);
    EXPECT_EQ(RaiseError(kMsgSystem, 0, "f"), 0);
    EXPECT_EQ(RaiseErrorEx(nullptr, nullptr, kMsgWarningText, 0, "c"), 1);
    EXPECT_EQ(fErrorBuf(5, 0, "I-ABC-9:ready", nullptr, nullptr), 1);
    EXPECT_EQ(fErrorBuf(5, 0, "no code", nullptr, nullptr), 0);
    // An id without a text builds no message.
    EXPECT_EQ(ErrorLog(999999), 0);
    EXPECT_EQ(store->lGetTotalMessages(), 6);
}

// The error marks the block, while the warning and the informations after it leave the count at 1.
// Function and block surrogates are recorded only when an object and a block are both given, so
// the third and fourth messages hold 0 for them.
TEST_F(ErrStoreTest, BlockIsMarkedInErrorAndItsSurrogatesRecorded)
{
    FakeObj function{"CALC", 9, 500};
    FakeObj field{"AMOUNT", 2, 600};
    objects.objects = {&function, &field};
    TestBlock block(&function, 17);

    EXPECT_EQ(fJnErrorLog(field.pObj(), &block, kMsgErrorInt, 3), 0);
    EXPECT_EQ(block.nInError, 1);
    EXPECT_EQ(RaiseErrorEx(field.pObj(), &block, kMsgWarningText, 0, "w"), 1);
    EXPECT_EQ(block.nInError, 1);
    EXPECT_EQ(RaiseErrorEx(nullptr, &block, kMsgInfoText, 0, "no object"), 1);
    EXPECT_EQ(RaiseErrorEx(field.pObj(), nullptr, kMsgInfoText, 0, "no block"), 1);

    std::vector<RyErrMessage> messages = Messages();
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0].surGetObj(), 600);
    EXPECT_EQ(messages[0].iGetObjTypeId(), 2);
    EXPECT_EQ(messages[0].surGetFunction(), 500);
    EXPECT_EQ(messages[0].surGetBlock(), 17);
    EXPECT_STREQ(messages[0].pszGetObjName(), "AMOUNT");
    EXPECT_EQ(messages[2].surGetObj(), 0);
    EXPECT_EQ(messages[2].surGetFunction(), 0);
    EXPECT_EQ(messages[2].surGetBlock(), 0);
    EXPECT_EQ(messages[3].surGetObj(), 600);
    EXPECT_EQ(messages[3].surGetFunction(), 0);
    EXPECT_EQ(messages[3].surGetBlock(), 0);

    // Marked in error also while messages are suspended, or when the text has no code.
    JnDisableMessages();
    EXPECT_EQ(fJnErrorLog(field.pObj(), &block, kMsgErrorInt, 4), 0);
    EXPECT_EQ(block.nInError, 2);
    JnEnableMessages();
    EXPECT_EQ(fJnErrorLog(nullptr, &block, kMsgNoColon), 0);
    EXPECT_EQ(block.nInError, 3);
    // A block without a parent function still records its own surrogate, 5, with 0 for the
    // function.
    TestBlock orphan(nullptr, 5);
    EXPECT_EQ(fJnErrorLog(field.pObj(), &orphan, kMsgWarningText, "o"), 1);
    EXPECT_EQ(Messages().back().surGetFunction(), 0);
    EXPECT_EQ(Messages().back().surGetBlock(), 5);
}

// 4095 characters of the whole text survive, and then the code is taken off the front: "W-TST-11:"
// is 9 long, which leaves 4086 of the 5000 x's.
TEST_F(ErrStoreTest, LongTextIsCutToTheBuffer)
{
    std::string strLong(5000, 'x');
    EXPECT_EQ(ErrorLog(kMsgWarningText, strLong.c_str()), 1);
    std::vector<RyErrMessage> messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(std::string(messages[0].pszGetText()), std::string(4095 - 9, 'x'));
}

// The argument points at a text the resource functions handed out. Fetching the message's own text
// must not overwrite it before it is formatted in.
TEST_F(ErrStoreTest, ArgumentThatIsAResourceTextKeepsItsValue)
{
    ErrorLog(kMsgWarningText, pszJnGetResStr(kTxtSystemErrorType));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_STREQ(Messages()[0].pszGetText(), "System Error");
}

TEST_F(ErrStoreTest, BuildManagerTextKeepsItsOwnTime)
{
    // tm_year counts from 1900 and tm_mon from 0, so 121, 2 and 4 make 03/04/2021. The -1 lets
    // mktime work out daylight saving; a wrong fixed value could move the hour away from 05:06.
    struct tm tmWhen = {};
    tmWhen.tm_year = 121;
    tmWhen.tm_mon = 2;
    tmWhen.tm_mday = 4;
    tmWhen.tm_hour = 5;
    tmWhen.tm_min = 6;
    tmWhen.tm_isdst = -1;
    time_t tWhen = mktime(&tmWhen);
    EXPECT_EQ(ErrorLog("I-BLD-1489:Unknown CPP file a.cpp found", 7986, tWhen), 1);
    EXPECT_EQ(ErrorLog("E-BLD-1388:There are no external functions", 7888, tWhen), 0);
    EXPECT_EQ(ErrorLog("no code", 7888, tWhen), 0);
    std::vector<RyErrMessage> messages = Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_STREQ(messages[0].pszGetDate(), "03/04/2021");
    EXPECT_STREQ(messages[0].pszGetTime(), "05:06");
    EXPECT_STREQ(messages[0].pszGetIdText(), "BLD1489");
    // The message number is the id passed in, 7986, while the id text BLD1489 comes from the code
    // in the text.
    EXPECT_EQ(messages[0].iGetMsgNum(), 7986);
}

// A status goes out only if fUpdatingFromGenAndBuild answers 1, the text has a code and the
// brackets hold three numbers. They are taken in order as type id, object and list: (S12 S4711
// S815) gives 12, 4711 and 815.
TEST_F(ErrStoreTest, BuildManagerTextUpdatesTheListEntryStatus)
{
    struct StatusCase {
        const char* pszName;
        int fUpdating;
        int iMsgId;
        const char* pszText;
        int fCalled;
        BuildStatusCall call;
    };
    // The informations end in Built and the error in Failed_build. Text after the closing bracket
    // does no harm, and an underscore after the S makes the number negative: S_3 is -3.
    const StatusCase cases[] = {
        {"failed build", 1, 12225, "E-BLD-1:Build failed (S12 S4711 S815)", 1, {12, 4711, 815, "Failed_build"}},
        {"built", 1, 12224, "I-BLD-2:Built (S12 S4711 S815) at last", 1, {12, 4711, 815, "Built"}},
        {"underscores are minus signs", 1, 1, "I-BLD-2:x (S_3 S_4711 S815)", 1, {-3, -4711, 815, "Built"}},
        {"not updating", 0, 12225, "E-BLD-1:Build failed (S12 S4711 S815)", 0, {}},
        {"two numbers only", 1, 12225, "E-BLD-1:Build failed (S12 S4711)", 0, {}},
        {"no code", 1, 12225, "Build failed (S12 S4711 S815)", 0, {}},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        objects.statusCalls.clear();
        objects.fUpdating = c.fUpdating;
        ErrorLog(c.pszText, c.iMsgId, time(nullptr));
        ASSERT_EQ(objects.statusCalls.size(), c.fCalled ? 1u : 0u);
        if (!c.fCalled) continue;
        EXPECT_EQ(objects.statusCalls[0].iTypeId, c.call.iTypeId);
        EXPECT_EQ(objects.statusCalls[0].surObj, c.call.surObj);
        EXPECT_EQ(objects.statusCalls[0].surList, c.call.surList);
        EXPECT_EQ(objects.statusCalls[0].strStatus, c.call.strStatus);
    }
}

TEST_F(ErrStoreTest, LogFileBesideTheModelChangesOnlyTheExtension)
{
    // A dot in a folder name starts no extension, so my.models/Shop gets .log appended, and
    // Shop.v2.mdl loses only .mdl. A model that itself ends in .log gets a second .log, which
    // keeps the log from overwriting it.
    const std::pair<const char*, const char*> cases[] = {
        {"Shop.mdl", "Shop.log"},
        {"my.models/Shop", "my.models/Shop.log"},
        {"my.models/Shop.v2.mdl", "my.models/Shop.v2.log"},
        {"Shop.log", "Shop.log.log"},
    };
    std::filesystem::create_directories(tmp.File("my.models"));
    FakeObj obj{"CUSTOMER, main", 3, 100};
    objects.objects.push_back(&obj);
    fJnErrorLog(obj.pObj(), nullptr, kMsgWarningText, "about the customer");
    ErrorLog(kMsgBld1930);
    for (const auto& [pszModel, pszLog] : cases) {
        SCOPED_TRACE(pszModel);
        WriteFileBytes(tmp.File(pszModel), "model");
        JnLocalMdl mdl;
        mdl.SetModel(tmp.File(pszModel).c_str());
        EXPECT_EQ(ErrorLogFile(), 0);
        EXPECT_EQ(ReadFileBytes(tmp.File(pszModel)), "model");
        std::string strLog = ReadFileBytes(tmp.File(pszLog));
        // One line for each of the two messages. The comma in the object's name is stored as \c
        // because commas separate the fields.
        EXPECT_EQ(std::count(strLog.begin(), strLog.end(), '\n'), 2);
        EXPECT_NE(strLog.find("CUSTOMER\\c main"), std::string::npos);
    }
    EXPECT_EQ(ErrorLogFile(), 0); // no model open
}

// The calls are cleared once the window exists, so the one "Show 0 0" comes from the ShowLog
// before fMinimized is set. The one after it leaves the minimised window alone.
TEST_F(ErrStoreTest, ShowLogShowsAWindowThatIsNotMinimised)
{
    ShowLog();
    store->Show(0);
    FakeLogWindow* pWin = host.pLastWindow;
    ASSERT_NE(pWin, nullptr);
    pWin->calls.clear();
    ShowLog();
    pWin->fMinimized = 1;
    ShowLog();
    EXPECT_EQ(pWin->calls, (std::vector<std::string>{"Show 0 0"}));
}
