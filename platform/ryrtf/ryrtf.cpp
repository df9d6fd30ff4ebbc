// The RTF library.
#include "platform/ryrtf/ryrtf.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryfileutil.h"
#include "platform/ryutil/ryguidtemp.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace {
// Text as RTF: the three special characters escaped, line ends and tabs as their words,
// other control characters dropped, and bytes above 127 (Windows-1252) as hex escapes.
std::string Escaped(const std::string& str)
{
    std::string out;
    // Four characters and the end mark are the longest escape, as in \'e9 for byte 0xE9.
    char szHex[8];
    // Unsigned, so that bytes above 127 reach the hex branch instead of comparing as negative
    // control characters.
    for (unsigned char c : str) {
        if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            // The blank ends the control word and is swallowed by the reader; without it a
            // following "a" would read as \linea. A carriage return is dropped below, so CR LF
            // gives one line end.
            out += "\\line ";
        } else if (c == '\t') {
            out += "\\tab ";
        } else if (c < 0x20) {
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            std::snprintf(szHex, sizeof szHex, "\\'%02x", c);
            out += szHex;
        }
    }
    return out;
}

// Ends without a delimiter, so the caller must follow it with another control word, a blank or a
// line end before any text.
std::string Word(const char* pszWord, long lValue) { return "\\" + std::string(pszWord) + std::to_string(lValue); }

// The bytes of a PNG file and its size in pixels; empty when the file is no PNG.
std::string ReadPng(const std::string& strPath, int& cx, int& cy)
{
    std::ifstream in(strPath, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    // The 24 bytes are the signature (8), the chunk length (4), "IHDR" at 12, the width at 16 and
    // the height at 20. A file that cannot be read arrives here empty and fails the size test.
    if (bytes.size() < 24 || bytes.compare(0, 8, kSignature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0) return {};
    auto BigEndian = [&](size_t i) {
        return static_cast<int>(
            (static_cast<unsigned char>(bytes[i]) << 24) | (static_cast<unsigned char>(bytes[i + 1]) << 16) |
            (static_cast<unsigned char>(bytes[i + 2]) << 8) | static_cast<unsigned char>(bytes[i + 3]));
    };
    cx = BigEndian(16);
    cy = BigEndian(20);
    // A size with its top bit set comes out negative and is refused along with zero.
    if (cx <= 0 || cy <= 0) return {};
    return bytes;
}

// A name for a file of the private folder: letters, digits, '-', '_' and blanks kept, the
// rest '_'.
std::string SafeName(const std::string& strName)
{
    std::string out;
    // Dots and slashes turn into '_' too, so the name cannot lead into another folder: "A/B.1"
    // becomes "A_B_1".
    for (unsigned char c : strName)
        out += (std::isalnum(c) && c < 0x80) || c == '-' || c == '_' || c == ' ' ? static_cast<char>(c) : '_';
    return out.empty() ? std::string("Report") : out;
}

std::string FileUrl(const std::string& strPath)
{
    std::string out = "file://";
    char szHex[8];
    for (unsigned char c : strPath) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            std::snprintf(szHex, sizeof szHex, "%%%02X", c);
            out += szHex;
        }
    }
    return out;
}
} // namespace

void RyRTFFile::Create()
{
    m_fonts.clear();
    m_strPageInfo.clear();
    m_strBody.clear();
    // Takes index 0, which the \deff0 in the document's header names as the default font.
    iFont("Arial", 0);
}

int RyRTFFile::iFont(const std::string& strFace, int iCharset)
{
    // A face name ends at ';' in the font table.
    std::string strClean;
    for (char c : strFace)
        if (c != ';' && c != '{' && c != '}' && c != '\\') strClean += c;
    if (strClean.empty()) strClean = "Arial";
    // The index returned is the number written after \f in the body. Entries are only appended
    // until the next Create, so numbers already written stay valid.
    for (size_t i = 0; i < m_fonts.size(); ++i)
        if (m_fonts[i].first == strClean && m_fonts[i].second == iCharset) return static_cast<int>(i);
    m_fonts.emplace_back(strClean, iCharset);
    return static_cast<int>(m_fonts.size() - 1);
}

// Puts the document together at the time of the call. Frames enter their fonts while they are
// rendered into the body, so the font table written here covers the fonts the body uses.
std::string RyRTFFile::sDocument() const
{
    std::string str = "{\\rtf1\\ansi\\ansicpg1252\\deff0\n{\\fonttbl";
    for (size_t i = 0; i < m_fonts.size(); ++i)
        str += "{" + Word("f", static_cast<long>(i)) + "\\fnil" + Word("fcharset", m_fonts[i].second) + " " +
               Escaped(m_fonts[i].first) + ";}";
    // A closing empty paragraph: without one a word processor drops a last page that begins
    // with a page break and holds nothing else.
    const char* pszClose = m_strBody.empty() ? "" : "\\pard\\plain\\par\n";
    str += "}\n{\\*\\generator Tarn;}\n\\viewkind1" + m_strPageInfo + "\n" + m_strBody + pszClose + "}\n";
    return str;
}

int RyRTFFile::fWrite(const std::string& strPath) const
{
    const std::string str = sDocument();
    RyReplacingWriter writer(strPath.c_str());
    return writer.fOpened() && writer.fWrite(str.data(), str.size()) && writer.fCommit() ? 1 : 0;
}

// Assigning a fresh frame drops text, picture and properties at once while keeping the tie to the
// same file.
void RyRTFXYFrame::Create() { *this = RyRTFXYFrame(m_pFile); }

void RyRTFXYFrame::SetCharProp(RyRTFProp eProp, const char* pszValue)
{
    if (eProp != FontName || !pszValue) return;
    std::string str = pszValue;
    m_iCharset = 0;
    // A numeric tail after the last dash is the character set: "Arial-238" gives face "Arial" and
    // set 238, while "Semi-Bold" stays whole with set 0.
    const size_t iDash = str.rfind('-');
    if (iDash != std::string::npos && iDash + 1 < str.size() &&
        std::all_of(str.begin() + static_cast<std::ptrdiff_t>(iDash) + 1, str.end(),
                    [](unsigned char c) { return std::isdigit(c) != 0; })) {
        m_iCharset = std::atoi(str.c_str() + iDash + 1) & 0xFF;
        str.erase(iDash);
    }
    m_strFace = str;
}

void RyRTFXYFrame::SetNumProp(RyRTFProp eProp, int16_t sValue)
{
    switch (eProp) {
    case FontSize:
        // The sign is dropped, so -12 and 12 both give 12 points; zero keeps the size already set.
        if (sValue != 0) m_iPoints = sValue < 0 ? -sValue : sValue;
        break;
    // The style cases ignore sValue: naming the property turns it on, even with 0.
    case FontItalic: m_fItalic = 1; break;
    case FontBold: m_fBold = 1; break;
    case FontUnderline: m_fUnderline = 1; break;
    case FontStrike: m_fStrike = 1; break;
    case FontName: break;
    }
}

void RyRTFXYFrame::AddText(const char* pszText)
{
    if (pszText) m_strText += pszText;
}

void RyRTFXYFrame::SetPicture(const char* pszFile) { m_strPicture = pszFile ? pszFile : ""; }

void RyRTFXYFrame::SetAlignment(RyRTFAlign eAlign, int iWidth)
{
    m_eAlign = eAlign;
    // The width given here only fills a gap; one already set on the frame wins.
    if (iWidth > 0 && m_cx <= 0) m_cx = iWidth;
}

std::string RyRTFXYFrame::sRtf(int iRegionTop) const
{
    // A frame with m_iRegionValue set counts from the top margin, the others from their region's
    // top: with a region at 2000 and m_y 300, y is 300 or 2300.
    const int y = std::max(0, (m_iRegionValue ? 0 : iRegionTop) + m_y);
    std::string str = "{\\pard\\plain\\phmrg" + Word("posx", std::max(0, m_x)) + "\\pvmrg" + Word("posy", y);
    if (m_cx > 0) str += Word("absw", m_cx);
    // In RTF a negative \absh means an exact height; a positive one would let the frame grow.
    if (m_cy > 0) str += Word("absh", -m_cy);
    // Indexed by RyRTFAlign; Decimal is set flush right, and a value out of range falls back to
    // Left.
    static const char* const kAlign[] = {"\\ql", "\\qr", "\\qc", "\\qr"};
    str += kAlign[m_eAlign >= Left && m_eAlign <= Decimal ? m_eAlign : Left];
    if (!m_strPicture.empty()) {
        // Pictures are named as the layout names them; a Windows path gives its file name.
        std::string strPath = m_strPicture;
        if (strPath.find('/') == std::string::npos && m_pFile && !m_pFile->rkGetPictureFolder().empty())
            strPath = m_pFile->rkGetPictureFolder() + "/" + strPath;
        int cx = 0, cy = 0;
        const std::string bytes = ReadPng(strPath, cx, cy);
        if (!bytes.empty()) {
            // Goal sizes are in twips. Without a frame size a pixel counts as 15, or 96 to the
            // inch: 96 pixels become 1440 twips.
            str += "{\\pict\\pngblip" + Word("picw", cx) + Word("pich", cy) +
                   Word("picwgoal", m_cx > 0 ? m_cx : cx * 15) + Word("pichgoal", m_cy > 0 ? m_cy : cy * 15) + "\n";
            static const char kHex[] = "0123456789abcdef";
            for (size_t i = 0; i < bytes.size(); ++i) {
                const unsigned char c = static_cast<unsigned char>(bytes[i]);
                str += kHex[c >> 4];
                str += kHex[c & 15];
                if (i % 64 == 63) str += '\n';
            }
            return str + "}\\par}\n";
        }
        // A picture that cannot be embedded shows its name.
        return str + " " + Escaped("[" + m_strPicture + "]") + "\\par}\n";
    }
    // Enters the font in the file's table as a side effect, so the frame must be rendered before
    // sDocument is called.
    const int iFont = m_pFile ? m_pFile->iFont(m_strFace, m_iCharset) : 0;
    // \fs counts half points: 12 points are written as \fs24.
    str += Word("f", iFont) + Word("fs", m_iPoints * 2);
    if (m_fBold) str += "\\b";
    if (m_fItalic) str += "\\i";
    if (m_fUnderline) str += "\\ul";
    if (m_fStrike) str += "\\strike";
    return str + " " + Escaped(m_strText) + "\\par}\n";
}

RyRTFRegion& RyRTFRegion::operator<<(const RyRTFXYFrame& frame)
{
    m_frames.push_back(frame);
    return *this;
}

int RyRTFRegion::iExtent() const
{
    // A fixed height wins over the content. Otherwise the lowest frame bottom counts, leaving out
    // frames placed from the page margin, as they take no room in the flow.
    if (m_nHeight > 0) return m_nHeight;
    int iBottom = 0;
    for (const RyRTFXYFrame& frame : m_frames)
        if (!frame.m_iRegionValue) iBottom = std::max(iBottom, frame.iBottom());
    return iBottom;
}

void RyRTFPage::SetMargins(long lLeft, long lTop, long lRight, long lBottom)
{
    m_nLeft = static_cast<int16_t>(lLeft);
    m_nTop = static_cast<int16_t>(lTop);
    m_nRight = static_cast<int16_t>(lRight);
    m_nBottom = static_cast<int16_t>(lBottom);
}

void RyRTFPage::OutputPageInfo()
{
    if (!m_pFile) return;
    // Landscape puts the longer side across whichever way the size was given: 11906 by 16838
    // becomes 16838 by 11906.
    const int cx = m_fLandscape ? std::max(m_cx, m_cy) : m_cx;
    const int cy = m_fLandscape ? std::min(m_cx, m_cy) : m_cy;
    std::string str = Word("paperw", cx) + Word("paperh", cy) + Word("margl", m_nLeft) + Word("margr", m_nRight) +
                      Word("margt", m_nTop) + Word("margb", m_nBottom);
    if (m_fLandscape) str += "\\landscape";
    str += "\n\\sectd" + Word("pgwsxn", cx) + Word("pghsxn", cy) + Word("marglsxn", m_nLeft) +
           Word("margrsxn", m_nRight) + Word("margtsxn", m_nTop) + Word("margbsxn", m_nBottom);
    if (m_fLandscape) str += "\\lndscpsxn";
    m_pFile->SetPageInfo(str);
}

int RyRTFPage::iBodyDepth() const
{
    const int cy = m_fLandscape ? std::min(m_cx, m_cy) : m_cy;
    const int iBody = cy - m_nTop - m_nBottom;
    // The overflow limit can only shorten the page. With a body of 13958, a limit of 12000 gives
    // 12000, while 0 or 20000 leaves 13958. The signed comparison keeps a negative body from
    // looking large.
    return m_uOverflow > 0 && static_cast<long long>(m_uOverflow) < iBody ? static_cast<int>(m_uOverflow) : iBody;
}

void RyRTFPage::NewPage()
{
    ++m_nPageNumber;
    m_iUsed = 0;
    // Every page begins with an empty paragraph that its frames hang on.
    if (m_pFile) m_pFile->Append(m_nPageNumber == 1 ? "\\pard\\plain\\par\n" : "\\pard\\plain\\page\\par\n");
}

int RyRTFPage::RegionFit(const RyRTFRegion& region) const
{
    // An empty page takes a region of any height; otherwise one taller than the body would never
    // fit, however many pages were begun.
    return m_iUsed == 0 || m_iUsed + region.iExtent() <= iBodyDepth();
}

RyRTFPage& RyRTFPage::operator<<(const RyRTFRegion& region)
{
    // Opens the first page on demand. Later breaks are the caller's: this operator does not ask
    // RegionFit, so the caller tests it and calls NewPage first.
    if (m_nPageNumber == 0) NewPage();
    if (m_pFile)
        for (const RyRTFXYFrame& frame : region.rkFrames()) m_pFile->Append(frame.sRtf(m_iUsed));
    // Moved on only after the loop, so that the region's frames share one top.
    m_iUsed += region.iExtent();
    return *this;
}

RyRTFViewer& RyRTFViewer::operator<<(const RyRTFFile& file)
{
    // Keeps the rendered text, so later changes to the file do not show until it is passed in
    // again.
    m_strDocument = file.sDocument();
    return *this;
}

void RyRTFViewer::Preview()
{
    // Failure is assumed first, so each early return below reports it.
    m_fFailed = 1;
    m_strPath.clear();
    if (m_strDocument.empty()) return;
    RyString strTemp;
    if (!RyGetGuidTempFileName(SafeName(m_strName).c_str(), strTemp)) return;
    std::string strPath = strTemp.c_str();
    // The ".rtf" ending replaces ".tmp", as programs are commonly chosen by the file's ending.
    if (strPath.size() > 4 && strPath.compare(strPath.size() - 4, 4, ".tmp") == 0) strPath.erase(strPath.size() - 4);
    strPath += ".rtf";
    RyReplacingWriter writer(strPath.c_str());
    if (!writer.fOpened() || !writer.fWrite(m_strDocument.data(), m_strDocument.size()) || !writer.fCommit()) return;
    // Set once the file is committed, so the path is kept even when opening it fails.
    m_strPath = strPath;
    RyModalService* pService = RyGetModalService();
    m_fFailed = pService && pService->OpenUrl(FileUrl(strPath).c_str()) ? 0 : 1;
}
