// A window element's control names the picture files of its text as this machine finds them.
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/prop/jnsvalues.h"
#include "panel/win/jnpnldevice.h"
#include "panel/win/jnwinpanel.h"
#include "panel/win/jnwinpnlelem.h"

#include "platform/rygui/ryframe.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnpnlobj.h"
#include "testsupport/model_fixture.h"
#include "testsupport/scriptedui.h"
#include "testsupport/tempdir.h"
#include "testsupport/testapp.h"

#include <QApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {
// Checks that a push button whose text is a picture reference, `\\:save.bmp`, gives its control
// the full path of that file in the model's resource directory. SetUp builds what the lookup
// needs: a picture file, a build file whose Resource Directory entry names its directory, and a
// shown canvas. The test then adds the element to a panel, lets the view create the controls and
// reads the text back from the Qt button. TearDown releases the view before the canvas and the
// panel data it was built on.
class WinPicTextTest : public StoreModelTest {
protected:
    void SetUp() override
    {
        StoreModelTest::SetUp();
        TarnEnsureGuiTestApplication();
        JnPnlDevice::ResetPanelDevices();
        JnPnlObjStore::ResetPnlObjStore();
        cb().createDataAccessor = [](JnObj* pObj) { return new JnPnlLargePropertyDataAccessor(pObj); };
        // The model's resource directory holds the picture.
        std::filesystem::create_directory(m_dir.File("res"));
        WriteFileBytes(m_dir.File("res/save.bmp"), "x");
        cb().strBuildFilePath = m_dir.File("orders.bld");
        WriteFileBytes(m_dir.File("orders.bld"), "[Environment]\r\nResource Directory=" + m_dir.File("res") + "\r\n");
        m_pCanvas = std::make_unique<RyTopAppWindow>();
        m_pCanvas->ChangeSize(Dimension(360, 240));
        m_pCanvas->Show();
        // Lets Qt deliver the pending show events before any control is created on the canvas.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        m_pView.reset();
        m_pCanvas.reset();
        for (JnPnlObj* p : m_objects) p->DeleteDataInstance(1);
        JnPnlObjStore::ResetPnlObjStore();
        JnPnlDevice::ResetPanelDevices();
        StoreModelTest::TearDown();
    }
    JnPanel* Panel(const char* pszName)
    {
        auto* pObj = dynamic_cast<JnPnlObj*>(NewObj(pszName, pk_TYPE_Panel));
        if (!pObj) return nullptr;
        m_objects.push_back(pObj);
        JnPanel* pPanel = pObj->pkCreateDataInstance(0, PLM_BASE);
        if (pPanel) pPanel->SetCurrentFilter(nullptr);
        return pPanel;
    }
    static JnPnlElem* Add(JnPnlElem* pParent, PElemType eType, const char* pszText, int x, int y)
    {
        JnPanel* pPanel = pParent->pkGetPanel();
        JnPnlElem* p = pPanel->pkCreateElement(eType);
        pParent->fAddPanelElement(p);
        // Property 0 takes the position and property 1 the size. Both arrive in pixels and are
        // converted to the panel's units, after the element has joined its parent.
        for (auto [iPropId, a, b] : {std::tuple{0, x, y}, std::tuple{1, 120, 24}}) {
            std::unique_ptr<JnSvPoint> pValue(iPropId == 1 ? new JnSvSize : new JnSvPoint);
            pValue->SetPair(a, b);
            pPanel->ConvertUnits(p, 0, pValue.get());
            p->fSetPropertyValue(iPropId, pValue.get(), nullptr);
        }
        p->fSetPropertyValue(5, pszText);
        return p;
    }

    TempDir m_dir;
    std::vector<JnPnlObj*> m_objects;
    std::unique_ptr<RyTopAppWindow> m_pCanvas;
    // The view gets this editor's address, so the editor is declared first and outlives it.
    JnWinDevEdit m_editor;
    std::unique_ptr<JnWinPanel> m_pView;
};
} // namespace

TEST_F(WinPicTextTest, AButtonsTextNamesThePictureInTheResourceDirectory)
{
    JnPanel* pPanel = Panel("Customer Panel");
    ASSERT_NE(pPanel, nullptr);
    JnPnlElem* pButton = Add(pPanel, 5, "\\\\:save.bmp", 10, 10);
    m_pView = std::make_unique<JnWinPanel>(pPanel, m_pCanvas.get(), &m_editor);
    m_pView->CreateWinElements();
    // Stays null if no window element matches; qobject_cast passes null through, so one assertion
    // covers both a missing control and one of another class.
    QWidget* pButtonWidget = nullptr;
    for (JnWinPnlElem* p : m_pView->rkGetWinElements()) {
        if (p->pkGetElement() == pButton) pButtonWidget = p->GetHwnd();
    }
    auto* pPush = qobject_cast<QPushButton*>(pButtonWidget);
    ASSERT_NE(pPush, nullptr);
    // The `\\:` prefix is gone, and directory and name are joined with a forward slash.
    EXPECT_EQ(pPush->text().toStdString(), m_dir.File("res") + "/save.bmp");
}
