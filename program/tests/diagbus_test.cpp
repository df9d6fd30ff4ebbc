// The position query of the automation server asked over a real session bus, by a client in
// another process, while the program started on a copy of the sample shows "Order Entities"
// opened by Editor from the object browser. The bus is the private one of its own test
// (TARN_TEST_SESSION_BUS, under dbus-run-session); without it the test is skipped.
#include "program/diagram/datadiag/jnwindatadiagram.h"
#include "program/diagram/jndiagramnode.h"
#include "program/main/browser/jnbrowserentry.h"
#include "program/main/browser/jnwinobjectbrowser.h"
#include "program/main/jnwinmdi.h"
#include "program/tests/adeditor_walk.h"
#include "program/tests/datadiagramfixture.h"
#include "program/tests/sample_fixture.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "resources/ids/ui/toolbars.h"
#include "winbase/utils/winutils.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QProcess>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {
// The client: a new automation object, then one query a line ("name<TAB>code" in, "hr answer"
// out), then the object released.
constexpr const char* kClient = R"(import sys
import dbus
conn = dbus.SessionBus()
def method(path, interface, member):
    return conn.get_object("TarnAPI.Server", path, introspect=False).get_dbus_method(member, interface)
hr, path = method("/TarnAPI", "TarnAPI.ClassFactory", "CreateInstance")(timeout=60)
query = method(path, "TarnAPI.ITarnAPI4", "QueryDiagramNode")
for line in sys.stdin.read().splitlines():
    name, code = line.split("\t")
    hr, answer = query(name, int(code), signature="si", timeout=60)
    print(int(hr), int(answer))
method(path, "TarnAPI.Dispatch", "Release")(timeout=60)
)";

// The test compares answers that travel over the bus with values read directly from the open
// diagram. SetUp points the process at the private bus before the program starts, and the client
// started by Ask inherits that address. Ask must keep the program's event loop running while the
// client waits, since both sides of the conversation depend on it. TearDown ends the program
// before the former address is put back.
class DiagramBusTest : public DataDiagramSampleTest {
protected:
    void SetUp() override
    {
        const char* pszBus = std::getenv("TARN_TEST_SESSION_BUS");
        // An empty variable counts as unset. GTEST_SKIP returns from SetUp, so the base SetUp and
        // the test body do not run, but GoogleTest still calls TearDown, which then finds
        // m_strSaved empty.
        if (!pszBus || !*pszBus) GTEST_SKIP() << "runs on the private session bus of its own test";
        m_strSaved = std::getenv("DBUS_SESSION_BUS_ADDRESS") ? std::getenv("DBUS_SESSION_BUS_ADDRESS") : "";
        // This has to come before the base SetUp, so that whatever connects to the session bus
        // from there on finds the private one.
        setenv("DBUS_SESSION_BUS_ADDRESS", pszBus, 1);
        DataDiagramSampleTest::SetUp();
    }
    void TearDown() override
    {
        DataDiagramSampleTest::TearDown();
        if (!m_strSaved.empty()) setenv("DBUS_SESSION_BUS_ADDRESS", m_strSaved.c_str(), 1);
    }
    // The client run with the queries, the program answering meanwhile: its "hr answer" lines.
    static std::vector<std::string> Ask(const std::vector<std::pair<std::string, int>>& queries)
    {
        const char* pszPython = std::getenv("TARN_DBUS_PYTHON");
        QProcess client;
        // TARN_DBUS_PYTHON can name another interpreter; unset or empty falls back to "python3"
        // from the path.
        client.start(QString::fromUtf8(pszPython && *pszPython ? pszPython : "python3"),
                     {QStringLiteral("-c"), QString::fromUtf8(kClient)});
        if (!client.waitForStarted(10000)) return {"not started"};
        std::string strIn;
        for (const auto& [strName, iCode] : queries) strIn += strName + "\t" + std::to_string(iCode) + "\n";
        client.write(strIn.c_str());
        // The client reads its input to the end before it asks anything, so without this it would
        // wait until the deadline.
        client.closeWriteChannel();
        QDeadlineTimer deadline(60000);
        // The program answers from this thread's event loop. A blocking waitForFinished would
        // leave the queries unanswered, so events are processed in turns of up to 20 ms, for at
        // most 60 seconds in all.
        while (client.state() != QProcess::NotRunning && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        if (client.state() != QProcess::NotRunning) {
            client.kill();
            // Waits for the killed process to end before the QProcess is destroyed.
            client.waitForFinished(5000);
            return {"timed out"};
        }
        std::vector<std::string> lines;
        std::istringstream out(client.readAllStandardOutput().toStdString());
        for (std::string str; std::getline(out, str);) lines.push_back(str);
        // After a failed run the client's error text is added as an extra entry, so it shows up in
        // the failed comparison.
        if (client.exitCode() != 0) lines.push_back(client.readAllStandardError().toStdString());
        return lines;
    }

    // Empty if no address was set before or the test was skipped; TearDown then restores nothing.
    std::string m_strSaved;
};

TEST_F(DiagramBusTest, TheOpenDiagramAnswersThePositionQueryOverTheBus)
{
    m_pApp = MakeApp({Model()});
    ASSERT_TRUE(m_pApp->InitInstance());
    JnWinMDIBase* pFrame = m_pApp->pkMainFrame;
    JnWinObjectBrowser* pBrowser = adwalk::pkBrowser(pFrame);
    ASSERT_NE(pBrowser, nullptr);
    ASSERT_TRUE(pBrowser->fChoosePrimaryType(pk_TYPE_Diagram));
    JnBoxEntry* pEntry = nullptr;
    for (JnBoxEntry* p : pBrowser->rkGetBox().rkGetTree())
        if (std::strcmp(p->pszGetName(), "Order Entities") == 0) pEntry = p;
    ASSERT_NE(pEntry, nullptr);
    pBrowser->rkGetBox().SetCurrentSelected(pEntry);
    // The menu's init event goes first and the command second, the order in which a choice from a
    // real menu arrives.
    MenuInitEvt init(nullptr);
    pBrowser->Dispatch(init);
    MenuCommandEvt editor(kCmdEditor, 1);
    pBrowser->Dispatch(editor);
    auto* pDiagram = dynamic_cast<JnWinDataDiagram*>(pFrame->poFindWindowByObj(nullptr, 1013));
    ASSERT_NE(pDiagram, nullptr);
    dynamic_cast<JnWinMDI&>(*pFrame).SetActiveMDIChild(pDiagram, 1);
    // Lets pending activation events run before the active child is checked.
    QApplication::processEvents();
    ASSERT_EQ(pFrame->pkGetActiveChild(), pDiagram);
    // Order's node, asked for by its object's full name.
    JnDiagramNode* pOrder = nullptr;
    for (JnDiagramNode* p : pDiagram->Nodes)
        if (p->pkGetObject() && !p->pkGetParent() && std::strcmp(p->pkGetObject()->pszGetName(), "Order") == 0)
            pOrder = p;
    ASSERT_NE(pOrder, nullptr);
    char szFull[JnObj::kNameBufLen] = "";
    // The name is copied into a string of its own, since it is sent with four of the queries.
    const std::string strOrder = pOrder->pkGetObject()->pszGetFullName(szFull);
    const Rectangle r = pOrder->BoundingBox();

    // The answers come back in the order of the queries, so this list and the expected one must be
    // changed together.
    const std::vector<std::string> lines = Ask({{"", 1002},
                                                {"", 1003},
                                                {"", 1000},
                                                {strOrder, 1000},
                                                {strOrder, 1001},
                                                {strOrder, 1002},
                                                {strOrder, 1003},
                                                {"Nobody", 1000}});
    // Each line holds the result code, then the answer. An unknown name still gives code 0 and
    // shows only in the answer, as "0 -1". For Order, codes 1000 to 1003 give left, top, width and
    // height, so a left edge of 40 would read "0 40".
    const std::vector<std::string> expected = {"0 72",
                                               "0 " + std::to_string(pDiagram->AnswerQuery(1003, nullptr)),
                                               "0 -1",
                                               "0 " + std::to_string(r.Left()),
                                               "0 " + std::to_string(r.Top()),
                                               "0 " + std::to_string(r.Width()),
                                               "0 " + std::to_string(r.Height()),
                                               "0 -1"};
    EXPECT_EQ(lines, expected);
}
} // namespace
