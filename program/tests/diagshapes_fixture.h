// A diagram window over an entity of a model opened by the program, and the node and link
// elements its shapes are made of, for the tests of the diagram shapes.
#pragma once

#include "program/tests/testdiagram.h"
#include "program/tests/programfixture.h"

#include "program/diagram/jndiagframe.h"
#include "program/diagram/jndiagramnode.h"
#include "program/diagram/link/jndiagramlink.h"
#include "program/main/jnwinmdi.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

#include <memory>
#include <vector>

class DiagShapeTest : public OpenedProgramTest {
protected:
    void TearDown() override
    {
        if (m_pDiagram) {
            m_pDiagram->ClearChanged();
            m_pDiagram->CloseWindow();
            frame().CleanUpWindows();
        }
        m_elems.clear();
        if (m_pApp->pkLocalMdl) m_pApp->pkLocalMdl->ClearChanged();
        StartedProgramTest::TearDown();
    }
    JnWinDiagram& Diagram()
    {
        if (!m_pDiagram) {
            m_pDiagram = new TestDiagram(ModelObjects::Obj("Customer"));
            m_pApp->pkLocalMdl->ClearChanged();
        }
        return *m_pDiagram;
    }
    // A node element of the shape (0 box, 1 rounded, 2 ellipse), brush and layer.
    JnDiagramElem* NodeElem(int iShape, int iBrush = 0, int iLayer = 0)
    {
        auto pElem = std::make_unique<JnDiagramElem>("Entity", "", 0x7F0000 + static_cast<LONG>(m_elems.size()), 1);
        pElem->SetNode(nullptr, nullptr, iBrush, iShape, 0, static_cast<short>(iLayer));
        m_elems.push_back(std::move(pElem));
        return m_elems.back().get();
    }
    JnDiagramElem* CommentElem()
    {
        JnDiagramElem* pElem = NodeElem(0);
        pElem->SetComment(1);
        return pElem;
    }
    // A link element: arrow kind, orthogonal, child to parent.
    JnDiagramElem* LinkElem(int iArrow = 0, int fRect = 0, int iChildToParent = 0)
    {
        auto pElem = std::make_unique<JnDiagramElem>("owned by", "", 0x7F0100 + static_cast<LONG>(m_elems.size()), 0);
        pElem->SetLink(nullptr, static_cast<ArrowType>(iArrow), fRect, 0, 0, iChildToParent, 0);
        m_elems.push_back(std::move(pElem));
        return m_elems.back().get();
    }
    // A shown node at exactly the given box (its property set too).
    JnDiagramNode* Node(JnDiagramElem* pElem, int x, int y, int cx, int cy, JnDiagramNode* pParent = nullptr,
                        const char* pszText = "")
    {
        auto* pNode = new JnDiagramNode(pElem, x, y, &Diagram(), nullptr, pParent, nullptr);
        pNode->SetGeometry(x, y, cx, cy);
        pNode->SetText(pszText);
        pNode->Show(0);
        return pNode;
    }
    JnDiagramLink* Link(JnDiagramElem* pElem, JnDiagramNode* pSource, JnDiagramNode* pTarget, int x, int y)
    {
        auto* pLink = new JnDiagramLink(pElem, x, y, pSource, pTarget, &Diagram(), nullptr, nullptr);
        pLink->Show(0);
        return pLink;
    }
    // The scene's area drawn on white.
    QImage Render(const QRect& area)
    {
        QImage image(area.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        Diagram().pkGetScene()->render(&painter, QRectF(0, 0, area.width(), area.height()), QRectF(area));
        return image;
    }

    JnWinDiagram* m_pDiagram = nullptr;
    std::vector<std::unique_ptr<JnDiagramElem>> m_elems;
};
