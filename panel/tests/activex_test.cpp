// ActiveX elements: none is hosted here. The window element shows a framed box with the class
// name, its id and "ActiveX controls cannot run here"; the element keeps its class, its names
// and its saved state (297's bytes, 318, 319) through moves and saves; a control class is
// chosen among the registration store's, named from its class, and a component's field name
// is asked for in the control name dialog.
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlaccessor.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/prop/jnsvalues.h"
#include "panel/win/jnnptwinpnlelem.h"
#include "panel/win/jnpnldevice.h"
#include "panel/win/jnwinpanel.h"
#include "panel/win/ryactivexwin.h"
#include "panel/winedit/jnpnlpopupmenu.h"

#include "platform/oleaut/oaregstore.h"
#include "platform/ryactivex/ryactivexctl.h"
#include "platform/rygui/rymenu.h"
#include "platform/rygui/ryframe.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryguidtemp.h"
#include "platform/ryutil/ryresource.h"
#include "repository/cmpmgr/rycmobject.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnpnlobj.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnplainlargeprop.h"
#include "resources/ids/ui/activex.h"
#include "testsupport/model_fixture.h"
#include "testsupport/scriptedui.h"
#include "testsupport/tempdir.h"
#include "testsupport/testapp.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// The braced, hyphenated form is the one an element stores as its class id. Some tests pass the
// same id as 32 bare hex digits and expect it back in this form.
constexpr const char* kCalendar = "{8E27C92B-1264-101C-8A2F-040224009C02}";
constexpr const char* kGrid = "{A8C3B720-0B5A-101B-B22E-00AA0037B2FC}";
// Store() gives this class no Control key, so it is left out of the list of controls and yet
// counts as a registered class.
constexpr const char* kPlain = "{0713E8A2-850A-101B-AFC0-4210102A8DA7}";

// Binary mode keeps bytes such as CR LF and NUL as they are. A file that cannot be opened reads as
// an empty string, so a comparison with non-empty content also proves that the file exists.
std::string ReadBytes(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The model object a field shows.
JnObj* Shown(JnPnlElem* pField)
{
    // The value read is owned here and ends with the function; only the pointer to the model
    // object is handed back. The result is null when the field holds no value of the object kind.
    std::unique_ptr<JnStoreValue> pValue = pField->ReadValue(4);
    auto* pObj = dynamic_cast<JnSvJnObj*>(pValue.get());
    return pObj ? pObj->pobjGetObj() : nullptr;
}

// Writes the low byte first whatever the byte order of the host: 5256 is 0x1488 and becomes 88 14
// 00 00. The tests use it to build the length prefixes they look for in a stored layout.
std::string Le32(uint32_t u)
{
    std::string str(4, '\0');
    for (int i = 0; i < 4; ++i) str[static_cast<size_t>(i)] = static_cast<char>((u >> (8 * i)) & 0xFF);
    return str;
}

// The stored layout's bytes.
std::string LayoutBytes(JnLargeProperty& layout)
{
    JnFileDesc file;
    // An empty layout or one that does not open gives an empty string, so a later search for a
    // record fails instead of reading past the data.
    if (layout.iGetLength() <= 0 || !layout.fOpen(file, IO_READ)) return {};
    std::string str(static_cast<size_t>(layout.iGetLength()), '\0');
    // EXPECT and not ASSERT, because the fatal macros can only be used in a function that returns
    // void.
    EXPECT_TRUE(file.fRead(str.data(), static_cast<int>(str.size())));
    return str;
}

// Replaces the stored layout, so that a test can load bytes which the panel's own save did not
// write.
void SetLayoutBytes(JnLargeProperty& layout, const std::string& str)
{
    JnFileDesc file;
    ASSERT_TRUE(layout.fOpen(file, IO_WRITE));
    // The start position is taken after opening and subtracted at the end, so the length is right
    // even if the data does not begin at position 0 of the opened file.
    const LONG lAt = file.Where();
    ASSERT_TRUE(str.empty() || file.fWrite(str.data(), static_cast<int>(str.size())));
    // iGetLength returns a reference, and the new length is assigned through it. Without this a
    // shorter layout would keep the old length and a longer one would be cut off when read back.
    layout.iGetLength() = file.Where() - lAt;
}

// Gives each test a model, a shown 640 by 400 canvas window and helpers that build a panel, its
// view and its window elements. The usual order is Layout, Control, MakeView, Made; Made passes
// the current view on, so MakeView has to come before it.
class ActiveXTest : public StoreModelTest {
protected:
    void SetUp() override
    {
        StoreModelTest::SetUp();
        TarnEnsureGuiTestApplication();
        // Panel devices and the panel object store are reset here and again in TearDown, so that
        // no test sees panels or devices left by another.
        JnPnlDevice::ResetPanelDevices();
        JnPnlObjStore::ResetPnlObjStore();
        cb().createDataAccessor = [](JnObj* pObj) { return new JnPnlLargePropertyDataAccessor(pObj); };
        m_pCanvas = std::make_unique<RyTopAppWindow>();
        m_pCanvas->ChangeSize(Dimension(640, 400));
        m_pCanvas->Show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The view was built on the canvas and on the panels, so it goes first, then the canvas,
        // and only then the panel data. Window elements are locals of the tests and are gone by
        // this time.
        m_pView.reset();
        m_pCanvas.reset();
        for (JnPnlObj* p : m_objects) p->DeleteDataInstance(1);
        JnPnlObjStore::ResetPnlObjStore();
        JnPnlDevice::ResetPanelDevices();
        StoreModelTest::TearDown();
    }
    JnPanel* Layout(const char* pszName, int iMode = 0)
    {
        // A null result means that the object or its data could not be made; callers check it with
        // ASSERT_NE before they use the panel.
        auto* pObj = dynamic_cast<JnPnlObj*>(NewObj(pszName, pk_TYPE_Panel));
        if (!pObj) return nullptr;
        // Noted before the data instance is created, so TearDown also visits an object whose
        // instance could not be made.
        m_objects.push_back(pObj);
        JnPanel* pPanel = pObj->pkCreateDataInstance(0, PLM_BASE);
        if (!pPanel) return nullptr;
        pPanel->SetCurrentFilter(nullptr);
        // Mode 0 stands for no request: the panel then keeps the mode it was created with.
        if (iMode) pPanel->SetMode(iMode);
        return pPanel;
    }
    // An ActiveX element of the class at a place and size in pixels.
    static JnPnlElem* Control(JnPanel* pPanel, const char* pszClsid, const char* pszClass, int x, int y, int cx, int cy)
    {
        JnPnlElem* p = pPanel->pkCreateElement(110, pszClsid);
        p->LoadFromTable();
        EXPECT_TRUE(p->fSetPropertyValue(311, pszClass));
        // This text marks a control that has no name yet. It is replaced by a generated name when
        // the window element is made, whereas a name such as Grid1 set beforehand stays.
        EXPECT_TRUE(p->fSetPropertyValue(125, "...NEW..."));
        pPanel->fAddPanelElement(p);
        // Place and size go in after the element has joined the panel, as properties 0 and 1.
        Pixels(p, 0, x, y);
        Pixels(p, 1, cx, cy);
        return p;
    }
    // Sets property 0 (place) or 1 (size) from a pair in pixels. The pair is converted in place to
    // the units of the element's panel before it is stored, so reading the property back need not
    // give the same numbers.
    static void Pixels(JnPnlElem* p, int iPropId, int a, int b)
    {
        // The size has a value class of its own, derived from the point's, so the right one has to
        // be chosen for the property.
        std::unique_ptr<JnSvPoint> pValue(iPropId == 1 ? new JnSvSize : new JnSvPoint);
        pValue->SetPair(a, b);
        p->pkGetPanel()->ConvertUnits(p, 0, pValue.get());
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(p->fSetPropertyValue(iPropId, pValue.get(), nullptr));
    }
    void MakeView(JnPanel* pPanel)
    {
        m_pView = std::make_unique<JnWinPanel>(pPanel, m_pCanvas.get(), &m_editor);
        m_pView->CreateWinElements();
        QApplication::processEvents();
    }
    std::unique_ptr<JnWinPnlElem> Made(JnPanel* pPanel, JnPnlElem* pElem)
    {
        // The device of the panel chooses the class of the window element, and the result may be
        // null. CreateTree then makes the actual windows, and the pending events are handled so
        // that geometry and text can be checked at once.
        std::unique_ptr<JnWinPnlElem> p(
            pPanel->pkGetDevice()->pkCreateWinElement(m_pView.get(), m_pCanvas.get(), pElem, nullptr));
        if (p) p->CreateTree();
        QApplication::processEvents();
        return p;
    }
    // A registration store of its own: two control classes (one with a Java class) and a
    // class that is no control.
    std::unique_ptr<RyTypeLibStore> Store()
    {
        const std::string strPath = m_dir.File("controls.reg");
        std::ofstream out(strPath, std::ios::binary);
        // In this registration file format a line starting with @ sets the default value of the
        // key above it. The default of a class key is its display name, and that of its JavaClass
        // key is the Java class.
        out << "REGEDIT4\r\n\r\n"
            << "[HKEY_CLASSES_ROOT\\CLSID\\" << kCalendar << "]\r\n@=\"Calendar Control 8.0\"\r\n\r\n"
            << "[HKEY_CLASSES_ROOT\\CLSID\\" << kCalendar << "\\Control]\r\n\r\n"
            << "[HKEY_CLASSES_ROOT\\CLSID\\" << kCalendar << "\\JavaClass]\r\n@=\"com.example.Calendar\"\r\n\r\n"
            << "[HKEY_CLASSES_ROOT\\CLSID\\" << kGrid << "]\r\n@=\"Data Grid\"\r\n\r\n"
            << "[HKEY_CLASSES_ROOT\\CLSID\\" << kGrid << "\\Control]\r\n\r\n"
            << "[HKEY_CLASSES_ROOT\\CLSID\\" << kPlain << "]\r\n@=\"Not A Control\"\r\n";
        // Closed before the store is built from it; otherwise text still in the stream's buffer
        // might be missing from what the store reads.
        out.close();
        RyTypeLibSources sources;
        sources.regFiles.push_back(strPath);
        return std::make_unique<RyTypeLibStore>(sources);
    }
    TempDir m_dir;
    std::vector<JnPnlObj*> m_objects;
    std::unique_ptr<RyTopAppWindow> m_pCanvas;
    // The view holds a pointer to this editor. Declared before m_pView, it is destroyed after it.
    JnWinDevEdit m_editor;
    std::unique_ptr<JnWinPanel> m_pView;
};

} // namespace

// Property 68 gives the bounds as four numbers. They start at 0, 0 and reach to place plus size,
// so they cover the area from the panel's origin to the element's far corner and not the element
// alone.
TEST_F(ActiveXTest, TheElementKeepsItsClassAndAnswersItsBounds)
{
    JnPanel* pPanel = Layout("Bounds Panel");
    ASSERT_NE(pPanel, nullptr);
    JnPnlElem* p = Control(pPanel, kCalendar, "Calendar Control 8.0", 10, 20, 200, 100);
    EXPECT_NE(dynamic_cast<RyActiveXPnlElem*>(p), nullptr);
    EXPECT_EQ(p->ReadText(310), kCalendar);
    EXPECT_EQ(p->Is32BitOnly(), 1);
    // Filled with -1 so that the two zeros expected below can only have been written by the call.
    LONG rc[4] = {-1, -1, -1, -1};
    ASSERT_TRUE(p->fCopyDerivedPropertyValue(68, JnPropDest{nullptr, rc}));
    std::unique_ptr<JnStoreValue> pPos = p->ReadValue(0), pSize = p->ReadValue(1);
    // The expected corner is computed from the stored pairs, not from 10, 20, 200 and 100, because
    // those pixels were converted to panel units on the way in.
    const auto& pos = dynamic_cast<JnSvPoint*>(pPos.get())->GetPair();
    const auto& size = dynamic_cast<JnSvPoint*>(pSize.get())->GetPair();
    EXPECT_EQ(rc[0], 0);
    EXPECT_EQ(rc[1], 0);
    EXPECT_EQ(rc[2], pos.a + size.a);
    EXPECT_EQ(rc[3], pos.b + size.b);
    // Without a class id nothing is set.
    EXPECT_EQ(pPanel->pkCreateElement(110)->ReadText(310), "");
}

// Follows one placeholder from creation through naming, reset, selection, resizing and moving. A
// second control of the same class is there to show that generated names do not repeat.
TEST_F(ActiveXTest, TheWindowElementIsAFramedBoxThatMovesAndSizesLikeAnyControl)
{
    JnPanel* pPanel = Layout("Placeholder Panel");
    ASSERT_NE(pPanel, nullptr);
    JnPnlElem* pFirst = Control(pPanel, kCalendar, "Calendar Control 8.0", 20, 30, 240, 120);
    JnPnlElem* pSecond = Control(pPanel, kCalendar, "Calendar Control 8.0", 300, 30, 240, 120);
    MakeView(pPanel);
    std::unique_ptr<JnWinPnlElem> pMade = Made(pPanel, pFirst);
    auto* pWin = dynamic_cast<RyActiveXWinPnlElem*>(pMade.get());
    ASSERT_NE(pWin, nullptr);
    // Creating the control fails, and the window element exists all the same: the label checked
    // below takes the control's place.
    EXPECT_TRUE(pWin->fCreationFailed()) << "no class is registered here";
    auto* pLabel = qobject_cast<QLabel*>(pWin->GetHwnd());
    ASSERT_NE(pLabel, nullptr);
    EXPECT_EQ(pLabel->text().toStdString(),
              std::string("Calendar Control 8.0\n") + kCalendar + "\nActiveX controls cannot run here");
    EXPECT_NE(pLabel->frameShape(), QFrame::NoFrame);
    // The pixels given to Control come back exactly, so converting to panel units and back loses
    // nothing for these values.
    EXPECT_EQ(pLabel->geometry(), QRect(20, 30, 240, 120));
    EXPECT_EQ(RyActiveXWinPnlElem::pkShowing(pFirst), pWin);
    // Named from the class: letters and digits, 1 then 2.
    EXPECT_EQ(pFirst->ReadText(125), "CalendarControl801");
    // The base is the class name without its spaces and its dot, CalendarControl80, and a number
    // follows. The first control took 1 and made CalendarControl801, so this one gets 2.
    std::unique_ptr<JnWinPnlElem> pOther = Made(pPanel, pSecond);
    EXPECT_EQ(pSecond->ReadText(125), "CalendarControl802");
    // The lookup ignores case: the name was stored with capitals and is found in small letters.
    EXPECT_EQ(pPanel->pkFindControlName("calendarcontrol801"), pFirst);
    // The first reset after creation leaves the window; the next one makes it again.
    QWidget* pWindow = pWin->GetHwnd();
    pWin->Reset();
    EXPECT_EQ(pWin->GetHwnd(), pWindow);
    pWin->Select();
    QApplication::processEvents();
    EXPECT_TRUE(pWin->fIsSelected(0));
    // The designer's move and resize are stored and take the box along.
    pWin->Resize(260, 90);
    pWin->Move(40, 50);
    // The label is fetched again instead of reusing the old pointer, so the check also holds if
    // resizing or moving replaced the window.
    pLabel = qobject_cast<QLabel*>(pWin->GetHwnd());
    ASSERT_NE(pLabel, nullptr);
    EXPECT_EQ(pLabel->geometry(), QRect(40, 50, 260, 90));
    // A second window element built from the same panel element can only know the new place from
    // the element's stored properties.
    std::unique_ptr<JnWinPnlElem> pCheck = Made(pPanel, pFirst);
    EXPECT_EQ(pCheck->GetHwnd()->geometry(), QRect(40, 50, 260, 90)) << "the element holds the new place";
    // Removed before the reset below, so that only pWin still shows pFirst.
    pCheck.reset();
    pWin->Reset();
    EXPECT_NE(pWin->GetHwnd(), nullptr);
    // The control was never loaded: its sheets change nothing.
    RyActiveXWinCtrlObj* pCtrl = pWin->pkGetActiveXCtrl();
    ASSERT_NE(pCtrl, nullptr);
    // Walks the whole range of ids from the test command to the about command. Each must answer 0,
    // which means nothing was changed.
    for (int iCommand = kCmdPnlAxTest; iCommand <= kCmdPnlAxAbout; ++iCommand)
        EXPECT_EQ(pCtrl->OnCommand(iCommand), 0) << iCommand;
}

// The mode of the panel, not the type of the element, decides here: the same type 110 that gives a
// framed box on an ordinary panel becomes a JnNptWinPnlElem in mode 4.
TEST_F(ActiveXTest, ATerminalPanelShowsNoActiveXWindowElement)
{
    JnPanel* pScreen = Layout("Screen", 4);
    ASSERT_NE(pScreen, nullptr);
    JnPnlElem* p = pScreen->pkCreateElement(110, kCalendar);
    pScreen->fAddPanelElement(p);
    MakeView(pScreen);
    std::unique_ptr<JnWinPnlElem> pMade(
        pScreen->pkGetDevice()->pkCreateWinElement(m_pView.get(), m_pCanvas.get(), p, nullptr));
    EXPECT_NE(dynamic_cast<JnNptWinPnlElem*>(pMade.get()), nullptr);
}

// Runs three rounds over one stored layout: save from a state file, reopen and move with the file
// there, save again with the file gone, and reopen once more. The state must be identical after
// each round.
TEST_F(ActiveXTest, TheSavedStateIsKeptByteForByteThroughAMoveAndASave)
{
    JnObj* pObj = NewObj("State Panel", pk_TYPE_Panel);
    ASSERT_NE(pObj, nullptr);
    // Declared before the panels that point to it, so it outlives them all.
    JnPlainLargeProperty layout(LP_PANEL, pObj);
    std::vector<std::unique_ptr<JnPanel>> panels;
    // Every call makes a fresh panel over the same object and layout, so what it knows after
    // loading can only come from the stored bytes. Earlier panels stay alive in the vector, and
    // the last check still reads the first one.
    auto open = [&]() {
        panels.push_back(std::make_unique<JnPanel>(pObj));
        JnPanel* p = panels.back().get();
        p->SetLayoutProperty(&layout);
        p->SetCurrentFilter(nullptr);
        return p;
    };
    JnPanel* pPanel = open();
    JnPnlElem* p = Control(pPanel, kGrid, "Data Grid", 10, 10, 200, 80);
    const std::string strGuid = "{11111111-2222-3333-4444-555555555555}";
    // Every byte value, NULs among them, then a long run.
    std::string strState;
    for (int i = 0; i < 256; ++i) strState += static_cast<char>(i);
    strState += std::string(5000, '\xAB');
    RyString strFile;
    // Property 297 holds only the GUID; the state itself lies in the file whose name is derived
    // from that GUID. The file therefore has to be written before the panel is saved.
    ASSERT_TRUE(RyGetGuidTempFileName(strGuid.c_str(), strFile));
    std::ofstream(strFile.c_str(), std::ios::binary) << strState;
    ASSERT_TRUE(p->fSetPropertyValue(297, strGuid.c_str()));
    ASSERT_TRUE(p->fSetPropertyValue(318, "BackColor=255;Rows=3"));
    ASSERT_TRUE(p->fSetPropertyValue(319, "Click=OnGridClick"));
    // A name set before any window element exists must not be replaced by a generated one, as is
    // checked after loading.
    ASSERT_TRUE(p->fSetPropertyValue(125, "Grid1"));
    ASSERT_TRUE(pPanel->fSave());
    // The layout holds the state: the GUID, then the file's bytes.
    const std::string strStored = Le32(39) + strGuid + std::string(1, '\0') + Le32(5256) + strState;
    // Each part is stored with its length in front. The GUID has 38 characters and its closing NUL
    // makes 39; the state has 256 + 5000 = 5256 bytes.
    EXPECT_NE(LayoutBytes(layout).find(strStored), std::string::npos);
    // The state file goes (as at the end of a session); the layout brings it back.
    std::remove(strFile.c_str());

    // Opened again and shown: the control takes the state from its file and keeps it.
    pPanel = open();
    ASSERT_EQ(pPanel->fLoadFromLargeProperty(), 0);
    JnPnlElem* pLoaded = pPanel->pkGetElementByType(110);
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_EQ(pLoaded->ReadText(297), strGuid);
    EXPECT_EQ(ReadBytes(strFile.c_str()), strState) << "reading the layout writes the state file";
    MakeView(pPanel);
    std::unique_ptr<JnWinPnlElem> pMade = Made(pPanel, pLoaded);
    auto* pWin = dynamic_cast<RyActiveXWinPnlElem*>(pMade.get());
    ASSERT_NE(pWin, nullptr);
    RyActiveXControl* pControl = pWin->pkGetActiveXCtrl()->pkGetControl();
    ASSERT_NE(pControl, nullptr);
    // Compared as a string built from both iterators, because the state contains NULs and has to
    // be compared over its full length.
    EXPECT_EQ(std::string(pControl->GetState().begin(), pControl->GetState().end()), strState);
    EXPECT_EQ(pControl->GetPropertyString(), "BackColor=255;Rows=3");
    EXPECT_EQ(pControl->GetEventMappingString(), "Click=OnGridClick");
    EXPECT_EQ(pLoaded->ReadText(125), "Grid1") << "a named control keeps its name";
    pWin->Move(60, 70);
    // Saved without the file: the element kept the bytes it read.
    std::remove(strFile.c_str());
    // With its file deleted, the state can only come from what the element kept when the layout
    // was loaded. If the save relied on the file, the record would be missing or empty.
    ASSERT_TRUE(pPanel->fSave());
    EXPECT_NE(LayoutBytes(layout).find(strStored), std::string::npos);
    // The window element was made on this view, so it is released before the view.
    pMade.reset();
    m_pView.reset();

    pPanel = open();
    ASSERT_EQ(pPanel->fLoadFromLargeProperty(), 0);
    pLoaded = pPanel->pkGetElementByType(110);
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_EQ(pLoaded->ReadText(297), strGuid);
    EXPECT_EQ(pLoaded->ReadText(318), "BackColor=255;Rows=3");
    EXPECT_EQ(pLoaded->ReadText(319), "Click=OnGridClick");
    EXPECT_EQ(ReadBytes(strFile.c_str()), strState);
    std::unique_ptr<JnStoreValue> pPos = pLoaded->ReadValue(0);
    // The first panel was never moved and still holds the place made from 10 pixels, while the
    // stored one was moved to 60. Only the difference is checked, so the units do not matter.
    std::unique_ptr<JnStoreValue> pOld = panels[0]->pkGetElementByType(110)->ReadValue(0);
    EXPECT_NE(dynamic_cast<JnSvPoint*>(pPos.get())->GetPair().a, dynamic_cast<JnSvPoint*>(pOld.get())->GetPair().a)
        << "the move was saved";
}

// The property may hold any text. One that is not a GUID is kept as it is, but the control is not
// given the file that the name would lead to.
TEST_F(ActiveXTest, AStateThatNamesNoGuidGivesTheControlNoFileAndKeepsItsBytes)
{
    JnPanel* pPanel = Layout("Odd State Panel");
    ASSERT_NE(pPanel, nullptr);
    JnPnlElem* p = Control(pPanel, kGrid, "Data Grid", 10, 10, 200, 80);
    const std::string strName = "../../not a guid";
    RyString strFile;
    ASSERT_TRUE(RyGetGuidTempFileName(strName.c_str(), strFile));
    RyString strPlain;
    ASSERT_TRUE(RyGetGuidTempFileName("plain", strPlain));
    EXPECT_EQ(std::filesystem::path(strFile.c_str()).parent_path(),
              std::filesystem::path(strPlain.c_str()).parent_path())
        << "the name stays in the private folder";
    // The file really exists at the place derived from the name. An empty state below therefore
    // shows that the file was passed over, not that it was missing.
    std::ofstream(strFile.c_str(), std::ios::binary) << "kept";
    ASSERT_TRUE(p->fSetPropertyValue(297, strName.c_str()));
    MakeView(pPanel);
    std::unique_ptr<JnWinPnlElem> pMade = Made(pPanel, p);
    auto* pWin = dynamic_cast<RyActiveXWinPnlElem*>(pMade.get());
    ASSERT_NE(pWin, nullptr);
    EXPECT_TRUE(pWin->pkGetActiveXCtrl()->pkGetControl()->GetState().empty());
    // The file must also be left as it was: showing the control neither rewrites nor removes it.
    EXPECT_EQ(ReadBytes(strFile.c_str()), "kept");
    EXPECT_EQ(p->ReadText(297), strName);
}

// The same rule for a state that comes from a stored layout: loading puts nothing into the temp
// folder, the control starts without a state, and the name and bytes still go back into the layout
// on the next save.
TEST_F(ActiveXTest, AStoredStateThatNamesNoGuidWritesNoFileAndKeepsItsBytes)
{
    JnObj* pObj = NewObj("Foreign State Panel", pk_TYPE_Panel);
    ASSERT_NE(pObj, nullptr);
    JnPlainLargeProperty layout(LP_PANEL, pObj);
    std::vector<std::unique_ptr<JnPanel>> panels;
    auto open = [&]() {
        panels.push_back(std::make_unique<JnPanel>(pObj));
        JnPanel* p = panels.back().get();
        p->SetLayoutProperty(&layout);
        p->SetCurrentFilter(nullptr);
        return p;
    };
    // A layout saved with a GUID state, its name then replaced as another writer might store it.
    const std::string strGuid = "{99999999-8888-7777-6666-555555555555}";
    // The length 12 is given explicitly, because the text begins with a NUL and would otherwise be
    // taken as empty. The bytes also cover 0xFF, CR LF and a closing NUL.
    std::string strState("\0\x01\xFF state\r\n\0", 12);
    RyString strGuidFile;
    ASSERT_TRUE(RyGetGuidTempFileName(strGuid.c_str(), strGuidFile));
    std::ofstream(strGuidFile.c_str(), std::ios::binary) << strState;
    JnPanel* pPanel = open();
    JnPnlElem* p = Control(pPanel, kGrid, "Data Grid", 10, 10, 200, 80);
    ASSERT_TRUE(p->fSetPropertyValue(297, strGuid.c_str()));
    ASSERT_TRUE(p->fSetPropertyValue(125, "Grid1"));
    ASSERT_TRUE(pPanel->fSave());
    // Removed so that the state survives only in the layout and the folder listings below do not
    // contain it.
    std::remove(strGuidFile.c_str());
    const std::string strSaved = LayoutBytes(layout);
    // Builds the record as the layout holds it for any name: length with the NUL, name, NUL, state
    // length, state. For state.bin the first length is 9 + 1 = 10.
    auto stored = [&](const std::string& strName) {
        return Le32(static_cast<uint32_t>(strName.size() + 1)) + strName + std::string(1, '\0') +
               Le32(static_cast<uint32_t>(strState.size())) + strState;
    };
    const size_t at = strSaved.find(stored(strGuid));
    ASSERT_NE(at, std::string::npos);
    // The file itself is not needed; its path only tells which folder has to be watched.
    RyString strAny;
    ASSERT_TRUE(RyGetGuidTempFileName("Any", strAny));
    const std::filesystem::path folder = std::filesystem::path(strAny.c_str()).parent_path();
    auto listing = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().string());
        // A directory is listed in no fixed order, so the names are sorted before two listings are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    };

    // Each name misses the GUID form in its own way. The third has 11 digits in its last group
    // instead of 12, and the last has the right length but underscores in place of hyphens.
    for (const char* pszName : {"../../escape; rm -rf ~", "state.bin", "{99999999-8888-7777-6666-55555555555}",
                                "C:\\Temp\\state", "{99999999_8888_7777_6666_555555555555}"}) {
        const std::string strName = pszName;
        SCOPED_TRACE(strName);
        // Every round starts from the layout as first saved, so the position found above stays
        // right whatever length the previous name had.
        std::string strLayout = strSaved;
        // The whole record is exchanged, length prefix included, so the layout stays readable.
        // With state.bin it shrinks from 4 + 39 + 4 + 12 = 59 bytes to 4 + 10 + 4 + 12 = 30.
        strLayout.replace(at, stored(strGuid).size(), stored(strName));
        SetLayoutBytes(layout, strLayout);
        // Taken before loading, so that it can be compared once after the load and once after the
        // save.
        const std::vector<std::string> before = listing();
        pPanel = open();
        ASSERT_EQ(pPanel->fLoadFromLargeProperty(), 0);
        EXPECT_EQ(listing(), before) << "no file is written";
        JnPnlElem* pLoaded = pPanel->pkGetElementByType(110);
        ASSERT_NE(pLoaded, nullptr);
        EXPECT_EQ(pLoaded->ReadText(297), strName);
        MakeView(pPanel);
        std::unique_ptr<JnWinPnlElem> pMade = Made(pPanel, pLoaded);
        auto* pWin = dynamic_cast<RyActiveXWinPnlElem*>(pMade.get());
        ASSERT_NE(pWin, nullptr);
        EXPECT_TRUE(pWin->pkGetActiveXCtrl()->pkGetControl()->GetState().empty()) << "the control gets no state file";
        pWin->Move(30, 40);
        ASSERT_TRUE(pPanel->fSave());
        EXPECT_NE(LayoutBytes(layout).find(stored(strName)), std::string::npos) << "the bytes are saved back";
        EXPECT_EQ(listing(), before);
        // Both are released in every round, the window element before its view, since MakeView
        // replaces the view in the next one.
        pMade.reset();
        m_pView.reset();
    }
}

// Covers listing the control classes, finding the Java class of one, and checking whether a class
// id is registered.
TEST_F(ActiveXTest, TheRegistrationStoreGivesTheControlClassesAndTheirJavaClasses)
{
    std::unique_ptr<RyTypeLibStore> pStore = Store();
    const RyActiveXInfo info(*pStore);
    const std::vector<RyActiveXClass> classes = info.GetControlClasses();
    // Fatal, because the lines below index both entries.
    ASSERT_EQ(classes.size(), 2u) << "a class without a Control key is none";
    EXPECT_EQ(classes[0].strName, "Calendar Control 8.0");
    EXPECT_EQ(classes[0].strClsid, kCalendar);
    EXPECT_EQ(classes[1].strName, "Data Grid");
    std::string strJava;
    EXPECT_TRUE(info.fGetJavaClass(kCalendar, strJava));
    EXPECT_EQ(strJava, "com.example.Calendar");
    EXPECT_FALSE(info.fGetJavaClass(kGrid, strJava));

    struct Case {
        const char* pszIn;
        const char* pszOut;
        int fRegistered;
    } cases[] = {
        {"8E27C92B1264101C8A2F040224009C02", kCalendar, 1},
        {kGrid, kGrid, 1},
        {kPlain, kPlain, 1},
        {"0713E8A2850A101BAFC04210102A8DA8", "{0713E8A2-850A-101B-AFC0-4210102A8DA8}", 0},
        {"not hex", "not hex", 0},
        {"", "", 0},
    };
    // The call also rewrites its argument: 32 bare hex digits get braces and hyphens even when the
    // class is unknown, as in the fourth case, which differs from kPlain in its last digit. Text
    // that is not hex and empty text stay as they are.
    for (const Case& c : cases) {
        RyString str(c.pszIn);
        EXPECT_EQ(fIsClsidRegistered(str, *pStore), c.fRegistered) << c.pszIn;
        EXPECT_STREQ(str.c_str(), c.pszOut);
    }
}

// Runs the browse dialog three times, twice with a choice and once cancelled, and checks what the
// new element stores from the registration.
TEST_F(ActiveXTest, InsertingAControlStoresItsClassNameAndJavaClass)
{
    JnPanel* pPanel = Layout("Insert Panel");
    ASSERT_NE(pPanel, nullptr);
    std::unique_ptr<RyTypeLibStore> pStore = Store();
    ScriptedUi ui;
    // The answer has to be queued before the insertion is called, since the dialog opens and
    // closes inside that call. The list offers two classes, leaving out the one without a Control
    // key.
    auto choose = [&](const char* pszName) {
        ui.Dialog(kDlgAxBrowseControl, [pszName](RyDialogDriver& d) {
            EXPECT_EQ(d.Count(kCtlAxControlClasses), 2);
            d.Choose(kCtlAxControlClasses, pszName);
            d.Press(1);
        });
    };
    choose("Calendar Control 8.0");
    JnPnlElem* pCalendar = pkInsertActiveXControl(m_pCanvas.get(), 110, pPanel, nullptr, *pStore);
    ASSERT_NE(pCalendar, nullptr);
    EXPECT_EQ(pCalendar->ReadText(310), kCalendar);
    EXPECT_EQ(pCalendar->ReadText(311), "Calendar Control 8.0");
    // Inserting does not name the control yet; the placeholder stays until a window element is
    // made for it.
    EXPECT_EQ(pCalendar->ReadText(125), "...NEW...");
    EXPECT_EQ(pCalendar->ReadText(324), "com.example.Calendar");
    choose("Data Grid");
    JnPnlElem* pGrid = pkInsertActiveXControl(m_pCanvas.get(), 110, pPanel, nullptr, *pStore);
    ASSERT_NE(pGrid, nullptr);
    // A class without a JavaClass key gets this fixed text instead of an empty property.
    EXPECT_EQ(pGrid->ReadText(324), "Non Applicable");
    ui.Dialog(kDlgAxBrowseControl, [](RyDialogDriver& d) { d.Press(2); });
    // Cancelling returns null, so callers have to check the result before they use the element.
    EXPECT_EQ(pkInsertActiveXControl(m_pCanvas.get(), 110, pPanel, nullptr, *pStore), nullptr);
    EXPECT_EQ(ui.Pending(), 0);
    // Inserting may leave the panel recording an undo step; an open one is ended before the
    // fixture takes the panel down.
    if (pPanel->fIsRecording()) pPanel->EndUndoStep();
}

TEST_F(ActiveXTest, ARepeatedControlNameShowsTheRedMessageUntilTheNameBoxIsClicked)
{
    JnPanel* pPanel = Layout("Name Panel");
    ASSERT_NE(pPanel, nullptr);
    JnPnlElem* pExisting = Control(pPanel, kGrid, "Data Grid", 10, 10, 100, 50);
    ASSERT_TRUE(pExisting->fSetPropertyValue(125, "Grid1"));
    // The dialog compares with the names the panel knows, so the existing control's name is
    // entered there as well as set on the element.
    pPanel->AddControlName("Grid1", pExisting);
    ScriptedUi ui;
    ui.Dialog(kDlgPnlCtrlName, [&](RyDialogDriver& d) {
        EXPECT_STREQ(d.Caption().c_str(), "Enter control name");
        EXPECT_STREQ(d.Text(kCtlPnlCtrlName).c_str(), "Grid2");
        EXPECT_STREQ(d.Text(kCtlPnlCtrlNameMessage).c_str(), "");
        // Differs from the existing Grid1 only in case and must still count as a repetition.
        d.Type(kCtlPnlCtrlName, "grid1");
        d.Press(1);
        EXPECT_FALSE(d.isEnded()) << "the dialog stays open";
        EXPECT_STREQ(d.Text(kCtlPnlCtrlNameMessage).c_str(), "Control name must be unique to panel");
        auto* pDialog = dynamic_cast<CCtrlNameDlg*>(d.Dialog());
        ASSERT_NE(pDialog, nullptr);
        EXPECT_TRUE(pDialog->fMessageIsRed());
        // A click into the name box clears the message.
        QWidget* pName = d.Dialog()->GetItemHandle(kCtlPnlCtrlName);
        ASSERT_NE(pName, nullptr);
        QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
        // The event is sent straight to the box and handled before the call returns, so the test
        // does not depend on the window really getting the focus.
        QApplication::sendEvent(pName, &focus);
        EXPECT_STREQ(d.Text(kCtlPnlCtrlNameMessage).c_str(), "");
        EXPECT_FALSE(pDialog->fMessageIsRed());
        d.Type(kCtlPnlCtrlName, "Grid9");
        d.Press(1);
        EXPECT_TRUE(d.isEnded());
    });
    CCtrlNameDlg dialog(m_pCanvas.get(), pPanel);
    // The member serves both ways: it is the proposal shown when the dialog opens and holds the
    // accepted name after it has closed.
    dialog.m_strName = "Grid2";
    dialog.OnInitDialog();
    dialog.Show();
    EXPECT_EQ(dialog.Result(), IDOK);
    EXPECT_STREQ(dialog.m_strName.c_str(), "Grid9");
    EXPECT_EQ(ui.Pending(), 0);
}

// The cut is made at the first dot and not at the last, so a name with two dots keeps its second
// part: Lib.Sub.Grid gives Sub.Grid.
TEST_F(ActiveXTest, TheBaseOfAGeneratedNameIsTheScopedNameAfterItsFirstDot)
{
    EXPECT_EQ(ControlNameBase("MSACAL.Calendar"), "Calendar");
    EXPECT_EQ(ControlNameBase("Lib.Sub.Grid"), "Sub.Grid");
    EXPECT_EQ(ControlNameBase("Calendar"), "Calendar") << "without a dot the whole name";
    EXPECT_EQ(ControlNameBase(""), "");
}

// The commands fall into two groups when the control did not load: three are left out of the menu
// altogether, and three are there but disabled.
TEST_F(ActiveXTest, TheContextMenuGreysWhatAControlThatNeverLoadedCannotDo)
{
    JnPanel* pPanel = Layout("Menu Panel");
    ASSERT_NE(pPanel, nullptr);
    JnPnlElem* p = Control(pPanel, kGrid, "Data Grid", 10, 10, 100, 50);
    MakeView(pPanel);
    std::unique_ptr<JnWinPnlElem> pMade = Made(pPanel, p);
    JnPnlPopupMenu menu;
    BuildElementMenu(p, &menu, "%s", nullptr);
    Menu* pMenu = menu.pkGetMenu();
    EXPECT_FALSE(pMenu->HasItem(kCmdPnlAxTest));
    EXPECT_FALSE(pMenu->HasItem(kCmdPnlAxProperties));
    EXPECT_FALSE(pMenu->HasItem(kCmdPnlAxCustomProperties));
    for (int iCommand : {kCmdPnlAxEvents, kCmdPnlAxVendorHelp, kCmdPnlAxAbout}) {
        EXPECT_TRUE(pMenu->HasItem(iCommand)) << iCommand;
        EXPECT_FALSE(pMenu->isEnabled(iCommand)) << iCommand;
    }
}

// Three kinds of input device each serve one property: 17 the event mapping (319), 18 the property
// string (318) and 19 the saved state (297). Without a loaded control each is still created with
// its mode, and browsing answers 0.
TEST_F(ActiveXTest, ThePropertyPalettesActiveXDevicesBrowseNothingWithoutALoadedControl)
{
    JnPanel* pPanel = Layout("Device Panel");
    ASSERT_NE(pPanel, nullptr);
    JnPnlElem* p = Control(pPanel, kGrid, "Data Grid", 10, 10, 100, 50);
    ASSERT_TRUE(p->fSetPropertyValue(32, LONG{1}));
    MakeView(pPanel);
    std::unique_ptr<JnWinPnlElem> pMade = Made(pPanel, p);
    struct Case {
        int iKind, iPropId, iMode;
    } cases[] = {{17, 319, 2}, {18, 318, 1}, {19, 297, 1}};
    for (const Case& c : cases) {
        std::unique_ptr<JnInputDevice> pDevice = pkCreateInputDevice(c.iKind, {p}, c.iPropId, nullptr, nullptr);
        auto* pAx = dynamic_cast<RyInputDevActiveXProps*>(pDevice.get());
        ASSERT_NE(pAx, nullptr) << c.iKind;
        EXPECT_EQ(pAx->iGetMode(), c.iMode);
        EXPECT_EQ(pAx->fBrowse(), 0);
    }
}

// Goes through the ways a component gets onto a region: dropped itself, made into a field
// directly, and dropped as a model field that refers to it. Every way asks for a name and ends in
// a field element that holds an element of type 110. The steps share one model, so the names used
// early decide what is proposed later.
TEST_F(ActiveXTest, ComponentsOnRegionsAndFieldsOfTheirTypeHoldActiveXElements)
{
    JnPanel* pPanel = Layout("Component Panel");
    ASSERT_NE(pPanel, nullptr);
    JnPnlElem* pRegion = pPanel->pkCreateElement(3);
    pRegion->LoadFromTable();
    pPanel->fAddPanelElement(pRegion);
    JnObj* pPackage = NewObj("MSACAL", pk_TYPE_Package);
    JnObj* pComponent = NewObj("Calendar", pk_TYPE_Component, pPackage);
    ASSERT_NE(pComponent, nullptr);
    RyCMObjectBase component(nullptr, pComponent);
    // The UUID is stored on the component as bare hex digits; the element made from it must show
    // the braced form.
    ASSERT_TRUE(component.CreateTriple(RyString("8E27C92B1264101C8A2F040224009C02"), pk_VERB_ComUUIDNme));
    // Dropped on the region, as the designer drops it: a field under the name the developer
    // gives, holding an ActiveX element of the component's class.
    ASSERT_EQ(pRegion->fCanAddObj(pComponent), 1) << "its package holds it";
    // The scoped name MSACAL.Calendar gives the base Calendar, and as no such name is taken yet
    // the dialog proposes Calendar1.
    ScriptedUi ui;
    ui.Dialog(kDlgPnlCtrlName, [](RyDialogDriver& d) {
        EXPECT_STREQ(d.Text(kCtlPnlCtrlName).c_str(), "Calendar1");
        d.Type(kCtlPnlCtrlName, "DropDate");
        d.Press(1);
    });
    JnContainer<JnObj> dropped;
    dropped.AddToTail(pComponent);
    JnContainer<JnPnlElem> made;
    ASSERT_TRUE(pRegion->fUIAddCtObj(nullptr, dropped, made));
    EXPECT_EQ(ui.Pending(), 0);
    ASSERT_EQ(made.iGetLength(), 1);
    JnPnlElem* pDropped = *made.begin();
    EXPECT_EQ(pDropped->eGetType(), 23);
    EXPECT_EQ(pDropped->pkGetParent(), pRegion);
    // The drop gives two elements, one inside the other: the field of type 23 on the region and
    // the ActiveX element within it.
    JnPnlElem* pControl = pDropped->pkGetElementByType(110, pDropped);
    ASSERT_NE(pControl, nullptr);
    EXPECT_EQ(pControl->pkGetParent(), pDropped);
    EXPECT_EQ(pControl->ReadText(310), kCalendar) << "the UUID in the braced form";
    EXPECT_EQ(pControl->ReadText(311), "Calendar") << "the scoped name after its dot";
    EXPECT_EQ(pControl->ReadText(125), "DropDate");
    // The name given in the dialog is also that of a new field object in the model, which the
    // dropped element shows.
    JnObj* pDropObj = RyComponentManager::FindObject(pk_TYPE_Field, RyString("DropDate"), nullptr);
    ASSERT_NE(pDropObj, nullptr);
    EXPECT_EQ(Shown(pDropped), pDropObj);
    // A component without a UUID, or one no package holds, makes nothing and asks nothing.
    JnObj* pBare = NewObj("Bare", pk_TYPE_Component, pPackage);
    // The two components lack one thing each: Bare has a package but no UUID, Loose gets a UUID
    // but has no package. Either gap is enough for a refusal, and no dialog is scripted for them.
    JnObj* pLoose = NewObj("Loose", pk_TYPE_Component);
    ASSERT_TRUE(
        RyCMObjectBase(nullptr, pLoose).CreateTriple(RyString("8E27C92B1264101C8A2F040224009C03"), pk_VERB_ComUUIDNme));
    EXPECT_EQ(pRegion->fCanAddObj(pLoose), 3);
    for (JnObj* pObj : {pBare, pLoose}) {
        JnContainer<JnPnlElem> none;
        EXPECT_FALSE(pRegion->fAddObj(nullptr, pObj, none)) << pObj->pszGetName();
        EXPECT_EQ(none.iGetLength(), 0);
    }

    // As a field: the name is asked for; a field object's name asks again with the generated one.
    JnObj* pTaken = NewObj("Calendar1", pk_TYPE_Field);
    // No control on the panel is called Calendar1, but a field object now is. Names must be free
    // among the fields too, so the next proposal is Calendar2.
    ASSERT_NE(pTaken, nullptr);
    ui.Dialog(kDlgPnlCtrlName, [](RyDialogDriver& d) {
        EXPECT_STREQ(d.Text(kCtlPnlCtrlName).c_str(), "Calendar2") << "Calendar1 is a field's name";
        d.Type(kCtlPnlCtrlName, "Calendar1");
        d.Press(1);
    });
    // The second answer is for the dialog that opens again after Calendar1 was refused. It
    // proposes the generated name anew, not the text that was typed.
    ui.Dialog(kDlgPnlCtrlName, [](RyDialogDriver& d) {
        EXPECT_STREQ(d.Text(kCtlPnlCtrlName).c_str(), "Calendar2");
        d.Press(1);
    });
    JnPnlElem* pField = pkCreateComponentField(&component, pRegion);
    EXPECT_EQ(ui.Pending(), 0);
    ASSERT_NE(pField, nullptr);
    JnObj* pFieldObj = RyComponentManager::FindObject(pk_TYPE_Field, RyString("Calendar2"), nullptr);
    ASSERT_NE(pFieldObj, nullptr);
    JnPnlElem* pInner = pField->pkGetElementByType(110, pField);
    ASSERT_NE(pInner, nullptr) << "a field of a component's type holds an ActiveX element";
    EXPECT_EQ(pInner->ReadText(310), kCalendar);
    EXPECT_EQ(pInner->ReadText(125), "Calendar2");
    // Cancelled: nothing.
    ui.Dialog(kDlgPnlCtrlName, [](RyDialogDriver& d) { d.Press(2); });
    // Cancelling the name dialog gives null and no field.
    EXPECT_EQ(pkCreateComponentField(&component, pRegion), nullptr);
    EXPECT_EQ(ui.Pending(), 0);

    // A model field that refers to the component, dropped: a new field of it under the name
    // given, holding the component's ActiveX element.
    JnObj* pBirth = NewObj("Birth Date", pk_TYPE_Field);
    // This triple makes the field one of the component's type, which is what the drop below relies
    // on.
    NewTrp(pBirth, pk_VERB_FldReferenceCom, pComponent);
    ASSERT_EQ(pRegion->fCanAddObj(pBirth), 1);
    // Calendar1 and Calendar2 are both names of fields by now, so the proposal has moved on to
    // Calendar3.
    ui.Dialog(kDlgPnlCtrlName, [](RyDialogDriver& d) {
        EXPECT_STREQ(d.Text(kCtlPnlCtrlName).c_str(), "Calendar3");
        d.Type(kCtlPnlCtrlName, "Birthday");
        d.Press(1);
    });
    JnContainer<JnObj> fields;
    fields.AddToTail(pBirth);
    // Emptied first, so that the count of 1 below covers this drop alone.
    made.FlushElems();
    ASSERT_TRUE(pRegion->fUIAddCtObj(nullptr, fields, made));
    EXPECT_EQ(ui.Pending(), 0);
    ASSERT_EQ(made.iGetLength(), 1);
    JnPnlElem* pBirthday = *made.begin();
    JnObj* pBirthdayObj = RyComponentManager::FindObject(pk_TYPE_Field, RyString("Birthday"), nullptr);
    ASSERT_NE(pBirthdayObj, nullptr);
    EXPECT_EQ(Shown(pBirthday), pBirthdayObj);
    bool fIsField = false;
    // The dropped field is not placed itself: a new one is made and tied to it by a triple. The
    // loop goes through all triples of the new field, since their order does not matter here.
    for (JnTriple* p = pBirthdayObj->pkGetTriples(); p; p = p->pkNext())
        fIsField = fIsField || (p->pkGetVerb() == pk_VERB_FldIsFld && p->pobjGetTarget() == pBirth);
    EXPECT_TRUE(fIsField) << "the new field is the dropped one";
    pInner = pBirthday->pkGetElementByType(110, pBirthday);
    ASSERT_NE(pInner, nullptr);
    EXPECT_EQ(pInner->ReadText(310), kCalendar);
    EXPECT_EQ(pInner->ReadText(125), "Birthday");
    // Cancelled: refused, nothing made; a field of a component no package holds is refused outright.
    ui.Dialog(kDlgPnlCtrlName, [](RyDialogDriver& d) { d.Press(2); });
    made.FlushElems();
    // Counted before the cancelled drop, to show that no half-made field stays behind on the
    // region.
    const int nChildren = pRegion->rkGetChildren().iGetLength();
    EXPECT_FALSE(pRegion->fAddObj(nullptr, pBirth, made));
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_EQ(made.iGetLength(), 0);
    EXPECT_EQ(pRegion->rkGetChildren().iGetLength(), nChildren);
    JnObj* pOdd = NewObj("Odd Date", pk_TYPE_Field);
    // The refusal reaches through the reference: the field itself is fine, but its component has
    // no package, so the answer is 3 as for the component.
    NewTrp(pOdd, pk_VERB_FldReferenceCom, pLoose);
    EXPECT_EQ(pRegion->fCanAddObj(pOdd), 3);
}

// A component's members dropped on a region: its events and methods and its properties that
// hold objects are refused outright; a property of a plain type is taken, as is a model field
// that refers to another field.
TEST_F(ActiveXTest, AComponentsMembersThatHoldNoValueAreRefusedOutright)
{
    // Only the question fCanAddObj is asked here, with 1 for taken and 3 for refused; nothing is
    // dropped and no dialog opens.
    JnPanel* pPanel = Layout("Member Panel");
    ASSERT_NE(pPanel, nullptr);
    JnPnlElem* pRegion = pPanel->pkCreateElement(3);
    pRegion->LoadFromTable();
    pPanel->fAddPanelElement(pRegion);
    JnObj* pPackage = NewObj("MSACAL", pk_TYPE_Package);
    JnObj* pComponent = NewObj("Calendar", pk_TYPE_Component, pPackage);
    JnObj* pInterface = NewObj("ICalendar", pk_TYPE_Interface, pPackage);
    ASSERT_NE(pInterface, nullptr);
    // Uses the system type the model already has and creates it only when it is absent, so the
    // table works with either kind of store.
    auto sys = [&](const char* pszName) {
        JnObj* p = pk_TYPE_System->FindObjectByObName(pszName, nullptr, nullptr, -1, 0);
        return p ? p : NewObj(pszName, pk_TYPE_System);
    };
    JnObj* pPlain = NewObj("Plain", pk_TYPE_Field);
    // One member for each row: its type, the scope it belongs to, an optional triple and the
    // expected answer. A null verb means the object gets no triple.
    struct Case {
        const char* pszName;
        JnObjType* pType;
        JnObj* pScope;
        JnVerb* pVerb;
        JnObj* pTarget;
        int iAnswer;
    } cases[] = {
        {"Refresh", pk_TYPE_Function, pComponent, nullptr, nullptr, 3},
        {"AboutBox", pk_TYPE_Function, pInterface, nullptr, nullptr, 3},
        {"Font", pk_TYPE_Field, pInterface, pk_VERB_FldReferenceInt, pInterface, 3},
        {"Owner", pk_TYPE_Field, pComponent, pk_VERB_FldReferenceCom, pComponent, 3},
        {"Source", pk_TYPE_Field, pComponent, pk_VERB_FldReferenceFld, pPlain, 3},
        {"Parent", pk_TYPE_Field, pInterface, pk_VERB_FldTypeSys, sys("Object"), 3},
        {"Day", pk_TYPE_Field, pInterface, pk_VERB_FldTypeSys, sys("Integer"), 1},
        {"Copy Of Plain", pk_TYPE_Field, nullptr, pk_VERB_FldReferenceFld, pPlain, 1},
    };
    // Some rows differ in one point only. Parent and Day both have a system type, but Object is
    // refused and Integer taken. Source and Copy Of Plain both refer to the same field, and only
    // the one in the component's scope is refused.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        JnObj* pObj = NewObj(c.pszName, c.pType, c.pScope);
        ASSERT_NE(pObj, nullptr);
        if (c.pVerb) NewTrp(pObj, c.pVerb, c.pTarget);
        EXPECT_EQ(pRegion->fCanAddObj(pObj), c.iAnswer);
    }
}
