// The object details sheet and the entry that chooses the details dialog of an object.
#include "program/main/dialogs/objectdetailspropertysheet.h"

#include "program/diagram/datadiag/jnwinrelqualdialog.h"
#include "program/main/dialogs/jnobjdef.h"
#include "program/main/dialogs/objectdetailspages.h"

#include "platform/rygui/ryqt.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jntriple.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jncanedittrans.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/largeprop.h"
#include "resources/ids/objdetails.h"
#include "resources/ids/tooloptions.h"
#include "winbase/main/jnwinmdibase.h"

#include <QTabWidget>

namespace {
// Chooses the dialog that shows an object's details and runs the tabbed sheet used for most
// objects. ShowObjectDetails turns away what it cannot show, sends triples to a dialog of their
// own, and otherwise builds the sheet on the stack. The sheet's constructor adds the pages, sets
// the caption and then shows itself, so a modal sheet has already closed when the caller reads its
// changed flag. On Apply the pages save in tab order until one refuses.
constexpr const char* kSource = "SRC\\MAIN\\DIALOGS\\ObjectDetailsPropertySheet";

JnWinMDIBase* pkFrame() { return JnAppMainFrame(); }
} // namespace

RyString ObjectDetailsCaption(JnObj* pObj)
{
    RyString str = RyResText(kTxtDetailsFor);
    // Without an object the caption is the bare prefix; the calls below need a real one.
    if (!pObj) return str;
    // An object made in this model is whole here, as an extracted one.
    if (!pObj->fCanEdit(0, 1) || (!pObj->fIsNewObject() && !pObj->fIsObjectExtracted())) {
        str += RyResText(kTxtReadOnlyTag);
        str += " ";
    }
    char sz[JnObj::kNameBufLen] = "";
    pObj->pszGetFullName(sz);
    str += sz;
    return str;
}

ObjectDetailsPropertySheet::ObjectDetailsPropertySheet(Window* pParent, JnObj* pObj, unsigned uResId, Window* pApp,
                                                       int fModal)
    : RyWinPropertySheet(pParent, uResId, pApp, fModal, 0, 0), m_pParent(pParent), m_fModal(fModal)
{
    AddPages(pObj);
    SetCaption(ObjectDetailsCaption(pObj).c_str());
    if (fModal == 1)
        if (JnWinMDIBase* pFrame = pkFrame()) {
            // A value's sheet opened from a field's gives the active dialog back to it.
            m_pPreviousActive = pFrame->hGetActiveDialog();
            // Must come before Show, which does not return from a modal run until the sheet
            // closes. The destructor puts the previous dialog back under the same test of
            // m_fModal, so the two must change together.
            pFrame->SetActiveDialog(this);
        }
    Show();
}

ObjectDetailsPropertySheet::~ObjectDetailsPropertySheet()
{
    if (m_fModal == 1)
        if (JnWinMDIBase* pFrame = pkFrame()) pFrame->SetActiveDialog(m_pPreviousActive);
}

// The first three pages are added even for a null object. An object without a type, or with a
// constant one, gets no more than these; others get a narrative page and at most one page chosen
// by type. A message, for example, ends with five tabs, the fifth retitled.
void ObjectDetailsPropertySheet::AddPages(JnObj* pObj)
{
    AddPage(new ObjectDetailsNamePage(this, pObj));
    AddPage(new ObjectDetailsInformationPage(this, pObj));
    AddPage(new ObjectDetailsSecurityPage(this, pObj));
    JnObjType* pType = pObj ? pObj->pkGetObjType() : nullptr;
    if (!pType || pType->fIsConstant()) return;
    AddPage(new ObjectDetailsNarrativePage(this, pObj));
    // A known type that is null never matches, so a type the repository lacks cannot select a page
    // by accident.
    auto is = [pType](JnObjType* pKnown) { return pKnown && pType == pKnown; };
    if (is(pk_TYPE_Value) || is(pk_TYPE_Label)) {
        AddPage(new ObjectDetailsValueLiteralPage(this, pObj));
    } else if (is(pk_TYPE_Message) || is(pk_TYPE_SourceCode)) {
        AddPage(new ObjectDetailsSourceCodeMessagePage(this, pObj));
        RetitleLastPage(RyResText(is(pk_TYPE_Message) ? kTxtMessageKind : kTxtSourceCodeTitle));
    } else if (is(pk_TYPE_Field)) {
        AddPage(new ObjectDetailsFieldValuesPage(this, pObj));
    } else if (is(pk_TYPE_Function)) {
        AddPage(new ObjectDetailsFunctionParametersPage(this, pObj));
        RetitleLastPage(RyResText(kTxtAddInParametersColumn));
    }
}

void ObjectDetailsPropertySheet::RetitleLastPage(const char* pszTitle)
{
    QTabWidget* pTabs = Handle() ? Handle()->findChild<QTabWidget*>() : nullptr;
    // Relies on tabs and pages sharing one order: with five pages the title goes to tab 4. It must
    // therefore run straight after the AddPage it belongs to.
    if (pTabs && GetPageCount()) pTabs->setTabText(GetPageCount() - 1, RyQString(pszTitle));
}

RyString ObjectDetailsPropertySheet::PageTitle(int i) const
{
    QTabWidget* pTabs = Handle() ? Handle()->findChild<QTabWidget*>() : nullptr;
    return pTabs && i >= 0 && i < pTabs->count() ? RyString(RyFromQString(pTabs->tabText(i)).c_str()) : RyString();
}

int ObjectDetailsPropertySheet::Apply()
{
    if (RyPropertyPageWindow* pActive = GetActivePage())
        if (!pActive->OnKillActive()) return 0;
    for (int i = 0; i < GetPageCount(); ++i) {
        auto* pPage = static_cast<RyWinPropertyPage*>(GetPage(i));
        // A page that was never initialised has nothing typed into it, so it is passed over. Pages
        // saved before a refusal stay saved: if page 2 refuses, pages 0 and 1 have already
        // written.
        if (!pPage->isInitialised()) continue;
        if (!pPage->Save()) {
            // What was typed stays, on the page that refused it.
            SetActivePage(i);
            UpdateApply();
            return 0;
        }
        pPage->SetModified(0);
    }
    UpdateApply();
    return 1;
}

int ShowObjectDetails(JnObj* pObj, Window* pWindow)
{
    // Lives until the function returns, so it spans whichever dialog is run below.
    JnCanEditTransaction transaction;
    JnWinMDIBase* pFrame = pkFrame();
    if (pFrame) pFrame->ShowProgressf("%s", "");
    // A null object passes this test and is caught by the assertion further down.
    if (pObj && !pObj->fIsStored()) return 0;
    RY_ASSERT_AT(pWindow, 171, return 0);
    RY_ASSERT_AT(pObj, 172, return 0);
    if (pObj->fIsTriple()) {
        JnWinRelQualDialog dialog(static_cast<JnTriple*>(pObj), pWindow);
        return dialog.NeedUpdate();
    }
    if (!GetDefault("Options", "Use New Name Dialog", 1)) {
        JnObjectDefinition definition(pWindow, pObj);
        // Both OK and a needed update are required; the result is then -1, so callers should test
        // for non-zero rather than for 1.
        return definition.Result() == IDOK && definition.NeedUpdate() ? -1 : 0;
    }
    Window* pParent = pWindow;
    // A palette or browser does not become the sheet's parent; the main frame takes its place.
    if (pFrame && pFrame->fIsPaletteOrBrowser(pWindow)) pParent = pFrame;
    ObjectDetailsPropertySheet sheet(pParent, pObj, 0, nullptr, 1);
    return sheet.fIsChanged() ? 1 : 0;
}
