// The diagram editor's window: the frame (a large-property editor whose canvas is a
// graphics view on a scene in canvas units, y downward) with its zoom, page layout, scroll
// thumbs and page breaks, and the diagram window's layers, pages and shapes that its dialogs
// and the diagram editors read and write.
#pragma once

#include "program/diagram/jnshapelist.h"

#include "platform/ryguicore/rygeom.h"
#include "winbase/main/jnwinlpeditor.h"

#include <memory>
#include <unordered_set>
#include <vector>

class JnObj;
class JnDiagramElem;
class JnDiagramType;
class JnLargeProperty;
class JnWinGraphBox;
class JnDiagramNode;
class JnDiagramLink;
class QGraphicsView;
class QGraphicsScene;
class QPainter;
class QRectF;

// A node of a diagram: the object it shows, its parent node (null at the top), its element
// type, and whether it was deleted.
struct JnDiagNode {
    JnObj* pObj = nullptr;
    JnDiagNode* pParent = nullptr;
    JnDiagramElem* pElem = nullptr;
    int fDeleted = 0;
};

class JnWinDiagFrame : public JnWinLargePropEditor {
public:
    static constexpr int kLayers = 4;
    // The largest extent of the canvas, in device units, along either axis.
    static constexpr double kMaxExtent = 32000.0;

    // The editor of the diagram large property (of pObj, or the property's own object).
    JnWinDiagFrame(int iResId, int iKind, JnLargeProperty* pProp, JnObj* pObj = nullptr);
    ~JnWinDiagFrame() override;

    // The zoom of the graph window (the view's scale), then the window lays itself out again.
    void SetZoom(int iPercent);
    int iGetZoom() const { return m_iZoom; }
    // SetZoom, the view extent, CentreOn the point, a repaint; forgets the last click.
    void ZoomAt(int iPercent, int x, int y);
    // The visible part of the canvas: origin (1, 1), the view's size, the flip base.
    void UpdateViewExtent();
    // Scrolls so that the canvas point comes to the middle; a thumb whose new line is not
    // positive stays.
    void CentreOn(int x, int y);
    // The scroll thumbs in lines of kScrollLine device pixels.
    int iGetThumbX() const;
    int iGetThumbY() const;
    void SetThumbX(int iLine);
    void SetThumbY(int iLine);
    // The page boundaries: lines at i x page width (i = 1 .. across) down the canvas and at
    // j x page height across it, in "Page Outline" and then dotted black.
    void DrawPageBreaks(QPainter& painter);
    struct PageLine {
        int x1, y1, x2, y2;
    };
    std::vector<PageLine> PageBreakLines() const;
    // The scene of the shapes and the view that shows it.
    QGraphicsScene* pkGetScene() const { return m_pScene.get(); }
    QGraphicsView* pkGetView() const { return m_pView; }
    // Repaints an area in canvas units.
    void RePaintRect(const Rectangle& area);
    // The areas repainted since the last call, oldest first.
    std::vector<Rectangle> TakeRepainted();
    int fNeedsPaint = 0;
    void ReSize(ReSizeEvt& evt) override;
    void Expose(ExposeEvt& evt) override;
    // 1 when a layout of across by down pages of width by height fits the display device;
    // otherwise reports E-DGM-1018 and answers 0. Exactly the limit passes.
    static int fCheckDimensions(int iWidth, int iHeight, int iAcross, int iDown);
    // The page from the printer's paper (A4 portrait without a printer) less the profile's
    // margins, in millimetres and in screen pixels, the count of pages and the orientation.
    // The diagram follows the printer's orientation: a difference is reported (I-DGM-1423) while
    // warnings are not suppressed and "Warn on Orientation" is on, and marks the window changed.
    // A paper no larger than its margins takes the default width or height.
    void SetPageLayout(int iDefWidth, int iDefHeight, int iAcross, int iDown, int fPortrait);
    // The canvas from the pages: across by page width and down by page height, in pixels.
    void UpdateCanvasSize();
    // The extents of the window's coordinate system: the viewport's over the window's is the zoom.
    void GetCoOrdSys(int& iViewportWidth, int& iViewportHeight, int& iWindowWidth, int& iWindowHeight) const;

    int fIsDazuzidavo() override { return 1; }
    // Read-only as a large property editor is: the user lacks the object's permission or the
    // current level, or the object cannot be edited here.
    int fIsReadOnly() override;

    long lPagesAcross = 1, lPagesDown = 1;
    int fPortrait = 1;
    long lPageWidthMm = 210, lPageHeightMm = 297;
    long lPageWidthPx = 0, lPageHeightPx = 0;
    long lCanvasWidth = 0, lCanvasHeight = 0;
    // Scroll ranges in lines of kScrollLine pixels.
    static constexpr long kScrollLine = 8;
    long lScrollRangeX = 0, lScrollRangeY = 0;
    // Display flags: colour layers, link names, meanings, always show sub-nodes, and whether
    // inherited links are shown.
    int fColorLayers = 0, fShowLinkNames = 0, fShowMeanings = 0, fAlwaysShowSubNodes = 0;
    int fShowInheritedLinks = 0;
    // Set when the layout had to follow the printer; such a change marks the window changed.
    int fLayoutChanged = 0;
    // While 0, orientation differences are reported; set once the diagram has been opened.
    int fSuppressWarnings = 0;
    // The view extent (see UpdateViewExtent).
    int iOriginX = 1, iOriginY = 1, iVisibleWidth = 0, iVisibleHeight = 0, iFlipBase = 1;
    // Shapes divide window coordinates, fonts and handle sizes by the scale divisor.
    LONG lScale = 1;
    Point ptLastClick{-1, -1};
    int fWysiwygPrint = 0;

private:
    int m_iZoom = 100;
    std::unique_ptr<QGraphicsScene> m_pScene;
    QGraphicsView* m_pView = nullptr;
    std::vector<Rectangle> m_repainted;
};

class JnWinDiagram : public JnWinDiagFrame {
public:
    // A diagram window of an object (editing its diagram property when one is given),
    // captioned after the diagram's kind and the object.
    explicit JnWinDiagram(JnObj* pObj, JnLargeProperty* pProp = nullptr);
    ~JnWinDiagram() override;

    // The diagram commands that open the layer names and page layout dialogs; each marks the
    // diagram changed, and applies what it changed, only when the dialog changed something.
    void LayersDialog();
    void PageLayoutDialog();
    // The diagram bar with the zoom box: disabled when the window is deactivated, showing the
    // window's zoom when it is activated.
    void ActivateBars(int fActive) override;
    // The diagram commands the window carries out from the bar: the layer choices 1 to 4, colour
    // layers, always show sub-nodes, show inherited links, select all, layers and page layout.
    // Commands marked so do nothing in a read-only window (page layout beeps).
    int fCanRunCommand(int iId) const;
    // The bar's buttons enabled and checked as the window's state says.
    void UpdateBar();
    // Layer mode 0: inactive and hidden, 1 and 3: active and shown, 2: inactive.
    void SetLayerState(int iLayer, int iMode);
    // The layers shown and active as their check flags say; marks the window changed.
    void ApplyLayerChecks();
    void RefreshLayers();
    void ApplyLayerChecksAndRefresh();
    // Selects every node that is not deleted.
    void SelectAll();
    // The "Find Node" dialog.
    void FindNode();
    // Brings the object's node into view; selects it alone when asked and its layer is
    // active, else gives it the focus. Nothing without a node of the object.
    void FocusObjectNode(JnObj* pObj, int fSelect);
    JnDiagNode* pkGetFocus() const { return m_pFocus; }
    const std::vector<JnDiagNode*>& rkGetSelection() const { return m_selection; }

    // The page layout again from the printer, after the printer set-up changed it.
    void Refresh() override;
    // Layers and Page Layout, from the diagram bar; the other commands go to the frame.
    void MenuCommand(MenuCommandEvt& evt) override;

    // States 2 (inactive) or 3 (active), the shown flags (1 = drawn), the names and
    // abbreviations, and the visibility the layers dialog asks for.
    int iLayerState[kLayers] = {2, 2, 2, 2};
    int fLayerShown[kLayers] = {0, 0, 0, 0};
    int fLayerCheck[kLayers] = {0, 0, 0, 0};
    char szLayerName[kLayers][33] = {};
    char szLayerAbbr[kLayers][4] = {};
    long lLayerMask = 0;

    // The nodes, in the order they were added; the window owns them.
    JnDiagNode* AddNode(JnDiagramElem* pElem, JnDiagNode* pParent, JnObj* pObj);
    const std::vector<std::unique_ptr<JnDiagNode>>& rkGetNodes() const { return m_nodes; }
    // Brings the node of the object into view and makes it the selection.
    void ScrollToAndSelect(JnDiagNode* pNode);
    JnDiagNode* pkGetSelected() const { return m_selection.empty() ? nullptr : m_selection.front(); }

    // ---- shapes ----
    // The default size of a new node.
    LONG lDefaultNodeWidth = 72, lDefaultNodeHeight = 48;
    // The kind of the link drag under way (0 none, 1 bend or resize, 2 point, 3 label) and
    // the last mouse point, grid-snapped.
    int eDragKind = 0;
    Point ptLast;
    // Set while the window prints (shapes draw for the printer).
    int fPrinting = 0;
    // The shapes of the diagram: shown nodes, selected nodes, nodes taken out (kept for
    // Restore), shown links and selected links.
    JnShapeList<JnDiagramNode> Nodes, SelectedNodes, RemovedNodes;
    JnShapeList<JnDiagramLink> Links, SelectedLinks;
    void AddNode(JnDiagramNode* pNode) { Nodes.Append(pNode); }
    void AddLink(JnDiagramLink* pLink) { Links.Append(pLink); }
    // Every shape made on the window registers here; the window deletes those left.
    void RegisterShape(JnWinGraphBox* pShape) { m_shapes.insert(pShape); }
    void UnregisterShape(JnWinGraphBox* pShape);
    // The diagram type the window follows; null when it has none.
    JnDiagramType* pkGetDiagramType() const;
    LONG lDiagramTypeId = -1;

private:
    std::unordered_set<JnWinGraphBox*> m_shapes;
    int m_fClosing = 0;
    std::vector<std::unique_ptr<JnDiagNode>> m_nodes;
    std::vector<JnDiagNode*> m_selection;
    JnDiagNode* m_pFocus = nullptr;
};
