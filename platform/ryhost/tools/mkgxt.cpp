// mkgxt: writes the ".gxt" conversion tables of the host code page list from the C library's
// iconv into a folder (the program folder's "gxt"). A single-byte pair becomes one single-byte
// map; a mixed host page (shift-out and shift-in around double-byte text) becomes a state
// machine each way. A pair iconv cannot convert gets no file. The forms are in
// docs/code-pages.md.
//
//     mkgxt <folder>
#include "platform/ryhost/rycodepage.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iconv.h>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using Bytes = std::string;
using Record = std::vector<uint8_t>;

constexpr uint8_t kShiftOut = 0x0E, kShiftIn = 0x0F;
constexpr uint8_t kHostSub = 0x3F;        // the host's substitute character
constexpr uint8_t kWorkstationSub = 0x1A; // the workstation's
const Bytes kHostDbcsSub = "\xFE\xFE";

class Iconv {
public:
    Iconv(const std::string& strTo, const std::string& strFrom) : m_cd(iconv_open(strTo.c_str(), strFrom.c_str())) {}
    ~Iconv()
    {
        if (fOpen()) iconv_close(m_cd);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool fOpen() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // The conversion of the whole input with the shift state closed, or nothing when iconv
    // refuses it; *piErrno says why.
    std::optional<Bytes> Run(const Bytes& in, int* piErrno = nullptr)
    {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char ab[64];
        Bytes copy = in;
        char* pIn = copy.data();
        size_t nIn = copy.size();
        char* pOut = ab;
        size_t nOut = sizeof(ab);
        errno = 0;
        if (iconv(m_cd, &pIn, &nIn, &pOut, &nOut) == static_cast<size_t>(-1) || nIn != 0) {
            if (piErrno) *piErrno = errno;
            return std::nullopt;
        }
        if (iconv(m_cd, nullptr, nullptr, &pOut, &nOut) == static_cast<size_t>(-1)) return std::nullopt;
        return Bytes(ab, static_cast<size_t>(pOut - ab));
    }

private:
    iconv_t m_cd;
};

Bytes B(std::initializer_list<int> bytes)
{
    Bytes s;
    for (int b : bytes) s.push_back(static_cast<char>(b));
    return s;
}
uint8_t U(char c) { return static_cast<uint8_t>(c); }

void PutLE16(Record& r, size_t off, uint16_t v)
{
    r[off] = static_cast<uint8_t>(v);
    r[off + 1] = static_cast<uint8_t>(v >> 8);
}
void PutBE16(Record& r, size_t off, uint16_t v)
{
    r[off] = static_cast<uint8_t>(v >> 8);
    r[off + 1] = static_cast<uint8_t>(v);
}
// An output field of four bytes, right-aligned.
void PutOutput(Record& r, size_t off, const Bytes& out)
{
    for (size_t i = 0; i < out.size() && i < 4; ++i) r[off + 4 - out.size() + i] = U(out[i]);
}

// The records of a state machine; states are numbered from 1.
class Machine {
public:
    uint16_t usAdd(Record r)
    {
        m_records.push_back(std::move(r));
        return static_cast<uint16_t>(m_records.size());
    }
    Record& rec(uint16_t usState) { return m_records[usState - 1u]; }
    // A state of type 1 that writes fixed bytes and moves on, made once per pair.
    uint16_t usEmitter(const Bytes& out, uint16_t usNext)
    {
        auto key = std::make_pair(out, usNext);
        auto it = m_emitters.find(key);
        if (it != m_emitters.end()) return it->second;
        Record r(10, 0);
        r[0] = 1;
        r[3] = static_cast<uint8_t>(out.size());
        PutLE16(r, 4, usNext);
        PutOutput(r, 6, out);
        const uint16_t us = usAdd(std::move(r));
        m_emitters[key] = us;
        return us;
    }
    std::vector<Record>& records() { return m_records; }

private:
    std::vector<Record> m_records;
    std::map<std::pair<Bytes, uint16_t>, uint16_t> m_emitters;
};

// A record of type 2 or 3 over the input bytes 0 to 255.
Record RangeRecord(uint8_t bType, uint8_t bOutWidth, uint16_t usDefaultNext)
{
    Record r(14 + 256 * (bType == 2 ? 2 : 6), 0);
    r[0] = bType;
    r[2] = 1;
    r[3] = bOutWidth;
    PutLE16(r, 4, 0);
    PutLE16(r, 6, 255);
    PutLE16(r, 8, usDefaultNext);
    return r;
}
void Put2(Record& r, int b, const Bytes& entry)
{
    r[14 + b * 2] = U(entry[0]);
    r[14 + b * 2 + 1] = U(entry[1]);
}
void Put2Output(Record& r, int b, uint8_t bOut) { Put2(r, b, B({0x80, bOut})); }
void Put2State(Record& r, int b, uint16_t usState) { PutBE16(r, 14 + b * 2, usState); }
void Put3(Record& r, int b, uint16_t usNext, const Bytes& out)
{
    PutLE16(r, 14 + b * 6, usNext);
    PutOutput(r, 14 + b * 6 + 2, out);
}

// Host to workstation: state 1 reads single bytes until shift-out, state 2 a lead byte (or
// shift-in), one state per lead byte its trail byte; end of input inside double-byte text
// leads back to state 1, where the conversion ends.
std::vector<Record> HostToWorkstation(Iconv& cv, const Bytes& wsSub)
{
    Machine m;
    const uint16_t usSingle = m.usAdd(RangeRecord(2, 1, 0));
    const uint16_t usLead = m.usAdd(RangeRecord(3, 2, 1));
    const uint16_t usBadLead = m.usAdd(RangeRecord(3, 2, 1));
    for (int t = 0; t < 256; ++t) Put3(m.rec(usBadLead), t, 2, wsSub);
    for (int b = 0; b < 256; ++b) {
        if (b == kShiftOut) {
            Put2State(m.rec(usSingle), b, usLead);
        } else if (b == kShiftIn) {
            Put2State(m.rec(usSingle), b, 0);
        } else if (auto r = cv.Run(B({b})); r && r->size() == 1) {
            Put2Output(m.rec(usSingle), b, U((*r)[0]));
        } else if (r && r->size() > 1 && r->size() <= 4) {
            Put2State(m.rec(usSingle), b, m.usEmitter(*r, usSingle));
        } else {
            Put2Output(m.rec(usSingle), b, kWorkstationSub);
        }
    }
    for (int l = 0; l < 256; ++l) {
        if (l == kShiftOut) continue; // stays in double-byte text
        if (l == kShiftIn) {
            Put3(m.rec(usLead), l, usSingle, "");
            continue;
        }
        std::vector<std::optional<Bytes>> trails(256);
        bool fAny = false;
        for (int t = 0; t < 256; ++t) {
            trails[t] = cv.Run(B({kShiftOut, l, t, kShiftIn}));
            fAny = fAny || trails[t];
        }
        if (!fAny) {
            Put3(m.rec(usLead), l, usBadLead, "");
            continue;
        }
        const uint16_t usTrail = m.usAdd(RangeRecord(3, 2, 1));
        Put3(m.rec(usLead), l, usTrail, "");
        for (int t = 0; t < 256; ++t) {
            const auto& r = trails[t];
            if (r && r->size() == 2)
                Put3(m.rec(usTrail), t, usLead, *r);
            else if (r && !r->empty() && r->size() <= 4)
                Put3(m.rec(usTrail), t, m.usEmitter(*r, usLead), "");
            else
                Put3(m.rec(usTrail), t, usLead, wsSub);
        }
    }
    return m.records();
}

// What one workstation character becomes on the host: a single byte, a double-byte
// character (its two bytes) or nothing.
struct HostChar {
    enum Kind { None, Single, Double } kind = None;
    Bytes bytes;
};
HostChar ToHost(Iconv& cv, const Bytes& in)
{
    auto r = cv.Run(in);
    if (!r) return {};
    if (r->size() == 1) return {HostChar::Single, *r};
    if (r->size() == 4 && U((*r)[0]) == kShiftOut && U((*r)[3]) == kShiftIn) return {HostChar::Double, r->substr(1, 2)};
    return {};
}

// Workstation to host: state 1 writes single bytes, state 2 follows a double-byte character
// (a single byte there is written after a shift-in); each lead byte has a trail state for
// either; end of input in double-byte text writes the closing shift-in.
std::vector<Record> WorkstationToHost(Iconv& cv, Iconv& decode)
{
    Machine m;
    const uint16_t usSingle = m.usAdd(RangeRecord(2, 1, 0));
    const uint16_t usDouble = m.usAdd(RangeRecord(3, 2, 3));
    Record end(10, 0);
    end[0] = 1;
    end[3] = 1;
    PutLE16(end, 4, 1);
    PutOutput(end, 6, B({kShiftIn}));
    const uint16_t usEnd = m.usAdd(std::move(end));
    const Bytes so = B({kShiftOut}), si = B({kShiftIn});
    for (int b = 0; b < 256; ++b) {
        int iErr = 0;
        const bool fChar = decode.Run(B({b}), &iErr).has_value();
        if (!fChar && iErr == EINVAL) {
            const uint16_t usFromSingle = m.usAdd(RangeRecord(3, 3, 1));
            const uint16_t usFromDouble = m.usAdd(RangeRecord(3, 2, usEnd));
            Put2State(m.rec(usSingle), b, usFromSingle);
            Put3(m.rec(usDouble), b, usFromDouble, "");
            for (int t = 0; t < 256; ++t) {
                const HostChar c = ToHost(cv, B({b, t}));
                if (c.kind == HostChar::Double) {
                    Put3(m.rec(usFromSingle), t, usDouble, so + c.bytes);
                    Put3(m.rec(usFromDouble), t, usDouble, c.bytes);
                } else if (c.kind == HostChar::Single) {
                    Put3(m.rec(usFromSingle), t, m.usEmitter(c.bytes, usSingle), "");
                    Put3(m.rec(usFromDouble), t, usSingle, si + c.bytes);
                } else {
                    Put3(m.rec(usFromSingle), t, usDouble, so + kHostDbcsSub);
                    Put3(m.rec(usFromDouble), t, usDouble, kHostDbcsSub);
                }
            }
            continue;
        }
        const HostChar c = fChar ? ToHost(cv, B({b})) : HostChar{};
        if (c.kind == HostChar::Single) {
            Put2Output(m.rec(usSingle), b, U(c.bytes[0]));
            Put3(m.rec(usDouble), b, usSingle, si + c.bytes);
        } else if (c.kind == HostChar::Double) {
            Put2State(m.rec(usSingle), b, m.usEmitter(so + c.bytes, usDouble));
            Put3(m.rec(usDouble), b, 0, c.bytes);
        } else {
            Put2Output(m.rec(usSingle), b, kHostSub);
            Put3(m.rec(usDouble), b, usSingle, si + B({kHostSub}));
        }
    }
    return m.records();
}

std::vector<Record> SingleByte(Iconv& cv, uint8_t bSub)
{
    Record r(4 + 256, 0);
    r[2] = 1;
    r[3] = 1;
    for (int b = 0; b < 256; ++b) {
        auto out = cv.Run(B({b}));
        r[4 + b] = out && out->size() == 1 ? U((*out)[0]) : bSub;
    }
    return {r};
}

// The iconv names of an entry's pages; false for a pair iconv has no tables for.
bool fIconvNames(const RyCodePageEntry& e, std::string& strHost, std::string& strWs, bool& fMixed)
{
    char ab[32];
    fMixed = false;
    if (e.sEntry >= 800) { // earlier releases: the description's pages, OEM (8nn) or ANSI (9nn)
        const unsigned uHost = e.usHostCodePage % 1000, uWs = e.usWorkstationCodePage % 1000;
        std::snprintf(ab, sizeof(ab), "IBM%03u", uHost == 1 ? 37u : uHost);
        strHost = ab;
        if (e.sEntry >= 900) {
            strWs = "CP1252";
        } else {
            std::snprintf(ab, sizeof(ab), "IBM%03u", uWs == 2 ? 850u : uWs);
            strWs = ab;
        }
        return true;
    }
    if (e.usHostCodePage > 9000) return false; // the extended Japanese pair
    std::snprintf(ab, sizeof(ab), "IBM%03u", static_cast<unsigned>(e.usHostCodePage));
    strHost = ab;
    std::snprintf(ab, sizeof(ab), "CP%u", static_cast<unsigned>(e.usWorkstationCodePage));
    strWs = ab;
    static const std::set<uint16_t> mixed = {930, 933, 935, 937, 939};
    fMixed = mixed.count(e.usHostCodePage) != 0;
    return true;
}

// Writes a table file whole: to a scratch name, then renamed.
bool fWriteTable(const std::filesystem::path& path, uint16_t usFrom, uint16_t usTo, const std::vector<Record>& records)
{
    Bytes file;
    auto put8 = [&](uint8_t b) { file.push_back(static_cast<char>(b)); };
    auto putLE16 = [&](uint16_t v) {
        put8(static_cast<uint8_t>(v));
        put8(static_cast<uint8_t>(v >> 8));
    };
    auto putBE32 = [&](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) put8(static_cast<uint8_t>(v >> s));
    };
    putBE32(43);
    putLE16(0);
    putLE16(0x0102);
    putLE16(usFrom);
    putLE16(usTo);
    putLE16(static_cast<uint16_t>(records.size()));
    file.append(33, '\0');
    for (const Record& r : records) {
        putBE32(static_cast<uint32_t>(r.size()));
        file.append(reinterpret_cast<const char*>(r.data()), r.size());
    }
    const std::filesystem::path tmp = path.string() + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    const bool fOk = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    if (std::fclose(f) != 0 || !fOk) return false;
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkgxt <folder>\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::set<std::string> written;
    for (size_t i = 0; i < nRyCodePages(); ++i) {
        const RyCodePageEntry& e = pRyCodePages()[i];
        if (written.count(e.pszHostToWorkstation)) continue;
        std::string strHost, strWs;
        bool fMixed = false;
        // The pairs iconv has no tables for ship no files (the README names them).
        if (!fIconvNames(e, strHost, strWs, fMixed)) continue;
        Iconv h2w(strWs, strHost), w2h(strHost, strWs), wsDecode("UCS-4LE", strWs), wsFromUtf8(strWs, "UTF-8");
        if (!h2w.fOpen() || !w2h.fOpen()) continue;
        std::vector<Record> there, back;
        if (fMixed) {
            Bytes wsSub = wsFromUtf8.Run("\xEF\xBC\x9F").value_or("");
            if (wsSub.size() != 2) wsSub = "??";
            there = HostToWorkstation(h2w, wsSub);
            back = WorkstationToHost(w2h, wsDecode);
        } else {
            there = SingleByte(h2w, kWorkstationSub);
            back = SingleByte(w2h, kHostSub);
        }
        if (!fWriteTable(dir / e.pszHostToWorkstation, e.usHostCodePage, e.usWorkstationCodePage, there) ||
            !fWriteTable(dir / e.pszWorkstationToHost, e.usWorkstationCodePage, e.usHostCodePage, back)) {
            std::fprintf(stderr, "mkgxt: cannot write the tables of %d into %s\n", e.sEntry, dir.c_str());
            return 1;
        }
        written.insert(e.pszHostToWorkstation);
    }
    return 0;
}
