// The tree box: lazy loading and collapsing, the mouse on expanders and lines, keys,
// reloading with the expansion kept, expanding levels under the progress controller, the
// double-click setting, incremental search, finding by scoped name, item heights, the icon
// strips, and a picture of a tree.
#include "winbase/controls/jnwintreebox.h"

#include "platform/ryutil/rypool.h"
#include "resources/ids/ui/images.h"
#include "testsupport/scriptedui.h"
#include "testsupport/testapp.h"
#include "winbase/dialogs/jnwindialog.h"
#include "winbase/dialogs/rycanceldialog.h"
#include "winbase/tests/winbase_fixture.h"
#include "winbase/utils/stock.h"
#include "winbase/utils/winappstate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {
// Remembers an entry by name across a reload. The name is copied because the entry itself is
// deleted and made anew before the mask is compared.
class NameMask : public JnBoxEntryMask {
public:
    explicit NameMask(std::string strName) : m_strName(std::move(strName)) {}
    int fMatch(JnBoxEntry* pEntry) override { return m_strName == pEntry->pszGetName(); }

private:
    std::string m_strName;
};

class Node : public JnBoxEntry {
public:
    explicit Node(const std::string& strName) : JnBoxEntry(strName.c_str()) {}
    JnBoxEntryMask* pkNewBoxEntryMask() override { return new NameMask(pszGetName()); }
    // The icon cell depends on the selection and the depth: column 4 when selected, else 1, and
    // rows 1, 4 and 7 for indents 0, 1 and 2.
    void LocateBitmap(int, int fSelected, int& iColumn, int& iRow) override
    {
        iColumn = fSelected ? 4 : 1;
        iRow = 1 + iIndent() * 3;
    }
};

// The owner: the model of names and their children, the calls the tree makes of it, and
// the owner-draw operations handed to the box.
class TreeOwner : public JnWinDialog {
public:
    TreeOwner() : JnWinDialog(MainFrame(), 530, 0)
    {
        Show();
        pBox =
            std::make_unique<JnWinTreeBox>(kJnTreeLoadByDialog, this, new ListBox(this, 531), kBmpBrowserIcons, 0, 0);
        pBox->SetMultiSelBox();
    }
    // reset() clears the pointer before it deletes the box, so a draw or measure call that arrives
    // meanwhile meets the null checks below. The pointer is null in the same way while the
    // constructor is still making the box.
    ~TreeOwner() override { pBox.reset(); }
    // Whether a node can be expanded is settled when it is made, from the presence of its name in
    // children. A test that changes the map has to load the tree again to see the effect.
    Node* Make(const std::string& strName)
    {
        auto* p = new Node(strName);
        p->SetCanExpand(children.count(strName) != 0);
        return p;
    }
    void LoadTopLevel(JnContainer<JnBoxEntry>* pEntries, JnBoxEntry*&) override
    {
        ++iTopLoads;
        for (const std::string& s : top) pEntries->AddToTail(Make(s));
    }
    // The call is recorded before anything else, so a refused branch still appears in loads. The
    // percentage is taken before the hook runs, and the hook may therefore cancel without changing
    // what was recorded. A result of 0 means the branch was not loaded.
    int fLoadBranch(JnBoxEntry* pEntry, int fWhole, RyCancelDialogCtrl* pCtrl) override
    {
        loads.push_back(pEntry->pszGetName());
        wholeBranch.push_back(fWhole);
        if (pCtrl) percents.push_back(pCtrl->GetPercent());
        if (fnOnLoad) fnOnLoad(pEntry->pszGetName(), pCtrl);
        if (refused.count(pEntry->pszGetName())) return 0;
        for (const std::string& s : children[pEntry->pszGetName()]) pEntry->AddChild(Make(s));
        return 1;
    }
    void DoPopUp(Point at) override { popUps.push_back(at); }
    void PressedIns() override { ++iInserts; }
    void OwnerDraw(DRAWITEMSTRUCT* p) override
    {
        if (pBox) pBox->OwnerDraw(p);
    }
    void MeasureItem(MEASUREITEMSTRUCT* p) override
    {
        if (pBox) pBox->MeasureItem(p);
    }
    // Counts the double clicks that the tree passes on to its owner. The hook runs inside the
    // call, so it can change the active window before the tree goes on.
    void ListBoxClk(ControlEvt&) override
    {
        ++iDoubleClicks;
        if (fnOnDoubleClick) fnOnDoubleClick();
    }

    std::vector<std::string> top{"Alpha", "Beta", "Bravo", "Carl"};
    // Bee has a child of its own, which gives a third level. Bug, below Beta, starts with the same
    // letter as Beta and Bravo and so tells a search of the top level from one of all rows.
    std::map<std::string, std::vector<std::string>> children{
        {"Alpha", {"Ant", "Bee"}}, {"Beta", {"Bug"}}, {"Bee", {"Bumble"}}, {"Bravo", {"Bat"}}, {"Carl", {"Cod"}}};
    std::set<std::string> refused;
    std::vector<std::string> loads;
    std::vector<int> wholeBranch;
    // Filled only for loads that come with a controller, so it can be shorter than loads.
    std::vector<int> percents;
    std::vector<Point> popUps;
    std::function<void(const std::string&, RyCancelDialogCtrl*)> fnOnLoad;
    std::function<void()> fnOnDoubleClick;
    int iTopLoads = 0;
    int iInserts = 0;
    int iDoubleClicks = 0;
    std::unique_ptr<JnWinTreeBox> pBox;
};

class TreeBoxTest : public FrameTest {
protected:
    // The frame must exist first, because the owner takes MainFrame() as its parent. The events
    // are processed so that the window is laid out before a test asks where an item is.
    void SetUp() override
    {
        FrameTest::SetUp();
        InitStock();
        m_pOwner = std::make_unique<TreeOwner>();
        QApplication::processEvents();
    }
    // The owner goes before the frame it is a child of.
    void TearDown() override
    {
        m_pOwner.reset();
        FrameTest::TearDown();
    }
    JnWinTreeBox& Box() { return *m_pOwner->pBox; }
    // Lists the names from top to bottom as the list box holds them, taking each row's item data
    // as its entry. Depth is not shown, so a child looks like a top entry here.
    std::vector<std::string> Shown()
    {
        std::vector<std::string> v;
        for (int i = 0; i < Box().iGetCount(); ++i)
            v.push_back(reinterpret_cast<JnBoxEntry*>(Box().rkGetData().pListBox->GetItemData(i))->pszGetName());
        return v;
    }
    // A Qt item view receives the mouse on its viewport, while keys go to the view itself as in
    // Key below.
    QWidget* Viewport() { return static_cast<QAbstractItemView*>(Box().ControlHandle())->viewport(); }
    // A point on an item, x pixels from the item's left.
    QPoint On(int iIndex, int x)
    {
        RECT rc;
        Box().rkGetData().pListBox->GetItemRect(iIndex, rc);
        return QPoint(x, (rc.top + rc.bottom) / 2);
    }
    void Mouse(QEvent::Type eType, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        // On a release Qt reports the button as the cause of the event but no longer among those
        // held down.
        Qt::MouseButtons buttons = eType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent evt(eType, at, Viewport()->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(Viewport(), &evt);
    }
    void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        Mouse(QEvent::MouseButtonPress, at, button);
        Mouse(QEvent::MouseButtonRelease, at, button);
    }
    void Key(int iKey, const QString& text = QString())
    {
        QKeyEvent evt(QEvent::KeyPress, iKey, Qt::NoModifier, text);
        QApplication::sendEvent(Box().ControlHandle(), &evt);
    }
    std::unique_ptr<TreeOwner> m_pOwner;
};
} // namespace

TEST_F(TreeBoxTest, BranchesLoadWhenExpandedAndGoWhenCollapsed)
{
    Box().LoadAndDisplay(1, nullptr);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Alpha", "Beta", "Bravo", "Carl"}));
    EXPECT_TRUE(m_pOwner->loads.empty());
    // Taken after the load, so the four top entries are already counted. Ant and Bee add 2, and
    // the count falls back on collapsing because the children are deleted and not merely hidden.
    const LONG lBefore = CLASS_COUNT;
    Box().ToggleNode(0);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Alpha", "Ant", "Bee", "Beta", "Bravo", "Carl"}));
    EXPECT_EQ(m_pOwner->loads, (std::vector<std::string>{"Alpha"}));
    // The 0 says that the direct children are enough; ExpandAll asks with 1.
    EXPECT_EQ(m_pOwner->wholeBranch, (std::vector<int>{0}));
    EXPECT_EQ(CLASS_COUNT, lBefore + 2);
    Box().ToggleNode(0);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Alpha", "Beta", "Bravo", "Carl"}));
    EXPECT_EQ(CLASS_COUNT, lBefore);
    EXPECT_EQ(m_pOwner->loads.size(), 1u);

    // Space on a branch the owner refuses changes nothing.
    m_pOwner->refused.insert("Carl");
    Box().ChangeCurrentIndex(3);
    Key(Qt::Key_Space, " ");
    // The owner was asked and said no, so the list stays at four rows.
    EXPECT_EQ(m_pOwner->loads.back(), "Carl");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Alpha", "Beta", "Bravo", "Carl"}));
    Key(Qt::Key_Insert);
    EXPECT_EQ(m_pOwner->iInserts, 1);
}

TEST_F(TreeBoxTest, TheMouseTogglesOnTheExpanderAndSelectsOnARightClick)
{
    Box().LoadAndDisplay(1, nullptr);
    // At indent 0 the expander is under x = 10. Alpha opens and the list grows from 4 to 6 rows.
    Click(On(0, 10));
    EXPECT_EQ(Shown().size(), 6u);
    // Bee (indent 1): the lines left of its expander column do nothing.
    Click(On(2, 10));
    EXPECT_EQ(Shown().size(), 6u);
    // One level deeper the expander has moved right and is under x = 28. Bumble appears as row 3,
    // which pushes Beta to row 4.
    Click(On(2, 28));
    EXPECT_EQ(Shown().size(), 7u);
    EXPECT_EQ(Shown()[3], "Bumble");

    // Two other rows are selected first, to show that a right click outside the selection replaces
    // it and does not add to it.
    for (int i : {0, 1}) Box().rkGetData().pListBox->SetSel(i, 1);
    Click(On(4, 60), Qt::RightButton);
    JnContainer<JnBoxEntry> selected;
    Box().pkGetSelected(selected);
    ASSERT_EQ(selected.iGetLength(), 1);
    EXPECT_STREQ(selected.PeekHead()->pszGetName(), "Beta");
    ASSERT_EQ(m_pOwner->popUps.size(), 1u);
    EXPECT_EQ(m_pOwner->popUps[0].x(), 60);
}

TEST_F(TreeBoxTest, AReloadExpandsAgainWhatWasExpanded)
{
    Box().LoadAndDisplay(1, nullptr);
    Box().ToggleNode(1);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Alpha", "Beta", "Bug", "Bravo", "Carl"}));
    // The top level is loaded a second time with new nodes, and Beta is opened again because its
    // mask matches the new node's name.
    Box().Draw(nullptr);
    EXPECT_EQ(m_pOwner->iTopLoads, 2);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Alpha", "Beta", "Bug", "Bravo", "Carl"}));

    // The first mask that does not match stops the restore.
    m_pOwner->top[0] = "Aleph";
    Box().Draw(nullptr);
    // Alpha's mask is the first and finds Aleph, so the restore ends there and Beta stays closed
    // although it was open and still exists.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Aleph", "Beta", "Bravo", "Carl"}));
}

TEST_F(TreeBoxTest, ExpandingToALevelStopsWhenCancelled)
{
    Box().LoadAndDisplay(1, nullptr);
    // Level 1 is the entry itself, so nothing has to be loaded. Level 2 needs its children, which
    // takes one load of Alpha.
    Box().ExpandToLevel(Box().rkGetTree().PeekHead(), 1, nullptr);
    EXPECT_TRUE(m_pOwner->loads.empty());
    Box().ExpandToLevel(Box().rkGetTree().PeekHead(), 2, nullptr);
    EXPECT_EQ(m_pOwner->loads, (std::vector<std::string>{"Alpha"}));
    Box().ExpandAll(Box().rkGetTree().PeekTail());
    EXPECT_EQ(m_pOwner->wholeBranch.back(), 1);

    // Four top entries: the bar moves by 25; a cancel during Beta stops after it.
    m_pOwner->loads.clear();
    // The controller is made at tick 0 and the clock then jumps ahead 11 seconds, so that its
    // dialog is up by the time Beta is loaded. The hook still checks for the dialog before using
    // it.
    m_pApp->clock.dwTicks = 0;
    RyCancelDialogCtrl ctrl;
    m_pApp->clock.dwTicks = 11000;
    m_pOwner->fnOnLoad = [](const std::string& strName, RyCancelDialogCtrl* pCtrl) {
        if (strName == "Beta" && pCtrl->GetCancelDialog()) pCtrl->GetCancelDialog()->SetCancelRequested(1);
    };
    Box().LoadAndDisplay(2, &ctrl);
    EXPECT_EQ(m_pOwner->loads, (std::vector<std::string>{"Alpha", "Beta"}));
    // With four top entries each is worth 100 / 4 = 25, so Alpha is loaded at 0 and Beta at 25.
    // Beta's own load still completes, which is why Bug is shown, but Bravo and Carl are not asked
    // for.
    EXPECT_EQ(m_pOwner->percents, (std::vector<int>{0, 25}));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Alpha", "Ant", "Bee", "Beta", "Bug", "Bravo", "Carl"}));

    m_pOwner->fnOnLoad = nullptr;
    m_pOwner->percents.clear();
    // A new controller, since the first one has been cancelled. Without a cancel all four entries
    // are loaded, at 0, 25, 50 and 75.
    RyCancelDialogCtrl whole;
    Box().LoadAndDisplay(2, &whole);
    EXPECT_EQ(m_pOwner->percents, (std::vector<int>{0, 25, 50, 75}));
}

TEST_F(TreeBoxTest, TheDoubleClickSettingChoosesWhatHappens)
{
    // iShown is the number of rows afterwards: 6 means that Alpha was opened, 4 that nothing was.
    // iDefault is how often the owner was told. Setting 1 opens a branch and tells the owner about
    // a leaf, 2 just tells the owner, and 4 tells the owner and then opens the branch if the
    // owner's window is still active.
    struct Case {
        const char* pszName;
        int iAction;
        int iItem;
        int fOpenOther;
        size_t iShown;
        int iDefault;
    } cases[] = {
        {"1 on a branch", 1, 0, 0, 6, 0},   {"1 on a leaf", 1, 3, 0, 4, 1},       {"2", 2, 0, 0, 4, 1},
        {"4, owner active", 4, 0, 0, 6, 1}, {"4, another window", 4, 0, 1, 4, 1},
    };
    for (const Case& c : cases) {
        // Makes row 3 a leaf. It has to happen before the load, when the node learns whether it
        // can expand.
        m_pOwner->children.erase("Carl");
        WriteProfile("[TreeBox]\nDoubleClick Action=" + std::to_string(c.iAction) + "\n");
        Box().LoadAndDisplay(1, nullptr);
        // Setting 4 depends on the active window, so each case starts with the owner's window in
        // front.
        m_pOwner->Handle()->activateWindow();
        QApplication::processEvents();
        m_pOwner->iDoubleClicks = 0;
        // Declared outside the hook so that the other window is still open and active when the
        // tree looks after the call.
        std::unique_ptr<JnWinDialog> pOther;
        m_pOwner->fnOnDoubleClick = [&] {
            if (!c.fOpenOther) return;
            pOther = std::make_unique<JnWinDialog>(MainFrame(), 520, 0);
            pOther->Show();
            pOther->Handle()->activateWindow();
            QApplication::processEvents();
        };
        QPoint at = On(c.iItem, 60);
        // The events come in Qt's order for a double click: press, release, double click, release.
        // At x = 60 the first click is past the expander and opens nothing.
        Click(at);
        Mouse(QEvent::MouseButtonDblClick, at);
        Mouse(QEvent::MouseButtonRelease, at);
        EXPECT_EQ(Shown().size(), c.iShown) << c.pszName;
        EXPECT_EQ(m_pOwner->iDoubleClicks, c.iDefault) << c.pszName;
        // The hook holds references to this round's locals and must not outlive them.
        m_pOwner->fnOnDoubleClick = nullptr;
    }
}

TEST_F(TreeBoxTest, TypingALetterFindsTheNextTopEntry)
{
    Box().LoadAndDisplay(1, nullptr);
    Box().ToggleNode(1);
    ASSERT_EQ(Shown(), (std::vector<std::string>{"Alpha", "Beta", "Bug", "Bravo", "Carl"}));
    // From row 3 the search for b wraps round to Beta at row 1. The next b passes over Bug at row
    // 2, which is a child, and lands on Bravo at row 3. A letter without a match leaves the
    // current row alone.
    Box().ChangeCurrentIndex(3);
    Key(Qt::Key_B, "b");
    EXPECT_EQ(Box().GetCurrentIndex(), 1);
    Key(Qt::Key_B, "b");
    EXPECT_EQ(Box().GetCurrentIndex(), 3);
    Key(Qt::Key_Z, "z");
    EXPECT_EQ(Box().GetCurrentIndex(), 3);
}

TEST_F(TreeBoxTest, EntriesAreFoundByScopedName)
{
    Box().LoadAndDisplay(1, nullptr);
    Box().ToggleNode(0);
    // The search sees loaded entries only: Bumble and Bug are not found because Bee and Beta have
    // not been opened. An empty last part gives the parent, an empty first part gives nothing,
    // parts may hold wildcards, and case is ignored.
    struct Case {
        const char* pszName;
        const char* pszFound;
    } cases[] = {{"Alpha.Bee", "Bee"},          {"Alpha.", "Alpha"},   {".Bee", nullptr}, {"A*.B*", "Bee"},
                 {"Alpha.Bee.Bumble", nullptr}, {"Beta.Bug", nullptr}, {"beta", "Beta"}};
    for (const Case& c : cases) {
        JnBoxEntry* p = Box().FindEntryByScopedName(RyString(c.pszName), nullptr);
        if (c.pszFound)
            EXPECT_STREQ(p ? p->pszGetName() : "", c.pszFound) << c.pszName;
        else
            EXPECT_EQ(p, nullptr) << c.pszName;
    }
    char szName[] = "Alpha.Bee";
    COPYDATASTRUCT data{1, sizeof szName, szName};
    Event evt(WM_COPYDATA);
    evt.SetData(&data);
    // The answer is the row of the entry: Alpha is 0, Ant 1 and Bee 2. The same name sent with
    // another dwData gives -1.
    EXPECT_EQ(Box().Dispatch(evt), 2);
    data.dwData = 2;
    EXPECT_EQ(Box().Dispatch(evt), -1);
}

TEST_F(TreeBoxTest, ItemHeightsFollowTheFont)
{
    // The line height is rounded up to a multiple of 4, so 17 and 19 both give 20 while 16 stays
    // 16.
    struct Case {
        int iLine, iHeight;
    } cases[] = {{13, 16}, {16, 16}, {17, 20}, {19, 20}, {21, 24}};
    for (const Case& c : cases) EXPECT_EQ(JnWinTreeBox::iItemHeightOfLine(c.iLine), c.iHeight) << c.iLine;
    MEASUREITEMSTRUCT measure;
    Box().MeasureItem(&measure);
    EXPECT_EQ(static_cast<int>(measure.itemHeight), Box().iGetItemHeight());
    // The real height depends on the font of the machine, so no fixed number can be expected.
    EXPECT_EQ(Box().iGetItemHeight() % 4, 0);
}

TEST_F(TreeBoxTest, AnUnknownIconStripDrawsNoIconAndGoesOn)
{
    // Made before the box, so that a failure from its construction or from the drawing is
    // recorded. Exactly one is expected over both.
    AssertRecorder asserts;
    JnWinTreeBox box(kJnTreeLoadByHolder, m_pOwner.get(), new ListBox(m_pOwner.get(), 531), 9999, 0, 0);
    box.DisableAutoFlush();
    Node entry("Alone");
    QImage image(200, 20, QImage::Format_RGB32);
    RyDC dc(&image);
    DRAWITEMSTRUCT draw;
    // The structure is filled by hand as a list box would do it, with the entry's address as item
    // data, so the drawing can run without an item in the list.
    draw.itemAction = ODA_DRAWENTIRE;
    draw.hDC = &dc;
    draw.rcItem = RECT{0, 0, 200, 20};
    draw.itemData = reinterpret_cast<uintptr_t>(&entry);
    box.OwnerDraw(&draw);
    EXPECT_EQ(asserts.failures().size(), 1u);
}

TEST_F(TreeBoxTest, APictureOfATree)
{
    Box().LoadAndDisplay(1, nullptr);
    Box().ToggleNode(0);
    // Opening Alpha puts Bee at row 2; opening Bee then gives a picture with three levels.
    Box().ToggleNode(2);
    Box().ChangeCurrentIndex(2);
    QWidget* pList = Box().ControlHandle();
    pList->resize(260, 200);
    QApplication::processEvents();
    QPixmap picture = pList->grab();
    EXPECT_TRUE(picture.save(QString::fromStdString(TarnPictureDir() + "/tree-box.png")));
    // The connector dots and the selection's colour are in the picture.
    QImage image = picture.toImage();
    RECT rc;
    Box().rkGetData().pListBox->GetItemRect(2, rc);
    const QRgb highlight = Color(GetSysColor(COLOR_HIGHLIGHT)).ToQt().rgb();
    int iHighlighted = 0;
    // Counts along the middle line of the selected row. Icon and text cover part of it, so a
    // minimum is asked for and not the full width.
    for (int x = 0; x < image.width(); ++x) iHighlighted += image.pixel(x, (rc.top + rc.bottom) / 2) == highlight;
    EXPECT_GT(iHighlighted, 10);
}
