// The edit canvas: the device editor's client area, on which the window elements of the layout
// are drawn and on which the developer selects, moves, sizes, aligns and deletes elements, each
// change one step of the panel's undo list.
#pragma once

#include "platform/rygui/ryframe.h"
#include "platform/ryguicore/rygeom.h"

#include "platform/ryutil/jncontainer.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class Brush;
class IDispatch;
class JnCanvasScrollBar;
class QObject;
class JnDragObject;
class JnInPlaceEdit;
class RyControlSite;
struct VARIANT;
class JnPEChgeCommand;
class JnPnlElem;
class JnWinDevEdit;
class JnWinPanel;
class JnWinPnlElem;
class MenuCommandEvt;

class JnWinPnlEditCanvas : public RyChildAppWindow {
public:
    // Drag modes.
    enum : int {
        DM_NONE = 0,
        DM_MOVE = 2,
        DM_SIZE = 8,
        DM_SIZE_HORIZONTAL = 9,
        DM_SIZE_VERTICAL = 10,
    };
    JnWinPnlEditCanvas(JnWinDevEdit* pEdit, Window* pParent);
    ~JnWinPnlEditCanvas() override;

    void MouseButtonDn(MouseEvt& evt) override;
    void MouseButtonUp(MouseEvt& evt) override;
    void MouseDrag(MouseEvt& evt) override;
    void MouseMove(MouseEvt& evt) override;
    void KeyUp(KeyEvt& evt) override;
    void MenuCommand(MenuCommandEvt& evt) override;

    // The canvas's layer of the designer's commands: 1 when the command is the canvas's.
    int fCanvasCommand(MenuCommandEvt& evt);

    // The window element under a client point (y from the top), in hit-test order.
    JnWinPnlElem* pkFindElementAt(const Point& pt, int fCtrl) const;
    void AddToSelection(JnWinPnlElem* pWinElem);
    void RemoveFromSelection(JnWinPnlElem* pWinElem);
    void ClearSelection();
    void SelectAll();
    const std::vector<JnWinPnlElem*>& rkGetSelection() const;
    // Deletes the selected elements but regions and fields, as one step.
    void DeleteSelection();
    // Moves the selected elements' left, right, top or bottom edges (33109 to 33112) to the
    // selection's bounding rectangle's, sizes kept, as one step.
    void AlignSelection(int iCommand);

    // Warns of key codes set twice (8223, once per pair) and of elements the panel's window type
    // cannot show (8141, 8140); then the view builds its window elements again and what was
    // selected is selected again.
    void ValidateAndRefresh();

    // Drops of model objects from the workbench at a client point: whether an element there,
    // the current panel or its client area takes them; the drop itself, one undo step, with
    // the new elements shown and selected. A refused drop changes nothing.
    int fCanDropAt(const Point& pt, JnContainer<JnDragObject>& drags);
    int DropAt(const Point& pt, JnContainer<JnDragObject>& drags);

    // Elements dragged from the element palette (jnpnlplacedrop.cpp): taken when all are shown
    // already, or each exists, is a region or lies in the client area, and is not under a
    // default element. Placing selects them; those not shown yet are placed from the point
    // down and right, one grid step apart, as one undo step.
    int fCanPlaceElements(const std::vector<JnPnlElem*>& elems) const;
    int PlaceElements(const Point& pt, const std::vector<JnPnlElem*>& elems);

    // The context menu of the element under a client point (the panel where there is none),
    // selected first; answers the command carried out, 0 when none.
    int ContextMenuAt(const Point& pt);

    // In-place text edits of an element's text (property 5): Enter applies, Escape cancels, a
    // press on the canvas applies, the edit losing the focus cancels. EndTextEdit with fApply
    // stores the text as one step.
    void BeginTextEdit(JnPnlElem* pElem);
    void EndTextEdit(int fApply);
    // The edit's notifications (Enter, Escape, the focus lost), from the open edit only: 1
    // when the notification ended it.
    int fTextEditNotification(int iNotify, HWND hControl);
    JnInPlaceEdit* pkGetTextEdit() const { return m_pTextEdit.get(); }

    int iGetGrid() const { return m_iGrid; }
    int iGetDragMode() const { return m_iDragMode; }
    int fIsTracking() const { return m_fTracking; }
    // The outline placed at the last drag point (client units, y from the top).
    const Rectangle& rkGetTrackRect() const { return m_trackRect; }
    int fIsOutlineDrawn() const { return m_fOutlineDrawn; }

    // ---- Tab order, the terminal scroll bars and the hosted controls (jnpnltabmode.cpp).
    class RyTabButton;
    enum : int { kFirstTabButtonId = 7000 };
    // Tab mode on or off (33282): on, every element that takes a tab sequence shows a numbered
    // button and the palettes are put away; each click numbers its element next.
    void ToggleTabMode();
    int fIsTabMode() const { return m_fTabMode; }
    int iGetNextTabNumber() const { return m_iNextTabNumber; }
    // Creates or relabels the tab button of the element (none when the tab sequence does not
    // apply to it).
    void UpdateTabButton(JnPnlElem* pElem);
    // The numbering step of a pressed tab button.
    void TabButtonPressed(RyTabButton* pButton);
    // Moves overlapping tab buttons apart, to the right of the one they lie on.
    void SpreadTabButtons();
    const std::vector<std::unique_ptr<RyTabButton>>& rkGetTabButtons() const { return m_tabButtons; }
    RyTabButton* pkFindTabButton(JnPnlElem* pElem) const;
    // The scroll bars of a terminal panel, shown by the device editor's scroll-bar option.
    void SetUpTerminalScrollBars();
    void SetTerminalScrollSteps(int iCellWidth, int iCellHeight);
    // The canvas's horizontal or vertical terminal scroll bar; null before it is made.
    JnCanvasScrollBar* pkGetTerminalScrollBar(int fVertical) const;
    void HorizScroll(ScrollEvt& evt) override;
    void VertScroll(ScrollEvt& evt) override;
    // The container's answer to a hosted control asking for an ambient property: 1 with the
    // value set, 0 for the default answer.
    int OnAmbientProperty(RyControlSite* pSite, LONG lDispId, VARIANT* pvar);
    // The panel's font as the hosted controls see it (a reference is kept; null for none).
    void SetAmbientFont(IDispatch* pFont);
    // Notifications of tab buttons and hosted controls, before the usual routing.
    void OnCommand(int iId, int iNotify, HWND hControl);
    LRESULT Dispatch(Event& evt) override;
    // The background of a control of the kind: white for edit controls on a Windows report,
    // null for the default.
    Brush* pkControlBrush(int iControlKind) const;
    // The system colours changed: the layout is drawn again. The canvas watches the
    // application's palette for it.
    void SysColorChange();
    void WatchSystemColours();

private:
    JnWinPanel* pkGetView() const;
    // The mouse point in client units, y from the top.
    Point ptClient(const MouseEvt& evt) const;
    void SelectAt(const Point& pt, int fCtrl);
    void ToggleAt(const Point& pt, int fCtrl);
    void BeginTracking(const Point& pt);
    void TrackTo(const Point& pt);
    Point ptConstrain(const Point& pt) const;
    void ApplySingleChange();
    void MoveSelection(const Point& ptRelease);
    // The canvas drawn again over the area (client units) and the handles around it, the
    // elements elsewhere left as they are.
    void RePaintChanged(const Rectangle& area);
    void RubberBandSelect();
    Rectangle rectSelectionBounds() const;
    void NotifySelection(JnPnlElem* pElem, int iSelected);
    // The tracking outline, inverted: drawn twice it is gone.
    void ToggleOutline();
    void EraseOutline();
    void SetPointerForMode(int iMode);
    // The element that takes the drop at the point, null when none does.
    JnPnlElem* pkFindDropTarget(const Point& pt, JnContainer<JnDragObject>& drags);
    // The elements a region made for a drop, placed at the drop point.
    void PlaceAtDropPoint(JnPnlElem* pRegion, const JnPEChgeCommand& cmd, JnContainer<JnPnlElem>& created);

    JnWinDevEdit* m_pEdit;
    int m_iGrid = 4;
    int m_fTracking = 0;
    int m_fMoved = 0;
    int m_fRefused = 0;
    int m_fOutlineDrawn = 0;
    int m_iDragMode = DM_NONE;
    Point m_lastPoint;
    Point m_pressPoint;
    Point m_anchor;
    Rectangle m_trackRect;
    std::unique_ptr<JnInPlaceEdit> m_pTextEdit;
    // The hosted grid whose column was selected through its header; the next selection on the
    // canvas takes the grid's own selection away.
    QPointer<QWidget> m_hGridColumn;
    void GridColumnSelected(HWND hGrid);

    void ClearTabButtons();
    int m_iNextTabNumber = 1;
    int m_iNextTabButtonId = kFirstTabButtonId;
    int m_fTabMode = 0;
    int m_fPaletteHiddenByTabMode = 0;
    int m_fPropPaletteHiddenByTabMode = 0;
    std::vector<std::unique_ptr<RyTabButton>> m_tabButtons;
    std::unique_ptr<JnCanvasScrollBar> m_pHorzBar;
    std::unique_ptr<JnCanvasScrollBar> m_pVertBar;
    IDispatch* m_pAmbientFont = nullptr;
    std::unique_ptr<QObject> m_pColourWatch;
};
