// Query objects dropped on the panel designer in the program started on a copy of the sample:
// the attributes of the entity "Customer", as its entity attributes window lists them, dropped
// on "Customer Panel". A field the panel shows already is refused everywhere and changes
// nothing; another one is added as one undo step.
#include "program/tests/sample_fixture.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelem.h"
#include "panel/win/jnwinpanel.h"
#include "panel/win/jnwinpnlelem.h"
#include "panel/win/jnwinpnllargeprop.h"
#include "panel/winedit/jnwinpnleditcanvas.h"
#include "program/expand/expand/jnwinentatr.h"
#include "program/main/jnwinmdi.h"

#include "platform/ryguicore/ryevent.h"
#include "platform/ryutil/rydefault.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "repository/view/jndisplay.h"
#include "repository/view/jnent.h"
#include "resources/ryresids.h"
#include "winbase/main/jnwindragndrop.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
class DesignerDropTest : public SampleTest, protected ModelObjects {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        RySetProfileFile(m_dir.File("Tarn.ini").c_str());
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        AllowEdits();
    }
    void TearDown() override
    {
        if (m_pApp) {
            frame().rkGetDragObjects().FlushData();
            m_pApp->ExitInstance();
        }
        RySetProfileFile(nullptr);
    }
    JnWinMDI& frame() { return *static_cast<JnWinMDI*>(m_pApp->pkMainFrame); }
    static JnWinPnlLargeProp* OpenDesigner(const char* pszName)
    {
        for (JnObj* p : pk_TYPE_Panel->Objects().Elements())
            if (p->fIsStored() && std::strcmp(p->pszGetName(), pszName) == 0) {
                p->EditDiagram();
                return JnWinPnlLargeProp::pkFindDesigner(p);
            }
        return nullptr;
    }
    // The attributes' query objects of the entity's attributes window, by their fields' names.
    std::vector<std::pair<std::string, JnQryObj*>> Attributes(const char* pszEntity)
    {
        std::vector<std::pair<std::string, JnQryObj*>> out;
        auto* pWindow = static_cast<JnWinEntAtr*>(pkCreateWinEntAtr(Obj(pszEntity)));
        if (!pWindow) return out;
        QApplication::processEvents();
        for (JnEntAtrDsp* p = pWindow->pkGetFirstRow(); p; p = p->pkNext()) {
            JnQryObj* pQry = p->pkGetAtr() ? p->pkGetAtr()->pkGetFinalAttr() : nullptr;
            if (pQry && pQry->pobjGetBaseReal()) out.emplace_back(pQry->pobjGetBaseReal()->pszGetName(), pQry);
        }
        return out;
    }
    static int Elements(JnPnlElem* pRoot)
    {
        int n = 0;
        std::vector<JnPnlElem*> todo{pRoot};
        for (size_t i = 0; i < todo.size(); ++i) {
            ++n;
            for (JnPnlElem* p : todo[i]->rkGetChildren()) todo.push_back(p);
        }
        return n;
    }
    void DragQuery(JnQryObj* pQry)
    {
        frame().rkGetDragObjects().FlushData();
        frame().AddDragObject(6, reinterpret_cast<JnObj*>(pQry));
    }

    std::unique_ptr<JnProgramApp> m_pApp;
};
} // namespace

TEST_F(DesignerDropTest, AnAttributeShownAlreadyIsRefusedAndAnotherDropsAsOneUndoStep)
{
    const std::vector<std::pair<std::string, JnQryObj*>> attributes = Attributes("Customer");
    ASSERT_FALSE(attributes.empty());
    JnWinPnlLargeProp* pWin = OpenDesigner("Customer Panel");
    ASSERT_NE(pWin, nullptr);
    ASSERT_NE(pWin->pkGetDevEdit(), nullptr);
    JnPanel* pPanel = pWin->pkGetPanel();

    // "Customer Name" is on the panel, in its region: no point of the region takes it, and a
    // drop there changes nothing.
    JnQryObj* pShown = nullptr;
    for (const auto& [strName, pQry] : attributes)
        if (strName == "Customer Name") pShown = pQry;
    ASSERT_NE(pShown, nullptr);
    JnPnlElem* pRegion = nullptr;
    for (JnPnlElem* p : pPanel->rkGetChildren())
        if (p->eGetType() == 3 && pWin->pkGetView()->pkFindWinElement(p)) pRegion = p;
    ASSERT_NE(pRegion, nullptr);
    const Rectangle region = pWin->pkGetView()->pkFindWinElement(pRegion)->GetRect();
    JnWinDevEdit* pEdit = pWin->pkGetDevEdit();
    const Point origin = pEdit->pkGetHostWindow()->GetPosition() + pEdit->pkGetCanvasWindow()->GetPosition();
    std::vector<POINT> over;
    for (int y = region.Top() + 1; y < region.Bottom(); y += 3)
        for (int x = region.Left() + 1; x < region.Right(); x += 3)
            over.push_back(POINT{origin.x() + x, origin.y() + y});
    ASSERT_FALSE(over.empty());
    const int nBefore = Elements(pPanel);
    DragQuery(pShown);
    int nTaking = 0;
    for (const POINT& at : over) nTaking += pWin->fCanDrop(at) != 0;
    EXPECT_EQ(nTaking, 0);
    for (size_t i = 0; i < over.size(); i += over.size() / 5 + 1) {
        EXPECT_EQ(pWin->fDrop(over[i]), 0);
        EXPECT_EQ(Elements(pPanel), nBefore);
        EXPECT_FALSE(pWin->fHasBeenChanged());
        EXPECT_TRUE(pPanel->fIsUndoListEmpty());
    }

    // An attribute of another entity dropped on the region is taken there.
    const POINT* pAt = nullptr;
    std::string strTaken;
    for (const char* pszEntity : {"Order", "Product", "Order Line"}) {
        for (const auto& [strName, pQry] : Attributes(pszEntity)) {
            DragQuery(pQry);
            for (const POINT& at : over)
                if (pWin->fCanDrop(at) == 1) {
                    pAt = &at;
                    break;
                }
            if (pAt) {
                strTaken = strName;
                break;
            }
        }
        if (pAt) break;
    }
    ASSERT_NE(pAt, nullptr);
    EXPECT_EQ(pWin->fDrop(*pAt), 1);
    EXPECT_GT(Elements(pPanel), nBefore);
    EXPECT_TRUE(pWin->fHasBeenChanged());
    EXPECT_FALSE(pWin->pkGetDevEdit()->pkGetEditCanvas()->rkGetSelection().empty()) << "what was added is selected";
    frame().rkGetDragObjects().FlushData();
    // One step takes the whole drop back.
    MenuCommandEvt undo(kCmdPnlUndo, 0);
    pWin->Dispatch(undo);
    EXPECT_EQ(Elements(pPanel), nBefore);
    EXPECT_TRUE(pPanel->fIsUndoListEmpty());
}
