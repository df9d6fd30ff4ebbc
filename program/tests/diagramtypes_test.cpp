// The Diagram Types window opened from the group model window, in the started program on a
// copy of the sample logged in by File > Login: types added, changed and deleted through the
// Add Diagram Type dialog, their blank-encoded descriptions with the default layer names, the
// refused names, and the commands a user who may not change the tables sees.
#include "program/main/diagtype/jnwindiagramtype.h"
#include "program/main/users/jnwingrpmdlwin.h"
#include "program/tests/sample_fixture.h"

#include "platform/rygui/rymenu.h"
#include "platform/rygui/ryscriptmodal.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/utils/jnapplication.h"
#include "resources/ryresids.h"
#include "testsupport/scriptedui.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/error/errstore.h"
#include "winbase/main/jnwinmdibase.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
class DiagramTypesTest : public LoggedInSampleTest {
protected:
    static void Command(Window& win, int iId)
    {
        MenuCommandEvt evt(iId, 0);
        win.Dispatch(evt);
    }
    static JnWinDiagramType* Open(JnWinGrpMdlWin& grpWin)
    {
        Command(grpWin, kCmdDiagramTypes);
        JnWinDiagramType* pFound = nullptr;
        for (JnWinGrpMdlChildWin* p : grpWin.rkGetChildren())
            if (auto* pWin = dynamic_cast<JnWinDiagramType*>(p)) pFound = pWin;
        return pFound;
    }
    struct Entry {
        const char* pszName;
        const char* pszDescription;
        std::vector<const char*> layers;
    };
    // Add Diagram Type (or Change on the current row) filled in; whether the dialog ended.
    static bool EditType(JnWinDiagramType& win, int iCommand, const Entry& e,
                         std::vector<std::string>* pShown = nullptr)
    {
        bool fEnded = false;
        ScriptedUi ui;
        ui.Dialog(kDlgAddDiagramType, [&](RyDialogDriver& d) {
            if (pShown)
                for (int iId : {kCtlDiagramTypeName, kCtlDiagramTypeDescription, kCtlDiagramTypeLayer1,
                                kCtlDiagramTypeLayer2, kCtlDiagramTypeLayer3, kCtlDiagramTypeLayer4})
                    pShown->emplace_back(d.Text(iId).c_str());
            d.Type(kCtlDiagramTypeName, e.pszName);
            if (e.pszDescription) d.Type(kCtlDiagramTypeDescription, e.pszDescription);
            const int ids[] = {kCtlDiagramTypeLayer1, kCtlDiagramTypeLayer2, kCtlDiagramTypeLayer3,
                               kCtlDiagramTypeLayer4};
            for (size_t i = 0; i < e.layers.size() && i < 4; ++i) d.Type(ids[i], e.layers[i]);
            d.Press(IDOK);
            fEnded = d.isEnded();
            if (!fEnded) d.Press(IDCANCEL);
        });
        Command(win, iCommand);
        EXPECT_EQ(ui.Pending(), 0);
        return fEnded;
    }
    static JnDiagramType* TypeNamed(JnWinDiagramType& win, const char* pszName)
    {
        for (JnDiagramType* p : win.Types())
            if (std::string(p->pszGetSimpleName()) == pszName) return p;
        return nullptr;
    }
    static int Row(JnWinHgrid& grid, void* pItem)
    {
        for (int i = 0; i < grid.GetCount(); ++i) {
            grid.ChangeCurrentIndex(i);
            if (grid.GetCurrentItem() == pItem) return i;
        }
        return -1;
    }
    int LastError() const { return m_pApp->pkErrStore->GetLastErrorId(); }
};

// A type added with blanks in its description and layer names keeps them, blank-encoded, and an
// empty layer name comes back as one blank; the abbreviations are the defaults. Change shows
// them again and renames the type; Delete takes it out of the group model's types.
TEST_F(DiagramTypesTest, ATypeKeepsItsDescriptionAndLayerNamesAndIsChangedAndDeleted)
{
    JnWinGrpMdlWin* pGrpWin = Start();
    ASSERT_NE(pGrpWin, nullptr);
    JnWinDiagramType* pWin = Open(*pGrpWin);
    ASSERT_NE(pWin, nullptr);
    EXPECT_EQ(pWin->GetCaption().str(), "Diagram Types");
    ASSERT_NE(TypeNamed(*pWin, "Entity Diagram"), nullptr);
    EXPECT_NE(Row(pWin->Grid(), TypeNamed(*pWin, "Entity Diagram")), -1);

    std::vector<std::string> shown;
    ASSERT_TRUE(EditType(*pWin, kCmdDiagramTypeAdd,
                         {"Order Flow", "How orders flow", {"Order Entities", "", "Key Fields", "Side Notes"}},
                         &shown));
    // A new type's layer edits show the default names.
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[2], "Layer 1");
    EXPECT_EQ(shown[5], "Layer 4");
    JnDiagramType* pType = TypeNamed(*pWin, "Order Flow");
    ASSERT_NE(pType, nullptr);
    EXPECT_EQ(std::string(pType->pszGetDescription()),
              "\v How\borders\bflow \v Order\bEntities \v \b \v Key\bFields \v Side\bNotes \v 1 \v 2 \v 3 \v 4 \v");
    const JnDiagramTypeFields fields = ReadDiagramTypeFields(pType->pszGetDescription());
    EXPECT_EQ(fields.strDescription, "How orders flow");
    EXPECT_EQ(fields.names[0], "Order Entities");
    EXPECT_EQ(fields.names[1], " ");
    EXPECT_EQ(fields.abbrevs[3], "4");
    const int iRow = Row(pWin->Grid(), pType);
    ASSERT_NE(iRow, -1);
    EXPECT_EQ(JnWinDiagramType::RowText(pType), std::string("Order Flow") + std::string(22, ' ') + "\tHow orders flow");
    EXPECT_TRUE(pGrpWin->fHasBeenChanged());

    // Change shows what was stored and keeps the abbreviations.
    pWin->Grid().ChangeCurrentIndex(Row(pWin->Grid(), pType));
    shown.clear();
    ASSERT_TRUE(EditType(*pWin, kCmdDiagramTypeChange, {"Order Flows", nullptr, {}}, &shown));
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[0], "Order Flow");
    EXPECT_EQ(shown[1], "How orders flow");
    EXPECT_EQ(shown[3], " ");
    EXPECT_EQ(std::string(pType->pszGetSimpleName()), "Order Flows");
    EXPECT_EQ(ReadDiagramTypeFields(pType->pszGetDescription()).abbrevs[0], "1");

    // Delete, on Yes.
    pWin->Grid().ChangeCurrentIndex(Row(pWin->Grid(), pType));
    {
        ScriptedUi ui;
        ui.Message("Remove Diagram Type 'Order Flows'?", IDYES);
        Command(*pWin, kCmdDiagramTypeDelete);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(TypeNamed(*pWin, "Order Flows"), nullptr);
    EXPECT_NE(TypeNamed(*pWin, "Entity Diagram"), nullptr);
}

// Refused, the dialog left open and the types unchanged: a name of another type in another
// case (E-GRP-1021) and an empty name (a beep); a 300-character name is cut to 32.
TEST_F(DiagramTypesTest, DuplicateAndEmptyNamesAreRefusedAndALongNameIsCut)
{
    JnWinGrpMdlWin* pGrpWin = Start();
    ASSERT_NE(pGrpWin, nullptr);
    JnWinDiagramType* pWin = Open(*pGrpWin);
    ASSERT_NE(pWin, nullptr);
    const size_t nTypes = pWin->Types().size();
    EXPECT_FALSE(EditType(*pWin, kCmdDiagramTypeAdd, {"entity DIAGRAM", "again", {}}));
    EXPECT_EQ(LastError(), kMsgDiagramTypeExists);
    {
        ScriptedUi ui;
        bool fEnded = true;
        ui.Dialog(kDlgAddDiagramType, [&](RyDialogDriver& d) {
            d.Type(kCtlDiagramTypeDescription, "no name");
            d.Press(IDOK);
            fEnded = d.isEnded();
            d.Press(IDCANCEL);
        });
        Command(*pWin, kCmdDiagramTypeAdd);
        EXPECT_FALSE(fEnded);
        EXPECT_EQ(ui.iBeeps, 1);
    }
    EXPECT_EQ(pWin->Types().size(), nTypes);
    const std::string strLong(300, 'L');
    ASSERT_TRUE(EditType(*pWin, kCmdDiagramTypeAdd, {strLong.c_str(), nullptr, {}}));
    EXPECT_NE(TypeNamed(*pWin, std::string(32, 'L').c_str()), nullptr);
    EXPECT_EQ(pWin->Types().size(), nTypes + 1);
    // A description without its fields reads as empty fields.
    const JnDiagramTypeFields fields = ReadDiagramTypeFields("no fields at all");
    EXPECT_EQ(fields.strDescription, "");
    EXPECT_EQ(fields.names[0], "");
}

// The menu: Elements with a current row; Add with the right to change the tables, Change
// and Delete also with a current row; a user who is not the administrator has none of them.
TEST_F(DiagramTypesTest, TheMenuFollowsTheRightToChangeAndTheCurrentRow)
{
    for (const char* pszUser : {"ADMIN", "DEVELOPER"}) {
        JnWinGrpMdlWin* pGrpWin = Start(pszUser);
        ASSERT_NE(pGrpWin, nullptr) << pszUser;
        JnWinDiagramType* pWin = Open(*pGrpWin);
        ASSERT_NE(pWin, nullptr) << pszUser;
        const int fAdmin = std::string(pszUser) == "ADMIN";
        pWin->Grid().ChangeCurrentIndex(0);
        Menu* pMenu = pWin->GetMenu();
        ASSERT_NE(pMenu, nullptr);
        MenuInitEvt init(pMenu);
        pWin->Dispatch(init);
        EXPECT_EQ(pMenu->isEnabled(kCmdDiagramTypeAdd), fAdmin) << pszUser;
        EXPECT_EQ(pMenu->isEnabled(kCmdDiagramTypeChange), fAdmin) << pszUser;
        EXPECT_EQ(pMenu->isEnabled(kCmdDiagramTypeDelete), fAdmin) << pszUser;
        EXPECT_TRUE(pMenu->isEnabled(kCmdDiagramTypeElements)) << pszUser;
        if (fAdmin) {
            QMainWindow* pMain = m_pApp->pkMainFrame->MainWindow();
            pMain->resize(1000, 600);
            QWidget* pSub = pWin->Handle();
            while (pSub && !qobject_cast<QMdiSubWindow*>(pSub)) pSub = pSub->parentWidget();
            if (pSub) {
                pSub->setGeometry(120, 40, 560, 260);
                pSub->raise();
            }
            QApplication::processEvents();
            EXPECT_TRUE(pMain->grab().save(QString::fromStdString(TarnPictureDir() + "/diagram-types.png")));
        }
        Stop();
    }
}

// Elements of "Entity Diagram", opened from the types window (for a user who may not change the
// tables too): its seven elements by kind, name and description; a node name taken by another
// node in any case is refused, a link may share it; Delete takes an element out of every type
// and of the metadata.
TEST_F(DiagramTypesTest, ElementsListsTheTypesElementsChecksTheirNamesAndDeletesOne)
{
    for (const char* pszUser : {"DEVELOPER", "ADMIN"}) {
        JnWinGrpMdlWin* pGrpWin = Start(pszUser);
        ASSERT_NE(pGrpWin, nullptr) << pszUser;
        JnWinDiagramType* pTypes = Open(*pGrpWin);
        ASSERT_NE(pTypes, nullptr);
        JnDiagramType* pType = TypeNamed(*pTypes, "Entity Diagram");
        ASSERT_NE(pType, nullptr);
        pTypes->Grid().ChangeCurrentIndex(Row(pTypes->Grid(), pType));
        Command(*pTypes, kCmdDiagramTypeElements);
        JnWinDiagramElem* pWin = nullptr;
        for (JnWinGrpMdlChildWin* p : pGrpWin->rkGetChildren())
            if (auto* pElems = dynamic_cast<JnWinDiagramElem*>(p)) pWin = pElems;
        ASSERT_NE(pWin, nullptr) << pszUser;
        EXPECT_EQ(pWin->GetCaption().str(), "Elements - Entity Diagram");
        EXPECT_EQ(pWin->Grid().GetCount(), 7);
        std::vector<std::string> names;
        for (JnDiagramElem* p : pWin->Elems()) names.emplace_back(p->pszGetSimpleName());
        EXPECT_EQ(names, (std::vector<std::string>{"is a", "owned by", "refers to", "Entity", "Field", "Known Field",
                                                   "Note"}));
        EXPECT_EQ(JnWinDiagramElem::RowText(pWin->Elems().back()),
                  "Node" + std::string(28, ' ') + "\tNote" + std::string(28, ' ') + "\tA note on the diagram");
        pWin->Grid().ChangeCurrentIndex(0);
        Menu* pMenu = pWin->GetMenu();
        ASSERT_NE(pMenu, nullptr);
        MenuInitEvt init(pMenu);
        pWin->Dispatch(init);
        const int fAdmin = std::string(pszUser) == "ADMIN";
        EXPECT_EQ(pMenu->isEnabled(kCmdDiagramElemDelete), fAdmin) << pszUser;
        if (!fAdmin) {
            Stop();
            continue;
        }
        // Names: another node's in another case is refused; a link may share a node's name.
        {
            ScriptedUi ui;
            EXPECT_EQ(pWin->fCheckElemName("ENTITY", nullptr, 1), 0);
            EXPECT_EQ(LastError(), kMsgDiagramElemExists);
            EXPECT_EQ(pWin->fCheckElemName("Entity", nullptr, 0), 1);
            EXPECT_EQ(pWin->fCheckElemName("IS A", nullptr, 0), 0);
            EXPECT_EQ(pWin->fCheckElemName("is a", pWin->Elems().front(), 0), 1);
        }
        JnDiagramElem* pNote = pWin->Elems().back();
        const LONG idNote = pNote->iGetId();
        pWin->Grid().ChangeCurrentIndex(Row(pWin->Grid(), pNote));
        {
            ScriptedUi ui;
            ui.Message("Remove Diagram Element 'Note'?", IDYES);
            Command(*pWin, kCmdDiagramElemDelete);
            EXPECT_EQ(ui.Pending(), 0);
        }
        EXPECT_EQ(pWin->Grid().GetCount(), 6);
        EXPECT_EQ(GetDiagramElem(idNote), nullptr);
        for (JnBasicObject* p : pType->Elems()) EXPECT_STRNE(p->pszGetSimpleName(), "Note");
        EXPECT_TRUE(pGrpWin->fHasBeenChanged());
        QMainWindow* pMain = m_pApp->pkMainFrame->MainWindow();
        pMain->resize(1000, 600);
        QWidget* pSub = pWin->Handle();
        while (pSub && !qobject_cast<QMdiSubWindow*>(pSub)) pSub = pSub->parentWidget();
        if (pSub) {
            pSub->setGeometry(160, 80, 620, 260);
            pSub->raise();
        }
        QApplication::processEvents();
        EXPECT_TRUE(pMain->grab().save(QString::fromStdString(TarnPictureDir() + "/diagram-elements.png")));
        Stop();
    }
}
} // namespace
