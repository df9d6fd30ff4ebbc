// What the program and the host agent agree on before a host's own exchanges begin
// (docs/host-protocol.md): the hello record that opens every conversation inside TLS.
#pragma once

#include <cstdint>
#include <string>

// "TRNH", the kind letter ('A' AS/400, 'U' HP-UX, 'J' Java, 'N' Windows NT), the record's
// version, a zero byte.
inline constexpr char kRyHelloMagic[4] = {'T', 'R', 'N', 'H'};
inline constexpr int kRyHelloSize = 8;
inline constexpr uint8_t kRyHelloVersion = 1;
// The largest parameter block or answer the agent takes in one request.
inline constexpr uint32_t kRyHostMaxBlock = 1u << 20;

inline void RyPutBE32(unsigned char* p, uint32_t u)
{
    p[0] = static_cast<unsigned char>(u >> 24);
    p[1] = static_cast<unsigned char>(u >> 16);
    p[2] = static_cast<unsigned char>(u >> 8);
    p[3] = static_cast<unsigned char>(u);
}
inline void RyPutBE16(unsigned char* p, uint16_t u)
{
    p[0] = static_cast<unsigned char>(u >> 8);
    p[1] = static_cast<unsigned char>(u);
}
inline uint32_t RyGetBE32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
           p[3];
}

// The Windows NT kind's records: a request is the procedure's number, the body's length and
// the body; an answer is the call's status (0: completed), the body's length and the body.
// Body fields: a text is its length and its bytes (0xFFFFFFFF: null), a block the same, the
// numbers big-endian.
inline constexpr uint32_t kRyRpcMaxRecord = 16u << 20;
inline constexpr uint32_t kRyRpcNullText = 0xFFFFFFFFu;

inline void RyAddBE32(std::string& str, uint32_t u)
{
    unsigned char b[4];
    RyPutBE32(b, u);
    str.append(reinterpret_cast<const char*>(b), 4);
}
inline void RyAddBE16(std::string& str, uint16_t u)
{
    unsigned char b[2];
    RyPutBE16(b, u);
    str.append(reinterpret_cast<const char*>(b), 2);
}
inline void RyAddText(std::string& str, const char* psz)
{
    if (!psz) {
        RyAddBE32(str, kRyRpcNullText);
        return;
    }
    const std::string strText(psz);
    RyAddBE32(str, static_cast<uint32_t>(strText.size()));
    str += strText;
}
inline void RyAddBlock(std::string& str, const void* p, uint32_t uLen)
{
    RyAddBE32(str, uLen);
    if (uLen) str.append(static_cast<const char*>(p), uLen);
}

// Reads the fields of a body in order; a field past the end fails the reader.
class RyRecordReader {
public:
    // The body is not copied: it must outlive the reader.
    explicit RyRecordReader(const std::string& str) : m_str(str) {}
    RyRecordReader(std::string&&) = delete;
    uint32_t U32()
    {
        if (!fHas(4)) return 0;
        const uint32_t u = RyGetBE32(reinterpret_cast<const unsigned char*>(m_str.data()) + m_nAt);
        m_nAt += 4;
        return u;
    }
    uint16_t U16()
    {
        if (!fHas(2)) return 0;
        const auto* p = reinterpret_cast<const unsigned char*>(m_str.data()) + m_nAt;
        m_nAt += 2;
        return static_cast<uint16_t>(p[0] << 8 | p[1]);
    }
    // A text or block; fNull is set for a null text.
    std::string Bytes(bool* pfNull = nullptr)
    {
        const uint32_t uLen = U32();
        if (pfNull) *pfNull = uLen == kRyRpcNullText;
        if (uLen == kRyRpcNullText || !fHas(uLen)) return std::string();
        std::string strOut = m_str.substr(m_nAt, uLen);
        m_nAt += uLen;
        return strOut;
    }
    bool fOk() const { return m_fOk; }

private:
    bool fHas(size_t n)
    {
        if (m_fOk && m_str.size() - m_nAt >= n) return true;
        m_fOk = false;
        return false;
    }
    const std::string& m_str;
    size_t m_nAt = 0;
    bool m_fOk = true;
};
