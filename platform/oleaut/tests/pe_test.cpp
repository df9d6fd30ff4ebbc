// A control's PE file: its type library by path and by resource number, its icon and its
// bitmap, and damaged copies of it.
#include "platform/oleaut/oape.h"
#include "platform/oleaut/tests/oatestutil.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <random>

namespace {
// Reads a type library, an icon and bitmaps out of a control file and compares them with known
// values or with separate fixture files. LibGuid identifies a loaded library by its GUID text. The
// last test feeds cut and altered copies through the same three readers and checks that loading
// the library ends in one of the expected status codes.
std::string LibGuid(ITypeLib* pLib)
{
    TLIBATTR* a = nullptr;
    EXPECT_EQ(pLib->GetLibAttr(&a), S_OK);
    LPOLESTR psz = nullptr;
    StringFromCLSID(a->guid, &psz);
    std::string s = RyCp1252FromOle(psz);
    CoTaskMemFree(psz);
    pLib->ReleaseTLibAttr(a);
    return s;
}

TEST(PeFile, GivesItsTypeLibraryByPathAndNumber)
{
    RyTypeLibStore store(FixtureSources());
    std::string ocx = FixturePath("widgets.ocx");
    // The bare path and resource number 1, after either kind of slash, must reach the same
    // library.
    for (const std::string& path : {ocx, ocx + "/1", ocx + "\\1"}) {
        CComPtr<ITypeLib> pLib;
        ASSERT_EQ(store.LoadTypeLib(Ole(path).c_str(), &pLib), S_OK) << path;
        EXPECT_EQ(LibGuid(pLib), "{5E7A0001-0000-4000-8000-00000000B001}");
        EXPECT_EQ(pLib->GetTypeInfoCount(), 11u);
    }
    CComPtr<ITypeLib> pNone;
    // A number the file has no library for is an error, with no fallback to the first one.
    EXPECT_EQ(store.LoadTypeLib(Ole(ocx + "/2").c_str(), &pNone), TYPE_E_CANTLOADLIBRARY);
}

TEST(PeFile, GivesItsIconAndBitmapAsTheirFiles)
{
    std::string ocx = FixturePath("widgets.ocx");
    std::vector<uint8_t> ico, bmp;
    ASSERT_TRUE(RyPeExtractIcon(ocx, 0, ico));
    std::string expected = ReadFileBytes(FixturePath("widget.ico"));
    EXPECT_EQ(std::string(ico.begin(), ico.end()), expected);
    ASSERT_TRUE(RyPeLoadBitmap(ocx, 2, bmp));
    EXPECT_EQ(std::string(bmp.begin(), bmp.end()), ReadFileBytes(FixturePath("widget.bmp")));
    // bmp still holds the previous bitmap, so this also shows that a load replaces the contents
    // instead of appending.
    ASSERT_TRUE(RyPeLoadBitmap(ocx, 5, bmp));
    EXPECT_EQ(std::string(bmp.begin(), bmp.end()), ReadFileBytes(FixturePath("widget5.bmp")));
    EXPECT_FALSE(RyPeExtractIcon(ocx, 1, ico));
    EXPECT_FALSE(RyPeLoadBitmap(ocx, 3, bmp));
    // A type library file in place of a PE file, and a path with no file, return false.
    EXPECT_FALSE(RyPeExtractIcon(FixturePath("widgets.tlb"), 0, ico));
    EXPECT_FALSE(RyPeLoadBitmap(FixturePath("missing.ocx"), 2, bmp));
}

TEST(PeFile, DamagedCopiesAreRefusedOrRead)
{
    TempDir dir;
    RyTypeLibStore store(RyTypeLibSources{});
    std::string original = ReadFileBytes(FixturePath("widgets.ocx"));
    // The fixed seed repeats the same damage on each run, so a reported n can be reproduced.
    std::mt19937 random(1227);
    // Only the library's status is returned. The icon and bitmap calls ignore their results: on
    // damaged bytes they just have to come back.
    auto load = [&](const std::string& bytes) {
        WriteFileBytes(dir.File("damaged.ocx"), bytes);
        CComPtr<ITypeLib> pLib;
        HRESULT hr = store.LoadTypeLib(Ole(dir.File("damaged.ocx")).c_str(), &pLib);
        std::vector<uint8_t> out;
        RyPeExtractIcon(dir.File("damaged.ocx"), 0, out);
        RyPeLoadBitmap(dir.File("damaged.ocx"), 2, out);
        return hr;
    };
    // A copy cut behind the library still holds it whole.
    for (size_t len = 0; len < original.size(); len += 32) {
        HRESULT hr = load(original.substr(0, len));
        // Success counts only for copies longer than half the file; a shorter one must give one of
        // the three errors.
        EXPECT_TRUE(hr == TYPE_E_INVDATAREAD || hr == TYPE_E_UNSUPFORMAT || hr == TYPE_E_CANTLOADLIBRARY ||
                    (hr == S_OK && len > original.size() / 2))
            << len << " " << std::hex << hr;
    }
    for (int n = 0; n < 200; ++n) {
        std::string bytes = original;
        // Damage falls in the first 1024 bytes, up to three of them a round. A hit may not matter
        // to the library, so S_OK is accepted too.
        for (int k = 0; k < 3; ++k) bytes[random() % 1024] = static_cast<char>(random());
        HRESULT hr = load(bytes);
        EXPECT_TRUE(hr == S_OK || hr == TYPE_E_INVDATAREAD || hr == TYPE_E_UNSUPFORMAT || hr == TYPE_E_CANTLOADLIBRARY)
            << n << " " << std::hex << hr;
    }
}
} // namespace
