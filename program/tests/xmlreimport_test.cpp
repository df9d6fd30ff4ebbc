// The XML import of a model's own file and of files that are not whole: the sample's export
// read back into the sample and into a model made by importing it changes none of its
// action diagrams, layouts, topic keywords or diagram layers under any duplicate mode; a file
// is imported whole after a declaration or a byte-order mark, or refused with its reason
// and the model left as it was; the closing line counts only what was imported.
#include "program/xmlimpexp/xmlimpexp.h"
#include "program/tests/sample_fixture.h"
#include "program/gen/base/jngentpc.h"
#include "program/diagram/datadiag/jnwindatadiagram.h"

#include "actiondiagram/adfunc/jnadtextio.h"
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlelem.h"
#include "panel/main/jnpnlfiltr.h"
#include "program/main/jnwinmdi.h"
#include "platform/rygui/rymenu.h"
#include "program/main/users/jnwingrpmdlwin.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnpnlobj.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"
#include "repository/property/jnloadprop.h"
#include "resources/ids/ui/login.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/version.h"
#include "resources/ids/ui/xml.h"
#include "testsupport/scriptedui.h"
#include "winbase/error/errstore.h"
#include "winbase/main/jnwinmdibase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {
std::string Text(JnObj* pObj, PropType eType)
{
    std::unique_ptr<char[]> p(pObj->LoadToBuf(eType, 0));
    return p ? p.get() : "";
}

std::string NameOf(JnObj* p)
{
    char szName[1024];
    const char* psz = p->pszName(szName, JN_NAME_LIB_MODEL, nullptr, sizeof szName);
    return std::string(p->pkGetObjType()->pszGetSimpleName()) + ": " + (psz ? psz : "");
}

// The user-visible tree of a layout element: type and name, one line each.
void Tree(JnPnlElem* pElem, std::string& out, int iDepth = 0)
{
    char szName[JnObj::kNameBufLen] = {};
    const char* pszName = pElem->pszGetName(szName, PN_SIMPLE);
    out += std::string(static_cast<size_t>(iDepth) * 2, ' ') + std::to_string(pElem->eGetType()) + " " +
           (pszName ? pszName : "") + "\n";
    JnContainer<JnPnlElem> children;
    JnPnlFilterUserVisible filter;
    pElem->iGetCtElement(children, &filter);
    for (JnPnlElem* p : children) Tree(p, out, iDepth + 1);
}

// What a model's own file read back must leave as it was, one line per object and kind:
// each object with its stored triples in their order, each action diagram's text and length
// (with its stored property's length and date when fStamps is set), each layout's element
// count and tree, each topic's keywords and each diagram's layers (state and shown flag).
struct Snapshot {
    std::map<std::string, std::string> objects, diagrams, layouts, keywords, layers;
};

Snapshot Take(int fStamps, int fLayouts)
{
    Snapshot s;
    for (JnObjType* pType = JnAppMetaData()->Types(); pType; pType = pType->Next()) {
        if (pType == pk_TYPE_Triple) continue;
        for (JnObj* p = pType->GetFirst(); p; p = pType->GetNext()) {
            if (!p->fIsStored() || p->fIsFromLibrary()) continue;
            const std::string strName = NameOf(p);
            std::string strTriples;
            for (JnTriple* t = p->pkGetTriples(); t; t = t->pkNext()) {
                char szTriple[1024];
                const char* psz = t->pszName(szTriple, JN_NAME_LIB_MODEL, nullptr, sizeof szTriple);
                if (t->fIsStored()) strTriples += std::string(psz ? psz : "") + "\n";
            }
            s.objects[strName] = strTriples;
            if (pType == pk_TYPE_Function && p->fHasRealLP(LP_ACTIONDIAGRAM)) {
                const std::string strText = XMLExportAD(p, nullptr, false).str();
                std::string strLine = std::to_string(strText.size());
                if (fStamps)
                    if (JnLargeProperty* pProp = p->pkFindLargeProperty(LP_ACTIONDIAGRAM, 1))
                        strLine += " stored " + std::to_string(pProp->iGetLength()) + " at " +
                                   std::to_string(pProp->GetModDate());
                s.diagrams[strName] = strLine + "\n" + strText;
            }
            if (pType == pk_TYPE_Topic && p->fHasRealLP(LP_TOPIC)) {
                JnGenTpc topic(p, nullptr);
                topic.fLoadTopic();
                // As the list the file carries: a run of vertical tabs parts once.
                std::string strList;
                const std::string& strKeywords = topic.rGetKeywords().str();
                for (size_t at = 0; at < strKeywords.size();) {
                    const size_t end = std::min(strKeywords.find('\v', at), strKeywords.size());
                    if (end > at) strList += strKeywords.substr(at, end - at) + "\n";
                    at = end + 1;
                }
                s.keywords[strName] = strList;
            }
            if (pType == pk_TYPE_Diagram && p->fHasRealLP(LP_DIAGRAM)) {
                auto* pWin = new RyDataDiagram(p->pkGetLargeProperty(LP_DIAGRAM));
                pWin->LoadDiagram();
                std::string strLayers;
                for (int i = 0; i < 4; ++i)
                    strLayers +=
                        std::to_string(pWin->iLayerState[i]) + "/" + std::to_string(pWin->fLayerShown[i]) + " ";
                pWin->CloseNow();
                s.layers[strName] = strLayers;
            }
            auto* pPnl = fLayouts ? dynamic_cast<JnPnlObj*>(p) : nullptr;
            const PropType eLayout = pType == pk_TYPE_Panel    ? LP_PANEL
                                     : pType == pk_TYPE_Report ? LP_REPORT
                                     : pType == pk_TYPE_Page   ? LP_PAGE
                                                               : LP_NARRATIVE;
            if (pPnl && eLayout != LP_NARRATIVE && p->fHasRealLP(eLayout)) {
                JnPanel* pPanel = pPnl->pkCreateDataInstance(1, PLM_ELEMENTS);
                std::string strTree;
                if (pPanel) {
                    strTree = std::to_string(pPanel->iGetNumberOfElements()) + " elements\n";
                    Tree(pPanel, strTree);
                }
                pPnl->DeleteDataInstance(1);
                s.layouts[strName] = strTree;
            }
        }
    }
    return s;
}

// The entries of one map that differ from the other's, each with both sides.
std::string Difference(const std::map<std::string, std::string>& now, const std::map<std::string, std::string>& was)
{
    std::string strOut;
    for (const auto& [strKey, strWas] : was) {
        auto it = now.find(strKey);
        if (it == now.end())
            strOut += "- " + strKey + "\n";
        else if (it->second != strWas)
            strOut += "~ " + strKey + ": " + strWas.substr(0, 300) + " / " + it->second.substr(0, 300) + "\n";
    }
    for (const auto& [strKey, strNow] : now)
        if (!was.count(strKey)) strOut += "+ " + strKey + "\n";
    return strOut;
}

class XmlReimportTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
        m_strIn = m_dir.File("in.xml");
    }
    void TearDown() override { m_pApp.reset(); }
    JnLocalMdl* Mdl() { return m_pApp->pkLocalMdl; }
    int Messages(const char* pszPart) { return CountStoredMessages(*m_pApp, pszPart); }
    // The whole sample exported with the major large properties (the dialog's default); the
    // file is the same for every test, so it is written once and kept.
    void ExportSample(const std::string& strFile)
    {
        static std::string strBytes;
        if (strBytes.empty()) {
            Export(strFile);
            std::FILE* p = std::fopen(strFile.c_str(), "rb");
            ASSERT_NE(p, nullptr);
            char buf[65536];
            for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) strBytes.append(buf, n);
            std::fclose(p);
        }
        WriteFileBytes(strFile, strBytes);
    }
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
    // Imports the file through the dialog under the duplicate mode's control, bypassing the
    // confirmations; Prompt is answered at the first existing object with the answer's
    // control for all. The objects whose triples were taken as they stand.
    int Import(const std::string& strFile, int iMode, int iAnswer = kCtlXmlDupMerge)
    {
        ScriptedUi ui;
        ui.Dialog(kDlgXmlImport, [=](RyDialogDriver& d) {
            d.Type(kCtlXmlFileName, strFile.c_str());
            d.Press(iMode);
            if (d.isEnabled(kCtlXmlBypass)) d.Check(kCtlXmlBypass, 1);
            d.Press(IDOK);
        });
        if (iMode == kCtlXmlDupPrompt) {
            // Prompt leaves the confirmations on: the file's library is shown, the counts asked.
            ui.Dialog(kDlgXmlImportDetails, [](RyDialogDriver& d) { d.Press(IDOK); });
            ui.Message("will be imported", IDOK);
            ui.Dialog(kDlgXmlDuplicateObject, [=](RyDialogDriver& d) {
                d.Press(iAnswer);
                d.Check(kCtlXmlApplyToAll, 1);
                d.Press(IDOK);
            });
        }
        XMLImpExp engine(nullptr);
        engine.ImportModel();
        EXPECT_EQ(ui.Pending(), 0);
        return engine.iGetObjectsAsTheyStood();
    }
    // The stored messages whose texts hold the part, in order, each after its kind ("E:",
    // "W:" or "I:").
    std::vector<std::string> MessageTexts(const char* pszPart)
    {
        std::vector<std::string> texts;
        RyErrStore* pStore = m_pApp->pkErrStore;
        for (RyErrMessage* p = pStore->GetFirst(); p != RY_ERR_END_OF_FILE; p = pStore->GetNext()) {
            if (!p) continue;
            if (std::strstr(p->pszGetText(), pszPart))
                texts.push_back(std::string(p->uGetType() == RY_ERR_WARNING       ? "W:"
                                            : p->uGetType() == RY_ERR_INFORMATION ? "I:"
                                                                                  : "E:") +
                                p->pszGetText());
            delete p;
        }
        pStore->EndIO();
        return texts;
    }
    // File > New, logged in to the sample's group model: the new empty model.
    void NewModel()
    {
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
        ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
    }
    // The file read back under the mode leaves the model's diagrams, layouts (when fLayouts
    // is set), keywords and layers as they were; a stored diagram keeps its length and date
    // but under Clear (chosen or the answer to Prompt), which removes the object's large
    // properties first.
    void ReimportChangesNothing(const std::string& strFile, int iControl, int fLayouts, int iAnswer = kCtlXmlDupMerge)
    {
        const int fStamps = iControl != kCtlXmlDupClear && (iControl != kCtlXmlDupPrompt || iAnswer != kCtlXmlDupClear);
        const Snapshot before = Take(fStamps, fLayouts);
        ASSERT_GT(before.diagrams.size(), 10u);
        ASSERT_GT(before.keywords.size(), 1u);
        ASSERT_GT(before.layers.size(), 0u);
        ASSERT_TRUE(!fLayouts || before.layouts.size() > 4u);
        Import(strFile, iControl, iAnswer);
        const Snapshot after = Take(fStamps, fLayouts);
        EXPECT_EQ(Difference(after.objects, before.objects), "");
        EXPECT_EQ(Difference(after.diagrams, before.diagrams), "");
        EXPECT_EQ(Difference(after.layouts, before.layouts), "");
        EXPECT_EQ(Difference(after.keywords, before.keywords), "");
        EXPECT_EQ(Difference(after.layers, before.layers), "");
    }

    std::unique_ptr<JnProgramApp> m_pApp;
    std::string m_strIn;
};
} // namespace

// The duplicate mode's control, by the mode's name; "Prompt" may be followed by the mode it is
// answered with (Merge when none).
class XmlReimportModeTest : public XmlReimportTest, public ::testing::WithParamInterface<const char*> {
protected:
    static int ControlOf(const std::string& strMode)
    {
        return strMode == "Merge"                     ? kCtlXmlDupMerge
               : strMode == "Overwrite"               ? kCtlXmlDupOverwrite
               : strMode == "Retain"                  ? kCtlXmlDupRetain
               : strMode.compare(0, 6, "Prompt") == 0 ? kCtlXmlDupPrompt
                                                      : kCtlXmlDupClear;
    }
    int Control() const { return ControlOf(GetParam()); }
    int Answer() const
    {
        const std::string strMode = GetParam();
        return strMode.size() > 6 && Control() == kCtlXmlDupPrompt ? ControlOf(strMode.substr(6)) : kCtlXmlDupMerge;
    }
};

TEST_P(XmlReimportModeTest, TheSamplesOwnFileReadBackChangesNothing)
{
    const std::string strFile = m_dir.File("whole.xml");
    ExportSample(strFile);
    ReimportChangesNothing(strFile, Control(), 1);
    // The sample's diagram layers are all shown and active; they come back so.
    const Snapshot s = Take(0, 0);
    ASSERT_TRUE(s.layers.count("Diagram: Order Entities"));
    EXPECT_EQ(s.layers.at("Diagram: Order Entities"), "3/1 3/1 3/1 3/1 ");
}

// Into a model that an import of the file made, under each mode and Prompt answered with each.
class XmlReimportMadeTest : public XmlReimportModeTest {};

TEST_P(XmlReimportMadeTest, TheFileReadBackIntoTheModelItMadeChangesNothing)
{
    const std::string strFile = m_dir.File("whole.xml");
    ExportSample(strFile);
    const Snapshot sample = Take(0, 1);
    NewModel();
    Import(strFile, kCtlXmlDupMerge);
    EXPECT_EQ(Difference(Take(0, 1).layouts, sample.layouts), "");
    // A new diagram's layers the file does not name are shown and active.
    const Snapshot made = Take(0, 0);
    EXPECT_EQ(made.layers.count("Diagram: Order Entities") ? made.layers.at("Diagram: Order Entities") : "",
              "3/1 3/1 3/1 3/1 ");
    // Layouts too: the elements the first import made are matched, none is made again.
    ReimportChangesNothing(strFile, Control(), 1, Answer());
}

INSTANTIATE_TEST_SUITE_P(Modes, XmlReimportModeTest,
                         ::testing::Values("Merge", "Overwrite", "Retain", "Clear", "Prompt"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(Modes, XmlReimportMadeTest,
                         ::testing::Values("Merge", "Overwrite", "Retain", "Clear", "Prompt", "PromptOverwrite",
                                           "PromptRetain", "PromptClear"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// An object whose triples in the file are its own as they stand has them taken at once; a
// fragment that differs from the stored object is not passed over. One file holds three
// differences, each in an object of its own: a field's length triple left out (Merge keeps
// it), another field's length TargetName naming another number (Merge gives the triple that
// target) and a narrative of other text (read as always). The judge says no to each: a
// swallowed difference shows in the count of objects so taken or in the model.
TEST_F(XmlReimportTest, OnlyTriplesAsTheyStandAreTakenAtOnce)
{
    const std::string strFile = m_dir.File("whole.xml");
    ExportSample(strFile);
    const std::string strExport = ReadFileBytes(strFile);
    auto plain = [](const std::string& s) {
        return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == ' ';
        });
    };
    // Two unscoped fields of plain names with a length among other triples.
    std::vector<std::pair<JnObj*, JnTriple*>> lengths;
    for (JnObj* p = pk_TYPE_Field->GetFirst(); p && lengths.size() < 2; p = pk_TYPE_Field->GetNext()) {
        if (!p->fIsStored() || p->fIsFromLibrary() || p->pobjGetScope() || !plain(p->pszGetName())) continue;
        int nVisible = 0;
        JnTriple* pLength = nullptr;
        for (JnTriple* t = p->pkGetTriples(); t; t = t->pkNext()) {
            if (!t->fIsVisible(0, nullptr)) continue;
            ++nVisible;
            if (!pLength && t->pkGetVerb() == pk_VERB_FldLengthNbr) pLength = t;
        }
        if (pLength && nVisible > 1 && plain(pLength->pobjGetTarget()->pszGetName())) lengths.emplace_back(p, pLength);
    }
    ASSERT_EQ(lengths.size(), 2u);
    JnObj* pOther = nullptr;
    for (JnObj* p = pk_TYPE_Number->GetFirst(); p && !pOther; p = pk_TYPE_Number->GetNext())
        if (p->fIsStored() && p != lengths[1].second->pobjGetTarget() && plain(p->pszGetName())) pOther = p;
    ASSERT_NE(pOther, nullptr);
    const std::string strObjectTag = "<Object Name=\"";
    // A field's fragment: its start and end.
    auto fragment = [&](JnObj* pField, size_t& iStart, size_t& iEnd) {
        iStart = strExport.find(strObjectTag + pField->pszGetName() + "\" Type=\"Field\"");
        ASSERT_NE(iStart, std::string::npos);
        iEnd = strExport.find("</Object>", iStart);
        ASSERT_NE(iEnd, std::string::npos);
    };
    // The edits, each an offset, the length it replaces and the text put there.
    struct Edit {
        size_t iAt, nLength;
        std::string strText;
    };
    std::vector<Edit> edits;
    size_t iStart = 0, iEnd = 0;
    // The first field's last triple left out: the file's triples are a part of its own.
    fragment(lengths[0].first, iStart, iEnd);
    const size_t iLast = strExport.rfind("<Triple ", iEnd);
    const size_t iLastEnd = strExport.find("/>", iLast) + 2;
    ASSERT_GT(iLast, iStart);
    ASSERT_EQ(strExport.compare(iLastEnd, 10, "</Triples>"), 0);
    edits.push_back({iLast, iLastEnd - iLast, ""});
    // The second field's length naming the other number by name and ID, as an export of it
    // would: the file's entry of that number is found, and only the target tells them apart.
    fragment(lengths[1].first, iStart, iEnd);
    const size_t iVerb = strExport.find("VerbID=\"" + std::to_string(pk_VERB_FldLengthNbr->iGetId()) + "\"", iStart);
    ASSERT_LT(iVerb, iEnd);
    JnObj* pWas = lengths[1].second->pobjGetTarget();
    for (const auto& [strWas, strNow] :
         {std::pair<std::string, std::string>{"TargetName=\"" + std::string(pWas->pszGetName()) + "\"",
                                              "TargetName=\"" + std::string(pOther->pszGetName()) + "\""},
          {"TargetID=\"" + std::to_string(pWas->surGetSurrogate()) + "\"",
           "TargetID=\"" + std::to_string(pOther->surGetSurrogate()) + "\""}}) {
        const size_t iAt = strExport.find(strWas, iVerb);
        ASSERT_LT(iAt, strExport.find("/>", iVerb));
        edits.push_back({iAt, strWas.size(), strNow});
    }
    // The first narrative of another object of a plain name.
    const std::string strNarrativeTag = "<LargeProperty Type=\"Narrative\" Text=\"";
    JnObj* pNarrated = nullptr;
    for (size_t at = strExport.find(strNarrativeTag); at != std::string::npos && !pNarrated;
         at = strExport.find(strNarrativeTag, at + 1)) {
        const size_t iObject = strExport.rfind(strObjectTag, at) + strObjectTag.size();
        const std::string strName = strExport.substr(iObject, strExport.find('"', iObject) - iObject);
        if (!plain(strName)) continue;
        for (JnObjType* pType = JnAppMetaData()->Types(); pType && !pNarrated; pType = pType->Next())
            for (JnObj* p = pType->GetFirst(); p && !pNarrated; p = pType->GetNext())
                if (p->fIsStored() && p->fHasRealLP(LP_NARRATIVE) && strName == p->pszGetName() &&
                    p != lengths[0].first && p != lengths[1].first)
                    pNarrated = p;
        const size_t iText = at + strNarrativeTag.size();
        if (pNarrated) edits.push_back({iText, strExport.find('"', iText) - iText, "Changed narrative"});
    }
    ASSERT_NE(pNarrated, nullptr);
    const std::string strNarrative = Text(pNarrated, LP_NARRATIVE);
    ASSERT_NE(strNarrative, "Changed narrative");
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.iAt > b.iAt; });
    std::string strDiffering = strExport;
    for (const Edit& e : edits) strDiffering.replace(e.iAt, e.nLength, e.strText);

    // The file as it is changes nothing; the count of objects so taken is the measure.
    const Snapshot before = Take(0, 0);
    const int nAsTheyStand = Import(strFile, kCtlXmlDupMerge);
    EXPECT_GT(nAsTheyStand, 100);
    EXPECT_EQ(Difference(Take(0, 0).objects, before.objects), "");
    EXPECT_EQ(Text(pNarrated, LP_NARRATIVE), strNarrative);

    WriteFileBytes(m_strIn, strDiffering);
    EXPECT_EQ(Import(m_strIn, kCtlXmlDupMerge), nAsTheyStand - 2);
    // Only the retargeted field's stored triples differ.
    const Snapshot now = Take(0, 0);
    std::vector<std::string> differing;
    for (const auto& [strKey, strWas] : before.objects)
        if (!now.objects.count(strKey) || now.objects.at(strKey) != strWas) differing.push_back(strKey);
    for (const auto& [strKey, strNow] : now.objects)
        if (!before.objects.count(strKey)) differing.push_back(strKey);
    EXPECT_EQ(differing, std::vector<std::string>{NameOf(lengths[1].first)}) << Difference(now.objects, before.objects);
    EXPECT_NE(now.objects.at(NameOf(lengths[1].first)).find(pOther->pszGetName()), std::string::npos);
    EXPECT_EQ(Text(pNarrated, LP_NARRATIVE), "Changed narrative");
}

// Merge replaces a diagram that differs from the file's with the file's, where it was
// appended to it; the judge says no to a diagram added to the stored one.
TEST_F(XmlReimportTest, MergeReplacesADiagramThatDiffers)
{
    const std::string strFile = m_dir.File("whole.xml");
    ExportSample(strFile);
    JnObj* pQuote = nullptr;
    for (JnObj* p = pk_TYPE_Function->GetFirst(); p && !pQuote; p = pk_TYPE_Function->GetNext())
        if (p->fIsStored() && std::strcmp(p->pszGetName(), "Quote Order") == 0) pQuote = p;
    ASSERT_NE(pQuote, nullptr);
    const Snapshot before = Take(1, 0);
    const std::string strOwn = XMLExportAD(pQuote, nullptr, false).str();
    XMLImportAD(pQuote, RyString(strOwn), false);
    EXPECT_GT(XMLExportAD(pQuote, nullptr, false).str().size(), strOwn.size());
    EXPECT_NE(Difference(Take(1, 0).diagrams, before.diagrams), "");
    Import(strFile, kCtlXmlDupMerge);
    EXPECT_EQ(XMLExportAD(pQuote, nullptr, false).str(), strOwn);
}

// "order" and "order line" stay two keywords after any number of Merge imports; a keyword
// new to the topic is added once.
TEST_F(XmlReimportTest, KeywordsTheTopicHasAreNotAddedAgain)
{
    JnObj* pTopic = nullptr;
    for (JnObj* p = pk_TYPE_Topic->GetFirst(); p && !pTopic; p = pk_TYPE_Topic->GetNext())
        if (p->fIsStored() && std::strcmp(p->pszGetName(), "Ordering") == 0) pTopic = p;
    ASSERT_NE(pTopic, nullptr);
    ASSERT_EQ(Take(0, 0).keywords.at("Topic: Ordering"), "order\norder line\n");
    WriteFileBytes(m_strIn, "<Model><Product Product=\"QZ Tarn\"/><Libraries/><Objects><Object Name=\"Ordering\" "
                            "Type=\"Topic\" ID=\"1\"><LargeProperties><LargeProperty Type=\"Topic\"><Topic "
                            "Text=\"Taking orders\"><Keywords><Keyword Text=\"order line\"/><Keyword Text=\"second "
                            "thoughts\"/><Keyword Text=\"order\"/></Keywords></Topic></LargeProperty>"
                            "</LargeProperties></Object></Objects></Model>");
    for (int i = 0; i < 3; ++i) {
        Import(m_strIn, kCtlXmlDupMerge);
        EXPECT_EQ(Take(0, 0).keywords.at("Topic: Ordering"), "order\norder line\nsecond thoughts\n") << i;
    }
}

TEST_F(XmlReimportTest, AFileIsReadWholeOrRefusedWithItsReason)
{
    const std::string strFile = m_dir.File("whole.xml");
    ExportSample(strFile);
    std::string strExport;
    {
        std::FILE* p = std::fopen(strFile.c_str(), "rb");
        ASSERT_NE(p, nullptr);
        char buf[65536];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) strExport.append(buf, n);
        std::fclose(p);
    }
    ASSERT_EQ(strExport.compare(0, 6, "<Model"), 0);
    const size_t iObjects = strExport.find("<Objects>");
    ASSERT_NE(iObjects, std::string::npos);
    // A file of its own, with a new entity that only an import makes.
    const std::string strStranger = "<Object Name=\"Stranger\" Type=\"Entity\" ID=\"1\"/>";
    const std::string strSmall = strExport.substr(0, iObjects) + "<Objects>" + strStranger + "</Objects></Model>";
    ASSERT_EQ(strSmall.compare(strSmall.size() - 18, 18, "</Objects></Model>"), 0);
    auto stranger = [] {
        for (JnObj* p = pk_TYPE_Entity->GetFirst(); p; p = pk_TYPE_Entity->GetNext())
            if (p->fIsStored() && std::strcmp(p->pszGetName(), "Stranger") == 0) return p;
        return static_cast<JnObj*>(nullptr);
    };
    struct Refused {
        const char* pszWhat;
        std::string strText;
        std::string strSays;
        size_t nCut = 0;
        bool fSays = true;
    };
    std::vector<Refused> refused = {
        {"an empty file", "", "it begins ''"},
        {"another root", "<Foo/>", "it begins '<Foo/>'"},
        {"a longer root name", "<Models>" + strStranger + "</Models>", "it begins '<Models>"},
        {"a document type first", "<!DOCTYPE Model []>" + strSmall, "it begins '<!DOCTYPE"},
        {"a document type inside",
         strSmall.substr(0, iObjects) + "<!DOCTYPE x SYSTEM \"/etc/passwd\">" + strSmall.substr(iObjects),
         "declaration at byte " + std::to_string(iObjects)},
        {"another encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + strSmall, "it begins '<?xml"},
        {"another version", "<?xml version=\"1.1\"?>" + strSmall, "it begins '<?xml"},
        {"a declaration after the mark, cut", "\xef\xbb\xbf<?xml version=\"1.0\"", "it begins '\\xef\\xbb\\xbf<?xml"},
        {"cut in its header", strSmall.substr(0, iObjects / 2), "it begins '<Model"},
        {"cut in its root's name", "<Mode", "it begins '<Mode'"},
        {"text after the model", strSmall + "x", "at byte " + std::to_string(strSmall.size())},
        {"another element after Objects", strSmall.substr(0, strSmall.size() - 8) + "<Objects/></Model>",
         "at byte " + std::to_string(strSmall.size() - 8)},
        {"another end of the root", strSmall.substr(0, strSmall.size() - 8) + "</Foo>",
         "at byte " + std::to_string(strSmall.size() - 3)},
    };
    // The export cut at points of its body: in the first object, in the middle, inside a
    // quoted value, inside its last end tags.
    const size_t n = strExport.size();
    for (size_t iAt : {iObjects + 40, n / 2, strExport.find(" Text=\"", n / 2) + 9, n - 10, n - 1}) {
        const std::string strCut = strExport.substr(0, iAt);
        refused.push_back({"the export cut and an object", strCut + strStranger, "", iAt, false});
        refused.push_back({"the export cut", strCut, "", iAt, false});
    }
    const int iChanges = Mdl()->ChangeCount();
    for (const Refused& c : refused) {
        const std::string strWhat = std::string(c.pszWhat) + " (" + std::to_string(c.strText.size()) + " bytes)";
        WriteFileBytes(m_strIn, c.strText);
        const size_t nBefore = MessageTexts(m_strIn.c_str()).size();
        Import(m_strIn, kCtlXmlDupMerge);
        const std::vector<std::string> said = MessageTexts(m_strIn.c_str());
        ASSERT_EQ(said.size(), nBefore + 2) << strWhat << ": the file used and its refusal";
        const std::string& strSaid = said.back();
        EXPECT_NE(strSaid.find("was not imported"), std::string::npos) << strWhat << ": " << strSaid;
        if (c.fSays) {
            EXPECT_NE(strSaid.find(c.strSays), std::string::npos) << strWhat << ": " << strSaid;
        } else {
            // Where the scan stops: the file's end, or past the cut where what follows
            // cannot close what the cut left open.
            const size_t iAt = strSaid.find("at byte ");
            ASSERT_NE(iAt, std::string::npos) << strWhat << ": " << strSaid;
            const size_t iOffset = std::stoul(strSaid.substr(iAt + 8));
            EXPECT_GE(iOffset, c.nCut) << strWhat << ": " << strSaid;
            EXPECT_LE(iOffset, c.strText.size()) << strWhat << ": " << strSaid;
        }
        EXPECT_EQ(Mdl()->ChangeCount(), iChanges) << strWhat;
        EXPECT_EQ(stranger(), nullptr) << strWhat;
    }
    EXPECT_EQ(Messages("The import has processed"), 0) << "a refused file is not reported as imported";
    // The same file after a declaration, a byte-order mark or both is imported.
    const std::string strHeader = strExport.substr(0, iObjects);
    struct Taken {
        const char* pszWhat;
        std::string strBefore, strAfter;
    } taken[] = {
        {"a declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", ""},
        {"a byte-order mark", "\xef\xbb\xbf", ""},
        {"both", "\xef\xbb\xbf<?xml version='1.0' encoding='utf-8' standalone='yes'?>", ""},
        {"a bare declaration, a line end at the end", "<?xml version=\"1.0\"?>", "\r\n"},
    };
    int iCase = 0;
    for (const Taken& c : taken) {
        const std::string strName = "Declared " + std::to_string(++iCase);
        WriteFileBytes(m_strIn, c.strBefore + strHeader + "<Objects><Object Name=\"" + strName +
                                    "\" Type=\"Entity\" ID=\"1\"/></Objects></Model>" + c.strAfter);
        Import(m_strIn, kCtlXmlDupMerge);
        JnObj* pMade = nullptr;
        for (JnObj* p = pk_TYPE_Entity->GetFirst(); p && !pMade; p = pk_TYPE_Entity->GetNext())
            if (p->fIsStored() && strName == p->pszGetName()) pMade = p;
        EXPECT_NE(pMade, nullptr) << c.pszWhat;
        const std::vector<std::string> said = MessageTexts("The import has processed");
        ASSERT_FALSE(said.empty()) << c.pszWhat;
        EXPECT_NE(said.back().find("I:The import has processed 1 objects, 0 triples"), std::string::npos)
            << c.pszWhat << ": " << said.back();
    }
}

TEST_F(XmlReimportTest, TheClosingLineCountsWhatWasImportedAndWhatFailedApart)
{
    const std::string strHead = "<Model><Product Product=\"QZ Tarn\"/><Libraries/><Objects>";
    const std::string strTail = "</Objects></Model>";
    struct Case {
        const char* pszWhat;
        std::string strObjects;
        const char* pszSays;
    } cases[] = {
        {"one object, one triple",
         "<Object Name=\"Counted\" Type=\"Entity\" ID=\"1\"><Triples><Triple Name=\"Counted/refers to/Customer\" "
         "ID=\"5\" VerbID=\"" +
             std::to_string(pk_VERB_EntRefersEnt->iGetId()) +
             "\" Verb=\"EntRefersEnt\" TargetName=\"Customer\" TargetType=\"Entity\" TargetID=\"0\"/></Triples>"
             "</Object>",
         "I:The import has processed 1 objects, 1 triples and 0 large properties"},
        {"one triple whose target is missing",
         "<Object Name=\"Counted Too\" Type=\"Entity\" ID=\"1\"><Triples><Triple Name=\"Counted Too/refers to/"
         "Nowhere Land\" ID=\"5\" VerbID=\"" +
             std::to_string(pk_VERB_EntRefersEnt->iGetId()) +
             "\" Verb=\"EntRefersEnt\" TargetName=\"Nowhere Land\" TargetType=\"Entity\" TargetID=\"0\"/></Triples>"
             "</Object>",
         "W:The import has processed 1 objects, 0 triples and 0 large properties; 0 objects, 1 triples and "
         "0 large properties failed"},
        {"an object of an unknown type with a triple and a narrative",
         "<Object Name=\"Odd\" Type=\"Gadget\" ID=\"1\"><Triples><Triple Name=\"Odd/refers to/Customer\" ID=\"5\" "
         "VerbID=\"1\" Verb=\"EntRefersEnt\" TargetName=\"Customer\" TargetType=\"Entity\" TargetID=\"0\"/>"
         "</Triples><LargeProperties><LargeProperty Type=\"Narrative\" Text=\"x\"/></LargeProperties></Object>"
         "<Object Name=\"Fine\" Type=\"Entity\" ID=\"2\"/>",
         "W:The import has processed 1 objects, 0 triples and 0 large properties; 1 objects, 1 triples and "
         "1 large properties failed"},
        {"a large property of an unknown kind",
         "<Object Name=\"Told\" Type=\"Entity\" ID=\"1\"><LargeProperties><LargeProperty Type=\"Narrative\" "
         "Text=\"kept\"/><LargeProperty Type=\"Hologram\" Text=\"x\"/></LargeProperties></Object>",
         "W:The import has processed 1 objects, 0 triples and 1 large properties; 0 objects, 0 triples and "
         "1 large properties failed"},
    };
    for (const Case& c : cases) {
        WriteFileBytes(m_strIn, strHead + c.strObjects + strTail);
        Import(m_strIn, kCtlXmlDupMerge);
        const std::vector<std::string> said = MessageTexts("The import has processed");
        ASSERT_FALSE(said.empty()) << c.pszWhat;
        EXPECT_EQ(said.back(), c.pszSays) << c.pszWhat;
    }
}

// The program, as a user drives it: Import from its main menu merges the sample's own export
// back into the sample, the counts asked and shown, and File > Save; the model opened again
// holds the objects and triples it had, and every action diagram, layout, keyword list and
// diagram layer as before, each stored action diagram of the length it had.
TEST_F(XmlReimportTest, TheProgramMergesTheSamplesOwnExportBackThroughItsMenuAndSavesItUnchanged)
{
    const std::string strFile = m_dir.File("whole.xml");
    ExportSample(strFile);
    auto counts = [] {
        int nObjects = 0, nTriples = 0;
        for (JnObjType* pType = JnAppMetaData()->Types(); pType; pType = pType->Next())
            for (JnObj* p = pType->GetFirst(); p; p = pType->GetNext())
                if (p->fIsStored() && !p->fIsFromLibrary()) ++(pType == pk_TYPE_Triple ? nTriples : nObjects);
        return std::to_string(nObjects) + " objects, " + std::to_string(nTriples) + " triples";
    };
    const std::string strCounts = counts();
    const Snapshot before = Take(0, 1);
    ASSERT_GT(before.diagrams.size(), 10u);
    JnWinMDIBase& frame = *m_pApp->pkMainFrame;
    auto choose = [&](int iId) {
        Menu menu(kMenuMain);
        MenuInitEvt init(&menu);
        frame.Dispatch(init);
        ASSERT_TRUE(menu.isEnabled(iId)) << "the main menu offers " << iId;
        MenuCommandEvt evt(iId, 0);
        frame.Dispatch(evt);
    };
    {
        ScriptedUi ui;
        ui.Dialog(kDlgXmlImport, [&](RyDialogDriver& d) {
            d.Type(kCtlXmlFileName, strFile.c_str());
            d.Press(kCtlXmlDupMerge);
            d.Check(kCtlXmlBypass, 0);
            d.Press(IDOK);
        });
        ui.Dialog(kDlgXmlImportDetails, [](RyDialogDriver& d) { d.Press(IDOK); });
        ui.Message("will be imported", IDOK);
        choose(kCmdXmlImport);
        EXPECT_EQ(ui.Pending(), 0);
    }
    const std::vector<std::string> said = MessageTexts("The import has processed");
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back().rfind("I:The import has processed ", 0), 0u) << said.back();
    EXPECT_EQ(counts(), strCounts);
    {
        ScriptedUi ui;
        choose(kCmdSave);
    }
    EXPECT_FALSE(Mdl()->fHasBeenChanged());
    m_pApp->ExitInstance();
    m_pApp = MakeApp({Model()});
    ASSERT_TRUE(m_pApp->InitInstance());
    EXPECT_EQ(counts(), strCounts);
    const Snapshot after = Take(0, 1);
    EXPECT_EQ(Difference(after.diagrams, before.diagrams), "");
    EXPECT_EQ(Difference(after.layouts, before.layouts), "");
    EXPECT_EQ(Difference(after.keywords, before.keywords), "");
    EXPECT_EQ(Difference(after.layers, before.layers), "");
}
