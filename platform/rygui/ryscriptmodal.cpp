// The scripted modal service and the dialog driver of its steps.
#include "platform/rygui/ryscriptmodal.h"

#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rydialog.h"
#include "platform/rygui/ryguiapp.h"
#include "platform/rygui/rymenu.h"
#include "platform/rygui/ryqt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <utility>

// ---- driver ----

RyDialogDriver::RyDialogDriver(DialogWindow* pDialog, std::function<void(const std::string&)> fnFail)
    : m_pDialog(pDialog), m_fnFail(std::move(fnFail))
{
}

int RyDialogDriver::TemplateID() const { return m_pDialog->GetTemplateID(); }
RyString RyDialogDriver::Caption() const { return m_pDialog->GetCaption(); }
QWidget* RyDialogDriver::Widget() const { return m_pDialog->Handle(); }

// Finds a control for the driver's other methods and reports when it is missing. The verb in
// pszWhat also selects the strictness: with a verb the control must be usable, as for a user; with
// an empty one it need only exist, so isEnabled and isVisible can answer 0 without reporting a
// failure.
QWidget* RyDialogDriver::Item(int iId, const char* pszWhat) const
{
    QWidget* w = m_pDialog->GetItemHandle(iId);
    if (!w) {
        m_fnFail("dialog " + std::to_string(TemplateID()) + " has no control " + std::to_string(iId) + " to " +
                 pszWhat);
        return nullptr;
    }
    // isHidden() asks about the control itself, not about its parents.
    if (pszWhat[0] != '\0' && (!w->isEnabled() || w->isHidden())) {
        m_fnFail("control " + std::to_string(iId) + " of dialog " + std::to_string(TemplateID()) +
                 " is disabled or hidden; cannot " + pszWhat);
        return nullptr;
    }
    return w;
}

void RyDialogDriver::Type(int iId, const char* pszText)
{
    QWidget* w = Item(iId, "type into");
    if (!w) return;
    auto* pLine = qobject_cast<QLineEdit*>(w);
    auto* pCombo = qobject_cast<QComboBox*>(w);
    // The casts give null for other kinds of widget, so one test refuses read-only line edits,
    // combo boxes with a fixed list, and whatever is no text field.
    if ((pLine && pLine->isReadOnly()) || (pCombo && !pCombo->isEditable()) ||
        (!pLine && !pCombo && !qobject_cast<QPlainTextEdit*>(w) && !qobject_cast<QTextEdit*>(w))) {
        m_fnFail("control " + std::to_string(iId) + " does not take typing");
        return;
    }
    RyTypeText(w, pszText);
}

void RyDialogDriver::Choose(int iId, int iIndex)
{
    QWidget* w = Item(iId, "choose in");
    if (w && !RyChooseItem(w, iIndex))
        m_fnFail("control " + std::to_string(iId) + " has no item " + std::to_string(iIndex));
}

// Looks the text up without regard to case and then chooses by index. The first of several equal
// items wins.
void RyDialogDriver::Choose(int iId, const char* pszItemText)
{
    QWidget* w = Item(iId, "choose in");
    if (!w) return;
    QString text = RyQString(pszItemText);
    int iIndex = -1;
    // MatchFixedString compares whole texts and ignores case unless asked otherwise, which agrees
    // with the list box comparison below.
    if (auto* p = qobject_cast<QComboBox*>(w)) iIndex = p->findText(text, Qt::MatchFixedString);
    if (auto* p = qobject_cast<QListWidget*>(w))
        for (int i = 0; i < p->count() && iIndex < 0; ++i)
            if (p->item(i)->text().compare(text, Qt::CaseInsensitive) == 0) iIndex = i;
    // Still -1 when the text is not there, and also when the control is neither a combo box nor a
    // list.
    if (iIndex < 0) {
        m_fnFail("control " + std::to_string(iId) + " has no item '" + std::string(pszItemText) + "'");
        return;
    }
    RyChooseItem(w, iIndex);
}

void RyDialogDriver::Check(int iId, int fChecked)
{
    QWidget* w = Item(iId, "check");
    if (!w) return;
    if (!qobject_cast<QAbstractButton*>(w)) {
        m_fnFail("control " + std::to_string(iId) + " is not a check box or radio button");
        return;
    }
    RySetCheck(w, fChecked);
}

void RyDialogDriver::Press(int iId)
{
    QWidget* w = Item(iId, "press");
    if (!w) return;
    auto* p = qobject_cast<QAbstractButton*>(w);
    if (!p) {
        m_fnFail("control " + std::to_string(iId) + " is not a button");
        return;
    }
    // click() emits the button's signals at once, so directly connected handlers run before Press
    // returns. Such a handler may end this dialog or open another one, which then takes the next
    // entry of the script.
    p->click();
}

void RyDialogDriver::Escape()
{
    // reject() is also what QDialog calls for the Escape key, so a dialog that overrides it sees
    // the same call.
    if (QDialog* p = m_pDialog->Dialog()) p->reject();
}

// Unlike the other queries, asks for the control without reporting a missing one.
int RyDialogDriver::Has(int iId) const { return m_pDialog->GetItemHandle(iId) != nullptr; }

// Reads through the Control object instead of Item, so disabled and hidden controls can be read
// too. A missing one is reported and reads as empty.
RyString RyDialogDriver::Text(int iId) const
{
    Control* p = m_pDialog->GetControl(iId);
    if (!p) {
        m_fnFail("dialog " + std::to_string(TemplateID()) + " has no control " + std::to_string(iId) + " to read");
        return RyString();
    }
    return p->GetText();
}

int RyDialogDriver::isChecked(int iId) const
{
    // qobject_cast passes null through, so a missing control, already reported by Item, and one
    // that is no button both answer 0.
    auto* p = qobject_cast<QAbstractButton*>(Item(iId, ""));
    return p && p->isChecked();
}

int RyDialogDriver::isEnabled(int iId) const
{
    QWidget* w = Item(iId, "");
    return w && w->isEnabled();
}

int RyDialogDriver::isVisible(int iId) const
{
    QWidget* w = Item(iId, "");
    return w && !w->isHidden();
}

// A control that is neither a combo box nor a list counts 0 items, without a failure.
int RyDialogDriver::Count(int iId) const
{
    QWidget* w = Item(iId, "");
    if (auto* p = qobject_cast<QComboBox*>(w)) return p->count();
    if (auto* p = qobject_cast<QListWidget*>(w)) return p->count();
    return 0;
}

// An index out of range gives an empty text: QComboBox answers so itself, and QListWidget gives a
// null item, which is tested.
RyString RyDialogDriver::ItemText(int iId, int iIndex) const
{
    QWidget* w = Item(iId, "");
    if (auto* p = qobject_cast<QComboBox*>(w)) return RyString(RyFromQString(p->itemText(iIndex)));
    if (auto* p = qobject_cast<QListWidget*>(w))
        if (QListWidgetItem* pItem = p->item(iIndex)) return RyString(RyFromQString(pItem->text()));
    return RyString();
}

// Answers -1 when nothing is current, and for controls without items.
int RyDialogDriver::CurrentIndex(int iId) const
{
    QWidget* w = Item(iId, "");
    if (auto* p = qobject_cast<QComboBox*>(w)) return p->currentIndex();
    if (auto* p = qobject_cast<QListWidget*>(w)) return p->currentItem() ? p->currentRow() : -1;
    return -1;
}

int RyDialogDriver::isEnded() const { return m_pDialog->isEnded(); }

// ---- the service ----

RyScriptedModalService::RyScriptedModalService(Failure fnFail)
    : m_fnFail(std::move(fnFail)), m_pPrevious(RySetModalService(this))
{
}

// Reports each entry nobody asked for, so a script that was not played to its end does not pass
// unnoticed. The previous service comes back only if this one is still installed; one installed
// later stays. Nested scripts must therefore end in reverse order of their creation.
RyScriptedModalService::~RyScriptedModalService()
{
    for (const Expectation& e : m_script) m_fnFail("expected but never shown: " + e.Describe());
    if (RyGetModalService() == this) RySetModalService(m_pPrevious);
}

std::string RyScriptedModalService::Expectation::Describe() const
{
    switch (eKind) {
    // An id of 0 marks a dialog expected by its caption.
    case Kind::Dialog: return iId ? "dialog " + std::to_string(iId) : "dialog \"" + strText + "\"";
    case Kind::Message: return "message box containing \"" + strText + "\"";
    case Kind::File: return "file dialog";
    case Kind::Folder: return "folder dialog";
    case Kind::Color: return "colour dialog";
    case Kind::Font: return "font dialog";
    case Kind::Print: return "print dialog";
    case Kind::Url: return "URL containing \"" + strText + "\"";
    case Kind::Process: return "process \"" + strText + "\"";
    case Kind::Help: return "help for context " + std::to_string(iId);
    case Kind::Popup: return "pop-up menu";
    }
    return "?";
}

// Appends an entry at the end of the script and returns it, so that the public methods can fill in
// the field their kind needs. The shared fields change meaning with the kind: iId is a template, a
// help context or a menu item, and iAnswer is a button, a return value or a chosen flag.
RyScriptedModalService::Expectation& RyScriptedModalService::Expect(Kind eKind, const char* pszText, int iId,
                                                                    int iAnswer)
{
    Expectation& e = m_script.emplace_back(eKind);
    e.strText = pszText ? pszText : "";
    e.iId = iId;
    e.iAnswer = iAnswer;
    return e;
}

RyScriptedModalService& RyScriptedModalService::Dialog(int iTemplateId, Step fnStep)
{
    Expect(Kind::Dialog, nullptr, iTemplateId).fnStep = std::move(fnStep);
    return *this;
}

RyScriptedModalService& RyScriptedModalService::DialogCaption(const char* pszCaption, Step fnStep)
{
    Expect(Kind::Dialog, pszCaption).fnStep = std::move(fnStep);
    return *this;
}

RyScriptedModalService& RyScriptedModalService::Message(const char* pszTextPart, int iAnswer, const char* pszPicture)
{
    // A picture path makes MessageBox below really show the box and save an image of it; without
    // one no box is built.
    Expect(Kind::Message, pszTextPart, 0, iAnswer).strPicture = pszPicture ? pszPicture : "";
    return *this;
}

RyScriptedModalService& RyScriptedModalService::File(const char* pszPath,
                                                     std::function<void(const RyFileRequest&)> fnCheck)
{
    // A null path becomes an empty text, which FileDialog takes as the user cancelling. Folder
    // works the same way.
    Expect(Kind::File, pszPath).fnFileCheck = std::move(fnCheck);
    return *this;
}

RyScriptedModalService& RyScriptedModalService::Folder(const char* pszFolder)
{
    Expect(Kind::Folder, pszFolder);
    return *this;
}

RyScriptedModalService& RyScriptedModalService::Color(int fChosen, COLORREF color)
{
    Expect(Kind::Color, nullptr, 0, fChosen).color = color;
    return *this;
}

RyScriptedModalService& RyScriptedModalService::Font(int fChosen, const LOGFONT& font)
{
    Expect(Kind::Font, nullptr, 0, fChosen).font = font;
    return *this;
}

RyScriptedModalService& RyScriptedModalService::Print(int fChosen, std::function<void(RyPrintRequest&)> fnFill)
{
    Expect(Kind::Print, nullptr, 0, fChosen).fnPrint = std::move(fnFill);
    return *this;
}

RyScriptedModalService& RyScriptedModalService::Url(const char* pszUrlPart, int iAnswer)
{
    Expect(Kind::Url, pszUrlPart, 0, iAnswer);
    return *this;
}

RyScriptedModalService& RyScriptedModalService::Process(const char* pszProgramPart, int iAnswer)
{
    Expect(Kind::Process, pszProgramPart, 0, iAnswer);
    return *this;
}

RyScriptedModalService& RyScriptedModalService::Help(unsigned long dwContext, int iAnswer)
{
    Expect(Kind::Help, nullptr, static_cast<int>(dwContext), iAnswer);
    return *this;
}

// The item to choose travels in iId; 0 closes the menu without a choice.
RyScriptedModalService& RyScriptedModalService::PopupMenu(int iChoose, std::function<void(Menu&)> fnCheck)
{
    Expect(Kind::Popup, nullptr, iChoose).fnMenu = std::move(fnCheck);
    return *this;
}

// Compares a request with the front of the script, the one place where order is enforced. On
// success the entry stays at the front: the caller must take what it needs and then pop it, as
// popping destroys it. On a mismatch nothing is removed, so the expected request can still come
// later and match.
RyScriptedModalService::Expectation*
RyScriptedModalService::Next(Kind eKind, const std::string& strWhat,
                             const std::function<bool(const Expectation&)>& fnMatch)
{
    // Logged before any check, so the log also holds the unexpected requests.
    log.push_back(strWhat);
    if (m_script.empty()) {
        m_fnFail("unexpected " + strWhat + " (the script has nothing more)");
        return nullptr;
    }
    Expectation& e = m_script.front();
    // The kind is compared first, so fnMatch only sees entries of its own kind.
    if (e.eKind != eKind || !fnMatch(e)) {
        m_fnFail("unexpected " + strWhat + " (the script expects the " + e.Describe() + ")");
        return nullptr;
    }
    return &e;
}

int RyScriptedModalService::MessageBox(const char* pszText, const char* pszCaption, unsigned uFlags, Window*)
{
    std::string strText = pszText ? pszText : "";
    std::string strCaption = pszCaption ? pszCaption : "";
    // The expected text may be any part of the message; an empty one matches every box.
    Expectation* e = Next(Kind::Message, "message box \"" + strText + "\" (" + strCaption + ")",
                          [&](const Expectation& x) { return strText.find(x.strText) != std::string::npos; });
    unsigned uButtons = uFlags & 0xF;
    // The answer for an unexpected box, and for a scripted answer the box does not offer: the same
    // choice as the service without a user makes.
    int iCancel = uButtons == MB_OK ? IDOK : uButtons == MB_YESNO ? IDNO : IDCANCEL;
    if (!e) return iCancel;
    // Copied now because the entry is gone after pop_front.
    int iAnswer = e->iAnswer;
    if (!e->strPicture.empty()) {
        QMessageBox box;
        RyFillMessageBox(box, pszText, pszCaption, uFlags);
        // show() does not block as exec() would; processing the events lets the box be laid out
        // and painted before it is grabbed.
        box.show();
        QApplication::processEvents();
        if (!box.grab().save(QString::fromStdString(e->strPicture), "PNG"))
            m_fnFail("the message box's picture was not written: " + e->strPicture);
        box.hide();
    }
    m_script.pop_front();
    // Checks that the box has the scripted button. IDYES for flags 0x21 fails: the button set is
    // 1, MB_OKCANCEL, so the failure is reported and IDCANCEL returned. The entry is used up all
    // the same.
    bool fOffered = iAnswer == IDOK                         ? (uButtons == MB_OK || uButtons == MB_OKCANCEL)
                    : iAnswer == IDCANCEL                   ? (uButtons == MB_OKCANCEL || uButtons == MB_YESNOCANCEL)
                    : (iAnswer == IDYES || iAnswer == IDNO) ? (uButtons == MB_YESNO || uButtons == MB_YESNOCANCEL)
                                                            : false;
    if (!fOffered) {
        m_fnFail("the script answers " + std::to_string(iAnswer) + " to a message box without that button: " + strText);
        return iCancel;
    }
    return iAnswer;
}

// Plays a dialog without an event loop of its own: the script's step runs in place of the user and
// has to end the dialog before it returns. The result is then the dialog's own.
int RyScriptedModalService::RunModal(DialogWindow* pDialog)
{
    if (!pDialog) return IDCANCEL;
    int iId = pDialog->GetTemplateID();
    std::string strCaption = pDialog->GetCaption().str();
    // An entry with an id is compared by id alone, any other by the exact caption, even if the
    // dialog has a template id.
    Expectation* e = Next(Kind::Dialog, iId ? "dialog " + std::to_string(iId) : "dialog \"" + strCaption + "\"",
                          [&](const Expectation& x) { return x.iId ? x.iId == iId : x.strText == strCaption; });
    if (!e) {
        // Ended as cancelled, so the caller goes on as if the user had backed out.
        pDialog->EndDlg(IDCANCEL);
        return IDCANCEL;
    }
    // The step is moved out and the entry popped before it runs. A step may open message boxes or
    // further dialogs, and their requests must find the following entry at the front.
    Step fnStep = std::move(e->fnStep);
    m_script.pop_front();
    // A dialog that ended before it was shown keeps its result, and its step is not run.
    if (pDialog->isEnded()) return pDialog->Result();
    QDialog* pQt = pDialog->Dialog();
    if (pQt) pQt->show();
    // Counts the steps now running, which is more than one while a step's dialog opens another.
    ++m_iDepth;
    RyDialogDriver driver(pDialog, m_fnFail);
    if (fnStep) fnStep(driver);
    --m_iDepth;
    // Lets events the step has posted take effect before the dialog is checked for having ended.
    QApplication::processEvents();
    if (!pDialog->isEnded()) {
        m_fnFail("dialog " + (iId ? std::to_string(iId) : strCaption) + " is still open after its script step");
        // Closed by force after the failure, so that Result() belongs to an ended dialog.
        pDialog->EndDlg(IDCANCEL);
    }
    if (pQt) pQt->hide();
    return pDialog->Result();
}

int RyScriptedModalService::FileDialog(const RyFileRequest& request, std::string& strPath)
{
    // Recorded even if the script expects something else.
    fileRequests.push_back(request);
    // Any title matches; only the kind and the order count here.
    Expectation* e =
        Next(Kind::File, "file dialog \"" + request.strTitle + "\"", [](const Expectation&) { return true; });
    if (!e) return 0;
    // Moved out whole, so the check runs with the entry already off the script.
    Expectation x = std::move(*e);
    m_script.pop_front();
    if (x.fnFileCheck) x.fnFileCheck(request);
    // Cancelled: strPath keeps what the caller put in it. The check above has run in this case
    // too.
    if (x.strText.empty()) return 0;
    strPath = x.strText;
    return 1;
}

int RyScriptedModalService::FolderDialog(const RyFolderRequest& request, std::string& strFolder)
{
    Expectation* e =
        Next(Kind::Folder, "folder dialog \"" + request.strTitle + "\"", [](const Expectation&) { return true; });
    if (!e) return 0;
    // A copy, since the text must outlive the entry.
    std::string strChosen = e->strText;
    m_script.pop_front();
    if (strChosen.empty()) return 0;
    strFolder = strChosen;
    return 1;
}

int RyScriptedModalService::ColorDialog(Window*, COLORREF& rColor)
{
    Expectation* e = Next(Kind::Color, "colour dialog", [](const Expectation&) { return true; });
    if (!e) return 0;
    int fChosen = e->iAnswer;
    // Written only when chosen, so cancelling leaves the caller's colour as it was, and before the
    // pop, which destroys the entry.
    if (fChosen) rColor = e->color;
    m_script.pop_front();
    return fChosen ? 1 : 0;
}

int RyScriptedModalService::FontDialog(Window*, LOGFONT& rFont)
{
    Expectation* e = Next(Kind::Font, "font dialog", [](const Expectation&) { return true; });
    if (!e) return 0;
    int fChosen = e->iAnswer;
    // As with the colour, a cancelled dialog leaves the caller's font alone.
    if (fChosen) rFont = e->font;
    m_script.pop_front();
    return fChosen ? 1 : 0;
}

int RyScriptedModalService::PrintDialog(RyPrintRequest& request)
{
    Expectation* e = Next(Kind::Print, request.fSetupOnly ? "print set-up dialog" : "print dialog",
                          [](const Expectation&) { return true; });
    if (!e) return 0;
    Expectation x = std::move(*e);
    m_script.pop_front();
    // Only a confirmed dialog may change the request; a cancelled one skips the function.
    if (x.iAnswer && x.fnPrint) x.fnPrint(request);
    return x.iAnswer ? 1 : 0;
}

int RyScriptedModalService::OpenUrl(const char* pszUrl)
{
    std::string strUrl = pszUrl ? pszUrl : "";
    Expectation* e = Next(Kind::Url, "URL " + strUrl,
                          [&](const Expectation& x) { return strUrl.find(x.strText) != std::string::npos; });
    if (!e) return 0;
    int iAnswer = e->iAnswer;
    m_script.pop_front();
    // The scripted answer goes back unchanged, not reduced to 0 or 1 as the choosers do.
    return iAnswer;
}

int RyScriptedModalService::StartProcess(const char* pszProgram, const std::vector<std::string>& args,
                                         const char* pszDir)
{
    std::string strProgram = pszProgram ? pszProgram : "";
    // Arguments and folder are recorded before the match, so both lists grow together, and one
    // index means the same start in each, refused ones included.
    processArguments.push_back(args);
    processDirs.push_back(pszDir ? pszDir : "");
    Expectation* e = Next(Kind::Process, "process " + strProgram,
                          [&](const Expectation& x) { return strProgram.find(x.strText) != std::string::npos; });
    if (!e) return 0;
    int iAnswer = e->iAnswer;
    m_script.pop_front();
    return iAnswer;
}

int RyScriptedModalService::StartWatchedProcess(const char* pszProgram, const std::vector<std::string>& args,
                                                const char* pszDir, std::function<void(int)> onEnded)
{
    // Uses the ordinary process entry, so a script does not tell watched starts from others. The
    // callback is kept only for a start that succeeded; processEnded can thus be shorter than
    // processArguments, and their indexes need not agree.
    if (!StartProcess(pszProgram, args, pszDir)) return 0;
    processEnded.push_back(std::move(onEnded));
    return 1;
}

int RyScriptedModalService::ShowHelp(const char* pszPage, unsigned long dwContext)
{
    std::string strPage = pszPage ? pszPage : "";
    // Only the context number is matched; the page appears in the log and in failures.
    Expectation* e = Next(Kind::Help, "help " + std::to_string(dwContext) + " (" + strPage + ")",
                          [&](const Expectation& x) { return static_cast<unsigned long>(x.iId) == dwContext; });
    if (!e) return 0;
    int iAnswer = e->iAnswer;
    m_script.pop_front();
    return iAnswer;
}

int RyScriptedModalService::TrackPopupMenu(Menu* pMenu, int, int)
{
    Expectation* e = Next(Kind::Popup, "pop-up menu", [](const Expectation&) { return true; });
    if (!e || !pMenu) return 0;
    Expectation x = std::move(*e);
    m_script.pop_front();
    // Runs before the choice, so it sees the menu as it was offered.
    if (x.fnMenu) x.fnMenu(*pMenu);
    if (!x.iId) return 0;
    // The choice is made on the menu itself, and the id is returned only if the menu accepts it.
    if (!pMenu->Choose(x.iId)) {
        m_fnFail("the pop-up menu has no enabled item " + std::to_string(x.iId));
        return 0;
    }
    return x.iId;
}
