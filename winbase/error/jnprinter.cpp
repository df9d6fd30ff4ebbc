// The application's printer choice, print jobs on Qt's printer (a system printer through
// the print system, or PDF output to a file), and the "Printing" dialog.
#include "winbase/error/jnprinter.h"

#include "winbase/main/jnwinmdibase.h"
#include "winbase/utils/winappstate.h"
#include "winbase/utils/winutils.h"

#include "platform/rygui/rydraw.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/rygui/ryqt.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/ryctime.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ids/metadata.h"
#include "resources/ids/msglog.h"
#include "resources/ids/ui/printing.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {
// The resolution of every job, in pixels per inch.
constexpr int kDpi = 300;
// The keys under which the printer choice is kept, in the "Printing" section.
constexpr const char* kDeviceKey = "Device";
// Holds a paper code, the index into kPageSizes, and not a Qt page size id. 9 (A4) is read when
// the key is absent.
constexpr const char* kPaperKey = "Paper Size";
constexpr const char* kOrientationKey = "Orientation";

// The Qt page size of each paper code; the custom sizes print on A4.
constexpr QPageSize::PageSizeId kPageSizes[JnPrinter::kPaperCodes] = {
    QPageSize::A4,
    QPageSize::Letter,
    QPageSize::Letter,
    QPageSize::Tabloid,
    QPageSize::Ledger,
    QPageSize::Legal,
    QPageSize::Statement,
    QPageSize::ExecutiveStandard,
    QPageSize::A3,
    QPageSize::A4,
    QPageSize::A4,
    QPageSize::A5,
    QPageSize::B4,
    QPageSize::JisB5,
    QPageSize::Folio,
    QPageSize::Quarto,
    QPageSize::Imperial10x14,
    QPageSize::Tabloid,
    QPageSize::Note,
    QPageSize::Envelope9,
    QPageSize::Envelope10,
    QPageSize::Envelope11,
    QPageSize::Envelope12,
    QPageSize::Envelope14,
    QPageSize::AnsiC,
    QPageSize::AnsiD,
    QPageSize::AnsiE,
    QPageSize::EnvelopeDL,
    QPageSize::EnvelopeC3,
    QPageSize::EnvelopeC4,
    QPageSize::EnvelopeC5,
    QPageSize::EnvelopeC6,
    QPageSize::EnvelopeC65,
    QPageSize::EnvelopeB4,
    QPageSize::EnvelopeB5,
    QPageSize::EnvelopeB6,
    QPageSize::EnvelopeItalian,
    QPageSize::EnvelopeMonarch,
    QPageSize::EnvelopePersonal,
    QPageSize::FanFoldUS,
    QPageSize::FanFoldGerman,
    QPageSize::FanFoldGermanLegal,
    QPageSize::FanFoldGermanLegal,
    QPageSize::A4,
};

// The section of each parent type; other types have none.
constexpr int kSections[] = {
    kTxtActionDiagramPageSection, kTxtModelEditorPageSection,      kTxtViewPageSection,
    kTxtPanelPageSection,         kTxtDiagramPageSection,          kTxtMessageLogPageSection,
    kTxtReportEditorPageSection,  kTxtObjectPropertiesPageSection, kTxtNarrativePageSection,
};

// Windows-1252 has no double-byte characters: every count is a boundary.
int FindDBCSBoundary(const RyString&, int iCount) { return iCount; }
int FindDBCSBoundaryWithWordWrapAware(const RyString&, int iCount) { return iCount; }

// One flag for the whole process, as the print system's abort procedure has it.
int s_fAbort = 0;

// The section name is itself a resource text, so the printer choice, font, size and line spacing
// are found again only while that text stays the same.
const char* Printing() { return RyResText(kTxtPrintingSection); }

// The model's file with the extension ".pdf", else "Tarn.pdf" in the current folder.
std::string DefaultPdfFile()
{
    // Without an application object, a local model or a model path the name stays empty and the
    // fixed file name below is used.
    const char* pszModel = pk_APP && pk_APP->pkLocalMdl ? pk_APP->pkLocalMdl->JNModelPath() : nullptr;
    std::string strModel = pszModel ? pszModel : "";
    if (strModel.empty()) return "Tarn.pdf";
    const size_t iSlash = strModel.rfind('/');
    const size_t iDot = strModel.rfind('.');
    // A dot counts as the start of an extension only after the last slash: "/a.b/model" becomes
    // "/a.b/model.pdf", and "/a/model.x" becomes "/a/model.pdf".
    if (iDot != std::string::npos && (iSlash == std::string::npos || iDot > iSlash)) strModel.erase(iDot);
    return strModel + ".pdf";
}

void Report(int iMsgId)
{
    // Without repository callbacks the message is dropped silently.
    if (RyRepositoryDllCallbacks* pCb = pkRepoCallbacks()) pCb->RaiseError(iMsgId, 0);
}

// Reads a number and writes it straight back, so that a key that was absent stands in the profile
// with its default and can be edited there.
int iReadWrite(const char* pszSection, const char* pszKey, int iDefault)
{
    int iValue = GetDefault(pszSection, pszKey, iDefault);
    SetDefault(pszSection, pszKey, iValue);
    return iValue;
}

// The same read and write back as iReadWrite, for texts.
RyString strReadWrite(const char* pszSection, const char* pszKey, const char* pszDefault)
{
    char sz[256];
    GetDefault(pszSection, pszKey, pszDefault, sz);
    SetDefault(pszSection, pszKey, sz);
    return sz;
}
} // namespace

// Splits "device,driver,port" at the first two commas only, so a PDF path keeps its own commas:
// "PDF,d,/tmp/a,b.pdf" gives the port "/tmp/a,b.pdf". Parts that are absent come back empty, as
// does everything for null.
void RySplitDevNames(const char* pszDevNames, RyString& strDevice, RyString& strDriver, RyString& strPort)
{
    std::string s = pszDevNames ? pszDevNames : "";
    std::string parts[3];
    int iPart = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == ',' && iPart < 2) {
            // Blanks and tabs right after a separating comma are skipped; those inside a part are
            // kept.
            ++iPart;
            while (i + 1 < s.size() && (s[i + 1] == ' ' || s[i + 1] == '\t')) ++i;
            continue;
        }
        parts[iPart] += s[i];
    }
    strDevice = parts[0];
    strDriver = parts[1];
    strPort = parts[2];
}

// ---- JnPrinter ----

JnPrinter::JnPrinter()
{
    // The paper names must stand under consecutive resource ids, in the order of the paper codes.
    for (int i = 0; i < kPaperCodes; ++i) m_paperNames.emplace_back(RyResText(kTxtPaperNames + i));
    char sz[1024];
    // A kept device wins over the system's default printer, which is asked only when the profile
    // holds none.
    GetDefault(Printing(), kDeviceKey, "", sz);
    if (*sz) {
        m_strDevNames = sz;
        m_devMode.dmPaperSize = static_cast<int16_t>(GetDefault(Printing(), kPaperKey, 9));
        m_devMode.dmOrientation = static_cast<int16_t>(GetDefault(Printing(), kOrientationKey, DMORIENT_PORTRAIT));
        m_fHasDevMode = 1;
    } else {
        // Without a default printer either, m_fHasDevMode is not set here, and the first job
        // offers the set-up.
        QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (!info.isNull()) {
            std::string strName = RyFromQString(info.printerName());
            // The printer name fills both the first and the third part: the first is shown to the
            // user, the third is what Select and RyPrinter::Init open.
            m_strDevNames = strName + "," + kRySystemDriver + "," + strName;
            int iCode = iPaperCode(info.defaultPageSize().id());
            m_devMode.dmPaperSize = static_cast<int16_t>(iCode < 0 ? 9 : iCode);
            m_fHasDevMode = 1;
        }
    }
    // Called for its side effect, which fills the separate printer and port names; the returned
    // text is not needed.
    szGetDevNames();
}

JnPrinter::~JnPrinter() = default;

// Codes outside the table fall back to A4, so a stray number from the profile cannot index past
// its end.
int JnPrinter::iQtPageSize(int iCode)
{
    return iCode >= 0 && iCode < kPaperCodes ? static_cast<int>(kPageSizes[iCode]) : static_cast<int>(QPageSize::A4);
}

// The reverse of iQtPageSize, giving the lowest matching code or -1. Code 0 and the last one are
// left out because they map to A4 only as a fallback; a real A4 thus gives 9, and Letter gives 1
// although 2 maps to it too.
int JnPrinter::iPaperCode(int iQtPageSizeId)
{
    for (int i = 1; i < kPaperCodes - 1; ++i)
        if (static_cast<int>(kPageSizes[i]) == iQtPageSizeId) return i;
    return -1;
}

// Takes over a new choice and keeps it in the profile. An empty device also clears the device mode
// flag, and at the next start the constructor then turns to the system's default printer.
// szGetDevNames has to follow the change of m_strDevNames, or the printer and port names would
// still be the old ones.
void JnPrinter::SetDevice(const char* pszDevNames, int iPaperCode, int iOrientation)
{
    m_strDevNames = pszDevNames ? pszDevNames : "";
    m_fHasDevMode = m_strDevNames.IsEmpty() ? 0 : 1;
    m_devMode.dmPaperSize = static_cast<int16_t>(iPaperCode);
    m_devMode.dmOrientation = static_cast<int16_t>(iOrientation);
    szGetDevNames();
    Keep();
}

void JnPrinter::Keep()
{
    SetDefault(Printing(), kDeviceKey, m_strDevNames);
    SetDefault(Printing(), kPaperKey, m_devMode.dmPaperSize);
    SetDefault(Printing(), kOrientationKey, m_devMode.dmOrientation);
}

// Runs the set-up dialog on the present choice and returns 0, with the choice unchanged, when the
// dialog is not confirmed. On success SetDevice stores and keeps the result.
int JnPrinter::Select()
{
    m_uFlags = PD_PRINTSETUP;
    RyString strDevice, strDriver, strPort;
    RySplitDevNames(m_strDevNames, strDevice, strDriver, strPort);
    RyPrintRequest request;
    request.pParent = nullptr;
    request.fSetupOnly = 1;
    // The third part means two things: the output file for the PDF driver, the printer's name for
    // the system driver.
    if (strDriver == kRyPdfDriver)
        request.strOutputFile = strPort.str();
    else
        request.strPrinter = strPort.str();
    // Without a printer the set-up offers PDF output to a file beside the open model.
    if (m_strDevNames.IsEmpty()) request.strOutputFile = DefaultPdfFile();
    request.fLandscape = iGetOrientation() == DMORIENT_LANDSCAPE;
    request.iPageSizeId = iQtPageSize(m_fHasDevMode ? m_devMode.dmPaperSize : 9);
    if (!RyGetModalService()->PrintDialog(request)) return 0;
    // The dialog may return a page size that has no paper code; the previous paper is then kept,
    // or A4 (9) when there was none.
    int iCode = iPaperCode(request.iPageSizeId);
    if (iCode < 0) iCode = m_fHasDevMode ? m_devMode.dmPaperSize : 9;
    // An output file takes precedence over a printer name. The text is built in the three-part
    // form that RySplitDevNames reads back.
    std::string strNames = !request.strOutputFile.empty()
                               ? std::string("PDF,") + kRyPdfDriver + "," + request.strOutputFile
                               : request.strPrinter + "," + kRySystemDriver + "," + request.strPrinter;
    // With neither a file nor a printer the device is stored as empty, not as a row of bare
    // commas.
    SetDevice(request.strOutputFile.empty() && request.strPrinter.empty() ? "" : strNames.c_str(), iCode,
              request.fLandscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
    return 1;
}

// The frame is refreshed even when the dialog was cancelled; the result is Select's own.
int JnPrinter::Setup()
{
    int fChosen = Select();
    if (JnWinMDIBase* pFrame = MainFrame()) pFrame->RefreshDazuzidavos();
    return fChosen;
}

// More than a getter: it splits m_strDevNames again and renews the printer and port names before
// returning the whole text.
const char* JnPrinter::szGetDevNames()
{
    RyString strDevice, strDriver, strPort;
    RySplitDevNames(m_strDevNames, strDevice, strDriver, strPort);
    m_strPrinterName = strDevice;
    m_strPortName = strPort;
    return m_strDevNames;
}

// Gives -1 without a device mode or for a code past the table; pszGetdmPaperSize turns that into
// the text for an unknown paper.
int JnPrinter::iGetdmPaperSize() const
{
    if (!m_fHasDevMode || m_devMode.dmPaperSize > kPaperCodes - 1) return -1;
    return m_devMode.dmPaperSize;
}

const char* JnPrinter::pszGetdmPaperSize(int iCode) const
{
    if (iCode < 0 || iCode >= kPaperCodes) return RyResText(kTxtUnknownRecord);
    return m_paperNames[static_cast<size_t>(iCode)];
}

// The paper size in whole millimetres with the orientation applied, so landscape swaps width and
// height. Without a device mode it is A4.
POINT JnPrinter::GetPaperSize()
{
    POINT pt;
    if (!m_fHasDevMode) {
        pt.x = iGetOrientation() == DMORIENT_LANDSCAPE ? 297 : 210;
        pt.y = iGetOrientation() == DMORIENT_LANDSCAPE ? 210 : 297;
        return pt;
    }
    QPageLayout layout(QPageSize(static_cast<QPageSize::PageSizeId>(iQtPageSize(m_devMode.dmPaperSize))),
                       m_devMode.dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF());
    QRectF rc = layout.fullRect(QPageLayout::Millimeter);
    // Adding 0.5 before the cast rounds to the nearest millimetre: Letter, 215.9 by 279.4, gives
    // 216 by 279.
    pt.x = static_cast<LONG>(rc.width() + 0.5);
    pt.y = static_cast<LONG>(rc.height() + 0.5);
    return pt;
}

// ---- JnPrintAbortDlg ----

JnPrintAbortDlg::JnPrintAbortDlg(RyPrinter* pJob, Window* pParent)
    : JnWinDialog(pParent, kDlgPrinting, 0), m_pJob(pJob), m_pParent(pParent)
{
    // The three texts are read once, here, so StartDocument has to set the title and the names
    // before it creates this dialog.
    FixedText(this, kCtlPrintingJob).SetText(pJob->cstrGetTitle());
    FixedText(this, kCtlPrintingPrinter).SetText(pJob->cstrGetPrinterName());
    FixedText(this, kCtlPrintingPort).SetText(pJob->cstrGetPortName());
    // The parent stays disabled while the dialog is up, which keeps the user from changing what is
    // being printed; Close enables it again.
    if (m_pParent) m_pParent->Disable();
    Show();
}

// Closing here gives the parent back its input also when the job ended without a cancel.
JnPrintAbortDlg::~JnPrintAbortDlg() { Close(); }

void JnPrintAbortDlg::Close()
{
    // Both a cancel and the destructor come through here. The flag is set before anything else
    // happens, so a second or nested call does nothing.
    if (m_fClosed) return;
    m_fClosed = 1;
    EndDlg(IDCANCEL);
    Hide();
    if (m_pParent) {
        m_pParent->Enable();
        if (QWidget* pTop = m_pParent->Handle()) pTop->raise();
    }
}

void JnPrintAbortDlg::Cancelled()
{
    // iAbortDoc moves ownership of this dialog from m_pAbortDlg to m_pCancelledDlg instead of
    // destroying it, which is why Close can still run on this object afterwards.
    m_pJob->iAbortDoc();
    Close();
}

void JnPrintAbortDlg::Pressed(int iControlId)
{
    if (iControlId == kCtlPrintingCancel)
        Cancelled();
    else
        JnWinDialog::Pressed(iControlId);
}

// ---- RyPrinter ----

RyPrinter::RyPrinter(HWND hOwner, JnPrinter* pPrinter, int eType, Window* pParent)
    : m_hOwner(hOwner), m_pParent(pParent ? pParent : MainFrame()), m_pPrinter(pPrinter)
{
    Init(eType);
}

RyPrinter::~RyPrinter()
{
    // A job left open is finished first. Then the order matters: a QPainter must be gone before
    // the device it paints on, so m_pDC is released ahead of m_pDevice.
    if (m_fDocOpen) EndDocument();
    m_pAbortDlg.reset();
    m_pDC.reset();
    m_pDevice.reset();
}

// Prepares the device, font, page measures, margins and header texts for one kind of printout. It
// leaves a device in place even on failure, since the measuring methods use m_pDevice without a
// check; m_fIsOk tells StartDocument whether the job may run.
void RyPrinter::Init(int eType)
{
    RyString strDevice, strDriver, strPort;
    RySplitDevNames(m_pPrinter ? m_pPrinter->szGetDevNames() : "", strDevice, strDriver, strPort);
    RyDevMode* pMode = m_pPrinter ? m_pPrinter->hGetDevMode() : nullptr;
    // With no printer at all the set-up is offered first: its Print to File makes the job a
    // PDF file, and the choice is kept for the next jobs.
    if (m_pPrinter && !pMode && m_pPrinter->Select()) {
        // Select may have changed both the names and the mode, so both are fetched again.
        RySplitDevNames(m_pPrinter->szGetDevNames(), strDevice, strDriver, strPort);
        pMode = m_pPrinter->hGetDevMode();
    }
    if (pMode && !strPort.IsEmpty()) {
        m_pDevice = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (strDriver == kRyPdfDriver) {
            m_pDevice->setOutputFormat(QPrinter::PdfFormat);
            m_pDevice->setOutputFileName(RyQPath(strPort.str()));
            m_strOutputFile = strPort;
        } else {
            m_pDevice->setPrinterName(RyQString(strPort.str()));
        }
        // A device that Qt reports as invalid is treated the same as having no printer.
        if (!m_pDevice->isValid()) m_pDevice.reset();
    }
    if (!m_pDevice) {
        Report(kMsgNoPrinterDevice);
        m_fIsOk = 0;
        m_pDevice = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_pDevice->setOutputFormat(QPrinter::PdfFormat);
    } else {
        m_pDevice->setResolution(kDpi);
        // With the full page and zero margins the painter's origin is the corner of the paper. The
        // margins are then applied by this class alone, in its own pixel arithmetic.
        m_pDevice->setFullPage(true);
        m_pDevice->setPageSize(
            QPageSize(static_cast<QPageSize::PageSizeId>(JnPrinter::iQtPageSize(pMode->dmPaperSize))));
        m_pDevice->setPageOrientation(pMode->dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                                 : QPageLayout::Portrait);
        m_pDevice->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    }
    m_pDevice->setResolution(kDpi);

    m_uTextFlags = m_uRectFlags = m_uLineFlags = 0;
    // The spacing is a percentage of the line height: 150 gives a factor of 1.5. Values below 100
    // are raised, because lines would overlap, but the profile keeps what it had.
    int iSpacing = iReadWrite(Printing(), "Line Spacing", 150);
    if (iSpacing < 100) iSpacing = 100;
    m_fSpacing = static_cast<float>(iSpacing) / 100.0f;
    m_iFontSize = iReadWrite(Printing(), "Size", 8);
    m_strFontName = strReadWrite(Printing(), "Printer Font", RyResText(kTxtDefaultPrinterFont));
    MakeFont();

    QRect rcPixels = m_pDevice->pageLayout().fullRectPixels(kDpi);
    QRectF rcMM = m_pDevice->pageLayout().fullRect(QPageLayout::Millimeter);
    m_iPageWidth = rcPixels.width();
    m_iPageHeight = rcPixels.height();
    // The millimetre sizes are cut to whole numbers and kept at 1 or more because the margin and
    // tab conversions divide by them.
    m_iPageWidthMM = std::max(1, static_cast<int>(rcMM.width()));
    m_iPageHeightMM = std::max(1, static_cast<int>(rcMM.height()));

    // A type outside the table has no section: no margins or header texts are read for it and the
    // job goes on.
    const char* pszSection =
        eType >= 0 && eType < static_cast<int>(std::size(kSections)) ? RyResText(kSections[eType]) : nullptr;
    if (pszSection) {
        // Margins are kept in millimetres and negative ones count as 0.
        int iLeft = std::max(0, GetDefault(pszSection, "Left", 15));
        int iRight = std::max(0, GetDefault(pszSection, "Right", 15));
        int iTop = std::max(0, GetDefault(pszSection, "Top", 10));
        int iBottom = std::max(0, GetDefault(pszSection, "Bottom", 10));
        // Multiplying before dividing keeps the precision: 15 mm on an A4 page 2480 pixels and 210
        // mm wide gives 15 * 2480 / 210 = 177 pixels.
        m_iLeftMargin = iLeft * m_iPageWidth / m_iPageWidthMM;
        m_iRightMargin = iRight * m_iPageWidth / m_iPageWidthMM;
        m_iTopMargin = iTop * m_iPageHeight / m_iPageHeightMM;
        m_iBottomMargin = iBottom * m_iPageHeight / m_iPageHeightMM;
        // When the two margins leave no room between them, both become 0 in the job and in the
        // profile, so that the message does not return with each later job.
        if (m_iPageWidth - m_iRightMargin < m_iLeftMargin) {
            m_iLeftMargin = m_iRightMargin = 0;
            SetDefault(pszSection, "Left", 0);
            SetDefault(pszSection, "Right", 0);
            Report(kMsgBadLeftRightMargins);
        }
        if (m_iPageHeight - m_iBottomMargin < m_iTopMargin) {
            m_iTopMargin = m_iBottomMargin = 0;
            SetDefault(pszSection, "Top", 0);
            SetDefault(pszSection, "Bottom", 0);
            Report(kMsgBadTopBottomMargins);
        }
        char sz[256];
        m_strHeaderLeft = GetDefault(pszSection, "header_left", "", sz);
        m_strHeaderCentre = GetDefault(pszSection, "header_cent", "", sz);
        m_strHeaderRight = GetDefault(pszSection, "header_right", "", sz);
        m_strFooterLeft = GetDefault(pszSection, "footer_left", "", sz);
        m_strFooterCentre = GetDefault(pszSection, "footer_cent", "", sz);
        m_strFooterRight = GetDefault(pszSection, "footer_right", "", sz);
    }
    m_iX = m_iLeftMargin;
    // Stays 0 until PrintHeadersFooters has measured the footer; fLineFits and lPrintableHeight
    // take nothing off for it before then.
    m_iFootHeight = 0;
    // The two kinds whose pages start through StartDiagPage and StartRepPage; StartDocument leaves
    // the headers of their first page to those methods.
    m_fDiagram = eType == Diagram;
    m_fReport = eType == ReportEditor;
}

// Builds the font anew from size, name and text flags. It has to run after a change to any of
// these, since measuring uses m_pFont and drawing the painter's copy.
void RyPrinter::MakeFont()
{
    LOGFONT lf;
    // A negative height asks for the character height without internal leading. 8 points at 300
    // pixels per inch gives 8 * 300 / 72, rounded to 33, so -33.
    lf.lfHeight = -MulDiv(m_iFontSize, kDpi, 72);
    lf.lfWeight = (m_uTextFlags & kBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (m_uTextFlags & kItalic) ? 1 : 0;
    lf.lfUnderline = (m_uTextFlags & kUnderline) ? 1 : 0;
    lf.lfStrikeOut = (m_uTextFlags & kStrikeOut) ? 1 : 0;
    lf.lfCharSet = 0;
    lf.lfOutPrecision = 3;
    lf.lfClipPrecision = 2;
    lf.lfQuality = 1;
    std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", m_strFontName.c_str());
    m_pFont.reset(RyCreateFontIndirect(&lf));
    // Before the painter is active there is nothing to set the font on, which is why StartDocument
    // calls MakeFont again after begin.
    if (m_pDC && m_pDC->isActive()) m_pDC->setFont(m_pFont->ToQt());
}

// Replaces the whole set of flags instead of adding to it, so callers that need a passing change
// save the old value and set it back.
void RyPrinter::SetTextFlags(unsigned uFlags)
{
    m_uTextFlags = uFlags;
    MakeFont();
}

int RyPrinter::SetFontSize(int iSize)
{
    // The old size is returned so that the caller can restore it later.
    int iOld = m_iFontSize;
    m_iFontSize = iSize;
    MakeFont();
    return iOld;
}

RyString RyPrinter::SetFontName(RyString strName)
{
    RyString strOld = m_strFontName;
    m_strFontName = strName;
    MakeFont();
    return strOld;
}

LOGFONT RyPrinter::GetFont() const
{
    LOGFONT lf = m_pFont->LogFont();
    // The height handed out is the point size, not the negative pixel height used internally, and
    // the weight is normal even while bold is on.
    lf.lfHeight = m_iFontSize;
    lf.lfWeight = FW_NORMAL;
    return lf;
}

// ---- the document ----

int RyPrinter::StartDocument(const char* pszDocName)
{
    // The title and names are set before the test below and before the dialog is made, because the
    // dialog's constructor reads them.
    m_strTitle = pszDocName ? pszDocName : "";
    if (m_pPrinter) {
        m_strPrinterName = m_pPrinter->szGetPrinterName();
        m_strPortName = m_pPrinter->szGetPortName();
    }
    if (m_fDocOpen || !m_fIsOk) return 0;
    // The flag is shared by the process, so a cancel of an earlier job would otherwise stop this
    // one at once.
    s_fAbort = 0;
    m_pAbortDlg = std::make_unique<JnPrintAbortDlg>(this, m_pParent);
    m_fDocOpen = 1;
    m_pDevice->setDocName(RyQString(m_strTitle.str()));
    m_pDC = std::make_unique<QPainter>();
    // On failure the steps so far are undone; releasing the dialog also enables the parent window
    // again.
    if (!m_pDC->begin(m_pDevice.get())) {
        Report(kMsgCannotStartDocument);
        m_fIsOk = 0;
        m_pDC.reset();
        m_fDocOpen = 0;
        m_pAbortDlg.reset();
        return 0;
    }
    // Beginning the painter already opens the first page. Marking it open keeps BeginPage from
    // throwing out an empty sheet.
    m_fPageOpen = 1;
    // Size and font name come from the profile again, so values set on this object before the
    // start do not last into the document.
    m_iFontSize = iReadWrite(Printing(), "Size", 8);
    m_strFontName = strReadWrite(Printing(), "Printer Font", RyResText(kTxtDefaultPrinterFont));
    MakeFont();
    m_iLineY = 0;
    m_iPageNumber = 0;
    // Diagram and report pages print these themselves; doing it here as well would count their
    // first page twice.
    if (!m_fDiagram && !m_fReport) PrintHeadersFooters();
    // The default is a single stop of six average characters, which repeats across the line. It
    // depends on the font and therefore comes after MakeFont.
    const int iSix = 6;
    SetTabs(&iSix, 1, Characters);
    return 1;
}

int RyPrinter::EndDocument()
{
    if (!m_fDocOpen) return 0;
    // The last look for a cancel: if there was one, the job is dropped here and 0 is returned.
    if (!fContinue()) return 0;
    m_fPageOpen = 0;
    int fEnded = m_pDC->end() ? 1 : 0;
    // The parent is usable again from here on, while the dialog itself stays until CloseDlg or the
    // destructor.
    if (m_pParent) m_pParent->Enable();
    m_fDocOpen = 0;
    return fEnded;
}

int RyPrinter::iAbortDoc()
{
    // The dialog may be cancelling: it lives on, closed, until the job goes.
    if (m_pAbortDlg) m_pCancelledDlg = std::move(m_pAbortDlg);
    // Only the flag is set. The painter stays alive for the drawing that may be under way, and the
    // job is dropped at the next fContinue, which BeginPage and EndDocument call.
    s_fAbort = 1;
    Report(kMsgPrintCancelled);
    return 1;
}

void RyPrinter::CloseDlg() { m_pAbortDlg.reset(); }

int RyPrinter::fContinue()
{
    // Handling pending events is what lets the Cancel button work during a job. It may set the
    // flag, hence the second test right after it.
    if (!s_fAbort) QCoreApplication::processEvents();
    if (!s_fAbort) return 1;
    DropJob();
    return 0;
}

void RyPrinter::DropJob()
{
    if (!m_fDocOpen) return;
    // A printer job is aborted before the painter ends, since ending it would hand the pages over.
    // A file is finished and closed first and then removed.
    if (m_strOutputFile.IsEmpty()) m_pDevice->abort();
    if (m_pDC->isActive()) m_pDC->end();
    // The print system drops a cancelled job whole; a file output goes with it.
    if (!m_strOutputFile.IsEmpty()) std::remove(m_strOutputFile);
    m_fDocOpen = 0;
    m_fPageOpen = 0;
    // The object cannot start another document after a cancel.
    m_fIsOk = 0;
    if (m_pParent) m_pParent->Enable();
}

// ---- pages ----

void RyPrinter::BeginPage()
{
    // Does nothing on a page that is already open, so callers need not know whether the first page
    // has been used.
    if (!m_fDocOpen || m_fPageOpen) return;
    if (!fContinue()) return;
    m_pDevice->newPage();
    m_fPageOpen = 1;
}

// The automatic page break: it moves to a new sheet, repeats headers, footers and column headings,
// and leaves m_iLineY below them. Code that calls it must expect the job to be gone afterwards.
void RyPrinter::NewPage()
{
    if (!m_fDocOpen) return;
    // BeginPage returns early on an open page, so the flag must be cleared first.
    m_fPageOpen = 0;
    m_iLineY = m_iTopMargin;
    BeginPage();
    // BeginPage may have found a cancel and dropped the job.
    if (!m_fDocOpen) return;
    PrintHeadersFooters();
    PrintHeadings();
    m_fPageOpen = 1;
}

// Returns the height at which the body starts, which PrintHeadersFooters has just set.
int RyPrinter::StartRepPage()
{
    BeginPage();
    PrintHeadersFooters();
    m_fPageOpen = 1;
    return m_iLineY;
}

void RyPrinter::EndRepPage()
{
    // The sheet is only marked as finished; the next page start ejects it, so no blank page
    // follows the last one.
    m_fPageOpen = 0;
    m_iLineY = m_iTopMargin;
}

void RyPrinter::SetClipping()
{
    if (!m_pDC || !m_pDC->isActive()) return;
    // The rectangle is in page pixels, so this must run before StartDiagPage maps the painter to
    // tile coordinates.
    m_pDC->setClipRect(m_iLeftMargin, m_iTopMargin, m_iPageWidth - m_iLeftMargin - m_iRightMargin,
                       m_iPageHeight - m_iTopMargin - m_iBottomMargin);
    m_fClipping = 1;
}

// Opens a page for one tile of a diagram, given in the diagram's own coordinates. EndDiagPage is
// its counterpart and takes the mapping back.
void RyPrinter::StartDiagPage(int iWidth, int iHeight, int iOrgX, int iOrgY, int fHeaders)
{
    BeginPage();
    if (!m_pDC || !m_pDC->isActive()) return;
    // Headers and footers lie at the edges of the paper, so they are drawn before the clipping to
    // the margins is set.
    if (fHeaders) PrintHeadersFooters();
    SetClipping();
    m_pDC->save();
    m_fDCSaved = 1;
    // The tile fills the area inside the margins, the area the clipping leaves: mapped onto
    // the whole page, its parts under the margins were printed on no page at all, and the
    // next tile's first columns went under its left margin.
    m_pDC->setWindow(iOrgX, iOrgY, iWidth, iHeight);
    m_pDC->setViewport(m_iLeftMargin, m_iTopMargin, m_iPageWidth - m_iLeftMargin - m_iRightMargin,
                       m_iPageHeight - m_iTopMargin - m_iBottomMargin);
    m_fPageOpen = 1;
}

void RyPrinter::EndDiagPage()
{
    if (m_pDC && m_pDC->isActive()) {
        m_pDC->setClipping(false);
        m_fClipping = 0;
        // Restores only what StartDiagPage saved; the flag keeps the painter's save and restore
        // calls in pairs.
        if (m_fDCSaved) m_pDC->restore();
    }
    m_fDCSaved = 0;
    m_fPageOpen = 0;
    m_iLineY = m_iTopMargin;
}

// ---- measuring ----

int RyPrinter::iLineHeight() const
{
    // The metrics are taken for the device, so the result is in the same pixels as the page sizes
    // and not in screen pixels.
    QFontMetrics fm(m_pFont->ToQt(), m_pDevice.get());
    return fm.height() + fm.leading();
}

// The distance to the next line, cut to whole pixels: a height of 40 with a spacing of 1.5 gives
// 60.
int RyPrinter::iAdvance() const { return static_cast<int>(static_cast<float>(iLineHeight()) * m_fSpacing); }

int RyPrinter::fLineFits() const
{
    return m_iLineY + iLineHeight() <= m_iPageHeight - 3 * m_iFootHeight - m_iBottomMargin;
}

void RyPrinter::AdvanceLine() { m_iLineY += iAdvance(); }

int RyPrinter::iTextWidth(const RyString& strText) const
{
    QFontMetrics fm(m_pFont->ToQt(), m_pDevice.get());
    // Tabs are expanded only while kExpandTabs is set; otherwise the whole text is measured in one
    // go.
    if (!(m_uTextFlags & kExpandTabs)) return fm.horizontalAdvance(RyQString(strText.str()));
    // Tab stops count from the start of the text; past the last of several, a tab is a space.
    int x = 0;
    const std::string& s = strText.str();
    size_t iStart = 0;
    while (iStart <= s.size()) {
        size_t iTab = s.find('\t', iStart);
        std::string piece = s.substr(iStart, iTab == std::string::npos ? std::string::npos : iTab - iStart);
        x += fm.horizontalAdvance(RyQString(piece));
        if (iTab == std::string::npos) break;
        int iNext = -1;
        // A single stop repeats at its multiples: with a stop at 100, a text that has reached 250
        // goes on at 300, and one at exactly 200 also goes on at 300.
        if (m_tabs.size() == 1 && m_tabs[0] > 0)
            iNext = (x / m_tabs[0] + 1) * m_tabs[0];
        else
            for (int iStop : m_tabs)
                if (iStop > x) {
                    iNext = iStop;
                    break;
                }
        x = iNext >= 0 ? iNext : x + fm.horizontalAdvance(QChar(' '));
        iStart = iTab + 1;
    }
    return x;
}

// The number of leading characters that fit into iWidth. fTabs selects only the way of searching;
// whether tabs are expanded in the measuring follows the text flags in iTextWidth.
int RyPrinter::iFitCount(const RyString& strText, int iWidth, int fTabs) const
{
    int iLen = strText.GetLength();
    if (iTextWidth(strText) <= iWidth) return iLen;
    if (iWidth <= 0) return 0;
    int n = 0;
    if (!fTabs) {
        QFontMetrics fm(m_pFont->ToQt(), m_pDevice.get());
        // The widest character gives a count that is sure to fit, which saves measuring from the
        // first character. The count then grows by the room left: with 1000 pixels and a widest
        // character of 50 it starts at 20, and if those take 500 it adds 10. Small gains are left
        // to the step by single characters.
        int iWidest = std::max(1, fm.maxWidth());
        n = std::min(iLen, iWidth / iWidest);
        for (;;) {
            int iAdd = (iWidth - iTextWidth(strText.Left(n))) / iWidest;
            if (iAdd <= 2) break;
            n = std::min(iLen, n + iAdd);
        }
        while (n > 0 && iTextWidth(strText.Left(n)) > iWidth) --n;
    }
    while (n < iLen && iTextWidth(strText.Left(n + 1)) <= iWidth) ++n;
    return n;
}

// Moves a cut back to just after a tab or space among the last 30 characters: in "hello world" a
// cut at 8 becomes 6. With no such place the cut stays and splits the word. A text that fits whole
// is not touched.
int RyPrinter::iWordCut(const RyString& strText, int iCount, int fTabs) const
{
    if (iCount >= strText.GetLength()) return iCount;
    int iFrom = std::max(1, iCount - 30);
    // With tabs on, a tab is preferred even if a space lies nearer to the cut.
    if (fTabs)
        for (int i = iCount - 1; i >= iFrom; --i)
            if (strText.c_str()[i] == '\t') return i + 1;
    for (int i = iCount - 1; i >= iFrom; --i)
        if (strText.c_str()[i] == ' ') return i + 1;
    return iCount;
}

int RyPrinter::iNoOfChars(const RyString& strText) const
{
    // The room is counted from the current position m_iX, not from the left margin, so text may
    // continue a line already begun.
    int n = iFitCount(strText, m_iPageWidth - m_iRightMargin - m_iX, 0);
    return (m_uTextFlags & kCut) ? n : iWordCut(strText, n, 0);
}

int RyPrinter::iNoOfTabChars(const RyString& strText) const
{
    int n = iFitCount(strText, m_iPageWidth - m_iRightMargin - m_iX, 1);
    return (m_uTextFlags & kCut) ? n : iWordCut(strText, n, 1);
}

int RyPrinter::iNoOfCharsInWidth(const RyString& strText, int iWidth) const
{
    // Gives a plain character count without looking for a word end, so column texts may break
    // inside a word.
    return iFitCount(strText, iWidth, m_uTextFlags & kExpandTabs);
}

// ---- drawing ----

void RyPrinter::DrawText(int x, int y, const RyString& strText, int fTabs)
{
    if (!m_pDC || !m_pDC->isActive()) return;
    QFontMetrics fm(m_pFont->ToQt(), m_pDevice.get());
    // Callers give the top of the line, while the painter draws from the baseline.
    int iBase = y + fm.ascent();
    if (!fTabs) {
        m_pDC->drawText(x, iBase, RyQString(strText.str()));
        return;
    }
    const std::string& s = strText.str();
    size_t iStart = 0;
    while (iStart <= s.size()) {
        size_t iTab = s.find('\t', iStart);
        std::string piece = s.substr(iStart, iTab == std::string::npos ? std::string::npos : iTab - iStart);
        m_pDC->drawText(x, iBase, RyQString(piece));
        if (iTab == std::string::npos) break;
        // The piece's end relative to the tab origin, then the next stop.
        RyString strUpTo(s.substr(0, iTab + 1));
        // Taking off the width before this piece leads back to the start of the text, from which
        // the stops count. With a stop at 100 and "ab" 60 wide, the piece after the tab starts 100
        // to the right of the origin.
        x = x - iTextWidth(RyString(s.substr(0, iStart))) + iTextWidth(strUpTo);
        iStart = iTab + 1;
    }
}

// Draws one line that is already cut to size. It moves m_iX past the text but leaves m_iLineY
// alone, so further text can follow on the same line; the caller advances.
int RyPrinter::iPrintLineOfText(const RyString& strText)
{
    int iWidth = iTextWidth(strText);
    int x = m_iX;
    if (m_uTextFlags & kRight)
        x = m_iPageWidth - m_iRightMargin - iWidth;
    else if (m_uTextFlags & kCentre)
        x = m_iPageWidth / 2 - iWidth / 2;
    // The page break comes before the drawing, so a line is never split between sheets.
    if (!fLineFits()) NewPage();
    if (m_uTextFlags & kBox && m_pDC && m_pDC->isActive()) {
        // The box is filled under the text, so that a filled box keeps the text readable.
        QBrush brush = Qt::NoBrush;
        if (m_uRectFlags & 0x1)
            brush = QBrush(QColor(128, 128, 128));
        else if (m_uRectFlags & 0x2)
            brush = QBrush(QColor(192, 192, 192));
        else if (m_uRectFlags & 0x4)
            brush = QBrush(QColor(64, 64, 64));
        else if (m_uRectFlags & 0x8)
            brush = QBrush(Qt::black);
        // Saving the painter keeps the box's brush out of later drawing.
        m_pDC->save();
        m_pDC->setBrush(brush);
        m_pDC->drawRect(x, m_iLineY, iWidth, iLineHeight());
        m_pDC->restore();
    }
    DrawText(x, m_iLineY, strText, m_uTextFlags & kExpandTabs);
    m_iX += iWidth;
    return iAdvance();
}

// The common part of PrintLine and Print: wraps a text from the current position to the right
// margin, or cuts it once when kCut is set. The continuation text starts the follow-on lines,
// either joined to the rest or, with fContFlags, printed on its own in other flags.
void RyPrinter::PrintCut(const char* pszText, const char* pszCont, int fAdvance, int fContFlags, unsigned uContFlags)
{
    const int fTabs = (m_uTextFlags & kExpandTabs) != 0;
    RyString strRest = pszText ? pszText : "";
    RyString strCont = pszCont ? pszCont : "";
    if (m_uTextFlags & kCut) {
        // What lies beyond the cut is not printed at all.
        iPrintLineOfText(strRest.Left(fTabs ? iNoOfTabChars(strRest) : iNoOfChars(strRest)));
    } else {
        // The document can be closed by a cancel during a page break, and the loop must end then.
        while (m_fDocOpen && iTextWidth(strRest) > m_iPageWidth - m_iRightMargin - m_iX) {
            int n = fTabs ? iNoOfTabChars(strRest) : iNoOfChars(strRest);
            // At least one character is taken each time, so the loop ends even where nothing fits.
            n = std::max(1, FindDBCSBoundaryWithWordWrapAware(strRest, n));
            iPrintLineOfText(strRest.Left(n));
            AdvanceLine();
            m_iX = m_iLeftMargin;
            RyString strNext = strRest.Mid(n);
            if (fContFlags) {
                unsigned uSaved = m_uTextFlags;
                // The continuation text moves m_iX along, so the rest of the text follows it on
                // the same line and is measured against the smaller room.
                SetTextFlags(uContFlags);
                iPrintLineOfText(strCont);
                SetTextFlags(uSaved);
            } else if (strCont.GetLength() + strNext.GetLength() < strRest.GetLength()) {
                // A continuation text that would not let the rest shrink is left out.
                strNext = strCont + strNext;
            }
            // Blanks and tabs at a break are dropped so that a wrapped line does not start
            // indented; a rest of nothing else becomes empty.
            size_t iKeep = strNext.str().find_first_not_of(" \t");
            strRest = iKeep == std::string::npos ? RyString() : strNext.Mid(static_cast<int>(iKeep));
        }
        iPrintLineOfText(strRest);
    }
    if (fAdvance) {
        AdvanceLine();
        m_iX = m_iLeftMargin;
    }
}

void RyPrinter::PrintLine(const char* pszText, const char* pszCont)
{
    m_iX = m_iLeftMargin;
    PrintCut(pszText, pszCont, 1, 0, 0);
}

void RyPrinter::Print(const char* pszText, const char* pszCont, int fAdvance, unsigned uContFlags)
{
    // Unlike PrintLine this starts wherever m_iX stands.
    PrintCut(pszText, pszCont, fAdvance, 1, uContFlags);
}

// Columns count from 1, and column n begins at stop n - 1.
void RyPrinter::PrintAt(int iCol, const char* pszText, int fAdvance) { PrintAt(iCol - 1, iCol, pszText, fAdvance); }

void RyPrinter::PrintAt(int iStartTab, int iCol, const char* pszText, int fAdvance)
{
    const int nTabs = static_cast<int>(m_tabs.size());
    // There is one column more than there are stops; a column outside that range prints nothing
    // and does not advance either.
    if (iCol < 1 || iCol > nTabs + 1) return;
    if (!fLineFits()) NewPage();
    // Stops are offsets from the left margin. With a margin of 177 and stops at 300 and 700,
    // column 2 runs from 477 to 877.
    auto columnLeft = [&](int iTab) { return m_iLeftMargin + (iTab <= 0 ? 0 : m_tabs[static_cast<size_t>(iTab - 1)]); };
    int iLeft = columnLeft(std::clamp(iStartTab, 0, nTabs));
    int iEdge = m_iPageWidth - m_iRightMargin;
    int iRight = iCol <= nTabs ? columnLeft(iCol) : iEdge;
    iRight = std::min(iRight, iEdge);
    if (iLeft <= iEdge && m_pDC && m_pDC->isActive()) {
        m_pDC->save();
        // The text is not wrapped; what reaches past the column is clipped so that it cannot run
        // into the next one.
        m_pDC->setClipRect(iLeft, 0, std::max(0, iRight - iLeft), m_iLineY + iLineHeight());
        DrawText(iLeft, m_iLineY, pszText ? pszText : "", m_uTextFlags & kExpandTabs);
        m_pDC->restore();
    }
    if (fAdvance) AdvanceLine();
}

// Prints one row of texts, each wrapped inside its own column, and goes on line by line until the
// longest is used up. Texts beyond the last column are ignored.
void RyPrinter::PrintWithColWrap(JnContainer<RyString>* pTexts, int)
{
    if (!pTexts) return;
    const int nCols = static_cast<int>(m_tabs.size()) + 1;
    std::vector<RyString> rest;
    for (RyString* pText : *pTexts)
        if (static_cast<int>(rest.size()) < nCols) rest.push_back(*pText);
    const int iEdge = m_iPageWidth - m_iRightMargin;
    auto anyLeft = [&] {
        return std::any_of(rest.begin(), rest.end(), [](const RyString& s) { return !s.IsEmpty(); });
    };
    while (m_fDocOpen && anyLeft()) {
        if (!fLineFits()) NewPage();
        for (size_t i = 0; i < rest.size(); ++i) {
            if (rest[i].IsEmpty()) continue;
            int iLeft = m_iLeftMargin + (i == 0 ? 0 : m_tabs[i - 1]);
            int iRight = std::min(iEdge, static_cast<int>(i) < nCols - 1 ? m_iLeftMargin + m_tabs[i] : iEdge);
            // A column that starts at or past the right margin can print nothing; its text is
            // emptied, or the outer loop would never end.
            if (iLeft >= iEdge) {
                rest[i].Empty();
                continue;
            }
            int n = FindDBCSBoundary(rest[i], iNoOfCharsInWidth(rest[i], iRight - iLeft));
            // One character at the least, so that a very narrow column still uses up its text.
            n = std::max(1, n);
            if (m_pDC && m_pDC->isActive()) {
                m_pDC->save();
                m_pDC->setClipRect(iLeft, m_iLineY, iRight - iLeft, iLineHeight());
                DrawText(iLeft, m_iLineY, rest[i].Left(n), m_uTextFlags & kExpandTabs);
                m_pDC->restore();
            }
            rest[i] = rest[i].Mid(n);
        }
        AdvanceLine();
    }
}

// Puts a 14-byte file header in front of a packed bitmap so that Qt's BMP reader can decode it.
// The picture is drawn without moving m_iLineY.
void RyPrinter::PrintDIB(const std::vector<uint8_t>& packed)
{
    if (packed.size() < 40 || !m_pDC || !m_pDC->isActive()) return;
    // The bits follow the header and the colour table (or the three masks of a 40-byte
    // header with bit fields).
    uint32_t uHeader = RyGetLE32(packed.data());
    uint16_t uBits = RyGetLE16(packed.data() + 14);
    uint32_t uCompression = RyGetLE32(packed.data() + 16);
    uint32_t uUsed = RyGetLE32(packed.data() + 32);
    // A colour count of 0 means the full table for 8 bits or fewer, and no table above that.
    uint32_t uColours = uUsed ? uUsed : (uBits <= 8 ? (1u << uBits) : 0);
    // The offset of the bits in the file. A 40-byte header with 8 bits and a count of 0 gives 14 +
    // 40 + 256 * 4 = 1078; with 24 bits it is 54.
    uint32_t uOffset = 14 + uHeader + uColours * 4 + (uHeader == 40 && uCompression == 3 ? 12 : 0);
    std::vector<uint8_t> file(14 + packed.size());
    file[0] = 'B';
    file[1] = 'M';
    RyPutLE32(file.data() + 2, static_cast<uint32_t>(file.size()));
    RyPutLE32(file.data() + 10, uOffset);
    std::copy(packed.begin(), packed.end(), file.begin() + 14);
    QImage image;
    // Data that cannot be decoded prints nothing, and the width test protects the division below.
    if (!image.loadFromData(file.data(), static_cast<int>(file.size()), "BMP") || image.width() <= 0) return;
    // The picture takes half the page's width, starts a quarter in from the left and the top, and
    // keeps its proportions.
    int iWidth = m_iPageWidth / 2;
    int iHeight = iWidth * image.height() / image.width();
    m_pDC->drawImage(QRect(m_iPageWidth / 4, m_iPageHeight / 4, iWidth, iHeight), image);
}

// ---- headers, footers and headings ----

RyString RyPrinter::ExpandLine(const RyString& strText) const
{
    RyString strOut;
    JnLocalMdl* pMdl = pk_APP ? pk_APP->pkLocalMdl : nullptr;
    RyCTime now;
    for (const char* p = strText.c_str(); *p; ++p) {
        // A "$" at the very end has no code after it and is printed as it stands.
        if (*p != '$' || !p[1]) {
            strOut += *p;
            continue;
        }
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(*++p)));
        RyString strNumber;
        switch (c) {
        case 'D': strOut += now.GetLongDate(); break;
        case 'T': strOut += now.GetTime(0); break;
        case 'U': strOut += pMdl ? pMdl->UserName() : ""; break;
        case 'N': strOut += pMdl ? pMdl->Title() : ""; break;
        case 'P':
            // A diagram page is named by its tile, such as "2,1"; other kinds print the running
            // number.
            if (m_fDiagram)
                strNumber.Format("%d,%d", m_iTileCol, m_iTileRow);
            else
                strNumber.Format("%d", m_iPageNumber);
            strOut += strNumber;
            break;
        // An unknown code prints its letter, in upper case because c was converted; "$$" therefore
        // gives one "$".
        default: strOut += c;
        }
    }
    return strOut;
}

void RyPrinter::PrintHeadersFooters()
{
    if (!m_pDC || !m_pDC->isActive()) return;
    // Counting happens here, so this must run once per page for the numbers to be right; a diagram
    // page without headers is not counted.
    ++m_iPageNumber;
    unsigned uSaved = m_uTextFlags;
    // Bold replaces the other flags for the moment, so neither tabs nor underlining affect these
    // lines.
    SetTextFlags(kBold);
    QFontMetrics fm(m_pFont->ToQt(), m_pDevice.get());
    const int iRoom = m_iPageWidth - m_iLeftMargin - m_iRightMargin;
    auto fitted = [&](const RyString& s) {
        RyString strExpanded = ExpandLine(s);
        // Each text may take the whole room between the margins by itself; the three are not
        // fitted against each other.
        return strExpanded.Left(iFitCount(strExpanded, iRoom, 0));
    };
    auto line = [&](const RyString& strLeft, const RyString& strRight, const RyString& strCentre, int y) {
        RyString l = fitted(strLeft), r = fitted(strRight), c = fitted(strCentre);
        // The outer texts stand at the edges of the paper, not at the margins.
        DrawText(0, y, l, 0);
        DrawText(m_iPageWidth - iTextWidth(r), y, r, 0);
        DrawText(m_iPageWidth / 2 - iTextWidth(c) / 2, y, c, 0);
    };
    line(m_strHeaderLeft, m_strHeaderRight, m_strHeaderCentre, 0);
    line(m_strFooterLeft, m_strFooterRight, m_strFooterCentre, m_iPageHeight - 2 * fm.height());
    // The height measured here is what later page breaks reserve for the footer. The body starts
    // three heights down, at 120 for a height of 40.
    m_iFootHeight = fm.height();
    m_iLineY = 3 * m_iFootHeight;
    SetTextFlags(uSaved);
}

void RyPrinter::SetHeadings(const char* pszHeadings)
{
    m_strHeadings = pszHeadings ? pszHeadings : "";
    // The first call prints the headings at once. Later calls only replace the text, which then
    // appears from the next page on.
    if (m_fHeadingsPrinted) return;
    m_fHeadingsPrinted = 1;
    PrintHeadings();
}

void RyPrinter::PrintHeadings()
{
    if (m_strHeadings.IsEmpty()) return;
    // PrintLine sets the position to the left margin. It is put back because a page break may come
    // in the middle of a line.
    int iSavedX = m_iX;
    unsigned uSaved = m_uTextFlags;
    SetTextFlags(m_uHeadFlags);
    PrintLine(m_strHeadings, "");
    SetTextFlags(uSaved);
    m_iX = iSavedX;
}

// ---- settings and units ----

void RyPrinter::SetTabs(const int* piTabs, int nTabs, int eUnit)
{
    // The old stops are replaced. Whatever the unit, they are kept as pixels from the left margin,
    // so a later change of font does not move stops given in characters.
    m_tabs.clear();
    QFontMetrics fm(m_pFont->ToQt(), m_pDevice.get());
    for (int i = 0; piTabs && i < nTabs; ++i) {
        int v = piTabs[i];
        switch (eUnit) {
        case Millimetres: v = v * m_iPageWidth / m_iPageWidthMM; break;
        // Thousandths count from the edge of the paper, so the left margin comes off: 500 on a
        // page of 2480 with a margin of 177 gives 1240 - 177 = 1063.
        case Thousandths: v = std::max(0, v * m_iPageWidth / 1000 - m_iLeftMargin); break;
        case Characters: v = v * fm.averageCharWidth(); break;
        default: break;
        }
        // A stop beyond the page becomes 0 but keeps its place, so the numbers of the columns
        // after it do not shift.
        if (v > m_iPageWidth) v = 0;
        m_tabs.push_back(v);
    }
}

// Takes pixels, unlike the profile's millimetres, and changes this job only.
void RyPrinter::SetMargins(int iLeft, int iRight, int iTop, int iBottom)
{
    m_iLeftMargin = iLeft;
    m_iRightMargin = iRight;
    m_iTopMargin = iTop;
    m_iBottomMargin = iBottom;
}

// An inch has 1440 twips, so 300 pixels give 1440; the remainder is cut off.
int RyPrinter::PixelsToTwipsX(int iPixels) const { return iPixels * 1440 / kDpi; }
int RyPrinter::PixelsToTwipsY(int iPixels) const { return iPixels * 1440 / kDpi; }

LONG RyPrinter::lPrintableHeight() const
{
    // Without headers printed yet the footer height is 0 and only the margins come off. With a
    // page of 3508, a footer height of 40 and margins of 118 each, 3112 pixels remain, which are
    // 14937 twips.
    return PixelsToTwipsY(m_iPageHeight - 4 * m_iFootHeight - m_iTopMargin - m_iBottomMargin);
}
