// The DTD document of the XML model files on a copy of the sample: its fixed form, its
// declarations judged by xmllint against the sample's export and hand-written files (one
// that must be refused), the name tables, the verb enumeration's line forms, comment texts
// the model cannot break, a continuation cycle, and Tools > Export > XML Export DTD...
#include "program/xmlimpexp/xmldtd.h"
#include "program/xmlimpexp/xmlimpexp.h"
#include "program/xmlimpexp/xmlnames.h"
#include "program/tests/sample_fixture.h"

#include "program/main/jnwinmdi.h"
#include "platform/rygui/rymenu.h"
#include "panel/data/jntypestore.h"
#include "platform/ryutil/jnfiledesc.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "resources/ryresids.h"
#include "testsupport/scriptedui.h"
#include "winbase/error/errstore.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {
struct Lint {
    int iExit;
    std::string strOut;
};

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

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

bool Offers(Menu& menu, int iId)
{
    if (menu.HasItem(iId) && menu.isEnabled(iId)) return true;
    for (int i = 0; i < menu.GetItemCount(); ++i)
        if (Menu* pSub = menu.GetSubMenu(i); pSub && Offers(*pSub, iId)) return true;
    return false;
}

class XmlDtdTest : public SampleTest {
protected:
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
        const std::string strOpen = "<!DOCTYPE Model [\n", strClose = "\n]>\n<Model/>";
        const size_t i = strDocument.find(strOpen), j = strDocument.rfind(strClose);
        EXPECT_NE(i, std::string::npos);
        EXPECT_NE(j, std::string::npos);
        if (i == std::string::npos || j == std::string::npos) return "";
        const std::string strPath = m_dir.File("model.dtd");
        WriteFileBytes(strPath, strDocument.substr(i + strOpen.size(), j - i - strOpen.size()));
        return strPath;
    }
    // The whole model exported through the engine into the file.
    void ExportModel(const std::string& strFile)
    {
        ScriptedUi ui;
        ui.Dialog(kDlgXmlExport, [&](RyDialogDriver& d) {
            d.Type(kCtlXmlFileName, strFile.c_str());
            d.Press(IDOK);
        });
        XMLImpExp engine(nullptr);
        engine.ExportModel();
        EXPECT_EQ(ui.Pending(), 0);
    }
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
    WriteFileBytes(m_strDtd, "an older file, longer than nothing");
    ASSERT_TRUE(fXMLWriteDTD(m_strDtd.c_str()));
    const std::string s = ReadFileBytes(m_strDtd);
    EXPECT_EQ(s.rfind("<?xml version=\"1.0\" standalone=\"yes\" ?>\n<!DOCTYPE Model [\n", 0), 0u);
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
    for (const char* pszHeading :
         {"<!--Types Table-->", "<!--Verb Table-->", "<!--ID        Abbreviation", "<!--Instruction    ",
          "<!--Parameter Type    ", "<!--Operator    ", "<!--ElementType             ElementName",
          "<!--Report - RptModeSys triple target 'DDS', the AS/400 mode-->", "<!--Page-->", "<!--TypeID    ",
          "<!--FormsType           -->", "<!--Element                 TypeID",
          "<!ATTLIST Triple \nName CDATA #REQUIRED\n", "<!--Object Type       LargeProperty Type-->",
          "<!--LETTER              -->\n<!--LETTERSMALL         -->\n"
          "<!--TABLOID             -->\n"})
        EXPECT_NE(s.find(pszHeading), std::string::npos) << pszHeading;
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
        ASSERT_EQ(RunXmllint("--noout " + Quoted(strFile)).iExit, 0) << c.pszWhat;
        lint = RunXmllint("--noout --dtdvalid " + Quoted(strDtd) + " " + Quoted(strFile));
        EXPECT_EQ(lint.iExit == 0, c.fValid) << c.pszWhat << "\n" << lint.strOut;
    }
}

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
    for (int i = -5; i < 400; ++i) {
        const std::string strKind = PanelElementTypeName(i);
        if (strKind != "Unknown") {
            ++nKinds;
            int iBack = -1;
            EXPECT_TRUE(PanelElementTypeFromName(strKind.c_str(), iBack)) << strKind;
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
    EXPECT_EQ(nPapers, 116) << "codes 1 to 47 and 50 to 118";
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
    for (const auto& c : cases)
        EXPECT_EQ(XMLCaptureDTD([&] { WriteDTDEnumAttribute(c.pszName, RyString(c.strEnum.c_str()), c.pszDefault); }),
                  c.strOut);
    // The sample's enumerations: every verb once, ids and names in the same order.
    const std::string strIds = BuildDTDVerbEnumeration(true).c_str();
    EXPECT_EQ(strIds.rfind("( ", 0), 0u);
    EXPECT_EQ(strIds.substr(strIds.size() - 2), " )");
    EXPECT_EQ(std::count(strIds.begin(), strIds.end(), '|') + 1, JnAppMetaData()->Verbs().Count());
}

// Two verbs whose continuation groups lead to each other: the rows stop where the walk
// comes back to a verb on its path.
TEST_F(XmlDtdTest, AContinuationCycleEnds)
{
    JnMetaData* pMeta = JnAppMetaData();
    std::vector<JnVerb*> grouped;
    pMeta->Verbs().ForEach([&](JnVerb* p) {
        if (p->SrcContGroup() && (grouped.empty() || grouped[0]->SrcContGroup() != p->SrcContGroup()) &&
            grouped.size() < 2)
            grouped.push_back(p);
    });
    ASSERT_EQ(grouped.size(), 2u) << "two verbs of different source continuation groups";
    JnVerb *pA = grouped[0], *pB = grouped[1];
    JnContinGroup *pParentA = pA->ParentContGroup(), *pParentB = pB->ParentContGroup();
    pA->SetParentContGroup(pB->SrcContGroup());
    pB->SetParentContGroup(pA->SrcContGroup());
    const std::string s = XMLCaptureDTD([&] { WriteDTDContinuationVerbs(pA, 1); });
    pA->SetParentContGroup(pParentA);
    pB->SetParentContGroup(pParentB);
    const std::string strB = std::string(" ") + pB->pszGetName();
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
            QImage picture = d.Widget()->grab().toImage();
            EXPECT_TRUE(picture.save(QString::fromStdString(TarnPictureDir() + "/xml-dtd-dialog.png")));
            d.Press(IDOK);
        });
        Choose(kCmdXmlExportDtd);
        EXPECT_EQ(ui.Pending(), 0);
    }
    ASSERT_TRUE(std::filesystem::exists(m_strDtd));
    EXPECT_EQ(RunXmllint("--valid --noout " + Quoted(m_strDtd)).iExit, 0);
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
    std::unique_ptr<JnTypeStore> pProperties, pControls;
    FixtureStores(const std::string& strFolder, const std::string& strProperties, const std::string& strControls)
    {
        pProperties = std::make_unique<JnTypeStore>(7, new JnPropTypeInfo, "Property");
        pControls = std::make_unique<JnTypeStore>(8, new JnCtrlTypeInfo, "Control");
        Load(*pProperties, strFolder + "/props.tab", strProperties);
        Load(*pControls, strFolder + "/controls.tab", strControls);
        for (const auto& p : pControls->rkGetEntries()) p->fResolve(pProperties.get());
    }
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
        std::string row = s.substr(i + 4, j - i - 4);
        while (!row.empty() && row.back() == ' ') row.pop_back();
        rows.push_back(row);
        i = j;
    }
    return rows;
}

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
    EXPECT_EQ(XMLCaptureDTD([&] { WriteDTDElementTypeTree(&empty, nullptr, true, 1, false); }), "");
}
