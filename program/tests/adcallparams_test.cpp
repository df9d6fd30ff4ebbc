// The call parameter dialog on the sample's "Edit Order" and its call of "Edit Customer", in
// the workbench started in process: the caption and the bound row, the row cleared, a whole
// variable added and the default mapping it gives in brackets, the details of an unbound row,
// and a Local field chosen through the field dialog that OK stores in the call.
#include "program/tests/sample_fixture.h"

#include "program/tests/adeditor_walk.h"

#include "actiondiagram/actdiag/jnadtextitem.h"
#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/funccall/jnadproccall.h"
#include "actiondiagram/funccall/jnadvarflden.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "resources/ids/ui/actiondiagram.h"
#include "testsupport/scriptedui.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <cstdio>
#include <string>
#include <vector>

namespace {
using namespace adwalk;

std::string StatementText(JnADBlock* pBlock)
{
    char sz[512] = "";
    pBlock->pszGetStatementText(sz, sizeof sz);
    return sz;
}

using ADCallParametersTest = SampleTest;
} // namespace

TEST_F(ADCallParametersTest, EditOrdersCallOfEditCustomerIsMappedThroughTheDialogsAndOKStoresIt)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    Command(*pEditor, kCmdADDepthAll);
    JnADFunctionCall* pCall = nullptr;
    int iLine = -1;
    JnADTextItemList& lines = pEditor->rkGetLines();
    for (int i = 0; i < lines.iGetLength() && !pCall; ++i)
        if (JnADBlock* p = lines.pkGet(i)->pkGetBlock(); p && !lines.pkGet(i)->fIsClosing() &&
                                                         p->eGetKind() == BLK_FUNCTIONCALL &&
                                                         StatementText(p).find("Edit Customer") != std::string::npos) {
            pCall = static_cast<JnADFunctionCall*>(p);
            iLine = i;
        }
    ASSERT_NE(pCall, nullptr);
    SelectLine(*pEditor, iLine);
    JnObj* pNumber = pk_TYPE_Field->FindObjectByObName("Customer Number", nullptr, nullptr, -1, 0);
    ASSERT_NE(pNumber, nullptr);

    std::string strCaption, strCleared, strDefaulted, strDetails, strMapped;
    std::vector<std::string> rows, variables, fields;
    ScriptedUi ui;
    ui.Dialog(kDlgADProcCall, [&](RyDialogDriver& d) {
        auto* pDialog = dynamic_cast<JnADWinProcCallDialog*>(d.Dialog());
        ASSERT_NE(pDialog, nullptr);
        strCaption = d.Caption().c_str();
        rows = pDialog->GridRows();
        // The sample passes the Local customer number; the row cleared first is unbound.
        pDialog->rkGetGrid().ChangeCurrentIndex(0);
        pDialog->fCommand(kCtlProcCallClear);
        strCleared = pDialog->GridRows().at(0);
        // A whole variable of the caller for the called function's input: the default
        // mapping then fills the field it covers, in brackets.
        JnBoxEntry* pTop = pDialog->rkGetVarBox().rkGetTree().PeekHead();
        ASSERT_NE(pTop, nullptr);
        pDialog->rkGetVarBox().SetCurrentSelected(pTop);
        ui.Dialog(kDlgADSelectVariable, [&](RyDialogDriver& f) {
            auto* pField = dynamic_cast<JnADWinFieldDialog*>(f.Dialog());
            ASSERT_NE(pField, nullptr);
            for (JnBoxEntry* p : pField->rkGetBox().rkGetTree()) {
                variables.push_back(p->pszGetName());
                if (std::string(p->pszGetName()) == "Local") pField->rkGetBox().SetCurrentSelected(p);
            }
            pField->OKed();
        });
        pDialog->fCommand(kCtlProcCallAddVar);
        pDialog->fCommand(kCtlProcCallDefault);
        strDefaulted = pDialog->GridRows().at(0);
        // The row unbound, its details.
        pDialog->rkGetGrid().ChangeCurrentIndex(0);
        pDialog->fCommand(kCtlProcCallClear);
        ui.Dialog(kDlgADMappingDetails, [&](RyDialogDriver& m) { m.Press(IDOK); });
        pDialog->fCommand(kCtlProcCallDetails);
        strDetails = pDialog->rkGetLastDetails().c_str();
        // Map Parameter: the Local variable's Customer Number chosen in the field dialog.
        ui.Dialog(kDlgADSelectField, [&](RyDialogDriver& f) {
            auto* pField = dynamic_cast<JnADWinFieldDialog*>(f.Dialog());
            ASSERT_NE(pField, nullptr);
            for (JnBoxEntry* p : pField->rkGetBox().rkGetTree()) {
                if (std::string(p->pszGetName()) != "Local") continue;
                pField->rkGetBox().Draw(p);
                for (JnBoxEntry* pChild : p->rkGetNextLevel()) {
                    fields.push_back(pChild->pszGetName());
                    auto* pEntry = static_cast<JnADVarFldEntry*>(pChild);
                    if (pEntry->pkGetToken() && pEntry->pkGetToken()->pobjGetObject() == pNumber)
                        pField->rkGetBox().SetCurrentSelected(pChild);
                }
            }
            EXPECT_TRUE(
                f.Dialog()->Dialog()->grab().save(QString::fromStdString(TarnPictureDir() + "/ad-select-field.png")));
            pField->OKed();
        });
        pDialog->fCommand(kCtlProcCallMap);
        strMapped = pDialog->GridRows().at(0);
        QWidget* pWidget = d.Widget();
        pWidget->resize(640, 320);
        EXPECT_TRUE(pWidget->grab().save(QString::fromStdString(TarnPictureDir() + "/ad-call-parameters.png")));
        pDialog->OKed();
    });
    Command(*pEditor, kCmdADBlockProperties);
    EXPECT_EQ(ui.Pending(), 0);
    std::string strVariables, strFields;
    for (const std::string& s : variables) strVariables += s + "; ";
    for (const std::string& s : fields) strFields += s + "; ";
    EXPECT_EQ(strCaption.rfind("Function: ", 0), 0u) << strCaption;
    EXPECT_NE(strCaption.find("Edit Customer"), std::string::npos) << strCaption;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].rfind("I\t", 0), 0u) << rows[0];
    EXPECT_NE(rows[0].find("\tLocal<Customer Number>"), std::string::npos) << rows[0];
    EXPECT_EQ(strCleared.find("Local<"), std::string::npos) << strCleared;
    EXPECT_NE(strDefaulted.find("\t[Local<Customer Number>]"), std::string::npos)
        << strDefaulted << " / " << strVariables;
    EXPECT_NE(strDetails.find("From:\r\n  UNASSIGNED ???"), std::string::npos) << strDetails;
    EXPECT_NE(strMapped.find("\tLocal<Customer Number>"), std::string::npos) << strMapped << " / " << strFields;
    EXPECT_EQ(strMapped.find('['), std::string::npos) << strMapped;
    // OK stored the choice in the call, as a binding the user gave.
    JnContainer<JnADBind>* pBindings = pCall->pkGetBinding(1, 0);
    ASSERT_NE(pBindings, nullptr);
    JnADBind* pStored = nullptr;
    for (JnADBind* p : *pBindings)
        if (!p->rfWholeVariable()) pStored = p;
    ASSERT_NE(pStored, nullptr);
    EXPECT_EQ(pStored->rArgument().pobjGetObject(), pNumber);
    EXPECT_FALSE(pStored->rfImplicit());
    EXPECT_TRUE(pEditor->fHasBeenChanged());
}
