// The source code object window: the stored text between the model and the lines, and the
// window walked in the program on a copy of the sample, opened by the object's Editor command.
#include "program/srcedit/rysrcchildframe.h"
#include "program/srcedit/rysrceditdoc.h"
#include "program/srcedit/rysrceditview.h"
#include "program/tests/sample_fixture.h"

#include "platform/rysrcedit/csourceop.h"

#include "platform/rygui/ryguiapp.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnloadprop.h"
#include "resources/ryresids.h"
#include "testsupport/scriptedui.h"
#include "winbase/main/jnwinmdibase.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMainWindow>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
std::vector<std::string> LinesOf(CRySrcEditDoc& doc)
{
    std::vector<std::string> lines;
    for (int i = 0; i < doc.GetNumLines(); ++i) lines.emplace_back(doc.LineView(i));
    return lines;
}
} // namespace

// Each stored text read into lines and written back: every line break of any kind ends a
// line, empty lines stay, a line of one blank reads as empty, and the stored form has CR LF
// between lines, none after the last, an empty line as one blank.
TEST(SourceWindowText, StoredTextsKeepTheirLines)
{
    const struct Case {
        const char* pszStored;
        std::vector<std::string> lines;
        const char* pszSaved;
    } cases[] = {
        {"a\r\n\r\nb", {"a", "", "b"}, "a\r\n \r\nb"},
        {"a\n\nb", {"a", "", "b"}, "a\r\n \r\nb"},
        {"a\r\rb", {"a", "", "b"}, "a\r\n \r\nb"},
        {"a\rb\nc\r\nd", {"a", "b", "c", "d"}, "a\r\nb\r\nc\r\nd"},
        {"a\r\n \r\nb", {"a", "", "b"}, "a\r\n \r\nb"},
        {"  \r\n\tx", {"  ", "\tx"}, "  \r\n\tx"},
        {"x\r\n", {"x", ""}, "x\r\n "},
        {"", {""}, " "},
        {"SELECT 'a''b' FROM \"T\"", {"SELECT 'a''b' FROM \"T\""}, "SELECT 'a''b' FROM \"T\""},
    };
    for (const Case& c : cases) {
        CRySrcEditDoc doc(nullptr);
        doc.LoadLinesFromString(c.pszStored);
        EXPECT_EQ(LinesOf(doc), c.lines) << c.pszStored;
        std::string strSaved;
        doc.SaveLinesToString(strSaved);
        EXPECT_EQ(strSaved, c.pszSaved) << c.pszStored;
        // What was saved reads back as the same lines.
        CRySrcEditDoc again(nullptr);
        again.LoadLinesFromString(strSaved.c_str());
        EXPECT_EQ(LinesOf(again), c.lines) << c.pszStored;
    }
    // A line edited to one blank saves as one blank and reads back empty.
    CRySrcEditDoc doc(nullptr);
    doc.LoadLinesFromString("a\r\nb");
    doc.DeleteText({0, 1}, {1, 1});
    doc.InsertText(0, 1, " ");
    std::string strSaved;
    doc.SaveLinesToString(strSaved);
    EXPECT_EQ(strSaved, "a\r\n ");
    doc.LoadLinesFromString(strSaved.c_str());
    EXPECT_EQ(LinesOf(doc), (std::vector<std::string>{"a", ""}));

    // A stored line of 10,000 bytes stays whole, and may not grow.
    const std::string strLong(10000, 'q');
    doc.LoadLinesFromString(("x\r\n" + strLong + "\r\ny").c_str());
    EXPECT_EQ(LinesOf(doc), (std::vector<std::string>{"x", strLong, "y"}));
    EXPECT_EQ(doc.Execute(new CInsertOp({10000, 1}, "z")), 0);
    EXPECT_EQ(doc.iGetLastError(), kSrcErrTooLong);
    doc.SaveLinesToString(strSaved);
    EXPECT_EQ(strSaved, "x\r\n" + strLong + "\r\ny");
}

namespace {
void Command(Window& window, int iId)
{
    MenuInitEvt init(nullptr);
    window.Dispatch(init);
    MenuCommandEvt command(iId, 1);
    window.Dispatch(command);
}

void Key(QWidget* pTo, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& strText = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, mods, strText);
    QApplication::sendEvent(pTo, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, strText);
    QApplication::sendEvent(pTo, &release);
}

void Type(QWidget* pTo, const char* pszText)
{
    for (const char* p = pszText; *p; ++p) Key(pTo, Qt::Key_unknown, Qt::NoModifier, QString(QLatin1Char(*p)));
}

JnObj* SourceCode(const char* pszName)
{
    for (JnObj* p : pk_TYPE_SourceCode->Objects().Elements())
        if (std::strcmp(p->pszGetName(), pszName) == 0) return p;
    return nullptr;
}
} // namespace

using SourceWindowSampleTest = SampleTest;

// The Editor command on the sample's "Count Lines" opens the window on its text; a second
// Editor raises the same window; typed text is undone; SQL colours it; the
// text saved on closing is in the model and in the window opened again.
TEST_F(SourceWindowSampleTest, EditorOnASourceCodeObjectOpensItsWindow)
{
    ScriptedUi ui;
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinMDIBase* pFrame = pApp->pkMainFrame;
    pFrame->ChangeSize(Dimension(1000, 640));
    JnObj* pCount = SourceCode("Count Lines");
    ASSERT_NE(pCount, nullptr);
    std::unique_ptr<char[]> pStored(pCount->LoadToBuf(LP_MESSAGE, 0));
    ASSERT_TRUE(pStored);
    const std::string strStored = pStored.get();

    // The object's Editor command, as the object browser gives it.
    pCount->EditDiagram();
    auto* pWindow = dynamic_cast<CChildFrame*>(pFrame->poFindWindowByObj(pCount, kMenuSourceEditor));
    ASSERT_NE(pWindow, nullptr);
    EXPECT_EQ(pWindow->GetCaption().str(), "SourceCode: Count Lines");
    EXPECT_EQ(LinesOf(pWindow->Document()), (std::vector<std::string>{strStored}));
    EXPECT_FALSE(pWindow->fHasBeenChanged());
    EXPECT_EQ(std::string(pWindow->pszGetStatusText()), "Ln 1, Col 1");
    const size_t nChildren = pFrame->rkGetChildWindows().size();
    pCount->EditDiagram();
    EXPECT_EQ(pFrame->rkGetChildWindows().size(), nChildren);
    EXPECT_EQ(pFrame->poFindWindowByObj(pCount, kMenuSourceEditor), pWindow);

    // A typed line, undone (Edit > Undo, Ctrl+Z) to the stored text, then typed again.
    QWidget* pView = &pWindow->View();
    Key(pView, Qt::Key_End);
    Key(pView, Qt::Key_Return, Qt::NoModifier, "\r");
    Type(pView, "-- one row");
    EXPECT_EQ(LinesOf(pWindow->Document()), (std::vector<std::string>{strStored, "-- one row"}));
    EXPECT_TRUE(pWindow->fHasBeenChanged());
    EXPECT_EQ(std::string(pWindow->pszGetStatusText()), "Ln 2, Col 11");
    for (int i = 0; i < 64 && pWindow->Document().fCanUndo(); ++i) Command(*pWindow, kCmdEditUndo);
    EXPECT_EQ(LinesOf(pWindow->Document()), (std::vector<std::string>{strStored}));
    Key(pView, Qt::Key_End);
    Key(pView, Qt::Key_Return, Qt::NoModifier, "\r");
    Type(pView, "-- one row");
    // Text put in by another editor goes in at the caret: the display column counts a tab.
    pWindow->ReplaceSelected("\r\n\tx");
    EXPECT_EQ(LinesOf(pWindow->Document()), (std::vector<std::string>{strStored, "-- one row", "\tx"}));
    pWindow->View().SetCaretColRow({1, 2});
    EXPECT_EQ(std::string(pWindow->pszGetStatusText()), "Ln 3, Col 5");

    // SQL as the source type colours SELECT as a word of the language.
    Command(*pWindow, kCmdSrcTypeSql);
    EXPECT_EQ(pWindow->iGetSourceType(), kCmdSrcTypeSql);
    EXPECT_EQ(pWindow->Document().GetLex(), &CRySrcEditDoc::m_sqlLex);
    QApplication::processEvents();
    EXPECT_TRUE(pFrame->MainWindow()->grab().save(QString::fromStdString(TarnPictureDir() + "/source-editor.png")));

    // Closing asks to save; the model holds the text in its stored form.
    ui.Message("has been modified", IDYES);
    pWindow->CloseWindow();
    EXPECT_EQ(ui.Pending(), 0);
    const std::string strSaved = strStored + "\r\n-- one row\r\n\tx";
    pStored.reset(pCount->LoadToBuf(LP_MESSAGE, 0));
    ASSERT_TRUE(pStored);
    EXPECT_EQ(std::string(pStored.get()), strSaved);
    pCount->EditDiagram();
    auto* pAgain = dynamic_cast<CChildFrame*>(pFrame->poFindWindowByObj(pCount, kMenuSourceEditor));
    ASSERT_NE(pAgain, nullptr);
    EXPECT_NE(pAgain, pWindow);
    EXPECT_EQ(LinesOf(pAgain->Document()), (std::vector<std::string>{strStored, "-- one row", "\tx"}));
    // Every window starts with no source type.
    EXPECT_EQ(pAgain->iGetSourceType(), kCmdSrcTypeNone);

    // Closed with changes and No, the model keeps its text byte for byte.
    Type(&pAgain->View(), "zz");
    ui.Message("has been modified", IDNO);
    pAgain->CloseWindow();
    EXPECT_EQ(ui.Pending(), 0);
    pStored.reset(pCount->LoadToBuf(LP_MESSAGE, 0));
    EXPECT_EQ(std::string(pStored.get()), strSaved);
    pApp->ExitInstance();
}
