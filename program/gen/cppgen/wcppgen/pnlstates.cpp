// The control states of a generated panel class: the SetState statements that switch an
// element to the string of its attributes in a state, the menu and key states that follow
// the logical events, the constructor's initial menu and key states, and the Set State
// instruction.
#include "program/gen/cppgen/wcppgen/jnwincppgenerator.h"

#include "program/gen/cppgen/jngencpp.h"
#include "program/gen/base/jngenpnl.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelemgen.h"
#include "panel/main/jnpnlfiltr.h"
#include "panel/prop/jnsvalues.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/jnhashtable.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/panel/rypanelelement.h"
#include "resources/ids/pnlclass.h"
#include "tables/rypnpids.h"
#include "winbase/error/errreport.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {
const char* const kSource = "Src\\Gen\\Wcppgen\\Stat_gen";

constexpr PElemType kTypePhysicalEvent = 16;
constexpr PElemType kTypeFieldElem = 23;
constexpr PElemType kTypeMenuItem = 25;
constexpr PElemType kTypeKeyEvent = 45;
constexpr PElemType kTypeGridField = 47;

// Reads of an element in a state; the element's own state is back when it goes.
class InState {
public:
    // Takes effect only when the element is in some other state. A null element, or one already in
    // iState, leaves m_pElem null and the destructor does nothing, so guards can be nested and an
    // optional button or menu item can be passed unchecked.
    InState(JnPnlElem* pElem, int iState)
    {
        if (pElem && pElem->iGetState() != iState) {
            m_pGuard = std::make_unique<JnPnlStateGuard>(pElem, iState);
            m_pElem = pElem;
            // Goes after the switch: values cached in the former state would otherwise answer the
            // reads made in iState.
            pElem->ResetCache();
        }
    }
    InState(const InState&) = delete;
    InState& operator=(const InState&) = delete;
    ~InState()
    {
        if (!m_pElem) return;
        // Released by hand, before the cache is reset. Left to the member's own destruction it
        // would go after this body, and the cache would be cleared while the element is still in
        // the borrowed state.
        m_pGuard.reset();
        m_pElem->ResetCache();
    }

private:
    // Held by pointer because the guard is made only on a real change of state.
    std::unique_ptr<JnPnlStateGuard> m_pGuard;
    JnPnlElem* m_pElem = nullptr;
};

// The layout's elements of the type, depth first.
std::vector<JnPnlElem*> OfType(JnPanel* pLayout, PElemType eType)
{
    std::vector<JnPnlElem*> out;
    if (!pLayout) return out;
    JnPnlFilterType filter(eType);
    JnContainer<JnPnlElem> all;
    pLayout->iGetCtElementDeep(all, &filter);
    for (JnPnlElem* p : all) out.push_back(p);
    return out;
}

// True only when the property can be read and is exactly 1. A null element is false, which lets
// GenEventState ask about a menu item that a key may not have.
bool Flag(JnPnlElem* pElem, int iPropId)
{
    LONG l = 0;
    return pElem && pElem->fCopyPropertyValue(iPropId, &l) && l == 1;
}

// A key event's target: the element its property 93 names, a menu item's logical event for
// a menu item.
JnPnlElem* KeyTarget(JnPnlElem* pKey, JnPnlElem** ppMenuItem)
{
    JnPnlElem* pTarget = pKey->pkGetIdProperty(kPropKeyTarget);
    // Cleared first, so that the caller never reads a stale item when the key points straight at
    // an event or at nothing.
    if (ppMenuItem) *ppMenuItem = nullptr;
    if (pTarget && pTarget->eGetType() == kTypeMenuItem) {
        // The item is handed out as well as resolved, because a disabled menu item also disables
        // the key that runs it.
        if (ppMenuItem) *ppMenuItem = pTarget;
        pTarget = pTarget->pkGetIdProperty(kPropEvent);
    }
    return pTarget;
}

// A missing key or a negative enum value gives 0. Cast as it stands, -1 would print as a run of Fs
// in the key code of the generated statement.
unsigned long KeyCode(JnGenPnlElem* pKey)
{
    const LONG l = pKey ? pKey->lGetEnumProp(kPropKey) : 0;
    return static_cast<unsigned long>(l < 0 ? 0 : l);
}
} // namespace

// Writes one SetState statement. Its number is the id of the pair of element and state, and
// GenStateTable writes the string under such an id, so the call and the table row meet only
// through it. An element with implementation name Abc and id 12 gives the panel prefix followed by
// "Abc -> SetState(12);".
void JnWinCPPGenerator::GenSetState(int iCol, JnGenPnlElem* pView, int iState)
{
    JnGenPnl* pGenPnl = pkGetGenPnl();
    RY_ASSERT(pView && pGenPnl, return);
    const int iId = pGenPnl->iGetControlStateId(pView, iState);
    const bool fRoot = pView == pGenPnl->pkGetRootView();
    // GenStateEntry leaves out the same elements. The two tests have to agree, or a statement
    // would name a string that the table does not hold.
    if (!fRoot && pView->eGetCtrlType() == JnGenPnlElem::CT_NONE) return;
    // The root is the panel itself, so its statement has the panel prefix alone and no member to
    // go through.
    const std::string strControl = fRoot ? std::string() : std::string(pView->pszGetImplName()) + " -> ";
    PrintfAt(iCol, "%s%sSetState(%d); /* %s */\n", pszPanelPrefix(), strControl.c_str(), iId,
             pView->pszGetCommentText());
}

// Writes the parent's statement before those of its children, at every depth. An element without a
// control writes nothing itself, but its children are still visited; a child with no generator
// element is dropped together with all that lies below it.
void JnWinCPPGenerator::GenSetStateDeep(int iCol, int iState, JnGenPnlElem* pView)
{
    RY_ASSERT(pView, return);
    GenSetState(iCol, pView, iState);
    JnContainer<JnPnlElem> children;
    pView->pGetElement()->iGetCtElement(children);
    for (JnPnlElem* p : children)
        if (JnGenPnlElem* pChild = pkGetGenPnlElem(p)) GenSetStateDeep(iCol, iState, pChild);
}

// Writes the item's complete menu state for iState: id, enabled, checked, string id and visible,
// in that order. It writes a statement even for an enabled, visible item, since the panel may be
// coming from a state in which the item was disabled or hidden.
void JnWinCPPGenerator::GenMenuState(int iCol, JnGenPnlElem* pMenuItem, int iState)
{
    RY_ASSERT(pMenuItem, return);
    JnGenPnlElem* pButton = pkFindElemReferring(pMenuItem);
    // Both guards last to the end of the method, so every flag and the text below are read in
    // iState and not in the element's own state.
    InState menuState(pMenuItem->pGetElement(), iState);
    InState buttonState(pButton ? pButton->pGetElement() : nullptr, iState);
    const int fEnabled = !pMenuItem->fGetFlag(kPropDisabled);
    // A menu item has no visibility of its own here: it follows the element that refers to it.
    // Without such an element, or when that element's presence property tests as 0, the item
    // counts as visible.
    const int fVisible = !pButton || pButton->fTestProp(kPropPresent, 0) || pButton->fIsVisible();
    RyString strPrompt;
    pMenuItem->pszGetRCFmtString(strPrompt, kPropText);
    // The text itself goes into the resource string table; the generated statement carries only
    // its id.
    const int iString = iAddResourceString(strPrompt.c_str());
    PrintfAt(iCol, "%sSetMenuState(%d, %d, %d, %d, %d);\n", pszPanelPrefix(), pMenuItem->iGetId(), fEnabled,
             pMenuItem->fGetFlag(kPropChecked) ? 1 : 0, iString, fVisible ? 1 : 0);
}

// Reads the elements in the state they are in, with no InState, and writes the same statement as
// GenMenuState but only where the start differs from enabled and visible.
void JnWinCPPGenerator::GenInitialMenuState(int iCol, JnGenPnlElem* pMenuItem)
{
    RY_ASSERT(pMenuItem, return);
    JnGenPnlElem* pButton = pkFindElemReferring(pMenuItem);
    const int fHidden = pButton && !pButton->fTestProp(kPropPresent, 0) && !pButton->fIsVisible();
    const int fDisabled = pMenuItem->fGetFlag(kPropDisabled);
    // Leaves before the text is added, so an item that needs no statement puts no string in the
    // table. A check mark alone does not count as a difference; iGenMenu writes it into the menu
    // of the script.
    if (!fDisabled && !fHidden) return;
    RyString strPrompt;
    pMenuItem->pszGetRCFmtString(strPrompt, kPropText);
    const int iString = iAddResourceString(strPrompt.c_str());
    PrintfAt(iCol, "%sSetMenuState(%d, %d, %d, %d, %d);\n", pszPanelPrefix(), pMenuItem->iGetId(), fDisabled ? 0 : 1,
             pMenuItem->fGetFlag(kPropChecked) ? 1 : 0, iString, fHidden ? 0 : 1);
}

// Writes a statement only for a key that starts disabled; an enabled key needs none. A key without
// a target is passed over.
void JnWinCPPGenerator::GenKeyState(int iCol, JnGenPnlElem* pKeyEvent)
{
    RY_ASSERT(pKeyEvent, return);
    // Read directly and not through KeyTarget, which would replace a menu item by its event and
    // lose the item's own disabled flag.
    JnPnlElem* pTarget = pKeyEvent->pGetElement()->pkGetIdProperty(kPropKeyTarget);
    if (!pTarget) return;
    const bool fDisabled =
        pKeyEvent->fGetFlag(kPropDisabled) || (pTarget->eGetType() == kTypeMenuItem && Flag(pTarget, kPropDisabled));
    // The key code is padded to eight hex digits: code 112 comes out as 0x00000070.
    if (fDisabled) PrintfAt(iCol, "%sEnableKeyBoardState(0x%8.8lX, %d);\n\n", pszPanelPrefix(), KeyCode(pKeyEvent), 0);
}

// Writes the starting states of all menu items and then of all key events in the layout. An
// element for which there is no generator element is skipped.
void JnWinCPPGenerator::GenMenuAndKeyStates()
{
    JnGenPnl* pGenPnl = pkGetGenPnl();
    RY_ASSERT(pGenPnl, return);
    for (JnPnlElem* p : OfType(pGenPnl->pkGetLayout(), kTypeMenuItem))
        if (JnGenPnlElem* pView = pkGetGenPnlElem(p)) GenInitialMenuState(4, pView);
    for (JnPnlElem* p : OfType(pGenPnl->pkGetLayout(), kTypeKeyEvent))
        if (JnGenPnlElem* pView = pkGetGenPnlElem(p)) GenKeyState(4, pView);
}

// Switches all that can trigger the logical event, in three passes over the layout: the controls
// whose physical events lead to it, the menu items that run it, and the keys that reach it
// directly or through a menu item.
void JnWinCPPGenerator::GenEventState(int iCol, int iState, JnGenPnlElem* pLogicalEvent)
{
    JnGenPnl* pGenPnl = pkGetGenPnl();
    RY_ASSERT(pGenPnl && pLogicalEvent, return);
    JnPnlElem* pEvent = pLogicalEvent->pGetElement();
    JnPanel* pLayout = pGenPnl->pkGetLayout();
    // The event stays in iState for all three passes, so anything the others read from it is read
    // in that state.
    InState eventState(pEvent, iState);
    for (JnPnlElem* p : OfType(pLayout, kTypePhysicalEvent)) {
        if (p->pkGetIdProperty(kPropEvent) != pEvent) continue;
        // The state belongs to the control that carries the physical event, hence the step up to
        // the parent.
        JnPnlElem* pParent = p->pkGetParent();
        // Starts at 1 so that a parent without the presence property counts as present; only an
        // explicit 0 skips it.
        LONG lExists = 1;
        if (pParent && pParent->fCopyPropertyValue(kPropPresent, &lExists) && lExists == 0) continue;
        if (JnGenPnlElem* pView = pParent ? pkGetGenPnlElem(pParent) : nullptr) GenSetState(iCol, pView, iState);
    }
    for (JnPnlElem* p : OfType(pLayout, kTypeMenuItem))
        if (p->pkGetIdProperty(kPropEvent) == pEvent)
            if (JnGenPnlElem* pView = pkGetGenPnlElem(p)) GenMenuState(iCol, pView, iState);
    for (JnPnlElem* p : OfType(pLayout, kTypeKeyEvent)) {
        JnPnlElem* pMenuItem = nullptr;
        // KeyTarget follows a menu item on to its event, so a key that names an item of this event
        // matches too, and pMenuItem is then set.
        if (KeyTarget(p, &pMenuItem) != pEvent) continue;
        JnGenPnlElem* pKey = pkGetGenPnlElem(p);
        if (!pKey) continue;
        // The key and its menu item are read in iState together, as either of them can disable the
        // key. pMenuItem may be null; both InState and Flag accept that.
        InState keyState(p, iState);
        InState menuState(pMenuItem, iState);
        const bool fDisabled = Flag(p, kPropDisabled) || Flag(pMenuItem, kPropDisabled);
        // Unlike GenKeyState this also writes the enabling 1, because an earlier state may have
        // disabled the key.
        PrintfAt(iCol, "%sEnableKeyBoardState(0x%8.8lX, %d);\n\n", pszPanelPrefix(), KeyCode(pKey), fDisabled ? 0 : 1);
    }
}

// Appends to out, without clearing it, the controls that show the field of the variable, and
// returns how many it added. With no field the region itself is the one result; a variable with no
// region on the panel gives 0.
int JnWinCPPGenerator::iGetFieldControls(std::vector<JnGenPnlElem*>& out, RyVariable* pVar, JnObj* pField)
{
    JnGenPnlElem* pRegion = pVar ? pkRegionOfVariable(pVar) : nullptr;
    if (!pRegion) return 0;
    if (!pField) {
        out.push_back(pRegion);
        return 1;
    }
    JnGenCppFld* pFld = pkGetGenCppFld(pField);
    // The controls of an array field show its element fields and not the array, so an array needs
    // a different comparison below.
    const bool fArray = pFld && pFld->fIsArray();
    int n = 0;
    JnPnlFilter filter;
    JnContainer<JnPnlElem> all;
    pRegion->pGetElement()->iGetCtElementDeep(all, &filter);
    for (JnPnlElem* p : all) {
        if (p->eGetType() != kTypeFieldElem && p->eGetType() != kTypeGridField) continue;
        JnGenPnlElem* pView = pkGetGenPnlElem(p);
        // Only a control that is present and bound to a field can match.
        if (!pView || pView->lGetEnumProp(kPropPresent) != 1 || !pView->pobjGetField()) continue;
        bool fShows = pView->pobjGetField() == pField;
        if (fArray) {
            // Each control's field is traced back to the array it is an element of. If three
            // controls show three elements of pField, all three are added and n is 3.
            JnGenCppFld* pElemFld = pkGetGenCppFld(pView->pobjGetField());
            fShows = pElemFld && pElemFld->pobjGetArrayFieldFromElement() == pField;
        }
        if (!fShows) continue;
        out.push_back(pView);
        ++n;
    }
    return n;
}

// Without a field the whole region is switched with everything in it; with one, each matching
// control and its children. A variable that has no region on the panel writes nothing.
void JnWinCPPGenerator::GenVariableState(int iCol, int iState, RyVariable* pVar, JnObj* pField)
{
    if (!pVar || !pkRegionOfVariable(pVar)) return;
    std::vector<JnGenPnlElem*> controls;
    iGetFieldControls(controls, pVar, pField);
    for (JnGenPnlElem* pView : controls) GenSetStateDeep(iCol, iState, pView);
}

// Sorts the statement by its second parameter: none means the whole panel, a panel element means a
// logical event, anything else is taken as a variable. An operation without parameters writes
// nothing.
void JnWinCPPGenerator::GenStateInstruction(int iCol, JnADBlock* pStatement)
{
    RY_ASSERT(pStatement, return);
    JnADOperation* pOperation = pStatement->pkGetOperation(0, 1);
    if (!pOperation) return;
    std::vector<JnADParameter*> params;
    for (JnADParameter* p : pOperation->rkGetParameters()) params.push_back(p);
    if (params.empty()) return;
    // Assumes the order state, target. The test that follows swaps them only if the first is no
    // control state and the second is: in "Set State Amount, Protect" Amount has none and Protect
    // has one, so Protect becomes the state.
    JnADParameter* pStateParameter = params[0];
    JnADParameter* pTarget = params.size() > 1 ? params[1] : nullptr;
    // As the statement is typed and checked, the target comes first ("Set State Amount, Protect").
    if (pTarget && !pStateParameter->pkGetSysCtrlState() && pTarget->pkGetSysCtrlState())
        std::swap(pStateParameter, pTarget);
    JnControlState* pState = pStateParameter->pkGetSysCtrlState();
    // Stays -1 when the parameter names no control state.
    const int iState = pState ? pState->iGetID() : -1;
    JnGenPnl* pGenPnl = pkGetGenPnl();
    if (!pTarget) {
        if (pGenPnl && pGenPnl->pkGetRootView()) GenSetStateDeep(iCol, iState, pGenPnl->pkGetRootView());
        return;
    }
    // The event is looked up by its base name. If the panel has none of that name, the generated
    // source gets a comment in place of statements and still compiles.
    if (RyPanelElement* pElement = pTarget->rPanelElement()) {
        const char* pszName = pElement->pszGetBaseName();
        if (JnGenPnlElem* pEvent = pGenPnl ? pkEventByName(pszName) : nullptr)
            GenEventState(iCol, iState, pEvent);
        else
            PrintfAt(iCol, "// No operation - event %s does not exist\n", pszName);
        return;
    }
    RyVariable* pVar = pTarget->pkGetVar();
    // A null field makes iGetFieldControls answer with the region of the variable.
    GenVariableState(iCol, iState, pVar, pTarget->fIsVariable() ? pTarget->pobjGetField(0) : nullptr);
}

// ---- The state string table of the resource script

namespace {
// The height of the frame's menu bar on a 96 dots-per-inch display, and of the tool and
// status bars an MDI child's frame shows: fixed, so that a model gives the same script on
// every machine.
constexpr int kMenuBarHeight = 19;
constexpr int kToolbarHeight = 27;
constexpr int kStatusBarHeight = 25;
// A static text longer than this in the script may make a string the resource compiler
// refuses.
constexpr size_t kLongStaticText = 160;

// Writes the escape as text, a backslash and 001, then the number and a colon: Tag(7) gives \0017:
// in the script. The escape has its full three octal digits, so the tag's number is not taken into
// it.
std::string Tag(int iTag) { return "\\001" + std::to_string(iTag) + ":"; }

std::string Hex(LONG l)
{
    char sz[16];
    // Cut to 32 bits before printing, so a negative value gives eight digits on a platform with a
    // 64-bit long too: -1 is 0xFFFFFFFF, which with its prefix and terminator fits the buffer.
    snprintf(sz, sizeof sz, "0x%8.8lX", static_cast<unsigned long>(static_cast<uint32_t>(l)));
    return sz;
}

// Makes an image name match the resource name that GenImageResources writes, which loses its
// blanks in the same way. A change to one has to be made in the other. Null gives an empty string.
std::string NoBlanks(const char* psz)
{
    std::string str;
    for (; psz && *psz; ++psz)
        if (*psz != ' ') str += *psz;
    return str;
}
} // namespace

// Writes one row for each control state the panel holds. It has to run before GenImageResources,
// because the entries add their pictures to the image list on the way.
void JnWinCPPGenerator::GenStateTable()
{
    JnGenPnl* pGenPnl = pkGetGenPnl();
    RY_ASSERT(pGenPnl, return);
    WriteAt(0, "STRINGTABLE\nBEGIN\n");
    JnHashWalk<JnGenPnl::ControlState> walk(pGenPnl->rkGetControlStates());
    for (JnGenPnl::ControlState* p = walk.GetFirst(); p; p = walk.GetNext())
        GenStateEntry(4, p->pView, p->iState, p->iId);
    WriteAt(0, "END\n");
}

// Builds one row: a string of attributes, each opened by its tag, read with the element in iState.
// The tags tell the attributes apart, so a picture that is missing simply leaves its tag out.
void JnWinCPPGenerator::GenStateEntry(int iCol, JnGenPnlElem* pView, int iState, int iId)
{
    JnGenPnl* pGenPnl = pkGetGenPnl();
    RY_ASSERT(pView && pGenPnl, return);
    const bool fRoot = pView == pGenPnl->pkGetRootView();
    const JnGenPnlElem::CtrlType eCtrl = pView->eGetCtrlType();
    if (!fRoot && eCtrl == JnGenPnlElem::CT_NONE) return;
    JnPnlElem* pElem = pView->pGetElement();
    std::string str;
    {
        InState state(pElem, iState);
        LOGFONT lf;
        std::unique_ptr<JnStoreValue> pValue = pElem->ReadValue(kPropFont);
        if (auto* pFont = dynamic_cast<JnSvFont*>(pValue.get())) lf = pFont->GetFont();
        // The face name may fill its array without a terminator, so its length is bounded by
        // LF_FACESIZE. Bold Arial of height -13 gives "Arial, -13, NB".
        str += Tag(7) + std::string(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE)) + ", " +
               std::to_string(lf.lfHeight) + ", N";
        if (lf.lfWeight > 400) str += "B";
        if (lf.lfItalic) str += "I";
        if (lf.lfUnderline) str += "U";
        if (lf.lfStrikeOut) str += "S";

        LONG lColor = fRoot ? pView->dwGetColor(kPropPanelBackground) : pView->dwGetColor(kPropBackgroundColour);
        // A radio button takes the background of its group, unless the group has no such property
        // or holds -1; then its own colour stays.
        if (eCtrl == JnGenPnlElem::CT_RADIO) {
            LONG lGroup = -1;
            JnPnlElem* pGroup = pView->pGetParent();
            if (pGroup && pGroup->fCopyPropertyValue(kPropBackgroundColour, &lGroup) && lGroup != -1) lColor = lGroup;
        }
        str += Tag(6) + Hex(lColor);
        str += Tag(5) + Hex(fRoot ? 0 : pView->dwGetColor(kPropTextColour));

        RyString strText;
        pView->pszGetRCFmtString(strText, kPropText);
        std::string strFormatted = strText.c_str();
        if (eCtrl == JnGenPnlElem::CT_BUTTON && !strFormatted.empty() && strFormatted[0] == '^')
            strFormatted.insert(0, " ");
        // Measured after formatting, since the escapes count towards the length in the script. The
        // text is still written in full; only a warning is counted.
        if (eCtrl == JnGenPnlElem::CT_STATIC && strFormatted.size() > kLongStaticText) {
            fJnErrorLog(pobjGetRealObject(), nullptr, kMsgPnlLongStaticText, pszFunctionName());
            CountWarning();
        }
        str += Tag(4) + strFormatted;

        if (eCtrl == JnGenPnlElem::CT_BUTTON || eCtrl == JnGenPnlElem::CT_STATIC) {
            RyString strFile;
            if (pView->pszGetFileName(strFile, kPropElementName) && !strFile.IsEmpty())
                if (JnGenResFile* pEntry = pkAddImageFile(strFile.c_str(), -1))
                    str += Tag(pEntry->iKind == 1 ? 10 : 11) + NoBlanks(pEntry->strName.c_str());
        }
        if (eCtrl == JnGenPnlElem::CT_BUTTON) {
            RyString strFile;
            if (pView->pszGetFileName(strFile, kPropSecondImage) && !strFile.IsEmpty())
                if (JnGenResFile* pEntry = pkAddImageFile(strFile.c_str(), -1))
                    str += Tag(9) + NoBlanks(pEntry->strName.c_str());
        }

        JnPnlPoint size = pView->dimGetSize();
        if (pView->eGetType() == kTypeGridField) size.x = pView->iGetWidth();
        // Style 2 is the MDI child of GenResourceScript's list of types. Its height loses the bars
        // that its frame shows instead: with menu, toolbar and status bar, 400 becomes 400 - 20 -
        // 27 - 25 = 328.
        if (fRoot && pView->lGetEnumProp(kPropPanelStyle) == 2) {
            if (pGenPnl->pkGetMenuElem()) size.y -= kMenuBarHeight + 1;
            if (pGenPnl->pkGetToolbarElem()) size.y -= kToolbarHeight;
            if (pGenPnl->pkGetType32Elem()) size.y -= kStatusBarHeight;
        }
        str += Tag(3) + std::to_string(size.x) + ", " + std::to_string(size.y);
        const JnPnlPoint pt = pView->ptGetPosition();
        str += Tag(2) + std::to_string(pt.x) + ", " + std::to_string(pt.y);
        // A sum of bits: 1 visible, 2 enabled, 4 for a first usage value of 1. A visible, enabled
        // control has 3, or 7 with the usage bit; the root never gets the 2.
        int iFlags = pView->fIsVisible() ? 1 : 0;
        if (!fRoot && !pView->fGetFlag(kPropDisabled)) iFlags += 2;
        if (pView->fTestFirstProp(kPropUsage, 1)) iFlags += 4;
        str += Tag(1) + std::to_string(iFlags);
        str += Tag(8) + Hex(pView->lGetHelpKey());
        NoteUsedTopic(pView);
    }
    // Written after the block has closed, so the comment text is read with the element back in its
    // own state.
    PrintfAt(iCol, "/* %s: %s, %d */\n", RyResText(kTxtPnlState), pView->pszGetCommentText(), iState);
    // The string goes out as built, because the text was formatted for the script when it was
    // read. Formatting the whole again would also escape the backslashes of the tags.
    PrintfAt(iCol, "%d, \"%s\"\n", iId, str.c_str());
}
