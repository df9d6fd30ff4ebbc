// The panel designer window: the editor of a panel's, report's or page's layout. It holds the
// layout's data instance, the view of its kind and the device editor that shows it; it owns
// the menu (pruned for the layout's kind), the tool bar, scrolling, saving and closing, and
// passes the layout's commands on to the device editor and its canvas.
#pragma once

#include "winbase/main/jnwinlpeditor.h"

#include <memory>

class JnLargeProperty;
class JnPanel;
class JnPnlElem;
class JnPnlObj;
class JnWinDevEdit;
class JnWinPanel;

class JnWinPnlLargeProp : public JnWinLargePropEditor {
public:
    // Opens the designer of the panel, report or page object, or brings its open designer
    // forward. Nothing opens when the object has no layout and inherits none (7815) or when
    // its layout must be upgraded first (8197).
    static void pkCreateWinPnlRpt(JnPnlObj* pObj);
    // The designer open on the object; null when there is none.
    static JnWinPnlLargeProp* pkFindDesigner(JnObj* pObj);

    JnWinPnlLargeProp(JnLargeProperty* pProp, int iMenuId);
    ~JnWinPnlLargeProp() override;

    // Writes the layout into its large property (format 6). Without a device editor there is
    // nothing to write and the save succeeds; with one but without a layout it fails.
    int fSave() override;
    // The window's own mark or the device editor's.
    int fHasBeenChanged() override;
    void ActivateBars(int fShow) override;
    void ClearChanged() override;

    // Changes the palettes report: the first two mark the layout changed.
    void NotifyElementChanged(JnPnlElem* pElem);
    void NotifyElementRedraw(JnPnlElem* pElem);
    void NotifyObjectChanged(JnPnlElem* pElem);
    int fIsDevEditBusy() const;

    JnWinDevEdit* pkGetDevEdit() const { return m_pDevEdit.get(); }
    JnWinPanel* pkGetView() const { return m_pView.get(); }
    JnPanel* pkGetPanel() const { return m_pPanel; }

    // Drops of the objects the frame holds as dragged, at a client point.
    int fCanDrop(POINT pt) override;
    int fDrop(POINT pt) override;
    // A drop the layout refuses shows the no-go pointer.
    int fShowsNoGoWhenRefused() override { return 1; }

    void ReSize(ReSizeEvt& evt) override;
    // An open in-place edit is applied before the save question.
    long QueryClose(Event& evt) override;
    void Close(Event& evt) override;
    // An open in-place edit ends unapplied when the menu opens.
    void MenuInit(MenuInitEvt& evt) override;
    void MenuCommand(MenuCommandEvt& evt) override;
    void VertScroll(ScrollEvt& evt) override;
    void HorizScroll(ScrollEvt& evt) override;
    void HelpRequest(HelpRequestEvt& evt) override;
    // The Delete key deletes the canvas's selection.
    void KeyUp(KeyEvt& evt) override;
    // Every control notification passes the command hook before its usual routing: the
    // in-place edit's Enter ends the edit applying the text, its Escape and its loss of the
    // focus end it without.
    LRESULT Dispatch(Event& evt) override;
    // A panel or page prints the picture of its device editor's window (one page), a report
    // the texts of its bands (jnwinpnlprint.cpp). The changed mark stays as it was.
    void PrintView() override;

protected:
    // The designer fits itself to its layout once it has built its edit windows.
    void FitToContent() override {}

private:
    // The layout's data instance, its view and the device editor, afresh; the menu pruned.
    void BuildEditWindows();
    void PruneMenu();
    void ReleasePanel();
    // The device editor's changed flag; the window's own mark without one.
    void MarkLayoutChanged();
    void ToggleLineSnapping();
    void Scroll(ScrollEvt& evt, int fVertical);
    JnPnlObj* pkGetPnlObj() const;
    void PrintPicture();
    void PrintReportLayout();

    std::unique_ptr<JnWinDevEdit> m_pDevEdit;
    JnPanel* m_pPanel = nullptr;
    std::unique_ptr<JnWinPanel> m_pView;
    int fHasDataInstance = 0;
};
