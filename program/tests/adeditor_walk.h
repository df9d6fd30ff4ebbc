// Walking the action diagram editor in the workbench started in process: the object browser,
// a function opened in its editor from there, the editor's lines and its commands.
#pragma once

#include <string>
#include <vector>

class JnObj;
class JnWinActionDiagram;
class JnWinMDIBase;
class JnWinObjectBrowser;

namespace adwalk {
JnWinObjectBrowser* pkBrowser(JnWinMDIBase* pFrame);
JnObj* pkFunction(const char* pszName);
JnWinActionDiagram* pkEditorOf(JnWinMDIBase* pFrame, JnObj* pFunction);
// The function selected in the object browser's list of functions, its menu flags made.
JnWinObjectBrowser* pkSelectInBrowser(JnWinMDIBase* pFrame, const char* pszFunction);
// Editor (F9) on the function in the object browser's list of functions.
JnWinActionDiagram* pkOpenInBrowser(JnWinMDIBase* pFrame, const char* pszFunction);
// The lines as "<depth> <text>", closing lines as "<depth> /".
std::vector<std::string> Lines(JnWinActionDiagram& editor);
void Command(JnWinActionDiagram& editor, int iId);
// Line iLine alone selected and current, the insert place set there.
void SelectLine(JnWinActionDiagram& editor, int iLine);
} // namespace adwalk
