// The Windows NT build server's conversation: the build session and the server's procedures,
// each a request record of ours over one TLS link to the host agent at the system's name and
// "Port Number" (docs/host-protocol.md). A call that fails on the link logs E-BLD-1823 with
// the RPC status name of the failure.
#pragma once

#include "program/gen/rmtsys/ryconversation.h"

#include "platform/ryhost/ryhostlink.h"

#include <cstdint>
#include <string>

class RyRPCConversation : public RyConversation {
public:
    // The status codes of a failed call, as the RPC run time numbers them.
    enum : uint32_t {
        kRpcAccessDenied = 5,
        kRpcServerUnavailable = 1722,
        kRpcCallFailed = 1726,
        kRpcProcnumOutOfRange = 1745,
    };
    // The procedures, by number.
    enum : uint32_t {
        kOpenBuildSession = 0,
        kCloseBuildSession,
        kCopyFileToServer,
        kSubmitMake,
        kSubmitBuildJob,
        kGetJobCount,
        kGetJob,
        kDeleteJob,
        kDeleteDatabaseObject,
        kGetServerValue,
        kGetListing,
    };
    // The product version the server is asked to serve.
    static constexpr char kVersionDigits[] = "721";

    explicit RyRPCConversation(const RyString& strSystem);
    ~RyRPCConversation() override;

    int fLoadTransport() override { return 1; }
    // Opens the build session; 0 when the link or the session could not be had.
    int fConnect() override;
    void Disconnect() override;
    // The version is checked when the session opens.
    int fCheckVersion() override { return 1; }
    // The conversation neither sends nor receives blocks of its own.
    int fSend(const void*, int, const char*) override { return 0; }
    int fReceive(void*, int) override { return 0; }

    RyRemoteWinNTInfo* pkWinNTInfo() const;
    uint32_t hSession() const { return m_hSession; }

    // The procedures. Texts may be null. A procedure that fails on the link logs E-BLD-1823:
    // iOpenSession then answers the status code, the others their failure result.
    uint32_t iOpenSession(const char* pszVersion, uint16_t usCodePage, const char* pszComputer, const char* pszUser,
                          int32_t lGroupModelId, const int32_t alVersions[4]);
    void CloseSession();
    int iCopyFileToServer(const char* pszSource, const char* pszTarget);
    int iSubmitMake(const char* pszMakeFile, int32_t lExecPriority, int32_t lQueuePriority, const char* pszSwitches,
                    const char* pszTargetDir);
    int iSubmitBuildJob(const char* pszDatabase, const char* pszSourcePath, const char* pszBuildFile,
                        const char* pszDbUser, const char* pszDbPassword, int32_t lPriority);
    int iGetJobCount();
    int iGetJob(int16_t iIndex, int32_t lSize, unsigned char* pRecord);
    int iDeleteJob(int32_t lSize, const unsigned char* pRecord);
    int iDeleteDatabaseObject(const char* pszDatabase, const char* pszSourcePath, const char* pszDbUser,
                              const char* pszDbPassword);
    // The named server setting as text into pszValue (lSize bytes, 257).
    void GetServerValue(int32_t lSize, const char* pszName, char* pszValue);

    // The listing of the user's job of the id: 1 and its bytes, 0 when the server has none.
    int iGetListing(const char* pszJobId, std::string& strBytes);

    // "RPC_S_SERVER_UNAVAILABLE" and the others; "Unknown" for another code.
    static const char* pszStatusName(uint32_t uStatus);
    // The file of this computer that a source path names: a path of this computer's name
    // ("\\NAME\dir\file") is the file "/dir/file"; another computer's is none ("").
    static std::string LocalFileOf(const char* pszSource, const char* pszComputer);
    // The number of live conversations of this kind.
    static int iLiveConversations();

private:
    // One procedure: the request's body out, the answer's body back. 0, or the status code
    // (E-BLD-1823 logged) of a call that failed on the link or that the server refused.
    uint32_t uCall(uint32_t uProcedure, const std::string& strBody, std::string& strAnswer);
    // The link and the login; with fAsk the login is asked again after a refusal.
    int fOpenLink(int fAsk);
    // A transport failure: the link and its session are gone, the next connect opens anew.
    void LinkBroken();

    RyHostLink m_link;
    uint32_t m_hSession = 0;
};
