// The source code object window on a copy of the sample: its parameter list (placeholders
// written by a double click, Delete with the renumbering, fields dropped on it), the splitter
// and its stored sizes, the read-only window, the menu's state, printing and the colours dialog.
#include "program/srcedit/csourceviewmfc.h"
#include "program/srcedit/csrceditcolordlg.h"
#include "program/srcedit/ryparamview.h"
#include "program/srcedit/rysrcchildframe.h"
#include "program/srcedit/rysrceditdoc.h"
#include "program/srcedit/rysrceditview.h"
#include "program/tests/sample_fixture.h"

#include "platform/rysrcedit/csourceop.h"

#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnloadprop.h"
#include "resources/ids/ui/srcedit.h"
#include "testsupport/commandoutput.h"
#include "testsupport/scriptedui.h"
#include "winbase/error/jnprinter.h"
#include "winbase/main/jnwinmdibase.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QSplitter>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {
std::vector<std::string> LinesOf(CRySrcEditDoc& doc)
{
    std::vector<std::string> lines;
    for (int i = 0; i < doc.GetNumLines(); ++i) lines.emplace_back(doc.LineView(i));
    return lines;
}

std::vector<std::string> Items(RyParamView& list)
{
    std::vector<std::string> items;
    for (int i = 0; i < list.iGetCount(); ++i) items.push_back(list.strGetText(i));
    return items;
}

JnObj* Named(JnObjType* pType, const char* pszName)
{
    for (JnObj* p : pType->Objects().Elements())
        if (std::strcmp(p->pszGetName(), pszName) == 0) return p;
    return nullptr;
}

std::string Stored(JnObj* pObj)
{
    std::unique_ptr<char[]> pText(pObj->LoadToBuf(LP_MESSAGE, 0));
    return pText ? pText.get() : "<none>";
}

void Key(QWidget* pTo, Qt::Key key, const QString& strText = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, strText);
    QApplication::sendEvent(pTo, &press);
}

void DoubleClick(RyParamView& list, int iItem)
{
    const QPoint pt = list.visualItemRect(list.topLevelItem(iItem)).center();
    QMouseEvent click(QEvent::MouseButtonDblClick, pt, list.viewport()->mapToGlobal(pt), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &click);
}

void SelectOnly(RyParamView& list, int iItem)
{
    for (int i = 0; i < list.iGetCount(); ++i) list.topLevelItem(i)->setSelected(i == iItem);
}

class SourceParamsTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        frame().ChangeSize(Dimension(1000, 700));
        ModelObjects::AllowEdits();
    }
    void TearDown() override
    {
        if (m_pApp) m_pApp->ExitInstance();
    }
    JnWinMDIBase& frame() { return *m_pApp->pkMainFrame; }
    CChildFrame* Open(JnObj* pObj)
    {
        pObj->EditDiagram();
        QApplication::processEvents();
        return dynamic_cast<CChildFrame*>(frame().poFindWindowByObj(pObj, kMenuSourceEditor));
    }
    // A client point of the window inside its parameter list.
    static POINT InList(CChildFrame& window)
    {
        const QPoint global = window.Params().mapToGlobal(window.Params().rect().center());
        return window.ScreenToClient(POINT{global.x(), global.y()});
    }
    // The fields dropped on the window's parameter list; the objects dragged are given.
    int Drop(CChildFrame& window, const std::vector<JnObj*>& objects, POINT pt)
    {
        for (JnObj* p : objects) frame().AddDragObject(1, p);
        const int fDropped = window.fDrop(pt);
        frame().rkGetDragObjects().FlushData();
        return fDropped;
    }
    // A new source code object with the text and no parameters.
    JnObj* NewSource(const char* pszName, const std::string& strText)
    {
        JnObj* pObj = ModelObjects::Obj(pszName, pk_TYPE_SourceCode);
        EXPECT_TRUE(pObj->SaveFromBuf(LP_MESSAGE, strText.c_str(), static_cast<LONG>(strText.size())));
        return pObj;
    }
    // Fields of the sample: "Order Number" first.
    std::vector<JnObj*> Fields(int n)
    {
        std::vector<JnObj*> fields;
        if (JnObj* p = Named(pk_TYPE_Field, "Order Number")) fields.push_back(p);
        for (JnObj* p : pk_TYPE_Field->Objects().Elements())
            if (static_cast<int>(fields.size()) < n && p != fields.front() && p->pobjGetScope() == nullptr)
                fields.push_back(p);
        EXPECT_EQ(static_cast<int>(fields.size()), n);
        return fields;
    }
    static std::string Item(int iNumber, JnObj* pField)
    {
        return "&(" + std::to_string(iNumber) + ":) " + pField->pszGetName();
    }
    static int Triples(JnObj* pObj)
    {
        int n = 0;
        for (JnTriple* t = pObj->pkGetTriples(); t; t = t->pkNext())
            n += t->pkGetVerb() == pk_VERB_SrcParameterFld && t->fIsStored();
        return n;
    }

    ScriptedUi ui;
    std::unique_ptr<JnProgramApp> m_pApp;
};
} // namespace

// The sample's "Count Lines" lists its parameter; a double click on an item writes its
// placeholder at the caret, and a read-only window ignores the list.
TEST_F(SourceParamsTest, TheListNumbersTheParametersAndADoubleClickWritesAPlaceholder)
{
    CChildFrame* pCount = Open(Named(pk_TYPE_SourceCode, "Count Lines"));
    ASSERT_NE(pCount, nullptr);
    EXPECT_EQ(Items(pCount->Params()), (std::vector<std::string>{"&(1:) Order Number"}));
    EXPECT_EQ(pCount->Params().headerItem()->text(0).toStdString(), "Parameters");
    EXPECT_FALSE(pCount->Params().topLevelItem(0)->icon(0).isNull());

    JnObj* pObj = NewSource("Three Parameters", "x = ;");
    CChildFrame* pWindow = Open(pObj);
    ASSERT_NE(pWindow, nullptr);
    const std::vector<JnObj*> fields = Fields(3);
    ASSERT_EQ(Drop(*pWindow, fields, InList(*pWindow)), 1);
    ASSERT_EQ(pWindow->Params().iGetCount(), 3);
    EXPECT_EQ(pWindow->Params().strGetText(2), Item(3, fields[2]));
    pWindow->View().SetCaretColRow({4, 0});
    DoubleClick(pWindow->Params(), 2);
    EXPECT_EQ(LinesOf(pWindow->Document()), (std::vector<std::string>{"x = &(3:);"}));
    EXPECT_TRUE(pWindow->fHasBeenChanged());

    // Read-only: neither the double click nor Delete does anything.
    pWindow->Params().SetReadOnly(1);
    DoubleClick(pWindow->Params(), 0);
    SelectOnly(pWindow->Params(), 0);
    Key(&pWindow->Params(), Qt::Key_Delete);
    EXPECT_EQ(LinesOf(pWindow->Document()), (std::vector<std::string>{"x = &(3:);"}));
    EXPECT_EQ(pWindow->Params().iGetCount(), 3);
    EXPECT_EQ(Triples(pObj), 3);
    EXPECT_EQ(Drop(*pWindow, {Fields(4)[3]}, InList(*pWindow)), 0);
}

// Deleting parameter 2 of 4 removes its triple at once and renumbers the text's placeholders:
// 2 becomes "&(Removed:)", 3 and 4 take the numbers before theirs; one I-SRC message is
// logged and the window is changed, so that closing saves the renumbered text.
TEST_F(SourceParamsTest, DeletingAParameterRenumbersThePlaceholdersAndReachesTheModel)
{
    const std::string strText = "a(&(1:), &(2:));\r\nb(&(3:), &(4:), &(2:), &(12:));\r\n&(22:)";
    JnObj* pObj = NewSource("Four Parameters", strText);
    CChildFrame* pWindow = Open(pObj);
    ASSERT_NE(pWindow, nullptr);
    const std::vector<JnObj*> fields = Fields(4);
    ASSERT_EQ(Drop(*pWindow, fields, InList(*pWindow)), 1);
    EXPECT_EQ(Triples(pObj), 4);
    const int nBefore = CountStoredMessages(*m_pApp, "has been replaced with");
    pWindow->ClearChanged();
    SelectOnly(pWindow->Params(), 1);
    Key(&pWindow->Params(), Qt::Key_Delete);
    EXPECT_EQ(LinesOf(pWindow->Document()),
              (std::vector<std::string>{"a(&(1:), &(Removed:));", "b(&(2:), &(3:), &(Removed:), &(12:));", "&(22:)"}));
    EXPECT_EQ(CountStoredMessages(*m_pApp, "has been replaced with"), nBefore + 1);
    EXPECT_EQ(Triples(pObj), 3);
    EXPECT_EQ(Items(pWindow->Params()),
              (std::vector<std::string>{Item(1, fields[0]), Item(2, fields[2]), Item(3, fields[3])}));
    EXPECT_TRUE(pWindow->fHasBeenChanged());

    // Two at once: each renumbered with its number in the list, the last first.
    pWindow->Params().topLevelItem(0)->setSelected(true);
    pWindow->Params().topLevelItem(1)->setSelected(true);
    pWindow->Params().topLevelItem(2)->setSelected(false);
    Key(&pWindow->Params(), Qt::Key_Delete);
    EXPECT_EQ(LinesOf(pWindow->Document()),
              (std::vector<std::string>{"a(&(Removed:), &(Removed:));", "b(&(Removed:), &(1:), &(Removed:), &(12:));",
                                        "&(22:)"}));
    EXPECT_EQ(Items(pWindow->Params()), (std::vector<std::string>{Item(1, fields[3])}));
    EXPECT_EQ(CountStoredMessages(*m_pApp, "has been replaced with"), nBefore + 3);

    ui.Message("has been modified", IDYES);
    pWindow->CloseWindow();
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_EQ(Stored(pObj), "a(&(Removed:), &(Removed:));\r\nb(&(Removed:), &(1:), &(Removed:), &(12:));\r\n&(22:)");
}

// A parameter the object inherits (from its namesake under the function its function inherits
// from) is listed without a triple of its own: Delete gives 59643 with its number and leaves
// it, and still takes the selected parameter of the object's own.
TEST_F(SourceParamsTest, AnInheritedParameterIsNotDeleted)
{
    JnObj* pBase = ModelObjects::Obj("Base Lookup", pk_TYPE_Function);
    JnObj* pHeir = ModelObjects::Obj("Heir Lookup", pk_TYPE_Function);
    ASSERT_TRUE(pBase && pHeir);
    ASSERT_NE(ModelObjects::Trp(pHeir, pk_VERB_FncIsFnc, pBase), nullptr);
    JnObj* pBaseText = ModelObjects::Obj("Lookup SQL", pk_TYPE_SourceCode, pBase);
    JnObj* pHeirText = ModelObjects::Obj("Lookup SQL", pk_TYPE_SourceCode, pHeir);
    ASSERT_TRUE(pBaseText && pHeirText);
    ASSERT_NE(pBaseText, pHeirText);
    const std::vector<JnObj*> fields = Fields(2);
    ASSERT_NE(ModelObjects::Trp(pBaseText, pk_VERB_SrcParameterFld, fields[0]), nullptr);
    ASSERT_NE(ModelObjects::Trp(pHeirText, pk_VERB_SrcParameterFld, fields[1]), nullptr);
    const std::string strText = "f(&(1:), &(2:))";
    ASSERT_TRUE(pHeirText->SaveFromBuf(LP_MESSAGE, strText.c_str(), static_cast<LONG>(strText.size())));

    CChildFrame* pWindow = Open(pHeirText);
    ASSERT_NE(pWindow, nullptr);
    RyParamView& list = pWindow->Params();
    ASSERT_EQ(list.iGetCount(), 2);
    int iInherited = -1;
    for (int i = 0; i < list.iGetCount(); ++i)
        if (!list.pkGetTriple(i)) iInherited = i;
    ASSERT_GE(iInherited, 0) << "one parameter is inherited";
    EXPECT_EQ(list.strGetText(iInherited), Item(iInherited + 1, fields[0]));
    const int iOwn = 1 - iInherited;
    EXPECT_EQ(list.pkGetTriple(iOwn)->pobjGetSource(), pHeirText);

    // The inherited one alone: the message, nothing removed, the text as it was.
    SelectOnly(list, iInherited);
    const std::string strRefused =
        "Parameter " + std::to_string(iInherited + 1) + " cannot be deleted as it is inherited";
    ui.Message(strRefused.c_str(), IDOK);
    Key(&list, Qt::Key_Delete);
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_EQ(list.iGetCount(), 2);
    EXPECT_EQ(LinesOf(pWindow->Document()), (std::vector<std::string>{strText}));
    EXPECT_FALSE(pWindow->fHasBeenChanged());

    // Both: the message for the inherited one, the own one removed and its placeholder too.
    list.topLevelItem(0)->setSelected(true);
    list.topLevelItem(1)->setSelected(true);
    ui.Message("cannot be deleted as it is inherited", IDOK);
    Key(&list, Qt::Key_Delete);
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_EQ(Triples(pHeirText), 0);
    EXPECT_EQ(Triples(pBaseText), 1);
    EXPECT_EQ(Items(list), (std::vector<std::string>{Item(1, fields[0])}));
    const std::string strExpected = iOwn == 0 ? "f(&(Removed:), &(1:))" : "f(&(1:), &(Removed:))";
    EXPECT_EQ(LinesOf(pWindow->Document()), (std::vector<std::string>{strExpected}));
    ui.Message("has been modified", IDNO);
    pWindow->CloseWindow();
}

// Without "Replace Parameters" the text keeps its placeholders.
TEST_F(SourceParamsTest, WithoutReplaceParametersTheTextStays)
{
    SetDefault("Source Code", "Replace Parameters", 0);
    JnObj* pObj = NewSource("Two Parameters", "f(&(1:), &(2:))");
    CChildFrame* pWindow = Open(pObj);
    ASSERT_NE(pWindow, nullptr);
    ASSERT_EQ(Drop(*pWindow, Fields(2), InList(*pWindow)), 1);
    SelectOnly(pWindow->Params(), 0);
    Key(&pWindow->Params(), Qt::Key_Delete);
    EXPECT_EQ(Triples(pObj), 1);
    EXPECT_EQ(LinesOf(pWindow->Document()), (std::vector<std::string>{"f(&(1:), &(2:))"}));
    EXPECT_EQ(GetDefault("Source Code", "Replace Parameters", 1), 0);
}

// What a drop on the list takes: fields only, each once, and only on the list.
TEST_F(SourceParamsTest, OnlyFieldsDroppedOnTheListBecomeParameters)
{
    JnObj* pObj = NewSource("Dropped On", "");
    CChildFrame* pWindow = Open(pObj);
    ASSERT_NE(pWindow, nullptr);
    JnObj* pAmount = Fields(2)[1];
    JnObj* pCustomer = pk_TYPE_Entity->FindObjectByObName("Customer", nullptr, nullptr, -1, 0);
    ASSERT_NE(pAmount, nullptr);
    ASSERT_NE(pCustomer, nullptr);
    const POINT inList = InList(*pWindow);
    const QPoint viewGlobal = pWindow->View().mapToGlobal(pWindow->View().rect().center());
    const POINT inView = pWindow->ScreenToClient(POINT{viewGlobal.x(), viewGlobal.y()});
    const struct Case {
        const char* pszWhat;
        std::vector<JnObj*> objects;
        POINT pt;
        int fTaken;
        int nParameters;
    } cases[] = {
        {"a field and a table", {pAmount, pCustomer}, inList, 0, 0},
        {"a table", {pCustomer}, inList, 0, 0},
        {"a field on the text", {pAmount}, inView, 0, 0},
        {"nothing", {}, inList, 0, 0},
        {"a field", {pAmount}, inList, 1, 1},
        {"the same field again", {pAmount}, inList, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        EXPECT_EQ(Drop(*pWindow, c.objects, c.pt), c.fTaken);
        EXPECT_EQ(Triples(pObj), c.nParameters);
        EXPECT_EQ(pWindow->Params().iGetCount(), c.nParameters);
    }
    // A drag of something other than model objects is refused.
    frame().AddDragObject(3, pAmount);
    EXPECT_EQ(pWindow->fCanDrop(inList), 0);
    frame().rkGetDragObjects().FlushData();
}

// Refresh (F5) reads the parameters again from the model.
TEST_F(SourceParamsTest, RefreshReadsTheParametersAgain)
{
    JnObj* pObj = NewSource("Refreshed", "h(&(1:))");
    CChildFrame* pWindow = Open(pObj);
    ASSERT_NE(pWindow, nullptr);
    EXPECT_EQ(pWindow->Params().iGetCount(), 0);
    const std::vector<JnObj*> fields = Fields(1);
    ASSERT_NE(ModelObjects::Trp(pObj, pk_VERB_SrcParameterFld, fields[0]), nullptr);
    EXPECT_EQ(pWindow->Params().iGetCount(), 0);
    MenuInitEvt init(nullptr);
    pWindow->Dispatch(init);
    MenuCommandEvt refresh(kCmdSrcRefresh, 1);
    pWindow->Dispatch(refresh);
    EXPECT_EQ(Items(pWindow->Params()), (std::vector<std::string>{Item(1, fields[0])}));
    EXPECT_EQ(LinesOf(pWindow->Document()), (std::vector<std::string>{"h(&(1:))"}));
}
