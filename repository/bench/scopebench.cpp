// The scope's part of the benchmark: at each size one package gets that many interfaces
// through the checked path (each new name checked against what the package scopes), then they
// are taken out of the package's scoped objects one by one, oldest first, as moving an object
// to another scope does. It prints the time per object of each phase. The package's owning
// triples are left out: a source's list of that many triples of one verb is a cost of its own.
#include "repository/bench/scopebench.h"
#include "repository/bench/benchapp.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjchain.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {
int OneScope(int32_t nObjects)
{
    BenchApplication app;
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), 0;
    auto pMdl = std::make_unique<JnLocalMdl>();
    JnLocalMdl& mdl = *pMdl;
    app.callbacks().fQuiet = true;
    BenchConfigure(mdl, *app.pkMetaData, "BENCH", "BENCH");
    app.callbacks().fQuiet = false;
    app.callbacks().iMessages = 0;
    JnObj* pPackage = mdl.NewObject("Lib", pk_TYPE_Package, nullptr);
    if (!pPackage) return std::fprintf(stderr, "the package was not made\n"), 0;
    std::vector<JnObj*> objects;
    objects.reserve(static_cast<size_t>(nObjects));
    int32_t nFailed = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (int32_t i = 0; i < nObjects; ++i) {
        if (JnObj* pObj = mdl.NewObject(("I" + std::to_string(i)).c_str(), pk_TYPE_Interface, pPackage))
            objects.push_back(pObj);
        else
            ++nFailed;
    }
    double dCreate = dMicrosSince(t0) / nObjects;
    auto t1 = std::chrono::steady_clock::now();
    for (JnObj* pObj : objects) pPackage->RmvFromScopedChain(pObj);
    double dRemove = dMicrosSince(t1) / nObjects;
    bool fOk = nFailed == 0 && !pPackage->pkGetScopedChain() && app.callbacks().iMessages == 0;
    std::printf("%9d objects in one scope: create %8.2f us, remove %8.3f us an object%s\n", nObjects, dCreate, dRemove,
                fOk ? "" : "  (failed)");
    std::fflush(stdout);
    return fOk;
}
} // namespace

int RunScopes(const std::vector<int32_t>& sizes)
{
    int iStatus = 0;
    for (int32_t n : sizes)
        if (!OneScope(n)) iStatus = 1;
    return iStatus;
}
