// The bins of the designer's canvas: the control windows, stacked through the view's z-order
// manager, paint in the manager's order and stay at their places on the canvas through moves,
// re-stacking and deletion, while the canvas itself holds few children.
#include "panel/win/jnctrlbin.h"
#include "panel/win/jnwinctrlobj.h"
#include "panel/win/jnwinpanel.h"

#include "platform/rysysutil/ryzordermngr.h"
#include "testsupport/scriptedui.h"

#include <QApplication>
#include <QImage>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr DWORD kVisible = 0x10000000;

// The control windows of the canvas in the order Qt paints them, bottom first.
std::vector<void*> PaintOrder(QWidget* pCanvas)
{
    std::vector<void*> order;
    for (QObject* p : pCanvas->children()) {
        auto* w = qobject_cast<QWidget*>(p);
        if (!w) continue;
        if (dynamic_cast<JnCtrlBin*>(w)) {
            for (QObject* q : w->children())
                if (auto* m = qobject_cast<QWidget*>(q)) order.push_back(m);
        } else if (JnWinCtrlObj::pkFromWindow(w)) {
            order.push_back(w);
        }
    }
    return order;
}

// What is wrong with the canvas's bins: a control out of the manager's order, a control its
// bin clips, an over-full bin; empty when sound.
std::vector<std::string> Faults(QWidget* pCanvas, const RyZOrderMngr& mngr)
{
    std::vector<std::string> faults;
    if (PaintOrder(pCanvas) != mngr.GetOrder()) faults.push_back("the paint order is not the manager's");
    for (QObject* p : pCanvas->children()) {
        auto* pBin = dynamic_cast<JnCtrlBin*>(p);
        if (!pBin || pBin->iGetCount() == 0) continue;
        if (pBin->iGetCount() > JnCtrlBin::kCapacity) faults.push_back("a bin over its capacity");
        for (QObject* q : pBin->children())
            if (auto* m = qobject_cast<QWidget*>(q); m && !pBin->rect().contains(m->geometry()))
                faults.push_back("a control clipped by its bin");
    }
    return faults;
}

struct Canvas {
    Canvas()
    {
        TarnEnsureGuiTestApplication();
        widget.resize(1200, 900);
        widget.show();
    }
    JnWinCtrlObj* Add(const char* pszClass, int x, int y, int cx = 30, int cy = 14)
    {
        auto p = std::make_unique<JnWinCtrlObj>();
        EXPECT_EQ(p->fCreate(&widget, nullptr, pszClass, "B", kVisible, x, y, cx, cy, nullptr), 1);
        ctrls.push_back(std::move(p));
        return ctrls.back().get();
    }
    QWidget widget;
    std::vector<std::unique_ptr<JnWinCtrlObj>> ctrls;
    std::unique_ptr<RyZOrderMngr> mngr = JnWinPanel::pkMakeZOrderMngr();
};

// A fixed sequence of numbers, the same at every run.
struct Numbers {
    unsigned u = 12345;
    int Next(int n)
    {
        u = u * 1103515245u + 12345u;
        return static_cast<int>((u >> 8) % static_cast<unsigned>(n));
    }
};

TEST(CtrlBin, TheFaultsCheckRefusesAnOrderQtWouldNotPaint)
{
    Canvas canvas;
    for (int i = 0; i < 3; ++i) canvas.mngr->Add(canvas.Add("Button", 40 * i, 0)->hGetWindow(), 0, i);
    EXPECT_TRUE(Faults(&canvas.widget, *canvas.mngr).empty());
    canvas.ctrls[0]->hGetWindow()->raise();
    EXPECT_EQ(Faults(&canvas.widget, *canvas.mngr).size(), 1u);
}

TEST(CtrlBin, ControlsStackInTheManagersOrderWhereverTheyAreAdded)
{
    Canvas canvas;
    Numbers numbers;
    // Buttons in bins and, every 37th, a grid with live headers on the canvas itself; each
    // added at a random place of the order, some added again.
    std::vector<QRect> places;
    for (int i = 0; i < 600; ++i) {
        const QRect rc(40 * (i % 25), 20 * (i / 25), 30, 14);
        places.push_back(rc);
        JnWinCtrlObj* p = canvas.Add(i % 37 == 5 ? "V60032Grid" : "Button", rc.x(), rc.y(), rc.width(), rc.height());
        canvas.mngr->Add(p->hGetWindow(), numbers.Next(4) == 0 ? RyZOrderMngr::LAYER_REFRESH : 0, numbers.Next(50));
        if (i % 7 == 3) {
            const size_t j = static_cast<size_t>(numbers.Next(i + 1));
            canvas.mngr->Add(canvas.ctrls[j]->hGetWindow(), 0, numbers.Next(50));
        }
    }
    EXPECT_EQ(Faults(&canvas.widget, *canvas.mngr), std::vector<std::string>{});
    for (size_t i = 0; i < places.size(); ++i) {
        JnWinCtrlObj* p = canvas.ctrls[i].get();
        EXPECT_EQ(JnCtrlBin::CanvasRect(p->hGetWindow()), places[i]) << i;
        EXPECT_EQ(JnCtrlBin::pkCanvasOf(p->hGetWindow()), &canvas.widget);
        EXPECT_TRUE(p->hGetWindow()->isVisible()) << i;
        const bool fGrid = qobject_cast<QTableWidget*>(p->hGetWindow()) != nullptr;
        EXPECT_EQ(JnCtrlBin::pkBinOf(p->hGetWindow()) == nullptr, fGrid) << i;
    }
    EXPECT_LT(canvas.widget.children().size(), 150) << "the canvas holds the bins, not every control";
    // Raised again, every one of them, bottom first: the order holds.
    canvas.mngr->RaiseAll();
    EXPECT_EQ(Faults(&canvas.widget, *canvas.mngr), std::vector<std::string>{});
}

TEST(CtrlBin, AMovedControlKeepsItsPlaceAndItsBinHoldsIt)
{
    Canvas canvas;
    for (int i = 0; i < 100; ++i)
        canvas.mngr->Add(canvas.Add("Button", 300 + 40 * (i % 10), 300 + 20 * (i / 10))->hGetWindow(), 0, i);
    // Far out on every side, and a hidden one moved while hidden.
    const struct {
        size_t i;
        int x, y;
    } moves[] = {{0, 5, 5}, {55, 1100, 850}, {9, 2, 600}, {90, 900, 3}, {42, 310, 310}};
    canvas.ctrls[42]->Hide();
    for (const auto& m : moves) {
        const Point old = canvas.ctrls[m.i]->ptMove(m.x, m.y);
        EXPECT_EQ(old.x(), 300 + 40 * static_cast<int>(m.i % 10));
    }
    canvas.ctrls[42]->ShowAll();
    canvas.ctrls[55]->dimResize(90, 40);
    EXPECT_EQ(Faults(&canvas.widget, *canvas.mngr), std::vector<std::string>{});
    for (size_t i = 0; i < canvas.ctrls.size(); ++i) {
        QPoint want(300 + 40 * static_cast<int>(i % 10), 300 + 20 * static_cast<int>(i / 10));
        for (const auto& m : moves)
            if (m.i == i) want = QPoint(m.x, m.y);
        EXPECT_EQ(JnCtrlBin::CanvasRect(canvas.ctrls[i]->hGetWindow()).topLeft(), want) << i;
        EXPECT_EQ(canvas.ctrls[i]->ptGetPosition().x(), want.x()) << i;
    }
    EXPECT_EQ(JnCtrlBin::CanvasRect(canvas.ctrls[55]->hGetWindow()), QRect(1100, 850, 90, 40));
}

TEST(CtrlBin, TheCanvasPaintsTheTopControlWhereControlsOverlap)
{
    Canvas canvas;
    Numbers numbers;
    // Seventy labels over one point, each of its own colour, added at random places of the order.
    for (int i = 0; i < 70; ++i) {
        JnWinCtrlObj* p = canvas.Add("STATIC", 100 + i, 100 + i, 200, 200);
        p->SetColors(RGB(0, 0, 0), RGB(i * 3, 255 - i * 3, i));
        canvas.mngr->Add(p->hGetWindow(), 0, numbers.Next(70));
    }
    QApplication::processEvents();
    EXPECT_EQ(Faults(&canvas.widget, *canvas.mngr), std::vector<std::string>{});
    auto* pTop = static_cast<QWidget*>(canvas.mngr->GetOrder().back());
    size_t iTop = 0;
    while (canvas.ctrls[iTop]->hGetWindow() != pTop) ++iTop;
    const int i = static_cast<int>(iTop);
    const QImage picture = canvas.widget.grab().toImage();
    EXPECT_EQ(picture.pixelColor(190, 190), QColor(i * 3, 255 - i * 3, i));
}

TEST(CtrlBin, DeletedControlsTakeTheirEmptiedBinsWithThem)
{
    Canvas canvas;
    for (int i = 0; i < 100; ++i)
        canvas.mngr->Add(canvas.Add("Button", 40 * (i % 25), 20 * (i / 25))->hGetWindow(), 0, i);
    ASSERT_FALSE(canvas.widget.findChildren<JnCtrlBin*>(Qt::FindDirectChildrenOnly).isEmpty());
    for (auto& p : canvas.ctrls) canvas.mngr->fRemove(p->hGetWindow());
    canvas.ctrls.clear();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(canvas.widget.findChildren<JnCtrlBin*>().isEmpty());
    // A new control after them all finds a new bin.
    canvas.mngr->Add(canvas.Add("Button", 10, 10)->hGetWindow(), 0, 0);
    EXPECT_NE(JnCtrlBin::pkBinOf(canvas.ctrls[0]->hGetWindow()), nullptr);
    EXPECT_EQ(JnCtrlBin::CanvasRect(canvas.ctrls[0]->hGetWindow()), QRect(10, 10, 30, 14));
}

} // namespace
