// The designer's printing: a panel or page as the picture of its device editor's window, a
// report as the text of its bands, each band under a heading with its name.
#include "panel/win/jnwinpnllargeprop.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelem.h"
#include "panel/main/jnpnlfiltr.h"
#include "panel/prop/jnsvalues.h"
#include "panel/win/jnwinpanel.h"

#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/ryresource.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/pnldesign.h"
#include "tables/rypnpids.h"
#include "winbase/error/jnprinter.h"
#include "winbase/main/jnwinmdibase.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr int kModeWindows = 2;
constexpr int kUnitsTwips = 0;
constexpr int kUnitsCells = 4;
constexpr int kTwipsPerInch = 1440;

// The image as a packed bitmap: a 40-byte header and its rows of 32-bit pixels, bottom up.
std::vector<uint8_t> PackedBitmap(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int cx = image.width(), cy = image.height();
    std::vector<uint8_t> packed(40 + static_cast<size_t>(cx) * static_cast<size_t>(cy) * 4);
    uint8_t* p = packed.data();
    RyPutLE32(p, uint32_t{40});
    RyPutLE32(p + 4, static_cast<uint32_t>(cx));
    RyPutLE32(p + 8, static_cast<uint32_t>(cy));
    RyPutLE16(p + 12, uint16_t{1});
    RyPutLE16(p + 14, uint16_t{32});
    RyPutLE32(p + 20, static_cast<uint32_t>(packed.size() - 40));
    uint8_t* pBits = p + 40;
    for (int y = cy - 1; y >= 0; --y) {
        const auto* pRow = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < cx; ++x) {
            RyPutLE32(pBits, static_cast<uint32_t>(pRow[x] & 0xFFFFFFu));
            pBits += 4;
        }
    }
    return packed;
}

LONG lPairPart(JnPnlElem* pElem, int iPropId, int fSecond)
{
    std::unique_ptr<JnStoreValue> pValue = pElem->ReadValue(iPropId);
    auto* pPair = dynamic_cast<JnSvPoint*>(pValue.get());
    if (!pPair) return 0;
    return fSecond ? pPair->GetPair().b : pPair->GetPair().a;
}

// The text an element prints: its shown text, or an "X" for each place of its length.
std::string strPrintText(JnPnlElem* pElem)
{
    std::string strText;
    if (pElem->fCopyDisplayPropertyStringValue(kPropText, strText) && !strText.empty()) return strText;
    LONG lLength = 10;
    if (std::unique_ptr<JnStoreValue> pValue = pElem->ReadValue(kPropFieldLength)) {
        std::string strLength;
        if (pElem->fCopyDisplayPropertyStringValue(kPropFieldLength, strLength) && !strLength.empty())
            lLength = std::atol(strLength.c_str());
    }
    return std::string(static_cast<size_t>(std::clamp<LONG>(lLength, 0, 255)), 'X');
}

// One report page at a time: band headings and texts placed in layout units, printed in the
// printer's resolution.
class ReportLayoutPrint {
public:
    ReportLayoutPrint(RyPrinter& job, JnPanel& panel) : m_job(job), m_panel(panel), m_pDC(job.GetDC())
    {
        m_fWindows = panel.iGetMode() == kModeWindows;
        const QFontMetrics metrics(m_pDC->font(), m_pDC->device());
        m_iTextHeight = metrics.height();
        m_iCellX = std::max(1, metrics.horizontalAdvance(QChar('X')));
        m_iCellY = std::max(1, m_iTextHeight);
        m_iDpi = std::max(1, m_pDC->device()->logicalDpiY());
    }
    void Print()
    {
        int y = m_job.StartRepPage();
        JnContainer<JnPnlElem> regions;
        JnPnlFilterType regionFilter(3);
        m_panel.iGetCtElementDeep(regions, &regionFilter);
        for (JnPnlElem* pRegion : regions) {
            if (y + iContents(pRegion, y, 0) - y + 5 * m_iTextHeight >= iPrintableBottom()) {
                m_job.EndRepPage();
                y = m_job.StartRepPage();
            }
            y = iHeading(pRegion, y);
            y = iContents(pRegion, y, 1);
        }
        m_job.EndRepPage();
    }

private:
    int iPrintableBottom() const { return m_job.lPrintableHeight() * m_iDpi / kTwipsPerInch; }
    int iDevX(LONG l) const { return m_fWindows ? static_cast<int>(l * m_iDpi / kTwipsPerInch) : int(l) * m_iCellX; }
    int iDevY(LONG l) const { return m_fWindows ? static_cast<int>(l * m_iDpi / kTwipsPerInch) : int(l) * m_iCellY; }
    void Text(int x, int y, const std::string& str)
    {
        m_pDC->drawText(m_job.GetLeftMargin() + x, y + m_iTextHeight, QString::fromLatin1(str.c_str()));
    }
    // A line across the page, then the band's name under it: twice a text's height.
    int iHeading(JnPnlElem* pRegion, int y)
    {
        m_pDC->drawLine(m_job.GetLeftMargin(), y, m_pDC->device()->width() - m_job.GetRightMargin(), y);
        Text(0, y + 1, std::string(RyResText(kTxtPnlPrintRegion)) + pRegion->Name(PN_SIMPLE));
        return y + 1 + 2 * m_iTextHeight;
    }
    // The band's fields' texts from each field's place, and its single texts; answers the
    // line below them (measured only without fPrint).
    int iContents(JnPnlElem* pRegion, int y, int fPrint)
    {
        int iBottom = y;
        JnContainer<JnPnlElem> fields;
        JnPnlFilterClass fieldFilter(6);
        pRegion->iGetCtElementDeep(fields, &fieldFilter);
        for (JnPnlElem* pField : fields)
            iBottom = std::max(iBottom, iChildren(pField, iDevX(lPairPart(pField, kPropPosition, 0)),
                                                  y + iDevY(lPairPart(pField, kPropPosition, 1)), fPrint));
        JnContainer<JnPnlElem> texts;
        JnPnlFilterType textFilter(20);
        pRegion->iGetCtElementDeep(texts, &textFilter);
        for (JnPnlElem* pText : texts) iBottom = std::max(iBottom, iOne(pText, 0, y, fPrint));
        return iBottom + 3 * m_iCellX;
    }
    int iChildren(JnPnlElem* pParent, int x, int y, int fPrint)
    {
        int iBottom = y;
        for (JnPnlElem* pChild : pParent->rkGetChildren()) {
            if (pChild->eGetType() == 23) {
                iBottom = std::max(iBottom, iChildren(pChild, x + iDevX(lPairPart(pChild, kPropPosition, 0)),
                                                      y + iDevY(lPairPart(pChild, kPropPosition, 1)), fPrint));
                continue;
            }
            iBottom = std::max(iBottom, iOne(pChild, x, y, fPrint));
        }
        return iBottom;
    }
    int iOne(JnPnlElem* pElem, int x, int y, int fPrint)
    {
        const int iY = y + iDevY(lPairPart(pElem, kPropPosition, 1));
        if (fPrint && pElem->fIs(kPropVisible, 1))
            Text(x + iDevX(lPairPart(pElem, kPropPosition, 0)), iY, strPrintText(pElem));
        return std::max(iY + m_iTextHeight, 0);
    }

    RyPrinter& m_job;
    JnPanel& m_panel;
    QPainter* m_pDC;
    bool m_fWindows = true;
    int m_iTextHeight = 1;
    int m_iCellX = 1;
    int m_iCellY = 1;
    int m_iDpi = 300;
};
} // namespace

void JnWinPnlLargeProp::PrintView()
{
    if (!m_pDevEdit || !m_pPanel) return;
    // Printing is no edit: a layout unchanged before is unchanged after.
    const int fWasChanged = fHasBeenChanged();
    if (m_pPanel->eGetDeviceType() == DT_REPORT)
        PrintReportLayout();
    else
        PrintPicture();
    if (!fWasChanged) ClearChanged();
}

void JnWinPnlLargeProp::PrintPicture()
{
    JnWinMDIBase* pFrame = JnAppMainFrame();
    RyPrinter job(pFrame ? pFrame->Handle() : nullptr, pFrame ? pFrame->pkPrinter() : nullptr, RyPrinter::Panel,
                  nullptr);
    if (!job.fGetIsOk() || !job.StartDocument(RyResText(kTxtPnlPrintPanelDoc)) || !job.fGetIsOk()) return;
    job.SetClipping();
    // The designed window as it stands, grabbed in place: moving it out and back would count
    // as a move of the panel.
    Window* pHost = m_pDevEdit->pkGetHostWindow();
    QWidget* pWidget = pHost ? pHost->Handle() : nullptr;
    if (!pWidget) return;
    const QImage image = pWidget->grab().toImage();
    if (image.isNull()) return;
    job.PrintDIB(PackedBitmap(image));
}

void JnWinPnlLargeProp::PrintReportLayout()
{
    JnWinMDIBase* pFrame = JnAppMainFrame();
    RyPrinter job(pFrame ? pFrame->Handle() : nullptr, pFrame ? pFrame->pkPrinter() : nullptr, RyPrinter::ReportEditor,
                  nullptr);
    if (!job.fGetIsOk() || !job.StartDocument(RyResText(kTxtPnlPrintReportDoc)) || !job.fGetIsOk() || !job.GetDC())
        return;
    const int iUnits = m_pPanel->iGetUnits();
    m_pPanel->SetUnits(m_pPanel->iGetMode() == kModeWindows ? kUnitsTwips : kUnitsCells);
    ReportLayoutPrint(job, *m_pPanel).Print();
    m_pPanel->SetUnits(iUnits);
}
