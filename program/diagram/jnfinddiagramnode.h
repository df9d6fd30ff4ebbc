// The "Find Node" dialog of a diagram window: the diagram's nodes with stored objects, by
// their texts; OK brings the chosen one into view and selects it or gives it the focus.
#pragma once

#include "winbase/dialogs/jnwindialog.h"

#include "platform/rygui/rycontrol.h"
#include "winbase/controls/jnitembox.h"

#include <string>

class JnWinDiagram;
class JnDiagramNode;

class JnFindDiagramNode : public JnWinDialog {
public:
    // Runs the dialog over the diagram window.
    explicit JnFindDiagramNode(JnWinDiagram* pDiagram);
    // "<object type of the node's element> - <object's name>".
    static std::string NodeText(const JnDiagramNode& node);
    void OKed() override;
    // Choosing an entry; double-clicking one chooses it and presses OK.
    void ListBoxSel(ControlEvt& evt) override;
    void ListBoxClk(ControlEvt& evt) override;

private:
    JnWinDiagram* m_pDiagram;
    // The nodes, sorted by their texts without case.
    ItemBox<ListBox, JnDiagramNode> m_list;
    CheckBox m_select;
};
