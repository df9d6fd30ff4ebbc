// The fixture of the tests that generate Windows C++ functions scoping a panel in the started
// program: the build file, functions with a panel whose layout a test builds, the generation,
// and the resource compiler run on a generated script.
#pragma once

#include "program/tests/programfixture.h"
#include "program/tests/rccompile.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/cppgen/wcppgen/jnwincppgenerator.h"

#include "actiondiagram/variable/ryvarstore.h"
#include "panel/prop/jnsvalues.h"
#include "repository/object/jntriple.h"
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnpnlobj.h"
#include "testsupport/commandoutput.h"

#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <functional>
#include <regex>
#include <string>
#include <vector>

class PanelFunctionTest : public OpenedProgramTest {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        if (HasFatalFailure()) return;
        ModelObjects::AllowEdits();
        WriteBuild("");
    }
    void WriteBuild(const std::string& strOptions, const std::string& strExtra = "")
    {
        std::string strBuild = "[Options]\nRelease=550\nGenerateHeader=0\n" + strOptions +
                               "[Name allocation]\nEnabled=0\n[WinCFunction]\nsourcedir=src/winc\nsourceext=cpp\n";
        WriteFileBytes(std::filesystem::path(m_strModel).replace_extension(".bld").string(), strBuild + strExtra);
        ReleaseBuildOptions();
    }
    std::string WinC() const { return std::filesystem::path(m_strModel).parent_path().string() + "/src/winc"; }

    JnObj* System(const char* pszName)
    {
        JnObj* p = pk_TYPE_System->FindObject(pszName, nullptr, nullptr, -1, 0, 0);
        return p ? p : ModelObjects::Obj(pszName, pk_TYPE_System);
    }
    JnObj* Function(const char* pszName, const char* pszFile)
    {
        JnObj* pFunction = ModelObjects::Obj(pszName, pk_TYPE_Function);
        JnObj* pName = ModelObjects::Obj(pszFile, pk_TYPE_Name);
        ModelObjects::Trp(pFunction, pk_VERB_FncFileNme, pName);
        ModelObjects::Trp(pFunction, pk_VERB_FncImplNme, pName);
        ModelObjects::Trp(pFunction, pk_VERB_FncTypeSys, System("External"));
        ModelObjects::Trp(pFunction, pk_VERB_FncLanguageSys, System(m_pszLanguage));
        return pFunction;
    }
    static JnPnlElem* Add(JnPnlElem* pParent, PElemType eType, const char* pszText = nullptr)
    {
        JnPanel* pPanel = pParent->pkGetPanel() ? pParent->pkGetPanel() : static_cast<JnPanel*>(pParent);
        JnPnlElem* p = pPanel->pkCreateElement(eType);
        if (pszText) {
            p->SetName(pszText);
            p->fSetPropertyValue(5, pszText);
        }
        EXPECT_TRUE(pParent->fAddPanelElement(p)) << "type " << eType;
        return p;
    }
    // A function scoping a panel (or a report) of the window type whose layout the function
    // builds.
    JnObj* PanelFunction(const char* pszName, const char* pszFile, LONG lWindowType,
                         const std::function<void(JnPanel*)>& build = nullptr, bool fReport = false)
    {
        JnObj* pFunction = Function(pszName, pszFile);
        auto* pPanel = dynamic_cast<JnPnlObj*>(ModelObjects::Obj((std::string(pszName) + " Window").c_str(),
                                                                 fReport ? pk_TYPE_Report : pk_TYPE_Panel, pFunction));
        EXPECT_NE(pPanel, nullptr);
        if (!pPanel) return pFunction;
        JnPanel* pLayout = pPanel->pkCreateDataInstance(1, PLM_DESIGN);
        EXPECT_NE(pLayout, nullptr);
        if (pLayout) {
            EXPECT_TRUE(pLayout->fSetPropertyValue(38, lWindowType));
            if (build) build(pLayout);
            EXPECT_TRUE(pLayout->fSave(6));
        }
        pPanel->DeleteDataInstance(1);
        ModelObjects::Trp(pFunction, fReport ? pk_VERB_FncReportRpt : pk_VERB_FncPanelPnl, pPanel);
        m_panels.push_back(pPanel);
        return pFunction;
    }
    // A field of the type and length, of the C type when given.
    JnObj* Field(const char* pszName, const char* pszType, int iLength, const char* pszCType = nullptr,
                 JnObj* pScope = nullptr)
    {
        JnObj* pField = ModelObjects::Obj(pszName, pk_TYPE_Field, pScope);
        ModelObjects::Trp(pField, pk_VERB_FldTypeSys, System(pszType));
        ModelObjects::Trp(pField, pk_VERB_FldLengthNbr,
                          ModelObjects::Obj(std::to_string(iLength).c_str(), pk_TYPE_Number));
        if (pszCType) ModelObjects::Trp(pField, pk_VERB_FldCSys, System(pszCType));
        return pField;
    }
    // The element's object property.
    static void SetObject(JnPnlElem* pElem, int iPropId, JnObj* pObj)
    {
        JnSvJnObj value;
        value.SetObj(pObj);
        EXPECT_TRUE(pElem->fSetPropertyValue(iPropId, &value, nullptr));
    }
    // The region's variable, as the designer's region property names it.
    static void SetVariable(JnPnlElem* pRegion, JnObj* pVariable) { SetObject(pRegion, 67, pVariable); }
    // The panel shows the fields in the variable's region.
    void PanelVariable(JnObj* pVariable, std::initializer_list<JnObj*> fields)
    {
        ASSERT_FALSE(m_panels.empty());
        JnObj* pPanel = m_panels.back();
        ModelObjects::Trp(pPanel, pk_VERB_PnlRegionVar, pVariable);
        for (JnObj* pField : fields)
            if (JnTriple* t = ModelObjects::Trp(pPanel, pk_VERB_PnlDisplaysFld, pField))
                ModelObjects::Trp(t, pk_VERB_TrpForAflVar, pVariable);
    }
    RyVariable* Var(JnObj* pFunction, const char* pszName)
    {
        RyVariableStore* pStore = pkRyGetVariableStore(pFunction);
        if (!pStore) return nullptr;
        pStore->LookUp(0);
        for (RyVariable* p : pStore->rVariables())
            if (std::strcmp(p->pszName(), pszName) == 0) return p;
        ADD_FAILURE() << pszName;
        return nullptr;
    }

    int Generate(JnObj* pFunction, int* piErrors = nullptr)
    {
        JnWinCPPGenerator gen(pFunction);
        const int iResult = gen.Generate();
        if (piErrors) *piErrors = gen.iGetErrorCount();
        return iResult;
    }
    // A function without stored diagram is written whole; its missing diagram (E-BLD-1612) is
    // the run's one counted error, and the run fails.
    void ExpectOnlyTheDiagramMissing(JnWinCPPGenerator& gen)
    {
        const int nMissing = Messages("Cannot load large property for action diagram");
        EXPECT_EQ(gen.Generate(), 0) << "a run that counted an error fails";
        EXPECT_EQ(gen.iGetErrorCount(), 1);
        EXPECT_EQ(Messages("Cannot load large property for action diagram"), nMissing + 1);
    }
    void ExpectOnlyTheDiagramMissing(JnObj* pFunction)
    {
        JnWinCPPGenerator gen(pFunction);
        ExpectOnlyTheDiagramMissing(gen);
    }
    // The resource compiler takes the script alone in a fresh folder with the headers copied
    // beside it, the panel resources made.
    void ExpectScriptCompiles(const char* pszFile)
    {
        const std::string strScript = WinC() + "/" + pszFile + ".rc";
        ASSERT_TRUE(std::filesystem::exists(strScript)) << strScript;
        const std::string strOutput = CompileResourceScript(strScript, m_dir.path());
        EXPECT_NE(strOutput.find("compiled"), std::string::npos) << strOutput << "\n" << ReadFileBytes(strScript);
    }

    std::vector<JnPnlObj*> m_panels;
    // The language of the functions Function makes.
    const char* m_pszLanguage = "WinC";
};
