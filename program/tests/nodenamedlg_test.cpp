// The node name dialog of a diagram window on a model opened by the program: a System node's
// values, finding an object, creating one where the tool options allow, and never creating a
// qualified name.
#include "program/tests/testdiagram.h"
#include "program/tests/programfixture.h"

#include "program/diagram/jndiagframe.h"
#include "program/main/dialogs/jnwinnodenamedialog.h"
#include "program/main/jnprogramapp.h"
#include "program/main/jnwinmdi.h"

#include "platform/ryutil/jnintoptions.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/ui/diagramdlgs.h"
#include "testsupport/scriptedui.h"

#include <gtest/gtest.h>

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <set>
#include <string>
#include <vector>

namespace {
// Runs the node name dialog on nodes of a test diagram and checks what it shows, finds, creates or
// refuses. Each test builds an element and a node, queues the user's actions in a ScriptedUi and
// only then constructs JnWinNodeNameDialog. The constructor runs the whole dialog, so the script
// must be queued before it, and pkGetResult can be read as soon as it returns. A null result means
// that the dialog was cancelled or that it selected a node already shown. The create option is
// shared program state, so it is saved in SetUp and put back in TearDown.
class NodeNameDialogTest : public OpenedProgramTest {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        if (HasFatalFailure()) return;
        m_pDiagram = new TestDiagram(ModelObjects::Obj("Customer"));
        m_iOption = JnIntOptions::GetIntOption(JN_OPT_CONFIRM_CREATE);
    }
    void TearDown() override
    {
        JnIntOptions::SetIntOption(JN_OPT_CONFIRM_CREATE, m_iOption);
        if (m_pDiagram) {
            // A test may leave the diagram changed, as the one selecting an existing node does.
            // Clearing the mark first lets the window close as an unchanged one.
            m_pDiagram->ClearChanged();
            m_pDiagram->CloseWindow();
            frame().CleanUpWindows();
        }
        m_pApp->pkLocalMdl->ClearChanged();
        StartedProgramTest::TearDown();
    }
    // A node element of the type linked to its parent by the verb.
    JnDiagramElem* Elem(const char* pszName, JnObjType* pType, JnVerb* pVerb)
    {
        // Elements are numbered from 1 in order of creation: the size is read before the push, so
        // the first gets 1 and the second 2.
        auto pElem = std::make_unique<JnDiagramElem>(pszName, "", static_cast<LONG>(m_elems.size() + 1), 1);
        pElem->SetNode(pType, pVerb, 0, 0, 0, 0);
        m_elems.push_back(std::move(pElem));
        // The pointer stays valid when the vector grows, because the vector moves only the
        // unique_ptrs and not the elements.
        return m_elems.back().get();
    }
    static JnObjType* SystemType()
    {
        // The type is looked up by its name in the metadata; null when there is none, which the
        // caller must check.
        for (JnObjType* p : JnAppMetaData()->rkTypes())
            if (std::string(p->pszGetName()) == "System") return p;
        return nullptr;
    }
    static std::vector<std::string> ValuesOf(JnVerb* pVerb)
    {
        std::vector<std::string> values;
        // Keeps the order of the verb's linked list, which the test compares with the order of the
        // dialog's list.
        for (JnSystemValue* p = pVerb->Values(); p; p = p->Next()) values.push_back(p->Value());
        return values;
    }
    // An owning verb from entities to a scoped type.
    static JnVerb* OwningVerb()
    {
        // The source must be an entity so that Customer can be the owner, and the target must have
        // a scope type so that the new object can be found under that owner. Types with
        // fNoQueryCreate are passed over, since a test creates an object of the type found here.
        // The target is checked for null before its flags are read.
        for (JnVerb* p : JnAppMetaData()->Verbs().Elements())
            if (p->Owning() && p->pkGetSourceType() == pk_TYPE_Entity && p->pkGetTargetType() &&
                p->pkGetTargetType()->HasScopeType() && !p->pkGetTargetType()->fNoQueryCreate())
                return p;
        return nullptr;
    }

    // A shown node of the element, the diagram left unchanged.
    JnDiagramNode* AddNode(JnDiagramElem* pElem, JnDiagramNode* pParent, JnObj* pObj)
    {
        auto* pNode = new JnDiagramNode(pElem, 16, 16, m_pDiagram, pObj, pParent, nullptr);
        pNode->Show(0);
        // Adding the node may itself mark the diagram changed. Clearing that here means a later
        // fHasBeenChanged tells only what happened after the node was added.
        m_pDiagram->ClearChanged();
        return pNode;
    }

    JnWinDiagram* m_pDiagram = nullptr;
    int m_iOption = 0;
    // Owns the elements until the fixture is destroyed, which is after TearDown has closed the
    // diagram whose nodes were built from them.
    std::vector<std::unique_ptr<JnDiagramElem>> m_elems;
};

TEST_F(NodeNameDialogTest, ASystemNodeListsItsVerbsValuesUnderAParentAndEveryVerbsWithoutDuplicates)
{
    JnObjType* pSystem = SystemType();
    ASSERT_NE(pSystem, nullptr);
    JnVerb* pVerb = nullptr;
    std::vector<std::string> all;
    std::set<std::string> seen;
    for (JnVerb* p : JnAppMetaData()->Verbs().Elements())
        for (const std::string& str : ValuesOf(p)) {
            // The body runs only for a verb that has values, so this picks the first such verb.
            if (!pVerb) pVerb = p;
            // The set filters the duplicates while the vector keeps the order of first sight:
            // verbs with A, B and B, C give A, B, C.
            if (seen.insert(str).second) all.push_back(str);
        }
    ASSERT_NE(pVerb, nullptr);
    // The verb must have fewer values than all verbs together; otherwise both cases would expect
    // the same list and a dialog ignoring the parent would pass.
    ASSERT_LT(ValuesOf(pVerb).size(), all.size());
    JnDiagramElem* pElem = Elem("System Value", pSystem, pVerb);
    JnDiagramNode* pParent = AddNode(Elem("Entity", pk_TYPE_Entity, nullptr), nullptr, ModelObjects::Obj("Customer"));
    struct Case {
        JnDiagramNode* pParent;
        std::vector<std::string> values;
    } cases[] = {{pParent, ValuesOf(pVerb)}, {nullptr, all}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pParent ? "under a parent" : "without a parent");
        JnDiagramNode* pNode = AddNode(pElem, c.pParent, nullptr);
        ScriptedUi ui;
        ui.Dialog(kDlgNodeName, [&](RyDialogDriver& d) {
            EXPECT_EQ(d.Caption().str(), "System Value");
            EXPECT_FALSE(d.isVisible(kCtlNodeNameName));
            EXPECT_TRUE(d.isVisible(kCtlNodeNameValues));
            std::vector<std::string> shown;
            for (int i = 0; i < d.Count(kCtlNodeNameValues); ++i)
                shown.push_back(d.ItemText(kCtlNodeNameValues, i).str());
            // Compares the whole vectors, so a wrong order or an extra value fails as well as a
            // missing one.
            EXPECT_EQ(shown, c.values);
            d.Press(IDCANCEL);
        });
        JnWinNodeNameDialog dlg(pNode, m_pDiagram);
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_EQ(dlg.pkGetResult(), nullptr);
    }
}

TEST_F(NodeNameDialogTest, AnExistingObjectIsFoundAndOneAlreadyShownUnderTheSameParentIsSelectedInstead)
{
    JnObj* pOrder = ModelObjects::Obj("Order");
    JnDiagramElem* pElem = Elem("Entity", pk_TYPE_Entity, nullptr);
    JnDiagramNode* pNode = AddNode(pElem, nullptr, nullptr);
    {
        ScriptedUi ui;
        ui.Dialog(kDlgNodeName, [&](RyDialogDriver& d) {
            EXPECT_TRUE(d.isVisible(kCtlNodeNameName));
            EXPECT_FALSE(d.isVisible(kCtlNodeNameValues));
            EXPECT_TRUE(d.Widget()->grab().save(QString::fromStdString(TarnPictureDir() + "/diagram-node-name.png")));
            d.Type(kCtlNodeNameName, "Order");
            d.Press(IDOK);
        });
        JnWinNodeNameDialog dlg(pNode, m_pDiagram);
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_EQ(dlg.pkGetResult(), pOrder);
    }
    // Finding an object changes nothing in the diagram; the dialog only returns it.
    EXPECT_FALSE(m_pDiagram->fHasBeenChanged());
    // The test places the object on the node itself, so that the second node, of the same element
    // and also without a parent, meets one already showing Order.
    pNode->SetObject(pOrder);
    JnDiagramNode* pSecond = AddNode(pElem, nullptr, nullptr);
    ScriptedUi ui;
    ui.Dialog(kDlgNodeName, [&](RyDialogDriver& d) {
        d.Type(kCtlNodeNameName, "Order");
        d.Press(IDOK);
    });
    JnWinNodeNameDialog dlg(pSecond, m_pDiagram);
    EXPECT_EQ(ui.Pending(), 0);
    // No object is returned for the second node. The first node is selected in its place, and this
    // time the diagram counts as changed.
    EXPECT_EQ(dlg.pkGetResult(), nullptr);
    EXPECT_EQ(m_pDiagram->SelectedNodes.pkFirst(), pNode);
    EXPECT_TRUE(m_pDiagram->fHasBeenChanged());
}

TEST_F(NodeNameDialogTest, AQualifiedNameThatDoesNotExistIsRefusedAndNeverCreated)
{
    JnIntOptions::SetIntOption(JN_OPT_CONFIRM_CREATE, 0);
    JnVerb* pVerb = OwningVerb();
    ASSERT_NE(pVerb, nullptr);
    JnObjType* pType = pVerb->pkGetTargetType();
    JnDiagramNode* pNode = AddNode(Elem("Owned", pType, pVerb), nullptr, nullptr);
    ScriptedUi ui;
    ui.Dialog(kDlgNodeName, [&](RyDialogDriver& d) {
        d.Type(kCtlNodeNameName, "A.B");
        d.Press(IDOK);
        // The refusal leaves the dialog open, so the script has to cancel it before the
        // constructor can return.
        EXPECT_FALSE(d.isEnded());
        d.Press(IDCANCEL);
    });
    JnWinNodeNameDialog dlg(pNode, m_pDiagram);
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_EQ(dlg.pkGetResult(), nullptr);
    EXPECT_EQ(Messages("A.B' does not exist"), 1);
    // Neither half of the name may be left behind: no entity A as owner and no B of the owned
    // type.
    EXPECT_EQ(pk_TYPE_Entity->FindObjectByObName("A", nullptr, nullptr, -1, 0), nullptr);
    EXPECT_EQ(pType->FindObjectByObName("B", nullptr, nullptr, -1, 0), nullptr);
}

TEST_F(NodeNameDialogTest, UnscopedOnlyCreatesAnOwnedObjectWithoutAskingAndAsksForAnUnscopedOne)
{
    JnIntOptions::SetIntOption(JN_OPT_CONFIRM_CREATE, 2);
    JnVerb* pVerb = OwningVerb();
    ASSERT_NE(pVerb, nullptr);
    JnObjType* pType = pVerb->pkGetTargetType();
    JnObj* pCustomer = ModelObjects::Obj("Customer");
    JnDiagramNode* pParent = AddNode(Elem("Entity", pk_TYPE_Entity, nullptr), nullptr, pCustomer);
    // Under its owner: made at once, scoped by the owner.
    {
        JnDiagramNode* pNode = AddNode(Elem("Owned", pType, pVerb), pParent, nullptr);
        ScriptedUi ui;
        ui.Dialog(kDlgNodeName, [&](RyDialogDriver& d) {
            d.Type(kCtlNodeNameName, "Rating");
            d.Press(IDOK);
        });
        // No message is scripted here, as the object is expected to be made without a question.
        JnWinNodeNameDialog dlg(pNode, m_pDiagram);
        EXPECT_EQ(ui.Pending(), 0);
        ASSERT_NE(dlg.pkGetResult(), nullptr);
        EXPECT_STREQ(dlg.pkGetResult()->pszGetName(), "Rating");
        // The search is limited to Customer's scope, so finding the same object there proves who
        // owns it.
        EXPECT_EQ(pType->FindObjectByObName("Rating", pCustomer, nullptr, -1, 0), dlg.pkGetResult());
    }
    // An entity has no owner: the user is asked, and No keeps the dialog open.
    JnDiagramNode* pNode = AddNode(Elem("Entity", pk_TYPE_Entity, nullptr), nullptr, nullptr);
    {
        ScriptedUi ui;
        ui.Dialog(kDlgNodeName, [&](RyDialogDriver& d) {
            d.Type(kCtlNodeNameName, "Supplier");
            d.Press(IDOK);
            EXPECT_FALSE(d.isEnded());
            d.Press(IDCANCEL);
        });
        // Queued after the dialog but answered inside it: pressing OK raises the question, and No
        // returns to the open dialog, which the script then cancels.
        ui.Message("does not exist", IDNO);
        JnWinNodeNameDialog dlg(pNode, m_pDiagram);
        EXPECT_EQ(dlg.pkGetResult(), nullptr);
    }
    EXPECT_EQ(pk_TYPE_Entity->FindObjectByObName("Supplier", nullptr, nullptr, -1, 0), nullptr);
    {
        ScriptedUi ui;
        ui.Dialog(kDlgNodeName, [&](RyDialogDriver& d) {
            d.Type(kCtlNodeNameName, "Supplier");
            d.Press(IDOK);
        });
        ui.Message("does not exist", IDYES);
        // The same node can be used again because the cancelled run gave it no object. Yes now
        // creates the entity, and the search below must find the very object returned.
        JnWinNodeNameDialog dlg(pNode, m_pDiagram);
        EXPECT_EQ(ui.Pending(), 0);
        ASSERT_NE(dlg.pkGetResult(), nullptr);
        EXPECT_EQ(pk_TYPE_Entity->FindObjectByObName("Supplier", nullptr, nullptr, -1, 0), dlg.pkGetResult());
    }
}
} // namespace
