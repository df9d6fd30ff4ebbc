// The topic type and topic style windows opened from the group model window, and the help
// topic editor opened by a topic's own edit command, in the started program on a copy of the
// sample logged in by File > Login: fifteen default styles with the shipped five, refused
// duplicate names, a style's key kept; references made by dropping, kept whole against partial
// edits, find, title and keywords, and the text saved with its references and triples.
#include "program/help_top/top_edit/jnwintopic.h"
#include "program/help_top/top_edit/jnwintoptype.h"
#include "program/gen/helpgen/jngentopic.h"
#include "program/gen/base/jngentpc.h"
#include "program/main/users/jnwingrpmdlwin.h"
#include "program/tests/sample_fixture.h"

#include "panel/prop/jnpropset.h"
#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rydraw.h"
#include "platform/rygui/rymenu.h"
#include "platform/rygui/ryqt.h"
#include "platform/rygui/ryscriptmodal.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/utils/jnapplication.h"
#include "testsupport/scriptedui.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/error/errstore.h"
#include "winbase/main/jnwinmdibase.h"
#include "platform/ryutil/jnfiledesc.h"
#include "resources/ids/helptopics.h"
#include "resources/ids/ui/groupmodel.h"
#include "resources/ids/ui/helptopics.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/objdialogs.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {
class TopicEditorTest : public LoggedInSampleTest {
protected:
    static void Command(Window& win, int iId)
    {
        MenuCommandEvt evt(iId, 0);
        win.Dispatch(evt);
    }
    template <class W> static W* Child(JnWinGrpMdlWin& grpWin)
    {
        W* pFound = nullptr;
        for (JnWinGrpMdlChildWin* p : grpWin.rkGetChildren())
            if (auto* pWin = dynamic_cast<W*>(p)) pFound = pWin;
        return pFound;
    }
    // Add Topic Type (or Change when a row is chosen) with the name; whether the dialog ended.
    static bool EditType(JnWinTopicType& win, int iCommand, const char* pszName, const char* pszDescription = nullptr)
    {
        bool fEnded = false;
        ScriptedUi ui;
        ui.Dialog(kDlgAddTopicType, [&](RyDialogDriver& d) {
            d.Type(kCtlTopicTypeName, pszName);
            if (pszDescription) d.Type(kCtlTopicTypeDescription, pszDescription);
            d.Press(IDOK);
            fEnded = d.isEnded();
            if (!fEnded) d.Press(IDCANCEL);
        });
        Command(win, iCommand);
        EXPECT_EQ(ui.Pending(), 0);
        return fEnded;
    }
    static int Row(JnWinHgrid& grid, void* pItem)
    {
        for (int i = 0; i < grid.GetCount(); ++i) {
            grid.ChangeCurrentIndex(i);
            if (grid.GetCurrentItem() == pItem) return i;
        }
        return -1;
    }
    static JnTopicType* TypeNamed(int iAlias, const char* pszName)
    {
        for (JnTopicType* p : TopicTypesOfGroupModel(iAlias))
            if (std::string(p->pszGetSimpleName()) == pszName) return p;
        return nullptr;
    }
    static std::map<std::string, JnTopicStyle*> StylesByKey(JnTopicType* pType)
    {
        std::map<std::string, JnTopicStyle*> m;
        for (JnBasicObject* p : pType->Styles())
            if (auto* pStyle = dynamic_cast<JnTopicStyle*>(p)) m[TopicStyleKey(pStyle)] = pStyle;
        return m;
    }
    int LastError() const { return m_pApp->pkErrStore->GetLastErrorId(); }
    void Picture(Window& win, const char* pszFile, int iWidth, int iHeight)
    {
        QMainWindow* pMain = m_pApp->pkMainFrame->MainWindow();
        pMain->resize(1000, 600);
        QWidget* pSub = win.Handle();
        while (pSub && !qobject_cast<QMdiSubWindow*>(pSub)) pSub = pSub->parentWidget();
        if (pSub) {
            pSub->setGeometry(120, 40, iWidth, iHeight);
            pSub->raise();
        }
        QApplication::processEvents();
        EXPECT_TRUE(pMain->grab().save(QString::fromStdString(TarnPictureDir() + "/" + pszFile)));
    }
    // The group model's types window with a new type "Help Manual" of fifteen styles.
    JnTopicType* MakeType(JnWinGrpMdlWin& grpWin, JnWinTopicType*& rpWin)
    {
        Command(grpWin, kCmdTopicTypes);
        rpWin = Child<JnWinTopicType>(grpWin);
        if (!rpWin) return nullptr;
        EXPECT_TRUE(EditType(*rpWin, kCmdTopicTypeAdd, "Help Manual", "The manual's styles"));
        return TypeNamed(JnAppLocalMdl()->iGetGrpMdlId(), "Help Manual");
    }
};

// The user's typing at a position of the edit: the cursor there, the text inserted.
void TypeAt(JnWinTopic& win, int iPos, const char* pszText)
{
    auto* p = qobject_cast<QPlainTextEdit*>(win.Edit().Handle());
    ASSERT_NE(p, nullptr);
    QTextCursor cursor = p->textCursor();
    cursor.setPosition(iPos);
    p->setTextCursor(cursor);
    p->insertPlainText(RyQString(pszText));
}

std::string EditText(JnWinTopic& win) { return win.Edit().GetText().str(); }

// The text as the edit's positions count it: line feeds only.
std::string PlainText(JnWinTopic& win)
{
    std::string s = EditText(win);
    s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
    return s;
}

int Find(const std::string& str, const std::string& strPart)
{
    size_t i = str.find(strPart);
    return i == std::string::npos ? -1 : static_cast<int>(i);
}
} // namespace

TEST_F(TopicEditorTest, ANewTopicTypeGetsFifteenStylesTheNamesAreUniqueAndAStylesKeyStays)
{
    JnWinGrpMdlWin* pGrpWin = Start();
    ASSERT_NE(pGrpWin, nullptr);
    const int iAlias = JnAppLocalMdl()->iGetGrpMdlId();
    JnWinTopicType* pTypes = nullptr;
    JnTopicType* pType = MakeType(*pGrpWin, pTypes);
    ASSERT_NE(pTypes, nullptr);
    EXPECT_EQ(pTypes->GetCaption().str(), "Topic Types");
    ASSERT_NE(pType, nullptr);
    EXPECT_EQ(std::string(pType->pszGetDescription()), "The\bmanual's\bstyles");
    EXPECT_NE(Row(pTypes->Grid(), pType), -1);

    // Fifteen styles; the five the product ships, the others empty at 14 points.
    EXPECT_EQ(pType->Styles().iGetLength(), kDefaultTopicStyles);
    std::map<std::string, JnTopicStyle*> byKey = StylesByKey(pType);
    for (const char* pszKey : {".N", ".H1", ".H2", ".H3", ".B"}) EXPECT_EQ(byKey.count(pszKey), 1u) << pszKey;
    ASSERT_EQ(byKey.count(".N"), 1u);
    EXPECT_EQ(TopicStyleName(byKey[".N"]), "Normal");
    EXPECT_EQ(std::string(byKey[".N"]->GetFont().lfFaceName), "Arial");
    EXPECT_EQ(byKey[".N"]->GetFont().lfHeight, -MulDiv(10, RyGetLogPixelsY(), 72));
    ASSERT_EQ(byKey.count(".B"), 1u);
    EXPECT_EQ(byKey[".B"]->fGetBullet(), 1);
    ASSERT_EQ(byKey.count(""), 1u);
    int iEmpty = 0;
    for (JnBasicObject* p : pType->Styles()) {
        auto* pStyle = dynamic_cast<JnTopicStyle*>(p);
        if (!pStyle || !TopicStyleKey(pStyle).empty()) continue;
        ++iEmpty;
        EXPECT_EQ(TopicStyleName(pStyle), "");
        EXPECT_EQ(pStyle->GetFont().lfHeight, -MulDiv(14, RyGetLogPixelsY(), 72));
        EXPECT_EQ(pStyle->Indent() + pStyle->iBefore() + pStyle->iAfter() + pStyle->fGetBullet(), 0);
    }
    EXPECT_EQ(iEmpty, kDefaultTopicStyles - 5);
    // Each style is in the metadata's table under its id, of the group model.
    for (JnBasicObject* p : pType->Styles()) {
        EXPECT_EQ(GetTopicStyle(p->iGetId()), p);
        EXPECT_EQ((static_cast<uint32_t>(p->iGetId()) >> 24) & 0xFF, static_cast<uint32_t>(iAlias));
    }

    // A name in use in another case is refused, on add and on change; an empty name beeps.
    EXPECT_FALSE(EditType(*pTypes, kCmdTopicTypeAdd, "HELP manual"));
    EXPECT_EQ(LastError(), kMsgTopicTypeExists);
    EXPECT_TRUE(EditType(*pTypes, kCmdTopicTypeAdd, "Guide"));
    JnTopicType* pGuide = TypeNamed(iAlias, "Guide");
    ASSERT_NE(pGuide, nullptr);
    EXPECT_EQ(std::string(pGuide->pszGetDescription()), "\b");
    ASSERT_NE(Row(pTypes->Grid(), pGuide), -1);
    EXPECT_FALSE(EditType(*pTypes, kCmdTopicTypeChange, "help MANUAL"));
    EXPECT_EQ(std::string(pGuide->pszGetSimpleName()), "Guide");
    EXPECT_TRUE(EditType(*pTypes, kCmdTopicTypeChange, "Users Guide"));
    EXPECT_EQ(std::string(pGuide->pszGetSimpleName()), "Users Guide");
    {
        ScriptedUi ui;
        ui.Dialog(kDlgAddTopicType, [&](RyDialogDriver& d) {
            d.Press(IDOK);
            EXPECT_FALSE(d.isEnded());
            d.Press(IDCANCEL);
        });
        Command(*pTypes, kCmdTopicTypeAdd);
        EXPECT_EQ(ui.iBeeps, 1);
    }

    // The styles of the selected type, in style order; a style's key is shown, not edited.
    ASSERT_NE(Row(pTypes->Grid(), pType), -1);
    Command(*pTypes, kCmdTopicTypeStyles);
    auto* pStyles = Child<JnWinTopicStyle>(*pGrpWin);
    ASSERT_NE(pStyles, nullptr);
    EXPECT_EQ(pStyles->GetCaption().str(), "Styles - Help Manual");
    EXPECT_EQ(pStyles->Grid().GetCount(), kDefaultTopicStyles);
    JnTopicStyle* pHeading = byKey[".H1"];
    ASSERT_NE(Row(pStyles->Grid(), pHeading), -1);
    {
        ScriptedUi ui;
        ui.Dialog(kDlgEditTopicStyle, [&](RyDialogDriver& d) {
            EXPECT_EQ(d.Text(kCtlTopicStyleKey).str(), ".H1");
            EXPECT_EQ(d.Text(kCtlTopicStyleName).str(), "Heading 1");
            EXPECT_FALSE(d.isEnabled(kCtlTopicStyleAfterBullet));
            d.Type(kCtlTopicStyleName, "Chapter Heading");
            d.Check(kCtlTopicStyleBullet, 1);
            EXPECT_FALSE(d.isEnabled(kCtlTopicStylePreamble));
            EXPECT_TRUE(d.isEnabled(kCtlTopicStyleAfterBullet));
            d.Check(kCtlTopicStyleBullet, 0);
            d.Press(IDOK);
        });
        Command(*pStyles, kCmdTopicStyleChange);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(TopicStyleName(pHeading), "Chapter Heading");
    EXPECT_EQ(TopicStyleKey(pHeading), ".H1");
    EXPECT_EQ(std::string(pHeading->GetFont().lfFaceName), "Arial");
    // The list stays in style order: the renamed style moved before "Heading 2".
    std::vector<std::string> names;
    for (JnBasicObject* p : pType->Styles()) names.push_back(TopicStyleName(dynamic_cast<JnTopicStyle*>(p)));
    EXPECT_LT(std::find(names.begin(), names.end(), "Chapter Heading") - names.begin(),
              std::find(names.begin(), names.end(), "Heading 2") - names.begin());
    Picture(*pStyles, "topic-styles.png", 760, 380);

    // Delete asks first; Yes takes the type out of the metadata.
    ASSERT_NE(Row(pTypes->Grid(), pGuide), -1);
    {
        ScriptedUi ui;
        ui.Message("Remove Topic Type 'Users Guide'?", IDYES);
        Command(*pTypes, kCmdTopicTypeDelete);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(TypeNamed(iAlias, "Users Guide"), nullptr);
    Stop();

    // A developer may open the windows but change nothing.
    pGrpWin = Start("DEVELOPER");
    ASSERT_NE(pGrpWin, nullptr);
    Command(*pGrpWin, kCmdTopicTypes);
    pTypes = Child<JnWinTopicType>(*pGrpWin);
    ASSERT_NE(pTypes, nullptr);
    Menu* pMenu = pTypes->GetMenu();
    MenuInitEvt init(pMenu);
    pTypes->MenuInit(init);
    EXPECT_FALSE(pMenu->isEnabled(kCmdTopicTypeAdd));
    EXPECT_FALSE(pMenu->isEnabled(kCmdTopicTypeDelete));
}

TEST_F(TopicEditorTest, TheTopicEditorDropsReferencesKeepsThemWholeAndSavesThemWithTheirTriples)
{
    JnWinGrpMdlWin* pGrpWin = Start();
    ASSERT_NE(pGrpWin, nullptr);
    // The sample's one topic type, with the fifteen default styles: the editor takes it
    // without asking.
    JnTopicType* pType = TypeNamed(JnAppLocalMdl()->iGetGrpMdlId(), "Order Help");
    ASSERT_NE(pType, nullptr);
    ASSERT_EQ(TopicTypesOfGroupModel(JnAppLocalMdl()->iGetGrpMdlId()).size(), 1u);
    ModelObjects::AllowEdits();
    JnObj* pOrdering = ModelObjects::Obj("Ordering Guide", pk_TYPE_Topic);
    JnObj* pCustomers = ModelObjects::Obj("Customer Guide", pk_TYPE_Topic);
    ASSERT_NE(pOrdering, nullptr);
    ASSERT_NE(pCustomers, nullptr);

    // The topic's own edit command opens the editor; a second one brings the same window up.
    pOrdering->EditDiagram();
    JnWinMDIBase& frame = *m_pApp->pkMainFrame;
    auto* pWin = dynamic_cast<JnWinTopic*>(frame.poFindWindowByObj(pOrdering, kMenuTopicEditor));
    ASSERT_NE(pWin, nullptr);
    pOrdering->EditDiagram();
    EXPECT_EQ(frame.poFindWindowByObj(pOrdering, kMenuTopicEditor), pWin);
    JnWinTopic& win = *pWin;
    EXPECT_EQ(win.pkGetTopicType(), pType);
    // A new topic: its name as title, no text, the styles listed with the second selected.
    EXPECT_EQ(win.PropText(kTopicTitleProp), "Ordering Guide");
    EXPECT_EQ(EditText(win), "");
    ASSERT_EQ(win.Styles().GetCount(), kDefaultTopicStyles);
    EXPECT_EQ(win.Styles().GetCurrentIndex(), 1);

    // Insert Style puts the selected style's key and a blank at the caret.
    const int iNormal = [&] {
        for (int i = 0; i < win.Styles().GetCount(); ++i)
            if (win.Styles().GetString(i).str().rfind(".N ", 0) == 0) return i;
        return -1;
    }();
    ASSERT_NE(iNormal, -1);
    win.Styles().ChangeCurrentIndex(iNormal);
    Command(win, kCmdTopicInsertStyle);
    TypeAt(win, 3, "Orders are taken by phone.\n");
    EXPECT_EQ(EditText(win), ".N Orders are taken by phone.\r\n");
    EXPECT_TRUE(win.fHasBeenChanged());

    // Dropping a topic offers the four kinds; a jump makes the hot spot and its target.
    const std::string strCustomers = pCustomers->pszGetFullName(nullptr);
    const int iEnd = static_cast<int>(PlainText(win).size());
    win.Edit().SetSelection(iEnd, iEnd);
    frame.AddDragObject(1, pCustomers);
    {
        ScriptedUi ui;
        ui.Dialog(kDlgDropType, [&](RyDialogDriver& d) {
            ASSERT_EQ(d.Count(kCtlDropTypes), 4);
            EXPECT_EQ(d.ItemText(kCtlDropTypes, 0).str(), "Popup");
            EXPECT_EQ(d.ItemText(kCtlDropTypes, 3).str(), "Embedded");
            d.Choose(kCtlDropTypes, "Jump");
            d.Press(IDOK);
        });
        EXPECT_EQ(win.fDrop(POINT{10, 40}), 1);
        EXPECT_EQ(ui.Pending(), 0);
    }
    frame.rkGetDragObjects().FlushData();
    const std::string strJump = "{\\uldb @<" + strCustomers + ">@}^<" + strCustomers + ">^\r\n";
    EXPECT_NE(Find(EditText(win), strJump), -1) << EditText(win);
    ASSERT_EQ(win.References().size(), 1u);
    // The same topic once more, as a popup: two entries for two references.
    frame.AddDragObject(1, pCustomers);
    {
        ScriptedUi ui;
        ui.Dialog(kDlgDropType, [&](RyDialogDriver& d) {
            d.Choose(kCtlDropTypes, "Popup");
            d.Press(IDOK);
        });
        EXPECT_EQ(win.fDrop(POINT{10, 40}), 1);
    }
    frame.rkGetDragObjects().FlushData();
    EXPECT_EQ(win.References().size(), 2u);
    // The edited topic itself cannot be dropped on it.
    const std::string strBefore = EditText(win);
    frame.AddDragObject(1, pOrdering);
    EXPECT_EQ(win.fCanDrop(POINT{10, 40}), 0);
    EXPECT_EQ(win.fDrop(POINT{10, 40}), 0);
    frame.rkGetDragObjects().FlushData();
    EXPECT_EQ(EditText(win), strBefore);

    // Typing inside the hot spot's name is undone with the advice; inside the jump's target
    // with a beep; outside the references it stays.
    const std::string strPlain = PlainText(win);
    const int iHot = Find(strPlain, "@<" + strCustomers) + 4;
    {
        ScriptedUi ui;
        ui.Message("To edit the hotspot text for a jump or popup", IDOK);
        TypeAt(win, iHot, "x");
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(EditText(win), strBefore);
    const int iTarget = Find(strPlain, "^<" + strCustomers) + 3;
    {
        ScriptedUi ui;
        TypeAt(win, iTarget, "y");
        EXPECT_EQ(ui.iBeeps, 1);
    }
    EXPECT_EQ(EditText(win), strBefore);

    // Search Again before any search beeps; Find selects the match without regard to case.
    {
        ScriptedUi ui;
        Command(win, kCmdTopicSearchAgain);
        EXPECT_EQ(ui.iBeeps, 1);
    }
    {
        ScriptedUi ui;
        ui.Dialog(kDlgFindText, [&](RyDialogDriver& d) {
            d.Type(kCtlFindTextFind, "PHONE");
            d.Press(IDOK);
        });
        Command(win, kCmdTopicFind);
        EXPECT_EQ(ui.Pending(), 0);
        int s = 0, e = 0;
        win.Edit().GetSelection(s, e);
        EXPECT_EQ(strPlain.substr(static_cast<size_t>(s), static_cast<size_t>(e - s)), "phone");
        ui.Message("PHONE not found.", IDOK);
        Command(win, kCmdTopicSearchAgain);
        EXPECT_EQ(ui.Pending(), 0);
    }

    // A bitmap dropped from the shell becomes its reference; another file beeps.
    auto DropUrls = [&](const std::vector<std::string>& paths) {
        auto* pPlain = qobject_cast<QPlainTextEdit*>(win.Edit().Handle());
        ASSERT_NE(pPlain, nullptr);
        QMimeData data;
        QList<QUrl> urls;
        for (const std::string& str : paths) urls.push_back(QUrl::fromLocalFile(RyQString(str)));
        data.setUrls(urls);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // The drop goes to the widget that took the drag's entry, as in a real drag.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pPlain->viewport(), &enter);
        QApplication::sendEvent(pPlain->viewport(), &drop);
        EXPECT_TRUE(drop.isAccepted());
    };
    win.Edit().SetSelection(0, 0);
    DropUrls({m_dir.File("logo.bmp")});
    EXPECT_EQ(EditText(win).rfind("\\{bmc logo.bmp\\}.N ", 0), 0u) << EditText(win);
    {
        ScriptedUi ui;
        DropUrls({m_dir.File("notes.txt")});
        DropUrls({m_dir.File("a.bmp"), m_dir.File("b.bmp")});
        EXPECT_EQ(ui.iBeeps, 2);
    }

    // The title: emptied it beeps, else it is set; the keywords end each with a vertical tab.
    {
        ScriptedUi ui;
        ui.Dialog(kDlgTopicTitle, [&](RyDialogDriver& d) {
            EXPECT_EQ(d.Text(kCtlTopicTitle).str(), "Ordering Guide");
            d.Type(kCtlTopicTitle, "");
            d.Press(IDOK);
            EXPECT_FALSE(d.isEnded());
            d.Type(kCtlTopicTitle, "Placing an Order");
            d.Press(IDOK);
        });
        Command(win, kCmdTopicTitle);
        EXPECT_EQ(ui.iBeeps, 1);
    }
    EXPECT_EQ(win.PropText(kTopicTitleProp), "Placing an Order");
    {
        ScriptedUi ui;
        ui.Dialog(kDlgTopicKeywords, [&](RyDialogDriver& d) {
            d.Press(kCtlTopicKeywordDelete);
            d.Type(kCtlTopicKeyword, "orders");
            d.Press(kCtlTopicKeywordAdd);
            d.Type(kCtlTopicKeyword, "orders");
            d.Press(kCtlTopicKeywordAdd);
            d.Type(kCtlTopicKeyword, "phone");
            d.Press(kCtlTopicKeywordAdd);
            EXPECT_EQ(d.Count(kCtlTopicKeywordList), 2);
            d.Press(IDOK);
        });
        Command(win, kCmdTopicKeywords);
        EXPECT_EQ(ui.iBeeps, 2);
    }
    EXPECT_EQ(win.PropText(kTopicKeywordsProp), "orders\vphone\v");
    Picture(win, "topic-editor.png", 720, 360);

    // Saved: the references stored, the triple to the referenced topic made; loaded again the
    // texts are the editor's. The model gains at most that one triple and nothing else.
    const int iOrderingTriples = pOrdering->TripleCount();
    const int iCustomersTriples = pCustomers->TripleCount();
    const size_t iTopics = pk_TYPE_Topic->Objects().Elements().size();
    EXPECT_EQ(win.fSave(), 1);
    EXPECT_FALSE(win.fHasBeenChanged());
    EXPECT_LE(pOrdering->TripleCount(), iOrderingTriples + 1);
    EXPECT_EQ(pCustomers->TripleCount(), iCustomersTriples);
    EXPECT_EQ(pk_TYPE_Topic->Objects().Elements().size(), iTopics);
    EXPECT_NE(JnAppLocalMdl()->HasOrCreateTriple(pOrdering, pk_VERB_TpcReferencesTpc, pCustomers), nullptr);
    JnGenTpc gen(pOrdering, nullptr);
    ASSERT_EQ(gen.fLoadTopic(), 1);
    EXPECT_EQ(Find(gen.rGetBodyText().str(), strCustomers), -1) << "stored, not by name";
    EXPECT_EQ(std::string(gen.rGetTitle().c_str()), "Placing an Order");
    RyString strEdited;
    gen.ResolveReferences(strEdited, nullptr);
    EXPECT_EQ(strEdited.str(), EditText(win));
    const std::string strSaved = strEdited.str();
    EXPECT_EQ(std::count(strSaved.begin(), strSaved.end(), '<'), 4);

    // Opened again, the editor shows the same text with both references listed.
    win.CloseWindow();
    QApplication::processEvents();
    pOrdering->EditDiagram();
    auto* pAgain = dynamic_cast<JnWinTopic*>(frame.poFindWindowByObj(pOrdering, kMenuTopicEditor));
    ASSERT_NE(pAgain, nullptr);
    EXPECT_EQ(EditText(*pAgain), strEdited.str());
    EXPECT_EQ(pAgain->References().size(), 4u);
}

TEST_F(TopicEditorTest, WithoutATopicTypeTheEditorClosesReplaceAsksAndUnreadableOrUnreferencedTextIsReported)
{
    JnWinGrpMdlWin* pGrpWin = Start();
    ASSERT_NE(pGrpWin, nullptr);
    JnWinTopicType* pTypes = nullptr;
    ASSERT_NE(MakeType(*pGrpWin, pTypes), nullptr);
    ASSERT_TRUE(EditType(*pTypes, kCmdTopicTypeAdd, "Guide"));
    ModelObjects::AllowEdits();
    JnObj* pLonely = ModelObjects::Obj("Lonely", pk_TYPE_Topic);
    JnObj* pOther = ModelObjects::Obj("Other", pk_TYPE_Topic);
    JnWinMDIBase& frame = *m_pApp->pkMainFrame;

    // Three types (the sample's and the two made here): the user chooses; Cancel chooses none
    // and the editor closes itself.
    {
        ScriptedUi ui;
        ui.Dialog(kDlgSelectTopicType, [&](RyDialogDriver& d) {
            EXPECT_EQ(d.Count(kCtlTopicTypes), 3);
            d.Press(IDCANCEL);
        });
        pLonely->EditDiagram();
        QApplication::processEvents();
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(frame.poFindWindowByObj(pLonely, kMenuTopicEditor), nullptr);
    {
        ScriptedUi ui;
        ui.Dialog(kDlgSelectTopicType, [&](RyDialogDriver& d) {
            d.Choose(kCtlTopicTypes, "Guide");
            d.Press(IDOK);
        });
        pLonely->EditDiagram();
    }
    auto* pWin = dynamic_cast<JnWinTopic*>(frame.poFindWindowByObj(pLonely, kMenuTopicEditor));
    ASSERT_NE(pWin, nullptr);
    JnWinTopic& win = *pWin;
    EXPECT_EQ(std::string(win.pkGetTopicType()->pszGetSimpleName()), "Guide");

    // Replace asks for each occurrence; Search Again goes on from the selection.
    RyTypeText(win.Edit().Handle(), "old words, OLD ways");
    {
        ScriptedUi ui;
        ui.Dialog(kDlgFindReplaceText, [&](RyDialogDriver& d) {
            d.Type(kCtlFindTextFind, "old");
            d.Type(kCtlFindTextReplace, "new");
            d.Press(IDOK);
        });
        ui.Message("Do you want to replace this occurrence of old with new ?", IDYES);
        Command(win, kCmdTopicReplace);
        ui.Message("Do you want to replace this occurrence of old with new ?", IDNO);
        Command(win, kCmdTopicSearchAgain);
        ui.Message("old not found.", IDOK);
        Command(win, kCmdTopicSearchAgain);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(EditText(win), "new words, OLD ways");

    // A topic reached by the triples but not by the text is reported on Refresh.
    ModelObjects::Trp(pLonely, pk_VERB_TpcReferencesTpc, pOther);
    const int iBefore = CountStoredMessages(*m_pApp, "Unreferenced topic");
    Command(win, kCmdRefresh);
    EXPECT_EQ(CountStoredMessages(*m_pApp, "Unreferenced topic"), iBefore + 1);
    EXPECT_EQ(win.fSave(), 1);
    win.CloseWindow();
    QApplication::processEvents();

    // A text that does not load as a property set is reported and opens with what was read.
    JnObj* pBroken = ModelObjects::Obj("Broken", pk_TYPE_Topic);
    JnLargeProperty* pProp = pBroken->pkGetLargeProperty(LP_TOPIC);
    ASSERT_NE(pProp, nullptr);
    {
        JnFileDesc file;
        ASSERT_TRUE(pProp->fOpen(file, IO_WRITE));
        const char garbage[] = "\x01\x02not a property set";
        ASSERT_TRUE(file.fWrite(garbage, static_cast<int>(sizeof garbage)));
        pProp->iGetLength() = static_cast<LONG>(sizeof garbage);
        pProp->SetModified();
    }
    const int iLoad = CountStoredMessages(*m_pApp, "error loading the property set");
    {
        ScriptedUi ui;
        ui.Dialog(kDlgSelectTopicType, [&](RyDialogDriver& d) { d.Press(IDOK); });
        pBroken->EditDiagram();
    }
    EXPECT_EQ(CountStoredMessages(*m_pApp, "error loading the property set"), iLoad + 1);
    EXPECT_NE(frame.poFindWindowByObj(pBroken, kMenuTopicEditor), nullptr);
}
