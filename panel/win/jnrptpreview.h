// The report designer's preview: the dialog in which the developer picks the regions to print,
// their order, how many times each and where new pages start, and the document it writes
// through the RTF library and opens with the desktop's application for RTF documents; and the
// dialog of one entry's count.
#pragma once

#include "platform/rygui/rycontrol.h"
#include "winbase/dialogs/jnwindialog.h"

#include <string>
#include <vector>

class JnPanel;
class JnPnlElem;
class JnWinPanel;
class RyRTFFile;
class RyRTFPage;
class RyRTFRegion;

// The count of one print entry: the region's name (not editable) and up to two digits.
class JnReportRegionPreviewTimesDlg : public JnWinDialog {
public:
    JnReportRegionPreviewTimesDlg(Window* pParent, const std::string& strEntry);
    ~JnReportRegionPreviewTimesDlg() override;

    void OKed() override;
    void Cancelled() override;

    // The entry amended; after OK, the typed count.
    const std::string& rkGetEntry() const { return m_strEntry; }
    const std::string& rkGetCount() const { return m_strCount; }

private:
    std::string m_strEntry;
    std::string m_strCount;
    SingleLineEdit m_name;
    SingleLineEdit m_count;
};

class JnReportPreviewDialog : public JnWinDialog {
public:
    // Over the report view's host, the lists filled from the report's regions and the view's
    // print order (kept in rOrder, which Close replaces).
    JnReportPreviewDialog(JnWinPanel* pView, std::vector<std::string>& rOrder);
    ~JnReportPreviewDialog() override;

    void Pressed(int iControlId) override;
    // Close: the print order goes back to the view.
    void Cancelled() override;
    void ListBoxSel(ControlEvt& evt) override;

    // Writes the print order as a document and opens it; the warning when it cannot be opened.
    void Preview();
    // The path of the document the last preview wrote ("" when none was written).
    const std::string& rkGetWrittenPath() const { return m_strWritten; }

    // An entry's name part (before its last "(") and value part (between its last "(" and
    // its last ")").
    static std::string strNamePart(const std::string& strEntry);
    static std::string strValuePart(const std::string& strEntry);
    // The available entry of a region: its name and band kind, as "Top(Header)".
    static std::string strAvailableEntry(JnPnlElem* pRegion);
    // The document of the report for the print order, on pages from the report's page set-up.
    static void WriteDocument(JnPanel* pReport, const std::vector<std::string>& order, RyRTFFile& file);

private:
    void Add();
    void Remove();
    void MoveRegion(int iBy);
    void Amend();
    void UpdateButtons();
    // The print list's entries in order.
    std::vector<std::string> PrintEntries() const;
    int iTextWidth(const std::string& str) const;
    void Widen(int iWidth);

    JnWinPanel* m_pView;
    std::vector<std::string>& m_rOrder;
    ListBox m_available;
    ListBox m_print;
    int m_iWidest = 0;
    std::string m_strWritten;
};
