// A small program on the panel library's public headers: it opens a model and lists the
// panel "Order Panel" of the function "Edit Order" of the view "Order Details" of the entity
// "Order".
//
//   panel_example <model file>            makes the panel object's panel as a new layout (the
//                                         panel, a region for each region variable of the
//                                         panel object and a field for each object the region
//                                         shows) and prints each element's dotted name, type,
//                                         id, sequence number and the value and where-from
//                                         flags of its position (0), text (5), existence (7)
//                                         and order (40)
//   panel_example --layout <model file>   opens the stored layout as the designer does (its
//                                         base panels merged, its regions made one for each
//                                         region variable), lays it out with the default
//                                         layout engine and prints each element's dotted
//                                         name as the designer shows it, type, position and
//                                         whether it is hidden
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/layout/rylayoutitem.h"
#include "panel/layout/rylayoutprops.h"
#include "panel/main/jnpnlfiltr.h"
#include "panel/win/jnpnldevice.h"

#include "repository/bench/benchapp.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnpnlobj.h"
#include "repository/object/jnregion.h"
#include "repository/property/jnplainlargeprop.h"
#include "repository/query/ryquerystoremgr.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace {
void Print(JnPnlElem* pElem)
{
    const JnQualId& id = pElem->rkGetId();
    std::printf("%s type %d id %d %d %d seq %u\n", pElem->Name(PN_PATH).c_str(), pElem->eGetType(), id.iGetKind(),
                id.lGetOffset(), id.lGetSurrogate(), static_cast<unsigned>(pElem->wGetSeqNo()));
    for (int iPropId : {0, 5, 7, 40}) {
        int f = 0;
        const std::string strText = pElem->ReadText(iPropId, &f);
        if (f)
            std::printf("  %d = \"%s\" from %d\n", iPropId, strText.c_str(), f);
        else
            std::printf("  %d none\n", iPropId);
    }
}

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

// The element's name as the designer shows it (a field by its model field, a region by its
// variable), type and position on its parent ("none" for an element without one); "hidden"
// for an element made invisible (32 = 0).
void PrintPosition(JnPnlElem* pElem)
{
    char szName[JnObj::kNameBufLen] = {};
    const char* pszName = pElem->pszGetName(szName, PN_PATH);
    int f = 0;
    const JnDevPair at = LayoutPair(pElem, 0, {}, &f);
    std::unique_ptr<JnStoreValue> pVisible = pElem->ReadValue(32);
    const char* pszHidden = pVisible && pVisible->lGetValue() == 0 ? " hidden" : "";
    if (f)
        std::printf("%s type %d at %d %d%s\n", pszName ? pszName : "", pElem->eGetType(), at.x, at.y, pszHidden);
    else
        std::printf("%s type %d at none%s\n", pszName ? pszName : "", pElem->eGetType(), pszHidden);
}

// The stored layout, prepared and laid out by the engine; 0 when it did not open.
int fListLayout(JnPnlObj& obj)
{
    JnPanel* pPanel = obj.pkCreateDataInstance(1, PLM_DESIGN);
    if (!pPanel) return std::fprintf(stderr, "the panel did not open\n"), 0;
    int fOk = pPanel->fIsLoaded() && pPanel->iGetStatus() == 0;
    if (!fOk) std::fprintf(stderr, "the stored layout did not load (status %d)\n", pPanel->iGetStatus());
    if (fOk) {
        {
            RyPanelLayoutItem item(pPanel, 1, 1);
            RECT out;
            item.LayoutAt(out, nullptr, 0, 0);
        }
        PrintPosition(pPanel);
        JnContainer<JnPnlElem> elems;
        JnPnlFilterExist exist(1, 1, 0);
        pPanel->iGetCtElementDeep(elems, &exist);
        for (JnPnlElem* p : elems) PrintPosition(p);
    }
    obj.DeleteDataInstance(1);
    return fOk;
}

// The new layout of the panel object.
void MakeLayout(JnPanel& panel, JnPnlObj& obj)
{
    obj.LoadPropStore();
    for (JnRegion* pRegion : obj.rkGetRegion()) {
        JnPnlElem* pElem = panel.pkCreateElement(3);
        pElem->SetName(pRegion->pobjGetVariable()->pszGetName());
        panel.fAddPanelElement(pElem);
        JnContainer<JnObj> objs;
        pRegion->iGetCtObj(objs);
        int iOrder = 0;
        for (JnObj* pObj : objs) {
            JnPnlElem* pField = panel.pkCreateElement(23);
            pField->SetName(pObj->pszGetName());
            pField->fSetPropertyValue(5, pObj->pszGetName());
            pField->fSetPropertyValue(40, static_cast<LONG>(++iOrder));
            pElem->fAddPanelElement(pField);
        }
    }
}
} // namespace

int main(int argc, char** argv)
{
    const bool fLayout = argc > 1 && std::strcmp(argv[1], "--layout") == 0;
    if (argc < 2 + (fLayout ? 1 : 0)) return std::fprintf(stderr, "usage: panel_example [--layout] <model file>\n"), 2;
    const char* pszFile = argv[fLayout ? 2 : 1];
    BenchApplication app;
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), 1;
    ExampleCallbacks callbacks;
    callbacks.fQuiet = true;
    app.pkCallbacks = &callbacks;
    std::unique_ptr<JnLocalMdl> pMdl(JnLocalMdl::pkOpen(pszFile));
    if (!pMdl) return std::fprintf(stderr, "%s did not open\n", pszFile), 1;
    RyQueryStoreMgr mgr;
    // The panel, through the scopes of its name.
    const std::pair<JnObjType*, const char*> path[] = {{pk_TYPE_Entity, "Order"},
                                                       {pk_TYPE_View, "Order Details"},
                                                       {pk_TYPE_Function, "Edit Order"},
                                                       {pk_TYPE_Panel, "Order Panel"}};
    JnObj* pScope = nullptr;
    for (const auto& step : path) {
        pScope = step.first->FindObjectByObName(step.second, pScope, nullptr, -1, 0);
        if (!pScope) return std::fprintf(stderr, "no %s\n", step.second), 1;
    }
    auto* pObj = dynamic_cast<JnPnlObj*>(pScope);
    if (!pObj) return std::fprintf(stderr, "Order Panel is no panel\n"), 1;
    int iResult = 0;
    if (fLayout)
        iResult = fListLayout(*pObj) ? 0 : 1;
    else {
        JnPanel panel(pObj);
        if (panel.iGetStatus() != 0) return std::fprintf(stderr, "the panel type tables did not load\n"), 1;
        MakeLayout(panel, *pObj);
        Print(&panel);
        JnContainer<JnPnlElem> elems;
        JnPnlFilterAll all;
        panel.iGetCtElementDeep(elems, &all);
        for (JnPnlElem* p : elems) Print(p);
        if (elems.iGetLength() == 0) iResult = 1;
        pObj->FlushPropStore();
    }
    JnPnlDevice::ResetPanelDevices();
    pMdl.reset();
    app.pkCallbacks = &app.callbacks();
    return iResult;
}
