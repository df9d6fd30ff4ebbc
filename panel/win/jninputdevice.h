// The property palette's input devices: the small editor behind the palette's value row for
// the grid's current property. A device shows the property's value over the selected
// elements in the palette's value text field or value list, stores what the developer
// entered into every selected element as a user edit, and for some kinds lets the developer
// pick a value through a dialog (browse). The kind is the property type's "InputDevice".
#pragma once

#include "platform/ryutil/rystring.h"

#include <memory>
#include <string>
#include <vector>

class Control;
class JnPnlElem;
class JnPnlFilter;
class JnPropTypeInfo;
class Window;

// One element's outcome of a store: whether its set was taken, and the element (null for a
// device that sets nothing).
struct JnIndResult {
    int fSuccess = 0;
    JnPnlElem* pElem = nullptr;
};
using JnIndResults = std::vector<JnIndResult>;

// Keeps the letters and digits of the text, without the digits before the first letter
// ("12ab-c3" gives "abc3").
std::string MakeIdentifier(const char* pszText);

// The display text of the element's property as the palette shows it, and its origin flags
// (0 when it has no value).
std::string strDisplayText(JnPnlElem* pElem, int iPropId, int* piFlags = nullptr);

class JnInputDevice {
public:
    // The control is the palette's value text field or value list (not owned); the elements
    // are a copy of the palette's selection, the first the lead element.
    JnInputDevice(Control* pControl, const std::vector<JnPnlElem*>& elems, int iPropId);
    JnInputDevice(const JnInputDevice&) = delete;
    JnInputDevice& operator=(const JnInputDevice&) = delete;
    virtual ~JnInputDevice();

    // Shows the current value: the lead element's edit text when all elements agree, else
    // an empty text. 1.
    virtual int Load();
    // Sets the control's text on every element as a user edit, one result each. 1.
    virtual int fStore(JnIndResults* pResults);
    // Nothing to browse: 0. A device that browses answers 1 when the palette should apply.
    virtual int fBrowse() { return 0; }
    // Every element shows the same display text, compared without regard to case.
    virtual int fIsSameValue();

    Control* pkGetControl() const { return m_pControl; }
    JnPnlElem* pkGetLead() const { return m_elems.empty() ? nullptr : m_elems.front(); }
    const std::vector<JnPnlElem*>& rkGetElements() const { return m_elems; }
    int iGetPropertyId() const { return m_iPropId; }

protected:
    // The control's text, at most iMax bytes.
    std::string strControlText(int iMax = 256) const;
    // The window the device's dialogs open over.
    Window* pkDialogParent() const;

    Control* m_pControl;
    std::vector<JnPnlElem*> m_elems;
    int m_iPropId;
};

// A property with a list of values: the type's enumerated values in the value list.
class JnIndEnumerated : public JnInputDevice {
public:
    JnIndEnumerated(Control* pControl, const std::vector<JnPnlElem*>& elems, int iPropId);
    int Load() override;
    int fStore(JnIndResults* pResults) override;
    // The next value (after the last the first) becomes current: 1, and the palette applies.
    int fBrowse() override;

private:
    JnPropTypeInfo* m_pType = nullptr;
    std::vector<int> m_ids;
};

// A flag the code reads as 0 or 1 (Bold, Visible and the like): the value list offers "0"
// and "1"; what its field holds is set as typed, so a text other than those is refused.
class JnIndFlag : public JnInputDevice {
public:
    using JnInputDevice::JnInputDevice;
    int Load() override;
    // The other value becomes current: 1, and the palette applies.
    int fBrowse() override;
};

// A colour: "r,g,b" or a system colour number, picked in the colour dialog.
class JnIndColour : public JnInputDevice {
public:
    using JnInputDevice::JnInputDevice;
    int fBrowse() override;
};

// A font, picked in the font dialog.
class JnIndFont : public JnInputDevice {
public:
    using JnInputDevice::JnInputDevice;
    int fBrowse() override;
};

// A model object reference: shown only; browse opens the object, a drop on the palette sets it.
class JnIndKtObj : public JnInputDevice {
public:
    using JnInputDevice::JnInputDevice;
    int fBrowse() override;
    int fStore(JnIndResults* pResults) override;
};

// A file name: picture, sound, icon, custom control or template file.
class JnIndFileName : public JnInputDevice {
public:
    using JnInputDevice::JnInputDevice;
    int fBrowse() override;
    int fStore(JnIndResults* pResults) override;
    // Forgets the folders and filter indexes remembered for the program's run.
    static void ResetRemembered();
};

// A key code, chosen in the key code dialog, which sets it on every selected element; 1 when it
// was confirmed. The store that follows reports those elements and sets nothing more.
class JnIndKeyCode : public JnInputDevice {
public:
    using JnInputDevice::JnInputDevice;
    int fBrowse() override;
    int fStore(JnIndResults* pResults) override;

private:
    std::vector<JnPnlElem*> m_set;
};
// The custom-control events: its dialog comes with the custom controls; browse answers 0.
class JnIndVBXEvt : public JnInputDevice {
public:
    using JnInputDevice::JnInputDevice;
};

// The terminal input controls of the lead element and the display attributes of every
// selected element, through their dialogs: the dialog sets the value; 1 when it was confirmed.
// The store that follows a confirmed dialog reports the elements it set and sets nothing more;
// otherwise the text typed is stored as for any property.
class JnIndNptCtrls : public JnInputDevice {
public:
    using JnInputDevice::JnInputDevice;
    int fBrowse() override;
    int fStore(JnIndResults* pResults) override;

private:
    // The elements a confirmed dialog has just set, which the palette's apply then reports.
    std::vector<JnPnlElem*> m_set;
};
class JnIndNptDspAttr : public JnInputDevice {
public:
    using JnInputDevice::JnInputDevice;
    int fBrowse() override;
    int fStore(JnIndResults* pResults) override;

private:
    // The elements a confirmed dialog has just set, which the palette's apply then reports.
    std::vector<JnPnlElem*> m_set;
};
// The values of the enclosing field in the value list.
class JnIndFldValue : public JnInputDevice {
public:
    using JnInputDevice::JnInputDevice;
    int Load() override;
    int fStore(JnIndResults* pResults) override;
};

// A reference to another element of the panel, chosen from a list of elements.
class JnIndPnlElem : public JnInputDevice {
public:
    JnIndPnlElem(Control* pControl, const std::vector<JnPnlElem*>& elems, int iPropId);
    ~JnIndPnlElem() override;
    int Load() override;
    int fStore(JnIndResults* pResults) override;

    virtual std::string strGetItemText(JnPnlElem* pElem);
    virtual int fSetChosenElement(JnPnlElem* pChosen, JnIndResults* pResults);
    virtual JnPnlElem* pkGetCurrentElement();
    virtual int fIsCurrent(JnPnlElem* pElem, JnPnlElem* pCurrent);

protected:
    // The elements listed, depth first under the roots, that pass the filter.
    std::vector<JnPnlElem*> Listed();
    std::vector<JnPnlElem*> m_roots;
    JnPnlElem* m_pCurrent = nullptr;
    std::unique_ptr<JnPnlFilter> m_pFilter;
};

class JnIndEvent : public JnIndPnlElem {
public:
    JnIndEvent(Control* pControl, const std::vector<JnPnlElem*>& elems, int iPropId);
    std::string strGetItemText(JnPnlElem* pElem) override;
};

class JnIndMenu : public JnIndPnlElem {
public:
    JnIndMenu(Control* pControl, const std::vector<JnPnlElem*>& elems, int iPropId, int fWithEvents = 0);
    std::string strGetItemText(JnPnlElem* pElem) override;
    JnPnlElem* pkGetCurrentElement() override;
};

class JnIndMenuAndEvent : public JnIndMenu {
public:
    JnIndMenuAndEvent(Control* pControl, const std::vector<JnPnlElem*>& elems, int iPropId);
    std::string strGetItemText(JnPnlElem* pElem) override;
};

class JnIndField : public JnIndPnlElem {
public:
    JnIndField(Control* pControl, const std::vector<JnPnlElem*>& elems, int iPropId);
    std::string strGetItemText(JnPnlElem* pElem) override;
    int fSetChosenElement(JnPnlElem* pChosen, JnIndResults* pResults) override;
    JnPnlElem* pkGetCurrentElement() override;
    int fIsCurrent(JnPnlElem* pElem, JnPnlElem* pCurrent) override;
};

// The device of a kind over the selection, on the palette's value text field or value list
// (kinds 1, 5, 6, 9, 10 and 14 use the list).
std::unique_ptr<JnInputDevice> pkCreateInputDevice(int iKind, const std::vector<JnPnlElem*>& elems, int iPropId,
                                                   Control* pValueText, Control* pValueList);
// The kind of input device of a property: the type table's "InputDevice" when it gives one;
// else by the value type (enumerated 1, font 2, colour 3, model object 7, key code 8, terminal
// input controls 12 and display attributes 13; an element reference is an event (34: 6), a menu
// item and event (93: 10) or a menu item (9)) and for the file properties of the tables (56,
// 116, 174, 303, 321) 11; 0 otherwise.
int iInputDeviceKind(const JnPropTypeInfo* pType);
// The kind of the flag device, taken by a property of whole numbers read as a flag when its
// type names no device.
constexpr int kFlagInputDevice = 20;
// Whether the kind shows the value list rather than the value text field.
int fInputDeviceUsesList(int iKind);
