// The COM connector of a package of the open model, generated through the program's own
// generate command: the shared rules, the six files, and what widl, the type library reader,
// windres, dlltool and g++ make of them.
#include "program/tests/programfixture.h"

#include "program/gen/base/jngendriver.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/jngnr.h"
#include "program/gen/cppgen/comgen/rycomconnrules.h"
#include "program/tests/cppsyntax.h"
#include "program/tests/sample_fixture.h"

#include "actiondiagram/variable/ryvarlookup.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/oleaut/oaregstore.h"
#include "winbase/error/errstore.h"
#include "platform/oleaut/oatypeinfo.h"
#include "platform/oleaut/oleauto.h"
#include "repository/cmpmgr/rycomponent.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/ryinterface.h"
#include "repository/cmpmgr/rymember.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "testsupport/commandoutput.h"
#include "testsupport/tempdir.h"
#include "testsupport/testapp.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// A file that cannot be opened gives "", because nothing is read from the stream and its state is
// not passed on. A missing file and an empty one look the same to the caller, which is why the
// tests for absent files ask fs::exists. Binary mode keeps the bytes as the generator wrote them.
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The lines of a text with their trailing blanks kept.
std::vector<std::string> Lines(const std::string& str)
{
    // A text that ends in a newline gives no empty last line, since getline takes the newline as
    // the end of the line before it. A carriage return would stay at the end of its line and make
    // a comparison in HasLine fail.
    std::vector<std::string> lines;
    std::istringstream in(str);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The text with the blanks that pad a parameter list to its column taken out after "(".
std::string Unpadded(const std::string& str)
{
    std::string out;
    // The inner loop moves i on to the last blank after a "(", and the step of the outer loop then
    // passes it: "Begin(   BSTR x)" becomes "Begin(BSTR x)". Line breaks and blanks elsewhere are
    // copied as they are.
    for (size_t i = 0; i < str.size(); ++i) {
        out += str[i];
        if (str[i] == '(')
            while (i + 1 < str.size() && str[i + 1] == ' ') ++i;
    }
    return out;
}

// The whole line has to match, with its indentation and trailing blanks. A check through this
// function therefore fixes the column of the generated text too, and a change to the generator's
// indentation fails it.
bool HasLine(const std::string& strText, const std::string& strLine)
{
    for (const std::string& line : Lines(strText))
        if (line == strLine) return true;
    return false;
}

// Takes over the BSTR: the text is copied and the string freed, so the caller must not use or free
// it again. Null gives "", and SysFreeString accepts null.
std::string Take(BSTR bstr)
{
    std::string s = bstr ? RyCp1252FromOle(bstr) : "";
    SysFreeString(bstr);
    return s;
}
} // namespace

TEST(ComConnRulesTest, NamesBecomeIdentifiersPositionByPosition)
{
    struct Case {
        const char* pszName;
        const char* pszIdentifier;
    };
    for (const Case& c : {Case{"Order-Line 2", "Order_Line_2"}, Case{"2Shop", "2Shop"}, Case{"Caf\xe9 Bar", "Caf__Bar"},
                          Case{"a.b\"c", "a_b_c"}, Case{"", ""}, Case{"Plain_9", "Plain_9"}})
        EXPECT_EQ(std::string(sMakeIdentifier(RyString(c.pszName)).c_str()), c.pszIdentifier) << c.pszName;
    // 0xC9 is an accented capital letter in code page 1252 and a negative value where char is
    // signed. The rule has to refuse it in both respects, because an identifier in the generated
    // files is plain ASCII.
    EXPECT_FALSE(fIsIdentChar(static_cast<char>(0xC9)));
    EXPECT_FALSE(fIsIdentChar('-'));
    EXPECT_TRUE(fIsIdentChar('_'));
}

TEST(ComConnRulesTest, AMadeGuidHas32DigitsWithTheThirdFieldInLowerCase)
{
    // Counts the letters met over the 64 GUIDs. The checks for upper and lower case run for
    // letters alone, so without this count the test would also pass if sMakeGuidText gave nothing
    // but decimal digits.
    int iLetters = 0;
    for (int i = 0; i < 64; ++i) {
        const std::string str = sMakeGuidText().c_str();
        ASSERT_EQ(str.size(), 32u) << str;
        for (size_t k = 0; k < str.size(); ++k) {
            // The functions of cctype take a value in the range of unsigned char, or EOF. A
            // negative char passed directly would be undefined behaviour.
            const unsigned char c = static_cast<unsigned char>(str[k]);
            ASSERT_TRUE(std::isxdigit(c)) << str;
            if (std::isalpha(c)) {
                ++iLetters;
                // The fields of a GUID have 8, 4, 4, 4 and 12 digits. The first two take 8 + 4 =
                // 12 positions, so the third field covers the indexes 12 to 15.
                if (k >= 12 && k < 16)
                    EXPECT_TRUE(std::islower(c)) << str;
                else
                    EXPECT_TRUE(std::isupper(c)) << str;
            }
        }
        const std::string strDashed = sGuidWithDashes(RyString(str)).c_str();
        // Four dashes are added to the 32 digits. Each dash moves the next one on by one place: 8,
        // then 8 + 1 + 4 = 13, then 18 and 23.
        ASSERT_EQ(strDashed.size(), 36u);
        for (size_t k : {8u, 13u, 18u, 23u}) EXPECT_EQ(strDashed[k], '-') << strDashed;
    }
    EXPECT_GT(iLetters, 0);
}

TEST(ComConnRulesTest, AStoredGuidIsDashedOnceAndAMalformedOneIsRefused)
{
    // The dashed form is compared for valid rows alone, so a refused row may hold null there. A
    // new row with fValid 1 needs a text, because comparing a string with a null pointer is
    // undefined.
    struct Case {
        const char* pszStored;
        int fValid;
        const char* pszDashed;
    };
    // Three rows are accepted: bare digits, digits with braces and dashes, and lower case, which
    // is kept as stored. Three are refused: one with 4 digits, one whose 32nd character is G, and
    // one with 33 digits.
    for (const Case& c : {
             Case{"0123456789ABCDEF0123456789ABCDEF", 1, "01234567-89AB-CDEF-0123-456789ABCDEF"},
             Case{"{01234567-89AB-CDEF-0123-456789ABCDEF}", 1, "01234567-89AB-CDEF-0123-456789ABCDEF"},
             Case{"01234567-89ab-cdef-0123-456789abcdef", 1, "01234567-89ab-cdef-0123-456789abcdef"},
             Case{"{1234-}", 0, "1234"},
             Case{"0123456789ABCDEF0123456789ABCDEG", 0, nullptr},
             Case{"0123456789ABCDEF0123456789ABCDEF0", 0, nullptr},
         }) {
        RyString strDigits;
        EXPECT_EQ(fGuidDigits(RyString(c.pszStored), strDigits), c.fValid) << c.pszStored;
        if (c.fValid) {
            EXPECT_EQ(std::string(sGuidWithDashes(RyString(c.pszStored)).c_str()), c.pszDashed);
        }
    }
    // Shorter than a GUID, the dashes go to the end.
    EXPECT_EQ(std::string(sGuidWithDashes(RyString("1234")).c_str()), "1234----");
}

TEST(ComConnRulesTest, TypeNamesByPCTypeAndHowTheyAreWritten)
{
    struct Case {
        int cType;
        const char* pszName;
        const char* pszWritten;
    };
    // The code is case sensitive: 'L' is hyper while 'l' is long, and 'b' is byte while 'B' is
    // error. The written form is the name in upper case except for hyper, which is an IDL keyword
    // and stays as it is. "error" stands for a value without a COM type.
    for (const Case& c : {Case{'L', "hyper", "hyper"}, Case{'a', "bstr", "BSTR"}, Case{'c', "bstr", "BSTR"},
                          Case{'f', "bstr", "BSTR"}, Case{'p', "bstr", "BSTR"}, Case{'z', "bstr", "BSTR"},
                          Case{'b', "byte", "BYTE"}, Case{'d', "double", "DOUBLE"}, Case{'e', "double", "DOUBLE"},
                          Case{'i', "short", "SHORT"}, Case{'l', "long", "LONG"}, Case{'s', "float", "FLOAT"},
                          Case{'v', "variant", "VARIANT"}, Case{'B', "error", "ERROR"}, Case{'t', "error", "ERROR"}}) {
        // EXPECT_STREQ compares the characters. EXPECT_EQ on two char pointers would compare their
        // addresses.
        EXPECT_STREQ(pszComTypeOfPCType(c.cType), c.pszName) << static_cast<char>(c.cType);
        EXPECT_EQ(std::string(sWrittenTypeName(RyString(c.pszName)).c_str()), c.pszWritten);
    }
}

// A package of type "COMConnector" of the open model, its functions with their variables, and
// the files its generation writes.
class ComConnTest : public OpenedProgramTest {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone. Without this check
        // the lines below would go on with a model that was not opened.
        if (HasFatalFailure()) return;
        ModelObjects::AllowEdits();
        m_src = fs::path(m_strModel).parent_path() / "src";
        // The options file has the model's path with the extension .bld. It sends the sources of
        // the language "WinC" to src/winc and those of "WinNTC" to src/winntc, the two folder
        // names that the tests pass to File and Text. A change to a folder here has to be made
        // there too.
        WriteFileBytes(fs::path(m_strModel).replace_extension(".bld").string(),
                       "[Options]\nRelease=550\nGenerateHeader=0\n[Name allocation]\nEnabled=0\n"
                       "[WinCFunction]\nsourcedir=" +
                           (m_src / "winc").string() + "\nsourceext=cpp\n[WinNTCFunction]\nsourcedir=" +
                           (m_src / "winntc").string() + "\nsourceext=cpp\n");
        // Both calls come after the .bld file is written, so that the generation of the test works
        // with these folders and begins as a new run.
        ReleaseBuildOptions();
        JnGnrNewRun();
        m_pManager = RyCMObjectBase::GetAppManager();
        ASSERT_TRUE(m_pManager);
    }
    void TearDown() override
    {
        // The run state is reset before the base fixture takes the program down, so that the next
        // test does not begin in the run of this one.
        JnGnrNewRun();
        OpenedProgramTest::TearDown();
    }

    JnObj* System(const char* pszName)
    {
        // The object is searched for first, and ModelObjects::Obj is asked when the search gives
        // null. Several fields of the type "Numeric" can thus share one system value.
        JnObj* p = pk_TYPE_System->FindObject(pszName, nullptr, nullptr, -1, 0, 0);
        return p ? p : ModelObjects::Obj(pszName, pk_TYPE_System);
    }
    JnObj* Name(const char* pszName)
    {
        // The same search as in System, for names. Function asks for its implementation name
        // twice, once as the file name and once as the implementation name, and both relations are
        // meant to reach the same object.
        JnObj* p = pk_TYPE_Name->FindObject(pszName, nullptr, nullptr, -1, 0, 0);
        return p ? p : ModelObjects::Obj(pszName, pk_TYPE_Name);
    }
    JnObj* Number(int i) { return ModelObjects::Obj(std::to_string(i).c_str(), pk_TYPE_Number); }
    // A field of the type system value with its length, decimals, C type and occurrences (each
    // left out when 0, -1 or null).
    JnObj* Field(const char* pszName, const char* pszType, int iLength = 0, int iDecimals = -1,
                 const char* pszCType = nullptr, int iOccurs = -1)
    {
        JnObj* pField = ModelObjects::Obj(pszName, pk_TYPE_Field);
        // A null type makes a field without a type of its own. The array test uses this for the
        // structure "Addr", whose content comes from the field it includes.
        if (pszType) ModelObjects::Trp(pField, pk_VERB_FldTypeSys, System(pszType));
        if (iLength) ModelObjects::Trp(pField, pk_VERB_FldLengthNbr, Number(iLength));
        // Zero is a real value for decimals and occurrences, so -1 marks them as left out, while a
        // length uses 0 for that. Field("Order Number", "Numeric", 7, 0, "Long") stores zero
        // decimals, and the field "None" of the array test stores zero occurrences.
        if (iDecimals >= 0) ModelObjects::Trp(pField, pk_VERB_FldDecimalNbr, Number(iDecimals));
        if (pszCType) ModelObjects::Trp(pField, pk_VERB_FldCSys, System(pszCType));
        if (iOccurs >= 0)
            ModelObjects::Trp(pField, pk_VERB_FldOccursNbr,
                              ModelObjects::Obj(std::to_string(iOccurs).c_str(), pk_TYPE_Number, pField));
        return pField;
    }
    // The field is tied to the function by the verb, input or output, and the variable is then
    // attached to that triple and not to the field. Several calls with one variable name add their
    // fields to the same variable, as the fixed decimal test does with "Output".
    void Variable(JnObj* pFunction, JnVerb* pVerb, const char* pszVariable, std::initializer_list<JnObj*> fields,
                  int iOccurs = 1)
    {
        JnObj* pVar = pobjRyHasOrCreateVariable(pszVariable);
        for (JnObj* pField : fields) {
            JnTriple* t = ModelObjects::Trp(pFunction, pVerb, pField);
            if (t) ModelObjects::Trp(t, pk_VERB_TrpForPflVar, pVar);
            // One occurrence is the default and is not stored. The 3 given for "Lines" is what
            // becomes "Lines[3]" in the header and the parameters longLines1Quantity to
            // longLines3Quantity in the IDL.
            if (t && iOccurs > 1) ModelObjects::Trp(t, pk_VERB_TrpOccursNbr, Number(iOccurs));
        }
    }
    // A function with its implementation name (none when null).
    JnObj* Function(const char* pszName, const char* pszImpl)
    {
        JnObj* pFunction = ModelObjects::Obj(pszName, pk_TYPE_Function);
        // The function keeps the language "WinC" also when its package is "WinNTC". The tests
        // choose between client and server variant through the language of the package alone.
        ModelObjects::Trp(pFunction, pk_VERB_FncLanguageSys, System("WinC"));
        // File name and implementation name are stored together or not at all. Null gives the
        // function without implementation name that the test with "Loose Step" needs.
        if (pszImpl) {
            ModelObjects::Trp(pFunction, pk_VERB_FncFileNme, Name(pszImpl));
            ModelObjects::Trp(pFunction, pk_VERB_FncImplNme, Name(pszImpl));
        }
        return pFunction;
    }
    // The package of the name, type "COMConnector", of the language, its file and implementation
    // name the file name given.
    RyPackage* Package(const char* pszName, const char* pszLanguage, const char* pszFile)
    {
        RyPackage* pPackage = m_pManager->get_newPackage(RyString(pszName), nullptr);
        // The fatal ASSERT macros need a function that returns void. This helper returns a
        // pointer, so it records the failure, hands back null and leaves it to the caller to stop
        // with ASSERT_TRUE.
        EXPECT_TRUE(pPackage && pPackage->GetBaseObj());
        if (!pPackage) return nullptr;
        pPackage->CreateTriple(RyString("COMConnector"), pk_VERB_PkgTypeSys);
        if (pszLanguage) ModelObjects::Trp(pPackage->GetBaseObj(), pk_VERB_PkgLanguageSys, System(pszLanguage));
        ModelObjects::Trp(pPackage->GetBaseObj(), pk_VERB_PkgFileNme,
                          ModelObjects::Obj(pszFile, pk_TYPE_Name, pPackage->GetBaseObj()));
        ModelObjects::Trp(pPackage->GetBaseObj(), pk_VERB_PkgImplNme, Name(pszFile));
        // The IDL shows this version as "version(1.0),", a line that the test of the variants
        // looks for.
        pPackage->put_Version(1, 0);
        return pPackage;
    }
    // A method of the interface implemented by the function (none when null).
    void Method(RyInterface* pInterface, const char* pszName, JnObj* pFunction)
    {
        // The order of the calls decides the dispatch ids. In the client variant the first method
        // made, "PriceLine", gets 3 and "OrderSummary" gets 4, so swapping two calls changes the
        // ids that the tests expect.
        RyIntMethod* pMethod = pInterface->get_newMethod(RyString(pszName));
        // A failure here returns from this helper and not from the test that called it. The test
        // is still marked as failed, but its next lines run.
        ASSERT_TRUE(pMethod && pMethod->GetBaseObj());
        if (pFunction) ModelObjects::Trp(pMethod->GetBaseObj(), pk_VERB_FncImplementedByFnc, pFunction);
    }

    // The package "Order Service": component "Orders" implementing "IOrders" (default), whose
    // methods PriceLine and OrderSummary are implemented by "Price Line" and "Order Summary".
    RyPackage* OrderService(const char* pszLanguage = "WinC")
    {
        JnObj* pPrice = Function("Price Line", "PRCLIN");
        // The name of a parameter is put together from the COM type, the variable and the field,
        // the last with its blanks replaced: "Order Number", a Long in "Input", becomes
        // longInputOrder_Number. Renaming a field or a variable here changes the names that
        // several tests expect.
        Variable(pPrice, pk_VERB_FncInputFld, "Input",
                 {Field("Order Number", "Numeric", 7, 0, "Long"), Field("Customer Name", "Character", 30)});
        Variable(pPrice, pk_VERB_FncOutputFld, "Output", {Field("Total", "Numeric", 9, 2, "Double")});
        JnObj* pSummary = Function("Order Summary", "ORDSUM");
        Variable(pSummary, pk_VERB_FncInputFld, "Lines", {Field("Quantity", "Numeric", 5, 0, "Long")}, 3);
        // Both results cross the interface as text. The fixed decimal "Amount" and the varying
        // character field "Note" give bstrResultAmount and bstrResultNote, while the Double
        // "Total" keeps its numeric type.
        Variable(pSummary, pk_VERB_FncOutputFld, "Result",
                 {Field("Amount", "Numeric", 7, 2, "Fixed_decimal"), Field("Note", "Character", 20, -1, "Varying")});
        RyPackage* pPackage = Package("Order Service", pszLanguage, "OrderService");
        if (!pPackage) return nullptr;
        RyInterface* pInterface = pPackage->get_newInterface(RyString("IOrders"));
        RyComponent* pComponent = pPackage->get_newComponent(RyString("Orders"));
        EXPECT_TRUE(pInterface && pComponent);
        if (!pInterface || !pComponent) return nullptr;
        // The 1 makes the interface the default one of the component. In the test with "IA" and
        // "IB" it is the interface added with 1 that gets "[default]" in the IDL.
        pComponent->put_Interface(pInterface, 1, 0, 0, 0);
        Method(pInterface, "PriceLine", pPrice);
        Method(pInterface, "OrderSummary", pSummary);
        return pPackage;
    }

    int Generate(RyPackage* pPackage) { return fGenerateObject(pPackage->GetBaseObj(), 0, 1); }
    // The generated file of the extension, "" when there is none.
    fs::path File(const char* pszLanguageDir, const std::string& strName) const
    {
        // The path is put together without a look at the disk. An empty name gives the folder
        // itself, which the windres call uses for its cd.
        return m_src / pszLanguageDir / strName;
    }
    std::string Text(const char* pszLanguageDir, const std::string& strName) const
    {
        return ReadText(File(pszLanguageDir, strName));
    }
    // widl on the IDL in its folder: the type library, the interface header and the GUID file.
    std::string Widl(const fs::path& idl)
    {
        // widl runs three times in the folder of the IDL: -t for the type library, -h for the
        // header and -u for the GUID file. The commands are joined by &&, so "compiled" is printed
        // when all three have ended with 0, and the caller looks for that word. The header gets
        // the ending "COM.h" because the generated source includes "OrderServiceCOM.h". The paths
        // stand in single quotes, so they may hold blanks but no single quote.
        const std::string strDir = idl.parent_path().string();
        const std::string strBase = idl.stem().string();
        return TarnCommandOutput("cd '" + strDir + "' && i686-w64-mingw32-widl -I '" + TARN_TYPELIB_DIR + "' -L '" +
                                 TARN_TYPELIB_DIR + "' -t -o '" + strBase + ".tlb' '" + idl.filename().string() +
                                 "' 2>&1 && i686-w64-mingw32-widl -I '" + TARN_TYPELIB_DIR + "' -h -o '" + strBase +
                                 "COM.h' '" + idl.filename().string() + "' 2>&1 && i686-w64-mingw32-widl -I '" +
                                 TARN_TYPELIB_DIR + "' -u -o '" + strBase + "COM_i.c' '" + idl.filename().string() +
                                 "' 2>&1 && echo compiled");
    }

    // dlltool on the module definition: the export table it makes (the DLL's name and the
    // exported names), or its messages when it finds a fault (it answers 0 even then).
    static std::string DllTool(const fs::path& def)
    {
        const std::string strExp = (def.parent_path() / (def.stem().string() + ".exp")).string();
        const std::string strOut =
            TarnCommandOutput("i686-w64-mingw32-dlltool -d '" + def.string() + "' -e '" + strExp + "' 2>&1");
        // "rror" finds the word with a capital or a small first letter. The text is searched
        // because the exit code says nothing about a fault here.
        if (strOut.find("rror") != std::string::npos) return strOut;
        // The .exp file is a binary object. The strings command takes the DLL's name and the
        // exported names out of it as text that a test can search.
        return TarnCommandOutput("strings '" + strExp + "' 2>&1");
    }

    // Every message of the error store, one a line.
    std::string AllMessages()
    {
        std::string str;
        RyErrStore* pStore = m_pApp->pkErrStore;
        // The walk ends at the mark RY_ERR_END_OF_FILE, which is not a message and must be neither
        // read nor deleted. A null in between is passed over. Each message is deleted after its
        // text is copied; the step to the next one asks the store and does not need the deleted
        // object. EndIO follows when the walk is over.
        for (RyErrMessage* p = pStore->GetFirst(); p != RY_ERR_END_OF_FILE; p = pStore->GetNext()) {
            if (!p) continue;
            str += std::string(p->pszGetIdText()) + " " + p->pszGetText() + "\n";
            delete p;
        }
        pStore->EndIO();
        return str;
    }

    // Taken from the program in SetUp. The fixture does not delete it.
    RyComponentManager* m_pManager = nullptr;
    // The folder "src" beside the model, above the folders named in the .bld file.
    fs::path m_src;
};

// Follows one package through the whole chain. The generation writes six files, widl turns the IDL
// into a type library, LoadTypeLib reads that library back, and windres and dlltool take the
// resource script and the module definition. A step whose result the next one needs is checked
// with a fatal assertion.
TEST_F(ComConnTest, TheSamplePackageGivesSixFilesThatWidlWindresAndDlltoolTake)
{
    RyPackage* pPackage = OrderService();
    ASSERT_TRUE(pPackage);
    ASSERT_TRUE(Generate(pPackage));
    for (const char* pszExt : {".idl", ".h", ".cpp", ".rgs", ".rc", ".def"})
        EXPECT_TRUE(fs::exists(File("winc", std::string("OrderService") + pszExt))) << pszExt;
    const fs::path idl = File("winc", "OrderService.idl");
    const std::string strWidl = Widl(idl);
    ASSERT_NE(strWidl.find("compiled"), std::string::npos) << strWidl << ReadText(idl);

    // The type library as the reader of ours sees it.
    ITypeLib* pLib = nullptr;
    // LoadTypeLib takes a UTF-16 path. The string needs a name of its own, because the pointer
    // from c_str() is valid no longer than the string it comes from.
    const std::u16string strPath = RyOleFromCp1252(File("winc", "OrderService.tlb").string().c_str());
    ASSERT_EQ(LoadTypeLib(reinterpret_cast<LPCOLESTR>(strPath.c_str()), &pLib), S_OK);
    BSTR bstrName = nullptr;
    // The index -1 asks for the name of the library itself and not of one of its types. "Order
    // Service" becomes an identifier in upper case with "Lib" behind it: ORDER_SERVICELib.
    ASSERT_EQ(pLib->GetDocumentation(-1, &bstrName, nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(Take(bstrName), "ORDER_SERVICELib");
    // Each successful GetTypeInfo gives a reference, which the map keeps under the type's name.
    // pCoclass and pInterface below borrow theirs from the map, so the loop that releases the
    // references has to stay behind their last use.
    std::map<std::string, ITypeInfo*> infos;
    for (UINT i = 0; i < pLib->GetTypeInfoCount(); ++i) {
        ITypeInfo* pInfo = nullptr;
        if (pLib->GetTypeInfo(i, &pInfo) != S_OK) continue;
        BSTR bstr = nullptr;
        pLib->GetDocumentation(static_cast<INT>(i), &bstr, nullptr, nullptr, nullptr);
        infos[Take(bstr)] = pInfo;
    }
    ASSERT_TRUE(infos.count("Orders") && infos.count("IOrders")) << infos.size();
    ITypeInfo* pCoclass = infos["Orders"];
    TYPEATTR* pAttr = nullptr;
    ASSERT_EQ(pCoclass->GetTypeAttr(&pAttr), S_OK);
    EXPECT_EQ(pAttr->typekind, TKIND_COCLASS);
    // OrderService puts one interface on the component, so the coclass lists exactly one. That
    // also makes 0 the index for the flags below.
    ASSERT_EQ(pAttr->cImplTypes, 1);
    pCoclass->ReleaseTypeAttr(pAttr);
    INT iFlags = 0;
    ASSERT_EQ(pCoclass->GetImplTypeFlags(0, &iFlags), S_OK);
    EXPECT_TRUE(iFlags & IMPLTYPEFLAG_FDEFAULT);

    // The dual interface: its members by dispatch id, with their parameters' names and flags.
    ITypeInfo* pInterface = infos["IOrders"];
    ASSERT_EQ(pInterface->GetTypeAttr(&pAttr), S_OK);
    // The count is copied out because the TYPEATTR belongs to the type information and must not be
    // read after ReleaseTypeAttr.
    const int iFuncs = pAttr->cFuncs;
    EXPECT_TRUE(pAttr->wTypeFlags & TYPEFLAG_FDUAL);
    pInterface->ReleaseTypeAttr(pAttr);
    struct Member {
        // GetNames puts the method's own name first and the parameters after it. This list is
        // therefore one longer than the flags: PriceLine has four names and three flags.
        std::vector<std::string> names;
        std::vector<WORD> flags;
    };
    std::map<MEMBERID, Member> members;
    for (int i = 0; i < iFuncs; ++i) {
        FUNCDESC* pDesc = nullptr;
        ASSERT_EQ(pInterface->GetFuncDesc(static_cast<UINT>(i), &pDesc), S_OK);
        // There is room for a method name and 15 parameters. nNames tells how many entries were
        // filled, and each of these strings has to be freed by the caller.
        BSTR abstr[16] = {};
        UINT nNames = 0;
        pInterface->GetNames(pDesc->memid, abstr, 16, &nNames);
        Member& m = members[pDesc->memid];
        // For an id that was met before, the first description stays. GetNames has already
        // allocated the strings at this point, so they and the function description are released
        // before the loop goes on.
        if (!m.names.empty()) {
            for (UINT k = 0; k < nNames; ++k) SysFreeString(abstr[k]);
            pInterface->ReleaseFuncDesc(pDesc);
            continue;
        }
        for (UINT k = 0; k < nNames; ++k) m.names.push_back(Take(abstr[k]));
        for (SHORT k = 0; k < pDesc->cParams; ++k) m.flags.push_back(pDesc->lprgelemdescParam[k].paramdesc.wParamFlags);
        pInterface->ReleaseFuncDesc(pDesc);
    }
    ASSERT_TRUE(members.count(3) && members.count(4));
    EXPECT_EQ(members[3].names, (std::vector<std::string>{"PriceLine", "longInputOrder_Number",
                                                          "bstrInputCustomer_Name", "doubleOutputTotal"}));
    // The result parameter carries both flags, so the IDL declares it as [in, out] and not as
    // [out] alone.
    EXPECT_EQ(members[3].flags, (std::vector<WORD>{PARAMFLAG_FIN, PARAMFLAG_FIN, PARAMFLAG_FIN | PARAMFLAG_FOUT}));
    EXPECT_EQ(members[4].names, (std::vector<std::string>{"OrderSummary", "longLines1Quantity", "longLines2Quantity",
                                                          "longLines3Quantity", "bstrResultAmount", "bstrResultNote"}));
    for (auto& [name, pInfo] : infos) pInfo->Release();
    pLib->Release();

    // The resource script with the registrar script beside it, and the module definition.
    const std::string strRc =
        TarnCommandOutput("cd '" + File("winc", "").string() + "' && i686-w64-mingw32-windres --preprocessor=cpp -I '" +
                          CppRuntimeStubDir() + "' -i OrderService.rc -o OrderService.res 2>&1 && echo compiled");
    // windres runs inside the folder because the script names "OrderService.rgs" without a path.
    // The word "compiled" is printed when windres has ended with 0.
    EXPECT_NE(strRc.find("compiled"), std::string::npos) << strRc;
    const std::string strDef = DllTool(File("winc", "OrderService.def"));
    for (const char* pszExport :
         {"OrderService.DLL", "DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer", "DllUnregisterServer"})
        EXPECT_NE(strDef.find(pszExport), std::string::npos) << strDef;
}

// This is the counterpart of the tests that expect success. They rest on the word "compiled" or on
// the output of dlltool, and here the same helpers have to show the opposite for a faulty file.
TEST_F(ComConnTest, TheToolsRefuseBrokenFiles)
{
    // Each judge of the connector's files says no to a file with one fault.
    const fs::path dir = fs::path(m_strModel).parent_path() / "broken";
    fs::create_directories(dir);
    // The fault is the parameter type ERROR, which no imported file declares. The generator writes
    // this type for a field without a COM type, so widl is what catches such a field.
    WriteFileBytes((dir / "bad.idl").string(),
                   "import \"oaidl.idl\";\n[object, uuid(12345678-1234-1234-1234-123456789012), dual]\n"
                   "interface IBad : IDispatch\n{\n     [id(3)] HRESULT M ([in] ERROR errorInputX);\n};\n");
    EXPECT_EQ(Widl(dir / "bad.idl").find("compiled"), std::string::npos);
    // The script is well formed, but the file "missing.rgs" that it names does not exist.
    WriteFileBytes((dir / "bad.rc").string(), "#define IDR_BAD 102\nIDR_BAD REGISTRY DISCARDABLE \"missing.rgs\"\n");
    EXPECT_EQ(TarnCommandOutput("cd '" + dir.string() +
                                "' && i686-w64-mingw32-windres --preprocessor=cpp -i bad.rc "
                                "-o bad.res 2>&1 "
                                "&& echo compiled")
                  .find("compiled"),
              std::string::npos);
    // The fault is the "=" at the end of the export line, which has nothing behind it.
    WriteFileBytes((dir / "bad.def").string(), "LIBRARY \"bad.DLL\"\nEXPORTS\n     DllCanUnloadNow\t\tPRIVATE =\n");
    EXPECT_NE(DllTool(dir / "bad.def").find("rror"), std::string::npos);
}

// The forms of the client variant (dispatch ids from 3) or of the server variant ("WinNTC",
// dispatch ids from 4 after the environment key).
struct ComConnForm {
    const char* pszLanguage;
    const char* pszDir;
    // Also tells the variants apart: the test of the forms takes 4 as the mark of the server
    // variant.
    int iFirstDispId;
};

// Each TEST_P of this class runs once for "WinC" and once for "WinNTC", each time with a package
// of its own from the fixture.
class ComConnFormTest : public ComConnTest, public testing::WithParamInterface<ComConnForm> {};

TEST_P(ComConnFormTest, TheFilesFollowTheVariantsForms)
{
    const ComConnForm& c = GetParam();
    {
        RyPackage* pPackage = OrderService(c.pszLanguage);
        ASSERT_TRUE(pPackage);
        ASSERT_TRUE(Generate(pPackage));
        const std::string strIdl = Text(c.pszDir, "OrderService.idl");
        const std::string strH = Text(c.pszDir, "OrderService.h");
        const std::string strCpp = Text(c.pszDir, "OrderService.cpp");
        // The comparison gives 0 or 1, which lets the checks below compare a bool directly with
        // fServer. One line then covers both variants: the text has to be there for the server and
        // has to be absent for the client.
        const int fServer = c.iFirstDispId == 4;
        EXPECT_NE(
            strIdl.find("     [id(" + std::to_string(c.iFirstDispId) +
                        "), helpstring(\"method PriceLine (implementation of Price Line)\")] HRESULT PriceLine ("),
            std::string::npos)
            << strIdl;
        EXPECT_NE(strIdl.find("), helpstring(\"method OrderSummary (implementation of Order Summary)\")] HRESULT "
                              "OrderSummary ("),
                  std::string::npos);
        EXPECT_EQ(strIdl.find("bstrEnvironmentKey") != std::string::npos, fServer);
        EXPECT_TRUE(HasLine(strIdl, "library ORDER_SERVICELib"));
        EXPECT_TRUE(HasLine(strIdl, "          [default] interface IOrders;"));
        EXPECT_TRUE(HasLine(strIdl, "     version(1.0),"));
        EXPECT_TRUE(HasLine(strH, "     public IDispatchImpl<IOrders, &IID_IOrders, &LIBID_ORDER_SERVICELib>"));
        EXPECT_TRUE(HasLine(strH, "          COM_INTERFACE_ENTRY2(IDispatch, IOrders)"));
        EXPECT_TRUE(
            HasLine(strH, fServer ? "class RyNTCOMApp : public RyApp" : "class RyNTCOMApp : public RyWinClientApp"));
        EXPECT_EQ(HasLine(strH, "#include <mtx.h>"), fServer);
        EXPECT_TRUE(HasLine(strH, "          } Lines[3];"));
        // The picture has one zero for each digit. Seven digits with two decimals leave 7 - 2 = 5
        // before the point, which gives "00000.00".
        EXPECT_TRUE(HasLine(strH, "                    Amount(\"00000.00\", RYVAL_NONE, \"0\", \"0\", \"0\", \"0\")"))
            << strH;
        // A client's value is held to the digits its field declares.
        EXPECT_TRUE(HasLine(strH, "                    Quantity(RyDigits(5, 0))")) << strH;
        EXPECT_TRUE(HasLine(strCpp, fServer ? "     :RyApp()" : "     :RyWinClientApp()"));
        EXPECT_EQ(strCpp.find("STDMETHODIMP COrders::put_bstrEnvironmentKey(BSTR newVal)") != std::string::npos,
                  fServer);
        // The parameters count from 1 and the elements of the C++ array from 0. The first
        // parameter therefore goes to Lines[0], and the third goes to Lines[2], the last element
        // of the three.
        EXPECT_TRUE(HasLine(strCpp, "     v->RyIn_ORDSUM.Lines[0].Quantity = longLines1Quantity;")) << strCpp;
        EXPECT_TRUE(HasLine(strCpp, "     v->RyIn_ORDSUM.Lines[2].Quantity = longLines3Quantity;"));
        EXPECT_TRUE(
            HasLine(strCpp, "     v->RyIn_PRCLIN.Input.Customer_Name.SetText((CString)bstrInputCustomer_Name);"));
        // A double is assigned directly to the caller's variable. The fixed decimal below goes out
        // as text in a BSTR newly made by AllocSysString, which the caller has to free under the
        // rules of COM.
        EXPECT_TRUE(HasLine(strCpp, "     *doubleOutputTotal = v->RyOut_PRCLIN.Output.Total;"));
        EXPECT_TRUE(
            HasLine(strCpp, "     *bstrResultAmount = v->RyOut_ORDSUM.Result.Amount.strGetText().AllocSysString();"));
        EXPECT_TRUE(HasLine(strCpp, "#include \"OrderServiceCOM.h\" // COM interface prototypes"));
        EXPECT_TRUE(HasLine(strCpp, "    OBJECT_ENTRY(CLSID_Orders, COrders)"));
        const std::string strRgs = Text(c.pszDir, "OrderService.rgs");
        // rfind with the position 0 can match at the very beginning alone, so this checks how the
        // text starts and not whether it occurs somewhere.
        EXPECT_EQ(strRgs.rfind("HKCR\n{\n", 0), 0u) << strRgs;
        EXPECT_TRUE(HasLine(strRgs, "     Order_Service.Orders.1 = s 'Orders Class'"));
        EXPECT_EQ(Text(c.pszDir, "OrderService.def").rfind("; OrderService.def : Declares the module parameters.", 0),
                  0u);
        EXPECT_TRUE(
            HasLine(Text(c.pszDir, "OrderService.rc"), "IDR_ORDER_SERVICE REGISTRY DISCARDABLE \"OrderService.rgs\""));
    }
}

TEST_F(ComConnTest, ASecondRunMakesNoGuidAndTheModelGainsOnlyTheUuids)
{
    RyPackage* pPackage = OrderService();
    ASSERT_TRUE(pPackage);
    // The variable stores make the objects of their variables when first looked up.
    for (const char* pszFunction : {"Price Line", "Order Summary"})
        if (RyVariableStore* pStore = pkRyGetVariableStore(ModelObjects::Obj(pszFunction, pk_TYPE_Function)))
            pStore->LookUp(0);
    // The list is taken after the lookups above, so the objects that they make are already in it.
    // What is new after the generation then comes from the generation.
    const auto before = StoredObjects();
    ASSERT_TRUE(Generate(pPackage));
    const auto after = StoredObjects();
    // The new objects are the three UUID names: 32 hexadecimal digits each.
    int iNew = 0;
    for (const auto& obj : after) {
        if (before.count(obj)) continue;
        ++iNew;
        RyString strDigits;
        EXPECT_TRUE(fGuidDigits(RyString(std::get<2>(obj).c_str()), strDigits))
            << std::get<1>(obj) << ": " << std::get<2>(obj);
        EXPECT_EQ(strDigits.GetLength(), 32);
    }
    // One UUID each for the package, the interface "IOrders" and the component "Orders".
    EXPECT_EQ(iNew, 3);
    const std::string strIdl = Text("winc", "OrderService.idl");
    const std::string strUuid = pPackage->get_UUID().c_str();
    // The second generation has to find the stored UUIDs and use them again. The comparison of the
    // whole object list shows that nothing was added or lost, and the equal IDL shows that the
    // same GUIDs were written.
    JnGnrNewRun();
    ASSERT_TRUE(Generate(pPackage));
    EXPECT_EQ(StoredObjects(), after);
    EXPECT_EQ(std::string(pPackage->get_UUID().c_str()), strUuid);
    EXPECT_EQ(Text("winc", "OrderService.idl"), strIdl);
    // The UUID of the package serves as the id of the type library, so the registrar script has to
    // carry it with dashes and braces.
    EXPECT_NE(Text("winc", "OrderService.rgs")
                  .find("'TypeLib' = s '{" + std::string(sGuidWithDashes(RyString(strUuid.c_str())).c_str()) + "}'"),
              std::string::npos);
}

TEST_F(ComConnTest, AMethodWithoutFunctionEndsItsInterfaceAndOneWithoutImplementationNameOnlyItsBlock)
{
    JnObj* pFirst = Function("First Step", "FIRST");
    Variable(pFirst, pk_VERB_FncInputFld, "Input", {Field("Code", "Character", 4)});
    JnObj* pNoImpl = Function("Loose Step", nullptr);
    JnObj* pLast = Function("Last Step", "LAST");
    RyPackage* pPackage = Package("Steps", "WinC", "Steps");
    ASSERT_TRUE(pPackage);
    RyInterface* pA = pPackage->get_newInterface(RyString("IA"));
    RyInterface* pB = pPackage->get_newInterface(RyString("IB"));
    RyComponent* pComponent = pPackage->get_newComponent(RyString("Runner"));
    ASSERT_TRUE(pA && pB && pComponent);
    pComponent->put_Interface(pA, 0, 0, 0, 0);
    // The second interface is the default one here. This shows that the mark follows the argument
    // and not the order in which the interfaces were added.
    pComponent->put_Interface(pB, 1, 0, 0, 0);
    Method(pA, "Begin", pFirst);
    Method(pA, "Gap", nullptr);
    Method(pA, "After", pLast);
    Method(pB, "Loose", pNoImpl);
    Method(pB, "Finish", pLast);
    ASSERT_TRUE(Generate(pPackage));
    EXPECT_EQ(Messages("Method 'IA.Gap' is not implemented by a Tarn function"), 1);
    EXPECT_EQ(Messages("Target Tarn function 'Loose Step' for method 'IB.Loose' has no implementation name"), 1);
    const std::string strIdl = Text("winc", "Steps.idl");
    const std::string strH = Text("winc", "Steps.h");
    // The parameter lists in the source are padded to a column. Without the blanks the checks
    // below do not depend on the length of the method names.
    const std::string strCpp = Unpadded(Text("winc", "Steps.cpp"));
    // IA stops at Gap in the IDL, the class and the source; IB goes on.
    EXPECT_NE(strIdl.find("HRESULT Begin ("), std::string::npos);
    EXPECT_EQ(strIdl.find("HRESULT After ("), std::string::npos);
    // "Loose Step" has no fields, so its parameter list is empty. The method still takes the id 3,
    // although its function has no implementation name, and "Finish" goes on with 4.
    EXPECT_NE(strIdl.find("[id(3), helpstring(\"method Loose (implementation of Loose Step)\")] HRESULT Loose ();"),
              std::string::npos)
        << strIdl;
    EXPECT_NE(strIdl.find("[id(4), helpstring(\"method Finish (implementation of Last Step)\")] HRESULT Finish ();"),
              std::string::npos);
    EXPECT_TRUE(HasLine(strIdl, "          interface IA;"));
    EXPECT_TRUE(HasLine(strIdl, "          [default] interface IB;"));
    // Each interface gives the class one base. The comma stands after each base except the last,
    // so these two lines also fix the order IA, IB.
    EXPECT_TRUE(HasLine(strH, "     public IDispatchImpl<IA, &IID_IA, &LIBID_STEPSLib>,"));
    EXPECT_TRUE(HasLine(strH, "     public IDispatchImpl<IB, &IID_IB, &LIBID_STEPSLib>"));
    // Both interfaces derive from IDispatch, so a request for IDispatch could lead to either. The
    // entry names the default interface as the one that answers.
    EXPECT_TRUE(HasLine(strH, "          COM_INTERFACE_ENTRY2(IDispatch, IB)"));
    EXPECT_EQ(strH.find("STDMETHOD (After)"), std::string::npos);
    EXPECT_NE(strH.find("STDMETHOD (Loose) ();"), std::string::npos);
    EXPECT_NE(strH.find("STDMETHOD (Finish) ();"), std::string::npos);
    // The header skips only the block of the function without implementation name; the source
    // stops IB's methods there.
    EXPECT_NE(strH.find("class RyDat_FIRST: public RyLocalVariable"), std::string::npos);
    // IA stops before its method "After", yet the block for "LAST" is there, because "Finish" of
    // IB uses the same function.
    EXPECT_NE(strH.find("class RyDat_LAST: public RyLocalVariable"), std::string::npos);
    EXPECT_NE(strCpp.find("STDMETHODIMP CRunner::Begin(BSTR bstrInputCode)"), std::string::npos) << strCpp;
    EXPECT_EQ(strCpp.find("STDMETHODIMP CRunner::After("), std::string::npos);
    EXPECT_EQ(strCpp.find("STDMETHODIMP CRunner::Finish("), std::string::npos);
    EXPECT_NE(Widl(File("winc", "Steps.idl")).find("compiled"), std::string::npos);
}

TEST_F(ComConnTest, AStoredUuidIsDashedOnceAndOneThatIsNoGuidGivesNoFiles)
{
    RyPackage* pPackage = OrderService();
    ASSERT_TRUE(pPackage);
    // A stored text is kept as it was typed and dashed once.
    pPackage->put_UUID(RyString("0123456789abcdef0123456789ABCDEF"));
    ASSERT_TRUE(Generate(pPackage)) << AllMessages();
    // The dashes fall behind 8, 12, 16 and 20 digits, and the letters keep the case in which they
    // were stored, small ones in the first half and capitals at the end.
    EXPECT_TRUE(HasLine(Text("winc", "OrderService.idl"),
                        "#define Order_Service_GUID     01234567-89ab-cdef-0123-456789ABCDEF"));
    EXPECT_NE(Text("winc", "OrderService.rgs").find("'TypeLib' = s '{01234567-89ab-cdef-0123-456789ABCDEF}'"),
              std::string::npos);
    // The files of the first generation are removed. Otherwise the checks for absent files at the
    // end would find them.
    fs::remove_all(m_src);
    JnGnrNewRun();
    // The component from get_Component is deleted by the caller, hence the unique_ptr. The objects
    // from the get_new functions are used in these tests without a delete.
    std::unique_ptr<RyComponent> pComponent(pPackage->get_Component(0));
    ASSERT_TRUE(pComponent);
    // Only four digits are left without the braces and the dash, so the text is no GUID. One such
    // component is enough for the whole package to give no files.
    pComponent->put_UUID(RyString("{1234-}"));
    EXPECT_FALSE(Generate(pPackage));
    EXPECT_EQ(Messages("Component 'Orders' cannot be part of a COM connector: its UUID '{1234-}'"), 1);
    for (const char* pszExt : {".idl", ".h", ".cpp", ".rgs", ".rc", ".def"})
        EXPECT_FALSE(fs::exists(File("winc", std::string("OrderService") + pszExt))) << pszExt;
}

TEST_F(ComConnTest, AFolderThatTakesNoFileGivesNoFileAndStopsTheLaterGenerators)
{
    RyPackage* pPackage = OrderService();
    ASSERT_TRUE(pPackage);
    // The source folder is a file: the IDL cannot be opened, and nothing after it is written.
    fs::create_directories(m_src);
    WriteFileBytes((m_src / "winc").string(), "not a folder");
    EXPECT_FALSE(Generate(pPackage));
    // The check asks for at least one message that names the file and leaves the exact number
    // open.
    EXPECT_GE(Messages("OrderService.idl"), 1) << AllMessages();
    EXPECT_EQ(ReadText(m_src / "winc"), "not a folder");
    // The header's path is a folder: the files written before it are not put in place either.
    fs::remove(m_src / "winc");
    fs::create_directories(m_src / "winc" / "OrderService.h");
    // The old text is a marker. The IDL is generated before the header, so if it were put in place
    // before the header failed, "old" would be gone.
    WriteFileBytes((m_src / "winc" / "OrderService.idl").string(), "old");
    JnGnrNewRun();
    EXPECT_FALSE(Generate(pPackage));
    EXPECT_GE(Messages("OrderService.h' was not generated: Is a directory"), 1) << AllMessages();
    EXPECT_EQ(Text("winc", "OrderService.idl"), "old");
    for (const char* pszExt : {".cpp", ".rgs", ".rc", ".def"})
        EXPECT_FALSE(fs::exists(File("winc", std::string("OrderService") + pszExt))) << pszExt;
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(m_src / "winc")) left.push_back(entry.path().filename().string());
    // The folder holds what the test put there, the old IDL and the folder named OrderService.h. A
    // third entry would be something the failed run left behind.
    EXPECT_EQ(left.size(), 2u) << left.front();
}

TEST_F(ComConnTest, ComponentsShareOneLibraryAndOneSourceAndOneWithoutInterfacesIsLeftOut)
{
    JnObj* pFunction = Function("Look Up", "LOOKUP");
    Variable(pFunction, pk_VERB_FncInputFld, "Input", {Field("Key", "Character", 8)});
    RyPackage* pPackage = Package("P", "WinC", "Pkg");
    ASSERT_TRUE(pPackage);
    RyInterface* pIA = pPackage->get_newInterface(RyString("IA"));
    RyInterface* pIB = pPackage->get_newInterface(RyString("IB"));
    RyComponent* pA = pPackage->get_newComponent(RyString("A"));
    // The component without interfaces stands between the two others. "B" has to be generated all
    // the same, so leaving one component out must not end the loop over them.
    RyComponent* pEmpty = pPackage->get_newComponent(RyString("Empty"));
    RyComponent* pB = pPackage->get_newComponent(RyString("B"));
    ASSERT_TRUE(pIA && pIB && pA && pB && pEmpty);
    pA->put_Interface(pIA, 1, 0, 0, 0);
    pB->put_Interface(pIB, 1, 0, 0, 0);
    Method(pIA, "Find", pFunction);
    Method(pIB, "Find", pFunction);
    ASSERT_TRUE(Generate(pPackage));
    EXPECT_EQ(Messages("Component 'Empty' cannot be part of a COM connector: it implements no interface"), 1);
    const std::string strIdl = Text("winc", "Pkg.idl");
    const std::string strWidl = Widl(File("winc", "Pkg.idl"));
    EXPECT_NE(strWidl.find("compiled"), std::string::npos) << strWidl << strIdl;
    // Both coclasses inside the one library block.
    const size_t iLibrary = strIdl.find("library PLib");
    // The search begins at the library and looks for a closing brace in the first column. The
    // blocks inside the library are indented, so their ends do not match. A coclass that is
    // missing gives npos, the largest value, and fails the two comparisons below as well.
    const size_t iClose = strIdl.find("\n};\n", iLibrary);
    EXPECT_LT(strIdl.find("coclass A"), iClose);
    EXPECT_LT(strIdl.find("coclass B"), iClose);
    EXPECT_EQ(strIdl.find("Empty"), std::string::npos);
    const std::string strRgs = Text("winc", "Pkg.rgs");
    EXPECT_TRUE(HasLine(strRgs, "     P.A.1 = s 'A Class'"));
    EXPECT_TRUE(HasLine(strRgs, "     P.B.1 = s 'B Class'"));
    const std::string strTypeLib =
        "'TypeLib' = s '{" + std::string(sGuidWithDashes(pPackage->get_UUID()).c_str()) + "}'";
    // The library id has to appear once for each of the two components. The second search begins
    // one character behind the first match so that it cannot find the same place again.
    const size_t iFirst = strRgs.find(strTypeLib);
    EXPECT_NE(iFirst, std::string::npos);
    EXPECT_NE(strRgs.find(strTypeLib, iFirst + 1), std::string::npos);
    const std::string strCpp = Unpadded(Text("winc", "Pkg.cpp"));
    EXPECT_TRUE(HasLine(strCpp, "    OBJECT_ENTRY(CLSID_A, CA)"));
    EXPECT_TRUE(HasLine(strCpp, "    OBJECT_ENTRY(CLSID_B, CB)"));
    EXPECT_NE(strCpp.find("STDMETHODIMP CA::Find(BSTR bstrInputKey)"), std::string::npos);
    EXPECT_NE(strCpp.find("STDMETHODIMP CB::Find(BSTR bstrInputKey)"), std::string::npos);
    // One local function block for the function both methods call.
    const std::string strH = Text("winc", "Pkg.h");
    const size_t iBlock = strH.find("class RyDat_LOOKUP:");
    EXPECT_NE(iBlock, std::string::npos);
    // Two methods call the function, but a second class of the same name would be a redefinition
    // in the header. The search behind the first block must find nothing.
    EXPECT_EQ(strH.find("class RyDat_LOOKUP:", iBlock + 1), std::string::npos);
}

TEST_F(ComConnTest, APackageWithoutComponentsGetsAClosedLibrary)
{
    RyPackage* pPackage = Package("Bare", "WinC", "Bare");
    ASSERT_TRUE(pPackage);
    ASSERT_TRUE(Generate(pPackage));
    const std::string strIdl = Text("winc", "Bare.idl");
    // The last four characters have to be the end of the library block. This needs a text of at
    // least four characters, since substr throws when its start lies behind the end.
    EXPECT_EQ(strIdl.substr(strIdl.size() - 4), "\n};\n");
    EXPECT_NE(Widl(File("winc", "Bare.idl")).find("compiled"), std::string::npos);
    // The registrar script is still written, with an empty HKCR block, while no source is made for
    // a package without components.
    EXPECT_EQ(Text("winc", "Bare.rgs"), "HKCR\n{\n}\n");
    EXPECT_FALSE(fs::exists(File("winc", "Bare.cpp")));
}

TEST_F(ComConnTest, NamesWithBlanksAccentsAndLeadingDigitsGiveIdentifiersWidlTakes)
{
    JnObj* pFunction = Function("2nd Step", "STEP2");
    // The escape \xef ends at the "s", which is not a hexadecimal digit. A letter from a to f in
    // that place would be read as part of the escape.
    Variable(pFunction, pk_VERB_FncInputFld, "In Put", {Field("Ma\xefs Code", "Character", 4)});
    RyPackage* pPackage = Package("2Shop Caf\xe9", "WinC", "Shop");
    ASSERT_TRUE(pPackage);
    RyInterface* pInterface = pPackage->get_newInterface(RyString("1st Face"));
    RyComponent* pComponent = pPackage->get_newComponent(RyString("9 Lives"));
    ASSERT_TRUE(pInterface && pComponent);
    pComponent->put_Interface(pInterface, 1, 0, 0, 0);
    Method(pInterface, "3 Ways", pFunction);
    ASSERT_TRUE(Generate(pPackage));
    const std::string strIdl = Unpadded(Text("winc", "Shop.idl"));
    // The blank and the accented letter become underscores, the letters go to upper case, and an
    // underscore is put before the leading digit: "2Shop Caf" with its accented last letter gives
    // _2SHOP_CAF_, followed by "Lib".
    EXPECT_TRUE(HasLine(strIdl, "library _2SHOP_CAF_Lib")) << strIdl;
    EXPECT_TRUE(HasLine(strIdl, "     coclass _9_Lives"));
    // The parts are bstr, In_Put and Ma_s_Code. The method needs an underscore before its digit,
    // while the parameter does not, because its name begins with the type.
    EXPECT_NE(strIdl.find("HRESULT _3_Ways ([in] BSTR bstrIn_PutMa_s_Code);"), std::string::npos) << strIdl;
    const std::string strWidl = Widl(File("winc", "Shop.idl"));
    EXPECT_NE(strWidl.find("compiled"), std::string::npos) << strWidl;
}

TEST_F(ComConnTest, FixedDecimalValuesAndTheFieldsTheyCannotHold)
{
    struct Case {
        const char* pszField;
        int iLength, iDecimals;
        const char* pszValue;
        const char* pszMessage;
    };
    const Case cases[] = {{"Wide", 29, 2, "E*???", "For field Wide - Precision specified exceeds"},
                          {"Deep", 5, 6, "E*???", "For field Deep - Decimals specified are greater"},
                          {"Money", 7, 2, "\"00000.00\"", nullptr}};
    JnObj* pFunction = Function("Sums", "SUMS");
    for (const Case& c : cases)
        Variable(pFunction, pk_VERB_FncOutputFld, "Output",
                 {Field(c.pszField, "Numeric", c.iLength, c.iDecimals, "Fixed_decimal")});
    Variable(pFunction, pk_VERB_FncInputFld, "Input", {Field("Blob Part", "Blob")});
    RyPackage* pPackage = Package("Sums", "WinC", "Sums");
    ASSERT_TRUE(pPackage);
    RyInterface* pInterface = pPackage->get_newInterface(RyString("ISums"));
    RyComponent* pComponent = pPackage->get_newComponent(RyString("Summer"));
    ASSERT_TRUE(pInterface && pComponent);
    pComponent->put_Interface(pInterface, 1, 0, 0, 0);
    Method(pInterface, "Add", pFunction);
    // The generation still answers with success. A field that cannot be held is reported and
    // marked in the text, but it does not stop the files from being written.
    ASSERT_TRUE(Generate(pPackage));
    const std::string strH = Text("winc", "Sums.h");
    for (const Case& c : cases) {
        EXPECT_NE(strH.find(std::string(c.pszField) + "(" + c.pszValue + ", RYVAL_NONE, \"0\", \"0\", \"0\", \"0\")"),
                  std::string::npos)
            << c.pszField << strH;
        if (c.pszMessage) {
            EXPECT_GE(Messages(c.pszMessage), 1) << c.pszMessage;
        }
    }
    // A blob has no COM type: its parameter is of the type ERROR, and the IDL check reports it.
    EXPECT_NE(Text("winc", "Sums.idl").find("[in] ERROR errorInputBlob_Part"), std::string::npos);
    EXPECT_NE(Text("winc", "Sums.cpp").find("ERROR errorInputBlob_Part"), std::string::npos);
    // The field was made without a length, and that is the message expected for it here.
    EXPECT_GE(Messages("Field 'Blob Part' has no length specified"), 1);
}

// The source with widl's header and ours, in both variants, against the run time's COM part;
// a parameter whose type differs from the IDL's in the class and its method fails it.
TEST_P(ComConnFormTest, TheSourceCompilesWithWidlsHeaderAndOursAndNotWithAnotherParameterType)
{
    const ComConnForm& c = GetParam();
    RyPackage* pPackage = OrderService(c.pszLanguage);
    ASSERT_TRUE(pPackage);
    ASSERT_TRUE(Generate(pPackage));
    const fs::path idl = File(c.pszDir, "OrderService.idl");
    const std::string strWidl = Widl(idl);
    // The source includes the header that widl makes, so the syntax check makes sense only after
    // widl has succeeded.
    ASSERT_NE(strWidl.find("compiled"), std::string::npos) << strWidl;
    const fs::path cpp = File(c.pszDir, "OrderService.cpp");
    const CppSyntaxResult result = CheckCppSyntax(cpp.string());
    EXPECT_TRUE(result.ok()) << result.strOutput;
    // The class and its method agree with each other, not with the interface widl declared.
    for (const char* pszFile : {"OrderService.h", "OrderService.cpp"}) {
        std::string str = Text(c.pszDir, pszFile);
        const size_t i = str.find("DOUBLE* doubleOutputTotal");
        ASSERT_NE(i, std::string::npos) << pszFile;
        // The 7 is the length of "DOUBLE*". The same change is made in the header and in the
        // source, so that the only disagreement left is the one with widl's header.
        str.replace(i, 7, "LONG*");
        WriteFileBytes(File(c.pszDir, pszFile).string(), str);
    }
    const CppSyntaxResult changed = CheckCppSyntax(cpp.string());
    EXPECT_FALSE(changed.ok());
    // The changed method no longer overrides the pure virtual one of the interface, whose
    // parameter is still a DOUBLE*. The class therefore stays abstract and cannot be instantiated,
    // and this is the word the compiler's message has to contain.
    EXPECT_NE(changed.strOutput.find("abstract"), std::string::npos) << changed.strOutput;
}

INSTANTIATE_TEST_SUITE_P(Variants, ComConnFormTest,
                         testing::Values(ComConnForm{"WinC", "winc", 3}, ComConnForm{"WinNTC", "winntc", 4}),
                         [](const testing::TestParamInfo<ComConnForm>& info) {
                             // The language becomes the end of the test's name, which may hold
                             // letters, digits and underscores alone.
                             return std::string(info.param.pszLanguage);
                         });

TEST_F(ComConnTest, ArraysAndStructureArraysGiveAParameterAMemberAndALoopPerElement)
{
    JnObj* pAddr = Field("Addr", nullptr, 0, -1, nullptr, 2);
    // The structure has two occurrences and holds one character field, so it gives two parameters,
    // one for each element and its "Street".
    ModelObjects::Trp(pAddr, pk_VERB_FldIncludesFld, Field("Street", "Character", 30));
    JnObj* pFunction = Function("Ship Order", "SHIP");
    // The fields have 3, 2 and 0 occurrences. With 0 there is no element, and "None" gives no
    // parameter at all.
    Variable(pFunction, pk_VERB_FncInputFld, "Input",
             {Field("Lines", "Character", 40, -1, nullptr, 3), Field("Notes", "Character", 10, -1, nullptr, 2),
              Field("None", "Character", 5, -1, nullptr, 0), pAddr});
    RyPackage* pPackage = Package("Shipping", "WinC", "Ship");
    ASSERT_TRUE(pPackage);
    RyInterface* pInterface = pPackage->get_newInterface(RyString("IShip"));
    RyComponent* pComponent = pPackage->get_newComponent(RyString("Shipper"));
    ASSERT_TRUE(pInterface && pComponent);
    pComponent->put_Interface(pInterface, 1, 0, 0, 0);
    Method(pInterface, "Send", pFunction);
    ASSERT_TRUE(Generate(pPackage));
    const std::string strIdl = Text("winc", "Ship.idl");
    // For a simple array the number follows the field, as in bstrInputLines3. For an array of
    // structures it follows the structure and stands before the inner field, as in
    // bstrInputAddr2Street.
    for (const char* pszParm :
         {"bstrInputLines1", "bstrInputLines3", "bstrInputNotes2", "bstrInputAddr1Street", "bstrInputAddr2Street"})
        EXPECT_NE(strIdl.find(std::string("[in] BSTR ") + pszParm), std::string::npos) << pszParm << strIdl;
    EXPECT_EQ(strIdl.find("bstrInputLines4"), std::string::npos);
    EXPECT_EQ(strIdl.find("bstrInputNone"), std::string::npos);
    const std::string strH = Text("winc", "Ship.h");
    // The constructor gets a loop for each array with an index variable of its own, imx_0 for the
    // three lines and imx_1 for the two notes. The bound is the number of occurrences, and the
    // length 40 goes to each element.
    EXPECT_TRUE(HasLine(strH, "               {for( int imx_0=0; imx_0<3; imx_0++)")) << strH;
    EXPECT_TRUE(HasLine(strH, "               {Lines[imx_0].Construct( RyCharFld(40) );}}"));
    EXPECT_TRUE(HasLine(strH, "               {for( int imx_1=0; imx_1<2; imx_1++)"));
    const std::string strCpp = Text("winc", "Ship.cpp");
    EXPECT_TRUE(HasLine(strCpp, "     v->RyIn_SHIP.Input.Lines[2].SetText((CString)bstrInputLines3);"));
    EXPECT_TRUE(HasLine(strCpp, "     v->RyIn_SHIP.Input.Addr[0].Street.SetText((CString)bstrInputAddr1Street);"))
        << strCpp;
    EXPECT_TRUE(HasLine(strCpp, "     v->RyIn_SHIP.Input.Addr[1].Street.SetText((CString)bstrInputAddr2Street);"));
    // What the header declares is what the source addresses.
    const std::string strWidl = Widl(File("winc", "Ship.idl"));
    ASSERT_NE(strWidl.find("compiled"), std::string::npos) << strWidl;
    const CppSyntaxResult result = CheckCppSyntax(File("winc", "Ship.cpp").string());
    EXPECT_TRUE(result.ok()) << result.strOutput << strH;
}

// The sample's package "Order Service", in a list of its own, generated in the program on the
// sample: its six files, the IDL through widl and the source through g++.
TEST_F(LoggedInSampleTest, TheSamplesComConnectorOrderServiceGeneratesFilesTheToolsTake)
{
    ASSERT_NE(Start(), nullptr);
    JnObj* pPackage = pk_TYPE_Package->FindObjectByObName("Order Service", nullptr, nullptr, -1, 0);
    JnObj* pList = pk_TYPE_List->FindObjectByObName("Order Service", nullptr, nullptr, -1, 0);
    ASSERT_TRUE(pPackage && pList);
    EXPECT_TRUE(RyComponentManager::IsComConnPkg(pPackage));
    // The function behind << runs when the assertion fails, so the error store is walked in that
    // case alone. It collects the messages in the same way as AllMessages, which belongs to the
    // other fixture.
    ASSERT_TRUE(fGenerateObject(pPackage, 0, 1)) << [&] {
        std::string str;
        RyErrStore* pStore = m_pApp->pkErrStore;
        for (RyErrMessage* p = pStore->GetFirst(); p != RY_ERR_END_OF_FILE; p = pStore->GetNext()) {
            if (!p) continue;
            str += std::string(p->pszGetIdText()) + " " + p->pszGetText() + "\n";
            delete p;
        }
        pStore->EndIO();
        return str;
    }();
    fs::path idl;
    // The output folder comes from the sample's own settings and not from a .bld file of the test,
    // so the IDL is searched for in the whole folder tree. The other files are then expected
    // beside it.
    for (const auto& entry : fs::recursive_directory_iterator(m_dir.path()))
        if (entry.path().filename() == "OrderService.idl") idl = entry.path();
    ASSERT_FALSE(idl.empty());
    for (const char* pszExt : {".h", ".cpp", ".rgs", ".rc", ".def"})
        EXPECT_TRUE(fs::exists(idl.parent_path() / (std::string("OrderService") + pszExt))) << pszExt;
    const std::string strIdl = ReadText(idl);
    EXPECT_NE(strIdl.find("HRESULT PriceLine ("), std::string::npos) << strIdl;
    EXPECT_NE(strIdl.find("HRESULT OrderSummary ("), std::string::npos);
    const std::string strDir = idl.parent_path().string();
    // The same three runs of widl as in Widl, a member of ComConnTest that this fixture does not
    // have. The header has to exist before the syntax checks below.
    const std::string strWidl = TarnCommandOutput(
        "cd '" + strDir + "' && i686-w64-mingw32-widl -I '" + TARN_TYPELIB_DIR + "' -L '" + TARN_TYPELIB_DIR +
        "' -t -o OrderService.tlb OrderService.idl 2>&1 && i686-w64-mingw32-widl -I '" + TARN_TYPELIB_DIR +
        "' -h -o OrderServiceCOM.h OrderService.idl 2>&1 && i686-w64-mingw32-widl -I '" + TARN_TYPELIB_DIR +
        "' -u -o OrderServiceCOM_i.c OrderService.idl 2>&1 && echo compiled");
    ASSERT_NE(strWidl.find("compiled"), std::string::npos) << strWidl;
    const CppSyntaxResult result = CheckCppSyntax((idl.parent_path() / "OrderService.cpp").string());
    EXPECT_TRUE(result.ok()) << result.strOutput;
    EXPECT_NE(ReadText(idl.parent_path() / "OrderService.cpp").find("STDMETHODIMP COrders::PriceLine("),
              std::string::npos);
    // The header compiles with no run-time header before it but the interface header's forms
    // and the interface header: it and the run time's headers include what they use.
    WriteFileBytes((idl.parent_path() / "header_alone.cpp").string(),
                   "#include \"stdafx.h\"\n#include \"OrderServiceCOM.h\"\n#include \"OrderService.h\"\n");
    const CppSyntaxResult alone = CheckCppSyntax((idl.parent_path() / "header_alone.cpp").string());
    EXPECT_TRUE(alone.ok()) << alone.strOutput;
    Stop();
}
