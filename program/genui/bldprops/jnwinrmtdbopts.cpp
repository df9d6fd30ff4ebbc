/*
 * Shows and stores what a database build creates, through one base class shared by the Windows NT
 * and JDBC pages. The two subclasses at the end differ only in the dialog, texts and icon they
 * pass and in whether there is an owner field. Load and fSave both get the section name from the
 * system's configuration, then walk kFlags next to an array of check boxes, so a key and its box
 * are matched by position alone.
 */
#include "program/genui/bldprops/jnwinrmtdbopts.h"

#include "program/genui/bldprops/jnwinbldoptsdlg.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/gensub.h"
#include "program/gen/rmtsys/ryconversation.h"

#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/rytypes.h"
#include "repository/genobj/jnbuildopt.h"
#include "resources/ids/bldopts.h"
#include "resources/ids/ui/bldopts.h"

#include <cstdlib>
#include <iterator>
#include <string>

namespace {
// The field takes and shows 32 characters of the owner; what fSave writes is cut at kOwnerStored
// instead.
constexpr int kOwnerLimit = 32;
constexpr size_t kOwnerStored = 259;

struct Flag {
    const char* pszKey;
    const char* pszDefault;
};
// The order must stay that of apBoxes in both Load and fSave: entry 4, "NamedConstraints", belongs
// to m_namedConstraints. A new flag needs its box at the same place in both arrays.
constexpr Flag kFlags[] = {{"PrimaryKey", "1"},       {"ForeignKey", "1"},       {"DefaultValues", "1"},
                           {"CheckConstraints", "1"}, {"NamedConstraints", "0"}, {"Triggers", "0"}};

RyRemoteCfgInfo* Config(RyConversation* pSystem) { return pSystem ? pSystem->pkGetRemoteInfo() : nullptr; }
} // namespace

JnWinRemoteDBOptsPage::JnWinRemoteDBOptsPage(JnWinBldOptsDialog* pSheet, RyConversation* pSystem, int iDialog,
                                             const char* pszName, int iIcon, unsigned uTitle, int fOwner)
    : JnWinPropertyPage(pSheet, iDialog, pszName, pszName, iIcon, uTitle), m_pSystem(pSystem),
      m_primaryKey(this, kCtlOdbcPrimaryKey), m_foreignKey(this, kCtlOdbcForeignKey),
      m_defaultValues(this, kCtlOdbcDefaultValues), m_checkConstraints(this, kCtlOdbcCheckConstraints),
      m_namedConstraints(this, kCtlOdbcNamedConstraints), m_triggers(this, kCtlOdbcTriggers),
      m_pOwner(fOwner ? std::make_unique<SingleLineEdit>(this, kCtlOdbcOwner) : nullptr)
{
}

void JnWinRemoteDBOptsPage::Load()
{
    // Set before the early return, so a page without a configuration also counts as loaded.
    SetLoaded(1);
    RyRemoteCfgInfo* pInfo = Config(m_pSystem);
    if (!pInfo) return;
    const std::string strSection = pInfo->sGetDatabaseSection().str();
    CheckBox* apBoxes[] = {&m_primaryKey,       &m_foreignKey,       &m_defaultValues,
                           &m_checkConstraints, &m_namedConstraints, &m_triggers};
    // The stored text goes through atoi, so "1" or "2" checks the box, while "0", an empty value
    // or a word such as "yes" leaves it unchecked.
    for (size_t i = 0; i < std::size(kFlags); ++i)
        apBoxes[i]->SetChecked(
            std::atoi(pszGetBuildOption(strSection.c_str(), kFlags[i].pszKey, kFlags[i].pszDefault).c_str()) != 0);
    if (m_pOwner) {
        m_pOwner->SetTextLimit(kOwnerLimit);
        m_pOwner->SetText(
            pszGetBuildOption(strSection.c_str(), "ObjectsOwner", "").str().substr(0, kOwnerLimit).c_str());
    }
}

int JnWinRemoteDBOptsPage::fSave()
{
    RyRemoteCfgInfo* pInfo = Config(m_pSystem);
    if (!pInfo) return 0;
    const std::string strSection = pInfo->sGetDatabaseSection().str();
    char szFile[RY_MAX_PATH];
    // Without a build file path nothing is written, yet the page still reports success.
    if (!*pszGetBuildFilePath(szFile)) return 1;
    const CheckBox* apBoxes[] = {&m_primaryKey,       &m_foreignKey,       &m_defaultValues,
                                 &m_checkConstraints, &m_namedConstraints, &m_triggers};
    for (size_t i = 0; i < std::size(kFlags); ++i)
        fWriteBuildFileString(strSection.c_str(), kFlags[i].pszKey, apBoxes[i]->isChecked() ? "1" : "0", szFile);
    // The JDBC page passes fOwner as 0 and has no owner control, so its section gets no
    // "ObjectsOwner" key from here.
    if (m_pOwner)
        fWriteBuildFileString(strSection.c_str(), "ObjectsOwner",
                              m_pOwner->GetText().str().substr(0, kOwnerStored).c_str(), szFile);
    return 1;
}

JnWinNTODBCOptsDlg::JnWinNTODBCOptsDlg(JnWinBldOptsDialog* pSheet, RyConversation* pSystem)
    : JnWinRemoteDBOptsPage(pSheet, pSystem, kDlgNTDatabase, "NT DB Build", kIconNTDatabase, kTxtNTDatabaseTitle, 1)
{
}

RyWinJDBCOptsDlg::RyWinJDBCOptsDlg(JnWinBldOptsDialog* pSheet, RyConversation* pSystem)
    : JnWinRemoteDBOptsPage(pSheet, pSystem, kDlgJDBC, "JDBC build options", kIconBldJavaGen, kTxtJDBCTitle, 0)
{
}
