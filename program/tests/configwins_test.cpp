// The variants, national languages and levels windows, in the started program on a copy of
// the sample logged in by File > Login: sorted rows, refused duplicates, the base records
// kept, renames that move, unedited OKs that change nothing, the tables saved for the next
// login, and the read-only view of a developer.
#include "program/main/jnwinmdi.h"
#include "program/main/users/jnwingrpmdlwin.h"
#include "program/main/version/jnwinconfigwin.h"
#include "program/tests/sample_fixture.h"

#include "platform/rygui/rymenu.h"
#include "platform/rygui/ryscriptmodal.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rytext.h"
#include "repository/metadata/jnbasicobj.h"
#include "testsupport/scriptedui.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/error/errstore.h"
#include "resources/ryresids.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPixmap>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {
class ConfigWindowsTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        RySetProfileFile(m_dir.File("Tarn.ini").c_str());
    }
    void TearDown() override
    {
        Stop();
        RySetProfileFile(nullptr);
    }
    JnWinGrpMdlWin* Start(const char* pszUser = "ADMIN")
    {
        m_pApp = MakeApp({Model()});
        EXPECT_TRUE(m_pApp->InitInstance());
        return LogInByMenu(m_pApp->pkMainFrame, pszUser);
    }
    void Stop()
    {
        if (!m_pApp) return;
        if (JnWinGrpMdlWin* pWin = JnWinGrpMdlWin::pkCurrent()) {
            pWin->ClearChanged();
            pWin->CloseWindow();
        }
        if (auto* pFrame = dynamic_cast<JnWinMDI*>(m_pApp->pkMainFrame)) {
            pFrame->fCloseLocalMDL(0);
            pFrame->CleanUpWindows();
        }
        m_pApp.reset();
    }
    static void Command(Window& win, int iId)
    {
        MenuCommandEvt evt(iId, 0);
        win.Dispatch(evt);
    }
    // The window that the group model window's command opened.
    template <class W> static W* Open(JnWinGrpMdlWin& grpWin, int iCommand)
    {
        Command(grpWin, iCommand);
        W* pFound = nullptr;
        for (JnWinGrpMdlChildWin* p : grpWin.rkGetChildren())
            if (auto* pWin = dynamic_cast<W*>(p)) pFound = pWin;
        return pFound;
    }
    // Each row's visible fields, trimmed and joined by "|".
    static std::vector<std::string> Rows(JnWinConfigWin& win)
    {
        std::vector<int> fields = {33, 256};
        if (win.rkGetKind().fSeqNo) fields = {33, 33, 256};
        std::vector<std::string> rows;
        unsigned char record[kJnGridMaxRecord];
        for (int i = 0; i < win.Grid().GetCount(); ++i) {
            if (!win.Grid().GetRecord(record, i)) continue;
            std::string str;
            const char* p = reinterpret_cast<const char*>(record) + 4;
            for (int iField : fields) {
                str += (str.empty() ? "" : "|") + TrimBlanks(std::string(p, strnlen(p, iField)));
                p += iField;
            }
            rows.push_back(str);
        }
        return rows;
    }
    static std::vector<std::string> Names(JnWinConfigWin& win)
    {
        std::vector<std::string> names;
        for (JnBasicObject* p : win.Records()) names.push_back(p->pszGetSimpleName());
        return names;
    }
    static int RowOf(JnWinConfigWin& win, const char* pszName)
    {
        std::vector<std::string> names = Names(win);
        auto it = std::find(names.begin(), names.end(), pszName);
        return it == names.end() ? -1 : static_cast<int>(it - names.begin());
    }
    static std::vector<int> Enabled(JnWinConfigWin& win)
    {
        const JnWinConfigWin::Kind& k = win.rkGetKind();
        Menu* pMenu = win.GetMenu();
        MenuInitEvt init(pMenu);
        win.MenuInit(init);
        std::vector<int> ids;
        for (int iId : {k.iItem, k.iAdd, k.iChange, k.iDelete})
            if (iId && pMenu->isEnabled(iId)) ids.push_back(iId);
        return ids;
    }
    // The add or change dialog filled and OKed: whether it closed.
    static bool Edit(JnWinConfigWin& win, int iCommand, int iDialog, const char* pszName, const char* pszDescription,
                     const char* pszSeqNo = nullptr)
    {
        bool fEnded = false;
        ScriptedUi ui;
        ui.Dialog(iDialog, [&](RyDialogDriver& d) {
            if (pszName) d.Type(kCtlConfigName, pszName);
            if (pszSeqNo) d.Type(kCtlConfigSeqNo, pszSeqNo);
            if (pszDescription) d.Type(kCtlConfigDescription, pszDescription);
            d.Press(IDOK);
            fEnded = d.isEnded();
            if (!fEnded) d.Press(IDCANCEL);
        });
        Command(win, iCommand);
        EXPECT_EQ(ui.Pending(), 0);
        return fEnded;
    }
    static void Delete(JnWinConfigWin& win, const char* pszName, int iAnswer)
    {
        win.Grid().ChangeCurrentIndex(RowOf(win, pszName));
        ScriptedUi ui;
        ui.Message(pszName, iAnswer);
        Command(win, win.rkGetKind().iDelete);
        EXPECT_EQ(ui.Pending(), 0);
    }
    static bool Sorted(const std::vector<std::string>& names)
    {
        return std::is_sorted(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            return RyStrCmpI(a.c_str(), b.c_str()) < 0;
        });
    }
    int LastError() const { return m_pApp->pkErrStore->GetLastErrorId(); }
    void Picture(JnWinConfigWin& win, const char* pszFile)
    {
        QMainWindow* pMain = m_pApp->pkMainFrame->MainWindow();
        pMain->resize(1000, 560);
        QWidget* pSub = win.Handle();
        while (pSub && !qobject_cast<QMdiSubWindow*>(pSub)) pSub = pSub->parentWidget();
        if (pSub) {
            pSub->setGeometry(260, 90, 640, 260);
            pSub->raise();
        }
        QApplication::processEvents();
        EXPECT_TRUE(pMain->grab().save(QString::fromStdString(TarnPictureDir() + "/" + pszFile)));
    }

    std::unique_ptr<JnProgramApp> m_pApp;
};
} // namespace

TEST_F(ConfigWindowsTest, VariantsAndLanguagesAddAtTheirSortedPlaceRefuseDuplicatesAndKeepTheBase)
{
    JnWinGrpMdlWin* pGrpWin = Start();
    ASSERT_NE(pGrpWin, nullptr);
    auto* pVariants = Open<JnWinVarient>(*pGrpWin, kCmdVariants);
    ASSERT_NE(pVariants, nullptr);
    EXPECT_EQ(pVariants->GetCaption().str(), "Variants");
    const size_t nBefore = Names(*pVariants).size();
    ASSERT_GE(nBefore, 1u);

    EXPECT_TRUE(Edit(*pVariants, kCmdVariantAdd, kDlgAddVariant, "Mobile", "Phones and tablets"));
    std::vector<std::string> names = Names(*pVariants);
    EXPECT_EQ(names.size(), nBefore + 1);
    EXPECT_TRUE(Sorted(names));
    const std::vector<std::string> rows = Rows(*pVariants);
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Mobile|Phones and tablets"), rows.end());
    EXPECT_TRUE(pGrpWin->fHasBeenChanged());

    // Another case is the same name: logged, the dialog stays open, nothing is added.
    EXPECT_FALSE(Edit(*pVariants, kCmdVariantAdd, kDlgAddVariant, "mobile", ""));
    EXPECT_EQ(LastError(), kMsgVariantExists);
    EXPECT_EQ(Names(*pVariants).size(), nBefore + 1);
    // An empty name only beeps.
    {
        ScriptedUi ui;
        ui.Dialog(kDlgAddVariant, [&](RyDialogDriver& d) {
            d.Type(kCtlConfigDescription, "no name");
            d.Press(IDOK);
            EXPECT_FALSE(d.isEnded());
            d.Press(IDCANCEL);
        });
        Command(*pVariants, kCmdVariantAdd);
        EXPECT_EQ(ui.iBeeps, 1);
    }

    // The base variant stays; the added one may go.
    JnBasicObject* pBase = nullptr;
    for (JnBasicObject* p : pVariants->Records())
        if (p->fIsZeroId()) pBase = p;
    ASSERT_NE(pBase, nullptr);
    const std::string strBase = pBase->pszGetSimpleName();
    pVariants->Grid().ChangeCurrentIndex(RowOf(*pVariants, strBase.c_str()));
    EXPECT_EQ(Enabled(*pVariants), (std::vector<int>{kCmdVariantAdd, kCmdVariantChange}));
    Command(*pVariants, kCmdVariantDelete);
    EXPECT_NE(RowOf(*pVariants, strBase.c_str()), -1);

    // Renamed, the record moves to its sorted place; its own name is no clash.
    pVariants->Grid().ChangeCurrentIndex(RowOf(*pVariants, "Mobile"));
    EXPECT_EQ(Enabled(*pVariants), (std::vector<int>{kCmdVariantAdd, kCmdVariantChange, kCmdVariantDelete}));
    EXPECT_TRUE(Edit(*pVariants, kCmdVariantChange, kDlgAddVariant, "AAA Mobile", nullptr));
    EXPECT_EQ(Names(*pVariants).front(), "AAA Mobile");
    EXPECT_EQ(Rows(*pVariants).front(), "AAA Mobile|Phones and tablets");
    pVariants->Grid().ChangeCurrentIndex(0);
    EXPECT_TRUE(Edit(*pVariants, kCmdVariantChange, kDlgAddVariant, "aaa mobile", nullptr));
    EXPECT_EQ(Names(*pVariants).front(), "aaa mobile");

    // OK without an edit changes nothing.
    Command(*pGrpWin, kCmdSaveGroupModelTables);
    ASSERT_FALSE(pGrpWin->fHasBeenChanged());
    pVariants->Grid().ChangeCurrentIndex(0);
    EXPECT_TRUE(Edit(*pVariants, kCmdVariantChange, kDlgAddVariant, nullptr, nullptr));
    EXPECT_FALSE(pGrpWin->fHasBeenChanged());
    Picture(*pVariants, "variants.png");

    // No keeps the record, Yes deletes it.
    Delete(*pVariants, "aaa mobile", IDNO);
    EXPECT_NE(RowOf(*pVariants, "aaa mobile"), -1);
    EXPECT_FALSE(pGrpWin->fHasBeenChanged());
    Delete(*pVariants, "aaa mobile", IDYES);
    EXPECT_EQ(RowOf(*pVariants, "aaa mobile"), -1);
    EXPECT_EQ(Names(*pVariants).size(), nBefore);
    EXPECT_TRUE(pGrpWin->fHasBeenChanged());

    // The languages window works alike, with its own message and base record.
    auto* pLanguages = Open<JnWinLanguage>(*pGrpWin, kCmdNationalLanguages);
    ASSERT_NE(pLanguages, nullptr);
    EXPECT_EQ(pLanguages->GetCaption().str(), "National Languages");
    EXPECT_TRUE(Edit(*pLanguages, kCmdLanguageAdd, kDlgAddLanguage, "Welsh", "Cymraeg"));
    EXPECT_FALSE(Edit(*pLanguages, kCmdLanguageAdd, kDlgAddLanguage, "WELSH", ""));
    EXPECT_EQ(LastError(), kMsgLanguageExists);
    EXPECT_TRUE(Sorted(Names(*pLanguages)));
    for (JnBasicObject* p : pLanguages->Records()) {
        pLanguages->Grid().ChangeCurrentIndex(RowOf(*pLanguages, p->pszGetSimpleName()));
        const std::vector<int> enabled = Enabled(*pLanguages);
        EXPECT_EQ(std::count(enabled.begin(), enabled.end(), kCmdLanguageDelete), p->fIsZeroId() ? 0 : 1)
            << p->pszGetSimpleName();
    }
}

TEST_F(ConfigWindowsTest, LevelsAreUniqueBySequenceNumberSavedForTheNextLoginAndReadOnlyForADeveloper)
{
    JnWinGrpMdlWin* pGrpWin = Start();
    ASSERT_NE(pGrpWin, nullptr);
    auto* pLevels = Open<JnWinLevel>(*pGrpWin, kCmdLevels);
    ASSERT_NE(pLevels, nullptr);
    EXPECT_EQ(pLevels->GetCaption().str(), "Levels");
    EXPECT_TRUE(Edit(*pLevels, kCmdLevelAdd, kDlgAddLevel, "Field", "Field trials", "7007"));
    EXPECT_TRUE(Edit(*pLevels, kCmdLevelAdd, kDlgAddLevel, "Pilot", "Pilot sites", "5005"));
    // The sequence number orders the rows.
    std::vector<std::string> rows = Rows(*pLevels);
    const auto itPilot = std::find(rows.begin(), rows.end(), "5005|Pilot|Pilot sites");
    const auto itField = std::find(rows.begin(), rows.end(), "7007|Field|Field trials");
    ASSERT_NE(itPilot, rows.end());
    ASSERT_NE(itField, rows.end());
    EXPECT_LT(itPilot, itField);

    // A second number 5005, under another name, is refused; so is the name in another case;
    // an empty number beeps.
    EXPECT_FALSE(Edit(*pLevels, kCmdLevelAdd, kDlgAddLevel, "Other", "", "5005"));
    EXPECT_EQ(LastError(), kMsgLevelSeqNoExists);
    EXPECT_FALSE(Edit(*pLevels, kCmdLevelAdd, kDlgAddLevel, "PILOT", "", "6006"));
    EXPECT_EQ(LastError(), kMsgLevelExists);
    {
        ScriptedUi ui;
        ui.Dialog(kDlgAddLevel, [&](RyDialogDriver& d) {
            d.Type(kCtlConfigName, "Nothing");
            d.Press(IDOK);
            EXPECT_FALSE(d.isEnded());
            d.Press(IDCANCEL);
        });
        Command(*pLevels, kCmdLevelAdd);
        EXPECT_EQ(ui.iBeeps, 1);
    }
    // Changing the number moves the row; keeping its own number is no clash.
    pLevels->Grid().ChangeCurrentIndex(RowOf(*pLevels, "Pilot"));
    EXPECT_TRUE(Edit(*pLevels, kCmdLevelChange, kDlgAddLevel, nullptr, nullptr, "9009"));
    rows = Rows(*pLevels);
    EXPECT_EQ(rows.back(), "9009|Pilot|Pilot sites");
    pLevels->Grid().ChangeCurrentIndex(RowOf(*pLevels, "Pilot"));
    EXPECT_TRUE(Edit(*pLevels, kCmdLevelChange, kDlgAddLevel, "Pilots", nullptr, nullptr));
    Delete(*pLevels, "Field", IDYES);
    Picture(*pLevels, "levels.png");

    auto* pVariants = Open<JnWinVarient>(*pGrpWin, kCmdVariants);
    ASSERT_NE(pVariants, nullptr);
    EXPECT_TRUE(Edit(*pVariants, kCmdVariantAdd, kDlgAddVariant, "Kiosk", "Shop terminals"));
    Command(*pGrpWin, kCmdSaveGroupModelTables);
    EXPECT_FALSE(pGrpWin->fHasBeenChanged());
    const std::vector<std::string> levelRows = Rows(*pLevels);
    const std::vector<std::string> variantRows = Rows(*pVariants);
    Stop();

    // The next login, as a developer: the same rows, only looking.
    pGrpWin = Start("DEVELOPER");
    ASSERT_NE(pGrpWin, nullptr);
    pLevels = Open<JnWinLevel>(*pGrpWin, kCmdLevels);
    pVariants = Open<JnWinVarient>(*pGrpWin, kCmdVariants);
    ASSERT_NE(pLevels, nullptr);
    ASSERT_NE(pVariants, nullptr);
    EXPECT_EQ(Rows(*pLevels), levelRows);
    EXPECT_EQ(Rows(*pVariants), variantRows);
    EXPECT_EQ(RowOf(*pLevels, "Field"), -1);
    EXPECT_NE(std::find(levelRows.begin(), levelRows.end(), "9009|Pilots|Pilot sites"), levelRows.end());
    pLevels->Grid().ChangeCurrentIndex(RowOf(*pLevels, "Pilots"));
    EXPECT_EQ(Enabled(*pLevels), (std::vector<int>{kCmdLevelAuthorizedUsers}));
    pVariants->Grid().ChangeCurrentIndex(RowOf(*pVariants, "Kiosk"));
    EXPECT_EQ(Enabled(*pVariants), (std::vector<int>{}));
    // The commands themselves, as a key would send them, change nothing.
    Command(*pVariants, kCmdVariantDelete);
    Command(*pVariants, kCmdVariantAdd);
    Command(*pLevels, kCmdLevelDelete);
    EXPECT_EQ(Rows(*pVariants), variantRows);
    EXPECT_EQ(Rows(*pLevels), levelRows);
    EXPECT_FALSE(pGrpWin->fHasBeenChanged());
}
