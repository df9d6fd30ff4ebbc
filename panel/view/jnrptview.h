// The views of reports: a Windows report (JnRptView) as a page of full-width bands, as wide as
// the report, and a terminal report (JnRptNptView) of 80, 132 or 196 columns whose width is a
// share of the host's parent ("NPT Report Width 80", "132", "196").
#pragma once

#include "panel/view/jnnptview.h"
#include "panel/win/jnwinpanel.h"

#include <memory>
#include <string>
#include <vector>

class JnRptView : public JnWinPanel {
public:
    JnRptView(JnPanel* pPanel, Window* pCanvas, JnWinDevEdit* pEditor);

    void UpdateWinElements() override;
    void UpdateHostStyle() override;
    // The canvas takes the host's client area; the report's width follows the host's.
    void FitCanvas(int h) override;
    void Resized(ReSizeEvt*) override { FitCanvas(-1); }
    void PlaceHost() override;
    // Runs the report preview dialog over the host; its print order stays with the view.
    void ShowPreview() override;
    std::vector<std::string>& rkGetPreviewEntries() { return m_previewEntries; }

protected:
    void SizeCanvasToHost();

private:
    // The print order of the last preview, kept between previews.
    std::vector<std::string> m_previewEntries;
};

class JnRptNptView : public JnRptView {
public:
    JnRptNptView(JnPanel* pPanel, Window* pCanvas, JnWinDevEdit* pEditor);
    ~JnRptNptView() override;

    void SetHost(JnWinDevEdit* pHost) override;
    void FitCanvas(int) override { SizeCanvasToHost(); }
    void Resized(ReSizeEvt* pEvt) override;
    void PlaceHost() override;
    JnDevPair dimGetCellSize() const override;

    // The host's width for a report of that many columns and a parent that wide, by the
    // profile's percentages (read and written back).
    static int iGetHostWidth(int iColumns, int cxParent);
    const Font* pkGetFont() const { return m_pFont.get(); }

private:
    std::unique_ptr<RptFontConstraint> m_pConstraint;
    std::unique_ptr<Font> m_pFont;
};
