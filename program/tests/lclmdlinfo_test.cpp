// The program on scratch copies of the sample: File > Information before and after the login to
// the group model, read from the dialog's grid.
#include "program/tests/sample_fixture.h"

#include "program/main/jnwininfodlg.h"
#include "program/main/jnwinmdi.h"
#include "program/main/users/jnwingrpmdlwin.h"

#include "platform/rygui/ryscriptmodal.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "testsupport/scriptedui.h"
#include "testsupport/tempdir.h"
#include "winbase/controls/jnwinhgrid.h"
#include "resources/ids/ui/groupmodel.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/modeleditor.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {
using Rows = std::map<std::string, std::pair<std::string, std::string>>;

// Strips spaces and NULs from the end only, so "Yes  " becomes "Yes" while leading and inner
// blanks stay. A text of nothing but blanks becomes empty, which is how Shown recognises a row
// without a property.
std::string Trim(std::string s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
    return s;
}

// Each test opens an information dialog, copies its grid into a map from property to value and
// comment, and checks that map after the dialog has closed. Shown does the common work: it queues
// a script for the dialog, runs the caller's action that opens it, and lets the script read the
// rows and press OK. Information is the same path entered through the main frame's menu command. A
// map is a snapshot, so a test that changes the program's state has to open the dialog again.
class LocalModelInfoTest : public SampleTest {
protected:
    void TearDown() override
    {
        // The group model window goes first, while the program it belongs to still runs; a test
        // that never logged in has none.
        if (JnWinGrpMdlWin* pWin = JnWinGrpMdlWin::pkCurrent()) pWin->CloseWindow();
        if (m_pApp) m_pApp->ExitInstance();
        // The program object is destroyed before the base class tears down what it was started on.
        m_pApp.reset();
        SampleTest::TearDown();
    }
    // File > Information through the main frame; the rows with non-empty properties, and the
    // picture when one is named.
    Rows Information(const char* pszPicture = nullptr)
    {
        return Shown(
            [&] {
                MenuCommandEvt evt(kCmdInformation, 0);
                m_pApp->pkMainFrame->Dispatch(evt);
            },
            pszPicture);
    }
    // The dialog's object help button shows for an object only.
    Rows Shown(const std::function<void()>& fnShow, const char* pszPicture = nullptr, bool fObject = false,
               std::vector<std::array<std::string, 3>>* pInOrder = nullptr)
    {
        Rows rows;
        // Without this flag a dialog that never opened would look like one with an empty grid.
        bool fSeen = false;
        ScriptedUi ui;
        ui.Dialog(kDlgInformation, [&](RyDialogDriver& d) {
            fSeen = true;
            EXPECT_EQ(d.isVisible(kCtlObjectHelp), fObject);
            JnWinHgrid& grid = static_cast<JnWinInfoDialog*>(d.Dialog())->Grid();
            for (int i = 0; i < grid.GetCount(); ++i) {
                // Zeroed afresh for each row, so nothing of the previous record can show through.
                unsigned char record[kJnGridMaxRecord] = {};
                grid.GetRecord(record, i);
                // The texts start 4 bytes into the record in fields of 33, 128 and 128 bytes,
                // hence the offsets 0, 33 and 161 (33 + 128). strnlen stops at the field's end
                // when a text fills it without a terminator.
                const char* p = reinterpret_cast<const char*>(record + 4);
                const std::string strProperty = Trim(std::string(p, strnlen(p, 33)));
                const std::string strValue = Trim(std::string(p + 33, strnlen(p + 33, 128)));
                const std::string strComment = Trim(std::string(p + 161, strnlen(p + 161, 128)));
                // The list keeps what the map loses: the grid's order, rows without a property,
                // and earlier rows whose property comes again.
                if (pInOrder) pInOrder->push_back({strProperty, strValue, strComment});
                if (!strProperty.empty()) rows[strProperty] = {strValue, strComment};
            }
            if (pszPicture) {
                EXPECT_TRUE(d.Widget()->grab().save(QString::fromStdString(TarnPictureDir() + "/" + pszPicture)));
            }
            d.Press(IDOK);
        });
        // The script must be in place by now, because the dialog is answered while this call runs.
        fnShow();
        EXPECT_TRUE(fSeen);
        return rows;
    }
    std::unique_ptr<JnProgramApp> m_pApp;
};
} // namespace

TEST_F(LocalModelInfoTest, FileInformationTellsTheFileTheUserAndWhetherTheGroupModelIsLoggedIn)
{
    m_pApp = MakeApp({Model()});
    ASSERT_TRUE(m_pApp->InitInstance());
    ASSERT_NE(JnAppLocalMdl(), nullptr);
    struct stat st {};
    // The expected size is read from the file itself, so the test doesn't depend on how large the
    // sample is.
    ASSERT_EQ(stat(Model().c_str(), &st), 0);
    Rows rows = Information("local-model-info.png");
    EXPECT_EQ(rows["File"].second, std::to_string(st.st_size) + " Bytes");
    // In each pair first is the value column and second the comment column.
    EXPECT_EQ(rows["User"].first, "DEVELOPER");
    EXPECT_NE(rows["User"].second, "<Unknown>");
    EXPECT_EQ(rows["Group Model"].second, "Not logged in");
    EXPECT_TRUE(rows.count("Statistics") && rows.count("By type:-"));

    ASSERT_NE(LogInByMenu(m_pApp->pkMainFrame), nullptr);
    EXPECT_EQ(Information()["Group Model"].second, "Logged in");
}

// With the group model loaded, a sample object tells who made and last changed it and when; a
// new object tells neither.
TEST_F(LocalModelInfoTest, AnObjectOfTheLoadedGroupModelTellsWhoCreatedAndLastChangedIt)
{
    m_pApp = MakeApp({Model()});
    ASSERT_TRUE(m_pApp->InitInstance());
    JnObj* pCustomer = pk_TYPE_Entity->FindObjectByObName("Customer", nullptr, nullptr, -1, 0);
    ASSERT_NE(pCustomer, nullptr);
    ASSERT_FALSE(pCustomer->fIsNewObject());
    Rows rows = Shown([&] { ShowObjectInfo(pCustomer, nullptr); }, nullptr, true);
    // count() is used because rows[...] would insert the missing key and hide its absence.
    EXPECT_EQ(rows.count("Created By"), 0u) << "no group model loaded";

    // Connected directly, without the login dialog. It stays alive to the end of the test, so the
    // rows missing for the new object below are due to the object and not to an absent group
    // model.
    auto pGrpMdl = std::make_unique<JnGrpMdl>(GroupModel().c_str(), "DEVELOPER", "");
    ASSERT_TRUE(pGrpMdl->IsConnected());
    rows = Shown([&] { ShowObjectInfo(pCustomer, nullptr); }, nullptr, true);
    for (const char* psz : {"Created By", "Created On", "Last Changed By", "Last Changed On"}) {
        // Checked before the lookup below, which would otherwise create an empty entry.
        ASSERT_TRUE(rows.count(psz)) << psz;
        EXPECT_FALSE(rows[psz].first.empty()) << psz;
    }
    EXPECT_EQ(rows["Created By"].first, "DEVELOPER");
    EXPECT_NE(rows["Created On"].first, "<Unknown>");
    EXPECT_NE(rows["Created On"].first.find(" - "), std::string::npos) << rows["Created On"].first;

    JnObj* pNew = JnAppLocalMdl()->NewObject("Prospect", pk_TYPE_Entity, nullptr);
    ASSERT_NE(pNew, nullptr);
    rows = Shown([&] { ShowObjectInfo(pNew, nullptr); }, nullptr, true);
    EXPECT_EQ(rows.count("Created By") + rows.count("Last Changed On"), 0u);
    EXPECT_EQ(rows["Newly Created"].first, "Yes");
    for (const char* psz : {"Modified", "Triples Extracted", "Large Property Extracted"})
        EXPECT_EQ(rows[psz].first, "No") << psz;
}

// The group model window's Information: the model's creation and last update, the read locks
// of others (its own read lock left out) and the counts read from its files.
TEST_F(LocalModelInfoTest, TheGroupModelsInformationCountsOtherReadLocksAndWhatItsFilesHold)
{
    m_pApp = MakeApp({Model()});
    ASSERT_TRUE(m_pApp->InitInstance());
    JnWinGrpMdlWin* pWin = LogInByMenu(m_pApp->pkMainFrame);
    ASSERT_NE(pWin, nullptr);
    std::vector<std::array<std::string, 3>> inOrder;
    auto information = [&](const char* pszPicture) {
        // Shown only appends, so rows of an earlier opening would shift the fixed positions read
        // below.
        inOrder.clear();
        return Shown(
            [&] {
                MenuCommandEvt evt(kCmdGroupModelInformation, 0);
                pWin->Dispatch(evt);
            },
            pszPicture, false, &inOrder);
    };
    Rows rows = information("group-model-info.png");
    EXPECT_EQ(rows["Path"].first, pWin->pkGetGrpMdl()->sMdlPath().c_str());
    // rfind with position 0 tests for a prefix: it gives 0 only when the text starts with it.
    EXPECT_EQ(rows["Path"].second.rfind("Created: ", 0), 0u) << rows["Path"].second;
    EXPECT_EQ(rows["Last Updated"].second.rfind("By: ", 0), 0u) << rows["Last Updated"].second;
    EXPECT_EQ(rows["Read Locks, besides me"].first, "0");
    ASSERT_TRUE(rows.count("Statistics"));
    EXPECT_GT(std::stol(rows["Statistics"].first), 0);
    // The triple and large-property rows follow the statistics without a property.
    ASSERT_GE(inOrder.size(), 6u);
    // Positions 4 and 5 in grid order, hence the check for at least six rows. These rows have no
    // property, so the map can't supply them.
    const auto& triples = inOrder[4];
    const auto& props = inOrder[5];
    EXPECT_TRUE(triples[0].empty() && triples[1].find(" Triple") != std::string::npos) << triples[1];
    // stol reads the leading digits and stops at the blank before " Triple".
    EXPECT_GT(std::stol(triples[1]), 0);
    EXPECT_TRUE(props[0].empty() && props[1].find(" Large Propert") != std::string::npos) << props[1];
    EXPECT_NE(props[2].find("Major LP(s)"), std::string::npos) << props[2];

    // Two other developers hold read locks.
    const std::string strLocks = GroupModel() + "/locks";
    // The files are empty, so it is their presence in the folder that raises the count from 0 to
    // 2.
    WriteFileBytes(strLocks + "/0badf00d.rlk", "");
    WriteFileBytes(strLocks + "/0badf00e.rlk", "");
    EXPECT_EQ(information(nullptr)["Read Locks, besides me"].first, "2");
    std::remove((strLocks + "/0badf00d.rlk").c_str());
    std::remove((strLocks + "/0badf00e.rlk").c_str());
}
