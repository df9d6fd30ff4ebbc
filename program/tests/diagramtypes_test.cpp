// The Diagram Types window opened from the group model window, in the started program on a
// copy of the sample logged in by File > Login: types added, changed and deleted through the
// Add Diagram Type dialog, their blank-encoded descriptions with the default layer names, the
// refused names, and the commands a user who may not change the tables sees.
#include "program/diagram/datadiag/jnwindatadiagram.h"
#include "program/main/browser/jnbrowserentry.h"
#include "program/main/browser/jnwinobjectbrowser.h"
#include "program/main/diagtype/jnwindiagramtype.h"
#include "program/tests/adeditor_walk.h"
#include "program/main/users/jnwingrpmdlwin.h"
#include "program/tests/sample_fixture.h"
#include "program/tests/testdiagram.h"

#include "platform/rygui/rymenu.h"
#include "platform/rygui/ryscriptmodal.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ids/configwins.h"
#include "resources/ids/ui/diagramdlgs.h"
#include "resources/ids/ui/diagramtypes.h"
#include "resources/ids/ui/groupmodel.h"
#include "resources/ids/ui/toolbars.h"
#include "testsupport/scriptedui.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/error/errstore.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/main/jnwintoolbar.h"
#include "winbase/utils/winutils.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {
class DiagramTypesTest : public LoggedInSampleTest {
protected:
    static void Command(Window& win, int iId)
    {
        MenuCommandEvt evt(iId, 0);
        win.Dispatch(evt);
    }
    static JnWinDiagramType* Open(JnWinGrpMdlWin& grpWin)
    {
        Command(grpWin, kCmdDiagramTypes);
        JnWinDiagramType* pFound = nullptr;
        for (JnWinGrpMdlChildWin* p : grpWin.rkGetChildren())
            if (auto* pWin = dynamic_cast<JnWinDiagramType*>(p)) pFound = pWin;
        return pFound;
    }
    struct Entry {
        const char* pszName;
        const char* pszDescription;
        std::vector<const char*> layers;
    };
    // Add Diagram Type (or Change on the current row) filled in; whether the dialog ended.
    static bool EditType(JnWinDiagramType& win, int iCommand, const Entry& e,
                         std::vector<std::string>* pShown = nullptr)
    {
        bool fEnded = false;
        ScriptedUi ui;
        ui.Dialog(kDlgAddDiagramType, [&](RyDialogDriver& d) {
            if (pShown)
                for (int iId : {kCtlDiagramTypeName, kCtlDiagramTypeDescription, kCtlDiagramTypeLayer1,
                                kCtlDiagramTypeLayer2, kCtlDiagramTypeLayer3, kCtlDiagramTypeLayer4})
                    pShown->emplace_back(d.Text(iId).c_str());
            d.Type(kCtlDiagramTypeName, e.pszName);
            if (e.pszDescription) d.Type(kCtlDiagramTypeDescription, e.pszDescription);
            const int ids[] = {kCtlDiagramTypeLayer1, kCtlDiagramTypeLayer2, kCtlDiagramTypeLayer3,
                               kCtlDiagramTypeLayer4};
            for (size_t i = 0; i < e.layers.size() && i < 4; ++i) d.Type(ids[i], e.layers[i]);
            d.Press(IDOK);
            fEnded = d.isEnded();
            if (!fEnded) d.Press(IDCANCEL);
        });
        Command(win, iCommand);
        EXPECT_EQ(ui.Pending(), 0);
        return fEnded;
    }
    static JnDiagramType* TypeNamed(JnWinDiagramType& win, const char* pszName)
    {
        for (JnDiagramType* p : win.Types())
            if (std::string(p->pszGetSimpleName()) == pszName) return p;
        return nullptr;
    }
    static int Row(JnWinHgrid& grid, void* pItem)
    {
        for (int i = 0; i < grid.GetCount(); ++i) {
            grid.ChangeCurrentIndex(i);
            if (grid.GetCurrentItem() == pItem) return i;
        }
        return -1;
    }
    int LastError() const { return m_pApp->pkErrStore->GetLastErrorId(); }
    // The Elements window of the type, opened from the Diagram Types window.
    static JnWinDiagramElem* OpenElems(JnWinGrpMdlWin& grpWin, const char* pszType)
    {
        JnWinDiagramType* pTypes = Open(grpWin);
        JnDiagramType* pType = pTypes ? TypeNamed(*pTypes, pszType) : nullptr;
        if (!pType) return nullptr;
        pTypes->Grid().ChangeCurrentIndex(Row(pTypes->Grid(), pType));
        Command(*pTypes, kCmdDiagramTypeElements);
        JnWinDiagramElem* pWin = nullptr;
        for (JnWinGrpMdlChildWin* p : grpWin.rkGetChildren())
            if (auto* pElems = dynamic_cast<JnWinDiagramElem*>(p)) pWin = pElems;
        return pWin;
    }
    static JnDiagramElem* ElemNamed(JnWinDiagramElem& win, const char* pszName, int fNode)
    {
        for (JnDiagramElem* p : win.Elems())
            if (std::string(p->pszGetSimpleName()) == pszName && (p->IsNode() != 0) == (fNode != 0)) return p;
        return nullptr;
    }
    // The index of the first line of a list that begins with the text; -1 when none.
    static int LineStarting(RyDialogDriver& d, int iId, const std::string& strStart)
    {
        for (int i = 0; i < d.Count(iId); ++i)
            if (d.ItemText(iId, i).str().rfind(strStart, 0) == 0) return i;
        return -1;
    }
};

// A type added with blanks in its description and layer names keeps them, blank-encoded, and an
// empty layer name comes back as one blank; the abbreviations are the defaults. Change shows
// them again and renames the type; Delete takes it out of the group model's types.
TEST_F(DiagramTypesTest, ATypeKeepsItsDescriptionAndLayerNamesAndIsChangedAndDeleted)
{
    JnWinGrpMdlWin* pGrpWin = Start();
    ASSERT_NE(pGrpWin, nullptr);
    JnWinDiagramType* pWin = Open(*pGrpWin);
    ASSERT_NE(pWin, nullptr);
    EXPECT_EQ(pWin->GetCaption().str(), "Diagram Types");
    ASSERT_NE(TypeNamed(*pWin, "Entity Diagram"), nullptr);
    EXPECT_NE(Row(pWin->Grid(), TypeNamed(*pWin, "Entity Diagram")), -1);

    std::vector<std::string> shown;
    ASSERT_TRUE(EditType(*pWin, kCmdDiagramTypeAdd,
                         {"Order Flow", "How orders flow", {"Order Entities", "", "Key Fields", "Side Notes"}},
                         &shown));
    // A new type's layer edits show the default names.
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[2], "Layer 1");
    EXPECT_EQ(shown[5], "Layer 4");
    JnDiagramType* pType = TypeNamed(*pWin, "Order Flow");
    ASSERT_NE(pType, nullptr);
    EXPECT_EQ(std::string(pType->pszGetDescription()),
              "\v How\borders\bflow \v Order\bEntities \v \b \v Key\bFields \v Side\bNotes \v 1 \v 2 \v 3 \v 4 \v");
    const JnDiagramTypeFields fields = ReadDiagramTypeFields(pType->pszGetDescription());
    EXPECT_EQ(fields.strDescription, "How orders flow");
    EXPECT_EQ(fields.names[0], "Order Entities");
    EXPECT_EQ(fields.names[1], " ");
    EXPECT_EQ(fields.abbrevs[3], "4");
    const int iRow = Row(pWin->Grid(), pType);
    ASSERT_NE(iRow, -1);
    EXPECT_EQ(JnWinDiagramType::RowText(pType), std::string("Order Flow") + std::string(22, ' ') + "\tHow orders flow");
    EXPECT_TRUE(pGrpWin->fHasBeenChanged());

    // Change shows what was stored and keeps the abbreviations.
    pWin->Grid().ChangeCurrentIndex(Row(pWin->Grid(), pType));
    shown.clear();
    ASSERT_TRUE(EditType(*pWin, kCmdDiagramTypeChange, {"Order Flows", nullptr, {}}, &shown));
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[0], "Order Flow");
    EXPECT_EQ(shown[1], "How orders flow");
    EXPECT_EQ(shown[3], " ");
    EXPECT_EQ(std::string(pType->pszGetSimpleName()), "Order Flows");
    EXPECT_EQ(ReadDiagramTypeFields(pType->pszGetDescription()).abbrevs[0], "1");

    // A new diagram of the type takes its layer names. Editor in the object browser: off while
    // the Diagram Types window is open (no object is edited beside a group model
    // administration window), and it opens the diagram once that window is closed.
    JnObj* pNew = ModelObjects::Obj("Flows Drawn", pk_TYPE_Diagram);
    ASSERT_NE(pNew, nullptr);
    JnWinObjectBrowser* pBrowser = adwalk::pkBrowser(m_pApp->pkMainFrame);
    ASSERT_NE(pBrowser, nullptr);
    const auto fnEditor = [&]() {
        if (!pBrowser->fChoosePrimaryType(pk_TYPE_Diagram)) return false;
        JnBoxEntry* pEntry = nullptr;
        for (JnBoxEntry* p : pBrowser->rkGetBox().rkGetTree())
            if (std::strcmp(p->pszGetName(), "Flows Drawn") == 0) pEntry = p;
        if (!pEntry) return false;
        pBrowser->rkGetBox().SetCurrentSelected(pEntry);
        MenuInitEvt init(nullptr);
        pBrowser->Dispatch(init);
        const bool fEnabled = pBrowser->rkGetMenu().isEnabled(kCmdEditor);
        Command(*pBrowser, kCmdEditor);
        return fEnabled;
    };
    EXPECT_FALSE(fnEditor());
    EXPECT_EQ(m_pApp->pkMainFrame->poFindWindowByObj(pNew, 1013), nullptr);
    pWin->CloseWindow();
    {
        ScriptedUi ui;
        ui.Dialog(kDlgSelectDiagramType, [](RyDialogDriver& d) {
            d.Choose(kCtlSelectDiagramTypeList, "Order Flows");
            d.Press(IDOK);
        });
        EXPECT_TRUE(fnEditor());
        EXPECT_EQ(ui.Pending(), 0);
    }
    auto* pDiagram = dynamic_cast<JnWinDataDiagram*>(m_pApp->pkMainFrame->poFindWindowByObj(pNew, 1013));
    ASSERT_NE(pDiagram, nullptr);
    EXPECT_EQ(pDiagram->pkGetDiagramType(), pType);
    // The emptied name is one blank in the diagram, as the type window shows it.
    const char* names[] = {"Order Entities", " ", "Key Fields", "Side Notes"};
    for (int i = 0; i < 4; ++i) EXPECT_STREQ(pDiagram->szLayerName[i], names[i]) << i;
    pDiagram->ClearChanged();
    pDiagram->CloseWindow();
    m_pApp->pkMainFrame->CleanUpWindows();

    // Delete, on Yes.
    pWin = Open(*pGrpWin);
    ASSERT_NE(pWin, nullptr);
    pWin->Grid().ChangeCurrentIndex(Row(pWin->Grid(), pType));
    {
        ScriptedUi ui;
        ui.Message("Remove Diagram Type 'Order Flows'?", IDYES);
        Command(*pWin, kCmdDiagramTypeDelete);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(TypeNamed(*pWin, "Order Flows"), nullptr);
    EXPECT_NE(TypeNamed(*pWin, "Entity Diagram"), nullptr);
}

// Refused, the dialog left open and the types unchanged: a name of another type in another
// case (E-GRP-1021) and an empty name (a beep); a 300-character name is cut to 32.
TEST_F(DiagramTypesTest, DuplicateAndEmptyNamesAreRefusedAndALongNameIsCut)
{
    JnWinGrpMdlWin* pGrpWin = Start();
    ASSERT_NE(pGrpWin, nullptr);
    JnWinDiagramType* pWin = Open(*pGrpWin);
    ASSERT_NE(pWin, nullptr);
    const size_t nTypes = pWin->Types().size();
    EXPECT_FALSE(EditType(*pWin, kCmdDiagramTypeAdd, {"entity DIAGRAM", "again", {}}));
    EXPECT_EQ(LastError(), kMsgDiagramTypeExists);
    {
        ScriptedUi ui;
        bool fEnded = true;
        ui.Dialog(kDlgAddDiagramType, [&](RyDialogDriver& d) {
            d.Type(kCtlDiagramTypeDescription, "no name");
            d.Press(IDOK);
            fEnded = d.isEnded();
            d.Press(IDCANCEL);
        });
        Command(*pWin, kCmdDiagramTypeAdd);
        EXPECT_FALSE(fEnded);
        EXPECT_EQ(ui.iBeeps, 1);
    }
    EXPECT_EQ(pWin->Types().size(), nTypes);
    const std::string strLong(300, 'L');
    ASSERT_TRUE(EditType(*pWin, kCmdDiagramTypeAdd, {strLong.c_str(), nullptr, {}}));
    EXPECT_NE(TypeNamed(*pWin, std::string(32, 'L').c_str()), nullptr);
    EXPECT_EQ(pWin->Types().size(), nTypes + 1);
    // A description without its fields reads as empty fields.
    const JnDiagramTypeFields fields = ReadDiagramTypeFields("no fields at all");
    EXPECT_EQ(fields.strDescription, "");
    EXPECT_EQ(fields.names[0], "");
}

// The menu: Elements with a current row; Add with the right to change the tables, Change
// and Delete also with a current row; a user who is not the administrator has none of them.
TEST_F(DiagramTypesTest, TheMenuFollowsTheRightToChangeAndTheCurrentRow)
{
    for (const char* pszUser : {"ADMIN", "DEVELOPER"}) {
        JnWinGrpMdlWin* pGrpWin = Start(pszUser);
        ASSERT_NE(pGrpWin, nullptr) << pszUser;
        JnWinDiagramType* pWin = Open(*pGrpWin);
        ASSERT_NE(pWin, nullptr) << pszUser;
        const int fAdmin = std::string(pszUser) == "ADMIN";
        pWin->Grid().ChangeCurrentIndex(0);
        Menu* pMenu = pWin->GetMenu();
        ASSERT_NE(pMenu, nullptr);
        MenuInitEvt init(pMenu);
        pWin->Dispatch(init);
        EXPECT_EQ(pMenu->isEnabled(kCmdDiagramTypeAdd), fAdmin) << pszUser;
        EXPECT_EQ(pMenu->isEnabled(kCmdDiagramTypeChange), fAdmin) << pszUser;
        EXPECT_EQ(pMenu->isEnabled(kCmdDiagramTypeDelete), fAdmin) << pszUser;
        EXPECT_TRUE(pMenu->isEnabled(kCmdDiagramTypeElements)) << pszUser;
        if (fAdmin) {
            QMainWindow* pMain = m_pApp->pkMainFrame->MainWindow();
            pMain->resize(1000, 600);
            QWidget* pSub = pWin->Handle();
            while (pSub && !qobject_cast<QMdiSubWindow*>(pSub)) pSub = pSub->parentWidget();
            if (pSub) {
                pSub->setGeometry(120, 40, 560, 260);
                pSub->raise();
            }
            QApplication::processEvents();
            EXPECT_TRUE(pMain->grab().save(QString::fromStdString(TarnPictureDir() + "/diagram-types.png")));
        }
        Stop();
    }
}

// Elements of "Entity Diagram", opened from the types window (for a user who may not change the
// tables too): its seven elements by kind, name and description; a node name taken by another
// node in any case is refused, a link may share it; Delete takes an element out of every type
// and of the metadata.
TEST_F(DiagramTypesTest, ElementsListsTheTypesElementsChecksTheirNamesAndDeletesOne)
{
    for (const char* pszUser : {"DEVELOPER", "ADMIN"}) {
        JnWinGrpMdlWin* pGrpWin = Start(pszUser);
        ASSERT_NE(pGrpWin, nullptr) << pszUser;
        JnWinDiagramType* pTypes = Open(*pGrpWin);
        ASSERT_NE(pTypes, nullptr);
        JnDiagramType* pType = TypeNamed(*pTypes, "Entity Diagram");
        ASSERT_NE(pType, nullptr);
        pTypes->Grid().ChangeCurrentIndex(Row(pTypes->Grid(), pType));
        Command(*pTypes, kCmdDiagramTypeElements);
        JnWinDiagramElem* pWin = nullptr;
        for (JnWinGrpMdlChildWin* p : pGrpWin->rkGetChildren())
            if (auto* pElems = dynamic_cast<JnWinDiagramElem*>(p)) pWin = pElems;
        ASSERT_NE(pWin, nullptr) << pszUser;
        EXPECT_EQ(pWin->GetCaption().str(), "Elements - Entity Diagram");
        EXPECT_EQ(pWin->Grid().GetCount(), 7);
        std::vector<std::string> names;
        for (JnDiagramElem* p : pWin->Elems()) names.emplace_back(p->pszGetSimpleName());
        EXPECT_EQ(names, (std::vector<std::string>{"is a", "owned by", "refers to", "Entity", "Field", "Known Field",
                                                   "Note"}));
        EXPECT_EQ(JnWinDiagramElem::RowText(pWin->Elems().back()),
                  "Node" + std::string(28, ' ') + "\tNote" + std::string(28, ' ') + "\tA note on the diagram");
        pWin->Grid().ChangeCurrentIndex(0);
        Menu* pMenu = pWin->GetMenu();
        ASSERT_NE(pMenu, nullptr);
        MenuInitEvt init(pMenu);
        pWin->Dispatch(init);
        const int fAdmin = std::string(pszUser) == "ADMIN";
        EXPECT_EQ(pMenu->isEnabled(kCmdDiagramElemDelete), fAdmin) << pszUser;
        if (!fAdmin) {
            Stop();
            continue;
        }
        // Names: another node's in another case is refused; a link may share a node's name.
        {
            ScriptedUi ui;
            EXPECT_EQ(pWin->fCheckElemName("ENTITY", nullptr, 1), 0);
            EXPECT_EQ(LastError(), kMsgDiagramElemExists);
            EXPECT_EQ(pWin->fCheckElemName("Entity", nullptr, 0), 1);
            EXPECT_EQ(pWin->fCheckElemName("IS A", nullptr, 0), 0);
            EXPECT_EQ(pWin->fCheckElemName("is a", pWin->Elems().front(), 0), 1);
        }
        JnDiagramElem* pNote = pWin->Elems().back();
        const LONG idNote = pNote->iGetId();
        pWin->Grid().ChangeCurrentIndex(Row(pWin->Grid(), pNote));
        // While an open diagram shows a node of it, shown or kept for undo, Note stays.
        auto* pOpen = new TestDiagram(ModelObjects::Obj("Customer"));
        auto* pShown = new JnDiagramNode(pNote, 40, 40, pOpen, nullptr, nullptr, nullptr);
        pShown->Show(0);
        for (const char* pszHow : {"shown", "removed"}) {
            SCOPED_TRACE(pszHow);
            if (std::string(pszHow) == "removed") pShown->RemoveNode(0, 1, 0);
            ScriptedUi ui;
            Command(*pWin, kCmdDiagramElemDelete);
            EXPECT_EQ(ui.Pending(), 0);
            EXPECT_EQ(LastError(), kMsgDiagramElemInUse);
            EXPECT_EQ(GetDiagramElem(idNote), pNote);
            EXPECT_EQ(pWin->Grid().GetCount(), 7);
        }
        EXPECT_EQ(pOpen->RemovedNodes.iCount(), 1);
        pOpen->ClearChanged();
        pOpen->CloseWindow();
        m_pApp->pkMainFrame->CleanUpWindows();
        {
            ScriptedUi ui;
            ui.Message("Remove Diagram Element 'Note'?", IDYES);
            Command(*pWin, kCmdDiagramElemDelete);
            EXPECT_EQ(ui.Pending(), 0);
        }
        EXPECT_EQ(pWin->Grid().GetCount(), 6);
        EXPECT_EQ(GetDiagramElem(idNote), nullptr);
        for (JnBasicObject* p : pType->Elems()) EXPECT_STRNE(p->pszGetSimpleName(), "Note");
        EXPECT_TRUE(pGrpWin->fHasBeenChanged());
        QMainWindow* pMain = m_pApp->pkMainFrame->MainWindow();
        pMain->resize(1000, 600);
        QWidget* pSub = pWin->Handle();
        while (pSub && !qobject_cast<QMdiSubWindow*>(pSub)) pSub = pSub->parentWidget();
        if (pSub) {
            pSub->setGeometry(160, 80, 620, 260);
            pSub->raise();
        }
        QApplication::processEvents();
        EXPECT_TRUE(pMain->grab().save(QString::fromStdString(TarnPictureDir() + "/diagram-elements.png")));
        Stop();
    }
}
// Node and link elements through their dialogs: a node without a parent verb stores none; a
// verb to another type switches the type; no type offers every verb between non-terminal
// types; a node may share a link's name, not another node's; unchecking Rectilinear stores
// Target Above Source; Change shows what was stored and stores the style and font.
TEST_F(DiagramTypesTest, ElementsAreAddedAndChangedThroughTheNodeAndLinkDialogs)
{
    JnWinGrpMdlWin* pGrpWin = Start("ADMIN");
    ASSERT_NE(pGrpWin, nullptr);
    // The placement every Elements window stores when it closes is where the next one opens.
    JnWinDiagramType* pTypes = Open(*pGrpWin);
    ASSERT_NE(pTypes, nullptr);
    WINDOWPLACEMENT wp{};
    ASSERT_TRUE(pTypes->GetPlacement(wp));
    wp.rcNormalPosition = RECT{30, 40, 530, 340};
    wp.showCmd = SW_SHOWNORMAL;
    pTypes->SetPlacement(wp);
    StoreWindowPosition(pTypes, "Save and Restore Each Editor", "Elements");
    JnWinDiagramElem* pWin = OpenElems(*pGrpWin, "Entity Diagram");
    ASSERT_NE(pWin, nullptr);
    EXPECT_EQ(pWin->PlacementKey(), "Elements");
    // Each window has its bar of its commands, active while the window is.
    struct BarCase {
        JnWinMDIChild* pChild;
        int iBar;
        std::vector<int> buttons;
    };
    for (const BarCase& c :
         {BarCase{pTypes,
                  kCmdBarDiagramTypes,
                  {kCmdDiagramTypeAdd, kCmdDiagramTypeChange, kCmdDiagramTypeDelete, kCmdDiagramTypeElements}},
          BarCase{pWin,
                  kCmdBarDiagramElements,
                  {kCmdDiagramElemAddNode, kCmdDiagramElemAddLink, kCmdDiagramElemChange, kCmdDiagramElemDelete}}}) {
        SCOPED_TRACE(c.iBar);
        JnWinToolBar* pBar = m_pApp->pkMainFrame->GetToolBar(c.iBar);
        ASSERT_NE(pBar, nullptr);
        std::vector<int> buttons;
        for (int i = 0; i < pBar->GetButtonCount(); ++i)
            if (pBar->GetButtonID(i) > 0) buttons.push_back(pBar->GetButtonID(i));
        EXPECT_EQ(buttons, c.buttons);
        c.pChild->ActivateBars(1);
        EXPECT_TRUE(pBar->IsActivate());
        c.pChild->ActivateBars(0);
        EXPECT_FALSE(pBar->IsActivate());
    }
    WINDOWPLACEMENT placed{};
    ASSERT_TRUE(pWin->GetPlacement(placed));
    EXPECT_EQ(placed.rcNormalPosition.left, 30);
    EXPECT_EQ(placed.rcNormalPosition.top, 40);
    EXPECT_EQ(placed.rcNormalPosition.right, 530);
    EXPECT_EQ(placed.rcNormalPosition.bottom, 340);
    Menu* pMenu = pWin->GetMenu();
    ASSERT_NE(pMenu, nullptr);
    MenuInitEvt init(pMenu);
    pWin->Dispatch(init);
    EXPECT_TRUE(pMenu->isEnabled(kCmdDiagramElemAddNode));
    EXPECT_TRUE(pMenu->isEnabled(kCmdDiagramElemAddLink));

    // Verbs between non-terminal types, as the metadata has them.
    int nNonTerminal = 0;
    for (JnVerb* pVerb : JnAppMetaData()->Verbs().Elements())
        if (pVerb->pkGetSourceType() && pVerb->pkGetSourceType()->NonTerminalObjType() && pVerb->pkGetTargetType() &&
            pVerb->pkGetTargetType()->NonTerminalObjType())
            ++nNonTerminal;
    ASSERT_GT(nNonTerminal, 0);
    {
        ScriptedUi ui;
        ui.Dialog(kDlgAddDiagramNode, [&](RyDialogDriver& d) {
            EXPECT_EQ(d.Count(kCtlDiagramElemVerbs), nNonTerminal) << "no type chosen";
            EXPECT_FALSE(d.isEnabled(kCtlDiagramElemVerbs));
            EXPECT_TRUE(d.isChecked(kCtlDiagramElemLayer1));
            d.Type(kCtlDiagramNodeName, "Shape Note");
            d.Type(kCtlDiagramNodeDescription, "A plain box");
            d.Press(IDOK);
            EXPECT_FALSE(d.isEnded()) << "no type: a beep";
            d.Choose(kCtlDiagramNodeType, "Entity");
            d.Check(kCtlDiagramElemLayer3);
            d.Press(IDOK);
            EXPECT_TRUE(d.isEnded());
        });
        Command(*pWin, kCmdDiagramElemAddNode);
        EXPECT_EQ(ui.Pending(), 0);
    }
    JnDiagramElem* pShape = ElemNamed(*pWin, "Shape Note", 1);
    ASSERT_NE(pShape, nullptr);
    EXPECT_EQ(pShape->pkGetType(), pk_TYPE_Entity);
    EXPECT_EQ(pShape->GetVerb(), nullptr) << "no parent verb stores none";
    EXPECT_EQ(pShape->bGetLayer(), 2);
    EXPECT_STREQ(pShape->Description(), "A plain box");
    EXPECT_EQ(GetDiagramElem(pShape->iGetId()), pShape);
    EXPECT_EQ(pWin->Grid().GetCount(), 8);

    // A sub-node element: with no type chosen, a verb to Field makes Field the type.
    {
        ScriptedUi ui;
        ui.Dialog(kDlgAddDiagramNode, [&](RyDialogDriver& d) {
            d.Type(kCtlDiagramNodeName, "Stock Field");
            d.Check(kCtlDiagramNodeSubNode);
            EXPECT_TRUE(d.isEnabled(kCtlDiagramElemVerbs));
            EXPECT_EQ(d.CurrentIndex(kCtlDiagramNodeType), -1) << "selecting the first line chose no type";
            const int iLine =
                LineStarting(d, kCtlDiagramElemVerbs,
                             std::string(pk_TYPE_Entity->IDName()) + "\t-\t" + pk_TYPE_Field->IDName() + "\t");
            ASSERT_GE(iLine, 0);
            d.Choose(kCtlDiagramElemVerbs, iLine);
            EXPECT_EQ(d.Text(kCtlDiagramNodeType).str(), "Field");
            d.Press(IDOK);
            EXPECT_TRUE(d.isEnded());
        });
        Command(*pWin, kCmdDiagramElemAddNode);
        EXPECT_EQ(ui.Pending(), 0);
    }
    JnDiagramElem* pStock = ElemNamed(*pWin, "Stock Field", 1);
    ASSERT_NE(pStock, nullptr);
    EXPECT_EQ(pStock->pkGetType(), pk_TYPE_Field);
    ASSERT_NE(pStock->GetVerb(), nullptr);
    EXPECT_EQ(pStock->GetVerb()->pkGetTargetType(), pk_TYPE_Field);

    // A node named as another node in another case is refused; as a link it is taken.
    {
        ScriptedUi ui;
        ui.Dialog(kDlgAddDiagramNode, [&](RyDialogDriver& d) {
            d.Type(kCtlDiagramNodeName, "SHAPE NOTE");
            d.Choose(kCtlDiagramNodeType, "Entity");
            d.Press(IDOK);
            EXPECT_FALSE(d.isEnded());
            d.Press(IDCANCEL);
        });
        ui.Dialog(kDlgAddDiagramLink, [&](RyDialogDriver& d) {
            EXPECT_TRUE(d.isChecked(kCtlDiagramLinkNoArrow));
            EXPECT_TRUE(d.isChecked(kCtlDiagramLinkTargetAbove));
            EXPECT_FALSE(d.isEnabled(kCtlDiagramLinkSourceAbove));
            EXPECT_EQ(d.Count(kCtlDiagramElemVerbs), nNonTerminal);
            d.Type(kCtlDiagramLinkName, "Shape Note");
            d.Press(IDOK);
            EXPECT_FALSE(d.isEnded()) << "no verb: a beep";
            d.Choose(kCtlDiagramElemVerbs, 0);
            d.Check(kCtlDiagramLinkRect);
            EXPECT_TRUE(d.isEnabled(kCtlDiagramLinkSourceAbove));
            d.Check(kCtlDiagramLinkSourceAbove);
            d.Check(kCtlDiagramLinkRect, 0);
            EXPECT_TRUE(d.isChecked(kCtlDiagramLinkTargetAbove));
            EXPECT_FALSE(d.isEnabled(kCtlDiagramLinkTargetAbove));
            d.Check(kCtlDiagramLinkCrowsFeet);
            d.Check(kCtlDiagramLinkKey);
            d.Press(IDOK);
            EXPECT_TRUE(d.isEnded());
        });
        Command(*pWin, kCmdDiagramElemAddNode);
        EXPECT_EQ(LastError(), kMsgDiagramElemExists);
        Command(*pWin, kCmdDiagramElemAddLink);
        EXPECT_EQ(ui.Pending(), 0);
    }
    JnDiagramElem* pLink = ElemNamed(*pWin, "Shape Note", 0);
    ASSERT_NE(pLink, nullptr);
    EXPECT_EQ(pLink->ChildToParent(), 1) << "Rectilinear unchecked: Target Above Source";
    EXPECT_FALSE(pLink->IsRect());
    EXPECT_TRUE(pLink->fIsKey());
    EXPECT_EQ(pLink->Arrow(), ARROW_CROWSFEET);
    EXPECT_EQ(pWin->Grid().GetCount(), 10);

    // Change shows the node as stored; Style... sets the ellipse, the full name and a font.
    pWin->Grid().ChangeCurrentIndex(Row(pWin->Grid(), pShape));
    {
        LOGFONT chosen{};
        std::strcpy(chosen.lfFaceName, "DejaVu Serif");
        chosen.lfHeight = -15;
        chosen.lfWeight = 700;
        chosen.lfItalic = 1;
        ScriptedUi ui;
        ui.Dialog(kDlgAddDiagramNode, [&](RyDialogDriver& d) {
            EXPECT_EQ(d.Caption().str(), "Change Diagram Node");
            EXPECT_EQ(d.Text(kCtlDiagramNodeName).str(), "Shape Note");
            EXPECT_EQ(d.Text(kCtlDiagramNodeDescription).str(), "A plain box");
            EXPECT_TRUE(d.isChecked(kCtlDiagramElemLayer3));
            EXPECT_FALSE(d.isChecked(kCtlDiagramNodeSubNode));
            d.Press(kCtlDiagramNodeStyle);
            d.Press(IDOK);
            EXPECT_TRUE(d.isEnded());
        });
        ui.Dialog(kDlgDiagramNodeStyle, [&](RyDialogDriver& d) {
            EXPECT_EQ(d.Count(kCtlNodeStyleBrush), 8);
            EXPECT_EQ(d.ItemText(kCtlNodeStyleShape, 2).str(), "Ellipse");
            d.Press(kCtlDiagramElemFont);
            d.Choose(kCtlNodeStyleShape, 2);
            d.Choose(kCtlNodeStyleBrush, 3);
            d.Check(kCtlNodeStyleFullName);
            d.Press(IDOK);
        });
        ui.Font(1, chosen);
        Command(*pWin, kCmdDiagramElemChange);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(pShape->GetShape(), 2);
    EXPECT_EQ(pShape->GetBrush(), 3);
    EXPECT_EQ(pShape->fShowFullName(), 1);
    EXPECT_STREQ(pShape->GetFont().lfFaceName, "DejaVu Serif");
    EXPECT_EQ(pShape->GetFont().lfHeight, -15);
    EXPECT_EQ(pShape->GetFont().lfWeight, 700);
    EXPECT_EQ(pShape->GetFont().lfItalic, 1);
    EXPECT_STREQ(pShape->Description(), "A plain box");
    EXPECT_TRUE(pGrpWin->fHasBeenChanged());
    Stop();
}
} // namespace
