// The message log window on the error store: what it lists under its filters, the counts,
// the message details and their id filter, saving what the filter shows, jumps, messages of
// deleted objects, and the saved position.
#include "winbase/tests/errfixture.h"

#include "winbase/controls/jnwinhgrid.h"
#include "winbase/error/errreport.h"
#include "winbase/error/ryerrmdiwindow.h"
#include "winbase/main/jnwinstatusbar.h"
#include "winbase/utils/stock.h"

#include "platform/ryutil/rydefault.h"
#include "resources/ids/ui/msglog.h"
#include "testsupport/scriptedui.h"
#include "testsupport/tempdir.h"

#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {
// A host whose log window is the real one.
class LogHost : public FakeHost {
public:
    // Null until the store first asks for a window. It is not cleared when the store deletes the
    // window, so Log() must not be used after that.
    RyErrMDIWindow* pWindow = nullptr;
    RyErrLogWindow* pkCreateLogWindow(RyErrStore* pStore) override
    {
        pWindow = new RyErrMDIWindow(kMenuMessageLog, 0);
        pWindow->Init(pStore);
        return pWindow;
    }
};

// Runs the error store with a host that makes real log windows, and answers the dialogs they open
// from a script.
class MessageLogTest : public ErrStoreTest {
protected:
    MessageLogTest()
    {
        TarnEnsureGuiTestApplication();
        InitStock();
        // The base's store is replaced by one that uses this host and the test's objects. The
        // stock is made first, because the window's grid needs it.
        RemakeStore(&logHost, &objects);
        RySetModalService(&ui);
    }
    ~MessageLogTest() override
    {
        RySetModalService(nullptr);
        // Each scripted dialog or message must have been used, so a question that was expected but
        // never asked fails the test.
        EXPECT_EQ(ui.Pending(), 0);
        // The host is a member of this class and is destroyed before the base. The store is
        // therefore made again without it, which must happen before the stock is deleted too.
        RemakeStore();
        DeleteStock();
    }
    // Makes the window on first use by asking the store to show it, which leads back to
    // pkCreateLogWindow.
    RyErrMDIWindow& Log()
    {
        if (!logHost.pWindow) store->Show(1);
        return *logHost.pWindow;
    }
    // Counts the records in the grid's file, which are the messages the filters let through and
    // not all that the store holds.
    int Rows() { return Log().Grid()->rkGetFile().iGetCount(); }
    void Select(int iRow) { Log().Grid()->ChangeCurrentIndex(iRow); }
    // The callbacks record calls by name, so a jump is recognised by its "PositionAD" entry.
    int PositionCalls()
    {
        const auto& calls = app.winBaseCallbacks().calls;
        return static_cast<int>(std::count(calls.begin(), calls.end(), "PositionAD"));
    }
    std::string Status() { return Log().GetStatusBar()->GetFieldText(0).str(); }
    static std::string Read(const std::string& strPath)
    {
        // Binary mode keeps the line ends as they were written.
        std::ifstream in(strPath, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    LogHost logHost;
    ScriptedUi ui;
};
} // namespace

TEST_F(MessageLogTest, AFilteredOutWarningIsCountedButNeitherListedNorRaisesTheWindow)
{
    // Set before the window exists, since a new window takes its filters from the settings.
    SetDefault("Message Log", "Warning", 0);
    ErrorLog(kMsgErrorInt, 1);
    // Logging alone opens nothing here. The store brings up or raises the window when the program
    // goes idle.
    store->GoneIdle();
    ASSERT_NE(logHost.pWindow, nullptr);
    EXPECT_EQ(Rows(), 1);
    // Hidden so that the next message can show whether it raises the window again.
    Log().Hide();
    ErrorLog(kMsgWarningText, "careful");
    store->GoneIdle();
    EXPECT_FALSE(Log().isVisible());
    EXPECT_EQ(store->lGetWarning(), 1);
    Log().ReLoad(ErrRefresh);
    EXPECT_EQ(Rows(), 1);
    ErrorLog(kMsgInfoText, "noted");
    store->GoneIdle();
    EXPECT_TRUE(Log().isVisible());
    EXPECT_EQ(Rows(), 2);
    // The counts cover the filtered warning as well: three messages, although only two rows are
    // listed.
    EXPECT_EQ(Status(), "Messages: 3    Error: 1    Warning: 1    Information: 1    System: 0");
    // The warnings come back with their filter, and the filter survives the window.
    Log().SetWarning();
    EXPECT_EQ(Rows(), 3);
    QPixmap picture = Log().Handle()->grab();
    EXPECT_TRUE(picture.save(QString::fromStdString(TarnPictureDir() + "/message-log.png")));
    store->DeleteWindow();
    // The fallback of -1 differs from both filter values, so a setting that was never written
    // would be noticed.
    EXPECT_EQ(GetDefault("Message Log", "Warning", -1), 1);
}

TEST_F(MessageLogTest, TheIdFilterSetInMessageDetailsRoundTrips)
{
    ErrorLog(kMsgErrorInt, 7);
    Log().ReLoad(ErrRefresh);
    Select(0);
    // The answer is queued before the call that opens the dialog. The function then runs while the
    // dialog is open and has to close it.
    ui.Dialog(kDlgMessageDetails, [](RyDialogDriver& d) {
        EXPECT_EQ(d.Caption(), "Message Details : TST10");
        EXPECT_EQ(d.Text(kCtlMessageText), "Value 7");
        EXPECT_EQ(d.Text(kCtlMessageDate).Left(7), "Date : ");
        EXPECT_FALSE(d.isChecked(kCtlFilterOutMessage));
        d.Check(kCtlFilterOutMessage);
        d.Press(IDOK);
    });
    Log().ZoomMessage();
    // Opened a second time to see that the check mark was kept, and left by cancel so nothing
    // changes.
    ui.Dialog(kDlgMessageDetails, [](RyDialogDriver& d) {
        EXPECT_TRUE(d.isChecked(kCtlFilterOutMessage));
        d.Press(IDCANCEL);
    });
    Log().ZoomMessage();
    // With the id filter on, the message is no longer listed.
    Log().SetMessageId();
    EXPECT_EQ(Rows(), 0);
    // The same call switches the filter off again, and the message returns because it was hidden
    // and not removed.
    Log().SetMessageId();
    EXPECT_EQ(Rows(), 1);
}

TEST_F(MessageLogTest, SaveToFileAnsweredYesSavesWhatTheFilterShowsNoEverythingCancelNothing)
{
    ErrorLog(kMsgErrorInt, 1);
    ErrorLog(kMsgWarningText, "hidden");
    // Switches the warnings off, so one of the two messages is listed and the answers yes and no
    // give different files.
    Log().SetWarning();
    ASSERT_EQ(Rows(), 1);
    struct Case {
        int iAnswer;
        int nLines; // -1: no file
    } cases[] = {{IDYES, 1}, {IDNO, 2}, {IDCANCEL, -1}};
    int i = 0;
    for (const Case& c : cases) {
        // Each case gets a path of its own, so the check for no file after cancel cannot meet one
        // from an earlier case.
        std::string strPath = tmp.File("saved" + std::to_string(i++) + ".msg");
        logHost.strChosenFile = strPath;
        ui.Message("Do you wish to save using the current filter settings?", c.iAnswer);
        Log().ReLoad(ErrSave);
        if (c.nLines < 0) {
            std::ifstream in(strPath);
            EXPECT_FALSE(in.good());
            continue;
        }
        std::string strText = Read(strPath);
        // One line is written for each message, so the line ends count the messages saved.
        EXPECT_EQ(std::count(strText.begin(), strText.end(), '\n'), c.nLines) << strText;
    }
}

TEST_F(MessageLogTest, AJumpOnAMessageWithoutAnObjectOpensItsDetails)
{
    ErrorLog(kMsgErrorInt, 3);
    Log().ReLoad(ErrRefresh);
    Select(0);
    // With no object to go to, the jump falls back on the details dialog, and no diagram may be
    // positioned.
    ui.Dialog(kDlgMessageDetails, [](RyDialogDriver& d) { d.Press(IDOK); });
    Log().JumpToMessage();
    EXPECT_EQ(PositionCalls(), 0);
}

TEST_F(MessageLogTest, AJumpOnAMessageOfAStoredObjectPositionsTheDiagram)
{
    FakeObj function{"Place Order", 12, 200};
    objects.objects.push_back(&function);
    TestBlock block(&function, 31);
    fJnErrorLog(function.pObj(), &block, kMsgErrorInt, 4);
    Log().ReLoad(ErrRefresh);
    Select(0);
    Log().JumpToMessage();
    EXPECT_EQ(PositionCalls(), 1);
    // A message whose object is no longer stored cannot be jumped to.
    function.fStored = 0;
    Log().JumpToMessage();
    EXPECT_EQ(PositionCalls(), 1);
}

TEST_F(MessageLogTest, AMessageWhoseObjectWasDeletedIsGoneAtTheNextRefresh)
{
    FakeObj customer{"Customer", 12, 100};
    objects.objects.push_back(&customer);
    fJnErrorLog(customer.pObj(), nullptr, kMsgErrorInt, 5);
    ErrorLog(kMsgInfoText, "kept");
    Log().ReLoad(ErrRefresh);
    EXPECT_EQ(Rows(), 2);
    // The message stays in the list until the refresh, which leaves out those whose object is no
    // longer stored. The message without an object is kept.
    customer.fStored = 0;
    Log().ReLoad(ErrRefresh);
    EXPECT_EQ(Rows(), 1);
}

TEST_F(MessageLogTest, APositionOfFewerThanElevenNumbersLeavesTheWindowInPlace)
{
    // Starts from a known place that differs from the positions in all the cases.
    Log().ChangePosition(Point(120, 130));
    // Nine numbers are too few and an empty text has none. The third case has all eleven but
    // begins with 22 instead of 44 and is refused as well, so only the last one moves the window.
    struct Case {
        const char* pszPosition;
        int fMoves;
    } cases[] = {
        {"44,0,1,-1,-1,-1,-1,40,40", 0},
        {"", 0},
        {"22,0,1,-1,-1,-1,-1,40,40,600,600", 0},
        {"44,0,1,-1,-1,-1,-1,50,60,400,500", 1},
    };
    for (const Case& c : cases) {
        Point before = Log().GetPosition();
        SetDefault("Message Log", "Position", c.pszPosition);
        Log().RestoreWindowPosition("Message Log", "Position", 1);
        Point after = Log().GetPosition();
        // A change in either coordinate counts as a move.
        EXPECT_EQ(after.x() != before.x() || after.y() != before.y(), c.fMoves != 0) << c.pszPosition;
    }
}
