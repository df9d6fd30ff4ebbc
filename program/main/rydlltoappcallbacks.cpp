// The program's level of the library callback chain.
#include "program/main/rydlltoappcallbacks.h"
#include "program/xmlimpexp/xmlimpexp.h"

#include "program/diagram/datadiag/jnwindatadiagram.h"
#include "program/expand/expand/jnwinenttmp.h"
#include "program/expand/expand/jnwinobjprp.h"
#include "program/expand/expand/jnwinentatr.h"
#include "program/expand/view/jnwinvwprp.h"
#include "program/genui/jngenstatwin.h"
#include "program/gen/base/genbuildopts.h"
#include "program/genui/genlst.h"
#include "program/srcedit/jnwinmsgsrcdialog.h"
#include "program/genui/jngensingle.h"
#include "program/main/browser/jnconfirmdelete.h"
#include "program/main/browser/jnwinobjectbrowser.h"
#include "program/main/browser/jnwinresolvename.h"
#include "program/main/browser/rydependencybrowser.h"
#include "program/main/dialogs/objectdetailspropertysheet.h"
#include "program/main/jnlibdialog.h"
#include "program/main/jnnarrative.h"
#include "program/main/jnwininfodlg.h"
#include "program/main/model/rylistdialogs.h"
#include "program/main/jnstructlp.h"
#include "program/main/tredit/jntripleeditor.h"

#include "actiondiagram/main/jnadupgrade.h"
#include "panel/data/jnpnlaccessor.h"
#include "program/help_top/top_edit/jnwintopic.h"
#include "winbase/main/jnwinmdibase.h"
#include "repository/utils/jnapplication.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnpnlobj.h"
#include "repository/property/jnloadprop.h"
#include "repository/query/jnqryobj.h"

// Answers the libraries' requests for windows, dialogs, generators and property texts that live in
// the program, by overriding the virtual functions of the callback chain. Many methods only
// forward to a function or class of the program; others first turn away empty input or put the
// main frame in place of a missing parent window. The two batch flags are the object's only state
// of its own.
RyDllToAppCallbacks::RyDllToAppCallbacks() = default;
RyDllToAppCallbacks::~RyDllToAppCallbacks() = default;

void RyDllToAppCallbacks::SetBatchFlags(int fBatchBuild, int fBatchImport)
{
    m_fBatchBuild = fBatchBuild;
    m_fBatchImport = fBatchImport;
}

// Both flags are 0 until SetBatchFlags is called, so a library that asks earlier is told that no
// batch run is on.
int RyDllToAppCallbacks::fIsBatchBuild() { return m_fBatchBuild; }
int RyDllToAppCallbacks::fIsBatchImport() { return m_fBatchImport; }

Window* RyDllToAppCallbacks::pkCreateDataDiagram(JnObj* pObj) { return OpenDataDiagram(pObj); }
// The editors, dialogs and generators are not built yet: their openers answer null and
// their questions 0.
Window* RyDllToAppCallbacks::pkCreateWinTopic(JnObj* pObj) { return ::pkCreateWinTopic(pObj); }
Window* RyDllToAppCallbacks::pkCreateNarrative(JnObj* pObj) { return JnCreateNarrative(pObj); }
// The leading :: picks the program's free function. Without it the name would find this very
// method, which would call itself without end; the other forwards of this shape need it for the
// same reason.
void RyDllToAppCallbacks::pkCreateWinEntAtr(JnObj* pObj) { ::pkCreateWinEntAtr(pObj); }
void RyDllToAppCallbacks::pkCreateWinVwPrp(JnObj* pView) { JnWinVwPrp::Open(pView); }
void RyDllToAppCallbacks::pkCreateWinEntTmp(JnObj* pTriple) { JnWinEntTmp::pkCreate(pTriple); }
JnLargeProperty* RyDllToAppCallbacks::pkCreateStructuredLargeProperty(LoadProp& header, int32_t lDataPos, JnObj* pOwner)
{
    // Builds the property from a stored header and the position of its data, while the overload
    // below starts one from its type alone. Both come from new and pass to the caller.
    return new JnStructuredLargeProperty(header, lDataPos, pOwner);
}

JnLargeProperty* RyDllToAppCallbacks::pkCreateStructuredLargeProperty(PropType eType, JnObj* pOwner)
{
    return new JnStructuredLargeProperty(eType, pOwner);
}
// Panels, reports and pages keep their layouts through the panel library's accessor, functions
// their diagrams through the action diagram library's; no other object has one.
JnLargePropertyDataAccessor* RyDllToAppCallbacks::pkCreateLargePropertyDataAccessor(JnObj* pObj)
{
    // A function is told by its type object, the panel kinds by their C++ class. A null object
    // fails both tests and gets null.
    if (pObj && pObj->pkGetObjType() == pk_TYPE_Function) return new JnADLargePropertyDataAccessor(pObj);
    if (!dynamic_cast<JnPnlObj*>(pObj)) return nullptr;
    return new JnPnlLargePropertyDataAccessor(pObj);
}

const char* RyDllToAppCallbacks::pszGetBuildFilePath(char* pszBuffer) { return ::pszGetBuildFilePath(pszBuffer); }

JnBuildOptions* RyDllToAppCallbacks::pkReloadBuildOptions()
{
    // Both are released before the getter runs, so that it cannot hand back what was held before.
    // Pointers from an earlier pkGetBuildOptions should not be kept across this call.
    ReleaseBuildOptions();
    ReleaseGenBuildSystems();
    return ::pkGetBuildOptions();
}

JnBuildOptions* RyDllToAppCallbacks::pkGetBuildOptions() { return ::pkGetBuildOptions(); }
JnObj* RyDllToAppCallbacks::iResolveObjName(JnContainer<JnObj>* pCandidates)
{
    // With no candidates there is nothing to choose from, so no dialog appears.
    if (!pCandidates || !pCandidates->iGetLength()) return nullptr;
    // The constructor runs the dialog, which is why the result can be read straight after it.
    JnWinResolveName dialog(pCandidates);
    return dialog.GetDialogResult();
}
// A caller without a window of its own (the repository's Editor on a value or a label) gets
// the sheet over the main frame.
int RyDllToAppCallbacks::fShowObjectDetails(JnObj* pObj, Window* pParent)
{
    return ShowObjectDetails(pObj, pParent ? pParent : JnAppMainFrame());
}
Window* RyDllToAppCallbacks::pkCreateSourceEditor(JnObj* pObj) { return JnCreateSourceEditor(pObj); }
// The repository passes the library model whose folder is asked for.
int RyDllToAppCallbacks::fFindLibraryModel(Window* pParent, void* pGrpMdl)
{
    // The pointer comes as void, and the cast below is unchecked: the caller must pass a JnGrpMdl
    // and nothing else.
    if (!pGrpMdl) return 0;
    JnFindLibDlg dialog(pParent, static_cast<JnGrpMdl*>(pGrpMdl));
    // Any way of closing the dialog other than OK answers 0.
    return dialog.Result() == IDOK;
}
int RyDllToAppCallbacks::bCanDeleteObjects(JnContainer<JnObj>* pObjects, Window* pParent)
{
    return JnCanDeleteObjects(pObjects, pParent);
}
void RyDllToAppCallbacks::ShowDeleteListsDialog(Window* pParent)
{
    // The dialog does its work while it is constructed; nothing is reported back to the caller.
    RyWinDeleteListsDialog dialog(pParent ? pParent : JnAppMainFrame());
}
void RyDllToAppCallbacks::BuildObjects(int iFlag, int iOperation, JnContainer<JnQryObj>* pObjects)
{
    OpenGenListForObjects(iFlag, iOperation, pObjects);
}
int RyDllToAppCallbacks::fGetLPText(JnQryObj* pQry, RyString& strText, int fFull)
{
    // Each call makes an engine of its own, so nothing carries over from one property to the next.
    XMLImpExp engine(nullptr);
    return engine.fLargePropertyToText(pQry, strText, fFull);
}
int RyDllToAppCallbacks::fSetPropertyText(JnQryObj* pQry, RyString& strText)
{
    // The way back from text to property, the counterpart of fGetLPText.
    XMLImpExp engine(nullptr);
    return engine.fLargePropertyFromText(pQry, strText);
}
char* RyDllToAppCallbacks::pszGetFunctionPackage(JnObj* pFunction) { return ::pszGetFunctionPackage(pFunction); }
void RyDllToAppCallbacks::SetGenStatusErrorCounts(int iErrors, int iWarnings)
{
    ::SetGenStatusErrorCounts(iErrors, iWarnings);
}
void RyDllToAppCallbacks::ShowTripleEditorObjects(JnTripleEditor* pEditor, JnContainer<JnObj>& objects, int)
{
    // Without an editor from the caller, the main frame's inspector is used. When there is no
    // frame or no inspector either, the objects are not shown and nobody is told.
    if (!pEditor)
        if (JnWinMDIBase* pFrame = JnAppMainFrame()) pEditor = pFrame->pkFindInspector(nullptr);
    if (pEditor) pEditor->ShowObjects(objects);
}
void RyDllToAppCallbacks::GenerateObject(JnObj* pObj) { GenerateSingleObject(pObj); }
int RyDllToAppCallbacks::ShowObjectInfo(JnObj* pObj, int)
{
    ::ShowObjectInfo(pObj, nullptr);
    // The answer says only that there was an object, not how the dialog ended.
    return pObj != nullptr;
}
void RyDllToAppCallbacks::ShowTripleInfo(JnTriple* pTriple) { ::ShowTripleInfo(pTriple); }
Window* RyDllToAppCallbacks::pkCreateWinObjPrp(JnQryObj* pObj) { return JnWinObjPrp::pkCreate(pObj); }
Window* RyDllToAppCallbacks::pkCreateWinObjPrp(JnObj* pObj) { return JnWinObjPrp::pkCreate(pObj); }
Window* RyDllToAppCallbacks::pkCreateWinInheritancePath(JnQryObj* pObj)
{
    return JnWinObjectBrowser::pkCreateWinInheritancePath(pObj);
}

Window* RyDllToAppCallbacks::pkCreateWinInheritancePath(JnObj* pObj)
{
    return JnWinObjectBrowser::pkCreateWinInheritancePath(pObj);
}
RyDependencyBrowser* RyDllToAppCallbacks::pkCreateDependencyBrowser(JnContainer<JnObj>* pObjects)
{
    // A null or empty set gets null and no window, so the caller must be ready for both answers.
    if (!pObjects || !pObjects->iGetLength()) return nullptr;
    // The browser is made with new and returned; it is not kept here.
    return new RyDependencyBrowser(*pObjects);
}
Window* RyDllToAppCallbacks::pkCreateMsgSrcEditor(JnADComment* pComment, JnWinActionDiagram* pEditor, JnObj* pObj)
{
    // Only the object is required; the comment and the editor are passed on untested.
    return pObj ? new JnWinMsgSrcDialog(pComment, pEditor, pObj) : nullptr;
}

void RyDllToAppCallbacks::AddObjectsToList(Window* pParent, JnContainer<JnObj>* pObjects)
{
    ::AddObjectsToList(pParent, pObjects, nullptr);
}
