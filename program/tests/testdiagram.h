// The least concrete diagram window of the tests: its shapes are plain nodes and links of the
// elements it is told about (or the model's), the objects those elements' types find.
#pragma once

#include "program/diagram/jndiagframe.h"
#include "program/diagram/jndiagramnode.h"
#include "program/diagram/link/jndiagramlink.h"

#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"

#include <unordered_map>

// Creating uses the elements a test has set in the two pointers, and loading looks up the element
// by the id in the record. Both ways end in plain JnDiagramNode and JnDiagramLink objects.
class TestDiagram : public JnWinDiagram {
public:
    using JnWinDiagram::JnWinDiagram;

    // Elements the window finds by id besides the model's.
    std::unordered_map<int32_t, JnDiagramElem*> Elements;
    // Null until a test sets them; the window hands them out unchanged when it is asked what to
    // create.
    JnDiagramElem* pNodeElem = nullptr;
    JnDiagramElem* pLinkElem = nullptr;
    unsigned uLastCreateCommand = 0;

    JnDiagramElem* pkElem(int32_t lId)
    {
        // An element of the test goes before one of the model with the same id. The result is null
        // when neither has it.
        auto it = Elements.find(lId);
        return it != Elements.end() ? it->second : GetDiagramElem(lId);
    }

    void SelectCreateElement(unsigned uCommandId) override { uLastCreateCommand = uCommandId; }
    JnDiagramNode* pkCreateNode(int x, int y, JnDiagramNode* pParent, JnDiagramElem* pElem,
                                const JnDiagNodeRecord* pRecord, JnObj* pObj) override
    {
        return new JnDiagramNode(pElem, x, y, this, pObj, pParent, pRecord);
    }
    JnDiagramLink* pkCreateLink(JnDiagramElem* pElem, int x, int y, JnDiagramNode* pFrom, JnDiagramNode* pTo,
                                JnTriple* pTriple) override
    {
        return new JnDiagramLink(pElem, x, y, pFrom, pTo, this, pTriple, nullptr);
    }
    JnDiagramElem* pkGetCreateNodeElem() override { return pNodeElem; }
    JnDiagramElem* pkGetCreateLinkElem() override { return pLinkElem; }
    JnDiagramNode* pkLoadNode(const JnDiagNodeRecord& record, JnDiagramNode* pParent) override
    {
        JnDiagramElem* pElem = pkElem(record.lElemId);
        if (!pElem) return nullptr;
        JnObj* pObj = nullptr;
        // A record with surObj 0 gives a node without an object. If an object is named but the
        // element's type cannot find it, the node is not loaded at all.
        if (record.surObj) {
            JnObjType* pType = pElem->pkGetType();
            pObj = pType ? pType->FindObject(record.surObj) : nullptr;
            if (!pObj) return nullptr;
        }
        return new JnDiagramNode(pElem, record.x, record.y, this, pObj, pParent, &record);
    }
    JnDiagramLink* pkLoadLink(const JnDiagLinkRecord& record) override
    {
        JnDiagramElem* pElem = pkElem(record.lElemId);
        // The ends are found among the shapes already in the window, so the nodes have to be
        // loaded before their links.
        JnDiagramNode* pFrom = pFindShape(record.iSourceId);
        JnDiagramNode* pTo = pFindShape(record.iTargetId);
        if (!pElem || !pFrom || !pTo) return nullptr;
        // The triple may be missing: with no id, or no object at the source, the link is still
        // made, with a null triple. A missing element or end, in contrast, drops the link.
        JnTriple* pTriple =
            record.surTriple && pFrom->pkGetObject() ? pFrom->pkGetObject()->pFindTriple(record.surTriple) : nullptr;
        return new JnDiagramLink(pElem, record.start.x, record.start.y, pFrom, pTo, this, pTriple, &record);
    }
};
