// The About window with the product name, version, legal notice and its four buttons, and
// the third-party notices and licence agreement windows it opens. None is a dialog: each is
// a popup window drawn over a picture of the resource library, open at most once.
#pragma once

#include "platform/ryutil/rystring.h"
#include "winbase/dialogs/jnwindialog.h"

#include <QWidget>

class QPushButton;
class QPlainTextEdit;
class Window;

class JnWinAboutJN : public JnWinDialog {
public:
    // Opens (or redraws) the About window over the main frame.
    explicit JnWinAboutJN(Window* pFrame);
};

class CSplashAbout : public QWidget {
public:
    // The buttons in the order the keyboard walks them.
    enum Button { kOk = 0, kNotices = 1, kSystemInfo = 2, kTechSupport = 3 };
    enum Area { kNoArea = 0, kLogoArea = 1, kLinkArea = 2 };

    CSplashAbout(Window* pOwner, QPixmap background);
    ~CSplashAbout() override;

    // The open About window, null when none.
    static CSplashAbout* Get();
    int GetFocusIndex() const { return m_iFocus; }
    // The hot area at a client point (bounds included).
    static Area AreaAt(const QPoint& point);
    QPushButton* GetButton(Button e) const { return m_apButtons[e]; }
    // The buttons' actions.
    void Press(Button e);
    int fIsHot() const { return m_fHot; }
    Area GetHotArea() const { return m_eArea; }

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;
    bool eventFilter(QObject* pObject, QEvent* pEvent) override;

private:
    friend void CloseAboutWindow();
    void MakeControls();
    void SetFocusIndex(int i);
    void RunSystemInfo();
    // Enables the main window again and gives it the focus, once.
    void EnableOwner();

    Window* m_pOwner;
    QPixmap m_background;
    int m_fHot = 0;
    Area m_eArea = kNoArea;
    int m_iFocus = 0;
    int m_fOwnerEnabled = 0;
    QPushButton* m_apButtons[4] = {};
};

// The notices and the agreement window: a text read from a file beside the program.
class CAboutTextWindow : public QWidget {
public:
    CAboutTextWindow(CSplashAbout* pOwner, int fAgreement, QPixmap background);
    QPlainTextEdit* GetText() const { return m_pText; }
    int fIsAgreement() const { return m_fAgreement; }

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    int m_fAgreement;
    QPixmap m_background;
    QPlainTextEdit* m_pText = nullptr;
};

// The notices window: "3rdPartyNotices.txt" of the program's folder.
class CThirdParty : public CAboutTextWindow {
public:
    CThirdParty(CSplashAbout* pOwner, QPixmap background);
    ~CThirdParty() override;
};

// The agreement window: the agreement file of the user's language, and a button that opens
// it in the desktop's editor.
class CEula : public CAboutTextWindow {
public:
    CEula(CSplashAbout* pOwner, QPixmap background);
    ~CEula() override;
};

// Opens the About window over the owner, or redraws the open one.
void ShowAboutWindow(Window* pOwner);
// Enables the main window again and destroys the About window (and the windows it owns).
void CloseAboutWindow();
void ShowThirdPartyNotices(CSplashAbout* pOwner);
void ShowAgreementWindow(CSplashAbout* pOwner);
// The open notices (agreement) window, null when none.
CThirdParty* GetThirdPartyNoticesWindow();
CEula* GetAgreementWindow();
// The agreement file for the user's language, in the program's folder.
RyString GetAgreementFilePath();
// The file for a language abbreviation, in any case ("jpn": the Japanese one).
const char* RyAgreementFileName(const char* pszLanguage);
