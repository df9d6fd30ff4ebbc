// The older one-page definition of an object: its name, narrative, the text of its type
// (a literal, a label, a message or source code), its picture and a list's expiry date.
// It serves for the details of an object when "Use New Name Dialog" is off.
#pragma once

#include "winbase/dialogs/jnwindialog.h"

#include "platform/ryutil/rystring.h"

class JnObj;

class JnObjectDefinition : public JnWinDialog {
public:
    // Runs the dialog at once over the object.
    JnObjectDefinition(Window* pOwner, JnObj* pObj);
    ~JnObjectDefinition() override;

    // Set when OK stored something; the name flag when the object was renamed.
    int fIsNameChanged() const { return m_fNameChanged; }

    void OKed() override;
    void Pressed(int iId) override;
    void EditChange(ControlEvt& evt) override;
    void ListBoxClk(ControlEvt& evt) override;

    // The template the object's type takes.
    static unsigned uTemplateFor(JnObj* pObj);

private:
    void ShowIcons(int fInherited);
    void ShowNames();
    void FillParameters();
    void RevertNarrative();
    void RevertText();
    void ChangeIcon();
    void DeleteIcon();
    int fSaveText(int iEdit, int eType, int fRemoved);
    int fSaveExpiry();

    JnObj* m_pObj;
    int m_eTextType = 0;   // the large property of the type's own text; 0 for none
    int m_fTextLoaded = 0; // the text edit shows a text
    int m_fList = 0;
    int m_fNarrOwn = 0, m_fNarrInherited = 0;
    int m_fTextOwn = 0, m_fTextInherited = 0;
    int m_fPictureInherited = 0;
    int m_fNarrRemoved = 0;
    int m_fTextRemoved = 0;
    int m_fPictureUnchanged = 1;
    int m_fPictureDeleted = 0;
    int m_fNameChanged = 0;
    int m_fLoading = 0;
    RyString m_strPictureFile;
};
