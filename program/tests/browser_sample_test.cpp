// The workbench started in process on a copy of the bundled sample shows the object
// browser: its entities, one of them expanded into what it inherits, and a picture of it;
// each object type shows a picture of its own; making an entity real shows its views' fields.
#include "program/tests/sample_fixture.h"

#include "program/main/browser/jnbrowserentry.h"
#include "program/main/browser/jnwinobjectbrowser.h"
#include "program/main/rydlltoappcallbacks.h"

#include "platform/rygui/ryguiapp.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobjfullname.h"
#include "testsupport/scriptedui.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "repository/view/jnentvw.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/utils/stock.h"
#include "resources/ids/ui/browser.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {
// Collects the names in the order the container holds them, so comparing the result checks order
// as well as content. Children of the entries are not visited.
std::vector<std::string> Names(JnContainer<JnBoxEntry>& level)
{
    std::vector<std::string> names;
    for (JnBoxEntry* p : level) names.push_back(p->pszGetName());
    return names;
}

// Looks through one level only and returns the first entry whose name matches exactly, case
// included, or null when none does. The entry still belongs to the level, so the pointer is for
// short use.
JnBoxEntry* Find(JnContainer<JnBoxEntry>& level, const char* pszName)
{
    for (JnBoxEntry* p : level)
        if (std::strcmp(p->pszGetName(), pszName) == 0) return p;
    return nullptr;
}
} // namespace

using SampleBrowserTest = SampleTest;

TEST_F(SampleBrowserTest, OpeningTheSampleShowsTheBrowserWithItsEntitiesOneExpandedIntoWhatItInherits)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    ASSERT_NE(pApp->pkLocalMdl, nullptr);
    JnWinMDIBase* pFrame = pApp->pkMainFrame;
    std::vector<JnWinObjectBrowser*> browsers;
    // The frame's palettes can be of other kinds too, and the cast drops those. The size check
    // that follows is what makes taking the front element valid.
    for (JnWinPalette* p : pFrame->rkGetPaletteWins())
        if (auto* pBrowser = dynamic_cast<JnWinObjectBrowser*>(p)) browsers.push_back(pBrowser);
    ASSERT_EQ(browsers.size(), 1u);
    JnWinObjectBrowser& browser = *browsers.front();
    EXPECT_TRUE(browser.isVisible());

    // The command goes straight to the browser instead of through a menu. The names expected
    // afterwards are in display order, so a change in sorting fails here too.
    MenuCommandEvt entities(kCmdShowEntities, 0);
    browser.Dispatch(entities);
    JnWinObjectBrowserBox& box = browser.rkGetBox();
    EXPECT_EQ(Names(box.rkGetTree()),
              (std::vector<std::string>{"Company Customer", "Customer", "Order", "Order Line", "Product"}));
    MenuInitEvt init(nullptr);
    browser.Dispatch(init);
    MenuCommandEvt largeProperties(kCmdShowLargeProperties, 0);
    browser.Dispatch(largeProperties);

    JnBoxEntry* pCompany = Find(box.rkGetTree(), "Company Customer");
    ASSERT_NE(pCompany, nullptr);
    box.Draw(pCompany);
    // The entry is looked up again so that nothing below depends on the earlier pointer surviving
    // the expansion.
    pCompany = Find(box.rkGetTree(), "Company Customer");
    EXPECT_EQ(Names(pCompany->rkGetNextLevel()),
              (std::vector<std::string>{"Customer (ODBC)", "Customer Details", "Narrative"}));
    for (JnBoxEntry* p : pCompany->rkGetNextLevel()) {
        auto* pEntry = static_cast<JnBrowserEntry*>(p);
        // FindProps comes before fIsInherited, which reads what it worked out. The large property
        // among the children has to count as inherited just like the other two.
        pEntry->FindProps();
        EXPECT_TRUE(pEntry->fIsInherited()) << p->pszGetName();
    }
    box.SetCurrentSelected(pCompany);
    browser.SetMDIStatusText(pCompany);

    browser.ChangeSize(Dimension(340, 420));
    // Idle work runs with a rising count until OnIdle returns zero, then Qt handles its waiting
    // events. Grabbing earlier could catch a window that is not laid out or painted yet. The check
    // proves only that a picture was saved, not what it shows.
    for (int i = 0; pApp->OnIdle(i); ++i) {
    }
    QApplication::processEvents();
    EXPECT_TRUE(browser.Handle()->grab().save(QString::fromStdString(TarnPictureDir() + "/object-browser.png")));
    pApp->ExitInstance();
}

// Fetches the normal, not-extracted and inherited picture for each type and kind, compares the
// three, and keeps the normal one by its row in the strip. Afterwards the kept rows are compared
// with each other, and a browser opened on several types is saved as a picture.
TEST_F(SampleBrowserTest, EveryObjectTypeHasAPictureOfItsOwnInEachForm)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    ASSERT_NE(pApp->pkMetaData, nullptr);
    // GetSysColor packs red in the lowest byte, then green, then blue. A value of 0x00FFF0E0
    // therefore gives red E0, green F0 and blue FF.
    const QColor window = QColor::fromRgb(GetSysColor(COLOR_WINDOW) & 0xFF, (GetSysColor(COLOR_WINDOW) >> 8) & 0xFF,
                                          (GetSysColor(COLOR_WINDOW) >> 16) & 0xFF);
    struct Picture {
        std::string strType;
        int iKind;
        QImage image;
    };
    // The normal picture of each row of the strip that a type (and COM kind) stands on.
    std::map<int, Picture> rows;
    // Counts pairs of type and kind that have a picture, so one type can add several. The minimum
    // checked after the loop keeps the test from passing when no pictures were found at all.
    int nTypes = 0;
    // The COM kinds whose pictures a type has besides kind 0 (their keys would meet other
    // types' keys: "1" "0" "0" "10" is type 10's "10" "0" "1" "0").
    auto Kinds = [](JnObjType* pType) -> std::vector<int> {
        if (pType == pk_TYPE_Package) return {0, 1, 10};
        if (pType == pk_TYPE_Field) return {0, 6, 7, 8, 9};
        if (pType == pk_TYPE_Function) return {0, 3, 4, 5};
        if (pType == pk_TYPE_List) return {0, 6};
        return {0};
    };
    for (JnObjType* pType : pApp->pkMetaData->rkTypes())
        for (int iKind : Kinds(pType)) {
            const int iId = static_cast<int>(pType->iGetId());
            // The key's parts are the type's id, the not-extracted flag, the inherited flag and
            // the kind. Both flags are 0 for the normal form.
            HBITMAP hNormal = GetTypeBmp(lTypeBmpKey(iId, 0, 0, iKind));
            if (!hNormal) continue;
            ++nTypes;
            SCOPED_TRACE(std::string(pType->pszGetName()) + " kind " + std::to_string(iKind));
            // Bringing the pictures to one format without alpha makes the comparison depend on
            // colours, since images in different formats compare as unequal even when they look
            // alike.
            const QImage normal = hNormal->Image().convertToFormat(QImage::Format_RGB32);
            int nDrawn = 0;
            // Each comparison adds 0 or 1, giving the number of pixels that differ from the window
            // colour. A blank bitmap counts 0 and fails the minimum.
            for (int y = 0; y < normal.height(); ++y)
                for (int x = 0; x < normal.width(); ++x) nDrawn += normal.pixelColor(x, y) != window;
            EXPECT_GE(nDrawn, 12) << "the picture shows an icon";
            // The not-extracted and the inherited forms differ from the normal one and each other.
            HBITMAP hOut = GetTypeBmp(lTypeBmpKey(iId, 1, 0, iKind));
            HBITMAP hVirtual = GetTypeBmp(lTypeBmpKey(iId, 0, 1, iKind));
            ASSERT_NE(hOut, nullptr);
            ASSERT_NE(hVirtual, nullptr);
            EXPECT_NE(hOut->Image().convertToFormat(QImage::Format_RGB32), normal);
            EXPECT_NE(hVirtual->Image().convertToFormat(QImage::Format_RGB32), normal);
            EXPECT_NE(hOut->Image(), hVirtual->Image());
            const int iRow = iGetIconPosi(pType, iKind);
            // emplace leaves an existing row alone, so the iterator points to the type that took
            // the row first. A second type on row 7 would fail below and name that first type; on
            // row 19 it passes.
            auto [it, fNew] = rows.emplace(iRow, Picture{pType->pszGetName(), iKind, normal});
            // Types on one row stand for the same thing (the row of any other type).
            if (!fNew) {
                EXPECT_EQ(iRow, 19) << "shares row " << iRow << " with " << it->second.strType;
            }
        }
    EXPECT_GT(nTypes, 20);
    // The inner loop starts one past the outer, so each pair is compared once: rows 3, 5 and 8
    // give 3-5, 3-8 and 5-8.
    for (auto a = rows.begin(); a != rows.end(); ++a)
        for (auto b = std::next(a); b != rows.end(); ++b)
            EXPECT_NE(a->second.image, b->second.image)
                << a->second.strType << " (kind " << a->second.iKind << ", row " << a->first << ") and "
                << b->second.strType << " (kind " << b->second.iKind << ", row " << b->first << ") share a picture";

    // The browser shows the entities opened into their views, fields and large properties.
    JnWinObjectBrowser* pBrowser = nullptr;
    for (JnWinPalette* p : pApp->pkMainFrame->rkGetPaletteWins())
        if (auto* pOne = dynamic_cast<JnWinObjectBrowser*>(p)) pBrowser = pOne;
    ASSERT_NE(pBrowser, nullptr);
    for (int iCommand : {kCmdShowEntities, kCmdShowLargeProperties, kCmdShowViewFields}) {
        MenuInitEvt init(nullptr);
        pBrowser->Dispatch(init);
        MenuCommandEvt command(iCommand, 0);
        pBrowser->Dispatch(command);
    }
    JnWinObjectBrowserBox& box = pBrowser->rkGetBox();
    for (const char* pszName : {"Customer", "Order", "Customer Details"}) {
        // The list is built anew for each name because an expansion adds entries: Customer Details
        // is a view, reached only as a child of something opened earlier. The loop stops right
        // after Draw, so it does not go on over a list that the expansion may have outdated.
        std::vector<JnBoxEntry*> level(box.rkGetTree().begin(), box.rkGetTree().end());
        for (JnBoxEntry* p : box.rkGetTree())
            for (JnBoxEntry* pChild : p->rkGetNextLevel()) level.push_back(pChild);
        for (JnBoxEntry* p : level)
            if (std::strcmp(p->pszGetName(), pszName) == 0) {
                box.Draw(p);
                break;
            }
    }
    pBrowser->ChangeSize(Dimension(340, 520));
    for (int i = 0; pApp->OnIdle(i); ++i) {
    }
    QApplication::processEvents();
    EXPECT_TRUE(pBrowser->Handle()->grab().save(QString::fromStdString(TarnPictureDir() + "/object-types.png")));
    pApp->ExitInstance();
}

namespace {
// The program's callbacks, keeping every status text they show.
class StatusTrail : public RyDllToAppCallbacks {
public:
    void SetMDIChildStatusText(char* pszText) override
    {
        // The text is copied before it is passed on, so the caller may reuse its buffer. A null is
        // kept as an empty string, and the base class still gets the original pointer.
        texts.emplace_back(pszText ? pszText : "");
        RyDllToAppCallbacks::SetMDIChildStatusText(pszText);
    }
    std::vector<std::string> texts;
};

} // namespace

TEST_F(SampleBrowserTest, MakingAnEntityRealShowsTheFullNamesOfItsViewsFieldsOneAfterAnother)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    // A view of the sample with fields, under an entity that can be made real.
    JnObj* pView = nullptr;
    std::vector<std::string> fields;
    for (JnObj* p : pk_TYPE_View->Objects().Elements()) {
        if (!p->fIsStored() || !p->pobjGetScope()) continue;
        JnContainer<JnObj> found;
        VwHasFld(p, &found);
        // At least two fields are needed, as a single one could not show that they come in order.
        if (found.iGetLength() < 2) continue;
        pView = p;
        for (JnObj* pField : found) fields.push_back(FullName(pField));
        break;
    }
    ASSERT_NE(pView, nullptr);
    StatusTrail trail;
    RyRepositoryDllCallbacks* pProgram = pk_APP->pkCallbacks;
    // The recorder is a local object, so the program's own callbacks go back in before any check
    // that could leave the test early. Otherwise the global pointer would outlive the object it
    // points to.
    pk_APP->pkCallbacks = &trail;
    MakeObjectTreeReal(pView->pobjGetScope());
    pk_APP->pkCallbacks = pProgram;
    // The view's own name first, then its fields in their order, each a status text.
    const auto itView = std::find(trail.texts.begin(), trail.texts.end(), FullName(pView));
    ASSERT_NE(itView, trail.texts.end());
    // The search begins at the view's name, so fields shown before it do not count, and it needs
    // an unbroken run. View, F1, F2 matches; View, F1, other, F2 does not.
    const auto itFields = std::search(itView, trail.texts.end(), fields.begin(), fields.end());
    EXPECT_NE(itFields, trail.texts.end()) << fields.front();
    pApp->ExitInstance();
}
