// The resource tree of a PE file: headers, sections, and the three levels of type, name
// and language. Every offset is checked against the file's bytes.
#include "platform/oleaut/oape.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/rycp1252.h"

#include <fstream>
#include <iterator>

namespace {
constexpr WORD kRtBitmap = 2;
constexpr WORD kRtIcon = 3;
constexpr WORD kRtGroupIcon = 14;
constexpr int kResourceDirectory = 2;

class Pe {
public:
    Pe(const uint8_t* p, size_t cb) : m_p(p), m_cb(static_cast<int64_t>(cb)) {}
    // false when the headers are damaged; m_resOff stays -1 when there is no resource tree.
    bool Open();
    HRESULT Find(const RyPeResId& type, const RyPeResId* pName, std::vector<uint8_t>& data) const;
    // The ids or names of one level of the tree, in the file's order.
    bool Entries(int64_t dirOff, std::vector<std::pair<RyPeResId, uint32_t>>& out) const;

private:
    bool In(int64_t off, int64_t cb) const { return off >= 0 && cb >= 0 && off + cb <= m_cb; }
    int64_t FileOffset(uint32_t rva, uint32_t cb) const;
    const uint8_t* m_p;
    int64_t m_cb;
    int64_t m_sections = -1;
    int m_cSections = 0;
    int64_t m_resOff = -1; // file offset of the resource tree
    int64_t m_resLen = 0;
};

bool Pe::Open()
{
    if (!In(0, 0x40) || m_p[0] != 'M' || m_p[1] != 'Z') return false;
    int64_t pe = RyGetLE32(m_p + 0x3C);
    if (!In(pe, 24) || RyGetLE32(m_p + pe) != 0x00004550) return false;
    m_cSections = RyGetLE16(m_p + pe + 6);
    int cbOptional = RyGetLE16(m_p + pe + 20);
    int64_t opt = pe + 24;
    if (!In(opt, cbOptional) || cbOptional < 2) return false;
    WORD magic = RyGetLE16(m_p + opt);
    int64_t countAt = magic == 0x20B ? 108 : magic == 0x10B ? 92 : -1;
    if (countAt < 0 || cbOptional < countAt + 4) return false;
    uint32_t cDirs = RyGetLE32(m_p + opt + countAt);
    m_sections = opt + cbOptional;
    if (!In(m_sections, int64_t{40} * m_cSections)) return false;
    if (cDirs <= kResourceDirectory || cbOptional < countAt + 4 + 8 * (kResourceDirectory + 1)) return true;
    int64_t dir = opt + countAt + 4 + 8 * kResourceDirectory;
    uint32_t rva = RyGetLE32(m_p + dir), size = RyGetLE32(m_p + dir + 4);
    if (!rva) return true;
    m_resOff = FileOffset(rva, size);
    m_resLen = size;
    return m_resOff >= 0;
}

int64_t Pe::FileOffset(uint32_t rva, uint32_t cb) const
{
    for (int i = 0; i < m_cSections; ++i) {
        const uint8_t* s = m_p + m_sections + 40 * i;
        uint32_t va = RyGetLE32(s + 12), raw = RyGetLE32(s + 16), ptr = RyGetLE32(s + 20);
        uint32_t vsize = RyGetLE32(s + 8);
        uint32_t extent = raw > vsize && vsize ? vsize : raw;
        if (rva < va || int64_t{rva} + cb > int64_t{va} + extent) continue;
        int64_t off = int64_t{ptr} + (rva - va);
        return In(off, cb) ? off : -1;
    }
    return -1;
}

bool Pe::Entries(int64_t dirOff, std::vector<std::pair<RyPeResId, uint32_t>>& out) const
{
    if (dirOff < 0 || dirOff + 16 > m_resLen) return false;
    const uint8_t* d = m_p + m_resOff + dirOff;
    int64_t c = int64_t{RyGetLE16(d + 12)} + RyGetLE16(d + 14);
    if (dirOff + 16 + 8 * c > m_resLen) return false;
    for (int64_t i = 0; i < c; ++i) {
        const uint8_t* e = d + 16 + 8 * i;
        uint32_t name = RyGetLE32(e), target = RyGetLE32(e + 4);
        RyPeResId id;
        if (name & 0x80000000) {
            int64_t at = name & 0x7FFFFFFF;
            if (at + 2 > m_resLen) return false;
            int len = RyGetLE16(m_p + m_resOff + at);
            if (at + 2 + 2 * int64_t{len} > m_resLen) return false;
            for (int k = 0; k < len; ++k) {
                int b = RyUnitToCp1252(static_cast<char16_t>(RyGetLE16(m_p + m_resOff + at + 2 + 2 * k)));
                id.name += static_cast<char>(RyCharUpper(static_cast<unsigned char>(b < 0 ? '?' : b)));
            }
        } else {
            id.id = static_cast<WORD>(name);
        }
        out.push_back({id, target});
    }
    return true;
}

bool Matches(const RyPeResId& a, const RyPeResId& b)
{
    if (a.name.empty() != b.name.empty()) return false;
    return a.name.empty() ? a.id == b.id : RyStrCmpI(a.name.c_str(), b.name.c_str()) == 0;
}

HRESULT Pe::Find(const RyPeResId& type, const RyPeResId* pName, std::vector<uint8_t>& data) const
{
    if (m_resOff < 0) return TYPE_E_ELEMENTNOTFOUND;
    int64_t dir = 0;
    for (int level = 0; level < 3; ++level) {
        const RyPeResId* pWanted = level == 0 ? &type : level == 1 ? pName : nullptr;
        std::vector<std::pair<RyPeResId, uint32_t>> entries;
        if (!Entries(dir, entries)) return TYPE_E_INVDATAREAD;
        const std::pair<RyPeResId, uint32_t>* pHit = nullptr;
        for (const auto& e : entries)
            if (!pWanted || Matches(e.first, *pWanted)) {
                pHit = &e;
                break;
            }
        if (!pHit) return TYPE_E_ELEMENTNOTFOUND;
        // Types and names lead to directories, languages to the data.
        if (static_cast<bool>(pHit->second & 0x80000000) != (level < 2)) return TYPE_E_INVDATAREAD;
        dir = pHit->second & 0x7FFFFFFF;
    }
    if (dir + 16 > m_resLen) return TYPE_E_INVDATAREAD;
    const uint8_t* e = m_p + m_resOff + dir;
    uint32_t rva = RyGetLE32(e), size = RyGetLE32(e + 4);
    int64_t off = FileOffset(rva, size);
    if (off < 0) return TYPE_E_INVDATAREAD;
    data.assign(m_p + off, m_p + off + size);
    return S_OK;
}

// A resource of a PE file on disk.
bool ReadResource(const std::string& path, const RyPeResId& type, const RyPeResId* pName, std::vector<uint8_t>& data)
{
    std::vector<uint8_t> file;
    if (!RyReadWholeFile(path, file)) return false;
    return RyPeReadResource(file.data(), file.size(), type, pName, data) == S_OK;
}
} // namespace

bool RyPeIsImage(const uint8_t* p, size_t cb) { return cb >= 2 && p[0] == 'M' && p[1] == 'Z'; }

HRESULT RyPeReadResource(const uint8_t* p, size_t cb, const RyPeResId& type, const RyPeResId* pName,
                         std::vector<uint8_t>& data)
{
    Pe pe(p, cb);
    if (!pe.Open()) return TYPE_E_INVDATAREAD;
    return pe.Find(type, pName, data);
}

bool RyReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool RyPeExtractIcon(const std::string& path, UINT index, std::vector<uint8_t>& ico)
{
    std::vector<uint8_t> file;
    if (!RyReadWholeFile(path, file)) return false;
    Pe pe(file.data(), file.size());
    if (!pe.Open()) return false;
    // The index-th group of the icon-group type.
    RyPeResId groupType;
    groupType.id = kRtGroupIcon;
    std::vector<std::pair<RyPeResId, uint32_t>> types, groups;
    if (!pe.Entries(0, types)) return false;
    for (const auto& t : types) {
        if (!t.first.name.empty() || t.first.id != kRtGroupIcon || !(t.second & 0x80000000)) continue;
        if (!pe.Entries(t.second & 0x7FFFFFFF, groups)) return false;
    }
    if (index >= groups.size()) return false;
    std::vector<uint8_t> dir;
    if (pe.Find(groupType, &groups[index].first, dir) != S_OK || dir.size() < 6) return false;
    size_t c = RyGetLE16(dir.data() + 4);
    if (dir.size() < 6 + 14 * c) return false;
    // An .ico file: the group's header, entries with the images' offsets, the images.
    ico.assign(dir.begin(), dir.begin() + 6);
    std::vector<std::vector<uint8_t>> images(c);
    uint32_t offset = static_cast<uint32_t>(6 + 16 * c);
    for (size_t i = 0; i < c; ++i) {
        const uint8_t* e = dir.data() + 6 + 14 * i;
        RyPeResId iconType, iconName;
        iconType.id = kRtIcon;
        iconName.id = RyGetLE16(e + 12);
        if (pe.Find(iconType, &iconName, images[i]) != S_OK) return false;
        ico.insert(ico.end(), e, e + 8);
        uint8_t sz[8];
        RyPutLE32(sz, static_cast<uint32_t>(images[i].size()));
        RyPutLE32(sz + 4, offset);
        ico.insert(ico.end(), sz, sz + 8);
        offset += static_cast<uint32_t>(images[i].size());
    }
    for (const auto& image : images) ico.insert(ico.end(), image.begin(), image.end());
    return true;
}

bool RyPeLoadBitmap(const std::string& path, WORD id, std::vector<uint8_t>& bmp)
{
    RyPeResId type, name;
    type.id = kRtBitmap;
    name.id = id;
    std::vector<uint8_t> dib;
    if (!ReadResource(path, type, &name, dib) || dib.size() < 12) return false;
    // The bits follow the header and the colour table.
    uint32_t cbHeader = RyGetLE32(dib.data());
    uint32_t cbColours = 0;
    if (cbHeader == 12) {
        int bits = RyGetLE16(dib.data() + 10);
        cbColours = bits <= 8 ? 3u * (1u << bits) : 0;
    } else {
        if (cbHeader < 40 || dib.size() < 40) return false;
        int bits = RyGetLE16(dib.data() + 14);
        uint32_t used = RyGetLE32(dib.data() + 32);
        uint32_t compression = RyGetLE32(dib.data() + 16);
        cbColours = 4 * (used ? used : bits <= 8 ? 1u << bits : 0) + (compression == 3 && cbHeader == 40 ? 12 : 0);
    }
    if (int64_t{cbHeader} + cbColours > static_cast<int64_t>(dib.size())) return false;
    bmp.assign(14, 0);
    bmp[0] = 'B';
    bmp[1] = 'M';
    RyPutLE32(bmp.data() + 2, static_cast<uint32_t>(14 + dib.size()));
    RyPutLE32(bmp.data() + 10, 14 + cbHeader + cbColours);
    bmp.insert(bmp.end(), dib.begin(), dib.end());
    return true;
}
