// The source code object window: the stored text between the model and the lines, and the
// window walked in the program on a copy of the sample, opened by the object's Editor command:
// its splitter's stored sizes, its menu's state, the source types, a read-only window, printing.
#include "program/srcedit/rysrcchildframe.h"
#include "program/srcedit/rysrceditdoc.h"
#include "program/srcedit/rysrceditview.h"
#include "program/tests/sample_fixture.h"

#include "program/main/browser/jnwinobjectbrowser.h"
#include "program/srcedit/csourceviewmfc.h"
#include "program/srcedit/ryparamview.h"
#include "program/tests/adeditor_walk.h"
#include "platform/rygui/ryscriptmodal.h"
#include "winbase/controls/jnboxentry.h"

#include "platform/rysrcedit/csourcelex.h"
#include "platform/rysrcedit/csourceop.h"

#include "platform/rygui/ryguiapp.h"
#include "platform/rygui/rymenu.h"
#include "platform/ryutil/rydefault.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnloadprop.h"
#include "resources/ids/ui/genlist.h"
#include "resources/ids/ui/largeprop.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/srcedit.h"
#include "resources/ids/ui/toolbars.h"
#include "testsupport/commandoutput.h"
#include "testsupport/scriptedui.h"
#include "winbase/error/jnprinter.h"
#include "winbase/main/jnwinmdibase.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QSplitter>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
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

namespace {
// Editor (F9) on the object, chosen in the object browser's list of its type as the user
// chooses it.
void EditorInBrowser(JnWinMDIBase* pFrame, JnObjType* pType, const char* pszName)
{
    JnWinObjectBrowser* pBrowser = adwalk::pkBrowser(pFrame);
    ASSERT_NE(pBrowser, nullptr);
    MenuInitEvt before(nullptr);
    pBrowser->Dispatch(before);
    ASSERT_TRUE(pBrowser->fChoosePrimaryType(pType));
    // A scoped object is listed by its full name once the browser shows scoped objects at the
    // top.
    const std::string strEnd = std::string(".") + pszName;
    auto find = [&]() -> JnBoxEntry* {
        for (JnBoxEntry* p : pBrowser->rkGetBox().rkGetTree()) {
            const std::string strEntry = p->pszGetName();
            if (strEntry == pszName || (strEntry.size() > strEnd.size() &&
                                        strEntry.compare(strEntry.size() - strEnd.size(), strEnd.size(), strEnd) == 0))
                return p;
        }
        return nullptr;
    };
    JnBoxEntry* pEntry = find();
    if (!pEntry) {
        MenuInitEvt again(nullptr);
        pBrowser->Dispatch(again);
        MenuCommandEvt scoped(kCmdShowScopedAtTop, 0);
        pBrowser->Dispatch(scoped);
        pEntry = find();
    }
    ASSERT_NE(pEntry, nullptr) << pszName;
    pBrowser->rkGetBox().SetCurrentSelected(pEntry);
    MenuInitEvt init(nullptr);
    pBrowser->Dispatch(init);
    MenuCommandEvt editor(kCmdEditor, 1);
    pBrowser->Dispatch(editor);
}
} // namespace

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

    // Editor on the object in the object browser's list of source code objects.
    EditorInBrowser(pFrame, pk_TYPE_SourceCode, "Count Lines");
    QApplication::processEvents();
    auto* pWindow = dynamic_cast<CChildFrame*>(pFrame->poFindWindowByObj(pCount, kMenuSourceEditor));
    ASSERT_NE(pWindow, nullptr);
    EXPECT_EQ(pWindow->GetCaption().str(), "SourceCode: Count Lines");
    EXPECT_EQ(LinesOf(pWindow->Document()), (std::vector<std::string>{strStored}));
    EXPECT_FALSE(pWindow->fHasBeenChanged());
    EXPECT_EQ(std::string(pWindow->pszGetStatusText()), "Ln 1, Col 1");
    EXPECT_EQ(pWindow->Params().iGetCount(), 1);
    EXPECT_EQ(pWindow->Params().strGetText(0), "&(1:) Order Number");
    // The window shows its text and its list side by side.
    EXPECT_GE(pWindow->View().width(), 2 * pWindow->Params().width());
    EXPECT_GT(pWindow->Params().width(), 40);
    const size_t nChildren = pFrame->rkGetChildWindows().size();
    EditorInBrowser(pFrame, pk_TYPE_SourceCode, "Count Lines");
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

    // Source Colors: comments in red, applied; the dialog's picture.
    ui.Dialog(kDlgSrcColors, [&](RyDialogDriver& d) {
        d.Choose(kCtlSrcColorItems, "Comment");
        d.Choose(kCtlSrcColorForeground, 8);
        d.Press(kCtlSrcColorApply);
        EXPECT_TRUE(d.Widget()->grab().save(QString::fromStdString(TarnPictureDir() + "/source-colors.png")));
        d.Press(IDOK);
    });
    Command(*pWindow, kCmdSrcColors);
    EXPECT_EQ(ui.Pending(), 0);
    uint32_t clrComment = 0;
    ASSERT_TRUE(CSourceViewMfc::TokenTable().GetAt(kSrcTokComment)->GetTextColor(&clrComment, 0));
    EXPECT_EQ(clrComment, 0x000000FFu);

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

namespace {
// The program on a copy of the sample, its frame large enough for the windows it opens.
class SourceWindowTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        // The search is shared by every source view of the process.
        CSourceView::Search() = CSourceSearchState();
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        frame().ChangeSize(Dimension(1000, 700));
    }
    void TearDown() override
    {
        CSourceView::Search() = CSourceSearchState();
        if (m_pApp) m_pApp->ExitInstance();
    }
    JnWinMDIBase& frame() { return *m_pApp->pkMainFrame; }
    CChildFrame* Open(JnObj* pObj)
    {
        pObj->EditDiagram();
        QApplication::processEvents();
        return dynamic_cast<CChildFrame*>(frame().poFindWindowByObj(pObj, kMenuSourceEditor));
    }
    static int fEnabled(CChildFrame& window, int iId)
    {
        MenuInitEvt init(window.GetMenu());
        window.Dispatch(init);
        return window.GetMenu() && window.GetMenu()->isEnabled(iId);
    }

    ScriptedUi ui;
    std::unique_ptr<JnProgramApp> m_pApp;
};

JnObj* FirstMessage()
{
    for (JnObj* p : pk_TYPE_Message->Objects().Elements())
        if (p->pkGetLargeProperty(LP_MESSAGE)) return p;
    return nullptr;
}
} // namespace

// With "Save and Restore Each Editor" set, closing a window stores the sizes of its two panes
// under the key of its object's type and layout, and the next window of that type opens with
// them; sizes the window cannot hold give three quarters and one quarter.
TEST_F(SourceWindowTest, TheSplitterKeepsItsSizesUnderTheKeyOfTheTypeAndLayout)
{
    SetDefault("Options", "Save and Restore Each Editor", 1);
    JnObj* pMessage = FirstMessage();
    ASSERT_NE(pMessage, nullptr);
    const struct Case {
        JnObj* pObj;
        int fStacked;
        const char* pszKey;
    } cases[] = {
        {SourceCode("Count Lines"), 1, "Source Code Vertical Splitter Sizes"},
        {SourceCode("Log Line"), 0, "Source Code Horizontal Splitter Sizes"},
        {pMessage, 1, "Message Vertical Splitter Sizes"},
        {pMessage, 0, "Message Horizontal Splitter Sizes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszKey);
        SetDefault("Source Code", "Horizontal Parameter List", c.fStacked);
        CChildFrame* pWindow = Open(c.pObj);
        ASSERT_NE(pWindow, nullptr);
        QSplitter* pSplitter = pWindow->Splitter();
        EXPECT_EQ(pSplitter->orientation(), c.fStacked ? Qt::Vertical : Qt::Horizontal);
        // The list follows the text: below it, or to its right.
        EXPECT_EQ(pSplitter->widget(1), static_cast<QWidget*>(&pWindow->Params()));
        QList<int> sizes = pSplitter->sizes();
        ASSERT_EQ(sizes.size(), 2);
        EXPECT_NEAR(sizes[0], 3 * sizes[1], 8) << sizes[0] << ", " << sizes[1];
        const int iTotal = sizes[0] + sizes[1];
        pSplitter->setSizes({iTotal / 2, iTotal - iTotal / 2});
        sizes = pSplitter->sizes();
        pWindow->CloseWindow();
        char szStored[64] = "";
        GetDefault("Save and Restore Each Editor", c.pszKey, "", szStored);
        EXPECT_EQ(std::string(szStored), std::to_string(sizes[0]) + ", " + std::to_string(sizes[1]));
        pWindow = Open(c.pObj);
        ASSERT_NE(pWindow, nullptr);
        EXPECT_EQ(pWindow->Splitter()->sizes(), sizes);
        pWindow->CloseWindow();
        // Stored sizes larger than the window are not taken.
        SetDefault("Save and Restore Each Editor", c.pszKey, "5000, 40");
        pWindow = Open(c.pObj);
        ASSERT_NE(pWindow, nullptr);
        sizes = pWindow->Splitter()->sizes();
        EXPECT_NEAR(sizes[0], 3 * sizes[1], 8) << sizes[0] << ", " << sizes[1];
        pWindow->CloseWindow();
    }
    // Without the setting nothing is stored.
    SetDefault("Options", "Save and Restore Each Editor", 0);
    SetDefault("Save and Restore Each Editor", "Source Code Vertical Splitter Sizes", "1, 1");
    SetDefault("Source Code", "Horizontal Parameter List", 1);
    CChildFrame* pWindow = Open(SourceCode("Count Lines"));
    ASSERT_NE(pWindow, nullptr);
    EXPECT_GT(pWindow->Splitter()->sizes()[0], 1);
    pWindow->CloseWindow();
    char szStored[64] = "";
    GetDefault("Save and Restore Each Editor", "Source Code Vertical Splitter Sizes", "", szStored);
    EXPECT_STREQ(szStored, "1, 1");
}

// Undo, Redo, Find Next, Cut, Copy and Paste are enabled only when they can do something;
// Delete All empties the text in one step Undo takes back; the "FONT" key names the source editor as the current
// one.
TEST_F(SourceWindowTest, TheMenuOffersWhatTheTextAllows)
{
    JnObj* pLog = SourceCode("Log Line");
    ASSERT_NE(pLog, nullptr);
    QApplication::clipboard()->clear();
    CChildFrame* pWindow = Open(pLog);
    ASSERT_NE(pWindow, nullptr);
    EXPECT_EQ(pWindow->GetCaption().str(), "SourceCode: Log Line");
    char szEditor[64] = "";
    GetDefault("FONT", "Current editor", "", szEditor);
    EXPECT_STREQ(szEditor, "Source code");
    CChildFrame& w = *pWindow;
    struct State {
        int fUndo, fRedo, fFindNext, fCut, fCopy, fPaste;
    };
    auto state = [&]() {
        return State{fEnabled(w, kCmdEditUndo), fEnabled(w, kCmdGenFilterInternals), fEnabled(w, kCmdSrcFindNext),
                     fEnabled(w, kCmdEditCut),  fEnabled(w, kCmdEditCopy),           fEnabled(w, kCmdEditPaste)};
    };
    auto expect = [&](const char* pszWhen, State s) {
        SCOPED_TRACE(pszWhen);
        const State now = state();
        EXPECT_EQ(now.fUndo, s.fUndo);
        EXPECT_EQ(now.fRedo, s.fRedo);
        EXPECT_EQ(now.fFindNext, s.fFindNext);
        EXPECT_EQ(now.fCut, s.fCut);
        EXPECT_EQ(now.fCopy, s.fCopy);
        EXPECT_EQ(now.fPaste, s.fPaste);
        EXPECT_TRUE(fEnabled(w, kCmdSrcRefresh));
    };
    expect("opened", {0, 0, 0, 0, 0, 0});
    Type(&w.View(), "x");
    expect("typed", {1, 0, 0, 0, 0, 0});
    Command(w, kCmdEditUndo);
    expect("undone", {0, 1, 0, 0, 0, 0});
    Command(w, kCmdGenFilterInternals);
    expect("redone", {1, 0, 0, 0, 0, 0});
    Key(&w.View(), Qt::Key_End, Qt::ShiftModifier);
    expect("selected", {1, 0, 0, 1, 1, 0});
    Command(w, kCmdEditCopy);
    expect("copied", {1, 0, 0, 1, 1, 1});
    CSourceView::Search().strText = "printf";
    CSourceView::Search().fRemembered = 1;
    expect("searched", {1, 0, 1, 1, 1, 1});

    // Delete All leaves one empty line, and one Undo gives the whole text back.
    const std::vector<std::string> before = LinesOf(w.Document());
    ASSERT_NE(before, (std::vector<std::string>{""}));
    Command(w, kCmdEditDelete);
    EXPECT_EQ(LinesOf(w.Document()), (std::vector<std::string>{""}));
    EXPECT_TRUE(w.Document().IsModified());
    expect("deleted", {1, 0, 1, 0, 0, 1});
    Command(w, kCmdEditUndo);
    EXPECT_EQ(LinesOf(w.Document()), before);
    Command(w, kCmdEditDelete);
    Command(w, kCmdEditDelete);
    EXPECT_EQ(LinesOf(w.Document()), (std::vector<std::string>{""}));
    ui.Message("has been modified", IDNO);
    w.CloseWindow();
}

// VBScript colours the words of Basic in any case; None colours only the base words.
TEST_F(SourceWindowTest, TheSourceTypeChoosesTheColouredWords)
{
    CChildFrame* pWindow = Open(SourceCode("Count Lines"));
    ASSERT_NE(pWindow, nullptr);
    pWindow->Document().LoadLinesFromString("dim Dim DIM RyCharFld");
    auto kinds = [&]() {
        CSourceLex* pLex = pWindow->Document().GetLex();
        pLex->StartLine(&pWindow->Document(), 0);
        std::vector<int> out;
        int iStart = 0, iLen = 0, iKind;
        while ((iKind = pLex->ScanToken(&iStart, &iLen)) != 0)
            if (iKind != kSrcTokSpace) out.push_back(iKind);
        pLex->EndLine();
        return out;
    };
    const int kWord = 10, kName = 5, kBase = 33;
    Command(*pWindow, kCmdSrcTypeVbScript);
    EXPECT_EQ(kinds(), (std::vector<int>{kWord, kWord, kWord, kBase}));
    Command(*pWindow, kCmdSrcTypeNone);
    EXPECT_EQ(kinds(), (std::vector<int>{kName, kName, kName, kBase}));
    MenuInitEvt init(pWindow->GetMenu());
    pWindow->Dispatch(init);
    EXPECT_TRUE(pWindow->GetMenu()->isChecked(kCmdSrcTypeNone));
    EXPECT_FALSE(pWindow->GetMenu()->isChecked(kCmdSrcTypeVbScript));
}

// The caption: the type's name, "[(Read-Only)]" before the object's name when the window may
// not change it, the script engine after it.
TEST_F(SourceWindowTest, TheCaptionNamesTheTypeTheReadOnlyStateAndTheScriptEngine)
{
    ModelObjects::AllowEdits();
    JnObj* pEngine = pk_TYPE_System->FindObject("VBSCRIPT", nullptr, nullptr, -1, 0, 0);
    if (!pEngine) pEngine = ModelObjects::Obj("VBSCRIPT", pk_TYPE_System);
    ASSERT_NE(pEngine, nullptr);
    const struct Case {
        const char* pszName;
        JnObjType* pType;
        int fScripted;
        int fOthers;
        const char* pszCaption;
    } cases[] = {
        {"Plain Text", pk_TYPE_SourceCode, 0, 0, "SourceCode: Plain Text"},
        {"Scripted Text", pk_TYPE_SourceCode, 1, 0, "SourceCode: Scripted Text (VBSCRIPT)"},
        {"Locked Script", pk_TYPE_SourceCode, 1, 1, "SourceCode: [(Read-Only)]Locked Script (VBSCRIPT)"},
        {"Locked Message", pk_TYPE_Message, 0, 1, "Message: [(Read-Only)]Locked Message"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        JnObj* pObj = ModelObjects::Obj(c.pszName, c.pType);
        ASSERT_NE(pObj, nullptr);
        ASSERT_TRUE(pObj->SaveFromBuf(LP_MESSAGE, "x", 1));
        if (c.fScripted) {
            ASSERT_NE(ModelObjects::Trp(pObj, pk_VERB_SrcScriptEngineSys, pEngine), nullptr);
        }
        if (c.fOthers) {
            pObj->rsurGetUserSur() = m_pApp->pkLocalMdl->rsurGetUserSur() + 1;
            pObj->SetPermission(1, 0, 0);
        }
        CChildFrame* pWindow = Open(pObj);
        ASSERT_NE(pWindow, nullptr);
        EXPECT_EQ(pWindow->GetCaption().str(), c.pszCaption);
        EXPECT_EQ(pWindow->fIsReadOnly(), c.fOthers);
        EXPECT_EQ(pWindow->strGetScriptEngine(), c.fScripted ? "VBSCRIPT" : "");
        pWindow->CloseWindow();
    }
}

// An object another user owns opens from the browser read-only: every edit of the text is
// refused with the document's message, and its parameter list takes nothing.
TEST_F(SourceWindowTest, AReadOnlyWindowRefusesEveryEdit)
{
    JnObj* pCount = SourceCode("Count Lines");
    ASSERT_NE(pCount, nullptr);
    const std::string strStored = [&] {
        std::unique_ptr<char[]> p(pCount->LoadToBuf(LP_MESSAGE, 0));
        return std::string(p ? p.get() : "");
    }();
    pCount->rsurGetUserSur() = m_pApp->pkLocalMdl->rsurGetUserSur() + 1;
    pCount->SetPermission(1, 0, 0);
    EditorInBrowser(&frame(), pk_TYPE_SourceCode, "Count Lines");
    QApplication::processEvents();
    auto* pWindow = dynamic_cast<CChildFrame*>(frame().poFindWindowByObj(pCount, kMenuSourceEditor));
    ASSERT_NE(pWindow, nullptr);
    EXPECT_EQ(pWindow->GetCaption().str(), "SourceCode: [(Read-Only)]Count Lines");
    EXPECT_TRUE(pWindow->Document().fIsReadOnly());
    EXPECT_TRUE(pWindow->Params().fIsReadOnly());
    QApplication::clipboard()->setText("pasted");
    QWidget* pView = &pWindow->View();
    const struct Case {
        const char* pszWhat;
        std::function<void()> fnEdit;
    } cases[] = {
        {"typing", [&] { Type(pView, "x"); }},
        {"a line break", [&] { Key(pView, Qt::Key_Return, Qt::NoModifier, "\r"); }},
        {"Backspace",
         [&] {
             Key(pView, Qt::Key_End);
             Key(pView, Qt::Key_Backspace);
         }},
        {"Delete",
         [&] {
             Key(pView, Qt::Key_Home);
             Key(pView, Qt::Key_Delete);
         }},
        {"Paste", [&] { Command(*pWindow, kCmdEditPaste); }},
        {"Delete All", [&] { Command(*pWindow, kCmdEditDelete); }},
        {"Undo", [&] { Command(*pWindow, kCmdEditUndo); }},
        {"Redo", [&] { Command(*pWindow, kCmdGenFilterInternals); }},
        {"text of another editor", [&] { pWindow->ReplaceSelected("y"); }},
        {"Cut of a selection",
         [&] {
             Key(pView, Qt::Key_Home);
             Key(pView, Qt::Key_End, Qt::ShiftModifier);
             Command(*pWindow, kCmdEditCut);
         }},
        {"typing over the selection", [&] { Type(pView, "z"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        ui.Message("Command failed. Document is read-only.", IDOK);
        c.fnEdit();
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_EQ(LinesOf(pWindow->Document()), (std::vector<std::string>{strStored}));
    }
    // Copy still works.
    Command(*pWindow, kCmdEditCopy);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), strStored);

    // The list: a double click writes nothing, Delete keeps the parameter, a field is refused.
    RyParamView& list = pWindow->Params();
    ASSERT_EQ(list.iGetCount(), 1);
    const QPoint pt = list.visualItemRect(list.topLevelItem(0)).center();
    QMouseEvent click(QEvent::MouseButtonDblClick, pt, list.viewport()->mapToGlobal(pt), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &click);
    list.topLevelItem(0)->setSelected(true);
    Key(&list, Qt::Key_Delete);
    EXPECT_EQ(list.iGetCount(), 1);
    EXPECT_EQ(LinesOf(pWindow->Document()), (std::vector<std::string>{strStored}));
    JnObj* pField = nullptr;
    for (JnObj* p : pk_TYPE_Field->Objects().Elements())
        if (!pField && p->pobjGetScope() == nullptr) pField = p;
    ASSERT_NE(pField, nullptr);
    frame().AddDragObject(1, pField);
    const QPoint global = list.mapToGlobal(list.rect().center());
    EXPECT_EQ(pWindow->fDrop(pWindow->ScreenToClient(POINT{global.x(), global.y()})), 0);
    frame().rkGetDragObjects().FlushData();
    EXPECT_EQ(list.iGetCount(), 1);

    EXPECT_FALSE(pWindow->fHasBeenChanged());
    pWindow->CloseWindow();
    std::unique_ptr<char[]> pAfter(pCount->LoadToBuf(LP_MESSAGE, 0));
    EXPECT_EQ(std::string(pAfter ? pAfter.get() : ""), strStored);
}

// An object without a text opens on one empty line, unchanged; closed as it is, it is left
// without one.
TEST_F(SourceWindowTest, AnObjectWithoutATextOpensEmpty)
{
    ModelObjects::AllowEdits();
    for (JnObjType* pType : {pk_TYPE_SourceCode, pk_TYPE_Message}) {
        SCOPED_TRACE(pType->pszGetSimpleName());
        JnObj* pObj = ModelObjects::Obj("Nothing Written", pType);
        ASSERT_NE(pObj, nullptr);
        ASSERT_EQ(std::unique_ptr<char[]>(pObj->LoadToBuf(LP_MESSAGE, 0)), nullptr);
        CChildFrame* pWindow = Open(pObj);
        ASSERT_NE(pWindow, nullptr);
        EXPECT_EQ(LinesOf(pWindow->Document()), (std::vector<std::string>{""}));
        EXPECT_FALSE(pWindow->fHasBeenChanged());
        EXPECT_EQ(pWindow->Params().iGetCount(), 0);
        pWindow->CloseWindow();
        EXPECT_EQ(ui.Pending(), 0);
        std::unique_ptr<char[]> pText(pObj->LoadToBuf(LP_MESSAGE, 0));
        EXPECT_EQ(pText, nullptr);
    }
}

// Printing to PDF gives the lines of the text, a line of one blank as an empty line.
TEST_F(SourceWindowTest, PrintingGivesTheLinesOfTheText)
{
    const std::string strPdf = m_dir.File("source.pdf");
    frame().pkPrinter()->SetDevice(("PDF,pdf," + strPdf).c_str(), 9, DMORIENT_PORTRAIT);
    CChildFrame* pWindow = Open(SourceCode("Log Line"));
    ASSERT_NE(pWindow, nullptr);
    pWindow->Document().LoadLinesFromString("first line\r\n \r\n\tthird line\r\nlast");
    Command(*pWindow, kCmdPrint);
    const std::string strText = TarnCommandOutput("pdftotext -layout '" + strPdf + "' -");
    std::vector<std::string> lines;
    std::istringstream in(strText);
    for (std::string strLine; std::getline(in, strLine);) {
        const size_t a = strLine.find_first_not_of(" \f");
        const std::string strTrimmed = a == std::string::npos ? "" : strLine.substr(a);
        // pdftotext gives a gap of one line as one or two empty lines.
        if (strTrimmed.empty() && !lines.empty() && lines.back().empty()) continue;
        lines.push_back(strTrimmed);
        if (lines.back() == "last") break;
    }
    while (!lines.empty() && lines.front().empty()) lines.erase(lines.begin());
    EXPECT_EQ(lines, (std::vector<std::string>{"first line", "", "third line", "last"})) << strText;
}

// Every source code object and message of the sample with a text opens from the object
// browser's list of its type, its text in the view and its parameters in the list.
TEST_F(SourceWindowTest, TheSamplesSourcesAndMessagesOpenFromTheBrowser)
{
    const struct Case {
        JnObjType* pType;
        const char* pszName;
        int nParameters;
    } cases[] = {
        {pk_TYPE_SourceCode, "Log Line", 2},
        {pk_TYPE_SourceCode, "Count Lines", 1},
        {pk_TYPE_SourceCode, "Customer Totals SQL", 0},
        {pk_TYPE_Message, "Customer not found", -1},
        {pk_TYPE_Message, "Order has no lines", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        JnObj* pObj = nullptr;
        for (JnObj* p : c.pType->Objects().Elements())
            if (std::strcmp(p->pszGetName(), c.pszName) == 0) pObj = p;
        ASSERT_NE(pObj, nullptr);
        EditorInBrowser(&frame(), c.pType, c.pszName);
        QApplication::processEvents();
        auto* pWindow = dynamic_cast<CChildFrame*>(frame().poFindWindowByObj(pObj, kMenuSourceEditor));
        ASSERT_NE(pWindow, nullptr);
        std::unique_ptr<char[]> pText(pObj->LoadToBuf(LP_MESSAGE, 0));
        CRySrcEditDoc stored(nullptr);
        stored.LoadLinesFromString(pText ? pText.get() : "");
        EXPECT_EQ(LinesOf(pWindow->Document()), LinesOf(stored));
        if (c.nParameters >= 0) {
            EXPECT_EQ(pWindow->Params().iGetCount(), c.nParameters);
        }
        EXPECT_FALSE(pWindow->fHasBeenChanged());
        pWindow->CloseWindow();
    }
}
