// Controls bound by id to a window: buttons, check and radio buttons, edits, texts and
// pictures, list and combo boxes, the rich edit. A control object binds to the control
// of its id that the window's template (or the window itself) made; its notifications
// reach the window's ButtonClick, EditChange, ListBoxSel and ListBoxClk. Changes made
// through these objects send no notification, except that setting an edit's text sends
// EditChange with the modified flag clear, as on the original platform.
#pragma once

#include "platform/ryguicore/ryevent.h"
#include "platform/ryguicore/rygeom.h"
#include "platform/ryutil/ryresmodule.h"
#include "platform/ryutil/rystring.h"

#include <QPointer>

#include <cstdint>

class QWidget;
class Window;
class Font;
class Icon;
class Bitmap;

// Kinds of controls: the template kinds, and the bars a window makes for itself.
enum : int {
    RY_CTL_TOOLBAR = 100,
    RY_CTL_STATUSBAR = 101,
};

class Control {
public:
    // Binds to the parent's control of that id; Handle is null when it has none.
    Control(Window* pParent, ResID id);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control();

    int GetID() const { return m_iId; }
    HWND Handle() const { return m_pWidget.data(); }
    Window* Parent() const { return m_pParent; }
    // RyResControlKind, RY_CTL_TOOLBAR or RY_CTL_STATUSBAR; 0 when there is no control.
    int Kind() const;

    virtual void SetText(const char* pszText);
    virtual RyString GetText() const;
    // Copies at most iLen - 1 characters and the terminator; answers the count copied.
    int GetText(char* pszBuffer, int iLen) const;
    int GetTextLen() const;
    void Show();
    void Hide();
    void Enable();
    void Disable();
    int isEnabled() const;
    int isVisible() const;
    void SetFocus();
    Dimension GetSize() const;
    Point GetPosition() const;
    Font* ChangeFont(Font* pFont);

    // Edit controls (single- and multi-line, numeric): the modified flag is set by the
    // user's typing and cleared when the text is set through the control object.
    int isEdit() const;
    int isModified() const;
    void SetModified(int fModified);

protected:
    // A control the window makes itself (tool and status bars).
    Control(Window* pParent, int iId, QWidget* pWidget);

private:
    friend class Window;
    struct Plain {};
    // The window's own object for a control that no object is bound to.
    Control(Window* pParent, int iId, Plain);

    Window* m_pParent;
    int m_iId;
    QPointer<QWidget> m_pWidget;
    Font* m_pFont = nullptr;
};

class PushButton : public Control {
public:
    PushButton(Window* pParent, ResID id) : Control(pParent, id) {}
    // Presses the button as the user does: the window receives ButtonClick.
    void Click();
    void SetDefault(int fDefault);
};

class CheckBox : public Control {
public:
    CheckBox(Window* pParent, ResID id) : Control(pParent, id) {}
    void SetChecked(int fChecked);
    int isChecked() const;
};

class RadioButton : public Control {
public:
    RadioButton(Window* pParent, ResID id) : Control(pParent, id) {}
    void SetState(int fOn);
    int GetState() const;
    void SetChecked(int fOn) { SetState(fOn); }
    int isChecked() const { return GetState(); }
};

class SingleLineEdit : public Control {
public:
    SingleLineEdit(Window* pParent, ResID id) : Control(pParent, id) {}
    void SetTextLimit(int iChars);
    int GetTextLimit() const;
    void GetSelection(int& iStart, int& iEnd) const;
    void SetSelection(int iStart, int iEnd);
    void SelectAll() { SetSelection(0, -1); }
    void SetReadOnly(int fReadOnly);
    int isReadOnly() const;
    void Clear() { SetText(""); }
};

// Text with "\r\n" line ends, as the original platform gives it.
class MultiLineEdit : public Control {
public:
    MultiLineEdit(Window* pParent, ResID id) : Control(pParent, id) {}
    void SetReadOnly(int fReadOnly);
    int isReadOnly() const;
    int GetLineCount() const;
    void AppendText(const char* pszText);
    // Text that would pass the limit (in characters, a line end counting one) is cut to
    // fit, whether typed, pasted or set; 0 is no limit.
    void SetTextLimit(int iChars);
    int GetTextLimit() const;
    // Character positions; the end is not part of the selection.
    void GetSelection(int& iStart, int& iEnd) const;
    void SetSelection(int iStart, int iEnd);
    // The selection through the clipboard, and the edit's undo.
    void Cut();
    void Copy();
    void Paste();
    void DeleteSelection();
    int CanUndo() const;
    void Undo();
};

class IntegerEdit : public Control {
public:
    IntegerEdit(Window* pParent, ResID id) : Control(pParent, id) {}
    // The number shown; 0 when the text is not a number.
    int GetValue() const;
    void SetValue(int iValue);
    void SetRange(int iMin, int iMax);
};

class DateEdit : public Control {
public:
    DateEdit(Window* pParent, ResID id) : Control(pParent, id) {}
    void SetDate(int iYear, int iMonth, int iDay);
    void GetDate(int& iYear, int& iMonth, int& iDay) const;
};

class FixedText : public Control {
public:
    FixedText(Window* pParent, ResID id) : Control(pParent, id) {}
};

// A picture frame that shows an icon or a bitmap.
class FixedIcon : public Control {
public:
    FixedIcon(Window* pParent, ResID id) : Control(pParent, id) {}
    void SetIcon(const Icon* pIcon);
    void SetBitmap(const Bitmap* pBitmap);
};

// The items of list and combo boxes: texts, each with a data value.
class BaseListBox : public Control {
public:
    BaseListBox(Window* pParent, ResID id) : Control(pParent, id) {}
    // Adds at the end (at the sorted place in a sorted box); answers the index, -1 on failure.
    int AddString(const char* pszText);
    int InsertString(int iIndex, const char* pszText);
    int DeleteString(int iIndex);
    void Clear();
    int GetCount() const;
    // The current item, -1 when none.
    int GetCurrentIndex() const;
    void ChangeCurrentIndex(int iIndex);
    RyString GetString(int iIndex) const;
    // The first item from iStart + 1 that begins with the text (exactly: equals it),
    // without regard to case; -1 when none.
    int FindString(const char* pszText, int iStart = -1) const;
    int FindStringExact(const char* pszText, int iStart = -1) const;
    void SetItemData(int iIndex, uintptr_t data);
    uintptr_t GetItemData(int iIndex) const;

    // The list's geometry, in device units of its client area (the list itself, without
    // frame or scroll bars): the first item shown, an item's rectangle (0 when there is
    // no such item) and the client size.
    int GetTopIndex() const;
    void SetTopIndex(int iIndex);
    int GetItemRect(int iIndex, RECT& rc) const;
    Dimension GetClientSize() const;
    // The item with the focus rectangle, selected or not; -1 when none.
    int GetCaretIndex() const;
    // Scrolling sideways when the items are wider than the list.
    void SetHorizontalScroll(int fOn);
    // An outline drawn over the list that a second call with the same rectangle removes.
    void InvertOutline(const RECT& rc);
    int fHasOutline(const RECT& rc) const;
};

class ListBox : public BaseListBox {
public:
    ListBox(Window* pParent, ResID id) : BaseListBox(pParent, id) {}
    int GetSelCount() const;
    int isSelected(int iIndex) const;
    void SetSel(int iIndex, int fSelect);
};

class ComboBox : public BaseListBox {
public:
    ComboBox(Window* pParent, ResID id) : BaseListBox(pParent, id) {}
    void SetTextLimit(int iChars);
};

class RichEditControl : public Control {
public:
    RichEditControl(Window* pParent, ResID id) : Control(pParent, id) {}
    void SetReadOnly(int fReadOnly);
    void AppendText(const char* pszText);
};

// A progress bar from 0 to 100.
class ProgressBar : public Control {
public:
    ProgressBar(Window* pParent, ResID id) : Control(pParent, id) {}
    void SetPosition(int iPos);
    int GetPosition() const;
};

// Acting as the user does on a control widget, for scripts: typing replaces the text
// and sets the modified flag; choosing an item sends the box's selection notification.
void RyTypeText(HWND hControl, const char* pszText);
int RyChooseItem(HWND hControl, int iIndex);
void RySetCheck(HWND hControl, int fChecked);
