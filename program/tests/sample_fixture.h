// A copy of the bundled sample, its local and its group model, in the test's folder, for the
// program started in process.
#pragma once

#include "program/tests/programfixture.h"

#include <memory>
#include <string>

class JnObj;
class JnWinGenList;
class JnWinGrpMdlWin;
class JnWinMDIBase;
class Window;

class SampleTest : public ProgramTest {
protected:
    void SetUp() override;

    // The copy of the sample's model file, with its build file beside it.
    std::string Model() const { return m_dir.File("ORDERS.mdl"); }
    std::string BuildFile() const { return m_dir.File("ORDERS.bld"); }
    // The copy of the sample's group model.
    std::string GroupModel() const { return m_dir.File("ORDERS"); }
    // Marks the object alone for the batches: every other object and list membership of the
    // open model is unmarked.
    static void MarkAloneForBatch(JnObj* pObj);
    // File > Login in the started program's frame, to the sample's group model as the user
    // without a password: the group model window it opens.
    JnWinGrpMdlWin* LogInByMenu(JnWinMDIBase* pFrame, const char* pszUser = "DEVELOPER");
    // Generate and Build (Ctrl+G's command) in the started program's frame: the list it opens.
    static JnWinGenList* OpenGenListByCommand(JnWinMDIBase* pFrame);
    // The window's picture with its lists scrolled to their tops, saved in the pictures'
    // folder under the name; 0 when it could not be saved.
    static int fGrabFromTop(Window& window, const char* pszFile);
};

// The program started on the sample with a profile of the test's own, logged in to the group
// model through File > Login; the group model window, the model and the program are closed
// at the end.
class LoggedInSampleTest : public SampleTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Starts the program on the sample and logs in as the user: the group model window.
    JnWinGrpMdlWin* Start(const char* pszUser = "ADMIN");
    // Closes the group model window unchanged, the local model and the program.
    void Stop();

    std::unique_ptr<JnProgramApp> m_pApp;
};
