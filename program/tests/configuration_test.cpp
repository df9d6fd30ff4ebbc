// The model configuration dialog, scripted on a local model made from a group model with two
// versions, two levels, two languages and two variants: the rows and their drop-down cells,
// the default level of a version, OK and its refusal of an incomplete entry, a level the user
// may not change, and the saved configurations, by name, after a reopening of the model.
#include "program/main/rydlltoappcallbacks.h"
#include "program/main/version/ryconfiggriddlg.h"
#include "program/tests/programfixture.h"

#include "repository/grpmdl/jngrpmdl.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnloadprop.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/jnsurrogate.h"
#include "winbase/utils/stock.h"

#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/rydefault.h"
#include "resources/ids/objects.h"
#include "resources/ids/ui/version.h"
#include "resources/ids/version.h"
#include "testsupport/metamodel.h"
#include "testsupport/scriptedui.h"
#include "testsupport/tempdir.h"

#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QCoreApplication>
#include <QTableView>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
using Dlg = RyConfigurationGridDialog;
constexpr int kId = 1;

void Append(const std::string& strFile, const std::string& strLines)
{
    std::ofstream out(strFile, std::ios::app | std::ios::binary);
    out << strLines;
}

class ConfigurationTest : public testing::Test {
protected:
    void SetUp() override
    {
        TarnEnsureGuiTestApplication();
        RySetProfileFile(dir.File("Tarn.ini").c_str());
        ASSERT_EQ(JnGrpMdl::fCreateFirstModel(strPath.c_str(), kId, ""), 1);
        // Beside the seed's version Base with its level Development: a version Release with
        // the same level, a level Production that lists no user, a language and a variant.
        const std::string strTail = "\t-1\t-1\t-1\t-1\t-1\t";
        // A line: number, id, five values, the count of the child lines after it, name and
        // description.
        std::ofstream(strPath + "/version.tab", std::ios::binary)
            << "-1\t1" << strTail << "2\tBase\tFirst version\n1\n2\n"
            << "-1\t2" << strTail << "1\tRelease\tSecond version\n1\n";
        Append(strPath + "/levels.tab", "2\t2" + strTail + "0\tProduction\tReleased work\n");
        Append(strPath + "/lang.tab", "-1\t1" + strTail + "0\tFrench\tFrench\n");
        Append(strPath + "/var.tab", "-1\t1" + strTail + "0\tWeb\tWeb variant\n");
        app.callbacks().setPropertyText = [this](JnQryObj* pObj, RyString& str) {
            return program.fSetPropertyText(pObj, str);
        };
        pHost = std::make_unique<JnGrpMdl>(strPath.c_str(), "ADMIN", "");
        ASSERT_TRUE(pHost->IsConnected());
        pMdl = std::make_unique<JnLocalMdl>();
        ASSERT_TRUE(pMdl->bDoNewLocalMdl());
        InitStock();
    }
    void TearDown() override
    {
        Global.Reset();
        DeleteStock();
        pMdl.reset();
        pHost.reset();
        RySetProfileFile(nullptr);
    }

    static JnObj* SavedConfigs()
    {
        return pk_TYPE_SourceCode->FindObjectByObName("SavedConfigs", nullptr, nullptr, -1, 0);
    }
    LONG Sur(int i) const { return SetHighByte(i, kId); }
    ConfigInfo& Entry() { return pMdl->GetConfigInfo(pMdl->iGetGrpMdlId()); }

    // Runs the dialog with the step; the messages its opening shows are expected first.
    int Run(std::function<void(Dlg&, ScriptedUi&, RyDialogDriver&)> fnStep, int fCreatesSavedConfigs = 0)
    {
        ScriptedUi ui;
        // The saved configurations' object is made without a box (the script refuses one).
        if (fCreatesSavedConfigs) {
            EXPECT_EQ(SavedConfigs(), nullptr);
        }
        ui.Dialog(kDlgModelConfiguration, [&](RyDialogDriver& d) {
            auto* p = dynamic_cast<Dlg*>(d.Dialog());
            ASSERT_NE(p, nullptr);
            fnStep(*p, ui, d);
            if (!d.isEnded()) d.Press(IDCANCEL);
        });
        const int fOk = fRunConfiguration();
        EXPECT_EQ(ui.Pending(), 0);
        return fOk;
    }

    // The cell as the grid shows it.
    static std::string Cell(Dlg& dlg, int iRow, int iColumn)
    {
        QTableView* pView = dlg.Grid().Grid()->View();
        return pView->model()->index(iRow, iColumn).data().toString().trimmed().toStdString();
    }

    // Opens the cell's drop-down as a user does, chooses the line (none: -1) and leaves the
    // cell; the lines it offered, trimmed.
    static std::vector<std::string> Choose(Dlg& dlg, int iRow, int iColumn, int iLine)
    {
        QTableView* pView = dlg.Grid().Grid()->View();
        const QModelIndex index = pView->model()->index(iRow, iColumn);
        const QList<QComboBox*> before = pView->viewport()->findChildren<QComboBox*>();
        pView->setCurrentIndex(index);
        pView->edit(index);
        QComboBox* pBox = nullptr;
        for (QComboBox* p : pView->viewport()->findChildren<QComboBox*>())
            if (!before.contains(p)) pBox = p;
        std::vector<std::string> lines;
        if (!pBox) return lines;
        for (int i = 0; i < pBox->count(); ++i) lines.push_back(pBox->itemText(i).trimmed().toStdString());
        if (iLine >= 0) pBox->setCurrentIndex(iLine);
        QAbstractItemDelegate* pDelegate = pView->itemDelegateForIndex(index);
        emit pDelegate->commitData(pBox);
        emit pDelegate->closeEditor(pBox);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return lines;
    }

    static void Save(ScriptedUi& ui, RyDialogDriver& d, const char* pszName)
    {
        ui.Message("Would you like to save the current config?", IDYES);
        d.Type(kCtlCfgSavedConfigs, pszName);
        d.Press(kCtlCfgSaveConfig);
    }

    TempDir dir;
    std::string strPath = dir.File("team");
    TestApplication app;
    ShippedMetamodel shipped{app};
    RyDllToAppCallbacks program;
    RyQueryStoreMgr queries;
    std::unique_ptr<JnGrpMdl> pHost;
    std::unique_ptr<JnLocalMdl> pMdl;
};

TEST_F(ConfigurationTest, TheRowShowsTheModelsChoicesAndItsCellsOfferThemInOrder)
{
    Entry().surVersion = Sur(1);
    Entry().surLevel = Sur(1);
    Entry().surLanguage = Sur(0);
    Entry().surVariant = Sur(0);
    Run(
        [&](Dlg& dlg, ScriptedUi&, RyDialogDriver&) {
            ASSERT_EQ(dlg.Grid().GetCount(), 1);
            EXPECT_EQ(Cell(dlg, 0, Dlg::kColModel), pMdl->GetModelName(pMdl->iGetGrpMdlId()));
            EXPECT_EQ(Cell(dlg, 0, Dlg::kColVariant), "Base");
            EXPECT_EQ(Cell(dlg, 0, Dlg::kColLanguage), "Base");
            EXPECT_EQ(Cell(dlg, 0, Dlg::kColVersion), "Base");
            EXPECT_EQ(Cell(dlg, 0, Dlg::kColLevel), "Development");
            // Versions by name descending, levels by sequence descending, languages and
            // variants by name.
            EXPECT_EQ(Choose(dlg, 0, Dlg::kColVersion, -1), (std::vector<std::string>{"Release", "Base"}));
            EXPECT_EQ(Choose(dlg, 0, Dlg::kColLevel, -1), (std::vector<std::string>{"Production", "Development"}));
            EXPECT_EQ(Choose(dlg, 0, Dlg::kColLanguage, -1), (std::vector<std::string>{"Base", "French"}));
            EXPECT_EQ(Choose(dlg, 0, Dlg::kColVariant, -1), (std::vector<std::string>{"Base", "Web"}));
            // The model's cell has no drop-down and looking changed nothing.
            EXPECT_TRUE(Choose(dlg, 0, Dlg::kColModel, -1).empty());
            EXPECT_FALSE(dlg.NeedUpdate());
        },
        1);
    // Opening made the saved configurations' object.
    EXPECT_NE(SavedConfigs(), nullptr);
}

TEST_F(ConfigurationTest, OkAppliesTheChoicesAndAVersionWithoutTheLevelTakesItsDefault)
{
    Entry().surVersion = Sur(1);
    Entry().surLevel = Sur(2);
    Entry().surLanguage = Sur(0);
    Entry().surVariant = Sur(0);
    const int32_t iChanges = app.iModelChangeCount;
    EXPECT_TRUE(Run(
        [&](Dlg& dlg, ScriptedUi&, RyDialogDriver& d) {
            EXPECT_EQ(Cell(dlg, 0, Dlg::kColLevel), "Production");
            Choose(dlg, 0, Dlg::kColVersion, 0);
            EXPECT_EQ(Cell(dlg, 0, Dlg::kColVersion), "Release");
            EXPECT_EQ(Cell(dlg, 0, Dlg::kColLevel), "Development");
            Choose(dlg, 0, Dlg::kColLanguage, 1);
            Choose(dlg, 0, Dlg::kColVariant, 1);
            EXPECT_EQ(Cell(dlg, 0, Dlg::kColLanguage), "French");
            // Nothing reaches the model before OK.
            EXPECT_EQ(Entry().surVersion, Sur(1));
            d.Press(IDOK);
            EXPECT_TRUE(d.isEnded());
        },
        1));
    EXPECT_EQ(Entry().surVersion, Sur(2));
    EXPECT_EQ(Entry().surLevel, Sur(1));
    EXPECT_EQ(Entry().surLanguage, Sur(1));
    EXPECT_EQ(Entry().surVariant, Sur(1));
    EXPECT_EQ(app.iModelChangeCount, iChanges + 1);
}

TEST_F(ConfigurationTest, AnEntryWithoutALanguageLogsItAndKeepsTheDialog)
{
    Entry().surVersion = Sur(1);
    Entry().surLevel = Sur(1);
    Entry().surLanguage = -1;
    Entry().surVariant = Sur(0);
    EXPECT_TRUE(Run(
        [&](Dlg& dlg, ScriptedUi&, RyDialogDriver& d) {
            EXPECT_EQ(Cell(dlg, 0, Dlg::kColLanguage), "");
            Choose(dlg, 0, Dlg::kColVariant, 1);
            d.Press(IDOK);
            EXPECT_FALSE(d.isEnded());
            EXPECT_TRUE(app.callbacks().HasMessage(kMsgConfigNotSet));
            // The complete part was applied; the language is still to come.
            EXPECT_EQ(Entry().surVariant, Sur(0));
            Choose(dlg, 0, Dlg::kColLanguage, 0);
            d.Press(IDOK);
            EXPECT_TRUE(d.isEnded());
        },
        1));
    EXPECT_EQ(Entry().surLanguage, Sur(0));
    EXPECT_EQ(Entry().surVariant, Sur(1));
}

TEST_F(ConfigurationTest, ALevelTheUserMayNotChangeRefusesAnEdit)
{
    Entry().surVersion = Sur(1);
    Entry().surLevel = Sur(1);
    Entry().surLanguage = Sur(0);
    Entry().surVariant = Sur(0);
    pMdl->SetConfig();
    JnObj* pCustomer = pMdl->NewObject("CUSTOMER", pk_TYPE_Entity, nullptr);
    JnObj* pSupplier = pMdl->NewObject("SUPPLIER", pk_TYPE_Entity, nullptr);
    ASSERT_NE(pSupplier, nullptr);
    ASSERT_NE(pMdl->CreateTriple(pCustomer, pk_VERB_EntIsEnt, pSupplier, 1), nullptr);
    EXPECT_TRUE(Run(
        [&](Dlg& dlg, ScriptedUi&, RyDialogDriver& d) {
            // Production lists no user.
            Choose(dlg, 0, Dlg::kColLevel, 0);
            EXPECT_EQ(Cell(dlg, 0, Dlg::kColLevel), "Production");
            d.Press(IDOK);
        },
        1));
    app.callbacks().messages.clear();
    EXPECT_EQ(pMdl->CreateTriple(pSupplier, pk_VERB_EntIsEnt, pCustomer, 1), nullptr);
    EXPECT_EQ(app.callbacks().MessageIds(), std::vector<int>{kMsgNoLevelAuth});
}

TEST_F(ConfigurationTest, SavedConfigurationsLoadByTheirWholeNameAfterTheModelIsReopened)
{
    Entry().surVersion = Sur(1);
    Entry().surLevel = Sur(1);
    Entry().surLanguage = Sur(0);
    Entry().surVariant = Sur(0);
    const std::string strLong(40, 'L');
    Run(
        [&](Dlg& dlg, ScriptedUi& ui, RyDialogDriver& d) {
            // SALES2 first, so that a search for a line holding "SALES" would find its block.
            Choose(dlg, 0, Dlg::kColVersion, 0);
            Choose(dlg, 0, Dlg::kColLanguage, 1);
            Save(ui, d, "SALES2");
            Choose(dlg, 0, Dlg::kColVersion, 1);
            Choose(dlg, 0, Dlg::kColLevel, 0);
            Choose(dlg, 0, Dlg::kColVariant, 1);
            Save(ui, d, "SALES");
            Save(ui, d, strLong.c_str());
            // The list is filled when the dialog opens: the new names come next time.
            EXPECT_EQ(d.Count(kCtlCfgSavedConfigs), 0);
        },
        1);
    JnObj* pSaved = SavedConfigs();
    ASSERT_NE(pSaved, nullptr);
    std::unique_ptr<char[]> pText(pSaved->LoadToBuf(LP_MESSAGE, 0));
    ASSERT_NE(pText, nullptr);
    const std::string strModel = pMdl->GetModelName(pMdl->iGetGrpMdlId());
    EXPECT_EQ(
        std::string(pText.get())
            .rfind("[START] Config Name: SALES2\n" + strModel + "\t0\t1\t0\t0\n[END] Config Name: SALES2\n[START]", 0),
        0u);

    // The model saved, closed with the group model and opened again.
    const std::string strFile = dir.File("local.mdl");
    {
        JnOSFile target(strFile.c_str());
        ASSERT_TRUE(pMdl->fSave(target, 1, 0));
    }
    Global.Reset();
    pMdl.reset();
    pHost.reset();
    pMdl.reset(JnLocalMdl::pkOpen(strFile.c_str()));
    ASSERT_NE(pMdl, nullptr);

    struct Case {
        const char* pszName;
        std::vector<std::string> row; // variant, language, version, level
    };
    const Case cases[] = {
        {"SALES", {"Web", "French", "Base", "Production"}},
        {"sales2", {"Base", "French", "Release", "Development"}},
    };
    for (const Case& c : cases) {
        Run([&](Dlg& dlg, ScriptedUi&, RyDialogDriver& d) {
            ASSERT_EQ(d.Count(kCtlCfgSavedConfigs), 3);
            EXPECT_EQ(d.ItemText(kCtlCfgSavedConfigs, 2).str(), strLong.substr(0, Dlg::kConfigNameLen));
            d.Type(kCtlCfgSavedConfigs, c.pszName);
            d.Press(kCtlCfgLoadConfig);
            EXPECT_EQ((std::vector<std::string>{Cell(dlg, 0, Dlg::kColVariant), Cell(dlg, 0, Dlg::kColLanguage),
                                                Cell(dlg, 0, Dlg::kColVersion), Cell(dlg, 0, Dlg::kColLevel)}),
                      c.row)
                << c.pszName;
        });
    }
    // The long name loads as the list shows it.
    Run([&](Dlg& dlg, ScriptedUi&, RyDialogDriver& d) {
        d.Type(kCtlCfgSavedConfigs, strLong.substr(0, Dlg::kConfigNameLen).c_str());
        d.Press(kCtlCfgLoadConfig);
        EXPECT_EQ(Cell(dlg, 0, Dlg::kColLevel), "Production");
    });
}

TEST_F(ConfigurationTest, SavingAndLoadingRefuseNamesThatDoNotFit)
{
    struct Case {
        int iButton;
        const char* pszName;
        const char* pszMessage;
    };
    const Case cases[] = {
        {kCtlCfgSaveConfig, "  ", "Please provide the config name to save!"},
        {kCtlCfgSaveConfig, "team", "This configuration name already exist."},
        {kCtlCfgLoadConfig, "other", "Provided configurarion does not exist!"},
    };
    Run([&](Dlg&, ScriptedUi& ui, RyDialogDriver& d) { Save(ui, d, "TEAM"); }, 1);
    JnObj* pSaved = SavedConfigs();
    ASSERT_NE(pSaved, nullptr);
    std::unique_ptr<char[]> pBefore(pSaved->LoadToBuf(LP_MESSAGE, 0));
    for (const Case& c : cases) {
        Run([&](Dlg&, ScriptedUi& ui, RyDialogDriver& d) {
            ui.Message(c.pszMessage, IDOK);
            d.Type(kCtlCfgSavedConfigs, c.pszName);
            d.Press(c.iButton);
            EXPECT_FALSE(d.isEnded());
        });
    }
    // A No to the question saves nothing either.
    Run([&](Dlg&, ScriptedUi& ui, RyDialogDriver& d) {
        ui.Message("Would you like to save the current config?", IDNO);
        d.Type(kCtlCfgSavedConfigs, "NEXT");
        d.Press(kCtlCfgSaveConfig);
    });
    std::unique_ptr<char[]> pAfter(pSaved->LoadToBuf(LP_MESSAGE, 0));
    EXPECT_STREQ(pAfter.get(), pBefore.get());
}
} // namespace
