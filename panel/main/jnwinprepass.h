// The model-wide upgrade pre-pass dialog: whether a pre-pass runs, whether the user
// interrupted it, the object being upgraded, the counts of what it saw and upgraded and the
// progress bar over them; its button interrupts the run (and saves the local model when the
// profile says so) and closes the dialog once the run has ended. The upgrade log beside the
// local model keeps the log of an earlier run followed by the messages of this one.
#pragma once

#include "winbase/dialogs/jnwindialog.h"

#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rytypes.h"

#include <QRect>

#include <memory>
#include <string>

class QObject;

class JnWinUpgradePrepassDialog : public JnWinDialog {
public:
    // The dialog over the main frame, not yet shown; it is the running pre-pass from
    // construction to destruction. fDoPrepass -1 takes the profile's "Prepass" (default 1).
    // An upgrade log that exists now is kept aside as the earlier log.
    explicit JnWinUpgradePrepassDialog(int fDoPrepass = -1);
    JnWinUpgradePrepassDialog(const JnWinUpgradePrepassDialog&) = delete;
    JnWinUpgradePrepassDialog& operator=(const JnWinUpgradePrepassDialog&) = delete;
    ~JnWinUpgradePrepassDialog() override;

    // The active dialog when there is one; else a new one (an inactive one is deleted
    // first), shown modeless over the disabled main frame and palettes.
    static JnWinUpgradePrepassDialog* StartPrepassDialog();
    // Deletes the dialog StartPrepassDialog made, if any (at shutdown).
    static void DeletePrepassDialog();
    // The running pre-pass; null when none runs.
    static JnWinUpgradePrepassDialog* GetPrepassDialog();
    // The pre-pass mode flag of the library, set while a model is upgraded.
    static void SetPrepassMode(int fOn);
    static int fInPrepassMode();

    int fDoPrepass() const { return m_fDoPrepass; }
    int fSaveOnInterrupt() const { return m_fSaveOnInterrupt; }
    int fIsActive() const { return m_fActive; }
    void SetActive(int fActive) { m_fActive = fActive; }
    int fInterrupted() const { return m_fInterrupted; }
    int fFinished() const { return m_fFinished; }
    // The user's stop: the walks end before their next object.
    void Interrupt() { m_fInterrupted = 1; }

    // Each count lets pending window messages through, so that the user can interrupt.
    void IncrementLPCnt();
    void IncrementTripleCnt();
    void IncrementTriplesUpgraded();
    // An object begins: a save the user asked for meanwhile runs first.
    void IncrementLPsVisited();
    void IncrementLPsUpgraded();
    void ClearLPsVisited() { m_lLPsVisited = 0; }
    // Whether anything was upgraded: a large property or a triple.
    int fUpgraded() const { return m_lLPsUpgraded != 0 || m_lTriplesUpgraded != 0; }

    // The name of the object about to be upgraded (a save asked meanwhile runs first).
    void SetObject(const RyString& strName);
    const RyString& strGetObject() const { return m_strObject; }
    // Shows the status text; returns the previous one (at most 256 characters).
    RyString SetStatus(const RyString& strStatus);
    RyString strGetStatus() const;
    // Shows the counts and processes pending window messages.
    void Breath();
    void UpdateCounts();

    // The run has ended: the status says how, the log is written, the button closes.
    void EndPrepassDialog();
    // The button: interrupts a run, or closes the dialog after its end.
    void OKed() override;
    // Escape and the window's close act as the button.
    void Cancelled() override { OKed(); }
    // Saves the local model when anything was upgraded (1 when nothing was); writes the log
    // after a save.
    int fSave();
    // A save the user asked for while a step ran; it runs when the step has ended.
    int fSavePending() const { return m_fSavePending; }

    // The local model's path with the extension "UPG"; empty without a local model.
    static std::string GetUpgradeLogName();
    // The earlier log, then every message of the error store.
    void WriteToUpgradeLog();
    void CreateTempUpgradeLog();
    // The model's own stored, extracted panels, reports and functions: the bar's total.
    void SetModelLPCnt();
    void SetModelLPCnt(LONG lCount) { m_lModelLPCnt = lCount; }
    // The empty bar and its done part in the dialog's client area; the done part is empty
    // while the total or the visited count is 0.
    void BarRects(QRect& rBar, QRect& rDone) const;
    void DrawRectangles();

    LONG lGetLPCnt() const { return m_lLPCnt; }
    LONG lGetTripleCnt() const { return m_lTripleCnt; }
    LONG lGetTriplesUpgraded() const { return m_lTriplesUpgraded; }
    LONG lGetLPsVisited() const { return m_lLPsVisited; }
    LONG lGetLPsUpgraded() const { return m_lLPsUpgraded; }
    LONG lGetModelLPCnt() const { return m_lModelLPCnt; }

private:
    void ShowRunning();
    void RunPendingSave();
    void SetButtonText(int iTextId);
    void EnableFrame();

    JnWinUpgradePrepassDialog* m_pOuter;
    int m_fDoPrepass;
    int m_fSaveOnInterrupt;
    int m_fActive = 1;
    int m_fInterrupted = 0;
    int m_fFinished = 0;
    int m_fSavePending = 0;
    int m_fSaving = 0;
    // The main frame and palettes were disabled for the run and wait to be enabled.
    int m_fFrameDisabled = 0;
    // Nested Breath calls: a step is running while this is above 0.
    int m_iBreathing = 0;
    RyString m_strObject;
    std::string m_strEarlierLog;
    LONG m_lLPCnt = 0;
    LONG m_lTripleCnt = 0;
    LONG m_lTriplesUpgraded = 0;
    LONG m_lLPsVisited = 0;
    LONG m_lLPsUpgraded = 0;
    LONG m_lModelLPCnt = 0;
    std::unique_ptr<QObject> m_pPainter;
};
