// The object commands of a palette, carried out through the application's callbacks.
#include "actiondiagram/variable/ryobjpalette.h"

#include "actiondiagram/main/ryactdgmdllcallbacks.h"
#include "actiondiagram/variable/ryvarpalette.h"

#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/ui/browser.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/toolbars.h"
#include "winbase/main/jnwinmdibase.h"

#include "repository/metadata/jnknowntypes.h"

namespace {
// The cast gives null both when there are no callbacks and when they are of another kind, so
// fObjectCommand tests the pointer before each use.
RyActDgmDllCallbacks* pkCallbacks() { return dynamic_cast<RyActDgmDllCallbacks*>(pkRepoCallbacks()); }

void FocusFrame()
{
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->SetFocus();
}

// The commands whose flags the palette sets; all off before the objects speak.
constexpr int kObjectCommands[] = {kCmdDetails,
                                   kCmdNarrative,
                                   kCmdEditor,
                                   kCmdAddToList,
                                   kCmdAddToFavourites,
                                   kCmdDependencies,
                                   kCmdVariablePalette,
                                   kCmdInheritancePath,
                                   kCmdObjectPropertiesEditor,
                                   kCmdObjectInformation,
                                   kCmdDifference,
                                   kCmdGenerate,
                                   kCmdInspect};
} // namespace

RyObjPalette::RyObjPalette(const char* pszCaption, int iType)
    : JnWinPalette(pszCaption, static_cast<DWORD>(iType), nullptr, kDlgObjectBrowser, nullptr)
{
}

// A derived palette overrides this to supply its selection. With this version the container stays
// as passed, so fObjectCommand works on an empty one.
void RyObjPalette::GetSelectedObjects(JnContainer<JnObj>&) {}

// Fetches the selection anew on each call through the virtual GetSelectedObjects. The result tells
// only whether the id belongs here: a known id returns 1 even when no object qualified or the
// callbacks are null, and an id not listed in the switch returns 0.
int RyObjPalette::fObjectCommand(int iId)
{
    JnContainer<JnObj> objects;
    GetSelectedObjects(objects);
    RyActDgmDllCallbacks* pCallbacks = pkCallbacks();
    JnObj* pSingle = objects.iGetLength() == 1 ? objects.PeekHead() : nullptr;
    // Stays null for an empty selection, for two or more objects and for one that is not stored;
    // the commands that need exactly one object then do nothing.
    if (pSingle && !pSingle->fIsStored()) pSingle = nullptr;
    switch (iId) {
    case kCmdInspect: {
        JnContainer<JnObj> stored;
        // Unstored objects are dropped first, so a selection made up only of them opens nothing
        // and leaves the focus where it is.
        for (JnObj* p : objects)
            if (p->fIsStored()) stored.AddToTail(p);
        if (stored.iGetLength() && pCallbacks) {
            JnWinMDIBase* pFrame = JnAppMainFrame();
            pCallbacks->ShowTripleEditorObjects(pFrame ? pFrame->pkFindInspector(nullptr) : nullptr, stored, 0);
            FocusFrame();
        }
        return 1;
    }
    case kCmdGenerate:
        for (JnObj* p : objects)
            if (p->fIsStored() && p->fGenObjType() && pCallbacks) pCallbacks->GenerateObject(p);
        return 1;
    case kCmdDetails:
        // The palette is redrawn only when the callback reports a nonzero result.
        if (pSingle && pCallbacks && pCallbacks->fShowObjectDetails(pSingle, this)) DrawAll(1);
        return 1;
    case kCmdNarrative:
        for (JnObj* p : objects)
            if (p->fIsStored() && p->fHasNarrative()) p->EditNarrative();
        FocusFrame();
        return 1;
    case kCmdEditor:
        // Being stored is not required here, which matches how SetObjectFlags sets kCmdEditor.
        for (JnObj* p : objects)
            if (p->iCanEditDiagram()) p->EditDiagram();
        FocusFrame();
        return 1;
    case kCmdObjectInformation:
        if (pSingle && pCallbacks) pCallbacks->ShowObjectInfo(pSingle, 0);
        return 1;
    case kCmdDifference: return 1;
    case kCmdObjectPropertiesEditor:
        for (JnObj* p : objects)
            if (p->fIsStored() && pCallbacks) pCallbacks->pkCreateWinObjPrp(p);
        return 1;
    case kCmdInheritancePath:
        for (JnObj* p : objects)
            if (p->fIsStored() && pCallbacks) pCallbacks->pkCreateWinInheritancePath(p);
        return 1;
    case kCmdDependencies:
        // The callback gets the address of a local container, which is gone once this method
        // returns.
        if (pCallbacks) pCallbacks->pkCreateDependencyBrowser(&objects);
        return 1;
    case kCmdAddToList:
        if (pCallbacks) pCallbacks->AddObjectsToList(this, &objects);
        return 1;
    case kCmdVariablePalette: pkRyOpenVariablePalette(objects); return 1;
    default: return 0;
    }
}

// Each object overwrites the flags set by the one before. With a stored function followed by a
// stored field, kCmdVariablePalette ends at 0; in the reverse order it ends at 1.
void RyObjPalette::SetObjectFlags(JnContainer<JnObj>& objects)
{
    MenuFlagsArray& flags = GetFlags();
    for (int iId : kObjectCommands) flags[iId] = 0;
    // An empty selection leaves with the flags just cleared, so none keeps a value from an earlier
    // selection.
    if (!objects.iGetLength()) return;
    for (JnObj* p : objects) {
        const int fStored = p->fIsStored() ? 1 : 0;
        for (int iId : {kCmdDetails, kCmdInheritancePath, kCmdObjectPropertiesEditor, kCmdObjectInformation,
                        kCmdInspect, kCmdAddToList, kCmdDependencies})
            flags[iId] = static_cast<BYTE>(fStored);
        // The stored test comes first, so an unstored object is never asked about its narrative.
        flags[kCmdNarrative] = static_cast<BYTE>(fStored && p->fHasNarrative());
        flags[kCmdEditor] = static_cast<BYTE>(p->iCanEditDiagram() ? 1 : 0);
        flags[kCmdGenerate] = static_cast<BYTE>(fStored && p->fGenObjType());
        flags[kCmdDifference] = 0;
        flags[kCmdVariablePalette] = static_cast<BYTE>(fStored && p->pkGetObjType() == pk_TYPE_Function);
    }
    // Agrees with pSingle in fObjectCommand, which is null for two or more objects, so these
    // entries are not offered when they would do nothing.
    if (objects.iGetLength() >= 2) flags[kCmdDetails] = flags[kCmdObjectInformation] = flags[kCmdDifference] = 0;
}
