// The field values panel in the workbench started in process on a copy of the sample: the
// sample's order status opened from the object browser (Editor on a field), a literal edited
// in place and stored, and the model saved and opened again with it.
#include "program/tests/sample_fixture.h"

#include "actiondiagram/actdiag/jnwinvaluespanel.h"
#include "program/main/browser/jnwinobjectbrowser.h"
#include "program/main/jnwinmdi.h"

#include "platform/rygui/rywindow.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnloadprop.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/ui/actiondiagram.h"
#include "resources/ids/ui/toolbars.h"
#include "testsupport/scriptedui.h"
#include "winbase/controls/rygridcontrol.h"
#include "winbase/main/jnwinmdibase.h"

#include <QAbstractItemModel>
#include <QPixmap>
#include <QTableView>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {
JnWinObjectBrowser* pkBrowser(JnWinMDIBase* pFrame)
{
    for (JnWinPalette* p : pFrame->rkGetPaletteWins())
        if (auto* pBrowser = dynamic_cast<JnWinObjectBrowser*>(p)) return pBrowser;
    return nullptr;
}

JnObj* pkField(const char* pszName)
{
    for (JnObj* p : pk_TYPE_Field->Objects().Elements())
        if (p->pszGetName() && std::strcmp(p->pszGetName(), pszName) == 0) return p;
    return nullptr;
}

std::string Literal(JnObj* pValue)
{
    char* psz = pValue->LoadToBuf(LP_VALUE, 0);
    std::string str = psz ? psz : "";
    delete[] psz;
    return str;
}

// Editor (F9) on the field in the object browser's list of fields; 0 when it is not listed.
int fEditFieldInBrowser(JnWinMDIBase* pFrame, const char* pszField)
{
    JnWinObjectBrowser* pBrowser = pkBrowser(pFrame);
    if (!pBrowser || !pBrowser->fChoosePrimaryType(pk_TYPE_Field)) return 0;
    JnWinObjectBrowserBox& box = pBrowser->rkGetBox();
    JnBoxEntry* pEntry = nullptr;
    for (JnBoxEntry* p : box.rkGetTree())
        if (std::strcmp(p->pszGetName(), pszField) == 0) pEntry = p;
    if (!pEntry) return 0;
    box.SetCurrentSelected(pEntry);
    MenuInitEvt init(nullptr);
    pBrowser->Dispatch(init);
    MenuCommandEvt editor(kCmdEditor, 1);
    pBrowser->Dispatch(editor);
    return 1;
}
} // namespace

using ADValuesTest = SampleTest;

TEST_F(ADValuesTest, TheSamplesOrderStatusValuesEditedFromTheBrowser)
{
    ScriptedUi ui;
    {
        auto pApp = MakeApp({Model()});
        ASSERT_TRUE(pApp->InitInstance());
        JnWinMDIBase* pFrame = pApp->pkMainFrame;
        ASSERT_NE(pkField("Order Status"), nullptr);
        int fShown = 0;
        ui.Dialog(kDlgADFieldValues, [&](RyDialogDriver& d) {
            fShown = 1;
            auto* pPanel = static_cast<JnWinValuesPanel*>(d.Dialog());
            EXPECT_EQ(std::string(d.Caption().c_str()), "Field Values Editor: Order Status");
            EXPECT_EQ(pPanel->TypeText(), "Character");
            EXPECT_EQ(pPanel->LengthText(), "1");
            using Rows = std::vector<std::pair<std::string, std::string>>;
            EXPECT_EQ(pPanel->GridRows(), (Rows{{"Open", "O"}, {"Shipped", "S"}, {"Closed", "C"}}));
            // The user types a new literal into the Closed row's Literal cell.
            QAbstractItemModel* pModel = pPanel->rkGetGrid().Grid()->View()->model();
            pModel->setData(pModel->index(2, 2), "X", Qt::EditRole);
            QPixmap picture = d.Widget()->grab();
            EXPECT_TRUE(picture.save(QString::fromStdString(TarnPictureDir() + "/values-panel.png")));
            d.Press(IDOK);
        });
        ASSERT_TRUE(fEditFieldInBrowser(pFrame, "Order Status"));
        EXPECT_TRUE(fShown);
        EXPECT_EQ(ui.Pending(), 0);
        ASSERT_NE(static_cast<JnWinMDI*>(pFrame)->SaveLocalMDL(0, 0), 0);
        pApp->ExitInstance();
    }
    // Opened again, the literal stays.
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnObj* pAgain = pkField("Order Status");
    ASSERT_NE(pAgain, nullptr);
    std::vector<std::string> literals;
    for (JnObj* p : pk_TYPE_Value->Objects().Elements())
        if (p->pobjGetScope() == pAgain) literals.push_back(std::string(p->pszGetName()) + "=" + Literal(p));
    std::sort(literals.begin(), literals.end());
    EXPECT_EQ(literals, (std::vector<std::string>{"Closed=X", "Open=O", "Shipped=S"}));
    pApp->ExitInstance();
}
