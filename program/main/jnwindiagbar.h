// The "Diagram" tool bar with its zoom box: an editable list of zoom percentages that
// follows the active diagram window and sets its zoom when the user picks or types a value.
#pragma once

#include "winbase/main/jnwintoolbar.h"

#include <QComboBox>

class QAction;
class JnWinDiagBar;

class JnWinDiagZoomBox : public QComboBox {
public:
    static constexpr int kMaxText = 4;

    explicit JnWinDiagZoomBox(JnWinDiagBar& bar, QWidget* pParent);
    // The box's own handling of a key before its edit sees it: true when consumed.
    bool PreTranslateMessage(QKeyEvent* pEvent);

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override;

private:
    JnWinDiagBar& m_bar;
};

class JnWinDiagBar : public JnWinToolBar {
public:
    JnWinDiagBar(Window* pParent, CvID id, ResID res);
    // Makes the zoom box, "100%" and disabled; 1 on success.
    int Init();
    // Sets the active diagram window's zoom from a text such as "75%".
    void ApplyZoomText(const char* pszText);
    JnWinDiagZoomBox* pkGetZoomBox() const { return m_pZoomBox; }
    int fIsVertical() const { return m_fVertical; }
    void SetHorizontalLayout();
    void SetVerticalLayout();
    // Active: the buttons as the active diagram window says (JnWinDiagram::UpdateBar); else
    // every button disabled.
    void EnableDiagramCommands(int fActive);
    // The Find button that stands in the box's place while the bar is upright.
    void EnableUprightFind(int fEnable);
    QAction* pkGetUprightFind() const { return m_pFindAction; }

private:
    JnWinDiagZoomBox* m_pZoomBox = nullptr;
    QAction* m_pBoxAction = nullptr;
    QAction* m_pFindAction = nullptr;
    int m_fVertical = 0;
};
