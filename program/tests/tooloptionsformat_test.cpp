// The Format page of the general options: its fonts with the restart message for the
// application font only, the colour components in their order, a colour changed through
// the colour dialog reaching the colour table and the profile only when the sheet is
// applied, and the page's picture.
#include "program/main/locator/rytoolopt.h"
#include "program/main/locator/rytooloptformat.h"

#include "program/main/jnwinmdi.h"
#include "program/tests/programfixture.h"

#include "platform/rygui/rydraw.h"
#include "platform/ryutil/rydefault.h"
#include "resources/ids/ui/tooloptions.h"
#include "testsupport/scriptedui.h"
#include "testsupport/tempdir.h"
#include "winbase/utils/stock.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QPixmap>

#include <cstdio>
#include <functional>
#include <string>

namespace {
std::string Entry(const char* pszSection, const char* pszKey)
{
    char sz[256];
    GetDefault(pszSection, pszKey, "<none>", sz);
    return sz;
}

class FormatOptionsTest : public StartedProgramTest {
protected:
    // The step gets the sheet as well as the page, because the picture is taken of the whole
    // dialog. Whatever the step opens is queued by fnExpect after the sheet's own handler and
    // before Show starts.
    void RunPage(ScriptedUi& ui, const std::function<void(RyToolOptSheet&, RyToolOptFormatPage&)>& fnStep,
                 int iButton = IDOK, const std::function<void()>& fnExpect = {})
    {
        RyToolOptSheet sheet(&frame(), 0, nullptr, 1, 0);
        ui.DialogCaption("General Options", [&](RyDialogDriver& d) {
            for (int i = 0; i < sheet.GetPageCount(); ++i)
                if (sheet.GetPage(i)->GetTemplateID() == kDlgToolOptFormat) sheet.SetActivePage(i);
            // The cast also serves as the check: when the Format page isn't found, it gives null
            // and the step is not run.
            auto* pPage = dynamic_cast<RyToolOptFormatPage*>(sheet.GetActivePage());
            ASSERT_NE(pPage, nullptr);
            fnStep(sheet, *pPage);
            d.Press(iButton);
        });
        if (fnExpect) fnExpect();
        sheet.Show();
    }
    // Reads the whole profile file as bytes, so comparing two results shows a write to any entry,
    // not only to the ones a test names.
    std::string Profile()
    {
        RyString strPath;
        RyGetProfileFile(strPath, nullptr);
        return ReadFileBytes(strPath.c_str());
    }
};

LOGFONT Described(const char* pszFace, int iSize, int iWeight = 400)
{
    LOGFONT font;
    std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", pszFace);
    // A point is 1/72 inch, and a negative height asks for the character height without the
    // internal leading. At 96 pixels per inch, size 10 gives -13 and size 12 gives -16, so the two
    // sizes stay distinct.
    font.lfHeight = -MulDiv(iSize, RyGetLogPixelsY(), 72);
    font.lfWeight = iWeight;
    font.lfCharSet = 1;
    return font;
}

// Selects the element of that name in the element box; false when it is not shown.
bool SelectElement(RyToolOptFormatPage& page, const char* pszName)
{
    ListBox elements(&page, 20085);
    const int i = elements.FindStringExact(pszName);
    if (i < 0) return false;
    elements.ChangeCurrentIndex(i);
    return true;
}
} // namespace

TEST_F(FormatOptionsTest, TheComponentsShowTheirElementsInOrder)
{
    ScriptedUi ui;
    RunPage(
        ui,
        [&](RyToolOptSheet& sheet, RyToolOptFormatPage& page) {
            ListBox category(&page, 20099);
            ASSERT_EQ(category.GetCount(), 2);
            EXPECT_EQ(category.GetString(0), RyString("Product"));
            EXPECT_EQ(category.GetString(1), RyString("Source Code/Message"));
            ComboBox components(&page, 20084);
            const char* names[] = {"Action Diagram", "Device Editors", "Diagram", "Model Editor",
                                   "Object Browser/Palettes"};
            const int counts[] = {10, 4, 10, 4, 4};
            ASSERT_EQ(components.GetCount(), 5);
            EXPECT_EQ(components.GetCurrentIndex(), 0);
            for (int i = 0; i < 5; ++i) {
                SCOPED_TRACE(names[i]);
                EXPECT_EQ(components.GetString(i), RyString(names[i]));
                RyChooseItem(components.Handle(), i);
                EXPECT_EQ(ListBox(&page, 20085).GetCount(), counts[i]);
            }
            // The loop has left the last component chosen, so this is the third element of Object
            // Browser/Palettes.
            EXPECT_EQ(ListBox(&page, 20085).GetString(2), RyString("Value"));
            RyChooseItem(components.Handle(), 0);
            EXPECT_EQ(ListBox(&page, 20085).GetString(0), RyString("Comment"));
            EXPECT_EQ(ListBox(&page, 20085).GetString(9), RyString("User Input"));
            // Taken inside the handler, while the sheet is still open, and after going back to the
            // first component, so the picture shows the Action Diagram elements.
            EXPECT_TRUE(sheet.Dialog()->grab().save(QString::fromStdString(TarnPictureDir() + "/format-options.png")));
        },
        IDCANCEL);
    EXPECT_EQ(ui.Pending(), 0);
}

TEST_F(FormatOptionsTest, AChosenColourReachesTheTableAndTheProfileOnlyWhenApplied)
{
    const COLORREF before = lGetConfigColor(ET_AD_KEYWORD);
    const COLORREF chosen = RGB(0x12, 0x34, 0xab);
    // If the element already had this colour, a change that never arrived would go unnoticed.
    ASSERT_NE(before, chosen);
    const std::string strBefore = Profile();
    {
        // Changed, then the sheet cancelled: nothing changes.
        ScriptedUi ui;
        RunPage(
            ui,
            [&](RyToolOptSheet&, RyToolOptFormatPage& page) {
                ASSERT_TRUE(SelectElement(page, "Keyword"));
                PushButton(&page, 20086).Click();
            },
            IDCANCEL, [&] { ui.Color(1, chosen); });
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_EQ(lGetConfigColor(ET_AD_KEYWORD), before);
        EXPECT_EQ(Profile(), strBefore);
    }
    {
        // The colour dialog cancelled, then a second element changed and applied.
        ScriptedUi ui;
        // The colour answers are used in click order: the one for Keyword is refused by the 0, the
        // one for Rem accepted by the 1.
        RunPage(
            ui,
            [&](RyToolOptSheet&, RyToolOptFormatPage& page) {
                ASSERT_TRUE(SelectElement(page, "Keyword"));
                PushButton(&page, 20086).Click();
                ASSERT_TRUE(SelectElement(page, "Rem"));
                PushButton(&page, 20086).Click();
            },
            IDOK, [&] { ui.Color(0, RGB(1, 1, 1)).Color(1, chosen); });
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(lGetConfigColor(ET_AD_KEYWORD), before);
    EXPECT_EQ(lGetConfigColor(ET_AD_REM), chosen);
    // A COLORREF keeps red in the lowest byte, so red 12, green 34 and blue ab make the number
    // ab3412, and the entry is that number in hex.
    EXPECT_EQ(Entry("Action Diagram", "Rem"), "ab3412");
    // Applying also writes the element whose colour dialog was cancelled, with the colour it had
    // before.
    EXPECT_EQ(Entry("Action Diagram", "Keyword"), RyConfigColorText(before));
}

TEST_F(FormatOptionsTest, OnlyAChangedApplicationFontAsksForARestart)
{
    struct Case {
        int iCategory;
        const char* pszShownFace;
        LOGFONT chosen;
        int fRestart;
        const char* pszSection;
        const char* pszFaceKey;
        const char* pszSizeKey;
        const char* pszFace;
        const char* pszSize;
    };
    // The shown font is size 10. Choosing Arial 10 again changes nothing and asks nothing; a new
    // size or weight asks. The source code font changes without a question. In the third case the
    // face key names the weight entry, since the face is the same as before.
    const Case cases[] = {
        {0, "Arial", Described("Arial", 10), 0, "Font", "Face", "Size", "Arial", "10"},
        {0, "Arial", Described("Arial", 12), 1, "Font", "Face", "Size", "Arial", "12"},
        {0, "Arial", Described("Arial", 12, 700), 1, "Font", "Weight", "Size", "700", "12"},
        {1, "Courier New", Described("DejaVu Sans Mono", 9), 0, "FONT", "Source code Face", "Source code Size",
         "DejaVu Sans Mono", "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszFace);
        // The previous case saved its font, so both fonts' entries are cleared to start every case
        // from the default face at size 10.
        for (const char* pszKey :
             {"Face", "Size", "Weight", "Italic", "CharacterSet", "Source code Face", "Source code Size",
              "Source code Weight", "Source code Italic", "Source code CharacterSet"})
            SetDefault("Font", pszKey, nullptr);
        ScriptedUi ui;
        RunPage(
            ui,
            [&](RyToolOptSheet&, RyToolOptFormatPage& page) {
                RyChooseItem(ListBox(&page, 20099).Handle(), c.iCategory);
                EXPECT_EQ(FixedText(&page, 20101).GetText(), RyString(c.pszShownFace));
                EXPECT_EQ(FixedText(&page, 20103).GetText(), RyString("10"));
                PushButton(&page, 20100).Click();
            },
            IDOK,
            [&] {
                ui.Font(1, c.chosen);
                if (c.fRestart) ui.Message("You need to restart QZ Tarn", IDOK);
            });
        // Nothing left over means that the font dialog and, where one was queued, the restart
        // message really appeared.
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_EQ(Entry(c.pszSection, c.pszFaceKey), c.pszFace);
        EXPECT_EQ(Entry(c.pszSection, c.pszSizeKey), c.pszSize);
    }
    // Left by the last case, whose font came from Described with character set 1. The case table
    // names the section FONT and this line Font; both reach the same section.
    EXPECT_EQ(Entry("Font", "Source code CharacterSet"), "1");
}
