// The query engine's part of the benchmark: at each size a model of entities in inheritance
// chains of 10 (each with a count, a message and a scoped set: three objects an entity) is
// made through the checked path, then every entity is queried in a fresh store with all its
// effective triples walked and its scoped objects gathered. It prints the time per entity,
// and that of the entity at the end of a chain alone in another fresh store.
#include "repository/bench/querybench.h"
#include "repository/bench/benchapp.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"

#include "platform/ryutil/jncontainer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr long kChain = 10;

// One size: the figures of its line; 0 when the model could not be made.
int QueryOneSize(long nObjects)
{
    BenchApplication app;
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), 0;
    auto pMdl = std::make_unique<JnLocalMdl>();
    JnLocalMdl& mdl = *pMdl;
    app.callbacks().fQuiet = true;
    BenchConfigure(mdl, *app.pkMetaData, "BENCH", "BENCH");
    std::vector<JnObj*> numbers;
    for (int i = 1; i <= 10; ++i) numbers.push_back(mdl.NewObject(std::to_string(i).c_str(), pk_TYPE_Number, nullptr));
    long nEntities = std::max(kChain, nObjects / 3);
    std::vector<JnObj*> entities;
    entities.reserve(static_cast<size_t>(nEntities));
    long nFailed = 0;
    auto Trp = [&](JnObj* pSource, JnVerb* pVerb, JnObj* pTarget) {
        if (!pSource || !pTarget || !mdl.NewTriple(pSource, pVerb->Alias(), pTarget, nullptr, 1, 1)) ++nFailed;
    };
    for (long i = 0; i < nEntities; ++i) {
        JnObj* pEnt = mdl.NewObject(("E" + std::to_string(i)).c_str(), pk_TYPE_Entity, nullptr);
        JnObj* pMsg = mdl.NewObject(("M" + std::to_string(i)).c_str(), pk_TYPE_Message, nullptr);
        if (!pEnt || !pMsg || !mdl.NewObject(("S" + std::to_string(i % kChain)).c_str(), pk_TYPE_Set, pEnt))
            return std::fprintf(stderr, "entity %ld not created\n", i), 0;
        Trp(pEnt, pk_VERB_EntCountNbr, numbers[static_cast<size_t>(i % 10)]);
        Trp(pEnt, pk_VERB_EntMessageMsg, pMsg);
        if (i % kChain) Trp(pEnt, pk_VERB_EntIsEnt, entities.back());
        entities.push_back(pEnt);
    }
    if (nFailed) std::fprintf(stderr, "%ld triples not created\n", nFailed);
    auto pStore = JnQrySto::MakeUnshared();
    long nTriples = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (JnObj* pEnt : entities) {
        JnQryObj* pQry = pStore->pkQueryReal(pEnt);
        JnContainer<JnQryTrp> all;
        pQry->iQueryTriples(all, nullptr, 1, 1);
        for (JnQryTrp* t : all) nTriples += t->pkGetTarget() != nullptr;
        JnContainer<JnQryObj> scoped;
        pQry->iQueryObjects(scoped, nullptr, nullptr, 0);
    }
    double dPerEntity = dMicrosSince(t0) / static_cast<double>(entities.size());
    auto pFresh = JnQrySto::MakeUnshared();
    JnObj* pEnd = entities[static_cast<size_t>((nEntities / kChain) * kChain - 1)];
    auto t1 = std::chrono::steady_clock::now();
    JnContainer<JnQryTrp> all;
    pFresh->pkQueryReal(pEnd)->iQueryTriples(all, nullptr, 1, 1);
    double dEnd = dMicrosSince(t1);
    std::printf("%9ld %9ld %10ld %10.2f %12.2f%s\n", nEntities * 3 + 10, nEntities, nTriples, dPerEntity, dEnd,
                nFailed ? "  (failed: triples missing)" : "");
    std::fflush(stdout);
    pStore.reset();
    pFresh.reset();
    pMdl.reset();
    return nFailed ? 0 : 1;
}
} // namespace

int RunQueries(const std::vector<int32_t>& sizes)
{
    std::printf("Query engine benchmark: entities in inheritance chains of 10, three objects an entity;\n"
                "times in microseconds per entity queried with every effective triple walked.\n\n");
    std::printf("%9s %9s %10s %10s %12s\n", "objects", "entities", "triples", "us/entity", "us/chain end");
    int iStatus = 0;
    for (long n : sizes)
        if (!QueryOneSize(n)) iStatus = 1;
    return iStatus;
}
