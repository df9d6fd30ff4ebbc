// The benchmark of the query engine, built with the tests and never run by them: models of
// growing size (entities in inheritance chains of 10, each with a few triples and a scoped
// object) are queried object by object, every effective triple walked, and the time per
// object is printed, with that of the object at the end of a chain in a fresh store.
#include "repository/tests/model_fixture.h"

#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "testsupport/testquerystore.h"

#include "platform/ryutil/jncontainer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
constexpr int kChain = 10;

double dMicrosSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}
} // namespace

class QueryBench : public ModelTest {
protected:
    // An object read as the load reads it: numbered, stored, past the creation checks.
    JnObj* Load(JnObjType* pType, const std::string& strName, JnObj* pScope)
    {
        JnObjRecord record;
        record.SetTypeId(pType->iGetId());
        record.SetName(strName.c_str());
        record.surSetSurrogate(Sur(kOwn, ++m_iNext));
        record.SetStored(1);
        record.rsurGetUserSur() = m_pUser->iGetId();
        JnObj* pObj = mdl().LoadObj(pType, record);
        pObj->Connect();
        pObj->CpyGrpPermission(1, 1, 1);
        if (pScope) {
            pObj->SetScopingObj(pScope);
            pScope->AddToScopedChain(pObj);
        }
        return pObj;
    }

    // Entities in chains of 10, each with a count, a message and a scoped set: three
    // objects an entity (the count's numbers shared). The entities, in creation order.
    std::vector<JnObj*> Build(int iObjects)
    {
        std::vector<JnObj*> entities;
        std::vector<JnObj*> numbers;
        for (int i = 0; i < 10; ++i) numbers.push_back(Load(pk_TYPE_Number, std::to_string(i + 1), nullptr));
        int iEntities = iObjects / 3;
        JnObj* pPrevious = nullptr;
        for (int i = 0; i < iEntities; ++i) {
            JnObj* pEnt = Load(pk_TYPE_Entity, "E" + std::to_string(i), nullptr);
            JnObj* pMsg = Load(pk_TYPE_Message, "M" + std::to_string(i), nullptr);
            Load(pk_TYPE_Set, "S" + std::to_string(i % kChain), pEnt);
            ForceTrp(pEnt, pk_VERB_EntCountNbr, numbers[i % 10]);
            ForceTrp(pEnt, pk_VERB_EntMessageMsg, pMsg);
            if (i % kChain) ForceTrp(pEnt, pk_VERB_EntIsEnt, pPrevious);
            pPrevious = pEnt;
            entities.push_back(pEnt);
        }
        return entities;
    }

    int m_iNext = 0;
};

TEST_F(QueryBench, TimePerObjectGrowsLinearly)
{
    ASSERT_TRUE(pk_VERB_EntCountNbr && pk_VERB_EntMessageMsg && pk_VERB_EntIsEnt && pk_TYPE_Message);
    std::vector<int> sizes = {10000, 50000, 100000};
    if (const char* psz = std::getenv("TARN_QUERY_BENCH_SIZES")) {
        sizes.clear();
        for (std::string str = psz; !str.empty();) {
            size_t n = str.find(' ');
            sizes.push_back(std::atoi(str.substr(0, n).c_str()));
            str = n == std::string::npos ? "" : str.substr(n + 1);
        }
    }
    std::printf("%10s %10s %14s %14s %16s\n", "objects", "entities", "triples", "us/object", "us/end of chain");
    for (int iSize : sizes) {
        NewModel();
        m_iNext = 0;
        std::vector<JnObj*> entities = Build(iSize);
        auto pStore = TestQueryStores::Make();
        long lTriples = 0;
        auto t0 = std::chrono::steady_clock::now();
        for (JnObj* pEnt : entities) {
            JnQryObj* pQry = pStore->pkQueryReal(pEnt);
            JnContainer<JnQryTrp> all;
            pQry->iQueryTriples(all, nullptr, 1, 1);
            for (JnQryTrp* t : all) lTriples += t->pkGetTarget() != nullptr;
            JnContainer<JnQryObj> scoped;
            pQry->iQueryObjects(scoped, nullptr, nullptr, 0);
        }
        double dPerObject = dMicrosSince(t0) / static_cast<double>(entities.size());
        auto pFresh = TestQueryStores::Make();
        JnObj* pEnd = entities[(entities.size() / kChain) * kChain - 1];
        auto t1 = std::chrono::steady_clock::now();
        JnContainer<JnQryTrp> all;
        pFresh->pkQueryReal(pEnd)->iQueryTriples(all, nullptr, 1, 1);
        double dEnd = dMicrosSince(t1);
        std::printf("%10d %10zu %14ld %14.2f %16.2f\n", iSize, entities.size(), lTriples, dPerObject, dEnd);
        pStore.reset();
        pFresh.reset();
    }
}
