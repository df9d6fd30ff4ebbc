// The RTF library: a document of pages, each a column of regions holding frames positioned in
// twips, written as RTF 1.9 and shown with the desktop's application for RTF documents.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class Window;

// The document. Text is Windows-1252, as the rest of the system keeps it.
class RyRTFFile {
public:
    RyRTFFile() = default;
    RyRTFFile(const RyRTFFile&) = delete;
    RyRTFFile& operator=(const RyRTFFile&) = delete;

    // Starts an empty document, forgetting what an earlier one held.
    void Create();
    // Where pictures named without a folder are looked for ("" the current folder).
    void SetPictureFolder(const std::string& strFolder) { m_strPictureFolder = strFolder; }
    const std::string& rkGetPictureFolder() const { return m_strPictureFolder; }

    // The number of the font in the font table, added on first use.
    int iFont(const std::string& strFace, int iCharset);
    // The document format words of the page set-up, replacing earlier ones.
    void SetPageInfo(const std::string& str) { m_strPageInfo = str; }
    // Appends RTF to the body.
    void Append(const std::string& str) { m_strBody += str; }

    // The whole document.
    std::string sDocument() const;
    // Writes the document to the path whole or not at all; 0 when it could not be written.
    int fWrite(const std::string& strPath) const;

private:
    std::vector<std::pair<std::string, int>> m_fonts;
    std::string m_strPageInfo;
    std::string m_strBody;
    std::string m_strPictureFolder;
};

class RyRTFElem {
public:
    enum RyRTFProp { FontName, FontSize, FontItalic, FontBold, FontUnderline, FontStrike };
};

// A frame: text or a picture at a position of its region, in twips.
class RyRTFXYFrame : public RyRTFElem {
public:
    enum RyRTFAlign { Left, Right, Center, Decimal };

    explicit RyRTFXYFrame(RyRTFFile* pFile) : m_pFile(pFile) {}
    // Back to an empty frame at (0, 0) in Arial of 10 points.
    void Create();

    // FontName takes "face" or "face-charset"; other properties are no text.
    void SetCharProp(RyRTFProp eProp, const char* pszValue);
    // FontSize takes the size in points; the style properties turn their style on whatever
    // the value.
    void SetNumProp(RyRTFProp eProp, int16_t sValue = 1);
    void AddText(const char* pszText);
    // A PNG file; a name without folder is looked for in the document's picture folder.
    void SetPicture(const char* pszFile);
    // The alignment inside the frame; a width above 0 is the frame's width when it has none.
    void SetAlignment(RyRTFAlign eAlign, int iWidth);

    // The RTF of the frame with its region placed iRegionTop below the top margin.
    std::string sRtf(int iRegionTop) const;
    // The lowest twip of the frame inside its region.
    int iBottom() const { return m_y + (m_cy > 0 ? m_cy : 0); }

    // Position and size in twips; a region value other than 0 places the frame at its y
    // below the page's top margin whatever its region's place.
    int m_x = 0;
    int m_y = 0;
    int m_cx = 0;
    int m_cy = 0;
    int m_iRegionValue = 0;

private:
    RyRTFFile* m_pFile = nullptr;
    std::string m_strFace = "Arial";
    int m_iCharset = 0;
    int m_iPoints = 10;
    int m_fBold = 0, m_fItalic = 0, m_fUnderline = 0, m_fStrike = 0;
    std::string m_strText;
    std::string m_strPicture;
    RyRTFAlign m_eAlign = Left;
};

// A band of frames printed together.
class RyRTFRegion {
public:
    RyRTFRegion() = default;
    void SetHeight(long lHeight) { m_nHeight = static_cast<int>(lHeight); }
    // Keeps a copy of the frame.
    RyRTFRegion& operator<<(const RyRTFXYFrame& frame);
    // The height it takes on the page: its height, or without one the bottom of its lowest
    // frame.
    int iExtent() const;
    const std::vector<RyRTFXYFrame>& rkFrames() const { return m_frames; }

    // The region's height in twips (0: as its frames reach).
    int m_nHeight = 0;

private:
    std::vector<RyRTFXYFrame> m_frames;
};

// The pages of a document: regions stack from the top margin down until the page is full.
class RyRTFPage {
public:
    explicit RyRTFPage(RyRTFFile* pFile = nullptr) : m_pFile(pFile) {}
    void SetParentFile(RyRTFFile* pFile) { m_pFile = pFile; }

    void SetSize(int cx, int cy) { m_cx = cx, m_cy = cy; }
    void SetLandscape() { m_fLandscape = 1; }
    void SetMargins(long lLeft, long lTop, long lRight, long lBottom);
    // The depth below the top margin past which no region is put; 0: the bottom margin.
    void SetOverflow(unsigned uOverflow) { m_uOverflow = uOverflow; }
    // Puts the size, orientation and margins into the document.
    void OutputPageInfo();

    // Starts a page; the first call starts the first page, each later one breaks the page.
    void NewPage();
    // Whether the region goes on the current page; on an empty page it always does.
    int RegionFit(const RyRTFRegion& region) const;
    // Puts the region below the last one on the current page.
    RyRTFPage& operator<<(const RyRTFRegion& region);
    // The depth below the top margin that the page's regions reach.
    int iUsed() const { return m_iUsed; }

    // Size in twips (A4 portrait unless set); landscape puts the longer side across.
    int m_cx = 11906;
    int m_cy = 16838;
    int m_fLandscape = 0;
    // Margins in twips, in this order.
    int16_t m_nTop = 1440;
    int16_t m_nBottom = 1440;
    int16_t m_nRight = 1440;
    int16_t m_nLeft = 1440;
    int m_nPageNumber = 0;

private:
    int iBodyDepth() const;

    RyRTFFile* m_pFile = nullptr;
    unsigned m_uOverflow = 0;
    int m_iUsed = 0;
};

// Writes a document into the process's private folder and opens it with the desktop's
// application for RTF documents.
class RyRTFViewer {
public:
    RyRTFViewer() = default;
    // The designer's preview of a layout (1) rather than a printed report (0).
    void SetDesPrev(int f) { m_fDesPrev = f; }
    // The document's name; the file is the name, made safe for a path, with ".rtf".
    void SetFileName(const char* pszName) { m_strName = pszName ? pszName : ""; }
    // Takes the document as it stands.
    RyRTFViewer& operator<<(const RyRTFFile& file);
    // Writes the file, then opens it through the modal service. m_fFailed tells that the
    // file could not be written or opened; m_strPath is the file written ("" when none was).
    void Preview();

    Window* m_pParent = nullptr;
    int m_fFailed = 0;
    std::string m_strPath;

private:
    int m_fDesPrev = 0;
    std::string m_strName;
    std::string m_strDocument;
};
