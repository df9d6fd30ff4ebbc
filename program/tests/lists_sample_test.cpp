// The list dialogs in the program started on a copy of the sample: Delete Expired Lists by
// its key, Model Options choosing the log list, Add to List from the object browser and the
// object flags after a login, with pictures of the dialogs.
#include "program/tests/sample_fixture.h"

#include "program/main/browser/jnwinobjectbrowser.h"
#include "program/main/dialogs/jnwinobjlockdlg.h"
#include "program/main/model/rylistdialogs.h"
#include "program/main/model/ryselectlist.h"
#include "program/tests/adeditor_walk.h"

#include "platform/ryutil/jnintoptions.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/utils/jnapplication.h"
#include "testsupport/scriptedui.h"
#include "winbase/main/jnwinmdibase.h"
#include "resources/ids/ui/browser.h"
#include "resources/ids/ui/lists.h"
#include "resources/ids/ui/mainframe.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPixmap>
#include <QWidget>

#include <cstring>
#include <string>
#include <vector>

namespace {
// Drives a started program through its real commands. A test assigns m_pApp and runs InitInstance
// itself, queues one script per expected dialog in a ScriptedUi, and then gives the command that
// opens the dialog. The helpers use m_pApp unchecked, so they may be called only after that start.
class ListSampleTest : public SampleTest {
protected:
    void Menu(int iId)
    {
        // The command goes straight to the main frame, and the dialogs it opens have run by the
        // time the call returns. Their scripts must therefore be queued beforehand.
        MenuCommandEvt evt(iId, 0);
        m_pApp->pkMainFrame->MenuCommand(evt);
    }
    void Save(RyDialogDriver& d, const char* pszFile)
    {
        // Waiting paint and layout events are handled first, so the picture shows the dialog's
        // present state.
        QApplication::processEvents();
        EXPECT_TRUE(d.Dialog()->Dialog()->grab().save(QString::fromStdString(TarnPictureDir() + "/" + pszFile)));
    }
    std::unique_ptr<JnProgramApp> m_pApp;
};
} // namespace

TEST_F(ListSampleTest, CtrlDListsTheSampleListUnselectedAndModelOptionsChoosesItForLogging)
{
    ScriptedUi ui;
    m_pApp = MakeApp({Model()});
    ASSERT_TRUE(m_pApp->InitInstance());
    JnWinMDIBase* pFrame = m_pApp->pkMainFrame;
    ui.Dialog(kDlgDeleteLists, [](RyDialogDriver& d) {
        auto* pDialog = static_cast<RyWinDeleteListsDialog*>(d.Dialog());
        bool fOrderEntry = false;
        // Only the first 11 characters, the length of "Order Entry", are compared, because an
        // entry's text can go on after the name, for instance with an expiry date.
        for (JnBoxEntry* p : pDialog->rkGetBox().rkGetTree())
            fOrderEntry = fOrderEntry || std::strncmp(p->pszGetName(), "Order Entry", 11) == 0;
        EXPECT_TRUE(fOrderEntry);
        JnContainer<JnBoxEntry> selected;
        pDialog->rkGetBox().pkGetSelected(selected);
        EXPECT_EQ(selected.iGetLength(), 0);
        d.Press(IDCANCEL);
    });
    // Activating the window and handling the resulting events settles the keyboard focus before
    // the key's target is looked up. Without a focused widget the key goes to the frame itself.
    pFrame->Handle()->activateWindow();
    QApplication::processEvents();
    QWidget* pTarget = QApplication::focusWidget() ? QApplication::focusWidget() : pFrame->Handle();
    // Ctrl+D carries the control character 4 as its text, D being the fourth letter, just as a
    // keyboard would send it.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_D, Qt::ControlModifier, QStringLiteral("\x04"));
    QApplication::sendEvent(pTarget, &press);
    QApplication::processEvents();
    EXPECT_EQ(ui.Pending(), 0);

    ui.Dialog(kDlgModelOptions, [&](RyDialogDriver& d) {
        EXPECT_EQ(d.Text(kCtlLogListName), RyString(""));
        // This press opens the list dialog scripted below and returns after that one has closed,
        // so the chosen name can be read on the next line.
        d.Press(kCtlSelectLogList);
        EXPECT_EQ(d.Text(kCtlLogListName), RyString("Order Entry"));
        d.Press(IDOK);
    });
    // Queued second but before the menu command, since it opens from inside Model Options.
    ui.Dialog(kDlgSelectList, [&](RyDialogDriver& d) {
        auto* pDialog = static_cast<RyWinSelectListDialog*>(d.Dialog());
        JnBoxEntry* pEntry = nullptr;
        for (JnBoxEntry* p : pDialog->rkGetBox().rkGetTree())
            if (std::strncmp(p->pszGetName(), "Order Entry", 11) == 0) pEntry = p;
        // A failed ASSERT inside a script leaves just the lambda, not the test.
        ASSERT_NE(pEntry, nullptr);
        pDialog->rkGetBox().SetCurrentSelected(pEntry);
        Save(d, "select-list.png");
        d.Press(IDOK);
    });
    Menu(kCmdModelOptions);
    ASSERT_NE(JnAppLocalMdl()->GetLogList(), nullptr);
    EXPECT_STREQ(JnAppLocalMdl()->GetLogListName(), "Order Entry");
    EXPECT_EQ(ui.Pending(), 0);
    m_pApp->ExitInstance();
}

TEST_F(ListSampleTest, AddToListFromTheBrowserAndTheObjectFlagsAfterALogin)
{
    ScriptedUi ui;
    m_pApp = MakeApp({Model()});
    ASSERT_TRUE(m_pApp->InitInstance());
    JnWinMDIBase* pFrame = m_pApp->pkMainFrame;
    JnWinObjectBrowser* pBrowser = adwalk::pkBrowser(pFrame);
    ASSERT_NE(pBrowser, nullptr);
    JnObj* pCustomer = pk_TYPE_Entity->FindObjectByObName("Customer", nullptr, nullptr, -1, 0);
    ASSERT_NE(pCustomer, nullptr);
    // The test sends a menu-init event ahead of each browser command, the order in which an opened
    // menu delivers them.
    MenuInitEvt before(nullptr);
    pBrowser->Dispatch(before);
    MenuCommandEvt entities(kCmdShowEntities, 0);
    pBrowser->Dispatch(entities);
    JnBoxEntry* pEntry = nullptr;
    // Collects the entry names so that a failed search for Customer prints what the tree held.
    std::string strTop;
    for (JnBoxEntry* p : pBrowser->rkGetBox().rkGetTree()) {
        strTop += std::string(p->pszGetName()) + "|";
        if (std::strcmp(p->pszGetName(), "Customer") == 0) pEntry = p;
    }
    ASSERT_NE(pEntry, nullptr) << strTop;
    pBrowser->rkGetBox().SetCurrentSelected(pEntry);
    ui.Dialog(kDlgAddToList, [&](RyDialogDriver& d) {
        EXPECT_EQ(d.Count(kCtlAddToListObjects), 1);
        EXPECT_EQ(d.ItemText(kCtlAddToListObjects, 0), RyString("Customer"));
        Save(d, "add-to-list.png");
        d.Press(IDCANCEL);
    });
    MenuInitEvt init(nullptr);
    pBrowser->Dispatch(init);
    MenuCommandEvt add(kCmdAddToList, 0);
    pBrowser->Dispatch(add);
    EXPECT_EQ(ui.Pending(), 0);

    // Flagging goes through pkGrpMdl, which is checked right after this login.
    ASSERT_NE(LogInByMenu(pFrame), nullptr);
    // The user flags Customer; Unflag releases the user's own flag.
    JnContainer<JnObj> flagged;
    flagged.AddToTail(pCustomer);
    ASSERT_NE(pk_APP->pkGrpMdl, nullptr);
    pk_APP->pkGrpMdl->fSetObjLocks(&flagged, 1);
    ui.Dialog(kDlgObjectFlags, [&](RyDialogDriver& d) {
        auto* pDialog = static_cast<JnWinObjLockDlg*>(d.Dialog());
        EXPECT_TRUE(d.isEnabled(IDOK));
        EXPECT_EQ(pDialog->rkGetGrid().GetCount(), 1);
        Save(d, "object-flags.png");
        // OK works as Unflag here: the row count drops from 1 to 0 and the dialog stays open, so
        // Cancel has to end it.
        d.Press(IDOK);
        EXPECT_FALSE(d.isEnded());
        EXPECT_EQ(pDialog->rkGetGrid().GetCount(), 0);
        d.Press(IDCANCEL);
    });
    Menu(kCmdObjectFlags);
    EXPECT_EQ(ui.Pending(), 0);
    m_pApp->ExitInstance();
}

TEST_F(ListSampleTest, AddDependenciesFillsTheListAndMarksItADependencyList)
{
    ScriptedUi ui;
    m_pApp = MakeApp({Model()});
    ASSERT_TRUE(m_pApp->InitInstance());
    JnLocalMdl* pMdl = JnAppLocalMdl();
    // Value 0 of this option makes missing objects without a question, and no answer is queued for
    // one.
    JnIntOptions::SetIntOption(1, 0);
    JnObj* pField = pk_TYPE_Field->FindObjectByObName("Customer Number", nullptr, nullptr, -1, 0);
    ASSERT_NE(pField, nullptr);
    JnObj* pList = pMdl->NewObject("Impact", pk_TYPE_List, nullptr);
    ASSERT_NE(pList, nullptr);
    // The list starts with the "Object" kind, so the first run has to replace a mark and not
    // merely add one.
    JnObj* pObjectKind = pkListKindObject("Object");
    ASSERT_NE(pMdl->CreateTriple(pList, pk_VERB_LstTypeSys, pObjectKind, 1), nullptr);
    JnContainer<JnObj> objects;
    objects.AddToTail(pField);
    // One script serves one dialog, so each run queues its own before opening Add to List.
    auto Run = [&] {
        ui.Dialog(kDlgAddToList, [](RyDialogDriver& d) {
            d.Check(kCtlAddDependencies);
            d.Press(IDOK);
            EXPECT_TRUE(d.isEnded());
        });
        AddObjectsToList(m_pApp->pkMainFrame, &objects, pList);
    };
    // Returns every kind mark as a vector: an old mark left beside the new one would give two
    // names and fail the comparison.
    auto Kinds = [&] {
        JnContainer<JnTriple> kinds;
        pMdl->QueryTriple(pList, pk_VERB_LstTypeSys, nullptr, nullptr, &kinds);
        std::vector<std::string> names;
        for (JnTriple* p : kinds) names.push_back(p->pobjGetTarget()->pszGetName());
        return names;
    };
    // Counts the stored triples other than the kind mark, so swapping "Object" for "Dependency"
    // leaves the number alone.
    auto Members = [&] {
        int n = 0;
        for (JnTriple* p = pList->pkGetTriples(); p; p = p->pkNext())
            if (p->JnObjRecord::fIsStored() && p->pkGetVerb() != pk_VERB_LstTypeSys) ++n;
        return n;
    };
    Run();
    EXPECT_NE(pMdl->fHasTriple(pList, pk_TYPE_Field->pkGetListVerb(), pField), nullptr);
    // More than one member means the field brought at least one dependency along. The number is
    // kept to show that the second run creates no duplicates.
    const int nMembers = Members();
    EXPECT_GT(nMembers, 1);
    // The "Object" mark is replaced; a second run keeps the "Dependency" mark and adds nothing.
    EXPECT_EQ(Kinds(), std::vector<std::string>{"Dependency"});
    Run();
    EXPECT_EQ(Kinds(), std::vector<std::string>{"Dependency"});
    EXPECT_EQ(Members(), nMembers);
    EXPECT_EQ(ui.Pending(), 0);
    m_pApp->ExitInstance();
}
