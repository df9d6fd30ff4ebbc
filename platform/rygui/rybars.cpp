// Tool bars on QToolBar and the status bar on QStatusBar of an application window.
#include "platform/rygui/rybars.h"

#include "platform/rygui/rydraw.h"
#include "platform/rygui/ryframe.h"
#include "platform/rygui/ryqt.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/ryrestables.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QToolBar>

namespace {
// Builds tool bars from resource tables and status bar panes from id lists, on Qt widgets, and
// sends button clicks to the parent window as command events. Each button's QAction carries its
// command number in a dynamic property, which the lookups by command and by index read; separators
// carry 0. Both ToolBar constructors go through Build, which cuts the button images and calls
// AddButton; ReloadImages later cuts them again by the stored image number. A status bar keeps its
// labels and pane ids in two vectors with the same indexes.
constexpr const char* kCommandProperty = "ryCommand";
// The position in the resource's bitmap of a button's image.
constexpr const char* kImageProperty = "ryImage";

// Null for a window that is not an AppWindow; a bar is then made without a main window to sit in.
QMainWindow* MainOf(Window* pParent)
{
    auto* pApp = dynamic_cast<AppWindow*>(pParent);
    return pApp ? pApp->MainWindow() : nullptr;
}

// Runs while the Control base is being constructed, before any ToolBar member exists, which is why
// it is a free function and takes all it needs as arguments.
QToolBar* MakeBar(Window* pParent, int iId)
{
    QMainWindow* pMain = MainOf(pParent);
    auto* pBar = new QToolBar(pMain);
    pBar->setObjectName(QStringLiteral("toolbar%1").arg(iId));
    pBar->setProperty("ryKind", static_cast<int>(RY_CTL_TOOLBAR));
    if (pMain) pMain->addToolBar(Qt::TopToolBarArea, pBar);
    return pBar;
}

QStatusBar* MakeStatus(Window* pParent)
{
    QMainWindow* pMain = MainOf(pParent);
    // A main window creates its status bar on the first request and returns the same one
    // afterwards.
    QStatusBar* pBar = pMain ? pMain->statusBar() : new QStatusBar;
    pBar->setProperty("ryKind", static_cast<int>(RY_CTL_STATUSBAR));
    pBar->setSizeGripEnabled(false);
    return pBar;
}

std::vector<int> ResourceCommands(ResID res)
{
    std::vector<int> commands;
    // A resource that is not found gives an empty list.
    if (const RyResToolBar* p = RyFindResToolBar(res.Id())) commands.assign(p->pCommands, p->pCommands + p->nCommands);
    return commands;
}

// Lets the status bar see pane 0 about to paint.
class PanePaintWatch : public QObject {
public:
    PanePaintWatch(StatusBar* pBar, QObject* pParent) : QObject(pParent), m_pBar(pBar) {}
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        // The filter sees the paint event before the label does, so BeforePaint runs ahead of the
        // drawing. Returning false lets the label paint as usual.
        if (pEvent->type() == QEvent::Paint) m_pBar->BeforePaint();
        return false;
    }

private:
    StatusBar* m_pBar;
};

QAction* FindButton(QToolBar* pBar, int iCommand)
{
    if (!pBar) return nullptr;
    // Separators are passed over because they carry command 0, which a search for 0 would
    // otherwise match.
    for (QAction* pAction : pBar->actions())
        if (pAction->property(kCommandProperty).toInt() == iCommand && !pAction->isSeparator()) return pAction;
    return nullptr;
}
} // namespace

ToolBar::ToolBar(Window* pParent, CvID id, ResID res) : Control(pParent, id.Id(), MakeBar(pParent, id.Id()))
{
    Build(res, ResourceCommands(res));
}

ToolBar::ToolBar(Window* pParent, CvID id, ResID res, const unsigned* puIds, int nIds)
    : Control(pParent, id.Id(), MakeBar(pParent, id.Id()))
{
    std::vector<int> commands;
    for (int i = 0; puIds && i < nIds; ++i) commands.push_back(static_cast<int>(puIds[i]));
    Build(res, commands);
}

ToolBar::~ToolBar() { delete Bar(); }

QToolBar* ToolBar::Bar() const { return qobject_cast<QToolBar*>(Handle()); }

// Loads the strip afresh and turns its magenta background into the present button face colour, so
// calling it again picks up a changed system colour.
Bitmap ToolBar::Strip() const
{
    Bitmap strip{ResID(m_iRes)};
    strip.ReplaceColor(RGB(255, 0, 255), GetSysColor(COLOR_BTNFACE));
    return strip;
}

std::unique_ptr<Bitmap> ToolBar::StripImage(const Bitmap& strip, int iImage) const
{
    // With buttons 16 wide and a strip of 48, image 2 ends at 48 and fits; image 3 would end at 64
    // and gives null.
    if (strip.isNull() || (iImage + 1) * m_iButtonWidth > strip.GetSize().Width()) return nullptr;
    return strip.Copy(Rectangle(iImage * m_iButtonWidth, 0, (iImage + 1) * m_iButtonWidth, m_iButtonHeight));
}

void ToolBar::Build(ResID res, const std::vector<int>& commands)
{
    const RyResToolBar* pRes = RyFindResToolBar(res.Id());
    m_fLoaded = pRes != nullptr || !commands.empty();
    m_iRes = res.Id();
    if (pRes) {
        m_iButtonWidth = pRes->iButtonWidth;
        m_iButtonHeight = pRes->iButtonHeight;
    }
    Bitmap strip = Strip();
    if (QToolBar* pBar = Bar()) pBar->setIconSize(QSize(m_iButtonWidth, m_iButtonHeight));
    int iImage = 0;
    for (int iCommand : commands) {
        // Command 0 makes a separator and uses up no image: the commands 101, 0, 102 take images 0
        // and 1.
        if (iCommand == 0) {
            if (QToolBar* pBar = Bar()) pBar->addSeparator()->setProperty(kCommandProperty, 0);
            continue;
        }
        std::unique_ptr<Bitmap> pImage = StripImage(strip, iImage);
        // A tool tip is the second line of the command's string, as the original platform shows it.
        std::string strTip = RyResText(iCommand);
        size_t iBreak = strTip.find('\n');
        // A string "Open a file\nOpen" gives the tip "Open"; without a line break no tip is
        // passed. The temporary substring lives until AddButton returns, so its pointer is valid
        // during the call.
        AddButton(iCommand, pImage.get(), iBreak == std::string::npos ? nullptr : strTip.substr(iBreak + 1).c_str());
        // Relies on AddButton having just appended its action, which makes it the last one on the
        // bar.
        if (QToolBar* pBar = Bar()) pBar->actions().back()->setProperty(kImageProperty, iImage);
        ++iImage;
    }
}

void ToolBar::ReloadImages()
{
    QToolBar* pBar = Bar();
    if (!pBar) return;
    Bitmap strip = Strip();
    for (QAction* pAction : pBar->actions()) {
        QVariant image = pAction->property(kImageProperty);
        // Separators and buttons added directly through AddButton have no image number, so they
        // keep the icon they have.
        if (!image.isValid()) continue;
        if (std::unique_ptr<Bitmap> pImage = StripImage(strip, image.toInt()))
            pAction->setIcon(QIcon(QPixmap::fromImage(pImage->Image())));
    }
}

void ToolBar::AddButton(int iCommand, const Bitmap* pImage, const char* pszToolTip)
{
    QToolBar* pBar = Bar();
    if (!pBar) return;
    QIcon icon = pImage && !pImage->isNull() ? QIcon(QPixmap::fromImage(pImage->Image())) : QIcon();
    // The text is what a bar shows for a button without a picture and its tip where none is given;
    // never the command's number.
    QAction* pAction = pBar->addAction(icon, pszToolTip ? RyQString(pszToolTip) : QString());
    pAction->setProperty(kCommandProperty, iCommand);
    if (pszToolTip) pAction->setToolTip(RyQString(pszToolTip));
    Window* pParent = Parent();
    // The parent is taken once, when the button is made; with a null parent clicks are dropped.
    // The action is also the connection's context, so the connection ends with the button.
    QObject::connect(pAction, &QAction::triggered, pAction, [pParent, pBar, iCommand] {
        if (!pParent) return;
        MenuCommandEvt evt(iCommand, 0, pBar);
        pParent->Dispatch(evt);
    });
}

int ToolBar::GetButtonCount() const { return Bar() ? static_cast<int>(Bar()->actions().size()) : 0; }

int ToolBar::GetButtonID(int iIndex) const
{
    if (!Bar()) return 0;
    QList<QAction*> actions = Bar()->actions();
    return iIndex >= 0 && iIndex < actions.size() ? actions[iIndex]->property(kCommandProperty).toInt() : 0;
}

// The index counts separators too, as in GetButtonID and DeleteButton: in 101, 0, 102 the command
// 102 is at 2.
int ToolBar::CommandToIndex(int iCommand) const
{
    if (!Bar()) return -1;
    QList<QAction*> actions = Bar()->actions();
    for (int i = 0; i < actions.size(); ++i)
        if (!actions[i]->isSeparator() && actions[i]->property(kCommandProperty).toInt() == iCommand) return i;
    return -1;
}

void ToolBar::EnableButton(int iCommand, int fEnable)
{
    if (QAction* p = FindButton(Bar(), iCommand)) p->setEnabled(fEnable != 0);
}

int ToolBar::isButtonEnabled(int iCommand) const
{
    QAction* p = FindButton(Bar(), iCommand);
    return p && p->isEnabled();
}

void ToolBar::CheckButton(int iCommand, int fCheck)
{
    if (QAction* p = FindButton(Bar(), iCommand)) {
        // An action that is not checkable never reads as checked, so this comes first. The button
        // stays checkable afterwards, and a click by the user then toggles it as well.
        p->setCheckable(true);
        p->setChecked(fCheck != 0);
    }
}

int ToolBar::isButtonChecked(int iCommand) const
{
    QAction* p = FindButton(Bar(), iCommand);
    return p && p->isChecked();
}

void ToolBar::DeleteButton(int iIndex)
{
    if (!Bar()) return;
    QList<QAction*> actions = Bar()->actions();
    if (iIndex < 0 || iIndex >= actions.size()) return;
    // removeAction only takes the action off the bar, so it is deleted separately. The buttons
    // behind it move down by one index.
    Bar()->removeAction(actions[iIndex]);
    delete actions[iIndex];
}

void ToolBar::SetTitle(const char* pszTitle)
{
    if (Bar()) Bar()->setWindowTitle(RyQString(pszTitle));
}

int ToolBar::ClickButton(int iCommand)
{
    QAction* p = FindButton(Bar(), iCommand);
    if (!p || !p->isEnabled()) return 0;
    // Takes the same path as a user's click, so the command is dispatched before this returns. The
    // 1 means that it was sent, not that the parent handled it.
    p->trigger();
    return 1;
}

// ---- status bar ----

StatusBar::StatusBar(Window* pParent, CvID id, const unsigned* puIds, int nPanes)
    : Control(pParent, id.Id(), MakeStatus(pParent))
{
    auto* pBar = qobject_cast<QStatusBar*>(Handle());
    for (int i = 0; i < nPanes; ++i) {
        unsigned uId = puIds ? puIds[i] : 0;
        auto* pLabel = new QLabel(pBar);
        pLabel->setProperty("ryPaneId", uId);
        if (uId == ID_INDICATOR_CAPS || uId == ID_INDICATOR_NUM || uId == ID_INDICATOR_SCRL) {
            pLabel->setText(uId == ID_INDICATOR_CAPS  ? QStringLiteral("CAP")
                            : uId == ID_INDICATOR_NUM ? QStringLiteral("NUM")
                                                      : QStringLiteral("SCRL"));
            // The lock key panes start greyed, with their fixed text already in place.
            pLabel->setEnabled(false);
        }
        if (i == 0) {
            // Pane 0 takes the spare width through its stretch factor; the others are permanent
            // widgets at the right end.
            pBar->addWidget(pLabel, 1);
            // The watch belongs to the label and is deleted with it. As the destructor deletes the
            // labels, the watch cannot outlive the status bar it points to.
            pLabel->installEventFilter(new PanePaintWatch(this, pLabel));
        } else
            pBar->addPermanentWidget(pLabel);
        m_panes.push_back(pLabel);
        m_ids.push_back(uId);
    }
}

StatusBar::~StatusBar()
{
    // A label already deleted by Qt together with its bar reads as null here, and deleting null
    // does nothing.
    for (QPointer<QLabel>& pLabel : m_panes) delete pLabel.data();
}

unsigned StatusBar::GetPaneID(int iPane) const
{
    return iPane >= 0 && iPane < GetPaneCount() ? m_ids[static_cast<size_t>(iPane)] : 0;
}

void StatusBar::SetFieldText(int iPane, const char* pszText)
{
    if (iPane < 0 || iPane >= GetPaneCount() || !m_panes[static_cast<size_t>(iPane)]) return;
    m_panes[static_cast<size_t>(iPane)]->setText(RyQString(pszText));
}

RyString StatusBar::GetFieldText(int iPane) const
{
    if (iPane < 0 || iPane >= GetPaneCount() || !m_panes[static_cast<size_t>(iPane)]) return RyString();
    return RyString(RyFromQString(m_panes[static_cast<size_t>(iPane)]->text()));
}

void StatusBar::SetFieldWidth(int iPane, int iWidth)
{
    if (iPane < 0 || iPane >= GetPaneCount()) return;
    QLabel* pLabel = m_panes[static_cast<size_t>(iPane)];
    if (!pLabel) return;
    // Pane 0 has to keep stretching, so it gets only a minimum; the other panes are held at
    // exactly this width.
    if (iPane == 0)
        pLabel->setMinimumWidth(iWidth);
    else
        pLabel->setFixedWidth(iWidth);
    pLabel->setProperty("ryWidth", iWidth);
}

void StatusBar::RepaintNow()
{
    // repaint draws at once, without waiting for the event loop as update would.
    if (QWidget* pBar = Handle()) pBar->repaint();
}

int StatusBar::GetFieldWidth(int iPane) const
{
    if (iPane < 0 || iPane >= GetPaneCount() || !m_panes[static_cast<size_t>(iPane)]) return 0;
    QVariant v = m_panes[static_cast<size_t>(iPane)]->property("ryWidth");
    // The width that was set wins over the real one: after SetFieldWidth(0, 100) the answer is
    // 100, even when pane 0 has stretched to 400. A pane whose width was never set gives its
    // present width.
    return v.isValid() ? v.toInt() : m_panes[static_cast<size_t>(iPane)]->width();
}
