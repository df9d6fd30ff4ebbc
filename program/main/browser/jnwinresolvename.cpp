// The dialog that resolves a name denoting several objects.
#include "program/main/browser/jnwinresolvename.h"

#include "platform/ryutil/rystring.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "winbase/main/jnwinmdibase.h"
#include "resources/ids/ui/depbrowser.h"

// Fills a list box with the candidate objects, shows the dialog from within the constructor, and
// keeps the selected object in m_pChosen, where the caller reads it afterwards through
// GetDialogResult.
const char* EdcElementBoxHandler::GetObjName(void* pItem)
{
    return pItem ? static_cast<RyString*>(pItem)->c_str() : "";
}

EdcElementBoxHandler& EdcElementBoxHandler::Shared()
{
    static EdcElementBoxHandler handler;
    return handler;
}

JnWinResolveName::JnWinResolveName(JnContainer<JnObj>* pCandidates)
    : JnWinDialogLstBox(JnAppMainFrame(), ResID(kDlgResolveObjectName))
{
    m_pList = std::make_unique<ListBox>(this, ResID(kCtlResolveObjectList));
    m_pBox = std::make_unique<Box<JnObj>>(this, &EdcElementBoxHandler::Shared(), m_pList.get(), 1, 0);
    m_pBox->SetNoAutoBoxDelete();
    if (pCandidates) m_pBox->FillParameters(*pCandidates, 1);
    Show();
}

JnWinResolveName::~JnWinResolveName()
{
    // The box was given a raw pointer to the list, so the box goes first.
    m_pBox.reset();
    m_pList.reset();
}

const char* JnWinResolveName::ItemName(uintptr_t itemData)
{
    auto* pObj = reinterpret_cast<JnObj*>(itemData);
    if (!pObj) return "";
    char buf[JnObj::kNameBufLen];
    const char* psz = pObj->pszName(buf, JN_NAME_TYPE | JN_NAME_LIB_MODEL, nullptr);
    // buf ends with this call, so the text is copied into m_strName. The returned pointer holds
    // only until the next ItemName call overwrites it.
    m_strName = psz ? psz : "";
    return m_strName.c_str();
}

void JnWinResolveName::OKed()
{
    m_pChosen = m_pBox ? m_pBox->GetCurrentSelected() : nullptr;
    if (m_pChosen) JnWinDialog::OKed();
}
