// The instruction palette beside the action diagram editor in the workbench started in process
// on a copy of the sample: what its top level lists, the object types with their verbs and the
// configuration tables behind its groups, dragging entries out of it, a Commit dragged onto a
// line, and the palette going with its editor.
#include "program/tests/sample_fixture.h"

#include "program/tests/adeditor_walk.h"

#include "actiondiagram/actdiag/jnadpalette.h"
#include "actiondiagram/actdiag/jnadtextitem.h"
#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/table/jnadtable.h"

#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rymenu.h"
#include "platform/rygui/rymouse.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/utils/jnapplication.h"
#include "testsupport/scriptedui.h"
#include "winbase/main/jnwinmdibase.h"
#include "resources/ids/ui/actiondiagram.h"
#include "resources/ids/ui/mainframe.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {
using namespace adwalk;

std::vector<std::string> Names(JnContainer<JnBoxEntry>& entries)
{
    std::vector<std::string> names;
    for (JnBoxEntry* p : entries) names.push_back(p->pszGetName());
    return names;
}

JnADPaletteEntry* pkEntryOf(JnContainer<JnBoxEntry>& entries, int iId)
{
    for (JnBoxEntry* p : entries) {
        auto* pEntry = static_cast<JnADPaletteEntry*>(p);
        if (pEntry->pkGetOperation() && pEntry->pkGetOperation()->iId == iId) return pEntry;
    }
    return nullptr;
}

// The entries alone selected in the palette's list, the first current.
void Select(JnADWinPalette& palette, const std::vector<JnBoxEntry*>& entries)
{
    JnADWinPaletteBox& box = palette.rkGetBox();
    ListBox* pList = box.rkGetData().pListBox;
    if (!entries.empty()) box.ChangeCurrentIndex(box.GetIndexFromEntry(entries.front()));
    for (int i = 0; i < pList->GetCount(); ++i) pList->SetSel(i, 0);
    for (JnBoxEntry* p : entries) pList->SetSel(box.GetIndexFromEntry(p), 1);
}

std::vector<int> DragKinds(JnWinMDIBase* pFrame)
{
    std::vector<int> kinds;
    for (JnDragObject* p : pFrame->rkGetDragObjects()) kinds.push_back(p->iGetType());
    return kinds;
}

int fIsCaseSorted(const std::vector<std::string>& names)
{
    return std::is_sorted(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    });
}
} // namespace

using ADPaletteTest = SampleTest;

// The palette opens with the editor beside it and lists the level-1 operations of the
// statement table, sorted: never the function block, the any-kind groups only from id 80.
TEST_F(ADPaletteTest, ThePaletteBesideTheEditorListsTheStatementTablesOperations)
{
    ScriptedUi ui;
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinMDIBase* pFrame = pApp->pkMainFrame;
    const size_t nPalettes = pFrame->rkGetPaletteWins().size();
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    JnADWinPalette* pPalette = pEditor->pkGetPalette();
    ASSERT_NE(pPalette, nullptr);
    // The instruction palette and the variable palette.
    EXPECT_EQ(pFrame->rkGetPaletteWins().size(), nPalettes + 2);
    // The palette starts shown beside the active editor; Window > Palette (Ctrl+Shift+P) hides
    // and shows it, and it goes and comes with the editor's activation.
    Event activate(WM_ACTIVATE, 1);
    pEditor->Dispatch(activate);
    EXPECT_TRUE(pPalette->Handle()->isVisible());
    Menu menu(kMenuMain);
    MenuInitEvt init(&menu);
    pFrame->Dispatch(init);
    EXPECT_TRUE(menu.isChecked(kCmdPalette));
    MenuCommandEvt toggle(kCmdPalette, 0);
    pFrame->Dispatch(toggle);
    EXPECT_FALSE(pPalette->Handle()->isVisible());
    pFrame->Dispatch(init);
    EXPECT_FALSE(menu.isChecked(kCmdPalette));
    pFrame->Dispatch(toggle);
    EXPECT_TRUE(pPalette->Handle()->isVisible());
    Event deactivate(WM_ACTIVATE, 0);
    pEditor->Dispatch(deactivate);
    EXPECT_FALSE(pPalette->Handle()->isVisible());
    pEditor->Dispatch(activate);
    EXPECT_TRUE(pPalette->Handle()->isVisible());

    std::vector<std::string> expected;
    for (JnADTabOperation* p = myTABLE->pkGetFirstOperation(); p; p = p->pNext)
        if (p->iLevel == 1 && p->eBlockType != BLK_FUNCTION && (p->eBlockType != BLK_ANYKIND || p->iId >= 80))
            expected.push_back(p->strDisplay.c_str());
    std::sort(expected.begin(), expected.end(),
              [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });
    JnContainer<JnBoxEntry>& top = pPalette->rkGetBox().rkGetTree();
    const std::vector<std::string> names = Names(top);
    EXPECT_TRUE(fIsCaseSorted(names));
    std::vector<std::string> sortedExpected = expected, sortedNames = names;
    std::sort(sortedExpected.begin(), sortedExpected.end());
    std::sort(sortedNames.begin(), sortedNames.end());
    EXPECT_EQ(sortedNames, sortedExpected);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Function"), 0);
    ASSERT_NE(pkEntryOf(top, 1503), nullptr) << "Commit";

    // The picture: the editor in the frame with the palette beside it.
    Command(*pEditor, kCmdADDepthAll);
    // Verbs opened on its first type, at the top of the list.
    if (JnADPaletteEntry* pVerbs = pkEntryOf(top, 2001)) {
        pPalette->rkGetBox().Draw(pVerbs);
        if (JnBoxEntry* pFirst = pVerbs->rkGetNextLevel().PeekHead()) pPalette->rkGetBox().Draw(pFirst);
        pPalette->rkGetBox().rkGetData().pListBox->SetTopIndex(pPalette->rkGetBox().GetIndexFromEntry(pVerbs));
    }
    QPixmap frame = pFrame->Handle()->grab();
    QPixmap palette = pPalette->Handle()->grab();
    QImage both(frame.width() + palette.width() + 8, std::max(frame.height(), palette.height()), QImage::Format_RGB32);
    both.fill(Qt::white);
    QPainter painter(&both);
    painter.drawPixmap(0, 0, frame);
    painter.drawPixmap(frame.width() + 8, 0, palette);
    painter.end();
    EXPECT_TRUE(both.save(QString::fromStdString(TarnPictureDir() + "/ad-palette.png")));

    pEditor->CloseWindow();
    EXPECT_EQ(pEditor->pkGetPalette(), nullptr);
    pFrame->CleanUpWindows();
    EXPECT_EQ(pFrame->rkGetPaletteWins().size(), nPalettes) << "the palette goes with its editor";
}

// Verbs lists each source type once, never the left-out types; a type lists its verbs; a verb
// whose full name another verb shares gives the resolve name. Versions list their levels.
TEST_F(ADPaletteTest, TypesVerbsAndTheConfigurationTables)
{
    ScriptedUi ui;
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pApp->pkMainFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    JnADWinPalette& palette = *pEditor->pkGetPalette();
    JnADWinPaletteBox& box = palette.rkGetBox();
    JnContainer<JnBoxEntry>& top = box.rkGetTree();

    JnADPaletteEntry* pVerbs = pkEntryOf(top, 2001);
    ASSERT_NE(pVerbs, nullptr);
    EXPECT_TRUE(pVerbs->fGetCanExpand());
    box.Draw(pVerbs);
    std::vector<JnObjType*> types;
    for (JnBoxEntry* p : pVerbs->rkGetNextLevel()) {
        auto* pEntry = static_cast<JnADPaletteEntry*>(p);
        EXPECT_EQ(pEntry->iGetKind(), kPalSourceType);
        types.push_back(static_cast<JnObjType*>(pEntry->pkData(0)));
        EXPECT_TRUE(pEntry->GetText().IsEmpty()) << "a type of verbs gives no text";
    }
    ASSERT_FALSE(types.empty());
    std::vector<JnObjType*> unique = types;
    std::sort(unique.begin(), unique.end());
    EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end()) << "each type once";
    for (JnObjType* p : {pk_TYPE_Triple, pk_TYPE_HTML, pk_TYPE_WML, pk_TYPE_XML, pk_TYPE_ZEncrypted})
        EXPECT_EQ(std::count(types.begin(), types.end(), p), 0) << p->pszGetName();
    EXPECT_TRUE(fIsCaseSorted(Names(pVerbs->rkGetNextLevel())));

    auto* pFieldType = static_cast<JnADPaletteEntry*>(pVerbs->rkGetNextLevel().PeekHead());
    box.Draw(pFieldType);
    ASSERT_GT(pFieldType->rkGetNextLevel().iGetLength(), 0);
    for (JnBoxEntry* p : pFieldType->rkGetNextLevel()) {
        auto* pVerb = static_cast<JnVerb*>(static_cast<JnADPaletteEntry*>(p)->pkData(0));
        EXPECT_EQ(pVerb->pkGetSourceType(), pFieldType->pkData(0));
    }

    // Verbs that share a full name: those with a source continuation group give their resolve
    // name.
    JnMetaData* pMeta = JnAppMetaData();
    int nShared = 0;
    pMeta->Verbs().ForEach([&](JnVerb* pVerb) {
        int iSame = 0;
        pMeta->Verbs().ForEach([&](JnVerb* p) { iSame += strcasecmp(p->GetFullName(), pVerb->GetFullName()) == 0; });
        JnADPaletteEntry entry(kPalVerb, pVerb);
        const std::string strText = entry.GetText().c_str();
        if (iSame > 1 && pVerb->SrcContGroup()) {
            ++nShared;
            EXPECT_EQ(strText, pszJnGetResolveVerbName(pVerb)) << pVerb->GetFullName();
        } else {
            EXPECT_EQ(strText, pVerb->GetFullName());
        }
    });
    EXPECT_GT(nShared, 0) << "the metamodel has continuation verbs sharing a name";

    // The function's panel events, by the name the variable store keeps, giving their search
    // names.
    JnADPaletteEntry* pEvents = pkEntryOf(top, 80);
    ASSERT_NE(pEvents, nullptr);
    const int fEventsExpand = pEvents->fGetCanExpand();
    box.Draw(pEvents);
    EXPECT_EQ(pEvents->rkGetNextLevel().iGetLength() > 0, fEventsExpand != 0);
    for (JnBoxEntry* p : pEvents->rkGetNextLevel()) {
        auto* pEvent = static_cast<JnADPaletteEntry*>(p);
        EXPECT_EQ(pEvent->iGetKind(), kPalEvent);
        EXPECT_EQ(std::string(pEvent->GetText().c_str()), std::string("Event: ") + pEvent->pszGetName());
    }
    std::printf("events of Edit Order: %d\n", pEvents->rkGetNextLevel().iGetLength());

    JnADPaletteEntry* pVersions = pkEntryOf(top, 2561);
    ASSERT_NE(pVersions, nullptr);
    box.Draw(pVersions);
    ASSERT_GT(pVersions->rkGetNextLevel().iGetLength(), 0);
    for (JnBoxEntry* p : pVersions->rkGetNextLevel()) {
        auto* pVersion = static_cast<JnADPaletteEntry*>(p);
        EXPECT_EQ(std::string(pVersion->GetText().c_str()), std::string("Version: ") + pVersion->pszGetName());
        if (!pVersion->fGetCanExpand()) continue;
        box.Draw(pVersion);
        for (JnBoxEntry* q : pVersion->rkGetNextLevel())
            EXPECT_EQ(std::string(static_cast<JnADPaletteEntry*>(q)->GetText().c_str()),
                      std::string("Level: ") + q->pszGetName());
    }
}

// Dragging one searchable entry gives the entry, its operation and its text (count 2); one
// without the search flag no text (count 1); two entries no text. A Commit dragged onto a line
// is entered there.
TEST_F(ADPaletteTest, DraggingEntriesAndDroppingACommitOnALine)
{
    ScriptedUi ui;
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinMDIBase* pFrame = pApp->pkMainFrame;
    JnWinActionDiagram* pEditor = pkOpenInBrowser(pFrame, "Edit Order");
    ASSERT_NE(pEditor, nullptr);
    JnWinActionDiagram& editor = *pEditor;
    Command(editor, kCmdADDepthAll);
    JnADWinPalette& palette = *editor.pkGetPalette();
    JnContainer<JnBoxEntry>& top = palette.rkGetBox().rkGetTree();
    JnADPaletteEntry* pCommit = pkEntryOf(top, 1503);
    JnADPaletteEntry* pUnsearched = nullptr;
    for (JnBoxEntry* p : top) {
        auto* pEntry = static_cast<JnADPaletteEntry*>(p);
        if (pEntry->pkGetOperation() && !pEntry->pkGetOperation()->fKeywordSearch) pUnsearched = pEntry;
    }
    ASSERT_TRUE(pCommit && pUnsearched);

    struct Case {
        const char* pszWhat;
        std::vector<JnBoxEntry*> entries;
        std::vector<int> kinds;
        int iCount;
    } cases[] = {
        {"one searchable entry", {pCommit}, {kADDragPaletteEntries, kADDragOperations, kADDragTexts}, 2},
        {"one entry without search", {pUnsearched}, {kADDragPaletteEntries, kADDragOperations}, 1},
        {"two entries", {pCommit, pUnsearched}, {kADDragPaletteEntries, kADDragOperations}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        Select(palette, c.entries);
        EXPECT_EQ(palette.CanDrag(), c.iCount);
        std::vector<int> kinds = DragKinds(pFrame);
        std::sort(kinds.begin(), kinds.end());
        std::vector<int> expected = c.kinds;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(kinds, expected);
        pFrame->rkGetDragObjects().FlushData();
    }

    // The Commit onto the first statement line: entered after it.
    Select(palette, {pCommit});
    palette.CanDrag();
    JnDragObject* pOperations = nullptr;
    for (JnDragObject* p : pFrame->rkGetDragObjects())
        if (p->iGetType() == kADDragOperations) pOperations = p;
    ASSERT_NE(pOperations, nullptr);
    const std::vector<std::string> before = Lines(editor);
    ASSERT_GT(editor.rkGetLines().iGetLength(), 1);
    JnADTextItem* pTarget = editor.rkGetLines().pkGet(1);
    JnADBlock* pTargetBlock = pTarget->pkGetBlock();
    EXPECT_EQ(editor.fDropPalette(pOperations, pTarget), 1);
    pFrame->rkGetDragObjects().FlushData();
    const std::vector<std::string> after = Lines(editor);
    auto nCommits = [](const std::vector<std::string>& lines) {
        return std::count_if(lines.begin(), lines.end(),
                             [](const std::string& str) { return str.find(" Commit") != std::string::npos; });
    };
    EXPECT_EQ(nCommits(after), nCommits(before) + 1) << "a Commit line";
    EXPECT_EQ(pTargetBlock->pkGetNext() ? pTargetBlock->pkGetNext()->eGetKind() : 0, BLK_INSTRUCTION)
        << "entered after the line dropped on";

    // With the mouse: a Commit pressed in the palette (beside the frame), moved and released
    // over the editor's first statement line.
    // The palette is shown beside its active editor from the first opening.
    Event activate(WM_ACTIVATE, 1);
    editor.Dispatch(activate);
    ASSERT_TRUE(palette.Handle()->isVisible());
    Rectangle frameRect = pFrame->WindowRect();
    palette.ChangePosition(Point(frameRect.Right() + 20, 0));
    QApplication::processEvents();
    Select(palette, {pCommit});
    auto* pEntries = qobject_cast<QAbstractItemView*>(palette.rkGetBox().rkGetData().pListBox->Handle());
    auto* pLineView = qobject_cast<QAbstractItemView*>(editor.rkGetBox().pkList()->Handle());
    ASSERT_TRUE(pEntries && pLineView);
    const QModelIndex entry = pEntries->model()->index(palette.rkGetBox().GetIndexFromEntry(pCommit), 0);
    pEntries->scrollTo(entry);
    const QPoint down = pEntries->viewport()->mapToGlobal(pEntries->visualRect(entry).center());
    const QPoint up =
        pLineView->viewport()->mapToGlobal(pLineView->visualRect(pLineView->model()->index(1, 0)).center());
    JnADBlock* pOnto = editor.rkGetLines().pkGet(1)->pkGetBlock();
    const std::vector<std::string> beforeMouse = Lines(editor);
    RySetMessagePos(POINT{down.x(), down.y()});
    MouseEvt press(WM_LBUTTONDOWN, Point(), Point(), MK_LBUTTON);
    palette.DND_ButtonDn(press);
    RySetMessagePos(POINT{up.x(), up.y()});
    MouseEvt move(WM_MOUSEMOVE, Point(), Point(), MK_LBUTTON);
    palette.DND_Drag(move);
    EXPECT_TRUE(pFrame->fIsDragging());
    MouseEvt release(WM_LBUTTONUP, Point(), Point(), 0);
    palette.DND_ButtonUp(release);
    EXPECT_EQ(nCommits(Lines(editor)), nCommits(beforeMouse) + 1) << "dropped with the mouse";
    EXPECT_EQ(pOnto->pkGetNext() ? pOnto->pkGetNext()->eGetKind() : 0, BLK_INSTRUCTION);
    EXPECT_EQ(pFrame->rkGetDragObjects().iGetLength(), 0) << "the drag is over";
}
