// The About window and the notices and agreement windows.
#include "program/main/jnwinaboutjn.h"

#include "platform/rygui/rydraw.h"
#include "platform/rygui/rywindow.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rylocale.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/ryresource.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnversion.h"
#include "resources/ids/about.h"
#include "resources/ids/mainmenu.h"
#include "resources/ids/ui/about.h"
#include "resources/ids/winbase.h"
#include "winbase/error/errreport.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <cstdio>
#include <string>

namespace {
// Shows the About window over its owner and, from there, a notices window and an agreement window,
// at most one of each at a time. These three pointers are the shared state: each Show function
// looks at its own first and redraws an open window; otherwise it loads the picture, constructs
// the window and stores it. The destructors clear the pointers again. The owner stays disabled
// while About is up, and EnableOwner gives it back once, whichever way About goes. The two text
// windows are children of About and are destroyed with it.
QPointer<CSplashAbout> s_pAbout;
QPointer<CThirdParty> s_pNotices;
QPointer<CEula> s_pAgreement;

// The width of a window border, in pixels.
constexpr int kBorder = 1;
// The colour of the agreement link: red 0x33, green 0x66, blue 0x99.
const QColor kLinkColour(0x33, 0x66, 0x99);

// Goes from Windows-1252 bytes through UTF-8 to a QString: the byte 0xE9 becomes C3 A9 and shows
// as an accented e. Null gives an empty string.
QString Qt1252(const char* psz) { return QString::fromUtf8(RyCp1252ToUtf8(psz ? psz : "").c_str()); }

// A weight of 0 keeps the font's default; otherwise 700 and up is bold and anything lower is
// normal, so 400 gives normal.
QFont AboutFont(int iPixels, int iWeight, bool fUnderline)
{
    QFont font(Qt1252(RyResText(kTxtAboutFontFace)));
    font.setPixelSize(iPixels);
    if (iWeight) font.setWeight(iWeight >= 700 ? QFont::Bold : QFont::Normal);
    font.setUnderline(fUnderline);
    return font;
}

// A picture that can't be loaded comes back as a null pixmap; the Show functions test for that and
// open no window.
QPixmap ResPixmap(int iId)
{
    Bitmap bitmap{ResID(iId)};
    return bitmap.isNull() ? QPixmap() : QPixmap::fromImage(bitmap.Image());
}

// Every child on white, the link in its own colour.
void Whiten(QWidget* pWidget, const QColor& text = Qt::black)
{
    QPalette palette = pWidget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Button, Qt::white);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    pWidget->setPalette(palette);
    // Without the fill the parent's painted picture would show through behind the text.
    pWidget->setAutoFillBackground(true);
}

void CentreOver(QWidget* pWindow, QWidget* pOwner)
{
    // The frame of the owner's top-level window is used, so a child passed as owner still centres
    // over the whole window.
    QRect over = pOwner ? pOwner->window()->frameGeometry() : QRect();
    if (!over.isValid())
        if (QScreen* pScreen = QGuiApplication::primaryScreen()) over = pScreen->availableGeometry();
    // With an owner frame of 1000 x 800 at (0, 0) the centre is (499, 399); a 405 x 325 window has
    // its own centre at (202, 162) and so moves to (297, 237).
    if (over.isValid()) pWindow->move(over.center() - pWindow->rect().center());
}

// A page of the maker's, when its address is set; the user is told when no browser shows it.
void OpenPage(int iTextId)
{
    const std::string strAddress = RyResText(iTextId);
    if (strAddress.empty()) return;
    if (!RyGetModalService()->OpenUrl(strAddress.c_str()))
        RyGetModalService()->MessageBox(Stringf(RyResText(kMsgWebPageNotShown), strAddress.c_str()),
                                        RyResText(kTxtProductName), MB_ICONINFORMATION | MB_OK, nullptr);
}

// The program's folder with a trailing separator.
std::string ProgramFolder() { return std::string(RyGetProgramDir()) + "/"; }

// Reads the file in binary, so that the bytes reach the code page conversion unchanged. A file
// that can't be opened gives an empty text, and the window then opens with an empty text box.
std::string ReadText(const std::string& strPath)
{
    std::string strText;
    FILE* pFile = std::fopen(strPath.c_str(), "rb");
    if (!pFile) return strText;
    char buf[1022];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, pFile)) > 0) strText.append(buf, n);
    std::fclose(pFile);
    return strText;
}
} // namespace

// ---- the About window ----

JnWinAboutJN::JnWinAboutJN(Window* pFrame) : JnWinDialog(pFrame, kDlgAbout, 0) { ShowAboutWindow(pFrame); }

// Null while the constructor runs too, since ShowAboutWindow stores the pointer after it returns.
CSplashAbout* CSplashAbout::Get() { return s_pAbout.data(); }

// The parent is the top-level window of the owner's widget, or none when there is no owner or it
// has no widget yet.
CSplashAbout::CSplashAbout(Window* pOwner, QPixmap background)
    : QWidget(pOwner && pOwner->Handle() ? pOwner->Handle()->window() : nullptr,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                  Qt::WindowCloseButtonHint),
      m_pOwner(pOwner), m_background(std::move(background))
{
    // Closing from the title bar must destroy the window, as the destructor is what clears
    // s_pAbout on that path.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("CSplashAbout");
    setWindowTitle(Qt1252(RyResText(kTxtAboutTitle)));
    // Reads the member, since the parameter has been moved from by now.
    setFixedSize(m_background.size());
    // Without tracking Qt sends move events only while a button is down, and the hand cursor and
    // the tips would not follow the pointer.
    setMouseTracking(true);
    setCursor(Qt::ArrowCursor);
    MakeControls();
}

// Also covers a destruction without a close event, such as the delete in CloseAboutWindow or the
// end of the parent; EnableOwner does nothing if it has run before.
CSplashAbout::~CSplashAbout()
{
    EnableOwner();
    if (s_pAbout == this) s_pAbout = nullptr;
}

// Positions are fixed pixels that match the background picture, so a change of the picture means a
// change here and in AreaAt. Each control is a child of this window, which deletes it.
void CSplashAbout::MakeControls()
{
    const QFont regular = AboutFont(12, 0, false);
    auto* pTitle = new QLabel(Qt1252(RyResText(kTxtAboutProduct)), this);
    pTitle->setFont(AboutFont(12, 700, false));
    pTitle->setGeometry(22, 80, 200, 18);
    Whiten(pTitle);

    RyString strVersion;
    RyGetVersionWithServicePackString(strVersion);
    auto* pVersion = new QPlainTextEdit(Qt1252(strVersion.c_str()), this);
    pVersion->setObjectName("version");
    pVersion->setReadOnly(true);
    pVersion->setFrameShape(QFrame::NoFrame);
    pVersion->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pVersion->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pVersion->setFont(regular);
    // The width comes to 538 - 20 * 1 = 518.
    pVersion->setGeometry(20, 100, 538 - 20 * kBorder, 75);
    // Keeps the focus on the four buttons, whose event filter handles the keyboard.
    pVersion->setFocusPolicy(Qt::NoFocus);
    Whiten(pVersion);

    auto* pLink = new QLabel(Qt1252(RyResText(kTxtAboutAgreementLink)), this);
    pLink->setObjectName("link");
    pLink->setFont(AboutFont(10, 400, true));
    pLink->setGeometry(22, 188, 200, 15);
    // Lets the mouse through to the window itself, where AreaAt decides what was hit; a label that
    // took the events would leave the link dead.
    pLink->setAttribute(Qt::WA_TransparentForMouseEvents);
    Whiten(pLink, kLinkColour);

    auto* pNotice = new QLabel(Qt1252(RyResText(kTxtAboutNotice)), this);
    pNotice->setObjectName("notice");
    pNotice->setFont(AboutFont(10, 400, false));
    pNotice->setWordWrap(true);
    pNotice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pNotice->setGeometry(20, 200, 435, 102);
    Whiten(pNotice);

    struct Spec {
        int iText;
        QRect rect;
    } const aSpecs[] = {
        {kTxtAboutOk, QRect(453 - kBorder, 320, 69, 25)},
        {kTxtAboutThirdParty, QRect(22, 320, 119, 25)},
        {kTxtAboutSystemInfo, QRect(144, 320, 89, 25)},
        {kTxtAboutTechSupport, QRect(236, 320, 114, 25)},
    };
    // The order of the table must be that of the Button enum: the row number is cast to Button for
    // Press and is the index into m_apButtons.
    for (int i = 0; i < 4; ++i) {
        auto* pButton = new QPushButton(Qt1252(RyResText(aSpecs[i].iText)), this);
        pButton->setFont(regular);
        pButton->setGeometry(aSpecs[i].rect);
        pButton->setAutoDefault(false);
        // The keys go to the focused button, so the window has to watch each button to see them
        // first.
        pButton->installEventFilter(this);
        Whiten(pButton);
        connect(pButton, &QPushButton::clicked, this, [this, i] { Press(static_cast<Button>(i)); });
        m_apButtons[i] = pButton;
    }
    SetFocusIndex(kOk);
}

// Bounds are client coordinates and belong to the area: (21, 10) and (79, 48) are on the logo,
// (80, 48) is on nothing.
CSplashAbout::Area CSplashAbout::AreaAt(const QPoint& point)
{
    const int x = point.x(), y = point.y();
    if (x >= 21 && x <= 79 && y >= 10 && y <= 48) return kLogoArea;
    if (x >= 23 && x <= 221 && y >= 181 && y <= 194) return kLinkArea;
    return kNoArea;
}

void CSplashAbout::SetFocusIndex(int i)
{
    // Wraps in both directions. The remainder of a negative number is negative in C++, hence the
    // added 4: -1 gives (-1 + 4) % 4 = 3, the last button, and 4 gives 0.
    m_iFocus = (i % 4 + 4) % 4;
    if (m_apButtons[m_iFocus]) m_apButtons[m_iFocus]->setFocus(Qt::TabFocusReason);
}

void CSplashAbout::Press(Button e)
{
    switch (e) {
    // Destroys this window, so no member may be touched after the call.
    case kOk: CloseAboutWindow(); return;
    case kNotices:
        ShowThirdPartyNotices(this);
        // A mouse click doesn't pass through SetFocusIndex, so the index is set here and the next
        // Tab goes on from the button that was pressed.
        m_iFocus = kNotices;
        return;
    case kSystemInfo:
        m_iFocus = kSystemInfo;
        RunSystemInfo();
        return;
    case kTechSupport:
        OpenPage(kTxtWebSupportPage);
        m_iFocus = kTechSupport;
        return;
    }
}

// No registry here: the program is the setting "System Info" of "Tools".
void CSplashAbout::RunSystemInfo()
{
    char szPath[261] = {};
    GetDefault("Tools", "System Info", "", szPath);
    // An unset path is reported and nothing is started.
    if (!*szPath) {
        RaiseError(kMsgSystemInfoMissing, 1);
        return;
    }
    std::string strFolder = szPath;
    // Takes either kind of slash. "C:\Tools\info.exe" starts in "C:\Tools"; a bare "info.exe" has
    // no slash and gets an empty folder.
    const size_t iSlash = strFolder.find_last_of("/\\");
    strFolder = iSlash == std::string::npos ? std::string() : strFolder.substr(0, iSlash);
    if (!RyGetModalService()->StartProcess(szPath, {}, strFolder.c_str())) RaiseError(kMsgSystemInfoFailed, 1);
}

void CSplashAbout::EnableOwner()
{
    // The flag is set before the owner is touched, so a call that comes back in through the
    // activation, or later from the destructor, ends here.
    if (m_fOwnerEnabled) return;
    m_fOwnerEnabled = 1;
    if (m_pOwner) {
        m_pOwner->Enable();
        if (QWidget* pTop = m_pOwner->Handle()) pTop->activateWindow();
    }
}

void CSplashAbout::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
}

void CSplashAbout::mouseMoveEvent(QMouseEvent* pEvent)
{
    // Kept for fIsHot and GetHotArea; a click doesn't use it but works out its area from its own
    // point.
    m_eArea = AreaAt(pEvent->position().toPoint());
    m_fHot = m_eArea != kNoArea;
    if (m_fHot) {
        setCursor(Pointer(ResID(kCursorHand)).ToQt());
        setToolTip(Qt1252(RyResText(m_eArea == kLogoArea ? kTxtAboutLogoTip : kTxtAboutAgreementTip)));
    } else {
        setCursor(Qt::ArrowCursor);
        setToolTip(QString());
    }
}

void CSplashAbout::mouseReleaseEvent(QMouseEvent* pEvent)
{
    // Acts on the release of the left button, at the place where it is let go.
    if (pEvent->button() != Qt::LeftButton) return;
    switch (AreaAt(pEvent->position().toPoint())) {
    case kLogoArea: OpenPage(kTxtWebHomePage); break;
    case kLinkArea: ShowAgreementWindow(this); break;
    case kNoArea: break;
    }
}

void CSplashAbout::closeEvent(QCloseEvent* pEvent)
{
    // The owner is enabled while this window still exists, so that the activation can go back to
    // it. WA_DeleteOnClose then destroys the window after the base class accepts the event.
    EnableOwner();
    QWidget::closeEvent(pEvent);
}

// The keyboard of the buttons: Tab and Shift+Tab walk the four buttons round, Enter runs
// the one with the focus, Esc closes.
bool CSplashAbout::eventFilter(QObject* pObject, QEvent* pEvent)
{
    if (pEvent->type() == QEvent::KeyPress) {
        auto* pKey = static_cast<QKeyEvent*>(pEvent);
        switch (pKey->key()) {
        // True keeps the key from Qt's own focus walk, which would move the focus a second time.
        case Qt::Key_Tab: SetFocusIndex(m_iFocus + ((pKey->modifiers() & Qt::ShiftModifier) ? -1 : 1)); return true;
        // Qt usually reports Shift+Tab as Backtab; the test of the modifier above covers a plain
        // Tab code with Shift held.
        case Qt::Key_Backtab: SetFocusIndex(m_iFocus - 1); return true;
        case Qt::Key_Return:
        // The button is taken from m_iFocus, not from pObject. For OK the window is gone when
        // Press returns, so the result is returned without touching a member.
        case Qt::Key_Enter: Press(static_cast<Button>(m_iFocus)); return true;
        case Qt::Key_Escape: CloseAboutWindow(); return true;
        default: break;
        }
    }
    return QWidget::eventFilter(pObject, pEvent);
}

void ShowAboutWindow(Window* pOwner)
{
    if (CSplashAbout* pOpen = s_pAbout.data()) {
        pOpen->update();
        pOpen->repaint();
        return;
    }
    // Loaded before the owner is disabled: with the order reversed a missing picture would leave
    // the owner disabled with no window to enable it again.
    QPixmap background = ResPixmap(kBmpAbout);
    if (background.isNull()) return;
    if (pOwner) pOwner->Disable();
    auto* pAbout = new CSplashAbout(pOwner, std::move(background));
    s_pAbout = pAbout;
    CentreOver(pAbout, pOwner ? pOwner->Handle() : nullptr);
    pAbout->show();
    // The focus set in the constructor came before the window was shown, so it is set again here.
    pAbout->GetButton(CSplashAbout::kOk)->setFocus();
}

void CloseAboutWindow()
{
    CSplashAbout* pAbout = s_pAbout.data();
    if (!pAbout) return;
    // Enabled before the delete, for the same reason as in closeEvent, which this path doesn't
    // run.
    pAbout->EnableOwner();
    // Cleared first, so that code run by the destruction finds no open window.
    s_pAbout = nullptr;
    delete pAbout;
}

// ---- the notices and agreement windows ----

CAboutTextWindow::CAboutTextWindow(CSplashAbout* pOwner, int fAgreement, QPixmap background)
    : QWidget(pOwner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_fAgreement(fAgreement),
      m_background(std::move(background))
{
    // The title bar has no close button; OK closes the window, and this flag makes that destroy
    // it, which clears its pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Qt1252(RyResText(fAgreement ? kTxtAgreementCaption : kTxtThirdPartyCaption)));
    // The heights go with the text box and the buttons: for the agreement the text ends at 10 +
    // 240 = 250 and the buttons start at 260, for the notices 10 + 170 = 180 and 190.
    const int iHeight = fAgreement ? 325 : 250;
    setFixedSize(405, iHeight);
    const std::string strText =
        ReadText(fAgreement ? std::string(GetAgreementFilePath().c_str()) : ProgramFolder() + "3rdPartyNotices.txt");
    // The file is read once, here, and taken as Windows-1252; the text ends at the first zero
    // byte, if there is one.
    m_pText = new QPlainTextEdit(Qt1252(strText.c_str()), this);
    m_pText->setReadOnly(true);
    m_pText->setFont(AboutFont(12, 0, false));
    m_pText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_pText->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_pText->setGeometry(10, 10, 380, fAgreement ? 240 : 170);
    m_pText->setObjectName(fAgreement ? "107" : "111");
    const int yButtons = fAgreement ? 260 : 190;
    auto* pOk = new QPushButton(Qt1252(RyResText(kTxtAboutOk)), this);
    pOk->setObjectName("1");
    // The right edge, 306 + 84 = 390, lines up with that of the text, 10 + 380.
    pOk->setGeometry(306, yButtons, 84, 20);
    connect(pOk, &QPushButton::clicked, this, [this] { close(); });
    if (fAgreement) {
        auto* pOpen = new QPushButton(Qt1252(RyResText(kTxtAgreementOpen)), this);
        pOpen->setObjectName("108");
        pOpen->setIcon(ResPixmap(kBmpAboutOpen));
        pOpen->setGeometry(206, yButtons, 84, 20);
        connect(pOpen, &QPushButton::clicked, this, [] {
            // The path is worked out again at the click, so it follows the language set at that
            // time.
            const RyString strPath = GetAgreementFilePath();
            RyGetModalService()->OpenUrl(strPath.c_str());
        });
    }
    CentreOver(this, pOwner);
    // Constructing the window also shows it; the Show functions have just the pointer left to
    // store.
    show();
    pOk->setFocus();
}

void CAboutTextWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
}

CThirdParty::CThirdParty(CSplashAbout* pOwner, QPixmap background) : CAboutTextWindow(pOwner, 0, std::move(background))
{
}

CThirdParty::~CThirdParty()
{
    if (s_pNotices == this) s_pNotices = nullptr;
}

CEula::CEula(CSplashAbout* pOwner, QPixmap background) : CAboutTextWindow(pOwner, 1, std::move(background)) {}

CEula::~CEula()
{
    if (s_pAgreement == this) s_pAgreement = nullptr;
}

void ShowThirdPartyNotices(CSplashAbout* pOwner)
{
    if (CThirdParty* pOpen = s_pNotices.data()) {
        pOpen->update();
        return;
    }
    QPixmap background = ResPixmap(kBmpAboutWindow);
    if (background.isNull()) return;
    s_pNotices = new CThirdParty(pOwner, std::move(background));
}

void ShowAgreementWindow(CSplashAbout* pOwner)
{
    if (CEula* pOpen = s_pAgreement.data()) {
        pOpen->update();
        return;
    }
    QPixmap background = ResPixmap(kBmpAboutWindow);
    if (background.isNull()) return;
    s_pAgreement = new CEula(pOwner, std::move(background));
}

CThirdParty* GetThirdPartyNoticesWindow() { return s_pNotices.data(); }
CEula* GetAgreementWindow() { return s_pAgreement.data(); }

// Compares without regard to case, so "JPN" and "jpn" give the same file. Null, an empty string
// and a language not in the table get the English file. The suffix of the file need not equal the
// abbreviation: "esp" gives the ESN file.
const char* RyAgreementFileName(const char* pszLanguage)
{
    static const struct {
        const char* pszLanguage;
        const char* pszFile;
    } kFiles[] = {
        {"chs", "EULA_v20090814_win_CHS.txt"}, {"cht", "EULA_v20090814_win_CHT.txt"},
        {"jpn", "EULA_v20090814_win_JPN.txt"}, {"kor", "EULA_v20090814_win_KOR.txt"},
        {"fra", "EULA_v20090814_win_FRA.txt"}, {"deu", "EULA_v20090814_win_DEU.txt"},
        {"esp", "EULA_v20090814_win_ESN.txt"}, {"ita", "EULA_v20090814_win_ITA.txt"},
        {"ptb", "EULA_v20090814_win_PTB.txt"},
    };
    for (const auto& f : kFiles)
        if (RyStrCmpI(pszLanguage ? pszLanguage : "", f.pszLanguage) == 0) return f.pszFile;
    return "EULA_v20090814_win_ENU.txt";
}

RyString GetAgreementFilePath()
{
    // Without an application or a locale "enu" is used, which isn't in the table and so ends at
    // the English default.
    const RyString strLanguage = pk_APP && pk_APP->pkLocale ? pk_APP->pkLocale->m_osGetsLanguage() : RyString("enu");
    return RyString((ProgramFolder() + RyAgreementFileName(strLanguage.c_str())).c_str());
}
