// The AS/400 job entry: its fields from YJNRTVJOBX, its texts and orders, and its changes
// and deletion on the host through YJNCHGJOBC and YJNDLTJOBX.
#include "program/genui/rmtjob.h"

#include "program/gen/rmtsys/ryconversation.h"
#include "program/gen/rmtsys/ryconvmgr.h"
#include "program/gen/rmtsys/ryrpcall.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/genrun.h"
#include "resources/ids/remotejobs.h"
#include "resources/ids/remotesystems.h"
#include "winbase/error/errreport.h"

#include <cstdio>
#include <vector>

namespace {
const char* const kSource = "Src\\Gen\\Gensub\\Rmtjob";
constexpr int kChangeLen = 28;
constexpr int kDeleteLen = 27;

std::string Field(const std::string& str, int iAt, int iLen)
{
    return str.substr(static_cast<size_t>(iAt), static_cast<size_t>(iLen));
}

std::string Padded(const std::string& str, size_t nLen)
{
    std::string strOut = str.substr(0, nLen);
    strOut.resize(nLen, ' ');
    return strOut;
}

// The return code at the start of an answer; -1 when it is not a number.
int iReturnCode(const std::string& strAnswer)
{
    const std::string str = strAnswer.substr(0, 2);
    char* pEnd = nullptr;
    const long l = std::strtol(str.c_str(), &pEnd, 10);
    return pEnd == str.c_str() ? -1 : static_cast<int>(l);
}
} // namespace

int fCallJobProgram(RyConversation& conv, const char* pszProgram, std::string& strBlock, int iMode)
{
    const int iLen = static_cast<int>(strBlock.size());
    std::vector<unsigned char> block(strBlock.size() + 1);
    conv.ToHost(strBlock.c_str(), block.data(), iLen);
    if (!RyRemoteProgramCall(&conv, pszProgram).fCall(reinterpret_cast<char*>(block.data()), iLen, iMode, 0)) return 0;
    std::vector<char> text(block.size());
    conv.FromHost(block.data(), text.data(), static_cast<int>(text.size()));
    strBlock.assign(text.data());
    strBlock.resize(static_cast<size_t>(iLen), ' ');
    return 1;
}

RyRemoteJobEntry::RyRemoteJobEntry(const std::string& strAnswer)
{
    const std::string str = Padded(strAnswer, kRecordLen);
    m_strUser = Field(str, kUserAt, kUserLen);
    m_strNumber = Field(str, kNumberAt, kNumberLen);
    m_strName = Field(str, kNameAt, kNameLen);
    m_cStatus = str[kStatusAt];
    m_strDate = Field(str, kDateAt, kDateLen);
    m_strTime = Field(str, kTimeAt, kTimeLen);
    m_strText = Field(str, kTextAt, kTextLen);
    m_iStatus = m_cStatus >= '0' && m_cStatus <= '9' ? m_cStatus - '0' : -1;
}

int RyRemoteJobEntry::fAllows(int iAction) const
{
    switch (iAction) {
    case kHold: return m_iStatus == 3 || m_iStatus == 4;
    case kRelease: return m_iStatus == 2 || m_iStatus == 3 || m_iStatus == 5;
    case kEnd: return m_iStatus == 3 || m_iStatus == 4 || m_iStatus == 5;
    default: return 0;
    }
}

int RyRemoteJobEntry::fChangeJob(int iAction)
{
    RyConversation* pConv = pkGetConversationManager(0)->pkConnect('A');
    if (!pConv) {
        RaiseError(kMsgNoConversation, 0);
        return 0;
    }
    std::string strBlock = "0" + Padded(m_strName, kNameLen) + Padded(m_strUser, kUserLen) +
                           Padded(m_strNumber, kNumberLen) + std::to_string(iAction % 10);
    RY_ASSERT(strBlock.size() == static_cast<size_t>(kChangeLen), return 0);
    if (!fCallJobProgram(*pConv, "YJNCHGJOBC", strBlock, 1)) {
        RaiseError(kMsgRemoteConvError, 0);
    } else if (iReturnCode(strBlock) == 0) {
        m_cStatus = strBlock[kChangeLen - 1];
        m_iStatus = m_cStatus >= '0' && m_cStatus <= '9' ? m_cStatus - '0' : -1;
        return 1;
    }
    pConv->RetrieveMessages();
    return 0;
}

int RyRemoteJobEntry::fDeleteJob()
{
    RyConversation* pConv = pkGetConversationManager(0)->pkConnect('A');
    if (!pConv) return 0;
    std::string strBlock =
        "0" + Padded(m_strUser, kUserLen) + Padded(m_strNumber, kNumberLen) + Padded(m_strName, kNameLen);
    if (!fCallJobProgram(*pConv, "YJNDLTJOBX", strBlock, 2)) {
        RaiseError(kMsgRemoteConvError, 0);
    } else if (iReturnCode(strBlock) == 0) {
        return 1;
    }
    pConv->RetrieveMessages();
    return 0;
}

std::string RyRemoteJobEntry::sGetJobId() const
{
    const size_t nBlank = m_strUser.find(' ');
    std::string strName = m_strName;
    while (!strName.empty() && strName.back() == ' ') strName.pop_back();
    return m_strNumber + "/" + m_strUser.substr(0, nBlank) + "/" + strName;
}

std::string RyRemoteJobEntry::sGetTime() const
{
    const std::string str = Padded(m_strTime, kTimeLen);
    return str.substr(0, 2) + ":" + str.substr(2, 2) + ":" + str.substr(4, 2);
}

std::string RyRemoteJobEntry::sGetSubmitted() const { return m_strDate + " " + sGetTime(); }

const char* RyRemoteJobEntry::pszGetStatusText(int iStatus)
{
    switch (iStatus) {
    case 0: return RyResText(kTxtJobSucceeded);
    case 1: return RyResText(kTxtJobFailed);
    case 2: return RyResText(kTxtJobNotCompleted);
    case 3: return RyResText(kTxtJobOnQueue);
    case 4: return RyResText(kTxtJobActive);
    case 5: return RyResText(kTxtJobHeld);
    case 7: return RyResText(kTxtJobNotFound);
    case 9: return RyResText(kTxtJobEndedByUser);
    default: return "";
    }
}

std::string RyRemoteJobEntry::sGetRow(const char* pszSystem) const
{
    char sz[512];
    std::snprintf(sz, sizeof sz, "%-128.128s\t%-36.36s\t%-24.24s\t%-29.29s\t%-24.24s", m_strText.c_str(),
                  sGetJobId().c_str(), pszGetStatusText(m_iStatus), sGetSubmitted().c_str(),
                  pszSystem ? pszSystem : "");
    return sz;
}

std::string sSubmittedKey(const std::string& strSubmitted)
{
    if (strSubmitted.size() < 10) return strSubmitted;
    const std::string& s = strSubmitted;
    return s.substr(6, 4) + s[5] + s.substr(3, 2) + s[2] + s.substr(0, 2) + s.substr(10);
}

int iCompareByName(const RyRemoteJobEntry* p1, const RyRemoteJobEntry* p2)
{
    RY_ASSERT(p1 && p2, return 0);
    return RyStrCmpI(p1->sText().c_str(), p2->sText().c_str());
}

int iCompareByJob(const RyRemoteJobEntry* p1, const RyRemoteJobEntry* p2)
{
    RY_ASSERT(p1 && p2, return 0);
    return RyStrCmpI(p2->sGetJobId().c_str(), p1->sGetJobId().c_str());
}
