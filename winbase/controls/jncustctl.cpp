// The simple controls.
#include "winbase/controls/jncustctl.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryguicore/rymodal.h"
#include "winbase/utils/stock.h"

#include <QLabel>
#include <QPalette>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {
const char* const kSource = "Src\\Controls\\Custctl";
// Texts are compared over this many bytes before they are set.
constexpr size_t kCompared = 256;

// The window, once it holds a new control of the id.
Window* WithItem(Window* pWindow, int iId, int iKind, UINT uFlags, const Rectangle& place)
{
    // The control must exist before the base constructor binds to its id, and that constructor
    // runs ahead of any body. Returning the window lets this call sit inside the initializer; a
    // null window passes through with nothing made.
    if (pWindow) pWindow->CreateItem(iId, iKind, uFlags, place);
    return pWindow;
}

Rectangle Place(const Point& pos, const Dimension& size) { return Rectangle(pos, size); }

int fSameText(const Control* pControl, const char* pszText)
{
    // The comparison ends at the first difference, at the terminator or after kCompared bytes. Two
    // texts that first differ at byte 300 therefore count as the same. Both pointers must be
    // valid, so callers test for null first.
    return std::strncmp(pControl->GetText().c_str(), pszText, kCompared) == 0;
}
} // namespace

// ---- JnLineCombo ----

JnLineCombo::JnLineCombo(Window* pWindow, CvID id, const Point& pos, const Dimension& size)
    : RyControlWindow(new ComboBox(WithItem(pWindow, id, RYC_COMBO, RYF_DROPDOWN, Place(pos, size)), ResID(id)), 64)
{
    // The cast is sound because both constructors hand a ComboBox to the base in their
    // initializer. This object owns it and deletes it in the destructor.
    m_pCombo = static_cast<ComboBox*>(GetWrappedControl());
    m_pCombo->ChangeFont(AppFont);
}

JnLineCombo::JnLineCombo(DialogWindow* pDialog, ResID id) : RyControlWindow(new ComboBox(pDialog, id), 0)
{
    m_pCombo = static_cast<ComboBox*>(GetWrappedControl());
    m_pCombo->ChangeFont(AppFont);
}

JnLineCombo::~JnLineCombo() { delete m_pCombo; }

void JnLineCombo::AddPattern(const char* pszText)
{
    if (!pszText) return;
    // The old copy goes before the insertion, while its index still holds. With A, B, C in the
    // list, adding B deletes index 1 and inserts at 0, giving B, A, C. A text not found is simply
    // inserted at the top.
    int iOld = m_pCombo->FindStringExact(pszText);
    if (iOld >= 0) m_pCombo->DeleteString(iOld);
    m_pCombo->InsertString(0, pszText);
    m_pCombo->ChangeCurrentIndex(0);
}

// ---- plain wrappers ----

JnWinCtrl::JnWinCtrl(Window* pWindow, CvID id, const Point& pos, const Dimension& size, int iKind, UINT uFlags)
    : Control(WithItem(pWindow, id, iKind, uFlags, Place(pos, size)), ResID(id))
{
}

JnWinEdit::JnWinEdit(Window* pWindow, CvID id, const Point& pos, const Dimension& size, DWORD)
    : SingleLineEdit(WithItem(pWindow, id, RYC_EDIT, 0, Place(pos, size)), ResID(id))
{
    ChangeFont(AppBoldFont);
}

JnWinVarFixedText::JnWinVarFixedText(DialogWindow* pDialog, ResID id) : FixedText(pDialog, id)
{
    // The cast yields null when the widget is not a QLabel; the colours are then skipped and the
    // control is still shown.
    if (auto* p = qobject_cast<QLabel*>(Handle())) {
        QPalette palette = p->palette();
        if (AppBackBrush) palette.setColor(QPalette::Window, AppBackBrush->GetColor().ToQt());
        palette.setColor(QPalette::WindowText, Qt::black);
        p->setPalette(palette);
        // A child widget does not paint its palette's Window colour by itself; without this the
        // background set above would not appear.
        p->setAutoFillBackground(true);
    }
    Show();
}

void JnWinVarFixedText::SetText(const char* pszText)
{
    RY_ASSERT_AT(pszText, 116, return);
    // The space is added before comparing because the control holds the text with it. "Ready" is
    // compared as " Ready"; comparing the bare text would find a difference on each call.
    const std::string strShown = std::string(" ") + pszText;
    // The qualified name reaches the base version; an unqualified call would come back into this
    // override.
    if (!fSameText(this, strShown.c_str())) FixedText::SetText(strShown.c_str());
}

// ---- number fields ----

NumericEdit::NumericEdit(DialogWindow* pDialog, ResID id)
    : RyControlWindow(pDialog ? new SingleLineEdit(pDialog, id) : nullptr, 0)
{
    // Set before the assertion can return, so that without a dialog the member is null rather than
    // indeterminate. GetNum then answers 0 and SetNum does nothing.
    m_pEdit = static_cast<SingleLineEdit*>(GetWrappedControl());
    RY_ASSERT_AT(pDialog, 31, return);
}

NumericEdit::~NumericEdit() { delete m_pEdit; }

void NumericEdit::KeyDown(KeyEvt& evt)
{
    const int iChar = evt.GetChar();
    // Control characters such as Backspace (8) and Enter (13) pass first, so editing keeps
    // working. The rest is put to the virtual fAccepts, which is how NumberEdit refuses '-'
    // without its own KeyDown. A refused key gets no default handling. The test sees one
    // character, not its place, so "12-3" can be typed and GetNum reads it as 12.
    if (iChar < 0x20 || iChar == 0x7F || fAccepts(iChar))
        DefaultHandling(evt);
    else
        RyGetModalService()->Beep();
}

int NumericEdit::GetNum()
{
    if (!m_pEdit) return 0;
    char szText[33];
    m_pEdit->GetText(szText, sizeof szText);
    return std::atoi(szText);
}

void NumericEdit::SetNum(int iNum)
{
    if (m_pEdit) m_pEdit->SetText(std::to_string(iNum).c_str());
}

// ---- owner-drawn list boxes and the action diagram's combo box ----

JnWinOwnDrawFixedLB::JnWinOwnDrawFixedLB(Window* pWindow, CvID id)
    : ListBox(WithItem(pWindow, id, RYC_LIST, RYF_OWNERDRAW | RYF_MULTISEL, Rectangle()), ResID(id))
{
}

JnWinOwnDrawFixedHorLB::JnWinOwnDrawFixedHorLB(Window* pWindow, CvID id)
    : ListBox(WithItem(pWindow, id, RYC_LIST, RYF_OWNERDRAW | RYF_MULTISEL, Rectangle(0, 0, 400, 400)), ResID(id))
{
    SetHorizontalScroll(1);
}

JnWinOwnDrawVarLB::JnWinOwnDrawVarLB(Window* pWindow, CvID id)
    : ListBox(WithItem(pWindow, id, RYC_LIST, RYF_OWNERDRAW | RYF_MULTISEL, Rectangle()), ResID(id))
{
    SetHorizontalScroll(1);
}

// Leaves out RYF_MULTISEL, which the three list boxes above pass.
JnWinOwnDrawVarSingleSelLB::JnWinOwnDrawVarSingleSelLB(Window* pWindow, CvID id)
    : ListBox(WithItem(pWindow, id, RYC_LIST, RYF_OWNERDRAW, Rectangle()), ResID(id))
{
}

JnADCBBX::JnADCBBX(Window* pWindow, CvID id)
    : ComboBox(WithItem(pWindow, id, RYC_COMBO, RYF_DROPDOWN, Rectangle(0, 0, 78, 24)), ResID(id))
{
    ChangeFont(AppFont);
}

// ---- changes made only when needed ----

void AddString(ComboBox* pCombo, const char* pszText)
{
    if (!pCombo || !pszText || !*pszText) return;
    // A text already present keeps its place, unlike in JnLineCombo::AddPattern, which moves it to
    // the top.
    if (pCombo->FindStringExact(pszText) < 0) pCombo->AddString(pszText);
}

void ChangeIndex(ListBox* pList, int iIndex)
{
    if (pList && pList->GetCurrentIndex() != iIndex) pList->ChangeCurrentIndex(iIndex);
}

void SetText(Control* pControl, const char* pszText)
{
    // The null tests must come first, since fSameText dereferences both arguments. An empty text
    // is set like any other and clears the control.
    if (pControl && pszText && !fSameText(pControl, pszText)) pControl->SetText(pszText);
}
