// The generation view of panel elements: what a generator asks about one control (its widget
// class and control kind, implementation name, field, position, visibility in the model's
// control states, subfile role), its style as source text and as a number, and the texts the
// widget windows take (window text with type format, edit mask, colours, button pictures).
// The view never changes the element; reads switch control states and put them back.
#pragma once

#include "panel/data/jnpnlelem.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"

#include <cstdint>

class JnControlState;
class JnGenFld;

// A position or a size in panel units.
struct JnPnlPoint {
    LONG x = 0;
    LONG y = 0;
    bool operator==(const JnPnlPoint&) const = default;
};

class JnGenPnlElem {
public:
    enum CtrlType : int {
        CT_NONE = 0,
        CT_EDIT = 1,
        CT_BUTTON = 2,
        CT_STATIC = 3,
        CT_LISTBOX = 4,
        CT_COMBOBOX = 5,
        CT_GRID = 6,
        CT_RADIO = 7,
        CT_CHECKBOX = 8,
        CT_ACTIVEX = 9,
        CT_SITE = 10,
    };

    // The element may not be null.
    JnGenPnlElem(int iId, JnPnlElem* pElem);
    JnGenPnlElem(const JnGenPnlElem&) = delete;
    JnGenPnlElem& operator=(const JnGenPnlElem&) = delete;
    virtual ~JnGenPnlElem();

private:
    // Fixes the field of an element that stands for an array field.
    virtual void CorrectArrayField() = 0;

public:
    virtual const char* pszGetFlyOverHint(RyString& str) = 0;
    // The model field of the field element that contains the control.
    virtual JnObj* pobjGetFieldFromCtrl() = 0;

    // ---- The stored fields.
    int iGetId() const { return m_iId; }
    PElemType eGetType() const { return m_eType; }
    CtrlType eGetCtrlType() const { return m_eCtrlType; }
    int fIsDataElement() const { return m_fDataElement; }
    JnObj* pobjGetField() const { return m_pField; }
    int fInSubfile() const { return m_fInSubfile; }
    int fIsSubfile() const { return m_fSubfile; }
    int fSubFileElement() const { return m_fSubfileElement; }
    JnPnlElem* pGetElement() const { return m_pElem; }
    const char* pszGetClass() const { return m_pszClass; }
    const char* pszGetWindowClass() const { return m_pszClass; }
    const char* pszGetCommentText() const { return m_strComment.c_str(); }
    const char* pszGetImplName() const { return m_strImplName.c_str(); }
    // The control states in which the element has values of its own, filled by the generator.
    JnContainer<JnControlState>& ctrGetElemControlStates() { return m_states; }
    const RyString& rkGetActiveXClass() const { return m_strActiveXClass; }

    // ---- Navigation.
    JnPnlElem* pGetParent() const;
    // The nearest enclosing element of the type, the element itself excluded.
    JnPnlElem* pGetParentOfType(PElemType eType) const;
    JnPnlElem* pGetChildOfType(PElemType eType) const;
    JnPnlElem* pGetFieldChildOfType(PElemType eType) const;
    JnPnlElem* pGetDataElement() const;

    // ---- Property reads, in the wrapped element's control state.
    // The data element's value when it has one other than -1, else the element's; -1 for none.
    LONG lGetEnumProp(int iPropId);
    int fGetFlag(int iPropId) { return lGetEnumProp(iPropId) == 1; }
    // An RGB colour (byte 0 red); an edit's text colour may come from its edit mask; -1 for none.
    LONG dwGetColor(int iPropId);
    JnPnlPoint dimGetSize();
    // The position relative to the panel.
    JnPnlPoint ptGetPosition();
    int iGetWidth();
    LONG lGetHelpKey();
    LONG lGetListBoxHeightFactor();
    const char* pszGetString(RyString& str, int iPropId);
    const char* pszGetCFmtString(RyString& str, int iPropId);
    const char* pszGetRCFmtString(RyString& str, int iPropId);
    // The file named by the property along the resource path, with forward slashes.
    const char* pszGetFileName(RyString& str, int iPropId);
    // The same in the widget library's form; null when the file was not found.
    const char* pszGetWidgetsFileName(RyString& str, int iPropId);
    // The text of the enclosing field's edit mask object; the string is left as it was
    // when there is none.
    const char* pszGetEditMask(RyString& str);
    const char* pszGetColHeading(RyString& str) { return str.c_str(); }
    // From the element or the nearest enclosing element that has the property.
    int fCopyPropertyValueRecursive(int iPropId, void* pValue);
    // The first of the element and its enclosing elements that has the property decides.
    int fTestFirstProp(int iPropId, LONG lValue);
    // Any of the element and its enclosing elements has the property with the value.
    int fTestProp(int iPropId, LONG lValue);
    int fIsVisible();
    // fTestFirstProp in any of the metamodel's control states.
    int fTestPropAnyState(int iPropId, LONG lValue);
    int fVisibleInAllStates(int fVisible);
    int fIsDDSEditControl();
    int fIsDDSListControl();
    int fCheckInSubfile();
    int fIsValueMapped();
    int iGetDBCSValue();
    int iGetEBCDICValue();
    JnObj* pobjGetLabelTextObject();

    // ---- Texts for generated code.
    // The style as source text. The text lives in one string shared by every view and is
    // overwritten by the next call: a caller copies it first.
    const char* pszGetWindowStyle();
    uint32_t dwGetWindowStyle();
    const char* pszGetPanelStyle(RyString& str, int fMenu, int fToolbar, int fStatusBar);
    const char* pszGetWindowText(RyString& str, int fDigitX);
    const char* pszGetWidgetsColor(RyString& str, int iPropId);
    const char* pszGetWidgetsTypeFormat(RyString& str, JnGenFld* pFld);
    const char* pszGetWidgetsEditMask(RyString& strMask, RyString& strTypeFormat, const char* pszPicture,
                                      JnGenFld* pFld, int fDigitX);
    void GetColorFromMask(unsigned long& ulColor);

protected:
    JnPnlElem* pGetFieldElemFromCtrl() const;
    // Null when the element has a field; the field of its own otherwise.
    void CorrectStructAttrib();
    // Null for a button whose picture is missing.
    const char* pszGetButtonText(RyString& str);
    // Reads the property of one element in the wrapped element's control state.
    int fReadOf(JnPnlElem* pElem, int iPropId, void* pBuf);
    LONG lReadOf(JnPnlElem* pElem, int iPropId, LONG lDefault = -1);
    int fHas(JnPnlElem* pElem, int iPropId);
    JnObj* pobjReadOf(JnPnlElem* pElem, int iPropId);
    std::string strTextOf(JnPnlElem* pElem, int iPropId);
    // The state texts of the style, and the style's number, as the element's kind asks.
    void BuildStyle(RyString* pText, uint32_t* pValue);

    RyString m_strComment;
    RyString m_strImplName;
    const char* m_pszClass = "";
    JnPnlElem* m_pElem = nullptr;
    int m_iId = 0;
    PElemType m_eType = 0;
    CtrlType m_eCtrlType = CT_NONE;
    int m_fDataElement = 0;
    JnObj* m_pField = nullptr;
    int m_fInSubfile = 0;
    int m_fSubfile = 0;
    int m_fSubfileElement = 0;
    int m_iValueMapped = 0;
    JnContainer<JnControlState> m_states;
    JnPnlElem* m_pDataElement = nullptr;
    RyString m_strActiveXClass;
};

// The view the Windows C++ panel generator and the designer's previews use.
class RyGenCppPnlElem : public JnGenPnlElem {
public:
    // Classifies the element.
    RyGenCppPnlElem(int iId, JnPnlElem* pElem);
    ~RyGenCppPnlElem() override = default;

    const char* pszGetFlyOverHint(RyString& str) override;
    JnObj* pobjGetFieldFromCtrl() override;

private:
    void CorrectArrayField() override;
};

// For a field element inside an array (property 151 above 0 on it or an enclosing field
// element), the model field of the occurrence it stands for; null in no array, or when the
// scoping of its field is broken, which is shown (12138, 12139).
JnObj* pobjGetArrayOccurrenceField(JnPnlElem* pField);
// The designer's window class of an element: with fFullName the registered name ("V60032..."),
// else the short name; empty when the element gets no window. piKind takes the control kind.
const char* pszGetWindowClass(JnPnlElem* pElem, int fFullName, int* piKind = nullptr);
// The property of the element in its current state as a number (a number kept as text too);
// the default when the element has none.
LONG lReadElemNumber(JnPnlElem* pElem, int iPropId, LONG lDefault);
// The designer's numeric style of an element.
uint32_t dwGetWindowStyle(JnPnlElem* pElem);
// The window text of a view of the element, cut to 255 characters, into the buffer of at
// least 256 bytes; returns the buffer.
char* pszGetWindowText(char* pszBuffer, JnPnlElem* pElem);
// The RGB value of a colour name (byte 0 red); an unknown name leaves it as it was.
void GetColorFromString(const RyString& strName, unsigned long& ulColor);
