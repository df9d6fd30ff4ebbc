/*
 * Drives the object browser and the action diagram editor of a running program through the events
 * their windows handle. A function is found as an entry of the browser's tree, selected there and
 * opened by command, and its editor is then looked up by the function's object. A menu init event
 * goes to the browser ahead of a command, with the selection already made. The namespace holds no
 * state: a window, entry or function that isn't found comes back as null. Lines and SelectLine
 * count the same line list, so an index from one fits the other.
 */
#include "program/tests/adeditor_walk.h"

#include "actiondiagram/actdiag/jnadtextitem.h"
#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "program/main/browser/jnbrowserentry.h"
#include "program/main/browser/jnwinobjectbrowser.h"
#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rywindow.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "resources/ids/ui/browser.h"
#include "resources/ids/ui/toolbars.h"
#include "winbase/main/jnwinmdibase.h"

#include <cstring>

namespace adwalk {
JnWinObjectBrowser* pkBrowser(JnWinMDIBase* pFrame)
{
    for (JnWinPalette* p : pFrame->rkGetPaletteWins())
        if (auto* pBrowser = dynamic_cast<JnWinObjectBrowser*>(p)) return pBrowser;
    return nullptr;
}

JnObj* pkFunction(const char* pszName)
{
    for (JnObj* p : pk_TYPE_Function->Objects().Elements())
        if (std::strcmp(p->pszGetName(), pszName) == 0) return p;
    return nullptr;
}

JnWinActionDiagram* pkEditorOf(JnWinMDIBase* pFrame, JnObj* pFunction)
{
    // A cast of null gives null, so no open window and a window of another class look the same to
    // the caller.
    return dynamic_cast<JnWinActionDiagram*>(pFrame->poFindWindowByObj(pFunction, kADEditorKind));
}

JnWinObjectBrowser* pkSelectInBrowser(JnWinMDIBase* pFrame, const char* pszFunction)
{
    JnWinObjectBrowser* pBrowser = pkBrowser(pFrame);
    if (!pBrowser) return nullptr;
    MenuInitEvt before(nullptr);
    pBrowser->Dispatch(before);
    MenuCommandEvt functions(kCmdShowFunctions, 0);
    pBrowser->Dispatch(functions);
    // Functions scoped by their views are shown at the top, by their full names, once the
    // browser shows scoped objects there; the others by their own names.
    JnWinObjectBrowserBox& box = pBrowser->rkGetBox();
    // With "Edit Order" the ending is ".Edit Order", so a full name such as "Sales.Edit Order"
    // matches but "Re-Edit Order" doesn't.
    const std::string strEnd = std::string(".") + pszFunction;
    auto find = [&]() -> JnBoxEntry* {
        JnBoxEntry* pFound = nullptr;
        // The loop runs on after a match, so the last matching entry of the tree wins.
        for (JnBoxEntry* p : box.rkGetTree()) {
            const std::string strName = p->pszGetName();
            if (strName == pszFunction || (strName.size() > strEnd.size() &&
                                           strName.compare(strName.size() - strEnd.size(), strEnd.size(), strEnd) == 0))
                pFound = p;
        }
        return pFound;
    };
    JnBoxEntry* pEntry = find();
    // Showing scoped functions at the top is tried only when the first search fails; the tree is
    // then searched afresh.
    if (!pEntry) {
        MenuInitEvt again(nullptr);
        pBrowser->Dispatch(again);
        MenuCommandEvt scoped(kCmdShowScopedAtTop, 0);
        pBrowser->Dispatch(scoped);
        pEntry = find();
    }
    if (!pEntry) return nullptr;
    box.SetCurrentSelected(pEntry);
    // Sent after the selection, so the browser handles it with this entry current and the caller
    // can send a command next.
    MenuInitEvt init(nullptr);
    pBrowser->Dispatch(init);
    return pBrowser;
}

JnWinActionDiagram* pkOpenInBrowser(JnWinMDIBase* pFrame, const char* pszFunction)
{
    JnWinObjectBrowser* pBrowser = pkSelectInBrowser(pFrame, pszFunction);
    if (!pBrowser) return nullptr;
    MenuCommandEvt editor(kCmdEditor, 1);
    pBrowser->Dispatch(editor);
    return pkEditorOf(pFrame, pkFunction(pszFunction));
}

std::vector<std::string> Lines(JnWinActionDiagram& editor)
{
    std::vector<std::string> lines;
    JnADTextItemList& list = editor.rkGetLines();
    for (int i = 0; i < list.iGetLength(); ++i) {
        JnADTextItem* p = list.pkGet(i);
        char sz[512];
        p->GetFlatText(sz, sizeof sz, 0);
        // Trailing blanks go, so callers can compare with plain text; a closing line's text is
        // dropped for the slash.
        std::string str(sz);
        while (!str.empty() && str.back() == ' ') str.pop_back();
        lines.push_back(std::to_string(p->iGetDepth()) + (p->fIsClosing() ? " /" : " " + str));
    }
    return lines;
}

void SelectLine(JnWinActionDiagram& editor, int iLine)
{
    ListBox* pList = editor.rkGetBox().pkList();
    // The flag is set on every line, which clears whatever was selected before.
    for (int k = 0; k < pList->GetCount(); ++k) pList->SetSel(k, k == iLine);
    pList->ChangeCurrentIndex(iLine);
    editor.SetCurrentLine(editor.rkGetLines().pkGet(iLine));
    editor.SetInsertMode(editor.rkGetLines().pkGet(iLine));
}

void Command(JnWinActionDiagram& editor, int iId)
{
    MenuCommandEvt evt(iId, 0);
    editor.Dispatch(evt);
}
} // namespace adwalk
