// Connecting objects read from a model file to their scopes, the repair of triples held
// twice, and keeping or dropping alias tables.
#include "testsupport/model_fixture.h"

#include "repository/lclmdl/jnaliastbl.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"

#include "platform/ryutil/rydefault.h"
#include "testsupport/testapp.h"
#include "resources/ids/localmodel-files.h"
#include "resources/ids/objects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Adds two ways to produce states that normal object creation does not give: objects loaded but
// not yet linked to a scope, and two triples under one surrogate.
class ConnectTest : public ModelTest {
protected:
    // An object built from a record, as loading builds it: not connected yet.
    JnObj* Read(JnObjType* pType, LONG sur, const char* pszName, JnObjType* pScopeType = nullptr, LONG surScope = 0)
    {
        JnObjRecord record(RT_OBJECT);
        record.SetTypeId(pType->iGetId());
        record.surSetSurrogate(sur);
        record.SetName(pszName);
        // The record starts as stored, so a cleared stored flag after Connect is the work of
        // connecting.
        record.SetStored(1);
        record.SetPermission(1, 1, 1);
        // Without a scope type the record gets neither scope field, which is how an object with no
        // scope given is made.
        if (pScopeType) {
            record.SetScopeTypeId(pScopeType->iGetId());
            record.surSetScopeSur(surScope);
        }
        return mdl().LoadObj(pType, record);
    }
    // Gives the triple another triple's surrogate, as a broken file may hold it twice.
    static void ShareSurrogate(JnTriple* pTriple, JnTriple* pWith, LONG lChange, LONG lWithChange)
    {
        // The table entry must move first: its old key is read from the triple, and after
        // surSetSurrogate that old value would be gone. Both triples are then held under one key.
        pk_TYPE_Triple->ChangeKey(pTriple, pTriple->surGetSurrogate(), pWith->surGetSurrogate());
        pTriple->surSetSurrogate(pWith->surGetSurrogate());
        pTriple->rsurGetChangeNumber() = lChange;
        pWith->rsurGetChangeNumber() = lWithChange;
    }
};
} // namespace

TEST_F(ConnectTest, ObjectsFindTheirScopesOrStayUnconnected)
{
    // The unscoped view below fails to connect only because a view must have a scope, so this is
    // checked first.
    ASSERT_TRUE(pk_TYPE_View->MandatoryScope());
    JnObj* pCustomer = Read(pk_TYPE_Entity, Sur(kOwn, 10), "Customer");
    JnObj* pOrder = Read(pk_TYPE_Entity, Sur(kOwn, 11), "Order");
    JnObj* pView = Read(pk_TYPE_View, Sur(kOwn, 20), "Customers", pk_TYPE_Entity, Sur(kOwn, 10));
    JnObj* pOrphan = Read(pk_TYPE_View, Sur(kOwn, 21), "Lost", pk_TYPE_Entity, Sur(kOwn, 99));
    JnObj* pUnscoped = Read(pk_TYPE_View, Sur(kOwn, 22), "Loose");
    JnObj* pBadType = Read(pk_TYPE_View, Sur(kOwn, 23), "Odd", pk_TYPE_Entity, Sur(kOwn, 10));
    // The type id is overwritten after loading because Read takes a real type. The scope surrogate
    // stays valid, so the unknown type alone causes the failure.
    pBadType->SetScopeTypeId(250);
    // Drops what building the objects may have reported, so the ids below come from Connect alone.
    cb().messages.clear();

    mdl().Connect();
    EXPECT_EQ(pView->pobjGetScope(), pCustomer);
    EXPECT_TRUE(pView->fIsConnected());
    EXPECT_TRUE(pView->fIsStored());
    EXPECT_STREQ(pView->pszName(nullptr, 0, nullptr), "Customer.Customers");
    EXPECT_TRUE(pCustomer->fIsConnected());
    // A missing scope, a mandatory scope not given and an unknown scope type.
    for (JnObj* pObj : {pOrphan, pUnscoped, pBadType}) {
        EXPECT_FALSE(pObj->fIsConnected()) << pObj->pszGetName();
        EXPECT_FALSE(pObj->fIsStored()) << pObj->pszGetName();
    }
    // Three objects fail but only the unknown scope type is reported; the missing scope and the
    // one not given are silent. The assertion also guards the read of the first message.
    ASSERT_EQ(cb().MessageIds(), std::vector<int>{kMsgNoScopeType});
    EXPECT_EQ(cb().messages[0].strText, "E-GNL-1756:Object type 'Type id: 250' not found, for scoper of object "
                                        "'Odd'; object not loaded.\n\nEnsure your type table is current for this "
                                        "model.");

    // Read again with another scope: the move is logged. What stayed unconnected is tried
    // again, and reported again.
    cb().messages.clear();
    // This changes only the stored scope reference. The link to the scope object follows at the
    // next Connect, which compares the two and logs the move.
    pView->surSetScopeSur(Sur(kOwn, 11));
    mdl().Connect();
    EXPECT_EQ(pView->pobjGetScope(), pOrder);
    ASSERT_EQ(cb().MessageIds(), (std::vector<int>{kMsgNewScope, kMsgNoScopeType}));
    EXPECT_EQ(cb().messages[0].strText, "I-GNL-1779:Object, 'Customers' retrieved with new scope, 'Entity: "
                                        "Order'.  Previous scope was 'Entity: Customer'.");
    cb().messages.clear();
    // The scope now agrees with the reference, so no move is logged again, while the unknown type
    // is reported on every pass.
    mdl().Connect();
    EXPECT_EQ(pView->pobjGetScope(), pOrder);
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgNoScopeType});
}

TEST_F(ConnectTest, TheOlderCopyOfATripleHeldTwiceIsUnstored)
{
    struct Case {
        const char* pszName;
        LONG lFirstChange, lSecondChange;
        bool fUnstoreSecond; // the copy with the higher change number is deleted
        int iLoadChecks;
        int iUnstored; // 0 none, 1 the first, 2 the second
        bool fLogged;
    };
    // The copy with the lower change number loses, whichever was created first: 5 against 7
    // unstores the first, 7 against 5 the second. Load checks decide only whether this is logged,
    // not whether it is done. If the later copy is already deleted, or both numbers are equal,
    // nothing is unstored, and the log stays empty even with checks on.
    const Case aCases[] = {
        {"older first, checks off", 5, 7, false, 0, 1, false}, {"older second, checks on", 7, 5, false, 1, 2, true},
        {"checks 2 also log", 5, 7, false, 2, 1, true},        {"later copy deleted", 5, 7, true, 1, 0, false},
        {"equal change numbers", 6, 6, false, 1, 0, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // Each case damages the model by sharing a surrogate, so the next one starts with a new
        // model.
        NewModel();
        SetDefault("Options", "Load checks", c.iLoadChecks);
        JnObj* pA = NewObj("A");
        JnObj* pB = NewObj("B");
        JnObj* pC = NewObj("C");
        JnTriple* pFirst = NewTrp(pA, pk_VERB_EntIsEnt, pB);
        JnTriple* pSecond = NewTrp(pA, pk_VERB_EntIsEnt, pC);
        ASSERT_TRUE(pFirst && pSecond);
        // The second triple takes over the first one's surrogate, so its change number is passed
        // first.
        ShareSurrogate(pSecond, pFirst, c.lSecondChange, c.lFirstChange);
        if (c.fUnstoreSecond) pSecond->UnStore();
        // Only the repair's own marks count.
        pFirst->SetSysModifiedFlag(0);
        pSecond->SetSysModifiedFlag(0);
        cb().messages.clear();

        mdl().Connect();
        // The qualified call reads the record's own flag and bypasses any override in the triple's
        // class.
        EXPECT_EQ(pFirst->JnObjRecord::fIsStored() != 0, c.iUnstored != 1);
        // The second copy may be unstored by the repair or by the case itself, so both are allowed
        // for.
        EXPECT_EQ(pSecond->JnObjRecord::fIsStored() != 0, c.iUnstored != 2 && !c.fUnstoreSecond);
        if (c.iUnstored) {
            // The repair must also mark the unstored copy as changed by the system.
            EXPECT_TRUE((c.iUnstored == 1 ? pFirst : pSecond)->IsSysModified());
        }
        if (c.fLogged) {
            // The first triple leads to B and the second to C, so the unstored index tells which
            // name is the older one.
            std::string strOlder = c.iUnstored == 1 ? "A/is a/B" : "A/is a/C";
            std::string strLater = c.iUnstored == 1 ? "A/is a/C" : "A/is a/B";
            ASSERT_EQ(cb().MessageIds(), std::vector<int>{kMsgReplacedByLater});
            EXPECT_EQ(cb().messages[0].strText,
                      "E-LCL-1773:Triple '" + strOlder + "' replaced by later copy, '" + strLater +
                          "', sharing Surrogate = " + std::to_string(pFirst->surGetSurrogate()));
        } else {
            EXPECT_TRUE(cb().messages.empty());
        }
    }
}

TEST_F(ConnectTest, AliasTablesAreKeptOnlyWhenTheyMapSomething)
{
    JnAliasTbl* pTable = mdl().pInitAliasTbl(3);
    ASSERT_TRUE(pTable);
    EXPECT_EQ(mdl().pCurAliasTbl(), pTable);
    // An entry that maps 2 to itself changes nothing, so the table counts as empty: evaluation
    // drops it and it can no longer be selected.
    pTable->SetAlias(2, 2);
    EXPECT_EQ(mdl().fEvalCurAliasTbl(), 0);
    EXPECT_EQ(mdl().pCurAliasTbl(), nullptr);
    EXPECT_EQ(mdl().pSetCurAliasTbl(3), nullptr);

    // The pointer is taken anew because the model no longer holds the dropped table.
    pTable = mdl().pInitAliasTbl(3);
    pTable->SetAlias(2, 4);
    EXPECT_EQ(mdl().fEvalCurAliasTbl(), 1);
    EXPECT_EQ(mdl().pSetCurAliasTbl(3), pTable);
    // Made again, the table is emptied rather than doubled.
    EXPECT_EQ(mdl().pInitAliasTbl(3), pTable);
    // The mapping from 2 to 4 is gone, and an id without an entry answers -1.
    EXPECT_EQ(pTable->GetAlias(2), -1);
    // None for the own group model or a negative id.
    EXPECT_EQ(mdl().pSetCurAliasTbl(kOwn), nullptr);
    EXPECT_EQ(mdl().pSetCurAliasTbl(-1), nullptr);

    // The failed selections above leave no current table. Evaluating then returns 0 and raises one
    // assertion, so the recorder must exist before the call to catch it.
    AssertRecorder asserts;
    EXPECT_EQ(mdl().fEvalCurAliasTbl(), 0);
    EXPECT_EQ(asserts.failures().size(), 1u);
}
