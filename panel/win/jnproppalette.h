// The panel designer's property palette: the floating window that lists every property that
// applies to the elements selected on the canvas or in the element palette, with its value
// and where the value comes from (its flag), and lets the developer type, pick, browse,
// reset or drop a value. Every change goes through the panel model's user edits, each after
// a new undo step on the panel. The palette's value row holds an input device for the grid's
// current property (jninputdevice.h).
#pragma once

#include "panel/win/jninputdevice.h"

#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rymenu.h"
#include "winbase/dialogs/jnwinpalette.h"

#include <memory>
#include <string>
#include <vector>

class JnControlState;
class JnPanel;
class JnPnlDevice;
class JnPnlElem;
class JnPropTypeInfo;
class JnWinDevEdit;
class JnWinHgrid;

// What the palette asks of the designer window and of its device editor.
class JnPropPaletteSite {
public:
    virtual ~JnPropPaletteSite() = default;
    // The designer's layout is read-only: values cannot be changed.
    virtual int fIsReadOnly() { return 0; }
    // The device editor is busy (loading or refreshing): selections are not followed.
    virtual int fIsDevEditBusy() { return 0; }
    // An element changed (NotifyElementChanged for a single selection, else
    // NotifyElementRedraw), or its control state changed.
    virtual void NotifyElementChanged(JnPnlElem*) {}
    virtual void NotifyElementRedraw(JnPnlElem*) {}
    virtual void NotifyObjectChanged(JnPnlElem*) {}
    // Redraws the designer's z-ordered windows.
    virtual void RedrawZOrder() {}
    // Takes from the canvas selection the window elements of the element that are no longer
    // shown (property 32 is 0).
    virtual void RemoveHiddenFromSelection(JnPnlElem*) {}
    // The device editor's select-element operation, show-or-hide of either palette, create
    // event.
    virtual void SelectFromPalette(JnPnlElem*, int /*fAdd*/, int /*fLast*/) {}
    virtual void TogglePalette() {}
    virtual void TogglePropertyPalette() {}
    virtual void CreateEvent() {}
    // The palette is going.
    virtual void PaletteDestroyed() {}
};

// The device editor's part of the site: its canvas and its view's elements.
class JnDevEditPaletteSite : public JnPropPaletteSite {
public:
    explicit JnDevEditPaletteSite(JnWinDevEdit* pEdit) : m_pEdit(pEdit) {}
    int fIsDevEditBusy() override;
    void NotifyElementChanged(JnPnlElem* pElem) override;
    void NotifyElementRedraw(JnPnlElem* pElem) override;
    void NotifyObjectChanged(JnPnlElem* pElem) override;
    void RemoveHiddenFromSelection(JnPnlElem* pElem) override;
    // The canvas and the element palette select the element the palette moved to.
    void SelectFromPalette(JnPnlElem* pElem, int fAdd, int fLast) override;
    void TogglePalette() override;
    void TogglePropertyPalette() override;
    void CreateEvent() override;

private:
    JnWinDevEdit* m_pEdit;
};

// The thin floating palette on dialog 1635; it takes no drops of its own.
class JnPropPalette : public JnWinPalette {
public:
    JnPropPalette(const char* pszCaption);
    void FitToParent(Dimension size) override { JnWinPalette::FitToParent(size); }
    int fCanDrop(POINT) override { return 0; }
    int fDrop(POINT) override;
    // Saves the palette's state and hides it; never destroys it.
    void Close(Event& evt) override;
};

// The appearance an element had when the grid was filled: its control state and the
// current variant, language and level.
struct JnPEAppearance {
    int iState = -1;
    long lVariant = 0;
    long lLanguage = 0;
    long lLevel = 0;
    bool operator==(const JnPEAppearance&) const = default;
};

class JnWinDlgPrpPalette : public JnPropPalette {
public:
    // The site (not owned) stands for the designer window and its device editor; the help id
    // is 1635 for a panel, 1895 for a page, 1815 for a report.
    JnWinDlgPrpPalette(JnPropPaletteSite* pSite, int iHelpId, const char* pszCaption);
    ~JnWinDlgPrpPalette() override;

    // The device of the layout's panel, given by the device editor.
    void SetDevice(JnPnlDevice* pDevice) { m_pDevice = pDevice; }

    // ---- the palette's operations
    // A selection change: see the class comment in the source.
    void SelectElement(JnPnlElem* pElem, int fAdd, int fLast);
    // Refills the grid; the property stays the current row (null: the first row).
    void ListProperties(JnPropTypeInfo* pKeep);
    // The value text and flag character of one property over the selection.
    char cGetValueFlag(int iPropId, std::string& strValue);
    // Whether the property is listed for the element.
    static int fIsPropertyShown(int iPropId, JnPanel* pPanel, JnPnlElem* pElem);
    int fApplyValue();
    void CancelEdit();
    void ResetValue();
    int fBrowseValue();
    void SelectParent();
    void ShowChildrenMenu();
    void SetControlState(int iStateId);
    void SyncStateCombo();
    void FillStateCombo();
    void ShowValueControls(JnPropTypeInfo* pRow);
    void ArrangeValueRow();
    void ElementChanged(JnPnlElem* pElem);
    // Sets a model object (drag kind 1) or a panel element (kind 8) dropped on the value
    // field as the current property's value of the lead element.
    int fDropObject(JnObj* pObj, const char* pszRefText);
    int fDropElement(JnPnlElem* pElem);
    // Whether such a drop on the value field is taken.
    int fCanDropObject(JnObj* pObj);
    int fCanDropElement(JnPnlElem* pElem);
    // A change of the system colours: a new button-face background, the grid in the window
    // colour again.
    LRESULT Dispatch(Event& evt) override;
    const Brush* pkGetBackBrush() const { return m_pBackBrush.get(); }

    // ---- what the palette shows
    const std::vector<JnPnlElem*>& rkGetSelection() const { return m_selection; }
    JnPnlElem* pkGetLead() const { return m_selection.empty() ? nullptr : m_selection.front(); }
    JnWinHgrid* pkGetGrid() const { return m_pGrid.get(); }
    JnInputDevice* pkGetInputDevice() const { return m_pInputDevice.get(); }
    // The current row's property, null when none.
    JnPropTypeInfo* pkGetCurrentRow() const;
    // The rows as the grid holds them: property ids, flags and value texts.
    struct RowView {
        int iPropId;
        std::string strName;
        char cFlag;
        std::string strValue;
    };
    std::vector<RowView> Rows() const;
    SingleLineEdit& rkGetValueText() { return m_valueText; }
    ComboBox& rkGetValueList() { return m_valueList; }
    ComboBox& rkGetStateList() { return m_stateList; }
    PushButton& rkGetButton(int iId);

    // ---- events
    void ButtonClick(ControlEvt& evt) override;
    void ListBoxSel(ControlEvt& evt) override;
    void Activate(Event& evt) override;
    void ReSize(ReSizeEvt& evt) override;
    void Close(Event& evt) override;
    void GridDoubleClick() override;
    void GridPopUp(Point point) override;
    void DoPopUp(Point point) override;
    int fmyMenuCommand(int iItemId) override;
    int iGetDialogHelpID() override;
    int fCanDrop(POINT pt) override;
    int fDrop(POINT pt) override;
    void OKed() override;
    void Cancelled() override;
    Dimension MinimumSize() override;

private:
    struct Row {
        JnPropTypeInfo* pType;
        char cFlag;
        std::string strValue;
    };
    void FillGrid(const std::vector<JnPropTypeInfo*>& props, JnPropTypeInfo* pKeep);
    void RewriteCurrentRow();
    void RecordLead();
    void ReportRefused(const JnIndResults& results, JnPropTypeInfo* pType);
    int fStateChosenOrReport();
    void SelectSibling(int iStep);
    void SelectOwn(JnPnlElem* pElem);
    int fIsReport() const;
    void SetButtonTexts();

    JnPropPaletteSite* m_pSite;
    int m_iHelpId;
    ComboBox m_valueList;
    ComboBox m_stateList;
    std::vector<JnControlState*> m_states;
    std::vector<JnPnlElem*> m_selection;
    // The grid's rows as filled, in grid order.
    std::vector<Row> m_rows;
    int m_fFilling = 0;
    unsigned short m_wLeadChange = 0;
    JnPEAppearance m_leadAppearance;
    std::unique_ptr<JnWinHgrid> m_pGrid;
    JnPnlDevice* m_pDevice = nullptr;
    std::unique_ptr<JnInputDevice> m_pInputDevice;
    Accel m_accel;
    int m_xValueField = 0;
    int m_yValueField = 0;
    int m_fIgnoreSelection = 0;
    int m_fBrowsing = 0;
    SingleLineEdit m_valueText;
    PushButton m_browse;
    PushButton m_apply;
    PushButton m_cancel;
    PushButton m_reset;
    PushButton m_parent;
    PushButton m_children;
    Menu m_childrenMenu;
    std::vector<JnPnlElem*> m_childItems;
    Menu m_pathMenu;
    std::vector<std::unique_ptr<Menu>> m_pathSubMenus;
    std::unique_ptr<Brush> m_pBackBrush;
    void ApplyColours();
};

// The caption the device editor gives the palette for its panel's device type.
const char* pszPropertyPaletteCaption(JnPanel* pPanel);
