// The benchmark of panel elements: at each size it builds a panel of that many fields in
// regions of 100 and reads every property of every field through the search order, then
// prints the time of the build and of the reads per field. With --layouts, stored layouts
// of that many elements (regions of ten fields, each with its label and a control) are
// created, saved, reopened and saved again, and 1,000 undo steps of property edits undone.
//
//   rypanel_bench [fields ...]              the sizes, by default 1000 10000
//   rypanel_bench --layouts [elements ...]  the sizes, by default 500 1000 2000
//   rypanel_bench --layout [fields ...]     panels of that many fields (each with a left label
//                                           and an edit) in regions of 100, prepared and laid
//                                           out by the stacking and by the default layout
//                                           engine; the sizes, by default 1000 10000
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/layout/rylayoutitem.h"
#include "panel/main/jnpnlutils.h"
#include "panel/prop/jnsvalues.h"
#include "panel/win/jnpnldevice.h"

#include "repository/bench/benchapp.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/property/jnlargeprop.h"
#include "repository/property/jnplainlargeprop.h"

#include "platform/ryutil/jnfiledesc.h"

#include <array>
#include <cstdarg>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <cstring>
#include <string>
#include <vector>

namespace {
// Both the property run and the layout run open a new region when the field index is a multiple of
// this. For 250 fields, regions start at 0, 100 and 200, and the last one holds 50.
constexpr int kRegionSize = 100;

// Returns 0, or 1 after a failure. dPerField is written once the reads are timed, so an early
// return leaves it at the caller's 0, which main takes as "not measured".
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
        // The block ends the panel's life before the panel devices are reset below. The model
        // outlives both, because pMdl is released at the return.
        JnPanel panel(pObj);
        if (panel.iGetStatus() != 0) return std::fprintf(stderr, "the panel type tables did not load\n"), 1;
        auto t0 = std::chrono::steady_clock::now();
        std::vector<JnPnlElem*> fields;
        JnPnlElem* pRegion = nullptr;
        for (int32_t i = 0; i < nFields; ++i) {
            // Index 0 passes this test, so pRegion is set before the first field is added to it.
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
        // The reads are counted as well as timed: a run in which no property gave a value fails
        // instead of printing a meaninglessly quick time.
        int64_t nFound = 0;
        for (JnPnlElem* pField : fields)
            for (const auto& pDef : pField->pkGetElementInfo()->rkGetPropertyDefs())
                if (pField->ReadValue(pDef->iGetId())) ++nFound;
        const double dRead = dMicrosSince(t0);
        // Only the reads go back to main for the ratio between sizes; the build time is just
        // printed.
        dPerField = dRead / nFields;
        std::printf("%8d fields: build %9.0f us (%.2f us per field), read %9.0f us (%.2f us per field, %lld "
                    "values found)\n",
                    nFields, dBuild, dBuild / nFields, dRead, dPerField, static_cast<long long>(nFound));
        if (nFound == 0) iResult = 1;
    }
    JnPnlDevice::ResetPanelDevices();
    return iResult;
}

// ---- Stored layouts.

constexpr int kFieldsPerRegion = 10;
constexpr int kUndoSteps = 1000;

std::string LayoutBytes(JnPanel& panel)
{
    // Gives back the stored bytes of the layout, so that two saves can be compared exactly. A
    // missing or empty property, a failed open and a failed read all give an empty string.
    JnLargeProperty* pLayout = panel.pkGetLayoutProperty();
    JnFileDesc file;
    if (!pLayout || pLayout->iGetLength() <= 0 || !pLayout->fOpen(file, IO_READ)) return {};
    std::string str(static_cast<size_t>(pLayout->iGetLength()), '\0');
    // The string was filled with zeros to its full length before the read, so after a failed read
    // it is dropped rather than returned half filled.
    return file.fRead(str.data(), static_cast<int>(str.size())) ? str : std::string();
}

// Layouts are stored in large properties of the panel object.
class LayoutCallbacks : public BenchCallbacks {
public:
    // Both overloads make the plain kind of large property: this one from a header and data
    // position, the other from a type alone.
    JnLargeProperty* pkCreateStructuredLargeProperty(LoadProp& header, int32_t lDataPos, JnObj* pOwner) override
    {
        return new JnPlainLargeProperty(header, lDataPos, pOwner);
    }
    JnLargeProperty* pkCreateStructuredLargeProperty(PropType eType, JnObj* pOwner) override
    {
        return new JnPlainLargeProperty(eType, pOwner);
    }
};

// Returns 1 so that a caller can report and set its result in one statement. It adds no line end,
// so each format brings its own.
int Fail(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    std::vfprintf(stderr, pszFormat, args);
    va_end(args);
    return 1;
}

// Regions of ten fields, each field with its label and a control, until the count is reached.
std::vector<JnPnlElem*> BuildLayout(JnPanel& panel, int32_t nElements)
{
    // A full region counts 31 elements: itself and ten times a field, a label and a control. So
    // 500 elements are 16 full regions (496) and a last one with one field, its label and its
    // control, which makes 161 fields.
    std::vector<JnPnlElem*> fields;
    JnPnlElem* pRegion = nullptr;
    int32_t nMade = 0;
    // Starting as if a region were full makes the first pass create one, before pRegion is used.
    int iInRegion = kFieldsPerRegion;
    while (nMade < nElements) {
        if (iInRegion == kFieldsPerRegion) {
            pRegion = panel.pkCreateElement(3);
            pRegion->SetName(("Region " + std::to_string(nMade)).c_str());
            panel.fAddPanelElement(pRegion);
            iInRegion = 0;
            ++nMade;
            // The region counts as an element, so the total is tested again before a field is
            // made. With 32 elements the second region stays empty.
            continue;
        }
        const std::string strName = "Field " + std::to_string(nMade);
        JnPnlElem* pField = panel.pkCreateElement(23);
        pField->SetName(strName.c_str());
        pField->fSetPropertyValue(5, strName.c_str());
        pRegion->fAddPanelElement(pField);
        fields.push_back(pField);
        ++nMade;
        // The label and the control are added to the region beside the field, not under it. The
        // layout requests further down put theirs under the field.
        for (PElemType eType : {PElemType(6), PElemType(20)}) {
            // The count may be reached in the middle of a group. With 1,000 elements, 32 full
            // regions make 992, the next region and two complete groups make 999, and the last
            // field gets neither label nor control.
            if (nMade >= nElements) break;
            JnPnlElem* p = panel.pkCreateElement(eType);
            p->fSetPropertyValue(5, ((eType == 6 ? "Label of " : "Control of ") + strName).c_str());
            pRegion->fAddPanelElement(p);
            ++nMade;
        }
        ++iInRegion;
    }
    return fields;
}

// Create, save, reopen, save again, undo: the microseconds of each step.
int RunLayout(int32_t nElements, std::array<double, 5>& times)
{
    // The size of the array chooses between the two RunLayout overloads. This one fills five
    // totals in microseconds, which the callers of the values divide by elements or steps; the one
    // with three gives times per field.
    BenchApplication app;
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), 1;
    // The application gets a pointer to this local object. It is declared before the model, so it
    // is destroyed after it and stays valid while the model goes away.
    LayoutCallbacks callbacks;
    callbacks.fQuiet = true;
    app.pkCallbacks = &callbacks;
    auto pMdl = std::make_unique<JnLocalMdl>();
    BenchConfigure(*pMdl, *app.pkMetaData, "BENCH", "BENCH");
    JnObj* pObj = pMdl->NewObject("Order Panel", pk_TYPE_Panel, nullptr);
    int iResult = 0;
    // Kept outside the two blocks, because the second panel's save is compared with the bytes of
    // the first.
    std::string strFirst;
    {
        JnPanel panel(pObj);
        if (panel.iGetStatus() != 0) return std::fprintf(stderr, "the panel type tables did not load\n"), 1;
        auto t0 = std::chrono::steady_clock::now();
        BuildLayout(panel, nElements);
        times[0] = dMicrosSince(t0);
        t0 = std::chrono::steady_clock::now();
        if (!panel.fSave()) iResult = Fail("the first save failed\n");
        times[1] = dMicrosSince(t0);
        strFirst = LayoutBytes(panel);
    }
    {
        // The first panel is gone by now, so what this one holds has to come from the layout
        // stored in the object.
        JnPanel panel(pObj);
        auto t0 = std::chrono::steady_clock::now();
        // Zero means success here, unlike the calls around it that return true.
        if (panel.fLoadFromLargeProperty() != 0) iResult = Fail("the layout did not load\n");
        times[2] = dMicrosSince(t0);
        t0 = std::chrono::steady_clock::now();
        if (!panel.fSave()) iResult = Fail("the second save failed\n");
        times[3] = dMicrosSince(t0);
        // Loading and saving without an edit must give the same bytes; any difference fails the
        // run.
        if (LayoutBytes(panel) != strFirst) iResult = Fail("the second save differs\n");

        // Undo steps of one text edit each, over the fields in turn.
        JnContainer<JnPnlElem> fields;
        panel.pkGetElementType(23)->iGetCtElement(fields, nullptr);
        std::vector<JnPnlElem*> edited(fields.begin(), fields.end());
        // The edits below take the index modulo this count, so it must not be zero. A size of 1
        // makes a region alone and ends here.
        if (edited.empty()) return std::fprintf(stderr, "no fields were read\n"), 1;
        // The first field is edited at step 0 and again each time the index wraps: with 161
        // fields, at 0, 161 and so on to 966. Its old text returns only when all seven of those
        // edits are undone.
        const std::string strBefore = edited.front()->ReadText(5);
        panel.StampUndoList();
        for (int i = 0; i < kUndoSteps; ++i) {
            // Each edit is enclosed in a step of its own, so that one fUndo is expected to take
            // back one edit. The edits are not timed.
            panel.fBeginUndoStep();
            edited[static_cast<size_t>(i) % edited.size()]->fUISetPropertyValue(
                5, ("Edit " + std::to_string(i)).c_str(), 0);
            panel.EndUndoStep();
        }
        t0 = std::chrono::steady_clock::now();
        // Undoing goes on until nothing is left, not for a fixed number of steps, so a surplus
        // step shows up in the count just as a missing one does.
        int nUndone = 0;
        while (panel.fUndo()) ++nUndone;
        times[4] = dMicrosSince(t0);
        if (nUndone != kUndoSteps || edited.front()->ReadText(5) != strBefore)
            iResult = Fail("%d of %d steps were undone\n", nUndone, kUndoSteps);
        std::printf("%6d elements (%zu bytes): create %.2f, save %.2f, reopen %.2f, save again %.2f us per element; "
                    "undo %.2f us per step\n",
                    nElements, strFirst.size(), times[0] / nElements, times[1] / nElements, times[2] / nElements,
                    times[3] / nElements, times[4] / kUndoSteps);
    }
    JnPnlDevice::ResetPanelDevices();
    JnPnlObjStore::ResetPnlObjStore();
    return iResult;
}

// Takes the sizes by value, so the defaults can be filled in here.
int RunLayouts(std::vector<int32_t> sizes)
{
    if (sizes.empty()) sizes = {500, 1000, 2000};
    int iResult = 0;
    std::array<double, 5> first{};
    for (int32_t n : sizes) {
        std::array<double, 5> times{};
        iResult |= RunLayout(n, times);
        // A zero creation time marks that there is no base yet; this size becomes it and prints no
        // ratio.
        if (first[0] == 0) {
            first = times;
            continue;
        }
        // The times are totals, so their ratio is scaled by the sizes. If 1,000 elements take 2.2
        // times as long as 500, the printed figure is 2.2 * 0.5 = 1.10. Undo needs no scaling,
        // since the number of steps is the same at every size.
        const double dScale = static_cast<double>(sizes.front()) / n;
        std::printf("  per element at %d, times that at %d: create %.2f, save %.2f, reopen %.2f, save again %.2f; "
                    "undo per step %.2f\n",
                    n, sizes.front(), times[0] / first[0] * dScale, times[1] / first[1] * dScale,
                    times[2] / first[2] * dScale, times[3] / first[3] * dScale, times[4] / first[4]);
    }
    return iResult;
}
// ---- Layout requests.

// Microseconds per field of the preparation, the stacking and the engine.
int RunLayout(int32_t nFields, std::array<double, 3>& perField)
{
    BenchApplication app;
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), 1;
    auto pMdl = std::make_unique<JnLocalMdl>();
    app.callbacks().fQuiet = true;
    BenchConfigure(*pMdl, *app.pkMetaData, "BENCH", "BENCH");
    RyQueryStoreMgr queries;
    JnObj* pObj = pMdl->NewObject("Layout Panel", pk_TYPE_Panel, nullptr);
    int iResult = 0;
    {
        JnPanel panel(pObj);
        if (panel.iGetStatus() != 0) return std::fprintf(stderr, "the panel type tables did not load\n"), 1;
        JnPnlElem* pRegion = nullptr;
        JnPnlElem* pLast = nullptr;
        JnObj* pVariable = nullptr;
        for (int32_t i = 0; i < nFields; ++i) {
            if (i % kRegionSize == 0) {
                // Each region shows a variable the panel object links.
                pVariable =
                    pMdl->NewObject(("Variable " + std::to_string(i / kRegionSize)).c_str(), pk_TYPE_Variable, pObj);
                pMdl->CreateTriple(pObj, pk_VERB_PnlRegionVar, pVariable, 1);
                pRegion = panel.pkCreateElement(3);
                panel.fAddPanelElement(pRegion);
                JnSvJnObj value;
                value.SetObj(pVariable);
                pRegion->fSetPropertyValue(67, &value, nullptr);
            }
            // Each field shows a model field that the panel object's region for the variable
            // lists, so the preparation keeps it.
            JnObj* pModelField = pMdl->NewObject(("Field " + std::to_string(i)).c_str(), pk_TYPE_Field, nullptr);
            // A null model field stops the test before it is passed on. The variable's name and
            // surrogate tell which region of the panel object is to list the field; pVariable was
            // set at the start of the current region.
            if (!pModelField ||
                !fAddObjectToPanel(pObj, pModelField, pVariable->pszGetName(), pVariable->surGetSurrogate()))
                return std::fprintf(stderr, "the model field %d was not made\n", i), 1;
            JnPnlElem* pField = panel.pkCreateElement(23);
            pRegion->fAddPanelElement(pField);
            JnSvJnObj shown;
            shown.SetObj(pModelField);
            pField->fSetPropertyValue(4, &shown, nullptr);
            pField->fAddPanelElement(panel.pkCreateElement(39));
            pField->fAddPanelElement(panel.pkCreateElement(19));
            pLast = pField;
        }
        auto t0 = std::chrono::steady_clock::now();
        // Timed apart from the two layouts, which then work one after the other on the same
        // prepared panel.
        panel.PrepareAfterLoad();
        perField[0] = dMicrosSince(t0) / nFields;
        t0 = std::chrono::steady_clock::now();
        panel.Layout(1, 0);
        perField[1] = dMicrosSince(t0) / nFields;
        t0 = std::chrono::steady_clock::now();
        {
            // The inner block makes the layout item's construction and destruction part of the
            // engine's time, because the clock is read after the block closes.
            RyPanelLayoutItem layout(&panel, 1, 1);
            RECT out;
            layout.LayoutAt(out, nullptr, 0, 0);
        }
        perField[2] = dMicrosSince(t0) / nFields;
        std::printf("%8d fields: prepare %.2f us, stacking %.2f us, engine %.2f us per field\n", nFields, perField[0],
                    perField[1], perField[2]);
        // Every field was kept and placed.
        JnContainer<JnPnlElem> fields;
        // Looks up elements of type 23, so the two children given to each field are not counted.
        panel.pkGetElementType(23)->iGetCtElement(fields, nullptr);
        int32_t nKept = 0;
        for (JnPnlElem* p : fields)
            if (p->fIsValid() && !p->fIsDeleted() && !p->fIsDefault()) ++nKept;
        // pLast is null when no field was asked for, so it is tested first. Checking the last
        // field and the full count catches fields the preparation dropped.
        if (!pLast || !pLast->fIsValid() || !pLast->pkGetProperty(0) || nKept != nFields) {
            std::fprintf(stderr, "%d of %d fields were kept and placed\n", nKept, nFields);
            iResult = 1;
        }
    }
    JnPnlDevice::ResetPanelDevices();
    return iResult;
}
} // namespace

int main(int argc, char** argv)
{
    // The comparison is exact, so "--layouts" does not match here and is handled below.
    if (argc > 1 && std::strcmp(argv[1], "--layout") == 0) {
        std::vector<int32_t> sizes;
        for (int i = 2; i < argc; ++i) sizes.push_back(static_cast<int32_t>(std::atol(argv[i])));
        if (sizes.empty()) sizes = {1000, 10000};
        int iResult = 0;
        std::array<double, 3> first{};
        for (int32_t n : sizes) {
            std::array<double, 3> d{};
            iResult |= RunLayout(n, d);
            if (first[0] == 0) {
                first = d;
                continue;
            }
            // These times are already per field, so they are divided without scaling by size.
            std::printf("  per field at %d, times that at %d: prepare %.2f, stacking %.2f, engine %.2f\n", n,
                        sizes.front(), d[0] / first[0], d[1] / first[1], d[2] / first[2]);
        }
        return iResult;
    }
    const bool fLayouts = argc > 1 && std::strcmp(argv[1], "--layouts") == 0;
    std::vector<int32_t> sizes;
    for (int i = fLayouts ? 2 : 1; i < argc; ++i) sizes.push_back(static_cast<int32_t>(std::atol(argv[i])));
    // The sizes may still be empty here: RunLayouts has its own defaults, so this comes before
    // those of the property run.
    if (fLayouts) return RunLayouts(sizes);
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
    // The exit status tells whether any size failed. The ratios are printed for the reader and do
    // not affect it.
    return iResult;
}
