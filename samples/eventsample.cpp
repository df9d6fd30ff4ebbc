// The events of the sample's customer panel in its function's diagram, and the report function
// "Print Order": an Events Handler in "Edit Customer" tests the panel's logical events and
// answers them with Set Focus and Set State (of a field and of an event); "Print Order" starts
// the printer, prints its heading at a new page and the order, shows "Customer not found" in a
// box, logs "Order has no lines", prints the overflow region and ends the printer.
#include "samples/eventsample.h"
#include "samples/samplebuilder.h"
#include "samples/samplediagram.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/query/jnadmemstr.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/main/jnembedobjstr.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/prop/jnsvalues.h"
#include "panel/win/jnpnldevice.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntypedobj.h"
#include "repository/panel/rypanelelement.h"
#include "repository/property/jnlargeprop.h"
#include "repository/bench/benchapp.h"
#include "repository/utils/jnapplication.h"
#include "tables/rypnpids.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {
// The statement table's operations.
constexpr int kOpEvent = 1201;
constexpr int kOpPrint = 1301;
constexpr int kOpLogMessage = 1604;
constexpr int kOpDialogMessage = 1607;
constexpr int kOpNewPage = 2519;
constexpr int kOpOverflow = 2520;
constexpr int kOpStartPrinter = 2527;
constexpr int kOpEndPrinter = 2528;
constexpr int kOpSetState = 2533;
constexpr int kOpSetFocus = 2534;
constexpr int kOpForEachSelected = 2502;
constexpr int kOpIfFocus = 2511;
constexpr int kOpStatusMessage = 1608;
// A control state's token is the state's id above this.
constexpr int kStateTokenBase = 1900;
constexpr int kDefaultState = 1;
constexpr int kProtectState = 3; // "Protect"
constexpr int kFourthState = 4;  // "State 4"

JnObj* Find(JnObjType* pType, const char* pszName)
{
    for (JnObj* p : pType->Objects().Elements())
        if (p->pszGetName() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
    return nullptr;
}

RyVariable* Variable(JnObj* pObj, const char* pszName)
{
    RyVariableStore* pStore = pObj ? pkRyGetVariableStore(pObj) : nullptr;
    if (!pStore) return nullptr;
    pStore->LookUp(0);
    for (RyVariable* p : pStore->rVariables())
        if (std::strcmp(p->pszName(), pszName) == 0) return p;
    return nullptr;
}

// While it lives, the messages of a stored diagram read and checked are not counted among the
// sample's messages but said on the standard error: a stored diagram of the sample reads clean.
class QuietRead {
public:
    QuietRead() : m_pCallbacks(dynamic_cast<BenchCallbacks*>(pk_APP ? pk_APP->pkCallbacks : nullptr))
    {
        if (!m_pCallbacks) return;
        m_nBefore = m_pCallbacks->iMessages;
        m_fWasQuiet = m_pCallbacks->fQuiet;
        m_pCallbacks->fQuiet = true;
    }
    QuietRead(const QuietRead&) = delete;
    QuietRead& operator=(const QuietRead&) = delete;
    ~QuietRead()
    {
        if (!m_pCallbacks) return;
        m_pCallbacks->fQuiet = m_fWasQuiet;
        const int nNew = m_pCallbacks->iMessages - m_nBefore;
        if (nNew > 0)
            std::fprintf(stderr, "tarn_sample: reading a stored diagram gave %d messages, the last %d\n", nNew,
                         m_pCallbacks->GetLastErrorId());
    }

private:
    BenchCallbacks* m_pCallbacks;
    int m_nBefore = 0;
    bool m_fWasQuiet = false;
};

// Instructions added to a function's diagram, read from storage when it has one; remembers
// whether a name was not found.
class EventDiagram {
public:
    explicit EventDiagram(JnObj* pFunction) : m_pFunction(pFunction)
    {
        m_stored.Init(pFunction, nullptr, nullptr, nullptr);
        {
            QuietRead quiet;
            m_stored.BuildStructure(0);
        }
        m_pRoot = m_stored.pkGetRootBlock();
        if (!m_pRoot) {
            m_pOwnRoot.reset(JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, pFunction, nullptr, 0, pFunction));
            m_pRoot = m_pOwnRoot.get();
        }
        ReadEvents(PanelOf(pFunction));
    }
    EventDiagram(const EventDiagram&) = delete;
    EventDiagram& operator=(const EventDiagram&) = delete;

    JnADBlock* pkRoot() const { return m_pRoot; }

    JnADBlock* Add(int eKind, JnADBlock* pParent)
    {
        JnADBlock* pBlock = JnADBlock::pkNewBlock(eKind, 1, pParent, m_pFunction, nullptr, 0, m_pFunction);
        pBlock->rsurLocalSur() = static_cast<JnADFunction*>(m_pFunction)->surNextSurrogate();
        pParent->AddChild(pBlock);
        return pBlock;
    }
    void Comment(JnADBlock* pParent, const char* pszText)
    {
        static_cast<JnADComment*>(Add(BLK_COMMENT, pParent))->fSetComment(pszText);
    }
    JnADBlock* Instruction(JnADBlock* pParent, int iCode)
    {
        JnADBlock* pBlock = Add(BLK_INSTRUCTION, pParent);
        static_cast<JnADInstruction*>(pBlock)->pkGetOperation(1, 0)->SetCode(iCode);
        return pBlock;
    }
    // The parameters of an instruction: a logical event of the panel, a field of a variable,
    // an object, a control state.
    void Event(JnADBlock* pBlock, const char* pszEvent)
    {
        for (RyPanelElement& event : m_events)
            if (std::strcmp(event.rKey().pszGetBaseName(), pszEvent) == 0)
                return Parameter(pBlock, nullptr, nullptr, &event.rKey(), nullptr);
        Fail("event", pszEvent);
    }
    void Field(JnADBlock* pBlock, const char* pszVariable, const char* pszField)
    {
        RyVariable* pVar = Variable(m_pFunction, pszVariable);
        JnObj* pField = Find(pk_TYPE_Field, pszField);
        if (!pVar || !pField) return Fail("field", pszField);
        Parameter(pBlock, &pVar->rKey(), pField, nullptr, nullptr);
    }
    void Object(JnADBlock* pBlock, JnObj* pObj)
    {
        if (!pObj) return Fail("object", "");
        Parameter(pBlock, nullptr, pObj, nullptr, nullptr);
    }
    void State(JnADBlock* pBlock, int iState, const char* pszState)
    {
        m_states.push_back(std::make_unique<JnADTabToken>(pszState, kStateTokenBase + iState));
        Parameter(pBlock, nullptr, nullptr, nullptr, m_states.back().get());
    }
    // The message's parameter field taken from the field of the function's variable.
    void MessageArgument(JnADBlock* pBlock, JnObj* pMessage, const char* pszVariable, const char* pszField)
    {
        RyVariable* pParameter = Variable(pMessage, "Input");
        RyVariable* pArgument = Variable(m_pFunction, pszVariable);
        JnObj* pField = Find(pk_TYPE_Field, pszField);
        if (!pParameter || !pArgument || !pField) return Fail("message argument", pszField);
        JnContainer<JnADBind> bindings;
        auto* pBind = new JnADBind;
        pBind->SetVariables(&pParameter->rKey(), pField, &pArgument->rKey(), pField);
        pBind->SetOwner(pMessage, pMessage, nullptr, m_pFunction, pBlock, nullptr);
        bindings.AddToTail(pBind);
        static_cast<JnADInstruction*>(pBlock)->SetBinding(bindings);
    }
    int fSave(LONG lDate)
    {
        DateSampleDiagram(m_pRoot, lDate);
        JnADSaveRequest request;
        if (m_fFailed ||
            !request.fInit(m_pFunction, m_pRoot, &m_stored.rkGetAddedTrees(), &m_stored.rkGetOverrides()) ||
            !request.Store())
            return std::fprintf(stderr, "tarn_sample: the diagram of %s was not saved\n", m_pFunction->pszGetName()), 0;
        if (JnLargeProperty* pProp = m_pFunction->pkFindLargeProperty(LP_ACTIONDIAGRAM, 1))
            pProp->GetLoadProp().lModDate = lDate;
        return 1;
    }

private:
    static JnObj* PanelOf(JnObj* pFunction)
    {
        for (JnTriple* p = pFunction->pkGetTriples(); p; p = p->pkNext())
            if (p->pkGetVerb() == pk_VERB_FncPanelPnl) return p->pobjGetTarget();
        return nullptr;
    }
    // The logical events of the stored layout, keyed as the diagram editor's event list keys
    // them: the layout's owner and the event's element number.
    void ReadEvents(JnObj* pPanelObj)
    {
        if (!pPanelObj) return;
        JnPanel layout(pPanelObj);
        if (!layout.LoadWithBases(PLM_ELEMENTS)) return;
        JnContainer<JnPnlElem> events;
        layout.fSetCurrentFilter(0);
        layout.GetEvents(events);
        for (JnPnlElem* pEvent : events) {
            const JnQualId& id = pEvent->rkGetId();
            JnObj* pOwner = pk_TYPE_Panel->FindStoredObject(id.lGetSurrogate());
            const JnEmbedObjStr text(pEvent->ReadText(kPropText).c_str());
            RyPanelElementKey key;
            key.Init(RY_PNLELEM_EVENT, pOwner ? pOwner : pPanelObj, id.lGetOffset(), text.GetDisplay().c_str());
            RyPanelElement element;
            element.Init(key);
            m_events.push_back(element);
        }
    }
    void Parameter(JnADBlock* pBlock, RyVariableKey* pKey, JnObj* pObj, RyPanelElementKey* pElement,
                   JnADTabToken* pEntry)
    {
        auto* p = new JnADParameter;
        p->SetToken(pKey, pObj, pElement, pEntry);
        p->SetOwner(m_pFunction, pBlock, nullptr);
        pBlock->pkGetOperation(0, 1)->AddParameter(p);
    }
    void Fail(const char* pszWhat, const char* pszName)
    {
        std::fprintf(stderr, "tarn_sample: the %s %s of %s was not found\n", pszWhat, pszName,
                     m_pFunction->pszGetName());
        m_fFailed = 1;
    }

    JnObj* m_pFunction;
    JnADMemStr m_stored;
    std::unique_ptr<JnADBlock> m_pOwnRoot;
    JnADBlock* m_pRoot = nullptr;
    std::vector<RyPanelElement> m_events;
    // The state tokens the parameters name, kept until the diagram is saved.
    std::vector<std::unique_ptr<JnADTabToken>> m_states;
    int m_fFailed = 0;
};

// The message's text when it has none yet, and its parameter fields in its Input variable.
int fMessageText(SampleBuilder& b, JnObj* pMessage, const char* pszText, LONG lDate)
{
    if (!pMessage) return 0;
    JnLargeProperty* pText = pMessage->pkGetLargeProperty(static_cast<PropType>(9));
    if (!pText) return 0;
    if (char* psz = pMessage->LoadToBuf(static_cast<PropType>(9), 0)) {
        const int fHasText = *psz != '\0';
        delete[] psz;
        if (fHasText) return 1;
    }
    if (!pText->fSetText(pszText, static_cast<LONG>(std::strlen(pszText) + 1))) return 0;
    pText->GetLoadProp().lModDate = lDate;
    JnObj* pInput = Find(pk_TYPE_Variable, "Input");
    if (!pInput) pInput = b.Obj("Input", pk_TYPE_Variable);
    for (JnTriple* p = pMessage->pkGetTriples(); p; p = p->pkNext())
        if (p->pkGetVerb() == pk_VERB_MsgParameterFld && !p->pkGetTriples()) b.Trp(p, pk_VERB_TrpForPflVar, pInput);
    return !b.fFailed();
}
// A layout (the stored one, or the standard content of a panel without one) gains the logical
// event and, under its region of the name (the first region without a name) or under a new
// button of that region below its fields, the physical event that raises it.
int fAddRegionEvent(JnObj* pPanelObj, const char* pszRegion, const char* pszButton, const char* pszPhysical,
                    const char* pszEvent, LONG lDate)
{
    if (!pPanelObj) return 0;
    JnPanel layout(pPanelObj);
    if (!layout.LoadWithBases(PLM_ELEMENTS)) return 0;
    JnPnlElem* pEvents = nullptr;
    JnPnlElem* pRegion = nullptr;
    for (JnPnlElem* p : layout.rkGetChildren()) {
        if (p->eGetType() == 14) pEvents = p;
        if (p->eGetType() == 3 && !pRegion && (!pszRegion || p->rkGetName() == pszRegion)) pRegion = p;
    }
    if (!pRegion) return 0;
    if (!pEvents) {
        pEvents = layout.pkCreateElement(14);
        if (!pEvents || !layout.fAddPanelElement(pEvents)) return 0;
    }
    JnPnlElem* pEvent = layout.pkCreateElement(13);
    if (!pEvent) return 0;
    pEvent->SetName(pszEvent);
    if (!pEvents->fAddPanelElement(pEvent) || !pEvent->fSetPropertyValue(kPropText, pszEvent)) return 0;
    JnPnlElem* pRaiser = pRegion;
    if (pszButton) {
        pRaiser = layout.pkCreateElement(5);
        if (!pRaiser) return 0;
        pRaiser->SetName(pszButton);
        // Below the fields.
        JnSvPoint at;
        at.SetPair(0, 56);
        if (!pRegion->fAddPanelElement(pRaiser) || !pRaiser->fSetPropertyValue(kPropText, pszButton) ||
            !pRaiser->fSetPropertyValue(kPropPosition, &at, nullptr))
            return 0;
    }
    JnPnlElem* pPhysical = layout.pkCreateElement(16);
    if (!pPhysical) return 0;
    pPhysical->SetName(pszPhysical);
    JnSvPElemId ref;
    ref.SetRef({pEvent->eGetType(), pEvent->rkGetId()});
    if (!pRaiser->fAddPanelElement(pPhysical) || !pPhysical->fSetPropertyValue(kPropEvent, &ref, nullptr) ||
        !layout.fSave(6))
        return 0;
    if (JnLargeProperty* pLayout = layout.pkGetLayoutProperty()) pLayout->GetLoadProp().lModDate = lDate;
    return 1;
}
} // namespace

int fAddEventDiagrams(JnLocalMdl& mdl, LONG lDate)
{
    SampleBuilder b(mdl);
    JnObj* pEditCustomer = Find(pk_TYPE_Function, "Edit Customer");
    JnObj* pPrintOrder = Find(pk_TYPE_Function, "Print Order");
    JnObj* pNoCustomer = Find(pk_TYPE_Message, "Customer not found");
    JnObj* pNoLines = Find(pk_TYPE_Message, "Order has no lines");
    if (!pEditCustomer || !pPrintOrder || !fMessageText(b, pNoCustomer, "Customer &1 not found", lDate) ||
        !fMessageText(b, pNoLines, "Order &1 has no lines", lDate))
        return std::fprintf(stderr, "tarn_sample: the functions or messages of the events are missing\n"), 0;
    JnObj* pWinC = Find(pk_TYPE_System, "WinC");
    JnObj* pExternal = Find(pk_TYPE_System, "External");
    b.Trp(pPrintOrder, pk_VERB_FncLanguageSys, pWinC);
    b.Trp(pPrintOrder, pk_VERB_FncTypeSys, pExternal ? pExternal : b.Obj("External", pk_TYPE_System));
    b.Trp(pPrintOrder, pk_VERB_FncFileNme, b.Obj("PrintOrder", pk_TYPE_Name));
    if (b.fFailed()) return 0;
    std::unique_ptr<JnADTable> pTable(myTABLE ? nullptr : new JnADTable(1));

    // "Edit Customer": OK protects the number; Close protects the OK button and hides the name,
    // Exit puts the OK button back in its default state.
    {
        EventDiagram d(pEditCustomer);
        JnADBlock* pHandler = d.Add(BLK_PANELHANDLER, d.pkRoot());
        d.Comment(pHandler, "What the customer's panel asks for");
        JnADBlock* pOk = d.Instruction(pHandler, kOpEvent);
        d.Event(pOk, "OK");
        JnADBlock* pFocus = d.Instruction(pOk, kOpSetFocus);
        d.Field(pFocus, "Customer", "Customer Name");
        JnADBlock* pProtect = d.Instruction(pOk, kOpSetState);
        d.Field(pProtect, "Customer", "Customer Number");
        d.State(pProtect, kProtectState, "Protect");
        JnADBlock* pNotFound = d.Instruction(pOk, kOpDialogMessage);
        d.Object(pNotFound, pNoCustomer);
        d.MessageArgument(pNotFound, pNoCustomer, "Customer", "Customer Number");
        JnADBlock* pClose = d.Instruction(pHandler, kOpEvent);
        d.Event(pClose, "Close");
        JnADBlock* pOkState = d.Instruction(pClose, kOpSetState);
        d.Event(pOkState, "OK");
        d.State(pOkState, kProtectState, "Protect");
        JnADBlock* pHide = d.Instruction(pClose, kOpSetState);
        d.Field(pHide, "Customer", "Customer Name");
        d.State(pHide, kFourthState, "State 4");
        JnADBlock* pExit = d.Instruction(pHandler, kOpEvent);
        d.Event(pExit, "Exit");
        JnADBlock* pDefault = d.Instruction(pExit, kOpSetState);
        d.Event(pDefault, "OK");
        d.State(pDefault, kDefaultState, "Default");
        if (!d.fSave(lDate)) return 0;
    }
    // "Print Order": the heading at a new page, the order, the box of a customer not found, the
    // log of an order without lines, the overflow region.
    {
        EventDiagram d(pPrintOrder);
        d.Comment(d.pkRoot(), "Prints an order");
        d.Instruction(d.pkRoot(), kOpStartPrinter);
        d.Instruction(d.pkRoot(), kOpNewPage);
        JnADBlock* pPrint = d.Instruction(d.pkRoot(), kOpPrint);
        d.Field(pPrint, "Order", "Order Number");
        JnADBlock* pBox = d.Instruction(d.pkRoot(), kOpDialogMessage);
        d.Object(pBox, pNoCustomer);
        d.MessageArgument(pBox, pNoCustomer, "Order", "Customer Number");
        JnADBlock* pLog = d.Instruction(d.pkRoot(), kOpLogMessage);
        d.Object(pLog, pNoLines);
        d.MessageArgument(pLog, pNoLines, "Order", "Order Number");
        d.Instruction(d.pkRoot(), kOpOverflow);
        d.Instruction(d.pkRoot(), kOpEndPrinter);
        if (!d.fSave(lDate)) return 0;
    }
    // "Edit Order": OK logs an order without lines with the order's number and puts the focus
    // on its date; Print protects the OK event while the order prints.
    {
        JnObj* pEditOrder = Find(pk_TYPE_Function, "Edit Order");
        if (!pEditOrder) return std::fprintf(stderr, "tarn_sample: Edit Order is missing\n"), 0;
        EventDiagram d(pEditOrder);
        JnADBlock* pHandler = d.Add(BLK_PANELHANDLER, d.pkRoot());
        d.Comment(pHandler, "What the order's panel asks for");
        JnADBlock* pOk = d.Instruction(pHandler, kOpEvent);
        d.Event(pOk, "OK");
        JnADBlock* pLog = d.Instruction(pOk, kOpLogMessage);
        d.Object(pLog, pNoLines);
        d.MessageArgument(pLog, pNoLines, "Order", "Order Number");
        JnADBlock* pFocus = d.Instruction(pOk, kOpSetFocus);
        d.Field(pFocus, "Order", "Order Date");
        JnADBlock* pPrintEvent = d.Instruction(pHandler, kOpEvent);
        d.Event(pPrintEvent, "Print");
        JnADBlock* pOkState = d.Instruction(pPrintEvent, kOpSetState);
        d.Event(pOkState, "OK");
        d.State(pOkState, kProtectState, "Protect");
        if (!d.fSave(lDate)) return 0;
    }
    // "Edit Order Lines": selecting a line of the grid raises "Select", which puts the focus on
    // the line's quantity.
    {
        JnObj* pLines = Find(pk_TYPE_Function, "Edit Order Lines");
        if (!pLines || !fAddRegionEvent(Find(pk_TYPE_Panel, "Order Lines Panel"), "Order Lines", nullptr, "Select",
                                        "Select", lDate))
            return std::fprintf(stderr, "tarn_sample: the event of the order lines was not stored\n"), 0;
        JnPnlDevice::ResetPanelDevices();
        JnPnlObjStore::ResetPnlObjStore();
        EventDiagram d(pLines);
        JnADBlock* pHandler = d.Add(BLK_PANELHANDLER, d.pkRoot());
        d.Comment(pHandler, "What the order lines' panel asks for");
        JnADBlock* pSelect = d.Instruction(pHandler, kOpEvent);
        d.Event(pSelect, "Select");
        JnADBlock* pFocus = d.Instruction(pSelect, kOpSetFocus);
        d.Field(pFocus, "Order Lines", "Quantity");
        if (!d.fSave(lDate)) return 0;
    }
    // "Edit Product": its panel's standard content, stored with an OK button that raises "OK",
    // which puts the focus on the product's name.
    {
        JnObj* pProduct = Find(pk_TYPE_Function, "Edit Product");
        if (!pProduct || !fAddRegionEvent(Find(pk_TYPE_Panel, "Product Panel"), nullptr, "OK", "Pressed", "OK", lDate))
            return std::fprintf(stderr, "tarn_sample: the event of the product was not stored\n"), 0;
        JnPnlDevice::ResetPanelDevices();
        JnPnlObjStore::ResetPnlObjStore();
        EventDiagram d(pProduct);
        JnADBlock* pHandler = d.Add(BLK_PANELHANDLER, d.pkRoot());
        d.Comment(pHandler, "What the product's panel asks for");
        JnADBlock* pOk = d.Instruction(pHandler, kOpEvent);
        d.Event(pOk, "OK");
        JnADBlock* pFocus = d.Instruction(pOk, kOpSetFocus);
        d.Field(pFocus, "Panel", "Product Name");
        if (!d.fSave(lDate)) return 0;
    }
    JnPnlDevice::ResetPanelDevices();
    JnPnlObjStore::ResetPnlObjStore();
    return 1;
}

int fAddBrowseCustomersDiagram(JnLocalMdl& mdl, LONG lDate)
{
    (void)mdl;
    JnObj* pBrowse = Find(pk_TYPE_Function, "Browse Customers");
    if (!pBrowse) return std::fprintf(stderr, "tarn_sample: the function Browse Customers is missing\n"), 0;
    std::unique_ptr<JnADTable> pTable(myTABLE ? nullptr : new JnADTable(1));
    // OK protects the number, moves the focus from the name to the number and goes through
    // the orders chosen; Cancel hides the name, switching the whole panel to its state.
    EventDiagram d(pBrowse);
    JnADBlock* pHandler = d.Add(BLK_PANELHANDLER, d.pkRoot());
    d.Comment(pHandler, "What the customer browser asks for");
    JnADBlock* pOk = d.Instruction(pHandler, kOpEvent);
    d.Event(pOk, "OK");
    JnADBlock* pProtect = d.Instruction(pOk, kOpSetState);
    d.Field(pProtect, "Browsed Customer", "Customer Number");
    d.State(pProtect, kProtectState, "Protect");
    JnADBlock* pFocus = d.Instruction(pOk, kOpIfFocus);
    d.Field(pFocus, "Browsed Customer", "Customer Name");
    JnADBlock* pMove = d.Instruction(pFocus, kOpSetFocus);
    d.Field(pMove, "Browsed Customer", "Customer Number");
    JnADBlock* pRows = d.Instruction(pOk, kOpForEachSelected);
    d.Field(pRows, "Customer Orders", "Order Number");
    d.Comment(pRows, "An order chosen in the grid");
    // The status bar tells when the customer is not found.
    JnObj* pNoCustomer = Find(pk_TYPE_Message, "Customer not found");
    JnADBlock* pStatus = d.Instruction(pOk, kOpStatusMessage);
    d.Object(pStatus, pNoCustomer);
    d.MessageArgument(pStatus, pNoCustomer, "Browsed Customer", "Customer Number");
    JnADBlock* pCancel = d.Instruction(pHandler, kOpEvent);
    d.Event(pCancel, "Cancel");
    JnADBlock* pHide = d.Instruction(pCancel, kOpSetState);
    d.State(pHide, kFourthState, "State 4");
    return d.fSave(lDate);
}

int fAddShowOrderDiagram(JnLocalMdl& mdl, LONG lDate)
{
    (void)mdl;
    JnObj* pShow = Find(pk_TYPE_Function, "Show Order");
    if (!pShow) return std::fprintf(stderr, "tarn_sample: the function Show Order is missing\n"), 0;
    std::unique_ptr<JnADTable> pTable(myTABLE ? nullptr : new JnADTable(1));
    // OK protects the number, moves the focus from the date to the number and goes through
    // the lines chosen; Cancel hides the date, switching the whole panel to its state.
    EventDiagram d(pShow);
    JnADBlock* pHandler = d.Add(BLK_PANELHANDLER, d.pkRoot());
    d.Comment(pHandler, "What the order viewer asks for");
    JnADBlock* pOk = d.Instruction(pHandler, kOpEvent);
    d.Event(pOk, "OK");
    JnADBlock* pProtect = d.Instruction(pOk, kOpSetState);
    d.Field(pProtect, "Shown Order", "Order Number");
    d.State(pProtect, kProtectState, "Protect");
    JnADBlock* pFocus = d.Instruction(pOk, kOpIfFocus);
    d.Field(pFocus, "Shown Order", "Order Date");
    JnADBlock* pMove = d.Instruction(pFocus, kOpSetFocus);
    d.Field(pMove, "Shown Order", "Order Number");
    JnADBlock* pRows = d.Instruction(pOk, kOpForEachSelected);
    d.Field(pRows, "Shown Lines", "Ordered Product");
    d.Comment(pRows, "A line chosen in the grid");
    // The status bar tells the order's number when it has no lines.
    JnObj* pNoLines = Find(pk_TYPE_Message, "Order has no lines");
    JnADBlock* pStatus = d.Instruction(pOk, kOpStatusMessage);
    d.Object(pStatus, pNoLines);
    d.MessageArgument(pStatus, pNoLines, "Shown Order", "Order Number");
    JnADBlock* pCancel = d.Instruction(pHandler, kOpEvent);
    d.Event(pCancel, "Cancel");
    JnADBlock* pHide = d.Instruction(pCancel, kOpSetState);
    d.State(pHide, kFourthState, "State 4");
    return d.fSave(lDate);
}
