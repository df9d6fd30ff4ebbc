// The benchmark of the designer's device editor offscreen: at each size a stored layout of that
// many push buttons is read, shown in the device editor with its edit canvas and redrawn; 1,000
// buttons are moved by mouse drags on the canvas, one undo step each; the layout is saved, and
// the 1,000 moves are undone through the editor's Undo. It prints the time of each per element
// (per move and per undo step for those), and per element against the first size: a designer
// linear in the elements keeps the ratios near 1. A move repaints what moved, so it costs
// about the same at any size: the run fails when a move costs more than 1.5 times one at the
// first size, or when the moves paint other buttons than the one moved (the buttons stand apart).
//
//   rypanel_designer_bench [elements ...]   the sizes, by default 100 1000
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/prop/jnsvalues.h"
#include "panel/view/jnpnlview.h"
#include "panel/win/jnpnldevice.h"
#include "panel/win/jnwinpanel.h"
#include "panel/win/jnwinpnlelem.h"
#include "panel/winedit/jnwinpnleditcanvas.h"

#include "platform/ryguicore/ryevent.h"
#include "platform/rygui/ryframe.h"
#include "platform/rygui/ryguiapp.h"
#include "platform/rygui/ryscriptmodal.h"
#include "platform/ryutil/jnfiledesc.h"
#include "repository/bench/benchapp.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnpnlobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/property/jnplainlargeprop.h"
#include "repository/query/ryquerystoremgr.h"
#include "resources/ids/ui/paneldesigner.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr int kMoves = 1000;
// The layout's grid of buttons: 40 rows at 1,000 buttons.
constexpr int kColumns = 25;
constexpr int kPitchX = 40;
constexpr int kPitchY = 20;
constexpr int kHostWidth = 1060;
constexpr int kHostHeight = 920;

// Layouts are stored in large properties of the panel object.
class LayoutCallbacks : public BenchCallbacks {
public:
    JnLargeProperty* pkCreateStructuredLargeProperty(LoadProp& header, int32_t lDataPos, JnObj* pOwner) override
    {
        return new JnPlainLargeProperty(header, lDataPos, pOwner);
    }
    JnLargeProperty* pkCreateStructuredLargeProperty(PropType eType, JnObj* pOwner) override
    {
        return new JnPlainLargeProperty(eType, pOwner);
    }
};

void SetPixels(JnPnlElem* p, int iPropId, int a, int b)
{
    std::unique_ptr<JnSvPoint> pValue(iPropId == 1 ? new JnSvSize : new JnSvPoint);
    pValue->SetPair(a, b);
    p->pkGetPanel()->ConvertUnits(p, 0, pValue.get());
    p->fSetPropertyValue(iPropId, pValue.get(), nullptr);
}

void Send(QWidget* pWidget, QEvent::Type eType, const Point& pt, Qt::MouseButtons buttons)
{
    const QPointF local(pt.x(), pt.y());
    QMouseEvent evt(eType, local, pWidget->mapToGlobal(local),
                    eType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(pWidget, &evt);
}

// A drag on the canvas from the element's centre, dx pixels to the side.
void DragBy(QWidget* pCanvas, const Rectangle& r, int dx)
{
    const Point from((r.Left() + r.Right()) / 2, (r.Top() + r.Bottom()) / 2);
    const Point to(from.x() + dx, from.y());
    Send(pCanvas, QEvent::MouseButtonPress, from, Qt::LeftButton);
    Send(pCanvas, QEvent::MouseMove, Point(from.x() + dx / 2, from.y()), Qt::LeftButton);
    Send(pCanvas, QEvent::MouseMove, to, Qt::LeftButton);
    Send(pCanvas, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

std::string LayoutBytes(JnPanel& panel)
{
    JnLargeProperty* pLayout = panel.pkGetLayoutProperty();
    JnFileDesc file;
    if (!pLayout || pLayout->iGetLength() <= 0 || !pLayout->fOpen(file, IO_READ)) return {};
    std::string str(static_cast<size_t>(pLayout->iGetLength()), '\0');
    return file.fRead(str.data(), static_cast<int>(str.size())) ? str : std::string();
}

// Counts the paints of the widgets it filters.
struct PaintCounter : QObject {
    long n = 0;
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Paint) ++n;
        return false;
    }
};

int Fail(const char* pszText)
{
    std::fprintf(stderr, "%s\n", pszText);
    return 1;
}

// Microseconds: the opening and the redraw per element, a move and an undo step, the save per
// element.
int Run(int32_t nElems, std::array<double, 5>& times)
{
    BenchApplication app;
    if (!app.fMetaLoaded()) return Fail("the type file did not load");
    LayoutCallbacks callbacks;
    callbacks.fQuiet = true;
    app.pkCallbacks = &callbacks;
    auto pMdl = std::make_unique<JnLocalMdl>();
    BenchConfigure(*pMdl, *app.pkMetaData, "BENCH", "BENCH");
    RyQueryStoreMgr queries;
    // No question may come: one would end the run.
    RyScriptedModalService modal([](const std::string& strText) {
        std::fprintf(stderr, "unexpected: %s\n", strText.c_str());
        std::exit(1);
    });
    JnPnlObjStore::ResetPnlObjStore();
    auto* pObj = dynamic_cast<JnPnlObj*>(pMdl->NewObject("Designed Panel", pk_TYPE_Panel, nullptr));
    if (!pObj) return Fail("the panel object could not be made");
    {
        JnPanel panel(pObj);
        if (panel.iGetStatus() != 0) return Fail("the panel type tables did not load");
        panel.SetCurrentFilter(nullptr);
        for (int32_t i = 0; i < nElems; ++i) {
            JnPnlElem* p = panel.pkCreateElement(5);
            p->SetName(("Button " + std::to_string(i)).c_str());
            panel.fAddPanelElement(p);
            // Spaced so that what a move repaints (the button's old and new place, 24 by 8, and
            // the handles and margin of 6 around them) meets no other button: a move repaints
            // the same at every size. Packed closer, a move at 100 buttons, most of them on the
            // first or last row, repainted fewer neighbours than one at 1,000.
            SetPixels(p, 0, (i % kColumns) * kPitchX, (i / kColumns) * kPitchY);
            // Edges on the grid: a move snaps them to it, so a button 10 high would be made 8
            // high by its first move, every move at 1,000 buttons and one in ten at 100.
            SetPixels(p, 1, 16, 8);
        }
        // The designed window holds every button: a layout without a size is shown at two
        // thirds of the designer's area, which would hide the buttons beyond it.
        SetPixels(&panel, 1, kHostWidth, kHostHeight);
        if (!panel.fSave()) return Fail("the layout was not stored");
    }
    int iResult = 0;
    {
        JnPanel panel(pObj);
        if (panel.fLoadFromLargeProperty() != 0) return Fail("the layout did not load");
        panel.SetCurrentFilter(nullptr);
        RyTopAppWindow top;
        top.ChangeSize(Dimension(1100, 960));
        top.Show();
        auto t0 = std::chrono::steady_clock::now();
        JnPnlView view(&panel, nullptr, nullptr);
        JnWinDevEdit edit(&top, &panel, &view);
        edit.pkGetHostWindow()->ChangeSize(Dimension(kHostWidth, kHostHeight));
        view.CreateWinElements();
        view.Show();
        edit.SetLoading(0);
        edit.pkGetCanvasWindow()->ChangeSize(Dimension(1040, 900));
        QApplication::processEvents();
        times[0] = dMicrosSince(t0) / nElems;
        t0 = std::chrono::steady_clock::now();
        view.Redraw();
        if (QWidget* p = edit.pkGetCanvasWindow()->CanvasHandle()) p->grab();
        times[1] = dMicrosSince(t0) / nElems;
        // As the designer window leaves a layout it opened: nothing dirty, nothing to undo.
        panel.ClearDirtyDeep();
        panel.ClearUndoList();
        panel.StampUndoList();
        if (!panel.fSave()) iResult = Fail("the opened layout was not saved");
        const std::string strOpened = LayoutBytes(panel);

        std::vector<JnWinPnlElem*> shown = view.rkGetWinElements();
        if (shown.size() != static_cast<size_t>(nElems)) iResult = Fail("not every button was shown");
        std::vector<JnPnlElem*> buttons;
        for (JnWinPnlElem* p : shown) buttons.push_back(p->pkGetElement());
        QWidget* pCanvas = edit.pkGetCanvasWindow()->CanvasHandle();
        PaintCounter painted;
        for (JnWinPnlElem* p : shown)
            if (QWidget* w = p->GetHwnd()) w->installEventFilter(&painted);
        t0 = std::chrono::steady_clock::now();
        // Each round moves every button 8 pixels, right and then back left, so none meets
        // another.
        for (int i = 0; i < kMoves && !buttons.empty(); ++i) {
            JnWinPnlElem* pWin = view.pkFindWinElement(buttons[static_cast<size_t>(i) % buttons.size()]);
            const int iRound = i / static_cast<int>(buttons.size());
            if (pWin) DragBy(pCanvas, pWin->GetRect(), iRound % 2 ? -8 : 8);
        }
        times[2] = dMicrosSince(t0) / kMoves;
        // The buttons stand apart: a move paints the one it moved, once (the last when the
        // paints due are made).
        QApplication::processEvents();
        if (painted.n != kMoves) {
            std::fprintf(stderr, "%ld buttons painted in %d moves\n", painted.n, kMoves);
            iResult = Fail("a move painted other buttons than the one moved, or not it");
        }
        t0 = std::chrono::steady_clock::now();
        if (!panel.fSave()) iResult = Fail("the moved layout was not saved");
        times[3] = dMicrosSince(t0) / nElems;
        t0 = std::chrono::steady_clock::now();
        int nUndone = 0;
        while (!panel.fIsUndoListEmpty() && nUndone < 2 * kMoves) {
            MenuCommandEvt undo(kCmdPnlUndo, 0);
            edit.fMenuCommand(undo);
            ++nUndone;
        }
        times[4] = dMicrosSince(t0) / std::max(nUndone, 1);
        if (nUndone != kMoves) {
            std::fprintf(stderr, "%d of %d moves were undone\n", nUndone, kMoves);
            iResult = 1;
        }
        if (!panel.fSave() || LayoutBytes(panel) != strOpened) {
            iResult = Fail("undone, the layout is not as opened");
        }
        std::printf("%6d elements: opened %.2f us, redrawn %.2f us, saved %.2f us per element; moved %.2f us per "
                    "move (%.2f buttons painted), undone %.2f us per step\n",
                    nElems, times[0], times[1], times[3], times[2], static_cast<double>(painted.n) / kMoves, times[4]);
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
    if (sizes.empty()) sizes = {100, 1000};
    int iResult = 0;
    std::array<double, 5> first{};
    for (int32_t n : sizes) {
        std::array<double, 5> d{};
        iResult |= Run(n, d);
        if (first[0] == 0) {
            first = d;
            continue;
        }
        const double dMoved = d[2] / first[2];
        std::printf("  at %d, times that at %d: opened %.2f, redrawn %.2f, moved %.2f%s, saved %.2f, undone %.2f\n", n,
                    sizes.front(), d[0] / first[0], d[1] / first[1], dMoved, dMoved > 1.5 ? " (more than 1.5)" : "",
                    d[3] / first[3], d[4] / first[4]);
        if (dMoved > 1.5) iResult = 1;
    }
    return iResult;
}
