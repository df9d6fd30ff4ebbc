// The build manager's client against a test double that fails the call each case names:
// the connection's and the submission's messages, the window state's names, ForceBuild's
// deletions, a copy that fails, and the events that copy the manager's messages.
#include "program/tests/programfixture.h"

#include "program/gen/base/genbuildopts.h"
#include "program/genui/rybldclient.h"
#include "program/gen/base/build/rymake.h"
#include "program/gen/base/build/win32mak.h"

#include "platform/oleaut/oleautc.h"
#include "repository/genobj/jnbuildopt.h"
#include "testsupport/scriptedui.h"
#include "testsupport/tempdir.h"
#include "winbase/error/errstore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// The calls the double received, and the one it fails.
struct Script {
    // Compared with the whole name of a call, without its value, so a case fails a method whatever
    // it is given.
    std::string strFail;
    // Kept apart from strFail because the connection test needs particular error codes from the
    // class object, where Call knows just E_FAIL.
    HRESULT hrClassObject = S_OK;
    std::vector<std::string> calls;
    // Text and id of the messages the manager holds. The message collection reads them from here,
    // and its Clear empties them.
    std::vector<std::pair<std::string, LONG>> messages;
    HRESULT Call(const std::string& strName, const std::string& strValue = "")
    {
        // The call is recorded before it is decided whether it fails, so a failed call counts as
        // received too. Call("SubmitBuild", "0") is kept as "SubmitBuild(0)", the form the tests
        // search for.
        calls.push_back(strName + "(" + strValue + ")");
        return strName == strFail ? E_FAIL : S_OK;
    }
    int fCalled(const std::string& strName) const
    {
        for (const std::string& str : calls)
            if (str.compare(0, strName.size() + 1, strName + "(") == 0) return 1;
        return 0;
    }
};
// Shared by the test and the doubles. The client makes the doubles through COM and the test gets
// no pointer to most of them, so this is how a case tells them what to fail and learns what they
// were asked.
Script s_script;

// A null BSTR is a valid empty string in COM and becomes one here.
std::string sText(BSTR bstr) { return bstr ? RyCp1252FromOle(bstr) : std::string(); }

// Reference counting and interface lookup for the doubles with a single interface. The count
// starts at 1, so an object made with new and handed out through a pointer already carries the
// receiver's reference and needs no AddRef.
template <class I> class Fake : public I {
public:
    virtual ~Fake() = default;
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        *ppv = nullptr;
        // Besides the two general interfaces, just the one in m_iid is answered. A derived double
        // has to set m_iid if its client asks for its own interface by id, as the factory does.
        if (!(riid == IID_IUnknown || riid == IID_IDispatch || riid == m_iid)) return E_NOINTERFACE;
        *ppv = static_cast<I*>(this);
        // The pointer given out is a new reference that the caller has to release.
        this->AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_cRef; }
    ULONG Release() override
    {
        // The new count is copied first, since the member is gone once the object has deleted
        // itself.
        const ULONG c = --m_cRef;
        if (c == 0) delete this;
        return c;
    }

protected:
    IID m_iid = GUID_NULL;

private:
    std::atomic<ULONG> m_cRef{1};
};

class FakeTarget : public Fake<IRyMSDevTarget> {
public:
    // The setters of this double store nothing. They put name and value in the script, and the
    // name is also what a case uses to make that one setter fail.
    HRESULT put_DesignName(BSTR b) override { return s_script.Call("put_DesignName", sText(b)); }
    HRESULT put_ImplementationName(BSTR b) override { return s_script.Call("put_ImplementationName", sText(b)); }
    HRESULT put_ProjectFileName(BSTR b) override { return s_script.Call("put_ProjectFileName", sText(b)); }
    HRESULT put_ProjectPath(BSTR b) override { return s_script.Call("put_ProjectPath", sText(b)); }
    HRESULT put_ListPath(BSTR b) override { return s_script.Call("put_ListPath", sText(b)); }
};

class FakeTargets : public Fake<IRyMSDevTargets> {
public:
    HRESULT Add(BSTR b, IRyMSDevTarget** pp) override
    {
        *pp = nullptr;
        const HRESULT hr = s_script.Call("Add", sText(b));
        // The target is made only if the call succeeds, so after a failure the caller holds null
        // and has nothing to release.
        if (SUCCEEDED(hr)) *pp = new FakeTarget;
        return hr;
    }
};

class FakeRequest : public Fake<IRyMSDevBuildRequest> {
public:
    HRESULT put_WorkspacePath(BSTR b) override { return s_script.Call("put_WorkspacePath", sText(b)); }
    HRESULT CreateTargets(LONG l, IRyMSDevTargets** pp) override
    {
        // The call is recorded but its result is not used, so this step succeeds even if a case
        // names it.
        s_script.Call("CreateTargets", std::to_string(l));
        *pp = new FakeTargets;
        return S_OK;
    }
    HRESULT put_BuildSummaryPath(BSTR b) override { return s_script.Call("put_BuildSummaryPath", sText(b)); }
    HRESULT put_ModelPath(BSTR b) override { return s_script.Call("put_ModelPath", sText(b)); }
    HRESULT put_ClearBuildSummary(VARIANT_BOOL f) override { return s_script.Call("put_ClearBuildSummary", On(f)); }
    HRESULT put_StopOnError(VARIANT_BOOL f) override { return s_script.Call("put_StopOnError", On(f)); }
    HRESULT put_ForceRebuild(VARIANT_BOOL f) override { return s_script.Call("put_ForceRebuild", On(f)); }
    HRESULT put_DeleteWorkspace(VARIANT_BOOL f) override { return s_script.Call("put_DeleteWorkspace", On(f)); }
    HRESULT put_Debug(VARIANT_BOOL f) override { return s_script.Call("put_Debug", On(f)); }
    // VARIANT_TRUE is -1, so the flag is turned into 1 or 0 here rather than printed as a number.
    static std::string On(VARIANT_BOOL f) { return f ? "1" : "0"; }
};

class FakeMessage : public Fake<IRyBuildMessage> {
public:
    FakeMessage(std::string strText, LONG lId) : m_strText(std::move(strText)), m_lId(lId) {}
    HRESULT get_Text(BSTR* p) override
    {
        *p = RyBstrFromCp1252(m_strText.c_str());
        return S_OK;
    }
    HRESULT get_MessageId(LONG* p) override
    {
        *p = m_lId;
        return S_OK;
    }
    HRESULT get_Time(LONG* p) override
    {
        *p = 0;
        return S_OK;
    }

private:
    std::string m_strText;
    LONG m_lId;
};

class FakeMessages : public Fake<IRyBuildMessages> {
public:
    HRESULT Count(LONG* p) override
    {
        *p = static_cast<LONG>(s_script.messages.size());
        return S_OK;
    }
    HRESULT Item(LONG l, IRyBuildMessage** pp) override
    {
        *pp = nullptr;
        // Items are numbered from 1, as in other automation collections: Item(1) reads
        // messages[0]. The index is not checked, so it must lie between 1 and Count. A scripted
        // failure leaves the pointer null, and the result is then E_FAIL.
        if (SUCCEEDED(s_script.Call("Item", std::to_string(l))))
            *pp = new FakeMessage(s_script.messages[static_cast<size_t>(l) - 1].first,
                                  s_script.messages[static_cast<size_t>(l) - 1].second);
        return *pp ? S_OK : E_FAIL;
    }
    HRESULT Clear() override
    {
        // The messages go before the call is recorded, so they are gone even if the script makes
        // Clear report a failure.
        s_script.messages.clear();
        return s_script.Call("Clear");
    }
};

// Stands for the build manager and for its connection point in one object. It counts its
// references itself instead of using Fake, because it has two COM interfaces as bases and each
// must be handed out under its own id.
class FakeMgr : public IRyBuildRequestMgr, public IConnectionPoint {
public:
    virtual ~FakeMgr()
    {
        // Releases the sinks that were still connected when the last reference went, so their
        // references do not outlive the manager.
        for (auto& sink : m_sinks) sink.second->Release();
    }
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        *ppv = nullptr;
        if (riid == IID_IRyBuildRequestMgr)
            *ppv = static_cast<IRyBuildRequestMgr*>(this);
        else if (riid == IID_IConnectionPoint)
            *ppv = static_cast<IConnectionPoint*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++m_cRef; }
    ULONG Release() override
    {
        const ULONG c = --m_cRef;
        if (c == 0) delete this;
        return c;
    }
    HRESULT Advise(IUnknown* pSink, DWORD* pdwCookie) override
    {
        if (FAILED(s_script.Call("Advise"))) return E_FAIL;
        void* pv = nullptr;
        // Asking the sink for its events interface also adds a reference. It is held in m_sinks
        // until Unadvise or the destructor releases it.
        pSink->QueryInterface(IID_IRyBuildEvents, &pv);
        *pdwCookie = 7;
        // The cookie given out is the key of the sink, so Unadvise has to bring back the same 7.
        m_sinks[7] = static_cast<IRyBuildEvents*>(pv);
        return S_OK;
    }
    HRESULT Unadvise(DWORD dwCookie) override
    {
        s_script.Call("Unadvise", std::to_string(dwCookie));
        // Looked up with count first, because the index operator of a map would insert a null sink
        // for an unknown cookie.
        if (!m_sinks.count(dwCookie)) return E_FAIL;
        m_sinks[dwCookie]->Release();
        m_sinks.erase(dwCookie);
        return S_OK;
    }
    HRESULT put_MSDevWindowState(LONG l) override { return s_script.Call("put_MSDevWindowState", std::to_string(l)); }
    HRESULT CreateBuildRequest(IRyMSDevBuildRequest** pp) override
    {
        *pp = nullptr;
        const HRESULT hr = s_script.Call("CreateBuildRequest");
        if (SUCCEEDED(hr)) *pp = new FakeRequest;
        return hr;
    }
    HRESULT SubmitBuild(IRyMSDevBuildRequest*, LONG lFlag) override
    {
        // The sinks are called before SubmitBuild returns, so a test can look for the build's
        // messages in the log as soon as the make is done, without waiting. A failed submission
        // calls none of them.
        const HRESULT hr = s_script.Call("SubmitBuild", std::to_string(lFlag));
        // A finished build calls the sinks back, as the manager does.
        if (SUCCEEDED(hr))
            for (auto& sink : m_sinks) sink.second->BuildFinished();
        return hr;
    }
    HRESULT GetMessages(IRyBuildMessages** pp) override
    {
        *pp = nullptr;
        const HRESULT hr = s_script.Call("GetMessages");
        if (SUCCEEDED(hr)) *pp = new FakeMessages;
        return hr;
    }

private:
    std::atomic<ULONG> m_cRef{1};
    std::map<DWORD, IRyBuildEvents*> m_sinks;
};

class FakeFactory : public Fake<IClassFactory> {
public:
    // The client asks for the class object by IID_IClassFactory, which the common lookup would
    // refuse without this.
    FakeFactory() { m_iid = IID_IClassFactory; }
    HRESULT CreateInstance(IUnknown*, REFIID riid, void** ppv) override
    {
        *ppv = nullptr;
        if (FAILED(s_script.Call("CreateInstance"))) return E_FAIL;
        auto* pMgr = new FakeMgr;
        // The new manager starts with one reference, the lookup makes it two, and the release that
        // follows brings it back to the caller's one. If the interface is refused, the same
        // release takes the count from 1 to 0 and deletes the object.
        const HRESULT hr = pMgr->QueryInterface(riid, ppv);
        static_cast<IRyBuildRequestMgr*>(pMgr)->Release();
        return hr;
    }
    HRESULT LockServer(BOOL) override { return S_OK; }
};

HRESULT FakeClassObject(REFCLSID clsid, REFIID riid, void** ppv)
{
    *ppv = nullptr;
    s_script.Call("GetClassObject");
    // An unknown class is refused before the scripted code is looked at. The request itself is
    // recorded first, so a test can also prove that no connection was tried.
    if (!(clsid == CLSID_RyBuildRequestMgr)) return REGDB_E_CLASSNOTREG;
    if (FAILED(s_script.hrClassObject)) return s_script.hrClassObject;
    auto* pFactory = new FakeFactory;
    const HRESULT hr = pFactory->QueryInterface(riid, ppv);
    // Drops the reference from the creation and leaves the one that the lookup gave to the caller,
    // or deletes the factory if the lookup failed.
    pFactory->Release();
    return hr;
}

std::string Replaced(std::string str, const std::string& strFrom, const std::string& strTo)
{
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again and the loop ends. strFrom must not be empty, since an empty text
    // is found at every position.
    for (size_t i = 0; (i = str.find(strFrom, i)) != std::string::npos; i += strTo.size())
        str.replace(i, strFrom.size(), strTo);
    return str;
}
} // namespace

class BuildClientTest : public OpenedProgramTest {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        // A fatal failure in the base class leaves only the base's own SetUp, so it has to be
        // asked for here before the rest relies on an open model.
        if (HasFatalFailure()) return;
        s_script = Script();
        // From here on the client gets its class object from the double, so this has to stand
        // before anything that connects.
        SetClassObjectSource(FakeClassObject);
        m_strSource = m_dir.File("src/winc");
        fs::create_directories(m_strSource);
        // Needs m_strSource, which it writes into the options as the source folder.
        WriteBuild("");
        // The leading comment gives the source its type and function name. This is the one
        // function in the folder, and the tests find it again as the target C.
        WriteFileBytes(m_strSource + "/C.cpp", "/*\n@TYPE=INTERNAL\n@FUNCTION=C\n*/\nint x;\n");
    }
    void TearDown() override
    {
        // The manager is let go while the double is still in place, then the source is taken away,
        // and the base class closes the program last.
        ReleaseBuildManager();
        SetClassObjectSource({});
        OpenedProgramTest::TearDown();
    }
    void WriteBuild(const std::string& strOptions)
    {
        // The options file lies beside the model and has its name, with the ending .bld. The extra
        // text is appended to the last section, so a line such as ForceBuild=1 counts as one of
        // the 32-bit options.
        WriteFileBytes(fs::path(m_strModel).replace_extension(".bld").string(),
                       "[Options]\nRelease=721\n[Name allocation]\nEnabled=0\n[WinCFunction]\nsourcedir=" +
                           m_strSource + "\nsourceext=cpp\n[32-bit Options]\nWorkspace Size=20\n" + strOptions);
        // Drops the options already read, so that the next make reads the file just written.
        ReleaseBuildOptions();
    }
    // From here on Logged gives only later messages.
    void Mark() { m_nMarked = 0, m_nMarked = Logged().size(); }
    // The texts of the error store in their order, each with its code first.
    std::vector<std::string> Logged()
    {
        std::vector<std::string> texts;
        RyErrStore* pStore = m_pApp->pkErrStore;
        // Reads the whole store from the start each time. The end is a special pointer value, not
        // null; a null is a message that could not be had, and it is passed over.
        for (RyErrMessage* p = pStore->GetFirst(); p != RY_ERR_END_OF_FILE; p = pStore->GetNext()) {
            if (!p) continue;
            // The store keeps "BLD9990022"; the text as reported was "E-BLD-9990022:...".
            const std::string strId = p->pszGetIdText();
            const char* pszKind = p->uGetType() == RY_ERR_WARNING ? "W-" : p->fIsWarningOrInformation() ? "I-" : "E-";
            // The id is split after three characters and the kind is put in front: BLD9990022 from
            // an error becomes E-BLD-9990022. The minimum keeps substr within an id shorter than
            // three characters, where it would throw.
            texts.push_back(pszKind + strId.substr(0, 3) + "-" + strId.substr(std::min<size_t>(3, strId.size())) + ":" +
                            p->pszGetText());
            // The messages handed out by the store belong to the reader.
            delete p;
        }
        pStore->EndIO();
        // The minimum guards the erase if the store now holds fewer texts than when the mark was
        // set.
        texts.erase(texts.begin(), texts.begin() + static_cast<std::ptrdiff_t>(std::min(m_nMarked, texts.size())));
        return texts;
    }
    static int iFind(const std::vector<std::string>& texts, const std::string& strPart)
    {
        // Gives the place of the first text containing the part, or -1. The place matters to
        // callers that also look at the message before it.
        for (size_t i = 0; i < texts.size(); ++i)
            if (texts[i].find(strPart) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
    // A make over the source folder, submitted as the make submits.
    std::unique_ptr<Ry32WinCMake> Make()
    {
        auto pMake = std::make_unique<Ry32WinCMake>(0, 1, 0);
        pMake->SetSourceFolder(RyString(m_strSource));
        // Planning, copying and submitting all happen within this call. The make is returned
        // afterwards so that a test can look at the workspaces it planned.
        pMake->fMake({}, RyString(m_strSource));
        return pMake;
    }

    std::string m_strSource;
    // The number of texts that were in the store at the last Mark; Logged leaves out that many
    // from the front.
    size_t m_nMarked = 0;
};

TEST_F(BuildClientTest, EachFailingCallEndsTheSubmissionWithItsOwnMessage)
{
    // One row for each call that can fail, with the message expected for it. The window state
    // matters to the rows that fail put_MSDevWindowState, where its number has to come out as a
    // name, with 7 as an example of an unknown one.
    struct Case {
        const char* pszFail;
        const char* pszWindow;
        // {ws} the solution and {wsdir} its folder, {model} the model and {stem} its name, {sum}
        // the summary, {out} the configuration folder.
        const char* pszText;
        // With 1, a general build error must stand directly before the expected message; with 0,
        // the expected message is the first one since the mark.
        int fSystemErrorFirst;
    };
    const std::string strRequest = "Ry32WinCMake::SubmitBuild() : pIRyMSDevBuildRequest->";
    const std::string strTarget = "Ry32WinCMake::SubmitBuild() : pIRyMSDevTarget->";
    const Case cases[] = {
        {"CreateBuildRequest", "3", "E-BLD-9990002:MSDev Build Request function call error.", 1},
        {"put_MSDevWindowState", "0",
         "E-BLD-9990003:Ry32WinCMake::SubmitBuild() : m_pIRyBuildRequestMgr->put_MSDevWindowState(Hidden) failed.", 0},
        {"put_MSDevWindowState", "1", "put_MSDevWindowState(Maximized) failed.", 0},
        {"put_MSDevWindowState", "2", "put_MSDevWindowState(Minimized) failed.", 0},
        {"put_MSDevWindowState", "3", "put_MSDevWindowState(Restore) failed.", 0},
        {"put_MSDevWindowState", "7", "put_MSDevWindowState(Unknown) failed.", 0},
        {"put_WorkspacePath", "3", "E-BLD-9990004:{req}put_WorkspacePath({ws}) failed.", 1},
        {"put_ModelPath", "3", "E-BLD-9990005:{req}put_ModelPath({model}) failed.", 1},
        {"put_BuildSummaryPath", "3", "E-BLD-9990006:{req}put_BuildSummaryPath({sum}) failed.", 1},
        {"put_ClearBuildSummary", "3", "E-BLD-9990007:{req}put_ClearBuildSummary(TRUE) failed.", 1},
        {"put_StopOnError", "3", "E-BLD-9990008:{req}put_StopOnError(FALSE) failed.", 1},
        {"put_ForceRebuild", "3", "E-BLD-9990009:{req}put_ForceRebuild(FALSE) failed.", 1},
        {"put_Debug", "3", "E-BLD-9990010:{req}put_Debug(FALSE) failed.", 1},
        {"put_DeleteWorkspace", "3", "E-BLD-9990011:{req}put_DeleteWorkspace(TRUE) failed.", 1},
        {"Add", "3",
         "E-BLD-9990012:Ry32WinCMake::SubmitBuild() : pIRyMSDevTargets->Add(_{stem} Precompiled Header, RELEASE) "
         "failed.",
         1},
        {"put_DesignName", "3", "E-BLD-9990013:{tgt}put_DesignName(", 1},
        {"put_ImplementationName", "3", "E-BLD-9990014:{tgt}put_ImplementationName(", 1},
        {"put_ProjectPath", "3", "E-BLD-9990015:{tgt}put_ProjectPath({wsdir}", 1},
        {"put_ListPath", "3", "E-BLD-9990016:{tgt}put_ListPath({out}", 1},
        {"put_ProjectFileName", "3", "E-BLD-9990016:{tgt}put_ListPath({out}", 1},
        {"SubmitBuild", "3", "E-BLD-9990017:Ry32WinCMake::SubmitBuild() : m_pIRyBuildRequestMgr->SubmitBuild() failed.",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszFail) + " with window state " + c.pszWindow);
        // The connection outlives a make, so it is released to let each case connect anew. This
        // comes before the script is replaced, which keeps the calls of the release out of the new
        // case's record.
        ReleaseBuildManager();
        s_script = Script();
        s_script.strFail = c.pszFail;
        WriteBuild(std::string("Dev Studio Window=") + c.pszWindow + "\n");
        Mark();
        auto pMake = Make();
        // The paths below are taken from the first workspace, and the texts are for a submission
        // of exactly one.
        ASSERT_EQ(pMake->Workspaces().size(), 1u);
        const std::string strSolution = pMake->Workspaces()[0]->pkGetSolution()->sGetPath().str();
        // The placeholders are filled in at run time, since the folders differ from run to run.
        // {ws} and {wsdir} include their closing brace, so neither is mistaken for the other.
        std::string strText = Replaced(c.pszText, "{req}", strRequest);
        strText = Replaced(strText, "{tgt}", strTarget);
        strText = Replaced(strText, "{ws}", strSolution);
        strText = Replaced(strText, "{wsdir}", fs::path(strSolution).parent_path().string() + "/");
        strText = Replaced(strText, "{model}", m_strModel);
        strText = Replaced(strText, "{stem}", fs::path(m_strModel).stem().string());
        // The summary is expected in the source folder under the model's name, so a model m.xyz
        // gives m.ryl there.
        strText = Replaced(strText, "{sum}", m_strSource + "/" + fs::path(m_strModel).stem().string() + ".ryl");
        strText = Replaced(strText, "{out}", m_strSource + "/Release/");
        const std::vector<std::string> texts = Logged();
        const int i = iFind(texts, strText);
        ASSERT_GE(i, 0) << strText << "\n" << ::testing::PrintToString(texts);
        // Nothing else of the build manager's range is reported.
        EXPECT_EQ(iFind(texts, "E-BLD-99900") == i ? 1 : 0, 1);
        if (c.fSystemErrorFirst) {
            ASSERT_GE(i, 1);
            // The general error must be a build error from outside the 99900 range, which tells it
            // from the client's own messages.
            EXPECT_EQ(texts[i - 1].compare(0, 6, "E-BLD-"), 0) << texts[i - 1];
            EXPECT_EQ(texts[i - 1].find("99900"), std::string::npos) << texts[i - 1];
        } else {
            EXPECT_EQ(i, 0) << ::testing::PrintToString(texts);
        }
        // A failure at any earlier call must end the work before the request is submitted. Only
        // the case that fails SubmitBuild itself has that call in its record.
        if (std::strcmp(c.pszFail, "SubmitBuild") != 0) {
            EXPECT_FALSE(s_script.fCalled("SubmitBuild"));
        }
    }
}

TEST_F(BuildClientTest, TheConnectionReportsHowTheClassObjectOrTheManagerFailed)
{
    // The code comes from the class object and the name from a later call, so the cases cover both
    // stages. In the case with 0x80040111 the top bit gives severity 1, the bits below it facility
    // 4, and the low half 0x0111 is code 273.
    struct Case {
        const char* pszWhat;
        HRESULT hrClassObject;
        const char* pszFail;
        // Beginnings of the messages in their order. The bare E-BLD- stands for a message whose
        // wording is left open, while its place and the total count are still checked.
        std::vector<const char*> texts;
        int fConnected;
    };
    const Case cases[] = {
        {"no interface",
         E_NOINTERFACE,
         "",
         {"E-BLD-9990023:Tarn Build manager not properly registered (E_NOINTERFACE)"},
         0},
        {"registry",
         REGDB_E_READREGDB,
         "",
         {"E-BLD-9990023:Error reading the registration database (REGDB_E_READREGDB)"},
         0},
        {"not registered: registering fails to start",
         REGDB_E_CLASSNOTREG,
         "",
         {"E-BLD-9990023:Tarn Build manager not properly registered (REGDB_E_CLASSNOTREG)",
          "E-BLD-1288:Error occurred while attempting to call "},
         0},
        {"no program", CO_E_APPNOTFOUND, "", {"E-BLD-9990023:EXE not found (CO_E_APPNOTFOUND)"}, 0},
        {"no library",
         CO_E_DLLNOTFOUND,
         "",
         {"E-BLD-9990023:In-process DLL or handler DLL not found (CO_E_DLLNOTFOUND)"},
         0},
        {"bad image", CO_E_ERRORINDLL, "", {"E-BLD-9990023:EXE has error in image (CO_E_ERRORINDLL)"}, 0},
        {"no registration",
         CO_E_APPDIDNTREG,
         "",
         {"E-BLD-9990023:EXE was launched, but it didn't register class object (CO_E_APPDIDNTREG)"},
         0},
        {"denied", E_ACCESSDENIED, "", {"E-BLD-9990023:General security access failure (E_ACCESSDENIED)"}, 0},
        {"any other",
         kHr(0x80040111),
         "",
         {"E-BLD-9990023:General CoGetClassObject() Error. Severity = [1] Facility = [4] Code = [273] : HRESULT = "
          "[0x80040111]"},
         0},
        {"the instance",
         S_OK,
         "CreateInstance",
         {"E-BLD-", "E-BLD-9990021:Ry32WinMSDevAutomation::GetIRyBuildRequestMgr() : pIClassFactory->CreateInstance() "
                    "failed."},
         0},
        {"advising",
         S_OK,
         "Advise",
         {"E-BLD-9990022:Ry32WinMSDevAutomation::GetIRyBuildRequestMgr() : AfxConnectionAdvise() failed."},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        ReleaseBuildManager();
        s_script = Script();
        s_script.hrClassObject = c.hrClassObject;
        s_script.strFail = c.pszFail;
        Mark();
        // The 1 allows a connection to be made, which is needed here because the previous one was
        // released above.
        IRyBuildRequestMgr* pMgr = Ry32WinMSDevAutomation::GetIRyBuildRequestMgr(1);
        // When the advising fails, the manager is still returned: the client reports the failure
        // but keeps the connection it has.
        EXPECT_EQ(pMgr != nullptr, c.fConnected != 0);
        const std::vector<std::string> texts = Logged();
        // Fatal, because the loop below uses one index for both vectors.
        ASSERT_EQ(texts.size(), c.texts.size()) << ::testing::PrintToString(texts);
        for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i].find(c.texts[i]), 0u) << texts[i];
    }
}

TEST_F(BuildClientTest, WithoutAllocationNothingConnectsAndTheReleaseReportsNothing)
{
    Mark();
    // With 0 the function may return an existing manager but not make one. There is none yet, so
    // it gives null and reports that.
    EXPECT_EQ(Ry32WinMSDevAutomation::GetIRyBuildRequestMgr(0), nullptr);
    EXPECT_EQ(Logged(), std::vector<std::string>{"E-BLD-9990022:Ry32WinMSDevAutomation::GetIRyBuildRequestMgr() : "
                                                 "pIRyBuildRequestMgr and allocate are both NULL."});
    // Not even the class object was asked for.
    EXPECT_TRUE(s_script.calls.empty());
    Mark();
    ReleaseBuildManager();
    EXPECT_TRUE(Logged().empty());

    // Connected once, the same manager serves every later call; the release unadvises.
    IRyBuildRequestMgr* pMgr = Ry32WinMSDevAutomation::GetIRyBuildRequestMgr(1);
    ASSERT_NE(pMgr, nullptr);
    // The same call with 0 that failed above now succeeds, as it finds the manager that was
    // connected in between.
    EXPECT_EQ(Ry32WinMSDevAutomation::GetIRyBuildRequestMgr(0), pMgr);
    ReleaseBuildManager();
    // Shows that the release ends the event connection as well, and not just the reference to the
    // manager.
    EXPECT_TRUE(s_script.fCalled("Unadvise"));
    EXPECT_TRUE(Logged().empty());
}

TEST_F(BuildClientTest, ASubmissionSetsTheRequestAndTheFinishedBuildsMessagesGoToTheLog)
{
    s_script.messages = {{"I-BLD-64665:C(S1 S2 S3) was built.", 64665},
                         {"E-BLD-12225:D(S1 S2 S3) was not built.", 12225},
                         {"skipped", 1}};
    s_script.strFail = "Item";
    // Every item fails here: none reaches the log, and the collection is still cleared.
    auto pMake = Make();
    EXPECT_TRUE(s_script.fCalled("SubmitBuild"));
    // The manager's messages are cleared even though none could be read, so the next build does
    // not meet them again.
    EXPECT_TRUE(s_script.fCalled("Clear"));
    EXPECT_EQ(iFind(Logged(), "was built"), -1);

    // A second round with a new connection and a new script in which nothing fails, so that the
    // same kind of messages can now be followed into the log.
    ReleaseBuildManager();
    s_script = Script();
    s_script.messages = {{"I-BLD-64665:C(S1 S2 S3) was built.", 64665},
                         {"E-BLD-12225:D(S1 S2 S3) was not built.", 12225}};
    Mark();
    // Taken as a difference, since the counter may already hold something from the first round. Of
    // the two messages, just the one that was not built may raise it.
    const int nFailedBefore = iCountFailedTargetMessages();
    // The options written by SetUp name neither a window state nor a forced build, so the calls
    // checked below show the defaults, such as the window state 3.
    pMake = Make();
    const std::vector<std::string> texts = Logged();
    EXPECT_GE(iFind(texts, "C(S1 S2 S3) was built."), 0) << ::testing::PrintToString(texts);
    EXPECT_GE(iFind(texts, "D(S1 S2 S3) was not built."), 0) << ::testing::PrintToString(texts);
    EXPECT_EQ(iCountFailedTargetMessages(), nFailedBefore + 1);
    // The request as the make sets it: the first workspace clears the summary; not a batch,
    // not run at once, so the request is queued (flag 0).
    for (const char* psz : {"put_ClearBuildSummary(1)", "put_StopOnError(0)", "put_ForceRebuild(0)", "put_Debug(0)",
                            "put_DeleteWorkspace(1)", "put_MSDevWindowState(3)", "SubmitBuild(0)"})
        EXPECT_NE(std::find(s_script.calls.begin(), s_script.calls.end(), psz), s_script.calls.end()) << psz;
    // The header project and C, each a target with its list file beside the outputs.
    EXPECT_NE(std::find(s_script.calls.begin(), s_script.calls.end(), "put_ImplementationName(C.CPP)"),
              s_script.calls.end())
        << ::testing::PrintToString(s_script.calls);
}

TEST_F(BuildClientTest, ForceBuildDeletesTheOutputsOfAnEarlierBuildFirst)
{
    // The round without force comes first and proves that a make by itself leaves old outputs
    // alone. Without it, the missing files of the second round would prove little.
    for (const int fForce : {0, 1}) {
        SCOPED_TRACE(fForce);
        ReleaseBuildManager();
        s_script = Script();
        WriteBuild(std::string("ForceBuild=") + (fForce ? "1" : "0") + "\n");
        const std::string strOut = m_strSource + "/Release/";
        fs::create_directories(strOut);
        // Written again in each round. D has no source in the folder, so its output belongs to no
        // target of this request.
        for (const char* psz : {"C.dll", "C.so", "D.so"}) WriteFileBytes(strOut + psz, "old");
        auto pMake = Make();
        // The double builds nothing, so a file missing afterwards was deleted by the client, and a
        // file that is there is the old one.
        EXPECT_TRUE(s_script.fCalled("SubmitBuild"));
        EXPECT_EQ(fs::exists(strOut + "C.dll"), !fForce);
        EXPECT_EQ(fs::exists(strOut + "C.so"), !fForce);
        // Only the outputs of the request's own targets.
        EXPECT_TRUE(fs::exists(strOut + "D.so"));
    }
}

TEST_F(BuildClientTest, AProjectFileAlreadyInTheWorkspaceIsReportedAndNothingIsSubmitted)
{
    // Puts the clash between planning and copying: the workspace and its projects are known when
    // SubmitWorkspaces starts, but their files have not been copied yet. Files written earlier
    // could not use the planned names.
    class ClashingMake : public Ry32WinCMake {
    public:
        ClashingMake() : Ry32WinCMake(0, 1, 0) {}
        int SubmitWorkspaces() override
        {
            for (const auto& p : Workspaces()[0]->Projects())
                WriteFileBytes(Workspaces()[0]->sGetFolder().str() + p->sGetProjectFile().str(), "x");
            // The ordinary submission then runs and meets the files at the very places it wants to
            // copy to.
            return Ry32WinCMake::SubmitWorkspaces();
        }
    };
    ScriptedUi ui;
    // The clash is also shown to the user, and the message is answered with OK; the check of
    // Pending proves that it came.
    ui.Message("exists", IDOK);
    Mark();
    // Made here and not through Make, which creates the plain class; the calls that follow are the
    // same as there.
    ClashingMake make;
    make.SetSourceFolder(RyString(m_strSource));
    make.fMake({}, RyString(m_strSource));
    EXPECT_EQ(ui.Pending(), 0);
    const std::vector<std::string> texts = Logged();
    const int i = iFind(texts, "E-BLD-9990001:Ry32WinCMake::SubmitBuild() : CopyTempProjects() failed.");
    // At least 1, because the message before it, which tells of the existing file, is read next.
    ASSERT_GE(i, 1) << ::testing::PrintToString(texts);
    EXPECT_NE(texts[i - 1].find("exists"), std::string::npos) << texts[i - 1];
    // The copy comes before the request is created, so a failed copy must leave the manager
    // without even an empty request.
    EXPECT_FALSE(s_script.fCalled("CreateBuildRequest"));
    EXPECT_FALSE(s_script.fCalled("SubmitBuild"));
}
