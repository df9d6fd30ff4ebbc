// The sample's diagram type "Entity Diagram" and its elements, read by the program started on
// a copy of the sample; and a diagram of the sample's entities drawn with them offscreen.
#include "program/tests/testdiagram.h"
#include "program/tests/diagshapes_fixture.h"
#include "program/tests/sample_fixture.h"

#include "program/diagram/jntextbox.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "testsupport/scriptedui.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cstring>
#include <string>
#include <vector>

namespace {
// Runs the program on a sample model and checks a diagram type and its elements, first as loaded
// metadata and then as nodes and links placed on a diagram window and rendered to an image.
// Start() has to come first in a test, because the lookups go through the running application's
// metadata. Both tests fetch elements by name through the same helpers. The window a test opens is
// kept in the fixture, so teardown can close it before the application exits.
class DiagSampleTest : public SampleTest {
protected:
    void TearDown() override
    {
        // The window goes first because closing it still needs the main frame. This also runs
        // after a failed assertion, so each pointer is tested: a test may have stopped before the
        // diagram, the local model or the application existed.
        if (m_pDiagram) {
            m_pDiagram->ClearChanged();
            m_pDiagram->CloseWindow();
            static_cast<JnWinMDI*>(m_pApp->pkMainFrame)->CleanUpWindows();
        }
        if (m_pApp) {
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
    }
    static JnDiagramType* EntityDiagram()
    {
        for (JnDiagramType* p : pk_APP->pkMetaData->DiagramTypes().Elements())
            if (std::strcmp(p->pszGetSimpleName(), "Entity Diagram") == 0) return p;
        return nullptr;
    }
    // Returns the first exact, case-sensitive match. Null means either that no element has the
    // name or that the object found is not a JnDiagramElem.
    static JnDiagramElem* Elem(JnDiagramType* pType, const char* pszName)
    {
        for (JnBasicObject* p : pType->Elems())
            if (std::strcmp(p->pszGetSimpleName(), pszName) == 0) return dynamic_cast<JnDiagramElem*>(p);
        return nullptr;
    }
    static JnObj* Entity(const char* pszName)
    {
        return pk_TYPE_Entity->FindObjectByObName(pszName, nullptr, nullptr, -1, 0);
    }

    std::unique_ptr<JnProgramApp> m_pApp;
    // Not owned by a smart pointer; TearDown() closes it through the window's own CloseWindow().
    // Stays null in a test that opens no diagram.
    JnWinDiagram* m_pDiagram = nullptr;
};

TEST_F(DiagSampleTest, TheEntityDiagramTypeListsItsElementsWithTheirVerbsShapesAndLayers)
{
    Start();
    JnDiagramType* pType = EntityDiagram();
    ASSERT_NE(pType, nullptr);
    std::vector<std::string> names;
    for (JnBasicObject* p : pType->Elems()) names.push_back(p->pszGetSimpleName());
    // The comparison covers order and count too: this is the type's own list order, whereas the
    // Elements window lists the links first.
    EXPECT_EQ(names,
              (std::vector<std::string>{"Entity", "Known Field", "Field", "Note", "owned by", "refers to", "is a"}));
    // The description: the text, the four layer names and abbreviations, blanks as backspaces.
    const std::string strDescription = pType->pszGetDescription();
    // Searching backwards from position 0 can only match at the start, so this is a prefix test
    // and the abbreviations after "Spare" are not compared. In the literal, "\border" is a
    // backspace followed by "order".
    EXPECT_EQ(strDescription.rfind("\v The\border\bentry\bdata\bdiagrams \v Entities \v Keys \v Notes \v Spare \v", 0),
              0u);
    struct Case {
        const char* pszName;
        int fNode;
        JnObjType* pType;
        JnVerb* pVerb;
        // Compared with GetShape() for links as well as for nodes.
        int iShapeOrChildToParent;
        // Counted from 0 in the order of the layer names above: "Note" has 2, the third name,
        // "Notes".
        int iLayer;
    } cases[] = {
        {"Entity", 1, pk_TYPE_Entity, nullptr, 0, 0},
        {"Known Field", 1, pk_TYPE_Field, pk_VERB_EntKnownFld, 1, 1},
        {"Field", 1, pk_TYPE_Field, pk_VERB_EntHasFld, 1, 1},
        {"Note", 1, pk_TYPE_Comment, nullptr, 0, 2},
        {"owned by", 0, nullptr, pk_VERB_EntOwnedEnt, 1, 0},
        {"refers to", 0, nullptr, pk_VERB_EntRefersEnt, 1, 0},
        {"is a", 0, nullptr, pk_VERB_EntIsEnt, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        JnDiagramElem* pElem = Elem(pType, c.pszName);
        ASSERT_NE(pElem, nullptr);
        EXPECT_EQ(pElem->IsNode(), c.fNode);
        EXPECT_EQ(pElem->IsLink(), !c.fNode);
        EXPECT_EQ(pElem->pkGetType(), c.pType);
        EXPECT_EQ(pElem->GetVerb(), c.pVerb);
        EXPECT_EQ(pElem->GetShape(), c.iShapeOrChildToParent);
        EXPECT_EQ(pElem->bGetLayer(), c.iLayer);
        EXPECT_STREQ(pElem->GetFont().lfFaceName, "Arial");
        EXPECT_EQ(pElem->GetFont().lfHeight, -11);
    }
    // Elem() can be dereferenced unchecked here, since the loop has already stopped the test if
    // one of these names was missing.
    EXPECT_TRUE(Elem(pType, "Note")->IsComment());
    EXPECT_TRUE(Elem(pType, "is a")->IsRect());
    EXPECT_TRUE(Elem(pType, "owned by")->fIsKey());
    EXPECT_EQ(Elem(pType, "is a")->Arrow(), ARROW_HEAD);
    EXPECT_EQ(Elem(pType, "Ordered Item"), nullptr);
}

// A diagram window on the sample's customer, of the sample's type: the entities, their fields
// as sub-nodes, a note and the three link kinds, spaced and drawn.
TEST_F(DiagSampleTest, ADiagramOfTheSamplesEntitiesDrawsWithTheSamplesElements)
{
    Start();
    JnDiagramType* pType = EntityDiagram();
    ASSERT_NE(pType, nullptr);
    JnObj* pCustomer = Entity("Customer");
    JnObj* pOrder = Entity("Order");
    ASSERT_NE(pCustomer, nullptr);
    ASSERT_NE(pOrder, nullptr);
    // Stored in the fixture at once, so that TearDown() closes the window even if a later
    // assertion ends the test.
    m_pDiagram = new TestDiagram(pCustomer);
    JnWinDiagram& diagram = *m_pDiagram;
    diagram.lDiagramTypeId = pType->iGetId();
    diagram.fShowLinkNames = 1;
    for (int i = 0; i < 4; ++i) {
        diagram.iLayerState[i] = 3;
        diagram.fLayerShown[i] = 1;
    }
    // Coordinates are those of the canvas, for sub-nodes too: "Number" at x 48 to 112 lies inside
    // its parent "Customer", which spans 40 to 200.
    const auto node = [&](const char* pszElem, JnObj* pObj, int x, int y, int cx, int cy, JnDiagramNode* pParent,
                          const char* pszText) {
        auto* pNode = new JnDiagramNode(Elem(pType, pszElem), x, y, &diagram, pObj, pParent, nullptr);
        pNode->SetGeometry(x, y, cx, cy);
        pNode->SetText(pszText);
        pNode->Show(0);
        return pNode;
    };
    JnDiagramNode* pCust = node("Entity", pCustomer, 40, 40, 160, 104, nullptr, "Customer");
    node("Known Field", nullptr, 48, 72, 64, 24, pCust, "Number");
    node("Field", nullptr, 128, 72, 64, 24, pCust, "Name");
    JnDiagramNode* pOrd = node("Entity", pOrder, 320, 40, 160, 104, nullptr, "Order");
    node("Known Field", nullptr, 328, 72, 64, 24, pOrd, "Number");
    JnDiagramNode* pLine = node("Entity", Entity("Order Line"), 320, 232, 160, 72, nullptr, "Order Line");
    JnDiagramNode* pNote = node("Note", nullptr, 40, 232, 176, 88, nullptr, "");
    pNote->Props().fSetPropertyValue(JnDiagramNode::kPropComment, "A $M of $G");
    // $M becomes the name of the diagram's type and $G that of the object the diagram was opened
    // on.
    EXPECT_EQ(ExpandTextMacros(pNote, "A $M of $G"), "A Entity Diagram of Customer");
    const auto link = [&](const char* pszElem, JnDiagramNode* pFrom, JnDiagramNode* pTo, const char* pszText) {
        auto* pLink = new JnDiagramLink(Elem(pType, pszElem), pTo->GetPosition().x(), pTo->GetPosition().y(), pFrom,
                                        pTo, &diagram, nullptr, nullptr);
        pLink->SetText(pszText);
        pLink->Show(0);
        return pLink;
    };
    link("refers to", pOrd, pCust, "refers to");
    link("owned by", pLine, pOrd, "owned by");
    JnDiagramLink* pIsA = link("is a", pNote, pCust, "is a");
    // Spacing waits until all links exist, so that each node is spaced with its full set. The note
    // starts at y 232, below the customer's bottom edge at 144, hence the "is a" link leaves from
    // the note's top.
    for (JnDiagramNode* p : diagram.Nodes.Snapshot()) p->SpaceLinks(1);
    EXPECT_EQ(pIsA->iStartSide, JnDiagramLink::kTop);
    EXPECT_EQ(diagram.Links.iCount(), 3);

    QImage image(520, 340, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the blank checks below depend on this fill.
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // Source and target rectangles are equal, so one scene unit is one pixel and the node
        // coordinates can be used on the image. The enclosing block ends the painter before the
        // image is saved and read.
        diagram.pkGetScene()->render(&painter, QRectF(0, 0, 520, 340), QRectF(0, 0, 520, 340));
    }
    ASSERT_TRUE(image.save(QString::fromStdString(TarnPictureDir() + "/diagram-entities.png")));
    // The link between the entities is drawn between them; the canvas beside them is blank.
    int iInk = 0;
    // The strip from x 210 to 309 lies in the gap between "Customer", ending at 200, and "Order",
    // starting at 320, so box outlines do not count as ink.
    for (int x = 210; x < 310; ++x)
        for (int y = 40; y < 144; ++y)
            if (image.pixelColor(x, y) != QColor(Qt::white)) ++iInk;
    EXPECT_GT(iInk, 20);
    EXPECT_EQ(image.pixelColor(500, 330), QColor(Qt::white));
}
} // namespace
