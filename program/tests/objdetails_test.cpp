// The object details sheet: the pages by the object's type, its caption and result, the Name
// page's rename and its refusal, and the Information page's lines.
#include "program/tests/programfixture.h"

#include "program/main/dialogs/objectdetailspages.h"
#include "program/main/dialogs/objectdetailspropertysheet.h"
#include "program/main/jnwinmdi.h"
#include "program/main/rydlltoappcallbacks.h"

#include "repository/object/jndeletebucket.h"
#include "platform/rygui/rycontrol.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ryresids.h"
#include "testsupport/scriptedui.h"
#include "winbase/controls/jnwinhgrid.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {
std::string FullName(JnObj* pObj)
{
    char sz[JnObj::kNameBufLen] = "";
    return pObj->pszGetFullName(sz);
}

std::string Trim(std::string s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
    return s;
}

class ObjectDetailsTest : public OpenedProgramTest, protected ModelObjects {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        AllowEdits();
    }
    // Opens the object's details through the callbacks under the caption expected; the step
    // acts on the sheet, then Cancel closes it unless it has ended.
    int Details(JnObj* pObj, const std::function<void(RyDialogDriver&, ObjectDetailsPropertySheet&)>& fnStep,
                bool fReadOnly = false)
    {
        const std::string strCaption = std::string("Details for ") + (fReadOnly ? "(Read-Only) " : "") + FullName(pObj);
        m_ui.DialogCaption(strCaption.c_str(), [&](RyDialogDriver& d) {
            auto* pSheet = dynamic_cast<ObjectDetailsPropertySheet*>(d.Dialog());
            ASSERT_NE(pSheet, nullptr);
            fnStep(d, *pSheet);
            if (!d.isEnded()) d.Press(IDCANCEL);
        });
        return pkRepoCallbacks()->fShowObjectDetails(pObj, &frame());
    }
    static std::vector<std::string> Titles(ObjectDetailsPropertySheet& sheet)
    {
        std::vector<std::string> titles;
        for (int i = 0; i < sheet.GetPageCount(); ++i) titles.push_back(sheet.PageTitle(i).c_str());
        return titles;
    }
    static void Activate(ObjectDetailsPropertySheet& sheet, int iTemplate)
    {
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            if (sheet.GetPage(i)->GetTemplateID() == iTemplate) sheet.SetActivePage(i);
    }
    // Types into the Name page's edit as the user does: the edit is marked modified.
    static void TypeName(ObjectDetailsPropertySheet& sheet, const char* pszText)
    {
        SingleLineEdit edit(sheet.GetPage(0), kCtlDetailsName);
        edit.SetText(pszText);
        edit.SetModified(1);
        sheet.GetPage(0)->SetModified(1);
    }
    static RyString NameText(ObjectDetailsPropertySheet& sheet, int iId)
    {
        return SingleLineEdit(sheet.GetPage(0), iId).GetText();
    }
    // The Information page's lines by property: value and comment, trailing blanks cut.
    static std::map<std::string, std::pair<std::string, std::string>> InfoLines(ObjectDetailsPropertySheet& sheet)
    {
        Activate(sheet, kDlgObjDetailsInformation);
        std::map<std::string, std::pair<std::string, std::string>> rows;
        auto* pPage = dynamic_cast<ObjectDetailsInformationPage*>(sheet.GetActivePage());
        if (!pPage || !pPage->pkGetGrid()) return rows;
        JnWinHgrid& grid = *pPage->pkGetGrid();
        for (int i = 0; i < grid.GetCount(); ++i) {
            unsigned char record[kJnGridMaxRecord] = {};
            grid.GetRecord(record, i);
            const char* p = reinterpret_cast<const char*>(record + 4);
            std::string strProperty = Trim(std::string(p, strnlen(p, 33)));
            p += 33;
            std::string strValue = Trim(std::string(p, strnlen(p, 128)));
            p += 128;
            rows[strProperty] = {strValue, Trim(std::string(p, strnlen(p, 128)))};
        }
        return rows;
    }
    ScriptedUi m_ui;
};
} // namespace

TEST_F(ObjectDetailsTest, TheSheetHasThePagesOfTheObjectsType)
{
    JnObj* pField = Obj("Colour", pk_TYPE_Field);
    struct Case {
        JnObj* pObj;
        std::vector<std::string> titles;
        bool fReadOnly = false;
    };
    const std::vector<std::string> base = {"Name", "Information", "Security"};
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> v = base;
        v.insert(v.end(), more.begin(), more.end());
        return v;
    };
    const Case cases[] = {
        {Obj("Keys Test", pk_TYPE_System), base, true},
        {Obj("Customer"), with({"Narrative"})},
        {Obj("Ship Order", pk_TYPE_Function), with({"Narrative", "Parameters"})},
        {pField, with({"Narrative", "Values"})},
        {Obj("Red", pk_TYPE_Value, pField), with({"Narrative", "Literal"})},
        {Obj("Heading", pk_TYPE_Label), with({"Narrative", "Literal"})},
        {Obj("Out Of Stock", pk_TYPE_Message), with({"Narrative", "Message"})},
        {Obj("Helpers", pk_TYPE_SourceCode), with({"Narrative", "Source code"})},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.pObj, nullptr);
        SCOPED_TRACE(FullName(c.pObj));
        std::vector<std::string> titles;
        EXPECT_EQ(Details(
                      c.pObj, [&](RyDialogDriver&, ObjectDetailsPropertySheet& sheet) { titles = Titles(sheet); },
                      c.fReadOnly),
                  0);
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(m_ui.Pending(), 0);
    }
}

TEST_F(ObjectDetailsTest, TheResultSaysWhetherTheNamePageSaved)
{
    JnObj* pObj = Obj("Customer");
    struct Case {
        const char* pszTyped; // null: nothing typed
        std::vector<int> presses;
        int iResult;
    };
    const Case cases[] = {
        {nullptr, {IDCANCEL}, 0},
        {"Patron", {IDCANCEL}, 0},
        {"Client", {ID_APPLY_NOW, IDCANCEL}, 1},
        {nullptr, {IDOK}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszTyped ? c.pszTyped : "nothing typed");
        const std::string strBefore = pObj->pszGetName();
        EXPECT_EQ(Details(pObj,
                          [&](RyDialogDriver& d, ObjectDetailsPropertySheet& sheet) {
                              if (c.pszTyped) TypeName(sheet, c.pszTyped);
                              for (int iId : c.presses) d.Press(iId);
                          }),
                  c.iResult);
        EXPECT_EQ(pObj->pszGetName(), c.iResult && c.pszTyped ? std::string(c.pszTyped) : strBefore);
    }
}

TEST_F(ObjectDetailsTest, TriplesAndObjectsNotStoredGetNoSheet)
{
    JnTriple* pTriple = Trp(Obj("Order"), pk_VERB_EntRefersEnt, Obj("Customer"));
    ASSERT_NE(pTriple, nullptr);
    EXPECT_EQ(pkRepoCallbacks()->fShowObjectDetails(pTriple, &frame()), 0);
    JnObj* pGone = Obj("Gone");
    JnContainer<JnObj> objects;
    objects.AddToTail(pGone);
    JnContainer<JnDeleteBucket> buckets;
    ASSERT_TRUE(mdl()->fDeleteObjects(&objects, &buckets, nullptr));
    buckets.FlushData();
    ASSERT_FALSE(pGone->fIsStored());
    EXPECT_EQ(pkRepoCallbacks()->fShowObjectDetails(pGone, &frame()), 0);
    EXPECT_EQ(m_ui.Pending(), 0) << "no dialog was shown";
}

TEST_F(ObjectDetailsTest, AValuesOrLabelsEditorIsTheSheetOverTheMainFrame)
{
    JnObj* pLabel = Obj("Heading", pk_TYPE_Label);
    ASSERT_NE(pLabel, nullptr);
    Window* pParent = nullptr;
    m_ui.DialogCaption(("Details for " + FullName(pLabel)).c_str(), [&](RyDialogDriver& d) {
        pParent = d.Dialog()->Parent();
        d.Press(IDCANCEL);
    });
    pLabel->EditDiagram();
    EXPECT_EQ(m_ui.Pending(), 0) << "the sheet was shown";
    EXPECT_EQ(pParent, static_cast<Window*>(JnAppMainFrame()));
}

TEST_F(ObjectDetailsTest, TheNamePageRenamesAndRetitlesTheSheet)
{
    JnObj* pObj = Obj("Buyer");
    RyString strCaption;
    EXPECT_EQ(Details(pObj,
                      [&](RyDialogDriver& d, ObjectDetailsPropertySheet& sheet) {
                          EXPECT_EQ(NameText(sheet, kCtlDetailsName), RyString("Buyer"));
                          EXPECT_EQ(NameText(sheet, kCtlDetailsFullName), RyString(FullName(pObj).c_str()));
                          EXPECT_FALSE(Control(sheet.GetPage(0), kCtlDetailsExpiry).isVisible()) << "not a list";
                          TypeName(sheet, "Client");
                          d.Press(ID_APPLY_NOW);
                          strCaption = sheet.GetCaption();
                      }),
              1);
    EXPECT_STREQ(pObj->pszGetName(), "Client");
    EXPECT_EQ(strCaption, RyString(("Details for " + FullName(pObj)).c_str()));
}

TEST_F(ObjectDetailsTest, ARefusedNameKeepsTheSheetOpenOnTheNamePageWithWhatWasTyped)
{
    JnObj* pObj = Obj("Supplier");
    const int iBeeps = m_ui.iBeeps;
    EXPECT_EQ(Details(pObj,
                      [&](RyDialogDriver& d, ObjectDetailsPropertySheet& sheet) {
                          TypeName(sheet, "A|B");
                          Activate(sheet, kDlgObjDetailsInformation);
                          d.Press(IDOK);
                          EXPECT_FALSE(d.isEnded());
                          EXPECT_EQ(sheet.GetActivePage()->GetTemplateID(), kDlgObjDetailsName);
                          EXPECT_EQ(NameText(sheet, kCtlDetailsName), RyString("A|B"));
                      }),
              1)
        << "the page saved once, though it saved nothing";
    EXPECT_EQ(m_ui.iBeeps, iBeeps + 1);
    EXPECT_STREQ(pObj->pszGetName(), "Supplier");
}

TEST_F(ObjectDetailsTest, TheInformationPageShowsTheDetailsLines)
{
    struct Case {
        JnObj* pObj;
        bool fPackage;
        const char* pszLargeProperty; // null: none expected
    };
    const Case cases[] = {
        {Obj("Ship Order", pk_TYPE_Function), true, nullptr},
        {Obj("Customer"), false, nullptr},
        {Obj("Weekly", pk_TYPE_List), false, "List Large Property"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FullName(c.pObj));
        std::map<std::string, std::pair<std::string, std::string>> rows;
        Details(c.pObj, [&](RyDialogDriver&, ObjectDetailsPropertySheet& sheet) { rows = InfoLines(sheet); });
        char szName[JnObj::kNameBufLen] = "";
        EXPECT_EQ(rows["Full Name"].first, c.pObj->pszName(szName, 0, nullptr));
        EXPECT_EQ(rows.count("Package"), c.fPackage ? 1u : 0u);
        EXPECT_EQ(rows["Newly Created"].first, "Yes");
        EXPECT_EQ(rows["Modified"].first, "No");
        EXPECT_EQ(rows["Triples Extracted"].first, "No");
        EXPECT_EQ(rows.count("Created By"), 0u) << "a new object";
        EXPECT_EQ(rows["Help Topic"].first, "No");
        if (c.pszLargeProperty) {
            EXPECT_EQ(rows[c.pszLargeProperty].first, "No");
        }
        const std::string strName = rows["Surrogate Name"].first;
        ASSERT_FALSE(strName.empty());
        EXPECT_EQ(strName[0], 'S');
        EXPECT_EQ(std::stol(strName.substr(1), nullptr, 36), c.pObj->surGetSurrogate());
    }
}
