// Fixtures of the error store's tests: a store of its own in a temporary TEMP folder,
// message texts of the tests' own, and scripted stand-ins for the message boxes, the
// model objects and the windows around the store.
#pragma once

#include "winbase/controls/jnadbaseblock.h"
#include "winbase/error/errhost.h"
#include "winbase/error/errobjects.h"
#include "winbase/error/errstore.h"

#include "platform/ryguicore/rymodal.h"
#include "testsupport/tempdir.h"
#include "testsupport/winbasetest.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Message texts of the tests, ahead of the resource library in the chain.
enum : int {
    kMsgPnlNoNumber = 8,    // W-PNL without a number
    kMsgBld1930 = 22,       // E-BLD-1930
    kMsgGrp1301 = 990001,   // I-GRP-1301
    kMsgSystem = 990002,    // S-GNL-1004
    kMsgOddLetter = 990003, // X-...
    kMsgNoColon = 990004,
    kMsgNoLetter = 990005,
    kMsgColonFirst = 990006,
    kMsgEmptyNumber = 990007,
    kMsgLowerCase = 990008,
    kMsgErrorInt = 990010,    // E-TST-10:Value %d
    kMsgWarningText = 990011, // W-TST-11:%s
    kMsgInfoText = 990012,    // I-TST-12:%s
};
void AddTestMessageTexts();

struct ShownBox {
    std::string strText;
    std::string strCaption;
    unsigned uFlags;
    Window* pOwner;
};

class ScriptedBoxes : public RyModalService {
public:
    std::vector<ShownBox> boxes;
    int MessageBox(const char* pszText, const char* pszCaption, unsigned uFlags, Window* pParent) override;
    void Beep() override {}
};

// A model object as the tests describe it; its address stands for the JnObj.
struct FakeObj {
    std::string strName;
    int32_t iTypeId = 0;
    int32_t sur = 0;
    int fStored = 1;
    JnObj* pObj() { return reinterpret_cast<JnObj*>(this); }
    JnADFunction* pFunction() { return reinterpret_cast<JnADFunction*>(this); }
};

struct BuildStatusCall {
    int32_t iTypeId, surObj, surList;
    std::string strStatus;
};

class FakeObjects : public RyErrObjectAccess {
public:
    std::vector<FakeObj*> objects;
    int fUpdating = 0;
    std::vector<BuildStatusCall> statusCalls;

    int fDescribe(JnObj* pObj, RyString& strName, int32_t& iTypeId, int32_t& surObj) override;
    int32_t surGetFunction(JnADFunction* pFunction) override;
    int fFindObject(int32_t iTypeId, int32_t sur, RyString& strName, int& fStored) override;
    int fGetJumpTarget(int32_t iTypeId, int32_t surObj, int32_t surFunction, JnObj*& pObj,
                       JnADFunction*& pFunction) override;
    int fUpdatingFromGenAndBuild() override { return fUpdating; }
    void SetBuildStatus(int32_t iTypeId, int32_t surObj, int32_t surList, const char* pszStatus) override;
};

class FakeLogWindow : public RyErrLogWindow {
public:
    explicit FakeLogWindow(int* pDestroyed) : m_pDestroyed(pDestroyed) {}
    ~FakeLogWindow() override { ++*m_pDestroyed; }
    std::vector<std::string> calls;
    std::array<int, 4> typeFilter{1, 1, 1, 1};
    int fShowsAll = 1;
    int fMinimized = 0;
    int fHasMessagesIcon = -1;

    Window* pkGetWindow() override { return nullptr; }
    void Show(int iState, int fForce) override;
    void Hide() override { calls.emplace_back("Hide"); }
    void Enable(int fEnable) override { calls.emplace_back(fEnable ? "Enable" : "Disable"); }
    int fGetTypeFilter(unsigned uType) override { return typeFilter[uType & 3]; }
    int fFilterMessage(RyErrMessage*) override { return fShowsAll; }
    void ChangeIcon(int fHasMessages) override { fHasMessagesIcon = fHasMessages; }
    void SetMsgLogStatusText(const char*) override { calls.emplace_back("Status"); }
    int fToolTipActive() override { return 0; }
    int fIsMinimized() override { return fMinimized; }
    void SetBottom() override { calls.emplace_back("Bottom"); }
    void SetTopmost() override { calls.emplace_back("Topmost"); }
    void MinimizeNoActivate() override { calls.emplace_back("Minimize"); }
    void HelpOnMessage() override { calls.emplace_back("Help"); }

private:
    int* m_pDestroyed;
};

class FakeHost : public RyErrStoreHost {
public:
    int fMainFrame = 1;
    Window* pOwner = reinterpret_cast<Window*>(0x1000);
    FakeLogWindow* pLastWindow = nullptr;
    int nCreated = 0;
    int nDestroyed = 0;
    std::string strChosenFile;    // empty: the user cancels
    std::vector<int> fileDialogs; // 1 save, 0 open

    int fHasMainFrame() override { return fMainFrame; }
    Window* pkGetMessageBoxOwner() override { return pOwner; }
    RyErrLogWindow* pkCreateLogWindow(RyErrStore*) override;
    int fChooseFile(int fSave, const char* pszFilter, Window* pOwner, RyString& strPath) override;
};

class TestBlock : public JnADBaseBlock {
public:
    TestBlock(FakeObj* pFunction, LONG surLocal)
    {
        rkParentFunc() = pFunction ? pFunction->pFunction() : nullptr;
        rsurLocalSur() = surLocal;
    }
    ~TestBlock() override = default;
    int nInError = 0;
    void SetInError() override { ++nInError; }
};

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* pszName, const char* pszValue);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_strName;
    std::string m_strOld;
    bool m_fHadOld;
};

// A test with the application's error store, its TEMP folder a test folder.
class ErrStoreTest : public testing::Test {
protected:
    ErrStoreTest();
    ~ErrStoreTest() override;

    // The messages of the store, oldest first.
    std::vector<RyErrMessage> Messages();
    // The lines of the message file.
    std::vector<std::string> FileLines();
    // Deletes the application's store (which saves its settings) and makes it anew, with
    // fnBetween run while there is none.
    void RemakeStore(const std::function<void()>& fnBetween = {});
    // Makes the store anew with another host and object access (null: none of its own).
    void RemakeStore(RyErrStoreHost* pHost, RyErrObjectAccess* pObjects);
    // Names the files in the TEMP folder.
    std::vector<std::string> TempFiles();

    TempDir tmp;
    ScopedEnv env{"TMPDIR", tmp.path().c_str()};
    WinBaseTestApplication app;
    ScriptedBoxes boxes;
    FakeObjects objects;
    FakeHost host;
    RyErrStore* store = nullptr;
};
