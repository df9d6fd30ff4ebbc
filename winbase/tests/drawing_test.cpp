// Drawing utilities, detaching a window's tools, fonts from descriptions, dialog
// scaling to the application font and the focus guard.
#include "winbase/utils/winutils.h"

#include "platform/rygui/rymenu.h"
#include "platform/ryutil/ryprofile.h"
#include "testsupport/testapp.h"
#include "winbase/dialogs/jnwindialog.h"
#include "winbase/tests/winbase_fixture.h"
#include "winbase/utils/stock.h"
#include "resources/ids/ui/images.h"
#include "resources/ids/ui/mainframe.h"

#include <QApplication>
#include <QPainter>
#include <QLineEdit>

namespace {
// Each test drives one drawing or window helper and reads the effect back from an image, a
// window's getters or a recorder. Canvas supplies a small shown window whose painted content
// Picture can return, and FontCallbacks lets the application font reach dialog code. The stock
// objects are globals, so tests that use AppFont, AppPen or the brushes call InitStock first.
// Pixel tests finish painting before they read the image.
class DrawingTest : public WinBaseTest {};

class Canvas : public RyTopAppWindow {
public:
    Canvas()
    {
        ChangeSize(Dimension(120, 80));
        Show();
        QApplication::processEvents();
    }
    // Grabbing renders the widget at the time of the call, so whatever was drawn on the canvas
    // before is included in the picture.
    QImage Picture() { return CanvasHandle()->grab().toImage(); }
};

// Answers the application font like the window base's callback level.
class FontCallbacks : public RecordingCallbacks {
public:
    // AppFont is read on each call, so after InitStock runs again the answer is the new font and
    // not one kept from before.
    Font* GetAppFont() override { return AppFont; }
};
} // namespace

TEST_F(DrawingTest, UnToolTakesTheStockObjectsAway)
{
    InitStock();
    Canvas window;
    Menu menu(kMenuMain);
    Accel keys(kAccelMain);
    Icon icon(ResID(1));
    window.ChangeFont(AppFont);
    window.ChangePen(AppPen);
    window.ChangeBrush(AppWhiteBrush);
    window.ChangeBackground(AppBackBrush);
    window.ChangeMenu(&menu);
    window.ChangeAccel(&keys);
    window.ChangeIcon(&icon);
    // With 0 the font, pen, brush, background, menu and accelerators are detached but the icon
    // stays; the second call with 1 removes the icon as well.
    JnWinUnTool(&window, 0);
    EXPECT_EQ(window.GetFont(), nullptr);
    EXPECT_EQ(window.GetPen(), nullptr);
    EXPECT_EQ(window.GetBrush(), nullptr);
    EXPECT_EQ(window.GetBackground(), nullptr);
    EXPECT_EQ(window.GetMenu(), nullptr);
    EXPECT_EQ(window.GetAccel(), nullptr);
    EXPECT_EQ(window.GetIcon(), &icon);
    // The link is cut from both sides: the window forgets the menu, and the menu no longer names
    // the window as its owner.
    EXPECT_EQ(menu.Owner(), nullptr);
    JnWinUnTool(&window, 1);
    EXPECT_EQ(window.GetIcon(), nullptr);
    JnWinUnTool(nullptr, 1);
}

TEST_F(DrawingTest, DrawRectangleInvertsTheOutline)
{
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The inner block destroys the device context, and with it the painting, before the pixels
        // are read.
        RyDC dc(&image);
        // Right and bottom are exclusive. RECT{2, 3, 12, 10} paints columns 2 to 11 and rows 3 to
        // 9, so (11, 9) is a corner while (12, 3) and (6, 10) stay white.
        DrawRectangle(&dc, RECT{2, 3, 12, 10});
    }
    EXPECT_EQ(QColor(image.pixel(2, 3)), QColor(Qt::black));
    EXPECT_EQ(QColor(image.pixel(11, 3)), QColor(Qt::black));
    EXPECT_EQ(QColor(image.pixel(11, 9)), QColor(Qt::black));
    EXPECT_EQ(QColor(image.pixel(2, 9)), QColor(Qt::black));
    EXPECT_EQ(QColor(image.pixel(6, 6)), QColor(Qt::white));
    EXPECT_EQ(QColor(image.pixel(12, 3)), QColor(Qt::white));
    EXPECT_EQ(QColor(image.pixel(6, 10)), QColor(Qt::white));
    {
        RyDC dc(&image);
        // The outline inverts what is under it, so drawing the same rectangle twice restores the
        // white image.
        DrawRectangle(&dc, RECT{2, 3, 12, 10});
    }
    EXPECT_EQ(QColor(image.pixel(2, 3)), QColor(Qt::white));
    EXPECT_EQ(QColor(image.pixel(11, 9)), QColor(Qt::white));
    AssertRecorder asserts;
    // A null device context gives exactly one recorded assertion, which carries the source path
    // the helper reports.
    DrawRectangle(nullptr, RECT{0, 0, 1, 1});
    ASSERT_EQ(asserts.failures().size(), 1u);
    EXPECT_EQ(asserts.failures()[0].strSource, "Src\\Utils\\Winutils.cpp");
}

TEST_F(DrawingTest, FastRectanglesAndTheWhiteLine)
{
    InitStock();
    Canvas window;
    JnWinDrawFastRect(&window, Rectangle(10, 10, 30, 20), RGB(0, 0, 255));
    WhiteLine(&window);
    QImage image = window.Picture();
    EXPECT_EQ(QColor(image.pixel(15, 15)), QColor(0, 0, 255));
    // The rectangle's numbers are corners, not a size: 10 to 30 leaves column 30 unpainted. Had 30
    // been a width, this pixel would be blue.
    EXPECT_EQ(QColor(image.pixel(30, 15)), QColor(image.pixel(60, 40)));
    EXPECT_EQ(Color::FromQt(QColor(image.pixel(50, 0))), Color(GetSysColor(COLOR_3DHIGHLIGHT)));
    EXPECT_EQ(window.GetPen(), nullptr);
}

TEST_F(DrawingTest, BitmapsOfTheResourceLibraryAreDrawnAtAPoint)
{
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    RyDC dc(&image);
    EXPECT_EQ(LoadNShowDIB(&dc, kBmpHatch45, nullptr, 10, 10), 1);
    EXPECT_EQ(LoadNShowDIB(&dc, 4242, nullptr, 10, 10), 0);
    // The device context lives to the end of the test, so its painter is ended by hand before the
    // image is read.
    dc.Painter().end();
    Bitmap pattern{ResID(kBmpHatch45)};
    // The pattern's pixel (0, 0) must land on image pixel (10, 10), so each comparison adds 10 to
    // both coordinates.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(Color::FromQt(QColor(image.pixel(10 + x, 10 + y))), Color(pattern.GetPixel(x, y)));
}

TEST_F(DrawingTest, FontsFromDescriptionsTakeTheLocalesCharacterSet)
{
    WriteFileBytes(m_dir.File("win.ini"), "[INTL]\r\nSLanguage=jpn\r\n");
    RySetSystemProfileFile(m_dir.File("win.ini").c_str());
    struct Case {
        BYTE in, out;
    };
    // Only the two unspecific character sets give way to the Japanese one; a description that
    // names Shift-JIS or Hangul keeps its choice.
    for (const Case& c : {Case{ANSI_CHARSET, SHIFTJIS_CHARSET}, Case{DEFAULT_CHARSET, SHIFTJIS_CHARSET},
                          Case{SHIFTJIS_CHARSET, SHIFTJIS_CHARSET}, Case{HANGUL_CHARSET, HANGUL_CHARSET}}) {
        LOGFONT lf;
        lf.lfCharSet = c.in;
        lf.lfHeight = -12;
        std::unique_ptr<Font> pFont(RyCreateFontIndirect(&lf));
        // The replacement is also written back into the caller's LOGFONT, not only into the font
        // that is returned.
        EXPECT_EQ(lf.lfCharSet, c.out) << int(c.in);
        EXPECT_EQ(pFont->GetCharSet(), c.out) << int(c.in);
    }
    EXPECT_EQ(RyCreateFontIndirect(nullptr), nullptr);
}

TEST_F(DrawingTest, DialogsTakeTheApplicationFontUnlessItIsEightPoints)
{
    auto* pCallbacks = new FontCallbacks;
    // The old callbacks are kept so they can be put back before the temporary ones are deleted;
    // the application must not be left pointing at freed callbacks.
    RecordingCallbacks* pOld = &m_pApp->callbacks();
    m_pApp->pkCallbacks = pCallbacks;
    struct Case {
        int iSize;
        bool fChanged;
    };
    for (const Case& c : {Case{8, false}, Case{12, true}}) {
        // The remembered point size is dropped before the profile changes, so that this round's
        // size is the one that counts: 8 leaves the dialog's font alone, 12 replaces it with
        // AppFont.
        RyForgetAppFontPoints();
        WriteProfile("[FONT]\r\nSize=" + std::to_string(c.iSize) + "\r\nFACE=DejaVu Sans\r\n");
        InitStock();
        JnWinDialog dialog(nullptr, 500, 0);
        QFont before = dialog.Handle()->font();
        ResizeDialog(&dialog, 1);
        EXPECT_EQ(RyAppFontPoints() == 8, c.iSize == 8) << RyAppFontPoints();
        EXPECT_EQ(dialog.Handle()->font() == AppFont->ToQt(), c.fChanged) << c.iSize;
        if (!c.fChanged) {
            EXPECT_EQ(dialog.Handle()->font(), before);
        }
        DeleteStock();
    }
    ResizeDialog(nullptr, 1);
    m_pApp->pkCallbacks = pOld;
    delete pCallbacks;
}

TEST_F(DrawingTest, TheFocusGoesBackWhereItWas)
{
    JnWinDialog dialog(nullptr, 500, 0);
    dialog.Show();
    QWidget* pEdit = dialog.GetItemHandle(501);
    QWidget* pList = dialog.GetItemHandle(502);
    dialog.Handle()->activateWindow();
    pEdit->setFocus();
    QApplication::processEvents();
    // Restoring focus can only be tested where the platform grants it, so the test is skipped when
    // the edit control did not get it.
    if (QApplication::focusWidget() != pEdit) GTEST_SKIP() << "this platform gives no focus";
    {
        // The guard notes the focused widget when it is made and gives the focus back when the
        // block ends.
        JnHandleFocusChange guard;
        pList->setFocus();
        EXPECT_EQ(QApplication::focusWidget(), pList);
    }
    EXPECT_EQ(QApplication::focusWidget(), pEdit);
}

TEST_F(DrawingTest, CheckMarksAMenuItem)
{
    Menu menu(kMenuMain);
    Check(&menu, 1, kCmdStatusBar);
    EXPECT_TRUE(menu.isChecked(kCmdStatusBar));
    Check(&menu, 0, kCmdStatusBar);
    EXPECT_FALSE(menu.isChecked(kCmdStatusBar));
    Check(nullptr, 1, kCmdStatusBar);
}

TEST_F(DrawingTest, PopUpMenusSendTheirCommandToTheOwner)
{
    struct Owner : public Window {
        std::vector<int> commands;
        void MenuCommand(MenuCommandEvt& evt) override { commands.push_back(evt.GetItemID()); }
    } owner;
    Canvas window;
    Menu popup;
    popup.AppendItem(4001, "&Open");
    ScriptedUi ui;
    // One scripted choice is queued for each of the two PopUp overloads, which take a Window with
    // a Point and a QWidget with a POINT.
    ui.PopupMenu(4001).PopupMenu(4001);
    PopUp(&popup, &window, &owner, Point(5, 5));
    PopUp(&popup, window.CanvasHandle(), &owner, POINT{5, 5});
    // Both commands arrive at the owner, although the menu was opened over a different window.
    EXPECT_EQ(owner.commands, (std::vector<int>{4001, 4001}));
}
