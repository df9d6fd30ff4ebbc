// The component manager's part of the benchmark: at each size that many interfaces and as many
// components, each with a UUID of its own, are made through the checked path in packages of
// up to 1,000 (the check of a new name walks what its scope already scopes); then interfaces
// are looked up by IID in their package and components by CLSID, each lookup on its own. It
// prints the time per lookup of each kind.
#include "repository/bench/cmpmgrbench.h"
#include "repository/bench/benchapp.h"

#include "repository/cmpmgr/rycomimport.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/ryquerystoremgr.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr long kLookups = 1000;
constexpr long kPerPackage = 1000;

GUID Uuid(long i, WORD wKind)
{
    GUID guid{static_cast<DWORD>(0x5E7A0000u + static_cast<DWORD>(i)), 0x1234, wKind, {0x80, 0, 0, 0, 0, 0, 0, 1}};
    return guid;
}

int LookupOneSize(long nInterfaces)
{
    BenchApplication app;
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), 0;
    RyQueryStoreMgr storeMgr;
    auto pMdl = std::make_unique<JnLocalMdl>();
    JnLocalMdl& mdl = *pMdl;
    app.callbacks().fQuiet = true;
    BenchConfigure(mdl, *app.pkMetaData, "BENCH", "BENCH");
    std::vector<JnObj*> packages;
    for (long i = 0; i * kPerPackage < nInterfaces; ++i)
        packages.push_back(mdl.NewObject(("Lib" + std::to_string(i)).c_str(), pk_TYPE_Package, nullptr));
    for (JnObj* p : packages)
        if (!p) return std::fprintf(stderr, "a package was not made\n"), 0;
    long nFailed = 0;
    auto Trp = [&](JnObj* pSource, JnVerb* pVerb, JnObj* pTarget) {
        if (!pSource || !pTarget || !mdl.NewTriple(pSource, pVerb->Alias(), pTarget, nullptr, 1, 1)) ++nFailed;
    };
    auto Uuids = [&](JnObjType* pType, JnVerb* pOwning, JnVerb* pUuid, WORD wKind, const char* pszPrefix) {
        for (long i = 0; i < nInterfaces; ++i) {
            JnObj* pPackage = packages[static_cast<size_t>(i / kPerPackage)];
            JnObj* pObj = mdl.NewObject((pszPrefix + std::to_string(i)).c_str(), pType, pPackage);
            Trp(pPackage, pOwning, pObj);
            RyString strName = RyComponentManager::UUIDName(Uuid(i, wKind));
            Trp(pObj, pUuid, mdl.NewObject(strName, pk_TYPE_Name, nullptr));
        }
    };
    Uuids(pk_TYPE_Interface, pk_VERB_PkgInterfaceInt, pk_VERB_IntUUIDNme, 0x0001, "I");
    Uuids(pk_TYPE_Component, pk_VERB_PkgComponentCom, pk_VERB_ComUUIDNme, 0x0002, "C");
    if (nFailed) return std::fprintf(stderr, "%ld triples not created\n", nFailed), 0;
    std::vector<std::unique_ptr<RyPackage>> wrappers;
    for (JnObj* p : packages) wrappers.push_back(std::make_unique<RyPackage>(nullptr, p));
    long nFound = 0;
    long lStep = nInterfaces / kLookups ? nInterfaces / kLookups : 1;
    auto t0 = std::chrono::steady_clock::now();
    for (long i = 0; i < kLookups; ++i) {
        long k = (i * lStep) % nInterfaces;
        nFound += RyComponentManager::GetInterfaceObj(wrappers[static_cast<size_t>(k / kPerPackage)].get(),
                                                      Uuid(k, 0x0001)) != nullptr;
    }
    double dInterface = dMicrosSince(t0) / kLookups;
    auto t1 = std::chrono::steady_clock::now();
    for (long i = 0; i < kLookups; ++i)
        nFound += RyComponentManager::GetComponentObj(Uuid((i * lStep) % nInterfaces, 0x0002)) != nullptr;
    double dComponent = dMicrosSince(t1) / kLookups;
    std::printf("%8ld interfaces and components: by IID %8.2f us, by CLSID %8.2f us a lookup (%ld of %ld found)\n",
                nInterfaces, dInterface, dComponent, nFound, 2 * kLookups);
    std::fflush(stdout);
    return nFound == 2 * kLookups;
}
} // namespace

int RunUUIDLookups(const std::vector<int32_t>& sizes)
{
    int iStatus = 0;
    for (long n : sizes)
        if (!LookupOneSize(n)) iStatus = 1;
    return iStatus;
}
