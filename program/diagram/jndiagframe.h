// The diagram editor's window as the application shell sees it: the frame's zoom and page
// layout, and the diagram window's layers and pages that its dialogs read and write. The
// diagram editors draw on it.
#pragma once

#include "winbase/main/jnwinmdichild.h"

#include <memory>
#include <vector>

class JnObj;
class JnDiagramElem;

// A node of a diagram: the object it shows, its parent node (null at the top), its element
// type, and whether it was deleted.
struct JnDiagNode {
    JnObj* pObj = nullptr;
    JnDiagNode* pParent = nullptr;
    JnDiagramElem* pElem = nullptr;
    int fDeleted = 0;
};

class JnWinDiagFrame : public JnWinMDIChild {
public:
    static constexpr int kLayers = 4;
    // The largest extent of the canvas, in device units, along either axis.
    static constexpr double kMaxExtent = 32000.0;

    JnWinDiagFrame(unsigned uResId, unsigned uKind, JnObj* pObj);

    // The zoom of the graph window, then the window lays itself out again.
    void SetZoom(int iPercent);
    int iGetZoom() const { return m_iZoom; }
    // 1 when a layout of across by down pages of width by height fits the display device;
    // otherwise reports E-DGM-1018 and answers 0. Exactly the limit passes.
    static int fCheckDimensions(int iWidth, int iHeight, int iAcross, int iDown);
    // The page size from the printer (A4 without one), the count of pages and the orientation.
    void SetPageLayout(int iDefWidth, int iDefHeight, int iAcross, int iDown, int fPortrait);
    // The extents of the window's coordinate system: the viewport's over the window's is the zoom.
    void GetCoOrdSys(int& iViewportWidth, int& iViewportHeight, int& iWindowWidth, int& iWindowHeight) const;

    int fIsDazuzidavo() override { return 1; }

    long lPagesAcross = 1, lPagesDown = 1;
    int fPortrait = 1;
    long lPageWidthMm = 210, lPageHeightMm = 297;

private:
    int m_iZoom = 100;
};

class JnWinDiagram : public JnWinDiagFrame {
public:
    // A diagram window of an object, captioned after the diagram's kind and the object.
    explicit JnWinDiagram(JnObj* pObj);

    // The diagram commands that open the layer names and page layout dialogs; each marks the
    // diagram changed, and applies what it changed, only when the dialog changed something.
    void LayersDialog();
    void PageLayoutDialog();
    // The diagram bar with the zoom box: disabled when the window is deactivated, showing the
    // window's zoom when it is activated.
    void ActivateBars(int fActive) override;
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
    JnDiagNode* pkGetSelected() const { return m_pSelected; }

private:
    std::vector<std::unique_ptr<JnDiagNode>> m_nodes;
    JnDiagNode* m_pSelected = nullptr;
};
