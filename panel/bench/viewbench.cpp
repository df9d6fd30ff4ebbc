// The benchmark of a Windows panel's view on an offscreen canvas: at each size the panel holds
// that many push buttons; the view makes their window elements, redraws them unchanged, redraws
// them after every button's text changed, and refreshes each one. It prints the time of each per
// element, and per element against the first size: a linear view keeps the ratios near 1.
//
//   rypanel_view_bench [elements ...]   the sizes, by default 500 1000 2000 4000
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/prop/jnsvalues.h"
#include "panel/view/jnpnlview.h"
#include "panel/win/jnpnldevice.h"
#include "panel/win/jnwinpnlelem.h"

#include "platform/rygui/ryframe.h"
#include "platform/rygui/ryguiapp.h"
#include "repository/bench/benchapp.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnpnlobj.h"
#include "repository/query/ryquerystoremgr.h"

#include <QApplication>
#include <QtGlobal>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {
void SetPixels(JnPnlElem* p, int iPropId, int a, int b)
{
    std::unique_ptr<JnSvPoint> pValue(iPropId == 1 ? new JnSvSize : new JnSvPoint);
    pValue->SetPair(a, b);
    p->pkGetPanel()->ConvertUnits(p, 0, pValue.get());
    p->fSetPropertyValue(iPropId, pValue.get(), nullptr);
}

// Microseconds per element of the creation, the unchanged redraw, the redraw of changed
// elements and the refresh of each.
int Run(int32_t nElems, std::array<double, 4>& perElem)
{
    BenchApplication app;
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), 1;
    auto pMdl = std::make_unique<JnLocalMdl>();
    app.callbacks().fQuiet = true;
    BenchConfigure(*pMdl, *app.pkMetaData, "BENCH", "BENCH");
    RyQueryStoreMgr queries;
    JnPnlObjStore::ResetPnlObjStore();
    auto* pObj = dynamic_cast<JnPnlObj*>(pMdl->NewObject("View Panel", pk_TYPE_Panel, nullptr));
    if (!pObj) return std::fprintf(stderr, "the panel object could not be made\n"), 1;
    int iResult = 0;
    {
        JnPanel panel(pObj);
        if (panel.iGetStatus() != 0) return std::fprintf(stderr, "the panel type tables did not load\n"), 1;
        panel.SetCurrentFilter(nullptr);
        std::vector<JnPnlElem*> buttons;
        for (int32_t i = 0; i < nElems; ++i) {
            JnPnlElem* p = panel.pkCreateElement(5);
            p->SetName(("Button " + std::to_string(i)).c_str());
            panel.fAddPanelElement(p);
            SetPixels(p, 0, (i % 40) * 20, (i / 40) * 12);
            SetPixels(p, 1, 18, 10);
            buttons.push_back(p);
        }
        RyTopAppWindow canvas;
        canvas.ChangeSize(Dimension(800, 600));
        JnWinDevEdit host;
        JnPnlView view(&panel, &canvas, &host);
        auto t0 = std::chrono::steady_clock::now();
        view.CreateWinElements();
        perElem[0] = dMicrosSince(t0) / nElems;
        t0 = std::chrono::steady_clock::now();
        view.Redraw();
        perElem[1] = dMicrosSince(t0) / nElems;
        for (JnPnlElem* p : buttons) p->fSetPropertyValue(5, "Changed");
        t0 = std::chrono::steady_clock::now();
        view.Redraw();
        perElem[2] = dMicrosSince(t0) / nElems;
        t0 = std::chrono::steady_clock::now();
        for (JnPnlElem* p : buttons)
            if (JnWinPnlElem* pWin = view.pkFindWinElement(p)) view.RefreshWinElement(pWin);
        perElem[3] = dMicrosSince(t0) / nElems;
        if (view.rkGetWinElements().size() != static_cast<size_t>(nElems)) {
            std::fprintf(stderr, "%zu window elements for %d elements\n", view.rkGetWinElements().size(), nElems);
            iResult = 1;
        }
        std::printf("%8d elements: made %.2f us, redrawn %.2f us, changed and redrawn %.2f us, refreshed %.2f us "
                    "per element\n",
                    nElems, perElem[0], perElem[1], perElem[2], perElem[3]);
        view.DeleteWinElements();
    }
    JnPnlObjStore::ResetPnlObjStore();
    JnPnlDevice::ResetPanelDevices();
    return iResult;
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    RyEnsureGuiApplication();
    std::vector<int32_t> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(static_cast<int32_t>(std::atol(argv[i])));
    if (sizes.empty()) sizes = {500, 1000, 2000, 4000};
    int iResult = 0;
    std::array<double, 4> first{};
    for (int32_t n : sizes) {
        std::array<double, 4> d{};
        iResult |= Run(n, d);
        if (first[0] == 0) {
            first = d;
            continue;
        }
        std::printf("  per element at %d, times that at %d: made %.2f, redrawn %.2f, changed and redrawn %.2f, "
                    "refreshed %.2f\n",
                    n, sizes.front(), d[0] / first[0], d[1] / first[1], d[2] / first[2], d[3] / first[3]);
    }
    return iResult;
}
