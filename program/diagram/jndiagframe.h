// The diagram editor's window: the frame (a large-property editor whose canvas is a
// graphics view on a scene in canvas units, y downward) with its zoom, page layout, scroll
// thumbs and page breaks, and the diagram window's layers, pages and shapes that its dialogs
// and the diagram editors read and write.
#pragma once

#include "program/diagram/jnshapelist.h"

#include "platform/ryguicore/rygeom.h"
#include "platform/ryutil/jncontainer.h"
#include "winbase/main/jnwinlpeditor.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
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

struct JnDiagNodeRecord;
struct JnDiagLinkRecord;
class JnTriple;
class JnFileDesc;
class JnPropSet;
class RyQueryStoreClient;
class JnQrySto;
class QGraphicsRectItem;
class QGraphicsPixmapItem;
class Menu;
class JnDeleteBucket;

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

// The diagram window: the shapes of one diagram, their selection through the four layers,
// the focus shape, the stacking of their scene items, the stored diagram, and the state the
// mouse, dropping and printing work on. The concrete diagram window makes the shapes.
class JnWinDiagram : public JnWinDiagFrame {
public:
    // A diagram window of an object (editing its diagram property when one is given),
    // captioned after the diagram's kind and the object.
    explicit JnWinDiagram(JnObj* pObj, JnLargeProperty* pProp = nullptr);
    ~JnWinDiagram() override;

    // ---- what the concrete window makes ----
    // The element a menu command chose for the next node or link.
    virtual void SelectCreateElement(unsigned uCommandId) = 0;
    virtual JnDiagramNode* pkCreateNode(int x, int y, JnDiagramNode* pParent, JnDiagramElem* pElem,
                                        const JnDiagNodeRecord* pRecord, JnObj* pObj) = 0;
    virtual JnDiagramLink* pkCreateLink(JnDiagramElem* pElem, int x, int y, JnDiagramNode* pFrom, JnDiagramNode* pTo,
                                        JnTriple* pTriple) = 0;
    virtual JnDiagramElem* pkGetCreateNodeElem() = 0;
    virtual JnDiagramElem* pkGetCreateLinkElem() = 0;
    // The shape of a stored record (its node ids refer to this stream); null skips it.
    virtual JnDiagramNode* pkLoadNode(const JnDiagNodeRecord& record, JnDiagramNode* pParent) = 0;
    virtual JnDiagramLink* pkLoadLink(const JnDiagLinkRecord& record) = 0;

    // The diagram commands that open the layer names and page layout dialogs; each marks the
    // diagram changed, and applies what it changed, only when the dialog changed something.
    void LayersDialog();
    void PageLayoutDialog();
    // The diagram bar with the zoom box: disabled when the window is deactivated, showing the
    // window's zoom when it is activated.
    void ActivateBars(int fActive) override;
    // Whether the command of the menus, popups and bar can act on the window as it is: the
    // states the menus show and the bar's buttons follow.
    int fCanRunCommand(int iId);
    // Delete applies: not read-only, and nodes alone with one of them a stored object, or one
    // link alone whose triple is visible.
    int fCanDelete();
    // What Undo would bring back, the first that applies; 0 for nothing.
    enum : int { kUndoRemoveNode = 1, kUndoUnlinkSubNode, kUndoDeleteObject, kUndoDeleteRelationship };
    int iUndoCase();
    // Delete: the objects of the selected nodes out of the model (a "System" sub-node only
    // unlinked), or the selected link's triple.
    void DeleteSelection();
    void UndoLast();
    // The buckets and nodes of the last objects deleted dropped: they can no longer come back.
    void ForgetDeletedObjects();
    // A Create command of the popups: the element chosen, a node placed at the popup point or
    // links drawn to the node there.
    void RunCreateCommand(int iId);
    // "<type> - <name>   Layer:<n>" of the single selected node or link, "..." for more.
    void ShowSelectionStatus();
    void MenuInit(MenuInitEvt& evt) override;
    // The bar's buttons enabled and checked as the window's state says.
    void UpdateBar();
    // The "Find Node" dialog.
    void FindNode();

    // ---- dropping ----
    // Objects (kind 1) and query objects (kind 6) dragged from the other windows land as
    // nodes of the elements of the diagram's type, or as sub-nodes of the node they are
    // dropped on; the points are in the window's client units. fDrop answers the number of
    // objects placed or brought back.
    int fCanDrop(POINT pt) override;
    int fDrop(POINT pt) override;
    // The objects placed from the canvas point, under the parent when there is one; the
    // display is refreshed once for them all.
    int DropObjects(const std::vector<JnObj*>& objects, Point ptDrop, JnDiagramNode* pParent);
    // The client point in canvas units.
    Point ClientToCanvas(POINT pt) const;
    int DropObject(JnDiagramElem*& pChosen, JnObj* pObj, Point& ptDrop, JnDiagramType* pType, JnDiagramNode* pParent);
    int fDropTopLevel(JnDiagramElem*& pChosen, JnObj* pObj, Point& ptDrop, JnDiagramType* pType);
    int fDropIntoNode(JnDiagramElem*& pChosen, JnObj* pObj, Point& ptDrop, JnDiagramType* pType,
                      JnDiagramNode* pParent);
    // A node of the object already under the parent (none: at the top level) brought back
    // to the point and selected; 1 when there was one. Its hidden layer is reported instead.
    int fReuseExistingNode(int fShownOnly, JnObj* pObj, int x, int y, JnDiagramNode* pParent);
    // A new node of the chosen element (asked for among the candidates when none is chosen
    // yet) at the drop point, which then moves on by (16, 16).
    int fPlaceDroppedObject(JnDiagramElem*& pChosen, JnObj* pObj, const std::vector<std::string>& names,
                            JnDiagramType* pType, Point& ptDrop, JnDiagramNode* pParent);
    // LoadDisplay(1) and RefreshNodes(0) after nodes were placed, with the selection kept.
    void RefreshAfterPlacing();
    // The page layout again from the printer, after the printer set-up changed it.
    void Refresh() override;
    // The large-property editor's caption; "Diagram - <object>" for a window without one.
    void SetWindowCaption() override;
    // The commands of the window menu, the popups and the diagram bar; the others go to the
    // frame.
    void MenuCommand(MenuCommandEvt& evt) override;

    // ---- shape lists ----
    // Mark the window changed; a node goes before the first node deeper than it, a link last.
    JnDiagramNode* AddNode(JnDiagramNode* pNode);
    JnDiagramLink* AddLink(JnDiagramLink* pLink);
    // Deletes the removed nodes and the three undo shapes.
    void FreeUndoShapes();
    // The node of the id in the stream being read; null when none.
    JnDiagramNode* pFindShape(int iId) const;
    // Every shape made on the window registers here; the window deletes those left.
    void RegisterShape(JnWinGraphBox* pShape) { m_shapes.insert(pShape); }
    void UnregisterShape(JnWinGraphBox* pShape);
    // Whether the shape is one of the window's own still (false while the window closes).
    bool fHasShape(const JnWinGraphBox* pShape) const
    {
        return !m_fClosing && m_shapes.count(const_cast<JnWinGraphBox*>(pShape)) != 0;
    }

    // ---- hit tests (null when nothing is hit) ----
    JnDiagramLink* pFindLinkAt(int x, int y);
    // The innermost sub-node under the point of the first shown node hit.
    JnDiagramNode* pFindNodeAt(int x, int y);
    JnDiagramLink* pFindSelectedLinkAt(int x, int y);
    JnDiagramNode* pFindSelectedNodeAt(int x, int y);
    // The first shown node that is not a comment and shows the object.
    JnDiagramNode* pFindNodeOfObject(JnObj* pObj);
    int fHasNodeOfObject(JnObj* pObj) { return pFindNodeOfObject(pObj) != nullptr; }
    // The first node whose name is the text, case-sensitive: a comment's text, else its
    // object's full name.
    JnDiagramNode* pFindNodeByName(const char* pszName);

    // ---- selection and focus ----
    // Only on an active layer; without fAdd the rest is deselected first; with fAdd a
    // selected shape is deselected.
    JnDiagramNode* SelectNode(JnDiagramNode* pNode, int fAdd);
    JnDiagramLink* SelectLink(JnDiagramLink* pLink, int fAdd);
    void DeselectNode(JnDiagramNode* pNode, int fRemove);
    void DeselectLink(JnDiagramLink* pLink, int fRemove);
    void DeselectAll();
    // Deselects the shapes whose layer is no longer active.
    void DeselectInactive();
    // Every shown node and visible link on an active layer.
    void SelectAll();
    // Every shown node and visible link that meets the band rectangle.
    void SelectInBand();
    void ClearFocus();
    // Brings the object's node into view; selects it alone when asked and its layer is
    // active, else gives it the focus. Nothing without a node of the object.
    void FocusObjectNode(JnObj* pObj, int fSelect);
    // Centres on the node and selects it (its layer active) or gives it the focus; with
    // fRestore it is restored first with its links spaced.
    void ShowShape(JnDiagramNode* pNode, int fRestore);
    JnWinGraphBox* pkGetFocus() const { return pFocusShape; }
    // The union of the selected nodes' boxes and the selected links' extents.
    Rectangle GetSelectionRect();
    Point GetSelectionCentre();
    void ZoomAtSelection(int iPercent);
    Rectangle CanvasToWindowRect(const Rectangle& r) const;

    // ---- layers ----
    // Layer mode 0: inactive and hidden, 1 and 3: active and shown, 2: inactive.
    void SetLayerState(int iLayer, int iMode);
    // The layers shown and active as their check flags say; marks the window changed.
    void ApplyLayerChecks();
    // Deselects what is no longer active and repaints.
    void RefreshLayers();
    void ApplyLayerChecksAndRefresh();
    void MoveSelectionToLayer(int iLayer);

    // ---- display ----
    // The caption, the closing of a diagram whose object is gone ("Diagram Closing"), the
    // display flags from the diagram's properties, the nodes checked against the model, the
    // pages grown and laid out, the paper checked.
    void LoadDisplay(int fFreeUndo);
    void RefreshNodes(int fLoading);
    void NewQueryClient();
    JnQrySto* pkGetQueryStore() const { return pQueryStore; }
    // More pages across and down until every shown shape lies on one; never fewer.
    void GrowPagesToFit();
    // The selected nodes' stored objects shown in the window's model editor.
    void ShowSelectionInModelEditor();
    // The position query of outside tools: without a name 1002 the default node width, 1003
    // its height; with one the named node's x (1000), y (1001), width (1002) or height; -1
    // for an unknown name or code.
    LONG AnswerQuery(LONG lCode, const char* pszName);
    // The stacking of a shape's scene item: unselected nodes, selected nodes, unselected
    // links, selected links, the focus node; sub-nodes with their parents.
    int iStackOf(const JnWinGraphBox* pShape) const;
    // Brings the items of a node and its sub-nodes in step with the selection.
    void Restack(JnDiagramNode* pNode);
    // The band as an outline item of the scene; an empty rectangle hides it.
    void ShowBand(const Rectangle& r);
    // Whether a shape of the window, kept for undo or not, or a command under way is of the
    // element, which must then outlive the window.
    int fUsesElem(const JnDiagramElem* pElem);
    // The placement image (bitmap 1395) with its cross at the point while a node is being
    // placed there; hidden otherwise.
    void ShowPlacementImage(int fShow, int x = 0, int y = 0);
    QGraphicsPixmapItem* pkGetPlacementItem() const { return m_pPlacement.get(); }

    // ---- the mouse ----
    // A left press selects (Ctrl adds), a move of 8 units from it starts a drag of the selected
    // nodes, the selected link or a band, on a grid of 8; a right press selects what it hits.
    void MouseButtonDn(MouseEvt& evt) override;
    void MouseButtonUp(MouseEvt& evt) override;
    void MouseDblClk(MouseEvt& evt) override;
    void MouseMove(MouseEvt& evt) override;
    void MouseDrag(MouseEvt& evt) override;
    void BeginPress(int x, int y);
    // Mode 5 on a selected link, 4 on a selected node, else 7 (a band); nothing read-only.
    void BeginDrag(int x, int y);
    void BeginMove(int x, int y);
    void BeginResize(int x, int y, int cx, int cy);
    void BeginBand(int x, int y);
    void DragNodesTo(int x, int y);
    void DragLinkTo(int x, int y);
    void StretchBand(int x, int y);
    void MoveBand(int x, int y);
    // Shows the band rectangle (one unit lower) as an outline; a second call takes it away.
    void DrawBand();
    void ResetDrag();
    int fIsOutsideCanvas(const Rectangle& r) const;
    // 1 when a sub-node leaves the node, the node leaves its parent or the canvas, or it covers
    // a sibling that is not dragged (one inside the other, or by 90 % of their union or more).
    int fIsBadPlacement(JnDiagramNode* pNode);
    void HoverNode(int x, int y);
    void HoverLink(int x, int y);
    // 0 normal, 1 resize, 2 move, 3 move text; the no-go pointer while the flag is set.
    void SetPointerKind(int iKind);
    void ClickNode(int x, int y, JnDiagramNode* pNode, int fAdd, int fPopup);
    void ClickLink(int x, int y, JnDiagramLink* pLink, int fPopup, int fAdd);
    void ClickBackground(int x, int y, int fPopup, int fCtrl, int fShift);
    // The node of the remembered element made at the point (under the parent), selected alone.
    void PlaceNewNode(int x, int y, JnDiagramNode* pParent);
    void AddAndSelectNode(JnDiagramNode* pNode, JnDiagramNode* pParent);
    // A link of the remembered element from each shown selected node to the target.
    void CreateLinkTo(int x, int y, JnDiagramNode* pFrom, JnDiagramNode* pTo);
    void LinkSelectedNodesTo(JnDiagramNode* pTarget, int x, int y);
    // The popups of menu 1015: submenu 0 on the single selected node, 1 on another node
    // while one is selected, 2 on the single selected link, 3 on the canvas, 4 on a selected
    // comment, 5 on the canvas with nodes selected. The chosen command comes as a menu command.
    void PopupNode(int x, int y, JnDiagramNode* pNode);
    void PopupLink(int x, int y, JnDiagramLink* pLink);
    void PopupAt(int x, int y);
    void TrackPopup(Menu* pMenu, int x, int y);
    // The submenu of menu 1015 at the position; null when the resource has none.
    Menu* pkGetPopup(int iPos);
    // The stored diagrams the node's object is related to either way (targets first).
    std::vector<JnObj*> FindGoToObjects(JnDiagramNode* pNode);
    // The first Go To command.
    static constexpr int kGoToFirst = 7400;
    static constexpr size_t kGoToItems = 25;
    std::vector<JnObj*> GoToObjects;
    Point ptPopup{-1, -1};
    JnDiagramNode* pPopupSingleNode = nullptr;
    JnWinGraphBox* pPopupShape = nullptr;
    // The drag: 0 none, 4 nodes, 5 a link part, 7 a band.
    int eDragMode = 0;
    int eHoverKind = 0;
    int fNoGo = 0;
    int fDragPending = 0;
    int fBandShown = 0;
    int fMouseDown = 0;
    Point ptAnchor;
    JnDiagramLink* pDragLink = nullptr;

    // ---- printing ----
    // The "Print Diagram" dialog, then the print of the tiles it chose.
    void PrintView() override;
    // Every page tile, column by column, or only those meeting a selected node's box.
    std::vector<Rectangle> PrintTiles(int fSelectedTiles);
    // Each tile on a page of its own, drawn from the scene, with the headers and footers.
    void PrintDiagram(int fSelectedTiles);
    // 0 all tiles, 1 the selected tiles.
    int iPrintArea = 0;

    // ---- the stored diagram ----
    void LoadDiagram();
    int fSave() override;
    // The bytes of the stored diagram as the window would write them; 0 when a property set
    // cannot be written.
    int fWriteDiagram(std::vector<uint8_t>& bytes);
    // The 290-byte header applied to the window and made from it.
    void LoadHeader(const uint8_t* pHeader);
    void SaveHeader(uint8_t* pHeader);
    // A node tree and a link from the stream: 1 read, 0 skipped (its sub-node trees and
    // property sets read past), -1 when the stream does not hold it (reading stops there).
    int LoadNodeRecord(JnFileDesc& file, JnDiagramNode* pParent, int fCreate);
    int SaveNodeRecord(JnDiagramNode* pNode, JnFileDesc& file, int& iNextId);
    int LoadLinkRecord(JnFileDesc& file);
    int SaveLinkRecord(JnDiagramLink* pLink, JnFileDesc& file);
    // The paper of the printer against the diagram's: I-DGM-1424 once while opening when
    // "Warn on Paper Change" is on; the paper code follows the printer.
    void CheckPaper();
    // 0 while a stored diagram is being read, 1 otherwise.
    static int fDiagramLoaded();

    // States 2 (inactive) or 3 (active), the shown flags (1 = drawn), the names and
    // abbreviations, and the visibility the layers dialog asks for.
    int iLayerState[kLayers] = {2, 2, 2, 2};
    int fLayerShown[kLayers] = {0, 0, 0, 0};
    int fLayerCheck[kLayers] = {0, 0, 0, 0};
    char szLayerName[kLayers][33] = {};
    char szLayerAbbr[kLayers][4] = {};
    long lLayerMask = 0;
    // The printer's paper code + 10 (older diagrams: 0 A3, 1 A4, 2 A5, 3 Letter).
    int iPaperCode = 19;

    // The default size of a new node.
    LONG lDefaultNodeWidth = 72, lDefaultNodeHeight = 48;
    // The pointer kind latched by the drag under way (0 none, 1 resize or bend, 2 move or
    // point, 3 label) and the last mouse point, grid-snapped.
    int eDragKind = 0;
    Point ptLast;
    Rectangle rcBand;
    // Set while the window prints (shapes draw for the printer).
    int fPrinting = 0;
    int fLinkPending = 0, fPlacingNode = 0, fAutoLayout = 0;
    // The diagram's own properties: show link names 1, show meanings 2, always show
    // sub-nodes 3, colour layers 4, display properties made 5.
    std::unique_ptr<JnPropSet> pDiagramProps;
    // Every node, sub-nodes included, parents before their sub-nodes; the selected ones;
    // nodes taken out but kept for undo; nodes whose objects were deleted; the links.
    JnShapeList<JnDiagramNode> Nodes, SelectedNodes, RemovedNodes, DeletedObjectNodes;
    JnShapeList<JnDiagramLink> Links, SelectedLinks;
    // The buckets holding the objects of the last Delete.
    JnContainer<JnDeleteBucket> DeleteBuckets;
    // The undo shapes: an unlinked sub-node, a node whose object was deleted, a removed link.
    JnWinGraphBox* pUndoSubNode = nullptr;
    JnWinGraphBox* pUndoDeletedNode = nullptr;
    JnWinGraphBox* pUndoLink = nullptr;
    JnWinGraphBox* pFocusShape = nullptr;
    // The shift of provisional surrogates of the diagram being read.
    LONG lSurrogateShift = 0;
    // The diagram type the window follows; null when it has none.
    JnDiagramType* pkGetDiagramType() const;
    LONG lDiagramTypeId = -1;

private:
    // Inserts in depth order through the first node of each depth.
    void InsertByDepth(JnDiagramNode* pNode);
    JnDiagramNode* pkFirstOfDepth(int iDepth);
    void RebuildDepthIndex();

    // The nodes by object while a drop runs (set while m_fDropIndexed), so that each dropped
    // object, and each new node's links, find their nodes without a walk of the list.
    std::unordered_map<JnObj*, std::vector<JnDiagramNode*>> m_dropIndex;
    int m_fDropIndexed = 0;
    std::unordered_set<JnWinGraphBox*> m_shapes;
    int m_fClosing = 0;
    std::vector<JnDiagramNode*> m_firstOfDepth;
    // The node ids of the stream being read.
    std::unordered_map<int, JnDiagramNode*> m_nodeIds;
    int m_iReadDepth = 0;
    std::unique_ptr<RyQueryStoreClient> m_pQueryClient;
    JnQrySto* pQueryStore = nullptr;
    std::unique_ptr<QGraphicsRectItem> m_pBand;
    std::unique_ptr<QGraphicsPixmapItem> m_pPlacement;
    std::unique_ptr<Menu> m_pPopupMenu;
    std::unique_ptr<Menu> m_pGoToMenu;
};

class JnQryObj;
class JnObjType;
class Window;
// The element name for a dropped object (or query object): the one candidate, or the one
// chosen in "Select Type For Dropped Object" over the main frame; at most 256 characters
// in the buffer. 1 when a name was chosen.
int fChooseDropElement(Window* pOwner, JnObj* pObj, char* pszName, const std::vector<std::string>& names,
                       JnQryObj* pQuery);
// 1 when the diagram type has a node element of the object type that, under a parent, has
// a verb from the parent's element's object type.
int fElementFits(JnObjType* pType, JnDiagramType* pDiagramType, JnDiagramNode* pParent);
