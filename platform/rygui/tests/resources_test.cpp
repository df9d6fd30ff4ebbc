// What the window layer loads from the resource library: images, cursors, icons, tool
// bars, the library itself by file name, and help pages by context.
#include "platform/rygui/rydraw.h"
#include "platform/rygui/ryhelp.h"
#include "platform/rygui/ryresfile.h"
#include "platform/rygui/tests/guitest.h"
#include "testsupport/tempdir.h"
#include "resources/ids/ui/images.h"
#include "resources/ids/ui/login.h"
#include "resources/ids/ui/mainframe.h"

#include <filesystem>
#include <string>

using ResourcesTest = GuiTest;

// Loads bitmaps, cursors and icons by id from the resource library, then the library itself by
// file name, and looks up help pages in a temporary folder. Wrappers built from an unknown id or
// name report that they are empty or not loaded, so callers must ask before use. The help test
// also shows pages through the modal service, which needs a scripted answer for each page.
TEST_F(ResourcesTest, BitmapsCursorsAndIconsLoadById)
{
    struct Case {
        int iId;
        int iWidth, iHeight;
    };
    const Case bitmaps[] = {
        {kBmpBrowserIcons, 112, 1152}, {kBmpHatch45, 8, 8}, {kBmpMinus, 9, 9}, {kBmpMainBar, 144, 15}};
    for (const Case& c : bitmaps) {
        Bitmap bitmap{ResID(c.iId)};
        ASSERT_FALSE(bitmap.isNull()) << c.iId;
        EXPECT_EQ(bitmap.GetSize(), Dimension(c.iWidth, c.iHeight)) << c.iId;
    }
    EXPECT_TRUE(Bitmap(ResID(4242)).isNull());
    for (int iCursor :
         {kCursorNoGo, kCursorResize, kCursorTextMove, kCursorResizeHorizontal, kCursorResizeVertical, kCursorMove})
        EXPECT_TRUE(Pointer(ResID(iCursor)).isLoaded()) << iCursor;
    EXPECT_FALSE(Pointer(ResID(1462)).isLoaded());
    EXPECT_FALSE(Icon(ResID(1)).isNull());
}

TEST_F(ResourcesTest, MagentaBecomesAnotherColour)
{
    // The braces matter: with round brackets this line would declare a function.
    Bitmap strip{ResID(kBmpBrowserIcons)};
    ASSERT_EQ(strip.GetPixel(0, 0), RGB(255, 0, 255));
    strip.ReplaceColor(RGB(255, 0, 255), RGB(1, 2, 3));
    EXPECT_EQ(strip.GetPixel(0, 0), RGB(1, 2, 3));
    // The right and bottom edges are exclusive: 64 - 48 gives 16 and 15 - 1 gives 14.
    std::unique_ptr<Bitmap> pPart = strip.Copy(Rectangle(48, 1, 64, 15));
    EXPECT_EQ(pPart->GetSize(), Dimension(16, 14));
}

TEST_F(ResourcesTest, ResourceFileLoadsALibraryByName)
{
    // The bare file name is enough; no folder is given.
    ResourceFile file("libryres.so");
    ASSERT_TRUE(file.isLoaded());
    ASSERT_NE(file.Handle(), nullptr);
    EXPECT_STREQ(file.Handle()->pszName, "ryres");
    EXPECT_GE(file.Handle()->iVersion, 2);
    EXPECT_FALSE(ResourceFile("no-such-library.so").isLoaded());
    EXPECT_FALSE(ResourceFile("").isLoaded());
}

TEST_F(ResourcesTest, HelpPagesByContext)
{
    TempDir dir;
    // The pages lie in a folder named like the help file without its extension, one for each
    // context number, with index.html for unknown contexts.
    std::filesystem::create_directory(dir.File("Tarn"));
    const std::string strLoginPage = dir.File("Tarn/" + std::to_string(kDlgLogin) + ".html");
    WriteFileBytes(strLoginPage, "<p>Login</p>");
    WriteFileBytes(dir.File("Tarn/index.html"), "<p>Contents</p>");
    HelpDisplay help(dir.File("Tarn.chm").c_str());
    EXPECT_EQ(help.PageFor(kDlgLogin), RyString(strLoginPage));
    EXPECT_EQ(help.PageFor(4242), RyString(dir.File("Tarn/index.html")));
    // A name without the extension leads to the same folder.
    EXPECT_EQ(HelpDisplay(dir.File("Tarn").c_str()).PageFor(kDlgLogin), RyString(strLoginPage));

    ScriptedUi ui;
    ui.Help(kDlgLogin).Help(0);
    EXPECT_TRUE(help.Show(kDlgLogin, "dialog"));
    // Asking for the contents overrides the context: the script sees 0 and the index page,
    // although the login context is passed.
    EXPECT_TRUE(help.Show(kDlgLogin, "contents"));
    EXPECT_EQ(ui.log.back().find("index.html") != std::string::npos, true);
    // Without a help file Show fails before it reaches the service, so no step is queued for it.
    EXPECT_FALSE(HelpDisplay("").Show(kDlgLogin, "dialog"));
}
