// The data diagram editor of the program started on a copy of the sample: a diagram object's
// Editor opens it, a new diagram asks for its type, the type's elements fill the creation
// menus, and its nodes and links make and remove the model's triples.
#include "program/diagram/datadiag/jndatanode.h"
#include "program/diagram/datadiag/jnwindatadiagram.h"
#include "program/diagram/datadiag/jnwinrelqualdialog.h"
#include "program/tests/sample_fixture.h"

#include "panel/prop/jnpropset.h"
#include "platform/rygui/rymenu.h"
#include "program/main/jnwinmdi.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"
#include "repository/property/jnloadprop.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ryresids.h"
#include "testsupport/scriptedui.h"
#include "winbase/error/errstore.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstring>
#include <memory>
#include <strings.h>
#include <string>
#include <vector>

namespace {
class DataDiagramTest : public SampleTest {
protected:
    void TearDown() override
    {
        if (m_pApp) {
            if (auto* pFrame = static_cast<JnWinMDI*>(m_pApp->pkMainFrame)) {
                for (int i = 0; i < 8; ++i) {
                    auto* p = dynamic_cast<JnWinDiagram*>(pFrame->poFindWindowByObj(nullptr, 1013));
                    if (!p) break;
                    p->ClearChanged();
                    p->CloseWindow();
                    pFrame->CleanUpWindows();
                }
            }
            if (m_pApp->pkLocalMdl) m_pApp->pkLocalMdl->ClearChanged();
            m_pApp->ExitInstance();
        }
        m_pApp.reset();
        SampleTest::TearDown();
    }
    void Start()
    {
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
        ModelObjects::AllowEdits();
    }
    static JnDiagramType* EntityDiagram()
    {
        for (JnDiagramType* p : JnAppMetaData()->DiagramTypes().Elements())
            if (std::strcmp(p->pszGetSimpleName(), "Entity Diagram") == 0) return p;
        return nullptr;
    }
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
        ScriptedUi ui;
        ui.Dialog(kDlgSelectDiagramType, [](RyDialogDriver& d) {
            d.Choose(kCtlSelectDiagramTypeList, "Entity Diagram");
            d.Press(IDOK);
        });
        pObj->EditDiagram();
        EXPECT_EQ(ui.Pending(), 0);
        return dynamic_cast<JnWinDataDiagram*>(m_pApp->pkMainFrame->poFindWindowByObj(pObj, 1013));
    }
    static JnDiagramNode* Node(JnWinDiagram& d, const char* pszElem, JnObj* pObj, int x, int y,
                               JnDiagramNode* pParent = nullptr)
    {
        return d.pkCreateNode(x, y, pParent, Elem(pszElem), nullptr, pObj);
    }

    std::unique_ptr<JnProgramApp> m_pApp;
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
    EXPECT_EQ(pDiagram->fLayerCheck[0], 1);
    EXPECT_EQ(pDiagram->fLayerCheck[1], 0);
    EXPECT_NE(std::string(pDiagram->GetCaption().str()).find("Entity Diagram: Entities Drawn"), std::string::npos);
    // The five display properties, 5 set; the new diagram is changed.
    LONG l = -1;
    EXPECT_TRUE(pDiagram->pDiagramProps->fGetPropertyValue(5, l));
    EXPECT_EQ(l, 1);
    EXPECT_TRUE(pDiagram->pDiagramProps->fGetPropertyValue(1, l));
    EXPECT_EQ(l, 0);
    EXPECT_TRUE(pDiagram->fHasBeenChanged());
    // Editor again brings the same window.
    JnObj* pObj = pDiagram->pkGetObject();
    EXPECT_EQ(OpenDataDiagram(pObj), pDiagram);
}

TEST_F(DataDiagramTest, CancellingTheTypeClosesTheWindowAndADiagramWithoutAPropertyDoesNotOpen)
{
    Start();
    JnObj* pObj = ModelObjects::Obj("Entities Untyped", pk_TYPE_Diagram);
    ASSERT_NE(pObj, nullptr);
    {
        ScriptedUi ui;
        ui.Dialog(kDlgSelectDiagramType, [](RyDialogDriver& d) {
            EXPECT_GE(d.Count(kCtlSelectDiagramTypeList), 1);
            EXPECT_EQ(d.CurrentIndex(kCtlSelectDiagramTypeList), 0);
            EXPECT_FALSE(d.isVisible(kCtlSelectDiagramTypeInfo));
            d.Press(IDCANCEL);
        });
        auto* p = dynamic_cast<JnWinDataDiagram*>(OpenDataDiagram(pObj));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->pkGetDiagramType(), nullptr);
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_FALSE(p->fHasBeenChanged());
    }
    // The close the window posted itself.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    static_cast<JnWinMDI*>(m_pApp->pkMainFrame)->CleanUpWindows();
    EXPECT_EQ(m_pApp->pkMainFrame->poFindWindowByObj(pObj, 1013), nullptr);
    EXPECT_EQ(OpenDataDiagram(Entity("Customer")), nullptr);
}

TEST_F(DataDiagramTest, TheTypesElementsFillTheCreationMenusAndOwnedByIsNeverRecursive)
{
    Start();
    JnWinDataDiagram* pDiagram = OpenNew("Entities Menus");
    ASSERT_NE(pDiagram, nullptr);
    Menu* pPopups = pDiagram->pkGetPopup(0)->Root();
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
        const LONG id = (pType->iGetId() & 0xFF000000) | (0x7F00 + static_cast<LONG>(added.size()));
        auto* pElem = new JnDiagramElem(pszName, "", id, 1);
        pElem->SetNode(pk_TYPE_Entity, nullptr, 0, 0, 1, 0);
        pMeta->DiagramElems().Add(pElem, id);
        pType->Elems().AddToTail(pElem);
        added.push_back(pElem);
    }
    JnWinDataDiagram* pDiagram = OpenNew("Entities Ampersand");
    ASSERT_NE(pDiagram, nullptr);
    Menu* pPopups = pDiagram->pkGetPopup(0)->Root();
    EXPECT_EQ(pPopups->GetItemText(7004).str(), std::string("A&&B"));
    EXPECT_EQ(pPopups->GetItemText(7005).str(), std::string("AB"));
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
    ASSERT_EQ(pMdl->fHasTriple(pA, pk_VERB_EntRefersEnt, pB), nullptr);
    JnDiagramLink* pLink = pDiagram->pkCreateLink(Elem("refers to"), 240, 40, pFrom, pTo, nullptr);
    ASSERT_NE(pLink, nullptr);
    JnTriple* pTriple = pMdl->fHasTriple(pA, pk_VERB_EntRefersEnt, pB);
    ASSERT_NE(pTriple, nullptr);
    EXPECT_EQ(pLink->pkGetTriple(), pTriple);
    EXPECT_TRUE(pLink->fIsValid());
    EXPECT_TRUE(pLink->fIsQualified());
    EXPECT_EQ(pLink->rkGetText().str(), std::string(" "));
    // With link names shown: the alias, then the qualifier verb and the qualifier.
    pDiagram->fShowLinkNames = 1;
    pLink->UpdateText();
    EXPECT_EQ(pLink->rkGetText().str(), std::string("refers to"));
    JnObj* pQualifier = ModelObjects::Obj("Main Buyer", pk_VERB_EntRefersEnt->Qualifier()->pkGetTargetType());
    JnTriple* pQual = ModelObjects::Trp(pTriple, pk_VERB_EntRefersEnt->Qualifier(), pQualifier);
    pLink->UpdateText();
    EXPECT_EQ(pLink->rkGetText().str(), std::string("refers to ") + pQual->pszGetVerbName() + " Main Buyer");
    EXPECT_TRUE(static_cast<JnDataLink*>(pLink)->fLabelShowsQualifier());
    // A second qualified link opens the qualifier dialog; cancelled, its new triple goes again.
    {
        ScriptedUi ui;
        ui.Dialog(kDlgRelQualifier, [](RyDialogDriver& d) { d.Press(IDCANCEL); });
        EXPECT_EQ(pDiagram->pkCreateLink(Elem("refers to"), 240, 40, pFrom, pTo, nullptr), nullptr);
        EXPECT_EQ(ui.Pending(), 0);
    }
    JnContainer<JnTriple> found;
    EXPECT_EQ(pMdl->QueryTriple(pA, pk_VERB_EntRefersEnt, pB, nullptr, &found), 1);
    found.FlushElems();
    // An unqualified verb: the second link is refused with E-DGM-1034 and makes no triple.
    ASSERT_NE(pDiagram->pkCreateLink(Elem("is a"), 240, 40, pFrom, pTo, nullptr), nullptr);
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
        EXPECT_EQ(Node(*pDiagram, "Note", nullptr, 40, 200), nullptr);
        EXPECT_EQ(ui.Pending(), 0);
    }
    const std::string strLong(200, 'x');
    ScriptedUi ui;
    ui.Dialog(kDlgEditComment, [&](RyDialogDriver& d) {
        d.Type(kCtlEditCommentText, strLong.c_str());
        d.Press(IDOK);
    });
    JnDiagramNode* pNote = Node(*pDiagram, "Note", nullptr, 40, 200);
    ASSERT_NE(pNote, nullptr);
    EXPECT_EQ(ui.Pending(), 0);
    char szText[512] = "";
    ASSERT_TRUE(pNote->Props().fGetPropertyValue(JnDiagramNode::kPropComment, szText));
    EXPECT_EQ(std::string(szText), strLong.substr(0, 128));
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
    pDiagram->CloseWindow();
    static_cast<JnWinMDI*>(m_pApp->pkMainFrame)->CleanUpWindows();
    // The field's triple deleted meanwhile: the reopened diagram does not make it again.
    JnLocalMdl* pMdl = JnAppLocalMdl();
    ASSERT_NE(pMdl->fHasTriple(pA, pk_VERB_EntHasFld, pField)->pkRemoveTriple(), nullptr);
    pObj->EditDiagram();
    auto* pAgain = dynamic_cast<JnWinDataDiagram*>(m_pApp->pkMainFrame->poFindWindowByObj(pObj, 1013));
    ASSERT_NE(pAgain, nullptr);
    EXPECT_EQ(pAgain->pkGetDiagramType(), EntityDiagram());
    EXPECT_EQ(pAgain->Nodes.iCount(), 2);
    EXPECT_EQ(pAgain->Links.iCount(), 1);
    EXPECT_EQ(pMdl->fHasTriple(pA, pk_VERB_EntHasFld, pField), nullptr);
    JnDiagramNode* pMoved = pAgain->pFindNodeOfObject(pB);
    ASSERT_NE(pMoved, nullptr);
    EXPECT_EQ(pMoved->GetPosition().x(), 264);
    EXPECT_EQ(pMoved->GetPosition().y(), 120);
    EXPECT_TRUE(fGrabFromTop(*pAgain, "data-diagram.png"));
}
} // namespace

namespace {
class SubNodeLayoutTest : public DataDiagramTest {
protected:
    // A plain node of the element with its text and size, under the parent.
    JnDiagramNode* Plain(JnWinDiagram& d, JnDiagramElem* pElem, const char* pszText, int cx, int cy,
                         JnDiagramNode* pParent)
    {
        JnDiagNodeRecord r;
        r.x = 0;
        r.y = 0;
        r.cx = static_cast<int16_t>(cx);
        r.cy = static_cast<int16_t>(cy);
        auto* p = new JnDiagramNode(pElem, 0, 0, &d, nullptr, pParent, &r);
        p->SetGeometry(pParent ? 400 : 40, 40, cx, cy);
        p->SetText(pszText);
        p->Show(0);
        return p;
    }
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
    EXPECT_EQ(pNode->GetSize().Width(), 138);
    EXPECT_EQ(pNode->GetSize().Height(), 12 + 3 * 32);
    const int x = pNode->GetPosition().x(), y = pNode->GetPosition().y();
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
    const bool fFieldFirst = strcasecmp(pk_TYPE_Field->IDName(), pk_TYPE_Entity->IDName()) < 0;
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
    const int iRes = JnWinRelQualDialog::iResourceFor(pTriple);
    EXPECT_TRUE(iRes == kDlgRelQualifier || iRes == kDlgRelQualifierName) << iRes;
    Window* pFrame = m_pApp->pkMainFrame;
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
    EXPECT_FALSE(pQual->fIsStored() && pQual->fIsVisible(0, nullptr));
}

TEST_F(DataDiagramTest, AnInvisibleTriplesQualifierDialogHasBothFieldsDisabledAndChangesNothing)
{
    Start();
    JnVerb* pVerb = QualifiedVerb();
    ASSERT_NE(pVerb, nullptr);
    JnTriple* pTriple = ModelObjects::Trp(Entity("Hidden Alpha"), pVerb, Entity("Hidden Beta"));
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
        ASSERT_GE(str.size(), 34u);
        const std::string strKind = str.substr(0, 4);
        const size_t iTab = str.find('\t', 33);
        std::string strName = str.substr(33, iTab - 33);
        strName.erase(strName.find_last_not_of(' ') + 1);
        names.push_back(strKind + ":" + strName);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Link:is a", "Link:owned by", "Link:refers to", "Node:Entity",
                                               "Node:Field", "Node:Known Field", "Node:Note"}));
    EXPECT_TRUE(JnWinDgmInfoDialog::Rows(nullptr).empty());
}
} // namespace
