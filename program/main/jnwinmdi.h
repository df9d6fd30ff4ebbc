// The program's main frame: the frame base with the metamodel it creates, the tool bars of
// the workbench, the life cycle of the local model (open, save, close) and the caption that
// names the open model.
#pragma once

#include "winbase/main/jnwinmdibase.h"

class JnWinMDI : public JnWinMDIBase {
public:
    // Creates the metamodel into the application, then creates and shows the window.
    explicit JnWinMDI(const char* pszHelpFile = nullptr);
    // Deletes the application's open local model as DeleteLocalMDL does.
    ~JnWinMDI() override;

    // With a model open and no text: "<model title> - <product name>".
    void SetWindowCaption(const char* pszCaption) override;

    // Opens the named model as the application's; null asks for the file. A name with a
    // refused character asks again; a name without '.' gets ".MDL". The current model is
    // closed first (asking to save a changed one); on a lock, open or version failure no
    // model stays open.
    void OpenLocalMDL(const char* pszFile) override;
    // Saves the open model, asking for its file when it is new or fSaveAs is set; the
    // changed editors are saved first. Non-zero on success.
    int SaveLocalMDL(int fSaveAs, int iMode) override;
    // Deletes the application's local model, releases its build options and names no model
    // in the caption.
    void DeleteLocalMDL() override;
    // Closes the open model; with fAsk a changed model asks whether to save it. Non-zero
    // when no model stays open.
    int fCloseLocalMDL(int fAsk) override;
    // The workbench's 34 tool bars, in their fixed order.
    void SetupAllToolBars() override;
    // The closed object browsers go, then the statement tables no diagram uses.
    void CleanUpPalettes() override;

    // The frame closes only once the model is closed (asking to save a changed one) and
    // every editor agreed.
    long QueryClose(Event& evt) override;

    // Closes the editors (with fAll also the group model's windows) once every one agreed;
    // 0 when one refused and nothing was closed.
    int fCloseAllChildren(int fAll);

private:
    // The file dialog of opening or saving a model over the frame; "" when cancelled.
    RyString strAskModelFile(int fSave);
    // The save question of a changed model; non-zero when the model may be closed.
    int fAskSaveChanges();
};

// Whether a model file name holds none of the characters a model name may not contain.
int fIsValidModelName(const char* pszName);
