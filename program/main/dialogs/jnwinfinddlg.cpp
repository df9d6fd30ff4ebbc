// The find, replace and drop type dialogs.
#include "program/main/dialogs/jnwinfinddlg.h"

#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/objdialogs.h"
#include "resources/ids/ui/objdialogs.h"

namespace {
std::string Cut(const RyString& str, int iMax) { return str.str().substr(0, static_cast<size_t>(iMax)); }
} // namespace

JnWinFindTextDialog::JnWinFindTextDialog(Window* pOwner, const char* pszFind)
    : JnWinDialog(pOwner, kDlgFindText), m_find(this, kCtlFindTextFind), m_strFind(pszFind ? pszFind : "")
{
    m_find.SetText(m_strFind.c_str());
    Show();
}

void JnWinFindTextDialog::OKed()
{
    m_strFind = Cut(m_find.GetText(), kMaxText);
    EndDlg(IDOK);
}

JnWinFindReplaceTextDialog::JnWinFindReplaceTextDialog(Window* pOwner, const char* pszFind, const char* pszReplace)
    : JnWinDialog(pOwner, kDlgFindReplaceText), m_find(this, kCtlFindTextFind), m_replace(this, kCtlFindTextReplace),
      m_strFind(pszFind ? pszFind : ""), m_strReplace(pszReplace ? pszReplace : "")
{
    m_find.SetText(m_strFind.c_str());
    m_replace.SetText(m_strReplace.c_str());
    Show();
}

void JnWinFindReplaceTextDialog::OKed()
{
    m_strFind = Cut(m_find.GetText(), JnWinFindTextDialog::kMaxText);
    m_strReplace = Cut(m_replace.GetText(), JnWinFindTextDialog::kMaxText);
    EndDlg(IDOK);
}

JnWinGetDropTypeDialog::JnWinGetDropTypeDialog(Window* pOwner, const char* pszObjectName,
                                               const std::vector<std::string>& types)
    : JnWinDialog(pOwner, kDlgDropType), m_prompt(this, kCtlDropTypePrompt), m_types(this, kCtlDropTypes)
{
    m_prompt.SetText(std::string(Stringf(RyResText(kTxtDropObjectAs), pszObjectName ? pszObjectName : "")).c_str());
    for (const std::string& str : types) m_types.AddString(str.c_str());
    if (!types.empty()) m_types.ChangeCurrentIndex(0);
    Show();
}

void JnWinGetDropTypeDialog::OKed()
{
    const int iCurrent = m_types.GetCurrentIndex();
    if (iCurrent >= 0) m_strType = Cut(m_types.GetString(iCurrent), kMaxType);
    EndDlg(IDOK);
}
