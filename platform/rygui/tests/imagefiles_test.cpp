// Picture files: which files hold a picture, Windows metafiles converted into BMP files, and
// report bitmaps with their natural size.
#include "platform/rygui/ryimagefiles.h"
#include "platform/rygui/tests/guitest.h"
#include "platform/ryutil/rybytes.h"
#include "testsupport/tempdir.h"

#include <QImage>

#include <string>

namespace {
// Builds a tiny Windows metafile byte by byte and writes it beside PNG, BMP and text files in a
// temporary folder, to check how picture files are recognised, converted and loaded. The byte
// helpers feed Record, and Metafile joins the records behind two headers whose sizes and checksum
// must agree with them. Both tests then hand file paths to the picture functions and compare the
// answers with the sizes built in here.
std::string Le16(int i) { return {static_cast<char>(i & 0xFF), static_cast<char>((i >> 8) & 0xFF)}; }
std::string Le32(uint32_t u)
{
    return {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF), static_cast<char>((u >> 16) & 0xFF),
            static_cast<char>(u >> 24)};
}
// The size is counted in 16-bit words and includes the record's own head: two words of size and
// one of function. Four parameters therefore give 7.
std::string Record(int iFunction, std::initializer_list<int> params)
{
    std::string str = Le32(static_cast<uint32_t>(3 + params.size())) + Le16(iFunction);
    for (int i : params) str += Le16(i);
    return str;
}

// A placeable metafile of 100 by 50 units at 96 units per inch: a red rectangle on it.
std::string Metafile()
{
    // Vertical values come before horizontal ones in the parameters, so the extent of 100 by 50 is
    // written as 50, 100.
    std::string strRecords = Record(0x020B, {0, 0}) + Record(0x020C, {50, 100}) +
                             Record(0x02FC, {0, 0x00FF, 0x0000, 0}) + Record(0x012D, {0}) +
                             Record(0x041B, {50, 100, 0, 0}) + Record(0x0000, {});
    // The 9 is this header's own length in words. The records add 31, so the total stored is 40;
    // the 7 is the longest record, three words of head and four parameters.
    std::string strHeader = Le16(1) + Le16(9) + Le16(0x0300) + Le32(static_cast<uint32_t>(9 + strRecords.size() / 2)) +
                            Le16(1) + Le32(7) + Le16(0);
    std::string strPlaceable =
        Le32(0x9AC6CDD7u) + Le16(0) + Le16(0) + Le16(0) + Le16(100) + Le16(50) + Le16(96) + Le32(0);
    // The checksum is the XOR of the ten words before it, here 0x5727. It must be taken before it
    // is appended, and changing a size above changes it too.
    int iSum = 0;
    for (size_t i = 0; i < strPlaceable.size(); i += 2)
        iSum ^= RyGetLE16(reinterpret_cast<const uint8_t*>(strPlaceable.data() + i));
    return strPlaceable + Le16(iSum) + strHeader + strRecords;
}

class ImageFileTest : public GuiTest {
protected:
    TempDir m_dir;
};
} // namespace

TEST_F(ImageFileTest, PicturesAreKnownByTheirContent)
{
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(QString::fromStdString(m_dir.File("a.png")), "PNG"));
    ASSERT_TRUE(image.save(QString::fromStdString(m_dir.File("b.bmp")), "BMP"));
    WriteFileBytes(m_dir.File("c.wmf"), Metafile());
    WriteFileBytes(m_dir.File("d.txt"), "not a picture\n");
    // Thirty bytes keep the 22 bytes of the placeable header and 8 of the 18 that follow, so no
    // record is left.
    WriteFileBytes(m_dir.File("e.wmf"), Metafile().substr(0, 30));
    ASSERT_EQ(RyGetImageFileService() != nullptr, true) << "the window layer installs the service";

    struct Case {
        const char* pszName;
        int iSupported;
    };
    for (Case c : {Case{"a.png", 1}, Case{"b.bmp", 1}, Case{"c.wmf", 1}, Case{"d.txt", 0}, Case{"missing.png", 0}})
        EXPECT_EQ(CheckIfImageFormatIsSupported(m_dir.File(c.pszName).c_str()), c.iSupported) << c.pszName;

    auto pPng = LoadReportBitmap(m_dir.File("a.png").c_str());
    ASSERT_NE(pPng, nullptr);
    EXPECT_EQ(pPng->iWidth, 8);
    EXPECT_EQ(pPng->iHeight, 4);
    EXPECT_EQ(LoadReportBitmap(m_dir.File("d.txt").c_str()), nullptr);
    EXPECT_EQ(LoadReportBitmap(m_dir.File("e.wmf").c_str()), nullptr) << "a cut metafile";
    EXPECT_FALSE(ConvertImageFile(m_dir.File("d.txt").c_str(), m_dir.path().c_str()));
}

TEST_F(ImageFileTest, AMetafileBecomesABitmapOfItsNaturalSize)
{
    WriteFileBytes(m_dir.File("chart.wmf"), Metafile());
    std::string strTarget;
    ASSERT_TRUE(ConvertImageFile(m_dir.File("chart.wmf").c_str(), m_dir.path().c_str(), strTarget));
    EXPECT_EQ(strTarget, m_dir.File("chart.bmp"));
    EXPECT_EQ(ReadFileBytes(strTarget).substr(0, 2), "BM");

    auto pBitmap = LoadReportBitmap(strTarget.c_str());
    ASSERT_NE(pBitmap, nullptr);
    EXPECT_EQ(pBitmap->iWidth, 100);
    EXPECT_EQ(pBitmap->iHeight, 50);
    // The cast is unchecked and relies on the loader returning a RyImageBitmap.
    const auto& image = static_cast<RyImageBitmap&>(*pBitmap).bitmap.Image();
    // The middle of the 100 by 50 picture is tested because it lies inside the rectangle, away
    // from its outline.
    EXPECT_EQ(QColor(image.pixel(50, 25)), QColor(Qt::red)) << "the rectangle is drawn";
}
