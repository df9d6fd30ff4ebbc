// The automation class as a class: the method table, the API object's binding of a stand-in
// flat library, the date methods, the texts, the dispatcher's routing, the registration
// switches and the files the registration writes.
#include "program/main/rytarnapi.h"

#include "platform/ryutil/ryprogdir.h"
#include "testsupport/scopedenv.h"
#include "testsupport/scriptedui.h"
#include "testsupport/tempdir.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
// What the stand-in library saw.
struct FakeLibrary {
    // RTLD_NOLOAD yields a handle only for a library that is already in the process, so this has
    // to be built after the CTarnAPI that loads the same path. Both then look at one set of the
    // library's globals.
    explicit FakeLibrary(const char* pszPath) : hModule(dlopen(pszPath, RTLD_NOW | RTLD_NOLOAD)) {}
    ~FakeLibrary()
    {
        // A dlopen with RTLD_NOLOAD still adds a reference when it succeeds, and this gives it
        // back. Without a handle there is nothing to return.
        if (hModule) dlclose(hModule);
    }
    // dlsym gives the address of the symbol itself, so the library has to export a char array
    // here, not a pointer to text. The std::string is a copy and outlives the next call.
    std::string LastCall() const { return static_cast<const char*>(dlsym(hModule, "g_szFakeLastCall")); }
    std::string LastText() const { return static_cast<const char*>(dlsym(hModule, "g_szFakeLastText")); }
    // Read anew at every use. A test keeps the count from before a refused call and compares it
    // afterwards to show that the library was not entered.
    int Calls() const { return *static_cast<const int*>(dlsym(hModule, "g_iFakeCalls")); }
    void* hModule;
};

RyBusValue Text(const char16_t* psz) { return RyBusValue::Text(psz); }

// Binary mode keeps the bytes as they are for exact comparison. A file that cannot be opened gives
// an empty string.
std::string ReadFile(const std::string& strPath)
{
    std::ifstream file(strPath, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A method by name on either interface.
const RyTarnMethod& Method(const char* pszName)
{
    // ITarnAPI is searched first, and ITarnAPI4 only when the name is not found there.
    const RyTarnMethod* pMethod = RyFindTarnMethod(CTarnAPI::kITarnAPI, pszName);
    if (!pMethod) pMethod = RyFindTarnMethod(CTarnAPI::kITarnAPI4, pszName);
    EXPECT_NE(pMethod, nullptr) << pszName;
    return *pMethod;
}
} // namespace

TEST(TarnApiMethods, TheInterfacesHoldTheirMethodsInOrderWithTheFlatFunctionsForms)
{
    const std::vector<RyTarnMethod>& methods = RyTarnMethods();
    // An assertion that stops the test, because the indices below go up to 98. The 99 entries are
    // ITarnAPI's 87 at 0 to 86, then ITarnAPI4's 12 at 87 to 98.
    ASSERT_EQ(methods.size(), 99u);
    EXPECT_EQ(methods[0].iInterface, CTarnAPI::kITarnAPI);
    // Numbers start at 1 and indices at 0, so the entry at 86 has number 87. That is also why
    // number 88 on ITarnAPI and number 13 on ITarnAPI4 find nothing below.
    EXPECT_EQ(methods[86].iNumber, 87);
    EXPECT_STREQ(methods[86].pszName, "EnumEnumObjects");
    EXPECT_EQ(methods[87].iInterface, CTarnAPI::kITarnAPI4);
    EXPECT_STREQ(methods[97].pszName, "FindOrAddTriple");
    EXPECT_STREQ(methods[98].pszName, "QueryDiagramNode");
    EXPECT_STREQ(RyFindTarnMethod(CTarnAPI::kITarnAPI, 32)->pszName, "GetProcessId");
    EXPECT_EQ(RyFindTarnMethod(CTarnAPI::kITarnAPI, 88), nullptr);
    EXPECT_EQ(RyFindTarnMethod(CTarnAPI::kITarnAPI4, 13), nullptr);
    struct Case {
        const char* pszName;
        const char* pszIn;
        const char* pszOut;
    };
    // The forms are D-Bus signatures: i is a 32-bit integer, s a text, d a double, and a makes an
    // array of the type after it. BuildSafearrayObjects with "aiii" therefore takes one array of
    // integers and two single integers.
    for (const Case& c :
         {Case{"GetCurrentUser", "", "i"}, Case{"FindObj", "si", "i"}, Case{"GetObjName", "i", "s"},
          Case{"DeleteObj", "i", "i"}, Case{"EndEnum", "i", "i"}, Case{"DeleteTriple", "i", "i"},
          Case{"GetObjLastChangeDate", "i", "d"}, Case{"GetObjFlag", "i", "iid"}, Case{"GetFirstObj", "i", "iss"},
          Case{"BuildSafearrayObjects", "aiii", ""}, Case{"EnumSafearrayNamedObjects", "si", "ai"},
          Case{"Execute", "ssssi", ""}, Case{"ExportFullActionDiagram", "s", ""}, Case{"CloseModel", "", ""},
          Case{"GetProcessId", "", "i"}, Case{"FindOrAddRealObj", "isi", "i"}, Case{"QueryDiagramNode", "si", "i"}}) {
        SCOPED_TRACE(c.pszName);
        EXPECT_EQ(Method(c.pszName).strIn, c.pszIn);
        // The result code is not part of strOut: FindObj has "i" here for its handle alone, while
        // the description below lists hr and phObj as outputs.
        EXPECT_EQ(Method(c.pszName).strOut, c.pszOut);
    }
    // The description holds each interface with its methods.
    const std::string strXml = RyTarnApiIntrospection();
    EXPECT_NE(strXml.find("<interface name=\"TarnAPI.ITarnAPI\">"), std::string::npos);
    EXPECT_NE(strXml.find("<interface name=\"TarnAPI.ITarnAPI4\">"), std::string::npos);
    EXPECT_NE(strXml.find("<interface name=\"TarnAPI.Dispatch\">"), std::string::npos);
    // The block is compared as one string, so the order of the arguments counts too: inputs first,
    // then hr, then the method's own outputs.
    EXPECT_NE(strXml.find("    <method name=\"FindObj\">\n"
                          "      <arg name=\"pszName\" type=\"s\" direction=\"in\"/>\n"
                          "      <arg name=\"iTypeIndex\" type=\"i\" direction=\"in\"/>\n"
                          "      <arg name=\"hr\" type=\"i\" direction=\"out\"/>\n"
                          "      <arg name=\"phObj\" type=\"i\" direction=\"out\"/>\n"
                          "    </method>\n"),
              std::string::npos);
}

TEST(TarnApiMethods, SystemTimesBecomeAutomationDates)
{
    struct Case {
        SYSTEMTIME st;
        double dDate;
    };
    // SYSTEMTIME holds the day of the week between month and day, so {1970, 1, 4, 1, 6} is
    // Thursday, 1 January 1970, 06:00: day 25569 and a quarter. The 999 milliseconds do not count
    // in the expected date. Before day 0 the time of day is added away from zero: noon on 29
    // December 1899 is day -1 with a half, thus -1.5 and not -0.5.
    for (const Case& c : {Case{{1899, 12, 0, 30, 0, 0, 0, 0}, 0.0}, Case{{1900, 1, 1, 1, 0, 0, 0, 0}, 2.0},
                          Case{{1970, 1, 4, 1, 6, 0, 0, 0}, 25569.25},
                          Case{{2026, 12, 2, 29, 13, 45, 30, 999}, 46385.0 + (13 * 3600 + 45 * 60 + 30) / 86400.0},
                          Case{{1899, 12, 5, 29, 12, 0, 0, 0}, -1.5}, Case{{2000, 2, 2, 29, 0, 0, 0, 0}, 36585.0}}) {
        SCOPED_TRACE(c.st.wYear);
        EXPECT_DOUBLE_EQ(RySystemTimeToDate(c.st), c.dDate);
    }
}

// The fixture's members exist before the body of a test runs, so the scripted UI is in place when
// a CTarnAPI constructor shows a message.
class TarnApiTest : public testing::Test {
protected:
    ScriptedUi ui;
};

TEST_F(TarnApiTest, TheDateMethodsRefuseANullResultWithoutCallingAndGiveDates)
{
    CTarnAPI object(TARN_FAKE_FLAT_API);
    FakeLibrary fake(TARN_FAKE_FLAT_API);
    ASSERT_TRUE(object.Api().fIsLoaded());
    // Taken after the library is loaded and before the null calls, so the comparison below covers
    // those calls alone.
    const int iCalls = fake.Calls();
    EXPECT_EQ(object.GetObjLastChangeDate(1, nullptr), E_POINTER);
    EXPECT_EQ(object.GetObjFlag(1, nullptr, nullptr, nullptr), E_POINTER);
    // An unchanged count shows that the null check comes before the flat call and does not merely
    // replace its result.
    EXPECT_EQ(fake.Calls(), iCalls);

    VARIANT v;
    VariantInit(&v);
    EXPECT_EQ(object.GetObjLastChangeDate(1, &v), S_OK);
    EXPECT_EQ(v.vt, VT_DATE);
    EXPECT_DOUBLE_EQ(v.date, 46385.0 + (13 * 3600 + 45 * 60 + 30) / 86400.0);
    // A failed flat result comes back unchanged and leaves the result alone.
    VARIANT vEmpty;
    VariantInit(&vEmpty);
    EXPECT_EQ(object.GetObjLastChangeDate(2, &vEmpty), E_FAIL);
    EXPECT_EQ(vEmpty.vt, VT_EMPTY);
    TarnHandle hUser = 0;
    int32_t fFlagged = 0;
    // The VARIANT still holds the date from the call above. The new value, 0.5, is noon on day 0,
    // and it has to replace the old one.
    EXPECT_EQ(object.GetObjFlag(1, &hUser, &fFlagged, &v), S_OK);
    EXPECT_EQ(v.vt, VT_DATE);
    EXPECT_DOUBLE_EQ(v.date, 0.5);
    EXPECT_EQ(hUser, 7);
    EXPECT_EQ(fFlagged, 1);
    // 1 is S_FALSE, a success code other than S_OK. It has to reach the caller as it is and not be
    // turned into S_OK.
    EXPECT_EQ(object.GetObjFlag(2, &hUser, &fFlagged, &v), 1);

    int32_t lPid = 0;
    EXPECT_EQ(object.GetProcessId(nullptr), E_POINTER);
    EXPECT_EQ(object.GetProcessId(&lPid), S_OK);
    // The object lives in the test's own process, so the id it reports is the test's.
    EXPECT_EQ(lPid, getpid());
}

TEST_F(TarnApiTest, TextsGoToTheFlatFunctionsAsWindows1252AndOthersAreRefusedUncalled)
{
    CTarnAPI object(TARN_FAKE_FLAT_API);
    FakeLibrary fake(TARN_FAKE_FLAT_API);
    std::vector<RyBusValue> out;
    // In Windows-1252 é is the byte E9 and € is 80, which gives the six bytes expected below. The
    // integer 3 shows up again in the 103 of the answer, so the second argument arrived as well.
    EXPECT_EQ(object.Call(Method("FindObj"), {Text(u"Café €"), RyBusValue::Int(3)}, out), S_OK);
    EXPECT_EQ(fake.LastCall(), "FindObj");
    EXPECT_EQ(fake.LastText(), "Caf\xe9 \x80");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].i, 103);

    const int iCalls = fake.Calls();
    for (const char16_t* psz : {u"\u03a9", u"Caf\u0100", u"\U0001F600"}) {
        EXPECT_EQ(object.Call(Method("FindObj"), {Text(psz), RyBusValue::Int(3)}, out), E_INVALIDARG);
        // A refused call still fills the output in its declared form, here one integer 0, so the
        // 103 of the earlier call cannot be taken for a result.
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].i, 0);
    }
    EXPECT_EQ(fake.Calls(), iCalls);

    // The handle EndEnum clears goes in and comes back.
    EXPECT_EQ(object.Call(Method("EndEnum"), {RyBusValue::Int(5)}, out), S_OK);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].i, 0);
    EXPECT_EQ(object.Call(Method("EndEnum"), {RyBusValue::Int(6)}, out), E_POINTER);
    EXPECT_EQ(out[0].i, 6);
}

TEST_F(TarnApiTest, ALibraryWithoutOneNameIsToldOnceAndNoMethodCallsIntoIt)
{
    // Has to be scripted before the object is built, because the library is bound in the
    // constructor. That Pending() is 0 right afterwards shows that the message came.
    ui.Message(": 'ShowObjHelp'", IDOK);
    CTarnAPI object(TARN_FAKE_FLAT_API_PARTIAL);
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_FALSE(object.Api().fIsLoaded());
    // Binding is all or nothing: only one name is missing, yet the pointers of the other functions
    // are null too. FindObj below is therefore refused just like ShowObjHelp.
    EXPECT_EQ(object.Api().pfnAddObj, nullptr);
    std::vector<RyBusValue> out;
    EXPECT_EQ(object.Call(Method("FindObj"), {Text(u"Customer"), RyBusValue::Int(0)}, out), E_NOTIMPL);
    EXPECT_EQ(object.Call(Method("ShowObjHelp"), {RyBusValue::Int(1)}, out), E_NOTIMPL);
    VARIANT v;
    VariantInit(&v);
    EXPECT_EQ(object.GetObjLastChangeDate(1, &v), E_NOTIMPL);
    // GetProcessId needs no library.
    EXPECT_EQ(object.Call(Method("GetProcessId"), {}, out), S_OK);
}

TEST_F(TarnApiTest, AMissingLibraryIsNotToldAndEveryFlatMethodAnswersNotImplemented)
{
    TempDir dir;
    // The folder is new and empty, so the path names no file. Unlike the library that lacks a
    // name, this case has no message scripted.
    CTarnAPI object(dir.File("libryrepo.so"));
    EXPECT_FALSE(object.Api().fIsLoaded());
    std::vector<RyBusValue> out;
    for (const RyTarnMethod& method : RyTarnMethods()) {
        if (std::string(method.pszName) == "GetProcessId" || std::string(method.pszName) == "QueryDiagramNode")
            continue;
        // Inputs of the method's own types.
        std::vector<RyBusValue> in;
        // Builds one value for each input the method declares. The assertion after the loop
        // compares their signature with strIn, so a method with an input of another type stops the
        // test here and is not called with too few values.
        for (const auto& kind : method.kinds) {
            if (kind.first == "s") in.push_back(Text(u"x"));
            if (kind.first == "i") in.push_back(RyBusValue::Int(1));
            if (kind.first == "ai") in.push_back(RyBusValue::Ints({1, 2}));
        }
        ASSERT_EQ(RyBusSignature(in), method.strIn) << method.pszName;
        EXPECT_EQ(object.Call(method, in, out), E_NOTIMPL) << method.pszName;
        // The outputs keep their declared types even when the method is refused, so the form of a
        // reply does not depend on its result code.
        EXPECT_EQ(RyBusSignature(out), method.strOut) << method.pszName;
    }
    // The position query asks the program's windows, not the library: without a diagram
    // window it answers -1.
    out.clear();
    // Having no window is an answer and not a failure: the result code is S_OK and the -1 stands
    // in the output.
    EXPECT_EQ(object.Call(Method("QueryDiagramNode"), {Text(u""), RyBusValue::Int(1002)}, out), S_OK);
    ASSERT_EQ(RyBusSignature(out), "i");
    EXPECT_EQ(out[0].i, -1);
}

TEST_F(TarnApiTest, TheDispatcherRoutesIdsByTheirTagsToTheTwoInterfaces)
{
    CTarnAPI object(TARN_FAKE_FLAT_API);
    FakeLibrary fake(TARN_FAKE_FLAT_API);
    CMultiDispatch& dispatch = object.Dispatch();
    // Both tags stay 0 until the first GetIDsOfNames. The order of this test matters, because that
    // lookup changes which ids Invoke accepts.
    EXPECT_EQ(dispatch.iTag(0), 0);
    EXPECT_EQ(dispatch.iTag(1), 0);
    HRESULT hr = E_FAIL;
    std::vector<RyBusValue> out;
    // Tags 0: ITarnAPI first, then ITarnAPI4.
    EXPECT_EQ(dispatch.Invoke(5, {RyBusValue::Int(3)}, &hr, out), S_OK);
    EXPECT_EQ(fake.LastCall(), "GetObjType");
    EXPECT_EQ(hr, S_OK);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].i, 30);
    // With both tags 0 a bare 1 is not bound to one interface. A text and an integer are what
    // ITarnAPI4's first method takes, and the call gets there although ITarnAPI is tried first.
    EXPECT_EQ(dispatch.Invoke(1, {Text(u"Order"), RyBusValue::Int(2)}, &hr, out), S_OK);
    EXPECT_EQ(fake.LastCall(), "FindRealObj");
    EXPECT_EQ(out[0].i, 202);
    EXPECT_EQ(dispatch.Invoke(88, {}, &hr, out), DISP_E_MEMBERNOTFOUND);
    // A wrong number of arguments and a wrong type have different codes: method 12 without an
    // argument fails on the count, with one text on the type.
    EXPECT_EQ(dispatch.Invoke(12, {}, &hr, out), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(dispatch.Invoke(12, {Text(u"x")}, &hr, out), DISP_E_TYPEMISMATCH);

    // The first lookup gives the entries the tags 1 << 16 and 2 << 16.
    int32_t iDispId = 0;
    // Names are found in any case. The id has the interface's tag in the high word and the
    // method's number in the low word: (2 << 16) | 1 is 131073, method 1 of ITarnAPI4.
    EXPECT_EQ(dispatch.GetIDsOfNames("findrealobj", &iDispId), S_OK);
    EXPECT_EQ(iDispId, (2 << 16) | 1);
    EXPECT_EQ(dispatch.iTag(0), 1 << 16);
    EXPECT_EQ(dispatch.iTag(1), 2 << 16);
    EXPECT_EQ(dispatch.GetIDsOfNames("GetObjType", &iDispId), S_OK);
    EXPECT_EQ(iDispId, (1 << 16) | 5);
    // The whole name has to match; GetObjType with one letter more is unknown.
    EXPECT_EQ(dispatch.GetIDsOfNames("GetObjTypes", &iDispId), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(dispatch.GetIDsOfNames("FindObj", nullptr), E_POINTER);
    EXPECT_EQ(dispatch.Invoke((2 << 16) | 1, {Text(u"Order"), RyBusValue::Int(4)}, &hr, out), S_OK);
    EXPECT_EQ(fake.LastCall(), "FindRealObj");
    EXPECT_EQ(out[0].i, 204);
    EXPECT_EQ(dispatch.Invoke((1 << 16) | 5, {RyBusValue::Int(4)}, &hr, out), S_OK);
    EXPECT_EQ(out[0].i, 40);
    // Ids without a tag no longer reach anything.
    EXPECT_EQ(dispatch.Invoke(5, {RyBusValue::Int(3)}, &hr, out), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(dispatch.Invoke((3 << 16) | 5, {RyBusValue::Int(3)}, &hr, out), DISP_E_MEMBERNOTFOUND);
}

TEST(TarnApiRegistration, TheSwitchIsTheWholeRestOfTheCommandLineInAnyCase)
{
    struct Case {
        std::vector<std::string> args;
        RyRegSwitch expected;
    };
    // What follows a dash or slash has to equal the name up to the end of the line. "-RegServer x"
    // leaves "RegServer x" and fails, and "-Reg Server" fails on its space. "-Embedding
    // /UnregServer" fails at the dash but matches at the slash, and "--RegServer" matches from its
    // second dash. A name without a mark is no switch.
    for (const Case& c : {Case{{"-RegServer"}, RyRegSwitch::Register}, Case{{"/regserver"}, RyRegSwitch::Register},
                          Case{{"-UNREGSERVER"}, RyRegSwitch::Unregister}, Case{{"-RegServer", "x"}, RyRegSwitch::None},
                          Case{{"ORDERS.mdl", "-RegServer"}, RyRegSwitch::Register},
                          Case{{"-Embedding", "/UnregServer"}, RyRegSwitch::Unregister},
                          Case{{"RegServer"}, RyRegSwitch::None}, Case{{"--RegServer"}, RyRegSwitch::Register},
                          Case{{"-Reg", "Server"}, RyRegSwitch::None}, Case{{}, RyRegSwitch::None}}) {
        std::string strLine;
        for (const std::string& str : c.args) strLine += str + " ";
        SCOPED_TRACE(strLine);
        EXPECT_EQ(RyFindRegistrationSwitch(c.args), c.expected);
    }
}

TEST(TarnApiRegistration, RegisteringWritesTheServiceAndTheDescriptionAndUnregisteringRemovesThem)
{
    TempDir dir;
    ScriptedUi ui;
    // Sends the written files into the temporary folder, so the test leaves the services of the
    // user who runs it alone.
    ScopedEnv data("XDG_DATA_HOME", dir.File("data").c_str());
    const std::string strService = dir.File("data") + "/dbus-1/services/TarnAPI.Server.service";
    const std::string strXml = dir.File("data") + "/dbus-1/interfaces/TarnAPI.xml";
    // The space in the folder's name makes the quotes in the Exec line necessary: without them the
    // path would be split into two arguments.
    const std::string strProgramDir = dir.File("my programs");
    ASSERT_EQ(mkdir(strProgramDir.c_str(), 0700), 0);
    // The setting holds for the whole process, so it is taken back with nullptr before the test
    // ends.
    RySetProgramDir(strProgramDir.c_str());

    // Without the description beside the program nothing is written.
    ui.Message("TarnAPI.xml type library registration failed!", IDOK);
    EXPECT_EQ(fRegisterTarnServer(strProgramDir + "/tarn"), 0);
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_NE(access(strService.c_str(), F_OK), 0);
    EXPECT_NE(access(strXml.c_str(), F_OK), 0);

    {
        // The block closes the stream, so the description is completely on disk before the
        // registration reads it.
        std::ofstream file(strProgramDir + "/TarnAPI.xml", std::ios::binary);
        file << RyTarnApiIntrospection();
    }
    EXPECT_EQ(fRegisterTarnServer(strProgramDir + "/tarn"), 1);
    // Only the program's path is inside the quotes. -Embedding stays outside them and reaches the
    // program as an argument of its own.
    EXPECT_EQ(ReadFile(strService),
              "[D-BUS Service]\nName=TarnAPI.Server\nExec=\"" + strProgramDir + "/tarn\" -Embedding\n");
    EXPECT_EQ(ReadFile(strXml), RyTarnApiIntrospection());
    EXPECT_EQ(fUnregisterTarnServer(), 1);
    EXPECT_NE(access(strService.c_str(), F_OK), 0);
    EXPECT_NE(access(strXml.c_str(), F_OK), 0);
    // Nothing to remove is no failure.
    EXPECT_EQ(fUnregisterTarnServer(), 1);
    RySetProgramDir(nullptr);

    // Without XDG_DATA_HOME the user's data folder is under the home folder.
    ScopedEnv noData("XDG_DATA_HOME", nullptr);
    // This folder is not created: the function only puts the path together and does not need it to
    // exist.
    ScopedEnv home("HOME", dir.File("home").c_str());
    EXPECT_EQ(RyUserDataHome(), dir.File("home") + "/.local/share");
}

namespace {
// A call of the server as a peer makes it on the bus.
RyBusCall BusCall(const std::string& strSender, const std::string& strPath, const char* pszInterface,
                  const char* pszMember)
{
    // The call carries no arguments, which is enough for CreateInstance, GetProcessId and Release.
    RyBusCall call;
    call.strSender = strSender;
    call.strPath = strPath;
    call.strInterface = pszInterface;
    call.strMember = pszMember;
    return call;
}

const RyBusCall kCreate = BusCall("", RyTarnApiServer::kRootPath, "TarnAPI.ClassFactory", "CreateInstance");
} // namespace

TEST_F(TarnApiTest, AnInstanceServesOnlyThePeerThatMadeItAndOnlyCallersOfTheProgramsUser)
{
    // Stands before the server because the lookup function refers to it by reference, so it has to
    // live at least as long.
    const uint32_t uidProgram = static_cast<uint32_t>(geteuid());
    // The bus daemon's answers: A and B run as the program's user, C as another (the test
    // bus's policy let it in), D connected without a user id the daemon can tell.
    RyTarnApiServer server(TARN_FAKE_FLAT_API, [&](const std::string& strPeer, uint32_t& uid) {
        // False means that the user is unknown, and the server treats that as a refusal. The uid
        // is not set in this case.
        if (strPeer == ":1.4") return false;
        uid = strPeer == ":1.3" ? uidProgram + 1 : uidProgram;
        return true;
    });
    auto Create = [&](const std::string& strSender, std::string& strPath) {
        RyBusCall call = kCreate;
        call.strSender = strSender;
        std::vector<RyBusValue> reply;
        RyBusAnswer answer = server.Call(call, reply);
        if (answer == RyBusAnswer::Reply) {
            // The path is the second value of the reply. strPath is written only on a Reply, so a
            // refused call leaves it as it was.
            const std::u16string& str = reply.at(1).str; // a path: ASCII
            strPath.clear();
            for (char16_t u : str) strPath += static_cast<char>(u);
        }
        return answer;
    };
    std::string strA, strB, strOther;
    ASSERT_EQ(Create(":1.1", strA), RyBusAnswer::Reply);
    ASSERT_EQ(Create(":1.2", strB), RyBusAnswer::Reply);
    // The lookup above would accept an empty sender as the program's user, so the refusal of ""
    // comes from the server itself.
    for (const char* pszRefused : {":1.3", ":1.4", ""}) {
        SCOPED_TRACE(pszRefused);
        EXPECT_EQ(Create(pszRefused, strOther), RyBusAnswer::AccessDenied);
    }
    EXPECT_EQ(server.iInstances(), 2u);

    struct Case {
        const char* pszSender;
        const std::string* pstrPath;
        const char* pszInterface;
        const char* pszMember;
        RyBusAnswer expected;
    };
    // The same user is not enough: :1.2 runs as the program's user and is still refused on A's
    // path, as :1.1 is on B's. An empty interface name is no way around this. GetIDsOfNames is
    // sent without its arguments and still answers AccessDenied, so the owner is checked before
    // the arguments.
    for (const Case& c : {Case{":1.1", &strA, "TarnAPI.ITarnAPI", "GetProcessId", RyBusAnswer::Reply},
                          Case{":1.2", &strA, "TarnAPI.ITarnAPI", "GetProcessId", RyBusAnswer::AccessDenied},
                          Case{":1.2", &strA, "", "GetProcessId", RyBusAnswer::AccessDenied},
                          Case{":1.2", &strA, "TarnAPI.Dispatch", "Release", RyBusAnswer::AccessDenied},
                          Case{":1.2", &strA, "TarnAPI.Dispatch", "GetIDsOfNames", RyBusAnswer::AccessDenied},
                          Case{":1.3", &strA, "TarnAPI.ITarnAPI", "GetProcessId", RyBusAnswer::AccessDenied},
                          Case{":1.1", &strB, "TarnAPI.Dispatch", "Release", RyBusAnswer::AccessDenied},
                          Case{":1.2", &strB, "TarnAPI.ITarnAPI", "GetProcessId", RyBusAnswer::Reply}}) {
        SCOPED_TRACE(std::string(c.pszSender) + " " + *c.pstrPath + " " + c.pszMember);
        std::vector<RyBusValue> reply;
        EXPECT_EQ(server.Call(BusCall(c.pszSender, *c.pstrPath, c.pszInterface, c.pszMember), reply), c.expected);
        std::string strXml;
        // Introspection follows the same rule as a call, and a refusal leaves the text empty, so a
        // stranger does not learn what the object offers.
        RyBusAnswer introspected = server.Introspect(*c.pstrPath, c.pszSender, strXml);
        EXPECT_EQ(introspected, c.expected);
        EXPECT_EQ(strXml.empty(), c.expected != RyBusAnswer::Reply);
    }
    // The refused Release calls have freed nothing.
    EXPECT_EQ(server.iInstances(), 2u);

    // The root lists the caller's own instances, and refuses another user.
    std::string strRoot;
    ASSERT_EQ(server.Introspect(RyTarnApiServer::kRootPath, ":1.2", strRoot), RyBusAnswer::Reply);
    // A child is listed by the last part of its path, so the text after the last slash is
    // compared.
    EXPECT_NE(strRoot.find("<node name=\"" + strB.substr(strB.rfind('/') + 1) + "\"/>"), std::string::npos);
    EXPECT_EQ(strRoot.find("<node name=\"" + strA.substr(strA.rfind('/') + 1) + "\"/>"), std::string::npos);
    EXPECT_EQ(server.Introspect(RyTarnApiServer::kRootPath, ":1.3", strRoot), RyBusAnswer::AccessDenied);

    // A's leaving frees A's instance and leaves B's.
    server.PeerGone(":1.1");
    EXPECT_EQ(server.iInstances(), 1u);
    std::vector<RyBusValue> reply;
    // A freed path answers UnknownObject, even to its former owner, and no longer AccessDenied.
    EXPECT_EQ(server.Call(BusCall(":1.1", strA, "TarnAPI.ITarnAPI", "GetProcessId"), reply),
              RyBusAnswer::UnknownObject);
    // The owner's own Release frees the instance at once, without waiting for the peer to leave
    // the bus.
    EXPECT_EQ(server.Call(BusCall(":1.2", strB, "TarnAPI.Dispatch", "Release"), reply), RyBusAnswer::Reply);
    EXPECT_EQ(server.iInstances(), 0u);
}
