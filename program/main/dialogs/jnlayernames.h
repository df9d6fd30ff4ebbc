// The diagram's layers dialog (the four names and which layers are visible) and its page
// layout dialog (how many printer pages the diagram spans across and down). Both run in
// their constructors and say through the need-update flag whether anything changed.
#pragma once

#include "winbase/dialogs/jnwindialog.h"

#include "platform/rygui/rycontrol.h"

class JnWinDiagram;

class JnLayerNames : public JnWinDialog {
public:
    explicit JnLayerNames(JnWinDiagram* pDiagram);
    void OKed() override;
    void Pressed(int iControlId) override;

private:
    JnWinDiagram* m_pDiagram;
    CheckBox m_visible[4];
    SingleLineEdit m_name[4];
};

class JnWinDiagPageOpt : public JnWinDialog {
public:
    static constexpr int kMinPages = 1;
    static constexpr int kMaxPages = 9;

    explicit JnWinDiagPageOpt(JnWinDiagram* pDiagram);
    void OKed() override;
    void Pressed(int iControlId) override;

private:
    JnWinDiagram* m_pDiagram;
    IntegerEdit m_across;
    IntegerEdit m_down;
};
