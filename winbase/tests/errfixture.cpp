// The error store's test fixtures.
#include "winbase/tests/errfixture.h"

#include "platform/ryutil/ryresource.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {
// These fixtures run a RyErrStore against fakes that record calls and return prepared answers. The
// table supplies message texts in both regular and odd forms, and AddTestMessageTexts makes them
// available. ErrStoreTest installs the texts and the scripted message boxes, then creates the
// store with the fake host and objects and publishes it through app.pkErrStore. Its other methods
// replace the store or read back its messages and files.
const RyResString kTestStrings[] = {
    {kMsgPnlNoNumber, "W-PNL:Number of values in control '%s' should not exceed 128"},
    {kMsgBld1930, "E-BLD-1930:Ant requires you to set the JAVA_HOME environment variable"},
    {kMsgGrp1301, "I-GRP-1301:Group model '%s' update cancelled. Group model wasn't updated."},
    {kMsgSystem, "S-GNL-1004:An error occurred in reading the file '%s'."},
    {kMsgOddLetter, "X-ABC-12:An odd severity letter"},
    {kMsgNoColon, "E-GNL-1007 has no colon"},
    {kMsgNoLetter, "-GNL-1007:Nothing before the dash"},
    {kMsgColonFirst, "Note: a well-known text"},
    {kMsgEmptyNumber, "W-ABC-:Nothing after the second dash"},
    {kMsgLowerCase, "w-ABC-3:A lower-case letter"},
    {kMsgErrorInt, "E-TST-10:Value %d"},
    {kMsgWarningText, "W-TST-11:%s"},
    {kMsgInfoText, "I-TST-12:%s"},
};
const RyResModule kTestModule = {1, "errstore tests", kTestStrings, static_cast<int>(std::size(kTestStrings))};
} // namespace

// Every fixture constructor calls this, so the module is looked up by address first and added only
// once per process.
void AddTestMessageTexts()
{
    for (int i = 0; i < RyResourceModuleCount(); ++i)
        if (RyResourceModule(i) == &kTestModule) return;
    RyAddResourceModule(&kTestModule);
}

int ScriptedBoxes::MessageBox(const char* pszText, const char* pszCaption, unsigned uFlags, Window* pParent)
{
    // Null text and caption are recorded as empty strings, since a std::string must not be built
    // from a null pointer.
    boxes.push_back({pszText ? pszText : "", pszCaption ? pszCaption : "", uFlags, pParent});
    return IDOK;
}

int FakeObjects::fDescribe(JnObj* pObj, RyString& strName, int32_t& iTypeId, int32_t& surObj)
{
    // The JnObj pointer is really a disguised FakeObj, so only pointers handed out by these fakes
    // may be passed in.
    auto* p = reinterpret_cast<FakeObj*>(pObj);
    strName = p->strName.c_str();
    iTypeId = p->iTypeId;
    surObj = p->sur;
    return 1;
}

int32_t FakeObjects::surGetFunction(JnADFunction* pFunction) { return reinterpret_cast<FakeObj*>(pFunction)->sur; }

// Type and number must both match. An object that is not stored is still found, with its state
// reported in fStored; if nothing matches, the outputs are left untouched.
int FakeObjects::fFindObject(int32_t iTypeId, int32_t sur, RyString& strName, int& fStored)
{
    for (FakeObj* p : objects) {
        if (p->iTypeId == iTypeId && p->sur == sur) {
            strName = p->strName.c_str();
            fStored = p->fStored;
            return 1;
        }
    }
    return 0;
}

int FakeObjects::fGetJumpTarget(int32_t iTypeId, int32_t surObj, int32_t surFunction, JnObj*& pObj,
                                JnADFunction*& pFunction)
{
    pObj = nullptr;
    pFunction = nullptr;
    for (FakeObj* p : objects) {
        if (p->iTypeId != iTypeId) continue;
        // The object must be stored to be a target, but the function need not be. The result
        // depends on the object alone, so an unknown function still gives 1 with pFunction null.
        if (p->sur == surObj && p->fStored) pObj = p->pObj();
        if (p->sur == surFunction) pFunction = p->pFunction();
    }
    return pObj != nullptr;
}

void FakeObjects::SetBuildStatus(int32_t iTypeId, int32_t surObj, int32_t surList, const char* pszStatus)
{
    statusCalls.push_back({iTypeId, surObj, surList, pszStatus});
}

void FakeLogWindow::Show(int iState, int fForce)
{
    calls.push_back("Show " + std::to_string(iState) + " " + std::to_string(fForce));
}

RyErrLogWindow* FakeHost::pkCreateLogWindow(RyErrStore*)
{
    ++nCreated;
    // The window receives the address of the host's nDestroyed counter, so the host must outlive
    // it.
    pLastWindow = new FakeLogWindow(&nDestroyed);
    return pLastWindow;
}

int FakeHost::fChooseFile(int fSave, const char*, Window*, RyString& strPath)
{
    fileDialogs.push_back(fSave);
    // An empty strChosenFile plays the part of a cancelled dialog: the call is recorded, but
    // strPath stays as it was.
    if (strChosenFile.empty()) return 0;
    strPath = strChosenFile.c_str();
    return 1;
}

ScopedEnv::ScopedEnv(const char* pszName, const char* pszValue) : m_strName(pszName)
{
    const char* pszOld = std::getenv(pszName);
    // A variable that was unset differs from one set to an empty string, so the flag is kept
    // beside the text; the destructor then either restores the value or removes the variable.
    m_fHadOld = pszOld != nullptr;
    // The old value is copied before setenv, which may invalidate the pointer that getenv
    // returned.
    if (pszOld) m_strOld = pszOld;
    setenv(pszName, pszValue, 1);
}

ScopedEnv::~ScopedEnv()
{
    if (m_fHadOld)
        setenv(m_strName.c_str(), m_strOld.c_str(), 1);
    else
        unsetenv(m_strName.c_str());
}

ErrStoreTest::ErrStoreTest()
{
    // Texts and message boxes are in place before the store exists, so even its constructor can
    // use them.
    AddTestMessageTexts();
    RySetModalService(&boxes);
    store = new RyErrStore(&host, &objects);
    app.pkErrStore = store;
}

ErrStoreTest::~ErrStoreTest()
{
    delete store;
    app.pkErrStore = nullptr;
}

void ErrStoreTest::RemakeStore(const std::function<void()>& fnBetween)
{
    delete store;
    app.pkErrStore = nullptr;
    // The callback runs while no store exists, so it can change files or the environment before
    // the new store starts. An empty function is skipped.
    if (fnBetween) fnBetween();
    store = new RyErrStore(&host, &objects);
    app.pkErrStore = store;
}

// This form lets a test use another host or object access; both must stay valid as long as the new
// store uses them.
void ErrStoreTest::RemakeStore(RyErrStoreHost* pHost, RyErrObjectAccess* pObjects)
{
    delete store;
    store = new RyErrStore(pHost, pObjects);
    app.pkErrStore = store;
}

std::vector<RyErrMessage> ErrStoreTest::Messages()
{
    std::vector<RyErrMessage> messages;
    for (RyErrMessage* p = store->GetFirst(); p != RY_ERR_END_OF_FILE; p = store->GetNext()) {
        // A null entry is skipped without ending the walk; only the end marker stops it. Other
        // entries are copied and then deleted, as the caller owns them.
        if (!p) continue;
        messages.push_back(*p);
        delete p;
    }
    store->EndIO();
    return messages;
}

std::vector<std::string> ErrStoreTest::FileLines()
{
    std::vector<std::string> lines;
    // Binary mode keeps line endings visible: a line stored as "a\r\n" comes back as "a\r".
    std::ifstream in(store->pszGetFileName(), std::ios::binary);
    for (std::string str; std::getline(in, str);) lines.push_back(str);
    return lines;
}

std::vector<std::string> ErrStoreTest::TempFiles()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(tmp.path()))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted to make comparisons
    // repeatable.
    std::sort(names.begin(), names.end());
    return names;
}
