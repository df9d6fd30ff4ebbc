// The primary-key order of an entity's relations, pair by pair.
#include "program/tests/programfixture.h"

#include "program/gen/dbgen/jnpkorder.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/ryentvwcache.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/jnapplication.h"
#include "repository/view/jnent.h"
#include "repository/view/jnentvw.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

namespace {
// Reduces a comparison result to -1, 0 or 1, since the cases fix only its direction and not its
// size.
int Sign(int i) { return (i > 0) - (i < 0); }

using PrimaryKeyOrderTest = OpenedProgramTest;

TEST_F(PrimaryKeyOrderTest, RelationsFollowThePrimaryKeyOrder)
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    ASSERT_NE(pMdl, nullptr);
    JnObj* pCustomer = nullptr;
    JnObj* pOrder = nullptr;
    // Both entities come with the opened model; the other objects of the test are created below.
    for (JnObj* p : pk_TYPE_Entity->Objects().Elements()) {
        if (!std::strcmp(p->pszGetName(), "Customer")) pCustomer = p;
        if (!std::strcmp(p->pszGetName(), "Order")) pOrder = p;
    }
    ASSERT_TRUE(pCustomer && pOrder);
    JnObj* pRegion = pMdl->NewObject("Region", pk_TYPE_Entity, nullptr);
    JnObj* pNext = pMdl->NewObject("Next", pk_TYPE_System, nullptr);
    JnObj* pPrevious = pMdl->NewObject("Previous", pk_TYPE_System, nullptr);
    ASSERT_TRUE(pRegion && pNext && pPrevious);
    // Order is linked before Region, and the cases below expect it to come first of the two.
    ASSERT_TRUE(pMdl->CreateTriple(pCustomer, pk_VERB_EntOwnedEnt, pOrder, 1));
    ASSERT_TRUE(pMdl->CreateTriple(pCustomer, pk_VERB_EntOwnedEnt, pRegion, 1));
    // Known by four fields: without a seek, seeking the next, and two seeking the previous.
    const std::pair<const char*, JnObj*> keys[] = {
        {"K1", nullptr}, {"K2", pNext}, {"K3", pPrevious}, {"K4", pPrevious}};
    for (const auto& [pszName, pSeek] : keys) {
        JnObj* pField = pMdl->NewObject(pszName, pk_TYPE_Field, nullptr);
        // A field that could not be created gives a null key, so the one assertion below covers
        // both steps.
        JnTriple* pKey = pField ? pMdl->CreateTriple(pCustomer, pk_VERB_EntKnownFld, pField, 1) : nullptr;
        ASSERT_NE(pKey, nullptr);
        if (pSeek) {
            // The seek hangs on the key's triple, not on the field: it belongs to this entity's
            // use of the field.
            ASSERT_TRUE(pMdl->CreateTriple(pKey, pk_VERB_TrpSeekSys, pSeek, 1));
        }
    }
    JnObj* pName = pMdl->NewObject("Name", pk_TYPE_Field, nullptr);
    // Name is linked by "has" instead of "known by", which gives the cases a relation from another
    // group.
    ASSERT_TRUE(pName && pMdl->CreateTriple(pCustomer, pk_VERB_EntHasFld, pName, 1));
    JnObj* pView = pMdl->NewObject("All Customers", pk_TYPE_View, pCustomer);
    ASSERT_TRUE(pView && pMdl->CreateTriple(pCustomer, pk_VERB_EntViewVw, pView, 1));

    RyQueryStoreClient client(0);
    client.GetQueryStore();
    JnEntVw* pVw = RyEntVwCache::GetJnEntVw(pView, 1, 0);
    ASSERT_NE(pVw, nullptr);
    // Relations by the name of their target, so that the cases can name them. The key is a copy,
    // which matters because szName is reused on each pass.
    std::map<std::string, JnEntRel*> relations;
    // Walks the groups from the first to the last named here, both included, as the relations
    // under test are spread over several of them.
    for (int g = Rel_OwnedBy; g <= Rel_Aggregated; ++g)
        for (JnEntRel* pRel : pVw->pkGetEntity()->rkGetRelations(static_cast<Rel_Group>(g))) {
            char szName[JnQryObj::kNameBufLen];
            relations[pRel->pkGetRelationTriple()->pkGetTarget()->pszGetName(szName)] = pRel;
        }
    // Checked first because indexing the map with a missing name would add a null relation and
    // pass it to the comparison.
    for (const char* psz : {"Order", "Region", "K1", "K2", "K3", "K4", "Name"})
        ASSERT_TRUE(relations.count(psz)) << psz;

    struct Case {
        const char* pszA;
        const char* pszB;
        // Negative when A sorts before B, positive when after, 0 when neither goes first.
        int iSign;
    };
    // Several pairs also appear reversed, as K1 with K2 and K2 with K1, since a sort needs the
    // comparison to change sign when its sides are swapped. The chain K1, K2, K3, K4 goes through
    // no seek, then Next, then Previous twice, where only the rank is left to decide.
    const Case cases[] = {
        {"Order", "K1", -1},                       // owned-by first
        {"K2", "Region", 1},                       // owned-by first, either side
        {"Order", "Region", -1},                   // two owned-by: by rank
        {"K1", "K2", -1},                          // without a seek first
        {"K2", "K1", 1},         {"K2", "K3", -1}, // seeking "Next" first
        {"K3", "K2", 1},         {"K3", "K4", -1}, // the same seek: by rank
        {"K1", "Name", 0},                         // known-by and has: two other groups are equal
    };
    // The names are added to a failure's message because the signs alone would not tell which pair
    // went wrong.
    for (const Case& c : cases)
        EXPECT_EQ(Sign(iJnSortPrimaryKeyRelations(relations[c.pszA], relations[c.pszB])), c.iSign)
            << c.pszA << " against " << c.pszB;
}
} // namespace
