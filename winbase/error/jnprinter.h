// Printing: the application's printer choice (a system printer or PDF output to a file),
// one print job on it with its pages, headers and footers, lines cut at words and rows of
// wrapped columns, and the modeless "Printing" dialog through which the user cancels a job.
#pragma once

#include "winbase/dialogs/jnwindialog.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryguicore/rygdi.h"
#include "platform/ryutil/rystring.h"

#include <cstdint>
#include <memory>
#include <vector>

class Font;
class QPainter;
class QPrinter;
class RyPrinter;
template <class T> class JnContainer;

// Flags of the print dialog: the default printer without a dialog, the set-up dialog.
enum : unsigned long {
    PD_PRINTSETUP = 0x40,
    PD_RETURNDEFAULT = 0x400,
};
enum : int {
    DMORIENT_PORTRAIT = 1,
    DMORIENT_LANDSCAPE = 2,
};

// What the printer's device mode holds of the choice: the paper code and orientation.
struct RyDevMode {
    int16_t dmPaperSize = 9;
    int16_t dmOrientation = DMORIENT_PORTRAIT;
};

// The driver names of the two kinds of printer.
inline constexpr const char* kRyPdfDriver = "pdf";
inline constexpr const char* kRySystemDriver = "cups";

class JnPrinter {
public:
    static constexpr int kPaperCodes = 44;

    // The printer kept in the profile, else the system's default printer, else none.
    JnPrinter();
    ~JnPrinter();
    JnPrinter(const JnPrinter&) = delete;
    JnPrinter& operator=(const JnPrinter&) = delete;

    // The printer set-up dialog; a choice is kept in the profile. 1 when chosen.
    int Select();
    // The same over the main frame, which then refreshes its diagram editors.
    int Setup();
    void SetFlags(unsigned long uFlags) { m_uFlags = uFlags; }
    // Makes the choice as the set-up does: "device,driver,port" (empty: no printer), the
    // paper code and the orientation; kept in the profile.
    void SetDevice(const char* pszDevNames, int iPaperCode, int iOrientation);

    // "device,driver,port"; empty without a printer.
    const char* szGetDevNames();
    const char* szGetPrinterName() const { return m_strPrinterName; }
    const char* szGetPortName() const { return m_strPortName; }
    // Null without a printer.
    RyDevMode* hGetDevMode() { return m_fHasDevMode ? &m_devMode : nullptr; }
    int iGetOrientation() const { return m_fHasDevMode ? m_devMode.dmOrientation : 0; }
    // -1 without a printer or for a code above 43.
    int iGetdmPaperSize() const;
    // "<Unknown>" outside 0 to 43.
    const char* pszGetdmPaperSize(int iCode) const;
    // Width and height in millimetres; A4 in the current orientation without a printer.
    POINT GetPaperSize();

    // The Qt page size of a paper code, and the paper code of a Qt page size (-1: none).
    static int iQtPageSize(int iCode);
    static int iPaperCode(int iQtPageSizeId);

private:
    void Keep();

    unsigned long m_uFlags = PD_RETURNDEFAULT;
    RyString m_strDevNames;
    RyString m_strPrinterName;
    RyString m_strPortName;
    RyDevMode m_devMode;
    int m_fHasDevMode = 0;
    std::vector<RyString> m_paperNames;
};

// Splits "device,driver,port" at its first two commas, skipping blanks after each.
void RySplitDevNames(const char* pszDevNames, RyString& strDevice, RyString& strDriver, RyString& strPort);

class JnPrintAbortDlg : public JnWinDialog {
public:
    // Modeless over the parent, which it disables; shows the job's title, printer and port.
    JnPrintAbortDlg(RyPrinter* pJob, Window* pParent);
    ~JnPrintAbortDlg() override;
    void Cancelled() override;
    void Pressed(int iControlId) override;

private:
    RyPrinter* m_pJob;
    Window* m_pParent;
    int m_fClosed = 0;
    void Close();
};

class RyPrinter {
public:
    // Which profile section holds the page settings.
    enum eParentType : int {
        ActionDiagram = 0,
        ModelEditor = 1,
        View = 2,
        Panel = 3,
        Diagram = 4,
        MessageLog = 5,
        ReportEditor = 6,
        ObjectProperties = 7,
        Narrative = 8,
    };
    // Units of SetTabs.
    enum eTabStop : int {
        Millimetres = 0,
        Thousandths = 1,
        Pixels = 2,
        Characters = 3,
    };
    // Text flags.
    enum : unsigned {
        kBold = 0x1,
        kItalic = 0x2,
        kUnderline = 0x4,
        kStrikeOut = 0x8,
        kBox = 0x10,
        kRight = 0x40,
        kCentre = 0x80,
        kExpandTabs = 0x100,
        kCut = 0x200,
    };

    RyPrinter(HWND hOwner, JnPrinter* pPrinter, int eType, Window* pParent);
    ~RyPrinter();
    RyPrinter(const RyPrinter&) = delete;
    RyPrinter& operator=(const RyPrinter&) = delete;

    int fGetIsOk() const { return m_fIsOk; }

    // Document.
    int StartDocument(const char* pszDocName);
    int EndDocument();
    int iAbortDoc();
    void CloseDlg();
    JnPrintAbortDlg* pkGetAbortDlg() const { return m_pAbortDlg.get(); }

    // Report pages.
    int StartRepPage();
    void EndRepPage();

    // Diagram pages.
    void StartDiagPage(int iWidth, int iHeight, int iOrgX, int iOrgY, int fHeaders);
    void EndDiagPage();
    void SetTileCoord(int iCol, int iRow)
    {
        m_iTileCol = iCol;
        m_iTileRow = iRow;
    }
    void SetClipping();
    // The page's headers and footers, in the device's own units.
    void PrintHeadersFooters();

    // Text.
    void Print(const char* pszText, const char* pszCont, int fAdvance, unsigned uContFlags);
    void PrintLine(const char* pszText, const char* pszCont);
    void PrintAt(int iCol, const char* pszText, int fAdvance);
    void PrintAt(int iStartTab, int iCol, const char* pszText, int fAdvance);
    void PrintWithColWrap(JnContainer<RyString>* pTexts, int);
    // A packed bitmap: the bitmap's header, its colour table and its bits.
    void PrintDIB(const std::vector<uint8_t>& packed);

    // Settings.
    void SetTabs(const int* piTabs, int nTabs, int eUnit);
    void SetMargins(int iLeft, int iRight, int iTop, int iBottom);
    void SetTextFlags(unsigned uFlags);
    void SetRectFlags(unsigned uFlags) { m_uRectFlags = uFlags; }
    void SetLineFlags(unsigned uFlags) { m_uLineFlags = uFlags; }
    void SetHeadFlags(unsigned uFlags) { m_uHeadFlags = uFlags; }
    void SetFootFlags(unsigned uFlags) { m_uFootFlags = uFlags; }
    unsigned uiGetTextFlags() const { return m_uTextFlags; }
    unsigned uiGetRectFlags() const { return m_uRectFlags; }
    unsigned uiGetLineFlags() const { return m_uLineFlags; }
    unsigned uiGetHeadFlags() const { return m_uHeadFlags; }
    unsigned uiGetFootFlags() const { return m_uFootFlags; }
    void SetHeadings(const char* pszHeadings);
    void SetFootings(const char* pszFootings) { m_strFootings = pszFootings ? pszFootings : ""; }
    RyString cstrGetHeadings() const { return m_strHeadings; }
    RyString cstrGetFootings() const { return m_strFootings; }
    RyString cstrGetTitle() const { return m_strTitle; }
    RyString cstrGetPrinterName() const { return m_strPrinterName; }
    RyString cstrGetPortName() const { return m_strPortName; }
    int SetFontSize(int iSize);
    RyString SetFontName(RyString strName);
    LOGFONT GetFont() const;
    QPainter* GetDC() const { return m_pDC.get(); }
    int GetLeftMargin() const { return m_iLeftMargin; }
    int GetRightMargin() const { return m_iRightMargin; }
    int GetBottomMargin() const { return m_iBottomMargin; }
    int iGetFootHeight() const { return m_iFootHeight; }
    int iGetLinePosition() const { return m_iLineY; }

    // Units.
    int PixelsToTwipsX(int iPixels) const;
    int PixelsToTwipsY(int iPixels) const;
    LONG lPrintableHeight() const;

private:
    void Init(int eType);
    void MakeFont();
    int iLineHeight() const;
    int iAdvance() const;
    int fLineFits() const;
    void AdvanceLine();
    int iTextWidth(const RyString& strText) const;
    int iPrintLineOfText(const RyString& strText);
    void DrawText(int x, int y, const RyString& strText, int fTabs);
    int iNoOfChars(const RyString& strText) const;
    int iNoOfTabChars(const RyString& strText) const;
    int iNoOfCharsInWidth(const RyString& strText, int iWidth) const;
    int iFitCount(const RyString& strText, int iWidth, int fTabs) const;
    int iWordCut(const RyString& strText, int iCount, int fTabs) const;
    void PrintCut(const char* pszText, const char* pszCont, int fAdvance, int fContFlags, unsigned uContFlags);
    void PrintHeadings();
    RyString ExpandLine(const RyString& strText) const;
    void NewPage();
    void BeginPage();
    int fContinue();
    void DropJob();

    HWND m_hOwner;
    Window* m_pParent;
    int m_fDocOpen = 0;
    std::unique_ptr<JnPrintAbortDlg> m_pAbortDlg;
    std::unique_ptr<JnPrintAbortDlg> m_pCancelledDlg;
    int m_iPageWidth = 0, m_iPageHeight = 0;
    int m_iPageWidthMM = 0, m_iPageHeightMM = 0;
    int m_iLeftMargin = 0, m_iRightMargin = 0, m_iBottomMargin = 0, m_iTopMargin = 0;
    RyString m_strFooterLeft, m_strFooterRight, m_strFooterCentre;
    RyString m_strHeaderLeft, m_strHeaderRight, m_strHeaderCentre;
    JnPrinter* m_pPrinter;
    int m_iFontSize = 8;
    RyString m_strFontName;
    std::unique_ptr<QPrinter> m_pDevice;
    std::unique_ptr<QPainter> m_pDC;
    std::unique_ptr<Font> m_pFont;
    int m_iLineY = 0;
    int m_iX = 0;
    unsigned m_uTextFlags = 0, m_uRectFlags = 0, m_uLineFlags = 0;
    int m_iFootHeight = 0;
    int m_iPageNumber = 0;
    int m_fIsOk = 1;
    float m_fSpacing = 1.5f;
    std::vector<int> m_tabs;
    RyString m_strTitle, m_strPrinterName, m_strPortName;
    RyString m_strHeadings, m_strFootings;
    unsigned m_uHeadFlags = 0, m_uFootFlags = 0;
    int m_fHeadingsPrinted = 0;
    int m_fDCSaved = 0;
    int m_fPageOpen = 0;
    int m_fDiagram = 0;
    int m_fReport = 0;
    int m_iTileCol = 0, m_iTileRow = 0;
    int m_fClipping = 0;
    RyString m_strOutputFile;
};
