// The upgrade pre-pass dialog.
#include "panel/main/jnwinprepass.h"

#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rydraw.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/panelupgrade.h"
#include "resources/ids/ui/panelupgrade.h"
#include "winbase/error/errstore.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/main/jnwinpalmng.h"
#include "winbase/utils/stock.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace {
// Shows the progress of a long upgrade while the code doing the work keeps calling in. The
// counting methods, SetObject and SetStatus end in Breath, which handles Qt events on the caller's
// own stack, so a button press reaches OKed in the middle of a step. OKed then only marks the
// interruption, and a save it can't do there waits for RunPendingSave at the next object or at the
// end. EndPrepassDialog must be called before the button can close the window. Globals hold the
// innermost running dialog, the one owned here and the mode flag.
JnWinUpgradePrepassDialog* g_pRunning = nullptr;
// The dialog StartPrepassDialog made and owns.
JnWinUpgradePrepassDialog* g_pStarted = nullptr;
int g_fPrepassMode = 0;

// Limit in bytes for the old text SetStatus returns; the new text is shown uncut.
constexpr int kStatusMax = 256;

// A missing key counts as 1 through the default, while text that doesn't start with a number gives
// 0 through atoi.
int ProfileFlag(const char* pszKey)
{
    char szBuf[32];
    GetDefault("Upgrade", pszKey, "1", szBuf);
    return std::atoi(szBuf);
}

// Paints the bar over the dialog's background, under its controls.
class BarPainter : public QObject {
public:
    explicit BarPainter(JnWinUpgradePrepassDialog* pDialog) : m_pDialog(pDialog) {}
    // Lets the dialog paint itself first by sending the same event again, then draws the bar on
    // top of that background.
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() != QEvent::Paint) return false;
        auto* pWidget = static_cast<QWidget*>(pWatched);
        // With the filter still installed, the event sent below would come straight back here and
        // recurse without end.
        pWidget->removeEventFilter(this);
        QCoreApplication::sendEvent(pWidget, pEvent);
        pWidget->installEventFilter(this);
        QRect bar;
        QRect done;
        m_pDialog->BarRects(bar, done);
        QPainter painter(pWidget);
        painter.setPen(AppPen ? AppPen->ToQt() : QPen(Qt::black));
        painter.setBrush(Color(ColWhite).ToQt());
        painter.drawRect(bar);
        // The fill starts one pixel in, so the outline's left and top edges stay visible. For a
        // bar at x 200 with width 300, a full fill covers 201 to 499 and the outline's right edge
        // is drawn at 500.
        if (!done.isEmpty()) painter.fillRect(done.adjusted(1, 1, 0, 0), Color(ColBlue).ToQt());
        // The paint event was already delivered above; true keeps Qt from delivering it a second
        // time, which would paint over the bar.
        return true;
    }

private:
    JnWinUpgradePrepassDialog* m_pDialog;
};
} // namespace

// m_pOuter takes the previous running dialog before the body replaces it, so that the destructor
// can put it back. The existing log must be copied here, because WriteToUpgradeLog deletes the
// file before rebuilding it.
JnWinUpgradePrepassDialog::JnWinUpgradePrepassDialog(int fDoPrepass)
    : JnWinDialog(JnAppMainFrame(), kDlgUpgradePrepass, 0), m_pOuter(g_pRunning),
      m_fDoPrepass(fDoPrepass < 0 ? ProfileFlag("Prepass") : fDoPrepass),
      m_fSaveOnInterrupt(ProfileFlag("SaveOnInterrupt"))
{
    g_pRunning = this;
    CreateTempUpgradeLog();
    if (QDialog* pDialog = Dialog()) {
        m_pPainter = std::make_unique<BarPainter>(this);
        pDialog->installEventFilter(m_pPainter.get());
    }
}

JnWinUpgradePrepassDialog::~JnWinUpgradePrepassDialog()
{
    // The painter calls back into this object and dies with its members, before the base part, so
    // it is taken off the dialog first.
    if (QDialog* pDialog = Dialog(); pDialog && m_pPainter) pDialog->removeEventFilter(m_pPainter.get());
    // Covers a dialog deleted without its button having closed it; otherwise the main frame would
    // stay disabled.
    EnableFrame();
    if (g_pRunning == this) g_pRunning = m_pOuter;
    if (g_pStarted == this) g_pStarted = nullptr;
    if (!m_strEarlierLog.empty()) {
        std::error_code ec;
        std::filesystem::remove(m_strEarlierLog, ec);
    }
}

JnWinUpgradePrepassDialog* JnWinUpgradePrepassDialog::StartPrepassDialog()
{
    if (g_pStarted) {
        if (g_pStarted->fIsActive()) return g_pStarted;
        // The destructor also clears g_pStarted, and the line after this block sets it again.
        delete g_pStarted;
    }
    g_pStarted = new JnWinUpgradePrepassDialog();
    g_pStarted->ShowRunning();
    return g_pStarted;
}

void JnWinUpgradePrepassDialog::DeletePrepassDialog()
{
    delete g_pStarted;
    g_pStarted = nullptr;
}

JnWinUpgradePrepassDialog* JnWinUpgradePrepassDialog::GetPrepassDialog() { return g_pRunning; }
void JnWinUpgradePrepassDialog::SetPrepassMode(int fOn) { g_fPrepassMode = fOn ? 1 : 0; }
int JnWinUpgradePrepassDialog::fInPrepassMode() { return g_fPrepassMode; }

void JnWinUpgradePrepassDialog::ShowRunning()
{
    QDialog* pDialog = Dialog();
    SetModelLPCnt();
    UpdateCounts();
    SetButtonText(kTxtUpgradeButtonCancel);
    JNDisablePalettes();
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->Disable();
    m_fFrameDisabled = 1;
    Show();
    if (pDialog) {
        // Disabling a widget in Qt also reaches its children, and this dialog was made over the
        // main frame, so it is enabled explicitly to keep its button usable.
        pDialog->setEnabled(true);
        // The final size has to be set before the frame geometry is read, or the centring would
        // use the old one.
        pDialog->adjustSize();
        if (QScreen* pScreen = QGuiApplication::primaryScreen()) {
            QRect place = pDialog->frameGeometry();
            place.moveCenter(pScreen->availableGeometry().center());
            pDialog->move(place.topLeft());
        }
    }
    if (HWND hButton = GetItemHandle(IDOK)) hButton->setFocus();
    DrawRectangles();
}

void JnWinUpgradePrepassDialog::SetButtonText(int iTextId)
{
    if (Control* pButton = GetControl(IDOK)) pButton->SetText(RyResText(iTextId));
}

void JnWinUpgradePrepassDialog::IncrementLPCnt()
{
    ++m_lLPCnt;
    Breath();
}

void JnWinUpgradePrepassDialog::IncrementTripleCnt()
{
    ++m_lTripleCnt;
    Breath();
}

void JnWinUpgradePrepassDialog::IncrementTriplesUpgraded()
{
    ++m_lTriplesUpgraded;
    Breath();
}

// The pending save comes before the count because this is a point between two objects, where no
// step is half done.
void JnWinUpgradePrepassDialog::IncrementLPsVisited()
{
    RunPendingSave();
    ++m_lLPsVisited;
    DrawRectangles();
    Breath();
}

void JnWinUpgradePrepassDialog::IncrementLPsUpgraded()
{
    ++m_lLPsUpgraded;
    DrawRectangles();
    Breath();
}

void JnWinUpgradePrepassDialog::SetObject(const RyString& strName)
{
    RunPendingSave();
    m_strObject = strName;
    if (Control* pLine = GetControl(kCtlUpgradeObject)) pLine->SetText(strName.c_str());
    Breath();
}

RyString JnWinUpgradePrepassDialog::strGetStatus() const
{
    const Control* pLine = const_cast<JnWinUpgradePrepassDialog*>(this)->GetControl(kCtlUpgradeStatus);
    return pLine ? pLine->GetText() : RyString();
}

RyString JnWinUpgradePrepassDialog::SetStatus(const RyString& strStatus)
{
    std::string strOld = strGetStatus().c_str();
    if (strOld.size() > kStatusMax) strOld.resize(kStatusMax);
    if (Control* pLine = GetControl(kCtlUpgradeStatus)) pLine->SetText(strStatus.c_str());
    Breath();
    return RyString(strOld.c_str());
}

void JnWinUpgradePrepassDialog::UpdateCounts()
{
    const std::pair<int, LONG> counts[] = {{kCtlUpgradeTriples, m_lTriplesUpgraded},
                                           {kCtlUpgradeLPs, m_lLPsUpgraded},
                                           {kCtlPrepassTriples, m_lTripleCnt},
                                           {kCtlPrepassLPs, m_lLPCnt}};
    for (const auto& [iId, lCount] : counts)
        if (Control* pField = GetControl(iId)) pField->SetText(std::to_string(lCount).c_str());
}

// Handles events for up to about 10 ms. Handlers may call back into this dialog, even into Breath,
// so m_iBreathing is a counter and not a flag. The dialog must not be deleted by such a handler,
// since the counter is touched again afterwards.
void JnWinUpgradePrepassDialog::Breath()
{
    UpdateCounts();
    if (!QCoreApplication::instance()) return;
    ++m_iBreathing;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    --m_iBreathing;
}

// Before the end, the first press interrupts and later presses do nothing, although the button
// already reads as OK. After EndPrepassDialog the same button closes the window.
void JnWinUpgradePrepassDialog::OKed()
{
    if (!m_fFinished) {
        if (m_fInterrupted) return;
        m_fInterrupted = 1;
        if (Control* pLine = GetControl(kCtlUpgradeStatus)) pLine->SetText(RyResText(kTxtUpgradeInterrupted));
        SetButtonText(kTxtUpgradeButtonOK);
        if (!m_fSaveOnInterrupt) return;
        // Pressed while a step runs (through Breath): the save waits for the step's end.
        if (m_iBreathing > 0)
            m_fSavePending = 1;
        else
            fSave();
        return;
    }
    // Once inactive, this dialog is deleted and replaced by the next StartPrepassDialog instead of
    // being reused.
    m_fActive = 0;
    EnableFrame();
    EndDlg(IDOK);
}

// The flag makes a second call harmless: OKed and the destructor both come here, and the frame is
// enabled once.
void JnWinUpgradePrepassDialog::EnableFrame()
{
    if (!m_fFrameDisabled) return;
    m_fFrameDisabled = 0;
    JNEnablePalettes();
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->Enable();
}

void JnWinUpgradePrepassDialog::RunPendingSave()
{
    if (!m_fSavePending) return;
    // Cleared before saving, because fSave processes events through SetStatus and a nested call
    // here must not start the save again.
    m_fSavePending = 0;
    fSave();
}

void JnWinUpgradePrepassDialog::EndPrepassDialog()
{
    RunPendingSave();
    // Set before the closing Breath, so that a press handled there closes the dialog instead of
    // interrupting.
    m_fFinished = 1;
    // An interruption takes precedence over the mode; only an uninterrupted run is reported as
    // complete.
    const int iStatus =
        m_fInterrupted ? kTxtUpgradeInterrupted : (fInPrepassMode() ? kTxtUpgradePrepassComplete : kTxtUpgradeComplete);
    if (Control* pLine = GetControl(kCtlUpgradeStatus)) pLine->SetText(RyResText(iStatus));
    WriteToUpgradeLog();
    if (Control* pLine = GetControl(kCtlUpgradeObject)) pLine->SetText("");
    SetButtonText(kTxtUpgradeButtonOK);
    if (HWND hButton = GetItemHandle(IDOK)) hButton->setFocus();
    RyGetModalService()->Beep();
    Breath();
}

// Returns 1 when there is nothing to save, and 0 when the save fails, there is no main frame or a
// save is already under way. The log is written only after a successful save.
int JnWinUpgradePrepassDialog::fSave()
{
    if (!fUpgraded()) return 1;
    // SetStatus below processes events, which could lead back here while the first save is still
    // running.
    if (m_fSaving) return 0;
    m_fSaving = 1;
    const RyString strOld = SetStatus(RyResText(kTxtUpgradeSavingModel));
    if (Control* pLine = GetControl(kCtlUpgradeObject)) pLine->SetText("");
    JnWinMDIBase* pFrame = JnAppMainFrame();
    const int fSaved = pFrame && pFrame->SaveLocalMDL(0, 0) ? 1 : 0;
    if (fSaved) WriteToUpgradeLog();
    if (Control* pLine = GetControl(kCtlUpgradeStatus)) pLine->SetText(strOld.c_str());
    m_fSaving = 0;
    return fSaved;
}

std::string JnWinUpgradePrepassDialog::GetUpgradeLogName()
{
    JnLocalMdl* pModel = JnAppLocalMdl();
    if (!pModel || !pModel->ModelPath()[0]) return {};
    std::filesystem::path path(pModel->ModelPath());
    // The old extension is replaced and the dot added: "/work/base.mdl" becomes "/work/base.UPG".
    path.replace_extension("UPG");
    return path.string();
}

// On failure m_strEarlierLog stays empty, and later logs then start without the earlier text.
void JnWinUpgradePrepassDialog::CreateTempUpgradeLog()
{
    const std::string strLog = GetUpgradeLogName();
    std::error_code ec;
    if (strLog.empty() || !std::filesystem::is_regular_file(strLog, ec)) return;
    std::string strTemp = (std::filesystem::temp_directory_path(ec) / "tarn-upgXXXXXX").string();
    const int iFd = mkstemp(strTemp.data());
    if (iFd < 0) return;
    close(iFd);
    // mkstemp has already created the file, so the copy has to be allowed to overwrite it.
    if (std::filesystem::copy_file(strLog, strTemp, std::filesystem::copy_options::overwrite_existing, ec))
        m_strEarlierLog = strTemp;
    else
        std::filesystem::remove(strTemp, ec);
}

// Rebuilds the whole log on each call, so the call after a save and the one at the end don't
// repeat the earlier text.
void JnWinUpgradePrepassDialog::WriteToUpgradeLog()
{
    const std::string strLog = GetUpgradeLogName();
    if (strLog.empty()) return;
    std::error_code ec;
    std::filesystem::remove(strLog, ec);
    if (!m_strEarlierLog.empty()) std::filesystem::copy_file(m_strEarlierLog, strLog, ec);
    JnFileDesc file;
    // Append mode keeps the earlier log just copied in and creates the file when there was none.
    if (!file.fOpen(strLog.c_str(), "ab", 1)) return;
    if (RyErrStore* pStore = pk_APP ? pk_APP->pkErrStore : nullptr) pStore->WriteToFile(file, 0);
    file.Close();
}

void JnWinUpgradePrepassDialog::SetModelLPCnt()
{
    m_lModelLPCnt = 0;
    for (JnObjType* pType : {pk_TYPE_Panel, pk_TYPE_Report, pk_TYPE_Function}) {
        if (!pType) continue;
        for (JnObj* pObj : pType->Objects().Elements())
            if (pObj && pObj->fIsStored() && pObj->fIsObjectExtracted() && !pObj->fIsFromLibrary()) ++m_lModelLPCnt;
    }
}

// With a dialog of 600 by 300 the bar starts at 200, 150 and is 300 wide; 5 of 20 visited gives a
// done part of 75.
void JnWinUpgradePrepassDialog::BarRects(QRect& rBar, QRect& rDone) const
{
    QDialog* pDialog = Dialog();
    const QSize size = pDialog ? pDialog->size() : QSize();
    const int iLength = size.width() / 2;
    rBar = QRect(size.width() / 3, size.height() / 2, iLength, GetSystemMetrics(SM_CYICON));
    rDone = QRect();
    if (m_lModelLPCnt <= 0 || m_lLPsVisited <= 0) return;
    // More visits than the total, say 25 of 20, count as 20, so the done part never outgrows the
    // bar.
    const LONG lVisited = m_lLPsVisited < m_lModelLPCnt ? m_lLPsVisited : m_lModelLPCnt;
    rDone = QRect(rBar.left(), rBar.top(), static_cast<int>(static_cast<long long>(iLength) * lVisited / m_lModelLPCnt),
                  rBar.height());
}

// Only schedules a repaint; BarPainter draws the bar when events are next processed, as in the
// Breath that follows in the counting methods.
void JnWinUpgradePrepassDialog::DrawRectangles()
{
    if (QDialog* pDialog = Dialog()) pDialog->update();
}
