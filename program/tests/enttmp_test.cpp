// The entity template window: the template rows and their order, the caption, saving typed
// replacements (made, changed, removed, one transaction each), names resolved and made on
// request, drops of replacements, staleness and a deleted inheritance triple.
#include "program/tests/programfixture.h"

#include "program/expand/expand/jnwinenttmp.h"
#include "program/main/jnwinmdi.h"

#include "platform/rygui/rymenu.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/rydefault.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jntriple.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/objprops.h"
#include "testsupport/scriptedui.h"
#include "winbase/controls/jnwinhgrid.h"

#include <QTableView>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// The text ends at the first NUL and then loses its trailing blanks. A cell of nothing but blanks
// gives npos from find_last_not_of, and npos + 1 wraps to 0, so the result is empty and not an
// error.
std::string Trim(std::string str)
{
    // A text without a NUL gives npos here, and substr then keeps it whole.
    str = str.substr(0, str.find('\0'));
    return str.substr(0, str.find_last_not_of(' ') + 1);
}

// Company Customer inherits from Customer: its key field, a field under a qualifier and a
// reference to an entity scoped by another entity.
class EntTmpTest : public OpenedProgramTest, protected ModelObjects {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        // A fatal failure in the base SetUp returns from that function only. Without this check
        // the lines below would build objects in a model that did not open.
        if (HasFatalFailure()) return;
        AllowEdits();
        pCustomer = Obj("Customer");
        pNumber = Obj("Customer Number", pk_TYPE_Field);
        Trp(pCustomer, pk_VERB_EntKnownFld, pNumber);
        JnTriple* pName = Trp(pCustomer, pk_VERB_EntHasFld, Obj("customer name", pk_TYPE_Field));
        Trp(pName, pk_VERB_TrpForHasQlf, Obj("Home", pk_TYPE_Qualifier));
        JnObj* pCountry = Obj("Country");
        Trp(pCustomer, pk_VERB_EntRefersEnt, Obj("Area", pk_TYPE_Entity, pCountry));
        pCompany = Obj("Company Customer");
        // The triple itself is kept, not just its two ends: the window is opened on it, found
        // again by it, and closed when it is deleted.
        pIsA = Trp(pCompany, pk_VERB_EntIsEnt, pCustomer);
    }
    // The visible triple of the verb from the source, of the target when one is given.
    static JnTriple* Find(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget = nullptr)
    {
        // The first match in list order wins. Without a target any target will do, which lets a
        // test state that the heir replaces no field at all.
        for (JnTriple* p = pSource->pkGetTriples(); p; p = p->pkNext())
            if (p->pkGetVerb() == pVerb && p->fIsVisible(0, nullptr) && (!pTarget || p->pobjGetTarget() == pTarget))
                return p;
        return nullptr;
    }
    JnWinEntTmp* Open()
    {
        JnWinEntTmp::pkCreate(pIsA);
        // The window is looked up in the frame and not taken from pkCreate. The cast gives null
        // when the frame has none, so a test asserts the pointer before it uses it.
        return dynamic_cast<JnWinEntTmp*>(frame().poFindWindowByObj(pIsA, kMenuEntityTemplates));
    }
    static std::string Text(JnWinEntTmp* pWin, int iRow, JnWinEntTmp::Cell eCell)
    {
        unsigned char record[kJnGridMaxRecord] = {};
        if (!pWin->Grid().GetRecord(record, iRow)) return "<none>";
        return Trim(std::string(JnWinEntTmp::pszCell(record, eCell), JnWinEntTmp::iCellLength(eCell)));
    }
    static int Row(JnWinEntTmp* pWin, const std::string& strName)
    {
        // The name is compared exactly, with regard to case, and as the row shows it: a scoped
        // entity has to be asked for as "Country.Area". No match gives -1, which is no valid row.
        for (int i = 0; i < pWin->Grid().GetCount(); ++i)
            if (Text(pWin, i, JnWinEntTmp::kName) == strName) return i;
        return -1;
    }
    // Types into the Replaced by cell as the user does.
    static void Type(JnWinEntTmp* pWin, int iRow, const char* pszText)
    {
        QTableView* pView = pWin->Grid().Grid()->View();
        // The text goes in through the view's model at column 4, the path an edit in the grid
        // takes, so the window's own handling of an edit runs as well. Writing into the record
        // directly would pass it by.
        pView->model()->setData(pView->model()->index(iRow, 4), QString::fromUtf8(pszText));
    }
    static void Command(JnWinEntTmp* pWin, int iId)
    {
        MenuCommandEvt evt(iId, 0);
        pWin->MenuCommand(evt);
    }
    // The replacement of the field in the heir: the target of its visible continuation.
    JnObj* ReplacementOf(JnObj* pTemplate)
    {
        // A replacement is two triples: the heir replaces the template field, and that triple is
        // itself the source of a second one whose target is the new field. Null comes back when
        // either is missing, so a test that needs to know the first is gone asks Find for it
        // separately.
        JnTriple* pReplaces = Find(pCompany, pk_VERB_EntReplacesFld, pTemplate);
        JnTriple* pBy = pReplaces ? Find(pReplaces, pk_VERB_TrpByFld) : nullptr;
        return pBy ? pBy->pobjGetTarget() : nullptr;
    }

    JnObj* pCustomer = nullptr;
    JnObj* pNumber = nullptr;
    JnObj* pCompany = nullptr;
    JnTriple* pIsA = nullptr;
};
} // namespace

TEST_F(EntTmpTest, TemplatesAreEntitiesFieldsAndQualifiersEachByNameWithoutRegardToCase)
{
    JnWinEntTmp* pWin = Open();
    ASSERT_NE(pWin, nullptr);
    // Expanding the template entity made the attribute of its qualified field; the window's
    // store was built again after it.
    EXPECT_EQ(pWin->pkGetClient()->GetChangeCount(), mdl()->ChangeCount());
    EXPECT_STREQ(pWin->GetCaption(), "Company Customer/is a/Customer - Entity templates");
    std::vector<std::string> rows;
    for (int i = 0; i < pWin->Grid().GetCount(); ++i)
        rows.push_back(Text(pWin, i, JnWinEntTmp::kType) + "|" + Text(pWin, i, JnWinEntTmp::kName));
    // The type stands only in the first row of its group. "customer name" comes before "Customer
    // Number" because 'a' sorts before 'u' once case is ignored; compared byte by byte, the
    // capital C would put "Customer Number" first. Home is a row although it hangs on the triple
    // of the field and not on the entity.
    const std::vector<std::string> expected = {"Entity|Country", "|Country.Area", "Field|customer name",
                                               "|Customer Number", "Qualifier|Home"};
    EXPECT_EQ(rows, expected);
    // A second open raises the same window.
    JnWinEntTmp::pkCreate(pIsA);
    EXPECT_EQ(frame().poFindWindowByObj(pIsA, kMenuEntityTemplates), pWin);
    // Only a visible inheritance triple has one.
    JnWinEntTmp::pkCreate(Find(pCustomer, pk_VERB_EntKnownFld));
    JnWinEntTmp::pkCreate(pCustomer);
    int nWindows = 0;
    // The comparison adds 1 for each window with this menu id. Neither the known-field triple nor
    // the plain entity may have added one, so the count stays at the single window opened first.
    for (JnWinMDIChild* p : frame().rkGetChildWindows()) nWindows += p->iGetId() == kMenuEntityTemplates;
    EXPECT_EQ(nWindows, 1);
}

TEST_F(EntTmpTest, SavingWritesTheReplacementAndItsContinuationAndABlankCellRemovesBoth)
{
    // The field is made before the window opens, so nothing changes the model between the building
    // of the window and its save. A window older than the model refuses to save.
    JnObj* pCompanyNumber = Obj("Company Number", pk_TYPE_Field);
    JnWinEntTmp* pWin = Open();
    ASSERT_NE(pWin, nullptr);
    const int iRow = Row(pWin, "Customer Number");
    ASSERT_GE(iRow, 0);
    EXPECT_EQ(pWin->fHasBeenChanged(), 0);
    // Lower case and three blanks on purpose: the name has to resolve to the existing Company
    // Number and must not make a second field.
    Type(pWin, iRow, "company   number");
    EXPECT_EQ(pWin->fHasBeenChanged(), 1);
    EXPECT_EQ(pWin->fSave(), 1);
    EXPECT_EQ(ReplacementOf(pNumber), pCompanyNumber);
    // After the save the old text is what was typed with its runs of blanks reduced to one, not
    // the name in the model. Old and new then agree, which is why the window counts as unchanged.
    EXPECT_EQ(Text(pWin, iRow, JnWinEntTmp::kOld), "company number");
    EXPECT_EQ(pWin->fHasBeenChanged(), 0);
    // After a refresh the row shows the replacement the model gives.
    Command(pWin, kCmdRefresh);
    EXPECT_EQ(Text(pWin, iRow, JnWinEntTmp::kOld), "Company Number");
    EXPECT_EQ(Text(pWin, iRow, JnWinEntTmp::kNew), "Company Number");
    // Blanks alone count as an empty cell, and an empty cell asks for the removal of the
    // replacement.
    Type(pWin, iRow, "  ");
    EXPECT_EQ(pWin->fSave(), 1);
    // Asked separately from ReplacementOf, which would also give null if only the continuation had
    // gone and the first triple were left behind.
    EXPECT_EQ(Find(pCompany, pk_VERB_EntReplacesFld, pNumber), nullptr);
    EXPECT_EQ(ReplacementOf(pNumber), nullptr);
}

TEST_F(EntTmpTest, AReplacementWithoutContinuationGetsOne)
{
    JnObj* pName = Obj("customer name", pk_TYPE_Field);
    // Only the first of the two triples is made here. The save has to find it and add the missing
    // continuation to it.
    Trp(pCompany, pk_VERB_EntReplacesFld, pName);
    JnWinEntTmp* pWin = Open();
    ASSERT_NE(pWin, nullptr);
    const int iRow = Row(pWin, "customer name");
    ASSERT_GE(iRow, 0);
    Type(pWin, iRow, "Company Name");
    EXPECT_EQ(pWin->fSave(), 1);
    EXPECT_EQ(ReplacementOf(pName), Obj("Company Name", pk_TYPE_Field));
    EXPECT_EQ(Text(pWin, iRow, JnWinEntTmp::kOld), "Company Name");
}

TEST_F(EntTmpTest, AnUnknownFieldIsMadeOnlyWhenTheUserSaysYes)
{
    // This is the one test here that sets this option, and the one that scripts an answer to the
    // question about a missing field. The others save new names without one.
    JnIntOptions::SetIntOption(1, 1);
    JnWinEntTmp* pWin = Open();
    ASSERT_NE(pWin, nullptr);
    const int iRow = Row(pWin, "Customer Number");
    {
        ScriptedUi ui;
        ui.Message("'Field: Brand New' does not exist", IDNO);
        Type(pWin, iRow, "Brand New");
        // The save succeeds although the user said No: the refusal concerns the row, whose cell
        // goes back to its old text, and not the save as a whole. Pending at 0 shows that the
        // question was really asked.
        EXPECT_EQ(pWin->fSave(), 1);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(pk_TYPE_Field->FindObjectByObName("Brand New", nullptr, nullptr, -1, 0), nullptr);
    EXPECT_EQ(Text(pWin, iRow, JnWinEntTmp::kNew), "");
    EXPECT_EQ(Find(pCompany, pk_VERB_EntReplacesFld), nullptr);
    {
        ScriptedUi ui;
        ui.Message("'Field: Brand New' does not exist", IDYES);
        // The text has to be typed again, since the refusal above emptied the cell. The second
        // script belongs to this block, so the answers cannot mix.
        Type(pWin, iRow, "Brand New");
        EXPECT_EQ(pWin->fSave(), 1);
        EXPECT_EQ(ui.Pending(), 0);
    }
    JnObj* pMade = pk_TYPE_Field->FindObjectByObName("Brand New", nullptr, nullptr, -1, 0);
    ASSERT_NE(pMade, nullptr);
    EXPECT_EQ(ReplacementOf(pNumber), pMade);
}

TEST_F(EntTmpTest, ADottedNameMakesTheFirstFieldThenTheSecondWithinIt)
{
    JnWinEntTmp* pWin = Open();
    ASSERT_NE(pWin, nullptr);
    Type(pWin, Row(pWin, "Customer Number"), "Address.Street");
    EXPECT_EQ(pWin->fSave(), 1);
    JnObj* pAddress = pk_TYPE_Field->FindObjectByObName("Address", nullptr, nullptr, -1, 0);
    ASSERT_NE(pAddress, nullptr);
    // Street is looked up with Address as its scope. The replacement has to be this inner field,
    // not the Address that was made on the way to it.
    JnObj* pStreet = pk_TYPE_Field->FindObjectByObName("Street", pAddress, nullptr, -1, 0);
    ASSERT_NE(pStreet, nullptr);
    EXPECT_EQ(ReplacementOf(pNumber), pStreet);
}

TEST_F(EntTmpTest, ARowThatFailsHalfWayLeavesTheModelAsItWasAndGetsItsOldTextBack)
{
    JnWinEntTmp* pWin = Open();
    ASSERT_NE(pWin, nullptr);
    const int iRow = Row(pWin, "Customer Number");
    // The first part is made, the second is no name: the first goes again.
    Type(pWin, iRow, "Good.Ba|d");
    // A row that fails does not fail the save, so the result is 1 and the failure shows in the
    // cell, which is empty again. A save refused for staleness returns 0 instead.
    EXPECT_EQ(pWin->fSave(), 1);
    EXPECT_EQ(Text(pWin, iRow, JnWinEntTmp::kNew), "");
    JnObj* pGood = pk_TYPE_Field->FindObjectByObName("Good", nullptr, nullptr, -1, 0);
    // The lookup may still give an object for the undone first part. What counts is that it is not
    // stored, so both outcomes pass.
    EXPECT_TRUE(!pGood || !pGood->fIsStored());
    EXPECT_EQ(Find(pCompany, pk_VERB_EntReplacesFld), nullptr);
    EXPECT_EQ(pWin->fHasBeenChanged(), 0);
}

TEST_F(EntTmpTest, ADropFillsTheCellOfARowOfItsTypeAndAnyOtherBeeps)
{
    JnWinEntTmp* pWin = Open();
    ASSERT_NE(pWin, nullptr);
    const int iRow = Row(pWin, "Customer Number");
    QTableView* pView = pWin->Grid().Grid()->View();
    const QRect cell = pView->visualRect(pView->model()->index(iRow, 2));
    // The cell's rectangle is in the coordinates of the grid's viewport, while the drop takes a
    // point on the window's canvas. Without the mapping the point could fall on another row.
    const QPoint at = pView->viewport()->mapTo(pWin->CanvasHandle(), cell.center());
    const POINT pt{at.x(), at.y()};
    JnContainer<JnDragObject>* pDrag = pWin->rkGetDragObjects();
    ASSERT_NE(pDrag, nullptr);
    JnObj* pOther = Obj("Other", pk_TYPE_Entity);
    JnObj* pField = Obj("Company Number", pk_TYPE_Field);
    // The two objects above were made after the window opened. The refresh brings the window up to
    // date with the model, or the drop could be refused for staleness and not for its type.
    Command(pWin, kCmdRefresh);
    const int iChanges = mdl()->ChangeCount();
    ScriptedUi ui;
    pWin->AddDragObject(1, pOther);
    EXPECT_EQ(pWin->fCanDrop(pt), 0);
    EXPECT_EQ(pWin->fDrop(pt), 0);
    // One beep for the two calls: asking whether a drop is possible and trying it do not both
    // sound.
    EXPECT_EQ(ui.iBeeps, 1);
    // The dragged objects stay in the window's list after a refused drop. Left there, the entity
    // would be part of the next drop as well.
    pDrag->FlushData();
    pWin->AddDragObject(1, pField);
    EXPECT_EQ(pWin->fCanDrop(pt), 1);
    EXPECT_EQ(pWin->fDrop(pt), 1);
    EXPECT_EQ(Text(pWin, iRow, JnWinEntTmp::kNew), "Company Number");
    EXPECT_EQ(mdl()->ChangeCount(), iChanges) << "a drop writes nothing";
    pDrag->FlushData();
}

TEST_F(EntTmpTest, AStaleWindowRefusesDropsAndSavesAndADeletedTripleClosesIt)
{
    JnWinEntTmp* pWin = Open();
    ASSERT_NE(pWin, nullptr);
    const int iRow = Row(pWin, "Customer Number");
    // A new field of the template entity changes the model behind the open window, which is what
    // makes it stale.
    Trp(pCustomer, pk_VERB_EntHasFld, Obj("Customer Since", pk_TYPE_Field));
    MenuInitEvt init(pWin->GetMenu());
    pWin->MenuInit(init);
    EXPECT_STREQ(pWin->pszGetStatusText(), "Refresh required");
    Type(pWin, iRow, "Company Number");
    {
        ScriptedUi ui;
        // Here the save itself is refused and returns 0, before any row is tried; the typed
        // replacement must not reach the model.
        EXPECT_EQ(pWin->fSave(), 0);
        EXPECT_EQ(ui.iBeeps, 1);
        // Nor does it take a drop.
        QTableView* pView = pWin->Grid().Grid()->View();
        const QPoint at =
            pView->viewport()->mapTo(pWin->CanvasHandle(), pView->visualRect(pView->model()->index(iRow, 2)).center());
        pWin->AddDragObject(1, Obj("Company Number", pk_TYPE_Field));
        EXPECT_EQ(pWin->fDrop(POINT{at.x(), at.y()}), 0);
        // The count runs on in the same script: one beep from the refused save and one from the
        // refused drop.
        EXPECT_EQ(ui.iBeeps, 2);
        pWin->rkGetDragObjects()->FlushData();
    }
    EXPECT_EQ(Find(pCompany, pk_VERB_EntReplacesFld), nullptr);
    Command(pWin, kCmdRefresh);
    EXPECT_GE(Row(pWin, "Customer Since"), 0);
    pWin->MenuInit(init);
    EXPECT_STREQ(pWin->pszGetStatusText(), "");
    pIsA->UnStore();
    // The command comes after the triple is gone, and the window is judged only after it. It has
    // to close instead of working on a deleted triple.
    Command(pWin, kCmdSourceEntityAttributes);
    EXPECT_TRUE(pWin->fIsClosed());
}
