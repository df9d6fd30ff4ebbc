// The sample's statement language on the batch's road: the "gen" batch, as scripts/run-sample
// --batch runs it, writes "Use Instructions" (the instructions of a function without panel or
// report) and "Show Fields" (a meta loop over the order's fields), whose sources compile
// against the stub run time; and it stores the panels' control ids in the model it saves, so
// that a later generation of that model gives the same ids.
#include "program/tests/cppsyntax.h"
#include "program/tests/rccompile.h"
#include "program/tests/sample_fixture.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/main/jnpnlfiltr.h"
#include "program/gen/base/jngnr.h"
#include "program/gen/cppgen/wcppgen/jnwincppgenerator.h"
#include "platform/ryutil/jncontainer.h"
#include "program/tests/programfixture.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnpnlobj.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

class SampleInstructionsTest : public SampleTest {
protected:
    // The batch of the mode on the model file; the program's exit code.
    int Batch(const std::string& strModel, const char* pszMode)
    {
        auto pApp = MakeApp({strModel, pszMode});
        pApp->InitInstance();
        pApp->ExitInstance();
        return pApp->iExitCode;
    }
    std::string Log() const { return ReadFileBytes(fs::path(Model()).replace_extension(".log").string()); }
    std::string WinC(const std::string& strFile) const { return m_dir.File("src/winc/" + strFile); }

    static int iCount(const std::string& str, const std::string& strPart)
    {
        int n = 0;
        for (size_t i = 0; (i = str.find(strPart, i)) != std::string::npos; i += strPart.size()) ++n;
        return n;
    }
    // The ids of the script's control rows, in their order.
    static std::vector<int> ScriptIds(const std::string& strScript)
    {
        std::vector<int> ids;
        const std::string strMark = ", /* Id. */";
        for (size_t i = 0; (i = strScript.find(strMark, i)) != std::string::npos; i += strMark.size()) {
            const size_t iLine = strScript.rfind('\n', i) + 1;
            ids.push_back(std::atoi(strScript.c_str() + iLine));
        }
        return ids;
    }
    // The fixed ids the model stores on the panel's elements (property 327), by element name
    // and type.
    static std::map<std::string, std::string> StoredIds(const char* pszPanel)
    {
        std::map<std::string, std::string> ids;
        JnPnlObj* pObj = nullptr;
        for (JnObj* p : pk_TYPE_Panel->Objects().Elements())
            if (p->fIsStored() && std::strcmp(p->pszGetName(), pszPanel) == 0) pObj = dynamic_cast<JnPnlObj*>(p);
        JnPanel* pLayout = pObj ? pObj->pkCreateDataInstance(1, PLM_DESIGN) : nullptr;
        if (!pLayout) return ids;
        JnPnlFilterAll filter;
        JnContainer<JnPnlElem> all;
        pLayout->iGetCtElementDeep(all, &filter);
        std::vector<JnPnlElem*> elems(all.begin(), all.end());
        elems.insert(elems.begin(), pLayout);
        for (JnPnlElem* p : elems) {
            const std::string str = p->ReadText(327);
            if (!str.empty())
                ids[std::to_string(p->eGetType()) + " " + p->rkGetName().c_str() + " #" + std::to_string(ids.size())] =
                    str;
        }
        pObj->DeleteDataInstance(1);
        return ids;
    }
    static std::set<int> Values(const std::map<std::string, std::string>& ids)
    {
        std::set<int> out;
        for (const auto& [strKey, strId] : ids) out.insert(std::atoi(strId.c_str()));
        return out;
    }
};

// The sample's panels, their functions' files and their functions.
const char* const kPanels[][3] = {{"Order Panel", "EditOrder", "Edit Order"},
                                  {"Customer Panel", "EditCustomer", "Edit Customer"},
                                  {"Order Lines Panel", "EditOrderLines", "Edit Order Lines"},
                                  {"Product Panel", "EditProduct", "Edit Product"}};
} // namespace

TEST_F(SampleInstructionsTest, TheGenBatchWritesEveryInstructionAndTheMetaLoopAndTheyCompile)
{
    EXPECT_EQ(Batch(Model(), "gen"), JnProgramApp::kExitNormal) << Log();
    const std::string strLog = Log();
    for (const char* pszFunction : {"FNC: Use Instructions,", "FNC: Show Fields,"})
        EXPECT_EQ(strLog.find(pszFunction), std::string::npos) << strLog;
    for (const char* pszFile : {"UseInstructions", "ShowFields"}) {
        SCOPED_TRACE(pszFile);
        const std::string strSource = WinC(std::string(pszFile) + ".cpp");
        ASSERT_TRUE(fs::exists(strSource));
        const CppSyntaxResult result = CheckCppSyntax(strSource);
        EXPECT_TRUE(result.ok()) << result.strOutput;
    }
    // The logged message's text is a string of the function's script.
    const std::string strScript = WinC("UseInstructions.rc");
    const std::string strOutput = CompileResourceScript(strScript, m_dir.path());
    EXPECT_NE(strOutput.find("compiled"), std::string::npos) << strOutput << "\n" << ReadFileBytes(strScript);
    EXPECT_NE(ReadFileBytes(strScript).find("\"The\\x20order\\x20is\\x20shown.\""), std::string::npos);

    // Each instruction writes its code.
    const std::string strUse = ReadFileBytes(WinC("UseInstructions.cpp"));
    const char* const kCode[] = {
        "    v->Note0.Note_Text_1 = \"Order.Order Details\";\n",
        "    v->Note0.Note_Text_1 = \"The order is shown.\";\n",
        "    v->Note0.Note_Amount_2.CastFrom(in->Order1.Order_Number_3);\n",
        "    fRySubString(v->Note0.Note_Part_4 /*To*/, v->Note0.Note_Text_1 /*From*/, v->Note0.Note_Length_5 "
        "/*Length*/, v->Note0.Note_Start_6 /*Start*/);\n",
        "    m->Slots2 = m->Slots2_Ix( v->Note0.Note_Start_6 - 1 );\n",
        "        v->Note0.Note_Text_1.Formatf(\"The order is shown.\"\n",
        "RyMessage::Log(0, (RyMsg::RyMsgType)0, 0, RyString(\"Order shown\"), RyString( pszGetFunctionResourceString( ",
        "    RyAppAPI::Notify(v->Note0.Note_Text_1);\n",
        "        RyPrint::Setup();\n",
        "        if( RyPrint::IfOverFlow() )\n",
        "            RyPrint::SkipToOverFlow();\n",
        "        if( RyPrint::IfNewPage() )\n",
        "            RyPrint::SkipToHeader();\n",
        "        RyPrint::End(RyPrint::Dialog);\n",
        "        v -> RTFViewer.Dialog();\n",
        "        break;\n",
        "    if( p_fnc_data -> f_function_returned )\n",
        "        RY_FUNCTION_RETURN;\n",
        "    return;\n",
    };
    for (const char* pszCode : kCode) EXPECT_NE(strUse.find(pszCode), std::string::npos) << pszCode << "\n" << strUse;
    EXPECT_EQ(strUse.find("W-BLD-1529"), std::string::npos) << strUse;

    // One group for each field of the order's view: its name set, the not-empty test with the
    // cast, and the Else's Set Value, quoted for the character field.
    const std::string strShow = ReadFileBytes(WinC("ShowFields.cpp"));
    const char* const kFields[][3] = {{"Customer Number", "Customer_Number_2", "0"},
                                      {"Order Date", "Order_Date_4", "0"},
                                      {"Order Status", "Order_Status_5", "\"0\""},
                                      {"Order Number", "Order_Number_6", "0"}};
    size_t iAt = 0;
    for (const auto& field : kFields) {
        SCOPED_TRACE(field[0]);
        const std::string strMember = std::string("in->Order1.") + field[1];
        for (const std::string& strCode :
             {"    v->Shown0.Shown_Name_1 = \"" + std::string(field[0]) + "\";\n",
              "    if( !" + strMember + ".IfEmpty() )\n    {\n",
              "            v->Shown0.Shown_Text_3.CastFrom(" + strMember + ");\n    }\n\n    else\n    {\n",
              "            " + strMember + " = " + field[2] + ";\n    }\n"}) {
            const size_t i = strShow.find(strCode, iAt);
            ASSERT_NE(i, std::string::npos) << strCode << "\n" << strShow;
            iAt = i;
        }
    }
    EXPECT_EQ(iCount(strShow, "v->Shown0.Shown_Name_1 = \""), 4) << strShow;
    EXPECT_EQ(iCount(strShow, "    else\n"), 4) << strShow;
}

// "Allocate Fixed Control IDs" is on in the sample's build file: the batch stores each
// control's id in the model it saves, and a generation of that model gives the same ids.
TEST_F(SampleInstructionsTest, TheGenBatchStoresTheFixedControlIdsAndTheNextGenerationKeepsThem)
{
    {
        auto pApp = MakeApp({Model()});
        ASSERT_TRUE(pApp->InitInstance());
        for (const auto& panel : kPanels) EXPECT_TRUE(StoredIds(panel[0]).empty()) << panel[0];
        pApp->ExitInstance();
    }
    ASSERT_EQ(Batch(Model(), "gen"), JnProgramApp::kExitNormal) << Log();
    std::map<std::string, std::vector<int>> first;
    for (const auto& panel : kPanels) first[panel[0]] = ScriptIds(ReadFileBytes(WinC(std::string(panel[1]) + ".rc")));
    // The batch saves its model as ORDERS.RMC.
    const std::string strSaved = m_dir.File("ORDERS.RMC");
    ASSERT_TRUE(fs::exists(strSaved));
    std::map<std::string, std::map<std::string, std::string>> stored;
    {
        auto pApp = MakeApp({strSaved});
        ASSERT_TRUE(pApp->InitInstance());
        for (const auto& panel : kPanels) {
            SCOPED_TRACE(panel[0]);
            stored[panel[0]] = StoredIds(panel[0]);
            const std::set<int> ids = Values(stored[panel[0]]);
            // Each stored id is the element's own in the panel.
            EXPECT_EQ(ids.size(), stored[panel[0]].size());
            ASSERT_FALSE(first[panel[0]].empty());
            for (int iId : first[panel[0]]) EXPECT_TRUE(ids.count(iId)) << iId;
        }
        pApp->ExitInstance();
    }

    // The saved model opened and its panel functions generated again, as a developer
    // generates one object: the same ids in every script, the same ids stored.
    fs::copy_file(strSaved, Model(), fs::copy_options::overwrite_existing);
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    for (const auto& panel : kPanels) {
        SCOPED_TRACE(panel[0]);
        JnObj* pFunction = nullptr;
        for (JnObj* p : pk_TYPE_Function->Objects().Elements())
            if (std::strcmp(p->pszGetName(), panel[2]) == 0) pFunction = p;
        ASSERT_NE(pFunction, nullptr);
        const std::string strScript = WinC(std::string(panel[1]) + ".rc");
        fs::remove(strScript);
        {
            // A run of its own, as the generation's status window begins one.
            JnGnrNewRun();
            JnWinCPPGenerator gen(pFunction);
            EXPECT_EQ(gen.Generate(), 1) << Log();
        }
        EXPECT_EQ(ScriptIds(ReadFileBytes(strScript)), first[panel[0]]);
        EXPECT_EQ(StoredIds(panel[0]), stored[panel[0]]);
    }
    pApp->ExitInstance();
}

// What the generator's value, qualifier and scope rules would need never reaches it: the model
// refuses a value without the field it belongs to, a variable holding a value, and a
// structure including an attribute (as a field named by a qualifier is held).
TEST_F(SampleInstructionsTest, TheModelRefusesALooseValueAVariablesValueAndAStructuresAttribute)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnLocalMdl& mdl = *pApp->pkLocalMdl;
    auto find = [](JnObjType* pType, const char* pszName) -> JnObj* {
        for (JnObj* p : pType->Objects().Elements())
            if (p->fIsStored() && p->pszGetName() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
        return nullptr;
    };
    JnObj* pFunction = find(pk_TYPE_Function, "Show Fields");
    JnObj* pValue = find(pk_TYPE_Value, "Normal");
    JnObj* pStructure = find(pk_TYPE_Field, "Price Detail");
    JnObj* pField = find(pk_TYPE_Field, "Price Code");
    ASSERT_TRUE(pFunction && pValue && pStructure && pField);

    EXPECT_EQ(mdl.NewObject("Loose Value", pk_TYPE_Value, nullptr), nullptr);
    for (JnVerb* pVerb : {pk_VERB_FncInputFld, pk_VERB_FncOutputFld, pk_VERB_FncLocalFld, pk_VERB_FncLocalAtr})
        EXPECT_EQ(mdl.NewTriple(pFunction, pVerb->Alias(), pValue, nullptr, 1, 1), nullptr)
            << pVerb->pszGetSimpleName();
    JnObj* pQualifier = mdl.NewObject("Billing", pk_TYPE_Qualifier, nullptr);
    ASSERT_NE(pQualifier, nullptr);
    JnObj* pQualified = mdl.NewObject(std::to_string(pQualifier->surGetSurrogate()).c_str(), pk_TYPE_Attribute, pField);
    ASSERT_NE(pQualified, nullptr);
    ASSERT_TRUE(pQualified->fHasQualifierAsName());
    EXPECT_EQ(mdl.NewTriple(pStructure, pk_VERB_FldIncludesFld->Alias(), pQualified, nullptr, 1, 1), nullptr);
    // The same roads take a field and the attribute where they belong.
    EXPECT_NE(mdl.NewTriple(pFunction, pk_VERB_FncLocalFld->Alias(), pField, nullptr, 1, 1), nullptr);
    EXPECT_NE(mdl.NewTriple(pFunction, pk_VERB_FncLocalAtr->Alias(), pQualified, nullptr, 1, 1), nullptr);
    EXPECT_NE(
        mdl.NewTriple(pStructure, pk_VERB_FldIncludesFld->Alias(), find(pk_TYPE_Field, "Shown Text"), nullptr, 1, 1),
        nullptr);
    pApp->ExitInstance();
}
