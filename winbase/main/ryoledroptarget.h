// Drops from other programs: a window's drop target routes the drag over it to the child
// target under the pointer, and hands that child the dropped data as text (plain text, or
// the names of dropped files, one a line).
#pragma once

#include "platform/ryguicore/rygdi.h"
#include "platform/rygui/rywindow.h"

#include <QPointer>

#include <memory>
#include <string>
#include <vector>

class QMimeData;

// What a drop would do.
enum : DWORD {
    DROPEFFECT_NONE = 0,
    DROPEFFECT_COPY = 1,
    DROPEFFECT_MOVE = 2,
};

class RyOleDragDropObj {
public:
    virtual ~RyOleDragDropObj() = default;
    virtual void Attach(HWND hWnd) { m_hWnd = hWnd; }
    // Whether the window exists, is visible and its rectangle holds the screen point.
    virtual int HitTest(POINT ptScreen);
    Window* pGetCWnd() const { return Window::FromHandle(m_hWnd.data()); }
    HWND hGetWnd() const { return m_hWnd.data(); }

private:
    QPointer<QWidget> m_hWnd;
};

class RyOleDropTarget : public RyOleDragDropObj {
public:
    RyOleDropTarget();
    ~RyOleDropTarget() override;

    // The child target's answers; the base takes everything and does nothing with it.
    virtual int DragEnter() { return 1; }
    virtual void DragLeave() {}
    virtual int DragOver() { return 1; }
    virtual int Drop() { return 1; }
    virtual void GetData(const char*) {}

    // Also makes the window take drops from other programs.
    void Attach(HWND hWnd) override;
    // The children are not owned.
    void AddChild(RyOleDropTarget* pChild) { m_children.push_back(pChild); }
    // The dropped data becomes the text handed to GetData.
    void GetOleData(const QMimeData* pData);
    const std::string& rkGetText() const { return m_strText; }

    // The drag over the window, the point in its client units.
    DWORD OnDragEnter(POINT pt);
    DWORD OnDragOver(POINT pt);
    void OnDragLeave();
    int OnDrop(const QMimeData* pData, DWORD dwEffect, POINT pt);

private:
    class Filter;
    RyOleDropTarget* pkChildAt(POINT pt);

    std::vector<RyOleDropTarget*> m_children;
    std::string m_strText;
    RyOleDropTarget* m_pCurrent = nullptr;
    std::unique_ptr<Filter> m_pFilter;
};
