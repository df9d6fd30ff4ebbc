// The call parameter dialog: the rows and caption it shows for a call, the mapping commands,
// what OK writes back (and when it writes nothing), local overrides of inherited calls, the
// variables tree, and commands without a usable selection.
#include "actiondiagram/tests/adfixture.h"

#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/funccall/jnadproccall.h"
#include "actiondiagram/funccall/jnadvarflden.h"
#include "actiondiagram/variable/ryvarlookup.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/metadata/jnmetatypes.h"
#include "winbase/utils/stock.h"
#include "resources/ids/ui/actiondiagram.h"
#include "resources/ids/winbase-dialogs.h"

#include "platform/rygui/rydraw.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"

#include <QDialog>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

#include <strings.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {
// Drives the modal call parameter dialog from scripts and then checks what it left on the call
// block. A test gives the called function its parameters with Input, the calling function its
// variables with Local, and makes the block with Call. Run then queues the script, constructs the
// dialog and returns whether the call needs an update. Scripts copy what they see into locals of
// the test, because the dialog is gone once Run returns; bindings and overrides are read from the
// block afterwards. The model has to be complete before Run, since the script works on the dialog
// built from it.
class ProcCallTest : public ADTreeTest {
protected:
    void SetUp() override
    {
        // The base comes first: the lines below already need the calling function, which this
        // class uses but does not make.
        ADTreeTest::SetUp();
        m_pCharacter = NewObj("Character", pk_TYPE_System);
        m_pLocal = NewObj("Local", pk_TYPE_System);
        m_pCalled = NewObj("Edit Customer", pk_TYPE_Function);
        m_pRoot = Root(m_pFunction);
    }
    void TearDown() override
    {
        // SortedFieldsOrdersTheRows ends with the setting at 1. It is kept outside the fixture
        // object, so without this reset a later test could get its rows in sorted order.
        SetDefault(RyResText(kTxtActionDiagramSection), kADSortedFieldsSetting, 0);
        delete VAR_TABLES;
        ADTreeTest::TearDown();
    }
    JnObj* Field(const char* pszName)
    {
        JnObj* p = NewObj(pszName, pk_TYPE_Field);
        NewTrp(p, pk_VERB_FldTypeSys, m_pCharacter);
        return p;
    }
    // Hangs the field on the called function, not on the caller. The order of these calls is the
    // parameter order that the unsorted grid is expected to keep.
    JnObj* Input(const char* pszName)
    {
        JnObj* p = Field(pszName);
        NewTrp(m_pCalled, pk_VERB_FncInputFld, p);
        return p;
    }
    // Gives the calling function a variable marked as Local and puts the fields into it. A field
    // may also be an input of the called function: the variables tree tests pass the same object
    // to both, so that the caller holds a field matching the parameter.
    void Local(const char* pszName, const std::vector<JnObj*>& fields)
    {
        JnObj* pVar = pobjRyHasOrCreateVariable(pszName);
        JnTriple* t = NewTrp(m_pFunction, pk_VERB_FncVariableVar, pVar);
        // The source here is the triple just made, not the variable: it is this function's use of
        // the variable that is marked Local.
        NewTrp(t, pk_VERB_TrpAsSys, m_pLocal);
        for (JnObj* p : fields) {
            JnTriple* f = NewTrp(m_pFunction, pk_VERB_FncLocalFld, p);
            // Again a triple on a triple: the field's link to the function names the variable that
            // holds it, and the field object itself stays free of it.
            NewTrp(f, pk_VERB_TrpForPflVar, pVar);
        }
    }
    // Adds a new call block under the root on each use. A test that needs a call without a called
    // function makes the block itself and leaves out SetBaseCalled.
    JnADFunctionCall* Call()
    {
        auto* p = static_cast<JnADFunctionCall*>(Child(m_pRoot, BLK_FUNCTIONCALL, m_pFunction));
        p->SetBaseCalled(m_pCalled);
        return p;
    }
    // Runs the dialog on the block; the script sees it while it is up (when it is expected).
    int Run(JnADBlock* pBlock, int fShowAlways, const std::function<void(JnADWinProcCallDialog&)>& fnScript,
            int fExpectShown = 1)
    {
        // Cleared on each run because some tests run the dialog more than once.
        m_fShown = 0;
        // The script has to be queued before the dialog is constructed, as the constructor does
        // not return until the dialog has closed. When no dialog is expected nothing is queued.
        if (fExpectShown)
            m_pUi->Dialog(kDlgADProcCall, [&](RyDialogDriver& d) {
                m_fShown = 1;
                auto* pDialog = dynamic_cast<JnADWinProcCallDialog*>(d.Dialog());
                // A failed ASSERT leaves only this lambda, not the test, which still goes on to
                // its own checks after Run.
                ASSERT_NE(pDialog, nullptr);
                fnScript(*pDialog);
                // A script that only reads may simply return; the dialog is then cancelled here,
                // as it would otherwise stay up and the constructor would not come back.
                if (!d.isEnded()) d.Press(IDCANCEL);
            });
        JnADWinProcCallDialog dialog(m_pFunction, nullptr, pBlock, fShowAlways);
        // A script still pending means that the expected dialog never came up.
        EXPECT_EQ(m_pUi->Pending(), 0);
        return dialog.NeedUpdate();
    }
    JnObj* m_pCharacter = nullptr;
    JnObj* m_pLocal = nullptr;
    JnObj* m_pCalled = nullptr;
    JnADBlock* m_pRoot = nullptr;
    int m_fShown = 0;
};
} // namespace

TEST_F(ProcCallTest, TheCaptionNamesTheCalledFunctionAndTheRowsItsInputs)
{
    Input("Customer Number");
    Input("Customer Name");
    JnADFunctionCall* pCall = Call();
    std::vector<std::string> rows;
    std::string strCaption;
    const int fUpdated = Run(pCall, 0, [&](JnADWinProcCallDialog& d) {
        rows = d.GridRows();
        strCaption = d.rkGetCaption().c_str();
        d.OKed();
    });
    EXPECT_TRUE(m_fShown);
    EXPECT_EQ(strCaption, std::string("Function: Edit Customer"));
    ASSERT_EQ(rows.size(), 2u);
    for (const std::string& str : rows) {
        // A row is three columns parted by tabs: a letter for the kind, the parameter and its
        // source. An input begins with "I", and a source beginning with "?" has nothing bound to
        // it.
        EXPECT_EQ(str.substr(0, 2), "I\t") << str;
        EXPECT_NE(str.find("\t?"), std::string::npos) << "unbound: " << str;
    }
    EXPECT_FALSE(fUpdated) << "OK without a change writes nothing";
}

TEST_F(ProcCallTest, ACallWithNothingToShowReturnsAtOnceUnlessAskedToShow)
{
    JnADFunctionCall* pCall = Call();
    for (int fShowAlways : {0, 1}) {
        // The placeholder row makes the empty check below meaningful: only a script that really
        // ran and read the grid can have removed it.
        std::vector<std::string> rows{"x"};
        // The flag is passed twice, once to the dialog and once as the expectation. With 0 no
        // script is queued and rows keeps its placeholder, so the rows are checked only with 1.
        EXPECT_FALSE(Run(
            pCall, fShowAlways, [&](JnADWinProcCallDialog& d) { rows = d.GridRows(); }, fShowAlways));
        EXPECT_EQ(m_fShown, fShowAlways);
        if (fShowAlways) {
            EXPECT_TRUE(rows.empty());
        }
    }
}

TEST_F(ProcCallTest, ACallWithoutCalledFunctionShowsUndefinedAndAnEmptyGrid)
{
    // Made without Call, so that no called function is set on the block.
    auto* pCall = static_cast<JnADFunctionCall*>(Child(m_pRoot, BLK_FUNCTIONCALL, m_pFunction));
    std::string strCaption;
    std::vector<std::string> rows{"x"};
    EXPECT_FALSE(Run(pCall, 1, [&](JnADWinProcCallDialog& d) {
        strCaption = d.rkGetCaption().c_str();
        rows = d.GridRows();
    }));
    EXPECT_EQ(strCaption, "Undefined");
    EXPECT_TRUE(rows.empty());
}

// Without a usable selection the commands beep and change nothing.
TEST_F(ProcCallTest, CommandsWithoutAUsableSelectionBeepAndChangeNothing)
{
    // The called function has no inputs here, so neither the grid nor the variables tree has
    // anything to select. That is also why the run below must ask for the dialog to be shown.
    JnADFunctionCall* pCall = Call();
    Run(pCall, 1, [&](JnADWinProcCallDialog& d) {
        const std::vector<std::pair<const char*, std::function<void()>>> commands = {
            {"Clear Mapping", [&] { d.fCommand(kCtlProcCallClear); }},
            {"Add Variable", [&] { d.fCommand(kCtlProcCallAddVar); }},
            {"Remove Variable", [&] { d.fCommand(kCtlProcCallRemoveVar); }},
        };
        for (const auto& [pszName, fn] : commands) {
            // Counted afresh for each command, so that each must beep exactly once.
            const int iBeeps = m_pUi->iBeeps;
            fn();
            EXPECT_EQ(m_pUi->iBeeps, iBeeps + 1) << pszName;
            EXPECT_FALSE(d.fIsChanged()) << pszName;
        }
    });
}

// Clear Mapping leaves the parameter unassigned, shown without brackets; the details say so;
// OK stores the binding with the call.
TEST_F(ProcCallTest, ClearMappingShowsUnassignedInTheDetailsAndOKStoresIt)
{
    Input("Customer Number");
    JnADFunctionCall* pCall = Call();
    std::string strDetails, strShown, strRow;
    const int fUpdated = Run(pCall, 0, [&](JnADWinProcCallDialog& d) {
        // The mapping commands work on the current row, so one is chosen first.
        d.rkGetGrid().ChangeCurrentIndex(0);
        d.fCommand(kCtlProcCallClear);
        EXPECT_TRUE(d.fIsChanged());
        strRow = d.GridRows().at(0);
        // The details dialog is modal as well: its script must be waiting before the command that
        // opens it.
        m_pUi->Dialog(kDlgADMappingDetails, [&](RyDialogDriver& m) {
            strShown = m.Text(kCtlMappingDetailsText).str();
            m.Press(IDOK);
        });
        d.fCommand(kCtlProcCallDetails);
        strDetails = d.rkGetLastDetails().c_str();
        d.OKed();
    });
    EXPECT_TRUE(fUpdated);
    EXPECT_EQ(strRow.find('['), std::string::npos) << strRow;
    // The parameter as the grid names it.
    const size_t iTo = strDetails.find("To:\r\n  "), iFrom = strDetails.find("\r\nFrom:\r\n  UNASSIGNED ???\r\n");
    // rfind with position 0 matches only at the start of the text.
    EXPECT_EQ(strDetails.rfind("Type: Input\r\n", 0), 0u) << strDetails;
    ASSERT_NE(iFrom, std::string::npos) << strDetails;
    // Searches just the part between "To:" and "From:", so a name appearing elsewhere in the text
    // would not do.
    EXPECT_NE(strDetails.substr(iTo, iFrom - iTo).find("Customer Number"), std::string::npos) << strDetails;
    EXPECT_NE(strShown.find("UNASSIGNED ???"), std::string::npos) << strShown;
    JnContainer<JnADBind>* pBindings = pCall->pkGetBinding(1, 0);
    ASSERT_NE(pBindings, nullptr);
    ASSERT_EQ(pBindings->iGetLength(), 1);
    // Clearing is a choice of its own: it is stored as one explicit binding rather than as an
    // empty list.
    EXPECT_FALSE(pBindings->PeekHead()->rfImplicit());
}

// Map Parameter takes a value of the parameter's field from the field dialog.
TEST_F(ProcCallTest, MapParameterTakesTheFieldDialogsChoice)
{
    JnObj* pStatus = Input("Status");
    JnObj* pOpen = NewObj("Open", pk_TYPE_Value, pStatus);
    NewTrp(pStatus, pk_VERB_FldValueVal, pOpen);
    JnADFunctionCall* pCall = Call();
    std::string strRow;
    const int fUpdated = Run(pCall, 0, [&](JnADWinProcCallDialog& d) {
        d.rkGetGrid().ChangeCurrentIndex(0);
        m_pUi->Dialog(kDlgADSelectField, [&](RyDialogDriver& f) {
            auto* pField = dynamic_cast<JnADWinFieldDialog*>(f.Dialog());
            ASSERT_NE(pField, nullptr);
            JnBoxEntry* pTop = pField->rkGetBox().rkGetTree().PeekHead();
            ASSERT_NE(pTop, nullptr);
            pField->rkGetBox().Draw(pTop);
            // Entries are compared by object, not by name, so exactly the value made above is
            // selected.
            for (JnBoxEntry* p : pTop->rkGetNextLevel())
                if (static_cast<JnADVarFldEntry*>(p)->pkGetToken()->pobjGetObject() == pOpen)
                    pField->rkGetBox().SetCurrentSelected(p);
            // The picture has to be taken before OKed closes the dialog.
            EXPECT_TRUE(
                f.Dialog()->Dialog()->grab().save(QString::fromStdString(TarnPictureDir() + "/ad-select-field.png")));
            pField->OKed();
        });
        d.fCommand(kCtlProcCallMap);
        strRow = d.GridRows().at(0);
        // The dialog opens at a size that shows its grid and its variables tree.
        QWidget* pGrid = d.rkGetGrid().ControlHandle();
        ASSERT_NE(pGrid, nullptr);
        EXPECT_GT(pGrid->width(), 200);
        EXPECT_GT(pGrid->height(), 40);
        EXPECT_TRUE(
            d.Dialog()->grab().save(QString::fromStdString(TarnPictureDir() + "/ad-call-parameters-dialog.png")));
        d.OKed();
    });
    EXPECT_TRUE(fUpdated);
    EXPECT_NE(strRow.find("Open"), std::string::npos) << strRow;
    // Brackets mark a default mapping; a source chosen by hand is shown without them.
    EXPECT_EQ(strRow.find('['), std::string::npos) << strRow;
    JnContainer<JnADBind>* pBindings = pCall->pkGetBinding(1, 0);
    ASSERT_NE(pBindings, nullptr);
    ASSERT_EQ(pBindings->iGetLength(), 1);
    EXPECT_EQ(pBindings->PeekHead()->rArgument().pobjGetObject(), pOpen);
}

// With "Sorted Fields" on the rows come in case-insensitive order of parameter name,
// otherwise in the called function's order.
TEST_F(ProcCallTest, SortedFieldsOrdersTheRows)
{
    // The inputs are deliberately out of alphabetical order: were they made in sorted order, the
    // two passes could not be told apart.
    Input("beta");
    Input("Alpha");
    Input("gamma");
    JnADFunctionCall* pCall = Call();
    for (int fSorted : {0, 1}) {
        SetDefault(RyResText(kTxtActionDiagramSection), kADSortedFieldsSetting, fSorted);
        std::vector<std::string> names;
        Run(pCall, 0, [&](JnADWinProcCallDialog& d) {
            for (const std::string& str : d.GridRows()) {
                // Cuts out the second column. In "D\tAmount   \tTotal" the first tab is at 1, so i
                // is 2; the next tab is at 11, which gives the 9 characters "Amount   ", padding
                // included.
                const size_t i = str.find('\t') + 1;
                names.push_back(str.substr(i, str.find('\t', i) - i));
            }
        });
        ASSERT_EQ(names.size(), 3u) << fSorted;
        std::vector<std::string> sorted = names;
        std::stable_sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
            return strcasecmp(a.c_str(), b.c_str()) < 0;
        });
        // Checks both ways: with the setting off the rows must differ from the sorted list, with
        // it on they must equal it.
        EXPECT_EQ(names == sorted, fSorted != 0) << names[0] << ";" << names[1] << ";" << names[2];
    }
}

// An edit of an inherited call is stored as the function's local override; the inherited
// block keeps its bindings. Local Override cleared and OK removes the override again.
TEST_F(ProcCallTest, AnInheritedCallIsEditedAsALocalOverride)
{
    Input("Customer Number");
    JnADFunctionCall* pCall = Call();
    pCall->rfInherited() = 1;
    EXPECT_TRUE(Run(pCall, 0, [&](JnADWinProcCallDialog& d) {
        d.rkGetGrid().ChangeCurrentIndex(0);
        d.fCommand(kCtlProcCallClear);
        // The script never touches the box: the first edit of an inherited call ticks it.
        EXPECT_TRUE(d.rkGetOverrideBox().isChecked());
        d.OKed();
    }));
    ASSERT_TRUE(pCall->fHasLocalOverride());
    // No container and an empty one both count as untouched.
    JnContainer<JnADBind>* pOwn = pCall->pkGetBinding(1, 0);
    EXPECT_TRUE(!pOwn || pOwn->iGetLength() == 0) << "the inherited block is left as it was";

    EXPECT_TRUE(Run(pCall, 0, [&](JnADWinProcCallDialog& d) {
        EXPECT_TRUE(d.rkGetOverrideBox().isChecked());
        d.fCommand(kCtlProcCallOverride);
        EXPECT_TRUE(d.fIsShowInherited());
        EXPECT_FALSE(d.rkGetOverrideBox().isChecked());
        // No binding is edited in this run, yet it reports an update, because dropping the
        // override is itself a change.
        d.OKed();
    }));
    EXPECT_FALSE(pCall->fHasLocalOverride());
}

// The variables tree: the called function's inputs; Add Variable binds caller variables to
// one as a whole, Remove Variable takes one away again.
TEST_F(ProcCallTest, WholeVariableBindingsInTheTree)
{
    JnObj* pNumber = Input("Customer Number");
    Local("Customer", {pNumber});
    JnADFunctionCall* pCall = Call();
    // -1 shows that the script never got as far as counting, which 0 could not.
    int nChildren = -1, nAfter = -1;
    std::string strDefaulted, strCleared;
    Run(pCall, 0, [&](JnADWinProcCallDialog& d) {
        JnBoxEntry* pTop = d.rkGetVarBox().rkGetTree().PeekHead();
        ASSERT_NE(pTop, nullptr);
        EXPECT_FALSE(pTop->fGetCanExpand());
        d.rkGetVarBox().SetCurrentSelected(pTop);
        m_pUi->Dialog(kDlgADSelectVariable, [&](RyDialogDriver& f) {
            auto* pField = dynamic_cast<JnADWinFieldDialog*>(f.Dialog());
            ASSERT_NE(pField, nullptr);
            for (JnBoxEntry* p : pField->rkGetBox().rkGetTree()) {
                const std::string str = p->pszGetName();
                if (str.find("Customer") != std::string::npos) pField->rkGetBox().SetCurrentSelected(p);
            }
            pField->OKed();
        });
        d.fCommand(kCtlProcCallAddVar);
        EXPECT_TRUE(d.fIsChanged());
        // The top entry is fetched again after a command that changes the tree, instead of relying
        // on the earlier pointer.
        pTop = d.rkGetVarBox().rkGetTree().PeekHead();
        nChildren = pTop->rkGetNextLevel().iGetLength();
        EXPECT_TRUE(d.GridRows().size() == 1u) << "whole-variable bindings stay out of the grid";
        // Default Mapping maps the field the whole-variable binding covers, shown in brackets.
        d.fCommand(kCtlProcCallDefault);
        strDefaulted = d.GridRows().at(0);
        d.rkGetGrid().ChangeCurrentIndex(0);
        d.fCommand(kCtlProcCallClear);
        strCleared = d.GridRows().at(0);
        // Without exactly one child there is nothing sure to select below. The script stops, and
        // the checks after Run report the count.
        if (nChildren != 1) return;
        d.rkGetVarBox().SetCurrentSelected(pTop->rkGetNextLevel().PeekHead());
        d.fCommand(kCtlProcCallRemoveVar);
        pTop = d.rkGetVarBox().rkGetTree().PeekHead();
        nAfter = pTop->rkGetNextLevel().iGetLength();
        EXPECT_FALSE(pTop->fGetCanExpand());
    });
    EXPECT_EQ(nChildren, 1);
    EXPECT_EQ(nAfter, 0);
    EXPECT_NE(strDefaulted.find("\t["), std::string::npos) << strDefaulted;
    EXPECT_EQ(strCleared.find('['), std::string::npos) << strCleared;
}

TEST_F(ProcCallTest, TheDetailsTextOfARow)
{
    // The cases cover a padded parameter name, which loses its trailing blanks, a bracketed
    // source, which is kept as it is, and a source starting with "?", which becomes the unassigned
    // text whatever follows.
    const struct {
        const char* pszRow;
        const char* pszText;
    } cases[] = {
        {"D\tAmount   \tTotal", "Type: Dual\r\nTo:\r\n  Amount\r\nFrom:\r\n  Total\r\n"},
        {"I\tName\t[Local/Name]", "Type: Input\r\nTo:\r\n  Name\r\nFrom:\r\n  [Local/Name]\r\n"},
        {"I\tName\t?Name", "Type: Input\r\nTo:\r\n  Name\r\nFrom:\r\n  UNASSIGNED ???\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(std::string(ADMappingDetailsText(c.pszRow).c_str()), c.pszText) << c.pszRow;
}

// The variables tree shows each entry's picture: the called function's input and the caller
// variable bound to it, each drawn as the tree box draws it, leave pixels in the icon's cell
// besides the background and the tree's dotted lines.
TEST_F(ProcCallTest, TheVariablesTreeShowsAnIconForEachEntry)
{
    // The program's stock of brushes and icon strips, as the program makes it when it starts.
    struct Stock {
        // Tied to an object's lifetime, so the stock is there for the whole run and is released
        // even when an assertion leaves the test early.
        Stock() { InitStock(); }
        ~Stock() { DeleteStock(); }
    } stock;
    JnObj* pNumber = Input("Customer Number");
    Local("Customer", {pNumber});
    JnADFunctionCall* pCall = Call();
    std::vector<std::string> checked;
    Run(pCall, 0, [&](JnADWinProcCallDialog& d) {
        JnADWinVarBox& box = d.rkGetVarBox();
        JnBoxEntry* pTop = box.rkGetTree().PeekHead();
        ASSERT_NE(pTop, nullptr);
        box.SetCurrentSelected(pTop);
        m_pUi->Dialog(kDlgADSelectVariable, [&](RyDialogDriver& f) {
            auto* pField = dynamic_cast<JnADWinFieldDialog*>(f.Dialog());
            ASSERT_NE(pField, nullptr);
            for (JnBoxEntry* p : pField->rkGetBox().rkGetTree())
                if (std::string(p->pszGetName()).find("Customer") != std::string::npos)
                    pField->rkGetBox().SetCurrentSelected(p);
            pField->OKed();
        });
        d.fCommand(kCtlProcCallAddVar);
        pTop = box.rkGetTree().PeekHead();
        ASSERT_NE(pTop, nullptr);
        ASSERT_EQ(pTop->rkGetNextLevel().iGetLength(), 1);
        for (JnBoxEntry* pEntry : {pTop, pTop->rkGetNextLevel().PeekHead()}) {
            SCOPED_TRACE(pEntry->pszGetName());
            const int iHeight = box.iGetItemHeight();
            QImage image(240, iHeight, QImage::Format_RGB32);
            // White is the colour the count below takes as undrawn.
            image.fill(Qt::white);
            RyDC dc(&image);
            // The zeroed structure leaves the item state empty, so the entry is drawn unselected
            // and no highlight can fill the cell and pass for an icon.
            DRAWITEMSTRUCT draw{};
            draw.itemAction = ODA_DRAWENTIRE;
            draw.hDC = &dc;
            draw.rcItem = RECT{0, 0, 240, iHeight};
            draw.itemData = reinterpret_cast<uintptr_t>(pEntry);
            box.OwnerDraw(&draw);
            // The cell: past the indentation, the expander's column and the gaps.
            const int x0 = 22 + 18 * pEntry->iIndent(), y0 = (iHeight - 16) / 2 + 1, iMiddle = iHeight / 2;
            // Counts the cell's pixels that are not white. At indent 0 the cell spans x 22 to 37,
            // at indent 1 x 40 to 55. With a height of 20 it starts at y 3, and row 10 is left out
            // because the horizontal dotted line runs there. The limit on y keeps the loop inside
            // the image: at height 16 the cell would end one row below it. A vertical line one
            // pixel wide adds at most 16, so more than 16 takes an icon.
            int nDrawn = 0;
            for (int y = y0; y < std::min(iHeight, y0 + 16); ++y)
                for (int x = x0; x < x0 + 16; ++x) nDrawn += y != iMiddle && image.pixel(x, y) != qRgb(255, 255, 255);
            // The dotted line down to an opened entry's children crosses the cell's lower half.
            EXPECT_GT(nDrawn, 16) << "the icon's cell is empty";
            checked.push_back(pEntry->pszGetName());
        }
    });
    // A failed ASSERT ends only the script, so this confirms that both entries were reached.
    EXPECT_EQ(checked.size(), 2u);
}
