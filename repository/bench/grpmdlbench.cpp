// The group model's part of the benchmark: at each size a first group model is made from the
// seed tables in a scratch folder, a new local model of it gets that many entities, each with
// a triple onto the one before, and is saved; the update then writes them all into the group
// model, and a second new local model extracts the whole model again. It prints the time per
// object of the update and of the extraction.
#include "repository/bench/grpmdlbench.h"
#include "repository/bench/benchapp.h"

#include "repository/grpmdl/jngrpmdl.h"
#include "repository/grpmdl/ryextract.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/jnosfile.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace {
constexpr char kPassword[] = "Bench-1";

double dSecondsSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// A verb from entity to entity that neither owns nor inherits.
JnVerb* PlainEntityVerb(JnMetaData& md)
{
    for (JnVerb* p : md.Verbs().Elements())
        if (p->pkGetSourceType() == pk_TYPE_Entity && p->pkGetTargetType() == pk_TYPE_Entity && !p->Owning() &&
            p != pk_VERB_EntIsEnt)
            return p;
    return nullptr;
}

// The stored entities of the open local model.
long CountEntities()
{
    long n = 0;
    pk_TYPE_Entity->Objects().ForEach([&n](JnObj* p) { n += p->JnObjRecord::fIsStored() ? 1 : 0; });
    return n;
}

int OneSize(long nObjects, const std::string& strDir)
{
    BenchApplication app;
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), 0;
    app.callbacks().fQuiet = true;
    std::string strPath = strDir + "/team";
    if (!JnGrpMdl::fCreateFirstModel(strPath.c_str(), 1, kPassword))
        return std::fprintf(stderr, "the group model was not made\n"), 0;
    JnGrpMdl host(strPath.c_str(), "ADMIN", kPassword);
    if (!host.IsConnected()) return std::fprintf(stderr, "the login failed\n"), 0;
    JnVerb* pVerb = PlainEntityVerb(*app.pkMetaData);
    if (!pVerb) return std::fprintf(stderr, "no verb between entities\n"), 0;

    auto pMdl = std::make_unique<JnLocalMdl>();
    if (!pMdl->bDoNewLocalMdl()) return std::fprintf(stderr, "no new local model\n"), 0;
    auto t0 = std::chrono::steady_clock::now();
    JnObj* pPrevious = nullptr;
    long nFailed = 0;
    for (long i = 0; i < nObjects; ++i) {
        char szName[32];
        std::snprintf(szName, sizeof szName, "E%07ld", i);
        JnObj* pObj = pMdl->NewObject(szName, pk_TYPE_Entity, nullptr);
        if (!pObj || (pPrevious && !pMdl->NewTriple(pObj, pVerb->Alias(), pPrevious, nullptr, 1, 1))) ++nFailed;
        pPrevious = pObj;
    }
    if (nFailed) return std::fprintf(stderr, "%ld objects or triples not made\n", nFailed), 0;
    JnOSFile target((strDir + "/local.mdl").c_str());
    if (!pMdl->fSave(target, 1, 0)) return std::fprintf(stderr, "the local model was not saved\n"), 0;
    double dMake = dSecondsSince(t0);

    auto t1 = std::chrono::steady_clock::now();
    if (!host.fUpdateOK()) return std::fprintf(stderr, "the update failed\n"), 0;
    double dUpdate = dSecondsSince(t1);

    pMdl.reset();
    pMdl = std::make_unique<JnLocalMdl>();
    if (!pMdl->bDoNewLocalMdl()) return std::fprintf(stderr, "no second local model\n"), 0;
    auto t2 = std::chrono::steady_clock::now();
    JnContainer<JnGrpMdl> none;
    RyExtract extract(none);
    if (!extract.ExtractAll(&host)) return std::fprintf(stderr, "the extraction failed\n"), 0;
    double dExtract = dSecondsSince(t2);
    long nFound = CountEntities();
    std::printf("%8ld objects: made and saved %7.2f s, update %7.2f s (%6.2f us an object), extraction %7.2f s "
                "(%6.2f us an object), %ld extracted\n",
                nObjects, dMake, dUpdate, dUpdate * 1e6 / static_cast<double>(nObjects), dExtract,
                dExtract * 1e6 / static_cast<double>(nObjects), nFound);
    std::fflush(stdout);
    return nFound == nObjects;
}
} // namespace

int RunGroupModel(const std::vector<int32_t>& sizes)
{
    int iStatus = 0;
    for (long n : sizes) {
        std::string strTemplate = (std::filesystem::temp_directory_path() / "tarn-bench-group-XXXXXX").string();
        if (!mkdtemp(strTemplate.data())) return std::fprintf(stderr, "no scratch folder\n"), 1;
        if (!OneSize(n, strTemplate)) iStatus = 1;
        std::error_code ec;
        std::filesystem::remove_all(strTemplate, ec);
    }
    return iStatus;
}
