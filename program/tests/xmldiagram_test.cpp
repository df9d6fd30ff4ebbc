// Data diagrams in the XML model file on a copy of the sample: a diagram of entities, a
// sub-node, a link and a note written as its Diagram element and judged by xmllint against
// the DTD document's declarations, imported again over itself, and Diagram texts read into
// the stored diagram case by case, a bad one leaving it as it was.
#include "program/diagram/datadiag/jndatanode.h"
#include "program/diagram/datadiag/jnwindatadiagram.h"
#include "program/xmlimpexp/xmldtd.h"
#include "program/xmlimpexp/xmlimpexp.h"
#include "program/xmlimpexp/xmlnames.h"
#include "program/tests/sample_fixture.h"

#include "platform/ryxml/ryxml.h"
#include "program/main/jnwinmdi.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjrecord.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"
#include "repository/property/jnloadprop.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnsurrogate.h"
#include "resources/ids/ui/diagramdlgs.h"
#include "resources/ids/ui/xml.h"
#include "testsupport/scriptedui.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {
std::string RunXmllint(const std::string& strArgs, int& iExit)
{
    std::string strOut;
    iExit = -1;
    std::FILE* p = popen((std::string(TARN_XMLLINT) + " " + strArgs + " 2>&1").c_str(), "r");
    if (!p) return strOut;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) strOut.append(buf, n);
    const int iStatus = pclose(p);
    iExit = WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : -1;
    return strOut;
}

int Count(const std::string& s, const std::string& strPart)
{
    int n = 0;
    for (size_t at = 0; (at = s.find(strPart, at)) != std::string::npos; at += strPart.size()) ++n;
    return n;
}

class XmlDiagramTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
        ModelObjects::AllowEdits();
        m_strOut = m_dir.File("diagram.xml");
    }
    void TearDown() override
    {
        if (m_pApp) {
            if (auto* pFrame = static_cast<JnWinMDI*>(m_pApp->pkMainFrame)) pFrame->CleanUpWindows();
            if (m_pApp->pkLocalMdl) m_pApp->pkLocalMdl->ClearChanged();
            m_pApp->ExitInstance();
        }
        m_pApp.reset();
        SampleTest::TearDown();
    }
    int Messages(const char* pszPart) { return CountStoredMessages(*m_pApp, pszPart); }
    static JnDiagramType* EntityDiagram()
    {
        for (JnDiagramType* p : JnAppMetaData()->DiagramTypes().Elements())
            if (std::strcmp(p->pszGetSimpleName(), "Entity Diagram") == 0) return p;
        return nullptr;
    }
    static JnDiagramElem* Elem(const char* pszName)
    {
        for (JnBasicObject* p : EntityDiagram()->Elems())
            if (std::strcmp(p->pszGetSimpleName(), pszName) == 0) return dynamic_cast<JnDiagramElem*>(p);
        return nullptr;
    }
    // The diagram "XML Entities": Alpha with a field, Beta, Alpha refers to Beta, a note on
    // layer 3; saved and closed.
    JnObj* MakeDiagram()
    {
        JnObj* pObj = ModelObjects::Obj("XML Entities", pk_TYPE_Diagram);
        if (!pObj) return nullptr;
        ScriptedUi ui;
        ui.Dialog(kDlgSelectDiagramType, [](RyDialogDriver& d) {
            d.Choose(kCtlSelectDiagramTypeList, "Entity Diagram");
            d.Press(IDOK);
        });
        pObj->EditDiagram();
        EXPECT_EQ(ui.Pending(), 0);
        auto* pWin = dynamic_cast<JnWinDataDiagram*>(m_pApp->pkMainFrame->poFindWindowByObj(pObj, 1013));
        if (!pWin) return nullptr;
        JnDiagramNode* pA = pWin->pkCreateNode(40, 40, nullptr, Elem("Entity"), nullptr, ModelObjects::Obj("Alpha X"));
        JnDiagramNode* pB = pWin->pkCreateNode(240, 40, nullptr, Elem("Entity"), nullptr, ModelObjects::Obj("Beta X"));
        EXPECT_NE(pA, nullptr);
        EXPECT_NE(pB, nullptr);
        EXPECT_NE(pWin->pkCreateNode(48, 56, pA, Elem("Field"), nullptr, ModelObjects::Obj("Field X", pk_TYPE_Field)),
                  nullptr);
        EXPECT_NE(pWin->pkCreateLink(Elem("refers to"), 240, 40, pA, pB, nullptr), nullptr);
        {
            ScriptedUi note;
            note.Dialog(kDlgEditComment, [](RyDialogDriver& d) {
                d.Type(kCtlEditCommentText, "Orders and their lines");
                d.Press(IDOK);
            });
            JnDiagramNode* pNote = pWin->pkCreateNode(40, 200, nullptr, Elem("Note"), nullptr, nullptr);
            EXPECT_NE(pNote, nullptr);
        }
        EXPECT_TRUE(pWin->fSave());
        pWin->ClearChanged();
        pWin->CloseWindow();
        static_cast<JnWinMDI*>(m_pApp->pkMainFrame)->CleanUpWindows();
        return pObj;
    }
    void Export()
    {
        ScriptedUi ui;
        ui.Dialog(kDlgXmlExport, [&](RyDialogDriver& d) {
            d.Type(kCtlXmlFileName, m_strOut.c_str());
            d.Press(IDOK);
        });
        XMLImpExp engine(nullptr);
        engine.ExportModel();
        EXPECT_EQ(ui.Pending(), 0);
    }
    void Import()
    {
        ScriptedUi ui;
        ui.Dialog(kDlgXmlImport, [&](RyDialogDriver& d) {
            d.Type(kCtlXmlFileName, m_strOut.c_str());
            d.Press(kCtlXmlDupMerge);
            if (d.isEnabled(kCtlXmlBypass)) d.Check(kCtlXmlBypass, 1);
            d.Press(IDOK);
        });
        XMLImpExp engine(nullptr);
        engine.ImportModel();
        EXPECT_EQ(ui.Pending(), 0);
    }
    // The diagram's Diagram element as the single-property writer gives it.
    static std::string Text(JnObj* pObj)
    {
        XMLImpExp engine(nullptr);
        RyXmlDocument doc;
        RyXmlElement lp = doc.CreateElement("LargeProperty");
        doc.AppendChild(lp);
        if (!engine.fExportDiagram(lp, pObj, nullptr, 1)) return "";
        return lp.FirstChild().Xml();
    }
    // The Diagram text read into the stored diagram; the reader's result.
    static int Read(JnObj* pObj, const std::string& strDiagram)
    {
        XMLImpExp engine(nullptr);
        RyXmlDocument doc;
        doc.LoadXml("<LargeProperty>" + strDiagram + "</LargeProperty>");
        return engine.fImportDiagram(doc.DocumentElement(), pObj, 1);
    }
    // The shown nodes and visible links of the stored diagram.
    static void Shapes(JnObj* pObj, int& iNodes, int& iLinks, std::vector<int>* pShown = nullptr)
    {
        auto* pWin = new RyDataDiagram(pObj->pkGetLargeProperty(LP_DIAGRAM));
        pWin->LoadDiagram();
        iNodes = iLinks = 0;
        for (JnDiagramNode* p : pWin->Nodes)
            if (p->fIsShown() && p->fIsVisible()) ++iNodes;
        for (JnDiagramLink* p : pWin->Links)
            if (p->fIsShown() && p->fIsVisible()) ++iLinks;
        if (pShown)
            for (int i = 0; i < 4; ++i) pShown->push_back(pWin->fLayerShown[i]);
        pWin->CloseNow();
    }

    std::unique_ptr<JnProgramApp> m_pApp;
    std::string m_strOut;
};
} // namespace

TEST(XmlDiagramNames, AttachmentsAndPaperSizesByNameWithoutCase)
{
    const struct {
        const char* pszName;
        bool fKnown;
        int iCode;
    } attachments[] = {{"LeftCentre", true, 0}, {"bottomright", true, 5}, {"TOPLEFT", true, 7}, {"Middle", false, 0}};
    for (const auto& c : attachments) {
        int16_t iCode = -1;
        EXPECT_EQ(fGetAttachmentCode(iCode, c.pszName), c.fKnown) << c.pszName;
        if (c.fKnown) {
            EXPECT_EQ(iCode, c.iCode);
        }
    }
    std::string s;
    EXPECT_FALSE(fGetAttachmentName(8, s));
    EXPECT_TRUE(fGetAttachmentName(3, s));
    EXPECT_EQ(s, "TopCentre");
    int iCode = 0;
    EXPECT_TRUE(fGetPaperSizeName(9, s));
    EXPECT_EQ(s, "A4");
    EXPECT_TRUE(fGetPaperSizeCode(iCode, "a4"));
    EXPECT_EQ(iCode, 9);
    EXPECT_FALSE(fGetPaperSizeName(48, s));
}

// The diagram travels in the whole export: its nodes, the sub-node under its parent only, the
// link with its triple and the note; the file passes the declarations; importing it twice
// leaves one node per ID and object and one link per triple.
TEST_F(XmlDiagramTest, ADiagramTravelsAndImportsOverItselfWithoutCopies)
{
    JnObj* pObj = MakeDiagram();
    ASSERT_NE(pObj, nullptr);
    int iNodes = 0, iLinks = 0;
    Shapes(pObj, iNodes, iLinks);
    ASSERT_EQ(iNodes, 4);
    ASSERT_EQ(iLinks, 1);
    Export();
    const std::string strFile = ReadFileBytes(m_strOut);
    const size_t at = strFile.find("<LargeProperty Type=\"Diagram\"><Diagram TypeID=");
    ASSERT_NE(at, std::string::npos);
    const std::string strDiagram = strFile.substr(at, strFile.find("</Diagram>", at) - at);
    EXPECT_EQ(Count(strDiagram, "<Node "), 4);
    EXPECT_EQ(Count(strDiagram, "<Link "), 1);
    EXPECT_NE(strDiagram.find("FormsType=\"A4\""), std::string::npos);
    EXPECT_NE(strDiagram.find("<Comment Centred=\"No\" ShowBorder=\"Yes\" Text=\"Orders and their lines\"/>"),
              std::string::npos);
    // The field only inside Alpha's Nodes.
    const size_t iAlpha = strDiagram.find("ObjectName=\"Alpha X\"");
    const size_t iField = strDiagram.find("ObjectName=\"Field X\"");
    ASSERT_NE(iField, std::string::npos);
    EXPECT_LT(strDiagram.rfind("<Nodes>", iField), strDiagram.rfind("<Node ", iField));
    EXPECT_GT(iField, strDiagram.find("<Nodes>", strDiagram.rfind("<Node ", iAlpha)));
    const std::string strDtd = m_dir.File("TarnDTD.xml");
    ASSERT_TRUE(fXMLWriteDTD(strDtd.c_str()));
    const std::string strDoc = ReadFileBytes(strDtd);
    const size_t i = strDoc.find("[\n") + 2, j = strDoc.rfind("\n]>");
    WriteFileBytes(m_dir.File("model.dtd"), strDoc.substr(i, j - i));
    int iExit = -1;
    const std::string strLint =
        RunXmllint("--noout --dtdvalid '" + m_dir.File("model.dtd") + "' '" + m_strOut + "'", iExit);
    EXPECT_EQ(iExit, 0) << strLint.substr(0, 2000);
    Import();
    EXPECT_EQ(Messages("Unable to import the Diagram large property"), 0);
    Import();
    Shapes(pObj, iNodes, iLinks);
    EXPECT_EQ(iNodes, 4);
    EXPECT_EQ(iLinks, 1);
    // Written again: the same diagram but for node numbers.
    EXPECT_EQ(Count(Text(pObj), "<Node "), 4);
    // The imported diagram opens in the diagram editor with its nodes and link.
    pObj->EditDiagram();
    auto* pWin = dynamic_cast<JnWinDataDiagram*>(m_pApp->pkMainFrame->poFindWindowByObj(pObj, 1013));
    ASSERT_NE(pWin, nullptr);
    int iShown = 0;
    for (JnDiagramNode* p : pWin->Nodes)
        if (p->fIsShown() && p->fIsVisible()) ++iShown;
    EXPECT_EQ(iShown, 4);
    EXPECT_TRUE(fGrabFromTop(*pWin, "xml-imported-diagram.png"));
    pWin->ClearChanged();
    pWin->CloseWindow();
}

// A diagram read into a diagram object that has none takes the file's type and its layer
// names, and is written again whole.
TEST_F(XmlDiagramTest, ADiagramReadIntoANewDiagramObjectTakesItsType)
{
    JnObj* pObj = MakeDiagram();
    ASSERT_NE(pObj, nullptr);
    const std::string strDiagram = Text(pObj);
    ASSERT_NE(strDiagram.find("TypeName=\"Entity Diagram\""), std::string::npos);
    JnObj* pCopy = ModelObjects::Obj("XML Entities Copy", pk_TYPE_Diagram);
    ASSERT_NE(pCopy, nullptr);
    ASSERT_FALSE(pCopy->fHasRealLP(LP_DIAGRAM));
    EXPECT_TRUE(Read(pCopy, strDiagram));
    int iNodes = 0, iLinks = 0;
    Shapes(pCopy, iNodes, iLinks);
    EXPECT_EQ(iNodes, 4);
    EXPECT_EQ(iLinks, 1);
    const std::string strCopy = Text(pCopy);
    EXPECT_NE(strCopy.find("<Diagram TypeID=\"" + std::to_string(EntityDiagram()->iGetId()) +
                           "\" TypeName=\"Entity Diagram\">"),
              std::string::npos)
        << strCopy.substr(0, 300);
    EXPECT_EQ(Count(strCopy, "<Node "), 4);
    EXPECT_EQ(strCopy.substr(strCopy.find("<Layers>")), strDiagram.substr(strDiagram.find("<Layers>")))
        << "the same layers, nodes and links";
}

// Diagram texts read case by case into the stored diagram.
TEST_F(XmlDiagramTest, OptionsLayersNodesAndLinksAreReadAsTheFileSays)
{
    JnObj* pObj = MakeDiagram();
    ASSERT_NE(pObj, nullptr);
    const std::string strBefore = Text(pObj);
    ASSERT_FALSE(strBefore.empty());
    // No display options: the five flags off; layers absent from the file keep their state
    // (hidden here, as the editor made them); a layer without Show is shown.
    std::string strNoOptions = strBefore;
    const size_t iDisplay = strNoOptions.find("<DisplayOptions LinkText");
    strNoOptions.erase(iDisplay, strNoOptions.find("/>", iDisplay) + 2 - iDisplay);
    const size_t iShow = strNoOptions.find(" Show=\"Yes\"");
    ASSERT_NE(iShow, std::string::npos);
    strNoOptions.erase(iShow, 11);
    EXPECT_TRUE(Read(pObj, strNoOptions));
    const std::string strAfter = Text(pObj);
    EXPECT_NE(strAfter.find("LinkText=\"None\" ShowImpliedLinks=\"No\" AlwaysShowSubNodes=\"No\" ColourLayers=\"No\""),
              std::string::npos);
    int iNodes = 0, iLinks = 0;
    std::vector<int> shown;
    Shapes(pObj, iNodes, iLinks, &shown);
    EXPECT_EQ(iNodes, 4);
    EXPECT_EQ(iLinks, 1);
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0], 1);
    EXPECT_EQ(shown[1], 0);
    EXPECT_EQ(shown[3], 0);
    // "4" as the sub-node level is reported.
    std::string strLevel = Text(pObj);
    const size_t iLevel = strLevel.find("SubNodeLevel=\"None\"");
    ASSERT_NE(iLevel, std::string::npos);
    strLevel.replace(iLevel, 19, "SubNodeLevel=\"4\"");
    EXPECT_FALSE(Read(pObj, strLevel));
    EXPECT_EQ(Messages("Unable to import diagram property SubNodeLevel value '4'"), 1);
}

// A bad coordinate, an unknown node or link type or a missing end node is reported and the
// stored diagram stays as it was.
TEST_F(XmlDiagramTest, ABadDiagramIsReportedWholeAndTheStoredOneStays)
{
    JnObj* pObj = MakeDiagram();
    ASSERT_NE(pObj, nullptr);
    const std::string strBefore = Text(pObj);
    ASSERT_FALSE(strBefore.empty());
    const struct {
        const char* pszFrom;
        const char* pszTo;
        const char* pszMessage;
    } cases[] = {
        {"Position=\"40,40\"", "Position=\"forty\"", "Unable to import diagram property Position value 'forty'"},
        {"TypeName=\"Field\"", "TypeName=\"Nothing\"", "Diagram node type 'Nothing' not found"},
        {"TypeName=\"refers to\"", "TypeName=\"Nowhere\"", "Diagram link type 'Nowhere' not found"},
        {"EndNodeID=\"", "EndNodeID=\"99", "not found for link"},
        {"EndNodeAttachment=\"", "EndNodeAttachment=\"Middle", "Unable to import diagram property EndNodeAttachment"},
    };
    for (const auto& c : cases) {
        std::string s = strBefore;
        const size_t at = s.find(c.pszFrom);
        ASSERT_NE(at, std::string::npos) << c.pszFrom;
        s.replace(at, std::strlen(c.pszFrom), c.pszTo);
        // Without the type id the name decides.
        if (std::strstr(c.pszFrom, "TypeName")) {
            const size_t id = s.rfind(" TypeID=\"", at);
            s.erase(id, s.find('"', id + 9) + 1 - id);
        }
        EXPECT_FALSE(Read(pObj, s)) << c.pszTo;
        EXPECT_GE(Messages(c.pszMessage), 1) << c.pszMessage;
        EXPECT_EQ(Text(pObj), strBefore) << c.pszTo;
    }
    // Nodes nested 120 deep (notes without their Comment) are read without a crash and
    // change nothing; nested 300 deep the parser refuses the text.
    auto Deep = [](int n) {
        std::string s = "<Diagram TypeName=\"Entity Diagram\"><Layers><Layer Number=\"1\"><Nodes>";
        for (int i = 0; i < n; ++i) s += "<Node TypeName=\"Note\" ID=\"7\"><Nodes>";
        for (int i = 0; i < n; ++i) s += "</Nodes></Node>";
        return s + "</Nodes></Layer></Layers></Diagram>";
    };
    EXPECT_FALSE(Read(pObj, Deep(120)));
    EXPECT_EQ(Text(pObj), strBefore);
    RyXmlDocument deep;
    EXPECT_THROW(deep.LoadXml("<LargeProperty>" + Deep(300) + "</LargeProperty>"), RyXmlError);
}

// A diagram whose type the metamodel no longer has writes only its TypeID and fails.
TEST_F(XmlDiagramTest, ADiagramOfAnUnknownTypeWritesOnlyItsTypeId)
{
    JnObj* pObj = MakeDiagram();
    ASSERT_NE(pObj, nullptr);
    {
        auto* pWin = new RyDataDiagram(pObj->pkGetLargeProperty(LP_DIAGRAM));
        pWin->LoadDiagram();
        pWin->lDiagramTypeId = 0x7FFF0001;
        EXPECT_TRUE(pWin->fSaveDiagram());
        pWin->CloseNow();
    }
    XMLImpExp engine(nullptr);
    RyXmlDocument doc;
    RyXmlElement lp = doc.CreateElement("LargeProperty");
    doc.AppendChild(lp);
    EXPECT_FALSE(engine.fExportDiagram(lp, pObj, nullptr, 1));
    EXPECT_EQ(lp.FirstChild().Xml(), "<Diagram TypeID=\"2147418113\"/>");
}

// A link whose triple comes from a library model, from a library entity to one of the
// model's: the whole-model export writes library objects bare, without their triples, so it
// writes that one into the library object's fragment, and the link's TripleID names a
// triple of the file.
TEST_F(XmlDiagramTest, ALinksLibraryTripleIsWrittenIntoItsSourceObject)
{
    JnObj* pBeta = ModelObjects::Obj("Beta L");
    JnObj* pObj = ModelObjects::Obj("Library Links", pk_TYPE_Diagram);
    ASSERT_NE(pBeta, nullptr);
    ASSERT_NE(pObj, nullptr);
    // The editor is open before the library is known to the model.
    {
        ScriptedUi ui;
        ui.Dialog(kDlgSelectDiagramType, [](RyDialogDriver& d) {
            d.Choose(kCtlSelectDiagramTypeList, "Entity Diagram");
            d.Press(IDOK);
        });
        pObj->EditDiagram();
        EXPECT_EQ(ui.Pending(), 0);
    }
    auto* pWin = dynamic_cast<JnWinDataDiagram*>(m_pApp->pkMainFrame->poFindWindowByObj(pObj, 1013));
    ASSERT_NE(pWin, nullptr);
    JnLocalMdl* pMdl = m_pApp->pkLocalMdl;
    const int idLibrary = pMdl->iGetGrpMdlId() == 100 ? 101 : 100;
    pMdl->AddModel(idLibrary, "LIBMODEL", 1);
    JnObjRecord shared;
    shared.SetTypeId(pk_TYPE_Entity->iGetId());
    shared.SetName("Shared L");
    shared.surSetSurrogate(SetHighByte(6, static_cast<unsigned char>(idLibrary)));
    shared.SetStored(1);
    JnObj* pShared = pMdl->LoadObj(pk_TYPE_Entity, shared);
    ASSERT_NE(pShared, nullptr);
    pShared->Connect();
    ASSERT_TRUE(pShared->fIsFromLibrary());
    JnObjRecord record(RT_TRIPLE);
    record.SetTypeId(pk_TYPE_Triple->iGetId());
    record.surSetSurrogate(SetHighByte(7, static_cast<unsigned char>(idLibrary)));
    record.SetStored(1);
    record.SetVerbId(pk_VERB_EntRefersEnt->iGetId());
    record.SetVerbAliasId(pk_VERB_EntRefersEnt->Alias()->iGetId());
    record.SetLevelSur(pMdl->surGetLevelSur(pMdl->iGetGrpMdlId()));
    record.SetLanguageSur(-1);
    record.SetVarientSur(-1);
    record.surSetSourceSur(pShared->surGetSurrogate());
    record.surSetTargetSur(pBeta->surGetSurrogate());
    JnTriple* pLibrary = pShared->pInsertTriple(record);
    ASSERT_NE(pLibrary, nullptr);
    ASSERT_TRUE(pLibrary->fIsFromLibrary());
    ASSERT_EQ(pLibrary->pobjGetTarget(), pBeta);
    JnDiagramNode* pA = pWin->pkCreateNode(40, 40, nullptr, Elem("Entity"), nullptr, pShared);
    JnDiagramNode* pB = pWin->pkCreateNode(240, 40, nullptr, Elem("Entity"), nullptr, pBeta);
    ASSERT_NE(pA, nullptr);
    ASSERT_NE(pB, nullptr);
    ASSERT_NE(pWin->pkCreateLink(Elem("refers to"), 240, 40, pA, pB, pLibrary), nullptr);
    ASSERT_TRUE(pWin->fSave());
    pWin->ClearChanged();
    pWin->CloseWindow();
    static_cast<JnWinMDI*>(m_pApp->pkMainFrame)->CleanUpWindows();

    Export();
    const std::string strFile = ReadFileBytes(m_strOut);
    const std::string strId = "ID=\"" + std::to_string(pLibrary->surGetSurrogate()) + "\"";
    EXPECT_NE(strFile.find("Triple" + strId), std::string::npos) << "the link names it";
    const size_t at = strFile.find("<Object Name=\"LIBMODEL/Shared L\"");
    ASSERT_NE(at, std::string::npos);
    const std::string strShared = strFile.substr(at, strFile.find("<Object ", at + 1) - at);
    const size_t iTriple = strShared.find("<Triple Name=");
    ASSERT_NE(iTriple, std::string::npos) << strShared;
    EXPECT_NE(strShared.find(" " + strId, iTriple), std::string::npos) << strShared;
    EXPECT_NE(strShared.find("TargetName=\"Beta L\"", iTriple), std::string::npos) << strShared;
    EXPECT_EQ(Count(strFile, " " + strId), 1) << "written once";
    EXPECT_EQ(Messages("Unable to export the triple"), 0);
}
