// Information dialogs: facts about something as a table of property, value and comment, with
// Close, Help and, for an object, its own help; the object and triple information.
#pragma once

#include "winbase/controls/jnwinhgrid.h"
#include "winbase/dialogs/jnwindialog.h"

#include "platform/rygui/rycontrol.h"
#include "repository/object/jnobjrecord.h"
#include "platform/ryutil/rystring.h"

#include <functional>
#include <string>

#include <unordered_set>
#include <vector>

class JnObj;
class JnTriple;

class JnWinInfoDialog : public JnWinDialog {
public:
    // The object help button shows only for an object.
    JnWinInfoDialog(Window* pParent, JnObj* pObj);

    void AddRow(const char* pszProperty, const char* pszValue, const char* pszComment);
    // Sets the caption and runs the dialog modally.
    void ShowModal(const char* pszCaption);
    void Pressed(int iControlId) override;
    JnWinHgrid& Grid() { return m_grid; }

private:
    JnWinHgrid m_grid;
    PushButton m_objectHelp;
    JnObj* m_pObj;
};

// The local model's information: its file, user, group model, configuration and counts by
// type; made over the parent, filled and run. Requires an open local model.
class JnWinLclMdlInfoDlg : public JnWinInfoDialog {
public:
    explicit JnWinLclMdlInfoDlg(Window* pParent);

private:
    void Fill();
    char m_szWork[1072] = {};
};

class JnGrpMdl;

// The group model's information: its creation, last update, other read locks, and counts of
// its objects, triples and large properties read from its files. Made over the parent while
// the caller holds a read lock on the model, filled and run. Requires the model.
class JnWinGrpMdlInfoDlg : public JnWinInfoDialog {
public:
    JnWinGrpMdlInfoDlg(Window* pParent, JnGrpMdl* pGrpMdl);

private:
    void Fill();
    // Each pass answers false when the filling stops there.
    bool ObjectPass();
    void TriplePass();
    void LargePropertyPass();

    JnGrpMdl* m_pGrpMdl;
    char m_szWork[1072] = {};
    std::vector<JnObjRecord> m_own;
    std::unordered_set<LONG> m_others;
    long m_nObjects = 0, m_nLibObjects = 0, m_nTriples = 0, m_nProps = 0, m_nMajorProps = 0;
};

// An object's full name; empty for none.
std::string strInfoName(JnObj* pObj);
// A user's name, "<Unknown>" when the metadata has no such user.
std::string strInfoUser(LONG surUser);

// The date text of the group model's change of the number (the model's id put in its high
// byte), and the name of the change's user ("<Unknown>" for none).
RyString GrpMdlChangeText(JnGrpMdl& grpMdl, LONG lNumber, std::string& rstrUser);

// Takes one line of an object's information: property, value, comment.
using InfoLineSink = std::function<void(const char*, const char*, const char*)>;
// The lines of an object's information in their order; the details add the function's package,
// the owner's group, the type's own large property and the read-only state with the locks.
void AddObjectInfoLines(JnObj* pObj, const InfoLineSink& add, int fDetails);

// Shows the object's information over the window (the main frame for none); nothing for none.
void ShowObjectInfo(JnObj* pObj, Window* pOwner);
// Shows the triple's information over the main frame; nothing for none.
void ShowTripleInfo(JnTriple* pTriple);
