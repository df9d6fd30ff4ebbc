// The Qt application object, and the modal service that shows real dialogs.
#include "platform/rygui/ryguiapp.h"

#include "platform/rygui/rybridge.h"
#include "platform/rygui/rydialog.h"
#include "platform/rygui/rymenu.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/rygui/ryqt.h"
#include "platform/rygui/rywindow.h"
#include "platform/ryguicore/rywinapp.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QUrl>

#include <cstring>

namespace {
// Runs the program on Qt: it creates the application object, drives the message loop with its idle
// rounds, and answers modal requests with Qt's dialogs. RyRunMessageLoop publishes the running
// application in g_pRunning, where the event filter finds it; the filter and the loop's idle
// handler share the idle count and the done flag. The modal service, once registered by
// RyInstallQtModalService, turns each request into a Qt call and writes a dialog's choices back to
// the caller only when the user accepts.
int g_argc = 1;
char g_szName[] = "tarn";
// QApplication keeps references to the argument count and array, so both are static, writable
// storage that outlives it; the null entry ends the array as it does in main.
char* g_argv[] = {g_szName, nullptr};
// Kept reachable for the rest of the process.
QApplication* g_pApp = nullptr;
} // namespace

// The flags hold two separate fields: 0xF0 selects the icon and 0xF the buttons. MB_YESNO |
// MB_ICONQUESTION is 0x24, which splits into 0x20 for the question icon and 4 for Yes and No.
void RyFillMessageBox(QMessageBox& box, const char* pszText, const char* pszCaption, unsigned uFlags)
{
    box.setText(RyQString(pszText));
    box.setWindowTitle(RyQString(pszCaption));
    switch (uFlags & 0xF0) {
    case MB_ICONSTOP: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    QMessageBox::StandardButtons buttons;
    switch (uFlags & 0xF) {
    case MB_OKCANCEL: buttons = QMessageBox::Ok | QMessageBox::Cancel; break;
    case MB_YESNOCANCEL: buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
    case MB_YESNO: buttons = QMessageBox::Yes | QMessageBox::No; break;
    // MB_OK and any button set not listed above end up with a single OK button, so the box can
    // always be closed.
    default: buttons = QMessageBox::Ok; break;
    }
    box.setStandardButtons(buttons);
}

namespace {
RyWinApp* g_pRunning = nullptr;
int g_iIdleCount = 0;
// Set once OnIdle wants no more time; until the filter clears it, the loop waits without calling
// OnIdle again.
bool g_fIdleDone = false;

// Every message that waits in the queue ends the idle round when the application says so.
class IdleFilter : public QObject {
protected:
    // Installed on the application object, so it sees an event before its receiver does. Returning
    // true swallows the event; false lets it travel on.
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        if (!g_pRunning) return false;
        MSG msg;
        // Null when the receiver is not a widget.
        msg.hwnd = qobject_cast<QWidget*>(pObject);
        // Events other than key presses are numbered from WM_USER by their Qt type: a mouse move,
        // type 5, arrives at IsIdleMessage as WM_USER + 5.
        msg.message = pEvent->type() == QEvent::KeyPress ? WM_KEYDOWN : WM_USER + static_cast<UINT>(pEvent->type());
        if (pEvent->type() == QEvent::KeyPress) {
            // This is Qt's key code, so PreTranslateMessage has to compare it with Qt::Key values.
            msg.wParam = static_cast<WPARAM>(static_cast<QKeyEvent*>(pEvent)->key());
            // A key the application takes here reaches no widget and does not restart the idle
            // round.
            if (g_pRunning->PreTranslateMessage(&msg)) return true;
        }
        // Input from the window system and messages posted to windows start a new idle
        // round; the loop's own wake-ups and Qt's inner work do not.
        if ((pEvent->spontaneous() || pEvent->type() == kRyPostedMessage) && g_pRunning->IsIdleMessage(&msg)) {
            g_iIdleCount = 0;
            g_fIdleDone = false;
        }
        return false;
    }
};
} // namespace

RyWinApp* RyRunningApp() { return g_pRunning; }

int RyRunMessageLoop(RyWinApp* pApp)
{
    RyEnsureGuiApplication();
    // Loops can nest: the outer application is remembered here and becomes the running one again
    // when this loop ends.
    RyWinApp* pOuter = g_pRunning;
    g_pRunning = pApp;
    g_iIdleCount = 0;
    g_fIdleDone = false;
    IdleFilter filter;
    QCoreApplication::instance()->installEventFilter(&filter);
    QAbstractEventDispatcher* pDispatcher = QAbstractEventDispatcher::instance();
    // The dispatcher emits aboutToBlock just before it would wait, which is the moment no message
    // is left. If OnIdle answers true, true, false, it is called with 0, 1 and 2 and then rests
    // until the filter resets the count. The empty zero timer only wakes the dispatcher so that
    // the signal comes again.
    QMetaObject::Connection idle = QObject::connect(pDispatcher, &QAbstractEventDispatcher::aboutToBlock, [pApp] {
        if (!pApp || g_fIdleDone) return;
        // More idle work wanted: come round again instead of waiting for a message.
        if (pApp->OnIdle(g_iIdleCount++))
            QTimer::singleShot(0, [] {});
        else
            g_fIdleDone = true;
    });
    int iResult = QApplication::exec();
    // The handler is bound to no receiver object, so it must be disconnected by hand; otherwise it
    // would go on calling pApp after this loop has returned.
    QObject::disconnect(idle);
    QCoreApplication::instance()->removeEventFilter(&filter);
    g_pRunning = pOuter;
    return iResult;
}

void RyEnsureGuiApplication()
{
    // An application object made elsewhere is accepted as it is, and repeated calls do nothing.
    if (QCoreApplication::instance()) return;
    g_pApp = new QApplication(g_argc, g_argv);
}

namespace {
// Handle may be a widget inside a window, so the owner is its top-level window. Without a usable
// parent the active window owns the dialog, and that may be null too.
QWidget* OwnerWidget(Window* pParent)
{
    QWidget* w = pParent ? pParent->Handle() : nullptr;
    if (w) return w->window();
    return QApplication::activeWindow();
}

// "*.txt;*.doc" on the original platform is "*.txt *.doc" in Qt's filters.
QString QtFilter(const std::vector<std::pair<std::string, std::string>>& filters)
{
    // The pairs {"Text", "*.txt;*.doc"} and {"All", "*"} become "Text (*.txt *.doc);;All (*)".
    QStringList parts;
    for (const auto& [strDescription, strPattern] : filters) {
        QString pattern = RyQString(strPattern).replace(QLatin1Char(';'), QLatin1Char(' '));
        parts << RyQString(strDescription) + QStringLiteral(" (") + pattern + QLatin1Char(')');
    }
    return parts.join(QStringLiteral(";;"));
}

class QtModalService : public RyModalService {
public:
    int MessageBox(const char* pszText, const char* pszCaption, unsigned uFlags, Window* pParent) override
    {
        QMessageBox box(OwnerWidget(pParent));
        RyFillMessageBox(box, pszText, pszCaption, uFlags);
        switch (box.exec()) {
        case QMessageBox::Yes: return IDYES;
        case QMessageBox::No: return IDNO;
        case QMessageBox::Ok: return IDOK;
        // Any other way out counts as a refusal. A Yes/No box has no Cancel, so its caller gets
        // IDNO, one of the two answers it offered.
        default: return (uFlags & 0xF) == MB_YESNO ? IDNO : IDCANCEL;
        }
    }

    void Beep() override { QApplication::beep(); }

    int RunModal(DialogWindow* pDialog) override
    {
        QDialog* pQt = pDialog ? pDialog->Dialog() : nullptr;
        // A missing dialog is answered like one the user cancelled.
        if (!pQt) return IDCANCEL;
        // A dialog that ended while it was being built does not appear.
        if (pDialog->isEnded()) return pDialog->Result();
        return pQt->exec();
    }

    // The position is in screen coordinates. The returned id is for information: the command has
    // already been sent by the item, so a caller that also acts on the id would run it twice.
    int TrackPopupMenu(Menu* pMenu, int x, int y) override
    {
        if (!pMenu) return 0;
        // The chosen item's own connection sends its command.
        QAction* pChosen = pMenu->Handle()->exec(QPoint(x, y));
        // A menu closed without a choice gives 0, and so does an item that carries no id.
        return pChosen ? pChosen->property("ryMenuId").toInt() : 0;
    }

    int FileDialog(const RyFileRequest& request, std::string& strPath) override
    {
        QFileDialog dialog(OwnerWidget(request.pParent), RyQString(request.strTitle), RyQPath(request.strInitialDir),
                           QtFilter(request.filters));
        dialog.setAcceptMode(request.fSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // Only an open request that insists on an existing file restricts the choice; saving must
        // accept names that do not exist yet.
        dialog.setFileMode(request.fSave || !request.fMustExist ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        // Qt asks before overwriting by default, so the option is needed only to switch the
        // question off.
        if (request.fSave && !request.fOverwritePrompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (!request.strDefaultExt.empty()) dialog.setDefaultSuffix(RyQString(request.strDefaultExt));
        if (!request.strInitialFile.empty()) dialog.selectFile(RyQPath(request.strInitialFile));
        // On cancel strPath keeps the caller's value.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return 0;
        // The path as files are opened: as Windows-1252 text a name beyond ASCII named no file.
        strPath = RyFromQPath(dialog.selectedFiles().first());
        return 1;
    }

    int FolderDialog(const RyFolderRequest& request, std::string& strFolder) override
    {
        QString folder = QFileDialog::getExistingDirectory(OwnerWidget(request.pParent), RyQString(request.strTitle),
                                                           RyQPath(request.strInitialFolder));
        // Qt reports a cancelled folder dialog as an empty string.
        if (folder.isEmpty()) return 0;
        strFolder = RyFromQPath(folder);
        return 1;
    }

    int ColorDialog(Window* pParent, COLORREF& rColor) override
    {
        QColor initial(GetRValue(rColor), GetGValue(rColor), GetBValue(rColor));
        QColor chosen = QColorDialog::getColor(initial, OwnerWidget(pParent));
        // An invalid colour means the dialog was cancelled; rColor, which also supplied the
        // starting colour, stays as it was.
        if (!chosen.isValid()) return 0;
        rColor = RGB(chosen.red(), chosen.green(), chosen.blue());
        return 1;
    }

    int FontDialog(Window* pParent, LOGFONT& rFont) override
    {
        bool fOk = false;
        QFont initial = Font(rFont).ToQt();
        QFont chosen = QFontDialog::getFont(&fOk, initial, OwnerWidget(pParent));
        if (!fOk) return 0;
        // Starts from the caller's font so that fields the dialog does not set keep their values,
        // and is copied back only when complete.
        LOGFONT lf = rFont;
        // strncpy writes no terminator when the name fills the space, so the last byte is set
        // separately.
        std::strncpy(lf.lfFaceName, RyFromQString(chosen.family()).c_str(), LF_FACESIZE - 1);
        lf.lfFaceName[LF_FACESIZE - 1] = '\0';
        // A font sized in points reports a pixel size of -1 and is converted: 12 points at 96
        // pixels per inch give 12 * 96 / 72 = 16 pixels.
        int iPixels = chosen.pixelSize() > 0
                          ? chosen.pixelSize()
                          : MulDiv(static_cast<int>(chosen.pointSizeF() + 0.5), RyGetLogPixelsY(), 72);
        // A negative LOGFONT height means the height of the characters, without the internal
        // leading a positive cell height includes; 16 pixels are stored as -16.
        lf.lfHeight = -iPixels;
        lf.lfWeight = chosen.bold() ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = chosen.italic() ? 1 : 0;
        lf.lfUnderline = chosen.underline() ? 1 : 0;
        lf.lfStrikeOut = chosen.strikeOut() ? 1 : 0;
        rFont = lf;
        return 1;
    }

    // The request is both input and output: it sets up the printer before the dialog and takes
    // over the user's choices after it. Cancelling leaves it untouched.
    int PrintDialog(RyPrintRequest& request) override
    {
        QPrinter printer;
        // An output file wins over a printer name; with neither, the default printer is offered.
        if (!request.strOutputFile.empty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(RyQPath(request.strOutputFile));
        } else if (!request.strPrinter.empty()) {
            printer.setPrinterName(RyQString(request.strPrinter));
        }
        // A negative id keeps the printer's own paper size.
        if (request.iPageSizeId >= 0)
            printer.setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(request.iPageSizeId)));
        printer.setCopyCount(request.iCopies);
        printer.setPageOrientation(request.fLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        // The set-up chooses a printer or a PDF file and the paper, without page ranges.
        QPrintDialog dialog(&printer, OwnerWidget(request.pParent));
        if (request.fSetupOnly) {
            dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
            dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
        } else if (request.iFromPage > 0) {
            printer.setFromTo(request.iFromPage, request.iToPage);
        }
        if (dialog.exec() != QDialog::Accepted) return 0;
        // A set-up leaves the page range in the request alone, since its dialog does not offer
        // one.
        if (!request.fSetupOnly) {
            request.iFromPage = printer.fromPage();
            request.iToPage = printer.toPage();
        }
        // The file name is kept only for PDF output. Cleared otherwise, it lets the same request,
        // used again, select the printer by name.
        request.strOutputFile =
            printer.outputFormat() == QPrinter::PdfFormat ? RyFromQPath(printer.outputFileName()) : std::string();
        request.strPrinter = RyFromQString(printer.printerName());
        request.iPageSizeId = static_cast<int>(printer.pageLayout().pageSize().id());
        request.iCopies = printer.copyCount();
        request.fLandscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
        return 1;
    }

    int OpenUrl(const char* pszUrl) override
    {
        // fromUserInput also accepts incomplete addresses, such as a host name without a scheme.
        return pszUrl && *pszUrl && QDesktopServices::openUrl(QUrl::fromUserInput(RyQString(pszUrl)));
    }

    int StartProcess(const char* pszProgram, const std::vector<std::string>& args, const char* pszDir) override
    {
        if (!pszProgram || !*pszProgram) return 0;
        QStringList qtArgs;
        for (const std::string& s : args) qtArgs << RyQPath(s);
        // The detached process outlives the program, so the result tells only whether it started,
        // not how it ended.
        return QProcess::startDetached(RyQPath(pszProgram), qtArgs, RyQPath(pszDir ? pszDir : ""));
    }

    // The process belongs to the application until it ends; what it writes is dropped (the
    // run's message log is its own).
    int StartWatchedProcess(const char* pszProgram, const std::vector<std::string>& args, const char* pszDir,
                            std::function<void(int)> onEnded) override
    {
        if (!pszProgram || !*pszProgram) return 0;
        auto* pProcess = new QProcess(QCoreApplication::instance());
        QStringList qtArgs;
        for (const std::string& s : args) qtArgs << RyQPath(s);
        pProcess->setProgram(RyQPath(pszProgram));
        pProcess->setArguments(qtArgs);
        if (pszDir && *pszDir) pProcess->setWorkingDirectory(RyQPath(pszDir));
        // With the null device on all three channels the process reads end of file at once, and
        // QProcess does not collect its output in memory.
        pProcess->setStandardInputFile(QProcess::nullDevice());
        pProcess->setStandardOutputFile(QProcess::nullDevice());
        pProcess->setStandardErrorFile(QProcess::nullDevice());
        // The process object is still emitting when this runs, so deleteLater puts off its
        // deletion until control is back in the event loop. A crash has no usable exit code and is
        // reported as -1.
        QObject::connect(pProcess, &QProcess::finished, pProcess,
                         [pProcess, onEnded](int iExit, QProcess::ExitStatus eStatus) {
                             pProcess->deleteLater();
                             if (onEnded) onEnded(eStatus == QProcess::NormalExit ? iExit : -1);
                         });
        // A program still running when the workbench ends is ended with it, and reports nothing.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, pProcess,
                         [pProcess] { QObject::disconnect(pProcess, &QProcess::finished, nullptr, nullptr); });
        pProcess->start();
        // Waits without a time limit until the start has succeeded or failed, so that the return
        // value is definite.
        if (!pProcess->waitForStarted(-1)) {
            // Disconnected first, so that a process reported as not started never calls onEnded.
            QObject::disconnect(pProcess, nullptr, nullptr, nullptr);
            delete pProcess;
            return 0;
        }
        return 1;
    }

    int ShowHelp(const char* pszPage, unsigned long) override
    {
        if (!pszPage || !*pszPage) return 0;
        // "<file>#<entry>": the entry is the address's fragment, not part of the file name.
        const QString strPage = RyQPath(pszPage);
        // "/help/index.html#h12" splits into the file "/help/index.html" and the fragment "h12".
        // Left in the path, the '#' would be encoded as part of the file name.
        const qsizetype iHash = strPage.lastIndexOf('#');
        QUrl url = QUrl::fromLocalFile(iHash < 0 ? strPage : strPage.left(iHash));
        if (iHash >= 0) url.setFragment(strPage.mid(iHash + 1));
        return QDesktopServices::openUrl(url);
    }
};
} // namespace

// May be asked before there is an application object; the answer is then 0.
int RyHasActiveWindow() { return QCoreApplication::instance() && QApplication::activeWindow(); }

void RyInstallQtModalService()
{
    // Registered by address, so the service is static and lasts until the program ends.
    static QtModalService s_service;
    RySetModalService(&s_service);
}
