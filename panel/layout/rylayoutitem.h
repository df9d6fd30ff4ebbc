// The default layout engine of Windows panels and pages: a tree of layout items, one per
// element that takes part, measured and placed in one recursive pass and written back to the
// elements (positions 0, visible flags 32, column widths 91 or 46, laid-out marks 152) when
// the tree is deleted (docs/panel-model.md, "The default layout").
#pragma once

#include "panel/data/jnpnlelem.h"

#include "platform/ryguicore/rygdi.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class JnPanel;

// The engine's settings: 23 numbers, -1 where the value comes from the parent's settings.
struct RyLayoutSettings {
    enum Field : int {
        kVerticalRegions,
        kWrap,
        kAvailWidth,
        kAvailHeight,
        kAlignLeft,
        kButtonLayout,
        kDirection,
        kPanelItem,
        kLabelVirtuals,
        kRepositionVirtuals,
        kUnit,
        kStartX,
        kStartY,
        kRegionSpacingX,
        kRegionSpacingY,
        kFieldSpacingX,
        kFieldSpacingY,
        kButtonSpacingX,
        kButtonSpacingY,
        kLabelDataGap,
        kDataLabelGap,
        kLeftLabelWidth,
        kReset,
        kCount
    };
    RyLayoutSettings() { v.fill(-1); }
    int32_t& operator[](Field f) { return v[static_cast<size_t>(f)]; }
    int32_t operator[](Field f) const { return v[static_cast<size_t>(f)]; }
    // Every -1 takes the parent's value; the pairs are taken as pairs when their first member
    // is -1.
    void Inherit(const RyLayoutSettings& parent);

    std::array<int32_t, kCount> v;
};

class RyLayoutItem {
public:
    explicit RyLayoutItem(JnPnlElem* pElem);
    RyLayoutItem(const RyLayoutItem&) = delete;
    RyLayoutItem& operator=(const RyLayoutItem&) = delete;
    // Writes the item's position back, then deletes the children.
    virtual ~RyLayoutItem();

    // Places the children from (x + padLeft, y + padTop), vertically or horizontally, with the
    // gaps; the extent in out, the children's positions relative to the item's origin.
    virtual void Arrange(RECT& out, const RyLayoutSettings* pParent, int x, int y, int padLeft, int padTop,
                         int padRight, int padBottom, int gapX, int gapY, int fHorizontal);
    // The item's extent with its top-left at (x, y), its children placed.
    virtual void LayoutAt(RECT& out, const RyLayoutSettings* pParent, int x, int y);
    virtual void LoadSettings() {}
    virtual void CreateChildItems() {}
    virtual int fIsVirtualField() { return 0; }

    JnPnlElem* pkGetElement() const { return m_pElem; }
    RyLayoutSettings& rkGetSettings() { return m_settings; }
    const std::vector<std::unique_ptr<RyLayoutItem>>& rkGetChildren() const { return m_children; }
    void AddChild(RyLayoutItem* pItem) { m_children.emplace_back(pItem); }
    int iGetX() const { return m_x; }
    int iGetY() const { return m_y; }
    void SetPosition(int x, int y)
    {
        m_x = x;
        m_y = y;
    }
    int fIsPlaced() const { return m_x != -1 || m_y != -1; }
    void SetKeepPosition(int f) { m_fKeepPosition = f; }

protected:
    // The base write-back: the own position removed on reset, then set when the element's
    // position is derived or on reset.
    void WritePosition();

    JnPnlElem* m_pElem;
    std::vector<std::unique_ptr<RyLayoutItem>> m_children;
    RyLayoutSettings m_settings;
    int m_x = -1;
    int m_y = -1;
    int m_cx = 0;
    int m_cy = 0;
    int m_fSizeFound = 0;
    int m_fKeepPosition = 0;
    int m_fWritten = 0;
};

class RyPanelLayoutItem : public RyLayoutItem {
public:
    RyPanelLayoutItem(JnPanel* pPanel, int fCreateChildren, int fReset);
    ~RyPanelLayoutItem() override;
    void LayoutAt(RECT& out, const RyLayoutSettings* pParent, int x, int y) override;
    void LoadSettings() override;
    void CreateChildItems() override;

private:
    int m_iWorkWidth = 0;
    int m_iWorkHeight = 0;
    std::vector<std::unique_ptr<RyLayoutItem>> m_buttons;
};

class RyRegionLayoutItem : public RyLayoutItem {
public:
    RyRegionLayoutItem(JnPnlElem* pRegion, int fCreateChildren);
    ~RyRegionLayoutItem() override;
    void LayoutAt(RECT& out, const RyLayoutSettings* pParent, int x, int y) override;
    void LoadSettings() override;
    void CreateChildItems() override;
    virtual void LayoutAtWithReset(RECT& out, const RyLayoutSettings* pParent, int x, int y, int fReset);

private:
    int m_left = 0;
    int m_top = 0;
    int m_right = 0;
    int m_bottom = 0;
    int m_fMarkDone = 0;
};

class RyGridRegionLayoutItem : public RyLayoutItem {
public:
    RyGridRegionLayoutItem(JnPnlElem* pRegion, int fCreateChildren);
    void LayoutAt(RECT& out, const RyLayoutSettings* pParent, int x, int y) override;
    void CreateChildItems() override;
    virtual void LayoutAtWithReset(RECT& out, const RyLayoutSettings* pParent, int x, int y, int fReset);
};

class RyFieldLayoutItem : public RyLayoutItem {
public:
    explicit RyFieldLayoutItem(JnPnlElem* pField);
    ~RyFieldLayoutItem() override;
    void LayoutAt(RECT& out, const RyLayoutSettings* pParent, int x, int y) override;
    void CreateChildItems() override;

protected:
    std::unique_ptr<RyLayoutItem> m_pLeft;
    std::unique_ptr<RyLayoutItem> m_pTop;
    std::unique_ptr<RyLayoutItem> m_pRight;
    int m_left = 0;
    int m_top = 0;
    int m_right = 0;
    int m_bottom = 0;
};

class RyVirtualFieldLayoutItem : public RyFieldLayoutItem {
public:
    explicit RyVirtualFieldLayoutItem(JnPnlElem* pField) : RyFieldLayoutItem(pField) {}
    void LayoutAt(RECT& out, const RyLayoutSettings* pParent, int x, int y) override;
    int fIsVirtualField() override { return 1; }
};

class RyGridFieldLayoutItem : public RyLayoutItem {
public:
    explicit RyGridFieldLayoutItem(JnPnlElem* pField);
    ~RyGridFieldLayoutItem() override;
    void LayoutAt(RECT& out, const RyLayoutSettings* pParent, int x, int y) override;

private:
    int m_iColumnWidth = 0;
};

class RyLabelLayoutItem : public RyLayoutItem {
public:
    explicit RyLabelLayoutItem(JnPnlElem* pLabel);
    ~RyLabelLayoutItem() override;
    void LayoutAt(RECT& out, const RyLayoutSettings* pParent, int x, int y) override;
    int fIsVisible() const { return m_fVisible; }
    void SetVisible(int f) { m_fVisible = f; }

private:
    int m_fVisible = 1;
};

class RyDataLayoutItem : public RyLayoutItem {
public:
    explicit RyDataLayoutItem(JnPnlElem* pData);
};

class RyButtonLayoutItem : public RyLayoutItem {
public:
    explicit RyButtonLayoutItem(JnPnlElem* pButton) : RyLayoutItem(pButton) {}
    ~RyButtonLayoutItem() override;
};

// The bar heights the working area loses when the main frame has no bars of its own, and the
// window metrics it uses (docs/panel-model.md).
inline constexpr int kLayoutToolBarHeight = 32;
inline constexpr int kLayoutStatusBarHeight = 18;
inline constexpr int kLayoutCaptionHeight = 19;
inline constexpr int kLayoutBorderHeight = 1;
inline constexpr int kLayoutMenuHeight = 19;
