// The main frame of the program: its tool bars, and opening, saving and closing a local
// model as the user does, with the error store's seams over the open model.
#include "program/tests/programfixture.h"

#include "program/main/jnwinmdi.h"

#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/rygui/ryguiapp.h"
#include "platform/ryutil/jncontainer.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/rycallbacks.h"
#include "testsupport/scriptedui.h"
#include "winbase/error/errreport.h"
#include "winbase/error/errstore.h"
#include "platform/rygui/rydesktop.h"
#include "platform/rygui/rymenu.h"
#include "platform/rygui/rytimer.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/ryresource.h"
#include "winbase/main/jnwinmdichild.h"
#include "winbase/main/jnwintoolbar.h"
#include "winbase/utils/stock.h"
#include "resources/ids/localmodel-files.h"
#include "resources/ids/msglog.h"
#include "resources/ids/program.h"
#include "resources/ids/ui/login.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/toolbars.h"
#include "resources/ids/winbase-dialogs.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {
// What an editor of the tests did, kept beyond the editor's life.
struct EditorLog {
    int iSaves = 0;
    // What fSave returns. Zero plays a save that failed.
    int fSaveAnswer = 1;
};

// An editor on an object (or none), changed at once; the frame deletes it once closed.
class TestEditor : public JnWinMDIChild {
public:
    // The editor marks itself as changed at once, so closing or saving has something to ask about
    // without any edit. Without an object it is still an editor the frame has to save.
    TestEditor(EditorLog& log, JnObj* pObj = nullptr) : JnWinMDIChild(1030, 0, pObj), m_log(log)
    {
        Show();
        SetChanged();
    }
    // Counts the call before answering, so failed saves are counted too. It does not touch the
    // changed mark itself.
    int fSave() override
    {
        ++m_log.iSaves;
        return m_log.fSaveAnswer;
    }

private:
    // A reference, so the log must still exist whenever fSave can be called.
    EditorLog& m_log;
};

// Works on the started program with one ready model file, m_strModel. The helpers read the
// application's pointers anew on each call, because opening or closing a model replaces them.
class MainFrameTest : public StartedProgramTest {
protected:
    JnLocalMdl* mdl() { return m_pApp->pkLocalMdl; }
    // Gives an empty text when no model is open, so a comparison with an expected path fails
    // plainly instead of reading through null.
    std::string strOpenPath() { return mdl() ? mdl()->ModelPath() : ""; }
    // Looks in whichever model is open at the time of the call. The result belongs to that model
    // and must not be kept once another is opened.
    static JnObj* Entity(const char* pszName)
    {
        return pk_TYPE_Entity->FindObjectByObName(pszName, nullptr, nullptr, -1, 0);
    }
    // The texts of the messages of the store, with the names of their objects.
    std::vector<std::string> Messages()
    {
        std::vector<std::string> texts;
        RyErrStore* pStore = m_pApp->pkErrStore;
        // The end of the store is a marker of its own, not null. A null entry is passed over and
        // the walk goes on. Each message read is deleted here, and EndIO ends the walk after the
        // last one.
        for (RyErrMessage* p = pStore->GetFirst(); p != RY_ERR_END_OF_FILE; p = pStore->GetNext()) {
            if (!p) continue;
            texts.push_back(std::string(p->pszGetObjName()) + "|" + p->pszGetText());
            delete p;
        }
        pStore->EndIO();
        return texts;
    }
};

// The order is part of the test: it is the order in which the frame must have made its bars.
const int kBarIds[] = {
    kCmdBarMain,
    kCmdBarObject,
    kCmdBarTools,
    kCmdBarAddIns,
    kCmdBarAdEditing,
    kCmdBarAdNavigation,
    kCmdBarAttributesEditor,
    kCmdBarDazuzidavo,
    kCmdBarModelEditor,
    kCmdBarObjectProperties,
    kCmdBarPanelEditor,
    kCmdBarTopicEditor,
    kCmdBarViewEditor,
    kCmdBarNarrativeEditor,
    kCmdBarSourceEditor,
    kCmdBarGenAndBuild,
    kCmdBarNtBuild,
    kCmdBarSystemIBuild,
    kCmdBarJavaBuild,
    kCmdBarObjectListStatus,
    kCmdBarGroupModel,
    kCmdBarDifferences,
    kCmdBarSubModel,
    kCmdBarDiagramTypes,
    kCmdBarDiagramElements,
    kCmdBarVariants,
    kCmdBarNationalLanguages,
    kCmdBarLevels,
    kCmdBarControlStates,
    kCmdBarHelpTopicTypes,
    kCmdBarUsers,
    kCmdBarVersions,
    kCmdBarVerbGroups,
    kCmdBarConflicts,
};
} // namespace

TEST_F(MainFrameTest, TheFrameMakesItsToolBarsInOrderAndShowsTheGlobalOnes)
{
    // Stops the build when a bar is added to or taken from the list without the count being looked
    // at again.
    static_assert(std::size(kBarIds) == 34);
    QMainWindow* pMain = frame().MainWindow();
    ASSERT_NE(pMain, nullptr);
    std::vector<QToolBar*> made;
    // Qt lists children in the order they were added, which makes this the order of creation.
    // Children that are not tool bars are passed over.
    for (QObject* pChild : pMain->children())
        if (auto* pBar = qobject_cast<QToolBar*>(pChild)) made.push_back(pBar);
    std::vector<QToolBar*> expected;
    for (int iId : kBarIds) {
        SCOPED_TRACE(iId);
        JnWinToolBar* pBar = frame().GetToolBar(iId);
        ASSERT_NE(pBar, nullptr);
        expected.push_back(pBar->Bar());
        int fGlobal = iId == kCmdBarMain || iId == kCmdBarObject || iId == kCmdBarTools;
        // The add-in bar shows, empty without add-ins.
        EXPECT_EQ(pBar->isShown(), fGlobal || iId == kCmdBarAddIns);
        // Only the three global bars and the narrative, model, view, attributes, object
        // properties editors', the group model, users, configuration, conflicts, differences, sub-model,
        // diagram types and diagram elements windows', the action diagram editor's, the panel designer's, the source
        // code object window's and the generate-and-build list's have their buttons yet, the diagram bar with its zoom
        // box.
        EXPECT_EQ(pBar->GetButtonCount() > 0,
                  fGlobal || iId == kCmdBarNarrativeEditor || iId == kCmdBarModelEditor || iId == kCmdBarViewEditor ||
                      iId == kCmdBarAttributesEditor || iId == kCmdBarObjectProperties || iId == kCmdBarGroupModel ||
                      iId == kCmdBarUsers || iId == kCmdBarConflicts || iId == kCmdBarDifferences ||
                      iId == kCmdBarSubModel || iId == kCmdBarDiagramTypes || iId == kCmdBarDiagramElements ||
                      iId == kCmdBarAdEditing || iId == kCmdBarAdNavigation || iId == kCmdBarGenAndBuild ||
                      iId == kCmdBarVariants || iId == kCmdBarNationalLanguages || iId == kCmdBarLevels ||
                      iId == kCmdBarVersions || iId == kCmdBarVerbGroups || iId == kCmdBarControlStates ||
                      iId == kCmdBarDazuzidavo || iId == kCmdBarPanelEditor || iId == kCmdBarSourceEditor);
    }
    // Compares the bars themselves, so an extra bar, a missing one or two in swapped places all
    // fail here.
    EXPECT_EQ(made, expected);
    EXPECT_EQ(frame().GetToolBar(kCmdBarMain)->GetButtonCount(), 11);
    EXPECT_EQ(frame().GetToolBar(kCmdBarObject)->GetButtonCount(), 10);
    EXPECT_EQ(frame().GetToolBar(kCmdBarTools)->GetButtonCount(), 10);
    EXPECT_EQ(frame().GetToolBar(kCmdBarJavaBuild)->Bar()->windowTitle().toStdString(), "");
    EXPECT_EQ(frame().GetToolBar(kCmdBarSourceEditor)->Bar()->windowTitle().toStdString(), "Source/Message Editor");
    // An unknown number gives null and not some other bar.
    EXPECT_EQ(frame().GetToolBar(59471), nullptr);
}

TEST_F(MainFrameTest, OpeningNamesTheModelInTheCaptionAndReplacesTheVariableStores)
{
    // The pointer is not kept. The point is that opening a model leaves VAR_TABLES null, so no
    // variables of an earlier model can be met in the next.
    new RyVarStoreTable;
    frame().OpenLocalMDL(m_strModel.c_str());
    ASSERT_NE(mdl(), nullptr);
    EXPECT_EQ(strOpenPath(), m_strModel);
    // The caption takes the file's name without folder and ending: "orders.mdl" shows as "orders".
    EXPECT_EQ(frame().GetCaption().str(), "orders - QZ Tarn");
    EXPECT_NE(Entity("Customer"), nullptr);
    EXPECT_EQ(VAR_TABLES, nullptr);
    // An unchanged model closes without a question.
    EXPECT_TRUE(frame().fCloseLocalMDL(1));
    EXPECT_EQ(mdl(), nullptr);
    EXPECT_EQ(frame().GetCaption().str(), "QZ Tarn");
}

TEST_F(MainFrameTest, OpeningAModelGivesTheLibrarysClientAFreshStore)
{
    frame().OpenLocalMDL(m_strModel.c_str());
    ASSERT_NE(mdl(), nullptr);
    // Asking for the object puts it into the client's store. The count above zero proves that
    // there is something to lose, without which the zero at the end would mean nothing.
    ASSERT_NE(Global->pkQueryReal(Entity("Customer")), nullptr);
    EXPECT_GT(Global->lGetObjectCount(), 0);
    // The store of the closed model holds its objects: the client must not keep it.
    frame().OpenLocalMDL(m_strModel.c_str());
    ASSERT_NE(mdl(), nullptr);
    EXPECT_EQ(Global->lGetObjectCount(), 0);
}

TEST_F(MainFrameTest, TheNameOfTheModelToOpen)
{
    std::filesystem::create_directories(m_dir.File("v1.0"));
    // This file has no ending of its own. The dot in "v1.0" alone keeps ".MDL" from being
    // appended, so the name must open just as it is.
    std::string strDotted = MakeModelFile("v1.0/sample");
    std::string strUpper = MakeModelFile("SAMPLE.MDL");
    struct {
        std::string strGiven;
        std::string strOpened;
    } cases[] = {
        {m_dir.File("SAMPLE"), strUpper}, // no '.': ".MDL" is appended
        {strDotted, strDotted},           // a '.' in a folder counts
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.strGiven);
        // Nothing is scripted: the names must open without a question or an error box.
        ScriptedUi ui;
        frame().OpenLocalMDL(c.strGiven.c_str());
        EXPECT_EQ(strOpenPath(), c.strOpened);
        EXPECT_EQ(ui.Pending(), 0);
    }
}

TEST_F(MainFrameTest, ANameOfMoreThan259CharactersIsRefusedAndTheOpenModelStays)
{
    frame().OpenLocalMDL(m_strModel.c_str());
    ASSERT_NE(mdl(), nullptr);
    // 259 characters fit; with ".MDL" appended 256 do not.
    std::string strFits = m_dir.File(std::string(258 - m_dir.path().size(), 'f'));
    // 255 characters and the four of ".MDL" make 259, the longest that fits. One more "x" makes
    // 260 and is refused.
    std::string strFitsWithEnding = strFits.substr(0, 255);
    ASSERT_EQ(strFits.size(), 259u);
    // A dot in the folder's name would keep ".MDL" from being appended, and the lengths worked out
    // here would no longer hold.
    ASSERT_EQ(m_dir.path().find('.'), std::string::npos);
    std::string strOver = "/" + std::string(299, 'm');
    for (const std::string& strName : {strOver, strFitsWithEnding + "x"}) {
        SCOPED_TRACE(strName.size());
        ScriptedUi ui;
        // Follows the rule of the opener: the box shows the name with the ending it was given, if
        // it had no dot.
        std::string strShown = strName.find('.') == std::string::npos ? strName + ".MDL" : strName;
        ui.Message(("Error opening local model, '" + strShown + "'").c_str(), IDOK);
        frame().OpenLocalMDL(strName.c_str());
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_EQ(m_pApp->pkErrStore->GetLastErrorId(), kMsgOpenFailed);
        // The length is checked before the open model is closed, so a refusal costs the user
        // nothing.
        EXPECT_EQ(strOpenPath(), m_strModel);
    }
    // A name that fits is opened as it is given.
    std::filesystem::copy_file(m_strModel, strFitsWithEnding + ".MDL");
    frame().OpenLocalMDL(strFitsWithEnding.c_str());
    EXPECT_EQ(strOpenPath(), strFitsWithEnding + ".MDL");
}

TEST_F(MainFrameTest, ARefusedCharacterAsksAgainAndKeepsTheOpenModel)
{
    std::string strOther = MakeModelFile("other.mdl");
    frame().OpenLocalMDL(m_strModel.c_str());
    ASSERT_NE(mdl(), nullptr);
    {
        ScriptedUi ui;
        // The refusal is followed by the file dialog. An empty file name stands for its Cancel,
        // which ends the opening with the old model still there.
        ui.Message("cannot contain the following characters", IDOK).File("");
        frame().OpenLocalMDL(m_dir.File("a#b.mdl").c_str());
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_EQ(strOpenPath(), m_strModel);
    }
    // No name asks for one; a refused one chosen there is refused again.
    ScriptedUi ui;
    // Three steps in the order they must happen: a bad name is chosen, the box refuses it, and the
    // dialog comes again and gets a good one. The function beside the first answer checks what was
    // asked for.
    ui.File(m_dir.File("bad|name.mdl").c_str(),
            [](const RyFileRequest& request) {
                EXPECT_FALSE(request.fSave);
                ASSERT_EQ(request.filters.size(), 2u);
                EXPECT_EQ(request.filters[0].first, "Local Model (*.MDL)");
                EXPECT_EQ(request.filters[0].second, "*.mdl;*.MDL");
            })
        .Message("cannot contain", IDOK)
        .File(strOther.c_str());
    frame().OpenLocalMDL(nullptr);
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_EQ(strOpenPath(), strOther);
}

// The real file dialog, driven as a user would: a model whose name holds letters beyond ASCII
// opens by the bytes the file system gave it its name in.
TEST_F(MainFrameTest, AModelChosenInTheFileDialogOpensWhateverLettersItsNameHolds)
{
    // The scripted dialogs are set aside for Qt's own and put back at the end, since the service
    // is shared by the whole program.
    RyModalService* pBefore = RyGetModalService();
    RyInstallQtModalService();
    // The models are made while none is open.
    std::vector<std::string> paths;
    // The literal is split after \x9C because a hex escape takes in every hex digit that follows,
    // and the "b" and "e" of "berweisung" are such digits.
    for (const char* pszName : {"caf\xC3\xA9.mdl",
                                "\xC3\x9C"
                                "berweisung \xCE\xA9.mdl",
                                "plain.mdl"})
        paths.push_back(MakeModelFile(pszName));
    for (const std::string& strPath : paths) {
        SCOPED_TRACE(strPath);
        // The first file dialog gets the name, again while it stays open up to two seconds;
        // any other dialog (a refusal, a second file dialog
        // asking again) is cancelled and recorded.
        std::vector<std::string> others;
        // A QPointer becomes null when its dialog is deleted, so the comparison in the timer never
        // uses an old address.
        QPointer<QFileDialog> pFirst;
        int nTries = 0;
        QTimer timer;
        // OpenLocalMDL does not return while a dialog is open. The timer fires inside the dialog's
        // own event loop, which is how the test gets to act on it.
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QWidget* pModal = QApplication::activeModalWidget();
            auto* pDialog = qobject_cast<QFileDialog*>(pModal);
            if (pDialog && !pFirst) pFirst = pDialog;
            // 100 tries at 20 ms each are the two seconds. The counter moves only while the first
            // dialog is in front; after the last try the branch below rejects it and records it.
            if (pDialog && pDialog == pFirst && nTries++ < 100) {
                // Typed into the name field, as a user would.
                auto* pName = pDialog->findChild<QLineEdit*>("fileNameEdit");
                // A failed assertion here leaves just this call of the timer, not the test. The
                // next tick tries again.
                ASSERT_NE(pName, nullptr);
                pName->setText(QString::fromStdString(strPath));
                // accept is protected in QFileDialog but public in QDialog, hence the cast. The
                // call is virtual, so the file dialog's own version still runs.
                static_cast<QDialog*>(pDialog)->accept();
            } else if (auto* pOther = qobject_cast<QDialog*>(pModal)) {
                others.push_back(pOther->metaObject()->className());
                pOther->reject();
            }
        });
        timer.start(20);
        frame().OpenLocalMDL(nullptr);
        // Stopped before the variables captured by its function go out of scope at the end of the
        // pass.
        timer.stop();
        EXPECT_EQ(others, std::vector<std::string>{});
        EXPECT_EQ(strOpenPath(), strPath);
    }
    RySetModalService(pBefore);
}

TEST_F(MainFrameTest, AModelLockedByAnotherOpenerIsReportedAndNoModelStaysOpen)
{
    std::string strOther = MakeModelFile("other.mdl");
    frame().OpenLocalMDL(m_strModel.c_str());
    int fd = open(strOther.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // The lock belongs to this opening of the file, so a second opening conflicts with it even
    // within the same process. LOCK_NB makes a failure show at once instead of waiting.
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    ScriptedUi ui;
    // The box shows the text after its code.
    ui.Message(("Error locking local model, '" + strOther + "': \n").c_str(), IDOK);
    frame().OpenLocalMDL(strOther.c_str());
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_EQ(m_pApp->pkErrStore->GetLastErrorId(), kMsgLockFailed);
    // Unlike a refused name, a failed lock is met when the old model is already closed, so none is
    // left open and the caption says so.
    EXPECT_EQ(mdl(), nullptr);
    EXPECT_EQ(frame().GetCaption().str(), "QZ Tarn");
    // Closing the descriptor gives up the lock.
    close(fd);
}

TEST_F(MainFrameTest, AChangedModelAsksToBeSavedBeforeAnotherOpens)
{
    std::string strOther = MakeModelFile("other.mdl");
    frame().OpenLocalMDL(m_strModel.c_str());
    ASSERT_NE(mdl(), nullptr);
    mdl()->SetChanged();
    {
        ScriptedUi ui;
        // Cancel is tried first, as it must change nothing: the opening is dropped and the changed
        // model stays for the other two answers.
        ui.Message("'orders' has been modified\n\nSave Changes?", IDCANCEL);
        frame().OpenLocalMDL(strOther.c_str());
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_EQ(strOpenPath(), m_strModel);
    }
    ASSERT_NE(mdl()->NewObject("Product", pk_TYPE_Entity, nullptr), nullptr);
    {
        ScriptedUi ui;
        ui.Message("has been modified", IDNO);
        frame().OpenLocalMDL(strOther.c_str());
        EXPECT_EQ(strOpenPath(), strOther);
    }
    // Reopening reads the file again, so what is found in it shows whether the answer was carried
    // out. After No the new entity must be missing, after Yes it must be there.
    frame().OpenLocalMDL(m_strModel.c_str());
    EXPECT_EQ(Entity("Product"), nullptr) << "No dropped the change";

    // The entity is made a second time, since the model was just loaded without it and needs a
    // change before it asks again.
    ASSERT_NE(mdl()->NewObject("Product", pk_TYPE_Entity, nullptr), nullptr);
    {
        ScriptedUi ui;
        ui.Message("has been modified", IDYES);
        frame().OpenLocalMDL(strOther.c_str());
        EXPECT_EQ(strOpenPath(), strOther);
    }
    frame().OpenLocalMDL(m_strModel.c_str());
    EXPECT_NE(Entity("Product"), nullptr) << "Yes saved the change";
}

TEST_F(MainFrameTest, MessagesAboutModelObjectsNameThemAndAreDroppedOnceTheObjectIsDeleted)
{
    frame().OpenLocalMDL(m_strModel.c_str());
    JnObj* pCustomer = Entity("Customer");
    ASSERT_NE(pCustomer, nullptr);
    fJnErrorLog(pCustomer, nullptr, kMsgImportFileMissing, "a.ifm");
    std::vector<std::string> texts = Messages();
    ASSERT_FALSE(texts.empty());
    // The last message is compared, as the store may already hold others. "ENT: Customer" is the
    // name given with the message and the rest is its text.
    EXPECT_EQ(texts.back(), "ENT: Customer| Import file [a.ifm] not found. Import cancelled.");

    pCustomer->SetModified();
    pCustomer->UnStore();
    int32_t lBefore = m_pApp->pkErrStore->lGetTotalMessages();
    // For an object taken out of the model the report answers 0 and the count stays as it was, so
    // no message is left that points to a deleted object.
    EXPECT_EQ(fJnErrorLog(pCustomer, nullptr, kMsgImportFileMissing, "b.ifm"), 0);
    EXPECT_EQ(m_pApp->pkErrStore->lGetTotalMessages(), lBefore);
}

TEST_F(MainFrameTest, ABuildReportGivesTheListEntryItsStatus)
{
    frame().OpenLocalMDL(m_strModel.c_str());
    JnObj* pCustomer = Entity("Customer");
    JnObj* pList = mdl()->NewObject("NIGHTLY", pk_TYPE_List, nullptr);
    ASSERT_TRUE(pCustomer && pList);
    JnVerb* pListVerb = pk_TYPE_Entity->pkGetListVerb();
    ASSERT_NE(pListVerb, nullptr);
    // Set before the reports are logged, as they are meant to change the list only while this is
    // on.
    mdl()->SetUpdateFromGenAndBuild(true);
    // A build report names the entry by numbers, "_" standing for a minus sign.
    auto Number = [](LONG l) {
        // Turns -12 into "_12" and leaves 12 as it is.
        std::string str = std::to_string(l);
        std::replace(str.begin(), str.end(), '-', '_');
        return str;
    };
    // The three numbers in brackets are the entry's type, the entry and the list, in this order
    // and each after an "S". The word before them, "Built", is the status.
    std::string strText = "I-BLD-1:Built (S" + Number(pk_TYPE_Entity->iGetId()) + " S" +
                          Number(pCustomer->surGetSurrogate()) + " S" + Number(pList->surGetSurrogate()) + ")";
    ErrorLog(strText.c_str(), 1, 0);
    // The same report twice must still leave one mark, which the count of 1 below checks.
    ErrorLog(strText.c_str(), 1, 0);

    JnContainer<JnTriple> entries;
    ASSERT_EQ(mdl()->QueryTriple(pList, pListVerb, pCustomer, nullptr, &entries), 1);
    JnContainer<JnTriple> marks;
    JnIterator<JnTriple> it(&entries);
    ASSERT_TRUE(it.Walk());
    // The entry is itself a triple from list to entity, and the status hangs on that triple, not
    // on the entity. So the first result becomes the source of the second query.
    EXPECT_EQ(mdl()->QueryTriple(it.Data(), pk_VERB_TrpStatusSys, nullptr, nullptr, &marks), 1);
    JnIterator<JnTriple> mark(&marks);
    ASSERT_TRUE(mark.Walk());
    ASSERT_NE(mark.Data()->pobjGetTarget(), nullptr);
    EXPECT_STREQ(mark.Data()->pobjGetTarget()->pszName(nullptr, 0, nullptr), "Built");
}

TEST_F(MainFrameTest, SavingAndLoadingTheMessageLogAskForAFile)
{
    ErrorLog(kMsgImportFileMissing, "c.ifm");
    // Counted before saving, because loading adds to the store instead of replacing it: the saved
    // messages come back beside the originals and the count doubles.
    size_t nMessages = Messages().size();
    std::string strLog = m_dir.File("saved.msg");
    ScriptedUi ui;
    // The first answer serves the saving and the second the loading. The checks on fSave make sure
    // that each asks with the right kind of dialog.
    ui.File(strLog.c_str(), [](const RyFileRequest& request) {
          EXPECT_TRUE(request.fSave);
      }).File(strLog.c_str(), [](const RyFileRequest& request) { EXPECT_FALSE(request.fSave); });
    m_pApp->pkErrStore->SaveToFile(0);
    EXPECT_NE(ReadFileBytes(strLog).find("Import file [c.ifm]"), std::string::npos);
    m_pApp->pkErrStore->LoadFromFile();
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_EQ(Messages().size(), 2 * nMessages);
}

TEST_F(MainFrameTest, TheFrameClosesOnlyOnceItsModelIsClosedAndLeavesAnUnchangedFileAsItWas)
{
    frame().OpenLocalMDL(m_strModel.c_str());
    std::string strBytes = ReadFileBytes(m_strModel);
    mdl()->SetChanged();
    {
        ScriptedUi ui;
        ui.Message("has been modified", IDCANCEL);
        // The answer 0 means that the frame refuses to close, 1 that it went through.
        EXPECT_EQ(frame().SendMessage(WM_CLOSE), 0);
        EXPECT_NE(mdl(), nullptr);
    }
    // Takes back the mark, so the second close has no question to ask. The file must then be the
    // same byte for byte, which rules out a needless save.
    mdl()->ClearChanged();
    EXPECT_EQ(frame().SendMessage(WM_CLOSE), 1);
    EXPECT_EQ(mdl(), nullptr);
    EXPECT_EQ(ReadFileBytes(m_strModel), strBytes);
}

TEST_F(MainFrameTest, EveryRefusedCharacterInTheNameOrAFolderAsksAgain)
{
    frame().OpenLocalMDL(m_strModel.c_str());
    ASSERT_NE(mdl(), nullptr);
    std::string strBytes = ReadFileBytes(m_strModel);
    // Nine characters, each tried in the file's name and in its folder's name, so the check must
    // cover the whole path.
    for (char c : std::string("\"%&*#|<>?")) {
        for (const std::string& strBad :
             {m_dir.File(std::string("a") + c + "b.mdl"), m_dir.File(std::string("d") + c + "/orders.mdl")}) {
            SCOPED_TRACE(strBad);
            {
                ScriptedUi ui;
                ui.Message("cannot contain the following characters", IDOK).File("");
                frame().OpenLocalMDL(strBad.c_str());
                EXPECT_EQ(ui.Pending(), 0);
                EXPECT_EQ(strOpenPath(), m_strModel);
            }
            // Save As to such a name asks again too; Cancel writes nothing.
            ScriptedUi ui;
            // The first argument 1 makes the saving ask for a name even though the model has a
            // file. The bad choice is refused, the dialog comes back, and the empty name cancels
            // it.
            ui.File(strBad.c_str()).Message("cannot contain", IDOK).File("");
            EXPECT_EQ(frame().SaveLocalMDL(1, 0), 0);
            EXPECT_EQ(ui.Pending(), 0);
            // Tells a cancelled saving from one that failed, as both return 0.
            EXPECT_TRUE(mdl()->fSaveCancelled());
            EXPECT_FALSE(std::filesystem::exists(strBad));
        }
    }
    EXPECT_EQ(ReadFileBytes(m_strModel), strBytes);
}

TEST_F(MainFrameTest, AFailedOpenLeavesNoModelAndTheCaptionOfNone)
{
    std::string strCut = m_dir.File("cut.mdl");
    std::string strWhole = ReadFileBytes(m_strModel);
    WriteFileBytes(strCut, strWhole.substr(0, strWhole.size() / 2));
    // An older model asks whether to go on.
    std::string strOld = MakeModelFile("old.mdl");
    std::string strBytes = ReadFileBytes(strOld);
    // Replaces three bytes by three others, so the length and everything behind them stay as they
    // were. With this change the opener asks before it goes on.
    strBytes.replace(22, 3, "500");
    WriteFileBytes(strOld, strBytes);
    const struct {
        std::string strFile;
        const char* pszQuestion;
        int iAnswer;
    } cases[] = {
        {strCut, "Error opening local model", IDOK},
        {strOld, "is later than local model", IDNO},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.strFile);
        // A good model is opened before each case, so that finding none afterwards is the work of
        // the failed opening.
        frame().OpenLocalMDL(m_strModel.c_str());
        ASSERT_NE(mdl(), nullptr);
        ScriptedUi ui;
        // The cut file brings two boxes, first the reason and then the general error. They must be
        // queued in that order.
        if (c.strFile == strCut) ui.Message("is not a valid local model", IDOK);
        ui.Message(c.pszQuestion, c.iAnswer);
        frame().OpenLocalMDL(c.strFile.c_str());
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_EQ(mdl(), nullptr);
        EXPECT_EQ(frame().GetCaption().str(), "QZ Tarn");
        Menu menu(kMenuMain);
        // The frame sets the items of a menu when it is told that the menu is about to open.
        // Without this event the checks would see the menu's initial state.
        MenuInitEvt init(&menu);
        frame().Dispatch(init);
        EXPECT_TRUE(menu.isEnabled(kCmdOpen));
        EXPECT_FALSE(menu.isEnabled(kCmdSave));
        EXPECT_FALSE(menu.isEnabled(kCmdClose));
    }
}

TEST_F(MainFrameTest, NewWithoutAGroupModelAsksToLogOnAndACancelledLoginMakesNoModel)
{
    // Opened once for both answers: the first pass already closes it, so the second asks with no
    // model open.
    frame().OpenLocalMDL(m_strModel.c_str());
    for (int iAnswer : {IDNO, IDYES}) {
        ScriptedUi ui;
        ui.Message("To create a new Local Model you must be logged into a Group Model\n\nDo you wish to logon now?",
                   iAnswer);
        // Yes opens the login; its Cancel ends New.
        if (iAnswer == IDYES) ui.Dialog(kDlgLogin, [](RyDialogDriver& d) { d.Press(IDCANCEL); });
        frame().NewLocalMDL();
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_EQ(mdl(), nullptr);
    }
}

TEST_F(MainFrameTest, ANeverSavedModelAlwaysAsksForItsFile)
{
    // Marks the model as one without a file. SaveLocalMDL with 0 would otherwise save without
    // asking, as it does for an opened model.
    MakeNewModel()->SetNewModel();
    {
        ScriptedUi ui;
        ui.File("", [](const RyFileRequest& request) { EXPECT_TRUE(request.fSave); });
        EXPECT_EQ(frame().SaveLocalMDL(0, 0), 0);
        EXPECT_EQ(ui.Pending(), 0);
        // The cancelled saving leaves the model open and still without a file, which is why the
        // second attempt asks again.
        EXPECT_TRUE(mdl()->fSaveCancelled());
    }
    std::string strPath = m_dir.File("new.mdl");
    ScriptedUi ui;
    ui.File(strPath.c_str());
    EXPECT_NE(frame().SaveLocalMDL(0, 0), 0);
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_TRUE(std::filesystem::exists(strPath));
    EXPECT_EQ(frame().GetCaption().str(), "new - QZ Tarn");
}

TEST_F(MainFrameTest, AnEditorThatFailsToSaveLeavesTheModelUnsaved)
{
    frame().OpenLocalMDL(m_strModel.c_str());
    std::string strBytes = ReadFileBytes(m_strModel);
    ASSERT_NE(mdl()->NewObject("Product", pk_TYPE_Entity, nullptr), nullptr);
    EditorLog log;
    log.fSaveAnswer = 0;
    // The frame saves its editors before the model. One that answers 0 stops the whole saving, and
    // the file keeps its bytes although the model has a change of its own.
    new TestEditor(log);
    EXPECT_EQ(frame().SaveLocalMDL(0, 0), 0);
    EXPECT_EQ(log.iSaves, 1);
    // A failure is not a cancel, and callers can tell the two apart by this.
    EXPECT_FALSE(mdl()->fSaveCancelled());
    EXPECT_EQ(ReadFileBytes(m_strModel), strBytes);
    log.fSaveAnswer = 1;
    EXPECT_NE(frame().SaveLocalMDL(0, 0), 0);
    // The count of 2 shows that the editor is asked again at the next saving.
    EXPECT_EQ(log.iSaves, 2);
    EXPECT_NE(ReadFileBytes(m_strModel), strBytes);
}

TEST_F(MainFrameTest, ClosingAChangedModelWithEditors)
{
    frame().OpenLocalMDL(m_strModel.c_str());
    std::string strBytes = ReadFileBytes(m_strModel);
    EditorLog log;
    auto* pEditor = new TestEditor(log, Entity("Customer"));
    // The model itself was not touched: a changed editor on one of its objects is enough to make
    // it count as changed.
    ASSERT_TRUE(mdl()->fHasBeenChanged());
    {
        ScriptedUi ui;
        ui.Message("'orders' has been modified", IDCANCEL);
        EXPECT_FALSE(frame().fCloseLocalMDL(1));
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_NE(mdl(), nullptr);
        EXPECT_FALSE(pEditor->fIsClosed());
        EXPECT_TRUE(pEditor->fHasBeenChanged());
    }
    {
        // No drops the editor's changes: it closes without a question of its own.
        ScriptedUi ui;
        ui.Message("'orders' has been modified", IDNO);
        EXPECT_TRUE(frame().fCloseLocalMDL(1));
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_EQ(mdl(), nullptr);
        EXPECT_EQ(log.iSaves, 0);
        EXPECT_EQ(ReadFileBytes(m_strModel), strBytes);
    }
    frame().OpenLocalMDL(m_strModel.c_str());
    ASSERT_NE(mdl()->NewObject("Product", pk_TYPE_Entity, nullptr), nullptr);
    new TestEditor(log, Entity("Customer"));
    {
        // Yes closes the editors, which ask for their own changes, then saves the model.
        ScriptedUi ui;
        // Two questions in this order: the model's, then the editor's own. This differs from No,
        // where the editor is closed unasked.
        ui.Message("'orders' has been modified", IDYES).Message("has been modified", IDYES);
        EXPECT_TRUE(frame().fCloseLocalMDL(1));
        EXPECT_EQ(ui.Pending(), 0);
        // The log is shared with the first editor, whose count stayed 0, so 1 is a single save by
        // the second.
        EXPECT_EQ(log.iSaves, 1);
    }
    frame().OpenLocalMDL(m_strModel.c_str());
    EXPECT_NE(Entity("Product"), nullptr);
}

TEST_F(MainFrameTest, ARefusedLogOutKeepsTheProgramRunning)
{
    frame().OpenLocalMDL(m_strModel.c_str());
    mdl()->SetChanged();
    {
        ScriptedUi ui;
        ui.Message("has been modified", IDCANCEL);
        // The answer 0 holds up the end of the session. Cancel must leave both the model and the
        // visible frame in place.
        EXPECT_EQ(frame().SendMessage(WM_QUERYENDSESSION), 0);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_NE(mdl(), nullptr);
    EXPECT_TRUE(frame().isVisible());
    ScriptedUi ui;
    ui.Message("has been modified", IDNO);
    // After No the model is closed without saving and the session may end.
    EXPECT_EQ(frame().SendMessage(WM_QUERYENDSESSION), 1);
    EXPECT_EQ(mdl(), nullptr);
}

TEST_F(MainFrameTest, ClosingEveryEditorBeforeTheConfigurationChanges)
{
    frame().OpenLocalMDL(m_strModel.c_str());
    EditorLog log;
    auto* pEditor = new TestEditor(log, Entity("Customer"));
    {
        ScriptedUi ui;
        ui.Message("has been modified", IDCANCEL);
        EXPECT_FALSE(frame().fCloseAllEditors());
        // Cancel at the editor's question stops the closing and leaves that editor open.
        EXPECT_FALSE(pEditor->fIsClosed());
    }
    ScriptedUi ui;
    ui.Message("has been modified", IDYES);
    EXPECT_TRUE(frame().fCloseAllEditors());
    EXPECT_EQ(log.iSaves, 1);
    // The closed editor can still be read here, as the frame deletes it later.
    EXPECT_TRUE(pEditor->fIsClosed());
    // With nothing left to close the answer is yes again, without a question.
    EXPECT_TRUE(frame().fCloseAllEditors());
}

TEST_F(MainFrameTest, AutoSaveSavesOnlyWhileTheProgramIsInFront)
{
    frame().OpenLocalMDL(m_strModel.c_str());
    std::string strBytes = ReadFileBytes(m_strModel);
    ASSERT_NE(mdl()->NewObject("Product", pk_TYPE_Entity, nullptr), nullptr);
    RyTimer* pTimer = frame().GetAutoSaveTimer();
    ASSERT_NE(pTimer, nullptr);
    pTimer->SetInterval(10);

    // Minimised: nothing is saved, and the timer fires again soon.
    frame().Minimize();
    // Called directly instead of waiting for the interval, so the test does not hang on the clock.
    ProcessAutoSaveTimer();
    EXPECT_TRUE(pTimer->isForcedToFire());
    EXPECT_EQ(ReadFileBytes(m_strModel), strBytes);
    pTimer->Fire();
    // The early firing is for one time: once it has fired, the interval is back at the 10 set
    // above.
    EXPECT_EQ(pTimer->GetInterval(), 10);

    frame().Restore();
    frame().MainWindow()->activateWindow();
    QApplication::setActiveWindow(frame().MainWindow());
    // Autosave depends on the program having an active window. Without one the rest of the test
    // would see nothing saved for the wrong reason.
    ASSERT_NE(QApplication::activeWindow(), nullptr);
    EditorLog log;
    new TestEditor(log, Entity("Customer"));
    {
        // Changed editors ask first; No saves nothing.
        ScriptedUi ui;
        ui.Message("Autosave will save all changes to open Large Properties", IDNO);
        ProcessAutoSaveTimer();
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_EQ(log.iSaves, 0);
        EXPECT_EQ(ReadFileBytes(m_strModel), strBytes);
    }
    ScriptedUi ui;
    // Yes saves the editor and then the model, so both the count and the file's bytes must change.
    ui.Message("Autosave will save all changes", IDYES);
    ProcessAutoSaveTimer();
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_EQ(log.iSaves, 1);
    EXPECT_NE(ReadFileBytes(m_strModel), strBytes);
    // The mark for a running autosave must be taken back at the end, or it would look as if one
    // were still going on.
    EXPECT_FALSE(frame().isAutoSaveRunning());
}

TEST_F(MainFrameTest, NewDesktopColoursRefreshTheStock)
{
    QPalette old = QApplication::palette();
    QPalette changed = old;
    changed.setColor(QPalette::Base, QColor(1, 2, 3));
    // Makes sure that the colour is not the tested one beforehand, otherwise a stock that never
    // refreshes would pass.
    ASSERT_NE(poJNGetSysBrush(COLOR_WINDOW)->GetColor().GetValue(), RGB(1, 2, 3));
    QApplication::setPalette(changed);
    QApplication::processEvents();
    // The colour is read while the changed palette is in force and compared after the old one is
    // back, so later tests get the usual palette even when the check fails.
    COLORREF color = poJNGetSysBrush(COLOR_WINDOW)->GetColor().GetValue();
    QApplication::setPalette(old);
    EXPECT_EQ(color, RGB(1, 2, 3));
}

TEST_F(MainFrameTest, NoTextTheProgramShowsHoldsTheStrayWordOfTheDiagramEditors)
{
    // A judge that can refuse: the word is found where it stands.
    auto fStray = [](const QString& str) { return str.contains(QStringLiteral("Dazuzidavo"), Qt::CaseInsensitive); };
    // Shows that the search finds the word in another case and in the middle of a text. A search
    // that never finds anything would pass the test below without proof.
    ASSERT_TRUE(fStray(QStringLiteral("Action dazuzidavo Page Options")));
    std::vector<std::string> found;
    // Goes through all 65536 numbers, 0 to 0xFFFF. Numbers without a text give null and are passed
    // over.
    for (int iId = 0; iId <= 0xFFFF; ++iId)
        if (const char* psz = RyFindResString(iId); psz && fStray(QString::fromLatin1(psz)))
            found.push_back(std::to_string(iId) + ": " + psz);
    // Every menu, bar, button and window of the running frame, with their tool tips.
    for (QWidget* pWidget : QApplication::allWidgets()) {
        if (fStray(pWidget->windowTitle()) || fStray(pWidget->toolTip()) || fStray(pWidget->statusTip()))
            found.push_back("widget " + pWidget->windowTitle().toStdString());
        // An action that belongs to several widgets is looked at once for each, so one bad text
        // can be listed more than once.
        for (QAction* pAction : pWidget->actions())
            if (fStray(pAction->text()) || fStray(pAction->toolTip()) || fStray(pAction->statusTip()) ||
                fStray(pAction->iconText()))
                found.push_back("action " + pAction->text().toStdString());
    }
    const size_t nBars = frame().MainWindow()->findChildren<QToolBar*>().size();
    // An empty walk would find no stray word either, so the bars are counted to show that there
    // was something to look at.
    EXPECT_GE(nBars, 3u) << "the frame's bars were walked";
    // Comparing the whole list makes a failure print each place where the word was found.
    EXPECT_EQ(found, std::vector<std::string>());
    EXPECT_STREQ(RyFindResString(kTxtDiagramPrintout), "Diagram");
    EXPECT_STREQ(RyFindResString(kTxtActionDiagramSection), "Action Diagram");
}
