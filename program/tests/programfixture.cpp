// The program's test fixture.
#include "program/tests/programfixture.h"

#include "program/main/jnwinmdi.h"
#include "program/gen/dbgen/odbcsche/ryodbcsche.h"
#include "repository/genobj/jngenobj.h"
#include "testsupport/testreset.h"
#include "winbase/error/errstore.h"

#include "platform/rygui/ryguiapp.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/jnosfile.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "program/srcedit/csourceviewmfc.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <cstring>

namespace {
// The source editor's styles and window colour are shared by its windows.
const bool kResets = (TarnRegisterReset([] {
                          // The token table and the window background are reached through static
                          // accessors that hand out references, so a style set in one test would
                          // otherwise still be there for the next one in the process.
                          CSourceViewMfc::TokenTable().SetDefaults();
                          CSourceViewMfc::WindowBackground() = kSrcSysColorWindow;
                      }),
                      // A run opens its database connection and reports a disabled name
                      // allocator once.
                      TarnRegisterReset([] {
                          CloseODBCConnection();
                          JnGenObj::fCheckNameAllocator(NAC_RESET, nullptr, nullptr);
                      }),
                      true);
} // namespace

// The GUI application has to exist first, since Qt allows no QWidget before its QApplication.
// Fixtures that override this method call it before they make an application.
void ProgramTest::SetUp()
{
    (void)kResets;
    RyEnsureGuiApplication();
    // No key is held when the program starts. The application takes the keyboard's modifiers
    // from the last key pressed, and an earlier test's Ctrl+Z in this process would leave Ctrl
    // held (the next editor would then open with minimal checking); a key pressed without
    // modifiers on a widget of no use lets them go.
    QWidget nobody;
    // Both events carry NoModifier, and the release follows so that F35 itself is not left down.
    // sendEvent delivers at once, so the widget and events on the stack outlive their use.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F35, Qt::NoModifier);
    QApplication::sendEvent(&nobody, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F35, Qt::NoModifier);
    QApplication::sendEvent(&nobody, &release);
}

// The lock path and the clock are set before the caller runs InitInstance. The application keeps a
// plain pointer to m_clock, so it must not outlive the fixture; a member of a derived fixture is
// destroyed earlier and meets this.
std::unique_ptr<JnProgramApp> ProgramTest::MakeApp(std::vector<std::string> args)
{
    auto pApp = std::make_unique<JnProgramApp>(std::move(args));
    pApp->strMutexFile = m_dir.File("Tarn.exe").c_str();
    pApp->pkClock = &m_clock;
    return pApp;
}

// The path is returned even when saving fails, because a gtest ASSERT cannot be used in a function
// that returns a value; the failure is still recorded by the EXPECT.
std::string ProgramTest::MakeModelFile(const std::string& strName)
{
    JnLocalMdl* pMdl = MakeNewModel();
    std::string strPath = m_dir.File(strName);
    JnOSFile target(strPath.c_str());
    EXPECT_TRUE(pMdl->fSave(target, 1, 0));
    delete pMdl;
    return strPath;
}

// The metadata is built by hand from the bottom up: verb group, user, version, level, language,
// variant. Each is registered under its own id before the model selects it as current by that id.
// The caller gets the raw pointer, which MakeModelFile deletes after saving.
JnLocalMdl* ProgramTest::MakeNewModel()
{
    // The model number fills the top byte of each metadata id: the user is (1 << 24) | 5 =
    // 0x01000005, the language 1 << 24 = 0x01000000.
    constexpr int kOwn = 1;
    EXPECT_EQ(pk_APP->pkLocalMdl, nullptr) << "a new model would take the open one's place";
    JnMetaData& md = *pk_APP->pkMetaData;
    auto* pMdl = new JnLocalMdl;
    auto* pAll = new JnVerbGroup("<All>", "", (kOwn << 24) | 1);
    pAll->LoadAll();
    md.VerbGroups().Add(pAll, pAll->iGetId());
    auto* pUser = new JnUser("MIRA", "", (kOwn << 24) | 5, -1);
    pUser->VerbGroups().Add(pAll);
    md.Users().Add(pUser, pUser->iGetId());
    auto* pVersion = new JnVersion("V1", "", (kOwn << 24) | 1);
    md.Versions().Add(pVersion, pVersion->iGetId());
    // The level is entered twice, in its version's list and in the metadata's table, and it holds
    // the user who is made current below.
    auto* pLevel = new JnLevel("Design", "", (kOwn << 24) | 1, 1);
    pLevel->AddUser(pUser);
    pVersion->Levels().AddToTail(pLevel);
    md.Levels().Add(pLevel, pLevel->iGetId());
    auto* pLanguage = new JnLanguage("English", "", kOwn << 24);
    md.Languages().Add(pLanguage, pLanguage->iGetId());
    auto* pVariant = new JnVarient("Desktop", "", kOwn << 24);
    md.Flavors().Add(pVariant, pVariant->iGetId());
    pMdl->AddModel(kOwn, "ORDERS", 0);
    std::strcpy(pMdl->Info()->szGrpMdlPath, "/srv/models/ORDERS");
    pMdl->setGroupModelPath("/srv/models/ORDERS");
    pMdl->SetCurrentUser(pUser->iGetId());
    pMdl->SetCurrentVersion(kOwn, pVersion->iGetId(), pLevel->iGetId());
    pMdl->SetCurrentLanguage(kOwn, pLanguage->iGetId());
    pMdl->SetCurrentFlavor(kOwn, pVariant->iGetId());
    pMdl->SetAuthority();
    EXPECT_TRUE(pMdl->NewObject("Customer", pk_TYPE_Entity, nullptr));
    EXPECT_TRUE(pMdl->NewObject("Order", pk_TYPE_Entity, nullptr));
    return pMdl;
}

// The model file comes after InitInstance because MakeNewModel fills the metadata of the running
// application.
void StartedProgramTest::SetUp()
{
    ProgramTest::SetUp();
    m_pApp = MakeApp();
    ASSERT_TRUE(m_pApp->InitInstance());
    m_strModel = MakeModelFile();
}

void StartedProgramTest::TearDown() { m_pApp->ExitInstance(); }

JnWinMDI& StartedProgramTest::frame() { return *static_cast<JnWinMDI*>(m_pApp->pkMainFrame); }

void OpenedProgramTest::SetUp()
{
    StartedProgramTest::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function, so this check keeps the frame
    // from being used after a failed start.
    if (HasFatalFailure()) return;
    frame().OpenLocalMDL(m_strModel.c_str());
    ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
}

JnLocalMdl* ModelObjects::mdl() { return pk_APP->pkLocalMdl; }

JnObj* ModelObjects::Obj(const char* pszName, JnObjType* pType, JnObj* pScope)
{
    if (JnObj* p = pType->FindObjectByObName(pszName, pScope, nullptr, -1, 0)) return p;
    return mdl()->NewObject(pszName, pType, pScope);
}

JnTriple* ModelObjects::Trp(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget)
{
    JnTriple* p = mdl()->NewTriple(pSource, pVerb->Alias(), pTarget, nullptr, 1, 1);
    EXPECT_NE(p, nullptr) << pVerb->pszGetSimpleName();
    return p;
}

void ModelObjects::AllowEdits()
{
    JnIntOptions::SetIntOption(1, 0);
    for (int i : {3, 4, 5}) JnIntOptions::SetIntOption(i, 1);
}

int StartedProgramTest::Messages(const char* pszPart) { return CountStoredMessages(*m_pApp, pszPart); }

// Walks the store from its first message. The end is a sentinel of its own, so a null entry is
// skipped and does not stop the walk. Each message read is deleted here, and one that matches by
// both text and id counts once. Tests compare a count taken before with one taken after.
int CountStoredMessages(JnProgramApp& app, const char* pszPart)
{
    RyErrStore* pStore = app.pkErrStore;
    int n = 0;
    for (RyErrMessage* p = pStore->GetFirst(); p != RY_ERR_END_OF_FILE; p = pStore->GetNext()) {
        if (!p) continue;
        if (std::strstr(p->pszGetText(), pszPart) || std::strstr(p->pszGetIdText(), pszPart)) ++n;
        delete p;
    }
    pStore->EndIO();
    return n;
}

// Returns an ordered set, so snapshots from two moments can be compared directly. Triple types are
// left out, a missing name becomes an empty string, and without metadata the set is empty.
std::set<std::tuple<LONG, std::string, std::string>> StoredObjects()
{
    std::set<std::tuple<LONG, std::string, std::string>> out;
    if (JnMetaData* pMeta = JnAppMetaData())
        for (JnObjType* pType : pMeta->rkTypes()) {
            if (pType->fIsTriple()) continue;
            for (JnObj* p : pType->Objects().Elements())
                if (p->fIsStored()) {
                    char buf[JnObj::kNameBufLen];
                    const char* psz = p->pszName(buf, 0, nullptr);
                    out.emplace(p->surGetSurrogate(), pType->IDName(), psz ? psz : "");
                }
        }
    return out;
}
