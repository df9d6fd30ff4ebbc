// The users of a group model: the login, the password file with its salted hashes, and
// the administrator test. No password or hash is ever written to a log or message.
#include "repository/grpmdl/jngmprivate.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/utils/jnappstate.h"
#include "repository/utils/jnsurrogate.h"
#include "repository/utils/rycallbacks.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "resources/ids/groupmodel-rest.h"
#include "resources/ids/groupmodel.h"
#include "resources/ids/repository.h"

#include <crypt.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {
const char kSource[] = "Src\\GrpMdl\\Ktuser";
// The hash method of new passwords.
const char kHashPrefix[] = "$y$";

// A salted hash of the password; "" when none could be made.
std::string Hash(const char* pszPassword)
{
    char szSalt[CRYPT_GENSALT_OUTPUT_SIZE];
    if (!crypt_gensalt_rn(kHashPrefix, 0, nullptr, 0, szSalt, sizeof szSalt)) return "";
    auto pData = std::make_unique<crypt_data>();
    const char* psz = crypt_rn(pszPassword, szSalt, pData.get(), sizeof *pData);
    return psz && *psz != '*' ? psz : "";
}

// Re-hashes the password with the stored hash's salt and compares in constant time.
bool fMatches(const char* pszPassword, const std::string& strStored)
{
    auto pData = std::make_unique<crypt_data>();
    const char* psz = crypt_rn(pszPassword, strStored.c_str(), pData.get(), sizeof *pData);
    if (!psz || *psz == '*') return false;
    size_t n = std::strlen(psz);
    if (n != strStored.size()) return false;
    unsigned char diff = 0;
    for (size_t i = 0; i < n; ++i) diff |= static_cast<unsigned char>(psz[i] ^ strStored[i]);
    return diff == 0;
}

struct PasswordLine {
    LONG surUser = 0;
    std::string strHash;
};

// Splits a line into its user id and hash; 0 for a line without both fields.
int fSplit(const std::string& strLine, PasswordLine& line)
{
    size_t iTab = strLine.find('\t');
    if (iTab == std::string::npos || iTab == 0) return 0;
    size_t iEnd = strLine.find('\t', iTab + 1);
    line.strHash = strLine.substr(iTab + 1, iEnd == std::string::npos ? std::string::npos : iEnd - iTab - 1);
    if (line.strHash.empty()) return 0;
    line.surUser = static_cast<LONG>(std::strtol(strLine.c_str(), nullptr, 10));
    return 1;
}

// Reports a malformed line by its leading user id only, so that no hash reaches the log.
void ReportBadLine(const std::string& strPath, const std::string& strLine)
{
    size_t n = strLine.find_first_not_of("-0123456789");
    std::string strShown = strLine.substr(0, n);
    pkRepoCallbacks()->ErrorLog(kMsgBadLine, strPath.c_str(), strShown.c_str());
}

// Reads every line; 0 when the file cannot be read or a line is malformed (reported).
int fReadLines(const std::string& strPath, std::vector<PasswordLine>& lines)
{
    JnFileDesc file;
    if (!file.fOpen(strPath.c_str(), "r")) return 0;
    char szLine[256];
    while (file.fGets(szLine, sizeof szLine)) {
        std::string strLine = GmLine(szLine);
        PasswordLine line;
        if (!fSplit(strLine, line)) {
            ReportBadLine(strPath, strLine);
            return 0;
        }
        lines.push_back(line);
    }
    return 1;
}
} // namespace

int JnGrpMdlPasswords::fCheck(LONG surUser, const char* pszPassword) const
{
    std::vector<PasswordLine> lines;
    if (!fReadLines(m_strPath, lines)) return 0;
    for (const PasswordLine& line : lines)
        if (line.surUser == surUser) return fMatches(pszPassword, line.strHash) ? 1 : 0;
    return *pszPassword == '\0';
}

int JnGrpMdlPasswords::fSet(LONG surUser, const char* pszPassword) const
{
    std::string strHash;
    if (*pszPassword) {
        strHash = Hash(pszPassword);
        if (strHash.empty()) return 0;
    }
    std::vector<PasswordLine> lines;
    JnFileDesc probe;
    if (probe.fOpen(m_strPath.c_str(), "r")) {
        probe.Close();
        if (!fReadLines(m_strPath, lines)) return 0;
    }
    bool fFound = false;
    std::vector<PasswordLine> kept;
    for (PasswordLine& line : lines) {
        if (line.surUser != surUser) {
            kept.push_back(line);
            continue;
        }
        fFound = true;
        if (!strHash.empty()) kept.push_back({surUser, strHash});
    }
    if (!fFound && !strHash.empty()) kept.push_back({surUser, strHash});
    return fGmRewrite(m_strPath.c_str(), [&kept](JnFileDesc& file) {
        for (const PasswordLine& line : kept)
            if (!file.fPrintf("%ld\t%s\n", static_cast<long>(line.surUser), line.strHash.c_str())) return 0;
        return 1;
    });
}

// The login.

int JnGrpMdl::fOpenLegal(const char* pszUser, const char* pszPassword)
{
    JnMetaData* pMeta = Meta();
    RY_ASSERT(pMeta, return 0);
    Window* pParent = JnLoginUIData::pkGet() ? JnLoginUIData::pkGet()->pkGetWindow() : nullptr;
    auto fCloseAsked = [pParent](int iQuestion) {
        RyString strText;
        strText.Format(GmText(iQuestion), Mdl()->Title());
        std::string strCaption = GmText(kTxtMustCloseCaption);
        std::string strNone;
        if (!pkRepoCallbacks()->AskYesNo(1, strCaption.data(), const_cast<char*>(strText.c_str()), strNone.data(),
                                         pParent))
            return 0;
        return pkRepoCallbacks()->fCloseLocalMDL(0) ? 1 : 0;
    };
    if (Mdl() && Mdl()->iGetGrpMdlId() != m_iId && !fCloseAsked(kTxtOtherGrpMdlQuestion)) {
        if (Mdl()) pkRepoCallbacks()->ErrorLog(kMsgNotOwnLocalModel);
        return 0;
    }
    if (Mdl() && !Mdl()->fChkGrpMdlChg(this) && !fCloseAsked(kTxtBackLevelQuestion)) return 0;
    {
        GmLoadAliasScope scope(m_iId);
        char sz[RY_MAX_PATH];
        if (!pMeta->LoadUsers(UserFile(sz))) return 0;
    }
    // The user found is current while the password is checked; a refusal gives the
    // current user back, so that nobody works under a name whose password failed.
    LONG surBefore = CurrentUser();
    LONG surUser = GetUserId(pszUser);
    if (surUser == -1) {
        ClearUsers();
        pkRepoCallbacks()->RaiseErrorCaption(GmText(kTxtInvalidUserNameCaption), kMsgNotAuthorized, 1, Path());
        return 0;
    }
    if (pk_APP) pk_APP->lCurrentUser = surUser;
    if (!Auth(pszPassword)) {
        if (pk_APP) pk_APP->lCurrentUser = surBefore;
        ClearUsers();
        pkRepoCallbacks()->RaiseErrorCaption(GmText(kTxtInvalidPasswordCaption), kMsgPasswordNotCurrent, 1, pszUser);
        return 0;
    }
    return 1;
}

void JnGrpMdl::ClearUsers()
{
    if (JnMetaData* pMeta = Meta()) pMeta->ClearUsers(m_iId);
}

LONG JnGrpMdl::GetUserId(const char* pszName)
{
    JnMetaData* pMeta = Meta();
    if (!pMeta || !pszName) return -1;
    bool fCutAlias = JnIntOptions::GetIntOption(JN_OPT_SHOW_SURROGATES) && !std::strchr(pszName, '[');
    for (JnUser* pUser : pMeta->Users().Elements()) {
        if (pUser->iGetGrpMdlId() != m_iId) continue;
        std::string strName = pUser->pszGetName();
        if (fCutAlias) strName = strName.substr(0, strName.find('['));
        if (RyStrCmpI(strName.c_str(), pszName) == 0) return pUser->iGetId();
    }
    return -1;
}

int JnGrpMdl::Auth(const char* pszPassword)
{
    JnGrpMdlLock lock(this, IO_READ);
    if (!lock.fGranted()) return 0;
    pkRepoCallbacks()->ShowProgressf(const_cast<char*>(""));
    char sz[RY_MAX_PATH];
    return JnGrpMdlPasswords(PasswordFile(sz)).fCheck(CurrentUser(), pszPassword ? pszPassword : "");
}

int JnGrpMdl::SetPassword(LONG surUser, const char* pszPassword)
{
    pkRepoCallbacks()->ShowProgressf(const_cast<char*>(""));
    JnGrpMdlLock lock(this, IO_READ);
    if (!lock.fGranted()) return 0;
    char sz[RY_MAX_PATH];
    return JnGrpMdlPasswords(PasswordFile(sz)).fSet(surUser, pszPassword ? pszPassword : "");
}

int JnGrpMdl::Admin() { return m_iId >= 0 && CurrentUser() == SetHighByte(0, static_cast<unsigned char>(m_iId)); }
