// Large properties in the XML model file on a copy of the sample: the text kinds written
// into the objects' fragments and read back under the duplicate modes, the Type names, the
// Base64 text, a value the file cannot carry, and the file judged by xmllint against the
// DTD document's declarations.
#include "program/xmlimpexp/xmldtd.h"
#include "program/xmlimpexp/xmlimpexp.h"
#include "program/tests/sample_fixture.h"
#include "program/gen/base/jngentpc.h"

#include "actiondiagram/adfunc/jnadtextio.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjrecord.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "repository/utils/jnsurrogate.h"
#include "repository/property/jnlargeprop.h"
#include "repository/property/jnloadprop.h"
#include "resources/ids/ui/xml.h"
#include "platform/rygui/rydraw.h"
#include "winbase/utils/stock.h"
#include "testsupport/scriptedui.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {
// Runs the tool through the shell and returns its standard output and error output as one text, so
// a failed check can print the tool's own messages. The arguments go into the command line as
// given. Callers therefore put file paths in single quotes, and an XPath expression, which has
// single quotes of its own, in double quotes.
std::string RunXmllint(const std::string& strArgs, int& iExit)
{
    std::string strOut;
    // Set before the pipe is opened, so the early return below also reports failure and not a
    // stale exit code.
    iExit = -1;
    std::FILE* p = popen((std::string(TARN_XMLLINT) + " " + strArgs + " 2>&1").c_str(), "r");
    if (!p) return strOut;
    char buf[4096];
    // Reads to the end of the output before pclose, so the child can neither block on a full pipe
    // nor be cut off while it is still writing.
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) strOut.append(buf, n);
    const int iStatus = pclose(p);
    // A child ended by a signal has no exit code. It gives -1, so a caller that expects 0 fails
    // then too.
    iExit = WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : -1;
    return strOut;
}

// Walks the type's objects and returns the first stored one with exactly this name, or null.
// GetNext takes no argument, so the position of the walk is kept by the type itself: do not start
// a second walk over the same type inside such a loop.
JnObj* Named(JnObjType* pType, const char* pszName)
{
    for (JnObj* p = pType->GetFirst(); p; p = pType->GetNext())
        if (p->fIsStored() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
    return nullptr;
}

// LoadToBuf hands over an array that is freed here. A null result becomes "", so a missing
// property and an empty one look the same to the tests, and a text holding a NUL byte would be cut
// there.
std::string Text(JnObj* pObj, PropType eType)
{
    std::unique_ptr<char[]> p(pObj->LoadToBuf(eType, 0));
    return p ? p.get() : "";
}

// Gives each test a freshly started application on the sample model. One path, m_strOut, is both
// the target of the exports and the source of the imports, so a test can export, edit the file on
// disk or the model, and import what then lies there.
class XmlLargePropertyTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        m_pApp = MakeApp({Model()});
        // A fatal failure in SetUp keeps the test body from running, so the bodies use m_pApp and
        // its local model without checking them again.
        ASSERT_TRUE(m_pApp->InitInstance());
        ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
        m_strOut = m_dir.File("lps.xml");
    }
    void TearDown() override { m_pApp.reset(); }
    // Counts the messages stored so far that match the part. Earlier steps may have left some, so
    // the tests take the count before a step and compare the difference.
    int Messages(const char* pszPart) { return CountStoredMessages(*m_pApp, pszPart); }
    // The answers to the dialog are queued first, because ExportModel opens the dialog itself and
    // returns only when the export is done. The option for major large properties is not touched
    // here; ExportWith sets it.
    void Export()
    {
        ScriptedUi ui;
        ui.Dialog(kDlgXmlExport, [&](RyDialogDriver& d) {
            d.Type(kCtlXmlFileName, m_strOut.c_str());
            d.Press(IDOK);
        });
        XMLImpExp engine(nullptr);
        engine.ExportModel();
        // Zero pending means the scripted dialog was really shown and answered. Without this an
        // export that never asked for a file name would go unnoticed.
        EXPECT_EQ(ui.Pending(), 0);
    }
    // The whole model exported with the option "Export major large properties" as given.
    void ExportWith(int fMajor)
    {
        ScriptedUi ui;
        ui.Dialog(kDlgXmlExport, [&](RyDialogDriver& d) {
            d.Type(kCtlXmlFileName, m_strOut.c_str());
            d.Check(kCtlXmlExportMajorLps, fMajor);
            d.Press(IDOK);
        });
        XMLImpExp engine(nullptr);
        engine.ExportModel();
        EXPECT_EQ(ui.Pending(), 0);
    }
    // iMode is the control id of one of the duplicate modes (Retain, Overwrite or Merge), pressed
    // as the user would press it.
    void Import(int iMode)
    {
        ScriptedUi ui;
        ui.Dialog(kDlgXmlImport, [&](RyDialogDriver& d) {
            d.Type(kCtlXmlFileName, m_strOut.c_str());
            d.Press(iMode);
            // Read only after the mode has been pressed, so the state of the box is the one that
            // belongs to that mode. A disabled box is left alone.
            if (d.isEnabled(kCtlXmlBypass)) d.Check(kCtlXmlBypass, 1);
            d.Press(IDOK);
        });
        XMLImpExp engine(nullptr);
        engine.ImportModel();
        EXPECT_EQ(ui.Pending(), 0);
    }

    std::unique_ptr<JnProgramApp> m_pApp;
    std::string m_strOut;
};
} // namespace

TEST(XmlLargePropertyText, Base64AndTypeNames)
{
    const struct {
        std::string strBytes;
        // Inputs of 0, 1, 2 and 3 bytes cover both paddings and none. "M" is 01001101: the first
        // six bits give 19, "T", the other two filled with zeros give 16, "Q", then two "=". The
        // last case needs its explicit length, as its first byte is NUL; 00 FF 80 splits into 0,
        // 15, 62, 0, which is "AP+A" and reaches the "+" of the alphabet.
        const char* pszText;
    } cases[] = {{"", ""}, {"M", "TQ=="}, {"Ma", "TWE="}, {"Man", "TWFu"}, {std::string("\0\xff\x80", 3), "AP+A"}};
    for (const auto& c : cases) {
        const std::string s =
            JnBase64Encode(reinterpret_cast<const unsigned char*>(c.strBytes.data()), c.strBytes.size());
        EXPECT_EQ(s, c.pszText);
        int32_t n = 0;
        std::unique_ptr<unsigned char[]> p(pJnBase64Decode(s.c_str(), n));
        // Compares by the decoded length and not as a C string, since the bytes may hold NUL. A
        // null result, possible for the empty text, counts as zero bytes.
        EXPECT_EQ(std::string(reinterpret_cast<char*>(p.get()), p ? n : 0), c.strBytes) << c.pszText;
    }
    // The lookup ignores case, and two names, "Message" and "SourceCode", lead to the same
    // LP_MESSAGE, so a type alone does not tell which name stood in the file. Unknown and empty
    // names give -1.
    const struct {
        const char* pszName;
        int iType;
    } names[] = {
        {"Message", LP_MESSAGE},       {"SourceCode", LP_MESSAGE}, {"panel", LP_PANEL}, {"NARRATIVE", LP_NARRATIVE},
        {"ExpiryDate", LP_EXPIRYDATE}, {"Page", LP_PAGE},          {"Comment", -1},     {"", -1}};
    for (const auto& n : names) EXPECT_EQ(LargePropertyTypeFromName(n.pszName), n.iType) << n.pszName;
    EXPECT_STREQ(LargePropertyTypeName(LP_ORIGINALNAME), "OriginalName");
    // LP_COMMENT is a property type without a name in the file: it reads "Unknown" here, and
    // "Comment" is not found in the table above.
    EXPECT_STREQ(LargePropertyTypeName(LP_COMMENT), "Unknown");
}

// A topic's body, title and keywords and a function's action diagram travel in the whole
// export and pass the declarations; a run of vertical tabs parts two keywords once. Retain
// refuses the topic's own text with 59835; Overwrite brings both back as they were.
TEST_F(XmlLargePropertyTest, TopicsAndActionDiagramsTravelAndComeBack)
{
    JnObj* pTopic = Named(pk_TYPE_Topic, "Ordering");
    JnObj* pFunction = Named(pk_TYPE_Function, "Edit Order");
    ASSERT_NE(pTopic, nullptr);
    ASSERT_NE(pFunction, nullptr);
    ASSERT_TRUE(pFunction->fHasRealLP(LP_ACTIONDIAGRAM));
    {
        // The topic is loaded before it is changed and saved, and the inner block ends its life
        // before the export, which then has to read the topic from the model.
        JnGenTpc topic(pTopic, nullptr);
        topic.fLoadTopic();
        topic.rGetBodyText() = RyString("Orders & their lines");
        topic.rGetTitle() = RyString("Taking orders");
        topic.rGetKeywords() = RyString("order\v\vline");
        ASSERT_TRUE(topic.fSaveTopic());
    }
    // The diagram's text before any export or import; the last line of the test compares against
    // it.
    const std::string strDiagram = XMLExportAD(pFunction, nullptr, false).str();
    ASSERT_FALSE(strDiagram.empty());
    Export();
    const std::string strFile = ReadFileBytes(m_strOut);
    // The ampersand is escaped twice: "&" becomes "&amp;" as the property's text and "&amp;amp;"
    // as an attribute value. An XML parser undoes only the outer layer, the import has to undo the
    // inner one. The two vertical tabs between the keywords must not yield an empty Keyword
    // element.
    EXPECT_NE(strFile.find("<LargeProperty Type=\"Topic\"><Topic Text=\"Orders &amp;amp; their lines\" "
                           "Title=\"Taking orders\"><Keywords><Keyword Text=\"order\"/><Keyword "
                           "Text=\"line\"/></Keywords></Topic></LargeProperty>"),
              std::string::npos);
    EXPECT_NE(strFile.find("<LargeProperty Type=\"ActionDiagram\" Text=\""), std::string::npos);
    const std::string strDtd = m_dir.File("TarnDTD.xml");
    ASSERT_TRUE(fXMLWriteDTD(strDtd.c_str()));
    const std::string strDoc = ReadFileBytes(strDtd);
    // The tool's dtdvalid option wants a file of bare declarations, but the document written above
    // wraps them in a DOCTYPE. The slice starts behind the first "[" with its line feed (the + 2)
    // and ends before the last "]>".
    const size_t i = strDoc.find("[\n") + 2, j = strDoc.rfind("\n]>");
    WriteFileBytes(m_dir.File("model.dtd"), strDoc.substr(i, j - i));
    int iExit = -1;
    const std::string strLint =
        RunXmllint("--noout --dtdvalid '" + m_dir.File("model.dtd") + "' '" + m_strOut + "'", iExit);
    EXPECT_EQ(iExit, 0) << strLint.substr(0, 2000);

    // Only the body and the keywords are changed; the title stays as loaded. The ASSERT inside
    // returns from the lambda, not from the test.
    auto Change = [&] {
        JnGenTpc topic(pTopic, nullptr);
        topic.fLoadTopic();
        topic.rGetBodyText() = RyString("changed");
        topic.rGetKeywords() = RyString("");
        ASSERT_TRUE(topic.fSaveTopic());
    };
    // A new JnGenTpc per call reads the topic from the model again, so the result shows what was
    // stored and not what an earlier object still holds. The three parts are joined with "|".
    auto Body = [&] {
        JnGenTpc topic(pTopic, nullptr);
        topic.fLoadTopic();
        return topic.rGetBodyText().str() + "|" + topic.rGetTitle().str() + "|" + topic.rGetKeywords().str();
    };
    Change();
    const int iBefore = Messages("Unable to import the Topic large property");
    const int iDiagramBefore = Messages("Unable to import the ActionDiagram large property");
    Import(kCtlXmlDupRetain);
    // The model still holds every topic the file was exported from, so Retain must refuse once for
    // each Topic property in the file. The expected number is counted from the file's text and
    // does not depend on how many topics the sample has.
    int nTopics = 0;
    const std::string strTopicLp = "<LargeProperty Type=\"Topic\">";
    for (size_t k = strFile.find(strTopicLp); k != std::string::npos; k = strFile.find(strTopicLp, k + 1)) ++nTopics;
    EXPECT_EQ(Messages("Unable to import the Topic large property") - iBefore, nTopics) << "each topic's own";
    EXPECT_GE(Messages("Unable to import the ActionDiagram large property") - iDiagramBefore, 1);
    // Eight characters are the seven of "changed" and the "|" behind them, so this looks at the
    // body alone.
    EXPECT_EQ(Body().substr(0, 8), "changed|");
    Import(kCtlXmlDupOverwrite);
    // Two vertical tabs went in, two Keyword elements travelled, and the import joins them with a
    // single one.
    EXPECT_EQ(Body(), "Orders & their lines|Taking orders|order\vline");
    EXPECT_EQ(XMLExportAD(pFunction, nullptr, false).str(), strDiagram);
}

// A picture travels with its file's bytes and its bitmap in file form; read back, the file is
// written under its bare name into the model's resource folder only, another file there is
// kept with 59835, and the bitmap becomes the object's picture. A file of 500,000 bytes is
// left out with 59963; one byte less travels.
TEST_F(XmlLargePropertyTest, APictureTravelsWithItsFileIntoTheResourceFolderOnly)
{
    JnObj* pCustomer = Named(pk_TYPE_Entity, "Customer");
    ASSERT_NE(pCustomer, nullptr);
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 255));
    const std::string strSource = m_dir.File("logo.png");
    ASSERT_TRUE(image.save(QString::fromStdString(strSource), "PNG"));
    const std::string strBytes = ReadFileBytes(strSource);
    // Stores the same blue bitmap each time and varies only the file name that goes with it, so
    // the name and the file behind it decide what the export embeds.
    auto Give = [&](const std::string& strName) {
        Bitmap picture(image);
        RyString name(strName.c_str());
        ASSERT_TRUE(SaveObjBmp(pCustomer, &picture, name));
    };
    Give(strSource);
    Export();
    std::string strFile = ReadFileBytes(m_strOut);
    // The expected text stops after "Qk" because only these two characters are fixed by "BM": 42
    // 4D gives the six-bit groups 16 and 36, while the third character already depends on the byte
    // that follows.
    const std::string strLp = "<LargeProperty Type=\"Picture\" Text=\"" + strSource + "\" Base64Text=\"" +
                              JnBase64Encode(reinterpret_cast<const unsigned char*>(strBytes.data()), strBytes.size()) +
                              "\" BitmapBase64Text=\"Qk";
    ASSERT_NE(strFile.find(strLp), std::string::npos) << "the file's bytes, then a BMP (\"BM\")";

    // Read back from a file that names a path outside: the bare name in the resource folder.
    const std::filesystem::path outside = std::filesystem::absolute("../../logo.png");
    // A file may already lie at that place for other reasons. Its presence after the import would
    // then prove nothing, so the check below is made only when the place was empty before.
    const bool fWasOutside = std::filesystem::exists(outside);
    // The position just behind the opening quote of the Text attribute. Only the path is replaced;
    // the Base64 texts behind it stay as exported, so the import still gets the file's bytes.
    const size_t at = strFile.find(strLp) + std::string("<LargeProperty Type=\"Picture\" Text=\"").size();
    strFile.replace(at, strSource.size(), "../../logo.png");
    WriteFileBytes(m_strOut, strFile);
    const std::string strStored = m_dir.File("images/logo.png");
    // Cleared first, so that the file found after the import was written by the import.
    std::filesystem::remove(strStored);
    // Gives the object a different name before the import, so the name read back below can only
    // come from the file.
    Give(m_dir.File("other.png"));
    Import(kCtlXmlDupOverwrite);
    if (!fWasOutside) {
        EXPECT_FALSE(std::filesystem::exists(outside)) << "nothing beside the working folder";
    }
    EXPECT_EQ(ReadFileBytes(strStored), strBytes);
    RyString strName;
    // The picture is asked for at 32 by 32, so pixel 16,16 lies in its middle, where the solid
    // blue of the source must show.
    std::unique_ptr<Bitmap> pBack(pCustomer->LoadPicture(strName, 32, 32, RGB(255, 255, 255), 0));
    ASSERT_NE(pBack, nullptr);
    // The object keeps the name as it stood in the file, path included; only the file on disk is
    // reduced to the bare name.
    EXPECT_EQ(strName.str(), "../../logo.png");
    EXPECT_EQ(pBack->GetPixel(16, 16), RGB(0, 0, 255));

    // Another file of that name in the resource folder stays.
    WriteFileBytes(strStored, "other bytes");
    // The same import as before, but now the target exists with other content: the file on disk
    // stays and one refusal is stored, even though the mode is Overwrite.
    const int iBefore = Messages("Unable to import the Picture large property");
    Import(kCtlXmlDupOverwrite);
    EXPECT_EQ(ReadFileBytes(strStored), "other bytes");
    EXPECT_EQ(Messages("Unable to import the Picture large property") - iBefore, 1);

    // The size limit.
    const struct {
        // The limit itself is already too large: 500000 bytes are left out, 499999 are embedded.
        // The size is part of each file's name, so the search further down cannot hit the other
        // case's element.
        size_t nSize;
        bool fEmbedded;
    } sizes[] = {{500000, false}, {499999, true}};
    for (const auto& c : sizes) {
        const std::string strBig = m_dir.File("big" + std::to_string(c.nSize) + ".bin");
        WriteFileBytes(strBig, std::string(c.nSize, 'x'));
        Give(strBig);
        const int iTooLarge = Messages("because it is too large");
        Export();
        const std::string strWritten = ReadFileBytes(m_strOut);
        EXPECT_EQ(Messages("because it is too large") - iTooLarge, c.fEmbedded ? 0 : 1) << c.nSize;
        // A file left out still has its name in the export, followed by an empty Base64Text.
        // Finding that empty attribute means "not embedded", so the search must fail exactly when
        // fEmbedded is true.
        EXPECT_EQ(strWritten.find("Text=\"" + strBig + "\" Base64Text=\"\"") == std::string::npos, c.fEmbedded)
            << c.nSize;
    }
}

// A narrative with markup characters on two lines travels and passes the declarations;
// Retain refuses the object's own narrative with 59835, Overwrite and Merge bring it back.
TEST_F(XmlLargePropertyTest, NarrativesTravelAndComeBackByTheDuplicateMode)
{
    JnObj* pCustomer = Named(pk_TYPE_Entity, "Customer");
    ASSERT_NE(pCustomer, nullptr);
    // Holds all five characters that XML has predefined entities for, and a CR LF pair.
    const std::string strNarrative = "Tom & Jerry's \"<best>\" order\r\nsecond line";
    ASSERT_TRUE(pCustomer->SaveFromBuf(LP_NARRATIVE, strNarrative.c_str(), static_cast<LONG>(strNarrative.size())));
    Export();
    const std::string strFile = ReadFileBytes(m_strOut);
    // The markup characters are escaped twice, the line end only once, as character references.
    // Written raw, the line end would be turned into a space by the parser's normalization of
    // attribute values.
    EXPECT_NE(strFile.find("<LargeProperty Type=\"Narrative\" Text=\"Tom &amp;amp; Jerry&amp;apos;s "
                           "&amp;quot;&amp;lt;best&amp;gt;&amp;quot; order&#13;&#10;second line\"/>"),
              std::string::npos);
    const std::string strDtd = m_dir.File("TarnDTD.xml");
    ASSERT_TRUE(fXMLWriteDTD(strDtd.c_str()));
    const std::string strDoc = ReadFileBytes(strDtd);
    const size_t i = strDoc.find("[\n") + 2, j = strDoc.rfind("\n]>");
    WriteFileBytes(m_dir.File("model.dtd"), strDoc.substr(i, j - i));
    int iExit = -1;
    const std::string strLint =
        RunXmllint("--noout --dtdvalid '" + m_dir.File("model.dtd") + "' '" + m_strOut + "'", iExit);
    EXPECT_EQ(iExit, 0) << strLint.substr(0, 2000);

    // Every object of the file with its own narrative has it in the model too.
    int nNarratives = 0;
    for (size_t k = strFile.find("Type=\"Narrative\""); k != std::string::npos;
         k = strFile.find("Type=\"Narrative\"", k + 1))
        ++nNarratives;
    ASSERT_GE(nNarratives, 1);
    // nRefused is counted over the whole file: under Retain each narrative in it meets one in the
    // model, so each is refused. The other two modes refuse none.
    const struct {
        const char* pszWhat;
        int iMode;
        int nRefused;
        bool fRestored;
    } cases[] = {
        {"Retain keeps the model's own", kCtlXmlDupRetain, nNarratives, false},
        {"Overwrite replaces it", kCtlXmlDupOverwrite, 0, true},
        {"Merge stores the file's", kCtlXmlDupMerge, 0, true},
    };
    for (const auto& c : cases) {
        // Set back before each mode, since the mode before may have restored the text. All three
        // imports read the same exported file, which is not written again in between.
        ASSERT_TRUE(pCustomer->SaveFromBuf(LP_NARRATIVE, "changed", 7));
        const int iBefore = Messages("Unable to import the Narrative large property");
        Import(c.iMode);
        EXPECT_EQ(Messages("Unable to import the Narrative large property") - iBefore, c.nRefused) << c.pszWhat;
        EXPECT_EQ(Text(pCustomer, LP_NARRATIVE), c.fRestored ? strNarrative : std::string("changed")) << c.pszWhat;
    }
}

// A field's caption is its own label and travels as one; a text's line ends come back as they
// were stored, bare line feeds, CR LF pairs and a lone CR alike.
TEST_F(XmlLargePropertyTest, LabelsAndTheLineEndsOfTextsComeBackByteForByte)
{
    // Covers five texts of four property types, among them a trailing line feed and a lone CR,
    // which a reader that trims or unifies line ends would lose.
    const struct {
        JnObjType* pType;
        const char* pszName;
        PropType eType;
        std::string strText;
    } cases[] = {
        {pk_TYPE_Field, "Order Date", LP_LABEL, "Ordered on"},
        {pk_TYPE_Field, "Quantity", LP_LABEL, "Quantity\nordered"},
        {pk_TYPE_SourceCode, "Log Line", LP_MESSAGE, "#include <cstdio>\nstd::puts(\"x\");\n"},
        {pk_TYPE_Value, "Priced", LP_VALUE, "P\n"},
        {pk_TYPE_Entity, "Customer", LP_NARRATIVE, "one\r\ntwo\nthree\rfour"},
    };
    // Runs parallel to cases: objects[i] is the object of cases[i], which the two loops below rely
    // on.
    std::vector<JnObj*> objects;
    for (const auto& c : cases) {
        JnObj* pObj = Named(c.pType, c.pszName);
        ASSERT_NE(pObj, nullptr) << c.pszName;
        ASSERT_TRUE(pObj->SaveFromBuf(c.eType, c.strText.c_str(), static_cast<LONG>(c.strText.size())));
        objects.push_back(pObj);
    }
    Export();
    const std::string strFile = ReadFileBytes(m_strOut);
    EXPECT_NE(strFile.find("<LargeProperty Type=\"Label\" Text=\"Ordered on\"/>"), std::string::npos);
    EXPECT_NE(strFile.find("<LargeProperty Type=\"Value\" Text=\"P&#10;\"/>"), std::string::npos);
    // Every text is overwritten before the import, so an equal text afterwards must have come from
    // the file.
    for (size_t i = 0; i < objects.size(); ++i) ASSERT_TRUE(objects[i]->SaveFromBuf(cases[i].eType, "changed", 7));
    Import(kCtlXmlDupMerge);
    for (size_t i = 0; i < objects.size(); ++i)
        EXPECT_EQ(Text(objects[i], cases[i].eType), cases[i].strText) << cases[i].pszName;
}

// The model API's text of a label is its plain text; a text handed back is stored only where
// the user may edit: a library's label is read-only (59835, 0) and keeps its text.
TEST_F(XmlLargePropertyTest, TheModelApiGivesALabelsPlainTextAndStoresOnlyWhereTheUserMayEdit)
{
    // A hand-written model with one label. The parser turns "&amp;amp;" into "&amp;", and the
    // plain text the API must give is "Order & lines".
    WriteFileBytes(m_strOut, "<Model><Product Product=\"QZ Tarn\"/><Libraries/><Objects><Object Name=\"Caption\" "
                             "Type=\"Label\" ID=\"1\"><LargeProperties><LargeProperty Type=\"Label\" "
                             "Text=\"Order &amp;amp; lines\"/></LargeProperties></Object></Objects></Model>");
    Import(kCtlXmlDupMerge);
    JnObj* pCaption = Named(pk_TYPE_Label, "Caption");
    ASSERT_NE(pCaption, nullptr);
    JnLocalMdl* pMdl = m_pApp->pkLocalMdl;
    // One above the group model's id, to stand for a library. The id goes into the high byte of
    // the surrogate below, so it has to fit into one byte; this is what makes the object count as
    // a library's, as the assertion after Connect confirms.
    const int idLibrary = pMdl->iGetGrpMdlId() + 1;
    pMdl->AddModel(idLibrary, "LIBMODEL", 1);
    JnObjRecord record;
    record.SetTypeId(pk_TYPE_Label->iGetId());
    record.SetName("Shared Caption");
    record.surSetSurrogate(SetHighByte(3, static_cast<unsigned char>(idLibrary)));
    record.SetStored(1);
    JnObj* pShared = pMdl->LoadObj(pk_TYPE_Label, record);
    ASSERT_NE(pShared, nullptr);
    pShared->Connect();
    ASSERT_TRUE(pShared->fIsFromLibrary());

    // The API takes query objects and not JnObj pointers. The client provides the store in which
    // pkQueryReal makes them.
    RyQueryStoreClient client;
    RyRepositoryDllCallbacks* pApi = m_pApp->pkCallbacks;
    RyString strText;
    ASSERT_TRUE(pApi->fGetLPText(client.GetQueryStore()->pkQueryReal(pCaption), strText, 1));
    EXPECT_EQ(strText.str(), "Order & lines");
    strText = "Order and lines";
    // Returns 1 when the text was stored and 0 when it was refused. The same text is offered to
    // both labels, so the difference lies in the label alone.
    EXPECT_EQ(pApi->fSetPropertyText(client.GetQueryStore()->pkQueryReal(pCaption), strText), 1);
    EXPECT_EQ(Text(pCaption, LP_LABEL), "Order and lines");
    const int iBefore = Messages("Unable to import the Label large property");
    EXPECT_EQ(pApi->fSetPropertyText(client.GetQueryStore()->pkQueryReal(pShared), strText), 0);
    EXPECT_EQ(Messages("Unable to import the Label large property") - iBefore, 1);
    // The library's label was made without a text and must still have none.
    EXPECT_EQ(Text(pShared, LP_LABEL), "");
}

// The model API's text of a value is its literal: one the numeric field "Quantity" does not
// read is refused with the value, the field and the literal named, and the literal stays;
// a number is taken.
TEST_F(XmlLargePropertyTest, AValueLiteralFromTheModelApiIsTakenOnlyWhenItsFieldReadsIt)
{
    JnObj* pQuantity = Named(pk_TYPE_Field, "Quantity");
    ASSERT_NE(pQuantity, nullptr);
    JnObj* pOne = nullptr;
    // A value's name is not enough to find it, as another field may have a "1" too; the scope must
    // be the field "Quantity".
    for (JnObj* p : pk_TYPE_Value->Objects().Elements())
        if (p->fIsStored() && p->pobjGetScope() == pQuantity && std::string(p->pszGetName()) == "1") pOne = p;
    ASSERT_NE(pOne, nullptr);
    const std::string strBefore = Text(pOne, LP_VALUE);
    RyQueryStoreClient client;
    RyRepositoryDllCallbacks* pApi = m_pApp->pkCallbacks;
    // The first three literals begin with a number and go on with SQL text, the last two are plain
    // numbers that this field still does not read. The check thus follows the field and not merely
    // the look of a number.
    for (const char* pszHostile :
         {"1); DROP TABLE VICTIM; --", "1 $$; DROP TABLE VICTIM; $$", "1 -- DROP TABLE VICTIM", "1.5", "1234567"}) {
        SCOPED_TRACE(pszHostile);
        RyString strText(pszHostile);
        const std::string strNamed = "Value '1' of field 'Quantity': literal '" + std::string(pszHostile) + "'";
        // The whole sentence with value, field and literal is counted, so a message that lacked
        // one of the three would fail the test.
        const int nBefore = Messages(strNamed.c_str());
        EXPECT_EQ(pApi->fSetPropertyText(client.GetQueryStore()->pkQueryReal(pOne), strText), 0);
        EXPECT_EQ(Messages(strNamed.c_str()) - nBefore, 1);
        EXPECT_EQ(Text(pOne, LP_VALUE), strBefore);
    }
    RyString strNumber("12");
    EXPECT_EQ(pApi->fSetPropertyText(client.GetQueryStore()->pkQueryReal(pOne), strNumber), 1);
    EXPECT_EQ(Text(pOne, LP_VALUE), "12");
}

// Only a function's own action diagram travels; without "Export major large properties"
// the texts, the expiry date and pictures travel and no diagram, layout or topic; no object
// has an empty LargeProperties element.
TEST_F(XmlLargePropertyTest, WithoutTheMajorOptionOnlyTheTextsTheExpiryDateAndPicturesTravel)
{
    // Evaluates an XPath count on the file as it lies on disk at that moment, so the same
    // expression gives the figures of the latest export. The tool prints the number as text, which
    // atoi reads.
    auto count = [&](const std::string& strExpr) {
        int iExit = -1;
        const std::string strOut = RunXmllint("--xpath \"" + strExpr + "\" '" + m_strOut + "'", iExit);
        EXPECT_EQ(iExit, 0) << strExpr;
        return std::atoi(strOut.c_str());
    };
    // Counted from the model by the rule the export must follow: stored, not from a library, and
    // with a diagram of the function's own.
    int nOwnDiagrams = 0;
    for (JnObj* p = pk_TYPE_Function->GetFirst(); p; p = pk_TYPE_Function->GetNext())
        if (p->fIsStored() && !p->fIsFromLibrary() && p->fHasRealLP(LP_ACTIONDIAGRAM)) ++nOwnDiagrams;
    const char* kMinor[] = {"Narrative", "Label", "Value", "SourceCode", "Message", "ExpiryDate", "Picture"};
    const char* kMajor[] = {"ActionDiagram", "Panel", "Report", "Page", "Diagram", "Topic"};
    ExportWith(1);
    std::vector<int> minor;
    for (const char* psz : kMinor) {
        minor.push_back(count(std::string("count(//LargeProperty[@Type='") + psz + "'])"));
        // Each kind must occur at least once, or the comparison after the second export could pass
        // as 0 equals 0.
        EXPECT_GT(minor.back(), 0) << psz;
    }
    // "Report" and "Page" are not asked for here; for them the test only demands that none travels
    // without the option.
    for (const char* psz : {"ActionDiagram", "Panel", "Diagram", "Topic"})
        EXPECT_GT(count(std::string("count(//LargeProperty[@Type='") + psz + "'])"), 0) << psz;
    // Makes sure that some functions have no diagram of their own, so that the equality below can
    // tell apart "own diagrams only" and "one for each function".
    EXPECT_GT(count("count(//Object[@Type='Function'])"), nOwnDiagrams) << "functions without a diagram of their own";
    EXPECT_EQ(count("count(//Object[@Type='Function']/LargeProperties/LargeProperty[@Type='ActionDiagram'])"),
              nOwnDiagrams);
    EXPECT_EQ(count("count(//LargeProperties[not(LargeProperty)])"), 0);
    ExportWith(0);
    for (size_t i = 0; i < std::size(kMinor); ++i)
        EXPECT_EQ(count(std::string("count(//LargeProperty[@Type='") + kMinor[i] + "'])"), minor[i]) << kMinor[i];
    for (const char* psz : kMajor)
        EXPECT_EQ(count(std::string("count(//LargeProperty[@Type='") + psz + "'])"), 0) << psz;
    EXPECT_EQ(count("count(//LargeProperties[not(LargeProperty)])"), 0);
}

// A narrative holding a byte the file cannot carry is left out with 59826; the object and
// the file stay whole.
TEST_F(XmlLargePropertyTest, AValueTheFileCannotCarryLeavesThatPropertyOut)
{
    JnObj* pCustomer = Named(pk_TYPE_Entity, "Customer");
    ASSERT_NE(pCustomer, nullptr);
    // The literal is split because a hex escape takes every hex digit that follows: "\x01byte"
    // would swallow the "b". The length 8 is 3 + 1 + 4. XML 1.0 does not allow the character 1
    // even as a character reference, so no escaping could carry it.
    ASSERT_TRUE(pCustomer->SaveFromBuf(LP_NARRATIVE,
                                       "bad\x01"
                                       "byte",
                                       8));
    const int iBefore = Messages("Unable to export the Narrative large property");
    Export();
    EXPECT_EQ(Messages("Unable to export the Narrative large property") - iBefore, 1);
    int iExit = -1;
    // Checks only that the file is well-formed; no declarations are given here.
    RunXmllint("--noout '" + m_strOut + "'", iExit);
    EXPECT_EQ(iExit, 0);
    EXPECT_NE(ReadFileBytes(m_strOut).find("Name=\"Customer\""), std::string::npos);
}

// A list's expiry date travels as "Year=yyyy Month=mm Day=dd" and is read back; a day the
// calendar does not have, or a text that does not scan, is refused with 59835.
TEST_F(XmlLargePropertyTest, AnExpiryDateTravelsAndABadDayIsRefused)
{
    JnObj* pList = Named(pk_TYPE_List, "Order Entry");
    ASSERT_NE(pList, nullptr);
    // Four 16-bit words, low byte first: year 0x07EB = 2027, month 2, day of the week 0 (Sunday),
    // day 0x1C = 28. The rest of the block is zero.
    unsigned char abDate[16] = {0xEB, 0x07, 0x02, 0x00, 0x00, 0x00, 0x1C, 0x00}; // 2027-02-28
    JnLargeProperty* pProp = pList->pkGetLargeProperty(LP_EXPIRYDATE);
    ASSERT_NE(pProp, nullptr);
    ASSERT_TRUE(pProp->fSetDataBlock(abDate));
    Export();
    EXPECT_NE(ReadFileBytes(m_strOut).find("<LargeProperty Type=\"ExpiryDate\" Text=\"Year=2027 Month=02 Day=28\"/>"),
              std::string::npos);
    // A format string whose one %s takes the date text of each case. The type name is in lower
    // case on purpose of the lookup, which ignores case, and the filled text fits well into the
    // 1024 bytes below.
    const std::string strObject =
        "<Model><Product Product=\"QZ Tarn\"/><Libraries/><Objects><Object Name=\"Order Entry\" Type=\"List\">"
        "<LargeProperties><LargeProperty Type=\"expirydate\" "
        "Text=\"%s\"/></LargeProperties></Object></Objects></Model>";
    // The first case is a leap day that exists. The others fail on a day, on a month and on the
    // form of the text.
    const struct {
        const char* pszText;
        bool fStored;
        const char* pszYearMonthDay;
    } cases[] = {
        {"Year=2028 Month=02 Day=29", true, "Year=2028 Month=02 Day=29"},
        {"Year=2027 Month=02 Day=30", false, nullptr},
        {"Year=2027 Month=13 Day=01", false, nullptr},
        {"2027-03-01", false, nullptr},
    };
    for (const auto& c : cases) {
        char sz[1024];
        std::snprintf(sz, sizeof sz, strObject.c_str(), c.pszText);
        WriteFileBytes(m_strOut, sz);
        const int iBefore = Messages("Unable to import the ExpiryDate large property");
        Import(kCtlXmlDupMerge);
        EXPECT_EQ(Messages("Unable to import the ExpiryDate large property") - iBefore, c.fStored ? 0 : 1) << c.pszText;
        // The block handed out is an array to be freed here, once for each case.
        std::unique_ptr<unsigned char[]> pBlock(
            static_cast<unsigned char*>(pList->pkFindLargeProperty(LP_EXPIRYDATE, 1)->pGetDataBlock()));
        ASSERT_NE(pBlock, nullptr);
        char szNow[64];
        // Puts the words together from their bytes so the result does not depend on the machine:
        // for 2028 the bytes EC 07 give 0xEC + 0x700 = 2028. Bytes 4 and 5, the day of the week,
        // are skipped.
        std::snprintf(szNow, sizeof szNow, "Year=%4.4d Month=%2.2d Day=%2.2d", pBlock[0] | (pBlock[1] << 8),
                      pBlock[2] | (pBlock[3] << 8), pBlock[6] | (pBlock[7] << 8));
        if (c.fStored) {
            EXPECT_STREQ(szNow, c.pszYearMonthDay);
            // The file's text has no day of the week, so the import must work it out. The block
            // held 0, a Sunday, before; 29 February 2028 comes 366 days later, two weekdays on.
            EXPECT_EQ(pBlock[4], 2) << "29 February 2028 is a Tuesday";
        }
    }
}
