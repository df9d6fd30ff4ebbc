// The events of a 5250 panel in an RPG or RPG IV program: one flag of one character per event
// element of the panel in the event data structure, set off and then on for the events of the
// last input (the key pressed, the values entered into a region's value field, the grid rows
// changed) by the physical event handler, and tested by the event blocks of the Events
// Handler; the key-name table of the host's key translation.
#include "program/gen/rpggen/jnrpggenbase.h"

#include "program/gen/rpggen/jnddsfmt.h"
#include "program/gen/rpggen/jnddspnl.h"
#include "program/gen/rpggen/jnddsrgn.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jnrpgddsfld.h"
#include "program/gen/rpggen/jnrpgname.h"
#include "program/gen/rpggen/rpgframeutil.h"
#include "program/gen/rpggen/rpgscreennames.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "panel/data/jnpnlelem.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jngenfld.h"
#include "repository/panel/rypanelelement.h"
#include "repository/object/jnobj.h"
#include "resources/ids/rpggen.h"
#include "resources/ids/rpgscreen.h"
#include "tables/rypnpids.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {
// The generator methods below return this number when an RY_ASSERT check on their input fails, and
// 1 when they run to their end.
constexpr int kInternalFailure = 10265;
constexpr int kNameKindEventFlag = 31;
constexpr int kTypeKeyMap = 46;
constexpr int kTypeMenuItem = 25;
// Must stay in step with kInd95. READC is told to set this indicator at end of file, and the grid
// loop tests it under its RPG name.
constexpr int kIndEndOfFile = 95;
constexpr char kInd95[] = "*IN95";
constexpr char kWhenEqual[] = "WHEQ";

const char* On() { return RyResText(kTxtRpgON); }

// The panel's own name, as its designer shows it.
const char* PanelName(JnGenDDSPnl* pFile)
{
    // A panel without a real object, or with no name, gives an empty string, so callers can put
    // the result straight into a message.
    JnObj* pPanel = pFile->pobjGetRealObject();
    return pPanel && pPanel->pszGetName() ? pPanel->pszGetName() : "";
}
const char* Off() { return RyResText(kTxtRpgOFF); }

// The virtual-key codes of the designer in the order of their key names' texts.
constexpr int kKeyCodes[] = {13,  47,  36,  12,  34,  33,  112, 113, 114, 115, 116, 117, 118, 119, 120, 121,
                             122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135, 42};
// A key's position in kKeyCodes is also the offset of its text from kTxtRpgKeyEnter, so the table
// and the text ids must grow together. For example, code 112 stands at index 6 and takes text
// kTxtRpgKeyEnter + 6. The assertion checks only the count, not the order.
static_assert(sizeof kKeyCodes / sizeof kKeyCodes[0] == kTxtRpgKeyPrint - kTxtRpgKeyEnter + 1);

// The flag of an event of the file: "Q", the number of the file's function, the event's id.
std::string EventFlag(JnGenDDSPnl* pFile, JnGenPnlElem* pEvent)
{
    // The definition of a flag, the code that sets it and the blocks that test it all take the
    // name from here, so the three always agree. A file without a function uses number 0.
    char sz[256] = "";
    JnGenRPGFnc* pFnc = pFile->pkGetFnc();
    return pszMakeRPGName(sz, kNameKindEventFlag, pFnc ? pFnc->iGetNumber() : 0, pEvent->iGetId());
}

std::string EventName(JnGenPnlElem* pEvent)
{
    // The text is copied into the returned string, so the result does not depend on str once the
    // function returns. A missing text becomes an empty string.
    RyString str;
    const char* psz = pEvent->pszGetString(str, kPropText);
    return psz ? psz : "";
}

// The key map of the panel: the root's, else the first in the layout.
JnPnlElem* pkKeyMap(JnGenDDSPnl* pFile, JnPnlElem* pRoot)
{
    // Only direct children of the root are looked at, and the first key map wins. The fallback
    // asks the file's own root element and may still give null, which the caller takes as a panel
    // without keys.
    if (pRoot)
        for (JnPnlElem* p : pRoot->rkGetChildren())
            if (p->eGetType() == kTypeKeyMap) return p;
    JnPnlElem* pLayout = pFile->pkGetRootElem();
    return pLayout ? pLayout->pkGetElementByType(static_cast<PElemType>(kTypeKeyMap)) : nullptr;
}
} // namespace

// The buffer must hold at least 16 bytes, and a longer name is cut to 15 characters. An unknown
// code leaves it empty, which GenKeyboardEvents uses as its test for a key without a name.
char* pszGetRPGKeyName(int iVirtualKey, char* pszBuf)
{
    *pszBuf = '\0';
    for (size_t i = 0; i < sizeof kKeyCodes / sizeof kKeyCodes[0]; ++i)
        if (kKeyCodes[i] == iVirtualKey) {
            std::snprintf(pszBuf, 16, "%s", RyResText(kTxtRpgKeyEnter + static_cast<int>(i)));
            break;
        }
    return pszBuf;
}

int JnRPGGeneratorBase::GenEventStructure(JnGenDDSPnl* pFile)
{
    const char* const kSource = m_rDialect.pszEventSource;
    RY_ASSERT(pFile && pFile->pkGetFnc() && pFile->pkGetRootElem(), return kInternalFailure);
    // Grid events are kept apart so that their flags come last and lie next to each other. One
    // sub-structure can then cover them all.
    std::vector<JnGenPnlElem*> events, gridEvents;
    for (JnPnlElem* pElem : pFile->rkGetEvents()) {
        JnGenPnlElem* pView = pFile->pkGetGenPnlElem(pElem);
        // An event element without a generated counterpart gets no flag and takes no position.
        if (!pView) continue;
        (pFile->fIsGridField(pView) ? gridEvents : events).push_back(pView);
    }
    // Holds the sequence key in force on entry. It is read back after the structure's own line has
    // been filed under the definitions key.
    JnRPGSavedKey key(*this);
    char szName[256] = "";
    const std::string strComment = std::string("Event structure for panel '") + PanelName(pFile) + "'";
    if (m_rDialect.fStandAloneFields) SetSeqKey(kRPGKeyDefinitions, 0, 0);
    // The event handler sets the structure off even when the panel has no events: without
    // subfields it takes a length of one, as a structure of no length is refused by the host.
    const int fNoEvents = events.empty() && gridEvents.empty();
    GenDSSpec(strComment.c_str(), pFile->pszGetName(kDspEventStructure, szName), 1, 0, 0, fNoEvents ? 1 : 0);
    if (m_rDialect.fStandAloneFields) SetSeqKey(key.lGetKey(), 0, 0);
    if (fNoEvents) return 1;
    // Positions count from 1, one character per event. With three ordinary and two grid events,
    // the ordinary ones take 1 to 3, the sub-structure covers 4 to 5, and the grid flags take 4
    // and 5 within it.
    int p = 1;
    for (JnGenPnlElem* pEvent : events) {
        const std::string strFlag = EventFlag(pFile, pEvent);
        if (m_rDialect.fStandAloneFields)
            GenDefSpec(EventName(pEvent).c_str(), strFlag.c_str(), 0, 0, AS_CHARACTER, 1, 0, "");
        else
            GenSubfieldSpec(EventName(pEvent).c_str(), strFlag.c_str(), AS_CHARACTER, p, p, -1);
        // Advances in both dialects, so the grid sub-structure starts after the count of ordinary
        // events even when those are stand-alone fields.
        ++p;
    }
    const int g = static_cast<int>(gridEvents.size());
    // Without grid events there is no sub-structure, no saved copy to initialise and no grid
    // subroutine to write.
    if (g == 0) return 1;
    GenSubfieldSpec("Grid events sub-structure", pFile->pszGetName(kDspGridEvents, szName), AS_CHARACTER, p, p + g - 1,
                    -1);
    for (JnGenPnlElem* pEvent : gridEvents) {
        // These subfields overlay the sub-structure just defined, as p still stands at its first
        // position.
        GenSubfieldSpec(EventName(pEvent).c_str(), EventFlag(pFile, pEvent).c_str(), AS_CHARACTER, p, p, -1);
        ++p;
    }
    WriteEmptyCommentLine();
    // The saved grid events start all off.
    SetSeqKey(kRPGKeyCalculations, kRPGInitSubroutine, kRPGPosAdditions);
    // The field is given length g, one character per grid event, to match the sub-structure. *OFF
    // is a figurative constant, so it fills the whole field.
    RPGCalc(*this, "", kTxtRpgOpMOVEL, Off(), pFile->pszGetName(kDspSavedGridEvents, szName), g);
    JnGenRPGFnc* pFnc = pFile->pkGetFnc();
    // The grid subroutines are filed under the number of the file's function, among its
    // subroutines, and not in the initialisation subroutine used just above.
    SetSeqKey(kRPGKeyCalculations, static_cast<uint32_t>(pFnc->iGetNumber()), kRPGPosSubroutines);
    for (JnDDSRegion* pRegion : pFile->rkGetDDSRegions()) {
        // GenPhysicalEventHandler tests the same fHasGridValues before it writes the call to the
        // set subroutine. Keep the two conditions alike, or a call could name a subroutine that
        // was not written.
        if (!pRegion->fIsSubfile() || !pRegion->fHasGridValues()) continue;
        GenSetGridEventsSubr(pRegion, pFnc);
        GenClearGridEventsSubr(pRegion, pFnc);
    }
    return 1;
}

int JnRPGGeneratorBase::GenPhysicalEventHandler()
{
    const char* const kSource = m_rDialect.pszEventSource;
    JnGenRPGFnc* pFnc = pkGetCurFnc();
    RY_ASSERT(pFnc, return kInternalFailure);
    JnGenDDSPnl* pFile = pFnc->pkGetDevFile();
    RY_ASSERT(pFile && pFile->pkGetLayout(), return kInternalFailure);
    char szName[256] = "";
    PrintfComment("%s", "Physical Event Handler");
    WriteEmptyCommentLine();
    PrintfComment("%s", "Set OFF all events ...");
    // Must come before any flag is set on. Otherwise an event of the previous input would still
    // look active.
    RPGCalc(*this, "", kTxtRpgOpMOVEL, Off(), pFile->pszGetName(kDspEventStructure, szName));
    PrintfComment("%s", "Set ON all active events ...");
    const int iResult = GenKeyboardEvents(pFile, pFile->pkGetRootElem());
    for (JnDDSRegion* pRegion : pFile->rkGetDDSRegions()) {
        if (!pRegion->fIsSubfile()) {
            // A region that is not a subfile has one value field at most, so its tests are written
            // in line, without a subroutine or loop.
            GenValueEvents(pRegion, pFnc, 1);
            continue;
        }
        JnGenPnlElem* pElem = pRegion->pkGetElem();
        JnDDSRecFmt* pControl = pRegion->pkGetRecFmt(0);
        JnDDSRecFmt* pSubfile = pRegion->pkGetRecFmt(1);
        RY_ASSERT(pElem && pControl && pSubfile, return kInternalFailure);
        char szGrid[256] = "";
        PrintfComment("Grid events for grid '%s' ...", pRegion->pszGetName(szGrid));
        // Opens the condition around the whole read loop. The GenEndIfLine at the end of this pass
        // closes it.
        GenTestIndicator(pControl, pElem, kIndDisplaysRcds, 1);
        // The first read comes before the loop and the next one at its end, so the body runs only
        // for a row that was really read. With two changed rows there are three reads and two
        // passes, the third read setting indicator 95 on.
        GenReadChangedFormat(pSubfile, kIndEndOfFile);
        GenDoWhileEqual(kInd95, Off());
        // Runs for each changed row, before that row's steps. The subroutine only sets flags on,
        // so it does not undo what an earlier row set.
        if (pRegion->fHasGridValues()) GenExecuteSubroutine(pRegion->pszGetName(kRgnSetGridEventsSubr, szName));
        GenLoopGridRowSteps(pRegion);
        GenReadChangedFormat(pSubfile, kIndEndOfFile);
        GenEndWhile();
        GenEndIfLine();
    }
    return iResult;
}

int JnRPGGeneratorBase::GenKeyboardEvents(JnGenDDSPnl* pFile, JnPnlElem* pRoot)
{
    const char* const kSource = m_rDialect.pszEventSource;
    RY_ASSERT(pFile, return kInternalFailure);
    JnPnlElem* pMap = pkKeyMap(pFile, pRoot);
    if (!pMap) return 1;
    int fSelect = 0;
    for (JnPnlElem* pBinding : pMap->rkGetChildren()) {
        JnGenPnlElem* pKey = pFile->pkGetGenPnlElem(pBinding);
        JnPnlElem* pBound = pBinding->pkGetIdProperty(kPropKeyTarget);
        // A key bound to a menu item raises the event of that item, so the binding is followed one
        // step further.
        if (pBound && pBound->eGetType() == kTypeMenuItem) pBound = pBound->pkGetIdProperty(kPropEvent);
        JnGenPnlElem* pEvent = pBound ? pFile->pkGetGenPnlElem(pBound) : nullptr;
        if (!pKey || !pEvent) continue;
        // SELECT is opened at the first binding that has both a key and an event. A map without
        // one writes nothing, and fSelect later decides whether the closing line is needed.
        if (!fSelect) {
            PrintfComment("%s", "Keyboard events ... ");
            GenSelect();
            fSelect = 1;
        }
        PrintfComment("%s - %s\n", pKey->pszGetCommentText(), pEvent->pszGetCommentText());
        char szKey[32] = "";
        if (*pszGetRPGKeyName(static_cast<int>(pKey->lGetEnumProp(kPropTerminalKey)), szKey)) {
            // In a SELECT group only the first true WHEQ runs, so if one key is bound twice, the
            // earlier binding in the map takes effect.
            RPGCalcOp(*this, "ZZFKEY", kWhenEqual, szKey, "");
            RPGCalc(*this, "", kTxtRpgOpMOVEL, On(), EventFlag(pFile, pEvent).c_str());
        } else {
            // The binding is dropped; the panel's object takes the warning.
            JnObj* pObj = pkGenWarning(kMsgRpgUndefinedKeyCode, pszRPGSeverityWord(1), pEvent->pszGetCommentText());
            (void)pObj;
            fJnErrorLog(pFile->pobjGetRealObject(), nullptr, kMsgRpgUndefinedKeyCode, pszRPGSeverityLetter(1),
                        pEvent->pszGetCommentText());
        }
    }
    if (fSelect) GenEndSelect();
    return 1;
}

// With fSet on, writes a SELECT that compares the region's value field with each entry and sets
// the matching event's flag on. With fSet off, it writes a plain *OFF move per entry, with no
// test. A region without a selector field writes nothing.
int JnRPGGeneratorBase::GenValueEvents(JnDDSRegion* pRegion, JnGenRPGFnc* pFnc, int fSet)
{
    const char* const kSource = m_rDialect.pszEventSource;
    RY_ASSERT(pRegion && pFnc && pRegion->pkGetRecFmt(0), return kInternalFailure);
    JnRPGDDSFld* pValueField = pRegion->pGetSelectorField();
    if (!pValueField) return 1;
    JnContainer<JnDDSValueEntry>* pEntries = pRegion->pGetValueEntries();
    char szValue[256] = "";
    pValueField->pszGetName(szValue, 0);
    if (fSet) GenSelect();
    if (pEntries)
        for (JnDDSValueEntry* pEntry : *pEntries) {
            RY_ASSERT(pEntry->pEventElem, return kInternalFailure);
            PrintfComment("Value %s - Event %s", pEntry->pValueElem ? pEntry->pValueElem->pszGetCommentText() : "",
                          pEntry->pEventElem->pszGetCommentText());
            const std::string strFlag = EventFlag(pRegion->pkGetPanel(), pEntry->pEventElem);
            if (!fSet) {
                RPGCalc(*this, "", kTxtRpgOpMOVEL, Off(), strFlag.c_str());
                continue;
            }
            char szConst[256] = "";
            // The entry's text is turned into a constant using the field's length and type, so
            // that both sides of the comparison suit each other.
            pszGetConstName(szConst, pEntry->strText.c_str(), pValueField->iGetLength(),
                            pValueField->eGetFieldAS400Type(1), 0, nullptr, nullptr);
            RPGCalcOp(*this, szValue, kWhenEqual, szConst, "");
            // A matching value raises its event only while the field named by strName is on.
            // Otherwise the entered value is blanked and the flag stays as it was.
            RPGCalc(*this, pEntry->strName.c_str(), kTxtRpgOpIFEQ, On(), "");
            RPGCalc(*this, "", kTxtRpgOpMOVEL, On(), strFlag.c_str());
            GenElseLine();
            RPGCalc(*this, "", kTxtRpgOpMOVEL, RyResText(kTxtRpgBLANKS), szValue);
            GenEndIfLine();
        }
    if (fSet) GenEndSelect();
    WriteEmptyCommentLine();
    return 1;
}

namespace {
// One of a grid's two event subroutines: its banner, its name's BEGSR, the value events set or
// cleared, ENDSR.
int GridEventsSubr(JnRPGGeneratorBase& gen, JnDDSRegion* pRegion, JnGenRPGFnc* pFnc, int fSet)
{
    char szGrid[256] = "", szName[256] = "";
    pRegion->pszGetName(szGrid);
    gen.PrintfCommentBanner('*', fSet ? "Grid '%s'.  Set grid events" : "Grid '%s'.  Clear grid events", szGrid);
    // Ends a line the banner may have left open, as BEGSR has to start on a line of its own.
    if (gen.iGetColumn() != 0) gen.Write("\n");
    // The name comes from the same region name kind that the physical event handler uses for its
    // call, so both must change together.
    RPGCalcOp(gen, pRegion->pszGetName(fSet ? kRgnSetGridEventsSubr : kRgnClearGridEventsSubr, szName), kOpBEGSR, "",
              "");
    gen.WriteEmptyCommentLine();
    const int iResult = gen.GenValueEvents(pRegion, pFnc, fSet);
    gen.WriteEmptyCommentLine();
    RPGCalcOp(gen, "", kOpENDSR, "", "");
    return iResult;
}
} // namespace

int JnRPGGeneratorBase::GenSetGridEventsSubr(JnDDSRegion* pRegion, JnGenRPGFnc* pFnc)
{
    const char* const kSource = m_rDialect.pszEventSource;
    RY_ASSERT(pRegion && pFnc, return kInternalFailure);
    return GridEventsSubr(*this, pRegion, pFnc, 1);
}

int JnRPGGeneratorBase::GenClearGridEventsSubr(JnDDSRegion* pRegion, JnGenRPGFnc* pFnc)
{
    const char* const kSource = m_rDialect.pszEventSource;
    RY_ASSERT(pRegion && pFnc, return kInternalFailure);
    return GridEventsSubr(*this, pRegion, pFnc, 0);
}

int JnRPGGeneratorBase::GenEventBlock(JnADBlock* pBlock)
{
    const char* const kSource = m_rDialect.pszEventSource;
    RY_ASSERT(pBlock, return kInternalFailure);
    JnADOperation* pOperation = pBlock->pkGetOperation(0, 1);
    RY_ASSERT(pOperation, return kInternalFailure);
    std::vector<JnADParameter*> params;
    for (JnADParameter* p : pOperation->rkGetParameters()) params.push_back(p);
    // A block without parameters is not tied to an event, so its children are written with no IF
    // around them.
    if (params.empty()) {
        PrintfComment("%s", "For any event do ... ");
        return GenChildren(pBlock);
    }
    JnGenRPGFnc* pFnc = pkGetCurFnc();
    JnGenDDSPnl* pFile = pFnc ? pFnc->pkGetDevFile() : nullptr;
    RY_ASSERT(pFile, return kInternalFailure);
    // Every event first: a block naming one the panel lacks writes nothing and says which.
    std::vector<JnGenPnlElem*> events;
    for (JnADParameter* p : params) {
        RyPanelElement* pElement = p->rPanelElement();
        const char* pszName = pElement ? pElement->pszGetBaseName() : "";
        // A parameter without a panel element is looked up by an empty name, and takes the same
        // error path if nothing is found.
        JnGenPnlElem* pEvent = pFile->pkFindEventElem(pszName);
        if (!pEvent) {
            ReportError(kMsgRpgEventNotOnPanel, pszName, PanelName(pFile));
            return kMsgRpgEventNotOnPanel;
        }
        events.push_back(pEvent);
    }
    for (size_t i = 0; i < events.size(); ++i) {
        WriteEmptyCommentLine();
        PrintfComment("%s", events[i]->pszGetCommentText());
        // The first event opens the IF and the others extend it with OREQ. Three events give one
        // IFEQ and two OREQ lines, which is why a single end line closes the block.
        RPGCalc(*this, EventFlag(pFile, events[i]).c_str(), i == 0 ? kTxtRpgOpIFEQ : kTxtRpgOpOREQ, On(), "");
    }
    // The result is kept until the IF is closed, so the end line is written even when a child
    // reports a failure.
    const int iResult = GenChildren(pBlock);
    GenEndIfLine();
    return iResult;
}
