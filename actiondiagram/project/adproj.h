// The action diagram library's entry points: its shared resources, made at start-up and
// deleted at exit; the statement tables, replaced when a model is opened and kept retired
// while diagrams still use them; the clipboard text; the jump to a statement.
#pragma once

#include "platform/rygui/rydraw.h"
#include "platform/rygui/rymenu.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rytypes.h"

#include <QTextCharFormat>

#include <memory>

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
    // The entry line's operators ("Assign"), the instruction palette's pop-up ("Variables")
    // and the variable palette's ("Browse"); null without a window system.
    Menu* pkGetOperatorMenu() const { return m_pOperatorMenu.get(); }
    Menu* pkGetPaletteMenu() const { return m_pPaletteMenu.get(); }
    Menu* pkGetVariablePaletteMenu() const { return m_pVariablePaletteMenu.get(); }
    const Accel& rkGetPaletteAccel() const { return m_paletteAccel; }
    const Accel& rkGetVariablePaletteAccel() const { return m_variablePaletteAccel; }
    // The pattern brush of bitmap 1000 + iPattern (0 to 2).
    const Brush& rkGetPatternBrush(int iPattern) const { return m_patternBrushes[iPattern]; }
    const Brush& rkGetHighlightBrush() const { return m_highlightBrush; }
    const Brush& rkGetBackgroundBrush() const { return m_backgroundBrush; }
    // In-memory diagrams using the tables; -1 when none since the last clean-up.
    int iGetUseCount() const { return m_iUseCount; }
    const JnContainer<JnADTable>& rkGetRetired() const { return m_retired; }

    void Register();
    void Unregister();
    void Cleanup();
    void Retire(JnADTable* pTable) { m_retired.AddToTail(pTable); }

private:
    std::unique_ptr<Menu> m_pOperatorMenu;
    std::unique_ptr<Menu> m_pPaletteMenu;
    std::unique_ptr<Menu> m_pVariablePaletteMenu;
    Bitmap m_patterns[3];
    Brush m_patternBrushes[3];
    Accel m_paletteAccel;
    Accel m_variablePaletteAccel;
    Brush m_highlightBrush;
    Brush m_backgroundBrush;
    int m_fSortedFields = 0;
    int m_iUseCount = -1;
    JnContainer<JnADTable> m_retired;
};

// The current shared resources; null before InitAD and after JnKillAD.
extern JnADProject* pkADProject;

// The block type of a stored instruction index or an operation line's code (0 to 16); 0 for
// 11 and outside.
int iGetInstructionKind(int iIndex);

// The library's one character format, its colour set to the configured colour of the element
// kind (an ElementType).
QTextCharFormat* pGetElementCharFormat(int eKind);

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
