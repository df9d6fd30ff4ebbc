// The editing check (permissions, library objects, constants, other users' flags) with the
// answers an edit transaction keeps, and the deletion check with what goes with an object.
#include "testsupport/model_fixture.h"

#include "repository/metadata/jnmetadata.h"
#include "repository/object/jncanedittrans.h"
#include "repository/utils/jnobjlock.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rydefault.h"
#include "resources/ids/objects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using EditingCheckTest = ModelTest;

// The same two objects go through all the cases, so each case sets permission, owner and scope
// anew before it asks. No edit transaction is opened here: inside one, the first answer for an
// object is kept, and later cases would get that answer instead of their own.
TEST_F(EditingCheckTest, PermissionsDecideWhoMayEdit)
{
    JnObj* pCustomer = NewObj("Customer");
    JnObj* pYes = NewObj("Yes", pk_TYPE_System);
    ASSERT_TRUE(pCustomer && pYes);
    const LONG surOther = Sur(kOwn, 9);
    struct Case {
        const char* pszWhat;
        JnObj* pObj;
        int fOwner, fGroup, fAll;
        LONG surOwner;
        JnObj* pScope; // for the constant
        int iExpected;
        int iMsg;
    } cases[] = {
        {"the everybody bit lets anyone edit", pCustomer, 0, 0, 1, surOther, nullptr, 1, 0},
        {"the owner bit lets the owner edit", pCustomer, 1, 0, 0, m_pUser->iGetId(), nullptr, 1, 0},
        {"the owner bit alone keeps others out", pCustomer, 1, 0, 0, surOther, nullptr, 0, kMsgNoPermission},
        {"an unscoped constant is never edited", pYes, 1, 1, 1, m_pUser->iGetId(), nullptr, 0, kMsgConstantReadOnly},
        {"a scoped constant is edited with permission", pYes, 1, 0, 0, m_pUser->iGetId(), pCustomer, 1, 0},
    };
    for (const Case& c : cases) {
        // SetPermission and the reference from rsurGetUserSur write straight to the object, past
        // the checks that fSetPermission and fSetOwner make. This is how the test can set up an
        // object the user may not edit.
        c.pObj->SetPermission(c.fOwner, c.fGroup, c.fAll);
        c.pObj->rsurGetUserSur() = c.surOwner;
        c.pObj->SetScopingObj(c.pScope);
        cb().messages.clear();
        EXPECT_EQ(c.pObj->fCheckCanEdit() != 0, c.iExpected != 0) << c.pszWhat;
        // The whole list is compared, so a message too many fails the case just as a missing one
        // does. An iMsg of 0 stands for an empty list.
        EXPECT_EQ(cb().MessageIds(), c.iMsg ? std::vector<int>{c.iMsg} : std::vector<int>{}) << c.pszWhat;
        // Asked without a report, nothing is said.
        cb().messages.clear();
        EXPECT_EQ(c.pObj->fCanEdit(0, 1) != 0, c.iExpected != 0) << c.pszWhat;
        EXPECT_TRUE(cb().messages.empty()) << c.pszWhat;
    }
}

TEST_F(EditingCheckTest, AnotherUsersObjectKeepsItsPermissionsAndOwner)
{
    JnObj* pCustomer = NewObj("Customer");
    ASSERT_TRUE(pCustomer);
    pCustomer->SetPermission(1, 0, 0);
    pCustomer->rsurGetUserSur() = Sur(kOwn, 9);
    cb().messages.clear();
    // The owner bit is set but the owner is someone else, so the change to 1, 1, 1 is refused and
    // the bits stay 1, 0, 0.
    EXPECT_EQ(pCustomer->fSetPermission(1, 1, 1), 0);
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgNoPermission});
    int fOwner = 0, fGroup = 0, fAll = 0;
    pCustomer->GetPermission(fOwner, fGroup, fAll);
    EXPECT_TRUE(fOwner && !fGroup && !fAll);

    cb().messages.clear();
    // A refused change of owner has its own message, different from the one for permissions, and
    // leaves the owner's surrogate as it was.
    EXPECT_EQ(pCustomer->fSetOwner(m_pUser), 0);
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgNoOwnerPermission});
    EXPECT_EQ(pCustomer->rsurGetUserSur(), Sur(kOwn, 9));

    // The owner gives the object away.
    pCustomer->rsurGetUserSur() = m_pUser->iGetId();
    JnUser other("OTTO", "", Sur(kOwn, 9), -1);
    // With the owner bit set, being the owner is enough to hand the object over. Afterwards the
    // object is back in the state of the test's start, where the current user is refused.
    EXPECT_EQ(pCustomer->fSetOwner(&other), 1);
    EXPECT_EQ(pCustomer->rsurGetUserSur(), Sur(kOwn, 9));
}

TEST_F(EditingCheckTest, AnEditTransactionAsksEachObjectOnce)
{
    JnObj* pCustomer = NewObj("Customer");
    ASSERT_TRUE(pCustomer);
    pCustomer->SetPermission(1, 0, 0);
    pCustomer->rsurGetUserSur() = Sur(kOwn, 9);
    {
        // The outermost transaction registers itself as EDITTRANSACTION. A nested one leaves it in
        // place both when it starts and when it ends, so the answers kept by the outer one outlive
        // an inner action.
        JnCanEditTransaction outer;
        EXPECT_EQ(EDITTRANSACTION, &outer);
        {
            JnCanEditTransaction inner;
            EXPECT_EQ(EDITTRANSACTION, &outer);
        }
        EXPECT_EQ(EDITTRANSACTION, &outer);
        cb().messages.clear();
        EXPECT_EQ(pCustomer->fCheckCanEdit(), 0);
        // The second call gets the kept refusal and stays silent: two refusals, one message.
        EXPECT_EQ(pCustomer->fCheckCanEdit(), 0);
        EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgNoPermission});
        // The answer stands for the rest of the action, whatever changes meanwhile.
        pCustomer->SetPermission(0, 0, 1);
        EXPECT_EQ(pCustomer->fCheckCanEdit(), 0);
        // Cancelling drops the kept answers while the transaction is still in scope. The next
        // check reads the permissions anew, finds the everybody bit and returns 1.
        outer.CancelTransactions();
        EXPECT_EQ(pCustomer->fCheckCanEdit(), 1);
    }
    EXPECT_EQ(EDITTRANSACTION, nullptr);
}

TEST_F(EditingCheckTest, AFlagOfAnotherUserAsksOnceATransaction)
{
    JnObj* pCustomer = NewObj("Customer");
    ASSERT_TRUE(pCustomer);
    auto* pLock = new JnObjLock(pk_TYPE_Entity->iGetId(), pCustomer->surGetSurrogate(), Sur(kOwn, 9), 1);
    // The lock is filed under the surrogate of the object it flags. It carries the surrogate of
    // another user, which is what makes the check ask.
    meta().ObjLocks().Add(pLock, pLock->surGetObjSur());
    // The first question is answered with no; a second one would get yes. Asking again would
    // therefore show in the results below as well as in the count of questions.
    cb().yesNoAnswers = {0, 1};
    JnCanEditTransaction trans;
    EXPECT_EQ(pCustomer->fWarnObjFlag(), 0);
    EXPECT_EQ(pCustomer->fWarnObjFlag(), 0);
    EXPECT_EQ(pCustomer->fCheckCanEdit(), 0);
    EXPECT_EQ(cb().questions.size(), 1u);
}

class DeletionCheckTest : public QueryModelTest {
protected:
    // Runs one check as the application does, the visited marks cleared after it.
    int Check(JnObj* pObj, JnContainer<JnObj>& inUse)
    {
        // The result is held until the marks are cleared, so they go whether the check passes or
        // fails, and a second Check in the same test starts from unmarked objects.
        int f = pObj->bCanDelete(1, inUse, 1);
        mdl().ClearJunk();
        return f;
    }
};

TEST_F(DeletionCheckTest, EveryReasonIsReportedAndEachObjectCountsOnce)
{
    JnObj* pCustomer = NewObj("Customer");
    JnObj* pOrder = NewObj("Order");
    JnObj* pTable = NewObj("CUST", pk_TYPE_Table, pCustomer);
    JnObj* pView = NewObj("CUSTV", pk_TYPE_Table, pCustomer);
    ASSERT_TRUE(NewObj("ADDR", pk_TYPE_Table, pCustomer));
    // The two triples make a loop between Customer and Order. The customer must still be counted
    // once, although the loop leads back to it.
    JnTriple* pIsA = NewTrp(pCustomer, pk_VERB_EntIsEnt, pOrder);
    JnTriple* pBack = NewTrp(pOrder, pk_VERB_EntIsEnt, pCustomer);
    ASSERT_TRUE(pCustomer && pOrder && pTable && pView && pIsA && pBack);
    pView->SetPermission(1, 0, 0);
    pView->rsurGetUserSur() = Sur(kOwn, 9);
    JnContainer<JnObj> inUse;
    inUse.AddToTail(pTable);
    cb().messages.clear();
    cb().statusTexts.clear();
    EXPECT_EQ(Check(pCustomer, inUse), 0);
    std::vector<int> ids = cb().MessageIds();
    // The check goes on after the first obstacle: CUST is in the in-use list and CUSTV belongs to
    // another user, and both are reported. Counting the ids leaves the order of the reports open.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kMsgInUseByEditor), 1);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kMsgNoPermission), 1);
    // The customer and the table that may go are counted, the triples not.
    ASSERT_FALSE(cb().statusTexts.empty());
    // The customer and its three tables make four objects. CUST and CUSTV are held back, which
    // leaves Customer and ADDR, hence 2.
    EXPECT_EQ(cb().statusTexts.back(), "You are deleting 2 object(s)");
    // The cast gives all the elements of the braced list one type, which the loop needs to deduce
    // it.
    for (JnObj* p : {pCustomer, pTable, pView, static_cast<JnObj*>(pIsA)}) EXPECT_FALSE(p->fHasBeenVisited());

    // Emptying the list and giving CUSTV the everybody bit takes away both reasons, so the same
    // customer passes without a message.
    inUse.FlushElems();
    pView->SetPermission(0, 0, 1);
    cb().messages.clear();
    EXPECT_EQ(Check(pCustomer, inUse), 1);
    EXPECT_TRUE(cb().messages.empty());
}

TEST_F(DeletionCheckTest, TheLogListIsKeptWhileLoggingIsOn)
{
    JnObj* pList = NewObj("Changes", pk_TYPE_List);
    ASSERT_TRUE(pList);
    SetDefault("Impact Analysis", "Automatically log modified objects", 1);
    mdl().SetLogList(pList);
    JnContainer<JnObj> inUse;
    cb().messages.clear();
    EXPECT_EQ(Check(pList, inUse), 0);
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgLogListInUse});
    EXPECT_EQ(mdl().GetLogList(), pList);

    SetDefault("Impact Analysis", "Automatically log modified objects", 0);
    cb().messages.clear();
    // With logging off the list may go, and the check has a side effect: nothing has been deleted
    // yet, but the model no longer refers to the list as its log list.
    EXPECT_EQ(Check(pList, inUse), 1);
    EXPECT_EQ(mdl().GetLogList(), nullptr);
}

TEST_F(DeletionCheckTest, NameHeirsGoWithTheObjectTheyInheritTheirNameFrom)
{
    JnObj* pA = NewObj("A");
    JnObj* pB = NewObj("B");
    JnObj* pAN = NewObj("N", pk_TYPE_Set, pA);
    JnObj* pBN = NewObj("N", pk_TYPE_Set, pB);
    // This namesake stands under an entity with no is-a triple to A, so it must stay out of the
    // heirs throughout.
    JnObj* pOther = NewObj("N", pk_TYPE_Set, NewObj("C"));
    ASSERT_TRUE(pA && pB && pAN && pBN && pOther);
    // Without inheritance, a namesake is no heir.
    JnContainer<JnObj> heirs;
    EXPECT_EQ(pAN->iFindNameHeirs(heirs), 0);
    ASSERT_TRUE(NewTrp(pB, pk_VERB_EntIsEnt, pA));
    // B is now an A, so the N under B takes its name from the N under A. The first search added
    // nothing to the container, so the head is the heir found here.
    EXPECT_EQ(pAN->iFindNameHeirs(heirs), 1);
    EXPECT_EQ(heirs.PeekHead(), pBN);
    EXPECT_TRUE(pBN->fIsNameHeir());
    EXPECT_FALSE(pAN->fIsNameHeir());

    // A heir that may not be deleted stops the deletion.
    pBN->SetPermission(1, 0, 0);
    pBN->rsurGetUserSur() = Sur(kOwn, 9);
    JnContainer<JnObj> inUse;
    cb().messages.clear();
    // The object asked about has no obstacle of its own; the one message comes from its heir,
    // which would have to go with it.
    EXPECT_EQ(Check(pAN, inUse), 0);
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgNoPermission});
}

TEST_F(EditingCheckTest, CodeIsGeneratedForSomeTypesOnly)
{
    JnObj* pInterface = NewObj("IBill", pk_TYPE_Interface);
    JnObj* pModule = NewObj("Billing", pk_TYPE_Function);
    ASSERT_TRUE(pInterface && pModule);
    struct Case {
        JnObjType* pType;
        JnObj* pScope;
        int iExpected;
    } cases[] = {
        {pk_TYPE_Table, nullptr, 1},   {pk_TYPE_View, nullptr, 1},     {pk_TYPE_Topic, nullptr, 1},
        {pk_TYPE_Package, nullptr, 1}, {pk_TYPE_Function, nullptr, 1}, {pk_TYPE_Function, pInterface, 0},
        {pk_TYPE_Entity, nullptr, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string strName = "G" + std::to_string(n++);
        // A type that must be scoped is made under an entity.
        JnObj* pScope = c.pScope;
        // The first case is named G0, and its entity, if the type needs one, EG0. The running
        // number keeps the names of the cases apart.
        if (!pScope && c.pType->MandatoryScope()) pScope = NewObj(("E" + strName).c_str());
        JnObj* pObj = NewObj(strName.c_str(), c.pType, pScope);
        ASSERT_TRUE(pObj) << c.pType->pszGetSimpleName();
        pObj->SetScopingObj(pScope);
        EXPECT_EQ(pObj->fGenObjType(), c.iExpected) << c.pType->pszGetSimpleName();
    }
}

TEST_F(EditingCheckTest, ForcingUpdatesMarksTheExtractedObjectsOfTheOwnModel)
{
    JnObj* pCustomer = NewObj("Customer");
    JnObj* pPerson = NewObj("Person");
    JnObj* pGone = NewObj("Gone");
    ASSERT_TRUE(pCustomer && pPerson && pGone && NewTrp(pCustomer, pk_VERB_EntIsEnt, pPerson));
    pCustomer->fSetObjExtracted(1);
    pPerson->fSetObjExtracted(0);
    pGone->fSetObjExtracted(1);
    // This object is marked as extracted like Customer but is taken out of the store, so the
    // extracted flag alone must not be enough to mark it modified.
    pGone->UnStore();
    // Making and changing the objects may itself leave flags behind. Clearing them first means
    // that a modified flag seen below comes from JNModifyAllObjects.
    for (JnObj* p : {pCustomer, pPerson, pGone}) p->ClearLocalFlags();
    cb().statusTexts.clear();
    JNModifyAllObjects();
    EXPECT_TRUE(pCustomer->fIsDataModified());
    EXPECT_FALSE(pPerson->fIsDataModified());
    EXPECT_FALSE(pGone->fIsDataModified());
    ASSERT_FALSE(cb().statusTexts.empty());
    EXPECT_EQ(cb().statusTexts.back(), "");
    EXPECT_NE(std::find(cb().statusTexts.begin(), cb().statusTexts.end(), "Entity: Customer"), cb().statusTexts.end());
}
