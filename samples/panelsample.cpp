// The sample's stored layout of "Order Panel".
#include "samples/panelsample.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/win/jnpnldevice.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"

#include <cstdio>
#include <cstring>

namespace {
JnObj* FindPanel(const char* pszName)
{
    for (JnObj* p : pk_TYPE_Panel->Objects().Elements())
        if (p->pszGetName() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
    return nullptr;
}

int fStoreOrderLayout(JnObj* pObj, LONG lDate)
{
    JnPanel panel(pObj);
    if (panel.iGetStatus() != 0) return 0;
    JnPnlElem* pRegion = panel.pkCreateElement(3);
    if (!pRegion) return 0;
    pRegion->SetName("Order");
    panel.fAddPanelElement(pRegion);
    for (const char* pszField : {"Order Number", "Ordered on"}) {
        JnPnlElem* pField = panel.pkCreateElement(23);
        if (!pField) return 0;
        pField->SetName(pszField);
        pField->fSetPropertyValue(5, pszField);
        pRegion->fAddPanelElement(pField);
    }
    // The menu: "Order" with "Save" checked and "Print" disabled.
    JnPnlElem* pMenu = panel.pkCreateElement(24);
    JnPnlElem* pOrderMenu = panel.pkCreateElement(25);
    if (!pMenu || !pOrderMenu) return 0;
    panel.fAddPanelElement(pMenu);
    pOrderMenu->SetName("Order");
    pOrderMenu->fSetPropertyValue(5, "&Order");
    pMenu->fAddPanelElement(pOrderMenu);
    for (const char* pszItem : {"&Save", "&Print"}) {
        JnPnlElem* pItem = panel.pkCreateElement(25);
        if (!pItem) return 0;
        pItem->SetName(pszItem + 1);
        pItem->fSetPropertyValue(5, pszItem);
        pItem->fSetPropertyValue(pszItem[1] == 'S' ? 115 : 114, 1L);
        pOrderMenu->fAddPanelElement(pItem);
    }
    if (!panel.fSave(6)) return 0;
    JnLargeProperty* pLayout = panel.pkGetLayoutProperty();
    if (!pLayout) return 0;
    pLayout->GetLoadProp().lModDate = lDate;
    return 1;
}
} // namespace

int fAddPanelSample(JnLocalMdl&, LONG lDate)
{
    JnObj* pObj = FindPanel("Order Panel");
    const int fDone = pObj && fStoreOrderLayout(pObj, lDate);
    // The devices and the element store go with the sample's panel, before the metamodel.
    JnPnlDevice::ResetPanelDevices();
    JnPnlObjStore::ResetPnlObjStore();
    if (!fDone) std::fprintf(stderr, "tarn_sample: the layout of \"Order Panel\" was not stored\n");
    return fDone;
}
