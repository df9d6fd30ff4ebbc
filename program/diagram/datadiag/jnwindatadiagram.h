// The data diagram editor: the diagram of a diagram object, whose nodes are model objects and
// whose links are model triples of its diagram type's elements; and its hidden twin, which
// the model import uses to rebuild and save stored diagrams without a window on the screen.
#pragma once

#include "program/diagram/jndiagframe.h"

#include "winbase/controls/jnitembox.h"
#include "winbase/dialogs/jnwindialog.h"

#include <map>
#include <string>
#include <unordered_map>
#include <utility>

class JnDiagramType;
class JnDiagramElem;
class JnLargeProperty;

// What both data diagrams share: the elements the Create commands chose, and how the shapes
// are made and loaded.
// The diagram takes the type: its id and the layer names and abbreviations of its description.
void TakeDiagramType(JnWinDiagram& window, JnDiagramType* pType);

class JnDataDiagramShapes {
public:
    explicit JnDataDiagramShapes(JnWinDiagram* pWindow) : m_pWindow(pWindow) {}

    void SelectCreateElement(unsigned uCommandId);
    JnDiagramNode* pkCreateNode(int x, int y, JnDiagramNode* pParent, JnDiagramElem* pElem,
                                const JnDiagNodeRecord* pRecord, JnObj* pObj);
    JnDiagramLink* pkCreateLink(JnDiagramElem* pElem, int x, int y, JnDiagramNode* pFrom, JnDiagramNode* pTo,
                                JnTriple* pTriple, int fNeedVerb);
    JnDiagramNode* pkLoadNode(const JnDiagNodeRecord& record, JnDiagramNode* pParent);
    JnDiagramLink* pkLoadLink(const JnDiagLinkRecord& record);
    // Properties 1 to 5 made when missing; property 5 set to 1.
    void AddDisplayProperties(int fResetValues);
    // The window's flags from properties 1 to 4 (missing counts as off).
    void ApplyDisplayProperties();

    JnDiagramElem* pNodeElem = nullptr;
    JnDiagramElem* pLinkElem = nullptr;

private:
    // The object of the parent entity's resolved key (virtual attribute) of the surrogate;
    // null when none. The entity's attributes are indexed once for as long as the model
    // stays as it was.
    JnObj* pAttributeObject(JnDiagramNode* pParent, LONG lSurrogate, int fKeys);

    JnWinDiagram* m_pWindow;
    struct AttributeIndex {
        int iChangeCount = -1;
        std::map<std::pair<JnObj*, int>, std::unordered_map<LONG, JnObj*>> byEntity;
    };
    AttributeIndex m_attributes;
};

// "Select Diagram Type": the diagram types of the local model's group model by name.
class JnWinAskForTypeDialog : public JnWinDialog {
public:
    explicit JnWinAskForTypeDialog(Window* pParent);
    void OKed() override;
    void Pressed(int iControlId) override;
    JnDiagramType* pkGetType() const { return m_pType; }

private:
    ItemBox<ListBox, JnDiagramType> m_list;
    JnDiagramType* m_pType = nullptr;
};

// "Diagram Type Information": the type's elements, kind, name and description.
class JnWinHgrid;

class JnWinDgmInfoDialog : public JnWinDialog {
public:
    JnWinDgmInfoDialog(Window* pParent, JnDiagramType* pType);
    ~JnWinDgmInfoDialog() override;
    // The rows, in the order shown.
    static std::vector<std::string> Rows(JnDiagramType* pType);
    JnWinHgrid* pkGetGrid() const { return m_pGrid.get(); }

private:
    std::unique_ptr<JnWinHgrid> m_pGrid;
};

class JnWinDataDiagram : public JnWinDiagram {
public:
    // Opens the editor on the diagram property: loads it, asks for a type when it has none
    // (the window closes itself when none is chosen) and builds the element menus.
    explicit JnWinDataDiagram(JnLargeProperty* pProp);

    void SelectCreateElement(unsigned uCommandId) override { m_shapes.SelectCreateElement(uCommandId); }
    JnDiagramNode* pkCreateNode(int x, int y, JnDiagramNode* pParent, JnDiagramElem* pElem,
                                const JnDiagNodeRecord* pRecord, JnObj* pObj) override
    {
        return m_shapes.pkCreateNode(x, y, pParent, pElem, pRecord, pObj);
    }
    JnDiagramLink* pkCreateLink(JnDiagramElem* pElem, int x, int y, JnDiagramNode* pFrom, JnDiagramNode* pTo,
                                JnTriple* pTriple) override
    {
        return m_shapes.pkCreateLink(pElem, x, y, pFrom, pTo, pTriple, 0);
    }
    JnDiagramElem* pkGetCreateNodeElem() override { return m_shapes.pNodeElem; }
    JnDiagramElem* pkGetCreateLinkElem() override { return m_shapes.pLinkElem; }
    JnDiagramNode* pkLoadNode(const JnDiagNodeRecord& record, JnDiagramNode* pParent) override
    {
        return m_shapes.pkLoadNode(record, pParent);
    }
    JnDiagramLink* pkLoadLink(const JnDiagLinkRecord& record) override { return m_shapes.pkLoadLink(record); }

    // "<Diagram> - <type>: <object> <(Read-Only)>".
    void SetWindowCaption() override;
    // The diagram type from the "Select Diagram Type" dialog; its layer names taken from its
    // description. 0 when none was chosen (the window is asked to close).
    int AskDiagramType();
    // The element items of the type in the popups' creation submenus, in place of the
    // placeholders; "owned by" is never a recursive link.
    void BuildElementMenus();
    // View > Layers 1-4 checked by the layer check flags.
    void CheckLayerItems();
    int fCanDelete();

private:
    JnDataDiagramShapes m_shapes{this};
};

// The editor without a window on the screen.
class RyDataDiagram : public JnWinDiagram {
public:
    explicit RyDataDiagram(JnLargeProperty* pProp);

    void SelectCreateElement(unsigned uCommandId) override { m_shapes.SelectCreateElement(uCommandId); }
    JnDiagramNode* pkCreateNode(int x, int y, JnDiagramNode* pParent, JnDiagramElem* pElem,
                                const JnDiagNodeRecord* pRecord, JnObj* pObj) override
    {
        return m_shapes.pkCreateNode(x, y, pParent, pElem, pRecord, pObj);
    }
    JnDiagramLink* pkCreateLink(JnDiagramElem* pElem, int x, int y, JnDiagramNode* pFrom, JnDiagramNode* pTo,
                                JnTriple* pTriple) override
    {
        return m_shapes.pkCreateLink(pElem, x, y, pFrom, pTo, pTriple, 1);
    }
    JnDiagramElem* pkGetCreateNodeElem() override { return m_shapes.pNodeElem; }
    JnDiagramElem* pkGetCreateLinkElem() override { return m_shapes.pLinkElem; }
    JnDiagramNode* pkLoadNode(const JnDiagNodeRecord& record, JnDiagramNode* pParent) override
    {
        return m_shapes.pkLoadNode(record, pParent);
    }
    JnDiagramLink* pkLoadLink(const JnDiagLinkRecord& record) override { return m_shapes.pkLoadLink(record); }

    // The stored diagram with its display properties; no type asked for, no menus.
    void LoadDiagram();
    // Properties 1 to 5 from the window's flags, then the diagram saved to its property.
    int fSaveDiagram();
    // Closes the window at once.
    void CloseNow();

private:
    JnDataDiagramShapes m_shapes{this};
};

// The open editor of the diagram object brought to the top, else a new one on its diagram
// property; null when the object has none.
Window* OpenDataDiagram(JnObj* pDiagram);
