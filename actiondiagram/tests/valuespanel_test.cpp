// The field values panel on a field of the test model: the rows it shows and the type and
// length above them, literals edited in place and stored at OK with the checks of their
// literals, New, Delete and Edit Value, Assign Numbers, and a read-only field.
#include "actiondiagram/tests/adfixture.h"

#include "actiondiagram/actdiag/jnwinvaluespanel.h"

#include "repository/genobj/jngenfld.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnloadprop.h"
#include "resources/ids/genobj.h"
#include "resources/ids/largeprop.h"
#include "resources/ids/objdetails.h"
#include "resources/ids/ui/actiondiagram.h"
#include "testsupport/testapp.h"
#include "winbase/controls/rygridcontrol.h"

#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/ryresource.h"

#include <QAbstractItemModel>
#include <QTableView>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
// The recording callbacks with the object details the test plays.
class ValuesCallbacks : public RecordingCallbacks {
public:
    std::function<int(JnObj*)> fnDetails;
    std::vector<std::string> details;
    int fShowObjectDetails(JnObj* pObj, Window*) override
    {
        details.push_back(pObj->pszGetName());
        return fnDetails ? fnDetails(pObj) : 0;
    }
};

class ValuesPanelTest : public ADTest {
protected:
    void SetUp() override
    {
        ADTest::SetUp();
        TarnEnsureGuiTestApplication();
        RySetProgramDir(nullptr);
        m_pSaved = app.pkCallbacks;
        app.pkCallbacks = &m_callbacks;
        m_pUi = std::make_unique<ScriptedUi>();
        m_pCharacter = NewObj("Character", pk_TYPE_System);
    }
    void TearDown() override
    {
        m_pUi.reset();
        app.pkCallbacks = m_pSaved;
        ADTest::TearDown();
    }
    // A field of the type, with that length (0: none).
    JnObj* Field(const char* pszName, int iLength)
    {
        JnObj* p = NewObj(pszName, pk_TYPE_Field);
        NewTrp(p, pk_VERB_FldTypeSys, m_pCharacter);
        if (iLength) {
            const std::string strLength = std::to_string(iLength);
            NewTrp(p, pk_VERB_FldLengthNbr, NewObj(strLength.c_str(), pk_TYPE_Number));
        }
        return p;
    }
    // A value of the field with its literal; without the triple when fTriple is 0.
    JnObj* Value(JnObj* pField, const char* pszName, const char* pszLiteral, int fTriple = 1)
    {
        JnObj* p = NewObj(pszName, pk_TYPE_Value, pField);
        if (fTriple) NewTrp(pField, pk_VERB_FldValueVal, p);
        if (pszLiteral) {
            EXPECT_TRUE(p->SaveFromBuf(LP_VALUE, pszLiteral, static_cast<LONG>(std::strlen(pszLiteral))));
        }
        return p;
    }
    static std::string Literal(JnObj* pValue)
    {
        char* psz = pValue->LoadToBuf(LP_VALUE, 0);
        std::string str = psz ? psz : "";
        delete[] psz;
        return str;
    }
    // Runs the panel on the field; the script sees it while it is up.
    int Run(JnObj* pField, const std::function<void(JnWinValuesPanel&, RyDialogDriver&)>& fnScript)
    {
        int fShown = 0;
        m_pUi->Dialog(kDlgADFieldValues, [&](RyDialogDriver& d) {
            fShown = 1;
            fnScript(*static_cast<JnWinValuesPanel*>(d.Dialog()), d);
            if (!d.isEnded()) d.Press(IDCANCEL);
        });
        const int fUpdated = fADInvokeValuesPanel(nullptr, pField);
        EXPECT_TRUE(fShown);
        return fUpdated;
    }
    // Types the literal into the row's Literal cell, as the user edits it in place.
    static void EditLiteral(JnWinValuesPanel& panel, int iRow, const char* pszText)
    {
        QAbstractItemModel* pModel = panel.rkGetGrid().Grid()->View()->model();
        pModel->setData(pModel->index(iRow, 2), pszText, Qt::EditRole);
    }
    std::vector<int> Messages() { return m_callbacks.MessageIds(); }

    ValuesCallbacks m_callbacks;
    RyRepositoryDllCallbacks* m_pSaved = nullptr;
    std::unique_ptr<ScriptedUi> m_pUi;
    JnObj* m_pCharacter = nullptr;
};

using Rows = std::vector<std::pair<std::string, std::string>>;
} // namespace

// The values with a triple in the triples' order, then those without; the type, the length,
// the caption with the field's name; in-place edits reach the literals at OK.
TEST_F(ValuesPanelTest, ShowsTheValuesAndStoresEditedLiteralsAtOK)
{
    JnObj* pField = Field("Order Status", 1);
    JnObj* pOpen = Value(pField, "Open", "O");
    JnObj* pShipped = Value(pField, "Shipped", "S");
    JnObj* pLoose = Value(pField, "Cancelled", "C", 0);
    const int fUpdated = Run(pField, [&](JnWinValuesPanel& panel, RyDialogDriver& d) {
        EXPECT_EQ(std::string(d.Caption().c_str()), "Field Values Editor: Order Status");
        EXPECT_EQ(panel.TypeText(), "Character");
        EXPECT_EQ(panel.LengthText(), "1");
        EXPECT_EQ(panel.GridRows(), (Rows{{"Open", "O"}, {"Shipped", "S"}, {"Cancelled", "C"}}));
        for (int iId : std::vector<int>{IDOK, kCtlFieldValuesNew, kCtlFieldValuesAssign})
            EXPECT_TRUE(d.isEnabled(iId)) << iId;
        EditLiteral(panel, 1, "X");
        d.Press(IDOK);
    });
    EXPECT_EQ(fUpdated, 1);
    EXPECT_EQ(Literal(pOpen), "O");
    EXPECT_EQ(Literal(pShipped), "X");
    EXPECT_EQ(Literal(pLoose), "C");
    EXPECT_TRUE(Messages().empty());
}

// A literal longer than its row shows stays whole through an OK that did not touch it.
TEST_F(ValuesPanelTest, AnUntouchedLongLiteralStaysWhole)
{
    JnObj* pField = Field("Comment Code", 250);
    const std::string strLong(200, 'L');
    JnObj* pValue = Value(pField, "Long", strLong.c_str());
    JnObj* pShort = Value(pField, "Short", "S");
    Run(pField, [&](JnWinValuesPanel& panel, RyDialogDriver& d) {
        EXPECT_LT(panel.GridRows()[0].second.size(), strLong.size()) << "the row is cut";
        EditLiteral(panel, 1, "T");
        d.Press(IDOK);
    });
    EXPECT_EQ(Literal(pValue), strLong);
    EXPECT_EQ(Literal(pShort), "T");
}

// Cancel drops the edits; OK warns of empty and of equal literals (by case) but closes.
TEST_F(ValuesPanelTest, LiteralChecksAtOK)
{
    struct Case {
        const char* pszWhat;
        const char* pszFirst;
        const char* pszSecond;
        std::vector<int> messages;
    } cases[] = {
        {"different case", "A", "a", {}},
        {"equal", "A", "A", {kMsgDuplicateLiterals}},
        {"empty", "A", "", {kMsgNullLiterals}},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        JnObj* pField = Field(("Field " + std::to_string(++i)).c_str(), 2);
        Value(pField, "First", "1");
        JnObj* pSecond = Value(pField, "Second", "2");
        m_callbacks.messages.clear();
        Run(pField, [&](JnWinValuesPanel& panel, RyDialogDriver& d) {
            EditLiteral(panel, 0, c.pszFirst);
            EditLiteral(panel, 1, c.pszSecond);
            d.Press(IDOK);
        });
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_EQ(Literal(pSecond), c.pszSecond);
    }
    JnObj* pField = Field("Kept", 2);
    JnObj* pValue = Value(pField, "Only", "1");
    EXPECT_EQ(Run(pField,
                  [&](JnWinValuesPanel& panel, RyDialogDriver& d) {
                      EditLiteral(panel, 0, "9");
                      d.Press(IDCANCEL);
                  }),
              0);
    EXPECT_EQ(Literal(pValue), "1") << "cancelled";
}

// A literal the field's type does not read is refused where it is typed: the box names value,
// field and literal, the row shows the stored literal again and the panel stays up; what
// fits is stored. Hostile texts on a number, a date and a time, and forms that fit.
TEST_F(ValuesPanelTest, ALiteralItsFieldDoesNotReadIsRefusedAndThePanelStaysUp)
{
    JnObj* pNumeric = NewObj("Numeric", pk_TYPE_System);
    JnObj* pDate = NewObj("Date", pk_TYPE_System);
    JnObj* pTime = NewObj("Time", pk_TYPE_System);
    struct Case {
        JnObj* pType;
        int iLength;
        int iDecimals;
        const char* pszLiteral;
        int fStored;
    } cases[] = {
        {pNumeric, 5, 0, "1); DROP TABLE VICTIM; --", 0},
        {pNumeric, 5, 0, "1 $$; DROP TABLE VICTIM; $$", 0},
        {pNumeric, 5, 0, "1 -- x", 0},
        {pNumeric, 5, 2, "1.234", 0},
        {pNumeric, 3, 0, "1000", 0},
        {pNumeric, 5, 2, "-12.50", 1},
        {pNumeric, 3, 0, "999", 1},
        {pDate, 0, 0, "2030-12-31'); DROP TABLE VICTIM; --", 0},
        {pDate, 0, 0, "2030-12-31", 1},
        {pTime, 0, 0, "25:00:00", 0},
        {pTime, 0, 0, "23:59:59", 1},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszLiteral);
        JnObj* pField = NewObj(("Typed " + std::to_string(++i)).c_str(), pk_TYPE_Field);
        NewTrp(pField, pk_VERB_FldTypeSys, c.pType);
        if (c.iLength) NewTrp(pField, pk_VERB_FldLengthNbr, NewObj(std::to_string(c.iLength).c_str(), pk_TYPE_Number));
        if (c.iDecimals)
            NewTrp(pField, pk_VERB_FldDecimalNbr, NewObj(std::to_string(c.iDecimals).c_str(), pk_TYPE_Number));
        JnObj* pValue = Value(pField, "Kept", nullptr);
        m_callbacks.messages.clear();
        int fUpAfterOK = 0;
        Run(pField, [&](JnWinValuesPanel& panel, RyDialogDriver& d) {
            EditLiteral(panel, 0, c.pszLiteral);
            d.Press(IDOK);
            fUpAfterOK = !d.isEnded();
            if (fUpAfterOK) {
                EXPECT_EQ(panel.GridRows(), (Rows{{"Kept", ""}}));
            }
        });
        EXPECT_EQ(Literal(pValue), c.fStored ? c.pszLiteral : "");
        EXPECT_EQ(fUpAfterOK, !c.fStored);
        if (c.fStored) {
            EXPECT_TRUE(Messages().empty());
            continue;
        }
        ASSERT_EQ(Messages(), std::vector<int>{kMsgLiteralRefused});
        const std::string strText = m_callbacks.messages[0].strText;
        for (const std::string& strPart : {std::string("'Kept'"), "'" + std::string(pField->pszGetName()) + "'",
                                           "'" + std::string(c.pszLiteral) + "'"}) {
            EXPECT_NE(strText.find(strPart), std::string::npos) << strText;
        }
    }
}

// Assign Numbers numbers the rows; a number longer than the field stops it with W-GNL-1726,
// and on a field without length nothing changes.
TEST_F(ValuesPanelTest, AssignNumbers)
{
    struct Case {
        const char* pszWhat;
        int iLength;
        Rows rows;
        std::vector<int> messages;
    } cases[] = {
        {"long enough", 2, {{"A", "1"}, {"B", "2"}, {"C", "3"}}, {}},
        {"no length", 0, {{"A", "x"}, {"B", "y"}, {"C", "z"}}, {kMsgAssignedNumberTooLong}},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        JnObj* pField = Field(("Numbered " + std::to_string(++i)).c_str(), c.iLength);
        JnObj* pA = Value(pField, "A", "x");
        Value(pField, "B", "y");
        Value(pField, "C", "z");
        m_callbacks.messages.clear();
        Run(pField, [&](JnWinValuesPanel& panel, RyDialogDriver& d) {
            if (!c.iLength) {
                EXPECT_EQ(panel.LengthText(), RyResText(kTxtDetailsUndefined));
            }
            d.Press(kCtlFieldValuesAssign);
            EXPECT_EQ(panel.GridRows(), c.rows);
            EXPECT_EQ(Messages(), c.messages);
            d.Press(IDOK);
        });
        EXPECT_EQ(Literal(pA), c.rows[0].second);
    }
}

// New Value names the value by the first free number and opens its details: left unchanged,
// value and triple go again; changed, the value joins the rows as the last one. All 1000
// names taken: nothing happens.
TEST_F(ValuesPanelTest, NewValue)
{
    JnObj* pFresh = Field("Fresh", 1);
    m_callbacks.fnDetails = [](JnObj*) { return 0; };
    Run(pFresh, [&](JnWinValuesPanel& panel, RyDialogDriver& d) {
        d.Press(kCtlFieldValuesNew);
        EXPECT_TRUE(panel.GridRows().empty());
        d.Press(IDCANCEL);
    });
    EXPECT_EQ(m_callbacks.details, std::vector<std::string>{"**** New Value (000) ****"});
    EXPECT_EQ(pk_TYPE_Value->FindObject("**** New Value (000) ****", pFresh, nullptr, mdl().iGetGrpMdlId(), 0, 0),
              nullptr);
    JnContainer<JnObj> values;
    EXPECT_EQ(JnGenFld(pFresh, nullptr, 0, 0).iGetValues(values), 0) << "nor its triple";
    m_callbacks.details.clear();

    JnObj* pField = Field("Status", 1);
    Value(pField, "Open", "O");
    Value(pField, "**** New Value (000) ****", "N");
    m_callbacks.fnDetails = [](JnObj*) { return 0; };
    Run(pField, [&](JnWinValuesPanel& panel, RyDialogDriver& d) {
        d.Press(kCtlFieldValuesNew);
        EXPECT_EQ(panel.GridRows().size(), 2u);
        d.Press(IDCANCEL);
    });
    EXPECT_EQ(m_callbacks.details, std::vector<std::string>{"**** New Value (001) ****"});
    EXPECT_EQ(pk_TYPE_Value->FindObject("**** New Value (001) ****", pField, nullptr, mdl().iGetGrpMdlId(), 0, 0),
              nullptr)
        << "unchanged details: the value is gone";

    m_callbacks.details.clear();
    m_callbacks.fnDetails = [](JnObj* pValue) { return pValue->SaveFromBuf(LP_VALUE, "C", 1); };
    Run(pField, [&](JnWinValuesPanel& panel, RyDialogDriver& d) {
        d.Press(kCtlFieldValuesNew);
        const Rows rows = panel.GridRows();
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows.back(), (std::pair<std::string, std::string>{"**** New Value (001) ****", "C"}));
        EXPECT_EQ(panel.rkGetGrid().Row(), 2) << "the new row is current";
        d.Press(IDCANCEL);
    });
    JnObj* pNew = pk_TYPE_Value->FindObject("**** New Value (001) ****", pField, nullptr, mdl().iGetGrpMdlId(), 0, 0);
    ASSERT_NE(pNew, nullptr) << "made at once, whatever button ends the panel";

    JnObj* pFull = Field("Full", 3);
    char szName[64];
    for (int n = 0; n < 1000; ++n) {
        std::snprintf(szName, sizeof szName, "**** New Value (%3.3d) ****", n);
        NewObj(szName, pk_TYPE_Value, pFull);
    }
    m_callbacks.details.clear();
    Run(pFull, [&](JnWinValuesPanel& panel, RyDialogDriver& d) {
        const size_t nBefore = panel.GridRows().size();
        d.Press(kCtlFieldValuesNew);
        EXPECT_EQ(panel.GridRows().size(), nBefore);
        d.Press(IDCANCEL);
    });
    EXPECT_TRUE(m_callbacks.details.empty());
}

// Delete Value deletes the current row's value and makes the row before it current; Edit
// Value opens the current row's details and reloads; without a current row both do nothing.
TEST_F(ValuesPanelTest, DeleteAndEditValue)
{
    JnObj* pField = Field("Status", 1);
    Value(pField, "Open", "O");
    Value(pField, "Shipped", "S");
    Value(pField, "Closed", "C");
    m_callbacks.fnDetails = [](JnObj* pValue) { return pValue->SaveFromBuf(LP_VALUE, "E", 1); };
    Run(pField, [&](JnWinValuesPanel& panel, RyDialogDriver& d) {
        panel.rkGetGrid().ChangeCurrentIndex(-1);
        d.Press(kCtlFieldValuesEdit);
        d.Press(kCtlFieldValuesDelete);
        EXPECT_EQ(panel.GridRows().size(), 3u) << "no current row";
        panel.rkGetGrid().ChangeCurrentIndex(1);
        d.Press(kCtlFieldValuesEdit);
        EXPECT_EQ(panel.GridRows()[1], (std::pair<std::string, std::string>{"Shipped", "E"}));
        EXPECT_EQ(panel.rkGetGrid().Row(), 1);
        d.Press(kCtlFieldValuesDelete);
        EXPECT_EQ(panel.GridRows(), (Rows{{"Open", "O"}, {"Closed", "C"}}));
        EXPECT_EQ(panel.rkGetGrid().Row(), 0);
        d.Press(IDCANCEL);
    });
    EXPECT_EQ(m_callbacks.details, std::vector<std::string>{"Shipped"});
}

// A field that may not be edited shows its values; only Cancel and Help are offered.
TEST_F(ValuesPanelTest, AReadOnlyFieldOffersOnlyCancelAndHelp)
{
    JnObj* pField = Field("Status", 1);
    Value(pField, "Open", "O");
    // Not extracted into the local model.
    pField->SetNewObject(0);
    pField->fSetObjExtracted(0);
    Run(pField, [&](JnWinValuesPanel& panel, RyDialogDriver& d) {
        EXPECT_TRUE(panel.fIsReadOnly());
        EXPECT_EQ(std::string(d.Caption().c_str()),
                  std::string(RyResText(kTxtReadOnlyTag)) + " Field Values Editor: Status");
        EXPECT_EQ(panel.GridRows(), (Rows{{"Open", "O"}}));
        for (int iId : std::vector<int>{IDOK, kCtlFieldValuesAssign, kCtlFieldValuesNew, kCtlFieldValuesDelete,
                                        kCtlFieldValuesEdit})
            EXPECT_FALSE(d.isEnabled(iId)) << iId;
        EXPECT_TRUE(d.isEnabled(IDCANCEL));
        EXPECT_TRUE(d.isEnabled(IDHELP));
    });
}

// Without a field nothing is shown.
TEST_F(ValuesPanelTest, NothingWithoutAField) { EXPECT_EQ(fADInvokeValuesPanel(nullptr, nullptr), 0); }
