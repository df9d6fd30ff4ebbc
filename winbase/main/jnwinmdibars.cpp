// The main frame base's tool bars: creating them, their modes as the editors ask for
// them, repainting at idle time, and their layout in the profile.
//
// The layout is kept in section "Control Bar State Info": "Bars" counts the entries
// "Bar<n>" = "<id>, <visible>, <floating>, <side>, <row>" (side 0 top, 1 bottom, 2 left,
// 3 right; rows from the frame's edge), and "Rows" counts the entries "Row<n>" =
// "<side>, <row>, <id>, <id>, ..." of the bars each dock row holds, in order.
#include "winbase/main/jnwinmdibase.h"

#include "platform/rygui/ryqt.h"
#include "platform/ryutil/ryaddins.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/rystring.h"
#include "repository/utils/rycallbacks.h"
#include "winbase/main/jnwintoolbar.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/toolbars.h"
#include "resources/ids/winbase.h"

#include <QEvent>
#include <QHelpEvent>
#include <QImage>
#include <QMainWindow>
#include <QPixmap>
#include <QToolBar>
#include <QToolTip>

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {
const char* const kStateSection = "Control Bar State Info";
const Qt::ToolBarArea kSides[] = {Qt::TopToolBarArea, Qt::BottomToolBarArea, Qt::LeftToolBarArea, Qt::RightToolBarArea};
// A floating entry of this id is valid only while the resource library has its string.
constexpr int kCheckedFloatingBar = 15393;
// An add-in's command is this plus its number.
constexpr int kFirstAddInCommand = 60124;

int SideOf(Qt::ToolBarArea eArea)
{
    for (int i = 0; i < 4; ++i)
        if (kSides[i] == eArea) return i;
    return 0;
}

std::vector<int> Numbers(const std::string& strText)
{
    std::vector<int> numbers;
    std::stringstream in(strText);
    std::string strPart;
    while (std::getline(in, strPart, ','))
        if (strPart.find_first_not_of(" ") != std::string::npos) numbers.push_back(std::atoi(strPart.c_str()));
    return numbers;
}

std::string ReadEntry(const char* pszKey)
{
    char szText[1024];
    return GetDefault(kStateSection, pszKey, "", szText);
}

// The image of an add-in's button: the image file its icon text names; the icon number
// after a comma picks an icon inside a program, which cannot be read here.
Bitmap AddInImage(const std::string& strIcon)
{
    QImage image(QString::fromLocal8Bit(strIcon.substr(0, strIcon.find(',')).c_str()));
    if (image.isNull()) image = Icon::Question().ToQt().pixmap(16, 16).toImage();
    return Bitmap(image.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// An add-in button's widget knows its add-in's command.
constexpr const char* kAddInCommandProperty = "ryAddInCommand";
// The bar's one watcher of its buttons' tips.
constexpr const char* kAddInTipsName = "ryAddInTips";

// Asks the add-ins for a button's tip each time it shows, so that a removed add-in shows none.
class AddInTipWatch : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        if (pEvent->type() != QEvent::ToolTip) return false;
        auto* pButton = qobject_cast<QWidget*>(pObject);
        const int iCommand = pButton ? pButton->property(kAddInCommandProperty).toInt() : 0;
        if (!iCommand) return false;
        const std::string strTip = JnWinMDIBase::AddInToolTip(iCommand);
        if (strTip.empty())
            QToolTip::hideText();
        else
            QToolTip::showText(static_cast<QHelpEvent*>(pEvent)->globalPos(), RyQString(strTip.c_str()), pButton);
        return true;
    }
};

// The pop-up of the menu holding the item, searched from the last item.
Menu* PopupHolding(Menu* pMenu, int iId)
{
    for (int i = pMenu ? pMenu->GetItemCount() - 1 : -1; i >= 0; --i)
        if (Menu* pSub = pMenu->GetSubMenu(i); pSub && pSub->HasItem(iId)) return pSub;
    return nullptr;
}

struct SavedBar {
    int iId = 0;
    int fVisible = 0;
    int fFloating = 0;
    int iSide = 0;
    int iRow = 0;
};
} // namespace

void JnWinMDIBase::InitToolBars()
{
    m_pBarMenu = std::make_unique<Menu>(ResID(kMenuToolBars));
    SetupAllToolBars();
    if (!LoadBarState()) {
        RyString strPath;
        RyGetProfileFile(strPath, nullptr);
        RyWriteProfileString(strPath.c_str(), kStateSection, nullptr, nullptr);
        m_fBarLayoutDiscarded = 1;
        if (RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks())
            pCallbacks->ErrorLog(kMsgBadToolBarLayout, strPath.c_str());
    }
    for (const auto& pBar : m_toolBars)
        if (!pBar->isShown() && pBar->Bar() && !pBar->Bar()->isFloating()) pBar->ShowControlBar(0, 0);
}

int JnWinMDIBase::LoadBarState()
{
    std::vector<SavedBar> bars;
    int nBars = std::atoi(ReadEntry("Bars").c_str());
    for (int i = 0; i < nBars; ++i) {
        std::vector<int> v = Numbers(ReadEntry(("Bar" + std::to_string(i)).c_str()));
        if (v.size() < 5) return 0;
        SavedBar saved{v[0] & 0xFFFF, v[1], v[2], v[3], v[4]};
        // A floating entry may name a bar the frame no longer has, except the one id that
        // needs its string.
        if (saved.fFloating ? saved.iId == kCheckedFloatingBar && !RyFindResString(kCheckedFloatingBar)
                            : !GetToolBar(saved.iId))
            return 0;
        bars.push_back(saved);
    }
    std::vector<std::vector<int>> rows;
    int nRows = std::atoi(ReadEntry("Rows").c_str());
    for (int i = 0; i < nRows; ++i) {
        std::vector<int> v = Numbers(ReadEntry(("Row" + std::to_string(i)).c_str()));
        if (v.size() < 2) return 0;
        for (size_t j = 2; j < v.size(); ++j)
            if (v[j] != 0 && !GetToolBar(v[j] & 0xFFFF)) return 0;
        rows.push_back(v);
    }
    QMainWindow* pMain = MainWindow();
    if (!pMain) return 1;
    std::sort(rows.begin(), rows.end());
    int iLastSide = -1;
    for (const std::vector<int>& row : rows) {
        Qt::ToolBarArea eArea = kSides[std::clamp(row[0], 0, 3)];
        if (row[0] == iLastSide) pMain->addToolBarBreak(eArea);
        iLastSide = row[0];
        for (size_t j = 2; j < row.size(); ++j)
            if (JnWinToolBar* pBar = row[j] ? GetToolBar(row[j] & 0xFFFF) : nullptr)
                pMain->addToolBar(eArea, pBar->Bar());
    }
    for (const SavedBar& saved : bars) {
        JnWinToolBar* pBar = GetToolBar(saved.iId);
        if (!pBar) continue;
        QToolBar* pQBar = pBar->Bar();
        if (saved.fFloating && !pQBar->isFloating()) {
            // A floating bar is a tool window of its own, which the dock layout passes over;
            // it floats where its dock place was.
            QPoint place = pQBar->mapToGlobal(QPoint(0, 0));
            pQBar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
            pQBar->move(place);
        }
        pQBar->setVisible(saved.fVisible != 0);
    }
    return 1;
}

void JnWinMDIBase::SaveBarState()
{
    QMainWindow* pMain = MainWindow();
    if (!pMain) return;
    RyString strPath;
    RyGetProfileFile(strPath, nullptr);
    RyWriteProfileString(strPath.c_str(), kStateSection, nullptr, nullptr);
    // A dock row is the bars of a side at one distance from the frame's edge.
    std::map<std::pair<int, int>, std::vector<std::pair<int, int>>> rows;
    std::vector<SavedBar> saved;
    for (const auto& pBar : m_toolBars) {
        QToolBar* pQBar = pBar->Bar();
        if (!pQBar) continue;
        int iSide = SideOf(pMain->toolBarArea(pQBar));
        bool fVertical = iSide >= 2;
        int iDepth = fVertical ? pQBar->x() : pQBar->y();
        int iAlong = fVertical ? pQBar->y() : pQBar->x();
        rows[{iSide, iDepth}].push_back({iAlong, pBar->GetID()});
        saved.push_back(SavedBar{pBar->GetID(), pBar->isShown(), pQBar->isFloating() ? 1 : 0, iSide, iDepth});
    }
    std::map<std::pair<int, int>, int> rowNumbers;
    std::map<int, int> nextRow;
    int iRowEntry = 0;
    for (auto& [key, members] : rows) {
        int iRow = nextRow[key.first]++;
        rowNumbers[key] = iRow;
        std::sort(members.begin(), members.end());
        std::string strRow = std::to_string(key.first) + ", " + std::to_string(iRow);
        for (const auto& member : members) strRow += ", " + std::to_string(member.second);
        RyWriteProfileString(strPath.c_str(), kStateSection, ("Row" + std::to_string(iRowEntry++)).c_str(),
                             strRow.c_str());
    }
    RyWriteProfileString(strPath.c_str(), kStateSection, "Rows", std::to_string(iRowEntry).c_str());
    for (size_t i = 0; i < saved.size(); ++i) {
        const SavedBar& bar = saved[i];
        char szEntry[128];
        std::snprintf(szEntry, sizeof szEntry, "%d, %d, %d, %d, %d", bar.iId, bar.fVisible, bar.fFloating, bar.iSide,
                      rowNumbers[{bar.iSide, bar.iRow}]);
        RyWriteProfileString(strPath.c_str(), kStateSection, ("Bar" + std::to_string(i)).c_str(), szEntry);
    }
    RyWriteProfileString(strPath.c_str(), kStateSection, "Bars", std::to_string(saved.size()).c_str());
}

void JnWinMDIBase::InitToolBar(CvID id, ResID res)
{
    if (res.Id() == kBarAddIns) {
        InitAddInToolBar();
        return;
    }
    auto* pBar = new JnWinToolBar(this, id, res);
    InitToolBarCommon(pBar, id);
}

void JnWinMDIBase::InitToolBarCommon(JnWinToolBar* pBar, CvID id)
{
    m_toolBars.emplace_back(pBar);
    if (m_pBarMenu && m_pBarMenu->HasItem(id.Id())) {
        std::string strTitle = m_pBarMenu->GetItemText(id.Id()).str();
        strTitle.erase(std::remove(strTitle.begin(), strTitle.end(), '&'), strTitle.end());
        pBar->SetTitle(strTitle.c_str());
    }
    if (QMainWindow* pMain = MainWindow()) pMain->addToolBar(Qt::TopToolBarArea, pBar->Bar());
    pBar->Bar()->hide();
}

void JnWinMDIBase::InitAddInToolBar()
{
    JnWinToolBar* pBar = GetToolBar(kCmdBarAddIns);
    if (!pBar) {
        pBar = new JnWinToolBar(this, kCmdBarAddIns, kBarAddIns);
        InitToolBarCommon(pBar, kCmdBarAddIns);
    }
    for (int i = std::min(pBar->GetButtonCount(), RyAddIns::kMaxAddIns) - 1; i >= 0; --i) pBar->DeleteButton(i);
    RyAddIns addIns;
    Menu* pAddInMenu = PopupHolding(PopupHolding(&m_menu, kCmdEditAddIns), kCmdAddInsEmpty);
    for (int n = 1; n <= RyAddIns::kMaxAddIns; ++n)
        if (pAddInMenu) pAddInMenu->DisableItem(kFirstAddInCommand + n);
    int nFound = 0;
    QObject* pTips =
        pBar->Bar() ? pBar->Bar()->findChild<QObject*>(kAddInTipsName, Qt::FindDirectChildrenOnly) : nullptr;
    for (int n = 1; n <= RyAddIns::kMaxAddIns && nFound < addIns.GetCount(); ++n) {
        const RyAddIn* pAddIn = addIns.GetAddIn(n);
        if (!pAddIn) continue;
        ++nFound;
        Bitmap image = AddInImage(pAddIn->strIcon);
        pBar->AddButton(kFirstAddInCommand + n, &image, pAddIn->strName.c_str());
        if (QToolBar* pQBar = pBar->Bar(); pQBar && !pQBar->actions().isEmpty())
            if (QWidget* pButton = pQBar->widgetForAction(pQBar->actions().back())) {
                if (!pTips) {
                    pTips = new AddInTipWatch(pQBar);
                    pTips->setObjectName(kAddInTipsName);
                }
                pButton->setProperty(kAddInCommandProperty, kFirstAddInCommand + n);
                pButton->installEventFilter(pTips);
            }
        if (!pAddInMenu) continue;
        if (!pAddInMenu->HasItem(kFirstAddInCommand + n))
            pAddInMenu->AppendItem(kFirstAddInCommand + n, pAddIn->strName.c_str());
        pAddInMenu->EnableItem(kFirstAddInCommand + n);
    }
    if (pBar->isShown() && pBar->Bar()) pBar->Bar()->update();
}

std::string JnWinMDIBase::AddInToolTip(int iCommand)
{
    const int n = iCommand - kFirstAddInCommand;
    if (n < 1 || n > RyAddIns::kMaxAddIns) return "";
    RyAddIns addIns;
    const RyAddIn* pAddIn = addIns.GetAddIn(n);
    // The tip buffer holds 79 characters and the terminator.
    return pAddIn ? pAddIn->strName.substr(0, 79) : "";
}

JnWinToolBar* JnWinMDIBase::GetToolBar(CvID id) const
{
    for (const auto& pBar : m_toolBars)
        if (pBar->GetID() == id.Id()) return pBar.get();
    return nullptr;
}

void JnWinMDIBase::ActivateBar(CvID id, int fActive)
{
    JnWinToolBar* pBar = GetToolBar(id);
    if (!pBar) return;
    pBar->SetActivate(fActive);
    if (pBar->IsAuto()) pBar->ShowControlBar(fActive, 1);
}

int JnWinMDIBase::OnBarCheck(unsigned uId)
{
    JnWinToolBar* pBar = GetToolBar(static_cast<int>(uId));
    if (!pBar) return 0;
    if (pBar->isShown()) {
        if (pBar->IsActivate())
            pBar->SetManual(0);
        else
            pBar->SetAuto();
    } else {
        if (!pBar->IsActivate())
            pBar->SetManual(1);
        else
            pBar->SetAuto();
    }
    return 1;
}

void JnWinMDIBase::CloseToolBars()
{
    SaveBarState();
    m_idleRepaint.clear();
    m_toolBars.clear();
    m_pBarMenu.reset();
}

void JnWinMDIBase::SetIdleRepaint(JnWinToolBar* pBar, int fRepaint)
{
    auto it = std::find(m_idleRepaint.begin(), m_idleRepaint.end(), pBar);
    if (fRepaint && it == m_idleRepaint.end()) m_idleRepaint.push_back(pBar);
    if (!fRepaint && it != m_idleRepaint.end()) m_idleRepaint.erase(it);
}

void JnWinMDIBase::IdleRepaintToolbars()
{
    for (JnWinToolBar* pBar : m_idleRepaint) {
        pBar->ForceSysColorChange();
        if (QToolBar* pQBar = pBar->Bar()) pQBar->update();
    }
    m_idleRepaint.clear();
}
