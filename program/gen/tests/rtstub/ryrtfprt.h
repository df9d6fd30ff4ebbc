// Stub: the report printing of generated functions, an RTF document built of pages, regions
// and frames, and the few Windows and MFC names the server cover page uses.
#ifndef RYRTFPRT_H
#define RYRTFPRT_H

typedef char TCHAR;
#ifndef MAX_COMPUTERNAME_LENGTH
#define MAX_COMPUTERNAME_LENGTH 15
#endif
#ifndef LOCALE_SYSTEM_DEFAULT
#define LOCALE_SYSTEM_DEFAULT 0x0800
#endif
#ifndef LOCALE_NOUSEROVERRIDE
#define LOCALE_NOUSEROVERRIDE 0x80000000
#endif
BOOL GetComputerName(TCHAR* pszBuffer, DWORD* pdwSize);
BOOL GetUserName(TCHAR* pszBuffer, DWORD* pdwSize);
int GetDateFormat(DWORD dwLocale, DWORD dwFlags, const void* pDate, LPCSTR pszFormat, TCHAR* pszBuffer, int iSize);
int GetTimeFormat(DWORD dwLocale, DWORD dwFlags, const void* pTime, LPCSTR pszFormat, TCHAR* pszBuffer, int iSize);

class CWnd;
CWnd* AfxGetMainWnd();

class CSize {
public:
    CSize(int cx, int cy);
};
class CPoint {
public:
    CPoint(int x, int y);
};
class CString {
public:
    CString();
    CString& operator=(const TCHAR* psz);
    CString& operator+=(const TCHAR* psz);
    void Format(LPCSTR pszFormat, ...);
    void MakeUpper();
    operator LPCSTR() const;
};

// A text of the function's resources as a report frame takes it.
#define STR_TO_LPCSTR(str) ((LPCSTR)(str))

// A region before it is put on the page: RY_END_PRINT_REGION ends it, a break leaves it.
#define RY_START_PRINT_REGION do
#define RY_END_PRINT_REGION while (0)

class RyRTFElem {
public:
    enum RyRTFProp { FontName, FontSize, FontItalic, FontBold, FontUnderline, FontStrike };
};

class RyRTFFile {
public:
    void Create();
    void SetTemplateFile(LPCSTR pszFile);
};

class RyRTFXYFrame : public RyRTFElem {
public:
    enum RyRTFAlign { Left, Center, Right, Decimal };
    explicit RyRTFXYFrame(RyRTFFile* pFile);
    void Create();
    void SetPosition(const CPoint& pt, int fAbsolute);
    void SetSize(const CSize& size);
    void SetCharProp(RyRTFProp eProp, LPCSTR pszValue);
    void SetNumProp(RyRTFProp eProp, short sValue = 1);
    void AddText(LPCSTR pszText);
    void SetPicture(LPCSTR pszFile);
    void SetAlignment(RyRTFAlign eAlign, int iWidth);
};

class RyRTFRegion {
public:
    void SetHeight(long lHeight);
    RyRTFRegion& operator<<(RyRTFXYFrame& frame);
};

class RyRTFPage {
public:
    void SetParentFile(RyRTFFile* pFile);
    void SetSize(const CSize& size);
    void SetLandscape();
    void SetMargins(long lLeft, long lTop, long lRight, long lBottom);
    void SetOverflow(unsigned long ulOverflow);
    void OutputPageInfo();
    void NewPage();
    void SkipToHeader();
    void SkipToOverFlow();
    BOOL IsOverflow();
    BOOL IfNewPage();
    BOOL RegionFit(RyRTFRegion& region);
    RyRTFPage& operator<<(RyRTFRegion& region);
    int m_nPageNumber;
};

class RyRTFViewer {
public:
    void SetFileName(LPCSTR pszName);
    void SetParentFrame(CWnd* pFrame);
    RyRTFViewer& operator<<(RyRTFFile& file);
    void Preview();
    void Print();
    void Dialog();
};

#endif
