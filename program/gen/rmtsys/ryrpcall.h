// A call of a program on an AS/400, HP-UX or Java host through the host's TCP/IP
// conversation: a header that names the program, the caller's fixed-size parameter block,
// then the program's answer of a size known in advance, back into the block.
#pragma once

#include <string>

class RyConversation;

class RyRemoteProgramCall {
public:
    // The header's sizes: the request header and the AS/400 form with the answer's length.
    static constexpr int kHeaderLen = 70;
    static constexpr int kAS400HeaderLen = 76;

    // Keeps the conversation (not owned) and a copy of the name (null gives an empty name).
    RyRemoteProgramCall(RyConversation* pkConversation, const char* pszProgram);

    // Sends the block of iLen bytes and receives the answer into it: iReplyLen bytes for the
    // AS/400 (0: iLen), iLen for the others; mode 3 reads the answer without keeping it. 1
    // when the program was called and answered.
    int fCall(char* pData, int iLen, int iMode, int iReplyLen);
    // Sends header and block and takes no answer block; 1 when the host accepted it.
    int fCallNoReply(char* pData, int iLen, int iMode);
    // Sends the header alone.
    int fSendHeader(int iLen, int iMode, int iReplyLen);

    // The header as fSendHeader sends it (70 or 76 bytes; none for Java).
    std::string Header(int iLen, int iMode, int iReplyLen) const;

private:
    // The header and the block of iLen bytes.
    int fSendRequest(const char* pData, int iLen, int iMode, int iReplyLen);

    RyConversation* m_pkConversation;
    std::string m_strProgram;
};
