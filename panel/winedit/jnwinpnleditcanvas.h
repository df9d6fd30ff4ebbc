// The edit canvas: the device editor's client area, on which the window elements of the layout
// are drawn and on which the developer selects, moves, sizes, aligns and deletes elements, each
// change one step of the panel's undo list.
#pragma once

#include "platform/rygui/ryframe.h"
#include "platform/ryguicore/rygeom.h"

#include "platform/ryutil/jncontainer.h"

#include <vector>

class JnDragObject;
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

    // The context menu of the element under a client point (the panel where there is none),
    // selected first; answers the command carried out, 0 when none.
    int ContextMenuAt(const Point& pt);

    int iGetGrid() const { return m_iGrid; }
    int iGetDragMode() const { return m_iDragMode; }
    int fIsTracking() const { return m_fTracking; }
    // The outline placed at the last drag point (client units, y from the top).
    const Rectangle& rkGetTrackRect() const { return m_trackRect; }
    int fIsOutlineDrawn() const { return m_fOutlineDrawn; }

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
};
