// The panel library's level of the library callback chain: it opens panel and report
// editors for every library and appends the two operations that only the application can
// carry out for panels. The action diagram library's level derives from it.
#pragma once

#include "winbase/main/rywinbasecallbacks.h"

class JnTripleEditor;

class RyPanelDllCallbacks : public RyWinBaseDllCallbacks {
public:
    RyPanelDllCallbacks();
    RyPanelDllCallbacks(const RyPanelDllCallbacks& other);
    RyPanelDllCallbacks& operator=(const RyPanelDllCallbacks& other);
    ~RyPanelDllCallbacks() override;

    // Opens the designer of the panel, report or page, or brings its open designer forward.
    void pkCreateWinPnlRpt(JnPnlObj* pPanel) override;

    // Makes the model editor show the objects; the last argument is not used.
    virtual void ShowTripleEditorObjects(JnTripleEditor* pEditor, JnContainer<JnObj>& objects, int iUnused) = 0;
    // Whether the program runs a batch import from its command line.
    virtual int fIsBatchImport() = 0;
};
