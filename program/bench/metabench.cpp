// The benchmark of the meta loops: at each size a model gets that many fields, named in no
// order, and an object loop over the type Field is begun and stepped to its end through the
// meta-code context, as a generator expands it; the time of the loop and per object is
// printed, then how the cost per object of each size compares with that of the first.
//
//   tarnapp_bench [objects ...]   the sizes, by default 1000 10000
#include "program/gen/base/jnadmetactx.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/bench/benchapp.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/query/ryquerystoremgr.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {
class BenchHost : public JnADMetaHost {
public:
    JnObj* pobjGetMetaFunction() override { return pFunction; }
    RyVariableStore* pkGetMetaVariableStore() override { return nullptr; }
    JnADMemStr* pkGetMetaDiagram() override { return nullptr; }
    JnObj* pFunction = nullptr;
};

// The loop over n fields; the microseconds per object, negative when the loop went wrong.
double Run(int32_t n)
{
    BenchApplication app;
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), -1;
    auto pMdl = std::make_unique<JnLocalMdl>();
    app.callbacks().fQuiet = true;
    BenchConfigure(*pMdl, *app.pkMetaData, "BENCH", "BENCH");
    RyQueryStoreMgr mgr;
    JnADTable table(1);
    BenchHost host;
    host.pFunction = pMdl->NewObject("Generated", pk_TYPE_Function, nullptr);
    // Names in a scrambled order, so that the loop's sort has work to do.
    uint32_t uSeed = 12345;
    for (int32_t i = 0; i < n; ++i) {
        uSeed = uSeed * 1103515245u + 12345u;
        const std::string str = "Field " + std::to_string(uSeed % 1000000007u) + " " + std::to_string(i);
        if (!pMdl->NewObject(str.c_str(), pk_TYPE_Field, nullptr)) return std::fprintf(stderr, "no field\n"), -1;
    }
    std::unique_ptr<JnADBlock> pRoot(
        JnADBlock::pkNewBlock(BLK_SEQUENCE, 1, nullptr, host.pFunction, nullptr, 0, host.pFunction));
    JnADBlock* pLoop =
        JnADBlock::pkNewBlock(BLK_INSTRUCTION, 1, pRoot.get(), host.pFunction, nullptr, 0, host.pFunction);
    pRoot->AddChild(pLoop);
    JnADOperation op;
    op.SetCode(AD_META_OBJECTS);
    auto* pType = new JnADParameter;
    pType->SetObjectType(pk_TYPE_Field);
    pType->SetOwner(host.pFunction, pLoop, nullptr);
    op.AddParameter(pType);
    static_cast<JnADInstruction*>(pLoop)->SetOperation(1, &op, nullptr);

    JnADMetaContext context(&host);
    context.rkGetClient().GetQueryStore();
    const auto t0 = std::chrono::steady_clock::now();
    int32_t nVisited = 0;
    if (context.fBeginMetaLoop(pLoop))
        while (context.fNextMetaLoop())
            if (context.pobjGetLoopObject()) ++nVisited;
    const double dMicros = dMicrosSince(t0);
    std::printf("objects %d visited %d | loop %.4f s %.3f us/object\n", n, nVisited, dMicros / 1e6,
                dMicros / static_cast<double>(n));
    if (nVisited != n) return -1;
    return dMicros / static_cast<double>(n);
}
} // namespace

int main(int argc, char** argv)
{
    std::vector<int32_t> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(static_cast<int32_t>(std::atol(argv[i])));
    if (sizes.empty()) sizes = {1000, 10000};
    double dFirst = 0;
    for (int32_t n : sizes) {
        const double d = Run(n);
        if (d < 0) return 1;
        if (dFirst == 0)
            dFirst = d;
        else
            std::printf("  per object %d costs %.2f times %d\n", n, d / dFirst, sizes.front());
    }
    return 0;
}
