// ActiveX elements in the designer. No control is hosted here: the control object stands a
// framed box in the control's place with the class name, its class id and "ActiveX controls
// cannot run here", moved, sized and selected like any control, and the element keeps its
// stored state (297, 318, 319) as it was. Also the insertion of a control, the name of a
// component's new field (CCtrlNameDlg) and the property palette's ActiveX device.
#pragma once

#include "panel/win/jninputdevice.h"
#include "panel/win/jnwinctrlobj.h"
#include "panel/win/jnwinpnlelem.h"
#include "winbase/dialogs/jnwindialog.h"

#include "platform/oleaut/oaregstore.h"
#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/rystring.h"

#include <memory>
#include <string>
#include <unordered_map>

class JnPanel;
class JnPnlElem;
class RyActiveXControl;
class RyCMObjectBase;

// The control object of an ActiveX element: owns the control (never loaded here) and the
// placeholder window.
class RyActiveXWinCtrlObj : public JnWinCtrlObj {
public:
    RyActiveXWinCtrlObj();
    // Hides the window, closes and deletes the control.
    ~RyActiveXWinCtrlObj() override;
    using JnWinCtrlObj::fCreate;
    // Reads 318, 319, 297 and 125 of the element, lists the state file, lets the control
    // create itself (it never can) and shows the placeholder. A new control ("...NEW...") is
    // named from its class name (311) with 1, 2, ... appended, made an identifier; the name
    // goes into the panel's control name map. Answers whether a control was created: 0.
    int fCreate(HWND hParent, const char* pszClsid, const char* pszClassName, const char* pszText, DWORD dwStyle, int x,
                int y, int cx, int cy, JnWinPnlElem* pWinElem);
    // The context menu's ActiveX commands (33380 to 33385); non-zero when the element changed.
    int OnCommand(int iCommand);
    // The property sheet (mode 1) or the event page (mode 2); 0 when cancelled.
    int EditProperties(int iMode);
    int EditCustomProperties();
    Point ptMove(int x, int y) override;
    Dimension dimResize(int cx, int cy) override;
    // A size the control took by its own means becomes property 1.
    void OnSize(int cx, int cy) override;
    void OnWindowPosChanging(void* pPos) override;
    RyActiveXControl* pkGetControl() const { return m_pControl.get(); }
    // The placeholder's text: class name, class id, and the text that no control runs here.
    static std::string PlaceholderText(const char* pszClassName, const char* pszClsid);

private:
    std::unique_ptr<RyActiveXControl> m_pControl;
};

// The window element of an ActiveX element on Windows panels and pages.
class RyActiveXWinPnlElem : public JnWinPnlElem {
public:
    RyActiveXWinPnlElem(JnWinPanel* pView, JnWinPnlElem* pParent, Window* pWindow, JnPnlElem* pElem, int fTerminal);
    ~RyActiveXWinPnlElem() override;
    // The window element that shows the element now; null when none does.
    static RyActiveXWinPnlElem* pkShowing(const JnPnlElem* pElem);
    void Create(int x, int y, int cx, int cy) override;
    // The first call after creation does nothing; later ones as every window element.
    void Reset() override;
    void Resize(int cx, int cy) override;
    void Move(int x, int y) override;
    int fCreationFailed() const { return m_fCreationFailed; }
    RyActiveXWinCtrlObj* pkGetActiveXCtrl() const;

private:
    static std::unordered_map<const JnPnlElem*, RyActiveXWinPnlElem*>& Showing();
    int m_fCreationFailed = 0;
    int m_fSkippedFirstReset = 0;
};

// The property palette's device of properties 297, 318 and 319: mode 1 the property page,
// 2 the event page. With no control loaded, browsing changes nothing.
class RyInputDevActiveXProps : public JnInputDevice {
public:
    RyInputDevActiveXProps(Control* pControl, const std::vector<JnPnlElem*>& elems, int iPropId, int iMode);
    int fBrowse() override;
    int iGetMode() const { return m_iMode; }

private:
    int m_iMode;
};

// "Enter control name" (dialog 130): a name unique among the panel's control names; a
// repeated one shows "Control name must be unique to panel" in red and keeps the dialog open.
class CCtrlNameDlg : public JnWinDialog {
public:
    CCtrlNameDlg(Window* pParent, JnPanel* pPanel);
    ~CCtrlNameDlg() override;
    RyString m_strName;
    RyString m_strMessage;

    // The fields written and the name box focused; before the dialog is shown.
    int OnInitDialog();
    void OKed() override;
    // The name box took the focus: the message goes.
    void NameFocused();
    // The message's colour: red while there is a message.
    int fMessageIsRed() const;

private:
    void WriteFields();
    JnPanel* m_pPanel;
    SingleLineEdit m_name;
    FixedText m_message;
    std::unique_ptr<QObject> m_pFocusWatch;
};

// Lets the developer choose a control class and makes an ActiveX element for it on the
// element's panel (one undo step); null when cancelled.
JnPnlElem* pkInsertActiveXControl(Window* pWindow, int eType, JnPnlElem* pElem, Window* pCanvas,
                                  const RyTypeLibStore& store = RyProgramTypeLibStore());
// A class id of 32 hexadecimal digits is first rewritten to the braced form; whether the
// registration store has "CLSID"\<class id>.
int fIsClsidRegistered(RyString& strClsid, const RyTypeLibStore& store = RyProgramTypeLibStore());
// A component dropped on a region: a field object for it (found or made, under a unique
// control name) and the region's field made for it with the component, holding its ActiveX
// element; null when cancelled, when the component has no class id or the element is no
// region.
JnPnlElem* pkCreateComponentField(RyCMObjectBase* pComponent, JnPnlElem* pRegion);
// The component's scoped name after its first "." with 1, 2, ... appended until neither a
// control name of the panel nor a field object's name; then the name dialog. 0 when
// cancelled (the name emptied).
int fGetUniqueControlName(JnPanel* pPanel, RyCMObjectBase* pComponent, RyString& strName);
// The base of a new control's generated name: the text after the first ".", else all of it.
std::string ControlNameBase(const char* pszScopedName);
