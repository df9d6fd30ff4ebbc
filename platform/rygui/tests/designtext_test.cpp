// The designer's widgets read their texts by the widget library's syntax: colour prefixes,
// a static text's background, a backslash before plain text and a button's picture.
#include "platform/rygui/rydesignctl.h"

#include "testsupport/scriptedui.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct TextCase {
    const char* pszText;
    int fButton;
    const char* pszShown;
    int fColour;
    QColor colour;
    int fBackground;
    QColor background;
    const char* pszPicture;
};

TEST(DesignerText, TheWidgetTextSyntax)
{
    const TextCase cases[] = {
        {"plain", 0, "plain", 0, {}, 0, {}, ""},
        {"", 0, "", 0, {}, 0, {}, ""},
        {"[255,0,0]Name", 0, "Name", 1, QColor(255, 0, 0), 0, {}, ""},
        {"[0, 128, 255]Name", 0, "Name", 1, QColor(0, 128, 255), 0, {}, ""},
        // A number above 255 is no colour: the text stands as it is.
        {"[256,0,0]Name", 0, "[256,0,0]Name", 0, {}, 0, {}, ""},
        {"[1,2]Name", 0, "[1,2]Name", 0, {}, 0, {}, ""},
        // A terminal element's plain text after its colour; what follows is not read.
        {"[0,255,0]\\[1,2,3]Customer", 0, "[1,2,3]Customer", 1, QColor(0, 255, 0), 0, {}, ""},
        {"\\444;;x.bmp", 1, "444;;x.bmp", 0, {}, 0, {}, ""},
        {"\\", 0, "", 0, {}, 0, {}, ""},
        // A static text with its colour and background, "[]" the widget's own.
        {"[0,0,255];[255,255,0];Total", 0, "Total", 1, QColor(0, 0, 255), 1, QColor(255, 255, 0), ""},
        {"[];[];Total", 0, "Total", 0, {}, 0, {}, ""},
        {"[];[];a;b", 0, "a;b", 0, {}, 0, {}, ""},
        // A button: alignments, colour, caption and pictures.
        {"444;OK;;", 1, "OK", 0, {}, 0, {}, ""},
        {"444;[255, 0, 0]OK;;", 1, "OK", 1, QColor(255, 0, 0), 0, {}, ""},
        {"444;;/pics/save.png", 1, "", 0, {}, 0, {}, "/pics/save.png"},
        {"414;Go;;/pics/go.png", 1, "Go", 0, {}, 0, {}, "/pics/go.png"},
        // Off a button the alignments are text.
        {"444;OK;;", 0, "444;OK;;", 0, {}, 0, {}, ""},
        {"44;OK", 1, "44;OK", 0, {}, 0, {}, ""},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.pszText);
        const RyDesignerText t = RyParseDesignerText(c.pszText, c.fButton);
        EXPECT_EQ(t.strText, QString::fromLatin1(c.pszShown));
        EXPECT_EQ(t.fHasColour, c.fColour != 0);
        if (c.fColour) {
            EXPECT_EQ(t.colour, c.colour);
        }
        EXPECT_EQ(t.fHasBackground, c.fBackground != 0);
        if (c.fBackground) {
            EXPECT_EQ(t.background, c.background);
        }
        EXPECT_EQ(t.strPicture, QString::fromLatin1(c.pszPicture));
    }
}

TEST(DesignerText, WidgetsShowTheirTexts)
{
    TarnEnsureGuiTestApplication();
    QWidget canvas;
    std::unique_ptr<QWidget> pStatic(
        RyCreateDesignerWidget(&canvas, "V60032Stat", "[255,0,0];[0,0,255];Amount", WS_VISIBLE, 0, 0, 80, 20));
    auto* pLabel = qobject_cast<QLabel*>(pStatic.get());
    ASSERT_NE(pLabel, nullptr);
    EXPECT_EQ(pLabel->text(), "Amount");
    EXPECT_EQ(pLabel->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(pLabel->palette().color(QPalette::Window), QColor(0, 0, 255));
    // The 5250 element's text: its backslash is not shown.
    std::unique_ptr<QWidget> pTerminal(
        RyCreateDesignerWidget(&canvas, "V60032Butt", "[0,255,0]\\Customer:", WS_VISIBLE, 0, 0, 80, 20));
    auto* pText = qobject_cast<QPushButton*>(pTerminal.get());
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(pText->text(), "Customer:");
    EXPECT_EQ(pText->palette().color(QPalette::ButtonText), QColor(0, 255, 0));
}

// A data control's text is the format of its value: the control shows empty, in the colour
// at the end of the text; off a data control the same text is shown as it stands.
TEST(DesignerText, ADataControlKeepsItsFormatAndShowsNoValue)
{
    struct FieldCase {
        const char* pszText;
        int fField;
        const char* pszShown;
        const char* pszFormat;
        int fColour;
        QColor colour;
    };
    const FieldCase cases[] = {
        {"%ss30[]", 1, "", "%ss30", 0, {}},
        {"%nd#######0[]", 1, "", "%nd#######0", 0, {}},
        {"%ss30[0,0,255]", 1, "", "%ss30", 1, QColor(0, 0, 255)},
        {"%dammddyy[]", 1, "", "%dammddyy", 0, {}},
        // A mask naming its colour keeps it; no colour follows.
        {"%nd[RED]9", 1, "", "%nd[RED]9", 0, {}},
        // No type format: a text as any other.
        {"[255,0,0]Name", 1, "Name", "", 1, QColor(255, 0, 0)},
        {"%s", 1, "%s", "", 0, {}},
        {"%ss30[]", 0, "%ss30[]", "", 0, {}},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.pszText);
        const RyDesignerText t = RyParseDesignerText(c.pszText, 0, c.fField);
        EXPECT_EQ(t.strText, QString::fromLatin1(c.pszShown));
        EXPECT_EQ(t.strFormat, QString::fromLatin1(c.pszFormat));
        EXPECT_EQ(t.fHasColour, c.fColour != 0);
        if (c.fColour) {
            EXPECT_EQ(t.colour, c.colour);
        }
    }
    TarnEnsureGuiTestApplication();
    QWidget canvas;
    for (const char* pszClass : {"V60032Edit", "V60032Edit_SS", "V60032Spin"}) {
        SCOPED_TRACE(pszClass);
        std::unique_ptr<QWidget> pEdit(
            RyCreateDesignerWidget(&canvas, pszClass, "%ss30[0,0,255]", WS_VISIBLE, 0, 0, 80, 20));
        auto* pLine = qobject_cast<QLineEdit*>(pEdit.get());
        ASSERT_NE(pLine, nullptr);
        EXPECT_TRUE(pLine->text().isEmpty());
        EXPECT_EQ(pLine->property("ryFormat").toString(), "%ss30");
        EXPECT_EQ(pLine->palette().color(QPalette::Text), QColor(0, 0, 255));
    }
    std::unique_ptr<QWidget> pCombo(RyCreateDesignerWidget(&canvas, "V60032Drop", "%ss10[]", WS_VISIBLE, 0, 0, 80, 20));
    ASSERT_NE(qobject_cast<QComboBox*>(pCombo.get()), nullptr);
    EXPECT_EQ(qobject_cast<QComboBox*>(pCombo.get())->count(), 0);
    // A plain edit shows its text.
    std::unique_ptr<QWidget> pPlain(RyCreateDesignerWidget(&canvas, "Edit", "%ss30[]", WS_VISIBLE, 0, 0, 80, 20));
    EXPECT_EQ(qobject_cast<QLineEdit*>(pPlain.get())->text(), "%ss30[]");
}

// A sunken static text (a 5250 element's) sized to its text: the edge is drawn over the
// text's border, so the text has the whole width and its last character shows.
TEST(DesignerText, ASunkenTextKeepsItsWholeWidth)
{
    TarnEnsureGuiTestApplication();
    QWidget canvas;
    std::unique_ptr<QWidget> pWidget(
        RyCreateDesignerWidget(&canvas, "V60032Stat", "[0,255,0]\\Product Code", WS_VISIBLE | 0x1000, 0, 0, 84, 16));
    auto* pLabel = qobject_cast<QLabel*>(pWidget.get());
    ASSERT_NE(pLabel, nullptr);
    EXPECT_EQ(pLabel->text(), "Product Code");
    EXPECT_EQ(pLabel->contentsRect(), pLabel->rect());
    EXPECT_EQ(pLabel->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(pLabel->indent(), 0);
    QPalette palette = pLabel->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::Dark, QColor(128, 128, 128));
    palette.setColor(QPalette::Light, Qt::white);
    pLabel->setPalette(palette);
    pLabel->setAutoFillBackground(true);
    const QImage shot = pLabel->grab().toImage();
    // The edge is drawn: dark at the left, light at the right.
    EXPECT_EQ(QColor(shot.pixel(0, 8)), QColor(128, 128, 128));
    EXPECT_EQ(QColor(shot.pixel(83, 8)), QColor(Qt::white));
    // A plain static text has no edge.
    std::unique_ptr<QWidget> pPlain(RyCreateDesignerWidget(&canvas, "V60032Stat", "Name", WS_VISIBLE, 0, 0, 84, 16));
    EXPECT_EQ(qobject_cast<QLabel*>(pPlain.get())->contentsRect(), pPlain->rect());
}

// A multi-line edit (a report text) shows its text from its edge, as the system's does: no
// document margin, no frame unless the style asks for one, no scroll bars.
TEST(DesignerText, AMultiLineEditShowsItsTextFromItsEdge)
{
    TarnEnsureGuiTestApplication();
    QWidget canvas;
    for (const DWORD dwBorder : {DWORD{0}, DWORD{WS_BORDER}}) {
        SCOPED_TRACE(dwBorder);
        std::unique_ptr<QWidget> pWidget(
            RyCreateDesignerWidget(&canvas, "Edit", "Order Number", WS_VISIBLE | 0x4 | dwBorder, 0, 0, 95, 15));
        auto* pEdit = qobject_cast<QPlainTextEdit*>(pWidget.get());
        ASSERT_NE(pEdit, nullptr);
        EXPECT_EQ(pEdit->toPlainText(), "Order Number");
        EXPECT_EQ(pEdit->document()->documentMargin(), 0);
        EXPECT_EQ(pEdit->frameShape(), dwBorder ? QFrame::Box : QFrame::NoFrame);
        EXPECT_EQ(pEdit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_EQ(pEdit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }
}

TEST(DesignerText, APictureButtonLeavesOutItsUnusedColour)
{
    TarnEnsureGuiTestApplication();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A green square with a red centre.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(QColor(0, 255, 0));
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x) image.setPixelColor(x, y, QColor(255, 0, 0));
    const QString strFile = dir.filePath("pic.png");
    ASSERT_TRUE(image.save(strFile));
    QWidget canvas;
    const std::string strText = "444;;" + strFile.toStdString();
    std::unique_ptr<QWidget> pWidget(
        RyCreateDesignerWidget(&canvas, "V60032Butt", strText.c_str(), WS_VISIBLE, 0, 0, 24, 22));
    auto* pButton = qobject_cast<QPushButton*>(pWidget.get());
    ASSERT_NE(pButton, nullptr);
    EXPECT_TRUE(pButton->text().isEmpty());
    ASSERT_FALSE(pButton->icon().isNull());
    QImage shown = pButton->icon().pixmap(QSize(8, 8)).toImage().convertToFormat(QImage::Format_ARGB32);
    // Green, the default unused colour, is clear; the red stays.
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
    EXPECT_EQ(QColor(shown.pixel(3, 3)), QColor(255, 0, 0));
    // Red made the unused colour (a Windows colour value, red in the low byte).
    EXPECT_EQ(RySendDesignerMessage(pButton, 1076, 0x0000FF, 0), 1);
    shown = pButton->icon().pixmap(QSize(8, 8)).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(shown.pixel(3, 3)), 0);
    EXPECT_EQ(QColor(shown.pixel(0, 0)), QColor(0, 255, 0));
    // A picture that does not load leaves a plain button.
    std::unique_ptr<QWidget> pMissing(
        RyCreateDesignerWidget(&canvas, "V60032Butt", "444;Save;/no/such.png", WS_VISIBLE, 0, 0, 24, 22));
    EXPECT_EQ(qobject_cast<QPushButton*>(pMissing.get())->text(), "Save");
    EXPECT_TRUE(qobject_cast<QPushButton*>(pMissing.get())->icon().isNull());
}

} // namespace
