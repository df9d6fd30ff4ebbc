// The source code object window: the editor window of a source code or message object's text,
// its source view in a splitter with the object's parameter list, the text loaded from the
// model and saved back into it, the source type that chooses the colouring, the edit, search,
// colour and print commands of its menu.
#pragma once

#include "winbase/main/jnwinlpeditor.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>

class CRySrcEditDoc;
class CRySrCEditView;
class JnObj;
class QSplitter;
class RyParamView;

class CChildFrame : public JnWinLargePropEditor {
public:
    CChildFrame(Window* pParent, JnObj* pObj);
    ~CChildFrame() override;

    CRySrcEditDoc& Document() { return *m_pDoc; }
    CRySrCEditView& View() { return *m_pView; }
    RyParamView& Params() { return *m_pParams; }
    QSplitter* Splitter() const { return m_pSplitter; }
    JnObj* GetObjectA() { return pkGetObject(); }
    // The command of the current source type.
    int iGetSourceType() const { return m_iSourceType; }
    // The name of the object's script engine, empty when it has none.
    const std::string& strGetScriptEngine() const { return m_strScriptEngine; }

    // Inserts the text at the view's caret as one operation; the selection stays.
    void ReplaceSelected(const char* pszText);
    void RefreshView();
    // Fills the parameter list from the model and reads the script engine.
    void BuildParams();
    // The colours dialog, modal.
    void OnOptionsColors();

    int fSave() override;
    void PrintView() override;
    void ActivateBars(int fActive) override;
    void SetWindowCaption() override;
    void Refresh() override;
    void MenuInit(MenuInitEvt& evt) override;
    void MenuCommand(MenuCommandEvt& evt) override;
    void Activate(Event& evt) override;
    void EditChange(ControlEvt& evt) override;
    void FocusChange(FocusChangeEvt& evt) override;
    void Close(Event& evt) override;
    // Fields dropped on the parameter list become parameters.
    int fCanDrop(POINT pt) override;
    int fDrop(POINT pt) override;

    // The profile key of the splitter's sizes for the object's type and the layout; empty for
    // an object of another type.
    std::string SplitterKey() const;

private:
    // The sizes of the two panes: the stored ones when they fit the window, else three
    // quarters and one quarter of its client height (stacked) or width.
    void RestoreSplitterSizes();
    void StoreSplitterSizes();

    std::unique_ptr<CRySrcEditDoc> m_pDoc;
    CRySrCEditView* m_pView = nullptr;
    RyParamView* m_pParams = nullptr;
    // The panes while their widgets live: the view goes before the document it observes.
    QPointer<QWidget> m_pViewWidget;
    QPointer<QWidget> m_pParamsWidget;
    QPointer<QObject> m_pWatch;
    QSplitter* m_pSplitter = nullptr;
    int m_fStacked = 0;
    int m_fSizesPending = 1;
    std::string m_strScriptEngine;
    int m_iSourceType;
};

// The open window of the object brought to the top, else a new one; null when the object may
// not be edited in an editor window.
Window* JnOpenSourceEditor(JnObj* pObj);
