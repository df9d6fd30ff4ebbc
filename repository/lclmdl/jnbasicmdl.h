// The base of every model store: the model's path and title, its change count and state
// flags, the counter from which new objects take their temporary surrogates, and the
// open sequence with the version check of the model file.
#pragma once

#include "platform/ryutil/rytypes.h"

class JnMDLFile;

class JnBasicMDL {
public:
    // The oldest model file version that can be opened.
    static constexpr int kOldestVersion = 300;

    JnBasicMDL();
    JnBasicMDL(const JnBasicMDL&) = delete;
    JnBasicMDL& operator=(const JnBasicMDL&) = delete;
    virtual ~JnBasicMDL();

    // Reads the model from the open file; the base reads nothing and fails.
    virtual int LoadModel(JnMDLFile* pFile);
    virtual int fSave(int iArg);

    // Path and title (the file name without folder and extension).
    void SetModel(const char* pszPath);
    char* ModelPath() { return m_szPath; }
    char* ModelName() { return m_szTitle; }
    char* Title() { return m_szTitle; }

    // Opens the model file, checks its version and loads it; 0 on failure.
    int fOpen(const char* pszPath, int fNew);
    // Accepts a file of this program's version, or one older than version 300 refused.
    int fCheckVer(JnMDLFile& file);
    // The same check of a file's version number, reported against the path.
    static int fCheckVersion(const char* pszPath, int iVerNo);
    // Asks whether a model of an older version may be opened; 1 for this version.
    int fUpVerNoOK();
    int iGetVerNo() const { return m_iVerNo; }

    // Temporary surrogates: -1, -2, ...
    LONG NextSurrogate() { return --m_surCounter; }
    LONG surGetSurrogate() const { return m_surCounter; }
    void LowWater(LONG sur)
    {
        if (sur < m_surCounter) m_surCounter = sur;
    }
    void ResetLowSur(LONG sur) { m_surCounter = sur; }

    // Every change of the model counts.
    void SetChanged()
    {
        ++m_iChangeCount;
        m_fChanged = 1;
    }
    void ClearChanged() { m_fChanged = 0; }
    int fHasBeenChanged() const { return m_fChanged; }
    int ChangeCount() const { return m_iChangeCount; }

    void SetLoading() { m_fLoading = 1; }
    void ClearLoading() { m_fLoading = 0; }
    int IsLoading() const { return m_fLoading; }
    int Loading() const { return m_fLoading; }
    void SetNewModel() { m_fNewModel = 1; }
    int fIsNewModel() const { return m_fNewModel; }

private:
    char m_szPath[RY_MAX_PATH] = {};
    char m_szTitle[RY_MAX_PATH] = {};
    LONG m_surCounter = 0;
    int m_iChangeCount = 0;
    int m_fLoading = 0;
    int m_fNewModel = 0;
    int m_fChanged = 0;
    int m_iVerNo = 0;
};
