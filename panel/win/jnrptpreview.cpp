// The report preview dialog, the dialog of an entry's count, and the preview document.
#include "panel/win/jnrptpreview.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelem.h"
#include "panel/main/jnpnlfiltr.h"
#include "panel/main/rypanelres.h"
#include "panel/prop/jnsvalues.h"
#include "panel/win/jnwinpanel.h"

#include "platform/rygui/rywindow.h"
#include "platform/rygui/ryqt.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryrtf/ryrtf.h"
#include "platform/rysysutil/rygdiutils.h"
#include "platform/ryutil/ryresource.h"
#include "repository/object/jnobj.h"
#include "resources/ids/grpmdl2.h"
#include "resources/ids/pnlwkinds.h"
#include "resources/ids/ui/reportpreview.h"
#include "tables/rypnpids.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
constexpr int kTypeRegion = 3;
constexpr int kTypeField = 23;
constexpr int kTypePicture = 101;
constexpr int kModeTerminal = 4;
constexpr int kUnitsTwips = 0;
constexpr int kFontWeightBold = 700;
constexpr int kDefaultLength = 12;
constexpr const char* kNoPicture = "NO PICTURE NAME SPECIFIED";

// This text is also the mark of a page break: Add, Amend, UpdateButtons and WriteDocument
// recognise the entry by comparing whole strings with it, so the lists must hold it unchanged.
std::string NewPage() { return pszPanelString(kPnlStrNewPage); }

// The element's own value of a number property; lDefault without one.
LONG lNumber(JnPnlElem* pElem, int iPropId, LONG lDefault)
{
    // A null element and a missing value both give lDefault, so callers need no test of their own
    // before reading.
    std::unique_ptr<JnStoreValue> p = pElem ? pElem->ReadValue(iPropId) : nullptr;
    return p ? p->lGetValue() : lDefault;
}

// Tells a stored 0 from a property that is absent, which lNumber with a default of 0 cannot do;
// PrintElement relies on the difference.
int fHasValue(JnPnlElem* pElem, int iPropId) { return pElem && pElem->ReadValue(iPropId) != nullptr; }

// A point or size property; 0, 0 without one.
JnSvPair Pair(JnPnlElem* pElem, int iPropId)
{
    // The cast gives null for a missing value as well as for one of another type, so both end as
    // 0, 0.
    std::unique_ptr<JnStoreValue> p = pElem ? pElem->ReadValue(iPropId) : nullptr;
    auto* pPair = dynamic_cast<JnSvPoint*>(p.get());
    return pPair ? pPair->GetPair() : JnSvPair{};
}

// The band kind word of a band (property 84: 0 header, 1 footer, else detail), without its
// trailing blanks.
std::string KindWord(LONG lBand)
{
    // Add compares the word inside an entry with KindWord(2). Both sides pass through here, so the
    // trimming cannot make them differ.
    std::string str = RyResText(lBand == 0 ? kTxtRptBandHeader : lBand == 1 ? kTxtRptBandFooter : kTxtRptBandDetail);
    while (!str.empty() && str.back() == ' ') str.pop_back();
    return str;
}

// A region without the band property, or a null one, counts as a detail band through the default
// of 2.
std::string BandKind(JnPnlElem* pRegion) { return KindWord(lNumber(pRegion, kPropBand, 2)); }

// The report's regions that exist, in panel order.
std::vector<JnPnlElem*> Regions(JnPanel* pReport)
{
    std::vector<JnPnlElem*> out;
    if (!pReport) return out;
    JnPnlFilterType regions(kTypeRegion, -1, 1, 0);
    JnPEIterator it(pReport->rkGetChildren(), &regions);
    while (it.Walk()) out.push_back(it.Data());
    return out;
}

// Formats in two passes: the first only measures, the second writes into a buffer with one more
// byte for the terminator, which the resize then drops. "%s(%s)" with "Top" and "Header" measures
// 11, takes 12 bytes and returns 11. A failed measurement gives an empty string.
std::string Format(const char* pszFormat, const std::string& a, const std::string& b)
{
    const int n = std::snprintf(nullptr, 0, pszFormat, a.c_str(), b.c_str());
    std::string out(static_cast<size_t>(std::max(n, 0)) + 1, '\0');
    std::snprintf(out.data(), out.size(), pszFormat, a.c_str(), b.c_str());
    out.resize(static_cast<size_t>(std::max(n, 0)));
    return out;
}

// One element of a region as a positioned frame.
void PrintElement(RyRTFFile& file, JnPanel* pReport, JnPnlElem* pRegion, JnPnlElem* pElem, RyRTFRegion& region)
{
    RyRTFXYFrame frame(&file);
    frame.Create();
    // Position: the element's and its ancestors' below the region.
    LONG x = 0, y = 0;
    // The region's own position is left out, so the sums are relative to the region. An element at
    // 10, 20 in a group at 100, 50 comes out at 110, 70.
    for (JnPnlElem* p = pElem; p && p != pRegion; p = p->pkGetParent()) {
        const JnSvPair at = Pair(p, kPropPosition);
        x += at.a;
        y += at.b;
    }
    const LONG lRegionValue = lNumber(pRegion, kPropFrame, 0);
    if (lRegionValue != 0) y += lNumber(pRegion, kPropFrameOffset, 0);
    frame.m_x = static_cast<int>(x);
    frame.m_y = static_cast<int>(y);
    frame.m_iRegionValue = static_cast<int>(lRegionValue);
    const bool fPicture = pElem->eGetType() == kTypePicture;
    // A picture whose size property is absent or 0 keeps the frame's initial extents; every other
    // element gets its own size.
    if (!fPicture || lNumber(pElem, kPropPictureSize, 0) != 0) {
        const JnSvPair size = Pair(pElem, kPropSize);
        frame.m_cx = static_cast<int>(size.a);
        frame.m_cy = static_cast<int>(size.b);
    }
    if (fPicture) {
        std::string strFile = pElem->ReadText(kPropPictureFile);
        // Only the bare file name goes into the document: "art\logos\a.bmp" becomes "a.bmp". A
        // path ending in a separator leaves nothing and prints the placeholder text.
        const size_t iCut = strFile.find_last_of("\\/");
        if (iCut != std::string::npos) strFile.erase(0, iCut + 1);
        if (strFile.empty())
            frame.AddText(kNoPicture);
        else
            frame.SetPicture(strFile.c_str());
        // A picture is finished here and takes no font, text or alignment.
        region << frame;
        return;
    }
    // The font: a terminal report's frames keep the document's face and size.
    LOGFONT font{};
    std::unique_ptr<JnStoreValue> pFont = pElem->ReadValue(kPropFont);
    // The font is read before the mode test because underline and bold below fall back on it for
    // terminal reports too. Without a font value it stays zeroed, and those fallbacks are all off.
    if (auto* p = dynamic_cast<JnSvFont*>(pFont.get())) font = p->GetFont();
    if (pReport->iGetMode() != kModeTerminal) {
        if (pFont) {
            char szFace[96];
            // The face is named together with its character set, as "Arial-0".
            std::snprintf(szFace, sizeof szFace, "%s-%d", font.lfFaceName, static_cast<int>(font.lfCharSet));
            frame.SetCharProp(RyRTFElem::FontName, szFace);
            // LOGFONT heights may be negative, so the sign is dropped before the size is stored.
            frame.SetNumProp(RyRTFElem::FontSize,
                             static_cast<int16_t>(std::abs(RyWindowGDIUtils::GetPointSizeFromLogUnits(font.lfHeight))));
        }
        // The element's own property wins over the font even when it is 0, so an italic font with
        // the property stored as 0 prints upright. Strike-out, underline and bold are decided the
        // same way.
        if (fHasValue(pElem, kPropItalic) ? lNumber(pElem, kPropItalic, 0) != 0 : font.lfItalic != 0)
            frame.SetNumProp(RyRTFElem::FontItalic, 0);
        if (fHasValue(pElem, kPropStrikeOut) ? lNumber(pElem, kPropStrikeOut, 0) != 0 : font.lfStrikeOut != 0)
            frame.SetNumProp(RyRTFElem::FontStrike, 0);
    }
    if (fHasValue(pElem, kPropUnderline) ? lNumber(pElem, kPropUnderline, 0) != 0 : font.lfUnderline != 0)
        frame.SetNumProp(RyRTFElem::FontUnderline, 0);
    // The font's weight counts as bold only when it equals 700.
    if (fHasValue(pElem, kPropBold) ? lNumber(pElem, kPropBold, 0) != 0 : font.lfWeight == kFontWeightBold)
        frame.SetNumProp(RyRTFElem::FontBold, 0);
    // The text: a data control shows its field's sample text, or as many X as it is long.
    const bool fData = pElem->fIsClass(3);
    RyString strDisplay;
    // When no sample text can be had, the X run replaces the whole text and kPropText is not
    // added. A field length of 4 prints "XXXX", a missing one 12 X, a negative one none.
    if (fData && !pElem->SetDataControlDisplayString(strDisplay)) {
        frame.AddText(
            std::string(static_cast<size_t>(std::max<LONG>(lNumber(pElem, kPropFieldLength, kDefaultLength), 0)), 'X')
                .c_str());
    } else {
        std::string strText = fData ? strDisplay.c_str() : "";
        strText += pElem->ReadText(kPropText);
        if (!strText.empty()) frame.AddText(strText.c_str());
    }
    // The alignment within the nearest enclosing container's width.
    const LONG lAlign = lNumber(pElem, fData ? 88 : 87, 0);
    // Data controls keep their alignment in property 88, other elements in 87. A value other than
    // 1, 2 or 3 aligns left.
    const RyRTFXYFrame::RyRTFAlign eAlign = lAlign == 1   ? RyRTFXYFrame::Center
                                            : lAlign == 2 ? RyRTFXYFrame::Right
                                            : lAlign == 3 ? RyRTFXYFrame::Decimal
                                                          : RyRTFXYFrame::Left;
    int iWidth = 0;
    // The search starts at the parent, so an element that is itself a container is aligned within
    // the one around it. Without a container the width passed on is 0.
    for (JnPnlElem* p = pElem->pkGetParent(); p; p = p->pkGetParent())
        if (p->fIsClass(6)) {
            iWidth = static_cast<int>(Pair(p, kPropSize).a);
            break;
        }
    frame.SetAlignment(eAlign, iWidth);
    region << frame;
}

// A print entry other than the page break: its region, count times.
void PrintEntry(RyRTFFile& file, RyRTFPage& page, JnPanel* pReport, const std::string& strEntry)
{
    const std::string strName = JnReportPreviewDialog::strNamePart(strEntry);
    JnPnlElem* pRegion = nullptr;
    for (JnPnlElem* p : Regions(pReport))
        if (p->rkGetName().c_str() == strName) {
            pRegion = p;
            break;
        }
    // An order kept from earlier may name a region the report no longer has; such an entry prints
    // nothing.
    if (!pRegion) return;
    // Text that does not start with a number counts as 0, so the entry prints no copies.
    const long lCount = std::strtol(JnReportPreviewDialog::strValuePart(strEntry).c_str(), nullptr, 10);
    // What the layout shows: present (7) and visible (32).
    JnPnlFilter shown(-1, 1, 1);
    JnContainer<JnPnlElem> elems;
    // The elements are gathered once, before the loop, and used again for every copy.
    pRegion->iGetCtElementDeep(elems, &shown);
    for (long i = 0; i < lCount; ++i) {
        // Each copy needs a fresh region, because PrintElement appends its frames to the one it is
        // given.
        RyRTFRegion region;
        region.m_nHeight = static_cast<int>(lNumber(pRegion, kPropBandHeight, 0));
        // A field prints through its own elements, which the walk reaches.
        for (JnPnlElem* p : elems)
            if (p->eGetType() != kTypeField) PrintElement(file, pReport, pRegion, p, region);
        // The fit is tested once, before the region is put on the page. One too tall for an empty
        // page is therefore still written after a single page break.
        if (!page.RegionFit(region)) page.NewPage();
        page << region;
    }
}
} // namespace

// ---- JnReportRegionPreviewTimesDlg ----

JnReportRegionPreviewTimesDlg::JnReportRegionPreviewTimesDlg(Window* pParent, const std::string& strEntry)
    : JnWinDialog(pParent, kDlgRptPrintTimes), m_strEntry(strEntry), m_name(this, kCtlRptTimesRegion),
      m_count(this, kCtlRptTimesCount)
{
    m_name.SetText(JnReportPreviewDialog::strNamePart(strEntry).c_str());
    m_name.Disable();
    // Two characters limit the count to 99.
    m_count.SetTextLimit(2);
    m_count.SetText(JnReportPreviewDialog::strValuePart(strEntry).c_str());
}

JnReportRegionPreviewTimesDlg::~JnReportRegionPreviewTimesDlg() = default;

void JnReportRegionPreviewTimesDlg::OKed()
{
    // The text is taken before the dialog ends, since Amend reads it through rkGetCount
    // afterwards.
    m_strCount = m_count.GetText().c_str();
    EndDlg(1);
}

// Amend accepts only the result 1, so ending with 2 leaves the entry as it was.
void JnReportRegionPreviewTimesDlg::Cancelled() { EndDlg(2); }

// ---- JnReportPreviewDialog ----

JnReportPreviewDialog::JnReportPreviewDialog(JnWinPanel* pView, std::vector<std::string>& rOrder)
    : JnWinDialog(pView ? pView->pkGetHostWindow() : nullptr, kDlgRptPreview), m_pView(pView), m_rOrder(rOrder),
      m_available(this, kCtlRptPrevAvailable), m_print(this, kCtlRptPrevPrintOrder)
{
    const std::string strNewPage = NewPage();
    m_available.AddString(strNewPage.c_str());
    m_iWidest = iTextWidth(strNewPage);
    for (JnPnlElem* pRegion : Regions(m_pView ? m_pView->pkGetPanel() : nullptr)) {
        const std::string strEntry = strAvailableEntry(pRegion);
        // Each entry is made current as it is added because Add copies the current one. With no
        // saved order, this puts every region into the print list once, in panel order.
        m_available.ChangeCurrentIndex(m_available.AddString(strEntry.c_str()));
        m_iWidest = std::max(m_iWidest, iTextWidth(strEntry));
        // Add fills only the list box and leaves m_rOrder alone, so this test stays the same
        // throughout the loop.
        if (m_rOrder.empty()) Add();
    }
    // A saved order is shown word for word; whether its regions still exist is decided only when
    // the document is written.
    if (!m_rOrder.empty())
        for (const std::string& str : m_rOrder) {
            m_print.AddString(str.c_str());
            m_iWidest = std::max(m_iWidest, iTextWidth(str));
        }
    m_available.ChangeCurrentIndex(0);
    if (m_print.GetCount() > 0) m_print.ChangeCurrentIndex(0);
    Widen(m_iWidest);
    // This comes last because the buttons depend on the selection and the number of print entries
    // set above.
    UpdateButtons();
}

JnReportPreviewDialog::~JnReportPreviewDialog() = default;

// The last "(" is the cut, so a region name may hold brackets itself: "Total(A)(5)" gives
// "Total(A)". Text without a bracket, such as the page break's, is returned whole.
std::string JnReportPreviewDialog::strNamePart(const std::string& strEntry)
{
    const size_t iOpen = strEntry.rfind('(');
    return iOpen == std::string::npos ? strEntry : strEntry.substr(0, iOpen);
}

std::string JnReportPreviewDialog::strValuePart(const std::string& strEntry)
{
    const size_t iOpen = strEntry.rfind('(');
    const size_t iClose = strEntry.rfind(')');
    // Missing or reversed brackets give an empty value, which PrintEntry reads as a count of 0.
    if (iOpen == std::string::npos || iClose == std::string::npos || iClose < iOpen) return {};
    return strEntry.substr(iOpen + 1, iClose - iOpen - 1);
}

std::string JnReportPreviewDialog::strAvailableEntry(JnPnlElem* pRegion)
{
    return Format("%s(%s)", pRegion ? pRegion->rkGetName().c_str() : "", BandKind(pRegion));
}

int JnReportPreviewDialog::iTextWidth(const std::string& str) const
{
    QWidget* pList = m_print.Handle();
    return pList ? pList->fontMetrics().horizontalAdvance(RyQString(str)) : 0;
}

void JnReportPreviewDialog::Widen(int iWidth)
{
    m_iWidest = std::max(m_iWidest, iWidth);
    m_available.SetHorizontalScroll(1);
    m_print.SetHorizontalScroll(1);
}

std::vector<std::string> JnReportPreviewDialog::PrintEntries() const
{
    std::vector<std::string> out;
    for (int i = 0; i < m_print.GetCount(); ++i) out.emplace_back(m_print.GetString(i).c_str());
    return out;
}

void JnReportPreviewDialog::Pressed(int iControlId)
{
    switch (iControlId) {
    case kCtlRptPrevAdd: Add(); break;
    case kCtlRptPrevRemove: Remove(); break;
    case kCtlRptPrevMoveUp: MoveRegion(-1); break;
    case kCtlRptPrevMoveDown: MoveRegion(1); break;
    case kCtlRptPrevAmend: Amend(); break;
    case kCtlRptPrevPreview: Preview(); break;
    default: JnWinDialog::Pressed(iControlId); break;
    }
}

void JnReportPreviewDialog::ListBoxSel(ControlEvt& evt)
{
    JnWinDialog::ListBoxSel(evt);
    if (evt.GetControlID() == kCtlRptPrevPrintOrder) UpdateButtons();
}

void JnReportPreviewDialog::Add()
{
    const int iSel = m_available.GetCurrentIndex();
    if (iSel < 0) return;
    const std::string strSel = m_available.GetString(iSel).c_str();
    std::string strEntry = strSel;
    // A page break is copied as it is, without a count. For a region the band kind gives way to a
    // starting count: 5 for a detail band, 1 for others, so "Top(Header)" becomes "Top(1)".
    if (strSel != NewPage()) {
        const char cCount = strValuePart(strSel) == KindWord(2) ? '5' : '1';
        strEntry = strNamePart(strSel) + "(" + cCount + ")";
    }
    m_print.ChangeCurrentIndex(m_print.AddString(strEntry.c_str()));
    Widen(iTextWidth(strEntry));
    UpdateButtons();
}

void JnReportPreviewDialog::Remove()
{
    const int iSel = m_print.GetCurrentIndex();
    if (iSel < 0) return;
    m_print.DeleteString(iSel);
    // The selection goes back to the first entry, not to the neighbour of the removed one.
    if (m_print.GetCount() > 0) m_print.ChangeCurrentIndex(0);
    UpdateButtons();
}

void JnReportPreviewDialog::MoveRegion(int iBy)
{
    const int iSel = m_print.GetCurrentIndex();
    const int iTo = iSel + iBy;
    // The target is checked before anything is deleted, so a move past either end leaves the list
    // untouched.
    if (iSel < 0 || iTo < 0 || iTo >= m_print.GetCount()) return;
    const std::string str = m_print.GetString(iSel).c_str();
    m_print.DeleteString(iSel);
    // The target index is right in both directions after the deletion. Moving B down in A, B, C
    // leaves A, C and inserts at 2, giving A, C, B; moving it up inserts at 0, giving B, A, C.
    m_print.ChangeCurrentIndex(m_print.InsertString(iTo, str.c_str()));
    UpdateButtons();
}

void JnReportPreviewDialog::Amend()
{
    const int iSel = m_print.GetCurrentIndex();
    if (iSel < 0) return;
    const std::string strEntry = m_print.GetString(iSel).c_str();
    if (strEntry == NewPage()) return;
    JnReportRegionPreviewTimesDlg dlg(this, strEntry);
    dlg.Show();
    if (dlg.Result() != 1) return;
    // The typed text is taken as it stands, so "Top(1)" with 3 typed becomes "Top(3)"; deleting
    // and inserting at the same index keeps its place.
    const std::string strNew = Format("%s(%s)", strNamePart(strEntry), dlg.rkGetCount());
    m_print.DeleteString(iSel);
    m_print.ChangeCurrentIndex(m_print.InsertString(iSel, strNew.c_str()));
    Widen(iTextWidth(strNew));
    UpdateButtons();
}

void JnReportPreviewDialog::UpdateButtons()
{
    const int iSel = m_print.GetCurrentIndex();
    const int n = m_print.GetCount();
    // Having nothing selected is treated like a page break, which disables Amend.
    const std::string strSel = iSel >= 0 ? m_print.GetString(iSel).c_str() : NewPage();
    auto enable = [this](int iId, bool f) {
        if (Control* p = GetControl(iId)) f ? p->Enable() : p->Disable();
    };
    enable(kCtlRptPrevAmend, strSel != NewPage());
    enable(kCtlRptPrevMoveUp, n >= 2 && iSel != 0);
    enable(kCtlRptPrevMoveDown, n >= 2 && iSel != n - 1);
    enable(kCtlRptPrevRemove, n >= 1);
    enable(kCtlRptPrevPreview, n >= 1);
}

void JnReportPreviewDialog::Cancelled()
{
    // An emptied list is stored empty, and a dialog opened with an empty order fills in all the
    // regions again.
    m_rOrder = PrintEntries();
    EndDlg(2);
}

void JnReportPreviewDialog::WriteDocument(JnPanel* pReport, const std::vector<std::string>& order, RyRTFFile& file)
{
    file.Create();
    RyRTFPage page(&file);
    page.NewPage();
    // Without a report the file still holds its first page.
    if (!pReport) return;
    const int iUnits = pReport->iGetUnits();
    // The sizes, margins and positions read below go into the document as plain numbers, so the
    // report must be in twips while they are read. The end of the function restores its units; a
    // return added in between would leave the report changed.
    if (iUnits != kUnitsTwips) pReport->SetUnits(kUnitsTwips);
    const JnSvPair size = Pair(pReport, kPropSize);
    if (size.a > 0 && size.b > 0) page.SetSize(static_cast<int>(size.a), static_cast<int>(size.b));
    if (lNumber(pReport, kPropOrientation, 0) == 1) page.SetLandscape();
    // The page's present margin is the default, so a report without the property keeps it.
    page.m_nTop = static_cast<int16_t>(lNumber(pReport, kPropTopMargin, page.m_nTop));
    page.m_nBottom = static_cast<int16_t>(lNumber(pReport, kPropBottomMargin, page.m_nBottom));
    page.m_nRight = static_cast<int16_t>(lNumber(pReport, kPropRightMargin, page.m_nRight));
    page.m_nLeft = static_cast<int16_t>(lNumber(pReport, kPropLeftMargin, page.m_nLeft));
    // A negative value is raised to 0 first, as it would become a huge number when cast to
    // unsigned.
    page.SetOverflow(static_cast<unsigned>(std::max<LONG>(lNumber(pReport, kPropOverflow, 0), 0)));
    page.OutputPageInfo();
    const std::string strNewPage = NewPage();
    for (const std::string& strEntry : order) {
        if (strEntry == strNewPage)
            page.NewPage();
        else
            PrintEntry(file, page, pReport, strEntry);
    }
    if (iUnits != kUnitsTwips) pReport->SetUnits(iUnits);
}

void JnReportPreviewDialog::Preview()
{
    const std::vector<std::string> order = PrintEntries();
    // Nothing is written for an empty order, and m_strWritten keeps the path of the preview
    // before.
    if (order.empty()) return;
    JnPanel* pReport = m_pView ? m_pView->pkGetPanel() : nullptr;
    RyRTFViewer viewer;
    viewer.SetDesPrev(1);
    RyRTFFile file;
    WriteDocument(pReport, order, file);
    // The report's name; a report without one is named as its object.
    std::string strName = pReport ? pReport->ReadText(kPropText) : "";
    if (strName.empty() && pReport && pReport->pobjGetPnlObj()) strName = pReport->pobjGetPnlObj()->pszGetName();
    viewer.SetFileName(strName.c_str());
    // The viewer's parent is the window the dialog stands over, not the dialog itself; it is null
    // when the dialog has none.
    QWidget* pTop = Handle() ? Handle()->window() : nullptr;
    Window* pParent = pTop && pTop->parentWidget() ? Window::FromHandle(pTop->parentWidget()->window()) : nullptr;
    viewer.m_pParent = pParent;
    viewer << file;
    viewer.Preview();
    // The path is kept before the failure test, so it is available after a failed preview as well.
    m_strWritten = viewer.m_strPath;
    if (!viewer.m_fFailed) return;
    const std::string strText = Format(pszPanelString(kPnlMsgCannotOpenPreview), viewer.m_strPath, "");
    if (RyModalService* pModal = RyGetModalService())
        pModal->MessageBox(strText.c_str(), RyResText(kTxtRollbackCaption), MB_OK | MB_ICONEXCLAMATION, this);
}
