// The model options dialog.
#include "program/main/dialogs/rymodeloptdialog.h"

#include "program/main/model/ryselectlist.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rycp1252.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjresolve.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ids/localmodel-files.h"
#include "resources/ids/ui/lists.h"

#include <vector>

// Lets the user name the list in which the local model logs modified objects, by typing or by
// picking from a second dialog. The constructor loads the current name and list before Show runs
// the dialog. A pick only fills in the text; OKed turns text into a list and stores it in the
// model.
RyModelOptDialog::RyModelOptDialog(Window* pParent)
    : JnWinDialog(pParent, kDlgModelOptions), m_name(this, ResID(kCtlLogListName)),
      m_select(this, ResID(kCtlSelectLogList)), m_ok(this, ResID(IDOK))
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (!pMdl) {
        m_ok.Disable();
        m_select.Disable();
    } else if (const char* pszName = pMdl->GetLogListName(); pszName && *pszName) {
        m_strKept = pszName;
        m_name.SetText(pszName);
        m_pCurrent = pMdl->GetLogList();
    }
    Show();
}

void RyModelOptDialog::Pressed(int iControlId)
{
    if (iControlId != kCtlSelectLogList) {
        JnWinDialog::Pressed(iControlId);
        return;
    }
    if (!JnAppLocalMdl()) return;
    RyWinSelectListDialog select(this);
    if (JnObj* pList = select.pkGetChosen()) {
        char buf[JnObj::kNameBufLen];
        const char* psz = pList->pszName(buf, JN_NAME_LIB_MODEL, nullptr);
        m_name.SetText(psz ? psz : "");
    }
}

void RyModelOptDialog::OKed()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (!pMdl) return;
    const RyString strText = m_name.GetText();
    // An empty name is a valid answer: it turns the log list off.
    if (strText.IsEmpty()) {
        pMdl->SetLogList(nullptr);
        m_pCurrent = nullptr;
        JnWinDialog::OKed();
        return;
    }
    // Unchanged text keeps the list already held and skips the lookup. Case is ignored, so
    // "MyList" retyped as "MYLIST" counts as unchanged.
    if (m_pCurrent && RyStrCmpI(strText, m_strKept) == 0) {
        JnWinDialog::OKed();
        return;
    }
    // A writable copy for the resolver, with one extra character for the terminating zero.
    std::vector<char> text(static_cast<const char*>(strText),
                           static_cast<const char*>(strText) + strText.GetLength() + 1);
    JnContainer<JnObjType> types;
    if (pk_TYPE_List) types.AddToTail(pk_TYPE_List);
    m_pCurrent = pobjJNResolveObjName(text.data(), types, nullptr, 0, 0);
    if (!m_pCurrent) {
        pkRepoCallbacks()->ErrorLog(kMsgNoLogList, static_cast<const char*>(strText));
        // Returning without the base OKed keeps the dialog open. m_pCurrent is now null, so even
        // the old name is looked up afresh next time.
        return;
    }
    pMdl->SetLogList(m_pCurrent);
    JnWinDialog::OKed();
}
