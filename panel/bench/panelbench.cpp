// The benchmark of panel elements: at each size it builds a panel of that many fields in
// regions of 100 and reads every property of every field through the search order, then
// prints the time of the build and of the reads per field.
//
//   rypanel_bench [fields ...]   the sizes, by default 1000 10000
#include "panel/data/jnpanel.h"
#include "panel/win/jnpnldevice.h"

#include "repository/bench/benchapp.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr int kRegionSize = 100;

int Run(int32_t nFields, double& dPerField)
{
    BenchApplication app;
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), 1;
    auto pMdl = std::make_unique<JnLocalMdl>();
    app.callbacks().fQuiet = true;
    BenchConfigure(*pMdl, *app.pkMetaData, "BENCH", "BENCH");
    JnObj* pObj = pMdl->NewObject("Order Panel", pk_TYPE_Panel, nullptr);
    int iResult = 0;
    {
        JnPanel panel(pObj);
        if (panel.iGetStatus() != 0) return std::fprintf(stderr, "the panel type tables did not load\n"), 1;
        auto t0 = std::chrono::steady_clock::now();
        std::vector<JnPnlElem*> fields;
        JnPnlElem* pRegion = nullptr;
        for (int32_t i = 0; i < nFields; ++i) {
            if (i % kRegionSize == 0) {
                pRegion = panel.pkCreateElement(3);
                pRegion->SetName(("Region " + std::to_string(i / kRegionSize)).c_str());
                pRegion->fSetPropertyValue(13, static_cast<LONG>(0x102030));
                panel.fAddPanelElement(pRegion);
            }
            JnPnlElem* pField = panel.pkCreateElement(23);
            pField->SetName(("Field " + std::to_string(i)).c_str());
            pField->fSetPropertyValue(5, ("Field " + std::to_string(i)).c_str());
            pRegion->fAddPanelElement(pField);
            fields.push_back(pField);
        }
        const double dBuild = dMicrosSince(t0);
        t0 = std::chrono::steady_clock::now();
        int64_t nFound = 0;
        for (JnPnlElem* pField : fields)
            for (const auto& pDef : pField->pkGetElementInfo()->rkGetPropertyDefs())
                if (pField->ReadValue(pDef->iGetId())) ++nFound;
        const double dRead = dMicrosSince(t0);
        dPerField = dRead / nFields;
        std::printf("%8d fields: build %9.0f us (%.2f us per field), read %9.0f us (%.2f us per field, %lld "
                    "values found)\n",
                    nFields, dBuild, dBuild / nFields, dRead, dPerField, static_cast<long long>(nFound));
        if (nFound == 0) iResult = 1;
    }
    JnPnlDevice::ResetPanelDevices();
    return iResult;
}
} // namespace

int main(int argc, char** argv)
{
    std::vector<int32_t> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(static_cast<int32_t>(std::atol(argv[i])));
    if (sizes.empty()) sizes = {1000, 10000};
    int iResult = 0;
    double dFirst = 0;
    for (int32_t n : sizes) {
        double d = 0;
        iResult |= Run(n, d);
        if (dFirst == 0)
            dFirst = d;
        else
            std::printf("  per field at %d: %.2f times that at %d\n", n, d / dFirst, sizes.front());
    }
    return iResult;
}
