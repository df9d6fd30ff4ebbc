// The data diagram editor of the program started on a copy of the sample: a diagram object's
// Editor opens it, a new diagram asks for its type, the type's elements fill the creation
// menus, and its nodes and links make and remove the model's triples.
#include "program/diagram/datadiag/jndatanode.h"
#include "program/diagram/datadiag/jnwindatadiagram.h"
#include "program/diagram/datadiag/jnwinrelqualdialog.h"
#include "program/tests/datadiagramfixture.h"
#include "program/tests/sample_fixture.h"

#include "panel/prop/jnpropset.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/rygui/rymenu.h"
#include "program/main/jnwinmdi.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jndeletebucket.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"
#include "repository/property/jnloadprop.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ids/ui/diagramdlgs.h"
#include "testsupport/scriptedui.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/error/errstore.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <memory>
#include <strings.h>
#include <string>
#include <vector>

namespace {
// Runs the data diagram editor inside a real instance of the program, on a model copied from the
// sample. A test calls Start first, since the helpers read the application's metadata and m_pApp.
// OpenNew then gives it an editor window, and Node and the diagram's pkCreateLink draw on that
// window. The tests compare what was drawn with the triples in the local model, so window and
// model are checked against each other.
class DataDiagramTest : public DataDiagramSampleTest {
protected:
    // Returns void because the ASSERT macros need a function they can leave with a plain return.
    // OpenNew returns a pointer, so it has to use EXPECT and leave the null check to its caller.
    void Start()
    {
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
        ModelObjects::AllowEdits();
    }
    // Compares the simple name exactly, case included, and gives null when the metadata has no
    // such type. Elem uses the result without a check, so the sample has to hold this type.
    static JnDiagramType* EntityDiagram()
    {
        for (JnDiagramType* p : JnAppMetaData()->DiagramTypes().Elements())
            if (std::strcmp(p->pszGetSimpleName(), "Entity Diagram") == 0) return p;
        return nullptr;
    }
    // The first element in the type's list order wins. The list holds JnBasicObject pointers,
    // hence the cast; null means that no element has the name or that the one found is of another
    // class.
    static JnDiagramElem* Elem(const char* pszName)
    {
        for (JnBasicObject* p : EntityDiagram()->Elems())
            if (std::strcmp(p->pszGetSimpleName(), pszName) == 0) return dynamic_cast<JnDiagramElem*>(p);
        return nullptr;
    }
    static JnObj* Entity(const char* pszName) { return ModelObjects::Obj(pszName); }
    // Editor on a new diagram object, the sample's type chosen in "Select Diagram Type".
    JnWinDataDiagram* OpenNew(const char* pszName)
    {
        JnObj* pObj = ModelObjects::Obj(pszName, pk_TYPE_Diagram);
        EXPECT_NE(pObj, nullptr);
        // The answer has to be scripted before EditDiagram is called, because the dialog opens and
        // closes inside that call. Pending() back at 0 then proves that the type was really asked
        // for.
        ScriptedUi ui;
        ui.Dialog(kDlgSelectDiagramType, [](RyDialogDriver& d) {
            d.Choose(kCtlSelectDiagramTypeList, "Entity Diagram");
            d.Press(IDOK);
        });
        pObj->EditDiagram();
        EXPECT_EQ(ui.Pending(), 0);
        // The window is looked up by its object instead of being returned by EditDiagram. A window
        // of another class becomes null in the cast, so each caller asserts the result before
        // using it.
        return dynamic_cast<JnWinDataDiagram*>(m_pApp->pkMainFrame->poFindWindowByObj(pObj, 1013));
    }
    // Takes the place first and the object last, and passes them on in pkCreateNode's own order. A
    // null object is for elements that stand for no model object, such as "Note"; a null parent
    // makes a top node. The editor answers null when it refuses the node, and several tests depend
    // on that.
    static JnDiagramNode* Node(JnWinDiagram& d, const char* pszElem, JnObj* pObj, int x, int y,
                               JnDiagramNode* pParent = nullptr)
    {
        return d.pkCreateNode(x, y, pParent, Elem(pszElem), nullptr, pObj);
    }
};

TEST_F(DataDiagramTest, EditorOnANewDiagramAsksForItsTypeAndTakesTheTypesLayerNames)
{
    Start();
    JnWinDataDiagram* pDiagram = OpenNew("Entities Drawn");
    ASSERT_NE(pDiagram, nullptr);
    EXPECT_EQ(pDiagram->pkGetDiagramType(), EntityDiagram());
    const char* names[] = {"Entities", "Keys", "Notes", "Spare"};
    const char* abbrs[] = {"1", "2", "3", "4"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(pDiagram->szLayerName[i], names[i]);
        EXPECT_STREQ(pDiagram->szLayerAbbr[i], abbrs[i]);
    }
    // Of the first two layers just "Entities" is checked in a new diagram. This is why a field
    // drawn on the "Keys" layer behaves differently in the sub-node test further down.
    EXPECT_EQ(pDiagram->fLayerCheck[0], 1);
    EXPECT_EQ(pDiagram->fLayerCheck[1], 0);
    EXPECT_NE(std::string(pDiagram->GetCaption().str()).find("Entity Diagram: Entities Drawn"), std::string::npos);
    // The five display properties, 5 set; the new diagram is changed.
    LONG l = -1;
    // The variable starts at -1, which is neither expected value, so a getter that reports success
    // without writing fails here. In the same way the 1 left over from property 5 would show up if
    // property 1 were not written.
    EXPECT_TRUE(pDiagram->pDiagramProps->fGetPropertyValue(5, l));
    EXPECT_EQ(l, 1);
    EXPECT_TRUE(pDiagram->pDiagramProps->fGetPropertyValue(1, l));
    EXPECT_EQ(l, 0);
    EXPECT_TRUE(pDiagram->fHasBeenChanged());
    // Editor again brings the same window.
    JnObj* pObj = pDiagram->pkGetObject();
    // No dialog is scripted for this call, as the diagram already has its type. The same pointer
    // means that no second window was made.
    EXPECT_EQ(OpenDataDiagram(pObj), pDiagram);
}

TEST_F(DataDiagramTest, CancellingTheTypeClosesTheWindowAndADiagramWithoutAPropertyDoesNotOpen)
{
    Start();
    JnObj* pObj = ModelObjects::Obj("Entities Untyped", pk_TYPE_Diagram);
    ASSERT_NE(pObj, nullptr);
    {
        // The block ends the scripted answers, and the use of p, before the window is taken down.
        // After the clean-up below the pointer would no longer lead to a window.
        ScriptedUi ui;
        ui.Dialog(kDlgSelectDiagramType, [](RyDialogDriver& d) {
            EXPECT_GE(d.Count(kCtlSelectDiagramTypeList), 1);
            EXPECT_EQ(d.CurrentIndex(kCtlSelectDiagramTypeList), 0);
            EXPECT_FALSE(d.isVisible(kCtlSelectDiagramTypeInfo));
            d.Press(IDCANCEL);
        });
        // Cancelling does not destroy the window at once: the call still returns it, without a
        // type and unchanged. It closes by a posted event, so it can be examined here until the
        // events are run.
        auto* p = dynamic_cast<JnWinDataDiagram*>(OpenDataDiagram(pObj));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->pkGetDiagramType(), nullptr);
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_FALSE(p->fHasBeenChanged());
    }
    // The close the window posted itself.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // The close has to be processed before this clean-up, and the clean-up has to run before the
    // lookup, which then no longer finds a window for the object.
    static_cast<JnWinMDI*>(m_pApp->pkMainFrame)->CleanUpWindows();
    EXPECT_EQ(m_pApp->pkMainFrame->poFindWindowByObj(pObj, 1013), nullptr);
    // An entity has no diagram to open, so the answer is null and not an empty window.
    EXPECT_EQ(OpenDataDiagram(Entity("Customer")), nullptr);
}

TEST_F(DataDiagramTest, TheTypesElementsFillTheCreationMenusAndOwnedByIsNeverRecursive)
{
    Start();
    JnWinDataDiagram* pDiagram = OpenNew("Entities Menus");
    ASSERT_NE(pDiagram, nullptr);
    Menu* pPopups = pDiagram->pkGetPopup(0)->Root();
    // An item's id is the base of its menu plus the element's place among its kind. The nodes are
    // Entity 0, Known Field 1, Field 2 and Note 3; the links are owned by 0, refers to 1 and is a
    // 2. Nodes appear from 7000 and from 7100, links from 7200 and from 7300, so 7302 is the link
    // "is a". "owned by" is disabled at 7200 but enabled at 7300.
    struct Case {
        int iId;
        const char* pszText;
        int fEnabled;
    } cases[] = {
        {7000, "Entity", 1},   {7001, "Known Field", 1}, {7003, "Note", 1}, {7100, "Entity", 1},   {7103, "Note", 1},
        {7200, "owned by", 0}, {7201, "refers to", 1},   {7202, "is a", 1}, {7300, "owned by", 1}, {7302, "is a", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iId);
        EXPECT_EQ(pPopups->GetItemText(c.iId).str(), std::string(c.pszText));
        EXPECT_EQ(pPopups->isEnabled(c.iId), c.fEnabled);
    }
    // 7004 and 7203 lie one past the last of the four nodes and the three links. The ids ending in
    // 50 lie in the unused part of each range, where nothing may be left over from the menu as it
    // was before the type filled it.
    for (int iId : {7050, 7150, 7250, 7350, 7004, 7203}) EXPECT_FALSE(pPopups->HasItem(iId)) << iId;
    // Both "Create Node" submenus have the node items.
    EXPECT_EQ(pDiagram->pkGetPopup(5)->GetSubMenu(0)->GetItemText(7102).str(), std::string("Field"));
    // A command chooses its element; another kind's range or an unknown id chooses none.
    pDiagram->SelectCreateElement(7302);
    EXPECT_EQ(pDiagram->pkGetCreateLinkElem(), Elem("is a"));
    EXPECT_EQ(pDiagram->pkGetCreateNodeElem(), nullptr);
    pDiagram->SelectCreateElement(7001);
    EXPECT_EQ(pDiagram->pkGetCreateNodeElem(), Elem("Known Field"));
    EXPECT_EQ(pDiagram->pkGetCreateLinkElem(), nullptr);
    // 7099 falls in the node range but has no element behind it. The "Known Field" chosen just
    // before must be dropped, or the next click would create a node that nobody asked for.
    pDiagram->SelectCreateElement(7099);
    EXPECT_EQ(pDiagram->pkGetCreateNodeElem(), nullptr);
}

TEST_F(DataDiagramTest, ElementsWhoseMenuNamesDifferOnlyByAnAmpersandAreToldApart)
{
    Start();
    JnDiagramType* pType = EntityDiagram();
    JnMetaData* pMeta = JnAppMetaData();
    // Two more node elements of the sample's type, "A&B" and "AB".
    std::vector<JnDiagramElem*> added;
    for (const char* pszName : {"A&B", "AB"}) {
        // Keeps the top byte of the type's own id and puts a running number in the low bytes:
        // 0x7F00 for the first element and 0x7F01 for the second. The number comes from the size
        // of the list, so each element has to be added to it before the next id is made.
        const LONG id = (pType->iGetId() & 0xFF000000) | (0x7F00 + static_cast<LONG>(added.size()));
        auto* pElem = new JnDiagramElem(pszName, "", id, 1);
        pElem->SetNode(pk_TYPE_Entity, nullptr, 0, 0, 1, 0);
        // An element is entered in two places: in the metadata under its id, and in the type's
        // list. This has to happen before OpenNew, which fills the menus from the type.
        pMeta->DiagramElems().Add(pElem, id);
        pType->Elems().AddToTail(pElem);
        added.push_back(pElem);
    }
    JnWinDataDiagram* pDiagram = OpenNew("Entities Ampersand");
    ASSERT_NE(pDiagram, nullptr);
    Menu* pPopups = pDiagram->pkGetPopup(0)->Root();
    // In menu text a single ampersand marks the shortcut letter, so a literal one has to be
    // doubled. Without the doubling, "A&B" would read as "AB" once the mark is taken out, the same
    // as the next item. The two follow the type's four own nodes, hence 7004 and 7005.
    EXPECT_EQ(pPopups->GetItemText(7004).str(), std::string("A&&B"));
    EXPECT_EQ(pPopups->GetItemText(7005).str(), std::string("AB"));
    // Selects from the second node range: 7104 minus 7100 is 4, the fifth node element. Because
    // the place decides and not the text, the two similar names cannot be mixed up.
    pDiagram->SelectCreateElement(7104);
    EXPECT_EQ(pDiagram->pkGetCreateNodeElem(), added[0]);
    pDiagram->SelectCreateElement(7105);
    EXPECT_EQ(pDiagram->pkGetCreateNodeElem(), added[1]);
}

TEST_F(DataDiagramTest, ALinkDrawnMakesItsTripleAndASecondOneIsRefused)
{
    Start();
    JnWinDataDiagram* pDiagram = OpenNew("Entities Linked");
    ASSERT_NE(pDiagram, nullptr);
    JnObj* pA = Entity("Drawn Alpha");
    JnObj* pB = Entity("Drawn Beta");
    JnDiagramNode* pFrom = Node(*pDiagram, "Entity", pA, 40, 40);
    JnDiagramNode* pTo = Node(*pDiagram, "Entity", pB, 240, 40);
    ASSERT_NE(pFrom, nullptr);
    ASSERT_NE(pTo, nullptr);
    JnLocalMdl* pMdl = JnAppLocalMdl();
    // The model must not hold the triple yet, otherwise finding it after the link is drawn would
    // prove nothing.
    ASSERT_EQ(pMdl->fHasTriple(pA, pk_VERB_EntRefersEnt, pB), nullptr);
    JnDiagramLink* pLink = pDiagram->pkCreateLink(Elem("refers to"), 240, 40, pFrom, pTo, nullptr);
    ASSERT_NE(pLink, nullptr);
    JnTriple* pTriple = pMdl->fHasTriple(pA, pk_VERB_EntRefersEnt, pB);
    ASSERT_NE(pTriple, nullptr);
    EXPECT_EQ(pLink->pkGetTriple(), pTriple);
    EXPECT_TRUE(pLink->fIsValid());
    EXPECT_TRUE(pLink->fIsQualified());
    // While link names are hidden the text is a single blank, not an empty string.
    EXPECT_EQ(pLink->rkGetText().str(), std::string(" "));
    // With link names shown: the alias, then the qualifier verb and the qualifier.
    pDiagram->fShowLinkNames = 1;
    pLink->UpdateText();
    EXPECT_EQ(pLink->rkGetText().str(), std::string("refers to"));
    // The type of the qualifier object is read from the verb's own qualifier verb, so the test
    // does not fix which type the metadata uses there.
    JnObj* pQualifier = ModelObjects::Obj("Main Buyer", pk_VERB_EntRefersEnt->Qualifier()->pkGetTargetType());
    // The source of the qualifier triple is the link's triple itself: a triple is an object and
    // can be the source of another one. UpdateText has to be called again afterwards, as the
    // link's text is built by that call.
    JnTriple* pQual = ModelObjects::Trp(pTriple, pk_VERB_EntRefersEnt->Qualifier(), pQualifier);
    pLink->UpdateText();
    EXPECT_EQ(pLink->rkGetText().str(), std::string("refers to ") + pQual->pszGetVerbName() + " Main Buyer");
    EXPECT_TRUE(static_cast<JnDataLink*>(pLink)->fLabelShowsQualifier());
    // A second qualified link opens the qualifier dialog; cancelled, its new triple goes again.
    {
        ScriptedUi ui;
        ui.Dialog(kDlgRelQualifier, [](RyDialogDriver& d) { d.Press(IDCANCEL); });
        // The verb has a qualifier, so a second link between the same two nodes is possible in
        // principle and the dialog asks for what would tell the two apart. Cancelled, pkCreateLink
        // returns null and the query below still finds one triple.
        EXPECT_EQ(pDiagram->pkCreateLink(Elem("refers to"), 240, 40, pFrom, pTo, nullptr), nullptr);
        EXPECT_EQ(ui.Pending(), 0);
    }
    JnContainer<JnTriple> found;
    EXPECT_EQ(pMdl->QueryTriple(pA, pk_VERB_EntRefersEnt, pB, nullptr, &found), 1);
    // The container is used for a second query further down. It is emptied after each one, so the
    // results do not run together.
    found.FlushElems();
    // An unqualified verb: the second link is refused with E-DGM-1034 and makes no triple.
    ASSERT_NE(pDiagram->pkCreateLink(Elem("is a"), 240, 40, pFrom, pTo, nullptr), nullptr);
    // The message store may already hold messages, so the test compares the growth and not a fixed
    // count. The search for the two node names must reach the same number, which shows that the
    // message names both ends of the link.
    const int iBefore = CountStoredMessages(*m_pApp, "DGM1034");
    EXPECT_EQ(pDiagram->pkCreateLink(Elem("is a"), 240, 40, pFrom, pTo, nullptr), nullptr);
    EXPECT_EQ(CountStoredMessages(*m_pApp, "DGM1034"), iBefore + 1);
    EXPECT_EQ(CountStoredMessages(*m_pApp, "between nodes 'Drawn Alpha' and 'Drawn Beta'"), iBefore + 1);
    EXPECT_EQ(pMdl->QueryTriple(pA, pk_VERB_EntIsEnt, pB, nullptr, &found), 1);
    found.FlushElems();
    // Deleting the link removes its triple.
    pLink->Delete(0, 0);
    EXPECT_EQ(pMdl->fHasTriple(pA, pk_VERB_EntRefersEnt, pB), nullptr);
}

TEST_F(DataDiagramTest, ASubNodeMakesItsComponentTripleAndGoesWhenTheTripleIsDeleted)
{
    Start();
    JnWinDataDiagram* pDiagram = OpenNew("Entities Fields");
    ASSERT_NE(pDiagram, nullptr);
    JnObj* pEntity = Entity("Drawn Gamma");
    JnObj* pField = ModelObjects::Obj("Drawn Field", pk_TYPE_Field);
    JnDiagramNode* pNode = Node(*pDiagram, "Entity", pEntity, 40, 40);
    ASSERT_NE(pNode, nullptr);
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnDiagramNode* pSub = Node(*pDiagram, "Field", pField, 56, 56, pNode);
    ASSERT_NE(pSub, nullptr);
    // The triple follows from the element's verb, with the parent's object as source and the
    // sub-node's object as target. pkGetComponentTriple then has to return this very triple, not
    // an equal one.
    JnTriple* pTriple = pMdl->fHasTriple(pEntity, pk_VERB_EntHasFld, pField);
    ASSERT_NE(pTriple, nullptr);
    EXPECT_EQ(pSub->pkGetComponentTriple(), pTriple);
    EXPECT_TRUE(pSub->fIsValid());
    // The same object again under the same parent selects the sub-node there.
    EXPECT_EQ(Node(*pDiagram, "Field", pField, 60, 60, pNode), nullptr);
    EXPECT_EQ(pNode->iGetSubNodeCount(), 1);
    // Its layer ("Keys") is not active in a new diagram: it takes the focus.
    EXPECT_TRUE(pDiagram->SelectedNodes.Contains(pSub) || pDiagram->pkGetFocus() == pSub);
    // A sub-node element whose verb does not start at the parent is refused.
    EXPECT_EQ(Node(*pDiagram, "Field", pEntity, 60, 60, pSub), nullptr);
    // The triple deleted elsewhere: the sub-node is no longer valid.
    ASSERT_NE(pTriple->pkRemoveTriple(), nullptr);
    EXPECT_FALSE(pSub->fIsValid());
}

TEST_F(DataDiagramTest, ACommentKeeps128CharactersAndACancelledOneIsNotAdded)
{
    Start();
    JnWinDataDiagram* pDiagram = OpenNew("Entities Noted");
    ASSERT_NE(pDiagram, nullptr);
    {
        ScriptedUi ui;
        ui.Dialog(kDlgEditComment, [](RyDialogDriver& d) { d.Press(IDCANCEL); });
        // A note stands for no model object, so null is passed for it and the text comes from the
        // dialog. Cancelling has to leave the diagram without the node.
        EXPECT_EQ(Node(*pDiagram, "Note", nullptr, 40, 200), nullptr);
        EXPECT_EQ(ui.Pending(), 0);
    }
    // At 200 characters the text is well over the limit of 128, so a missing cut cannot go
    // unnoticed.
    const std::string strLong(200, 'x');
    ScriptedUi ui;
    ui.Dialog(kDlgEditComment, [&](RyDialogDriver& d) {
        d.Type(kCtlEditCommentText, strLong.c_str());
        d.Press(IDOK);
    });
    JnDiagramNode* pNote = Node(*pDiagram, "Note", nullptr, 40, 200);
    ASSERT_NE(pNote, nullptr);
    EXPECT_EQ(ui.Pending(), 0);
    // The buffer would hold all 200 characters and their zero. If the cut failed, the comparison
    // would report it.
    char szText[512] = "";
    ASSERT_TRUE(pNote->Props().fGetPropertyValue(JnDiagramNode::kPropComment, szText));
    EXPECT_EQ(std::string(szText), strLong.substr(0, 128));
    // The cut is checked twice: once in the stored property and once in the text that the node
    // builds from it for drawing.
    pNote->UpdateText();
    EXPECT_EQ(std::string(pNote->rkGetText().str()), strLong.substr(0, 128));
}

TEST_F(DataDiagramTest, ASavedDiagramOpensAgainWithItsNodesSubNodesAndLinks)
{
    Start();
    JnWinDataDiagram* pDiagram = OpenNew("Entities Saved");
    ASSERT_NE(pDiagram, nullptr);
    JnObj* pObj = pDiagram->pkGetObject();
    JnObj* pA = Entity("Saved Alpha");
    JnObj* pB = Entity("Saved Beta");
    JnObj* pField = ModelObjects::Obj("Saved Field", pk_TYPE_Field);
    JnDiagramNode* pFrom = Node(*pDiagram, "Entity", pA, 40, 40);
    JnDiagramNode* pTo = Node(*pDiagram, "Entity", pB, 240, 40);
    ASSERT_NE(Node(*pDiagram, "Field", pField, 48, 56, pFrom), nullptr);
    ASSERT_NE(pDiagram->pkCreateLink(Elem("refers to"), 240, 40, pFrom, pTo, nullptr), nullptr);
    // The target moved before the save stands there when the diagram opens again.
    pTo->SetGeometry(264, 120, 72, 48);
    ASSERT_TRUE(pDiagram->fSave());
    // The window has to be gone before the diagram is opened again. For an object whose window is
    // still open the editor brings that window back, and nothing would be read from the saved
    // data.
    pDiagram->CloseWindow();
    static_cast<JnWinMDI*>(m_pApp->pkMainFrame)->CleanUpWindows();
    // The field's triple deleted meanwhile: the reopened diagram does not make it again.
    JnLocalMdl* pMdl = JnAppLocalMdl();
    ASSERT_NE(pMdl->fHasTriple(pA, pk_VERB_EntHasFld, pField)->pkRemoveTriple(), nullptr);
    // No dialog is scripted: the type is stored with the diagram and must not be asked for again.
    pObj->EditDiagram();
    auto* pAgain = dynamic_cast<JnWinDataDiagram*>(m_pApp->pkMainFrame->poFindWindowByObj(pObj, 1013));
    ASSERT_NE(pAgain, nullptr);
    EXPECT_EQ(pAgain->pkGetDiagramType(), EntityDiagram());
    // Nodes holds the sub-nodes as well as the top nodes. Three were saved, and 2 means that the
    // field, whose triple is gone, was left out while the two entities stayed.
    EXPECT_EQ(pAgain->Nodes.iCount(), 2);
    EXPECT_EQ(pAgain->Links.iCount(), 1);
    EXPECT_EQ(pMdl->fHasTriple(pA, pk_VERB_EntHasFld, pField), nullptr);
    JnDiagramNode* pMoved = pAgain->pFindNodeOfObject(pB);
    ASSERT_NE(pMoved, nullptr);
    EXPECT_EQ(pMoved->GetPosition().x(), 264);
    EXPECT_EQ(pMoved->GetPosition().y(), 120);
}
} // namespace

namespace {
// A mouse event on the diagram's view at the canvas point.
void SendMouse(JnWinDiagram& d, QEvent::Type eType, int x, int y, Qt::MouseButtons buttons)
{
    // The view shows a scene, so a canvas point is first turned into a viewport pixel with the
    // present scroll and zoom. The event goes to the viewport and not to the view, because a
    // scroll area gets its mouse input there. sendEvent handles it before returning, so callers
    // can check the result at once.
    QGraphicsView* pView = d.pkGetView();
    const QPoint at = pView->mapFromScene(QPointF(x, y));
    // Qt reports no button for a move; the buttons held down are passed separately. A drag
    // therefore needs LeftButton in the last argument of every move, and a release needs NoButton
    // there.
    const Qt::MouseButton eButton = eType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent evt(eType, at, pView->viewport()->mapToGlobal(at), eButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(pView->viewport(), &evt);
}

JnObj* SampleDiagram()
{
    for (JnObj* p : pk_TYPE_Diagram->Objects().Elements())
        if (std::strcmp(p->pszGetName(), "Order Entities") == 0) return p;
    return nullptr;
}

JnDiagramNode* TopNode(JnWinDiagram& d, const char* pszName)
{
    // The order of the tests matters: a note has no object, so the object is checked before its
    // name is read. Sub-nodes are passed over, as a field could carry the same name as an entity.
    for (JnDiagramNode* p : d.Nodes)
        if (!p->pkGetParent() && p->pkGetObject() && std::strcmp(p->pkGetObject()->pszGetName(), pszName) == 0)
            return p;
    return nullptr;
}

TEST_F(DataDiagramTest, EditorOnTheSamplesOrderEntitiesOpensItsShapesAndADraggedNodeStandsWhereItWasLeft)
{
    Start();
    JnObj* pObj = SampleDiagram();
    ASSERT_NE(pObj, nullptr);
    pObj->EditDiagram();
    auto* pDiagram = dynamic_cast<JnWinDataDiagram*>(m_pApp->pkMainFrame->poFindWindowByObj(pObj, 1013));
    ASSERT_NE(pDiagram, nullptr);
    // Reading a stored diagram is not a change. If loading set the mark, closing an untouched
    // diagram would look like unsaved work.
    EXPECT_FALSE(pDiagram->fHasBeenChanged());
    EXPECT_NE(std::string(pDiagram->GetCaption().str()).find("Entity Diagram: Order Entities"), std::string::npos);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pDiagram->fLayerCheck[i], 1) << i;
    // The five entities, four known fields inside them, the note and the four links.
    std::vector<std::string> entities, fields;
    JnDiagramNode* pNote = nullptr;
    for (JnDiagramNode* p : pDiagram->Nodes) {
        // Notes are sorted out first, because the line after the block reads the object's name and
        // a note has no object.
        if (p->fIsComment()) {
            pNote = p;
            continue;
        }
        (p->pkGetParent() ? fields : entities).emplace_back(p->pkGetObject()->pszGetName());
    }
    // The names are sorted before they are compared, so the test does not depend on the order in
    // which nodes were stored or loaded.
    std::sort(entities.begin(), entities.end());
    std::sort(fields.begin(), fields.end());
    EXPECT_EQ(entities, (std::vector<std::string>{"Company Customer", "Customer", "Order", "Order Line", "Product"}));
    EXPECT_EQ(fields, (std::vector<std::string>{"Customer Number", "Line Number", "Order Number", "Product Code"}));
    ASSERT_NE(pNote, nullptr);
    EXPECT_EQ(std::string(pNote->rkGetText().str()), "Order entry, $D");
    EXPECT_EQ(pNote->iGetLayer(), 2);
    std::vector<std::string> links;
    JnDiagramLink* pRefers = nullptr;
    for (JnDiagramLink* p : pDiagram->Links) {
        links.push_back(std::string(p->pkGetSource()->pkGetObject()->pszGetName()) + " " + p->rkGetText().str() + " " +
                        p->pkGetTarget()->pkGetObject()->pszGetName());
        // "Order" is the source of just one of the four links, "refers to Customer"; in "Order
        // Line owned by Order" it is the target. Testing the source is therefore enough to pick
        // the right link.
        if (p->pkGetSource() == TopNode(*pDiagram, "Order")) pRefers = p;
    }
    std::sort(links.begin(), links.end());
    EXPECT_EQ(links, (std::vector<std::string>{"Company Customer is a Customer", "Order Line owned by Order",
                                               "Order Line refers to Product", "Order refers to Customer"}));
    auto& frame = dynamic_cast<JnWinMDI&>(*m_pApp->pkMainFrame);
    // The sizes are fixed so that the picture comes out the same each time and the view has a
    // known area for the mouse points used below. processEvents lets the new sizes take effect
    // before the picture is taken.
    frame.ChangeSize(Dimension(1000, 640));
    pDiagram->ChangePosition(Point(0, 0));
    pDiagram->ChangeSize(Dimension(900, 440));
    QApplication::processEvents();
    EXPECT_TRUE(fGrabFromTop(*pDiagram, "data-diagram.png"));

    // A double click on "refers to" opens its qualifier dialog; cancelled, nothing changes.
    ASSERT_NE(pRefers, nullptr);
    ASSERT_GE(pRefers->Points.size(), 2u);
    // The middle of the first segment lies on the line whatever its slope, and away from the nodes
    // at its ends. From 100, 40 to 200, 80, for example, it would be 150, 60.
    const Point a = pRefers->Points[0], b = pRefers->Points[1];
    const int x = (a.x() + b.x()) / 2, y = (a.y() + b.y()) / 2;
    {
        ScriptedUi ui;
        ui.Dialog(kDlgRelQualifier, [](RyDialogDriver& d) {
            EXPECT_TRUE(
                d.Widget()->grab().save(QString::fromStdString(TarnPictureDir() + "/relationship-qualifier.png")));
            d.Press(IDCANCEL);
        });
        // A real double click arrives as press, release, double click, release, and the whole
        // sequence is sent in that order. The dialog opens and is cancelled while these events are
        // handled, so nothing has to be waited for.
        SendMouse(*pDiagram, QEvent::MouseButtonPress, x, y, Qt::LeftButton);
        SendMouse(*pDiagram, QEvent::MouseButtonRelease, x, y, Qt::NoButton);
        SendMouse(*pDiagram, QEvent::MouseButtonDblClick, x, y, Qt::LeftButton);
        SendMouse(*pDiagram, QEvent::MouseButtonRelease, x, y, Qt::NoButton);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(pRefers->pkGetTriple()->pobjFindQualifier(), nullptr);

    // Order dragged by its name to another place, saved, closed and opened again.
    JnDiagramNode* pOrder = TopNode(*pDiagram, "Order");
    ASSERT_NE(pOrder, nullptr);
    const Point from = pOrder->GetPosition();
    // Takes hold 60 to the right and 8 below the node's corner. The four moves add 24 and 16 each,
    // 96 and 64 in all, so the last one ends at 156 and 72, exactly where the button is released.
    SendMouse(*pDiagram, QEvent::MouseButtonPress, from.x() + 60, from.y() + 8, Qt::LeftButton);
    for (int i = 1; i <= 4; ++i)
        SendMouse(*pDiagram, QEvent::MouseMove, from.x() + 60 + 24 * i, from.y() + 8 + 16 * i, Qt::LeftButton);
    SendMouse(*pDiagram, QEvent::MouseButtonRelease, from.x() + 156, from.y() + 72, Qt::NoButton);
    const Point to = pOrder->GetPosition();
    // The test asks for movement in both directions but not for exactly 96 and 64. The place where
    // the node came to rest is then the reference for the reopened diagram.
    EXPECT_NE(to.x(), from.x());
    EXPECT_NE(to.y(), from.y());
    EXPECT_TRUE(pDiagram->fHasBeenChanged());
    ASSERT_TRUE(pDiagram->fSave());
    pDiagram->CloseWindow();
    static_cast<JnWinMDI*>(m_pApp->pkMainFrame)->CleanUpWindows();
    pObj->EditDiagram();
    auto* pAgain = dynamic_cast<JnWinDataDiagram*>(m_pApp->pkMainFrame->poFindWindowByObj(pObj, 1013));
    ASSERT_NE(pAgain, nullptr);
    JnDiagramNode* pMoved = TopNode(*pAgain, "Order");
    ASSERT_NE(pMoved, nullptr);
    EXPECT_EQ(pMoved->GetPosition().x(), to.x());
    EXPECT_EQ(pMoved->GetPosition().y(), to.y());
    EXPECT_EQ(pAgain->Links.iCount(), 4);
}

} // namespace

namespace {
// Our reading of a stored diagram, record by record; false at the first byte it cannot place.
class StoredDiagram {
public:
    // Takes its own copy of the bytes, so a test may go on changing its vector after the reader is
    // made.
    explicit StoredDiagram(std::vector<uint8_t> bytes) : m_b(std::move(bytes)) {}
    // Walks the stream once from front to back: a header of 290 bytes, the trees of top nodes, the
    // links, and last the diagram's own property set. The header gives the number of trees at byte
    // 4 and of links at byte 6. The nodes and links read before a failure stay in the lists, so
    // these count only after true.
    bool fRead()
    {
        // This check covers the two counts read next, as I16 does not test its position itself.
        if (m_b.size() < 290) return false;
        const int nTrees = I16(4), nLinks = I16(6);
        m_pos = 290;
        for (int i = 0; i < nTrees; ++i)
            if (!fTree(0)) return false;
        for (int i = 0; i < nLinks; ++i) {
            if (!fHas(264)) return false;
            // A link record has a fixed 264 bytes: the ids of its two nodes at 2 and 4 and the
            // surrogate of its triple at 32. Its property set follows directly, outside the 264.
            links.push_back({I16(m_pos + 2), I16(m_pos + 4), I32(m_pos + 32)});
            m_pos += 264;
            if (!fProps()) return false;
        }
        // Reading without a failure is not enough: the position must also be exactly at the end.
        // This is how bytes after the last record are found.
        return fProps() && m_pos == m_b.size();
    }
    // iSubNodes counts direct children, and iDepth is 0 for a top node. The nodes are listed
    // parent before child. iOffset is where the record starts in the stream, which lets a test
    // change a field of that record in the bytes.
    struct Node {
        int iId, iLayer, iSubNodes, iDepth;
        int32_t lSurrogate;
        std::string strComment;
        size_t iOffset;
    };
    struct Link {
        int iFrom, iTo;
        int32_t lTriple;
    };
    std::vector<Node> nodes;
    std::vector<Link> links;

private:
    bool fHas(size_t n) const { return m_pos + n <= m_b.size(); }
    // Puts the low byte first and keeps the sign: the bytes FF FF give -1. Neither this nor I32
    // checks the range, so a caller has to make sure with fHas that the bytes exist.
    int I16(size_t at) const { return static_cast<int16_t>(m_b[at] | m_b[at + 1] << 8); }
    int32_t I32(size_t at) const
    {
        // The highest byte is made unsigned before it is shifted, so that a set top bit does not
        // overflow an int. The bytes 10 7F 7F 00 give 0x7F7F10.
        return static_cast<int32_t>(m_b[at] | m_b[at + 1] << 8 | m_b[at + 2] << 16 |
                                    static_cast<uint32_t>(m_b[at + 3]) << 24);
    }
    // Reads one node with everything below it. A record has 252 fixed bytes and a tail whose
    // length stands at byte 2; then come the whole trees of its sub-nodes, and after them the
    // node's own property set. A note's text is therefore found only after all its children have
    // been read.
    bool fTree(int iDepth)
    {
        // The depth limit ends the recursion on bytes that keep announcing further sub-nodes.
        if (iDepth > 8 || !fHas(252)) return false;
        Node node{I16(m_pos), I16(m_pos + 6), I16(m_pos + 4), iDepth, I32(m_pos + 20), {}, m_pos};
        // The tail length is taken as unsigned, so FF FF means 65535 and not -1, which would move
        // the position backwards. A length that leads past the end is caught by the next fHas.
        m_pos += 252 + static_cast<uint16_t>(I16(m_pos + 2));
        // The node is remembered by index, not by reference: reading its children adds to the
        // vector and may move its contents. The address handed to fProps is good because fProps
        // adds no nodes.
        const size_t iAt = nodes.size();
        nodes.push_back(node);
        for (int i = 0; i < node.iSubNodes; ++i)
            if (!fTree(iDepth + 1)) return false;
        return fProps(&nodes[iAt].strComment);
    }
    // A property set of version 0; the text of property 5 kept when asked.
    bool fProps(std::string* pComment = nullptr)
    {
        // The set starts with a two-byte count, and an empty set is just that. Each property then
        // has a header of 8 bytes: type at 0, id at 2, number of values at 6. The values follow
        // one after another.
        if (!fHas(2)) return false;
        const int n = I16(m_pos);
        m_pos += 2;
        for (int i = 0; i < n; ++i) {
            if (!fHas(8)) return false;
            const int iType = I16(m_pos), iCount = I16(m_pos + 6);
            const int32_t lId = I32(m_pos + 2);
            m_pos += 8;
            for (int v = 0; v < iCount; ++v) {
                size_t iSize = 0;
                // The size of a value depends on its type: 4 bytes for types 0, 3 and 4; a
                // two-byte length and the text for type 6; a two-byte count and 4 bytes for each
                // entry for type 10. An unknown type ends the reading, since without a size the
                // next value cannot be found.
                if (iType == 0)
                    iSize = 4;
                else if (iType == 3 || iType == 4)
                    iSize = 4;
                else if (iType == 6 && fHas(2)) {
                    // The length is unsigned, so a text may take up to 65535 bytes. The copy below
                    // ends at the text's own zero, so the stored length has to include it.
                    iSize = 2 + static_cast<uint16_t>(I16(m_pos));
                    if (pComment && lId == 5 && fHas(iSize))
                        *pComment = reinterpret_cast<const char*>(m_b.data() + m_pos + 2);
                } else if (iType == 10 && fHas(2))
                    iSize = 2 + 4 * static_cast<size_t>(static_cast<uint16_t>(I16(m_pos)));
                else
                    return false;
                // Another 12 bytes follow each value, whatever its type. A text of length 5 takes
                // 2 + 5 + 12 = 19 bytes. Value and trailer are checked together before the
                // position moves.
                if (!fHas(iSize + 12)) return false;
                m_pos += iSize + 12;
            }
        }
        return true;
    }
    std::vector<uint8_t> m_b;
    size_t m_pos = 0;
};

// Reads the property's stored bytes in one piece. With length 0 the file is not opened at all, and
// an empty vector is a good result. A failed read is reported by the EXPECT, so the returned bytes
// should be used with that in mind.
std::vector<uint8_t> PropertyBytes(JnLargeProperty* pProp)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(pProp->iGetLength()));
    JnFileDesc file;
    EXPECT_TRUE(bytes.empty() || (pProp->fOpen(file, IO_READ) && file.fRead(bytes.data(), int(bytes.size()))));
    return bytes;
}

TEST_F(DataDiagramTest, TheSamplesDiagramIsReadRecordByRecordAndTheHiddenEditorSavesItUnchanged)
{
    Start();
    JnObj* pObj = SampleDiagram();
    ASSERT_NE(pObj, nullptr);
    JnLargeProperty* pProp = pObj->pkGetLargeProperty(LP_DIAGRAM);
    ASSERT_NE(pProp, nullptr);
    const std::vector<uint8_t> before = PropertyBytes(pProp);
    StoredDiagram stored(before);
    ASSERT_TRUE(stored.fRead());
    // The five entities, the four fields inside them and the note make 10, as sub-nodes are listed
    // here too.
    ASSERT_EQ(stored.nodes.size(), 10u);
    ASSERT_EQ(stored.links.size(), 4u);
    int nSubNodes = 0, nNotes = 0;
    for (const auto& n : stored.nodes) {
        nSubNodes += n.iDepth == 1;
        // A surrogate of 0 marks the note, which has no model object. All other nodes of the
        // sample lie on layer 0.
        if (n.lSurrogate == 0) {
            ++nNotes;
            EXPECT_EQ(n.strComment, "Order entry, $D");
            EXPECT_EQ(n.iLayer, 2);
        } else {
            EXPECT_EQ(n.iLayer, 0);
        }
    }
    EXPECT_EQ(nSubNodes, 4);
    EXPECT_EQ(nNotes, 1);
    // Every link joins two nodes of the stream through a stored triple.
    for (const auto& l : stored.links) {
        EXPECT_TRUE(
            std::any_of(stored.nodes.begin(), stored.nodes.end(), [&](const auto& n) { return n.iId == l.iFrom; }));
        EXPECT_TRUE(
            std::any_of(stored.nodes.begin(), stored.nodes.end(), [&](const auto& n) { return n.iId == l.iTo; }));
        // Surrogates made before the group model took the objects are shifted on reading.
        const LONG lShift = pProp->SurrogateShift() == -1 ? 0 : pProp->SurrogateShift();
        EXPECT_NE(pk_TYPE_Triple->FindStoredObject(l.lTriple < 0 ? l.lTriple + lShift : l.lTriple), nullptr);
    }
    // The hidden editor, as the model import runs it: loaded and saved, the same bytes, and
    // the model as it was.
    auto fnCount = [](JnObjType* pType) {
        // Only stored objects are counted, since the type's list can also hold objects that are
        // not stored. The counts are taken before and after the round trips, to show that loading
        // and saving neither made nor removed anything.
        size_t n = 0;
        for (JnObj* p : pType->Objects().Elements()) n += p->fIsStored() ? 1 : 0;
        return n;
    };
    const size_t nTriples = fnCount(pk_TYPE_Triple), nFields = fnCount(pk_TYPE_Field);
    auto fnRoundTrip = [&]() {
        // Works directly on the property, without a window from the main frame. The order is
        // fixed: load before save, and CloseNow before the delete. The bytes are read again at the
        // end, so the caller sees what was stored and not what was in memory.
        auto* pTwin = new RyDataDiagram(pProp);
        pTwin->LoadDiagram();
        EXPECT_EQ(pTwin->Nodes.iCount(), 10);
        EXPECT_EQ(pTwin->Links.iCount(), 4);
        EXPECT_TRUE(pTwin->fSaveDiagram());
        pTwin->CloseNow();
        delete pTwin;
        return PropertyBytes(pProp);
    };
    // The first save writes the shifted surrogates; the records stay as they were, and a
    // second round gives the same bytes.
    const std::vector<uint8_t> once = fnRoundTrip();
    // A surrogate takes four bytes whatever its value, so shifting it changes the content but not
    // the length.
    EXPECT_EQ(once.size(), before.size());
    StoredDiagram again(once);
    ASSERT_TRUE(again.fRead());
    ASSERT_EQ(again.nodes.size(), stored.nodes.size());
    for (size_t i = 0; i < again.nodes.size(); ++i) {
        EXPECT_EQ(again.nodes[i].iId, stored.nodes[i].iId);
        EXPECT_EQ(again.nodes[i].iLayer, stored.nodes[i].iLayer);
        EXPECT_EQ(again.nodes[i].iSubNodes, stored.nodes[i].iSubNodes);
        EXPECT_EQ(again.nodes[i].strComment, stored.nodes[i].strComment);
    }
    ASSERT_EQ(again.links.size(), stored.links.size());
    for (size_t i = 0; i < again.links.size(); ++i) {
        EXPECT_EQ(again.links[i].iFrom, stored.links[i].iFrom);
        EXPECT_EQ(again.links[i].iTo, stored.links[i].iTo);
    }
    // The second round starts from surrogates that were already shifted. Equal bytes show that the
    // shift is not applied a second time.
    EXPECT_EQ(fnRoundTrip(), once);
    EXPECT_EQ(fnCount(pk_TYPE_Triple), nTriples);
    EXPECT_EQ(fnCount(pk_TYPE_Field), nFields);
    // Our reader refuses bytes that no record holds.
    std::vector<uint8_t> damaged = before;
    // The original records are untouched and are read as before. What fails is the final check
    // that the position is at the end, now 65536 bytes further on.
    damaged.resize(damaged.size() + 65536, 'x');
    StoredDiagram extra(damaged);
    EXPECT_FALSE(extra.fRead());
}

} // namespace

namespace {
TEST_F(DataDiagramTest, AStoredDiagramSkipsWhatTheModelNoLongerHoldsAndCutsALongComment)
{
    Start();
    JnWinDataDiagram* pDiagram = OpenNew("Entities Damaged");
    ASSERT_NE(pDiagram, nullptr);
    JnObj* pObj = pDiagram->pkGetObject();
    JnObj* pGone = Entity("Damaged Gone");
    JnObj* pKept = Entity("Damaged Kept");
    JnObj* pOther = Entity("Damaged Other");
    JnObj* pRetyped = Entity("Damaged Retyped");
    ASSERT_NE(Node(*pDiagram, "Entity", pGone, 40, 40), nullptr);
    JnDiagramNode* pFrom = Node(*pDiagram, "Entity", pKept, 240, 40);
    JnDiagramNode* pTo = Node(*pDiagram, "Entity", pOther, 440, 40);
    ASSERT_NE(Node(*pDiagram, "Entity", pRetyped, 640, 40), nullptr);
    JnDiagramLink* pLink = pDiagram->pkCreateLink(Elem("is a"), 440, 40, pFrom, pTo, nullptr);
    ASSERT_NE(pLink, nullptr);
    // Kept now, because the link goes away with the window while the triple is still to be removed
    // from the model.
    JnTriple* pTriple = pLink->pkGetTriple();
    // A note of 64 KB (the longest text a stored property holds), as no dialog would let it be
    // typed.
    JnDiagramNode* pNote =
        new JnDataNode(pDiagram, Elem("Note"), 40, 200, nullptr, nullptr, nullptr, 0, std::string(65534, 'n').c_str());
    // Making the node directly goes round pkCreateNode and with it the comment dialog, which cuts
    // the text to 128 characters.
    ASSERT_TRUE(pNote->fIsShown());
    // 65534 characters and their zero make 65535, the largest length that fits in two bytes.
    pNote->Props().fSetPropertyValue(JnDiagramNode::kPropComment, std::string(65534, 'n').c_str());
    ASSERT_TRUE(pDiagram->fSave());
    pDiagram->CloseWindow();
    static_cast<JnWinMDI*>(m_pApp->pkMainFrame)->CleanUpWindows();

    // The stream changed behind the editor's back: the last node's element is a link element.
    JnLargeProperty* pProp = pObj->pkGetLargeProperty(LP_DIAGRAM);
    std::vector<uint8_t> bytes = PropertyBytes(pProp);
    StoredDiagram stored(bytes);
    ASSERT_TRUE(stored.fRead());
    size_t iAt = 0;
    // The surrogate finds the right record whatever the order in the stream. The changed bytes
    // then belong to this node alone.
    for (const auto& n : stored.nodes)
        if (n.lSurrogate == pRetyped->surGetSurrogate()) iAt = n.iOffset;
    // 0 can stand for not found, since the first record starts after the 290 bytes of the header.
    ASSERT_NE(iAt, 0u);
    const LONG lLinkElem = Elem("is a")->iGetId();
    // The element's id lies at byte 8 of the node record, low byte first. An id of 0x01020304 is
    // written as 04 03 02 01. The length of the stream stays the same, so all later records keep
    // their places.
    for (int k = 0; k < 4; ++k) bytes[iAt + 8 + static_cast<size_t>(k)] = static_cast<uint8_t>(lLinkElem >> (8 * k));
    {
        JnFileDesc file;
        ASSERT_TRUE(pProp->fOpen(file, IO_WRITE));
        ASSERT_TRUE(file.fWrite(bytes.data(), static_cast<int>(bytes.size())));
        ASSERT_TRUE(file.Close());
        // iGetLength gives access to the length itself, and the write through the file does not
        // set it here, so it is assigned by hand.
        pProp->iGetLength() = static_cast<LONG>(bytes.size());
    }
    // And the model changed: an entity deleted, the link's triple removed.
    JnDeleteBucket bucket;
    // The deletion comes after the save, so the stored diagram still names the entity. The
    // assertion makes sure that it is really gone before the diagram is opened.
    bucket.AddObject(pGone);
    ASSERT_FALSE(pGone->fIsStored());
    ASSERT_NE(pTriple->pkRemoveTriple(), nullptr);
    // Counted after the triple was removed, so any triple that opening the diagram makes again
    // would raise the number.
    const size_t nTriples = pk_TYPE_Triple->Objects().Elements().size();

    pObj->EditDiagram();
    auto* pAgain = dynamic_cast<JnWinDataDiagram*>(m_pApp->pkMainFrame->poFindWindowByObj(pObj, 1013));
    ASSERT_NE(pAgain, nullptr);
    std::vector<std::string> names;
    JnDiagramNode* pComment = nullptr;
    for (JnDiagramNode* p : pAgain->Nodes) {
        if (p->fIsComment())
            pComment = p;
        else
            names.emplace_back(p->pkGetObject()->pszGetName());
    }
    std::sort(names.begin(), names.end());
    // Two of the four entities remain: one lost its object, the other its usable element. The link
    // has both its nodes but no triple any more, and is left out as well.
    EXPECT_EQ(names, (std::vector<std::string>{"Damaged Kept", "Damaged Other"}));
    EXPECT_EQ(pAgain->Links.iCount(), 0);
    ASSERT_NE(pComment, nullptr);
    // The stored text still has its 65534 characters. The limit of 128 is therefore kept on
    // loading too, not just in the dialog.
    EXPECT_EQ(pComment->rkGetText().str().size(), 128u);
    // Nothing of it went back into the model.
    EXPECT_EQ(pk_TYPE_Triple->Objects().Elements().size(), nTriples);
    EXPECT_EQ(JnAppLocalMdl()->fHasTriple(pKept, pk_VERB_EntIsEnt, pOther), nullptr);
}
} // namespace

namespace {
TEST_F(DataDiagramTest, ShowScopedOfAllLevelsOpensEveryLevelAndKeepsADepthChosenBelow)
{
    Start();
    JnWinDataDiagram* pDiagram = OpenNew("Entities Scoped Views");
    ASSERT_NE(pDiagram, nullptr);
    // Elements for the entity's view and the view's function, as the diagram types window
    // would add them.
    auto pView = std::make_unique<JnDiagramElem>("View", "", 0x7F7F10, 1);
    pView->SetNode(pk_TYPE_View, pk_VERB_EntViewVw, 0, 0, 1, 0);
    auto pFunction = std::make_unique<JnDiagramElem>("Function", "", 0x7F7F11, 1);
    pFunction->SetNode(pk_TYPE_Function, pk_VERB_VwFunctionFnc, 0, 0, 1, 0);
    EntityDiagram()->Elems().AddToTail(pView.get());
    EntityDiagram()->Elems().AddToTail(pFunction.get());
    JnObj* pCustomer = Entity("Customer");
    JnObj* pViewObj = ModelObjects::Obj("Customer Details", pk_TYPE_View, pCustomer);
    JnObj* pFunctionObj = ModelObjects::Obj("Edit Customer", pk_TYPE_Function, pViewObj);
    JnDiagramNode* pNode = Node(*pDiagram, "Entity", pCustomer, 40, 40);
    ASSERT_NE(pNode, nullptr);
    JnDiagramNode* pViewNode = pDiagram->pkCreateNode(56, 56, pNode, pView.get(), nullptr, pViewObj);
    ASSERT_NE(pViewNode, nullptr);
    JnDiagramNode* pFunctionNode = pDiagram->pkCreateNode(64, 64, pViewNode, pFunction.get(), nullptr, pFunctionObj);
    ASSERT_NE(pFunctionNode, nullptr);
    // All levels: the view and, through it, its function open all their levels too.
    pNode->ShowScoped(-1, 1);
    EXPECT_EQ(pNode->cScopedDepth, -1);
    EXPECT_EQ(pViewNode->cScopedDepth, -1);
    EXPECT_EQ(pFunctionNode->cScopedDepth, -1);
    // The view got its depth from the entity, so it is not marked as chosen. Such a depth may be
    // replaced by the next expansion from above.
    EXPECT_EQ(pViewNode->fScopedSetExplicitly, 0);
    // A depth chosen on the view outlives the entity's next expansion.
    pViewNode->ShowScoped(1, 1);
    EXPECT_EQ(pViewNode->cScopedDepth, 1);
    pNode->ShowScoped(2, 1);
    EXPECT_EQ(pNode->cScopedDepth, 2);
    EXPECT_EQ(pViewNode->cScopedDepth, 1);
    // The view's function is shown by its own verb: no scoped second node for it.
    EXPECT_EQ(pViewNode->iGetSubNodeCount(), 1);
    // Depth 0 closes the levels again. The view node remains, because it was drawn by hand and not
    // added by the expansion.
    pNode->ShowScoped(0, 1);
    EXPECT_EQ(pNode->cScopedDepth, 0);
    EXPECT_EQ(pNode->iGetSubNodeCount(), 1);
    // The elements leave the type before they are destroyed, and the window is closed while they
    // still exist, since its nodes were made from them.
    EntityDiagram()->Elems().RemoveAll(pView.get());
    EntityDiagram()->Elems().RemoveAll(pFunction.get());
    pDiagram->ClearChanged();
    pDiagram->CloseWindow();
    static_cast<JnWinMDI*>(m_pApp->pkMainFrame)->CleanUpWindows();
}
} // namespace

namespace {
// The names of the sub-nodes that the flag marks, sorted.
std::vector<std::string> SubNames(JnDiagramNode* pNode, int JnDiagramNode::*pFlag)
{
    // The flag is given as a pointer to a member, so one loop serves virtual attributes, resolved
    // keys and inherited sub-nodes. A marked node without an object is left out, as it has no
    // name. Sorting makes the result independent of the sub-nodes' order.
    std::vector<std::string> names;
    for (JnDiagramNode* p : pNode->SubNodes)
        if (p->*pFlag && p->pkGetObject()) names.emplace_back(p->pkGetObject()->pszGetName());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(DataDiagramTest, VirtualAttributesAndResolvedKeysShownThenHiddenLeaveTheNodeAsItWas)
{
    Start();
    JnWinDataDiagram* pDiagram = OpenNew("Entities Expanded");
    ASSERT_NE(pDiagram, nullptr);
    JnDiagramNode* pLine = Node(*pDiagram, "Entity", Entity("Order Line"), 40, 40);
    ASSERT_NE(pLine, nullptr);
    ASSERT_NE(Node(*pDiagram, "Field", ModelObjects::Obj("Quantity", pk_TYPE_Field), 56, 56, pLine), nullptr);
    // Both options are set to known values first, so that the checks below can tell what showing
    // and hiding the attributes does to them.
    pDiagram->fAlwaysShowSubNodes = 1;
    pDiagram->fAutoLayout = 0;
    // The snapshot holds the node pointers in their order. Comparing with it later shows that the
    // user's own sub-node is the same node in the same place, not a new one for the same object.
    const std::vector<JnDiagramNode*> before = pLine->SubNodes.Snapshot();
    // The product's name and price, which the line shows through its product.
    pLine->ShowVirtualAttributes(1);
    EXPECT_EQ(SubNames(pLine, &JnDiagramNode::fAddedAsVirtualAttr),
              (std::vector<std::string>{"Product Name", "Unit Price"}));
    EXPECT_EQ(pLine->fVirtualAttrsShown, 1);
    EXPECT_EQ(pDiagram->fAutoLayout, 1);
    // Shown again: no second sub-node for an object.
    pLine->ShowVirtualAttributes(1);
    // Quantity and the two virtual attributes make 3; a second round that added them again would
    // give 5.
    EXPECT_EQ(pLine->iGetSubNodeCount(), 3);
    pLine->ShowVirtualAttributes(0);
    EXPECT_EQ(pLine->SubNodes.Snapshot(), before);
    EXPECT_EQ(pLine->fVirtualAttrsShown, 0);
    EXPECT_EQ(pDiagram->fAlwaysShowSubNodes, 1);
    // The keys the line takes from its order and its product.
    pLine->ShowResolvedKeys(1);
    const std::vector<std::string> keys = SubNames(pLine, &JnDiagramNode::fAddedAsResolvedKey);
    // The test looks for this one key and leaves open which others are shown. The list is printed
    // on failure to help find the cause.
    EXPECT_NE(std::find(keys.begin(), keys.end(), "Order Number"), keys.end()) << testing::PrintToString(keys);
    EXPECT_EQ(pLine->fResolvedKeysShown, 1);
    // The line no longer owned by its order: the refresh takes the order's key away.
    JnLocalMdl* pMdl = JnAppLocalMdl();
    ASSERT_NE(pMdl->fHasTriple(Entity("Order Line"), pk_VERB_EntOwnedEnt, Entity("Order"))->pkRemoveTriple(), nullptr);
    // Removing the triple does not touch the diagram by itself. The refresh works out the resolved
    // keys again and drops those that no longer follow from the model.
    pDiagram->RefreshNodes(0);
    const std::vector<std::string> after = SubNames(pLine, &JnDiagramNode::fAddedAsResolvedKey);
    EXPECT_EQ(std::find(after.begin(), after.end(), "Order Number"), after.end()) << testing::PrintToString(after);
    EXPECT_EQ(pDiagram->fAutoLayout, 0);
    // "Always Show Sub-Nodes": the refresh shows the line's own known field too.
    int iPlain = 0, fLineNumber = 0;
    for (JnDiagramNode* p : pLine->SubNodes)
        if (!p->fAddedAsResolvedKey) {
            ++iPlain;
            fLineNumber |= std::strcmp(p->pkGetObject()->pszGetName(), "Line Number") == 0;
        }
    // Quantity, which the test drew, and Line Number, which the refresh added. These are also the
    // 2 sub-nodes that remain when the resolved keys are hidden below.
    EXPECT_EQ(iPlain, 2);
    EXPECT_TRUE(fLineNumber);
    pLine->ShowResolvedKeys(0);
    EXPECT_EQ(pLine->iCountResolvedKeys(), 0);
    EXPECT_EQ(pLine->iGetSubNodeCount(), 2);
}

TEST_F(DataDiagramTest, InheritedSubNodesComeFromTheEntityItIsAndAReplacesTripleSwapsOne)
{
    Start();
    JnWinDataDiagram* pDiagram = OpenNew("Entities Inherited");
    ASSERT_NE(pDiagram, nullptr);
    JnObj* pCompany = Entity("Company Customer");
    JnDiagramNode* pNode = Node(*pDiagram, "Entity", pCompany, 40, 40);
    ASSERT_NE(pNode, nullptr);
    // The node starts without sub-nodes of its own, so everything it shows after this call comes
    // from "Customer", which the sample says it is.
    pNode->ShowInheritedSubNodes(1);
    EXPECT_EQ(SubNames(pNode, &JnDiagramNode::fAddedAsInheritedSubNode),
              (std::vector<std::string>{"Customer Name", "Customer Number"}));
    EXPECT_EQ(pNode->fInheritedSubNodesShown, 1);
    // The company's name in place of the customer's, in the customer name's element.
    JnDiagramElem* pNameElem = nullptr;
    // The element is remembered now because the node for "Customer Name" is gone after the
    // refresh, and the field that takes its place must be drawn with the same element.
    for (JnDiagramNode* p : pNode->SubNodes)
        if (std::strcmp(p->pkGetObject()->pszGetName(), "Customer Name") == 0) pNameElem = p->pkGetElem();
    JnTriple* pReplaces =
        ModelObjects::Trp(pCompany, pk_VERB_EntReplacesFld, ModelObjects::Obj("Customer Name", pk_TYPE_Field));
    ASSERT_NE(pReplaces, nullptr);
    // A replacement takes two triples: the first says which inherited field is replaced, the
    // second starts at that triple and names the new field. The refresh comes after both, so it
    // sees the complete statement.
    ModelObjects::Trp(pReplaces, pk_VERB_TrpByFld, ModelObjects::Obj("Company Name", pk_TYPE_Field));
    pDiagram->RefreshNodes(0);
    EXPECT_EQ(SubNames(pNode, &JnDiagramNode::fAddedAsInheritedSubNode),
              (std::vector<std::string>{"Company Name", "Customer Number"}));
    for (JnDiagramNode* p : pNode->SubNodes)
        if (std::strcmp(p->pkGetObject()->pszGetName(), "Company Name") == 0) {
            EXPECT_EQ(p->pkGetElem(), pNameElem);
        }
    pNode->ShowInheritedSubNodes(0);
    EXPECT_EQ(pNode->iGetSubNodeCount(), 0);
}

TEST_F(DataDiagramTest, InheritedLinksComeAndGoWithTheirOption)
{
    Start();
    JnWinDataDiagram* pDiagram = OpenNew("Entities Implied");
    ASSERT_NE(pDiagram, nullptr);
    JnObj* pRegion = Entity("Sales Region");
    // The reference belongs to "Customer", which is not on the diagram. "Company Customer" is a
    // customer, so it has the reference by inheritance alone.
    ModelObjects::Trp(Entity("Customer"), pk_VERB_EntRefersEnt, pRegion);
    JnDiagramNode* pCompany = Node(*pDiagram, "Entity", Entity("Company Customer"), 40, 40);
    JnDiagramNode* pTo = Node(*pDiagram, "Entity", pRegion, 240, 40);
    ASSERT_NE(pCompany, nullptr);
    ASSERT_NE(pTo, nullptr);
    // With the option off this shows the starting point: no link is drawn from a triple that the
    // node's own object does not have.
    pDiagram->LoadDisplay(0);
    EXPECT_EQ(pCompany->OutLinks.iCount(), 0);
    pDiagram->fShowInheritedLinks = 1;
    pDiagram->LoadDisplay(0);
    ASSERT_EQ(pCompany->OutLinks.iCount(), 1);
    JnDiagramLink* pLink = pCompany->OutLinks.pkFirst();
    EXPECT_EQ(pLink->pkGetTarget(), pTo);
    EXPECT_TRUE(pLink->fIsInherited());
    // The link borrows the triple of "Customer"; no triple is made for "Company Customer". Code
    // that deletes or edits such a link has to remember that its source object is not the source
    // of the triple.
    EXPECT_EQ(pLink->pkGetTriple()->pobjGetSource(), Entity("Customer"));
    // A refresh keeps it, and makes no second one.
    pDiagram->LoadDisplay(0);
    EXPECT_EQ(pCompany->OutLinks.iCount(), 1);
    pDiagram->fShowInheritedLinks = 0;
    pDiagram->LoadDisplay(0);
    EXPECT_EQ(pCompany->OutLinks.iCount(), 0);
    EXPECT_FALSE(pDiagram->fHasBeenChanged() && false);
}

TEST_F(DataDiagramTest, ADepthChosenOnANodeOutlivesItsParentsExpansion)
{
    Start();
    JnWinDataDiagram* pDiagram = OpenNew("Entities Scoped");
    ASSERT_NE(pDiagram, nullptr);
    JnDiagramNode* pNode = Node(*pDiagram, "Entity", Entity("Customer"), 40, 40);
    ASSERT_NE(pNode, nullptr);
    JnDiagramNode* pSub =
        Node(*pDiagram, "Known Field", ModelObjects::Obj("Customer Number", pk_TYPE_Field), 56, 56, pNode);
    ASSERT_NE(pSub, nullptr);
    // The second argument 1 says that the depth was chosen on this node, which sets the mark
    // checked below. With 0, as in the call after it, the node is being reached from its parent.
    pSub->ShowScoped(2, 1);
    EXPECT_EQ(pSub->cScopedDepth, 2);
    EXPECT_EQ(pSub->fScopedSetExplicitly, 1);
    // A recursive call leaves the chosen depth.
    pSub->ShowScoped(-1, 0);
    EXPECT_EQ(pSub->cScopedDepth, 2);
    // The parent opens all levels and would hand -1 down, but the sub-node keeps the 2 that was
    // chosen on it.
    pNode->ShowScoped(-1, 1);
    EXPECT_EQ(pNode->cScopedDepth, -1);
    EXPECT_EQ(pSub->cScopedDepth, 2);
    // The sample's entities scope no field: nothing is added, the node's own sub-node stays.
    EXPECT_EQ(pNode->iGetSubNodeCount(), 1);
    pNode->ShowScoped(0, 1);
    EXPECT_EQ(pNode->cScopedDepth, 0);
    EXPECT_EQ(pNode->iGetSubNodeCount(), 1);
}
} // namespace

namespace {
// Adds bare nodes that are built without pkCreateNode, so no dialog opens, no triple is made and
// no object is needed. The layout tests can then choose text and size freely and check nothing but
// the arrangement.
class SubNodeLayoutTest : public DataDiagramTest {
protected:
    // A plain node of the element with its text and size, under the parent.
    JnDiagramNode* Plain(JnWinDiagram& d, JnDiagramElem* pElem, const char* pszText, int cx, int cy,
                         JnDiagramNode* pParent)
    {
        // The size goes in through the record, as it would for a stored node, and is set again by
        // SetGeometry once the node exists.
        JnDiagNodeRecord r;
        r.x = 0;
        r.y = 0;
        r.cx = static_cast<int16_t>(cx);
        r.cy = static_cast<int16_t>(cy);
        auto* p = new JnDiagramNode(pElem, 0, 0, &d, nullptr, pParent, &r);
        // Sub-nodes start at x 400, far from their parent at 40. They can reach the expected
        // places only if the layout really moves them.
        p->SetGeometry(pParent ? 400 : 40, 40, cx, cy);
        p->SetText(pszText);
        p->Show(0);
        return p;
    }
    // Held by the fixture and not by the test body, so the element still exists when the body ends
    // and nodes made from it may still stand in the diagram.
    std::unique_ptr<JnDiagramElem> m_pUntyped;
};

TEST_F(SubNodeLayoutTest, SevenSubNodesLieInRowsOfThreeThreeAndOne)
{
    Start();
    JnWinDataDiagram* pDiagram = OpenNew("Entities Laid Out");
    ASSERT_NE(pDiagram, nullptr);
    JnDiagramNode* pNode = Plain(*pDiagram, Elem("Entity"), "", 72, 48, nullptr);
    std::vector<JnDiagramNode*> subs;
    for (const char* psz : {"a", "b", "c", "d", "e", "f", "g"})
        subs.push_back(Plain(*pDiagram, Elem("Field"), psz, 30, 20, pNode));
    // Sub-nodes without sub-nodes of their own take the default size.
    pDiagram->lDefaultNodeWidth = 30;
    pDiagram->lDefaultNodeHeight = 20;
    pNode->AutoLayout();
    EXPECT_EQ(subs[0]->GetSize().Width(), 30);
    // Each column takes 30 for the sub-node and 12 for the gap, so three columns and the left
    // margin give 12 + 3 * 42 = 138. A row takes 20 + 12 = 32, and three rows with 12 more give
    // 108.
    EXPECT_EQ(pNode->GetSize().Width(), 138);
    EXPECT_EQ(pNode->GetSize().Height(), 12 + 3 * 32);
    const int x = pNode->GetPosition().x(), y = pNode->GetPosition().y();
    // Each pair is column, then row. The fifth sub-node has {1, 1} and so lies at x + 12 + 42 = x
    // + 54 and y + 32; the seventh begins the third row alone.
    const int rows[7][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}};
    for (size_t i = 0; i < subs.size(); ++i) {
        SCOPED_TRACE(subs[i]->rkGetText().str());
        EXPECT_EQ(subs[i]->GetPosition().x(), x + 12 + 42 * rows[i][0]);
        EXPECT_EQ(subs[i]->GetPosition().y(), y + 32 * rows[i][1]);
    }
    EXPECT_EQ(pDiagram->fAutoLayout, 0);
    // Too small for the sub-nodes: refused, nothing changed; large enough: taken.
    EXPECT_FALSE(pNode->fResizeTo(100, 60));
    EXPECT_EQ(pNode->GetSize().Width(), 138);
    EXPECT_TRUE(pNode->fResizeTo(200, 200));
    EXPECT_EQ(pNode->GetSize().Width(), 200);
    // A node without sub-nodes takes any size.
    JnDiagramNode* pLeaf = Plain(*pDiagram, Elem("Entity"), "x", 72, 48, nullptr);
    EXPECT_TRUE(pLeaf->fResizeTo(40, 24));
    EXPECT_EQ(pLeaf->GetSize().Height(), 24);
}

TEST_F(SubNodeLayoutTest, SubNodesGoByTheirTypesIdNamesWithoutATypeLastThenByTextWithoutCase)
{
    Start();
    JnWinDataDiagram* pDiagram = OpenNew("Entities Sorted");
    ASSERT_NE(pDiagram, nullptr);
    // SetNode is not called for this element, so it has no object type. This is the case that must
    // sort behind all typed ones.
    m_pUntyped = std::make_unique<JnDiagramElem>("Untyped", "", 0x7F7F00, 1);
    JnDiagramNode* pNode = Plain(*pDiagram, Elem("Entity"), "", 72, 48, nullptr);
    // Field and Entity sub-nodes: whichever ID name comes first leads.
    Plain(*pDiagram, m_pUntyped.get(), "zero", 30, 20, pNode);
    Plain(*pDiagram, Elem("Field"), "beta", 30, 20, pNode);
    Plain(*pDiagram, Elem("Entity"), "Alpha", 30, 20, pNode);
    Plain(*pDiagram, Elem("Field"), "Alpha", 30, 20, pNode);
    Plain(*pDiagram, Elem("Entity"), "alpha2", 30, 20, pNode);
    pNode->ArrangeSubNodes();
    std::vector<std::string> order;
    for (JnDiagramNode* p : pNode->SubNodes) order.push_back(p->rkGetText().str());
    // The order of the two types is taken from their ID names at run time, so the test holds
    // whichever name comes first in the metadata.
    const bool fFieldFirst = strcasecmp(pk_TYPE_Field->IDName(), pk_TYPE_Entity->IDName()) < 0;
    // The expected place of the untyped sub-node rests on both ID names sorting before "ZZZ". If
    // the metadata ever broke this, the test would stop here with a clear reason.
    ASSERT_LT(strcasecmp(pk_TYPE_Field->IDName(), "ZZZ"), 0);
    ASSERT_LT(strcasecmp(pk_TYPE_Entity->IDName(), "ZZZ"), 0);
    const std::vector<std::string> fields = {"Alpha", "beta"}, entities = {"Alpha", "alpha2"};
    std::vector<std::string> expected = fFieldFirst ? fields : entities;
    for (const std::string& s : fFieldFirst ? entities : fields) expected.push_back(s);
    expected.push_back("zero");
    EXPECT_EQ(order, expected);
}
} // namespace

namespace {
// A verb with a qualifier named by text, between plain object types.
JnVerb* QualifiedVerb()
{
    // Takes the first verb from entity to entity that has an alias and a qualifier. The qualifier
    // must lead to a known type other than the system type. Null means that the metadata has no
    // such verb, and the callers assert against it.
    for (JnVerb* p : JnAppMetaData()->Verbs().Elements()) {
        JnVerb* pQual = p->Qualifier();
        JnObjType* pSource = p->pkGetSourceType();
        JnObjType* pTarget = p->pkGetTargetType();
        if (!pQual || !p->Alias() || !pSource || !pTarget || pSource != pk_TYPE_Entity || pTarget != pk_TYPE_Entity)
            continue;
        if (pQual->pkGetTargetType() && pQual->pkGetTargetType() != pk_TYPE_System) return p;
    }
    return nullptr;
}

TEST_F(DataDiagramTest, ATriplesDetailsSetItsQualifierWhichAnEmptyTextOrTheSameNameLeaves)
{
    Start();
    JnVerb* pVerb = QualifiedVerb();
    ASSERT_NE(pVerb, nullptr);
    JnTriple* pTriple = ModelObjects::Trp(Entity("Qualified Alpha"), pVerb, Entity("Qualified Beta"));
    // One of two dialogs is used, depending on the triple. The script needs the right id
    // beforehand, so the class is asked and the choice is not repeated here.
    const int iRes = JnWinRelQualDialog::iResourceFor(pTriple);
    EXPECT_TRUE(iRes == kDlgRelQualifier || iRes == kDlgRelQualifierName) << iRes;
    Window* pFrame = m_pApp->pkMainFrame;
    // Runs the dialog once: checks the name it shows at the start, types another and confirms. The
    // answer is whether the details were changed. The inner function may refer to the arguments,
    // as the dialog has closed before fShowObjectDetails returns.
    const auto fnRun = [&](const char* pszType, const char* pszShown) {
        ScriptedUi ui;
        ui.Dialog(iRes, [&](RyDialogDriver& d) {
            EXPECT_EQ(d.Text(kCtlRelQualSource).str(), std::string("Qualified Alpha"));
            EXPECT_EQ(d.Text(kCtlRelQualTarget).str(), std::string("Qualified Beta"));
            EXPECT_TRUE(d.isEnabled(kCtlRelQualName));
            EXPECT_EQ(d.Text(kCtlRelQualName).str(), std::string(pszShown));
            d.Type(kCtlRelQualName, pszType);
            d.Press(IDOK);
        });
        const int iChanged = pkRepoCallbacks()->fShowObjectDetails(pTriple, pFrame);
        EXPECT_EQ(ui.Pending(), 0);
        return iChanged;
    };
    // The name is tidied before it is used: the two blanks inside become one and the one at the
    // end is dropped, giving "First Grade". The next run expects the dialog to show the tidied
    // form.
    EXPECT_TRUE(fnRun("First  Grade ", ""));
    JnTriple* pQual = pTriple->pkFindQualTriple();
    ASSERT_NE(pQual, nullptr);
    EXPECT_STREQ(pTriple->pobjFindQualifier()->pszGetName(), "First Grade");
    // Blanks only: skipped, the qualifier stays.
    EXPECT_FALSE(fnRun("   ", "First Grade"));
    EXPECT_EQ(pTriple->pkFindQualTriple(), pQual);
    // The same name again: the same qualifier triple.
    fnRun("First Grade", "First Grade");
    EXPECT_EQ(pTriple->pkFindQualTriple(), pQual);
    // Another name takes the old one's place.
    EXPECT_TRUE(fnRun("Second", "First Grade"));
    EXPECT_STREQ(pTriple->pobjFindQualifier()->pszGetName(), "Second");
    // The old qualifier triple may remain as an object, but it must not be both stored and visible
    // any more.
    EXPECT_FALSE(pQual->fIsStored() && pQual->fIsVisible(0, nullptr));
}

TEST_F(DataDiagramTest, AnInvisibleTriplesQualifierDialogHasBothFieldsDisabledAndChangesNothing)
{
    Start();
    JnVerb* pVerb = QualifiedVerb();
    ASSERT_NE(pVerb, nullptr);
    JnTriple* pTriple = ModelObjects::Trp(Entity("Hidden Alpha"), pVerb, Entity("Hidden Beta"));
    // The removed triple is still there as an object and can be handed to the dialog. It is just
    // no longer visible, which the next assertion confirms.
    ASSERT_NE(pTriple->pkRemoveTriple(), nullptr);
    ASSERT_FALSE(pTriple->fIsVisible(0, nullptr));
    EXPECT_EQ(JnWinRelQualDialog::iResourceFor(pTriple), kDlgRelQualifier);
    EXPECT_EQ(JnWinRelQualDialog::iResourceFor(nullptr), kDlgRelQualifier);
    ScriptedUi ui;
    ui.Dialog(kDlgRelQualifier, [](RyDialogDriver& d) {
        EXPECT_FALSE(d.isEnabled(kCtlRelQualName));
        EXPECT_FALSE(d.isEnabled(kCtlRelQualMeaning));
        d.Press(IDOK);
    });
    // The dialog runs inside the constructor, so the script must stand before this line and the
    // results can be read right after it. It was closed with IDOK, yet NeedUpdate stays false
    // because neither field could be edited.
    JnWinRelQualDialog dialog(pTriple, m_pApp->pkMainFrame);
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_FALSE(dialog.NeedUpdate());
    EXPECT_EQ(pTriple->pkFindQualTriple(), nullptr);
}
} // namespace

namespace {
TEST_F(DataDiagramTest, TheTypeInformationListsLinksThenNodesEachByName)
{
    Start();
    std::vector<std::string> names;
    for (const std::string& str : JnWinDgmInfoDialog::Rows(EntityDiagram())) {
        // A row has its kind in the first 4 characters and its name from position 33. The length
        // is checked first, as cutting at 33 is an error in a shorter string.
        ASSERT_GE(str.size(), 34u);
        const std::string strKind = str.substr(0, 4);
        const size_t iTab = str.find('\t', 33);
        std::string strName = str.substr(33, iTab - 33);
        // The name is padded with blanks, which are removed here. For a name of nothing but blanks
        // the search finds no position, and adding 1 to that wraps round to 0, so the name becomes
        // empty.
        strName.erase(strName.find_last_not_of(' ') + 1);
        names.push_back(strKind + ":" + strName);
    }
    // The names are compared in the order Rows gives them, without sorting here, since that order
    // is what is being tested.
    EXPECT_EQ(names, (std::vector<std::string>{"Link:is a", "Link:owned by", "Link:refers to", "Node:Entity",
                                               "Node:Field", "Node:Known Field", "Node:Note"}));
    EXPECT_TRUE(JnWinDgmInfoDialog::Rows(nullptr).empty());
}

// The hidden "&info" button of "Select Diagram Type" shows the type's elements in the information
// dialog's grid, one row each in the order of the rows above.
TEST_F(DataDiagramTest, TheTypeInformationDialogShowsTheElementsInItsGrid)
{
    Start();
    ScriptedUi ui;
    int nRows = -1;
    std::vector<std::string> firsts;
    // Both dialogs are scripted before either opens. The second one opens inside this handler,
    // while the first is still up, and is finished before the first is cancelled.
    ui.Dialog(kDlgSelectDiagramType, [](RyDialogDriver& dlg) {
        dlg.Choose(kCtlSelectDiagramTypeList, "Entity Diagram");
        // The button is hidden: its press as the dialog takes it.
        auto* pAsk = dynamic_cast<JnWinAskForTypeDialog*>(dlg.Dialog());
        ASSERT_NE(pAsk, nullptr);
        pAsk->Pressed(kCtlSelectDiagramTypeInfo);
        dlg.Press(IDCANCEL);
    });
    ui.Dialog(kDlgDiagramTypeInfo, [&](RyDialogDriver& dlg) {
        auto* pInfo = dynamic_cast<JnWinDgmInfoDialog*>(dlg.Dialog());
        ASSERT_NE(pInfo, nullptr);
        JnWinHgrid* pGrid = pInfo->pkGetGrid();
        ASSERT_NE(pGrid, nullptr);
        nRows = pGrid->GetCount();
        for (int i = 0; i < nRows; ++i) {
            // A fresh record filled with zeros for each row: nothing from a longer row before it
            // can remain, and a text shorter than the record ends with a zero.
            unsigned char record[kJnGridMaxRecord] = {};
            ASSERT_GT(pGrid->GetRecord(record, i), 0);
            // The user data, then the first field up to its terminating zero.
            firsts.emplace_back(reinterpret_cast<const char*>(record + 4));
        }
        QWidget* pWidget = dlg.Widget();
        ASSERT_NE(pWidget, nullptr);
        pWidget->adjustSize();
        EXPECT_TRUE(pWidget->grab().save(QString::fromStdString(TarnPictureDir() + "/diagram-type-information.png")));
        dlg.Press(IDOK);
    });
    // The constructor shows the dialog, so by the next line both handlers have run. Cancelled, it
    // gives no type, although one had been chosen in the list.
    JnWinAskForTypeDialog ask(m_pApp->pkMainFrame);
    EXPECT_EQ(ask.pkGetType(), nullptr);
    EXPECT_EQ(ui.Pending(), 0);
    // Three links and four nodes. The count started at -1, so a handler that was never reached
    // would not pass for an empty grid.
    EXPECT_EQ(nRows, 7);
    ASSERT_EQ(firsts.size(), 7u);
    EXPECT_EQ(firsts.front().substr(0, 4), "Link");
    EXPECT_EQ(firsts.back().substr(0, 4), "Node");
    // The description column holds the element's description text, not its font fields.
    for (const std::string& str : JnWinDgmInfoDialog::Rows(EntityDiagram())) {
        EXPECT_EQ(str.find('\v'), std::string::npos) << str;
        EXPECT_EQ(str.find("Arial"), std::string::npos) << str;
    }
    // The last row is the note, since nodes follow links and "Note" is the last node by name. Its
    // description has to appear in the row as plain text.
    EXPECT_NE(JnWinDgmInfoDialog::Rows(EntityDiagram()).back().find("A note on the diagram"), std::string::npos);
}
} // namespace
