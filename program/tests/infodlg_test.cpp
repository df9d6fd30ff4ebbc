// The information dialogs of objects and triples: their rows, the object help button, and
// the rows that depend on the object's state and the number display option.
#include "program/tests/programfixture.h"

#include "program/main/jnwininfodlg.h"
#include "program/main/jnwinmdi.h"

#include "platform/ryutil/jnintoptions.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/modeleditor.h"
#include "testsupport/scriptedui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {
// The rows of the dialog by property: value and comment, trailing blanks cut.
using Rows = std::map<std::string, std::pair<std::string, std::string>>;

// Cuts from the right only, so leading blanks stay. Testing for empty first keeps back() from
// being called on an empty string, which a field of nothing but blanks would lead to.
std::string Trim(std::string s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
    return s;
}

// Shared by the tests below: each passes Shown a callback that opens the dialog and checks the
// rows it gets back. The dialog is closed by then, so everything needed from it has to be copied
// out while the handler runs.
class InfoDialogTest : public OpenedProgramTest {
protected:
    // Runs the dialog through the script and reads its rows before closing it.
    Rows Shown(const std::function<void()>& fnShow, const char* pszCaption, bool* pfObjectHelp = nullptr,
               std::vector<std::array<std::string, 3>>* pInOrder = nullptr)
    {
        // The handler fills these locals by reference, so it has to run inside fnShow, before
        // Shown returns. It is registered before fnShow is called because the dialog opens in
        // there.
        Rows rows;
        ScriptedUi ui;
        ui.Dialog(kDlgInformation, [&](RyDialogDriver& d) {
            EXPECT_EQ(d.Caption(), RyString(pszCaption));
            if (pfObjectHelp) *pfObjectHelp = d.isVisible(kCtlObjectHelp);
            // The cast is unchecked: whatever opens under kDlgInformation has to be a
            // JnWinInfoDialog.
            auto* pDialog = static_cast<JnWinInfoDialog*>(d.Dialog());
            JnWinHgrid& grid = pDialog->Grid();
            for (int i = 0; i < grid.GetCount(); ++i) {
                // Zeroed anew for each row, so no text of the row before can remain behind a
                // shorter one.
                unsigned char record[kJnGridMaxRecord] = {};
                grid.GetRecord(record, i);
                // The text starts after 4 bytes that are skipped. Property takes 33 bytes, value
                // and comment 128 each, so they begin at offsets 4, 37 and 165 and end at 293.
                // strnlen stops at the field width, since a full field may have no terminator. A
                // change to the grid's columns has to be repeated here.
                const char* p = reinterpret_cast<const char*>(record + 4);
                std::string strProperty = Trim(std::string(p, strnlen(p, 33)));
                p += 33;
                std::string strValue = Trim(std::string(p, strnlen(p, 128)));
                p += 128;
                std::string strComment = Trim(std::string(p, strnlen(p, 128)));
                // The list keeps every row in grid order, while the map keeps only the last row of
                // those sharing a property.
                if (pInOrder) pInOrder->push_back({strProperty, strValue, strComment});
                rows[strProperty] = {strValue, strComment};
            }
            d.Press(IDOK);
        });
        fnShow();
        return rows;
    }
    static JnObj* Customer() { return pk_TYPE_Entity->FindObjectByObName("Customer", nullptr, nullptr, -1, 0); }
};
} // namespace

TEST_F(InfoDialogTest, AnObjectsInformationNamesItsTypeCountsAndSurrogate)
{
    JnObj* pCustomer = Customer();
    ASSERT_NE(pCustomer, nullptr);
    // 11 is the length of the text without its terminator. This stored narrative is what the
    // Narrative row reports further down.
    ASSERT_TRUE(pCustomer->SaveFromBuf(LP_NARRATIVE, "Buys things", 11));
    bool fObjectHelp = false;
    Rows rows = Shown([&] { ShowObjectInfo(pCustomer, nullptr); }, "Object Information", &fObjectHelp);
    EXPECT_TRUE(fObjectHelp);
    EXPECT_EQ(rows["Full Name"].first, "Customer");
    EXPECT_EQ(rows["Type"].first, pk_TYPE_Entity->pszGetSimpleName());
    EXPECT_EQ(rows["Number of Triples"].first, "0");
    EXPECT_EQ(rows["Newly Created"].first, "Yes") << "a new object";
    EXPECT_EQ(rows["Modified"].first, "No");
    EXPECT_EQ(rows["Triples Extracted"].first, "No");
    EXPECT_EQ(rows["Narrative"].first, "Yes");
    EXPECT_FALSE(rows["Narrative"].second.empty());
    EXPECT_EQ(rows["Help Topic"].first, "No") << "an entity may name a topic and this one names none";
    // An absent row is tested with count, because rows["Created By"] would insert an empty entry
    // and hide the difference between missing and blank.
    EXPECT_EQ(rows.count("Created By"), 0u);
    EXPECT_EQ(rows["Surrogate"].first, std::to_string(pCustomer->surGetSurrogate()));
    EXPECT_EQ(rows["Surrogate Name"].first.substr(0, 1), "S");
    // The name is an S followed by the surrogate in base 36: S10 would stand for 1 * 36 + 0 = 36.
    EXPECT_EQ(std::stol(rows["Surrogate Name"].first.substr(1), nullptr, 36), pCustomer->surGetSurrogate());
    // A type that names no topic verb always has its help.
    JnObj* pTable = m_pApp->pkLocalMdl->NewObject("Orders", pk_TYPE_Table, nullptr);
    ASSERT_NE(pTable, nullptr);
    rows = Shown([&] { ShowObjectInfo(pTable, nullptr); }, "Object Information");
    EXPECT_EQ(rows["Help Topic"].first, "Yes");
    // Called without a script, as no dialog is expected for a null object; the test only needs the
    // call to return.
    ShowObjectInfo(nullptr, nullptr);
}

TEST_F(InfoDialogTest, ATriplesInformationShowsItsEndsAndItsSequenceOnlyWhenNumbersAreShown)
{
    JnObj* pOrder = pk_TYPE_Entity->FindObjectByObName("Order", nullptr, nullptr, -1, 0);
    ASSERT_TRUE(Customer() && pOrder);
    // Order is the source and Customer the target, which the Source and Target rows have to show
    // in that order.
    JnTriple* pTriple = m_pApp->pkLocalMdl->CreateTriple(pOrder, pk_VERB_EntRefersEnt, Customer(), 0);
    ASSERT_NE(pTriple, nullptr);
    struct Case {
        int iDisplay;
        bool fSequence;
    } cases[] = {{0, false}, {1, true}, {2, true}};
    for (const Case& c : cases) {
        // The option is set through a static call and outlasts the dialog, so it has to be set
        // before each showing and put back to 0 after the loop.
        JnIntOptions::SetIntOption(JN_OPT_SHOW_SURROGATES, c.iDisplay);
        // Starts as true so that the false expected below can only come from the handler having
        // read the button.
        bool fObjectHelp = true;
        Rows rows = Shown([&] { ShowTripleInfo(pTriple); }, "Triple Information", &fObjectHelp);
        EXPECT_FALSE(fObjectHelp) << "no object of its own";
        // Names show their surrogates when numbers are shown.
        EXPECT_EQ(rows["Source"].first.rfind("Order", 0), 0u) << rows["Source"].first;
        // rfind with position 0 matches only at the start, so a surrogate after the name does not
        // disturb the check.
        EXPECT_EQ(rows["Target"].first.rfind("Customer", 0), 0u) << rows["Target"].first;
        EXPECT_EQ(rows.count("Sequence"), c.fSequence ? 1u : 0u) << c.iDisplay;
        if (c.iDisplay == 2) {
            // With display 2 the sequence is an x and eight more characters, nine in all.
            EXPECT_EQ(rows["Sequence"].first.substr(0, 1), "x");
            EXPECT_EQ(rows["Sequence"].first.size(), 9u);
        }
    }
    JnIntOptions::SetIntOption(JN_OPT_SHOW_SURROGATES, 0);
    ShowTripleInfo(nullptr);
}

// File > Information: the model file with its length, the user, the group model not logged in,
// the configuration, the statistics and one row per counted type, a type without objects too;
// no object help.
TEST_F(InfoDialogTest, TheLocalModelsInformationDescribesItsFileUserConfigurationAndCounts)
{
    JnLocalMdl* pMdl = m_pApp->pkLocalMdl;
    EXPECT_EQ(frame().unbuiltCommands.count(kCmdInformation), 0u) << "Information is built";
    struct stat st {};
    // The length is taken from the disk before the dialog opens; a file of 4096 bytes has to give
    // the comment "4096 Bytes".
    ASSERT_EQ(stat(pMdl->ModelPath(), &st), 0) << pMdl->ModelPath();
    bool fObjectHelp = true;
    // The type rows leave their property empty and would overwrite one another in the map, so they
    // are checked from this ordered list.
    std::vector<std::array<std::string, 3>> inOrder;
    const std::string strCaption = std::string("Local Model Information - ") + pMdl->Title();
    Rows rows = Shown(
        [&] {
            // Goes through the frame's command dispatch instead of calling a show function, so the
            // menu command's route is tested too.
            MenuCommandEvt evt(kCmdInformation, 0);
            frame().Dispatch(evt);
        },
        strCaption.c_str(), &fObjectHelp, &inOrder);
    EXPECT_FALSE(fObjectHelp);
    EXPECT_EQ(rows["File"].first, pMdl->ModelPath());
    EXPECT_EQ(rows["File"].second, std::to_string(st.st_size) + " Bytes");
    EXPECT_EQ(rows["Modified"].first, pMdl->fHasBeenChanged() ? "Yes" : "No");
    EXPECT_EQ(rows["Modified"].second.rfind("Last saved: ", 0), 0u) << rows["Modified"].second;
    EXPECT_EQ(rows["User"].first, pMdl->UserName());
    EXPECT_NE(rows["User"].second, "<Unknown>");
    EXPECT_EQ(rows["Group Model"].first, pMdl->JNModelPath());
    EXPECT_EQ(rows["Group Model"].second, "Not logged in");
    for (const char* psz : {"Version", "Level", "Variant", "National Language"}) EXPECT_TRUE(rows.count(psz)) << psz;
    EXPECT_FALSE(rows["Level"].first.empty());

    // The statistics count what the model holds; each counted type has a row.
    long nEntities = 0, nObjects = 0;
    // Only stored objects count; the figure has to equal the one in the dialog's row for this
    // type.
    for (JnObj* pObj : pk_TYPE_Entity->Objects().Elements())
        if (pObj->fIsStored()) ++nEntities;
    ASSERT_GT(nEntities, 0);
    ASSERT_TRUE(rows.count("Statistics"));
    // stol reads the leading digits and stops at the blank, so "12 Objects" gives 12.
    nObjects = std::stol(rows["Statistics"].first);
    EXPECT_GE(nObjects, nEntities);
    EXPECT_NE(rows["Statistics"].first.find(nObjects == 1 ? " Object" : " Objects"), std::string::npos);
    std::map<std::string, std::string> byType;
    bool fByType = false;
    for (const auto& row : inOrder) {
        // The heading row already carries the first type in its value, so it is parsed like the
        // rows after it, whose property is empty. Rows before the heading are skipped.
        if (row[0] == "By type:-") fByType = true;
        if (!fByType) continue;
        EXPECT_TRUE(row[0].empty() || row[0] == "By type:-") << row[0];
        const size_t at = row[1].find(' ');
        ASSERT_NE(at, std::string::npos) << row[1];
        // Split at the first blank: "3 Thing(s)" is stored under "Thing(s)" with the count "3",
        // and a type name may itself contain blanks.
        byType[row[1].substr(at + 1)] = row[1].substr(0, at);
        EXPECT_NE(row[2].find(" from Library"), std::string::npos) << row[2];
    }
    ASSERT_TRUE(fByType);
    EXPECT_EQ(byType[std::string(pk_TYPE_Entity->pszGetSimpleName()) + "(s)"], std::to_string(nEntities));
    EXPECT_TRUE(std::any_of(byType.begin(), byType.end(), [](const auto& e) { return e.second == "0"; }))
        << "a type without objects is listed too";
    // Triples are not among the counted types, so no row may carry their name.
    EXPECT_EQ(byType.count(std::string(pk_TYPE_Triple->pszGetSimpleName()) + "(s)"), 0u);
}
