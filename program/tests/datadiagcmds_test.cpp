// The data diagram's commands on the sample's "Order Entities", in the program started on a
// copy of the sample: the menu states of each selection, Delete and Undo of objects, nodes,
// sub-nodes and links, the link labels, the Create commands of the popups, and the status
// text of the selection.
#include "program/diagram/datadiag/jndatanode.h"
#include "program/diagram/datadiag/jnwindatadiagram.h"
#include "program/tests/adeditor_walk.h"
#include "program/tests/datadiagramfixture.h"
#include "program/tests/sample_fixture.h"

#include "panel/prop/jnpropset.h"
#include "platform/rygui/rymenu.h"
#include "platform/ryutil/jncontainer.h"
#include "program/main/browser/jnbrowserentry.h"
#include "program/main/browser/jnwinobjectbrowser.h"
#include "program/main/jnwindiagbar.h"
#include "program/main/jnwinmdi.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/ui/depbrowser.h"
#include "resources/ids/ui/diagrambar.h"
#include "resources/ids/ui/diagramdlgs.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/toolbars.h"
#include "testsupport/commandoutput.h"
#include "testsupport/scriptedui.h"
#include "winbase/error/jnprinter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QImage>
#include <QGraphicsView>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {
class DataDiagramCommandsTest : public DataDiagramSampleTest {
protected:
    // The program on the sample, "Order Entities" opened by its Editor.
    JnWinDataDiagram* Open()
    {
        m_pApp = MakeApp({Model()});
        EXPECT_TRUE(m_pApp->InitInstance());
        ModelObjects::AllowEdits();
        JnObj* pObj = nullptr;
        for (JnObj* p : pk_TYPE_Diagram->Objects().Elements())
            if (std::strcmp(p->pszGetName(), "Order Entities") == 0) pObj = p;
        EXPECT_NE(pObj, nullptr);
        if (!pObj) return nullptr;
        pObj->EditDiagram();
        return dynamic_cast<JnWinDataDiagram*>(m_pApp->pkMainFrame->poFindWindowByObj(pObj, 1013));
    }
    // The program on the sample as scripts/run-sample starts it, "Order Entities" opened
    // from the object browser's diagrams by Editor, in a frame of 1000 by 640.
    void OpenFromTheBrowser(JnWinObjectBrowser*& rpBrowser, JnWinDataDiagram*& rpDiagram)
    {
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        JnWinMDIBase* pFrame = m_pApp->pkMainFrame;
        JnWinObjectBrowser* pBrowser = adwalk::pkBrowser(pFrame);
        ASSERT_NE(pBrowser, nullptr);
        ASSERT_TRUE(pBrowser->fChoosePrimaryType(pk_TYPE_Diagram));
        JnBoxEntry* pEntry = nullptr;
        for (JnBoxEntry* p : pBrowser->rkGetBox().rkGetTree())
            if (std::strcmp(p->pszGetName(), "Order Entities") == 0) pEntry = p;
        ASSERT_NE(pEntry, nullptr);
        pBrowser->rkGetBox().SetCurrentSelected(pEntry);
        MenuInitEvt init(nullptr);
        pBrowser->Dispatch(init);
        MenuCommandEvt editor(kCmdEditor, 1);
        pBrowser->Dispatch(editor);
        auto* pDiagram = dynamic_cast<JnWinDataDiagram*>(pFrame->poFindWindowByObj(nullptr, 1013));
        ASSERT_NE(pDiagram, nullptr);
        auto& frame = dynamic_cast<JnWinMDI&>(*pFrame);
        frame.ChangeSize(Dimension(1000, 640));
        pDiagram->ChangePosition(Point(0, 0));
        pDiagram->ChangeSize(Dimension(900, 440));
        frame.SetActiveMDIChild(pDiagram, 1);
        QApplication::processEvents();
        rpBrowser = pBrowser;
        rpDiagram = pDiagram;
    }
    static JnDiagramNode* Node(JnWinDiagram& d, const char* pszName)
    {
        for (JnDiagramNode* p : d.Nodes) {
            if (p->fIsComment()) {
                if (std::strcmp(pszName, "note") == 0) return p;
                continue;
            }
            if (p->pkGetObject() && std::strcmp(p->pkGetObject()->pszGetName(), pszName) == 0) return p;
        }
        return nullptr;
    }
    static JnDiagramLink* Link(JnWinDiagram& d, const char* pszSource, const char* pszText)
    {
        for (JnDiagramLink* p : d.Links)
            if (std::strcmp(p->pkGetSource()->pkGetObject()->pszGetName(), pszSource) == 0 && p->pkGetElem() &&
                std::strcmp(p->pkGetElem()->pszGetSimpleName(), pszText) == 0)
                return p;
        return nullptr;
    }
    static void Select(JnWinDiagram& d, std::vector<JnWinGraphBox*> shapes)
    {
        d.DeselectAll();
        for (JnWinGraphBox* p : shapes) {
            if (auto* pNode = dynamic_cast<JnDiagramNode*>(p))
                d.SelectNode(pNode, 1);
            else if (auto* pLink = dynamic_cast<JnDiagramLink*>(p))
                d.SelectLink(pLink, 1);
        }
    }
    static void Command(JnWinDiagram& d, int iId)
    {
        MenuCommandEvt evt(iId, 0);
        d.Dispatch(evt);
    }
    // The window menu as it opens.
    static Menu& InitMenu(JnWinDiagram& d)
    {
        Menu* pMenu = d.GetMenu();
        EXPECT_NE(pMenu, nullptr);
        MenuInitEvt evt(pMenu);
        d.Dispatch(evt);
        return *pMenu;
    }
    static JnObj* Entity(const char* pszName)
    {
        for (JnObj* p : pk_TYPE_Entity->Objects().Elements())
            if (p->fIsStored() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
        return nullptr;
    }
};

// Each selection enables exactly the commands that can act on it.
TEST_F(DataDiagramCommandsTest, EachSelectionEnablesTheCommandsThatCanActOnIt)
{
    JnWinDataDiagram* pDiagram = Open();
    ASSERT_NE(pDiagram, nullptr);
    JnWinDiagram& d = *pDiagram;
    ASSERT_FALSE(d.fIsReadOnly());
    JnDiagramNode* pOrder = Node(d, "Order");
    JnDiagramNode* pNote = Node(d, "note");
    JnDiagramNode* pNumber = Node(d, "Order Number");
    JnDiagramLink* pRefers = Link(d, "Order", "refers to");
    JnDiagramLink* pIsA = Link(d, "Company Customer", "is a");
    ASSERT_TRUE(pOrder && pNote && pNumber && pRefers && pIsA);
    const std::vector<int> watched = {kCmdDelete,
                                      kCmdDiagRemoveNode,
                                      kCmdDiagUnlinkSubNode,
                                      kCmdDiagComment,
                                      kCmdDetails,
                                      kCmdObjectInformation,
                                      kCmdInspect,
                                      kCmdDiagSpaceLinks,
                                      kCmdDiagSetDefaultSize,
                                      kCmdDiagUndo,
                                      kCmdDiagShowResolvedKeys,
                                      kCmdDiagAutoLayout,
                                      kCmdDiagMoveToLayer1,
                                      kCmdDiagSelectAll,
                                      kCmdDiagStraightenLinks};
    struct Case {
        const char* pszWhat;
        std::vector<JnWinGraphBox*> selection;
        std::vector<int> enabled;
    } cases[] = {
        {"nothing", {}, {kCmdDiagSelectAll}},
        {"the note",
         {pNote},
         {kCmdDiagRemoveNode, kCmdDiagComment, kCmdDiagSetDefaultSize, kCmdDiagAutoLayout, kCmdDiagMoveToLayer1,
          kCmdDiagSelectAll}},
        {"Order",
         {pOrder},
         {kCmdDelete, kCmdDiagRemoveNode, kCmdDetails, kCmdObjectInformation, kCmdInspect, kCmdDiagSpaceLinks,
          kCmdDiagSetDefaultSize, kCmdDiagShowResolvedKeys, kCmdDiagAutoLayout, kCmdDiagMoveToLayer1,
          kCmdDiagSelectAll}},
        {"the field under Order",
         {pNumber},
         {kCmdDelete, kCmdDiagRemoveNode, kCmdDiagUnlinkSubNode, kCmdDetails, kCmdObjectInformation, kCmdInspect,
          kCmdDiagSetDefaultSize, kCmdDiagAutoLayout, kCmdDiagMoveToLayer1, kCmdDiagSelectAll}},
        {"Order and a link",
         {pOrder, pRefers},
         {kCmdDiagRemoveNode, kCmdInspect, kCmdDiagSetDefaultSize, kCmdDiagShowResolvedKeys, kCmdDiagAutoLayout,
          kCmdDiagMoveToLayer1, kCmdDiagSelectAll}},
        {"refers to, qualified",
         {pRefers},
         {kCmdDelete, kCmdDetails, kCmdObjectInformation, kCmdDiagMoveToLayer1, kCmdDiagSelectAll}},
        {"is a, rectilinear", {pIsA}, {kCmdDelete, kCmdDiagMoveToLayer1, kCmdDiagSelectAll}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        Select(d, c.selection);
        Menu& menu = InitMenu(d);
        for (int iId : watched) {
            const int fWant = std::find(c.enabled.begin(), c.enabled.end(), iId) != c.enabled.end();
            EXPECT_EQ(menu.isEnabled(iId) != 0, fWant) << iId;
            EXPECT_EQ(d.fCanRunCommand(iId) != 0, fWant) << iId;
        }
        EXPECT_STREQ(menu.GetItemText(kCmdDiagUndo).c_str(), "&Undo\tCtrl+Z");
    }
    // Delete on comments alone, or on nodes and a link together, does nothing.
    for (auto selection : {std::vector<JnWinGraphBox*>{pNote}, std::vector<JnWinGraphBox*>{pOrder, pRefers}}) {
        ScriptedUi ui;
        Select(d, selection);
        const int nNodes = d.Nodes.iCount(), nLinks = d.Links.iCount();
        Command(d, kCmdDelete);
        EXPECT_EQ(d.Nodes.iCount(), nNodes);
        EXPECT_EQ(d.Links.iCount(), nLinks);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_NE(Entity("Order"), nullptr);
}

// The status line names what is selected.
TEST_F(DataDiagramCommandsTest, TheStatusTextNamesTheSelection)
{
    JnWinDataDiagram* pDiagram = Open();
    ASSERT_NE(pDiagram, nullptr);
    JnWinDiagram& d = *pDiagram;
    Select(d, {Node(d, "Order")});
    d.ShowSelectionStatus();
    EXPECT_STREQ(d.pszGetStatusText(), "Entity - Order   Layer:1");
    Select(d, {Node(d, "note")});
    d.ShowSelectionStatus();
    EXPECT_STREQ(d.pszGetStatusText(), "Comment");
    Select(d, {Node(d, "Order"), Node(d, "Product")});
    d.ShowSelectionStatus();
    EXPECT_STREQ(d.pszGetStatusText(), "...");
    Select(d, {Link(d, "Order", "refers to")});
    d.ShowSelectionStatus();
    EXPECT_EQ(std::string(d.pszGetStatusText()).rfind("refers to - ", 0), 0u) << d.pszGetStatusText();
    Select(d, {});
    d.ShowSelectionStatus();
    EXPECT_STREQ(d.pszGetStatusText(), "");
}

// Delete of an entity's node deletes the entity from the model; Undo brings the entity, its
// node and its link back. Remove Node takes the node only; Undo puts it back. Delete of a link
// removes its triple; Undo restores it. The Undo item names what it would bring back.
TEST_F(DataDiagramCommandsTest, DeleteRemoveAndUnlinkAreUndoneWithTheirObjectsAndTriples)
{
    JnWinDataDiagram* pDiagram = Open();
    ASSERT_NE(pDiagram, nullptr);
    JnWinDiagram& d = *pDiagram;
    const int nNodes = d.Nodes.iCount(), nLinks = d.Links.iCount();

    // Delete Product: asked, gone from the model with its "refers to".
    JnObj* pProduct = Entity("Product");
    ASSERT_NE(pProduct, nullptr);
    Select(d, {Node(d, "Product")});
    {
        ScriptedUi ui;
        ui.Dialog(kDlgRippleDelete, [](RyDialogDriver& dlg) { dlg.Press(IDOK); });
        ui.Dialog(kDlgConfirmDelete, [](RyDialogDriver& dlg) { dlg.Press(IDOK); });
        Command(d, kCmdDelete);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(Entity("Product"), nullptr);
    EXPECT_EQ(Node(d, "Product"), nullptr);
    EXPECT_EQ(Link(d, "Order Line", "refers to"), nullptr);
    EXPECT_STREQ(InitMenu(d).GetItemText(kCmdDiagUndo).c_str(), "&Undo Delete Object\tCtrl+Z");
    EXPECT_TRUE(InitMenu(d).isEnabled(kCmdDiagUndo));
    Command(d, kCmdDiagUndo);
    EXPECT_EQ(Entity("Product"), pProduct);
    ASSERT_NE(Node(d, "Product"), nullptr);
    EXPECT_NE(Link(d, "Order Line", "refers to"), nullptr);
    EXPECT_EQ(d.Nodes.iCount(), nNodes);
    EXPECT_EQ(d.Links.iCount(), nLinks);
    EXPECT_STREQ(InitMenu(d).GetItemText(kCmdDiagUndo).c_str(), "&Undo\tCtrl+Z");

    // Remove Node: the node goes, the entity stays; Undo.
    Select(d, {Node(d, "Order")});
    Command(d, kCmdDiagRemoveNode);
    EXPECT_EQ(Node(d, "Order"), nullptr);
    EXPECT_NE(Entity("Order"), nullptr);
    EXPECT_STREQ(InitMenu(d).GetItemText(kCmdDiagUndo).c_str(), "&Undo Remove Node\tCtrl+Z");
    Command(d, kCmdDiagUndo);
    EXPECT_NE(Node(d, "Order"), nullptr);
    EXPECT_NE(Node(d, "Order Number"), nullptr);

    // Unlink Sub-Node: the field's component triple goes; Undo brings it back.
    JnDiagramNode* pNumber = Node(d, "Order Number");
    ASSERT_NE(pNumber, nullptr);
    JnTriple* pComponent = pNumber->pkGetComponentTriple();
    ASSERT_NE(pComponent, nullptr);
    Select(d, {pNumber});
    Command(d, kCmdDiagUnlinkSubNode);
    EXPECT_EQ(Node(d, "Order Number"), nullptr);
    EXPECT_FALSE(pComponent->fIsVisible(0, nullptr));
    EXPECT_STREQ(InitMenu(d).GetItemText(kCmdDiagUndo).c_str(), "&Undo Unlink Sub-Node\tCtrl+Z");
    Command(d, kCmdDiagUndo);
    EXPECT_NE(Node(d, "Order Number"), nullptr);
    EXPECT_TRUE(pComponent->fIsVisible(0, nullptr));

    // Delete of a link: its triple goes; Undo restores it.
    JnDiagramLink* pRefers = Link(d, "Order", "refers to");
    ASSERT_NE(pRefers, nullptr);
    JnTriple* pTriple = pRefers->pkGetTriple();
    Select(d, {pRefers});
    Command(d, kCmdDelete);
    EXPECT_EQ(Link(d, "Order", "refers to"), nullptr);
    EXPECT_FALSE(pTriple->fIsVisible(0, nullptr));
    EXPECT_STREQ(InitMenu(d).GetItemText(kCmdDiagUndo).c_str(), "&Undo Delete Relationship\tCtrl+Z");
    Command(d, kCmdDiagUndo);
    EXPECT_NE(Link(d, "Order", "refers to"), nullptr);
    EXPECT_TRUE(pTriple->fIsVisible(0, nullptr));
    EXPECT_FALSE(InitMenu(d).isEnabled(kCmdDiagUndo));
    EXPECT_EQ(d.Nodes.iCount(), nNodes);
    EXPECT_EQ(d.Links.iCount(), nLinks);
}

// A "System" sub-node is only unlinked by Delete: the system stays in the model, and Undo
// links it again and selects it.
TEST_F(DataDiagramCommandsTest, DeletingASystemSubNodeOnlyUnlinksItAndUndoRelinksAndReselectsIt)
{
    JnWinDataDiagram* pDiagram = Open();
    ASSERT_NE(pDiagram, nullptr);
    JnWinDiagram& d = *pDiagram;
    // A node element of systems under fields, as a type may have it.
    JnDiagramType* pType = d.pkGetDiagramType();
    ASSERT_NE(pType, nullptr);
    auto pElem = std::make_unique<JnDiagramElem>("Field Type", "", 0x7F00, 1);
    pElem->SetNode(pk_TYPE_System, pk_VERB_FldTypeSys, 0, 0, 0, 0);
    JnDiagramNode* pNumber = Node(d, "Order Number");
    ASSERT_NE(pNumber, nullptr);
    // The field's own type, else a new one.
    JnObj* pSystem = nullptr;
    JnContainer<JnTriple> found;
    m_pApp->pkLocalMdl->QueryTriple(pNumber->pkGetObject(), pk_VERB_FldTypeSys, nullptr, nullptr, &found);
    for (JnTriple* p : found) pSystem = p->pobjGetTarget();
    found.FlushElems();
    if (!pSystem) pSystem = ModelObjects::Obj("Delivery Code", pk_TYPE_System);
    ASSERT_NE(pSystem, nullptr);
    JnDiagramNode* pSub = d.pkCreateNode(pNumber->GetPosition().x() + 4, pNumber->GetPosition().y() + 20, pNumber,
                                         pElem.get(), nullptr, pSystem);
    ASSERT_NE(pSub, nullptr);
    d.AddNode(pSub);
    JnTriple* pComponent = pSub->pkGetComponentTriple();
    ASSERT_NE(pComponent, nullptr);
    Select(d, {pSub});
    {
        ScriptedUi ui;
        Command(d, kCmdDelete);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_FALSE(d.Nodes.Contains(pSub));
    EXPECT_TRUE(pSystem->fIsStored());
    EXPECT_FALSE(pComponent->fIsVisible(0, nullptr));
    EXPECT_STREQ(InitMenu(d).GetItemText(kCmdDiagUndo).c_str(), "&Undo Remove Node\tCtrl+Z");
    Command(d, kCmdDiagUndo);
    EXPECT_TRUE(d.Nodes.Contains(pSub));
    EXPECT_TRUE(pComponent->fIsVisible(0, nullptr));
    EXPECT_TRUE(d.SelectedNodes.Contains(pSub));
    pSub->RemoveNode(0, 0, 1);
}

// Link labels show names or meanings, never both; None clears both properties.
TEST_F(DataDiagramCommandsTest, LinkLabelsNeverShowNamesAndMeaningsAtOnce)
{
    JnWinDataDiagram* pDiagram = Open();
    ASSERT_NE(pDiagram, nullptr);
    JnWinDiagram& d = *pDiagram;
    auto prop = [&](int i) {
        LONG l = -1;
        d.pDiagramProps->fGetPropertyValue(i, l);
        return l;
    };
    struct Case {
        int iCommand, fNames, fMeanings;
    } cases[] = {{kCmdDiagLinkLabelsNames, 1, 0},
                 {kCmdDiagLinkLabelsMeanings, 0, 1},
                 {kCmdDiagLinkLabelsNames, 1, 0},
                 {kCmdDiagLinkLabelsNone, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iCommand);
        Command(d, c.iCommand);
        EXPECT_EQ(d.fShowLinkNames, c.fNames);
        EXPECT_EQ(d.fShowMeanings, c.fMeanings);
        EXPECT_EQ(prop(1), c.fNames);
        EXPECT_EQ(prop(2), c.fMeanings);
        Menu& menu = InitMenu(d);
        EXPECT_EQ(menu.isChecked(kCmdDiagLinkLabelsNames) != 0, c.fNames != 0);
        EXPECT_EQ(menu.isChecked(kCmdDiagLinkLabelsMeanings) != 0, c.fMeanings != 0);
        EXPECT_EQ(menu.isChecked(kCmdDiagLinkLabelsNone) != 0, !c.fNames && !c.fMeanings);
    }
    // A refresh reads them back from the properties.
    Command(d, kCmdRefresh);
    EXPECT_EQ(d.fShowLinkNames, 0);
    EXPECT_EQ(d.fShowMeanings, 0);
    EXPECT_TRUE(d.fHasBeenChanged());
}

// Create Node on the canvas asks for the object by name and places an Entity node there;
// Create Sub-Node on Order places a field under it with its component triple; Create Link
// from two selected nodes to a third makes two links and triples.
TEST_F(DataDiagramCommandsTest, TheCreateCommandsPlaceNodesAndDrawLinksThatMakeTheirTriples)
{
    JnWinDataDiagram* pDiagram = Open();
    ASSERT_NE(pDiagram, nullptr);
    JnWinDiagram& d = *pDiagram;
    const int nLinks = d.Links.iCount();
    // The element items: Entity is 7100 on the canvas, Known Field 7001 under a node, "is a"
    // 7302 onto a node.
    d.DeselectAll();
    d.ptPopup = Point(600, 360);
    {
        ScriptedUi ui;
        ui.Dialog(kDlgNodeName, [&d](RyDialogDriver& dlg) {
            // The placement image stands with its cross at the point while the node asks.
            QGraphicsPixmapItem* pImage = d.pkGetPlacementItem();
            ASSERT_NE(pImage, nullptr);
            EXPECT_TRUE(pImage->isVisible());
            EXPECT_EQ(pImage->pos(), QPointF(596, 356));
            EXPECT_EQ(pImage->pixmap().size(), QSize(32, 32));
            dlg.Type(kCtlNodeNameName, "Supplier");
            dlg.Press(IDOK);
        });
        Command(d, 7100);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_FALSE(d.pkGetPlacementItem()->isVisible());
    JnDiagramNode* pSupplier = Node(d, "Supplier");
    ASSERT_NE(pSupplier, nullptr);
    EXPECT_EQ(pSupplier->pkGetObject()->pkGetObjType(), pk_TYPE_Entity);

    JnDiagramNode* pOrder = Node(d, "Order");
    ASSERT_NE(pOrder, nullptr);
    Select(d, {pOrder});
    d.ptPopup = Point(pOrder->GetPosition().x() + 4, pOrder->GetPosition().y() + 4);
    {
        ScriptedUi ui;
        ui.Dialog(kDlgNodeName, [](RyDialogDriver& dlg) {
            dlg.Type(kCtlNodeNameName, "Shipping Priority");
            dlg.Press(IDOK);
        });
        Command(d, 7001);
        EXPECT_EQ(ui.Pending(), 0);
    }
    JnDiagramNode* pDate = Node(d, "Shipping Priority");
    ASSERT_NE(pDate, nullptr);
    EXPECT_EQ(pDate->pkGetParent(), pOrder);
    ASSERT_NE(pDate->pkGetComponentTriple(), nullptr);
    EXPECT_EQ(pDate->pkGetComponentTriple()->pkGetVerb(), pk_VERB_EntKnownFld);

    // Supplier and Order both "is a" Product.
    JnDiagramNode* pProduct = Node(d, "Product");
    ASSERT_NE(pProduct, nullptr);
    Select(d, {pSupplier, pOrder});
    d.ptPopup = Point(pProduct->GetPosition().x() + 20, pProduct->GetPosition().y() + 6);
    Command(d, 7302);
    EXPECT_EQ(d.Links.iCount(), nLinks + 2);
    EXPECT_NE(Link(d, "Supplier", "is a"), nullptr);
    EXPECT_NE(Link(d, "Order", "is a"), nullptr);
    EXPECT_NE(m_pApp->pkLocalMdl->fHasTriple(pSupplier->pkGetObject(), pk_VERB_EntIsEnt, pProduct->pkGetObject()),
              nullptr);
}

// A read-only diagram refuses every command that changes it, while the others still act.
TEST_F(DataDiagramCommandsTest, AReadOnlyDiagramRefusesWhatChangesItAndShowsTheRest)
{
    {
        JnWinDataDiagram* pDiagram = Open();
        ASSERT_NE(pDiagram, nullptr);
        JnObj* pObj = pDiagram->pkGetObject();
        pObj->rsurGetUserSur() = m_pApp->pkLocalMdl->rsurGetUserSur() + 1;
        pObj->SetPermission(1, 0, 0);
        pObj->SetModified();
        pDiagram->ClearChanged();
        pDiagram->CloseWindow();
        static_cast<JnWinMDI*>(m_pApp->pkMainFrame)->CleanUpWindows();
        ASSERT_TRUE(m_pApp->pkLocalMdl->fSave(0, 0));
        m_pApp->ExitInstance();
        m_pApp.reset();
    }
    JnWinDataDiagram* pDiagram = Open();
    ASSERT_NE(pDiagram, nullptr);
    JnWinDiagram& d = *pDiagram;
    ASSERT_TRUE(d.fIsReadOnly());
    JnDiagramNode* pOrder = Node(d, "Order");
    ASSERT_NE(pOrder, nullptr);
    Select(d, {pOrder});
    Menu& menu = InitMenu(d);
    for (int iId : {kCmdDelete, kCmdDiagRemoveNode, kCmdDiagUnlinkSubNode, kCmdDiagUndo, kCmdDiagSpaceLinks,
                    kCmdDiagStraightenLinks, kCmdDiagResizeToDefault, kCmdDiagSetDefaultSize, kCmdDiagMoveToLayer1,
                    kCmdDiagAutoLayout, kCmdDiagPageLayout})
        EXPECT_FALSE(menu.isEnabled(iId)) << iId;
    for (int iId : {kCmdInspect, kCmdDiagShowResolvedKeys, kCmdDiagSelectAll, kCmdDiagFind})
        EXPECT_TRUE(menu.isEnabled(iId)) << iId;
    // The element items of the popups are off.
    d.pPopupShape = pOrder;
    d.pPopupSingleNode = pOrder;
    MenuInitEvt popup(d.pkGetPopup(0));
    d.Dispatch(popup);
    EXPECT_FALSE(d.pkGetPopup(0)->isEnabled(7000));
    d.pPopupShape = d.pPopupSingleNode = nullptr;
    // Commands sent anyway change nothing.
    const int nNodes = d.Nodes.iCount();
    for (int iId : {kCmdDelete, kCmdDiagRemoveNode, kCmdDiagAutoLayout, kCmdDiagLinkLabelsNames}) {
        ScriptedUi ui;
        Command(d, iId);
    }
    EXPECT_EQ(d.Nodes.iCount(), nNodes);
    EXPECT_FALSE(d.fHasBeenChanged());
    EXPECT_FALSE(m_pApp->pkLocalMdl->fHasBeenChanged());
    // Display commands still work.
    Command(d, kCmdDiagLayer2);
    EXPECT_EQ(d.fLayerCheck[1], 0);
}
} // namespace

namespace {
// A mouse event on the diagram's view at the canvas point.
void Mouse(JnWinDiagram& d, QEvent::Type eType, int x, int y, Qt::MouseButton eButton,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QGraphicsView* pView = d.pkGetView();
    const QPoint at = pView->mapFromScene(QPointF(x, y));
    const Qt::MouseButtons buttons = eType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(eButton);
    QMouseEvent evt(eType, at, pView->viewport()->mapToGlobal(at), eButton, buttons, modifiers);
    QApplication::sendEvent(pView->viewport(), &evt);
}

// A click on the node's name; a Ctrl+right click keeps the selection for the node's popup.
void Click(JnWinDiagram& d, JnDiagramNode* pNode, Qt::MouseButton eButton,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const int x = pNode->GetPosition().x() + 20, y = pNode->GetPosition().y() + 6;
    Mouse(d, QEvent::MouseButtonPress, x, y, eButton, modifiers);
    Mouse(d, QEvent::MouseButtonRelease, x, y, eButton);
}

// The program on a copy of the sample, started as scripts/run-sample starts it (no option set
// beforehand): "Order Entities" opened from the object browser's diagrams by Editor, Product's
// node removed and Product dropped back from the browser's entities, a link drawn from the
// popup of a node, a second "is a" refused, the link deleted from the diagram bar and brought
// back by Undo from the window's menu.
TEST_F(DataDiagramCommandsTest, TheProgramOpensOrderEntitiesFromTheBrowserAndRunsItsCommands)
{
    JnWinObjectBrowser* pBrowser = nullptr;
    JnWinDataDiagram* pDiagram = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenFromTheBrowser(pBrowser, pDiagram));
    JnWinMDIBase* pFrame = m_pApp->pkMainFrame;
    JnWinDiagram& d = *pDiagram;

    // Product's node removed, then Product dragged from the object browser's entities and
    // dropped below Customer: the node comes back at the drop point, selected.
    JnDiagramNode* pProduct = Node(d, "Product");
    ASSERT_NE(pProduct, nullptr);
    Select(d, {pProduct});
    Command(d, kCmdDiagRemoveNode);
    EXPECT_EQ(Node(d, "Product"), nullptr);
    ASSERT_TRUE(pBrowser->fChoosePrimaryType(pk_TYPE_Entity));
    JnBoxEntry* pProductEntry = nullptr;
    for (JnBoxEntry* p : pBrowser->rkGetBox().rkGetTree())
        if (std::strcmp(p->pszGetName(), "Product") == 0) pProductEntry = p;
    ASSERT_NE(pProductEntry, nullptr);
    pBrowser->rkGetBox().SetCurrentSelected(pProductEntry);
    ASSERT_EQ(pBrowser->CanDrag(), 1);
    {
        QGraphicsView* pView = d.pkGetView();
        const QPoint global = pView->viewport()->mapToGlobal(pView->mapFromScene(QPointF(232, 336)));
        ScriptedUi ui;
        ASSERT_EQ(d.pFindNodeAt(232, 336), nullptr);
        EXPECT_EQ(d.fDrop(d.ScreenToClient(POINT{global.x(), global.y()})), 1);
        EXPECT_EQ(ui.iBeeps, 0);
    }
    pFrame->rkGetDragObjects().FlushData();
    pProduct = Node(d, "Product");
    ASSERT_NE(pProduct, nullptr);
    EXPECT_EQ(pProduct->GetPosition(), Point(232, 336));
    EXPECT_TRUE(d.SelectedNodes.Contains(pProduct));
    // Its link from Order Line is drawn again.
    EXPECT_NE(Link(d, "Order Line", "refers to"), nullptr);
    const int nLinks = d.Links.iCount();

    // Company Customer selected, the popup of Order: Create Link > "is a".
    JnDiagramNode* pCompany = Node(d, "Company Customer");
    JnDiagramNode* pOrder = Node(d, "Order");
    ASSERT_TRUE(pCompany && pOrder);
    Click(d, pCompany, Qt::LeftButton);
    ASSERT_TRUE(d.SelectedNodes.Contains(pCompany));
    EXPECT_STREQ(d.pszGetStatusText(), "Entity - Company Customer   Layer:1");
    {
        ScriptedUi ui;
        ui.PopupMenu(7302, [](Menu& menu) {
            EXPECT_TRUE(menu.isEnabled(7302));
            EXPECT_TRUE(menu.isEnabled(7300));
        });
        Click(d, pOrder, Qt::RightButton, Qt::ControlModifier);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(d.Links.iCount(), nLinks + 1);
    JnDiagramLink* pIsA = nullptr;
    for (JnDiagramLink* p : d.Links)
        if (p->pkGetSource() == pCompany && p->pkGetTarget() == pOrder) pIsA = p;
    ASSERT_NE(pIsA, nullptr);
    JnTriple* pTriple = pIsA->pkGetTriple();
    ASSERT_NE(pTriple, nullptr);

    // A second "is a" from Company Customer to Customer, which the sample holds, is refused
    // with E-DGM-1034 and draws nothing.
    JnDiagramNode* pCustomer = Node(d, "Customer");
    ASSERT_NE(pCustomer, nullptr);
    Click(d, pCompany, Qt::LeftButton);
    const int iRefused = CountStoredMessages(*m_pApp, "DGM1034");
    {
        ScriptedUi ui;
        ui.PopupMenu(7302);
        Click(d, pCustomer, Qt::RightButton, Qt::ControlModifier);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(CountStoredMessages(*m_pApp, "DGM1034"), iRefused + 1);
    EXPECT_EQ(CountStoredMessages(*m_pApp, "between nodes 'Company Customer' and 'Customer'"), iRefused + 1);
    EXPECT_EQ(d.Links.iCount(), nLinks + 1);

    // The popup of a node, as it shows.
    Select(d, {pOrder});
    {
        ScriptedUi ui;
        ui.PopupMenu(0, [](Menu& menu) {
            EXPECT_TRUE(menu.isEnabled(kCmdDetails));
            EXPECT_TRUE(menu.isEnabled(kCmdDiagShowResolvedKeys));
            QMenu* pMenu = menu.Handle();
            pMenu->ensurePolished();
            pMenu->adjustSize();
            EXPECT_TRUE(pMenu->grab().save(QString::fromStdString(TarnPictureDir() + "/data-diagram-popup.png")));
        });
        Click(d, pOrder, Qt::RightButton);
        EXPECT_EQ(ui.Pending(), 0);
    }

    // The new link deleted from the bar, then Undo from the window's menu.
    Select(d, {pIsA});
    auto* pBar = dynamic_cast<JnWinDiagBar*>(pFrame->GetToolBar(kCmdBarDazuzidavo));
    ASSERT_NE(pBar, nullptr);
    d.UpdateBar();
    EXPECT_EQ(pBar->ClickButton(kCmdDelete), 1);
    EXPECT_FALSE(pTriple->fIsVisible(0, nullptr));
    EXPECT_EQ(d.Links.iCount(), nLinks);
    Menu& menu = InitMenu(d);
    EXPECT_STREQ(menu.GetItemText(kCmdDiagUndo).c_str(), "&Undo Delete Relationship\tCtrl+Z");
    EXPECT_EQ(menu.Choose(kCmdDiagUndo), 1);
    EXPECT_TRUE(pTriple->fIsVisible(0, nullptr));
    EXPECT_EQ(d.Links.iCount(), nLinks + 1);
    EXPECT_FALSE(pBar->isButtonEnabled(kCmdDiagUndo));
    Select(d, {pIsA});
    QApplication::processEvents();
    EXPECT_TRUE(fGrabFromTop(d, "data-diagram-edited.png"));
}
} // namespace

namespace {
// The scene drawn one to one over a rectangle, as the window shows it.
QImage SceneImage(JnWinDiagram& d, const Rectangle& r)
{
    QImage image(r.Width(), r.Height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    d.pkGetScene()->render(&painter, QRectF(0, 0, r.Width(), r.Height()),
                           QRectF(r.Left(), r.Top(), r.Width(), r.Height()), Qt::IgnoreAspectRatio);
    return image;
}

// The sides of a node whose outline does not show: on each side a band of three pixels at
// its middle must hold a pixel darker than the light fill and canvas.
std::string OpenSides(JnWinDiagram& d, JnDiagramNode* pNode)
{
    const Rectangle r = pNode->BoundingBox();
    const QImage image = SceneImage(d, Rectangle(r.Left() - 4, r.Top() - 4, r.Right() + 4, r.Bottom() + 4));
    const int L = 4, T = 4, R = 4 + r.Width(), B = 4 + r.Height(), mx = (L + R) / 2, my = (T + B) / 2;
    auto dark = [&](int x0, int y0, int dx, int dy, int n) {
        for (int i = 0; i < n; ++i)
            if (qGray(image.pixel(x0 + i * dx, y0 + i * dy)) < 200) return true;
        return false;
    };
    std::string strOpen;
    if (!dark(L, my, 1, 0, 3)) strOpen += " left";
    if (!dark(mx, T, 0, 1, 3)) strOpen += " top";
    if (!dark(R - 3, my, 1, 0, 3)) strOpen += " right";
    // The box's bottom edge stands two units above its bottom.
    if (!dark(mx, B - 5, 0, 1, 5)) strOpen += " bottom";
    return strOpen;
}

int fMeet(const Rectangle& a, const Rectangle& b)
{
    return std::max(a.Left(), b.Left()) < std::min(a.Right(), b.Right()) &&
           std::max(a.Top(), b.Top()) < std::min(a.Bottom(), b.Bottom());
}

// The nodes whose inside a link's path runs through (a pixel's step along each segment).
std::string Crossed(JnWinDiagram& d, const std::vector<Point>& path)
{
    std::string strCrossed;
    for (JnDiagramNode* pNode : d.Nodes) {
        if (pNode->pkGetParent() || pNode->fIsComment()) continue;
        const Rectangle r = pNode->BoundingBox();
        const Rectangle inside(r.Left() + 2, r.Top() + 2, r.Right() - 2, r.Bottom() - 2);
        int fCrossed = 0;
        for (size_t i = 0; i + 1 < path.size() && !fCrossed; ++i) {
            const Point a = path[i], b = path[i + 1];
            const int n = std::max({std::abs(b.x() - a.x()), std::abs(b.y() - a.y()), 1});
            for (int k = 0; k <= n && !fCrossed; ++k)
                fCrossed = inside.PtOnRect(Point(a.x() + (b.x() - a.x()) * k / n, a.y() + (b.y() - a.y()) * k / n));
        }
        if (fCrossed) strCrossed += std::string(" ") + pNode->pkGetObject()->pszGetName();
    }
    return strCrossed;
}

// The pixels darker than the paper on a page of a PDF at 96 dots an inch, its lowest tenth
// (the footer's rule) left out.
int InkOnPage(const std::string& strPdf, int iPage, const std::string& strPng)
{
    TarnCommandOutput("pdftoppm -png -r 96 -f " + std::to_string(iPage) + " -l " + std::to_string(iPage) +
                      " -singlefile '" + strPdf + "' '" + strPng.substr(0, strPng.size() - 4) + "'");
    const QImage page(QString::fromStdString(strPng));
    if (page.isNull()) return -1;
    int n = 0;
    for (int y = 0; y < page.height() * 9 / 10; ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 200) ++n;
    return n;
}

// The same count over a tile of the scene as the window draws it.
int InkOfTile(JnWinDiagram& d, const Rectangle& tile)
{
    const QImage image = SceneImage(d, tile);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 200) ++n;
    return n;
}
} // namespace

// "Order Entities" in the program on the sample, drawn and printed whole: every entity box
// is closed on screen, no link label lies over its end nodes, Product's node removed and
// dropped back from the browser draws its link between the facing sides of both nodes, and
// a tiling of two pages across prints each page's own half.
TEST_F(DataDiagramCommandsTest, OrderEntitiesIsDrawnAndPrintedWhole)
{
    JnWinObjectBrowser* pBrowser = nullptr;
    JnWinDataDiagram* pDiagram = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenFromTheBrowser(pBrowser, pDiagram));
    JnWinMDIBase* pFrame = m_pApp->pkMainFrame;
    JnWinDiagram& d = *pDiagram;
    auto& frame = dynamic_cast<JnWinMDI&>(*pFrame);

    // Every entity box shows four edges; the check refuses a box drawn without its edge.
    int nEntities = 0;
    for (JnDiagramNode* p : d.Nodes) {
        if (p->pkGetParent() || p->fIsComment() || !p->pkGetObject()) continue;
        ++nEntities;
        EXPECT_EQ(OpenSides(d, p), "") << p->pkGetObject()->pszGetName();
    }
    EXPECT_GE(nEntities, 4);
    {
        JnDiagramNode* pOrder = Node(d, "Order");
        ASSERT_NE(pOrder, nullptr);
        pOrder->SetLayer(3);
        d.fLayerShown[3] = 0;
        pOrder->SyncItem();
        EXPECT_NE(OpenSides(d, pOrder), "") << "a hidden layer's node draws no dark edge";
        d.fLayerShown[3] = 1;
        pOrder->SetLayer(0);
        pOrder->SyncItem();
    }

    // The labels lie clear of their links' end nodes.
    ASSERT_TRUE(d.fShowLinkNames || d.fShowMeanings);
    auto labelsClear = [&](const char* pszWhen) {
        for (JnDiagramLink* pLink : d.Links) {
            if (pLink->pkGetElem() && pLink->pkGetElem()->IsRect()) continue;
            for (JnDiagramNode* pEnd : {pLink->pkGetSource(), pLink->pkGetTarget()}) {
                while (pEnd && pEnd->pkGetParent()) pEnd = pEnd->pkGetParent();
                if (pEnd) {
                    EXPECT_FALSE(fMeet(pLink->GetLabelRect(), pEnd->BoundingBox()))
                        << pszWhen << ": the label of " << pLink->pkGetSource()->pkGetObject()->pszGetName() << " "
                        << pLink->pkGetElem()->pszGetSimpleName() << " over " << pEnd->pkGetObject()->pszGetName();
                }
            }
        }
    };
    labelsClear("opened");

    // Product's node removed and dropped back below Customer from the browser's entities.
    JnDiagramNode* pProduct = Node(d, "Product");
    ASSERT_NE(pProduct, nullptr);
    Select(d, {pProduct});
    Command(d, kCmdDiagRemoveNode);
    ASSERT_EQ(Node(d, "Product"), nullptr);
    ASSERT_TRUE(pBrowser->fChoosePrimaryType(pk_TYPE_Entity));
    JnBoxEntry* pProductEntry = nullptr;
    for (JnBoxEntry* p : pBrowser->rkGetBox().rkGetTree())
        if (std::strcmp(p->pszGetName(), "Product") == 0) pProductEntry = p;
    ASSERT_NE(pProductEntry, nullptr);
    pBrowser->rkGetBox().SetCurrentSelected(pProductEntry);
    ASSERT_EQ(pBrowser->CanDrag(), 1);
    {
        QGraphicsView* pView = d.pkGetView();
        const QPoint global = pView->viewport()->mapToGlobal(pView->mapFromScene(QPointF(232, 336)));
        ScriptedUi ui;
        EXPECT_EQ(d.fDrop(d.ScreenToClient(POINT{global.x(), global.y()})), 1);
    }
    pFrame->rkGetDragObjects().FlushData();
    pProduct = Node(d, "Product");
    ASSERT_NE(pProduct, nullptr);
    JnDiagramLink* pRefers = nullptr;
    for (JnDiagramLink* p : d.Links)
        if (p->pkGetTarget() == pProduct || p->pkGetSource() == pProduct) pRefers = p;
    ASSERT_NE(pRefers, nullptr);
    for (JnDiagramLink* p : d.Links) {
        if (p->pkGetElem() && p->pkGetElem()->IsRect()) continue;
        EXPECT_EQ(Crossed(d, p->Points), "")
            << p->pkGetSource()->pkGetObject()->pszGetName() << " " << p->pkGetElem()->pszGetSimpleName();
    }
    labelsClear("Product dropped back");
    // The path check says no to a path laid through the nodes' middles.
    {
        const Rectangle a = pRefers->pkGetSource()->BoundingBox(), b = pRefers->pkGetTarget()->BoundingBox();
        EXPECT_NE(Crossed(d, {Point((a.Left() + a.Right()) / 2, (a.Top() + a.Bottom()) / 2),
                              Point((b.Left() + b.Right()) / 2, (b.Top() + b.Bottom()) / 2)}),
                  "");
    }
    d.DeselectAll();
    QApplication::processEvents();
    EXPECT_TRUE(fGrabFromTop(d, "order-entities.png"));

    // Printed in two pages across, as shown: each page holds the ink of its own tile (a tile
    // mapped past the page's margins lost its edges, and page 2 came out blank); three across
    // leave the third page empty, as its tile is.
    const std::string strPdf = m_dir.File("entities.pdf");
    frame.pkPrinter()->SetDevice(("PDF,pdf," + strPdf).c_str(), 9, DMORIENT_PORTRAIT);
    auto print = [&](int iAcross) {
        std::filesystem::remove(strPdf);
        d.lPagesAcross = iAcross;
        d.lPagesDown = 1;
        d.UpdateCanvasSize();
        ScriptedUi ui;
        ui.Dialog(kDlgPrintDiagram, [&](RyDialogDriver& dlg) {
            dlg.Check(kCtlPrintAllTiles);
            dlg.Check(kCtlPrintWysiwyg);
            dlg.Press(IDOK);
        });
        d.PrintView();
        EXPECT_EQ(ui.Pending(), 0);
    };
    const int W = static_cast<int>(d.lPageWidthPx), H = static_cast<int>(d.lPageHeightPx);
    // Product moved across the first page's edge, as a drag would: both pages hold a part.
    pProduct->SetGeometry(W - 40, pProduct->GetPosition().y(), pProduct->GetSize().Width(),
                          pProduct->GetSize().Height());
    print(2);
    const std::string strPictures = TarnPictureDir();
    for (int i : {0, 1}) {
        const int iScene = InkOfTile(d, Rectangle(i * W, 0, (i + 1) * W, H));
        const int iPage =
            InkOnPage(strPdf, i + 1, strPictures + "/order-entities-tile-" + std::to_string(i + 1) + ".png");
        EXPECT_GT(iScene, 0) << "tile " << i + 1;
        EXPECT_GT(iPage, iScene / 3) << "page " << i + 1 << " holds its tile";
    }
    print(3);
    EXPECT_EQ(InkOfTile(d, Rectangle(2 * W, 0, 3 * W, H)), 0);
    EXPECT_LT(InkOnPage(strPdf, 3, m_dir.File("third.png")), 20) << "nothing lies on the third page";
}

namespace {
// The Go To popup of a node lists at most 25 of the diagrams that describe its object; its
// items open their diagrams' editors, and a command past the 25th does nothing.
TEST_F(DataDiagramCommandsTest, GoToOpensARelatedDiagramAndOffersAtMostTwentyFive)
{
    JnWinDataDiagram* pDiagram = Open();
    ASSERT_NE(pDiagram, nullptr);
    JnWinDiagram& d = *pDiagram;
    JnDiagramNode* pOrder = Node(d, "Order");
    ASSERT_NE(pOrder, nullptr);
    for (int i = 1; i <= 27; ++i) {
        JnObj* pView = ModelObjects::Obj(("Order View " + std::to_string(i)).c_str(), pk_TYPE_Diagram);
        ASSERT_NE(pView, nullptr);
        ModelObjects::Trp(pView, pk_VERB_DgmDescribesEnt, pOrder->pkGetObject());
    }
    Select(d, {pOrder});
    {
        ScriptedUi ui;
        ui.PopupMenu(0, [](Menu& menu) {
            Menu* pGoTo = nullptr;
            for (int i = 0; i < menu.GetItemCount(); ++i)
                if (menu.GetSubMenu(i) && std::strcmp(menu.GetItemTextAt(i).c_str(), "Go To") == 0)
                    pGoTo = menu.GetSubMenu(i);
            ASSERT_NE(pGoTo, nullptr);
            EXPECT_EQ(pGoTo->GetItemCount(), 25);
            EXPECT_EQ(pGoTo->GetItemID(24), 7424);
        });
        Click(d, pOrder, Qt::RightButton);
        EXPECT_EQ(ui.Pending(), 0);
    }
    ASSERT_EQ(d.GoToObjects.size(), 25u);
    JnObj* pSecond = d.GoToObjects[1];
    // Past the 25th: nothing opens.
    {
        ScriptedUi ui;
        Command(d, 7425);
    }
    {
        ScriptedUi ui;
        ui.Dialog(kDlgSelectDiagramType, [](RyDialogDriver& dlg) {
            dlg.Choose(kCtlSelectDiagramTypeList, "Entity Diagram");
            dlg.Press(IDOK);
        });
        Command(d, 7401);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_NE(m_pApp->pkMainFrame->poFindWindowByObj(pSecond, 1013), nullptr);
}
} // namespace
