// The panel layout records of an extract: each panel's layout is loaded, the elements that
// show the records' objects are found, missing labels, texts, menu entries, keys and list
// values are made, properties are set by id and the layout is saved.
#include "program/import/jnextractimport.h"

#include "program/import/jnimportdlgs.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpeclasses.h"
#include "panel/data/jnpnlelem.h"
#include "panel/main/jnpnlfiltr.h"
#include "panel/prop/jnsvalues.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjfullname.h"
#include "repository/object/jnpnlobj.h"
#include "repository/utils/jnapplication.h"
#include "tables/rypnpids.h"
#include "winbase/error/errreport.h"
#include "winbase/main/jnwinmdibase.h"
#include "resources/ids/import.h"

#include <cstdio>
#include <cstring>

namespace {
// One space counts as blank, as an empty field does; two or more spaces do not.
int fBlank(const std::string& str) { return str.empty() || str == " "; }

// The first %s of the resource text gives way to strWith, and a text without one comes back
// unchanged. This is a plain replace and no printf call, so percent signs in strWith stay as they
// are.
std::string Filled(int iId, const std::string& strWith)
{
    std::string str = RyResText(iId);
    if (const size_t at = str.find("%s"); at != std::string::npos) str.replace(at, 2, strWith);
    return str;
}

// The object an element's object property names.
JnObj* ObjectOf(JnPnlElem* pElem, int iPropId)
{
    // The result is null for a null element, for a property without a value and for a value of
    // another kind. pkFindPanelElement compares it with an object it has checked for null, so none
    // of these cases can pass for a match.
    std::unique_ptr<JnStoreValue> p = pElem ? pElem->ReadValue(iPropId) : nullptr;
    auto* pValue = dynamic_cast<JnSvJnObj*>(p.get());
    return pValue ? pValue->pobjGetObj() : nullptr;
}

// An element of the type made by the layout, with its defaults, under the parent.
JnPnlElem* pkNewElement(JnPanel* pLayout, JnPnlElem* pParent, int eType, JnPnlElem* pBefore = nullptr)
{
    JnPnlElem* p = pLayout->pkCreateElement(eType);
    if (!p) return nullptr;
    // The defaults go in before the element joins its parent and before the caller sets its own
    // properties. Loaded later, they could overwrite what the record has just set.
    p->LoadFromTable();
    pParent->fAddPanelElement(p, pBefore);
    return p;
}
// The layout's first element of the group's type; a layout without one gets one under its
// root, since the layouts a panel loads afresh hold no event group, menu bar or key group.
JnPnlElem* pkGroupOf(JnPanel* pLayout, int eType)
{
    // An existing group is reused, so repeated records of a panel fill one group. The result is
    // null when the layout has no such group and none can be created, which callers must test.
    if (JnPnlElem* p = pLayout->pkGetElementByType(eType)) return p;
    return pkNewElement(pLayout, pLayout, eType);
}
} // namespace

// ---- the value formats ----

void JnExtractImport::ReadPair(const std::string& strValue, LONG& lCol, LONG& lRow)
{
    // "12-5" gives column 12 and row 5, while "7" gives column 0 and row 7. The split is at the
    // first hyphen.
    const size_t at = strValue.find('-');
    if (at == std::string::npos) {
        lCol = 0;
        lRow = lNumber(strValue);
    } else {
        lCol = lNumber(strValue.substr(0, at));
        lRow = lNumber(strValue.substr(at + 1));
    }
}

// The pair is scaled first and shifted afterwards, so the offsets are in the units of the layout
// and not in those of the extract. With multipliers 8 and 16 and offsets 4 and 2, "10-5" becomes
// 84 and 82. Of the callers here, the panel's own size asks for the offsets; positions and the
// sizes of other elements do not.
int JnExtractImport::fSetPair(JnPnlElem* pElem, int iPropId, const std::string& strValue, int fOffsets)
{
    LONG lCol = 0, lRow = 0;
    ReadPair(strValue, lCol, lRow);
    lCol *= m_iColMult;
    lRow *= m_iRowMult;
    if (fOffsets) {
        lCol += m_iColAdd;
        lRow += m_iRowAdd;
    }
    JnSvPoint point;
    point.SetPair(lCol, lRow);
    return pElem->fSetPropertyValue(iPropId, &point, nullptr);
}

// Turns "r,g,b" into one number with red in the lowest byte: "255,128,0" gives 255 + 128 * 256 =
// 33023, or 0x0080FF. A value without a comma gives white, and a missing third part counts as blue
// 0.
LONG JnExtractImport::lColour(const std::string& strValue)
{
    const size_t i1 = strValue.find(',');
    if (i1 == std::string::npos) return 0xFFFFFF;
    const size_t i2 = strValue.find(',', i1 + 1);
    // The mask keeps each part inside its own byte, so a part over 255 cannot spill into the next
    // colour: 256 becomes 0.
    const LONG r = lNumber(strValue.substr(0, i1)) & 0xFF;
    const LONG g = lNumber(strValue.substr(i1 + 1, i2 == std::string::npos ? std::string::npos : i2 - i1 - 1)) & 0xFF;
    const LONG b = i2 == std::string::npos ? 0 : lNumber(strValue.substr(i2 + 1)) & 0xFF;
    return r | (g << 8) | (b << 16);
}

// Two paging names are swapped for their resource texts and other names pass through. PanelEvent,
// KeyEvent and ListValue must all go through here, since events are found again by their text and
// a name left unconverted would not match.
std::string JnExtractImport::EventName(const std::string& strName)
{
    if (RyStrCmpI(strName.c_str(), "Next page") == 0) return RyResText(kTxtImportNextPage);
    if (RyStrCmpI(strName.c_str(), "Previous page") == 0) return RyResText(kTxtImportPreviousPage);
    return strName;
}

// The field may name an object by number or hold plain text. A number that resolves gives a
// reference built from the type's and the object's names, in the form <type:name>; otherwise the
// field's text comes back as it stands. The lookup is asked not to report, because plain text is a
// normal case here.
std::string JnExtractImport::GetMessageText(int n)
{
    const std::string strField = GetField(n);
    JnObj* pObj = pkGetReferencedObject(n, 0);
    if (!pObj || !pObj->pkGetObjType()) return strField;
    return std::string("<") + pObj->pkGetObjType()->IDName() + ":" + pObj->pszGetName() + ">";
}

// ---- panels ----

void JnExtractImport::PanelRecord()
{
    // The tags are compared without regard to case and contain the '<', so a longer tag that
    // merely begins the same way does not match. A record with none of these tags is passed over.
    static const struct {
        const char* pszTag;
        void (JnExtractImport::*handler)();
    } kRecords[] = {{"NEWPNL<", &JnExtractImport::NewPanel},    {"PNLMNUITM<", &JnExtractImport::MenuItem},
                    {"PNLEVT<", &JnExtractImport::PanelEvent},  {"PNLCOMBOVAL<", &JnExtractImport::ListValue},
                    {"KBDEVT<", &JnExtractImport::KeyEvent},    {"PNLCTLPROP<", &JnExtractImport::ControlProperty},
                    {"PNLCON<", &JnExtractImport::ConstantText}};
    for (const auto& r : kRecords)
        if (RyStrNCmpI(m_strRecord.c_str(), r.pszTag, static_cast<int>(std::strlen(r.pszTag))) == 0)
            return (this->*r.handler)();
}

// The layout is deleted through the panel object that made it, so both pointers are needed and
// both are cleared together. A second call then does nothing. Whatever must be kept has to be
// saved before this.
void JnExtractImport::ReleaseLayout()
{
    if (m_pPanelObj && m_pLayout) m_pPanelObj->DeleteDataInstance(0);
    m_pPanelObj = nullptr;
    m_pLayout = nullptr;
}

void JnExtractImport::NewPanel()
{
    const int32_t lPanel = lNumber(GetField(1));
    // A repeated header of the current panel changes nothing: the records after it go on filling
    // the same layout.
    if (m_fHavePanel && lPanel == m_lPanel) return;
    // SavePanel works on the previous panel's number and layout, so it must run before either is
    // replaced. It also clears m_fHavePanel, which is why the flag is set after it.
    SavePanel();
    m_fHavePanel = 1;
    m_lPanel = lPanel;
    ReleaseLayout();
    JnObj* pObj = pkObjectOf(lPanel);
    const char cOption = cOptionOf(lPanel);
    // A panel is taken when this run created it or when its option is 'O' or 'L'. Otherwise
    // m_pLayout stays null and the handlers of the records that follow return at once. The object
    // is tested as well because fCreatedOf answers 1 for a number the map does not know.
    if (!pObj || !(fCreatedOf(lPanel) || cOption == 'O' || cOption == 'L')) return;
    // These pointers lead into the layout just released. Kept, they would let a menu item of the
    // new panel be linked to an event of a deleted layout.
    m_pEvent = m_pMenu = m_pMenuItem = nullptr;
    m_fValuesCleared = 0;
    const std::string strFull = FullName(pObj);
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) {
        pFrame->SetMDIStatusText(RyResText(kTxtImportInProgress));
        pFrame->SetMDIChildStatusText(Filled(kTxtImportImporting, strFull).c_str());
    }
    const std::string strAudit = Filled(kTxtImportImporting, strFull) + "\r\n";
    if (m_audit.fIsOpen()) m_audit.fWrite(strAudit.data(), static_cast<int>(strAudit.size()));
    auto* pPanel = dynamic_cast<JnPnlObj*>(pObj);
    JnPanel* pLayout = pPanel ? pPanel->pkCreateDataInstance(1, static_cast<PanelLoadMethod>(0)) : nullptr;
    if (pLayout) {
        m_pPanelObj = pPanel;
        m_pLayout = pLayout;
    } else if (!pObj->fIsFromLibrary()) {
        ++m_iErrors;
        ErrorLog(kMsgImportPanelNotLoaded, static_cast<long>(lPanel));
    }
}

// Does nothing without a pending panel and clears the pending state at its end, so it can be
// called again. The last panel has no header after it to trigger the save, so it needs a call of
// its own when the records end.
void JnExtractImport::SavePanel()
{
    if (!m_fHavePanel) return;
    // A run without panels leaves the model as its other records left it.
    if (JnLocalMdl* pMdl = JnAppLocalMdl()) pMdl->SetChanged();
    JnObj* pObj = pkObjectOf(m_lPanel);
    const char cOption = cOptionOf(m_lPanel);
    // The test NewPanel made is repeated, with library panels left out: their layout may have been
    // loaded, but it is not written back.
    if (pObj && m_pLayout && !pObj->fIsFromLibrary() && (fCreatedOf(m_lPanel) || cOption == 'O' || cOption == 'L')) {
        if (m_pLayout->fSave(6)) {
            m_strPanelName = pObj->pszGetName();
            UpdateProgress();
        }
    }
    m_fHavePanel = 0;
    m_lPanel = 0;
}

// Walks the layout's regions in order. A variable is matched with the region itself. A field is
// matched with an element inside a region, and a field or label together with a control or label
// kind leads on to a child of the field's element. pParentVar, when given, limits the search to
// the regions of that variable, which tells apart a field shown in several regions. Nothing is
// created here.
JnPnlElem* JnExtractImport::pkFindPanelElement(JnObj* pObj, const std::string& strKind, JnObj* pParentVar)
{
    if (!m_pLayout || !pObj) return nullptr;
    struct Kind {
        const char* pszKind;
        int eType;
        int iList, iAlt;
    };
    static const Kind kKinds[] = {
        {"PANEL", 2, -1, -1},
        {"REGION", 3, -1, -1},
        {"FIELD", 23, -1, -1},
        {"PNP_RIGHTLABEL", 41, -1, -1},
        {"PNP_LEFTLABEL", 39, -1, -1},
        {"PNP_TOPLABEL", 40, -1, -1},
        {"PNP_COLUMNHEADING", 48, -1, -1},
        {"LISTCTRL", 37, 0, 0},
        {"EDIT", 37, 4, 4},
        {"LISTBOX", 37, 0, 1},
        {"COMBOBOX", 37, 0, 1},
        {"RADIO", 37, 2, 2},
        {"CHECK", 37, 3, 3},
    };
    const std::string strUpper = RyStrUpper(strKind);
    // An unknown or empty kind is searched for as a field, type 23. The six control kinds share
    // type 37 and differ by list style, so LISTBOX and COMBOBOX, which accept styles 0 and 1, can
    // find the same element.
    Kind kind = {"", 23, -1, -1};
    for (const Kind& k : kKinds)
        if (strUpper == k.pszKind) kind = k;
    JnObjType* pType = pObj->pkGetObjType();
    JnObj* pOwner = nullptr;
    // A label is not shown by an element of its own: it is found below the element of the field it
    // is scoped to. For other types than label and field pOwner stays null, and the search for a
    // child finds nothing.
    if (pType == pk_TYPE_Label) {
        pOwner = pObj->pobjGetScope();
        if (!pOwner) return nullptr;
    } else if (pType == pk_TYPE_Field) {
        pOwner = pObj;
    }
    JnContainer<JnPnlElem> regions;
    JnPnlFilterType regionFilter(3);
    m_pLayout->iGetCtElementDeep(regions, &regionFilter);
    for (JnPnlElem* pRegion : regions) {
        JnObj* pVariable = ObjectOf(pRegion, kPropVariable);
        if (pVariable == pObj) return pRegion;
        // For a variable nothing inside the region can match, so the search goes on to the next
        // region whatever kind was asked for.
        if (pType == pk_TYPE_Variable) continue;
        if (pParentVar && pVariable != pParentVar) continue;
        // The region's own children of class 6, whatever their existence and visibility (an
        // element the load made has no creation stamp, which a filter would ask for).
        for (JnPnlElem* pElem : pRegion->rkGetChildren()) {
            if (!pElem || !pElem->fIsClass(6)) continue;
            JnObj* pShown = ObjectOf(pElem, kPropObject);
            // Here the object itself must be the one shown. For the other kinds the element must
            // show pOwner, and the result is one of its children.
            if (kind.eType == 23) {
                if (pShown == pObj) return pElem;
                continue;
            }
            if (!pOwner || pShown != pOwner) continue;
            // The children of this element only, whatever their existence and visibility.
            for (JnPnlElem* pChild : pElem->rkGetChildren()) {
                if (!pChild || pChild->eGetType() != kind.eType) continue;
                if (kind.eType != 37) return pChild;
                if (pChild->fIs(kPropListStyle, kind.iList) || pChild->fIs(kPropListStyle, kind.iAlt)) return pChild;
            }
            // An edit control may also be a child of type 19 instead of type 37. It is tried
            // second, so a type 37 child with a fitting style wins.
            if (strUpper == "EDIT")
                for (JnPnlElem* pChild : pElem->rkGetChildren())
                    if (pChild && pChild->eGetType() == 19) return pChild;
            // The search ends at the first element that shows the field, even if it lacks the
            // wanted child; later regions are not tried. SetFieldProperty reads this null as the
            // sign to make a missing label.
            return nullptr;
        }
    }
    return nullptr;
}

void JnExtractImport::ControlProperty()
{
    if (!m_pLayout) return;
    JnObj* pObj = pkGetReferencedObject(4, 1);
    if (!pObj) {
        // m_lLastNumber was left by the lookup above, so no other lookup may come between them. An
        // object the run keeps gets a message without being counted as an error.
        if (fIsKept(m_lLastNumber)) {
            ErrorLog(kMsgImportPropertyFromLibrary, static_cast<long>(m_lLastNumber), m_strRecord.c_str());
        } else {
            ErrorLog(kMsgImportObjectNotFound, GetField(4).c_str(), m_strRecord.c_str());
            ++m_iErrors;
        }
        return;
    }
    // The object's type chooses the handler, since one record format serves panel, region and
    // field. Other types are passed over.
    JnObjType* pType = pObj->pkGetObjType();
    if (pType == pk_TYPE_Panel)
        SetPanelProperty();
    else if (pType == pk_TYPE_Variable)
        SetRegionProperty(pObj);
    else if (pType == pk_TYPE_Field || pType == pk_TYPE_Label)
        SetFieldProperty(pObj);
}

void JnExtractImport::SetPanelProperty()
{
    const std::string strName = RyStrUpper(GetField(1));
    const std::string strValue = GetField(2);
    JnPanel* pRoot = m_pLayout;
    if (strName == "PNP_TEXT") {
        pRoot->fSetPropertyValue(kPropText, strValue.c_str());
    } else if (strName == "PNP_TEXT_MSGID") {
        const std::string strText = GetMessageText(2);
        // An empty text is not written, so the panel keeps the caption it has.
        if (!strText.empty()) pRoot->fSetPropertyValue(kPropText, strText.c_str());
    } else if (strName == "PNP_STATE") {
        const int32_t l = lNumber(GetField(6));
        // State 0 leaves the panel's state as it is.
        if (l != 0) pRoot->SetState(l, 1);
    } else if (strName == "NPP_DISPLAY_SIZE") {
        pRoot->fSetPropertyValue(kPropWideScreen, static_cast<LONG>(lNumber(strValue)));
    } else if (strName == "NPP_PANEL_TYPE") {
        pRoot->fSetPropertyValue(kPropWindow, static_cast<LONG>(lNumber(strValue)));
    } else if (strName == "NPP_WIN_POSITION") {
        pRoot->fSetPropertyValue(kPropDefaultPosition, static_cast<LONG>(lNumber(strValue)));
    } else if (strName == "PNP_SIZE") {
        // This is the one pair that takes the column and row offsets on top of the multipliers.
        fSetPair(pRoot, kPropSize, strValue, 1);
    }
}

// The region must already be in the layout, because regions are not created here as labels are.
// Without one the record is dropped without a message.
void JnExtractImport::SetRegionProperty(JnObj* pVariable)
{
    JnPnlElem* pRegion = pkFindPanelElement(pVariable, "REGION", nullptr);
    if (!pRegion) return;
    const std::string strName = RyStrUpper(GetField(1));
    const std::string strValue = GetField(2);
    if (strName == "NPP_SF_RECORDS") {
        pRegion->fSetPropertyValue(kPropRows, static_cast<LONG>(lNumber(strValue)));
    } else if (strName == "PNP_POSITION") {
        fSetPair(pRegion, kPropPosition, strValue, 0);
    } else if (strName == "NPP_GRID_SELECTOR_FIELD") {
        // The value is itself an object number, looked up directly in the number map, so an
        // unknown one leaves the selector unset and writes no message.
        if (JnObj* pField = pkObjectOf(lNumber(strValue))) {
            JnSvJnObj value;
            value.SetObj(pField);
            pRegion->fSetPropertyValue(kPropSelectorField, &value, nullptr);
        }
    }
}

void JnExtractImport::SetFieldProperty(JnObj* pObj)
{
    std::string strKind = RyStrUpper(GetField(3));
    if (strKind.empty()) strKind = "FIELD";
    // Zero in the fifth field means that no parent is given. It is tested first, because the
    // reporting lookup would log a missing object for it.
    JnObj* pParentVar = lNumber(GetField(5)) != 0 ? pkGetReferencedObject(5, 1) : nullptr;
    JnPnlElem* pElem = pkFindPanelElement(pObj, strKind, pParentVar);
    if (!pElem) {
        static const struct {
            const char* pszKind;
            int eType;
        } kLabels[] = {{"PNP_RIGHTLABEL", 41}, {"PNP_LEFTLABEL", 39}, {"PNP_TOPLABEL", 40}, {"PNP_COLUMNHEADING", 48}};
        int eLabel = 0;
        for (const auto& k : kLabels)
            if (strKind == k.pszKind) eLabel = k.eType;
        // A missing label can be made, since its type and place are known from the field. A
        // missing field or control cannot, and its record is dropped.
        if (!eLabel) return;
        JnObj* pField = pObj->pkGetObjType() == pk_TYPE_Label ? pObj->pobjGetScope() : pObj;
        if (!pField) return;
        // The label goes under the field's element, which must be found with the same parent
        // variable; otherwise a field shown in two regions could get its label in the wrong one.
        JnPnlElem* pFieldElem = pkFindPanelElement(pField, "FIELD", pParentVar);
        if (!pFieldElem) return;
        pElem = pkNewElement(m_pLayout, pFieldElem, eLabel);
        if (!pElem) return;
    }
    const int32_t lState = lNumber(GetField(6));
    // The state is chosen before the value is written, so that the value goes to that state. It is
    // set even if the property's name turns out to be unknown.
    if (lState != 0) pElem->SetState(lState, 1);
    const std::string strName = RyStrUpper(GetField(1));
    const std::string strValue = GetField(2);
    enum Form { kNumber, kText, kColour, kMessage, kEditMask, kPair };
    // Maps a property name to the id to set and to the way its value is read. A new property needs
    // a row here, and a new case below only if its form is new. PNP_TEXT and PNP_TEXT_MSGID set
    // the same id from different forms.
    static const struct {
        const char* pszName;
        int iId;
        Form eForm;
    } kProps[] = {
        {"PNP_VISIBLE", kPropVisible, kNumber},
        {"PNP_EXIST", kPropPresent, kNumber},
        {"PNP_MODE", kPropUsage, kNumber},
        {"NPP_TEXT_COLOUR", kPropTerminalColour, kNumber},
        {"PNP_TEXTCOLOR", kPropTextColour, kColour},
        {"PNP_CASE", kPropCharacterCase, kText},
        {"PNP_ORDER", kPropOrder, kNumber},
        {"PNP_TABSEQ", kPropTabSequence, kNumber},
        {"PNP_TEXT", kPropText, kText},
        {"PNP_TEXT_MSGID", kPropText, kMessage},
        {"PNP_EDITMASK", kPropEditMask, kEditMask},
        {"NPP_CHAR_VALIDATION", kPropCharacterValidation, kNumber},
        {"NPP_EOF", kPropFieldExit, kNumber},
        {"NPP_EXIT_CHECK", kPropExitCheck, kNumber},
        {"NPP_FIELD_EXIT_REQ", kPropFieldExitRequired, kNumber},
        {"NPP_KEYBOARD_SHIFT", kPropKeyboardShift, kNumber},
        {"NPP_MANDATORY_ENTRY", kPropMandatoryEntry, kNumber},
        {"NPP_NUMERIC_VALIDATION", kPropNumericValidation, kNumber},
        {"NPP_TEXT_ATTR", kPropDisplayAttributes, kText},
        {"NPP_ALLOW_BLANK", kPropAllowBlank, kNumber},
        {"PNP_POSITION", kPropPosition, kPair},
        {"PNP_SIZE", kPropSize, kPair},
    };
    int fSet = 0;
    for (const auto& p : kProps) {
        if (strName != p.pszName) continue;
        switch (p.eForm) {
        case kNumber: fSet = pElem->fSetPropertyValue(p.iId, static_cast<LONG>(lNumber(strValue))); break;
        case kText: fSet = pElem->fSetPropertyValue(p.iId, strValue.c_str()); break;
        case kColour: fSet = pElem->fSetPropertyValue(p.iId, lColour(strValue)); break;
        case kMessage: {
            const std::string strText = GetMessageText(2);
            fSet = !strText.empty() && pElem->fSetPropertyValue(p.iId, strText.c_str());
            break;
        }
        case kEditMask: {
            JnObj* pMask = pkGetReferencedObject(2, 1);
            if (pMask) {
                JnSvJnObj value;
                value.SetObj(pMask);
                fSet = pElem->fSetPropertyValue(p.iId, &value, nullptr);
            }
            break;
        }
        case kPair: fSet = fSetPair(pElem, p.iId, strValue, 0); break;
        }
        break;
    }
    // fSet is still 0 for an unknown name, an empty message text, an edit mask not found and a
    // value the element refused, so all four end in this one message.
    if (!fSet) ErrorLog(kMsgImportPropertyNotSet, m_strRecord.c_str());
}

void JnExtractImport::ConstantText()
{
    if (!m_pLayout) return;
    JnObj* pVariable = pkGetReferencedObject(1, 1);
    if (!pVariable) {
        // Its region cannot be found: the record is an error of the input, not of ours.
        ++m_iErrors;
        return;
    }
    JnPnlElem* pRegion = pkFindPanelElement(pVariable, "REGION", nullptr);
    if (!pRegion) return;
    // A new element is made for each record without looking for an equal one, so two identical
    // records give two texts.
    JnPnlElem* pStatic = pkNewElement(m_pLayout, pRegion, 20);
    if (!pStatic) return;
    const std::string strPosition = GetField(6);
    if (!fBlank(strPosition)) fSetPair(pStatic, kPropPosition, strPosition, 0);
    // With "M" in the seventh field both texts go through GetMessageText and may name message
    // objects; otherwise they are taken literally.
    const int fMessages = GetField(7) == "M";
    const std::string strFirst = fMessages ? GetMessageText(2) : GetField(2);
    // State 0 is none: the text is the element's own.
    if (const int32_t l = lNumber(GetField(3))) pStatic->SetState(l, 1);
    pStatic->fSetPropertyValue(kPropText, strFirst.c_str());
    const std::string strSecond = GetField(4);
    // The second text is optional. It is written to the same element after the state has been
    // switched, so one element can carry a text for each of two states.
    if (!fBlank(strSecond)) {
        const std::string strText = fMessages ? GetMessageText(4) : strSecond;
        if (const int32_t l = lNumber(GetField(5))) pStatic->SetState(l, 1);
        pStatic->fSetPropertyValue(kPropText, strText.c_str());
    }
}

void JnExtractImport::MenuItem()
{
    if (!m_pLayout) return;
    std::string strMenu = GetField(3);
    if (fBlank(strMenu)) strMenu = RyResText(kTxtImportFunctionMenu);
    const std::string strItem = GetField(1);
    // The fourth field is read with reporting off, and the flag is then put back to its old value,
    // not simply to 1, so that a caller that had turned it off finds it unchanged.
    const int fReport = m_fReport;
    m_fReport = 0;
    const std::string strSeparator = RyStrUpper(GetField(4));
    m_fReport = fReport;
    // Checked before anything is made, so a blank item leaves no empty menu bar or menu behind.
    if (fBlank(strItem)) return;
    JnPnlElem* pBar = pkGroupOf(m_pLayout, 24);
    if (!pBar) return;
    // Menus and their items are both type 25 and differ by parent: a menu hangs under the bar, an
    // item under its menu. The search must therefore start from the right one of the two.
    JnPnlElem* pMenu = pBar->pkGetElementWithText(25, strMenu.c_str());
    if (!pMenu) {
        pMenu = pkNewElement(m_pLayout, pBar, 25);
        if (!pMenu) return;
        pMenu->fSetPropertyValue(kPropText, strMenu.c_str());
    }
    m_pMenu = pMenu;
    JnPnlElem* pItem = pMenu->pkGetElementWithText(25, strItem.c_str());
    if (!pItem) {
        pItem = pkNewElement(m_pLayout, pMenu, 25);
        if (!pItem) return;
        pItem->fSetPropertyValue(kPropText, strItem.c_str());
        // The item is linked to the event of the latest event record, so that record must come
        // before this one. An item that already exists keeps its link and gets no further
        // separator.
        if (m_pEvent) pItem->SetIdProperty(kPropEvent, m_pEvent);
        if (strSeparator == "S") pkNewElement(m_pLayout, pMenu, 43);
    }
    m_pMenuItem = pItem;
}

void JnExtractImport::PanelEvent()
{
    if (!m_pLayout) return;
    const std::string strName = EventName(GetField(1));
    JnPnlElem* pGroup = pkGroupOf(m_pLayout, 14);
    if (!pGroup) return;
    JnPnlElem* pEvent = pGroup->pkGetElementWithText(13, strName.c_str());
    if (!pEvent) {
        // The event gets its name before it joins the group. Later records find it by this text,
        // so a second record of the same name reuses it.
        pEvent = CreatePanelElement(m_pLayout, 13, strName.c_str());
        if (!pEvent) return;
        pEvent->LoadFromTable();
        pEvent->fSetPropertyValue(kPropText, strName.c_str());
        pGroup->fAddPanelElement(pEvent);
    }
    // Remembered for the menu items that follow, also when the event was already there.
    m_pEvent = pEvent;
}

void JnExtractImport::KeyEvent()
{
    if (!m_pLayout) return;
    const std::string strKey = GetField(2);
    const std::string strEvent = EventName(GetField(3));
    JnPnlElem* pKeys = pkGroupOf(m_pLayout, 46);
    if (!pKeys) return;
    // The event group is only looked up, not made: a key without its event needs no empty group.
    // The key is then still created, with no target set.
    JnPnlElem* pGroup = m_pLayout->pkGetElementByType(14);
    JnPnlElem* pEvent = pGroup ? pGroup->pkGetElementWithText(13, strEvent.c_str()) : nullptr;
    JnPnlElem* pKey = pKeys->pkGetElementWithText(45, strKey.c_str());
    if (!pKey) pKey = pkNewElement(m_pLayout, pKeys, 45);
    if (!pKey) return;
    pKey->fSetPropertyValue(kPropText, strKey.c_str());
    // The key's name is stored twice: as the text by which a repeated record finds the key again,
    // and in a property whose id depends on m_fWindows.
    pKey->fSetPropertyValue(m_fWindows ? 92 : 205, strKey.c_str());
    if (pEvent) pKey->SetIdProperty(kPropKeyTarget, pEvent);
}

void JnExtractImport::ListValue()
{
    if (!m_pLayout) return;
    JnObj* pField = pkGetReferencedObject(2, 1);
    JnObj* pParentVar = pkGetReferencedObject(3, 1);
    // A field that was not resolved gives null here as well, so no separate test is needed.
    JnPnlElem* pElem = pkFindPanelElement(pField, RyStrUpper(GetField(5)), pParentVar);
    if (!pElem) return;
    if (!m_fValuesCleared) {
        if (JnPnlElem* pFieldElem = pkFindPanelElement(pField, "FIELD", pParentVar)) {
            JnContainer<JnPnlElem> values;
            JnPnlFilterType valueFilter(38);
            pFieldElem->iGetCtElementDeep(values, &valueFilter);
            // The values are hidden, not removed. A record that names one of them finds it below
            // and makes it present again.
            for (JnPnlElem* p : values) p->fSetPropertyValue(kPropPresent, LONG{0});
        }
        m_fValuesCleared = 1;
    }
    JnObj* pValueObj = pkGetReferencedObject(1, 1);
    // A value the control already shows (the default layout's, cleared above, or an earlier
    // record's) is that element again, moved to the end: a second element of the same value
    // is dropped when the layout is loaded again, and with it the value the record added.
    JnPnlElem* pValue = nullptr;
    for (JnPnlElem* p : pElem->rkGetChildren())
        if (pValueObj && p && p->eGetType() == 38 && p->pobjGetObj() == pValueObj) pValue = p;
    // The move is made after the loop, since removing a child changes the list being walked.
    if (pValue) {
        pElem->fRemove(pValue);
        pValue->SetOrder(-1);
        pElem->fAddPanelElement(pValue);
    } else {
        pValue = pkNewElement(m_pLayout, pElem, 38);
        if (!pValue) return;
        // Without a value object the new element stays without a value, and no later record can
        // match it.
        if (pValueObj) {
            JnSvJnObj value;
            value.SetObj(pValueObj);
            pValue->fSetPropertyValue(kPropValue, &value, nullptr);
        }
    }
    // Needed for a reused value, which may have been hidden above.
    pValue->fSetPropertyValue(kPropPresent, LONG{1});
    const std::string strEvent = EventName(GetField(6));
    JnPnlElem* pGroup = m_pLayout->pkGetElementByType(14);
    // The event must already exist from an earlier event record; a blank or unknown name leaves
    // the value's event as it is.
    if (JnPnlElem* pEvent = pGroup && !fBlank(strEvent) ? pGroup->pkGetElementWithText(13, strEvent.c_str()) : nullptr)
        pValue->SetIdProperty(kPropEvent, pEvent);
}
