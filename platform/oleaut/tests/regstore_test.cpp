// The registration store: libraries registered from folders and registration files, the
// registry calls over them, and how a registered library is chosen.
#include "platform/oleaut/tests/oatestutil.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {
// The library id used only by the registration file. The fixtures' own ids differ from it, so a
// hit under this id comes from the file's registrations and not from a scanned folder.
constexpr const char* kLib = "{5E7A0001-0000-4000-8000-00000000D001}";

GUID Guid(const char* psz)
{
    GUID g;
    EXPECT_EQ(CLSIDFromString(Ole(psz).c_str(), &g), S_OK);
    return g;
}

// gears.tlb and gears64.tlb both carry the name Gears, so the name alone would not tell which file
// was loaded. A 64-bit system kind adds "64", giving "Gears" for the one and "Gears64" for the
// other.
std::string LibText(ITypeLib* pLib)
{
    BSTR name = nullptr;
    EXPECT_EQ(pLib->GetDocumentation(-1, &name, nullptr, nullptr, nullptr), S_OK);
    TLIBATTR* a = nullptr;
    EXPECT_EQ(pLib->GetLibAttr(&a), S_OK);
    std::string s = Take(name) + (a->syskind == SYS_WIN64 ? "64" : "");
    pLib->ReleaseTLibAttr(a);
    return s;
}

class RegStoreTest : public ::testing::Test {
protected:
    // A registration file that registers the fixtures under versions and locales of one
    // library, and describes a class.
    std::string RegFile()
    {
        std::string gears = FixturePath("gears.tlb"), gears64 = FixturePath("gears64.tlb"),
                    widgets = FixturePath("widgets.tlb");
        std::string s = "REGEDIT4\r\n\r\n; versions and locales of one library\r\n";
        // Adds two lines per call: the key down to win32, and the path as its default value. The
        // path goes in as it is, while the reader takes a doubled backslash for one, so this suits
        // paths written with forward slashes.
        auto reg = [&](const char* version, const char* lcid, const std::string& path) {
            s += std::string("[HKEY_CLASSES_ROOT\\TypeLib\\") + kLib + "\\" + version + "\\" + lcid +
                 "\\win32]\r\n@=\"" + path + "\"\r\n";
        };
        // Numeric order and text order differ on purpose here: 10.0 comes after 2.0, and 4.10
        // after 4.2, only when the parts are compared as numbers.
        reg("1.0", "0", gears);
        reg("2.0", "0", widgets);
        reg("10.0", "0", gears64);
        reg("4.2", "0", gears);
        reg("4.10", "0", widgets);
        reg("5.a", "0", gears64);
        reg("6.0", "9", widgets);
        reg("6.0", "0", gears);
        reg("6.0", "809", gears64);
        // The malformed line sits between a key's default value and the next key, so the test can
        // see that reading goes on after it. The last key, Control, is given no value at all.
        s += "[HKEY_CLASSES_ROOT\\CLSID\\{5E7A0001-0000-4000-8000-00000000B009}]\r\n@=\"Widget\"\r\n"
             "this line is malformed\r\n"
             "[HKEY_CLASSES_ROOT\\CLSID\\{5E7A0001-0000-4000-8000-00000000B009}\\ProgID]\r\n"
             "@=\"Widgets.Widget.1\"\r\n"
             "[HKEY_CLASSES_ROOT\\CLSID\\{5E7A0001-0000-4000-8000-00000000B009}\\ToolboxBitmap32]\r\n"
             "@=\"C:\\\\Controls\\\\widgets.ocx, 2\"\r\n"
             "[HKEY_CLASSES_ROOT\\CLSID\\{5E7A0001-0000-4000-8000-00000000B009}\\InprocServer32]\r\n"
             "@=\"widgets.ocx\"\r\n\"ThreadingModel\"=\"Apartment\"\r\n"
             "[HKEY_CLASSES_ROOT\\CLSID\\{5E7A0001-0000-4000-8000-00000000B009}\\Control]\r\n";
        return s;
    }

    void SetUp() override
    {
        // The file has to exist before the store is built, because the store is given its sources
        // in the constructor. That is also why the store is held by pointer and not as a plain
        // member.
        WriteFileBytes(m_dir.File("fixtures.reg"), RegFile());
        m_pStore = std::make_unique<RyTypeLibStore>(
            RyTypeLibSources{{TARN_TYPELIB_DIR, TARN_TYPELIB_FIXTURES}, {m_dir.File("fixtures.reg")}});
    }

    // Joins the subkey names in the order the store gives them, with a space after each, so order
    // can be compared as well as content. "-" means the key did not open; an open key without
    // subkeys gives an empty string.
    std::string Subkeys(const std::string& key)
    {
        HKEY h = nullptr;
        if (m_pStore->RegOpenKeyEx(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return "-";
        std::string s;
        char name[64];
        for (DWORD i = 0; m_pStore->RegEnumKey(h, i, name, sizeof name) == ERROR_SUCCESS; ++i)
            s += std::string(name) + " ";
        m_pStore->RegCloseKey(h);
        return s;
    }

    // Tells a missing key ("-") from a key without a default value (""). The buffer holds 260
    // characters and the terminator, enough for a path or a short text; longer values are tested
    // through fReadDefault.
    std::string Value(const std::string& key)
    {
        char buf[261];
        LONG cb = sizeof buf;
        if (m_pStore->RegQueryValue(HKEY_CLASSES_ROOT, key.c_str(), buf, &cb) != ERROR_SUCCESS) return "-";
        return buf;
    }

    TempDir m_dir;
    std::unique_ptr<RyTypeLibStore> m_pStore;
};

TEST_F(RegStoreTest, ChoosesTheRegisteredLibrary)
{
    // Versions are listed by number, and 5.a keeps its spelling from the file although it counts
    // as 5.10.
    EXPECT_EQ(Subkeys(std::string("TypeLib\\") + kLib), "1.0 2.0 4.2 4.10 5.a 6.0 10.0 ");
    // A null lib stands for a refusal. The major version has to match exactly, so 3.0 finds
    // nothing although 4.2 exists. Within a major version a higher minor will do: 4.5 is served by
    // 4.10, and 4.11 by nothing.
    struct Case {
        WORD major, minor;
        LCID lcid;
        HRESULT hr;
        const char* lib;
    } cases[] = {
        {1, 0, 0, S_OK, "Gears"},
        {2, 0, 0, S_OK, "Widgets"},
        {10, 0, 0, S_OK, "Gears64"},
        {4, 5, 0, S_OK, "Widgets"}, // no 4.5: the highest above it
        {4, 2, 0, S_OK, "Gears"},
        {4, 11, 0, TYPE_E_LIBNOTREGISTERED, nullptr},
        {5, 10, 0, S_OK, "Gears64"}, // a version part with a to f is hexadecimal
        {3, 0, 0, TYPE_E_LIBNOTREGISTERED, nullptr},
        {1, 0, 0x409, S_OK, "Gears"}, // only 0 is registered
        {6, 0, 0x809, S_OK, "Gears64"},
        {6, 0, 0x409, S_OK, "Widgets"}, // its primary language
        {6, 0, 0x407, S_OK, "Gears"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor) + " " + std::to_string(c.lcid));
        // Declared inside the loop, so a refused case starts from null and the check below speaks
        // of this call alone.
        CComPtr<ITypeLib> pLib;
        EXPECT_EQ(m_pStore->LoadRegTypeLib(Guid(kLib), c.major, c.minor, c.lcid, &pLib), c.hr);
        if (c.lib)
            EXPECT_EQ(LibText(pLib), c.lib);
        else
            EXPECT_FALSE(pLib);
        BSTR path = nullptr;
        // The path query has to agree with the load in its result for the same version and locale,
        // so both run on each case.
        EXPECT_EQ(m_pStore->QueryPathOfRegTypeLib(Guid(kLib), c.major, c.minor, c.lcid, &path), c.hr);
        EXPECT_EQ(path != nullptr, c.lib != nullptr);
        SysFreeString(path);
    }
    CComPtr<ITypeLib> pLib;
    // An id that no source registers is refused like a missing version.
    EXPECT_EQ(m_pStore->LoadRegTypeLib(Guid("{5E7A0001-0000-4000-8000-00000000D002}"), 1, 0, 0, &pLib),
              TYPE_E_LIBNOTREGISTERED);
}

TEST_F(RegStoreTest, FoldersRegisterTheirLibraries)
{
    // The program's folder holds both versions of OLE Automation: stdole32.tlb (1.0), which a COM
    // connector's type library imports, and stdole2.tlb (2.0).
    EXPECT_EQ(Subkeys("TypeLib\\{00020430-0000-0000-C000-000000000046}"), "1.0 2.0 ");
    // The path is the source folder as given, a slash and the file name.
    EXPECT_EQ(Value("TypeLib\\{00020430-0000-0000-C000-000000000046}\\1.0\\0\\win32"),
              std::string(TARN_TYPELIB_DIR) + "/stdole32.tlb");
    // The locale is the one subkey of a version registered from a folder; there is no FLAGS or
    // HELPDIR key next to it.
    EXPECT_EQ(Subkeys("TypeLib\\{00020430-0000-0000-C000-000000000046}\\2.0"), "0 ");
    // A version key's default value is the library's description, not its name.
    EXPECT_EQ(Value("TypeLib\\{00020430-0000-0000-C000-000000000046}\\2.0"), "OLE Automation");
    EXPECT_EQ(Value("TypeLib\\{00020430-0000-0000-C000-000000000046}\\2.0\\0\\win32"),
              std::string(TARN_TYPELIB_DIR) + "/stdole2.tlb");
    // gears.tlb and gears64.tlb are the same library and version: the later file's path.
    EXPECT_EQ(Subkeys("TypeLib\\{5E7A0001-0000-4000-8000-00000000A001}\\3.2"), "0 ");
    // The widget library is registered from the .tlb, with its locale in hexadecimal.
    EXPECT_EQ(Subkeys("typelib\\{5e7a0001-0000-4000-8000-00000000b001}\\1.5"), "409 ");
}

TEST_F(RegStoreTest, RegistrationFileValuesReadBack)
{
    const std::string k = "CLSID\\{5E7A0001-0000-4000-8000-00000000B009}";
    EXPECT_EQ(Value(k), "Widget");
    EXPECT_EQ(Value(k + "\\ProgID"), "Widgets.Widget.1");
    // The file has each backslash doubled; the value reads back with single ones.
    EXPECT_EQ(Value(k + "\\ToolboxBitmap32"), "C:\\Controls\\widgets.ocx, 2");
    // An existing key without a default value is a successful read of empty text, unlike the
    // missing key in the next check.
    EXPECT_EQ(Value(k + "\\Control"), "");
    EXPECT_EQ(Value(k + "\\Category"), "-");
    HKEY h = nullptr;
    ASSERT_EQ(m_pStore->RegOpenKeyEx(HKEY_CLASSES_ROOT, (k + "\\InprocServer32").c_str(), 0, KEY_READ, &h),
              ERROR_SUCCESS);
    char buf[16];
    DWORD cb = sizeof buf, type = 0;
    ASSERT_EQ(m_pStore->RegQueryValueEx(h, "ThreadingModel", nullptr, &type, reinterpret_cast<BYTE*>(buf), &cb),
              ERROR_SUCCESS);
    EXPECT_STREQ(buf, "Apartment");
    // The size counts the terminator: nine letters and a null.
    EXPECT_EQ(cb, 10u);
    // Four bytes are too few for the ten. The call reports that and still puts the full size in
    // cb, so a caller can allocate and ask again.
    cb = 4;
    EXPECT_EQ(m_pStore->RegQueryValueEx(h, "ThreadingModel", nullptr, &type, reinterpret_cast<BYTE*>(buf), &cb),
              ERROR_MORE_DATA);
    EXPECT_EQ(cb, 10u);
    EXPECT_EQ(m_pStore->RegQueryValueEx(h, "Missing", nullptr, &type, reinterpret_cast<BYTE*>(buf), &cb),
              ERROR_FILE_NOT_FOUND);
    m_pStore->RegCloseKey(h);
    // The one malformed line is reported once; the lines after it were read.
    ASSERT_EQ(m_pStore->problems().size(), 1u);
    // The number in brackets is the line in the file. The header, a blank line and a comment make
    // 3, nine registrations of two lines make 21, the class key and its default are 22 and 23, so
    // the malformed line is 24. Adding a registration to RegFile moves it by two.
    EXPECT_NE(m_pStore->problems()[0].find("(24)"), std::string::npos) << m_pStore->problems()[0];
    // Too small for any subkey of the class: the shortest, ProgID, needs seven bytes.
    char name[4];
    ASSERT_EQ(m_pStore->RegOpenKeyEx(HKEY_CLASSES_ROOT, k.c_str(), 0, KEY_READ, &h), ERROR_SUCCESS);
    EXPECT_EQ(m_pStore->RegEnumKey(h, 0, name, sizeof name), ERROR_MORE_DATA);
    // The class has four subkeys. Past the end the answer is that there are no more items, even
    // with a buffer too small for a name.
    EXPECT_EQ(m_pStore->RegEnumKey(h, 9, name, sizeof name), ERROR_NO_MORE_ITEMS);
    EXPECT_EQ(m_pStore->RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software", 0, KEY_READ, &h), ERROR_FILE_NOT_FOUND);
}

// A default value longer than the first buffer is read whole; a missing key leaves the text.
TEST(RegStore, DefaultValuesAreReadWhole)
{
    TempDir dir;
    // Longer than the 261 bytes that Value above reads into.
    const std::string strLong(600, 'x');
    WriteFileBytes(dir.File("long.reg"), "REGEDIT4\r\n[HKEY_CLASSES_ROOT\\Long]\r\n@=\"" + strLong +
                                             "\"\r\n[HKEY_CLASSES_ROOT\\Long\\Empty]\r\n");
    RyTypeLibStore store(RyTypeLibSources{{}, {dir.File("long.reg")}});
    struct Case {
        const char* key;
        bool fRead;
        std::string value;
    } cases[] = {{"Long", true, strLong}, {"Long\\Empty", true, ""}, {"Missing", false, "kept"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Starting from a known text separates the two quiet outcomes: an existing key without a
        // default overwrites it with empty text, a missing key leaves it.
        std::string str = "kept";
        EXPECT_EQ(store.fReadDefault(HKEY_CLASSES_ROOT, c.key, str), c.fRead);
        EXPECT_EQ(str, c.value);
    }
}

// A stdole of the user's folders, of the program's version or a newer one, is the one found:
// the program's own does not replace it.
TEST(RegStore, TheUsersStdoleWinsOverTheProgramsOwn)
{
    const GUID stdole = Guid("{00020430-0000-0000-C000-000000000046}");
    TempDir dir;
    // The same library and version under another file name, so the returned path shows which copy
    // was chosen.
    std::filesystem::copy_file(std::string(TARN_TYPELIB_DIR) + "/stdole2.tlb", dir.File("full.tlb"));
    BSTR path = nullptr;
    RyTypeLibStore same(RyTypeLibSources{{dir.path(), TARN_TYPELIB_DIR}, {}});
    ASSERT_EQ(same.QueryPathOfRegTypeLib(stdole, 2, 0, 0, &path), S_OK);
    EXPECT_EQ(Take(path), dir.File("full.tlb"));
    RyTypeLibStore newer(RyTypeLibSources{{FixturePath("newer"), TARN_TYPELIB_DIR}, {}});
    ASSERT_EQ(newer.QueryPathOfRegTypeLib(stdole, 2, 0, 0, &path), S_OK);
    EXPECT_EQ(Take(path), FixturePath("newer/stdole21.tlb"));
    // With the folders the other way round the program's copy is found for the same request, so
    // the order of the folders decides and callers must list the user's first.
    RyTypeLibStore program(RyTypeLibSources{{TARN_TYPELIB_DIR, FixturePath("newer")}, {}});
    ASSERT_EQ(program.QueryPathOfRegTypeLib(stdole, 2, 0, 0, &path), S_OK);
    EXPECT_EQ(Take(path), std::string(TARN_TYPELIB_DIR) + "/stdole2.tlb");
}

TEST(RegStore, NonLibraryFilesLeaveTheOthersRegistered)
{
    TempDir dir;
    std::filesystem::copy_file(FixturePath("gears.tlb"), dir.File("gears.tlb"));
    // The extension is matched without regard to case, and a library inside a control file
    // registers like a .tlb.
    std::filesystem::copy_file(FixturePath("widgets.ocx"), dir.File("Widgets.OCX"));
    // The start of a real library, cut off at 300 bytes, next to the whole one.
    WriteFileBytes(dir.File("broken.tlb"), ReadFileBytes(FixturePath("gears.tlb")).substr(0, 300));
    WriteFileBytes(dir.File("notes.dll"), "not a library");
    WriteFileBytes(dir.File("readme.txt"), "ignored");
    // Lines end in a bare newline here, where the other file uses carriage returns too; both are
    // read. The default value under the refused key gets no report of its own, so this file gives
    // three.
    WriteFileBytes(dir.File("bad.reg"), "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software]\n@=\"x\"\n\"a\"=hex:01\n@\"x\"\n");
    WriteFileBytes(dir.File("none.reg"), "Not a registration file\n[HKEY_CLASSES_ROOT\\X]\n");
    RyTypeLibStore store(
        RyTypeLibSources{{dir.path()}, {dir.File("bad.reg"), dir.File("none.reg"), dir.File("no.reg")}});
    CComPtr<ITypeLib> pLib;
    EXPECT_EQ(store.LoadRegTypeLib(Guid("{5E7A0001-0000-4000-8000-00000000A001}"), 3, 2, 0, &pLib), S_OK);
    // From here pLib holds the widget library, which the reference check at the end relies on.
    EXPECT_EQ(store.LoadRegTypeLib(Guid("{5E7A0001-0000-4000-8000-00000000B001}"), 1, 5, 0x409, &pLib), S_OK);
    BSTR path = nullptr;
    ASSERT_EQ(store.QueryPathOfRegTypeLib(Guid("{5E7A0001-0000-4000-8000-00000000B001}"), 1, 5, 0x409, &path), S_OK);
    EXPECT_EQ(Take(path), dir.File("Widgets.OCX"));
    // A key outside HKEY_CLASSES_ROOT, a value of another kind, a value without '=', a file
    // that is not a registration file, and one that is missing: one report each.
    EXPECT_EQ(store.problems().size(), 5u);
    // The widget library's reference into the gear library is not registered here.
    CComPtr<ITypeInfo> pInfo, pBase;
    ASSERT_EQ(pLib->GetTypeInfo(8, &pInfo), S_OK);
    HREFTYPE h = 0;
    // The handle comes from this file alone and is given even though the target library is not
    // registered. Only resolving it needs the other library, so loading succeeds and the failure
    // shows up in GetRefTypeInfo.
    ASSERT_EQ(pInfo->GetRefTypeOfImplType(0, &h), S_OK);
    EXPECT_EQ(pInfo->GetRefTypeInfo(h, &pBase), TYPE_E_LIBNOTREGISTERED);
}
} // namespace

#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprogdir.h"

namespace {
TEST(RegStore, ProgramSourcesComeFromTheProfileAndTheProgramFolder)
{
    TempDir program;
    std::filesystem::create_directory(program.File("typelibs"));
    // Written in reverse so that the expected a.reg before b.reg shows the names being sorted.
    WriteFileBytes(program.File("typelibs/b.reg"), "REGEDIT4\n");
    WriteFileBytes(program.File("typelibs/a.reg"), "REGEDIT4\n");
    RySetProgramDir(program.path().c_str());
    // The spaces around an entry are dropped, and the trailing semicolon adds no empty folder.
    ASSERT_TRUE(SetDefault("Type Libraries", "Folders", " /opt/controls ;/srv/libs;"));
    RyString strProfile;
    ASSERT_TRUE(RyGetProfileFile(strProfile, "reg"));
    WriteFileBytes(strProfile.c_str(), "REGEDIT4\n");
    RyTypeLibSources s = RyTypeLibStore::ProgramSources();
    // The user's folders stand before the program's own, which is what lets a user's library win
    // in the store.
    EXPECT_EQ(s.folders, (std::vector<std::string>{"/opt/controls", "/srv/libs", program.File("typelibs")}));
    EXPECT_EQ(s.regFiles, (std::vector<std::string>{program.File("typelibs/a.reg"), program.File("typelibs/b.reg"),
                                                    strProfile.c_str()}));
    // The program folder is a setting that outlasts the test, and the directory it names is
    // temporary, so it is cleared here.
    RySetProgramDir(nullptr);
}
} // namespace
