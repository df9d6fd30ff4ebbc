// The source view's test window: a top-level window that hosts one view on a document of the
// source code object window, offscreen, with the focus in the view, so that each case runs on
// the real widget with keys and mouse events as the window system sends them.
#pragma once

#include "program/srcedit/csourceviewmfc.h"
#include "program/srcedit/rysrceditdoc.h"
#include "program/tests/programfixture.h"

#include "testsupport/scriptedui.h"
#include "testsupport/testreset.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

// A document whose lexer is chosen by the test (the C++ one by default).
class SrcViewTestDoc : public CRySrcEditDoc {
public:
    CSourceLex* GetLex() override { return m_pLex; }
    CSourceLex* m_pLex = &CRySrcEditDoc::m_cxxLex;
};

class SrcViewWindow {
public:
    explicit SrcViewWindow(const std::vector<std::string>& lines, int iWidth = 480, int iHeight = 240)
    {
        m_doc.ResetContents();
        std::string strText;
        for (size_t i = 0; i < lines.size(); ++i) strText += (i ? "\r\n" : "") + lines[i];
        m_doc.InsertText(0, 0, strText);
        m_doc.SetModified(0);
        m_doc.Relex(0, m_doc.GetNumLines());
        m_top.setWindowTitle("Source view");
        auto* pLayout = new QVBoxLayout(&m_top);
        pLayout->setContentsMargins(0, 0, 0, 0);
        m_pView = new CSourceViewMfc(&m_doc, &m_top);
        pLayout->addWidget(m_pView);
        m_top.resize(iWidth, iHeight);
        m_top.show();
        m_pView->OnInitialUpdate();
        Focus();
    }
    ~SrcViewWindow() { CSourceView::SetOverwrite(0); }

    void Focus()
    {
        m_top.activateWindow();
        m_pView->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }
    CSourceViewMfc& view() { return *m_pView; }
    QWidget* port() { return m_pView->viewport(); }
    SrcViewTestDoc& doc() { return m_doc; }
    std::string Line(int i) { return std::string(m_doc.LineView(i)); }
    std::vector<std::string> Lines()
    {
        std::vector<std::string> v;
        for (int i = 0; i < m_doc.GetNumLines(); ++i) v.push_back(Line(i));
        return v;
    }
    // The point of a display column and line in the viewport (the scroll position applied).
    QPoint At(int iDisplayCol, int iLine)
    {
        CSourcePos s = m_pView->GetScrollPosition();
        return {(iDisplayCol - s.col) * m_pView->iGetCharWidth(),
                (iLine - s.line) * m_pView->iGetLineHeight() + m_pView->iGetLineHeight() / 2};
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& strText = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, mods, strText);
        QApplication::sendEvent(m_pView, &press);
        QKeyEvent release(QEvent::KeyRelease, key, mods, strText);
        QApplication::sendEvent(m_pView, &release);
    }
    void Type(const char* pszText)
    {
        for (const char* p = pszText; *p; ++p) Key(Qt::Key_unknown, Qt::NoModifier, QString(QLatin1Char(*p)));
    }
    void Mouse(QEvent::Type eType, QPoint pt, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        Qt::MouseButton button = eType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        if (eType == QEvent::MouseButtonPress) m_buttons = Qt::LeftButton;
        if (eType == QEvent::MouseButtonRelease) m_buttons = Qt::NoButton;
        QMouseEvent evt(eType, QPointF(pt), port()->mapToGlobal(QPointF(pt)), button,
                        eType == QEvent::MouseButtonRelease ? Qt::NoButton : m_buttons, mods);
        QApplication::sendEvent(port(), &evt);
    }
    void Press(QPoint pt, Qt::KeyboardModifiers mods = Qt::NoModifier) { Mouse(QEvent::MouseButtonPress, pt, mods); }
    void Move(QPoint pt) { Mouse(QEvent::MouseMove, pt); }
    void Release(QPoint pt) { Mouse(QEvent::MouseButtonRelease, pt); }
    void Click(QPoint pt, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        Press(pt, mods);
        Mouse(QEvent::MouseButtonRelease, pt, mods);
    }
    // A press at one point, a move to another and the release: a drag of the mouse.
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        Press(from, mods);
        Move(to);
        Mouse(QEvent::MouseButtonRelease, to, mods);
    }
    // Lets the event loop run for a while (timers fire).
    static void Wait(int iMilliseconds)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < iMilliseconds) QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // The viewport as painted.
    QImage Picture() { return port()->grab().toImage(); }

private:
    // The document outlives the window and its view.
    SrcViewTestDoc m_doc;
    QWidget m_top;
    CSourceViewMfc* m_pView;
    Qt::MouseButtons m_buttons = Qt::NoButton;
};

// An application started as the program starts, with the word files of the program's folder.
class SrcViewTest : public ProgramTest {
protected:
    void SetUp() override
    {
        static const bool fRegistered = [] {
            // The search and the overwrite mode are shared by every source view of the process.
            TarnRegisterReset([] {
                CSourceView::Search() = CSourceSearchState();
                CSourceView::SetOverwrite(0);
            });
            return true;
        }();
        (void)fRegistered;
        ProgramTest::SetUp();
        CRySrcEditDoc::ClearLexObjects();
        m_pApp = MakeApp();
        ASSERT_TRUE(m_pApp->InitInstance());
        ASSERT_EQ(CRySrcEditDoc::InitLexObjects(), 1);
    }
    void TearDown() override
    {
        CSourceView::SetOverwrite(0);
        CRySrcEditDoc::ClearLexObjects();
        m_pApp->ExitInstance();
    }

    ScriptedUi ui;
    std::unique_ptr<JnProgramApp> m_pApp;
};
