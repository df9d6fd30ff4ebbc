// The local computer name dialog.
#include "program/genui/bldprops/jnwincompnamedlg.h"

#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "repository/utils/jnapplication.h"
#include "winbase/main/jnwinmdibase.h"
#include "resources/ids/bldopts.h"
#include "resources/ids/ui/bldopts.h"

namespace {
constexpr const char* kSection = "Network information";
constexpr const char* kKey = "Computer name";
constexpr int kNameLimit = 35;
} // namespace

JnWinComputerNameDlg::JnWinComputerNameDlg(Window* pParent)
    : JnWinDialog(pParent, kDlgComputerName), m_name(this, kCtlComputerName)
{
    m_name.SetTextLimit(kNameLimit);
}

void JnWinComputerNameDlg::Ask()
{
    // Show runs the dialog, and the local is destroyed on return.
    JnWinComputerNameDlg dialog(JnAppMainFrame());
    dialog.Show();
}

void JnWinComputerNameDlg::SaveComputerName()
{
    const RyString strName = m_name.GetText();
    // The stored name is held to 35 characters whatever the edit contains, so it fits the
    // 36-character buffer that Cancelled reads it into.
    SetDefault(kSection, kKey, strName.GetLength() > kNameLimit ? strName.Left(kNameLimit) : strName);
}

void JnWinComputerNameDlg::OKed()
{
    SaveComputerName();
    EndDlg(1);
}

void JnWinComputerNameDlg::Cancelled()
{
    const RyString strLocal = RyResText(kTxtLocalComputer);
    char szStored[kNameLimit + 1] = "";
    GetDefault(kSection, kKey, "", szStored);
    if (m_name.GetText() == strLocal || !*szStored) {
        // The text goes into the edit first, because SaveComputerName takes the name from there.
        // An empty szStored stands for a name not stored yet, as the read's default is "".
        m_name.SetText(strLocal);
        SaveComputerName();
        EndDlg(1);
        return;
    }
    EndDlg(2);
}
