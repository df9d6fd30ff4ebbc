// The benchmark of a region in step with the model: at each size the panel object's region
// for a variable shows that many fields; the region element is re-synchronised once to make
// its fields, once more with every field matched, and then discarded with its fields. It
// prints the time of each per field, and per field against the first size: a linear region
// keeps the ratios near 1.
//
//   rypanel_region_bench [fields ...]   the sizes, by default 500 1000 2000 4000
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/main/jnpnlutils.h"
#include "panel/prop/jnsvalues.h"
#include "panel/win/jnpnldevice.h"

#include "repository/bench/benchapp.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnpnlobj.h"
#include "repository/query/ryquerystoremgr.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {
// Microseconds per field of the first re-sync, the matched one and the discard.
int Run(int32_t nFields, std::array<double, 3>& perField)
{
    BenchApplication app;
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), 1;
    auto pMdl = std::make_unique<JnLocalMdl>();
    app.callbacks().fQuiet = true;
    BenchConfigure(*pMdl, *app.pkMetaData, "BENCH", "BENCH");
    RyQueryStoreMgr queries;
    JnPnlObjStore::ResetPnlObjStore();
    auto* pObj = dynamic_cast<JnPnlObj*>(pMdl->NewObject("Region Panel", pk_TYPE_Panel, nullptr));
    JnObj* pVariable = pMdl->NewObject("Order", pk_TYPE_Variable, nullptr);
    if (!pObj || !pVariable || !pObj->pkGetCreateRegion(pVariable))
        return std::fprintf(stderr, "the panel object's region could not be made\n"), 1;
    for (int32_t i = 0; i < nFields; ++i) {
        JnObj* pField = pMdl->NewObject(("Field " + std::to_string(i)).c_str(), pk_TYPE_Field, nullptr);
        if (!pField || !fAddObjectToPanel(pObj, pField, "Order", pVariable->surGetSurrogate()))
            return std::fprintf(stderr, "field %d could not be shown\n", i), 1;
    }
    int iResult = 0;
    {
        JnPanel panel(pObj);
        if (panel.iGetStatus() != 0) return std::fprintf(stderr, "the panel type tables did not load\n"), 1;
        JnPnlElem* pRegion = panel.pkCreateElement(3);
        panel.fAddPanelElement(pRegion);
        JnSvJnObj value;
        value.SetObj(pVariable);
        pRegion->fSetPropertyValue(67, &value, nullptr);
        auto t0 = std::chrono::steady_clock::now();
        if (!pRegion->fReSync(0)) iResult = 1;
        perField[0] = dMicrosSince(t0) / nFields;
        const int nMade = pRegion->rkGetChildren().iGetLength();
        t0 = std::chrono::steady_clock::now();
        if (!pRegion->fReSync(0)) iResult = 1;
        perField[1] = dMicrosSince(t0) / nFields;
        if (nMade != nFields || pRegion->rkGetChildren().iGetLength() != nFields) {
            std::fprintf(stderr, "%d fields made, %d kept, for %d\n", nMade, pRegion->rkGetChildren().iGetLength(),
                         nFields);
            iResult = 1;
        }
        panel.fRemove(pRegion);
        t0 = std::chrono::steady_clock::now();
        panel.DiscardElement(pRegion);
        perField[2] = dMicrosSince(t0) / nFields;
        std::printf("%8d fields: made %.2f us, matched %.2f us, discarded %.2f us per field\n", nFields, perField[0],
                    perField[1], perField[2]);
    }
    JnPnlObjStore::ResetPnlObjStore();
    JnPnlDevice::ResetPanelDevices();
    return iResult;
}
} // namespace

int main(int argc, char** argv)
{
    std::vector<int32_t> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(static_cast<int32_t>(std::atol(argv[i])));
    if (sizes.empty()) sizes = {500, 1000, 2000, 4000};
    int iResult = 0;
    std::array<double, 3> first{};
    for (int32_t n : sizes) {
        std::array<double, 3> d{};
        iResult |= Run(n, d);
        if (first[0] == 0) {
            first = d;
            continue;
        }
        std::printf("  per field at %d, times that at %d: made %.2f, matched %.2f, discarded %.2f\n", n, sizes.front(),
                    d[0] / first[0], d[1] / first[1], d[2] / first[2]);
    }
    return iResult;
}
