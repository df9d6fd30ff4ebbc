// The resource scripts of Windows C++ functions, generated in the started program and each
// compiled by the resource compiler: no script without reason, the version block with and
// without code library, the frame menu a frame needs, menus with their states and prompts,
// resource string ids around the menu ids, the fixed control ids a generation stores, and
// the failures.
#include "program/tests/panelfnfixture.h"

#include "program/gen/base/jngenpnl.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/cppgen/wcppgen/jnwincppgenerator.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlelemgen.h"
#include "panel/prop/jnsvalues.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnpnlobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/property/jnloadprop.h"
#include "testsupport/commandoutput.h"
#include "testsupport/tempdir.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

int iCount(const std::string& str, const std::string& strPart)
{
    int n = 0;
    for (size_t i = 0; (i = str.find(strPart, i)) != std::string::npos; i += strPart.size()) ++n;
    return n;
}

class RcGenTest : public PanelFunctionTest {
protected:
    std::string Script(const char* pszFile) { return ReadFileBytes(WinC() + "/" + pszFile + ".rc"); }
};
} // namespace

TEST_F(RcGenTest, OnlyAFunctionWithAPanelStringsOrVersionInformationGetsAScript)
{
    ExpectOnlyTheDiagramMissing(Function("Plain Function", "Plain"));
    EXPECT_TRUE(fs::exists(WinC() + "/Plain.cpp"));
    EXPECT_FALSE(fs::exists(WinC() + "/Plain.rc"));
    // Version information "1": the block with its defaults.
    WriteBuild("", "[C++ Generation Options]\nGenerate File Version Information=1\n");
    ExpectOnlyTheDiagramMissing(Function("Versioned Function", "Versioned"));
    const std::string str = Script("Versioned");
    EXPECT_NE(str.find("    FILEVERSION 1, 0, 0, 0\n"), std::string::npos) << str;
    for (const char* pszValue : {"CompanyName", "LegalCopyright", "LegalTrademarks", "ProductName"})
        EXPECT_NE(str.find(std::string("VALUE \"") + pszValue + "\", \"\"\n"), std::string::npos) << pszValue;
    EXPECT_NE(str.find("VALUE \"OriginalFilename\", \"Versioned.dll\""), std::string::npos) << str;
    EXPECT_NE(str.find("No panel or report designed for this function."), std::string::npos);
    EXPECT_EQ(str.find("IDI_EXE_ICON"), std::string::npos) << "no root view, no icon";
    EXPECT_NE(str.find("    1, \"RyFunction:Versioned Function\"\n"), std::string::npos) << str;
    EXPECT_NE(str.find("#include \"ryrc.h\"\n\n#include \"widgets.h\"\n\n#include \"windows.h\"\n\n#include "
                       "\"rystyleflags.rch\"\n\n"),
              std::string::npos);
    const std::string strEnd = "\n\n#endif    \t\t/* RY_PNL_RES_MAKE */";
    ASSERT_GT(str.size(), strEnd.size());
    EXPECT_EQ(str.substr(str.size() - strEnd.size()), strEnd);
    ExpectScriptCompiles("Versioned");
    // "2" asks for the script but not for the block.
    WriteBuild("", "[C++ Generation Options]\nGenerate File Version Information=2\n");
    ExpectOnlyTheDiagramMissing(Function("Listed Function", "Listed"));
    EXPECT_EQ(Script("Listed").find("VERSIONINFO"), std::string::npos);
    ExpectScriptCompiles("Listed");
}

TEST_F(RcGenTest, TheCodeLibrarysVersionValuesAreStringsOfTheScript)
{
    JnObj* pLibrary = ModelObjects::Obj("Order Library", pk_TYPE_CodeLibrary);
    JnObj* pCompany = ModelObjects::Obj("Lake Company", pk_TYPE_Label);
    const std::string strCompany = "Lake \"North\" Ltd";
    JnLargeProperty* pText = pCompany->pkGetLargeProperty(LP_LABEL);
    ASSERT_TRUE(pText && pText->fSetText(strCompany.c_str(), static_cast<LONG>(strCompany.size())));
    ModelObjects::Trp(pLibrary, pk_VERB_CdlCompanyLbl, pCompany);
    ModelObjects::Trp(pLibrary, pk_VERB_CdlMajorVersionNbr, ModelObjects::Obj("4", pk_TYPE_Number));
    ModelObjects::Trp(pLibrary, pk_VERB_CdlProductLbl, ModelObjects::Obj("Orders", pk_TYPE_Label));
    WriteBuild("", "[C++ Generation Options]\nGenerate File Version Information=1\nSource Code Library=Order "
                   "Library\n");
    ExpectOnlyTheDiagramMissing(Function("Library Function", "Libfn"));
    const std::string str = Script("Libfn");
    EXPECT_NE(str.find("FILEVERSION 4, 0, 0, 0"), std::string::npos) << str;
    EXPECT_NE(str.find("VALUE \"CompanyName\", \"Lake \"\"North\"\" Ltd\""), std::string::npos) << str;
    EXPECT_NE(str.find("VALUE \"ProductName\", \"Orders\""), std::string::npos) << str;
    ExpectScriptCompiles("Libfn");
}

// The frame menu: a dialog has none and no frame icon; a top application panel without
// menu gets the one item the frame window needs.
TEST_F(RcGenTest, AFrameWithoutMenuGetsTheOneItemMenuAndADialogNone)
{
    ExpectOnlyTheDiagramMissing(PanelFunction("Dialog Function", "Dlgfn", 3));
    const std::string strDialog = Script("Dlgfn");
    EXPECT_NE(strDialog.find("Designed panel type: Dialog"), std::string::npos) << strDialog;
    EXPECT_EQ(strDialog.find("RY_FRAME MENU"), std::string::npos) << strDialog;
    EXPECT_EQ(strDialog.find("RY_FRAME_ICON"), std::string::npos);
    EXPECT_NE(strDialog.find("IDI_EXE_ICON ICON \"ryapp.ico\"\n\n"), std::string::npos);
    ExpectScriptCompiles("Dlgfn");

    ExpectOnlyTheDiagramMissing(PanelFunction("Top Function", "Topfn", 0));
    const std::string strTop = Script("Topfn");
    EXPECT_NE(strTop.find("Designed panel type: Top Application"), std::string::npos);
    EXPECT_NE(
        strTop.find("RY_FRAME MENU\nBEGIN\n    MENUITEM \"\", 1 /* MFC requires a menu for frame windows */\nEND\n"),
        std::string::npos)
        << strTop;
    EXPECT_NE(strTop.find("RY_FRAME_ICON ICON \"ryapp.ico\"\n\n"), std::string::npos);
    ExpectScriptCompiles("Topfn");
}

// Menus: levels, separators, a disabled checked item, the prompts; resource strings skip
// the menu items' ids; blanks of a string as "\x20".
TEST_F(RcGenTest, MenusCarryTheirStatesAndPromptsAndStringIdsStepOverMenuIds)
{
    JnObj* pFunction = PanelFunction("Menu Function", "Menufn", 0, [](JnPanel* p) {
        JnPnlElem* pMenu = Add(p, 24);
        JnPnlElem* pFile = Add(pMenu, 25, "&File");
        JnPnlElem* pOpen = Add(pFile, 25, "&Open...");
        pOpen->fSetPropertyValue(114, 1L);
        pOpen->fSetPropertyValue(115, 1L);
        JnPnlElem* pSave = Add(pFile, 25, "Save \"All\"");
        pSave->fSetPropertyValue(27, "Saves every order");
        Add(pMenu, 25, "Help");
    });
    JnWinCPPGenerator gen(pFunction);
    ASSERT_NE(gen.pkGetGenPnl(), nullptr);
    JnGenPnl& pnl = *gen.pkGetGenPnl();
    // Open, Save and Help.
    ASSERT_EQ(pnl.rkGetMenuIds().size(), 3U);
    // The string ids from 100 step over any menu id in their way: none lies there, so two
    // strings take 100 and 101, and an id placed at a menu id moves on.
    EXPECT_EQ(gen.iAddResourceString("Order saved"), 100);
    EXPECT_EQ(gen.rkGetStringTable().iAddStringAt("Placed", pnl.rkGetMenuIds()[0].first - 1),
              pnl.rkGetMenuIds()[0].first - 1);
    const int iNext = gen.iAddResourceString("Next one");
    EXPECT_FALSE(pnl.fIsMenuId(iNext));
    EXPECT_GT(iNext, pnl.rkGetMenuIds()[0].first);
    EXPECT_EQ(gen.iAddResourceString(nullptr), 0);
    ExpectOnlyTheDiagramMissing(gen);
    const std::string str = Script("Menufn");
    const int iOpen = pnl.rkGetMenuIds()[0].first;
    const int iSave = pnl.rkGetMenuIds()[1].first;
    EXPECT_NE(str.find("RY_FRAME MENU\nBEGIN\n    POPUP \"&File\"\n    BEGIN\n"), std::string::npos) << str;
    EXPECT_NE(str.find("        MENUITEM \"&Open...\", " + std::to_string(iOpen) + " GRAYED CHECKED\n"),
              std::string::npos)
        << str;
    EXPECT_NE(str.find("        MENUITEM \"Save \"\"All\"\"\", " + std::to_string(iSave) + "\n"), std::string::npos)
        << str;
    // Prompts: the prompt property, else the text without "&" and "...".
    EXPECT_NE(str.find("    " + std::to_string(iOpen) + ", \"Open\"\n"), std::string::npos) << str;
    EXPECT_NE(str.find("    " + std::to_string(iSave) + ", \"Saves every order\"\n"), std::string::npos) << str;
    EXPECT_EQ(iCount(str, "RY_FRAME MENU"), 1);
    EXPECT_NE(str.find("     100, \"Order\\x20saved\"\n"), std::string::npos) << str;
    ExpectScriptCompiles("Menufn");
}

// Fixed control ids: one generation stores them with one save; the next reads them back.
TEST_F(RcGenTest, AGenerationStoresTheFixedIdsItGaveOnce)
{
    WriteBuild("Allocate Fixed Control IDs=1\n");
    JnObj* pFunction = PanelFunction("Fixed Function", "Fixedfn", 0, [](JnPanel* p) {
        JnPnlElem* pMenu = Add(p, 24);
        Add(Add(pMenu, 25, "Orders"), 25, "List");
        Add(p, 3, "Lines");
    });
    int iList = 0;
    {
        JnWinCPPGenerator gen(pFunction);
        ExpectOnlyTheDiagramMissing(gen);
        ASSERT_NE(gen.pkGetGenPnl(), nullptr);
        EXPECT_FALSE(gen.pkGetGenPnl()->fHasUnsavedIds());
        ASSERT_EQ(gen.pkGetGenPnl()->rkGetMenuIds().size(), 1U);
        iList = gen.pkGetGenPnl()->rkGetMenuIds()[0].first;
    }
    const std::string strFirst = Script("Fixedfn");
    JnWinCPPGenerator again(pFunction);
    ASSERT_NE(again.pkGetGenPnl(), nullptr);
    EXPECT_EQ(again.pkGetGenPnl()->rkGetMenuIds()[0].first, iList);
    ExpectOnlyTheDiagramMissing(again);
    EXPECT_FALSE(again.pkGetGenPnl()->fHasUnsavedIds());
    EXPECT_EQ(Script("Fixedfn"), strFirst) << "the same ids, the same script";
    ExpectScriptCompiles("Fixedfn");
}

TEST_F(RcGenTest, AnUnwritableFolderFailsTheRunWithTheSystemsReasonAndLeavesNoScript)
{
    JnObj* pFunction = PanelFunction("Locked Function", "Lockedfn", 0);
    fs::create_directories(WinC());
    // The script's place is taken by a folder: the file cannot be written.
    fs::create_directories(WinC() + "/Lockedfn.rc");
    const int n = Messages("Lockedfn.rc' was not generated: Is a directory");
    int iErrors = 0;
    EXPECT_EQ(Generate(pFunction, &iErrors), 0);
    EXPECT_GT(iErrors, 0);
    EXPECT_GT(Messages("Lockedfn.rc' was not generated: Is a directory"), n);
    EXPECT_TRUE(fs::is_directory(WinC() + "/Lockedfn.rc"));
}

// The control tables: IDT_CONTROLS with its count and spare rows, one table per control at
// its id + 5000 and the panel's window style at the root's id + 5000; a combo box of a field
// with three mapped values reserves three consecutive strings and is bound with three value
// pairs; a combo box without height factor gets 4.
TEST_F(RcGenTest, ControlTablesAndValuePairsOfAComboBoxWithMappedValues)
{
    ExpectOnlyTheDiagramMissing(PanelFunction("Empty Function", "Emptyfn", 3));
    const std::string strEmpty = Script("Emptyfn");
    EXPECT_NE(strEmpty.find("IDT_CONTROLS RCDATA\nBEGIN\n    0xABCD1234L, /* Check */\n    0, /* No. Controls */\n"
                            "    0, 0, 0, 0, /* Spare */\n"),
              std::string::npos)
        << strEmpty;
    EXPECT_NE(strEmpty.find("    0, 0, 0, 0 /* Spare */\nEND\n"), std::string::npos) << strEmpty;
    EXPECT_NE(strEmpty.find("5150 RCDATA\nBEGIN\n"), std::string::npos) << "the window style of the panel";
    ExpectScriptCompiles("Emptyfn");

    JnObj* pStatus = ModelObjects::Obj("Order Status", pk_TYPE_Field);
    ModelObjects::Trp(pStatus, pk_VERB_FldTypeSys, System("Character"));
    ModelObjects::Trp(pStatus, pk_VERB_FldLengthNbr, ModelObjects::Obj("1", pk_TYPE_Number));
    std::vector<JnObj*> values;
    for (const char* pszValue : {"Open", "Shipped", "Closed"}) {
        JnObj* pValue = ModelObjects::Obj(pszValue, pk_TYPE_Value, pStatus);
        values.push_back(pValue);
    }
    JnObj* pFunction = PanelFunction("Status Function", "Statusfn", 3, [&](JnPanel* p) {
        JnPnlElem* pField = Add(p, 23, "Status");
        JnSvJnObj field;
        field.SetObj(pStatus);
        EXPECT_TRUE(pField->fSetPropertyValue(4, &field, nullptr));
        JnPnlElem* pCombo = Add(pField, 37);
        EXPECT_TRUE(pCombo->fSetPropertyValue(61, 1L));
        for (JnObj* pValue : values) {
            JnPnlElem* pMapped = Add(pCombo, 38, pValue->pszGetName());
            JnSvJnObj value;
            value.SetObj(pValue);
            EXPECT_TRUE(pMapped->fSetPropertyValue(37, &value, nullptr));
            pMapped->fSetPropertyValue(7, 1L);
        }
        Add(p, 5, "OK");
    });
    JnWinCPPGenerator gen(pFunction);
    ASSERT_NE(gen.pkGetGenPnl(), nullptr);
    JnGenPnlElem* pCombo = nullptr;
    for (JnPnlElem* pElem : gen.pkGetGenPnl()->rkGetControls())
        if (JnGenPnlElem* pView = gen.pkGetGenPnlElem(pElem); pView->eGetCtrlType() == JnGenPnlElem::CT_COMBOBOX)
            pCombo = pView;
    ASSERT_NE(pCombo, nullptr);
    // The bindings, written as the panel constructor writes them.
    ASSERT_TRUE(gen.fOpenOutput("bnd", "WinC", 0));
    gen.GenControls(3);
    gen.CloseOutput();
    const std::string strBindings = ReadFileBytes(WinC() + "/Statusfn.bnd");
    // The combo box's own pairs: one per mapped value, in value order.
    const std::string strPair = std::string(pCombo->pszGetImplName()) + " -> AddValuePair(";
    EXPECT_EQ(iCount(strBindings, strPair), 3) << strBindings;
    EXPECT_NE(strBindings.find("pBindControl(" + std::to_string(pCombo->iGetId()) + ", 12288 /*Default State*/, NULL)"),
              std::string::npos)
        << strBindings;
    std::vector<int> ids;
    for (size_t i = 0; (i = strBindings.find(strPair, i)) != std::string::npos; ++i) {
        const size_t iId = strBindings.find("pszGetResourceString( ", i);
        ids.push_back(std::atoi(strBindings.c_str() + iId + 22));
    }
    ASSERT_EQ(ids.size(), 3U);
    EXPECT_EQ(ids[1], ids[0] + 1);
    EXPECT_EQ(ids[2], ids[1] + 1);

    ExpectOnlyTheDiagramMissing(gen);
    const std::string str = Script("Statusfn");
    const std::string strOwn = std::to_string(pCombo->iGetId() + 5000) + " RCDATA\nBEGIN\n";
    EXPECT_NE(str.find(strOwn), std::string::npos) << str;
    EXPECT_NE(str.find("    RY_CTRL_TYPE_COMB, /* Control Type */"), std::string::npos) << str;
    EXPECT_NE(str.find("    4, /* NVR: 09691724: Increase combo box's list box height by this factor. */\n"),
              std::string::npos)
        << str;
    EXPECT_NE(str.find("    1, /*Text Length*/\n"), std::string::npos) << "the combo box's field length";
    // The count of the controls the panel class declares: the combo box and the button (the
    // field values of a list control are controls of their own only as radio buttons).
    EXPECT_NE(str.find("    " + std::to_string(gen.iGetBoundControls()) + ", /* No. Controls */"), std::string::npos)
        << str;
    EXPECT_EQ(gen.iGetBoundControls(), 2);
    // The value texts reserved first, one after the other.
    const size_t iOpen = str.find(", \"Open\"\n");
    const size_t iShipped = str.find(", \"Shipped\"\n");
    ASSERT_NE(iOpen, std::string::npos) << str;
    ASSERT_NE(iShipped, std::string::npos);
    EXPECT_LT(iOpen, iShipped);
    ExpectScriptCompiles("Statusfn");
}

// Images: a bitmap named by two buttons' ids is two entries, one file named by its title
// once; a picture the script cannot hold becomes a bitmap beside it, one that cannot be read
// is 12695 and keeps its path; a sound is listed but never written.
TEST_F(RcGenTest, ImagesAreListedOncePerNameConvertedWhenNeededAndSoundsNeverWritten)
{
    JnWinCPPGenerator gen(PanelFunction("Image Function", "Imagefn", 0));
    ASSERT_NE(gen.pkGetGenPnl(), nullptr);
    const std::string strBitmap = m_dir.File("save.bmp");
    WriteFileBytes(strBitmap, "BM");
    EXPECT_EQ(gen.pkAddImageFile(nullptr, -1), nullptr);
    EXPECT_EQ(gen.pkAddImageFile("", -1), nullptr);
    JnGenResFile* pFirst = gen.pkAddImageFile(strBitmap.c_str(), 160);
    JnGenResFile* pSecond = gen.pkAddImageFile(strBitmap.c_str(), 161);
    ASSERT_TRUE(pFirst && pSecond);
    EXPECT_NE(pFirst, pSecond) << "two buttons, two ids";
    EXPECT_EQ(gen.pkAddImageFile(strBitmap.c_str(), -1), gen.pkAddImageFile(strBitmap.c_str(), -1))
        << "one file by its title, once";
    gen.pkAddImageFile(m_dir.File("ding.wav").c_str(), -1);
    // A picture file that holds no picture: reported, named as it was.
    const std::string strBroken = m_dir.File("broken.png");
    WriteFileBytes(strBroken, "not a picture");
    const int n = Messages("Image conversion failed");
    JnGenResFile* pBroken = gen.pkAddImageFile(strBroken.c_str(), 170);
    ASSERT_NE(pBroken, nullptr);
    EXPECT_EQ(Messages("Image conversion failed"), n + 1);
    EXPECT_EQ(pBroken->strPath, strBroken.c_str());
    // A real picture becomes a bitmap beside it.
    const std::string strPicture = m_dir.File("tarn.png");
    fs::copy_file(std::string(TARN_RCIMAGES_DIR) + "/tarn.png", strPicture);
    JnGenResFile* pConverted = gen.pkAddImageFile(strPicture.c_str(), 171);
    ASSERT_NE(pConverted, nullptr);
    EXPECT_EQ(pConverted->iKind, 1) << pConverted->strPath.c_str();
    EXPECT_TRUE(fs::exists(m_dir.File("tarn.bmp")));
    ASSERT_TRUE(gen.fOpenOutput("img", "WinC", 0));
    gen.GenImageResources();
    gen.CloseOutput();
    const std::string str = ReadFileBytes(WinC() + "/Imagefn.img");
    EXPECT_NE(str.find("RY_FRAME_ICON ICON \"ryapp.ico\"\n\n"), std::string::npos) << str;
    EXPECT_NE(str.find("160 BITMAP \"" + strBitmap + "\"\n"), std::string::npos) << str;
    EXPECT_NE(str.find("161 BITMAP \"" + strBitmap + "\"\n"), std::string::npos) << str;
    EXPECT_EQ(iCount(str, "save BITMAP"), 1) << str;
    EXPECT_NE(str.find("171 BITMAP \"" + m_dir.File("tarn.bmp") + "\"\n"), std::string::npos) << str;
    EXPECT_EQ(str.find("ding"), std::string::npos) << "no sound";
    EXPECT_EQ(str.find("broken"), std::string::npos) << "a picture that stayed one is no bitmap";
}
