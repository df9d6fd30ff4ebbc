// The designer's view of a layout (JnWinPanel) and the least form of the device editor window
// that hosts it (JnWinDevEdit). The view owns the window elements that draw the layout's
// elements on the edit canvas, sizes and places the host from the panel's properties and
// writes the developer's moves and resizes of the host back into them. One view per layout
// kind derives from it (panel/view/).
#pragma once

#include "panel/win/jnhitgrid.h"
#include "panel/win/jnpnldevice.h"

#include "platform/ryguicore/ryevent.h"
#include "platform/ryguicore/rygeom.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class Brush;
class JnDragObject;
template <class T> class JnContainer;
class Control;
class JnPanel;
class JnPnlElem;
class JnWinPanel;
class JnWinPnlEditCanvas;
class JnPNLWinPalette;
class JnPnlPopupMenu;
class JnPropPaletteSite;
class JnWinDlgPrpPalette;
class JnWinPnlElem;
class Menu;
class MenuCommandEvt;
class ReSizeEvt;
class RyZOrderMngr;
class Window;

// The device editor: the window that stands for the designed device in the designer and
// holds the edit canvas. It keeps the layout's display options (with their profile settings),
// the host window, the current panel, its loading and busy flags and the offsets of its frame,
// and is the middle layer of the designer's commands. Made without a parent window it has
// none of its own (a view of the model only; the host window is then given).
class JnWinDevEdit {
public:
    enum : int {
        DF_SHOW_REGIONS = 1,
        DF_SHOW_BORDERS = 2,
        DF_MONOCHROME = 4,
        DF_SHOW_SCROLLBARS = 8,
        DF_MONOCHROME_CHANGED = 16,
        DF_CHANGED = 32,
        DF_REFRESHING = 256,
    };
    JnWinDevEdit();
    // The device editor of the panel's layout in the parent window: its window, the canvas
    // in it (the view's), the display options from the profile; the view becomes its view.
    JnWinDevEdit(Window* pParent, JnPanel* pPanel, JnWinPanel* pView);
    JnWinDevEdit(const JnWinDevEdit&) = delete;
    JnWinDevEdit& operator=(const JnWinDevEdit&) = delete;
    // Stores the window's place (terminal panels) and, with "Store Settings", the options.
    virtual ~JnWinDevEdit();

    int iGetDisplayFlags() const { return m_iFlags; }
    void SetDisplayFlags(int iFlags) { m_iFlags = iFlags; }
    int fGetDisplayFlag(int iBit) const { return (m_iFlags & iBit) != 0; }
    void SetDisplayFlag(int iBit, int fOn) { m_iFlags = fOn ? (m_iFlags | iBit) : (m_iFlags & ~iBit); }

    // The window the view sizes and places (not owned); null for a view of the model only.
    Window* pkGetHostWindow() const { return m_pHost; }
    void SetHostWindow(Window* pHost) { m_pHost = pHost; }
    // The edit canvas (owned); null without a window.
    Window* pkGetCanvasWindow() const { return m_pCanvas.get(); }
    JnWinPnlEditCanvas* pkGetEditCanvas() const { return m_pEditCanvas; }
    // The view shown (not owned); the view clears it when it goes.
    JnWinPanel* pkGetView() const { return m_pView; }
    void SetView(JnWinPanel* pView) { m_pView = pView; }
    // The layout's root; null without a window.
    JnPanel* pkGetPanel() const { return m_pPanel; }
    // The root element whose layout is shown; null for the view's panel.
    JnPnlElem* pkGetCurrentPanel() const { return m_pCurrentPanel; }
    void SetCurrentPanel(JnPnlElem* p) { m_pCurrentPanel = p; }
    int fIsLoading() const { return m_fLoading; }
    void SetLoading(int f) { m_fLoading = f; }
    int fIsBusy() const { return m_fBusy; }
    void SetBusy(int f) { m_fBusy = f; }
    // Added to a panel's x and taken from its y when the host is placed.
    int iGetOffsetX() const { return m_iOffsetX; }
    int iGetOffsetY() const { return m_iOffsetY; }
    void SetOffsets(int x, int y) { m_iOffsetX = x, m_iOffsetY = y; }
    // The designer scrolled by (dx, dy): the window moves with it and the offsets take it.
    void ScrollBy(int dx, int dy);

    // The view places the host from the current panel again.
    void MoveToPanelPosition();
    // The view sets the host's caption from the current panel.
    void SetCaptionFromPanel();
    // The layout was changed through the host (a move or a resize written back).
    void LayoutChanged() { ++m_iLayoutChanges; }
    int iGetLayoutChanges() const { return m_iLayoutChanges; }
    // The host lays its contents out again.
    void Relayout() { ++m_iRelayouts; }
    int iGetRelayouts() const { return m_iRelayouts; }

    // ---- The designer's commands.
    // Handles the command, or lets the edit canvas (1 when either did). On a layout whose
    // object the model no longer stores every command counts as handled and does nothing.
    virtual int fMenuCommand(MenuCommandEvt& evt);
    // Checks the display options' commands; greys those of the palettes and events.
    void PrepareMenu(Menu* pMenu) const;
    // The layout changed since it was stored.
    void MarkChanged() { SetDisplayFlag(DF_CHANGED, 1); }
    int fIsChanged() const { return fGetDisplayFlag(DF_CHANGED); }
    void ClearChanged() { SetDisplayFlag(DF_CHANGED, 0); }
    void ReSyncPanel();
    void ShowRegions();
    void HideRegions();
    void RefreshPalettes();
    // With the list-limit test of the element first; RefreshElementDisplay without it.
    void RefreshElement(JnPnlElem* pElem);
    void RefreshElementDisplay(JnPnlElem* pElem);
    // A panel (type 2) refreshes the palettes, any other element itself.
    void NotifyObject(JnPnlElem* pElem);
    // The canvas shows the element as its selection of iSelected elements (null: none).
    void SelectFromCanvas(JnPnlElem* pElem, int iSelected);
    // The status text of an element shown as the selection of iSelected elements.
    std::string strStatusText(JnPnlElem* pElem, int iSelected) const;
    const std::string& rkGetStatusText() const { return m_strStatus; }
    // The property palette of the layout (owned), made over the site (the designer window's;
    // the editor's own when null) with the panel element selected; null until made.
    JnWinDlgPrpPalette* CreatePropertyPalette(JnPropPaletteSite* pSite = nullptr);
    JnWinDlgPrpPalette* pkGetPropertyPalette() const { return m_pPropPalette.get(); }
    // The element palette of the layout (owned), shown; made on its first call.
    JnPNLWinPalette* CreateElementPalette();
    JnPNLWinPalette* pkGetElementPalette() const { return m_pElemPalette.get(); }
    // The element palette's selection (pCurrent its current entry's element) is selected on the
    // canvas where it shows, and the property palette follows it.
    void SelectFromPalette(const std::vector<JnPnlElem*>& elems, JnPnlElem* pCurrent);
    // The element's context menu at a screen point; the chosen command is carried out (the
    // menu's own, a creation, or a designer command). Answers the command, 0 when none.
    int ElementMenuAt(JnPnlElem* pElem, const Point& ptScreen);
    // The element palette selects the elements' entries (without passing the selection on).
    void ShowInElementPalette(const std::vector<JnPnlElem*>& elems);
    // The root panel's events element, where the designer creates events (panels and pages
    // that may be edited); null when none.
    JnPnlElem* pkEventsElement() const;
    // An event under the events element, named through the naming dialog: 1 when one was made.
    int CreateEvent();
    // The status text of the element shown as the canvas's selection.
    void UpdateStatusText(JnPnlElem* pElem);
    // The last context menu shown (for tests and pictures); null before the first.
    JnPnlPopupMenu* pkGetElementMenu() const { return m_pElemMenu.get(); }

    // ---- Drops of the workbench's dragged objects at a point of the designer's client area:
    // made relative to the editor's window and then to the canvas.
    int fCanDropAt(const Point& ptDesigner, JnContainer<JnDragObject>& drags);
    int DropAt(const Point& ptDesigner, JnContainer<JnDragObject>& drags);

    // ---- The window's events (its window passes them here).
    // A resize opens an undo step unless loading, busy or refreshing; the view takes the size.
    void WindowResized(ReSizeEvt* pEvt);
    // The view takes the new position into the panel as a user edit.
    void WindowMoved();
    // The answer to a system command or a frame hit test: minimise, maximise, close and
    // restore do nothing (0 for "not run"), and the system menu, size box and buttons of
    // the frame answer -1. Other messages answer iDefault.
    static LRESULT iFrameAnswer(UINT uMsg, WPARAM wParam, LRESULT iDefault);

private:
    void ReadDisplayFlags();
    void StoreDisplayFlags();
    int fIsTerminalPanel() const;
    // The layout wizard of a Windows panel or page in value mode 2, then its layout as one
    // undo step (jnwindevlayoutwiz.cpp); 0 on any other layout.
    int fRunLayoutWizard();

    int m_iFlags = 0;
    Window* m_pHost = nullptr;
    JnWinPanel* m_pView = nullptr;
    JnPanel* m_pPanel = nullptr;
    JnPnlElem* m_pCurrentPanel = nullptr;
    std::unique_ptr<Window> m_pWindow;
    std::unique_ptr<Window> m_pCanvas;
    JnWinPnlEditCanvas* m_pEditCanvas = nullptr;
    std::unique_ptr<Brush> m_pBackBrush;
    std::string m_strStatus;
    // The window the editor stands in (the designer), which shows the status text.
    Window* m_pOwner = nullptr;
    int m_fLoading = 0;
    int m_fBusy = 0;
    int m_iOffsetX = 0;
    int m_iOffsetY = 0;
    int m_iLayoutChanges = 0;
    int m_iRelayouts = 0;
    std::unique_ptr<JnPropPaletteSite> m_pOwnSite;
    std::unique_ptr<JnWinDlgPrpPalette> m_pPropPalette;
    std::unique_ptr<JnPNLWinPalette> m_pElemPalette;
    std::unique_ptr<JnPnlPopupMenu> m_pElemMenu;
};

// A view of a layout in a canvas window: its top-level window elements (owned), the index of
// every window element by its element, its z-order manager of the control windows, its host.
class JnWinPanel {
public:
    // The host may be null (a view of the model only); the view becomes the host's view.
    JnWinPanel(JnPanel* pPanel, Window* pCanvas, JnWinDevEdit* pEditor);
    JnWinPanel(const JnWinPanel&) = delete;
    JnWinPanel& operator=(const JnWinPanel&) = delete;

    // ---- The virtual operations, in their order.
    virtual ~JnWinPanel();
    virtual void SetHost(JnWinDevEdit* pHost);
    // Every window element redrawn.
    virtual void UpdateWinElements();
    // Regions first; elements no longer shown lose their window elements; those that need a
    // refresh (and the regions of terminal panels and reports) are reset.
    virtual void Redraw();
    virtual int RefreshWinElement(JnWinPnlElem* pWinElem);
    // 1; 0 for a null element.
    virtual int ElementPropertyChanged(JnPnlElem* pElem);
    // Out of the z-order, its custom control class's use and its parent's or the view's list;
    // not deleted.
    virtual void RemoveWinElement(JnWinPnlElem* pWinElem);
    // The element's window element, made when it has none (under the region's window element
    // when one is given); null when the element is not shown or cannot be drawn.
    virtual JnWinPnlElem* pkAddWinElement(JnPnlElem* pElem, JnWinPnlElem* pRegion);
    // The canvas's previous background.
    virtual Brush* SetBackground();
    virtual void SetAmbientFont() {}
    virtual void SetCanvasStyle();
    // The regions' window elements, then those of the controls. 1.
    virtual int CreateWinElements();
    virtual void UpdateCommandWindow() {}
    virtual void UpdateCaption() {}
    virtual void UpdateHostStyle() {}
    virtual void FitCanvas(int) {}
    // Null for a resize with no event.
    virtual void Resized(ReSizeEvt*) {}
    virtual void Show();
    virtual void PlaceHost();
    // The character cell in pixels: the panel's (the terminal views set it when they fit
    // their font).
    virtual JnDevPair dimGetCellSize() const;
    virtual Point ptToCanvas(int x, int y) { return Point(x, y); }
    virtual void HostMoved();
    virtual void ScrollX(int) {}
    virtual void ScrollY(int) {}
    virtual int fFitsCanvas(const Rectangle&, const std::vector<JnWinPnlElem*>&) { return 1; }
    virtual void MoveWinElements();
    virtual void AfterUpdate() {}
    virtual void UpdateStatusBar() {}
    virtual RyZOrderMngr* pkGetZOrderMngr() const { return m_pZOrder.get(); }
    virtual void ShowPreview() {}

    // ---- The rest.
    JnPanel* pkGetPanel() const { return m_pPanel; }
    // The host's current panel; the view's panel when the host names none.
    JnPnlElem* pkGetCurrentPanel() const;
    Window* pkGetCanvas() const { return m_pCanvas; }
    void SetCanvas(Window* pCanvas) { m_pCanvas = pCanvas; }
    JnWinDevEdit* pkGetDevEdit() const { return m_pEditor; }
    // The host's window; null without a host.
    Window* pkGetHostWindow() const;
    // Takes the manager; null for none (a view of the model only keeps none).
    void SetZOrderMngr(std::unique_ptr<RyZOrderMngr> p);
    // The views' z-order managers raise a control window thus: shown, then on top.
    static void RaiseControlWindow(void* hWnd);
    // And put one just under another, shown.
    static void StackControlWindowUnder(void* hWnd, void* hAbove);
    // A manager that stacks the control windows thus.
    static std::unique_ptr<RyZOrderMngr> pkMakeZOrderMngr();

    // Valid, not deleted, not hidden (class 1 with property 103 at 1), not 16-bit only, and
    // visible: property 32 at 1 on the element and on each enclosing element of class 2.
    int fIsDisplayable(JnPnlElem* pElem) const;
    // The window element that draws the element, through the index; null for none.
    JnWinPnlElem* pkFindWinElement(JnPnlElem* pElem) const;
    // Among the top-level window elements and their direct children.
    JnWinPnlElem* pkFindWinElementByWindow(HWND hWnd) const;
    // 0 when none of the elements has a window element, 1 when all have, 2 when some have.
    int iHasWinElements(const std::vector<JnPnlElem*>& elems) const;
    // The current panel has a shown element of the type.
    int fHasDisplayedElement(int eType) const;
    // The status bar's height when the current panel shows one (type 32) and the view has it.
    int iGetStatusBarHeight() const;
    void DeleteWinElement(JnWinPnlElem* pWinElem);
    void DeleteWinElements();
    void ResetScroll();
    int iGetScrollX() const { return m_iScrollX; }
    int iGetScrollY() const { return m_iScrollY; }

    const std::vector<JnWinPnlElem*>& rkGetWinElements() const { return m_elems; }
    // Every window element of the view's trees keeps itself in the index while it lives.
    void IndexWinElement(JnWinPnlElem* pWinElem);
    void UnindexWinElement(JnWinPnlElem* pWinElem);
    size_t iGetIndexedCount() const { return m_index.size(); }

    // The first answer of the top-level window elements' hit tests, in hit-test order.
    JnWinPnlElem* pkHitTest(int x, int y, int fDeep);
    // A top-level window element's hit area may have changed (its place, its size or its
    // children): the hit test files it again.
    void HitAreaChanged(JnWinPnlElem* pTop);
    // The window elements selected, in the order they were selected.
    const std::vector<JnWinPnlElem*>& rkGetSelection() const { return m_selection; }
    // Makes the window element the only one selected (none for null).
    void SelectOnly(JnWinPnlElem* pElem);
    // A window element that goes leaves the selection.
    void RemoveFromSelection(JnWinPnlElem* pElem);
    // Joins the selection at its end (once).
    void AppendToSelection(JnWinPnlElem* pElem);
    // Each top-level window element's tree with its element again: elements gone or hidden
    // lose their window elements, new ones gain them.
    void Refresh();

protected:
    // The current panel's property 0 or 1 in pixels; false when it has none.
    int fReadPanelPixels(int iPropId, int& a, int& b) const;
    // A point or a size in pixels into the current panel's property, as one user edit.
    void SetPanelPixels(int iPropId, int a, int b);
    // The size of the host's parent's client area (the screen's for a top-level host).
    Dimension dimGetHostParentSize() const;
    // The host's position in its parent's client area.
    Point ptGetHostPosition() const;

    JnPanel* m_pPanel;
    Window* m_pCanvas;
    JnWinDevEdit* m_pEditor;
    std::unique_ptr<RyZOrderMngr> m_pZOrder;
    std::unique_ptr<Brush> m_pBackground;
    std::vector<JnWinPnlElem*> m_elems;
    // Every change of m_elems (added, removed, reordered) makes the hit grid stale.
    void HitListChanged() { m_fHitStale = true; }
    std::vector<JnWinPnlElem*> m_selection;
    // Each element's window elements, the first made first.
    std::unordered_map<JnPnlElem*, std::vector<JnWinPnlElem*>> m_index;
    int m_iScrollX = 0;
    int m_iScrollY = 0;
    // The custom control classes the window elements take a use of.
    struct CustomUse {
        std::string strFile;
        std::string strClass;
    };
    std::unordered_map<JnWinPnlElem*, CustomUse> m_customUses;
    // The status bar's window when a view shows one (not owned).
    Control* m_pStatusWnd = nullptr;

private:
    // The top-level window elements filed by where they take a hit: the grid's slots are
    // their places in m_elems, made afresh when the list changed, and those whose hit area
    // changed since are filed again before the next hit test.
    void UpdateHitGrid();
    void FileForHits(int32_t iSlot);
    JnHitGrid m_hitGrid;
    std::unordered_map<JnWinPnlElem*, int32_t> m_hitSlots;
    std::vector<JnWinPnlElem*> m_hitMoved;
    bool m_fHitStale = true;
};
