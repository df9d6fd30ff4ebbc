// The fan part of the benchmark: at each size one entity gets that many fields through the
// checked create (JnLocalMdl::CreateTriple with its checks), all triples of one verb from one
// source, as a user's entity of many fields or a list of many members has them. It prints the
// time per triple, checks that the source's triples are numbered in their order within the
// bounds of a sequence number, and compares each size's time per triple with the first's:
// more than 1.2 times (12 times the time for 10 times the triples) fails.
#include "repository/bench/fanbench.h"
#include "repository/bench/benchapp.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr double kBound = 1.2;

// The microseconds per triple, negative when the run went wrong.
double OneFan(int32_t nTriples)
{
    BenchApplication app;
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), -1;
    auto pMdl = std::make_unique<JnLocalMdl>();
    JnLocalMdl& mdl = *pMdl;
    app.callbacks().fQuiet = true;
    BenchConfigure(mdl, *app.pkMetaData, "BENCH", "BENCH");
    app.callbacks().fQuiet = false;
    app.callbacks().iMessages = 0;
    JnObj* pEntity = mdl.NewObject("Wide Entity", pk_TYPE_Entity, nullptr);
    if (!pEntity) return std::fprintf(stderr, "the entity was not made\n"), -1;
    std::vector<JnObj*> fields;
    fields.reserve(static_cast<size_t>(nTriples));
    for (int32_t i = 0; i < nTriples; ++i)
        if (JnObj* p = mdl.NewObject(("Field " + std::to_string(i)).c_str(), pk_TYPE_Field, nullptr))
            fields.push_back(p);
    int32_t nMade = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (JnObj* pField : fields)
        if (mdl.CreateTriple(pEntity, pk_VERB_EntHasFld, pField, 1)) ++nMade;
    double dPer = dMicrosSince(t0) / nTriples;
    // Every triple in the order made, numbered upwards within the bounds.
    bool fOrdered = true;
    LONG lLast = 0;
    size_t i = 0;
    for (JnTriple* p = pEntity->pkGetLoadedTriples(); p; p = p->pkNext(), ++i) {
        if (i >= fields.size() || p->pobjGetTarget() != fields[i] || p->lGetSeqNo() <= lLast) fOrdered = false;
        lLast = p->lGetSeqNo();
    }
    bool fOk = nMade == nTriples && fOrdered && i == fields.size() && app.callbacks().iMessages == 0;
    std::printf("%9d triples of one verb from one source: %8.3f us a triple, %8.3f s%s\n", nTriples, dPer,
                dPer * nTriples / 1e6, fOk ? "" : "  (failed: not all made, or out of order)");
    std::fflush(stdout);
    return fOk ? dPer : -1;
}
} // namespace

int RunFans(const std::vector<int32_t>& sizes)
{
    int iStatus = 0;
    double dFirst = 0;
    for (int32_t n : sizes) {
        double d = OneFan(n);
        if (d < 0) return 1;
        if (dFirst == 0) {
            dFirst = d;
            continue;
        }
        double dRatio = d / dFirst;
        std::printf("  a triple of %d costs %.2f times one of %d (%d triples take %.1f times as long)%s\n", n, dRatio,
                    sizes.front(), n, dRatio * n / sizes.front(), dRatio > kBound ? "  (more than 1.2: failed)" : "");
        if (dRatio > kBound) iStatus = 1;
    }
    return iStatus;
}
