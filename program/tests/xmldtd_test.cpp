// The DTD document of the XML model files on a copy of the sample: its fixed form, its
// declarations judged by xmllint against the sample's export and hand-written files (one
// that must be refused), the name tables, the verb enumeration's line forms, comment texts
// the model cannot break, a continuation cycle, and Tools > Export > XML Export DTD...
// Then on a small metamodel of the test's own: the whole document against its golden file
// (TARN_WRITE_GOLDEN=1 writes it anew), empty sources, and the rules of the tables.
#include "program/xmlimpexp/xmldtd.h"
#include "program/xmlimpexp/xmlimpexp.h"
#include "program/xmlimpexp/xmlnames.h"
#include "program/tests/sample_fixture.h"

#include "actiondiagram/table/jnadtable.h"
#include "panel/win/jnpnldevice.h"
#include "platform/ryutil/ryprogdir.h"
#include "repository/metadata/jnbasicobj.h"
#include "testsupport/metamodel.h"
#include "testsupport/tempdir.h"
#include "testsupport/testapp.h"

#include "program/main/jnwinmdi.h"
#include "platform/rygui/rymenu.h"
#include "panel/data/jntypestore.h"
#include "platform/ryutil/jnfiledesc.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/xml.h"
#include "testsupport/scriptedui.h"
#include "winbase/error/errstore.h"
#include "winbase/utils/stock.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {
// What one xmllint run left behind. strOut holds standard output and standard error together;
// iExit is -1 when the process could not be started or did not end by exiting, so a test that
// wants 0 fails in those cases too.
struct Lint {
    int iExit;
    std::string strOut;
};

// strArgs goes through the shell, which is why callers wrap paths in Quoted() and why 2>&1 can
// join the error text to the pipe. The pipe is read to its end before pclose, so the child is not
// left writing into a closed pipe. pclose returns a wait status, not the exit code: on Linux an
// exit with 3 arrives as 768 and WEXITSTATUS gives the 3 back.
Lint RunXmllint(const std::string& strArgs)
{
    Lint lint{-1, ""};
    std::FILE* p = popen((std::string(TARN_XMLLINT) + " " + strArgs + " 2>&1").c_str(), "r");
    if (!p) return lint;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) lint.strOut.append(buf, n);
    const int iStatus = pclose(p);
    lint.iExit = WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : -1;
    return lint;
}

// Single quotes keep the shell from splitting or expanding a path, which must hold no single quote
// itself.
std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// Depth-first search for a command that is both present and enabled. A disabled match does not end
// the search, since the same id may stand enabled in a submenu.
bool Offers(Menu& menu, int iId)
{
    if (menu.HasItem(iId) && menu.isEnabled(iId)) return true;
    for (int i = 0; i < menu.GetItemCount(); ++i)
        if (Menu* pSub = menu.GetSubMenu(i); pSub && Offers(*pSub, iId)) return true;
    return false;
}

class XmlDtdTest : public SampleTest {
protected:
    // The base class goes first, as it provides the folder and the model used here. A failed
    // ASSERT in SetUp keeps gtest from running the test body, so the tests may rely on the local
    // model.
    void SetUp() override
    {
        SampleTest::SetUp();
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
        m_strDtd = m_dir.File("TarnDTD.xml");
    }
    void TearDown() override { m_pApp.reset(); }
    int Messages(const char* pszPart) { return CountStoredMessages(*m_pApp, pszPart); }
    // The document's internal subset, saved as a file of its own: the path.
    std::string Subset(const std::string& strDocument)
    {
        // xmllint's --dtdvalid takes a file of bare declarations, without a DOCTYPE around them.
        // The XML declaration line in front is 40 characters long, so the opening is found at 40;
        // it is 18 long itself, so the declarations start at 58. They end before the line feed of
        // the last closing.
        const std::string strOpen = "<!DOCTYPE Model [\n", strClose = "\n]>\n<Model/>";
        const size_t i = strDocument.find(strOpen), j = strDocument.rfind(strClose);
        EXPECT_NE(i, std::string::npos);
        EXPECT_NE(j, std::string::npos);
        // The EXPECTs above only record a failure, and an ASSERT cannot be used in a function that
        // returns a value. Without this return npos would go into the arithmetic below. The caller
        // checks for the empty path.
        if (i == std::string::npos || j == std::string::npos) return "";
        const std::string strPath = m_dir.File("model.dtd");
        WriteFileBytes(strPath, strDocument.substr(i + strOpen.size(), j - i - strOpen.size()));
        return strPath;
    }
    // The whole model exported through the engine into the file.
    void ExportModel(const std::string& strFile)
    {
        // The script is queued first because ExportModel() opens the export dialog and goes on
        // with the name it gets. strFile should end in .xml, or the dialog's naming rule would
        // send the export to another file.
        ScriptedUi ui;
        ui.Dialog(kDlgXmlExport, [&](RyDialogDriver& d) {
            d.Type(kCtlXmlFileName, strFile.c_str());
            d.Press(IDOK);
        });
        XMLImpExp engine(nullptr);
        engine.ExportModel();
        EXPECT_EQ(ui.Pending(), 0);
    }
    // Chooses a command as a click would: the frame first gets the menu's init event, so that it
    // can enable or disable the items, then the command. The item is looked up in between, when
    // its state is the frame's. A failed lookup is recorded and the command is sent all the same.
    void Choose(int iId)
    {
        JnWinMDI& frame = *static_cast<JnWinMDI*>(m_pApp->pkMainFrame);
        Menu menu(kMenuMain);
        MenuInitEvt init(&menu);
        frame.Dispatch(init);
        EXPECT_TRUE(Offers(menu, iId)) << "the main menu offers " << iId;
        MenuCommandEvt evt(iId, 0);
        frame.Dispatch(evt);
    }

    std::unique_ptr<JnProgramApp> m_pApp;
    std::string m_strDtd;
};
} // namespace

TEST_F(XmlDtdTest, TheDocumentHasItsFixedFormAndEveryHeading)
{
    // An older file is put there first, so the test shows replacement and not just creation.
    WriteFileBytes(m_strDtd, "an older file, longer than nothing");
    ASSERT_TRUE(fXMLWriteDTD(m_strDtd.c_str()));
    const std::string s = ReadFileBytes(m_strDtd);
    EXPECT_EQ(s.rfind("<?xml version=\"1.0\" standalone=\"yes\" ?>\n<!DOCTYPE Model [\n", 0), 0u);
    // Without this check s.size() - 9 would wrap around for a shorter document.
    ASSERT_GE(s.size(), 9u);
    EXPECT_EQ(s.substr(s.size() - 9), "\n<Model/>") << "no line feed after the root";
    EXPECT_EQ(s.find('\r'), std::string::npos);
    EXPECT_EQ(s.find("an older file"), std::string::npos) << "the file is replaced";
    // Every attribute list header carries a blank before its line end.
    for (size_t i = s.find("<!ATTLIST "); i != std::string::npos; i = s.find("<!ATTLIST ", i + 1)) {
        const size_t iEnd = s.find('\n', i);
        ASSERT_NE(iEnd, std::string::npos);
        EXPECT_EQ(s[iEnd - 1], ' ') << s.substr(i, iEnd - i);
    }
    // Each string is looked up anywhere in the document, so the order of the tables is not tested
    // here. The last string spans three rows and does prove that LETTER, LETTERSMALL and TABLOID
    // follow one another.
    for (const char* pszHeading :
         {"<!--Types Table-->", "<!--Verb Table-->", "<!--ID        Abbreviation", "<!--Instruction    ",
          "<!--Parameter Type    ", "<!--Operator    ", "<!--ElementType             ElementName",
          "<!--Report - RptModeSys triple target 'DDS', the AS/400 mode-->", "<!--Page-->", "<!--TypeID    ",
          "<!--FormsType           -->", "<!--Element                 TypeID",
          "<!ATTLIST Triple \nName CDATA #REQUIRED\n", "<!--Object Type       LargeProperty Type-->",
          "<!--LETTER              -->\n<!--LETTERSMALL         -->\n"
          "<!--TABLOID             -->\n"})
        EXPECT_NE(s.find(pszHeading), std::string::npos) << pszHeading;
    // This paper has the highest code, 118, so its row shows that the list runs to its end.
    EXPECT_NE(s.find("<!--PENV_10_ROTATED     -->"), std::string::npos);
    // No leftover temporary beside it.
    for (const auto& entry : std::filesystem::directory_iterator(m_dir.File("")))
        EXPECT_EQ(entry.path().filename().string().find(".TarnDTD.xml."), std::string::npos);
}

// The document passes xmllint as it stands and validates itself; its internal subset
// validates the sample's whole export and hand-written files of every part, and refuses a
// file that breaks it.
TEST_F(XmlDtdTest, XmllintValidatesTheExportsAgainstTheDeclarations)
{
    ASSERT_TRUE(fXMLWriteDTD(m_strDtd.c_str()));
    Lint lint = RunXmllint("--noout " + Quoted(m_strDtd));
    EXPECT_EQ(lint.iExit, 0) << lint.strOut;
    // --valid judges the document by the DOCTYPE it carries, where the run before asked only for
    // well-formed XML. The output must be empty as well, because xmllint can print a warning and
    // still exit with 0.
    lint = RunXmllint("--valid --noout " + Quoted(m_strDtd));
    EXPECT_EQ(lint.iExit, 0) << lint.strOut;
    EXPECT_EQ(lint.strOut, "");
    const std::string strDtd = Subset(ReadFileBytes(m_strDtd));
    ASSERT_FALSE(strDtd.empty());

    const std::string strExport = m_dir.File("ORDERS.xml");
    ExportModel(strExport);
    ASSERT_TRUE(std::filesystem::exists(strExport));
    lint = RunXmllint("--noout --dtdvalid " + Quoted(strDtd) + " " + Quoted(strExport));
    EXPECT_EQ(lint.iExit, 0) << lint.strOut.substr(0, 2000);

    // A verb the metamodel knows, for the hand-written triples.
    JnMetaData* pMeta = JnAppMetaData();
    ASSERT_NE(pMeta, nullptr);
    // The declarations enumerate the verb ids and names, so a made-up verb would be refused. The
    // metamodel's first verb supplies a pair that belongs together.
    JnVerb* pVerb = pMeta->Verbs().GetFirst();
    ASSERT_NE(pVerb, nullptr);
    const std::string strVerb =
        "VerbID=\"" + std::to_string(pVerb->iGetId()) + "\" Verb=\"" + pVerb->pszGetName() + "\"";
    const std::string strHead = "<Model><Product Product=\"QZ Tarn\" Version=\"1\"/><Comments Text=\"c\"/>"
                                "<Libraries><Library Name=\"LIB\" GroupModelID=\"3\"/></Libraries><Objects>";
    const std::string strTail = "</Objects></Model>";
    const std::string strDesign =
        "<DeviceDesign><DeviceDesignElement ElementName=\"P\" ElementType=\"Device Design\" OriginatingObjectID=\"1\" "
        "ElementID=\"2\"><ElementState StateID=\"1\" StateName=\"Normal\"><Property PropertyTypeID=\"5\" "
        "PropertyType=\"Text\" PropertyValue=\"x\"/></ElementState><DeviceDesignElement ElementName=\"F\" "
        "ElementType=\"Field\" ObjectName=\"A\" ObjectType=\"Field\" ObjectID=\"9\"/></DeviceDesignElement>"
        "</DeviceDesign>";
    // Node 1 holds sub-node 2, node 3 is a comment, and the link runs from 1 to 3 through one
    // point. Sub-node 2 has only an ID and layer 2 only a number, which tries the optional
    // attributes and child elements absent as well as present.
    const std::string strDiagram =
        "<Diagram TypeID=\"1\" TypeName=\"Data\"><DisplayOptions LinkText=\"Meaning\" ShowImpliedLinks=\"No\"/>"
        "<PrintOptions Tiling=\"1,1\" FormsType=\"A4\" Orientation=\"Portrait\" Colour=\"No\"/><Layers>"
        "<Layer Number=\"1\" Name=\"Base\" Show=\"Yes\"><Nodes><Node TypeID=\"2\" ID=\"1\" Name=\"\" ObjectName=\"C\" "
        "ObjectType=\"Entity\"><DisplayOptions Position=\"1,2\" Size=\"3,4\" SubNodeLevel=\"All\"/>"
        "<Entity ShowForeignKeys=\"No\" ShowVirtuals=\"No\"/><Nodes><Node ID=\"2\"><DisplayOptions Position=\"1,2\" "
        "Size=\"3,4\"/><Attribute IsForeignKey=\"No\" IsVirtual=\"No\"/></Node></Nodes></Node><Node ID=\"3\" "
        "Name=\"Note\"><DisplayOptions Position=\"5,5\" Size=\"9,9\"/><Comment Centred=\"No\" ShowBorder=\"Yes\" "
        "Text=\"t\"/></Node></Nodes><Links><Link TypeID=\"4\" StartNodeID=\"1\" StartNodeAttachment=\"TopLeft\" "
        "EndNodeID=\"3\" EndNodeAttachment=\"BottomRight\" TextPosition=\"1,1\"><Points><Point Position=\"2,2\"/>"
        "</Points></Link></Links></Layer><Layer Number=\"2\"/></Layers></Diagram>";
    // The one valid case gives object A a large property of each form: plain text, a picture with
    // its Base64 texts, a date, a topic, the device design and the diagram. Triples are nested
    // once, B has an empty Triples element, and LIB/C has a scope but no ID and no content.
    const std::string strParts =
        "<Object Name=\"A\" Type=\"Entity\" ID=\"1\"><LargeProperties><LargeProperty Type=\"Narrative\" Text=\"n\"/>"
        "<LargeProperty Type=\"Picture\" Text=\"a.bmp\" Base64Text=\"AA==\" BitmapBase64Text=\"AA==\"/>"
        "<LargeProperty Type=\"ExpiryDate\" Text=\"Year=2027 Month=01 Day=02\"/>"
        "<LargeProperty Type=\"Topic\"><Topic Text=\"t\" Title=\"T\"><Keywords><Keyword Text=\"k\"/></Keywords>"
        "</Topic></LargeProperty><LargeProperty Type=\"Panel\">" +
        strDesign + "</LargeProperty><LargeProperty Type=\"Diagram\">" + strDiagram +
        "</LargeProperty></LargeProperties><Triples><Triple Name=\"A/x/B\" " + strVerb +
        " TargetName=\"B\" TargetType=\"Entity\"><Triples><Triple Name=\"A/x/B/y/C\" " + strVerb +
        " TargetName=\"C\" TargetType=\"Entity\"/></Triples></Triple></Triples></Object>"
        "<Object Name=\"B\" Type=\"Entity\"><Triples/></Object><Object Name=\"LIB/C\" Type=\"Entity\" "
        "ScopeName=\"S\" ScopeType=\"Entity\"/>";
    // Each refused case breaks a single rule, so its refusal points to one declaration: a required
    // attribute, an undeclared attribute, the verb id enumeration, or an element that may occur
    // only once.
    struct Case {
        const char* pszWhat;
        std::string strObjects;
        bool fValid;
    } cases[] = {
        {"objects, triples, large properties of each kind, a device design, a diagram", strParts, true},
        {"an object without a name", "<Object Type=\"Entity\"/>", false},
        {"an attribute nobody declared", "<Object Name=\"A\" Type=\"Entity\" Colour=\"red\"/>", false},
        {"a verb id the metamodel lacks",
         "<Object Name=\"A\" Type=\"Entity\"><Triples><Triple Name=\"n\" VerbID=\"999999\" Verb=\"" +
             std::string(pVerb->pszGetName()) + "\" TargetName=\"B\" TargetType=\"Entity\"/></Triples></Object>",
         false},
        {"two Triples in one object", "<Object Name=\"A\" Type=\"Entity\"><Triples/><Triples/></Object>", false},
        {"a layer with two Nodes",
         "<Object Name=\"D\" Type=\"Diagram\"><LargeProperties><LargeProperty Type=\"Diagram\"><Diagram><Layers>"
         "<Layer Number=\"1\"><Nodes/><Nodes/></Layer></Layers></Diagram></LargeProperty></LargeProperties></Object>",
         false},
    };
    for (const Case& c : cases) {
        const std::string strFile = m_dir.File("case.xml");
        WriteFileBytes(strFile, strHead + c.strObjects + strTail);
        // Checks without the declarations that the case is well-formed. Otherwise a slip in the
        // hand-written text would make a case meant to be refused pass for the wrong reason.
        ASSERT_EQ(RunXmllint("--noout " + Quoted(strFile)).iExit, 0) << c.pszWhat;
        lint = RunXmllint("--noout --dtdvalid " + Quoted(strDtd) + " " + Quoted(strFile));
        EXPECT_EQ(lint.iExit == 0, c.fValid) << c.pszWhat << "\n" << lint.strOut;
    }
}

// An XML comment may not contain "--" nor end in "-". A blank is therefore put after a hyphen
// followed by another hyphen or by the end of the text: in "---" that is true of all three, giving
// "- - - ", in "a--b" only of the first, giving "a- -b". A lone hyphen inside, as in "x - y",
// stays.
TEST(XmlDtdText, CommentTextsStayWellFormed)
{
    const struct {
        const char* pszIn;
        const char* pszOut;
    } cases[] = {
        {"", ""},           {"plain", "plain"},  {"a--b", "a- -b"},
        {"---", "- - - "},  {"ends-", "ends- "}, {"- up to", "- up to"},
        {"x - y", "x - y"},
    };
    for (const auto& c : cases) EXPECT_EQ(XMLDTDCommentText(c.pszIn), c.pszOut) << c.pszIn;
}

TEST(XmlDtdText, ValueTypeTextsNameEachListedType)
{
    // -1 and 26 must give null instead of a text. The property tables leave out a property whose
    // value type has no text, such as the type 99 in the device test further down.
    const struct {
        int eType;
        const char* pszText;
    } cases[] = {
        {0, "Number"},       {1, "Number"}, {3, "Number, Number"},
        {6, "Text"},         {25, "Text"},  {17, "List of element types"},
        {24, "Binary data"}, {-1, nullptr}, {26, nullptr},
    };
    for (const auto& c : cases) {
        const char* psz = pszGetValueTypeText(c.eType);
        if (!c.pszText) {
            EXPECT_EQ(psz, nullptr) << c.eType;
        } else {
            EXPECT_STREQ(psz, c.pszText) << c.eType;
        }
    }
}

TEST(XmlNames, ElementKindsPropertiesAndPaperSizesMapBothWays)
{
    int nKinds = 0, nProperties = 0, nPapers = 0;
    // The range starts below zero and runs well beyond the highest paper code, so codes without a
    // name are tried too. "Unknown" is the answer for those and cannot be looked up as a name.
    for (int i = -5; i < 400; ++i) {
        const std::string strKind = PanelElementTypeName(i);
        if (strKind != "Unknown") {
            ++nKinds;
            int iBack = -1;
            EXPECT_TRUE(PanelElementTypeFromName(strKind.c_str(), iBack)) << strKind;
            // Codes 28 and 14 share one name, and the way back can give only one of them, 14. Both
            // are in nKinds, which counts codes.
            EXPECT_EQ(iBack, i == 28 ? 14 : i) << strKind;
        }
        const std::string strProperty = PanelPropertyName(i);
        if (strProperty != "Unknown") {
            ++nProperties;
            int iBack = -1;
            EXPECT_TRUE(PanelPropertyFromName(strProperty.c_str(), iBack)) << strProperty;
            EXPECT_EQ(iBack, i) << strProperty;
        }
        if (std::string strPaper; fGetPaperSizeName(i, strPaper)) {
            ++nPapers;
            int iBack = -1;
            EXPECT_TRUE(fGetPaperSizeCode(iBack, strPaper.c_str()));
            EXPECT_EQ(iBack, i);
        }
    }
    EXPECT_EQ(nKinds, 53);
    EXPECT_EQ(nProperties, 203);
    // 47 codes from 1 to 47 and 69 from 50 to 118 make 116.
    EXPECT_EQ(nPapers, 116) << "codes 1 to 47 and 50 to 118";
    // Names are compared without regard to case. The three special region names, which the notes
    // in the element trees ask for, read back as kind 3, the same as plain Region.
    const struct {
        const char* pszName;
        bool fKnown;
        int iKind;
    } kinds[] = {
        {"event group", true, 14},
        {"SingleInstanceRegion", true, 3},
        {"siteregion", true, 3},
        {"GridRegion", true, 3},
        {"Region", true, 3},
        {"Unknown", false, 0},
        {"Device Design", true, 2},
        {"VBX", true, 128},
        {"", false, 0},
    };
    for (const auto& k : kinds) {
        int iKind = -1;
        EXPECT_EQ(PanelElementTypeFromName(k.pszName, iKind), k.fKnown) << k.pszName;
        if (k.fKnown) {
            EXPECT_EQ(iKind, k.iKind) << k.pszName;
        }
    }
    int iKind = -1;
    EXPECT_FALSE(PanelElementTypeFromName(nullptr, iKind));
    const struct {
        int iCode;
        const char* pszName;
    } papers[] = {{1, "LETTER"},  {2, "LETTERSMALL"}, {5, "LEGAL"},         {9, "A4"},       {24, "CSHEET"},
                  {26, "ESHEET"}, {47, "ENV_INVITE"}, {50, "LETTER_EXTRA"}, {95, "P32KBIG"}, {118, "PENV_10_ROTATED"},
                  {48, nullptr},  {49, nullptr},      {0, nullptr},         {119, nullptr}};
    for (const auto& p : papers) {
        std::string s;
        EXPECT_EQ(fGetPaperSizeName(p.iCode, s), p.pszName != nullptr) << p.iCode;
        if (p.pszName) {
            EXPECT_EQ(s, p.pszName);
        }
    }
    int iCode = 0;
    EXPECT_TRUE(fGetPaperSizeCode(iCode, "a4"));
    EXPECT_EQ(iCode, 9);
    EXPECT_FALSE(fGetPaperSizeCode(iCode, "A0"));
}

// An enumeration of 255 characters stays on the attribute's line, one of 256 takes three;
// an empty verb table gives "(  )".
TEST_F(XmlDtdTest, VerbEnumerationsTakeOneLineUpTo255Characters)
{
    // Builds the longest text that stays on one line: 2 characters in front, filled up to 253, and
    // 2 at the end make 255. For the other side of the limit, the first two characters are swapped
    // for three, giving 256.
    std::string str255 = "( ";
    while (str255.size() < 253) str255 += "a";
    str255 += " )";
    ASSERT_EQ(str255.size(), 255u);
    const std::string str256 = "( b" + str255.substr(2);
    ASSERT_EQ(str256.size(), 256u);
    const struct {
        const char* pszName;
        std::string strEnum;
        const char* pszDefault;
        std::string strOut;
    } cases[] = {
        {"VerbID", str255, "#IMPLIED", "VerbID " + str255 + " #IMPLIED\n"},
        {"Verb", str256, "#REQUIRED", "Verb\n" + str256 + "\n#REQUIRED\n"},
        {"VerbID", "(  )", "#IMPLIED", "VerbID (  ) #IMPLIED\n"},
        {"Verb", "(  )", "#REQUIRED", "Verb (  ) #REQUIRED\n"},
    };
    // XMLCaptureDTD returns what the function inside it writes, so a single writer can be checked
    // without a whole document.
    for (const auto& c : cases)
        EXPECT_EQ(XMLCaptureDTD([&] { WriteDTDEnumAttribute(c.pszName, RyString(c.strEnum.c_str()), c.pszDefault); }),
                  c.strOut);
    // The sample's enumerations: every verb once, ids and names in the same order.
    const std::string strIds = BuildDTDVerbEnumeration(true).c_str();
    EXPECT_EQ(strIds.rfind("( ", 0), 0u);
    EXPECT_EQ(strIds.substr(strIds.size() - 2), " )");
    // n entries are separated by n - 1 bars, so bars plus one must equal the number of verbs.
    EXPECT_EQ(std::count(strIds.begin(), strIds.end(), '|') + 1, JnAppMetaData()->Verbs().Count());
}

// Two verbs whose continuation groups lead to each other: the rows stop where the walk
// comes back to a verb on its path.
TEST_F(XmlDtdTest, AContinuationCycleEnds)
{
    JnMetaData* pMeta = JnAppMetaData();
    std::vector<JnVerb*> grouped;
    // ForEach is not stopped after the second find, so the size test keeps a third verb out.
    // grouped.empty() must be asked before grouped[0] is read.
    pMeta->Verbs().ForEach([&](JnVerb* p) {
        if (p->SrcContGroup() && (grouped.empty() || grouped[0]->SrcContGroup() != p->SrcContGroup()) &&
            grouped.size() < 2)
            grouped.push_back(p);
    });
    ASSERT_EQ(grouped.size(), 2u) << "two verbs of different source continuation groups";
    JnVerb *pA = grouped[0], *pB = grouped[1];
    // The parent groups are kept because the change is made in the program's own metadata. They
    // are put back right after the capture and before the checks, so a failed check cannot leave
    // the cycle behind.
    JnContinGroup *pParentA = pA->ParentContGroup(), *pParentB = pB->ParentContGroup();
    // Following A now leads to B's group, and following B leads back to A, which is already on the
    // path.
    pA->SetParentContGroup(pB->SrcContGroup());
    pB->SetParentContGroup(pA->SrcContGroup());
    const std::string s = XMLCaptureDTD([&] { WriteDTDContinuationVerbs(pA, 1); });
    pA->SetParentContGroup(pParentA);
    pB->SetParentContGroup(pParentB);
    const std::string strB = std::string(" ") + pB->pszGetName();
    // B's name shows that the walk took the step into the cycle and did not stop before it. The
    // size limit catches a walk that ends only after repeating itself many times.
    EXPECT_NE(s.find(strB), std::string::npos) << s.substr(0, 500);
    EXPECT_LT(s.size(), 1000000u);
}

// Tools > Export > XML Export DTD...: the dialog proposes "TarnDTD.xml" beside the model;
// OK writes it, Cancel writes nothing; a folder that cannot be written gives 7894 and no file.
TEST_F(XmlDtdTest, TheMenuWritesTheDocumentBesideTheModel)
{
    {
        ScriptedUi ui;
        ui.Dialog(kDlgXmlExportDtd, [&](RyDialogDriver& d) {
            EXPECT_EQ(d.Text(kCtlXmlFileName), RyString(m_strDtd.c_str()));
            d.Press(IDCANCEL);
        });
        Choose(kCmdXmlExportDtd);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(m_strDtd)) << "Cancel writes nothing";
    {
        ScriptedUi ui;
        ui.Dialog(kDlgXmlExportDtd, [&](RyDialogDriver& d) {
            // The picture has to be taken before OK, while the dialog is still open.
            QImage picture = d.Widget()->grab().toImage();
            EXPECT_TRUE(picture.save(QString::fromStdString(TarnPictureDir() + "/xml-dtd-dialog.png")));
            d.Press(IDOK);
        });
        Choose(kCmdXmlExportDtd);
        EXPECT_EQ(ui.Pending(), 0);
    }
    ASSERT_TRUE(std::filesystem::exists(m_strDtd));
    EXPECT_EQ(RunXmllint("--valid --noout " + Quoted(m_strDtd)).iExit, 0);
    // Cancel leaves an existing file as it was.
    WriteFileBytes(m_strDtd, "kept");
    {
        ScriptedUi ui;
        ui.Dialog(kDlgXmlExportDtd, [&](RyDialogDriver& d) { d.Press(IDCANCEL); });
        Choose(kCmdXmlExportDtd);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(ReadFileBytes(m_strDtd), "kept");
    // The dialog accepts this name; the failure comes only when the file is opened, since its
    // folder does not exist. One message more than before is expected, whatever earlier steps have
    // stored.
    const std::string strNowhere = m_dir.File("no such folder/TarnDTD.xml");
    const int iBefore = Messages("could not be opened");
    {
        ScriptedUi ui;
        ui.Dialog(kDlgXmlExportDtd, [&](RyDialogDriver& d) {
            d.Type(kCtlXmlFileName, strNowhere.c_str());
            d.Press(IDOK);
        });
        Choose(kCmdXmlExportDtd);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(strNowhere));
    EXPECT_EQ(Messages("could not be opened"), iBefore + 1);
}

namespace {
// A small device of our own: its property and control tables written as the table files
// are, read and resolved as a device reads them.
struct FixtureStores {
    // Both stores are loaded before the controls are resolved, because resolving looks into the
    // property store. The controls are declared second and so are destroyed first, while the
    // properties they were resolved against still exist.
    std::unique_ptr<JnTypeStore> pProperties, pControls;
    FixtureStores(const std::string& strFolder, const std::string& strProperties, const std::string& strControls)
    {
        pProperties = std::make_unique<JnTypeStore>(7, new JnPropTypeInfo, "Property");
        pControls = std::make_unique<JnTypeStore>(8, new JnCtrlTypeInfo, "Control");
        Load(*pProperties, strFolder + "/props.tab", strProperties);
        Load(*pControls, strFolder + "/controls.tab", strControls);
        for (const auto& p : pControls->rkGetEntries()) p->fResolve(pProperties.get());
    }
    // Turns each line feed into CR LF and opens the file in binary mode, so that the line ends
    // reach the reader unchanged. A failed ASSERT leaves only this function; the store is then not
    // loaded.
    static void Load(JnTypeStore& store, const std::string& strPath, const std::string& strLines)
    {
        std::string strBytes;
        for (char ch : strLines) strBytes += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
        WriteFileBytes(strPath, strBytes);
        JnFileDesc file;
        ASSERT_TRUE(file.fOpen(strPath.c_str(), "rb"));
        store.fLoad(file);
    }
};

// The comment rows of a capture, without their markers.
std::vector<std::string> Rows(const std::string& s)
{
    std::vector<std::string> rows;
    for (size_t i = 0; (i = s.find("<!--", i)) != std::string::npos;) {
        const size_t j = s.find("-->", i);
        // The 4 is the length of the opening marker. Only trailing blanks, the padding of the last
        // column, are cut; leading blanks show the depth of a row and are kept, so "<!-- 012
        // -->" gives " 012".
        std::string row = s.substr(i + 4, j - i - 4);
        while (!row.empty() && row.back() == ' ') row.pop_back();
        rows.push_back(row);
        i = j;
    }
    return rows;
}

// Builds a row in the writers' column layout: 20 characters, cut or filled, a gap of 4 and 20
// more. A note follows after these 44 characters with the filling kept; without a note the
// trailing blanks go, as Rows() cuts them too.
std::string TreeRow(const std::string& strKind, const std::string& strName, const std::string& strNote = "")
{
    char sz[128];
    std::snprintf(sz, sizeof sz, "%-20.20s    %-20.20s", strKind.c_str(), strName.c_str());
    std::string s = sz;
    if (!strNote.empty()) return s + strNote;
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}
} // namespace

// Element type trees and property tables on a device of our own: a type listing itself gets
// its row and no recursion (no row at all in the property tables), below a "Defaults" type
// the trees go no deeper, a listed type that does not exist gets a row saying so, and
// properties without a name, without a value type or without a resolved type are left out.
TEST_F(XmlDtdTest, TreesAndPropertyTablesFollowTheirRules)
{
    const std::string strFolder = m_dir.File("");
    const std::string strProperties = "Property 7 \"Exist\"\nType 0\nMode 3\nState 0\n;\n"
                                      "Property 5 \"Text\"\nType 6\nMode 1\nState 1\n;\n"
                                      "Property 2 \"Type Text\"\nType 6\nMode 1\n;\n"
                                      "Property 26 \"Odd\"\nType 99\nMode 1\n;\n"
                                      "Property 44 \"Element List\"\nType 17\nMode 6\n;\n"
                                      "Property 67 \"Variable\"\nType 11\nMode 1\n;\n";
    // The root, type 2, uses property 321, which the property table lacks, and lists the types 21,
    // 5, 2 and 77 in property 44: the "Defaults" type, an ordinary one, itself, and one without an
    // entry. Region, type 3, has itself as its child.
    const std::string strControls =
        "Control 2 \"Panel\"\nProperty 7 1 \"1\"\nProperty 5\nProperty 2\nProperty 26\n"
        "Property 321\nProperty 44 2 \"21,5,2,77\"\n"
        "Control 3 \"Region\"\n;\nControl 6 \"Static\"\n;\n;\n"
        "Control 21 \"Defaults\"\nProperty 7 1 \"1\"\nControl 5 \"Pushbutton\"\n;\n;\n"
        "Control 5 \"Push Button\"\nProperty 7 1 \"1\"\nProperty 67\nControl 9 \"Box\"\n;\n;\n"
        "Control 9 \"Check\"\nProperty 7 1 \"1\"\n;\n"
        "Control 3 \"Region\"\nProperty 7 1 \"1\"\nControl 3 \"Region\"\n;\n;\n"
        "Control 6 \"Static\"\nProperty 5\n;\n";
    FixtureStores stores(strFolder, strProperties, strControls);
    JnTypeStore* pStore = stores.pControls.get();
    JnTypeInfo* pRoot = pStore->pkGetTypeInfo(2);
    ASSERT_NE(pRoot, nullptr);
    const std::string strRegionNote =
        ".ElementType should include the region type, i.e. SingleInstanceRegion, SiteRegion or GridRegion";
    const std::vector<std::string> tree =
        Rows(XMLCaptureDTD([&] { WriteDTDElementTypeTree(pStore, pRoot, true, 1, false); }));
    // The child entries come first, then the listed types in the order of the list. The first
    // column is the program's name for the kind, the second the name from the table: kind 9 is
    // written as Checkbox and named "Box" after the child entry, not "Check" after its own.
    const std::vector<std::string> expected = {
        // The child entries: the region and, below it, itself without recursion; the static
        // type has no Exist property and is left out.
        TreeRow(" Region", "Region", strRegionNote),
        TreeRow("  Region", "Region", strRegionNote),
        // The listed types: "Defaults" and its child without notes and no deeper; the push
        // button with its child; the root itself without recursion; a type that does not exist.
        TreeRow(" Default Group", "Defaults"),
        TreeRow("  Pushbutton", "Pushbutton"),
        TreeRow(" Pushbutton", "Push Button"),
        TreeRow("  Checkbox", "Box"),
        TreeRow(" Device Design", "Panel"),
        " Element type 77 does not exist",
    };
    EXPECT_EQ(tree, expected);

    const std::string strProps = XMLCaptureDTD([&] { WriteDTDElementProperties(pStore, pRoot, true, 1, false); });
    const std::vector<std::string> rows = Rows(strProps);
    auto Has = [&](const std::string& strPart) {
        return std::any_of(rows.begin(), rows.end(),
                           [&](const std::string& r) { return r.find(strPart) != std::string::npos; });
    };
    EXPECT_TRUE(Has("7                  Exist                   Number")) << strProps;
    EXPECT_TRUE(Has("5                  Text                    Text"));
    EXPECT_FALSE(Has("Type Text")) << "no name of ours";
    EXPECT_FALSE(Has("26    ")) << "no value type text";
    EXPECT_FALSE(Has("321   ")) << "no property type";
    EXPECT_FALSE(Has("Device Design")) << "the root lists itself, no row";
    EXPECT_TRUE(Has(" Default Group"));
    EXPECT_FALSE(Has("  Pushbutton")) << "below Defaults no children";
    EXPECT_TRUE(Has("  Checkbox"));
    // A store without type 2 or without types at all gives a well-formed comment each.
    JnTypeStore empty(8, new JnCtrlTypeInfo, "Control");
    // With a null root there is nothing to walk, so the capture stays empty.
    EXPECT_EQ(XMLCaptureDTD([&] { WriteDTDElementTypeTree(&empty, nullptr, true, 1, false); }), "");
}

namespace {
// A metamodel of the test's own: two types ("Data field" and the triple type), three verbs
// (one a continuation), one topic type with a style, one diagram type with two nodes, a link
// and an element that is neither; a statement table of one instruction, one parameter type
// and one operator; the report device's tables, the panel's and the page's missing.
const char* const kFixtureTypes = "Type 3 ENT Data field\n"
                                  "Type 200 TRP Triple\n"
                                  "Verb 7 5 3 3 - 1N L has\n"
                                  "Verb 23 6 3 3 - NN - knows\n"
                                  "ContGroup 1 Holdings 7\n"
                                  "ContVerb 12 8 1 3 - Q N1 - for\n"
                                  "VerbAlias 1 7 has\n"
                                  "VerbAlias 2 23 kn\xE9ws--\n"
                                  "VerbAlias 3 12 for\n";
// The literals are split after \xAA because a hex escape takes in every hex digit that follows, so
// the digits behind it would become part of the escape. These strings already hold CR LF and go to
// Read() as they are.
const char* const kFixtureOperations = "\xAA"
                                       "0 1 0 1 5 1005 <none> If If 3:Condition\r\n"
                                       "\xAA"
                                       "0 0 0 1 14 2415 <none> Text^Preference Sets...^Text...\r\n"
                                       "\xAA"
                                       "0 0 1 2 14 2416 <none> .Narrative .Narrative\r\n"
                                       "\xAA"
                                       "0 0 1 2 14 2417 <none> .Text .Text\r\n";
// Two values for one token share a row in the document, where they appear as "[,(".
const char* const kFixtureTokens = "206 LEFT_PAREN\r\nvalues_ :(;\r\nvalues_ :[;\r\n";
const char* const kFixtureProperties = "Property 7 \"Exist\"\nType 0\nMode 3\nState 0\n;\n"
                                       "Property 5 \"Text\"\nType 6\nMode 1\nState 1\n;\n";
const char* const kFixtureControls = "Control 2 \"Report\"\nProperty 7 1 \"1\"\nProperty 5\n"
                                     "Control 3 \"Region\"\n;\n;\n"
                                     "Control 3 \"Region\"\nProperty 7 1 \"1\"\nProperty 5\n;\n";
// A font as the topic style and diagram element constructors take it, with vertical tabs ending
// its parts. \v is a one-letter escape, so the 0 after it is a character of its own.
const char* const kFont = "Arial\v0,0,0,-13,0,400:\v";

// Expects plain line feeds; a text that already has CR LF would get a second CR.
std::string Crlf(const std::string& strLines)
{
    std::string s;
    for (char ch : strLines) s += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    return s;
}

// Makes the metamodel, the statement table and one device's files itself instead of starting the
// program on the sample, so the expected document can be fixed byte for byte.
class XmlDtdFixtureTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The diagram brushes' names, as the program's start makes them.
        TarnEnsureGuiTestApplication();
        InitStock();
        // The panel devices are not members of this fixture, so they are reset here and again in
        // TearDown; otherwise the tables of one test could be met in the next.
        JnPnlDevice::ResetPanelDevices();
        m_pMeta = LoadTypeFileText(m_app, m_dir, kFixtureTypes);
        // Only the report device gets its files, so the document must carry the row saying that a
        // device's element types could not be loaded.
        WriteFileBytes(m_dir.File("ryrpp.tab"), Crlf(kFixtureProperties));
        WriteFileBytes(m_dir.File("ryrpc.tab"), Crlf(kFixtureControls));
        // The writers read the statement table through the global myTABLE, so its old value is
        // kept for TearDown.
        m_pPreviousTable = myTABLE;
        myTABLE = &m_table;
        m_table.LoadOperations(Read(kFixtureOperations));
        m_table.LoadTokens(Read(kFixtureTokens));

        JnMetaData& md = *m_pMeta;
        auto* pTopic = new JnTopicType("Help", "", 41);
        // The second text carries the font, the sample text and the pre- and postscript; "\bpre"
        // and "post" come out as "Preamble= pre,Postscript=post". The five numbers set below
        // differ from one another, so two that change places would show in the golden file.
        auto* pStyle = new JnTopicStyle("Body\vB1", (std::string(kFont) + "Body text\v\bpre\vpost").c_str(), 42);
        pStyle->SetFLIndent(3);
        pStyle->SetBulletIndent(4);
        pStyle->SetBullet(1);
        pStyle->SetBefore(5);
        pStyle->SetAfter(6);
        md.TopicStyles().Add(pStyle, pStyle->iGetId());
        pTopic->Styles().Add(pStyle);
        md.TopicTypes().Add(pTopic, pTopic->iGetId());

        auto* pDiagram = new JnDiagramType("Data", "", 51);
        auto* pNode = new JnDiagramElem("Field Node", kFont, 52, 1);
        // The third and fourth arguments are brush and shape: 2 and 0 give "Brush=45 Degree
        // Hatch,Shape=Rectangle". The held node's -1 and 1 give "Brush=,Shape=Rounded Rectangle".
        pNode->SetNode(md.pkGetType(3), nullptr, 2, 0, 1, 0);
        auto* pSub = new JnDiagramElem("Held Node", (std::string("Courier\v1,1,0,-13,0,400:\v")).c_str(), 53, 1);
        pSub->SetNode(md.pkGetType(3), md.Verbs().Find(7), -1, 1, 0, 1);
        auto* pLink = new JnDiagramElem("Knows Link", "Arial\v0,0,1,-13,0,400:\v", 54, 0);
        pLink->SetLink(md.Verbs().Find(23), ARROW_HEAD, 1, 0, 1, 1, 2);
        // Flags 0: neither a node nor a link; shape 2.
        char szOdd[] = "-1\t55\t0\t3\t-1\t-1\t2\t0\tOdd--\tArial\v0,0,0,-13,0,400:\v";
        // This constructor takes a whole tab-separated row instead of single values. The name
        // "Odd--" also meets the comment rule and is expected as "Odd- -".
        auto* pOdd = new JnDiagramElem(szOdd);
        // Each element is entered twice, in the metamodel's list under its id and in the diagram
        // type's own list. The topic style above is handled the same way.
        for (JnDiagramElem* p : {pNode, pSub, pLink, pOdd}) {
            md.DiagramElems().Add(p, p->iGetId());
            pDiagram->Elems().Add(p);
        }
        md.DiagramTypes().Add(pDiagram, pDiagram->iGetId());
    }
    // The global gets its old table back before m_table is destroyed, and m_app lets go of the
    // metadata before m_pMeta frees it, so neither is left pointing at a destroyed object.
    void TearDown() override
    {
        myTABLE = m_pPreviousTable;
        JnPnlDevice::ResetPanelDevices();
        m_app.pkMetaData = nullptr;
        m_pMeta.reset();
        RySetProgramDir(nullptr);
        DeleteStock();
    }
    // Writes the bytes to a file and hands out an open descriptor for it. m_files owns each
    // descriptor through a pointer, so the reference stays valid when a later call makes the
    // vector grow. The running number gives each call its own file.
    JnFileDesc& Read(const std::string& strBytes)
    {
        const std::string strPath = m_dir.File("in" + std::to_string(++m_iFile) + ".tab");
        WriteFileBytes(strPath, strBytes);
        m_files.push_back(std::make_unique<JnFileDesc>());
        m_files.back()->fOpen(strPath.c_str(), "rb");
        return *m_files.back();
    }

    TestApplication m_app;
    TempDir m_dir;
    std::unique_ptr<JnMetaData> m_pMeta;
    JnADTable m_table;
    JnADTable* m_pPreviousTable = nullptr;
    std::vector<std::unique_ptr<JnFileDesc>> m_files;
    int m_iFile = 0;
};
} // namespace

// The whole document of the small metamodel, byte for byte: the declarations and comments as
// they stand, every table of the fixture's sources, the rows the missing devices get.
TEST_F(XmlDtdFixtureTest, TheDocumentOfASmallMetamodelEqualsItsGoldenFile)
{
    const std::string strPath = m_dir.File("TarnDTD.xml");
    WriteFileBytes(strPath, "an older file");
    ASSERT_TRUE(fXMLWriteDTD(strPath.c_str()));
    const std::string s = ReadFileBytes(strPath);
    // With the variable set, the golden file is replaced before it is read, so the comparison
    // finds no difference; the checks below still judge the new text.
    if (std::getenv("TARN_WRITE_GOLDEN")) WriteFileBytes(std::string(TARN_XML_GOLDEN) + "/TarnDTD.xml", s);
    const std::string strGolden = ReadFileBytes(std::string(TARN_XML_GOLDEN) + "/TarnDTD.xml");
    if (s != strGolden) {
        WriteFileBytes(TarnPictureDir() + "/TarnDTD-fixture.xml", s);
        size_t i = 0;
        while (i < s.size() && i < strGolden.size() && s[i] == strGolden[i]) ++i;
        // Shows up to 200 characters starting 80 before the difference: at byte 500 that is 420 to
        // 619. Near the start it begins at 0, as i - 80 would wrap around.
        ADD_FAILURE() << "differs from the golden file at byte " << i << ":\n"
                      << s.substr(i > 80 ? i - 80 : 0, 200) << "\n(written to test-pictures/TarnDTD-fixture.xml)";
    }
    EXPECT_EQ(s.find('\r'), std::string::npos);
    ASSERT_GE(s.size(), 9u);
    EXPECT_EQ(s.substr(s.size() - 9), "\n<Model/>");
    // The rows that show the table rules: the first blank's letter capitalised, the id
    // zero-filled, the continuation indented once, the names' "--" broken and their
    // Windows-1252 letters in UTF-8, a negative brush empty, the odd element in both passes.
    for (const char* pszRow :
         {"<!--Data Field                    -->", "<!--007       ENT has ENT ", "<!-- 012      TRP for ENT ",
          "kn\xC3\xA9ws- -", "Brush=,Shape=Rounded Rectangle", "Brush=45 Degree Hatch,Shape=Rectangle", "Shape=Ellipse",
          "Direction=Child to parent", "<!--The element types of this device could not be loaded-->",
          "<!--Set Text                .Narrative,.Text", "<!--LEFT_PAREN              [,(",
          "Bullet=Yes,Preamble= pre,Postscript=post,1st line indent=3"})
        EXPECT_NE(s.find(pszRow), std::string::npos) << pszRow;
    // The node rows leave out links and the link rows leave out nodes, so this element, being
    // neither, gets through both. The search goes on one character after each hit and counts the
    // two.
    size_t nOdd = 0;
    for (size_t i = s.find("    Odd- -"); i != std::string::npos; i = s.find("    Odd- -", i + 1)) ++nOdd;
    EXPECT_EQ(nOdd, 2u) << "an element neither node nor link is listed in both passes";
    Lint lint = RunXmllint("--valid --noout " + Quoted(strPath));
    EXPECT_EQ(lint.iExit, 0) << lint.strOut;
}

// Without a statement table the action diagram tables keep their headings and the file stays
// valid; a metamodel without verbs gives the empty enumerations (which no DTD parser takes:
// an enumeration needs a name) and every heading.
TEST_F(XmlDtdFixtureTest, EmptySourcesLeaveEveryHeadingAndAValidFile)
{
    myTABLE = nullptr;
    const std::string strPath = m_dir.File("TarnDTD.xml");
    ASSERT_TRUE(fXMLWriteDTD(strPath.c_str()));
    std::string s = ReadFileBytes(strPath);
    for (const char* pszHeading : {"<!--Instruction    ", "<!--Parameter Type    ", "<!--Operator    "})
        EXPECT_NE(s.find(pszHeading), std::string::npos) << pszHeading;
    // The fixture's instruction "If" must be gone, which shows that its row depends on myTABLE.
    EXPECT_EQ(s.find("<!--If  "), std::string::npos);
    EXPECT_EQ(RunXmllint("--valid --noout " + Quoted(strPath)).iExit, 0);

    // m_app gives up the first metamodel before the second is loaded; the assignment then destroys
    // the first.
    m_app.pkMetaData = nullptr;
    m_pMeta = LoadTypeFileText(m_app, m_dir, "Type 3 ENT Entity\n");
    ASSERT_TRUE(fXMLWriteDTD(strPath.c_str()));
    s = ReadFileBytes(strPath);
    EXPECT_NE(s.find("\nVerbID (  ) #IMPLIED\nVerb (  ) #REQUIRED\n"), std::string::npos);
    for (const char* pszHeading : {"<!--Types Table-->", "<!--Verb Table-->", "<!--ID        Abbreviation",
                                   "<!--TypeID    ", "<!--Element                 TypeID"})
        EXPECT_NE(s.find(pszHeading), std::string::npos) << pszHeading;
}

// The types table: only the letter after the first blank is made upper case, a name is cut
// at 20 characters, one of 19 without blanks stays as it is.
TEST_F(XmlDtdFixtureTest, TheTypesTableCapitalisesAfterTheFirstBlankOnly)
{
    m_app.pkMetaData = nullptr;
    m_pMeta = LoadTypeFileText(m_app, m_dir,
                               "Type 3 ENT Data field\nType 4 BIG big data field\nType 5 NIN Nineteencharacters1\n"
                               "Type 6 LNG Long type name beyond twenty\nType 7 UPP Upper Case\nType 8 DIG Area 51\n"
                               "Type 200 TRP Triple\n");
    // The rows are expected sorted by name without regard to case, "big" before "Data", although
    // the types are loaded by rising id. "Long type name beyond twenty" keeps its first 20
    // characters, and only its "type" gets a capital.
    const std::vector<std::string> rows = Rows(XMLCaptureDTD([] { WriteDTDTypesTable(false); }));
    const std::vector<std::string> expected = {
        "Types Table",         "Area 51",   "big Data field", "Data Field", "Long Type name beyon",
        "Nineteencharacters1", "Upper Case"};
    EXPECT_EQ(rows, expected);
    const std::vector<std::string> withTriple = Rows(XMLCaptureDTD([] { WriteDTDTypesTable(true); }));
    EXPECT_EQ(withTriple.size(), expected.size() + 1);
    EXPECT_NE(std::find(withTriple.begin(), withTriple.end(), "Triple"), withTriple.end());
}

// Continuations five deep: depths 1 to 4 carry 1, 2, 3 and 2 blanks before the id, depth 5
// starts again at 1.
TEST_F(XmlDtdFixtureTest, ContinuationRowsIndentByDepth)
{
    m_app.pkMetaData = nullptr;
    // Each group continues the verb defined just before it, which makes the chain 7, 12, 13, 14,
    // 15, 16 with 7 as its head and 16 at depth 5.
    m_pMeta = LoadTypeFileText(m_app, m_dir,
                               "Type 3 ENT Entity\nType 200 TRP Triple\nVerb 7 5 3 3 - NN - has\n"
                               "ContGroup 1 G1 7\nContVerb 12 8 1 3 - - N1 - c1\n"
                               "ContGroup 2 G2 12\nContVerb 13 9 2 3 - - N1 - c2\n"
                               "ContGroup 3 G3 13\nContVerb 14 10 3 3 - - N1 - c3\n"
                               "ContGroup 4 G4 14\nContVerb 15 11 4 3 - - N1 - c4\n"
                               "ContGroup 5 G5 15\nContVerb 16 12 5 3 - - N1 - c5\n"
                               "VerbAlias 1 7 has\nVerbAlias 2 12 c1\nVerbAlias 3 13 c2\nVerbAlias 4 14 c3\n"
                               "VerbAlias 5 15 c4\nVerbAlias 6 16 c5\n");
    const std::string s = XMLCaptureDTD([] { WriteDTDVerbTable(); });
    std::vector<std::string> ids;
    // Keeps the rows that start with a blank or a digit and so drops the headings. The cast is
    // needed because isdigit is undefined for most negative char values.
    for (const std::string& row : Rows(s))
        if (!row.empty() && (row[0] == ' ' || std::isdigit(static_cast<unsigned char>(row[0]))))
            ids.push_back(row.substr(0, 10));
    // The field stays 10 wide while the id moves inside it: verb 14 at depth 3 has three blanks
    // before it and four after, verb 15 at depth 4 has two and five.
    const std::vector<std::string> expected = {"007       ", " 012      ", "  013     ",
                                               "   014    ", "  015     ", " 016      "};
    EXPECT_EQ(ids, expected) << s;
}

// The parameter types in their fixed order, at most ten, none without values; "s..." and
// then "..." taken out of the format once each.
TEST_F(XmlDtdFixtureTest, ParameterTypesComeInTheirOrderAndOnlyWithValues)
{
    JnADTable table;
    myTABLE = &table;
    std::string strOps;
    auto Op = [&](int iLevel, int iId, const char* pszDisplay, const char* pszKeyword) {
        strOps += "\xAA"
                  "0 0 0 " +
                  std::to_string(iLevel) + " 14 " + std::to_string(iId) + " <none> " + pszDisplay + " " + pszKeyword +
                  "\r\n";
    };
    // Every listed id, in reverse, each with a value but 2400; one id not listed.
    const int ids[] = {2595, 2002, 2405, 2005, 2015, 2020, 2010, 2410, 2400, 2415, 2500};
    // The ids go in against the order the rows must have, so that order cannot come from the
    // table. Eleven ids give nine rows: 2400 has no value, and 2500 has one but is not among the
    // types written.
    for (int iId : ids) {
        const std::string strName = "P" + std::to_string(iId);
        // "P2415s...^x...^y..." first loses "s...", then the first "..." that is left, and each ^
        // becomes a blank: the row reads "P2415 x y...".
        Op(1, iId, strName.c_str(), (strName + "s...^x...^y...").c_str());
        if (iId != 2400) Op(2, iId + 1, ("v" + std::to_string(iId)).c_str(), "v");
    }
    table.LoadOperations(Read(strOps));
    std::vector<std::string> rows = Rows(XMLCaptureDTD([] { WriteDTDActionDiagramTables(); }));
    const auto itFrom = std::find(rows.begin(), rows.end(), "Parameter Type          Permitted Values");
    const auto itTo = std::find(rows.begin(), rows.end(), "Operator                Permitted Values of Operator");
    // The parameter rows lie between the two headings. If one were not found, the range built
    // below would step past the end of rows.
    ASSERT_TRUE(itFrom != rows.end() && itTo != rows.end());
    std::vector<std::string> params(itFrom + 1, itTo);
    std::vector<std::string> expected;
    for (int iId : {2415, 2410, 2010, 2020, 2015, 2005, 2405, 2002, 2595}) {
        char sz[128];
        std::snprintf(sz, sizeof sz, "%-20.20s    v%d", ("P" + std::to_string(iId) + " x y...").c_str(), iId);
        expected.push_back(sz);
    }
    EXPECT_EQ(params, expected);
    // table is a local of this test, so the global must stop pointing at it before the test
    // returns.
    myTABLE = &m_table;
}
