// Picture references in control texts turned into the files they name on this machine.
#include "winbase/utils/picturetext.h"

#include "winbase/tests/winbase_fixture.h"

#include <filesystem>
#include <string>

namespace {
class PictureTextTest : public WinBaseTest {
protected:
    void SetUp() override
    {
        WinBaseTest::SetUp();
        for (const char* psz : {"first", "second", "Pics"}) std::filesystem::create_directory(m_dir.File(psz));
        WriteFileBytes(m_dir.File("second/save.bmp"), "x");
        WriteFileBytes(m_dir.File("Pics/Open.bmp"), "x");
        m_pApp->callbacks().strBuildFilePath = m_dir.File("orders.bld");
        WriteFileBytes(m_dir.File("orders.bld"), "[Environment]\r\nResource Directory=" + m_dir.File("first") + ";" +
                                                     m_dir.File("second") + "\r\n");
    }
    std::string Converted(const std::string& strText)
    {
        std::string str = strText;
        ConvertPictureReferences(str);
        return str;
    }
};
} // namespace

TEST_F(PictureTextTest, AReferenceNamesTheFileItFindsHere)
{
    const std::string first = m_dir.File("first"), second = m_dir.File("second"), pics = m_dir.File("Pics");
    struct Case {
        std::string strText;
        std::string strConverted;
    };
    const Case cases[] = {
        // A bare name is found in the resource directories.
        {"444;;\\\\:save.bmp;", "444;;" + second + "/save.bmp;"},
        {"444;;C\\\\:save.bmp;", "444;;" + second + "/save.bmp;"},
        // The directories are searched for the name as written; the case is matched after.
        {"444;;\\\\:SAVE.BMP;", "444;;" + first + "/SAVE.BMP;"},
        // Found nowhere, it is placed in the first directory.
        {"444;;\\\\:none.bmp;", "444;;" + first + "/none.bmp;"},
        // A path with a folder stays as written, in the case the files have.
        {"444;;\\\\:" + pics + "/OPEN.BMP;", "444;;" + pics + "/Open.bmp;"},
        {"444;;\\\\:" + second + "/../Pics/Open.bmp;", "444;;" + second + "/../Pics/Open.bmp;"},
        // A drive of another machine stays with its path.
        {"444;;C\\\\:\\PICS\\SAVE.BMP;", "444;;C\\\\:/PICS/SAVE.BMP;"},
        // The reference runs from the ';' before the marker to the next one, or the end.
        {"444;OK;\\\\:save.bmp;\\\\:open.bmp", "444;OK;" + second + "/save.bmp;" + first + "/open.bmp"},
        {"\\\\:save.bmp", second + "/save.bmp"},
        // Texts without the marker stay as they are.
        {"444;OK;/pics/save.bmp;", "444;OK;/pics/save.bmp;"},
        {"C:\\save.bmp", "C:\\save.bmp"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Converted(c.strText), c.strConverted) << c.strText;
    // Nothing is reported: a missing picture shows as a caption only.
    EXPECT_TRUE(m_pApp->callbacks().MessageIds().empty());
}

TEST_F(PictureTextTest, WithoutResourceDirectoriesABareNameStaysBare)
{
    WriteFileBytes(m_dir.File("orders.bld"), "[Environment]\r\n");
    EXPECT_EQ(Converted("444;;\\\\:save.bmp;"), "444;;save.bmp;");
    // A marker at the very end names no file.
    EXPECT_EQ(Converted("OK;\\\\:"), "OK;");
}
