// The agent's users: a file of lines "NAME:HASH", each hash a yescrypt string, and the private
// area of each user under the agent's root.
#pragma once

#include <map>
#include <string>

// Whether a name is a user name the agent serves: 1 to 10 of A-Z, 0-9, '_', '#', '@', '$', not
// starting with a digit (it is also the name of the user's folder).
int fValidUserName(const std::string& strName);

class HostUsers {
public:
    // Reads the file; 0 (with the reason) when it cannot be read or a line is malformed.
    int fRead(const std::string& strFile, std::string& strReason);
    // Whether the password is the user's; names compare in upper case.
    int fCheck(const std::string& strUser, const std::string& strPassword) const;
    size_t nUsers() const { return m_hashes.size(); }

    // Sets the user's password in the file (made when missing, mode 0600).
    static int fAddUser(const std::string& strFile, const std::string& strUser, const std::string& strPassword,
                        std::string& strReason);

private:
    std::map<std::string, std::string> m_hashes;
};
