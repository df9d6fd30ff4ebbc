// The configurations of the remote build systems, kept in the model build file: a system's
// configuration section "<name><platform> configuration" and build section
// "<name><platform> build" (the default system's name is empty). Each object reads its keys
// when it is made, writing a missing key back with its default.
#pragma once

#include "platform/ryutil/rystring.h"

// Reads a key of the build file as the build options do (a missing key is written back with
// the product's default build setting, else the default); the default without a build file.
RyString RyReadBuildKey(const char* pszSection, const char* pszKey, const char* pszDefault);
// Writes a key of the build file (null deletes it, a null key the section); nothing without
// a build file. A failed write is reported.
void RyWriteBuildKey(const char* pszSection, const char* pszKey, const char* pszValue);

// This computer's RPC name-service settings, a key of the local machine.
inline constexpr char kRpcNameServiceKey[] = "SOFTWARE\\Microsoft\\Rpc\\NameService";

class RyRemoteCfgInfo {
public:
    RyRemoteCfgInfo(const RyString& strSystem, const RyString& strProtocol);
    RyRemoteCfgInfo(const RyRemoteCfgInfo&) = delete;
    RyRemoteCfgInfo& operator=(const RyRemoteCfgInfo&) = delete;
    virtual ~RyRemoteCfgInfo() = default;

    // "AS400", "HPUX", "WINNT" or "JAVA".
    virtual RyString sGetPlatformName() const = 0;
    // The data-access section of a Windows NT ("... ODBC") or Java ("... JDBC") server; "".
    virtual RyString sGetDatabaseSection() const { return RyString(); }
    virtual int iGetPortNumber() const { return 0; }

    RyString sGetSystemName() const { return m_strSystem; }
    RyString sGetBuildSection() const;
    RyString sGetConfigSection() const;
    RyString sGetProtocol() const { return m_strProtocol; }
    void SetProtocol(const RyString& str);

    // The login a conversation asks for in "TCP/IP Connection Details": an AS/400's user
    // profile and password, and the user and password a Java or Windows NT server of the host
    // agent takes. The user is at most 10 characters, the password at most 128.
    RyString sGetUser() const { return m_strUser; }
    int fUserSaved() const { return m_fUserSaved; }
    RyString sGetPassword() const { return m_strPassword; }
    int fPasswordSaved() const { return m_fPasswordSaved; }
    // "User" (the user with fSave, else empty), written only where the system keeps a login.
    void SetUser(const char* pszUser, int fSave);
    // "Password" (sealed with fSave and a password, else empty), written only where the
    // system keeps a login.
    void SetPassword(const char* pszPassword, int fSave);

protected:
    // Whether "User" and "Password" belong to the system's login.
    virtual int fKeepsLogin() const { return 0; }
    // Reads "User" and "Password"; fQuiet leaves missing keys missing.
    void ReadLogin(int fQuiet);
    void WriteConfigKey(const char* pszKey, const char* pszValue) const;
    RyString ReadConfigKey(const char* pszKey, const char* pszDefault) const;
    // The password of the configuration's "Password", at most iMax characters: a sealed
    // value opened, a short clear one (written by hand or by an earlier file) taken and
    // sealed in its place; anything else, or a value that does not open, is no password.
    RyString ReadPassword(int iMax, int fQuiet = 0) const;

    RyString m_strSystem;
    RyString m_strProtocol;
    RyString m_strUser;
    int m_fUserSaved = 0;
    RyString m_strPassword;
    int m_fPasswordSaved = 0;
};

class RyRemoteAS400Info : public RyRemoteCfgInfo {
public:
    explicit RyRemoteAS400Info(const RyString& strSystem);
    RyString sGetPlatformName() const override;
    int iGetPortNumber() const override { return m_iPortNumber; }

    RyString sGetProgram() const { return m_strProgram; }
    RyString sGetLibrary() const { return m_strLibrary; }
    int iGetBufferSize() const { return m_iBufferSize; }
    int iGetCodePage() const { return m_iCodePage; }
    int fDataConversion() const { return m_fDataConversion; }
    RyString sGetJobDescName() const { return m_strJobDescName; }
    RyString sGetJobDescLib() const { return m_strJobDescLib; }

    void SetProgram(const RyString& str);
    void SetLibrary(const RyString& str);
    void SetPortNumber(int i);
    void SetCodePage(int i);
    void SetDataConversion(int f);
    // "Job Description": library, "/" and name, each upper case and at most 10 characters.
    void SetJobDescription(const char* pszName, const char* pszLibrary);

protected:
    // The login is kept for the TCPIP protocol.
    int fKeepsLogin() const override;

private:
    void ParseJobDescription(const RyString& strText);

    RyString m_strProgram;
    RyString m_strLibrary;
    int m_iBufferSize = 4;
    int m_iPortNumber = 0;
    int m_iCodePage = 101;
    int m_fDataConversion = 1;
    RyString m_strJobDescName;
    RyString m_strJobDescLib;
};

class RyRemoteWinNTInfo : public RyRemoteCfgInfo {
public:
    explicit RyRemoteWinNTInfo(const RyString& strSystem);
    RyString sGetPlatformName() const override;
    RyString sGetDatabaseSection() const override;
    RyString sGetLocator() const { return m_strLocator; }
    void SetLocator(const RyString& str);
    // Enters the locator as this computer's RPC name-service address, making the settings
    // with their defaults when there are none; 0, with 11992 logged, when they cannot be
    // kept, else whether the address was written.
    int fRegisterLocator() const;
    // The build server's port at the system's name ("Port Number", 1205).
    int iGetPortNumber() const override { return m_iPortNumber; }

protected:
    int fKeepsLogin() const override { return 1; }

private:
    RyString m_strLocator;
    int m_iPortNumber = 1205;
};

class RyRemoteHPUXInfo : public RyRemoteCfgInfo {
public:
    explicit RyRemoteHPUXInfo(const RyString& strSystem);
    RyString sGetPlatformName() const override;
    // The dispatcher's port.
    int iGetPortNumber() const override { return 10321; }
    RyString sGetProgram() const { return m_strProgram; }
    // The folder, ending in "/" unless it is empty.
    RyString sGetPath() const;
    int iGetBufferSize() const { return m_iBufferSize; }
    RyString sGetUserId() const { return m_strUserId; }
    void SetProgram(const RyString& str);
    void SetPath(const RyString& str);
    void SetUserId(const RyString& str);
    // "Password", sealed (kept in the login's password; an HP-UX login sends none: SSH keys
    // authenticate).
    void SetPassword(const RyString& str);

private:
    RyString m_strProgram;
    RyString m_strPath;
    int m_iBufferSize = 4;
    RyString m_strUserId;
};

class RyRemoteJavaInfo : public RyRemoteCfgInfo {
public:
    explicit RyRemoteJavaInfo(const RyString& strSystem);
    RyString sGetPlatformName() const override;
    RyString sGetDatabaseSection() const override;
    int iGetJavaPort() const { return m_iPortNumber; }
    int iGetPortNumber() const override { return m_iPortNumber; }
    int iGetBufferSize() const { return m_iBufferSize; }
    // "Port Number".
    void SetPortNumber(int i);

protected:
    int fKeepsLogin() const override { return 1; }

private:
    int m_iPortNumber = 2001;
    int m_iBufferSize = 512;
};
