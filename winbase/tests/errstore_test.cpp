// The error store: messages from their codes, the message file and its readers, the
// size limit, the message-id filter, and the rules that decide boxes, logging and the
// log window.
#include "winbase/tests/errfixture.h"

#include "platform/ryutil/rydefault.h"
#include "winbase/error/errreport.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryresource.h"
#include "testsupport/scriptedui.h"
#include "testsupport/testapp.h"
#include "winbase/tests/winbase_fixture.h"
#include "resources/ids/winbase.h"

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>

namespace {
namespace fs = std::filesystem;

// One message and what it must become. With fLogged 0 only iAnswer and the empty store are
// checked.
struct CodeCase {
    int iMsgId;
    int fLogged;
    unsigned uType;
    const char* pszIdText;
    const char* pszText;
    int iAnswer;
};

// A code without a number takes the message id instead, so id 8 with W-PNL becomes PNL8. A
// severity letter that is odd or in lower case counts as an error. The last four have no usable
// code: nothing is stored and the answer is 0.
const CodeCase kCodeCases[] = {
    {kMsgPnlNoNumber, 1, RY_ERR_WARNING, "PNL8", "Number of values in control 'x' should not exceed 128", 1},
    {kMsgBld1930, 1, RY_ERR_ERROR, "BLD1930", "Ant requires you to set the JAVA_HOME environment variable", 0},
    {kMsgGrp1301, 1, RY_ERR_INFORMATION, "GRP1301", "Group model 'x' update cancelled. Group model wasn't updated.", 1},
    {kMsgSystem, 1, RY_ERR_SYSTEM, "GNL1004", "An error occurred in reading the file 'x'.", 0},
    {kMsgOddLetter, 1, RY_ERR_ERROR, "ABC12", "An odd severity letter", 0},
    {kMsgLowerCase, 1, RY_ERR_ERROR, "ABC3", "A lower-case letter", 0},
    {kMsgNoColon, 0, 0, "", "", 0},
    {kMsgNoLetter, 0, 0, "", "", 0},
    {kMsgColonFirst, 0, 0, "", "", 0},
    {kMsgEmptyNumber, 0, 0, "", "", 0},
};
} // namespace

TEST_F(ErrStoreTest, CodeGivesTypeIdTextAndAnswer)
{
    for (const CodeCase& c : kCodeCases) {
        SCOPED_TRACE(c.iMsgId);
        store->FlushMessage();
        EXPECT_EQ(ErrorLog(c.iMsgId, "x"), c.iAnswer);
        std::vector<RyErrMessage> messages = Messages();
        ASSERT_EQ(messages.size(), c.fLogged ? 1u : 0u);
        if (!c.fLogged) continue;
        const RyErrMessage& m = messages[0];
        EXPECT_EQ(m.uGetType(), c.uType);
        EXPECT_STREQ(m.pszGetIdText(), c.pszIdText);
        EXPECT_STREQ(m.pszGetText(), c.pszText);
        EXPECT_EQ(m.iGetMsgNum(), c.iMsgId);
        EXPECT_STREQ(m.pszGetObjName(), " ");
        EXPECT_EQ(m.surGetObj(), 0);
    }
}

// The same fSetFromText call fails without a store and succeeds once it is back, so the missing
// store is the cause and not the text.
TEST_F(ErrStoreTest, NothingIsBuiltWithoutAStore)
{
    RyErrMessage msg;
    app.pkErrStore = nullptr;
    EXPECT_EQ(msg.fSetFromText(kMsgPnlNoNumber, "W-PNL:text", nullptr, 0, 0), 0);
    EXPECT_EQ(ErrorLog(kMsgPnlNoNumber, "x"), 0);
    app.pkErrStore = store;
    EXPECT_NE(msg.fSetFromText(kMsgPnlNoNumber, "W-PNL:text", nullptr, 0, 0), 0);
}

TEST_F(ErrStoreTest, CountsByType)
{
    ErrorLog(kMsgBld1930);
    ErrorLog(kMsgBld1930);
    ErrorLog(kMsgPnlNoNumber, "a");
    ErrorLog(kMsgSystem, "f");
    ErrorLog(kMsgGrp1301, "g");
    EXPECT_EQ(store->lGetError(), 2);
    EXPECT_EQ(store->lGetWarning(), 1);
    EXPECT_EQ(store->lGetSystem(), 1);
    EXPECT_EQ(store->lGetInformation(), 1);
    EXPECT_EQ(store->lGetTotalMessages(), 5);
}

namespace {
struct ModeCase {
    const char* pszName;
    int eMode;
    int fBatch;
    int fAuditTrail;
    int fMainFrame;
    size_t nBoxes;
    size_t nLogged;
};

// Mode 0 stores. Mode 1 shows a box and also stores if the audit trail is on; without a main frame
// it does neither. Batch mode turns the box into a stored message, with or without a frame and
// though the audit trail is off. Mode 4 does neither in both its cases, and mode 2 stores only in
// batch mode.
const ModeCase kModeCases[] = {
    {"log only", 0, 0, 0, 1, 0, 1},
    {"box, no audit trail", 1, 0, 0, 1, 1, 0},
    {"box with audit trail", 1, 0, 1, 1, 1, 1},
    {"box without a main frame", 1, 0, 1, 0, 0, 0},
    {"box in batch mode", 1, 1, 0, 1, 0, 1},
    {"box in batch mode without a main frame", 1, 1, 0, 0, 0, 1},
    {"id only", 4, 0, 1, 1, 0, 0},
    {"id only in batch mode", 4, 1, 0, 1, 0, 0},
    {"other mode", 2, 0, 1, 1, 0, 0},
    {"other mode in batch mode", 2, 1, 0, 1, 0, 1},
};
} // namespace

TEST_F(ErrStoreTest, DisplayModeBatchAndAuditTrailDecideBoxAndLog)
{
    for (const ModeCase& c : kModeCases) {
        SCOPED_TRACE(c.pszName);
        store->FlushMessage();
        boxes.boxes.clear();
        store->SetErrBatchMode(c.fBatch);
        host.fMainFrame = c.fMainFrame;
        // The store is not remade between cases, so a changed audit trail setting has to take
        // effect at the next message.
        SetDefault("Message Log", "AuditTrail", c.fAuditTrail);
        // The answer 1 and the last error id do not depend on the mode: they hold in every case,
        // also where nothing is shown or stored.
        EXPECT_EQ(RaiseError(kMsgPnlNoNumber, c.eMode, "x"), 1);
        EXPECT_EQ(boxes.boxes.size(), c.nBoxes);
        EXPECT_EQ(Messages().size(), c.nLogged);
        EXPECT_EQ(store->lGetTotalMessages(), static_cast<int32_t>(c.nLogged));
        EXPECT_EQ(store->GetLastErrorId(), kMsgPnlNoNumber);
    }
}

TEST_F(ErrStoreTest, IdOnlyModeChangesOnlyTheLastErrorId)
{
    ErrorLog(kMsgBld1930);
    EXPECT_EQ(RaiseError(kMsgGrp1301, 4, "m"), 1);
    EXPECT_EQ(store->GetLastErrorId(), kMsgGrp1301);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].iGetMsgNum(), kMsgBld1930);
    EXPECT_EQ(store->lGetInformation(), 0);
}

// While suspended, the calls still answer by severity, 1 for the warning and 0 for the system
// error, so callers take their usual path. Boxes, storing and the last error id all stop.
TEST_F(ErrStoreTest, SuspendedStoreDropsEverything)
{
    ErrorLog(kMsgBld1930);
    JnDisableMessages();
    JnDisableMessages();
    EXPECT_EQ(JnGetMessagesStatus(), 0);
    EXPECT_EQ(RaiseError(kMsgPnlNoNumber, 1, "x"), 1);
    EXPECT_EQ(ErrorLog(kMsgSystem, "f"), 0);
    EXPECT_EQ(store->GetLastErrorId(), kMsgBld1930);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(store->lGetTotalMessages(), 1);
    EXPECT_EQ(Messages().size(), 1u);
    // One enable undoes any number of disables.
    JnEnableMessages();
    EXPECT_EQ(JnGetMessagesStatus(), 1);
    ErrorLog(kMsgSystem, "f");
    EXPECT_EQ(store->GetLastErrorId(), kMsgSystem);
}

TEST_F(ErrStoreTest, ASuspensionPutsRecordingBackOnEveryWayOut)
{
    // The guard suspends when it is made and can be lifted and set again in between. Of the three
    // messages only the one after Resume is kept. With fThrow the function leaves before that one,
    // and the destructor has to switch recording back on.
    auto fnTrial = [](int fThrow) {
        JnMessagesSuspended quiet;
        ErrorLog(kMsgWarningText, "dropped");
        if (fThrow) throw 1;
        quiet.Resume();
        ErrorLog(kMsgWarningText, "kept");
        quiet.Suspend();
        ErrorLog(kMsgWarningText, "dropped");
    };
    fnTrial(0);
    EXPECT_EQ(JnGetMessagesStatus(), 1);
    EXPECT_THROW(fnTrial(1), int);
    EXPECT_EQ(JnGetMessagesStatus(), 1);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_STREQ(Messages()[0].pszGetText(), "kept");
    // Nested in an outer suspension, it neither resumes nor switches recording back on.
    JnDisableMessages();
    {
        // The guard knows whether recording was on when it was made. Here it was off, so Resume
        // and the destructor leave it off and the outer suspension stays in force.
        JnMessagesSuspended inner;
        EXPECT_EQ(inner.fWasOn(), 0);
        inner.Resume();
        EXPECT_EQ(JnGetMessagesStatus(), 0);
    }
    EXPECT_EQ(JnGetMessagesStatus(), 0);
    JnEnableMessages();
    EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(ErrStoreTest, EnableAndDisableWithoutAStoreDoNothing)
{
    app.pkErrStore = nullptr;
    JnDisableMessages();
    JnEnableMessages();
    EXPECT_EQ(JnGetMessagesStatus(), 0);
    app.pkErrStore = store;
    EXPECT_EQ(JnGetMessagesStatus(), 1);
}

namespace {
struct BoxCase {
    int iMsgId;
    const char* pszCaption;
    unsigned uIcon;
};
// Errors and system errors share the stop icon, so the caption has to tell them apart. It says
// System where a record says System Error.
const BoxCase kBoxCases[] = {
    {kMsgPnlNoNumber, "Warning: PNL8", MB_ICONEXCLAMATION},
    {kMsgBld1930, "Error: BLD1930", MB_ICONSTOP},
    {kMsgSystem, "System: GNL1004", MB_ICONSTOP},
    {kMsgGrp1301, "Information: GRP1301", MB_ICONINFORMATION},
};
} // namespace

TEST_F(ErrStoreTest, MessageBoxShowsTypeWordIdTextAndIcon)
{
    for (const BoxCase& c : kBoxCases) {
        SCOPED_TRACE(c.pszCaption);
        boxes.boxes.clear();
        RaiseError(c.iMsgId, 1, "m");
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].strCaption, c.pszCaption);
        EXPECT_EQ(boxes.boxes[0].uFlags, MB_OK | c.uIcon);
        EXPECT_EQ(boxes.boxes[0].pOwner, host.pOwner);
    }
    EXPECT_EQ(boxes.boxes[0].strText, "Group model 'm' update cancelled. Group model wasn't updated.");
}

TEST_F(ErrStoreTest, WithoutAHostOfItsOwnTheBoxBelongsToTheActiveDialogElseTheFrame)
{
    TarnEnsureGuiTestApplication();
    // A null host leaves the store to find the box's owner itself: the frame's active dialog if
    // there is one, else the frame.
    RemakeStore(nullptr, &objects);
    TestFrame frame;
    RaiseError(kMsgBld1930, 1);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].pOwner, &frame);

    Window* pDialog = reinterpret_cast<Window*>(0x2000);
    frame.SetActiveDialog(pDialog);
    RaiseError(kMsgBld1930, 1);
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[1].pOwner, pDialog);
    frame.SetActiveDialog(nullptr);
}

// Palettes go off and then on again. The log window goes to the bottom and then, with Always On
// Top set, back to topmost. The calls made by Show are cleared first so that they do not mix with
// these.
TEST_F(ErrStoreTest, PalettesAreDisabledAroundTheBoxAndTheLogWindowMovesAside)
{
    store->Show(0);
    ASSERT_NE(host.pLastWindow, nullptr);
    host.pLastWindow->calls.clear();
    SetDefault("Message Log", "Always On Top", 1);
    RaiseError(kMsgBld1930, 1);
    std::vector<std::string> expected = {"JNDisablePalettes", "JNEnablePalettes"};
    EXPECT_EQ(app.winBaseCallbacks().calls, expected);
    expected = {"Bottom", "Topmost"};
    EXPECT_EQ(host.pLastWindow->calls, expected);
}

TEST_F(ErrStoreTest, MessageFileRecordsReadBackWhole)
{
    FakeObj order{"Order, old\nname", 12, 4711};
    objects.objects.push_back(&order);
    // The text mixes a comma, real line breaks and a backslash followed by n that is no break. It
    // has to fit on one line of the file and come back unchanged, so the two kinds of \n must stay
    // apart.
    const char* pszTricky = "a, b\nsecond line\\n not a break\r\nend";
    ErrorLog(kMsgWarningText, "plain");
    fJnErrorLog(order.pObj(), nullptr, kMsgWarningText, pszTricky);
    ErrorLog(kMsgInfoText, "last");

    EXPECT_EQ(FileLines().size(), 3u);
    std::vector<RyErrMessage> messages = Messages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_STREQ(messages[0].pszGetText(), "plain");
    EXPECT_STREQ(messages[1].pszGetText(), pszTricky);
    EXPECT_STREQ(messages[1].pszGetObjName(), "Order, old\nname");
    EXPECT_EQ(messages[1].surGetObj(), 4711);
    EXPECT_EQ(messages[1].iGetObjTypeId(), 12);
    EXPECT_STREQ(messages[2].pszGetText(), "last");
    EXPECT_EQ(messages[2].uGetType(), RY_ERR_INFORMATION);

    // A saved log keeps the object's name in its record; it reads back whole.
    std::string strSaved = tmp.File("saved.msg");
    {
        JnFileDesc file;
        ASSERT_TRUE(file.fOpen(strSaved.c_str(), "w"));
        EXPECT_EQ(store->WriteToFile(file, 0), 1);
    }
    std::ifstream in(strSaved, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string str; std::getline(in, str);) lines.push_back(str);
    ASSERT_EQ(lines.size(), 3u);
    RemakeStore(&host, nullptr); // keep the name as the record holds it
    RyErrMessage msg;
    ASSERT_TRUE(msg.fSetFromRecord(lines[1].c_str()));
    EXPECT_STREQ(msg.pszGetObjName(), "Order, old\nname");
    EXPECT_STREQ(msg.pszGetText(), pszTricky);
    EXPECT_STREQ(msg.pszGetIdText(), "TST11");
    EXPECT_EQ(msg.uGetType(), RY_ERR_WARNING);
    EXPECT_EQ(msg.surGetObj(), 4711);
    EXPECT_STREQ(msg.pszGetDate(), messages[1].pszGetDate());
    EXPECT_STREQ(msg.pszGetTime(), messages[1].pszGetTime());
}

TEST_F(ErrStoreTest, RecordsAreWrittenAsTheyStandUnlessTheyWouldBreak)
{
    // In these cases the text is escaped only where it holds a line break, and a plus sign before
    // the type id marks that. Backslashes are then doubled too: C:\new after a break is stored as
    // C:\\new, while C:\new\report.mdl alone stays as it is. Commas need no escape here, as the
    // text is the last field.
    struct Case {
        const char* pszText;
        const char* pszTypeId; // as the record holds it
        const char* pszStored; // the text as the record holds it
    };
    const Case kCases[] = {
        {"C:\\new\\report.mdl", "0", "C:\\new\\report.mdl"},
        {"a, b \\c \\n", "0", "a, b \\c \\n"},
        {"two\nlines in C:\\new", "+0", "two\\nlines in C:\\\\new"},
        {"ends\r\n", "+0", "ends\\r\\n"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszText);
        store->FlushMessage();
        ErrorLog(kMsgWarningText, c.pszText);
        std::vector<RyErrMessage> messages = Messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_STREQ(messages[0].pszGetText(), c.pszText);
        std::vector<std::string> lines = FileLines();
        ASSERT_EQ(lines.size(), 1u);
        // The fields in order are message id, object name, object, type id, function, block, id
        // text, type word, date, time and text. The name of a message without an object is a
        // single blank.
        EXPECT_EQ(lines[0], std::string("990011, ,0,") + c.pszTypeId + ",0,0,TST11,Warning," +
                                messages[0].pszGetDate() + "," + messages[0].pszGetTime() + "," + c.pszStored);
    }

    // Records as the system writes them, without escapes, read exactly as they stand.
    RemakeStore(&host, nullptr); // keep the name as the record holds it
    RyErrMessage msg;
    // The type id 3 has no sign, so \n and \c in the name and the text are plain characters, as in
    // a path. Only the real line end is dropped.
    ASSERT_TRUE(msg.fSetFromRecord("7504,C:\\new\\n,15,3,0,0,GNL1004,System Error,d,t,C:\\new\\report.mdl\\c\n"));
    EXPECT_STREQ(msg.pszGetObjName(), "C:\\new\\n");
    EXPECT_EQ(msg.iGetObjTypeId(), 3);
    EXPECT_STREQ(msg.pszGetText(), "C:\\new\\report.mdl\\c");
    // A protected one (its type id signed) gives back its commas and line breaks.
    ASSERT_TRUE(msg.fSetFromRecord("7504,Order\\c old\\nname,15,+3,0,0,GNL1004,Error,d,t,a, b\\nC:\\\\new\\x\n"));
    EXPECT_STREQ(msg.pszGetObjName(), "Order, old\nname");
    EXPECT_EQ(msg.iGetObjTypeId(), 3);
    EXPECT_EQ(msg.surGetObj(), 15);
    EXPECT_STREQ(msg.pszGetText(), "a, b\nC:\\new\\x");
}

TEST_F(ErrStoreTest, RecordTestAndFieldsOfARecord)
{
    // fRecord is the answer of fIsMessageRecord, fParsed whether fSetFromRecord can fill a message
    // from the line. 12,,0,0 passes the first and fails the second, so the first test does not
    // make the second one needless.
    struct LineCase {
        const char* pszLine;
        int fRecord;
        int fParsed;
    };
    const LineCase cases[] = {
        {"8, ,0,0,0,0,PNL8,Warning,01/02/2024,10:11,text\n", 1, 1},
        {"990001, ,0,0,0,0,GRP1301,Information,01/02/2024,10:11,text\n", 1, 1},
        {"-5, ,0,0,0,0,X5,Error,d,t,text", 1, 1},
        {" D E L E T E D 0,0,PNL8,Warning,d,t,text\n", 0, 0},
        {"continuation of a text\n", 0, 0},
        {"12,,0,0\n", 1, 0},
        {"\n", 0, 0},
        {"", 0, 0},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.pszLine);
        EXPECT_EQ(fIsMessageRecord(c.pszLine), c.fRecord);
        RyErrMessage msg;
        EXPECT_EQ(msg.fSetFromRecord(c.pszLine) != 0, c.fParsed != 0);
    }
    RemakeStore(&host, nullptr);
    RyErrMessage msg;
    // The numbers all differ, so a mix-up of fields would show. The type comes from the word
    // System Error, not from the id text. The line end \r\n is dropped, while the comma inside the
    // text stays.
    ASSERT_TRUE(msg.fSetFromRecord("990001,Name,15,3,16,17,GRP1301,System Error,d,t,a, b\r\n"));
    EXPECT_EQ(msg.iGetMsgNum(), 990001);
    EXPECT_EQ(msg.surGetObj(), 15);
    EXPECT_EQ(msg.iGetObjTypeId(), 3);
    EXPECT_EQ(msg.surGetFunction(), 16);
    EXPECT_EQ(msg.surGetBlock(), 17);
    EXPECT_EQ(msg.uGetType(), RY_ERR_SYSTEM);
    EXPECT_STREQ(msg.pszGetText(), "a, b");
}

TEST_F(ErrStoreTest, TypeWordOfARecord)
{
    const std::pair<const char*, unsigned> cases[] = {
        {"Warning", RY_ERR_WARNING},         {"Error", RY_ERR_ERROR},   {"System Error", RY_ERR_SYSTEM},
        {"Information", RY_ERR_INFORMATION}, {"Unknown", RY_ERR_ERROR},
    };
    for (const auto& [pszWord, uType] : cases) {
        SCOPED_TRACE(pszWord);
        RyErrMessage msg;
        std::string strLine = std::string("1, ,0,0,0,0,A1,") + pszWord + ",d,t,x\n";
        ASSERT_TRUE(msg.fSetFromRecord(strLine.c_str()));
        EXPECT_EQ(msg.uGetType(), uType);
    }
}

TEST_F(ErrStoreTest, ReadersWalkBothWaysAndFindLines)
{
    ErrorLog(kMsgWarningText, "one");
    ErrorLog(kMsgWarningText, "two\nstill two");
    ErrorLog(kMsgWarningText, "three");

    std::vector<std::string> backwards;
    std::vector<int32_t> positions;
    // RY_ERR_END_OF_FILE is a marker, not a message, and must not be read or deleted. Null is a
    // separate outcome, so the test stops on it. Each real message belongs to the caller, who
    // deletes it.
    for (RyErrMessage* p = store->GetLast(); p != RY_ERR_END_OF_FILE; p = store->GetPrevious()) {
        ASSERT_NE(p, nullptr);
        backwards.emplace_back(p->pszGetText());
        positions.push_back(store->lGetPosition());
        delete p;
    }
    EXPECT_EQ(backwards, (std::vector<std::string>{"three", "two\nstill two", "one"}));
    // Positions are line numbers counted from 1. The message with a line break still takes one
    // line, so the third message is at 3.
    EXPECT_EQ(positions, (std::vector<int32_t>{3, 2, 1}));

    RyErrMessage* p = store->GetRec(2);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p, RY_ERR_END_OF_FILE);
    EXPECT_STREQ(p->pszGetText(), "two\nstill two");
    delete p;
    // A line number outside 1 to 3 gives null, not the end marker that the stepping readers
    // return.
    EXPECT_EQ(store->GetRec(4), nullptr);
    EXPECT_EQ(store->GetRec(0), nullptr);
    store->EndIO();
}

TEST_F(ErrStoreTest, ReadersOfAnEmptyStoreMeetTheEnd)
{
    EXPECT_EQ(store->GetFirst(), RY_ERR_END_OF_FILE);
    EXPECT_EQ(store->GetLast(), RY_ERR_END_OF_FILE);
    EXPECT_EQ(store->GetPrevious(), RY_ERR_END_OF_FILE);
    EXPECT_EQ(store->GetNext(), RY_ERR_END_OF_FILE);
    store->EndIO();
    EXPECT_EQ(store->lGetRecordLength(), 900);
}

TEST_F(ErrStoreTest, DeletedMessageKeepsItsLineAndIsSkipped)
{
    store->Show(0);
    ASSERT_NE(host.pLastWindow, nullptr);
    ErrorLog(kMsgBld1930);
    ErrorLog(kMsgPnlNoNumber, "b");
    ErrorLog(kMsgBld1930);
    app.winBaseCallbacks().genStatusCounts.clear();

    // The line is marked, not removed, so later messages keep their line numbers: the third is
    // still deleted as 3 below. The pair reported to the callbacks is errors and warnings, here 2
    // and 0.
    store->DeleteMessage(2);
    EXPECT_EQ(FileLines().size(), 3u);
    EXPECT_EQ(FileLines()[1].substr(0, 15), " D E L E T E D ");
    EXPECT_EQ(store->lGetWarning(), 0);
    EXPECT_EQ(store->lGetError(), 2);
    EXPECT_EQ(app.winBaseCallbacks().genStatusCounts, (std::vector<std::pair<int, int>>{{2, 0}}));
    std::vector<RyErrMessage> messages = Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].uGetType(), RY_ERR_ERROR);
    EXPECT_EQ(messages[1].uGetType(), RY_ERR_ERROR);
    EXPECT_EQ(store->GetRec(2), nullptr);
    store->EndIO();

    // A line that holds no record is left as it is, and the counts with it.
    store->DeleteMessage(2);
    store->DeleteMessage(9);
    EXPECT_EQ(store->lGetError(), 2);

    host.pLastWindow->fHasMessagesIcon = -1;
    store->DeleteMessage(1);
    EXPECT_EQ(host.pLastWindow->fHasMessagesIcon, -1);
    store->DeleteMessage(3);
    EXPECT_EQ(host.pLastWindow->fHasMessagesIcon, 0);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(FileLines().size(), 3u);
}

TEST_F(ErrStoreTest, FlushEmptiesFileAndCounts)
{
    ErrorLog(kMsgBld1930);
    ErrorLog(kMsgPnlNoNumber, "x");
    app.winBaseCallbacks().genStatusCounts.clear();
    store->FlushMessage();
    EXPECT_EQ(store->lGetTotalMessages(), 0);
    EXPECT_TRUE(FileLines().empty());
    EXPECT_EQ(app.winBaseCallbacks().genStatusCounts, (std::vector<std::pair<int, int>>{{0, 0}}));
}

TEST_F(ErrStoreTest, RollsOverToAMsgFileAtTheLimit)
{
    // The store fills up to kLimit without a change. The next message moves the old log to a file
    // and starts a new one, which holds a warning about the move and then the message itself,
    // hence a total of 2.
    for (int i = 0; i < RyErrStore::kLimit; ++i) ErrorLog(kMsgWarningText, std::to_string(i).c_str());
    EXPECT_EQ(store->lGetTotalMessages(), RyErrStore::kLimit);
    EXPECT_EQ(ErrorLog(kMsgBld1930), 0);

    std::vector<RyErrMessage> messages = Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].iGetMsgNum(), kMsgTooManyMessages);
    EXPECT_EQ(messages[0].uGetType(), RY_ERR_WARNING);
    EXPECT_EQ(messages[1].iGetMsgNum(), kMsgBld1930);
    EXPECT_EQ(store->lGetTotalMessages(), 2);

    std::string strText = messages[0].pszGetText();
    std::string strPrefix = " Too many messages. Existing messages saved to file '";
    ASSERT_EQ(strText.compare(0, strPrefix.size(), strPrefix), 0) << strText;
    // The prefix ends with the opening quote, and the 1 cuts off the closing one, which leaves the
    // bare path.
    std::string strPath = strText.substr(strPrefix.size(), strText.size() - strPrefix.size() - 1);
    EXPECT_EQ(strPath.compare(0, tmp.path().size(), tmp.path()), 0);
    EXPECT_EQ(strPath.substr(strPath.size() - 4), ".msg");

    std::ifstream in(strPath, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string str; std::getline(in, str);) lines.push_back(str);
    ASSERT_EQ(lines.size(), static_cast<size_t>(RyErrStore::kLimit));
    RyErrMessage last;
    ASSERT_TRUE(last.fSetFromRecord(lines.back().c_str()));
    // The texts count up from 0, so the last of 7000 is 6999. The message that went over the limit
    // is not in this file.
    EXPECT_STREQ(last.pszGetText(), "6999");
    // The reserved ".tmp" name stays beside the ".msg" file.
    std::string strTmp = strPath.substr(0, strPath.size() - 4) + ".tmp";
    EXPECT_TRUE(std::ifstream(strTmp).good());
}

TEST_F(ErrStoreTest, MessagesAboutObjectsTakeTheirCurrentNameAndNeedThemStored)
{
    FakeObj stored{"CUSTOMER", 3, 100};
    // The last value, 0, makes this object known but not stored. Messages about it and about the
    // one missing from the list are refused with 0, though a warning otherwise gives 1, and are
    // not counted.
    FakeObj unstored{"NEW", 3, 101, 0};
    objects.objects = {&stored, &unstored};
    EXPECT_EQ(fJnErrorLog(stored.pObj(), nullptr, kMsgWarningText, "a"), 1);
    EXPECT_EQ(fJnErrorLog(unstored.pObj(), nullptr, kMsgWarningText, "b"), 0);
    FakeObj missing{"GONE", 3, 102};
    EXPECT_EQ(fJnErrorLog(missing.pObj(), nullptr, kMsgWarningText, "c"), 0);
    EXPECT_EQ(store->lGetTotalMessages(), 1);

    // The name is looked up when a message is read, so the rename shows although the message was
    // logged under CUSTOMER.
    stored.strName = "CLIENT";
    std::vector<RyErrMessage> messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_STREQ(messages[0].pszGetObjName(), "CLIENT");

    // Once the object is deleted its message is no longer listed.
    stored.fStored = 0;
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(FileLines().size(), 1u);
}

TEST_F(ErrStoreTest, IdFilterOperations)
{
    RyErrMessage msg;
    ASSERT_TRUE(msg.fSetFromText(123, "W-X-1:t", nullptr, 0, 0));
    EXPECT_EQ(store->fExistsInFilter(&msg), 0);
    store->AddToFilterMsgIds(&msg);
    // A second add changes nothing: the one removal below is enough to get the id out.
    store->AddToFilterMsgIds(&msg);
    EXPECT_EQ(store->fExistsInFilter(&msg), 1);
    EXPECT_EQ(store->fFilterMessage(&msg), 0); // the filter is off
    store->SetFilterMsgIds(1);
    EXPECT_EQ(store->fFilterMessage(&msg), 1);
    store->RemoveFromFilterMsgIds(&msg);
    EXPECT_EQ(store->fExistsInFilter(&msg), 0);
    EXPECT_EQ(store->fFilterMessage(&msg), 0);

    AssertRecorder asserts;
    store->AddToFilterMsgIds(nullptr);
    store->RemoveFromFilterMsgIds(nullptr);
    EXPECT_EQ(store->fExistsInFilter(nullptr), 0);
    EXPECT_EQ(store->fFilterMessage(nullptr), 0);
    ASSERT_EQ(asserts.failures().size(), 4u);
    for (const auto& f : asserts.failures()) EXPECT_EQ(f.strSource, "Src\\Error\\Errstore");
}

TEST_F(ErrStoreTest, IdFilterRoundTripsThroughTheProfile)
{
    // The ids are added in falling order and saved in rising order, 123 before 456. RemakeStore
    // deletes the store, which saves its settings, and the new one reads them.
    for (int32_t iId : {456, 123}) {
        RyErrMessage msg;
        ASSERT_TRUE(msg.fSetFromText(iId, "W-X-1:t", nullptr, 0, 0));
        store->AddToFilterMsgIds(&msg);
    }
    store->SetFilterMsgIds(1);
    RemakeStore();
    char szBuf[256];
    EXPECT_STREQ(GetDefault("message log", "filter messageids", "?", szBuf, sizeof szBuf),
                 "123, 456,"); // the profile drops the trailing blank
    EXPECT_EQ(GetDefault("Message Log", "Enable Filter MessageIds", -1), 1);
    EXPECT_EQ(store->GetFilterMsgIds(), 1);
    // 12 and 45 are the beginnings of saved ids. A search in the saved text instead of a
    // comparison of whole numbers would find them.
    for (int32_t iId : {123, 456, 12, 45, 0}) {
        RyErrMessage msg;
        ASSERT_TRUE(msg.fSetFromText(iId, "W-X-1:t", nullptr, 0, 0));
        EXPECT_EQ(store->fExistsInFilter(&msg), iId == 123 || iId == 456) << iId;
    }
}

TEST_F(ErrStoreTest, IdFilterSkipsBlankAndJunkItems)
{
    // The setting is written while there is no store: the old one saves its own on deletion and
    // would overwrite it, and the new one reads it when made. Blanks around 7 and 8 are ignored; x
    // and 9x are dropped whole, so neither 0 nor 9 gets in.
    RemakeStore([] { SetDefault("Message Log", "Filter MessageIds", " 7, ,x, 8 ,9x,,-3, "); });
    for (int32_t iId : {7, 8, -3, 9, 0}) {
        RyErrMessage msg;
        ASSERT_TRUE(msg.fSetFromText(iId, "W-X-1:t", nullptr, 0, 0));
        EXPECT_EQ(store->fExistsInFilter(&msg), iId == 7 || iId == 8 || iId == -3) << iId;
    }
    EXPECT_EQ(store->GetFilterMsgIds(), 0);
}

TEST_F(ErrStoreTest, FilteredMessageIsStoredButDoesNotBringTheLogWindowUp)
{
    RemakeStore([] {
        // This is the id of kMsgWarningText. The filter affects only the log window: the warning
        // is counted and read back, but the idle step makes no window until an unfiltered message
        // comes.
        SetDefault("Message Log", "Filter MessageIds", "990011, ");
        SetDefault("Message Log", "Enable Filter MessageIds", 1);
    });
    ErrorLog(kMsgWarningText, "filtered");
    EXPECT_EQ(store->lGetWarning(), 1);
    EXPECT_EQ(Messages().size(), 1u);
    store->GoneIdle();
    EXPECT_EQ(host.nCreated, 0);

    ErrorLog(kMsgInfoText, "shown");
    store->GoneIdle();
    ASSERT_EQ(host.nCreated, 1);
    EXPECT_EQ(host.pLastWindow->calls, (std::vector<std::string>{"Show 0 0"}));
}

TEST_F(ErrStoreTest, TypeSettingOrWindowFilterDecidesWhetherTheWindowComesUp)
{
    // As long as there is no log window, the setting named after the type decides. With Warning at
    // 0 the idle step makes no window for a warning, but it does for the error.
    SetDefault("Message Log", "Warning", 0);
    ErrorLog(kMsgWarningText, "quiet");
    store->GoneIdle();
    EXPECT_EQ(host.nCreated, 0);
    ErrorLog(kMsgBld1930);
    store->GoneIdle();
    ASSERT_EQ(host.nCreated, 1);

    // With a log window, its own type filter decides.
    FakeLogWindow* pWin = host.pLastWindow;
    pWin->calls.clear();
    pWin->typeFilter[RY_ERR_ERROR] = 0;
    ErrorLog(kMsgBld1930);
    store->GoneIdle();
    EXPECT_EQ(pWin->calls, (std::vector<std::string>{"Status"}));
    SetDefault("Message Log", "Warning", 1);
    // The setting now allows warnings, yet the window's own filter refuses them and wins: only the
    // status text is set.
    pWin->typeFilter[RY_ERR_WARNING] = 0;
    ErrorLog(kMsgWarningText, "w");
    store->GoneIdle();
    EXPECT_EQ(pWin->calls, (std::vector<std::string>{"Status", "Status"}));
}

TEST_F(ErrStoreTest, IdleStepWithoutAMainFrameOrDuringAnUpgradeShowsNothing)
{
    host.fMainFrame = 0;
    ErrorLog(kMsgBld1930);
    store->GoneIdle();
    EXPECT_EQ(host.nCreated, 0);
    store->Show(1);
    EXPECT_EQ(host.nCreated, 0);

    host.fMainFrame = 1;
    store->fSetUpgrade(1);
    ErrorLog(kMsgBld1930);
    store->GoneIdle();
    EXPECT_EQ(host.nCreated, 0);
    // The wish to show the window outlasts the upgrade: no message is logged after it ends, yet
    // the next idle step makes the window.
    store->fSetUpgrade(0);
    store->GoneIdle();
    EXPECT_EQ(host.nCreated, 1);
}

TEST_F(ErrStoreTest, ClosedLogWindowIsDestroyedAtTheNextIdleStep)
{
    store->Show(1);
    ASSERT_EQ(host.nCreated, 1);
    // The window is only flagged here. GoneIdle destroys it and clears the pointer and the flag,
    // so that the next Show makes a new one.
    store->SetWindowDeleted(1);
    store->GoneIdle();
    EXPECT_EQ(host.nDestroyed, 1);
    EXPECT_EQ(store->pkGetLogWindow(), nullptr);
    EXPECT_EQ(store->fGetWindowDeleted(), 0);

    store->Show(1);
    EXPECT_EQ(host.nCreated, 2);
    // During a batch build Show still uses the window that exists, but disables it afterwards.
    app.winBaseCallbacks().fBatchBuild = 1;
    store->Show(0);
    EXPECT_EQ(host.nCreated, 2);
    EXPECT_EQ(host.pLastWindow->calls, (std::vector<std::string>{"Show 1 0", "Show 0 0", "Disable"}));
    store->DeleteWindow();
    EXPECT_EQ(host.nDestroyed, 2);
}

TEST_F(ErrStoreTest, WindowSettingsAreReadAndWrittenBack)
{
    store->Show(0);
    FakeLogWindow* pWin = host.pLastWindow;
    pWin->calls.clear();
    store->BringToFront();
    store->MinimizeWindow();
    // The -1 would come back if the entry were missing; the 1 shows that the store leaves the
    // setting in the profile.
    EXPECT_EQ(GetDefault("Message Log", "Minimize", -1), 1);
    EXPECT_EQ(GetDefault("Message Log", "Focus After Error", -1), 1);
    SetDefault("Message Log", "Minimize", 0);
    store->MinimizeWindow();
    store->HelpOnMessage();
    // MinimizeWindow ran twice but left one call, because with the setting at 0 it does not touch
    // the window.
    EXPECT_EQ(pWin->calls, (std::vector<std::string>{"Minimize", "Help"}));
}

TEST_F(ErrStoreTest, SaveAndLoadGoThroughTheFileDialog)
{
    FakeObj obj{"Orders, 2024", 5, 77};
    objects.objects.push_back(&obj);
    store->Show(0);
    ErrorLog(kMsgBld1930);
    fJnErrorLog(obj.pObj(), nullptr, kMsgWarningText, "x, y\nz");

    store->SaveToFile(0); // cancelled
    host.strChosenFile = tmp.File("log.msg");
    store->SaveToFile(1);
    EXPECT_EQ(host.fileDialogs, (std::vector<int>{1, 1}));
    EXPECT_NE(ReadFileBytes(host.strChosenFile).find("Orders\\c 2024"), std::string::npos);

    host.pLastWindow->fShowsAll = 0;
    host.strChosenFile = tmp.File("filtered.msg");
    store->SaveToFile(1);
    EXPECT_EQ(ReadFileBytes(host.strChosenFile), "");

    // After the flush, the messages and counts checked below can only come from the loaded file.
    store->FlushMessage();
    host.strChosenFile = tmp.File("log.msg");
    store->LoadFromFile();
    EXPECT_EQ(host.pLastWindow->fHasMessagesIcon, 1);
    std::vector<RyErrMessage> messages = Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].iGetMsgNum(), kMsgBld1930);
    EXPECT_STREQ(messages[1].pszGetText(), "x, y\nz");
    EXPECT_STREQ(messages[1].pszGetObjName(), "Orders, 2024");
    EXPECT_EQ(store->lGetError(), 1);
    EXPECT_EQ(store->lGetWarning(), 1);
}

TEST_F(ErrStoreTest, StoreDeletesItsMessageFile)
{
    std::string strFile = store->pszGetFileName();
    EXPECT_EQ(strFile.compare(0, tmp.path().size() + 3, tmp.path() + "/jn"), 0) << strFile;
    EXPECT_TRUE(std::ifstream(strFile).good());
    delete store;
    store = nullptr;
    // Both pointers are cleared because the store is gone and nothing may use it after this.
    app.pkErrStore = nullptr;
    EXPECT_FALSE(std::ifstream(strFile).good());
    EXPECT_TRUE(TempFiles().empty());
}

TEST(ErrStoreWithoutTemp, MissingTempFolderIsReportedAndMessagesAreOnlyCounted)
{
    TempDir tmp;
    // The folder must be missing, and the box service set, before the store is made, as its
    // constructor itself reports the problem.
    ScopedEnv env("TMPDIR", tmp.File("missing").c_str());
    WinBaseTestApplication app;
    AddTestMessageTexts();
    ScriptedBoxes boxes;
    RySetModalService(&boxes);
    AssertRecorder asserts;
    RyErrStore store;
    app.pkErrStore = &store;
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].strCaption, "System specified TEMP or TMP directory does not exist");
    EXPECT_EQ(boxes.boxes[0].strText, tmp.File("missing") + "/");
    ASSERT_EQ(asserts.failures().size(), 1u);
    EXPECT_EQ(asserts.failures()[0].strSource, "errtemp");
    EXPECT_STREQ(store.pszGetFileName(), "");

    // A message still gets its answer and its count, but there is no file to read: GetFirst and
    // GetLast give null, and stepping on from there meets the end marker.
    EXPECT_EQ(ErrorLog(kMsgPnlNoNumber, "x"), 1);
    EXPECT_EQ(store.lGetWarning(), 1);
    EXPECT_EQ(store.GetFirst(), nullptr);
    EXPECT_EQ(store.GetNext(), RY_ERR_END_OF_FILE);
    EXPECT_EQ(store.GetLast(), nullptr);
    EXPECT_EQ(store.GetPrevious(), RY_ERR_END_OF_FILE);
    // The store is a local that is destroyed before app, which must not keep a pointer to it.
    app.pkErrStore = nullptr;
}

// A file that takes only part of a record (a full disk, here a file size limit that cuts the
// log after a byte budget) keeps every earlier record whole and gets none of the cut one: the
// next record that fits starts its own line, and the store counts what it lost.
TEST_F(ErrStoreTest, ARecordTheFileCannotTakeWholeIsTakenBackAndCounted)
{
    const std::string strText(120, 'x');
    ErrorLog(kMsgWarningText, strText.c_str());
    const std::string strFile = store->pszGetFileName();
    // The file holds one record, so its size is the length of a record with its line end. Records
    // with this text are equally long, which lets the budgets be given in records.
    const off_t lRecord = static_cast<off_t>(fs::file_size(strFile));
    struct Case {
        const char* pszWhat;
        off_t lBudget; // bytes the file may grow by after the first record
        int nWhole;    // records of the three written that the file takes
    };
    // With room for one record and a half, the first of the three fits. The second is cut and
    // taken back, which leaves half a record of room again, so the third is lost as well: 1 whole,
    // 2 lost.
    const Case kCases[] = {
        {"no byte left", 0, 0},
        {"a record's first bytes", 10, 0},
        {"one record and a half", lRecord + lRecord / 2, 1},
        {"exactly two records", 2 * lRecord, 2},
    };
    struct sigaction ignore {
    }, old{};
    // Writing past the limit raises SIGXFSZ, which by default ends the process. When it is ignored
    // the write fails or falls short instead, and that is what the store has to handle.
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &old), 0);
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit kept = limit;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszWhat);
        store->FlushMessage();
        ErrorLog(kMsgWarningText, strText.c_str());
        // The count of lost records runs on through the cases, so each case looks at the
        // difference.
        const int nLost = store->iGetRecordsLost();
        // Only the soft limit is lowered, so the old one can be put back without privileges. The
        // file holds one record at this point, hence lRecord plus the budget.
        limit.rlim_cur = static_cast<rlim_t>(lRecord + c.lBudget);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        for (int i = 0; i < 3; ++i) ErrorLog(kMsgWarningText, strText.c_str());
        // The limit holds for the whole process, so it is lifted before anything else is written.
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &kept), 0);
        EXPECT_EQ(store->iGetRecordsLost() - nLost, 3 - c.nWhole);
        // After the limit the store goes on: the log parses record by record.
        ErrorLog(kMsgInfoText, "after");
        const std::vector<std::string> lines = FileLines();
        // The two extra lines are the record before the limit and the one after it.
        ASSERT_EQ(lines.size(), static_cast<size_t>(c.nWhole + 2));
        for (const std::string& str : lines) {
            RyErrMessage msg;
            EXPECT_TRUE(msg.fSetFromRecord(str.c_str())) << str;
        }
        // The comma shows that the text of the last record begins with "after", with no rest of a
        // cut record in front of it.
        EXPECT_NE(lines.back().find(",after"), std::string::npos) << lines.back();
    }
    sigaction(SIGXFSZ, &old, nullptr);
}
