// The simple controls: the pattern combo, number fields with their key filter, the
// changeable text, changes made only when needed, controls made at run time, and the
// three-dimensional outlines in rendered images.
#include "winbase/controls/jncustctl.h"

#include "platform/ryutil/rypool.h"
#include "testsupport/scriptedui.h"
#include "testsupport/testapp.h"
#include "winbase/controls/jnwin3d.h"
#include "winbase/dialogs/jnwindialog.h"
#include "winbase/tests/winbase_fixture.h"
#include "winbase/utils/stock.h"
#include "winbase/utils/winappstate.h"

#include <QImage>
#include <QLineEdit>
#include <QApplication>
#include <QKeyEvent>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
// Tries the simple controls on a real dialog that is made anew for each test. SetUp prepares the
// frame, then the stock, then the dialog, and the tests create their controls as its children.
// Keyboard input goes through Key and Type, which send Qt events straight to the widget, so the
// effect can be checked on the next line. ScriptedUi counts beeps and AssertRecorder collects
// failed assertions, which lets refused input be tested as well.
class SimpleControlsTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        InitStock();
        m_pDialog = std::make_unique<JnWinDialog>(MainFrame(), 520, 0);
        m_pDialog->Show();
    }
    void TearDown() override
    {
        // The dialog was built on MainFrame(), so it is deleted before the base class tears down
        // its part.
        m_pDialog.reset();
        FrameTest::TearDown();
    }
    std::unique_ptr<JnWinDialog> m_pDialog;
};

// A key pressed and released on the widget, typing its text.
void Key(QWidget* w, int iKey, const QString& text = QString())
{
    // sendEvent delivers the event before it returns, so no event loop has to run between keys.
    QKeyEvent press(QEvent::KeyPress, iKey, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, iKey, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

void Type(QWidget* w, const char* pszText)
{
    // Qt's codes for letter keys are those of the capitals, so 'a' is sent as key 0x41 while its
    // text stays "a".
    for (const char* p = pszText; *p; ++p) Key(w, QChar(*p).toUpper().unicode(), QString(QChar(*p)));
}

std::vector<std::string> Items(BaseListBox& box)
{
    std::vector<std::string> v;
    for (int i = 0; i < box.GetCount(); ++i) v.push_back(box.GetString(i).c_str());
    return v;
}
} // namespace

TEST_F(SimpleControlsTest, APatternUsedAgainMovesToTheTop)
{
    JnLineCombo patterns(m_pDialog.get(), 521);
    patterns.AddPattern("Cust*");
    patterns.AddPattern("Ord*");
    // The second "Cust*" leaves one entry and not two; it stands at index 0 and is the current
    // one.
    patterns.AddPattern("Cust*");
    EXPECT_EQ(Items(*patterns.operator->()), (std::vector<std::string>{"Cust*", "Ord*"}));
    EXPECT_EQ(patterns->GetCurrentIndex(), 0);
    // Unlike AddPattern, AddString leaves the order alone: a text already in the list and an empty
    // one are ignored, and a new one goes to the end.
    AddString(patterns.operator->(), "Ord*");
    AddString(patterns.operator->(), "");
    AddString(patterns.operator->(), "Item*");
    EXPECT_EQ(Items(*patterns.operator->()), (std::vector<std::string>{"Cust*", "Ord*", "Item*"}));
}

TEST_F(SimpleControlsTest, NumberFieldsTakeDigitsAndBeepAtTheRest)
{
    ScriptedUi ui;
    // Of "-12ab" the signed field takes the minus and both digits and beeps for a and b, so 2
    // beeps. The unsigned one refuses the minus too, so 3.
    struct Case {
        const char* pszName;
        int fSigned;
        const char* pszTyped;
        const char* pszText;
        int iBeeps;
    } cases[] = {
        {"signed", 1, "-12ab", "-12", 2},
        {"unsigned", 0, "-12ab", "12", 3},
    };
    for (const Case& c : cases) {
        // The counter runs on across the cases, so it is set back for each.
        ui.iBeeps = 0;
        std::unique_ptr<NumericEdit> pEdit = c.fSigned ? std::make_unique<NumericEdit>(m_pDialog.get(), 522)
                                                       : std::make_unique<NumberEdit>(m_pDialog.get(), 523);
        QWidget* w = pEdit->ControlHandle();
        Type(w, c.pszTyped);
        EXPECT_EQ(static_cast<QLineEdit*>(w)->text().toStdString(), c.pszText) << c.pszName;
        EXPECT_EQ(ui.iBeeps, c.iBeeps) << c.pszName;
        // Backspace and the arrows are control keys and pass.
        Key(w, Qt::Key_Left);
        // Left has moved the cursor, so End puts it behind the last character again before
        // Backspace. "-12" then becomes "-1", one character shorter, and no beep is added.
        Key(w, Qt::Key_End);
        Key(w, Qt::Key_Backspace, QStringLiteral("\b"));
        EXPECT_EQ(ui.iBeeps, c.iBeeps) << c.pszName;
        EXPECT_EQ(static_cast<QLineEdit*>(w)->text().size(), static_cast<int>(std::strlen(c.pszText)) - 1) << c.pszName;
    }
}

TEST_F(SimpleControlsTest, GetNumReadsTheLeadingNumber)
{
    NumericEdit edit(m_pDialog.get(), 522);
    // Reading stops at the first character that is not part of the number, and a text that does
    // not start with one gives 0.
    struct Case {
        const char* pszText;
        int iNum;
    } cases[] = {{"12ab", 12}, {"", 0}, {"-7", -7}, {"x5", 0}};
    for (const Case& c : cases) {
        edit->SetText(c.pszText);
        EXPECT_EQ(edit.GetNum(), c.iNum) << c.pszText;
    }
    edit.SetNum(-345);
    EXPECT_EQ(edit->GetText(), "-345");
    AssertRecorder asserts;
    // Without a parent GetNum answers 0 and reports one assertion. The line number of that
    // assertion is part of the check.
    NumericEdit none(nullptr, 522);
    EXPECT_EQ(none.GetNum(), 0);
    ASSERT_EQ(asserts.failures().size(), 1u);
    EXPECT_EQ(asserts.failures()[0].iLine, 31);
}

TEST_F(SimpleControlsTest, TextsChangeOnlyWhenTheyDiffer)
{
    JnWinVarFixedText text(m_pDialog.get(), 524);
    text.SetText("Orders");
    // The text is stored with a blank in front. Setting the same text again must not add a second
    // blank.
    EXPECT_EQ(text.GetText(), " Orders");
    text.SetText("Orders");
    EXPECT_EQ(text.GetText(), " Orders");
    AssertRecorder asserts;
    // A null text is reported and leaves the old one in place.
    text.SetText(nullptr);
    EXPECT_EQ(asserts.failures().at(0).iLine, 116);
    EXPECT_EQ(text.GetText(), " Orders");

    SingleLineEdit edit(m_pDialog.get(), 522);
    SetText(&edit, "same");
    // The modified mark shows whether the text was really set: it survives the same text and is
    // cleared by a different one.
    edit.SetModified(1);
    SetText(&edit, "same");
    EXPECT_TRUE(edit.isModified());
    SetText(&edit, "other");
    EXPECT_FALSE(edit.isModified());
    // Null is ignored here, so "other" stays.
    SetText(&edit, nullptr);
    EXPECT_EQ(edit.GetText(), "other");
}

TEST_F(SimpleControlsTest, ControlsMadeAtRunTimeCountThemselves)
{
    // The count is compared with its value at the start, since objects made earlier may already be
    // in it.
    const LONG lStart = CLASS_COUNT;
    {
        JnWinOwnDrawFixedHorLB list(m_pDialog.get(), 600);
        JnADCBBX combo(m_pDialog.get(), 601);
        JnLineCombo patterns(m_pDialog.get(), 602, Point(0, 0), Dimension(100, 24));
        // Three controls raise the count by three, so the pattern combo counts once although it
        // wraps another box.
        EXPECT_EQ(CLASS_COUNT, lStart + 3);
        EXPECT_EQ(list.Kind(), RYC_LIST);
        // No size was given for the list and the combo, so these widths are the defaults.
        EXPECT_EQ(list.GetSize().Width(), 400);
        EXPECT_EQ(combo.GetSize().Width(), 78);
        // The dialog finds the wrapped box's window under the id given to the pattern combo.
        EXPECT_EQ(m_pDialog->GetItemHandle(602), patterns->Handle());
        list.AddString("one");
        ChangeIndex(&list, 0);
        EXPECT_EQ(list.GetCurrentIndex(), 0);
    }
    // The block has ended, and the destructors must have taken back what the constructors added.
    EXPECT_EQ(CLASS_COUNT, lStart);
}

TEST_F(SimpleControlsTest, OutlinesAreSunkenOrRaised)
{
    const QRgb shadow = Color(GetSysColor(COLOR_BTNSHADOW)).ToQt().rgb();
    const QRgb light = Color(GetSysColor(COLOR_BTNHIGHLIGHT)).ToQt().rgb();
    // Sunken has the shadow at the upper left and the highlight at the lower right; raised swaps
    // the two.
    struct Case {
        ThreeDBoxStyle eStyle;
        QRgb upperLeft, lowerRight;
    } cases[] = {{TDB_SUNKEN, shadow, light}, {TDB_RAISED, light, shadow}};
    for (const Case& c : cases) {
        QImage box(20, 20, QImage::Format_RGB32);
        box.fill(Qt::white);
        {
            // The inner block destroys the drawing context before the pixels are read.
            RyDC dc(&box);
            JnWin3DBox(&dc, Rectangle(2, 2, 18, 18), c.eStyle);
        }
        // Right and bottom of the rectangle are exclusive, so the box from 2 to 18 has its last
        // pixels at 17. The middle must stay white, as only the outline is drawn.
        EXPECT_EQ(box.pixel(2, 10), c.upperLeft) << c.eStyle;
        EXPECT_EQ(box.pixel(10, 2), c.upperLeft) << c.eStyle;
        EXPECT_EQ(box.pixel(17, 10), c.lowerRight) << c.eStyle;
        EXPECT_EQ(box.pixel(10, 17), c.lowerRight) << c.eStyle;
        EXPECT_EQ(box.pixel(10, 10), QColor(Qt::white).rgb()) << c.eStyle;

        // The ellipse's left and top edges in the first pen, its right and bottom in the second.
        QImage ellipse(40, 40, QImage::Format_RGB32);
        // On red, an outline pixel in a white highlight colour would still stand out from the
        // ground.
        ellipse.fill(Qt::red);
        {
            RyDC dc(&ellipse);
            JnWin3DEllipse(&dc, nullptr, Rectangle(0, 0, 40, 40), c.eStyle);
        }
        // Looks at four pixels inward from the middle of an edge, because the curve need not touch
        // the outermost one. From (39, 19) with a step of -1 these are x 39, 38, 37 and 36.
        auto found = [&](int x0, int y0, int dx, int dy, QRgb rgb) {
            for (int i = 0; i < 4; ++i)
                if (ellipse.pixel(x0 + i * dx, y0 + i * dy) == rgb) return true;
            return false;
        };
        EXPECT_TRUE(found(0, 19, 1, 0, c.upperLeft)) << c.eStyle;
        EXPECT_TRUE(found(19, 0, 0, 1, c.upperLeft)) << c.eStyle;
        EXPECT_TRUE(found(39, 19, -1, 0, c.lowerRight)) << c.eStyle;
        EXPECT_TRUE(found(19, 39, 0, -1, c.lowerRight)) << c.eStyle;
    }
}
