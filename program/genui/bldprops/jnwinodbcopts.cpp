#include "program/genui/bldprops/jnwinodbcopts.h"

#include "program/genui/bldprops/jnwinbldoptsdlg.h"
#include "program/genui/bldprops/jnwinodbcsrcdlg.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/gensub.h"
#include "program/gen/dbgen/odbcsche/ryodbcsche.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rysecret.h"
#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytypes.h"
#include "repository/genobj/jnbuildopt.h"
#include "resources/ids/bldopts.h"
#include "resources/ids/ui/bldopts.h"

#include <algorithm>
#include <utility>
#include <cstdlib>
#include <string>

namespace {
constexpr const char* kSection = "ODBC";
constexpr const char* kNone = "None";
constexpr int kOwnerLimit = 32;
constexpr size_t kOwnerStored = 259;

std::string Numbered(const char* pszKey, int i) { return i ? std::string(pszKey) + " " + std::to_string(i) : pszKey; }

std::string Read(const std::string& strKey) { return pszGetBuildOption(kSection, strKey.c_str(), "").str(); }

void Write(const std::string& strKey, const std::string& strValue)
{
    char szFile[RY_MAX_PATH];
    if (*pszGetBuildFilePath(szFile)) fWriteBuildFileString(kSection, strKey.c_str(), strValue.c_str(), szFile);
}

// A password as stored: sealed; nothing for an empty one.
void WritePassword(const std::string& strKey, const std::string& strClear)
{
    Write(strKey, strClear.empty() ? std::string() : RyProtectSecret(strClear.c_str()).str());
}

std::string ReadPassword(const std::string& strKey)
{
    RyString strClear;
    fRyRevealSecret(Read(strKey).c_str(), strClear);
    return strClear.str();
}

// The list's own changes of selection are no choice of the user's.
class Filling {
public:
    explicit Filling(int& rfFilling) : m_rfFilling(rfFilling) { m_rfFilling = 1; }
    ~Filling() { m_rfFilling = 0; }
    Filling(const Filling&) = delete;
    Filling& operator=(const Filling&) = delete;

private:
    int& m_rfFilling;
};

void LoadCheck(CheckBox& box, const char* pszKey, const char* pszDefault)
{
    box.SetChecked(std::atoi(pszGetBuildOption(kSection, pszKey, pszDefault).c_str()) != 0);
}
} // namespace

JnWinODBCOptsCV::JnWinODBCOptsCV(JnWinBldOptsDialog* pSheet)
    : JnWinPropertyPage(pSheet, kDlgBldOdbc, "Database Build", "Database Build", kIconBldOdbc, kTxtOdbcTitle),
      m_primaryKey(this, kCtlOdbcPrimaryKey), m_foreignKey(this, kCtlOdbcForeignKey),
      m_defaultValues(this, kCtlOdbcDefaultValues), m_checkConstraints(this, kCtlOdbcCheckConstraints),
      m_namedConstraints(this, kCtlOdbcNamedConstraints), m_triggers(this, kCtlOdbcTriggers),
      m_owner(this, kCtlOdbcOwner), m_sources(this, kCtlOdbcSources), m_browse(this, kCtlOdbcBrowse)
{
}

std::vector<JnWinODBCOptsCV::Entry> JnWinODBCOptsCV::ReadEntries()
{
    std::vector<Entry> entries;
    for (int i = 0; i < kEntries; ++i)
        entries.push_back(
            {Read(Numbered("DataSource", i)), Read(Numbered("UID", i)), ReadPassword(Numbered("UPWD", i))});
    return entries;
}

void JnWinODBCOptsCV::Load()
{
    SetLoaded(1);
    m_fChosen = 0;
    LoadCheck(m_primaryKey, "PrimaryKey", "1");
    LoadCheck(m_foreignKey, "ForeignKey", "1");
    LoadCheck(m_defaultValues, "DefaultValues", "1");
    LoadCheck(m_checkConstraints, "CheckConstraints", "1");
    LoadCheck(m_namedConstraints, "NamedConstraints", "0");
    LoadCheck(m_triggers, "Triggers", "0");
    m_owner.SetTextLimit(kOwnerLimit);
    m_owner.SetText(Read("ObjectsOwner").substr(0, kOwnerLimit).c_str());
    m_browse.Enable();
    m_fChanged = 0;
    m_fUserEmpty = 1;
    m_fPasswordEmpty = 1;
    FillDataSources();
}

void JnWinODBCOptsCV::FillDataSources()
{
    const Filling filling(m_fFilling);
    m_sources.Clear();
    m_sources.AddString(kNone);
    for (const Entry& entry : ReadEntries())
        if (!entry.strSource.empty()) m_sources.AddString(entry.strSource.c_str());
    m_strCurrent = Read("DataSource");
    int iIndex = m_strCurrent.empty() ? 0 : m_sources.FindStringExact(m_strCurrent.c_str());
    if (iIndex < 0) iIndex = 0;
    m_sources.ChangeCurrentIndex(iIndex);
}

void JnWinODBCOptsCV::RebuildList(const std::string& strFirst, const std::vector<std::string>& others,
                                  size_t iMaxOthers)
{
    const Filling filling(m_fFilling);
    m_sources.Clear();
    m_sources.AddString(kNone);
    if (!strFirst.empty()) m_sources.AddString(strFirst.c_str());
    size_t nAdded = 0;
    for (const std::string& str : others) {
        if (nAdded == iMaxOthers) break;
        if (str.empty() || str == kNone || str == strFirst) continue;
        m_sources.AddString(str.c_str());
        ++nAdded;
    }
    m_sources.ChangeCurrentIndex(strFirst.empty() ? 0 : 1);
}

void JnWinODBCOptsCV::ListBoxSel(ControlEvt& evt)
{
    if (evt.GetControlID() != kCtlOdbcSources || m_fFilling) return;
    SetNeedUpdate(1);
    m_fChosen = 1;
    const int iIndex = m_sources.GetCurrentIndex();
    std::string strChosen = iIndex >= 0 ? m_sources.GetString(iIndex).str() : "";
    if (strChosen == kNone) strChosen.clear();
    if (strChosen == m_strCurrent) return;
    if (m_fChanged) SaveDataSources();
    m_fChanged = 1;
    m_strCurrent = strChosen;
    m_strUser.clear();
    m_strPassword.clear();
    m_fUserEmpty = 0;
    m_fPasswordEmpty = 0;
    std::vector<std::string> others;
    for (int i = 0; i < m_sources.GetCount(); ++i) others.push_back(m_sources.GetString(i).str());
    RebuildList(m_strCurrent, others, kEntries - 1);
}

void JnWinODBCOptsCV::SaveDataSources()
{
    if (Read("DataSource") == m_strCurrent) {
        if (!m_fChanged) return;
        if (!m_fUserEmpty && !m_strUser.empty())
            Write("UID", m_strUser);
        else if (m_fUserEmpty)
            Write("UID", "");
        if (!m_fUserEmpty && !m_strPassword.empty())
            WritePassword("UPWD", m_strPassword);
        else if (m_fPasswordEmpty)
            Write("UPWD", "");
        return;
    }
    std::vector<Entry> entries = ReadEntries();
    std::string strUser = m_strUser;
    std::string strPassword = m_strPassword;
    if (!m_strCurrent.empty()) {
        auto it = std::find_if(entries.begin(), entries.end(),
                               [&](const Entry& entry) { return entry.strSource == m_strCurrent; });
        if (it != entries.end()) {
            if (strUser.empty()) strUser = it->strUser;
            if (strPassword.empty()) strPassword = it->strPassword;
            entries.erase(it);
        }
    }
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return e.strSource.empty(); }),
                  entries.end());
    entries.insert(entries.begin(), Entry{m_strCurrent, strUser, strPassword});
    entries.resize(kEntries);
    for (int i = 0; i < kEntries; ++i) {
        const Entry& entry = entries[static_cast<size_t>(i)];
        Write(Numbered("DataSource", i), entry.strSource);
        Write(Numbered("UID", i), entry.strUser);
        WritePassword(Numbered("UPWD", i), entry.strPassword);
    }
}

int JnWinODBCOptsCV::fSave()
{
    auto fnFlag = [](const char* pszKey, const CheckBox& box) { Write(pszKey, box.isChecked() ? "1" : "0"); };
    fnFlag("PrimaryKey", m_primaryKey);
    fnFlag("ForeignKey", m_foreignKey);
    fnFlag("DefaultValues", m_defaultValues);
    fnFlag("CheckConstraints", m_checkConstraints);
    fnFlag("NamedConstraints", m_namedConstraints);
    fnFlag("Triggers", m_triggers);
    if (m_sources.GetCurrentIndex() >= 0) {
        SetNeedUpdate(1);
        SaveDataSources();
        if (m_fChosen) CloseODBCConnection();
    }
    // A password left in clear by an older file is sealed in its place.
    for (int i = 0; i < kEntries; ++i) {
        const std::string strKey = Numbered("UPWD", i);
        const std::string strStored = Read(strKey);
        if (!strStored.empty() && !fRyIsProtectedSecret(strStored.c_str())) WritePassword(strKey, strStored);
    }
    Write("ObjectsOwner", m_owner.GetText().str().substr(0, kOwnerStored));
    return 1;
}

void JnWinODBCOptsCV::Pressed(int iControlId)
{
    SetNeedUpdate(1);
    if (iControlId != kCtlOdbcBrowse) return;
    // Only a browse that connected changes the source: after a failed one the stored user id
    // and password of the current source stay.
    if (!fBrowseDataSource()) return;
    if (m_fChanged) SaveDataSources();
    m_fChanged = 1;
}

JnWinODBCOptsCV::Connection JnWinODBCOptsCV::ReadConnectionString(const std::string& strConnection)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    size_t i = 0;
    while (i < strConnection.size()) {
        const size_t iEquals = strConnection.find('=', i);
        if (iEquals == std::string::npos || iEquals > strConnection.find(';', i)) break;
        std::string strKey = strConnection.substr(i, iEquals - i);
        std::string strValue;
        i = iEquals + 1;
        if (i < strConnection.size() && strConnection[i] == '{') {
            for (++i; i < strConnection.size(); ++i) {
                if (strConnection[i] == '}') {
                    if (i + 1 < strConnection.size() && strConnection[i + 1] == '}') {
                        strValue += '}';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                strValue += strConnection[i];
            }
            const size_t iEnd = strConnection.find(';', i);
            i = iEnd == std::string::npos ? strConnection.size() : iEnd + 1;
        } else {
            const size_t iEnd = strConnection.find(';', i);
            strValue = strConnection.substr(i, iEnd == std::string::npos ? std::string::npos : iEnd - i);
            i = iEnd == std::string::npos ? strConnection.size() : iEnd + 1;
        }
        pairs.emplace_back(std::move(strKey), std::move(strValue));
    }
    auto fnValue = [&](const char* pszKey) {
        for (const auto& [strKey, strValue] : pairs)
            if (RyStrCmpI(strKey.c_str(), pszKey) == 0) return strValue;
        return std::string();
    };
    auto fnHas = [&](const char* pszKey) {
        return std::any_of(pairs.begin(), pairs.end(),
                           [&](const auto& pair) { return RyStrCmpI(pair.first.c_str(), pszKey) == 0; });
    };
    Connection connection;
    if (fnHas("FILEDSN")) {
        // A file source is known by its file name; its password is not kept.
        std::string strFile = fnValue("FILEDSN");
        const size_t iSlash = strFile.find_last_of("/\\");
        connection.strSource = iSlash == std::string::npos ? strFile : strFile.substr(iSlash + 1);
        connection.strUser = fnValue("UID");
    } else {
        connection.strSource = fnValue("DSN");
        connection.strUser = fnValue("UID");
        connection.strPassword = fnValue("PWD");
    }
    return connection;
}

int JnWinODBCOptsCV::fBrowseDataSource()
{
    std::vector<RyODBCSource> sources;
    if (!fRyODBCDataSources(sources)) return 0;
    sources.erase(std::remove_if(sources.begin(), sources.end(),
                                 [](const RyODBCSource& src) {
                                     return (src.strName + src.strDescription).find(';') != std::string::npos;
                                 }),
                  sources.end());
    JnWinODBCSourceDlg dlg(this, sources);
    dlg.Show();
    if (dlg.Result() != 1) return 0;
    // Values in braces, so that a user id or password cannot add attributes.
    auto fnBraced = [](const std::string& str) {
        std::string strOut = "{";
        for (char c : str) {
            strOut += c;
            if (c == '}') strOut += '}';
        }
        return strOut + "}";
    };
    const RyODBCSource& source = dlg.rkGetSource();
    // The name as it stands: drivers do not read a braced data source name, and a source
    // whose name or folder holds ";" is not offered.
    std::string strConnection =
        source.fFile ? "FILEDSN=" + source.strDescription + "/" + source.strName : "DSN=" + source.strName;
    if (!dlg.rkGetUser().empty()) strConnection += ";UID=" + fnBraced(dlg.rkGetUser());
    if (!source.fFile && !dlg.rkGetPassword().empty()) strConnection += ";PWD=" + fnBraced(dlg.rkGetPassword());
    std::string strMessage;
    const int iResult = iRyODBCTryConnect(strConnection, strMessage);
    if (iResult == -1) {
        RyGetModalService()->MessageBox(RyResText(kTxtOdbcConnectFailed), RyResText(kTxtOdbcSelectionError),
                                        MB_OK | MB_ICONSTOP, this);
        return 0;
    }
    if (iResult != 0 && iResult != 1) return 0;
    const Connection connection = ReadConnectionString(strConnection);
    std::vector<std::string> others;
    for (const Entry& entry : ReadEntries()) others.push_back(entry.strSource);
    RebuildList(connection.strSource, others, kEntries - 1);
    m_strCurrent = connection.strSource;
    m_strUser = connection.strUser;
    m_strPassword = connection.strPassword;
    m_fUserEmpty = m_strUser.empty() ? 1 : 0;
    m_fPasswordEmpty = m_fUserEmpty;
    return 1;
}
