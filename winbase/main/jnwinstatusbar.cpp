// The main frame's status bar.
#include "winbase/main/jnwinstatusbar.h"

#include "platform/ryutil/ryaddins.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rystring.h"
#include "winbase/utils/stock.h"
#include "resources/ids/winbase.h"

#include <string>

namespace {
// The text pane 0 shows for a reserved add-in text: the name of the add-in of that number,
// "Empty" when none is installed, or the text itself when the add-ins lack that number.
std::string ShownText(const char* pszText)
{
    for (int n = 1; n <= RyAddIns::kMaxAddIns; ++n) {
        // The reserved texts follow one another from the first add-in's command on.
        if (RyStrCmpI(pszText, RyResText(kTxtReservedAddInFirst + n - 1)) != 0) continue;
        RyAddIns addIns;
        if (addIns.GetCount() == 0) return RyResText(kTxtNoAddIn);
        if (const RyAddIn* pAddIn = addIns.GetAddIn(n)) return pAddIn->strName;
        break;
    }
    return pszText;
}
} // namespace

JnWinStatusBar::JnWinStatusBar(Window* pParent, CvID id, const unsigned* puIds, int nPanes)
    : StatusBar(pParent, id, puIds, nPanes)
{
    ChangeFont(AppFont);
}

void JnWinStatusBar::SetFieldText(int iPane, const char* pszText)
{
    if (!Handle()) return;
    const char* pszShown = pszText ? pszText : "";
    std::string strShown = iPane == 0 ? ShownText(pszShown) : pszShown;
    StatusBar::SetFieldText(iPane, strShown.c_str());
}

void JnWinStatusBar::DisplayMenuHintText(const char* pszText)
{
    if (!Handle()) return;
    SetFieldText(0, pszText);
    RepaintNow();
}

void JnWinStatusBar::BeforePaint()
{
    RyString strText = GetFieldText(0);
    std::string strShown = ShownText(strText.c_str());
    if (strShown != strText.str()) StatusBar::SetFieldText(0, strShown.c_str());
}
