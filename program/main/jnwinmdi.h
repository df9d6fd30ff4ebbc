// The program's main frame: the frame base with the metamodel it creates, the tool bars of
// the workbench, the life cycle of the local model (new, open, save, close, auto-save), the
// caption that names the open model, and the main menu's commands and states.
#pragma once

#include "winbase/main/jnwinmdibase.h"

#include <cstdint>
#include <set>
#include <string>

class JnWinMDI : public JnWinMDIBase {
public:
    // Creates the metamodel into the application, then creates and shows the window.
    // fSplash: whether the frame shows the splash window (no batch does).
    explicit JnWinMDI(const char* pszHelpFile = nullptr, int fSplash = 1);
    // Deletes the application's open local model as DeleteLocalMDL does.
    ~JnWinMDI() override;

    // With a model open and no text: "<model title> - <product name>".
    void SetWindowCaption(const char* pszCaption) override;
    // Saves a changed model on the auto-save timer, unless the frame is minimised or no
    // window of the program is active: then the timer is asked to fire again soon.
    void AutoSave() override;
    // The frame base's, then the palettes' diagram images.
    void RefreshDiagrams() override;
    void RefreshDazuzidavos() override;

    // Closes the open model (asking to save a changed one) and asks whether to log on to a
    // group model; the login and configuration dialogs come with the group model's
    // administration, so no new model is made yet.
    void NewLocalMDL() override;
    // Opens the named model as the application's; null asks for the file. A name with a
    // refused character asks again; a name without '.' gets ".MDL"; a name longer than 259
    // characters is refused. The current model is closed first (asking to save a changed
    // one); on a lock, open or version failure no model stays open.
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
    // Opens a page of "QZ on the Web" (commands 33353 to 33357) from the help folder.
    void RunURL(unsigned uId) override;
    // With hidden object browsers the question of the palette manager; otherwise, or when
    // the user wants one more, a new object browser. 1 when hidden ones were shown again.
    int CreateNewBrowser() override;
    // The closed object browsers go, then the statement tables no diagram uses.
    void CleanUpPalettes() override;
    // An open model editor without a focus object, else a new one waiting for its objects.
    JnTripleEditor* pkFindInspector(JnWinMDIChild* pAsking) override;

    // The desktop's log-out and colour changes; everything else goes to the frame base.
    LRESULT Dispatch(Event& evt) override;
    // The frame closes only once the model is closed (asking to save a changed one) and
    // every editor agreed.
    long QueryClose(Event& evt) override;
    void MouseButtonUp(MouseEvt& evt) override;
    void MouseDrag(MouseEvt& evt) override { MouseMove(evt); }
    // The commands of the File, View, Tools, Window and Help menus, from the frame's menu
    // and from every editor's.
    void MenuCommand(MenuCommandEvt& evt) override;
    // The add-in items, then the states of the commands by the open model and the settings;
    // last, the commands in unbuiltCommands are disabled.
    void MenuInit(MenuInitEvt& evt) override;

    // Closes the editors (with fAll also the group model's windows) once every one agreed;
    // 0 when one refused and nothing was closed.
    int fCloseAllChildren(int fAll);
    // Closes every editor before the configuration changes; 0 when one refused.
    int fCloseAllEditors();
    // The desktop session may end once the model and every editor are closed; the frame's
    // placement is stored then. 0 refuses.
    int fQueryEndSession();

    // The commands whose windows and dialogs come with subsystems not built yet.
    std::set<int> unbuiltCommands;

private:
    // The commands of subsystems not built yet, as the frame starts with them.
    static std::set<int> UnbuiltCommands();
    // The file dialog of opening or saving a model over the frame; "" when cancelled.
    RyString strAskModelFile(int fSave);
    // The tools that integer option 2 opens after Open and New.
    void OpenStartupTools();
    // The save question of a changed model; non-zero when the model may be closed.
    int fAskSaveChanges();
    // The Add-Ins popup of the menu, or the add-in items among its commands.
    void InitAddInItems(Menu* pMenu);
    // Starts add-in n with its parameters as arguments, or opens it when it is a document.
    void RunAddIn(int n);
    // Tools > Export > Full Action Diagram Export: each function's diagram as a text file in
    // a folder the user chooses.
    void FullActionDiagramExport();
    // Starts an outside tool unless the copy started last still runs.
    void LaunchTool(int32_t& pid, const char* pszProgram, int iRunningMsg);
    // Whether this instance owns the instance lock, taking it when it is free.
    int fOwnsInstanceMutex();

    // The outside tools started last: code library wizard, packager tool, web service
    // import tool.
    int32_t m_pidCodeLibWizard = 0;
    int32_t m_pidPackagerTool = 0;
    int32_t m_pidWebServiceTool = 0;
};

// Whether a model file name holds none of the characters a model name may not contain.
int fIsValidModelName(const char* pszName);
