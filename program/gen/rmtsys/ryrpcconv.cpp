// The Windows NT build server's conversation.
#include "program/gen/rmtsys/ryrpcconv.h"

#include "program/gen/rmtsys/ryas400conv.h"
#include "program/gen/rmtsys/ryconvmgr.h"
#include "program/gen/rmtsys/rytcpipconv.h"

#include "platform/ryhost/ryhostproto.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/utils/jnapplication.h"
#include "winbase/error/errreport.h"
#include "resources/ids/remotesystems.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

namespace {
int s_iLive = 0;

// The code page of text inside this program.
constexpr uint16_t kWorkstationCodePage = 1252;

void ReportStatus(uint32_t uStatus) { ErrorLog(kMsgRpcException, RyRPCConversation::pszStatusName(uStatus)); }

std::string Lower(std::string str)
{
    for (char& c : str) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return str;
}
} // namespace

RyRPCConversation::RyRPCConversation(const RyString& strSystem) : RyConversation(strSystem, 'N') { ++s_iLive; }

RyRPCConversation::~RyRPCConversation()
{
    Disconnect();
    --s_iLive;
}

int RyRPCConversation::iLiveConversations() { return s_iLive; }

RyRemoteWinNTInfo* RyRPCConversation::pkWinNTInfo() const { return static_cast<RyRemoteWinNTInfo*>(pkGetRemoteInfo()); }

const char* RyRPCConversation::pszStatusName(uint32_t uStatus)
{
    switch (uStatus) {
    case kRpcAccessDenied: return "RPC_S_ACCESS_DENIED";
    case kRpcServerUnavailable: return "RPC_S_SERVER_UNAVAILABLE";
    case kRpcCallFailed: return "RPC_S_CALL_FAILED";
    case kRpcProcnumOutOfRange: return "RPC_S_PROCNUM_OUT_OF_RANGE";
    default: return "Unknown";
    }
}

std::string RyRPCConversation::LocalFileOf(const char* pszSource, const char* pszComputer)
{
    std::string strSource = pszSource ? pszSource : "";
    if (strSource.rfind("\\\\", 0) == 0) {
        std::string strComputer = pszComputer ? pszComputer : "";
        if (strComputer.rfind("\\\\", 0) != 0) strComputer = "\\\\" + strComputer;
        const std::string strPrefix = Lower(strComputer) + "\\";
        if (strComputer.size() <= 2 || Lower(strSource.substr(0, strPrefix.size())) != strPrefix) return std::string();
        strSource = "\\" + strSource.substr(strPrefix.size());
    }
    std::replace(strSource.begin(), strSource.end(), '\\', '/');
    return strSource;
}

int RyRPCConversation::fOpenLink(int fAsk)
{
    std::string strHost = Lower(pkWinNTInfo()->sGetSystemName().c_str());
    while (!strHost.empty() && strHost.back() == ' ') strHost.pop_back();
    const auto usPort = static_cast<uint16_t>(pkWinNTInfo()->iGetPortNumber());
    for (;;) {
        const int iOpened = iRyOpenAgentLink(m_link, strHost.c_str(), usPort, cSystemType());
        if (iOpened == kRyLinkRefused) return 0;
        if (iOpened != kRyLinkOpen) {
            ReportStatus(iOpened == kRyLinkNoConnection ? kRpcServerUnavailable : kRpcCallFailed);
            return 0;
        }
        if (!fRySendAgentLogin(m_link, pkWinNTInfo()->sGetUser(), pkWinNTInfo()->sGetPassword())) {
            m_link.Close();
            ReportStatus(kRpcCallFailed);
            return 0;
        }
        unsigned char b = 0;
        if (m_link.iRecv(&b, 1) != 1) {
            m_link.Close();
            ReportStatus(kRpcCallFailed);
            return 0;
        }
        if (b == 0) return 1;
        // A refused login: its line, then the question again.
        std::string strLine(1, static_cast<char>(b));
        while (strLine.size() < 255 && m_link.iRecv(&b, 1) == 1 && b != 0) strLine += static_cast<char>(b);
        m_link.Close();
        RyReportHostText(strLine.c_str());
        ReportStatus(kRpcAccessDenied);
        if (!fAsk || !fRyAskLogin(this)) return 0;
    }
}

int RyRPCConversation::fConnect()
{
    if (m_fConnected && !m_link.fPeerGone()) return 1;
    // A link the host closed (a restart, its idle limit) is opened once afresh with the
    // configuration's login; its session went with it.
    const int fReconnect = m_fConnected;
    if (fReconnect) LinkBroken();
    pkWinNTInfo()->fRegisterLocator();
    if (!fLoadTransport()) return 0;
    if (pkWinNTInfo()->sGetUser().IsEmpty() || pkWinNTInfo()->sGetPassword().IsEmpty())
        if (!fRyAskLogin(this)) return 0;
    if (!fOpenLink(!fReconnect)) return 0;
    RyString strComputer, strUser;
    if (RyConversationManager* pManager = pkGetConversationManager(0)) {
        strComputer = pManager->sGetComputerName();
        strUser = pManager->sGetUserName();
        strUser.MakeUpper();
    }
    int32_t lGroupModel = 0;
    int32_t alVersions[4] = {};
    if (JnLocalMdl* pLocal = JnAppLocalMdl()) {
        lGroupModel = pLocal->iGetGrpMdlId();
        alVersions[0] = pLocal->iGetCurrentVersion();
        alVersions[1] = pLocal->iGetCurrentLevel();
        alVersions[2] = pLocal->iGetCurrentFlavor();
        alVersions[3] = pLocal->iGetCurrentLanguage();
    }
    const uint32_t uStatus =
        iOpenSession(kVersionDigits, kWorkstationCodePage, strComputer, strUser, lGroupModel, alVersions);
    if (uStatus != 0 || m_hSession == 0) {
        if (uStatus == 0) ErrorLog(kMsgRpcVersionMismatch);
        m_link.Close();
        m_hSession = 0;
        return 0;
    }
    m_fConnected = 1;
    return 1;
}

void RyRPCConversation::LinkBroken()
{
    m_link.Close();
    m_hSession = 0;
    m_fConnected = 0;
}

void RyRPCConversation::Disconnect()
{
    if (m_fConnected) CloseSession();
    m_hSession = 0;
    m_link.Close();
    m_fConnected = 0;
}

uint32_t RyRPCConversation::uCall(uint32_t uProcedure, const std::string& strBody, std::string& strAnswer)
{
    strAnswer.clear();
    uint32_t uStatus = kRpcCallFailed;
    std::string strRequest;
    RyAddBE32(strRequest, uProcedure);
    RyAddBE32(strRequest, static_cast<uint32_t>(strBody.size()));
    strRequest += strBody;
    unsigned char head[8];
    if (!m_link.fOpen()) {
        uStatus = kRpcServerUnavailable;
    } else if (strBody.size() <= kRyRpcMaxRecord &&
               m_link.fSend(strRequest.data(), static_cast<int>(strRequest.size())) && m_link.iRecvAll(head, 8) == 8) {
        const uint32_t uLen = RyGetBE32(head + 4);
        strAnswer.resize(uLen <= kRyRpcMaxRecord ? uLen : 0);
        if (uLen <= kRyRpcMaxRecord &&
            (uLen == 0 || m_link.iRecvAll(strAnswer.data(), static_cast<int>(uLen)) == static_cast<int>(uLen)))
            uStatus = RyGetBE32(head);
    }
    explicit_bzero(strRequest.data(), strRequest.size());
    if (uStatus == kRpcCallFailed) LinkBroken();
    if (uStatus != 0) {
        strAnswer.clear();
        ReportStatus(uStatus);
    }
    return uStatus;
}

uint32_t RyRPCConversation::iOpenSession(const char* pszVersion, uint16_t usCodePage, const char* pszComputer,
                                         const char* pszUser, int32_t lGroupModelId, const int32_t alVersions[4])
{
    std::string strBody, strAnswer;
    RyAddText(strBody, pszVersion);
    RyAddBE16(strBody, usCodePage);
    RyAddText(strBody, pszComputer);
    RyAddText(strBody, pszUser);
    RyAddBE32(strBody, static_cast<uint32_t>(lGroupModelId));
    for (int i = 0; i < 4; ++i) RyAddBE32(strBody, static_cast<uint32_t>(alVersions[i]));
    m_hSession = 0;
    const uint32_t uStatus = uCall(kOpenBuildSession, strBody, strAnswer);
    if (uStatus == 0) {
        RyRecordReader reader(strAnswer);
        const uint32_t hSession = reader.U32();
        m_hSession = reader.fOk() ? hSession : 0;
    }
    return uStatus;
}

void RyRPCConversation::CloseSession()
{
    if (!m_hSession) return;
    std::string strBody, strAnswer;
    RyAddBE32(strBody, m_hSession);
    uCall(kCloseBuildSession, strBody, strAnswer);
    m_hSession = 0;
}

namespace {
// The small result of a procedure's answer; iFailure when the call failed.
int iSmall(uint32_t uStatus, const std::string& strAnswer, int iFailure)
{
    if (uStatus != 0 || strAnswer.empty()) return iFailure;
    return static_cast<unsigned char>(strAnswer[0]);
}
} // namespace

int RyRPCConversation::iCopyFileToServer(const char* pszSource, const char* pszTarget)
{
    RyString strComputer;
    if (RyConversationManager* pManager = pkGetConversationManager(0)) strComputer = pManager->sGetComputerName();
    const std::string strFile = LocalFileOf(pszSource, strComputer);
    std::ifstream in(strFile, std::ios::binary);
    if (strFile.empty() || !in) return 1;
    const std::string strBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (strBytes.size() > kRyRpcMaxRecord - 4096) return 1;
    std::string strBody, strAnswer;
    RyAddBE32(strBody, m_hSession);
    RyAddText(strBody, pszSource);
    RyAddText(strBody, pszTarget);
    RyAddText(strBody, nullptr);
    RyAddBlock(strBody, strBytes.data(), static_cast<uint32_t>(strBytes.size()));
    return iSmall(uCall(kCopyFileToServer, strBody, strAnswer), strAnswer, 1);
}

int RyRPCConversation::iSubmitMake(const char* pszMakeFile, int32_t lExecPriority, int32_t lQueuePriority,
                                   const char* pszSwitches, const char* pszTargetDir)
{
    std::string strBody, strAnswer;
    RyAddBE32(strBody, m_hSession);
    RyAddText(strBody, pszMakeFile);
    RyAddBE32(strBody, static_cast<uint32_t>(lExecPriority));
    RyAddBE32(strBody, static_cast<uint32_t>(lQueuePriority));
    RyAddText(strBody, pszSwitches);
    RyAddText(strBody, pszTargetDir);
    return iSmall(uCall(kSubmitMake, strBody, strAnswer), strAnswer, 1);
}

int RyRPCConversation::iSubmitBuildJob(const char* pszDatabase, const char* pszSourcePath, const char* pszBuildFile,
                                       const char* pszDbUser, const char* pszDbPassword, int32_t lPriority)
{
    std::string strBody, strAnswer;
    RyAddBE32(strBody, m_hSession);
    for (const char* psz : {pszDatabase, pszSourcePath, pszBuildFile, pszDbUser, pszDbPassword})
        RyAddText(strBody, psz);
    RyAddBE32(strBody, static_cast<uint32_t>(lPriority));
    const int iResult = iSmall(uCall(kSubmitBuildJob, strBody, strAnswer), strAnswer, 1);
    explicit_bzero(strBody.data(), strBody.size());
    return iResult;
}

int RyRPCConversation::iGetJobCount()
{
    std::string strBody, strAnswer;
    RyAddBE32(strBody, m_hSession);
    if (uCall(kGetJobCount, strBody, strAnswer) != 0) return -1;
    RyRecordReader reader(strAnswer);
    const auto iCount = static_cast<int16_t>(reader.U16());
    return reader.fOk() ? iCount : -1;
}

int RyRPCConversation::iGetJob(int16_t iIndex, int32_t lSize, unsigned char* pRecord)
{
    std::string strBody, strAnswer;
    RyAddBE32(strBody, m_hSession);
    RyAddBE16(strBody, static_cast<uint16_t>(iIndex));
    RyAddBE32(strBody, static_cast<uint32_t>(lSize));
    if (uCall(kGetJob, strBody, strAnswer) != 0 || strAnswer.empty()) return 0;
    const std::string strRest = strAnswer.substr(1);
    RyRecordReader reader(strRest);
    const std::string strRecord = reader.Bytes();
    if (!reader.fOk() || strRecord.size() != static_cast<size_t>(lSize)) return 0;
    if (lSize > 0) std::memcpy(pRecord, strRecord.data(), strRecord.size());
    return static_cast<unsigned char>(strAnswer[0]);
}

int RyRPCConversation::iDeleteJob(int32_t lSize, const unsigned char* pRecord)
{
    std::string strBody, strAnswer;
    RyAddBE32(strBody, m_hSession);
    RyAddBlock(strBody, pRecord, pRecord ? static_cast<uint32_t>(lSize) : 0);
    return iSmall(uCall(kDeleteJob, strBody, strAnswer), strAnswer, 0);
}

int RyRPCConversation::iDeleteDatabaseObject(const char* pszDatabase, const char* pszSourcePath, const char* pszDbUser,
                                             const char* pszDbPassword)
{
    std::string strBody, strAnswer;
    RyAddBE32(strBody, m_hSession);
    for (const char* psz : {pszDatabase, pszSourcePath, pszDbUser, pszDbPassword}) RyAddText(strBody, psz);
    const int iResult = iSmall(uCall(kDeleteDatabaseObject, strBody, strAnswer), strAnswer, 1);
    explicit_bzero(strBody.data(), strBody.size());
    return iResult;
}

int RyRPCConversation::iGetListing(const char* pszJobId, std::string& strBytes)
{
    strBytes.clear();
    std::string strBody, strAnswer;
    RyAddBE32(strBody, m_hSession);
    RyAddText(strBody, pszJobId);
    if (uCall(kGetListing, strBody, strAnswer) != 0 || strAnswer.empty()) return 0;
    const std::string strRest = strAnswer.substr(1);
    RyRecordReader reader(strRest);
    std::string strRead = reader.Bytes();
    if (!reader.fOk() || strAnswer[0] != 1) return 0;
    strBytes = std::move(strRead);
    return 1;
}

void RyRPCConversation::GetServerValue(int32_t lSize, const char* pszName, char* pszValue)
{
    if (lSize <= 0 || !pszValue) return;
    std::memset(pszValue, 0, static_cast<size_t>(lSize));
    std::string strBody, strAnswer;
    RyAddBE32(strBody, m_hSession);
    RyAddBE32(strBody, static_cast<uint32_t>(lSize));
    RyAddText(strBody, pszName);
    if (uCall(kGetServerValue, strBody, strAnswer) != 0) return;
    RyRecordReader reader(strAnswer);
    const std::string strValue = reader.Bytes();
    if (!reader.fOk()) return;
    // Always a text: the last byte stays zero.
    std::memcpy(pszValue, strValue.data(), std::min(strValue.size(), static_cast<size_t>(lSize - 1)));
}
