// Model translation on a copy of the sample: the texts of labels and messages and the names
// of objects go out to their files and come back, through the menu's commands and the
// Model Translation dialog reached from the Tools menu.
#include "program/tests/sample_fixture.h"

#include "program/main/jnwinmdi.h"
#include "program/main/main/jnnlstools.h"

#include "actiondiagram/adfunc/jnadtextio.h"

#include "platform/rygui/rymenu.h"
#include "platform/rygui/ryscriptmodal.h"
#include "platform/ryutil/rydefault.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjrecord.h"
#include "repository/property/jnloadprop.h"
#include "repository/utils/jnapplication.h"
#include "testsupport/scriptedui.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/nlstools.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {
std::string Slurp(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void Spit(const std::string& strPath, const std::string& strText)
{
    std::ofstream out(strPath, std::ios::binary | std::ios::trunc);
    out << strText;
}

bool Exists(const std::string& strPath)
{
    struct stat st {};
    return stat(strPath.c_str(), &st) == 0;
}

// Whether iconv reads the file as Windows-1252 text.
bool ReadsAsWindows1252(const std::string& strPath)
{
    std::string strCommand = "iconv -f WINDOWS-1252 -t UTF-8 '" + strPath + "' > /dev/null 2>&1";
    return std::system(strCommand.c_str()) == 0;
}

std::string OwnText(JnObj* pObj, PropType eType)
{
    std::unique_ptr<char[]> pText(pObj->LoadToBuf(eType, 0));
    return pText ? std::string(pText.get()) : std::string();
}

class NlsToolsTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        ASSERT_NE(JnAppLocalMdl(), nullptr);
        ModelObjects::AllowEdits();
        m_pMessage = pk_TYPE_Message->FindObjectByObName("Customer not found", nullptr, nullptr, -1, 0);
        ASSERT_NE(m_pMessage, nullptr);
        m_pLabel = ModelObjects::Obj("Greeting", pk_TYPE_Label);
        ASSERT_NE(m_pLabel, nullptr);
    }
    void TearDown() override
    {
        if (m_pApp) m_pApp->ExitInstance();
        m_pApp.reset();
        SampleTest::TearDown();
    }
    JnWinMDI& Frame() { return *static_cast<JnWinMDI*>(m_pApp->pkMainFrame); }
    void Command(int iId)
    {
        MenuCommandEvt evt(iId, 0);
        m_pApp->pkMainFrame->Dispatch(evt);
    }
    void SetTexts(const std::string& strMessage, const std::string& strLabel)
    {
        ASSERT_TRUE(m_pMessage->SaveFromBuf(LP_MESSAGE, strMessage.c_str(), static_cast<LONG>(strMessage.size())));
        ASSERT_TRUE(m_pLabel->SaveFromBuf(LP_LABEL, strLabel.c_str(), static_cast<LONG>(strLabel.size())));
    }
    std::string Folder() const { return m_dir.File(""); }

    std::unique_ptr<JnProgramApp> m_pApp;
    JnObj* m_pMessage = nullptr;
    JnObj* m_pLabel = nullptr;
};
} // namespace

TEST(NlsFormats, VariantLettersLanguageCodesAndEscapes)
{
    const struct {
        int iFlavor;
        const char* pszLetter;
    } letters[] = {{0, "B"}, {1, "A"}, {2, "5"}, {3, "O"}, {4, "X"}, {-1, "X"}};
    for (const auto& c : letters) EXPECT_STREQ(RyNls::VariantLetter(c.iFlavor), c.pszLetter) << c.iFlavor;
    const struct {
        const char* pszName;
        const char* pszCode;
    } codes[] = {{"Base", "ENG"},      {"Swiss German", "DES"}, {"Traditional Chinese", "CHT"},
                 {"Icelandic", "ISL"}, {"base", "LNG"},         {"Klingon", "LNG"},
                 {"", "LNG"},          {nullptr, "LNG"}};
    for (const auto& c : codes) EXPECT_STREQ(RyNls::LanguageCode(c.pszName), c.pszCode) << (c.pszName ? c.pszName : "");
    const struct {
        const char* pszIn;
        const char* pszOut;
    } escapes[] = {
        {"a\\nb", "a\nb"}, {"a\\rb", "a\rb"}, {"a\\\\nb", "a\\nb"}, {"a\\qb", "ab"}, {"quote \"x\"", "quote \"x\""},
        {"end\\", "end"},  {"", ""}};
    for (const auto& c : escapes) EXPECT_EQ(RyNls::Unescape(c.pszIn), c.pszOut) << c.pszIn;
}

// A text with a line break, a backslash, double quotes, a character of Windows-1252 and more
// than 2047 characters comes back unchanged through both text imports.
TEST_F(NlsToolsTest, TextsRoundTripThroughBothImports)
{
    const std::string strLong(3000, 'x');
    const std::string strMessage = "No customer\r\nnumbered \\ \"%1\" Caf\xE9 " + strLong + "!";
    const std::string strLabel = "Hello \"there\"\nback\\slash";
    SetTexts(strMessage, strLabel);

    // The dialog's tools on the per-language files.
    NlsTools::ExportTypeStrings(pk_TYPE_Message);
    JnLocalMdl& mdl = *JnAppLocalMdl();
    const std::string strFile = RyNls::StringsFile(mdl, *pk_TYPE_Message);
    ASSERT_TRUE(Exists(strFile)) << strFile;
    EXPECT_TRUE(ReadsAsWindows1252(strFile));
    const std::string strWritten = Slurp(strFile);
    EXPECT_NE(strWritten.find("\\r\\nnumbered \\\\ \"%1\""), std::string::npos) << strWritten.substr(0, 200);
    SetTexts("changed", "changed");
    ScriptedUi ui;
    ui.Message("strings have been imported", IDOK);
    NlsTools::ImportTypeStrings(pk_TYPE_Message);
    EXPECT_EQ(OwnText(m_pMessage, LP_MESSAGE), strMessage);

    // The menu's export and import of every label and message.
    SetTexts(strMessage, strLabel);
    const std::string strAll = m_dir.File("all.txt");
    ui.File(strAll.c_str(), [](const RyFileRequest& r) {
        EXPECT_TRUE(r.fSave);
        EXPECT_TRUE(r.fOverwritePrompt);
        EXPECT_EQ(r.strTitle, "Export");
        EXPECT_EQ(r.strDefaultExt, "txt");
    });
    ui.Message("The labels and messages in this model have been exported to file", IDOK);
    Command(kCmdTranslationExport);
    EXPECT_TRUE(ReadsAsWindows1252(strAll));
    EXPECT_NE(Slurp(strAll).find(",LBL,"), std::string::npos);
    SetTexts("changed", "changed");
    ui.File(strAll.c_str());
    ui.Message("Please confirm that you wish to import translated text", IDOK);
    // One line a message or label with a text: the two set here (the sample's "Customer not
    // found", whatever text the sample gives it, and the label "Greeting") and the sample's
    // other messages with a text, "Order shown", "Order has no lines", "Product not found",
    // "Browsing orders", "Undo the changes" and "Stock Short".
    ui.Message("The translations of 8 (total 8) labels and messages have been imported", IDOK);
    Command(kCmdTranslationImport);
    EXPECT_EQ(OwnText(m_pMessage, LP_MESSAGE), strMessage);
    EXPECT_EQ(OwnText(m_pLabel, LP_LABEL), strLabel);
    EXPECT_EQ(ui.Pending(), 0);
}

TEST_F(NlsToolsTest, TheMessageFileOfTheBaseVariantAndLanguageIsNamedByTheModelTitle)
{
    JnLocalMdl& mdl = *JnAppLocalMdl();
    ASSERT_EQ(mdl.iGetCurrentFlavor(), 0);
    ASSERT_STREQ(NameLanguage(mdl.CurrentLanguageId()), "Base");
    EXPECT_EQ(RyNls::StringsFile(mdl, *pk_TYPE_Message), Folder() + "M_ORDE_B.ENG");
    EXPECT_EQ(RyNls::NamesFile(mdl, *pk_TYPE_Entity), Folder() + "ORDERENT.NM");
    EXPECT_EQ(RyNls::AllNamesFile(mdl), Folder() + "ORDERS.TXT");
    EXPECT_EQ(RyNls::AllSurrogatesFile(mdl), Folder() + "ORDERS.SUR");
}

// The menu's import asks about every line it cannot read, with the line's number: Yes goes
// on, No ends the import without a summary; the empty line is one of them.
TEST_F(NlsToolsTest, TheImportAsksOncePerBadLineAndNoEndsIt)
{
    SetTexts("before", "before");
    const std::string strFile = m_dir.File("bad.txt");
    std::mt19937 random(93);
    std::string strText;
    for (int iLine = 0; iLine < 4; ++iLine) {
        for (int i = 0; i < 300; ++i) {
            char c = static_cast<char>(random() % 256);
            strText += c == '\n' || c == ',' ? 'z' : c;
        }
        strText += '\n';
    }
    const long sur = static_cast<long>(m_pMessage->surGetSurrogate());
    strText += "\n" + std::to_string(sur) + ",0,0,0,Base,Base,MSG,Customer not found,\"after\"\n";
    Spit(strFile, strText);

    {
        // Yes to every question: the good line is taken, the summary counts every line.
        ScriptedUi ui;
        ui.File(strFile.c_str());
        ui.Message("Please confirm", IDOK);
        for (int i = 1; i <= 5; ++i)
            ui.Message(("The file format in line " + std::to_string(i) + " is not correct.").c_str(), IDYES);
        ui.Message("The translations of 1 (total 6) labels and messages", IDOK);
        Command(kCmdTranslationImport);
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_EQ(OwnText(m_pMessage, LP_MESSAGE), "after");
    }
    {
        // No at the second bad line ends it there.
        SetTexts("before", "before");
        ScriptedUi ui;
        ui.File(strFile.c_str());
        ui.Message("Please confirm", IDOK);
        ui.Message("The file format in line 1 is not correct.", IDYES);
        ui.Message("The file format in line 2 is not correct.", IDNO);
        Command(kCmdTranslationImport);
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_EQ(OwnText(m_pMessage, LP_MESSAGE), "before");
    }
    {
        // Cancel at the confirmation reads nothing.
        ScriptedUi ui;
        ui.File(strFile.c_str());
        ui.Message("Please confirm", IDCANCEL);
        Command(kCmdTranslationImport);
        EXPECT_EQ(ui.Pending(), 0);
    }
}

// Tools > Internal Model Translation opens the dialog; its name tools export and import the
// names of a type, Import All takes the files there are, and a deleted object's line changes
// nothing.
TEST_F(NlsToolsTest, TheDialogFromTheToolsMenuExportsAndImportsNames)
{
    SetDefault("Tools", "Model Translation", "ON");
    {
        auto pMenu = std::make_unique<Menu>(kMenuMain);
        MenuInitEvt evt(pMenu.get());
        Frame().Dispatch(evt);
        EXPECT_TRUE(pMenu->HasItem(kCmdInternalModelTranslation) && pMenu->isEnabled(kCmdInternalModelTranslation));
        EXPECT_TRUE(pMenu->isEnabled(kCmdTranslationExport));
        EXPECT_TRUE(pMenu->isEnabled(kCmdTranslationImport));
    }
    JnObj* pCustomer = pk_TYPE_Entity->FindObjectByObName("Customer", nullptr, nullptr, -1, 0);
    ASSERT_NE(pCustomer, nullptr);
    JnLocalMdl& mdl = *JnAppLocalMdl();
    const std::string strNames = RyNls::NamesFile(mdl, *pk_TYPE_Entity);
    // An entity of a library model, which no file carries.
    const int idLibrary = mdl.iGetGrpMdlId() + 1;
    mdl.AddModel(idLibrary, "LIBMODEL", 1);
    JnObjRecord record;
    record.SetTypeId(pk_TYPE_Entity->iGetId());
    record.SetName("Shared Entity");
    record.surSetSurrogate(static_cast<LONG>((static_cast<unsigned>(idLibrary) << 24) | 3U));
    record.SetStored(1);
    JnObj* pShared = mdl.LoadObj(pk_TYPE_Entity, record);
    ASSERT_NE(pShared, nullptr);
    pShared->Connect();
    ASSERT_TRUE(pShared->fIsFromLibrary());

    ScriptedUi ui;
    ui.Dialog(kDlgNlsTools, [&](RyDialogDriver& d) {
        EXPECT_TRUE(d.isChecked(kCtlNlsMessage));
        EXPECT_TRUE(d.isEnabled(kCtlNlsExportActionDiagrams));
        EXPECT_TRUE(d.isEnabled(kCtlNlsImportActionDiagrams));
        EXPECT_GT(d.Count(kCtlNlsObjectType), 10);
        EXPECT_TRUE(d.Widget()->grab().save(QString::fromStdString(TarnPictureDir() + "/nlstools.png")));

        // Export All writes the fourteen name files; only the entities' one is kept.
        ui.Message("All object names have been exported.", IDOK);
        d.Press(kCtlNlsExportAllNames);
        ASSERT_TRUE(Exists(strNames));
        EXPECT_TRUE(ReadsAsWindows1252(strNames));
        const std::string strLines = Slurp(strNames);
        EXPECT_EQ(strLines.find("Shared Entity"), std::string::npos);
        const std::string strSur = std::to_string(pCustomer->surGetSurrogate());
        EXPECT_NE(strLines.find(strSur + ", ENT, \"Customer\", "), std::string::npos) << strLines;
        for (JnObjType* pType : {pk_TYPE_Diagram, pk_TYPE_Message, pk_TYPE_View})
            std::remove(RyNls::NamesFile(mdl, *pType).c_str());
        // Translated: Customer renamed, and a line of an object deleted since.
        std::string strTranslated = strSur + ", ENT, \"Kunde\", Customer\n999999, ENT, \"Gone\", Gone\nno comma\n";
        Spit(strNames, strTranslated);
        ui.Message("The translation of all object names has been imported.", IDOK);
        d.Press(kCtlNlsImportAllNames);
        EXPECT_STREQ(pCustomer->pszGetName(), "Kunde");
        EXPECT_EQ(pk_TYPE_Entity->FindObjectByObName("Gone", nullptr, nullptr, -1, 0), nullptr);

        // The one type's export without a type chosen asks for one first.
        ui.Message("Please select an object type from the listbox first.", IDOK);
        d.Press(kCtlNlsExportNames);
        // With a type: the file chosen in the dialog, its default offered.
        d.Choose(kCtlNlsObjectType, pk_TYPE_Entity->pszGetName());
        const std::string strChosen = m_dir.File("entities.nm");
        ui.File(strChosen.c_str(), [&](const RyFileRequest& r) {
            EXPECT_EQ(r.strTitle, "Specify output file");
            EXPECT_EQ(r.strInitialFile, strNames);
        });
        ui.Message("Object names of type", IDOK);
        d.Press(kCtlNlsExportNames);
        EXPECT_NE(Slurp(strChosen).find("\"Kunde\""), std::string::npos);
        Spit(strChosen, strSur + ", ENT, \"Customer\", Kunde\n");
        ui.File(strChosen.c_str(), [&](const RyFileRequest& r) { EXPECT_EQ(r.strTitle, "Specify input file"); });
        ui.Message("The translation of object names of type", IDOK);
        d.Press(kCtlNlsImportNames);
        EXPECT_STREQ(pCustomer->pszGetName(), "Customer");

        // The lists of every object, and no line of a library model's object.
        ui.Message("All object names have been exported to file", IDOK);
        d.Press(kCtlNlsListNames);
        ui.Message("All object surrogate names have been exported to file", IDOK);
        d.Press(kCtlNlsListSurrogates);
        const std::string strAll = Slurp(RyNls::AllNamesFile(mdl));
        const std::string strSurs = Slurp(RyNls::AllSurrogatesFile(mdl));
        EXPECT_NE(strAll.find("\"Customer\""), std::string::npos);
        EXPECT_EQ(strAll.find("Shared Entity"), std::string::npos);
        EXPECT_NE(strSurs.find(strSur + ",ENT\n"), std::string::npos);
        for (JnObjType* pType = JnAppMetaData()->Types(); pType; pType = pType->Next())
            pType->Objects().ForEach([&](JnObj* pObj) {
                if (!pObj->fIsFromLibrary()) return;
                const std::string strHead = std::to_string(pObj->surGetSurrogate()) + ",";
                EXPECT_EQ(strSurs.find(strHead), std::string::npos) << strHead;
            });
        d.Press(IDOK);
    });
    Command(kCmdInternalModelTranslation);
    EXPECT_EQ(ui.Pending(), 0);
}

namespace {
// The first quoted text of a translation list, replaced; empty when the list has none.
std::string ReplaceFirstText(const std::string& strList, const std::string& strText)
{
    const size_t iOpen = strList.find('"');
    const size_t iClose = iOpen == std::string::npos ? iOpen : strList.find('"', iOpen + 1);
    if (iClose == std::string::npos) return {};
    return strList.substr(0, iOpen + 1) + strText + strList.substr(iClose);
}
} // namespace

// The dialog's Action Diagram buttons: Export writes the translation list of every function
// with a diagram of its own and says so; a list edited and imported is stored in the diagram
// without a message, and the model saved through the menu opens again with it.
TEST_F(NlsToolsTest, ActionDiagramListsGoOutAndComeBackThroughTheDialog)
{
    SetDefault("Tools", "Model Translation", "ON");
    std::vector<JnObj*> functions;
    pk_TYPE_Function->Objects().ForEach([&](JnObj* pObj) {
        if (!pObj->fIsFromLibrary() && pObj->fHasRealLP(LP_ACTIONDIAGRAM)) functions.push_back(pObj);
    });
    ASSERT_GE(functions.size(), 2U);
    JnObj* pOrder = nullptr;
    for (JnObj* pFunction : functions)
        if (std::string(pFunction->pszGetName()) == "Edit Order") pOrder = pFunction;
    ASSERT_NE(pOrder, nullptr);
    const LONG surOrder = pOrder->surGetSurrogate();
    const std::string strOrderFile = ADDefaultTextFile(pOrder);
    const std::string strTranslated = "\xDC"
                                      "bersetzt: Auftr\xE4ge";
    std::string strEdited;

    ScriptedUi ui;
    ui.Dialog(kDlgNlsTools, [&](RyDialogDriver& d) {
        ui.Message("Action diagrams have been exported.", IDOK);
        d.Press(kCtlNlsExportActionDiagrams);
        EXPECT_EQ(ui.Pending(), 0);
        for (JnObj* pFunction : functions) {
            const std::string strList = Slurp(ADDefaultTextFile(pFunction));
            EXPECT_TRUE(strList.size() >= 4 && strList.compare(strList.size() - 4, 4, "@@\r\n") == 0)
                << pFunction->pszGetName() << ": " << strList;
        }
        // The translator's edit of one list; another function's list is gone and its diagram
        // stays as it was.
        strEdited = ReplaceFirstText(Slurp(strOrderFile), strTranslated);
        ASSERT_FALSE(strEdited.empty()) << Slurp(strOrderFile);
        Spit(strOrderFile, strEdited);
        JnObj* pOther = functions[0] == pOrder ? functions[1] : functions[0];
        const std::string strOther = Slurp(ADDefaultTextFile(pOther));
        std::remove(ADDefaultTextFile(pOther).c_str());
        d.Press(kCtlNlsImportActionDiagrams);
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_FALSE(Exists(ADDefaultTextFile(pOther)));
        RYTranslateAD(pOther, 1);
        EXPECT_EQ(Slurp(ADDefaultTextFile(pOther)), strOther);
        d.Press(IDOK);
    });
    Command(kCmdInternalModelTranslation);
    EXPECT_EQ(ui.Pending(), 0);
    // Written again from the stored diagram, the list is the edited one.
    std::remove(strOrderFile.c_str());
    RYTranslateAD(pOrder, 1);
    EXPECT_EQ(Slurp(strOrderFile), strEdited);

    MenuCommandEvt save(kCmdSave, 1);
    Frame().MenuCommand(save);
    EXPECT_EQ(ui.Pending(), 0);
    m_pApp->ExitInstance();
    m_pApp = MakeApp({Model()});
    ASSERT_TRUE(m_pApp->InitInstance());
    ASSERT_NE(JnAppLocalMdl(), nullptr);
    JnObj* pAgain = pk_TYPE_Function->Objects().Find(surOrder);
    ASSERT_NE(pAgain, nullptr);
    std::remove(strOrderFile.c_str());
    RYTranslateAD(pAgain, 1);
    EXPECT_EQ(Slurp(strOrderFile), strEdited);
    EXPECT_TRUE(ReadsAsWindows1252(strOrderFile));
}

// Lists read back as they were written change no diagram: the import through the dialog
// stores nothing and the model counts no change; a changed text still stores its diagram.
TEST_F(NlsToolsTest, ActionDiagramListsReadBackUnchangedStoreNoDiagram)
{
    SetDefault("Tools", "Model Translation", "ON");
    JnObj* pOrder = nullptr;
    pk_TYPE_Function->Objects().ForEach([&](JnObj* pObj) {
        if (std::string(pObj->pszGetName()) == "Edit Order") pOrder = pObj;
    });
    ASSERT_NE(pOrder, nullptr);
    JnLocalMdl* pModel = JnAppLocalMdl();
    ScriptedUi ui;
    ui.Dialog(kDlgNlsTools, [&](RyDialogDriver& d) {
        ui.Message("Action diagrams have been exported.", IDOK);
        d.Press(kCtlNlsExportActionDiagrams);
        EXPECT_EQ(ui.Pending(), 0);
        pModel->ClearChanged();
        const int iCount = pModel->ChangeCount();
        d.Press(kCtlNlsImportActionDiagrams);
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_EQ(pModel->ChangeCount(), iCount);
        EXPECT_FALSE(pModel->fHasBeenChanged());
        d.Press(IDOK);
    });
    Command(kCmdInternalModelTranslation);
    EXPECT_EQ(ui.Pending(), 0);

    const std::string strFile = ADDefaultTextFile(pOrder);
    const std::string strEdited = ReplaceFirstText(Slurp(strFile), "Translated");
    ASSERT_FALSE(strEdited.empty());
    Spit(strFile, strEdited);
    const int iCount = pModel->ChangeCount();
    RYTranslateAD(pOrder, 0);
    EXPECT_GT(pModel->ChangeCount(), iCount);
    EXPECT_TRUE(pModel->fHasBeenChanged());
}
