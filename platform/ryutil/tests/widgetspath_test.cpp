// File names between widget notation and normal paths, and the case a file has on disk.
#include "platform/ryutil/rywidgetspath.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {
struct Case {
    const char* pszIn;
    const char* pszOut;
};
} // namespace

TEST(WidgetsPath, WidgetNotationAndNormalPathsTurnIntoEachOther)
{
    const Case toNormal[] = {
        {"C\\\\:/pics/save.bmp", "C:/pics/save.bmp"},
        {"C\\\\:\\pics\\save.bmp", "C:/pics/save.bmp"},
        {"C\\\\:save.bmp", "C:save.bmp"},
        // The marker without a drive letter names no drive.
        {"\\\\:save.bmp", "save.bmp"},
        {"\\\\:/pics/save.bmp", "/pics/save.bmp"},
        {"/pics/save.bmp", "/pics/save.bmp"},
        {"pics\\save.bmp", "pics/save.bmp"},
        {"", ""},
    };
    for (const Case& c : toNormal) {
        RyString str(c.pszIn);
        EXPECT_STREQ(WidgetsPathToNormalPath(str), c.pszOut) << c.pszIn;
        EXPECT_EQ(str.str(), c.pszOut);
    }
    const Case toWidgets[] = {
        {"C:/pics/save.bmp", "C\\\\:/pics/save.bmp"},
        {"C:\\pics\\save.bmp", "C\\\\:/pics/save.bmp"},
        {"C:save.bmp", "C\\\\:save.bmp"},
        {"/pics/save.bmp", "/pics/save.bmp"},
        {"save.bmp", "save.bmp"},
        // A colon further on is no drive.
        {"pics/a:b.bmp", "pics/a:b.bmp"},
        {"", ""},
    };
    for (const Case& c : toWidgets) {
        RyString str(c.pszIn);
        EXPECT_STREQ(NormalPathToWidgetsPath(str), c.pszOut) << c.pszIn;
        RyString strBack(str);
        WidgetsPathToNormalPath(strBack);
        RyString strNormal(c.pszIn);
        for (char& ch : strNormal.str())
            if (ch == '\\') ch = '/';
        EXPECT_EQ(strBack.str(), strNormal.str()) << c.pszIn;
    }
}

TEST(WidgetsPath, AConvertedFileNameTakesTheCaseOfTheFilesOnDisk)
{
    TempDir dir;
    std::filesystem::create_directories(dir.File("Pics/Small"));
    WriteFileBytes(dir.File("Pics/Small/Save.bmp"), "x");
    WriteFileBytes(dir.File("Pics/open.BMP"), "x");
    const std::string root = dir.path();
    struct PathCase {
        std::string strIn;
        std::string strOut;
    };
    const PathCase cases[] = {
        {root + "/Pics/Small/Save.bmp", root + "/Pics/Small/Save.bmp"},
        {root + "/PICS/SMALL/SAVE.BMP", root + "/Pics/Small/Save.bmp"},
        {root + "\\pics\\small\\save.bmp", root + "/Pics/Small/Save.bmp"},
        {root + "/pics/OPEN.bmp", root + "/Pics/open.BMP"},
        // A part found nowhere leaves the rest as written.
        {root + "/pics/none/SAVE.BMP", root + "/Pics/none/SAVE.BMP"},
        {root + "/nothing.bmp", root + "/nothing.bmp"},
        {"", ""},
    };
    for (const PathCase& c : cases) {
        RyString str(c.strIn);
        EXPECT_STREQ(MakeConvertedFileName(str), c.strOut.c_str()) << c.strIn;
    }
}
