// Tools > Export > Full Action Diagram Export on a copy of the sample: one listing per
// function, the question over a folder of texts, a folder that takes
// no file, and a function whose text cannot be written.
#include "program/tests/extractfixture.h"
#include "program/tests/sample_fixture.h"

#include "program/main/jnwinmdi.h"

#include "actiondiagram/adfunc/jnadtextio.h"
#include "repository/api/ryadexport.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/object/jnobj.h"
#include "resources/ids/ui/mainframe.h"

#include "platform/rygui/rymenu.h"
#include "platform/rygui/ryscriptmodal.h"
#include "platform/ryutil/rydefault.h"

#include "testsupport/scriptedui.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {
class ADFullExportTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
    }
    void TearDown() override { m_pApp.reset(); }

    // The command through the main menu, which must offer it enabled.
    void Choose()
    {
        JnWinMDI& frame = *static_cast<JnWinMDI*>(m_pApp->pkMainFrame);
        Menu menu(kMenuMain);
        MenuInitEvt init(&menu);
        frame.Dispatch(init);
        ASSERT_TRUE(Offers(menu, kCmdFullActionDiagramExport));
        ASSERT_TRUE(menu.isEnabled(kCmdFullActionDiagramExport));
        MenuCommandEvt evt(kCmdFullActionDiagramExport, 0);
        frame.Dispatch(evt);
    }

    // The functions that have a text to write: stored and not from a library.
    static std::vector<JnObj*> Exported()
    {
        std::vector<JnObj*> functions;
        for (JnObj* pFunction : RySelectADExportFunctions(0))
            if (!pFunction->fIsFromLibrary()) functions.push_back(pFunction);
        return functions;
    }
    static std::string TextFile(const std::string& strFolder, JnObj* pFunction)
    {
        char szHex[16];
        std::snprintf(szHex, sizeof szHex, "%x", static_cast<unsigned>(pFunction->surGetSurrogate()));
        return strFolder + "/" + szHex + ".TXT";
    }

    std::unique_ptr<JnProgramApp> m_pApp;
};
} // namespace

TEST_F(ADFullExportTest, TheMenuWritesEachFunctionsListingIntoTheChosenFolder)
{
    const std::string strFolder = m_dir.File("exported");
    std::filesystem::create_directory(strFolder);
    const std::string strPicture = TarnPictureDir() + "/ad-export-done.png";
    std::filesystem::remove(strPicture);
    {
        ScriptedUi ui;
        ui.Folder(strFolder.c_str()).Message("Action diagrams have been exported.", IDOK, strPicture.c_str());
        Choose();
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_TRUE(std::filesystem::exists(strPicture));
    const std::vector<JnObj*> functions = Exported();
    ASSERT_GT(functions.size(), 20u) << "the sample's functions";
    size_t nFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(strFolder)) {
        EXPECT_EQ(entry.path().extension(), ".TXT") << entry.path() << ": nothing but the texts";
        ++nFiles;
    }
    EXPECT_EQ(nFiles, functions.size());
    // Each text is the function's listing: its full name first, its statements, the end line.
    size_t nWithStatements = 0;
    for (JnObj* pFunction : functions) {
        const std::string strText = ReadFileBytes(TextFile(strFolder, pFunction));
        // A function without a diagram (an interface's method) has an empty text.
        if (strText.empty()) continue;
        ++nWithStatements;
        char sz[JnObj::kNameBufLen] = "";
        const std::string strHead = std::string("\xAA+1 ") + pFunction->pszGetFullName(sz, sizeof sz) + "\r\n";
        EXPECT_EQ(strText.substr(0, strHead.size()), strHead) << pFunction->pszGetName();
        ASSERT_GE(strText.size(), strHead.size() + 4) << pFunction->pszGetName();
        EXPECT_EQ(strText.substr(strText.size() - 4), "@@\r\n") << pFunction->pszGetName();
    }
    EXPECT_GT(nWithStatements, 20u);
}

TEST_F(ADFullExportTest, AFolderOfTextsIsAskedForAndOneThatTakesNoFileIsSaid)
{
    // Texts there already: Cancel writes nothing.
    const std::string strFolder = m_dir.File("texts");
    std::filesystem::create_directory(strFolder);
    WriteFileBytes(strFolder + "/notes.txt", "mine");
    {
        ScriptedUi ui;
        ui.Folder(strFolder.c_str()).Message("contains .txt files that may be overwritten", IDCANCEL);
        Choose();
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(strFolder), std::filesystem::directory_iterator()), 1);

    // A folder that takes no file: the system's reason, and nothing tried. Root writes into
    // any folder, so the folder is a file's place that holds none.
    const std::string strNoFolder = m_dir.File("no-such-folder");
    {
        ScriptedUi ui;
        ui.Folder(strNoFolder.c_str()).Message("Nothing can be written into the directory", IDOK);
        Choose();
        EXPECT_EQ(ui.Pending(), 0);
        ASSERT_FALSE(ui.log.empty());
        EXPECT_NE(ui.log.back().find("No such file or directory"), std::string::npos) << ui.log.back();
    }
    EXPECT_FALSE(std::filesystem::exists(strNoFolder));

    // Mode -1 selects no function: nothing is asked after the folder.
    SetDefault("ADExport", "Mode", -1);
    ScriptedUi ui;
    ui.Folder(strFolder.c_str());
    Choose();
    EXPECT_EQ(ui.Pending(), 0);
}

TEST_F(ADFullExportTest, AFunctionWhoseTextCannotBeWrittenIsCountedAndTheOthersWritten)
{
    const std::string strFolder = m_dir.File("exported");
    std::filesystem::create_directory(strFolder);
    const std::vector<JnObj*> functions = Exported();
    ASSERT_FALSE(functions.empty());
    // A folder in the place of one function's file: its text cannot be put there.
    const std::string strBlocked = TextFile(strFolder, functions.front());
    std::filesystem::create_directory(strBlocked);
    {
        ScriptedUi ui;
        ui.Folder(strFolder.c_str())
            .Message("contains .txt files", IDOK)
            .Message(("1 of " + std::to_string(RySelectADExportFunctions(0).size()) + " action diagrams").c_str(),
                     IDOK);
        Choose();
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_TRUE(std::filesystem::is_directory(strBlocked));
    for (size_t i = 1; i < functions.size(); ++i)
        EXPECT_TRUE(std::filesystem::is_regular_file(TextFile(strFolder, functions[i]))) << functions[i]->pszGetName();
    EXPECT_GE(CountStoredMessages(*m_pApp, "could not be written"), 1);
}
