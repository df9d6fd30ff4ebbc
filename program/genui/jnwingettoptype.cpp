// "Select Topic Type".
#include "program/genui/jnwingettoptype.h"

#include "repository/metadata/jnbasicobj.h"
#include "resources/ids/ui/helptopics.h"

// Lists the types in the order of the vector, so that the index of the selected line finds its
// type at OK.
JnWinGetTopTypeDialog::JnWinGetTopTypeDialog(Window* pOwner, const std::vector<JnTopicType*>& types)
    : JnWinDialog(pOwner, kDlgSelectTopicType), m_types(this, kCtlTopicTypes), m_typeList(types)
{
    for (JnTopicType* p : m_typeList) m_types.AddString(p->pszGetSimpleName());
    if (!m_typeList.empty()) m_types.ChangeCurrentIndex(0);
    // Comes last because it runs the dialog, which needs the filled list.
    Show();
}

void JnWinGetTopTypeDialog::OKed()
{
    const int iCurrent = m_types.GetCurrentIndex();
    if (iCurrent >= 0 && iCurrent < static_cast<int>(m_typeList.size()))
        m_pType = m_typeList[static_cast<size_t>(iCurrent)];
    EndDlg(IDOK);
}
