// The designer's control objects: the live controls deaf to the mouse, the control map, the
// colour names and the reader of custom control property texts.
#include "panel/win/jnwinctrlcolor.h"
#include "panel/win/jnwinctrlobj.h"
#include "panel/win/ryvbxparser.h"

#include "platform/rygui/rywindow.h"
#include "platform/ryutil/rydefault.h"
#include "testsupport/scriptedui.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>

#include <fstream>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

struct ColourCase {
    const char* pszName;
    int r, g, b;
};

TEST(WinCtrlColour, NamesInAnyCaseAndGreenForTheRest)
{
    const ColourCase cases[] = {
        {"green", 0, 255, 0},      {"GREEN", 0, 255, 0},      {"", 0, 255, 0},         {"chartreuse", 0, 255, 0},
        {"lTgRaY", 192, 192, 192}, {"LTGRAY", 192, 192, 192}, {"black", 0, 0, 0},      {"White", 255, 255, 255},
        {"red", 255, 0, 0},        {"BLUE", 0, 0, 255},       {"yellow", 255, 255, 0}, {"Magenta", 255, 0, 255},
        {"cyan", 0, 255, 255},     {"gray", 128, 128, 128},   {"dkred", 128, 0, 0},    {"DkGreen", 0, 128, 0},
        {"dkblue", 0, 0, 128},     {"olive", 128, 128, 0},    {"purple", 128, 0, 128}, {"drab", 0, 128, 128},
        {"RED ", 0, 255, 0},       {"GRA", 0, 255, 0},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        const COLORREF colour = GetColorFromName(c.pszName);
        EXPECT_EQ(GetRValue(colour), c.r);
        EXPECT_EQ(GetGValue(colour), c.g);
        EXPECT_EQ(GetBValue(colour), c.b);
    }
    EXPECT_EQ(GetColorFromName(nullptr), RGB(0, 255, 0));
    // A Windows colour value: red in the low byte.
    EXPECT_EQ(GetColorFromName("red"), 0x0000FFu);
    EXPECT_EQ(GetColorFromName("dkblue"), 0x800000u);
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs Parse(RyVBXPropertyParser& parser, const std::string& strText)
{
    parser.SetInput(strText.c_str());
    parser.Parse();
    Pairs pairs;
    for (const RyVBXPropertyPair& pair : parser.GetPairs())
        pairs.emplace_back(pair.strName.c_str(), pair.strValue.c_str());
    return pairs;
}

struct ParseCase {
    const char* pszWhat;
    const char* pszText;
    Pairs expected;
};

TEST(VBXPropertyParser, ItemsOfAText)
{
    const ParseCase cases[] = {
        {"empty text", "", {}},
        {"plain value at the end", "Caption=Hello", {{"Caption", "Hello"}}},
        {"blanks around the equals sign", "  Caption \t=  Hello ", {{"Caption", "Hello"}}},
        {"items in text order", "A=1 B=\"two\" C_3=x_y", {{"A", "1"}, {"B", "two"}, {"C_3", "x_y"}}},
        {"doubled quotes stand for one", "Text=\"say \"\"hi\"\"\"", {{"Text", "say \"hi\""}}},
        {"an empty quoted value", "Text=\"\"", {{"Text", ""}}},
        {"two quotes only", "Text=\"\"\"\"", {{"Text", "\""}}},
        {"a quoted value keeps blanks and signs", "T=\"a, b = c\"", {{"T", "a, b = c"}}},
        // The first other character ends a plain value and is consumed.
        {"plain value ends at the first other character", "Width=12.5;Height=3", {{"Width", "12"}, {"Height", "3"}}},
        {"the ending character is consumed", "A=1,B=2", {{"A", "1"}, {"B", "2"}}},
        {"plain value ends at a sign", "A=1-2", {{"A", "1"}}},
        // A text ending inside an open quote yields nothing for that item.
        {"open quote at the end", "A=1 B=\"never closed", {{"A", "1"}}},
        {"open quote after a doubled quote", "B=\"x\"\"", {}},
        // A name right after a closing quote loses its first character to the quoted value.
        {"name right after a closing quote", "A=\"x\"Bold=1", {{"A", "x"}, {"old", "1"}}},
        {"one-character name after a closing quote", "A=\"x\"B=\"1\" C=2", {{"A", "x"}, {"C", "2"}}},
        // After a dropped item a plain value is read as the next name.
        {"a value after a dropped item reads as a name", "A=\"x\"B=1 C=2", {{"A", "x"}}},
        {"name without a value", "Name", {}},
        {"name and equals sign only", "Name=", {}},
        {"a sign inside a name drops it", "Na-me=1 B=2", {{"me", "1"}, {"B", "2"}}},
        {"a sign after a name drops it", "Name ; B=2", {{"B", "2"}}},
        {"a sign after the equals sign drops the name", "A=;B=2", {{"B", "2"}}},
        {"leading signs are skipped", ";;, A=1", {{"A", "1"}}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        RyVBXPropertyParser parser;
        EXPECT_EQ(Parse(parser, c.pszText), c.expected) << c.pszText;
    }
}

TEST(VBXPropertyParser, ALongOpenQuoteYieldsNoPairAndAParserIsReusable)
{
    RyVBXPropertyParser parser;
    EXPECT_TRUE(Parse(parser, "Text=\"" + std::string(10000, 'x')).empty());
    EXPECT_TRUE(Parse(parser, std::string(10000, 'q') + "=\"" + std::string(10000, ' ')).empty());
    // Each Parse reads its own text: nothing of the last one stays.
    EXPECT_EQ(Parse(parser, "A=1"), (Pairs{{"A", "1"}}));
    EXPECT_EQ(Parse(parser, "B=2"), (Pairs{{"B", "2"}}));
    const std::string strLong(10000, 'v');
    EXPECT_EQ(Parse(parser, "V=\"" + strLong + "\""), (Pairs{{"V", strLong}}));
}

// The canvas below the controls, counting the presses it gets.
class PressCanvas : public QWidget {
public:
    int m_nPresses = 0;
    QPoint m_ptLast;

protected:
    void mousePressEvent(QMouseEvent* pEvent) override
    {
        ++m_nPresses;
        m_ptLast = pEvent->position().toPoint();
    }
};

// Counts the presses a control itself receives.
class PressCounter : public QObject {
public:
    int m_nPresses = 0;

protected:
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::MouseButtonPress) ++m_nPresses;
        return false;
    }
};

void SendPress(QWidget* pTop, QPoint pt)
{
    // Through the top-level window, as the window system delivers it, so that Qt picks the
    // widget under the point.
    QWindow* pWindow = pTop->windowHandle();
    ASSERT_NE(pWindow, nullptr);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(pt), QPointF(pt), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(pWindow, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(pt), QPointF(pt), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(pWindow, &release);
}

TEST(WinCtrlObj, APressOnAControlReachesTheCanvasBelow)
{
    TarnEnsureGuiTestApplication();
    PressCanvas canvas;
    canvas.resize(300, 200);
    canvas.show();
    QApplication::processEvents();
    const struct {
        const char* pszClass;
        DWORD dwStyle;
    } cases[] = {
        {"Edit", WS_VISIBLE},       {"V60032Edit", WS_VISIBLE | 0x0004},
        {"Button", WS_VISIBLE},     {"V60032Butt", WS_VISIBLE},
        {"STATIC", WS_VISIBLE},     {"V60032Tool", WS_VISIBLE},
        {"V60032Comb", WS_VISIBLE}, {"ListBox", WS_VISIBLE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszClass);
        JnWinCtrlObj ctrl;
        ASSERT_EQ(ctrl.fCreate(&canvas, nullptr, c.pszClass, "Text", c.dwStyle, 40, 30, 120, 60, nullptr), 1);
        HWND hWnd = ctrl.hGetWindow();
        ASSERT_NE(hWnd, nullptr);
        EXPECT_TRUE(hWnd->isVisible());
        PressCounter counter;
        hWnd->installEventFilter(&counter);
        for (QWidget* pChild : hWnd->findChildren<QWidget*>()) pChild->installEventFilter(&counter);
        const int nBefore = canvas.m_nPresses;
        SendPress(&canvas, QPoint(60, 50));
        EXPECT_EQ(canvas.m_nPresses, nBefore + 1);
        EXPECT_EQ(canvas.m_ptLast, QPoint(60, 50));
        EXPECT_EQ(counter.m_nPresses, 0);
    }
}

TEST(WinCtrlObj, AGridKeepsItsHeadersLive)
{
    TarnEnsureGuiTestApplication();
    PressCanvas canvas;
    canvas.resize(400, 300);
    canvas.show();
    JnWinCtrlObj grid;
    ASSERT_EQ(grid.fCreate(&canvas, nullptr, "V60032Grid", "", WS_VISIBLE, 40, 30, 300, 200, nullptr), 1);
    auto* pTable = qobject_cast<QTableWidget*>(grid.hGetWindow());
    ASSERT_NE(pTable, nullptr);
    pTable->setColumnCount(3);
    pTable->setRowCount(5);
    QApplication::processEvents();
    QHeaderView* pTop = pTable->horizontalHeader();
    QHeaderView* pSide = pTable->verticalHeader();
    ASSERT_GT(pTop->height(), 6);
    ASSERT_GT(pSide->width(), 6);
    PressCounter headerPresses;
    pTop->viewport()->installEventFilter(&headerPresses);
    pSide->viewport()->installEventFilter(&headerPresses);
    PressCounter cellPresses;
    pTable->viewport()->installEventFilter(&cellPresses);

    const QPoint ptGrid(40, 30);
    const QPoint ptTopHeader = ptGrid + pTop->mapTo(pTable, QPoint(pTop->width() / 2, pTop->height() / 2));
    const QPoint ptSideHeader = ptGrid + pSide->mapTo(pTable, QPoint(pSide->width() / 2, pSide->height() / 2));
    const QPoint ptCell = ptGrid + QPoint(200, 120);
    // A header takes the press, the canvas does not see it.
    for (const QPoint& pt : {ptTopHeader, ptSideHeader}) {
        const int nCanvas = canvas.m_nPresses;
        const int nHeader = headerPresses.m_nPresses;
        SendPress(&canvas, pt);
        EXPECT_EQ(headerPresses.m_nPresses, nHeader + 1);
        EXPECT_EQ(canvas.m_nPresses, nCanvas);
    }
    // The cells and a header's band along the grid's edge leave the press to the canvas.
    const QPoint ptTopEdge = ptGrid + QPoint(pTable->width() / 2, 1);
    for (const QPoint& pt : {ptCell, ptTopEdge}) {
        const int nCanvas = canvas.m_nPresses;
        SendPress(&canvas, pt);
        EXPECT_EQ(canvas.m_nPresses, nCanvas + 1);
        EXPECT_EQ(canvas.m_ptLast, pt);
    }
    EXPECT_EQ(cellPresses.m_nPresses, 0);
}

TEST(WinCtrlObj, TheControlFollowsItsClassStyleAndPlace)
{
    TarnEnsureGuiTestApplication();
    QWidget canvas;
    canvas.resize(300, 200);
    JnWinCtrlObj edit;
    ASSERT_EQ(edit.fCreate(&canvas, nullptr, "edit", "abc", WS_VISIBLE | WS_DISABLED, 5, 6, 70, 20, nullptr), 1);
    auto* pLine = qobject_cast<QLineEdit*>(edit.hGetWindow());
    ASSERT_NE(pLine, nullptr);
    EXPECT_EQ(pLine->text(), "abc");
    EXPECT_FALSE(pLine->isEnabled());
    EXPECT_EQ(edit.dwGetStyle() & 0x40000000u, 0x40000000u);
    EXPECT_EQ(pLine->parentWidget(), &canvas);
    // Moves and resizes answer what was before.
    const Point ptOld = edit.ptMove(15, 16);
    EXPECT_EQ(ptOld.x(), 5);
    EXPECT_EQ(ptOld.y(), 6);
    const Dimension dimOld = edit.dimResize(90, 25);
    EXPECT_EQ(dimOld.Width(), 70);
    EXPECT_EQ(dimOld.Height(), 20);
    EXPECT_EQ(pLine->geometry(), QRect(15, 16, 90, 25));
    edit.Enable();
    EXPECT_TRUE(pLine->isEnabled());

    JnWinCtrlObj memo;
    ASSERT_EQ(memo.fCreate(&canvas, nullptr, "V60032Edit", "a", 0x0004, 0, 0, 50, 50, nullptr), 1);
    EXPECT_NE(qobject_cast<QPlainTextEdit*>(memo.hGetWindow()), nullptr);
    EXPECT_FALSE(memo.hGetWindow()->isVisibleTo(&canvas));
    JnWinCtrlObj label;
    ASSERT_EQ(label.fCreate(&canvas, nullptr, "STATIC", "Name", WS_VISIBLE, 0, 0, 50, 20, nullptr), 1);
    ASSERT_NE(qobject_cast<QLabel*>(label.hGetWindow()), nullptr);
    EXPECT_EQ(qobject_cast<QLabel*>(label.hGetWindow())->text(), "Name");
    EXPECT_EQ(qobject_cast<QLabel*>(label.hGetWindow())->frameShape(), QFrame::NoFrame);
    JnWinCtrlObj boxed;
    ASSERT_EQ(boxed.fCreate(&canvas, nullptr, "STATIC", "Boxed", WS_VISIBLE | WS_BORDER, 0, 0, 50, 20, nullptr), 1);
    EXPECT_EQ(qobject_cast<QLabel*>(boxed.hGetWindow())->frameShape(), QFrame::Box);
}

TEST(WinCtrlObj, AnUnknownClassMakesNoControl)
{
    TarnEnsureGuiTestApplication();
    QWidget canvas;
    for (const char* pszClass : {"NoSuchClass", "", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(pszClass ? pszClass : "(null)");
        JnWinCtrlObj ctrl;
        EXPECT_EQ(ctrl.fCreate(&canvas, nullptr, pszClass, "x", WS_VISIBLE, 0, 0, 10, 10, nullptr), 0);
        EXPECT_EQ(ctrl.hGetWindow(), nullptr);
        // Nothing to move: the answers stay empty.
        EXPECT_EQ(ctrl.ptMove(3, 4).x(), 0);
        EXPECT_EQ(ctrl.dimResize(3, 4).Width(), 0);
    }
    EXPECT_TRUE(canvas.findChildren<QWidget*>().isEmpty());
    EXPECT_EQ(JnWinCtrlObj::pkFromWindow(nullptr), nullptr);
    EXPECT_EQ(JnWinCtrlObj::pkFromWindow(&canvas), nullptr);
}

TEST(WinCtrlObj, TheControlMapFindsEachControlUntilItGoes)
{
    TarnEnsureGuiTestApplication();
    QWidget canvas;
    std::vector<std::unique_ptr<JnWinCtrlObj>> ctrls;
    for (int i = 0; i < 300; ++i) {
        ctrls.push_back(std::make_unique<JnWinCtrlObj>());
        ASSERT_EQ(ctrls.back()->fCreate(&canvas, nullptr, "Button", "b", WS_VISIBLE, i, 0, 10, 10, nullptr), 1);
    }
    for (const auto& p : ctrls) EXPECT_EQ(JnWinCtrlObj::pkFromWindow(p->hGetWindow()), p.get());
    // A destroyed control leaves the map and takes its window with it.
    std::vector<HWND> gone;
    for (size_t i = 0; i < ctrls.size(); i += 2) {
        gone.push_back(ctrls[i]->hGetWindow());
        ctrls[i].reset();
    }
    for (HWND h : gone) EXPECT_EQ(JnWinCtrlObj::pkFromWindow(h), nullptr);
    for (const auto& p : ctrls) {
        if (p) {
            EXPECT_EQ(JnWinCtrlObj::pkFromWindow(p->hGetWindow()), p.get());
        }
    }
    EXPECT_EQ(canvas.findChildren<QPushButton*>().size(), 150);
}

TEST(WinCtrlObj, ACustomControlShowsASunkenCentredPlaceholder)
{
    TarnEnsureGuiTestApplication();
    QWidget canvas;
    canvas.resize(300, 200);
    JnWCO_VBX vbx;
    EXPECT_EQ(vbx.fCreate(&canvas, "GRID.VBX", "MyGrid", "Rows=3", 0, 10, 20, 100, 40, nullptr), 0);
    auto* pLabel = qobject_cast<QLabel*>(vbx.hGetWindow());
    ASSERT_NE(pLabel, nullptr);
    EXPECT_EQ(pLabel->text(), "VBX - MyGrid");
    EXPECT_TRUE(pLabel->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(pLabel->frameShadow(), QFrame::Sunken);
    EXPECT_TRUE(pLabel->isVisibleTo(&canvas));
    EXPECT_TRUE(pLabel->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(JnWinCtrlObj::pkFromWindow(pLabel), &vbx);
    // Moving keeps the size, sizing keeps the place.
    EXPECT_EQ(vbx.ptMove(30, 40).x(), 10);
    EXPECT_EQ(vbx.dimResize(50, 60).Width(), 100);
    EXPECT_EQ(pLabel->geometry(), QRect(30, 40, 50, 60));
}

TEST(WinCtrlObj, AControlWhoseCanvasWentFirstLeavesTheMap)
{
    TarnEnsureGuiTestApplication();
    auto pCanvas = std::make_unique<QWidget>();
    auto pCtrl = std::make_unique<JnWinCtrlObj>();
    ASSERT_EQ(pCtrl->fCreate(pCanvas.get(), nullptr, "Edit", "x", WS_VISIBLE, 0, 0, 10, 10, nullptr), 1);
    pCanvas.reset();
    EXPECT_EQ(pCtrl->hGetWindow(), nullptr);
    EXPECT_EQ(pCtrl->ptMove(1, 2).x(), 0);
    pCtrl.reset();
    // The map holds nothing of it: a new control is found alone.
    QWidget canvas;
    JnWinCtrlObj other;
    ASSERT_EQ(other.fCreate(&canvas, nullptr, "Edit", "y", WS_VISIBLE, 0, 0, 10, 10, nullptr), 1);
    EXPECT_EQ(JnWinCtrlObj::pkFromWindow(other.hGetWindow()), &other);
}

// The user's profile for one test, gone with it.
class ProfileFile {
public:
    explicit ProfileFile(const char* pszContent)
    {
        m_strPath = (m_dir.path() + "/Tarn.ini").toStdString();
        std::ofstream(m_strPath) << pszContent;
        RySetProfileFile(m_strPath.c_str());
    }
    ~ProfileFile() { RySetProfileFile(nullptr); }

private:
    QTemporaryDir m_dir;
    std::string m_strPath;
};

TEST(WinCtrlObj, ToolBarButtonsTakeTheUnusedColourOfTheProfile)
{
    TarnEnsureGuiTestApplication();
    const struct {
        const char* pszProfile;
        bool fSent;
        unsigned uColour;
    } cases[] = {
        {"", false, 0},
        {"[Buttons]\nUnusedColor=GREEN\n", false, 0},
        {"[Buttons]\nUnusedColor=green\n", true, 0x00FF00},
        {"[Buttons]\nUnusedColor=Red\n", true, 0x0000FF},
        {"[Buttons]\nUnusedColor=ltgray\n", true, 0xC0C0C0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszProfile);
        ProfileFile profile(c.pszProfile);
        QWidget canvas;
        JnWCOToolBar bar;
        ASSERT_EQ(bar.fCreate(&canvas, nullptr, "V60032Tool", "", WS_VISIBLE, 0, 0, 400, 30, nullptr), 1);
        bar.AddButton("open.bmp");
        ASSERT_EQ(bar.iGetButtonCount(), 1);
        const QVariant unused = bar.hGetButton(0)->property("ryUnusedColour");
        EXPECT_EQ(unused.isValid(), c.fSent);
        if (c.fSent) {
            EXPECT_EQ(unused.toUInt(), c.uColour);
        }
    }
}

TEST(WinCtrlObj, ToolBarLaysOutSixtyButtonsAndIgnoresMore)
{
    TarnEnsureGuiTestApplication();
    ProfileFile profile("");
    QWidget canvas;
    JnWCOToolBar bar;
    ASSERT_EQ(bar.fCreate(&canvas, nullptr, "V60032Tool", "", WS_VISIBLE, 0, 0, 2000, 30, nullptr), 1);
    bar.AddButton("a.bmp");
    bar.AddSeparator();
    bar.AddButton("b.bmp");
    ASSERT_EQ(bar.iGetButtonCount(), 2);
    // From x 6, centred in the bar's height, 24 by 22, a separator of 6.
    EXPECT_EQ(bar.hGetButton(0)->geometry(), QRect(6, 4, 24, 22));
    EXPECT_EQ(bar.hGetButton(1)->geometry(), QRect(36, 4, 24, 22));
    auto* pButton = qobject_cast<QPushButton*>(bar.hGetButton(0));
    ASSERT_NE(pButton, nullptr);
    // "444;;<file>": the picture of the file, no text.
    EXPECT_TRUE(pButton->text().isEmpty());
    EXPECT_TRUE(pButton->property("ryPicture").toString().endsWith("a.bmp"));
    EXPECT_FALSE(pButton->isEnabled());
    EXPECT_TRUE(pButton->isVisibleTo(&canvas));
    EXPECT_EQ(pButton->parentWidget(), bar.hGetWindow());
    for (int i = 2; i < 61; ++i) bar.AddButton("c.bmp");
    EXPECT_EQ(bar.iGetButtonCount(), 60);
    EXPECT_EQ(bar.hGetWindow()->findChildren<QPushButton*>().size(), 60);
    bar.ClearButtons();
    EXPECT_EQ(bar.iGetButtonCount(), 0);
    EXPECT_TRUE(bar.hGetWindow()->findChildren<QPushButton*>().isEmpty());
    bar.AddButton("a.bmp");
    EXPECT_EQ(bar.hGetButton(0)->geometry(), QRect(6, 4, 24, 22));
}

TEST(VBXPropertyParser, EventNames)
{
    RyVBXEvent event{RyString("Click")};
    EXPECT_EQ(event.strName, "Click");
}

} // namespace
