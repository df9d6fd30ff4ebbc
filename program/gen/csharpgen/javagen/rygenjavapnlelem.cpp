// The Java view of panel elements: the classification table of the Java client's control data
// classes, the field an array element or scoped field stands for, the bean class a hosted
// control is registered with, and the resource lines of the element's own properties.
#include "program/gen/csharpgen/javagen/rygenjavapnlelem.h"

#include "program/gen/csharpgen/rycsharpelemprop.h"

#include "program/gen/base/jngenpnl.h"

#include "panel/data/jnpanel.h"
#include "platform/oleaut/oaregstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rylocale.h"
#include "platform/ryutil/ryresource.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/javagen.h"
#include "tables/rypnpids.h"
#include "winbase/error/errreport.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {
// Decides what each panel element becomes in the Java client and writes the resource lines for its
// properties. The constructor reads the element's text and subfile state, lets Classify choose
// data class, kind name and control type, and then corrects the result for subfiles and default
// elements. GenControlProperties later relies on that final control type to choose which lines to
// add. For hosted controls, the bean class is looked up in a registration store shared by all
// views. Register hands the maker to the generation panel, which creates the views through it.
const char* const kSource = "SRC\\GEN\\JAVAGEN\\Javactrl";

constexpr PElemType kTypeRegion = 3;
constexpr PElemType kTypeField = 23;
constexpr PElemType kTypeMenu = 24;
constexpr PElemType kTypeMenuItem = 25;
constexpr PElemType kTypeGridField = 47;

// Shared by all views and not owned here. While it is null, Store falls back to the program's own
// sources.
const RyTypeLibStore* g_pStore = nullptr;

const RyTypeLibStore& Store()
{
    if (g_pStore) return *g_pStore;
    // Built on the first call that finds no store set, then kept for the rest of the run. A store
    // set later still takes precedence, because the pointer is tested on every call.
    static const RyTypeLibStore store(RyTypeLibStore::ProgramSources());
    return store;
}

// Values outside the listed ones fall back to a default word in this and the following helpers, so
// an unset or unknown number still gives a valid line. Alignment 7, for example, gives "Left".
const char* pszAlignment(LONG l) { return l == 1 ? "Center" : l == 2 ? "Right" : "Left"; }
const char* pszCase(LONG l) { return l == 1 ? "Lower" : l == 2 ? "Upper" : "Mixed"; }
const char* pszYesNo(bool f) { return f ? "Yes" : "No"; }

const char* pszBorder(LONG l)
{
    switch (l) {
    case 1: return "Standard";
    case 2: return "Indented";
    case 3: return "Extruded";
    case 4: return "Bump";
    default: return "None";
    }
}

const char* pszStaticType(LONG l)
{
    switch (l) {
    case 1: return "Group";
    case 2: return "Frame";
    case 3: return "Picture";
    case 4: return "HorzLine";
    case 5: return "VertLine";
    default: return "Text";
    }
}

std::string LanguageName()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    // Without a local model or a language name the result is empty, and the resource keys then
    // begin with the dot.
    const char* psz = pMdl ? NameLanguage(pMdl->CurrentLanguageId()) : nullptr;
    return psz ? psz : "";
}
} // namespace

// ---- Construction

RyGenJavaPnlElem::RyGenJavaPnlElem(int iId, JnPnlElem* pElem, JnObj* pLogObj)
    : RyGenCSharpPnlElem(Unclassified{}, iId, pElem, pLogObj)
{
    // A null element leaves the constructor here, before any classification.
    RY_ASSERT_AT(pElem, 68, return);
    // Must come before Classify, which replaces an empty comment with the element's name for a
    // site region.
    pszGetString(m_strComment, kPropText);
    m_fInSubfile = fCheckInSubfile();
    Classify();
    // Runs after Classify because it needs the data flag set there. A field that Classify already
    // found is kept.
    if (!m_pField && m_fDataElement) m_pField = pobjGetFieldFromCtrl();
    // Formatted before the Set below can blank the classification, so the member name is built
    // from what Classify chose.
    m_strImplName.Format("m_%s%d", m_pszClass, m_iId);
    // Classify marks candidates by type alone (19 and grid fields); only those really inside a
    // subfile keep the mark.
    m_fSubfileElement = m_fSubfileElement && m_fInSubfile;
    // Inside a subfile only grid fields and type 48 remain controls. Everything else there, and
    // any default element, gets control type CT_NONE and therefore no property lines.
    if ((m_fInSubfile && m_eType != kTypeGridField && m_eType != 48) || pElem->fIsDefault()) Set("", "", CT_NONE);
    CorrectArrayField();
    CorrectStructAttrib();
}

// Password wins over picture: an element with password 1 and picture 2 becomes RyPasswordData. All
// three outcomes share CT_EDIT, so GenControlProperties has to look at the picture property again.
void RyGenJavaPnlElem::SetEdit()
{
    if (lGetEnumProp(kPropPassword) == 1)
        Set("RyPasswordData", "Password", CT_EDIT);
    else if (lGetEnumProp(kPropPictureField) == 1 || lGetEnumProp(kPropPictureField) == 2)
        Set("RyPictureData", "Picture", CT_EDIT);
    else
        Set("RyEditData", "Edit", CT_EDIT);
}

void RyGenJavaPnlElem::Classify()
{
    JnPnlElem* pElem = m_pElem;
    switch (m_eType) {
    case 2: Set("", "", CT_NONE); break;
    case kTypeRegion:
        // Region kind 1 is a grid and 2 a site. Any other region becomes a static only if it has
        // the data kind property; otherwise no classification is set here.
        if (lGetEnumProp(kPropRegionKind) == 1) {
            Set("RyGridData", "Grid", CT_GRID);
            m_fDataElement = 1;
            m_fSubfile = 1;
        } else if (lGetEnumProp(kPropRegionKind) == 2) {
            Set("RySiteData", "Site", CT_SITE);
            if (m_strComment.IsEmpty()) m_strComment = pElem->pszGetName(nullptr, 1);
        } else if (fHas(pElem, kPropDataKind)) {
            Set("RyStaticData", "Static", CT_STATIC);
        }
        break;
    case 5:
        // Only the data class differs for a tab button set; kind name and control type stay those
        // of a pushbutton.
        Set(lGetEnumProp(kPropTabButtonSet) == 1 ? "RyTabsData" : "RyPushbuttonData", "Pushbutton", CT_BUTTON);
        break;
    case 19:
        SetEdit();
        m_fDataElement = 1;
        m_fSubfileElement = 1;
        break;
    case 20:
    case 101: Set("RyStaticData", "Static", CT_STATIC); break;
    case kTypeField:
        // The field is read even when the element has no data kind and so is not made a static.
        m_pField = pobjReadOf(pElem, kPropObject);
        if (fHas(pElem, kPropDataKind)) Set("RyStaticData", "Static", CT_STATIC);
        break;
    case kTypeMenuItem: {
        JnPnlElem* pParent = pElem->pkGetParent();
        // An item directly under the menu becomes RyMenuData even when it has no items of its own.
        // Deeper items do so only if they have children; a leaf below another item becomes
        // RyMenuitemData.
        const bool fTop = pParent && pParent->eGetType() == kTypeMenu && pParent == pGetParentOfType(kTypeMenu);
        const bool fHasItems = pElem->rkGetChildren().iGetLength() > 0;
        if (fTop || fHasItems)
            Set("RyMenuData", "Menu", CT_STATIC);
        else
            Set("RyMenuitemData", "Menuitem", CT_STATIC);
        break;
    }
    case 34: Set("RyToolbarbuttonData", "Toolbarbutton", CT_BUTTON); break;
    case 36:
        if (lGetEnumProp(kPropButtonText) == 1)
            Set("RyCheckboxData", "Checkbox", CT_CHECKBOX);
        else
            Set("RyRadiobuttonData", "Radiobutton", CT_RADIO);
        m_fDataElement = 1;
        break;
    case 37:
        m_fDataElement = 1;
        // Styles 0, 1, 3 and 4 give a control. Style 2 and unknown styles take back the data flag
        // set just above, so the constructor does not look for a field for them.
        switch (lGetEnumProp(kPropListStyle)) {
        case 0: Set("RyListData", "List", CT_LISTBOX); break;
        case 1: Set("RyComboData", "Combo", CT_COMBOBOX); break;
        case 2: m_fDataElement = 0; break;
        case 3: Set("RyCheckboxData", "Checkbox", CT_CHECKBOX); break;
        case 4:
            // Multi-line is tested before spin, so an element with both becomes a multi-line edit.
            // With neither, the password and picture rules of SetEdit decide.
            if (lGetEnumProp(kPropMultiLine) == 1)
                Set("RyMultilineEditData", "MultilineEdit", CT_EDIT);
            else if (lGetEnumProp(kPropSpin) == 1)
                Set("RySpinData", "Spin", CT_EDIT);
            else
                SetEdit();
            break;
        default: m_fDataElement = 0; break;
        }
        break;
    case 38:
        // Both bits, 0x10 and 0x04, must be set: 0x1C passes, while 0x10 alone leaves the element
        // unclassified.
        if ((pElem->lGetContext() & 0x14) == 0x14) {
            Set("RyRadiobuttonData", "Radiobutton", CT_RADIO);
            m_fDataElement = 1;
        }
        break;
    case 39:
    case 40:
    case 41: Set("RyLabelData", "Label", CT_STATIC); break;
    case 42:
    case 43: Set("RySeparatorData", "Separator", CT_STATIC); break;
    case kTypeGridField: {
        m_fDataElement = 1;
        m_fSubfileElement = 1;
        if (lGetEnumProp(kPropPresent) == 1) {
            JnContainer<JnPnlElem> children;
            pElem->pkGetAllElements(children);
            // There is no early exit, so when several descendants match, the last one becomes the
            // data element.
            for (JnPnlElem* p : children)
                if (p->eGetType() == 19 || p->eGetType() == 36 || p->eGetType() == 37) m_pDataElement = p;
            children.FlushElems();
        }
        // Without an object property no edit, combo or check box is chosen, although the data and
        // subfile flags set above remain.
        if (!fHas(pElem, kPropObject)) break;
        m_pField = pobjReadOf(pElem, kPropObject);
        switch (lGetEnumProp(kPropCheckKind)) {
        case 0: SetEdit(); break;
        case 1: Set("RyComboData", "Combo", CT_COMBOBOX); break;
        case 2: Set("RyCheckboxData", "Checkbox", CT_CHECKBOX); break;
        default: break;
        }
        break;
    }
    case 48: Set("RyColumnHeadingData", "ColumnHeading", CT_STATIC); break;
    case 110: {
        m_strActiveXClass = strTextOf(pElem, kPropActiveXClass);
        const int iState = iJavaClassState();
        // Only state 0, a class registered without a bean class, drops the control and logs a
        // message. State 2, an unnamed or unregistered class, still yields an ActiveX control.
        Set("RyBeanData", "Bean", iState == 0 ? CT_NONE : CT_ACTIVEX);
        if (iState == 0) fJnErrorLog(pkGetLogObj(), nullptr, kMsgJavaActiveXUnsupported);
        break;
    }
    default: break;
    }
}

// ---- The bean class of a hosted control

int RyGenJavaPnlElem::iJavaClassState()
{
    const std::string strClass = m_pElem ? m_pElem->ReadText(kPropClassId) : "";
    if (strClass.empty()) return 2;
    const RyTypeLibStore& store = Store();
    HKEY hClsid = nullptr;
    if (store.RegOpenKeyEx(HKEY_CLASSES_ROOT, "CLSID", 0, KEY_READ, &hClsid) != ERROR_SUCCESS) return 2;
    HKEY hClass = nullptr;
    const LONG lOpened = store.RegOpenKeyEx(hClsid, strClass.c_str(), 0, KEY_READ, &hClass);
    // Closed before the result is tested, so the CLSID key is released whether or not the class
    // key opened.
    store.RegCloseKey(hClsid);
    if (lOpened != ERROR_SUCCESS) return 2;
    HKEY hJava = nullptr;
    const int fJavaClass = store.RegOpenKeyEx(hClass, "JavaClass", 0, KEY_READ, &hJava) == ERROR_SUCCESS;
    if (fJavaClass) store.RegCloseKey(hJava);
    store.RegCloseKey(hClass);
    return fJavaClass ? 1 : 0;
}

// The return value says only that the control names a class. A named class without a registered
// bean class returns 1 with an empty string, so callers must check the text too. Longer names are
// cut to 259 characters plus the terminator.
int RyGenJavaPnlElem::fGetJavaClass(char* pszOut)
{
    RY_ASSERT_AT(pszOut, 330, return 0);
    *pszOut = 0;
    const std::string strClass = m_pElem ? m_pElem->ReadText(kPropClassId) : "";
    if (strClass.empty()) return 0;
    const std::string strKey = "CLSID\\" + strClass + "\\JavaClass";
    std::string strValue;
    if (Store().fReadDefault(HKEY_CLASSES_ROOT, strKey.c_str(), strValue))
        std::snprintf(pszOut, 260, "%s", strValue.c_str());
    return 1;
}

// Keeps the pointer without copying the store, so the store must outlive its use by the views.
// Passing null brings back the program's own sources.
void RyGenJavaPnlElem::SetRegistrationStore(const RyTypeLibStore* pStore) { g_pStore = pStore; }

// ---- The field of the control

std::unique_ptr<RyGenCSharpPnlElem> RyGenJavaPnlElem::MakeView(JnPnlElem* pElem, int) const
{
    // The temporary view gets id 0 and logs against the same object as this one; the page argument
    // is not used.
    return std::make_unique<RyGenJavaPnlElem>(0, pElem, pkGetLogObj());
}

// Any scope will do: the scoped field is looked up among the fields its scope includes.
int RyGenJavaPnlElem::fScopeIndexes(JnObj*) const { return 1; }

// ---- Resource lines

void RyGenJavaPnlElem::GenControlProperties(JnContainer<RyString>& lines, int n)
{
    const std::string strLanguage = LanguageName();
    // With language "English", n 12 and view id 5, Add("Border", "None") appends
    // "English.12.5.Border=None" and a line end.
    auto Add = [&](const char* pszKey, const char* pszValue) {
        auto* p = new RyString;
        p->Format("%s.%d.%d.%s=%s\n", strLanguage.c_str(), n, m_iId, pszKey, pszValue);
        lines.AddToTail(p);
    };
    auto Flag = [&](int iPropId) { return lGetEnumProp(iPropId) == 1; };
    auto Border = [&] { Add("Border", pszBorder(lGetEnumProp(kPropBorder))); };
    switch (m_eCtrlType) {
    case CT_BUTTON:
        // With property 128 set, a button gets no lines at all.
        if (Flag(128)) break;
        if (Flag(53)) Add("DefaultButton", "Yes");
        Add("NoFocus", pszYesNo(Flag(54)));
        Add("NoButton", pszYesNo(Flag(118)));
        Add("Transparent", pszYesNo(Flag(57)));
        break;
    case CT_RADIO:
    case CT_CHECKBOX:
        // A check box in a grid field gets no CheckBoxType line, but it does get the lines that
        // follow.
        if (m_eCtrlType == CT_CHECKBOX && m_eType != kTypeGridField)
            Add("CheckBoxType", lOwnProp(m_pElem, kPropThreeState) == 1 ? "3State" : "Normal");
        Add("LeftText", pszYesNo(lGetEnumProp(kPropLeftText) == 1));
        Add("NoButton", "Yes");
        // Having its own background colour is enough to make the control opaque; the colour's
        // value is not looked at.
        Add("Transparent", fHasOwnProp(m_pElem, kPropBackgroundColour) ? "No" : "Yes");
        break;
    case CT_STATIC:
    case CT_SITE: {
        Border();
        if (m_eCtrlType == CT_SITE) {
            RyString strVariable;
            pszGetString(strVariable, kPropVariable);
            if (!strVariable.IsEmpty()) {
                std::string str = strVariable.str();
                // Apostrophes and unprintable characters become blanks, so a line break in the
                // text cannot split the resource line: "it's" turns into "it s". Under a
                // double-byte locale the text is left alone, since a test byte by byte would
                // damage its characters. A missing application or locale counts as single-byte.
                if (!(pk_APP && pk_APP->pkLocale && pk_APP->pkLocale->m_fIsDBCS()))
                    for (char& c : str)
                        if (!std::isprint(static_cast<unsigned char>(c)) || c == '\'') c = ' ';
                Add("Variable", str.c_str());
            }
        }
        Add("StaticType", pszStaticType(lGetEnumProp(kPropDataKind)));
        Add("TextAlignment", pszAlignment(lGetEnumProp(kPropTextAlignment)));
        Add("Transparent", pszYesNo(Flag(57)));
        break;
    }
    case CT_EDIT:
        if (lOwnProp(m_pElem, kPropMultiLine) == 1) {
            Add("TrapEnter", pszYesNo(lOwnProp(m_pElem, kPropWordWrap) == 1));
            const LONG lBorder = lOwnProp(m_pElem, kPropMultiEditBorder);
            // Values below 1 give "None" and 2 gives "Indented"; 1 and anything above 2 give
            // "Standard".
            Add("Border", lBorder < 1 ? "None" : lBorder == 2 ? "Indented" : "Standard");
            Add("TextAlignment", pszAlignment(lOwnProp(m_pElem, kPropTextAlignment)));
            Add("Case", pszCase(lOwnProp(m_pElem, kPropCharacterCase)));
            const LONG lScrolling = lOwnProp(m_pElem, kPropScrolling);
            Add("Scrolling", lScrolling == 1   ? "Horizontal"
                             : lScrolling == 2 ? "Vertical"
                             : lScrolling == 3 ? "All"
                                               : "None");
            const LONG lBars = lOwnProp(m_pElem, kPropScrollBars);
            Add("ScrollBars", lBars == 1 ? "Horizontal" : lBars == 2 ? "Vertical" : lBars == 3 ? "Both" : "None");
            Add("HiliteOnFocus", pszYesNo(Flag(63)));
            Add("ShowWindowsContextMenu", pszYesNo(Flag(165)));
        } else {
            const LONG lPicture = lGetEnumProp(kPropPictureField);
            // Picture fields get AutoSize in place of alignment, case and highlight: 1 gives "No"
            // and 2 gives "Yes". The border line follows for both sorts of edit.
            if (lPicture == 1 || lPicture == 2) {
                Add("AutoSize", lPicture == 2 ? "Yes" : "No");
            } else {
                Add("TextAlignment", pszAlignment(lGetEnumProp(kPropTextAlignment)));
                Add("Case", pszCase(lGetEnumProp(kPropCharacterCase)));
                Add("HiliteOnFocus", pszYesNo(Flag(63)));
            }
            Border();
        }
        break;
    case CT_LISTBOX: {
        Border();
        const LONG lSelection = lGetEnumProp(kPropSelection);
        // Selection 1 and 2 both mean "Multiple"; a value outside 0 to 2 writes no line.
        if (lSelection >= 0 && lSelection <= 2) Add("SelectionMode", lSelection == 0 ? "Single" : "Multiple");
        Add("MultiColumn", pszYesNo(lGetEnumProp(kPropMultiColumn) == 1));
        break;
    }
    case CT_COMBOBOX: {
        Border();
        LONG lFactor = lOwnProp(m_pElem, kPropListBoxHeightFactor);
        // Zero or a negative factor is replaced by 4, so the line always carries a positive
        // height.
        if (lFactor < 1) lFactor = 4;
        auto* p = new RyString;
        p->Format("%s.%d.%d.%s=%d\n", strLanguage.c_str(), n, m_iId, "ComboListBoxHeightFactor",
                  static_cast<int>(lFactor));
        lines.AddToTail(p);
        break;
    }
    default: break;
    }
}

// ---- The generation panel's maker

std::unique_ptr<JnGenPnlElem> RyGenJavaPnlElem::Make(int iId, JnPnlElem* pElem, JnGenPnl& genPnl)
{
    // The cast is not checked at run time, so the panel's owner must be a JnObj. It becomes the
    // object that messages are logged against.
    return std::make_unique<RyGenJavaPnlElem>(iId, pElem, static_cast<JnObj*>(genPnl.pGetOwner()));
}

void RyGenJavaPnlElem::Register() { JnGenPnl::SetViewMaker(JnGenPnl::kJava, &RyGenJavaPnlElem::Make); }
