// The field and variable selection dialog: what its tree lists in either mode, what may be
// chosen, the reference depth the walk stops at, and what OK accepts.
#include "actiondiagram/tests/adfixture.h"

#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/funccall/jnadvarflden.h"
#include "actiondiagram/variable/ryvarlookup.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/metadata/jnmetatypes.h"
#include "resources/ids/ui/actiondiagram.h"
#include "resources/ids/winbase-dialogs.h"

#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"

#include <gtest/gtest.h>

#include <strings.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {
class FieldDialogTest : public ADTreeTest {
protected:
    void SetUp() override
    {
        ADTreeTest::SetUp();
        for (const char* psz : {"Character", "Numeric", "Variant", "Local"})
            m_systems[psz] = NewObj(psz, pk_TYPE_System);
    }
    void TearDown() override
    {
        m_pBind.reset();
        m_pStatement.reset();
        delete VAR_TABLES;
        ADTreeTest::TearDown();
    }
    JnObj* Field(const char* pszName, const char* pszType)
    {
        JnObj* p = NewObj(pszName, pk_TYPE_Field);
        if (pszType) NewTrp(p, pk_VERB_FldTypeSys, m_systems[pszType]);
        return p;
    }
    // A Local variable of the function holding the fields.
    void Local(const char* pszName, const std::vector<JnObj*>& fields)
    {
        JnObj* pVar = pobjRyHasOrCreateVariable(pszName);
        JnTriple* t = NewTrp(m_pFunction, pk_VERB_FncVariableVar, pVar);
        NewTrp(t, pk_VERB_TrpAsSys, m_systems["Local"]);
        for (JnObj* p : fields) {
            JnTriple* f = NewTrp(m_pFunction, pk_VERB_FncLocalFld, p);
            NewTrp(f, pk_VERB_TrpForPflVar, pVar);
        }
    }
    // A binding whose parameter is the field.
    JnADBind* Bind(JnObj* pParameter)
    {
        m_pBind = std::make_unique<JnADBind>();
        m_pBind->SetVariables(nullptr, pParameter, nullptr, nullptr);
        return m_pBind.get();
    }
    std::unique_ptr<JnADWinFieldDialog> Dialog(int iMode, JnADBind* pBind)
    {
        RyVariableStore* pStore = pkRyGetVariableStore(m_pFunction);
        pStore->LookUp(0);
        if (!m_pStatement) m_pStatement.reset(NewBlock(BLK_SEQUENCE));
        return std::make_unique<JnADWinFieldDialog>(iMode, nullptr, m_pFunction, pBind, m_pStatement.get());
    }
    static std::vector<std::string> Names(JnContainer<JnBoxEntry>& level)
    {
        std::vector<std::string> out;
        for (JnBoxEntry* p : level) out.push_back(p->pszGetName());
        return out;
    }
    static JnADVarFldEntry* Named(JnContainer<JnBoxEntry>& level, const char* pszName)
    {
        // A variable's name may carry its class ("Local/Order").
        for (JnBoxEntry* p : level) {
            const std::string strName = p->pszGetName();
            if (strName == pszName || strName.substr(strName.find('/') + 1) == pszName)
                return static_cast<JnADVarFldEntry*>(p);
        }
        return nullptr;
    }
    std::map<std::string, JnObj*> m_systems;
    std::unique_ptr<JnADBind> m_pBind;
    std::unique_ptr<JnADBlock> m_pStatement;
};
} // namespace

TEST_F(FieldDialogTest, VariableModeListsEveryVariableSortedAndTakesOnlyWholeVariables)
{
    JnObj* pName = Field("Name", "Character");
    Local("zeta", {pName});
    Local("Alpha", {Field("Count", "Numeric")});
    auto pDialog = Dialog(kADFieldDialogVariables, nullptr);
    JnContainer<JnBoxEntry>& top = pDialog->rkGetBox().rkGetTree();
    const std::vector<std::string> names = Names(top);
    // Case-insensitive order; the store's standard variables are listed too.
    std::string strAll;
    for (const std::string& str : names) strAll += str + ";";
    ASSERT_NE(Named(top, "Alpha"), nullptr) << strAll;
    ASSERT_NE(Named(top, "zeta"), nullptr);
    for (size_t i = 1; i < names.size(); ++i) EXPECT_LE(strcasecmp(names[i - 1].c_str(), names[i].c_str()), 0);
    JnADVarFldEntry* pZeta = Named(top, "zeta");
    EXPECT_TRUE(pZeta->fIsSelectable());
    EXPECT_TRUE(pZeta->fIsWholeVariable());
    EXPECT_TRUE(pZeta->fGetCanExpand());
    EXPECT_EQ(pZeta->rkGetNextLevel().iGetLength(), 0) << "nothing is loaded before the user expands";

    // Expanded, the variable shows its fields; a field cannot be chosen in this mode.
    pDialog->rkGetBox().Draw(pZeta);
    ASSERT_EQ(Names(pZeta->rkGetNextLevel()), std::vector<std::string>{"Name"});
    auto* pField = static_cast<JnADVarFldEntry*>(pZeta->rkGetNextLevel().PeekHead());
    EXPECT_FALSE(pField->fIsSelectable());
    EXPECT_EQ(pField->pkGetToken()->pobjGetObject(), pName);

    const int iBeeps = m_pUi->iBeeps;
    pDialog->rkGetBox().SetCurrentSelected(pField);
    pDialog->OKed();
    EXPECT_EQ(m_pUi->iBeeps, iBeeps + 1);
    EXPECT_FALSE(pDialog->NeedUpdate());
    EXPECT_EQ(pDialog->rkGetChosen().iGetLength(), 0);

    pDialog->rkGetBox().SetCurrentSelected(pZeta);
    pDialog->OKed();
    EXPECT_TRUE(pDialog->NeedUpdate());
    ASSERT_EQ(pDialog->ChosenVariables().size(), 1u);
    EXPECT_EQ(pDialog->ChosenVariables()[0], pZeta->pkGetToken()->pkGetVar());
}

TEST_F(FieldDialogTest, FieldModeStartsWithTheParametersValuesAndPrunesWhatCannotTakeIt)
{
    JnObj* pStatus = Field("Status", "Character");
    JnObj* pOpen = NewObj("Open", pk_TYPE_Value, pStatus);
    NewTrp(pStatus, pk_VERB_FldValueVal, pOpen);
    // Of two fields of one type only the same field or one derived from it fits.
    Local("Order", {pStatus, Field("Text", "Character"), Field("Amount", "Numeric")});
    Local("Numbers", {Field("Total", "Numeric")});
    Local("Loose", {Field("Anything", "Variant")});
    auto pDialog = Dialog(kADFieldDialogFields, Bind(pStatus));
    JnContainer<JnBoxEntry>& top = pDialog->rkGetBox().rkGetTree();
    ASSERT_GT(top.iGetLength(), 0);
    // The parameter's own field comes first, not selectable; its values are the constants.
    auto* pFirst = static_cast<JnADVarFldEntry*>(top.PeekHead());
    EXPECT_STREQ(pFirst->pszGetName(), "Status");
    EXPECT_TRUE(pFirst->fIsTopLevel());
    EXPECT_FALSE(pFirst->fIsSelectable());
    pDialog->rkGetBox().Draw(pFirst);
    ASSERT_EQ(Names(pFirst->rkGetNextLevel()), std::vector<std::string>{"Open"});
    auto* pValue = static_cast<JnADVarFldEntry*>(pFirst->rkGetNextLevel().PeekHead());
    EXPECT_TRUE(pValue->fIsSelectable());

    // A variable none of whose fields fit does not appear; one with a Variant field does.
    EXPECT_EQ(Named(top, "Numbers"), nullptr);
    JnADVarFldEntry* pLoose = Named(top, "Loose");
    ASSERT_NE(pLoose, nullptr);
    pDialog->rkGetBox().Draw(pLoose);
    ASSERT_EQ(Names(pLoose->rkGetNextLevel()), std::vector<std::string>{"Anything"});
    EXPECT_TRUE(static_cast<JnADVarFldEntry*>(pLoose->rkGetNextLevel().PeekHead())->fIsSelectable());
    JnADVarFldEntry* pOrder = Named(top, "Order");
    ASSERT_NE(pOrder, nullptr);
    EXPECT_FALSE(pOrder->fIsSelectable()) << "a whole variable is no value for a parameter";
    pDialog->rkGetBox().Draw(pOrder);
    EXPECT_EQ(Names(pOrder->rkGetNextLevel()), std::vector<std::string>{"Status"});

    // OK on a variable beeps and stays; on a fitting field it takes the field's token.
    const int iBeeps = m_pUi->iBeeps;
    pDialog->rkGetBox().SetCurrentSelected(pOrder);
    pDialog->OKed();
    EXPECT_EQ(m_pUi->iBeeps, iBeeps + 1);
    EXPECT_FALSE(pDialog->NeedUpdate());
    pDialog->rkGetBox().SetCurrentSelected(static_cast<JnADVarFldEntry*>(pOrder->rkGetNextLevel().PeekHead()));
    pDialog->OKed();
    EXPECT_TRUE(pDialog->NeedUpdate());
    ASSERT_NE(pDialog->pkGetChosenToken(), nullptr);
    EXPECT_EQ(pDialog->pkGetChosenToken()->pobjGetObject(), pStatus);
    EXPECT_TRUE(pDialog->pkGetChosenToken()->fHasVariable());
}

// A field whose type is named "Variant" fits every parameter (the name compares without case).
TEST_F(FieldDialogTest, AVariantFieldFitsWhateverItsCase)
{
    struct Case {
        const char* pszType;
        int fSelectable;
    };
    for (const Case& c : {Case{"Variant", 1}, Case{"Numeric", 0}}) {
        if (!m_systems.count(c.pszType)) m_systems[c.pszType] = NewObj(c.pszType, pk_TYPE_System);
        const std::string strVariable = std::string("V_") + c.pszType;
        Local(strVariable.c_str(), {Field((std::string("F_") + c.pszType).c_str(), c.pszType)});
        auto pDialog = Dialog(kADFieldDialogFields, Bind(Field((std::string("P_") + c.pszType).c_str(), "Character")));
        JnADVarFldEntry* pEntry = Named(pDialog->rkGetBox().rkGetTree(), strVariable.c_str());
        EXPECT_EQ(pEntry != nullptr, c.fSelectable != 0) << c.pszType;
        if (!pEntry) continue;
        pDialog->rkGetBox().Draw(pEntry);
        ASSERT_EQ(pEntry->rkGetNextLevel().iGetLength(), 1) << c.pszType;
        EXPECT_EQ(static_cast<JnADVarFldEntry*>(pEntry->rkGetNextLevel().PeekHead())->fIsSelectable(), c.fSelectable)
            << c.pszType;
    }
}

// Without a usable selection OK beeps and the dialog stays open.
TEST_F(FieldDialogTest, OkWithoutAChoiceBeepsAndStays)
{
    struct Case {
        int iMode;
        const char* pszName;
    };
    for (const Case& c : {Case{kADFieldDialogVariables, "no variables"}, Case{kADFieldDialogFields, "no fields"}}) {
        auto pDialog = Dialog(c.iMode, c.iMode == kADFieldDialogFields ? Bind(Field("Lonely", "Character")) : nullptr);
        pDialog->rkGetList().ChangeCurrentIndex(-1);
        const int iBeeps = m_pUi->iBeeps;
        pDialog->OKed();
        EXPECT_EQ(m_pUi->iBeeps, iBeeps + 1) << c.pszName;
        EXPECT_FALSE(pDialog->NeedUpdate()) << c.pszName;
        EXPECT_EQ(pDialog->rkGetChosen().iGetLength(), 0) << c.pszName;
    }
}

// The dialogs as their user sees them: the captions, and the tree in the list.
TEST_F(FieldDialogTest, TheDialogsShowTheTreeUnderTheirCaptions)
{
    Local("Order", {Field("Text", "Character")});
    for (int iMode : {kADFieldDialogVariables, kADFieldDialogFields}) {
        std::vector<std::string> items;
        std::string strCaption;
        m_pUi->Dialog(iMode == kADFieldDialogFields ? kDlgADSelectField : kDlgADSelectVariable, [&](RyDialogDriver& d) {
            strCaption = d.Caption().str();
            for (int i = 0; i < d.Count(kCtlADFieldTree); ++i) items.push_back(d.ItemText(kCtlADFieldTree, i).str());
            d.Press(IDCANCEL);
        });
        auto pDialog = Dialog(iMode, iMode == kADFieldDialogFields ? Bind(Field("Param", "Character")) : nullptr);
        EXPECT_FALSE(pDialog->Run());
        EXPECT_EQ(m_pUi->Pending(), 0);
        EXPECT_EQ(strCaption, iMode == kADFieldDialogFields ? "Select Field" : "Select Variable");
        EXPECT_EQ(static_cast<int>(items.size()), pDialog->rkGetList().GetCount());
    }
}

// A chain of reference fields: the walk stops below as many reference levels as the setting
// allows, and a cycle of references ends it. Only the last field of the chain can be chosen,
// so the variable is listed exactly when the walk reaches it.
TEST_F(FieldDialogTest, TheReferenceDepthSettingAndCyclesEndTheWalk)
{
    m_systems["Object"] = NewObj("Object", pk_TYPE_System);
    const char* pszSection = RyResText(kTxtActionDiagramSection);
    // Reference -> Reference -> ... -> a Variant field.
    auto Chain = [&](const std::string& strPrefix, int iReferences) {
        JnObj* pLast = Field((strPrefix + "_End").c_str(), "Variant");
        for (int i = iReferences; i > 0; --i) {
            JnObj* p = Field((strPrefix + "_" + std::to_string(i)).c_str(), "Object");
            NewTrp(p, pk_VERB_FldReferenceFld, pLast);
            pLast = p;
        }
        return pLast;
    };
    struct Case {
        int iReferences;
        int iSetting;
        int fListed;
    };
    int iCase = 0;
    for (const Case& c : {Case{1, 2, 1}, Case{3, 2, 1}, Case{4, 2, 0}, Case{4, 3, 1}, Case{6, 3, 0}}) {
        SetDefault(pszSection, kADComRecursionSetting, c.iSetting);
        const std::string strVariable = "Chain" + std::to_string(++iCase);
        Local(strVariable.c_str(), {Chain(strVariable, c.iReferences)});
        auto pDialog = Dialog(kADFieldDialogFields, Bind(Field(("P" + strVariable).c_str(), "Character")));
        EXPECT_EQ(Named(pDialog->rkGetBox().rkGetTree(), strVariable.c_str()) != nullptr, c.fListed)
            << c.iReferences << " references, setting " << c.iSetting;
    }
    SetDefault(pszSection, kADComRecursionSetting, kADComRecursionDefault);

    // Two fields referencing each other: the walk ends, nothing is listed.
    JnObj* pA = Field("Ping", "Object");
    JnObj* pB = Field("Pong", "Object");
    NewTrp(pA, pk_VERB_FldReferenceFld, pB);
    NewTrp(pB, pk_VERB_FldReferenceFld, pA);
    Local("Loop", {pA});
    auto pDialog = Dialog(kADFieldDialogFields, Bind(Field("PLoop", "Character")));
    EXPECT_EQ(Named(pDialog->rkGetBox().rkGetTree(), "Loop"), nullptr);
}
