// The agent's users and their password hashes.
#include "hostagent/hostusers.h"

#include "hostagent/hostfile.h"
#include "platform/ryhost/ryhosttext.h"

#include <crypt.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace {
// Keeps user names and password hashes in a map read from a text file, checks logins against that
// map and rewrites the file when a password is set. fRead fills the map that fCheck searches, so a
// check before a read finds no user. fAddUser works on the file alone, so a HostUsers object knows
// a new password only after its next fRead. The comparison below gathers the differences of all
// bytes instead of stopping at the first, so for equal lengths its time does not tell how much
// matched.
int fSameText(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return 0;
    unsigned char uDiff = 0;
    for (size_t i = 0; i < a.size(); ++i) uDiff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return uDiff == 0 ? 1 : 0;
}
} // namespace

// Lower case fails, so fAddUser folds the name first, while a line "anna:..." makes fRead fail. A
// colon fails too, which lets NAME:HASH be split at its first colon.
int fValidUserName(const std::string& strName)
{
    if (strName.empty() || strName.size() > 10) return 0;
    if (std::isdigit(static_cast<unsigned char>(strName[0]))) return 0;
    for (const char c : strName)
        if (!(std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_' ||
              c == '#' || c == '@' || c == '$'))
            return 0;
    return 1;
}

int HostUsers::fRead(const std::string& strFile, std::string& strReason)
{
    // Emptied first: a failed read leaves only the users before the bad line, not the earlier set.
    m_hashes.clear();
    std::ifstream in(strFile);
    if (!in) {
        strReason = "cannot read the users file " + strFile;
        return 0;
    }
    std::string strLine;
    for (int iLine = 1; std::getline(in, strLine); ++iLine) {
        if (strLine.empty() || strLine[0] == '#') continue;
        const size_t nColon = strLine.find(':');
        const std::string strName = nColon == std::string::npos ? strLine : strLine.substr(0, nColon);
        // The last test refuses an empty hash: "ANNA:" has size 5 and its colon at 4.
        if (nColon == std::string::npos || !fValidUserName(strName) || strLine.size() == nColon + 1) {
            strReason = "line " + std::to_string(iLine) + " of the users file is not NAME:HASH";
            return 0;
        }
        // When a name stands twice, the later line wins.
        m_hashes[strName] = strLine.substr(nColon + 1);
    }
    return 1;
}

int HostUsers::fCheck(const std::string& strUser, const std::string& strPassword) const
{
    const auto it = m_hashes.find(RyHostUpper(strUser));
    // An unknown user costs what a known one does.
    static const std::string kDummy = "$y$j9T$AAAAAAAAAAAAAAAAAAAAA.$AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA";
    const std::string& strHash = it == m_hashes.end() ? kDummy : it->second;
    auto pData = std::make_unique<crypt_data>();
    // The stored hash is also the setting: crypt_rn takes the method and salt from its front, so
    // the right password gives the same string again.
    const char* psz = crypt_rn(strPassword.c_str(), strHash.c_str(), pData.get(), sizeof *pData);
    const int fMatch = psz && *psz != '*' && fSameText(psz, strHash);
    // Wiped only after the comparison, since psz points into this data.
    explicit_bzero(pData.get(), sizeof *pData);
    return it != m_hashes.end() && fMatch ? 1 : 0;
}

int HostUsers::fAddUser(const std::string& strFile, const std::string& strUser, const std::string& strPassword,
                        std::string& strReason)
{
    const std::string strName = RyHostUpper(strUser);
    if (!fValidUserName(strName)) {
        strReason = "not a user name: 1 to 10 letters, digits, _ # @ $, not starting with a digit";
        return 0;
    }
    if (strPassword.empty()) {
        strReason = "no password was given";
        return 0;
    }
    char szSalt[CRYPT_GENSALT_OUTPUT_SIZE];
    auto pData = std::make_unique<crypt_data>();
    const char* pszHash = crypt_gensalt_rn("$y$", 0, nullptr, 0, szSalt, sizeof szSalt)
                              ? crypt_rn(strPassword.c_str(), szSalt, pData.get(), sizeof *pData)
                              : nullptr;
    if (!pszHash || *pszHash == '*') {
        strReason = "the password could not be hashed";
        return 0;
    }
    // Copied before the wipe, which would clear the text pszHash points to.
    const std::string strHash = pszHash;
    explicit_bzero(pData.get(), sizeof *pData);
    std::vector<std::string> lines;
    {
        std::ifstream in(strFile);
        // The colon belongs to the comparison: setting ANN drops "ANN:..." but keeps "ANNA:...".
        // Comment lines are kept, and a missing file just gives no lines.
        for (std::string strLine; std::getline(in, strLine);)
            if (strLine.compare(0, strName.size() + 1, strName + ":") != 0) lines.push_back(strLine);
    }
    lines.push_back(strName + ":" + strHash);
    std::string strText;
    for (const auto& str : lines) strText += str + "\n";
    if (!fHostWriteFile(strFile, strText, strReason, 0600)) {
        strReason = "cannot write " + strFile + ": " + strReason;
        return 0;
    }
    return 1;
}
