/*
 * Runs the dialog that lists the add-ins and the dialog that edits one of them. Each list row
 * carries its add-in's number as item data, and selecting, drawing and editing find the record in
 * m_addIns by that number. New, changed and removed add-ins go through m_addIns, after which
 * Refresh has the frame set up its add-in bar again and refills the list from a fresh RyAddIns.
 * The edit dialog writes into an RyAddIn its caller owns and tells through the need-update flag
 * whether a field was stored.
 */
#include "program/main/locator/ryaddinsdlg.h"

#include "platform/rygui/rywindow.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/tooloptions.h"
#include "resources/ids/ui/toolbars.h"
#include "resources/ids/ui/tooloptions.h"
#include "winbase/error/errreport.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/main/jnwintoolbar.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace {
enum : int {
    kIdList = 20376,
    kIdNew = 20377,
    kIdChange = 20378,
    kIdRemove = 20283,
    kIdName = 1351,
    kIdCommand = 1339,
    kIdParameters = 20382,
    kIdIcon = 1338,
    kIdPreview = 20381,
    kIdBrowse = 20055,
};
// The columns' widths in pixels: name (after the icon), command, parameters, icon.
constexpr int kColumnWidths[] = {140, 180, 180, 180};

JnWinMDIBase* pkFrame() { return pk_APP ? dynamic_cast<JnWinMDIBase*>(pk_APP->pkMainFrame) : nullptr; }

// Strips spaces only, so tabs stay. For "  ab " the first kept position is 2 and the last 3, which
// gives a length of 2; a text of spaces alone gives an empty string.
std::string Trimmed(const std::string& s)
{
    const size_t iFirst = s.find_first_not_of(' ');
    if (iFirst == std::string::npos) return {};
    return s.substr(iFirst, s.find_last_not_of(' ') - iFirst + 1);
}
} // namespace

Bitmap RyAddInIconImage(const std::string& strIcon)
{
    // Only the part before the first comma names the file: "tools.ico,2" loads "tools.ico", and
    // the number is not used. Without a comma the whole text is taken.
    const std::string strFile = strIcon.substr(0, strIcon.find(','));
    if (strFile.empty()) return Bitmap();
    QImage image(QString::fromLocal8Bit(strFile.c_str()));
    if (image.isNull()) return Bitmap();
    // The proportions are kept, so a 32 by 16 image becomes 16 by 8.
    return Bitmap(image.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

namespace {
Bitmap IconOrQuestion(const std::string& strIcon)
{
    Bitmap image = RyAddInIconImage(strIcon);
    if (image.isNull()) image = Bitmap(Icon::Question().ToQt().pixmap(16, 16).toImage());
    return image;
}
} // namespace

// ---- the list ----

namespace {
// The list's headings, the static texts in the row above it, stand in a strip of the list's
// width and follow its columns whenever the strip or the list is laid out again.
class HeadingPlacer : public QObject {
public:
    // The strip is the parent and deletes this object with itself, and the event filters end with
    // it.
    HeadingPlacer(QWidget* pStrip, QAbstractItemView* pList, std::vector<QLabel*> headings)
        : QObject(pStrip), m_pStrip(pStrip), m_pList(pList), m_headings(std::move(headings))
    {
        pStrip->installEventFilter(this);
        pList->viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        const QEvent::Type type = pEvent->type();
        if (type == QEvent::Resize || type == QEvent::Move || type == QEvent::Show) Place();
        return QObject::eventFilter(pWatched, pEvent);
    }
    void Place()
    {
        for (size_t i = 0; i < m_headings.size(); ++i) {
            int iLeft = 0, iRight = 0;
            RyAddInsDialog::ColumnSpan(static_cast<int>(i), iLeft, iRight);
            // The name's heading stands over the name, after the icon.
            const int xText = iLeft + (i == 0 ? 20 : 0);
            // The strip and the viewport are not ancestors of one another, and mapTo needs an
            // ancestor, so the point goes through their common window. The name's heading starts
            // 20 after the column's left edge and is 120 wide.
            const QPoint at = m_pList->viewport()->mapTo(m_pStrip->window(), QPoint(xText, 0));
            const int x = m_pStrip->mapFrom(m_pStrip->window(), at).x();
            QLabel* pHeading = m_headings[i];
            pHeading->setGeometry(x, 0, std::max(1, iRight - xText), m_pStrip->height());
        }
    }

private:
    QWidget* m_pStrip;
    QAbstractItemView* m_pList;
    std::vector<QLabel*> m_headings;
};
} // namespace

RyAddInsDialog::RyAddInsDialog(Window* pParent, int fRun) : JnWinDialog(pParent, kDlgAddIns), m_list(this, kIdList)
{
    PlaceHeadings();
    Fill();
    if (fRun) Show();
}

void RyAddInsDialog::PlaceHeadings()
{
    // If the list is not in a grid, stands in its first row, or has other than four labels above
    // it, the template's layout stays as it is. All these tests come before the first change, so
    // the headings are never left half moved.
    auto* pList = dynamic_cast<QAbstractItemView*>(m_list.Handle());
    QWidget* pHost = pList ? pList->parentWidget() : nullptr;
    QGridLayout* pGrid = nullptr;
    if (pHost)
        for (QGridLayout* p : pHost->findChildren<QGridLayout*>())
            if (p->indexOf(pList) >= 0) pGrid = p;
    if (!pGrid) return;
    int iRow = 0, iCol = 0, nRows = 0, nCols = 0;
    pGrid->getItemPosition(pGrid->indexOf(pList), &iRow, &iCol, &nRows, &nCols);
    if (iRow < 1) return;
    std::vector<QLabel*> headings;
    // A label that spans several grid columns is found once for each of them, hence the test for
    // duplicates.
    for (int i = 0; i < pGrid->columnCount(); ++i)
        if (QLayoutItem* pItem = pGrid->itemAtPosition(iRow - 1, i))
            if (auto* pLabel = qobject_cast<QLabel*>(pItem->widget()))
                if (std::find(headings.begin(), headings.end(), pLabel) == headings.end()) headings.push_back(pLabel);
    if (headings.size() != 4) return;
    auto* pStrip = new QWidget(pHost);
    int iHeight = 0;
    for (QLabel* p : headings) {
        pGrid->removeWidget(p);
        p->setParent(pStrip);
        p->setMinimumWidth(0);
        // setParent hides a widget, so each label must be shown again.
        p->show();
        iHeight = std::max(iHeight, p->sizeHint().height());
    }
    pStrip->setFixedHeight(iHeight);
    pGrid->addWidget(pStrip, iRow - 1, iCol, 1, nCols);
    (new HeadingPlacer(pStrip, pList, headings))->Place();
}

std::vector<int> RyAddInsDialog::RowNumbers() const
{
    std::vector<int> numbers;
    for (int i = 0; i < m_list.GetCount(); ++i) numbers.push_back(static_cast<int>(m_list.GetItemData(i)));
    return numbers;
}

void RyAddInsDialog::Fill()
{
    // The selection is remembered by add-in number, since row indices may shift when the list is
    // refilled.
    std::vector<int> selected;
    for (int i = 0; i < m_list.GetCount(); ++i)
        if (m_list.isSelected(i)) selected.push_back(static_cast<int>(m_list.GetItemData(i)));
    m_list.Clear();
    m_images.clear();
    // Replaces the whole collection, so pointers obtained from GetAddIn before this are no longer
    // valid.
    m_addIns = RyAddIns();
    int nRows = 0, fReselected = 0;
    // Numbers may have gaps. With add-ins 1 and 3 the count is 2: number 2 is skipped and the loop
    // ends once 3 is listed.
    for (int n = 1; n <= RyAddIns::kMaxAddIns && nRows < m_addIns.GetAddInCount(); ++n) {
        const RyAddIn* pAddIn = m_addIns.GetAddIn(n);
        if (!pAddIn) continue;
        // DrawItemText picks the image by row index, so AddString has to append; in a sorted list
        // rows would show the wrong icons.
        m_images.push_back(IconOrQuestion(pAddIn->GetIcon()));
        const int i = m_list.AddString(pAddIn->GetName().c_str());
        if (i < 0) break;
        m_list.SetItemData(i, static_cast<uintptr_t>(n));
        ++nRows;
        if (std::find(selected.begin(), selected.end(), n) != selected.end()) {
            m_list.SetSel(i, 1);
            fReselected = 1;
        }
    }
    PushButton change(this, kIdChange), remove(this, kIdRemove), add(this, kIdNew);
    fReselected ? change.Enable() : change.Disable();
    fReselected ? remove.Enable() : remove.Disable();
    m_addIns.GetAddInCount() >= RyAddIns::kMaxAddIns ? add.Disable() : add.Enable();
}

void RyAddInsDialog::Refresh()
{
    JnWinMDIBase* pFrame = pkFrame();
    if (pFrame) pFrame->InitAddInToolBar();
    Fill();
}

void RyAddInsDialog::EnableRowButtons()
{
    PushButton change(this, kIdChange), remove(this, kIdRemove);
    if (m_list.GetSelCount() > 0) {
        change.Enable();
        remove.Enable();
    } else {
        change.Disable();
        remove.Disable();
    }
}

void RyAddInsDialog::NewAddIn()
{
    RyAddIn addIn;
    if (!RunAddInDialog(this, &addIn)) return;
    m_addIns.AddAddIn(addIn);
    Refresh();
}

void RyAddInsDialog::ChangeSelected()
{
    int fChanged = 0;
    for (int i = 0; i < m_list.GetCount(); ++i) {
        if (!m_list.isSelected(i)) continue;
        const RyAddIn* pStored = m_addIns.GetAddIn(static_cast<int>(m_list.GetItemData(i)));
        if (!pStored) continue;
        // The edit dialog writes straight into the object it is given, so it works on a copy and
        // the stored add-in changes only through ChangeAddIn.
        RyAddIn addIn = *pStored;
        if (RunAddInDialog(this, &addIn) && m_addIns.ChangeAddIn(addIn)) fChanged = 1;
    }
    // Refreshed once after the loop, because Fill clears the rows and replaces the collection the
    // loop is walking.
    if (fChanged) Refresh();
}

void RyAddInsDialog::RemoveSelected()
{
    for (int i = 0; i < m_list.GetCount(); ++i) {
        if (!m_list.isSelected(i)) continue;
        if (const RyAddIn* pStored = m_addIns.GetAddIn(static_cast<int>(m_list.GetItemData(i)))) {
            // Copied first, so that RemoveAddIn is not handed a reference into the collection it
            // is removing from.
            const RyAddIn addIn = *pStored;
            m_addIns.RemoveAddIn(addIn);
        }
        // The row is still selected when Fill notes the selection. Numbers start at 1, so 0 keeps
        // a removed add-in's number from being selected again.
        m_list.SetItemData(i, 0);
    }
    Refresh();
    if (JnWinMDIBase* pFrame = pkFrame())
        if (JnWinToolBar* pBar = pFrame->GetToolBar(kCmdBarAddIns); pBar && pBar->isShown()) pBar->ShowControlBar(1, 0);
}

void RyAddInsDialog::Pressed(int iId)
{
    switch (iId) {
    case kIdNew: NewAddIn(); break;
    case kIdChange: ChangeSelected(); break;
    case kIdRemove: RemoveSelected(); break;
    default: JnWinDialog::Pressed(iId); break;
    }
}

void RyAddInsDialog::DoubleClick() { ChangeSelected(); }

void RyAddInsDialog::ListBoxSel(ControlEvt& evt)
{
    if (evt.GetControlID() == kIdList) EnableRowButtons();
}

void RyAddInsDialog::ListBoxClk(ControlEvt& evt)
{
    if (evt.GetControlID() != kIdList) return;
    EnableRowButtons();
    ChangeSelected();
}

// Adds up the widths as far as the column: column 0 spans 0 to 140, column 2 spans 320 to 500. A
// column beyond the last gives the last one's span, a negative one 0 and 0.
void RyAddInsDialog::ColumnSpan(int iColumn, int& iLeft, int& iRight)
{
    iLeft = iRight = 0;
    for (int i = 0; i < 4 && i <= iColumn; ++i) {
        iLeft = iRight;
        iRight += kColumnWidths[i];
    }
}

const char* RyAddInsDialog::ItemName(uintptr_t itemData)
{
    const RyAddIn* pAddIn = m_addIns.GetAddIn(static_cast<int>(itemData));
    // The returned pointer is into m_strName and holds only until the next call.
    m_strName = pAddIn ? pAddIn->GetName() : std::string();
    return m_strName.c_str();
}

int RyAddInsDialog::DrawItemText(HDC hDC, int, uintptr_t itemData, RECT& rRect)
{
    const int n = static_cast<int>(itemData);
    const RyAddIn* pAddIn = m_addIns.GetAddIn(n);
    if (!pAddIn) return 1;
    // Drawing receives the add-in's number, not its row, so the row is searched for to find the
    // image.
    int iRow = 0;
    for (int i = 0; i < m_list.GetCount(); ++i)
        if (static_cast<int>(m_list.GetItemData(i)) == n) iRow = i;
    // Centres a 16-pixel icon: a row 20 high puts it 2 below the top, and a row lower than 16 puts
    // it at the top.
    if (iRow < static_cast<int>(m_images.size()))
        hDC->DrawBitmap(rRect.left, rRect.top + std::max(0, static_cast<int>(rRect.bottom - rRect.top - 16) / 2),
                        m_images[static_cast<size_t>(iRow)]);
    const std::string* texts[] = {&pAddIn->GetName(), &pAddIn->GetCommand(), &pAddIn->GetParameters(),
                                  &pAddIn->GetIcon()};
    // The name gives up 20 for the icon, so the command still starts at 140, as ColumnSpan has it.
    // A gap of 4 is left before each next column, so the name's text ends at 136.
    int x = rRect.left + 20;
    for (int i = 0; i < 4; ++i) {
        RECT rc = rRect;
        rc.left = x;
        rc.right = std::min<LONG>(rRect.right, x + kColumnWidths[i] - (i == 0 ? 20 : 0) - 4);
        hDC->DrawText(texts[i]->c_str(), -1, rc, DT_SINGLELINE | DT_NOPREFIX);
        x += kColumnWidths[i] - (i == 0 ? 20 : 0);
    }
    return 1;
}

// ---- one add-in ----

namespace {
// Stores a field that differs (case counts); whether it did.
int fStore(RyAddIn* pAddIn, const std::string& strNew, const std::string& strOld,
           void (RyAddIn::*pfnSet)(const std::string&))
{
    if (strNew == strOld) return 0;
    const std::string strValue = strNew;
    (pAddIn->*pfnSet)(strValue);
    return 1;
}
} // namespace

bool RunAddInDialog(RyAddInsDialog* pList, RyAddIn* pAddIn)
{
    RyAddInDialog dialog(pList, pAddIn);
    // The answer is whether a field was stored, not how the dialog was closed: OK without a change
    // gives false.
    return dialog.NeedUpdate() != 0;
}

RyAddInDialog::RyAddInDialog(Window* pParent, RyAddIn* pAddIn, int fRun)
    : JnWinDialog(pParent, kDlgAddIn), m_pAddIn(pAddIn)
{
    const char* const kSource = "SRC\\MAIN\\LOCATOR\\toolgnpg";
    RY_ASSERT_AT(pAddIn, 547, return);
    SingleLineEdit(this, kIdName).SetText(pAddIn->GetName().c_str());
    SingleLineEdit(this, kIdCommand).SetText(pAddIn->GetCommand().c_str());
    SingleLineEdit(this, kIdParameters).SetText(pAddIn->GetParameters().c_str());
    SingleLineEdit(this, kIdIcon).SetText(pAddIn->GetIcon().c_str());
    // The icon the preview stands for; OKed compares the edited text with it.
    m_strShownIcon = pAddIn->GetIcon().c_str();
    // A number above 0 marks an add-in that is already stored; a new one keeps the template's
    // caption and gets no preview yet.
    if (pAddIn->GetAddInNumber() > 0) {
        SetCaption(RyResText(kTxtChangeAddInCaption));
        if (!fLoadPreview()) ShowLog();
    }
    PushButton(this, kIdBrowse).Disable();
    SetNeedUpdate(0);
    if (QDialog* pDialog = Dialog())
        m_focusWatch = QObject::connect(qApp, &QApplication::focusChanged, pDialog,
                                        [this](QWidget*, QWidget* pNew) { FocusMoved(pNew); });
    if (fRun) Show();
}

// The connected lambda holds this, so the connection has to end with the object.
RyAddInDialog::~RyAddInDialog() { QObject::disconnect(m_focusWatch); }

void RyAddInDialog::FocusMoved(QWidget* pNew)
{
    // Without a newly focused widget, the last field and the Browse button stay as they are.
    if (!pNew) return;
    for (int iId : {kIdName, kIdCommand, kIdParameters, kIdIcon})
        if (SingleLineEdit(this, iId).Handle() == pNew) m_iLastFocus = iId;
    PushButton browse(this, kIdBrowse);
    // Browse itself counts too: clicking it takes the focus from the field, and it must not be
    // disabled by that. The field it serves is the one in m_iLastFocus.
    const int fOn = pNew == SingleLineEdit(this, kIdCommand).Handle() ||
                    pNew == SingleLineEdit(this, kIdIcon).Handle() || pNew == browse.Handle();
    fOn ? browse.Enable() : browse.Disable();
}

int RyAddInDialog::fLoadPreview()
{
    const RyString strIcon = SingleLineEdit(this, kIdIcon).GetText();
    // An empty icon field returns 0 without logging an error and leaves the preview alone.
    if (strIcon.IsEmpty()) return 0;
    Bitmap image = RyAddInIconImage(strIcon.str());
    FixedIcon preview(this, kIdPreview);
    if (image.isNull()) {
        ErrorLog(kMsgAddInIconNotFound, strIcon.c_str());
        ShowLog();
        Bitmap question(Icon::Question().ToQt().pixmap(32, 32).toImage());
        preview.SetBitmap(&question);
        return 0;
    }
    preview.SetBitmap(&image);
    return 1;
}

void RyAddInDialog::Browse()
{
    // After the name or the parameters there is nothing to browse for, so the result is 0 and the
    // method returns.
    const int iEdit = m_iLastFocus == kIdIcon ? kIdIcon : m_iLastFocus == kIdCommand ? kIdCommand : 0;
    if (!iEdit) return;
    SingleLineEdit edit(this, iEdit);
    const RyString strBefore = edit.GetText();
    RyString strInitial = strBefore;
    RyString strChosen;
    // The dialog is disabled while a file is chosen. It is enabled again before the test for an
    // empty choice, so that cancelling cannot leave it locked, and before SetFocus, since a
    // disabled window cannot take the focus.
    Disable();
    if (iEdit == kIdIcon)
        strChosen = SelectFile("Icon files (*.ICO)|*.ico|EXE files (*.EXE)|*.exe|DLL files (*.DLL)|*.dll|All Files "
                               "(*.*)|*.*|",
                               strInitial.IsEmpty() ? RyString("*.ico") : strInitial, "Select icon file");
    else
        strChosen = SelectFile("EXE files (*.EXE)|*.exe|DLL files (*.DLL)|*.dll|Batch files (*.BAT)|*.bat|COM files "
                               "(*.COM)|*.com|All Files (*.*)|*.*|",
                               strInitial.IsEmpty() ? RyString("*.exe") : strInitial, "Select command file");
    Enable();
    if (strChosen.IsEmpty()) return;
    edit.SetText(strChosen.c_str());
    if (strChosen != strBefore) edit.SetModified(1);
    edit.SetFocus();
}

void RyAddInDialog::Pressed(int iId)
{
    if (iId == kIdBrowse) Browse();
}

void RyAddInDialog::OKed()
{
    std::string texts[4];
    const int ids[] = {kIdName, kIdCommand, kIdParameters, kIdIcon};
    for (int i = 0; i < 4; ++i) {
        SingleLineEdit edit(this, ids[i]);
        texts[i] = Trimmed(edit.GetText().str());
        if (texts[i] != edit.GetText().str()) edit.SetText(texts[i].c_str());
    }
    // Blank fields are logged first and acted on later, so that one log can name several of them.
    const int fWrong = texts[0].empty() || texts[1].empty();
    if (texts[0].empty()) ErrorLog(kMsgAddInNameBlank);
    if (texts[1].empty()) ErrorLog(kMsgAddInCommandBlank);
    if (texts[3].empty()) {
        ErrorLog(kMsgAddInIconBlank);
        ShowLog();
        return;
    }
    // A new icon takes two presses of OK: the first loads its preview and keeps the dialog open,
    // the second finds it unchanged and goes on. The text is noted even if the image cannot be
    // loaded, so the second press accepts it anyway. A change of case alone skips the preview but
    // is still stored below.
    if (m_strShownIcon.CompareNoCase(texts[3].c_str()) != 0) {
        m_strShownIcon = texts[3].c_str();
        if (!fLoadPreview()) ShowLog();
        return;
    }
    if (fWrong) {
        ShowLog();
        return;
    }
    RyAddIn* pAddIn = m_pAddIn;
    // The single | makes all four calls run; with || the first field that differs would keep the
    // later ones from being stored.
    const int fChanged = fStore(pAddIn, texts[0], pAddIn->GetName(), &RyAddIn::SetName) |
                         fStore(pAddIn, texts[1], pAddIn->GetCommand(), &RyAddIn::SetCommand) |
                         fStore(pAddIn, texts[2], pAddIn->GetParameters(), &RyAddIn::SetParameters) |
                         fStore(pAddIn, texts[3], pAddIn->GetIcon(), &RyAddIn::SetIcon);
    if (fChanged) SetNeedUpdate(1);
    EndDlg(1);
}
