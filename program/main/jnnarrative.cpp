// The narrative editor window and its printing.
#include "program/main/jnnarrative.h"

#include "program/srcedit/rysrcchildframe.h"

#include "winbase/error/jnprinter.h"
#include "winbase/main/jnwinmdibase.h"
#include "repository/utils/jnapplication.h"

#include "platform/ryguicore/rytextctl.h"
#include "platform/ryutil/ryresource.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "resources/ids/msglog.h"
#include "resources/ids/ui/largeprop.h"
#include "resources/ids/ui/toolbars.h"

#include <QWidget>

#include <memory>

namespace {
// One number serves as the resource ID of a new window and as the kind by which an open one is
// found, so the two uses must stay in step.
constexpr int kNarrativeKind = kMenuNarrativeEditor;

// The window's edit as the object's text operations take it.
class EditText : public TextControl {
public:
    explicit EditText(MultiLineEdit& edit) : m_edit(edit) {}
    void SetText(const char* pszText) override { m_edit.SetText(pszText); }
    RyString GetText() const override { return m_edit.GetText(); }
    int GetTextLen() const override { return m_edit.GetTextLen(); }

private:
    // Held by reference: the adapter must not outlive the edit. Both users here make it on the
    // stack for a single call.
    MultiLineEdit& m_edit;
};

// A property passed in wins, then the object's own narrative, then the inherited one. The result
// is null when there is none of these.
JnLargeProperty* NarrativeOf(JnObj* pObj, JnLargeProperty* pProp)
{
    if (pProp || !pObj) return pProp;
    JnLargeProperty* pOwn = pObj->pkGetLargeProperty(LP_NARRATIVE);
    return pOwn ? pOwn : pObj->pkGetInheritedLargeProperty(LP_NARRATIVE);
}
} // namespace

// The base class gets the property, but the text shown is loaded through the object. Without an
// object nothing is loaded here.
JnNarrative::JnNarrative(JnObj* pObj, JnLargeProperty* pProp, ResID id)
    : JnWinMultiLineEditorWin(id, NarrativeOf(pObj, pProp), pObj)
{
    if (pObj) {
        EditText text(Edit());
        pObj->LoadToCtrl(LP_NARRATIVE, &text, 0);
    }
    Show();
    Update();
}

// Returns 0 when the window has no object, otherwise the result of the object's own save.
int JnNarrative::fStoreText()
{
    JnObj* pObj = pkGetObject();
    if (!pObj) return 0;
    EditText text(Edit());
    return pObj->SaveFromCtrl(LP_NARRATIVE, &text);
}

void JnNarrative::PrintView()
{
    // What is printed comes from the stored property and not from the edit, so unsaved typing has
    // to be saved first.
    if (fHasBeenChanged()) fSave();
    JnLargeProperty* pProp = pLrgProp();
    // The text arrives as an array this method must free, hence the array form of the pointer. No
    // property or no text ends the printing before a job is made.
    std::unique_ptr<char[]> pText(pProp ? pProp->pszGetText() : nullptr);
    if (!pText) return;
    RyString strText = pText.get();
    strText += RyResText(kTxtCarriageReturn);
    strText += RyResText(kTxtCarriageReturn);
    JnWinMDIBase* pFrame = JnAppMainFrame();
    RyPrinter job(pFrame ? pFrame->Handle() : nullptr, pFrame ? pFrame->pkPrinter() : nullptr, RyPrinter::Narrative,
                  pFrame);
    if (job.fGetIsOk() && job.StartDocument(RyResText(kTxtNarrativeReport))) job.SetTextFlags(RyPrinter::kExpandTabs);
    // Each line ends in a carriage return and the character after it; what follows the last
    // one is not printed, hence the two added.
    int iStart = 0;
    // With "ab\r\ncd\r\n" the first return is at 2, so "ab" is printed and the start moves to 4;
    // the next is at 6, which prints "cd".
    for (int iCr; (iCr = strText.Find('\r', iStart)) >= 0; iStart = iCr + 2)
        job.Print(strText.Mid(iStart, iCr - iStart), nullptr, 1, 0);
}

void JnNarrative::ActivateBars(int fActive)
{
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->ActivateBar(kCmdBarNarrativeEditor, fActive);
}

// Keeps to one narrative window per object: an open one is raised, shown and returned, and a new
// one is made only when the frame finds none. Without a main frame there is no search.
Window* JnCreateNarrative(JnObj* pObj)
{
    if (!pObj) return nullptr;
    JnWinMDIBase* pFrame = JnAppMainFrame();
    if (Window* pOpen = pFrame ? pFrame->poFindWindowByObj(pObj, kNarrativeKind) : nullptr) {
        if (QWidget* pTop = pOpen->Handle()) pTop->raise();
        pOpen->Show();
        return pOpen;
    }
    return new JnNarrative(pObj, nullptr, ResID(kNarrativeKind));
}

Window* JnCreateSourceEditor(JnObj* pObj) { return JnOpenSourceEditor(pObj); }
