// The designer's element palette, element context menu and removal from the model on the
// bundled sample's "Customer Panel", in the program started on a copy of the sample.
#include "program/tests/sample_fixture.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/view/jnpnlview.h"
#include "panel/win/jnpnlwinpalette.h"
#include "panel/win/jnwinpanel.h"
#include "panel/winedit/jnpnlpopupmenu.h"
#include "panel/winedit/jnpnlremove.h"

#include "platform/rygui/ryframe.h"
#include "platform/rygui/rymenu.h"
#include "platform/ryutil/ryresource.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnpnlobj.h"
#include "repository/object/jntriple.h"
#include "resources/ids/paneldesignerdlgs.h"
#include "resources/ids/ui/actiondiagram.h"
#include "resources/ids/ui/paneldialogs.h"
#include "testsupport/scriptedui.h"
#include "winbase/controls/jncustctl.h"

#include <QApplication>
#include <QMenu>
#include <QWidget>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
// Builds the designer's parts by hand: a design-mode data instance of "Customer Panel", its view
// and the edit over both, without opening a designer window. The palette is left to the test that
// needs it.
class DesignerPalettesSampleTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
        // The loop has no break, so with two stored objects of this name the later one is taken;
        // with none m_pObj stays null and the assertion below ends the set-up.
        for (JnObj* p : pk_TYPE_Panel->Objects().Elements())
            if (p->fIsStored() && std::strcmp(p->pszGetName(), "Customer Panel") == 0)
                m_pObj = dynamic_cast<JnPnlObj*>(p);
        ASSERT_NE(m_pObj, nullptr);
        m_pPanel = m_pObj->pkCreateDataInstance(1, PLM_DESIGN);
        ASSERT_NE(m_pPanel, nullptr);
        m_pParent = std::make_unique<RyTopAppWindow>();
        m_pView = std::make_unique<JnPnlView>(m_pPanel, nullptr, nullptr);
        m_pEdit = std::make_unique<JnWinDevEdit>(m_pParent.get(), m_pPanel, m_pView.get());
        m_pView->CreateWinElements();
    }
    void TearDown() override
    {
        // Released in the reverse of their creation: the palette was given the edit, and the edit
        // was given the parent and the view, so each goes before what it was handed. The panel's
        // data instance follows once no view is left on it, and the program ends last.
        m_pPalette.reset();
        m_pEdit.reset();
        m_pView.reset();
        m_pParent.reset();
        // TearDown also runs after an assertion in SetUp has failed, so the object and the program
        // may still be null here.
        if (m_pObj) m_pObj->DeleteDataInstance(0);
        if (m_pApp) m_pApp->ExitInstance();
    }
    JnPnlElem* Field(const char* pszName)
    {
        // The field element over the model field of that name, anywhere in the layout.
        std::vector<JnPnlElem*> todo{m_pPanel};
        // Walks the tree with its own stack instead of recursion. The last child pushed is looked
        // at first, so of two fields with the same name the one under the later sibling is
        // returned.
        while (!todo.empty()) {
            JnPnlElem* p = todo.back();
            todo.pop_back();
            // Elements of other types are not compared, even over an object of the same name, but
            // their children are still searched.
            JnObj* pObj = p->eGetType() == 23 ? p->pobjGetObj() : nullptr;
            if (pObj && std::strcmp(pObj->pszGetName(), pszName) == 0) return p;
            for (JnPnlElem* c : p->rkGetChildren()) todo.push_back(c);
        }
        return nullptr;
    }
    // One text per list entry, indented two blanks a level: an entry "Customer" at indent 1
    // becomes "  Customer". Needs m_pPalette created and loaded first. Items without an entry are
    // left out, so an index here can differ from the list's own.
    std::vector<std::string> Lines()
    {
        std::vector<std::string> out;
        JnWinOwnDrawFixedHorLB* pList = m_pPalette->pkGetList();
        for (int i = 0; pList && i < pList->GetCount(); ++i)
            if (auto* p = reinterpret_cast<JnBoxEntry*>(pList->GetItemData(i)))
                out.push_back(std::string(2 * p->iIndent(), ' ') + p->pszGetName());
        return out;
    }
    // The omission hangs on the triple by which the panel displays a view, so each such triple is
    // queried as the source and the results are summed.
    LONG Omits(JnObj* pField)
    {
        LONG n = 0;
        for (JnTriple* p = m_pObj->pkGetTriples(); p; p = p->pkNext())
            if (p->pkGetVerb() == pk_VERB_PnlDisplaysVw)
                n += m_pApp->pkLocalMdl->QueryTriple(p, pk_VERB_TrpOmitsPnlFld, pField, nullptr, nullptr);
        return n;
    }

    std::unique_ptr<JnProgramApp> m_pApp;
    // Belongs to the model; m_pPanel is given back through it in TearDown, which is why both are
    // plain pointers.
    JnPnlObj* m_pObj = nullptr;
    JnPanel* m_pPanel = nullptr;
    std::unique_ptr<RyTopAppWindow> m_pParent;
    std::unique_ptr<JnWinPanel> m_pView;
    std::unique_ptr<JnWinDevEdit> m_pEdit;
    std::unique_ptr<JnPNLWinPalette> m_pPalette;
};

// Compares whole lines, leading blanks included, and gives -1 when none matches.
int iIndexOf(const std::vector<std::string>& lines, const std::string& s)
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == s) return static_cast<int>(i);
    return -1;
}
} // namespace

TEST_F(DesignerPalettesSampleTest, ThePaletteListsAnEventWithItsControlEventMenuItemAndKey)
{
    m_pPalette = std::make_unique<JnPNLWinPalette>("Panel Palette", 1813, m_pEdit.get(), m_pPanel);
    m_pPalette->rkGetBox().LoadAndDisplay(8, nullptr);
    const std::vector<std::string> lines = Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Customer Panel");
    // "Cancel" is raised by its button's "Pressed", the menu item "Close" and the key "Escape".
    int iCancel = -1;
    // "Cancel" alone may match other lines, so the next one must hold "Pressed". The bound i + 3
    // keeps the two lines read after the loop inside the list.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find("Cancel") != std::string::npos && i + 3 < lines.size() &&
            lines[i + 1].find("Pressed") != std::string::npos)
            iCancel = static_cast<int>(i);
    ASSERT_GE(iCancel, 0) << "the event Cancel with its mapped elements";
    // As many blanks as the "Pressed" line starts with: four there require "Close" and "Escape" to
    // start with four too, which makes the three siblings.
    const std::string strIndent(lines[iCancel + 1].find_first_not_of(' '), ' ');
    EXPECT_EQ(lines[iCancel + 2], strIndent + "Close");
    EXPECT_EQ(lines[iCancel + 3], strIndent + "Escape");
    if (QWidget* pWindow = m_pPalette->Handle()) {
        pWindow->resize(320, 480);
        pWindow->show();
        QApplication::processEvents();
        EXPECT_TRUE(pWindow->grab().save(QString::fromStdString(TarnPictureDir() + "/element-palette.png")));
    }
    EXPECT_GE(iIndexOf(lines, "  Customer"), 0) << "the region";
}

TEST_F(DesignerPalettesSampleTest, AFieldsMenuOffersItsRemovalWhichOmitsItFromTheView)
{
    JnPnlElem* pName = Field("Customer Name");
    ASSERT_NE(pName, nullptr);
    // Kept so that the omissions can be counted after the command without going through the
    // element again.
    JnObj* pField = pName->pobjGetObj();
    ASSERT_NE(pField, nullptr);
    JnPnlPopupMenu menu;
    BuildElementMenu(pName, &menu, RyResText(kTxtPnlPaletteCreate), m_pEdit.get());
    Menu* pMenu = menu.pkGetMenu();
    EXPECT_TRUE(pMenu->HasItem(kCmdRemoveVariable));
    EXPECT_EQ(std::string(pMenu->GetItemText(kCmdRemoveVariable).c_str()), "Remove field Customer Name");
    EXPECT_TRUE(pMenu->HasItem(kCmdPnlVisibleYes));
    if (QMenu* pQMenu = pMenu->Handle()) {
        pQMenu->adjustSize();
        EXPECT_TRUE(pQMenu->grab().save(QString::fromStdString(TarnPictureDir() + "/element-menu.png")));
    }

    // The check changes nothing; the command adds the omit to the displayed view.
    const int iChanges = m_pApp->pkLocalMdl->ChangeCount();
    // With 0 as its last argument the call only answers whether removal is possible: it returns 1
    // while the change count and the omissions stay as they were.
    EXPECT_EQ(fRemoveElementFromModel(pName, m_pEdit.get(), 0), 1);
    EXPECT_EQ(m_pApp->pkLocalMdl->ChangeCount(), iChanges);
    EXPECT_EQ(Omits(pField), 0);
    EXPECT_EQ(ElementMenuCommand(kCmdRemoveVariable, pName, m_pEdit.get()), 1);
    EXPECT_EQ(Omits(pField), 1);
    EXPECT_TRUE(m_pApp->pkLocalMdl->fHasBeenChanged());
}
