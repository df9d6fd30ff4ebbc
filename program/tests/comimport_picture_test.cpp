// The pictures of an import: a registered library's icon and a class's toolbox bitmap, read
// from a control's file and made bitmaps through the window layer's picture service.
#include "repository/cmpmgr/rycomimport.h"
#include "testsupport/tempdir.h"

#include "platform/oleaut/oaregstore.h"
#include "platform/rygui/rydraw.h"
#include "platform/rygui/ryguiapp.h"
#include "platform/ryguicore/rypicsvc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {
const std::string kFixtures = TARN_TYPELIB_FIXTURES;
// Store spells the class's GUID out again as registry text, so a change to kWidget has to be made
// there too, or the toolbox entry lands under another class.
const GUID kWidgets{0x5E7A0001, 0x0000, 0x4000, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0xB0, 0x01}};
const GUID kWidget{0x5E7A0001, 0x0000, 0x4000, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0xB0, 0x09}};

// Bitmaps go back through the picture service rather than plain delete. unique_ptr skips the
// deleter for a null pointer, so a lookup that finds nothing can be wrapped as well.
struct BitmapDeleter {
    void operator()(Bitmap* p) const { RyGetPictureService()->DeleteBitmap(p); }
};
using BitmapPtr = std::unique_ptr<Bitmap, BitmapDeleter>;
} // namespace

class ComImportPictureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // As the program at start-up.
        RyInstallQtServices();
        // A fatal failure here keeps the test body from running; BitmapDeleter and the last test
        // use the service without checking it.
        ASSERT_TRUE(RyGetPictureService());
        WriteFileBytes(m_dir.File("widgets.ocx"), ReadFileBytes(kFixtures + "/widgets.ocx"));
    }
    // A store of the control's file with the toolbox entry of its class, when given.
    std::unique_ptr<RyTypeLibStore> Store(const char* pszSubKey, const std::string& strValue)
    {
        // Each call overwrites the same widget.reg, so a test that builds several stores has just
        // the latest entry on disk.
        std::string strReg = m_dir.File("widget.reg");
        std::string strText = "REGEDIT4\n\n";
        // With a null pszSubKey the file holds the REGEDIT4 header alone: the class has no toolbox
        // entry. Otherwise the value becomes the default value (@) of the subkey under the class's
        // CLSID key.
        if (pszSubKey)
            strText += std::string("[HKEY_CLASSES_ROOT\\CLSID\\{5E7A0001-0000-4000-8000-00000000B009}\\") + pszSubKey +
                       "]\n@=\"" + strValue + "\"\n";
        WriteFileBytes(strReg, strText);
        return std::make_unique<RyTypeLibStore>(RyTypeLibSources{{m_dir.path()}, {strReg}});
    }
    TempDir m_dir;
};

TEST_F(ComImportPictureTest, TheLibrarysIconIsItsPicture)
{
    auto pStore = Store(nullptr, "");
    RyString strPath;
    BitmapPtr pIcon(RyCOMImport::GetIconAndPathForPkg(kWidgets, 1, 5, strPath, *pStore));
    ASSERT_TRUE(pIcon);
    EXPECT_EQ(pIcon->GetSize(), Dimension(32, 32));
    // strPath is left filled for the next lookup, which makes the IsEmpty check below show that a
    // failed call clears the caller's string.
    EXPECT_EQ(strPath.str(), m_dir.File("widgets.ocx"));
    // A version that is not registered has neither.
    BitmapPtr pNone(RyCOMImport::GetIconAndPathForPkg(kWidgets, 1, 6, strPath, *pStore));
    EXPECT_FALSE(pNone);
    EXPECT_TRUE(strPath.IsEmpty());
}

TEST_F(ComImportPictureTest, TheToolboxBitmapOfAClass)
{
    const std::string strFile = m_dir.File("widgets.ocx");
    // The value is a file path, a comma and a resource number, with a blank allowed before the
    // number. A path without a number gives no bitmap, and neither does 7, while 2 and 5 do. The
    // key ToolboxBitmap serves as well as ToolboxBitmap32.
    const struct {
        const char* pszSubKey;
        std::string strValue;
        bool fBitmap;
    } cases[] = {{"ToolboxBitmap32", strFile + ",2", true},
                 {"ToolboxBitmap32", strFile + ", 2", true},
                 {"ToolboxBitmap32", strFile + ",5", true},
                 {"ToolboxBitmap", strFile + ",2", true},
                 {"ToolboxBitmap32", strFile, false},
                 {"ToolboxBitmap32", strFile + ",7", false},
                 {nullptr, "", false}};
    for (const auto& c : cases) {
        auto pStore = Store(c.pszSubKey, c.strValue);
        BitmapPtr pBitmap(RyCOMImport::GetToolboxBitmapForUUID(kWidget, *pStore));
        // EXPECT lets the loop go on after a mismatch, and the message tells which row failed.
        EXPECT_EQ(pBitmap != nullptr, c.fBitmap) << (c.pszSubKey ? c.pszSubKey : "none") << " " << c.strValue;
    }
    // The resource named, not the file's first bitmap: 5 is 8 by 8 and green, 2 is 4 by 2.
    auto pStore = Store("ToolboxBitmap32", strFile + ",5");
    BitmapPtr pFive(RyCOMImport::GetToolboxBitmapForUUID(kWidget, *pStore));
    ASSERT_TRUE(pFive);
    EXPECT_EQ(pFive->GetSize(), Dimension(8, 8));
    EXPECT_EQ(pFive->GetPixel(3, 3), RGB(0, 160, 0));
}

TEST_F(ComImportPictureTest, AToolboxBitmapIsFittedOnTheComponentsPictureSize)
{
    auto pStore = Store("ToolboxBitmap32", m_dir.File("widgets.ocx") + ",2");
    BitmapPtr pToolbox(RyCOMImport::GetToolboxBitmapForUUID(kWidget, *pStore));
    ASSERT_TRUE(pToolbox);
    // The converted bitmap is owned separately from its source, so both are held and deleted.
    // Resource 2 is 4 by 2, yet the result must be the full 32 by 32.
    BitmapPtr pPicture(RyGetPictureService()->ConvertBitmap(pToolbox.get(), 32, 32, 0xFF00FF, 0xFF00FF));
    ASSERT_TRUE(pPicture);
    EXPECT_EQ(pPicture->GetSize(), Dimension(32, 32));
    EXPECT_FALSE(RyGetPictureService()->ConvertBitmap(nullptr, 32, 32, 0xFF00FF, 0xFF00FF));
}
