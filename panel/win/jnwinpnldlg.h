// The panel designer's modal dialogs: naming a new region, event or menu item (or choosing an
// existing region), defining a key code, mapping an element's physical events to the panel's
// logical events, adding a model field to a region and mapping a custom control's events.
// They change the panel only through the element operations; user edits are undoable.
#pragma once

#include "winbase/controls/jnitembox.h"
#include "winbase/dialogs/jnwindialog.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"

#include <memory>
#include <string>
#include <vector>

class JnCtrlTypeInfo;
class JnObj;
class JnPanel;
class JnPnlElem;
class JnProperty;
struct JnEnumEntry;

// The base of the designer's small dialogs: fAccepted tells the caller whether OK ended the
// run; any edit change sets it as well, Cancel and Help clear it.
class JnWinPnlDlg : public JnWinDialog {
public:
    JnWinPnlDlg(Window* pParent, unsigned uResId);
    ~JnWinPnlDlg() override;

    int fAccepted = 0;

    // The control's text in the dialog's own buffer, which grows to the longest text read.
    const char* pszGetControlText(Control& control);

    void OKed() override;
    void Cancelled() override;
    void Help() override;
    void EditChange(ControlEvt& evt) override;

private:
    std::vector<char> m_buffer;
};

// Names a new element of a type; for a region it may offer the panel's existing regions.
class JnWinDlgPnlCreateElementWithName : public JnWinPnlDlg {
public:
    JnWinDlgPnlCreateElementWithName(Window* pParent, JnPanel* pPanel, int eType, int fAllowExisting);
    ~JnWinDlgPnlCreateElementWithName() override;

    // Creates the element, runs the dialog and answers the element it left: the new one, an
    // existing region chosen, or null when cancelled (the new element is then invalid).
    JnPnlElem* pkRun();
    int fCreated = 0;
    const RyString& rkGetTypeName() const { return m_strTypeName; }

    void OKed() override;
    void Cancelled() override;

private:
    int fAcceptRegion(const RyString& strText);
    void Refuse(const RyString& strText);

    JnPanel* m_pPanel;
    int m_eType;
    int m_fAllowExisting;
    int m_fCombo = 0;
    RyString m_strTypeName;
    JnPnlElem* m_pElem = nullptr;
    SingleLineEdit m_name;
    ComboBox m_regions;
};

// Defines a key code (the key number, 0x4000 for Shift, 0x8000 for Ctrl) for the elements.
class JnWinDlgPnlDefineKey : public JnWinPnlDlg {
public:
    JnWinDlgPnlDefineKey(Window* pParent, const JnContainer<JnPnlElem>& elems, int iPropId, int fHasValue);
    ~JnWinDlgPnlDefineKey() override;
    void OKed() override;

private:
    JnContainer<JnPnlElem> m_elems;
    int m_iPropId;
    CheckBox m_shift, m_ctrl;
    ItemBox<ComboBox, JnEnumEntry> m_keys;
};

// A physical event of an element and the logical event it is mapped to.
struct JnPnlEventPair {
    RyString strName;
    JnCtrlTypeInfo* pDef = nullptr;
    JnPnlElem* pMapped = nullptr;
};

// What the event dialogs share: the two lists, their selection and "&Create Event...".
class JnWinDlgPnlEventBase : public JnWinPnlDlg {
public:
    JnWinDlgPnlEventBase(Window* pParent, JnPnlElem* pElem);
    ~JnWinDlgPnlEventBase() override;

    void Pressed(int iControlId) override;
    void ListBoxSel(ControlEvt& evt) override;

protected:
    // Fills the physical list from the pairs (sorted by name, the first selected) and the
    // logical list from the panel's events.
    void FillLists(std::vector<std::unique_ptr<JnPnlEventPair>> pairs);
    void FillLogical();
    void SelectMapped();
    // The panel's event elements (type 13 under the events element), each once.
    static void GetEvents(JnPnlElem* pElem, std::vector<JnPnlElem*>& out);

    JnPnlElem* m_pElem;
    std::vector<std::unique_ptr<JnPnlEventPair>> m_pairs;
    ItemBox<ListBox, JnPnlEventPair> m_physical;
    ItemBox<ListBox, JnPnlElem> m_logical;
    PushButton m_create;
};

// Maps an element's physical events (its type's control events) to the panel's events.
class JnWinDlgPnlEvent : public JnWinDlgPnlEventBase {
public:
    JnWinDlgPnlEvent(Window* pParent, JnPnlElem* pElem);
    void OKed() override;
};

// Adds a model field: a view of the model, then one of its fields.
class JnWinDlgPnlGetField : public JnWinPnlDlg {
public:
    // Runs the dialog at once.
    JnWinDlgPnlGetField(Window* pParent, JnPnlElem* pRegion);
    ~JnWinDlgPnlGetField() override;

    JnObj* pobjGetField() const { return m_pField; }
    void OKed() override;
    void Cancelled() override;
    void ListBoxSel(ControlEvt& evt) override;

private:
    void FillFields();

    JnPnlElem* m_pRegion;
    JnObj* m_pField = nullptr;
    ItemBox<ComboBox, JnObj> m_views;
    ItemBox<ComboBox, JnObj> m_fields;
};

// The reader of a custom control's events. Custom control files are 16-bit modules that
// cannot be loaded here, so the shipped reader finds none; tests give one of their own.
class IRyVbxPrp {
public:
    virtual ~IRyVbxPrp() = default;
    virtual void SetControlName(const char* pszName) = 0;
    virtual void ProcessFile(const char* pszFile) = 0;
    // The first and following event names; empty after the last.
    virtual RyString GetFirstEventName() = 0;
    virtual RyString GetNextEventName() = 0;
};
// The application's reader (not owned); the shipped one when none was set.
IRyVbxPrp* pkGetVbxPropertyReader();
void SetVbxPropertyReader(IRyVbxPrp* pReader);

// Maps a custom control's events to the panel's events; OK stores the mapping in property
// 179: name="event" pairs separated by one blank.
class JnWinDlgPnlVBXEvtMap : public JnWinDlgPnlEventBase {
public:
    JnWinDlgPnlVBXEvtMap(Window* pParent, JnPnlElem* pElem, const char* pszMapping);
    void OKed() override;
    // The mapping text of the pairs as they stand.
    std::string MappingText() const;
};

// The pictures a panel keeps for its custom controls: properties it owns.
class RyVBXPicMngr {
public:
    RyVBXPicMngr();
    RyVBXPicMngr(const RyVBXPicMngr&) = delete;
    RyVBXPicMngr& operator=(const RyVBXPicMngr&) = delete;
    ~RyVBXPicMngr();
    JnContainer<JnProperty>& rkGetProperties() { return *m_pProps; }

private:
    JnContainer<JnProperty>* m_pProps;
};
