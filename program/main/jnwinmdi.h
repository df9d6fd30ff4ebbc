// The program's main frame: the frame base with the metamodel it creates, the life cycle
// of the local model and the caption that names the open model.
#pragma once

#include "winbase/main/jnwinmdibase.h"

class JnWinMDI : public JnWinMDIBase {
public:
    // Creates the metamodel into the application, then creates and shows the window.
    explicit JnWinMDI(const char* pszHelpFile = nullptr);
    // Deletes the application's open local model.
    ~JnWinMDI() override;

    // With a model open and no text: "<model title> - <product name>".
    void SetWindowCaption(const char* pszCaption) override;

    // Opens the named model as the application's: a name without '.' gets ".MDL"; on a lock,
    // open or version failure no model stays open. The file dialog for a null name is not
    // built yet: nothing opens.
    void OpenLocalMDL(const char* pszFile) override;
    // Deletes the application's local model and names no model in the caption.
    void DeleteLocalMDL() override;
    // Closes the open model; non-zero when none stays open. Until the save question is
    // built, a changed model is kept.
    int fCloseLocalMDL(int fAsk) override;
};
