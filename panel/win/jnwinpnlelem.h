// The window element: the designer-side twin of a panel element while a view shows it. It
// keeps the element's place and size in pixels and the tree of window elements of the
// element's children, answers the edit canvas's hit tests and handle questions, and turns
// moves and resizes into user edits of the element's position and size. The kinds of window
// element derive from it and keep the order of its virtual operations.
#pragma once

#include "platform/ryguicore/ryevent.h"
#include "platform/ryguicore/rygeom.h"
#include "platform/ryutil/rytypes.h"

#include <vector>

class JnPanel;
class JnPnlElem;
class Font;
class JnWinCtrlObj;
class JnWinMarker;
class RyReportBitmap;
class JnWinPanel;
class Window;

class JnWinPnlElem {
public:
    // Handle codes.
    enum : int {
        H_NONE = 0,
        H_TOP = 1,
        H_BOTTOM = 2,
        H_LEFT = 3,
        H_RIGHT = 4,
        H_TOP_LEFT = 5,
        H_TOP_RIGHT = 6,
        H_BOTTOM_LEFT = 7,
        H_BOTTOM_RIGHT = 8,
    };
    // State bits.
    enum : int { S_SELECTION_STALE = 1, S_SELECTED = 2 };
    // Display flags.
    enum : int { D_TAB_NUMBERED = 1, D_SHOW_REGIONS = 2 };
    // The handle size and the tolerance of fPtInRect above and below, in pixels.
    static constexpr int kHandleSize = 5;
    static constexpr int kPtTolerance = 3;

    // The flag is not read: the devices pass 1 for terminal elements.
    JnWinPnlElem(JnWinPanel* pView, JnWinPnlElem* pParent, Window* pWindow, JnPnlElem* pElem, int fTerminal);
    JnWinPnlElem(const JnWinPnlElem&) = delete;
    JnWinPnlElem& operator=(const JnWinPnlElem&) = delete;

    // ---- The virtual operations, in their order.
    // Window elements for the element's displayable children of class 2; children whose
    // element went, is hidden or moved elsewhere lose theirs.
    virtual void SyncChildren();
    virtual void EraseLeader() {}
    virtual ~JnWinPnlElem();
    // The element of the n-th child window element, from 1; null beyond the count.
    virtual JnPnlElem* pkGetChildElement(int n);
    virtual int fNeedsRefresh();
    virtual int iGetChildCount() { return static_cast<int>(m_children.size()); }
    // The control window at an absolute place in the canvas, through a control object; none
    // without a canvas or for a class the designer cannot show.
    virtual void Create(int x, int y, int cx, int cy);
    virtual void SetFont(int fDeep);
    virtual void SetColours();
    virtual void Show();
    virtual int fShowsMarker() { return (m_iDisplayFlags & D_SHOW_REGIONS) != 0; }
    virtual void Select();
    virtual int fCanSelect() { return 1; }
    // False for a locked element (property 154).
    virtual int fCanMove() { return !fIsLocked(); }
    virtual int fCanResizeTo(int iLeft, int iTop, int iRight, int iBottom);
    virtual Rectangle SnapRect(const Rectangle& r, int iGrid);
    // Whether the size (property 1) may be set; a field only when it is framed (59 is set).
    virtual int fCanResize(int iHandle);
    virtual int fCanPlaceRect(const Rectangle& r);
    virtual int fCanPlaceAt(const Point& p);
    virtual void StateChanged() {}
    virtual void DrawSelection();
    virtual void EraseSelection();
    virtual void Redraw();
    virtual void Update();
    virtual int RedrawChildren();
    virtual void GetHandleRect(Rectangle* pRect);
    virtual void GetHitRect(Rectangle* pRect);
    virtual int fAddObj(int, void*, void*) { return 0; }
    virtual int iHitHandle(int x, int y);
    // Moves and resizes in one user edit; on a Windows panel a field or a region keeps its
    // margins (76 to 79) in step with the edges that move.
    virtual void SetRect(int x, int y, int cx, int cy);
    virtual void Reset();
    virtual void Recreate();
    virtual int RebuildChildren();
    // The size as a user edit of property 1; nothing at the current size.
    virtual void Resize(int cx, int cy);
    virtual int RefreshPositions();
    virtual void RefreshPosition();
    virtual void GetNaturalSize(Dimension* pSize) { GetSize(pSize); }
    virtual void GetSize(Dimension* pSize) { *pSize = Dimension(m_cx, m_cy); }
    virtual void RefreshSize();
    // The position (absolute pixels) as a user edit of property 0; nothing at the current
    // place. On a report a child never goes above its parent.
    virtual void Move(int x, int y);
    virtual int fUpdateProperty(int) { return 0; }
    virtual void DrawLeader() {}
    virtual void ChildSelected();
    virtual void ChildDeselected();

    // ---- Tree, place and state.
    JnWinPanel* pkGetView() const { return m_pView; }
    Window* pkGetWindow() const { return m_pWindow; }
    JnWinPnlElem* pkGetParent() const { return m_pParent; }
    JnPnlElem* pkGetElement() const { return m_pElem; }
    int iGetElementType() const { return m_iType; }
    const std::vector<JnWinPnlElem*>& rkGetChildren() const { return m_children; }
    int iGetSelectedCount() const { return m_iSelectedCount; }
    int iGetState() const { return m_iState; }
    int iGetDisplayFlags() const { return m_iDisplayFlags; }
    void SetDisplayFlags(int i) { m_iDisplayFlags = i; }
    Point GetOffset() const { return Point(m_x, m_y); }

    Point GetPosition() const;
    Rectangle GetRect();
    // Position and size from the element, the control, then the children's trees; the
    // element's change numbers noted as synchronised.
    void CreateTree();
    // The element's change number differs from the one noted.
    int fChanged();
    void Deselect();
    void UpdateSelection();
    // Selected; or, with the argument, a descendant selected.
    int fIsSelected(int fOrDescendant) const;
    int fIsAncestorSelected() const;
    JnWinPnlElem* pkGetAncestorOfType(int iType) const;
    int fIsLocked() const;
    int fIsSubfileRegion() const;
    int fHasControl() const;
    int fShowsBorder();
    HWND GetHwnd() const;
    JnWinCtrlObj* pkGetControl() const { return m_pCtrl; }
    JnWinPnlElem* pkFindByHwnd(HWND hWnd);
    JnWinPnlElem* pkFindById(JnPnlElem* pElem);
    int fRemoveChild(JnWinPnlElem* pChild);
    // Drawing order (containers first) or hit-test order (selected, then contained and
    // smaller first).
    void SortChildren(int fHitOrder);
    void RepositionControls();
    void RepositionChain();
    void RefreshTree();
    void ChildMoved(JnWinPnlElem* pChild);
    void AddToZOrder();
    void ShowMarker();
    void HideMarker();
    void PositionMarker();
    // The region's marker; null for none.
    JnWinMarker* pkGetMarker() const { return m_pMarker; }
    // A picture's file loaded into its control (an element of type 101 with a control); its
    // natural size noted. The report images folder is worked out once per process.
    void LoadPicture();
    static void ResetReportImagesDir();
    JnWinPnlElem* pkHitTest(int x, int y, int fDeep);
    int fHitTest(int x, int y);
    int fPtInRect(int x, int y);
    // The corner that stays while the handle is dragged; (0, 0) for other codes.
    Point GetAnchorPoint(int iHandle);

    // The decoration drawing switch, process-wide: off while the edit canvas applies a drag.
    static int fGetDrawDecorations();
    static void SetDrawDecorations(int fOn);

protected:
    JnPanel* pkGetPanel() const;
    int fOnReport() const;
    int iPanelMode() const;
    void NoteSynchronised();
    // Property 0 or 1 read and converted to pixels; false when the element has none.
    int fReadPixels(int iPropId, int& a, int& b) const;
    // A point (property 0) or a size (property 1) in pixels, stored as a user edit.
    void SetPixels(int iPropId, int a, int b);
    // After a new place is stored: the parent places its moved child, a top element itself.
    void PlacedAfterMove();
    // The place (to the parent) and the size kept; a change tells the view, whose hit test
    // files the top element again.
    void SetOffset(int x, int y);
    void SetExtent(int cx, int cy);
    // Also after the children changed.
    void HitAreaChanged();
    JnWinPnlElem* pkHitPanelOrder(int x, int y, int fDeep);
    JnWinPnlElem* pkHitReportOrder(int x, int y, int fDeep);
    JnWinPnlElem* pkHitSelected(int x, int y);

    JnWinPanel* m_pView;
    Window* m_pWindow;
    JnWinPnlElem* m_pParent;
    int m_iType;
    int m_iSelectedCount = 0;
    int m_iState = 0;
    int m_cxPicture = 0;
    int m_cyPicture = 0;
    int m_fPictureConverted = 0;
    int m_iDisplayFlags = 0;
    int m_x = 0;
    int m_y = 0;
    int m_cx = 0;
    int m_cy = 0;
    WORD m_wChildChange = 0xFFFF;
    WORD m_wChange = 0xFFFF;
    JnPnlElem* m_pElem;
    JnWinCtrlObj* m_pCtrl = nullptr;
    // The font the control was last given; owned.
    Font* m_pFont = nullptr;
    std::vector<JnWinPnlElem*> m_children;

    void DeleteControl();
    // A loaded picture handed to the control, its natural size noted.
    void ShowPicture(RyReportBitmap* pBitmap);
    // Takes the marker (null for none).
    void SetMarker(JnWinMarker* pMarker);
    JnWinMarker* m_pMarker = nullptr;
};

// Window elements with their bounding rectangle, for the align commands.
class JnWinPnlElemGroup {
public:
    // The rectangle given, or the union of the elements' rectangles.
    explicit JnWinPnlElemGroup(const std::vector<JnWinPnlElem*>& elems, const Rectangle* pRect = nullptr);
    const Rectangle& rkGetRect() const { return m_rect; }
    void AlignBottoms();
    void AlignLefts();
    void AlignRights();
    void AlignTops();

private:
    std::vector<JnWinPnlElem*> m_elems;
    Rectangle m_rect;
};
