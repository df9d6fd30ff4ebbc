// The base of the windows that edit one group model.
#include "program/main/listwin/jnwingrpmdlchildwin.h"

#include "program/main/users/jnwingrpmdlwin.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnobj.h"
#include "winbase/main/jnwinmdichild.h"
#include "winbase/utils/winutils.h"
#include "resources/ids/winbase.h"

#include <string>

namespace {
const char* const kSource = "Src\\Main\\Listwin\\Listwin";
const char kLibraryCaption[] = "Library: %s - %s";
} // namespace

JnWinGrpMdlChildWin::JnWinGrpMdlChildWin(unsigned uMenuId, unsigned uPopupMenuId, JnWinGrpMdlWin* pOwner,
                                         JnGrpMdl* pGrpMdl)
    : JnWinListWin(uMenuId, nullptr, uPopupMenuId), m_pGrpMdl(pGrpMdl), m_pOwner(pOwner)
{
    // Paired with RemoveChild in the destructor. An owner that is destroyed earlier has to call
    // ForgetOwner, or the destructor would use a dead pointer.
    if (m_pOwner) m_pOwner->AddChild(this);
}

JnWinGrpMdlChildWin::JnWinGrpMdlChildWin(unsigned uMenuId, JnObj* pObj, unsigned uPopupMenuId)
    : JnWinListWin(uMenuId, pObj, uPopupMenuId), m_pOwner(JnWinGrpMdlWin::pkCurrent())
{
    // After a failed check m_pGrpMdl is still null from its initialiser, so the methods below have
    // to work without a model.
    RY_ASSERT_AT(pObj, 136, return);
    RY_ASSERT_AT(m_pOwner, 137, return);
    m_pGrpMdl = GetModel(pObj->iGetGrpMdlId());
    m_pOwner->AddChild(this);
}

JnWinGrpMdlChildWin::~JnWinGrpMdlChildWin()
{
    // An owner that went first has forgotten this window.
    if (m_pOwner) m_pOwner->RemoveChild(this);
}

void JnWinGrpMdlChildWin::SetChanged()
{
    // fIsLibrary gives 0 for a null model, so a window without a model still reports its change to
    // the owner.
    if (fIsLibrary() || !m_pOwner) return;
    m_pOwner->SetChanged();
}

int JnWinGrpMdlChildWin::fCanChange() { return m_pGrpMdl && !m_pGrpMdl->IsLibrary() && m_pGrpMdl->Admin() ? 1 : 0; }

int JnWinGrpMdlChildWin::fIsLibrary() { return m_pGrpMdl && m_pGrpMdl->IsLibrary() ? 1 : 0; }

void JnWinGrpMdlChildWin::SetTitle(const char* pszText)
{
    const char* psz = pszText ? pszText : "";
    if (fIsLibrary())
        SetCaptionf(kLibraryCaption, m_pGrpMdl->sMdlName().c_str(), psz);
    else
        SetCaptionf("%s", psz);
    // The caption has to be set first, because it is the key of the stored position. A library
    // model "Base" with the text "Users" is looked up as "Library: Base - Users", apart from the
    // position of a plain "Users" window.
    if (SaveEachEditor()) RestoreWindowPositionTrue(this, RyResText(kTxtSaveEachEditorKey), GetCaption().c_str());
}

int JnWinGrpMdlChildWin::iGetAliasID() { return m_pGrpMdl ? m_pGrpMdl->GetAliasID() : -1; }
