// The typed object classes: the class each type is built as, their pools, the editors of
// functions, diagrams and topics and of the other types, and the warning about another
// user's flag on an object.
#include "testsupport/model_fixture.h"

#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnpnlobj.h"
#include "repository/object/jntypedobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/utils/jnobjlock.h"

#include "platform/ryutil/rypool.h"
#include "resources/ids/localmodel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

using TypedObjectTest = ModelTest;

namespace {
// Makes the object's owner another user who grants nothing.
void MakeForeign(JnObj* pObj)
{
    pObj->SetPermission(1, 0, 0);
    // The owner is overwritten through the returned reference, so this is called once the object
    // exists and has everything the test wants to store in it.
    pObj->rsurGetUserSur() = Sur(1, 9);
}

// Counts exact matches in the whole list of recorded calls. Where a test does not clear the list
// the result is a running total: a 1 that stays 1 after a second EditDiagram means that the second
// one opened nothing.
int Count(const std::vector<std::string>& calls, const char* pszName)
{
    return static_cast<int>(std::count(calls.begin(), calls.end(), pszName));
}
} // namespace

TEST_F(TypedObjectTest, EachTypeIsBuiltAsItsClassFromItsOwnPool)
{
    // The pool is held as the address of the class's static pointer, because that pointer may
    // still be null until the first object of the class is built. The type information is a
    // reference, as std::type_info cannot be copied.
    struct Case {
        JnObjType* pType;
        const std::type_info& type;
        RyMemoryAllocator** ppPool;
    } cases[] = {
        {pk_TYPE_Function, typeid(JnADFunction), &JnADFunction::s_pAllocator},
        {pk_TYPE_Diagram, typeid(JnDataDiagram), &JnDataDiagram::s_pAllocator},
        {pk_TYPE_Topic, typeid(JnTopicData), &JnTopicData::s_pAllocator},
        {pk_TYPE_SubjectArea, typeid(JnSubjectArea), &JnSubjectArea::s_pAllocator},
        {pk_TYPE_CodeLibrary, typeid(JnCodeLibrary), &JnCodeLibrary::s_pAllocator},
        {pk_TYPE_Entity, typeid(JnEntity), &JnEntity::s_pAllocator},
        {pk_TYPE_Message, typeid(JnMessage), &JnMessage::s_pAllocator},
        {pk_TYPE_Set, typeid(JnSet), &JnSet::s_pAllocator},
        {pk_TYPE_Qualifier, typeid(JnQualifier), &JnQualifier::s_pAllocator},
        {pk_TYPE_Attribute, typeid(JnAttribute), &JnAttribute::s_pAllocator},
        {pk_TYPE_Table, typeid(JnTable), &JnTable::s_pAllocator},
        {pk_TYPE_View, typeid(JnView), &JnView::s_pAllocator},
        {pk_TYPE_Variable, typeid(JnVariable), &JnVariable::s_pAllocator},
        {pk_TYPE_Field, typeid(JnField), &JnField::s_pAllocator},
        {pk_TYPE_Label, typeid(JnLabel), &JnLabel::s_pAllocator},
        {pk_TYPE_Value, typeid(JnFieldValue), &JnFieldValue::s_pAllocator},
        {pk_TYPE_Name, typeid(JnName), &JnName::s_pAllocator},
        {pk_TYPE_Number, typeid(JnNumber), &JnNumber::s_pAllocator},
        {pk_TYPE_System, typeid(JnSystem), &JnSystem::s_pAllocator},
        {pk_TYPE_State, typeid(JnState), &JnState::s_pAllocator},
        {pk_TYPE_SourceCode, typeid(JnSourceCode), &JnSourceCode::s_pAllocator},
        {pk_TYPE_Package, typeid(JnPackage), &JnPackage::s_pAllocator},
        {pk_TYPE_Component, typeid(JnComponent), &JnComponent::s_pAllocator},
        {pk_TYPE_Interface, typeid(JnInterface), &JnInterface::s_pAllocator},
        {pk_TYPE_List, typeid(JnList), &JnList::s_pAllocator},
        {pk_TYPE_Panel, typeid(JnPnlObj), &JnPnlObj::s_pAllocator},
        {pk_TYPE_Report, typeid(JnRptObj), &JnRptObj::s_pAllocator},
        {pk_TYPE_Page, typeid(RyPgeObj), &RyPgeObj::s_pAllocator},
        {pk_TYPE_HTML, typeid(JnObj), &JnObj::s_pAllocator},
    };
    std::vector<RyMemoryAllocator*> pools;
    LONG sur = 100;
    for (const Case& c : cases) {
        ASSERT_TRUE(c.pType);
        JnObjRecord record;
        record.SetTypeId(c.pType->iGetId());
        // The surrogate is raised before use, so the records get 101, 102 and so on and no two
        // cases share one.
        record.surSetSurrogate(Sur(kOwn, static_cast<int>(++sur)));
        record.SetName("Read");
        // A pool may already hold objects that the fixture made, so the counts below are taken
        // relative to this one. A pool that does not exist yet counts as 0.
        LONG lBefore = *c.ppPool ? (*c.ppPool)->lGetLiveCount() : 0;
        // Read from a model file, and made new, alike.
        std::unique_ptr<JnObj> pRead(JnNewObject(c.pType, record));
        std::unique_ptr<JnObj> pNew(JnNewObject("Made", c.pType, nullptr));
        // Applied to the object, typeid gives the class it was really built as, so a type that
        // fell back to a base class fails here. HTML is the one row that expects plain JnObj.
        EXPECT_EQ(typeid(*pRead), c.type) << c.pType->pszGetSimpleName();
        EXPECT_EQ(typeid(*pNew), c.type) << c.pType->pszGetSimpleName();
        ASSERT_NE(*c.ppPool, nullptr) << c.pType->pszGetSimpleName();
        // Both ways of making an object must draw on the same pool, hence 2 more. Deleting one
        // must give its place back, which leaves 1 more.
        EXPECT_EQ((*c.ppPool)->lGetLiveCount(), lBefore + 2) << c.pType->pszGetSimpleName();
        pRead.reset();
        EXPECT_EQ((*c.ppPool)->lGetLiveCount(), lBefore + 1) << c.pType->pszGetSimpleName();
        if (std::find(pools.begin(), pools.end(), *c.ppPool) == pools.end()) pools.push_back(*c.ppPool);
    }
    // A class without a static pool pointer of its own would name the one it inherits. That pool
    // would then be found already in the list, and the total would fall short of the number of
    // rows.
    EXPECT_EQ(pools.size(), std::size(cases)); // one pool per class

    // The local model builds through the same choice, loading and creating.
    JnObjRecord record;
    record.SetTypeId(pk_TYPE_Function->iGetId());
    record.surSetSurrogate(Sur(kOwn, 7));
    record.SetName("Loaded");
    // For a class with virtual functions typeid evaluates its operand, so the load does take place
    // inside this expectation.
    EXPECT_EQ(typeid(*mdl().LoadObj(pk_TYPE_Function, record)), typeid(JnADFunction));
    JnObj* pTopic = NewObj("Help", pk_TYPE_Topic);
    ASSERT_TRUE(pTopic);
    EXPECT_EQ(typeid(*pTopic), typeid(JnTopicData));
}

TEST_F(TypedObjectTest, FunctionsNumberTheirStatementsAndOpenTheirDiagram)
{
    auto* pFunction = static_cast<JnADFunction*>(NewObj("Compute", pk_TYPE_Function));
    ASSERT_TRUE(pFunction);
    EXPECT_EQ(pFunction->surNextSurrogate(), 1);
    EXPECT_EQ(pFunction->surNextSurrogate(), 2);
    // The value set is the last number used, not the next one to hand out: after 100 comes 101,
    // just as a new function starts with 1.
    pFunction->SetNextSurrogate(100);
    EXPECT_EQ(pFunction->surNextSurrogate(), 101);
    EXPECT_EQ(pFunction->fIsValid(), 1);
    EXPECT_EQ(pFunction->rlGetWord(), 0);

    EXPECT_EQ(pFunction->iCanEditDiagram(), kTxtMenuActionDiagram);
    pFunction->EditDiagram();
    EXPECT_EQ(Count(cb().calls, "pkCreateAD"), 1);
    // The function had no diagram to begin with; opening the editor made the property as well.
    EXPECT_TRUE(pFunction->pkFindLargeProperty(LP_ACTIONDIAGRAM, 1));

    // A function whose diagram cannot be made for the user is reported.
    auto* pOther = static_cast<JnADFunction*>(NewObj("Foreign", pk_TYPE_Function));
    ASSERT_TRUE(pOther);
    MakeForeign(pOther);
    cb().messages.clear();
    pOther->EditDiagram();
    // The 1 is the call made for the first function; the foreign one added none and gave a message
    // that carries the object instead.
    EXPECT_EQ(Count(cb().calls, "pkCreateAD"), 1);
    ASSERT_EQ(cb().MessageIds(), std::vector<int>{kMsgNoLargeProperty});
    EXPECT_EQ(cb().messages[0].pObj, pOther);

    // Not extracted: no editor and nothing reported.
    pOther->fSetObjExtracted(0);
    cb().messages.clear();
    EXPECT_EQ(pOther->iCanEditDiagram(), 0);
    pOther->EditDiagram();
    EXPECT_TRUE(cb().messages.empty());
}

namespace {
// Counts its own deletions in an integer of the test, which has to outlive the accessor. Its
// answers, 1 and 0, are the reverse of what a function gives without an accessor, so a result
// shows which of the two was asked.
class CountingAccessor : public JnLargePropertyDataAccessor {
public:
    CountingAccessor(JnObj* pOwner, int* piDeleted) : JnLargePropertyDataAccessor(pOwner), m_piDeleted(piDeleted) {}
    ~CountingAccessor() override { ++*m_piDeleted; }
    int fNeedsUpgrade() override { return 1; }
    int fUpgrade() override { return 0; }

private:
    int* m_piDeleted;
};
} // namespace

TEST_F(TypedObjectTest, AFunctionsUpgradeIsItsAccessors)
{
    auto* pFunction = static_cast<JnADFunction*>(NewObj("Compute", pk_TYPE_Function));
    ASSERT_TRUE(pFunction);
    // Without an accessor there is nothing to upgrade.
    EXPECT_EQ(pFunction->fNeedsUpgrade(), 0);
    // With no accessor the upgrade counts as done and returns 1, which is success and not a sign
    // that something was changed.
    EXPECT_EQ(pFunction->fUpgrade(), 1);
    int iDeleted = 0;
    // Each call hands out a new accessor, and the function that asked for it has to delete it. The
    // counter is captured by reference.
    cb().createDataAccessor = [&](JnObj* pObj) {
        EXPECT_EQ(pObj, pFunction);
        return new CountingAccessor(pObj, &iDeleted);
    };
    EXPECT_EQ(pFunction->fNeedsUpgrade(), 1);
    EXPECT_EQ(pFunction->fUpgrade(), 0);
    // Each of the two questions made an accessor and deleted it again; 1 here would mean that one
    // was kept or lost.
    EXPECT_EQ(iDeleted, 2);
}

TEST_F(TypedObjectTest, DiagramsGetTheirPropertyWhenEditabilityIsAsked)
{
    auto* pDiagram = static_cast<JnDataDiagram*>(NewObj("Orders", pk_TYPE_Diagram));
    auto* pReadOnly = static_cast<JnDataDiagram*>(NewObj("Others", pk_TYPE_Diagram));
    ASSERT_TRUE(pDiagram && pReadOnly);
    // This has to come before iCanEditDiagram, because that question is what creates the property.
    // Asked in the other order, the absence could not be seen.
    EXPECT_FALSE(pDiagram->pkFindLargeProperty(LP_DIAGRAM, 0));
    EXPECT_EQ(pDiagram->iCanEditDiagram(), kTxtMenuDiagram);
    EXPECT_TRUE(pDiagram->pkFindLargeProperty(LP_DIAGRAM, 1));
    pDiagram->EditDiagram();
    EXPECT_EQ(Count(cb().calls, "pkCreateDataDiagram"), 1);

    MakeForeign(pReadOnly);
    // Another user's diagram without the property gets none made for it, so the answer is 0 and
    // the later EditDiagram opens nothing.
    EXPECT_EQ(pReadOnly->iCanEditDiagram(), 0);
    EXPECT_FALSE(pReadOnly->pkFindLargeProperty(LP_DIAGRAM, 0));
    pReadOnly->EditDiagram();
    EXPECT_EQ(Count(cb().calls, "pkCreateDataDiagram"), 1);
}

TEST_F(TypedObjectTest, TopicsAlwaysOfferTheirEditor)
{
    auto* pTopic = static_cast<JnTopicData*>(NewObj("Ordering", pk_TYPE_Topic));
    auto* pForeign = static_cast<JnTopicData*>(NewObj("Billing", pk_TYPE_Topic));
    ASSERT_TRUE(pTopic && pForeign);
    MakeForeign(pForeign);
    EXPECT_EQ(pTopic->iCanEditDiagram(), kTxtMenuTopic);
    // Unlike a diagram, a topic of another user still offers its menu entry. The refusal comes
    // later, from EditDiagram, as a message.
    EXPECT_EQ(pForeign->iCanEditDiagram(), kTxtMenuTopic);
    // The word is set to something other than 0 so that the reset made by EditDiagram can be seen.
    pTopic->rlGetWord() = 5;
    pTopic->EditDiagram();
    EXPECT_EQ(pTopic->rlGetWord(), 0);
    EXPECT_EQ(Count(cb().calls, "pkCreateWinTopic"), 1);
    cb().messages.clear();
    pForeign->EditDiagram();
    EXPECT_EQ(Count(cb().calls, "pkCreateWinTopic"), 1);
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgNoLargeProperty});

    // References are gathered through the query engine; without it there are none.
    JnContainer<JnTopicData> topics;
    pTopic->AddTopicsToContainer(topics, nullptr, 1);
    EXPECT_EQ(topics.iGetLength(), 0);
}

TEST_F(TypedObjectTest, TheOtherTypesOpenTheirEditorsByType)
{
    JnObj* pEntity = NewObj("Customer");
    JnObj* pOther = NewObj("Order");
    JnObj* pField = NewObj("AMOUNT", pk_TYPE_Field);
    ASSERT_TRUE(pEntity && pOther && pField);
    // A null call name stands for a type without an editor. The order of the rows matters: the
    // expectations after the loop reach the message as row 5 and the source code as row 6.
    struct Case {
        JnObj* pObj;
        int iMenu;
        const char* pszCall;
    } cases[] = {
        {pField, kTxtMenuFieldValues, "fJNInvokeValuesPanel"},
        {NewObj("Yes", pk_TYPE_Value, pField), kTxtMenuValue, "fShowObjectDetails"},
        {NewObj("Caption", pk_TYPE_Label), kTxtMenuLabel, "fShowObjectDetails"},
        {NewObj("Customers", pk_TYPE_View, pEntity), kTxtMenuView, "pkCreateWinVwPrp"},
        {pEntity, kTxtMenuEntity, "pkCreateWinEntAtr"},
        {NewObj("Greeting", pk_TYPE_Message), kTxtMenuMessage, "pkCreateSourceEditor"},
        {NewObj("Helpers", pk_TYPE_SourceCode), kTxtMenuSourceCode, "pkCreateSourceEditor"},
        {NewTrp(pEntity, pk_VERB_EntIsEnt, pOther), kTxtMenuEntityTemplates, "pkCreateWinEntTmp"},
        {NewObj("Billing", pk_TYPE_SubjectArea), 0, nullptr},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.pObj);
        const char* pszType = c.pObj->pkGetObjType()->pszGetSimpleName();
        EXPECT_EQ(c.pObj->iCanEditDiagram(), c.iMenu) << pszType;
        // Cleared after the menu question, so the comparison covers just what EditDiagram calls.
        // It compares the whole list, and a second editor opened by mistake would fail too.
        cb().calls.clear();
        c.pObj->EditDiagram();
        EXPECT_EQ(cb().calls, c.pszCall ? std::vector<std::string>{c.pszCall} : std::vector<std::string>{}) << pszType;
    }
    // The texts of messages and source code were made to be edited: both are type 9, which
    // the source code object window reads.
    EXPECT_TRUE(cases[5].pObj->pkFindLargeProperty(LP_MESSAGE, 1));
    EXPECT_TRUE(cases[6].pObj->pkFindLargeProperty(LP_MESSAGE, 1));
    // The property named after source code is not made, even for a source code object.
    EXPECT_FALSE(cases[6].pObj->pkFindLargeProperty(LP_SOURCECODE, 0));

    // A message or source code object that may not be changed offers its editor only when it
    // has a text to show.
    const struct Foreign {
        JnObjType* pType;
        int iMenu;
    } foreign[] = {{pk_TYPE_Message, kTxtMenuMessage}, {pk_TYPE_SourceCode, kTxtMenuSourceCode}};
    for (const Foreign& f : foreign) {
        SCOPED_TRACE(f.pType->pszGetSimpleName());
        JnObj* pForeign = NewObj("Farewell", f.pType);
        JnObj* pWithText = NewObj("Welcome", f.pType);
        ASSERT_TRUE(pForeign && pWithText);
        // The text is stored while the object still belongs to the user, before MakeForeign takes
        // the permission away. The length 5 leaves out the terminating null.
        ASSERT_TRUE(pWithText->SaveFromBuf(LP_MESSAGE, "hello", 5));
        MakeForeign(pForeign);
        MakeForeign(pWithText);
        EXPECT_EQ(pForeign->iCanEditDiagram(), 0);
        EXPECT_EQ(pWithText->iCanEditDiagram(), f.iMenu);
    }
}

TEST_F(TypedObjectTest, NarrativesOfObjectsThatHaveThem)
{
    JnObj* pEntity = NewObj("Customer");
    JnObj* pSystem = NewObj("Dynamic", pk_TYPE_System);
    JnObj* pForeign = NewObj("Supplier");
    ASSERT_TRUE(pEntity && pSystem && pForeign);
    MakeForeign(pForeign);
    EXPECT_TRUE(pEntity->fHasNarrative());
    EXPECT_FALSE(pSystem->fHasNarrative());
    EXPECT_FALSE(pForeign->fHasNarrative());
    // All three are asked, but one call is expected. The system object and the foreign entity
    // without a narrative do nothing, so a caller need not ask fHasNarrative first.
    for (JnObj* p : {pEntity, pSystem, pForeign}) p->EditNarrative();
    EXPECT_EQ(cb().calls, std::vector<std::string>{"pkCreateNarrative"});
}

TEST_F(TypedObjectTest, AnotherUsersFlagIsConfirmed)
{
    auto* pDiagram = static_cast<JnDataDiagram*>(NewObj("Orders", pk_TYPE_Diagram));
    ASSERT_TRUE(pDiagram);
    // The lock names its user by surrogate 9, the one under which the user below is entered; the
    // question takes the user's name from there.
    auto* pLock = new JnObjLock(pk_TYPE_Diagram->iGetId(), pDiagram->surGetSurrogate(), Sur(kOwn, 9), 1254355199);
    meta().ObjLocks().Add(pLock, pDiagram->surGetSurrogate());
    auto* pAlex = new JnUser("ALEX", "", Sur(kOwn, 9), -1);
    meta().Users().Add(pAlex, pAlex->iGetId());

    // The answers are used up in order: the first attempt is refused and opens nothing, the second
    // is allowed. Both attempts ask, so an earlier answer is not remembered.
    cb().yesNoAnswers = {0, 1};
    pDiagram->EditDiagram();
    EXPECT_EQ(Count(cb().calls, "pkCreateDataDiagram"), 0);
    pDiagram->EditDiagram();
    EXPECT_EQ(Count(cb().calls, "pkCreateDataDiagram"), 1);
    ASSERT_EQ(cb().questions.size(), 2u);
    char szTime[64];
    EXPECT_EQ(cb().questions[0].strText,
              std::string("W-GRP-1268:The object 'Diagram: Orders' was previously flagged by "
                          "user 'ALEX' at '") +
                  pLock->pszGetTimePosted(szTime) + "'");
    EXPECT_EQ(cb().questions[0].strCaption, " Flag Conflict ");
    EXPECT_EQ(cb().questions[0].strText2, " Continue? ");
    EXPECT_EQ(cb().questions[0].fStop, 1);

    // Asking is off, or the flag is the user's own: no question.
    EXPECT_EQ(JnObjLock::fChkObjLock(pDiagram, 0), 1);
    // This lock belongs to the current user and is entered under surrogate 77, the same one the
    // record below carries, so the check does find a lock and still has to stay silent.
    auto* pOwnLock = new JnObjLock(pk_TYPE_Entity->iGetId(), Sur(kOwn, 77), m_pUser->iGetId(), 0);
    meta().ObjLocks().Add(pOwnLock, Sur(kOwn, 77));
    JnObjRecord record;
    record.SetTypeId(pk_TYPE_Entity->iGetId());
    record.surSetSurrogate(Sur(kOwn, 77));
    EXPECT_EQ(JnObjLock::fChkObjLock(mdl().LoadObj(pk_TYPE_Entity, record), 1), 1);
    EXPECT_EQ(cb().questions.size(), 2u);
}
