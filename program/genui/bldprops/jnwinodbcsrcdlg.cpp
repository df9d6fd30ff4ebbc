// The data-source dialog of the database build page's Browse.
#include "program/genui/bldprops/jnwinodbcsrcdlg.h"

#include "resources/ids/ui/bldopts.h"

#include <utility>

namespace {
constexpr int kUserLimit = 128;
constexpr int kPasswordLimit = 128;
} // namespace

JnWinODBCSourceDlg::JnWinODBCSourceDlg(Window* pParent, std::vector<RyODBCSource> sources)
    : JnWinDialog(pParent, kDlgOdbcSource), m_sources(std::move(sources)), m_list(this, kCtlOdbcSourceList),
      m_user(this, kCtlOdbcSourceUser), m_password(this, kCtlOdbcSourcePassword)
{
    for (const RyODBCSource& source : m_sources) {
        const std::string strLine = source.strDescription.empty() || source.fFile
                                        ? source.strName
                                        : source.strName + " (" + source.strDescription + ")";
        m_list.AddString(strLine.c_str());
    }
    if (!m_sources.empty()) m_list.ChangeCurrentIndex(0);
    m_user.SetTextLimit(kUserLimit);
    m_password.SetTextLimit(kPasswordLimit);
}

void JnWinODBCSourceDlg::OKed()
{
    const int iIndex = m_list.GetCurrentIndex();
    if (iIndex < 0 || static_cast<size_t>(iIndex) >= m_sources.size()) {
        EndDlg(2);
        return;
    }
    m_chosen = m_sources[static_cast<size_t>(iIndex)];
    m_strUser = m_user.GetText().str();
    m_strPassword = m_password.GetText().str();
    EndDlg(1);
}

void JnWinODBCSourceDlg::Cancelled() { EndDlg(2); }
