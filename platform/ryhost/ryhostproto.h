// What the program and the host agent agree on before a host's own exchanges begin
// (docs/host-protocol.md): the hello record that opens every conversation inside TLS.
#pragma once

#include <cstdint>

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
