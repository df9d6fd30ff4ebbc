// Simple controls of every library: a combo box of recently used patterns, plain control,
// edit and changeable text wrappers, edit fields that take only numbers, the owner-drawn
// list boxes, the action diagram's combo box, and three changes made only when needed.
#pragma once

#include "platform/ryutil/rypool.h"
#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rycontrolwin.h"
#include "platform/rygui/rydialog.h"

#include <memory>

// Keeps recently used patterns, most recent first, without duplicates.
class JnLineCombo : public RyControlWindow, public JnClassCount {
public:
    // A drop-down combo box made in the window at the place, with the application font.
    JnLineCombo(Window* pWindow, CvID id, const Point& pos, const Dimension& size);
    // The template's combo box of the dialog.
    JnLineCombo(DialogWindow* pDialog, ResID id);
    ~JnLineCombo() override;
    // The text, moved (or added) to the top and made current.
    void AddPattern(const char* pszText);
    ComboBox* operator->() { return m_pCombo; }

private:
    ComboBox* m_pCombo;
};

class JnWinCtrl : public Control {
public:
    // A control of the layer's kind and flags made in the window at the place.
    JnWinCtrl(Window* pWindow, CvID id, const Point& pos, const Dimension& size, int iKind, UINT uFlags);
    JnWinCtrl(DialogWindow* pDialog, ResID id) : Control(pDialog, id) {}
};

// A bordered single-line edit made in the window, with the application's bold font.
class JnWinEdit : public SingleLineEdit {
public:
    JnWinEdit(Window* pWindow, CvID id, const Point& pos, const Dimension& size, DWORD dwExStyle);
};

// A template's static text on the application's background, in black, shown at once.
class JnWinVarFixedText : public FixedText {
public:
    JnWinVarFixedText(DialogWindow* pDialog, ResID id);
    // Shows " " and the text, only when that differs from what is shown.
    void SetText(const char* pszText) override;
};

// The template's edit, taking digits and '-' only; other characters beep.
class NumericEdit : public RyControlWindow {
public:
    NumericEdit(DialogWindow* pDialog, ResID id);
    ~NumericEdit() override;
    // The text read as atoi does: leading digits with an optional sign, 0 without any.
    int GetNum();
    void SetNum(int iNum);
    SingleLineEdit* operator->() { return m_pEdit; }
    operator SingleLineEdit&() { return *m_pEdit; }

    void KeyDown(KeyEvt& evt) override;

protected:
    // Whether a typed character other than a control character is taken.
    virtual int fAccepts(int iChar) const { return (iChar >= '0' && iChar <= '9') || iChar == '-'; }

private:
    SingleLineEdit* m_pEdit;
};

// Digits only.
class NumberEdit : public NumericEdit {
public:
    NumberEdit(DialogWindow* pDialog, ResID id) : NumericEdit(pDialog, id) {}

protected:
    int fAccepts(int iChar) const override { return iChar >= '0' && iChar <= '9'; }
};

// Owner-drawn list boxes made in the window at (0, 0); each item's data is the owner's.
class JnWinOwnDrawFixedLB : public ListBox, public JnClassCount {
public:
    JnWinOwnDrawFixedLB(Window* pWindow, CvID id);
};
class JnWinOwnDrawFixedHorLB : public ListBox, public JnClassCount {
public:
    JnWinOwnDrawFixedHorLB(Window* pWindow, CvID id);
};
class JnWinOwnDrawVarLB : public ListBox, public JnClassCount {
public:
    JnWinOwnDrawVarLB(Window* pWindow, CvID id);
};
class JnWinOwnDrawVarSingleSelLB : public ListBox, public JnClassCount {
public:
    JnWinOwnDrawVarSingleSelLB(Window* pWindow, CvID id);
};

// The action diagram's drop-down combo box, 78 wide, with the application font.
class JnADCBBX : public ComboBox, public JnClassCount {
public:
    JnADCBBX(Window* pWindow, CvID id);
};

// Adds a text the combo box does not hold yet; null and empty texts are ignored.
void AddString(ComboBox* pCombo, const char* pszText);
// Makes the item current unless it already is.
void ChangeIndex(ListBox* pList, int iIndex);
// Sets the text unless it is null or already shown (over the first 256 bytes).
void SetText(Control* pControl, const char* pszText);
