// Device designs in the XML model file on a copy of the sample: the layouts of panels,
// reports and pages written as DeviceDesign elements, judged by xmllint against the DTD
// document's declarations, merged back into layouts (matching, creation, order, states,
// values, references), bad input child by child, and the sample's layouts carried into a
// new model and written again the same.
#include "program/xmlimpexp/xmldtd.h"
#include "program/xmlimpexp/xmlimpexp.h"
#include "program/xmlimpexp/xmlnames.h"
#include "program/tests/sample_fixture.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlelem.h"
#include "panel/prop/jnsvalues.h"
#include "panel/main/jnembedobjstr.h"
#include "panel/main/jnpnlfiltr.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryrelpath.h"
#include "repository/genobj/jnbuildopt.h"
#include "winbase/utils/winutils.h"
#include "platform/ryxml/ryxml.h"
#include "program/main/users/jnwingrpmdlwin.h"
#include "panel/win/jninputdevice.h"
#include "panel/win/jnproppalette.h"
#include "panel/win/jnwinpnllargeprop.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnpnlobj.h"
#include "repository/property/jnloadprop.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryquerystoremgr.h"
#include "resources/ids/ui/login.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/version.h"
#include "resources/ids/ui/xml.h"
#include "testsupport/scriptedui.h"
#include "winbase/main/jnwinmdibase.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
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

JnObj* Named(JnObjType* pType, const char* pszName)
{
    for (JnObj* p = pType->GetFirst(); p; p = pType->GetNext())
        if (p->fIsStored() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
    return nullptr;
}

// The DeviceDesign elements of a file, each after its object's Name, with the surrogates
// and element numbers taken out.
std::vector<std::string> Designs(const std::string& strFile)
{
    static const std::regex kNumbers(" (ObjectID|OriginatingObjectID|ElementID)=\"-?[0-9]*\"");
    std::vector<std::string> out;
    for (size_t at = 0; (at = strFile.find("<DeviceDesign>", at)) != std::string::npos;) {
        const size_t end = strFile.find("</DeviceDesign>", at);
        const size_t obj = strFile.rfind("<Object ", at);
        const size_t name = strFile.find(" Name=\"", obj);
        const std::string strName = strFile.substr(name, strFile.find('"', name + 7) - name);
        out.push_back(strName + std::regex_replace(strFile.substr(at, end - at), kNumbers, ""));
        at = end;
    }
    return out;
}

// The user-visible tree below the element: type, name and children, one line each.
void Tree(JnPnlElem* pElem, std::string& out, int iDepth = 0)
{
    char szName[JnObj::kNameBufLen] = {};
    const char* pszName = pElem->pszGetName(szName, PN_SIMPLE);
    out += std::string(iDepth * 2, ' ') + std::to_string(pElem->eGetType()) + " " + (pszName ? pszName : "") + "\n";
    JnContainer<JnPnlElem> children;
    JnPnlFilterUserVisible filter;
    pElem->iGetCtElement(children, &filter);
    for (JnPnlElem* p : children) Tree(p, out, iDepth + 1);
}

// Each element of the layout whose text is stored with a reference to a model object: its
// type and the text's edit form, one line each.
std::string ReferencingTexts(JnPanel* pPanel)
{
    std::string out;
    JnContainer<JnPnlElem> all;
    JnPnlFilterAll filter;
    pPanel->iGetCtElementDeep(all, &filter);
    for (JnPnlElem* p : all) {
        if (p->eGetPropertyType(5) != PVT_RICHTEXT) continue;
        std::unique_ptr<JnStoreValue> pValue = p->ReadValue(5);
        auto* pRich = dynamic_cast<JnSvRichText*>(pValue.get());
        if (!pRich || !std::strchr(pRich->GetStored().c_str(), JnEmbedObjStr::kRefMark)) continue;
        std::string strEdit;
        p->fCopyEditPropertyStringValue(5, strEdit);
        out += std::to_string(p->eGetType()) + " " + strEdit + "\n";
    }
    return out;
}

// The Object elements of a file, each under its Type and Name, with the model's surrogates
// (every ...ID attribute and those an action diagram's binding records embed, in hexadecimal
// after their type id) and the pictures' bytes taken out.
std::map<std::string, std::string> ObjectsMasked(const std::string& strFile)
{
    static const std::regex kIds("(ID)=\"-?[0-9]*\"");
    static const std::regex kBytes("(Base64Text)=\"[^\"]*\"");
    static const std::regex kRecords("(\\|[0-9]+ [0-9]+ )[0-9a-f]+ ");
    std::map<std::string, std::string> out;
    for (size_t at = 0; (at = strFile.find("<Object ", at)) != std::string::npos;) {
        size_t end = strFile.find("</Object>", at);
        const size_t self = strFile.find("/>", at);
        const size_t open = strFile.find('>', at);
        end = self + 1 == open ? self + 2 : end + 9;
        const std::string strObject = strFile.substr(at, end - at);
        auto Attribute = [&](const char* pszName) {
            const size_t i = strObject.find(std::string(" ") + pszName + "=\"");
            if (i == std::string::npos || i > strObject.find('>')) return std::string();
            const size_t v = i + std::strlen(pszName) + 3;
            return strObject.substr(v, strObject.find('"', v) - v);
        };
        out[Attribute("Type") + ": " + Attribute("Name")] = std::regex_replace(
            std::regex_replace(std::regex_replace(strObject, kIds, "$1=\"#\""), kBytes, "$1=\"#\""), kRecords, "$1# ");
        at = end;
    }
    return out;
}

int Count(const std::string& s, const std::string& strPart)
{
    int n = 0;
    for (size_t at = 0; (at = s.find(strPart, at)) != std::string::npos; at += strPart.size()) ++n;
    return n;
}

JnPnlElem* ChildNamed(JnPnlElem* pParent, int iType, const char* pszName)
{
    for (JnPnlElem* p : pParent->rkGetChildren())
        if (p->eGetType() == iType && (!pszName || p->Name(PN_SIMPLE) == pszName)) return p;
    return nullptr;
}

// The differences of two designs: elements by name, type and object in the same tree, and
// on each element the same values in the same states, none lost and none added.
void CompareDesigns(RyXmlElement a, RyXmlElement b, const std::string& strPath, std::string& out)
{
    std::string sa, sb;
    for (const char* pszAttr : {"ElementName", "ElementType", "ObjectName", "ObjectType"}) {
        a.GetAttribute(pszAttr, sa);
        b.GetAttribute(pszAttr, sb);
        if (sa != sb) out += strPath + ": " + pszAttr + " " + sa + " / " + sb + "\n";
        sa.clear();
        sb.clear();
    }
    auto Collect = [](RyXmlElement e, std::vector<std::string>& values, std::vector<RyXmlElement>& children) {
        for (RyXmlElement c = e.FirstChild(); c; c = c.NextSibling()) {
            if (c.Name() == "DeviceDesignElement") {
                children.push_back(c);
                continue;
            }
            std::string strState;
            c.GetAttribute("StateID", strState);
            for (RyXmlElement p = c.FirstChild(); p; p = p.NextSibling()) {
                std::string strId, strValue;
                p.GetAttribute("PropertyTypeID", strId);
                p.GetAttribute("PropertyValue", strValue);
                values.push_back(strState + "/" + strId + "=" + strValue);
            }
        }
        std::sort(values.begin(), values.end());
    };
    std::vector<std::string> va, vb, lost, added;
    std::vector<RyXmlElement> ca, cb;
    Collect(a, va, ca);
    Collect(b, vb, cb);
    std::set_difference(va.begin(), va.end(), vb.begin(), vb.end(), std::back_inserter(lost));
    std::set_difference(vb.begin(), vb.end(), va.begin(), va.end(), std::back_inserter(added));
    for (const std::string& v : lost) out += strPath + ": lost " + v + "\n";
    for (const std::string& v : added) out += strPath + ": added " + v + "\n";
    if (ca.size() != cb.size())
        out += strPath + ": " + std::to_string(ca.size()) + " / " + std::to_string(cb.size()) + " children\n";
    for (size_t i = 0; i < std::min(ca.size(), cb.size()); ++i) {
        std::string strName;
        ca[i].GetAttribute("ElementName", strName);
        CompareDesigns(ca[i], cb[i], strPath + "." + strName, out);
    }
}

// Of two DeviceDesign texts, with or without their end tag, each after a path.
std::string DesignDifferences(const std::string& strBefore, const std::string& strAfter)
{
    const size_t ia = strBefore.find("<DeviceDesign>"), ib = strAfter.find("<DeviceDesign>");
    auto Whole = [](const std::string& s) {
        return s.find("</DeviceDesign>") == std::string::npos ? s + "</DeviceDesign>" : s;
    };
    RyXmlDocument a, b;
    a.LoadXml(Whole(strBefore.substr(ia)));
    b.LoadXml(Whole(strAfter.substr(ib)));
    std::string out;
    CompareDesigns(a.DocumentElement().FirstChild(), b.DocumentElement().FirstChild(), strBefore.substr(0, ia), out);
    return out;
}

class XmlDesignTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
        m_strOut = m_dir.File("designs.xml");
    }
    void TearDown() override
    {
        Release();
        m_pApp.reset();
    }
    int Messages(const char* pszPart) { return CountStoredMessages(*m_pApp, pszPart); }
    void Export(const std::string& strFile)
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
    void Import(const std::string& strFile, int iMode = kCtlXmlDupMerge)
    {
        ScriptedUi ui;
        ui.Dialog(kDlgXmlImport, [&](RyDialogDriver& d) {
            d.Type(kCtlXmlFileName, strFile.c_str());
            d.Press(iMode);
            if (d.isEnabled(kCtlXmlBypass)) d.Check(kCtlXmlBypass, 1);
            d.Press(IDOK);
        });
        XMLImpExp engine(nullptr);
        engine.ImportModel();
        EXPECT_EQ(ui.Pending(), 0);
    }
    // The layout of the panel as the designer loads it.
    JnPanel* Layout(const char* pszPanel = "Order Panel", JnObjType* pType = pk_TYPE_Panel)
    {
        Release();
        m_pObj = dynamic_cast<JnPnlObj*>(Named(pType, pszPanel));
        if (!m_pObj) return nullptr;
        m_pPanel = m_pObj->pkCreateDataInstance(1, PLM_DESIGN);
        return m_pPanel;
    }
    // A new empty local model made as File New makes it, logged into the group model.
    void NewModel()
    {
        m_pApp->pkLocalMdl->ClearChanged();
        const std::string strNew = m_dir.File("NEWONE.mdl");
        ScriptedUi ui;
        ui.Message("To create a new Local Model you must be logged into a Group Model", IDYES);
        ui.Dialog(kDlgLogin, [&](RyDialogDriver& d) {
            d.Type(kCtlLoginPath, GroupModel().c_str());
            d.Type(kCtlLoginName, "DEVELOPER");
            d.Type(kCtlLoginPassword, "");
            d.Press(IDOK);
        });
        ui.Dialog(kDlgModelConfiguration, [&](RyDialogDriver& d) { d.Press(IDOK); });
        ui.File(strNew.c_str());
        MenuCommandEvt evt(kCmdNew, 0);
        m_pApp->pkMainFrame->Dispatch(evt);
        EXPECT_EQ(ui.Pending(), 0);
    }
    void Release()
    {
        if (m_pPanel) m_pObj->DeleteDataInstance(1);
        m_pPanel = nullptr;
    }
    // The layout's design written by the engine.
    std::string Written(JnPnlElem* pElem, int fAll = 0)
    {
        XMLImpExp engine(nullptr);
        RyXmlDocument doc;
        RyXmlElement root = doc.CreateElement("DeviceDesign");
        doc.AppendChild(root);
        EXPECT_TRUE(engine.WriteDeviceDesignElement(root, pElem, nullptr, fAll));
        return doc.SaveToString();
    }
    // The design text merged into the element.
    void Read(JnPnlElem* pElem, const std::string& strDesign, int fNew = 0)
    {
        XMLImpExp engine(nullptr);
        RyXmlDocument doc;
        doc.LoadXml("<DeviceDesign>" + strDesign + "</DeviceDesign>");
        std::vector<JnPnlElem*> consumed;
        engine.ReadDeviceDesignElement(doc.DocumentElement().FirstChild(), pElem, consumed, fNew, 1);
    }
    std::string Dtd()
    {
        const std::string strDtd = m_dir.File("TarnDTD.xml");
        EXPECT_TRUE(fXMLWriteDTD(strDtd.c_str()));
        const std::string strDoc = ReadFileBytes(strDtd);
        const size_t i = strDoc.find("[\n") + 2, j = strDoc.rfind("\n]>");
        WriteFileBytes(m_dir.File("model.dtd"), strDoc.substr(i, j - i));
        return m_dir.File("model.dtd");
    }

    std::unique_ptr<JnProgramApp> m_pApp;
    std::string m_strOut;
    JnPnlObj* m_pObj = nullptr;
    JnPanel* m_pPanel = nullptr;
};

std::string Elem(const char* pszName, const char* pszType, const std::string& strContent = "",
                 const std::string& strExtra = "")
{
    return std::string("<DeviceDesignElement ElementName=\"") + pszName + "\" ElementType=\"" + pszType + "\"" +
           strExtra + (strContent.empty() ? "/>" : ">" + strContent + "</DeviceDesignElement>");
}

std::string State(int iId, const std::string& strProps)
{
    return "<ElementState StateID=\"" + std::to_string(iId) + "\" StateName=\"\">" + strProps + "</ElementState>";
}

std::string Prop(int iId, const char* pszName, const char* pszValue)
{
    return "<Property PropertyTypeID=\"" + std::to_string(iId) + "\" PropertyType=\"" + pszName +
           "\" PropertyValue=\"" + pszValue + "\"/>";
}
} // namespace

TEST(XmlDesignNames, RegionsAndEventGroupsReadBackByName)
{
    const struct {
        const char* pszName;
        bool fKnown;
        int iType;
    } cases[] = {{"SingleInstanceRegion", true, 3},
                 {"GridRegion", true, 3},
                 {"siteregion", true, 3},
                 {"Region", true, 3},
                 {"Event Group", true, 14},
                 {"EVENT GROUP", true, 14},
                 {"Toolbar", true, 33},
                 {"Unknown", false, -1},
                 {"", false, -1}};
    for (const auto& c : cases) {
        int iType = -1;
        EXPECT_EQ(PanelElementTypeFromName(c.pszName, iType), c.fKnown) << c.pszName;
        if (c.fKnown) {
            EXPECT_EQ(iType, c.iType) << c.pszName;
        }
    }
    EXPECT_STREQ(PanelElementTypeName(28), "Event Group");
    EXPECT_STREQ(PanelElementTypeName(49), "Unknown");
}

// The sample's layouts travel: every panel, report and page has its DeviceDesign, the file
// passes the DTD's declarations, and a region exports as "<type>Region".
TEST_F(XmlDesignTest, TheSamplesLayoutsAreWrittenAndPassTheDeclarations)
{
    Export(m_strOut);
    const std::string strFile = ReadFileBytes(m_strOut);
    for (const char* pszType : {"Panel", "Report", "Page"})
        EXPECT_NE(strFile.find(std::string("<LargeProperty Type=\"") + pszType + "\"><DeviceDesign>"),
                  std::string::npos)
            << pszType;
    EXPECT_GE(Designs(strFile).size(), 8u);
    EXPECT_NE(strFile.find("ElementType=\"SingleInstanceRegion\""), std::string::npos);
    int iExit = -1;
    const std::string strLint = RunXmllint("--noout --dtdvalid '" + Dtd() + "' '" + m_strOut + "'", iExit);
    EXPECT_EQ(iExit, 0) << strLint.substr(0, 2000);
    // A judge that can say no: a design without its element is refused.
    std::string strBad = strFile;
    const size_t at = strBad.find("<DeviceDesign>");
    strBad.insert(at + 14, "<ElementState/>");
    WriteFileBytes(m_dir.File("bad.xml"), strBad);
    RunXmllint("--noout --dtdvalid '" + m_dir.File("model.dtd") + "' '" + m_dir.File("bad.xml") + "'", iExit);
    EXPECT_NE(iExit, 0);
}

// Own values only, a state's value only where it differs from state 1 other than in case,
// and a value that does not depend on the state only in state 1.
TEST_F(XmlDesignTest, StatesCarryOnlyTheValuesThatDifferFromTheFirst)
{
    JnPanel* pPanel = Layout();
    ASSERT_NE(pPanel, nullptr);
    Read(pPanel, Elem(pPanel->Name(PN_SIMPLE).c_str(), "Device Design", Elem("Caption", "Static")));
    JnPnlElem* pStatic = ChildNamed(pPanel, 20, "Caption");
    ASSERT_NE(pStatic, nullptr);
    const std::string strPlain = Written(pStatic);
    ASSERT_NE(strPlain.find("<DeviceDesignElement ElementName="), std::string::npos);
    EXPECT_EQ(strPlain.find("StateID=\"2\""), std::string::npos) << "no value differs yet in state 2";
    // Its text (5): set in state 1 and, differing only by case, in state 2.
    pStatic->SetState(1, 0);
    ASSERT_TRUE(pStatic->fSetPropertyValue(5, "Orders Of Today"));
    pStatic->SetState(2, 0);
    ASSERT_TRUE(pStatic->fSetPropertyValue(5, "ORDERS OF TODAY"));
    // The root's own part: up to its first child element.
    auto Own = [](const std::string& s) {
        const size_t at = s.find("<DeviceDesignElement", s.find("<DeviceDesignElement") + 1);
        return s.substr(0, at);
    };
    const std::string strCase = Own(Written(pStatic));
    EXPECT_NE(strCase.find("PropertyValue=\"Orders Of Today\""), std::string::npos) << strCase;
    EXPECT_EQ(strCase.find("PropertyValue=\"ORDERS OF TODAY\""), std::string::npos);
    EXPECT_EQ(strCase.find("StateID=\"2\""), std::string::npos);
    pStatic->SetState(2, 0);
    ASSERT_TRUE(pStatic->fSetPropertyValue(5, "Other Orders"));
    const std::string strOther = Own(Written(pStatic));
    EXPECT_NE(strOther.find("<ElementState StateID=\"2\""), std::string::npos) << strOther;
    EXPECT_NE(strOther.find("PropertyValue=\"Other Orders\""), std::string::npos);
    // Order (40) does not depend on the state: written once, under state 1.
    EXPECT_LE(Count(strOther, "PropertyTypeID=\"40\""), 1);
    // With every value, more is written.
    EXPECT_GT(Own(Written(pStatic, 1)).size(), strOther.size());
}

// A toolbar listed first is made after the field that follows it; a created element keeps
// the file's order; a name that the file gives becomes the text.
TEST_F(XmlDesignTest, ElementsAreMadeInTheFilesOrderWithToolbarsLast)
{
    JnPanel* pPanel = Layout();
    ASSERT_NE(pPanel, nullptr);
    const std::string strRoot = pPanel->Name(PN_SIMPLE);
    Read(pPanel, Elem(strRoot.c_str(), "Device Design",
                      Elem("Tools", "Toolbar") + Elem("Note One", "Static") + Elem("Note Two", "Static")));
    JnPnlElem* pOne = ChildNamed(pPanel, 20, "Note One");
    JnPnlElem* pTwo = ChildNamed(pPanel, 20, "Note Two");
    ASSERT_NE(pOne, nullptr);
    ASSERT_NE(pTwo, nullptr);
    EXPECT_EQ(pOne->ReadText(5), "Note One");
    std::vector<JnPnlElem*> order(pPanel->rkGetChildren().begin(), pPanel->rkGetChildren().end());
    const auto at = [&](JnPnlElem* p) { return std::find(order.begin(), order.end(), p) - order.begin(); };
    EXPECT_LT(at(pOne), at(pTwo));
    JnPnlElem* pTools = ChildNamed(pPanel, 33, "Tools");
    if (pTools) {
        EXPECT_LT(at(pTwo), at(pTools));
    }
    // Read again: matched by name, nothing made twice.
    const int iBefore = pPanel->iGetNumberOfElements();
    Read(pPanel, Elem(strRoot.c_str(), "Device Design", Elem("note one", "Static")));
    EXPECT_EQ(pPanel->iGetNumberOfElements(), iBefore);
}

// Values: set by id, by name when the id is unknown, removed by the empty marker; bad
// children reported one by one while the rest is read.
TEST_F(XmlDesignTest, ValuesAreSetByIdOrNameAndBadChildrenAffectOnlyThemselves)
{
    JnPanel* pPanel = Layout();
    ASSERT_NE(pPanel, nullptr);
    const std::string strRoot = pPanel->Name(PN_SIMPLE);
    // A static is named by its text.
    Read(pPanel,
         Elem(strRoot.c_str(), "Device Design",
              Elem("Note", "Static", State(1, Prop(9999, "Text", "Note"))) + Elem("Odd", "No Such Kind") +
                  Elem("Stated", "Static", "<ElementState StateName=\"No Such State\"/>") +
                  Elem("Propped", "Static",
                       State(1, Prop(9998, "No Such Property", "x") + Prop(5, "Text", "Propped") +
                                    Prop(58, "Text Alignment", "Sideways") + Prop(58, "Text Alignment", "right")))));
    JnPnlElem* pNote = ChildNamed(pPanel, 20, "Note");
    ASSERT_NE(pNote, nullptr);
    EXPECT_EQ(pNote->ReadText(5), "Note");
    EXPECT_EQ(Messages("The large property element type 'No Such Kind' was not recognised"), 1);
    EXPECT_EQ(Messages("State 'No Such State' not found"), 1);
    EXPECT_EQ(Messages("The device design element property type 'No Such Property' was not recognised"), 1);
    JnPnlElem* pPropped = ChildNamed(pPanel, 20, "Propped");
    ASSERT_NE(pPropped, nullptr);
    EXPECT_EQ(pPropped->ReadText(5), "Propped");
    // An enumerated value is set by its name; a name of none is reported and not stored.
    ASSERT_NE(pPropped->pkGetPropertyDef(58), nullptr);
    EXPECT_EQ(Messages("Unable to create the device design property 'Text Alignment' value 'Sideways'"), 1);
    EXPECT_EQ(pPropped->ReadText(58), "Right");
    EXPECT_NE(ChildNamed(pPanel, 20, "Stated"), nullptr);
    // The empty value with no marker set removes the own value.
    int f = 0;
    pNote->ReadText(5, &f);
    ASSERT_TRUE(f & PF_OWN);
    Read(pPanel, Elem(strRoot.c_str(), "Device Design", Elem("Note", "Static", State(1, Prop(5, "Text", "")))));
    pNote->ReadText(5, &f);
    EXPECT_FALSE(f & PF_OWN);
    // With a marker set, an empty value is set as it is and the marker removes.
    SetDefault("Options", "TarnAPIRemoveLclMod", "<remove>");
    Read(pPanel, Elem(strRoot.c_str(), "Device Design", Elem("Note", "Static", State(1, Prop(5, "Text", "Note")))));
    pNote->ReadText(5, &f);
    EXPECT_TRUE(f & PF_OWN);
    Read(pPanel,
         Elem(strRoot.c_str(), "Device Design", Elem("Note", "Static", State(1, Prop(5, "Text", "&lt;REMOVE&gt;")))));
    pNote->ReadText(5, &f);
    EXPECT_FALSE(f & PF_OWN);
    SetDefault("Options", "TarnAPIRemoveLclMod", "");
}

// A value the element works out itself is set from the file where it differs from what the
// element works out (the inheriting panel of the new-model round trip shows that an equal one
// is not stored): a data control's length of the user's comes back.
TEST_F(XmlDesignTest, AComputedValueIsStoredOnlyWhereTheFileDiffersFromIt)
{
    JnPanel* pPanel = Layout();
    ASSERT_NE(pPanel, nullptr);
    JnContainer<JnPnlElem> all;
    JnPnlFilterUserVisible filter;
    pPanel->iGetCtElementDeep(all, &filter);
    JnPnlElem* pControl = nullptr;
    for (JnPnlElem* p : all)
        if (!pControl && p->eGetType() == 37 && p->pkGetPropertyDef(95)) pControl = p;
    ASSERT_NE(pControl, nullptr);
    int f = 0;
    const std::string strWorkedOut = pControl->ReadText(95, &f);
    ASSERT_FALSE(strWorkedOut.empty());
    ASSERT_NE(strWorkedOut, "30");
    ASSERT_TRUE(pControl->fSetPropertyValue(95, "30"));
    std::string strDesign = Written(pPanel);
    const size_t at = strDesign.find("<DeviceDesignElement ");
    strDesign = strDesign.substr(at, strDesign.rfind("</DeviceDesign>") - at);
    ASSERT_NE(strDesign.find("PropertyTypeID=\"95\" PropertyType=\"Unknown\" PropertyValue=\"30\""), std::string::npos);
    ASSERT_TRUE(pControl->fResetPropertyValue(95));
    ASSERT_EQ(pControl->ReadText(95), strWorkedOut);
    Read(pPanel, strDesign);
    EXPECT_EQ(pControl->ReadText(95), "30");
}

// Texts far longer than the buffers the element's copies once wrote into: a field's fly-over
// hint of 12,000 characters set through the element's API, and a report region's child types of
// more than 10,000 characters, a list the region extends itself when read. Each is written
// whole into the design, read back whole from it, and handed whole to the property box.
TEST_F(XmlDesignTest, LongTextsTravelWholeThroughTheDesignAndThePropertyBox)
{
    std::string strHint;
    for (int i = 0; strHint.size() < 12000; ++i) strHint += "Hint line " + std::to_string(i) + ", ";
    std::string strTypes = "5";
    while (strTypes.size() < 10500) strTypes += ",20,5";
    const struct {
        const char* pszLayout;
        JnObjType* pType;
        PElemType eType;
        int iPropId;
        std::string strSet, strRead;
    } cases[] = {
        {"Order Panel", pk_TYPE_Panel, 23, 123, strHint, strHint},
        {"Print Order Report", pk_TYPE_Report, 3, 44, strTypes, strTypes + ",101"},
    };
    JnPropPaletteSite site;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszLayout);
        JnPanel* pPanel = Layout(c.pszLayout, c.pType);
        ASSERT_NE(pPanel, nullptr);
        JnContainer<JnPnlElem> all;
        JnPnlFilterUserVisible filter;
        pPanel->iGetCtElementDeep(all, &filter);
        JnPnlElem* pElem = nullptr;
        for (JnPnlElem* p : all)
            if (!pElem && p->eGetType() == c.eType) pElem = p;
        ASSERT_NE(pElem, nullptr);
        ASSERT_NE(pElem->pkGetPropertyDef(c.iPropId), nullptr);
        ASSERT_TRUE(pElem->fSetPropertyValue(c.iPropId, c.strSet.c_str()));
        int f = 0;
        EXPECT_EQ(pElem->ReadText(c.iPropId, &f), c.strRead);
        EXPECT_NE(f, 0);

        std::string strDesign = Written(pElem, 1);
        const std::string strProp = "PropertyTypeID=\"" + std::to_string(c.iPropId) + "\"";
        const size_t at = strDesign.find(strProp);
        ASSERT_NE(at, std::string::npos);
        const size_t value = strDesign.find(" PropertyValue=\"", at) + 16;
        EXPECT_EQ(strDesign.substr(value, strDesign.find('"', value) - value), c.strRead);
        const size_t begin = strDesign.find("<DeviceDesignElement ");
        strDesign = strDesign.substr(begin, strDesign.rfind("</DeviceDesign>") - begin);
        ASSERT_TRUE(pElem->fSetPropertyValue(c.iPropId, "5"));
        Read(pElem, strDesign);
        EXPECT_EQ(pElem->ReadText(c.iPropId), c.strRead);

        // The box's value text keeps its first 200 characters; the device hands it the whole.
        JnWinDlgPrpPalette box(&site, 1635, "Properties");
        JnInputDevice device(&box.rkGetValueText(), {pElem}, c.iPropId);
        device.Load();
        EXPECT_EQ(box.rkGetValueText().GetText().str(), c.strRead.substr(0, 200));
        box.rkGetValueText().SetTextLimit(20000);
        device.Load();
        EXPECT_EQ(box.rkGetValueText().GetText().str(), c.strRead);
        std::string strEdit;
        EXPECT_NE(pElem->fCopyEditPropertyStringValue(c.iPropId, strEdit), 0);
        EXPECT_EQ(strEdit, c.strRead);
        Release();
    }
}

// A menu item reference resolves among the menu's items; a name no item has gives 59820.
TEST_F(XmlDesignTest, AMenuItemReferenceResolvesAmongTheMenusItems)
{
    JnPanel* pPanel = Layout();
    ASSERT_NE(pPanel, nullptr);
    const std::string strRoot = pPanel->Name(PN_SIMPLE);
    JnPnlElem* pMenu = pPanel->pkGetElementByType(24);
    if (!pMenu) GTEST_SKIP() << "the layout has no menu";
    const std::string strMenu = pMenu->Name(PN_SIMPLE);
    Read(pPanel, Elem(strRoot.c_str(), "Device Design",
                      Elem(strMenu.c_str(), "Menu", Elem("Open Order", "Menu Item")) +
                          Elem("Opener", "Toolbar Button",
                               State(1, Prop(39, "Menu Item", "open order") + Prop(39, "Menu Item", "Nothing")))));
    EXPECT_EQ(Messages("Unable to create the device design property 'Menu Item' value 'Nothing'"), 1);
}

// A design without children and one nested deeper than any layout are read without a crash;
// one nested 300 deep is refused by the parser (its fragment fails with 59813).
TEST_F(XmlDesignTest, EmptyAndDeepDesignsAreReadSafely)
{
    JnPanel* pPanel = Layout();
    ASSERT_NE(pPanel, nullptr);
    XMLImpExp engine(nullptr);
    RyXmlDocument empty;
    empty.LoadXml("<DeviceDesign/>");
    EXPECT_TRUE(engine.fImportDeviceDesign(empty.DocumentElement(), pPanel, 0, 1));
    auto Deep = [](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += "<DeviceDesignElement ElementName=\"G\" ElementType=\"Group\">";
        for (int i = 0; i < n; ++i) s += "</DeviceDesignElement>";
        return s;
    };
    Read(pPanel, Elem(pPanel->Name(PN_SIMPLE).c_str(), "Device Design", Deep(200)));
    EXPECT_NE(ChildNamed(pPanel, 6, "G"), nullptr);
    RyXmlDocument deep;
    EXPECT_THROW(deep.LoadXml("<DeviceDesign>" + Deep(300) + "</DeviceDesign>"), RyXmlError);
}

// The sample exported and imported into a new model: exported again, every layout's design
// has the same element tree with the same values in each state, none lost and none added,
// apart from surrogates and element numbers; "Product Screen" has the original's element tree;
// the two files hold the same objects, each written the same but for surrogates and picture
// bytes, and both are valid against the DTD document.
TEST_F(XmlDesignTest, TheSamplesLayoutsComeBackTheSameInANewModel)
{
    Export(m_strOut);
    const std::vector<std::string> before = Designs(ReadFileBytes(m_strOut));
    ASSERT_GE(before.size(), 8u);
    std::string strTree;
    ASSERT_NE(Layout("Product Screen"), nullptr);
    Tree(m_pPanel, strTree);
    Release();
    NewModel();
    ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
    // What the new model holds of its own (its configurations' source), which the file did not bring.
    const std::string strEmpty = m_dir.File("empty.xml");
    Export(strEmpty);
    const std::map<std::string, std::string> own = ObjectsMasked(ReadFileBytes(strEmpty));
    Import(m_strOut);
    EXPECT_EQ(Messages("Unable to import the Panel large property"), 0);
    EXPECT_EQ(Messages("device design"), 0);
    const std::string strAgain = m_dir.File("again.xml");
    Export(strAgain);
    const std::vector<std::string> after = Designs(ReadFileBytes(strAgain));
    EXPECT_EQ(after.size(), before.size());
    // The whole file again, object by object, and both files valid against the DTD document.
    const std::map<std::string, std::string> objectsBefore = ObjectsMasked(ReadFileBytes(m_strOut)),
                                             objectsAfter = ObjectsMasked(ReadFileBytes(strAgain));
    EXPECT_GT(objectsBefore.size(), 600u);
    for (const auto& [strKey, strObject] : objectsBefore) {
        auto it = objectsAfter.find(strKey);
        if (it == objectsAfter.end())
            ADD_FAILURE() << strKey << " is not exported again";
        else
            EXPECT_EQ(it->second, strObject) << strKey;
    }
    for (const auto& entry : objectsAfter)
        EXPECT_TRUE(objectsBefore.count(entry.first) || own.count(entry.first))
            << entry.first << " is exported only again";
    for (const std::string& strFile : {m_strOut, strAgain}) {
        int iExit = -1;
        const std::string strLint = RunXmllint("--noout --dtdvalid '" + Dtd() + "' '" + strFile + "'", iExit);
        EXPECT_EQ(iExit, 0) << strFile << ": " << strLint.substr(0, 2000);
    }
    for (size_t i = 0; i < std::min(before.size(), after.size()); ++i)
        EXPECT_EQ(DesignDifferences(before[i], after[i]), "");
    std::string strTreeAfter;
    ASSERT_NE(Layout("Product Screen"), nullptr);
    Tree(m_pPanel, strTreeAfter);
    Release();
    EXPECT_EQ(strTreeAfter, strTree);
    // The imported "Product Screen" opens in the designer, as Editor opens it.
    auto* pScreen = dynamic_cast<JnPnlObj*>(Named(pk_TYPE_Panel, "Product Screen"));
    ASSERT_NE(pScreen, nullptr);
    pScreen->EditDiagram();
    JnWinPnlLargeProp* pDesigner = JnWinPnlLargeProp::pkFindDesigner(pScreen);
    for (int i = 0; m_pApp->OnIdle(i); ++i) {
    }
    QApplication::processEvents();
    ASSERT_NE(pDesigner, nullptr);
    ASSERT_NE(pDesigner->pkGetPanel(), nullptr);
    std::string strDesigner;
    Tree(pDesigner->pkGetPanel(), strDesigner);
    EXPECT_EQ(strDesigner, strTree);
    EXPECT_TRUE(fGrabFromTop(*pDesigner, "xml-imported-panel.png"));
    pDesigner->ClearChanged();
    pDesigner->CloseWindow();
    m_pApp->pkMainFrame->CleanUpWindows();
    if (JnWinGrpMdlWin* pWin = JnWinGrpMdlWin::pkCurrent()) pWin->CloseWindow();
}

// A base layout's element matched by name under a file number the model does not have
// records the pair of numbers, so the inheriting layout, read after it, finds the element it
// inherits by that number although the file names it otherwise: nothing is made.
TEST_F(XmlDesignTest, AnInheritingLayoutReadLaterMatchesByTheRecordedIdentity)
{
    Export(m_strOut);
    std::string strFile = ReadFileBytes(m_strOut);
    // The base's "OK" button and the heir's inherited one, under a number of the file only.
    auto Renumber = [&](const char* pszObject, const char* pszNewName) {
        const size_t iObject = strFile.find(std::string("<Object Name=\"") + pszObject + "\"");
        ASSERT_NE(iObject, std::string::npos) << pszObject;
        const size_t iButton =
            strFile.find("<DeviceDesignElement ElementName=\"OK\" ElementType=\"Pushbutton\"", iObject);
        ASSERT_LT(iButton, strFile.find("</Object>", iObject)) << pszObject;
        const size_t iNumber = strFile.find(" ElementID=\"", iButton) + 12;
        strFile.replace(iNumber, strFile.find('"', iNumber) - iNumber, "-911");
        const size_t iName = strFile.find("ElementName=\"", iButton) + 13;
        strFile.replace(iName, 2, pszNewName);
    };
    Renumber("Customer.Customer Details.Edit Customer.Customer Panel", "OK");
    Renumber("Customer.Customer Details.Edit Customer.Company Customer Panel", "Okay");
    WriteFileBytes(m_strOut, strFile);
    auto Buttons = [&]() {
        std::vector<std::string> names;
        JnContainer<JnPnlElem> all;
        JnPnlFilterUserVisible filter;
        m_pPanel->iGetCtElementDeep(all, &filter);
        for (JnPnlElem* p : all)
            if (p->eGetType() == 5) names.push_back(p->Name(PN_SIMPLE));
        return names;
    };
    ASSERT_NE(Layout("Company Customer Panel"), nullptr);
    const std::vector<std::string> before = Buttons();
    Release();
    ASSERT_EQ(std::count(before.begin(), before.end(), "OK"), 1);
    Import(m_strOut);
    EXPECT_EQ(Messages("device design"), 0);
    ASSERT_NE(Layout("Company Customer Panel"), nullptr);
    EXPECT_EQ(Buttons(), before);
    Release();
}

// The model API's text of "Order Panel" is its DeviceDesign; changed and handed back, the
// layout takes the change; an empty text, one that does not parse and one of another
// element are refused.
TEST_F(XmlDesignTest, ALayoutsTextComesBackThroughTheModelApi)
{
    JnObj* pObj = Named(pk_TYPE_Panel, "Order Panel");
    ASSERT_NE(pObj, nullptr);
    RyQueryStoreClient queries;
    JnQryObj* pQry = queries.GetQueryStore()->pkQueryReal(pObj);
    ASSERT_NE(pQry, nullptr);
    XMLImpExp engine(nullptr);
    RyString strText;
    ASSERT_TRUE(engine.fLargePropertyToText(pQry, strText, 1));
    const std::string strBefore = strText.c_str();
    ASSERT_EQ(strBefore.rfind("<DeviceDesign><DeviceDesignElement ", 0), 0u) << strBefore.substr(0, 200);
    // The same text again, with the designer open on the panel, closes it and keeps the
    // element tree and every value; a text with a new static adds it.
    auto* pPnlObj = dynamic_cast<JnPnlObj*>(pObj);
    ASSERT_NE(pPnlObj, nullptr);
    pPnlObj->EditDiagram();
    for (int i = 0; m_pApp->OnIdle(i); ++i) {
    }
    ASSERT_NE(JnWinPnlLargeProp::pkFindDesigner(pPnlObj), nullptr);
    ASSERT_TRUE(engine.fLargePropertyFromText(pQry, strText));
    EXPECT_EQ(JnWinPnlLargeProp::pkFindDesigner(pPnlObj), nullptr);
    ASSERT_TRUE(engine.fLargePropertyToText(pQry, strText, 1));
    EXPECT_EQ(DesignDifferences(strBefore, strText.c_str()), "");
    std::string strChanged = strBefore;
    strChanged.insert(strChanged.find('>', strChanged.find("<DeviceDesignElement ")) + 1,
                      Elem("From The Api", "Static", State(1, Prop(5, "Text", "From The Api"))));
    RyString strNew(strChanged.c_str());
    ASSERT_TRUE(engine.fLargePropertyFromText(pQry, strNew));
    ASSERT_NE(Layout("Order Panel"), nullptr);
    JnPnlElem* pStatic = ChildNamed(m_pPanel, 20, "From The Api");
    ASSERT_NE(pStatic, nullptr);
    EXPECT_EQ(pStatic->ReadText(5), "From The Api");
    Release();
    RyString strEmpty(""), strBad("<DeviceDesign>"), strOther("<Diagram/>");
    EXPECT_FALSE(engine.fLargePropertyFromText(pQry, strEmpty));
    EXPECT_FALSE(engine.fLargePropertyFromText(pQry, strBad));
    EXPECT_FALSE(engine.fLargePropertyFromText(pQry, strOther));
}

// A file property carries the file's bytes: the sample's toolbar button bitmap is exported
// as Base64; on reading, the bytes go only under the value's last name part into the
// resource folder, and an existing file of other bytes is kept with 59820.
TEST_F(XmlDesignTest, AFilePropertysBytesTravelAndLandOnlyInTheResourceFolder)
{
    Export(m_strOut);
    const std::string strFile = ReadFileBytes(m_strOut);
    const size_t at =
        strFile.find("PropertyTypeID=\"21\" PropertyType=\"Bitmap/Image File\" PropertyValue=\"save.bmp\"");
    ASSERT_NE(at, std::string::npos);
    const size_t iBase64 = strFile.find("PropertyBase64Text=\"", at);
    ASSERT_LT(iBase64, strFile.find("/>", at));
    const std::string strBase64 = strFile.substr(iBase64 + 20, strFile.find('"', iBase64 + 20) - iBase64 - 20);
    EXPECT_GT(strBase64.size(), 8u);
    RyString strFirst("x");
    ASSERT_NE(pszGetFirstResourcePath(strFirst), nullptr);
    std::string strFolder = RyPathFromStore(JnBuildFileFolder(), strFirst.c_str());
    strFolder = strFolder.substr(0, strFolder.size() - 1);
    JnPanel* pPanel = Layout();
    ASSERT_NE(pPanel, nullptr);
    const std::string strRoot = pPanel->Name(PN_SIMPLE);
    const std::string strBytes = "BM fresh bytes";
    const std::string strText =
        JnBase64Encode(reinterpret_cast<const unsigned char*>(strBytes.data()), strBytes.size());
    auto Button = [&](const char* pszName, const char* pszValue) {
        return Elem(pszName, "Pushbutton",
                    State(1, "<Property PropertyTypeID=\"21\" PropertyType=\"Bitmap/Image File\" PropertyValue=\"" +
                                 std::string(pszValue) + "\" PropertyBase64Text=\"" + strText + "\"/>"));
    };
    Read(pPanel, Elem(strRoot.c_str(), "Device Design",
                      Button("Up", "../../escaped.bmp") + Button("Kept", "save.bmp") + Button("New", "fresh.bmp")));
    EXPECT_FALSE(std::filesystem::exists(strFolder + "../../escaped.bmp"));
    EXPECT_EQ(ReadFileBytes(strFolder + "escaped.bmp"), strBytes);
    EXPECT_EQ(ReadFileBytes(strFolder + "fresh.bmp"), strBytes);
    EXPECT_NE(ReadFileBytes(strFolder + "save.bmp"), strBytes);
    EXPECT_EQ(Messages("Unable to create the device design property 'save.bmp' value 'save.bmp'"), 1);
}

// A field's text stored as a reference to its field, on a panel and on a grid, travels as
// that reference: read back into the sample and into a new model (twice), each layout keeps
// its elements, their order and names, and its referencing texts, and a field renamed
// afterwards is renamed in the texts too.
TEST_F(XmlDesignTest, ATextReferencingItsFieldComesBackAsTheReference)
{
    const char* const apszLayouts[] = {"Order Panel", "Product Screen"};
    auto Snapshot = [&]() {
        std::string out;
        for (const char* pszLayout : apszLayouts) {
            if (!Layout(pszLayout)) return out + pszLayout + " missing\n";
            out += pszLayout + std::string(":\n");
            Tree(m_pPanel, out);
            out += ReferencingTexts(m_pPanel);
            Release();
        }
        return out;
    };
    const std::string strSample = Snapshot();
    for (const char* pszText : {"23 <FLD:Order Number>", "47 <FLD:Product Code>", "23 <FLD:Product Code>"})
        ASSERT_NE(strSample.find(std::string(pszText) + "\n"), std::string::npos) << pszText << "\n" << strSample;
    Export(m_strOut);
    Import(m_strOut);
    EXPECT_EQ(Snapshot(), strSample);
    NewModel();
    ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
    Import(m_strOut);
    EXPECT_EQ(Messages("device design"), 0);
    EXPECT_EQ(Snapshot(), strSample);
    Import(m_strOut);
    EXPECT_EQ(Snapshot(), strSample);

    JnObj* pOrderNumber = Named(pk_TYPE_Field, "Order Number");
    JnObj* pProductCode = Named(pk_TYPE_Field, "Product Code");
    ASSERT_NE(pOrderNumber, nullptr);
    ASSERT_NE(pProductCode, nullptr);
    ASSERT_TRUE(pOrderNumber->fSetName("Order Reference"));
    ASSERT_TRUE(pProductCode->fSetName("Product Key"));
    auto TextOf = [&](int iType, const char* pszObject) {
        JnContainer<JnPnlElem> all;
        JnPnlFilterAll filter;
        m_pPanel->iGetCtElementDeep(all, &filter);
        for (JnPnlElem* p : all)
            if (p->eGetType() == iType && p->pobjGetObj() && std::strcmp(p->pobjGetObj()->pszGetName(), pszObject) == 0)
                return p->ReadText(5);
        return std::string("no element");
    };
    ASSERT_NE(Layout("Order Panel"), nullptr);
    EXPECT_EQ(TextOf(23, "Order Reference"), "Order Reference");
    ASSERT_NE(Layout("Product Screen"), nullptr);
    EXPECT_EQ(TextOf(47, "Product Key"), "Product Key");
    EXPECT_EQ(TextOf(23, "Product Key"), "Product Key");
    Release();
}
