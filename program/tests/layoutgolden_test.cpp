// The sample's stored layouts as text: each panel, report and page layout the build wrote is
// decoded element by element with its properties and compared with its golden dump. The
// objects a layout refers to are named by type and name instead of surrogate, the elements'
// surrogates are left out, and the marks around embedded references read "|".
// TARN_WRITE_GOLDEN=1 writes the dumps again.
#include "program/tests/sample_fixture.h"

#include "platform/ryutil/jnfiledesc.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnpnlobj.h"
#include "repository/property/jnlargeprop.h"
#include "testsupport/commandoutput.h"
#include "testsupport/tempdir.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <cstring>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {
class LayoutGoldenTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        m_pApp = MakeApp({Model()});
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(m_pApp->InitInstance());
    }
    void TearDown() override
    {
        // Null when SetUp stopped before the application was made.
        if (m_pApp) m_pApp->ExitInstance();
    }
    static std::string Layout(JnPnlObj* pObj, PropType eType)
    {
        JnLargeProperty* pLayout = pObj->pkGetPanelLargeProperty(eType);
        JnFileDesc file;
        // A missing, empty or unopenable layout comes back as an empty string, which the test
        // rejects. The null check has to stay first.
        if (!pLayout || pLayout->iGetLength() <= 0 || !pLayout->fOpen(file, IO_READ)) return {};
        std::string str(static_cast<size_t>(pLayout->iGetLength()), '\0');
        EXPECT_TRUE(file.fRead(str.data(), static_cast<int>(str.size())));
        return str;
    }
    // Every stored object of the known types by surrogate: "type name".
    static std::map<long, std::string> ObjectNames()
    {
        std::vector<JnObjType*> types;
// The list is included with only its types producing code; verbs expand to nothing. The macros are
// undefined afterwards so that the list can be included again with other meanings.
#define RY_KNOWN_TYPE(name, id) types.push_back(name);
#define RY_KNOWN_VERB(name, id)
#define RY_KNOWN_CONTVERB(name, id)
#include "repository/metadata/jnknownlist.inc"
#undef RY_KNOWN_TYPE
#undef RY_KNOWN_VERB
#undef RY_KNOWN_CONTVERB
        std::map<long, std::string> names;
        for (JnObjType* pType : types) {
            if (!pType) continue;
            std::string strType = pType->IDName();
            while (!strType.empty() && strType.back() == ' ') strType.pop_back();
            // Keys are narrowed to signed 32 bits, so that they match the signed numbers Readable
            // looks up. If a surrogate occurs twice, emplace keeps the first name.
            for (JnObj* p : pType->Objects().Elements())
                names.emplace(static_cast<long>(static_cast<int32_t>(p->surGetSurrogate())),
                              strType + " \"" + (p->pszGetName() ? p->pszGetName() : "") + "\"");
        }
        return names;
    }
    // The decoder's lines with the elements' surrogates left out and the objects referred to
    // (as values and as references embedded in texts) named.
    static std::string Readable(const std::string& strDecoded, const std::map<long, std::string>& names, long lShift)
    {
        std::string strOut;
        static const std::regex object(R"(object (-?\d+) (-?\d+))");
        static const std::regex id(R"( id (-?\d+) (-?\d+) (-?\d+))");
        static const std::regex embedded(R"(([A-Z]{3}):([0-9a-f]{8}))");
        // A layout refers to the model's objects by surrogates relative to its own.
        auto name = [&](long lSur) {
            // Only negative surrogates are shifted, and a shift of -1 means none. With a shift of
            // 300, -5 is looked up as 295, while 5 stays 5. A miss returns the number as decoded,
            // before the shift.
            auto it = names.find(lSur < 0 && lShift != -1 ? lSur + lShift : lSur);
            return it != names.end() ? it->second : "unknown " + std::to_string(lSur);
        };
        size_t iFrom = 0;
        while (iFrom < strDecoded.size()) {
            size_t iEnd = strDecoded.find('\n', iFrom);
            // The last line may lack its newline; iFrom then passes the end and the loop stops.
            // Empty lines are kept.
            if (iEnd == std::string::npos) iEnd = strDecoded.size();
            std::string strLine = strDecoded.substr(iFrom, iEnd - iFrom);
            iFrom = iEnd + 1;
            std::smatch m;
            // The third number is replaced, so " id 3 4 512" becomes " id 3 4 S". The match points
            // into strLine, so the new text must be complete before it is assigned.
            if (std::regex_search(strLine, m, id))
                strLine = m.prefix().str() + " id " + m[1].str() + " " + m[2].str() + " S" + m.suffix().str();
            if (std::regex_search(strLine, m, object))
                strLine = m.prefix().str() + "object " + m[1].str() + " " + name(std::stol(m[2])) + m.suffix().str();
            std::string strNamed;
            // Each prefix is the text since the previous match, so the pieces join up to the whole
            // line. Without a match strNamed stays empty and the line is kept as it is.
            for (std::sregex_iterator it(strLine.begin(), strLine.end(), embedded), end; it != end; ++it) {
                // The eight hex digits are read unsigned and then made signed: fffffffb is
                // 4294967291, which becomes -5 and can be shifted like any negative surrogate.
                const std::string strName = name(static_cast<int32_t>(std::stoul((*it)[2].str(), nullptr, 16)));
                // A found name loses its type, up to the first blank, and keeps the quoted part.
                // An unknown one gets blanks around it, because the test searches for " unknown ".
                strNamed +=
                    it->prefix().str() + (*it)[1].str() + ":" +
                    (strName.rfind("unknown", 0) == 0 ? " " + strName + " " : strName.substr(strName.find(' ') + 1));
                // Text after the last reference belongs to no prefix and would be lost without
                // this.
                if (std::next(it) == end) strNamed += it->suffix().str();
            }
            if (!strNamed.empty()) strLine = strNamed;
            for (char& ch : strLine)
                if (ch == '\b') ch = '|';
            strOut += strLine + "\n";
        }
        return strOut;
    }

    std::unique_ptr<JnProgramApp> m_pApp;
};

TEST_F(LayoutGoldenTest, EveryStoredLayoutOfTheSampleDumpsAsItsGoldenFile)
{
    // pszFile names both the temporary .bin file and the golden .txt file, so it must be unique in
    // the table.
    const struct {
        JnObjType* pType;
        const char* pszName;
        PropType eLayout;
        const char* pszFile;
    } cases[] = {
        {pk_TYPE_Panel, "Customer Panel", LP_PANEL, "customer-panel"},
        {pk_TYPE_Panel, "Company Customer Panel", LP_PANEL, "company-customer-panel"},
        {pk_TYPE_Panel, "Order Panel", LP_PANEL, "order-panel"},
        {pk_TYPE_Panel, "Order Lines Panel", LP_PANEL, "order-lines-panel"},
        {pk_TYPE_Panel, "Product Panel", LP_PANEL, "product-panel"},
        {pk_TYPE_Panel, "Product Screen", LP_PANEL, "product-screen"},
        {pk_TYPE_Panel, "Product Window", LP_PANEL, "product-window"},
        {pk_TYPE_Report, "Order Report", LP_REPORT, "order-report"},
        {pk_TYPE_Report, "Product Listing", LP_REPORT, "product-listing"},
        {pk_TYPE_Page, "Order Page", LP_PAGE, "order-page"},
        {pk_TYPE_Report, "Print Order Report", LP_REPORT, "print-order-report"},
    };
    const std::map<long, std::string> names = ObjectNames();
    // Only the variable's presence counts: an empty value or 0 also turns writing on.
    const bool fWrite = std::getenv("TARN_WRITE_GOLDEN") != nullptr;
    for (const auto& c : cases) {
        // Names the layout in every failure message of this round. A failed ASSERT ends the whole
        // test, while a failed EXPECT lets the remaining layouts run.
        SCOPED_TRACE(c.pszName);
        JnPnlObj* pObj = nullptr;
        // The cast gives null for an object that is not a JnPnlObj, which the assertion below
        // catches just like a name not found.
        for (JnObj* p : c.pType->Objects().Elements())
            if (p->fIsStored() && std::strcmp(p->pszGetName(), c.pszName) == 0) pObj = dynamic_cast<JnPnlObj*>(p);
        ASSERT_NE(pObj, nullptr);
        const std::string strLayout = Layout(pObj, c.eLayout);
        ASSERT_FALSE(strLayout.empty());
        const std::string strPath = m_dir.File(std::string(c.pszFile) + ".bin");
        WriteFileBytes(strPath, strLayout);
        // Standard error is included, so a Python error shows up in the failure message below.
        const std::string strDecoded = TarnCommandOutput("python3 '" TARN_LAYOUT_DECODER "' '" + strPath + "' 2>&1");
        // The decoder reads the layout to its last byte.
        EXPECT_NE(strDecoded.find("\nend " + std::to_string(strLayout.size()) + " of " +
                                  std::to_string(strLayout.size()) + "\n"),
                  std::string::npos)
            << strDecoded;
        // The property can be used without a null check, since Layout already returned bytes from
        // it.
        const std::string strDump =
            Readable(strDecoded, names, static_cast<long>(pObj->pkGetPanelLargeProperty(c.eLayout)->SurrogateShift()));
        // Checked apart from the comparison, so an unresolved reference fails even when the golden
        // file contains it too.
        EXPECT_EQ(strDump.find(" unknown "), std::string::npos) << strDump;
        const std::string strGolden = std::string(TARN_DBGEN_GOLDEN) + "/layouts/" + c.pszFile + ".txt";
        // When writing, the comparison below reads back the dump just stored, so it says nothing
        // about the earlier golden file.
        if (fWrite) WriteFileBytes(strGolden, strDump);
        EXPECT_EQ(strDump, ReadFileBytes(strGolden)) << strGolden;
    }
}
} // namespace
