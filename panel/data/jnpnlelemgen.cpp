// The generation view of panel elements: classification, navigation and property reads
// that walk enclosing elements in the wrapped element's control state.
#include "panel/data/jnpnlelemgen.h"

#include "panel/data/jnpanel.h"
#include "panel/main/jnembedobjstr.h"
#include "panel/prop/jnsvalues.h"

#include "repository/genobj/jngenfld.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnloadprop.h"
#include "repository/utils/jnapplication.h"

#include "tables/rypnpids.h"
#include "winbase/error/errreport.h"
#include "winbase/error/errstore.h"
#include "winbase/utils/winutils.h"
#include "resources/ids/csharppanel.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rygenfmt.h"
#include "platform/ryutil/ryresource.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {
const char* const kSource = "Src\\DATA\\Pnelemgen";

// Puts the element into the state for the length of a scope and drops its text cache, so
// that reads see the values of that state; a null element or the same state does nothing.
class StateSwitch {
public:
    // m_pElem is set only when the state really changes, so the destructor does nothing after a
    // switch that was not needed. Nested switches on the same element to the same state therefore
    // cost nothing and do not drop the cache twice.
    StateSwitch(JnPnlElem* pElem, int iState)
    {
        if (pElem && pElem->iGetState() != iState) {
            m_pGuard = std::make_unique<JnPnlStateGuard>(pElem, iState);
            m_pElem = pElem;
            pElem->ResetCache();
        }
    }
    StateSwitch(const StateSwitch&) = delete;
    StateSwitch& operator=(const StateSwitch&) = delete;
    ~StateSwitch()
    {
        // The guard goes first and the cache second. Left to member destruction, the guard would
        // end after this body, and the cache would be dropped while the temporary state was still
        // in force.
        if (m_pElem) {
            m_pGuard.reset();
            m_pElem->ResetCache();
        }
    }

private:
    std::unique_ptr<JnPnlStateGuard> m_pGuard;
    JnPnlElem* m_pElem = nullptr;
};

// The two element types that carry a model field. Searches for a control's field element stop at
// either of them.
bool IsFieldType(PElemType e) { return e == 23 || e == 47; }

JnObj* ObjOf(JnStoreValue* p)
{
    // A null value and a value of another kind both give null. The pointer is borrowed: callers go
    // on using it after the store value is gone.
    auto* pObj = dynamic_cast<JnSvJnObj*>(p);
    return pObj ? pObj->pobjGetObj() : nullptr;
}

bool IsFixedDecimalField(JnObj* pField)
{
    // No field counts as not fixed decimal, so the classification falls back to the plain edit
    // class.
    if (!pField) return false;
    JnGenFld fld(pField, nullptr, pField->pkGetObjType() == pk_TYPE_Attribute, 1);
    return fld.eGetFieldPCType() == PC_FIXEDDECIMAL;
}
} // namespace

// ---- Construction

JnGenPnlElem::JnGenPnlElem(int iId, JnPnlElem* pElem) : m_pElem(pElem), m_iId(iId)
{
    RY_ASSERT_AT(pElem, 32);
    // With a null element the type stays 0, which matches no case of the classification.
    if (pElem) m_eType = pElem->eGetType();
}

JnGenPnlElem::~JnGenPnlElem() { m_states.FlushElems(); }

// Classifies in one pass: the switch picks class, control kind and data role from the type and its
// properties, then the field, the implementation name and the subfile rules follow, and the two
// field corrections come last. The work sits in this constructor because it calls the virtual
// pobjGetFieldFromCtrl and CorrectArrayField, which are pure in the base and cannot be dispatched
// from the base constructor.
RyGenCppPnlElem::RyGenCppPnlElem(int iId, JnPnlElem* pElem) : JnGenPnlElem(iId, pElem)
{
    RY_ASSERT_AT(pElem, 2980, return);
    pszGetString(m_strComment, kPropText);
    m_fInSubfile = fCheckInSubfile();
    switch (m_eType) {
    case 3:
        // Kind 1 makes a grid and kind 2 a site. A region of another kind gets a static window if
        // it has a data kind, and otherwise keeps CT_NONE and an empty class.
        if (lReadOf(pElem, kPropRegionKind, 0) == 1) {
            m_eCtrlType = CT_GRID;
            m_pszClass = "HGrid";
            m_fSubfile = 1;
            m_fDataElement = 1;
        } else if (lReadOf(pElem, kPropRegionKind, 0) == 2) {
            m_pszClass = "RySite";
            m_eCtrlType = CT_SITE;
            if (m_strComment.IsEmpty()) m_strComment = pElem->rkGetName();
        } else if (fHas(pElem, kPropDataKind)) {
            m_pszClass = "HStat";
            m_eCtrlType = CT_STATIC;
        }
        break;
    case 5:
        m_eCtrlType = CT_BUTTON;
        m_pszClass = fGetFlag(kPropTabButtonSet) ? "HTabs" : "HButt";
        break;
    case 19:
        // The field is asked of the enclosing field element, because m_pField is still null here;
        // it is filled after the switch.
        m_pszClass = IsFixedDecimalField(pobjGetFieldFromCtrl()) ? "HEditFixedDec" : "HEdit";
        m_eCtrlType = CT_EDIT;
        m_fDataElement = 1;
        // Provisional: the flag is cleared below when the element is in no subfile.
        m_fSubfileElement = 1;
        break;
    case 20:
    case 39:
    case 40:
    case 41:
    case 101:
        m_pszClass = "HStat";
        m_eCtrlType = CT_STATIC;
        break;
    case 23:
        m_pField = pobjReadOf(pElem, kPropObject);
        if (fHas(pElem, kPropDataKind)) {
            m_pszClass = "HStat";
            m_eCtrlType = CT_STATIC;
        }
        break;
    case 25: {
        const std::string strCommand = strTextOf(pElem, kPropMenuId);
        // The menu id replaces the id given to the constructor, so "7" makes m_iId 5383. An empty
        // text or -1 keeps the given id. This has to happen before the implementation name is
        // formatted, since the name contains the id.
        if (!strCommand.empty() && std::atoi(strCommand.c_str()) != -1) m_iId = std::atoi(strCommand.c_str()) + 5376;
        break;
    }
    case 36:
        m_fDataElement = 1;
        m_pszClass = "HButt";
        // Any value other than 1 makes a radio button, and so does a missing property, which reads
        // as -1.
        m_eCtrlType = lGetEnumProp(kPropButtonText) == 1 ? CT_CHECKBOX : CT_RADIO;
        break;
    case 37:
        // Style 2, an unknown style and a missing one (-1) leave the class empty and the kind
        // CT_NONE.
        switch (lGetEnumProp(kPropListStyle)) {
        case 0:
            m_pszClass = "HList";
            m_eCtrlType = CT_LISTBOX;
            m_fDataElement = 1;
            break;
        case 1:
            m_pszClass = "HComb";
            m_eCtrlType = CT_COMBOBOX;
            m_fDataElement = 1;
            break;
        case 2: m_fDataElement = 0; break;
        case 3:
            m_pszClass = "HButt";
            m_eCtrlType = CT_CHECKBOX;
            m_fDataElement = 1;
            break;
        case 4:
            // The order sets the priority: multi-line wins over fixed decimal, and fixed decimal
            // over spin. A spin control on a fixed decimal field thus gets HEditFixedDec.
            if (lReadOf(pElem, kPropMultiLine, 0) == 1)
                m_pszClass = "HMultiEdit";
            else if (IsFixedDecimalField(pobjGetFieldFromCtrl()))
                m_pszClass = "HEditFixedDec";
            else
                m_pszClass = lReadOf(pElem, kPropSpin, 0) == 1 ? "HSpin" : "HEdit";
            m_eCtrlType = CT_EDIT;
            m_fDataElement = 1;
            break;
        default: break;
        }
        break;
    case 38:
        // Both bits of 0x14 must be set. A context of 0x10 alone gives 0x10 after the mask and is
        // not a radio button.
        if ((pElem->lGetContext() & 0x14) == 0x14) {
            m_fDataElement = 1;
            m_eCtrlType = CT_RADIO;
            m_pszClass = "HButt";
        }
        break;
    case 47: {
        m_fDataElement = 1;
        m_fSubfileElement = 1;
        if (lGetEnumProp(kPropPresent) == 1) {
            JnContainer<JnPnlElem> all;
            pElem->iGetCtElementDeep(all);
            // There is no break, so the last matching descendant in the container's order becomes
            // the data element. From here on lGetEnumProp and dwGetColor ask it before the element
            // itself, which already holds for the check kind read below.
            for (JnPnlElem* p : all)
                if (p->eGetType() == 19 || p->eGetType() == 36 || p->eGetType() == 37) m_pDataElement = p;
            all.FlushElems();
        }
        if (fHas(pElem, kPropObject)) {
            m_pField = pobjReadOf(pElem, kPropObject);
            switch (lGetEnumProp(kPropCheckKind)) {
            case 0:
                // The property can be present while its object is no longer stored; m_pField is
                // then null and the class is HEdit.
                m_pszClass = IsFixedDecimalField(m_pField) ? "HEditFixedDec" : "HEdit";
                m_eCtrlType = CT_EDIT;
                break;
            case 1:
                m_pszClass = "HComb";
                m_eCtrlType = CT_COMBOBOX;
                break;
            case 2:
                m_pszClass = "HButt";
                m_eCtrlType = CT_CHECKBOX;
                break;
            default: break;
            }
        }
        break;
    }
    case 110:
        m_pszClass = "RyAXControl";
        m_eCtrlType = CT_ACTIVEX;
        m_strActiveXClass = strTextOf(pElem, kPropActiveXClass);
        break;
    default: break;
    }
    // Controls take the field of their field element here. A type 47 element without an object
    // gets its own null field back, so it stays without one.
    if (m_fDataElement && !m_pField) m_pField = pobjGetFieldFromCtrl();
    // Formatted before the class may be cleared below, so a control inside a subfile still has a
    // name such as HEdit_12 although its window class is empty.
    m_strImplName.Format("%s_%d", m_pszClass, m_iId);
    if (!m_fInSubfile) m_fSubfileElement = 0;
    // Inside a subfile only elements of type 47 keep a class and a control kind. The data role and
    // the field of the others are left as they are.
    if ((m_fInSubfile && m_eType != 47) || pElem->fIsDefault()) {
        m_eCtrlType = CT_NONE;
        m_pszClass = "";
    }
    // The array step goes first because it may replace m_pField, and the structure step then looks
    // up the attribute by the name of the replaced field.
    CorrectArrayField();
    CorrectStructAttrib();
}

// ---- Reads of one element in the wrapped element's state

int JnGenPnlElem::fReadOf(JnPnlElem* pElem, int iPropId, void* pBuf)
{
    if (!pElem) return 0;
    // Enclosing elements are read in the state of the wrapped element, not in their own. For the
    // wrapped element itself the switch does nothing.
    StateSwitch state(pElem, m_pElem ? m_pElem->iGetState() : pElem->iGetState());
    return pElem->fCopyPropertyValue(iPropId, pBuf);
}

LONG JnGenPnlElem::lReadOf(JnPnlElem* pElem, int iPropId, LONG lDefault)
{
    if (!pElem) return lDefault;
    StateSwitch state(pElem, m_pElem ? m_pElem->iGetState() : pElem->iGetState());
    return lReadElemNumber(pElem, iPropId, lDefault);
}

LONG lReadElemNumber(JnPnlElem* pElem, int iPropId, LONG lDefault)
{
    // Reads in whatever state the element is in now; lReadOf switches the state before calling
    // this.
    std::unique_ptr<JnStoreValue> p = pElem ? pElem->ReadValue(iPropId) : nullptr;
    if (!p) return lDefault;
    // A number kept as text (the button alignments) reads as its number.
    if (auto* pText = dynamic_cast<JnSvText*>(p.get())) {
        const char* psz = pText->GetText().c_str();
        char* pEnd = nullptr;
        // Leading digits are enough: "12x" reads as 12, while "x12" has no number at its start and
        // gives the default.
        const long l = std::strtol(psz, &pEnd, 10);
        return pEnd == psz ? lDefault : static_cast<LONG>(l);
    }
    return p->lGetValue();
}

int JnGenPnlElem::fHas(JnPnlElem* pElem, int iPropId)
{
    if (!pElem) return 0;
    StateSwitch state(pElem, m_pElem ? m_pElem->iGetState() : pElem->iGetState());
    // Tells presence, not truth: a stored 0 or -1 counts. Callers need this where the -1 default
    // of lReadOf could be taken for a stored value.
    return pElem->ReadValue(iPropId) != nullptr;
}

JnObj* JnGenPnlElem::pobjReadOf(JnPnlElem* pElem, int iPropId)
{
    if (!pElem) return nullptr;
    StateSwitch state(pElem, m_pElem ? m_pElem->iGetState() : pElem->iGetState());
    std::unique_ptr<JnStoreValue> p = pElem->ReadValue(iPropId);
    // An object deleted from the model counts as none.
    JnObj* pObj = ObjOf(p.get());
    return pObj && pObj->fIsStored() ? pObj : nullptr;
}

std::string JnGenPnlElem::strTextOf(JnPnlElem* pElem, int iPropId)
{
    if (!pElem) return {};
    StateSwitch state(pElem, m_pElem ? m_pElem->iGetState() : pElem->iGetState());
    // Checked first so that a missing property gives an empty string without asking for its
    // display form.
    if (!pElem->ReadValue(iPropId)) return {};
    // The element's display form.
    std::string str;
    if (!pElem->fCopyDisplayPropertyStringValue(iPropId, str)) return {};
    return str;
}

// ---- Navigation

JnPnlElem* JnGenPnlElem::pGetParent() const { return m_pElem ? m_pElem->pkGetParent() : nullptr; }

JnPnlElem* JnGenPnlElem::pGetParentOfType(PElemType eType) const
{
    return m_pElem ? m_pElem->pkGetParentOfType(eType) : nullptr;
}

namespace {
// The first valid child of the type: a walk of the element's own children, not of every
// element of the type in the panel.
JnPnlElem* pkChildOfType(JnPnlElem* pParent, PElemType eType)
{
    if (!pParent) return nullptr;
    for (JnPnlElem* p : pParent->rkGetChildren())
        if (p->eGetType() == eType && p->fIsValid()) return p;
    return nullptr;
}
} // namespace

JnPnlElem* JnGenPnlElem::pGetChildOfType(PElemType eType) const { return pkChildOfType(m_pElem, eType); }

JnPnlElem* JnGenPnlElem::pGetFieldElemFromCtrl() const
{
    if (!m_pElem) return nullptr;
    // A field element is its own answer; otherwise the nearest enclosing element of either type is
    // taken, whichever comes first.
    if (IsFieldType(m_eType)) return m_pElem;
    for (JnPnlElem* p = m_pElem->pkGetParent(); p; p = p->pkGetParent())
        if (IsFieldType(p->eGetType())) return p;
    return nullptr;
}

JnPnlElem* JnGenPnlElem::pGetFieldChildOfType(PElemType eType) const
{
    if (!m_pElem) return nullptr;
    if (IsFieldType(m_eType)) return pkChildOfType(m_pElem, eType);
    // Unlike pGetFieldElemFromCtrl, this prefers an enclosing type 23 over a type 47 even when the
    // type 47 is nearer. If the type 23 has no matching child, the type 47 is not tried.
    if (JnPnlElem* pField = pGetParentOfType(23)) return pkChildOfType(pField, eType);
    if (JnPnlElem* pGridField = pGetParentOfType(47)) return pkChildOfType(pGridField, eType);
    return nullptr;
}

JnPnlElem* JnGenPnlElem::pGetDataElement() const
{
    // Looks through the direct children of the field element, type 37 before type 19. It does not
    // use m_pDataElement, which the constructor finds by a deep search.
    JnPnlElem* p = pGetFieldChildOfType(37);
    return p ? p : pGetFieldChildOfType(19);
}

// ---- Property reads

LONG JnGenPnlElem::lGetEnumProp(int iPropId)
{
    if (m_pDataElement) {
        const LONG l = lReadOf(m_pDataElement, iPropId, -1);
        // -1 stands for no value, so a data element that really stores -1 also passes the question
        // on to the wrapped element.
        if (l != -1) return l;
    }
    return lReadOf(m_pElem, iPropId, -1);
}

LONG JnGenPnlElem::dwGetColor(int iPropId)
{
    if (m_pDataElement) {
        const LONG l = lReadOf(m_pDataElement, iPropId, -1);
        if (l != -1) return l;
    }
    if (fHas(m_pElem, iPropId)) return lReadOf(m_pElem, iPropId, -1);
    // Only property 13 of an edit falls back to the mask. The variable starts at -1 so that a mask
    // without a colour can be told from one that sets it.
    if (m_eCtrlType == CT_EDIT && iPropId == 13) {
        unsigned long ul = static_cast<unsigned long>(-1);
        GetColorFromMask(ul);
        return ul == static_cast<unsigned long>(-1) ? -1 : static_cast<LONG>(ul);
    }
    return -1;
}

JnPnlPoint JnGenPnlElem::dimGetSize()
{
    if (!m_pElem) return {};
    StateSwitch state(m_pElem, m_pElem->iGetState());
    std::unique_ptr<JnStoreValue> p = m_pElem->ReadValue(kPropSize);
    auto* pPair = dynamic_cast<JnSvPoint*>(p.get());
    // A missing size, or one that is not stored as a point, gives 0, 0.
    return pPair ? JnPnlPoint{pPair->GetPair().a, pPair->GetPair().b} : JnPnlPoint{};
}

JnPnlPoint JnGenPnlElem::ptGetPosition()
{
    JnPnlPoint pt;
    for (JnPnlElem* p = m_pElem; p; p = p->pkGetParent()) {
        // An enclosing type 2 ends the sum without adding its own position. A control at (10, 5)
        // in a group at (20, 30) directly below a type 2 element gives (30, 35). A wrapped element
        // that is itself of type 2 does add its position and stops at the end of the loop body.
        if (p->eGetType() == 2 && p != m_pElem) break;
        StateSwitch state(p, m_pElem->iGetState());
        std::unique_ptr<JnStoreValue> pValue = p->ReadValue(kPropPosition);
        if (auto* pPair = dynamic_cast<JnSvPoint*>(pValue.get())) {
            pt.x += pPair->GetPair().a;
            pt.y += pPair->GetPair().b;
        }
        if (p->eGetType() == 2) break;
    }
    return pt;
}

int JnGenPnlElem::iGetWidth()
{
    JnPnlElem* p = pGetFieldElemFromCtrl();
    // Without a field element the read returns the default 0; a negative width is also reported as
    // 0.
    const LONG l = lReadOf(p, kPropDisplayWidth, 0);
    return l < 0 ? 0 : static_cast<int>(l);
}

LONG JnGenPnlElem::lGetHelpKey()
{
    JnPnlElem* p = pGetFieldElemFromCtrl();
    // The topic of the field element is used when there is one, even if it has none and the
    // control does. 0 means no topic.
    JnObj* pTopic = pobjReadOf(p ? p : m_pElem, kPropHelpTopic);
    return pTopic ? pTopic->surGetSurrogate() : 0;
}

LONG JnGenPnlElem::lGetListBoxHeightFactor() { return lReadOf(m_pElem, kPropListBoxHeightFactor, 0); }

const char* JnGenPnlElem::pszGetString(RyString& str, int iPropId)
{
    // The returned pointer belongs to the caller's string and lasts only until that string is
    // changed or destroyed.
    str = strTextOf(m_pElem, iPropId);
    return str.c_str();
}

const char* JnGenPnlElem::pszGetCFmtString(RyString& str, int iPropId)
{
    pszGetString(str, iPropId);
    return pszCFmt(str);
}

const char* JnGenPnlElem::pszGetRCFmtString(RyString& str, int iPropId)
{
    pszGetString(str, iPropId);
    return pszRCFmt(str);
}

const char* JnGenPnlElem::pszGetFileName(RyString& str, int iPropId)
{
    pszGetString(str, iPropId);
    pszAddResourcePath(str, true);
    return pszDosToUnixFName(str);
}

const char* JnGenPnlElem::pszGetWidgetsFileName(RyString& str, int iPropId)
{
    pszGetString(str, iPropId);
    // The result is used only as a found flag. The text handed back is the caller's string after
    // the conversion, and that string is changed even when null is returned.
    const char* pszFound = pszAddResourcePath(str, true);
    pszDosToWidgetsFName(str);
    return pszFound ? str.c_str() : nullptr;
}

const char* JnGenPnlElem::pszGetEditMask(RyString& str)
{
    JnPnlElem* pField = pGetFieldElemFromCtrl();
    JnObj* pMask = pobjReadOf(pField ? pField : m_pElem, kPropEditMask);
    if (pMask) {
        // The loaded buffer is owned here and freed after the copy into the string.
        std::unique_ptr<char[]> pText(pMask->LoadToBuf(LP_LABEL, 0));
        if (pText) str = pText.get();
    }
    return str.c_str();
}

int JnGenPnlElem::fCopyPropertyValueRecursive(int iPropId, void* pValue)
{
    for (JnPnlElem* p = m_pElem; p; p = p->pkGetParent())
        if (fReadOf(p, iPropId, pValue)) return 1;
    return 0;
}

int JnGenPnlElem::fTestFirstProp(int iPropId, LONG lValue)
{
    // The search stops at the first element that has the property, whatever its value. With 1 on
    // the element and 0 on its parent, a test for 0 fails here but succeeds in fTestProp.
    for (JnPnlElem* p = m_pElem; p; p = p->pkGetParent())
        if (fHas(p, iPropId)) return lReadOf(p, iPropId) == lValue;
    return 0;
}

int JnGenPnlElem::fTestProp(int iPropId, LONG lValue)
{
    for (JnPnlElem* p = m_pElem; p; p = p->pkGetParent())
        if (fHas(p, iPropId) && lReadOf(p, iPropId) == lValue) return 1;
    return 0;
}

// A single 0 on the element or on any element around it hides it, even if a nearer one says 1.
// With no visible property anywhere the element is visible.
int JnGenPnlElem::fIsVisible() { return !fTestProp(kPropVisible, 0); }

int JnGenPnlElem::fTestPropAnyState(int iPropId, LONG lValue)
{
    RY_ASSERT_AT(m_pElem, 261, return 1);
    JnMetaData* pMeta = JnAppMetaData();
    if (!pMeta) return 0;
    for (int i = 0; i < pMeta->ControlStates().Count(); ++i) {
        // Switching the wrapped element is enough to move the whole walk: the reads of enclosing
        // elements take their state from it. The switch is undone at the end of each pass, also on
        // the early return.
        StateSwitch state(m_pElem, pMeta->ControlStates().At(i)->iGetID());
        if (fTestFirstProp(iPropId, lValue)) return 1;
    }
    return 0;
}

int JnGenPnlElem::fVisibleInAllStates(int fVisible)
{
    RY_ASSERT_AT(m_pElem, 296, return 1);
    JnMetaData* pMeta = JnAppMetaData();
    if (!pMeta) return 1;
    for (int i = 0; i < pMeta->ControlStates().Count(); ++i) {
        StateSwitch state(m_pElem, pMeta->ControlStates().At(i)->iGetID());
        // Both sides are reduced to true or false, so any non-zero argument asks for visible, and
        // 0 asks whether the element is hidden in all states. With no states the answer is 1.
        if ((fIsVisible() != 0) != (fVisible != 0)) return 0;
    }
    return 1;
}

int JnGenPnlElem::fIsDDSEditControl() { return m_eType == 19 || (m_eType == 37 && lGetEnumProp(kPropListStyle) == 4); }

int JnGenPnlElem::fIsDDSListControl()
{
    if (m_eType != 37) return 0;
    const LONG l = lGetEnumProp(kPropListStyle);
    return l == 0 || l == 1;
}

int JnGenPnlElem::fCheckInSubfile()
{
    // The nearest enclosing region decides alone: one of kind 0 inside a grid gives 0. The element
    // itself is not looked at, so a grid does not count as inside its own subfile.
    JnPnlElem* pRegion = pGetParentOfType(3);
    return pRegion && lReadOf(pRegion, kPropRegionKind, 0) != 0;
}

int JnGenPnlElem::fIsValueMapped()
{
    // 0 means not yet worked out, 1 mapped and -1 not mapped. The -1 is stored before the early
    // exits, so they are remembered too, and a later change of control state does not bring a new
    // search.
    if (m_iValueMapped) return m_iValueMapped > 0;
    m_iValueMapped = -1;
    if (!m_fDataElement || m_eCtrlType == CT_EDIT || !m_pField || !m_pElem) return 0;
    JnContainer<JnPnlElem> all;
    m_pElem->iGetCtElementDeep(all);
    for (JnPnlElem* p : all)
        if (p->eGetType() == 38 && lReadOf(p, kPropPresent, 0) == 1 && lReadOf(p, kPropValue, 0) != 0) {
            m_iValueMapped = 1;
            break;
        }
    all.FlushElems();
    return m_iValueMapped > 0;
}

int JnGenPnlElem::iGetDBCSValue()
{
    if (!m_pField) return 0;
    JnGenFld fld(m_pField, nullptr, m_pField->pkGetObjType() == pk_TYPE_Attribute, 0);
    return fld.fIsDBCS() ? 1 : 0;
}

int JnGenPnlElem::iGetEBCDICValue()
{
    if (!m_pField) return 0;
    JnGenFld fld(m_pField, nullptr, m_pField->pkGetObjType() == pk_TYPE_Attribute, 0);
    return fld.fIsEBCDICCompatible() ? 1 : 0;
}

// Finds the label object behind the element's text. A computed text of certain types names its
// object directly; otherwise the stored text is parsed for references, and it must consist of one
// label and nothing else.
JnObj* JnGenPnlElem::pobjGetLabelTextObject()
{
    if (!m_pElem) return nullptr;
    int iFlags = 0;
    std::unique_ptr<JnStoreValue> pText;
    {
        StateSwitch state(m_pElem, m_pElem->iGetState());
        pText = m_pElem->ReadValue(kPropText, &iFlags);
    }
    if (!pText) return nullptr;
    if ((iFlags & PF_COMPUTED) && (m_eType == 38 || m_eType == 39 || m_eType == 40 || m_eType == 41 || m_eType == 48))
        return m_pElem->pszGetDerivedTextJnObj();
    const std::string strText = strTextOf(m_pElem, kPropText);
    // When the element reports no panel it may be the panel itself, hence the cast.
    JnPanel* pPanel = m_pElem->pkGetPanel() ? m_pElem->pkGetPanel() : dynamic_cast<JnPanel*>(m_pElem);
    JnEmbedObjStr embedded;
    RyString strStored;
    if (auto* pSvText = dynamic_cast<JnSvText*>(pText.get())) strStored = pSvText->GetText();
    embedded.SetWithStored(strStored.c_str(), pPanel ? pPanel->pkGetLayoutProperty() : nullptr, 0);
    JnContainer<JnObj> objects;
    embedded.FetchReferencedObjects(objects);
    JnObj* pLabel = nullptr;
    if (objects.iGetLength() == 1) {
        JnObj* pObj = objects.PeekHead();
        RyString strLabel;
        // The label's display name must equal the whole text, in the element's display form or the
        // embedded string's. A text that adds a colon after the label name therefore gives null.
        if (pObj->fIsStored() && pObj->pkGetObjType() == pk_TYPE_Label && pszGetObjDisplayName(pObj, strLabel) &&
            (strLabel.str() == strText || strLabel.str() == embedded.GetDisplay().str()))
            pLabel = pObj;
    }
    objects.FlushElems();
    return pLabel;
}

void JnGenPnlElem::CorrectStructAttrib()
{
    // Applies to a scoped model field only. The nearest attribute found on the element or around
    // it becomes the scope in which an attribute with the field's unscoped name is looked up, and
    // that attribute replaces m_pField.
    if (!m_pField || m_pField->pkGetObjType() != pk_TYPE_Field || !m_pField->pobjGetScope()) return;
    JnObj* pAttribute = nullptr;
    for (JnPnlElem* p = m_pElem; p && !pAttribute; p = p->pkGetParent()) {
        JnObj* pObj = pobjReadOf(p, kPropObject);
        if (pObj && pObj->pkGetObjType() == pk_TYPE_Attribute) pAttribute = pObj;
    }
    if (!pAttribute) return;
    char szName[JnObj::kNameBufLen] = {};
    m_pField->pszName(szName, JN_NAME_NO_SCOPE, nullptr);
    JnObj* pFound = pk_TYPE_Attribute->FindObjectByObName(szName, pAttribute, nullptr, -1, 0);
    // Building a view can thus add an attribute to the local model when the lookup finds none.
    // Without a local model m_pField keeps the original field.
    if (!pFound && JnAppLocalMdl()) pFound = JnAppLocalMdl()->NewObject(szName, pk_TYPE_Attribute, pAttribute);
    if (pFound) m_pField = pFound;
}

// ---- The C++ view's own operations

const char* RyGenCppPnlElem::pszGetFlyOverHint(RyString& str)
{
    JnPnlElem* pField = pGetFieldElemFromCtrl();
    // A temporary view on the field element makes the hint come from there and not from the
    // control. The text is written to the caller's string, so the pointer outlives the view.
    RyGenCppPnlElem view(0, pField ? pField : m_pElem);
    return view.pszGetString(str, kPropFlyOverHint);
}

JnObj* RyGenCppPnlElem::pobjGetFieldFromCtrl()
{
    JnPnlElem* pField = pGetFieldElemFromCtrl();
    if (!pField) return nullptr;
    // Returning the stored field here ends the nesting: the view built below wraps a field
    // element, so its own constructor takes this branch. Since that constructor applies the array
    // and structure steps, a control receives the final field.
    if (pField == m_pElem) return m_pField;
    RyGenCppPnlElem view(0, pField);
    return view.pobjGetField();
}

void RyGenCppPnlElem::CorrectArrayField()
{
    // Controls are skipped because they take an already adjusted field from their field element. A
    // null occurrence leaves m_pField unchanged.
    if (!m_pField || pGetFieldElemFromCtrl() != m_pElem) return;
    if (JnObj* pOccurrence = pobjGetArrayOccurrenceField(m_pElem)) m_pField = pOccurrence;
}

namespace {

bool IsFieldElem(JnPnlElem* p) { return p && IsFieldType(p->eGetType()); }

JnObj* pobjStoredField(JnPnlElem* pElem)
{
    // Reads in the element's current state without a switch, unlike pobjReadOf. The element may
    // not be null.
    std::unique_ptr<JnStoreValue> p = pElem->ReadValue(kPropObject);
    JnObj* pObj = ObjOf(p.get());
    return pObj && pObj->fIsStored() ? pObj : nullptr;
}

// The fields the field includes (an attribute's through its scope).
std::vector<JnObj*> IncludedFields(JnObj* pField)
{
    JnGenFld fld(pField, nullptr, pField->pkGetObjType() == pk_TYPE_Attribute, 0);
    JnContainer<JnObj> included;
    fld.iGetIncludedFields(included);
    return {included.begin(), included.end()};
}

std::string FullNameOf(JnObj* pObj)
{
    if (!pObj) return "<?>";
    char sz[JnObj::kNameBufLen * 4] = "";
    const char* psz = pObj->pszGetFullName(sz, static_cast<int>(sizeof sz));
    return psz ? psz : "";
}
} // namespace

JnObj* pobjGetArrayOccurrenceField(JnPnlElem* pFieldElem)
{
    if (!IsFieldElem(pFieldElem)) return nullptr;
    JnObj* pField = pobjStoredField(pFieldElem);
    if (!pField) return nullptr;
    bool fInArray = false;
    // The walk covers the unbroken chain of field elements and ends at the first element of
    // another type, so an occurrence set further out is not seen.
    for (JnPnlElem* p = pFieldElem; IsFieldElem(p) && !fInArray; p = p->pkGetParent())
        fInArray = lReadElemNumber(p, kPropOccurrence, 0) > 0;
    if (!fInArray) return nullptr;
    // A field of a structure shown inside an occurrence stands at the same place among the
    // fields of the occurrence the enclosing element stands for.
    JnObj* pScope = pField->pkGetObjType() == pk_TYPE_Field ? pField->pobjGetScope() : nullptr;
    JnPnlElem* pParent = pFieldElem->pkGetParent();
    if (pScope && pScope->pkGetObjType() == pk_TYPE_Field && IsFieldElem(pParent)) {
        // The recursion settles outer levels first. A parent in no array gives null, and its
        // stored field is used instead.
        JnObj* pParentField = pobjGetArrayOccurrenceField(pParent);
        if (!pParentField) pParentField = pobjStoredField(pParent);
        // When the parent stands for the scope itself, the field is already the right one and
        // needs no mapping.
        if (pParentField != pScope) {
            const std::vector<JnObj*> scoped = IncludedFields(pScope);
            const auto it = std::find(scoped.begin(), scoped.end(), pField);
            if (it == scoped.end()) {
                RyString strText;
                strText.Format(RyResText(kTxtCSharpScopedFieldIncludes), FullNameOf(pField).c_str(),
                               FullNameOf(pParentField).c_str());
                RaiseError(kMsgCSharpPanelFieldReport, RY_ERR_MESSAGE_BOX, strText.c_str());
                return nullptr;
            }
            const std::vector<JnObj*> parentFields =
                pParentField ? IncludedFields(pParentField) : std::vector<JnObj*>();
            // The position carries over from one occurrence to another. If the scope includes A, B
            // and the parent's occurrence includes A3, B3, then B at position 1 becomes B3.
            const size_t iPos = static_cast<size_t>(it - scoped.begin());
            if (iPos >= parentFields.size()) {
                RyString strText;
                strText.Format(RyResText(kTxtCSharpScopingFieldCorrupt), FullNameOf(pField).c_str());
                RaiseError(kMsgCSharpPanelFieldReport, RY_ERR_MESSAGE_BOX, strText.c_str());
                return nullptr;
            }
            pField = parentFields[iPos];
        }
    }
    const LONG lIndex = lReadElemNumber(pFieldElem, kPropOccurrence, 0);
    // Only an enclosing element has an occurrence here, so the field mapped above is the answer.
    if (lIndex <= 0) return pField;
    JnGenFld fld(pField, nullptr, pField->pkGetObjType() == pk_TYPE_Attribute, 0);
    if (!fld.fIsArray()) return pField;
    JnContainer<JnObj> container;
    fld.iGetArrayElements(container);
    const std::vector<JnObj*> elements(container.begin(), container.end());
    // An index past the array's occurrences names none of them.
    return lIndex <= static_cast<LONG>(elements.size()) ? elements[static_cast<size_t>(lIndex - 1)] : nullptr;
}
