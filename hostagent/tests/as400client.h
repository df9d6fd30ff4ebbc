// The AS/400 side of a conversation with the agent as the program speaks it: the hello, the
// login with the scrambled password, status replies and program calls.
#pragma once

#include "platform/ryhost/ryhostlink.h"
#include "platform/ryhost/ryhostproto.h"
#include "platform/ryhost/ryhosttext.h"
#include "platform/ryhost/rypwscramble.h"

#include <cctype>
#include <string>
#include <vector>

// The text in the host code page, blank-padded to the width.
inline std::vector<unsigned char> TestHostField(const RyHostText& text, const std::string& str, int iLen)
{
    std::vector<unsigned char> field(static_cast<size_t>(iLen));
    text.ToHost(str.c_str(), field.data(), iLen);
    return field;
}

// Puts the text into the block at the offset, blank-padded to the width.
inline void TestHostPut(const RyHostText& text, std::vector<unsigned char>& block, size_t iOffset,
                        const std::string& str, int iLen)
{
    const std::vector<unsigned char> field = TestHostField(text, str, iLen);
    std::copy(field.begin(), field.end(), block.begin() + static_cast<long>(iOffset));
}

// The text of a block's field, its trailing blanks dropped.
inline std::string TestHostText(const RyHostText& text, const std::vector<unsigned char>& block, size_t iOffset,
                                int iLen)
{
    std::vector<unsigned char> src(block.begin() + static_cast<long>(iOffset),
                                   block.begin() + static_cast<long>(iOffset) + iLen);
    src.push_back(kRyHostBlank);
    std::vector<char> chars(static_cast<size_t>(iLen) + 1);
    text.FromHost(src.data(), chars.data(), iLen + 1);
    std::string str = chars.data();
    while (!str.empty() && str.back() == ' ') str.pop_back();
    return str;
}

// A YJNTRFSRCX record of library LIB, file QSRC: OPEN (the member, type "TXT"), TRNFR (the
// lines, at most 20) or CLOSE.
inline std::vector<unsigned char> TestTransferBlock(const RyHostText& text, const std::string& strOperation,
                                                    const std::string& strMember,
                                                    const std::vector<std::string>& lines = {})
{
    std::vector<unsigned char> block(2008, kRyHostBlank);
    TestHostPut(text, block, 1, strOperation, 5);
    if (strOperation == "OPEN") {
        TestHostPut(text, block, 8, "LIB", 10);
        TestHostPut(text, block, 18, "QSRC", 10);
        TestHostPut(text, block, 28, strMember, 10);
        TestHostPut(text, block, 38, "TXT", 3);
        TestHostPut(text, block, 41, "270101", 6);
    }
    if (strOperation == "TRNFR") {
        TestHostPut(text, block, 6, std::to_string(lines.size()), 2);
        for (size_t i = 0; i < lines.size(); ++i) TestHostPut(text, block, 8 + i * 100, lines[i], 100);
    }
    return block;
}

// A YJNSBMJOBC record compiling LIB/QSRC(member) into object OBJ of library OBJLIB, held
// when asked, for the model "1 1 1 1 1".
inline std::vector<unsigned char> TestSubmitBlock(const RyHostText& text, const std::string& strMember, int fHeld)
{
    std::vector<unsigned char> block(469, kRyHostBlank);
    TestHostPut(text, block, 1, "LIB", 10);
    TestHostPut(text, block, 11, "QSRC", 10);
    TestHostPut(text, block, 21, strMember, 10);
    TestHostPut(text, block, 31, "TXT", 3);
    TestHostPut(text, block, 34, "OBJ", 10);
    TestHostPut(text, block, 44, "OBJLIB", 10);
    TestHostPut(text, block, 145, fHeld ? "1" : "0", 1);
    for (size_t i = 0; i < 5; ++i) TestHostPut(text, block, 184 + 6 * i, "1", 6);
    return block;
}

// A YJNRTVJOBX record asking for the user's next job of the model "1 1 1 1 1".
inline std::vector<unsigned char> TestRetrieveBlock(const RyHostText& text, const std::string& strUser)
{
    std::vector<unsigned char> block(124, kRyHostBlank);
    TestHostPut(text, block, 1, strUser, 10);
    for (size_t i = 0; i < 5; ++i) TestHostPut(text, block, 11 + 6 * i, "1", 6);
    return block;
}

class TestAS400Client {
public:
    TestAS400Client(RyHostLink& link, const RyHostText& text) : m_link(link), m_text(text) {}

    std::vector<unsigned char> Field(const std::string& str, int iLen) const
    {
        return TestHostField(m_text, str, iLen);
    }
    // The hello and the login of the user with the password, as the program sends them.
    bool fSendLogin(const std::string& strUser, const std::string& strPassword)
    {
        unsigned char hello[kRyHelloSize] = {'T', 'R', 'N', 'H', 'A', kRyHelloVersion, 0, 0};
        unsigned char first = 0xff;
        if (!m_link.fSend(hello, kRyHelloSize) || m_link.iRecvAll(&first, 1) != 1 || first != 0) return false;
        std::vector<unsigned char> host = Field(strPassword, static_cast<int>(strPassword.size()));
        host.push_back(0);
        RyString strText;
        ScramblePassword(strText, reinterpret_cast<const char*>(host.data()));
        const std::string strUpper = Upper(strText.c_str());
        std::vector<unsigned char> login;
        for (const auto& f : {Field("          061010000", 19), Field(Upper(strUser), 10),
                              Field(strUpper.substr(0, 320), 320), Field(strUpper.substr(320), 320)})
            login.insert(login.end(), f.begin(), f.end());
        login.insert(login.end(), 3, 0);
        return m_link.fSend(login.data(), static_cast<int>(login.size()));
    }
    // Both statuses of a login that was taken.
    bool fLogin(const std::string& strUser, const std::string& strPassword)
    {
        return fSendLogin(strUser, strPassword) && Status().empty() && Status().empty();
    }
    // A status reply: "" for the zero byte, else the line in this computer's code page.
    std::string Status()
    {
        std::vector<unsigned char> line;
        unsigned char b;
        while (m_link.iRecv(&b, 1) == 1 && b != 0) line.push_back(b);
        line.push_back(0);
        std::vector<char> text(line.size());
        m_text.FromHost(line.data(), text.data(), static_cast<int>(text.size()));
        return text.data();
    }
    // Calls the program with the block, the answer as long as the block coming back into it;
    // the status ("" for zero), "<closed>" when no answer came.
    std::string Call(const std::string& strProgram, std::vector<unsigned char>& block)
    {
        std::vector<unsigned char> header = Field(strProgram, 76);
        RyPutBE32(header.data() + 20, 3);
        RyPutBE32(header.data() + 24, static_cast<uint32_t>(block.size()));
        RyPutBE32(header.data() + 72, static_cast<uint32_t>(block.size()));
        if (!m_link.fSend(header.data(), 76) || !m_link.fSend(block.data(), static_cast<int>(block.size())))
            return "<closed>";
        const std::string strStatus = Status();
        if (strStatus.empty() &&
            m_link.iRecvAll(block.data(), static_cast<int>(block.size())) != static_cast<int>(block.size()))
            return "<closed>";
        return strStatus;
    }

private:
    static std::string Upper(std::string str)
    {
        for (char& c : str) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return str;
    }

    RyHostLink& m_link;
    const RyHostText& m_text;
};
