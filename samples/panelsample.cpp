// The sample's stored layouts: a panel of every kind, an heir, a terminal screen, a report
// and a page.
#include "samples/panelsample.h"

#include "panel/data/jnpeclasses.h"
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/prop/jnsvalues.h"
#include "panel/win/jnpnldevice.h"
#include "samples/samplebuilder.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntypedobj.h"
#include "repository/property/jnlargeprop.h"

#include "platform/ryutil/rybytes.h"
#include "tables/rypnpids.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {
JnObj* Find(JnObjType* pType, const char* pszName)
{
    for (JnObj* p : pType->Objects().Elements())
        if (p->pszGetName() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
    return nullptr;
}
// The object of the type and name scoped by the object.
JnObj* FindIn(JnObjType* pType, const char* pszName, JnObj* pScope)
{
    for (JnObj* p : pType->Objects().Elements())
        if (p->pobjGetScope() == pScope && p->pszGetName() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
    return nullptr;
}

// A field's label, on its left or above it.
bool fIsLabel(const JnPnlElem* p) { return p->eGetType() == 39 || p->eGetType() == 40; }

// The pictures the panels name, written into the sample's resource folder.
constexpr char kOrderIcon[] = "order.ico";
constexpr char kSaveBitmap[] = "save.bmp";

// A 16 by 16 picture: a frame of the edge colour around the fill, rows from the bottom up
// as both formats keep them, each pixel blue, green, red (and alpha when four bytes).
std::vector<uint8_t> Pixels(int iBytes, uint32_t rgbEdge, uint32_t rgbFill)
{
    std::vector<uint8_t> pixels;
    for (int y = 15; y >= 0; --y)
        for (int x = 0; x < 16; ++x) {
            const uint32_t rgb = (x == 0 || x == 15 || y == 0 || y == 15) ? rgbEdge : rgbFill;
            pixels.push_back(static_cast<uint8_t>(rgb));
            pixels.push_back(static_cast<uint8_t>(rgb >> 8));
            pixels.push_back(static_cast<uint8_t>(rgb >> 16));
            if (iBytes == 4) pixels.push_back(0xFF);
        }
    return pixels;
}

std::vector<uint8_t> InfoHeader(int32_t iHeight, uint16_t iBits, uint32_t iImageSize)
{
    std::vector<uint8_t> header(40, 0);
    RyPutLE32(header.data(), uint32_t{40});
    RyPutLE32(header.data() + 4, int32_t{16});
    RyPutLE32(header.data() + 8, iHeight);
    RyPutLE16(header.data() + 12, uint16_t{1});
    RyPutLE16(header.data() + 14, iBits);
    RyPutLE32(header.data() + 20, iImageSize);
    return header;
}

int fWriteFile(const std::string& strPath, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(strPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return out.good() ? 1 : 0;
}

// The order's icon: one 32-bit image of 16 by 16 with an empty mask.
std::vector<uint8_t> OrderIcon()
{
    const std::vector<uint8_t> pixels = Pixels(4, 0x204080, 0xF0C060);
    const std::vector<uint8_t> mask(16 * 4, 0);
    std::vector<uint8_t> image = InfoHeader(32, 32, static_cast<uint32_t>(pixels.size() + mask.size()));
    image.insert(image.end(), pixels.begin(), pixels.end());
    image.insert(image.end(), mask.begin(), mask.end());
    std::vector<uint8_t> icon(22, 0);
    RyPutLE16(icon.data() + 2, uint16_t{1});
    RyPutLE16(icon.data() + 4, uint16_t{1});
    icon[6] = icon[7] = 16;
    RyPutLE16(icon.data() + 10, uint16_t{1});
    RyPutLE16(icon.data() + 12, uint16_t{32});
    RyPutLE32(icon.data() + 14, static_cast<uint32_t>(image.size()));
    RyPutLE32(icon.data() + 18, uint32_t{22});
    icon.insert(icon.end(), image.begin(), image.end());
    return icon;
}

// The tool bar's save button: a 24-bit bitmap of 16 by 16.
std::vector<uint8_t> SaveBitmap()
{
    const std::vector<uint8_t> pixels = Pixels(3, 0x000080, 0xC0C0C0);
    std::vector<uint8_t> bitmap(14, 0);
    bitmap[0] = 'B';
    bitmap[1] = 'M';
    RyPutLE32(bitmap.data() + 2, static_cast<uint32_t>(14 + 40 + pixels.size()));
    RyPutLE32(bitmap.data() + 10, uint32_t{14 + 40});
    const std::vector<uint8_t> header = InfoHeader(16, 24, static_cast<uint32_t>(pixels.size()));
    bitmap.insert(bitmap.end(), header.begin(), header.end());
    bitmap.insert(bitmap.end(), pixels.begin(), pixels.end());
    return bitmap;
}

// Builds one layout and remembers whether any step was refused.
class LayoutMaker {
public:
    explicit LayoutMaker(JnObj* pObj) : m_panel(pObj) { m_fOk = pObj && m_panel.iGetStatus() == 0; }

    JnPanel& rkPanel() { return m_panel; }
    JnPnlElem* Add(JnPnlElem* pParent, PElemType eType, const char* pszName = nullptr)
    {
        JnPnlElem* p = m_fOk && pParent ? m_panel.pkCreateElement(eType) : nullptr;
        if (!p) return Fail(), nullptr;
        if (pszName) p->SetName(pszName);
        if (!pParent->fAddPanelElement(p)) return Fail(), nullptr;
        return p;
    }
    void Text(JnPnlElem* p, int iPropId, const char* pszText)
    {
        if (!p || !p->fSetPropertyValue(iPropId, pszText)) Fail();
    }
    void Long(JnPnlElem* p, int iPropId, LONG lValue)
    {
        if (!p || !p->fSetPropertyValue(iPropId, lValue)) Fail();
    }
    void Obj(JnPnlElem* p, int iPropId, JnObj* pObj)
    {
        JnSvJnObj value;
        value.SetObj(pObj);
        if (!p || !pObj || !p->fSetPropertyValue(iPropId, &value, nullptr)) Fail();
    }
    void Ref(JnPnlElem* p, int iPropId, JnPnlElem* pTarget)
    {
        JnSvPElemId ref;
        if (pTarget) ref.SetRef({pTarget->eGetType(), pTarget->rkGetId()});
        if (!p || !pTarget || !p->fSetPropertyValue(iPropId, &ref, nullptr)) Fail();
    }
    void Size(JnPnlElem* p, LONG cx, LONG cy)
    {
        JnSvSize size;
        size.SetPair(cx, cy);
        if (!p || !p->fSetPropertyValue(kPropSize, &size, nullptr)) Fail();
    }
    // Field elements for the model fields dropped on the region, with their labels and data
    // controls; the panel object's region for the variable records them, as a drop does.
    void Fields(JnPnlElem* pRegion, std::initializer_list<const char*> fields)
    {
        for (const char* pszField : fields) {
            JnObj* pField = Find(pk_TYPE_Field, pszField);
            JnContainer<JnPnlElem> made;
            if (!pRegion || !pField || !pRegion->fAddObj(nullptr, pField, made) || made.iGetLength() != 1) Fail();
        }
    }
    void Pair(JnPnlElem* p, int iPropId, LONG a, LONG b)
    {
        JnSvPoint value;
        value.SetPair(a, b);
        if (!p || !p->fSetPropertyValue(iPropId, &value, nullptr)) Fail();
    }
    // The property's value in the control state; the element keeps its own state after.
    void InState(JnPnlElem* p, int iState, int iPropId, LONG lValue)
    {
        if (!p) return Fail();
        const int iOld = p->iGetState();
        p->SetState(iState, 0);
        const bool fSet = p->fSetPropertyValue(iPropId, lValue);
        p->SetState(iOld, 0);
        if (!fSet) Fail();
    }
    // The region's element of the model field, and its controls.
    JnPnlElem* FieldElement(JnPnlElem* pRegion, const char* pszField)
    {
        JnObj* pField = Find(pk_TYPE_Field, pszField);
        if (!pRegion || !pField) return Fail(), nullptr;
        for (JnPnlElem* p : pRegion->rkGetChildren()) {
            std::unique_ptr<JnStoreValue> pValue = p->ReadValue(kPropObject);
            auto* pObj = dynamic_cast<JnSvJnObj*>(pValue.get());
            if (pObj && pObj->pobjGetObj() == pField) return p;
        }
        Fail();
        return nullptr;
    }
    // Saved in format 6, the layout carrying the date.
    int fSave(LONG lDate)
    {
        if (!m_fOk || !m_panel.fSave(6)) return 0;
        JnLargeProperty* pLayout = m_panel.pkGetLayoutProperty();
        if (!pLayout) return 0;
        pLayout->GetLoadProp().lModDate = lDate;
        return 1;
    }

private:
    void Fail() { m_fOk = 0; }

    JnPanel m_panel;
    int m_fOk = 1;
};

int fStoreOrderLayout(JnObj* pObj, LONG lDate)
{
    LayoutMaker m(pObj);
    // The region shows the variable "Order" that the panel object links; its fields come as a
    // drop of the model fields makes them, each with its label and data control.
    JnPnlElem* pRegion = m.Add(&m.rkPanel(), 3, "Order");
    m.Obj(pRegion, kPropVariable, Find(pk_TYPE_Variable, "Order"));
    m.Fields(pRegion, {"Order Number", "Order Date", "Order Status"});
    // The date is captioned "Ordered on"; each field's data control stands after its label.
    m.Text(m.FieldElement(pRegion, "Order Date"), kPropText, "Ordered on");
    for (const char* pszField : {"Order Number", "Order Date", "Order Status"})
        if (JnPnlElem* pField = m.FieldElement(pRegion, pszField))
            for (JnPnlElem* p : pField->rkGetChildren())
                if (p->fIsClass(3)) m.Pair(p, kPropPosition, 120, 0);
    // The order's status in a combo box of its three values, each mapped.
    JnObj* pStatus = Find(pk_TYPE_Field, "Order Status");
    JnPnlElem* pCombo = nullptr;
    if (JnPnlElem* pStatusField = m.FieldElement(pRegion, "Order Status"))
        for (JnPnlElem* p : pStatusField->rkGetChildren())
            if (p->eGetType() == 37) pCombo = p;
    m.Long(pCombo, kPropListStyle, 1L);
    for (const char* pszValue : {"Open", "Shipped", "Closed"}) {
        JnPnlElem* pMapped = m.Add(pCombo, 38, pszValue);
        m.Obj(pMapped, kPropValue, FindIn(pk_TYPE_Value, pszValue, pStatus));
        m.Long(pMapped, kPropPresent, 1L);
    }
    // The function's own icon, found in the build file's resource folder.
    m.Text(&m.rkPanel(), kPropIconFile, kOrderIcon);
    // The menu: "Order" with "Save" checked and "Print" disabled.
    JnPnlElem* pOrderMenu = m.Add(m.Add(&m.rkPanel(), 24), 25, "Order");
    m.Text(pOrderMenu, kPropText, "&Order");
    for (const char* pszItem : {"&Save", "&Print"}) {
        JnPnlElem* pItem = m.Add(pOrderMenu, 25, pszItem + 1);
        m.Text(pItem, kPropText, pszItem);
        m.Long(pItem, pszItem[1] == 'S' ? 115 : 114, 1L);
    }
    // "Save" raises the event "OK", "Print" the event "Print".
    JnPnlElem* pEvents = m.Add(&m.rkPanel(), 14);
    for (const auto& [pszEvent, pszItem] : {std::pair{"OK", "Save"}, std::pair{"Print", "Print"}}) {
        JnPnlElem* pEvent = m.Add(pEvents, 13, pszEvent);
        m.Text(pEvent, kPropText, pszEvent);
        if (pOrderMenu)
            for (JnPnlElem* pItem : pOrderMenu->rkGetChildren())
                if (std::strcmp(pItem->rkGetName().c_str(), pszItem) == 0) m.Ref(pItem, kPropEvent, pEvent);
    }
    return m.fSave(lDate);
}

// The customer's region shows the view's fields; buttons, a menu bar, a tool bar and a key
// map to the events "OK" and "Cancel".
int fStoreCustomerLayout(JnObj* pObj, LONG lDate)
{
    LayoutMaker m(pObj);
    JnPanel& panel = m.rkPanel();
    // Wide enough for the name's data control after its label, tall enough for the heir's
    // region below the buttons.
    m.Size(&panel, 480, 240);
    JnPnlElem* pRegion = m.Add(&panel, 3, "Customer");
    m.Obj(pRegion, kPropVariable, Find(pk_TYPE_Variable, "Customer"));
    m.Obj(pRegion, kPropRegionView, Find(pk_TYPE_View, "Customer Details"));
    m.Fields(pRegion, {"Customer Number", "Customer Name"});
    JnPnlElem* pEvents = m.Add(&panel, 14);
    JnPnlElem* pOk = m.Add(pEvents, 13, "OK");
    JnPnlElem* pCancel = m.Add(pEvents, 13, "Cancel");
    m.Text(pOk, kPropText, "OK");
    m.Text(pCancel, kPropText, "Cancel");
    for (JnPnlElem* pEvent : {pOk, pCancel}) {
        JnPnlElem* pButton = m.Add(pRegion, 5, pEvent ? pEvent->rkGetName().c_str() : nullptr);
        m.Text(pButton, kPropText, pEvent ? pEvent->rkGetName().c_str() : "");
        m.Ref(m.Add(pButton, 16, "Pressed"), kPropEvent, pEvent);
    }
    JnPnlElem* pMenu = m.Add(&panel, 24);
    JnPnlElem* pSave = m.Add(pMenu, 25, "Save");
    m.Text(pSave, kPropText, "&Save");
    m.Ref(pSave, kPropEvent, pOk);
    JnPnlElem* pClose = m.Add(pMenu, 25, "Close");
    m.Text(pClose, kPropText, "&Close");
    m.Ref(pClose, kPropEvent, pCancel);
    JnPnlElem* pTools = m.Add(&panel, 33, "Standard");
    m.Text(pTools, kPropToolbarName, "Standard");
    JnPnlElem* pSaveButton = m.Add(pTools, 34, "Save");
    m.Ref(pSaveButton, kPropMenuItem, pSave);
    m.Text(pSaveButton, kPropElementName, kSaveBitmap);
    JnPnlElem* pKey = m.Add(m.Add(&panel, 46), 45, "Escape");
    m.Long(pKey, kPropKey, 0x1B);
    m.Ref(pKey, kPropKeyTarget, pCancel);

    // "Close", raised by the Close button and by closing the panel, and "Exit" by the key F3.
    // In the state "Protect" the customer's number is disabled, in "State 4" the name hidden.
    JnPnlElem* pCloseEvent = m.Add(pEvents, 13, "Close");
    m.Text(pCloseEvent, kPropText, "Close");
    JnPnlElem* pExit = m.Add(pEvents, 13, "Exit");
    m.Text(pExit, kPropText, "Exit");
    JnPnlElem* pCloseButton = m.Add(pRegion, 5, "Close");
    m.Text(pCloseButton, kPropText, "Close");
    m.Ref(m.Add(pCloseButton, 16, "Pressed"), kPropEvent, pCloseEvent);
    m.Ref(m.Add(pCloseButton, 16, "Query Close"), kPropEvent, pCloseEvent);
    JnPnlElem* pF3 = m.Add(pKey ? pKey->pkGetParent() : nullptr, 45, "F3");
    m.Long(pF3, kPropKey, 0x72);
    m.Ref(pF3, kPropKeyTarget, pExit);
    if (JnPnlElem* pNumber = m.FieldElement(pRegion, "Customer Number"))
        for (JnPnlElem* p : pNumber->rkGetChildren())
            if (!fIsLabel(p)) m.InState(p, 3, kPropDisabled, 1);
    if (JnPnlElem* pName = m.FieldElement(pRegion, "Customer Name"))
        for (JnPnlElem* p : pName->rkGetChildren()) m.InState(p, 4, kPropVisible, 0);
    // The window's status bar, and its client area, which takes the objects dropped on the
    // panel itself.
    m.Add(&panel, 32, "Status Bar");
    m.Add(&panel, 35);
    // Each field's data control stands after its label, the buttons in a row below the fields.
    for (const char* pszField : {"Customer Number", "Customer Name"})
        if (JnPnlElem* pField = m.FieldElement(pRegion, pszField))
            for (JnPnlElem* p : pField->rkGetChildren())
                if (p->fIsClass(3)) m.Pair(p, kPropPosition, 120, 0);
    LONG xButton = 0;
    if (pRegion)
        for (JnPnlElem* p : pRegion->rkGetChildren())
            if (p->eGetType() == 5) {
                m.Pair(p, kPropPosition, xButton, 56);
                xButton += 80;
            }
    return m.fSave(lDate);
}

// The heir adds a field of its own below what it inherits.
int fStoreCompanyLayout(JnObj* pObj, LONG lDate)
{
    LayoutMaker m(pObj);
    // The base panel's size, which its own window keeps.
    m.Size(&m.rkPanel(), 480, 240);
    JnPnlElem* pRegion = m.Add(&m.rkPanel(), 3, "Company");
    m.Fields(pRegion, {"Registration Number"});
    // The data control stands after its label, which is wider than the inherited ones.
    if (JnPnlElem* pField = m.FieldElement(pRegion, "Registration Number"))
        for (JnPnlElem* p : pField->rkGetChildren())
            if (p->fIsClass(3)) m.Pair(p, kPropPosition, 136, 0);
    return m.fSave(lDate);
}

int fStoreLinesLayout(JnObj* pObj, LONG lDate)
{
    LayoutMaker m(pObj);
    // Room for the grid of 200 by 200 with its headings.
    m.Size(&m.rkPanel(), 320, 280);
    JnPnlElem* pGrid = m.Add(&m.rkPanel(), 3, "Order Lines");
    m.Obj(pGrid, kPropVariable, Find(pk_TYPE_Variable, "Order Lines"));
    m.Long(pGrid, kPropRegionKind, 1);
    m.Obj(pGrid, kPropRegionView, Find(pk_TYPE_View, "Order Lines"));
    m.Fields(pGrid, {"Ordered Product", "Quantity"});
    return m.fSave(lDate);
}

// A 5250 screen of 80 by 24 with a subfile of products.
int fStoreProductScreen(JnObj* pObj, LONG lDate)
{
    LayoutMaker m(pObj);
    m.Size(&m.rkPanel(), 80, 24);
    JnPnlElem* pSubfile = m.Add(&m.rkPanel(), 3, "Products");
    m.Obj(pSubfile, kPropVariable, Find(pk_TYPE_Variable, "Products"));
    m.Long(pSubfile, kPropRegionKind, 1);
    m.Obj(pSubfile, kPropRegionView, Find(pk_TYPE_View, "Product Details"));
    m.Fields(pSubfile, {"Product Code", "Product Name"});
    // Each listed product's option, whose two values raise the events of their names.
    JnPnlElem* pEvents = m.Add(&m.rkPanel(), 14);
    m.Fields(pSubfile, {"Product Option"});
    m.Obj(pSubfile, kPropSelectorField, Find(pk_TYPE_Field, "Product Option"));
    JnPnlElem* pOption = m.FieldElement(pSubfile, "Product Option");
    JnPnlElem* pList = nullptr;
    if (pOption)
        for (JnPnlElem* p : pOption->rkGetChildren())
            if (p->fIsClass(3)) pList = p;
    // A dropdown of the values, each raising its event.
    m.Long(pList, kPropListStyle, 1);
    for (const char* pszValue : {"Select", "Remove"}) {
        JnPnlElem* pEvent = m.Add(pEvents, 13, pszValue);
        m.Text(pEvent, kPropText, pszValue);
        JnPnlElem* pValue = m.Add(pList, 38, pszValue);
        m.Obj(pValue, kPropValue, FindIn(pk_TYPE_Value, pszValue, Find(pk_TYPE_Field, "Product Option")));
        m.Ref(pValue, kPropEvent, pEvent);
    }
    // Fifteen products a page, each field as wide as the terminal shows it.
    m.Long(pSubfile, kPropRows, 15);
    for (const auto& [pszField, lWidth] :
         {std::pair{"Product Code", 10}, std::pair{"Product Name", 30}, std::pair{"Product Option", 1}})
        m.Long(m.FieldElement(pSubfile, pszField), kPropDisplayWidth, lWidth);
    // The option after the name.
    m.Pair(m.FieldElement(pSubfile, "Product Option"), kPropPosition, 48, 0);
    // The product's name shows in white.
    if (pSubfile)
        for (JnPnlElem* pField : pSubfile->rkGetChildren())
            if (pField->ReadText(kPropText) == "Product Name")
                for (JnPnlElem* p : pField->rkGetChildren())
                    if (p->fIsClass(3)) m.Long(p, kPropTerminalColour, 5);
    // Below the subfile the product asked for: its label at column 2 with leaders up to its
    // input at column 20.
    m.Long(&m.rkPanel(), kPropLabelStyle, 0);
    JnPnlElem* pSelection = m.Add(&m.rkPanel(), 3, "Selection");
    m.Obj(pSelection, kPropVariable, Find(pk_TYPE_Variable, "Product Selection"));
    m.Pair(pSelection, kPropPosition, 0, 20);
    m.Fields(pSelection, {"Product Code"});
    if (JnPnlElem* pField = m.FieldElement(pSelection, "Product Code")) {
        m.Pair(pField, kPropPosition, 0, 0);
        m.Long(pField, kPropDisplayWidth, 10);
        for (JnPnlElem* p : pField->rkGetChildren()) {
            if (fIsLabel(p)) m.Pair(p, kPropPosition, 2, 0);
            if (p->fIsClass(3)) {
                // The input in blue.
                m.Pair(p, kPropPosition, 20, 0);
                m.Long(p, kPropTerminalColour, 0);
            }
        }
    }
    return m.fSave(lDate);
}

int fStoreOrderReport(JnObj* pObj, LONG lDate)
{
    LayoutMaker m(pObj);
    const struct {
        const char* pszName;
        LONG lBand;
        LONG lHeight;
    } bands[] = {{"Header", 0, 400}, {"Detail", 2, 600}, {"Footer", 1, 300}};
    for (const auto& band : bands) {
        JnPnlElem* pBand = m.Add(&m.rkPanel(), 3, band.pszName);
        // The detail band shows the variable the report links.
        if (std::strcmp(band.pszName, "Detail") == 0) m.Obj(pBand, kPropVariable, Find(pk_TYPE_Variable, "Order"));
        m.Long(pBand, kPropBand, band.lBand);
        m.Long(pBand, kPropBandHeight, band.lHeight);
        if (band.lBand == 2) m.Fields(pBand, {"Order Number", "Order Date"});
    }
    // The detail's data controls stand after their labels, clear of the widest of them.
    JnPnlElem* pDetail = nullptr;
    for (JnPnlElem* p : m.rkPanel().rkGetChildren())
        if (p->eGetType() == 3 && p->ReadValue(kPropVariable)) pDetail = p;
    for (const char* pszField : {"Order Number", "Order Date"})
        if (JnPnlElem* pField = m.FieldElement(pDetail, pszField))
            for (JnPnlElem* p : pField->rkGetChildren())
                if (p->fIsClass(3)) m.Pair(p, kPropPosition, 1800, 0);
    return m.fSave(lDate);
}

// A terminal report of 80 columns: a heading line, a line per product, a closing line.
int fStoreProductListing(JnObj* pObj, LONG lDate)
{
    LayoutMaker m(pObj);
    m.Size(&m.rkPanel(), 80, 66);
    const struct {
        const char* pszName;
        LONG lBand;
        LONG lRows;
        const char* pszText;
    } bands[] = {{"Heading", 0, 2, "Products"}, {"Products", 2, 1, nullptr}, {"Closing", 1, 1, "End of list"}};
    for (const auto& band : bands) {
        JnPnlElem* pBand = m.Add(&m.rkPanel(), 3, band.pszName);
        m.Long(pBand, kPropBand, band.lBand);
        m.Long(pBand, kPropBandHeight, band.lRows);
        if (band.pszText) {
            m.Obj(pBand, kPropVariable,
                  Find(pk_TYPE_Variable, band.lBand == 0 ? "Listing Heading" : "Listing Closing"));
            m.Text(m.Add(pBand, 29, band.pszName), kPropText, band.pszText);
            continue;
        }
        m.Obj(pBand, kPropVariable, Find(pk_TYPE_Variable, "Products"));
        m.Fields(pBand, {"Product Code", "Product Name"});
        // Both fields on the band's one line, each data control after its label.
        const struct {
            const char* pszField;
            LONG lColumn;
            LONG lWidth;
        } fields[] = {{"Product Code", 0, 10}, {"Product Name", 30, 30}};
        for (const auto& field : fields)
            if (JnPnlElem* pField = m.FieldElement(pBand, field.pszField)) {
                m.Pair(pField, kPropPosition, field.lColumn, 0);
                m.Long(pField, kPropDisplayWidth, field.lWidth);
                for (JnPnlElem* p : pField->rkGetChildren())
                    if (p->fIsClass(3)) {
                        m.Pair(p, kPropPosition, 14, 0);
                        m.Size(p, field.lWidth, 1);
                    }
            }
    }
    return m.fSave(lDate);
}

int fStoreOrderPage(JnObj* pObj, LONG lDate)
{
    LayoutMaker m(pObj);
    JnPnlElem* pOrder = m.Add(&m.rkPanel(), 3, "Order");
    m.Obj(pOrder, kPropVariable, Find(pk_TYPE_Variable, "Order"));
    m.Fields(pOrder, {"Order Number"});
    // The number's data control stands after its label.
    if (JnPnlElem* pField = m.FieldElement(pOrder, "Order Number"))
        for (JnPnlElem* p : pField->rkGetChildren())
            if (p->fIsClass(3)) m.Pair(p, kPropPosition, 120, 0);
    return m.fSave(lDate);
}

// A value of the field with its literal, carrying the date.
JnObj* ValueOf(SampleBuilder& b, JnObj* pField, const char* pszName, const char* pszLiteral, LONG lDate)
{
    JnObj* pValue = b.Obj(pszName, pk_TYPE_Value, pField);
    JnLargeProperty* pText = pValue ? pValue->pkGetLargeProperty(LP_VALUE) : nullptr;
    if (!pText || !pText->fSetText(pszLiteral, static_cast<LONG>(std::strlen(pszLiteral) + 1))) return nullptr;
    pText->GetLoadProp().lModDate = lDate;
    b.Trp(pField, pk_VERB_FldValueVal, pValue);
    return pValue;
}

// The objects and triples the layouts need: the heir of the customer's panel, the terminal
// screen with its mode system, the report and the page, and the variables of their regions.
int fAddLayoutObjects(JnLocalMdl& mdl, LONG lDate)
{
    SampleBuilder b(mdl);
    // The option a user types before a listed product on the terminal's screen.
    JnObj* pOption = b.Obj("Product Option", pk_TYPE_Field);
    b.Trp(pOption, pk_VERB_FldTypeSys, Find(pk_TYPE_System, "Character"));
    b.Trp(pOption, pk_VERB_FldLengthNbr, Find(pk_TYPE_Number, "1"));
    if (!pOption || !ValueOf(b, pOption, "Select", "1", lDate) || !ValueOf(b, pOption, "Remove", "4", lDate)) return 0;
    JnObj* pCustomerPanel = Find(pk_TYPE_Panel, "Customer Panel");
    JnObj* pCompany = Find(pk_TYPE_Entity, "Company Customer");
    if (!pCustomerPanel || !pCompany) return 0;
    JnObj* pRegistration = b.Obj("Registration Number", pk_TYPE_Field);
    b.Trp(pRegistration, pk_VERB_FldTypeSys, Find(pk_TYPE_System, "Character"));
    b.Trp(pRegistration, pk_VERB_FldLengthNbr, Find(pk_TYPE_Number, "10"));
    b.Trp(pCompany, pk_VERB_EntHasFld, pRegistration);
    JnObj* pHeir = b.Obj("Company Customer Panel", pk_TYPE_Panel, pCustomerPanel->pobjGetScope());
    b.Trp(pHeir, pk_VERB_PnlIsPnl, pCustomerPanel);
    JnObj* pDds = Find(pk_TYPE_System, "DDS");
    if (!pDds) pDds = b.Obj("DDS", pk_TYPE_System);
    // The terminal's screen and listing belong to the host's functions that show and print
    // them.
    JnObj* pScreen = b.Obj("Product Screen", pk_TYPE_Panel, b.Obj("Maintain Products", pk_TYPE_Function));
    b.Trp(pScreen, pk_VERB_PnlModeSys, pDds);
    JnObj* pReport = b.Obj("Order Report", pk_TYPE_Report);
    // The products listed on a terminal's printer.
    JnObj* pListing = b.Obj("Product Listing", pk_TYPE_Report, b.Obj("List Products", pk_TYPE_Function));
    b.Trp(pListing, pk_VERB_RptModeSys, pDds);
    JnObj* pPage = b.Obj("Order Page", pk_TYPE_Page);
    const struct {
        JnObj* pPanel;
        JnVerb* pVerb;
        const char* pszVariable;
    } regions[] = {
        {pCustomerPanel, pk_VERB_PnlRegionVar, "Customer"},
        {Find(pk_TYPE_Panel, "Order Lines Panel"), pk_VERB_PnlRegionVar, "Order Lines"},
        {pScreen, pk_VERB_PnlRegionVar, "Products"},
        {pScreen, pk_VERB_PnlRegionVar, "Product Selection"},
        {pReport, pk_VERB_RptRegionVar, "Order"},
        {pListing, pk_VERB_RptRegionVar, "Listing Heading"},
        {pListing, pk_VERB_RptRegionVar, "Products"},
        {pListing, pk_VERB_RptRegionVar, "Listing Closing"},
        {pPage, pk_VERB_PgeRegionVar, "Order"},
    };
    for (const auto& r : regions) {
        JnObj* pVariable = Find(pk_TYPE_Variable, r.pszVariable);
        b.Trp(r.pPanel, r.pVerb, pVariable ? pVariable : b.Obj(r.pszVariable, pk_TYPE_Variable));
    }
    // "Order Panel" shows two of "Edit Order"'s variables, the order and its customer, so
    // preparing the panel makes two regions.
    JnObj* pOrderPanel = Find(pk_TYPE_Panel, "Order Panel");
    if (pOrderPanel) {
        b.Trp(pOrderPanel, pk_VERB_PnlRegionVar, Find(pk_TYPE_Variable, "Order"));
        b.Trp(pOrderPanel, pk_VERB_PnlRegionVar, Find(pk_TYPE_Variable, "Customer"));
    }
    // The view a panel displays goes into its region's variable.
    const std::pair<JnObj*, const char*> displays[] = {{pOrderPanel, "Order"},
                                                       {pCustomerPanel, "Customer"},
                                                       {Find(pk_TYPE_Panel, "Order Lines Panel"), "Order Lines"}};
    for (const auto& [pPanel, pszVariable] : displays) {
        if (!pPanel) continue;
        for (JnTriple* p = pPanel->pkGetTriples(); p; p = p->pkNext())
            if (p->pkGetVerb() == pk_VERB_PnlDisplaysVw)
                b.Trp(p, pk_VERB_TrpForAvwVar, Find(pk_TYPE_Variable, pszVariable));
    }
    return !b.fFailed();
}
} // namespace

namespace {
// The layout of "Print Order": a page of 8.5 by 11 inches in twips; the heading prints the
// title at each new page, the detail the order's number, date, customer number and, when the
// order is shipped, a text in place of its status; the overflow region the line at the foot of
// a full page.
int fStorePrintOrderLayout(JnObj* pReport, LONG lDate)
{
    LayoutMaker m(pReport);
    JnPanel& layout = m.rkPanel();
    m.Pair(&layout, kPropSize, 12240, 15840);
    const struct {
        const char* pszRegion;
        LONG lBand;
        LONG lHeight;
    } regions[] = {{"Heading", 0, 400}, {"Order", 2, 300}, {"Continued", 1, 300}};
    for (const auto& r : regions) {
        JnPnlElem* pRegion = m.Add(&layout, 3, r.pszRegion);
        m.Obj(pRegion, kPropVariable, Find(pk_TYPE_Variable, r.pszRegion));
        m.Long(pRegion, kPropBand, r.lBand);
        m.Long(pRegion, kPropBandHeight, r.lHeight);
        if (r.lBand == 0 || r.lBand == 1) {
            JnPnlElem* pText = m.Add(pRegion, 29, r.pszRegion);
            m.Text(pText, kPropText, r.lBand == 0 ? "Orders" : "Continued on the next page");
            continue;
        }
        LONG x = 100;
        for (const char* pszField : {"Order Number", "Order Date", "Customer Number", "Order Status"}) {
            JnPnlElem* pField = JnPEField::pkCreateField(pRegion, Find(pk_TYPE_Field, pszField));
            m.Pair(pField, kPropPosition, x, 50);
            x += 2400;
            if (!pField) continue;
            // The values print without their labels; the status only as the text of its value
            // "Shipped".
            const bool fStatus = std::strcmp(pszField, "Order Status") == 0;
            JnContainer<JnPnlElem> controls;
            pField->iGetCtElementDeep(controls);
            for (JnPnlElem* p : controls)
                if (fStatus || fIsLabel(p)) m.Long(p, kPropPresent, 0);
            if (!fStatus) continue;
            JnPnlElem* pShipped = m.Add(pField, 38, "Shipped");
            m.Text(pShipped, kPropText, "Shipped");
            m.Obj(pShipped, kPropValue, FindIn(pk_TYPE_Value, "Shipped", Find(pk_TYPE_Field, "Order Status")));
        }
    }
    return m.fSave(lDate);
}
} // namespace

int fAddPrintOrderReport(JnLocalMdl& mdl, LONG lDate)
{
    SampleBuilder b(mdl);
    JnObj* pList = Find(pk_TYPE_List, "Order Entry");
    JnObj* pFunction = b.Obj("Print Order", pk_TYPE_Function);
    JnObj* pReport = b.Obj("Print Order Report", pk_TYPE_Report, pFunction);
    b.Trp(pFunction, pk_VERB_FncReportRpt, pReport);
    b.Trp(pList, pk_VERB_LstContainsFnc, pFunction);
    for (const char* pszVariable : {"Heading", "Order", "Continued"}) {
        JnObj* pVariable = Find(pk_TYPE_Variable, pszVariable);
        b.Trp(pReport, pk_VERB_RptRegionVar, pVariable ? pVariable : b.Obj(pszVariable, pk_TYPE_Variable));
    }
    for (const char* pszField : {"Order Number", "Order Date", "Order Status", "Customer Number"})
        if (JnTriple* t = b.Trp(pReport, pk_VERB_RptPrintsFld, Find(pk_TYPE_Field, pszField)))
            b.Trp(t, pk_VERB_TrpForRptVar, Find(pk_TYPE_Variable, "Order"));
    const int fDone = !b.fFailed() && fStorePrintOrderLayout(pReport, lDate);
    if (!fDone) std::fprintf(stderr, "tarn_sample: the report of \"Print Order\" was not made\n");
    JnPnlDevice::ResetPanelDevices();
    JnPnlObjStore::ResetPnlObjStore();
    return fDone;
}

int fWritePanelPictures(const std::string& strFolder)
{
    std::error_code ec;
    std::filesystem::create_directories(strFolder, ec);
    if (fWriteFile(strFolder + "/" + kOrderIcon, OrderIcon()) &&
        fWriteFile(strFolder + "/" + kSaveBitmap, SaveBitmap()))
        return 1;
    std::fprintf(stderr, "tarn_sample: the panels' pictures were not written into %s\n", strFolder.c_str());
    return 0;
}

int fAddPanelSample(JnLocalMdl& mdl, LONG lDate)
{
    const struct {
        JnObjType* pType;
        const char* pszName;
        int (*pfnStore)(JnObj*, LONG);
    } layouts[] = {
        {pk_TYPE_Panel, "Order Panel", fStoreOrderLayout},
        {pk_TYPE_Panel, "Customer Panel", fStoreCustomerLayout},
        {pk_TYPE_Panel, "Company Customer Panel", fStoreCompanyLayout},
        {pk_TYPE_Panel, "Order Lines Panel", fStoreLinesLayout},
        {pk_TYPE_Panel, "Product Screen", fStoreProductScreen},
        {pk_TYPE_Report, "Order Report", fStoreOrderReport},
        {pk_TYPE_Report, "Product Listing", fStoreProductListing},
        {pk_TYPE_Page, "Order Page", fStoreOrderPage},
    };
    int fDone = fAddLayoutObjects(mdl, lDate);
    if (!fDone) std::fprintf(stderr, "tarn_sample: the objects of the layouts were not made\n");
    for (const auto& layout : layouts) {
        JnObj* pObj = fDone ? Find(layout.pType, layout.pszName) : nullptr;
        if (!fDone || (pObj && layout.pfnStore(pObj, lDate))) continue;
        std::fprintf(stderr, "tarn_sample: the layout of \"%s\" was not stored\n", layout.pszName);
        fDone = 0;
    }
    // The devices and the element store go with the sample's panel, before the metamodel.
    JnPnlDevice::ResetPanelDevices();
    JnPnlObjStore::ResetPnlObjStore();
    return fDone;
}

namespace {
// The External RPG400 function of the name (made when missing) with its file and
// implementation name.
JnObj* HostFunction(SampleBuilder& b, const char* pszName, const char* pszFile)
{
    JnObj* pFunction = Find(pk_TYPE_Function, pszName);
    if (!pFunction) pFunction = b.Obj(pszName, pk_TYPE_Function);
    b.Trp(pFunction, pk_VERB_FncTypeSys, Find(pk_TYPE_System, "External"));
    b.Trp(pFunction, pk_VERB_FncLanguageSys, Find(pk_TYPE_System, "RPG400"));
    for (JnVerb* pVerb : {pk_VERB_FncFileNme, pk_VERB_FncImplNme}) {
        JnObj* pName = Find(pk_TYPE_Name, pszFile);
        b.Trp(pFunction, pVerb, pName ? pName : b.Obj(pszFile, pk_TYPE_Name));
    }
    return pFunction;
}

// "Product Window": a window of 40 by 10 at column 10, row 5, with message lines, showing the
// product picked.
int fStoreProductWindow(JnObj* pWindow, LONG lDate)
{
    LayoutMaker m(pWindow);
    m.Size(&m.rkPanel(), 40, 10);
    m.Pair(&m.rkPanel(), kPropPosition, 10, 5);
    m.Long(&m.rkPanel(), kPropWindow, 1);
    m.Long(&m.rkPanel(), kPropMessageLines, 1);
    JnPnlElem* pRegion = m.Add(&m.rkPanel(), 3, "Picked Product");
    m.Obj(pRegion, kPropVariable, Find(pk_TYPE_Variable, "Picked Product"));
    m.Pair(pRegion, kPropPosition, 1, 1);
    m.Fields(pRegion, {"Product Code"});
    // The code's label at the region's left, its input at column 16 of the window.
    if (JnPnlElem* pField = m.FieldElement(pRegion, "Product Code")) {
        m.Long(pField, kPropDisplayWidth, 10);
        for (JnPnlElem* p : pField->rkGetChildren()) {
            if (fIsLabel(p)) m.Pair(p, kPropPosition, 0, 0);
            if (p->fIsClass(3)) m.Pair(p, kPropPosition, 15, 0);
        }
    }
    return m.fSave(lDate);
}
} // namespace

int fStoreProductScreenLayout(JnObj* pPanel, LONG lDate) { return fStoreProductScreen(pPanel, lDate); }

int fAddHostDeviceSample(JnLocalMdl& mdl, LONG lDate)
{
    SampleBuilder b(mdl);
    JnObj* pList = Find(pk_TYPE_List, "Order Entry");
    JnObj* pScreen = Find(pk_TYPE_Panel, "Product Screen");
    JnObj* pListing = Find(pk_TYPE_Report, "Product Listing");
    JnObj* pTopic = Find(pk_TYPE_Topic, "Order Help Panel");
    if (!pList || !pScreen || !pListing || !pTopic)
        return std::fprintf(stderr, "tarn_sample: the objects of the host's device files are missing\n"), 0;
    // The panel functions, outside the list until their diagrams handle their events (the
    // screen loops mark them).
    JnObj* pMaintain = HostFunction(b, "Maintain Products", "MNTPRD");
    b.Trp(pMaintain, pk_VERB_FncPanelPnl, pScreen);
    b.Trp(pScreen, pk_VERB_PnlTopicTpc, pTopic);
    JnObj* pPick = HostFunction(b, "Pick Product", "PCKPRD");
    JnObj* pWindow = b.Obj("Product Window", pk_TYPE_Panel, pPick);
    b.Trp(pWindow, pk_VERB_PnlModeSys, Find(pk_TYPE_System, "DDS"));
    b.Trp(pWindow, pk_VERB_PnlRegionVar, b.Obj("Picked Product", pk_TYPE_Variable));
    b.Trp(pPick, pk_VERB_FncPanelPnl, pWindow);
    // The listing's function, which the batch generates with its printer file.
    JnObj* pLister = HostFunction(b, "List Products", "LSTPRD");
    b.Trp(pLister, pk_VERB_FncReportRpt, pListing);
    if (JnTriple* pMember = b.Trp(pList, pk_VERB_LstContainsFnc, pLister)) pMember->SetSelectedforRemoteGen(1);
    const int fDone = !b.fFailed() && fStoreProductWindow(pWindow, lDate);
    if (!fDone) std::fprintf(stderr, "tarn_sample: the host's device files were not made\n");
    JnPnlDevice::ResetPanelDevices();
    JnPnlObjStore::ResetPnlObjStore();
    return fDone;
}

namespace {
// "Customer Browser": the customer's fields with its rating in a combo box of its two values,
// the grid of the customer's orders with their headings, OK and Cancel buttons, a Close
// button that also asks when the window closes, a menu bar of one menu with two items and a
// separator, a tool bar button, the keys F3 and Shift+F1, a status bar; in "Protect" the
// number is disabled, in "State 4" the name hidden.
int fStoreCustomerBrowser(JnObj* pObj, JnObj* pRating, LONG lDate)
{
    LayoutMaker m(pObj);
    JnPanel& panel = m.rkPanel();
    m.Size(&panel, 480, 320);
    JnPnlElem* pEvents = m.Add(&panel, 14);
    JnPnlElem* pOk = m.Add(pEvents, 13, "OK");
    JnPnlElem* pCancel = m.Add(pEvents, 13, "Cancel");
    JnPnlElem* pClose = m.Add(pEvents, 13, "Close");
    for (JnPnlElem* pEvent : {pOk, pCancel, pClose})
        m.Text(pEvent, kPropText, pEvent ? pEvent->rkGetName().c_str() : "");
    JnPnlElem* pRegion = m.Add(&panel, 3, "Browsed Customer");
    m.Obj(pRegion, kPropVariable, Find(pk_TYPE_Variable, "Browsed Customer"));
    m.Fields(pRegion, {"Customer Number", "Customer Name", "Customer Rating"});
    for (const char* pszField : {"Customer Number", "Customer Name", "Customer Rating"})
        if (JnPnlElem* pField = m.FieldElement(pRegion, pszField))
            for (JnPnlElem* p : pField->rkGetChildren())
                if (p->fIsClass(3)) m.Pair(p, kPropPosition, 120, 0);
    JnPnlElem* pCombo = nullptr;
    if (JnPnlElem* pField = m.FieldElement(pRegion, "Customer Rating"))
        for (JnPnlElem* p : pField->rkGetChildren())
            if (p->eGetType() == 37) pCombo = p;
    m.Long(pCombo, kPropListStyle, 1L);
    for (const char* pszValue : {"Good", "Poor"}) {
        JnPnlElem* pMapped = m.Add(pCombo, 38, pszValue);
        m.Obj(pMapped, kPropValue, FindIn(pk_TYPE_Value, pszValue, pRating));
        m.Long(pMapped, kPropPresent, 1L);
    }
    LONG xButton = 0;
    for (const auto& [pszButton, pEvent] : {std::pair{"OK", pOk}, std::pair{"Cancel", pCancel}}) {
        JnPnlElem* pButton = m.Add(pRegion, 5, pszButton);
        m.Text(pButton, kPropText, pszButton);
        m.Ref(m.Add(pButton, 16, "Pressed"), kPropEvent, pEvent);
        m.Pair(pButton, kPropPosition, xButton, 80);
        xButton += 80;
    }
    JnPnlElem* pCloseButton = m.Add(pRegion, 5, "Close");
    m.Text(pCloseButton, kPropText, "Close");
    m.Ref(m.Add(pCloseButton, 16, "Pressed"), kPropEvent, pClose);
    m.Ref(m.Add(pCloseButton, 16, "Query Close"), kPropEvent, pClose);
    m.Pair(pCloseButton, kPropPosition, xButton, 80);
    // The orders below the customer.
    JnPnlElem* pGrid = m.Add(&panel, 3, "Customer Orders");
    m.Obj(pGrid, kPropVariable, Find(pk_TYPE_Variable, "Customer Orders"));
    m.Long(pGrid, kPropRegionKind, 1);
    m.Fields(pGrid, {"Order Number", "Order Date"});
    m.Pair(pGrid, kPropPosition, 0, 120);
    // The menu "Customer": Refresh raises OK, Leave Cancel, a separator between.
    JnPnlElem* pMenu = m.Add(m.Add(&panel, 24), 25, "Customer");
    m.Text(pMenu, kPropText, "&Customer");
    JnPnlElem* pRefresh = m.Add(pMenu, 25, "Refresh");
    m.Text(pRefresh, kPropText, "&Refresh");
    m.Ref(pRefresh, kPropEvent, pOk);
    m.Add(pMenu, 43);
    JnPnlElem* pLeave = m.Add(pMenu, 25, "Leave");
    m.Text(pLeave, kPropText, "&Leave");
    m.Ref(pLeave, kPropEvent, pCancel);
    JnPnlElem* pTools = m.Add(&panel, 33, "Browse");
    m.Text(pTools, kPropToolbarName, "Browse");
    JnPnlElem* pRefreshButton = m.Add(pTools, 34, "Refresh");
    m.Ref(pRefreshButton, kPropMenuItem, pRefresh);
    m.Text(pRefreshButton, kPropElementName, kSaveBitmap);
    m.Text(&panel, kPropIconFile, kOrderIcon);
    JnPnlElem* pKeys = m.Add(&panel, 46);
    JnPnlElem* pF3 = m.Add(pKeys, 45, "F3");
    m.Long(pF3, kPropKey, 0x72);
    m.Ref(pF3, kPropKeyTarget, pCancel);
    // The key table offers no letters: a shifted function key stands for a shifted key.
    JnPnlElem* pShiftF1 = m.Add(pKeys, 45, "Shift+F1");
    m.Text(pShiftF1, kPropKey, "Shift+F1");
    m.Ref(pShiftF1, kPropKeyTarget, pOk);
    m.Add(&panel, 32, "Status Bar");
    if (JnPnlElem* pNumber = m.FieldElement(pRegion, "Customer Number"))
        for (JnPnlElem* p : pNumber->rkGetChildren())
            if (!fIsLabel(p)) m.InState(p, 3, kPropDisabled, 1);
    if (JnPnlElem* pName = m.FieldElement(pRegion, "Customer Name"))
        for (JnPnlElem* p : pName->rkGetChildren()) m.InState(p, 4, kPropVisible, 0);
    return m.fSave(lDate);
}
} // namespace

int fAddCSharpPanelSample(JnLocalMdl& mdl, LONG lDate)
{
    SampleBuilder b(mdl);
    JnObj* pList = Find(pk_TYPE_List, "Order Entry");
    JnObj* pClient = Find(pk_TYPE_Package, "Client");
    JnObj* pCharacter = Find(pk_TYPE_System, "Character");
    JnObj* pOne = Find(pk_TYPE_Number, "1");
    if (!pList || !pClient || !pCharacter || !pOne)
        return std::fprintf(stderr, "tarn_sample: the package or the types of Browse Customers are missing\n"), 0;
    JnObj* pRating = b.Obj("Customer Rating", pk_TYPE_Field);
    b.Trp(pRating, pk_VERB_FldTypeSys, pCharacter);
    b.Trp(pRating, pk_VERB_FldLengthNbr, pOne);
    if (!pRating || !ValueOf(b, pRating, "Good", "G", lDate) || !ValueOf(b, pRating, "Poor", "P", lDate)) return 0;
    JnObj* pFunction = b.Obj("Browse Customers", pk_TYPE_Function);
    b.Trp(pClient, pk_TYPE_Function->pkGetPackageVerb(), pFunction);
    b.Trp(pFunction, pk_VERB_FncTypeSys, Find(pk_TYPE_System, "External"));
    b.Trp(pFunction, pk_VERB_FncLanguageSys, Find(pk_TYPE_System, "C#"));
    b.Trp(pFunction, pk_VERB_FncFileNme, b.Obj("BrowseCustomers", pk_TYPE_Name));
    b.Trp(pList, pk_VERB_LstContainsFnc, pFunction);
    b.Trp(pFunction, pk_VERB_FncMessageMsg, Find(pk_TYPE_Message, "Customer not found"));
    JnObj* pPanel = b.Obj("Customer Browser", pk_TYPE_Panel, pFunction);
    b.Trp(pFunction, pk_VERB_FncPanelPnl, pPanel);
    // The panel's variables, one for each region; the fields dropped on a region are shown in
    // its variable.
    for (const char* pszVariable : {"Browsed Customer", "Customer Orders"}) {
        JnObj* pVariable = Find(pk_TYPE_Variable, pszVariable);
        b.Trp(pPanel, pk_VERB_PnlRegionVar, pVariable ? pVariable : b.Obj(pszVariable, pk_TYPE_Variable));
    }
    if (b.fFailed() || !fStoreCustomerBrowser(pPanel, pRating, lDate))
        return std::fprintf(stderr, "tarn_sample: the layout of \"Customer Browser\" was not stored\n"), 0;
    JnPnlDevice::ResetPanelDevices();
    JnPnlObjStore::ResetPnlObjStore();
    return 1;
}

namespace {
// "Order Viewer": the order's number and date, its status in a group of radio buttons of its
// three values, the grid of its lines with their headings, OK and Cancel buttons, a menu of
// two items, a tool bar button, the key F3, a status bar; in "Protect" the number is
// disabled, in "State 4" the date hidden.
int fStoreOrderViewer(JnObj* pObj, JnObj* pStatus, LONG lDate)
{
    LayoutMaker m(pObj);
    JnPanel& panel = m.rkPanel();
    m.Size(&panel, 480, 320);
    JnPnlElem* pEvents = m.Add(&panel, 14);
    JnPnlElem* pOk = m.Add(pEvents, 13, "OK");
    JnPnlElem* pCancel = m.Add(pEvents, 13, "Cancel");
    for (JnPnlElem* pEvent : {pOk, pCancel}) m.Text(pEvent, kPropText, pEvent ? pEvent->rkGetName().c_str() : "");
    JnPnlElem* pRegion = m.Add(&panel, 3, "Shown Order");
    m.Obj(pRegion, kPropVariable, Find(pk_TYPE_Variable, "Shown Order"));
    m.Fields(pRegion, {"Order Number", "Order Date", "Order Status"});
    for (const char* pszField : {"Order Number", "Order Date", "Order Status"})
        if (JnPnlElem* pField = m.FieldElement(pRegion, pszField))
            for (JnPnlElem* p : pField->rkGetChildren())
                if (p->fIsClass(3)) m.Pair(p, kPropPosition, 120, 0);
    // The status as radio buttons, one for each value.
    JnPnlElem* pGroup = nullptr;
    if (JnPnlElem* pField = m.FieldElement(pRegion, "Order Status"))
        for (JnPnlElem* p : pField->rkGetChildren())
            if (p->eGetType() == 37) pGroup = p;
    m.Long(pGroup, kPropListStyle, 2L);
    for (const char* pszValue : {"Open", "Shipped", "Closed"}) {
        JnPnlElem* pMapped = m.Add(pGroup, 38, pszValue);
        m.Obj(pMapped, kPropValue, FindIn(pk_TYPE_Value, pszValue, pStatus));
        m.Long(pMapped, kPropPresent, 1L);
    }
    LONG xButton = 0;
    for (const auto& [pszButton, pEvent] : {std::pair{"OK", pOk}, std::pair{"Cancel", pCancel}}) {
        JnPnlElem* pButton = m.Add(pRegion, 5, pszButton);
        m.Text(pButton, kPropText, pszButton);
        m.Ref(m.Add(pButton, 16, "Pressed"), kPropEvent, pEvent);
        m.Pair(pButton, kPropPosition, xButton, 100);
        xButton += 80;
    }
    // The order's lines below it.
    JnPnlElem* pGrid = m.Add(&panel, 3, "Shown Lines");
    m.Obj(pGrid, kPropVariable, Find(pk_TYPE_Variable, "Shown Lines"));
    m.Long(pGrid, kPropRegionKind, 1);
    m.Fields(pGrid, {"Ordered Product", "Quantity"});
    m.Pair(pGrid, kPropPosition, 0, 140);
    // The menu "Order": Show raises OK, Close Cancel.
    JnPnlElem* pMenu = m.Add(m.Add(&panel, 24), 25, "Order");
    m.Text(pMenu, kPropText, "&Order");
    JnPnlElem* pShow = m.Add(pMenu, 25, "Show");
    m.Text(pShow, kPropText, "&Show");
    m.Ref(pShow, kPropEvent, pOk);
    JnPnlElem* pClose = m.Add(pMenu, 25, "Close");
    m.Text(pClose, kPropText, "&Close");
    m.Ref(pClose, kPropEvent, pCancel);
    JnPnlElem* pTools = m.Add(&panel, 33, "Viewer");
    m.Text(pTools, kPropToolbarName, "Viewer");
    JnPnlElem* pShowButton = m.Add(pTools, 34, "Show");
    m.Ref(pShowButton, kPropMenuItem, pShow);
    m.Text(pShowButton, kPropElementName, kSaveBitmap);
    m.Text(&panel, kPropIconFile, kOrderIcon);
    JnPnlElem* pF3 = m.Add(m.Add(&panel, 46), 45, "F3");
    m.Long(pF3, kPropKey, 0x72);
    m.Ref(pF3, kPropKeyTarget, pCancel);
    m.Add(&panel, 32, "Status Bar");
    if (JnPnlElem* pNumber = m.FieldElement(pRegion, "Order Number"))
        for (JnPnlElem* p : pNumber->rkGetChildren())
            if (!fIsLabel(p)) m.InState(p, 3, kPropDisabled, 1);
    if (JnPnlElem* pDate = m.FieldElement(pRegion, "Order Date"))
        for (JnPnlElem* p : pDate->rkGetChildren()) m.InState(p, 4, kPropVisible, 0);
    return m.fSave(lDate);
}
} // namespace

int fAddJavaPanelSample(JnLocalMdl& mdl, LONG lDate)
{
    SampleBuilder b(mdl);
    JnObj* pList = Find(pk_TYPE_List, "Order Entry");
    JnObj* pClient = Find(pk_TYPE_Package, "Client");
    JnObj* pStatus = Find(pk_TYPE_Field, "Order Status");
    if (!pList || !pClient || !pStatus)
        return std::fprintf(stderr, "tarn_sample: the package or the fields of Show Order are missing\n"), 0;
    JnObj* pFunction = b.Obj("Show Order", pk_TYPE_Function);
    b.Trp(pClient, pk_TYPE_Function->pkGetPackageVerb(), pFunction);
    b.Trp(pFunction, pk_VERB_FncTypeSys, Find(pk_TYPE_System, "External"));
    b.Trp(pFunction, pk_VERB_FncLanguageSys, Find(pk_TYPE_System, "Java"));
    b.Trp(pFunction, pk_VERB_FncFileNme, b.Obj("ShowOrder", pk_TYPE_Name));
    b.Trp(pList, pk_VERB_LstContainsFnc, pFunction);
    b.Trp(pFunction, pk_VERB_FncMessageMsg, Find(pk_TYPE_Message, "Order has no lines"));
    JnObj* pPanel = b.Obj("Order Viewer", pk_TYPE_Panel, pFunction);
    b.Trp(pFunction, pk_VERB_FncPanelPnl, pPanel);
    for (const char* pszVariable : {"Shown Order", "Shown Lines"}) {
        JnObj* pVariable = Find(pk_TYPE_Variable, pszVariable);
        b.Trp(pPanel, pk_VERB_PnlRegionVar, pVariable ? pVariable : b.Obj(pszVariable, pk_TYPE_Variable));
    }
    if (b.fFailed() || !fStoreOrderViewer(pPanel, pStatus, lDate))
        return std::fprintf(stderr, "tarn_sample: the layout of \"Order Viewer\" was not stored\n"), 0;
    JnPnlDevice::ResetPanelDevices();
    JnPnlObjStore::ResetPnlObjStore();
    return 1;
}
