// The object details sheet: the pages an object's type offers (name, information, security,
// and its narrative, text, values or parameters), run modally over a window, and the one
// entry that chooses the dialog for an object.
#pragma once

#include "winbase/dialogs/rywinpropsheet.h"

#include "platform/ryutil/rystring.h"

class JnObj;

class ObjectDetailsPropertySheet : public RyWinPropertySheet {
public:
    // Adds the object's pages, titles itself and, modal, runs until it closes.
    ObjectDetailsPropertySheet(Window* pParent, JnObj* pObj, unsigned uResId, Window* pApp, int fModal);
    ~ObjectDetailsPropertySheet() override;

    // Set by the Name page each time it saves.
    void SetChanged() { m_fChanged = 1; }
    int fIsChanged() const { return m_fChanged; }
    Window* pkGetParent() const { return m_pParent; }

    // The title on the page's tab.
    RyString PageTitle(int i) const;
    // A page whose Save refuses keeps the sheet open with that page current.
    int Apply() override;

private:
    void AddPages(JnObj* pObj);
    // The tab of the page added last takes a title of its own in place of its dialog's.
    void RetitleLastPage(const char* pszTitle);

    Window* m_pParent;
    int m_fModal;
    int m_fChanged = 0;
    Window* m_pPreviousActive = nullptr;
};

// "Details for ", "(Read-Only) " when the object may not be edited or is not extracted, and
// the full name.
RyString ObjectDetailsCaption(JnObj* pObj);

// Opens the object's details over the window: nothing for an object not stored or for a
// triple; the sheet, or the older definition dialog when the sheet is switched off. Non-zero
// when the object may have changed.
int ShowObjectDetails(JnObj* pObj, Window* pWindow);
