// Objects dropped onto the sample's "Order Entities", in the program started on a copy of the
// sample: new nodes at the drop point and beyond it, nodes already shown brought back,
// sub-nodes only where an element fits, the refusals, and the "Find Node" list.
#include "program/diagram/datadiag/jnwindatadiagram.h"
#include "program/diagram/jndiagramnode.h"
#include "program/tests/datadiagramfixture.h"
#include "program/tests/sample_fixture.h"

#include "platform/ryutil/jncontainer.h"
#include "program/main/jnwinmdi.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryquerystoremgr.h"
#include "resources/ids/ui/diagramdlgs.h"
#include "resources/ids/ui/objdialogs.h"
#include "testsupport/scriptedui.h"
#include "winbase/utils/winutils.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsView>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {
class DataDiagramDropTest : public DataDiagramSampleTest {
protected:
    // The program on the sample, "Order Entities" opened by its Editor in a sized window.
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
        auto* pDiagram = dynamic_cast<JnWinDataDiagram*>(m_pApp->pkMainFrame->poFindWindowByObj(pObj, 1013));
        if (pDiagram) {
            auto& frame = dynamic_cast<JnWinMDI&>(*m_pApp->pkMainFrame);
            frame.ChangeSize(Dimension(1000, 640));
            pDiagram->ChangePosition(Point(0, 0));
            pDiagram->ChangeSize(Dimension(900, 440));
            frame.SetActiveMDIChild(pDiagram, 1);
            QApplication::processEvents();
        }
        return pDiagram;
    }
    static JnDiagramNode* Node(JnWinDiagram& d, JnObj* pObj, JnDiagramNode* pParent = nullptr)
    {
        for (JnDiagramNode* p : d.Nodes)
            if (p->pkGetObject() == pObj && p->pkGetParent() == pParent) return p;
        return nullptr;
    }
    static JnObj* Find(JnObjType* pType, const char* pszName)
    {
        for (JnObj* p : pType->Objects().Elements())
            if (p->fIsStored() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
        return nullptr;
    }
    // The client point of a canvas point.
    static POINT Client(JnWinDiagram& d, int x, int y)
    {
        QGraphicsView* pView = d.pkGetView();
        const QPoint global = pView->viewport()->mapToGlobal(pView->mapFromScene(QPointF(x, y)));
        return d.ScreenToClient(POINT{global.x(), global.y()});
    }
    // The objects dragged as the browsers hand them over, dropped at the canvas point.
    int Drop(JnWinDiagram& d, const std::vector<JnObj*>& objects, int x, int y, int iKind = 1)
    {
        JnWinMDIBase& frame = *m_pApp->pkMainFrame;
        for (JnObj* p : objects) frame.AddDragObject(iKind, p);
        const int n = d.fDrop(Client(d, x, y));
        frame.rkGetDragObjects().FlushData();
        return n;
    }
};

// Three fields, whose type has two node elements, ask once for the element and land at the
// drop point and 16 and 32 units beyond it, selected.
TEST_F(DataDiagramDropTest, ThreeObjectsAskOnceAndLandAtStepsOfSixteen)
{
    JnWinDataDiagram* pDiagram = Open();
    ASSERT_NE(pDiagram, nullptr);
    JnWinDiagram& d = *pDiagram;
    std::vector<JnObj*> fields;
    for (const char* pszName : {"Drop Field 1", "Drop Field 2", "Drop Field 3"})
        fields.push_back(ModelObjects::Obj(pszName, pk_TYPE_Field));
    const int nNodes = d.Nodes.iCount();
    {
        ScriptedUi ui;
        ui.Dialog(kDlgDropType, [](RyDialogDriver& dlg) {
            ASSERT_EQ(dlg.Count(kCtlDropTypes), 2);
            EXPECT_STREQ(dlg.ItemText(kCtlDropTypes, 0).c_str(), "Known Field");
            dlg.Choose(kCtlDropTypes, "Field");
            dlg.Press(IDOK);
        });
        EXPECT_EQ(Drop(d, fields, 400, 320), 3);
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_EQ(ui.iBeeps, 0);
    }
    EXPECT_EQ(d.Nodes.iCount(), nNodes + 3);
    const Point at = d.ClientToCanvas(Client(d, 400, 320));
    for (int i = 0; i < 3; ++i) {
        JnDiagramNode* pNode = Node(d, fields[static_cast<size_t>(i)]);
        ASSERT_NE(pNode, nullptr) << i;
        EXPECT_EQ(pNode->GetPosition(), Point(at.x() + 16 * i, at.y() + 16 * i)) << i;
        EXPECT_STREQ(pNode->pkGetElem()->pszGetSimpleName(), "Field");
        EXPECT_TRUE(d.SelectedNodes.Contains(pNode)) << i;
    }
    EXPECT_TRUE(d.fHasBeenChanged());

    // Cancelled: nothing is placed, and the next drop asks again.
    {
        ScriptedUi ui;
        ui.Dialog(kDlgDropType, [](RyDialogDriver& dlg) { dlg.Press(IDCANCEL); });
        ui.Dialog(kDlgDropType, [](RyDialogDriver& dlg) { dlg.Press(IDCANCEL); });
        EXPECT_EQ(
            Drop(d,
                 {ModelObjects::Obj("Drop Field 4", pk_TYPE_Field), ModelObjects::Obj("Drop Field 5", pk_TYPE_Field)},
                 200, 480),
            0);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(d.Nodes.iCount(), nNodes + 3);
}

// An entity already shown moves to the snapped drop point and is selected; dropped on its
// own node it is only selected; on another node, where no element's verb starts at the
// node's type, the drop is refused with a beep.
TEST_F(DataDiagramDropTest, AShownEntityIsBroughtToThePointAndAnotherNodeRefusesIt)
{
    JnWinDataDiagram* pDiagram = Open();
    ASSERT_NE(pDiagram, nullptr);
    JnWinDiagram& d = *pDiagram;
    JnObj* pOrder = Find(pk_TYPE_Entity, "Order");
    JnObj* pProduct = Find(pk_TYPE_Entity, "Product");
    ASSERT_TRUE(pOrder && pProduct);
    JnDiagramNode* pOrderNode = Node(d, pOrder);
    JnDiagramNode* pProductNode = Node(d, pProduct);
    ASSERT_TRUE(pOrderNode && pProductNode);
    const int nNodes = d.Nodes.iCount();
    {
        ScriptedUi ui;
        EXPECT_EQ(Drop(d, {pProduct}, 421, 333), 1);
        EXPECT_EQ(ui.iBeeps, 0);
    }
    EXPECT_EQ(d.Nodes.iCount(), nNodes);
    const Point at = d.ClientToCanvas(Client(d, 421, 333));
    EXPECT_EQ(pProductNode->GetPosition(), SnapGrid(at, 8));
    EXPECT_NE(pProductNode->GetPosition(), at);
    EXPECT_TRUE(d.SelectedNodes.Contains(pProductNode));
    EXPECT_EQ(d.SelectedNodes.iCount(), 1);

    // Onto its own node: selected, where it stands.
    const Point before = pOrderNode->GetPosition();
    {
        ScriptedUi ui;
        EXPECT_EQ(Drop(d, {pOrder}, before.x() + 30, before.y() + 6), 1);
    }
    EXPECT_EQ(pOrderNode->GetPosition(), before);
    EXPECT_TRUE(d.SelectedNodes.Contains(pOrderNode));
    EXPECT_EQ(d.Nodes.iCount(), nNodes);

    // Onto Order: no entity element has a verb from an entity.
    const Point onOrder = pOrderNode->GetPosition();
    EXPECT_EQ(d.fCanDrop(Client(d, onOrder.x() + 30, onOrder.y() + 6)), 0);
    {
        ScriptedUi ui;
        EXPECT_EQ(Drop(d, {pProduct}, onOrder.x() + 30, onOrder.y() + 6), 0);
        EXPECT_EQ(ui.iBeeps, 1);
    }
    EXPECT_EQ(d.Nodes.iCount(), nNodes);
}

// A field dropped onto an entity's node becomes its sub-node of the chosen element, with the
// element's triple from the entity.
TEST_F(DataDiagramDropTest, AFieldDroppedOnAnEntityBecomesItsSubNodeWithItsTriple)
{
    JnWinDataDiagram* pDiagram = Open();
    ASSERT_NE(pDiagram, nullptr);
    JnWinDiagram& d = *pDiagram;
    JnObj* pCustomer = Find(pk_TYPE_Entity, "Company Customer");
    ASSERT_NE(pCustomer, nullptr);
    JnDiagramNode* pParent = Node(d, pCustomer);
    ASSERT_NE(pParent, nullptr);
    JnObj* pField = ModelObjects::Obj("Company Register Number", pk_TYPE_Field);
    const Point p = pParent->GetPosition();
    {
        ScriptedUi ui;
        ui.Dialog(kDlgDropType, [](RyDialogDriver& dlg) {
            dlg.Choose(kCtlDropTypes, "Field");
            dlg.Press(IDOK);
        });
        EXPECT_EQ(Drop(d, {pField}, p.x() + 30, p.y() + 6), 1);
        EXPECT_EQ(ui.Pending(), 0);
    }
    JnDiagramNode* pSub = Node(d, pField, pParent);
    ASSERT_NE(pSub, nullptr);
    EXPECT_TRUE(pParent->SubNodes.Contains(pSub));
    JnTriple* pTriple = pSub->pkGetComponentTriple();
    ASSERT_NE(pTriple, nullptr);
    EXPECT_EQ(pTriple->pkGetVerb(), pk_VERB_EntHasFld);
    EXPECT_EQ(pTriple->pobjGetSource(), pCustomer);
    EXPECT_EQ(pTriple->pobjGetTarget(), pField);
    // Dropped again: the sub-node is brought back, no second one.
    const int nNodes = d.Nodes.iCount();
    {
        ScriptedUi ui;
        EXPECT_EQ(Drop(d, {pField}, p.x() + 30, p.y() + 6), 1);
    }
    EXPECT_EQ(d.Nodes.iCount(), nNodes);
    EXPECT_TRUE(d.SelectedNodes.Contains(pSub));
}

// Refused with a beep and nothing placed: a point outside the pages, a drag of another kind,
// objects without an element of the diagram's type; a read-only diagram takes nothing.
TEST_F(DataDiagramDropTest, BadDropsBeepAndPlaceNothing)
{
    JnWinDataDiagram* pDiagram = Open();
    ASSERT_NE(pDiagram, nullptr);
    JnWinDiagram& d = *pDiagram;
    JnObj* pEntity = ModelObjects::Obj("Dropped Entity", pk_TYPE_Entity);
    JnObj* pFunction = ModelObjects::Obj("Dropped Function", pk_TYPE_Function);
    const int nNodes = d.Nodes.iCount();
    const POINT outside{-40, -40};
    struct Case {
        const char* pszWhat;
        std::vector<JnObj*> objects;
        POINT pt;
        int iKind;
    };
    const std::vector<Case> cases = {
        {"outside the pages", {pEntity}, outside, 1},
        {"past the canvas", {pEntity}, Client(d, static_cast<int>(d.lCanvasWidth) + 40, 40), 1},
        {"a drag of texts", {reinterpret_cast<JnObj*>(const_cast<char*>("Customer"))}, Client(d, 400, 320), 3},
        {"a function", {pFunction}, Client(d, 400, 320), 1},
    };
    for (const Case& c : cases) {
        JnWinMDIBase& frame = *m_pApp->pkMainFrame;
        for (JnObj* p : c.objects) frame.AddDragObject(c.iKind, p);
        ScriptedUi ui;
        EXPECT_EQ(d.fCanDrop(c.pt), 0) << c.pszWhat;
        EXPECT_EQ(d.fDrop(c.pt), 0) << c.pszWhat;
        EXPECT_EQ(ui.iBeeps, 1) << c.pszWhat;
        frame.rkGetDragObjects().FlushData();
        EXPECT_EQ(d.Nodes.iCount(), nNodes) << c.pszWhat;
    }
    // With a function among the objects the entity still lands; the function is passed over.
    {
        ScriptedUi ui;
        EXPECT_EQ(Drop(d, {pFunction, pEntity}, 400, 320), 1);
        EXPECT_EQ(ui.iBeeps, 0);
    }
    EXPECT_EQ(d.Nodes.iCount(), nNodes + 1);
    EXPECT_EQ(Node(d, pFunction), nullptr);

    // A node element whose object type no longer exists fits nothing: an entity dropped
    // takes the one element left for it without asking.
    auto* pGone = new JnDiagramElem("Gone Kind", "", 0x7FFF0101, 1);
    pGone->SetNode(nullptr, nullptr, 0, 0, 0, 0);
    pGone->SetObjTypeID(0x7FFF0102);
    ASSERT_NE(d.pkGetDiagramType(), nullptr);
    d.pkGetDiagramType()->Elems().AddToTail(pGone);
    JnAppMetaData()->DiagramElems().Add(pGone, pGone->iGetId());
    JnObj* pAnother = ModelObjects::Obj("Another Dropped Entity", pk_TYPE_Entity);
    {
        ScriptedUi ui;
        EXPECT_EQ(Drop(d, {pAnother}, 400, 160), 1);
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_EQ(ui.iBeeps, 0);
    }
    ASSERT_NE(Node(d, pAnother), nullptr);
    EXPECT_STREQ(Node(d, pAnother)->pkGetElem()->pszGetSimpleName(), "Entity");
    delete pGone;
}

// A view that Company Customer inherits from Customer, dragged as the browsers hand over an
// object not stored yet (its query object), is made real first: the heir's own object, stored
// under it, gets the node; the query object now stands for it.
TEST_F(DataDiagramDropTest, AnInheritedObjectIsMadeRealBeforeItsNodeIsPlaced)
{
    JnWinDataDiagram* pDiagram = Open();
    ASSERT_NE(pDiagram, nullptr);
    JnWinDiagram& d = *pDiagram;
    JnObj* pCompany = Find(pk_TYPE_Entity, "Company Customer");
    ASSERT_NE(pCompany, nullptr);
    RyQueryStoreClient client(0);
    JnQrySto* pStore = client.GetQueryStore();
    ASSERT_NE(pStore, nullptr);
    JnQryObj* pHeir = pStore->pkQueryReal(pCompany);
    ASSERT_NE(pHeir, nullptr);
    JnContainer<JnQryObj> scoped;
    pHeir->iQueryObjects(scoped, pk_TYPE_View, nullptr, 1);
    JnQryObj* pInherited = nullptr;
    for (JnQryObj* p : scoped)
        if (p->fIsVirtual() && !pInherited) pInherited = p;
    ASSERT_NE(pInherited, nullptr);
    const std::string strName = pInherited->pszGetName();
    EXPECT_EQ(strName, "Customer Details");
    ASSERT_EQ(pk_TYPE_View->FindObject(strName.c_str(), pCompany, nullptr, -1, 0, 0), nullptr);

    // The diagram type shows views, as an administrator may let it.
    auto* pElem = new JnDiagramElem("View", "", 0x7FFF0201, 1);
    pElem->SetNode(pk_TYPE_View, nullptr, 0, 0, 1, 0);
    d.pkGetDiagramType()->Elems().AddToTail(pElem);
    JnAppMetaData()->DiagramElems().Add(pElem, pElem->iGetId());
    const int nNodes = d.Nodes.iCount();
    {
        ScriptedUi ui;
        EXPECT_EQ(Drop(d, {reinterpret_cast<JnObj*>(pInherited)}, 400, 320, 6), 1);
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_EQ(ui.iBeeps, 0);
    }
    JnObj* pReal = pk_TYPE_View->FindObject(strName.c_str(), pCompany, nullptr, -1, 0, 0);
    ASSERT_NE(pReal, nullptr);
    EXPECT_TRUE(pReal->fIsStored());
    EXPECT_EQ(pReal->pobjGetScope(), pCompany);
    EXPECT_FALSE(pInherited->fIsVirtual());
    EXPECT_EQ(pInherited->pobjGetReal(), pReal);
    EXPECT_EQ(d.Nodes.iCount(), nNodes + 1);
    JnDiagramNode* pNode = Node(d, pReal);
    ASSERT_NE(pNode, nullptr);
    EXPECT_EQ(pNode->pkGetElem(), pElem);
    EXPECT_TRUE(d.SelectedNodes.Contains(pNode));
}

// A node whose layer is hidden is reported, not placed again.
TEST_F(DataDiagramDropTest, ANodeOnAHiddenLayerIsReportedNotPlacedAgain)
{
    JnWinDataDiagram* pDiagram = Open();
    ASSERT_NE(pDiagram, nullptr);
    JnWinDiagram& d = *pDiagram;
    JnObj* pOrder = Find(pk_TYPE_Entity, "Order");
    JnDiagramNode* pNode = Node(d, pOrder);
    ASSERT_NE(pNode, nullptr);
    d.SetLayerState(pNode->iGetLayer(), 0);
    const Point before = pNode->GetPosition();
    const int nNodes = d.Nodes.iCount();
    {
        ScriptedUi ui;
        ui.Message("already exist on layer 1", IDOK);
        EXPECT_EQ(Drop(d, {pOrder}, 400, 320), 1);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(pNode->GetPosition(), before);
    EXPECT_EQ(d.Nodes.iCount(), nNodes);
}

// Create Node leaves the new node selected: the refresh after placing keeps the selection.
TEST_F(DataDiagramDropTest, CreateNodeLeavesTheNewNodeSelected)
{
    JnWinDataDiagram* pDiagram = Open();
    ASSERT_NE(pDiagram, nullptr);
    JnWinDiagram& d = *pDiagram;
    JnObj* pEntity = ModelObjects::Obj("Created Entity", pk_TYPE_Entity);
    ASSERT_NE(pEntity, nullptr);
    d.DeselectAll();
    d.ptPopup = Point(480, 320);
    {
        ScriptedUi ui;
        ui.Dialog(kDlgNodeName, [](RyDialogDriver& dlg) {
            dlg.Type(kCtlNodeNameName, "Created Entity");
            dlg.Press(IDOK);
        });
        MenuCommandEvt evt(7100, 0);
        d.Dispatch(evt);
        EXPECT_EQ(ui.Pending(), 0);
    }
    JnDiagramNode* pNode = Node(d, pEntity);
    ASSERT_NE(pNode, nullptr);
    EXPECT_TRUE(d.SelectedNodes.Contains(pNode));
    EXPECT_EQ(d.SelectedNodes.iCount(), 1);
}

// "Find Node" lists the shown nodes with stored objects, by their texts without case: no
// note, no hidden node, no node of a deleted object; OK centres on the chosen one and
// selects it.
TEST_F(DataDiagramDropTest, FindNodeListsShownStoredNodesAndSelectsTheChosenOne)
{
    JnWinDataDiagram* pDiagram = Open();
    ASSERT_NE(pDiagram, nullptr);
    JnWinDiagram& d = *pDiagram;
    JnDiagramNode* pCustomer = Node(d, Find(pk_TYPE_Entity, "Customer"));
    JnDiagramNode* pProduct = Node(d, Find(pk_TYPE_Entity, "Product"));
    ASSERT_TRUE(pCustomer && pProduct);
    // Product's node hidden.
    pProduct->Props().fSetPropertyValue(JnDiagramNode::kPropVisible, 0, 1, 1);
    std::vector<std::string> lines;
    {
        ScriptedUi ui;
        ui.Dialog(kDlgFindNode, [&lines](RyDialogDriver& dlg) {
            for (int i = 0; i < dlg.Count(kCtlFindNodeList); ++i)
                lines.emplace_back(dlg.ItemText(kCtlFindNodeList, i).c_str());
            EXPECT_EQ(dlg.CurrentIndex(kCtlFindNodeList), -1);
            dlg.Choose(kCtlFindNodeList, "Entity - Customer");
            dlg.Check(kCtlFindNodeSelect, 1);
            dlg.Press(IDOK);
        });
        d.FindNode();
        EXPECT_EQ(ui.Pending(), 0);
    }
    for (const std::string& str : lines) {
        EXPECT_EQ(str.find("Product -"), std::string::npos) << str;
        EXPECT_EQ(str.find("Note"), std::string::npos) << str;
    }
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Entity - Order"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Field - Order Number"), lines.end());
    std::vector<std::string> sorted = lines;
    std::sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
        return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) < 0;
    });
    EXPECT_EQ(lines, sorted);
    EXPECT_TRUE(d.SelectedNodes.Contains(pCustomer));
    EXPECT_EQ(d.SelectedNodes.iCount(), 1);
}
} // namespace
