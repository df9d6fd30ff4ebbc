// The parameter list of the source code object window: the object's parameter fields numbered
// as the text's placeholders write them, a double click that writes a placeholder at the
// caret, Delete that removes parameters and renumbers the placeholders in the text, and fields
// dropped on it that become parameters.
#pragma once

#include <QTreeWidget>

#include <string>

class CChildFrame;
class CRySrCEditView;
class JnTriple;

// "&(<n>:)": the placeholder of parameter n.
std::string SrcPlaceholder(int iNumber);
// The text after parameter i (from 1) is removed: its placeholders become "&(Removed:)" and
// those of i + 1 up to iLast each take the number before their own. Answers how many
// placeholders of i were replaced.
int RenumberPlaceholders(std::string& strText, int i, int iLast);

class RyParamView : public QTreeWidget {
public:
    explicit RyParamView(QWidget* pParent = nullptr);

    void SetParent(CChildFrame* pWindow) { m_pWindow = pWindow; }
    void SetEditView(CRySrCEditView* pView) { m_pEditView = pView; }
    void SetReadOnly(int fReadOnly) { m_fReadOnly = fReadOnly; }
    int fIsReadOnly() const { return m_fReadOnly; }

    // The small images of the items: bitmap 3155, lime made clear.
    void SetImages();
    // Empties the list.
    void DeleteAllItems() { clear(); }
    // A parameter at the end: its text and the triple that links it (null when inherited).
    void AddParam(const std::string& strText, JnTriple* pTriple);
    int iGetCount() const { return topLevelItemCount(); }
    std::string strGetText(int i) const;
    JnTriple* pkGetTriple(int i) const;

    // The placeholder of the item under the point at the caret; nothing when read-only.
    void OnLButtonDblClk(QPoint pt);
    // Delete removes the selected parameters; nothing when read-only.
    void OnKeyDown(int iKey);

protected:
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    void DeleteSelected();

    CChildFrame* m_pWindow = nullptr;
    CRySrCEditView* m_pEditView = nullptr;
    int m_fReadOnly = 0;
};
