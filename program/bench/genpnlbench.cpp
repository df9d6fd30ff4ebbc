// The benchmark of the generation panel: a panel of regions, each with a field shown in an
// edit, is stored; the generation panel is made with "Allocate Fixed Control IDs" on, every
// control's view asked for (each a new fixed id), a control state of each asked for, and the
// ids stored. It prints controls per second, microseconds per control and the peak resident
// memory, then how the cost per control of each run compares with that of the first.
//
//   tarngenpnl_bench [controls ...]   by default 100 1000
#include "program/gen/base/jngenpnl.h"
#include "program/gen/base/jngnr.h"
#include "program/gen/base/genbuildopts.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlelemgen.h"
#include "repository/bench/benchapp.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnpnlobj.h"
#include "repository/property/jnplainlargeprop.h"
#include "repository/query/ryquerystoremgr.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {
long lPeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Panels keep their layouts in plain large properties, read through the panel library.
class PanelBenchCallbacks : public BenchCallbacks {
public:
    JnLargeProperty* pkCreateStructuredLargeProperty(LoadProp& header, int32_t lDataPos, JnObj* pOwner) override
    {
        return new JnPlainLargeProperty(header, lDataPos, pOwner);
    }
    JnLargeProperty* pkCreateStructuredLargeProperty(PropType eType, JnObj* pOwner) override
    {
        return new JnPlainLargeProperty(eType, pOwner);
    }
    JnLargePropertyDataAccessor* pkCreateLargePropertyDataAccessor(JnObj* pObj) override
    {
        return new JnPnlLargePropertyDataAccessor(pObj);
    }
};

// The microseconds per control, negative when the run went wrong.
double Run(int nControls)
{
    BenchApplication app;
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), -1;
    PanelBenchCallbacks callbacks;
    callbacks.fQuiet = true;
    app.pkCallbacks = &callbacks;
    char szDir[] = "/tmp/tarngenpnl_bench.XXXXXX";
    if (!mkdtemp(szDir)) return std::fprintf(stderr, "no folder\n"), -1;
    const std::string strDir = szDir;
    struct Remove {
        std::string str;
        std::filesystem::path previous = std::filesystem::current_path();
        ~Remove()
        {
            std::error_code ec;
            std::filesystem::current_path(previous, ec);
            std::filesystem::remove_all(str, ec);
        }
    } remove{strDir};
    std::filesystem::current_path(strDir);
    callbacks.strBuildFilePath = strDir + "/.bld";
    std::ofstream(callbacks.strBuildFilePath) << "[Options]\nAllocate Fixed Control IDs=1\n";
    ReleaseBuildOptions();
    auto pMdl = std::make_unique<JnLocalMdl>();
    BenchConfigure(*pMdl, *app.pkMetaData, "BENCH", "BENCH");
    RyQueryStoreMgr mgr;
    auto* pObj = dynamic_cast<JnPnlObj*>(pMdl->NewObject("Bench Panel", pk_TYPE_Panel, nullptr));
    if (!pObj) return std::fprintf(stderr, "the panel was not made\n"), -1;
    JnPanel* pLayout = pObj->pkCreateDataInstance(1, PLM_DESIGN);
    if (!pLayout) return std::fprintf(stderr, "the panel has no layout\n"), -1;
    // Each region holds a field and its edit: three controls.
    for (int i = 0; i < nControls / 3; ++i) {
        JnPnlElem* pRegion = pLayout->pkCreateElement(3);
        pRegion->SetName(("Region " + std::to_string(i)).c_str());
        pLayout->fAddPanelElement(pRegion);
        JnPnlElem* pField = pLayout->pkCreateElement(23);
        pRegion->fAddPanelElement(pField);
        pField->fAddPanelElement(pLayout->pkCreateElement(19));
    }
    if (!pLayout->fSave(6)) return std::fprintf(stderr, "the layout was not stored\n"), -1;
    pObj->DeleteDataInstance(1);

    const auto t0 = std::chrono::steady_clock::now();
    int nViews = 0;
    {
        JnGenPnl gen(pObj, nullptr, nullptr, 0, 0, 0);
        for (JnPnlElem* p : gen.rkGetControls()) {
            JnGenPnlElem* pView = gen.pkGetGenPnlElem(p);
            if (pView && gen.iGetControlStateId(pView, 1) > 0) ++nViews;
        }
        if (!gen.fSaveFixedIds()) return std::fprintf(stderr, "the ids were not stored\n"), -1;
    }
    const double dMicros = dMicrosSince(t0);
    const double dPer = nViews ? dMicros / nViews : 0;
    std::printf("controls %d viewed %d | %.1f controls/s %.2f us/control | peak %ld KB\n", nControls, nViews,
                dPer > 0 ? 1e6 / dPer : 0.0, dPer, lPeakKilobytes());
    pObj->DeleteDataInstance(1);
    ReleaseBuildOptions();
    if (nViews < nControls / 3 * 3) return -1;
    return dPer;
}
} // namespace

int main(int argc, char** argv)
{
    std::vector<int> runs;
    for (int i = 1; i < argc; ++i)
        if (std::atoi(argv[i]) > 0) runs.push_back(std::atoi(argv[i]));
    if (runs.empty()) runs = {100, 1000};
    double dFirst = 0;
    for (int nControls : runs) {
        const double d = Run(nControls);
        if (d < 0) return 1;
        if (dFirst == 0)
            dFirst = d;
        else
            std::printf("  per control %d costs %.2f times %d\n", nControls, d / dFirst, runs.front());
    }
    return 0;
}
