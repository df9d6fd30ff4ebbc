// The action diagram library's entry points: its shared resources, made at start-up and
// deleted at exit; the statement tables, replaced when a model is opened and kept retired
// while diagrams still use them; the clipboard text; the jump to a statement.
#pragma once

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rytypes.h"

class JnADFunction;
class JnADTable;
class JnObj;
class Window;

// The editor's shared resources and the use count of the statement tables.
class JnADProject {
public:
    JnADProject();
    JnADProject(const JnADProject&) = delete;
    JnADProject& operator=(const JnADProject&) = delete;
    // Deletes every retired table set.
    ~JnADProject();

    int fGetSortedFields() const { return m_fSortedFields; }
    // In-memory diagrams using the tables; -1 when none since the last clean-up.
    int iGetUseCount() const { return m_iUseCount; }
    const JnContainer<JnADTable>& rkGetRetired() const { return m_retired; }

    void Register();
    void Unregister();
    void Cleanup();
    void Retire(JnADTable* pTable) { m_retired.AddToTail(pTable); }

private:
    int m_fSortedFields = 0;
    int m_iUseCount = -1;
    JnContainer<JnADTable> m_retired;
};

// The current shared resources; null before InitAD and after JnKillAD.
extern JnADProject* pkADProject;

// The block type of a stored instruction index (0 to 16); 0 for index 11 and outside.
int iGetInstructionKind(int iIndex);

// Makes the shared resources; once, after the resource library and the stock objects.
void InitAD();
// Deletes the shared resources (with the retired tables), the current statement tables and
// the table of variable stores; once, at exit.
void JnKillAD();
// Retires the current statement tables and reads new ones (after a model is opened or created).
void OpenADTables();
// Deletes the retired statement tables when no diagram uses them.
void CleanupADProject();
// One user of the statement tables more or less.
void JNRegisterTopic();
void JNUnRegisterTopic();

// The clipboard's text into *ppszText (the old buffer freed with free()), its length; 0
// without text. Windows-1252 inside, as Qt's text outside.
int fGetClipboardText(Window* pOwner, char** ppszText);
// 1 when the text is on the clipboard; 0 for a null or empty text.
int fSetClipboardText(Window* pOwner, const char* pszText);

// Opens the function's editor at the statement with that local surrogate; 0 when the object
// is no function or no editor opens. "Edit Point Dialog" is kept off while the editor opens
// and is back as it was on every path.
int PositionAD(JnADFunction* pFunction, JnObj* pObj, LONG surBlock);
