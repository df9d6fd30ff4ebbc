// The 5250 screen loops of the sample's host panel functions: the events and keys of their
// screens, and the Events Handlers of their diagrams.
#include "samples/screensample.h"
#include "samples/panelsample.h"
#include "samples/rpgsample.h"
#include "samples/samplebuilder.h"
#include "samples/samplediagram.h"

#include "actiondiagram/table/jnadtable.h"
#include "repository/metadata/jnknowntypes.h"
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/main/jnembedobjstr.h"
#include "panel/prop/jnsvalues.h"
#include "panel/win/jnpnldevice.h"
#include "repository/object/jntriple.h"
#include "repository/panel/rypanelelement.h"
#include "tables/rypnpids.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {
// The statement table's operations.
constexpr int kOpEvent = 1201;
constexpr int kOpGet = 1202;
constexpr int kOpPut = 1203;
constexpr int kOpAppend = 1211;
constexpr int kOpClear = 1213;
constexpr int kOpFetchEQ = 1412;
constexpr int kOpExitPanel = 2505;
constexpr int kOpRequestHelp = 2554;
constexpr int kOpRemove = 1212;
constexpr int kOpFetchNext = 1404;
constexpr int kOpForEachSelected = 2502;
constexpr int kOpForPage = 2508;
constexpr int kOpSetState = 2533;
constexpr int kOpSetFocus = 2534;
// The terminal's keys.
constexpr LONG kKeyEnter = 13;
constexpr LONG kKeyF1 = 112;
constexpr LONG kKeyF3 = 114;
constexpr LONG kKeyF4 = 115;
// A control state's token is the state's id above this; "Protect" is the model's state 3.
constexpr int kStateTokenBase = 1900;
constexpr int kProtectState = 3;
// The panel model's element types and properties the selection's list uses.
constexpr int kTypeRegion = 3;
constexpr int kTypeListValue = 38;
constexpr LONG kComboBox = 1;

JnObj* Find(JnObjType* pType, const char* pszName)
{
    for (JnObj* p : pType->Objects().Elements())
        if (p->pszGetName() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
    return nullptr;
}

// The screen's layout gains the events and the keys that raise them; with fPrompt also
// "Prompt" on F4, the key that prompts a list field.
int fAddScreenKeys(JnObj* pPanel, int fPrompt, LONG lDate)
{
    JnPanel layout(pPanel);
    if (!layout.LoadWithBases(PLM_ELEMENTS)) return 0;
    JnPnlElem* pEvents = nullptr;
    for (JnPnlElem* p : layout.rkGetChildren())
        if (p->eGetType() == 14) pEvents = p;
    if (!pEvents) {
        pEvents = layout.pkCreateElement(static_cast<PElemType>(14));
        if (!pEvents || !layout.fAddPanelElement(pEvents)) return 0;
    }
    JnPnlElem* pKeys = layout.pkCreateElement(static_cast<PElemType>(46));
    if (!pKeys || !layout.fAddPanelElement(pKeys)) return 0;
    const struct {
        const char* pszEvent;
        const char* pszKey;
        LONG lCode;
    } keys[] = {
        {"Exit", "F3", kKeyF3}, {"Enter", "Enter", kKeyEnter}, {"Help", "F1", kKeyF1}, {"Prompt", "F4", kKeyF4}};
    for (const auto& k : keys) {
        if (k.lCode == kKeyF4 && !fPrompt) continue;
        JnPnlElem* pEvent = layout.pkCreateElement(static_cast<PElemType>(13));
        if (!pEvent) return 0;
        pEvent->SetName(k.pszEvent);
        if (!pEvents->fAddPanelElement(pEvent) || !pEvent->fSetPropertyValue(kPropText, k.pszEvent)) return 0;
        JnPnlElem* pKey = layout.pkCreateElement(static_cast<PElemType>(45));
        if (!pKey) return 0;
        pKey->SetName(k.pszKey);
        JnSvPElemId ref;
        ref.SetRef({pEvent->eGetType(), pEvent->rkGetId()});
        if (!pKeys->fAddPanelElement(pKey) || !pKey->fSetPropertyValue(kPropTerminalKey, k.lCode) ||
            !pKey->fSetPropertyValue(kPropKeyTarget, &ref, nullptr))
            return 0;
    }
    if (!layout.fSave(6)) return 0;
    if (JnLargeProperty* pLayout = layout.pkGetLayoutProperty()) pLayout->GetLoadProp().lModDate = lDate;
    return 1;
}

// The property's value in the control state; the element keeps its own state after.
int fSetInState(JnPnlElem* p, int iState, int iPropId, LONG lValue)
{
    const int iOld = p->iGetState();
    p->SetState(iState, 0);
    const int fSet = p->fSetPropertyValue(iPropId, lValue) ? 1 : 0;
    p->SetState(iOld, 0);
    return fSet;
}

// The screen's selection gains "Price Status" below the product's code, dropped on it as a
// field, its input a combo box of the field's three values; in the state "Protect" the
// selection's inputs are disabled.
int fAddSelectionList(JnObj* pPanel, LONG lDate)
{
    JnObj* pStatus = Find(pk_TYPE_Field, "Price Status");
    JnPanel layout(pPanel);
    if (!pStatus || !layout.LoadWithBases(PLM_ELEMENTS)) return 0;
    JnPnlElem* pSelection = nullptr;
    for (JnPnlElem* p : layout.rkGetChildren())
        if (p->eGetType() == kTypeRegion && p->rkGetName() == "Selection") pSelection = p;
    JnContainer<JnPnlElem> made;
    if (!pSelection || !pSelection->fAddObj(nullptr, pStatus, made) || made.iGetLength() != 1) return 0;
    JnPnlElem* pField = made.PeekHead();
    JnSvPoint below;
    below.SetPair(0, 1);
    if (!pField->fSetPropertyValue(kPropPosition, &below, nullptr) || !pField->fSetPropertyValue(kPropDisplayWidth, 1L))
        return 0;
    // The label at column 2 with leaders up to its input at column 20, as the code's.
    for (JnPnlElem* p : pField->rkGetChildren()) {
        JnSvPoint at;
        at.SetPair(p->fIsClass(3) ? 20 : 2, 0);
        if (!p->fSetPropertyValue(kPropPosition, &at, nullptr)) return 0;
        if (!p->fIsClass(3)) continue;
        if (!p->fSetPropertyValue(kPropListStyle, kComboBox)) return 0;
        for (JnTriple* t = pStatus->pkGetTriples(); t; t = t->pkNext()) {
            if (t->pkGetVerb() != pk_VERB_FldValueVal) continue;
            JnPnlElem* pValue = layout.pkCreateElement(static_cast<PElemType>(kTypeListValue));
            if (!pValue) return 0;
            pValue->SetName(t->pobjGetTarget()->pszGetName());
            JnSvJnObj value;
            value.SetObj(t->pobjGetTarget());
            if (!p->fAddPanelElement(pValue) || !pValue->fSetPropertyValue(kPropValue, &value, nullptr)) return 0;
        }
    }
    // "Protect": each input of the selection disabled.
    for (JnPnlElem* pEach : pSelection->rkGetChildren())
        for (JnPnlElem* p : pEach->rkGetChildren())
            if (p->fIsClass(3) && !fSetInState(p, kProtectState, kPropDisabled, 1)) return 0;
    if (!layout.fSave(6)) return 0;
    if (JnLargeProperty* pLayout = layout.pkGetLayoutProperty()) pLayout->GetLoadProp().lModDate = lDate;
    return 1;
}

// A function's diagram with the statements of its screen loop: events named as the diagram
// editor's event list keys them, grids by a field they show.
class ScreenDiagram : public SampleDiagram {
public:
    ScreenDiagram(JnObj* pFunction, JnObj* pPanel) : SampleDiagram(pFunction)
    {
        JnPanel layout(pPanel);
        if (!layout.LoadWithBases(PLM_ELEMENTS)) return;
        JnContainer<JnPnlElem> events;
        layout.fSetCurrentFilter(0);
        layout.GetEvents(events);
        for (JnPnlElem* pEvent : events) {
            const JnQualId& id = pEvent->rkGetId();
            JnObj* pOwner = pk_TYPE_Panel->FindStoredObject(id.lGetSurrogate());
            const JnEmbedObjStr text(pEvent->ReadText(kPropText).c_str());
            RyPanelElementKey key;
            key.Init(RY_PNLELEM_EVENT, pOwner ? pOwner : pPanel, id.lGetOffset(), text.GetDisplay().c_str());
            m_events.push_back(key);
        }
    }
    // An event block of the event.
    JnADBlock* On(JnADBlock* pParent, const char* pszEvent)
    {
        JnADBlock* pBlock = Instruction(pParent, kOpEvent, {});
        for (RyPanelElementKey& key : m_events)
            if (std::strcmp(key.pszGetBaseName(), pszEvent) == 0) {
                auto* p = new JnADParameter;
                p->SetToken(nullptr, nullptr, &key, nullptr);
                p->SetOwner(m_pFunction, pBlock, nullptr);
                pBlock->pkGetOperation(0, 1)->AddParameter(p);
                return pBlock;
            }
        Fail(pszEvent);
        return pBlock;
    }
    // An instruction with parameters: a variable with a field of it (or none).
    JnADBlock* Instruction(JnADBlock* pParent, int iCode, std::initializer_list<std::pair<const char*, JnObj*>> params)
    {
        JnADBlock* pBlock = Add(BLK_INSTRUCTION, pParent);
        JnADOperation* pOperation = static_cast<JnADInstruction*>(pBlock)->pkGetOperation(1, 0);
        pOperation->SetCode(iCode);
        for (const auto& [pszVariable, pField] : params) {
            RyVariable* pVar = pszVariable ? pkVariable(m_pFunction, pszVariable) : nullptr;
            if (pszVariable && !pVar) {
                Fail(pszVariable);
                continue;
            }
            auto* p = new JnADParameter;
            p->SetOwner(m_pFunction, pBlock, nullptr);
            p->SetToken(pVar ? &pVar->rKey() : nullptr, pField, nullptr, nullptr);
            pOperation->AddParameter(p);
        }
        return pBlock;
    }
    // Set State of the variable's field to the model's state, as the editor stores it: the
    // field first, then the state.
    JnADBlock* SetState(JnADBlock* pParent, const char* pszVariable, JnObj* pField, int iState, const char* pszState)
    {
        JnADBlock* pBlock = Instruction(pParent, kOpSetState, {{pszVariable, pField}});
        m_states.push_back(std::make_unique<JnADTabToken>(pszState, kStateTokenBase + iState));
        auto* p = new JnADParameter;
        p->SetOwner(m_pFunction, pBlock, nullptr);
        p->SetToken(nullptr, nullptr, nullptr, m_states.back().get());
        static_cast<JnADInstruction*>(pBlock)->pkGetOperation(1, 0)->AddParameter(p);
        return pBlock;
    }

private:
    std::vector<RyPanelElementKey> m_events;
    // The state tokens the parameters name, kept until the diagram is saved.
    std::vector<std::unique_ptr<JnADTabToken>> m_states;
};

// Each product chosen by its option is removed ("Remove") or has the focus put on its name
// ("Select"). A grid statement names the grid by a field it shows, as the statement table
// takes a region: the loop by the option, the removal by the code. 0 when a field is missing.
int fAddSelectedLoop(ScreenDiagram& d, JnADBlock* pParent)
{
    JnObj* pCode = Find(pk_TYPE_Field, "Product Code");
    JnObj* pName = Find(pk_TYPE_Field, "Product Name");
    JnObj* pOption = Find(pk_TYPE_Field, "Product Option");
    if (!pCode || !pName || !pOption) return 0;
    d.Comment(pParent, "Each product chosen by its option");
    JnADBlock* pSelected = d.Instruction(pParent, kOpForEachSelected, {{"Products", pOption}});
    JnADBlock* pCase = d.Add(BLK_CASE, pSelected);
    JnADBlock* pRemove = d.Statement(BLK_CONDITION, pCase, "Products<Product Option> == <Product Option.Remove>");
    d.Instruction(pRemove, kOpRemove, {{"Products", pCode}});
    JnADBlock* pSelect = d.Statement(BLK_CONDITION, pCase, "Products<Product Option> == <Product Option.Select>");
    d.Instruction(pSelect, kOpSetFocus, {{"Products", pName}});
    return 1;
}

// The rest of the page appended, each row read first from the product file when fFetch. 0
// when the code is missing.
int fAddPageLoop(ScreenDiagram& d, JnADBlock* pParent, int fFetch)
{
    JnObj* pCode = Find(pk_TYPE_Field, "Product Code");
    if (!pCode) return 0;
    d.Comment(pParent, "The rest of the page");
    JnADBlock* pPage = d.Instruction(pParent, kOpForPage, {{"Products", pCode}});
    if (fFetch) d.Instruction(pPage, kOpFetchNext, {});
    d.Instruction(pPage, kOpAppend, {{"Products", pCode}});
    return 1;
}

// F3 leaves, Enter reads the panel (and on the screen goes through the products chosen,
// fetches the product asked for, clears the subfile, appends it and the rest of the page and
// protects the selection), writes the panel back; F1 the panel's help.
int fAddScreenLoop(JnObj* pFunction, JnObj* pPanel, int fSubfile, const char* pszComment, LONG lDate)
{
    JnObj* pCode = Find(pk_TYPE_Field, "Product Code");
    if (!pCode) return 0;
    ScreenDiagram d(pFunction, pPanel);
    // The product screen's messages and audit come first.
    if (fSubfile && !fAddMaintainTextStatements(d, pFunction, d.pkRoot())) return 0;
    JnADBlock* pHandler = d.Add(BLK_PANELHANDLER, d.pkRoot());
    d.Comment(pHandler, pszComment);
    d.Instruction(d.On(pHandler, "Exit"), kOpExitPanel, {});
    JnADBlock* pEnter = d.On(pHandler, "Enter");
    d.Instruction(pEnter, kOpGet, {});
    if (fSubfile) {
        if (!fAddSelectedLoop(d, pEnter)) return 0;
        d.Instruction(pEnter, kOpFetchEQ, {{"Product Selection", nullptr}});
        d.Instruction(pEnter, kOpClear, {{"Products", pCode}});
        d.Instruction(pEnter, kOpAppend, {{"Products", pCode}});
        if (!fAddPageLoop(d, pEnter, 1)) return 0;
        // While products are shown the selection cannot change: each of its fields protected.
        for (const char* pszField : {"Product Code", "Price Status"})
            d.SetState(pEnter, "Product Selection", Find(pk_TYPE_Field, pszField), kProtectState, "Protect");
    }
    d.Instruction(pEnter, kOpPut, {});
    d.Instruction(d.On(pHandler, "Help"), kOpRequestHelp, {});
    return d.fSave(lDate);
}

// F3 leaves, Enter reads the panel, runs the subfile's loops and writes the panel back: the
// browse changes no product.
int fAddBrowseLoop(JnObj* pFunction, JnObj* pPanel, LONG lDate)
{
    ScreenDiagram d(pFunction, pPanel);
    JnADBlock* pHandler = d.Add(BLK_PANELHANDLER, d.pkRoot());
    d.Comment(pHandler, "What the browsed screen asks for");
    d.Instruction(d.On(pHandler, "Exit"), kOpExitPanel, {});
    JnADBlock* pEnter = d.On(pHandler, "Enter");
    d.Instruction(pEnter, kOpGet, {});
    if (!fAddSelectedLoop(d, pEnter) || !fAddPageLoop(d, pEnter, 0)) return 0;
    d.Instruction(pEnter, kOpPut, {});
    return d.fSave(lDate);
}

} // namespace

int fAddHostScreenSample(JnLocalMdl& mdl, LONG lDate)
{
    SampleBuilder b(mdl);
    JnObj* pMaintain = Find(pk_TYPE_Function, "Maintain Products");
    JnObj* pPick = Find(pk_TYPE_Function, "Pick Product");
    JnObj* pScreen = Find(pk_TYPE_Panel, "Product Screen");
    JnObj* pWindow = Find(pk_TYPE_Panel, "Product Window");
    JnObj* pProducts = Find(pk_TYPE_View, "Product File View");
    JnObj* pList = Find(pk_TYPE_List, "Order Entry");
    if (!pMaintain || !pPick || !pScreen || !pWindow || !pProducts || !pList)
        return std::fprintf(stderr, "tarn_sample: the host's panel functions are missing\n"), 0;
    // The screen reads the product asked for through the product file.
    b.Trp(pMaintain, pk_VERB_FncUsesVw, pProducts);
    // "Browse Products" shows the product screen through a copy of its own, in its own scope,
    // with the same regions and the same help.
    JnObj* pBrowse = b.Obj("Browse Products", pk_TYPE_Function);
    b.Trp(pBrowse, pk_VERB_FncTypeSys, Find(pk_TYPE_System, "External"));
    JnObj* pRpgIV = Find(pk_TYPE_System, "RPGIV");
    b.Trp(pBrowse, pk_VERB_FncLanguageSys, pRpgIV ? pRpgIV : b.Obj("RPGIV", pk_TYPE_System));
    JnObj* pFile = b.Obj("BRWPRD", pk_TYPE_Name);
    b.Trp(pBrowse, pk_VERB_FncFileNme, pFile);
    b.Trp(pBrowse, pk_VERB_FncImplNme, pFile);
    JnObj* pBrowseScreen = b.Obj("Browse Screen", pk_TYPE_Panel, pBrowse);
    b.Trp(pBrowseScreen, pk_VERB_PnlModeSys, Find(pk_TYPE_System, "DDS"));
    for (const char* pszVariable : {"Products", "Product Selection"})
        b.Trp(pBrowseScreen, pk_VERB_PnlRegionVar, Find(pk_TYPE_Variable, pszVariable));
    if (JnObj* pTopic = Find(pk_TYPE_Topic, "Order Help Panel")) b.Trp(pBrowseScreen, pk_VERB_PnlTopicTpc, pTopic);
    b.Trp(pBrowse, pk_VERB_FncPanelPnl, pBrowseScreen);
    if (b.fFailed()) return 0;
    int fDone = fStoreProductScreenLayout(pBrowseScreen, lDate) && fAddScreenKeys(pScreen, 1, lDate) &&
                fAddScreenKeys(pWindow, 0, lDate) && fAddScreenKeys(pBrowseScreen, 1, lDate) &&
                fAddSelectionList(pScreen, lDate) && fAddSelectionList(pBrowseScreen, lDate);
    JnPnlDevice::ResetPanelDevices();
    JnPnlObjStore::ResetPnlObjStore();
    std::unique_ptr<JnADTable> pTable(myTABLE ? nullptr : new JnADTable(1));
    fDone = fDone && fAddScreenLoop(pMaintain, pScreen, 1, "What the product screen asks for", lDate) &&
            fAddScreenLoop(pPick, pWindow, 0, "What the product window asks for", lDate) &&
            fAddBrowseLoop(pBrowse, pBrowseScreen, lDate);
    // With their loops written the panel functions join the list, marked for the batch.
    for (JnObj* pFunction : {pMaintain, pPick, pBrowse})
        if (JnTriple* pMember = fDone ? b.Trp(pList, pk_VERB_LstContainsFnc, pFunction) : nullptr)
            pMember->SetSelectedforRemoteGen(1);
    fDone = fDone && !b.fFailed();
    JnPnlDevice::ResetPanelDevices();
    JnPnlObjStore::ResetPnlObjStore();
    if (!fDone) std::fprintf(stderr, "tarn_sample: the screen loops of the host's panel functions were not made\n");
    return fDone;
}
