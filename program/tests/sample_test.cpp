// The workbench started in process on a copy of the bundled sample: its frame and bars,
// its idle text, its picture, the model file left as it was, and every callback operation called
// with the sample open.
#include "program/tests/sample_fixture.h"

#include "actiondiagram/actdiag/jnwinactdiag.h"

#include "program/main/jnstructlp.h"
#include "program/main/rydlltoappcallbacks.h"
#include "program/srcedit/rysrcchildframe.h"

#include "actiondiagram/main/jnadupgrade.h"
#include "panel/data/jnpnlaccessor.h"
#include "platform/rygui/rydraw.h"
#include "platform/rygui/ryguiapp.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rytypes.h"
#include "platform/oleaut/oaregstore.h"
#include "repository/cmpmgr/rycmobject.h"
#include "repository/cmpmgr/rycomimport.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/grpmdl/ryextract.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/panel/rypanelelement.h"
#include "repository/property/jnlargeprop.h"
#include "repository/property/jnloadprop.h"
#include "testsupport/commandoutput.h"
#include "testsupport/scriptedui.h"
#include "winbase/error/errstore.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/main/jnwintoolbar.h"
#include "resources/ids/program.h"
#include "resources/ids/ui/actiondiagram.h"
#include "resources/ids/ui/depbrowser.h"
#include "resources/ids/ui/lists.h"
#include "resources/ids/ui/modeleditor.h"
#include "resources/ids/ui/toolbars.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
// The assert handler is a plain function with no context argument, so its count has to live
// outside the test. The test that installs the handler sets the count to zero first.
int g_iAssertions = 0;
// The handler counts and returns, so the code that asserted carries on and the test can still look
// at its result.
void CountAssertion(const char*, int, const char*) { ++g_iAssertions; }

// The first object of the type in the open model.
JnObj* First(JnObjType* pType)
{
    // A type without objects gives null rather than an access to the front of an empty vector.
    std::vector<JnObj*> objects = pType->Objects().Elements();
    return objects.empty() ? nullptr : objects.front();
}

// Runs the idle work until none is left, as the message loop does when it has no message.
void Idle(JnProgramApp& app)
{
    // OnIdle gets the number of the pass, 0, 1, 2 and so on, and the loop ends at the first pass
    // that reports no more work. An OnIdle that always asked for another pass would keep the test
    // here.
    for (int i = 0; app.OnIdle(i); ++i) {
    }
}
} // namespace

using SampleRunTest = SampleTest;

TEST_F(SampleRunTest, TheWorkbenchOpensTheSampleAndLeavesItsFileAsItWas)
{
    // The bytes are taken before the program starts and compared after ExitInstance, so a write
    // during start, idle work, closing or shutdown would show.
    const std::string strModel = ReadFileBytes(Model());
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    ASSERT_NE(pApp->pkLocalMdl, nullptr);
    JnWinMDIBase* pFrame = pApp->pkMainFrame;
    // The caption starts with the model's file name without its folder and extension.
    EXPECT_EQ(pFrame->GetCaption().str(), "ORDERS - QZ Tarn");
    QMainWindow* pMain = pFrame->MainWindow();
    ASSERT_NE(pMain, nullptr);
    EXPECT_FALSE(pMain->menuBar()->actions().isEmpty());
    for (CvID id : {kCmdBarMain, kCmdBarObject, kCmdBarTools, kCmdBarAddIns}) {
        JnWinToolBar* pBar = pFrame->GetToolBar(id);
        // A missing bar fails the check through the null test instead of crashing, and the id
        // printed tells which of the four it was.
        EXPECT_TRUE(pBar && pBar->isShown()) << "bar " << id;
    }
    // The status text is read only after the idle work has run out, since it is the text of the
    // idle program that is checked.
    Idle(*pApp);
    EXPECT_EQ(pFrame->GetStatusBar()->GetFieldText(0).str(), "Ready.  Messages:0");

    pFrame->ChangeSize(Dimension(1000, 640));
    // The new size gets its own round of idle work before the picture is taken.
    Idle(*pApp);
    EXPECT_TRUE(pMain->grab().save(QString::fromStdString(TarnPictureDir() + "/workbench-started.png")));

    // The user closes the frame: the message loop ends with 0, as the program does.
    QTimer close, stuck;
    close.setSingleShot(true);
    stuck.setSingleShot(true);
    // With a delay of 0 the close fires once the message loop runs, so the frame is closed from
    // inside the loop, as a user would do it.
    QObject::connect(&close, &QTimer::timeout, pMain, &QWidget::close);
    // If closing the frame does not end the loop, this ends it after 10000 ms with 99. The check
    // for 0 then fails instead of the test hanging. Both timers are locals, so neither can fire
    // into a later test.
    QObject::connect(&stuck, &QTimer::timeout, [] { QApplication::exit(99); });
    close.start(0);
    stuck.start(10000);
    EXPECT_EQ(RyRunMessageLoop(pApp.get()), 0);
    pApp->ExitInstance();
    EXPECT_EQ(ReadFileBytes(Model()), strModel);
}

TEST_F(SampleRunTest, TheSampleHasNarrativesLabelsAPictureAndAnExpiryDate)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    ASSERT_NE(pApp->pkLocalMdl, nullptr);
    // The lookup goes by type and name, so an entity and a field of the same name would not be
    // confused. It gives null when nothing matches.
    auto Named = [](JnObjType* pType, const char* pszName) {
        return pType->FindObjectByObName(pszName, nullptr, nullptr, -1, 0);
    };
    auto Text = [](JnObj* pObj, PropType eType) -> std::string {
        JnLargeProperty* pProp = pObj ? pObj->pkFindLargeProperty(eType, 1) : nullptr;
        // The caller owns the text it gets from pszGetText, and the unique_ptr frees it as an
        // array.
        std::unique_ptr<char[]> pText(pProp ? pProp->pszGetText() : nullptr);
        return pText ? pText.get() : "<none>";
    };
    // The expected text has a line end of two characters, a tab, an ampersand, quotes and angle
    // brackets, so a change to any of these on the way into or out of the model would show.
    EXPECT_EQ(Text(Named(pk_TYPE_Entity, "Customer"), LP_NARRATIVE),
              "A person or a company that places orders.\r\n\tTom & Jerry's \"<best>\" order");
    EXPECT_EQ(Text(Named(pk_TYPE_Field, "Customer Name"), LP_LABEL), "Name");
    JnLargeProperty* pPicture = Named(pk_TYPE_Entity, "Product")->pkFindLargeProperty(LP_PICTURE, 1);
    ASSERT_NE(pPicture, nullptr);
    RyString strName;
    // The last argument is a colour that the test looks for again at pixel (0, 0): RGB(1, 2, 3) is
    // 1 + 2 * 256 + 3 * 65536 = 197121. The bitmap belongs to the caller.
    std::unique_ptr<Bitmap> pBitmap(pPicture->hGetPicture(strName, 32, 32, static_cast<int>(RGB(1, 2, 3))));
    ASSERT_NE(pBitmap, nullptr);
    EXPECT_EQ(strName, "product.bmp");
    EXPECT_EQ(pBitmap->GetPixel(0, 0), RGB(1, 2, 3));
    JnLargeProperty* pDate = Named(pk_TYPE_List, "Order Entry")->pkFindLargeProperty(LP_EXPIRYDATE, 1);
    ASSERT_NE(pDate, nullptr);
    // The block comes back as an untyped pointer owned by the caller. It is cast before it goes
    // into the unique_ptr, since an array of void cannot be deleted.
    std::unique_ptr<unsigned char[]> pBlock(static_cast<unsigned char*>(pDate->pGetDataBlock()));
    ASSERT_NE(pBlock, nullptr);
    // The year is in the first two bytes, low byte first: 238 and 7 give 238 + 7 * 256 = 2030.
    EXPECT_EQ(pBlock[0] | (pBlock[1] << 8), 2030);
    pApp->ExitInstance();
}

// The group model the sample ships with: DEVELOPER logs in with no password, may update and
// use the first level, and a local model extracted as he does holds the sample's objects,
// which his update put there.
TEST_F(SampleRunTest, TheSamplesGroupModelLetsDeveloperInAndHoldsWhatHeUpdated)
{
    // The program starts without a model here; the test opens the group model and makes the local
    // model itself.
    auto pApp = MakeApp({});
    ASSERT_TRUE(pApp->InitInstance());
    // The lambda is called on the spot, so that the lines can be kept in a const vector. They are
    // read before the login below, and so show the file as it was shipped.
    const std::vector<std::string> changes = [this] {
        std::vector<std::string> lines;
        std::istringstream in(ReadFileBytes(GroupModel() + "/updatID.dat"));
        for (std::string str; std::getline(in, str);) lines.push_back(str);
        return lines;
    }();
    // The check must stop the test, because changes[1] is used below. That line is compared
    // without its last tab-separated column. Its first column is (1 << 24) + 2 = 16777218, with
    // the model's number 1 from bit 24 up and the change's number 2 in the bits below.
    ASSERT_EQ(changes.size(), 2u);
    JnGrpMdl team(GroupModel().c_str(), "DEVELOPER", "");
    ASSERT_TRUE(team.IsConnected());
    // The user is looked up by the program's current user id once the connection stands, so the
    // checks below also show that the login set that id.
    JnUser* pDeveloper = GetUser(pApp->lCurrentUser);
    ASSERT_NE(pDeveloper, nullptr);
    EXPECT_STREQ(pDeveloper->pszGetSimpleName(), "DEVELOPER");
    EXPECT_TRUE(pDeveloper->fGetUpdateAuth());
    // The second change, number 2 of model 1, is his update, at the generator's fixed time.
    EXPECT_EQ(changes[1].substr(0, changes[1].rfind('\t')),
              std::to_string((1 << 24) + 2) + "\t1767225600\t" + std::to_string(pDeveloper->iGetId()));
    {
        // The inner block ends the local model's life before ExitInstance runs. The group model,
        // declared outside the block, outlives it, so the extract never works on a closed one.
        JnLocalMdl mdl;
        // The new model has to exist before the level and verb checks and the extract, which all
        // work on it.
        ASSERT_TRUE(mdl.bDoNewLocalMdl());
        EXPECT_TRUE(mdl.CheckConfig(0));
        EXPECT_TRUE(mdl.CanUseLevel(mdl.CurrentLevelId(), 0));
        EXPECT_STREQ(NameLevel(mdl.CurrentLevelId()), "Development");
        EXPECT_TRUE(mdl.CanUseVerb(pk_VERB_EntHasFld, 0));
        // The extract is constructed with an empty container; the group model to read from is
        // handed to ExtractAll instead.
        JnContainer<JnGrpMdl> none;
        RyExtract extract(none);
        ASSERT_TRUE(extract.ExtractAll(&team));
        // The local model was new, so a Customer found now came in with the extract.
        JnObj* pCustomer = pk_TYPE_Entity->FindObjectByObName("Customer", nullptr, nullptr, -1, 0);
        ASSERT_NE(pCustomer, nullptr);
        // LoadToBuf gives a buffer that the caller frees, and its text must be the same narrative
        // that the shipped local model has.
        std::unique_ptr<char[]> pText(pCustomer->LoadToBuf(LP_NARRATIVE, 0));
        EXPECT_STREQ(pText.get(), "A person or a company that places orders.\r\n\tTom & Jerry's \"<best>\" order");
        EXPECT_NE(pk_TYPE_Entity->FindObjectByObName("Order Line", nullptr, nullptr, -1, 0), nullptr);
    }
    pApp->ExitInstance();
}

// One program serves all the rows below, which call the callback object directly. Dialogs and
// message boxes that a row raises are answered by the scripted UI, so nothing waits for a user.
TEST_F(SampleRunTest, EveryCallbackOperationAnswersWithTheSampleOpen)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    ASSERT_NE(pApp->pkLocalMdl, nullptr);
    auto& cb = static_cast<RyDllToAppCallbacks&>(*pApp->pkCallbacks);
    ScriptedUi ui;
    // This answers the question of the AskYesNo row and must have the same text as szQuestion. The
    // answer No is what makes that row expect 0.
    ui.Message("Close the sample?", IDNO);
    // The former handler is kept, to be put back after the last row.
    RyAssertHandler pfnOld = RySetAssertHandler(CountAssertion);
    g_iAssertions = 0;

    // Objects are looked up afresh in each row, since closing the model deletes them.
    auto Entity = [] { return First(pk_TYPE_Entity); };
    // These helpers are called inside the rows and not once up front, since a pointer taken before
    // the fCloseLocalMDL row would dangle after it.
    auto Function = [] { return First(pk_TYPE_Function); };
    auto Triple = [] { return static_cast<JnTriple*>(First(pk_TYPE_Triple)); };
    // The order counts: the entity is at index 0 and the function at index 1, which the
    // iResolveObjName row relies on.
    auto Objects = [&] {
        auto pObjects = std::make_unique<JnContainer<JnObj>>();
        pObjects->Add(Entity());
        pObjects->Add(Function());
        return pObjects;
    };
    char szText[] = "Working on the sample";
    char szCaption[] = "Sample";
    char szQuestion[] = "Close the sample?";
    char szNone[] = "";
    RyString strText;
    LoadProp header{};
    RyPanelElementKey key;

    // The rows run in the order of the table and share the open model, the error state and the
    // script, so moving one can break another. GetLastErrorId, for example, expects the id that
    // the fJnErrorLog row just before it logged. The calls capture by reference, so the locals
    // above must outlive the table.
    struct Row {
        const char* pszName;
        std::function<void()> fnCall;
    };
    // In slot order; the destructor, the first, runs at shutdown below.
    const Row rows[] = {
        {"GetAppFont", [&] { EXPECT_NE(cb.GetAppFont(), nullptr); }},
        {"DeactivateDialog", [&] { cb.DeactivateDialog(nullptr); }},
        {"GetCurrentLocalModelName", [&] { EXPECT_STREQ(cb.GetCurrentLocalModelName(), "ORDERS"); }},
        {"JNEnablePalettes", [&] { cb.JNEnablePalettes(); }},
        {"JNDisablePalettes",
         [&] {
             // The palettes are enabled again in the same row, so that later rows do not run with
             // them disabled.
             cb.JNDisablePalettes();
             cb.JNEnablePalettes();
         }},
        {"ShowProgressf", [&] { cb.ShowProgressf(szText); }},
        {"RaiseError", [&] { EXPECT_EQ(cb.RaiseError(kMsgImportFileMissing, 0, "a.ifm"), 0); }},
        {"RaiseErrorEx", [&] { EXPECT_EQ(cb.RaiseErrorEx(Entity(), nullptr, kMsgImportFileMissing, 0, "b.ifm"), 0); }},
        {"ErrorLog", [&] { EXPECT_EQ(cb.ErrorLog(kMsgInstanceGainsMacros), 1); }},
        {"fJnErrorLog", [&] { EXPECT_EQ(cb.fJnErrorLog(Entity(), nullptr, kMsgImportFileMissing, "c.ifm"), 0); }},
        {"GetLastErrorId", [&] { EXPECT_EQ(cb.GetLastErrorId(), kMsgImportFileMissing); }},
        {"pkCreateAD",
         [&] {
             // No function is an internal error; nothing opens.
             cb.pkCreateAD(nullptr);
             // The one assertion is expected here, and the count is put back to 0 because the loop
             // checks for 0 after the row.
             EXPECT_EQ(g_iAssertions, 1);
             g_iAssertions = 0;
         }},
        {"pkCreateDataDiagram", [&] { EXPECT_EQ(cb.pkCreateDataDiagram(Entity()), nullptr); }},
        {"pkCreateWinTopic", [&] { EXPECT_EQ(cb.pkCreateWinTopic(nullptr), nullptr); }},
        {"pkCreateWinPnlRpt", [&] { cb.pkCreateWinPnlRpt(nullptr); }},
        {"pkCreateNarrative", [&] { EXPECT_NE(cb.pkCreateNarrative(Entity()), nullptr); }},
        {"pkCreateWinEntAtr", [&] { cb.pkCreateWinEntAtr(Entity()); }},
        {"pkCreateWinVwPrp", [&] { cb.pkCreateWinVwPrp(First(pk_TYPE_View)); }},
        {"pkCreateWinEntTmp", [&] { cb.pkCreateWinEntTmp(Triple()); }},
        {"SetMDIChildStatusText", [&] { cb.SetMDIChildStatusText(szText); }},
        {"fIsGrpMdlEditorActive", [&] { EXPECT_EQ(cb.fIsGrpMdlEditorActive(), 0); }},
        {"fCloseLocalMDL",
         [&] {
             // The close must leave no local model behind. The same row opens the sample again,
             // since the loop and the later rows need an open model.
             EXPECT_EQ(cb.fCloseLocalMDL(1), 1);
             EXPECT_EQ(pApp->pkLocalMdl, nullptr);
             cb.OpenLocalMDL(Model().c_str());
         }},
        {"AskYesNo", [&] { EXPECT_EQ(cb.AskYesNo(0, szCaption, szQuestion, szNone, nullptr), 0); }},
        {"pkCreateStructuredLargeProperty(stored)",
         [&] {
             // The new property belongs to the caller. The dynamic_cast checks its class and also
             // covers a null result, since casting null gives null.
             std::unique_ptr<JnLargeProperty> pProp(cb.pkCreateStructuredLargeProperty(header, 0, Entity()));
             EXPECT_NE(dynamic_cast<JnStructuredLargeProperty*>(pProp.get()), nullptr);
         }},
        {"pkCreateStructuredLargeProperty(type)",
         [&] {
             // This is the overload that takes a property type instead of a stored header; it must
             // make the same class.
             std::unique_ptr<JnLargeProperty> pProp(cb.pkCreateStructuredLargeProperty(LP_NARRATIVE, Entity()));
             EXPECT_NE(dynamic_cast<JnStructuredLargeProperty*>(pProp.get()), nullptr);
         }},
        {"pkCreateLargePropertyDataAccessor",
         [&] {
             // The kind of object decides the accessor: a panel gets the panel's, an entity gets
             // none, and a function gets the action diagram's.
             std::unique_ptr<JnLargePropertyDataAccessor> pAccessor(
                 cb.pkCreateLargePropertyDataAccessor(First(pk_TYPE_Panel)));
             EXPECT_NE(dynamic_cast<JnPnlLargePropertyDataAccessor*>(pAccessor.get()), nullptr);
             EXPECT_EQ(cb.pkCreateLargePropertyDataAccessor(Entity()), nullptr);
             std::unique_ptr<JnLargePropertyDataAccessor> pFunctionAccessor(
                 cb.pkCreateLargePropertyDataAccessor(First(pk_TYPE_Function)));
             EXPECT_NE(dynamic_cast<JnADLargePropertyDataAccessor*>(pFunctionAccessor.get()), nullptr);
         }},
        {"GetInputVariablesFields",
         [&] {
             JnContainer<JnObj> fields;
             EXPECT_EQ(cb.GetInputVariablesFields(nullptr, fields), 0);
         }},
        {"pkFindPanelElementInVarStore",
         [&] {
             // The key names the event "Enter" of the first panel. It is declared outside the
             // table and filled only when this row runs, with the panel of the model open at that
             // time.
             key.Init(RY_PNLELEM_EVENT, First(pk_TYPE_Panel), 1, "Enter");
             // The function's store makes the element when it is missing, and finds it again.
             RyPanelElement* pElement = cb.pkFindPanelElementInVarStore(key, Function());
             // An ASSERT inside a row leaves only that row's lambda, and the loop goes on with its
             // own checks.
             ASSERT_NE(pElement, nullptr);
             EXPECT_TRUE(pElement->fMatch(key));
             // The same pointer is expected, so a second lookup that made another element with an
             // equal key would fail.
             EXPECT_EQ(cb.pkFindPanelElementInVarStore(key, Function()), pElement);
         }},
        {"pszGetBuildFilePath",
         [&] {
             // The caller provides the buffer for the path and must give it RY_MAX_PATH
             // characters.
             char szPath[RY_MAX_PATH];
             EXPECT_EQ(std::string(cb.pszGetBuildFilePath(szPath)), BuildFile());
         }},
        {"pkReloadBuildOptions", [&] { EXPECT_NE(cb.pkReloadBuildOptions(), nullptr); }},
        {"pkGetBuildOptions", [&] { EXPECT_NE(cb.pkGetBuildOptions(), nullptr); }},
        {"fIsBatchBuild", [&] { EXPECT_EQ(cb.fIsBatchBuild(), 0); }},
        {"iResolveObjName",
         [&] {
             // Choices count from 0, so choosing 1 takes the second candidate. With the entity at
             // 0 and the function at 1, the call must return the function.
             ui.Dialog(kDlgResolveObjectName, [](RyDialogDriver& d) {
                 d.Choose(kCtlResolveObjectList, 1);
                 d.Press(IDOK);
             });
             // The container is held in a local, because it is needed both for the expected object
             // and during the dialog.
             auto pCandidates = Objects();
             JnObj* pSecond = *std::next(pCandidates->begin());
             EXPECT_EQ(cb.iResolveObjName(pCandidates.get()), pSecond);
         }},
        {"fJNInvokeValuesPanel",
         [&] {
             ui.Dialog(kDlgADFieldValues, [](RyDialogDriver& d) { d.Press(IDCANCEL); });
             EXPECT_EQ(cb.fJNInvokeValuesPanel(First(pk_TYPE_Field)), 0) << "cancelled";
         }},
        {"fShowObjectDetails",
         [&] {
             char sz[JnObj::kNameBufLen] = "";
             // This dialog is matched by its caption, which carries the full name of the entity.
             // The expected caption is therefore built from the model and not written out.
             const std::string strCaption = std::string("Details for ") + Entity()->pszGetFullName(sz);
             ui.DialogCaption(strCaption.c_str(), [](RyDialogDriver& d) { d.Press(IDCANCEL); });
             EXPECT_EQ(cb.fShowObjectDetails(Entity(), pApp->pkMainFrame), 0) << "cancelled";
         }},
        {"pkCreateSourceEditor",
         [&] {
             // The result is cast down to the source window, which gives null for a null result or
             // another kind of window.
             auto* pWindow = dynamic_cast<CChildFrame*>(cb.pkCreateSourceEditor(First(pk_TYPE_Message)));
             ASSERT_NE(pWindow, nullptr);
             EXPECT_EQ(pWindow->GetObjectA(), First(pk_TYPE_Message));
             // The editor is closed in its own row, so that it is not left open on the message for
             // the rows that follow.
             pWindow->CloseWindow();
         }},
        {"fFindLibraryModel", [&] { EXPECT_EQ(cb.fFindLibraryModel(nullptr, nullptr), 0); }},
        {"bCanDeleteObjects",
         [&] {
             // Without a window nothing is asked and the checks pass.
             EXPECT_EQ(cb.bCanDeleteObjects(Objects().get(), nullptr), 1);
             pApp->pkLocalMdl->ClearJunk();
         }},
        {"Get_f_IMPORTING", [&] { EXPECT_EQ(cb.Get_f_IMPORTING(), 0); }},
        {"IsCancelRequested", [&] { EXPECT_EQ(cb.IsCancelRequested(nullptr), 0); }},
        {"ShowDeleteListsDialog",
         [&] {
             ui.Dialog(kDlgDeleteLists, [](RyDialogDriver& d) { d.Press(IDCANCEL); });
             cb.ShowDeleteListsDialog(nullptr);
         }},
        {"UpdateCaches", [&] { cb.UpdateCaches(); }},
        {"OpenLocalMDL",
         [&] {
             // The sample is already open at this point, so the row covers opening a model while
             // one is open.
             cb.OpenLocalMDL(Model().c_str());
             EXPECT_NE(pApp->pkLocalMdl, nullptr);
         }},
        {"SaveLocalMDL", [&] { cb.SaveLocalMDL(0, 0); }},
        {"XMLExportAD",
         [&] {
             // The function's own diagram as text, ending with the end line; nothing without one.
             const std::string str = cb.XMLExportAD(Function(), nullptr, false).c_str();
             // The guard keeps substr within range. For a text of 2 characters, size() - 4 would
             // wrap round to a huge unsigned number and substr would throw; starting at 0 instead
             // lets the comparison fail plainly.
             if (Function()->fHasRealLP(LP_ACTIONDIAGRAM))
                 EXPECT_EQ(str.substr(str.size() < 4 ? 0 : str.size() - 4), "@@\r\n");
             else
                 EXPECT_EQ(str, "");
         }},
        {"RyShellBuild",
         [&] { EXPECT_EQ(cb.RyShellBuild("no-such-build-tool", "all", m_dir.path().c_str(), "", false), 0); }},
        {"BuildObjects",
         [&] {
             // With an empty container the call is made without any object to build.
             JnContainer<JnQryObj> none;
             cb.BuildObjects(0, 0, &none);
         }},
        {"fGetLPText", [&] { EXPECT_EQ(cb.fGetLPText(nullptr, strText, 1), 0); }},
        {"fSetPropertyText", [&] { EXPECT_EQ(cb.fSetPropertyText(nullptr, strText), 0); }},
        {"pszGetFunctionPackage", [&] { EXPECT_NE(cb.pszGetFunctionPackage(Function()), nullptr); }},
        {"SetGenStatusErrorCounts", [&] { cb.SetGenStatusErrorCounts(0, 0); }},
        {"PositionAD",
         [&] {
             // Another kind of object opens nothing; the function opens in its editor, which is
             // positioned when it shows a diagram (block 0 matches nothing).
             EXPECT_EQ(cb.PositionAD(nullptr, Entity(), 0), 0);
             const int fPositioned = cb.PositionAD(nullptr, Function(), 0);
             // The window is looked up after the call, since the call is what opens it. The result
             // must be 1 exactly when the frame has an action diagram editor for the function, and
             // 0 otherwise.
             EXPECT_EQ(fPositioned, pApp->pkMainFrame->poFindWindowByObj(Function(), kADEditorKind) != nullptr);
         }},
        {"ShowTripleEditorObjects", [&] { cb.ShowTripleEditorObjects(nullptr, *Objects(), 0); }},
        {"fIsBatchImport", [&] { EXPECT_EQ(cb.fIsBatchImport(), 0); }},
        {"GenerateObject", [&] { cb.GenerateObject(Function()); }},
        {"ShowObjectInfo",
         [&] {
             // The dialog is closed with OK, and the call then reports 1.
             ui.Dialog(kDlgInformation, [](RyDialogDriver& d) { d.Press(IDOK); });
             EXPECT_EQ(cb.ShowObjectInfo(Entity(), 0), 1);
         }},
        {"ShowTripleInfo",
         [&] {
             ui.Dialog(kDlgInformation, [](RyDialogDriver& d) { d.Press(IDOK); });
             cb.ShowTripleInfo(Triple());
         }},
        {"pkCreateWinObjPrp(query)",
         [&] { EXPECT_EQ(cb.pkCreateWinObjPrp(static_cast<JnQryObj*>(nullptr)), nullptr); }},
        {"pkCreateWinObjPrp", [&] { EXPECT_NE(cb.pkCreateWinObjPrp(Entity()), nullptr); }},
        {"pkCreateWinInheritancePath(query)",
         [&] { EXPECT_EQ(cb.pkCreateWinInheritancePath(static_cast<JnQryObj*>(nullptr)), nullptr); }},
        {"pkCreateWinInheritancePath", [&] { EXPECT_NE(cb.pkCreateWinInheritancePath(Entity()), nullptr); }},
        {"pkCreateDependencyBrowser", [&] { EXPECT_NE(cb.pkCreateDependencyBrowser(Objects().get()), nullptr); }},
        {"AddObjectsToList",
         [&] {
             // The dialog is cancelled, so the row does not pick a list for the two objects.
             ui.Dialog(kDlgAddToList, [](RyDialogDriver& d) { d.Press(IDCANCEL); });
             cb.AddObjectsToList(nullptr, Objects().get());
         }},
    };
    for (const Row& row : rows) {
        // The row's name is added to each failure reported while it runs, including those from
        // inside its lambda.
        SCOPED_TRACE(row.pszName);
        row.fnCall();
        // The count is not cleared between rows, so after an unexpected assertion the following
        // rows fail here too. The first one reported is the one to look at.
        EXPECT_EQ(g_iAssertions, 0);
        // This one must stop the test, because the later rows take their objects from the open
        // model.
        ASSERT_NE(pApp->pkLocalMdl, nullptr) << "the sample stays open";
    }
    // The former handler is back before shutdown, so assertions raised by ExitInstance are no
    // longer counted here.
    RySetAssertHandler(pfnOld);
    pApp->ExitInstance();
    EXPECT_EQ(pApp->pkCallbacks, nullptr);
}

// The sample's type library imported again into the opened sample, as the wizard imports it:
// its package "Shapes10" is found by its UUID name and updated in place; no package is added
// (no "Shapes101", no second stdole) and the interfaces stay those of the one package.
TEST_F(SampleRunTest, ReimportingTheSamplesTypeLibraryUpdatesItsPackageAndAddsNone)
{
    namespace fs = std::filesystem;
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    // The type library is compiled in a folder of the test's own, so the sources it comes from are
    // not written to.
    const fs::path dir = fs::path(m_dir.path()) / "typelib";
    fs::create_directories(dir);
    fs::copy_file(TARN_SHAPES_IDL, dir / "shapes.idl", fs::copy_options::overwrite_existing);
    // The store below gets this folder as its one source, so the standard library is put beside
    // the compiled one.
    fs::copy_file(fs::path(TARN_TYPELIB_DIR) / "stdole2.tlb", dir / "stdole2.tlb",
                  fs::copy_options::overwrite_existing);
    // The parts are joined by &&, so "compiled" is echoed only when both the change of folder and
    // the compiler succeed. The compiler's error output is merged in, so that a failure can be
    // shown below. The quotes keep paths with spaces whole.
    const std::string strWidl =
        TarnCommandOutput("cd '" + dir.string() + "' && i686-w64-mingw32-widl -I '" + TARN_TYPELIB_DIR + "' -L '" +
                          TARN_TYPELIB_DIR + "' -t -o shapes.tlb shapes.idl 2>&1 && echo compiled");
    ASSERT_NE(strWidl.find("compiled"), std::string::npos) << strWidl;
    // Stored packages alone are listed. The names are sorted, so the order of the objects does not
    // matter, and repeated names are kept, so a second package of an existing name would still
    // make the lists differ.
    auto packages = [] {
        std::vector<std::string> names;
        for (JnObj* p : pk_TYPE_Package->Objects().Elements())
            if (p->fIsStored()) names.push_back(p->pszGetName());
        std::sort(names.begin(), names.end());
        return names;
    };
    auto interfaces = [] {
        int n = 0;
        for (JnObj* p : pk_TYPE_Interface->Objects().Elements()) n += p->fIsStored();
        return n;
    };
    // The pointer is kept to tell after the import whether the package is still the same object.
    JnObj* pShapes = RyComponentManager::FindObject(pk_TYPE_Package, RyString("Shapes10"), nullptr);
    ASSERT_NE(pShapes, nullptr);
    // Both snapshots are taken before the import and are compared with fresh ones after it.
    const std::vector<std::string> before = packages();
    const int nInterfaces = interfaces();
    RyTypeLibStore store(RyTypeLibSources{{dir.string()}, {}});
    RyCOMImport import(store);
    const HRESULT hr =
        import
            .ImportTypeLib(nullptr, RyCMObjectBase::GetAppManager(), RyString("Shapes"),
                           RyString((dir / "shapes.tlb").string().c_str()), RyString("1.0"), RyString("0"),
                           RyString("{3D7B9C10-5E2A-4f61-8B34-A1C2D3E4F501}"), RyString(), RyPackage::eWinC, 0)
            .hr;
    // Success is exactly 0 here, so another non-negative result code would fail as well. The
    // import's own summary is printed to explain the failure.
    ASSERT_EQ(hr, 0) << import.GetStatSummary().str();
    EXPECT_EQ(packages(), before);
    // Equal names alone would not notice a package that was deleted and made again under its old
    // name; the same pointer shows that it was updated in place.
    EXPECT_EQ(RyComponentManager::FindObject(pk_TYPE_Package, RyString("Shapes10"), nullptr), pShapes);
    EXPECT_EQ(interfaces(), nInterfaces);
}
