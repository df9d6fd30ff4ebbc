// The status calls of a generation run, as generators make them: the counts, texts and
// cancel flag of the generation status window, and the two questions a generator asks of the
// window side (the topic type of a help run, the screen's logical pixels per inch). The base
// holds no window: the window side installs the calls (program/genui/jngenstatwin.cpp); until
// it does, each call does nothing or answers 0 (no topic type, 96 pixels per inch).
#pragma once

#include <vector>

class JnObj;
class JnTopicType;

void OpenGenStatus(const char* pszCaption, const char* pszStatus);
void OpenGenStatusForObject(JnObj* pObj);
void NextGenStatusObject(JnObj* pObj);
void CountGenStatusLine();
void AddGenStatusCount(int n);
void CountGenStatusObject();
void ResetGenStatusLines();
void ResetGenStatusTotalLines();
void ResetGenStatusObjects();
// Sets the object total shown after the object count, also while no window is open.
int SetGenStatusObjectTotal(int n);
void SetGenStatusFile(const char* pszFile);
void SetGenStatusText(const char* pszText);
void SetGenStatusCaption(const char* pszCaption);
void SetGenStatusButtonText(const char* pszText);
// The counts then count files.
void ShowGenStatusFileCounts();
// While the window is active: takes the counts as the new bases and answers iWarnings.
int SetGenStatusErrorCounts(int iErrors, int iWarnings);
int fGenStatusCancelled();
void FinishGenStatus();
// Takes the finished window up again for a step that follows the run (the build's
// "Compile"): its text, iDone of iTotal objects and the Cancel button, which then calls
// pfnCancel. Does nothing while no window is open.
void ResumeGenStatus(const char* pszText, int iDone, int iTotal, void (*pfnCancel)());
// Ends the resumed step: "Interrupted" when it was cancelled, else success or completed with
// errors; the button is OK again.
void FinishResumedGenStatus(int fInterrupted, int fFailed);
void CloseGenStatus();
// The text of the main frame's status bar (the host transfers show their progress there);
// empty gives the frame's own text back.
void SetGenMainStatusText(const char* pszText);

// The topic type chosen for the help topic of the run; null when none was chosen.
JnTopicType* pkGetGenStatusTopicType();
// "Select Topic Type" over the types: the one chosen, null after Cancel.
JnTopicType* pkAskGenTopicType(const std::vector<JnTopicType*>& types);
// The logical pixels per inch of the screen's height.
int iGenLogPixelsY();

// The calls as the window side gives them; a null member keeps the call's answer without a
// window.
struct JnGenStatusCalls {
    void (*pfnOpen)(const char* pszCaption, const char* pszStatus);
    void (*pfnOpenForObject)(JnObj* pObj);
    void (*pfnNextObject)(JnObj* pObj);
    void (*pfnCountLine)();
    void (*pfnAddCount)(int n);
    void (*pfnCountObject)();
    void (*pfnResetLines)();
    void (*pfnResetTotalLines)();
    void (*pfnResetObjects)();
    int (*pfnSetObjectTotal)(int n);
    void (*pfnSetFile)(const char* pszFile);
    void (*pfnSetText)(const char* pszText);
    void (*pfnSetCaption)(const char* pszCaption);
    void (*pfnSetButtonText)(const char* pszText);
    void (*pfnShowFileCounts)();
    int (*pfnSetErrorCounts)(int iErrors, int iWarnings);
    int (*pfnCancelled)();
    void (*pfnFinish)();
    void (*pfnResume)(const char* pszText, int iDone, int iTotal, void (*pfnCancel)());
    void (*pfnFinishResumed)(int fInterrupted, int fFailed);
    void (*pfnClose)();
    JnTopicType* (*pfnTopicType)();
    JnTopicType* (*pfnAskTopicType)(const std::vector<JnTopicType*>& types);
    int (*pfnLogPixelsY)();
    void (*pfnSetMainText)(const char* pszText);
};

// Installs the window side's calls (the table must outlive the process); answers the
// previous table, null when none was installed.
const JnGenStatusCalls* InstallGenStatusCalls(const JnGenStatusCalls* pCalls);
