// A small program on the panel library's public headers: it opens a model, makes the panel
// of a panel object as a new layout (the panel, a region for each region variable of the
// panel object and a field for each object the region shows) and prints each element's
// dotted name, type, id, sequence number and the value and where-from flags of its
// position (0), text (5), existence (7) and order (40).
//
//   panel_example <model file>   the panel "Order Panel" of the function "Edit Order" of the
//                                view "Order Details" of the entity "Order"
#include "panel/data/jnpanel.h"
#include "panel/main/jnpnlfiltr.h"
#include "panel/win/jnpnldevice.h"

#include "repository/bench/benchapp.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnpnlobj.h"
#include "repository/object/jnregion.h"
#include "repository/query/ryquerystoremgr.h"

#include <cstdio>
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
    if (argc < 2) return std::fprintf(stderr, "usage: panel_example <model file>\n"), 2;
    BenchApplication app;
    if (!app.fMetaLoaded()) return std::fprintf(stderr, "the type file did not load\n"), 1;
    std::unique_ptr<JnLocalMdl> pMdl(JnLocalMdl::pkOpen(argv[1]));
    if (!pMdl) return std::fprintf(stderr, "%s did not open\n", argv[1]), 1;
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
    {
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
    return iResult;
}
