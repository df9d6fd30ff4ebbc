// A small program on the panel library's public headers: the sample's "Customer Panel",
// "Order Page", "Product Screen" and "Order Report" opened from the model file as the designer
// opens them, laid out, and shown by their views offscreen, each host in a designer's area; it
// prints each window element (its element's name and type, its rectangle) and writes each
// view's picture.
//
//   view_example <model file> <pictures folder>   writes panel-view.png, page-view.png,
//   terminal-80x24.png, terminal-132x27.png, report-view.png, terminal-report.png and
//   window-elements.png (the panel with "Show Borders" on and its first field's data control
//   selected: the region's and fields' borders, the region's marker, the tracker and handles)
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/layout/rylayoutitem.h"
#include "panel/view/jnnptview.h"
#include "panel/view/jnpnlview.h"
#include "panel/view/jnrptview.h"
#include "panel/win/jnpnldevice.h"
#include "panel/win/jnwinctrlobj.h"
#include "panel/win/jnwinpnlcommand.h"
#include "panel/win/jnwinpnlelem.h"

#include "platform/rygui/rydraw.h"
#include "platform/rygui/ryframe.h"
#include "platform/rygui/ryguiapp.h"
#include "repository/bench/benchapp.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnpnlobj.h"
#include "repository/property/jnplainlargeprop.h"
#include "repository/query/ryquerystoremgr.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <QtGlobal>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// fontconfig keeps its caches for the life of the process; read only by the leak checker.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {
// Layouts are read from the model file; each panel object's panel through its accessor.
class ExampleCallbacks : public BenchCallbacks {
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

JnObj* pkFind(const std::vector<std::pair<JnObjType*, const char*>>& path)
{
    JnObj* pScope = nullptr;
    for (const auto& step : path) {
        pScope = step.first->FindObjectByObName(step.second, pScope, nullptr, -1, 0);
        if (!pScope) return nullptr;
    }
    return pScope;
}

enum class ViewKind { Panel, Page, Screen80, Screen132, Report, TerminalReport };

void PrintWinElements(const std::vector<JnWinPnlElem*>& elems, int iDepth)
{
    for (JnWinPnlElem* p : elems) {
        const Rectangle r = p->GetRect();
        std::printf("%*s%s type %d at %d %d, %d by %d\n", 2 * iDepth, "", p->pkGetElement()->Name().c_str(),
                    p->iGetElementType(), r.Left(), r.Top(), r.Width(), r.Height());
        PrintWinElements(p->rkGetChildren(), iDepth + 1);
    }
}

// What a Windows panel's picture must show: buttons with their captions, each field's data
// control beside its label. 0 with the reason printed when something is missing.
int fPanelShowsItsControls(const std::vector<JnWinPnlElem*>& elems)
{
    int fOk = 1;
    for (JnWinPnlElem* p : elems) {
        const std::string strName = p->pkGetElement()->Name();
        if (p->iGetElementType() == 5) {
            auto* pButton = qobject_cast<QAbstractButton*>(p->GetHwnd());
            if (!pButton || pButton->text().isEmpty())
                fOk = 0, std::fprintf(stderr, "the button %s shows no caption\n", strName.c_str());
        }
        if (p->iGetElementType() == 23) {
            JnWinPnlElem* pLabel = nullptr;
            JnWinPnlElem* pData = nullptr;
            for (JnWinPnlElem* q : p->rkGetChildren()) {
                if (q->iGetElementType() == 39) pLabel = q;
                if (q->pkGetElement()->fIsClass(3)) pData = q;
            }
            if (!pLabel || !pData || pLabel->GetRect().Width() <= 0 ||
                pData->GetRect().Left() < pLabel->GetRect().Right())
                fOk = 0, std::fprintf(stderr, "the field %s shows no label before its data control\n", strName.c_str());
        }
        if (!fPanelShowsItsControls(p->rkGetChildren())) fOk = 0;
    }
    return fOk;
}

// The stored layout of the object shown by its view; 0 when it did not open or nothing shows.
int fShow(JnPnlObj& obj, ViewKind eKind, const std::string& strPicture, const std::string& strSelected = {})
{
    JnPanel* pPanel = obj.pkCreateDataInstance(1, PLM_DESIGN);
    if (!pPanel) return std::fprintf(stderr, "%s did not open\n", obj.pszGetName()), 0;
    int fOk = pPanel->fIsLoaded() && pPanel->iGetStatus() == 0;
    if (!fOk) std::fprintf(stderr, "the stored layout of %s did not load\n", obj.pszGetName());
    if (fOk) {
        // Stacked with the default sizes, then laid out by the default layout engine; what the
        // layout places itself stays.
        pPanel->Layout(0, static_cast<PnlLayoutAlgorithm>(0));
        {
            RyPanelLayoutItem item(pPanel, 1, 0);
            RECT out;
            item.LayoutAt(out, nullptr, 0, 0);
        }
        // The designer's area is grey; the host stands in it.
        RyTopAppWindow area;
        Brush grey(Color(128, 128, 128));
        area.ChangeBackground(&grey);
        area.ChangeSize(eKind == ViewKind::Screen132 ? Dimension(1400, 700) : Dimension(900, 700));
        area.Show();
        RyChildAppWindow host(&area, Rectangle(0, 0, 0, 0));
        RyChildAppWindow canvas(&host, Rectangle(0, 0, 0, 0));
        host.Show();
        canvas.Show();
        JnWinDevEdit editor;
        editor.SetHostWindow(&host);
        std::unique_ptr<JnWinPanel> pView;
        const bool fScreen = eKind == ViewKind::Screen80 || eKind == ViewKind::Screen132;
        // The screen size the developer picks in the designer.
        if (fScreen) pPanel->fSetPropertyValue(212, static_cast<LONG>(eKind == ViewKind::Screen132 ? 1 : 0));
        if (eKind == ViewKind::Page)
            pView = std::make_unique<RyPgeView>(pPanel, &canvas, &editor);
        else if (fScreen)
            pView = std::make_unique<JnNptView>(pPanel, &canvas, &editor);
        else if (eKind == ViewKind::Report)
            pView = std::make_unique<JnRptView>(pPanel, &canvas, &editor);
        else if (eKind == ViewKind::TerminalReport)
            pView = std::make_unique<JnRptNptView>(pPanel, &canvas, &editor);
        else
            pView = std::make_unique<JnPnlView>(pPanel, &canvas, &editor);
        pView->SetHost(&editor);
        pView->SetBackground();
        if (fScreen) pView->Resized(nullptr);
        // A report's bands are as wide as its canvas, which its host gives.
        const bool fReport = eKind == ViewKind::Report || eKind == ViewKind::TerminalReport;
        if (fReport) {
            pView->Show();
            pView->FitCanvas(host.CanvasRect().Height());
        }
        pView->CreateWinElements();
        pView->Show();
        pView->Redraw();
        // The window elements draw what they add over their controls (markers, leaders).
        pView->UpdateWinElements();
        if (!fScreen) pView->FitCanvas(host.CanvasRect().Height());
        QApplication::processEvents();
        std::printf("%s: host at %d %d, %d by %d, \"%s\"\n", obj.pszGetName(), host.GetPosition().x(),
                    host.GetPosition().y(), host.GetSize().Width(), host.GetSize().Height(), host.GetCaption().c_str());
        PrintWinElements(pView->rkGetWinElements(), 1);
        if (pView->rkGetWinElements().empty()) fOk = 0;
        if (eKind == ViewKind::Panel) {
            if (!fPanelShowsItsControls(pView->rkGetWinElements())) fOk = 0;
            // The panel's tool bar stands in the command window above the canvas.
            JnWinPnlCommand* pCommand = static_cast<JnPnlView*>(pView.get())->pkGetCommandWindow();
            JnWCOToolBar* pBar = pCommand ? pCommand->pkGetToolBar() : nullptr;
            if (!pBar || !pBar->hGetWindow() || pBar->hGetWindow()->width() <= 0)
                fOk = 0, std::fprintf(stderr, "%s shows no tool bar\n", obj.pszGetName());
            if (pView->iGetStatusBarHeight() <= 0)
                fOk = 0, std::fprintf(stderr, "%s shows no status bar\n", obj.pszGetName());
        }
        QWidget* pArea = area.CanvasHandle() ? area.CanvasHandle() : area.Handle();
        const QImage shot = pArea->grab().toImage();
        if (!shot.save(QString::fromStdString(strPicture))) {
            std::fprintf(stderr, "%s could not be written\n", strPicture.c_str());
            fOk = 0;
        }
        // The first field's data control selected: its tracker and its region's marker show.
        if (!strSelected.empty()) {
            JnWinPnlElem* pSelected = nullptr;
            for (JnWinPnlElem* pRegion : pView->rkGetWinElements())
                for (JnWinPnlElem* pField : pRegion->rkGetChildren())
                    for (JnWinPnlElem* pControl : pField->rkGetChildren())
                        if (!pSelected && pControl->pkGetElement()->fIsClass(3)) pSelected = pControl;
            if (!pSelected) {
                std::fprintf(stderr, "%s has no field with a data control\n", obj.pszGetName());
                fOk = 0;
            } else {
                // The designer's marks: the regions' and fields' dotted borders, the region's
                // marker, and the selected control's tracker with its handles.
                editor.SetDisplayFlag(JnWinDevEdit::DF_SHOW_BORDERS, 1);
                pView->SelectOnly(pSelected);
                pView->UpdateWinElements();
                QApplication::processEvents();
                if (!pArea->grab().toImage().save(QString::fromStdString(strSelected))) {
                    std::fprintf(stderr, "%s could not be written\n", strSelected.c_str());
                    fOk = 0;
                }
                pView->SelectOnly(nullptr);
            }
        }
        pView.reset();
        area.ChangeBackground(nullptr);
    }
    obj.DeleteDataInstance(1);
    return fOk;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) return std::fprintf(stderr, "usage: view_example <model file> <pictures folder>\n"), 2;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    RyEnsureGuiApplication();
    BenchApplication app;
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), 1;
    ExampleCallbacks callbacks;
    callbacks.fQuiet = true;
    app.pkCallbacks = &callbacks;
    std::unique_ptr<JnLocalMdl> pMdl(JnLocalMdl::pkOpen(argv[1]));
    if (!pMdl) return std::fprintf(stderr, "%s did not open\n", argv[1]), 1;
    int iResult = 0;
    {
        RyQueryStoreMgr mgr;
        const std::string strDir = argv[2];
        auto* pCustomer = dynamic_cast<JnPnlObj*>(pkFind({{pk_TYPE_Entity, "Customer"},
                                                          {pk_TYPE_View, "Customer Details"},
                                                          {pk_TYPE_Function, "Edit Customer"},
                                                          {pk_TYPE_Panel, "Customer Panel"}}));
        auto* pPage = dynamic_cast<JnPnlObj*>(pkFind({{pk_TYPE_Page, "Order Page"}}));
        auto* pReport = dynamic_cast<JnPnlObj*>(pkFind({{pk_TYPE_Report, "Order Report"}}));
        // The host device layouts are scoped by the functions that use them.
        auto pkNamed = [](JnObjType* pType, const char* pszName) -> JnPnlObj* {
            for (JnObj* p : pType->Objects().Elements())
                if (p->pszGetName() && std::string(p->pszGetName()) == pszName) return dynamic_cast<JnPnlObj*>(p);
            return nullptr;
        };
        JnPnlObj* pListing = pkNamed(pk_TYPE_Report, "Product Listing");
        JnPnlObj* pScreen = pkNamed(pk_TYPE_Panel, "Product Screen");
        if (!pCustomer || !pPage || !pReport || !pScreen || !pListing)
            return std::fprintf(stderr,
                                "no Customer Panel, Order Page, Order Report, Product Screen or Product Listing\n"),
                   1;
        if (!fShow(*pCustomer, ViewKind::Panel, strDir + "/panel-view.png", strDir + "/window-elements.png"))
            iResult = 1;
        if (!fShow(*pPage, ViewKind::Page, strDir + "/page-view.png")) iResult = 1;
        if (!fShow(*pScreen, ViewKind::Screen80, strDir + "/terminal-80x24.png")) iResult = 1;
        if (!fShow(*pScreen, ViewKind::Screen132, strDir + "/terminal-132x27.png")) iResult = 1;
        if (!fShow(*pReport, ViewKind::Report, strDir + "/report-view.png")) iResult = 1;
        if (!fShow(*pListing, ViewKind::TerminalReport, strDir + "/terminal-report.png")) iResult = 1;
    }
    JnPnlDevice::ResetPanelDevices();
    pMdl.reset();
    app.pkCallbacks = &app.callbacks();
    return iResult;
}
