// The name of the object behind a new diagram node: typed, or for a System node chosen among
// the allowed values; OK finds the object, or creates it where the tool options allow.
#pragma once

#include "winbase/dialogs/jnwindialog.h"

#include "platform/rygui/rycontrol.h"

class JnObj;
class JnWinDiagram;
class JnDiagramNode;

class JnWinNodeNameDialog : public JnWinDialog {
public:
    // The longest name taken from the edit.
    static constexpr int kMaxName = 255;

    JnWinNodeNameDialog(JnDiagramNode* pNode, JnWinDiagram* pDiagram);
    void OKed() override;
    // The object found or made; null after Cancel, or when another node already shows it.
    JnObj* pkGetResult() const { return m_pResult; }

private:
    void FillValues();

    JnDiagramNode* m_pNode;
    JnWinDiagram* m_pDiagram;
    SingleLineEdit m_name;
    ComboBox m_values;
    JnObj* m_pScope = nullptr;
    int m_fSystem = 0;
    JnObj* m_pResult = nullptr;
};
