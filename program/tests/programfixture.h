// The program's tests in process: an application whose instance lock lies in the test's
// folder and whose splash wait runs on the test's clock, and local model files to open.
#pragma once

#include "program/main/jnprogramapp.h"

#include "repository/metadata/jnknowntypes.h"

#include "testsupport/tempdir.h"
#include "testsupport/testclock.h"

#include <gtest/gtest.h>

class JnLocalMdl;
class JnObj;
class JnTriple;

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

class ProgramTest : public testing::Test {
protected:
    void SetUp() override;

    std::unique_ptr<JnProgramApp> MakeApp(std::vector<std::string> args = {});
    // Saves a model of one user, version, level, language and variant, with the entities
    // Customer and Order, at the path in the test's folder, while the started application
    // has no model open; it has none afterwards either.
    std::string MakeModelFile(const std::string& strName = "orders.mdl");
    // That model, never saved, as the application's open model.
    JnLocalMdl* MakeNewModel();

    TempDir m_dir;
    TestClock m_clock;
};

class JnWinMDI;

// A started application with its main frame, and a saved model file that is not open.
class StartedProgramTest : public ProgramTest {
protected:
    void SetUp() override;
    void TearDown() override;

    JnWinMDI& frame();
    // The messages of the error store whose text or id holds the part.
    int Messages(const char* pszPart);

    std::unique_ptr<JnProgramApp> m_pApp;
    std::string m_strModel;
};

// The messages of the application's error store whose text or id holds the part.
int CountStoredMessages(JnProgramApp& app, const char* pszPart);

// The stored objects of the open model: surrogate, type and name.
std::set<std::tuple<LONG, std::string, std::string>> StoredObjects();

// The same with the model opened by the frame.
class OpenedProgramTest : public StartedProgramTest {
protected:
    void SetUp() override;
};

// Objects and triples made in the application's open model for a test.
struct ModelObjects {
    static JnLocalMdl* mdl();
    // The object of the name, type and scope: found, else made.
    static JnObj* Obj(const char* pszName, JnObjType* pType = pk_TYPE_Entity, JnObj* pScope = nullptr);
    // A stored, visible triple; the test fails when it cannot be made.
    static JnTriple* Trp(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget);
    // Missing objects are made without a question, and new objects may be made and edited.
    static void AllowEdits();
};
